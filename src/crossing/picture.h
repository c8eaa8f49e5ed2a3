// A picture box: an SVG drawing rendered once per size and screen scale; x() is its Left.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace velmiry {

class Picture : public QWidget
{
public:
    Picture(const QString &resource, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resource;
    // Parsed when the picture is first painted and shared by every picture of the same drawing.
    std::shared_ptr<QSvgRenderer> m_renderer;
    QPixmap m_rendered;
};

} // namespace velmiry
