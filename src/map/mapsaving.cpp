// The map window's sheet: saved to a file, copied to the clipboard, previewed for the printer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapwindow.h"

#include "mapprinting.h"
#include "mapviews.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

namespace velmiry {

// Gathers the scene, title, counts and legend into one sheet and sends it to a file, the clipboard
// or the print preview. The sheet is put together anew for each use, so it follows the map as it
// stands then. A failed save or an unavailable printing module is reported in the label that
// otherwise holds the counts.
MapPaper MapWindow::paper() const
{
    return {m_scene, m_title, summary(), m_legend->entries()};
}

bool MapWindow::saveTo(const QString &path) const
{
    return saveMap(path, paper());
}

namespace {

// Shows the busy cursor while a large map is drawn into a picture or a file.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each one set needs exactly one restore; a copied object would
    // restore twice.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void MapWindow::copyPicture() const
{
    const BusyCursor busy;
    auto *data = new QMimeData;
    data->setImageData(mapImage(m_scene, 2));
    data->setData(QStringLiteral("image/svg+xml"), mapSvg(paper()));
    data->setText(planText());
    // The clipboard takes ownership of `data`, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void MapWindow::saveAs()
{
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить карту"),
        m_title + QStringLiteral(".svg"),
        QStringLiteral("Рисунок SVG (*.svg);;Картинка PNG (*.png);;Документ PDF (*.pdf)"), &chosen);
    if (path.isEmpty())
        return;
    QString target = path;
    // A name typed without a suffix gets the chosen filter's: «карта» under the PNG filter becomes
    // «карта.png». SVG is the fallback.
    if (QFileInfo(path).suffix().isEmpty())
        target += chosen.contains(u"png") ? QStringLiteral(".png")
            : chosen.contains(u"pdf")     ? QStringLiteral(".pdf")
                                          : QStringLiteral(".svg");
    const BusyCursor busy;
    if (!saveTo(target))
        m_summary->setText(QStringLiteral("Не удалось сохранить карту в «%1».").arg(target));
}

void MapWindow::printPreview()
{
    QString error;
    MapPrinting *printing = mapPrinting(&error);
    if (!printing) {
        m_summary->setText(QStringLiteral("Печать недоступна: %1").arg(error));
        return;
    }
    // Both steps call paper() when they run, not when the preview opens.
    printing->preview(this, m_title, [this](QPagedPaintDevice *device) { preparePaper(device, paper()); },
        [this](QPagedPaintDevice *device) { paintPaper(device, paper()); });
}

} // namespace velmiry
