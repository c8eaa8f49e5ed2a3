// Where the map's window goes on the screen: beside its puzzle's window, away from its controls.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <functional>

namespace velmiry {

// The smallest zoom at which the crossing labels can still be read on a screen.
inline constexpr double kReadableZoom = 0.6;
// The smallest map window worth opening beside the puzzle, frame included.
inline constexpr QSize kSmallestMap(420, 320);
// A small map is not blown up beyond twice its size.
inline constexpr double kLargestFit = 2;

// What the map's place is chosen from; every rectangle a frame's, in screen pixels.
struct MapPlacing
{
    QRect work; // the screen's work area
    QRect puzzle; // the puzzle window's frame
    QRect controls; // its boxes and buttons, invalid when none shows
    QSizeF scene; // the map at its own size
    QSize viewMinimum; // the least the map's view takes
    // The least the whole window takes, frame included, in a room of that outer width and height.
    std::function<QSize(int width, int height)> leastIn;
};

// The zoom that shows a map of `size` in a view's `room`: the whole map where its words can be read;
// else each whole row (`leftToRight`: column) at a readable size; else, on a small screen, the least
// readable size. A little short of the exact fit, so that no scroll bar comes up for a rounding.
double fittingZoom(QSizeF size, QSizeF room, bool leftToRight);

// The frame the map's window gets: the free room beside the puzzle (failing that, beside its
// controls) that shows the map largest, the window leaning against the puzzle's side of it.
QRect mapFrame(const MapPlacing &placing);

} // namespace velmiry
