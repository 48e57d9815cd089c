// SPDX-License-Identifier: GPL-3.0-or-later

#include "arguments.h"
#include "clilanguage.h"
#include "commandline.h"
#include "journalcommands.h"
#include "parsecommand.h"
#include "renamecommand.h"
#include "templatecommand.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CliLanguage::install(CliLanguage::fromEnvironment());
    // A new command is one declaration in a file of its own, and one line here.
    const QList<const CommandLine::Command*> commands{
        &parseCommand(),
        &templateCommand(),
        &previewCommand(),
        &renameCommand(),
        &historyCommand(),
        &undoCommand(),
        &recoverCommand(),
    };
    // The words are read as UTF-8 whatever the locale says, as standard input is; the bytes are
    // kept, so that a word that is not UTF-8 is refused instead of read as another name.
    return CommandLine::dispatch(commands, Argument::fromMain(argc, argv));
}
