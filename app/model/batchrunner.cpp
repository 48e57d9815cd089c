// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchrunner.h"

BatchRunner::BatchRunner(qsizetype total, Work work, QObject* parent)
    : QObject(parent)
    , m_total(total)
    , m_work(std::move(work))
{
    m_progress.setInterval(progressIntervalMilliseconds);
    connect(&m_progress, &QTimer::timeout, this, &BatchRunner::reportProgress);
}

BatchRunner::~BatchRunner()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void BatchRunner::start()
{
    m_progress.start();
    m_thread = std::thread([this] {
        m_work(*this);
        // The owner learns of the end on its own thread; if it is gone by then, so is the call.
        // Named rather than by pointer, so that Qt makes and frees the queued call itself and
        // ThreadSanitizer, which cannot see Qt's locks, sees no hand-over of memory of ours.
        QMetaObject::invokeMethod(this, "noticeEnd", Qt::QueuedConnection);
    });
}

void BatchRunner::wait()
{
    if (m_thread.joinable())
        m_thread.join();
    noticeEnd();
}

void BatchRunner::reportProgress()
{
    const qsizetype handled = m_handled.load();
    if (handled == m_reported)
        return;
    m_reported = handled;
    Q_EMIT progressed(handled, m_total);
}

void BatchRunner::noticeEnd()
{
    if (m_finished)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_finished = true;
    m_progress.stop();
    reportProgress();
    Q_EMIT workFinished();
}
