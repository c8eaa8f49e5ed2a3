// The map's items drawn with QPainter: a position's banks and boat, a crossing's line and label, the plan.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapitems.h"

#include "plaintext.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <map>
#include <set>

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
constexpr double kRiverWidth = 30;
constexpr double kPadding = 6;

// Whether a text would come out smaller than anybody can read: a whole large map on the screen is
// drawn without its texts, which come back as soon as it is zoomed in, and in every saved picture.
bool tooSmallToRead(const QStyleOptionGraphicsItem *option, const QPainter *painter)
{
    return option->levelOfDetailFromTransform(painter->worldTransform()) < 0.45;
}

// A losing position is hatched and framed with dashes, so that it is told apart without its colour.
void paintBox(QPainter *painter, const QRectF &box, const QColor &fill, const QPen &border, bool losing)
{
    painter->setPen(border);
    painter->setBrush(fill);
    painter->drawRoundedRect(box, 8, 8);
    if (losing) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(kLoss, Qt::BDiagPattern));
        painter->drawRoundedRect(box, 8, 8);
    }
}

// Writes `text` in `rect`; on a hatched box over a patch of the box's own fill, so that the
// hatching never runs through the letters.
void drawBoxText(QPainter *painter, const QRectF &rect, const QString &text, const QColor &backing, bool hatched)
{
    if (hatched && !text.isEmpty()) {
        const QRectF written = painter->boundingRect(rect, Qt::AlignCenter, text).adjusted(-3, -1, 3, 1);
        const QPen pen = painter->pen();
        painter->setPen(Qt::NoPen);
        painter->setBrush(backing);
        painter->drawRoundedRect(written.intersected(rect), 3, 3);
        painter->setPen(pen);
    }
    painter->drawText(rect, Qt::AlignCenter, text);
}

QFont minutesFont()
{
    return mapFont(13, false);
}

// The height of the minutes' line a box under a time limit has below its banks.
double minutesLineHeight()
{
    return QFontMetricsF(minutesFont()).height() + 2;
}

QPen lossBorder()
{
    return QPen(kLoss, 2.5, Qt::DashLine);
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
        QString minutes; // the time spent, under a time limit only: the same banks later are another box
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
        const QPen border = m_look.losing ? lossBorder()
            : m_look.onPlan               ? QPen(kPlan, 3)
                                          : QPen(kLine, 1.5);
        paintBox(painter, m_box, fill, border, m_look.losing);

        const double bankWidth = (m_box.width() - kRiverWidth) / 2;
        // The minutes take a line of their own under the banks and the river.
        const double banksHeight = m_box.height() - (m_look.minutes.isEmpty() ? 0 : minutesLineHeight());
        const QRectF river(m_box.left() + bankWidth, m_box.top() + 1.5, kRiverWidth, banksHeight - 3);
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
        const QRectF leftBank(m_box.left(), m_box.top(), bankWidth, banksHeight);
        const QRectF rightBank(river.right(), m_box.top(), bankWidth, banksHeight);
        painter->setPen(kInk);
        painter->setFont(mapFont(16, true));
        drawBoxText(painter, leftBank, m_look.left, fill, m_look.losing);
        drawBoxText(painter, rightBank, m_look.right, fill, m_look.losing);
        // The start and the goal are named on their empty bank.
        if (!m_look.tag.isEmpty()) {
            painter->setFont(mapFont(14, true));
            painter->setPen(m_look.goal ? kShortest : kPlan);
            painter->drawText(m_look.left.isEmpty() ? leftBank : rightBank, Qt::AlignCenter, m_look.tag);
        }
        if (!m_look.minutes.isEmpty()) {
            painter->setFont(minutesFont());
            painter->setPen(kInk);
            drawBoxText(painter,
                QRectF(m_box.left(), m_box.top() + banksHeight, m_box.width(), m_box.height() - banksHeight - 2),
                m_look.minutes, fill, m_look.losing);
        }
    }

private:
    QRectF m_box;
    Look m_look;
};

// A step number in a blue pill beside the crossing's label.
class StepNumberItem : public QGraphicsItem
{
public:
    StepNumberItem(QRectF box, QString text) : m_box(box), m_text(std::move(text)) { setZValue(3); }
    int type() const override { return kStepNumberItem; }
    QRectF boundingRect() const override { return m_box.adjusted(-1, -1, 1, 1); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::white, 1.5));
        painter->setBrush(kPlan);
        painter->drawRoundedRect(m_box, m_box.height() / 2, m_box.height() / 2);
        painter->setFont(mapFont(13, true));
        painter->setPen(Qt::white);
        painter->drawText(m_box, Qt::AlignCenter, m_text);
    }

    static QSizeF sizeFor(const QString &text)
    {
        return {
            std::max(kStepNumberSize.width(), QFontMetricsF(mapFont(13, true)).horizontalAdvance(text) + 10),
            kStepNumberSize.height()};
    }

private:
    QRectF m_box;
    QString m_text;
};

// Who crosses, on a pale ground beside the line.
class CrossingLabelItem : public QGraphicsItem
{
public:
    CrossingLabelItem(QRectF box, QString text, QColor colour) : m_box(box), m_text(std::move(text)), m_colour(colour)
    {
        setZValue(2);
    }
    int type() const override { return kCrossingLabelItem; }
    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        if (tooSmallToRead(option, painter))
            return;
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 220));
        painter->drawRoundedRect(m_box, 4, 4);
        painter->setFont(crossingFont());
        painter->setPen(m_colour);
        painter->drawText(m_box, Qt::AlignCenter, m_text);
    }

private:
    QRectF m_box;
    QString m_text;
    QColor m_colour;
};

// Where a step number goes: beside its label, the steps down on its left and up on its right, else
// on the other side, above or below it, else elsewhere along the line; never over another label,
// number or position where any such place is free.
QRectF stepNumberBox(const MapLine &line, bool down, QSizeF size, const std::vector<QRectF> &taken)
{
    const QRectF label
        = line.labelBox.isNull() ? QRectF(line.path.pointAtPercent(0.5), QSizeF()) : line.labelBox;
    const QPointF left(label.left() - kStepNumberGap - size.width(), label.center().y() - size.height() / 2);
    const QPointF right(label.right() + kStepNumberGap, left.y());
    std::vector<QPointF> corners {down ? left : right, down ? right : left,
        {label.center().x() - size.width() / 2, label.top() - kStepNumberGap - size.height()},
        {label.center().x() - size.width() / 2, label.bottom() + kStepNumberGap}};
    // Along the line from its middle outwards, on it or just beside it.
    const QPointF shifts[] = {{0, 0}, {-size.width() / 2 - 3, 0}, {size.width() / 2 + 3, 0},
        {0, -size.height() / 2 - 3}, {0, size.height() / 2 + 3}};
    for (int step = 0; step <= 18; ++step)
        for (const QPointF &shift : shifts)
            corners.push_back(line.path.pointAtPercent(0.5 + (step % 2 ? 1 : -1) * ((step + 1) / 2) * 0.05)
                + shift - QPointF(size.width() / 2, size.height() / 2));
    for (const QPointF &corner : corners) {
        // With the pill's white rim.
        const QRectF drawn = QRectF(corner, size).adjusted(-1, -1, 1, 1);
        if (std::none_of(taken.begin(), taken.end(),
                [&drawn](const QRectF &other) { return other.intersects(drawn); }))
            return {corner, size};
    }
    return {corners.front(), size};
}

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

QFont mapFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont crossingFont()
{
    return mapFont(13, false);
}

QString bankLabels(const Puzzle &puzzle, const StateSpace &space, Figures figures, const QString &separator)
{
    QStringList labels;
    int lastKind = -1;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f) {
        if (!figures.has(int(f)))
            continue;
        // By kinds the figures of one kind stand together, «ККК РР», which keeps the boxes narrow.
        if (space.byKinds && space.kinds[f] == lastKind)
            labels.last() += byKindName(puzzle, f, puzzle.figures[f].listingLabel);
        else
            labels << (space.byKinds ? byKindName(puzzle, f, puzzle.figures[f].listingLabel)
                                     : puzzle.figures[f].listingLabel.toString());
        lastKind = space.kinds[f];
    }
    return labels.join(separator);
}

QSizeF positionSize(const Puzzle &puzzle, const StateSpace &space)
{
    const QFontMetricsF bankFont(mapFont(16, true));
    const double bankWidth = bankFont.horizontalAdvance(
        bankLabels(puzzle, space, Figures::fromBits((1u << puzzle.figures.size()) - 1), QStringLiteral(" ")));
    return {2 * (bankWidth + 2 * kPadding) + kRiverWidth,
        bankFont.height() + 12 + (puzzle.maxTime > 0 ? minutesLineHeight() : 0)};
}

void drawMap(QGraphicsScene *scene, const MapContent &content)
{
    const StateSpace &space = *content.space;
    const MapLayout &layout = *content.layout;
    const std::vector<int> &plan = content.shown->plan;
    scene->clear();

    std::set<int> greenCrossings;
    if (content.shortest) {
        if (content.oneShortestPlan.empty()) {
            for (std::size_t c = 0; c < space.crossings.size(); ++c)
                if (space.crossings[c].onShortestPlan)
                    greenCrossings.insert(int(c));
        } else {
            for (std::size_t i = 1; i < content.oneShortestPlan.size(); ++i)
                greenCrossings.insert(space.crossingBetween(content.oneShortestPlan[i - 1], content.oneShortestPlan[i]));
        }
    }

    // Each step of the plan: the line it runs along, and which way.
    std::map<std::pair<std::size_t, bool>, QStringList> numbers;
    std::vector<bool> lineOnPlan(layout.lines.size(), false);
    for (std::size_t i = 1; i < plan.size(); ++i)
        for (std::size_t l = 0; l < layout.lines.size(); ++l) {
            const MapLine &line = layout.lines[l];
            const bool down = line.upper == plan[i - 1] && line.lower == plan[i];
            if (down || (line.lower == plan[i - 1] && line.upper == plan[i])) {
                numbers[{l, down}] << QString::number(i);
                lineOnPlan[l] = true;
            }
        }

    if (layout.tooLarge) {
        QString notice
            = QStringLiteral("Положений: %1, переправ: %2 — слишком много, чтобы нарисовать карту.")
                  .arg(content.counts->positions)
                  .arg(content.counts->crossings);
        if (hasKinds(*content.puzzle) && !content.byKinds)
            notice
                += QStringLiteral("\nВключите «Одинаковых считать одним»: положений станет гораздо меньше.");
        auto *text = scene->addSimpleText(notice, mapFont(18, false));
        text->setBrush(kInk);
        scene->setSceneRect(scene->itemsBoundingRect().adjusted(-20, -20, 20, 20));
        return;
    }

    // The positions, labels and step numbers placed so far, which a step number must leave readable.
    std::vector<QRectF> taken;
    for (std::size_t p = 0; p < layout.nodes.size(); ++p)
        if (content.shown->positions[p])
            taken.push_back(layout.nodes[p]);
    for (const MapCopy &copy : layout.copies)
        taken.push_back(copy.box);
    for (const MapLine &line : layout.lines)
        if (!line.labelBox.isNull())
            taken.push_back(line.labelBox);

    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const MapLine &line = layout.lines[l];
        const bool onShortest = greenCrossings.count(line.down) || greenCrossings.count(line.up);
        const QColor colour = lineOnPlan[l] ? kPlan : onShortest ? kShortest : kLine;
        const double width = lineOnPlan[l] ? 5 : onShortest ? 4 : 1.6;
        if (onShortest && lineOnPlan[l]) {
            // Both: the green shows as a border around the plan's blue.
            auto *under = scene->addPath(line.path, QPen(kShortest, 10, Qt::SolidLine, Qt::RoundCap));
            under->setZValue(-1);
        }
        auto *path = scene->addPath(line.path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        for (const QLineF &head : line.heads)
            scene->addPolygon(arrowhead(head), QPen(colour, 1), colour);
        // A crossing that loses the game, whichever way the line is drawn.
        const bool losing = (line.up < 0 && !space.positions[line.lower].failure.isEmpty())
            || (line.down < 0 && !space.positions[line.upper].failure.isEmpty());
        if (line.labelBox.isNull())
            path->setToolTip(plainToolTip(line.label));
        else
            scene->addItem(new CrossingLabelItem(line.labelBox, line.label, losing ? kLoss : kInk));
        for (const bool down : {true, false}) {
            const auto found = numbers.find({l, down});
            if (found == numbers.end())
                continue;
            const QString text = found->second.join(u',');
            const QRectF box = stepNumberBox(line, down, StepNumberItem::sizeFor(text), taken);
            taken.push_back(box.adjusted(-1, -1, 1, 1));
            scene->addItem(new StepNumberItem(box, text));
        }
    }

    // The boxes the plan reaches, each a position's own (-1) or a copy of it, and the last of them.
    std::set<std::pair<int, int>> reached;
    std::pair here {-1, -1};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        here = {plan[i], layout.copyReachedBy(plan, i)};
        reached.insert(here);
    }
    const auto addBox = [&](int p, int copy) {
        const StatePosition &position = space.positions[p];
        PositionItem::Look look;
        look.left = bankLabels(*content.puzzle, space, position.banks.left, QStringLiteral(" "));
        look.right = bankLabels(*content.puzzle, space, position.banks.right, QStringLiteral(" "));
        look.boat = position.banks.boat;
        look.losing = !position.failure.isEmpty();
        look.goal = position.goal;
        look.onPlan = reached.count({p, copy}) > 0;
        look.here = here == std::pair {p, copy};
        look.tag = p == 0 ? QStringLiteral("НАЧАЛО") : position.goal ? QStringLiteral("ЦЕЛЬ") : QString();
        if (content.puzzle->maxTime > 0)
            look.minutes = QStringLiteral("%1 мин").arg(position.time);
        auto *item = new PositionItem(layout.boxOf(p, copy), look);
        if (look.losing)
            item->setToolTip(plainToolTip(position.failure));
        else if (content.puzzle->maxTime > 0)
            item->setToolTip(QStringLiteral("Прошло %1 мин").arg(position.time)); // the same banks later are another box
        item->setZValue(1);
        scene->addItem(item);
    };
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        if (content.shown->positions[p])
            addBox(int(p), -1);
    for (std::size_t c = 0; c < layout.copies.size(); ++c)
        addBox(layout.copies[c].position, int(c));
    scene->setSceneRect(scene->itemsBoundingRect().adjusted(-20, -20, 20, 20));
}

std::vector<LegendEntry> mapLegend(const MapContent &content)
{
    using Look = LegendEntry::Look;
    std::vector<LegendEntry> entries {
        {Look::Start, QStringLiteral("НАЧАЛО: все на левом берегу; лодка — коричневая")},
        {Look::Goal, QStringLiteral("ЦЕЛЬ: зелёный фон, задача решена")},
        {Look::Losing,
            content.layout->copies.empty()
                ? QStringLiteral("Проигрыш: красная штриховка и пунктирная рамка")
                : QStringLiteral("Проигрыш: красная штриховка и пунктирная рамка; бывает нарисован не один раз")},
        {Look::Line, QStringLiteral("Серая линия: переправа, стрелка — куда можно")},
    };
    if (!content.shown->plan.empty()) {
        entries.push_back({Look::Plan, QStringLiteral("Синее: твой план, числа — номера шагов")});
        entries.push_back({Look::Here, QStringLiteral("Оранжевая рамка: ты сейчас здесь")});
    }
    if (content.shortest)
        entries.push_back({Look::Shortest,
            content.oneShortestPlan.empty() ? QStringLiteral("Зелёные линии: кратчайшие решения")
                                            : QStringLiteral("Зелёные линии: выбранное кратчайшее решение")});
    return entries;
}

double paintLegend(QPainter *painter, const QRectF &area, const std::vector<LegendEntry> &entries, double unit)
{
    using Look = LegendEntry::Look;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = mapFont(13, false);
    font.setPixelSize(std::max(1, int(unit * 0.7)));
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    double x = area.left();
    double y = area.top();
    double taller = 0; // how much a wrapped text makes the current row higher
    for (const LegendEntry &entry : entries) {
        const double width = unit * 2.2 + metrics.horizontalAdvance(entry.text) + unit;
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += unit * 1.2 + taller;
            taller = 0;
        }
        // A text longer than a narrow window is wide wraps under itself.
        const QRectF text(x + unit * 2.2, y, std::max(unit, area.right() - x - unit * 2.2), unit);
        const double textHeight
            = metrics.boundingRect(QRectF(text.topLeft(), QSizeF(text.width(), 1e6)), Qt::TextWordWrap, entry.text).height();
        taller = std::max(taller, textHeight - unit);
        const QRectF swatch(x, y + unit * 0.15, unit * 1.8, unit * 0.8);
        switch (entry.look) {
        case Look::Start:
            paintBox(painter, swatch, Qt::white, QPen(kLine, unit / 12), false);
            painter->setBrush(kBoat);
            painter->setPen(Qt::NoPen);
            painter->drawRect(swatch.adjusted(unit * 0.6, unit * 0.3, -unit * 0.6, -unit * 0.3));
            break;
        case Look::Goal:
            paintBox(painter, swatch, kGoalFill, QPen(kLine, unit / 12), false);
            break;
        case Look::Losing: {
            QPen border = lossBorder();
            border.setWidthF(unit / 8);
            paintBox(painter, swatch, kLossFill, border, true);
            break;
        }
        case Look::Plan:
            painter->setPen(QPen(kPlan, unit / 4, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QLineF(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y()));
            break;
        case Look::Here:
            painter->setPen(QPen(kHere, unit / 5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(swatch, unit / 5, unit / 5);
            break;
        case Look::Line:
            painter->setPen(QPen(kLine, unit / 12));
            painter->drawLine(QLineF(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y()));
            break;
        case Look::Shortest:
            painter->setPen(QPen(kShortest, unit / 5, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QLineF(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y()));
            break;
        }
        painter->setPen(kInk);
        painter->drawText(QRectF(text.topLeft(), QSizeF(text.width(), std::max(unit, textHeight))),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, entry.text);
        x += width;
    }
    painter->restore();
    return y + unit * 1.2 + taller - area.top();
}

} // namespace velmiry
