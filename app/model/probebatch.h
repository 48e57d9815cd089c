#pragma once

#include "probe/proberesult.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class QProcess;
class QTimer;

// One call's worth of ffprobe runs: at most maxRunning processes at a time, driven by the owner's
// event loop, each result handed to the handler in the order the runs finish. A run that passes the
// time limit is stopped and fails with a message that says so.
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

    ProbeBatch(QList<File> files, QString ffprobePath, int timeoutSeconds, Handler handler, QObject* parent);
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
    void launchNext();
    // Starts runs while there is room, one per pass of the event loop.
    void fill();
    // Takes a run out of the running ones; nothing when it was taken already.
    std::optional<QUuid> take(QProcess* process);
    void finishRun(QProcess* process, bool started);
    void timeOut(QProcess* process);
    void kill(QProcess* process);
    void report(const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText);
    void settle();

    QList<File> m_files;
    QString m_ffprobePath;
    int m_timeoutSeconds;
    Handler m_handler;
    qsizetype m_next = 0;
    struct Run
    {
        QUuid id;
        QTimer* timer;
    };
    QHash<QProcess*, Run> m_running;
    bool m_finished = false;
    bool m_fillScheduled = false;
};
