// The collection of puzzle files a school installs: the list window and where its files are looked for.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlefile.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include <map>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmiry {

class CrossingWindow;

// The folders `velmiry/puzzles` under each data folder, the user's own first.
QStringList puzzleFolders();
// The puzzle files of those folders, by name; a name in an earlier folder hides the same name later.
QStringList puzzleFiles();

class LibraryWindow : public QDialog
{
    Q_OBJECT
public:
    LibraryWindow();
    ~LibraryWindow() override;

    // The puzzle windows opened from the list so far, by file.
    CrossingWindow *windowOf(const QString &path) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One file of the list: what was read from it, its window once opened, whether it was solved.
    struct Entry
    {
        QDateTime modified;
        qint64 size = 0;
        LoadResult loaded;
        QString shortest; // the length of a shortest plan, as the list shows it
        std::unique_ptr<CrossingWindow> window;
        bool solved = false;
    };

    // Reads the folders again: new and changed files are read, the others keep their windows.
    void readFiles();
    // Shows the files read: a row for each puzzle, and what was wrong with the others.
    void fillList();
    // Enter or a double click on a row: opens its puzzle's window.
    void openPuzzle(QTreeWidgetItem *row);

    std::map<QString, Entry> m_entries; // by path
    QStringList m_order; // the paths in the order of puzzleFiles()
    QTreeWidget *PuzzleList;
    QLabel *Problems; // the files that could not be read, each with its place and reason
    QPushButton *OpenButton;
    QPushButton *CloseButton;
};

} // namespace velmiry
