// Finding and loading the program's modules: beside the build's programs, or where they are installed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <map>
#include <memory>

namespace velmiry {

namespace {

// The folder modules are loaded from. A program run from the build tree takes the build's modules;
// an installed one only the modules installed with it, at the same place relative to the program, so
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

QObject *moduleInstance(const QString &fileName, QString *error)
{
    // Never unloaded: the windows and objects a module made live to the end of the program.
    static std::map<QString, std::unique_ptr<QPluginLoader>> loaders;
    std::unique_ptr<QPluginLoader> &loader = loaders[fileName];
    if (!loader)
        loader = std::make_unique<QPluginLoader>(moduleFolder() + u'/' + fileName);
    QObject *instance = loader->instance();
    if (!instance && error)
        *error = loader->errorString();
    return instance;
}

} // namespace velmiry
