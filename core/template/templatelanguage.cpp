// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/templatelanguage.h"

#include "media/textclusters.h"
#include "media/unicodecase.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// clang-format off
// One row per field in declaration order; columns it, en, fr, es, de.
constexpr const char16_t* fieldNames[MediaFields::count][5] = {
    {u"titolo",         u"title",        u"titre",        u"título",         u"titel"},
    {u"anno",           u"year",         u"année",        u"año",            u"jahr"},
    {u"stagione",       u"season",       u"saison",       u"temporada",      u"staffel"},
    {u"episodio",       u"episode",      u"épisode",      u"episodio",       u"folge"},
    {u"titoloepisodio", u"episodetitle", u"titreépisode", u"títuloepisodio", u"folgentitel"},
    {u"risoluzione",    u"resolution",   u"résolution",   u"resolución",     u"auflösung"},
    {u"sorgente",       u"source",       u"source",       u"fuente",         u"quelle"},
    {u"hdr",            u"hdr",          u"hdr",          u"hdr",            u"hdr"},
    {u"video",          u"video",        u"video",        u"video",          u"video"},
    {u"bit",            u"bit",          u"bit",          u"bit",            u"bit"},
    {u"audio",          u"audio",        u"audio",        u"audio",          u"audio"},
    {u"canali",         u"channels",     u"canaux",       u"canales",        u"kanäle"},
    {u"lingua",         u"language",     u"langue",       u"idioma",         u"sprache"},
    {u"lingue",         u"languages",    u"langues",      u"idiomas",        u"sprachen"},
    {u"sottotitoli",    u"subtitles",    u"soustitres",   u"subtítulos",     u"untertitel"},
    {u"edizione",       u"edition",      u"édition",      u"edición",        u"edition"},
    {u"gruppo",         u"group",        u"groupe",       u"grupo",          u"gruppe"},
    {u"originale",      u"original",     u"original",     u"original",       u"original"},
};

// Rows are indexed by the TemplateModifier value and columns by TemplateLanguage::Value, so
// reordering either enum means reordering this table too.
constexpr const char16_t* modifierNames[3][5] = {
    {u"maiuscolo", u"uppercase",   u"majuscules", u"mayúsculas", u"groß"},
    {u"minuscolo", u"lowercase",   u"minuscules", u"minúsculas", u"klein"},
    {u"iniziali",  u"capitalized", u"initiales",  u"iniciales",  u"initialen"},
};

// Accepted when typed, never written.
constexpr struct { const char16_t* name; MediaField field; } extraFieldNames[] = {
    {u"aufloesung", MediaField::risoluzione},
    {u"kanaele",    MediaField::canali},
};
// clang-format on

constexpr const char16_t* languageCodes[5] = {u"it", u"en", u"fr", u"es", u"de"};

// Decomposition splits "é" into "e" and a combining accent, and dropping the accent leaves "e".
// The result stays decomposed, so a caller that needs composed text has to normalise it again.
QString withoutMarks(const QString& text)
{
    QString stripped = text.normalized(QString::NormalizationForm_D);
    stripped.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        // Spacing marks are vowel signs, part of their letter rather than a diacritic.
        return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
    });
    return stripped;
}

// Composed form of a name: every name is written and compared as NFC text.
QString composed(const char16_t* name)
{
    return QString::fromUtf16(name).normalized(QString::NormalizationForm_C);
}

// The table is built on the first call, which C++ makes safe across threads, and is only read
// afterwards. Names shared by several languages, such as "episodio" in Italian and Spanish, give
// the same key and simply overwrite an equal entry. A new name must not normalise to another
// field's key, because the later insert would win.
const QHash<QString, MediaField>& fieldsByKey()
{
    static const QHash<QString, MediaField> table = [] {
        QHash<QString, MediaField> keys;
        for (MediaField field : MediaFields::allCases()) {
            for (const char16_t* name : fieldNames[static_cast<int>(field)])
                keys.insert(TemplateLanguage::normalizeName(composed(name)), field);
        }
        // Dropping marks turns "auflösung" into "auflosung", which does not match the spelling
        // "aufloesung", so the "oe" and "ae" forms need entries of their own.
        for (const auto& extra : extraFieldNames)
            keys.insert(TemplateLanguage::normalizeName(composed(extra.name)), extra.field);
        return keys;
    }();
    return table;
}

// Built once and keyed like the field table, but kept apart from it, so a modifier's name is not
// found as a field. "groß" is stored under "gross".
const QHash<QString, TemplateModifier>& modifiersByKey()
{
    static const QHash<QString, TemplateModifier> table = [] {
        QHash<QString, TemplateModifier> keys;
        for (TemplateModifier modifier : TemplateModifiers::allCases()) {
            for (const char16_t* name : modifierNames[static_cast<int>(modifier)])
                keys.insert(TemplateLanguage::normalizeName(composed(name)), modifier);
        }
        return keys;
    }();
    return table;
}

} // namespace

namespace TemplateModifiers {

const std::array<TemplateModifier, 3>& allCases()
{
    // Static storage keeps the returned reference valid for the whole run. This order is also the
    // one in which the unknown modifier message lists the names.
    static constexpr std::array<TemplateModifier, 3> cases{
        TemplateModifier::maiuscolo, TemplateModifier::minuscolo, TemplateModifier::iniziali};
    return cases;
}

QString rawValue(TemplateModifier modifier)
{
    // Always the Italian column, so the value does not change with the interface language, unlike
    // modifierName().
    return QString::fromUtf16(modifierNames[static_cast<int>(modifier)][TemplateLanguage::it]);
}

} // namespace TemplateModifiers

const std::array<TemplateLanguage, 5>& TemplateLanguage::allCases()
{
    static constexpr std::array<TemplateLanguage, 5> cases{it, en, fr, es, de};
    return cases;
}

std::optional<TemplateLanguage> TemplateLanguage::fromRawValue(QStringView text)
{
    // The comparison is exact: "it" matches, while "IT" and "it-IT" give nullopt. Cutting a locale
    // name down to its language part is left to the caller.
    for (TemplateLanguage language : allCases()) {
        if (text == QStringView(languageCodes[language.m_value]))
            return language;
    }
    return std::nullopt;
}

TemplateLanguage TemplateLanguage::current()
{
    // Held in a local because the view taken below points into its first string.
    const QStringList languages = QLocale().uiLanguages();
    // first() must not be called on an empty list.
    if (languages.isEmpty())
        return en;
    // Only the first, preferred language counts: "de-AT" is cut to "de" and gives German, while
    // "pt-BR" gives English even if Italian comes later in the list.
    return fromRawValue(QStringView(languages.first()).left(2)).value_or(en);
}

QString TemplateLanguage::rawValue() const
{
    return QString::fromUtf16(languageCodes[m_value]);
}

QString TemplateLanguage::fieldName(MediaField field) const
{
    // Neither index is checked, so the field must be a real MediaField below MediaFields::count.
    return composed(fieldNames[static_cast<int>(field)][m_value]);
}

QString TemplateLanguage::modifierName(TemplateModifier modifier) const
{
    return composed(modifierNames[static_cast<int>(modifier)][m_value]);
}

QString TemplateLanguage::placeholder(MediaField field) const
{
    // The name between the braces can be read back by fieldNamed() in any interface language,
    // since the lookup table is filled from the same names. For anno in Spanish this gives
    // "{año}".
    return u'{' + fieldName(field) + u'}';
}

// The tables' keys and the names looked up both pass through here, so a change to these steps
// reaches both sides at once. For example, " TÍTULO " is trimmed, loses its accent to become
// "TITULO" and folds to "titulo", the key stored for the Spanish name of titolo.
QString TemplateLanguage::normalizeName(QStringView name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && TextHelpers::isSpaceButNoLineBreak(name[begin]))
        ++begin;
    // Testing against begin stops the loop when the first one has already consumed a blank name.
    // The slice is then empty, and the empty key matches no entry.
    while (end > begin && TextHelpers::isSpaceButNoLineBreak(name[end - 1]))
        --end;
    QString text = name.sliced(begin, end - begin).toString();
    // "ß" does not decompose into a letter and a mark, so removing marks would leave it in place.
    // Writing it out here gives "groß" and "gross" the same key.
    text.replace(u'ß', u"ss"_s);
    // Case and diacritics do not matter: without marks, fully case folded, and without the
    // marks that folding may bring back.
    return withoutMarks(UnicodeCase::folded(withoutMarks(text))).normalized(QString::NormalizationForm_C);
}

// Expects the bare name: braces are not stripped, so "{anno}" finds nothing while "Anno" finds the
// field. An unknown name gives nullopt, and the caller decides what that means.
std::optional<MediaField> TemplateLanguage::fieldNamed(QStringView name)
{
    const auto& table = fieldsByKey();
    const auto it = table.constFind(normalizeName(name));
    return it != table.cend() ? std::optional<MediaField>(*it) : std::nullopt;
}

std::optional<TemplateModifier> TemplateLanguage::modifierNamed(QStringView name)
{
    const auto& table = modifiersByKey();
    // The key is built by the same function that filled the table, so "GROSS" and "groß" both
    // reach maiuscolo.
    const auto it = table.constFind(normalizeName(name));
    return it != table.cend() ? std::optional<TemplateModifier>(*it) : std::nullopt;
}
