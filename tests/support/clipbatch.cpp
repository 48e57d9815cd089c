// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipbatch.h"

#include "statefolder.h"

#include <QStringList>

namespace ClipBatch {

// Makes numbered test files, works out what a folder holds after part of them were renamed, and
// lets a test hold the renaming thread at a chosen move. The test calls waitUntilReached, looks at
// the folder, then calls open, without which the held thread waits on.
QString oldName(int i)
{
    return QStringLiteral("clip %1.mkv").arg(i, 4, 10, QChar(u'0'));
}

QString newName(int i)
{
    return QStringLiteral("X clip %1.mkv").arg(i, 4, 10, QChar(u'0'));
}

FileMap expectedFiles(int count, int renamed)
{
    FileMap files;
    for (int i = 0; i < count; ++i)
        files.insert(i < renamed ? newName(i) : oldName(i), QByteArray("contents of ") + oldName(i).toUtf8() + '\n');
    return files;
}

void writeClips(const QString& folder, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(oldName(i));
    writeDistinctFiles(folder, names);
}

MoveGate::MoveGate(int stopBefore)
    : m_stopBefore(stopBefore)
{ }

void MoveGate::beforeMove()
{
    std::unique_lock lock(m_mutex);
    // Counts from 1: with m_stopBefore 3, two calls return at once and the third blocks before its
    // move.
    if (++m_moves != m_stopBefore)
        return;
    m_reached = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_open; });
}

void MoveGate::waitUntilReached()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_reached; });
}

void MoveGate::open()
{
    const std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

} // namespace ClipBatch
