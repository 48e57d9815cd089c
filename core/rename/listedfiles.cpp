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
    // Each key and identity is hashed once: inserted at once, and taken out again when the
    // candidate turns out to be listed after all.
    const QString key = FilePaths::listKey(location);
    const qsizetype keys = m_keys.size();
    m_keys.insert(key);
    if (m_keys.size() == keys)
        return false;
    if (identity) {
        const qsizetype identities = m_identities.size();
        Holder& holder = m_identities[*identity];
        if (m_identities.size() == identities) {
            // A remembered identity is read again: the listed file may be gone and its inode reused.
            if (!holder.current)
                holder.current = Platform::fileIdentity(holder.location) == identity;
            if (holder.current) {
                m_keys.remove(key);
                return false;
            }
        }
        holder = Holder{location, true};
    }
    m_taken = identity;
    return true;
}
