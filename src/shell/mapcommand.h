// `velmiry --map`: a puzzle's map drawn straight into a file, for a teacher's handouts, with no display.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmiry {

struct CommandLine;
struct PuzzleWindowEntry;

// Draws the map the command line asks for into its file, as the map window draws it, once an
// application on the offscreen platform runs; `builtIn` is the built-in puzzle the command line
// named, null when it named none. Returns the exit code: 0 when written, 1 with a message on
// standard error otherwise.
int drawMapToFile(const CommandLine &commandLine, const PuzzleWindowEntry *builtIn);

} // namespace velmiry
