// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "settingsstore.h"

#include <QDir>

namespace {

bool sameNames(const QList<RenamePipeline::Companion>& companions, const QStringList& names)
{
    return std::equal(companions.cbegin(), companions.cend(), names.cbegin(), names.cend(),
        [](const RenamePipeline::Companion& companion, const QString& name) { return companion.name == name; });
}

// Folders by their cleaned paths, so that two spellings of one folder are matched as one; the
// items of one folder share its spelling, so each is cleaned once.
class FolderKeys
{
public:
    const QString& of(const QString& location)
    {
        const QStringView folder = FilePaths::folderOf(location);
        if (folder != m_lastFolder) {
            m_lastFolder = folder.toString();
            auto known = m_keys.constFind(m_lastFolder);
            if (known == m_keys.cend())
                known = m_keys.insert(m_lastFolder, QDir::cleanPath(m_lastFolder));
            m_lastKey = *known;
        }
        return m_lastKey;
    }

private:
    QHash<QString, QString> m_keys;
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

void AppModel::findCompanions(const QStringList& locations)
{
    if (!m_renamesCompanions || locations.isEmpty() || m_items.isEmpty())
        return;
    FolderKeys keys;
    QSet<QString> folders;
    for (const QString& location : locations)
        folders.insert(keys.of(location));
    // Every listed file of those folders takes part: a companion follows the video with the longest
    // stem, and a listed file is nobody's companion.
    QHash<QString, QList<qsizetype>> rowsIn;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        const QString& folder = keys.of(m_items.at(row).url);
        if (folders.contains(folder))
            rowsIn[folder].append(row);
    }

    QList<int> changed;
    for (auto folder = rowsIn.cbegin(); folder != rowsIn.cend(); ++folder) {
        const QList<qsizetype>& rows = folder.value();
        QStringList names;
        names.reserve(rows.size());
        QList<Companions::Listed> listed;
        listed.reserve(rows.size());
        for (const qsizetype row : rows)
            names.append(m_items.at(row).fileName());
        for (qsizetype i = 0; i < rows.size(); ++i)
            listed.append({names.at(i), m_items.at(rows.at(i)).extension});
        const QList<QStringList> found = Companions::match(listed, Companions::candidatesIn(folder.key()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            MediaItem& item = m_items[rows.at(i)];
            if (sameNames(item.companions, found.at(i)))
                continue;
            item.companions.clear();
            for (const QString& name : found.at(i))
                item.companions.append({name, name});
            changed.append(static_cast<int>(rows.at(i)));
        }
    }
    notifyUpdated(std::move(changed));
}
