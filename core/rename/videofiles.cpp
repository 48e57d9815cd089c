// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/videofiles.h"

#include "media/tokenrules.h"
#include "platform/filesystem.h"
#include "rename/naturalorder.h"

#include <QFileInfo>
#include <array>

namespace {

// prefix + name in an allocation of exactly its size: the list keeps the path of every file taken.
QString joined(const QString& prefix, const QString& name)
{
    QString path;
    path.reserve(prefix.size() + name.size());
    path.append(prefix);
    path.append(name);
    return path;
}

// Whether the name ends in one of the video extensions, in any letter case.
bool hasVideoExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView suffix = name.sliced(dot + 1);
    // No extension is longer than this; a longer suffix is not worth lower-casing.
    if (suffix.isEmpty() || suffix.size() > 8)
        return false;
    // Lower-cased on the stack: the walk asks this of every file.
    std::array<char16_t, 8> lower;
    for (qsizetype i = 0; i < suffix.size(); ++i) {
        const char16_t c = suffix[i].unicode();
        if (c >= 0x80)
            return FilenameParser::videoExtensions().contains(suffix.toString().toLower());
        lower[size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return FilenameParser::videoExtensions().contains(
        QString::fromRawData(reinterpret_cast<const QChar*>(lower.data()), suffix.size()));
}

// False when progress stopped the walk. One reading of each folder tells every entry's name and
// kind: only links are looked up by themselves, as what they lead to decides.
bool walk(const QString& folder, QStringList& taken, qsizetype& skippedNames, const CollectProgress& progress)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    bool going = true;
    Platform::forEachEntry(folder, [&](const Platform::WalkedEntry& entry) {
        const bool hidden = entry.rawName.startsWith('.');
        if (!entry.validName) {
            if (hidden)
                return true;
            // No path of a QString can name it: left out, and counted when it would have been
            // taken or entered.
            const QByteArrayView name = entry.rawName;
            const QString extension = QString::fromUtf8(name.sliced(name.lastIndexOf('.') + 1)).toLower();
            if (entry.kind == Platform::WalkedEntry::Kind::folder
                || (name.contains('.') && FilenameParser::videoExtensions().contains(extension)))
                ++skippedNames;
            return true;
        }
        if (progress && !progress(taken.size())) {
            going = false;
            return false;
        }
        if (hidden)
            return true;
        switch (entry.kind) {
        case Platform::WalkedEntry::Kind::file:
            if (hasVideoExtension(entry.name))
                taken.append(joined(prefix, entry.name));
            break;
        case Platform::WalkedEntry::Kind::folder:
            // Only files are renamed: a folder called "Season.1.mkv" is walked like any other.
            if (!walk(prefix + entry.name, taken, skippedNames, progress)) {
                going = false;
                return false;
            }
            break;
        case Platform::WalkedEntry::Kind::link:
            // A link to a file is taken as the file; linked folders are not followed, so that a
            // link to a parent cannot loop.
            if (hasVideoExtension(entry.name)) {
                QString path = joined(prefix, entry.name);
                if (QFileInfo(path).isFile())
                    taken.append(std::move(path));
            }
            break;
        case Platform::WalkedEntry::Kind::other:
            break;
        }
        return true;
    });
    return going;
}

} // namespace

void sortNaturally(QStringList& paths)
{
    NaturalOrder::sort(paths);
}

QStringList collectVideoFiles(const QStringList& locations, qsizetype* skippedNames, const CollectProgress& progress)
{
    QStringList taken;
    qsizetype skipped = 0;
    for (const QString& location : locations) {
        if (progress && !progress(taken.size()))
            return taken;
        const QFileInfo info(location);
        if (!info.exists())
            continue;
        if (info.isDir()) {
            if (!walk(info.absoluteFilePath(), taken, skipped, progress))
                return taken;
        } else if (info.isFile()) {
            taken.append(info.absoluteFilePath());
        }
    }
    if (skippedNames)
        *skippedNames = skipped;
    sortNaturally(taken);
    return taken;
}
