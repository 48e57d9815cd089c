// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

// Runs one batch of moves on a thread of its own, so that the interface thread never makes a move
// and keeps drawing. The work reports how far it got through setHandled and looks at cancelFlag
// before each move; the owner hears of progress and of the end on its own thread.
class BatchRunner : public QObject
{
    Q_OBJECT

public:
    using Work = std::function<void(BatchRunner& runner)>;

    BatchRunner(qsizetype total, Work work, QObject* parent = nullptr);
    // Stops the batch before its next move and waits for it.
    ~BatchRunner() override;

    void start();
    // The batch stops before its next move; the moves made stay made.
    void cancel() { m_cancel.store(true); }
    bool cancelRequested() const { return m_cancel.load(); }
    // Waits for the work to end; its results are then safe to read on this thread.
    void wait();
    bool finished() const { return m_finished; }

    qsizetype total() const { return m_total; }
    qsizetype handled() const { return m_handled.load(); }

    // For the work, on its thread.
    const std::atomic<bool>* cancelFlag() const { return &m_cancel; }
    void setHandled(qsizetype handled) { m_handled.store(handled); }

    static constexpr int progressIntervalMilliseconds = 50;

Q_SIGNALS:
    // On the owner's thread, at most every progressIntervalMilliseconds while the count moves.
    void progressed(qsizetype handled, qsizetype total);
    // On the owner's thread, once, after the work ended.
    void workFinished();

private:
    void reportProgress();
    Q_INVOKABLE void noticeEnd();

    qsizetype m_total;
    Work m_work;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<qsizetype> m_handled{0};
    qsizetype m_reported = 0;
    bool m_finished = false;
    QTimer m_progress;
};
