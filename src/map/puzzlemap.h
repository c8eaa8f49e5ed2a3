// What a pupil plays in one puzzle window, kept for its map, and the map opened on request.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mapwindow.h"

#include <QObject>
#include <QPointer>

namespace velmiry {

class CrossingWindow;

// Made with its puzzle window at start-up and cheap until the map is first opened: only then are
// the positions searched and laid out.
class PuzzleMap : public QObject
{
public:
    PuzzleMap(CrossingWindow *puzzle, bool teacher);

    // Shows the map beside the puzzle window, making it on the first call; a new map opens once
    // drawn, or after a moment with its progress.
    void open();

    // How long a new map waits for its first drawing before it opens without it; a slow machine's
    // test waits longer, to see the map open as a quick one does.
    void setOpeningWait(int milliseconds) { m_openingWait = milliseconds; }

    // The map window, null until it has been opened.
    MapWindow *window() const { return m_window; }
    const PlayRecord &record() const { return m_record; }

protected:
    // Closes the map with its puzzle window, so that no map outlives the game it shows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recordPlan();
    // Places the map beside its puzzle where it is not open yet, and brings it to the front.
    void showBeside();

    CrossingWindow *m_puzzle;
    bool m_teacher;
    PlayRecord m_record;
    QPointer<MapWindow> m_window;
    bool m_opening = false; // asked to open, waiting for its first drawing
    int m_openingWait = 300;
};

} // namespace velmiry
