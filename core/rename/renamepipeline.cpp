#include "rename/renamepipeline.h"

#include "media/mediainfo.h"
#include "platform/filesystem.h"
#include "rename/filepaths.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <vector>

namespace RenamePipeline {

QString newName(const MediaInfo& info, const QString& extension, const QString& currentName,
    const CompiledTemplate* compiled, const RenameTemplate& options)
{
    return compiled ? compiled->render(info, extension, options) : currentName;
}

Plan plan(qsizetype count, const std::function<Entry(qsizetype index)>& entryAt, const Settings& settings)
{
    Q_ASSERT(settings.options);
    Plan plan;
    plan.renames.resize(count);
    QList<RenamePlanner::RenameKeys> keys(count);
    std::vector<char> destinationExists(static_cast<size_t>(count), 0);
    // Written through plain pointers: slices may run on several threads, each on rows of its own.
    RenamePlanner::Rename* const renameAt = plan.renames.data();
    RenamePlanner::RenameKeys* const keysAt = keys.data();
    const auto work = [&](qsizetype begin, qsizetype end) {
        RenamePlanner::KeyMaker keyMaker;
        Platform::FolderLookup onDisk;
        for (qsizetype row = begin; row < end; ++row) {
            const Entry entry = entryAt(row);
            const QStringView currentName = FilePaths::fileNameView(entry.location);
            QString name = settings.compiled ? settings.compiled->render(entry.info, entry.extension, *settings.options)
                                             : currentName.toString();
            // The planner asks only about names that change: those are looked up now.
            if (name != currentName) {
                destinationExists[static_cast<size_t>(row)] = settings.exists
                    ? settings.exists(FilePaths::sibling(entry.location, name))
                    : onDisk.exists(FilePaths::folderOf(entry.location), name);
            }
            renameAt[row] = {entry.location, std::move(name)};
            keysAt[row] = keyMaker.keys(renameAt[row]);
        }
    };
    if (settings.runSlices)
        settings.runSlices(count, work);
    else
        work(0, count);
    plan.statuses = RenamePlanner::plan(keys, destinationExists);
    return plan;
}

} // namespace RenamePipeline
