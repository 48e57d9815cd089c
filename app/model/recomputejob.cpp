// SPDX-License-Identifier: GPL-3.0-or-later

#include "recomputejob.h"

#include <QMetaObject>
#include <utility>

// Works out the outcome for a copied list on a worker thread; start() launches it, m_done
// publishes it, and the take functions hand it out once.
RecomputeJob::RecomputeJob(Input input, QObject* parent)
    : QObject(parent)
    , m_input(std::move(input))
{ }

RecomputeJob::~RecomputeJob()
{
    // The thread uses members through this, so it has to end before they are destroyed.
    wait();
}

void RecomputeJob::start()
{
    m_thread = std::thread([this] {
        const QList<MediaItem>& listed = m_input.listed;
        m_outcome = ListNames::compute(
            listed.size(), [&listed](qsizetype row) -> const MediaItem& { return listed.at(row); }, m_input.selected,
            ListNames::Cores::allButOne);
        // Set after m_outcome is written: the release pairs with the acquire in isDone(), so a
        // reader that sees true also sees the whole outcome.
        m_done.store(true, std::memory_order_release);
        // Queued to the job itself: if it is deleted first, the call is dropped with it.
        QMetaObject::invokeMethod(this, &RecomputeJob::finished, Qt::QueuedConnection);
    });
}

void RecomputeJob::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

QList<MediaItem> RecomputeJob::takeListed()
{
    if (!isDone())
        return {};
    return std::exchange(m_input.listed, {});
}

ListNames::Outcome RecomputeJob::takeOutcome()
{
    if (!isDone())
        return {};
    return std::exchange(m_outcome, {});
}
