// The window made for a puzzle file that brings no layout of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlefile.h"

namespace velmiry {

// A window sized for the puzzle's figures: pictures in rows on each bank, the boat at its bank,
// the statement, then the protocol beside the status, the passengers, the direction and the buttons.
WindowLayout madeLayout(const PuzzleDefinition &definition);

} // namespace velmiry
