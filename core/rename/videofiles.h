// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/filesystem.h"

#include <QStringList>
#include <functional>

// Told, at every entry looked at, how many files were taken so far; returning false stops the walk.
using CollectProgress = std::function<bool(qsizetype taken)>;

// Told of every folder a walk reads, so that what the walk saw need not be read again: entered
// just before the folder is read (its path ends in "/"), then each of its entries but "." and "..",
// hidden ones too, then left once it was read to its end; a walk that stops is left unfinished. The
// entries of a folder inside come between its own entered and left.
class WalkObserver
{
public:
    virtual ~WalkObserver() = default;
    virtual void entered(const QString& folder) = 0;
    virtual void saw(const QString& folder, const Platform::WalkedEntry& entry) = 0;
    virtual void left(const QString& folder) = 0;
};

// The video files at some locations: a file as it is, a folder walked for files with video
// extensions (hidden entries neither taken nor entered; folders, devices, pipes and sockets never
// taken), all sorted in natural order of their paths. Names in a folder that are not valid UTF-8
// cannot be named again and are skipped; skippedNames, when given, counts those that would have
// been taken or entered. A walk that progress stops gives what it had taken, unsorted.
QStringList collectVideoFiles(const QStringList& locations, qsizetype* skippedNames = nullptr,
    const CollectProgress& progress = {}, WalkObserver* observer = nullptr);

// Ascending, stable, case-insensitive, with runs of digits compared by their value.
void sortNaturally(QStringList& paths);
