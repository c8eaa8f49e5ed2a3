// The map's search against a separate count made from the puzzles' own words.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "retold.h"
#include "statespace.h"

#include <QTest>

#include <map>
#include <set>
#include <utility>

using namespace velmiry;
using velmiry::test::Retold;
using namespace velmiry::test::retold;

Q_DECLARE_METATYPE(const velmiry::Puzzle *)

namespace {

struct Counted
{
    std::set<std::pair<unsigned, bool>> positions;
    std::set<std::pair<unsigned, bool>> losing;
    std::set<std::tuple<unsigned, bool, unsigned>> crossings; // from, boat on the right, to
    int shortest = -1;
    long long shortestPlans = 0;
};

Counted bruteForce(const Retold &puzzle)
{
    const unsigned all = (1u << puzzle.figures) - 1;
    using Position = std::pair<unsigned, bool>;
    Counted counted;
    std::map<Position, int> depth {{{all, false}, 0}};
    std::map<Position, long long> ways {{{all, false}, 1}};
    std::vector<Position> layer {{all, false}};
    for (int d = 0; !layer.empty(); ++d) {
        std::vector<Position> next;
        for (const auto &[left, boatRight] : layer) {
            counted.positions.insert({left, boatRight});
            const unsigned right = all & ~left;
            const bool solved = left == 0 && (boatRight || !puzzle.goalNeedsBoat);
            if (solved && counted.shortest < 0) {
                counted.shortest = d;
                counted.shortestPlans = ways[{left, boatRight}];
            }
            if (solved || counted.losing.count({left, boatRight}))
                continue;
            const unsigned here = boatRight ? right : left;
            for (unsigned cargo = 0; cargo <= all; ++cargo) {
                if ((cargo & here) != cargo || !puzzle.boatTakes(cargo))
                    continue;
                const unsigned newLeft = boatRight ? left | cargo : left & ~cargo;
                const Position to {newLeft, !boatRight};
                counted.crossings.insert({left, boatRight, newLeft});
                // The bank the boat has just left is the one nobody watches.
                const unsigned unattended = boatRight ? all & ~newLeft : newLeft;
                if (!depth.count(to)) {
                    depth[to] = d + 1;
                    next.push_back(to);
                    if (puzzle.loses(unattended))
                        counted.losing.insert(to);
                }
                if (depth[to] == d + 1)
                    ways[to] += ways[{left, boatRight}];
            }
        }
        layer = next;
    }
    return counted;
}

unsigned leftMask(const Puzzle &puzzle, const Banks &banks)
{
    unsigned mask = 0;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (banks.left.has(int(f)))
            mask |= bit(int(f));
    return mask;
}

// The brute force's positions merged by kinds, each kind given as the mask of its figures: a class
// is the figures of no kind on the left, each kind's count on the left, and the boat.
struct Merged
{
    using Class = std::vector<unsigned>;
    std::set<Class> positions;
    std::set<Class> losing;
    std::set<std::pair<Class, Class>> crossings;
    int shortest = -1;
    long long shortestPlans = 0;
};

Merged::Class mergedClass(unsigned left, bool boatRight, const QList<unsigned> &kinds)
{
    unsigned inKinds = 0;
    for (unsigned kind : kinds)
        inKinds |= kind;
    Merged::Class merged {left & ~inKinds, unsigned(boatRight)};
    for (unsigned kind : kinds)
        merged.push_back(unsigned(count(left & kind)));
    return merged;
}

Merged mergeByKinds(const Retold &puzzle, const Counted &counted, const QList<unsigned> &kinds)
{
    const auto classOf = [&](unsigned left, bool boatRight) { return mergedClass(left, boatRight, kinds); };
    Merged merged;
    for (const auto &[left, boatRight] : counted.positions)
        merged.positions.insert(classOf(left, boatRight));
    for (const auto &[left, boatRight] : counted.losing)
        merged.losing.insert(classOf(left, boatRight));
    std::map<Merged::Class, std::set<Merged::Class>> next;
    for (const auto &[left, boatRight, to] : counted.crossings) {
        merged.crossings.insert({classOf(left, boatRight), classOf(to, !boatRight)});
        next[classOf(left, boatRight)].insert(classOf(to, !boatRight));
    }
    // Plans counted afresh on the merged positions, layer by layer.
    const Merged::Class start = classOf((1u << puzzle.figures) - 1, false);
    std::map<Merged::Class, int> depth {{start, 0}};
    std::map<Merged::Class, long long> ways {{start, 1}};
    std::vector<Merged::Class> layer {start};
    for (int d = 0; !layer.empty() && merged.shortest < 0; ++d) {
        std::vector<Merged::Class> following;
        for (const Merged::Class &here : layer) {
            if (classOf(0, true) == here || (!puzzle.goalNeedsBoat && classOf(0, false) == here)) {
                merged.shortest = d;
                merged.shortestPlans += ways[here];
                continue;
            }
            for (const Merged::Class &to : next[here]) {
                if (!depth.count(to)) {
                    depth[to] = d + 1;
                    following.push_back(to);
                }
                if (depth[to] == d + 1)
                    ways[to] += ways[here];
            }
        }
        layer = following;
    }
    return merged;
}

} // namespace

Q_DECLARE_METATYPE(Retold)

class TestStateSpace : public QObject
{
    Q_OBJECT
private slots:
    void wolfGoatCabbageByHand();
    void againstBruteForce_data();
    void againstBruteForce();
    void byKindsAgainstBruteForce_data();
    void byKindsAgainstBruteForce();
};

// Worked out on paper: 11 positions without a loss (the start, all three left with the boat
// across, and the nine of the classic plan's two branches), 4 losing ones, 27 crossings, and the two
// plans of 7 that differ in whether the wolf or the cabbage crosses third.
void TestStateSpace::wolfGoatCabbageByHand()
{
    const StateSpace space = exploreStateSpace(puzzles::wolfGoatCabbage());
    QCOMPARE(int(space.positions.size()), 15);
    QCOMPARE(space.losingCount(), 4);
    QCOMPARE(int(space.crossings.size()), 27);
    QCOMPARE(space.shortestLength, 7);
    QCOMPARE(space.shortestPlans, PlanCount(2));
    int marked = 0;
    for (const StateCrossing &crossing : space.crossings)
        marked += crossing.onShortestPlan;
    QCOMPARE(marked, 10); // four shared crossings and three on each branch
    QVERIFY(space.positions[space.goal].goal);
    QVERIFY(space.positions[space.goal].crossings.empty());
}

void TestStateSpace::againstBruteForce_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<Retold>("retold");
    QTest::addColumn<int>("shortest");
    QTest::newRow("tourists") << &puzzles::tourists() << kTourists << 9;
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << kWolfGoatCabbage << 7;
    QTest::newRow("merchants, robbers") << &puzzles::merchantsAndRobbers() << kMerchants << 9;
    QTest::newRow("fox, roosters, grains") << &puzzles::foxRoostersGrains() << kFox << 7;
    QTest::newRow("goat, cabbage, wolves, dog") << &puzzles::goatCabbageWolvesDog() << kWolvesAndDog << 7;
}

void TestStateSpace::againstBruteForce()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(Retold, retold);
    QFETCH(int, shortest);
    const Counted expected = bruteForce(retold);
    const StateSpace space = exploreStateSpace(*puzzle);

    Counted found;
    for (const StatePosition &position : space.positions) {
        const std::pair key {leftMask(*puzzle, position.banks), position.banks.boat == Bank::Right};
        QVERIFY(found.positions.insert(key).second); // each position once
        if (!position.failure.isEmpty())
            found.losing.insert(key);
        QVERIFY(position.failure.isEmpty() || position.crossings.empty());
    }
    for (const StateCrossing &crossing : space.crossings) {
        const Banks &from = space.positions[crossing.from].banks;
        const Banks &to = space.positions[crossing.to].banks;
        QCOMPARE(to.boat == Bank::Right, crossing.direction == Direction::Right);
        QVERIFY(
            found.crossings.insert({leftMask(*puzzle, from), from.boat == Bank::Right, leftMask(*puzzle, to)})
                .second);
    }
    QCOMPARE(found.positions.size(), expected.positions.size());
    QVERIFY(found.positions == expected.positions);
    QCOMPARE(found.losing.size(), expected.losing.size());
    QVERIFY(found.losing == expected.losing);
    QCOMPARE(found.crossings.size(), expected.crossings.size());
    QVERIFY(found.crossings == expected.crossings);
    QCOMPARE(expected.shortest, shortest);
    QCOMPARE(space.shortestLength, shortest);
    QCOMPARE(space.shortestPlans, PlanCount(expected.shortestPlans));
    qInfo("%d positions, %d losing, %d crossings, %s shortest plans", int(space.positions.size()),
        space.losingCount(), int(space.crossings.size()), qPrintable(space.shortestPlans.toString()));
}

void TestStateSpace::byKindsAgainstBruteForce_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<Retold>("retold");
    QTest::addColumn<QList<unsigned>>("kinds"); // masks of the figures that may swap places
    QTest::newRow("tourists") << &puzzles::tourists() << kTourists << QList<unsigned> {bit(2) | bit(3)};
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << kWolfGoatCabbage << QList<unsigned> {};
    QTest::newRow("merchants, robbers") << &puzzles::merchantsAndRobbers() << kMerchants
                                        << QList<unsigned> {07u, 070u};
    QTest::newRow("fox, roosters, grains")
        << &puzzles::foxRoostersGrains() << kFox << QList<unsigned> {bit(1) | bit(2), bit(3) | bit(4)};
    QTest::newRow("goat, cabbage, wolves, dog")
        << &puzzles::goatCabbageWolvesDog() << kWolvesAndDog << QList<unsigned> {bit(0) | bit(1)};
}

// Merged by kinds, the search counts what the brute force's positions give once each kind's figures
// are told apart only by how many stand on the left.
void TestStateSpace::byKindsAgainstBruteForce()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(Retold, retold);
    QFETCH(QList<unsigned>, kinds);
    const Merged expected = mergeByKinds(retold, bruteForce(retold), kinds);
    const StateSpace space = exploreStateSpace(*puzzle, true);
    QCOMPARE(hasKinds(*puzzle), !kinds.isEmpty());

    const auto classOf = [&](const Banks &banks) {
        return mergedClass(leftMask(*puzzle, banks), banks.boat == Bank::Right, kinds);
    };
    std::set<Merged::Class> positions;
    std::set<Merged::Class> losing;
    for (const StatePosition &position : space.positions) {
        QVERIFY(positions.insert(classOf(position.banks)).second);
        if (!position.failure.isEmpty())
            losing.insert(classOf(position.banks));
    }
    std::set<std::pair<Merged::Class, Merged::Class>> crossings;
    for (const StateCrossing &crossing : space.crossings)
        QVERIFY(crossings
                    .insert({classOf(space.positions[crossing.from].banks),
                        classOf(space.positions[crossing.to].banks)})
                    .second);
    QVERIFY(positions == expected.positions);
    QVERIFY(losing == expected.losing);
    QVERIFY(crossings == expected.crossings);
    QCOMPARE(space.shortestLength, expected.shortest);
    QCOMPARE(space.shortestPlans, PlanCount(expected.shortestPlans));
    qInfo("by kinds: %d positions, %d losing, %d crossings, %s shortest plans", int(space.positions.size()),
        space.losingCount(), int(space.crossings.size()), qPrintable(space.shortestPlans.toString()));
}

QTEST_GUILESS_MAIN(TestStateSpace)
#include "tst_statespace.moc"

