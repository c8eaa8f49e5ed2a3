// Positions and passenger boxes of the rules tests, written in words: «волк коза | капуста, лодка справа».
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QStringList>

namespace velmiry::test {

// The figure whose full name is `name`, any case; a name the puzzle does not have stops the test.
inline int figureIndex(const Puzzle &puzzle, const QString &name)
{
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (puzzle.figures[f].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(f);
    qFatal("the puzzle has no figure \"%s\"", qPrintable(name));
}

// The box captioned `caption`; a caption the passenger group does not have stops the test.
inline int boxIndex(const Puzzle &puzzle, const QString &caption)
{
    for (std::size_t i = 0; i < puzzle.items.size(); ++i)
        if (puzzle.items[i] == caption)
            return int(i);
    qFatal("no passenger box \"%s\"", qPrintable(caption));
}

// The boxes of the captions, for instance {"купец 1", "разбойник 1"}.
inline Items boxes(const Puzzle &puzzle, const QStringList &captions)
{
    Items ticked = 0;
    for (const QString &caption : captions)
        ticked |= item(boxIndex(puzzle, caption));
    return ticked;
}

// The captions of the ticked boxes in the group's order, joined by " + ".
inline QString captions(const Puzzle &puzzle, Items ticked)
{
    QStringList names;
    for (std::size_t i = 0; i < puzzle.items.size(); ++i)
        if (ticked & item(int(i)))
            names << puzzle.items[i].toString();
    return names.join(QStringLiteral(" + "));
}

// "left figures | right figures, лодка слева" or "..., лодка справа"; figures by full name,
// separated by blanks, names of two words joined as in «волк 1».
inline Banks parseBanks(const Puzzle &puzzle, const QString &text)
{
    const QStringList parts = text.split(u',');
    const QStringList sides = parts.value(0).split(u'|');
    const QString boat = parts.value(1).trimmed();
    if (parts.size() != 2 || sides.size() != 2
        || (boat != QStringLiteral("лодка слева") && boat != QStringLiteral("лодка справа")))
        qFatal("not a position: \"%s\"", qPrintable(text));
    Banks banks;
    banks.boat = boat == QStringLiteral("лодка слева") ? Bank::Left : Bank::Right;
    Figures *side[] = {&banks.left, &banks.right};
    for (int s = 0; s < 2; ++s) {
        const QStringList words = sides[s].split(u' ', Qt::SkipEmptyParts);
        for (int w = 0; w < words.size(); ++w) {
            // A number belongs to the name before it: «волк 1».
            const bool numbered = w + 1 < words.size() && words[w + 1].front().isDigit();
            const QString name = numbered ? words[w] + u' ' + words[w + 1] : words[w];
            *side[s] = *side[s] | Figures::fromBits(1u << figureIndex(puzzle, name));
            w += numbered;
        }
    }
    if ((banks.left & banks.right) != Figures() || (banks.left | banks.right).count() != int(puzzle.figures.size()))
        qFatal("every figure must stand on one bank: \"%s\"", qPrintable(text));
    return banks;
}

// A position in the words parseBanks reads, for failure messages.
inline QString describe(const Puzzle &puzzle, const Banks &banks)
{
    QStringList sides;
    for (Figures side : {banks.left, banks.right}) {
        QStringList names;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (side.has(int(f)))
                names << puzzle.figures[f].name.toString().toLower();
        sides << names.join(u' ');
    }
    return sides.join(QStringLiteral(" | "))
        + (banks.boat == Bank::Left ? QStringLiteral(", лодка слева") : QStringLiteral(", лодка справа"));
}

} // namespace velmiry::test
