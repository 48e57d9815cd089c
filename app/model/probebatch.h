#pragma once

#include "probe/proberesult.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class QThreadPool;

// One call's worth of ffprobe runs: at most maxRunning at a time on worker threads, each result
// handed to the handler on the owner's thread in the order the runs finish.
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

    // The pool must outlive every run it was given: its owner waits for it before the batch goes.
    ProbeBatch(QList<File> files, QString ffprobePath, QThreadPool* pool, Handler handler, QObject* parent);

    // Starts the first runs; the batch deletes itself once every result was handled.
    void start();

private:
    void launchNext();
    void finish(const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText);

    QList<File> m_files;
    QString m_ffprobePath;
    QThreadPool* m_pool;
    Handler m_handler;
    qsizetype m_next = 0;
    int m_running = 0;
};
