// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "fatvolume.h"
#include "platform/filesystem.h"
#include "rename/renamer.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

// Renames on a real FAT volume, which knows neither RENAME_NOREPLACE nor hard links, raced by other
// creators and by other renaming processes: no file and no byte may be lost.
class TestFatVolume : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. A QSKIP or a failure here keeps them from
    // running, so none of them has to check whether there is a volume.
    void initTestCase();
    void cleanupTestCase() { m_volume.reset(); }
    void refusesTheSaferMoves();
    void renamesWithoutReplacing();
    void neverReplacesAConcurrentCreator();
    void twoRenameRunsToOneNameKeepBothFiles();

private:
    // Needs the volume that initTestCase() makes. The name may hold slashes of its own.
    QString path(const QString& name) const { return m_volume->path() + u'/' + name; }
    // A failed check inside this helper returns from the helper alone: the test is marked as
    // failed, but its caller goes on.
    static void write(const QString& path, const QByteArray& bytes);
    static QByteArray read(const QString& path);

    // One volume for the whole run, so each test keeps to names of its own: the probe files,
    // "plain", "raced" and one "trial-N" folder per trial.
    std::unique_ptr<FatVolume> m_volume;
};

void TestFatVolume::initTestCase()
{
    m_volume = std::make_unique<FatVolume>();
    if (!m_volume->isMounted())
        QSKIP(qPrintable(u"no FAT volume through FUSE here: "_s + m_volume->problem()));
}

void TestFatVolume::write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // NewOnly makes the open fail on a name that exists, so a fixture cannot overwrite a file left
    // by an earlier step.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::NewOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestFatVolume::read(const QString& path)
{
    QFile file(path);
    // The word "missing" is no fixture's content, so a lost file fails the comparison and is not
    // taken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// What the rest of this test relies on: the system's two safe moves are refused here.
void TestFatVolume::refusesTheSaferMoves()
{
    write(path(u"probe-a"_s), "a");
    const QByteArray source = QFile::encodeName(path(u"probe-a"_s));
    const QByteArray target = QFile::encodeName(path(u"probe-b"_s));
    // The source exists and the target does not, so the -1 comes neither from a missing source nor
    // from a taken name.
    QCOMPARE(::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE), -1);
    QCOMPARE(::link(source.constData(), target.constData()), -1);
    // Removing the probe also shows that the file is still under its old name after both refusals.
    QVERIFY(QFile::remove(path(u"probe-a"_s)));
}

void TestFatVolume::renamesWithoutReplacing()
{
    QVERIFY(QDir(m_volume->path()).mkdir(u"plain"_s));
    const QString folder = path(u"plain"_s);
    write(folder + u"/a.mkv"_s, "the first");
    write(folder + u"/b.mkv"_s, "the second");

    // b.mkv is taken, so this must fail and leave a.mkv in place: the next rename starts from that
    // same file.
    const auto refused = Renamer::rename(folder + u"/a.mkv"_s, u"b.mkv"_s);
    QVERIFY(!refused);
    const auto renamed = Renamer::rename(folder + u"/a.mkv"_s, u"c.mkv"_s);
    QVERIFY(renamed);
    // Only the letter case: through the hidden temporary name on a volume that ignores case.
    const auto recased = Renamer::rename(folder + u"/b.mkv"_s, u"B.mkv"_s);
    QVERIFY(recased);
    // Hidden files are listed too, so a temporary name left behind by the change of case would
    // show up as a third entry.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{u"B.mkv"_s, u"c.mkv"_s}));
    QCOMPARE(read(folder + u"/c.mkv"_s), QByteArray("the first"));
    QCOMPARE(read(folder + u"/B.mkv"_s), QByteArray("the second"));
}

void TestFatVolume::neverReplacesAConcurrentCreator()
{
    QVERIFY(QDir(m_volume->path()).mkdir(u"raced"_s));
    const QString folder = path(u"raced"_s);
    const int moves = 100;
    for (int i = 0; i < moves; ++i)
        write(folder + u"/source-%1"_s.arg(i), "moved " + QByteArray::number(i));

    // The number of the move under way. The creator reads it to aim at the very target that the
    // main thread is moving to.
    std::atomic<int> current{0};
    std::atomic<bool> done{false};
    std::atomic<int> created{0};
    std::vector<std::thread> creators;
    for (int creator = 0; creator < 1; ++creator) {
        creators.emplace_back([&] {
            while (!done) {
                const QByteArray target = QFile::encodeName(folder + u"/target-%1"_s.arg(current.load()));
                // O_EXCL fails on an existing name, so the creator never opens or truncates a
                // moved file, and each success is a new file.
                const int descriptor = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (descriptor < 0) {
                    // The volume's one FUSE thread serves the moves too.
                    std::this_thread::yield();
                    continue;
                }
                // Only a file that got all 7 bytes counts, since the check at the end knows
                // creators' files by that exact content.
                if (::write(descriptor, "created", 7) == 7)
                    ++created;
                ::close(descriptor);
            }
        });
    }
    int moved = 0;
    for (int i = 0; i < moves; ++i) {
        // Set before the move: with i = 5 the creator tries target-5 while source-5 is on its way
        // there.
        current = i;
        if (!Platform::moveNoReplace(folder + u"/source-%1"_s.arg(i), folder + u"/target-%1"_s.arg(i)))
            ++moved;
    }
    // The creator loops until it sees this, so it has to come before the join. The folder is
    // listed after the join, when nothing changes it any more.
    done = true;
    for (std::thread& creator : creators)
        creator.join();

    int sources = 0;
    int targetsMoved = 0;
    int targetsCreated = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QByteArray bytes = read(folder + u'/' + name);
        if (bytes == "created") {
            ++targetsCreated;
            continue;
        }
        // "source-" and "target-" are both 7 characters long, so target-42 gives "42" and must
        // hold "moved 42".
        QCOMPARE(bytes, "moved " + name.sliced(7).toLatin1());
        ++(name.startsWith(u"source-") ? sources : targetsMoved);
    }
    // The three sums catch different losses. A move reported but not done breaks the first, a lost
    // source the second (30 moved must leave 70 sources), and a replaced creator's file the third.
    QCOMPARE(targetsMoved, moved);
    QCOMPARE(sources + targetsMoved, moves);
    QCOMPARE(targetsCreated, created.load());
}

// Two runs of the command line, each giving its own file the same new name, again and again.
void TestFatVolume::twoRenameRunsToOneNameKeepBothFiles()
{
    const int trials = 40;
    int renamedCount = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const QString folder = path(u"trial-%1"_s.arg(trial));
        QVERIFY(QDir().mkdir(folder));
        write(folder + u"/a.mkv"_s, "file a");
        write(folder + u"/b.mkv"_s, "file b");

        // The template gives both files the name same.mkv, so the two processes compete for one
        // target in one folder.
        const QList<CliRun> runs = runCliTogether({
            {u"rename"_s, u"--template"_s, u"same"_s, folder + u"/a.mkv"_s},
            {u"rename"_s, u"--template"_s, u"same"_s, folder + u"/b.mkv"_s},
        });
        int renamed = 0;
        for (const CliRun& run : runs) {
            for (const QByteArray& line : run.lines())
                renamed += line.startsWith("renamed\t") ? 1 : 0;
        }
        // None is allowed as well as one: a trial in which both runs are refused still keeps both
        // files.
        QVERIFY2(renamed <= 1, qPrintable(u"trial %1: both runs reported a rename"_s.arg(trial)));
        renamedCount += renamed;

        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(names.size(), 2);
        QByteArrayList contents;
        for (const QString& name : names)
            contents.append(read(folder + u'/' + name));
        // Which file wins is open. If b.mkv is renamed, the contents come as "file a", "file b";
        // if a.mkv is, the other way round. Sorting makes both orders equal.
        std::sort(contents.begin(), contents.end());
        QCOMPARE(contents, (QByteArrayList{"file a", "file b"}));
        // Holds in both directions: a rename that was reported must be on disk, and one on disk
        // must have been reported.
        QCOMPARE(names.contains(u"same.mkv"_s), renamed == 1);
    }
    // Without this, a command that refuses every rename would pass all the trials.
    QVERIFY(renamedCount > 0);
}

QTEST_GUILESS_MAIN(TestFatVolume)
#include "tst_fatvolume.moc"
