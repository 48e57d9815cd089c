// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/filesystem.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>

// The files that players and media servers find beside a video by its name (subtitles, the media
// centres' .nfo, artwork): they are renamed with the video so that they still belong to it.
//
// A companion of a listed video is a file in its folder named after the video's stem, then ".",
// "-" or "_" and anything, or nothing, then one of the extensions below: "Film.2021.srt",
// "Film.2021.ita.forced.srt", "Film.2021-poster.jpg". Its new name is the video's new stem with
// the same rest ("Film (2021).ita.forced.srt").
namespace Companions {

enum class Kind {
    subtitle,
    information,
    artwork,
};

struct Extension
{
    QStringView extension; // lower case, without the dot
    Kind kind;
};

// Every companion extension, in lower case. None is a video extension: a second video is a video.
std::span<const Extension> extensions();

// The kind of the last extension of a file name, in any letter case, when it is a companion's.
std::optional<Kind> kindOf(QStringView fileName);

// Whether a file name as the system gives it (bytes) may have a companion extension: it does in
// some letter case, or the extension is not ASCII and its decoded name is to be asked (kindOf).
bool mayHaveCompanionExtension(QByteArrayView fileName);

// The names of the entries that may be companions: files (or links to files) with a companion
// extension, in no particular order.
QStringList candidatesIn(const QList<Platform::FolderEntry>& entries);

// A listed file of one folder. Only a video (a video extension) has companions, but every listed
// file is kept from being one.
struct Listed
{
    QStringView name;
    QStringView extension; // without the dot, as split from the name when it was listed
};

// For each listed file, the names among candidates that follow it, sorted. A candidate follows the
// video whose stem it starts with exactly (letter case included), or when there is none the one it
// starts with in another letter case; the longest such stem wins, and of equal stems the first
// listed. A candidate that is itself listed follows nothing.
QList<QStringList> match(const QList<Listed>& listed, const QStringList& candidates);

// Runs work(begin, end) over slices of [0, count) on any threads; all on this one when empty.
using SliceRunner
    = std::function<void(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work)>;

// The entries of a folder with a companion extension, as Platform::listFolder reads them; may be
// called from several threads at once.
using FolderReader = std::function<QList<Platform::FolderEntry>(const QString& folder)>;
QList<Platform::FolderEntry> readFolder(const QString& folder);

// For each listed file (locations[i], extensions[i]), its companions: each folder is read once,
// with every listed file of it, folders side by side when a runner is given. Folders are compared by
// their cleaned paths.
QList<QStringList> find(const QStringList& locations, const QStringList& extensions, const SliceRunner& runSlices = {},
    const FolderReader& read = readFolder);

// The length of the part of a video's name that its companions start with: the name without its
// extension.
qsizetype stemLength(QStringView name, QStringView extension);

// A companion's new name: the video's new stem, then the companion's name after the video's old
// stem (stemLength code units), with its extension lower-cased when the template says so.
QString newName(QStringView companion, qsizetype stemLength, QStringView newStem, bool lowercaseExtension);

} // namespace Companions
