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

// The path with its last component replaced by a new name.
QString destination(const QString& location, const QString& newName);
// A path standardised and lower-cased, canonical equivalents alike.
QString destinationKey(const QString& path);

} // namespace RenamePlanner
