#include "clirun.h"

#include <QProcess>
#include <memory>
#include <vector>

QList<QByteArray> CliRun::lines() const
{
    QList<QByteArray> split = output.split('\n');
    if (!split.isEmpty() && split.last().isEmpty())
        split.removeLast();
    return split;
}

CliRun runCli(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(TRAMELLO_CLI), arguments);
    if (!process.waitForStarted())
        qFatal("tramello-cli did not start");
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

QList<CliRun> runCliTogether(const QList<QStringList>& runs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : runs) {
        auto process = std::make_unique<QProcess>();
        process->setStandardInputFile(QProcess::nullDevice());
        process->start(QStringLiteral(TRAMELLO_CLI), arguments);
        processes.push_back(std::move(process));
    }
    QList<CliRun> finished;
    for (const auto& process : processes) {
        if (!process->waitForStarted())
            qFatal("tramello-cli did not start");
        process->waitForFinished(60000);
        CliRun run;
        run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        run.output = process->readAllStandardOutput();
        run.errors = process->readAllStandardError();
        finished.append(run);
    }
    return finished;
}
