// The program's seven windows, created once at start-up and kept until the end.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmiry {

class CrossingWindow;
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

// Creates the windows hidden, the task menu first, and destroys them when it goes.
class Forms
{
public:
    Forms();
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;
};

} // namespace velmiry
