// The map window: the view with its keys, the switches and buttons, and its place beside the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapwindow.h"

#include "speech.h"

#include "announcer.h"
#include "look.h"
#include "mapprinting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <limits>

namespace velmiry {

namespace {

// A small map is not blown up beyond twice its size.
constexpr double kLargestFit = 2;
// The smallest map window worth opening beside the puzzle, frame included.
const QSize kSmallestMap(420, 320);
// The margins and gaps of the window's rows on a narrow screen.
constexpr int kTightMargins = 4;

} // namespace

// The legend under the map: each colour and mark it shows, in rows as wide as the window.
class LegendView : public QWidget
{
public:
    explicit LegendView(QWidget *parent) : QWidget(parent)
    {
        // Its height follows its width; the map's view takes any height to spare.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setObjectName(QStringLiteral("legend"));
    }
    void setEntries(std::vector<LegendEntry> entries)
    {
        m_entries = std::move(entries);
        QStringList texts;
        for (const LegendEntry &entry : m_entries)
            texts << entry.text;
        setAccessibleName(QStringLiteral("Условные знаки: ") + texts.join(QStringLiteral(". ")));
        updateGeometry();
        update();
    }
    const std::vector<LegendEntry> &entries() const { return m_entries; }
    // On a small screen the legend stays small however wide its window is.
    void setCompact(bool compact)
    {
        m_compact = compact;
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        QImage probe(1, 1, QImage::Format_ARGB32);
        QPainter painter(&probe);
        return int(std::ceil(paintLegend(&painter, QRectF(0, 0, width, 0), m_entries, unitFor(width))));
    }
    // Measured at a set width: the legend's own width before its first layout says nothing yet.
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintLegend(&painter, rect(), m_entries, unitFor(width()));
    }

private:
    // A narrow map, on a small screen, has a smaller legend, so that the map keeps room to show.
    double unitFor(int width) const { return m_compact || width < 440 ? 18 : 22; }
    std::vector<LegendEntry> m_entries;
    bool m_compact = false;
};

// The view: zoom with Ctrl and the wheel, arrows move along the crossings.
class MapView : public QGraphicsView
{
public:
    MapView(QGraphicsScene *scene, MapWindow *map) : QGraphicsView(scene, map), m_map(map)
    {
        setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setFocusPolicy(Qt::StrongFocus);
        setBackgroundBrush(Qt::white);
        setMinimumSize(160, 60);
    }

    // Says a position's crossings on request, so that moving along the map stays short.
    std::function<void()> sayCrossings;
    std::function<void()> goalNotOpen;
    std::function<void(int)> turnPlan;
    std::function<void()> resized;

protected:
    // The view also changes size when the legend or the counts wrap anew.
    void resizeEvent(QResizeEvent *event) override
    {
        QGraphicsView::resizeEvent(event);
        resized();
    }

    void wheelEvent(QWheelEvent *event) override
    {
        if (event->modifiers() & Qt::ControlModifier) {
            m_map->zoomBy(std::pow(1.0015, event->angleDelta().y()));
            event->accept();
            return;
        }
        QGraphicsView::wheelEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QGraphicsView::keyPressEvent(event);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Up:
            m_map->focusNeighbour({0, -1});
            break;
        case Qt::Key_Down:
            m_map->focusNeighbour({0, 1});
            break;
        case Qt::Key_Left:
            m_map->focusNeighbour({-1, 0});
            break;
        case Qt::Key_Right:
            m_map->focusNeighbour({1, 0});
            break;
        case Qt::Key_Home:
            m_map->focusPosition(0);
            break;
        case Qt::Key_End:
            if (m_map->space().goal >= 0 && m_map->shownPositions()[m_map->space().goal])
                m_map->focusPosition(m_map->space().goal);
            else
                goalNotOpen();
            break;
        case Qt::Key_Space:
            sayCrossings();
            break;
        case Qt::Key_PageDown:
            turnPlan(1);
            break;
        case Qt::Key_PageUp:
            turnPlan(-1);
            break;
        default:
            QGraphicsView::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    void drawForeground(QPainter *painter, const QRectF &) override
    {
        // The keyboard's place: a dashed ring, only while the map has the focus.
        if (!hasFocus())
            return;
        const QRectF box = m_map->focusedBox();
        if (box.isEmpty())
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(-11, -11, 11, 11), 14, 14);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QGraphicsView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QGraphicsView::focusOutEvent(event);
        viewport()->update();
    }

private:
    MapWindow *m_map;
};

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
    setByKinds(m_kinds->isChecked());
}

MapWindow::~MapWindow() = default;

bool MapWindow::showsEverything() const
{
    return m_teacher || m_record.solved;
}

void MapWindow::setByKinds(bool byKinds)
{
    m_byKinds = byKinds;
    // Each search is made when its map is first asked for: every figure itself, a puzzle of many
    // figures takes most of a second.
    StateSpace &searched = byKinds ? m_kindsSpace : m_space;
    if (searched.positions.empty())
        searched = exploreStateSpace(m_puzzle, byKinds);
    m_planNumber = 0;
    m_onePlan.clear();
    m_shown = {};
    setRecord(m_record);
    if (isVisible())
        m_announcer->say(summary());
}

void MapWindow::setRecord(const PlayRecord &record)
{
    m_record = record;
    if (m_record.plan.empty())
        m_record.plan.push_back(startBanks(m_puzzle));
    rebuild();
}

void MapWindow::rebuild()
{
    ShownMap shown = shownOnMap(m_puzzle, space(), m_record, showsEverything());
    // Laid out again only when what shows has changed: a step along the map only redraws the plan.
    const bool unchanged = shown.positions == m_shown.positions && shown.crossings == m_shown.crossings;
    m_shown = std::move(shown);
    m_shortest->setVisible(showsEverything());
    // The keyboard follows the pupil to where the plan has got, to the very box its last line reaches.
    const std::vector<int> &plan = m_shown.plan;
    const auto followPlan = [this, &plan] {
        if (!plan.empty()) {
            m_focus = plan.back();
            m_focusCopy = m_layout.copyReachedBy(plan, plan.size() - 1);
        }
    };
    if (unchanged) {
        followPlan();
        drawScene();
        return;
    }
    std::vector<QString> labels;
    for (std::size_t c = 0; c < space().crossings.size(); ++c)
        labels.push_back(crossingLabel(int(c)));
    m_layout = layoutMap(space(), m_shown.positions, m_shown.crossings, labels, positionSize(m_puzzle, space()),
        QFontMetricsF(crossingFont()));
    followPlan();
    drawScene();
    // What the pupil has discovered may reach past the view.
    if (isVisible() && !m_zoomed)
        fitToWindow();
}

MapContent MapWindow::content() const
{
    MapContent content;
    content.puzzle = &m_puzzle;
    content.space = &space();
    content.layout = &m_layout;
    content.shown = &m_shown;
    content.shortest = showsEverything() && m_shortest->isChecked();
    content.oneShortestPlan = m_onePlan;
    return content;
}

void MapWindow::drawScene()
{
    const MapContent drawn = content();
    drawMap(m_scene, drawn);
    m_legend->setEntries(mapLegend(drawn));
    const bool browsing = drawn.shortest && !space().shortestPlans.isZero();
    for (QWidget *control : {static_cast<QWidget *>(m_previousPlan), static_cast<QWidget *>(m_nextPlan),
             static_cast<QWidget *>(m_planLabel)})
        control->setVisible(browsing);
    m_planLabel->setText(m_planNumber == 0
            ? QStringLiteral("Все планы (%1)").arg(space().shortestPlans.toString())
            : QStringLiteral("План %1 из %2").arg(m_planNumber).arg(space().shortestPlans.toString()));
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
    if (m_planNumber == 0) {
        m_announcer->say(QStringLiteral("Все кратчайшие решения: %1.").arg(space().shortestPlans.toString()));
        return;
    }
    QStringList steps;
    for (std::size_t i = 1; i < m_onePlan.size(); ++i) {
        const StateCrossing &crossing = space().crossings[space().crossingBetween(m_onePlan[i - 1], m_onePlan[i])];
        steps << spokenMapCrossing(m_puzzle, crossing.moved, crossing.direction, m_byKinds, false, false);
    }
    m_announcer->say(QStringLiteral("План %1 из %2: %3.").arg(m_planNumber).arg(space().shortestPlans.toString()).arg(steps.join(QStringLiteral("; "))));
}

QString MapWindow::summary() const
{
    const int all = int(space().positions.size());
    if (!showsEverything()) {
        const int shown = int(std::count(m_shown.positions.begin(), m_shown.positions.end(), true));
        return QStringLiteral("Открыто положений: %1. Ещё не открыто: %2. Вся карта откроется, когда задача "
                              "будет решена.")
            .arg(shown)
            .arg(all - shown);
    }
    QString text = QStringLiteral("Положений: %1, из них проигрышных: %2. Переправ: %3")
                       .arg(all)
                       .arg(space().losingCount())
                       .arg(space().crossings.size());
    text += m_layout.tooLarge ? QStringLiteral(".")
                              : QStringLiteral(" (линий на карте: %1).").arg(m_layout.lines.size());
    if (m_shortest->isChecked() && space().goal >= 0)
        text += QStringLiteral(" Кратчайших решений: %1, в каждом %2 переправ.")
                    .arg(space().shortestPlans.toString())
                    .arg(space().shortestLength);
    return text;
}

QString MapWindow::crossingLabel(int crossing) const
{
    const Figures moved = space().crossings[crossing].moved;
    return moved.isEmpty() ? kEmptyCrossing.toString() : bankLabels(m_puzzle, space(), moved, QStringLiteral(", "));
}

QString MapWindow::describe(int position) const
{
    const StatePosition &here = space().positions[position];
    MapPlace place;
    place.start = position == 0;
    place.goal = here.goal;
    place.failure = here.failure;
    place.minutes = m_puzzle.maxTime > 0 ? here.time : -1;
    place.here = !m_shown.plan.empty() && m_shown.plan.back() == position;
    place.onPlan = std::find(m_shown.plan.begin(), m_shown.plan.end(), position) != m_shown.plan.end();
    for (int c : here.crossings)
        place.crossings += m_shown.crossings[c] ? 1 : 0;
    return spokenMapPosition(m_puzzle, here.banks, m_byKinds, place);
}

QString MapWindow::describeCrossings(int position) const
{
    QStringList crossings;
    for (int c : space().positions[position].crossings) {
        if (!m_shown.crossings[c])
            continue;
        const StateCrossing &crossing = space().crossings[c];
        const StatePosition &to = space().positions[crossing.to];
        crossings << spokenMapCrossing(
            m_puzzle, crossing.moved, crossing.direction, m_byKinds, !to.failure.isEmpty(), to.goal);
    }
    if (crossings.isEmpty())
        return QStringLiteral("Отсюда переправ нет.");
    return QStringLiteral("Переправы: %1.").arg(crossings.join(QStringLiteral("; ")));
}

QString MapWindow::planText() const
{
    std::vector<std::pair<Figures, Direction>> crossings;
    for (std::size_t i = 1; i < m_record.plan.size(); ++i) {
        const Banks &from = m_record.plan[i - 1];
        const Banks &to = m_record.plan[i];
        crossings.push_back({Figures::fromBits(from.left.bits() ^ to.left.bits()),
            to.boat == Bank::Right ? Direction::Right : Direction::Left});
    }
    return writtenPlan(m_puzzle, crossings);
}

QRectF MapWindow::focusedBox() const
{
    return m_layout.boxOf(m_focus, m_focusCopy);
}

void MapWindow::focusPosition(int position, int copy)
{
    if (position < 0 || position >= int(space().positions.size()) || !m_shown.positions[position])
        return;
    m_focus = position;
    // A copy of an earlier layout, or of another position, is not this position's.
    m_focusCopy = copy >= 0 && copy < int(m_layout.copies.size()) && m_layout.copies[copy].position == position
        ? copy
        : -1;
    m_view->setAccessibleName(describe(position));
    // A screen reader speaks a focused object's new name only on its focus; the keys' moves are news.
    if (m_view->hasFocus())
        m_announcer->say(m_view->accessibleName());
    m_view->ensureVisible(focusedBox(), 30, 30);
    m_view->viewport()->update();
}

void MapWindow::focusNeighbour(QPointF direction)
{
    const QPointF from = focusedBox().center();
    int best = -1;
    int bestCopy = -1;
    double bestScore = 0.25;
    for (std::size_t c = 0; c < space().crossings.size(); ++c) {
        const StateCrossing &crossing = space().crossings[c];
        if (!m_shown.crossings[c] || (crossing.from != m_focus && crossing.to != m_focus))
            continue;
        const int other = crossing.from == m_focus ? crossing.to : crossing.from;
        // Only the lines that end on the box the keyboard is on lead on from it.
        if (m_layout.copyReached(other, m_focus) != m_focusCopy)
            continue;
        const int otherCopy = m_layout.copyReached(m_focus, other);
        const QPointF towards = m_layout.boxOf(other, otherCopy).center() - from;
        const double length = std::hypot(towards.x(), towards.y());
        if (length <= 0)
            continue;
        const double score = (towards.x() * direction.x() + towards.y() * direction.y()) / length;
        if (score > bestScore) {
            bestScore = score;
            best = other;
            bestCopy = otherCopy;
        }
    }
    if (best >= 0) {
        focusPosition(best, bestCopy);
        return;
    }
    QApplication::beep();
    m_announcer->say(QStringLiteral("Туда переправы нет."));
}

void MapWindow::placeBeside(QWidget *puzzle)
{
    const QRect work = puzzle->screen()->availableGeometry();
    const QRect frame = puzzle->frameGeometry();
    const QRect inside = puzzle->geometry();
    // The map's frame is taken to be as wide as the puzzle's, which the same window manager drew.
    QMargins chrome(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom());
    // At a fractional scale Qt rounds the frame's pixels down to whole logical ones.
    if (const qreal scale = puzzle->devicePixelRatioF(); scale != std::floor(scale))
        chrome += QMargins(1, 1, 1, 1);
    // The least the map needs in a room of that outer size: its switches in one row where they fit,
    // else the file buttons under them; the summary and the legend wrap to the width. In a room too
    // small for that (a small screen) the rows close up, to leave the map its height.
    const auto leastIn = [this, &chrome](int outerWidth, int outerHeight) {
        QLayout *column = QDialog::layout();
        const int width = outerWidth - chrome.left() - chrome.right();
        const auto least = [&](bool tight) {
            const int gap = tight ? kTightMargins : -1;
            m_legend->setCompact(tight);
            column->setContentsMargins(tight ? QMargins(gap, gap, gap, gap) : m_roomyMargins);
            column->setSpacing(gap);
            // One row; the file buttons under the switches; the switches under each other too. A
            // turned row leaves the window's own measure stale until it is told.
            const auto leastNow = [column] {
                column->invalidate();
                return column->totalMinimumSize();
            };
            m_switchRows->setDirection(QBoxLayout::LeftToRight);
            m_boxRows->setDirection(QBoxLayout::LeftToRight);
            if (leastNow().width() > width)
                m_switchRows->setDirection(QBoxLayout::TopToBottom);
            if (leastNow().width() > width)
                m_boxRows->setDirection(QBoxLayout::TopToBottom);
            const QSize least = leastNow();
            const QMargins margins = column->contentsMargins();
            const int inner = std::max(width, least.width()) - margins.left() - margins.right();
            // The summary and the legend wrap: at this width they need their height for it.
            int height = least.height();
            for (QWidget *wrapping : {static_cast<QWidget *>(m_summary), static_cast<QWidget *>(m_legend)})
                height += std::max(
                    0, wrapping->heightForWidth(inner) - std::max(0, wrapping->minimumSizeHint().height()));
            return QSize(least.width(), height).grownBy(chrome);
        };
        const QSize roomy = least(false);
        return roomy.width() <= outerWidth && roomy.height() <= outerHeight ? roomy : least(true);
    };

    // Each candidate: a free part of the work area, and the side of it the map leans against.
    struct Room
    {
        QRect area;
        Qt::Edge lean;
    };
    // A window scrolled to fit the screen may have its controls beyond the work area: every room
    // stays inside it.
    const auto roomsAround = [&work](const QRect &keepClear) {
        return std::vector<Room> {
            {QRect(QPoint(keepClear.right() + 1, work.top()), work.bottomRight()) & work, Qt::LeftEdge},
            {QRect(work.topLeft(), QPoint(keepClear.left() - 1, work.bottom())) & work, Qt::RightEdge},
            {QRect(QPoint(work.left(), keepClear.bottom() + 1), work.bottomRight()) & work, Qt::TopEdge},
            {QRect(work.topLeft(), QPoint(work.right(), keepClear.top() - 1)) & work, Qt::BottomEdge},
        };
    };
    const QSize wantedWithin = m_scene->sceneRect().size().toSize();
    // How large the map comes out in a room: the share of its wanted size, 0 for a room smaller
    // than `smallest` or than what the map needs there.
    QSize smallest = kSmallestMap;
    const auto worth = [&](const QRect &area) {
        if (area.width() < smallest.width() || area.height() < smallest.height() || area.isEmpty())
            return 0.0;
        const QSize least = leastIn(area.width(), area.height());
        if (area.width() < least.width() || area.height() < least.height())
            return 0.0;
        const QSize wanted = wantedWithin + least - m_view->minimumSize();
        return std::min({1.0, double(area.width()) / wanted.width(), double(area.height()) / wanted.height()})
            * std::min(area.width(), wanted.width()) * std::min(area.height(), wanted.height());
    };
    std::vector<Room> rooms = roomsAround(frame);
    // Without room beside the puzzle, the map may cover its picture but not its controls.
    QRect controls;
    for (const char *name : {"CheckGroup1", "RadioGroup1", "Button1", "Button3"})
        if (const auto *control = puzzle->findChild<QWidget *>(QLatin1String(name)); control && control->isVisible())
            controls |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    // The controls are kept clear by a little more, for the same rounding.
    if (controls.isValid())
        for (const Room &room : roomsAround(controls.adjusted(-2, -2, 2, 2)))
            rooms.push_back(room);
    const Room *best = nullptr;
    // A small map beside the controls is still better than one over them.
    for (const QSize least : {kSmallestMap, QSize()}) {
        smallest = least;
        for (const Room &room : rooms)
            if (!best || worth(room.area) > worth(best->area))
                best = &room;
        if (worth(best->area) > 0)
            break;
    }
    const bool roomFound = best && worth(best->area) > 0;
    const QRect area = roomFound ? best->area : work;
    const QSize least = leastIn(area.width(), area.height());
    // The map's zoom in that room decides the height: a wide map scaled down needs less of it.
    const QSizeF scene = m_scene->sceneRect().size();
    // What surrounds the view; room is kept for the counts and the legend to wrap once more, as
    // they do for the shortest plans.
    const QSize fixed(least.width() - m_view->minimumWidth(), least.height() - m_view->minimumHeight() + 60);
    const double zoom = std::min({kLargestFit, double(area.width() - fixed.width()) / scene.width(),
        double(area.height() - fixed.height()) / scene.height()});
    const QSize fitted = (scene * std::min(1.0, zoom)).toSize() + fixed;
    const QSize size(std::clamp(fitted.width(), std::min(std::max(kSmallestMap.width(), least.width()), area.width()), area.width()),
        std::clamp(fitted.height(), std::min(std::max(kSmallestMap.height(), least.height()), area.height()), area.height()));
    // A narrower window wraps the legend into more lines.
    QRect placed(QPoint(), size.expandedTo(QSize(0, std::min(leastIn(size.width(), area.height()).height(), area.height()))));
    const Qt::Edge lean = roomFound ? best->lean : Qt::LeftEdge;
    const int x = std::clamp(frame.left(), area.left(), area.right() + 1 - placed.width());
    const int y = std::clamp(frame.top(), area.top(), area.bottom() + 1 - placed.height());
    switch (lean) {
    case Qt::LeftEdge:
        placed.moveTopLeft({area.left(), y});
        break;
    case Qt::RightEdge:
        placed.moveTopLeft({area.right() + 1 - placed.width(), y});
        break;
    case Qt::TopEdge:
        placed.moveTopLeft({x, area.top()});
        break;
    case Qt::BottomEdge:
        placed.moveTopLeft({x, area.bottom() + 1 - placed.height()});
        break;
    }
    setGeometry(placed.marginsRemoved(chrome));
}

void MapWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_zoomed)
        fitToWindow();
    // Every opening starts on the map itself, so that the arrow keys walk the positions at once.
    if (!event->spontaneous())
        m_view->setFocus(Qt::OtherFocusReason);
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
    const double whole = std::min(room.width() / area.width(), room.height() / area.height());
    const double rowLong = m_layout.leftToRight ? room.height() / area.height() : room.width() / area.width();
    // The whole map where its words can be read; else each whole row at a readable size, from the
    // start; else, on a small screen, the start at the least readable size. A little short of the
    // exact fit, so that no scroll bar comes up for a rounding.
    const double zoom = 0.98
        * std::min(kLargestFit, whole >= kReadableZoom ? whole : std::max(rowLong, kReadableZoom / 0.98));
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    if (zoom > whole)
        m_view->ensureVisible(m_layout.nodes[0], 10, 10);
    else
        m_view->centerOn(area.center());
}

MapPaper MapWindow::paper() const
{
    return {m_scene, m_title, summary(), m_legend->entries()};
}

bool MapWindow::saveTo(const QString &path) const
{
    return saveMap(path, paper());
}

namespace {

// Shows the busy cursor while a large map is drawn into a picture or a file.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void MapWindow::copyPicture() const
{
    const BusyCursor busy;
    auto *data = new QMimeData;
    data->setImageData(mapImage(m_scene, 2));
    data->setData(QStringLiteral("image/svg+xml"), mapSvg(paper()));
    data->setText(planText());
    QGuiApplication::clipboard()->setMimeData(data);
}

void MapWindow::saveAs()
{
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить карту"),
        m_title + QStringLiteral(".svg"),
        QStringLiteral("Рисунок SVG (*.svg);;Картинка PNG (*.png);;Документ PDF (*.pdf)"), &chosen);
    if (path.isEmpty())
        return;
    QString target = path;
    if (QFileInfo(path).suffix().isEmpty())
        target += chosen.contains(u"png") ? QStringLiteral(".png")
            : chosen.contains(u"pdf")     ? QStringLiteral(".pdf")
                                          : QStringLiteral(".svg");
    const BusyCursor busy;
    if (!saveTo(target))
        m_summary->setText(QStringLiteral("Не удалось сохранить карту в «%1».").arg(target));
}

void MapWindow::printPreview()
{
    QString error;
    MapPrinting *printing = mapPrinting(&error);
    if (!printing) {
        m_summary->setText(QStringLiteral("Печать недоступна: %1").arg(error));
        return;
    }
    printing->preview(this, m_title, [this](QPagedPaintDevice *device) { preparePaper(device, paper()); },
        [this](QPagedPaintDevice *device) { paintPaper(device, paper()); });
}

} // namespace velmiry
