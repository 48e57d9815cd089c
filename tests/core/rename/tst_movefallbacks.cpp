// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filesystem.h"
#include "platform/filesystem_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using Platform::Internal::MoveStrategy;

// Lets the type be a column of a test table, for addColumn() and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(MoveStrategy)

// The moves that file systems without RENAME_NOREPLACE (or without hard links) get: each must
// refuse to replace, keep every byte and leave every file under exactly one name.
class TestMoveFallbacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row, not just every test, so each strategy starts in an empty folder of
    // its own.
    void init();
    // Runs after every row, also after one that a failed check has ended early.
    void cleanup();
    void movesToAFreeName_data() { strategies(); }
    void movesToAFreeName();
    void neverReplaces_data() { strategies(); }
    void neverReplaces();
    void refusesATargetThatAppearsFirst_data() { strategies(); }
    void refusesATargetThatAppearsFirst();
    void reportsAVanishedSource_data() { strategies(); }
    void reportsAVanishedSource();
    void neverReplacesAConcurrentCreator_data() { strategies(); }
    void neverReplacesAConcurrentCreator();
    void leavesAReplacedReservationAlone_data() { reservations(); }
    void leavesAReplacedReservationAlone();
    void removesTheReservationWhenTheMoveFails_data() { reservations(); }
    void removesTheReservationWhenTheMoveFails();

private:
    static void strategies();
    static void reservations();
    QString path(const QString& name) const { return m_dir->path() + u'/' + name; }
    void write(const QString& name, const QByteArray& bytes);
    QByteArray read(const QString& name) const;
    // Sorted, so that tests can compare whole lists, and with hidden files, so that a leftover
    // temporary name shows up as well.
    QStringList names() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// The table shared by the tests that must hold for every way of moving. Each row's strategy is
// then forced with setMoveStrategy(), so the fallbacks run even where the system's own move would
// work.
void TestMoveFallbacks::strategies()
{
    QTest::addColumn<MoveStrategy>("strategy");
    QTest::newRow("the system's own move") << MoveStrategy::best;
    QTest::newRow("a hard link, then the old name removed") << MoveStrategy::linkAndUnlink;
    QTest::newRow("a reserved target, then a plain rename") << MoveStrategy::reserveAndRename;
    QTest::newRow("a target reserved by opening it, then a plain rename") << MoveStrategy::reserveByOpeningAndRename;
}

// Just the two strategies that first create the target and then rename over it. The tests using
// this table step in between those two operations through setReservedHook().
void TestMoveFallbacks::reservations()
{
    QTest::addColumn<MoveStrategy>("strategy");
    QTest::newRow("made with mknod") << MoveStrategy::reserveAndRename;
    QTest::newRow("made by opening it") << MoveStrategy::reserveByOpeningAndRename;
}

void TestMoveFallbacks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestMoveFallbacks::cleanup()
{
    // The strategy and the hooks belong to Platform and outlive the row. A hook left in place
    // would call into the next test: the intruder's one, for example, would take b.mkv there.
    // Resetting them here and not at the end of each test covers failed rows too.
    Platform::Internal::setMoveStrategy(MoveStrategy::best);
    Platform::setBeforeMoveHook({});
    Platform::Internal::setReservedHook({});
    m_dir.reset();
}

void TestMoveFallbacks::write(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    // NewOnly refuses an existing name, so a fixture cannot hide a file that should not be there.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestMoveFallbacks::read(const QString& name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

void TestMoveFallbacks::movesToAFreeName()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    // The _qba literal keeps all 10 bytes, the null in the middle included. As a plain C string
    // the content would end after "first", and a loss behind it would go unseen.
    write(u"a.mkv"_s, "first\0file"_qba);

    // An empty optional means success; an error comes back as a value with a code and a path.
    QCOMPARE(Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s)), std::nullopt);
    // One name and not two: a hard link whose old name was not removed would list a.mkv as well.
    QCOMPARE(names(), QStringList{u"b.mkv"_s});
    QCOMPARE(read(u"b.mkv"_s), "first\0file"_qba);
}

void TestMoveFallbacks::neverReplaces()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "the source");
    write(u"b.mkv"_s, "the other file");

    const auto error = Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s));
    QVERIFY(error);
    QCOMPARE(error->code, EEXIST);
    // The error names the target, since that is the file in the way.
    QCOMPARE(error->path, path(u"b.mkv"_s));
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    QCOMPARE(read(u"a.mkv"_s), QByteArray("the source"));
    QCOMPARE(read(u"b.mkv"_s), QByteArray("the other file"));
}

void TestMoveFallbacks::refusesATargetThatAppearsFirst()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "the source");
    // Another process takes the name just before the move.
    Platform::setBeforeMoveHook([this](const QString&, const QString& to) {
        // The hook runs inside moveNoReplace(), when the test's own setup is long done. The
        // refusal therefore has to come from the move itself and not from a look at the folder
        // taken before it.
        QFile intruder(to);
        if (intruder.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            intruder.write("the intruder");
    });

    QVERIFY(Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s)));
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    QCOMPARE(read(u"a.mkv"_s), QByteArray("the source"));
    // The intruder's bytes must survive as well: an emptied b.mkv would still pass the check of
    // the names.
    QCOMPARE(read(u"b.mkv"_s), QByteArray("the intruder"));
}

void TestMoveFallbacks::reportsAVanishedSource()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);

    const auto error = Platform::moveNoReplace(path(u"gone.mkv"_s), path(u"b.mkv"_s));
    QVERIFY(error);
    QCOMPARE(error->code, ENOENT);
    // The text shown to a user must name the file that is gone, not the target.
    QVERIFY(error->description().contains(path(u"gone.mkv"_s)));
    // For the strategies that reserve the target this also shows that no empty b.mkv stays behind.
    QVERIFY(names().isEmpty());
}

// Threads that create the very names the moves go to, as another program (or another Tramello)
// would, while the moves run: every file and every byte must be there at the end.
void TestMoveFallbacks::neverReplacesAConcurrentCreator()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    const int moves = 1500;
    for (int i = 0; i < moves; ++i)
        write(u"source-%1"_s.arg(i), "moved " + QByteArray::number(i));

    // The number of the move under way, written by the test's thread and read by the creators, so
    // that all of them go for the same target.
    std::atomic<int> current{0};
    std::atomic<bool> done{false};
    std::atomic<int> created{0};
    std::vector<std::thread> creators;
    for (int creator = 0; creator < 3; ++creator) {
        // The creator's number is captured by value because the loop changes it while the thread
        // is already running. The rest is captured by reference and lives until the joins below.
        creators.emplace_back([&, creator] {
            const QByteArray bytes = "created by " + QByteArray::number(creator);
            while (!done) {
                const QByteArray target = QFile::encodeName(path(u"target-%1"_s.arg(current.load())));
                // O_EXCL lets one party win each name. A creator that finds a moved file, a
                // reservation or another creator's file there gets an error and tries again, until
                // the number moves on.
                const int descriptor = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (descriptor < 0)
                    continue;
                // Counts files written in full, so that the total can be compared with the whole
                // files found at the end.
                if (::write(descriptor, bytes.constData(), size_t(bytes.size())) == bytes.size())
                    ++created;
                ::close(descriptor);
            }
        });
    }
    int moved = 0;
    for (int i = 0; i < moves; ++i) {
        // Has to come before the move: with i = 7 the creators turn to target-7 while source-7 is
        // about to go there.
        current = i;
        // Give the creators a moment to be on this name too.
        for (int spin = 0; spin < 2000; ++spin)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        if (!Platform::moveNoReplace(path(u"source-%1"_s.arg(i)), path(u"target-%1"_s.arg(i))))
            ++moved;
    }
    // The creators stop only when they see this, so joining them first would wait for ever.
    // Counting starts after the joins, when the folder no longer changes.
    done = true;
    for (std::thread& creator : creators)
        creator.join();

    // Every source is either still there or under its target, and every file that a creator
    // made is whole.
    int sources = 0;
    int targetsMoved = 0;
    int targetsCreated = 0;
    for (const QString& name : names()) {
        const QByteArray bytes = read(name);
        if (name.startsWith(u"source-")) {
            ++sources;
            // Both prefixes are 7 characters long, so the rest of the name is the number:
            // source-12 and target-12 may hold nothing but "moved 12".
            QCOMPARE(bytes, "moved " + name.sliced(7).toLatin1());
        } else if (bytes.startsWith("moved ")) {
            ++targetsMoved;
            QCOMPARE(bytes, "moved " + name.sliced(7).toLatin1());
        } else {
            // What is left must be a creator's file. An empty reservation that a move forgot would
            // end up here and fail, as its content does not start with "created by ".
            QVERIFY2(bytes.startsWith("created by "), qPrintable(name + u": "_s + QString::fromLatin1(bytes)));
            ++targetsCreated;
        }
    }
    QCOMPARE(targetsMoved, moved);
    // Each of the 1500 sources is counted once, under its old or its new name. With 900 moved, 600
    // must still be there; a file under both names would make the sum too large.
    QCOMPARE(sources + targetsMoved, moves);
    // A move that replaced a creator's file would leave fewer of them than the creators counted.
    QCOMPARE(targetsCreated, created.load());
}

// A program that replaces files has put its own over the reservation: the move leaves it there.
void TestMoveFallbacks::leavesAReplacedReservationAlone()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "the source");
    write(u"other"_s, "the other program's file");
    // Called between the reservation and the rename, the one moment in which another program can
    // take over the reserved name.
    Platform::Internal::setReservedHook([this](const QString& to) {
        // Empty and not "missing": at this point the reservation is a real file without content.
        QCOMPARE(read(u"b.mkv"_s), QByteArray());
        // A plain rename replaces its target, so "other" takes the place of the reservation and
        // loses its old name. That is why the list below has two names and not three.
        QCOMPARE(std::rename(QFile::encodeName(path(u"other"_s)).constData(), QFile::encodeName(to).constData()), 0);
    });

    const auto error = Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s));
    QVERIFY(error);
    // The caller gets the same error as for a name that was taken from the start, though here it
    // was taken after the reservation.
    QCOMPARE(error->code, EEXIST);
    QCOMPARE(error->path, path(u"b.mkv"_s));
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    QCOMPARE(read(u"a.mkv"_s), QByteArray("the source"));
    QCOMPARE(read(u"b.mkv"_s), QByteArray("the other program's file"));
}

void TestMoveFallbacks::removesTheReservationWhenTheMoveFails()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "the source");
    // The source goes once the target is reserved: the move fails, and so the reservation goes.
    Platform::Internal::setReservedHook([this](const QString&) { QVERIFY(QFile::remove(path(u"a.mkv"_s))); });

    const auto error = Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s));
    QVERIFY(error);
    // The source is reported as missing, with its own path, although the target had already been
    // reserved.
    QCOMPARE(error->code, ENOENT);
    QCOMPARE(error->path, path(u"a.mkv"_s));
    // The hook took a.mkv away, so an entry left here could only be the reservation.
    QVERIFY(names().isEmpty());
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestMoveFallbacks)
#include "tst_movefallbacks.moc"
