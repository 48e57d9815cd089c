// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/listedfiles.h"

#include "rename/filepaths.h"

void ListedFiles::addListed(const QString& location, const std::optional<Platform::FileIdentity>& identity)
{
    m_keys.insert(FilePaths::listKey(location));
    if (identity)
        m_identities.insert(*identity, Holder{location, false});
}

bool ListedFiles::take(const QString& location)
{
    return take(location, Platform::fileIdentity(location));
}

bool ListedFiles::take(const QString& location, const std::optional<Platform::FileIdentity>& identity)
{
    m_taken.reset();
    const QString key = FilePaths::listKey(location);
    if (m_keys.contains(key))
        return false;
    if (identity) {
        const auto found = m_identities.find(*identity);
        if (found != m_identities.end()) {
            // A remembered identity is read again: the listed file may be gone and its inode reused.
            if (!found->current)
                found->current = Platform::fileIdentity(found->location) == identity;
            if (found->current)
                return false;
        }
        m_identities.insert(*identity, Holder{location, true});
    }
    m_keys.insert(key);
    m_taken = identity;
    return true;
}
