// SPDX-License-Identifier: GPL-3.0-or-later

#include "probebatch.h"

#include "probe/ffprobe.h"

#include <QMetaObject>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>

namespace {

int millisecondsLeft(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

// How many files found in the cache are handed over in one pass of the event loop.
constexpr qsizetype lookupsPerPass = 256;

} // namespace

// The thread holds its own share, so that a thread stuck in the file system (a hung network
// mount) can be left behind: the batch then only stops listening.
struct ProbeBatch::Lookup
{
    std::mutex mutex;
    std::condition_variable ended;
    QList<Looked> found;
    ProbeBatch* receiver = nullptr;
    bool done = false;
    std::atomic<bool> stop{false};
};

ProbeBatch::ProbeBatch(QList<File> files, QString ffprobePath, int timeoutSeconds, std::shared_ptr<ProbeCache> cache,
    Handler handler, QObject* parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_ffprobePath(std::move(ffprobePath))
    , m_timeoutSeconds(timeoutSeconds)
    , m_cache(std::move(cache))
    , m_handler(std::move(handler))
{
    m_waiting.reserve(m_files.size());
    for (const File& file : std::as_const(m_files))
        m_waiting.insert(file.id);
}

ProbeBatch::~ProbeBatch()
{
    stop(QDeadlineTimer(500));
}

void ProbeBatch::start()
{
    if (m_cache && m_cache->isOpen() && !m_files.isEmpty()) {
        m_lookup = std::make_shared<Lookup>();
        m_lookup->receiver = this;
        m_lookupThread = std::thread(&ProbeBatch::lookUp, m_lookup, m_files, m_ffprobePath, m_cache);
    } else {
        m_queued.reserve(m_files.size());
        for (qsizetype index = 0; index < m_files.size(); ++index)
            m_queued.append({index, std::nullopt});
    }
    fill();
    settle();
}

void ProbeBatch::lookUp(const std::shared_ptr<Lookup>& lookup, const QList<File>& files, const QString& ffprobePath,
    const std::shared_ptr<ProbeCache>& cache)
{
    for (qsizetype index = 0; index < files.size() && !lookup->stop.load(); ++index) {
        Looked looked{index, ProbeCache::keyOf(files.at(index).path, ffprobePath), std::nullopt};
        if (looked.key)
            looked.found = cache->find(*looked.key);
        const std::lock_guard lock(lookup->mutex);
        if (!lookup->receiver)
            break;
        const bool first = lookup->found.isEmpty();
        lookup->found.append(std::move(looked));
        // Posted while the batch cannot go: it stops listening under the same lock first.
        if (first) {
            ProbeBatch* const receiver = lookup->receiver;
            QMetaObject::invokeMethod(
                receiver, [receiver] { receiver->takeLookups(); }, Qt::QueuedConnection);
        }
    }
    const std::lock_guard lock(lookup->mutex);
    lookup->done = true;
    lookup->ended.notify_all();
}

void ProbeBatch::takeLookups()
{
    if (m_finished || !m_lookup)
        return;
    {
        const std::lock_guard lock(m_lookup->mutex);
        m_looked.append(std::move(m_lookup->found));
        m_lookup->found.clear();
    }
    qsizetype handled = 0;
    while (handled < m_looked.size() && handled < lookupsPerPass && !m_finished) {
        Looked& looked = m_looked[handled++];
        const QUuid id = m_files.at(looked.index).id;
        if (!m_waiting.contains(id))
            continue;
        if (looked.found)
            report(id, *looked.found, std::nullopt);
        else
            m_queued.append({looked.index, std::move(looked.key)});
    }
    m_looked.remove(0, handled);
    // The rest in the next pass, so that the window draws in between.
    if (!m_looked.isEmpty() && !m_takeScheduled && !m_finished) {
        m_takeScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_takeScheduled = false;
            takeLookups();
        });
    }
    fill();
    settle();
}

void ProbeBatch::stopLookups(const QDeadlineTimer& deadline)
{
    if (!m_lookup)
        return;
    m_lookup->stop.store(true);
    bool done = false;
    {
        std::unique_lock lock(m_lookup->mutex);
        m_lookup->receiver = nullptr;
        done = m_lookup->ended.wait_for(
            lock, std::chrono::milliseconds(millisecondsLeft(deadline)), [this] { return m_lookup->done; });
    }
    if (done)
        m_lookupThread.join();
    else
        m_lookupThread.detach();
    m_lookup.reset();
}

void ProbeBatch::fill()
{
    if (m_fillScheduled || m_running.size() >= maxRunning || m_next >= m_queued.size())
        return;
    m_fillScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fillScheduled = false;
        if (m_running.size() >= maxRunning || m_next >= m_queued.size())
            return;
        launchNext();
        fill();
    });
}

void ProbeBatch::launchNext()
{
    // Files dropped while they were queued are passed over.
    while (m_next < m_queued.size() && !m_waiting.contains(m_files.at(m_queued.at(m_next).index).id))
        ++m_next;
    if (m_next >= m_queued.size())
        return;
    Queued queued = std::move(m_queued[m_next++]);
    const File& file = m_files.at(queued.index);
    auto* process = new QProcess(this);
    FFProbe::prepare(*process, file.path, m_ffprobePath);
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    m_running.insert(process, {file.id, timer, std::move(queued.key)});
    // The process is the context of every connection, so that nothing reaches the batch about a
    // process that is gone.
    connect(process, &QProcess::finished, process, [this, process] { finishRun(process, true); });
    // Queued, so that a program that cannot start reports later, as every other run does.
    connect(
        process, &QProcess::errorOccurred, process,
        [this, process](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finishRun(process, false);
        },
        Qt::QueuedConnection);
    connect(timer, &QTimer::timeout, process, [this, process] { timeOut(process); });
    timer->start(std::chrono::seconds{m_timeoutSeconds});
    process->start(QIODevice::ReadOnly);
}

std::optional<QUuid> ProbeBatch::take(QProcess* process, std::optional<ProbeCache::Key>* key)
{
    const auto run = m_running.find(process);
    if (run == m_running.end())
        return std::nullopt;
    const QUuid id = run->id;
    if (key)
        *key = std::move(run->key);
    delete run->timer;
    m_running.erase(run);
    return id;
}

void ProbeBatch::finishRun(QProcess* process, bool started)
{
    std::optional<ProbeCache::Key> key;
    const std::optional<QUuid> id = take(process, &key);
    if (!id)
        return;
    // QProcess reads the pipe as output arrives, so everything is here once it has finished.
    const Expected<ProbeResult, ProbeError> outcome = started
        ? FFProbe::outcome(process->exitStatus(), process->exitCode(), process->readAllStandardOutput())
        : Expected<ProbeResult, ProbeError>(ProbeError::notStarted(process->errorString()));
    process->deleteLater();
    // Under the key taken before the run: a file changed while it was read is read again next time.
    if (outcome && key)
        m_cache->store(*key, outcome.value());
    if (outcome)
        report(*id, outcome.value(), std::nullopt);
    else
        report(*id, std::nullopt, outcome.error().message());
}

void ProbeBatch::timeOut(QProcess* process)
{
    const std::optional<QUuid> id = take(process);
    if (!id)
        return;
    kill(process);
    report(*id, std::nullopt, ProbeError::timedOut(m_timeoutSeconds).message());
}

void ProbeBatch::kill(QProcess* process)
{
    process->disconnect();
    // The object goes once the process has ended; until then it stays a child, for stop to wait for.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (process->state() == QProcess::NotRunning)
        process->deleteLater();
    else
        process->kill();
}

void ProbeBatch::report(
    const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText)
{
    m_waiting.remove(id);
    fill();
    m_handler(id, result, errorText);
    settle();
}

qsizetype ProbeBatch::drop(const QSet<QUuid>& ids)
{
    // Queued files and those still looked up are passed over when their turn comes.
    qsizetype dropped = 0;
    for (const QUuid& id : ids)
        dropped += m_waiting.remove(id) ? 1 : 0;
    QList<QProcess*> killed;
    for (auto run = m_running.cbegin(); run != m_running.cend(); ++run) {
        if (ids.contains(run->id))
            killed.append(run.key());
    }
    for (QProcess* process : std::as_const(killed)) {
        take(process);
        kill(process);
    }
    fill();
    settle();
    return dropped;
}

void ProbeBatch::stop(const QDeadlineTimer& deadline)
{
    stopLookups(deadline);
    m_next = m_queued.size();
    m_waiting.clear();
    const QList<QProcess*> running = m_running.keys();
    for (QProcess* process : running) {
        take(process);
        kill(process);
    }
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::NotRunning || process->waitForFinished(millisecondsLeft(deadline)))
            continue;
        // Stuck where even a kill cannot reach it (a hung network mount): waiting for it would hold
        // the whole application, so its object is given up instead.
        process->setParent(nullptr);
    }
    m_finished = true;
}

void ProbeBatch::settle()
{
    if (m_finished || !m_running.isEmpty() || !m_waiting.isEmpty())
        return;
    m_finished = true;
    Q_EMIT finished();
}
