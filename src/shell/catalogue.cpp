// The catalogue of the puzzle windows: one entry per built-in puzzle file, as its [menu] section says.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include "crossingwindow.h"
#include "puzzles.h"

#include <vector>

namespace velmiry {

std::span<PuzzleWindowEntry> puzzleWindows()
{
    static std::vector<PuzzleWindowEntry> entries = [] {
        std::vector<PuzzleWindowEntry> made;
        for (const auto &definition : builtInPuzzles()) {
            PuzzleWindowEntry entry;
            entry.definition = definition;
            entry.key = definition->key;
            entry.caption = definition->title;
            if (definition->menu) {
                const MenuEntry &menu = *definition->menu;
                entry.name = menu.objectName;
                entry.buttonNumber = menu.button;
                entry.top = menu.top;
                entry.markNumber = menu.mark;
                entry.markTop = menu.markTop;
            }
            made.push_back(entry);
        }
        return made;
    }();
    return entries;
}

CrossingWindow *makePuzzleWindow(const PuzzleWindowEntry &entry)
{
    auto *window = new CrossingWindow(entry.definition);
    window->setObjectName(entry.name);
    return window;
}

} // namespace velmiry
