// The map window: Qt draws the positions and crossings where Graphviz laid them out.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapwindow.h"

#include "speech.h"

#include "announcer.h"
#include "look.h"
#include "screenfit.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <map>

namespace velmiry {

namespace {

const QColor kInk(40, 40, 40);
const QColor kLine(150, 150, 150);
const QColor kPlan(31, 95, 191);
const QColor kPlanFill(225, 236, 255);
const QColor kHere(255, 140, 0);
const QColor kLoss(210, 30, 30);
const QColor kLossFill(255, 214, 214);
const QColor kGoalFill(208, 245, 200);
const QColor kShortest(20, 150, 60);
const QColor kRiver(150, 205, 240);
const QColor kBoat(150, 90, 40);
constexpr double kRiverWidth = 40;
constexpr double kPadding = 10;

QFont mapFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString joinedLabels(const Puzzle &puzzle, Figures figures, const QString &separator)
{
    QStringList labels;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (figures.has(int(f)))
            labels << puzzle.figures[f].listingLabel.toString();
    return labels.join(separator);
}

// Whether a text would come out smaller than anybody can read: a whole large map on the screen is
// drawn without its texts, which come back as soon as it is zoomed in, and in every saved picture.
bool tooSmallToRead(const QStyleOptionGraphicsItem *option, const QPainter *painter)
{
    return option->levelOfDetailFromTransform(painter->worldTransform()) < 0.45;
}

// One position: the left bank, the river with the boat at its bank, the right bank.
class PositionItem : public QGraphicsItem
{
public:
    struct Look
    {
        QString left;
        QString right;
        Bank boat = Bank::Left;
        QString tag; // start or goal, written on its empty bank
        bool losing = false;
        bool goal = false;
        bool onPlan = false;
        bool here = false;
    };

    PositionItem(const QRectF &box, Look look) : m_box(box), m_look(std::move(look)) { }

    QRectF boundingRect() const override { return m_box.adjusted(-12, -12, 12, 12); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        if (m_look.here) {
            painter->setPen(QPen(kHere, 6));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(m_box.adjusted(-6, -6, 6, 6), 12, 12);
        }
        const QColor fill = m_look.losing ? kLossFill
            : m_look.goal                 ? kGoalFill
            : m_look.onPlan               ? kPlanFill
                                          : Qt::white;
        const QPen border = m_look.losing ? QPen(kLoss, 2)
            : m_look.onPlan               ? QPen(kPlan, 3)
                                          : QPen(kLine, 1.5);
        painter->setPen(border);
        painter->setBrush(fill);
        painter->drawRoundedRect(m_box, 8, 8);

        const double bankWidth = (m_box.width() - kRiverWidth) / 2;
        const QRectF river(m_box.left() + bankWidth, m_box.top() + 1.5, kRiverWidth, m_box.height() - 3);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kRiver);
        painter->drawRect(river);
        // The boat: a hull at the side of the river where it lies.
        const double hullX = m_look.boat == Bank::Left ? river.left() + 1 : river.right() - 21;
        QPainterPath hull;
        hull.moveTo(hullX, river.center().y() - 4);
        hull.lineTo(hullX + 20, river.center().y() - 4);
        hull.lineTo(hullX + 15, river.center().y() + 5);
        hull.lineTo(hullX + 5, river.center().y() + 5);
        hull.closeSubpath();
        painter->setBrush(kBoat);
        painter->drawPath(hull);

        if (tooSmallToRead(option, painter))
            return;
        const QRectF leftBank(m_box.left(), m_box.top(), bankWidth, m_box.height());
        const QRectF rightBank(river.right(), m_box.top(), bankWidth, m_box.height());
        painter->setPen(kInk);
        painter->setFont(mapFont(16, true));
        painter->drawText(leftBank, Qt::AlignCenter, m_look.left);
        painter->drawText(rightBank, Qt::AlignCenter, m_look.right);
        // The start and the goal are named on their empty bank.
        if (!m_look.tag.isEmpty()) {
            painter->setFont(mapFont(14, true));
            painter->setPen(m_look.goal ? kShortest : kPlan);
            painter->drawText(m_look.left.isEmpty() ? leftBank : rightBank, Qt::AlignCenter, m_look.tag);
        }
    }

private:
    QRectF m_box;
    Look m_look;
};

// A step number in a circle on the plan's crossing.
class StepNumberItem : public QGraphicsItem
{
public:
    StepNumberItem(QPointF centre, QString text) : m_centre(centre), m_text(std::move(text))
    {
        const double width = std::max(24.0, QFontMetricsF(mapFont(13, true)).horizontalAdvance(m_text) + 12);
        m_box = QRectF(m_centre.x() - width / 2, m_centre.y() - 12, width, 24);
        setZValue(3);
    }
    QRectF boundingRect() const override { return m_box.adjusted(-1, -1, 1, 1); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::white, 1.5));
        painter->setBrush(kPlan);
        painter->drawRoundedRect(m_box, 12, 12);
        painter->setFont(mapFont(13, true));
        painter->setPen(Qt::white);
        painter->drawText(m_box, Qt::AlignCenter, m_text);
    }

private:
    QPointF m_centre;
    QString m_text;
    QRectF m_box;
};

// Who crosses, on a pale ground beside the line.
class CrossingLabelItem : public QGraphicsItem
{
public:
    CrossingLabelItem(QPointF centre, QString text, QColor colour) : m_text(std::move(text)), m_colour(colour)
    {
        const QFontMetricsF metrics(mapFont(13, false));
        const QSizeF size(metrics.horizontalAdvance(m_text) + 6, metrics.height() + 2);
        m_box = QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
        setZValue(2);
    }
    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        if (tooSmallToRead(option, painter))
            return;
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 220));
        painter->drawRoundedRect(m_box, 4, 4);
        painter->setFont(mapFont(13, false));
        painter->setPen(m_colour);
        painter->drawText(m_box, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_colour;
    QRectF m_box;
};

QPolygonF arrowhead(const QLineF &head)
{
    const QLineF back(head.p2(), head.p1());
    QLineF side1 = back;
    side1.setAngle(back.angle() + 25);
    side1.setLength(head.length() * 1.1);
    QLineF side2 = back;
    side2.setAngle(back.angle() - 25);
    side2.setLength(head.length() * 1.1);
    return QPolygonF({head.p2(), side1.p2(), side2.p2()});
}

} // namespace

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
    }

protected:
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
        const QRectF box = m_map->layout().nodes[m_map->focusedPosition()];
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
    : QDialog(parent), m_puzzle(puzzle), m_title(title), m_teacher(teacher),
      m_space(exploreStateSpace(puzzle))
{
    setObjectName(QStringLiteral("MapWindow"));
    setWindowTitle(QStringLiteral("Вельмиры. Карта задачи: %1").arg(title));
    setAccessibleDescription(QStringLiteral(
        "Карта задачи: все положения на берегах, до которых можно дойти, и переправы между ними. "
        "Твой план выделен синим и пронумерован по шагам."));
    setInfoBackground(this);
    setSizeGripEnabled(true);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setFont(arial16());
    m_summary->setWordWrap(true);
    m_shortest = new QCheckBox(QStringLiteral("Кратчайшие решения"), this);
    m_shortest->setObjectName(QStringLiteral("shortest"));
    connect(m_shortest, &QCheckBox::toggled, this, &MapWindow::drawScene);
    auto *save = new QPushButton(QStringLiteral("Сохранить как…"), this);
    connect(save, &QPushButton::clicked, this, &MapWindow::saveAs);
    auto *printButton = new QPushButton(QStringLiteral("Печать…"), this);
    connect(printButton, &QPushButton::clicked, this, &MapWindow::print);
    for (QPushButton *button : {save, printButton})
        button->setAutoDefault(false);

    m_scene = new QGraphicsScene(this);
    m_view = new MapView(m_scene, this);
    m_view->setObjectName(QStringLiteral("map"));
    m_announcer = new Announcer(this);
    m_view->setAccessibleDescription(QStringLiteral(
        "Стрелки ведут к соседним положениям по переправам, Home — к началу. Ctrl и плюс или минус — "
        "крупнее или мельче, Ctrl+0 — вся карта."));

    auto *legend = new QLabel(QStringLiteral("Синим — твой план, по шагам. Оранжевая рамка — где ты сейчас. "
                                             "Красным — проигрыш. Зелёным — цель."),
        this);
    legend->setWordWrap(true);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_summary, 1);
    bar->addWidget(m_shortest);
    bar->addWidget(save);
    bar->addWidget(printButton);
    auto *column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(m_view, 1);
    column->addWidget(legend);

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
    addKeys({QKeySequence::Print}, [this] { print(); });

    keepOnScreen(this);
    setRecord(record);
}

bool MapWindow::showsEverything() const
{
    return m_teacher || m_record.solved;
}

void MapWindow::setRecord(const PlayRecord &record)
{
    m_record = record;
    if (m_record.plan.empty())
        m_record.plan.push_back(m_space.positions.front().banks);
    rebuild();
}

void MapWindow::rebuild()
{
    const bool everything = showsEverything();
    m_plan.clear();
    for (const Banks &banks : m_record.plan)
        if (const int p = m_space.find(banks); p >= 0)
            m_plan.push_back(p);

    std::vector<bool> shownPositions(m_space.positions.size(), everything);
    std::vector<bool> shownCrossings(m_space.crossings.size(), everything);
    shownPositions[0] = true;
    if (!everything) {
        for (std::size_t p = 0; p < m_space.positions.size(); ++p)
            if (m_record.reached.count(positionKey(m_puzzle, m_space.positions[p].banks)))
                shownPositions[p] = true;
        for (std::size_t c = 0; c < m_space.crossings.size(); ++c) {
            const StateCrossing &crossing = m_space.crossings[c];
            const std::pair key {positionKey(m_puzzle, m_space.positions[crossing.from].banks),
                positionKey(m_puzzle, m_space.positions[crossing.to].banks)};
            shownCrossings[c] = m_record.made.count(key) > 0;
        }
    }
    for (int p : m_plan)
        shownPositions[p] = true;
    for (std::size_t i = 1; i < m_plan.size(); ++i)
        if (const int c = m_space.crossingBetween(m_plan[i - 1], m_plan[i]); c >= 0)
            shownCrossings[c] = true;

    // Laid out again only when what shows has changed: a step along the map only redraws the plan.
    const bool unchanged = shownPositions == m_shownPositions && shownCrossings == m_shownCrossings;
    m_shownPositions = std::move(shownPositions);
    m_shownCrossings = std::move(shownCrossings);
    m_shortest->setVisible(everything);
    // The keyboard follows the pupil to where the plan has got.
    if (!m_plan.empty())
        m_focus = m_plan.back();
    if (unchanged) {
        drawScene();
        return;
    }

    std::vector<QString> labels;
    for (std::size_t c = 0; c < m_space.crossings.size(); ++c)
        labels.push_back(crossingLabel(int(c)));
    const QFontMetricsF bankFont(mapFont(16, true));
    const double bankWidth
        = bankFont.horizontalAdvance(joinedLabels(m_puzzle, Figures::fromBits(~0u), QStringLiteral(" ")));
    const QSizeF nodeSize(2 * (bankWidth + 2 * kPadding) + kRiverWidth, bankFont.height() + 16);
    m_layout = layoutMap(
        m_space, m_shownPositions, m_shownCrossings, labels, nodeSize, QFontMetricsF(mapFont(13, false)));
    drawScene();
    // What the pupil has discovered may reach past the view.
    if (isVisible())
        fitToWindow();
}

void MapWindow::drawScene()
{
    m_scene->clear();
    const bool shortest = showsEverything() && m_shortest->isChecked();

    // Each step of the plan: the line it runs along, and which way.
    std::map<std::pair<std::size_t, bool>, QStringList> numbers;
    std::vector<bool> lineOnPlan(m_layout.lines.size(), false);
    for (std::size_t i = 1; i < m_plan.size(); ++i)
        for (std::size_t l = 0; l < m_layout.lines.size(); ++l) {
            const MapLine &line = m_layout.lines[l];
            const bool down = line.upper == m_plan[i - 1] && line.lower == m_plan[i];
            if (down || (line.lower == m_plan[i - 1] && line.upper == m_plan[i])) {
                numbers[{l, down}] << QString::number(i);
                lineOnPlan[l] = true;
            }
        }

    for (std::size_t l = 0; l < m_layout.lines.size(); ++l) {
        const MapLine &line = m_layout.lines[l];
        const bool onShortest = shortest
            && ((line.down >= 0 && m_space.crossings[line.down].onShortestPlan)
                || (line.up >= 0 && m_space.crossings[line.up].onShortestPlan));
        const QColor colour = lineOnPlan[l] ? kPlan : onShortest ? kShortest : kLine;
        const double width = lineOnPlan[l] ? 5 : onShortest ? 4 : 1.6;
        if (onShortest && lineOnPlan[l]) {
            // Both: the green shows as a border around the plan's blue.
            auto *under = m_scene->addPath(line.path, QPen(kShortest, 10, Qt::SolidLine, Qt::RoundCap));
            under->setZValue(-1);
        }
        m_scene->addPath(line.path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        for (const QLineF &head : line.heads)
            m_scene->addPolygon(arrowhead(head), QPen(colour, 1), colour);
        const bool losing = !m_space.positions[line.lower].failure.isEmpty() && line.up < 0;
        m_scene->addItem(new CrossingLabelItem(line.labelCentre, line.label, losing ? kLoss : kInk));
    }
    for (const auto &[where, steps] : numbers) {
        const MapLine &line = m_layout.lines[where.first];
        m_scene->addItem(
            new StepNumberItem(line.path.pointAtPercent(where.second ? 0.3 : 0.7), steps.join(u',')));
    }

    const int here = m_plan.empty() ? -1 : m_plan.back();
    for (std::size_t p = 0; p < m_space.positions.size(); ++p) {
        if (!m_shownPositions[p])
            continue;
        const StatePosition &position = m_space.positions[p];
        PositionItem::Look look;
        look.left = joinedLabels(m_puzzle, position.banks.left, QStringLiteral(" "));
        look.right = joinedLabels(m_puzzle, position.banks.right, QStringLiteral(" "));
        look.boat = position.banks.boat;
        look.losing = !position.failure.isEmpty();
        look.goal = position.goal;
        look.onPlan = std::find(m_plan.begin(), m_plan.end(), int(p)) != m_plan.end();
        look.here = int(p) == here;
        look.tag = p == 0 ? QStringLiteral("НАЧАЛО") : position.goal ? QStringLiteral("ЦЕЛЬ") : QString();
        auto *item = new PositionItem(m_layout.nodes[p], look);
        item->setToolTip(look.losing ? position.failure : describe(int(p)));
        item->setZValue(1);
        m_scene->addItem(item);
    }

    m_summary->setText(summary());
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-20, -20, 20, 20));
    focusPosition(m_focus);
}

QString MapWindow::summary() const
{
    const int all = int(m_space.positions.size());
    if (!showsEverything()) {
        const int shown = int(std::count(m_shownPositions.begin(), m_shownPositions.end(), true));
        return QStringLiteral(
            "Ты открыл положений: %1. Ещё не открыто: %2. Вся карта откроется, когда задача "
            "будет решена.")
            .arg(shown)
            .arg(all - shown);
    }
    QString text = QStringLiteral("Положений: %1, из них проигрышных: %2. Переправ: %3.")
                       .arg(all)
                       .arg(m_space.losingCount())
                       .arg(m_space.crossings.size());
    if (m_shortest->isChecked() && m_space.goal >= 0)
        text += QStringLiteral(" Кратчайших решений: %1, в каждом %2 переправ.")
                    .arg(m_space.shortestPlans)
                    .arg(m_space.shortestLength);
    return text;
}

QString MapWindow::crossingLabel(int crossing) const
{
    const Figures moved = m_space.crossings[crossing].moved;
    return moved.isEmpty() ? kEmptyCrossing.toString() : joinedLabels(m_puzzle, moved, QStringLiteral(", "));
}

QString MapWindow::describe(int position) const
{
    const StatePosition &here = m_space.positions[position];
    const QString boat = m_puzzle.boatName.toString().section(u' ', 0, 0);
    QString text
        = QStringLiteral("Слева: %1. Справа: %2. %3 %4.")
              .arg(spokenBank(m_puzzle, here.banks.left), spokenBank(m_puzzle, here.banks.right), boat,
                  here.banks.boat == Bank::Left ? QStringLiteral("слева") : QStringLiteral("справа"));
    if (position == 0)
        text += QStringLiteral(" Начало.");
    if (here.goal)
        text += QStringLiteral(" Цель: задача решена.");
    if (!here.failure.isEmpty())
        text += QStringLiteral(" Проигрыш: %1").arg(here.failure);
    const auto step = std::find(m_plan.begin(), m_plan.end(), position);
    if (!m_plan.empty() && m_plan.back() == position)
        text += QStringLiteral(" Ты сейчас здесь.");
    else if (step != m_plan.end())
        text += QStringLiteral(" Твой план проходит здесь.");

    QStringList crossings;
    for (int c : here.crossings) {
        if (!m_shownCrossings[c])
            continue;
        const StateCrossing &crossing = m_space.crossings[c];
        const QString who = crossing.moved.isEmpty() ? QStringLiteral("без пассажиров")
                                                     : spokenBoatCell(m_puzzle, crossing.moved);
        QString words = QStringLiteral("%1 %2").arg(who, spokenDirection(crossing.direction));
        if (!m_space.positions[crossing.to].failure.isEmpty())
            words += QStringLiteral(" — проигрыш");
        else if (m_space.positions[crossing.to].goal)
            words += QStringLiteral(" — цель");
        crossings << words;
    }
    if (!crossings.isEmpty())
        text += QStringLiteral(" Переправы: %1.").arg(crossings.join(QStringLiteral("; ")));
    return text;
}

void MapWindow::focusPosition(int position)
{
    if (position < 0 || position >= int(m_space.positions.size()) || !m_shownPositions[position])
        return;
    m_focus = position;
    m_view->setAccessibleName(describe(position));
    // A screen reader speaks a focused object's new name only on its focus; the keys' moves are news.
    if (m_view->hasFocus())
        m_announcer->say(m_view->accessibleName());
    m_view->ensureVisible(m_layout.nodes[position], 30, 30);
    m_view->viewport()->update();
}

void MapWindow::focusNeighbour(QPointF direction)
{
    const QPointF from = m_layout.nodes[m_focus].center();
    int best = -1;
    double bestScore = 0.25;
    for (std::size_t c = 0; c < m_space.crossings.size(); ++c) {
        const StateCrossing &crossing = m_space.crossings[c];
        if (!m_shownCrossings[c] || (crossing.from != m_focus && crossing.to != m_focus))
            continue;
        const int other = crossing.from == m_focus ? crossing.to : crossing.from;
        const QPointF towards = m_layout.nodes[other].center() - from;
        const double length = std::hypot(towards.x(), towards.y());
        if (length <= 0)
            continue;
        const double score = (towards.x() * direction.x() + towards.y() * direction.y()) / length;
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    if (best >= 0)
        focusPosition(best);
    else
        QApplication::beep();
}

void MapWindow::showEvent(QShowEvent *event)
{
    // At its first showing the window takes the map's size, as far as the screen allows, and shows it whole.
    if (!m_fitted) {
        m_fitted = true;
        const QRect screen = this->screen()->availableGeometry();
        const QSize wanted = m_scene->sceneRect().size().toSize() + QSize(40, 140);
        resize(std::min(wanted.width(), screen.width() * 9 / 10),
            std::min(wanted.height(), screen.height() * 9 / 10));
        resize(std::max(width(), 560), std::max(height(), 360));
    }
    QDialog::showEvent(event);
    fitToWindow();
    // Every opening starts on the map itself, so that the arrow keys walk the positions at once.
    if (!event->spontaneous())
        m_view->setFocus(Qt::OtherFocusReason);
}

void MapWindow::zoomBy(double factor)
{
    const double now = m_view->transform().m11();
    const double target = std::clamp(now * factor, 0.1, 8.0);
    m_view->scale(target / now, target / now);
}

void MapWindow::fitToWindow()
{
    m_view->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
    // A small map is not blown up beyond twice its size.
    if (m_view->transform().m11() > 2)
        m_view->setTransform(QTransform::fromScale(2, 2));
}

QByteArray MapWindow::svg() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QRectF area = m_scene->sceneRect();
    generator.setSize(area.size().toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), area.size()));
    generator.setTitle(windowTitle());
    generator.setDescription(summary());
    QPainter painter(&generator);
    painter.fillRect(QRectF(QPointF(0, 0), area.size()), Qt::white);
    m_scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    return bytes;
}

QImage MapWindow::image(double scale) const
{
    const QRectF area = m_scene->sceneRect();
    QImage picture((area.size() * scale).toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_scene->render(&painter, QRectF(picture.rect()), area);
    return picture;
}

bool MapWindow::saveTo(const QString &path) const
{
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == u"svg") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(svg()) > 0;
    }
    if (ending == u"pdf") {
        QPdfWriter writer(path);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Вельмиры"));
        const QRectF area = m_scene->sceneRect();
        writer.setPageOrientation(
            area.width() > area.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        painter.setFont(mapFont(writer.resolution() / 6, true));
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        const double titleHeight = writer.resolution() / 3.0;
        painter.drawText(QRectF(page.topLeft(), QSizeF(page.width(), titleHeight)), Qt::AlignCenter, m_title);
        m_scene->render(&painter, page.adjusted(0, titleHeight, 0, 0), area);
        return painter.end();
    }
    return image(2).save(path, ending == u"png" ? "PNG" : nullptr);
}

void MapWindow::copyPicture() const
{
    auto *data = new QMimeData;
    data->setImageData(image(2));
    data->setData(QStringLiteral("image/svg+xml"), svg());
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
    if (!saveTo(target))
        m_summary->setText(QStringLiteral("Не удалось сохранить карту в «%1».").arg(target));
}

void MapWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    m_scene->render(&painter, QRectF(QPointF(0, 0), page.size()), m_scene->sceneRect());
}

} // namespace velmiry
