// The task menu's rows, as the build read them from the built-in puzzle files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtinmenu.h"

namespace velmiry {

namespace {

constexpr BuiltInMenuRow kMenu[] = {
#include "builtinmenu.inc"
};

} // namespace

std::span<const BuiltInMenuRow> builtInMenu()
{
    return kMenu;
}

} // namespace velmiry
