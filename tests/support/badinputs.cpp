// The bad inputs a shared folder may hold, planted by the tests, each with what the program says of it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "badinputs.h"

#include "puzzlefile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmiry::test {

const QByteArray kPuzzle = R"(title = "Проба"
statement = "Перевезти двоих."
[boat]
name = "Лодка"
capacity = 1
ferryman = true
crosses_empty = true
[[figure]]
name = "Кот"
label = "К"
PICTURE
[[figure]]
name = "Мышь"
label = "М"
[[loss]]
who = ["Кот"]
whom = ["Мышь"]
message = "Кот поймал мышь!"
)";

// Blanks PICTURE but keeps its newline, so later lines have the same numbers with or without a
// picture. The second replacement changes every occurrence of `from`, so `from` should be text
// that occurs once; when it does not occur, the good puzzle comes back unchanged. Passing two
// empty strings gives the plain puzzle.
QByteArray puzzleWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray text = kPuzzle;
    return text.replace("PICTURE", "").replace(from, to);
}

QByteArray puzzleWithPicture(const QByteArray &picture)
{
    return QByteArray(kPuzzle).replace("PICTURE", "picture = \"" + picture + "\"");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure as well, so no test goes on with a truncated input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Picks the input by comparing `kind` with the first cell of each row in addBadInputs, so the two
// spellings must agree exactly. An unmatched kind plants nothing but good.toml and still returns
// the path of x.toml, without any error here.
QStringList plantInput(const QString &kind, const QString &folder, const QString &outside)
{
    const QDir dir(folder);
    const QString x = dir.filePath(QStringLiteral("x.toml"));
    const QString good = dir.filePath(QStringLiteral("good.toml"));
    // Written for every kind, though only the NUL kind returns it for reading.
    writeFile(good, puzzleWith("", ""));
    const auto makePipe = [](const QString &path) {
#ifdef Q_OS_UNIX
        // Opening a FIFO for reading blocks while nobody writes to it, so this input can make a
        // reader hang as well as fail. On systems other than Unix nothing is created.
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("mkfifo failed");
#else
        Q_UNUSED(path);
#endif
    };
    const auto svg = [](const QByteArray &inside) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
            + inside + "</svg>";
    };
    if (kind == u"pipe") {
        makePipe(x);
    } else if (kind == u"folder") {
        dir.mkdir(QStringLiteral("x.toml"));
    } else if (kind == u"link loop") {
        // QFile::link takes the target first and the new link second: x.toml points to y.toml,
        // which the next call points back to x.toml. A symbolic link may be made before its target
        // exists.
        QFile::link(dir.filePath(QStringLiteral("y.toml")), x);
        QFile::link(x, dir.filePath(QStringLiteral("y.toml")));
    } else if (kind == u"dangling link") {
        QFile::link(dir.filePath(QStringLiteral("нет.toml")), x);
    } else if (kind == u"device") {
        // /dev/zero never reaches an end of file, so reading it whole would not finish.
        QFile::link(QStringLiteral("/dev/zero"), x);
    } else if (kind == u"no permission") {
        writeFile(x, puzzleWith("", ""));
        QFile::setPermissions(x, QFileDevice::WriteOwner);
    } else if (kind == u"secret") {
        writeFile(dir.filePath(QStringLiteral("shadow")), "root:$6$SECRETHASH:19000:0:99999:7:::\n");
        QFile::link(dir.filePath(QStringLiteral("shadow")), x);
    } else if (kind == u"TOML secret") {
        writeFile(dir.filePath(QStringLiteral("settings")), "root_password = \"SECRETHASH\"\n");
        QFile::link(dir.filePath(QStringLiteral("settings")), x);
    } else if (kind == u"too large") {
        // The puzzle ends with a newline, so the added # signs form one long TOML comment. The
        // content stays valid and size is the only defect: the padding alone equals the limit, and
        // the puzzle's own bytes take the file past it.
        writeFile(x, puzzleWith("", "") + QByteArray(kMaxPuzzleFileSize, '#'));
    } else if (kind == u"ESC in the title") {
        // The doubled backslashes put TOML escapes into the file, so its bytes hold no control
        // character; ESC and BEL appear only once the title is decoded.
        writeFile(x, puzzleWith("Проба", "\\u001b]0;взлом\\u0007\\u001b[2J"));
    } else if (kind.startsWith(u"ESC in the name")) {
        // Here the control characters are really in the file name. This branch serves three kinds,
        // told apart by their endings, and returns this path instead of x.toml.
        const QString named = dir.filePath(QStringLiteral("\x1b]0;взлом\x07\x1b[8m.toml"));
        if (kind.endsWith(u"of a folder"))
            dir.mkdir(named);
        else if (kind.endsWith(u"with a warning"))
            writeFile(named, puzzleWith("Перевезти", "Пepeвeзти"));
        else
            writeFile(named, puzzleWith("", ""));
        return {named};
    } else if (kind == u"NUL in the title") {
        writeFile(x, puzzleWith("Проба", "Про\\u0000ба"));
        // Reading a good file after the bad one shows that the refusal does not swallow the next
        // report.
        return {x, good};
    } else if (kind == u"right-to-left override") {
        writeFile(x, puzzleWith("Проба", "Про\xe2\x80\xaeба"));
    } else if (kind == u"number past 64 bits") {
        writeFile(x, puzzleWith("capacity = 1", "capacity = 123456789012345678901234567890"));
    } else if (kind == u"nested too deep") {
        // The brackets replace the title's quotes too and are balanced, giving a well-formed array
        // 1000 levels deep, so depth is what gets tested.
        writeFile(x, puzzleWith("\"Проба\"", QByteArray(1000, '[') + QByteArray(1000, ']')));
    } else if (kind == u"lost at the start") {
        writeFile(x, puzzleWith("message", "judge = \"both\"\nmessage"));
    } else if (kind == u"look-alike names") {
        // Differs from the first figure's name, «Кот», only in letter case.
        writeFile(x, puzzleWith("name = \"Мышь\"", "name = \"КОТ\""));
    } else if (kind == u"invisible title") {
        // A zero-width space, a blank and a word joiner: three characters, none of them visible.
        writeFile(x, puzzleWith("Проба", "\\u200b \\u2060"));
    } else if (kind == u"mixed alphabets") {
        writeFile(x, puzzleWith("Перевезти", "Пepeвeзти"));
    } else if (kind == u"one kind two weights") {
        // Each figure gains a `kind` line, but only the second is given a weight.
        writeFile(x,
            puzzleWith("label = \"К\"", "label = \"К\"\nkind = \"зверь\"")
                .replace("label = \"М\"", "label = \"М\"\nkind = \"зверь\"\nweight = 3"));
    } else if (kind == u"a pipe as a picture") {
        makePipe(dir.filePath(QStringLiteral("кот.svg")));
        writeFile(x, puzzleWithPicture("кот.svg"));
    } else if (kind == u"a picture linked outside") {
        const QString target = QDir(outside).filePath(QStringLiteral("a.svg"));
        writeFile(target, svg(""));
        QFile::link(target, dir.filePath(QStringLiteral("кот.svg")));
        writeFile(x, puzzleWithPicture("кот.svg"));
    } else if (kind == u"entities") {
        // Each entity repeats the one before ten times: b is 10 copies of "lol", c 100 and d 1000,
        // so the ten &d; in the text would expand to 10,000 copies.
        writeFile(dir.filePath(QStringLiteral("кот.svg")),
            "<!DOCTYPE svg [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                + svg("<text>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</text>"));
        writeFile(x, puzzleWithPicture("кот.svg"));
    } else if (kind == u"deep nesting") {
        writeFile(dir.filePath(QStringLiteral("кот.svg")),
            svg(QByteArray("<g>").repeated(60000) + QByteArray("</g>").repeated(60000)));
        writeFile(x, puzzleWithPicture("кот.svg"));
    } else if (kind == u"a picture of another file") {
        writeFile(dir.filePath(QStringLiteral("кот.svg")), svg("<image xlink:href=\"file:///etc/passwd\"/>"));
        writeFile(x, puzzleWithPicture("кот.svg"));
    }
    return {x};
}

// Each row gives its cells in the order of the columns added here. Exit code 1 goes with a refused
// file; 0 goes with a puzzle that was read, even when `says` holds a warning, and `prints` then
// holds its report. Several `says` cells stop partway through the complaint, some right after the
// line number.
void addBadInputs()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("prints");

    const QString x = QStringLiteral("x.toml");
    const QString report = QStringLiteral("«Проба»\n  Фигуры: Кот (К), Мышь (М).");
    QTest::newRow("a pipe named .toml")
        << "pipe" << 1 << x + ": это не обычный файл (канал, сокет или устройство)"
        << "";
    QTest::newRow("a folder named .toml") << "folder" << 1 << x + ": это папка, а не файл"
                                          << "";
    QTest::newRow("a loop of links") << "link loop" << 1 << x + ": ссылки на файл замыкаются в круг"
                                     << "";
    QTest::newRow("a link to nothing") << "dangling link" << 1 << x + ": ссылка ведёт к файлу, которого нет"
                                       << "";
    QTest::newRow("a device") << "device" << 1 << x + ": это не обычный файл"
                              << "";
    QTest::newRow("no permission") << "no permission" << 1 << x + ": нет прав на чтение файла"
                                   << "";
    QTest::newRow("a link to a secret") << "secret" << 1 << x + ":1:"
                                        << "";
    QTest::newRow("a link to a secret that is TOML") << "TOML secret" << 1 << x + ": это не файл задачи"
                                                     << "";
    QTest::newRow("too large") << "too large" << 1 << x + ": файл больше 64 КиБ"
                               << "";
    // Column 9 is the opening quote after `title = `: the position is that of the value, not of
    // the offending character. The picture rows' 11:11 and the statement rows' 2:13 are counted
    // the same way.
    QTest::newRow("ESC in the title")
        << "ESC in the title" << 1 << x + ":1:9: в «title» служебный знак U+001B"
        << "";
    // Nothing is wrong with the puzzle itself, so it is read without complaint; the row checks
    // that the control characters of the name are printed as visible \x escapes.
    QTest::newRow("ESC in the file's name") << "ESC in the name" << 0 << ""
                                            << "\\x1b]0;взлом\\x07\\x1b[8m.toml: «Проба»";
    QTest::newRow("ESC in a folder's name")
        << "ESC in the name of a folder" << 1 << "\\x1b]0;взлом\\x07\\x1b[8m.toml: это папка, а не файл"
        << "";
    QTest::newRow("ESC in the name of a file warned of")
        << "ESC in the name with a warning" << 0
        << "\\x1b]0;взлом\\x07\\x1b[8m.toml:2:13: в «statement» слово «Пepeвeзти»" << report;
    QTest::newRow("NUL in the title hides nothing")
        << "NUL in the title" << 1 << x + ":1:9: в «title» служебный знак U+0000"
        << "good.toml: " + report;
    QTest::newRow("a right-to-left override")
        << "right-to-left override" << 1 << x + ":1:9: в «title» служебный знак U+202E"
        << "";
    // `capacity = ` takes 11 columns and the 30 digits fill columns 12 to 41, so 42 is the place
    // just after the number.
    QTest::newRow("a number past 64 bits")
        << "number past 64 bits" << 1 << x + ":5:42: ошибка в записи TOML: число слишком длинное"
        << "";
    QTest::newRow("lists nested too deep") << "nested too deep" << 1 << x + ":1:"
                                           << "";
    QTest::newRow("lost at the start")
        << "lost at the start" << 1 << x + ":15:1: задача проиграна ещё до первой переправы"
        << "";
    QTest::newRow("look-alike names") << "look-alike names" << 1 << x + ":13:8: фигура «КОТ» названа дважды"
                                      << "";
    QTest::newRow("an invisible title") << "invisible title" << 1 << x + ":1:9: «title» не может быть пустым"
                                        << "";
    QTest::newRow("two alphabets in a word")
        << "mixed alphabets" << 0 << x + ":2:13: в «statement» слово «Пepeвeзти»" << report;
    QTest::newRow("one kind, two weights")
        << "one kind two weights" << 1 << x + ":17:10: фигуры одного вида «зверь» весят по-разному"
        << "";
    QTest::newRow("a pipe as a picture")
        << "a pipe as a picture" << 0 << x + ":11:11: рисунок «кот.svg»: это не обычный файл" << report;
    QTest::newRow("a picture linked outside")
        << "a picture linked outside" << 0 << x + ":11:11: рисунок «кот.svg» ссылкой ведёт из папки задачи"
        << report;
    QTest::newRow("entities in a picture")
        << "entities" << 0 << x + ":11:11: рисунок «кот.svg»: в рисунке есть DOCTYPE" << report;
    QTest::newRow("60000 nested groups")
        << "deep nesting" << 0 << x + ":11:11: рисунок «кот.svg»: в рисунке элементы вложены глубже"
        << report;
    QTest::newRow("a picture of another file")
        << "a picture of another file" << 0
        << x + ":11:11: рисунок «кот.svg»: рисунок ссылается на другой файл" << report;
}

} // namespace velmiry::test
