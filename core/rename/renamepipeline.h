#pragma once

#include "rename/renameplanner.h"

#include <QList>
#include <QString>
#include <functional>

struct CompiledTemplate;
struct MediaInfo;
struct RenameTemplate;

// The road from listed files to their planned renames, one for the window and the command line:
// every new name is rendered through the template, then all of them are planned together.
namespace RenamePipeline {

// A file that moves with a listed video (see Companions): its name in the video's folder and, once
// planned, its new name and status. It moves only when its video does, and the video only when
// each of its companions can move too.
struct Companion
{
    QString name;
    QString newName;
    RenameStatus status = RenameStatus::unchanged();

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
};

struct Plan
{
    QList<RenamePlanner::Rename> renames;
    QList<RenameStatus> statuses;
    // The companions of renames[i] with their new names and statuses; a video in conflict because
    // of one of them names it in its reason.
    QList<QList<Companion>> companions;
};

// The name a file gets: the template's, or its current name when there is no template.
QString newName(const MediaInfo& info, const QString& extension, const QString& currentName,
    const CompiledTemplate* compiled, const RenameTemplate& options);

// Gives a video's companions their new names for the video's rename from currentName (whose
// extension is given) to newName: the video's new stem and the rest of their names. They follow only
// a video whose name changes.
void nameCompanions(QList<Companion>& companions, const QString& currentName, const QString& extension,
    const QString& newName, bool lowercaseExtension);

// Renders and plans entryAt(0) … entryAt(count - 1) with their companions, all destinations under
// the same rules; entryAt may be called from several threads at once when the runner spreads the
// work. Rendering, the planner's keys and the look at the disk are done for each file by itself, so
// they are what the runner spreads.
Plan plan(qsizetype count, const std::function<Entry(qsizetype index)>& entryAt, const Settings& settings);

} // namespace RenamePipeline
