#include "renamecommand.h"

#include "media/filenameparser.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/renamegroup.h"
#include "rename/renamepipeline.h"
#include "rename/renamer.h"
#include "rename/videofiles.h"
#include "renderarguments.h"
#include "template/compiledtemplate.h"

#include <QSet>
#include <cstdio>
#include <span>

using namespace Qt::StringLiterals;

namespace {

void writeLine(const QStringList& fields)
{
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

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

void writeStatusLine(const RenameStatus& status, const QString& location, const QString& newName)
{
    QStringList fields{statusWord(status.kind()), location, newName};
    if (status.kind() == RenameStatus::Case::conflict)
        fields.append(status.reason());
    writeLine(fields);
}

// Renames a video with its ready companions, all or none, and says what became of each file.
bool renameGroup(const RenamePlanner::Rename& video, const QList<RenamePlanner::Rename>& companions,
    std::span<const RenameStatus> statuses)
{
    QList<RenamePlanner::Rename> moves{video};
    for (qsizetype i = 0; i < companions.size(); ++i) {
        if (statuses[static_cast<size_t>(i)].kind() == RenameStatus::Case::ready)
            moves.append(companions.at(i));
    }
    const RenameGroup::Outcome outcome = RenameGroup::run(moves);
    QString groupReason;
    if (!outcome.succeeded()) {
        const QString failure = outcome.failure->description();
        if (*outcome.failedAt == 0) {
            groupReason = RenameGroup::videoFailure(FilePaths::fileName(video.location));
        } else {
            QStringList stranded;
            for (const qsizetype move : outcome.stranded)
                stranded.append(FilePaths::fileName(outcome.locations.at(move)));
            groupReason = RenameGroup::companionFailure(
                FilePaths::fileName(moves.at(*outcome.failedAt).location), failure, stranded);
        }
    }
    for (qsizetype move = 0; move < moves.size(); ++move) {
        const RenamePlanner::Rename& rename = moves.at(move);
        if (outcome.moved(move))
            writeLine({u"renamed"_s, rename.location, rename.newName});
        else if (move == *outcome.failedAt)
            writeLine({u"failed"_s, rename.location, rename.newName, outcome.failure->description()});
        else
            writeLine({u"failed"_s, rename.location, rename.newName, groupReason});
    }
    return outcome.succeeded();
}

} // namespace

int runRenameCommand(const QStringList& arguments)
{
    const RenderArguments read = readRenderArguments(arguments, {u"--dry-run"_s, u"--no-companions"_s}, "rename");
    if (read.exitStatus != 0)
        return read.exitStatus;
    const bool dryRun = read.flags.contains(u"--dry-run");
    const bool withCompanions = !read.flags.contains(u"--no-companions");

    // The same file reached twice (through "." or "..", or named twice) is taken once.
    struct File
    {
        QString location;
        QString extension;
        MediaInfo info;
        QList<RenamePipeline::Companion> companions;
    };
    QList<File> files;
    QSet<QString> seen;
    for (const QString& path : collectVideoFiles(read.operands)) {
        const QString key = FilePaths::listKey(path);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const QString fileName = FilePaths::fileName(path);
        files.append({path, FilenameParser::splitExtension(fileName).extension.value_or(QString()),
            FilenameParser::parse(fileName), {}});
    }
    if (withCompanions) {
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

    RenamePipeline::Settings settings;
    settings.compiled = &read.compiled.value();
    settings.options = &read.options;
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
    for (qsizetype i = 0; i < renames.size(); ++i) {
        for (const RenamePipeline::Companion& companion : std::as_const(files.at(i).companions)) {
            companionMoves[i].append({FilePaths::sibling(renames[i].location, companion.name),
                RenamePipeline::companionNewName(companion.name, FilePaths::fileName(renames[i].location),
                    files.at(i).extension, renames[i].newName, read.options.lowercaseExtension)});
        }
    }
    for (qsizetype i = 0; i < renames.size(); ++i) {
        writeStatusLine(statuses[i], renames[i].location, renames[i].newName);
        // Each companion after its video, under its own path.
        const std::span<const RenameStatus> companionStatuses = plan.companionStatusesOf(i);
        for (qsizetype c = 0; c < companionMoves.at(i).size(); ++c) {
            const RenamePlanner::Rename& move = companionMoves.at(i).at(c);
            writeStatusLine(companionStatuses[static_cast<size_t>(c)], move.location, move.newName);
        }
    }
    if (dryRun) {
        std::fflush(stdout);
        return 0;
    }

    bool anyFailed = false;
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (statuses[i].kind() == RenameStatus::Case::ready
            && !renameGroup(renames[i], companionMoves.at(i), plan.companionStatusesOf(i)))
            anyFailed = true;
    }
    std::fflush(stdout);
    return anyFailed ? 1 : 0;
}
