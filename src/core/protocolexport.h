// The protocol as the teacher copies it: tab-separated text and an HTML table, from rows of cells.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmiry {

// One line per row, the cells separated by tabs, each line ending in a line break.
QString protocolText(const QList<QStringList> &rows);
// A whole HTML page with one bordered table; with `withHeader` the first row is header cells.
QString protocolHtml(const QList<QStringList> &rows, bool withHeader);

} // namespace velmiry
