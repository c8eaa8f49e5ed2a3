// Keeping a puzzle's play for its map, opening the map beside the puzzle window and closing it with it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlemap.h"

#include "crossingwindow.h"

#include <QEvent>
#include <QTimer>

namespace velmiry {


PuzzleMap::PuzzleMap(CrossingWindow *puzzle, bool teacher)
    : QObject(puzzle), m_puzzle(puzzle), m_teacher(teacher)
{
    connect(puzzle, &CrossingWindow::planChanged, this, &PuzzleMap::recordPlan);
    connect(puzzle, &CrossingWindow::solved, this, [this] {
        m_record.solved = true;
        if (m_window)
            m_window->setRecord(m_record);
    });
    connect(puzzle, &CrossingWindow::mapRequested, this, &PuzzleMap::open);
    puzzle->installEventFilter(this);
    recordPlan();
}

bool PuzzleMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_puzzle && m_window && event->type() == QEvent::Hide && !event->spontaneous()) {
        m_opening = false;
        m_window->close();
    }
    return QObject::eventFilter(watched, event);
}

void PuzzleMap::recordPlan()
{
    const Puzzle &puzzle = m_puzzle->puzzle();
    m_record.plan = m_puzzle->plan();
    for (std::size_t i = 0; i < m_record.plan.size(); ++i) {
        m_record.reached.insert(positionKey(puzzle, m_record.plan[i]));
        if (i > 0)
            m_record.made.insert(
                {positionKey(puzzle, m_record.plan[i - 1]), positionKey(puzzle, m_record.plan[i])});
    }
    if (m_window)
        m_window->setRecord(m_record);
}

void PuzzleMap::open()
{
    if (!m_window) {
        QString title = m_puzzle->windowTitle().section(QStringLiteral(". "), 1).trimmed();
        m_window = new MapWindow(m_puzzle->puzzle(), title, m_teacher, m_record, m_puzzle);
        connect(m_window, &MapWindow::drawn, this, [this] {
            if (m_opening)
                showBeside();
        });
    }
    if (m_window->isVisible() || !m_window->busy()) {
        showBeside();
        return;
    }
    if (m_opening)
        return;
    // A map built in a moment opens drawn, at its own size beside the puzzle; a longer build opens
    // after that moment and shows its progress.
    m_opening = true;
    QTimer::singleShot(m_openingWait, this, [this] {
        if (m_opening)
            showBeside();
    });
}

void PuzzleMap::showBeside()
{
    m_opening = false;
    if (!m_window->isVisible())
        m_window->placeBeside(m_puzzle);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace velmiry
