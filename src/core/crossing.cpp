// The crossing rules shared by all puzzles: listings, rule matching, verdicts, selection.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossing.h"

#include <QStringList>

namespace velmiry {

namespace {

Items everyBox(const Puzzle &puzzle)
{
    return item(int(puzzle.items.size())) - 1;
}

bool isBox(const Puzzle &puzzle, int index)
{
    return index >= 0 && index < int(puzzle.items.size());
}

Items boxesOf(const Puzzle &puzzle, Figures figures)
{
    Items boxes = 0;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (figures.has(int(f)))
            boxes |= item(puzzle.figures[f].item);
    return boxes;
}

const MoveRule *findRule(const Puzzle &puzzle, const Scene &scene, Items ticked, Direction direction)
{
    const Bank from = direction == Direction::Right ? Bank::Left : Bank::Right;
    if (scene.boatX != puzzle.boat.x(from))
        return nullptr;
    for (const MoveRule &rule : puzzle.rules) {
        if (rule.direction != Direction::None && rule.direction != direction)
            continue;
        const Items needed = rule.moves.isEmpty() ? (puzzle.emptyItem < 0 ? 0 : item(puzzle.emptyItem))
                                                  : boxesOf(puzzle, rule.moves);
        if (needed == 0 || (ticked & needed) != needed || (ticked & boxesOf(puzzle, rule.alone)) != 0)
            continue;
        bool inPlace = true;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (rule.moves.has(int(f)) && scene.figureX[f] != puzzle.figures[f].place.x(from))
                inPlace = false;
        if (inPlace)
            return &rule;
    }
    return nullptr;
}

QString boatLabel(const Puzzle &puzzle, Figures moves)
{
    if (moves.isEmpty())
        return kEmptyCrossing.toString();
    QStringList labels;
    for (int box = 0; box < int(puzzle.items.size()); ++box)
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (puzzle.figures[f].item == box && moves.has(int(f)))
                labels << puzzle.figures[f].boatLabel.toString();
    return labels.join(puzzle.pairSeparator);
}

} // namespace

Scene startScene(const Puzzle &puzzle)
{
    Scene scene;
    for (const Figure &figure : puzzle.figures)
        scene.figureX.push_back(figure.place.leftX);
    scene.boatX = puzzle.boat.leftX;
    return scene;
}

Banks banks(const Puzzle &puzzle, const Scene &scene)
{
    unsigned left = 0;
    unsigned right = 0;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f) {
        if (scene.figureX[f] == puzzle.figures[f].place.leftX)
            left |= 1u << f;
        if (scene.figureX[f] == puzzle.figures[f].place.rightX)
            right |= 1u << f;
    }
    const Bank boat = scene.boatX == puzzle.boat.rightX ? Bank::Right : Bank::Left;
    return {Figures::fromBits(left), Figures::fromBits(right), boat};
}

QString listing(const Puzzle &puzzle, const Scene &scene, Bank bank)
{
    QString text;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (scene.figureX[f] == puzzle.figures[f].place.x(bank))
            text += puzzle.figures[f].listingLabel.toString() + u' ';
    return text;
}

bool isSolved(const Puzzle &puzzle, const Scene &scene)
{
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (scene.figureX[f] != puzzle.figures[f].place.rightX)
            return false;
    return !puzzle.successNeedsBoat || scene.boatX == puzzle.boat.rightX;
}

QString failure(const Puzzle &puzzle, const Scene &scene)
{
    const Banks where = banks(puzzle, scene);
    QString message;
    for (const Conflict &conflict : puzzle.conflicts)
        if (conflict.holds(where))
            message = conflict.message.toString();
    return message;
}

Items selectionUnticks(const Puzzle &puzzle, SelectionMemory &memory, int index)
{
    if (!isBox(puzzle, index))
        return 0;
    if (puzzle.selection == Selection::Table)
        return index < int(puzzle.untickTable.size()) ? puzzle.untickTable[index] : 0;

    if (index == puzzle.emptyItem)
        return everyBox(puzzle) & ~item(index);

    Items unticks = puzzle.emptyItem >= 0 ? item(puzzle.emptyItem) : 0;
    if (memory.A == -1) {
        memory.A = index;
    } else if (memory.A != index && memory.B == -1) {
        memory.B = index;
    } else if (memory.A != index && memory.B != index) {
        unticks |= item(memory.A);
        memory.A = memory.B;
        memory.B = index;
    }
    return unticks;
}

StepResult crossingStep(const Puzzle &puzzle, const Scene &scene, Items ticked, Direction direction)
{
    StepResult result;
    result.scene = scene;
    ticked &= everyBox(puzzle);
    if (direction == Direction::None)
        result.outcome = Outcome::NoDirection;
    else if (ticked == 0)
        result.outcome = Outcome::NoPassenger;
    else if (const MoveRule *rule = findRule(puzzle, scene, ticked, direction)) {
        const Bank to = direction == Direction::Right ? Bank::Right : Bank::Left;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (rule->moves.has(int(f)))
                result.scene.figureX[f] = puzzle.figures[f].place.x(to);
        result.scene.boatX = puzzle.boat.x(to);
        result.outcome = Outcome::Moved;
        result.boatLabel = boatLabel(puzzle, rule->moves);
        result.arrow = to == Bank::Right ? QStringLiteral("->") : QStringLiteral("<-");
    }

    const bool prompt = result.outcome == Outcome::NoDirection || result.outcome == Outcome::NoPassenger;
    result.testsRun = !prompt || puzzle.testsAfterPrompt;
    if (result.testsRun) {
        result.solved = isSolved(puzzle, result.scene);
        result.failure = failure(puzzle, result.scene);
    }
    return result;
}

} // namespace velmiry
