// The window every crossing puzzle is played in: pictures, passengers, direction, protocol, verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"
#include "madelayout.h"
#include "puzzlefile.h"
#include "protocolgrid.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScreen;
class QWindow;

namespace velmiry {

struct StatusText;
struct StepView;

class Announcer;
class CheckGroup;
class Picture;
class RadioGroup;
class StatementBox;

class CrossingWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CrossingWindow(std::shared_ptr<const PuzzleDefinition> definition);

    const PuzzleDefinition &definition() const { return *m_definition; }
    const Puzzle &puzzle() const { return m_model.puzzle(); }
    const WindowLayout &windowLayout() const { return m_layout; }

    // The positions of the current protocol: where its first row starts, then one per accepted step.
    const std::vector<Banks> &plan() const { return m_model.plan(); }

signals:
    void solved();
    // After an accepted step, «Заново» and each opening of the window.
    void planChanged();
    // F3 or «Карта задачи…» in the protocol's menu.
    void mapRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Opening from the task menu: the protocol starts again at row 1, the selection memory is emptied.
    void FormActivate();
    // "Перевезти": carries out the command the groups give and draws its outcome.
    void Button1Click();
    // "Заново": everyone back on the left, the protocol and status emptied, the groups enabled.
    void Button3Click();
    // A click on passenger box `Index`: the selection rule unticks what it must.
    void CheckGroup1ItemClick(int Index);

    // Lays a made window out for `screen`'s work area.
    void layOutFor(QScreen *screen);
    // Gives every control its place and size from the layout.
    void placeControls();
    // What a made window draws on its pictures: number badges, weights, a ferryman's rower.
    void dressPictures();
    // A made window is laid out again for each screen it goes to, and when its screen's work area,
    // size or scale changes.
    void followScreen();
    // Follows the changes of `screen`, the window's own, and no longer those of the one before.
    void watchScreen(QScreen *screen);
    // Lays a made window out again where its screen differs from the one it was laid out for.
    void layOutAgain();
    // Places every picture at its bank's x and tells assistive technology where each one stands.
    void showBanks();
    // Writes the left-bank listing of a move, shown and spoken, into column 1 of its protocol row.
    void LEV(const StepView &view);
    // Writes the right-bank listing of a move, shown and spoken, into column 4 of its protocol row.
    void PR(const StepView &view);
    void setStatusColour(const QColor &colour);
    // Shows a status text and announces it to assistive technology, an emptied label too.
    void setStatusText(const StatusText &text);
    // Tells assistive technology on which bank every figure and the boat stand: the pictures, the
    // passenger boxes and the direction group.
    void describeBanks();
    // Keys that a screen-reader user needs and that do nothing else: the position, Ctrl+Enter, a key
    // for each passenger box and one for each direction that also carries out the crossing.
    void addSpokenKeys();
    // Alt+digit: ticks or unticks box `index` as a click does, and says what it did.
    void toggleBoxByKey(int index);
    // Alt+arrow: chooses the direction and carries out the crossing.
    void goByKey(Direction direction);
    // Whether the game is won or lost: the groups are disabled until "Заново".
    bool finished() const;
    void setGroupsEnabled(bool enabled);

    std::shared_ptr<const PuzzleDefinition> m_definition;
    CrossingModel m_model;
    WindowLayout m_layout;
    MadeLayout m_made; // a made window's arrangement
    QPointer<BandLayout> m_band; // and the layout of its pictures
    QPointer<QScreen> m_laidOutFor; // the screen a made window's layout is for, its work area and dots per inch
    QRect m_laidOutArea;
    qreal m_laidOutDpi = 0;
    QPointer<QScreen> m_watched; // the screen whose changes a made window follows
    QPointer<QWindow> m_followed; // the native window whose screen a made window follows
    QString m_tickedByKey; // what a box's key did, spoken with what the selection rule unticks
    bool m_openedBefore = false;
    QString m_openingNews; // spoken once the window opened again is active

    // The controls keep the names the puzzles have always had.
    Picture *Image1; // the river
    std::vector<Picture *> m_figures; // Image2 on, in listing order
    Picture *m_boat; // the next free Image number
    ProtocolGrid *StringGrid1; // the protocol
    CheckGroup *CheckGroup1; // the passengers
    RadioGroup *RadioGroup1; // the direction
    QLabel *Label1; // the status
    StatementBox *Memo1; // the puzzle's statement
    QPushButton *Button1; // "Перевезти"
    QPushButton *Button3; // "Заново"
    Announcer *m_announcer; // speaks what a step did
};

} // namespace velmiry
