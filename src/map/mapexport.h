// The map on paper and in files: SVG, PNG, and pages for PDF and the printer with title, counts and legend.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mapitems.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QGraphicsScene;
class QPagedPaintDevice;

namespace velmiry {

// What a sheet of the map carries besides the map itself.
struct MapPaper
{
    QGraphicsScene *scene = nullptr;
    QString title;
    QString counts;
    std::vector<LegendEntry> legend;
};

// The smallest text on paper, in points: a map that would come out smaller is spread over pages.
inline constexpr double kSmallestPaperPoints = 7;

// The map as an SVG document.
QByteArray mapSvg(const MapPaper &paper);
// The map as a picture, `scale` device pixels to a scene pixel, fewer for a map too large for that.
QImage mapImage(const QGraphicsScene *scene, double scale);
// Turns the page to landscape for a wide map and sets the margins; call before painting.
void preparePaper(QPagedPaintDevice *device, const MapPaper &paper);
// Paints the map's pages: each with the title and page number, the first with the counts and legend;
// the map is cut into overlapping pieces when it would be smaller than readable on one page.
bool paintPaper(QPagedPaintDevice *device, const MapPaper &paper);
// Writes the map as SVG, PNG or PDF, chosen by the file's ending; false when it could not.
bool saveMap(const QString &path, const MapPaper &paper);
// Whether `saveMap` can write a file with this name's ending.
bool canSaveMapAs(const QString &path);

} // namespace velmiry
