// The five puzzle windows: each is the common crossing window with its puzzle, layout and statement.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossingwindow.h"

namespace velmiry {

class TForm1 : public CrossingWindow
{
    Q_OBJECT
public:
    TForm1();
};

class TForm4 : public CrossingWindow
{
    Q_OBJECT
public:
    TForm4();
};

class TForm5 : public CrossingWindow
{
    Q_OBJECT
public:
    TForm5();
};

class TForm6 : public CrossingWindow
{
    Q_OBJECT
public:
    TForm6();
};

class TForm7 : public CrossingWindow
{
    Q_OBJECT
public:
    TForm7();
};

} // namespace velmiry
