// SPDX-License-Identifier: GPL-3.0-or-later

#include "releasefolder.h"
#include "rename/filepaths.h"
#include "rename/renamebatch.h"
#include "rename/videofiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A folder of release names whose files are renamed one way, then back, by the same batch each
// time: the rename journal on, or off (which only this comparison does).
class RenameRounds
{
public:
    explicit RenameRounds(qsizetype count)
        : m_folder(count)
    {
        for (const QString& path : collectVideoFiles({m_folder.path()})) {
            const QString to = FilePaths::sibling(path, QString(u"Rinominato " % FilePaths::fileName(path)));
            m_forward.groups.append({{path, to, QString()}});
            m_back.groups.append({{to, path, QString()}});
        }
    }

    qsizetype count() const { return m_forward.groups.size(); }

    // Renames every file and returns the seconds it took; false in ok when a move failed.
    double renameForward(bool journal, bool& ok) { return run(m_forward, journal, ok); }
    // Puts every file back, then waits until the disk holds it all, so that each timed batch
    // starts from the same quiet disk and pays for its own writes only.
    void renameBack(bool& ok)
    {
        run(m_back, false, ok);
        ::sync();
    }

private:
    double run(const RenameBatch::Request& request, bool journal, bool& ok)
    {
        RenameBatch::Options options;
        if (journal)
            options.journalFolder = m_state.path();
        const auto start = std::chrono::steady_clock::now();
        const RenameBatch::Result result = RenameBatch::run(request, options);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ok = ok && !result.journalError && result.count(RenameBatch::Outcome::Kind::renamed) == request.groups.size();
        return took.count();
    }

    ReleaseFolder m_folder;
    QTemporaryDir m_state;
    RenameBatch::Request m_forward;
    RenameBatch::Request m_back;
};

// Renaming 10,000 files with the journal and without, one after the other in every iteration
// (which goes first alternates), so that both meet the same disk and the same load.
void journalOverhead(benchmark::State& state)
{
    RenameRounds rounds(state.range(0));
    double withJournal = 0;
    double withoutJournal = 0;
    bool ok = true;
    bool journalFirst = true;
    for (auto _ : state) {
        for (const bool journal : {journalFirst, !journalFirst}) {
            (journal ? withJournal : withoutJournal) += rounds.renameForward(journal, ok);
            rounds.renameBack(ok);
        }
        journalFirst = !journalFirst;
    }
    if (!ok) {
        state.SkipWithError("a move failed");
        return;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["withJournalMs"] = withJournal * 1000.0 / iterations;
    state.counters["withoutJournalMs"] = withoutJournal * 1000.0 / iterations;
    state.counters["overheadPercent"] = (withJournal - withoutJournal) * 100.0 / withoutJournal;
    state.SetItemsProcessed(state.iterations() * rounds.count() * 2);
}
BENCHMARK(journalOverhead)->Arg(10'000)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// One batch of 10,000 renames with the journal (1) or without it (0), the files put back untimed.
void renameBatch(benchmark::State& state)
{
    RenameRounds rounds(10'000);
    const bool journal = state.range(0) != 0;
    bool ok = true;
    for (auto _ : state) {
        state.SetIterationTime(rounds.renameForward(journal, ok));
        rounds.renameBack(ok);
    }
    if (!ok)
        state.SkipWithError("a move failed");
    state.SetItemsProcessed(state.iterations() * rounds.count());
}
BENCHMARK(renameBatch)->ArgName("journal")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
