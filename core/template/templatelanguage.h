// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediafield.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// How a placeholder's value is put in letter case.
enum class TemplateModifier {
    maiuscolo,
    minuscolo,
    iniziali,
};

namespace TemplateModifiers {
const std::array<TemplateModifier, 3>& allCases();
QString rawValue(TemplateModifier modifier);
} // namespace TemplateModifiers

// The five languages in which placeholder and modifier names exist.
class TemplateLanguage
{
public:
    enum Value {
        it,
        en,
        fr,
        es,
        de,
    };

    constexpr TemplateLanguage(Value value)
        : m_value(value)
    { }

    static const std::array<TemplateLanguage, 5>& allCases();
    static std::optional<TemplateLanguage> fromRawValue(QStringView text);
    // The language of the running interface, from the default locale's interface languages.
    static TemplateLanguage current();

    Value value() const { return m_value; }
    QString rawValue() const;
    QString fieldName(MediaField field) const;
    QString modifierName(TemplateModifier modifier) const;
    // "{" + the field's name + "}".
    QString placeholder(MediaField field) const;

    // Names of any of the five languages, in any letter case and with or without accents.
    static std::optional<MediaField> fieldNamed(QStringView name);
    static std::optional<TemplateModifier> modifierNamed(QStringView name);
    // The key form in which names are compared.
    static QString normalizeName(QStringView name);

    friend bool operator==(TemplateLanguage, TemplateLanguage) = default;

private:
    Value m_value;
};
