// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/renameplanner.h"

#include <QList>
#include <QString>
#include <functional>
#include <span>

class FolderListings;
struct CompiledTemplate;
struct MediaInfo;
struct RenameTemplate;

// The road from listed files to their planned renames, one for the window and the command line:
// every new name is rendered through the template, then all of them are planned together.
namespace RenamePipeline {

// What planning reads of a companion's name, made once when it was found for its video's name:
// the rest of the name after the video's stem, so that a new name need not be read again.
struct CompanionTail
{
    qsizetype stemLength = -1; // of the video's name it was made for; -1 when not made
    bool stemAsTheVideo = false; // the name starts with the video's stem, letter case included
    bool asciiRest = false;
    bool upperCaseExtension = false;
    qsizetype restLength = 0;
    // The hash of the rest's key (DestinationHasher::Hash).
    quint64 restHash = 0;
    quint64 restPower = 1;

    friend bool operator==(const CompanionTail&, const CompanionTail&) = default;
};

// A file that moves with a listed video (see Companions): its name in the video's folder and, once
// planned, its status. It moves only when its video does, and the video only when each of its
// companions can move too. Its new name follows from the video's (companionNewName).
struct Companion
{
    QString name;
    RenameStatus status = RenameStatus::unchanged();
    CompanionTail tail = {};

    // A companion found for the video called videoName, with its tail.
    static Companion of(const QString& name, const QString& videoName, const QString& videoExtension);

    friend bool operator==(const Companion&, const Companion&) = default;
};

// One listed file as the pipeline reads it.
struct Entry
{
    const QString& location;
    // Split from the file's name when it was listed.
    const QString& extension;
    // What is known of the file: its name's values, with ffprobe's and the user's over them.
    const MediaInfo& info;
    // The files that follow it, or nothing.
    const QList<Companion>* companions = nullptr;
};

// Runs work(begin, end) over slices that cover [0, count), in any order and on any threads, and
// returns when all are done.
using SliceRunner
    = std::function<void(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work)>;

struct Settings
{
    // Nothing when the pattern does not compile: every file then keeps its name.
    const CompiledTemplate* compiled = nullptr;
    const RenameTemplate* options = nullptr;
    // Whether something is at a path; the disk's answer when not given.
    RenamePlanner::ExistenceTest exists;
    // All on the calling thread when not given.
    SliceRunner runSlices;
    // Listings of the companions' folders, which answer for most of their new names without a look
    // at the disk (only when exists is the disk's answer); every name is looked up when not given.
    const FolderListings* listings = nullptr;
};

struct Plan
{
    QList<RenamePlanner::Rename> renames;
    QList<RenameStatus> statuses;
    // The statuses of the companions of every entry, one after the other in the order the entries
    // gave them; a video in conflict because of one of them names it in its reason.
    QList<RenameStatus> companionStatuses;
    QList<qsizetype> firstCompanion; // of each entry, and the total at the end

    std::span<const RenameStatus> companionStatusesOf(qsizetype entry) const
    {
        return {companionStatuses.constData() + firstCompanion.at(entry),
            static_cast<size_t>(firstCompanion.at(entry + 1) - firstCompanion.at(entry))};
    }
};

// The name a file gets: the template's, or its current name when there is no template.
QString newName(const MediaInfo& info, const QString& extension, const QString& currentName,
    const CompiledTemplate* compiled, const RenameTemplate& options);

// The new name of a video's companion for the video's rename from currentName (whose extension is
// given) to newName: the video's new stem and the rest of the companion's name. Companions follow
// only a video whose name changes; otherwise the companion keeps its name.
QString companionNewName(const QString& companion, const QString& currentName, const QString& extension,
    const QString& newName, bool lowercaseExtension);

// Renders and plans entryAt(0) … entryAt(count - 1) with their companions, all destinations under
// the same rules; entryAt may be called from several threads at once when the runner spreads the
// work. Rendering, the planner's keys and the look at the disk are done for each file by itself, so
// they are what the runner spreads.
Plan plan(qsizetype count, const std::function<Entry(qsizetype index)>& entryAt, const Settings& settings);

} // namespace RenamePipeline
