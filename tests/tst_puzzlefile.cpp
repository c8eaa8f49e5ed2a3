// Puzzle files: the built-in ones read as the rules they always were, bad files refused at their place.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlecheck.h"
#include "puzzlefile.h"
#include "puzzles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

QByteArray with(const char *from, const char *to)
{
    QByteArray text = kGood;
    const qsizetype at = text.indexOf(from);
    if (at < 0)
        qFatal("the fixture has no \"%s\"", from);
    return text.replace(at, qsizetype(qstrlen(from)), to);
}

} // namespace

class TestPuzzleFile : public QObject
{
    Q_OBJECT
private slots:
    void aSmallFileIsAPuzzle();
    void badFilesAreRefusedAtTheirPlace_data();
    void badFilesAreRefusedAtTheirPlace();
    void picturesStayInThePuzzlesFolder_data();
    void picturesStayInThePuzzlesFolder();
    void anUnsolvablePuzzleLoadsAndTheCheckSaysSo();
    void theCheckPrintsAShortestPlanAsProtocolRows();
    void everyFuzzRegressionFileIsHandled();
    void figuresAreOneKindOnlyWhereTheyPlayTheSamePart();
    void theTaskMenuRowsAreThoseOfTheBuiltInFiles();
};

void TestPuzzleFile::aSmallFileIsAPuzzle()
{
    const LoadResult result = parsePuzzle(kGood, QStringLiteral("проба.toml"), QString());
    QVERIFY2(result.definition, qPrintable(result.error));
    const PuzzleDefinition &d = *result.definition;
    QCOMPARE(d.title, QStringLiteral("Проба"));
    QCOMPARE(d.puzzle.items.size(), std::size_t(3)); // two figures and «пусто»
    QCOMPARE(d.puzzle.items[2].toString(), QStringLiteral("пусто"));
    QCOMPARE(d.puzzle.figures[1].gender, Gender::Feminine);
    QVERIFY(!d.exactLayout);
    // The cat and the mouse alone on the bank without the boat: the loss holds.
    const Banks banks {Figures::fromBits(0b11), {}, Bank::Right};
    QCOMPARE(failure(d.puzzle, banks), QStringLiteral("Кот поймал мышь!"));
    QCOMPARE(failure(d.puzzle, startBanks(d.puzzle)), QString());
    // A made window plays plainly and says where its passengers are, by the boat's name or the file's word.
    QCOMPARE(d.puzzle.play, Play::Plain);
    QCOMPARE(d.puzzle.aboard.toString(), QStringLiteral("в лодке"));
    QCOMPARE(d.layout.passengersCaption, QStringLiteral("В лодке"));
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
    QTest::newRow("lost at the start") << with("name = \"Лодка\"\ncapacity = 1\nferryman = true", "name = \"Лодка\"\ncapacity = 1\nferryman = true\n")
                                              .replace("[[loss]]", "[[loss]]\njudge = \"both\"")
                                       << ":" << "проиграна ещё до первой переправы";
    QTest::newRow("empty boat without ferryman") << with("ferryman = true", "ferryman = false") << ":7:17:"
                                                 << "без перевозчика";
    QTest::newRow("nobody rows") << with("ferryman = true\ncrosses_empty = true", "")
                                        .replace("label = \"К\"", "label = \"К\"\nrows = false")
                                        .replace("label = \"М\"", "label = \"М\"\nrows = false")
                                 << ":3:1:" << "никого не может перевезти";
    QByteArray many = kGood;
    for (int f = 0; f < 15; ++f)
        many += QStringLiteral("[[figure]]\nname = \"Гость %1\"\nlabel = \"Г%1\"\n").arg(f).toUtf8();
    QTest::newRow("seventeen figures") << many << ":" << "от 1 до 16";
    QTest::newRow("place without layout") << with("label = \"К\"", "label = \"К\"\nplace = [1, 2, 3, 4, 5]")
                                          << ":11:9:" << "[layout]";
    QTest::newRow("a table where text belongs") << with("title = \"Проба\"", "title = { a = 1 }") << ":1:9:"
                                                << "текстом";
}

void TestPuzzleFile::badFilesAreRefusedAtTheirPlace()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, place);
    QFETCH(QString, says);
    const LoadResult result = parsePuzzle(text, QStringLiteral("задача.toml"), QString());
    QVERIFY(!result.definition);
    QVERIFY2(result.error.startsWith(QStringLiteral("задача.toml") + place), qPrintable(result.error));
    QVERIFY2(result.error.contains(says), qPrintable(result.error));
}

void TestPuzzleFile::picturesStayInThePuzzlesFolder_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("error"); // empty: loads
    QTest::addColumn<bool>("warned");

    QTest::newRow("own drawing beside the file") << "кот.svg" << QString() << false;
    QTest::newRow("a drawing the program lacks") << "dragon" << QString() << true;
    QTest::newRow("missing file") << "нет.svg" << QString() << true;
    QTest::newRow("parent folder") << "../кот.svg" << "ведёт из неё" << false;
    QTest::newRow("deeper parent") << "a/../../кот.svg" << "ведёт из неё" << false;
    QTest::newRow("absolute") << "/etc/кот.svg" << "ведёт из неё" << false;
    QTest::newRow("not SVG") << "png.svg" << "не в формате SVG" << false;
    QTest::newRow("too large") << "big.svg" << "больше" << false;
}

void TestPuzzleFile::picturesStayInThePuzzlesFolder()
{
    QFETCH(QString, picture);
    QFETCH(QString, error);
    QFETCH(bool, warned);
    QTemporaryDir folder;
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("кот.svg"), "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    write(QStringLiteral("png.svg"), "\x89PNG\r\n\x1a\n");
    write(QStringLiteral("big.svg"), "<svg>" + QByteArray(kMaxPictureSize, ' ') + "</svg>");
    const QByteArray text = with("label = \"К\"", "label = \"К\"\npicture = \"" + picture.toUtf8() + "\"");
    const QString path = folder.filePath(QStringLiteral("задача.toml"));
    const LoadResult result = parsePuzzle(text, path, folder.path());
    if (!error.isEmpty()) {
        QVERIFY(!result.definition);
        QVERIFY2(result.error.startsWith(path + QStringLiteral(":11:11:")), qPrintable(result.error));
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        return;
    }
    QVERIFY2(result.definition, qPrintable(result.error));
    QCOMPARE(!result.warnings.isEmpty(), warned);
    const QString drawn = result.definition->layout.figures[0].picture;
    QCOMPARE(drawn.isEmpty(), warned);
    if (!warned)
        QCOMPARE(drawn, QDir(folder.path()).absoluteFilePath(picture));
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
    QCOMPARE(unsolvable.exitCode, 2);
    QVERIFY2(unsolvable.output.contains(QStringLiteral("Решения нет")), qPrintable(unsolvable.output));

    const CheckResult withBroken = checkPuzzleFiles({path, folder.filePath(QStringLiteral("нет.toml"))});
    QCOMPARE(withBroken.exitCode, 1);
    QVERIFY(withBroken.errors.contains(QStringLiteral("нет.toml: файл не открывается")));
}

void TestPuzzleFile::theCheckPrintsAShortestPlanAsProtocolRows()
{
    const PuzzleDefinition &merchants = builtInPuzzle(u"merchants");
    const StateSpace space = exploreStateSpace(merchants.puzzle);
    const QStringList rows = shortestPlanRows(merchants.puzzle, space);
    QCOMPARE(rows.size(), 9);
    QVERIFY2(rows.first().startsWith(QStringLiteral("1. ")), qPrintable(rows.first()));
    QVERIFY2(rows.last().endsWith(QStringLiteral("| К1 К2 К3 Р1 Р2 Р3")), qPrintable(rows.last()));
    const QString report = checkReport(merchants, space);
    QVERIFY(report.contains(QStringLiteral("Положений: %1, из них проигрышных: %2")
                                .arg(space.positions.size())
                                .arg(space.losingCount())));
    QVERIFY(report.contains(QStringLiteral("Купец 1 (К1)")));
}

void TestPuzzleFile::everyFuzzRegressionFileIsHandled()
{
    // Whatever the fuzzer ever found must load or be refused with a message, never crash.
    const QDir folder(QStringLiteral(VELMIRY_FUZZ_REGRESSIONS));
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const LoadResult result = parsePuzzle(file.readAll(), name, QString());
        QVERIFY2(result.definition || !result.error.isEmpty(), qPrintable(name));
    }
}

void TestPuzzleFile::figuresAreOneKindOnlyWhereTheyPlayTheSamePart()
{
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
    QCOMPARE(loaded.definition->kinds, (std::vector<int> {0, 1, 2, 3}));
    const StateSpace whole = exploreStateSpace(loaded.definition->puzzle);
    const StateSpace byKinds = exploreStateSpace(loaded.definition->puzzle, true);
    QCOMPARE(byKinds.positions.size(), whole.positions.size());
    QVERIFY(byKinds.goal >= 0);
}

// The rows the program was built with say what the compiled-in files say, one row for each file.
void TestPuzzleFile::theTaskMenuRowsAreThoseOfTheBuiltInFiles()
{
    const QStringList files = QDir(QStringLiteral(":/puzzles")).entryList({QStringLiteral("*.toml")});
    QCOMPARE(qsizetype(builtInMenu().size()), files.size());
    int button = 0;
    for (const BuiltInMenuRow &row : builtInMenu()) {
        QVERIFY2(files.contains(row.key.toString() + QStringLiteral(".toml")), qPrintable(row.key.toString()));
        const LoadResult loaded = loadPuzzleFile(QStringLiteral(":/puzzles/%1.toml").arg(row.key));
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

QTEST_GUILESS_MAIN(TestPuzzleFile)
#include "tst_puzzlefile.moc"
