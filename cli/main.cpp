#include "inputlines.h"
#include "journalcommands.h"
#include "parsecommand.h"
#include "renamecommand.h"
#include "templatecommand.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr char usage[]
    = "Usage: tramello-cli parse [NAME...]\n"
      "         the media description of each file name (or line of standard input), as JSON lines\n"
      "       tramello-cli parse --probe FILE...\n"
      "         the same merged with what ffprobe reads inside each file, with every value's origin\n"
      "       tramello-cli template [--lang it|en|fr|es|de] [PATTERN...]\n"
      "         checks each rename pattern and writes it back in normal form, as JSON lines\n"
      "       tramello-cli preview --template PATTERN [--separator S] [--clean-title]\n"
      "                            [--keep-extension-case] [NAME...]\n"
      "         each file name, a tab, and its new name through the pattern\n"
      "       tramello-cli rename --template PATTERN [--separator S] [--clean-title]\n"
      "                           [--keep-extension-case] [--dry-run] PATH...\n"
      "         plans the new names of the video files at the paths, then renames the ready ones\n"
      "       tramello-cli history\n"
      "         the batches of the rename journal, newest first\n"
      "       tramello-cli undo [ID]\n"
      "         puts back the files of the newest complete batch, or of the batch ID\n"
      "       tramello-cli recover --finish|--rollback [ID]\n"
      "         finishes, or rolls back, the batches that were cut short\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Arguments are taken as UTF-8 whatever the locale says, as standard input is.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(decodeUtf8(QByteArrayView(argv[i])));

    const QString command = arguments.value(0);
    if (command == u"parse")
        return runParseCommand(arguments.mid(1));
    if (command == u"template")
        return runTemplateCommand(arguments.mid(1));
    if (command == u"preview")
        return runPreviewCommand(arguments.mid(1));
    if (command == u"rename")
        return runRenameCommand(arguments.mid(1));
    if (command == u"history")
        return runHistoryCommand(arguments.mid(1));
    if (command == u"undo")
        return runUndoCommand(arguments.mid(1));
    if (command == u"recover")
        return runRecoverCommand(arguments.mid(1));
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fputs(usage, stderr);
    return 2;
}
