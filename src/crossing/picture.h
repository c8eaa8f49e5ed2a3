// A picture box: an SVG drawing rendered once per size and screen scale; x() is its Left.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;

class QSvgRenderer;

namespace velmiry {

class Picture : public QWidget
{
public:
    Picture(const QString &resource, QWidget *parent);

    // What a made window adds to a drawing, each drawn by the program over or under it.
    // A number badge at the drawing's own badge, or at its top left: `number` > 0 shows it, 0 only
    // hides a number the drawing carries, -1 leaves the drawing as it is.
    void setBadge(int number);
    // A line under the drawing («70 кг»).
    void setCaption(const QString &caption);
    // A drawing behind this one, rising from its middle: the rower in a ferryman's boat.
    void setRower(const QString &resource);
    // Fills the box, stretched, instead of keeping the drawing's proportions.
    void setStretched(bool stretched);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws the picture at `pixels`, device pixels of `ratio` to a logical one.
    void render(QPainter &painter, QSize pixels, qreal ratio);

    QString m_resource;
    int m_badge = -1;
    QString m_caption;
    QString m_rower;
    bool m_stretched = false;
    // Parsed when the picture is first painted and shared by every picture of the same drawing.
    std::shared_ptr<QSvgRenderer> m_renderer;
    QPixmap m_rendered;
};

} // namespace velmiry
