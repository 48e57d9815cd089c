// SPDX-License-Identifier: GPL-3.0-or-later

#include "immutable.h"
#include "modeltesting.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "rename/renamegroup.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

using FileMap = QMap<QString, QString>;

namespace {

// Writes each file with its own name as its contents, so that a file lost, swapped or replaced shows.
void writeFiles(const QDir& folder, const QStringList& names)
{
    for (const QString& name : names) {
        // WriteOnly truncates, so writing over a file that is already there replaces its contents
        // with the name used here.
        QFile file(folder.filePath(name));
        // A QVERIFY in a helper would return from the helper alone and let the test go on;
        // qFatal() ends the program.
        if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) < 0)
            qFatal("cannot write a test file");
    }
}

// Every file of the folder → the name it was written under.
FileMap filesIn(const QDir& folder)
{
    FileMap files;
    // Hidden files are listed too, so a leftover dot file would fail the comparison. Subfolders
    // are not read: a file moved into one counts as gone.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read a test file");
        files.insert(name, QString::fromUtf8(file.readAll()));
    }
    return files;
}

// What filesIn() returns when each file still has, or has got back, the name it was written under.
// Tests compare with it after an undo or a rename that was held back.
FileMap unchanged(const QStringList& names)
{
    FileMap files;
    for (const QString& name : names)
        files.insert(name, name);
    return files;
}

// Keeps the order of the model's list, which the tests compare as well: capitals come before small
// letters and "-" before ".", as in "FILM.nfo", "film-poster.JPG", "film.en.srt".
QStringList companionNames(const MediaItem& item)
{
    QStringList names;
    for (const RenamePipeline::Companion& companion : item.companions)
        names.append(companion.name);
    return names;
}

// Uses the row found in fileNames() as an index into items(), so both have to be in the same
// order. The result refers to the item in the model's list and is no copy. A name that is missing
// ends the program here instead of indexing with -1.
const MediaItem& itemNamed(const AppModel& model, const QString& name)
{
    const qsizetype row = fileNames(model).indexOf(name);
    if (row < 0)
        qFatal("no item named %s", qPrintable(name));
    return model.items().at(row);
}

// One video and nine companions. Each companion's name is the video's stem, "Film.2021.1080p",
// followed by "." or "-" and a rest that must survive the rename.
const QStringList filmFiles{u"Film.2021.1080p.mkv"_s, u"Film.2021.1080p.srt"_s, u"Film.2021.1080p.ita.srt"_s,
    u"Film.2021.1080p.en.forced.srt"_s, u"Film.2021.1080p.sub"_s, u"Film.2021.1080p.idx"_s, u"Film.2021.1080p.nfo"_s,
    u"Film.2021.1080p-poster.jpg"_s, u"Film.2021.1080p-fanart.jpg"_s, u"Film.2021.1080p-thumb.png"_s};

} // namespace

// Runs the model on real files in a temporary folder and checks what each rename or undo leaves on
// disk. A video and its companions form a group that moves as a whole or not at all. Most tests
// start with modelOf(), run a batch to its end with waitForBatch(), and then compare filesIn()
// with a map from the present name to the name the file was written under.
class TestModelCompanions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oneRenameKeepsEveryCompanionBesideItsVideo();
    void caseOnlyRenamesOfCompanions();
    void aCompanionConflictOnDiskHoldsTheVideoBack();
    void aCompanionThatCannotMoveRollsBackItsGroup();
    void aLockedCompanionRollsBackItsGroup();
    void undoKeepsAGroupTogether();
    void theHistoryUndoesCompanionsAfterARestart();
    void theListDecidesWhoseCompanionAFileIs();
    void everyFolderOfADropFindsItsCompanions();
    void turnedOffItIsTheRenameWithoutCompanions();
    void theSettingIsKept_data();
    void theSettingIsKept();

private:
    // The default pattern drops the part in angle brackets when there is no year: "Film.2021.mkv"
    // becomes "Film (2021).mkv", but "Show.S01E02.mkv" becomes plain "Show.mkv".
    std::unique_ptr<AppModel> modelOf(const QStringList& names, const QString& pattern = u"{titolo}< ({anno})>"_s);
    QDir dir() const { return QDir(m_dir->path()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Apart from m_dir, so that the settings file is never among the files a test adds or
    // compares.
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    // Shared by the models of one test: a second model made from it stands for the next launch of
    // the application.
    std::unique_ptr<SettingsStore> m_settings;
    // Files a test has made immutable. Their folder could not be deleted while the attribute is
    // set, so cleanup() takes it off.
    QStringList m_locked;
};

// Runs before each test and each data row. Replacing the old QTemporaryDir objects deletes their
// folders, so no files or settings pass from one test to the next.
void TestModelCompanions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_settingsDir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_settingsDir->filePath(u"tramello.ini"_s));
}

// Runs also when a check has ended the test early. The hook must go in any case: it captures local
// variables of its test by reference and would outlive them.
void TestModelCompanions::cleanup()
{
    for (const QString& locked : std::as_const(m_locked))
        chattr(u"-i"_s, locked);
    m_locked.clear();
    Platform::setBeforeMoveHook({});
}

// Writes the files first, then adds the folder as a whole, so the model itself has to tell videos
// from companions. The pattern is set before the files are added.
std::unique_ptr<AppModel> TestModelCompanions::modelOf(const QStringList& names, const QString& pattern)
{
    writeFiles(dir(), names);
    auto model = makeModel(*m_settings);
    usePattern(*model, pattern);
    addAndWait(*model, {m_dir->path()});
    return model;
}

void TestModelCompanions::oneRenameKeepsEveryCompanionBesideItsVideo()
{
    // A second group and a file that goes with no video: notes.txt must become neither an item nor
    // a companion, and must keep its name.
    const QStringList others{u"Show.S01E02.mkv"_s, u"Show.S01E02.srt"_s, u"notes.txt"_s};
    auto model = modelOf(filmFiles + others);
    QCOMPARE(fileNames(*model), (QStringList{u"Film.2021.1080p.mkv"_s, u"Show.S01E02.mkv"_s}));
    const MediaItem& film = model->items().at(0);
    QCOMPARE(companionNames(film),
        (QStringList{u"Film.2021.1080p-fanart.jpg"_s, u"Film.2021.1080p-poster.jpg"_s, u"Film.2021.1080p-thumb.png"_s,
            u"Film.2021.1080p.en.forced.srt"_s, u"Film.2021.1080p.idx"_s, u"Film.2021.1080p.ita.srt"_s,
            u"Film.2021.1080p.nfo"_s, u"Film.2021.1080p.srt"_s, u"Film.2021.1080p.sub"_s}));
    for (const RenamePipeline::Companion& companion : film.companions)
        QCOMPARE(companion.status, RenameStatus::ready());
    // Companion 4 in the order above is the .idx file. Its stem "Film.2021.1080p" gives way to the
    // video's new stem "Film (2021)", and the rest, ".idx", is kept.
    QCOMPARE(model->companionNewName(film, film.companions.at(4)), u"Film (2021).idx"_s);
    QCOMPARE(film.status, RenameStatus::ready());

    model->renameAll();
    model->waitForBatch();
    FileMap renamed{{u"Film (2021).mkv"_s, u"Film.2021.1080p.mkv"_s}, {u"Film (2021).srt"_s, u"Film.2021.1080p.srt"_s},
        {u"Film (2021).ita.srt"_s, u"Film.2021.1080p.ita.srt"_s},
        {u"Film (2021).en.forced.srt"_s, u"Film.2021.1080p.en.forced.srt"_s},
        {u"Film (2021).sub"_s, u"Film.2021.1080p.sub"_s}, {u"Film (2021).idx"_s, u"Film.2021.1080p.idx"_s},
        {u"Film (2021).nfo"_s, u"Film.2021.1080p.nfo"_s},
        {u"Film (2021)-poster.jpg"_s, u"Film.2021.1080p-poster.jpg"_s},
        {u"Film (2021)-fanart.jpg"_s, u"Film.2021.1080p-fanart.jpg"_s},
        {u"Film (2021)-thumb.png"_s, u"Film.2021.1080p-thumb.png"_s}, {u"Show.mkv"_s, u"Show.S01E02.mkv"_s},
        {u"Show.srt"_s, u"Show.S01E02.srt"_s}, {u"notes.txt"_s, u"notes.txt"_s}};
    QCOMPARE(filesIn(dir()), renamed);
    QVERIFY(!model->message());
    // The batch holds each video with the companions that moved with it.
    QCOMPARE(model->lastBatch().size(), 2);
    const RenameRecord& record = model->lastBatch().at(0);
    QCOMPARE(record.to, dir().filePath(u"Film (2021).mkv"_s));
    QCOMPARE(record.companions.size(), 9);
    QVERIFY(record.companions.contains(
        CompanionMove{dir().filePath(u"Film.2021.1080p.ita.srt"_s), dir().filePath(u"Film (2021).ita.srt"_s)}));
    // Found again under their new names, nothing left to do.
    const MediaItem& after = model->items().at(0);
    QCOMPARE(after.status, RenameStatus::unchanged());
    QVERIFY(after.renamed);
    QCOMPARE(after.companions.size(), 9);
    QVERIFY(companionNames(after).contains(u"Film (2021).en.forced.srt"_s));

    // One undo takes back the whole batch, both groups with their companions. The film is then
    // listed with its old companions and is ready to be renamed again.
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(dir()), unchanged(filmFiles + others));
    QVERIFY(!model->message());
    QCOMPARE(companionNames(model->items().at(0)), companionNames(film));
    QCOMPARE(model->items().at(0).status, RenameStatus::ready());
}

void TestModelCompanions::caseOnlyRenamesOfCompanions()
{
    // The stem is matched without regard to case, so FILM.nfo belongs to film.mkv. Each new name
    // differs from the old one in case alone, and the extension is put in small letters too:
    // "film-poster.JPG" becomes "Film-poster.jpg".
    auto model
        = modelOf({u"film.mkv"_s, u"film.en.srt"_s, u"FILM.nfo"_s, u"film-poster.JPG"_s}, u"{titolo:iniziali}"_s);
    const MediaItem& film = model->items().at(0);
    QCOMPARE(companionNames(film), (QStringList{u"FILM.nfo"_s, u"film-poster.JPG"_s, u"film.en.srt"_s}));
    QCOMPARE(film.status, RenameStatus::ready());
    model->renameAll();
    model->waitForBatch();
    QCOMPARE(filesIn(dir()),
        (FileMap{{u"Film.mkv"_s, u"film.mkv"_s}, {u"Film.en.srt"_s, u"film.en.srt"_s}, {u"Film.nfo"_s, u"FILM.nfo"_s},
            {u"Film-poster.jpg"_s, u"film-poster.JPG"_s}}));
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(dir()), unchanged({u"film.mkv"_s, u"film.en.srt"_s, u"FILM.nfo"_s, u"film-poster.JPG"_s}));
}

void TestModelCompanions::aCompanionConflictOnDiskHoldsTheVideoBack()
{
    // Film.2021.nfo would become "Film (2021).nfo", which is already there. Film.2021.ita.srt has
    // a free new name, but has to wait with its group.
    const QStringList names{u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021.nfo"_s, u"Film (2021).nfo"_s,
        u"Other.2020.mkv"_s, u"Other.2020.srt"_s};
    auto model = modelOf(names);
    const MediaItem& film = itemNamed(*model, u"Film.2021.mkv"_s);
    QCOMPARE(film.status,
        RenameStatus::conflict(
            u"Nella cartella c'è già un file con il nuovo nome del file associato «Film.2021.nfo»"_s));
    // The companion carries the plain conflict, while the video's own status names the companion
    // that causes it. Index 1 is the .nfo, after Film.2021.ita.srt.
    QCOMPARE(film.companions.at(1).status, RenameStatus::conflict(u"Nella cartella c'è già un file con questo nome"_s));
    // Both counts go by video: the group of three Film files is one conflict, and Other with its
    // subtitle is one ready item.
    QCOMPARE(model->readyCount(), 1);
    QCOMPARE(model->conflictCount(), 1);

    model->renameAll();
    model->waitForBatch();
    // Only the Other group moves. Each of the film's files, the .ita.srt included, must still have
    // its old name.
    FileMap expected = unchanged(names);
    expected.remove(u"Other.2020.mkv"_s);
    expected.remove(u"Other.2020.srt"_s);
    expected.insert(u"Other (2020).mkv"_s, u"Other.2020.mkv"_s);
    expected.insert(u"Other (2020).srt"_s, u"Other.2020.srt"_s);
    QCOMPARE(filesIn(dir()), expected);

    // Out of the way, the group is ready again.
    QVERIFY(QFile::remove(dir().filePath(u"Film (2021).nfo"_s)));
    // The file was removed behind the model's back, so the statuses have to be worked out again.
    model->recompute();
    QCOMPARE(itemNamed(*model, u"Film.2021.mkv"_s).status, RenameStatus::ready());
}

void TestModelCompanions::aCompanionThatCannotMoveRollsBackItsGroup()
{
    const QStringList names{u"Alpha.2001.mkv"_s, u"Alpha.2001.srt"_s, u"Beta.2002.mkv"_s, u"Beta.2002.ita.srt"_s,
        u"Beta.2002.nfo"_s, u"Beta.2002-poster.jpg"_s, u"Gamma.2003.mkv"_s};
    auto model = modelOf(names);
    QCOMPARE(model->readyCount(), 3);
    // Filled by the hook during the batch, and read only after waitForBatch().
    QStringList moves;
    // Another program takes the .nfo's new name between the plan and its move.
    Platform::setBeforeMoveHook([&](const QString& from, const QString& to) {
        // The hook sees the moves of the rollback too, so the list shows the full order of forward
        // and backward moves.
        moves.append(QFileInfo(from).fileName() + u" → " + QFileInfo(to).fileName());
        // Matches the old name with the slash before it, so the file in the way is written once,
        // right before the move that it has to stop.
        if (from.endsWith(u"/Beta.2002.nfo"))
            writeFiles(dir(), {u"Beta (2002).nfo"_s});
    });
    model->renameAll();
    model->waitForBatch();
    // Taken off before the undo below, whose moves do not belong in the list.
    Platform::setBeforeMoveHook({});

    // The video first, then its companions; the one that moved goes back before Gamma is renamed.
    QCOMPARE(moves,
        (QStringList{u"Alpha.2001.mkv → Alpha (2001).mkv"_s, u"Alpha.2001.srt → Alpha (2001).srt"_s,
            u"Beta.2002.mkv → Beta (2002).mkv"_s, u"Beta.2002-poster.jpg → Beta (2002)-poster.jpg"_s,
            u"Beta.2002.ita.srt → Beta (2002).ita.srt"_s, u"Beta.2002.nfo → Beta (2002).nfo"_s,
            u"Beta (2002).ita.srt → Beta.2002.ita.srt"_s, u"Beta (2002)-poster.jpg → Beta.2002-poster.jpg"_s,
            u"Beta (2002).mkv → Beta.2002.mkv"_s, u"Gamma.2003.mkv → Gamma (2003).mkv"_s}));
    // Both .nfo files are there, each with its own contents: the move must fail rather than write
    // over the file that got in its way. Alpha and Gamma are renamed despite Beta's failure.
    QCOMPARE(filesIn(dir()),
        (FileMap{{u"Alpha (2001).mkv"_s, u"Alpha.2001.mkv"_s}, {u"Alpha (2001).srt"_s, u"Alpha.2001.srt"_s},
            {u"Beta.2002.mkv"_s, u"Beta.2002.mkv"_s}, {u"Beta.2002.ita.srt"_s, u"Beta.2002.ita.srt"_s},
            {u"Beta.2002.nfo"_s, u"Beta.2002.nfo"_s}, {u"Beta.2002-poster.jpg"_s, u"Beta.2002-poster.jpg"_s},
            {u"Beta (2002).nfo"_s, u"Beta (2002).nfo"_s}, {u"Gamma (2003).mkv"_s, u"Gamma.2003.mkv"_s}}));

    const MediaItem& beta = itemNamed(*model, u"Beta.2002.mkv"_s);
    QVERIFY(!beta.renamed);
    QCOMPARE(beta.failure->label, u"Non rinominato"_s);
    // Only the start is compared; after the opening quotation mark comes the reason why the .nfo
    // itself could not move.
    QVERIFY2(beta.failure->reason.startsWith(u"Il file associato «Beta.2002.nfo» non si è potuto rinominare, perciò il "
                                             "video e i suoi file associati hanno tenuto il nome di prima. «"_s),
        qPrintable(beta.failure->reason));
    QCOMPARE(model->message(), u"«Beta.2002.mkv» non è stato rinominato. "_s + beta.failure->reason);
    // Alpha and Gamma. A group that was rolled back leaves no record, so the undo has nothing to
    // do for Beta.
    QCOMPARE(model->lastBatch().size(), 2);
    QCOMPARE(model->lastBatch().at(1).id, itemNamed(*model, u"Gamma (2003).mkv"_s).id);
    // What stands in the way shows now.
    QCOMPARE(beta.status.kind(), RenameStatus::Case::conflict);

    model->undoLastBatch();
    model->waitForBatch();
    // The other program's file is not part of the batch and stays where it is after the undo.
    QCOMPARE(filesIn(dir()), unchanged(names + QStringList{u"Beta (2002).nfo"_s}));
}

void TestModelCompanions::aLockedCompanionRollsBackItsGroup()
{
    auto model = modelOf({u"Film.2021.mkv"_s, u"Film.2021.srt"_s, u"Film.2021.nfo"_s});
    // Changing the immutable attribute takes root's rights on Linux, and not every file system has
    // it; in both cases the test is skipped, not failed.
    if (::geteuid() != 0)
        QSKIP("setting the immutable attribute needs root");
    // Noted before the attribute is set, so that cleanup() takes it off however the test ends.
    m_locked.append(dir().filePath(u"Film.2021.srt"_s));
    if (!chattr(u"+i"_s, m_locked.constLast()))
        QSKIP("the file system does not allow the immutable attribute here");

    model->renameAll();
    model->waitForBatch();
    QCOMPARE(filesIn(dir()), unchanged({u"Film.2021.mkv"_s, u"Film.2021.srt"_s, u"Film.2021.nfo"_s}));
    const MediaItem& film = model->items().at(0);
    // The label is that of a locked file, while the reason names the companion, so the user learns
    // which file of the group is locked.
    QCOMPARE(film.failure,
        (RenameFailure{
            u"File bloccato"_s, RenameGroup::companionFailure(u"Film.2021.srt"_s, Desktop::lockedFileReason(), {})}));
    QVERIFY(model->lastBatch().isEmpty());
}

void TestModelCompanions::undoKeepsAGroupTogether()
{
    const QStringList names{
        u"Alpha.2001.mkv"_s, u"Alpha.2001.srt"_s, u"Alpha.2001.nfo"_s, u"Beta.2002.mkv"_s, u"Beta.2002.srt"_s};
    auto model = modelOf(names);
    model->renameAll();
    model->waitForBatch();
    QCOMPARE(filesIn(dir()).size(), 5);
    // The user moves one video away: its companions stay with it under their new names.
    QVERIFY(dir().mkdir(u"elsewhere"_s));
    // Moved with QFile and not through the model, whose record of the batch still has the video in
    // the old folder.
    QVERIFY(QFile::rename(dir().filePath(u"Alpha (2001).mkv"_s), dir().filePath(u"elsewhere/Alpha (2001).mkv"_s)));

    model->undoLastBatch();
    model->waitForBatch();
    // Without its video, Alpha's companions are not taken back, since they would be parted from it
    // by name. Beta's group is undone all the same. The video in the subfolder does not appear
    // because filesIn() does not look there.
    QCOMPARE(filesIn(dir()),
        (FileMap{{u"Alpha (2001).srt"_s, u"Alpha.2001.srt"_s}, {u"Alpha (2001).nfo"_s, u"Alpha.2001.nfo"_s},
            {u"Beta.2002.mkv"_s, u"Beta.2002.mkv"_s}, {u"Beta.2002.srt"_s, u"Beta.2002.srt"_s}}));
    // The message counts files, not groups: Alpha's video and its two companions make 3.
    QCOMPARE(model->message(),
        u"Non è stato possibile ripristinare 3 file: forse sono stati spostati o rinominati nel frattempo."_s);
    // The batch is used up even though three files were not restored.
    QVERIFY(model->lastBatch().isEmpty());
}

void TestModelCompanions::theHistoryUndoesCompanionsAfterARestart()
{
    const QStringList names{u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021-poster.jpg"_s};
    {
        // This model is gone at the end of the block, before the next one is made, so nothing can
        // be handed over in memory.
        auto model = modelOf(names);
        model->renameAll();
        model->waitForBatch();
        QCOMPARE(filesIn(dir()),
            (FileMap{{u"Film (2021).mkv"_s, u"Film.2021.mkv"_s}, {u"Film (2021).ita.srt"_s, u"Film.2021.ita.srt"_s},
                {u"Film (2021)-poster.jpg"_s, u"Film.2021-poster.jpg"_s}}));
    }
    // The journal holds the companions' moves with their video's: the history counts them and
    // its undo puts them back too.
    auto next = makeModel(*m_settings);
    const QList<BatchSummary> history = next->history();
    QVERIFY(!history.isEmpty());
    // The history counts files: one video and two companions make 3, where lastBatch() would hold
    // a single record.
    QCOMPARE(history.first().files, 3);
    // Nothing has been added to this model. The undo works from the batch's id alone, without the
    // files being in the list.
    next->undoBatch(history.first().id);
    next->waitForBatch();
    QCOMPARE(filesIn(dir()), unchanged(names));
    QVERIFY(!next->message());
}

// Folders are read side by side: each video of many folders still gets exactly its own companions.
void TestModelCompanions::everyFolderOfADropFindsItsCompanions()
{
    QStringList expected;
    for (int season = 1; season <= 24; ++season) {
        const QString folder = u"Season %1"_s.arg(season);
        QVERIFY(dir().mkdir(folder));
        // The season is padded to two digits, so season 3 gives "Show.S03E01".
        const QString stem = u"Show.S%1E01"_s.arg(season, 2, 10, QLatin1Char('0'));
        writeFiles(QDir(dir().filePath(folder)), {stem + u".mkv"_s, stem + u".ita.srt"_s, stem + u"-thumb.jpg"_s});
        expected.append(stem + u".mkv"_s);
    }
    auto model = makeModel(*m_settings);
    addAndWait(*model, {m_dir->path()});
    // The order must not depend on which folder is read first. It is also not plain text order of
    // the folders, which would put "Season 10" before "Season 2".
    QCOMPARE(fileNames(*model), expected);
    for (const MediaItem& item : model->items()) {
        // Cuts off ".mkv", four characters, to get the stem the companions must share.
        const QString stem = item.fileName().chopped(4);
        QCOMPARE(companionNames(item), (QStringList{stem + u"-thumb.jpg"_s, stem + u".ita.srt"_s}));
    }
}

void TestModelCompanions::theListDecidesWhoseCompanionAFileIs()
{
    writeFiles(dir(),
        {u"Film.mkv"_s, u"Film.Extended.mkv"_s, u"Film.srt"_s, u"Film.Extended.srt"_s, u"Film.Extended-poster.jpg"_s});
    auto model = makeModel(*m_settings);
    usePattern(*model, u"{titolo} X"_s);
    // Only the video is added, not its folder, and its companions are still found beside it. While
    // Film.Extended.mkv is not in the list, its files count as Film's, because their names go on
    // with "." after "Film".
    addAndWait(*model, {dir().filePath(u"Film.mkv"_s)});
    QCOMPARE(companionNames(model->items().at(0)),
        (QStringList{u"Film.Extended-poster.jpg"_s, u"Film.Extended.srt"_s, u"Film.srt"_s}));
    // Only the stem "Film" is replaced; the rest, ".Extended.srt", is kept whole, which gives
    // "Film X.Extended.srt".
    QCOMPARE(
        model->companionNewName(model->items().at(0), model->items().at(0).companions.at(1)), u"Film X.Extended.srt"_s);

    // The longer stem takes its files as soon as it is listed, and gives them back when it goes.
    QSignalSpy updated(model.get(), &AppModel::itemsUpdated);
    addAndWait(*model, {dir().filePath(u"Film.Extended.mkv"_s)});
    QCOMPARE(companionNames(itemNamed(*model, u"Film.mkv"_s)), QStringList{u"Film.srt"_s});
    QCOMPARE(companionNames(itemNamed(*model, u"Film.Extended.mkv"_s)),
        (QStringList{u"Film.Extended-poster.jpg"_s, u"Film.Extended.srt"_s}));
    // Adding a file changes the companions of an item that was already listed, so an update has to
    // be announced besides the new item.
    QVERIFY(!updated.isEmpty());
    QVERIFY(updated.constLast().at(0).value<QList<int>>().contains(0));
    model->removeItems({itemNamed(*model, u"Film.Extended.mkv"_s).id});
    QCOMPARE(companionNames(model->items().at(0)),
        (QStringList{u"Film.Extended-poster.jpg"_s, u"Film.Extended.srt"_s, u"Film.srt"_s}));

    // A file listed by itself is nobody's companion.
    addAndWait(*model, {dir().filePath(u"Film.srt"_s)});
    QCOMPARE(fileNames(*model), (QStringList{u"Film.mkv"_s, u"Film.srt"_s}));
    QCOMPARE(companionNames(itemNamed(*model, u"Film.mkv"_s)),
        (QStringList{u"Film.Extended-poster.jpg"_s, u"Film.Extended.srt"_s}));
    // The subtitle is now an item of its own; it takes no companions here, though it has the same
    // stem as the video.
    QVERIFY(itemNamed(*model, u"Film.srt"_s).companions.isEmpty());
}

void TestModelCompanions::turnedOffItIsTheRenameWithoutCompanions()
{
    // "Film (2021).nfo" stands in the way of the .nfo but not of the video, whose own new name is
    // free. So the conflict has to go away once companions are left out.
    const QStringList names{u"Film.2021.mkv"_s, u"Film.2021.srt"_s, u"Film.2021.nfo"_s, u"Film (2021).nfo"_s};
    auto model = modelOf(names);
    QCOMPARE(model->items().at(0).status.kind(), RenameStatus::Case::conflict);
    QSignalSpy changed(model.get(), &AppModel::renamesCompanionsChanged);

    // Takes effect at once on the items already listed and is stored in the settings, with no
    // recompute() or new scan asked for by the test.
    model->setRenamesCompanions(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_settings->renamesCompanions());
    QVERIFY(model->items().at(0).companions.isEmpty());
    QCOMPARE(model->items().at(0).status, RenameStatus::ready());
    model->renameAll();
    model->waitForBatch();
    FileMap expected = unchanged(names);
    expected.remove(u"Film.2021.mkv"_s);
    expected.insert(u"Film (2021).mkv"_s, u"Film.2021.mkv"_s);
    QCOMPARE(filesIn(dir()), expected);
    // The record has no companions, so the undo below moves the video alone.
    QCOMPARE(model->lastBatch(),
        (QList<RenameRecord>{
            {model->items().at(0).id, dir().filePath(u"Film.2021.mkv"_s), dir().filePath(u"Film (2021).mkv"_s)}}));
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesIn(dir()), unchanged(names));

    // A new launch starts with the setting as it was left; turned on, the companions are back.
    auto next = makeModel(*m_settings);
    QVERIFY(!next->renamesCompanions());
    addAndWait(*next, {m_dir->path()});
    QVERIFY(next->items().at(0).companions.isEmpty());
    next->setRenamesCompanions(true);
    // "Film (2021).nfo" is not among them, since its name does not begin with the stem
    // "Film.2021".
    QCOMPARE(companionNames(next->items().at(0)), (QStringList{u"Film.2021.nfo"_s, u"Film.2021.srt"_s}));
    QVERIFY(m_settings->renamesCompanions());
}

void TestModelCompanions::theSettingIsKept_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");

    // Companions are renamed unless the setting says otherwise: with nothing stored, or with a
    // word that is neither true nor false, the result is true.
    QTest::newRow("nothing stored") << QVariant() << true;
    QTest::newRow("off") << QVariant(false) << false;
    QTest::newRow("on") << QVariant(true) << true;
    QTest::newRow("off as text") << QVariant(u"false"_s) << false;
    QTest::newRow("something else") << QVariant(u"forse"_s) << true;
}

void TestModelCompanions::theSettingIsKept()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    // A file of its own, not the one init() has already opened as m_settings.
    const QString path = m_settingsDir->filePath(u"stored.ini"_s);
    // An invalid QVariant stands for a setting never written, so the key is left out altogether.
    if (stored.isValid()) {
        // Lives only in this block: its destructor writes the value to disk before SettingsStore
        // reads the same path.
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue(u"renameCompanions"_s, stored);
    }
    SettingsStore settings(path);
    QCOMPARE(settings.renamesCompanions(), expected);
    // The model must start with the stored value, not with a default of its own.
    QCOMPARE(makeModel(settings)->renamesCompanions(), expected);
}

QTEST_GUILESS_MAIN(TestModelCompanions)
#include "tst_modelcompanions.moc"
