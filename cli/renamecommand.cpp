#include "renamecommand.h"

#include "common/bytetext.h"
#include "media/filenameparser.h"
#include "rename/filepaths.h"
#include "rename/listedfiles.h"
#include "rename/renamebatch.h"
#include "rename/renamepipeline.h"
#include "rename/renamer.h"
#include "rename/videofiles.h"
#include "renderarguments.h"
#include "standardoutput.h"
#include "statuslines.h"
#include "tabseparated.h"
#include "template/compiledtemplate.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString statusWord(RenameStatus::Case kind)
{
    switch (kind) {
    case RenameStatus::Case::ready:
        return u"ready"_s;
    case RenameStatus::Case::unchanged:
        return u"unchanged"_s;
    case RenameStatus::Case::conflict:
        return u"conflict"_s;
    }
    return QString();
}

int run(const CommandLine& line)
{
    const Expected<RenderArguments, int> render = RenderArguments::read(line);
    if (!render)
        return render.error();
    // A mistyped location is never a folder with nothing in it.
    for (const QString& location : line.operands()) {
        if (!QFileInfo::exists(location))
            return line.refuseOperand(CommandLine::tr("«%1» non esiste").arg(ByteText::displayed(location.toUtf8())));
    }
    const bool dryRun = line.isSet(u"dry-run"_s);

    // The same file reached twice (another spelling, a linked folder, a hard link) is taken once.
    struct File
    {
        QString location;
        QString extension;
        MediaInfo info;
    };
    QList<File> files;
    ListedFiles listed;
    qsizetype skippedNames = 0;
    for (const QString& path : collectVideoFiles(line.operands(), &skippedNames)) {
        if (!listed.take(path))
            continue;
        const QString fileName = FilePaths::fileName(path);
        files.append({path, FilenameParser::splitExtension(fileName).extension.value_or(QString()),
            FilenameParser::parse(fileName)});
    }
    if (skippedNames > 0) {
        CommandLine::printError(
            CommandLine::tr("nomi saltati perché non sono UTF-8 valido: %n", nullptr, int(skippedNames)));
    }

    RenamePipeline::Settings settings;
    settings.compiled = &render->compiled;
    settings.options = &render->options;
    const RenamePipeline::Plan plan = RenamePipeline::plan(
        files.size(),
        [&files](qsizetype i) {
            const File& file = files.at(i);
            return RenamePipeline::Entry{file.location, file.extension, file.info};
        },
        settings);
    const QList<RenamePlanner::Rename>& renames = plan.renames;
    const QList<RenameStatus>& statuses = plan.statuses;
    for (qsizetype i = 0; i < renames.size(); ++i) {
        QStringList fields{statusWord(statuses[i].kind()), renames[i].location, renames[i].newName};
        if (statuses[i].kind() == RenameStatus::Case::conflict)
            fields.append(statuses[i].reason());
        StandardOutput::write(TabSeparated::line(fields));
    }
    // Nothing is renamed unless the whole plan reached its reader.
    if (dryRun || !StandardOutput::flush())
        return StandardOutput::finish(0);

    // Each ready file is a group of its own; the journal records the batch before its first move.
    const QString journalFolder = RenameJournal::defaultFolder();
    StatusLines::noticeInterruptedBatches(journalFolder);
    bool anyFailed = false;
    RenameBatch::Request request;
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (statuses[i].kind() != RenameStatus::Case::ready)
            continue;
        const Expected<Renamer::Move, Renamer::Failure> move = Renamer::plan(renames[i].location, renames[i].newName);
        if (move) {
            request.groups.append({*move});
            continue;
        }
        anyFailed = true;
        StatusLines::write({u"failed"_s, renames[i].location, renames[i].newName, move.error().description()});
    }
    StatusLines::Stop stop;
    RenameBatch::Options options;
    options.journalFolder = journalFolder;
    options.cancel = stop.flag();
    // Each move is told as it happens, so that the output of a run cut short tells the truth; a
    // move that cannot be told stops the run before the next one.
    options.groupDone = [&stop](const QList<RenameBatch::Outcome>& outcomes) {
        if (!StatusLines::writeOutcomes(outcomes))
            stop.request();
    };
    const RenameBatch::Result result = RenameBatch::run(request, options);
    if (result.journalError) {
        CommandLine::printError(result.journalError->message());
        return StandardOutput::finish(1);
    }
    anyFailed = anyFailed || result.count(RenameBatch::Outcome::Kind::renamed) != result.outcomes.size();
    return StatusLines::finish(!anyFailed);
}

} // namespace

const CommandLine::Command& renameCommand()
{
    static const CommandLine::Command command{
        u"rename"_s,
        QT_TRANSLATE_NOOP("CommandLine", "pianifica i nuovi nomi dei file video nei percorsi, poi rinomina quelli pronti"),
        RenderArguments::declarations()
            + QList<CommandLine::Option>{
                {{u"dry-run"_s}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "scrive il piano e non rinomina nulla")},
            },
        {QT_TRANSLATE_NOOP("CommandLine", "PERCORSO"),
            QT_TRANSLATE_NOOP("CommandLine", "un file (di qualsiasi estensione) o una cartella (i suoi video)"),
            1},
        QT_TRANSLATE_NOOP("CommandLine",
            "Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un\n"
            "conflitto il motivo), separati da tabulazioni; poi renamed o failed (con l'errore) a ogni\n"
            "spostamento. Tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \\t, \\n,\n"
            "\\r, \\\\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per una riga di comando sbagliata.\n"
            "Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,\n"
            "recover)."),
        run,
    };
    return command;
}
