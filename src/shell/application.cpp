// The program-wide settings: font, version, desktop file name, window icon, Qt's texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "look.h"
#include "programinfo.h"
#include "qttexts.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace velmiry {

namespace {

// The icon's renderings are pixels in the resources, shown as they are: no file format to decode.
QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        const QResource raw(QStringLiteral(":/icon/velmiry-%1.argb").arg(size));
        if (raw.size() != qint64(size) * size * 4)
            continue;
        const QImage image(raw.data(), size, size, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

void setUpApplication()
{
    QApplication::setFont(controlsFont());
    QApplication::setApplicationVersion(QStringLiteral(VELMIRY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMIRY_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    installQtRussianTexts(QCoreApplication::instance());
}

} // namespace velmiry
