// Tests of the application icon's PNG renderings: transparent round the tile, drawn as librsvg draws the SVG.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void outsideTheTileIsTransparent_data();
    void outsideTheTileIsTransparent();
    void matchesLibrsvg_data();
    void matchesLibrsvg();
};

namespace {

// Every rendering made by the build: icons/NxN/ID.png, one row each.
void addRenderings()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    const QDir icons(QStringLiteral(VELMIRY_ICON_DIR));
    const QStringList folders = icons.entryList({QStringLiteral("*x*")}, QDir::Dirs);
    QVERIFY2(!folders.isEmpty(), "no icon renderings in " VELMIRY_ICON_DIR);
    for (const QString &folder : folders) {
        const QString path = icons.filePath(folder + QStringLiteral("/" VELMIRY_APP_ID ".png"));
        QTest::newRow(qPrintable(folder)) << path << folder.section(QLatin1Char('x'), 0, 0).toInt();
    }
}

// The PNG at `path` with straight (not premultiplied) colours, to compare pixel by pixel.
QImage loadRendering(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestIcon::outsideTheTileIsTransparent_data()
{
    addRenderings();
}

// The drawing's tile is a square from 6 to 122 of 128 with corners rounded by 24: the corners of the
// image and the points at 8, 8 and the like lie outside it, where sky, grass or river must not reach.
void TestIcon::outsideTheTileIsTransparent()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    const QImage image = loadRendering(path);
    QCOMPARE(image.size(), QSize(size, size));
    const QPointF points[] = {{0, 0}, {127, 0}, {0, 127}, {127, 127}, {8, 8}, {120, 8}, {8, 120}, {120, 120}};
    for (const QPointF point : points) {
        const QPoint pixel = (point * size / 128.0).toPoint();
        QVERIFY2(qAlpha(image.pixel(pixel)) == 0,
            qPrintable(QStringLiteral("pixel %1,%2 is not transparent").arg(pixel.x()).arg(pixel.y())));
    }
}

void TestIcon::matchesLibrsvg_data()
{
    addRenderings();
}

// Each rendering is the SVG as librsvg, a renderer that knows all of SVG, draws it: only the edges'
// antialiasing may differ.
void TestIcon::matchesLibrsvg()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    const QString rsvgConvert = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvgConvert.isEmpty())
        QSKIP("no rsvg-convert (Debian package librsvg2-bin)");
    QTemporaryDir scratch;
    const QString reference = scratch.filePath(QStringLiteral("reference.png"));
    QCOMPARE(QProcess::execute(rsvgConvert,
                 {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"), QString::number(size),
                     QStringLiteral("-o"), reference, QStringLiteral(VELMIRY_ICON_SVG)}),
        0);
    const QImage expected = loadRendering(reference);
    const QImage actual = loadRendering(path);
    QCOMPARE(actual.size(), expected.size());
    qsizetype differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48
                || std::abs(qBlue(a) - qBlue(b)) > 48 || std::abs(qAlpha(a) - qAlpha(b)) > 48;
        }
    // Antialiasing differs on about half a percent of the pixels; a shape drawn elsewhere on far more.
    QVERIFY2(differing * 50 < qsizetype(size) * size,
        qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(size * size)));
}

QTEST_GUILESS_MAIN(TestIcon)
#include "tst_icon.moc"
