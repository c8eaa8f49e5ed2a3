// The program's shared look: its Arial 16 px font and text colours set through the palette.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace velmiry {

inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlue(0, 0, 255);

// The sizes every crossing window gives its direction group and its two buttons.
inline constexpr QSize kDirectionsSize(118, 105);
inline constexpr QSize kButtonSize(75, 25);

// The controls' own font: small enough for the protocol headers and the passenger names to fit.
inline QFont controlsFont()
{
    return QFont(QStringLiteral("Arial"), 9);
}

inline QFont arial16(bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

inline void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Every window of the program has the pale yellow of the system's tooltips behind it.
inline void setInfoBackground(QWidget *window)
{
    setColour(window, QPalette::Window, window->palette().color(QPalette::ToolTipBase));
    window->setAutoFillBackground(true);
}

} // namespace velmiry
