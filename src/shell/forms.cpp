// Start-up of the windows and the one link from each puzzle window to its solved mark.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

#include "catalogue.h"
#include "commandline.h"
#include "crossingwindow.h"
#include "library.h"
#include "unit2.h"
#include "unit3.h"
#include "windowsmodule.h"

#include <QMessageBox>

#include <cstdio>

namespace velmiry {

TForm3 *Form3 = nullptr;

namespace {

LibraryWindow *s_library = nullptr;
TForm2 *s_about = nullptr;
bool s_alive = false; // while a Forms lives, windows may be made

// Deletes a window the module made as the widget it is: its own class's code is the module's, which a
// checking build's type checks here would need.
void deleteWindow(QWidget *window)
{
    delete window;
}

CrossingWindow *builtInWindow(QLatin1String name)
{
    if (!s_alive)
        return nullptr;
    for (PuzzleWindowEntry &entry : puzzleWindows())
        if (entry.name == name)
            return puzzleWindow(entry);
    return nullptr;
}

TForm2 *aboutWindow()
{
    if (s_alive && !s_about) {
        if (WindowsModule *module = loadedWindows())
            s_about = module->aboutWindow();
    }
    return s_about;
}

} // namespace

const LazyWindow<CrossingWindow> Form1([] { return builtInWindow(QLatin1String("Form1")); });
const LazyWindow<TForm2> Form2(aboutWindow);
const LazyWindow<CrossingWindow> Form4([] { return builtInWindow(QLatin1String("Form4")); });
const LazyWindow<CrossingWindow> Form5([] { return builtInWindow(QLatin1String("Form5")); });
const LazyWindow<CrossingWindow> Form6([] { return builtInWindow(QLatin1String("Form6")); });
const LazyWindow<CrossingWindow> Form7([] { return builtInWindow(QLatin1String("Form7")); });

WindowsModule *loadedWindows()
{
    QString error;
    WindowsModule *module = windowsModule(&error);
    if (!module) {
        const QString message = QStringLiteral("Вельмиры: %1").arg(error);
        std::fprintf(stderr, "%s\n", qPrintable(message));
        QWidget *parent = Form3 && Form3->isVisible() ? Form3 : nullptr;
        QMessageBox::critical(parent, QStringLiteral("Вельмиры"), message);
    }
    return module;
}

CrossingWindow *puzzleWindow(PuzzleWindowEntry &entry)
{
    if (!s_alive || entry.window)
        return entry.window;
    WindowsModule *module = loadedWindows();
    if (!module)
        return nullptr;
    QLabel *mark = entry.mark;
    entry.window = module->builtInWindow(entry, teacherMode(), [mark] { Form3->markSolved(mark); });
    return entry.window;
}

LibraryWindow *libraryWindow()
{
    if (!s_library) {
        WindowsModule *module = loadedWindows();
        if (!module)
            return nullptr;
        s_library = module->libraryWindow(teacherMode());
    }
    return s_library;
}

Forms::Forms()
{
    s_alive = true;
    Form3 = new TForm3;
}

Forms::~Forms()
{
    // Nothing asked for while the windows go may make a new one.
    s_alive = false;
    const auto entries = puzzleWindows();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        deleteWindow(entry->window);
        entry->window = nullptr;
    }
    m_fileWindows.clear();
    deleteWindow(s_library);
    deleteWindow(s_about);
    s_library = nullptr;
    s_about = nullptr;
    delete Form3;
    Form3 = nullptr;
}

bool Forms::openPuzzleFile(const QString &path)
{
    WindowsModule *module = loadedWindows();
    if (!module)
        return false;
    const QString name = QStringLiteral("PuzzleFile%1").arg(m_fileWindows.size() + 1);
    CrossingWindow *window = module->fileWindow(path, name, teacherMode());
    if (!window)
        return false;
    m_fileWindows.emplace_back(window)->show();
    return true;
}

bool Forms::showFirstWindow(const QString &puzzleFile)
{
    if (puzzleFile.isEmpty()) {
        Form3->show();
        return true;
    }
    // The last window hidden ends the program, and the puzzle's map goes with its window.
    return openPuzzleFile(puzzleFile);
}

} // namespace velmiry
