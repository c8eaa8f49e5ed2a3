// The puzzle rules without any window: conflict states, reachable moves, selection and solutions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossing.h"
#include "puzzles.h"
#include "script.h"
#include "solutions.h"

#include <QHash>
#include <QQueue>
#include <QTest>

#include <limits>

using namespace velmiry;
using namespace velmiry::test;

Q_DECLARE_METATYPE(const velmiry::Puzzle *)

namespace {

QString key(const Scene &scene)
{
    QStringList xs;
    for (int x : scene.figureX)
        xs << QString::number(x);
    return xs.join(u',') + u'/' + QString::number(scene.boatX);
}

Items everyBox(const Puzzle &puzzle)
{
    return item(int(puzzle.items.size())) - 1;
}

// Every command a pupil could give from every state reached without a loss.
template <class Visit> void explore(const Puzzle &puzzle, Visit visit)
{
    QHash<QString, int> depth;
    QQueue<Scene> queue;
    const Scene start = startScene(puzzle);
    depth.insert(key(start), 0);
    queue.enqueue(start);
    while (!queue.isEmpty()) {
        const Scene scene = queue.dequeue();
        for (Items ticked = 1; ticked <= everyBox(puzzle); ++ticked)
            for (Direction direction : {Direction::Right, Direction::Left}) {
                const StepResult step = crossingStep(puzzle, scene, ticked, direction);
                if (step.outcome != Outcome::Moved)
                    continue;
                visit(scene, ticked, direction, step, depth.value(key(scene)) + 1);
                if (step.failure.isEmpty() && !step.solved && !depth.contains(key(step.scene))) {
                    depth.insert(key(step.scene), depth.value(key(scene)) + 1);
                    queue.enqueue(step.scene);
                }
            }
    }
}

int boxIndex(const Puzzle &puzzle, const QString &caption)
{
    for (std::size_t i = 0; i < puzzle.items.size(); ++i)
        if (puzzle.items[i] == caption)
            return int(i);
    qFatal("no passenger box \"%s\"", qPrintable(caption));
}

QString captions(const Puzzle &puzzle, Items ticked)
{
    QStringList names;
    for (std::size_t i = 0; i < puzzle.items.size(); ++i)
        if (ticked & item(int(i)))
            names << puzzle.items[i].toString();
    return names.join(QStringLiteral(", "));
}

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void wolfGoatCabbageIsLostInExactlyTheFourListedStates();
    void everyMoveLeavesFromTheBoatsBank_data();
    void everyMoveLeavesFromTheBoatsBank();
    void shortestSolution_data();
    void shortestSolution();
    void solutionScriptsSolveOnTheRulesAlone_data();
    void solutionScriptsSolveOnTheRulesAlone();
    void pairMemorySelection_data();
    void pairMemorySelection();
    void boxesOutsideThePassengerGroupAreIgnored_data();
    void boxesOutsideThePassengerGroupAreIgnored();
};

void TestRules::wolfGoatCabbageIsLostInExactlyTheFourListedStates()
{
    const Puzzle &puzzle = puzzles::wolfGoatCabbage();
    // wolf, goat, cabbage, boat
    const QHash<QString, QString> lost {
        {QStringLiteral("8,96,610,500"), QStringLiteral("Волк съел козу! Начните заново")},
        {QStringLiteral("445,530,176,80"), QStringLiteral("Волк съел козу! Начните заново")},
        {QStringLiteral("445,96,176,500"), QStringLiteral("Коза съела капусту! Начните заново")},
        {QStringLiteral("8,530,610,80"), QStringLiteral("Коза съела капусту! Начните заново")},
    };
    for (int wolf : {8, 445})
        for (int goat : {96, 530})
            for (int cabbage : {176, 610})
                for (int boat : {80, 500}) {
                    const Scene scene {{wolf, cabbage, goat}, boat};
                    const QString state
                        = QStringLiteral("%1,%2,%3,%4").arg(wolf).arg(goat).arg(cabbage).arg(boat);
                    QCOMPARE(failure(puzzle, scene), lost.value(state));
                }
}

void TestRules::everyMoveLeavesFromTheBoatsBank_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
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
    int moves = 0;
    explore(
        *puzzle, [&](const Scene &before, Items ticked, Direction direction, const StepResult &step, int) {
            ++moves;
            const Bank from = direction == Direction::Right ? Bank::Left : Bank::Right;
            const Bank to = direction == Direction::Right ? Bank::Right : Bank::Left;
            QCOMPARE(before.boatX, puzzle->boat.x(from));
            QCOMPARE(step.scene.boatX, puzzle->boat.x(to));
            int moved = 0;
            for (std::size_t f = 0; f < puzzle->figures.size(); ++f) {
                const Figure &figure = puzzle->figures[f];
                if (step.scene.figureX[f] == before.figureX[f])
                    continue;
                ++moved;
                QCOMPARE(before.figureX[f], figure.place.x(from));
                QCOMPARE(step.scene.figureX[f], figure.place.x(to));
                QVERIFY2(ticked & item(figure.item), "only ticked figures cross");
            }
            QVERIFY(moved <= capacity);
            QCOMPARE(step.arrow, to == Bank::Right ? QStringLiteral("->") : QStringLiteral("<-"));
        });
    QVERIFY(moves > 0);
}

void TestRules::shortestSolution_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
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
    int shortest = 0;
    explore(*puzzle, [&](const Scene &, Items, Direction, const StepResult &step, int depth) {
        if (step.solved && (shortest == 0 || depth < shortest))
            shortest = depth;
    });
    QCOMPARE(shortest, crossings);
}

void TestRules::solutionScriptsSolveOnTheRulesAlone_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("crossings");
    QTest::newRow("tourists") << &puzzles::tourists() << solutions::kTourists << 9;
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << solutions::kWolfGoatCabbage << 7;
    QTest::newRow("merchants in 9") << &puzzles::merchantsAndRobbers() << solutions::kMerchantsInNine << 9;
    QTest::newRow("merchants in 11") << &puzzles::merchantsAndRobbers() << solutions::kMerchantsInEleven << 11;
    QTest::newRow("ferry, roosters first") << &puzzles::foxRoostersGrains() << solutions::kFerryRoostersFirst << 7;
    QTest::newRow("ferry, empty back first")
        << &puzzles::foxRoostersGrains() << solutions::kFerryEmptyBackFirst << 7;
    QTest::newRow("goat, cabbage, wolves, dog")
        << &puzzles::goatCabbageWolvesDog() << solutions::kWolvesAndDog << 7;
}

// The scripts the window tests play are real solutions of the rules, of the length they claim.
void TestRules::solutionScriptsSolveOnTheRulesAlone()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, script);
    QFETCH(int, crossings);
    const QList<Action> actions = parseScript(script);
    QCOMPARE(actions.size(), crossings);
    Scene scene = startScene(*puzzle);
    for (int i = 0; i < actions.size(); ++i) {
        Items ticked = 0;
        for (const QString &caption : actions[i].captions)
            ticked |= item(boxIndex(*puzzle, caption));
        const Direction direction = actions[i].arrow == QLatin1String("->") ? Direction::Right : Direction::Left;
        const StepResult step = crossingStep(*puzzle, scene, ticked, direction);
        QCOMPARE(step.outcome, Outcome::Moved);
        QCOMPARE(step.failure, QString());
        QCOMPARE(step.solved, i == actions.size() - 1);
        scene = step.scene;
    }
}

void TestRules::pairMemorySelection_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    // Box captions clicked in turn; "перевезти" is a step, which unticks every box as the window
    // does and keeps the memory; "заново" is a restart or an opening, which forgets but keeps the ticks.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("ticked"); // in the group's order

    const Puzzle *merchants = &puzzles::merchantsAndRobbers();
    const Puzzle *ferry = &puzzles::foxRoostersGrains();
    const Puzzle *wolves = &puzzles::goatCabbageWolvesDog();
    QTest::newRow("a box clicked three times, then another: both ticked")
        << merchants << "купец 1, купец 1, купец 1, купец 2" << "купец 1, купец 2";
    QTest::newRow("a third box drops the older") << merchants << "купец 1, купец 2, разбойник 1"
                                                 << "купец 2, разбойник 1";
    QTest::newRow("a fourth box drops the older again")
        << merchants << "купец 1, купец 2, разбойник 1, разбойник 2" << "разбойник 1, разбойник 2";
    QTest::newRow("unticking the newer does not forget it") << merchants << "купец 1, купец 2, купец 2, купец 3"
                                                            << "купец 3";
    QTest::newRow("unticking the older does not forget it") << merchants << "купец 1, купец 2, купец 1, купец 3"
                                                            << "купец 2, купец 3";
    QTest::newRow("a box ticked and unticked is still remembered")
        << merchants << "купец 1, купец 1, купец 2, купец 3" << "купец 2, купец 3";
    QTest::newRow("the memory outlives a step") << merchants << "купец 1, разбойник 1, перевезти, купец 1, купец 2"
                                                << "купец 2";
    QTest::newRow("the memory outlives a step, then the pair")
        << merchants << "купец 1, разбойник 1, перевезти, купец 1, купец 2, купец 1" << "купец 1, купец 2";
    QTest::newRow("forgetting keeps the ticks: four at once")
        << merchants << "купец 1, купец 2, заново, купец 3, разбойник 1"
        << "купец 1, купец 2, купец 3, разбойник 1";
    QTest::newRow("ferry: a third figure drops the older") << ferry << "лиса, петух 1, зернышко 1"
                                                           << "петух 1, зернышко 1";
    QTest::newRow("ferry: empty unticks every figure") << ferry << "лиса, петух 1, пусто" << "пусто";
    QTest::newRow("ferry: a figure unticks empty") << ferry << "пусто, лиса" << "лиса";
    QTest::newRow("ferry: empty is not remembered") << ferry << "лиса, пусто, петух 1, зернышко 1"
                                                    << "петух 1, зернышко 1";
    QTest::newRow("ferry: empty does not forget") << ferry << "лиса, петух 1, пусто, лиса, зернышко 1"
                                                  << "зернышко 1";
    QTest::newRow("ferry: a figure clicked three times, then another")
        << ferry << "петух 2, петух 2, петух 2, зернышко 2" << "петух 2, зернышко 2";
    QTest::newRow("wolves: a third drops the older") << wolves << "волк 1, волк 2, коза" << "волк 2, коза";
    QTest::newRow("wolves: unticking keeps the memory") << wolves << "волк 1, коза, волк 1, собака"
                                                        << "коза, собака";
    QTest::newRow("wolves: a box clicked three times, then another")
        << wolves << "капуста, капуста, капуста, собака" << "собака, капуста";
}

void TestRules::pairMemorySelection()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, clicks);
    QFETCH(QString, ticked);
    QCOMPARE(puzzle->selection, Selection::PairMemory);
    SelectionMemory memory;
    Items boxes = 0;
    for (const QString &click : clicks.split(QStringLiteral(", "))) {
        if (click == QStringLiteral("перевезти")) {
            boxes = 0;
        } else if (click == QStringLiteral("заново")) {
            memory.clear();
        } else {
            const int index = boxIndex(*puzzle, click);
            boxes ^= item(index); // the click's own tick or untick comes first
            boxes &= ~selectionUnticks(*puzzle, memory, index);
        }
    }
    QCOMPARE(captions(*puzzle, boxes), ticked);
}

void TestRules::boxesOutsideThePassengerGroupAreIgnored_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("solution"); // its first step is a real crossing
    QTest::newRow("tourists") << &puzzles::tourists() << solutions::kTourists;
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << solutions::kWolfGoatCabbage;
    QTest::newRow("merchants and robbers") << &puzzles::merchantsAndRobbers() << solutions::kMerchantsInNine;
    QTest::newRow("fox, roosters, grains") << &puzzles::foxRoostersGrains() << solutions::kFerryRoostersFirst;
    QTest::newRow("goat, cabbage, wolves, dog") << &puzzles::goatCabbageWolvesDog() << solutions::kWolvesAndDog;
}

void TestRules::boxesOutsideThePassengerGroupAreIgnored()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, solution);
    const int size = int(puzzle->items.size());

    // A click on no box unticks nothing and leaves the memory as it was.
    SelectionMemory memory;
    selectionUnticks(*puzzle, memory, 0);
    selectionUnticks(*puzzle, memory, 1);
    const SelectionMemory before = memory;
    for (int index : {-1, size, 31, 32, 1000, std::numeric_limits<int>::min()}) {
        QCOMPARE(selectionUnticks(*puzzle, memory, index), Items(0));
        QCOMPARE(memory.A, before.A);
        QCOMPARE(memory.B, before.B);
    }
    QCOMPARE(item(-1), Items(0));
    QCOMPARE(item(32), Items(0));

    // Ticks beyond the last box are not passengers: alone they ask for one, beside a real
    // selection they change nothing.
    const Scene start = startScene(*puzzle);
    const Items beyond = ~(item(size) - 1);
    QCOMPARE(crossingStep(*puzzle, start, beyond, Direction::Right).outcome, Outcome::NoPassenger);
    const Action first = parseScript(solution).first();
    Items ticked = 0;
    for (const QString &caption : first.captions)
        ticked |= item(boxIndex(*puzzle, caption));
    const StepResult plain = crossingStep(*puzzle, start, ticked, Direction::Right);
    const StepResult extra = crossingStep(*puzzle, start, ticked | beyond, Direction::Right);
    QCOMPARE(plain.outcome, Outcome::Moved);
    QCOMPARE(extra.outcome, Outcome::Moved);
    QCOMPARE(extra.scene, plain.scene);
    QCOMPARE(extra.boatLabel, plain.boatLabel);
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
