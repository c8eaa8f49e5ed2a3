// Finding and loading the printing module: beside the build's programs, or where it is installed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapprinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace velmiry {

namespace {

// The folder the module is loaded from. A program run from the build tree takes the build's module;
// an installed one only the module installed with it, at the same place relative to the program, so
// that no folder outside the installation can hand it code.
QString moduleFolder()
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    const QString build = QDir(QStringLiteral(VELMIRY_BUILD_TREE)).canonicalPath();
    if (!build.isEmpty() && (program == build || program.startsWith(build + u'/')))
        return QStringLiteral(VELMIRY_BUILD_MODULES);
    return QDir::cleanPath(program + u'/' + QStringLiteral(VELMIRY_INSTALLED_MODULES));
}

} // namespace

MapPrinting *mapPrinting(QString *error)
{
    static QPluginLoader loader(moduleFolder() + QStringLiteral("/" VELMIRY_PRINTING_MODULE));
    auto *printing = qobject_cast<MapPrinting *>(loader.instance());
    if (!printing && error)
        *error = loader.errorString();
    return printing;
}

} // namespace velmiry
