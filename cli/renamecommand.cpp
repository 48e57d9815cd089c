// SPDX-License-Identifier: GPL-3.0-or-later

#include "renamecommand.h"

#include "common/bytetext.h"
#include "media/filenameparser.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/listedfiles.h"
#include "rename/renamebatch.h"
#include "rename/renamegroup.h"
#include "rename/renamepipeline.h"
#include "rename/renamer.h"
#include "rename/videofiles.h"
#include "renderarguments.h"
#include "standardoutput.h"
#include "statuslines.h"
#include "tabseparated.h"
#include "template/compiledtemplate.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// Plans new names for the video files under the given paths, writes the plan, then renames what is
// ready. Data moves through lists that share one index: files, their renames and statuses, and the
// moves of their companions, so none of them may be reordered or filtered on its own. The plan is
// written and flushed before any move. A video and its ready companions then form one group of a
// RenameBatch::Request, with the video first, and each group's outcomes come back through a
// callback that writes them and stops the run when the output fails.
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

// A group whose companion failed: the other files of the group say which companion, why, and
// what is left under its new name, as the window's row of the video does.
QList<RenameBatch::Outcome> withCompanionReasons(QList<RenameBatch::Outcome> outcomes)
{
    // Looks for the first failure only, since one failed move is enough to explain the rest of the
    // group.
    const auto failed = std::find_if(outcomes.cbegin(), outcomes.cend(),
        [](const RenameBatch::Outcome& outcome) { return outcome.kind == RenameBatch::Outcome::Kind::failed; });
    // Position 0 is the video, because run puts it first in every group. Its own failure is not a
    // companion's, so those outcomes keep their reasons; a group without failures, or an empty
    // one, also comes back as it was.
    if (failed == outcomes.cbegin() || failed == outcomes.cend())
        return outcomes;
    // In a group that failed, a move still marked renamed is one that was not put back, so the
    // user has to be told its new name.
    QStringList stranded;
    for (const RenameBatch::Outcome& outcome : std::as_const(outcomes)) {
        if (outcome.kind == RenameBatch::Outcome::Kind::renamed)
            stranded.append(FilePaths::fileName(outcome.move.to));
    }
    const QString reason
        = RenameGroup::companionFailure(FilePaths::fileName(failed->move.from), failed->reason, stranded);
    // The failed companion keeps the error of its own move; only the files held back or put back
    // because of it get the composed sentence.
    for (RenameBatch::Outcome& outcome : outcomes) {
        if (outcome.kind == RenameBatch::Outcome::Kind::revertedWithGroup
            || outcome.kind == RenameBatch::Outcome::Kind::skippedWithGroup)
            outcome.reason = reason;
    }
    return outcomes;
}

// Goes through checks, collection, planning, output and renaming in that order. Every path is
// checked before any is searched, so one mistyped path ends the command before it writes a plan or
// moves a file.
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
    const bool withCompanions = !line.isSet(u"no-companions"_s);

    // The same file reached twice (another spelling, a linked folder, a hard link) is taken once.
    struct File
    {
        QString location;
        // Without the dot handling of a full name: it is what splitExtension gives, or empty when
        // the name has no extension.
        QString extension;
        MediaInfo info;
        // Filled by a second pass, because Companions::find is given all the videos at once; stays
        // empty with --no-companions.
        QList<RenamePipeline::Companion> companions;
    };
    QList<File> files;
    ListedFiles listed;
    qsizetype skippedNames = 0;
    for (const QString& path : collectVideoFiles(line.operands(), &skippedNames)) {
        if (!listed.take(path))
            continue;
        const QString fileName = FilePaths::fileName(path);
        files.append({path, FilenameParser::splitExtension(fileName).extension.value_or(QString()),
            FilenameParser::parse(fileName), {}});
    }
    if (withCompanions) {
        // These two lists run parallel to files, so the result at position i belongs to
        // files.at(i).
        QStringList locations;
        QStringList extensions;
        for (const File& file : std::as_const(files)) {
            locations.append(file.location);
            extensions.append(file.extension);
        }
        const QList<QStringList> found = Companions::find(locations, extensions);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString videoName = FilePaths::fileName(files.at(i).location);
            for (const QString& name : found.at(i))
                files[i].companions.append(RenamePipeline::Companion::of(name, videoName, files.at(i).extension));
        }
    }
    // Written to standard error to keep the tab-separated output clean of prose. Skipped names do
    // not change the exit status.
    if (skippedNames > 0) {
        CommandLine::printError(
            CommandLine::tr("nomi saltati perché non sono UTF-8 valido: %n", nullptr, int(skippedNames)));
    }

    RenamePipeline::Settings settings;
    settings.compiled = &render->compiled;
    settings.options = &render->options;
    // The entries carry a pointer to the companions held in files, and the settings point into
    // render, so neither may be changed or destroyed while the plan is made.
    const RenamePipeline::Plan plan = RenamePipeline::plan(
        files.size(),
        [&files](qsizetype i) {
            const File& file = files.at(i);
            return RenamePipeline::Entry{file.location, file.extension, file.info, &file.companions};
        },
        settings);
    const QList<RenamePlanner::Rename>& renames = plan.renames;
    const QList<RenameStatus>& statuses = plan.statuses;
    // Each companion's move: from its path to the new name it follows its video under.
    QList<QList<RenamePlanner::Rename>> companionMoves(files.size());
    // Appends in the order of files.at(i).companions, the same order in which the planner received
    // them. That is what lets index c below pair a companion's move with its status.
    for (qsizetype i = 0; i < renames.size(); ++i) {
        for (const RenamePipeline::Companion& companion : std::as_const(files.at(i).companions)) {
            companionMoves[i].append({FilePaths::sibling(renames[i].location, companion.name),
                RenamePipeline::companionNewName(companion.name, FilePaths::fileName(renames[i].location),
                    files.at(i).extension, renames[i].newName, render->options.lowercaseExtension)});
        }
    }
    // A line has three fields, or four for a conflict, whose reason comes last. The result of the
    // write is not looked at here: StandardOutput remembers a failure and the flush after the plan
    // reports it.
    const auto writeStatus = [](const RenameStatus& status, const RenamePlanner::Rename& rename) {
        QStringList fields{statusWord(status.kind()), rename.location, rename.newName};
        if (status.kind() == RenameStatus::Case::conflict)
            fields.append(status.reason());
        StandardOutput::write(TabSeparated::line(fields));
    };
    for (qsizetype i = 0; i < renames.size(); ++i) {
        writeStatus(statuses[i], renames[i]);
        // Each companion after its video, under its own path.
        const std::span<const RenameStatus> companionStatuses = plan.companionStatusesOf(i);
        for (qsizetype c = 0; c < companionMoves.at(i).size(); ++c)
            writeStatus(companionStatuses[static_cast<size_t>(c)], companionMoves.at(i).at(c));
    }
    // Nothing is renamed unless the whole plan reached its reader.
    if (dryRun || !StandardOutput::flush())
        return StandardOutput::finish(0);

    // Each ready video is a group with its ready companions, renamed all or none; the journal
    // records the batch before its first move.
    const QString journalFolder = RenameJournal::defaultFolder();
    // Called before this run's own batch is started, so the notice speaks only of batches left by
    // earlier runs.
    StatusLines::noticeInterruptedBatches(journalFolder);
    bool anyFailed = false;
    RenameBatch::Request request;
    // A video that is unchanged or in conflict is passed over with its companions, even when one
    // of them is ready by itself.
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (statuses[i].kind() != RenameStatus::Case::ready)
            continue;
        // The video must stay at position 0: withCompanionReasons tells a video's failure from a
        // companion's by that position.
        QList<RenamePlanner::Rename> renamed{renames[i]};
        const std::span<const RenameStatus> companionStatuses = plan.companionStatusesOf(i);
        for (qsizetype c = 0; c < companionMoves.at(i).size(); ++c) {
            // A companion that is not ready is left out without holding back its video; its status
            // line has already told why.
            if (companionStatuses[static_cast<size_t>(c)].kind() == RenameStatus::Case::ready)
                renamed.append(companionMoves.at(i).at(c));
        }
        QList<Renamer::Move> group;
        // Position in renamed of the first file that cannot be planned. Finding one ends the loop,
        // and the moves gathered in group so far are dropped.
        std::optional<qsizetype> unplanned;
        QString reason;
        for (qsizetype move = 0; move < renamed.size() && !unplanned; ++move) {
            const Expected<Renamer::Move, Renamer::Failure> planned
                = Renamer::plan(renamed.at(move).location, renamed.at(move).newName);
            if (planned) {
                group.append(*planned);
                continue;
            }
            unplanned = move;
            reason = planned.error().description();
        }
        // Only a group planned in full enters the request, which keeps the all-or-none rule for
        // errors found before any file is touched.
        if (!unplanned) {
            request.groups.append(group);
            continue;
        }
        // None of the group moves: the file that cannot, with its reason, and the others with it. Like
        // every reason in these lines, theirs is the application's Italian text in any language.
        anyFailed = true;
        const QString unplannedName = FilePaths::fileName(renamed.at(*unplanned).location);
        // Every file of the group gets a line. If a.mkv can be planned but its companion a.srt
        // cannot, unplanned is 1: a.mkv is written as failed with a sentence naming a.srt, then
        // a.srt as failed with its own reason.
        for (qsizetype move = 0; move < renamed.size(); ++move) {
            StatusLines::write({u"failed"_s, renamed.at(move).location, renamed.at(move).newName,
                move == *unplanned ? reason
                                   : u"non rinominato perché «%1» non si può rinominare"_s.arg(unplannedName)});
        }
    }
    // Created only now, so that during planning and output a signal still has its usual effect. It
    // must outlive RenameBatch::run, which reads its flag and calls back into it.
    StatusLines::Stop stop;
    RenameBatch::Options options;
    options.journalFolder = journalFolder;
    options.cancel = stop.flag();
    // Each move is told as it happens, so that the output of a run cut short tells the truth; a
    // move that cannot be told stops the run before the next one.
    options.groupDone = [&stop](const QList<RenameBatch::Outcome>& outcomes) {
        if (!StatusLines::writeOutcomes(withCompanionReasons(outcomes)))
            stop.request();
    };
    const RenameBatch::Result result = RenameBatch::run(request, options);
    // An error of the journal ends the command with 1 and its message, without looking at the
    // outcomes.
    if (result.journalError) {
        CommandLine::printError(result.journalError->message());
        return StandardOutput::finish(1);
    }
    // Anything other than renamed counts against the run, including moves put back or not reached:
    // with 3 renamed among 5 outcomes, 3 differs from 5 and the status is 1. An empty request
    // leaves anyFailed as the planning set it.
    anyFailed = anyFailed || result.count(RenameBatch::Outcome::Kind::renamed) != result.outcomes.size();
    return StatusLines::finish(!anyFailed);
}

} // namespace

const CommandLine::Command& renameCommand()
{
    // Built at the first call and shared by later ones, so the returned reference stays valid.
    // QT_TRANSLATE_NOOP only marks the texts for translation and yields the source text, which is
    // why they can be stored before any translation is looked up.
    static const CommandLine::Command command{
        u"rename"_s,
        QT_TRANSLATE_NOOP("CommandLine", "pianifica i nuovi nomi dei file video nei percorsi, poi rinomina quelli pronti"),
        RenderArguments::declarations()
            + QList<CommandLine::Option>{
                RenderArguments::companionsDeclaration(),
                {{u"dry-run"_s}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "scrive il piano e non rinomina nulla")},
            },
        {QT_TRANSLATE_NOOP("CommandLine", "PERCORSO"),
            QT_TRANSLATE_NOOP("CommandLine", "un file (di qualsiasi estensione) o una cartella (i suoi video)"),
            1},
        QT_TRANSLATE_NOOP("CommandLine",
            "Scrive per ogni file ready, unchanged o conflict, il percorso, il nuovo nome (e per un\n"
            "conflitto il motivo), separati da tabulazioni, e dopo ogni video i suoi file associati allo\n"
            "stesso modo; poi renamed o failed (con l'errore) a ogni spostamento: un video e i suoi file\n"
            "associati sono rinominati insieme o per niente. Tabulazione, a capo, ritorno a capo e barra\n"
            "rovesciata si scrivono \\t, \\n, \\r, \\\\. Esce con 0 se nulla è fallito, 1 altrimenti, 2 per\n"
            "una riga di comando sbagliata.\n"
            "Ogni rinomina è scritta nel registro prima di spostare il primo file (vedi history, undo,\n"
            "recover)."),
        run,
    };
    return command;
}
