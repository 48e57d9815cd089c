// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Starts programs as child processes and gathers their exit code, output and errors for the tests.
// Both runCli forms end in runProgram, which prepares the environment, starts the child, feeds its
// input and collects the results. Words that are not valid UTF-8 take a detour through bash there.
// runCliTogether manages its own processes, so that they can overlap.
bool isUtf8(const QByteArray& bytes)
{
    // Decoding turns invalid bytes into replacement characters, so encoding again gives different
    // bytes: a lone 0xE9 comes back as EF BF BD.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A word for bash that gives exactly these bytes: $'\xHH…'.
QByteArray bashBytes(const QByteArray& bytes)
{
    QByteArray quoted = "$'";
    // The cast keeps bytes from 0x80 up from counting as negative where char is signed: 0xE9
    // becomes \xe9, a line feed \x0a.
    for (const char byte : bytes)
        quoted += "\\x" + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0');
    return quoted + '\'';
}

} // namespace

QList<QByteArray> CliRun::lines() const
{
    QList<QByteArray> split = output.split('\n');
    // Only the piece after the final line end goes: "a\n\n" gives "a" and one empty line, and
    // empty output gives no lines.
    if (!split.isEmpty() && split.last().isEmpty())
        split.removeLast();
    return split;
}

QList<QByteArray> inFolder(const QList<QByteArray>& words, const QString& folder)
{
    QList<QByteArray> replaced;
    for (QByteArray word : words)
        replaced.append(word.replace('@', QFile::encodeName(folder)));
    return replaced;
}

QString cliPath()
{
    return QStringLiteral(TRAMELLO_CLI);
}

CliRun runProgram(const QString& program, const CliCall& call)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("it"));
    // A cache of ffprobe's results of its own for every run, unless the call names one: no run finds
    // what another one stored, and none reaches the user's.
    QTemporaryDir cache;
    if (!cache.isValid())
        qFatal("no temporary folder for the cache");
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    // Applied after the defaults, so a call can override LANGUAGE or XDG_CACHE_HOME. The first "="
    // splits, so "A=b=c" sets A to "b=c".
    for (const QString& change : call.environment) {
        const qsizetype equals = change.indexOf(u'=');
        if (equals < 0)
            environment.remove(change);
        else
            environment.insert(change.left(equals), change.mid(equals + 1));
    }
    process.setProcessEnvironment(environment);
    if (!call.outputFile.isEmpty())
        process.setStandardOutputFile(call.outputFile);

    const bool raw = std::any_of(
        call.arguments.cbegin(), call.arguments.cend(), [](const QByteArray& word) { return !isUtf8(word); });
    if (raw) {
        // QProcess passes its arguments as UTF-8: bytes that are not go through bash's quoting.
        QByteArray script = "exec \"$0\"";
        for (const QByteArray& word : call.arguments)
            script += ' ' + bashBytes(word);
        // After -c and the script, bash takes the next word as $0, here the program. The exec
        // replaces bash with it, so the exit code is the program's own.
        process.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromLatin1(script), program});
    } else {
        QStringList arguments;
        for (const QByteArray& word : call.arguments)
            arguments.append(QString::fromUtf8(word));
        process.start(program, arguments);
    }
    if (!process.waitForStarted())
        qFatal("%s did not start", qPrintable(program));
    process.write(call.input);
    // Gives the child its end of input; one that reads until then would otherwise keep waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    CliRun run;
    // A crashed child has no meaningful exit code and gives -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Stays empty when the call sends the output to a file.
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

CliRun runCli(const CliCall& call)
{
    return runProgram(cliPath(), call);
}

CliRun runCli(const QStringList& arguments, const QByteArray& input)
{
    CliCall call;
    for (const QString& argument : arguments)
        call.arguments.append(argument.toUtf8());
    call.input = input;
    return runCli(call);
}

QList<CliRun> runCliTogether(const QList<QStringList>& runs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : runs) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("it"));
        process->setProcessEnvironment(environment);
        // Reading ends at once, as these runs take no input.
        process->setStandardInputFile(QProcess::nullDevice());
        process->start(cliPath(), arguments);
        processes.push_back(std::move(process));
    }
    // Results follow the order of runs, whichever process ends first.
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
