#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// One run of tramello-cli, with what it wrote and how it ended.
struct CliRun
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    // The output cut at its line ends.
    QList<QByteArray> lines() const;
};

// Runs the tramello-cli of this build with the arguments, the input on its standard input.
CliRun runCli(const QStringList& arguments, const QByteArray& input = QByteArray());

// Starts every run at once, then waits for all of them: runs that race for the same files.
QList<CliRun> runCliTogether(const QList<QStringList>& runs);
