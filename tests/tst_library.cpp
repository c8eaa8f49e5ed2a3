// The library's puzzle files and the documented example, loaded and searched, against counts made apart from the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library.h"
#include "puzzlefile.h"
#include "statespace.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace velmiry;
using velmiry::test::LibraryPuzzle;

namespace {

const QDir kPuzzles(QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles"));

// The search of a loaded puzzle against the row that counted it separately.
void compareCounts(const LoadResult &loaded, const LibraryPuzzle &expected)
{
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    QVERIFY2(loaded.warnings.isEmpty(), qPrintable(loaded.warnings.join(u'\n')));
    const StateSpace space = buildStateSpace(loaded.definition->puzzle);
    QCOMPARE(int(space.positions.size()), expected.positions);
    QCOMPARE(space.losingCount(), expected.losing);
    QCOMPARE(space.shortestLength, expected.shortest);
    QCOMPARE(space.shortestPlans, expected.shortestPlans);
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void everyFileHasARow();
    void documentedExample();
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
        QVERIFY2(listed, qPrintable(QStringLiteral("%1 has no row in tests/support/library.h").arg(file)));
    }
}

// The example a teacher copies from the format's description loads and has the counts it states.
void TestLibrary::documentedExample()
{
    const QString docs = QStringLiteral(VELMIRY_SOURCE_DIR "/docs");
    QFile description(docs + u'/' + QString::fromUtf8(test::kDocumentedExample.file));
    QVERIFY(description.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(description.readAll());
    static const QRegularExpression block(QStringLiteral("```toml\\n(.*?)```"),
        QRegularExpression::DotMatchesEverythingOption);
    QString example;
    for (auto match = block.globalMatch(text); match.hasNext();)
        example = match.next().captured(1);
    QVERIFY(!example.isEmpty());
    const LibraryPuzzle &expected = test::kDocumentedExample;
    compareCounts(parsePuzzle(example.toUtf8(), description.fileName(), docs), expected);
    QVERIFY2(text.contains(QStringLiteral("получить %1 положения, из них %2 проигрышных, кратчайшее решение — %3 переправ")
                               .arg(expected.positions)
                               .arg(expected.losing)
                               .arg(expected.shortest)),
        "the description states other counts for its example");
}

QTEST_GUILESS_MAIN(TestLibrary)
#include "tst_library.moc"
