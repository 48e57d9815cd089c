// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listnames.h"
#include "mediaitem.h"
#include "template/renametemplate.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <thread>

// The names and statuses of the whole list worked out on a thread of its own, from a shared copy
// of the list taken when it began, so that a keystroke in the template never waits for them. The
// model hands the outcome to the rows when it is still the one for its template and its list.
class RecomputeJob : public QObject
{
    Q_OBJECT

public:
    struct Input
    {
        // A shared copy, which costs nothing until the list changes.
        QList<MediaItem> listed;
        RenameTemplate selected;
        // Which of the model's recomputes this is: a later one makes it stale.
        quint64 generation = 0;
    };

    RecomputeJob(Input input, QObject* parent);
    // Waits for the thread.
    ~RecomputeJob() override;

    void start();
    // Waits until the thread is done; the outcome can be taken then, before finished() arrives.
    void wait();
    bool isDone() const { return m_done.load(std::memory_order_acquire); }

    const Input& input() const { return m_input; }
    // Once done: the copy of the list (the model drops it before it writes its own rows) and the
    // outcome.
    QList<MediaItem> takeListed();
    ListNames::Outcome takeOutcome();

Q_SIGNALS:
    // On the thread that owns the job, once the thread is done.
    void finished();

private:
    Input m_input;
    ListNames::Outcome m_outcome;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
