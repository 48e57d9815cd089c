// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

// Icons named as in the rest of the application ("checkmark.circle.fill", "film", …): the desktop
// theme's icon when it has one, otherwise the one shipped with the application.
namespace Icons {

QIcon icon(QStringView symbol);
// The shipped drawing in one colour, for marks whose colour carries a meaning.
QIcon tinted(QStringView symbol, const QColor& color);

} // namespace Icons
