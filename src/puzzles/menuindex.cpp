// Writes what the task menu shows of each built-in puzzle, from the puzzle files, as C++ table rows.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: velmiry_menuindex OUTPUT FILE.toml...
#include "puzzlefile.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A C++ string literal of UTF-16 text: quotes and backslashes escaped, everything else as written.
QByteArray literal(const QString &text)
{
    QByteArray escaped = text.toUtf8();
    escaped.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return "u\"" + escaped + '"';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmiry_menuindex OUTPUT FILE.toml...\n");
        return 2;
    }
    std::vector<std::shared_ptr<const velmiry::PuzzleDefinition>> definitions;
    for (int i = 2; i < argc; ++i) {
        const velmiry::LoadResult loaded = velmiry::loadPuzzleFile(QString::fromLocal8Bit(argv[i]));
        if (!loaded.definition || !loaded.definition->menu) {
            std::fprintf(stderr, "%s: %s\n", argv[i],
                loaded.definition ? "a built-in puzzle needs its [menu] section" : qPrintable(loaded.error));
            return 1;
        }
        definitions.push_back(loaded.definition);
    }
    std::ranges::sort(definitions, {}, [](const auto &definition) { return definition->menu->button; });

    QByteArray rows = "// Written by velmiry_menuindex from the built-in puzzle files.\n";
    for (const auto &definition : definitions) {
        const velmiry::MenuEntry &menu = *definition->menu;
        rows += '{' + literal(definition->key) + ", " + literal(definition->title) + ", "
            + literal(menu.objectName) + ", " + QByteArray::number(menu.button) + ", "
            + QByteArray::number(menu.top) + ", " + QByteArray::number(menu.mark) + ", "
            + QByteArray::number(menu.markTop) + "},\n";
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(rows) != rows.size()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
