// The collection of puzzle files a school installs: the list window and where its files are looked for.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlefile.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmiry {

class CrossingWindow;

// The folders `velmiry/puzzles` under each data folder, the user's own first.
QStringList puzzleFolders();
// The puzzle files of those folders, by name; a name in an earlier folder hides the same name later.
// What is named like a puzzle file but is no readable regular file is never opened: it goes into
// `skipped` as "PATH: reason", when given.
QStringList puzzleFiles(QStringList *skipped = nullptr);

// What the list's search found of a file, kept by the file's bytes from one run to the next.
struct LibrarySearch
{
    int shortest = -1; // crossings in a shortest plan, -1 when there is none
    double difficulty = 0; // puzzleDifficulty: the list goes from easy to hard
};

class LibraryWindow : public QDialog
{
    Q_OBJECT
public:
    // `teacher`: the maps of the puzzles opened from the list are whole from the start.
    explicit LibraryWindow(bool teacher);
    ~LibraryWindow() override;

    // The puzzle windows opened from the list so far, by file.
    CrossingWindow *windowOf(const QString &path) const;
    // Whether files are still being read or searched for the list shown.
    bool busy() const;
    // How long one file's search may run before the list gives it up.
    void setSearchBound(std::chrono::milliseconds bound);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // What the reading of the folders hands over, a few files at a time.
    struct FileRead
    {
        QString path;
        QByteArray hash; // SHA-256 of the file's bytes
        bool unchanged = false; // the same bytes as the entry the list has: not loaded again
        LoadResult loaded;
    };
    struct ReadBatch
    {
        std::vector<FileRead> files;
        QStringList skipped; // "PATH: reason" of the entries that are no puzzle files
        std::optional<QHash<QByteArray, LibrarySearch>> cache; // the searches kept from earlier runs, when asked for
        bool last = false;
    };
    // One search of a file, shared with the thread that runs it.
    struct Search
    {
        std::atomic_bool stop {false};
        std::atomic_bool bounded {false}; // stopped because it ran longer than the bound
        std::atomic<long long> startedMs {-1}; // steady clock, once it runs
    };

    enum class Found { Waiting, Length, Stopped };


    // One file of the list: what was read from it, its window once opened, whether it was solved.
    struct Entry
    {
        QByteArray hash;
        LoadResult loaded;
        Found found = Found::Waiting;
        int shortest = -1; // crossings in a shortest plan, -1 when there is none
        double difficulty = std::numeric_limits<double>::infinity(); // until the search has ended
        std::unique_ptr<CrossingWindow> window;
        bool solved = false;
    };

    // Starts reading the folders off this thread; rows come as their files are read.
    void startReading();
    // Takes the files read so far into the entries and the rows, and starts their searches.
    void takeBatch(int generation, const std::shared_ptr<ReadBatch> &batch);
    // Puts the row of an entry at `index` of the list, where it was or anew; an entry `read` again
    // shows its new texts.
    void placeRow(int index, const QString &path, const Entry &entry, bool read);
    // Starts the search of an entry's puzzle off this thread.
    void startSearch(const QString &path, const Entry &entry);
    // Takes a search's result into its entry and row.
    void takeSearch(const QString &path, const QByteArray &hash, const std::shared_ptr<Search> &search,
        LibrarySearch found, bool stopped);
    // Once every file is read and searched: the rows from the easiest puzzle to the hardest, those
    // without a solution last, equal ones in the order of their files.
    void orderByDifficulty();
    // Puts the rows back in the order of their files, as a new reading places them.
    void orderByFiles();
    // Rearranges the rows by `before`, keeping the current one.
    void arrangeRows(const std::function<bool(const QTreeWidgetItem *, const QTreeWidgetItem *)> &before);
    // Stops the searches that ran longer than the bound.
    void watchSearches();
    // Ends the reading and the searches of this opening.
    void stopWork();
    // Writes the searches done to the cache, off this thread.
    void saveCache();
    // Shows an entry's texts in its row, heard with the columns' names.
    void showEntry(QTreeWidgetItem *row, const Entry &entry) const;
    // Tells a screen reader the current row and how many rows there are.
    void describeList();
    // Shows what was wrong with the files that are not in the list.
    void showProblems(const QStringList &problems);
    // Enter or a double click on a row: opens its puzzle's window.
    void openPuzzle(QTreeWidgetItem *row);

    std::map<QString, Entry> m_entries; // by path
    QStringList m_order; // the paths in the order of puzzleFiles()
    QHash<QString, QTreeWidgetItem *> m_rows; // by path
    QHash<QByteArray, LibrarySearch> m_cache; // by file hash
    const bool m_teacher; // the maps of its puzzles whole from the start
    bool m_cacheRead = false;
    bool m_cacheChanged = false;
    bool m_readOnce = false; // a reading has ended: its problems stay until the next one ends
    int m_generation = 0; // counts the openings; work of an earlier one is not taken
    std::shared_ptr<std::atomic_bool> m_stopReading;
    bool m_reading = false;
    QStringList m_newOrder; // the paths read so far in this opening
    QStringList m_newProblems;
    int m_placedRows = 0;
    std::vector<std::shared_ptr<Search>> m_searches; // started in this opening and not yet ended
    std::chrono::milliseconds m_bound {std::chrono::minutes(2)};
    QTimer m_watch;
    QThreadPool m_pool;
    QTreeWidget *PuzzleList;
    QScrollArea *ProblemsArea;
    QLabel *Problems; // the files that could not be read, each with its place and reason
    QPushButton *OpenButton;
    QPushButton *CloseButton;
};

} // namespace velmiry
