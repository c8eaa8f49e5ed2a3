// Start-up of the windows and the one link from each puzzle window to its solved mark.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

#include "catalogue.h"
#include "commandline.h"
#include "crossingwindow.h"
#include "library.h"
#include "puzzlemap.h"
#include "unit2.h"
#include "unit3.h"

#include <cstdio>
#include <utility>

namespace velmiry {

TForm3 *Form3 = nullptr;
CrossingWindow *Form1 = nullptr;
TForm2 *Form2 = nullptr;
CrossingWindow *Form4 = nullptr;
CrossingWindow *Form5 = nullptr;
CrossingWindow *Form6 = nullptr;
CrossingWindow *Form7 = nullptr;

namespace {

std::unique_ptr<LibraryWindow> s_library;

// The global each built-in window is known by, found by the window's object name.
CrossingWindow **globalOf(const QString &name)
{
    static const std::pair<const char *, CrossingWindow **> kGlobals[]
        = {{"Form1", &Form1}, {"Form4", &Form4}, {"Form5", &Form5}, {"Form6", &Form6}, {"Form7", &Form7}};
    for (const auto &[objectName, global] : kGlobals)
        if (name == QLatin1String(objectName))
            return global;
    return nullptr;
}

} // namespace

LibraryWindow *libraryWindow()
{
    if (!s_library)
        s_library = std::make_unique<LibraryWindow>();
    return s_library.get();
}

Forms::Forms()
{
    Form3 = new TForm3;
    Form2 = new TForm2;
    for (PuzzleWindowEntry &entry : puzzleWindows()) {
        entry.window = makePuzzleWindow(entry);
        if (CrossingWindow **global = globalOf(entry.name))
            *global = entry.window;
        QLabel *mark = entry.mark;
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
        if (CrossingWindow **global = globalOf(entry->name))
            *global = nullptr;
    }
    m_fileWindows.clear();
    s_library.reset();
    delete Form2;
    delete Form3;
    Form2 = nullptr;
    Form3 = nullptr;
}

bool Forms::openPuzzleFile(const QString &path)
{
    const LoadResult loaded = loadPuzzleFile(path);
    for (const QString &warning : loaded.warnings)
        std::fprintf(stderr, "предупреждение: %s\n", qPrintable(warning));
    if (!loaded.definition) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
        return false;
    }
    auto window = std::make_unique<CrossingWindow>(loaded.definition);
    window->setObjectName(QStringLiteral("PuzzleFile%1").arg(m_fileWindows.size() + 1));
    new PuzzleMap(window.get(), teacherMode());
    window->show();
    m_fileWindows.push_back(std::move(window));
    return true;
}

} // namespace velmiry
