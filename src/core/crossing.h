// The rules of a river crossing: figures and their banks, move rules, selection, verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace velmiry {

// Values are the indices of the direction group; None is the group with nothing chosen.
enum class Direction { None = -1, Right = 0, Left = 1 };
enum class Bank { Left, Right };
// The grammatical gender of a spoken name, which the verb of a spoken step agrees with.
enum class Gender { Masculine, Feminine, Neuter };

// A set of passenger boxes, bit i for item i of the passenger group.
using Items = unsigned;
// The set of box `index` alone; empty for an index no set can hold.
constexpr Items item(int index)
{
    return index >= 0 && index < std::numeric_limits<Items>::digits ? 1u << index : 0;
}

// A set of figures of one puzzle, bit i for the i-th figure in listing order.
// Each puzzle names its figures with an enum class whose values are those indices.
class Figures
{
public:
    constexpr Figures() = default;
    template <class E>
    requires std::is_enum_v<E>
    constexpr Figures(E figure) : m_bits(1u << static_cast<unsigned>(figure)) { }
    static constexpr Figures fromBits(unsigned bits)
    {
        Figures f;
        f.m_bits = bits;
        return f;
    }

    constexpr unsigned bits() const { return m_bits; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool has(int index) const { return (m_bits >> index) & 1u; }
    constexpr bool contains(Figures other) const { return (m_bits & other.m_bits) == other.m_bits; }
    constexpr bool intersects(Figures other) const { return (m_bits & other.m_bits) != 0; }
    constexpr int count() const { return std::popcount(m_bits); }
    constexpr Figures operator&(Figures other) const { return fromBits(m_bits & other.m_bits); }
    constexpr Figures operator|(Figures other) const { return fromBits(m_bits | other.m_bits); }
    constexpr Figures without(Figures other) const { return fromBits(m_bits & ~other.m_bits); }
    constexpr bool operator==(const Figures &) const = default;

private:
    unsigned m_bits = 0;
};

template <class E>
requires std::is_enum_v<E>
constexpr Figures operator|(E a, E b)
{
    return Figures(a) | Figures(b);
}

struct Figure
{
    QStringView name; // its full name, as a screen reader says it
    QStringView listingLabel; // in the bank listings
    QStringView boatLabel; // in the protocol's boat column
    int item; // its box in the passenger group
    Gender gender = Gender::Masculine; // of its name, for the verbs a screen reader says
    int weight = 0; // counted against the boat's weight limit, and named in kilograms
    bool rows = true; // whether it can row the boat across
    int time = 0; // minutes it takes to cross, where the puzzle counts time
};

// One accepted selection. The boxes of the moving figures must be ticked, those of
// the figures in `alone` unticked; boxes named by neither are not looked at.
// A rule that moves nobody is the empty crossing and needs the puzzle's empty box.
// Every rule serves both directions.
struct MoveRule
{
    Figures moves;
    Figures alone = {};
};

// A position of the game: who stands on each bank and where the boat is. Losses mostly look at
// the bank the boat is not at.
struct Banks
{
    Figures left;
    Figures right;
    Bank boat = Bank::Left;

    constexpr Figures on(Bank bank) const { return bank == Bank::Left ? left : right; }
    constexpr Figures unattended() const { return on(boat == Bank::Left ? Bank::Right : Bank::Left); }
    constexpr bool operator==(const Banks &) const = default;
};

// Where a loss looks: the bank without the boat (someone aboard guards the other), both banks, the
// company in the boat during the crossing just made, or both banks and that company.
enum class Judge { Unattended, Both, Boat, Everywhere };

// A way to lose, as data. A group loss holds among some of `who`, some of `whom` and none of
// `unless`; a count loss where `who` outnumber `whom` (or, `atLeast`, are as many) and `whom` are
// there at all; an alone loss where one of `who` is with nobody else.
struct Loss
{
    enum class Kind { Group, Count, Alone };
    Kind kind = Kind::Group;
    Figures who;
    Figures whom;
    Figures unless = {};
    Judge judge = Judge::Unattended;
    QStringView message;
    bool atLeast = false; // a count loss holds with as many of `who` as of `whom` too
    bool inBoat = false; // also judged in the boat, whatever `judge` says of the banks

    // Whether the loss holds in a position reached by a crossing of `aboard` (empty: no crossing).
    bool holds(const Banks &banks, Figures aboard = {}) const;
    // Whether it looks at the company in the boat.
    bool judgesBoat() const { return inBoat || judge == Judge::Boat || judge == Judge::Everywhere; }
    // Whether it holds among these figures, wherever they are.
    bool holdsAmong(Figures figures) const;
};

// What a game has spent since its start: crossings, and minutes where the puzzle counts time.
struct Spent
{
    int crossings = 0;
    int minutes = 0;
    constexpr bool operator==(const Spent &) const = default;
};

enum class Selection {
    Table, // each click unticks the boxes its row of the table names
    PairMemory, // the last boxes clicked, as many as the boat holds, are remembered; one more drops the oldest
};

// How a window plays where puzzles differ: as the built-in windows always have, or as a window made
// for a teacher's file, which keeps nothing of an earlier turn and says more.
enum class Play {
    Classic, // the memory outlives a turn, a finished game shows the direction prompt, a refusal no reason
    Plain, // the memory holds this turn's ticks, a finished game keeps its verdict, a refusal shows why
};

struct Puzzle
{
    std::span<const QStringView> items; // passenger group, top to bottom
    std::span<const Figure> figures; // in listing order
    QStringView boatName; // the boat's (or ferry's) full name, as a screen reader says it
    Gender boatGender = Gender::Feminine; // of the boat's name: "лодка" unless said otherwise
    QStringView aboard = u"в лодке"; // where a passenger is, in a sentence: "в лодке", "на пароме"
    std::span<const MoveRule> rules; // in the order they are tried
    Selection selection;
    int capacity = 2; // how many figures the boat takes, besides a ferryman
    int maxWeight = 0; // the most kilograms the boat takes; 0 for no limit
    bool ferryman = false; // someone who is no figure rows every crossing
    Play play = Play::Classic; // how the window plays: a made window's puzzle plays plain
    std::span<const Items> untickTable = {}; // Selection::Table: what a click on item i unticks
    int emptyItem = -1; // the box that sends the boat across alone
    QStringView pairSeparator = u" ";
    bool successNeedsBoat = false;
    std::span<const Loss> losses = {};
    bool testsAfterPrompt = false; // end-state tests also after the two prompts
    // Each figure's kind, by listing order: figures of one kind may swap places without changing
    // the game. Empty: `figureKinds` works the kinds out from the names.
    std::span<const int> kinds = {};
    bool timed = false; // a crossing takes as long as its slowest passenger's `time`
    int maxTime = 0; // the minutes the whole may take; 0 for no limit
    int maxCrossings = 0; // lost past this many crossings; 0 for no limit
    int targetCrossings = 0; // shown to the pupil as a target, never enforced; 0 for none
    Figures startRight = {}; // who starts on the right bank; the boat starts on the left
    Figures goalLeft = {}; // who must end on the left bank; everyone else ends on the right
};

// The figures of a set in the order of their passenger boxes, as the boat column names them.
std::vector<const Figure *> inBoxOrder(const Puzzle &puzzle, Figures figures);
// Everyone on their starting bank, the boat on the left.
Banks startBanks(const Puzzle &puzzle);
// The listing labels of the figures on `bank`, in listing order, each followed by one blank.
QString listing(const Puzzle &puzzle, const Banks &banks, Bank bank);
// Whether everyone (and, where the puzzle asks, the boat) stands where the goal wants them; a game
// past its limits is not solved however they stand.
bool isSolved(const Puzzle &puzzle, const Banks &banks, Spent spent = {});
// The minutes a crossing of `moved` takes: its slowest passenger's; 0 where the puzzle has no time.
int crossingTime(const Puzzle &puzzle, Figures moved);
// The minutes of one crossing and of the game so far, as the protocol shows them: «3 мин, всего 12 мин».
QString crossingTimeText(int minutes, int total);
// The message of a game past its time limit, or of one past its limit on crossings.
QString timeLossText(const Puzzle &puzzle);
QString crossingsLossText(const Puzzle &puzzle);
// The message of the last loss that holds after a crossing of `aboard`, else that of a limit passed,
// or an empty string.
QString failure(const Puzzle &puzzle, const Banks &banks, Figures aboard = {}, Spent spent = {});
// Whether a game in this position has ended, solved or lost.
bool isOver(const Puzzle &puzzle, const Banks &banks, Figures aboard = {}, Spent spent = {});

// The selection memory of the memory puzzles: the last distinct boxes clicked, oldest first; in
// Play::Plain the figure boxes ticked in this turn, in the order they were ticked.
struct SelectionMemory
{
    std::vector<int> boxes;
    void clear() { boxes.clear(); }
    bool operator==(const SelectionMemory &) const = default;
};

// The boxes the program unticks after the pupil clicked item `index`, which the click left `ticked`;
// a click on no box of the passenger group unticks nothing and leaves the memory as it was.
Items selectionUnticks(const Puzzle &puzzle, SelectionMemory &memory, int index, bool ticked);

enum class Outcome { NoDirection, NoPassenger, Refused, Moved };

// The cells of one protocol row after the number: both bank listings, who crossed, the arrow.
struct ProtocolRow
{
    QString left;
    QString boat;
    QString arrow;
    QString right;
    bool operator==(const ProtocolRow &) const = default;
};

struct StepResult
{
    Outcome outcome = Outcome::Refused;
    Banks banks; // after the step: unchanged unless Moved
    Figures moved; // who crossed (Moved only); empty when the boat crossed alone
    Direction direction = Direction::None; // the direction of the command
    ProtocolRow row; // Moved only
    bool testsRun = false; // whether the end-state tests were made
    bool solved = false;
    QString failure; // empty when no conflict holds
    int minutes = 0; // what the crossing took (Moved only, where the puzzle has time)
    Spent spent; // what the game has spent after the step
};

// Whether a rule accepts these ticked boxes, wherever its figures stand.
bool ruleTakes(const Puzzle &puzzle, const MoveRule &rule, Items ticked);

// Carries out one command from a position, the game having spent `spent` so far; pure, so that
// anything may explore the game with it. Ticks of boxes the passenger group does not have are not
// looked at.
StepResult crossingStep(
    const Puzzle &puzzle, const Banks &banks, Items ticked, Direction direction, Spent spent = {});

// The boat column's word, shown and spoken, for a crossing of the boat with no passenger.
inline constexpr QStringView kEmptyCrossing = u"пусто";

// The refusal's status text with its reason ("Нельзя выполнить команду: папа на другом берегу."),
// or without one when the reason is empty.
QString refusalText(const QString &reason);

// The status text a step's outcome asks the pupil for; empty for a move.
QString promptText(Outcome outcome);
// The status text of a solved puzzle.
QString solvedText();
// Every status text a game of the puzzle can show: the prompts, the verdicts and the praise.
QStringList statusTexts(const Puzzle &puzzle);

struct StepView;

// One puzzle's game: the position, the selection memory and the plan the protocol shows.
class CrossingModel
{
public:
    explicit CrossingModel(const Puzzle &puzzle);

    const Puzzle &puzzle() const { return m_puzzle; }
    const Banks &banks() const { return m_banks; }
    // What the game has spent since its start (or «Заново»).
    Spent spent() const { return m_spent; }
    // Who made the last crossing; empty at the start.
    Figures aboard() const { return m_aboard; }
    // The protocol row the next move fills: one after the rows the plan has written.
    int nextRow() const { return int(m_plan.size()); }
    // Whether the game has ended, solved or lost, so that no command moves anyone any more.
    bool isOver() const;
    // The positions of the current protocol: where its first row starts, then one per move since.
    const std::vector<Banks> &plan() const { return m_plan; }

    // The boxes to untick after a click that left box `index` `ticked`, by the puzzle's selection rule.
    Items select(int index, bool ticked);
    // Carries out a command and says what the window shows of it; a move takes the position on
    // and advances the row. The window unticks every box after it: Play::Plain forgets them.
    StepView step(Items ticked, Direction direction);
    // Everyone back on the left, the protocol from its first row, the classic memory empty.
    void restart();
    // Opening the window again: the protocol from its first row and the classic memory empty (the
    // plain one holds the boxes still ticked), the position kept.
    void activate();

private:
    const Puzzle &m_puzzle;
    Banks m_banks;
    Figures m_aboard; // who made the last crossing, for the losses judged in the boat
    Spent m_spent;
    SelectionMemory m_memory;
    std::vector<Banks> m_plan;
};

// Rule lists of the pair-boat puzzles: every pair i < j in order, then every figure alone.
template <std::size_t N> constexpr auto pairsThenSingles()
{
    std::array<MoveRule, N *(N - 1) / 2 + N> rules {};
    std::size_t r = 0;
    for (unsigned i = 0; i < N; ++i)
        for (unsigned j = i + 1; j < N; ++j)
            rules[r++] = {Figures::fromBits((1u << i) | (1u << j))};
    const unsigned all = (1u << N) - 1;
    for (unsigned i = 0; i < N; ++i)
        rules[r++] = {Figures::fromBits(1u << i), Figures::fromBits(all & ~(1u << i))};
    return rules;
}

template <std::size_t N> constexpr auto withEmptyCrossing(const std::array<MoveRule, N> &rules)
{
    std::array<MoveRule, N + 1> all {};
    for (std::size_t r = 0; r < N; ++r)
        all[r] = rules[r];
    all[N] = MoveRule {};
    return all;
}

} // namespace velmiry
