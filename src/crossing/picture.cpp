// Renders a drawing into its box at the device pixel ratio, keeping the drawing's proportions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include "pictureaccess.h"
#include "puzzlefile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextOption>
#include <QPainter>
#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <QSvgRenderer>

namespace velmiry {

namespace {

// The parsed drawing of a resource: read once, while any picture that has shown it still lives.
// Windows that stay hidden never pay for their drawings. A teacher's file is read and checked again
// as it is drawn, as the loader read it: it may have changed since, into a pipe or a link outside.
std::shared_ptr<QSvgRenderer> sharedRenderer(const QString &resource)
{
    static QHash<QString, std::weak_ptr<QSvgRenderer>> parsed;
    std::shared_ptr<QSvgRenderer> renderer = parsed.value(resource).lock();
    if (!renderer) {
        if (resource.startsWith(u':')) {
            renderer = std::make_shared<QSvgRenderer>(resource);
        } else {
            const FileBytes read = readPictureFile(resource);
            if (!read.error.isEmpty())
                return nullptr;
            renderer = std::make_shared<QSvgRenderer>(read.bytes);
        }
        parsed.insert(resource, renderer);
    }
    return renderer;
}

// The drawing of a built-in resource without the number it carries, and where that number was:
// a made window puts its own there. Read once, while any picture that has shown it still lives.
struct PlainDrawing
{
    std::shared_ptr<QSvgRenderer> renderer;
    QPointF centre; // of the number, in the drawing's own coordinates; null where it has none
    qreal radius = 0;
};

PlainDrawing plainDrawing(const QString &resource)
{
    static QHash<QString, std::pair<std::weak_ptr<QSvgRenderer>, PlainDrawing>> parsed;
    auto &known = parsed[resource];
    if (std::shared_ptr<QSvgRenderer> renderer = known.first.lock()) {
        PlainDrawing drawing = known.second;
        drawing.renderer = renderer;
        return drawing;
    }
    QFile file(resource);
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    PlainDrawing drawing;
    static const QRegularExpression number(QStringLiteral(R"(<text\b([^>]*)>\s*\d+\s*</text>)"));
    const QString text = QString::fromUtf8(svg);
    const QRegularExpressionMatch found = number.match(text);
    if (found.hasMatch()) {
        const auto attribute = [&](const QString &name) {
            static const QString pattern = QStringLiteral(R"re(\b%1="([-0-9.]+)")re");
            return QRegularExpression(pattern.arg(name)).match(found.captured(1)).captured(1).toDouble();
        };
        const qreal size = attribute(QStringLiteral("font-size"));
        // The number's baseline lies a third of its size under the middle of its round badge.
        drawing.centre = QPointF(attribute(QStringLiteral("x")), attribute(QStringLiteral("y")) - 0.36 * size);
        drawing.radius = 0.68 * size;
        svg = QString(text).remove(found.capturedStart(), found.capturedLength()).toUtf8();
    }
    drawing.renderer = std::make_shared<QSvgRenderer>(svg);
    known = {drawing.renderer, PlainDrawing {nullptr, drawing.centre, drawing.radius}};
    return drawing;
}

// The font of a picture's own texts at `points` points, in the device pixels being drawn.
QFont pictureFont(const QFont &base, qreal points, qreal ratio, bool bold)
{
    QFont font = base;
    font.setPixelSize(std::max(1, int(std::lround(points * 96 / 72 * ratio))));
    font.setBold(bold);
    return font;
}

// A picture that cannot be drawn shows its figure's name on a card, so the puzzle stays playable.
void drawCard(QPainter &painter, const QRectF &box, qreal ratio, const QString &name)
{
    const QRectF card = box.adjusted(ratio, ratio, -ratio, -ratio);
    painter.setPen(QPen(QColor(0x3b, 0x2a, 0x20), 2 * ratio));
    painter.setBrush(QColor(0xff, 0xf4, 0xd6));
    painter.drawRoundedRect(card, 6 * ratio, 6 * ratio);
    // The largest size from 11 down to 9 points that fits the longest word; at 9 points a word
    // longer than the card breaks, and the name is never drawn smaller.
    const QRectF text = card.adjusted(3 * ratio, 3 * ratio, -3 * ratio, -3 * ratio);
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    QFont font;
    for (qreal points = 11; points >= 9; points -= 0.5) {
        font = pictureFont(painter.font(), points, ratio, false);
        const QFontMetricsF metrics(font);
        if (std::ranges::all_of(words, [&](const QString &word) { return metrics.horizontalAdvance(word) <= text.width(); }))
            break;
    }
    painter.setFont(font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.save();
    painter.setClipRect(text);
    painter.drawText(text, name, option);
    painter.restore();
}

// A round badge with `number` at `centre`, or only the drawing's own badge emptied when it is 0.
void drawBadge(QPainter &painter, QPointF centre, qreal radius, int number, qreal ratio)
{
    painter.setPen(QPen(QColor(0x3b, 0x2a, 0x20), 1.5 * ratio));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    if (number <= 0)
        return;
    const QString text = QString::number(number);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(1, int(radius * (text.size() > 1 ? 1.1 : 1.45))));
    painter.setFont(font);
    painter.drawText(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), Qt::AlignCenter, text);
}

} // namespace

// Every picture is a graphic for assistive technology, whichever part of the program made it.
Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent), m_resource(resource)
{
    installPictureAccessibility();
}

void Picture::setBadge(int number)
{
    m_badge = number;
    m_rendered = QPixmap();
    update();
}

void Picture::setCaption(const QString &caption)
{
    m_caption = caption;
    m_rendered = QPixmap();
    update();
}

void Picture::setRower(const QString &resource)
{
    m_rower = resource;
    m_rendered = QPixmap();
    update();
}

void Picture::setStretched(bool stretched)
{
    m_stretched = stretched;
    m_rendered = QPixmap();
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != pixels) {
        m_rendered = QPixmap(pixels);
        m_rendered.fill(Qt::transparent);
        QPainter painter(&m_rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        render(painter, pixels, ratio);
        m_rendered.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, m_rendered);
}

void Picture::render(QPainter &painter, QSize pixels, qreal ratio)
{
    // A built-in drawing whose number the program draws itself is read without it.
    PlainDrawing plain;
    if (m_badge >= 0 && m_resource.startsWith(u':'))
        plain = plainDrawing(m_resource);
    if (plain.renderer)
        m_renderer = plain.renderer;
    else if (!m_renderer && !m_resource.isEmpty())
        m_renderer = sharedRenderer(m_resource);
    QRectF box(QPointF(0, 0), QSizeF(pixels));
    if (!m_caption.isEmpty()) {
        const QRectF line(0, box.height() - 16 * ratio, box.width(), 16 * ratio);
        box.setBottom(line.top());
        painter.setFont(pictureFont(painter.font(), 9, ratio, true));
        painter.setPen(QColor(0x3b, 0x2a, 0x20));
        painter.drawText(line, Qt::AlignCenter, m_caption);
    }
    if (!m_renderer || !m_renderer->isValid()) {
        drawCard(painter, box, ratio, accessibleName());
        return;
    }
    const QSizeF own = m_renderer->viewBoxF().size().isEmpty() ? box.size() : m_renderer->viewBoxF().size();
    QSizeF drawing = own;
    drawing.scale(box.size(), m_stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    const QRectF place(QPointF((box.width() - drawing.width()) / 2, (box.height() - drawing.height()) / 2), drawing);
    m_renderer->render(&painter, place);
    if (!m_rower.isEmpty()) {
        // The rower stands in the boat, his feet on its deck, in front of whatever it carries.
        const std::shared_ptr<QSvgRenderer> rower = sharedRenderer(m_rower);
        QSizeF body = rower->viewBoxF().size();
        body.scale(QSizeF(place.width() * 0.4, place.height() * 0.7), Qt::KeepAspectRatio);
        rower->render(&painter,
            QRectF(QPointF(place.center().x() - body.width() / 2, place.top() + place.height() * 0.8 - body.height()),
                body));
    }
    if (m_badge < 0 || (m_badge == 0 && plain.centre.isNull()))
        return;
    const qreal unit = place.width() / own.width();
    if (!plain.centre.isNull()) {
        drawBadge(painter, place.topLeft() + plain.centre * unit, plain.radius * unit, m_badge, ratio);
    } else {
        const qreal radius = std::max(7 * ratio, place.width() * 0.17);
        drawBadge(painter, place.topLeft() + QPointF(radius + ratio, radius + ratio), radius, m_badge, ratio);
    }
}

} // namespace velmiry
