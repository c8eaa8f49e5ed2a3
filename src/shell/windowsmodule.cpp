// Loading the windows module, or taking the one the tests link.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsmodule.h"

#include "modules.h"

namespace velmiry {

namespace {

WindowsModule *s_linked = nullptr;

} // namespace

WindowsModule *windowsModule(QString *error)
{
    if (s_linked)
        return s_linked;
    QString reason;
    WindowsModule *module = loadedModule<WindowsModule>(QStringLiteral(VELMIRY_WINDOWS_MODULE), &reason);
    if (!module && error)
        *error = QStringLiteral("не удалось загрузить модуль окон задач: %1").arg(reason);
    return module;
}

void useWindowsModule(WindowsModule *module)
{
    s_linked = module;
}

} // namespace velmiry
