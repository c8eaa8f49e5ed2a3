// Texts shown safely on a terminal or in a message: what steers a terminal is written out.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmiry {

// Characters that steer a terminal (C0 but tab and newline, DEL, C1) or turn a text's direction around.
bool isControlCharacter(char32_t c);
// A text for a terminal or a message: control and direction characters shown as \xNN or \u{NNNN}.
QString printableText(const QString &text);

} // namespace velmiry
