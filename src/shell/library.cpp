// The list window of the puzzle files: read when it opens, each row opening its puzzle as the menu does.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library.h"

#include "crossingwindow.h"
#include "commandline.h"
#include "look.h"
#include "puzzlemap.h"
#include "screenfit.h"
#include "statespace.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <set>

namespace velmiry {

namespace {

enum Column { Title, FigureCount, Shortest, Solved };

constexpr int kPathRole = Qt::UserRole;

QString solvedText(bool solved)
{
    return solved ? QStringLiteral("решена") : QString();
}

} // namespace

QStringList puzzleFolders()
{
    return QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("velmiry/puzzles"), QStandardPaths::LocateDirectory);
}

QStringList puzzleFiles()
{
    QStringList files;
    std::set<QString> names;
    for (const QString &folder : puzzleFolders()) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.toml")}, QDir::Files | QDir::Readable, QDir::Name))
            if (names.insert(name).second)
                files << dir.filePath(name);
    }
    return files;
}

LibraryWindow::LibraryWindow()
{
    setObjectName(QStringLiteral("LibraryWindow"));
    setWindowTitle(QStringLiteral("Вельмиры. Сборник задач"));
    setGeometry(360, 150, 560, 400);
    setInfoBackground(this);
    keepOnScreen(this);

    auto *heading = new QLabel(QStringLiteral("Задачи из файлов учителя"), this);
    heading->setFont(arial16(true));
    setColour(heading, QPalette::WindowText, kBlue);

    PuzzleList = new QTreeWidget(this);
    PuzzleList->setObjectName(QStringLiteral("PuzzleList"));
    PuzzleList->setAccessibleName(QStringLiteral("Задачи сборника"));
    PuzzleList->setHeaderLabels({QStringLiteral("Задача"), QStringLiteral("Фигур"),
        QStringLiteral("Кратчайшее решение"), QStringLiteral("Решена")});
    PuzzleList->setRootIsDecorated(false);
    PuzzleList->setUniformRowHeights(true);
    PuzzleList->setAllColumnsShowFocus(true);
    PuzzleList->header()->setSectionResizeMode(Title, QHeaderView::Stretch);
    PuzzleList->header()->setStretchLastSection(false);
    heading->setBuddy(PuzzleList);
    connect(PuzzleList, &QTreeWidget::itemActivated, this, &LibraryWindow::openPuzzle);

    Problems = new QLabel(this);
    Problems->setObjectName(QStringLiteral("Problems"));
    Problems->setWordWrap(true);
    Problems->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Problems->setFocusPolicy(Qt::TabFocus);
    setColour(Problems, QPalette::WindowText, kRed);

    OpenButton = new QPushButton(QStringLiteral("Открыть"), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    OpenButton->setAutoDefault(false);
    connect(OpenButton, &QPushButton::clicked, this, [this] { openPuzzle(PuzzleList->currentItem()); });
    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OpenButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(PuzzleList, 1);
    layout->addWidget(Problems);
    layout->addLayout(buttons);
}

LibraryWindow::~LibraryWindow() = default;

CrossingWindow *LibraryWindow::windowOf(const QString &path) const
{
    const auto entry = m_entries.find(path);
    return entry == m_entries.end() ? nullptr : entry->second.window.get();
}

void LibraryWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        readFiles();
        fillList();
        PuzzleList->setFocus(Qt::TabFocusReason);
    }
    QDialog::showEvent(event);
}

void LibraryWindow::readFiles()
{
    std::map<QString, Entry> read;
    m_order = puzzleFiles();
    for (const QString &path : m_order) {
        const QFileInfo info(path);
        auto known = m_entries.find(path);
        if (known != m_entries.end() && known->second.modified == info.lastModified()
            && known->second.size == info.size()) {
            read.emplace(path, std::move(known->second));
            continue;
        }
        Entry entry;
        entry.modified = info.lastModified();
        entry.size = info.size();
        entry.loaded = loadPuzzleFile(path);
        for (const QString &warning : entry.loaded.warnings)
            std::fprintf(stderr, "предупреждение: %s\n", qPrintable(warning));
        if (!entry.loaded.definition) {
            std::fprintf(stderr, "%s\n", qPrintable(entry.loaded.error));
        } else {
            const StateSpace space = exploreStateSpace(entry.loaded.definition->puzzle);
            entry.shortest = space.goal < 0 ? QStringLiteral("нет решения")
                                            : QStringLiteral("переправ: %1").arg(space.shortestLength);
        }
        read.emplace(path, std::move(entry));
    }
    m_entries = std::move(read);
}

void LibraryWindow::fillList()
{
    PuzzleList->clear();
    QStringList problems;
    for (const QString &path : m_order) {
        const Entry &entry = m_entries.at(path);
        if (!entry.loaded.definition) {
            problems << entry.loaded.error;
            continue;
        }
        problems << entry.loaded.warnings;
        const PuzzleDefinition &definition = *entry.loaded.definition;
        auto *row = new QTreeWidgetItem(PuzzleList,
            {definition.title, QString::number(definition.puzzle.figures.size()), entry.shortest,
                solvedText(entry.solved)});
        row->setData(Title, kPathRole, path);
    }
    if (PuzzleList->topLevelItemCount() > 0)
        PuzzleList->setCurrentItem(PuzzleList->topLevelItem(0));
    for (int column = FigureCount; column <= Solved; ++column)
        PuzzleList->resizeColumnToContents(column);
    OpenButton->setEnabled(PuzzleList->topLevelItemCount() > 0);
    if (m_entries.empty())
        problems << QStringLiteral("Файлов задач нет. Положите их в папку %1")
                        .arg(QDir::toNativeSeparators(
                            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                            + QStringLiteral("/velmiry/puzzles")));
    Problems->setText(problems.join(u'\n'));
    Problems->setVisible(!problems.isEmpty());
}

void LibraryWindow::openPuzzle(QTreeWidgetItem *row)
{
    if (!row)
        return;
    const QString path = row->data(Title, kPathRole).toString();
    const auto found = m_entries.find(path);
    if (found == m_entries.end() || !found->second.loaded.definition)
        return;
    Entry &entry = found->second;
    if (!entry.window) {
        entry.window = std::make_unique<CrossingWindow>(entry.loaded.definition);
        entry.window->setObjectName(QStringLiteral("PuzzleWindow"));
        new PuzzleMap(entry.window.get(), teacherMode());
        connect(entry.window.get(), &CrossingWindow::solved, this, [this, path] {
            const auto solved = m_entries.find(path);
            if (solved == m_entries.end())
                return;
            solved->second.solved = true;
            for (int r = 0; r < PuzzleList->topLevelItemCount(); ++r)
                if (PuzzleList->topLevelItem(r)->data(Title, kPathRole).toString() == path)
                    PuzzleList->topLevelItem(r)->setText(Solved, solvedText(true));
        });
    }
    entry.window->exec();
}

} // namespace velmiry
