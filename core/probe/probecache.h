// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "probe/proberesult.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;

// What ffprobe read in files, kept between runs in an SQLite database: ffprobe's start-up is almost
// all of a probe, and a library is added again and again. A result is found again only for the same
// file (device and inode) with the same size and modification time, read by the same ffprobe (path,
// size and modification time); anything else is read afresh. A cache that cannot be opened or read
// is rebuilt, and when even that fails the cache simply finds nothing: it is never an error.
// Safe to use from several threads, and from several processes at once.
class ProbeCache
{
public:
    // Where the file list of the window and the command line keep it:
    // $XDG_CACHE_HOME/tramello/probes.sqlite (~/.cache/tramello/ by default).
    static QString defaultPath();

    // Opens (or creates, with its folder) the cache at path.
    explicit ProbeCache(const QString& path);
    ~ProbeCache();

    ProbeCache(const ProbeCache&) = delete;
    ProbeCache& operator=(const ProbeCache&) = delete;

    // Whether the cache could be opened; without it, find finds nothing and store keeps nothing.
    bool isOpen() const;

    // What identifies a file and the ffprobe that reads it, taken before the run: a file that changes
    // while it is read is then read again next time.
    struct Key
    {
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds since the epoch
        QString prober; // the ffprobe executable, with its own size and modification time

        friend bool operator==(const Key&, const Key&) = default;
    };
    // Nothing when either file cannot be looked at.
    static std::optional<Key> keyOf(const QString& filePath, const QString& ffprobePath);

    std::optional<ProbeResult> find(const Key& key);
    void store(const Key& key, const ProbeResult& result);

    // The stored form of a result, and back (nothing for anything that is not one).
    static QByteArray encode(const ProbeResult& result);
    static std::optional<ProbeResult> decode(const QByteArray& stored);

private:
    bool open();
    bool prepare();
    void close();
    // After a failed statement: a cache found corrupt is rebuilt once.
    void recover(int code);

    QString m_path;
    mutable std::mutex m_mutex;
    sqlite3* m_database = nullptr;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
    bool m_rebuilt = false;
};
