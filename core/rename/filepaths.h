// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// Names of files and folders, and the keys by which two of them are the same file. Each has one
// home here, so that the file list, the planner, the renamer and the command line cannot disagree.
// A location is the path of a file; its last component follows its last "/".
namespace FilePaths {

// The last component of a location (the whole text when it has no "/").
QString fileName(QStringView location);
QStringView fileNameView(QStringView location);
// The folder of a location with its final "/" (empty when it has no "/").
QStringView folderOf(QStringView location);
// The location of the file called name in the same folder.
QString sibling(QStringView location, QStringView name);
// The last component of a path as a person types it: slashes at its end do not count ("a/b/" is
// "b"), and "/" alone stays "/".
QString lastComponent(const QString& path);

// The folder of a location as one path: "." and ".." resolved, no doubled or final "/" (except "/"
// itself), so that two spellings of one folder are one.
QString folderKey(QStringView location);

// The file list's key: the absolute path with "." and ".." resolved and doubled slashes removed.
// Two spellings of one path are one entry of the list.
QString listKey(const QString& location);

// The planner's key of a path: standardised, lower-cased, with canonically equivalent texts
// (precomposed or decomposed accents) alike, so that names that a case-insensitive or normalising
// volume takes for one file have one key.
QString plannerKey(const QString& path);
// The same key for a name (one component), cheaper than the whole path's.
QString nameKey(const QString& name);

// Whether two names differ by letter case or canonical equivalence alone: a move from one to the
// other may find the file itself at its destination.
bool sameIgnoringCase(const QString& first, const QString& second);
// Whether two names are canonically equivalent (the same text in either normal form).
bool canonicallyEqual(const QString& first, const QString& second);

} // namespace FilePaths
