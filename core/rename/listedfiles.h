// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/filesystem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

// The files of a list, each one once. A candidate is the same file as one listed when its path has
// the same key (FilePaths::listKey) or when it names the same file on disk (device and inode):
// another spelling, a path through a linked folder, a second hard link.
class ListedFiles
{
public:
    // A file already in the list, with the identity it had when it was added (a rename keeps it).
    void addListed(const QString& location, const std::optional<Platform::FileIdentity>& identity);

    // Whether the candidate is a file not listed yet; when it is, it is listed from now on and
    // takenIdentity() is its identity.
    bool take(const QString& location);
    // The same with the candidate's identity already read (Platform::fileIdentity), for callers
    // that read many at once.
    bool take(const QString& location, const std::optional<Platform::FileIdentity>& identity);
    const std::optional<Platform::FileIdentity>& takenIdentity() const { return m_taken; }

private:
    struct Holder
    {
        QString location;
        // Whether the identity was read from the disk in this round, rather than remembered.
        bool current = false;
    };

    QSet<QString> m_keys;
    QHash<Platform::FileIdentity, Holder> m_identities;
    std::optional<Platform::FileIdentity> m_taken;
};
