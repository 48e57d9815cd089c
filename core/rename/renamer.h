#pragma once

#include "common/expected.h"
#include "platform/filesystem.h"

#include <QString>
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

// Gives the file at location (an absolute path) the new name (one path component) in its folder,
// and returns its new path. Never replaces another item; a change of letter case goes through a
// temporary name and moves back when its second step fails.
Expected<QString, Failure> rename(const QString& location, const QString& newName);

} // namespace Renamer
