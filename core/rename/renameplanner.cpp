// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renameplanner.h"

#include "rename/filepaths.h"

#include <QCoreApplication>
#include <QHash>

namespace RenamePlanner {

namespace {

// An empty name counts too: the folder followed by nothing names the folder itself, not an entry
// in it.
bool movesThePath(QStringView name)
{
    return name.isEmpty() || name == u"." || name == u"..";
}

} // namespace

// A key splits at the last "/": nothing composes with a slash or changes case across it, so the
// key of folder + "/" + name is the folder's key followed by the name's key.
QString KeyMaker::folderKey(QStringView folder)
{
    // Compared by exact text: another spelling of the same folder is computed again and replaces
    // the kept pair. This kept state is why each thread needs its own KeyMaker.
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
    return keys(FilePaths::folderOf(rename.location), FilePaths::fileName(rename.location), rename.newName);
}

RenameKeys KeyMaker::keys(QStringView folder, const QString& currentName, const QString& newName)
{
    RenameKeys keys;
    // The names are compared apart from the keys, because a change of letter case alone gives
    // equal keys without being unchanged.
    keys.unchanged = FilePaths::canonicallyEqual(newName, currentName);
    // One choice serves both names, so the two keys are built the same way and plan() can compare
    // them with ==.
    if (keysOfTheWholePath(folder, currentName, newName)) {
        keys.destination = FilePaths::plannerKey(folder + newName);
        keys.location = FilePaths::plannerKey(folder + currentName);
        return keys;
    }
    const QString folderPart = folderKey(folder);
    keys.destination = folderPart + FilePaths::nameKey(newName);
    keys.location = folderPart + FilePaths::nameKey(currentName);
    return keys;
}

QString KeyMaker::destinationKey(QStringView folder, const QString& currentName, const QString& newName)
{
    // Makes the same choice as keys(), so both give one destination key for the same arguments;
    // currentName serves only that choice.
    if (keysOfTheWholePath(folder, currentName, newName))
        return FilePaths::plannerKey(folder + newName);
    return folderKey(folder) + FilePaths::nameKey(newName);
}

bool KeyMaker::keysOfTheWholePath(QStringView folder, QStringView currentName, QStringView newName)
{
    // A relative folder may clean to "." or nothing, and "." or ".." move the path itself: those
    // keys come from the whole path.
    return !folder.startsWith(u'/') || movesThePath(newName) || movesThePath(currentName);
}

QList<RenameStatus> plan(const QList<Rename>& renames, const ExistenceTest& exists)
{
    // One KeyMaker serves the whole list, so neighbouring renames in one folder reuse its key.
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
    // Destinations are all counted before the first verdict, since a clash may come from a later
    // rename. Unchanged renames count too: with a.mkv to b.mkv and b.mkv kept, the key of b.mkv
    // reaches 2, so the first is wantedTwice while the second stays unchanged, that rule coming
    // first.
    QHash<QString, int> wanted;
    wanted.reserve(keys.size());
    for (const RenameKeys& key : keys)
        ++wanted[key.destination];

    QList<RenameStatus> statuses;
    statuses.reserve(renames.size());
    for (qsizetype i = 0; i < renames.size(); ++i) {
        const RenameKeys& key = keys[i];
        // The lambda runs only when verdict() needs the disk, and it asks about the real path, as
        // keys ignore letter case. With a.mkv to b.mkv and b.mkv to c.mkv each key is wanted once,
        // so the test's answer for b.mkv decides the first.
        statuses.append(statusOf(verdict(key.unchanged, wanted.value(key.destination), key.destination == key.location,
            [&] { return exists(i, FilePaths::sibling(renames[i].location, renames[i].newName)); })));
    }
    return statuses;
}

RenameStatus statusOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::unchanged:
        return RenameStatus::unchanged();
    case Verdict::ready:
        return RenameStatus::ready();
    case Verdict::wantedTwice:
        return RenameStatus::conflict(
            QCoreApplication::translate("RenamePlanner", "Un altro file dell'elenco prenderebbe lo stesso nome"));
    case Verdict::takenOnDisk:
        return RenameStatus::conflict(
            QCoreApplication::translate("RenamePlanner", "Nella cartella c'è già un file con questo nome"));
    case Verdict::tooLong:
        return RenameStatus::conflict(
            QCoreApplication::translate("RenamePlanner", "Il nuovo nome sarebbe più lungo di 255 byte"));
    }
    return RenameStatus::ready();
}

// Accepts any verdict: unchanged and ready are no conflict and leave the switch for the ready
// status at the end.
RenameStatus companionConflict(Verdict verdict, const QString& companion)
{
    switch (verdict) {
    case Verdict::unchanged:
    case Verdict::ready:
        break;
    case Verdict::wantedTwice:
        return RenameStatus::conflict(QCoreApplication::translate("RenamePlanner",
            "Il file associato «%1» prenderebbe lo stesso nome di un "
            "altro file dell'elenco")
                                          .arg(companion));
    case Verdict::takenOnDisk:
        return RenameStatus::conflict(QCoreApplication::translate("RenamePlanner",
            "Nella cartella c'è già un file con il nuovo nome del file "
            "associato «%1»")
                                          .arg(companion));
    case Verdict::tooLong:
        return RenameStatus::conflict(QCoreApplication::translate("RenamePlanner",
            "Il nuovo nome del file associato «%1» sarebbe più lungo di "
            "255 byte")
                                          .arg(companion));
    }
    return RenameStatus::ready();
}

} // namespace RenamePlanner
