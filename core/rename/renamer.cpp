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

Expected<QString, Failure> rename(const QString& location, const QString& newName)
{
    // A name is one path component: anything else would move the file elsewhere or, cut at a
    // NUL by the system, give it another name than the one asked for.
    const bool oneComponent = !newName.isEmpty() && newName != u"." && newName != u".." && !newName.contains(u'/')
        && !newName.contains(QChar(0)) && !location.contains(QChar(0));
    if (!oneComponent)
        return Failure{Platform::FileSystemError{EINVAL, newName, qt_error_string(EINVAL)}};
    const QString target = FilePaths::sibling(location, newName);

    if (!FilePaths::sameIgnoringCase(FilePaths::fileName(location), newName)) {
        if (Platform::itemExists(target))
            return Failure{RenameError::destinationExists(newName)};
        if (const auto error = Platform::moveNoReplace(location, target))
            return Failure{*error};
        return target;
    }

    // Only the letter case changes (or nothing): on a volume that ignores case the file is its
    // own destination, so it moves away under a hidden name first.
    const QString temporaryName
        = QString::fromUtf16(temporaryPrefix) + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString temporary = FilePaths::sibling(location, temporaryName);
    if (const auto error = Platform::moveNoReplace(location, temporary))
        return Failure{*error};
    if (const auto error = Platform::moveNoReplace(temporary, target)) {
        Platform::moveNoReplace(temporary, location);
        return Failure{*error};
    }
    return target;
}

} // namespace Renamer
