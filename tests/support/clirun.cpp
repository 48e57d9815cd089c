#include "clirun.h"

#include <QProcess>

QList<QByteArray> CliRun::lines() const
{
    QList<QByteArray> split = output.split('\n');
    if (!split.isEmpty() && split.last().isEmpty())
        split.removeLast();
    return split;
}

QString cliProgram()
{
    return QStringLiteral(TRAMELLO_CLI);
}

namespace {

CliRun runProcess(QProcess& process, const QStringList& arguments, const QByteArray& input)
{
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

} // namespace

CliRun runCli(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    return runProcess(process, arguments, input);
}

CliRun runCliWith(const QStringList& arguments, const QMap<QString, QString>& environment)
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        variables.insert(variable.key(), variable.value());
    process.setProcessEnvironment(variables);
    return runProcess(process, arguments, QByteArray());
}
