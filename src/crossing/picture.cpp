// Renders a drawing into its box at the device pixel ratio, keeping the drawing's proportions.
#include "picture.h"

#include <QPainter>

namespace velmiry {

Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent), m_renderer(resource) { }

void Picture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != pixels) {
        m_rendered = QPixmap(pixels);
        m_rendered.fill(Qt::transparent);
        QPainter painter(&m_rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF drawing = m_renderer.viewBoxF().size();
        if (drawing.isEmpty())
            drawing = pixels;
        drawing.scale(QSizeF(pixels), Qt::KeepAspectRatio);
        const QPointF corner(
            (pixels.width() - drawing.width()) / 2, (pixels.height() - drawing.height()) / 2);
        m_renderer.render(&painter, QRectF(corner, drawing));
        m_rendered.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, m_rendered);
}

} // namespace velmiry
