// The map's search against a separate count made from the puzzles' own words.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlefile.h"
#include "puzzles.h"
#include "retold.h"
#include "statespace.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <array>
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

// What a search of a puzzle of two kinds counts, made over the kinds alone: a class is how many of
// each kind stand on the left and the boat's bank; it stands for as many positions as there are ways
// to pick those figures, and a crossing of i of the first kind and j of the second from a bank with
// a and b of them for C(a, i) C(b, j) crossings. Robbers (the second kind) outnumbering merchants left
// without the boat is the loss.
struct KindCount
{
    long long positions = 0;
    long long losing = 0;
    long long crossings = 0;
    int shortest = -1;
    PlanCount shortestPlans;
};

long long choose(int n, int k)
{
    long long c = 1;
    for (int i = 0; i < k; ++i)
        c = c * (n - i) / (i + 1);
    return c;
}

KindCount countOverKinds(int merchants, int robbers, int capacity)
{
    using Class = std::array<int, 3>; // merchants and robbers on the left, the boat on the right
    KindCount counted;
    std::map<Class, int> depth {{{merchants, robbers, 0}, 0}};
    std::map<Class, PlanCount> ways {{{merchants, robbers, 0}, 1}};
    std::vector<Class> layer {{merchants, robbers, 0}};
    for (int d = 0; !layer.empty(); ++d) {
        std::vector<Class> next;
        for (const Class &here : layer) {
            const auto [m, r, boatRight] = here;
            const long long alike = choose(merchants, m) * choose(robbers, r);
            counted.positions += alike;
            const int watchedM = boatRight ? m : merchants - m;
            const int watchedR = boatRight ? r : robbers - r;
            if (d > 0 && watchedR > watchedM && watchedM > 0) {
                counted.losing += alike;
                continue;
            }
            if (m == 0 && r == 0) {
                if (counted.shortest < 0) {
                    counted.shortest = d;
                    counted.shortestPlans = ways[here];
                }
                continue;
            }
            const int atBoatM = boatRight ? merchants - m : m;
            const int atBoatR = boatRight ? robbers - r : r;
            for (int i = 0; i <= std::min(capacity, atBoatM); ++i)
                for (int j = i == 0 ? 1 : 0; j <= std::min(capacity - i, atBoatR); ++j) {
                    const long long figures = choose(atBoatM, i) * choose(atBoatR, j);
                    counted.crossings += alike * figures;
                    const Class to = boatRight ? Class {m + i, r + j, 0} : Class {m - i, r - j, 1};
                    if (!depth.count(to)) {
                        depth[to] = d + 1;
                        next.push_back(to);
                    }
                    if (depth[to] == d + 1)
                        for (long long f = 0; f < figures; ++f)
                            ways[to] += ways[here];
                }
        }
        layer = next;
    }
    return counted;
}

// A puzzle file of merchants and robbers, every one a rower, with the count loss where robbers are.
QByteArray merchantsAndRobbersFile(int merchants, int robbers, int capacity)
{
    QByteArray text = "title = \"Купцы\"\nstatement = \"Все на правый берег.\"\n[boat]\nname = \"Лодка\"\n";
    text += "capacity = " + QByteArray::number(capacity) + '\n';
    QByteArrayList many;
    QByteArrayList few;
    for (int f = 0; f < merchants + robbers; ++f) {
        const QByteArray name = (f < merchants ? "Купец " : "Разбойник ") + QByteArray::number(f + 1);
        text += "[[figure]]\nname = \"" + name + "\"\nlabel = \"Ф" + QByteArray::number(f + 1) + "\"\n";
        (f < merchants ? few : many) << '"' + name + '"';
    }
    if (!many.isEmpty() && !few.isEmpty())
        text += "[[loss]]\nmany = [" + many.join(", ") + "]\nfew = [" + few.join(", ")
            + "]\nmessage = \"Ограбили!\"\n";
    return text;
}

// Every puzzle file the program ships or the tests read.
QStringList everyPuzzleFile()
{
    QStringList files;
    for (const char *folder : {"/assets/puzzles", "/puzzles", "/tests/puzzles"}) {
        const QDir dir(QStringLiteral(VELMIRY_SOURCE_DIR) + QLatin1String(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.toml")}, QDir::Files))
            files << dir.filePath(name);
    }
    return files;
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
    void sixteenFiguresAgainstACountOverKinds_data();
    void sixteenFiguresAgainstACountOverKinds();
    void theSummaryFindsWhatTheWholeSearchFinds_data();
    void theSummaryFindsWhatTheWholeSearchFinds();
    void aStopEndsTheSummary();
    void eachRuleMovesWhatItsTicksMoveInTheWindow();
    void planCountsAreExact_data();
    void planCountsAreExact();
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

void TestStateSpace::sixteenFiguresAgainstACountOverKinds_data()
{
    QTest::addColumn<int>("merchants");
    QTest::addColumn<int>("robbers");
    QTest::addColumn<QString>("plans"); // worked out apart, as the count over kinds must give too
    // Past 64 bits: 15 crossings, three over and one back, each choosing among all on its bank.
    QTest::newRow("sixteen without a loss") << 16 << 0 << "5459073908185497600000";
    QTest::newRow("eight merchants, eight robbers") << 8 << 8 << "1182259106775040000";
}

// The largest puzzles the format allows, boat for three, searched without keeping crossings (the
// whole search of hundreds of thousands of crossings is too slow under memcheck).
void TestStateSpace::sixteenFiguresAgainstACountOverKinds()
{
    QFETCH(int, merchants);
    QFETCH(int, robbers);
    QFETCH(QString, plans);
    const LoadResult loaded
        = parsePuzzle(merchantsAndRobbersFile(merchants, robbers, 3), QStringLiteral("купцы.toml"), QString());
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    const KindCount expected = countOverKinds(merchants, robbers, 3);
    const SearchSummary summary = summarizeStateSpace(loaded.definition->puzzle);
    QCOMPARE((long long)(summary.positions), expected.positions);
    QCOMPARE((long long)(summary.losing), expected.losing);
    QCOMPARE(summary.crossings, expected.crossings);
    QCOMPARE(summary.shortestLength, expected.shortest);
    QCOMPARE(expected.shortestPlans.toString(), plans);
    QCOMPARE(summary.shortestPlans.toString(), plans);
    QCOMPARE(int(summary.shortestPlanBanks.size()), expected.shortest + 1);
    QVERIFY(!summary.stopped);
}

void TestStateSpace::theSummaryFindsWhatTheWholeSearchFinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byKinds");
    for (const QString &file : everyPuzzleFile())
        for (bool byKinds : {false, true})
            QTest::newRow(qPrintable(QFileInfo(file).fileName() + (byKinds ? QStringLiteral(" by kinds") : QString())))
                << file << byKinds;
}

// The summary keeps no crossing, yet counts what the search that keeps them counts, and its plan
// is the first one the map numbers.
void TestStateSpace::theSummaryFindsWhatTheWholeSearchFinds()
{
    QFETCH(QString, file);
    QFETCH(bool, byKinds);
    const LoadResult loaded = loadPuzzleFile(file);
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    const StateSpace space = exploreStateSpace(loaded.definition->puzzle, byKinds);
    const SearchSummary summary = summarizeStateSpace(loaded.definition->puzzle, byKinds);
    QCOMPARE(summary.positions, int(space.positions.size()));
    QCOMPARE(summary.losing, space.losingCount());
    QCOMPARE(summary.crossings, (long long)(space.crossings.size()));
    QCOMPARE(summary.shortestLength, space.shortestLength);
    QCOMPARE(summary.shortestPlans, space.shortestPlans);
    std::vector<Banks> first;
    for (int p : shortestPlan(space, 1))
        first.push_back(space.positions[std::size_t(p)].banks);
    QVERIFY(!first.empty());
    QVERIFY(summary.shortestPlanBanks == first);
}

void TestStateSpace::aStopEndsTheSummary()
{
    const LoadResult loaded = parsePuzzle(merchantsAndRobbersFile(6, 6, 3), QStringLiteral("купцы.toml"), QString());
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    std::atomic_bool stop = false;
    const SearchSummary whole = summarizeStateSpace(loaded.definition->puzzle, false, &stop);
    QVERIFY(!whole.stopped);
    QVERIFY(whole.positions > 4096);
    stop = true;
    const SearchSummary stopped = summarizeStateSpace(loaded.definition->puzzle, false, &stop);
    QVERIFY(stopped.stopped);
    QVERIFY(stopped.positions < whole.positions);
    QCOMPARE(stopped.shortestLength, -1);
    QVERIFY(stopped.shortestPlanBanks.empty());
}

// Rules that overlap, as a puzzle's own table may give them: a tick of a pair moves the first rule
// in order that takes it whose figures stand at the boat, which may be one of the pair alone, or
// nobody at all; the search's crossings are those of the window's own step, rule by rule.
void TestStateSpace::eachRuleMovesWhatItsTicksMoveInTheWindow()
{
    enum class F { A, B, C };
    static constexpr QStringView items[] = {u"a", u"b", u"c", u"пусто"};
    static constexpr Figure figures[] = {{u"A", u"A", u"A", 0}, {u"B", u"B", u"B", 1}, {u"C", u"C", u"C", 2}};
    static const MoveRule rules[] = {{F::A | F::B}, {Figures(F::C), Figures(F::A)}, {Figures(F::B)},
        {F::B | F::C}, {Figures(F::A)}, {Figures(F::C)}, {}};
    Puzzle puzzle {items, figures, u"Лодка", Gender::Feminine, u"в лодке", rules, Selection::PairMemory};
    puzzle.emptyItem = 3;
    const StateSpace space = exploreStateSpace(puzzle);
    QCOMPARE(int(space.positions.size()), 15); // all but everyone on the right with the boat on the left
    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        const StatePosition &position = space.positions[p];
        const Direction direction = position.banks.boat == Bank::Left ? Direction::Right : Direction::Left;
        std::vector<int> expected;
        if (!position.goal)
            for (const MoveRule &rule : rules) {
                Items ticked = rule.moves.isEmpty() ? item(3) : 0;
                for (int f = 0; f < 3; ++f)
                    ticked |= rule.moves.has(f) ? item(f) : 0;
                const CommandFromPosition command = commandFrom(puzzle, position.banks, ticked, direction);
                const int to = command.moved ? space.find(command.after) : -1;
                if (command.moved && std::ranges::find(expected, to) == expected.end())
                    expected.push_back(to);
            }
        std::vector<int> found;
        for (int c : position.crossings)
            found.push_back(space.crossings[std::size_t(c)].to);
        QCOMPARE(found, expected);
    }
}

void TestStateSpace::planCountsAreExact_data()
{
    QTest::addColumn<quint64>("a");
    QTest::addColumn<quint64>("b");
    QTest::addColumn<int>("times"); // a + b, added to itself this many times
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("total");
    constexpr quint64 top = ~quint64(0);
    QTest::newRow("zero") << quint64(0) << quint64(0) << 1 << "0" << "0";
    QTest::newRow("2^32 from below") << quint64(0xffffffffu) << quint64(1) << 1 << "4294967296" << "4294967296";
    QTest::newRow("2^64 from below") << top << quint64(1) << 1 << "18446744073709551616"
                                     << "18446744073709551616";
    QTest::newRow("past 64 bits by a carry in both limbs")
        << top << top << 2 << "36893488147419103230" << "73786976294838206460";
    QTest::newRow("2^70") << quint64(1) << (quint64(1) << 63) - 1 << 128 << "9223372036854775808"
                          << "1180591620717411303424";
}

// Sums past 2^32 and 2^64, the digits of each, and subtraction back down with a borrow across limbs.
void TestStateSpace::planCountsAreExact()
{
    QFETCH(quint64, a);
    QFETCH(quint64, b);
    QFETCH(int, times);
    QFETCH(QString, sum);
    QFETCH(QString, total);
    PlanCount counted(a);
    counted += PlanCount(b);
    QCOMPARE(counted.toString(), sum);
    const PlanCount once = counted;
    PlanCount many;
    for (int i = 0; i < times; ++i)
        many += once;
    QCOMPARE(many.toString(), total);
    QVERIFY(many >= once);
    QCOMPARE(many == once, times == 1);
    // Back down: what was added comes off again, to a count that fits in 64 bits when it began so.
    for (int i = 1; i < times; ++i)
        many -= once;
    QCOMPARE(many, once);
    many -= PlanCount(b);
    QCOMPARE(many, PlanCount(a));
    QCOMPARE(many.toString(), QString::number(a));
    QCOMPARE(many.isZero(), a == 0);
    const bool fits = a + b >= a; // in 64 bits
    QCOMPARE(once.toLongLong().has_value(), fits && a + b <= quint64(std::numeric_limits<long long>::max()));
    QCOMPARE(once > PlanCount(~quint64(0)), !fits);
}

QTEST_GUILESS_MAIN(TestStateSpace)
#include "tst_statespace.moc"

