// SPDX-License-Identifier: GPL-3.0-or-later

#include "addjob.h"

#include "listnames.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "parallel.h"
#include "platform/desktop.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/listedfiles.h"
#include "rename/videofiles.h"
#include "rename/walklistings.h"
#include "watchedfolders.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <array>
#include <vector>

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

// Reads the file's name into the item's values.
void readName(MediaItem& item, const QString& location)
{
    item.setLocation(location);
    // Kept once: the analysis of the name alone is both what the name said and, until ffprobe or the
    // user add to it, what is known.
    item.parsed = MediaAnalyzer::analyze(FilenameParser::parse(item.fileName()), std::nullopt);
    item.info = item.parsed;
}

// A text in an allocation of its own and of its own size.
QString fresh(const QString& text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

// The values that many files share (a resolution, a codec, a language, the fields that have a
// value), kept once per add.
class ValuePool
{
public:
    QString shared(const QString& value)
    {
        if (value.isEmpty())
            return value;
        const auto found = m_values.constFind(value);
        if (found != m_values.cend())
            return *found;
        QString kept = fresh(value);
        m_values.insert(kept);
        return kept;
    }

    void share(std::optional<QString>& value)
    {
        if (value)
            value = shared(*value);
    }

    void share(QStringList& values)
    {
        if (values.isEmpty()) {
            values = QStringList();
            return;
        }
        const auto found = m_lists.constFind(values);
        if (found != m_lists.cend()) {
            values = *found;
            return;
        }
        QStringList kept;
        kept.reserve(values.size());
        for (const QString& value : std::as_const(values))
            kept.append(shared(value));
        m_lists.insert(kept);
        values = std::move(kept);
    }

    void share(QMap<MediaField, ValueOrigin>& origins)
    {
        // Two bits a field: which fields have a value, and from where.
        quint64 key = 0;
        for (auto entry = origins.cbegin(); entry != origins.cend(); ++entry)
            key |= (quint64(entry.value()) + 1) << (2 * int(entry.key()));
        const auto found = m_origins.constFind(key);
        if (found != m_origins.cend()) {
            origins = *found;
            return;
        }
        QMap<MediaField, ValueOrigin> kept;
        for (auto entry = origins.cbegin(); entry != origins.cend(); ++entry)
            kept.insert(entry.key(), entry.value());
        m_origins.insert(key, kept);
        origins = std::move(kept);
    }

private:
    QSet<QString> m_values;
    QSet<QStringList> m_lists;
    QHash<quint64, QMap<MediaField, ValueOrigin>> m_origins;
};

// The item's values again, in allocations made one after the other on this thread: the slices
// that read the names left what they keep strewn among what they threw away, in memory that could
// then never be given back.
SharedValue<MediaInfo> compacted(const MediaItem& item, ValuePool& pool)
{
    MediaInfo info = *item.parsed;
    // The episodes of a series share its title.
    info.title = pool.shared(info.title);
    info.originalName = fresh(info.originalName);
    for (std::optional<QString>* value : {&info.episodeTitle, &info.resolution, &info.source, &info.hdr,
             &info.videoCodec, &info.bitDepth, &info.audioCodec, &info.audioChannels, &info.edition, &info.group})
        pool.share(*value);
    pool.share(info.languages);
    pool.share(info.subtitles);
    pool.share(info.origins);
    return info;
}

std::function<void(qsizetype)>& walkHook()
{
    static std::function<void(qsizetype)> hook;
    return hook;
}

} // namespace

AddJob::AddJob(Input input, QObject* parent)
    : QObject(parent)
    , m_input(std::move(input))
{ }

AddJob::~AddJob()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

MediaItem AddJob::newItem(const QString& location)
{
    MediaItem item;
    item.id = newItemId();
    readName(item, location);
    return item;
}

void AddJob::setWalkHook(std::function<void(qsizetype found)> hook)
{
    walkHook() = std::move(hook);
}

void AddJob::start()
{
    m_thread = std::thread([this] {
        work();
        // The lists of paths, keys and names that a large folder needed on the way went with
        // work(): their memory goes back to the system, rather than staying with the process.
        if (m_result.added.size() >= 1000)
            Desktop::releaseFreedMemory();
        m_done.store(true, std::memory_order_release);
        // Queued to the job itself: if it is deleted first, the call is dropped with it. Named
        // rather than by pointer, so that Qt makes and frees the queued call itself and
        // ThreadSanitizer, which cannot see Qt's locks, sees no hand-over of memory of ours.
        QMetaObject::invokeMethod(this, "finished", Qt::QueuedConnection);
    });
}

void AddJob::cancel()
{
    m_cancelled.store(true);
}

QList<MediaItem> AddJob::takeListed()
{
    if (!m_done.load(std::memory_order_acquire))
        return {};
    return std::exchange(m_input.listed, {});
}

AddJob::Result AddJob::takeResult()
{
    if (!m_done.load(std::memory_order_acquire))
        return {};
    return std::exchange(m_result, {});
}

void AddJob::findCompanions(QList<MediaItem>& added, const WalkListings& walked, FolderListings& listings)
{
    // Every file of the new files' folders takes part, the listed ones too: a companion follows
    // the video with the longest stem, and a listed file is nobody's companion.
    const QList<MediaItem>& listed = m_input.listed;
    QList<qsizetype> listedRows;
    QStringList locations;
    QStringList extensions;
    if (!listed.isEmpty()) {
        QSet<QStringView> folders;
        for (const MediaItem& item : std::as_const(added))
            folders.insert(FilePaths::folderOf(item.url));
        for (qsizetype row = 0; row < listed.size(); ++row) {
            if (!folders.contains(FilePaths::folderOf(listed.at(row).url)))
                continue;
            listedRows.append(row);
            locations.append(listed.at(row).url);
            extensions.append(listed.at(row).extension);
        }
    }
    locations.reserve(locations.size() + added.size());
    extensions.reserve(extensions.size() + added.size());
    for (const MediaItem& item : std::as_const(added)) {
        locations.append(item.url);
        extensions.append(item.extension);
    }
    // A folder the walk read to its end is not read again; the others (files dropped by
    // themselves) are read here, one after the other. All of it stays on this thread: with the
    // folders matched on the model's worker threads, ThreadSanitizer reports a worker reading a
    // job that has ended.
    QStringList readFolders;
    QList<FolderListings::Listing> readListings;
    QHash<QString, QList<Platform::FolderEntry>> readEntries;
    QStringView lastFolder;
    for (const QString& location : std::as_const(locations)) {
        const QStringView folder = FilePaths::folderOf(location);
        if (folder == lastFolder && !lastFolder.isNull())
            continue;
        lastFolder = folder;
        const QString key = FilePaths::folderKey(location);
        if (walked.entriesOf(key) || readEntries.contains(key))
            continue;
        QList<Platform::FolderEntry> entries;
        readListings.append(listings.read(key, &entries));
        readFolders.append(key.endsWith(u'/') ? key : key + u'/');
        readEntries.insert(key, std::move(entries));
    }
    const auto read = [&](const QString& folder) {
        if (const QList<Platform::FolderEntry>* entries = walked.entriesOf(folder))
            return *entries;
        return readEntries.value(folder);
    };
    const QList<QStringList> found = Companions::find(locations, extensions, {}, read);
    QStringList listedFolders = walked.folders();
    QList<FolderListings::Listing> folderListings = walked.listings();
    listedFolders.append(readFolders);
    folderListings.append(readListings);
    listings.keep(listedFolders, folderListings);
    m_result.listedFolders = std::move(listedFolders);
    m_result.folderListings = std::move(folderListings);

    for (qsizetype i = 0; i < listedRows.size() && !m_result.listedCompanionsChanged; ++i) {
        const QList<RenamePipeline::Companion>& now = listed.at(listedRows.at(i)).companions;
        const QStringList& names = found.at(i);
        bool same = now.size() == names.size();
        for (qsizetype c = 0; same && c < now.size(); ++c)
            same = now.at(c).name == names.at(c);
        m_result.listedCompanionsChanged = !same;
    }
    for (qsizetype i = 0; i < added.size(); ++i) {
        MediaItem& item = added[i];
        const QStringList& names = found.at(listedRows.size() + i);
        if (names.isEmpty())
            continue;
        const QString name = item.fileName();
        item.companions.reserve(names.size());
        for (const QString& companion : names)
            item.companions.append(RenamePipeline::Companion::of(companion, name, item.extension));
    }
}

bool AddJob::keepGoing(qsizetype found)
{
    m_found.store(found);
    if (walkHook())
        walkHook()(found);
    return !m_cancelled.load();
}

void AddJob::work()
{
    // What the walk reads of each folder serves the companions too.
    FolderListings listings;
    WalkListings walkListings(listings);
    QStringList collected = collectVideoFiles(
        m_input.locations, &m_result.skippedNames, [this](qsizetype found) { return keepGoing(found); },
        m_input.companions ? &walkListings : nullptr);
    if (!keepGoing(collected.size()))
        return;
    m_phase.store(Phase::reading);

    // The duplicate test against the list as it was, and within the drop, by path and by the file
    // on disk. Reading every file's device and inode costs a system call each: every core reads its
    // share.
    QList<std::optional<Platform::FileIdentity>> identities(collected.size());
    std::optional<Platform::FileIdentity>* const read = identities.data();
    forEachSliceInBackground(
        collected.size(),
        [&](qsizetype begin, qsizetype end) {
            if (m_cancelled.load())
                return;
            for (qsizetype i = begin; i < end; ++i)
                read[i] = Platform::fileIdentity(collected.at(i));
        },
        256);
    if (m_cancelled.load())
        return;
    const QList<MediaItem>& listed = m_input.listed;
    ListedFiles inList;
    for (const MediaItem& item : listed)
        inList.addListed(item.url, item.identity);
    ListedFiles inDrop;
    QStringList candidates;
    QList<std::optional<Platform::FileIdentity>> candidateIdentities;
    candidates.reserve(collected.size());
    candidateIdentities.reserve(collected.size());
    for (qsizetype i = 0; i < collected.size(); ++i) {
        const QString& candidate = collected.at(i);
        if (!inDrop.take(candidate, identities.at(i)))
            continue;
        // Against an empty list, a file new to the drop is new: inList would take it and only
        // repeat what inDrop found.
        if (listed.isEmpty()) {
            candidates.append(candidate);
            candidateIdentities.append(inDrop.takenIdentity());
        } else if (inList.take(candidate, identities.at(i))) {
            candidates.append(candidate);
            candidateIdentities.append(inList.takenIdentity());
        } else {
            m_result.skipped.append({candidate, identities.at(i), candidates.size()});
        }
    }
    inDrop = {};
    inList = {};
    identities = {};
    collected = {};
    // A large drop gives back what the walk, the sort and this test used before the names are
    // read, so that the memory they take is not added to it.
    if (candidates.size() >= 1000)
        Desktop::releaseFreedMemory();
    if (candidates.isEmpty() || m_cancelled.load())
        return;

    // Reading the names is most of the time a large folder takes: every core reads its share.
    // The identifiers first, on this thread, so that the slices do not queue for the generator.
    QList<MediaItem>& added = m_result.added;
    // Exactly as many: a list grown to its size would keep room for a sixth more.
    added.reserve(candidates.size());
    added.resize(candidates.size());
    for (MediaItem& item : added)
        item.id = newItemId();
    MediaItem* const items = added.data();
    QString* const walked = candidates.data();
    // A part at a time: the threads reuse for the next part the memory they used for the last,
    // and only a part's values are held twice while they are copied. Each part is copied on this
    // thread while the threads read the next one.
    constexpr qsizetype part = 4096;
    ValuePool pool;
    std::vector<SharedValue<MediaInfo>> copies;
    std::vector<QString> paths;
    // What the copies of a part replaced, freed by the threads that read the part after next.
    std::array<std::vector<SharedValue<MediaInfo>>, 2> replaced;
    const auto readPart = [&](qsizetype first) {
        std::vector<SharedValue<MediaInfo>>& old = replaced.at(size_t(first / part % 2));
        forEachSliceInBackground(
            std::min(part, added.size() - first),
            [&, first](qsizetype begin, qsizetype end) {
                for (qsizetype i = begin; i < std::min(end, qsizetype(old.size())); ++i)
                    old[size_t(i)] = {};
                if (m_cancelled.load())
                    return;
                for (qsizetype i = first + begin; i < first + end; ++i) {
                    readName(items[i], walked[i]);
                    items[i].identity = candidateIdentities.at(i);
                    items[i].probeState = m_input.probeState;
                }
            },
            64);
    };
    readPart(0);
    for (qsizetype first = 0; first < added.size() && !m_cancelled.load(); first += part) {
        std::thread reader;
        if (first + part < added.size())
            reader = std::thread(readPart, first + part);
        const qsizetype count = std::min(part, added.size() - first);
        // Every copy is made before any value it replaces is freed: a block freed here would be
        // handed straight back to the next copy of its size, in the memory it was to leave.
        // The path too, beside the values: the walk made the paths in the order of the folders'
        // listings, and the list reads them in its own order.
        copies.clear();
        copies.reserve(size_t(count));
        paths.clear();
        paths.reserve(size_t(count));
        for (qsizetype i = first; i < first + count; ++i) {
            paths.push_back(fresh(items[i].url));
            copies.push_back(compacted(items[i], pool));
        }
        std::vector<SharedValue<MediaInfo>>& old = replaced.at(size_t(first / part % 2));
        old.resize(size_t(count));
        for (qsizetype i = first; i < first + count; ++i) {
            items[i].url = std::move(paths[size_t(i - first)]);
            walked[i] = QString();
            old[size_t(i - first)] = std::exchange(items[i].parsed, std::move(copies[size_t(i - first)]));
            items[i].info = items[i].parsed;
        }
        if (reader.joinable())
            reader.join();
    }
    for (std::vector<SharedValue<MediaInfo>>& old : replaced) {
        forEachSliceInBackground(qsizetype(old.size()), [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i)
                old[size_t(i)] = {};
        });
        old = {};
    }
    if (m_cancelled.load())
        return;
    copies = {};
    paths = {};
    // Each item holds its path now.
    candidates = {};
    candidateIdentities = {};
    // And what the reading threw away, before the names are planned.
    if (added.size() >= 1000)
        Desktop::releaseFreedMemory();

    if (m_input.companions)
        findCompanions(added, walkListings, listings);
    if (m_cancelled.load())
        return;

    // The names of the whole list, the new items after the listed ones, as the recompute gives them.
    const qsizetype listedCount = listed.size();
    ListNames::Outcome names = ListNames::compute(
        listedCount + added.size(),
        [&](qsizetype row) -> const MediaItem& {
            return row < listedCount ? listed.at(row) : items[row - listedCount];
        },
        m_input.selected, ListNames::Cores::allButOne, m_input.companions ? &listings : nullptr);
    for (qsizetype i = 0; i < added.size(); ++i) {
        // Taken as the plan made it, in an allocation of its own size.
        items[i].newName = std::move(names.plan.renames[listedCount + i].newName);
        items[i].status = names.plan.statuses.at(listedCount + i);
        const std::span<const RenameStatus> companionStatuses = names.plan.companionStatusesOf(listedCount + i);
        for (qsizetype c = 0; c < items[i].companions.size(); ++c)
            items[i].companions[c].status = companionStatuses[static_cast<size_t>(c)];
    }
    // Only the listed rows' are handed back: when the new rows were most of them, in lists of their
    // own size rather than with room for the whole list.
    if (added.size() > listedCount) {
        names.plan.renames = names.plan.renames.first(listedCount);
        names.plan.statuses = names.plan.statuses.first(listedCount);
    } else {
        names.plan.renames.remove(listedCount, added.size());
        names.plan.statuses.remove(listedCount, added.size());
    }
    // What is left of the companions' statuses is the listed items'.
    RenamePipeline::Plan& listedCompanions = m_result.listedCompanions;
    listedCompanions.firstCompanion = names.plan.firstCompanion.first(listedCount + 1);
    listedCompanions.companionStatuses = names.plan.companionStatuses.first(names.plan.firstCompanion.at(listedCount));
    m_result.listedNames = std::move(names.plan.renames);
    m_result.listedStatuses = std::move(names.plan.statuses);
    m_result.templateError = std::move(names.templateError);
    m_result.counts = names.counts;
    m_result.watchFolders = WatchedFolders::uses(added);
    if (m_input.probeState == ProbeState::pending()) {
        m_result.probeFiles.reserve(added.size());
        for (const MediaItem& item : std::as_const(added))
            m_result.probeFiles.append({item.id, item.url});
    }
}
