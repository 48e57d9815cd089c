// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Letter case as ICU's root locale gives it: full mappings (ß, ligatures) and context (a final
// sigma), which QString's own conversions do not all apply.
namespace UnicodeCase {

QString lower(const QString& text);
QString upper(const QString& text);
// The first letter of every word in title case and the other letters in lower case, words as
// ICU's word break iterator finds them.
QString title(const QString& text);
// Full case folding, for comparing without regard to case.
QString folded(const QString& text);

} // namespace UnicodeCase
