// Qt's own texts (context menus, standard buttons and dialogs) in Russian, like the rest of the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace velmiry {

// Loads Qt's Russian translations whatever the system's language is, and returns whether they were
// found; without them (the package qt6-translations-l10n) Qt's texts stay in English.
bool installQtRussianTexts(QCoreApplication *application);

} // namespace velmiry
