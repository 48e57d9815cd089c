#include "appmodel.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "parallel.h"
#include "platform/desktop.h"
#include "rename/filepaths.h"
#include "rename/videofiles.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <array>

namespace {

// Random version 4 identifiers from the fast generator: they only have to differ from each other
// within one run, and the system's generator costs microseconds each.
QUuid newItemId()
{
    std::array<quint32, 4> words;
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes);
}

} // namespace

void AppModel::chooseFiles()
{
    if (!m_services.fileChooser)
        return;
    const std::optional<QStringList> chosen = m_services.fileChooser->chooseFiles(
        tr("Scegli i video da rinominare, o le cartelle che li contengono"), tr("Aggiungi"));
    if (chosen)
        addURLs(*chosen);
}

QStringList AppModel::collectVideoFiles(const QStringList& locations, qsizetype* skippedNames)
{
    return ::collectVideoFiles(locations, skippedNames);
}

void AppModel::setSkippedNames(qsizetype count)
{
    if (m_skippedNames == count)
        return;
    m_skippedNames = count;
    Q_EMIT skippedNamesChanged();
}

void AppModel::addURLs(const QStringList& locations)
{
    QSet<QString> keys;
    keys.reserve(m_items.size());
    for (const MediaItem& item : std::as_const(m_items))
        keys.insert(FilePaths::listKey(item.url));

    QStringList candidates;
    qsizetype skippedNames = 0;
    const QStringList collected = collectVideoFiles(locations, &skippedNames);
    setSkippedNames(skippedNames);
    for (const QString& candidate : collected) {
        const QString key = FilePaths::listKey(candidate);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        candidates.append(candidate);
    }
    if (candidates.isEmpty())
        return;

    // Reading the names is most of the time a large folder takes: every core reads its share.
    const ProbeState initialState = m_ffprobeURL ? ProbeState::pending() : ProbeState::unavailable();
    QList<MediaItem> added(candidates.size());
    for (MediaItem& item : added)
        item.id = newItemId();
    MediaItem* const items = added.data();
    forEachSlice(
        candidates.size(),
        [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i) {
                MediaItem& item = items[i];
                item.setLocation(candidates.at(i));
                item.parsed = FilenameParser::parse(item.fileName());
                item.probeState = initialState;
                item.info = MediaAnalyzer::analyze(*item.parsed, std::nullopt);
            }
        },
        64);

    QList<QUuid> ids;
    ids.reserve(added.size());
    for (const MediaItem& item : std::as_const(added))
        ids.append(item.id);
    appendItems(std::move(added));
    recompute();
    // The lists of paths, keys and names that a large folder needed on the way are garbage now.
    if (ids.size() >= 1000)
        Desktop::releaseFreedMemory();
    startProbing(ids);
}

void AppModel::removeItems(const QSet<QUuid>& ids)
{
    // Contiguous runs from the end, so that the rows of the runs still to go do not move.
    qsizetype row = m_items.size();
    bool removed = false;
    while (row > 0) {
        if (!ids.contains(m_items.at(row - 1).id)) {
            --row;
            continue;
        }
        const qsizetype last = row - 1;
        qsizetype first = last;
        while (first > 0 && ids.contains(m_items.at(first - 1).id))
            --first;
        Q_EMIT itemsAboutToBeRemoved(static_cast<int>(first), static_cast<int>(last));
        unwatchRows(first, last);
        m_items.remove(first, last - first + 1);
        invalidateRows();
        Q_EMIT itemsRemoved(static_cast<int>(first), static_cast<int>(last));
        removed = true;
        row = first;
    }
    if (removed)
        Q_EMIT itemsChanged();
    recompute();
}

void AppModel::revealInFinder(const QSet<QUuid>& ids)
{
    QStringList paths;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (ids.contains(item.id))
            paths.append(item.url);
    }
    if (m_services.fileRevealer && !paths.isEmpty())
        m_services.fileRevealer->reveal(paths);
}

RenameFailure AppModel::makeRenameFailure(const Renamer::Failure& error, const QString& location)
{
    return ::makeRenameFailure(error, location);
}
