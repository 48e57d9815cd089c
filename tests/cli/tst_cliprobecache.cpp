// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "probe/ffprobe.h"
#include "probe/probecache.h"
#include "videofixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utime.h>

using namespace Qt::StringLiterals;

namespace {

// One file that init() puts into the test folder: the fixture it is copied from and the name it
// gets there. The list below also sets the order of m_files, so m_files.first() and m_files.at(1)
// hold the same H.264 video, which some tests rely on.
struct Copy
{
    Video video;
    QString name;
};

// Each a file of its own (its own inode), even where two hold the same video.
const QList<Copy> copies{
    {Video::h264, u"Film.2019.1080p.mkv"_s},
    {Video::h264, u"Film.Copia.2019.mkv"_s},
    {Video::twoAudioTracks, u"La.Serie.S01E02.mkv"_s},
    {Video::subtitles, u"Sottotitoli.2020.mkv"_s},
    {Video::titled, u"Con.Titolo.2021.mkv"_s},
    {Video::xvid, u"Vecchio.2003.avi"_s},
};

// Sets access and modification time alike, in whole seconds since 1970. A failed QVERIFY marks the
// test as failed but returns only from this helper, so the calling test runs on.
void setModified(const QString& path, qint64 seconds)
{
    const struct utimbuf times
    {
        seconds, seconds
    };
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

// The line of one file in an output.
QByteArray lineOf(const QByteArray& output, const QString& file)
{
    // The closing quote keeps a path from matching a longer one that begins the same way. The path
    // goes in without JSON escapes, so this finds only paths that need none.
    const QByteArray start = "{\"name\":\"" + file.toUtf8() + '"';
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(start))
            return line;
    }
    // A file without a line gives an empty array, so a contains() check on the result fails
    // instead of passing unnoticed.
    return QByteArray();
}

} // namespace

// Runs the command line program against a cache in a temporary folder and opens the same database
// directly to look inside. To tell a cached answer from a fresh reading, tests plant an entry with
// a false codec under the key of a real file: MPEG2 in the output then means the cache answered,
// H264 that ffprobe did.
class TestCliProbeCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so every one starts with
    // fresh files and no cache.
    void init();

    void theOutputIsTheSameWithAndWithoutTheCache();
    void aFileAlreadyReadIsTakenFromTheCache();
    void withoutTheCacheNothingIsReadOrWritten();
    void aChangedFileIsReadAgain();
    void aFailedRunIsNotKept();
    void aCacheThatCannotBeUsedIsNoError_data();
    void aCacheThatCannotBeUsedIsNoError();

private:
    // parse --probe of the files with the cache of this test.
    CliRun probe(const QStringList& files, const QStringList& options = {}) const
    {
        CliCall call;
        call.arguments = {"parse", "--probe"};
        // The options stand before the "--" and the files after it, so a file name is not taken
        // for an option.
        for (const QString& word : options + QStringList{u"--"_s} + files)
            call.arguments.append(word.toUtf8());
        // Points the program at the cache folder of this test; cachePath() expects the database
        // below the same folder.
        call.environment = {u"XDG_CACHE_HOME="_s + m_cacheHome};
        return runCli(call);
    }
    QString cachePath() const { return m_cacheHome + u"/tramello/probes.sqlite"_s; }
    // The key depends on the state of the file, its modification time included, so it has to be
    // made again after the file changes. Without a key a test has nothing to look up, hence the
    // abort.
    ProbeCache::Key keyOf(const QString& file) const
    {
        const std::optional<ProbeCache::Key> key = ProbeCache::keyOf(file, m_ffprobe);
        if (!key)
            qFatal("no key for %s", qPrintable(file));
        return *key;
    }

    // Held by pointer so that init() can put a new folder in its place; the old one is deleted
    // from disk with its object.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only a path until something creates it: init() leaves the folder unmade, and the test of
    // --no-cache checks that it stays so.
    QString m_cacheHome;
    QString m_ffprobe;
    QStringList m_files;
};

void TestCliProbeCache::init()
{
    const std::optional<QString> ffprobe = FFProbe::locate();
    if (!ffprobe)
        QSKIP("ffprobe is not installed");
    m_ffprobe = *ffprobe;
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_cacheHome = m_dir->filePath(u"cache"_s);
    QVERIFY(QDir().mkpath(m_dir->filePath(u"video"_s)));
    // The same test object serves all test functions, so the paths of the previous folder would
    // otherwise still be listed.
    m_files.clear();
    for (const Copy& copy : copies) {
        const VideoFixture fixture = videoFixture(copy.video);
        if (!fixture.isMade())
            QSKIP(qPrintable(fixture.error));
        const QString file = m_dir->filePath(u"video/"_s + copy.name);
        // QFile::copy() does not overwrite, so two entries of the list with the same name would
        // fail here.
        QVERIFY(QFile::copy(fixture.path, file));
        m_files.append(file);
    }
}

void TestCliProbeCache::theOutputIsTheSameWithAndWithoutTheCache()
{
    // Two files that ffprobe cannot read are among them: one missing, one that is no video.
    const QString missing = m_dir->filePath(u"video/Mancante.2019.mkv"_s);
    const QString broken = m_dir->filePath(u"video/Rotto.2019.mkv"_s);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    const QStringList files = m_files + QStringList{missing, broken};

    const CliRun first = probe(files);
    // Files that cannot be read do not make the run fail: the exit code is 0, nothing goes to the
    // error output, and each of the eight files still has its line.
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.errors, QByteArray());
    QCOMPARE(first.lines().size(), files.size());
    QVERIFY(QFileInfo(cachePath()).isFile());
    QVERIFY(lineOf(first.output, m_files.first()).contains("\"videoCodec\":\"H264\""));
    // The quote after the colon asks for a text under "probe", which is how the unreadable file
    // shows in its line.
    QVERIFY(lineOf(first.output, broken).contains("\"probe\":\""));

    const CliRun second = probe(files);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.errors, QByteArray());
    // Compared byte for byte, so the order of the lines has to stay the same too, whether a
    // reading comes from the cache or from ffprobe.
    QCOMPARE(second.output, first.output);
    // The run with --jobs=1 still has the cache of the earlier runs; it checks that the number of
    // jobs does not alter the output.
    for (const QStringList& options : {QStringList{u"--no-cache"_s}, QStringList{u"--jobs=1"_s}}) {
        const CliRun other = probe(files, options);
        QCOMPARE(other.exitCode, 0);
        QVERIFY2(other.output == first.output, qPrintable(options.join(u' ')));
    }
}

void TestCliProbeCache::aFileAlreadyReadIsTakenFromTheCache()
{
    const QString file = m_files.first();
    QCOMPARE(probe({file}).exitCode, 0);
    {
        // What was kept is what ffprobe reads.
        ProbeCache cache(cachePath());
        // Reads the file with the same ffprobe that keyOf() uses, to have a result independent of
        // the cache to compare with.
        const Expected<ProbeResult, ProbeError> read = FFProbe::run(file, m_ffprobe);
        QVERIFY(read);
        QCOMPARE(cache.find(keyOf(file)), std::optional<ProbeResult>(read.value()));
        // Another reading kept for the very same file shows that the cache answers, not ffprobe.
        ProbeResult planted = read.value();
        planted.videoCodec = u"mpeg2video"_s;
        cache.store(keyOf(file), planted);
    }
    const CliRun cached = probe({file});
    QCOMPARE(cached.exitCode, 0);
    // The video is H.264, so MPEG2 can come only from the planted entry.
    QVERIFY2(cached.output.contains("\"videoCodec\":\"MPEG2\""), cached.output.constData());

    // A copy of the same video is another file: ffprobe reads it.
    const CliRun copy = probe({m_files.at(1)});
    QVERIFY2(copy.output.contains("\"videoCodec\":\"H264\""), copy.output.constData());
}

void TestCliProbeCache::withoutTheCacheNothingIsReadOrWritten()
{
    const QString file = m_files.first();
    const CliRun uncached = probe({file}, {u"--no-cache"_s});
    QCOMPARE(uncached.exitCode, 0);
    // Not even the folder may be made, which is stricter than finding no database.
    QVERIFY(!QFileInfo::exists(m_cacheHome));

    // This run, with the cache on, makes the entry that is then replaced by a false one.
    QCOMPARE(probe({file}).exitCode, 0);
    const std::optional<ProbeResult> kept = ProbeCache(cachePath()).find(keyOf(file));
    QVERIFY(kept);
    ProbeResult planted = *kept;
    planted.videoCodec = u"mpeg2video"_s;
    ProbeCache(cachePath()).store(keyOf(file), planted);
    // A wrong answer now waits under the right key; output equal to that of the first run shows
    // that it was not looked at.
    const CliRun again = probe({file}, {u"--no-cache"_s});
    QCOMPARE(again.output, uncached.output);
    QVERIFY(again.output.contains("\"videoCodec\":\"H264\""));
    // Nor is what ffprobe read then kept.
    QCOMPARE(ProbeCache(cachePath()).find(keyOf(file)), std::optional<ProbeResult>(planted));
}

void TestCliProbeCache::aChangedFileIsReadAgain()
{
    const QString file = m_files.first();
    const CliRun first = probe({file});
    QCOMPARE(first.exitCode, 0);
    // Taken before the time changes, since the planted reading has to sit under the old key.
    const ProbeCache::Key before = keyOf(file);
    const std::optional<ProbeResult> kept = ProbeCache(cachePath()).find(before);
    QVERIFY(kept);
    const ProbeResult read = *kept;
    ProbeResult planted = read;
    planted.videoCodec = u"mpeg2video"_s;
    ProbeCache(cachePath()).store(before, planted);

    // A copy put in place over it, or an edit, changes the modification time.
    setModified(file, 1'000'000'000);
    const ProbeCache::Key after = keyOf(file);
    QVERIFY(after.modified != before.modified);
    const CliRun again = probe({file});
    QCOMPARE(again.output, first.output);
    // The true reading is now kept under the new key, so the program both passed over the planted
    // entry and stored what it read.
    QCOMPARE(ProbeCache(cachePath()).find(after), std::optional<ProbeResult>(read));
}

void TestCliProbeCache::aFailedRunIsNotKept()
{
    const QString broken = m_dir->filePath(u"video/Rotto.2019.mkv"_s);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    // A good file goes along in the same run, to show that one failure does not stop the other
    // reading from being kept.
    const CliRun run = probe({broken, m_files.first()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(lineOf(run.output, broken).contains("\"probe\":\""));
    ProbeCache cache(cachePath());
    QCOMPARE(cache.find(keyOf(broken)), std::nullopt);
    QVERIFY(cache.find(keyOf(m_files.first())));
}

void TestCliProbeCache::aCacheThatCannotBeUsedIsNoError_data()
{
    QTest::addColumn<QByteArray>("contents");
    // What stands where the cache's folder would be made, instead of the cache.
    QTest::addColumn<bool>("fileForFolder");
    QTest::addColumn<bool>("usableAfterwards");

    // The length is given because the text holds bytes that are not characters; in the next row it
    // is essential, as a plain C string would end at the first zero byte.
    QTest::newRow("a file that is no database") << QByteArray("\x01\x02 no database here", 19) << false << true;
    // Starts like an SQLite database but stops after 20 bytes, before the 100 byte header is
    // complete.
    QTest::newRow("a database cut short") << QByteArray("SQLite format 3\0\x10\0\x02\x02", 20) << false << true;
    QTest::newRow("an empty file") << QByteArray() << false << true;
    // With a file in the place of the cache folder, no folder can be made there, so no cache can
    // be usable afterwards.
    QTest::newRow("a file where the cache's folder would be") << QByteArray("x") << true << false;
}

void TestCliProbeCache::aCacheThatCannotBeUsedIsNoError()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, fileForFolder);
    QFETCH(bool, usableAfterwards);
    const QString where = fileForFolder ? m_cacheHome : cachePath();
    // For the database path this makes the folders above it; for the cache folder itself the
    // parent is the temporary folder, which is already there.
    QVERIFY(QDir().mkpath(QFileInfo(where).absolutePath()));
    QFile file(where);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    // The reference for the comparison: output made without touching the damaged cache.
    const CliRun uncached = probe(m_files, {u"--no-cache"_s});
    const CliRun run = probe(m_files);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.output, uncached.output);
    if (usableAfterwards) {
        // Made anew, and kept what was read.
        QCOMPARE(ProbeCache(cachePath()).find(keyOf(m_files.first())).has_value(), true);
        // A further run, now with the cache made anew, has to give the same output as well.
        QCOMPARE(probe(m_files).output, uncached.output);
    }
}

QTEST_APPLESS_MAIN(TestCliProbeCache)
#include "tst_cliprobecache.moc"
