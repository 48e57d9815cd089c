#include "probebatch.h"

#include "probe/ffprobe.h"

#include <QThreadPool>

ProbeBatch::ProbeBatch(QList<File> files, QString ffprobePath, QThreadPool* pool, Handler handler, QObject* parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_ffprobePath(std::move(ffprobePath))
    , m_pool(pool)
    , m_handler(std::move(handler))
{ }

void ProbeBatch::start()
{
    while (m_running < maxRunning && m_next < m_files.size())
        launchNext();
    if (m_running == 0)
        deleteLater();
}

void ProbeBatch::launchNext()
{
    const File file = m_files.at(m_next++);
    ++m_running;
    const QString ffprobePath = m_ffprobePath;
    m_pool->start([this, file, ffprobePath] {
        // Touches nothing but its own copies; the answer travels back as a queued call.
        const auto outcome = FFProbe::run(file.path, ffprobePath);
        std::optional<ProbeResult> result;
        std::optional<QString> errorText;
        if (outcome)
            result = *outcome;
        else
            errorText = outcome.error().message();
        QMetaObject::invokeMethod(
            this, [this, id = file.id, result, errorText] { finish(id, result, errorText); }, Qt::QueuedConnection);
    });
}

void ProbeBatch::finish(
    const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText)
{
    --m_running;
    if (m_next < m_files.size())
        launchNext();
    m_handler(id, result, errorText);
    if (m_running == 0 && m_next == m_files.size())
        deleteLater();
}
