// Starts the program: the command line is read, all windows are created, the task menu (or a puzzle file alone) is shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "commandline.h"
#include "forms.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before QApplication, so that --help and --version need no display and --scale reaches Qt.
    if (const std::optional<int> exitCode = velmiry::handleCommandLine(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    velmiry::setUpApplication();
    velmiry::Forms forms;
    if (!forms.showFirstWindow(velmiry::puzzleFileToOpen()))
        return 1;
    return app.exec();
}
