// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arguments.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QCommandLineParser;

// The words of one command, read against the command's declaration. Every command declares its
// options and operands once (a Command); reading refuses, before anything is read, probed or
// renamed, every word that the declaration does not allow, and answers --help from it.
//
// Options are GNU-style: "--name VALUE" or "--name=VALUE", flags without a value, "-h" for help,
// options anywhere among the operands, and "--" ending them. A value that begins with "-" (other
// than "-" itself) must be attached with "=", so that a forgotten value never swallows the next
// option.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    struct Option
    {
        // Long names ("dry-run"), and one-letter names for a short form ("h").
        QStringList names;
        // The value's name in the usage, such as "MODELLO"; none for a flag. Texts in these
        // declarations are marked with QT_TRANSLATE_NOOP("CommandLine", …) and shown translated.
        const char* valueName = nullptr;
        const char* description = nullptr;
        bool required = false;
        // When not empty, the only values accepted.
        QStringList choices = {};
        // A count, such as a number of threads: only a whole number of at least 1 is accepted.
        bool positiveNumber = false;
    };

    struct Operands
    {
        // As the usage shows each one, such as "PERCORSO"; none when the command takes none.
        const char* name = nullptr;
        const char* description = nullptr;
        qsizetype minimum = 0;
        // -1: any number. A command without a name for its operands takes none.
        qsizetype maximum = -1;
    };

    struct Command
    {
        QString name;
        // One line for the list of commands.
        const char* summary = nullptr;
        QList<Option> options;
        Operands operands;
        // A paragraph for --help after the options: what the command reads and writes.
        const char* details = nullptr;
        int (*run)(const CommandLine& line) = nullptr;
    };

    // Reads the words after the command's name and runs the command with them: the exit status of
    // the command, 0 after --help, 2 after a refusal.
    static int execute(const Command& command, const QList<Argument>& words);
    // The whole command line: a command, or --help, --version, help [COMMAND].
    static int dispatch(const QList<const Command*>& commands, const QList<Argument>& words);

    const Command& command() const { return *m_command; }
    // By any of the option's names.
    bool isSet(const QString& option) const;
    QString value(const QString& option) const;
    const QStringList& operands() const { return m_operands; }

    // "tramello-cli COMMAND: message; uso: …" on standard error, for a command line that is not
    // right; gives 2, the exit status of such a refusal.
    int refuse(const QString& message) const;
    // "tramello-cli COMMAND: message" on standard error; gives 2, for operands that cannot be used.
    int refuseOperand(const QString& message) const;
    // "tramello-cli: message" on standard error.
    static void printError(const QString& message);

    // The command's one-line usage, such as "tramello-cli rename --template MODELLO [OPZIONE...]
    // PERCORSO...".
    static QString synopsis(const Command& command);
    static QString help(const Command& command);
    static QString help(const QList<const Command*>& commands);

private:
    CommandLine() = default;

    const Command* m_command = nullptr;
    std::shared_ptr<const QCommandLineParser> m_parser;
    QStringList m_operands;
};
