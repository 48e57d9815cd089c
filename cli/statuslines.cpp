// SPDX-License-Identifier: GPL-3.0-or-later

#include "statuslines.h"

#include "rename/filepaths.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace StatusLines {

namespace {

std::atomic<bool> stopRequested{false};
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal)
{
    stopSignal = signal;
    stopRequested.store(true);
}

} // namespace

void write(const QStringList& fields)
{
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

void writeOutcomes(const QList<RenameBatch::Outcome>& outcomes)
{
    for (const RenameBatch::Outcome& outcome : outcomes) {
        const QString newName = FilePaths::fileName(outcome.move.to);
        switch (outcome.kind) {
        case RenameBatch::Outcome::Kind::renamed:
            write({u"renamed"_s, outcome.move.from, newName});
            break;
        case RenameBatch::Outcome::Kind::failed:
        case RenameBatch::Outcome::Kind::revertedWithGroup:
        case RenameBatch::Outcome::Kind::skippedWithGroup:
            write({u"failed"_s, outcome.move.from, newName, outcome.reason});
            break;
        case RenameBatch::Outcome::Kind::notReached:
            break;
        }
    }
}

void writeStep(const BatchRecovery::Step& step)
{
    const QString newName = FilePaths::fileName(step.to);
    switch (step.kind) {
    case BatchRecovery::Step::Kind::renamed:
        write({u"renamed"_s, step.from, newName});
        break;
    case BatchRecovery::Step::Kind::failed:
        write({u"failed"_s, step.from, newName, step.reason});
        break;
    case BatchRecovery::Step::Kind::unresolved:
        write({u"conflict"_s, step.from, newName, step.reason});
        break;
    }
}

void complain(const QString& message)
{
    const QByteArray line = "tramello-cli: " + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

void noticeInterruptedBatches(const QString& journalFolder)
{
    for (const JournalBatch& batch : BatchRecovery::pending(journalFolder)) {
        complain(QCoreApplication::translate("StatusLines",
            "la rinomina %1 del %2 è stata interrotta: «tramello-cli recover --finish» la completa, «tramello-cli "
            "recover --rollback» riporta i suoi file ai nomi di prima.")
                     .arg(RenameJournal::idText(batch.id), batch.time.toUTC().toString(Qt::ISODate)));
    }
}

StopOnSignal::StopOnSignal()
{
    stopRequested.store(false);
    stopSignal = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
}

StopOnSignal::~StopOnSignal()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (stopSignal != 0) {
        std::fflush(stdout);
        std::raise(stopSignal);
    }
}

const std::atomic<bool>* StopOnSignal::flag() const
{
    return &stopRequested;
}

} // namespace StatusLines
