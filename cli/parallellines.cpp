// SPDX-License-Identifier: GPL-3.0-or-later

#include "parallellines.h"

#include "commandline.h"
#include "inputlines.h"
#include "standardoutput.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ParallelLines {

namespace {

// Consecutive inputs: operands [begin, end), or the lines in bytes [begin, end) of a block of
// standard input, each ending with "\n".
struct Batch
{
    bool fromStandardInput = false;
    QByteArray block = {};
    qsizetype begin = 0;
    qsizetype end = 0;
    QByteArray output = {};
    bool done = false;
};

// Batches in flight per thread: enough that a thread never waits for the reader or the writer.
constexpr qsizetype batchesPerThread = 4;

// Threads of its own, on the standard library's locks, so that ThreadSanitizer sees every hand-over.
class Pipeline
{
public:
    Pipeline(const QStringList& operands, const Settings& settings, const Work& work)
        : m_operands(operands)
        , m_work(work)
        , m_threads(std::max(settings.threads, 1))
        , m_window(batchesPerThread * m_threads)
    { }

    ~Pipeline() { finish(); }

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Hands a batch over, after waiting while the window is full; false once the output failed.
    bool submit(Batch batch)
    {
        if (m_threads == 1) {
            format(batch);
            StandardOutput::write(batch.output);
            return StandardOutput::flush();
        }
        auto shared = std::make_shared<Batch>(std::move(batch));
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_failed || qsizetype(m_queue.size()) < m_window; });
        if (m_failed)
            return false;
        m_queue.push_back(shared);
        m_waiting.push_back(std::move(shared));
        // A thread more only while there is work for it.
        if (qsizetype(m_workers.size()) < m_threads && m_idle == 0)
            m_workers.emplace_back([this] { serve(); });
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

    // Returns once every batch handed over is written (or the output failed).
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
        m_workers.clear();
    }

private:
    void serve()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            ++m_idle;
            m_changed.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
            --m_idle;
            // Stopping only once nothing is left: every batch handed over is written.
            if (m_waiting.empty())
                return;
            std::shared_ptr<Batch> batch = std::move(m_waiting.front());
            m_waiting.pop_front();
            lock.unlock();
            format(*batch);
            lock.lock();
            completed(*batch, lock);
        }
    }

    void format(Batch& batch) const
    {
        if (m_failed)
            return;
        JsonLines out(JsonLines::Destination::memory);
        if (!batch.fromStandardInput) {
            for (qsizetype i = batch.begin; i < batch.end; ++i)
                m_work(m_operands.at(i), out);
        } else {
            const char* const data = batch.block.constData();
            qsizetype start = batch.begin;
            while (start < batch.end) {
                const auto* newline
                    = static_cast<const char*>(std::memchr(data + start, '\n', static_cast<size_t>(batch.end - start)));
                const qsizetype stop = newline - data;
                m_work(decodeUtf8(QByteArrayView(data + start, stop - start)), out);
                start = stop + 1;
            }
        }
        batch.output = out.take();
        // The block may be shared with batches still in flight; this one is done with it.
        batch.block = QByteArray();
    }

    // The thread that finishes the first batch not yet written writes it, and every finished batch
    // after it; the others only leave their batch finished for it.
    void completed(Batch& batch, std::unique_lock<std::mutex>& lock)
    {
        batch.done = true;
        if (m_writing)
            return;
        m_writing = true;
        while (true) {
            while (!m_queue.empty() && m_queue.front()->done) {
                std::shared_ptr<Batch> next = std::move(m_queue.front());
                m_queue.pop_front();
                lock.unlock();
                const bool written = StandardOutput::write(next->output);
                next.reset();
                lock.lock();
                if (!written)
                    m_failed = true;
                m_changed.notify_all();
            }
            // Out at once: the batches after these are not done, and a slow input must not wait.
            lock.unlock();
            const bool flushed = StandardOutput::flush();
            lock.lock();
            if (!flushed)
                m_failed = true;
            // A batch finished during the flush was left for this thread.
            if (m_queue.empty() || !m_queue.front()->done)
                break;
        }
        m_writing = false;
        m_changed.notify_all();
    }

    const QStringList& m_operands;
    const Work& m_work;
    const int m_threads;
    const qsizetype m_window;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    // Any change: a batch handed over or written, the output failed, the end.
    std::condition_variable m_changed;
    // Batches handed over and not yet written, in input order; those no thread has taken yet.
    std::deque<std::shared_ptr<Batch>> m_queue;
    std::deque<std::shared_ptr<Batch>> m_waiting;
    qsizetype m_idle = 0;
    bool m_writing = false;
    bool m_stopping = false;
    std::atomic<bool> m_failed = false;
};

} // namespace

bool run(const QStringList& operands, const Settings& settings, const Work& work)
{
    Pipeline pipeline(operands, settings, work);
    const qsizetype perBatch = std::max<qsizetype>(settings.inputsPerBatch, 1);
    if (!operands.isEmpty()) {
        for (qsizetype begin = 0; begin < operands.size(); begin += perBatch) {
            if (!pipeline.submit({.begin = begin, .end = std::min(begin + perBatch, operands.size())}))
                break;
        }
        pipeline.finish();
        return true;
    }
    const bool read = forEachInputBlock(STDIN_FILENO, [&](const QByteArray& block, qsizetype length) {
        const char* const data = block.constData();
        qsizetype begin = 0;
        while (begin < length) {
            qsizetype end = begin;
            for (qsizetype lines = 0; lines < perBatch && end < length; ++lines) {
                const auto* newline
                    = static_cast<const char*>(std::memchr(data + end, '\n', static_cast<size_t>(length - end)));
                end = newline - data + 1;
            }
            if (!pipeline.submit({.fromStandardInput = true, .block = block, .begin = begin, .end = end}))
                return false;
            begin = end;
        }
        return true;
    });
    const int readError = errno;
    pipeline.finish();
    if (read)
        return true;
    CommandLine::printError(
        CommandLine::tr("non è stato possibile leggere lo standard input: %1").arg(qt_error_string(readError)));
    return false;
}

} // namespace ParallelLines
