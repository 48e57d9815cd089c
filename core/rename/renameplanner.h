#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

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

// What planning needs to know of one rename by itself: the comparison key of its destination and
// its hash, whether that key is the location's own (a change of letter case alone), and whether
// the new name is the current one. Computing them is most of the planner's work, and each
// rename's are independent of the others', so that a caller with many renames may compute them
// on several threads (one KeyMaker per thread).
struct RenameKeys
{
    QString destination;
    size_t destinationHash = 0;
    bool destinationIsLocation = false;
    bool unchanged = false;
};

class KeyMaker
{
public:
    RenameKeys keys(const Rename& rename);

private:
    QString folderKey(QStringView folder);

    // Neighbouring renames are mostly in one folder, whose key is kept.
    QString m_lastFolder;
    QString m_lastFolderKey;
};

// The same plan from keys made beforehand (keys[i] of renames[i]), with the test told which rename
// it is asked for.
using IndexedExistenceTest = std::function<bool(qsizetype index, const QString& path)>;
QList<RenameStatus> plan(
    const QList<Rename>& renames, const QList<RenameKeys>& keys, const IndexedExistenceTest& exists);
// The same with the answers known beforehand: destinationExists[i] tells whether something is at
// the destination of renames[i], wherever the plan above would ask (it is not read elsewhere).
QList<RenameStatus> plan(const QList<RenameKeys>& keys, const std::vector<char>& destinationExists);

} // namespace RenamePlanner
