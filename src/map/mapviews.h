// The map window's own widgets: the legend under the map, and the view with its wheel and keys.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mapitems.h"

#include <QGraphicsView>
#include <QWidget>

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

namespace velmiry {

class MapWindow;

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
    MapView(QGraphicsScene *scene, MapWindow *map);

    // Says a position's crossings on request, so that moving along the map stays short.
    std::function<void()> sayCrossings;
    std::function<void()> goalNotOpen;
    std::function<void(int)> turnPlan;
    std::function<void()> resized;

protected:
    // The view also changes size when the legend or the counts wrap anew.
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    MapWindow *m_map;
};

} // namespace velmiry
