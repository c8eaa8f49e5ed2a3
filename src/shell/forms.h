// The program's windows: the task menu made at start-up, the others on first use, all kept until the end.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <vector>

class QDialog;

namespace velmiry {

class CrossingWindow;
class LibraryWindow;
class TForm2;
class TForm3;
class WindowsModule;

struct PuzzleWindowEntry;

// A window made the first time anything asks for it, hidden: start-up pays only for the task menu.
// Null while no Forms lives.
template <class Window> class LazyWindow
{
public:
    explicit constexpr LazyWindow(Window *(*make)()) : m_make(make) { }
    Window *get() const { return m_make(); }
    Window *operator->() const { return get(); }
    operator Window *() const { return get(); }

private:
    Window *(*m_make)();
};

// The windows by the names the code has always used for them: the task menu, the About window
// and the puzzle windows (which puzzle each one shows is in catalogue.h).
extern TForm3 *Form3;
extern const LazyWindow<CrossingWindow> Form1;
extern const LazyWindow<TForm2> Form2;
extern const LazyWindow<CrossingWindow> Form4;
extern const LazyWindow<CrossingWindow> Form5;
extern const LazyWindow<CrossingWindow> Form6;
extern const LazyWindow<CrossingWindow> Form7;

// The windows module, loaded at the first call; null after saying why on standard error and in a
// message box.
WindowsModule *loadedWindows();

// The window of a built-in puzzle, made on first use with its map and its link to the solved mark;
// null when the windows module cannot be loaded.
CrossingWindow *puzzleWindow(PuzzleWindowEntry &entry);

// The list of the teacher's puzzle files, made the first time it is asked for; null when the windows
// module cannot be loaded.
LibraryWindow *libraryWindow();

// Creates the task menu, hidden, lets the other windows be made, and destroys them all when it goes.
class Forms
{
public:
    Forms();
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Opens the window of a puzzle file, or says on standard error why the file is refused.
    bool openPuzzleFile(const QString &path);
    // Shows the task menu, or with a puzzle file only that puzzle's window, whose closing ends the
    // program; false when the file is refused.
    bool showFirstWindow(const QString &puzzleFile);

private:
    std::vector<std::unique_ptr<QDialog>> m_fileWindows; // puzzles opened from files, held as dialogs
};

} // namespace velmiry
