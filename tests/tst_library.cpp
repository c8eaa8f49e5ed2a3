// The library's puzzle files and the documented example, loaded and searched, against counts made apart from the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "librarycounts.h"
#include "retoldfiles.h"
#include "puzzlefile.h"
#include "speech.h"
#include "statespace.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <iterator>

using namespace velmiry;
using velmiry::test::LibraryPuzzle;

Q_DECLARE_METATYPE(velmiry::LoadResult)
Q_DECLARE_METATYPE(const velmiry::test::RetoldFile *)

namespace {

const QDir kPuzzles(QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles"));

// The search of a loaded puzzle against the row that counted it separately.
void compareCounts(const LoadResult &loaded, const LibraryPuzzle &expected)
{
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    const StateSpace space = exploreStateSpace(loaded.definition->puzzle);
    QCOMPARE(int(space.positions.size()), expected.positions);
    QCOMPARE(space.losingCount(), expected.losing);
    QCOMPARE(space.shortestLength, expected.shortest);
    QCOMPARE(space.shortestPlans, PlanCount(std::uint64_t(expected.shortestPlans)));
}

// The example a teacher copies from the format's description, and the description's text.
struct DocumentedExample
{
    QString description;
    LoadResult loaded;
};

DocumentedExample documentedExample()
{
    const QString docs = QStringLiteral(VELMIRY_SOURCE_DIR "/docs");
    QFile file(docs + u'/' + QString::fromUtf8(test::kDocumentedExample.file));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString description = QString::fromUtf8(file.readAll());
    static const QRegularExpression block(
        QStringLiteral("```toml\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption);
    QString example;
    for (auto match = block.globalMatch(description); match.hasNext();)
        example = match.next().captured(1);
    return {description, parsePuzzle(example.toUtf8(), file.fileName(), docs)};
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void everyFileHasARow();
    void difficultyGrowsWithLengthPositionsAndLosses();
    void theMapKeepsTheMinutesApartUnderATimeLimit();
    void newerKindsRetold_data();
    void newerKindsRetold();
    void documentedExampleCounts();
    void pictures_data();
    void pictures();
};

void TestLibrary::counts_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(test::kLibrary)); ++row)
        QTest::newRow(test::kLibrary[row].file) << row;
}

void TestLibrary::counts()
{
    QFETCH(int, row);
    const LibraryPuzzle &expected = test::kLibrary[row];
    compareCounts(loadPuzzleFile(kPuzzles.filePath(QString::fromUtf8(expected.file))), expected);
}

// A new file without its counts fails here, not silently untested.
void TestLibrary::everyFileHasARow()
{
    const QStringList files = kPuzzles.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const bool listed = std::ranges::any_of(
            test::kLibrary, [&](const LibraryPuzzle &row) { return file == QString::fromUtf8(row.file); });
        QVERIFY2(listed, qPrintable(QStringLiteral("%1 has no row in tests/support/librarycounts.h").arg(file)));
    }
}

// Each of the three measures alone makes a puzzle harder; no solution is the hardest of all.
void TestLibrary::difficultyGrowsWithLengthPositionsAndLosses()
{
    SearchSummary base;
    base.positions = 64;
    base.losing = 16;
    base.shortestLength = 7;
    const double d = puzzleDifficulty(base);
    QCOMPARE(d, 7 + 2 * 6 + 10 * 0.25);
    SearchSummary longer = base;
    longer.shortestLength = 9;
    SearchSummary wider = base;
    wider.positions = 128;
    wider.losing = 32;
    SearchSummary riskier = base;
    riskier.losing = 32;
    for (const SearchSummary &harder : {longer, wider, riskier})
        QVERIFY(puzzleDifficulty(harder) > d);
    SearchSummary unsolvable = base;
    unsolvable.shortestLength = -1;
    QVERIFY(puzzleDifficulty(unsolvable) > puzzleDifficulty(longer) + 1000);
    // The shipped files: the family's light boat is easier than the five merchants.
    const auto of = [](const char *file) {
        const LoadResult loaded = loadPuzzleFile(kPuzzles.filePath(QString::fromUtf8(file)));
        return loaded.definition ? puzzleDifficulty(summarizeStateSpace(loaded.definition->puzzle)) : -1.0;
    };
    QVERIFY(of("family-boat.toml") > 0);
    QVERIFY(of("family-boat.toml") < of("five-merchants-and-robbers.toml"));
}

// Under a time limit the same banks after more minutes are another position, said with its minutes;
// a crossing lost in the boat leads to a position of its own.
void TestLibrary::theMapKeepsTheMinutesApartUnderATimeLimit()
{
    const LoadResult lantern = loadPuzzleFile(kPuzzles.filePath(QStringLiteral("night-lantern.toml")));
    QVERIFY(lantern.definition);
    const StateSpace space = exploreStateSpace(lantern.definition->puzzle);
    std::map<std::pair<unsigned, int>, std::set<int>> minutesOf; // by left bank and boat
    for (const StatePosition &position : space.positions) {
        QVERIFY(position.time >= 0 && position.time <= 18);
        QCOMPARE(position.failure.isEmpty(), position.time <= 17);
        minutesOf[{position.banks.left.bits(), int(position.banks.boat)}].insert(position.time);
    }
    QVERIFY(minutesOf.size() < space.positions.size());
    QVERIFY(minutesOf.size() <= 32);
    MapPlace place;
    place.minutes = space.positions[5].time;
    QVERIFY(spokenMapPosition(lantern.definition->puzzle, space.positions[5].banks, false, place)
                .contains(QStringLiteral("Прошло %1 мин.").arg(place.minutes)));
    const LoadResult couples = loadPuzzleFile(kPuzzles.filePath(QStringLiteral("jealous-couples.toml")));
    QVERIFY(couples.definition);
    const StateSpace jealous = exploreStateSpace(couples.definition->puzzle);
    const auto aboard = std::ranges::find_if(jealous.positions, [](const StatePosition &p) { return p.lostAboard; });
    QVERIFY(aboard != jealous.positions.end());
    QVERIFY(!aboard->failure.isEmpty());
    QVERIFY(aboard->crossings.empty());
}

void TestLibrary::newerKindsRetold_data()
{
    QTest::addColumn<const test::RetoldFile *>("retold");
    for (const test::RetoldFile *retold : test::retoldfiles::kAll)
        QTest::newRow(retold->file) << retold;
}

// The files of the boat's rules, time, sides and limits against their retelling, searched apart
// from the program, and against their rows in the table.
void TestLibrary::newerKindsRetold()
{
    QFETCH(const test::RetoldFile *, retold);
    const test::RetoldCounts counts = test::countRetold(*retold);
    const auto row = std::ranges::find_if(
        test::kLibrary, [&](const LibraryPuzzle &r) { return QString::fromUtf8(r.file) == QString::fromUtf8(retold->file); });
    QVERIFY(row != std::end(test::kLibrary));
    QCOMPARE(counts.positions, row->positions);
    QCOMPARE(counts.losing, row->losing);
    QCOMPARE(counts.shortest, row->shortest);
    QCOMPARE(counts.plans, row->shortestPlans);
    const LoadResult loaded = loadPuzzleFile(kPuzzles.filePath(QString::fromUtf8(retold->file)));
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    const SearchSummary summary = summarizeStateSpace(loaded.definition->puzzle);
    QCOMPARE(summary.positions, counts.positions);
    QCOMPARE(summary.losing, counts.losing);
    QCOMPARE(summary.shortestLength, counts.shortest);
    QCOMPARE(summary.shortestPlans, PlanCount(std::uint64_t(counts.plans)));
    QCOMPARE(summary.quickestTime, counts.quickest);
    if (counts.quickest >= 0)
        QCOMPARE(int(summary.quickestPlanBanks.size()) > 1, true);
}

// The example of the format's description loads and has the counts the description states.
void TestLibrary::documentedExampleCounts()
{
    const DocumentedExample example = documentedExample();
    const LibraryPuzzle &expected = test::kDocumentedExample;
    compareCounts(example.loaded, expected);
    if (QTest::currentTestFailed())
        return;
    const QString stated = QStringLiteral("получить %1 положения, из них %2 проигрышных, кратчайшее решение — %3 переправ")
                               .arg(expected.positions)
                               .arg(expected.losing)
                               .arg(expected.shortest);
    QVERIFY2(example.description.contains(stated), "the description states other counts for its example");
}

// Every picture a shipped file or the example names is one of the program's drawings.
void TestLibrary::pictures_data()
{
    QTest::addColumn<LoadResult>("loaded");
    for (const LibraryPuzzle &row : test::kLibrary)
        QTest::newRow(row.file) << loadPuzzleFile(kPuzzles.filePath(QString::fromUtf8(row.file)));
    QTest::newRow(test::kDocumentedExample.file) << documentedExample().loaded;
}

void TestLibrary::pictures()
{
    QFETCH(LoadResult, loaded);
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    QVERIFY2(loaded.warnings.isEmpty(), qPrintable(loaded.warnings.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestLibrary)
#include "tst_library.moc"
