// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/batchrecovery.h"
#include "rename/renamebatch.h"
#include "rename/renamehistory.h"
#include "rename/renamejournal.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// One group per file: each name of the folder to its new name.
RenameBatch::Request requestFor(const QString& folder, const QList<std::pair<QString, QString>>& renames)
{
    RenameBatch::Request request;
    for (const auto& [from, to] : renames) {
        // The old name is given with its folder, the new one bare, because a rename stays within
        // its folder.
        const auto move = Renamer::plan(folder + u'/' + from, to);
        if (!move)
            qFatal("cannot plan a test rename");
        // A group of its own keeps a failed move from taking the others back with it. A test that
        // wants a larger group appends to one afterwards.
        request.groups.append({*move});
    }
    return request;
}

RenameBatch::Result runIn(const QString& journal, const RenameBatch::Request& request)
{
    RenameBatch::Options options;
    options.journalFolder = journal;
    return RenameBatch::run(request, options);
}

QList<QJsonObject> recordsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> records;
    // The file holds one JSON object on each line. The newline at the end leaves an empty last
    // piece, which is skipped; a line that does not parse gives an empty object and still counts
    // as a record.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            records.append(QJsonDocument::fromJson(line).object());
    }
    return records;
}

} // namespace

// Checks the journal that a rename batch writes before and while it moves files: the records
// themselves, what is still read from a file cut short, what happens when it cannot be written,
// and which files are kept. Most tests run a real batch or write a journal file by hand, then look
// at it through RenameJournal, RenameHistory and BatchRecovery, which must agree on whether a
// batch ended, was interrupted or is still running.
class TestRenameJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aBatchIsWrittenAheadInTheDocumentedForm();
    void aTornOrTruncatedFileIsReadAsFarAsItIsWhole();
    void aPlanNeverPublishedIsNotABatch();
    void anUnwritableJournalStopsTheBatchBeforeAnyMove_data();
    void anUnwritableJournalStopsTheBatchBeforeAnyMove();
    void aBatchThatMovedNothingLeavesNoTrace();
    void theLastHundredFinishedBatchesAreKept();
    void aRunningBatchIsNeitherInterruptedNorPruned();

private:
    QString file(const QString& name) const { return m_files->path() + u'/' + name; }

    std::unique_ptr<StateFolder> m_state;
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestRenameJournal::init()
{
    // A new state folder for each test starts it with an empty history; otherwise the counts of
    // batches and journal files would depend on the tests run before.
    m_state = std::make_unique<StateFolder>();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
}

void TestRenameJournal::cleanup()
{
    m_state.reset();
    m_files.reset();
}

void TestRenameJournal::aBatchIsWrittenAheadInTheDocumentedForm()
{
    // The quotes and the tab in the third name must be escaped in JSON, so this name shows whether
    // paths survive writing and reading.
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"b.mkv"_s, u"sub/c \"1\"\t.mkv"_s});
    // The state folder also redirects the default journal folder, so code that uses the default
    // lands in the test's own folder.
    QCOMPARE(RenameJournal::defaultFolder(), m_state->journal());
    RenameBatch::Request request = requestFor(m_files->path(), {{u"a.mkv"_s, u"A.mkv"_s}, {u"b.mkv"_s, u"B2.mkv"_s}});
    // Joins the group of b.mkv, making three moves in two groups. The file stays in "sub" under
    // its new name.
    request.groups.last().append(*Renamer::plan(file(u"sub/c \"1\"\t.mkv"_s), u"C.mkv"_s));
    const RenameBatch::Result result = runIn(m_state->journal(), request);
    QCOMPARE(result.count(RenameBatch::Outcome::Kind::renamed), 3);

    const QString idText = result.id.toString(QUuid::WithoutBraces).toUpper();
    QCOMPARE(m_state->journalFiles(), QStringList{idText + u".jsonl"_s});
    const QList<QJsonObject> records = recordsOf(m_state->journal() + u'/' + idText + u".jsonl"_s);
    // One header, three moves, the mark that the plan is whole, three moves done and the end: nine
    // records, at 0 to 8.
    QCOMPARE(records.size(), 1 + 3 + 1 + 3 + 1);

    const QJsonObject header = records.at(0);
    // QJsonObject gives its keys sorted, so this list is alphabetical and not in the order of
    // writing. It is the full set: an added field must be added here too.
    QCOMPARE(
        header.keys(), (QStringList{u"folder"_s, u"format"_s, u"id"_s, u"kind"_s, u"moves"_s, u"record"_s, u"time"_s}));
    QCOMPARE(header.value("record"_L1).toString(), u"batch"_s);
    QCOMPARE(header.value("format"_L1).toInt(), 1);
    QCOMPARE(header.value("id"_L1).toString(), idText);
    QCOMPARE(header.value("kind"_L1).toString(), u"rename"_s);
    // The third file lies in "sub", yet the header names the folder above, which holds all three.
    QCOMPARE(header.value("folder"_L1).toString(), m_files->path());
    QCOMPARE(header.value("moves"_L1).toInt(), 3);
    QVERIFY(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"_s)
                .match(header.value("time"_L1).toString())
                .hasMatch());

    // A move stays in its folder: its new name and the hidden name of a change of letter case are
    // names only. The second group holds two moves.
    const QJsonObject first = records.at(1);
    QCOMPARE(first.value("record"_L1).toString(), u"move"_s);
    QCOMPARE(first.value("index"_L1).toInt(), 0);
    QCOMPARE(first.value("group"_L1).toInt(), 0);
    QCOMPARE(first.value("from"_L1).toString(), file(u"a.mkv"_s));
    QCOMPARE(first.value("to"_L1).toString(), u"A.mkv"_s);
    // Going from a.mkv to A.mkv changes letter case only and passes through a hidden name. That
    // name is in the plan, so a file stopped halfway can be found again.
    QVERIFY(QRegularExpression(u"^\\.rinomina-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                .match(first.value("temporary"_L1).toString())
                .hasMatch());
    // From b.mkv to B2.mkv is a different name, which needs no step in between.
    QVERIFY(!records.at(2).contains("temporary"_L1));
    QCOMPARE(records.at(2).value("group"_L1).toInt(), 1);
    QCOMPARE(records.at(3).value("group"_L1).toInt(), 1);
    QCOMPARE(records.at(3).value("from"_L1).toString(), file(u"sub/c \"1\"\t.mkv"_s));
    QCOMPARE(records.at(3).value("to"_L1).toString(), u"C.mkv"_s);
    // Read back, every move has its whole paths again.
    const std::optional<JournalBatch> read
        = RenameJournal::read(RenameJournal::fileOf(m_state->journal(), result.id), true);
    QVERIFY(read);
    // Compared with the moves as planned, in the order of the groups: reading must join folder and
    // bare names back into the same paths.
    QCOMPARE(read->moves,
        (QList<Renamer::Move>{request.groups.at(0).at(0), request.groups.at(1).at(0), request.groups.at(1).at(1)}));
    // The whole object is compared: this record has no other field. It parts the plan from the
    // progress that follows.
    QCOMPARE(records.at(4), (QJsonObject{{u"record"_s, u"planned"_s}}));
    // Progress names a move by its index only; the paths stand in the move records before it.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(records.at(5 + i), (QJsonObject{{u"record"_s, u"done"_s}, {u"index"_s, i}}));
    QCOMPARE(records.at(8).value("record"_L1).toString(), u"end"_s);

    const QList<BatchSummary> history = RenameHistory::list(m_state->journal());
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).id, result.id);
    QCOMPARE(history.at(0).state, BatchState::complete);
    QCOMPARE(history.at(0).files, 3);
    QCOMPARE(history.at(0).folder, m_files->path());
}

void TestRenameJournal::aTornOrTruncatedFileIsReadAsFarAsItIsWhole()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"b.mkv"_s});
    const RenameBatch::Result result
        = runIn(m_state->journal(), requestFor(m_files->path(), {{u"a.mkv"_s, u"x.mkv"_s}, {u"b.mkv"_s, u"y.mkv"_s}}));
    const QString path = RenameJournal::fileOf(m_state->journal(), result.id);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    original.close();
    // The size of the literal includes its closing zero, which stands in for the newline: planEnd
    // is the offset just after the line of the planned record.
    const qsizetype planEnd
        = whole.indexOf("{\"record\":\"planned\"}\n") + qsizetype(sizeof("{\"record\":\"planned\"}"));

    // Cut after every byte: what is whole counts, the torn record never does.
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(whole.first(size));
        cut.close();
        const std::optional<JournalBatch> read = RenameJournal::read(path, true);
        // Keeps the text up to and including the last newline. With no newline, lastIndexOf gives
        // -1 and the kept part is empty, so even the header does not count yet.
        const QByteArray kept = whole.first(size).first(whole.first(size).lastIndexOf('\n') + 1);
        if (!kept.contains("\"record\":\"batch\"")) {
            QVERIFY2(!read, qPrintable(u"cut at %1"_s.arg(size)));
            continue;
        }
        QVERIFY2(read, qPrintable(u"cut at %1"_s.arg(size)));
        // The newline belongs to the record: a cut just before it leaves the plan unfinished
        // although its text is all there.
        QCOMPARE(read->planned, size >= planEnd);
        QCOMPARE(read->ended, kept.contains("\"record\":\"end\""));
        QCOMPARE(read->count(MoveStatus::done), kept.count("\"record\":\"done\""));
        // Holds even when the move records are cut off, for as long as the header is whole: the
        // header alone tells that there are two moves.
        QCOMPARE(read->statuses.size(), 2);
    }

    // A last record torn in the middle, after two whole ones: an interrupted batch with one move.
    QFile torn(path);
    QVERIFY(torn.open(QIODevice::WriteOnly | QIODevice::Truncate));
    torn.write(whole.first(planEnd));
    // The first record ends with a newline and counts; the second has none and is dropped, which
    // leaves move 1 pending.
    torn.write("{\"record\":\"done\",\"index\":0}\n{\"record\":\"done\",\"ind");
    torn.close();
    const QList<BatchSummary> history = RenameHistory::list(m_state->journal());
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).state, BatchState::interrupted);
    QCOMPARE(BatchRecovery::pending(m_state->journal()).size(), 1);
    QCOMPARE(BatchRecovery::pending(m_state->journal()).at(0).statuses,
        (QList<MoveStatus>{MoveStatus::done, MoveStatus::pending}));
}

void TestRenameJournal::aPlanNeverPublishedIsNotABatch()
{
    // The program stopped before its plan was durable: nothing was moved on its account.
    QDir().mkpath(m_state->journal());
    // The extra ".new" marks a plan not yet under its final name; that name, and not the contents,
    // decides that this is no batch.
    const QString stale = m_state->journal() + u"/0F0F0F0F-0000-4000-8000-000000000000.jsonl.new"_s;
    QFile file(stale);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"record\":\"batch\",\"format\":1,\"id\":\"0F0F0F0F-0000-4000-8000-000000000000\",\"kind\":\"rename\","
               "\"moves\":1}\n");
    file.close();
    QVERIFY(RenameHistory::list(m_state->journal()).isEmpty());
    QVERIFY(BatchRecovery::pending(m_state->journal()).isEmpty());
    // The leftover is gone after the two calls above: looking through the journal folder also
    // clears such files away.
    QVERIFY(!QFile::exists(stale));
}

void TestRenameJournal::anUnwritableJournalStopsTheBatchBeforeAnyMove_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a read-only state folder") << u"read-only"_s;
    QTest::newRow("the state folder is a file") << u"file"_s;
    QTest::newRow("the disk is full") << u"full"_s;
}

void TestRenameJournal::anUnwritableJournalStopsTheBatchBeforeAnyMove()
{
    QFETCH(QString, how);
    const QMap<QString, QByteArray> before = writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"b.mkv"_s});
    // The second rename changes letter case only, so both ways of moving a file are held back by
    // the failing journal.
    const RenameBatch::Request request
        = requestFor(m_files->path(), {{u"a.mkv"_s, u"x.mkv"_s}, {u"b.mkv"_s, u"B.mkv"_s}});
    const QString tramello = m_state->path() + u"/tramello"_s;

    RenameBatch::Result result;
    if (how == u"read-only") {
        // Some accounts, such as root, can write in spite of the permissions; the case is then
        // skipped, as it would prove nothing.
        if (!m_state->makeReadOnly(tramello))
            QSKIP("a folder cannot be made read-only here");
        result = runIn(m_state->journal(), request);
    } else if (how == u"file") {
        // A plain file stands where the folder is needed, so the journal folder below it cannot be
        // made.
        QFile blocker(tramello);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        result = runIn(m_state->journal(), request);
    } else {
        // Writes beyond 64 bytes fail as on a full disk, and the signal that would end the process
        // is ignored, as a program's own disk-full error is not fatal.
        struct rlimit previous;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default; ignored, the
        // write returns an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = previous;
        // Only the soft limit is lowered. The hard one stays as it was, so the process may raise
        // the soft limit again afterwards.
        tiny.rlim_cur = 64;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        result = runIn(m_state->journal(), request);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // Put back after the limit, so no write can meet the small limit with the old handler in
        // place. Both hold for the whole process and would disturb later tests.
        std::signal(SIGXFSZ, oldHandler);
    }

    QVERIFY(result.journalError);
    // Neither move was tried: the journal has to be written before the first file is touched.
    QCOMPARE(result.count(RenameBatch::Outcome::Kind::notReached), 2);
    QVERIFY2(result.journalError->message().startsWith(u"Tramello non può scrivere il registro delle rinomine ("_s),
        qPrintable(result.journalError->message()));
    QVERIFY(result.journalError->message().endsWith(u"), quindi non ha rinominato nessun file."_s));
    QCOMPARE(filesBelow(m_files->path()), before);
    // Access is given back before the history is read, so an empty list means that nothing was
    // written and not that the folder could not be read.
    m_state->makeWritable();
    QVERIFY(RenameHistory::list(m_state->journal()).isEmpty());
    // In the case of the blocking file there is no journal folder to look into.
    if (QFileInfo(m_state->journal()).isDir())
        QVERIFY(m_state->journalFiles().isEmpty());
}

void TestRenameJournal::aBatchThatMovedNothingLeavesNoTrace()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"x.mkv"_s});
    // The target x.mkv is taken, so the only move fails. The journal itself was writable, hence no
    // journal error, but no file of it stays behind.
    const RenameBatch::Result result
        = runIn(m_state->journal(), requestFor(m_files->path(), {{u"a.mkv"_s, u"x.mkv"_s}}));
    QCOMPARE(result.count(RenameBatch::Outcome::Kind::failed), 1);
    QVERIFY(!result.journalError);
    QVERIFY(m_state->journalFiles().isEmpty());
}

void TestRenameJournal::theLastHundredFinishedBatchesAreKept()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s});
    // An unfinished batch, older than all: it stays for recovery however many come after it.
    QDir().mkpath(m_state->journal());
    const QUuid unfinished = QUuid::createUuid();
    {
        QFile file(RenameJournal::fileOf(m_state->journal(), unfinished));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Header, one move and the planned mark without an end: a batch that counts as
        // interrupted. Its time lies before all the others, so by age alone it would be the first
        // to go.
        file.write("{\"record\":\"batch\",\"format\":1,\"id\":\"" + RenameJournal::idText(unfinished).toUtf8()
            + "\",\"time\":\"2000-01-01T00:00:00.000Z\",\"kind\":\"rename\",\"folder\":\"/\",\"moves\":1}\n"
              "{\"record\":\"move\",\"index\":0,\"group\":0,\"from\":\"/nowhere/a\",\"to\":\"/nowhere/b\"}\n"
              "{\"record\":\"planned\"}\n");
    }
    QList<QUuid> ids;
    for (int i = 0; i < RenameJournal::keptBatches + 5; ++i) {
        const bool even = i % 2 == 0;
        // One file goes back and forth: even rounds rename a.mkv to b.mkv, odd ones b.mkv to
        // a.mkv, so the file is always under the name the next round expects.
        const RenameBatch::Result result = runIn(m_state->journal(),
            requestFor(m_files->path(), {{even ? u"a.mkv"_s : u"b.mkv"_s, even ? u"b.mkv"_s : u"a.mkv"_s}}));
        QCOMPARE(result.count(RenameBatch::Outcome::Kind::renamed), 1);
        ids.append(result.id);
    }
    const QList<BatchSummary> history = RenameHistory::list(m_state->journal());
    // The unfinished batch takes one of the kept places, which leaves keptBatches - 1 for finished
    // ones.
    QCOMPARE(history.size(), RenameJournal::keptBatches);
    QCOMPARE(history.first().id, ids.last());
    QCOMPARE(history.last().id, unfinished);
    QCOMPARE(history.last().state, BatchState::interrupted);
    // The oldest finished ones went.
    QCOMPARE(history.at(history.size() - 2).id, ids.at(6));
}

void TestRenameJournal::aRunningBatchIsNeitherInterruptedNorPruned()
{
    writeDistinctFiles(m_files->path(), {u"a.mkv"_s, u"b.mkv"_s});
    // Optional, so that a callback that did not come is told apart from an empty list or a count
    // of zero.
    std::optional<QList<BatchSummary>> during;
    std::optional<qsizetype> pendingDuring;
    RenameBatch::Options options;
    options.journalFolder = m_state->journal();
    options.progress = [&](qsizetype handled, qsizetype) {
        // After the first of two moves the batch is under way and its journal has no end yet.
        if (handled != 1)
            return;
        during = RenameHistory::list(m_state->journal());
        pendingDuring = BatchRecovery::pending(m_state->journal()).size();
    };
    const RenameBatch::Result result
        = RenameBatch::run(requestFor(m_files->path(), {{u"a.mkv"_s, u"x.mkv"_s}, {u"b.mkv"_s, u"y.mkv"_s}}), options);
    QVERIFY(during);
    QCOMPARE(during->size(), 1);
    // By its records alone a running batch looks interrupted; the running flag tells the two apart
    // and keeps it out of the list for recovery, which would otherwise interfere with moves still
    // being made.
    QCOMPARE(during->at(0).state, BatchState::interrupted);
    QVERIFY(during->at(0).running);
    QCOMPARE(*pendingDuring, 0);
    // Once it ended, it is an ordinary batch that can be undone.
    const Expected<RenameHistory::UndoPlan, QString> undo = RenameHistory::undoPlan(m_state->journal(), result.id);
    QVERIFY(undo);
    QCOMPARE(undo->groups.size(), 2);
    QCOMPARE(RenameHistory::list(m_state->journal()).at(0).state, BatchState::complete);
}

QTEST_GUILESS_MAIN(TestRenameJournal)
#include "tst_renamejournal.moc"
