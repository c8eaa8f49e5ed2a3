// The program's modules, loaded at their first use: beside the build's programs, or where they are installed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace velmiry {

// The instance of the module in the file `fileName`, loaded once and kept to the end; null with the
// reason in `error` when it cannot be loaded.
QObject *moduleInstance(const QString &fileName, QString *error);

// The same module as the interface it offers; null with the reason in `error` when it offers none.
template <class Interface> Interface *loadedModule(const QString &fileName, QString *error)
{
    QObject *instance = moduleInstance(fileName, error);
    auto *module = qobject_cast<Interface *>(instance);
    if (instance && !module && error)
        *error = QStringLiteral("модуль «%1» не от этой версии программы").arg(fileName);
    return module;
}

} // namespace velmiry
