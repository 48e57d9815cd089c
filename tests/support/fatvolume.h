// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A FAT file system in an image file, mounted through FUSE for the life of the object: a volume
// that refuses both moves that never replace and hard links, as USB sticks and SD cards do.
// Needs mkfs.vfat, fusefat and the right to mount (root, or /dev/fuse open to the user).
class FatVolume
{
public:
    FatVolume();
    ~FatVolume();
    FatVolume(const FatVolume&) = delete;
    FatVolume& operator=(const FatVolume&) = delete;

    bool isMounted() const { return m_mounted; }
    // Why it could not be mounted.
    const QString& problem() const { return m_problem; }
    // The mounted folder.
    QString path() const;

private:
    QTemporaryDir m_work;
    bool m_mounted = false;
    QString m_problem;
};
