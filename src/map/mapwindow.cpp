// The map window: the view with its keys, the switches and buttons, and its place beside the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapwindow.h"

#include "announcer.h"
#include "look.h"
#include "mapplacement.h"
#include "maptexts.h"
#include "mapviews.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace velmiry {

MapWindow::MapWindow(
    const Puzzle &puzzle, const QString &title, bool teacher, const PlayRecord &record, QWidget *parent)
    : QDialog(parent), m_puzzle(puzzle), m_title(title), m_teacher(teacher)
{
    setObjectName(QStringLiteral("MapWindow"));
    setWindowTitle(QStringLiteral("Вельмиры. Карта задачи: %1").arg(title));
    setAccessibleDescription(QStringLiteral("Все положения на берегах и переправы между ними."));
    setInfoBackground(this);
    setSizeGripEnabled(true);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setFont(arial16());
    m_summary->setWordWrap(true);
    m_kinds = new QCheckBox(QStringLiteral("Одинаковых считать одним"), this);
    m_kinds->setObjectName(QStringLiteral("kinds"));
    m_kinds->setAccessibleDescription(
        QStringLiteral("Положения, где одинаковые фигуры только поменялись местами, — одно положение."));
    m_shortest = new QCheckBox(QStringLiteral("Кратчайшие решения"), this);
    m_shortest->setObjectName(QStringLiteral("shortest"));
    m_previousPlan = new QPushButton(QStringLiteral("‹"), this);
    m_previousPlan->setObjectName(QStringLiteral("previousPlan"));
    m_previousPlan->setAccessibleName(QStringLiteral("Предыдущий план"));
    m_nextPlan = new QPushButton(QStringLiteral("›"), this);
    m_nextPlan->setObjectName(QStringLiteral("nextPlan"));
    m_nextPlan->setAccessibleName(QStringLiteral("Следующий план"));
    m_planLabel = new QLabel(this);
    m_planLabel->setObjectName(QStringLiteral("planNumber"));
    auto *save = new QPushButton(QStringLiteral("Сохранить как…"), this);
    connect(save, &QPushButton::clicked, this, &MapWindow::saveAs);
    auto *printButton = new QPushButton(QStringLiteral("Печать…"), this);
    printButton->setObjectName(QStringLiteral("print"));
    connect(printButton, &QPushButton::clicked, this, &MapWindow::printPreview);
    for (QPushButton *button : {m_previousPlan, m_nextPlan, save, printButton})
        button->setAutoDefault(false);
    for (QPushButton *button : {m_previousPlan, m_nextPlan})
        button->setFixedWidth(button->fontMetrics().height() * 2);

    m_scene = new QGraphicsScene(this);
    m_view = new MapView(m_scene, this);
    m_view->setObjectName(QStringLiteral("map"));
    m_view->sayCrossings = [this] { m_announcer->say(describeCrossings(m_focus)); };
    // End on a map whose goal the pupil has not reached yet: heard, not silent.
    m_view->goalNotOpen = [this] {
        QApplication::beep();
        m_announcer->say(QStringLiteral("Цель ещё не открыта: она появится на карте, когда задача будет решена."));
    };
    m_view->turnPlan = [this](int by) {
        if (m_shortest->isVisible() && m_shortest->isChecked())
            showPlan(m_planNumber + by);
    };
    m_view->resized = [this] {
        if (!m_zoomed)
            fitToWindow();
    };
    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QStringLiteral("announcer"));
    m_view->setAccessibleDescription(QStringLiteral(
        "Стрелки — к соседним положениям, Home — начало, End — цель, Пробел — переправы отсюда, "
        "Page Down и Page Up — кратчайшие решения по одному."));
    m_legend = new LegendView(this);
    // A busy bar, for a build that takes long enough to be noticed.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 0);
    m_progress->setAccessibleName(buildingText());
    m_progress->hide();
    m_progressDelay = new QTimer(this);
    m_progressDelay->setSingleShot(true);
    m_progressDelay->setInterval(200);
    connect(m_progressDelay, &QTimer::timeout, m_progress, &QWidget::show);
    m_builder = new MapBuilder(this, [this](MapBuilt built) { takeLook(std::move(built)); });

    connect(m_kinds, &QCheckBox::toggled, this, &MapWindow::setByKinds);
    connect(m_shortest, &QCheckBox::toggled, this, [this](bool on) {
        m_planNumber = 0;
        m_onePlan.clear();
        drawScene();
        if (on)
            m_announcer->say(summary());
    });
    connect(m_previousPlan, &QPushButton::clicked, this, [this] { showPlan(m_planNumber - 1); });
    connect(m_nextPlan, &QPushButton::clicked, this, [this] { showPlan(m_planNumber + 1); });

    m_boxRows = new QBoxLayout(QBoxLayout::LeftToRight);
    m_boxRows->addWidget(m_kinds);
    m_boxRows->addWidget(m_shortest);
    auto *switches = new QHBoxLayout;
    switches->addLayout(m_boxRows);
    switches->addWidget(m_previousPlan);
    switches->addWidget(m_planLabel);
    switches->addWidget(m_nextPlan);
    switches->addStretch(1);
    auto *files = new QHBoxLayout;
    files->addStretch(1);
    files->addWidget(save);
    files->addWidget(printButton);
    m_switchRows = new QBoxLayout(QBoxLayout::LeftToRight);
    m_switchRows->addLayout(switches, 1);
    m_switchRows->addLayout(files);
    auto *column = new QVBoxLayout(this);
    m_roomyMargins = column->contentsMargins();
    column->addWidget(m_summary);
    column->addWidget(m_progress);
    column->addLayout(m_switchRows);
    column->addWidget(m_view, 1);
    column->addWidget(m_legend);
    setTabOrder(m_view, m_kinds);
    setTabOrder(m_kinds, m_shortest);
    setTabOrder(m_shortest, m_previousPlan);
    setTabOrder(m_previousPlan, m_nextPlan);
    setTabOrder(m_nextPlan, save);
    setTabOrder(save, printButton);

    const auto addKeys = [this](const QList<QKeySequence> &keys, auto what) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, what);
        addAction(action);
    };
    addKeys({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { zoomBy(1.25); });
    addKeys({QKeySequence::ZoomOut}, [this] { zoomBy(0.8); });
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { fitToWindow(); });
    addKeys({QKeySequence::Copy}, [this] { copyPicture(); });
    addKeys({QKeySequence::Save}, [this] { saveAs(); });
    addKeys({QKeySequence::Print}, [this] { printPreview(); });

    m_record = record;
    m_kinds->setVisible(hasKinds(puzzle));
    // By kinds where that makes the map smaller; the switch then starts on.
    const QSignalBlocker quiet(m_kinds);
    m_kinds->setChecked(hasKinds(puzzle));
    setRecord(m_record);
}

const StateSpace &MapWindow::space() const
{
    static const StateSpace none;
    return m_drawn.space ? *m_drawn.space : none;
}

void MapWindow::setByKinds(bool)
{
    m_planNumber = 0;
    m_onePlan.clear();
    requestLook();
}

void MapWindow::setRecord(const PlayRecord &record)
{
    m_record = record;
    if (m_record.plan.empty())
        m_record.plan.push_back(startBanks(m_puzzle));
    m_shortest->setVisible(showsEverything());
    if (m_drawnOnce && m_drawn.byKinds == m_kinds->isChecked() && !m_builder->busy() && followRecord()) {
        if (!std::exchange(m_drawQueued, true))
            QTimer::singleShot(0, this, [this] {
                m_drawQueued = false;
                drawScene();
                emit drawn();
            });
    } else {
        requestLook();
    }
}

bool MapWindow::followRecord()
{
    bool followed = true;
    if (m_drawn.space) {
        ShownMap shown = shownOnMap(m_puzzle, *m_drawn.space, m_record, showsEverything());
        followed = shown.positions == m_drawn.shown.positions && shown.crossings == m_drawn.shown.crossings;
        if (followed)
            m_drawn.shown = std::move(shown);
    }
    // The keyboard follows the pupil to where the plan has got, to the very box its last line reaches.
    const std::vector<int> &plan = m_drawn.shown.plan;
    m_focus = plan.empty() ? 0 : plan.back();
    m_focusCopy = plan.empty() ? -1 : m_drawn.layout.copyReachedBy(plan, plan.size() - 1);
    return followed;
}

void MapWindow::requestLook()
{
    const bool byKinds = m_kinds->isChecked();
    m_builder->request({m_puzzle, byKinds, showsEverything(), m_record, m_counts[byKinds], m_spaces[byKinds]});
    if (!m_drawnOnce || m_drawn.byKinds != byKinds)
        m_summary->setText(buildingText());
    m_progressDelay->start();
}

void MapWindow::takeLook(MapBuilt built)
{
    m_progressDelay->stop();
    m_progress->hide();
    const bool byKinds = built.byKinds;
    const bool newLook = !m_drawnOnce || m_drawn.byKinds != byKinds;
    m_counts[byKinds] = built.counts;
    if (built.space)
        m_spaces[byKinds] = built.space;
    m_drawn = std::move(built);
    m_drawnOnce = true;
    // The pupil may have played on while it was built: a mere step is drawn at once.
    if (!followRecord())
        requestLook();
    m_shortest->setVisible(showsEverything());
    drawScene();
    // Opened with its progress, the window is opened again in the place and size of the map it shows.
    if (QWidget *puzzle = m_besidePuzzle; puzzle && isVisible()) {
        hide();
        placeBeside(puzzle);
        show();
    }
    m_besidePuzzle = nullptr;
    // What the pupil has discovered may reach past the view.
    if (isVisible() && !m_zoomed)
        fitToWindow();
    if (newLook && isVisible())
        m_announcer->say(summary());
    emit drawn();
}

MapContent MapWindow::content() const
{
    return {&m_puzzle, &m_drawn.counts, &space(), byKinds(), &m_drawn.layout, &m_drawn.shown,
        showsEverything() && m_shortest->isChecked(), m_onePlan};
}

void MapWindow::drawScene()
{
    const bool browsing = m_drawnOnce && showsEverything() && m_shortest->isChecked() && !space().shortestPlans.isZero();
    for (QWidget *control : {static_cast<QWidget *>(m_previousPlan), static_cast<QWidget *>(m_nextPlan),
             static_cast<QWidget *>(m_planLabel)})
        control->setVisible(browsing);
    if (!m_drawnOnce)
        return;
    const MapContent drawn = content();
    drawMap(m_scene, drawn);
    m_legend->setEntries(mapLegend(drawn));
    m_planLabel->setText(planNumberText(m_planNumber, space().shortestPlans));
    m_summary->setText(summary());
    focusPosition(m_focus, m_focusCopy);
}

void MapWindow::showPlan(long long number)
{
    // Plans are browsed one by one only as far as a 64-bit number counts.
    const long long plans = space().shortestPlans.toLongLong().value_or(std::numeric_limits<long long>::max() - 1);
    if (plans <= 0)
        return;
    // Past the last plan comes all of them again, then the first.
    m_planNumber = (number % (plans + 1) + plans + 1) % (plans + 1);
    m_onePlan = shortestPlan(space(), PlanCount(std::uint64_t(m_planNumber)));
    drawScene();
    m_announcer->say(planAnnouncement(m_puzzle, space(), byKinds(), m_planNumber, m_onePlan));
}

QString MapWindow::summary() const
{
    if (!m_drawnOnce)
        return buildingText();
    return summaryText({&m_drawn.counts, &m_drawn.shown, &m_drawn.layout, showsEverything(), m_shortest->isChecked()});
}

QString MapWindow::describe(int position) const
{
    return describePosition(m_puzzle, space(), m_drawn.shown, byKinds(), position);
}

QString MapWindow::describeCrossings(int position) const
{
    return velmiry::describeCrossings(m_puzzle, space(), m_drawn.shown, byKinds(), position);
}

QString MapWindow::planText() const
{
    return recordedPlanText(m_puzzle, m_record);
}

QRectF MapWindow::focusedBox() const
{
    return m_drawn.layout.tooLarge || !m_drawn.space ? QRectF() : m_drawn.layout.boxOf(m_focus, m_focusCopy);
}

void MapWindow::focusPosition(int position, int copy)
{
    if (position < 0 || position >= int(space().positions.size()) || !shownPositions()[position])
        return;
    m_focus = position;
    // A copy of an earlier layout, or of another position, is not this position's.
    const std::vector<MapCopy> &copies = m_drawn.layout.copies;
    m_focusCopy = copy >= 0 && copy < int(copies.size()) && copies[copy].position == position ? copy : -1;
    m_view->setAccessibleName(describe(position));
    // A screen reader speaks a focused object's new name only on its focus; the keys' moves are news.
    if (m_view->hasFocus())
        m_announcer->say(m_view->accessibleName());
    m_view->ensureVisible(focusedBox(), 30, 30);
    m_view->viewport()->update();
}

void MapWindow::focusNeighbour(QPointF direction)
{
    if (m_drawn.space && !m_drawn.layout.tooLarge) {
        if (const auto next = neighbourToward(m_drawn.layout, space(), shownCrossings(), {m_focus, m_focusCopy}, direction)) {
            focusPosition(next->position, next->copy);
            return;
        }
    }
    QApplication::beep();
    m_announcer->say(QStringLiteral("Туда переправы нет."));
}

void MapWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_buildOnShow) {
        m_buildOnShow = false;
        requestLook();
    }
    if (!m_zoomed)
        fitToWindow();
    // Every opening starts on the map itself, so that the arrow keys walk the positions at once.
    if (!event->spontaneous())
        m_view->setFocus(Qt::OtherFocusReason);
}

void MapWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        stopBuilding();
}

// A map closed before it was first shown stops too.
void MapWindow::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    stopBuilding();
}

void MapWindow::stopBuilding()
{
    if (busy()) {
        m_builder->cancel();
        m_buildOnShow = true;
    }
}

void MapWindow::zoomBy(double factor)
{
    m_zoomed = true;
    const double now = m_view->transform().m11();
    const double target = std::clamp(now * factor, 0.1, 8.0);
    m_view->scale(target / now, target / now);
}

void MapWindow::fitToWindow()
{
    m_zoomed = false;
    const QRectF area = m_scene->sceneRect();
    const QSizeF room = m_view->viewport()->size();
    if (area.isEmpty() || room.isEmpty())
        return;
    const double zoom = fittingZoom(area.size(), room, m_drawn.layout.leftToRight);
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    // Not whole: from its start.
    if (zoom > std::min(room.width() / area.width(), room.height() / area.height()))
        m_view->ensureVisible(m_drawn.layout.nodes.empty() ? QRectF() : m_drawn.layout.nodes[0], 10, 10);
    else
        m_view->centerOn(area.center());
}

} // namespace velmiry
