#include "rename/renamepipeline.h"

#include "media/mediainfo.h"
#include "platform/filesystem.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"
#include "template/templaterenderer.h"

#include <vector>

namespace RenamePipeline {

QString newName(const MediaInfo& info, const QString& extension, const QString& currentName,
    const CompiledTemplate* compiled, const RenameTemplate& options)
{
    return compiled ? compiled->render(info, extension, options) : currentName;
}

namespace {

// What planning needs of one companion, found with its video's rendering.
struct CompanionFacts
{
    RenamePlanner::RenameKeys keys;
    bool taken = false;
    bool tooLong = false;
};

bool longerThanAFileName(const QString& name)
{
    // Three bytes at most per UTF-16 code unit: short names need no encoding.
    return name.size() * 3 > TemplateRenderer::maxFileNameBytes
        && name.toUtf8().size() > TemplateRenderer::maxFileNameBytes;
}

} // namespace

void nameCompanions(QList<Companion>& companions, const QString& currentName, const QString& extension,
    const QString& newName, bool lowercaseExtension)
{
    if (FilePaths::canonicallyEqual(newName, currentName)) {
        for (Companion& companion : companions)
            companion.newName = companion.name;
        return;
    }
    const qsizetype oldStem = Companions::stemLength(currentName, extension);
    // The template gives the extension back after the new stem.
    const qsizetype suffix = extension.isEmpty() ? 0 : extension.size() + 1;
    const QStringView newStem = QStringView(newName).first(std::max<qsizetype>(0, newName.size() - suffix));
    for (Companion& companion : companions)
        companion.newName = Companions::newName(companion.name, oldStem, newStem, lowercaseExtension);
}

Plan plan(qsizetype count, const std::function<Entry(qsizetype index)>& entryAt, const Settings& settings)
{
    Q_ASSERT(settings.options);
    const RenamePlanner::ExistenceTest& exists = settings.exists ? settings.exists : Platform::itemExists;
    const bool lowercaseExtension = settings.options->lowercaseExtension;
    Plan plan;
    plan.renames.resize(count);
    plan.companions.resize(count);
    QList<RenamePlanner::RenameKeys> keys(count);
    std::vector<char> destinationExists(static_cast<size_t>(count), 0);
    std::vector<std::vector<CompanionFacts>> companionFacts(static_cast<size_t>(count));
    // Written through plain pointers: slices may run on several threads, each on rows of its own.
    RenamePlanner::Rename* const renameAt = plan.renames.data();
    QList<Companion>* const companionsAt = plan.companions.data();
    RenamePlanner::RenameKeys* const keysAt = keys.data();
    std::vector<CompanionFacts>* const factsAt = companionFacts.data();
    const auto work = [&](qsizetype begin, qsizetype end) {
        RenamePlanner::KeyMaker keyMaker;
        for (qsizetype row = begin; row < end; ++row) {
            const Entry entry = entryAt(row);
            const QString currentName = FilePaths::fileName(entry.location);
            QString name = newName(entry.info, entry.extension, currentName, settings.compiled, *settings.options);
            // The planner asks only about names that change: those are looked up now.
            if (name != currentName)
                destinationExists[static_cast<size_t>(row)] = exists(FilePaths::sibling(entry.location, name));
            renameAt[row] = {entry.location, std::move(name)};
            keysAt[row] = keyMaker.keys(renameAt[row]);
            if (!entry.companions || entry.companions->isEmpty())
                continue;

            // Companions follow only a video that moves, under its new stem.
            const QString& newVideoName = renameAt[row].newName;
            const bool moves = !keysAt[row].unchanged;
            const qsizetype oldStem = Companions::stemLength(currentName, entry.extension);
            const QStringView newStem
                = QStringView(newVideoName)
                      .first(std::max<qsizetype>(
                          0, newVideoName.size() - (entry.extension.isEmpty() ? 0 : entry.extension.size() + 1)));
            const QStringView folder = FilePaths::folderOf(entry.location);
            QList<Companion>& companions = companionsAt[row];
            companions = *entry.companions;
            std::vector<CompanionFacts>& facts = factsAt[row];
            facts.resize(static_cast<size_t>(companions.size()));
            for (qsizetype i = 0; i < companions.size(); ++i) {
                Companion& companion = companions[i];
                CompanionFacts& fact = facts[static_cast<size_t>(i)];
                companion.newName = moves ? Companions::newName(companion.name, oldStem, newStem, lowercaseExtension)
                                          : companion.name;
                fact.keys = keyMaker.keys(folder, companion.name, companion.newName);
                if (fact.keys.unchanged)
                    continue;
                fact.tooLong = longerThanAFileName(companion.newName);
                fact.taken = exists(FilePaths::sibling(entry.location, companion.newName));
            }
        }
    };
    if (settings.runSlices)
        settings.runSlices(count, work);
    else
        work(0, count);

    // Videos and companions want their destinations together.
    RenamePlanner::DestinationCounts wanted;
    qsizetype destinations = count;
    for (const std::vector<CompanionFacts>& facts : companionFacts)
        destinations += static_cast<qsizetype>(facts.size());
    wanted.reserve(destinations);
    for (qsizetype row = 0; row < count; ++row) {
        wanted.add(keys.at(row));
        for (const CompanionFacts& fact : companionFacts[static_cast<size_t>(row)])
            wanted.add(fact.keys);
    }

    using RenamePlanner::Verdict;
    plan.statuses.reserve(count);
    for (qsizetype row = 0; row < count; ++row) {
        const bool taken = destinationExists[static_cast<size_t>(row)] != 0;
        RenameStatus status
            = RenamePlanner::statusOf(RenamePlanner::verdict(keys.at(row), wanted, [taken] { return taken; }));
        const std::vector<CompanionFacts>& facts = companionFacts[static_cast<size_t>(row)];
        QList<Companion>& companions = plan.companions[row];
        for (qsizetype i = 0; i < companions.size(); ++i) {
            const CompanionFacts& fact = facts[static_cast<size_t>(i)];
            Verdict verdict = Verdict::unchanged;
            if (!fact.keys.unchanged) {
                verdict = fact.tooLong ? Verdict::tooLong
                                       : RenamePlanner::verdict(fact.keys, wanted, [&fact] { return fact.taken; });
            }
            companions[i].status = RenamePlanner::statusOf(verdict);
            // The first companion that cannot move holds its video back.
            const bool blocks = verdict != Verdict::unchanged && verdict != Verdict::ready;
            if (blocks && status.kind() == RenameStatus::Case::ready)
                status = RenamePlanner::companionConflict(verdict, companions[i].name);
        }
        plan.statuses.append(std::move(status));
    }
    return plan;
}

} // namespace RenamePipeline
