// SPDX-License-Identifier: GPL-3.0-or-later

#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One call's slices, taken in turn by whichever thread is free.
struct Job
{
    qsizetype count = 0;
    qsizetype sliceSize = 0;
    const std::function<void(qsizetype, qsizetype)>* work = nullptr;
    std::atomic<qsizetype> next{0};
    // How many threads may take part; those that come later leave the slices to the others.
    unsigned maxThreads = 0;
    std::atomic<unsigned> joined{0};

    void runSlices()
    {
        if (maxThreads > 0 && joined.fetch_add(1) >= maxThreads)
            return;
        for (;;) {
            const qsizetype begin = next.fetch_add(sliceSize);
            if (begin >= count)
                return;
            (*work)(begin, std::min(count, begin + sliceSize));
        }
    }
};

// Threads of the process's own, waiting for a job. Built on the standard library's locks so that
// ThreadSanitizer sees every hand-over between the calling thread and the workers.
class SlicePool
{
public:
    SlicePool()
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 1; i < cores; ++i)
            m_threads.emplace_back([this] { serve(); });
    }

    ~SlicePool()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    SlicePool(const SlicePool&) = delete;
    SlicePool& operator=(const SlicePool&) = delete;

    bool tryRun(Job& job)
    {
        const std::unique_lock owner(m_owner, std::try_to_lock);
        if (!owner || m_threads.empty())
            return false;
        {
            const std::lock_guard lock(m_mutex);
            m_job = &job;
            ++m_generation;
            m_busy = m_threads.size();
        }
        m_wake.notify_all();
        job.runSlices();
        std::unique_lock lock(m_mutex);
        // Every worker takes part in every job, so none still holds this one when it returns.
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_job = nullptr;
        return true;
    }

private:
    void serve()
    {
        std::uint64_t served = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || m_generation != served; });
            if (m_stopping)
                return;
            served = m_generation;
            Job* job = m_job;
            lock.unlock();
            job->runSlices();
            lock.lock();
            if (--m_busy == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_owner;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Job* m_job = nullptr;
    std::uint64_t m_generation = 0;
    size_t m_busy = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

SlicePool& pool()
{
    static SlicePool shared;
    return shared;
}

} // namespace

namespace {

void runJob(
    qsizetype count, const std::function<void(qsizetype, qsizetype)>& work, qsizetype sliceSize, unsigned maxThreads)
{
    if (count <= sliceSize) {
        work(qsizetype(0), count);
        return;
    }
    Job job;
    job.count = count;
    job.sliceSize = sliceSize;
    job.work = &work;
    job.maxThreads = maxThreads;
    if (!pool().tryRun(job)) {
        job.maxThreads = 0;
        job.runSlices();
    }
}

} // namespace

void forEachSlice(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work, qsizetype sliceSize)
{
    runJob(count, work, sliceSize, 0);
}

void forEachSliceInBackground(
    qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work, qsizetype sliceSize)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    runJob(count, work, sliceSize, std::max(1u, cores - 1));
}
