// SPDX-License-Identifier: GPL-3.0-or-later

#include "statuslines.h"

#include "clilanguage.h"
#include "commandline.h"
#include "rename/filepaths.h"
#include "standardoutput.h"
#include "tabseparated.h"

#include <csignal>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Writes the status lines of moves and lets a batch stop between moves rather than during one.
// Outcomes and recovery steps become tab-separated lines, flushed one by one, and a false result
// tells the caller to request a stop. Signals and such requests set the same flag, which a batch
// reads through Stop::flag. Since the flag, the signal number and the saved handlers are shared by
// the whole process, only one Stop may live at a time.
std::atomic<bool> stopRequested{false};
// The last signal caught, or 0 for none. Its type is one that a signal handler may write.
volatile std::sig_atomic_t stopSignal = 0;

// Runs inside a signal handler, so it only stores two values: allocation, output or locks are not
// allowed here.
extern "C" void requestStop(int signal)
{
    stopSignal = signal;
    stopRequested.store(true);
}

// The signals that would end the program in the middle of a move: an interrupt, a termination,
// and a reader of the output that went away.
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGPIPE};
using Handler = void (*)(int);
// Entry i is the handler that stopSignals[i] had before Stop took it over.
Handler previousHandlers[std::size(stopSignals)];

} // namespace

bool StatusLines::write(const QStringList& fields)
{
    StandardOutput::write(TabSeparated::line(fields));
    return StandardOutput::flush();
}

bool StatusLines::writeOutcomes(const QList<RenameBatch::Outcome>& outcomes)
{
    // Holding only the last result is enough: after one failed write all later ones return false
    // too.
    bool written = true;
    for (const RenameBatch::Outcome& outcome : outcomes) {
        const QString newName = FilePaths::fileName(outcome.move.to);
        switch (outcome.kind) {
        case RenameBatch::Outcome::Kind::renamed:
            written = write({u"renamed"_s, outcome.move.from, newName});
            break;
        case RenameBatch::Outcome::Kind::failed:
        case RenameBatch::Outcome::Kind::revertedWithGroup:
        case RenameBatch::Outcome::Kind::skippedWithGroup:
            written = write({u"failed"_s, outcome.move.from, newName, outcome.reason});
            break;
        // A move that was not reached writes no line and leaves the result unchanged.
        case RenameBatch::Outcome::Kind::notReached:
            break;
        }
    }
    return written;
}

bool StatusLines::writeStep(const BatchRecovery::Step& step)
{
    const QString newName = FilePaths::fileName(step.to);
    switch (step.kind) {
    case BatchRecovery::Step::Kind::renamed:
        return write({u"renamed"_s, step.from, newName});
    case BatchRecovery::Step::Kind::failed:
        return write({u"failed"_s, step.from, newName, step.reason});
    case BatchRecovery::Step::Kind::unresolved:
        return write({u"conflict"_s, step.from, newName, step.reason});
    }
    return true;
}

void StatusLines::noticeInterruptedBatches(const QString& journalFolder)
{
    const CliLanguage::ForPeople forPeople;
    for (const JournalBatch& batch : BatchRecovery::pending(journalFolder)) {
        CommandLine::printError(tr("la rinomina %1 del %2 è stata interrotta: «tramello-cli recover --finish» la "
                                   "completa, «tramello-cli recover --rollback» riporta i suoi file ai nomi di prima")
                                    .arg(RenameJournal::idText(batch.id), batch.time.toUTC().toString(Qt::ISODate)));
    }
}

int StatusLines::finish(bool allMade)
{
    return StandardOutput::finish(allMade ? 0 : 1);
}

StatusLines::Stop::Stop()
{
    // Reset before the handlers are installed, so that a signal arriving right after installation
    // is not wiped out.
    stopRequested.store(false);
    stopSignal = 0;
    for (size_t i = 0; i < std::size(stopSignals); ++i) {
        previousHandlers[i] = std::signal(stopSignals[i], requestStop);
        // A signal the program was told to ignore stays ignored.
        if (previousHandlers[i] == SIG_IGN)
            std::signal(stopSignals[i], SIG_IGN);
    }
}

StatusLines::Stop::~Stop()
{
    // The old handlers must be back before the signal is raised again, or requestStop would just
    // catch it once more. A handler that could not be read is replaced by the default.
    for (size_t i = 0; i < std::size(stopSignals); ++i)
        std::signal(stopSignals[i], previousHandlers[i] == SIG_ERR ? SIG_DFL : previousHandlers[i]);
    // The batch has ended, its journal closed: now the signal takes its usual effect.
    if (stopSignal != 0)
        std::raise(stopSignal);
}

const std::atomic<bool>* StatusLines::Stop::flag() const
{
    return &stopRequested;
}

void StatusLines::Stop::request()
{
    // Leaves stopSignal alone, so a stop due to failed output raises no signal at the end.
    stopRequested.store(true);
}
