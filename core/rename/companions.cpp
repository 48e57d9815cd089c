// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/companions.h"

#include "media/tokenrules.h"
#include "rename/filepaths.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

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

// Up to four ASCII code units in one number, the length in the top bits.
quint64 packed(QStringView lowerExtension)
{
    quint64 value = quint64(lowerExtension.size()) << 60;
    for (qsizetype i = 0; i < lowerExtension.size(); ++i)
        value |= quint64(lowerExtension[i].unicode()) << (16 * i);
    return value;
}

bool isVideoExtension(QStringView extension)
{
    if (extension.isEmpty() || extension.size() > 4)
        return false;
    // Lower-cased in place: this is asked for every listed file.
    char16_t lower[4] = {};
    for (qsizetype i = 0; i < extension.size(); ++i) {
        const char16_t c = extension[i].unicode();
        // Every video extension is ASCII.
        if (c >= 0x80)
            return false;
        lower[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    }
    // The video extensions of up to four code units, packed, made once.
    static const std::vector<quint64> videos = [] {
        std::vector<quint64> made;
        for (const QString& video : FilenameParser::videoExtensions()) {
            if (!video.isEmpty() && video.size() <= 4)
                made.push_back(packed(video));
        }
        std::sort(made.begin(), made.end());
        return made;
    }();
    return std::binary_search(videos.begin(), videos.end(), packed(QStringView(lower, extension.size())));
}

// The row of the table for an extension in lower case, by its packed form.
const Extension* companionRow(QStringView lowerExtension)
{
    static const std::vector<std::pair<quint64, const Extension*>> rows = [] {
        std::vector<std::pair<quint64, const Extension*>> made;
        for (const Extension& row : table)
            made.emplace_back(packed(row.extension), &row);
        std::sort(made.begin(), made.end());
        return made;
    }();
    const quint64 key = packed(lowerExtension);
    const auto found = std::lower_bound(
        rows.begin(), rows.end(), key, [](const auto& row, quint64 wanted) { return row.first < wanted; });
    return found != rows.end() && found->first == key ? found->second : nullptr;
}

bool isSeparator(QChar c)
{
    return c == u'.' || c == u'-' || c == u'_';
}

// A hash of a text continued code unit by code unit, so that the hashes of all beginnings of a
// name come from one pass over it.
quint64 textHashThen(quint64 hash, QChar c)
{
    return hash * 0x9E3779B97F4A7C15ULL + c.unicode() + 1;
}

quint64 textHash(QStringView text)
{
    quint64 hash = 0;
    for (const QChar c : text)
        hash = textHashThen(hash, c);
    return hash;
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
    // Lower-cased in place when ASCII, as nearly every extension is: this is asked for every file
    // of a folder. Other letters are folded as the comparison folds them.
    char16_t lower[4] = {};
    bool ascii = true;
    for (qsizetype i = 0; i < extension.size() && ascii; ++i) {
        const char16_t c = extension[i].unicode();
        ascii = c < 0x80;
        lower[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    }
    if (ascii) {
        const Extension* row = companionRow(QStringView(lower, extension.size()));
        return row ? std::optional<Kind>(row->kind) : std::nullopt;
    }
    for (const Extension& row : table) {
        if (extension.compare(row.extension, Qt::CaseInsensitive) == 0)
            return row.kind;
    }
    return std::nullopt;
}

bool mayHaveCompanionExtension(QByteArrayView fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    if (dot < 0)
        return false;
    const QByteArrayView extension = fileName.sliced(dot + 1);
    if (std::any_of(extension.begin(), extension.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return true;
    if (extension.size() < 3 || extension.size() > 4)
        return false;
    char16_t lower[4] = {};
    for (qsizetype i = 0; i < extension.size(); ++i) {
        const char c = extension[i];
        lower[i] = c >= 'A' && c <= 'Z' ? char16_t(c + 0x20) : char16_t(c);
    }
    return companionRow(QStringView(lower, extension.size())) != nullptr;
}

QList<Platform::FolderEntry> readFolder(const QString& folder)
{
    std::optional<Platform::FolderContents> contents = Platform::listFolder(folder, mayHaveCompanionExtension);
    return contents ? std::move(contents->entries) : QList<Platform::FolderEntry>();
}

QStringList candidatesIn(const QList<Platform::FolderEntry>& entries)
{
    QStringList names;
    for (const Platform::FolderEntry& entry : entries) {
        if (entry.regularFile && kindOf(entry.name))
            names.append(entry.name);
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
    // The videos' stems by a hash of their text, of equal stems the first listed. When two
    // different stems share a hash, every name is looked up by its text instead.
    QHash<quint64, qsizetype> exact;
    bool collisions = false;
    QList<qsizetype> videos;
    // A candidate has a companion extension, which no video has: only the other listed files can
    // be taken for one, and those are few. A name with a video extension is asked of the videos.
    QSet<QStringView> otherListed;
    qsizetype shortest = std::numeric_limits<qsizetype>::max();
    qsizetype longest = 0;
    exact.reserve(listed.size());
    videos.reserve(listed.size());
    const auto stemOf = [&](qsizetype i) {
        const Listed& file = listed.at(i);
        return file.name.first(stemLength(file.name, file.extension));
    };
    // Neighbours mostly share one extension, and one copy of its text.
    QStringView lastExtension;
    bool lastIsVideo = false;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const Listed& file = listed.at(i);
        if (i == 0 || file.extension.data() != lastExtension.data() || file.extension.size() != lastExtension.size()) {
            lastExtension = file.extension;
            lastIsVideo = isVideoExtension(file.extension);
        }
        if (!lastIsVideo) {
            otherListed.insert(file.name);
            continue;
        }
        const QStringView stem = stemOf(i);
        // Of two videos with one stem (Film.mkv and Film.mp4), the first listed keeps the companions.
        const quint64 hash = textHash(stem);
        const auto known = exact.constFind(hash);
        if (known == exact.cend())
            exact.insert(hash, i);
        else
            collisions = collisions || stemOf(*known) != stem;
        videos.append(i);
        shortest = std::min(shortest, stem.size());
        longest = std::max(longest, stem.size());
    }
    if (exact.isEmpty())
        return followers;
    QSet<QStringView> videoNames; // made when a candidate has a video extension
    const auto isListed = [&](const QString& candidate) {
        if (otherListed.contains(candidate))
            return true;
        const qsizetype dot = candidate.lastIndexOf(u'.');
        if (dot < 0 || !isVideoExtension(QStringView(candidate).sliced(dot + 1)))
            return false;
        if (videoNames.isEmpty()) {
            for (const qsizetype i : std::as_const(videos))
                videoNames.insert(listed.at(i).name);
        }
        return videoNames.contains(candidate);
    };
    QHash<QStringView, qsizetype> exactText; // made when hashes meet
    if (collisions) {
        for (const qsizetype i : std::as_const(videos)) {
            if (!exactText.contains(stemOf(i)))
                exactText.insert(stemOf(i), i);
        }
    }
    // The stems in another letter case, made only when a name has no stem as it is.
    QList<QString> foldedStems; // the texts of the views in folded, which do not move
    QHash<QStringView, qsizetype> folded;
    const auto foldStems = [&] {
        if (!foldedStems.isEmpty())
            return;
        foldedStems.reserve(videos.size());
        for (const qsizetype i : std::as_const(videos)) {
            foldedStems.append(foldedKey(stemOf(i)));
            if (!folded.contains(foldedStems.constLast()))
                folded.insert(foldedStems.constLast(), i);
        }
    };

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
    // The same by the hashes of the name's beginnings, made in one pass over it.
    QVarLengthArray<std::pair<qsizetype, quint64>, 32> ends;
    const auto longestExactStem = [&](QStringView name) -> qsizetype {
        const qsizetype last = std::min(name.lastIndexOf(u'.'), longest);
        ends.clear();
        quint64 prefix = 0;
        for (qsizetype end = 0; end <= last; ++end) {
            if (end >= shortest && end > 0 && isSeparator(name[end]))
                ends.append({end, prefix});
            prefix = textHashThen(prefix, name[end]);
        }
        for (auto at = ends.crbegin(); at != ends.crend(); ++at) {
            const auto video = exact.constFind(at->second);
            // A beginning that only shares a hash with a stem is no stem.
            if (video != exact.cend() && stemOf(*video) == name.first(at->first))
                return *video;
        }
        return -1;
    };
    // Each candidate's video first, so that every list of followers is made at its size.
    QList<qsizetype> videoOf(candidates.size(), -1);
    QList<qsizetype> counts(listed.size(), 0);
    for (qsizetype c = 0; c < candidates.size(); ++c) {
        const QString& candidate = candidates.at(c);
        if (isListed(candidate))
            continue;
        qsizetype video = collisions
            ? longestStem(candidate, [&](QStringView stem) { return exactText.value(stem, -1); })
            : longestExactStem(candidate);
        if (video < 0) {
            foldStems();
            const QString key = foldedKey(candidate);
            video = longestStem(
                candidate, [&](QStringView stem) { return folded.value(QStringView(key).first(stem.size()), -1); });
        }
        if (video >= 0) {
            videoOf[c] = video;
            ++counts[video];
        }
    }
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (counts.at(i) > 0)
            followers[i].reserve(counts.at(i));
    }
    for (qsizetype c = 0; c < candidates.size(); ++c) {
        if (videoOf.at(c) >= 0)
            followers[videoOf.at(c)].append(candidates.at(c));
    }
    for (QStringList& names : followers) {
        if (names.size() > 1)
            std::sort(names.begin(), names.end());
    }
    return followers;
}

QList<QStringList> find(
    const QStringList& locations, const QStringList& extensions, const SliceRunner& runSlices, const FolderReader& read)
{
    Q_ASSERT(locations.size() == extensions.size());
    QList<QStringList> companions(locations.size());
    QHash<QString, qsizetype> folderIndex;
    QStringList folders;
    QList<QList<qsizetype>> filesIn;
    QString lastFolder;
    qsizetype lastIndex = -1;
    for (qsizetype i = 0; i < locations.size(); ++i) {
        // Neighbours mostly share a folder, spelt alike: it is cleaned once.
        const QStringView folder = FilePaths::folderOf(locations.at(i));
        if (folder != lastFolder || lastIndex < 0) {
            lastFolder = folder.toString();
            const QString key = FilePaths::folderKey(locations.at(i));
            auto known = folderIndex.constFind(key);
            if (known == folderIndex.cend()) {
                known = folderIndex.insert(key, folders.size());
                folders.append(key);
                filesIn.append(QList<qsizetype>());
            }
            lastIndex = *known;
        }
        filesIn[lastIndex].append(i);
    }
    // Each folder writes the companions of its own files only.
    QStringList* const companionsAt = companions.data();
    const auto work = [&](qsizetype begin, qsizetype end) {
        for (qsizetype f = begin; f < end; ++f) {
            const QList<qsizetype>& files = filesIn.at(f);
            QList<Listed> listed;
            listed.reserve(files.size());
            for (const qsizetype file : files)
                listed.append({FilePaths::fileNameView(locations.at(file)), extensions.at(file)});
            QList<QStringList> found = match(listed, candidatesIn(read(folders.at(f))));
            for (qsizetype i = 0; i < files.size(); ++i)
                companionsAt[files.at(i)] = std::move(found[i]);
        }
    };
    if (runSlices)
        runSlices(folders.size(), work);
    else
        work(0, folders.size());
    return companions;
}

QString newName(QStringView companion, qsizetype stemLength, QStringView newStem, bool lowercaseExtension)
{
    // Found for another name of its video: it keeps its own.
    if (stemLength > companion.size())
        return companion.toString();
    const QStringView rest = companion.sliced(stemLength);
    if (!lowercaseExtension)
        return newStem + rest;
    const qsizetype dot = rest.lastIndexOf(u'.');
    return newStem + rest.first(dot + 1) + rest.sliced(dot + 1).toString().toLower();
}

} // namespace Companions
