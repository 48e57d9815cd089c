// SPDX-License-Identifier: GPL-3.0-or-later

#include "folderwatcher.h"

#include <QElapsedTimer>
#include <QFileInfo>

FolderWatcher::FolderWatcher(int nativeLimit, QObject* parent)
    : QObject(parent)
    , m_nativeLimit(nativeLimit)
{
    // Reported once, a moment after the first change: a burst of changes (a whole batch of files
    // copied in) costs one report, and none waits much longer than the moment.
    m_gather.setSingleShot(true);
    m_gather.setInterval(gatherMilliseconds);
    connect(&m_gather, &QTimer::timeout, this, &FolderWatcher::report);
    m_poller.setInterval(pollMilliseconds);
    connect(&m_poller, &QTimer::timeout, this, &FolderWatcher::pollAll);
    connect(&m_native, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
        if (!m_uses.contains(folder))
            return;
        changed(folder);
        // The system drops the watch of a folder that was deleted or moved away.
        if (!m_native.directories().contains(folder))
            poll(folder);
    });
}

void FolderWatcher::addFolders(const QStringList& folders)
{
    QStringList added;
    for (const QString& folder : folders) {
        if (m_uses[folder]++ == 0)
            added.append(folder);
    }
    if (!added.isEmpty())
        watch(added);
}

void FolderWatcher::addFolderUses(const QList<std::pair<QString, int>>& uses)
{
    QStringList added;
    for (const auto& [folder, count] : uses) {
        int& used = m_uses[folder];
        if (used == 0)
            added.append(folder);
        used += count;
    }
    if (!added.isEmpty())
        watch(added);
}

void FolderWatcher::removeFolders(const QStringList& folders)
{
    QStringList gone;
    for (const QString& folder : folders) {
        const auto uses = m_uses.find(folder);
        if (uses == m_uses.end() || --*uses > 0)
            continue;
        m_uses.erase(uses);
        m_changed.remove(folder);
        if (m_polled.remove(folder) == 0)
            gone.append(folder);
    }
    if (!gone.isEmpty()) {
        m_native.removePaths(gone);
        // Watches were given back: the next folders may get one again.
        m_nativeRefused = false;
    }
    if (m_polled.isEmpty())
        m_poller.stop();
}

void FolderWatcher::clear()
{
    m_uses.clear();
    m_toWatch.clear();
    m_nextToWatch = 0;
    const QStringList watched = m_native.directories();
    if (!watched.isEmpty())
        m_native.removePaths(watched);
    m_polled.clear();
    m_changed.clear();
    m_nativeRefused = false;
    m_poller.stop();
    m_gather.stop();
}

FolderWatcher::Stamp FolderWatcher::stampOf(const QString& folder)
{
    const QFileInfo info(folder);
    return {info.isDir(), info.isDir() ? info.lastModified() : QDateTime()};
}

void FolderWatcher::watch(const QStringList& folders)
{
    m_toWatch += folders;
    watchQueued();
}

void FolderWatcher::watchQueued()
{
    // A few folders always at once, so that a small add is followed as soon as it is listed.
    constexpr int atOnce = 4;
    constexpr qint64 budgetMilliseconds = 4;
    QElapsedTimer spent;
    spent.start();
    qsizetype watched = m_native.directories().size();
    for (int done = 0; m_nextToWatch < m_toWatch.size() && (done < atOnce || spent.elapsed() < budgetMilliseconds);
         ++done) {
        const QString folder = m_toWatch.at(m_nextToWatch++);
        // Removed again while it waited, or watched meanwhile under a second use.
        if (!m_uses.contains(folder) || m_polled.contains(folder) || m_native.directories().contains(folder))
            continue;
        const bool room = m_nativeLimit < 0 || watched < m_nativeLimit;
        if (room && !m_nativeRefused && QFileInfo(folder).isDir()) {
            if (m_native.addPath(folder)) {
                ++watched;
                continue;
            }
            // Out of watches: asking for more would only fail again (and warn) once per folder.
            m_nativeRefused = true;
        }
        poll(folder);
    }
    if (m_nextToWatch < m_toWatch.size()) {
        if (!m_watchScheduled) {
            m_watchScheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_watchScheduled = false;
                watchQueued();
            });
        }
        return;
    }
    m_toWatch.clear();
    m_nextToWatch = 0;
}

void FolderWatcher::poll(const QString& folder)
{
    m_polled.insert(folder, stampOf(folder));
    if (!m_poller.isActive())
        m_poller.start();
}

void FolderWatcher::changed(const QString& folder)
{
    m_changed.insert(folder);
    if (!m_gather.isActive())
        m_gather.start();
}

void FolderWatcher::pollAll()
{
    qsizetype watched = m_native.directories().size();
    for (auto entry = m_polled.begin(); entry != m_polled.end();) {
        const Stamp now = stampOf(entry.key());
        if (now == entry.value()) {
            ++entry;
            continue;
        }
        entry.value() = now;
        changed(entry.key());
        // A folder that is back goes to the system's notifications again when there is room.
        const bool room = m_nativeLimit < 0 || watched < m_nativeLimit;
        if (now.exists && room && !m_nativeRefused && m_native.addPath(entry.key())) {
            ++watched;
            entry = m_polled.erase(entry);
        } else {
            ++entry;
        }
    }
    if (m_polled.isEmpty())
        m_poller.stop();
}

void FolderWatcher::report()
{
    if (!m_changed.isEmpty())
        Q_EMIT foldersChanged(std::exchange(m_changed, {}));
}
