// Start-up of the windows and the one link from each puzzle window to its solved mark.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

#include "catalogue.h"
#include "commandline.h"
#include "crossingwindow.h"
#include "puzzlemap.h"
#include "unit2.h"
#include "unit3.h"

namespace velmiry {

TForm3 *Form3 = nullptr;
CrossingWindow *Form1 = nullptr;
TForm2 *Form2 = nullptr;
CrossingWindow *Form4 = nullptr;
CrossingWindow *Form5 = nullptr;
CrossingWindow *Form6 = nullptr;
CrossingWindow *Form7 = nullptr;

Forms::Forms()
{
    Form3 = new TForm3;
    Form2 = new TForm2;
    for (const PuzzleWindowEntry &entry : puzzleWindows()) {
        entry.window = makePuzzleWindow(entry);
        QLabel *mark = Form3->*entry.mark;
        QObject::connect(entry.window, &CrossingWindow::solved, Form3, [mark] { Form3->markSolved(mark); });
        new PuzzleMap(entry.window, teacherMode());
    }
}

Forms::~Forms()
{
    const auto entries = puzzleWindows();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        delete entry->window;
        entry->window = nullptr;
    }
    delete Form2;
    delete Form3;
    Form2 = nullptr;
    Form3 = nullptr;
}

} // namespace velmiry
