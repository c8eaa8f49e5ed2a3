// The puzzle rules without any window: conflict states, reachable moves and shortest solutions.
#include "crossing.h"
#include "puzzles.h"

#include <QHash>
#include <QQueue>
#include <QTest>

using namespace velmiry;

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
    QTest::newRow("wolf, goat, cabbage") << &puzzles::wolfGoatCabbage() << 7;
    QTest::newRow("fox, roosters, grains") << &puzzles::foxRoostersGrains() << 7;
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

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
