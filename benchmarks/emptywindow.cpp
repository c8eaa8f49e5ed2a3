// The yardstick for start-up: an empty Qt Widgets main window with a menu bar.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Меню"));
    window.show();
    return app.exec();
}
