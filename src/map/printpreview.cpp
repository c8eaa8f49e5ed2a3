// The printing module: the print preview of a map sheet, with Qt's print support linked only here.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapprinting.h"

#include <QObject>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace velmiry {

// The module's one object, made by Qt's plugin loader.
class PrintPreview : public QObject, public MapPrinting
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMIRY_MAP_PRINTING_IID)
    Q_INTERFACES(velmiry::MapPrinting)

public:
    // Opens the preview on a printer of its own. The printer is held by the painting connection,
    // which the dialog drops last of all, after its pages and print dialog are gone.
    void preview(QWidget *parent, const QString &title, const PaperStep &prepare, const PaperStep &paint) override
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(title);
        prepare(printer.get());
        auto *dialog = new QPrintPreviewDialog(printer.get(), parent);
        dialog->setObjectName(QStringLiteral("printPreview"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
            [printer, paint](QPrinter *target) { paint(target); });
        dialog->open();
    }
};

} // namespace velmiry

#include "printpreview.moc"
