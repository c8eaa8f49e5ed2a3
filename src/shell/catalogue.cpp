// The catalogue of the puzzle windows: which window, button, caption and mark belong to each puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include "forms.h"
#include "puzzlewindows.h"
#include "unit3.h"

namespace velmiry {

namespace {

template <class Window> CrossingWindow *make()
{
    return new Window;
}

// Fox, roosters and grains has its mark level with its button, the others 8 px lower.
const PuzzleWindowEntry kEntries[] = {
    {"tourists", "Form1", Form1, make<TForm1>, &TForm3::Button1, 1, u"Туристы", 88, &TForm3::Label3, 3, 96},
    {"wolf, goat, cabbage", "Form4", Form4, make<TForm4>, &TForm3::Button2, 2, u"Волк, коза, капуста", 40,
        &TForm3::Label2, 2, 48},
    {"merchants", "Form5", Form5, make<TForm5>, &TForm3::Button3, 3, u"Купцы и разбойники", 184,
        &TForm3::Label4, 4, 192},
    {"ferry", "Form6", Form6, make<TForm6>, &TForm3::Button4, 4, u"Лиса, 2 петуха и 2 зернышка", 136,
        &TForm3::Label5, 5, 136},
    {"wolves and dog", "Form7", Form7, make<TForm7>, &TForm3::Button5, 5, u"Коза, капуста, волки и собака",
        232, &TForm3::Label6, 6, 240},
};

} // namespace

std::span<const PuzzleWindowEntry> puzzleWindows()
{
    return kEntries;
}

CrossingWindow *makePuzzleWindow(const PuzzleWindowEntry &entry)
{
    CrossingWindow *window = entry.make();
    window->setObjectName(QLatin1String(entry.name));
    return window;
}

} // namespace velmiry
