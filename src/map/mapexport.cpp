// Writing the map to SVG, PNG and PDF, and laying its pages out for the printer, all from one scene.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapexport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace velmiry {

namespace {

// Qt's PNG quality that gives zlib's level 1.
constexpr int kFastestPngCompression = 80;

// The crossing labels are the map's smallest text, 13 scene pixels high.
constexpr double kSmallestScenePixels = 13;

} // namespace

QByteArray mapSvg(const MapPaper &paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QRectF area = paper.scene->sceneRect();
    generator.setSize(area.size().toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), area.size()));
    // Qt 6.4 writes the title and the description into the SVG as they are: a puzzle's title such as
    // «Кот & мышь <3» would break the XML, or bring in elements of its own.
    generator.setTitle(paper.title.toHtmlEscaped());
    generator.setDescription(paper.counts.toHtmlEscaped());
    QPainter painter(&generator);
    painter.fillRect(QRectF(QPointF(0, 0), area.size()), Qt::white);
    paper.scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    return bytes;
}

QImage mapImage(const QGraphicsScene *scene, double scale)
{
    const QRectF area = scene->sceneRect();
    // A map of hundreds of positions would make a picture of half a gigabyte, and take half a minute;
    // past some 12 million pixels Qt's antialiased lines grow ten times slower.
    constexpr double kLargestPicture = 8e6;
    scale = std::min(scale, std::sqrt(kLargestPicture / (area.width() * area.height())));
    // Opaque: the map lies on white, and painting without an alpha channel is much faster.
    QImage picture((area.size() * scale).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const_cast<QGraphicsScene *>(scene)->render(&painter, QRectF(picture.rect()), area);
    return picture;
}

void preparePaper(QPagedPaintDevice *device, const MapPaper &paper)
{
    const QRectF area = paper.scene->sceneRect();
    device->setPageOrientation(area.width() > area.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    device->setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
}

bool paintPaper(QPagedPaintDevice *device, const MapPaper &paper)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const double dpi = device->logicalDpiY();
    const QRectF page(0, 0, device->width(), device->height());
    const double line = dpi / 5; // 14 pt lines for the title, counts and legend
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(int(line * 0.75));
    heading.setBold(true);
    QFont text = heading;
    text.setBold(false);
    text.setPixelSize(int(line * 0.55));

    // The first page's head: the title, the counts and the legend.
    double headHeight = line;
    painter.setFont(text);
    const QRectF countsBox = painter.boundingRect(
        QRectF(0, 0, page.width(), page.height()), Qt::TextWordWrap, paper.counts);
    headHeight += countsBox.height();
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter measure(&probe);
    const double legendHeight = paintLegend(&measure, QRectF(0, -1e6, page.width(), 0), paper.legend, line * 0.7);
    measure.end();
    headHeight += legendHeight + line * 0.3;

    // The scale that shows the whole map on one page, unless its text would be smaller than readable.
    const QRectF area = paper.scene->sceneRect();
    const QSizeF room(page.width(), page.height() - headHeight);
    const double whole = std::min(room.width() / area.width(), room.height() / area.height());
    const double readable = kSmallestPaperPoints / 72.0 * dpi / kSmallestScenePixels;
    const double scale = std::max(whole, readable);
    // Pieces overlap by a tenth, so that a line leaving one page is found again on the next.
    const QSizeF piece(room.width() / scale, room.height() / scale);
    const QSizeF stride = piece * 0.9;
    const int columns = whole >= readable ? 1 : int(std::ceil((area.width() - piece.width()) / stride.width())) + 1;
    const int rows = whole >= readable ? 1 : int(std::ceil((area.height() - piece.height()) / stride.height())) + 1;
    const int pages = std::max(1, columns) * std::max(1, rows);

    int number = 0;
    for (int row = 0; row < std::max(1, rows); ++row)
        for (int column = 0; column < std::max(1, columns); ++column) {
            if (number > 0 && !device->newPage())
                return false;
            ++number;
            painter.setFont(heading);
            painter.setPen(Qt::black);
            QString title = paper.title;
            if (pages > 1)
                title += QStringLiteral(" — лист %1 из %2").arg(number).arg(pages);
            painter.drawText(QRectF(0, 0, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, title);
            painter.setFont(text);
            painter.drawText(QRectF(0, line, page.width(), countsBox.height()), Qt::TextWordWrap, paper.counts);
            paintLegend(&painter, QRectF(0, line + countsBox.height(), page.width(), legendHeight), paper.legend,
                line * 0.7);
            const QRectF source(area.left() + column * stride.width(), area.top() + row * stride.height(),
                std::min(piece.width(), area.width()), std::min(piece.height(), area.height()));
            const QRectF target(0, headHeight, source.width() * scale, source.height() * scale);
            paper.scene->render(&painter, target, source);
        }
    return painter.end();
}

bool canSaveMapAs(const QString &path)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    return ending == u"svg" || ending == u"png" || ending == u"pdf";
}

bool saveMap(const QString &path, const MapPaper &paper)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == u"svg") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(mapSvg(paper)) > 0;
    }
    if (ending == u"pdf") {
        QPdfWriter writer(path);
        writer.setTitle(paper.title);
        writer.setCreator(QStringLiteral("Вельмиры"));
        writer.setResolution(300);
        preparePaper(&writer, paper);
        return paintPaper(&writer, paper);
    }
    // zlib's fastest level: a map's flat colours pack almost as small, in a fraction of the time.
    if (ending == u"png")
        return mapImage(paper.scene, 2).save(path, "PNG", kFastestPngCompression);
    return false;
}

} // namespace velmiry
