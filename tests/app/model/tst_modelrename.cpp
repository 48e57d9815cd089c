// SPDX-License-Identifier: GPL-3.0-or-later

#include "immutable.h"
#include "modeltesting.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The row is looked up by exact name because the list need not keep the order in which a test
// passed its files. A name that is not listed gives -1, which is no valid row, so callers ask only
// for files they have added.
int rowNamed(const AppModel& model, const QString& name)
{
    return static_cast<int>(fileNames(model).indexOf(name));
}

// Hidden files are listed too, so a stray leftover of a pass would break the comparison.
// Subdirectories are left out and not entered, and sorting by name lets the tests compare with a
// fixed list.
QStringList filesIn(const QDir& dir)
{
    return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Runs real rename and undo passes on files in a temporary directory and checks the disk, the
// items, the record of the last batch and the message against each other. A test builds its model
// with modelWith, starts a pass and calls waitForBatch before it looks at any result, since the
// pass is not finished when the starting call returns. Nothing is carried from one test to the
// next: init makes new directories and settings, and cleanup takes back what a test did to file
// attributes and to the move hook.
class TestModelRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void renamesTheReadyItemsOfTheSet();
    void onlyReadyItemsAreTouched();
    void lockedFileInTheMiddleOfThePass();
    void destinationThatAppearedAfterThePlan();
    void severalFailuresAreCounted();
    void undoGoesBackwards();
    void undoAfterAFileWasMovedAway();
    void undoAfterTheListWasCleared();
    void secondUndoDoesNothingButRecompute();
    void countingQueries();

private:
    // Adds the files (created at the root) with the template "{titolo}< ({anno})>".
    std::unique_ptr<AppModel> modelWith(const QStringList& names);
    QString path(const QString& name) const { return QDir(m_dir->path()).filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    // Declared after m_settingsDir, so it is destroyed first, while the directory of its file
    // still exists.
    std::unique_ptr<SettingsStore> m_settings;
    // Paths whose immutable attribute cleanup has to take off again.
    QStringList m_locked;
};

// Qt Test calls this before each test function. The settings get a directory of their own, so the
// ini file never turns up in filesIn or among the files added when a test adds the whole of m_dir.
void TestModelRename::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_settingsDir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_settingsDir->filePath(u"tramello.ini"_s));
}

// Qt Test calls this after a failed or skipped test as well. The attribute has to go while the
// directory still exists, because an immutable file cannot be deleted with it. The hook is emptied
// because the one in undoGoesBackwards refers to a local list, which is gone if a check there
// returns early.
void TestModelRename::cleanup()
{
    for (const QString& locked : std::as_const(m_locked))
        chattr(u"-i"_s, locked);
    m_locked.clear();
    Platform::setBeforeMoveHook({});
}

std::unique_ptr<AppModel> TestModelRename::modelWith(const QStringList& names)
{
    return modelWithFiles(*m_settings, m_dir->path(), names);
}

void TestModelRename::renamesTheReadyItemsOfTheSet()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    QCOMPARE(model->readyCount(), 3);
    QSignalSpy batchChanged(model.get(), &AppModel::lastBatchChanged);

    // Beta is ready too but not in the set, so it has to keep its name and its ready status. For
    // the others the template turns Alpha.2001.mkv into Alpha (2001).mkv.
    model->renameItems(idsOf(*model, {0, 2}));
    model->waitForBatch();
    QCOMPARE(
        filesIn(QDir(m_dir->path())), (QStringList{u"Alpha (2001).mkv"_s, u"Beta.2002.mkv"_s, u"Gamma (2003).mkv"_s}));
    const MediaItem& alpha = model->items().at(0);
    QCOMPARE(alpha.url, path(u"Alpha (2001).mkv"_s));
    QVERIFY(alpha.renamed);
    QVERIFY(!alpha.failure);
    // A renamed file renders to the name it has now.
    QCOMPARE(alpha.status, RenameStatus::unchanged());
    QVERIFY(!model->items().at(1).renamed);
    QCOMPARE(model->items().at(1).status, RenameStatus::ready());
    // The item keeps the name it was added under.
    QCOMPARE(alpha.parsed->originalName, u"Alpha.2001"_s);
    QCOMPARE(alpha.info->originalName, u"Alpha.2001"_s);

    // The record is published once for the whole pass, not once per file. It holds the old path
    // before the new one, in row order, which is what undo needs to move the files back.
    QCOMPARE(batchChanged.count(), 1);
    QCOMPARE(model->lastBatch(),
        (QList<RenameRecord>{{alpha.id, path(u"Alpha.2001.mkv"_s), path(u"Alpha (2001).mkv"_s)},
            {model->items().at(2).id, path(u"Gamma.2003.mkv"_s), path(u"Gamma (2003).mkv"_s)}}));
    QVERIFY(!model->message());
}

// A pass in which nothing is ready must not cost the user the undo of the pass before it. The four
// rows given to the second pass are one unchanged file, one that wants that file's name, and two
// that both want Beta (2002).mkv.
void TestModelRename::onlyReadyItemsAreTouched()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Alpha (2001).mkv"_s, u"Beta.2002.720p.mkv"_s,
        u"Beta.2002.1080p.mkv"_s, u"Gamma.2003.mkv"_s});
    // An earlier pass that can still be undone.
    model->renameItems(idsOf(*model, {rowNamed(*model, u"Gamma.2003.mkv"_s)}));
    model->waitForBatch();
    const QList<RenameRecord> earlier = model->lastBatch();
    QCOMPARE(earlier.size(), 1);

    // The unchanged file comes first, so that mid(1) below gives just the three conflicts.
    const QList<int> rows{rowNamed(*model, u"Alpha (2001).mkv"_s), rowNamed(*model, u"Alpha.2001.mkv"_s),
        rowNamed(*model, u"Beta.2002.720p.mkv"_s), rowNamed(*model, u"Beta.2002.1080p.mkv"_s)};
    QCOMPARE(model->items().at(rows.at(0)).status, RenameStatus::unchanged());
    for (const int row : rows.mid(1))
        QCOMPARE(model->items().at(row).status.kind(), RenameStatus::Case::conflict);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    model->renameItems(idsOf(*model, rows));
    model->waitForBatch();
    // The record is still that of the Gamma pass. The statuses are worked out once all the same,
    // and the skipped rows leave no message.
    QCOMPARE(model->lastBatch(), earlier);
    QCOMPARE(recomputed.count(), 1);
    QVERIFY(!model->message());
    QVERIFY(QFileInfo::exists(path(u"Beta.2002.720p.mkv"_s)));
}

void TestModelRename::lockedFileInTheMiddleOfThePass()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    if (::geteuid() != 0)
        QSKIP("setting the immutable attribute needs root");
    // Noted before the attribute is set, so cleanup covers the file whatever happens from here on.
    m_locked.append(path(u"Beta.2002.mkv"_s));
    if (!chattr(u"+i"_s, path(u"Beta.2002.mkv"_s)))
        QSKIP("the file system does not allow the immutable attribute here");

    // The locked file is the second of three: Alpha shows what was done before the failure, Gamma
    // that the pass goes on after it.
    model->renameAll();
    model->waitForBatch();
    QCOMPARE(
        filesIn(QDir(m_dir->path())), (QStringList{u"Alpha (2001).mkv"_s, u"Beta.2002.mkv"_s, u"Gamma (2003).mkv"_s}));
    const MediaItem& beta = model->items().at(1);
    QCOMPARE(beta.failure, (RenameFailure{u"File bloccato"_s, Desktop::lockedFileReason()}));
    // The line above compares with the text Desktop gives; this one fixes the wording itself, so a
    // changed text is noticed here.
    QCOMPARE(beta.failure->reason,
        u"Il file è bloccato: ha l'attributo immutabile. Toglilo con «sudo chattr -i» e riprova."_s);
    QCOMPARE(beta.url, path(u"Beta.2002.mkv"_s));
    QVERIFY(!beta.renamed);
    // Only the two files that moved are recorded, so the undo below does not try to move Beta.
    QCOMPARE(model->lastBatch().size(), 2);
    QCOMPARE(model->lastBatch().at(0).id, model->items().at(0).id);
    QCOMPARE(model->lastBatch().at(1).id, model->items().at(2).id);
    QCOMPARE(model->message(), u"«Beta.2002.mkv» non è stato rinominato. "_s + Desktop::lockedFileReason());

    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())), (QStringList{u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s}));
    // Undo leaves the failure where it was.
    QCOMPARE(model->items().at(1).failure->label, u"File bloccato"_s);
}

void TestModelRename::destinationThatAppearedAfterThePlan()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    QCOMPARE(model->readyCount(), 3);
    // Another program takes the second file's new name between the plan and the pass.
    touch(QDir(m_dir->path()), u"Beta (2002).mkv"_s);

    // The model has not looked at the disk since the plan, so Beta still counts as ready and its
    // move is tried. It has to fail without overwriting the file that appeared.
    model->renameAll();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())),
        (QStringList{u"Alpha (2001).mkv"_s, u"Beta (2002).mkv"_s, u"Beta.2002.mkv"_s, u"Gamma (2003).mkv"_s}));
    const MediaItem& beta = model->items().at(1);
    const QString reason = RenameError::destinationExists(u"Beta (2002).mkv"_s).message();
    QCOMPARE(beta.failure, (RenameFailure{u"Non rinominato"_s, reason}));
    QCOMPARE(model->message(), u"«Beta.2002.mkv» non è stato rinominato. "_s + reason);
    QCOMPARE(model->lastBatch().size(), 2);
    // The failure now shows as a conflict with the file that appeared.
    QCOMPARE(beta.status.kind(), RenameStatus::Case::conflict);

    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())),
        (QStringList{u"Alpha.2001.mkv"_s, u"Beta (2002).mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s}));

    // A later successful rename clears the failure.
    QFile::remove(path(u"Beta (2002).mkv"_s));
    // The model does not notice the removal by itself. Without this, row 1 would keep its conflict
    // and the next pass would skip it.
    model->recompute();
    model->renameItems(idsOf(*model, {1}));
    model->waitForBatch();
    QVERIFY(!model->items().at(1).failure);
    QVERIFY(model->items().at(1).renamed);
}

void TestModelRename::severalFailuresAreCounted()
{
    auto model = modelWith({u"A.2001.mkv"_s, u"B.2002.mkv"_s, u"C.2003.mkv"_s, u"D.2004.mkv"_s, u"E.2005.mkv"_s});
    touch(QDir(m_dir->path()), u"B (2002).mkv"_s);
    touch(QDir(m_dir->path()), u"D (2004).mkv"_s);
    // An older message is set to show that the pass replaces it.
    model->setMessage(u"earlier"_s);
    QCOMPARE(model->items().size(), 5);
    model->renameAll();
    model->waitForBatch();
    // Two failures, B and D, give a count; a single one is named together with its reason, as
    // further down.
    QCOMPARE(model->message(), u"2 file non sono stati rinominati. Il motivo di ciascuno è nei Dettagli."_s);
    QCOMPARE(model->lastBatch().size(), 3);

    // An item skipped by the next pass still counts with the failure it carries.
    model->setMessage(std::nullopt);
    // B is now in conflict and C already has its new name, so this pass moves nothing. B's old
    // failure is the only one in the set, which gives the message for a single file.
    model->renameItems(idsOf(*model, {1, 2}));
    model->waitForBatch();
    QCOMPARE(model->message(),
        u"«B.2002.mkv» non è stato rinominato. "_s + RenameError::destinationExists(u"B (2002).mkv"_s).message());
}

void TestModelRename::undoGoesBackwards()
{
    auto model = modelWith({u"a.2001.mkv"_s, u"c.2003.mkv"_s});
    const QUuid a = model->items().at(0).id;
    const QUuid c = model->items().at(1).id;
    model->renameAll();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())), (QStringList{u"a (2001).mkv"_s, u"c (2003).mkv"_s}));

    QStringList moves;
    // Set only after the rename pass, so the list holds the moves of the undo alone. It is read
    // after waitForBatch, when the last move is done.
    Platform::setBeforeMoveHook([&](const QString& from, const QString&) { moves.append(QFileInfo(from).fileName()); });
    model->undoLastBatch();
    model->waitForBatch();
    Platform::setBeforeMoveHook({});
    // The files were renamed a, then c, and go back c, then a.
    QCOMPARE(moves, (QStringList{u"c (2003).mkv"_s, u"a (2001).mkv"_s}));
    QCOMPARE(filesIn(QDir(m_dir->path())), (QStringList{u"a.2001.mkv"_s, u"c.2003.mkv"_s}));
    QCOMPARE(model->items().at(model->rowOf(a)).url, path(u"a.2001.mkv"_s));
    QCOMPARE(model->items().at(model->rowOf(c)).url, path(u"c.2003.mkv"_s));
    QVERIFY(!model->items().at(0).renamed && !model->items().at(1).renamed);
    QCOMPARE(model->items().at(0).status, RenameStatus::ready());
    QVERIFY(model->lastBatch().isEmpty());
    QVERIFY(!model->message());
}

void TestModelRename::undoAfterAFileWasMovedAway()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    model->renameAll();
    model->waitForBatch();
    QDir(m_dir->path()).mkdir(u"elsewhere"_s);
    QVERIFY(QFile::rename(path(u"Beta (2002).mkv"_s), path(u"elsewhere/Beta (2002).mkv"_s)));

    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())), (QStringList{u"Alpha.2001.mkv"_s, u"Gamma.2003.mkv"_s}));
    QCOMPARE(model->message(),
        u"Non è stato possibile ripristinare 1 file: forse sono stati spostati o rinominati nel frattempo."_s);
    // The record is used up even though one file could not be put back, so a further undo does not
    // try it again.
    QVERIFY(model->lastBatch().isEmpty());
    QVERIFY(model->items().at(1).renamed);
    // The item keeps the state the rename gave it, including a path where no file is any more.
    QCOMPARE(model->items().at(1).url, path(u"Beta (2002).mkv"_s));
    QVERIFY(!model->items().at(0).renamed);
}

void TestModelRename::undoAfterTheListWasCleared()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s});
    model->renameAll();
    model->waitForBatch();
    model->setItems({});
    // Clearing the list leaves the record alone: undo works from the paths recorded there and
    // needs no items.
    QCOMPARE(model->lastBatch().size(), 2);
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())), (QStringList{u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s}));
    QVERIFY(model->lastBatch().isEmpty());
    QVERIFY(!model->message());

    // Removed items too: the files go back, the list stays as it is.
    addAndWait(*model, {m_dir->path()});
    model->renameAll();
    model->waitForBatch();
    model->removeItems(idsOf(*model, {0}));
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(QDir(m_dir->path())), (QStringList{u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s}));
    QCOMPARE(fileNames(*model), QStringList{u"Beta.2002.mkv"_s});
}

void TestModelRename::secondUndoDoesNothingButRecompute()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s});
    model->renameAll();
    model->waitForBatch();
    model->undoLastBatch();
    model->waitForBatch();
    // Created after the first undo, so it counts only what the second one causes with an empty
    // record.
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(recomputed.count(), 1);
    QCOMPARE(filesIn(QDir(m_dir->path())), QStringList{u"Alpha.2001.mkv"_s});
}

void TestModelRename::countingQueries()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Alpha (2001).mkv"_s, u"Beta.2002.720p.mkv"_s,
        u"Beta.2002.1080p.mkv"_s, u"Gamma.2003.mkv"_s});
    // Alpha.2001 wants the name Alpha (2001) has; both Betas want one name.
    QCOMPARE(model->readyCount(), 1);
    // Of the five files Gamma is ready and three are in conflict. Alpha (2001).mkv already has its
    // name and is in neither count.
    QCOMPARE(model->conflictCount(), 3);
    QCOMPARE(model->readyCountIn({}), 0);
    const int gamma = rowNamed(*model, u"Gamma.2003.mkv"_s);
    QCOMPARE(model->readyCountIn(idsOf(*model, {gamma})), 1);
    // Picks a row that is certainly not Gamma's; no other row is ready.
    QCOMPARE(model->readyCountIn(idsOf(*model, {gamma == 0 ? 1 : 0})), 0);
}

QTEST_GUILESS_MAIN(TestModelRename)
#include "tst_modelrename.moc"
