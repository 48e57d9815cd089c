// SPDX-License-Identifier: GPL-3.0-or-later

#include "modeltesting.h"
#include "rename/renamepipeline.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

RenameTemplate withPattern(RenameTemplate edited, const QString& pattern)
{
    edited.pattern = pattern;
    return edited;
}

// What the template gives the row's file by itself, whatever the model holds.
QString renderedName(const AppModel& model, qsizetype row)
{
    const MediaItem& item = model.items().at(row);
    const auto compiled = CompiledTemplate::compile(model.selectedTemplate().pattern);
    return RenamePipeline::newName(
        *item.info, item.extension, item.fileName(), compiled ? &compiled.value() : nullptr, model.selectedTemplate());
}

} // namespace

// An edit of the template has the statuses worked out on a thread of their own: the rows show the
// new names at once and the statuses as pending until they are in, and nothing else ever.
class TestModelRecompute : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void anEditShowsItsNamesAtOnceAndItsStatusesOnceTheyLand();
    void onlyTheLatestOfQuickEditsLands_data();
    void onlyTheLatestOfQuickEditsLands();
    void aRenameRightAfterAnEditFollowsTheNewTemplate();
    void aListChangedWhileTheStatusesAreWorkedOutGetsItsOwn();

private:
    std::unique_ptr<AppModel> modelWith(const QStringList& names);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
};

void TestModelRecompute::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_settingsDir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_settingsDir->filePath(u"tramello.ini"_s));
}

std::unique_ptr<AppModel> TestModelRecompute::modelWith(const QStringList& names)
{
    return modelWithFiles(*m_settings, m_dir->path(), names);
}

void TestModelRecompute::anEditShowsItsNamesAtOnceAndItsStatusesOnceTheyLand()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Alpha.2002.mkv"_s, u"Beta.2003.mkv"_s});
    QCOMPARE(model->readyCount(), 3);
    QSignalSpy pending(model.get(), &AppModel::pendingNamesChanged);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);

    // Two files want the same name now: the conflicts need the whole list.
    model->updateTemplate(withPattern(model->selectedTemplate(), u"{titolo}"_s));
    QVERIFY(model->namesPending());
    QVERIFY(model->recomputeScheduled());
    QCOMPARE(pending.count(), 1);
    QCOMPARE(recomputed.count(), 0);
    QCOMPARE(model->newNameAt(0), u"Alpha.mkv"_s);
    QCOMPARE(model->newNameAt(2), u"Beta.mkv"_s);

    QTRY_VERIFY(!model->namesPending());
    QVERIFY(!model->recomputeScheduled());
    QCOMPARE(pending.count(), 2);
    QCOMPARE(recomputed.count(), 1);
    QCOMPARE(model->items().at(0).newName, u"Alpha.mkv"_s);
    QCOMPARE(model->newNameAt(0), u"Alpha.mkv"_s);
    QCOMPARE(model->items().at(0).status.kind(), RenameStatus::Case::conflict);
    QCOMPARE(model->items().at(1).status.kind(), RenameStatus::Case::conflict);
    QCOMPARE(model->items().at(2).status, RenameStatus::ready());
    QCOMPARE(model->conflictCount(), 2);
    QCOMPARE(model->readyCount(), 1);

    // What landed is what the interface thread would have worked out.
    const QList<MediaItem> landed = model->items();
    model->recompute();
    QCOMPARE(model->items(), landed);
}

void TestModelRecompute::onlyTheLatestOfQuickEditsLands_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::newRow("through the event loop") << false;
    QTest::newRow("waited for") << true;
}

void TestModelRecompute::onlyTheLatestOfQuickEditsLands()
{
    QFETCH(bool, waiting);
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names.append(u"Film.%1.%2.mkv"_s.arg(i, 3, 10, QLatin1Char('0')).arg(1950 + i % 50));
    auto model = modelWith(names);

    // Whenever statuses are shown as current, they are those of the template selected then.
    int landed = 0;
    connect(model.get(), &AppModel::recomputed, this, [&] {
        ++landed;
        QVERIFY(!model->namesPending());
        for (qsizetype row = 0; row < model->items().size(); ++row)
            QCOMPARE(model->items().at(row).newName, renderedName(*model, row));
    });
    const QStringList patterns{u"{anno}"_s, u"{anno} {titolo}"_s, u"{titolo} - {anno}"_s, u"x {titolo}"_s};
    for (const QString& pattern : patterns) {
        model->updateTemplate(withPattern(model->selectedTemplate(), pattern));
        QCoreApplication::processEvents();
    }
    if (waiting)
        model->waitForRecompute();
    else
        QTRY_VERIFY(!model->recomputeScheduled());
    QVERIFY(!model->namesPending());
    QVERIFY(landed >= 1);
    QCOMPARE(model->items().at(7).newName, u"x Film 007.mkv"_s);
    QCOMPARE(model->readyCount(), names.size());
    // A stale recompute still on its way afterwards changes nothing.
    const QList<MediaItem> final = model->items();
    QTest::qWait(50);
    QCOMPARE(model->items(), final);
}

void TestModelRecompute::aRenameRightAfterAnEditFollowsTheNewTemplate()
{
    // Under the first template two files would get one name (a conflict, so neither moves); the
    // edit makes every name distinct.
    auto model = modelWith({u"Alpha.2001.720p.mkv"_s, u"Alpha.2001.1080p.mkv"_s});
    model->updateTemplate(withPattern(model->selectedTemplate(), u"{titolo}"_s));
    model->waitForRecompute();
    QCOMPARE(model->readyCount(), 0);

    model->updateTemplate(withPattern(model->selectedTemplate(), u"{titolo} {risoluzione}"_s));
    QVERIFY(model->namesPending());
    model->renameAll();
    model->waitForBatch();
    QVERIFY(QFileInfo::exists(QDir(m_dir->path()).filePath(u"Alpha 720p.mkv"_s)));
    QVERIFY(QFileInfo::exists(QDir(m_dir->path()).filePath(u"Alpha 1080p.mkv"_s)));
    QCOMPARE(model->lastBatch().size(), 2);
}

void TestModelRecompute::aListChangedWhileTheStatusesAreWorkedOutGetsItsOwn()
{
    auto model = modelWith({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    model->updateTemplate(withPattern(model->selectedTemplate(), u"{anno}"_s));
    // Before anything landed: a row leaves the list, another file comes.
    model->removeItems(idsOf(*model, {0}));
    touch(QDir(m_dir->path()), u"Delta.2004.mkv"_s);
    addAndWait(*model, {QDir(m_dir->path()).filePath(u"Delta.2004.mkv"_s)});
    model->waitForRecompute();
    QTRY_VERIFY(!model->recomputeScheduled());
    QVERIFY(!model->namesPending());
    QCOMPARE(fileNames(*model), (QStringList{u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s, u"Delta.2004.mkv"_s}));
    for (qsizetype row = 0; row < model->items().size(); ++row) {
        QCOMPARE(model->items().at(row).newName, renderedName(*model, row));
        QCOMPARE(model->items().at(row).status, RenameStatus::ready());
    }
}

QTEST_GUILESS_MAIN(TestModelRecompute)
#include "tst_modelrecompute.moc"
