// SPDX-License-Identifier: GPL-3.0-or-later

#include "modeltesting.h"
#include "probe/ffprobe.h"
#include "probe/probecache.h"
#include "videofixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int backgroundTimeout = 60000;

int countIn(const QList<MediaItem>& items, ProbeState::Case kind)
{
    return static_cast<int>(std::count_if(
        items.cbegin(), items.cend(), [kind](const MediaItem& item) { return item.probeState.kind() == kind; }));
}

} // namespace

// The list asks the probe cache before it runs ffprobe: a real ffprobe, behind a script that
// counts its runs, on real videos.
class TestModelProbeCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void theCacheIsInTheTestsOwnCacheFolder();
    void aFileReadBeforeIsNotReadAgainUnlessItOrFFprobeChanged();
    void aFailedRunIsNotKept();

private:
    QString folder() const { return m_dir->filePath(u"videos"_s); }
    QString ffprobe() const { return m_dir->filePath(u"ffprobe"_s); }
    // How many times the script started the real ffprobe.
    int runs() const;
    // A fresh model (as after a restart) that adds the folder and waits until every file is read.
    void addInFreshModel(QList<MediaItem>* items = nullptr);

    std::optional<QString> m_realFFprobe;
    VideoFixture m_video;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
};

void TestModelProbeCache::initTestCase()
{
    m_video = videoFixture(Video::h264);
    if (!m_video.isMade())
        QSKIP(qPrintable(m_video.error));
    m_realFFprobe = FFProbe::locate();
    if (!m_realFFprobe)
        QSKIP("ffprobe is not installed");
}

void TestModelProbeCache::init()
{
    // Every test starts from an empty cache.
    QFile::remove(ProbeCache::defaultPath());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"tramello.ini"_s));
    QVERIFY(QDir().mkpath(folder()));
    for (const QString& name : {u"Il.Faro.2019.mkv"_s, u"La.Nave.2020.mkv"_s, u"Il.Porto.2021.mkv"_s})
        QVERIFY(QFile::copy(m_video.path, QDir(folder()).filePath(name)));
    // Fails while the file "fail" is there, which leaves the script itself (and so the key) as it is.
    QFile script(ffprobe());
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(u"#!/bin/sh\nif [ -e '%1' ]; then exit 1; fi\necho run >> '%2'\nexec '%3' \"$@\"\n"_s
                     .arg(m_dir->filePath(u"fail"_s), m_dir->filePath(u"runs"_s), *m_realFFprobe)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

int TestModelProbeCache::runs() const
{
    QFile log(m_dir->filePath(u"runs"_s));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(log.readAll().count('\n'));
}

void TestModelProbeCache::addInFreshModel(QList<MediaItem>* items)
{
    auto model = makeModel(*m_settings, ffprobe());
    addAndWait(*model, {folder()});
    QTRY_COMPARE_WITH_TIMEOUT(countIn(model->items(), ProbeState::Case::pending), 0, backgroundTimeout);
    QTRY_VERIFY(!model->recomputeScheduled());
    if (items)
        *items = model->items();
}

void TestModelProbeCache::theCacheIsInTheTestsOwnCacheFolder()
{
    const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    QVERIFY2(!cacheHome.isEmpty(), "the tests run with a cache folder of their own");
    QCOMPARE(ProbeCache::defaultPath(), cacheHome + u"/tramello/probes.sqlite"_s);
    addInFreshModel();
    QVERIFY(QFileInfo::exists(ProbeCache::defaultPath()));
}

void TestModelProbeCache::aFileReadBeforeIsNotReadAgainUnlessItOrFFprobeChanged()
{
    QList<MediaItem> first;
    addInFreshModel(&first);
    QCOMPARE(runs(), 3);
    QCOMPARE(countIn(first, ProbeState::Case::done), 3);
    QVERIFY(first.at(0).probe);
    QCOMPARE(first.at(0).probe->width, std::optional<qint64>(640));

    // After a restart the same files come from the cache, with the very same values.
    QList<MediaItem> again;
    addInFreshModel(&again);
    QCOMPARE(runs(), 3);
    QCOMPARE(again.size(), first.size());
    for (qsizetype row = 0; row < again.size(); ++row) {
        QCOMPARE(again.at(row).probeState, ProbeState::done());
        QCOMPARE(*again.at(row).probe, *first.at(row).probe);
        QCOMPARE(again.at(row).info, first.at(row).info);
    }

    // A file that changed is read again, the others are not.
    {
        QFile changed(QDir(folder()).filePath(u"La.Nave.2020.mkv"_s));
        QVERIFY(changed.open(QIODevice::Append));
        changed.write(QByteArray(16, '\0'));
    }
    addInFreshModel();
    QCOMPARE(runs(), 4);

    // Another ffprobe (here: the same one, its script rewritten) reads everything afresh.
    {
        QFile script(ffprobe());
        QVERIFY(script.open(QIODevice::Append));
        script.write("# another\n");
    }
    addInFreshModel();
    QCOMPARE(runs(), 7);
}

void TestModelProbeCache::aFailedRunIsNotKept()
{
    QFile fail(m_dir->filePath(u"fail"_s));
    QVERIFY(fail.open(QIODevice::WriteOnly));
    fail.close();
    QList<MediaItem> failed;
    addInFreshModel(&failed);
    QCOMPARE(countIn(failed, ProbeState::Case::failed), 3);

    // The files may be readable now: they are read, not taken as failed from the cache.
    QVERIFY(fail.remove());
    QList<MediaItem> read;
    addInFreshModel(&read);
    QCOMPARE(countIn(read, ProbeState::Case::done), 3);
    QCOMPARE(runs(), 3);
}

QTEST_GUILESS_MAIN(TestModelProbeCache)
#include "tst_modelprobecache.moc"
