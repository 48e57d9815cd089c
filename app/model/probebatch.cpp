#include "probebatch.h"

#include "probe/ffprobe.h"

#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>

namespace {

int millisecondsLeft(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

} // namespace

ProbeBatch::ProbeBatch(QList<File> files, QString ffprobePath, int timeoutSeconds, Handler handler, QObject* parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_ffprobePath(std::move(ffprobePath))
    , m_timeoutSeconds(timeoutSeconds)
    , m_handler(std::move(handler))
{ }

ProbeBatch::~ProbeBatch()
{
    stop(QDeadlineTimer(500));
}

void ProbeBatch::start()
{
    fill();
    settle();
}

void ProbeBatch::fill()
{
    if (m_fillScheduled || m_running.size() >= maxRunning || m_next >= m_files.size())
        return;
    m_fillScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fillScheduled = false;
        if (m_running.size() >= maxRunning || m_next >= m_files.size())
            return;
        launchNext();
        fill();
    });
}

void ProbeBatch::launchNext()
{
    const File file = m_files.at(m_next++);
    auto* process = new QProcess(this);
    FFProbe::prepare(*process, file.path, m_ffprobePath);
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    m_running.insert(process, {file.id, timer});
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

std::optional<QUuid> ProbeBatch::take(QProcess* process)
{
    const auto run = m_running.constFind(process);
    if (run == m_running.cend())
        return std::nullopt;
    const QUuid id = run->id;
    delete run->timer;
    m_running.erase(run);
    return id;
}

void ProbeBatch::finishRun(QProcess* process, bool started)
{
    const std::optional<QUuid> id = take(process);
    if (!id)
        return;
    // QProcess reads the pipe as output arrives, so everything is here once it has finished.
    const Expected<ProbeResult, ProbeError> outcome = started
        ? FFProbe::outcome(process->exitStatus(), process->exitCode(), process->readAllStandardOutput())
        : Expected<ProbeResult, ProbeError>(ProbeError::notStarted(process->errorString()));
    process->deleteLater();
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
    fill();
    m_handler(id, result, errorText);
    settle();
}

qsizetype ProbeBatch::drop(const QSet<QUuid>& ids)
{
    const auto queued = std::remove_if(
        m_files.begin() + m_next, m_files.end(), [&ids](const File& file) { return ids.contains(file.id); });
    qsizetype dropped = m_files.end() - queued;
    m_files.erase(queued, m_files.end());
    QList<QProcess*> killed;
    for (auto run = m_running.cbegin(); run != m_running.cend(); ++run) {
        if (ids.contains(run->id))
            killed.append(run.key());
    }
    for (QProcess* process : std::as_const(killed)) {
        take(process);
        kill(process);
        ++dropped;
    }
    fill();
    settle();
    return dropped;
}

void ProbeBatch::stop(const QDeadlineTimer& deadline)
{
    m_next = m_files.size();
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
    if (m_finished || !m_running.isEmpty() || m_next < m_files.size())
        return;
    m_finished = true;
    Q_EMIT finished();
}
