// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <functional>

// Told, at every entry looked at, how many files were taken so far; returning false stops the walk.
using CollectProgress = std::function<bool(qsizetype taken)>;

// The video files at some locations: a file as it is, a folder walked for files with video
// extensions (hidden entries neither taken nor entered; folders, devices, pipes and sockets never
// taken), all sorted in natural order of their paths. Names in a folder that are not valid UTF-8
// cannot be named again and are skipped; skippedNames, when given, counts those that would have
// been taken or entered. A walk that progress stops gives what it had taken, unsorted.
QStringList collectVideoFiles(
    const QStringList& locations, qsizetype* skippedNames = nullptr, const CollectProgress& progress = {});

// Ascending, stable, case-insensitive, with runs of digits compared by their value.
void sortNaturally(QStringList& paths);
