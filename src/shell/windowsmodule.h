// What the windows module, loaded at first use, offers the task menu and the command line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>

namespace velmiry {

class CrossingWindow;
class LibraryWindow;
class TForm2;
struct CommandLine;
struct PuzzleWindowEntry;

// The puzzle windows with their maps, the list of puzzle files, the About window and the command
// line's work without windows. Linking them, their drawings, their context menus and Qt SVG into the
// program would cost every start time, though the task menu needs none of them: the program loads
// the module at the first window asked for. The module's windows are the only ones with context
// menus: the keys that open them come with it.
class WindowsModule
{
public:
    virtual ~WindowsModule() = default;
    // The window of a built-in puzzle, hidden, named as its entry, with its map; `solved` runs each
    // time the puzzle is solved in it.
    virtual CrossingWindow *builtInWindow(
        const PuzzleWindowEntry &entry, bool teacher, const std::function<void()> &solved)
        = 0;
    // The window of the puzzle file `path`, hidden, named `objectName`, with its map; null when the
    // file is refused, after saying why on standard error.
    virtual CrossingWindow *fileWindow(const QString &path, const QString &objectName, bool teacher) = 0;
    // A new list of the teacher's puzzle files.
    virtual LibraryWindow *libraryWindow(bool teacher) = 0;
    // A new About window.
    virtual TForm2 *aboutWindow() = 0;
    // --check: checks the files, prints what it found and returns the exit code.
    virtual int check(const QStringList &files) = 0;
    // --map: draws the map into its file and returns the exit code; `builtIn` is the built-in puzzle
    // the command line named, null when it named none.
    virtual int drawMap(const CommandLine &commandLine, const PuzzleWindowEntry *builtIn) = 0;
};

// The windows module, loaded at the first call; null with the reason in `error`, in Russian, when it
// cannot be loaded.
WindowsModule *windowsModule(QString *error);

// Makes `module` the one windowsModule returns: the tests and tools link the module's code and load
// no module.
void useWindowsModule(WindowsModule *module);

} // namespace velmiry

#define VELMIRY_WINDOWS_MODULE_IID "io.github.velmiry.WindowsModule/1"
Q_DECLARE_INTERFACE(velmiry::WindowsModule, VELMIRY_WINDOWS_MODULE_IID)
