// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/folderlistings.h"
#include "rename/keyhash.h"
#include "rename/renamepipeline.h"
#include "rename/renameplanner.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

// What planning needs of one destination, found for each file by itself and on any thread. The
// destination's key is hashed, not kept: keys are compared only where two hashes meet, which
// happens for real conflicts alone.
struct DestinationFacts
{
    quint64 hash = 0; // of the planner's key of the destination
    bool unchanged = false; // the new name is the current one
    bool itself = false; // the destination is the file itself in another letter case
    bool taken = false; // something is at the destination (asked only for a name that changes)
    bool tooLong = false; // a companion's new name longer than a file name may be
};

// Makes the facts of a video's rename and then of its companions'. Names of ASCII characters only
// (nearly all) are read where they are, without making their keys; a companion's key is its video's
// new stem's, made once, followed by the rest of its name's, made when the companion was found
// (RenamePipeline::CompanionTail). Anything else goes through the planner's keys; both give the
// same facts. Whether a companion's new name is taken is answered by the listings when they can
// rule it out, by the disk otherwise. One per thread.
class DestinationHasher
{
public:
    DestinationHasher(
        const RenamePlanner::ExistenceTest& exists, bool lowercaseExtension, const FolderListings* listings = nullptr);

    DestinationFacts video(
        const QString& location, const QString& currentName, const QString& extension, const QString& newName);
    // A companion of the last video, which follows it to its new name (RenamePipeline::companionNewName).
    DestinationFacts companion(const RenamePipeline::Companion& companion);

    // For every destination, the index of the first one with the same key, and for that first one
    // how many want it (0 for the others).
    struct Firsts
    {
        std::vector<qsizetype> first;
        std::vector<int> wanted;
    };
    // keyOf(index, maker) makes a key again, only when two hashes are equal; it may be called from
    // several threads at once when the runner spreads the work, each with a maker of its own.
    using KeyOf = std::function<QString(qsizetype index, RenamePlanner::KeyMaker& maker)>;
    static Firsts firstOfEach(const std::vector<DestinationFacts>& facts, const KeyOf& keyOf,
        const RenamePipeline::SliceRunner& runSlices = {});

private:
    using Hash = KeyHash::Hash;

    DestinationFacts fromKeys(const RenamePlanner::RenameKeys& keys) const;
    DestinationFacts throughTheKeys(const QString& name);
    DestinationFacts readingTheName(const QString& name);
    const Hash& folderHash(QStringView folder);
    void prepareCompanions();
    bool takenOnDisk(QStringView rest, bool lowercaseTheExtension) const;

    const RenamePlanner::ExistenceTest& m_exists;
    bool m_lowercaseExtension;
    const FolderListings* m_listings;
    RenamePlanner::KeyMaker m_keyMaker;
    QString m_lastFolder;
    Hash m_lastFolderHash;
    qsizetype m_lastFolderKeyLength = 0;
    const FolderListings::Listing* m_lastFolderListing = nullptr;

    // The last video.
    const QString* m_location = nullptr;
    QStringView m_folder;
    const QString* m_currentName = nullptr;
    const QString* m_extension = nullptr;
    const QString* m_newName = nullptr;
    bool m_unchanged = false;
    // Its keys are the folder's followed by the name's.
    bool m_keysSplit = false;
    // Its keys when its names are not all ASCII, else empty.
    RenamePlanner::RenameKeys m_keys;
    bool m_keysMade = false;
    // What its companions share, made with the first of them.
    bool m_prepared = false;
    qsizetype m_oldStemLength = 0;
    QStringView m_oldStem;
    QStringView m_newStem;
    Hash m_oldStemHash; // of the folder's key and the stem's
    Hash m_newStemHash;
    Hash m_newStemAsciiHash; // of the new stem alone, for ASCII names
    Hash m_newStemCoarseHash; // of FolderListings::coarseKey
    qsizetype m_newStemBytes = 0;
    bool m_stemsAlike = false; // the old and new stems have one key
    bool m_stemsEqual = false; // canonically equal
};
