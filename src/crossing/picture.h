// A picture box: an SVG drawing rendered once per size and screen scale; x() is its Left.
#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace velmiry {

class Picture : public QWidget
{
public:
    Picture(const QString &resource, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer m_renderer;
    QPixmap m_rendered;
};

} // namespace velmiry
