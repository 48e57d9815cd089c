#include "renamecommand.h"

#include "media/filenameparser.h"
#include "rename/filepaths.h"
#include "rename/listedfiles.h"
#include "rename/renamepipeline.h"
#include "rename/renamer.h"
#include "rename/videofiles.h"
#include "renderarguments.h"
#include "template/compiledtemplate.h"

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

} // namespace

int runRenameCommand(const QStringList& arguments)
{
    const RenderArguments read = readRenderArguments(arguments, {u"--dry-run"_s}, "rename");
    if (read.exitStatus != 0)
        return read.exitStatus;
    const bool dryRun = read.flags.contains(u"--dry-run");

    // The same file reached twice (another spelling, a linked folder, a hard link) is taken once.
    struct File
    {
        QString location;
        QString extension;
        MediaInfo info;
    };
    QList<File> files;
    ListedFiles listed;
    for (const QString& path : collectVideoFiles(read.operands)) {
        if (!listed.take(path))
            continue;
        const QString fileName = FilePaths::fileName(path);
        files.append({path, FilenameParser::splitExtension(fileName).extension.value_or(QString()),
            FilenameParser::parse(fileName)});
    }

    RenamePipeline::Settings settings;
    settings.compiled = &read.compiled.value();
    settings.options = &read.options;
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
        writeLine(fields);
    }
    if (dryRun) {
        std::fflush(stdout);
        return 0;
    }

    bool anyFailed = false;
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (statuses[i].kind() != RenameStatus::Case::ready)
            continue;
        const Expected<QString, Renamer::Failure> renamed = Renamer::rename(renames[i].location, renames[i].newName);
        if (renamed) {
            writeLine({u"renamed"_s, renames[i].location, renames[i].newName});
        } else {
            anyFailed = true;
            writeLine({u"failed"_s, renames[i].location, renames[i].newName, renamed.error().description()});
        }
    }
    std::fflush(stdout);
    return anyFailed ? 1 : 0;
}
