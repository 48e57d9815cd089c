// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

// Whether a new name can be applied to a file.
class RenameStatus
{
public:
    enum class Case {
        ready,
        unchanged,
        conflict,
    };

    static RenameStatus ready() { return RenameStatus(Case::ready); }
    static RenameStatus unchanged() { return RenameStatus(Case::unchanged); }
    static RenameStatus conflict(QString reason) { return RenameStatus(Case::conflict, std::move(reason)); }

    Case kind() const { return m_case; }
    // Why a conflict is one, for the user; empty otherwise.
    const QString& reason() const { return m_reason; }

    friend bool operator==(const RenameStatus&, const RenameStatus&) = default;

private:
    explicit RenameStatus(Case kind, QString reason = QString())
        : m_case(kind)
        , m_reason(std::move(reason))
    { }

    Case m_case;
    QString m_reason;
};

namespace RenamePlanner {

struct Rename
{
    QString location; // absolute path of the file
    QString newName; // one path component
};

using ExistenceTest = std::function<bool(const QString& path)>;

// One status per rename, in order. The existence test is asked only for destinations that are
// neither wanted twice nor the file itself.
QList<RenameStatus> plan(const QList<Rename>& renames, const ExistenceTest& exists);

// What planning needs to know of one rename by itself: the comparison keys of its destination and
// of its location, and whether the new name is the current one. Computing them is most of the
// planner's work, and each rename's are independent of the others', so that a caller with many
// renames may compute them on several threads (one KeyMaker per thread).
struct RenameKeys
{
    QString destination;
    QString location;
    bool unchanged = false;
};

class KeyMaker
{
public:
    RenameKeys keys(const Rename& rename);
    // The same for the file called currentName in folder (which ends with "/").
    RenameKeys keys(QStringView folder, const QString& currentName, const QString& newName);
    // Only the destination's key of those: what telling two destinations apart needs.
    QString destinationKey(QStringView folder, const QString& currentName, const QString& newName);

    // Whether those keys are made from the whole path; otherwise each is the folder's key (ending
    // with "/") followed by the name's key (FilePaths::nameKey).
    static bool keysOfTheWholePath(QStringView folder, QStringView currentName, QStringView newName);
    QString folderKey(QStringView folder);

private:
    // Neighbouring renames are mostly in one folder, whose key is kept.
    QString m_lastFolder;
    QString m_lastFolderKey;
};

// The same plan from keys made beforehand (keys[i] of renames[i]), with the test told which rename
// it is asked for.
using IndexedExistenceTest = std::function<bool(qsizetype index, const QString& path)>;
QList<RenameStatus> plan(
    const QList<Rename>& renames, const QList<RenameKeys>& keys, const IndexedExistenceTest& exists);

// The pieces of a plan, for callers whose renames come in groups (a video and its companions).

// Which rule decides a rename.
enum class Verdict {
    unchanged,
    ready,
    wantedTwice,
    takenOnDisk,
    // Only for companions: the video's new stem and the rest of the companion's name are too long.
    tooLong,
};

// The first of the rules that applies to a rename: whether its new name is its current one, how
// many renames want its destination, whether the destination is the file itself in another letter
// case; destinationTaken() is asked only when the rules need the disk.
template<typename Taken> Verdict verdict(bool unchanged, int wanted, bool itself, const Taken& destinationTaken)
{
    if (unchanged)
        return Verdict::unchanged;
    if (wanted > 1)
        return Verdict::wantedTwice;
    // A change of letter case alone finds the file itself at the destination: no conflict.
    if (!itself && destinationTaken())
        return Verdict::takenOnDisk;
    return Verdict::ready;
}
RenameStatus statusOf(Verdict verdict);
// The conflict of a video whose companion (named) cannot move for that reason.
RenameStatus companionConflict(Verdict verdict, const QString& companion);

} // namespace RenamePlanner
