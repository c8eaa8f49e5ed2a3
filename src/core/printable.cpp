// Control and direction characters, and texts with them written out.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printable.h"

#include <QList>

namespace velmiry {

bool isControlCharacter(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e
        || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString printableText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    // Walking code points rather than UTF-16 units keeps a surrogate pair together as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        if (c == 0 || isControlCharacter(c))
            shown += c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QChar(u'0'))
                               : QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QChar(u'0'));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

} // namespace velmiry
