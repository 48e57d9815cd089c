// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamebatch.h"
#include "rename/renamehistory.h"
#include "rename/renamejournal.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Kind = RenameBatch::Outcome::Kind;
using NameMap = QMap<QString, QString>;

// Renames real files in a temporary folder and compares three views of the result: the outcomes
// returned, the names on disk, and the journal with the history read from it. An undo is planned
// from the history and then run as a batch of its own, so it appears in the history too and can
// itself be undone.
class TestRenameBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, so no test sees the
    // files or the history of another.
    void init();
    void cleanup();

    void theMovesOfAGroupSucceedOrFailTogether();
    void cancelStopsBeforeTheNextGroup();
    void historyFollowsUndoAndRedo();
    void undoSkipsAndReportsFilesMovedSince();
    void anInterruptedBatchIsNotUndone();

private:
    QString file(const QString& name) const { return m_files->path() + u'/' + name; }
    // The plan is dereferenced unchecked: use it only for names that can be planned. The first
    // name is looked up in the test folder, the second is a bare new name.
    Renamer::Move move(const QString& from, const QString& to) const { return *Renamer::plan(file(from), to); }
    RenameBatch::Result run(const RenameBatch::Request& request, const std::atomic<bool>* cancel = nullptr,
        std::function<void(qsizetype)> progress = {});
    // Runs the undo of a batch and returns it.
    RenameBatch::Result undo(const QUuid& batch);
    // Which name now holds the contents each file was written with.
    NameMap whereIsEach() const;
    BatchSummary summaryOf(const QUuid& id) const;

    std::unique_ptr<StateFolder> m_state;
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestRenameBatch::init()
{
    m_state = std::make_unique<StateFolder>();
    m_files = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function that would have followed.
    QVERIFY(m_files->isValid());
}

void TestRenameBatch::cleanup()
{
    m_state.reset();
    m_files.reset();
}

RenameBatch::Result TestRenameBatch::run(
    const RenameBatch::Request& request, const std::atomic<bool>* cancel, std::function<void(qsizetype)> progress)
{
    RenameBatch::Options options;
    options.journalFolder = m_state->journal();
    options.cancel = cancel;
    // Set only when a callback was given; the wrapper passes on how many moves were handled and
    // drops the second number.
    if (progress)
        options.progress = [progress](qsizetype handled, qsizetype) { progress(handled); };
    return RenameBatch::run(request, options);
}

RenameBatch::Result TestRenameBatch::undo(const QUuid& batch)
{
    const Expected<RenameHistory::UndoPlan, QString> plan = RenameHistory::undoPlan(m_state->journal(), batch);
    // QVERIFY returns without a value, so it cannot be used in a function that returns a result; a
    // refused plan ends the whole test program instead.
    if (!plan)
        qFatal("no undo: %s", qPrintable(plan.error()));
    RenameBatch::Request request;
    // Kind, undoes and reverts tie the new batch to the one it takes back; without them it would
    // be journalled as a plain rename and the first batch would not be shown as undone.
    request.kind = BatchKind::undo;
    request.undoes = plan->batch;
    request.reverts = plan->reverts;
    request.groups = plan->groups;
    return run(request);
}

NameMap TestRenameBatch::whereIsEach() const
{
    NameMap where;
    const QMap<QString, QByteArray> files = filesBelow(m_files->path());
    // The key is the present name, the value the name the file was written under: after b.mkv
    // became B1.mkv the entry is {"B1.mkv", "b.mkv"}. The first twelve characters of the contents
    // precede that name and are cut off.
    for (auto entry = files.cbegin(); entry != files.cend(); ++entry)
        where.insert(entry.key(), QString::fromUtf8(entry.value()).mid(12).trimmed());
    return where;
}

BatchSummary TestRenameBatch::summaryOf(const QUuid& id) const
{
    // The history is read anew on each call, so the state returned takes in batches run since,
    // such as an undo.
    for (const BatchSummary& summary : RenameHistory::list(m_state->journal())) {
        if (summary.id == id)
            return summary;
    }
    // An id that is not in the history gives a default summary, not a failure, so callers compare
    // its fields with what they expect.
    return {};
}

void TestRenameBatch::theMovesOfAGroupSucceedOrFailTogether()
{
    // A1.srt exists from the start and is the obstacle: it makes the second move of the first
    // group fail.
    writeDistinctFiles(
        m_files->path(), {u"a.mkv"_s, u"a.srt"_s, u"a.nfo"_s, u"A1.srt"_s, u"b.mkv"_s, u"b.srt"_s, u"c.mkv"_s});
    RenameBatch::Request request;
    // The subtitle's new name is taken: the video goes back, the .nfo is not tried.
    request.groups.append(
        {move(u"a.mkv"_s, u"A1.mkv"_s), move(u"a.srt"_s, u"A1.srt"_s), move(u"a.nfo"_s, u"A1.nfo"_s)});
    request.groups.append({move(u"b.mkv"_s, u"B1.mkv"_s), move(u"b.srt"_s, u"B1.srt"_s)});
    request.groups.append({move(u"c.mkv"_s, u"C.mkv"_s)});
    QList<QList<Kind>> reported;
    // The options are built here and not by run(), which has no way to pass groupDone.
    RenameBatch::Options options;
    options.journalFolder = m_state->journal();
    options.groupDone = [&](const QList<RenameBatch::Outcome>& group) {
        QList<Kind> kinds;
        for (const RenameBatch::Outcome& outcome : group)
            kinds.append(outcome.kind);
        reported.append(kinds);
    };
    const RenameBatch::Result result = RenameBatch::run(request, options);

    // One list for each group, in the order of its moves. The first group shows the three fates
    // beside a failure: made and taken back, failed, not tried. The later groups go on regardless.
    QCOMPARE(reported,
        (QList<QList<Kind>>{{Kind::revertedWithGroup, Kind::failed, Kind::skippedWithGroup},
            {Kind::renamed, Kind::renamed}, {Kind::renamed}}));
    // Outcomes are numbered across groups, so 0 to 2 are the first group. The reasons for the
    // video and the .nfo name the file that failed, a.srt, while a.srt carries the error itself.
    QCOMPARE(result.outcomes.at(0).reason, u"Ha ripreso il nome di prima perché «a.srt» non è stato rinominato."_s);
    QCOMPARE(result.outcomes.at(1).reason, RenameError::destinationExists(u"A1.srt"_s).message());
    QCOMPARE(result.outcomes.at(2).reason, u"Non è stato rinominato perché «a.srt» non è stato rinominato."_s);
    QCOMPARE(whereIsEach(),
        (NameMap{{u"a.mkv"_s, u"a.mkv"_s}, {u"a.srt"_s, u"a.srt"_s}, {u"a.nfo"_s, u"a.nfo"_s},
            {u"A1.srt"_s, u"A1.srt"_s}, {u"B1.mkv"_s, u"b.mkv"_s}, {u"B1.srt"_s, u"b.srt"_s},
            {u"C.mkv"_s, u"c.mkv"_s}}));

    const std::optional<JournalBatch> journal
        = RenameJournal::read(RenameJournal::fileOf(m_state->journal(), result.id), true);
    QVERIFY(journal);
    // One entry for each move, giving its group: three moves in group 0, two in group 1, one in
    // group 2.
    QCOMPARE(journal->groups, (QList<int>{0, 0, 0, 1, 1, 2}));
    // The journal does not tell the three fates apart: reverted, failed and skipped moves are all
    // written as failed, since none of them left a file renamed.
    QCOMPARE(journal->statuses,
        (QList<MoveStatus>{MoveStatus::failed, MoveStatus::failed, MoveStatus::failed, MoveStatus::done,
            MoveStatus::done, MoveStatus::done}));
    const BatchSummary summary = summaryOf(result.id);
    QCOMPARE(summary.state, BatchState::complete);
    // Of six planned moves only the three done ones count, and the batch is complete although a
    // group failed.
    QCOMPARE(summary.files, 3);

    // The undo covers every move made, the video's companions too.
    const RenameBatch::Result undone = undo(result.id);
    QCOMPARE(undone.count(Kind::renamed), 3);
    QCOMPARE(whereIsEach(),
        (NameMap{{u"a.mkv"_s, u"a.mkv"_s}, {u"a.srt"_s, u"a.srt"_s}, {u"a.nfo"_s, u"a.nfo"_s},
            {u"A1.srt"_s, u"A1.srt"_s}, {u"b.mkv"_s, u"b.mkv"_s}, {u"b.srt"_s, u"b.srt"_s}, {u"c.mkv"_s, u"c.mkv"_s}}));
    QCOMPARE(summaryOf(result.id).state, BatchState::undone);
}

void TestRenameBatch::cancelStopsBeforeTheNextGroup()
{
    QStringList names;
    RenameBatch::Request request;
    for (int i = 0; i < 10; ++i) {
        names.append(u"f%1.mkv"_s.arg(i));
        // The new names differ in letter case only, and each move is a group of its own, so a
        // cancel can take effect between any two.
        request.groups.append({move(names.last(), u"F%1.mkv"_s.arg(i))});
    }
    const QMap<QString, QByteArray> before = writeDistinctFiles(m_files->path(), names);
    std::atomic<bool> cancel{false};
    // The flag is set from inside the run, after the fourth move. Groups 0 to 3 are then made and
    // the six from 4 to 9 are reported as not reached.
    const RenameBatch::Result result = run(request, &cancel, [&](qsizetype handled) {
        if (handled == 4)
            cancel.store(true);
    });
    QVERIFY(result.cancelled);
    QCOMPARE(result.count(Kind::renamed), 4);
    QCOMPARE(result.count(Kind::notReached), 6);
    NameMap expected;
    for (int i = 0; i < 10; ++i)
        expected.insert(i < 4 ? u"F%1.mkv"_s.arg(i) : names.at(i), names.at(i));
    QCOMPARE(whereIsEach(), expected);

    // The batch holds the four moves made, and its undo puts back those four.
    const std::optional<JournalBatch> journal
        = RenameJournal::read(RenameJournal::fileOf(m_state->journal(), result.id), false);
    // A cancelled batch is still closed with its end, which is why the history calls it complete
    // and not interrupted.
    QVERIFY(journal->cancelled && journal->ended);
    const BatchSummary summary = summaryOf(result.id);
    QCOMPARE(summary.state, BatchState::complete);
    QCOMPARE(summary.files, 4);
    const RenameBatch::Result undone = undo(result.id);
    // The undo plan takes up only moves that were done; the six not reached are absent, not listed
    // as skipped.
    QCOMPARE(undone.outcomes.size(), 4);
    QCOMPARE(filesBelow(m_files->path()), before);
}

void TestRenameBatch::historyFollowsUndoAndRedo()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"b.mkv"_s});
    RenameBatch::Request request;
    request.groups = {{move(u"a.mkv"_s, u"x.mkv"_s)}, {move(u"b.mkv"_s, u"B.mkv"_s)}};
    const RenameBatch::Result renamed = run(request);
    QCOMPARE(RenameHistory::newestUndoable(m_state->journal()), renamed.id);

    const RenameBatch::Result undone = undo(renamed.id);
    QCOMPARE(undone.count(Kind::renamed), 2);
    QCOMPARE(whereIsEach(), (NameMap{{u"a.mkv"_s, u"a.mkv"_s}, {u"b.mkv"_s, u"b.mkv"_s}}));
    QList<BatchSummary> history = RenameHistory::list(m_state->journal());
    QCOMPARE(history.size(), 2);
    // The newest batch comes first: the undo is at 0, the rename it took back at 1.
    QCOMPARE(history.at(0).id, undone.id);
    QCOMPARE(history.at(0).kind, BatchKind::undo);
    QCOMPARE(history.at(0).undoes, renamed.id);
    QCOMPARE(history.at(0).state, BatchState::complete);
    QCOMPARE(history.at(1).state, BatchState::undone);
    // An undo is not what a plain undo takes back; nothing else is left to undo.
    QCOMPARE(RenameHistory::newestUndoable(m_state->journal()), std::nullopt);
    QVERIFY(!RenameHistory::undoPlan(m_state->journal(), renamed.id));
    QCOMPARE(RenameHistory::undoPlan(m_state->journal(), renamed.id).error(),
        u"Della rinomina %1 non c'è più niente da annullare."_s.arg(RenameJournal::idText(renamed.id)));

    // Undoing the undo renames the files again, and the first batch holds again.
    const RenameBatch::Result redone = undo(undone.id);
    QCOMPARE(redone.count(Kind::renamed), 2);
    QCOMPARE(whereIsEach(), (NameMap{{u"x.mkv"_s, u"a.mkv"_s}, {u"B.mkv"_s, u"b.mkv"_s}}));
    // The state of a batch depends on the batches that undo it: once the undo is itself undone,
    // the first batch is complete and can be undone again.
    QCOMPARE(summaryOf(renamed.id).state, BatchState::complete);
    QCOMPARE(summaryOf(undone.id).state, BatchState::undone);
    QCOMPARE(RenameHistory::newestUndoable(m_state->journal()), renamed.id);
    QCOMPARE(undo(renamed.id).count(Kind::renamed), 2);
    QCOMPARE(whereIsEach(), (NameMap{{u"a.mkv"_s, u"a.mkv"_s}, {u"b.mkv"_s, u"b.mkv"_s}}));
}

void TestRenameBatch::undoSkipsAndReportsFilesMovedSince()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s});
    RenameBatch::Request request;
    request.groups = {{move(u"a.mkv"_s, u"x.mkv"_s)}, {move(u"b.mkv"_s, u"y.mkv"_s)}, {move(u"c.mkv"_s, u"z.mkv"_s)}};
    const RenameBatch::Result renamed = run(request);
    // One file moved away since, and another file took the old name of a second.
    QVERIFY(QFile::rename(file(u"y.mkv"_s), file(u"elsewhere.mkv"_s)));
    // A new file under the old name, with the same contents as the first c.mkv, so two entries
    // below have the value "c.mkv".
    writeDistinctFiles(m_files->path(), {u"c.mkv"_s});

    const RenameBatch::Result undone = undo(renamed.id);
    QCOMPARE(undone.count(Kind::renamed), 1);
    QCOMPARE(undone.count(Kind::failed), 2);
    // An undo goes through the moves from last to first: outcome 0 is z.mkv back to c.mkv, outcome
    // 1 is y.mkv back to b.mkv.
    QCOMPARE(undone.outcomes.at(0).reason, RenameError::destinationExists(u"c.mkv"_s).message());
    QVERIFY(undone.outcomes.at(1).reason.startsWith(u"«"_s + file(u"y.mkv"_s) + u"»: "_s));
    QCOMPARE(whereIsEach(),
        (NameMap{{u"a.mkv"_s, u"a.mkv"_s}, {u"elsewhere.mkv"_s, u"b.mkv"_s}, {u"z.mkv"_s, u"c.mkv"_s},
            {u"c.mkv"_s, u"c.mkv"_s}}));
    // One move of three was taken back, so the first batch is partly undone, while the undo itself
    // ran to its end and counts one file.
    QCOMPARE(summaryOf(renamed.id).state, BatchState::partial);
    QCOMPARE(summaryOf(undone.id).state, BatchState::complete);
    QCOMPARE(summaryOf(undone.id).files, 1);
    // What is left of it can still be undone once the way is free.
    QVERIFY(QFile::remove(file(u"c.mkv"_s)));
    // The second undo plans just the two moves still standing. Only their number is checked,
    // because y.mkv is still missing from its place.
    QCOMPARE(undo(renamed.id).outcomes.size(), 2);
}

void TestRenameBatch::anInterruptedBatchIsNotUndone()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s});
    const QList<QList<Renamer::Move>> groups{{move(u"a.mkv"_s, u"b.mkv"_s)}};
    JournalWriter::Plan plan;
    plan.id = QUuid::createUuid();
    // The plan holds a pointer, not a copy: groups must outlive the writer.
    plan.groups = &groups;
    {
        Expected<JournalWriter, JournalError> writer = JournalWriter::begin(m_state->journal(), plan);
        QVERIFY(writer);
        // Dropped without its end, as by a program killed.
    }
    QCOMPARE(summaryOf(plan.id).state, BatchState::interrupted);
    // No move was recorded as done, yet the count is 1: for an interrupted batch the planned move
    // counts.
    QCOMPARE(summaryOf(plan.id).files, 1);
    // The id is known but the batch is refused until it is recovered; an unknown id below gets a
    // different message.
    QCOMPARE(RenameHistory::undoPlan(m_state->journal(), plan.id).error(),
        u"La rinomina %1 è stata interrotta: prima va completata o riportata ai nomi di prima."_s.arg(
            RenameJournal::idText(plan.id)));
    const QUuid unknown = QUuid::createUuid();
    QCOMPARE(RenameHistory::undoPlan(m_state->journal(), unknown).error(),
        u"Nella cronologia non c'è una rinomina con l'identificativo %1."_s.arg(RenameJournal::idText(unknown)));
}

QTEST_GUILESS_MAIN(TestRenameBatch)
#include "tst_renamebatch.moc"
