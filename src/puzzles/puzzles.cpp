// The built-in puzzles: the files compiled into the program, read on first use.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

#include <map>

namespace velmiry {

// Looks the key up among the definitions read so far and loads `:/puzzles/<key>.toml` only on a
// miss, so every call with one key shares one definition. A file that does not load ends the
// program through qFatal, and so the result is never null.
std::shared_ptr<const PuzzleDefinition> builtInDefinition(QStringView key)
{
    // Nothing is ever taken out of this map, which is what keeps the reference from builtInPuzzle
    // valid after its temporary pointer is gone.
    static std::map<QString, std::shared_ptr<const PuzzleDefinition>> read;
    auto found = read.find(key.toString());
    if (found == read.end()) {
        const LoadResult result = loadPuzzleFile(QStringLiteral(":/puzzles/%1.toml").arg(key));
        if (!result.definition)
            qFatal("%s", qPrintable(result.error));
        found = read.emplace(key.toString(), result.definition).first;
    }
    return found->second;
}

const PuzzleDefinitions &builtInPuzzles()
{
    // The first call reads every menu puzzle not yet read; code that needs one puzzle calls
    // builtInDefinition instead.
    static const PuzzleDefinitions definitions = [] {
        PuzzleDefinitions all;
        for (const BuiltInMenuRow &row : builtInMenu())
            all.push_back(builtInDefinition(row.key));
        return all;
    }();
    return definitions;
}

const PuzzleDefinition &builtInPuzzle(QStringView key)
{
    return *builtInDefinition(key);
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
