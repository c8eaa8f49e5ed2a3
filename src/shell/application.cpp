// The program-wide settings: font, picture accessibility, context-menu keys, version, desktop file name, window icon, Qt's texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "contextmenus.h"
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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/velmiry.svg")));
    installQtRussianTexts(QCoreApplication::instance());
    installContextMenuKeys();
}

} // namespace velmiry
