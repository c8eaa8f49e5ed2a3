// The main of every suite with windows: folders of its own, the program's own application settings, then the tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "application.h"
#include "puzzlewindows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace velmiry::test {

// Settings, cache and data folders of this run alone, removed at its end: suites that run at once
// share no file, and none reads or writes the user's.
class OwnFolders
{
public:
    // Points the XDG folders into a fresh temporary folder; set before anything asks for them.
    OwnFolders()
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            qputenv(name, QFile::encodeName(m_root.filePath(QString::fromLatin1(name))));
    }

private:
    QTemporaryDir m_root;
};

} // namespace velmiry::test

// As QTEST_MAIN, with the settings the program makes in its own main, and the windows module's code
// linked in, not loaded.
#define VELMIRY_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        const velmiry::test::OwnFolders folders;                                                             \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        velmiry::setUpApplication();                                                                         \
        velmiry::useWindowsModule(velmiry::linkedWindowsModule());                                           \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
