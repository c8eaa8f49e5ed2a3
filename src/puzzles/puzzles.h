// The built-in puzzles, read from the program's own puzzle files, in the order of the task menu's buttons.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlefile.h"

#include <memory>
#include <vector>

namespace velmiry {

using PuzzleDefinitions = std::vector<std::shared_ptr<const PuzzleDefinition>>;

// The five puzzles of the task menu, read once; a broken built-in file stops the program.
const PuzzleDefinitions &builtInPuzzles();
// The built-in puzzle read from `key`.toml.
const PuzzleDefinition &builtInPuzzle(QStringView key);

namespace puzzles {

const Puzzle &tourists();
const Puzzle &wolfGoatCabbage();
const Puzzle &merchantsAndRobbers();
const Puzzle &foxRoostersGrains();
const Puzzle &goatCabbageWolvesDog();

} // namespace puzzles

} // namespace velmiry
