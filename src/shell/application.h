// What the whole program shares, set once before any window is made.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmiry {

// Sets the controls' font and the windows' icon, names the program's version and desktop file, and
// puts Qt's own texts in Russian; `main` and every test with windows call it after making their
// QApplication.
void setUpApplication();

} // namespace velmiry
