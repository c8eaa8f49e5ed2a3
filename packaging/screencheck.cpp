// Test tool of the clean-system package test: grabs the X screen and checks the program's windows on it.
// SPDX-License-Identifier: GPL-3.0-or-later
//
// screencheck menu X Y SHOT.png  the task menu, whose client area is at X, Y on the screen: every button
//                                caption fits its button in the font the system finds for it and is
//                                drawn as wide as that font makes it; prints "click X Y", the centre of
//                                the first button from the top
// screencheck pictures SHOT.png  the screen holds a puzzle window's pictures (many coloured pixels)
// Each grabs the whole screen into SHOT.png for the record. The captions, fonts and places are read
// from a task menu made here, never shown on the screen, so that they are the program's own.
#include "unit3.h"

#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <cstdio>

namespace {

// A picture's pixel: strongly coloured, unlike text, frames and the pale window background.
constexpr int kMinimumSaturation = 100;
constexpr int kMinimumValue = 80;
// A puzzle window's river, banks and figures give tens of thousands of them; the task menu a few hundred.
constexpr int kMinimumPicturePixels = 20000;
// Antialiased glyph edges and the grid of pixels make drawn text and its measure differ a little.
constexpr int kWidthTolerance = 3;
// The button's frame, which the caption must not touch.
constexpr int kButtonFrame = 2;

// The whole X screen, also saved to `path`.
QImage grabScreen(const char *path)
{
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (!shot.save(QString::fromLocal8Bit(path)))
        std::fprintf(stderr, "screencheck: cannot save %s\n", path);
    return shot;
}

// Left and right column of the dark (text) pixels of `shot` inside `area`, or an empty pair.
std::pair<int, int> inkColumns(const QImage &shot, QRect area)
{
    int left = area.right() + 1;
    int right = area.left() - 1;
    area &= shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Checks the task menu's captions on `shot` with the client area at `origin`; returns the exit code.
int checkMenu(const QImage &shot, QPoint origin)
{
    velmiry::TForm3 menu;
    menu.setAttribute(Qt::WA_DontShowOnScreen);
    menu.show();
    QList<QPushButton *> buttons = menu.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(),
        [&menu](QPushButton *a, QPushButton *b) { return a->mapTo(&menu, QPoint()).y() < b->mapTo(&menu, QPoint()).y(); });
    if (buttons.size() != 5) {
        std::printf("the task menu has %lld buttons, not 5\n", static_cast<long long>(buttons.size()));
        return 1;
    }
    int failures = 0;
    for (QPushButton *button : buttons) {
        const QRect place(origin + button->mapTo(&menu, QPoint()), button->size());
        const int expected = QFontMetrics(button->font()).boundingRect(button->text()).width();
        const int room = button->width() - 2 * kButtonFrame;
        // Only the middle rows: the frame's dark corners stay out, the letters' bodies are in.
        const auto [left, right] =
            inkColumns(shot, place.adjusted(kButtonFrame, 8, -kButtonFrame, -8));
        const int drawn = right - left + 1;
        const bool fits = expected <= room;
        const bool whole = drawn > 0 && std::abs(drawn - expected) <= kWidthTolerance;
        std::printf("«%s»: font %s, %d px wide in it, room %d px, drawn %d px: %s\n",
            qUtf8Printable(button->text()), qUtf8Printable(QFontInfo(button->font()).family()), expected,
            room, drawn, fits && whole ? "whole" : fits ? "CUT OFF OR MISSING" : "DOES NOT FIT");
        failures += !(fits && whole);
    }
    const QPoint first = origin + buttons.first()->mapTo(&menu, buttons.first()->rect().center());
    std::printf("click %d %d\n", first.x(), first.y());
    return failures ? 1 : 0;
}

// Checks that `shot` shows pictures; returns the exit code.
int checkPictures(const QImage &shot)
{
    int coloured = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = QColor::fromRgb(shot.pixel(x, y));
            coloured += colour.hsvSaturation() >= kMinimumSaturation && colour.value() >= kMinimumValue;
        }
    std::printf("coloured pixels of pictures: %d (at least %d expected)\n", coloured, kMinimumPicturePixels);
    return coloured >= kMinimumPicturePixels ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (mode == "menu" && argc == 5)
        return checkMenu(grabScreen(argv[4]), QPoint(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt()));
    if (mode == "pictures" && argc == 3)
        return checkPictures(grabScreen(argv[2]));
    std::fputs("usage: screencheck menu X Y SHOT.png | screencheck pictures SHOT.png\n", stderr);
    return 2;
}
