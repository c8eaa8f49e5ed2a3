// The map of a puzzle: every position and crossing it allows, with the pupil's own plan drawn on it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"
#include "mapbuild.h"
#include "mapexport.h"
#include "mapitems.h"
#include "mapplacement.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPointer>


class QCheckBox;
class QGraphicsScene;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velmiry {

class Announcer;
class LegendView;
class MapView;

class MapWindow : public QDialog
{
    Q_OBJECT
public:
    // `title` names the puzzle, as its window does; a teacher's map shows everything from the start.
    MapWindow(
        const Puzzle &puzzle, const QString &title, bool teacher, const PlayRecord &record, QWidget *parent);
    // The builder, a child, stops and waits for its thread, which touches nothing of the window.
    ~MapWindow() override = default;

    // Draws the map anew for what the pupil has played.
    void setRecord(const PlayRecord &record);

    // Whether the map is still searched, laid out or drawn; what it drew before stays meanwhile.
    bool busy() const { return m_builder->busy() || m_drawQueued; }
    // The counts of the look drawn now, and its positions and crossings: none for a map too large.
    const SearchSummary &counts() const { return m_drawn.counts; }
    const StateSpace &space() const;
    const MapLayout &layout() const { return m_drawn.layout; }
    // Positions and crossings drawn now.
    const std::vector<bool> &shownPositions() const { return m_drawn.shown.positions; }
    const std::vector<bool> &shownCrossings() const { return m_drawn.shown.crossings; }
    // Whether the whole map shows, not only what has been played.
    bool showsEverything() const { return m_teacher || m_record.solved; }
    // Whether positions that differ only by figures of one kind are drawn as one.
    bool byKinds() const { return m_drawn.byKinds; }
    // The position the keyboard is on.
    int focusedPosition() const { return m_focus; }
    // The box the keyboard is on: the position's own, or the copy of a losing position it came to.
    QRectF focusedBox() const;
    // Moves the keyboard to a position, or to one of its copies (`copy` from the layout), and says it.
    void focusPosition(int position, int copy = -1);
    // Moves the keyboard along a crossing to the neighbour that lies most nearly in the direction (dx, dy).
    void focusNeighbour(QPointF direction);
    // A position in a few words, as the arrow keys say it.
    QString describe(int position) const;
    // The crossings that leave a position on the map, as Space says them.
    QString describeCrossings(int position) const;
    QString summary() const;
    // The pupil's plan, one crossing a line, as Ctrl+C puts it on the clipboard.
    QString planText() const;
    QCheckBox *shortestBox() const { return m_shortest; }
    QCheckBox *kindsBox() const { return m_kinds; }
    QGraphicsScene *scene() const { return m_scene; }
    // Which shortest plan shows: 0 all of them, else its number from 1.
    long long shownPlan() const { return m_planNumber; }
    // Shows one shortest plan (its number from 1) or all of them (0), and says it.
    void showPlan(long long number);
    // The sheet's contents for printing and saving.
    MapPaper paper() const;

    // Writes the map as SVG, PNG or PDF, chosen by the file's ending; false when it could not.
    bool saveTo(const QString &path) const;
    // Puts the map on the clipboard as a picture and SVG, and the pupil's plan as text.
    void copyPicture() const;
    // Opens the print preview of the sheet, loading the printing module at the first time.
    void printPreview();
    void saveAs();
    // Makes the whole map fit the window, or each whole row at a readable size; resizing fits again.
    void fitToWindow();
    void zoomBy(double factor);
    // Places and sizes the window beside `puzzle`, away from its controls, before it is shown.
    void placeBeside(QWidget *puzzle);

signals:
    // A look of the map, searched and laid out off this thread, has been drawn.
    void drawn();

protected:
    void showEvent(QShowEvent *event) override;
    // A closed map stops being built, and is built again when it opens.
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setByKinds(bool byKinds);
    // Asks for the look the switches and the pupil's play call for, built off this thread.
    void requestLook();
    // Draws a look built off this thread, and follows the pupil's play since it was asked for.
    void takeLook(MapBuilt built);
    // Stops building the map, to build it again when it next shows.
    void stopBuilding();
    // Takes the pupil's play into the look drawn now where it opens nothing new there, and moves the
    // keyboard along; false where the look must be built again.
    bool followRecord();
    void drawScene();
    MapContent content() const;

    const Puzzle &m_puzzle;
    QString m_title;
    bool m_teacher;
    // What each look's search found, every figure itself [0] and by kinds [1], kept once searched.
    std::optional<SearchSummary> m_counts[2];
    std::shared_ptr<const StateSpace> m_spaces[2];
    bool m_drawnOnce = false; // some look has been built and drawn
    MapBuilt m_drawn; // the look drawn now, all its parts from one build
    PlayRecord m_record;
    int m_focus = 0;
    int m_focusCopy = -1; // the copy of m_focus the keyboard is on, -1 for its own box
    long long m_planNumber = 0;
    std::vector<int> m_onePlan;
    bool m_zoomed = false; // the pupil has zoomed: resizing no longer fits the map
    bool m_buildOnShow = false; // closed while it was built
    bool m_drawQueued = false; // the pupil's steps are drawn together at the event loop's next turn
    // The puzzle the window was placed beside before its map was built: placed again once built.
    QPointer<QWidget> m_besidePuzzle;
    MapBuilder *m_builder;
    QProgressBar *m_progress;
    QTimer *m_progressDelay; // a quick build shows no progress bar

    QLabel *m_summary;
    QCheckBox *m_kinds;
    QBoxLayout *m_switchRows; // the switches and the file buttons: one row, or two on a narrow screen
    QBoxLayout *m_boxRows; // the two switches: side by side, or under each other on a narrower one
    QMargins m_roomyMargins; // the window's margins where it is wide enough for one row of switches
    QCheckBox *m_shortest;
    QPushButton *m_previousPlan;
    QPushButton *m_nextPlan;
    QLabel *m_planLabel;
    QGraphicsScene *m_scene;
    MapView *m_view;
    LegendView *m_legend;
    Announcer *m_announcer; // speaks the position the arrow keys reach
};

} // namespace velmiry
