// The rules of a river crossing: figures and their banks, move rules, selection, verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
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

    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool has(int index) const { return (m_bits >> index) & 1u; }
    constexpr bool contains(Figures other) const { return (m_bits & other.m_bits) == other.m_bits; }
    constexpr bool intersects(Figures other) const { return (m_bits & other.m_bits) != 0; }
    constexpr int count() const { return std::popcount(m_bits); }
    constexpr Figures operator&(Figures other) const { return fromBits(m_bits & other.m_bits); }
    constexpr Figures operator|(Figures other) const { return fromBits(m_bits | other.m_bits); }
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

// A picture's box: where it stands on each bank, its fixed top and its size.
struct Place
{
    int leftX;
    int rightX;
    int top;
    int width;
    int height;
    QStringView picture; // name of the drawing in the resources
    QStringView name; // what the picture shows, as a screen reader says it

    constexpr int x(Bank bank) const { return bank == Bank::Left ? leftX : rightX; }
};

struct Figure
{
    QStringView listingLabel; // in the bank listings
    QStringView boatLabel; // in the protocol's boat column
    int item; // its box in the passenger group
    Place place;
    Gender gender = Gender::Masculine; // of the name in place.name
};

// One accepted selection. The boxes of the moving figures must be ticked, those of
// the figures in `alone` unticked; boxes named by neither are not looked at.
// A rule that moves nobody is the empty crossing and needs the puzzle's empty box.
struct MoveRule
{
    Figures moves;
    Figures alone = {};
    Direction direction = Direction::None; // None: the same rule serves both directions
};

// Who stands where after a step; conflicts look at the bank the boat has left.
struct Banks
{
    Figures left;
    Figures right;
    Bank boat;

    constexpr Figures unattended() const { return boat == Bank::Left ? right : left; }
};

struct Conflict
{
    bool (*holds)(const Banks &);
    QStringView message;
};

enum class Selection {
    Table, // each click unticks the boxes its row of the table names
    PairMemory, // the last two boxes clicked are remembered; a third click drops the older one
};

struct Puzzle
{
    std::span<const QStringView> items; // passenger group, top to bottom
    std::span<const Figure> figures; // in listing order
    Place boat;
    Gender boatGender = Gender::Feminine; // of the boat's name: "лодка" unless said otherwise
    std::span<const MoveRule> rules; // in the order they are tried
    Selection selection;
    std::span<const Items> untickTable = {}; // Selection::Table: what a click on item i unticks
    int emptyItem = -1; // the box that sends the boat across alone
    QStringView pairSeparator = u" ";
    bool successNeedsBoat = false;
    std::span<const Conflict> conflicts = {};
    bool testsAfterPrompt = false; // end-state tests also after the two prompts
};

// The whole state of a game: the x of every figure picture (listing order) and of the boat.
struct Scene
{
    std::vector<int> figureX;
    int boatX = 0;
    bool operator==(const Scene &) const = default;
};

Scene startScene(const Puzzle &puzzle);
Banks banks(const Puzzle &puzzle, const Scene &scene);
QString listing(const Puzzle &puzzle, const Scene &scene, Bank bank);
bool isSolved(const Puzzle &puzzle, const Scene &scene);
// The message of the last conflict that holds, or an empty string.
QString failure(const Puzzle &puzzle, const Scene &scene);

// The selection memory of the pair-memory puzzles: the older (A) and the newer (B)
// of the two last distinct boxes clicked, -1 when empty.
struct SelectionMemory
{
    int A = -1;
    int B = -1;
    void clear() { A = B = -1; }
};

// The boxes the program unticks after the pupil clicked item `index`; a click on no box of the
// passenger group unticks nothing and leaves the memory as it was.
Items selectionUnticks(const Puzzle &puzzle, SelectionMemory &memory, int index);

enum class Outcome { NoDirection, NoPassenger, Refused, Moved };

struct StepResult
{
    Outcome outcome = Outcome::Refused;
    Scene scene; // after the step
    QString boatLabel; // only for Moved
    QString arrow;
    bool testsRun = false;
    bool solved = false;
    QString failure; // empty when no conflict holds
};

// Ticks of boxes the passenger group does not have are not looked at.
StepResult crossingStep(const Puzzle &puzzle, const Scene &scene, Items ticked, Direction direction);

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

inline constexpr QStringView kEmptyCrossing = u"пусто";

} // namespace velmiry
