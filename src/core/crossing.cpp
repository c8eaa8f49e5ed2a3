// The crossing rules shared by all puzzles: listings, rule matching, verdicts, selection.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossing.h"

#include "stepview.h"

#include <QStringList>

#include <algorithm>
#include <bit>

namespace velmiry {

namespace {

// Sets one bit per box by subtracting one from the next power of two: five boxes give 32 - 1 = 31,
// bits 0 to 4. With as many boxes as Items has bits, item() returns 0 and the unsigned subtraction
// wraps to all ones, which is still the right mask.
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
    // Each pass handles the lowest set bit and then clears it, so every bit must be a valid index
    // into the puzzle's figures.
    for (unsigned bits = figures.bits(); bits != 0; bits &= bits - 1)
        boxes |= item(puzzle.figures[std::countr_zero(bits)].item);
    return boxes;
}

Figures everyone(const Puzzle &puzzle)
{
    // Five figures give (1 << 5) - 1 = 31. The shift needs fewer figures than unsigned has bits.
    return Figures::fromBits((1u << puzzle.figures.size()) - 1);
}

} // namespace

bool ruleTakes(const Puzzle &puzzle, const MoveRule &rule, Items ticked)
{
    // A rule that moves nobody needs the empty box instead. In a puzzle without one, `needed`
    // stays 0 and the test below turns the rule down, where a bare subset test would accept it for
    // any ticks.
    const Items needed = rule.moves.isEmpty() ? (puzzle.emptyItem < 0 ? 0 : item(puzzle.emptyItem))
                                              : boxesOf(puzzle, rule.moves);
    // Extra ticks do not block a rule unless `alone` names them. With boxes 0 and 1 ticked (3), a
    // rule for figure 0 that lists figure 1 in `alone` fails, while a rule for the pair passes.
    return needed != 0 && (ticked & needed) == needed
        && (rule.alone.isEmpty() || (ticked & boxesOf(puzzle, rule.alone)) == 0);
}

namespace {

// The first fitting rule wins, so the order of the puzzle's rules decides between overlapping
// ones. A null result covers both a boat at the other bank and ticks that no rule accepts;
// crossingStep reports either as Refused.
const MoveRule *findRule(const Puzzle &puzzle, const Banks &banks, Items ticked, Direction direction)
{
    const Bank from = direction == Direction::Right ? Bank::Left : Bank::Right;
    if (banks.boat != from)
        return nullptr;
    // The figures' bank first: it is the cheapest test, and a puzzle of many figures has hundreds of rules.
    for (const MoveRule &rule : puzzle.rules)
        if (banks.on(from).contains(rule.moves) && ruleTakes(puzzle, rule, ticked))
            return &rule;
    return nullptr;
}

// Who crossed, by their boat labels in the order of their boxes; the boat alone is "пусто".
QString boatLabel(const Puzzle &puzzle, Figures moves)
{
    if (moves.isEmpty())
        return kEmptyCrossing.toString();
    QStringList labels;
    for (const Figure *figure : inBoxOrder(puzzle, moves))
        labels << figure->boatLabel.toString();
    return labels.join(puzzle.pairSeparator);
}

} // namespace

// The outer loop over boxes sets the order, and figures sharing a box follow in listing order. The
// pointers refer to the puzzle's own figure array, so they are valid no longer than that array.
std::vector<const Figure *> inBoxOrder(const Puzzle &puzzle, Figures figures)
{
    std::vector<const Figure *> ordered;
    for (int box = 0; box < int(puzzle.items.size()); ++box)
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (puzzle.figures[f].item == box && figures.has(int(f)))
                ordered.push_back(&puzzle.figures[f]);
    return ordered;
}

Banks startBanks(const Puzzle &puzzle)
{
    // Taking the left bank as the complement of the right puts each figure on exactly one bank,
    // which the moves in crossingStep then preserve.
    return {everyone(puzzle).without(puzzle.startRight), puzzle.startRight, Bank::Left};
}

QString listing(const Puzzle &puzzle, const Banks &banks, Bank bank)
{
    QString text;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (banks.on(bank).has(int(f)))
            text += puzzle.figures[f].listingLabel.toString() + u' ';
    return text;
}

namespace {

// Whether the game has gone past its limit on time or on crossings.
bool pastLimits(const Puzzle &puzzle, Spent spent)
{
    // Reaching a limit is still allowed: with maxTime 12, a total of 12 minutes passes and 13 does
    // not. A limit of 0 switches its test off.
    return (puzzle.maxTime > 0 && spent.minutes > puzzle.maxTime)
        || (puzzle.maxCrossings > 0 && spent.crossings > puzzle.maxCrossings);
}

} // namespace

bool isSolved(const Puzzle &puzzle, const Banks &banks, Spent spent)
{
    return banks.left == puzzle.goalLeft && banks.right == everyone(puzzle).without(puzzle.goalLeft)
        && (!puzzle.successNeedsBoat || banks.boat == Bank::Right) && !pastLimits(puzzle, spent);
}

int crossingTime(const Puzzle &puzzle, Figures moved)
{
    // Passengers cross together, so the slowest one counts and times are not added: 1 and 5
    // minutes make a crossing of 5. An empty boat takes 0.
    int minutes = 0;
    if (puzzle.timed)
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (moved.has(int(f)))
                minutes = std::max(minutes, puzzle.figures[f].time);
    return minutes;
}

QString crossingTimeText(int minutes, int total)
{
    return QStringLiteral("%1 мин, всего %2 мин").arg(minutes).arg(total);
}

QString timeLossText(const Puzzle &puzzle)
{
    return QStringLiteral("Время вышло: на всё было %1 мин. Начните заново").arg(puzzle.maxTime);
}

QString crossingsLossText(const Puzzle &puzzle)
{
    return QStringLiteral("Переправы кончились: их могло быть не больше %1. Начните заново").arg(puzzle.maxCrossings);
}

bool Loss::holdsAmong(Figures figures) const
{
    switch (kind) {
    case Kind::Count: {
        // With two of `whom` and two of `who`, the loss holds only if `atLeast` is set; with three
        // of `who` it holds either way. Where `whom` is absent nobody can be outnumbered, so it
        // never holds.
        const int few = (figures & whom).count();
        const int many = (figures & who).count();
        return few > 0 && (atLeast ? many >= few : many > few);
    }
    case Kind::Alone:
        return figures.count() == 1 && figures.intersects(who);
    case Kind::Group:
        break;
    }
    return figures.intersects(who) && figures.intersects(whom) && !figures.intersects(unless);
}

bool Loss::holds(const Banks &banks, Figures aboard) const
{
    // The company aboard is judged apart from the banks, because `banks` already shows those
    // figures on the bank they reached. An empty `aboard` skips this, so a position with no
    // crossing behind it cannot lose in the boat.
    if (judgesBoat() && !aboard.isEmpty() && holdsAmong(aboard))
        return true;
    switch (judge) {
    case Judge::Unattended:
        return holdsAmong(banks.unattended());
    case Judge::Both:
    case Judge::Everywhere:
        return holdsAmong(banks.left) || holdsAmong(banks.right);
    // The boat was judged above, so a loss that looks nowhere else has nothing left to test.
    case Judge::Boat:
        break;
    }
    return false;
}

QString failure(const Puzzle &puzzle, const Banks &banks, Figures aboard, Spent spent)
{
    // Each loss that holds overwrites the message, so the last one in the puzzle's list is shown.
    // An empty message means that nothing was lost, here and in isOver, so every loss needs a
    // text.
    QString message;
    for (const Loss &loss : puzzle.losses)
        if (loss.holds(banks, aboard))
            message = loss.message.toString();
    // A rule broken is what the pupil did wrong; a limit passed is said only where none was.
    if (message.isEmpty() && puzzle.maxTime > 0 && spent.minutes > puzzle.maxTime)
        message = timeLossText(puzzle);
    if (message.isEmpty() && puzzle.maxCrossings > 0 && spent.crossings > puzzle.maxCrossings)
        message = crossingsLossText(puzzle);
    return message;
}

bool isOver(const Puzzle &puzzle, const Banks &banks, Figures aboard, Spent spent)
{
    return isSolved(puzzle, banks, spent) || !failure(puzzle, banks, aboard, spent).isEmpty();
}

Items selectionUnticks(const Puzzle &puzzle, SelectionMemory &memory, int index, bool ticked)
{
    if (!isBox(puzzle, index))
        return 0;
    // The table ignores both the memory and whether the click ticked or unticked the box. A box
    // beyond the end of the table unticks nothing.
    if (puzzle.selection == Selection::Table)
        return index < int(puzzle.untickTable.size()) ? puzzle.untickTable[index] : 0;

    if (puzzle.play == Play::Plain) {
        // Only a tick changes other boxes; nothing ticked before this turn or before an untick counts.
        std::erase(memory.boxes, index);
        if (!ticked)
            return 0;
        if (index == puzzle.emptyItem) {
            // The boat crossing alone excludes passengers, so the ticks remembered so far are
            // dropped together with their boxes.
            memory.clear();
            return everyBox(puzzle) & ~item(index);
        }
        Items unticks = puzzle.emptyItem >= 0 ? item(puzzle.emptyItem) : 0;
        memory.boxes.push_back(index);
        // With capacity 2 and memory [0, 3], ticking box 1 makes [0, 3, 1]; box 0 is unticked and
        // [3, 1] remains. The minimum of 1 keeps a capacity of 0 from dropping the box just
        // ticked.
        if (int(memory.boxes.size()) > std::max(puzzle.capacity, 1)) {
            unticks |= item(memory.boxes.front());
            memory.boxes.erase(memory.boxes.begin());
        }
        return unticks;
    }

    // Unlike the plain branch, this one leaves the memory alone, so boxes clicked earlier still
    // count after the empty box is chosen.
    if (index == puzzle.emptyItem)
        return everyBox(puzzle) & ~item(index);

    Items unticks = puzzle.emptyItem >= 0 ? item(puzzle.emptyItem) : 0;
    // A repeated click, even one that unticks the box, neither adds an entry nor makes the box
    // newer: its place in the queue stays that of its first click.
    if (std::ranges::find(memory.boxes, index) != memory.boxes.end())
        return unticks;
    // Room is made before the new box is added. The minimum of 1 also guarantees that front() is
    // not called on an empty memory when the capacity is 0.
    if (int(memory.boxes.size()) >= std::max(puzzle.capacity, 1)) {
        unticks |= item(memory.boxes.front());
        memory.boxes.erase(memory.boxes.begin());
    }
    memory.boxes.push_back(index);
    return unticks;
}

StepResult crossingStep(const Puzzle &puzzle, const Banks &banks, Items ticked, Direction direction, Spent spent)
{
    // The outcome starts as Refused, so when findRule returns null no branch below runs and that
    // verdict stands, with banks and spending unchanged.
    StepResult result;
    result.banks = banks;
    result.spent = spent;
    result.direction = direction;
    // Stray bits are cleared before the emptiness test, so ticks outside the group alone count as
    // no passenger.
    ticked &= everyBox(puzzle);
    if (direction == Direction::None)
        result.outcome = Outcome::NoDirection;
    else if (ticked == 0)
        result.outcome = Outcome::NoPassenger;
    else if (const MoveRule *rule = findRule(puzzle, banks, ticked, direction)) {
        const Bank to = direction == Direction::Right ? Bank::Right : Bank::Left;
        Banks &after = result.banks;
        after = to == Bank::Right ? Banks {banks.left.without(rule->moves), banks.right | rule->moves, to}
                                  : Banks {banks.left | rule->moves, banks.right.without(rule->moves), to};
        result.outcome = Outcome::Moved;
        result.moved = rule->moves;
        result.minutes = crossingTime(puzzle, rule->moves);
        // An empty crossing counts towards the crossings like any other, even though it adds no
        // minutes.
        result.spent = {spent.crossings + 1, spent.minutes + result.minutes};
        // The row is built from the banks after the move, so those who crossed are already listed
        // on the bank they reached.
        result.row = {listing(puzzle, after, Bank::Left), boatLabel(puzzle, rule->moves),
            to == Bank::Right ? QStringLiteral("->") : QStringLiteral("<-"),
            listing(puzzle, after, Bank::Right)};
    }

    const bool prompt = result.outcome == Outcome::NoDirection || result.outcome == Outcome::NoPassenger;
    // A refused command is tested like a move; the two prompts are tested only where the puzzle
    // asks for it.
    result.testsRun = !prompt || puzzle.testsAfterPrompt;
    if (result.testsRun) {
        // A prompt judges the position as the last crossing left it: nobody is in the boat now.
        const Figures aboard = result.outcome == Outcome::Moved ? result.moved : Figures();
        result.solved = isSolved(puzzle, result.banks, result.spent);
        result.failure = failure(puzzle, result.banks, aboard, result.spent);
    }
    return result;
}

QString promptText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoDirection:
        return QStringLiteral("Выберите направление");
    case Outcome::NoPassenger:
        return QStringLiteral("Выберите пассажира в лодке");
    case Outcome::Refused:
        return QStringLiteral("Нельзя выполнить команду");
    case Outcome::Moved:
        break;
    }
    return QString();
}

QString refusalText(const QString &reason)
{
    const QString refused = promptText(Outcome::Refused);
    // The two-argument arg() fills both places in one pass, so a "%1" inside the reason would stay
    // as it is.
    return reason.isEmpty() ? refused : QStringLiteral("%1: %2.").arg(refused, reason);
}

QString solvedText()
{
    return QStringLiteral("Молодец! Ты выполнил задание!");
}

QStringList statusTexts(const Puzzle &puzzle)
{
    QStringList texts;
    for (Outcome outcome : {Outcome::NoDirection, Outcome::NoPassenger, Outcome::Refused})
        texts << promptText(outcome);
    texts << solvedText();
    for (const Loss &loss : puzzle.losses)
        texts << loss.message.toString();
    // What the limits say after a crossing: at the start, and with every limit used up.
    for (const Spent spent : {Spent {}, Spent {std::max(puzzle.maxCrossings, puzzle.targetCrossings), puzzle.maxTime}})
        if (const QString limits = limitsText(puzzle, spent); !limits.isEmpty())
            texts << limits;
    if (puzzle.maxTime > 0)
        texts << timeLossText(puzzle);
    if (puzzle.maxCrossings > 0)
        texts << crossingsLossText(puzzle);
    // Losses may share a message, and the limits text may be the same at both ends; the first
    // occurrence keeps its place.
    texts.removeDuplicates();
    return texts;
}

// The puzzle is held by reference and must outlive the model. m_plan copies m_banks, which works
// because m_banks is declared, and so initialised, before it.
CrossingModel::CrossingModel(const Puzzle &puzzle)
    : m_puzzle(puzzle), m_banks(startBanks(puzzle)), m_plan {m_banks}
{
}

bool CrossingModel::isOver() const
{
    // The qualified name is needed because this member hides the free function.
    return velmiry::isOver(m_puzzle, m_banks, m_aboard, m_spent);
}

Items CrossingModel::select(int index, bool ticked)
{
    return selectionUnticks(m_puzzle, m_memory, index, ticked);
}

StepView CrossingModel::step(Items ticked, Direction direction)
{
    StepView view = crossingView(m_puzzle, m_banks, nextRow(), ticked, direction, m_aboard, m_spent);
    // Prompts and refusals leave the position, the last company aboard and the spending as they
    // were. A move appends to the plan, so nextRow() goes from 1 to 2 after the first one.
    if (view.step.outcome == Outcome::Moved) {
        m_banks = view.step.banks;
        m_aboard = view.step.moved;
        m_spent = view.step.spent;
        m_plan.push_back(m_banks);
    }
    // This runs whatever the outcome, since the window unticks all boxes after a refused command
    // too.
    if (m_puzzle.play == Play::Plain)
        m_memory.clear();
    return view;
}

void CrossingModel::restart()
{
    m_banks = startBanks(m_puzzle);
    m_aboard = {};
    m_spent = {};
    // Must follow the reset of m_banks, because activate() starts the plan from the current
    // position.
    activate();
}

void CrossingModel::activate()
{
    if (m_puzzle.play == Play::Classic)
        m_memory.clear();
    // The plan shrinks to one position, so the next move fills row 1 again. Spending and the last
    // company aboard are kept, so limits go on counting when the window is reopened.
    m_plan = {m_banks};
}

} // namespace velmiry
