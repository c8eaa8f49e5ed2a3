// Reading --help, --version, --scale, --teacher, --check and --puzzle; Qt's own options pass untouched.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "application.h"
#include "catalogue.h"
#include "keys.h"
#include "programinfo.h"
#include "printable.h"
#include "windowsmodule.h"

#include <QApplication>
#include <QByteArray>
#include <QKeySequence>

#include <algorithm>
#include <cstdio>

namespace velmiry {

namespace {

// Both are written by handleCommandLine just before it lets the program go on to its windows, and
// read through teacherMode and puzzleFileToOpen. Until then they are false and empty.
bool s_teacher = false;
QString s_puzzleFile;

// Qt's options that take the next argument as their value (with one dash or two, as Qt accepts).
const QStringList kQtOptionsWithValue {QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"), QStringLiteral("geometry"),
    QStringLiteral("title"), QStringLiteral("icon"), QStringLiteral("display"), QStringLiteral("name"),
    QStringLiteral("visual"), QStringLiteral("style"), QStringLiteral("stylesheet"),
    QStringLiteral("session")};
// Qt's options that stand alone, or carry their value after '='.
const QStringList kQtFlags {QStringLiteral("reverse"), QStringLiteral("testability"),
    QStringLiteral("widgetcount"), QStringLiteral("nograb"), QStringLiteral("dograb"),
    QStringLiteral("sync")};
// The '=' belongs to each prefix, so that "style=fusion" matches but a longer word beginning with
// "style" does not.
const QStringList kQtOptionsWithEquals {QStringLiteral("style="), QStringLiteral("stylesheet="),
    QStringLiteral("session="), QStringLiteral("qmljsdebugger=")};

// Starts from a fresh CommandLine, so nothing parsed before the error is carried along. The text
// may quote an argument as typed; handleCommandLine escapes it when printing.
CommandLine refuse(const QString &why)
{
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.refusal = QStringLiteral("velmiry: %1\nСправка: velmiry --help\n").arg(why);
    return refused;
}

// Takes a number with a decimal point whatever the system's locale: "1.5" is read, "1,5" is not.
// Both limits are themselves allowed.
std::optional<double> readScale(const QString &text)
{
    bool isNumber = false;
    const double scale = text.toDouble(&isNumber);
    // Written this way round so that NaN is refused too.
    if (!isNumber || !(scale >= kMinimumScale && scale <= kMaximumScale))
        return std::nullopt;
    return scale;
}

// The windows module, or null after saying on standard error why it cannot be loaded.
WindowsModule *moduleOrSay()
{
    QString error;
    WindowsModule *module = windowsModule(&error);
    if (!module)
        std::fprintf(stderr, "velmiry: %s\n", qPrintable(error));
    return module;
}

// Takes off one dash or two, so "-style" and "--style" both give "style". The caller has already
// made sure of a leading dash and of something after it; a third dash stays in the name and
// matches no list.
QString bareName(const QString &option)
{
    return option.startsWith(QLatin1String("--")) ? option.mid(2) : option.mid(1);
}

} // namespace

// Goes through the arguments once, left to right, without the program's name, and only fills in
// the result: no file is opened and no setting changed. Help, version and check end the pass at
// once, so "--help --bogus" shows the help while "--bogus --help" is refused. Where an option with
// a value is repeated, the last one counts.
CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.action = CommandLine::Action::ShowHelp;
            return result;
        }
        if (argument == QLatin1String("--version")) {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        }
        if (argument == QLatin1String("--check")) {
            result.action = CommandLine::Action::Check;
            // All that follows --check is a file name, even if it looks like an option: "--check
            // a.toml --teacher" gives two names. Other options therefore have to stand before it.
            result.checkFiles = arguments.mid(i + 1);
            if (result.checkFiles.isEmpty())
                return refuse(QStringLiteral("после --check нужен хотя бы один файл задачи"));
            return result;
        }
        if (argument == QLatin1String("--puzzle")) {
            if (i + 1 >= arguments.size())
                return refuse(QStringLiteral("после --puzzle нужен файл задачи"));
            // Stepping over the value here keeps the loop from meeting it again as an argument of
            // its own, which would be refused as superfluous.
            result.puzzleFile = arguments[++i];
            continue;
        }
        if (argument == QLatin1String("--teacher")) {
            result.teacher = true;
            continue;
        }
        // These are only noted here. Whether a --map goes with them is asked after the loop, so
        // the options may come in any order.
        if (argument == QLatin1String("--kinds") || argument == QLatin1String("--shortest")) {
            (argument == QLatin1String("--kinds") ? result.mapKinds : result.mapShortest) = true;
            continue;
        }
        if (argument == QLatin1String("--map") || argument == QLatin1String("--output")) {
            if (i + 1 >= arguments.size())
                return refuse(argument == QLatin1String("--map")
                        ? QStringLiteral("после --map нужна задача, например --map merchants")
                        : QStringLiteral("после --output нужен файл, например --output карта.svg"));
            (argument == QLatin1String("--map") ? result.mapPuzzle : result.mapOutput) = arguments[++i];
            continue;
        }
        if (argument == QLatin1String("--scale") || argument.startsWith(QLatin1String("--scale="))) {
            QString value;
            if (argument.contains(u'=')) {
                // Everything after the first '=' is the value: "--scale=1.5" gives "1.5", and
                // "--scale=" gives an empty text, which readScale refuses as no number.
                value = argument.section(u'=', 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return refuse(QStringLiteral("после --scale нужен масштаб, например --scale 1.5"));
            }
            result.scale = readScale(value);
            if (!result.scale)
                return refuse(QStringLiteral("неверный масштаб «%1»: нужно число от %2 до %3, например 1.5")
                                  .arg(value)
                                  .arg(kMinimumScale)
                                  .arg(kMaximumScale));
            continue;
        }
        // Has to come before bareName, which counts on a leading dash. A lone "-" or "--" names no
        // option and is refused here too.
        if (!argument.startsWith(u'-') || argument == QLatin1String("-") || argument == QLatin1String("--"))
            return refuse(
                QStringLiteral("лишний аргумент «%1»: программа не открывает файлов").arg(argument));
        const QString name = bareName(argument);
        if (kQtOptionsWithValue.contains(name)) {
            // The value is skipped unread: in "-platform offscreen" the second word would
            // otherwise be refused as superfluous. If the option comes last, the index just passes
            // the end and the loop stops; the missing value is left to Qt.
            ++i;
            continue;
        }
        const bool withEquals = std::any_of(kQtOptionsWithEquals.begin(), kQtOptionsWithEquals.end(),
            [&name](const QString &prefix) { return name.startsWith(prefix); });
        if (kQtFlags.contains(name) || withEquals)
            continue;
        // An unknown option stops the program instead of being passed over, so a misspelt
        // "--teachr" is noticed at once.
        return refuse(QStringLiteral("неизвестный параметр «%1»").arg(argument));
    }
    // Asked only now, when all arguments are known, so --output may stand before --map. The tests
    // look at the texts, so an empty argument counts as none given.
    if (!result.mapPuzzle.isEmpty() && result.mapOutput.isEmpty())
        return refuse(QStringLiteral("после --map нужен ещё --output ФАЙЛ.svg, .png или .pdf"));
    if (result.mapPuzzle.isEmpty() && (!result.mapOutput.isEmpty() || result.mapKinds || result.mapShortest))
        return refuse(QStringLiteral("--output, --kinds и --shortest служат только вместе с --map"));
    // The action is chosen last, once the map's options are known to fit together.
    if (!result.mapPuzzle.isEmpty())
        result.action = CommandLine::Action::DrawMap;
    return result;
}

// The version is compiled in from the same macro that setUpApplication hands to Qt.
QString versionText()
{
    return QStringLiteral("velmiry (Вельмиры) %1\n"
                          "Лицензия GPL-3.0-or-later: GNU GPL версии 3 или любой более поздней версии.\n")
        .arg(QStringLiteral(VELMIRY_VERSION));
}

// The only place marker is %1, the name of the position key; another percent sign followed by a
// digit would be taken for a marker as well. The scale's range and the puzzles' keys are written
// out as plain text, so a change to kMinimumScale, kMaximumScale or a built-in key has to be
// repeated here.
QString helpText()
{
    return QStringLiteral("Использование: velmiry [--scale МАСШТАБ] [--teacher] [--puzzle ФАЙЛ] [параметры Qt]\n"
                          "       velmiry --check ФАЙЛ...\n"
                          "       velmiry --map ЗАДАЧА [--kinds] [--shortest] --output ФАЙЛ.svg|.png|.pdf\n"
                          "Вельмиры — задачи о переправе через реку для уроков информатики в 5 классе.\n"
                          "Пять задач встроены в программу, другие хранятся в файлах .toml и собраны\n"
                          "в окне «Сборник задач»: установленные вместе с программой и задачи учителя\n"
                          "из папки ~/.local/share/velmiry/puzzles. Как написать свою задачу, сказано\n"
                          "в файле puzzle-format.md среди документации программы. Карта задачи\n"
                          "(F3 или --map) показывает все положения, план ученика и кратчайшие решения.\n"
                          "\n"
                          "  --scale МАСШТАБ  крупнее или мельче все окна, число от 0.5 до 4;\n"
                          "                   --scale 1.5 — крупно, для доски\n"
                          "  --teacher        для учителя: карта каждой задачи (F3) показана целиком\n"
                          "                   с самого начала, с кратчайшими решениями\n"
                          "  --puzzle ФАЙЛ    открыть только задачу из файла; закрыть её — выйти\n"
                          "  --check ФАЙЛ...  проверить файлы задач без окон: фигуры, число положений,\n"
                          "                   кратчайшее решение; код выхода 0 — все верны и решаются,\n"
                          "                   1 — в файле ошибка, 2 — задача не решается\n"
                          "  --map ЗАДАЧА     нарисовать карту задачи в файл, без окна: tourists,\n"
                          "                   wolf-goat-cabbage, merchants, ferry, wolves-and-dog,\n"
                          "                   название из меню, например «Купцы и разбойники»,\n"
                          "                   или файл задачи\n"
                          "  --kinds          на карте одинаковые фигуры считать одной\n"
                          "  --shortest       выделить на карте кратчайшие решения\n"
                          "  --output ФАЙЛ    куда сохранить карту: .svg, .png или .pdf\n"
                          "  -h, --help       показать эту справку и выйти\n"
                          "  --version        показать название и версию и выйти\n"
                          "\n"
                          "Без параметров программа открывает меню задач. Параметры Qt, например\n"
                          "-platform или -style, передаются Qt.\n"
                          "\n"
                          "Клавиши в окне задачи:\n"
                          "  %1               сказать, кто на каком берегу и где лодка (для программы\n"
                          "                   экранного доступа, например Orca)\n"
                          "  Ctrl+Enter       «Перевезти», где бы ни был фокус\n"
                          "  Alt+1 … Alt+9    отметить или снять пассажира: первого, второго… сверху\n"
                          "  Alt+0            то же для десятого\n"
                          "  Alt+Shift+1 … 7  то же для 11-го … 17-го\n"
                          "  Alt+Right        выбрать «Направо» и перевезти; Alt+Left — «Налево»\n"
                          "                   (переправа — не больше трёх клавиш, где бы ни был фокус)\n"
                          "  Shift+F10, Menu  открыть контекстное меню (у протокола и условия)\n"
                          "  F3               карта задачи\n"
                          "\n"
                          "Клавиши на карте задачи:\n"
                          "  стрелки          к соседнему положению по переправе\n"
                          "  Home, End        к началу, к цели\n"
                          "  Пробел           сказать переправы из этого положения\n"
                          "  Page Down, Up    кратчайшие решения по одному\n"
                          "  Ctrl+0           вся карта; Ctrl+C — копировать карту и план\n")
        .arg(QKeySequence(kPositionKey).toString(QKeySequence::PortableText));
}

// Returns an exit code when the command line has been dealt with, or nullopt when the program is
// to go on to its windows. It must run before the caller makes its QApplication: two of the
// actions make an application object of their own, and the scale has an effect only if it is set
// beforehand. Help, version and refusal need no application at all.
std::optional<int> handleCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::ShowVersion:
        // The encoded bytes are a temporary that lives until the end of the statement, long enough
        // for fputs to write them.
        std::fputs(versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::ShowHelp:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    // What a file or an argument brings is escaped: it must neither steer the terminal nor, with a
    // NUL, cut off what follows it.
    case CommandLine::Action::Refuse:
        // Goes to standard error, so that output piped from the program holds no error text.
        std::fputs(printableText(commandLine.refusal).toLocal8Bit().constData(), stderr);
        return 2;
    // The windows module does the work: it is found by the program's own place, which an application
    // knows.
    case CommandLine::Action::Check: {
        // The named object lives until the block's end and so covers the whole check. The core
        // application is enough, as no window is made. Without the module the exit code is 1.
        const QCoreApplication application(argc, argv);
        WindowsModule *module = moduleOrSay();
        return module ? module->check(commandLine.checkFiles) : 1;
    }
    case CommandLine::Action::DrawMap: {
        // No display is needed: the drawing is made off screen, as the window would make it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Made after the platform is set, because Qt picks its platform while this object is
        // constructed. setUpApplication follows it, since fonts and pixmaps need a running
        // application.
        const QApplication application(argc, argv);
        setUpApplication();
        WindowsModule *module = moduleOrSay();
        // puzzleNamed gives null for a name that is no built-in puzzle's. The whole command line
        // goes along, so drawMap still has the argument as typed.
        return module ? module->drawMap(commandLine, puzzleNamed(commandLine.mapPuzzle)) : 1;
    }
    case CommandLine::Action::Run:
        break;
    }
    // Only an ordinary run gets this far. Without --scale, a QT_SCALE_FACTOR already in the
    // environment is left as it is.
    s_puzzleFile = commandLine.puzzleFile;
    // Qt reads the factor when QApplication starts and scales every window, font and picture by it.
    if (commandLine.scale)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*commandLine.scale));
    s_teacher = commandLine.teacher;
    return std::nullopt;
}

// Meaningful only after handleCommandLine has returned nullopt; before that it is false even if
// --teacher was given.
bool teacherMode()
{
    return s_teacher;
}

// Empty when no --puzzle was given.
QString puzzleFileToOpen()
{
    return s_puzzleFile;
}

} // namespace velmiry
