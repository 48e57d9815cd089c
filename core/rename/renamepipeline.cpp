// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamepipeline.h"

#include "media/mediainfo.h"
#include "platform/filesystem.h"
#include "rename/companions.h"
#include "rename/destinationhasher.h"
#include "rename/filepaths.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <algorithm>
#include <vector>

namespace RenamePipeline {

// Turns listed files and their companions into planned renames with a status each. An entry passes
// through a counting loop that lays out the companion slots, a slice pass that renders names and
// gathers destination facts, a grouping of equal destinations, and a second slice pass that turns
// facts into statuses. Videos and companions share one index space, videos first, so a clash
// between any two of them is found the same way. Slices share the result arrays without locks
// because each writes only to the slots of its own rows.
QString newName(const MediaInfo& info, const QString& extension, const QString& currentName,
    const CompiledTemplate* compiled, const RenameTemplate& options)
{
    return compiled ? compiled->render(info, extension, options) : currentName;
}

Companion Companion::of(const QString& name, const QString& videoName, const QString& videoExtension)
{
    Companion companion{name};
    CompanionTail& tail = companion.tail;
    tail.stemLength = Companions::stemLength(videoName, videoExtension);
    // A name shorter than the stem has no rest to slice, so the tail keeps its defaults apart from
    // stemLength.
    if (name.size() < tail.stemLength)
        return companion;
    const QStringView rest = QStringView(name).sliced(tail.stemLength);
    tail.stemAsTheVideo = QStringView(name).first(tail.stemLength) == QStringView(videoName).first(tail.stemLength);
    tail.asciiRest = QtPrivate::isAscii(rest);
    // Without a dot lastIndexOf gives -1, so the whole rest counts as the extension. With a rest
    // of ".en.SRT" the last dot is at 3 and "SRT" is tested, which sets upperCaseExtension.
    const QStringView extension = rest.sliced(rest.lastIndexOf(u'.') + 1);
    tail.upperCaseExtension = std::any_of(
        extension.begin(), extension.end(), [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; });
    tail.restLength = rest.size();
    const KeyHash::Hash hash = KeyHash::ofAsciiKey(rest);
    tail.restHash = hash.value;
    tail.restPower = hash.power;
    return companion;
}

QString companionNewName(const QString& companion, const QString& currentName, const QString& extension,
    const QString& newName, bool lowercaseExtension)
{
    if (FilePaths::canonicallyEqual(newName, currentName))
        return companion;
    // The template gives the extension back after the new stem.
    const qsizetype suffix = extension.isEmpty() ? 0 : extension.size() + 1;
    // The extension is held without its dot, hence the extra 1: "New.mkv" with "mkv" drops 4 of 7
    // characters and leaves "New". The lower bound of 0 keeps first() within range when the name
    // is shorter than that suffix.
    const QStringView newStem = QStringView(newName).first(std::max<qsizetype>(0, newName.size() - suffix));
    return Companions::newName(companion, Companions::stemLength(currentName, extension), newStem, lowercaseExtension);
}

// entryAt is called more than once for a row, so it must give the same entry, with the same
// companions in the same order, until this returns. The slots are sized from the first call and
// filled from later ones.
Plan plan(qsizetype count, const std::function<Entry(qsizetype index)>& entryAt, const Settings& settings)
{
    Q_ASSERT(settings.options);
    const RenamePlanner::ExistenceTest& exists = settings.exists ? settings.exists : Platform::itemExists;
    const bool lowercaseExtension = settings.options->lowercaseExtension;
    Plan plan;
    plan.renames.resize(count);
    // Companions come after the videos, in the order of their videos: where each entry's start.
    plan.firstCompanion.resize(count + 1);
    qsizetype companions = 0;
    for (qsizetype row = 0; row < count; ++row) {
        // Running totals: companion counts of 2, 0 and 3 give 0, 2, 2 and a closing 5. The closing
        // total lets the last row's count be taken as a difference like the others.
        plan.firstCompanion[row] = companions;
        const Entry entry = entryAt(row);
        companions += entry.companions ? entry.companions->size() : 0;
    }
    plan.firstCompanion[count] = companions;
    std::vector<DestinationFacts> facts(static_cast<size_t>(count + companions));
    // Written through plain pointers: slices may run on several threads, each on rows of its own.
    RenamePlanner::Rename* const renameAt = plan.renames.data();
    DestinationFacts* const factsAt = facts.data();
    const qsizetype* const firstCompanionAt = plan.firstCompanion.constData();
    const auto work = [&](qsizetype begin, qsizetype end) {
        // Each slice has its own hasher, so its state is not shared between threads. Listings
        // describe the disk and could contradict a caller's own existence test, so they are
        // dropped when one is given.
        DestinationHasher hasher(exists, lowercaseExtension, settings.exists ? nullptr : settings.listings);
        for (qsizetype row = begin; row < end; ++row) {
            const Entry entry = entryAt(row);
            const QString currentName = FilePaths::fileName(entry.location);
            QString name = newName(entry.info, entry.extension, currentName, settings.compiled, *settings.options);
            // Must run before the companion calls below, which pass only the follower and rely on
            // the hasher knowing its video, and before name is moved into the rename.
            factsAt[row] = hasher.video(entry.location, currentName, entry.extension, name);
            if (entry.companions) {
                DestinationFacts* companion = factsAt + count + firstCompanionAt[row];
                for (const Companion& follower : *entry.companions)
                    *companion++ = hasher.companion(follower);
            }
            renameAt[row] = {entry.location, std::move(name)};
        }
    };
    if (settings.runSlices)
        settings.runSlices(count, work);
    else
        work(0, count);

    // Videos and companions want their destinations together. Keys are made again only where two
    // hashes meet, with a maker that keeps the folder's key.
    const auto keyOf = [&](qsizetype index, RenamePlanner::KeyMaker& keyMaker) {
        if (index < count) {
            const RenamePlanner::Rename& rename = plan.renames.at(index);
            return keyMaker.destinationKey(
                FilePaths::folderOf(rename.location), FilePaths::fileName(rename.location), rename.newName);
        }
        const qsizetype companion = index - count;
        // Finds the row that owns a companion slot. With starts 0, 2, 2, 5, slot 2 gives the first
        // larger start at position 3, so row 2; row 1, which has no companions, is passed over.
        const qsizetype row = std::upper_bound(plan.firstCompanion.cbegin(), plan.firstCompanion.cend(), companion)
            - plan.firstCompanion.cbegin() - 1;
        const Entry entry = entryAt(row);
        const QString& name = entry.companions->at(companion - plan.firstCompanion.at(row)).name;
        const QString& videoName = plan.renames.at(row).newName;
        return keyMaker.destinationKey(FilePaths::folderOf(entry.location), name,
            companionNewName(
                name, FilePaths::fileName(entry.location), entry.extension, videoName, lowercaseExtension));
    };
    // Needs every slice finished, since keyOf reads the rendered names back from plan.renames.
    const DestinationHasher::Firsts firsts = DestinationHasher::firstOfEach(facts, keyOf, settings.runSlices);
    const std::vector<qsizetype>& first = firsts.first;
    const std::vector<int>& wanted = firsts.wanted;
    const auto verdictOf = [&](size_t index) {
        const DestinationFacts& fact = facts[index];
        // Excessive length outranks the other conflicts, but a file that keeps its name is not
        // blocked by it.
        if (fact.tooLong && !fact.unchanged)
            return RenamePlanner::Verdict::tooLong;
        // Entries with the same destination read one shared count through their first index: if
        // first[3] is 0, entry 3 looks at wanted[0], as entry 0 does.
        return RenamePlanner::verdict(
            fact.unchanged, wanted[static_cast<size_t>(first[index])], fact.itself, [&fact] { return fact.taken; });
    };

    using RenamePlanner::Verdict;
    // Each row's statuses follow from the counts alone: the rows are decided by slices too.
    plan.statuses = QList<RenameStatus>(count, RenameStatus::unchanged());
    // Starting as unchanged lets the deciding pass skip companions that keep their names.
    plan.companionStatuses = QList<RenameStatus>(companions, RenameStatus::unchanged());
    RenameStatus* const statusAt = plan.statuses.data();
    RenameStatus* const companionStatusAt = plan.companionStatuses.data();
    const auto decide = [&](qsizetype begin, qsizetype end) {
        for (qsizetype row = begin; row < end; ++row) {
            RenameStatus status = RenamePlanner::statusOf(verdictOf(static_cast<size_t>(row)));
            const qsizetype firstFollower = firstCompanionAt[row];
            const qsizetype followers = firstCompanionAt[row + 1] - firstFollower;
            for (qsizetype i = 0; i < followers; ++i) {
                const Verdict verdict = verdictOf(static_cast<size_t>(count + firstFollower + i));
                if (verdict == Verdict::unchanged)
                    continue;
                // The companion keeps its own verdict, even when its video is held back by another
                // one. A video that already has a conflict keeps that reason, because only a ready
                // status is replaced below.
                companionStatusAt[firstFollower + i] = RenamePlanner::statusOf(verdict);
                // The first companion that cannot move holds its video back.
                if (verdict != Verdict::ready && status.kind() == RenameStatus::Case::ready)
                    status = RenamePlanner::companionConflict(verdict, entryAt(row).companions->at(i).name);
            }
            statusAt[row] = std::move(status);
        }
    };
    if (settings.runSlices)
        settings.runSlices(count, decide);
    else
        decide(0, count);
    return plan;
}

} // namespace RenamePipeline
