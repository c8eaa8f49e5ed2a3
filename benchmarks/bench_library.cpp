// Timings of the list of puzzle files: its first frame, its rows and searches, its longest stall.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace velmiry;

class BenchLibrary : public QObject
{
    Q_OBJECT

private slots:
    void firstFrame_data();
    void firstFrame();
    void wholeList_data();
    void wholeList();

private:
    // Fills a new data folder with `count` puzzle files, the library's own under new titles, and
    // gives the list an empty cache.
    void makeFiles(int count);

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_cache;
};

void BenchLibrary::makeFiles(int count)
{
    m_data = std::make_unique<QTemporaryDir>();
    m_cache = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data->filePath(QStringLiteral("none"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache->path()));
    const QDir source(QStringLiteral(VELMIRY_PUZZLES));
    std::vector<QByteArray> texts;
    for (const QString &name : source.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name)) {
        QFile file(source.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.push_back(file.readAll());
    }
    QVERIFY(!texts.empty());
    const QString folder = m_data->filePath(QStringLiteral("velmiry/puzzles"));
    QDir().mkpath(folder);
    const QRegularExpression title(QStringLiteral("^title = \"([^\"]*)\""), QRegularExpression::MultilineOption);
    for (int f = 0; f < count; ++f) {
        QString text = QString::fromUtf8(texts[std::size_t(f) % texts.size()]);
        text.replace(title, QStringLiteral("title = \"\\1 %1\"").arg(f));
        QFile file(QDir(folder).filePath(QStringLiteral("p%1.toml").arg(f, 5, 10, QLatin1Char('0'))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
}

void BenchLibrary::firstFrame_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("2000 files") << 2000;
    QTest::newRow("10000 files") << 10000;
}

// From the command to the window painted, its files not yet read: each round a new window, as
// at the first opening after start.
void BenchLibrary::firstFrame()
{
    QFETCH(int, files);
    makeFiles(files);
    // Closed in the round, so that its reading stops, but ended after the clock stops: a window's
    // end waits for the listing of its folders.
    std::vector<std::unique_ptr<LibraryWindow>> windows;
    QBENCHMARK
    {
        auto &library = windows.emplace_back(std::make_unique<LibraryWindow>(false));
        library->open();
        QVERIFY(QTest::qWaitForWindowExposed(library.get()));
        library->repaint();
        library->close();
    }
}

void BenchLibrary::wholeList_data()
{
    firstFrame_data();
}

// One opening to its end, then a second opening with the cache written: when the first row, every
// row and every search came, and the longest the event loop waited between two of its turns.
void BenchLibrary::wholeList()
{
    QFETCH(int, files);
    makeFiles(files);
    for (const char *opening : {"first start", "next start, from the cache"}) {
        LibraryWindow library(false);
        auto *list = library.findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
        QElapsedTimer clock;
        qint64 lastTurn = 0;
        qint64 longestWait = 0;
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, [&] {
            longestWait = std::max(longestWait, clock.elapsed() - lastTurn);
            lastTurn = clock.elapsed();
        });
        clock.start();
        turn.start();
        library.open();
        QVERIFY(QTest::qWaitFor([list] { return list->topLevelItemCount() > 0; }, 60000));
        const qint64 firstRow = clock.elapsed();
        QVERIFY(QTest::qWaitFor([list, files] { return list->topLevelItemCount() == files; }, 600000));
        const qint64 everyRow = clock.elapsed();
        QVERIFY(QTest::qWaitFor([&library] { return !library.busy(); }, 600000));
        qInfo("%s: first row %lld ms, every row %lld ms, every search %lld ms, longest wait of the "
              "event loop %lld ms",
            opening, firstRow, everyRow, clock.elapsed(), longestWait);
        // The cache is written off the window's thread as it closes; the window's end waits for it.
        library.close();
    }
}

VELMIRY_TEST_MAIN(BenchLibrary)
#include "bench_library.moc"
