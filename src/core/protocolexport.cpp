// The protocol's two clipboard forms, made from its cells alone.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocolexport.h"

namespace velmiry {

// Joins protocol cells into plain text or an HTML page; both forms take the same rows and keep
// their order.
QString protocolText(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows)
        text += row.join(u'\t') + u'\n';
    return text;
}

QString protocolHtml(const QList<QStringList> &rows, bool withHeader)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QLatin1String tag(withHeader && row == 0 ? "th" : "td");
        html += QLatin1String("<tr>");
        // Escaping turns the arrow's > into &gt;, and filling both places in one arg call leaves a
        // %1 inside a cell untouched.
        for (const QString &text : rows[row])
            html += QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
        html += QLatin1String("</tr>\n");
    }
    return html + QLatin1String("</table>\n</body></html>\n");
}

} // namespace velmiry
