// The main of every suite with windows: the program's own application settings, then the tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "application.h"

#include <QApplication>
#include <QTest>

// As QTEST_MAIN, with the settings the program makes in its own main.
#define VELMIRY_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        velmiry::setUpApplication();                                                                         \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
