// The library's puzzle files and what a separate search of each file's rules counted in it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmiry::test {

// The counts of one puzzle file, made from its rules apart from the program: a breadth-first
// search from everyone on the left that goes on only from positions neither lost nor solved.
struct LibraryPuzzle
{
    const char *file; // in puzzles/ of the source
    int positions; // reached from the start, the losing ones and the goal among them
    int losing;
    int shortest; // crossings of a shortest plan
    long long shortestPlans;
};

inline constexpr LibraryPuzzle kLibrary[] = {
    {"children-and-pets.toml", 46, 6, 7, 32},
    {"family-boat.toml", 26, 0, 7, 16},
    {"ferryman.toml", 63, 37, 7, 40},
    {"five-merchants-and-robbers.toml", 2004, 1385, 11, 31136400},
    {"four-knights-and-squires.toml", 490, 406, 9, 15360},
    {"goats-and-wolves.toml", 115, 54, 11, 8100},
    {"jealous-couples.toml", 157, 120, 11, 486},
    {"knights-and-squires.toml", 115, 78, 11, 486},
    {"merchants-in-the-boat.toml", 2524, 1905, 11, 31136400},
    {"night-lantern.toml", 220, 26, 5, 2},
    {"puppy-never-alone.toml", 50, 4, 7, 336},
    {"seven-crossings.toml", 15, 5, 7, 2},
    {"soldiers-and-boys.toml", 57, 0, 13, 48},
    {"swap-banks.toml", 48, 6, 4, 8},
};

// The commented example of docs/puzzle-format.md (its last toml block), counted the same way.
inline constexpr LibraryPuzzle kDocumentedExample = {"puzzle-format.md", 53, 2, 7, 240};

} // namespace velmiry::test
