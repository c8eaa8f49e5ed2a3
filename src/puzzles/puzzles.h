// The built-in puzzles, read from the program's own puzzle files, in the order of the task menu's buttons.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "builtinmenu.h"
#include "puzzlefile.h"

#include <QStringView>

#include <memory>
#include <vector>

namespace velmiry {

using PuzzleDefinitions = std::vector<std::shared_ptr<const PuzzleDefinition>>;

// The five puzzles of the task menu, each read once; a broken built-in file stops the program.
const PuzzleDefinitions &builtInPuzzles();
// The built-in puzzle read from `key`.toml, read at the first call.
std::shared_ptr<const PuzzleDefinition> builtInDefinition(QStringView key);
// The same, for those who only look at it.
const PuzzleDefinition &builtInPuzzle(QStringView key);

namespace puzzles {

const Puzzle &tourists();
const Puzzle &wolfGoatCabbage();
const Puzzle &merchantsAndRobbers();
const Puzzle &foxRoostersGrains();
const Puzzle &goatCabbageWolvesDog();

} // namespace puzzles

} // namespace velmiry
