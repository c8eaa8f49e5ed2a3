// Printing of the map, kept in a module of its own that is loaded at the first «Печать…».
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace velmiry {

// Paints one step of a sheet on a printer's pages.
using PaperStep = std::function<void(QPagedPaintDevice *)>;

// What the printing module offers. Qt's print support costs every start of the program time to
// link, though most lessons never print; the module brings it in only when a map is printed.
class MapPrinting
{
public:
    virtual ~MapPrinting() = default;
    // Opens a print preview child of `parent` named "printPreview": `prepare` sets the page up once,
    // `paint` paints the sheet whenever the preview or the printer needs it.
    virtual void preview(QWidget *parent, const QString &title, const PaperStep &prepare, const PaperStep &paint) = 0;
};

// The printing module, loaded once; null with the reason in `error` when it cannot be loaded.
MapPrinting *mapPrinting(QString *error);

} // namespace velmiry

#define VELMIRY_MAP_PRINTING_IID "io.github.velmiry.MapPrinting/1"
Q_DECLARE_INTERFACE(velmiry::MapPrinting, VELMIRY_MAP_PRINTING_IID)
