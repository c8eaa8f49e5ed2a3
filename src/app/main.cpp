// Starts the program: the command line is read, all windows are created, the task menu is shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "forms.h"
#include "programinfo.h"
#include "qttexts.h"
#include "unit3.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before QApplication, so that --help and --version need no display and --scale reaches Qt.
    if (const std::optional<int> exitCode = velmiry::handleCommandLine(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VELMIRY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMIRY_APP_ID));
    velmiry::installQtRussianTexts(&app);
    const velmiry::Forms forms;
    velmiry::Form3->show();
    return app.exec();
}
