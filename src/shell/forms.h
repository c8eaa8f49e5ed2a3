// The program's seven windows, created once at start-up and kept until the end.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace velmiry {

class CrossingWindow;
class LibraryWindow;
class TForm2;
class TForm3;

// The windows by the names the code has always used for them: the task menu, the About window
// and the puzzle windows (which puzzle each one shows is in catalogue.h).
extern TForm3 *Form3;
extern CrossingWindow *Form1;
extern TForm2 *Form2;
extern CrossingWindow *Form4;
extern CrossingWindow *Form5;
extern CrossingWindow *Form6;
extern CrossingWindow *Form7;

// The list of the teacher's puzzle files, made the first time it is asked for.
LibraryWindow *libraryWindow();

// Creates the windows hidden, the task menu first, and destroys them when it goes.
class Forms
{
public:
    Forms();
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Opens the window of a puzzle file, or says on standard error why the file is refused.
    bool openPuzzleFile(const QString &path);

private:
    std::vector<std::unique_ptr<CrossingWindow>> m_fileWindows; // puzzles opened from files
};

} // namespace velmiry
