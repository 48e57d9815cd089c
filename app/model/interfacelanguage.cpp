// SPDX-License-Identifier: GPL-3.0-or-later

#include "interfacelanguage.h"

#include "settingsstore.h"

namespace InterfaceLanguage {

namespace {

// Matches language tags against one fixed table by their first two characters, case included, so
// "fr" and "fr-FR" both give "fr". The stored preference and the system's list go through this
// same match, and atStart tries them in that order. A text shorter than two characters matches
// nothing.
std::optional<QString> knownCode(QStringView text)
{
    const QStringView code = text.left(2);
    for (const Language& language : all()) {
        if (code == QStringView(language.code))
            return QString::fromUtf16(language.code);
    }
    return std::nullopt;
}

} // namespace

const std::array<Language, 5>& all()
{
    // clang-format off
    static const std::array<Language, 5> table = {{
        {u"it", u"Italiano"},
        {u"en", u"English"},
        {u"fr", u"Français"},
        {u"es", u"Español"},
        {u"de", u"Deutsch"},
    }};
    // clang-format on
    return table;
}

std::optional<QString> fromPreference(const std::optional<QString>& stored)
{
    if (!stored)
        return std::nullopt;
    return knownCode(*stored);
}

QString fromSystem(const QStringList& systemLanguages)
{
    // The system's order decides, not the table's: "pt-BR", "fr-FR", "en-US" gives "fr".
    for (const QString& language : systemLanguages) {
        if (const std::optional<QString> code = knownCode(language))
            return *code;
    }
    return QStringLiteral("en");
}

QString atStart(const SettingsStore& settings, const QStringList& systemLanguages)
{
    // A stored code outside the table counts as no choice.
    if (const std::optional<QString> chosen = fromPreference(settings.language()))
        return *chosen;
    return fromSystem(systemLanguages);
}

} // namespace InterfaceLanguage
