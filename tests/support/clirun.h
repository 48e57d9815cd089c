#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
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

// The tramello-cli of this build.
QString cliProgram();
// Runs the tramello-cli of this build with the arguments, the input on its standard input.
CliRun runCli(const QStringList& arguments, const QByteArray& input = QByteArray());
// The same with more variables in its environment.
CliRun runCliWith(const QStringList& arguments, const QMap<QString, QString>& environment);
