// SPDX-License-Identifier: GPL-3.0-or-later

#include "icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <array>

namespace {

// Turns symbol names into icons. icon looks the name up in a fixed table and asks the desktop
// theme for the matching icon, with the shipped drawing as fallback; tinted renders that drawing
// from its SVG resource in one colour and several sizes, and caches the result. tinted does not
// consult the table, so a name needs an entry there only to go through icon. The cache has no
// lock, so both functions belong on the GUI thread.
struct Symbol
{
    const char16_t* name;
    // Empty where no theme has a fitting icon: the shipped drawing is used.
    const char16_t* themeName;
};

// clang-format off
constexpr std::array symbols = {
    Symbol{u"film.stack",                    u""},
    Symbol{u"plus",                          u"list-add"},
    Symbol{u"minus",                         u"list-remove"},
    Symbol{u"xmark.circle",                  u"edit-clear-all"},
    Symbol{u"arrow.uturn.backward",          u"edit-undo"},
    Symbol{u"pencil",                        u"document-edit"},
    Symbol{u"checkmark.circle",              u"dialog-ok"},
    Symbol{u"sidebar.trailing",              u""},
    Symbol{u"xmark.octagon.fill",            u"dialog-error"},
    Symbol{u"exclamationmark.triangle.fill", u"dialog-warning"},
    Symbol{u"exclamationmark.triangle",      u"dialog-warning"},
    Symbol{u"arrow.right.circle",            u"go-next"},
    Symbol{u"checkmark.circle.fill",         u""},
    Symbol{u"equal.circle",                  u""},
    Symbol{u"questionmark.circle",           u"dialog-question"},
    Symbol{u"textformat",                    u""},
    Symbol{u"film",                          u"video-x-generic"},
    Symbol{u"info.circle",                   u"dialog-information"},
    Symbol{u"arrow.turn.down.right",         u""},
    Symbol{u"hourglass",                     u""},
    Symbol{u"doc.on.doc",                    u"edit-copy"},
    Symbol{u"doc.on.clipboard",              u"edit-paste"},
    Symbol{u"arrow.clockwise",               u"view-refresh"},
    Symbol{u"gearshape",                     u"preferences-system"},
    Symbol{u"trash",                         u"edit-delete"},
    Symbol{u"plus.square.on.square",         u""},
    Symbol{u"chevron.left",                  u"go-previous"},
    Symbol{u"chevron.right",                 u"go-next"},
    Symbol{u"xmark",                         u"window-close"},
    Symbol{u"ellipsis.circle",               u""},
    Symbol{u"character.cursor.ibeam",        u"insert-text"},
    Symbol{u"square.stack",                  u""},
    Symbol{u"textformat.abc",                u""},
    Symbol{u"arrow.left",                    u"go-previous"},
    Symbol{u"arrow.right",                   u"go-next"},
};
// clang-format on

// Small sizes of lists and toolbars, and the same at twice the density.
constexpr std::array pixmapSides = {16, 24, 32, 48, 64, 96};

// Matches the exact name; null for a name outside the table, which icon answers with a warning and
// an empty icon.
const Symbol* find(QStringView name)
{
    const auto* it = std::find_if(
        symbols.begin(), symbols.end(), [name](const Symbol& symbol) { return name == QStringView(symbol.name); });
    return it == symbols.end() ? nullptr : it;
}

QPixmap render(QSvgRenderer& renderer, int side, const QColor& color)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and SourceIn below keeps the alpha it finds, so the
    // image has to start out transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Keeps the drawing's coverage and replaces its black by the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // A pixel that the drawing covers by half becomes the colour at half opacity; an uncovered one
    // stays transparent.
    painter.fillRect(image.rect(), color);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

namespace Icons {

QIcon icon(QStringView symbol)
{
    const Symbol* entry = find(symbol);
    if (!entry) {
        qWarning("Icons: unknown symbol %s", qUtf8Printable(symbol.toString()));
        return {};
    }
    // Drawn in the text colour rather than black, so that the shipped icons read on a dark palette too.
    const QIcon shipped = tinted(symbol, QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText));
    const QString themeName = QString::fromUtf16(entry->themeName);
    // Without a theme name the shipped drawing is the answer; with one, it still stands in when
    // the theme lacks that icon.
    return themeName.isEmpty() ? shipped : QIcon::fromTheme(themeName, shipped);
}

QIcon tinted(QStringView symbol, const QColor& color)
{
    static QHash<QString, QIcon> cache;
    // The key includes the opacity, as in "film #80ff0000", so colours that differ only in alpha
    // get separate entries.
    const QString key = symbol.toString() + u' ' + color.name(QColor::HexArgb);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    QIcon icon;
    QSvgRenderer renderer(u":/icons/" + symbol.toString() + u".svg");
    if (renderer.isValid()) {
        // Every size is rendered from the vector drawing itself, not scaled from another pixmap.
        for (const int side : pixmapSides)
            icon.addPixmap(render(renderer, side, color));
    }
    // A drawing that failed to load is cached too, as an empty icon, so it is not tried again for
    // that key.
    cache.insert(key, icon);
    return icon;
}

} // namespace Icons
