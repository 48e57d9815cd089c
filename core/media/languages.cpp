// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/languages.h"

#include "media/lowertext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Languages {

// Turns the language names and tags of file names into three-letter codes. One static table feeds
// both the lookup map and the alternation, each built on first use, so a language added here
// reaches both. normalize trims and lower-cases its text before an exact lookup in the map, so the
// names here must be lower case.
const std::vector<Language>& table()
{
    // clang-format off
    static const std::vector<Language> languages{
        {u"ita"_s, u"it"_s, {u"ita"_s, u"italian"_s, u"italiano"_s}},
        {u"eng"_s, u"en"_s, {u"eng"_s, u"english"_s, u"inglese"_s}},
        {u"fra"_s, u"fr"_s, {u"fra"_s, u"fre"_s, u"french"_s, u"francese"_s}},
        {u"deu"_s, u"de"_s, {u"deu"_s, u"ger"_s, u"german"_s, u"tedesco"_s}},
        {u"spa"_s, u"es"_s, {u"spa"_s, u"esp"_s, u"spanish"_s, u"spagnolo"_s}},
        {u"jpn"_s, u"ja"_s, {u"jpn"_s, u"jap"_s, u"japanese"_s, u"giapponese"_s}},
        {u"kor"_s, u"ko"_s, {u"kor"_s, u"korean"_s}},
        {u"rus"_s, u"ru"_s, {u"rus"_s, u"russian"_s}},
        {u"por"_s, u"pt"_s, {u"por"_s, u"portuguese"_s}},
        {u"zho"_s, u"zh"_s, {u"zho"_s, u"chi"_s, u"chinese"_s}},
    };
    // clang-format on
    return languages;
}

const QHash<QString, QString>& codeByName()
{
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> map;
        for (const Language& language : table()) {
            // The three-letter code gets no insert of its own: it is found because each list of
            // names holds it too.
            map.insert(language.twoLetterCode, language.code);
            for (const QString& name : language.names)
                map.insert(name, language.code);
        }
        return map;
    }();
    return codes;
}

const QString& languageAlternation()
{
    static const QString alternation = [] {
        QStringList names;
        for (const Language& language : table()) {
            names.append(language.names);
        }
        // A regular expression takes the first alternative that fits, so "italiano" has to come
        // before "ita", or a match could stop after three letters. The stable sort keeps equal
        // lengths in table order.
        std::stable_sort(
            names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return names.join(u'|');
    }();
    return alternation;
}

std::optional<QString> normalize(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    const LowerText lower(text.sliced(begin, end - begin));
    // Tested before the lookup, as "und" is not in the map and would otherwise come back as an
    // unknown tag.
    if (lower.text().isEmpty() || lower.text() == u"und")
        return std::nullopt;
    const auto& codes = codeByName();
    const auto it = codes.constFind(lower.text());
    // " ENG\t" gives "eng" through the map, while "XX" misses it and gives "xx".
    return it != codes.cend() ? *it : lower.owned();
}

std::optional<QString> normalize(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return normalize(QStringView(*text));
}

} // namespace Languages
