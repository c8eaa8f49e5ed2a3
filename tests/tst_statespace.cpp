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

} // namespace

Q_DECLARE_METATYPE(Retold)

class TestStateSpace : public QObject
{
    Q_OBJECT
private slots:
    void wolfGoatCabbageByHand();
    void againstBruteForce_data();
    void againstBruteForce();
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
    QCOMPARE(space.shortestPlans, 2LL);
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
    QCOMPARE(space.shortestPlans, expected.shortestPlans);
    qInfo("%d positions, %d losing, %d crossings, %lld shortest plans", int(space.positions.size()),
        space.losingCount(), int(space.crossings.size()), space.shortestPlans);
}

QTEST_GUILESS_MAIN(TestStateSpace)
#include "tst_statespace.moc"
