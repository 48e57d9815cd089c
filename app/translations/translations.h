// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QTranslator;

// The compiled translations that both programs carry.
namespace Translations {

// Loads the translation of a language ("en", "fr", …) into translator; false for Italian, the
// source language, which needs none, and for a language without one.
bool load(QTranslator& translator, const QString& language);

} // namespace Translations
