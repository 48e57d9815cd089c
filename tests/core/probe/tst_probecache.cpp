// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/ffprobe.h"
#include "probe/probecache.h"
#include "videofixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <thread>
#include <utime.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Tests the probe cache inside a temporary folder that init() replaces before each test function
// and data row. A probe result is stored under a key that keyOf() takes from the video and the
// ffprobe program on disk. It is then looked up again after the cache is reopened, after the video
// changes, after the database is ruined, or once several threads have written. The ffprobe that
// init() writes is a small script that no test runs; only the last test calls the installed one.
ProbeResult fullResult()
{
    ProbeResult result;
    result.videoCodec = u"hevc"_s;
    result.videoCodecTag = u"hvc1"_s;
    result.width = 3840;
    result.height = 1600;
    result.pixelFormat = u"yuv420p10le"_s;
    result.colorTransfer = u"smpte2084"_s;
    result.hasDolbyVision = true;
    // The tracks differ in which optional fields are set: the first lacks one, the second another,
    // the third all four. An absent field has to come back absent, not as an empty text or a zero.
    result.audio = {{u"eac3"_s, std::nullopt, 6, u"5.1(side)"_s, u"eng"_s, false},
        {u"aac"_s, u"LC"_s, 2, std::nullopt, u"ITA"_s, true},
        {u"opus"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false}};
    // The empty language has to keep its place in the list. Qt compares a null string equal to an
    // empty one, so either form may come back.
    result.subtitleLanguages = {u"ita"_s, u"und"_s, QString()};
    // The spaces and the line break must survive, since the text is compared untrimmed.
    result.title = u"  La Serie - La notte del faro\n"_s;
    return result;
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    // WriteOnly truncates, so a second write to the same path replaces the old contents.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Moves a file's modification time, as an editor or a copy would.
void setModified(const QString& path, qint64 seconds)
{
    const struct utimbuf times
    {
        seconds, seconds
    };
    // In a helper a failed QVERIFY marks the test as failed but returns only from the helper.
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

} // namespace

class TestProbeCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void storedFormRoundTrips();
    void storedFormRefusesWhatItDidNotWrite_data();
    void storedFormRefusesWhatItDidNotWrite();
    void findsWhatWasStoredAcrossOpenings();
    void aChangedFileOrFFprobeIsReadAfresh();
    void aCorruptCacheIsRebuilt();
    void anUnusableLocationFindsNothing();
    void severalThreadsAtOnce();
    void realProbeResultsComeBackAlike();

private:
    // The folders in between are not made here, so opening the cache has to create them.
    QString cachePath() const { return m_dir->filePath(u"cache/tramello/probes.sqlite"_s); }
    QString file(const QString& name, const QByteArray& contents = "video")
    {
        const QString path = m_dir->filePath(name);
        // QVERIFY needs a function that returns nothing, so a failure here stops the whole program
        // instead.
        if (!writeFile(path, contents))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ffprobe;
};

void TestProbeCache::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ffprobe = file(u"ffprobe"_s, "#!/bin/sh\n");
}

void TestProbeCache::storedFormRoundTrips()
{
    for (const ProbeResult& result : {fullResult(), ProbeResult()})
        QCOMPARE(ProbeCache::decode(ProbeCache::encode(result)), result);
}

void TestProbeCache::storedFormRefusesWhatItDidNotWrite_data()
{
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("not JSON") << QByteArray("\x01\x02garbage");
    QTest::newRow("an array") << QByteArray("[1,2]");
    QTest::newRow("another version") << QByteArray(R"({"v":2,"dolbyVision":false,"audio":[],"subtitles":[]})");
    QTest::newRow("a number where a text goes")
        << QByteArray(R"({"v":1,"dolbyVision":false,"videoCodec":3,"audio":[],"subtitles":[]})");
    QTest::newRow("an audio track that is no object")
        << QByteArray(R"({"v":1,"dolbyVision":false,"audio":["aac"],"subtitles":[]})");
    // A missing list is refused, not read as an empty one.
    QTest::newRow("no audio list") << QByteArray(R"({"v":1,"dolbyVision":false,"subtitles":[]})");
}

void TestProbeCache::storedFormRefusesWhatItDidNotWrite()
{
    QFETCH(QByteArray, stored);
    QCOMPARE(ProbeCache::decode(stored), std::nullopt);
}

void TestProbeCache::findsWhatWasStoredAcrossOpenings()
{
    const QString video = file(u"Film.mkv"_s);
    const std::optional<ProbeCache::Key> key = ProbeCache::keyOf(video, m_ffprobe);
    QVERIFY(key);
    {
        // This block closes the first cache, so the one opened after it has to get the result from
        // disk.
        ProbeCache cache(cachePath());
        QVERIFY(cache.isOpen());
        QCOMPARE(cache.find(*key), std::nullopt);
        cache.store(*key, fullResult());
        QCOMPARE(cache.find(*key), fullResult());
    }
    ProbeCache reopened(cachePath());
    QCOMPARE(reopened.find(*key), fullResult());
    // The same file under another name is the same file.
    const QString renamed = m_dir->filePath(u"Film (2021).mkv"_s);
    // Renaming keeps the file's size and modification time, and the lookup below succeeds only if
    // the new path leaves the key unchanged.
    QVERIFY(QFile::rename(video, renamed));
    QCOMPARE(reopened.find(*ProbeCache::keyOf(renamed, m_ffprobe)), fullResult());
}

void TestProbeCache::aChangedFileOrFFprobeIsReadAfresh()
{
    const QString video = file(u"Film.mkv"_s);
    ProbeCache cache(cachePath());
    const ProbeCache::Key key = *ProbeCache::keyOf(video, m_ffprobe);
    cache.store(key, fullResult());

    // A fixed time far in the past is sure to differ from that of the file just written.
    setModified(video, 1000000000);
    const ProbeCache::Key touched = *ProbeCache::keyOf(video, m_ffprobe);
    QVERIFY(touched != key);
    QCOMPARE(cache.find(touched), std::nullopt);

    setModified(video, 1000000000);
    QVERIFY(writeFile(video, "a longer video"));
    // Writing set the time to now. Putting it back leaves the size as the difference: 5 bytes for
    // "video", 14 for "a longer video".
    setModified(video, 1000000000);
    const ProbeCache::Key grown = *ProbeCache::keyOf(video, m_ffprobe);
    QVERIFY(grown.size != touched.size);
    // With this entry present, a lookup that ignored the size would find it for the grown file.
    cache.store(touched, fullResult());
    QCOMPARE(cache.find(grown), std::nullopt);

    const QString otherProber = file(u"ffprobe-7"_s, "#!/bin/sh\n");
    QCOMPARE(cache.find(*ProbeCache::keyOf(video, otherProber)), std::nullopt);
    QVERIFY(writeFile(m_ffprobe, "#!/bin/sh\n# upgraded\n"));
    QCOMPARE(cache.find(*ProbeCache::keyOf(video, m_ffprobe)), std::nullopt);

    QCOMPARE(ProbeCache::keyOf(m_dir->filePath(u"missing.mkv"_s), m_ffprobe), std::nullopt);
    QCOMPARE(ProbeCache::keyOf(video, m_dir->filePath(u"no-ffprobe"_s)), std::nullopt);
}

void TestProbeCache::aCorruptCacheIsRebuilt()
{
    const QString video = file(u"Film.mkv"_s);
    const ProbeCache::Key key = *ProbeCache::keyOf(video, m_ffprobe);
    {
        // This first opening creates the folders, which writeFile() below does not do.
        ProbeCache cache(cachePath());
        cache.store(key, fullResult());
    }
    QVERIFY(QFile::remove(cachePath()));
    QVERIFY(writeFile(cachePath(), QByteArray("this is not a database, only some bytes").repeated(200)));

    ProbeCache rebuilt(cachePath());
    QVERIFY(rebuilt.isOpen());
    QCOMPARE(rebuilt.find(key), std::nullopt);
    rebuilt.store(key, fullResult());
    QCOMPARE(rebuilt.find(key), fullResult());
}

void TestProbeCache::anUnusableLocationFindsNothing()
{
    // A file where the cache's folder would be: nothing can be created there.
    file(u"blocked"_s);
    // Unlike a folder without write permission, a plain file in the path stops root too.
    ProbeCache cache(m_dir->filePath(u"blocked/tramello/probes.sqlite"_s));
    QVERIFY(!cache.isOpen());
    const ProbeCache::Key key = *ProbeCache::keyOf(file(u"Film.mkv"_s), m_ffprobe);
    cache.store(key, fullResult());
    QCOMPARE(cache.find(key), std::nullopt);
}

void TestProbeCache::severalThreadsAtOnce()
{
    std::vector<ProbeCache::Key> keys;
    // The files hold the same 5 bytes, so their size cannot tell them apart.
    for (int i = 0; i < 40; ++i)
        keys.push_back(*ProbeCache::keyOf(file(u"Film.%1.mkv"_s.arg(i)), m_ffprobe));
    ProbeCache cache(cachePath());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop changes t while threads run, so each keeps its own copy. The keys and the cache
        // are shared by reference and outlive the joins below.
        threads.emplace_back([&, t] {
            // Thread 1 stores keys 1, 5, 9 and so on up to 37. No key belongs to two threads, so
            // the outcome does not depend on timing.
            for (size_t i = size_t(t); i < keys.size(); i += 4) {
                ProbeResult result = fullResult();
                // The width carries the key's index, which shows a result stored under the wrong
                // key.
                result.width = qint64(i);
                cache.store(keys[i], result);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < keys.size(); ++i)
        QCOMPARE(cache.find(keys[i])->width, qint64(i));
}

void TestProbeCache::realProbeResultsComeBackAlike()
{
    const std::optional<QString> ffprobe = FFProbe::locate();
    if (!ffprobe)
        QSKIP("ffprobe is not installed");
    ProbeCache cache(cachePath());
    for (const Video video : {Video::hevcPq, Video::twoAudioTracks, Video::subtitles, Video::titled}) {
        const VideoFixture fixture = videoFixture(video);
        if (!fixture.isMade())
            QSKIP(qPrintable(fixture.error));
        // Whatever the installed ffprobe reports is the expected value, so the test does not
        // depend on its exact output.
        const auto probed = FFProbe::run(fixture.path, *ffprobe);
        QVERIFY(probed.hasValue());
        const ProbeCache::Key key = *ProbeCache::keyOf(fixture.path, *ffprobe);
        cache.store(key, *probed);
        QCOMPARE(cache.find(key), *probed);
    }
}

QTEST_GUILESS_MAIN(TestProbeCache)
#include "tst_probecache.moc"
