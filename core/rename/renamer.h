// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "platform/filesystem.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The renamer's own refusal: an item already has the new name.
class RenameError
{
public:
    enum class Case {
        destinationExists,
    };

    static RenameError destinationExists(QString name) { return RenameError(Case::destinationExists, std::move(name)); }

    Case kind() const { return m_case; }
    const QString& name() const { return m_name; }
    QString message() const;

    friend bool operator==(const RenameError&, const RenameError&) = default;

private:
    RenameError(Case kind, QString name)
        : m_case(kind)
        , m_name(std::move(name))
    { }

    Case m_case;
    QString m_name;
};

namespace Renamer {

inline constexpr char16_t temporaryPrefix[] = u".rinomina-";

// Why a rename did not happen: the renamer's refusal, or the file system's, passed on unchanged.
struct Failure
{
    std::variant<RenameError, Platform::FileSystemError> error;

    // The text shown to the user.
    QString description() const;
};

// One rename, planned before it is made: the file's path, its new path in the same folder and, for
// a change of letter case only, the hidden path it passes through (empty otherwise). The reverse
// move (to, from, temporary) puts the file back the same way.
struct Move
{
    QString from;
    QString to;
    QString temporary;

    Move reversed() const { return {to, from, temporary}; }
    friend bool operator==(const Move&, const Move&) = default;
};

// Gives the file at location (an absolute path) the new name (one path component) in its folder,
// and returns its new path. Never replaces another item; a change of letter case goes through a
// temporary name and moves back when its second step fails.
Expected<QString, Failure> rename(const QString& location, const QString& newName);

// The move that rename would make, with a new temporary name drawn for a change of letter case;
// fails for a new name that is not one path component.
Expected<Move, Failure> plan(const QString& location, const QString& newName);
// Makes a planned move as rename does and returns move.to. betweenSteps, when given, is called
// between the two steps of a change of letter case. After a failure the file is back at
// move.from, or, when even the move back failed, at move.temporary.
Expected<QString, Failure> perform(const Move& move, const std::function<void()>& betweenSteps = {});
// One step of a move, as on its own: from one path to another of the same folder, never replacing.
std::optional<Failure> step(const QString& from, const QString& to);

} // namespace Renamer
