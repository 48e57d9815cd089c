// SPDX-License-Identifier: GPL-3.0-or-later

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

// A run beyond plain arguments.
struct CliCall
{
    // The words as the system hands them over, valid UTF-8 or not.
    QList<QByteArray> arguments;
    QByteArray input;
    // Changes to the environment: "NAME=VALUE" sets a variable, "NAME" removes it.
    QStringList environment;
    // Standard output to this file (such as /dev/full) instead of a pipe.
    QString outputFile;
};

// Runs the tramello-cli of this build with the arguments, the input on its standard input. Its
// messages are the Italian source texts (LANGUAGE=it), and its XDG_CACHE_HOME an empty temporary
// folder, unless the call's environment says otherwise.
CliRun runCli(const QStringList& arguments, const QByteArray& input = QByteArray());
CliRun runCli(const CliCall& call);

// The same for any program: the tramello of this build, a shell.
CliRun runProgram(const QString& program, const CliCall& call);

// The words with every "@" in them replaced by the folder's path.
QList<QByteArray> inFolder(const QList<QByteArray>& words, const QString& folder);

// The path of the tramello-cli of this build.
QString cliPath();

// Starts every run at once, then waits for all of them: runs that race for the same files.
QList<CliRun> runCliTogether(const QList<QStringList>& runs);
