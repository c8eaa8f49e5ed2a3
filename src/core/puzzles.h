// The five crossing puzzles: each one's figures, banks, rules and verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

namespace velmiry::puzzles {

const Puzzle &tourists();
const Puzzle &wolfGoatCabbage();
const Puzzle &merchantsAndRobbers();
const Puzzle &foxRoostersGrains();
const Puzzle &goatCabbageWolvesDog();

} // namespace velmiry::puzzles
