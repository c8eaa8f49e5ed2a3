// Puzzle files: the built-in ones read as the rules they always were, bad files refused at their place.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlecheck.h"
#include "puzzlefile.h"
#include "puzzles.h"
#include "stepview.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velmiry;

namespace {

// A small valid puzzle the bad files below are made from, one fault at a time.
const QByteArray kGood = R"(title = "Проба"
statement = "Перевезти двоих."
[boat]
name = "Лодка"
capacity = 1
ferryman = true
crosses_empty = true
[[figure]]
name = "Кот"
label = "К"
[[figure]]
name = "Мышь"
label = "М"
gender = "feminine"
[[loss]]
who = ["Кот"]
whom = ["Мышь"]
message = "Кот поймал мышь!"
)";

// Three figures who all row, a boat for two, and the lines given after them.
QByteArray threeRowers(const QByteArray &rest)
{
    return R"(title = "Трое"
statement = "Перевезти троих."
[boat]
name = "Лодка"
capacity = 2
[[figure]]
name = "Кот"
label = "К"
[[figure]]
name = "Мышь"
label = "М"
gender = "feminine"
[[figure]]
name = "Пёс"
label = "П"
)" + rest;
}

// The definition a test's own text makes; fails the test where it is refused.
std::shared_ptr<const PuzzleDefinition> loaded(const QByteArray &text)
{
    // The last argument is the folder pictures are looked up in; it stays empty here.
    const LoadResult result = parsePuzzle(text, QStringLiteral("проба.toml"), QString());
    if (!result.definition)
        qWarning("%s", qPrintable(result.error));
    // A refusal comes back as a null pointer, its message already printed as a warning, so a test
    // has to check the pointer before it reads the definition.
    return result.definition;
}

// The boxes of the named figures of a loaded puzzle.
Items boxesNamed(const Puzzle &puzzle, const QStringList &names)
{
    // Items is a set of bits, one for each box of the window, and this is the form
    // CrossingModel::step takes. A name that no figure has adds no bit.
    Items ticked = 0;
    for (const Figure &figure : puzzle.figures)
        if (names.contains(figure.name.toString()))
            ticked |= item(figure.item);
    return ticked;
}

// Returns a copy of the valid puzzle with the first occurrence of `from` replaced. Only the first
// one changes, so `from` must be long enough to pick out the right line: "name = \"Мышь\"" hits
// the figure and leaves `whom` in the loss alone.
QByteArray with(const char *from, const char *to)
{
    QByteArray text = kGood;
    const qsizetype at = text.indexOf(from);
    // A missing `from` stops the whole program, since otherwise a row would go on to test the
    // untouched valid puzzle. The further .replace() calls that tests chain onto the result have
    // no such guard, and they change every match.
    if (at < 0)
        qFatal("the fixture has no \"%s\"", from);
    return text.replace(at, qsizetype(qstrlen(from)), to);
}

} // namespace

// Puzzle texts are mostly built in memory from one of the two fixtures above, parsed, and then
// judged by the definition, the error or the warnings that come back. Tests of play feed a loaded
// puzzle to CrossingModel one crossing at a time, and often compare it with what
// summarizeStateSpace finds by searching all positions. Places in errors are counted from the
// first line of the fixture, so a line added to or taken from kGood or threeRowers shifts the
// expected numbers in many rows.
class TestPuzzleFile : public QObject
{
    Q_OBJECT
private slots:
    void aSmallFileIsAPuzzle();
    void badFilesAreRefusedAtTheirPlace_data();
    void badFilesAreRefusedAtTheirPlace();
    void picturesStayInThePuzzlesFolder_data();
    void picturesStayInThePuzzlesFolder();
    void aPictureIsCheckedAgainAsItIsDrawn();
    void limitsHoldAtTheLimit_data();
    void limitsHoldAtTheLimit();
    void aWordOfTwoAlphabetsIsWarned();
    void aFerrymanRowsForFiguresThatCannot();
    void anUnsolvablePuzzleLoadsAndTheCheckSaysSo();
    void theCheckPrintsAShortestPlanAsProtocolRows();
    void everyFuzzRegressionFileIsHandled();
    void figuresAreOneKindOnlyWhereTheyPlayTheSamePart();
    void theTaskMenuRowsAreThoseOfTheBuiltInFiles();
    void lossesJudgeWhereTheySay_data();
    void lossesJudgeWhereTheySay();
    void limitsOnCrossingsAndTimeEndTheGame();
    void theCheckPrintsTheQuickestBesideTheFewestCrossings();
    void theBoatOnTheRightMattersWhereSomeoneEndsOnTheLeft();
    void aRuleThatFiresWithOneFigureIsWarned();
    void theTimeAndTheCrossingsLeftAreShownAndHeard();
};

void TestPuzzleFile::aSmallFileIsAPuzzle()
{
    const LoadResult result = parsePuzzle(kGood, QStringLiteral("проба.toml"), QString());
    QVERIFY2(result.definition, qPrintable(result.error));
    const PuzzleDefinition &d = *result.definition;
    QCOMPARE(d.title, QStringLiteral("Проба"));
    // The third box exists because the fixture sets crosses_empty, and it comes after the boxes of
    // the figures.
    QCOMPARE(d.puzzle.items.size(), std::size_t(3)); // two figures and «пусто»
    QCOMPARE(d.puzzle.items[2].toString(), QStringLiteral("пусто"));
    QCOMPARE(d.puzzle.figures[1].gender, Gender::Feminine);
    QVERIFY(!d.exactLayout);
    // The cat and the mouse alone on the bank without the boat: the loss holds.
    const Banks banks {Figures::fromBits(0b11), {}, Bank::Right};
    // The fixture's loss has no `judge`, so it looks at the bank the boat has left: both figures
    // are on the left and the boat is on the right. At the start the same two stand together
    // beside the boat, and nothing is lost.
    QCOMPARE(failure(d.puzzle, banks), QStringLiteral("Кот поймал мышь!"));
    QCOMPARE(failure(d.puzzle, startBanks(d.puzzle)), QString());
    // A made window plays plainly and says where its passengers are, by the boat's name or the file's word.
    QCOMPARE(d.puzzle.play, Play::Plain);
    QCOMPARE(d.puzzle.aboard.toString(), QStringLiteral("в лодке"));
    QCOMPARE(d.layout.passengersCaption, QStringLiteral("В лодке"));
    // The file writes «На плоту» with a capital. The column and the caption keep it, while the
    // form used inside a sentence begins with a small letter.
    const LoadResult raft = parsePuzzle(with("name = \"Лодка\"", "name = \"Плот\"\ngender = \"masculine\"\naboard = \"На плоту\""),
        QStringLiteral("плот.toml"), QString());
    QVERIFY2(raft.definition, qPrintable(raft.error));
    QCOMPARE(raft.definition->puzzle.aboard.toString(), QStringLiteral("на плоту"));
    QCOMPARE(raft.definition->layout.boatColumn, QStringLiteral("На плоту"));
    QCOMPARE(raft.definition->layout.passengersCaption, QStringLiteral("На плоту"));
    // The built-in windows play as they always have.
    QCOMPARE(puzzles::foxRoostersGrains().play, Play::Classic);
    QCOMPARE(puzzles::foxRoostersGrains().aboard.toString(), QStringLiteral("в лодке"));
}

void TestPuzzleFile::badFilesAreRefusedAtTheirPlace_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("place"); // ":LINE:COLUMN:" or ":" for the whole file
    QTest::addColumn<QString>("says");

    QTest::newRow("empty") << QByteArray("  \n") << ":" << "файл пуст";
    QTest::newRow("not UTF-8") << with("Мышь\"\nlabel", "\xcc\xfb\xf8\xfc\"\nlabel") << ":12:8:" << "UTF-8";
    QTest::newRow("not TOML") << with("capacity = 1", "capacity = ") << ":5:" << "TOML";
    // The padding would be one long TOML comment, so size is the only thing wrong with this text.
    QTest::newRow("too large") << QByteArray(kGood + QByteArray(10 * 1024 * 1024, '#')) << ":" << "больше";
    QTest::newRow("unknown key") << with("capacity = 1", "capacity = 1\ncolour = \"red\"") << ":6:1:"
                                 << "неизвестное поле «colour»";
    QTest::newRow("duplicate key") << with("capacity = 1", "capacity = 1\ncapacity = 2") << ":6:" << "TOML";
    QTest::newRow("no title") << with("title = \"Проба\"", "") << ":" << "«title»";
    QTest::newRow("no figures") << QByteArray(kGood.left(kGood.indexOf("[[figure]]"))) << ":"
                                << "нет ни одной фигуры";
    QTest::newRow("capacity 0") << with("capacity = 1", "capacity = 0") << ":5:12:" << "«capacity»";
    QTest::newRow("capacity above the figures") << with("capacity = 1", "capacity = 3") << ":5:12:" << "от 1 до 2";
    QTest::newRow("a number as text") << with("capacity = 1", "capacity = \"1\"") << ":5:12:" << "целым";
    QTest::newRow("loss names nobody") << with("whom = [\"Мышь\"]", "whom = [\"Сыр\"]") << ":17:9:"
                                       << "нет фигуры «Сыр»";
    QTest::newRow("the same name twice") << with("name = \"Мышь\"", "name = \"Кот\"") << ":12:8:" << "дважды";
    QTest::newRow("lost at the start") << with("name = \"Лодка\"\ncapacity = 1\nferryman = true",
        "name = \"Лодка\"\ncapacity = 1\nferryman = true\n")
                                              .replace("[[loss]]", "[[loss]]\njudge = \"both\"")
                                       << ":16:1:"
                                       << "проиграна ещё до первой переправы";
    // The value is wrong only together with the line before it: with nobody to row, an empty boat
    // cannot move. The place is that of crosses_empty.
    QTest::newRow("empty boat without ferryman") << with("ferryman = true", "ferryman = false") << ":7:17:"
                                                 << "без перевозчика";
    // Without a ferryman and with both figures unable to row, no crossing is possible at all. No
    // single field is to blame, so the place is the [boat] table.
    QTest::newRow("nobody rows") << with("ferryman = true\ncrosses_empty = true", "")
                                        .replace("label = \"К\"", "label = \"К\"\nrows = false")
                                        .replace("label = \"М\"", "label = \"М\"\nrows = false")
                                 << ":3:1:" << "никого не может перевезти";
    // Two figures from the fixture and fifteen guests make seventeen, one more than is allowed.
    QByteArray many = kGood;
    for (int f = 0; f < 15; ++f)
        many += QStringLiteral("[[figure]]\nname = \"Гость %1\"\nlabel = \"Г%1\"\n").arg(f).toUtf8();
    QTest::newRow("seventeen figures") << many << ":" << "от 1 до 16";
    QTest::newRow("place without layout") << with("label = \"К\"", "label = \"К\"\nplace = [1, 2, 3, 4, 5]")
                                          << ":11:9:" << "[layout]";
    // Valid TOML with none of the puzzle's fields is told apart from a puzzle that lacks one of
    // them: the message says the file is no puzzle instead of asking for a title.
    QTest::newRow("TOML but no puzzle") << QByteArray("PASSWORD = \"x\"\n") << ":"
                                        << "это не файл задачи";
    QTest::newRow("a table where text belongs") << with("title = \"Проба\"", "title = { a = 1 }") << ":1:9:"
                                                << "текстом";

    // The TOML reader's complaints, each in our words.
    QTest::newRow("a number past 64 bits") << with("capacity = 1", "capacity = 99999999999999999999") << ":5:"
                                           << "число слишком длинное";
    // Three hundred nested lists are correct TOML, so the refusal comes from a limit on depth and
    // not from the syntax.
    QTest::newRow("lists nested too deep")
        << with("title = \"Проба\"", QByteArray("title = ") + QByteArray(300, '[') + QByteArray(300, ']'))
        << ":1:"
        << "вложены слишком глубоко";
    // Columns count characters, not bytes. The opening quote is column 9, the five letters of
    // «Проба» take 10 to 14, and the line break that cuts the text short is column 15; in UTF-8
    // bytes it would be 20.
    QTest::newRow("a text left open") << with("Проба\"\nstatement", "Проба\nstatement") << ":1:15:"
                                      << "кавычка";
    QTest::newRow("a wrong escape") << with("Проба", "Про\\qба") << ":1:"
                                    << "после «\\»";

    // Nothing in a text may steer a terminal or turn the text around.
    QTest::newRow("ESC in the title") << with("Проба", "Про\\u001b[2Jба") << ":1:9:"
                                      << "служебный знак U+001B";
    // The doubled backslash leaves the escape in the TOML text, so the file itself holds only
    // printable characters and the control character appears when the text is decoded. Checking
    // the raw bytes alone would not find it.
    QTest::newRow("NUL in the title") << with("Проба", "Про\\u0000ба") << ":1:9:"
                                      << "U+0000";
    QTest::newRow("DEL in a label") << with("label = \"К\"", "label = \"К\\u007f\"") << ":10:9:"
                                    << "U+007F";
    QTest::newRow("C1 in a message") << with("поймал", "\\u009bпоймал") << ":18:11:"
                                     << "U+009B";
    // Here the character stands in the file as its three UTF-8 bytes, where the rows around it
    // write an escape. Both ways of writing have to be caught.
    QTest::newRow("right-to-left override") << with("Проба", "Про\xe2\x80\xaeба") << ":1:9:"
                                            << "U+202E";
    QTest::newRow("right-to-left isolate") << with("Проба", "Про\\u2067ба") << ":1:9:"
                                           << "U+2067";
    QTest::newRow("right-to-left mark") << with("Проба", "Про\\u200fба") << ":1:9:"
                                        << "U+200F";
    // These characters are legal one by one, but a title made of nothing else would look empty on
    // screen.
    QTest::newRow("a title of zero-width spaces") << with("Проба", "\\u200b\\u200b") << ":1:9:"
                                                  << "невидимых";
    QTest::newRow("a label of a Hangul filler") << with("label = \"К\"", "label = \"\\u3164\"") << ":10:9:"
                                                << "невидимых";

    // Two figures that look the same on screen are refused.
    QTest::newRow("names alike but for their writing")
        << with("name = \"Кот\"", "name = \"Вой\"")
               .replace("name = \"Мышь\"", "name = \"Во\xd0\xb8\xcc\x86\"")
        << ":12:8:"
        << "дважды";
    // Names are compared without regard to case, and in the row above without regard to how «й» is
    // encoded: as one character or as «и» followed by a combining breve. The second of the two
    // figures is the one reported.
    QTest::newRow("names alike but for capitals") << with("name = \"Мышь\"", "name = \"кОТ\"") << ":12:8:"
                                                  << "дважды";
    QTest::newRow("labels alike but for capitals") << with("label = \"М\"", "label = \"к\"") << ":13:9:"
                                                   << "метка «к»";
    QTest::newRow("boat labels alike") << with("label = \"К\"", "label = \"К\"\nboat_label = \"Л\"")
                                              .replace("label = \"М\"", "label = \"М\"\nboat_label = \"л\"")
                                       << ":15:14:"
                                       << "метка в лодке «л»";
    // The cat has no `box` of its own, so its name serves as the caption, and a caption given to
    // the mouse can clash with it.
    QTest::newRow("a box caption twice")
        << with("name = \"Мышь\"", "name = \"Мышь\"\nbox = \"Кот\"") << ":13:7:"
        << "подпись «Кот»";
    // The place is the second «Кот» inside the list, not the list: the bracket is column 17, the
    // first name 18, the second 25.
    QTest::newRow("the listing order names one twice")
        << with("[boat]", "listing_order = [\"Кот\", \"Кот\"]\n[boat]") << ":3:25:"
        << "дважды";
    // Figures of one kind are meant to be interchangeable, so they may not differ in weight. The
    // second figure's weight is reported, because only there does the mismatch show.
    QTest::newRow("one kind, two weights")
        << with("label = \"К\"", "label = \"К\"\nkind = \"зверь\"\nweight = 1")
               .replace("label = \"М\"", "label = \"М\"\nkind = \"зверь\"\nweight = 2")
        << ":17:10:"
        << "весят по-разному";

    // The newer kinds: the boat's judge, counts, alone, time, sides and limits.
    QTest::newRow("an unknown judge") << with("message = \"Кот", "judge = \"lake\"\nmessage = \"Кот") << ":18:9:"
                                      << "boat или everywhere";
    QTest::newRow("compare on a group loss")
        << with("message = \"Кот", "compare = \"at_least\"\nmessage = \"Кот") << ":18:11:" << "только у many и few";
    // Both lines of the group loss give way to a counting one, so `compare` is allowed here and
    // only its value is wrong.
    QTest::newRow("an unknown compare")
        << with("who = [\"Кот\"]\nwhom = [\"Мышь\"]", "many = [\"Кот\"]\nfew = [\"Мышь\"]\ncompare = \"most\"")
        << ":18:11:" << "more_than или at_least";
    QTest::newRow("alone beside who") << with("who = [\"Кот\"]", "alone = [\"Кот\"]\nwho = [\"Кот\"]") << ":15:1:"
                                      << "либо alone";
    // A ferryman is always aboard, so a rule about someone alone in the boat could never fire; it
    // is refused rather than silently ignored.
    QTest::newRow("alone in a ferryman's boat")
        << with("who = [\"Кот\"]\nwhom = [\"Мышь\"]", "alone = [\"Мышь\"]\nin_boat = true") << ":17:11:"
        << "никто не бывает один";
    QTest::newRow("in_boat without alone") << with("message = \"Кот", "in_boat = true\nmessage = \"Кот") << ":18:11:"
                                           << "только у alone";
    // The boat's time is that of its slowest rower, and a ferryman has no time of his own, so the
    // two settings exclude each other.
    QTest::newRow("time with a ferryman") << with("capacity = 1", "capacity = 1\ntime = \"slowest\"") << ":6:8:"
                                          << "перевозчиком";
    QTest::newRow("a boat's time not the slowest")
        << with("ferryman = true\ncrosses_empty = true", "time = \"fastest\"") << ":6:8:" << "только slowest";
    QTest::newRow("a figure's time the boat does not count")
        << with("label = \"К\"", "label = \"К\"\ntime = 3") << ":11:8:" << "time = \"slowest\"";
    QTest::newRow("a figure without time where the boat counts it")
        << with("ferryman = true\ncrosses_empty = true", "time = \"slowest\"\n[boat.x]").replace("[boat.x]\n", "")
        << ":7:1:" << "нет «time»";
    QTest::newRow("a time of nothing") << with("label = \"К\"", "label = \"К\"\ntime = 0") << ":11:8:"
                                       << "от 1 до 1000";
    QTest::newRow("an unknown start") << with("label = \"К\"", "label = \"К\"\nstart = \"middle\"") << ":11:9:"
                                      << "left или right";
    QTest::newRow("a goal on both banks")
        << QByteArray(kGood + "[goal]\nleft = [\"Кот\"]\nright = [\"Кот\"]\n") << ":21:9:" << "обоих берегах";
    // Naming one bank is enough, as the others then belong on the opposite one. Once both banks
    // are named the lists must cover every figure, and here the mouse is on neither.
    QTest::newRow("both banks named, one figure on neither")
        << QByteArray(kGood + "[goal]\nleft = [\"Кот\"]\nright = []\n") << ":21:9:" << "каждая фигура";
    QTest::newRow("a goal naming nobody") << QByteArray(kGood + "[goal]\nleft = [\"Сыр\"]\n") << ":20:9:"
                                          << "нет фигуры «Сыр»";
    // With no [goal] everyone has to end on the right, and both figures already start there. There
    // is no goal table to point at, so the place is the first figure's `start`.
    QTest::newRow("solved before the first crossing")
        << with("label = \"К\"", "label = \"К\"\nstart = \"right\"")
               .replace("label = \"М\"", "label = \"М\"\nstart = \"right\"")
        << ":11:9:" << "решена ещё до первой переправы";
    QTest::newRow("a goal where everyone starts")
        << QByteArray(kGood + "[goal]\nleft = [\"Кот\", \"Мышь\"]\n") << ":19:1:" << "решена ещё до первой переправы";
    QTest::newRow("a time limit without time") << QByteArray(kGood + "[goal]\nmax_time = 5\n") << ":20:12:"
                                               << "max_time";
    QTest::newRow("a time limit too long for the search")
        << QByteArray(with("ferryman = true\ncrosses_empty = true", "time = \"slowest\"")
                          .replace("label = \"К\"", "label = \"К\"\ntime = 1")
                          .replace("label = \"М\"", "label = \"М\"\ntime = 2")
            + "[goal]\nmax_time = 1001\n")
        << ":21:12:" << "от 1 до 1000";
    QTest::newRow("no crossings allowed") << QByteArray(kGood + "[goal]\nmax_crossings = 0\n") << ":20:17:"
                                          << "от 1 до 1000";
    // Each number is allowed by itself; the target is refused because nobody may make the fifth
    // crossing when the game ends after three.
    QTest::newRow("a target past the limit")
        << QByteArray(kGood + "[goal]\nmax_crossings = 3\ntarget_crossings = 5\n") << ":21:20:" << "больше предела";
}

void TestPuzzleFile::badFilesAreRefusedAtTheirPlace()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, place);
    QFETCH(QString, says);
    const LoadResult result = parsePuzzle(text, QStringLiteral("задача.toml"), QString());
    QVERIFY(!result.definition);
    // The error opens with the name handed to parsePuzzle and goes straight on to the place. Rows
    // about the whole file give only ":", so for them `says` is what tells one refusal from
    // another.
    QVERIFY2(result.error.startsWith(QStringLiteral("задача.toml") + place), qPrintable(result.error));
    QVERIFY2(result.error.contains(says), qPrintable(result.error));
    // Russian only: not a word of the TOML reader's English.
    static const QRegularExpression english(
        QStringLiteral("\\b(error|expected|while|saw|value|parsing|exceed|"
                       "representable|character|escape|depth|key)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Only whole words count, and field names quoted from the puzzle are not in the list, so a
    // message may say «capacity» and still pass.
    QVERIFY2(!english.match(result.error).hasMatch(), qPrintable(result.error));
}

void TestPuzzleFile::limitsHoldAtTheLimit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("refusal"); // empty: loads

    // The two bytes taken off are for the "#" and the line break of the next row, which makes that
    // file exactly kMaxPuzzleFileSize bytes. The row after it has a second "#" and is one byte
    // longer. All of the padding is a comment, so both texts stay valid TOML.
    const QByteArray padding = QByteArray(kMaxPuzzleFileSize - kGood.size() - 2, '#');
    QTest::newRow("file at the limit") << QByteArray(kGood + "#" + padding + "\n") << QString();
    QTest::newRow("file a byte past") << QByteArray(kGood + "##" + padding + "\n") << "файл больше 64 КиБ";
    // «ж» takes two bytes in UTF-8, so 200 of them are 400 bytes: the limit counts letters. The
    // pointer from constData() is good for this call only, which is enough because with() returns
    // its own array.
    const auto title = [](int length) { return with("Проба", QString(length, u'ж').toUtf8().constData()); };
    QTest::newRow("title at the limit") << title(200) << QString();
    QTest::newRow("title a letter past") << title(201) << "длиннее 200";
    const auto statement
        = [](int length) { return with("Перевезти двоих.", QString(length, u'ж').toUtf8().constData()); };
    QTest::newRow("statement at the limit") << statement(4000) << QString();
    QTest::newRow("statement a letter past") << statement(4001) << "длиннее 4000";
    // The quotes are part of what is searched for, so the label «К» is found and not the first
    // letter of «Кот».
    const auto label
        = [](int length) { return with("\"К\"", ('"' + QString(length, u'К') + '"').toUtf8().constData()); };
    QTest::newRow("label at the limit") << label(20) << QString();
    QTest::newRow("label a letter past") << label(21) << "длиннее 20";
    const auto guests = [](int count) {
        QByteArray text = kGood;
        for (int f = 0; f < count; ++f)
            text += QStringLiteral("[[figure]]\nname = \"Гость %1\"\nlabel = \"Г%1\"\n").arg(f).toUtf8();
        return text;
    };
    // The fixture already has two figures, so kMaxFigures - 2 guests fill it exactly and one more
    // goes over.
    QTest::newRow("figures at the limit") << guests(kMaxFigures - 2) << QString();
    QTest::newRow("a figure past") << guests(kMaxFigures - 1) << "от 1 до 16";
    // Ten guests of 1 kg and two of 2 kg, at most five aboard: 1000 crossings within 5 kg, more within 6.
    const auto crossings = [](int maxWeight) {
        // With maxWeight 5 the loads without a strong man number 10 + 45 + 120 + 210 + 252 = 637,
        // for one to five guests. One strong man leaves room for up to three guests: 2 · (1 + 10 +
        // 45 + 120) = 352. Both leave room for one: 1 + 10 = 11. Together that is exactly 1000.
        // With maxWeight 6 the three parts are 637, 772 and 56, or 1465.
        QByteArray text = QStringLiteral("title = \"Гости\"\nstatement = \"Все на тот берег.\"\n[boat]\n"
                                         "name = \"Лодка\"\ncapacity = 5\nmax_weight = %1\n")
                              .arg(maxWeight)
                              .toUtf8();
        for (int f = 0; f < 12; ++f)
            text += QStringLiteral("[[figure]]\nname = \"%1 %2\"\nlabel = \"Г%2\"\nweight = %3\n")
                        .arg(f < 10 ? QStringLiteral("Гость") : QStringLiteral("Силач"))
                        .arg(f)
                        .arg(f < 10 ? 1 : 2)
                        .toUtf8();
        return text;
    };
    QTest::newRow("crossings at the limit") << crossings(5) << QString();
    QTest::newRow("crossings past") << crossings(6) << "больше 1000";
}

void TestPuzzleFile::limitsHoldAtTheLimit()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    const LoadResult result = parsePuzzle(text, QStringLiteral("предел.toml"), QString());
    if (refusal.isEmpty()) {
        QVERIFY2(result.definition, qPrintable(result.error));
        // `rules` holds one entry for each load the boat may carry, so the exact count shows that
        // none is missing or counted twice; that the file loads would only show the count is not
        // over the limit.
        if (QByteArray(QTest::currentDataTag()).startsWith("crossings"))
            QCOMPARE(result.definition->rules.size(), std::size_t(1000));
    } else {
        QVERIFY(!result.definition);
        QVERIFY2(result.error.contains(refusal), qPrintable(result.error));
    }
}

void TestPuzzleFile::aWordOfTwoAlphabetsIsWarned()
{
    // «Кoт» with a Latin o looks like «Кот» and is another name.
    const QByteArray mixed
        = with("name = \"Кот\"", "name = \"Кoт\"").replace("who = [\"Кот\"]", "who = [\"Кoт\"]");
    // The name is changed in `who` as well, otherwise the loss would name an unknown figure and
    // the file would be refused before the warning could be seen.
    const LoadResult result = parsePuzzle(mixed, QStringLiteral("смесь.toml"), QString());
    QVERIFY2(result.definition, qPrintable(result.error));
    // The mixed name occurs twice in the text, but there is one warning, at the figure that
    // introduces it.
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY2(
        result.warnings[0].startsWith(QStringLiteral("смесь.toml:9:8: ")), qPrintable(result.warnings[0]));
    QVERIFY2(result.warnings[0].contains(QStringLiteral("вперемешку")), qPrintable(result.warnings[0]));
    QVERIFY(parsePuzzle(kGood, QStringLiteral("проба.toml"), QString()).warnings.isEmpty());
}

void TestPuzzleFile::aFerrymanRowsForFiguresThatCannot()
{
    // Neither figure rows: without the ferryman nobody crosses, with him each crosses alone.
    const QByteArray passengers = QByteArray(kGood)
                                      .replace("label = \"К\"", "label = \"К\"\nrows = false")
                                      .replace("label = \"М\"", "label = \"М\"\nrows = false");
    const LoadResult result = parsePuzzle(passengers, QStringLiteral("перевозчик.toml"), QString());
    QVERIFY2(result.definition, qPrintable(result.error));
    // The capacity of 1 leaves the ferryman out: he crosses with one figure or with none. The same
    // figures without him are refused in the "nobody rows" row above.
    QCOMPARE(result.definition->rules.size(), std::size_t(3)); // the cat, the mouse, the empty boat
    const StateSpace space = exploreStateSpace(result.definition->puzzle);
    // `goal` is the index of the solved position, and it is negative when the search never reaches
    // one.
    QVERIFY(space.goal >= 0);
}

void TestPuzzleFile::picturesStayInThePuzzlesFolder_data()
{
    QTest::addColumn<QString>("picture");
    // The two columns give three outcomes: `error` refuses the puzzle, `warned` loads it but draws
    // a plain card in place of the picture, and both empty means the picture is used without a
    // word.
    QTest::addColumn<QString>("error"); // empty: loads
    QTest::addColumn<QString>("warned"); // empty: drawn

    QTest::newRow("own drawing beside the file") << "кот.svg" << QString() << QString();
    QTest::newRow("a drawing the program lacks") << "dragon" << QString() << "нет рисунка";
    QTest::newRow("missing file") << "нет.svg" << QString() << "не найден";
    QTest::newRow("parent folder") << "../кот.svg"
                                   << "ведёт из неё" << QString();
    // Counting "..": one folder down, two up, so the path ends outside although it does not begin
    // with "..".
    QTest::newRow("deeper parent") << "a/../../кот.svg"
                                   << "ведёт из неё" << QString();
    QTest::newRow("absolute") << "/etc/кот.svg"
                              << "ведёт из неё" << QString();
    QTest::newRow("not SVG") << "png.svg"
                             << "не в формате SVG" << QString();
    QTest::newRow("at the size limit") << "at.svg" << QString() << QString();
    QTest::newRow("a byte past the size limit") << "big.svg"
                                                << "больше 512 КиБ" << QString();
    // Links are judged by where they lead. One that stays in the puzzle's folder is accepted; one
    // that leaves it, or a linked folder on the way, costs only the picture, unlike a written path
    // that leads out, which refuses the file.
    QTest::newRow("a link inside the folder") << "inner.svg" << QString() << QString();
    QTest::newRow("a link out of the folder") << "outer.svg" << QString() << "из папки задачи";
    QTest::newRow("in a linked folder") << "linked/кот.svg" << QString() << "из папки задачи";
    QTest::newRow("a folder") << "folder.svg" << QString() << "папка";
    QTest::newRow("a pipe") << "pipe.svg" << QString() << "не обычный файл";
    // From here on each file begins like an SVG and is judged by its contents. What an SVG could
    // pull in from elsewhere, or expand while being read, turns it into a card.
    QTest::newRow("a DOCTYPE with entities") << "laughs.svg" << QString() << "DOCTYPE";
    QTest::newRow("an undeclared entity") << "entity.svg" << QString() << "испорчен";
    QTest::newRow("xlink:href to a file") << "xlink.svg" << QString() << "другой файл";
    QTest::newRow("href to a file") << "href.svg" << QString() << "другой файл";
    QTest::newRow("url() in a style") << "style.svg" << QString() << "другой файл";
    QTest::newRow("@import in <style>") << "import.svg" << QString() << "стиль";
    QTest::newRow("a stylesheet instruction") << "instruction.svg" << QString() << "<?…?>";
    // References to a part of the same drawing and data held in the file itself reach no other
    // file, so they are allowed.
    QTest::newRow("own parts and an embedded image") << "own.svg" << QString() << QString();
    QTest::newRow("nested to the limit") << "deep.svg" << QString() << QString();
    QTest::newRow("nested a level past") << "deeper.svg" << QString() << "глубже 64";
    QTest::newRow("elements to the limit") << "many.svg" << QString() << QString();
    QTest::newRow("an element past") << "more.svg" << QString() << "больше 10000 элементов";
}

void TestPuzzleFile::picturesStayInThePuzzlesFolder()
{
    QFETCH(QString, picture);
    QFETCH(QString, error);
    QFETCH(QString, warned);
    QTemporaryDir folder;
    QTemporaryDir outside;
    // The file is closed when the lambda ends, so the bytes are on disk before the puzzle is
    // parsed. A QVERIFY that fails in here marks the test as failed but returns from the lambda
    // alone.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto svg = [](const QByteArray &inside) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
            + inside + "</svg>";
    };
    // The svg element is the first level, so `depth` levels need depth - 1 nested groups.
    const auto nested = [&svg](int depth) {
        return svg(QByteArray("<g>").repeated(depth - 1) + QByteArray("</g>").repeated(depth - 1));
    };
    write(folder.filePath(QStringLiteral("кот.svg")),
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // The eight bytes that open every PNG file, under an .svg name: the contents decide, not the
    // ending.
    write(folder.filePath(QStringLiteral("png.svg")), "\x89PNG\r\n\x1a\n");
    // The opening and closing tags take 5 + 6 = 11 bytes, so this file is exactly kMaxPictureSize
    // long and the next one, with one space more, is a byte over.
    write(folder.filePath(QStringLiteral("at.svg")),
        "<svg>" + QByteArray(kMaxPictureSize - 11, ' ') + "</svg>");
    write(folder.filePath(QStringLiteral("big.svg")),
        "<svg>" + QByteArray(kMaxPictureSize - 10, ' ') + "</svg>");
    write(outside.filePath(QStringLiteral("кот.svg")), svg(""));
    // QFile::link takes the existing file first and the new link second. All three links are made
    // for every row, though a row looks at one picture only.
    QVERIFY(QFile::link(
        folder.filePath(QStringLiteral("кот.svg")), folder.filePath(QStringLiteral("inner.svg"))));
    QVERIFY(QFile::link(
        outside.filePath(QStringLiteral("кот.svg")), folder.filePath(QStringLiteral("outer.svg"))));
    QVERIFY(QFile::link(outside.path(), folder.filePath(QStringLiteral("linked"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.svg")));
#ifdef Q_OS_UNIX
    // A pipe nobody writes to would block a reader that opens it, so a loader that did not look at
    // the kind of file first would hang here instead of failing.
    QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.svg"))).constData(), 0600), 0);
#else
    if (picture == u"pipe.svg")
        QSKIP("pipes live in the file system on Unix only");
#endif
    // Entity b stands for eight times entity a, so four characters of text become 24 letters. More
    // levels of the same would grow without bound, and the DOCTYPE alone is enough to turn the
    // file down.
    write(folder.filePath(QStringLiteral("laughs.svg")),
        "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
            + svg("<text>&b;</text>"));
    write(folder.filePath(QStringLiteral("entity.svg")), svg("<text>&a;</text>"));
    write(folder.filePath(QStringLiteral("xlink.svg")),
        svg("<image xlink:href=\"/usr/share/pixmaps/debian-logo.png\"/>"));
    write(folder.filePath(QStringLiteral("href.svg")), svg("<use href=\"file:///etc/passwd#x\"/>"));
    // The spaces and quotes inside url( ) are legal CSS, so looking for "url(http" would miss this
    // reference.
    write(folder.filePath(QStringLiteral("style.svg")),
        svg("<rect style=\"fill: url( 'http://example.org/a.svg#g' )\"/>"));
    write(folder.filePath(QStringLiteral("import.svg")), svg("<style>@import \"a.css\";</style>"));
    write(folder.filePath(QStringLiteral("instruction.svg")), "<?xml-stylesheet href=\"a.css\"?>" + svg(""));
    write(folder.filePath(QStringLiteral("own.svg")),
        svg("<defs><linearGradient id=\"g\"/></defs><rect fill=\"url(#g)\" style=\"fill:url('#g')\"/>"
            "<use xlink:href=\"#g\"/><image href=\"data:image/png;base64,iVBORw0KGgo=\"/>"));
    write(folder.filePath(QStringLiteral("deep.svg")), nested(kMaxPictureDepth));
    write(folder.filePath(QStringLiteral("deeper.svg")), nested(kMaxPictureDepth + 1));
    // The root counts as an element too: with kMaxPictureElements - 1 empty groups inside it the
    // limit is just met, and the next file has one more.
    write(folder.filePath(QStringLiteral("many.svg")),
        svg(QByteArray("<g/>").repeated(kMaxPictureElements - 1)));
    write(folder.filePath(QStringLiteral("more.svg")), svg(QByteArray("<g/>").repeated(kMaxPictureElements)));

    const QByteArray text = with("label = \"К\"", "label = \"К\"\npicture = \"" + picture.toUtf8() + "\"");
    const QString path = folder.filePath(QStringLiteral("задача.toml"));
    // This time the folder is passed on, because the relative picture names are resolved against
    // it.
    const LoadResult result = parsePuzzle(text, path, folder.path());
    if (!error.isEmpty()) {
        QVERIFY(!result.definition);
        QVERIFY2(result.error.startsWith(path + QStringLiteral(":11:11:")), qPrintable(result.error));
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        return;
    }
    QVERIFY2(result.definition, qPrintable(result.error));
    // The first figure is the cat, the only one given a picture.
    const QString drawn = result.definition->layout.figures[0].picture;
    if (!warned.isEmpty()) {
        QCOMPARE(result.warnings.size(), 1);
        QVERIFY2(
            result.warnings[0].startsWith(path + QStringLiteral(":11:11:")), qPrintable(result.warnings[0]));
        QVERIFY2(result.warnings[0].contains(warned), qPrintable(result.warnings[0]));
        QVERIFY2(result.warnings[0].contains(QStringLiteral("карточкой")), qPrintable(result.warnings[0]));
        // A picture that cannot be used leaves an empty path in the layout, so the window has
        // nothing to open later.
        QVERIFY(drawn.isEmpty());
        return;
    }
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(u'\n')));
    if (picture.endsWith(u".svg")) {
        // The layout keeps the path with all links resolved: for "inner.svg" it is the path of
        // "кот.svg". Reading that path again has to pass the same checks.
        QCOMPARE(drawn, QFileInfo(folder.filePath(picture)).canonicalFilePath());
        QVERIFY2(readPictureFile(drawn).error.isEmpty(), qPrintable(readPictureFile(drawn).error));
    }
}

void TestPuzzleFile::aPictureIsCheckedAgainAsItIsDrawn()
{
    // The window reads the picture when it draws it, by then maybe swapped for a pipe or a link.
    QTemporaryDir folder;
    QTemporaryDir outside;
    // The folder is resolved first, so this is the same kind of path the loader stores in the
    // layout, with no link in it.
    const QString picture = QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/кот.svg");
    const QByteArray drawing
        = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>";
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(drawing);
    // Closing writes the buffered bytes out; before that the read below could find the file empty.
    file.close();
    QCOMPARE(readPictureFile(picture).bytes, drawing);
    // The file has to go before the link is made, as QFile::link does not replace an existing one.
    // The new target holds the very same bytes, so only the change of path can give the swap away.
    QVERIFY(file.remove());
    QFile other(outside.filePath(QStringLiteral("кот.svg")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(drawing);
    other.close();
    QVERIFY(QFile::link(other.fileName(), picture));
    QVERIFY2(readPictureFile(picture).error.contains(QStringLiteral("сменился")),
        qPrintable(readPictureFile(picture).error));
#ifdef Q_OS_UNIX
    // Removing the link leaves its target alone and frees the name for the pipe.
    QVERIFY(QFile::remove(picture));
    QCOMPARE(mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    QVERIFY2(readPictureFile(picture).error.contains(QStringLiteral("не обычный файл")),
        qPrintable(readPictureFile(picture).error));
#endif
}

void TestPuzzleFile::anUnsolvablePuzzleLoadsAndTheCheckSaysSo()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("нельзя.toml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Without the empty crossing the man cannot come back for the mouse.
    file.write(with("crosses_empty = true", "crosses_empty = false").replace("[[loss]]", "[[loss]]\njudge = \"unattended\""));
    file.close();
    const CheckResult unsolvable = checkPuzzleFiles({path});
    // Exit code 2 means that the files could be read but one has no solution.
    QCOMPARE(unsolvable.exitCode, 2);
    QVERIFY2(unsolvable.output.contains(QStringLiteral("Решения нет")), qPrintable(unsolvable.output));

    const CheckResult withBroken = checkPuzzleFiles({path, folder.filePath(QStringLiteral("нет.toml"))});
    // Code 1, for a file that could not be loaded, wins over code 2, although the unsolvable file
    // is in the same list. The refusal goes to `errors` and not to the report.
    QCOMPARE(withBroken.exitCode, 1);
    QVERIFY(withBroken.errors.contains(QStringLiteral("нет.toml: файл не найден")));
}

void TestPuzzleFile::theCheckPrintsAShortestPlanAsProtocolRows()
{
    const PuzzleDefinition &merchants = builtInPuzzle(u"merchants");
    const SearchSummary summary = summarizeStateSpace(merchants.puzzle);
    const QStringList rows = shortestPlanRows(merchants.puzzle, summary);
    // Nine rows are nine crossings; the first is numbered 1, and the last ends with all three
    // merchants and all three robbers listed together, so the plan runs to the end.
    QCOMPARE(rows.size(), 9);
    QVERIFY2(rows.first().startsWith(QStringLiteral("1. ")), qPrintable(rows.first()));
    QVERIFY2(rows.last().endsWith(QStringLiteral("| К1 К2 К3 Р1 Р2 Р3")), qPrintable(rows.last()));
    const QString report = checkReport(merchants, summary);
    // The counts come from the same summary that is handed to checkReport, so this checks that
    // they are printed, whatever their values are.
    QVERIFY(report.contains(
        QStringLiteral("Положений: %1, из них проигрышных: %2").arg(summary.positions).arg(summary.losing)));
    QVERIFY(report.contains(QStringLiteral("Купец 1 (К1)")));
}

void TestPuzzleFile::everyFuzzRegressionFileIsHandled()
{
    // Whatever the fuzzer ever found must load or be refused with a message, never crash.
    const QDir folder(QStringLiteral(VELMIRY_FUZZ_REGRESSIONS));
    // Each file goes in as raw bytes under its own name, and the name is what a failure prints. An
    // error text is required with every refusal, so a null definition without a reason fails as
    // well.
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const LoadResult result = parsePuzzle(file.readAll(), name, QString());
        QVERIFY2(result.definition || !result.error.isEmpty(), qPrintable(name));
    }
}

void TestPuzzleFile::figuresAreOneKindOnlyWhereTheyPlayTheSamePart()
{
    // One number for each figure in the order of the file, counted up from 0 as new kinds appear;
    // equal numbers mean that two figures can change places without changing the game.
    QCOMPARE(builtInPuzzle(u"merchants").kinds, (std::vector<int> {0, 0, 0, 1, 1, 1}));
    // Father 80 and mother 70 are kinds of their own; the twin brothers are one.
    QCOMPARE(builtInPuzzle(u"tourists").kinds, (std::vector<int> {0, 1, 2, 2}));

    // Each squire fears the knight who is not his own: alike by name, the knights are not alike.
    const QByteArray couples = R"(title = "Двое"
statement = "Рыцари и оруженосцы."
[boat]
name = "Лодка"
capacity = 2
[[figure]]
name = "Рыцарь 1"
label = "Р1"
[[figure]]
name = "Рыцарь 2"
label = "Р2"
[[figure]]
name = "Оруженосец 1"
label = "О1"
[[figure]]
name = "Оруженосец 2"
label = "О2"
[[loss]]
who = ["Рыцарь 2"]
whom = ["Оруженосец 1"]
unless = ["Рыцарь 1"]
judge = "both"
message = "Обида!"
[[loss]]
who = ["Рыцарь 1"]
whom = ["Оруженосец 2"]
unless = ["Рыцарь 2"]
judge = "both"
message = "Обида!"
)";
    const LoadResult loaded = parsePuzzle(couples, QStringLiteral("двое.toml"), QString());
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    // Swapping the two knights would change who offends whom unless the squires were swapped with
    // them, so no figure here is interchangeable by itself and each gets its own number.
    QCOMPARE(loaded.definition->kinds, (std::vector<int> {0, 1, 2, 3}));
    const StateSpace whole = exploreStateSpace(loaded.definition->puzzle);
    const StateSpace byKinds = exploreStateSpace(loaded.definition->puzzle, true);
    // With `true` the search treats positions that differ only in figures of one kind as the same.
    // Four separate kinds leave nothing to merge, so both counts must agree; a smaller one would
    // mean that different positions were thrown together.
    QCOMPARE(byKinds.positions.size(), whole.positions.size());
    QVERIFY(byKinds.goal >= 0);

    // Two merchants alike by name are one kind only at one pace, on one starting bank, for one goal.
    const QByteArray two = R"(title = "Купцы"
statement = "Двое."
[boat]
name = "Лодка"
capacity = 2
time = "slowest"
[[figure]]
name = "Купец 1"
label = "К1"
time = 1
[[figure]]
name = "Купец 2"
label = "К2"
time = 1
)";
    const auto kindsOf = [](const QByteArray &text) {
        const LoadResult result = parsePuzzle(text, QStringLiteral("купцы.toml"), QString());
        // A refused text gives an empty list, which equals none of the expected ones, so a mistake
        // in the fixture shows up as a failure.
        return result.definition ? result.definition->kinds : std::vector<int>();
    };
    QCOMPARE(kindsOf(two), (std::vector<int> {0, 0}));
    // lastIndexOf and the length 8 of "time = 1" change the second merchant only; replacing by
    // text would change both, and they would still be alike.
    QCOMPARE(kindsOf(QByteArray(two).replace(two.lastIndexOf("time = 1"), 8, "time = 2")), (std::vector<int> {0, 1}));
    QCOMPARE(kindsOf(QByteArray(two).replace("label = \"К2\"", "label = \"К2\"\nstart = \"right\"")),
        (std::vector<int> {0, 1}));
    // Appended at the end, the goal sends the second merchant to the left bank and so leaves the
    // first one for the right. Different ends make different kinds, even at equal pace.
    QCOMPARE(kindsOf(QByteArray(two).append("[goal]\nleft = [\"Купец 2\"]\n")), (std::vector<int> {0, 1}));
}

// The rows the program was built with say what the compiled-in files say, one row for each file.
void TestPuzzleFile::theTaskMenuRowsAreThoseOfTheBuiltInFiles()
{
    const QStringList files = QDir(QStringLiteral(":/puzzles")).entryList({QStringLiteral("*.toml")});
    // Equal counts alone would allow one file twice and another not at all. The strictly rising
    // button numbers below rule that out: two rows for the same file would carry the same number.
    QCOMPARE(qsizetype(builtInMenu().size()), files.size());
    int button = 0;
    for (const BuiltInMenuRow &row : builtInMenu()) {
        QVERIFY2(files.contains(row.key.toString() + QStringLiteral(".toml")), qPrintable(row.key.toString()));
        const LoadResult loaded = loadPuzzleFile(QStringLiteral(":/puzzles/%1.toml").arg(row.key));
        // `menu` is optional in a puzzle file; a built-in one must have it, and it is checked
        // before it is dereferenced below.
        QVERIFY2(loaded.definition && loaded.definition->menu, qPrintable(loaded.error));
        const MenuEntry &menu = *loaded.definition->menu;
        QCOMPARE(row.title, loaded.definition->title);
        QCOMPARE(row.objectName, menu.objectName);
        QCOMPARE((QList<int> {row.button, row.top, row.mark, row.markTop}),
            (QList<int> {menu.button, menu.top, menu.mark, menu.markTop}));
        QVERIFY(row.button > button);
        button = row.button;
    }
}

void TestPuzzleFile::lossesJudgeWhereTheySay_data()
{
    QTest::addColumn<QByteArray>("loss");
    QTest::addColumn<QStringList>("crossing");
    QTest::addColumn<bool>("lost");
    // The dog is the guard: the rule is silent wherever it stands with the other two. Each row
    // below sends one load from the left bank to the right and says whether that single crossing
    // loses.
    const QByteArray catMouse
        = "[[loss]]\nwho = [\"Кот\"]\nwhom = [\"Мышь\"]\nunless = [\"Пёс\"]\nmessage = \"Проиграли\"\n";
    const QStringList both {QStringLiteral("Кот"), QStringLiteral("Мышь")};
    QTest::newRow("in the boat: the pair that crosses") << catMouse + "judge = \"boat\"\n" << both << true;
    QTest::newRow("in the boat: the cat alone") << catMouse + "judge = \"boat\"\n" << QStringList {"Кот"} << false;
    // No `judge`, so the bank left behind counts, and only the dog is there; the cat and the mouse
    // have arrived beside the boat, where this rule does not look.
    QTest::newRow("the unattended bank keeps only the dog") << catMouse << both << false;
    QTest::newRow("both banks: the pair arrived") << catMouse + "judge = \"both\"\n" << both << true;
    QTest::newRow("everywhere: the pair in the boat") << catMouse + "judge = \"everywhere\"\n" << both << true;
    QTest::newRow("everywhere: the dog and the mouse") << catMouse + "judge = \"everywhere\"\n"
                                                       << QStringList {"Пёс", "Мышь"} << false;
    const QByteArray count = "[[loss]]\nmany = [\"Кот\"]\nfew = [\"Мышь\"]\nmessage = \"Проиграли\"\njudge = \"boat\"\n";
    // The comparison is strict unless the rule says otherwise: with one cat and one mouse, 1 > 1
    // is false, and with at_least 1 >= 1 is true.
    QTest::newRow("one against one is not more") << count << both << false;
    QTest::newRow("one against one is at least as many") << count + "compare = \"at_least\"\n" << both << true;
    const QByteArray alone = "[[loss]]\nalone = [\"Мышь\"]\nmessage = \"Проиграли\"\n";
    QTest::newRow("the mouse left alone") << alone << QStringList {"Кот", "Пёс"} << true;
    // The mouse crosses alone and is alone on the far bank as well, but the boat is there too, so
    // the default judge has nothing to say. Only in_boat in the next row makes the crossing itself
    // count.
    QTest::newRow("the mouse rows alone, not judged in the boat") << alone << QStringList {"Мышь"} << false;
    QTest::newRow("the mouse alone in the boat") << alone + "in_boat = true\n" << QStringList {"Мышь"} << true;
    QTest::newRow("the mouse with the cat in the boat") << alone + "in_boat = true\n" << both << false;
}

// Each judge and count, played by the window's model from the start.
void TestPuzzleFile::lossesJudgeWhereTheySay()
{
    QFETCH(QByteArray, loss);
    QFETCH(QStringList, crossing);
    QFETCH(bool, lost);
    const auto d = loaded(threeRowers(loss));
    QVERIFY(d);
    CrossingModel model(d->puzzle);
    const StepView view = model.step(boxesNamed(d->puzzle, crossing), Direction::Right);
    // A losing crossing is still carried out, and the loss is reported with it. Outcome::Moved
    // therefore says only that the load was allowed.
    QCOMPARE(view.step.outcome, Outcome::Moved);
    QCOMPARE(view.step.failure, lost ? QStringLiteral("Проиграли") : QString());
    QCOMPARE(model.isOver(), lost);
    // The search counts such a crossing as a losing position of its own.
    const SearchSummary summary = summarizeStateSpace(d->puzzle);
    // This holds one way only: a loss seen in play must be found by the search, while a rule that
    // stays silent in this crossing may well fire in another.
    QVERIFY(summary.losing > 0 || !lost);
}

// Past the limit the game is lost with the limit's own message, even where it is solved; «Заново»
// gives back the crossings and the minutes.
void TestPuzzleFile::limitsOnCrossingsAndTimeEndTheGame()
{
    // A boat for two brings three rowers over in three crossings: two go, one returns, two go. The
    // limit of 3 is therefore just enough.
    const auto limited = loaded(threeRowers("[goal]\nmax_crossings = 3\ntarget_crossings = 3\n"));
    QVERIFY(limited);
    CrossingModel model(limited->puzzle);
    const Items cat = boxesNamed(limited->puzzle, {QStringLiteral("Кот")});
    const Items rest = boxesNamed(limited->puzzle, {QStringLiteral("Мышь"), QStringLiteral("Пёс")});
    // A load of three is turned away: no failure is reported and the crossing is not counted,
    // which is why two crossings are on record after three calls.
    QVERIFY(model.step(cat | rest, Direction::Right).step.failure.isEmpty()); // the boat takes two
    QVERIFY(model.step(cat, Direction::Right).step.failure.isEmpty());
    QVERIFY(model.step(cat, Direction::Left).step.failure.isEmpty());
    QCOMPARE(model.spent().crossings, 2);
    model.step(cat, Direction::Right);
    // The third crossing is still within the limit; this one is the fourth, and the limit ends the
    // game.
    const StepView past = model.step(cat, Direction::Left);
    QCOMPARE(past.step.failure, crossingsLossText(limited->puzzle));
    QVERIFY(model.isOver());
    model.restart();
    QCOMPARE(model.spent(), Spent {});
    QVERIFY(!model.isOver());
    QCOMPARE(summarizeStateSpace(limited->puzzle).shortestLength, 3);
    const auto tooFew = loaded(threeRowers("[goal]\nmax_crossings = 2\n"));
    QVERIFY(tooFew);
    const SearchSummary cut = summarizeStateSpace(tooFew->puzzle);
    // -1 stands for no solution within the limit, though without it the same puzzle takes three
    // crossings.
    QCOMPARE(cut.shortestLength, -1);
    // Every position first reached by the third crossing is lost, and the search goes no further.
    QVERIFY(cut.losing > 0);

    // The rest of the text is put in first and the times are added by replacement: 1 minute for
    // the cat, 2 for the mouse, 3 for the dog.
    const auto timed = loaded(QByteArray(threeRowers("[goal]\nmax_time = 6\n"))
                                  .replace("capacity = 2", "capacity = 2\ntime = \"slowest\"")
                                  .replace("label = \"К\"", "label = \"К\"\ntime = 1")
                                  .replace("label = \"М\"", "label = \"М\"\ntime = 2")
                                  .replace("label = \"П\"", "label = \"П\"\ntime = 3"));
    QVERIFY(timed);
    CrossingModel clock(timed->puzzle);
    const Puzzle &p = timed->puzzle;
    const StepView first = clock.step(boxesNamed(p, {QStringLiteral("Кот"), QStringLiteral("Пёс")}), Direction::Right);
    QCOMPARE(first.step.minutes, 3); // the slowest of the two
    // `minutes` of a step is that crossing alone, while `spent` holds the sum: 3 there and 1 back
    // make 4.
    QCOMPARE(clock.step(boxesNamed(p, {QStringLiteral("Кот")}), Direction::Left).step.spent.minutes, 4);
    // 4 + 2 = 6 minutes: solved just at the limit.
    QVERIFY(clock.step(boxesNamed(p, {QStringLiteral("Кот"), QStringLiteral("Мышь")}), Direction::Right).solved);
    CrossingModel late(p);
    // The slower pair goes first, and now the mouse has to row back for 2 minutes instead of the
    // cat for 1. That one minute is what breaks the limit of 6.
    late.step(boxesNamed(p, {QStringLiteral("Пёс"), QStringLiteral("Мышь")}), Direction::Right);
    late.step(boxesNamed(p, {QStringLiteral("Мышь")}), Direction::Left);
    const StepView over = late.step(boxesNamed(p, {QStringLiteral("Кот"), QStringLiteral("Мышь")}), Direction::Right);
    QVERIFY(!over.solved); // everyone is over, but after 3 + 2 + 2 = 7 minutes
    QCOMPARE(over.step.failure, timeLossText(p));
    const SearchSummary summary = summarizeStateSpace(p);
    // The search agrees with the game played above: 3 + 1 + 2 is the best possible, and it fits
    // the limit exactly.
    QCOMPARE(summary.quickestTime, 6);
}

// The quickest plan is not the first of the fewest crossings: both are printed, each with its minutes.
void TestPuzzleFile::theCheckPrintsTheQuickestBesideTheFewestCrossings()
{
    // The file is read from the source tree, so the test needs the folder of puzzles beside the
    // folder of tests.
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../puzzles/night-lantern.toml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const QByteArray unlimited = QByteArray(text).replace("[goal]\nmax_time = 17\n", "");
    // QByteArray::replace says nothing when it finds no match. If the goal in the file were
    // written in another way, both variants would be the same text and half of this test would
    // check nothing.
    QVERIFY(unlimited != text);
    for (const QByteArray &variant : {text, unlimited}) {
        const auto d = loaded(variant);
        QVERIFY(d);
        const SearchSummary summary = summarizeStateSpace(d->puzzle);
        // Both variants have the same best values, as a limit of 17 minutes is exactly the
        // quickest time: it cuts off slower plans and leaves the best one.
        QCOMPARE(summary.shortestLength, 5);
        QCOMPARE(summary.quickestTime, 17);
        const QStringList quickest = planRows(d->puzzle, summary.quickestPlanBanks);
        QCOMPARE(quickest.size(), 5);
        // Minutes in a row are those of the crossing, followed by the running total, so the last
        // row repeats the time of the whole plan.
        QVERIFY2(quickest.last().endsWith(QStringLiteral("| 2 мин, всего 17 мин")), qPrintable(quickest.last()));
        const QString report = checkReport(*d, summary);
        QVERIFY2(report.contains(QStringLiteral("Самое быстрое решение: 17 мин, переправ 5:")), qPrintable(report));
    }
    // Without the limit the search keeps no minutes: the positions are the banks alone, of 2^4 · 2.
    QCOMPARE(summarizeStateSpace(loaded(unlimited)->puzzle).positions, 26);
}

// A swap: the mouse comes over as the cat goes; the boat that must end on the right costs a crossing more.
void TestPuzzleFile::theBoatOnTheRightMattersWhereSomeoneEndsOnTheLeft()
{
    // The mouse has the only gender line in the fixture, so this puts her, and nobody else, on the
    // right bank at the start.
    const QByteArray swap = QByteArray(threeRowers("[goal]\nleft = [\"Мышь\", \"Пёс\"]\n"))
                                .replace("gender = \"feminine\"", "gender = \"feminine\"\nstart = \"right\"");
    const auto free = loaded(swap);
    // [goal] is the last table of the text, so the appended line becomes one of its fields.
    const auto boat = loaded(QByteArray(swap).append("boat_on_right = true\n"));
    QVERIFY(free && boat);
    // Bits follow the order of the figures: cat 1, mouse 2, dog 4.
    QCOMPARE(startBanks(free->puzzle).right, Figures::fromBits(2));
    // The cat goes over and the mouse comes back, which leaves the boat on the left. The boat
    // starts on the left, so it is on the right only after an odd number of crossings, and 2
    // becomes 3: the dog goes over, returns with the mouse, and the cat crosses last.
    QCOMPARE(summarizeStateSpace(free->puzzle).shortestLength, 2);
    QCOMPARE(summarizeStateSpace(boat->puzzle).shortestLength, 3);
}

void TestPuzzleFile::aRuleThatFiresWithOneFigureIsWarned()
{
    const LoadResult lonely = parsePuzzle(
        threeRowers("[[loss]]\nwho = [\"Кот\"]\nwhom = [\"Кот\", \"Мышь\"]\nmessage = \"Один\"\n"),
        QStringLiteral("проба.toml"), QString());
    QVERIFY(lonely.definition);
    QCOMPARE(lonely.warnings.size(), 1);
    // The cat stands on both sides of the rule, so its being alone on a bank already meets `who`
    // and `whom`. The place is the list in `whom`, the second of the two.
    QVERIFY2(lonely.warnings[0].startsWith(QStringLiteral("проба.toml:18:8: «Кот» есть и в «who», и в «whom»")),
        qPrintable(lonely.warnings[0]));
    const QByteArray count = threeRowers("[[loss]]\nmany = [\"Кот\"]\nfew = [\"Кот\", \"Мышь\"]\nmessage = \"Один\"\n");
    QVERIFY(parsePuzzle(count, QStringLiteral("проба.toml"), QString()).warnings.isEmpty()); // 1 > 1 never holds
    const LoadResult atLeast = parsePuzzle(
        QByteArray(count).append("compare = \"at_least\"\n"), QStringLiteral("проба.toml"), QString());
    // With at_least the lone cat counts as one against one, 1 >= 1 holds, and the same lists now
    // deserve the warning.
    QCOMPARE(atLeast.warnings.size(), 1);
    QVERIFY2(atLeast.warnings[0].contains(QStringLiteral("«Кот» есть и в «many», и в «few»")), qPrintable(atLeast.warnings[0]));
    // Guarded by itself in `unless`, the figure alone fires nothing: no warning.
    const LoadResult guarded = parsePuzzle(threeRowers("[[loss]]\nwho = [\"Кот\"]\nwhom = [\"Кот\", \"Мышь\"]\n"
                                                       "unless = [\"Кот\"]\nmessage = \"Один\"\n"),
        QStringLiteral("проба.toml"), QString());
    QVERIFY(guarded.definition);
    // The rule may still fire for other figures; the warning is only about one figure that sets it
    // off by itself.
    QVERIFY(guarded.warnings.isEmpty());
}

// After each crossing the boat's cell gives its minutes and the total, the status line and the
// announcement what is left; a puzzle without limits shows nothing new.
void TestPuzzleFile::theTimeAndTheCrossingsLeftAreShownAndHeard()
{
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../puzzles/night-lantern.toml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file has a limit on time only, so one on crossings is added to see both in the same
    // line.
    const auto lantern = loaded(file.readAll().replace("max_time = 17", "max_time = 17\nmax_crossings = 9"));
    QVERIFY(lantern);
    const Puzzle &p = lantern->puzzle;
    CrossingModel model(p);
    model.step(boxesNamed(p, {QStringLiteral("Мальчик"), QStringLiteral("Бабушка")}), Direction::Right);
    const StepView back = model.step(boxesNamed(p, {QStringLiteral("Мальчик")}), Direction::Left);
    // The first crossing took 10 minutes and this one 1, which makes 11 of 17 and leaves 6; two of
    // the nine crossings are used, which leaves 7.
    QCOMPARE(back.step.row.boat, QStringLiteral("М, 1 мин, всего 11 мин"));
    const QString left = QStringLiteral("Прошло 11 мин, осталось 6 мин. Переправ осталось: 7.");
    QCOMPARE(back.status.back().shown, left);
    QVERIFY2(back.announcement.contains(QStringLiteral("осталось 6 мин")), qPrintable(back.announcement));
    // The spoken row is kept apart from the shown one, so the minutes have to be added to both.
    QVERIFY2(back.spokenRow.boat.endsWith(QStringLiteral("1 мин, всего 11 мин")), qPrintable(back.spokenRow.boat));
    // statusTexts lists what the status line may show for this puzzle: the messages of a loss by a
    // limit, and the line at its far end with both limits used up.
    QVERIFY(statusTexts(p).contains(timeLossText(p)));
    QVERIFY(statusTexts(p).contains(QStringLiteral("Прошло 17 мин, осталось 0 мин. Переправ осталось: 0.")));
    const auto target = loaded(threeRowers("[goal]\ntarget_crossings = 3\n"));
    QVERIFY(target);
    CrossingModel aimed(target->puzzle);
    // A target without a limit is shown as progress and not as what remains, since going past it
    // does not end the game.
    QCOMPARE(aimed.step(boxesNamed(target->puzzle, {QStringLiteral("Кот")}), Direction::Right).status.back().shown,
        QStringLiteral("Переправ сделано: 1, цель — решить за 3."));
    const auto plain = loaded(threeRowers(""));
    QVERIFY(plain);
    CrossingModel untimed(plain->puzzle);
    const StepView step = untimed.step(boxesNamed(plain->puzzle, {QStringLiteral("Кот")}), Direction::Right);
    // Without limits or a target the last status line is there but empty, and the boat's cell
    // holds the label alone, with no minutes after it.
    QCOMPARE(step.status.back().shown, QString());
    QCOMPARE(step.step.row.boat, QStringLiteral("К"));
}

// This main creates a QCoreApplication and no GUI application, so the tests run without a display;
// the model gives its texts as plain strings.
QTEST_GUILESS_MAIN(TestPuzzleFile)
#include "tst_puzzlefile.moc"
