// The built-in puzzles: the files compiled into the program, read on first use.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

#include <QDir>

#include <algorithm>

namespace velmiry {

const PuzzleDefinitions &builtInPuzzles()
{
    static const PuzzleDefinitions definitions = [] {
        PuzzleDefinitions read;
        const QDir folder(QStringLiteral(":/puzzles"));
        for (const QString &name : folder.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name)) {
            const LoadResult result = loadPuzzleFile(folder.filePath(name));
            if (!result.definition)
                qFatal("%s", qPrintable(result.error));
            read.push_back(result.definition);
        }
        std::ranges::sort(read, {}, [](const auto &definition) { return definition->menu ? definition->menu->button : 0; });
        return read;
    }();
    return definitions;
}

const PuzzleDefinition &builtInPuzzle(QStringView key)
{
    for (const auto &definition : builtInPuzzles())
        if (definition->key == key)
            return *definition;
    qFatal("no built-in puzzle is called \"%s\"", qPrintable(key.toString()));
}

namespace puzzles {

const Puzzle &tourists()
{
    return builtInPuzzle(u"tourists").puzzle;
}

const Puzzle &wolfGoatCabbage()
{
    return builtInPuzzle(u"wolf-goat-cabbage").puzzle;
}

const Puzzle &merchantsAndRobbers()
{
    return builtInPuzzle(u"merchants").puzzle;
}

const Puzzle &foxRoostersGrains()
{
    return builtInPuzzle(u"ferry").puzzle;
}

const Puzzle &goatCabbageWolvesDog()
{
    return builtInPuzzle(u"wolves-and-dog").puzzle;
}

} // namespace puzzles

} // namespace velmiry
