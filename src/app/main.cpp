// Starts the program: all windows are created, the task menu is shown, the event loop runs.
#include "forms.h"
#include "unit3.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const velmiry::Forms forms;
    velmiry::Form3->show();
    return app.exec();
}
