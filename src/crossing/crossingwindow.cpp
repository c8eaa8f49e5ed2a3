// The common crossing window: builds the controls from a layout and runs a crossing step.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossingwindow.h"

#include "announcer.h"
#include "checkgroup.h"
#include "keys.h"
#include "madelayout.h"
#include "look.h"
#include "picture.h"
#include "protocolgrid.h"
#include "radiogroup.h"
#include "screenfit.h"
#include "speech.h"
#include "statementbox.h"
#include "stepview.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QScreen>
#include <QGuiApplication>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace velmiry {

namespace {

// Sets what a control tells of where something stands; one that stays where it was is not announced again.
void describe(QWidget *control, const QString &where)
{
    if (control->accessibleDescription() != where)
        control->setAccessibleDescription(where);
}

// While the program clears the boxes and the direction after a step, the control with the focus
// changes its state: a screen reader would say "не отмечено" or "не выбрано" before the step itself.
// That one state change is kept from it; the control tells its new state when it is next visited.
QAccessible::UpdateHandler g_forward = nullptr;
QObject *g_quietObject = nullptr;
QAccessible::Event g_quietType = QAccessible::StateChanged;

void quietUpdate(QAccessibleEvent *event)
{
    if (event->type() == g_quietType && event->object() == g_quietObject)
        return;
    if (g_forward)
        g_forward(event);
    else if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

// Makes a change without the one kind of event it would send assistive technology about `object`.
void withoutEvent(QObject *object, QAccessible::Event type, const std::function<void()> &change)
{
    g_quietObject = object;
    g_quietType = type;
    g_forward = QAccessible::installUpdateHandler(quietUpdate);
    change();
    QAccessible::installUpdateHandler(g_forward);
    g_quietObject = nullptr;
}

Picture *addPicture(QWidget *client, int number, const Place &place, QStringView name)
{
    auto *picture = new Picture(place.picture, client);
    picture->setObjectName(QStringLiteral("Image%1").arg(number));
    picture->setGeometry(place.leftX, place.top, place.width, place.height);
    picture->setAccessibleName(name.toString());
    return picture;
}

// Puts a picture at its bank's x.
void placePicture(QWidget *picture, const Place &place, Bank bank)
{
    picture->move(place.x(bank), place.top);
}

} // namespace

CrossingWindow::CrossingWindow(std::shared_ptr<const PuzzleDefinition> definition)
    : m_definition(std::move(definition)), m_model(m_definition->puzzle), m_layout(m_definition->layout)
{
    const Puzzle &puzzle = m_definition->puzzle;
    if (!m_definition->exactLayout)
        layOutFor(QGuiApplication::primaryScreen());
    const WindowLayout &layout = m_layout;
    const QString &statement = m_definition->statement;
    setWindowTitle(layout.caption);
    setGeometry(layout.geometry);
    setInfoBackground(this);
    keepOnScreen(this);
    QWidget *client = fixedLayoutClient(this, layout.geometry.size());

    Image1 = new Picture(QStringLiteral(":/pictures/river.svg"), client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Река"));
    Q_ASSERT(layout.figures.size() == puzzle.figures.size());
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        m_figures.push_back(addPicture(client, int(f) + 2, layout.figures[f], puzzle.figures[f].name));
    m_boat = addPicture(client, layout.boatImage, layout.boat, puzzle.boatName);
    // The river lies under everything, the boat under the figures.
    m_boat->lower();
    Image1->lower();
    fixedLayoutArea(client)->showCrossings(m_boat, Image1);
    if (!m_definition->exactLayout)
        dressPictures();

    Memo1 = new StatementBox(statement, client);
    Memo1->setObjectName(QStringLiteral("Memo1"));

    StringGrid1 = new ProtocolGrid(layout.boatColumn, layout.columnWidths, client);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));

    Label1 = new QLabel(client);
    Label1->setObjectName(QStringLiteral("Label1"));
    // A loss message may come from a teacher's file: it is shown as written, never as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(arial16(layout.statusBold));
    Label1->setWordWrap(layout.statusBold);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A puzzle with limits or a target says them before the first crossing; the five say nothing.
    Label1->setText(limitsText(puzzle, {}));
    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QStringLiteral("announcer"));

    CheckGroup1 = new CheckGroup(layout.passengersCaption, puzzle.items, client);
    CheckGroup1->setObjectName(QStringLiteral("CheckGroup1"));
    CheckGroup1->setAccessibleName(QStringLiteral("Пассажиры: %1").arg(layout.passengersCaption));
    connect(CheckGroup1, &CheckGroup::itemClicked, this, &CrossingWindow::CheckGroup1ItemClick);
    // Each figure is heard by one name everywhere, whatever its box shows.
    for (std::size_t i = 0; i < puzzle.items.size(); ++i) {
        const QString spoken = spokenBox(puzzle, int(i));
        if (spoken.compare(puzzle.items[i], Qt::CaseInsensitive) != 0)
            CheckGroup1->box(int(i))->setAccessibleName(spoken);
    }

    static constexpr QStringView kDirections[] = {u"Направо", u"Налево"};
    RadioGroup1 = new RadioGroup(QStringLiteral("Направление"), kDirections, client);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));

    Button1 = new QPushButton(QStringLiteral("Перевезти"), client);
    Button1->setObjectName(QStringLiteral("Button1"));
    // No default button: it would look focused while it is not, and take Enter from other controls.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &CrossingWindow::Button1Click);

    Button3 = new QPushButton(QStringLiteral("Заново"), client);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &CrossingWindow::Button3Click);

    auto *openMap = new QAction(QStringLiteral("Карта задачи…"), this);
    openMap->setShortcut(Qt::Key_F3);
    openMap->setShortcutVisibleInContextMenu(true);
    connect(openMap, &QAction::triggered, this, &CrossingWindow::mapRequested);
    addAction(openMap);
    StringGrid1->addAction(openMap);

    setTabOrder(StringGrid1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, CheckGroup1);
    setTabOrder(CheckGroup1, RadioGroup1);
    setTabOrder(RadioGroup1, Memo1);
    placeControls();
    addSpokenKeys();
}

void CrossingWindow::layOutFor(QScreen *screen)
{
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m_made = madeLayout(*m_definition, madeRoom(area), area);
    m_layout = m_made.window;
    m_laidOutFor = screen;
    m_laidOutArea = area;
    m_laidOutDpi = screen ? screen->logicalDotsPerInch() : 0;
}

void CrossingWindow::placeControls()
{
    const WindowLayout &layout = m_layout;
    Image1->parentWidget()->resize(layout.geometry.size());
    StringGrid1->setColumnWidths(layout.columnWidths);
    if (!m_definition->exactLayout) {
        Memo1->setScrolls(m_made.statementScrolls);
        if (m_made.boxColumns != CheckGroup1->columns())
            CheckGroup1->setColumns(m_made.boxColumns);
        // Qt's layouts place the controls as the made layout measured them.
        QWidget *client = Image1->parentWidget();
        delete client->layout();
        std::vector<QWidget *> figures(m_figures.begin(), m_figures.end());
        m_band = new BandLayout(m_made.cells, m_made.band, Image1, figures, m_boat);
        client->setLayout(
            madeClientLayout(m_made, m_band, Memo1, {StringGrid1, Label1, CheckGroup1, RadioGroup1, Button1, Button3}));
        // At once: a window laid out again for a new screen shows no moment of the old places.
        client->layout()->activate();
        showBanks();
        return;
    }
    Image1->setGeometry(layout.river);
    for (std::size_t f = 0; f < m_figures.size(); ++f)
        m_figures[f]->resize(layout.figures[f].width, layout.figures[f].height);
    m_boat->resize(layout.boat.width, layout.boat.height);
    Memo1->setGeometry(layout.memo);
    StringGrid1->setGeometry(QRect(layout.grid, layout.gridSize));
    Label1->setGeometry(layout.status);
    if (!layout.statusBold) {
        // A one-line label too narrow for one of its texts keeps its centre and grows just enough.
        int needed = layout.status.width();
        for (const QString &text : statusTexts(puzzle()))
            needed = std::max(needed, Label1->fontMetrics().horizontalAdvance(text));
        const int grow = (needed - layout.status.width() + 1) / 2;
        Label1->setGeometry(layout.status.adjusted(-grow, 0, grow, 0));
    }
    CheckGroup1->setGeometry(layout.passengers);
    RadioGroup1->setGeometry(QRect(layout.directions, kDirectionsSize));
    Button1->setGeometry(QRect(layout.go, kButtonSize));
    Button3->setGeometry(QRect(layout.again, kButtonSize));
    showBanks();
}

void CrossingWindow::dressPictures()
{
    Image1->setStretched(true);
    const std::vector<int> badges = figureBadges(*m_definition);
    for (std::size_t f = 0; f < m_figures.size(); ++f) {
        m_figures[f]->setBadge(badges[f]);
        if (m_definition->puzzle.maxWeight > 0)
            m_figures[f]->setCaption(QStringLiteral("%1 кг").arg(m_definition->puzzle.figures[f].weight));
    }
    if (m_definition->puzzle.ferryman)
        m_boat->setRower(QStringLiteral(":/pictures/man.svg"));
}

void CrossingWindow::followScreen()
{
    QWindow *handle = windowHandle();
    if (m_definition->exactLayout || !handle || handle == m_followed)
        return;
    m_followed = handle;
    connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
        watchScreen(screen);
        layOutAgain();
    });
    watchScreen(handle->screen());
    layOutAgain();
}

void CrossingWindow::watchScreen(QScreen *screen)
{
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = screen;
    if (!screen)
        return;
    // A new scale changes the screen's geometry in the program's units, and the work area with it.
    connect(screen, &QScreen::availableGeometryChanged, this, &CrossingWindow::layOutAgain);
    connect(screen, &QScreen::geometryChanged, this, &CrossingWindow::layOutAgain);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &CrossingWindow::layOutAgain);
}

void CrossingWindow::layOutAgain()
{
    QScreen *screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen
        || (screen == m_laidOutFor && screen->availableGeometry() == m_laidOutArea
            && screen->logicalDotsPerInch() == m_laidOutDpi))
        return;
    layOutFor(screen);
    placeControls();
    fitAgain(this, m_layout.geometry);
}

void CrossingWindow::showEvent(QShowEvent *event)
{
    // Opening from the task menu, not coming back from another program or from the taskbar.
    if (!event->spontaneous()) {
        // A screen reader reads the window's description after its title when the window opens.
        setAccessibleDescription(Memo1->text());
        FormActivate();
        StringGrid1->setFocus(Qt::TabFocusReason);
    }
    QDialog::showEvent(event);
    followScreen();
}

void CrossingWindow::changeEvent(QEvent *event)
{
    // The news of a window opened again comes after what a screen reader says of the window itself.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_openingNews.isEmpty())
        QTimer::singleShot(0, this, [this] { m_announcer->say(std::exchange(m_openingNews, QString())); });
    QDialog::changeEvent(event);
}

void CrossingWindow::keyPressEvent(QKeyEvent *event)
{
    if (!enterPressesFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

void CrossingWindow::FormActivate()
{
    m_model.activate();
    const bool played = StringGrid1->markEarlier() || m_model.banks() != startBanks(m_model.puzzle());
    if (std::exchange(m_openedBefore, true) && played) {
        m_openingNews = spokenReopened(m_model.puzzle(), m_model.banks());
        if (finished())
            m_openingNews += u' ' + spokenFinishedGame(m_model.puzzle(), m_model.banks(), m_model.aboard(), m_model.spent());
    }
    emit planChanged();
}

void CrossingWindow::CheckGroup1ItemClick(int Index)
{
    const Items unticked = m_model.select(Index, CheckGroup1->ticked() & item(Index)) & CheckGroup1->ticked();
    CheckGroup1->untick(unticked);
    m_announcer->say(spokenTogether({std::exchange(m_tickedByKey, QString()),
        spokenUnticked(m_model.puzzle(), unticked)}));
}

void CrossingWindow::Button1Click()
{
    const StepView view
        = m_model.step(CheckGroup1->ticked(), static_cast<Direction>(RadioGroup1->itemIndex()));
    const bool moved = view.step.outcome == Outcome::Moved;
    if (moved) {
        showBanks();
        LEV(view);
        StringGrid1->setCell(view.row, 2, view.step.row.boat, view.spokenRow.boat);
        StringGrid1->setCell(view.row, 3, view.step.row.arrow, view.spokenRow.arrow);
        PR(view);
    }
    for (const StatusText &text : view.status)
        setStatusText(text);
    if (view.colour != StatusColour::Kept)
        setStatusColour(view.colour == StatusColour::Green ? kGreen : kRed);
    if (view.solved)
        emit solved();
    setGroupsEnabled(view.groupsEnabled);
    withoutEvent(focusWidget(), QAccessible::StateChanged, [this] {
        CheckGroup1->untick(CheckGroup1->ticked());
        RadioGroup1->setItemIndex(-1);
    });
    m_announcer->say(view.announcement);
    if (moved)
        emit planChanged();
}

void CrossingWindow::Button3Click()
{
    StringGrid1->clearSteps();
    m_model.restart();
    showBanks();
    const QString limits = limitsText(m_model.puzzle(), m_model.spent());
    setStatusText({limits, limits});
    setGroupsEnabled(true);
    const QString restart = spokenRestart(m_model.puzzle(), m_model.banks());
    m_announcer->say(limits.isEmpty() ? restart : restart + u' ' + limits);
    emit planChanged();
}

void CrossingWindow::showBanks()
{
    const Banks &banks = m_model.banks();
    std::vector<Bank> sides;
    for (std::size_t f = 0; f < m_figures.size(); ++f)
        sides.push_back(banks.right.has(int(f)) ? Bank::Right : Bank::Left);
    if (m_band) {
        m_band->setBanks(sides, banks.boat);
    } else {
        for (std::size_t f = 0; f < m_figures.size(); ++f)
            placePicture(m_figures[f], m_layout.figures[f], sides[f]);
        placePicture(m_boat, m_layout.boat, banks.boat);
    }
    describeBanks();
}

void CrossingWindow::describeBanks()
{
    const Banks &where = m_model.banks();
    for (std::size_t f = 0; f < m_figures.size(); ++f) {
        const QString bank = spokenFigureBank(where.left.has(int(f)) ? Bank::Left : Bank::Right);
        describe(m_figures[f], bank);
        describe(CheckGroup1->box(m_model.puzzle().figures[f].item), bank);
    }
    describe(m_boat, spokenFigureBank(where.boat));
    const QString boat = spokenBoatBank(m_model.puzzle(), where.boat);
    describe(RadioGroup1, boat);
    // The direction is chosen with the boat's bank in mind, and the empty box sends the boat alone.
    for (QWidget *direction : RadioGroup1->findChildren<QAbstractButton *>())
        describe(direction, boat);
    if (m_model.puzzle().emptyItem >= 0)
        describe(CheckGroup1->box(m_model.puzzle().emptyItem), boat);
}

void CrossingWindow::addSpokenKeys()
{
    auto *position = new QAction(this);
    position->setShortcut(kPositionKey);
    connect(position, &QAction::triggered, this,
        [this] { m_announcer->say(spokenPosition(m_model.puzzle(), m_model.banks())); });
    auto *go = new QAction(this);
    go->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(go, &QAction::triggered, Button1, &QPushButton::click);
    QList<QAction *> actions {position, go};
    for (std::size_t i = 0; i < m_model.puzzle().items.size() && i < kBoxKeys.size(); ++i) {
        auto *box = new QAction(this);
        box->setShortcut(kBoxKeys[i]);
        connect(box, &QAction::triggered, this, [this, i] { toggleBoxByKey(int(i)); });
        actions << box;
    }
    for (const Direction direction : {Direction::Right, Direction::Left}) {
        auto *across = new QAction(this);
        across->setShortcut(QKeySequence(Qt::ALT | (direction == Direction::Right ? Qt::Key_Right : Qt::Key_Left)));
        connect(across, &QAction::triggered, this, [this, direction] { goByKey(direction); });
        actions << across;
    }
    for (QAction *action : std::as_const(actions)) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void CrossingWindow::toggleBoxByKey(int index)
{
    if (finished()) {
        m_announcer->say(spokenFinishedGame(m_model.puzzle(), m_model.banks(), m_model.aboard(), m_model.spent()));
        return;
    }
    QCheckBox *box = CheckGroup1->box(index);
    m_tickedByKey = spokenBoxTicked(m_model.puzzle(), index, !box->isChecked());
    box->click();
}

void CrossingWindow::goByKey(Direction direction)
{
    // A finished game keeps its cleared direction: "Перевезти" says how it ended.
    if (!finished())
        RadioGroup1->setItemIndex(int(direction));
    Button1Click();
}

bool CrossingWindow::finished() const
{
    return m_model.isOver();
}

void CrossingWindow::setStatusText(const StatusText &text)
{
    // Heard with each figure's word as the boxes and the steps say it; shown as it always was.
    withoutEvent(Label1, QAccessible::NameChanged, [this, &text] {
        Label1->setAccessibleName(text.spoken == text.shown ? QString() : text.spoken);
        Label1->setText(text.shown);
    });
    // One announcement for each text shown: the same verdict given again is news to the pupil too.
    QAccessibleEvent shown(Label1, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&shown);
}

void CrossingWindow::LEV(const StepView &view)
{
    StringGrid1->setCell(view.row, 1, view.step.row.left, view.spokenRow.left);
}

void CrossingWindow::PR(const StepView &view)
{
    StringGrid1->setCell(view.row, 4, view.step.row.right, view.spokenRow.right);
}

void CrossingWindow::setStatusColour(const QColor &colour)
{
    setColour(Label1, QPalette::WindowText, colour);
}

void CrossingWindow::setGroupsEnabled(bool enabled)
{
    CheckGroup1->setEnabled(enabled);
    RadioGroup1->setEnabled(enabled);
}

} // namespace velmiry
