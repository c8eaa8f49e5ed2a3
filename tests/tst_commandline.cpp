// The command line: the program's own options, Qt's options let through, refusals, and a scaled start.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "badinputs.h"
#include "catalogue.h"
#include "commandline.h"
#include "crossingwindow.h"
#include "driver.h"
#include "forms.h"
#include "given.h"
#include "librarycounts.h"
#include "mapwindow.h"
#include "programinfo.h"
#include "puzzlewindows.h"
#include "testmain.h"
#include "unit3.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QXmlStreamReader>

using namespace velmiry;
using velmiry::test::addBadInputs;
using velmiry::test::plantInput;
using velmiry::test::puzzleWith;
using velmiry::test::writeFile;

// Checks the command line at three levels: parseCommandLine() called directly, the built program
// run as a child process and judged by its exit code and streams, and windows opened inside this
// process. Tests with a _data twin take their rows from that table and run once per row. Child
// processes get an environment from withoutDisplay(), so a graphical start needs a platform named
// among the arguments. main() applies a scale of 2 before it creates the QApplication, and the
// in-process window tests run under that scale.
Q_DECLARE_METATYPE(velmiry::CommandLine::Action)

namespace {

// The scale this suite starts itself with, read the way the program reads it.
constexpr double kSuiteScale = 2.0;

// Copies the suite's whole environment and takes out the variables through which Qt would find a
// display. The rest, such as library search paths, stays, so the child still loads what the suite
// loads.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a suite run with it set to "offscreen" would pass it on, and a
    // child that wrongly needs a display would then start without complaint.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

// Qt Test calls the private slots one after another. A slot whose name ends in _data is not a test
// itself but fills the table for the slot named before the suffix, so the two names must stay in
// step.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void helpNamesThePuzzleWindowKeys();
    void checksEveryFileNamed_data();
    void checksEveryFileNamed();
    void drawsAMapWithoutADisplay_data();
    void drawsAMapWithoutADisplay();
    void startsWithQtOptionsAndAScale();
    void scaleReachesEveryWindow();
    void checkRefusesEveryBadInput_data();
    void checkRefusesEveryBadInput();
    void aMapOfAnyTitleIsWellFormedSvg();
    void aPuzzleFileOpensAtOnceAndShowsItsTextsAsWritten();
    void aRefusedPuzzleFileEndsTheProgram();
    void aPuzzleFileOpensAloneAndClosingItEnds();
};

void TestCommandLine::parsing_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<double>("scale"); // 0 for none
    // Holds how the refusal begins, without the "velmiry: " that parsing() puts in front. A short
    // entry such as "неверный масштаб «4.5»" therefore matches a longer message. Empty means that
    // nothing is refused.
    QTest::addColumn<QString>("refusal");

    QTest::newRow("nothing: the task menu") << QStringList() << Action::Run << 0.0 << "";
    QTest::newRow("Qt's options with one dash")
        << QStringList {"-platform", "offscreen", "-style", "fusion", "-reverse"} << Action::Run << 0.0 << "";
    // The "x" has to be taken as the value of -qwindowtitle. A bare word standing alone is refused
    // as a stray argument, as the "a file name" row shows.
    QTest::newRow("Qt's options with two dashes or '='")
        << QStringList {"--platform", "offscreen", "-style=fusion", "-qwindowtitle", "x"} << Action::Run
        << 0.0 << "";
    QTest::newRow("--scale F") << QStringList {"--scale", "2"} << Action::Run << 2.0 << "";
    QTest::newRow("--scale=F") << QStringList {"--scale=1.5"} << Action::Run << 1.5 << "";
    // Both ends of the range belong to it: 0.5 and 4 are accepted here, while 0.4 and 4.5 are
    // refused further down.
    QTest::newRow("smallest scale") << QStringList {"--scale", "0.5"} << Action::Run << 0.5 << "";
    QTest::newRow("largest scale") << QStringList {"--scale=4"} << Action::Run << 4.0 << "";
    QTest::newRow("scale among Qt's options")
        << QStringList {"-platform", "offscreen", "--scale", "1.25", "-reverse"} << Action::Run << 1.25 << "";
    QTest::newRow("the last scale counts")
        << QStringList {"--scale=3", "--scale", "1.5"} << Action::Run << 1.5 << "";
    // The teacher flag has no column of its own; parsing() works out the expected value from the
    // arguments and the action.
    QTest::newRow("--teacher among the others")
        << QStringList {"--scale", "2", "--teacher", "-reverse"} << Action::Run << 2.0 << "";
    QTest::newRow("--version") << QStringList {"-reverse", "--version"} << Action::ShowVersion << 0.0 << "";
    QTest::newRow("--help") << QStringList {"--help"} << Action::ShowHelp << 0.0 << "";
    QTest::newRow("-h") << QStringList {"-h"} << Action::ShowHelp << 0.0 << "";
    QTest::newRow("--map") << QStringList {"--map", "merchants", "--kinds", "--output", "m.pdf"} << Action::DrawMap
                           << 0.0 << "";
    // Reading stops at the first request, so the unknown option after --help goes unnoticed. The
    // next row turns the two round, and then the unknown option is refused before --help is
    // reached.
    QTest::newRow("the first request wins")
        << QStringList {"--help", "--frobnicate"} << Action::ShowHelp << 0.0 << "";

    QTest::newRow("unknown long option") << QStringList {"--frobnicate", "--help"} << Action::Refuse << 0.0
                                         << "неизвестный параметр «--frobnicate»";
    QTest::newRow("unknown short option")
        << QStringList {"-x"} << Action::Refuse << 0.0 << "неизвестный параметр «-x»";
    QTest::newRow("a file name") << QStringList {"protocol.txt"} << Action::Refuse << 0.0
                                 << "лишний аргумент «protocol.txt»";
    QTest::newRow("--scale without its value")
        << QStringList {"--scale"} << Action::Refuse << 0.0 << "после --scale нужен масштаб";
    // With "=" a value is present, though empty, so the refusal is about a wrong scale «» and not
    // about a missing one as in the row above.
    QTest::newRow("--scale= without its value")
        << QStringList {"--scale="} << Action::Refuse << 0.0 << "неверный масштаб «»";
    QTest::newRow("scale too small") << QStringList {"--scale", "0.4"} << Action::Refuse << 0.0
                                     << "неверный масштаб «0.4»: нужно число от 0.5 до 4";
    QTest::newRow("scale too large") << QStringList {"--scale=4.5"} << Action::Refuse << 0.0
                                     << "неверный масштаб «4.5»";
    // The word after --scale is its value even when it begins with a dash: "-2" is refused as a
    // scale, not as an unknown option.
    QTest::newRow("negative scale") << QStringList {"--scale", "-2"} << Action::Refuse << 0.0
                                    << "неверный масштаб «-2»";
    QTest::newRow("not a number") << QStringList {"--scale", "крупно"} << Action::Refuse << 0.0
                                  << "неверный масштаб «крупно»";
    QTest::newRow("--map without --output") << QStringList {"--map", "merchants"} << Action::Refuse << 0.0
                                            << "после --map нужен ещё --output";
    QTest::newRow("--kinds without --map") << QStringList {"--kinds"} << Action::Refuse << 0.0
                                           << "--output, --kinds и --shortest служат только вместе с --map";
    // NaN compares false with every number, so a range check written as "below 0.5 or above 4"
    // would let it through. This row holds the parser to refusing it.
    QTest::newRow("NaN") << QStringList {"--scale=nan"} << Action::Refuse << 0.0 << "неверный масштаб «nan»";
    // The decimal separator is a dot, even though the program speaks Russian, where a comma is
    // usual.
    QTest::newRow("decimal comma") << QStringList {"--scale", "1,5"} << Action::Refuse << 0.0
                                   << "неверный масштаб «1,5»";
}

// Runs one row through the parser inside this process and compares the action, the teacher flag,
// the scale and the refusal text.
void TestCommandLine::parsing()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(double, scale);
    QFETCH(QString, refusal);
    const CommandLine parsed = parseCommandLine(arguments);
    QCOMPARE(parsed.action, action);
    // The flag is expected only when the program is going to run. A row that held --teacher but
    // ended in a refusal or in help would have to leave it false.
    QCOMPARE(parsed.teacher,
        arguments.contains(QStringLiteral("--teacher")) && action == CommandLine::Action::Run);
    // An absent scale is turned into 0, the table's mark for none. Zero lies outside the accepted
    // range of 0.5 to 4, so it cannot be mistaken for a scale that was given.
    QCOMPARE(parsed.scale.value_or(0.0), scale);
    if (refusal.isEmpty()) {
        QCOMPARE(parsed.refusal, QString());
    } else {
        // The beginning and the end are checked apart, so the middle of a message may be worded
        // more fully than the table says. The end must be the pointer to --help with its line
        // break.
        QVERIFY2(
            parsed.refusal.startsWith(QStringLiteral("velmiry: ") + refusal), qPrintable(parsed.refusal));
        QVERIFY(parsed.refusal.endsWith(QStringLiteral("Справка: velmiry --help\n")));
    }
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // The out and error columns hold how each stream begins. An empty entry is stricter than it
    // looks: the stream must then be silent.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");

    const QString version = QStringLiteral("velmiry (Вельмиры) %1\n").arg(QStringLiteral(VELMIRY_VERSION));
    QTest::newRow("--version") << QStringList {"--version"} << 0 << version << "";
    // The xcb platform cannot start without a display, so this row passes only if the version is
    // printed before Qt tries to load the platform.
    QTest::newRow("--version after Qt's options")
        << QStringList {"-platform", "xcb", "-reverse", "--version"} << 0 << version << "";
    QTest::newRow("--help") << QStringList {"--help"} << 0 << "Использование: velmiry [--scale МАСШТАБ]"
                            << "";
    // A refused command line ends with code 2 and leaves standard output empty. The map rows below
    // use code 1, for a request that was understood but could not be carried out.
    QTest::newRow("unknown option") << QStringList {"--frobnicate"} << 2 << ""
                                    << "velmiry: неизвестный параметр «--frobnicate»\n";
    QTest::newRow("bad scale") << QStringList {"--scale", "9"} << 2 << ""
                               << "velmiry: неверный масштаб «9»";
}

// Runs the built program once per row, with no display to be found, and compares how it ended and
// what it wrote on both streams.
void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, error);
    QProcess program;
    QProcessEnvironment environment = withoutDisplay();
    // Qt says which scale it was given.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.highdpi*=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMIRY_PROGRAM), arguments);
    // A child that hangs fails the test after a minute. QProcess kills a process still running
    // when it is destroyed, so an early return leaves none behind.
    QVERIFY(program.waitForFinished(60000));
    // Checked before the exit code, which means nothing if the process crashed.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    const QString complained = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    // With the high-DPI log turned on, a child that went on to set up Qt's screens would write
    // here. Silence thus also shows that the answer came before the graphical start.
    QVERIFY2(error.isEmpty() ? complained.isEmpty() : complained.startsWith(error), qPrintable(complained));
}

void TestCommandLine::drawsAMapWithoutADisplay_data()
{
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // a line standard error must hold
    QTest::newRow("merchants by kinds") << "merchants" << "map.png" << 0 << "";
    // The caption must lead to the same puzzle as the short name: the test looks it up with
    // puzzleNamed() and compares the pictures.
    QTest::newRow("by the menu's caption") << "Купцы и разбойники" << "map.png" << 0 << "";
    QTest::newRow("unknown puzzle") << "pirates" << "map.png" << 1
                                    << "velmiry: нет задачи «pirates»; есть: tourists, wolf-goat-cabbage, merchants, "
                                       "ferry, wolves-and-dog";
    QTest::newRow("unknown format") << "merchants" << "map.gif" << 1
                                    << "velmiry: карту можно сохранить только в файл .svg, .png или .pdf, а не «";
    // The name holds terminal sequences that set the window title and clear the screen. The
    // refusal must quote them as visible text: the single byte 0x1b comes back as the four
    // characters \x1b, and 0x07 as \x07.
    QTest::newRow("a name that steers the terminal")
        << "\x1b]0;взлом\x07\x1b[2J" << "map.png" << 1 << "velmiry: нет задачи «\\x1b]0;взлом\\x07\\x1b[2J»";
}

// The file holds exactly the picture the map window saves: the same puzzle, kinds and shortest plans.
void TestCommandLine::drawsAMapWithoutADisplay()
{
    QFETCH(QString, puzzle);
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(VELMIRY_PROGRAM),
        {"--map", puzzle, "--kinds", "--shortest", "--output", path});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), exitCode);
    const QString complained = QString::fromUtf8(program.readAllStandardError());
    // Successful rows have an empty error, which any text contains, so for them this line asks
    // nothing of standard error.
    QVERIFY2(complained.contains(error), qPrintable(complained));
    QVERIFY2(!complained.contains(u'\x1b'), qPrintable(complained));
    // Ties the file to the exit code in both directions: success leaves a file, and a refusal must
    // not leave an empty or half-written one.
    QCOMPARE(QFile::exists(path), exitCode == 0);
    if (exitCode != 0)
        return;
    // puzzleNamed() is dereferenced without a check. That holds because rows with an unknown name
    // have already returned above.
    const std::unique_ptr<CrossingWindow> window(makePuzzleWindow(*puzzleNamed(puzzle)));
    MapWindow map(window->puzzle(), QStringLiteral("Задача о купцах и разбойниках"), true, {}, nullptr);
    map.kindsBox()->setChecked(true);
    map.shortestBox()->setChecked(true);
    // Drawn once searched and laid out off this thread.
    QSignalSpy drawn(&map, &MapWindow::drawn);
    // The loop asks busy() first, because a wait for a signal that has already come would run out.
    // It asks again after each signal, because ticking the boxes can set off more than one
    // drawing.
    while (map.busy())
        QVERIFY(drawn.wait(60000));
    // A second folder keeps the window's file, which has the same name, from overwriting the
    // program's.
    QTemporaryDir here;
    QVERIFY(map.saveTo(here.filePath(file)));
    // Compares the decoded pictures, not the bytes of the files.
    QCOMPARE(QImage(path), QImage(here.filePath(file)));
}

// The rows come from addBadInputs(), which must supply the columns the test fetches: kind,
// exitCode, says and prints.
void TestCommandLine::checkRefusesEveryBadInput_data()
{
    addBadInputs();
}

// Whatever a shared folder holds, --check answers at once, in Russian, and leaves the terminal as it was.
void TestCommandLine::checkRefusesEveryBadInput()
{
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QFETCH(QString, prints);
#ifndef Q_OS_UNIX
    if (kind.contains(u"pipe") || kind == u"device")
        QSKIP("pipes and devices live in the file system on Unix only");
#endif
    // The puzzles lie in a folder of their own, so that a link can lead out of it.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("puzzle"));
    const QStringList files = plantInput(kind, dir.filePath(QStringLiteral("puzzle")), dir.path());
    // A user such as root reads a file whatever its permission bits say, so the refusal this row
    // waits for could not happen.
    if (kind == u"no permission" && QFileInfo(files[0]).isReadable())
        QSKIP("the tests run as a user who reads every file");
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(VELMIRY_PROGRAM), QStringList {QStringLiteral("--check")} + files);
    // The result is kept so that a hung child can be killed before the check below leaves the
    // function. Opening a pipe that nobody writes to is a typical way to hang.
    const bool finished = program.waitForFinished(30000);
    if (!finished)
        program.kill();
    QVERIFY2(finished, "--check hangs");
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.readAllStandardError();
    // The folder's path is cut from both streams before they are searched. Its random name could
    // otherwise contain one of the words forbidden below.
    const QString folder = QFileInfo(dir.filePath(QStringLiteral("puzzle"))).absoluteFilePath() + u'/';
    const QString printed = QString::fromUtf8(out).replace(folder, QString());
    const QString complained = QString::fromUtf8(err).replace(folder, QString());
    QVERIFY2(prints.isEmpty() ? printed.isEmpty() : printed.contains(prints), qPrintable(printed));
    QVERIFY2(says.isEmpty() ? complained.isEmpty() : complained.contains(says), qPrintable(complained));
    // Nothing that steers a terminal, nothing of another file, no English.
    for (const QByteArray &bytes : {out, err}) {
        // The cast matters where char is signed: Cyrillic letters in UTF-8 start with bytes such
        // as 0xD0, which would read as -48 and be taken for a control byte.
        for (const char c : bytes)
            QVERIFY2(uchar(c) >= 0x20 || c == '\n',
                qPrintable(QStringLiteral("a control byte %1").arg(int(uchar(c)))));
        // These pass the loop above, since none of their bytes is below 0x20: the delete
        // character, the one-character form of the escape sequence opener (U+009B), and the
        // override that turns text right to left (U+202E).
        for (const char *raw : {"\x7f", "\xc2\x9b", "\xe2\x80\xae"})
            QVERIFY(!bytes.contains(raw));
    }
    QVERIFY2(!complained.contains(QStringLiteral("SECRET")) && !complained.contains(QStringLiteral("root")),
        qPrintable(complained));
    // Whole words typical of library and system messages, in either case. One of them in the
    // complaint means that such a message was passed on untranslated. The pattern is static, so it
    // is compiled once for all rows.
    static const QRegularExpression english(
        QStringLiteral("\\b(error|expected|while|saw|value|parsing|exceed|such|"
                       "directory|symbolic|permission|representable|depth)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!english.match(complained).hasMatch(), qPrintable(complained));
}

// A title is text in the SVG, never markup: it reads back as it was written, and adds no element.
void TestCommandLine::aMapOfAnyTitleIsWellFormedSvg()
{
    QTemporaryDir dir;
    // Each piece would break the file if written raw: the ampersand, the lone "<", the tag that
    // would close the title early, and the script element after it.
    const QString title = QStringLiteral("Кот & мышь <3 </title><script>alert(1)</script>");
    writeFile(dir.filePath(QStringLiteral("x.toml")), puzzleWith("Проба", title.toUtf8()));
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(VELMIRY_PROGRAM),
        {"--map", dir.filePath(QStringLiteral("x.toml")), "--output",
            dir.filePath(QStringLiteral("map.svg"))});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QFile svg(dir.filePath(QStringLiteral("map.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList titles;
    // Badly escaped text can show in two ways, as a parse error or as a new element. The loop
    // catches the element and the check after it the error.
    while (!xml.atEnd()) {
        xml.readNext();
        QVERIFY2(!(xml.isStartElement() && xml.name() == u"script"), "the title became an element");
        // readElementText() moves the reader to the end of the title and raises an error if it
        // meets a child element, so markup inside a title is noticed too.
        if (xml.isStartElement() && xml.name() == u"title")
            titles << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The first title in the file is the one compared, and by containment, so the program may put
    // words of its own around it.
    QVERIFY2(!titles.isEmpty() && titles[0].contains(title), qPrintable(titles.join(u'|')));
}

// --puzzle FILE: a pipe is refused at once, and a label that looks like markup shows as it is written.
void TestCommandLine::aPuzzleFileOpensAtOnceAndShowsItsTextsAsWritten()
{
    QTemporaryDir dir;
    Forms forms;
#ifdef Q_OS_UNIX
    QVERIFY(!forms.openPuzzleFile(plantInput(QStringLiteral("pipe"), dir.path(), dir.path())[0]));
#endif
    const QString path = dir.filePath(QStringLiteral("markup.toml"));
    writeFile(path, puzzleWith("label = \"К\"", "label = \"<b>К</b>\""));
    QVERIFY(forms.openPuzzleFile(path));
    // On Unix a pipe has just been refused, yet this window is still number 1: a refused file uses
    // up no number.
    QWidget *window = test::topLevelWindow(QStringLiteral("PuzzleFile1"));
    test::selectExactly(window, {QStringLiteral("Кот")});
    test::chooseDirection(window, Direction::Right);
    test::pressGo(window);
    // After one crossing, row 1 of the protocol carries the label as the tooltip of its column 2.
    const QString tip = test::protocolTable(window)->item(1, 2)->toolTip();
    QTextDocument shown;
    // Repeats the choice Qt makes when it shows a tooltip: text that looks like markup is drawn as
    // HTML. A raw "<b>К</b>" would come out here as "К" and fail, so the comparison is with what
    // the user reads, not with the stored string.
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    QCOMPARE(shown.toPlainText().trimmed(), QStringLiteral("<b>К</b>"));

    // A loss message that looks like markup is shown and heard as written.
    const QString lost = dir.filePath(QStringLiteral("lost.toml"));
    writeFile(lost, puzzleWith("message = \"Кот поймал мышь!\"", "message = \"<b>Кот</b> поймал мышь!\""));
    QVERIFY(forms.openPuzzleFile(lost));
    QWidget *second = test::topLevelWindow(QStringLiteral("PuzzleFile2"));
    QVERIFY(second);
    // The crossing is made with nobody picked as a passenger, which brings about the loss whose
    // message is compared below.
    test::selectExactly(second, {QStringLiteral("пусто")});
    test::chooseDirection(second, Direction::Right);
    test::pressGo(second);
    auto *status = second->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(status->text(), QStringLiteral("<b>Кот</b> поймал мышь!"));
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(status);
    // QLabel::text() gives back the string as it was set, however the label draws it. The
    // accessible name is compared as well because that is what a screen reader gets.
    QCOMPARE(heard->text(QAccessible::Name), QStringLiteral("<b>Кот</b> поймал мышь!"));

    // On the teacher's map too, the loss and the crossings' labels are tooltips as written.
    MapWindow map(static_cast<CrossingWindow *>(second)->puzzle(), QStringLiteral("Проба"), true, {}, nullptr);
    QSignalSpy drawn(&map, &MapWindow::drawn);
    // The map is searched and laid out in the background, so its items and their tooltips can be
    // read only when it is no longer busy.
    while (map.busy())
        QVERIFY(drawn.wait(60000));
    QStringList tips;
    for (const QGraphicsItem *item : map.findChild<QGraphicsView *>(QStringLiteral("map"))->scene()->items()) {
        if (item->toolTip().isEmpty())
            continue;
        QTextDocument asShown;
        if (Qt::mightBeRichText(item->toolTip()))
            asShown.setHtml(item->toolTip());
        else
            asShown.setPlainText(item->toolTip());
        tips << asShown.toPlainText().trimmed();
    }
    QVERIFY2(tips.contains(QStringLiteral("<b>Кот</b> поймал мышь!")), qPrintable(tips.join(u'|')));
}

void TestCommandLine::checksEveryFileNamed_data()
{
    QTest::addColumn<QStringList>("files"); // in puzzles/ of the source; "нет" is missing, "нерешаемая" unsolvable
    QTest::addColumn<int>("exitCode");
    QTest::newRow("two files") << QStringList {"family-boat.toml", "soldiers-and-boys.toml"} << 0;
    QTest::newRow("three files") << QStringList {"ferryman.toml", "children-and-pets.toml", "goats-and-wolves.toml"}
                                 << 0;
    // The worst code is not the largest number: a broken file gives 1 and an unsolvable one 2, and
    // together they give 1. This row and the next use both orders, so neither the first nor the
    // last file can be what decides.
    QTest::newRow("broken, then unsolvable") << QStringList {"нет", "нерешаемая"} << 1;
    QTest::newRow("unsolvable, then broken") << QStringList {"нерешаемая", "нет"} << 1;
    QTest::newRow("solvable, then unsolvable") << QStringList {"family-boat.toml", "нерешаемая"} << 2;
}

// Every file is read and reported, its plan as long as its fewest crossings, and the exit code is
// the worst of them: a broken file before an unsolvable one.
void TestCommandLine::checksEveryFileNamed()
{
    QFETCH(QStringList, files);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QFile unsolvable(dir.filePath(QStringLiteral("нерешаемая.toml")));
    QVERIFY(unsolvable.open(QIODevice::WriteOnly));
    // The ferryman alone may row, and the boat holds only him: the stone never crosses.
    unsolvable.write("title = \"Камень\"\nstatement = \"Перевезти камень.\"\n[boat]\nname = \"Лодка\"\n"
                     "capacity = 1\n[[figure]]\nname = \"Лодочник\"\nlabel = \"Л\"\n"
                     "[[figure]]\nname = \"Камень\"\nlabel = \"К\"\nrows = false\n");
    // Closing writes out what QFile still holds in its buffer; without it the child could read an
    // empty or cut-off puzzle.
    unsolvable.close();
    QStringList paths;
    for (const QString &file : files)
        paths << (file == u"нет" ? dir.filePath(QStringLiteral("нет.toml"))
                : file == u"нерешаемая" ? unsolvable.fileName()
                                          : QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles/") + file);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(VELMIRY_PROGRAM), QStringList {QStringLiteral("--check")} + paths);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    const QString complained = QString::fromUtf8(program.readAllStandardError());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // A file that cannot be read is reported on standard error, so no section for it is looked
        // up in the printed output.
        if (files[i] == u"нет") {
            QVERIFY2(complained.contains(QStringLiteral("нет.toml: файл не найден")), qPrintable(complained));
            continue;
        }
        // The report of each file starts with its path and runs up to the next one's.
        const qsizetype from = printed.indexOf(paths[i] + QStringLiteral(": «"));
        QVERIFY2(from >= 0, qPrintable(paths[i] + QStringLiteral(" missing from:\n") + printed));
        // Bounds the report, so that a later file's plan cannot satisfy the checks for this one.
        // With no next file, or a next file that printed nothing, the value is -1 and the report
        // runs to the end of the output.
        const qsizetype to = i + 1 < files.size() ? printed.indexOf(paths[i + 1] + QStringLiteral(": «")) : -1;
        const QString report = printed.mid(from, to < 0 ? -1 : to - from);
        if (files[i] == u"нерешаемая") {
            QVERIFY2(report.contains(QStringLiteral("Решения нет")), qPrintable(report));
            continue;
        }
        // The expected numbers come from the library table, looked up by file name. A solvable
        // file added to the rows above needs an entry there.
        const auto library = std::ranges::find_if(test::kLibrary,
            [&](const test::LibraryPuzzle &puzzle) { return QLatin1String(puzzle.file) == files[i]; });
        QVERIFY(library != std::end(test::kLibrary));
        QVERIFY2(report.contains(QStringLiteral("переправ %1 (таких решений: %2)")
                                     .arg(library->shortest)
                                     .arg(library->shortestPlans)),
            qPrintable(report));
        // Steps are printed as numbered lines, so the last number gives the plan's length. If the
        // shortest plan has 9 crossings, a line "9. " must be there and a line "10. " must not.
        // The line break and indent in front keep "9. " from matching inside "19. ".
        QVERIFY2(report.contains(QStringLiteral("\n    %1. ").arg(library->shortest)), qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("\n    %1. ").arg(library->shortest + 1)), qPrintable(report));
    }
}

void TestCommandLine::helpNamesThePuzzleWindowKeys()
{
    QProcess program;
    QProcessEnvironment environment = withoutDisplay();
    // Qt says which scale it was given.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.highdpi*=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMIRY_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(60000));
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(printed.contains(QStringLiteral("\n  F2 ")), qPrintable(printed));
    // The line break and two spaces in front require each key to open its own line of the help; a
    // mention in running text does not count.
    for (const char *key : {"Ctrl+Enter ", "Alt+1 ", "Alt+0 ", "Alt+Shift+1 ", "Alt+Right ", "Shift+F10"})
        QVERIFY2(printed.contains(QStringLiteral("\n  ") + QString::fromUtf8(key)), qPrintable(printed));
}

void TestCommandLine::startsWithQtOptionsAndAScale()
{
    QProcess program;
    QProcessEnvironment environment = withoutDisplay();
    // Qt says which scale it was given.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.highdpi*=true"));
    program.setProcessEnvironment(environment);
    // The environment names no platform, so the program can start only if "-platform offscreen"
    // reaches Qt through the program's own parser.
    program.start(QStringLiteral(VELMIRY_PROGRAM),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
            QStringLiteral("fusion"), QStringLiteral("-reverse"), QStringLiteral("--scale"),
            QStringLiteral("2")});
    QVERIFY(program.waitForStarted());
    // A refused command line ends at once; the program that started keeps its task menu open.
    const bool ended = program.waitForFinished(1500);
    // The program would stay open, so it is stopped by force. The wait that follows lets the
    // process finish before its standard error is read.
    program.kill();
    program.waitForFinished();
    const QByteArray said = program.readAllStandardError();
    QVERIFY2(!ended, said.constData());
    // This comes from Qt's own log, so it shows that --scale 2 reached Qt and was not merely
    // accepted by the parser.
    QVERIFY2(said.contains("QT_SCALE_FACTOR 2"), said.constData());
}

void TestCommandLine::scaleReachesEveryWindow()
{
    // The ratio comes from the --scale=2 that main() handled before the application existed;
    // nothing in this test sets it.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), kSuiteScale);
    const Forms forms;
    Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    // The window keeps its size in its own units and is drawn with twice the pixels.
    const QSize given = test::given(QStringLiteral("Form3")).size();
    QCOMPARE(Form3->size(), given);
    const QPixmap drawn = Form3->grab();
    // A grabbed pixmap is measured in device pixels, while the widget's size is in its own units.
    // At scale 2 a window of 300 by 200 gives a picture of 600 by 400.
    QCOMPARE(drawn.size(), given * 2);
}

// The program given a file it refuses says why and ends, with no task menu left open.
void TestCommandLine::aRefusedPuzzleFileEndsTheProgram()
{
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    const QString missing = QDir::temp().filePath(QStringLiteral("velmiry-no-such-puzzle.toml"));
    program.start(QStringLiteral(VELMIRY_PROGRAM),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--puzzle"), missing});
    const bool ended = program.waitForFinished(20000);
    // Does nothing if the program has ended. If it has not, this stops it, so that its complaint
    // can be read and shown by the check that follows.
    program.kill();
    program.waitForFinished();
    const QString complained = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(ended, qPrintable(complained));
    // The command line itself was in order and the file was at fault, so the code is 1 and not the
    // 2 of a refused command line.
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(complained.contains(missing), qPrintable(complained));
}

// A puzzle file is the only window; Escape closes it, and with it the program, its map open or not.
void TestCommandLine::aPuzzleFileOpensAloneAndClosingItEnds()
{
    Forms forms;
    const QString file = QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles/ferryman.toml");
    QVERIFY(forms.showFirstWindow(file));
    QWidgetList shown;
    // Hidden top-level widgets may exist beside the puzzle, so only the visible ones are counted.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    QCOMPARE(shown.size(), 1);
    auto *puzzle = qobject_cast<CrossingWindow *>(shown.front());
    QVERIFY(puzzle);
    QCOMPARE(puzzle->definition().path, file);
    QVERIFY(!Form3->isVisible());

    QVERIFY(QTest::qWaitForWindowActive(puzzle));
    QTest::keyClick(puzzle, Qt::Key_F3);
    // The map may be a child of the puzzle window or a top-level window of its own; either counts
    // as opened. The check is repeated until it holds, since the window need not appear at once.
    QTRY_VERIFY(puzzle->findChild<MapWindow *>() || std::ranges::any_of(QApplication::topLevelWidgets(),
        [](QWidget *window) { return qobject_cast<MapWindow *>(window) && window->isVisible(); }));
    // The new map may have become the active window, so the puzzle is made active again before it
    // gets its key.
    puzzle->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(puzzle));
    // The key is queued to arrive once exec() is running. A window closed before that would ask an
    // event loop to quit that has not started, and exec() would then go on waiting.
    QTimer::singleShot(0, puzzle, [puzzle] { QTest::keyClick(puzzle, Qt::Key_Escape); });
    QTimer guard;
    guard.setSingleShot(true);
    // If closing the puzzle does not end the program, for instance because the map keeps it alive,
    // the loop is left after five seconds with code 1. The comparison with 0 then fails and the
    // suite does not hang.
    connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!puzzle->isVisible());
    QVERIFY(!Form3->isVisible());
}

int main(int argc, char *argv[])
{
    // Declared first, so it is destroyed last, after the test object and the application.
    const test::OwnFolders folders;
    // The suite starts the way the program does with --scale, before its QApplication exists.
    char program[] = "velmiry";
    char option[] = "--scale=2";
    // Laid out like a real argument list: writable strings, because the parameter is not const,
    // and a null pointer at the end that the count of 2 leaves out.
    char *scaled[] = {program, option, nullptr};
    // A true result would mean that the program should end here instead of starting, and the suite
    // could not go on.
    if (handleCommandLine(2, scaled))
        qFatal("--scale=2 was refused");
    // Qt and Qt Test get the real arguments. The program's own parser never sees them, so options
    // of the test runner, such as the name of one test, are not refused as unknown.
    QApplication application(argc, argv);
    setUpApplication();
    useWindowsModule(linkedWindowsModule());
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
