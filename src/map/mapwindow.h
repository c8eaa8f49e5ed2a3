// The map of a puzzle: every position and crossing it allows, with the pupil's own plan drawn on it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"
#include "maplayout.h"
#include "statespace.h"

#include <QDialog>

#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QGraphicsScene;
class QLabel;

namespace velmiry {

class Announcer;
class MapView;

// What the pupil has played so far: every position reached and crossing made in this run, the
// current plan, and whether the puzzle has been solved.
struct PlayRecord
{
    std::vector<Banks> plan; // the current protocol's positions, from where its first row starts
    std::set<unsigned> reached; // position keys
    std::set<std::pair<unsigned, unsigned>> made; // crossings as pairs of position keys
    bool solved = false;
};

class MapWindow : public QDialog
{
    Q_OBJECT
public:
    // `title` names the puzzle, as its window does; a teacher's map shows everything from the start.
    MapWindow(
        const Puzzle &puzzle, const QString &title, bool teacher, const PlayRecord &record, QWidget *parent);

    // Draws the map anew for what the pupil has played.
    void setRecord(const PlayRecord &record);

    const StateSpace &space() const { return m_space; }
    const MapLayout &layout() const { return m_layout; }
    // Positions and crossings drawn now.
    const std::vector<bool> &shownPositions() const { return m_shownPositions; }
    const std::vector<bool> &shownCrossings() const { return m_shownCrossings; }
    // Whether the whole map shows, not only what has been played.
    bool showsEverything() const;
    // The position the keyboard is on.
    int focusedPosition() const { return m_focus; }
    // Moves the keyboard to a position and says it.
    void focusPosition(int position);
    // Moves the keyboard along a crossing to the neighbour that lies most nearly in the direction (dx, dy).
    void focusNeighbour(QPointF direction);
    // A position in full words, with where one can cross from it.
    QString describe(int position) const;
    // The text of one crossing, as the arrow is labelled.
    QString crossingLabel(int crossing) const;
    QString summary() const;
    QCheckBox *shortestBox() const { return m_shortest; }
    QGraphicsScene *scene() const { return m_scene; }

    // Writes the map as SVG, PNG or PDF, chosen by the file's ending; false when it could not.
    bool saveTo(const QString &path) const;
    // Puts the map on the clipboard as a picture, and as SVG for programs that take it.
    void copyPicture() const;
    void print();
    void saveAs();
    // Makes the whole map fit the window.
    void fitToWindow();
    void zoomBy(double factor);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void drawScene();
    QByteArray svg() const;
    QImage image(double scale) const;

    const Puzzle &m_puzzle;
    QString m_title;
    bool m_teacher;
    StateSpace m_space;
    PlayRecord m_record;
    std::vector<int> m_plan; // position indices of the current plan
    std::vector<bool> m_shownPositions;
    std::vector<bool> m_shownCrossings;
    MapLayout m_layout;
    int m_focus = 0;
    bool m_fitted = false;

    QLabel *m_summary;
    QCheckBox *m_shortest;
    QGraphicsScene *m_scene;
    MapView *m_view;
    Announcer *m_announcer; // speaks the position the arrow keys reach
};

} // namespace velmiry
