// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "parallel.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/folderlistings.h"
#include "settingsstore.h"

#include <mutex>
#include <vector>

namespace {

bool sameNames(const QList<RenamePipeline::Companion>& companions, const QStringList& names)
{
    return std::equal(companions.cbegin(), companions.cend(), names.cbegin(), names.cend(),
        [](const RenamePipeline::Companion& companion, const QString& name) { return companion.name == name; });
}

// The cleaned folder of a location; the items of one folder share its spelling, so each is cleaned
// once.
class FolderKeys
{
public:
    const QString& of(const QString& location)
    {
        const QStringView folder = FilePaths::folderOf(location);
        if (!m_known || folder != m_lastFolder) {
            m_lastFolder = folder.toString();
            m_lastKey = FilePaths::folderKey(location);
            m_known = true;
        }
        return m_lastKey;
    }

private:
    bool m_known = false;
    QString m_lastFolder;
    QString m_lastKey;
};

} // namespace

void AppModel::setRenamesCompanions(bool on)
{
    if (m_renamesCompanions == on)
        return;
    m_renamesCompanions = on;
    m_services.settings->setRenamesCompanions(on);
    m_companionFoldersKnown = false;
    if (on) {
        QStringList locations;
        locations.reserve(m_items.size());
        for (const MediaItem& item : std::as_const(m_items))
            locations.append(item.url);
        findCompanions(locations);
    } else {
        QList<int> rows;
        for (qsizetype row = 0; row < m_items.size(); ++row) {
            if (m_items.at(row).companions.isEmpty())
                continue;
            m_items[row].companions.clear();
            rows.append(static_cast<int>(row));
        }
        notifyUpdated(std::move(rows));
    }
    Q_EMIT renamesCompanionsChanged();
    recompute();
}

bool AppModel::findCompanions(const QStringList& locations)
{
    m_companionFoldersKnown = false;
    if (!m_renamesCompanions || locations.isEmpty() || m_items.isEmpty())
        return false;
    FolderKeys keys;
    QSet<QString> folders;
    for (const QString& location : locations)
        folders.insert(keys.of(location));
    // Every listed file of those folders takes part: a companion follows the video with the longest
    // stem, and a listed file is nobody's companion.
    QList<qsizetype> rows;
    QStringList listed;
    QStringList extensions;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        const MediaItem& item = m_items.at(row);
        if (!folders.contains(keys.of(item.url)))
            continue;
        rows.append(row);
        listed.append(item.url);
        extensions.append(item.extension);
    }
    // The folders are read one after the other on this thread: read side by side on the model's
    // worker threads, ThreadSanitizer reports the workers' job as raced.
    const RenamePipeline::SliceRunner runSlices;
    // The folders read here are listed for the recompute too, which then need not read them again.
    std::mutex readMutex;
    QStringList readFolders;
    QList<FolderListings::Listing> readListings;
    const auto read = [&](const QString& folder) {
        QList<Platform::FolderEntry> entries;
        FolderListings::Listing listing = m_listings->read(folder, &entries);
        const std::lock_guard lock(readMutex);
        readFolders.append(folder.endsWith(u'/') ? folder : folder + u'/');
        readListings.append(std::move(listing));
        return entries;
    };
    const QList<QStringList> found = Companions::find(listed, extensions, runSlices, read);
    m_listings->keep(readFolders, readListings);

    // Each item by itself, on every core: a large folder has many. Read first: writing would copy
    // a list that an add is still reading.
    std::vector<char> changedAt(static_cast<size_t>(rows.size()), 0);
    const QList<MediaItem>& current = std::as_const(m_items);
    forEachSlice(rows.size(), [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            changedAt[static_cast<size_t>(i)] = !sameNames(current.at(rows.at(i)).companions, found.at(i));
    });
    QList<int> changed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (changedAt[static_cast<size_t>(i)])
            changed.append(static_cast<int>(rows.at(i)));
    }
    if (changed.isEmpty())
        return false;
    MediaItem* const items = m_items.data();
    forEachSlice(rows.size(), [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            if (!changedAt[static_cast<size_t>(i)])
                continue;
            MediaItem& item = items[rows.at(i)];
            item.companions.clear();
            const QString name = item.fileName();
            for (const QString& companion : found.at(i))
                item.companions.append(RenamePipeline::Companion::of(companion, name, item.extension));
        }
    });
    notifyUpdated(std::move(changed));
    return true;
}

QString AppModel::companionNewName(const MediaItem& item, const RenamePipeline::Companion& companion) const
{
    return RenamePipeline::companionNewName(
        companion.name, item.fileName(), item.extension, item.newName, selectedTemplate().lowercaseExtension);
}
