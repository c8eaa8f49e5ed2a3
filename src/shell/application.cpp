// The program-wide settings: font, picture accessibility, version, desktop file name, window icon, Qt's texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "look.h"
#include "pictureaccess.h"
#include "programinfo.h"
#include "qttexts.h"

#include <QApplication>
#include <QIcon>

namespace velmiry {

void setUpApplication()
{
    QApplication::setFont(controlsFont());
    installPictureAccessibility();
    QApplication::setApplicationVersion(QStringLiteral(VELMIRY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMIRY_APP_ID));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/velmiry-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    installQtRussianTexts(QCoreApplication::instance());
}

} // namespace velmiry
