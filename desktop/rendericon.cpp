// Build tool: renders the scalable application icon into a square PNG of a given size, or into raw
// premultiplied ARGB32 pixels (OUTPUT.argb) that the program shows without decoding anything.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: rendericon ICON.svg SIZE OUTPUT.png|OUTPUT.argb\n", stderr);
        return 2;
    }
    // Painting needs a GUI application but no display: the offscreen platform is enough.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    const int size = QByteArray(argv[2]).toInt();
    if (!icon.isValid() || size <= 0) {
        std::fprintf(stderr, "rendericon: cannot render %s at %s px\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    icon.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[3]);
    if (output.endsWith(QLatin1String(".argb"))) {
        QFile raw(output);
        const auto bytes = reinterpret_cast<const char *>(image.constBits());
        return raw.open(QIODevice::WriteOnly) && raw.write(bytes, image.sizeInBytes()) == image.sizeInBytes() ? 0 : 1;
    }
    return image.save(output, "PNG") ? 0 : 1;
}
