// The protocol's clipboard forms made from cells alone, without any widget.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocolexport.h"

#include <QTest>

using namespace velmiry;

using Rows = QList<QStringList>;

// Tables of plain strings go into protocolText and protocolHtml, and what comes back is compared
// with the expected text. The plain form is compared whole: QTest runs text() once for each row
// that text_data() adds, with cells parted by tabs and each row ended by a line break. The HTML
// form is checked in pieces, first with the first row as a header, then with the same row as
// ordinary cells.
class TestProtocolExport : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void html();
};

void TestProtocolExport::text_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << Rows() << "";
    QTest::newRow("header and a step, trailing blanks kept")
        << Rows {{"Шаг", "Левый берег", "В лодке", "Направление", "Правый берег"},
               {"1", "волк кап ", "коза", "->", "коза "}}
        << "Шаг\tЛевый берег\tВ лодке\tНаправление\tПравый берег\n1\tволк кап \tкоза\t->\tкоза \n";
    QTest::newRow("empty cells keep their tabs") << Rows {{"", "Б1, Б2", ""}} << "\tБ1, Б2\t\n";
}

void TestProtocolExport::text()
{
    QFETCH(Rows, rows);
    QFETCH(QString, text);
    QCOMPARE(protocolText(rows), text);
}

// The header row becomes header cells only when asked; cell texts are escaped, never markup.
void TestProtocolExport::html()
{
    const Rows rows {{"Шаг", "Направление"}, {"1", "<-"}, {"2", "a & b"}};
    const QString table = protocolHtml(rows, true);
    QVERIFY(table.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(table.contains(QStringLiteral("<tr><th>Шаг</th><th>Направление</th></tr>\n")));
    QVERIFY(table.contains(QStringLiteral("<tr><td>1</td><td>&lt;-</td></tr>\n")));
    QVERIFY(table.contains(QStringLiteral("<tr><td>2</td><td>a &amp; b</td></tr>\n")));
    // Three rows in, three opening tags out: the header row is turned into th cells, not added a
    // second time.
    QCOMPARE(table.count(QStringLiteral("<tr>")), 3);
    QVERIFY(table.endsWith(QStringLiteral("</table>\n</body></html>\n")));

    const QString cells = protocolHtml(rows, false);
    QVERIFY(!cells.contains(QStringLiteral("<th>")));
    QVERIFY(cells.contains(QStringLiteral("<tr><td>Шаг</td><td>Направление</td></tr>\n")));
}

// No application object is created for these tests. The .moc include below brings the meta-object
// code, needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestProtocolExport)
#include "tst_protocolexport.moc"
