#include "rename/renameplanner.h"

#include "rename/filepaths.h"

#include <QCoreApplication>
#include <QHash>

namespace RenamePlanner {

namespace {

bool movesThePath(QStringView name)
{
    return name.isEmpty() || name == u"." || name == u"..";
}

} // namespace

// A key splits at the last "/": nothing composes with a slash or changes case across it, so the
// key of folder + "/" + name is the folder's key followed by the name's key.
QString KeyMaker::folderKey(QStringView folder)
{
    if (folder != m_lastFolder) {
        m_lastFolder = folder.toString();
        m_lastFolderKey = FilePaths::plannerKey(m_lastFolder);
        if (!m_lastFolderKey.endsWith(u'/'))
            m_lastFolderKey += u'/';
    }
    return m_lastFolderKey;
}

RenameKeys KeyMaker::keys(const Rename& rename)
{
    const QStringView folder = FilePaths::folderOf(rename.location);
    const QString currentName = FilePaths::fileName(rename.location);
    RenameKeys keys;
    keys.unchanged = FilePaths::canonicallyEqual(rename.newName, currentName);
    // A relative folder may clean to "." or nothing, and "." or ".." move the path itself: those
    // keys come from the whole path.
    if (!folder.startsWith(u'/') || movesThePath(rename.newName) || movesThePath(currentName)) {
        keys.destination = FilePaths::plannerKey(folder + rename.newName);
        keys.location = FilePaths::plannerKey(rename.location);
        return keys;
    }
    const QString folderPart = folderKey(folder);
    keys.destination = folderPart + FilePaths::nameKey(rename.newName);
    keys.location = folderPart + FilePaths::nameKey(currentName);
    return keys;
}

QList<RenameStatus> plan(const QList<Rename>& renames, const ExistenceTest& exists)
{
    KeyMaker maker;
    QList<RenameKeys> keys;
    keys.reserve(renames.size());
    for (const Rename& rename : renames)
        keys.append(maker.keys(rename));
    return plan(renames, keys, [&exists](qsizetype, const QString& path) { return exists(path); });
}

QList<RenameStatus> plan(
    const QList<Rename>& renames, const QList<RenameKeys>& keys, const IndexedExistenceTest& exists)
{
    Q_ASSERT(keys.size() == renames.size());
    QHash<QString, int> wanted;
    wanted.reserve(keys.size());
    for (const RenameKeys& key : keys)
        ++wanted[key.destination];

    QList<RenameStatus> statuses;
    statuses.reserve(renames.size());
    for (qsizetype i = 0; i < renames.size(); ++i) {
        const RenameKeys& key = keys[i];
        if (key.unchanged) {
            statuses.append(RenameStatus::unchanged());
        } else if (wanted.value(key.destination) > 1) {
            statuses.append(RenameStatus::conflict(
                QCoreApplication::translate("RenamePlanner", "Un altro file dell'elenco prenderebbe lo stesso nome")));
        } else if (key.destination != key.location
            && exists(i, FilePaths::sibling(renames[i].location, renames[i].newName))) {
            // A change of letter case alone finds the file itself at the destination: no conflict.
            statuses.append(RenameStatus::conflict(
                QCoreApplication::translate("RenamePlanner", "Nella cartella c'è già un file con questo nome")));
        } else {
            statuses.append(RenameStatus::ready());
        }
    }
    return statuses;
}

} // namespace RenamePlanner
