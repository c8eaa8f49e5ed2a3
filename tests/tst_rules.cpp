// The puzzle rules without any window: conflict states, reachable moves, selection and solutions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "banks.h"
#include "crossing.h"
#include "puzzlefile.h"
#include "puzzles.h"
#include "script.h"
#include "solutions.h"
#include "stepview.h"

#include <QQueue>
#include <QTest>

#include <limits>
#include <map>
#include <memory>
#include <utility>

using namespace velmiry;
using namespace velmiry::test;

// Checks the game at three levels: crossingStep and failure, which judge a position handed to
// them, CrossingModel, which carries position, row number and click memory from call to call, and
// crossingView, which gives the full result of one command. Tables spell positions, clicks and
// loads as Russian text, and helpers turn that text into Banks, box masks and Actions, so the
// wording must match the puzzles' own names. Two tests share explore, a breadth-first walk that
// hands each successful move to a checking lambda. Q_DECLARE_METATYPE lets the two enums travel
// through test columns.
Q_DECLARE_METATYPE(velmiry::Direction)
Q_DECLARE_METATYPE(velmiry::StatusColour)

namespace {

// Identifies a position in the search by the right bank and the boat alone. The left bank can be
// left out because a figure not on the right is on the left.
std::pair<unsigned, Bank> key(const Banks &banks)
{
    return {banks.right.bits(), banks.boat};
}

// A puzzle file of the library, read once and kept for every row that names it.
const Puzzle *filePuzzle(const QString &name)
{
    // The map lives as long as the program, and its shared pointers keep the definitions alive.
    // Test rows hold only raw Puzzle pointers, so dropping this cache would leave them dangling.
    static std::map<QString, std::shared_ptr<const PuzzleDefinition>> read;
    auto found = read.find(name);
    if (found == read.end()) {
        // The path is built from the source directory fixed at compile time, so the test finds the
        // puzzles from whatever directory it is started in.
        const LoadResult loaded
            = loadPuzzleFile(QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles/%1.toml").arg(name));
        // Rows are built before their test body runs, so there is no puzzle to return and no check
        // to fail here. qFatal ends the whole run with the loader's message.
        if (!loaded.definition)
            qFatal("%s", qPrintable(loaded.error));
        found = read.emplace(name, loaded.definition).first;
    }
    return &found->second->puzzle;
}

// The mask with one bit for each box: four boxes give 16 - 1 = 15, binary 1111. The empty box,
// where a puzzle has one, counts too.
Items everyBox(const Puzzle &puzzle)
{
    return item(int(puzzle.items.size())) - 1;
}

// Every command a pupil could give from every position reached without a loss.
template <class Visit> void explore(const Puzzle &puzzle, Visit visit)
{
    // Crossings needed to reach each position, which also serves as the visited set: a key present
    // here has already been queued.
    std::map<std::pair<unsigned, Bank>, int> depth;
    QQueue<Banks> queue;
    const Banks start = startBanks(puzzle);
    depth[key(start)] = 0;
    queue.enqueue(start);
    // First in, first out order makes the walk breadth first, so the depth stored when a position
    // is first met is the smallest one. A stack in place of the queue would break
    // shortestSolution.
    while (!queue.isEmpty()) {
        const Banks banks = queue.dequeue();
        const int next = depth[key(banks)] + 1;
        // Counting from 1 to the full mask gives each non-empty set of ticked boxes once, for
        // example 1 to 15 with four boxes. Impossible sets are offered too, and the outcome check
        // below drops them.
        for (Items ticked = 1; ticked <= everyBox(puzzle); ++ticked)
            for (Direction direction : {Direction::Right, Direction::Left}) {
                const StepResult step = crossingStep(puzzle, banks, ticked, direction);
                if (step.outcome != Outcome::Moved)
                    continue;
                // The visitor is called before the check for known positions, so it also sees
                // moves that lose, solve or lead back to an earlier position.
                visit(banks, ticked, direction, step, next);
                // Lost and solved positions are reported but not queued, because the game ends
                // there. Queuing a lost one would let the search find solutions that pass through
                // a loss.
                if (step.failure.isEmpty() && !step.solved && !depth.contains(key(step.banks))) {
                    depth[key(step.banks)] = next;
                    queue.enqueue(step.banks);
                }
            }
    }
}

} // namespace

// Qt Test runs the private slots as tests and, before each one, the slot of the same name ending
// in _data, which fills its table. Renaming a test means renaming its _data slot as well, or the
// test loses its rows.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void wolfGoatCabbageIsLostInExactlyTheFourListedStates();
    void verdicts_data();
    void verdicts();
    void everyMoveLeavesFromTheBoatsBank_data();
    void everyMoveLeavesFromTheBoatsBank();
    void shortestSolution_data();
    void shortestSolution();
    // Shares its rows with boxesOutsideThePassengerGroupAreIgnored, so a solution added to that
    // one table is checked by both tests.
    void solutionScriptsSolveOnTheRulesAlone_data() { solutions::addSolutionRows(); }
    void solutionScriptsSolveOnTheRulesAlone();
    void clicksLeaveOnlyALoadTheBoatCarries_data();
    void clicksLeaveOnlyALoadTheBoatCarries();
    void selection_data();
    void selection();
    void boxesOutsideThePassengerGroupAreIgnored_data() { solutions::addSolutionRows(); }
    void boxesOutsideThePassengerGroupAreIgnored();
    void modelKeepsItsGame();
    void commandGivesAllTheWindowShowsAndSays_data();
    void commandGivesAllTheWindowShowsAndSays();
    void refusalsSayWhy_data();
    void refusalsSayWhy();
};

// The puzzle's text: the goat must never stay with the wolf, nor the cabbage with the goat, without
// the man; all three together are no loss. Every position of the sixteen is judged.
void TestRules::wolfGoatCabbageIsLostInExactlyTheFourListedStates()
{
    const Puzzle &puzzle = puzzles::wolfGoatCabbage();
    // The keys are compared with the text from describe, so figures must stand in the puzzle's
    // order, wolf, cabbage, goat, and not in the order of the boxes. In each entry the quarrelling
    // pair is on the bank opposite the boat.
    const std::map<QString, QString> lost {
        {QStringLiteral("капуста | волк коза, лодка слева"),
            QStringLiteral("Волк съел козу! Начните заново")},
        {QStringLiteral("волк коза | капуста, лодка справа"),
            QStringLiteral("Волк съел козу! Начните заново")},
        {QStringLiteral("волк | капуста коза, лодка слева"),
            QStringLiteral("Коза съела капусту! Начните заново")},
        {QStringLiteral("капуста коза | волк, лодка справа"),
            QStringLiteral("Коза съела капусту! Начните заново")},
    };
    // Three figures give eight possible right banks, and two places for the boat make sixteen
    // positions. Some of them cannot come up in play, but the verdict is checked there too.
    for (unsigned right = 0; right < 8; ++right)
        for (Bank boat : {Bank::Left, Bank::Right}) {
            // The left bank is the complement within the three figure bits: right = 5 (101) leaves
            // left = 2 (010), so each figure stands on exactly one bank.
            const Banks banks {Figures::fromBits(7 & ~right), Figures::fromBits(right), boat};
            const QString position = describe(puzzle, banks);
            const auto found = lost.find(position);
            // A position missing from the table must give an empty verdict, so the test catches a
            // false loss as well as a missed one.
            QVERIFY2(failure(puzzle, banks) == (found == lost.end() ? QString() : found->second),
                qPrintable(position));
        }
}

void TestRules::verdicts_data()
{
    // The column names and types here must match the QFETCH lines of verdicts exactly, since Qt
    // Test looks the values up by name at run time.
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("failure");
    // One row for each conflict where it alone holds, then the near misses the puzzle's text allows.
    const Puzzle *wolves = &puzzles::goatCabbageWolvesDog();
    QTest::newRow("wolves: one wolf with the goat")
        << wolves << "волк 1 коза | волк 2 собака капуста, лодка справа"
        << "Волк съел козу! Начните заново";
    QTest::newRow("wolves: the other wolf with the goat")
        << wolves << "волк 1 собака капуста | волк 2 коза, лодка слева"
        << "Волк съел козу! Начните заново";
    QTest::newRow("wolves: one wolf with the dog")
        << wolves << "волк 2 собака | волк 1 коза капуста, лодка справа"
        << "Волк подрался с собакой! Начните заново";
    QTest::newRow("wolves: the dog with the goat")
        << wolves << "коза собака | волк 1 волк 2 капуста, лодка справа"
        << "Собака повздорила с козой! Начните заново";
    QTest::newRow("wolves: the goat with the cabbage")
        << wolves << "волк 1 волк 2 собака | коза капуста, лодка слева"
        << "Коза съела капусту! Начните заново";
    // The goat and the dog do quarrel when left alone, but here they are on the boat's bank with
    // the man. Only the wolves and the cabbage are judged.
    QTest::newRow("wolves: two wolves and the cabbage are safe")
        << wolves << "волк 1 волк 2 капуста | коза собака, лодка справа"
        << "";
    QTest::newRow("wolves: the goat alone is safe")
        << wolves << "коза | волк 1 волк 2 собака капуста, лодка справа"
        << "";
    // Two conflicts are laid out, but the boat is on the left, so wolf 1 beside the goat is not
    // reported. The verdict comes from wolf 2 and the dog on the right.
    QTest::newRow("wolves: the man watches his own bank")
        << wolves << "волк 1 коза | волк 2 собака капуста, лодка слева"
        << "Волк подрался с собакой! Начните заново";

    const Puzzle *merchants = &puzzles::merchantsAndRobbers();
    QTest::newRow("merchants: outnumbered on the left")
        << merchants << "купец 1 разбойник 1 разбойник 2 | купец 2 купец 3 разбойник 3, лодка справа"
        << "Разбойники убили купцов! Начните заново";
    QTest::newRow("merchants: outnumbered on the right")
        << merchants << "купец 2 купец 3 разбойник 3 | купец 1 разбойник 1 разбойник 2, лодка слева"
        << "Разбойники убили купцов! Начните заново";
    // The same banks as in the first merchants row with only the boat moved to the left, which
    // shows that the boat's place alone decides which bank is judged.
    QTest::newRow("merchants: the boat's bank is not judged")
        << merchants << "купец 1 разбойник 1 разбойник 2 | купец 2 купец 3 разбойник 3, лодка слева"
        << "";
    // Two robbers against no merchants is no loss, so a bare comparison of the counts would be
    // wrong: there must be at least one merchant to harm.
    QTest::newRow("merchants: robbers without merchants")
        << merchants << "разбойник 1 разбойник 2 | купец 1 купец 2 купец 3 разбойник 3, лодка справа"
        << "";
    // One against one is allowed, so the robbers must be strictly more than the merchants.
    QTest::newRow("merchants: as many robbers as merchants")
        << merchants << "купец 1 разбойник 1 | купец 2 купец 3 разбойник 2 разбойник 3, лодка справа"
        << "";

    const Puzzle *ferry = &puzzles::foxRoostersGrains();
    QTest::newRow("ferry: the fox with a rooster")
        << ferry << "лиса петух 2 | петух 1 зёрнышко 1 зёрнышко 2, лодка справа"
        << "Лиса съела петуха! Начните заново";
    // This row and the one named for the fox with the grains use the same banks with the boat on
    // opposite sides. Between them they judge first the two roosters, then the fox and the grains.
    QTest::newRow("ferry: the roosters alone are safe")
        << ferry << "лиса зёрнышко 1 зёрнышко 2 | петух 1 петух 2, лодка слева"
        << "";
    QTest::newRow("ferry: a rooster and a grain alone")
        << ferry << "петух 1 зёрнышко 2 | лиса петух 2 зёрнышко 1, лодка справа"
        << "Петух склевал зернышко! Начните заново";
    QTest::newRow("ferry: the fox with the grains is safe")
        << ferry << "лиса зёрнышко 1 зёрнышко 2 | петух 1 петух 2, лодка справа"
        << "";
    // The fox with the rooster and the rooster with the grain both hold on the left. Only one
    // message is given, that of the rooster and the grain, so the order in which conflicts are
    // judged matters.
    QTest::newRow("ferry: both conflicts, the later message")
        << ferry << "лиса петух 1 зёрнышко 1 | петух 2 зёрнышко 2, лодка справа"
        << "Петух склевал зернышко! Начните заново";
}

// Each verdict stated from the puzzle's text, in positions where exactly the named conflict holds.
void TestRules::verdicts()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, position);
    QFETCH(QString, failure);
    // The namespace is spelled out because QFETCH has declared a local variable named failure,
    // which hides the function.
    QCOMPARE(velmiry::failure(*puzzle, parseBanks(*puzzle, position)), failure);
}

void TestRules::everyMoveLeavesFromTheBoatsBank_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    // The most figures that may cross at once. It is an upper bound on the count only; which
    // figures may go together is checked by clicksLeaveOnlyALoadTheBoatCarries.
    QTest::addColumn<int>("capacity");
    QTest::newRow("tourists") << &puzzles::tourists() << 2;
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << 1;
    QTest::newRow("merchants and robbers") << &puzzles::merchantsAndRobbers() << 2;
    QTest::newRow("fox, roosters, grains") << &puzzles::foxRoostersGrains() << 2;
    QTest::newRow("goat, cabbage, wolves, dog") << &puzzles::goatCabbageWolvesDog() << 2;
}

void TestRules::everyMoveLeavesFromTheBoatsBank()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(int, capacity);
    // Counts the visits, because a walk that found no legal move would otherwise pass without
    // running a single check.
    int moves = 0;
    explore(
        *puzzle, [&](const Banks &before, Items ticked, Direction direction, const StepResult &step, int) {
            ++moves;
            // A direction names where the boat is going, so a move to the right has to start from
            // the left bank.
            const Bank from = direction == Direction::Right ? Bank::Left : Bank::Right;
            const Bank to = direction == Direction::Right ? Bank::Right : Bank::Left;
            // A failed check returns from this lambda only, so the walk goes on with the next
            // move.
            QCOMPARE(before.boat, from);
            QCOMPARE(step.banks.boat, to);
            QCOMPARE(step.direction, direction);
            QVERIFY2(before.on(from).contains(step.moved), "only figures on the boat's bank cross");
            // Together with the next line this fixes both banks completely: the load is added on
            // one side and taken off the other, and no other figure changes place.
            QCOMPARE(step.banks.on(to), before.on(to) | step.moved);
            QCOMPARE(step.banks.on(from), before.on(from).without(step.moved));
            QVERIFY(step.moved.count() <= capacity);
            // Figures and boxes are numbered separately, so each figure is traced to its box
            // through its item field. The check runs one way: whoever crossed was ticked, but it
            // does not ask that each ticked box sent somebody.
            for (std::size_t f = 0; f < puzzle->figures.size(); ++f)
                if (step.moved.has(int(f)))
                    QVERIFY2(ticked & item(puzzle->figures[f].item), "only ticked figures cross");
            QCOMPARE(step.row.arrow, to == Bank::Right ? QStringLiteral("->") : QStringLiteral("<-"));
        });
    QVERIFY(moves > 0);
}

void TestRules::shortestSolution_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    // Single trips are counted, so there and back makes two. As the boat starts on the left and
    // everyone must end on the right, each number is odd.
    QTest::addColumn<int>("crossings");
    QTest::newRow("tourists") << &puzzles::tourists() << 9;
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << 7;
    QTest::newRow("merchants and robbers") << &puzzles::merchantsAndRobbers() << 9;
    QTest::newRow("fox, roosters, grains") << &puzzles::foxRoostersGrains() << 7;
    QTest::newRow("goat, cabbage, wolves, dog") << &puzzles::goatCabbageWolvesDog() << 7;
}

void TestRules::shortestSolution()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(int, crossings);
    // Zero stands for no solution found. It can't be mistaken for a real length, because explore
    // reports the first crossing as depth 1, and an unsolvable puzzle then fails the comparison.
    int shortest = 0;
    explore(*puzzle, [&](const Banks &, Items, Direction, const StepResult &step, int depth) {
        if (step.solved && (shortest == 0 || depth < shortest))
            shortest = depth;
    });
    QCOMPARE(shortest, crossings);
}

// The scripts the window tests play are real solutions of the rules, of the length they claim.
void TestRules::solutionScriptsSolveOnTheRulesAlone()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, script);
    QFETCH(int, crossings);
    const QList<Action> actions = parseScript(script);
    // Each action must be one crossing. The length is checked before the replay, since the loop
    // uses the last index to decide where the solution should come.
    QCOMPARE(actions.size(), crossings);
    Banks banks = startBanks(*puzzle);
    for (int i = 0; i < actions.size(); ++i) {
        const StepResult step
            = crossingStep(*puzzle, banks, boxes(*puzzle, actions[i].captions), actions[i].direction);
        QCOMPARE(step.outcome, Outcome::Moved);
        QCOMPARE(step.failure, QString());
        // Solved must be true at the last crossing and false at all earlier ones, so a script with
        // spare moves after the solution fails as surely as one that stops short.
        QCOMPARE(step.solved, i == actions.size() - 1);
        // The position is handed on by value from step to step; no model is involved, so the
        // script is tested against crossingStep alone.
        banks = step.banks;
    }
}

void TestRules::clicksLeaveOnlyALoadTheBoatCarries_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    // Every load the boat may carry, from the puzzle's text; any two figures where the text says
    // "two" and the empty crossing alone.
    QTest::addColumn<QStringList>("loads");
    // The strings must equal what captions returns: box captions joined by " + " in the group's
    // order. "Брат 2 + Брат 1" would never match.
    QTest::newRow("tourists: one adult or two children")
        << &puzzles::tourists() << QStringList {"Мать", "Отец", "Брат 1", "Брат 2", "Брат 1 + Брат 2"};
    QTest::newRow("wolf, goat, cabbage: one of them")
        << &puzzles::wolfGoatCabbage() << QStringList {"волк", "коза", "капуста", "пусто"};
    for (const Puzzle *pairs :
        {&puzzles::merchantsAndRobbers(), &puzzles::foxRoostersGrains(), &puzzles::goatCabbageWolvesDog()}) {
        QStringList loads;
        // The empty crossing is listed as a load by itself but kept out of the pairs, because
        // nobody can go along with it.
        const int empty = pairs->emptyItem;
        for (int i = 0; i < int(pairs->items.size()); ++i) {
            loads << pairs->items[std::size_t(i)].toString();
            // Starting at i + 1 gives each pair once and in the group's order. Six figure boxes,
            // for example, give 6 single loads and 15 pairs.
            for (int j = i + 1; j < int(pairs->items.size()); ++j)
                if (i != empty && j != empty)
                    loads << captions(*pairs, item(i) | item(j));
        }
        // The rows are told apart by the caption of the puzzle's first box, which therefore should
        // differ between the three puzzles.
        QTest::newRow(qPrintable(QStringLiteral("two of %1").arg(pairs->items.front()))) << pairs << loads;
    }
}

// Every sequence of up to five clicks from an empty group, with the box's own tick first as the
// group does it, leaves nothing or a load the boat may carry ticked.
void TestRules::clicksLeaveOnlyALoadTheBoatCarries()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QStringList, loads);
    const int size = int(puzzle->items.size());
    int sequences = 1;
    // The number of sequences is the number of boxes to the fifth power: 1024 for four boxes, 7776
    // for six. One more click multiplies the running time by the number of boxes.
    for (int n = 0; n < 5; ++n)
        sequences *= size;
    for (int sequence = 0; sequence < sequences; ++sequence) {
        // A new model for each sequence, so that no click memory leaks in from the one before.
        CrossingModel model(*puzzle);
        Items ticked = 0;
        QStringList clicked;
        // Reads the sequence number as five digits in base size, lowest first. With four boxes, 6
        // gives 6 % 4 = 2, then 1, then zeros: clicks on boxes 2, 1, 0, 0, 0.
        for (int rest = sequence, n = 0; n < 5; ++n, rest /= size) {
            const int index = rest % size;
            clicked << puzzle->items[std::size_t(index)].toString();
            ticked ^= item(index);
            // select gets the box's state after the click and answers with the boxes to untick.
            // Passing the state from before the click would turn ticks into unticks in the model's
            // eyes.
            ticked &= ~model.select(index, ticked & item(index));
            // Checked after every click, so the shorter sequences are covered as the beginnings of
            // the longer ones.
            QVERIFY2(ticked == 0 || loads.contains(captions(*puzzle, ticked)),
                qPrintable(QStringLiteral("%1 leaves %2")
                               .arg(clicked.join(QStringLiteral(", ")), captions(*puzzle, ticked))));
        }
    }
}

void TestRules::selection_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    // Clicks in the notation of script.h: "нажать ->" is a step, which unticks every box as the window
    // does (a classic puzzle keeps its memory, a plain one forgets); "заново" is a restart, which
    // forgets a classic memory but keeps the ticks.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("ticked"); // in the group's order, joined by " + "

    const Puzzle *merchants = &puzzles::merchantsAndRobbers();
    const Puzzle *ferry = &puzzles::foxRoostersGrains();
    const Puzzle *wolves = &puzzles::goatCabbageWolvesDog();
    const Puzzle *tourists = &puzzles::tourists();
    const Puzzle *wgc = &puzzles::wolfGoatCabbage();
    QTest::newRow("tourists: a brother unticks the mother") << tourists << "клик Мать; клик Брат 1"
                                                            << "Брат 1";
    QTest::newRow("tourists: the father unticks both brothers")
        << tourists << "клик Брат 1; клик Брат 2; клик Отец"
        << "Отец";
    QTest::newRow("tourists: two brothers go together") << tourists << "клик Брат 1; клик Брат 2"
                                                        << "Брат 1 + Брат 2";
    QTest::newRow("tourists: unticking one brother keeps the other")
        << tourists << "клик Брат 1; клик Брат 2; клик Брат 2"
        << "Брат 1";
    QTest::newRow("tourists: the mother unticks the father") << tourists << "клик Отец; клик Мать"
                                                             << "Мать";
    QTest::newRow("wgc: one at a time") << wgc << "клик коза; клик волк"
                                        << "волк";
    QTest::newRow("wgc: empty unticks the rest") << wgc << "клик капуста; клик пусто"
                                                 << "пусто";
    QTest::newRow("wgc: clicking the ticked box unticks it") << wgc << "клик коза; клик коза"
                                                             << "";
    // The three clicks tick, untick and tick again. They take up one place in the memory, not two
    // or three, so the second merchant still fits beside the first.
    QTest::newRow("a box clicked three times, then another: both ticked")
        << merchants << "клик купец 1; клик купец 1; клик купец 1; клик купец 2"
        << "купец 1 + купец 2";
    QTest::newRow("a third box drops the older")
        << merchants << "клик купец 1; клик купец 2; клик разбойник 1"
        << "купец 2 + разбойник 1";
    QTest::newRow("a fourth box drops the older again")
        << merchants << "клик купец 1; клик купец 2; клик разбойник 1; клик разбойник 2"
        << "разбойник 1 + разбойник 2";
    // The memory holds merchants 1 and 2 even after 2 is unticked. Merchant 3 pushes out the
    // older, merchant 1, and unticks it, so merchant 3 is left alone.
    QTest::newRow("unticking the newer does not forget it")
        << merchants << "клик купец 1; клик купец 2; клик купец 2; клик купец 3"
        << "купец 3";
    QTest::newRow("unticking the older does not forget it")
        << merchants << "клик купец 1; клик купец 2; клик купец 1; клик купец 3"
        << "купец 2 + купец 3";
    QTest::newRow("a box ticked and unticked is still remembered")
        << merchants << "клик купец 1; клик купец 1; клик купец 2; клик купец 3"
        << "купец 2 + купец 3";
    // After the step the memory is still merchant 1, then robber 1. Ticking merchant 1 again does
    // not make it newer, so merchant 2 pushes it out and stays alone.
    QTest::newRow("the memory outlives a step")
        << merchants << "клик купец 1; клик разбойник 1; нажать ->; клик купец 1; клик купец 2"
        << "купец 2";
    // Continues the row above: the memory is now robber 1 and merchant 2, so merchant 1 comes in
    // as new and pushes out the robber, who is no longer ticked. Both merchants stay.
    QTest::newRow("the memory outlives a step, then the pair")
        << merchants << "клик купец 1; клик разбойник 1; нажать ->; клик купец 1; клик купец 2; клик купец 1"
        << "купец 1 + купец 2";
    // The restart empties the memory while two boxes stay ticked. Merchant 3 and robber 1 then
    // fill it from scratch, and nothing is left to push out the first two.
    QTest::newRow("forgetting keeps the ticks: four at once")
        << merchants << "клик купец 1; клик купец 2; заново; клик купец 3; клик разбойник 1"
        << "купец 1 + купец 2 + купец 3 + разбойник 1";
    QTest::newRow("ferry: a third figure drops the older")
        << ferry << "клик лиса; клик петух 1; клик зернышко 1"
        << "петух 1 + зернышко 1";
    QTest::newRow("ferry: empty unticks every figure") << ferry << "клик лиса; клик петух 1; клик пусто"
                                                       << "пусто";
    QTest::newRow("ferry: a figure unticks empty") << ferry << "клик пусто; клик лиса"
                                                   << "лиса";
    // Had the empty box taken a place in the memory, the fox would be gone by the time the rooster
    // came. Either way the end result is a pair, with no trace of the empty box.
    QTest::newRow("ferry: empty is not remembered")
        << ferry << "клик лиса; клик пусто; клик петух 1; клик зернышко 1"
        << "петух 1 + зернышко 1";
    // The empty box unticks fox and rooster but leaves them remembered, the fox as the older.
    // Ticking the fox again does not renew it, so the grain pushes it out and stays alone.
    QTest::newRow("ferry: empty does not forget")
        << ferry << "клик лиса; клик петух 1; клик пусто; клик лиса; клик зернышко 1"
        << "зернышко 1";
    QTest::newRow("ferry: a figure clicked three times, then another")
        << ferry << "клик петух 2; клик петух 2; клик петух 2; клик зернышко 2"
        << "петух 2 + зернышко 2";
    QTest::newRow("wolves: a third drops the older") << wolves << "клик волк 1; клик волк 2; клик коза"
                                                     << "волк 2 + коза";
    QTest::newRow("wolves: unticking keeps the memory")
        << wolves << "клик волк 1; клик коза; клик волк 1; клик собака"
        << "коза + собака";
    // The expected text follows the order of the boxes, not of the clicks: the cabbage was ticked
    // first but is written last.
    QTest::newRow("wolves: a box clicked three times, then another")
        << wolves << "клик капуста; клик капуста; клик капуста; клик собака"
        << "собака + капуста";

    // A teacher's puzzle: a box changes only when the pupil changes it, but for the one ticked
    // longest ago in this turn when one more is ticked than the boat holds.
    const Puzzle *children = filePuzzle(QStringLiteral("children-and-pets"));
    const Puzzle *family = filePuzzle(QStringLiteral("family-boat"));
    const Puzzle *ferryman = filePuzzle(QStringLiteral("ferryman"));
    const Puzzle *knights = filePuzzle(QStringLiteral("four-knights-and-squires"));
    QTest::newRow("file: one more than the boat holds drops the oldest")
        << family << "клик Папа; клик Мама; клик Сын" << "Мама + Сын";
    // Under the classic rule the boy would still be remembered as older than the dog and the mouse
    // would untick him. Here each step clears the memory, so both stay.
    QTest::newRow("file: earlier turns are forgotten")
        << children << "клик Мальчик; клик Собака; нажать ->; клик Мальчик; нажать <-; клик Мальчик; клик Мышка"
        << "Мальчик + Мышка";
    // The command must clear the memory even though nobody crossed. Otherwise the father would
    // count as the oldest tick and the son would push him out.
    QTest::newRow("file: a refused command is forgotten")
        << family << "клик Папа; клик Мама; нажать ->; клик Папа; клик Сын" << "Папа + Сын";
    // Differs from the classic puzzles, where an unticked box keeps its place: here the father's
    // place is free again, so the mother stays when the son is ticked.
    QTest::newRow("file: a box unticked is forgotten")
        << family << "клик Мама; клик Папа; клик Папа; клик Сын" << "Мама + Сын";
    // The mother's second tick puts her behind the father in age, so the son pushes out the
    // father. Had she kept her first place, she would have gone instead.
    QTest::newRow("file: ticked again, it is the newest")
        << family << "клик Мама; клик Папа; клик Мама; клик Мама; клик Сын" << "Мама + Сын";
    // The fourth tick is the first one too many for a boat of three, so only Knight 1, ticked
    // longest ago, is dropped.
    QTest::newRow("file: three of a boat of three")
        << knights << "клик Рыцарь 1; клик Оруженосец 1; клик Рыцарь 2; клик Оруженосец 2"
        << "Рыцарь 2 + Оруженосец 1 + Оруженосец 2";
    QTest::newRow("file: the empty box unticks the figures")
        << ferryman << "клик Лиса; клик пусто" << "пусто";
    QTest::newRow("file: a figure unticks the empty box, then two fit")
        << ferryman << "клик пусто; клик Лиса; клик Гусь" << "Лиса + Гусь";
    QTest::newRow("file: the empty box unticked changes nothing else")
        << ferryman << "клик пусто; клик пусто; клик Гусь" << "Гусь";
}

// Plays the window's part without one: it holds the ticks itself, and the model holds only the
// memory and the game. The two meet in the mask that select returns.
void TestRules::selection()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, clicks);
    QFETCH(QString, ticked);
    CrossingModel model(*puzzle);
    // Hides the helper function boxes within this test, so captions are turned into box numbers
    // one by one through boxIndex.
    Items boxes = 0;
    for (const Action &action : parseScript(clicks)) {
        if (action.kind == Action::Go) {
            model.step(boxes, action.direction);
            // The ticks are cleared whatever the step's outcome, as a refused command clears them
            // too. The restart branch leaves them alone on purpose, and the row with four ticks
            // depends on it.
            boxes = 0;
        } else if (action.kind == Action::Again) {
            model.restart();
        } else {
            const int index = boxIndex(*puzzle, action.captions.first());
            boxes ^= item(index); // the click's own tick or untick comes first
            boxes &= ~model.select(index, boxes & item(index));
        }
    }
    QCOMPARE(captions(*puzzle, boxes), ticked);
}

void TestRules::boxesOutsideThePassengerGroupAreIgnored()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, script);
    const int size = int(puzzle->items.size());

    // A click on no box unticks nothing and leaves the memory as it was.
    SelectionMemory memory;
    // Fills the memory with two boxes first, since a stray click that pushed something out of an
    // empty memory would go unnoticed.
    selectionUnticks(*puzzle, memory, 0, true);
    selectionUnticks(*puzzle, memory, 1, true);
    const SelectionMemory before = memory;
    // Covers both sides of the valid range and the edges of a 32-bit mask. Shifting by a negative
    // count or by the full width is undefined in C++, so such numbers must be turned away before
    // any shift.
    for (int index : {-1, size, 31, 32, 1000, std::numeric_limits<int>::min()}) {
        QCOMPARE(selectionUnticks(*puzzle, memory, index, true), Items(0));
        QCOMPARE(memory, before);
    }
    QCOMPARE(item(-1), Items(0));
    QCOMPARE(item(32), Items(0));

    // Ticks beyond the last box are not passengers: alone they ask for one, beside a real
    // selection they change nothing.
    const Banks start = startBanks(*puzzle);
    // The complement of the full box mask: with four boxes, bits 0 to 3 are clear and all higher
    // ones set.
    const Items beyond = ~(item(size) - 1);
    QCOMPARE(crossingStep(*puzzle, start, beyond, Direction::Right).outcome, Outcome::NoPassenger);
    // The first load of a known solution is certain to be legal from the start, so any difference
    // between the two steps below can come only from the extra bits.
    const Items ticked = boxes(*puzzle, parseScript(script).first().captions);
    const StepResult plain = crossingStep(*puzzle, start, ticked, Direction::Right);
    const StepResult extra = crossingStep(*puzzle, start, ticked | beyond, Direction::Right);
    QCOMPARE(plain.outcome, Outcome::Moved);
    QCOMPARE(extra.outcome, Outcome::Moved);
    QCOMPARE(extra.banks, plain.banks);
    QCOMPARE(extra.row, plain.row);
}

// The model takes the position on and numbers rows only on a move; opening again restarts the
// protocol but keeps the position, «Заново» restarts both.
void TestRules::modelKeepsItsGame()
{
    const Puzzle &puzzle = puzzles::wolfGoatCabbage();
    CrossingModel model(puzzle);
    QCOMPARE(model.banks(), parseBanks(puzzle, QStringLiteral("волк капуста коза |, лодка слева")));
    QCOMPARE(model.nextRow(), 1);

    // The boat starts on the left, so going left is impossible. A refusal must leave both the
    // position and the row number as they were.
    StepResult step = model.step(boxes(puzzle, {QStringLiteral("волк")}), Direction::Left).step;
    QCOMPARE(step.outcome, Outcome::Refused);
    QCOMPARE(step.banks, model.banks());
    QCOMPARE(model.nextRow(), 1);
    QCOMPARE(model.step(0, Direction::Right).step.outcome, Outcome::NoPassenger);
    QCOMPARE(model.step(item(1), Direction::None).step.outcome, Outcome::NoDirection);
    QCOMPARE(model.nextRow(), 1);

    step = model.step(boxes(puzzle, {QStringLiteral("коза")}), Direction::Right).step;
    QCOMPARE(step.outcome, Outcome::Moved);
    // The moved figures are numbered by figure and the boxes by item, so the expected bit is taken
    // from figureIndex and not from the box mask.
    QCOMPARE(step.moved, Figures::fromBits(1u << figureIndex(puzzle, QStringLiteral("коза"))));
    // The bank cells show the position after the crossing, in the short protocol form with a space
    // after each name: the goat is already gone from the left cell and stands in the right one.
    QCOMPARE(step.row,
        (ProtocolRow {QStringLiteral("волк кап "), QStringLiteral("коза"), QStringLiteral("->"),
            QStringLiteral("коза ")}));
    QCOMPARE(model.banks(), parseBanks(puzzle, QStringLiteral("волк капуста | коза, лодка справа")));
    QCOMPARE(model.nextRow(), 2);

    // An empty crossing is a real move: no figure changes bank, yet the boat goes over and a row
    // is numbered, with the empty box's caption in the boat cell.
    step = model.step(boxes(puzzle, {QStringLiteral("пусто")}), Direction::Left).step;
    QCOMPARE(step.moved, Figures());
    QCOMPARE(step.row.boat, QStringLiteral("пусто"));
    QCOMPARE(model.nextRow(), 3);

    model.activate();
    QCOMPARE(model.nextRow(), 1);
    QCOMPARE(model.banks(), parseBanks(puzzle, QStringLiteral("волк капуста | коза, лодка слева")));
    QVERIFY(!model.isOver());
    // Left with the cabbage, the goat eats it: the game is over until «Заново».
    model.step(boxes(puzzle, {QStringLiteral("волк")}), Direction::Right);
    QVERIFY(!model.isOver());
    model.step(boxes(puzzle, {QStringLiteral("коза")}), Direction::Left);
    QVERIFY(!model.isOver());
    model.step(boxes(puzzle, {QStringLiteral("пусто")}), Direction::Right);
    QVERIFY(model.isOver());
    model.restart();
    QCOMPARE(model.nextRow(), 1);
    QCOMPARE(model.banks(), startBanks(puzzle));
    QVERIFY(!model.isOver());
}

void TestRules::commandGivesAllTheWindowShowsAndSays_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QStringList>("cells"); // the protocol row in full words; empty when nobody moved
    QTest::addColumn<QStringList>("shown"); // each status text in turn
    QTest::addColumn<StatusColour>("colour");
    QTest::addColumn<bool>("playable"); // the boxes and directions stay enabled
    QTest::addColumn<QString>("spoken");

    const Puzzle *wgc = &puzzles::wolfGoatCabbage();
    const Puzzle *ferry = &puzzles::foxRoostersGrains();
    const Puzzle *tourists = &puzzles::tourists();
    const QString start = QStringLiteral("волк капуста коза |, лодка слева");
    const QString lost = QStringLiteral("капуста коза | волк, лодка справа");
    const auto R = Direction::Right;
    const auto L = Direction::Left;
    const auto none = Direction::None;

    // The window shows the short text while the announcement adds the reason, so the two expected
    // texts differ.
    QTest::newRow("refused") << wgc << start << QStringList {"волк"} << L << QStringList {}
                             << QStringList {"Нельзя выполнить команду"} << StatusColour::Red << true
                             << "Нельзя выполнить команду: лодка с человеком у левого берега.";
    // Kept means that the command sets no colour of its own, unlike the missing direction in the
    // next row, which turns the status red.
    QTest::newRow("no passenger keeps the colour")
        << wgc << start << QStringList {} << R << QStringList {} << QStringList {"Выберите пассажира в лодке"}
        << StatusColour::Kept << true << "Выберите пассажира в лодке.";
    QTest::newRow("no direction") << wgc << start << QStringList {"волк"} << none << QStringList {}
                                  << QStringList {"Выберите направление"} << StatusColour::Red << true
                                  << "Выберите направление.";
    // One empty text is expected, not an empty list: the move clears what the status showed
    // before.
    QTest::newRow("a move empties the status")
        << wgc << start << QStringList {"коза"} << R << QStringList {"волк, капуста", "коза", "направо", "коза"}
        << QStringList {""} << StatusColour::Kept << true
        << "Коза переправилась на правый берег. На левом берегу: волк, капуста. На правом берегу: коза.";
    QTest::newRow("a move that loses")
        << wgc << start << QStringList {"волк"} << R << QStringList {"капуста, коза", "волк", "направо", "волк"}
        << QStringList {"", "Коза съела капусту! Начните заново"} << StatusColour::Red << false
        << "Волк переправился на правый берег. На левом берегу: капуста, коза. На правом берегу: волк. "
           "Коза съела капусту! Начните заново.";
    // The status keeps the built-in spelling with "е" while the announcement uses the figure's
    // "ё". The fox crosses to a rooster but has the man beside it; the loss comes from the left
    // bank.
    QTest::newRow("a verdict heard with the figure's spelling")
        << ferry << "лиса петух 1 зёрнышко 1 зёрнышко 2 | петух 2, лодка слева" << QStringList {"лиса"} << R
        << QStringList {"петух 1, зёрнышко 1, зёрнышко 2", "лиса", "направо", "лиса, петух 2"}
        << QStringList {"", "Петух склевал зернышко! Начните заново"} << StatusColour::Red << false
        << "Лиса переправилась на правый берег. На левом берегу: петух 1, зёрнышко 1, зёрнышко 2. "
           "На правом берегу: лиса, петух 2. Петух склевал зёрнышко! Начните заново.";
    QTest::newRow("a move that solves")
        << wgc << "коза | волк капуста, лодка слева" << QStringList {"коза"} << R
        << QStringList {"никого", "коза", "направо", "волк, капуста, коза"}
        << QStringList {"", "Молодец! Ты выполнил задание!"} << StatusColour::Green << false
        << "Коза переправилась на правый берег. На левом берегу: никого. "
           "На правом берегу: волк, капуста, коза. Молодец! Ты выполнил задание!";
    // The wolf is ticked on the boat's bank and the direction is right, yet nobody moves, because
    // the position is already lost. The prompt for a passenger comes first and the verdict then
    // replaces it.
    QTest::newRow("a finished game moves nobody")
        << wgc << lost << QStringList {"волк"} << L << QStringList {}
        << QStringList {"Выберите пассажира в лодке", "Коза съела капусту! Начните заново"} << StatusColour::Red << false
        << "Задача не решена: коза съела капусту! Чтобы начать снова, нажмите «Заново».";
    // Both the passenger and the direction are missing, and the prompt is for the direction, so
    // that is looked at first.
    QTest::newRow("a finished game judged again after a prompt")
        << tourists << "| мать отец брат 1 брат 2, лодка справа" << QStringList {} << none << QStringList {}
        << QStringList {"Выберите направление", "Молодец! Ты выполнил задание!"} << StatusColour::Green << false
        << "Задача решена. Чтобы начать снова, нажмите «Заново».";
    // A puzzle from a file adds no status text here and leaves the colour alone, so the verdict
    // already on show stays. The groups are still disabled and the result is still spoken.
    QTest::newRow("a made window's finished game keeps its verdict")
        << filePuzzle(QStringLiteral("family-boat")) << "| папа мама сын дочка, лодка справа" << QStringList {}
        << none << QStringList {} << QStringList {} << StatusColour::Kept << false
        << "Задача решена. Чтобы начать снова, нажмите «Заново».";
}

// One command from one position gives every cell, status text, colour and word the window then
// shows and says, with nothing taken from the window.
void TestRules::commandGivesAllTheWindowShowsAndSays()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, position);
    QFETCH(QStringList, ticked);
    QFETCH(Direction, direction);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, shown);
    QFETCH(StatusColour, colour);
    QFETCH(bool, playable);
    QFETCH(QString, spoken);

    const Banks before = parseBanks(*puzzle, position);
    // Row number 7 is unlike the first row of a new game, so the check further down shows that the
    // number passed in comes back unchanged.
    const StepView view = crossingView(*puzzle, before, 7, boxes(*puzzle, ticked), direction);
    const bool moved = view.step.outcome == Outcome::Moved;
    // An empty cells column is how a row of the table says that nobody moved.
    QCOMPARE(moved, !cells.isEmpty());
    if (moved) {
        const ProtocolRow &row = view.spokenRow;
        // These are the cells in full words, with "направо" for the arrow, unlike step.row, which
        // holds the short names and "->".
        QCOMPARE((QStringList {row.left, row.boat, row.arrow, row.right}), cells);
        QCOMPARE(view.row, 7);
    } else {
        QCOMPARE(view.step.banks, before);
    }
    QStringList shownTexts;
    for (const StatusText &text : view.status)
        shownTexts << text.shown;
    QCOMPARE(shownTexts, shown);
    QCOMPARE(view.colour, colour);
    QCOMPARE(view.groupsEnabled, playable);
    // The expected flag is read off the texts, so it is true only when this command shows the
    // praise. The finished family-boat row shows nothing and therefore expects false, although its
    // puzzle is solved.
    QCOMPARE(view.solved, shown.contains(solvedText()));
    QCOMPARE(view.announcement, spoken);
}

void TestRules::refusalsSayWhy_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");

    const Puzzle *family = filePuzzle(QStringLiteral("family-boat"));
    const Puzzle *children = filePuzzle(QStringLiteral("children-and-pets"));
    const Puzzle *soldiers = filePuzzle(QStringLiteral("soldiers-and-boys"));
    const Puzzle *ferryman = filePuzzle(QStringLiteral("ferryman"));
    const QString familyStart = QStringLiteral("папа мама сын дочка |, лодка слева");
    const auto R = Direction::Right;
    const auto L = Direction::Left;
    // For puzzles from files, where the reason is both shown and spoken, one text fills the two
    // columns.
    const auto both = [](const QString &text) { return QStringList {text, text}; };
    // Keeps each refusal to one call: texts[0] becomes the shown column and texts[1] the spoken
    // one, so the list must hold two strings.
    const auto row = [](const char *name, const Puzzle *puzzle, const QString &position,
                         const QStringList &ticked, Direction direction, const QStringList &texts) {
        QTest::newRow(name) << puzzle << position << ticked << direction << texts[0] << texts[1];
    };

    row("too heavy", family, familyStart, {"Мама", "Сын"}, R,
        both("Нельзя выполнить команду: лодка выдержит не больше 100 кг, а в ней 110 кг."));
    row("a soldier with a boy", soldiers, "солдат 1 солдат 2 солдат 3 мальчик 1 мальчик 2 |, лодка слева",
        {"Солдат 1", "Мальчик 1"}, R,
        both("Нельзя выполнить команду: лодка выдержит не больше 60 кг, а в ней 90 кг."));
    row("nobody rows", children, "мальчик девочка собака кошка мышка |, лодка слева", {"Собака", "Кошка"}, R,
        both("Нельзя выполнить команду: никто из них не умеет грести."));
    row("one who cannot row", children, "мальчик девочка собака кошка мышка |, лодка слева", {"Собака"}, R,
        both("Нельзя выполнить команду: собака не умеет грести."));
    // Mother and son alone already weigh 110 kg against a limit of 100, so this load is too heavy
    // as well. The message about places shows that the count is judged before the weight.
    row("more than the boat holds", family, familyStart, {"Папа", "Мама", "Сын"}, R,
        both("Нельзя выполнить команду: в лодке помещаются двое."));
    // The father is on the right and the boat on the left. Only he is named, though the son was
    // ticked too, because the son is on the boat's bank.
    row("on the other bank", family, "мама сын дочка | папа, лодка слева", {"Папа", "Сын"}, R,
        both("Нельзя выполнить команду: папа на другом берегу."));
    row("the boat at the other bank", family, familyStart, {"Сын"}, L,
        both("Нельзя выполнить команду: лодка у левого берега."));
    // The puzzle's own word for the vessel appears in the message, a ferry here instead of a boat.
    row("the ferry at the other bank", ferryman, "лиса гусь капуста кошка мышка |, лодка слева", {"Лиса"}, L,
        both("Нельзя выполнить команду: паром у левого берега."));
    // A built-in window keeps its text on show; the reason is heard.
    row("built-in: on the other bank", &puzzles::merchantsAndRobbers(),
        "купец 2 купец 3 разбойник 1 разбойник 2 разбойник 3 | купец 1, лодка слева", {"купец 1"}, R,
        {"Нельзя выполнить команду", "Нельзя выполнить команду: купец 1 на другом берегу."});
    row("built-in: too heavy", &puzzles::tourists(), "отец мать брат 1 брат 2 |, лодка слева",
        {"Отец", "Мать"}, R, {"Нельзя выполнить команду", "Нельзя выполнить команду: лодка выдержит не больше 80 кг, а в ней 150 кг."});
}

// A refused command says why in the puzzle's own terms: shown in a made window, heard in every one.
void TestRules::refusalsSayWhy()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, position);
    QFETCH(QStringList, ticked);
    QFETCH(Direction, direction);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    const StepView view = crossingView(*puzzle, parseBanks(*puzzle, position), 1, boxes(*puzzle, ticked), direction);
    QCOMPARE(view.step.outcome, Outcome::Refused);
    // Exactly one text is expected, so a refusal neither clears the status first nor adds a
    // verdict after it.
    QCOMPARE(view.status.size(), std::size_t(1));
    QCOMPARE(view.status.front().shown, shown);
    QCOMPARE(view.announcement, spoken);
    QCOMPARE(view.colour, StatusColour::Red);
}

// Starts the tests without creating an application object, so nothing here may need a window or an
// event loop. The moc include after it is required because a class with Q_OBJECT is defined in a
// source file.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
