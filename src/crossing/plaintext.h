// Texts of a puzzle file where Qt would read markup: tooltips shown as they are written.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextDocument>

namespace velmiry {

// A text as its tooltip: a tooltip that looks like markup is drawn as markup, so such a text of a
// puzzle file (a label «<b>К</b>», a loss message) is escaped and shows as it is written.
inline QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

} // namespace velmiry
