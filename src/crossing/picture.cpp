// Renders a drawing into its box at the device pixel ratio, keeping the drawing's proportions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace velmiry {

namespace {

// The parsed drawing of a resource: read once, while any picture that has shown it still lives.
// Windows that stay hidden never pay for their drawings.
std::shared_ptr<QSvgRenderer> sharedRenderer(const QString &resource)
{
    static QHash<QString, std::weak_ptr<QSvgRenderer>> parsed;
    std::shared_ptr<QSvgRenderer> renderer = parsed.value(resource).lock();
    if (!renderer) {
        renderer = std::make_shared<QSvgRenderer>(resource);
        parsed.insert(resource, renderer);
    }
    return renderer;
}

} // namespace

Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent), m_resource(resource) { }

void Picture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != pixels) {
        if (!m_renderer)
            m_renderer = sharedRenderer(m_resource);
        m_rendered = QPixmap(pixels);
        m_rendered.fill(Qt::transparent);
        QPainter painter(&m_rendered);
        painter.setRenderHint(QPainter::Antialiasing);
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
