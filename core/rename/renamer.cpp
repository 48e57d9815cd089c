// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamer.h"

#include "rename/filepaths.h"

#include <QCoreApplication>
#include <QUuid>
#include <cerrno>

QString RenameError::message() const
{
    return QCoreApplication::translate("RenameError", "Esiste già un file che si chiama «%1».").arg(m_name);
}

namespace Renamer {

QString Failure::description() const
{
    if (const auto* own = std::get_if<RenameError>(&error))
        return own->message();
    return std::get<Platform::FileSystemError>(error).description();
}

Expected<Move, Failure> plan(const QString& location, const QString& newName)
{
    // A name is one path component: anything else would move the file elsewhere or, cut at a
    // NUL by the system, give it another name than the one asked for.
    const bool oneComponent = !newName.isEmpty() && newName != u"." && newName != u".." && !newName.contains(u'/')
        && !newName.contains(QChar(0)) && !location.contains(QChar(0));
    if (!oneComponent)
        return Failure{Platform::FileSystemError{EINVAL, newName, qt_error_string(EINVAL)}};
    Move move{location, FilePaths::sibling(location, newName), QString()};
    // Only the letter case changes (or nothing): on a volume that ignores case the file is its
    // own destination, so it moves away under a hidden name first.
    if (FilePaths::sameIgnoringCase(FilePaths::fileName(location), newName)) {
        const QString temporaryName
            = QString::fromUtf16(temporaryPrefix) + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        move.temporary = FilePaths::sibling(location, temporaryName);
    }
    return move;
}

Expected<QString, Failure> perform(const Move& move, const std::function<void()>& betweenSteps)
{
    if (move.temporary.isEmpty()) {
        if (Platform::itemExists(move.to))
            return Failure{RenameError::destinationExists(FilePaths::fileName(move.to))};
        if (const auto error = Platform::moveNoReplace(move.from, move.to))
            return Failure{*error};
        return move.to;
    }
    if (const auto error = Platform::moveNoReplace(move.from, move.temporary))
        return Failure{*error};
    if (betweenSteps)
        betweenSteps();
    if (const auto error = Platform::moveNoReplace(move.temporary, move.to)) {
        Platform::moveNoReplace(move.temporary, move.from);
        return Failure{*error};
    }
    return move.to;
}

std::optional<Failure> step(const QString& from, const QString& to)
{
    if (const auto error = Platform::moveNoReplace(from, to))
        return Failure{*error};
    return std::nullopt;
}

Expected<QString, Failure> rename(const QString& location, const QString& newName)
{
    const Expected<Move, Failure> planned = plan(location, newName);
    if (!planned)
        return planned.error();
    return perform(*planned);
}

} // namespace Renamer
