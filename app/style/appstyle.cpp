// SPDX-License-Identifier: GPL-3.0-or-later

#include "appstyle.h"

#include <QApplication>
#include <QFontDatabase>

namespace AppStyle {

namespace {

// Derives the colours and fonts from the palette and application font of the moment, keeping no
// state. The fixed colours go through pick, which asks isDark which of two values to take; accent
// and secondary come from the palette's own roles.
QColor pick(const QPalette& palette, const char* light, const char* dark)
{
    return QColor::fromString(QLatin1StringView(isDark(palette) ? dark : light));
}

} // namespace

bool isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255: 127 counts as dark, 128 as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor red(const QPalette& palette)
{
    return pick(palette, "#d70015", "#ff6961");
}

QColor orange(const QPalette& palette)
{
    return pick(palette, "#c45500", "#ffb340");
}

QColor green(const QPalette& palette)
{
    return pick(palette, "#248a3d", "#30d158");
}

QColor yellow(const QPalette& palette)
{
    return pick(palette, "#e0a800", "#ffd60a");
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor secondary(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor base = palette.color(QPalette::Active, QPalette::Window);
    // Three parts text to two parts background: black on white gives 0.4 per channel.
    return QColor::fromRgbF((text.redF() * 3 + base.redF() * 2) / 5, (text.greenF() * 3 + base.greenF() * 2) / 5,
        (text.blueF() * 3 + base.blueF() * 2) / 5);
}

QFont callout()
{
    QFont font = QApplication::font();
    // A font sized in pixels reports -1 points.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.92);
    else
        font.setPixelSize(std::max(9, font.pixelSize() - 1));
    return font;
}

QFont monospace()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace AppStyle
