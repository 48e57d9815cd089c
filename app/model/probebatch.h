// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "probe/probecache.h"
#include "probe/proberesult.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QProcess;
class QTimer;

// One call's worth of ffprobe runs: at most maxRunning processes at a time, driven by the owner's
// event loop, each result handed to the handler in the order the runs finish. A run that passes the
// time limit is stopped and fails with a message that says so.
//
// With a cache, every file is looked up first, on a thread of the batch's own so that a hundred
// thousand look-ups never hold the window: a file read before by the same ffprobe is handed over
// from there without a run, and a run that succeeds is kept for next time (a failure never is).
class ProbeBatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxRunning = 4;

    struct File
    {
        QUuid id;
        QString path;
    };
    using Handler = std::function<void(
        const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText)>;

    // cache: none to run ffprobe on every file.
    ProbeBatch(QList<File> files, QString ffprobePath, int timeoutSeconds, std::shared_ptr<ProbeCache> cache,
        Handler handler, QObject* parent);
    // Kills what still runs and waits a moment for it to end.
    ~ProbeBatch() override;

    // Starts the first runs, one per pass of the event loop from the next one on, so that the cost
    // of starting processes is spread; finished() follows once every file was handled or dropped.
    void start();
    // Kills the runs of these files and drops those not started; their results never come.
    // Returns how many files of the batch were dropped.
    qsizetype drop(const QSet<QUuid>& ids);
    // Kills every run and waits for the processes to end until the deadline; a process that has
    // not ended by then (stuck in the kernel) is left to itself rather than waited for.
    void stop(const QDeadlineTimer& deadline);

Q_SIGNALS:
    void finished();

private:
    // What the look-up thread shares with the batch.
    struct Lookup;
    struct Looked
    {
        qsizetype index = 0;
        std::optional<ProbeCache::Key> key;
        std::optional<ProbeResult> found;
    };
    static void lookUp(const std::shared_ptr<Lookup>& lookup, const QList<File>& files, const QString& ffprobePath,
        const std::shared_ptr<ProbeCache>& cache);
    // Hands over what the look-up thread found, a share at a time.
    void takeLookups();
    void stopLookups(const QDeadlineTimer& deadline);
    void launchNext();
    // Starts runs while there is room, one per pass of the event loop.
    void fill();
    // Takes a run out of the running ones; nothing when it was taken already.
    // and the key in the cache of its file, when asked for.
    std::optional<QUuid> take(QProcess* process, std::optional<ProbeCache::Key>* key = nullptr);
    void finishRun(QProcess* process, bool started);
    void timeOut(QProcess* process);
    void kill(QProcess* process);
    void report(const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText);
    void settle();

    QList<File> m_files;
    QString m_ffprobePath;
    int m_timeoutSeconds;
    std::shared_ptr<ProbeCache> m_cache;
    Handler m_handler;
    // The files neither handled nor dropped yet.
    QSet<QUuid> m_waiting;
    // The files to run ffprobe on, in order, with their keys in the cache.
    struct Queued
    {
        qsizetype index = 0;
        std::optional<ProbeCache::Key> key;
    };
    QList<Queued> m_queued;
    qsizetype m_next = 0;
    std::shared_ptr<Lookup> m_lookup;
    std::thread m_lookupThread;
    QList<Looked> m_looked;
    bool m_takeScheduled = false;
    struct Run
    {
        QUuid id;
        QTimer* timer;
        std::optional<ProbeCache::Key> key;
    };
    QHash<QProcess*, Run> m_running;
    bool m_finished = false;
    bool m_fillScheduled = false;
};
