// The program's seven windows, created once at start-up and kept until the end.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmiry {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

extern TForm3 *Form3;
extern TForm1 *Form1;
extern TForm2 *Form2;
extern TForm4 *Form4;
extern TForm5 *Form5;
extern TForm6 *Form6;
extern TForm7 *Form7;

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
