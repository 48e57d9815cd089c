// SPDX-License-Identifier: GPL-3.0-or-later

#include "translations.h"

#include <QTranslator>

namespace Translations {

// Loads the resource named after the language: "fr" gives ":/i18n/tramello_fr.qm", and false means
// nothing was loaded.
bool load(QTranslator& translator, const QString& language)
{
    return translator.load(QStringLiteral(":/i18n/tramello_%1.qm").arg(language));
}

} // namespace Translations
