// The windows module as the program loads it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlewindows.h"

#include <QObject>

namespace velmiry {

class WindowsPlugin : public QObject, public PuzzleWindows
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMIRY_WINDOWS_MODULE_IID)
    Q_INTERFACES(velmiry::WindowsModule)
};

} // namespace velmiry

#include "windowsplugin.moc"
