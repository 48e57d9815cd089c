// SPDX-License-Identifier: GPL-3.0-or-later

#include "immutable.h"
#include "rename/batchrecovery.h"
#include "rename/filepaths.h"
#include "rename/renamehistory.h"
#include "rename/renamejournal.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

using NameMap = QMap<QString, QString>;
using Action = BatchRecovery::Action;
using StepKind = BatchRecovery::Step::Kind;

// Tests how a batch of renames that was cut short is recovered from its journal, either by
// finishing it or by rolling it back. Each test arranges files as a stopped program could leave
// them, and interruptedBatch() writes a journal that has no end. BatchRecovery::recover() then
// compares that journal with the disk and moves what it can. The tests check its steps, which
// contents lie under which name, and what the journal or the history says afterwards. Journals and
// files live in separate temporary folders, made anew for each test function and data row.
Q_DECLARE_METATYPE(BatchRecovery::Action)

namespace {

// Where the file of the one planned move is left by the program that stopped.
enum class Left {
    atOldName,
    atTemporaryName,
    atNewName,
    // A move by hard link gives the file its second name before it drops the first. Stopping
    // between the two leaves one file with two names, not two files.
    atOldAndTemporaryLinked,
    atTemporaryAndNewLinked,
    atOldAndNewLinked,
    // Here the two names belong to different files, so neither may be removed or replaced.
    atOldNameWithAnotherAtTheNew,
    nowhere,
};

} // namespace

// Registered so that a test data column can hold the type. The macro has to stand at global scope,
// hence after the namespace closes.
Q_DECLARE_METATYPE(Left)

class TestBatchRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachPlaceAFileCanBeLeftIn_data();
    void eachPlaceAFileCanBeLeftIn();
    void finishingKeepsTheGroupRule();
    void aGroupTheBatchHadFailedGoesBack();
    void onlyUnfinishedBatchesAreRecovered();

private:
    QString file(const QString& name) const { return m_files->path() + u'/' + name; }
    // Writes the plan of the groups and drops the journal without its end, as a killed program.
    QUuid interruptedBatch(
        const QList<QList<Renamer::Move>>& groups, const QList<std::pair<qsizetype, bool>>& outcomes = {});
    NameMap whereIsEach() const;
    QString write(const QString& name, const QString& contents);

    // Holds the journals away from m_files, so that listing the test files does not pick them up.
    std::unique_ptr<StateFolder> m_state;
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestBatchRecovery::init()
{
    m_state = std::make_unique<StateFolder>();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
}

void TestBatchRecovery::cleanup()
{
    // Runs after each data row as well, so no journal is left to be counted as pending by the next
    // one.
    m_state.reset();
    m_files.reset();
}

QUuid TestBatchRecovery::interruptedBatch(
    const QList<QList<Renamer::Move>>& groups, const QList<std::pair<qsizetype, bool>>& outcomes)
{
    JournalWriter::Plan plan;
    plan.id = QUuid::createUuid();
    // The plan only points at the caller's groups, which stay alive for the whole call, even when
    // passed as a temporary.
    plan.groups = &groups;
    Expected<JournalWriter, JournalError> writer = JournalWriter::begin(m_state->journal(), plan);
    if (!writer)
        qFatal("cannot write a test journal");
    // The index counts moves, not groups: with a video and its subtitle in the first group, 0 is
    // the video and 1 the subtitle. A move that is not named here has no recorded outcome.
    for (const auto& [index, done] : outcomes) {
        if (done)
            writer.value().done(index);
        else
            writer.value().failed(index, u"refused"_s);
    }
    // The writer goes away on return without having ended the batch. It must also let go of the
    // journal, because one that is still held counts as running and not as interrupted.
    return plan.id;
}

QString TestBatchRecovery::write(const QString& name, const QString& contents)
{
    QFile out(file(name));
    // NewOnly makes the call fail if the name is taken, so a test cannot overwrite one of its own
    // files unnoticed.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(contents.toUtf8()) < 0)
        qFatal("cannot write a test file");
    return file(name);
}

// Maps each name to the file's contents. As the contents stay with a file when it moves, this
// tells a moved file from another one under the same name.
NameMap TestBatchRecovery::whereIsEach() const
{
    NameMap where;
    const QMap<QString, QByteArray> files = filesBelow(m_files->path());
    for (auto entry = files.cbegin(); entry != files.cend(); ++entry)
        where.insert(entry.key(), QString::fromUtf8(entry.value()));
    return where;
}

void TestBatchRecovery::eachPlaceAFileCanBeLeftIn_data()
{
    QTest::addColumn<bool>("caseOnly");
    QTest::addColumn<Left>("left");
    QTest::addColumn<Action>("action");
    // The folder afterwards: name → whose contents; "@" stands for the hidden temporary name.
    QTest::addColumn<NameMap>("after");
    QTest::addColumn<QList<StepKind>>("steps");
    QTest::addColumn<BatchState>("state");

    const NameMap old{{u"film.mkv"_s, u"film"_s}};
    const NameMap renamed{{u"Film (2001).mkv"_s, u"film"_s}};
    const NameMap renamedCase{{u"FILM.mkv"_s, u"film"_s}};
    const QList<StepKind> none;
    const QList<StepKind> one{StepKind::renamed};
    const QList<StepKind> unresolved{StepKind::unresolved};

    QTest::newRow("not moved yet, finished")
        << false << Left::atOldName << Action::finish << renamed << one << BatchState::complete;
    // The file never left its old name, so rolling back takes no step, yet the batch still ends as
    // undone.
    QTest::newRow("not moved yet, rolled back")
        << false << Left::atOldName << Action::rollback << old << none << BatchState::undone;
    // The journal does not know of this move, but the disk shows it was made. Finishing only has
    // to record it, without a step.
    QTest::newRow("moved but not recorded, finished")
        << false << Left::atNewName << Action::finish << renamed << none << BatchState::complete;
    QTest::newRow("moved but not recorded, rolled back")
        << false << Left::atNewName << Action::rollback << old << one << BatchState::undone;
    // Dropping the old name is what remains, and that counts as one renamed step.
    QTest::newRow("half way through a move by hard link, finished")
        << false << Left::atOldAndNewLinked << Action::finish << renamed << one << BatchState::complete;
    QTest::newRow("half way through a move by hard link, rolled back")
        << false << Left::atOldAndNewLinked << Action::rollback << old << one << BatchState::undone;
    // The different contents show that two files are involved. Either action would have to replace
    // one of them, so both stay and the batch ends as partial.
    const NameMap both{{u"film.mkv"_s, u"film"_s}, {u"Film (2001).mkv"_s, u"another"_s}};
    QTest::newRow("both names taken, finished")
        << false << Left::atOldNameWithAnotherAtTheNew << Action::finish << both << unresolved << BatchState::partial;
    QTest::newRow("both names taken, rolled back")
        << false << Left::atOldNameWithAnotherAtTheNew << Action::rollback << both << unresolved << BatchState::partial;
    // With the file gone there is nothing to move in either direction, and the step is reported as
    // unresolved.
    QTest::newRow("neither name exists, finished")
        << false << Left::nowhere << Action::finish << NameMap() << unresolved << BatchState::partial;
    QTest::newRow("neither name exists, rolled back")
        << false << Left::nowhere << Action::rollback << NameMap() << unresolved << BatchState::partial;

    QTest::newRow("case change not started, finished")
        << true << Left::atOldName << Action::finish << renamedCase << one << BatchState::complete;
    // The file has only its hidden name here, so both actions must move it: finishing goes on to
    // the new name, rolling back returns to the old one.
    QTest::newRow("case change between its two steps, finished")
        << true << Left::atTemporaryName << Action::finish << renamedCase << one << BatchState::complete;
    QTest::newRow("case change between its two steps, rolled back")
        << true << Left::atTemporaryName << Action::rollback << old << one << BatchState::undone;
    QTest::newRow("case change done, rolled back")
        << true << Left::atNewName << Action::rollback << old << one << BatchState::undone;
    QTest::newRow("case change half way into its hidden name, finished")
        << true << Left::atOldAndTemporaryLinked << Action::finish << renamedCase << one << BatchState::complete;
    QTest::newRow("case change half way into its hidden name, rolled back")
        << true << Left::atOldAndTemporaryLinked << Action::rollback << old << one << BatchState::undone;
    // Hidden and new name are one file. Finishing drops the hidden name, while rolling back must
    // leave neither of the two behind.
    QTest::newRow("case change half way out of its hidden name, finished")
        << true << Left::atTemporaryAndNewLinked << Action::finish << renamedCase << one << BatchState::complete;
    QTest::newRow("case change half way out of its hidden name, rolled back")
        << true << Left::atTemporaryAndNewLinked << Action::rollback << old << one << BatchState::undone;
}

void TestBatchRecovery::eachPlaceAFileCanBeLeftIn()
{
    QFETCH(bool, caseOnly);
    QFETCH(Left, left);
    QFETCH(Action, action);
    QFETCH(NameMap, after);
    QFETCH(QList<StepKind>, steps);
    QFETCH(BatchState, state);

    // Planning comes before the file is written, so the plan rests on the names alone.
    const Renamer::Move move = *Renamer::plan(file(u"film.mkv"_s), caseOnly ? u"FILM.mkv"_s : u"Film (2001).mkv"_s);
    // Only a change of letter case goes through a temporary name. On a file system that ignores
    // case, "film.mkv" and "FILM.mkv" are the same name.
    QCOMPARE(move.temporary.isEmpty(), !caseOnly);
    const QByteArray from = QFile::encodeName(move.from);
    // Empty unless caseOnly is set. The rows that use it below all set caseOnly.
    const QByteArray temporary = QFile::encodeName(move.temporary);
    const QByteArray to = QFile::encodeName(move.to);
    write(u"film.mkv"_s, u"film"_s);
    switch (left) {
    case Left::atOldName:
        break;
    case Left::atTemporaryName:
        QCOMPARE(::rename(from.constData(), temporary.constData()), 0);
        break;
    case Left::atNewName:
        QCOMPARE(::rename(from.constData(), to.constData()), 0);
        break;
    case Left::atOldAndTemporaryLinked:
        QCOMPARE(::link(from.constData(), temporary.constData()), 0);
        break;
    case Left::atTemporaryAndNewLinked:
        // The order matters: the first step of the case change is complete, and the second has
        // linked the new name but not yet dropped the hidden one.
        QCOMPARE(::rename(from.constData(), temporary.constData()), 0);
        QCOMPARE(::link(temporary.constData(), to.constData()), 0);
        break;
    case Left::atOldAndNewLinked:
        QCOMPARE(::link(from.constData(), to.constData()), 0);
        break;
    case Left::atOldNameWithAnotherAtTheNew:
        write(FilePaths::fileName(move.to), u"another"_s);
        break;
    case Left::nowhere:
        QVERIFY(QFile::remove(move.from));
        break;
    }
    // No outcome is recorded, whatever was done to the file above. Recovery has to find out from
    // the disk where it is.
    const QUuid id = interruptedBatch({{move}});
    QCOMPARE(BatchRecovery::pending(m_state->journal()).size(), 1);

    const BatchRecovery::Result result = BatchRecovery::recover(m_state->journal(), id, action);
    QVERIFY(!result.refusal);
    QList<StepKind> kinds;
    for (const BatchRecovery::Step& step : result.steps)
        kinds.append(step.kind);
    QCOMPARE(kinds, steps);
    QCOMPARE(whereIsEach(), after);
    // An unresolved batch is closed too, otherwise it would be offered for recovery again and
    // again.
    QVERIFY(BatchRecovery::pending(m_state->journal()).isEmpty());
    // Recovery completes the entry of the interrupted batch and adds none of its own.
    const QList<BatchSummary> history = RenameHistory::list(m_state->journal());
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).state, state);
    // Rows that need no step have an empty list, so this is checked before the first step is read.
    // The two endings are the plural and the singular form of the same sentence.
    if (!result.steps.isEmpty() && result.steps.first().kind == StepKind::unresolved)
        QVERIFY(result.steps.first().reason.endsWith(u"quindi sono stati lasciati com'è."_s)
            || result.steps.first().reason.endsWith(u"quindi è stato lasciato com'è."_s));
}

void TestBatchRecovery::finishingKeepsTheGroupRule()
{
    write(u"a.mkv"_s, u"a video"_s);
    const QString subtitle = write(u"a.srt"_s, u"a subtitle"_s);
    const QList<QList<Renamer::Move>> groups{
        {*Renamer::plan(file(u"a.mkv"_s), u"A1.mkv"_s), *Renamer::plan(file(u"a.srt"_s), u"A1.srt"_s)}};
    // The video was renamed before the stop; since then the subtitle was locked.
    QVERIFY(QFile::rename(file(u"a.mkv"_s), file(u"A1.mkv"_s)));
    // Only the video, move 0, is recorded as done. The subtitle has no outcome, so finishing will
    // try it.
    const QUuid id = interruptedBatch(groups, {{0, true}});
    if (::geteuid() != 0)
        QSKIP("setting the immutable attribute needs root");
    if (!chattr(u"+i"_s, subtitle))
        QSKIP("the file system does not allow the immutable attribute here");

    const BatchRecovery::Result result = BatchRecovery::recover(m_state->journal(), id, Action::finish);
    // Cleared before any check, because a failed check returns at once and the temporary folder
    // could not delete an immutable file.
    chattr(u"-i"_s, subtitle);
    // The subtitle fails, so the video that was already renamed goes back. That return is the one
    // renamed step, and it comes second.
    QCOMPARE(result.count(StepKind::failed), 1);
    QCOMPARE(result.count(StepKind::renamed), 1);
    QCOMPARE(result.steps.at(1).from, file(u"A1.mkv"_s));
    QCOMPARE(result.steps.at(1).to, file(u"a.mkv"_s));
    QCOMPARE(whereIsEach(), (NameMap{{u"a.mkv"_s, u"a video"_s}, {u"a.srt"_s, u"a subtitle"_s}}));
    const std::optional<JournalBatch> batch = RenameJournal::read(RenameJournal::fileOf(m_state->journal(), id), false);
    // The video was recorded as done, but it has its old name again, so its status changes to
    // failed along with the subtitle's.
    QCOMPARE(batch->statuses, (QList<MoveStatus>{MoveStatus::failed, MoveStatus::failed}));
    QVERIFY(batch->ended);
}

void TestBatchRecovery::aGroupTheBatchHadFailedGoesBack()
{
    write(u"a.mkv"_s, u"a video"_s);
    write(u"a.srt"_s, u"a subtitle"_s);
    write(u"b.mkv"_s, u"b video"_s);
    const QList<QList<Renamer::Move>> groups{
        {*Renamer::plan(file(u"a.mkv"_s), u"A1.mkv"_s), *Renamer::plan(file(u"a.srt"_s), u"A1.srt"_s)},
        {*Renamer::plan(file(u"b.mkv"_s), u"B1.mkv"_s)}};
    // The subtitle failed and the program stopped before the video went back.
    QVERIFY(QFile::rename(file(u"a.mkv"_s), file(u"A1.mkv"_s)));
    // Move 2, the video of the second group, has no outcome: the program stopped before reaching
    // it.
    const QUuid id = interruptedBatch(groups, {{0, true}, {1, false}});

    const BatchRecovery::Result result = BatchRecovery::recover(m_state->journal(), id, Action::finish);
    // One step takes A1.mkv back to a.mkv, the other takes b.mkv on to B1.mkv. Finishing therefore
    // moves files in both directions, group by group.
    QCOMPARE(result.count(StepKind::renamed), 2);
    QCOMPARE(whereIsEach(),
        (NameMap{{u"a.mkv"_s, u"a video"_s}, {u"a.srt"_s, u"a subtitle"_s}, {u"B1.mkv"_s, u"b video"_s}}));
    QCOMPARE(RenameHistory::list(m_state->journal()).at(0).state, BatchState::complete);
    // Only b.mkv ended with a new name. The group that went back is not counted.
    QCOMPARE(RenameHistory::list(m_state->journal()).at(0).files, 1);
}

void TestBatchRecovery::onlyUnfinishedBatchesAreRecovered()
{
    write(u"a.mkv"_s, u"a"_s);
    const QUuid id = interruptedBatch({{*Renamer::plan(file(u"a.mkv"_s), u"b.mkv"_s)}});
    QVERIFY(!BatchRecovery::recover(m_state->journal(), id, Action::finish).refusal);
    // The first recovery ended the batch, so a second one is refused even though it asks for the
    // opposite action.
    const BatchRecovery::Result again = BatchRecovery::recover(m_state->journal(), id, Action::rollback);
    QCOMPARE(*again.refusal,
        u"La rinomina %1 non è stata interrotta: non c'è niente da recuperare."_s.arg(RenameJournal::idText(id)));
    QCOMPARE(whereIsEach(), (NameMap{{u"b.mkv"_s, u"a"_s}}));

    // One that another program holds is running, not interrupted.
    write(u"c.mkv"_s, u"c"_s);
    const QUuid held = interruptedBatch({{*Renamer::plan(file(u"c.mkv"_s), u"d.mkv"_s)}});
    // The holder must live until the checks below are done, because the open journal is what marks
    // the batch as running.
    Expected<Platform::JournalFile, Platform::FileSystemError> holder
        = Platform::JournalFile::openExisting(RenameJournal::fileOf(m_state->journal(), held));
    QVERIFY(holder);
    // This journal has no end either, so being held is all that keeps it off the list.
    QVERIFY(BatchRecovery::pending(m_state->journal()).isEmpty());
    QCOMPARE(*BatchRecovery::recover(m_state->journal(), held, Action::finish).refusal,
        u"La rinomina %1 è ancora in corso."_s.arg(RenameJournal::idText(held)));
    // The refusal comes before any file is touched.
    QVERIFY(QFile::exists(file(u"c.mkv"_s)));
}

QTEST_GUILESS_MAIN(TestBatchRecovery)
#include "tst_batchrecovery.moc"
