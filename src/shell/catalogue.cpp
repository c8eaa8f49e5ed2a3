// The catalogue of the puzzle windows: one entry per built-in puzzle file, as its [menu] section says;
// the file itself is read when its window is first made.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include "builtinmenu.h"

#include <vector>

namespace velmiry {

std::span<PuzzleWindowEntry> puzzleWindows()
{
    static std::vector<PuzzleWindowEntry> entries = [] {
        std::vector<PuzzleWindowEntry> made;
        for (const BuiltInMenuRow &row : builtInMenu()) {
            PuzzleWindowEntry entry;
            entry.key = row.key.toString();
            entry.caption = row.title.toString();
            entry.name = row.objectName.toString();
            entry.buttonNumber = row.button;
            entry.top = row.top;
            entry.markNumber = row.mark;
            entry.markTop = row.markTop;
            made.push_back(entry);
        }
        return made;
    }();
    return entries;
}

const PuzzleWindowEntry *puzzleNamed(const QString &name)
{
    const QString wanted = name.trimmed();
    for (const PuzzleWindowEntry &entry : puzzleWindows()) {
        for (const QString &known : {entry.key, entry.name, entry.caption})
            if (wanted.compare(known, Qt::CaseInsensitive) == 0)
                return &entry;
    }
    return nullptr;
}

} // namespace velmiry
