// Renders a drawing into its box at the device pixel ratio, keeping the drawing's proportions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include "puzzlefile.h"

#include <QHash>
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

// A picture that cannot be drawn shows its figure's name on a card, so the puzzle stays playable.
void drawCard(QPainter &painter, const QRectF &box, qreal ratio, const QString &name)
{
    const QRectF card = box.adjusted(ratio, ratio, -ratio, -ratio);
    painter.setPen(QPen(QColor(0x3b, 0x2a, 0x20), 2 * ratio));
    painter.setBrush(QColor(0xff, 0xf4, 0xd6));
    painter.drawRoundedRect(card, 6 * ratio, 6 * ratio);
    // The longest word of the name decides the size, so that no word is cut.
    const QRectF text = card.adjusted(3 * ratio, 3 * ratio, -3 * ratio, -3 * ratio);
    QFont font = painter.font();
    int pixels = int(11 * ratio);
    for (; pixels > int(6 * ratio); --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
        if (std::ranges::all_of(words, [&](const QString &word) { return metrics.horizontalAdvance(word) <= text.width(); }))
            break;
    }
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, name);
}

} // namespace

Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent), m_resource(resource) { }

void Picture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != pixels) {
        if (!m_renderer && !m_resource.isEmpty())
            m_renderer = sharedRenderer(m_resource);
        m_rendered = QPixmap(pixels);
        m_rendered.fill(Qt::transparent);
        QPainter painter(&m_rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_renderer || !m_renderer->isValid()) {
            drawCard(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), ratio, accessibleName());
            m_rendered.setDevicePixelRatio(ratio);
            QPainter(this).drawPixmap(0, 0, m_rendered);
            return;
        }
        QSizeF drawing = m_renderer->viewBoxF().size();
        if (drawing.isEmpty())
            drawing = pixels;
        drawing.scale(QSizeF(pixels), Qt::KeepAspectRatio);
        const QPointF corner(
            (pixels.width() - drawing.width()) / 2, (pixels.height() - drawing.height()) / 2);
        m_renderer->render(&painter, QRectF(corner, drawing));
        m_rendered.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, m_rendered);
}

} // namespace velmiry
