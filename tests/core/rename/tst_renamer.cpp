// SPDX-License-Identifier: GPL-3.0-or-later

#include "immutable.h"
#include "platform/filesystem.h"
#include "rename/renamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Result = Expected<QString, Renamer::Failure>;

// The two spellings look alike but differ in code points: é is U+00E9 here and e plus U+0301 in
// the next constant, so the names take 9 and 10 bytes of UTF-8. The escapes keep them distinct
// even if an editor normalizes the source.
const QString cafeNfc = u"caf\u00e9.mkv"_s;
const QString cafeNfd = u"cafe\u0301.mkv"_s;
const QString cafeUpperNfc = u"CAF\u00c9.mkv"_s;

// Exit statuses of the unprivileged child besides an errno value.
constexpr int childRenamed = 200;
// An exit status keeps only eight bits, so these values must stay below 256 and clear of the errno
// values that share the channel. Linux errno numbers end well below 200.
constexpr int childRefused = 201;
// This status and the next mean that the experiment could not be set up. The caller turns them
// into skips, not failures.
constexpr int childCannotDrop = 202;
constexpr int childCannotReach = 203;
constexpr uid_t nobody = 65534;

// Contents that differ from file to file and hold NUL and bytes above 127, so that a swap, a
// truncation or a text conversion shows.
QByteArray contentsFor(const QString& name)
{
    // The name is part of the bytes, so a file found under a new name can still be traced to the
    // name it was created with.
    QByteArray bytes = "contents of " + name.toUtf8() + '\0';
    // Since 7 is odd, the low byte of i * 7 + 3 takes all 256 values once in every 256 steps: it
    // starts at 3, reaches 255 at i = 36 and wraps to 6 at i = 37. The loop makes 16 such rounds.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char(i * 7 + 3));
    return bytes;
}

// A name of exactly the given number of UTF-8 bytes, with the stem first.
QString nameOfBytes(const QString& stem, qsizetype bytes)
{
    // The 4 is the size of ".mkv", and each x adds one byte, so any remainder can be filled. With
    // 83 three-byte characters and a target of 255, the stem has 249 bytes, two x bring it to 251
    // and the extension to 255. A stem longer than the target minus 4 is not cut, so the result
    // would then exceed the target.
    QString name = stem;
    while (name.toUtf8().size() + 4 < bytes)
        name += u'x';
    return name + u".mkv"_s;
}

// Flattens success, refusal and system error into one text with distinct prefixes, so that a
// single QCOMPARE checks both the kind and the detail and prints them when it fails.
QString outcome(const Result& result)
{
    if (result)
        return u"renamed to "_s + *result;
    if (const auto* refusal = std::get_if<RenameError>(&result.error().error))
        return u"refused: "_s + refusal->message();
    return u"system error: "_s + qt_error_string(std::get<Platform::FileSystemError>(result.error().error).code);
}

// Must build its text exactly as the last branch of outcome() does. Both sides go through
// qt_error_string, so the comparison holds in whatever language the system messages are.
QString systemError(int code)
{
    return u"system error: "_s + qt_error_string(code);
}

// Accepts the prefix followed by a UUID in upper-case hexadecimal without braces. The anchors
// reject anything before or after it, including a leading folder.
bool isTemporaryName(const QString& name)
{
    static const QRegularExpression pattern(
        u"^\\.rinomina-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    return pattern.match(name).hasMatch();
}

// Root ignores permissions, so the rename runs in a child that has become an ordinary user; the
// exit status carries the outcome.
int renameAsNobody(const QString& location, const QString& newName)
{
    // The child starts as a copy of the whole test process, so every path in it must end in _exit.
    // A plain return or exit would run the parent's clean-up a second time, including the removal
    // of the temporary folder.
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The geteuid check confirms that the change took effect.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 || ::geteuid() != nobody)
            ::_exit(childCannotDrop);
        struct stat status;
        // lstat needs search permission on the folders above the file, not permission on the file
        // itself. Without this probe, an unreachable temporary folder would also give EACCES and
        // look like the result the test expects.
        if (::lstat(QFile::encodeName(location).constData(), &status) != 0)
            ::_exit(childCannotReach);
        const Result result = Renamer::rename(location, newName);
        if (result)
            ::_exit(childRenamed);
        // The errno value itself becomes the exit status, which lets the parent compare it
        // directly with EACCES.
        if (const auto* system = std::get_if<Platform::FileSystemError>(&result.error().error))
            ::_exit(system->code);
        ::_exit(childRefused);
    }
    int status = 0;
    // A child killed by a signal has no exit status. It is reported as -1, which matches no
    // expected value and so fails the test.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Each test builds a small folder, calls Renamer::rename and then checks four things: the reported
// outcome, the moves attempted, the contents of the files and the full list of names. The last two
// show that a failed rename left the files where they belong. Qt Test pairs a slot with the one of
// the same name plus "_data" and runs it once per row, with init() and cleanup() around every row.
class TestRenamer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ordinaryRename();
    void destinationExists_data();
    void destinationExists();
    void destinationCreatedBeforeMove();
    void vanishedSource_data();
    void vanishedSource();
    void folderWithoutWritePermission_data();
    void folderWithoutWritePermission();
    void immutableFile_data();
    void immutableFile();
    void twoStepRename_data();
    void twoStepRename();
    void temporaryNamesAreNew();
    void secondStepFails_data();
    void secondStepFails();
    void unusualNames_data();
    void unusualNames();
    void nameTooLong_data();
    void nameTooLong();
    void notOneComponent_data();
    void notOneComponent();

private:
    // A plain join without any cleaning, so a name such as "../b.mkv" yields a path that leads out
    // of the folder.
    QString path(const QString& name) const { return m_dir->path() + u'/' + name; }
    // The name of a path in the folder, or the whole path when it leads elsewhere.
    QString shortName(const QString& fullPath) const;
    bool create(const QString& name, const QByteArray& bytes);
    bool create(const QString& name) { return create(name, contentsFor(name)); }
    QByteArray contents(const QString& name) const;
    QStringList names() const;
    void recordMoves();

    // Held by pointer so that each row gets a new folder; resetting it deletes the folder and what
    // it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
    // One "from → to" text per attempted move, in order. The hook adds it before the move takes
    // place, so failed attempts are listed too.
    QStringList m_moves;
    // Full paths whose immutable attribute cleanup() has to remove, because such files cannot be
    // deleted.
    QStringList m_immutable;
};

QString TestRenamer::shortName(const QString& fullPath) const
{
    // The trailing slash keeps a sibling with a longer name from matching: "/tmp/ab/x" does not
    // start with "/tmp/a/". A further slash in the remainder means a subfolder, which also counts
    // as outside.
    const QString folder = m_dir->path() + u'/';
    if (fullPath.startsWith(folder) && !fullPath.sliced(folder.size()).contains(u'/'))
        return fullPath.sliced(folder.size());
    return u"outside the folder: "_s + fullPath;
}

bool TestRenamer::create(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    // NewOnly makes the call fail if the name is taken, so neither the setup nor a hook can
    // overwrite a file under test. The flush brings out write errors that buffering would
    // otherwise hide from the result.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray TestRenamer::contents(const QString& name) const
{
    // The fallback text equals no contents the tests write, so a missing file cannot pass for an
    // empty or correct one.
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return "cannot be read";
    return file.readAll();
}

QStringList TestRenamer::names() const
{
    // Hidden is needed to see a leftover temporary file, whose name starts with a dot, and System
    // to see a link that points nowhere.
    QStringList list
        = QDir(m_dir->path())
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // QString's own ordering compares UTF-16 values, so a dot comes before upper case and upper
    // case before lower case. The expected lists rely on it: ".rinomina-…", "Film.mkv",
    // "film.mkv".
    std::sort(list.begin(), list.end());
    return list;
}

void TestRenamer::recordMoves()
{
    // The hook is global to the platform layer and captures this test object, so it stays active
    // until cleanup() replaces it.
    Platform::setBeforeMoveHook(
        [this](const QString& from, const QString& to) { m_moves.append(shortName(from) + u" → "_s + shortName(to)); });
}

void TestRenamer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_moves.clear();
    m_immutable.clear();
}

void TestRenamer::cleanup()
{
    // This comes first because some tests install hooks that refer to their own local variables,
    // which no longer exist at this point.
    Platform::setBeforeMoveHook({});
    // Whatever the test did, the folder must become removable again.
    for (const QString& locked : std::as_const(m_immutable)) {
        if (!chattr(u"-i"_s, locked))
            qWarning("could not remove the immutable attribute from %s", qPrintable(locked));
    }
    // Removing entries needs write permission on the folder, which folderWithoutWritePermission()
    // takes away.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void TestRenamer::ordinaryRename()
{
    QVERIFY(create(u"a.mkv"_s));
    QVERIFY(create(u"other.mkv"_s));
    recordMoves();

    QCOMPARE(outcome(Renamer::rename(path(u"a.mkv"_s), u"b.mkv"_s)), u"renamed to "_s + path(u"b.mkv"_s));
    // An ordinary rename goes straight to the new name in one move, without a temporary name.
    QCOMPARE(m_moves, QStringList{u"a.mkv → b.mkv"_s});
    QCOMPARE(contents(u"b.mkv"_s), contentsFor(u"a.mkv"_s));
    QCOMPARE(contents(u"other.mkv"_s), contentsFor(u"other.mkv"_s));
    QCOMPARE(names(), (QStringList{u"b.mkv"_s, u"other.mkv"_s}));
}

void TestRenamer::destinationExists_data()
{
    QTest::addColumn<QString>("intruder");

    QTest::newRow("a file is never replaced") << u"file"_s;
    QTest::newRow("a folder is never replaced") << u"folder"_s;
    QTest::newRow("a link that points nowhere is never replaced") << u"dangling link"_s;
}

void TestRenamer::destinationExists()
{
    QFETCH(QString, intruder);

    QVERIFY(create(u"a.mkv"_s));
    // The link is the subtle case: an existence check that follows links reports a dangling one as
    // absent, although the name is taken.
    if (intruder == u"file")
        QVERIFY(create(u"b.mkv"_s));
    else if (intruder == u"folder")
        QVERIFY(QDir(m_dir->path()).mkdir(u"b.mkv"_s));
    else
        QVERIFY(QFile::link(path(u"nowhere"_s), path(u"b.mkv"_s)));
    recordMoves();

    const Result result = Renamer::rename(path(u"a.mkv"_s), u"b.mkv"_s);
    QCOMPARE(outcome(result), u"refused: Esiste già un file che si chiama «b.mkv»."_s);
    const auto* refusal = std::get_if<RenameError>(&result.error().error);
    QVERIFY(refusal);
    QCOMPARE(refusal->kind(), RenameError::Case::destinationExists);
    QCOMPARE(refusal->name(), u"b.mkv"_s);
    QCOMPARE(result.error().description(), u"Esiste già un file che si chiama «b.mkv»."_s);

    // No attempt was recorded, so the refusal came from a check made before the move and not from
    // the system.
    QCOMPARE(m_moves, QStringList{});
    QCOMPARE(contents(u"a.mkv"_s), contentsFor(u"a.mkv"_s));
    if (intruder == u"file") {
        QCOMPARE(contents(u"b.mkv"_s), contentsFor(u"b.mkv"_s));
    } else if (intruder == u"folder") {
        QVERIFY(QFileInfo(path(u"b.mkv"_s)).isDir());
        QCOMPARE(
            QDir(path(u"b.mkv"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    } else {
        QCOMPARE(QFileInfo(path(u"b.mkv"_s)).symLinkTarget(), path(u"nowhere"_s));
    }
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
}

void TestRenamer::destinationCreatedBeforeMove()
{
    QVERIFY(create(u"a.mkv"_s));
    const QByteArray intruder = "another process wrote this";
    // The hook runs after the check for an existing destination and before the move, so it can
    // play another process that takes the name in between. The move itself must then fail instead
    // of replacing the file.
    Platform::setBeforeMoveHook([this, &intruder](const QString& from, const QString& to) {
        m_moves.append(shortName(from) + u" → "_s + shortName(to));
        if (to == path(u"b.mkv"_s) && !QFile::exists(to))
            create(u"b.mkv"_s, intruder);
    });

    const Result result = Renamer::rename(path(u"a.mkv"_s), u"b.mkv"_s);
    // The same conflict is a refusal in destinationExists(), but here the earlier check had found
    // the name free, so the error is the system's EEXIST.
    QCOMPARE(outcome(result), systemError(EEXIST));
    QVERIFY(std::holds_alternative<Platform::FileSystemError>(result.error().error));
    QCOMPARE(m_moves, QStringList{u"a.mkv → b.mkv"_s});
    QCOMPARE(contents(u"a.mkv"_s), contentsFor(u"a.mkv"_s));
    QCOMPARE(contents(u"b.mkv"_s), intruder);
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
}

void TestRenamer::vanishedSource_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("an ordinary rename reports the missing file") << u"new.mkv"_s;
    // It differs from "gone.mkv" only in case, so it takes the route through a temporary name.
    QTest::newRow("a change of letter case reports the missing file") << u"Gone.mkv"_s;
}

void TestRenamer::vanishedSource()
{
    QFETCH(QString, newName);

    QVERIFY(create(u"other.mkv"_s));
    const QString gone = path(u"gone.mkv"_s);

    const Result result = Renamer::rename(gone, newName);
    QCOMPARE(outcome(result), systemError(ENOENT));
    const auto& system = std::get<Platform::FileSystemError>(result.error().error);
    // The error must name the file the caller asked for, also when the failed move was the one
    // towards a temporary name.
    QCOMPARE(system.path, gone);
    QVERIFY2(result.error().description().contains(gone), qPrintable(result.error().description()));
    QCOMPARE(contents(u"other.mkv"_s), contentsFor(u"other.mkv"_s));
    QCOMPARE(names(), QStringList{u"other.mkv"_s});
}

void TestRenamer::folderWithoutWritePermission_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("an ordinary rename is refused") << u"b.mkv"_s;
    QTest::newRow("a change of letter case is refused") << u"A.mkv"_s;
}

void TestRenamer::folderWithoutWritePermission()
{
    QFETCH(QString, newName);

    QVERIFY(create(u"a.mkv"_s));
    // Read and search permission stay, so the checks at the end can still list the folder and open
    // the file.
    QVERIFY(QFile::setPermissions(m_dir->path(),
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    if (::geteuid() == 0) {
        const int status = renameAsNobody(path(u"a.mkv"_s), newName);
        if (status == childCannotDrop)
            QSKIP("running as root and unable to become uid 65534, so folder permissions cannot be checked");
        if (status == childCannotReach)
            QSKIP("uid 65534 cannot reach the temporary folder, so folder permissions cannot be checked");
        // Any other status fails here, including 200 for a rename that succeeded and -1 for a
        // child that crashed.
        QCOMPARE(status, EACCES);
    } else {
        QCOMPARE(outcome(Renamer::rename(path(u"a.mkv"_s), newName)), systemError(EACCES));
    }
    QCOMPARE(contents(u"a.mkv"_s), contentsFor(u"a.mkv"_s));
    QCOMPARE(names(), QStringList{u"a.mkv"_s});
}

void TestRenamer::immutableFile_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("an ordinary rename is refused") << u"b.mkv"_s;
    QTest::newRow("a change of letter case is refused") << u"A.mkv"_s;
}

void TestRenamer::immutableFile()
{
    QFETCH(QString, newName);

    QVERIFY(create(u"a.mkv"_s));
    // Checked before the skip for ordinary users, so that every run at least confirms the negative
    // answer.
    QVERIFY(!Platform::isImmutable(path(u"a.mkv"_s)));
    if (::geteuid() != 0)
        QSKIP("setting the immutable attribute needs root");
    // Listed before the attribute is set, so that cleanup() deals with the file whichever way the
    // test ends.
    m_immutable.append(path(u"a.mkv"_s));
    if (!chattr(u"+i"_s, path(u"a.mkv"_s)))
        QSKIP("chattr +i failed or is missing: the file system or the sandbox does not allow the immutable attribute");
    QVERIFY(Platform::isImmutable(path(u"a.mkv"_s)));

    // Linux answers EPERM for an immutable file, unlike the EACCES of a folder without write
    // permission. In the letter-case row the first of the two moves already fails, so the file
    // keeps its name.
    QCOMPARE(outcome(Renamer::rename(path(u"a.mkv"_s), newName)), systemError(EPERM));
    QVERIFY(Platform::isImmutable(path(u"a.mkv"_s)));
    QCOMPARE(contents(u"a.mkv"_s), contentsFor(u"a.mkv"_s));
    QCOMPARE(names(), QStringList{u"a.mkv"_s});
}

void TestRenamer::twoStepRename_data()
{
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<QString>("newName");

    QTest::newRow("a change of letter case") << u"film.mkv"_s << u"Film.mkv"_s;
    // An identical name is not a shortcut: the file still goes to a temporary name and back, and
    // the two moves are expected here as well.
    QTest::newRow("the same name exactly leaves the file as it was") << u"film.mkv"_s << u"film.mkv"_s;
    QTest::newRow("a decomposed accent becomes precomposed") << cafeNfd << cafeNfc;
    QTest::newRow("a precomposed accent becomes decomposed") << cafeNfc << cafeNfd;
    // Only a comparison that ignores both letter case and Unicode normalization finds these two
    // names equal.
    QTest::newRow("a change of letter case across the two accent spellings") << cafeUpperNfc << cafeNfd;
    // Both é and É take two bytes, so each stem has 200 bytes, then 51 x and ".mkv" make 255. A
    // temporary name formed by lengthening such a name would exceed the limit.
    QTest::newRow("a change of letter case of a name of 255 bytes")
        << nameOfBytes(u"\u00e9"_s.repeated(100), 255) << nameOfBytes(u"\u00c9"_s.repeated(100), 255);
}

void TestRenamer::twoStepRename()
{
    QFETCH(QString, currentName);
    QFETCH(QString, newName);

    QVERIFY(create(currentName));
    recordMoves();

    QCOMPARE(outcome(Renamer::rename(path(currentName), newName)), u"renamed to "_s + path(newName));
    // QCOMPARE leaves the function on failure, which protects the indexing below.
    QCOMPARE(m_moves.size(), 2);
    // Takes everything after the first arrow, which is the destination of the first move.
    const QString temporary = m_moves[0].section(u" → "_s, 1);
    QVERIFY2(isTemporaryName(temporary), qPrintable(temporary));
    QCOMPARE(m_moves[0], currentName + u" → "_s + temporary);
    QCOMPARE(m_moves[1], temporary + u" → "_s + newName);
    QCOMPARE(contents(newName), contentsFor(currentName));
    QCOMPARE(names(), QStringList{newName});
}

void TestRenamer::temporaryNamesAreNew()
{
    QVERIFY(create(u"film.mkv"_s));
    recordMoves();

    QVERIFY(Renamer::rename(path(u"film.mkv"_s), u"Film.mkv"_s));
    QVERIFY(Renamer::rename(path(u"Film.mkv"_s), u"film.mkv"_s));
    QCOMPARE(m_moves.size(), 4);
    // Each rename records two moves, so entries 0 and 2 are the two first steps, and their
    // destinations are the temporary names to compare.
    QVERIFY(m_moves[0].section(u" → "_s, 1) != m_moves[2].section(u" → "_s, 1));
    // Ties the constant to the prefix spelled out in isTemporaryName(), so that a change to one
    // without the other shows.
    QCOMPARE(QString::fromUtf16(Renamer::temporaryPrefix), u".rinomina-"_s);
    QCOMPARE(contents(u"film.mkv"_s), contentsFor(u"film.mkv"_s));
    QCOMPARE(names(), QStringList{u"film.mkv"_s});
}

void TestRenamer::secondStepFails_data()
{
    QTest::addColumn<bool>("intruderBeforehand");
    QTest::addColumn<bool>("blockMoveBack");

    QTest::newRow("a file appearing under the new name sends the file back") << false << false;
    // Unlike in destinationExists(), a file already under the new name is not refused beforehand
    // when only the letter case changes. The conflict surfaces at the second move, as EEXIST.
    QTest::newRow("a file already under the new name sends the file back") << true << false;
    QTest::newRow("when the way back is taken too the file stays under its temporary name") << false << true;
}

void TestRenamer::secondStepFails()
{
    QFETCH(bool, intruderBeforehand);
    QFETCH(bool, blockMoveBack);

    QVERIFY(create(u"film.mkv"_s));
    const QByteArray intruder = "another process wrote this";
    const QByteArray secondIntruder = "and then this";
    if (intruderBeforehand)
        QVERIFY(create(u"Film.mkv"_s, intruder));
    // With "film.mkv" to "Film.mkv", the first move goes to the temporary name and matches neither
    // branch. Before the second, the first branch fills "Film.mkv" if it is free. Before the
    // third, the way back, the other branch fills "film.mkv" if the row asks for it.
    Platform::setBeforeMoveHook([&](const QString& from, const QString& to) {
        m_moves.append(shortName(from) + u" → "_s + shortName(to));
        if (to == path(u"Film.mkv"_s) && !QFile::exists(to))
            create(u"Film.mkv"_s, intruder);
        else if (blockMoveBack && to == path(u"film.mkv"_s) && !QFile::exists(to))
            create(u"film.mkv"_s, secondIntruder);
    });

    // This text is the same in all three rows, so only the folder's contents show whether the file
    // returned to its old name.
    QCOMPARE(outcome(Renamer::rename(path(u"film.mkv"_s), u"Film.mkv"_s)), systemError(EEXIST));
    QCOMPARE(m_moves.size(), 3);
    const QString temporary = m_moves[0].section(u" → "_s, 1);
    QVERIFY2(isTemporaryName(temporary), qPrintable(temporary));
    QCOMPARE(m_moves,
        (QStringList{u"film.mkv → "_s + temporary, temporary + u" → Film.mkv"_s, temporary + u" → film.mkv"_s}));
    QCOMPARE(contents(u"Film.mkv"_s), intruder);
    if (blockMoveBack) {
        // With both names taken, the original bytes must survive under the temporary name, and
        // neither intruder may be overwritten.
        QCOMPARE(contents(temporary), contentsFor(u"film.mkv"_s));
        QCOMPARE(contents(u"film.mkv"_s), secondIntruder);
        QCOMPARE(names(), (QStringList{temporary, u"Film.mkv"_s, u"film.mkv"_s}));
    } else {
        QCOMPARE(contents(u"film.mkv"_s), contentsFor(u"film.mkv"_s));
        QCOMPARE(names(), (QStringList{u"Film.mkv"_s, u"film.mkv"_s}));
    }
}

void TestRenamer::unusualNames_data()
{
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<QString>("newName");

    QTest::newRow("spaces inside, before and after") << u"a.mkv"_s << u" Il mio film (2020) - parte 1 .mkv"_s;
    QTest::newRow("a leading dash") << u"a.mkv"_s << u"-rf.mkv"_s;
    QTest::newRow("two leading dashes") << u"-rf.mkv"_s << u"--help.mkv"_s;
    QTest::newRow("a leading dash to a plain name") << u"--help.mkv"_s << u"a.mkv"_s;
    QTest::newRow("Japanese") << u"a.mkv"_s << u"東京物語 (1953).mkv"_s;
    QTest::newRow("Cyrillic") << u"a.mkv"_s << u"Война и мир.mkv"_s;
    QTest::newRow("Arabic written right to left") << u"a.mkv"_s << u"فيلم.mkv"_s;
    QTest::newRow("Devanagari with combining signs") << u"a.mkv"_s << u"फ़िल्म.mkv"_s;
    QTest::newRow("characters outside the basic plane") << u"a.mkv"_s << u"🎬 film 𝔄.mkv"_s;
    QTest::newRow("a decomposed accent from a plain name") << u"a.mkv"_s << cafeNfd;
    QTest::newRow("from a non-Latin name to another") << u"Война и мир.mkv"_s << u"東京物語.mkv"_s;
    QTest::newRow("255 bytes of ASCII") << u"a.mkv"_s << nameOfBytes(u"x"_s, 255);
    QTest::newRow("255 bytes of two-byte characters") << u"a.mkv"_s << nameOfBytes(u"\u00e9"_s.repeated(125), 255);
    QTest::newRow("255 bytes of three-byte characters") << u"a.mkv"_s << nameOfBytes(u"東"_s.repeated(83), 255);
    // The 62 characters give 248 bytes, three x make 251 and the extension 255. Each one is a
    // surrogate pair in a QString, so its length there is not its length in bytes.
    QTest::newRow("255 bytes of four-byte characters") << u"a.mkv"_s << nameOfBytes(u"🎬"_s.repeated(62), 255);
    QTest::newRow("from 255 bytes to a short name") << nameOfBytes(u"x"_s, 255) << u"a.mkv"_s;
}

void TestRenamer::unusualNames()
{
    QFETCH(QString, currentName);
    QFETCH(QString, newName);

    // The limit counts bytes, not characters: 83 times 東 with its padding and extension is 89
    // characters but 255 bytes. This guards the rows themselves against mistakes.
    QVERIFY(newName.toUtf8().size() <= 255);
    QVERIFY(create(currentName));
    QVERIFY(create(u"other.mkv"_s));

    QCOMPARE(outcome(Renamer::rename(path(currentName), newName)), u"renamed to "_s + path(newName));
    QCOMPARE(contents(newName), contentsFor(currentName));
    QCOMPARE(contents(u"other.mkv"_s), contentsFor(u"other.mkv"_s));
    QStringList expected{newName, u"other.mkv"_s};
    // The new name may fall on either side of "other.mkv": "a.mkv" comes before it and "東京物語.mkv"
    // after it.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names(), expected);
}

void TestRenamer::nameTooLong_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("256 bytes of ASCII") << nameOfBytes(u"x"_s, 256);
    QTest::newRow("256 bytes of two-byte characters") << nameOfBytes(u"\u00e9"_s.repeated(126), 256);
    QTest::newRow("256 bytes of three-byte characters") << nameOfBytes(u"東"_s.repeated(84), 256);
}

void TestRenamer::nameTooLong()
{
    QFETCH(QString, newName);

    // Exactly one byte above the limit of 255, so the test stays on the boundary that
    // unusualNames() approaches from below.
    QCOMPARE(newName.toUtf8().size(), 256);
    QVERIFY(create(u"a.mkv"_s));

    // The length is not refused by the renamer's own rules; the system's error is passed on.
    QCOMPARE(outcome(Renamer::rename(path(u"a.mkv"_s), newName)), systemError(ENAMETOOLONG));
    QCOMPARE(contents(u"a.mkv"_s), contentsFor(u"a.mkv"_s));
    QCOMPARE(names(), QStringList{u"a.mkv"_s});
}

void TestRenamer::notOneComponent_data()
{
    QTest::addColumn<QString>("newName");

    QTest::newRow("a name into a subfolder") << u"sub/b.mkv"_s;
    QTest::newRow("a name ending with a slash") << u"b.mkv/"_s;
    QTest::newRow("a slash alone") << u"/"_s;
    QTest::newRow("the parent folder") << u".."_s;
    QTest::newRow("the parent folder's subfolder") << u"../b.mkv"_s;
    QTest::newRow("the folder itself") << u"."_s;
    QTest::newRow("an empty name") << QString();
    // A system call reads a path only up to the first NUL, so this name would silently become "b".
    QTest::newRow("a name with a NUL character") << u"b"_s + QChar(0) + u".mkv"_s;
    QTest::newRow("a NUL character alone") << QString(QChar(0));
}

void TestRenamer::notOneComponent()
{
    QFETCH(QString, newName);

    QVERIFY(create(u"a.mkv"_s));
    // The subfolder must exist: otherwise "sub/b.mkv" would fail for want of a folder, even if
    // names with a slash were accepted.
    QVERIFY(QDir(m_dir->path()).mkdir(u"sub"_s));
    recordMoves();

    const Result result = Renamer::rename(path(u"a.mkv"_s), newName);
    // Only the failure is required, not its kind. The empty list of moves below shows that it came
    // before any attempt.
    QVERIFY2(!result, qPrintable(outcome(result)));
    QCOMPARE(m_moves, QStringList{});
    QCOMPARE(contents(u"a.mkv"_s), contentsFor(u"a.mkv"_s));
    QCOMPARE(QDir(path(u"sub"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"sub"_s}));
    // The list of names covers only the test folder, so a file that escaped to its parent needs a
    // look of its own. Cleaning turns "/tmp/x/../b.mkv" into "/tmp/b.mkv".
    QVERIFY(!QFileInfo::exists(QDir::cleanPath(path(u"../b.mkv"_s))));
}

QTEST_GUILESS_MAIN(TestRenamer)
#include "tst_renamer.moc"
