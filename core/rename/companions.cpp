// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/companions.h"

#include "media/tokenrules.h"
#include "rename/filepaths.h"

#include <QDirIterator>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace Companions {

namespace {

// clang-format off
constexpr std::array<Extension, 19> table{{
    // Subtitles: text formats, VobSub (.sub with its .idx), Blu-ray images.
    {u"srt",  Kind::subtitle},
    {u"ass",  Kind::subtitle},
    {u"ssa",  Kind::subtitle},
    {u"vtt",  Kind::subtitle},
    {u"sub",  Kind::subtitle},
    {u"idx",  Kind::subtitle},
    {u"sup",  Kind::subtitle},
    {u"smi",  Kind::subtitle},
    {u"ttml", Kind::subtitle},
    // Information: the media centres' .nfo, chapter lists and notes.
    {u"nfo",  Kind::information},
    {u"xml",  Kind::information},
    {u"txt",  Kind::information},
    // Artwork: posters, fan art, thumbnails.
    {u"jpg",  Kind::artwork},
    {u"jpeg", Kind::artwork},
    {u"png",  Kind::artwork},
    {u"webp", Kind::artwork},
    {u"gif",  Kind::artwork},
    {u"bmp",  Kind::artwork},
    {u"tbn",  Kind::artwork},
}};
// clang-format on

bool isSeparator(QChar c)
{
    return c == u'.' || c == u'-' || c == u'_';
}

// Folded code unit by code unit, so that a prefix of the text folds to the same prefix of the key.
QString foldedKey(QStringView text)
{
    QString key(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), key.begin(), [](QChar c) { return c.toCaseFolded(); });
    return key;
}

} // namespace

std::span<const Extension> extensions()
{
    return table;
}

std::optional<Kind> kindOf(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QStringView extension = fileName.sliced(dot + 1);
    if (extension.size() < 3 || extension.size() > 4)
        return std::nullopt;
    for (const Extension& row : table) {
        if (extension.compare(row.extension, Qt::CaseInsensitive) == 0)
            return row.kind;
    }
    return std::nullopt;
}

QStringList candidatesIn(const QString& folder)
{
    QStringList names;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        QString name = entries.fileName();
        if (kindOf(name))
            names.append(std::move(name));
    }
    return names;
}

qsizetype stemLength(QStringView name, QStringView extension)
{
    return extension.isEmpty() ? name.size() : name.size() - extension.size() - 1;
}

QList<QStringList> match(const QList<Listed>& listed, const QStringList& candidates)
{
    QList<QStringList> followers(listed.size());
    QHash<QStringView, qsizetype> exact;
    // Views of foldedStems, whose texts stay where they are while the list grows.
    QList<QString> foldedStems;
    foldedStems.reserve(listed.size());
    QHash<QStringView, qsizetype> folded;
    QSet<QStringView> listedNames;
    listedNames.reserve(listed.size());
    qsizetype shortest = std::numeric_limits<qsizetype>::max();
    qsizetype longest = 0;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const Listed& file = listed.at(i);
        listedNames.insert(file.name);
        if (file.extension.isEmpty()
            || !FilenameParser::videoExtensions().contains(file.extension.toString().toLower()))
            continue;
        const QStringView stem = file.name.first(stemLength(file.name, file.extension));
        // Of two videos with one stem (Film.mkv and Film.mp4), the first listed keeps the companions.
        if (!exact.contains(stem))
            exact.insert(stem, i);
        foldedStems.append(foldedKey(stem));
        if (!folded.contains(foldedStems.constLast()))
            folded.insert(foldedStems.constLast(), i);
        shortest = std::min(shortest, stem.size());
        longest = std::max(longest, stem.size());
    }
    if (exact.isEmpty())
        return followers;

    // The stem ends where a separator is, at the latest at the dot of the extension; from the
    // longest possible stem down, so that Film.Extended.srt follows Film.Extended.mkv, not Film.mkv.
    const auto longestStem = [&](QStringView name, const auto& lookUp) -> qsizetype {
        for (qsizetype end = std::min(name.lastIndexOf(u'.'), longest); end >= shortest && end > 0; --end) {
            if (!isSeparator(name[end]))
                continue;
            if (const qsizetype video = lookUp(name.first(end)); video >= 0)
                return video;
        }
        return -1;
    };
    for (const QString& candidate : candidates) {
        if (listedNames.contains(candidate))
            continue;
        qsizetype video = longestStem(candidate, [&](QStringView stem) { return exact.value(stem, -1); });
        if (video < 0) {
            const QString key = foldedKey(candidate);
            video = longestStem(
                candidate, [&](QStringView stem) { return folded.value(QStringView(key).first(stem.size()), -1); });
        }
        if (video >= 0)
            followers[video].append(candidate);
    }
    for (QStringList& names : followers)
        std::sort(names.begin(), names.end());
    return followers;
}

QList<QStringList> find(const QStringList& locations, const QStringList& extensions)
{
    Q_ASSERT(locations.size() == extensions.size());
    QList<QStringList> companions(locations.size());
    QHash<QString, QList<qsizetype>> filesIn;
    QString lastFolder;
    QString lastKey;
    for (qsizetype i = 0; i < locations.size(); ++i) {
        // Neighbours mostly share a folder, spelt alike: it is cleaned once.
        const QStringView folder = FilePaths::folderOf(locations.at(i));
        if (folder != lastFolder || i == 0) {
            lastFolder = folder.toString();
            lastKey = FilePaths::folderKey(locations.at(i));
        }
        filesIn[lastKey].append(i);
    }
    for (auto folder = filesIn.cbegin(); folder != filesIn.cend(); ++folder) {
        const QList<qsizetype>& files = folder.value();
        QStringList names;
        names.reserve(files.size());
        for (const qsizetype file : files)
            names.append(FilePaths::fileName(locations.at(file)));
        QList<Listed> listed;
        listed.reserve(files.size());
        for (qsizetype i = 0; i < files.size(); ++i)
            listed.append({names.at(i), extensions.at(files.at(i))});
        QList<QStringList> found = match(listed, candidatesIn(folder.key()));
        for (qsizetype i = 0; i < files.size(); ++i)
            companions[files.at(i)] = std::move(found[i]);
    }
    return companions;
}

QString newName(QStringView companion, qsizetype stemLength, QStringView newStem, bool lowercaseExtension)
{
    const QStringView rest = companion.sliced(stemLength);
    if (!lowercaseExtension)
        return newStem + rest;
    const qsizetype dot = rest.lastIndexOf(u'.');
    return newStem + rest.first(dot + 1) + rest.sliced(dot + 1).toString().toLower();
}

} // namespace Companions
