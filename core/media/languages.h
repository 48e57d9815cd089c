// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The language names a file name may use, and their three-letter codes.
namespace Languages {

struct Language
{
    QString code;
    QString twoLetterCode;
    QStringList names;
};

// The ten known languages, in table order.
const std::vector<Language>& table();

// Every two-letter code and every name (lower case) to its three-letter code.
const QHash<QString, QString>& codeByName();

// All names (not the two-letter codes) joined with "|", longest first, equal lengths in table order.
const QString& languageAlternation();

// A language name or tag to its code: nothing for no text, an empty text or "und"; an unknown
// tag comes back lower-cased as it is.
std::optional<QString> normalize(const std::optional<QString>& text);
std::optional<QString> normalize(QStringView text);
inline std::optional<QString> normalize(const QString& text)
{
    return normalize(QStringView(text));
}

} // namespace Languages
