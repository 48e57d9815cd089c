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

// Batches in flight per thread: enough that the others keep working while the thread that holds
// the next batch to write is held up (on a busy machine a thread may wait several milliseconds
// for a core), and still a bounded amount of input and output in memory.
constexpr qsizetype batchesPerThread = 16;
// However many threads there are: a batch's output is about a hundred kilobytes.
constexpr qsizetype mostBatchesInFlight = 512;
// Output buffers kept for the next batches, per thread: a batch's lines go into the memory of
// one already written instead of memory the system has to hand over again.
constexpr qsizetype sparesPerThread = 2;

// Threads of its own, on the standard library's locks, so that ThreadSanitizer sees every hand-over.
class Pipeline
{
public:
    Pipeline(const QStringList& operands, const Settings& settings, const Work& work)
        : m_operands(operands)
        , m_work(work)
        , m_threads(std::max(settings.threads, 1))
        , m_window(std::min(batchesPerThread * m_threads, mostBatchesInFlight))
    { }

    ~Pipeline() { finish(); }

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Hands a batch over, after waiting while the window is full; false once the output failed.
    bool submit(Batch batch)
    {
        if (m_threads == 1) {
            format(batch, takeSpare());
            StandardOutput::write(batch.output);
            keepSpare(std::move(batch.output));
            return StandardOutput::flush();
        }
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_failed || qsizetype(m_queue.size()) < m_window; });
        if (m_failed)
            return false;
        m_queue.push_back(std::move(batch));
        // A thread more only while there is work for it; one that waits takes the batch otherwise.
        if (qsizetype(m_workers.size()) < m_threads && m_idle == 0) {
            m_workers.emplace_back([this] { serve(); });
            return true;
        }
        lock.unlock();
        m_handedOver.notify_one();
        return true;
    }

    // Returns once every batch handed over is written (or the output failed).
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_handedOver.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
        m_workers.clear();
    }

private:
    // The batches handed over and not taken by a thread yet are the last ones of the queue.
    bool waiting() const { return m_taken < m_written + qsizetype(m_queue.size()); }

    void serve()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            ++m_idle;
            m_handedOver.wait(lock, [this] { return waiting() || m_stopping; });
            --m_idle;
            // Stopping only once nothing is left: every batch handed over is written.
            if (!waiting())
                return;
            // The queue only grows at its end and loses its first batch once written, which this
            // one is not yet: the reference holds.
            Batch& batch = m_queue[static_cast<size_t>(m_taken - m_written)];
            ++m_taken;
            QByteArray room = takeSpare();
            lock.unlock();
            format(batch, std::move(room));
            lock.lock();
            completed(batch, lock);
        }
    }

    void format(Batch& batch, QByteArray room) const
    {
        if (m_failed)
            return;
        JsonLines out(JsonLines::Destination::memory, std::move(room));
        if (!batch.fromStandardInput) {
            for (qsizetype i = batch.begin; i < batch.end; ++i)
                m_work(m_operands.at(i), out);
        } else {
            const char* const data = batch.block.constData();
            // One text for all the lines: its memory is taken once.
            QString line;
            qsizetype start = batch.begin;
            while (start < batch.end) {
                const auto* newline
                    = static_cast<const char*>(std::memchr(data + start, '\n', static_cast<size_t>(batch.end - start)));
                const qsizetype stop = newline - data;
                decodeUtf8Into(line, QByteArrayView(data + start, stop - start));
                m_work(line, out);
                start = stop + 1;
            }
        }
        batch.output = out.take();
        // The block may be shared with batches still in flight; this one is done with it.
        batch.block = QByteArray();
    }

    QByteArray takeSpare()
    {
        if (m_spare.empty())
            return QByteArray();
        QByteArray spare = std::move(m_spare.back());
        m_spare.pop_back();
        return spare;
    }

    void keepSpare(QByteArray output)
    {
        if (qsizetype(m_spare.size()) < sparesPerThread * m_threads) {
            output.resize(0);
            m_spare.push_back(std::move(output));
        }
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
            while (!m_queue.empty() && m_queue.front().done) {
                QByteArray output = std::move(m_queue.front().output);
                m_queue.pop_front();
                ++m_written;
                lock.unlock();
                m_room.notify_one();
                const bool written = StandardOutput::write(output);
                lock.lock();
                keepSpare(std::move(output));
                if (!written)
                    fail();
            }
            // Out at once: the batches after these are not done, and a slow input must not wait.
            lock.unlock();
            const bool flushed = StandardOutput::flush();
            lock.lock();
            if (!flushed)
                fail();
            // A batch finished during the flush was left for this thread.
            if (m_queue.empty() || !m_queue.front().done)
                break;
        }
        m_writing = false;
    }

    // Called with the lock held: nothing more is written, and nobody waits for room any longer.
    void fail()
    {
        m_failed = true;
        m_room.notify_all();
    }

    const QStringList& m_operands;
    const Work& m_work;
    const int m_threads;
    const qsizetype m_window;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    // A batch handed over, or the end.
    std::condition_variable m_handedOver;
    // A batch written (room in the window), or the output failed.
    std::condition_variable m_room;
    // Batches handed over and not yet written, in input order; of these the first m_taken -
    // m_written are taken by a thread, the others wait for one. Counts from the start.
    std::deque<Batch> m_queue;
    qsizetype m_written = 0;
    qsizetype m_taken = 0;
    std::vector<QByteArray> m_spare;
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
