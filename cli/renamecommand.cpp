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
bool renameGroup(const RenamePlanner::Rename& video, const QList<RenamePipeline::Companion>& companions)
{
    QList<RenamePlanner::Rename> moves{video};
    for (const RenamePipeline::Companion& companion : companions) {
        if (companion.status.kind() == RenameStatus::Case::ready)
            moves.append({FilePaths::sibling(video.location, companion.name), companion.newName});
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
            for (const QString& name : found.at(i))
                files[i].companions.append({name, name});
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
    for (qsizetype i = 0; i < renames.size(); ++i) {
        writeStatusLine(statuses[i], renames[i].location, renames[i].newName);
        // Each companion after its video, under its own path.
        for (const RenamePipeline::Companion& companion : plan.companions[i])
            writeStatusLine(
                companion.status, FilePaths::sibling(renames[i].location, companion.name), companion.newName);
    }
    if (dryRun) {
        std::fflush(stdout);
        return 0;
    }

    bool anyFailed = false;
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (statuses[i].kind() == RenameStatus::Case::ready && !renameGroup(renames[i], plan.companions[i]))
            anyFailed = true;
    }
    std::fflush(stdout);
    return anyFailed ? 1 : 0;
}
