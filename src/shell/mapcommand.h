// `velmiry --map`: a puzzle's map drawn straight into a file, for a teacher's handouts, with no display.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmiry {

struct CommandLine;
struct PuzzleWindowEntry;

// The puzzle a --map argument names: its key («merchants», also with dashes for blanks), its window's
// object name or its menu caption, in any case; null when none does.
const PuzzleWindowEntry *puzzleNamed(const QString &name);

// Draws the map the command line asks for into its file, as the map window draws it; returns the
// exit code: 0 when written, 1 with a message on standard error otherwise.
int drawMapToFile(const CommandLine &commandLine, int argc, char *argv[]);

} // namespace velmiry
