// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/renametemplate.h"

#include "template/compiledtemplate.h"
#include "template/templatelanguage.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Used for both writing and reading. Renaming a key makes fromJson reject every list saved under
// the earlier name.
const auto idKey = u"id"_s;
const auto nameKey = u"name"_s;
const auto patternKey = u"pattern"_s;
const auto separatorKey = u"separator"_s;
const auto cleanTitleKey = u"cleanTitle"_s;
const auto lowercaseExtensionKey = u"lowercaseExtension"_s;

// One built-in template before it is put into a language; defaults turns each row into a
// RenameTemplate.
struct DefaultRow
{
    // In the order of the languages, which is also the order of their enumeration values.
    std::array<QStringView, 5> names;
    // Uses the Italian field names; defaultPattern translates them.
    QStringView italianPattern;
    QStringView separator;
    bool cleanTitle;
    bool lowercaseExtension;
};

// clang-format off
constexpr std::array<DefaultRow, 3> defaultRows{{
    {{u"Descrittivo", u"Descriptive", u"Descriptif", u"Descriptivo", u"Beschreibend"},
     u"{titolo}_<[anno_{anno}]>_<S{stagione}E{episodio}>_{hdr}_{risoluzione}_{sorgente}_{lingue}_<[video_{video}]>",
     u"_", true, true},
    {{u"Libreria (Plex, Jellyfin)", u"Library (Plex, Jellyfin)", u"Bibliothèque (Plex, Jellyfin)",
      u"Biblioteca (Plex, Jellyfin)", u"Mediathek (Plex, Jellyfin)"},
     u"{titolo}< ({anno})>< - S{stagione}E{episodio}>",
     u" ", false, true},
    {{u"Puntato", u"Dotted", u"Avec des points", u"Con puntos", u"Mit Punkten"},
     u"{titolo}.{anno}.<S{stagione}E{episodio}>.{risoluzione}.{sorgente}.{hdr}.{audio}.{canali}"
     u".{lingue:maiuscolo}.{video}<-{gruppo}>",
     u".", true, true},
}};
// clang-format on

// The French word is written without its accent: it is fixed text of the pattern, not a placeholder name.
QString yearWord(TemplateLanguage language)
{
    // The words are spelt out here and not taken from fieldName because they are literal text that
    // ends up in the file name.
    switch (language.value()) {
    case TemplateLanguage::it:
        return u"anno"_s;
    case TemplateLanguage::en:
        return u"year"_s;
    case TemplateLanguage::fr:
        return u"annee"_s;
    case TemplateLanguage::es:
        return u"año"_s;
    case TemplateLanguage::de:
        return u"jahr"_s;
    }
    return u"anno"_s;
}

// Translates the fixed word and the placeholder names separately, as compiling leaves literal text
// untouched. For English, "[anno_{anno}]" first becomes "[year_{anno}]", and then localizedPattern
// rewrites the placeholder.
QString defaultPattern(QStringView italianPattern, TemplateLanguage language)
{
    auto pattern = italianPattern.toString();
    // The bracket and underscore keep the match to the literal word, so "{anno}" is not touched.
    // Patterns without "[anno_" pass unchanged.
    pattern.replace(u"[anno_"_s, u"[" + yearWord(language) + u"_");
    auto localized = RenameTemplate::localizedPattern(pattern, language);
    // If the pattern does not compile, the row's Italian text is used as it stands, without the
    // replaced word.
    return localized ? localized.value() : italianPattern.toString();
}

// Only the 36-character form (8-4-4-4-12 hexadecimal digits, either case) is a stored id.
// QUuid::fromString alone would also take braces and ignore anything past the first 38 characters.
std::optional<QUuid> uuidFromText(const QString& text)
{
    // The length is checked first, so the fixed hyphen positions below lie within the text.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        const auto isHyphenPosition = i == 8 || i == 13 || i == 18 || i == 23;
        if (isHyphenPosition) {
            if (c != u'-')
                return std::nullopt;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

// A missing key reads as an undefined value, so it gives nothing just as a wrong type does. An
// empty string is a value and passes.
std::optional<QString> stringValue(const QJsonObject& object, const QString& key)
{
    const auto value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Strict about the type: neither 1 nor "true" counts as a boolean.
std::optional<bool> boolValue(const QJsonObject& object, const QString& key)
{
    const auto value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

// All or nothing for one element: no default stands in for a missing option. Other keys are
// ignored, and the pattern is not compiled here, so one with a syntax error still loads.
std::optional<RenameTemplate> templateFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const auto object = value.toObject();
    const auto idText = stringValue(object, idKey);
    const auto name = stringValue(object, nameKey);
    const auto pattern = stringValue(object, patternKey);
    const auto separator = stringValue(object, separatorKey);
    const auto cleanTitle = boolValue(object, cleanTitleKey);
    const auto lowercaseExtension = boolValue(object, lowercaseExtensionKey);
    if (!idText || !name || !pattern || !separator || !cleanTitle || !lowercaseExtension)
        return std::nullopt;
    const auto id = uuidFromText(*idText);
    if (!id)
        return std::nullopt;
    // Filled by position, so the order must follow the members of RenameTemplate. Two neighbours
    // of the same type, such as name and pattern, could be swapped without the compiler noticing.
    return RenameTemplate{*id, *name, *pattern, *separator, *cleanTitle, *lowercaseExtension};
}

} // namespace

// Two calls never give equal lists, even for the same language, because the ids are part of the
// comparison.
QList<RenameTemplate> RenameTemplate::defaults(TemplateLanguage language)
{
    QList<RenameTemplate> templates;
    templates.reserve(static_cast<qsizetype>(defaultRows.size()));
    for (const auto& row : defaultRows) {
        // The language's enumeration value is the index into names; at() throws if a language is
        // added without a fifth-plus-one name in the rows. The initialiser follows the member
        // order of RenameTemplate.
        templates.append(RenameTemplate{
            QUuid::createUuid(),
            row.names.at(static_cast<size_t>(language.value())).toString(),
            defaultPattern(row.italianPattern, language),
            row.separator.toString(),
            row.cleanTitle,
            row.lowercaseExtension,
        });
    }
    return templates;
}

// Reads the pattern into nodes and writes the nodes out again, so names change language while
// literal text stays. A compile error is handed on unchanged.
Expected<QString, TemplateError> RenameTemplate::localizedPattern(QStringView pattern, TemplateLanguage language)
{
    auto compiled = CompiledTemplate::compile(pattern);
    if (!compiled)
        return compiled.error();
    return patternText(compiled.value().nodes, language);
}

// The order of the list is kept by the array. Ids are written without braces because uuidFromText
// accepts just the 36-character form.
QByteArray RenameTemplate::toJson(const QList<RenameTemplate>& templates)
{
    QJsonArray array;
    for (const auto& renameTemplate : templates) {
        array.append(QJsonObject{
            {idKey, renameTemplate.id.toString(QUuid::WithoutBraces).toUpper()},
            {nameKey, renameTemplate.name},
            {patternKey, renameTemplate.pattern},
            {separatorKey, renameTemplate.separator},
            {cleanTitleKey, renameTemplate.cleanTitle},
            {lowercaseExtensionKey, renameTemplate.lowercaseExtension},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A single bad element rejects the whole list, so a caller never gets part of it. "[]" is valid
// and gives an empty list, which differs from nothing; empty input is a parse error.
std::optional<QList<RenameTemplate>> RenameTemplate::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(json, &error);
    // Valid JSON whose top level is an object is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const auto array = document.array();
    QList<RenameTemplate> templates;
    templates.reserve(array.size());
    for (const auto& value : array) {
        auto renameTemplate = templateFromJson(value);
        if (!renameTemplate)
            return std::nullopt;
        templates.append(std::move(*renameTemplate));
    }
    return templates;
}

// Covers the same six members as operator==, so equal templates hash alike. A member added to the
// struct should be added here too, or templates differing only in it will collide.
size_t qHash(const RenameTemplate& renameTemplate, size_t seed) noexcept
{
    return qHashMulti(seed, renameTemplate.id, renameTemplate.name, renameTemplate.pattern, renameTemplate.separator,
        renameTemplate.cleanTitle, renameTemplate.lowercaseExtension);
}
