// Loading of Qt's own Russian translations from where Qt keeps them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmiry {

bool installQtRussianTexts(QCoreApplication *application)
{
    auto *translator = new QTranslator(application);
    // "qtbase" holds the texts of Qt's widgets; the program's own texts are Russian already.
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace velmiry
