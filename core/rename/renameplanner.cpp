#include "rename/renameplanner.h"

#include "rename/filepaths.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace RenamePlanner {

namespace {

bool movesThePath(QStringView name)
{
    return name.isEmpty() || name == u"." || name == u"..";
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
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
    const QStringView currentView = FilePaths::fileNameView(rename.location);
    RenameKeys keys;
    // Plain ASCII names, most of them, are equal in every sense only when they are the same text,
    // and have the same key only when they differ in letter case alone: no text needs making.
    const bool plain = isAscii(rename.newName) && isAscii(currentView);
    const QString currentName = plain ? QString() : currentView.toString();
    keys.unchanged = plain ? rename.newName == currentView : FilePaths::canonicallyEqual(rename.newName, currentName);
    // A relative folder may clean to "." or nothing, and "." or ".." move the path itself: those
    // keys come from the whole path.
    if (!folder.startsWith(u'/') || movesThePath(rename.newName) || movesThePath(currentView)) {
        keys.destination = FilePaths::plannerKey(folder + rename.newName);
        keys.destinationIsLocation = keys.destination == FilePaths::plannerKey(rename.location);
    } else {
        const QString folderPart = folderKey(folder);
        const QString nameKey = FilePaths::nameKey(rename.newName);
        keys.destination = folderPart + nameKey;
        keys.destinationIsLocation = plain ? QStringView(rename.newName).compare(currentView, Qt::CaseInsensitive) == 0
                                           : nameKey == FilePaths::nameKey(currentName);
    }
    keys.destinationHash = qHash(keys.destination);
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

namespace {

// How many renames want the destination of each: a table of the first rename with each key, found
// by the hashes made with the keys, so that texts are compared only where two hashes agree.
std::vector<int> wantedCounts(const QList<RenameKeys>& keys)
{
    const auto count = static_cast<size_t>(keys.size());
    size_t capacity = 16;
    while (capacity < 2 * count)
        capacity *= 2;
    const size_t mask = capacity - 1;
    std::vector<qsizetype> firstWith(capacity, -1);
    std::vector<qsizetype> sameAs(count);
    std::vector<int> wanted(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const RenameKeys& key = keys[static_cast<qsizetype>(i)];
        for (size_t slot = key.destinationHash & mask;; slot = (slot + 1) & mask) {
            const qsizetype first = firstWith[slot];
            if (first < 0) {
                firstWith[slot] = static_cast<qsizetype>(i);
                sameAs[i] = static_cast<qsizetype>(i);
                break;
            }
            const RenameKeys& other = keys[first];
            if (other.destinationHash == key.destinationHash && other.destination == key.destination) {
                sameAs[i] = first;
                break;
            }
        }
        ++wanted[static_cast<size_t>(sameAs[i])];
    }
    for (size_t i = 0; i < count; ++i)
        wanted[i] = wanted[static_cast<size_t>(sameAs[i])];
    return wanted;
}

template<typename DestinationExists>
QList<RenameStatus> planFromKeys(const QList<RenameKeys>& keys, const DestinationExists& destinationExists)
{
    const std::vector<int> wanted = wantedCounts(keys);
    // Translated once: every conflict of a kind shares its text.
    std::optional<QString> wantedTwice;
    std::optional<QString> taken;
    QList<RenameStatus> statuses;
    statuses.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const RenameKeys& key = keys[i];
        if (key.unchanged) {
            statuses.append(RenameStatus::unchanged());
        } else if (wanted[static_cast<size_t>(i)] > 1) {
            if (!wantedTwice)
                wantedTwice = QCoreApplication::translate(
                    "RenamePlanner", "Un altro file dell'elenco prenderebbe lo stesso nome");
            statuses.append(RenameStatus::conflict(*wantedTwice));
        } else if (!key.destinationIsLocation && destinationExists(i)) {
            // A change of letter case alone finds the file itself at the destination: no conflict.
            if (!taken)
                taken = QCoreApplication::translate("RenamePlanner", "Nella cartella c'è già un file con questo nome");
            statuses.append(RenameStatus::conflict(*taken));
        } else {
            statuses.append(RenameStatus::ready());
        }
    }
    return statuses;
}

} // namespace

QList<RenameStatus> plan(
    const QList<Rename>& renames, const QList<RenameKeys>& keys, const IndexedExistenceTest& exists)
{
    Q_ASSERT(keys.size() == renames.size());
    return planFromKeys(
        keys, [&](qsizetype i) { return exists(i, FilePaths::sibling(renames[i].location, renames[i].newName)); });
}

QList<RenameStatus> plan(const QList<RenameKeys>& keys, const std::vector<char>& destinationExists)
{
    Q_ASSERT(static_cast<size_t>(keys.size()) == destinationExists.size());
    return planFromKeys(keys, [&](qsizetype i) { return destinationExists[static_cast<size_t>(i)] != 0; });
}

} // namespace RenamePlanner
