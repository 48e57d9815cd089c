// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <utility>

// Tells when entries appear in, vanish from or are renamed in a set of folders. Changes are
// gathered for a moment and reported together. Folders are watched through the system's
// notifications; those it refuses (the per-user limit of watches is reached, or a folder came back
// after it had vanished) are looked at once a second instead.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int gatherMilliseconds = 250;
    static constexpr int pollMilliseconds = 1000;

    // nativeLimit: the most folders given to the system's notifications (-1: as many as it takes).
    explicit FolderWatcher(int nativeLimit = -1, QObject* parent = nullptr);

    // Counted: a folder added twice is watched until it has been removed twice.
    void addFolders(const QStringList& folders);
    // The same with the uses counted already: each folder with how many times it is added.
    void addFolderUses(const QList<std::pair<QString, int>>& uses);
    void removeFolders(const QStringList& folders);
    void clear();

    QStringList folders() const { return m_uses.keys(); }
    QStringList polledFolders() const { return m_polled.keys(); }

Q_SIGNALS:
    // The folders where something changed since the last report.
    void foldersChanged(const QSet<QString>& folders);

private:
    struct Stamp
    {
        bool exists = false;
        QDateTime modified;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stampOf(const QString& folder);

    void watch(const QStringList& folders);
    // Gives queued folders to the system's notifications for a few milliseconds, and the rest in
    // later passes of the event loop: a watch can cost the system a fraction of a millisecond per
    // folder, and a large add brings many folders.
    void watchQueued();
    void poll(const QString& folder);
    void changed(const QString& folder);
    void pollAll();
    void report();

    int m_nativeLimit;
    bool m_nativeRefused = false;
    QHash<QString, int> m_uses;
    QStringList m_toWatch;
    qsizetype m_nextToWatch = 0;
    bool m_watchScheduled = false;
    QFileSystemWatcher m_native;
    QHash<QString, Stamp> m_polled;
    QSet<QString> m_changed;
    QTimer m_gather;
    QTimer m_poller;
};
