// Start-up order of the windows and the one link from each puzzle to its solved mark.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

#include "commandline.h"
#include "puzzlemap.h"
#include "puzzlewindows.h"
#include "unit2.h"
#include "unit3.h"

#include <QApplication>

namespace velmiry {

TForm3 *Form3 = nullptr;
TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
TForm4 *Form4 = nullptr;
TForm5 *Form5 = nullptr;
TForm6 *Form6 = nullptr;
TForm7 *Form7 = nullptr;

namespace {

void linkMark(CrossingWindow *puzzle, QLabel *mark)
{
    QObject::connect(puzzle, &CrossingWindow::solved, Form3, [mark] { Form3->markSolved(mark); });
}

} // namespace

Forms::Forms()
{
    // The controls' own font: small enough for the protocol headers and the passenger names to fit.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
    Form3 = new TForm3;
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form7 = new TForm7;
    linkMark(Form1, Form3->Label3);
    linkMark(Form4, Form3->Label2);
    linkMark(Form5, Form3->Label4);
    linkMark(Form6, Form3->Label5);
    linkMark(Form7, Form3->Label6);
    for (CrossingWindow *puzzle : {static_cast<CrossingWindow *>(Form1), static_cast<CrossingWindow *>(Form4),
             static_cast<CrossingWindow *>(Form5), static_cast<CrossingWindow *>(Form6),
             static_cast<CrossingWindow *>(Form7)})
        new PuzzleMap(puzzle, teacherMode());
}

Forms::~Forms()
{
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form2;
    delete Form1;
    delete Form3;
    Form7 = nullptr;
    Form6 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    Form3 = nullptr;
}

} // namespace velmiry
