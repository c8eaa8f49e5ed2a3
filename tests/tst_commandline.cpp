// The command line: the program's own options, Qt's options let through, refusals, and a scaled start.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "mapcommand.h"
#include "mapwindow.h"
#include "commandline.h"
#include "forms.h"
#include "given.h"
#include "programinfo.h"
#include "unit3.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace velmiry;

Q_DECLARE_METATYPE(velmiry::CommandLine::Action)

namespace {

// The scale this suite starts itself with, read the way the program reads it.
constexpr double kSuiteScale = 2.0;

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void helpNamesThePuzzleWindowKeys();
    void drawsAMapWithoutADisplay_data();
    void drawsAMapWithoutADisplay();
    void startsWithQtOptionsAndAScale();
    void scaleReachesEveryWindow();
};

void TestCommandLine::parsing_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<double>("scale"); // 0 for none
    QTest::addColumn<QString>("refusal");

    QTest::newRow("nothing: the task menu") << QStringList() << Action::Run << 0.0 << "";
    QTest::newRow("Qt's options with one dash")
        << QStringList {"-platform", "offscreen", "-style", "fusion", "-reverse"} << Action::Run << 0.0 << "";
    QTest::newRow("Qt's options with two dashes or '='")
        << QStringList {"--platform", "offscreen", "-style=fusion", "-qwindowtitle", "x"} << Action::Run
        << 0.0 << "";
    QTest::newRow("--scale F") << QStringList {"--scale", "2"} << Action::Run << 2.0 << "";
    QTest::newRow("--scale=F") << QStringList {"--scale=1.5"} << Action::Run << 1.5 << "";
    QTest::newRow("smallest scale") << QStringList {"--scale", "0.5"} << Action::Run << 0.5 << "";
    QTest::newRow("largest scale") << QStringList {"--scale=4"} << Action::Run << 4.0 << "";
    QTest::newRow("scale among Qt's options")
        << QStringList {"-platform", "offscreen", "--scale", "1.25", "-reverse"} << Action::Run << 1.25 << "";
    QTest::newRow("the last scale counts")
        << QStringList {"--scale=3", "--scale", "1.5"} << Action::Run << 1.5 << "";
    QTest::newRow("--teacher among the others")
        << QStringList {"--scale", "2", "--teacher", "-reverse"} << Action::Run << 2.0 << "";
    QTest::newRow("--version") << QStringList {"-reverse", "--version"} << Action::ShowVersion << 0.0 << "";
    QTest::newRow("--help") << QStringList {"--help"} << Action::ShowHelp << 0.0 << "";
    QTest::newRow("-h") << QStringList {"-h"} << Action::ShowHelp << 0.0 << "";
    QTest::newRow("--map") << QStringList {"--map", "merchants", "--kinds", "--output", "m.pdf"} << Action::DrawMap
                           << 0.0 << "";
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
    QTest::newRow("--scale= without its value")
        << QStringList {"--scale="} << Action::Refuse << 0.0 << "неверный масштаб «»";
    QTest::newRow("scale too small") << QStringList {"--scale", "0.4"} << Action::Refuse << 0.0
                                     << "неверный масштаб «0.4»: нужно число от 0.5 до 4";
    QTest::newRow("scale too large") << QStringList {"--scale=4.5"} << Action::Refuse << 0.0
                                     << "неверный масштаб «4.5»";
    QTest::newRow("negative scale") << QStringList {"--scale", "-2"} << Action::Refuse << 0.0
                                    << "неверный масштаб «-2»";
    QTest::newRow("not a number") << QStringList {"--scale", "крупно"} << Action::Refuse << 0.0
                                  << "неверный масштаб «крупно»";
    QTest::newRow("--map without --output") << QStringList {"--map", "merchants"} << Action::Refuse << 0.0
                                            << "после --map нужен ещё --output";
    QTest::newRow("--kinds without --map") << QStringList {"--kinds"} << Action::Refuse << 0.0
                                           << "--output, --kinds и --shortest служат только вместе с --map";
    QTest::newRow("NaN") << QStringList {"--scale=nan"} << Action::Refuse << 0.0 << "неверный масштаб «nan»";
    QTest::newRow("decimal comma") << QStringList {"--scale", "1,5"} << Action::Refuse << 0.0
                                   << "неверный масштаб «1,5»";
}

void TestCommandLine::parsing()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(double, scale);
    QFETCH(QString, refusal);
    const CommandLine parsed = parseCommandLine(arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.teacher,
        arguments.contains(QStringLiteral("--teacher")) && action == CommandLine::Action::Run);
    QCOMPARE(parsed.scale.value_or(0.0), scale);
    if (refusal.isEmpty()) {
        QCOMPARE(parsed.refusal, QString());
    } else {
        QVERIFY2(
            parsed.refusal.startsWith(QStringLiteral("velmiry: ") + refusal), qPrintable(parsed.refusal));
        QVERIFY(parsed.refusal.endsWith(QStringLiteral("Справка: velmiry --help\n")));
    }
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");

    const QString version = QStringLiteral("velmiry (Вельмиры) %1\n").arg(QStringLiteral(VELMIRY_VERSION));
    QTest::newRow("--version") << QStringList {"--version"} << 0 << version << "";
    QTest::newRow("--version after Qt's options")
        << QStringList {"-platform", "xcb", "-reverse", "--version"} << 0 << version << "";
    QTest::newRow("--help") << QStringList {"--help"} << 0 << "Использование: velmiry [--scale МАСШТАБ]"
                            << "";
    QTest::newRow("unknown option") << QStringList {"--frobnicate"} << 2 << ""
                                    << "velmiry: неизвестный параметр «--frobnicate»\n";
    QTest::newRow("bad scale") << QStringList {"--scale", "9"} << 2 << ""
                               << "velmiry: неверный масштаб «9»";
}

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
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    const QString complained = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    QVERIFY2(error.isEmpty() ? complained.isEmpty() : complained.startsWith(error), qPrintable(complained));
}

void TestCommandLine::drawsAMapWithoutADisplay_data()
{
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // a line standard error must hold
    QTest::newRow("merchants by kinds") << "merchants" << "map.png" << 0 << "";
    QTest::newRow("by the menu's caption") << "Купцы и разбойники" << "map.png" << 0 << "";
    QTest::newRow("unknown puzzle") << "pirates" << "map.png" << 1
                                    << "velmiry: нет задачи «pirates»; есть: tourists, wolf-goat-cabbage, merchants, "
                                       "ferry, wolves-and-dog";
    QTest::newRow("unknown format") << "merchants" << "map.gif" << 1
                                    << "velmiry: карту можно сохранить только в файл .svg, .png или .pdf, а не «";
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
    QVERIFY2(complained.contains(error), qPrintable(complained));
    QCOMPARE(QFile::exists(path), exitCode == 0);
    if (exitCode != 0)
        return;
    const std::unique_ptr<CrossingWindow> window(makePuzzleWindow(*puzzleNamed(puzzle)));
    MapWindow map(window->puzzle(), QStringLiteral("Задача о купцах и разбойниках"), true, {}, nullptr);
    map.kindsBox()->setChecked(true);
    map.shortestBox()->setChecked(true);
    // Drawn once searched and laid out off this thread.
    QSignalSpy drawn(&map, &MapWindow::drawn);
    while (map.busy())
        QVERIFY(drawn.wait(60000));
    QTemporaryDir here;
    QVERIFY(map.saveTo(here.filePath(file)));
    QCOMPARE(QImage(path), QImage(here.filePath(file)));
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
    for (const char *key : {"Ctrl+Enter ", "Alt+1 ", "Alt+Right ", "Shift+F10"})
        QVERIFY2(printed.contains(QStringLiteral("\n  ") + QString::fromUtf8(key)), qPrintable(printed));
}

void TestCommandLine::startsWithQtOptionsAndAScale()
{
    QProcess program;
    QProcessEnvironment environment = withoutDisplay();
    // Qt says which scale it was given.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.highdpi*=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMIRY_PROGRAM),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
            QStringLiteral("fusion"), QStringLiteral("-reverse"), QStringLiteral("--scale"),
            QStringLiteral("2")});
    QVERIFY(program.waitForStarted());
    // A refused command line ends at once; the program that started keeps its task menu open.
    const bool ended = program.waitForFinished(1500);
    program.kill();
    program.waitForFinished();
    const QByteArray said = program.readAllStandardError();
    QVERIFY2(!ended, said.constData());
    QVERIFY2(said.contains("QT_SCALE_FACTOR 2"), said.constData());
}

void TestCommandLine::scaleReachesEveryWindow()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), kSuiteScale);
    const Forms forms;
    Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    // The window keeps its size in its own units and is drawn with twice the pixels.
    const QSize given = test::given(QStringLiteral("Form3")).size();
    QCOMPARE(Form3->size(), given);
    const QPixmap drawn = Form3->grab();
    QCOMPARE(drawn.size(), given * 2);
}

int main(int argc, char *argv[])
{
    // The suite starts the way the program does with --scale, before its QApplication exists.
    char program[] = "velmiry";
    char option[] = "--scale=2";
    char *scaled[] = {program, option, nullptr};
    if (handleCommandLine(2, scaled))
        qFatal("--scale=2 was refused");
    QApplication application(argc, argv);
    setUpApplication();
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
