// The program-wide settings: font, picture accessibility, version and desktop file name.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "look.h"
#include "pictureaccess.h"
#include "programinfo.h"

#include <QApplication>

namespace velmiry {

void setUpApplication()
{
    QApplication::setFont(controlsFont());
    installPictureAccessibility();
    QApplication::setApplicationVersion(QStringLiteral(VELMIRY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMIRY_APP_ID));
}

} // namespace velmiry
