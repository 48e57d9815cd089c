// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/destinationhasher.h"

#include "rename/companions.h"
#include "rename/filepaths.h"
#include "template/templaterenderer.h"

#include <QHash>
#include <algorithm>
#include <bit>

namespace {

bool isAscii(QStringView text)
{
    return QtPrivate::isAscii(text);
}

char16_t asciiLower(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
}

bool equalKeys(QStringView first, QStringView second)
{
    return first.size() == second.size()
        && std::equal(first.begin(), first.end(), second.begin(),
            [](QChar a, QChar b) { return asciiLower(a) == asciiLower(b); });
}

bool hasUpperCase(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; });
}

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || QChar::isSurrogate(unit) ? 2 : 3;
    }
    return bytes;
}

} // namespace

DestinationHasher::DestinationHasher(
    const RenamePlanner::ExistenceTest& exists, bool lowercaseExtension, const FolderListings* listings)
    : m_exists(exists)
    , m_lowercaseExtension(lowercaseExtension)
    , m_listings(listings)
{ }

const DestinationHasher::Hash& DestinationHasher::folderHash(QStringView folder)
{
    if (folder != m_lastFolder || m_lastFolder.isNull()) {
        m_lastFolder = folder.toString();
        const QString key = m_keyMaker.folderKey(folder);
        m_lastFolderHash = KeyHash::of(key);
        m_lastFolderKeyLength = key.size();
        m_lastFolderListing = m_listings ? m_listings->listingOf(m_lastFolder) : nullptr;
    }
    return m_lastFolderHash;
}

DestinationFacts DestinationHasher::fromKeys(const RenamePlanner::RenameKeys& keys) const
{
    DestinationFacts facts;
    facts.hash = KeyHash::of(keys.destination).value;
    facts.unchanged = keys.unchanged;
    facts.itself = keys.destination == keys.location;
    return facts;
}

DestinationFacts DestinationHasher::video(
    const QString& location, const QString& currentName, const QString& extension, const QString& newName)
{
    m_location = &location;
    m_currentName = &currentName;
    m_extension = &extension;
    m_newName = &newName;
    m_folder = FilePaths::folderOf(location);
    m_prepared = false;
    m_keysSplit = !RenamePlanner::KeyMaker::keysOfTheWholePath(m_folder, currentName, newName);
    m_keysMade = false;
    DestinationFacts facts;
    if (m_keysSplit && isAscii(currentName) && isAscii(newName)) {
        // The key of folder + name is the folder's key followed by the name's, in two pieces: the
        // new stem's is its companions' too.
        const qsizetype suffix = extension.isEmpty() ? 0 : extension.size() + 1;
        const qsizetype stem = std::max<qsizetype>(0, newName.size() - suffix);
        m_newStemAsciiHash = KeyHash::ofAsciiKey(QStringView(newName).first(stem));
        facts.unchanged = newName == currentName;
        facts.hash = folderHash(m_folder)
                         .then(m_newStemAsciiHash)
                         .then(KeyHash::ofAsciiKey(QStringView(newName).sliced(stem)))
                         .value;
        facts.itself = equalKeys(newName, currentName);
    } else {
        m_keys = m_keyMaker.keys({location, newName});
        m_keysMade = true;
        facts = fromKeys(m_keys);
    }
    m_unchanged = facts.unchanged;
    // The planner asks only about names that change: those are looked up now.
    if (newName != currentName)
        facts.taken = m_exists(FilePaths::sibling(location, newName));
    return facts;
}

void DestinationHasher::prepareCompanions()
{
    m_prepared = true;
    m_oldStemLength = Companions::stemLength(*m_currentName, *m_extension);
    m_oldStem = QStringView(*m_currentName).first(m_oldStemLength);
    // The template gives the extension back after the new stem.
    const qsizetype suffix = m_extension->isEmpty() ? 0 : m_extension->size() + 1;
    m_newStem = QStringView(*m_newName).first(std::max<qsizetype>(0, m_newName->size() - suffix));
    const Hash& folder = folderHash(m_folder);
    if (!m_keysMade) {
        m_oldStemHash = m_unchanged ? folder.then(KeyHash::ofAsciiKey(m_oldStem)) : Hash();
        m_newStemHash = folder.then(m_newStemAsciiHash);
        m_newStemCoarseHash = m_newStemAsciiHash;
        m_newStemBytes = m_newStem.size();
        m_stemsAlike = equalKeys(m_newStem, m_oldStem);
        m_stemsEqual = m_newStem == m_oldStem;
        return;
    }
    // The video's keys are the folder's key followed by its name's, which is its stem's key
    // followed by the extension's (ASCII, as the parser splits it): the stems' keys are inside
    // them. Nothing composes with, or changes case across, the separator that starts the rest of
    // a companion's name either, so a companion's key is the new stem's key followed by its rest's.
    const qsizetype extensionKey = m_extension->isEmpty() ? 0 : m_extension->size() + 1;
    const auto stemKey = [&](const QString& key) {
        const QStringView name = QStringView(key).sliced(std::min(m_lastFolderKeyLength, key.size()));
        return name.first(std::max<qsizetype>(0, name.size() - extensionKey));
    };
    const QStringView oldKey = stemKey(m_keys.location);
    const QStringView newKey = stemKey(m_keys.destination);
    m_oldStemHash = folder.then(KeyHash::of(oldKey));
    m_newStemHash = folder.then(KeyHash::of(newKey));
    m_newStemCoarseHash = KeyHash::ofCoarseKey(m_newStem);
    m_newStemBytes = utf8Length(m_newStem);
    m_stemsAlike = newKey == oldKey;
    // Stems with different keys are not canonically equal either: only alike ones are compared.
    m_stemsEqual = m_newStem == m_oldStem
        || (m_stemsAlike && FilePaths::canonicallyEqual(m_newStem.toString(), m_oldStem.toString()));
}

DestinationFacts DestinationHasher::throughTheKeys(const QString& name)
{
    const QString newName
        = RenamePipeline::companionNewName(name, *m_currentName, *m_extension, *m_newName, m_lowercaseExtension);
    DestinationFacts facts = fromKeys(m_keyMaker.keys(m_folder, name, newName));
    if (!facts.unchanged) {
        facts.tooLong = utf8Length(newName) > TemplateRenderer::maxFileNameBytes;
        facts.taken = m_exists(FilePaths::sibling(*m_location, newName));
    }
    return facts;
}

bool DestinationHasher::takenOnDisk(QStringView rest, bool lowercaseTheExtension) const
{
    const qsizetype extensionStart = rest.lastIndexOf(u'.') + 1;
    QString path;
    path.reserve(m_folder.size() + m_newStem.size() + rest.size());
    path.append(m_folder).append(m_newStem).append(rest.first(extensionStart));
    if (lowercaseTheExtension) {
        for (const QChar c : rest.sliced(extensionStart))
            path.append(QChar(asciiLower(c)));
    } else {
        path.append(rest.sliced(extensionStart));
    }
    return m_exists(path);
}

DestinationFacts DestinationHasher::readingTheName(const QString& name)
{
    if (name.size() < m_oldStemLength)
        return throughTheKeys(name);
    const QStringView rest = QStringView(name).sliced(m_oldStemLength);
    if (!isAscii(rest))
        return throughTheKeys(name);
    const bool extensionChanges = m_lowercaseExtension && hasUpperCase(rest.sliced(rest.lastIndexOf(u'.') + 1));
    // Found by a stem in another letter case than the video's: its own stem's key decides.
    const QStringView ownStem = QStringView(name).first(m_oldStemLength);
    bool alike = m_stemsAlike;
    bool equal = m_stemsEqual;
    if (ownStem != m_oldStem) {
        const QString newStem = m_newStem.toString();
        const QString stem = ownStem.toString();
        alike = FilePaths::nameKey(newStem) == FilePaths::nameKey(stem);
        equal = FilePaths::canonicallyEqual(newStem, stem);
    }
    const Hash restHash = KeyHash::ofAsciiKey(rest);
    DestinationFacts facts;
    facts.unchanged = equal && !extensionChanges;
    facts.itself = alike;
    facts.hash = m_newStemHash.then(restHash).value;
    if (facts.unchanged)
        return facts;
    facts.tooLong = m_newStemBytes + rest.size() > TemplateRenderer::maxFileNameBytes;
    if (FolderListings::lookUp(m_lastFolderListing, m_newStemCoarseHash.then(restHash).value)
        == FolderListings::Answer::free)
        return facts;
    facts.taken = takenOnDisk(rest, extensionChanges);
    return facts;
}

DestinationFacts DestinationHasher::companion(const RenamePipeline::Companion& companion)
{
    if (!m_folder.startsWith(u'/') || !m_keysSplit)
        return throughTheKeys(companion.name);
    if (!m_prepared)
        prepareCompanions();
    const RenamePipeline::CompanionTail& tail = companion.tail;
    // The tail was made for another name of the video, or says nothing: the name is read.
    if (tail.stemLength != m_oldStemLength || !tail.stemAsTheVideo || !tail.asciiRest) {
        if (m_unchanged) {
            DestinationFacts facts;
            facts.unchanged = true;
            facts.itself = true;
            facts.hash = isAscii(companion.name)
                ? folderHash(m_folder).then(KeyHash::ofAsciiKey(companion.name)).value
                : folderHash(m_folder).then(KeyHash::of(FilePaths::nameKey(companion.name))).value;
            return facts;
        }
        return readingTheName(companion.name);
    }

    // The new name is the video's new stem followed by the rest of the companion's name, its
    // extension lower-cased when the template says so; the name itself is not read.
    const Hash rest{tail.restHash, tail.restPower};
    DestinationFacts facts;
    if (m_unchanged) {
        facts.unchanged = true;
        facts.itself = true;
        facts.hash = m_oldStemHash.then(rest).value;
        return facts;
    }
    const bool extensionChanges = m_lowercaseExtension && tail.upperCaseExtension;
    facts.unchanged = m_stemsEqual && !extensionChanges;
    facts.itself = m_stemsAlike;
    facts.hash = m_newStemHash.then(rest).value;
    if (facts.unchanged)
        return facts;
    facts.tooLong = m_newStemBytes + tail.restLength > TemplateRenderer::maxFileNameBytes;
    if (FolderListings::lookUp(m_lastFolderListing, m_newStemCoarseHash.then(rest).value)
        == FolderListings::Answer::free)
        return facts;
    facts.taken = takenOnDisk(QStringView(companion.name).sliced(m_oldStemLength), extensionChanges);
    return facts;
}

DestinationHasher::Firsts DestinationHasher::firstOfEach(
    const std::vector<DestinationFacts>& facts, const KeyOf& keyOf, const RenamePipeline::SliceRunner& runSlices)
{
    const auto count = static_cast<qsizetype>(facts.size());
    Firsts firsts{std::vector<qsizetype>(static_cast<size_t>(count)), std::vector<int>(static_cast<size_t>(count), 0)};
    std::vector<qsizetype>& first = firsts.first;
    std::vector<int>& wanted = firsts.wanted;
    // Equal keys have equal hashes, and so fall into the same part: each part is looked at by
    // itself, its destinations in their order, so that the first of each stays the first. The
    // parts are spread over the threads, and each part's table stays small enough for the cache.
    constexpr int partBits = 4;
    const int bits = count < 4096 ? 0 : partBits;
    const qsizetype parts = qsizetype(1) << bits;
    std::vector<quint64> mixed(static_cast<size_t>(count));
    const auto mix = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            mixed[static_cast<size_t>(i)] = KeyHash::mixed(facts[static_cast<size_t>(i)].hash);
    };
    if (runSlices && bits > 0)
        runSlices(count, mix);
    else
        mix(0, count);
    // The destinations of each part, in their order.
    std::vector<qsizetype> partStart(static_cast<size_t>(parts + 1), 0);
    for (const quint64 spread : mixed)
        ++partStart[bits == 0 ? 1 : static_cast<size_t>(spread >> (64 - bits)) + 1];
    for (qsizetype part = 0; part < parts; ++part)
        partStart[static_cast<size_t>(part + 1)] += partStart[static_cast<size_t>(part)];
    std::vector<qsizetype> ordered(static_cast<size_t>(count));
    {
        std::vector<qsizetype> next(partStart.cbegin(), partStart.cend() - 1);
        for (qsizetype index = 0; index < count; ++index) {
            const quint64 spread = mixed[static_cast<size_t>(index)];
            ordered[static_cast<size_t>(next[bits == 0 ? 0 : static_cast<size_t>(spread >> (64 - bits))]++)] = index;
        }
    }
    const auto findPart = [&](qsizetype part) {
        const qsizetype begin = partStart[static_cast<size_t>(part)];
        const qsizetype end = partStart[static_cast<size_t>(part + 1)];
        const size_t capacity = std::bit_ceil(std::max<size_t>(16, 2 * static_cast<size_t>(end - begin)));
        // Each slot keeps its hash beside its index, so that a probe looks at one place in memory.
        struct Slot
        {
            quint64 hash = 0;
            qsizetype index = -1;
        };
        std::vector<Slot> table(capacity);
        RenamePlanner::KeyMaker maker;
        QHash<qsizetype, QString> keys;
        const auto keyAt = [&](qsizetype index) {
            auto known = keys.constFind(index);
            if (known == keys.cend())
                known = keys.insert(index, keyOf(index, maker));
            return *known;
        };
        for (qsizetype member = begin; member < end; ++member) {
            const qsizetype index = ordered[static_cast<size_t>(member)];
            const quint64 spread = mixed[static_cast<size_t>(index)];
            const quint64 hash = facts[static_cast<size_t>(index)].hash;
            for (size_t slot = spread & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
                Slot& probed = table[slot];
                if (probed.index < 0) {
                    probed = {hash, index};
                    first[static_cast<size_t>(index)] = index;
                    ++wanted[static_cast<size_t>(index)];
                    break;
                }
                if (probed.hash == hash && keyAt(probed.index) == keyAt(index)) {
                    first[static_cast<size_t>(index)] = probed.index;
                    // The first one is of this part too.
                    ++wanted[static_cast<size_t>(probed.index)];
                    break;
                }
            }
        }
    };
    // A runner cuts its range as it likes: the part of each multiple of this stands for the part,
    // so that every part is looked at exactly once, and parts go to different threads.
    constexpr qsizetype indicesPerPart = 256;
    const auto findParts = [&](qsizetype begin, qsizetype end) {
        for (qsizetype part = (begin + indicesPerPart - 1) / indicesPerPart; part * indicesPerPart < end; ++part)
            findPart(part);
    };
    if (runSlices && bits > 0)
        runSlices(parts * indicesPerPart, findParts);
    else
        findParts(0, parts * indicesPerPart);
    return firsts;
}
