#include "rename/videofiles.h"

#include "media/tokenrules.h"
#include "platform/filesystem.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

bool isHidden(const QFileInfo& entry)
{
    return entry.fileName().startsWith(u'.') || entry.isHidden();
}

// False when progress stopped the walk.
bool walk(const QString& folder, QStringList& taken, qsizetype& skippedNames, const CollectProgress& progress)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::NoSort);
    // Names that are not UTF-8 are not in the listing; the ones that would have been taken or
    // entered are counted.
    for (const Platform::RawEntry& unreadable : Platform::undecodableEntries(folder)) {
        const QByteArray& name = unreadable.name;
        const QString extension = QString::fromUtf8(name.mid(name.lastIndexOf('.') + 1)).toLower();
        if (unreadable.isFolder || (name.contains('.') && FilenameParser::videoExtensions().contains(extension)))
            ++skippedNames;
    }
    for (const QFileInfo& entry : entries) {
        if (progress && !progress(taken.size()))
            return false;
        if (isHidden(entry))
            continue;
        // Only files are renamed: a folder called "Season.1.mkv" is walked like any other.
        if (entry.isFile() && FilenameParser::videoExtensions().contains(entry.suffix().toLower()))
            taken.append(entry.filePath());
        // Linked folders are not followed, so that a link to a parent cannot loop.
        if (entry.isDir() && !entry.isSymLink() && !walk(entry.filePath(), taken, skippedNames, progress))
            return false;
    }
    return true;
}

} // namespace

void sortNaturally(QStringList& paths)
{
    // The C locale compares code points only and knows no numeric order: English stands in for it.
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One sort key per path: comparing keys orders exactly as comparing the texts, and a folder
    // of ten thousand files would otherwise collate every path some twenty times.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(paths.size()));
    for (const QString& path : std::as_const(paths))
        keys.push_back(collator.sortKey(path));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const qsizetype index : order)
        sorted.append(paths.at(index));
    paths = std::move(sorted);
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
