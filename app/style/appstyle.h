// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The few colours and fonts that carry a meaning in the windows, readable on light and dark palettes.
namespace AppStyle {

bool isDark(const QPalette& palette);

QColor red(const QPalette& palette);
QColor orange(const QPalette& palette);
QColor green(const QPalette& palette);
QColor yellow(const QPalette& palette);
QColor accent(const QPalette& palette);
// Dimmed text: between the text and the background.
QColor secondary(const QPalette& palette);

// A little smaller than the application font, for status lines and banners.
QFont callout();
QFont monospace();

// Margins and gaps in device-independent pixels.
inline constexpr int statusGap = 6;

} // namespace AppStyle
