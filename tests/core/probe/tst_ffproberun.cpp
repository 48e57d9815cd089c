// SPDX-License-Identifier: GPL-3.0-or-later

#include "environmentguard.h"
#include "fakeffprobe.h"
#include "probe/ffprobe.h"
#include "probe/ffprobe_p.h"
#include "probe/proberesult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Result = Expected<ProbeResult, ProbeError>;

// Mode 0755. With notExecutable it forms the pair that lets a test vary only the execute bits
// while contents and read access stay the same.
constexpr QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// Mode 0644: readable by everyone, executable by no one, so a file written with it exists and
// opens normally but must not count as a program.
constexpr QFile::Permissions notExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// Fixes the variable name, so a test declares one of these before its own qputenv or qunsetenv on
// PATH.
class PathGuard : public EnvironmentGuard
{
public:
    PathGuard()
        : EnvironmentGuard("PATH")
    { }
};

// True only if opening, writing every byte and setting the mode all succeed; the && chain stops at
// the first failure. WriteOnly replaces earlier contents. The mode is set on the open file, and
// the QFile destructor closes it on return, so the caller finds a finished file.
bool writeFile(const QString& path, const QByteArray& contents, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
        && file.setPermissions(permissions);
}

// Flattens success and failure into one string, so that one QCOMPARE covers both and a mismatch
// prints the actual error text. A decoded result without a title, such as the one from '{}',
// becomes "title: (none)", which tells it apart from an empty title.
QString outcome(const Result& result)
{
    if (!result)
        return u"error: "_s + result.error().message();
    return u"title: "_s + result->title.value_or(u"(none)"_s);
}

// Same idea as outcome(), but for the streams: a result with one h264 track and one aac track
// becomes "h264 320x240, audio aac". initTestCase builds m_expectedVideo in exactly this form, so
// the two must change together.
QString videoOutcome(const Result& result)
{
    if (!result)
        return u"error: "_s + result.error().message();
    QStringList audio;
    for (const ProbeResult::Audio& track : result->audio)
        audio.append(track.codec);
    // Each arg() fills the lowest numbered marker still left, so the calls must stay in the order
    // codec, width, height, audio. A missing size shows as 0 instead of being hidden.
    return u"%1 %2x%3, audio %4"_s.arg(result->videoCodec.value_or(u"(none)"_s))
        .arg(result->width.value_or(0))
        .arg(result->height.value_or(0))
        .arg(audio.join(u' '));
}

// Names that break if a path is ever joined into a command line, split on blanks, re-encoded or
// read as an option. None holds a slash, since each is also created as a file in m_videos.
// runRealFfprobe_data picks them by position, so a new name belongs at the end, with a row added
// there; the other tests loop over the whole list.
const QStringList awkwardNames = {
    u"-starts with a dash.mkv"_s,
    u"two  spaces, 'single' and \"double\" quotes.mkv"_s,
    u"a line\nbreak.mkv"_s,
    u"Ταινία фильм 映画.mkv"_s,
    u"$(touch pwned) `x` * ; & | > <.mkv"_s,
};

} // namespace

class TestFFProbeRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. A failure in it keeps them from running at
    // all.
    void initTestCase();

    // Qt Test pairs slots by name: message_data() fills the table, then message() runs once per
    // row. Renaming one of a pair without the other breaks the link.
    void message_data();
    void message();
    void arguments();

    void candidateDirectories_data();
    void candidateDirectories();
    void locateIn_data();
    void locateIn();
    void locateTriesFixedDirectoriesBeforePath_data();
    void locateTriesFixedDirectoriesBeforePath();
    void namedFFprobeReplacesTheSearch_data();
    void namedFFprobeReplacesTheSearch();
    void timeLimitFromTheEnvironment_data();
    void timeLimitFromTheEnvironment();

    void runWithFakeFfprobe_data();
    void runWithFakeFfprobe();
    void runPassesExactlyTheArguments_data();
    void runPassesExactlyTheArguments();
    void runThatCannotStart_data();
    void runThatCannotStart();
    void runPastTheTimeLimitIsKilled_data();
    void runPastTheTimeLimitIsKilled();

    void runRealFfprobe_data();
    void runRealFfprobe();
    void runRealFfprobeOnWhatIsNotAVideo();
    void concurrentRunsGiveTheSameResults();

private:
    // The installed ffprobe, used only by the tests that probe real files; the rest write their
    // own script or name a path of their own.
    QString m_ffprobe;
    // Empty when both tools were found. Otherwise it is the reason the real-file tests pass to
    // QSKIP.
    QString m_missingTools;
    // Shared by the tests that run the real ffprobe: it holds the source video and a copy under
    // each awkward name. The folder goes when the test object is destroyed.
    QTemporaryDir m_videos;
    // What videoOutcome() must give for every copy of the video. Which codec it names depends on
    // the encoder that worked on this machine.
    QString m_expectedVideo;
};

// Makes a one-second video with the installed ffmpeg and copies it under each awkward name.
// Without the tools it returns early and still passes, so that the tests with fake scripts run on
// any machine and only the real-file ones are skipped.
void TestFFProbeRun::initTestCase()
{
    QVERIFY(m_videos.isValid());
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    m_ffprobe = QStandardPaths::findExecutable(u"ffprobe"_s);
    if (ffmpeg.isEmpty() || m_ffprobe.isEmpty()) {
        m_missingTools = u"ffmpeg and ffprobe are not installed"_s;
        return;
    }

    const QString video = m_videos.filePath(u"source.mkv"_s);
    // libx264 is not in every build of ffmpeg; mpeg4 always is.
    for (const auto& [encoder, codec] : {std::pair(u"libx264"_s, u"h264"_s), std::pair(u"mpeg4"_s, u"mpeg4"_s)}) {
        // Both inputs are generated by ffmpeg itself, so no sample file is needed. The -y lets the
        // mpeg4 attempt overwrite whatever a failed libx264 attempt left at the same path, instead
        // of stopping to ask.
        const QStringList arguments = {u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
            u"testsrc=duration=1:size=320x240:rate=10"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s, u"-c:v"_s,
            encoder, u"-c:a"_s, u"aac"_s, u"-shortest"_s, video};
        // execute() waits for the process and gives a negative value when it cannot start or
        // crashes, so 0 is the only success. The first encoder that works ends the loop.
        if (QProcess::execute(ffmpeg, arguments) == 0) {
            // Uses the codec name ffprobe reports, not the encoder name: libx264 gives "h264
            // 320x240, audio aac". The size must match the one in the testsrc argument.
            m_expectedVideo = codec + u" 320x240, audio aac"_s;
            break;
        }
    }
    QVERIFY2(!m_expectedVideo.isEmpty(), "ffmpeg could not make the test video");
    // QFile::copy refuses to overwrite, so two equal entries in awkwardNames would fail here.
    for (const QString& name : awkwardNames)
        QVERIFY(QFile::copy(video, m_videos.filePath(name)));
}

// The expected texts are written out in full rather than built from the code under test, so any
// change of wording shows up here.
void TestFFProbeRun::message_data()
{
    QTest::addColumn<ProbeError>("error");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a failure shows the exit status in decimal")
        << ProbeError::failed(1) << u"ffprobe non è riuscito a leggere il file (codice 1)."_s;
    QTest::newRow("a large exit status is shown whole")
        << ProbeError::failed(255) << u"ffprobe non è riuscito a leggere il file (codice 255)."_s;
    QTest::newRow("unreadable output has its own text")
        << ProbeError::unreadable() << u"La risposta di ffprobe non è leggibile."_s;
    QTest::newRow("a process that did not start shows the system's text")
        << ProbeError::notStarted(u"execve: No such file or directory"_s) << u"execve: No such file or directory"_s;
    QTest::newRow("a run stopped at the time limit names the limit")
        << ProbeError::timedOut(60) << u"ffprobe non ha risposto entro 60 secondi."_s;
}

void TestFFProbeRun::message()
{
    QFETCH(ProbeError, error);
    QFETCH(QString, expected);

    QCOMPARE(error.message(), expected);
}

void TestFFProbeRun::arguments()
{
    // The path is one list element, spaces and all, with no quoting, and it comes last, after the
    // options.
    QCOMPARE(FFProbe::arguments(u"/videos/a film.mkv"_s),
        QStringList({u"-v"_s, u"error"_s, u"-print_format"_s, u"json"_s, u"-show_streams"_s, u"-show_format"_s,
            u"/videos/a film.mkv"_s}));
    // A relative name is made absolute, so ffprobe cannot take its leading dash for an option:
    // from /work, "-dash.mkv" becomes "/work/-dash.mkv".
    QCOMPARE(FFProbe::arguments(u"-dash.mkv"_s).last(), QDir::current().absoluteFilePath(u"-dash.mkv"_s));
}

// A missing value stands for PATH not being set, which is kept apart from PATH set to nothing,
// though both add no directory.
void TestFFProbeRun::candidateDirectories_data()
{
    QTest::addColumn<std::optional<QString>>("path");
    QTest::addColumn<QStringList>("expectedAfterFixed");

    QTest::newRow("without PATH only the fixed directories are tried") << std::optional<QString>() << QStringList();
    QTest::newRow("an empty PATH adds nothing") << std::optional<QString>(u""_s) << QStringList();
    // "/custom/bin::/usr/bin" splits into three parts and the empty middle one goes. A shell would
    // read that part as the current directory; here it must not be searched. "/usr/bin" stays
    // although the fixed list already has it, since a second look there changes no result.
    QTest::newRow("empty entries are dropped and duplicates kept")
        << std::optional<QString>(u"/custom/bin::/usr/bin"_s) << QStringList({u"/custom/bin"_s, u"/usr/bin"_s});
    QTest::newRow("leading and trailing colons add nothing")
        << std::optional<QString>(u":/a b/bin:"_s) << QStringList({u"/a b/bin"_s});
    QTest::newRow("entries keep their order")
        << std::optional<QString>(u"/z:/a:/z"_s) << QStringList({u"/z"_s, u"/a"_s, u"/z"_s});
}

void TestFFProbeRun::candidateDirectories()
{
    QFETCH(std::optional<QString>, path);
    QFETCH(QStringList, expectedAfterFixed);

    // Pins the fixed list and its order by literal value. The next comparison takes
    // searchDirectories() as given, so on its own it would not notice a change there.
    QCOMPARE(FFProbe::searchDirectories(),
        QStringList({u"/opt/homebrew/bin"_s, u"/usr/local/bin"_s, u"/opt/local/bin"_s, u"/usr/bin"_s}));
    QCOMPARE(FFProbe::candidateDirectories(path), FFProbe::searchDirectories() + expectedAfterFixed);
}

void TestFFProbeRun::locateIn_data()
{
    // One directory per entry, named after its position; each entry says what "ffprobe" is inside it.
    QTest::addColumn<QStringList>("directories");
    // Position of the directory whose ffprobe must be returned, or -1 when nothing must be found.
    QTest::addColumn<int>("expectedIndex");

    // Both directories qualify, so only the order can decide. In the two-entry rows below, the
    // second entry is a good one that must be reached when the first does not count.
    QTest::newRow("the first executable wins") << QStringList({u"executable"_s, u"executable"_s}) << 0;
    QTest::newRow("a file without execute permission is skipped") << QStringList({u"plain"_s, u"executable"_s}) << 1;
    QTest::newRow("a directory named ffprobe is skipped") << QStringList({u"directory"_s, u"executable"_s}) << 1;
    QTest::newRow("a directory without ffprobe is skipped") << QStringList({u"nothing"_s, u"executable"_s}) << 1;
    QTest::newRow("a directory that does not exist is skipped") << QStringList({u"missing"_s, u"executable"_s}) << 1;
    QTest::newRow("a link to an executable counts") << QStringList({u"link"_s, u"executable"_s}) << 0;
    QTest::newRow("a dangling link is skipped") << QStringList({u"dangling"_s, u"executable"_s}) << 1;
    QTest::newRow("nothing executable gives nothing")
        << QStringList({u"plain"_s, u"directory"_s, u"nothing"_s, u"missing"_s, u"dangling"_s}) << -1;
    QTest::newRow("no directories give nothing") << QStringList() << -1;
}

// Builds the directories "0", "1" and so on under a temporary root, fills each according to its
// kind, and searches them in that order.
void TestFFProbeRun::locateIn()
{
    QFETCH(QStringList, directories);
    QFETCH(int, expectedIndex);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The link kind points here. It lies outside the numbered directories, so it can be reached
    // only through the link.
    const QString target = root.filePath(u"target"_s);
    QVERIFY(writeFile(target, "#!/bin/sh\n", executable));
    QStringList paths;
    for (qsizetype i = 0; i < directories.size(); ++i) {
        const QString directory = root.filePath(QString::number(i));
        paths.append(directory);
        const QString& kind = directories.at(i);
        // The path is already in the list, so a directory that does not exist is still handed to
        // the search and the indexes stay aligned with the table.
        if (kind == u"missing")
            continue;
        QVERIFY(QDir().mkdir(directory));
        const QString entry = directory + u"/ffprobe"_s;
        if (kind == u"executable")
            QVERIFY(writeFile(entry, "#!/bin/sh\n", executable));
        else if (kind == u"plain")
            QVERIFY(writeFile(entry, "#!/bin/sh\n", notExecutable));
        else if (kind == u"directory")
            QVERIFY(QDir().mkdir(entry));
        else if (kind == u"link")
            QVERIFY(QFile::link(target, entry));
        else if (kind == u"dangling")
            QVERIFY(QFile::link(root.filePath(u"gone"_s), entry));
    }

    // For a link, the expected path is that of the link itself, not of the file it points to.
    const std::optional<QString> expected
        = expectedIndex < 0 ? std::nullopt : std::optional(paths.at(expectedIndex) + u"/ffprobe"_s);
    QCOMPARE(FFProbe::locateIn(paths), expected);
}

void TestFFProbeRun::locateTriesFixedDirectoriesBeforePath_data()
{
    // "%1" stands for a temporary folder holding "custom/ffprobe" (executable) and "plain/ffprobe" (not).
    QTest::addColumn<std::optional<QString>>("path");
    // Whether custom/ffprobe is the right answer once the fixed directories have yielded nothing.
    QTest::addColumn<bool>("customQualifies");

    QTest::newRow("an ffprobe in PATH is found after an empty entry")
        << std::optional<QString>(u"/nowhere::%1/custom:/usr/bin"_s) << true;
    QTest::newRow("a non-executable ffprobe in PATH is skipped")
        << std::optional<QString>(u"%1/plain:%1/custom"_s) << true;
    QTest::newRow("without PATH only the fixed directories are tried") << std::optional<QString>() << false;
    QTest::newRow("an empty PATH adds nothing") << std::optional<QString>(u""_s) << false;
}

// The expected value depends on the machine. Where a fixed directory holds an ffprobe, every row
// expects that one, whatever PATH says; elsewhere custom/ffprobe or nothing is expected, by row.
void TestFFProbeRun::locateTriesFixedDirectoriesBeforePath()
{
    QFETCH(std::optional<QString>, path);
    QFETCH(bool, customQualifies);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(u"custom"_s));
    QVERIFY(QDir(root.path()).mkpath(u"plain"_s));
    const QString custom = root.filePath(u"custom/ffprobe"_s);
    QVERIFY(writeFile(custom, "#!/bin/sh\n", executable));
    QVERIFY(writeFile(root.filePath(u"plain/ffprobe"_s), "#!/bin/sh\n", notExecutable));

    // The fixed directories are the machine's own: whatever they hold comes before PATH.
    std::optional<QString> expected = FFProbe::locateIn(FFProbe::searchDirectories());
    if (!expected && customQualifies)
        expected = custom;

    // Declared before the first change to PATH.
    const PathGuard guard;
    // replace() works in place, hence the copy of the fetched value; it also fills every "%1", as
    // the row with two of them needs. An empty string sets PATH to nothing, while a missing value
    // removes it.
    if (path)
        qputenv("PATH", QFile::encodeName(QString(*path).replace(u"%1"_s, root.path())));
    else
        qunsetenv("PATH");
    QCOMPARE(FFProbe::locate(), expected);
}

void TestFFProbeRun::namedFFprobeReplacesTheSearch_data()
{
    // What TRAMELLO_FFPROBE names, inside a temporary folder whose "bin/ffprobe" is on PATH too.
    QTest::addColumn<QString>("kind");
    // False means find() must report a problem and give no path, even though bin/ffprobe on PATH
    // would have served.
    QTest::addColumn<bool>("usable");

    QTest::newRow("an executable file is used, whatever PATH holds") << u"executable"_s << true;
    QTest::newRow("a link to an executable is used") << u"link"_s << true;
    QTest::newRow("a file without execute permission is not searched past") << u"plain"_s << false;
    QTest::newRow("a directory is not a program") << u"directory"_s << false;
    QTest::newRow("a path where nothing is") << u"missing"_s << false;
}

// Checks that a value in TRAMELLO_FFPROBE is final: either the named file is used or the user is
// told about it, with no quiet fallback to another ffprobe. The space in "my ffprobe" also shows
// that the value is taken whole. For the missing kind nothing is created.
void TestFFProbeRun::namedFFprobeReplacesTheSearch()
{
    QFETCH(QString, kind);
    QFETCH(bool, usable);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(u"bin"_s));
    QVERIFY(writeFile(root.filePath(u"bin/ffprobe"_s), "#!/bin/sh\n", executable));
    const QString named = root.filePath(u"my ffprobe"_s);
    if (kind == u"executable")
        QVERIFY(writeFile(named, "#!/bin/sh\n", executable));
    else if (kind == u"link")
        QVERIFY(writeFile(root.filePath(u"target"_s), "#!/bin/sh\n", executable)
            && QFile::link(root.filePath(u"target"_s), named));
    else if (kind == u"plain")
        QVERIFY(writeFile(named, "#!/bin/sh\n", notExecutable));
    else if (kind == u"directory")
        QVERIFY(QDir().mkdir(named));

    const PathGuard path;
    const EnvironmentGuard variable("TRAMELLO_FFPROBE");
    qputenv("PATH", QFile::encodeName(root.filePath(u"bin"_s)));
    qputenv("TRAMELLO_FFPROBE", QFile::encodeName(named));
    const FFProbe::Location location = FFProbe::find();
    // Exactly one of path and problem is set in each row. The returned path is the name as given,
    // so a link is not resolved.
    if (usable) {
        QCOMPARE(location.path, std::optional<QString>(named));
        QVERIFY(!location.problem);
    } else {
        QVERIFY(!location.path);
        QCOMPARE(location.problem,
            std::optional<QString>(u"TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile."_s.arg(named)));
    }
    // locate() gives the same path as find() but has no place for the problem, so an unusable name
    // looks like nothing found.
    QCOMPARE(FFProbe::locate(), location.path);

    // An empty value is no value: the search runs as without it.
    qputenv("TRAMELLO_FFPROBE", "");
    // The expected side is built from the fixed directories followed by bin. Since bin/ffprobe is
    // executable, something is found on every machine, and so no problem may be reported either.
    QCOMPARE(FFProbe::find().path, FFProbe::locateIn(FFProbe::candidateDirectories(root.filePath(u"bin"_s))));
    QVERIFY(!FFProbe::find().problem);
}

// Values that are not a whole number above zero fall back to 60 seconds, so a typing error can
// neither switch the limit off nor make it immediate.
void TestFFProbeRun::timeLimitFromTheEnvironment_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<int>("seconds");

    QTest::newRow("a minute without the variable") << std::optional<QString>() << 60;
    QTest::newRow("a whole number of seconds") << std::optional<QString>(u"5"_s) << 5;
    QTest::newRow("spaces around it do not matter") << std::optional<QString>(u" 7 "_s) << 7;
    QTest::newRow("an empty value keeps the minute") << std::optional<QString>(u""_s) << 60;
    QTest::newRow("zero keeps the minute") << std::optional<QString>(u"0"_s) << 60;
    QTest::newRow("a negative number keeps the minute") << std::optional<QString>(u"-3"_s) << 60;
    QTest::newRow("a fraction keeps the minute") << std::optional<QString>(u"1.5"_s) << 60;
    QTest::newRow("a word keeps the minute") << std::optional<QString>(u"soon"_s) << 60;
    // 24 days are 2,073,600 seconds, or 2,073,600,000 milliseconds, which fits a signed 32-bit
    // count (at most 2,147,483,647); 25 days would be 2,160,000,000 and would not. The input is
    // itself too large for 32 bits, so parsing it as an int would fail and give 60 instead.
    QTest::newRow("a limit beyond what a timer counts is held to 24 days")
        << std::optional<QString>(u"99999999999"_s) << 24 * 24 * 3600;
}

void TestFFProbeRun::timeLimitFromTheEnvironment()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(int, seconds);

    // The rule is checked first on a plain value, then through the environment. Every row changes
    // the variable within one process, so timeoutSeconds() has to read it afresh; a value kept
    // from the first row would fail the later ones.
    QCOMPARE(FFProbe::timeoutSecondsFor(value), seconds);
    const EnvironmentGuard variable("TRAMELLO_FFPROBE_TIMEOUT");
    if (value)
        qputenv("TRAMELLO_FFPROBE_TIMEOUT", value->toUtf8());
    else
        qunsetenv("TRAMELLO_FFPROBE_TIMEOUT");
    QCOMPARE(FFProbe::timeoutSeconds(), seconds);
}

// Each script plays ffprobe, and the expected text is what outcome() makes of the run. Nothing
// here needs the real tools.
void TestFFProbeRun::runWithFakeFfprobe_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("expected");

    const QString failedWith = u"error: ffprobe non è riuscito a leggere il file (codice %1)."_s;
    QTest::newRow("exit status 1 fails and the output is discarded")
        << QByteArray("echo '{}'; exit 1") << failedWith.arg(1);
    QTest::newRow("exit status 255 fails with that status") << QByteArray("exit 255") << failedWith.arg(255);
    // KILL is signal 9, so the code is 128 + 9 = 137, the convention shells use. The valid output
    // printed first must not turn the crash into a success.
    QTest::newRow("a crash fails with 128 plus the signal even after valid output")
        << QByteArray("echo '{}'; kill -KILL $$") << failedWith.arg(137);
    QTest::newRow("exit status 0 with no output is unreadable")
        << QByteArray("exit 0") << u"error: La risposta di ffprobe non è leggibile."_s;
    QTest::newRow("exit status 0 with output that is not JSON is unreadable")
        << QByteArray("echo 'Input #0, matroska'") << u"error: La risposta di ffprobe non è leggibile."_s;
    // Two million bytes are far more than a pipe holds, so a script whose errors were piped but
    // not drained would block before printing its JSON. Mixed into standard output, the same bytes
    // would make the answer unreadable.
    QTest::newRow("standard error never reaches the decoder, however much there is")
        << QByteArray("echo 'not json at all' >&2; head -c 2000000 /dev/zero | tr '\\000' x >&2; echo '{}'")
        << u"title: (none)"_s;
    // cat ends only at end of input. With an input left open it would wait until the time limit;
    // with one that cannot be read, the script would exit with 3 and the row would show a failure.
    QTest::newRow("standard input is empty, so reading it never waits")
        << QByteArray("cat >/dev/null || exit 3; echo '{\"format\":{\"tags\":{\"title\":\"input ended\"}}}'")
        << u"title: input ended"_s;
    // Prints the JSON around the title in two pieces, with three million x characters made from
    // NUL bytes in between. That exceeds a pipe's capacity, so the output must be read while the
    // script is still running.
    const QByteArray largeTitle = "printf '{\"format\":{\"tags\":{\"title\":\"'; "
                                  "head -c 3000000 /dev/zero | tr '\\000' x; printf '\"}}}'";
    QTest::newRow("more than a megabyte of output is read whole")
        << largeTitle << u"title: "_s + QString(3000000, u'x');
    // "exec >&-" closes standard output a second before the exit. The end of the output is
    // therefore not the end of the run: the status still has to be waited for, and the text read
    // earlier kept.
    QTest::newRow("output is read to its end even when the exit comes later")
        << QByteArray("echo '{\"format\":{\"tags\":{\"title\":\"early\"}}}'; exec >&-; sleep 1; exit 0")
        << u"title: early"_s;
}

// The video file is never created: the scripts do not look at their arguments, so only their
// output and exit status matter.
void TestFFProbeRun::runWithFakeFfprobe()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, expected);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString ffprobe = writeFakeFFprobe(directory.filePath(u"ffprobe"_s), script);
    QVERIFY(!ffprobe.isEmpty());

    QCOMPARE(outcome(FFProbe::run(directory.filePath(u"video.mkv"_s), ffprobe)), expected);
}

void TestFFProbeRun::runPassesExactlyTheArguments_data()
{
    QTest::addColumn<QString>("filePath");

    QTest::newRow("a plain absolute path") << u"/videos/film.mkv"_s;
    // The line break is shown as \n in the row's name only, to keep the test log on one line. The
    // data keeps the real one.
    for (const QString& name : awkwardNames)
        QTest::newRow(qPrintable(u"an absolute path with " + QString(name).replace(u'\n', u"\\n"_s)))
            << u"/videos/"_s + name;
    // The only relative path in the table. Passed as it is, it would look to ffprobe like an
    // option.
    QTest::newRow("a relative name starting with a dash") << u"-v quiet.mkv"_s;
}

// The fake ffprobe writes the arguments it receives to a file beside itself, so this checks what
// arrives in the process, after any quoting or encoding on the way, where arguments() checks only
// the list.
void TestFFProbeRun::runPassesExactlyTheArguments()
{
    QFETCH(QString, filePath);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // Each argument ends with a NUL byte, so that no name can pass for two arguments.
    const QString ffprobe
        = writeFakeFFprobe(directory.filePath(u"ffprobe"_s), "printf '%s\\000' \"$@\" > \"$0.arguments\"; echo '{}'");
    QVERIFY(!ffprobe.isEmpty());

    QCOMPARE(outcome(FFProbe::run(filePath, ffprobe)), u"title: (none)"_s);
    QFile recorded(ffprobe + u".arguments"_s);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    QList<QByteArray> received = recorded.readAll().split('\0');
    // Each argument ends with a NUL, so the split leaves an empty last piece: "-v\0error\0" gives
    // "-v", "error" and "". Taking it off also proves that the recording is complete.
    QCOMPARE(received.takeLast(), QByteArray());
    QStringList arguments;
    for (const QByteArray& argument : received)
        arguments.append(QString::fromUtf8(argument));
    // absoluteFilePath() leaves the absolute rows as they are and changes only the relative one.
    QCOMPARE(arguments,
        QStringList({u"-v"_s, u"error"_s, u"-print_format"_s, u"json"_s, u"-show_streams"_s, u"-show_format"_s,
            QDir::current().absoluteFilePath(filePath)}));
}

void TestFFProbeRun::runThatCannotStart_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("a program that does not exist") << u"missing"_s;
    QTest::newRow("a program without execute permission") << u"plain"_s;
    QTest::newRow("a directory in place of the program") << u"directory"_s;
}

// A program that never started must be told apart from one that ran and failed. For the missing
// kind nothing is created.
void TestFFProbeRun::runThatCannotStart()
{
    QFETCH(QString, kind);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString ffprobe = directory.filePath(u"ffprobe"_s);
    if (kind == u"plain")
        QVERIFY(writeFile(ffprobe, "#!/bin/sh\necho '{}'\n", notExecutable));
    else if (kind == u"directory")
        QVERIFY(QDir().mkdir(ffprobe));

    const Result result = FFProbe::run(directory.filePath(u"video.mkv"_s), ffprobe);
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), ProbeError::Case::notStarted);
    // The wording comes from the system and varies, so only its presence is checked.
    QVERIFY(!result.error().message().isEmpty());
}

void TestFFProbeRun::runPastTheTimeLimitIsKilled_data()
{
    QTest::addColumn<QByteArray>("script");

    // exec replaces the shell with sleep under the same process id, so the recorded id is that of
    // the process that has to die.
    QTest::newRow("a run that prints nothing and never ends") << QByteArray("exec sleep 600");
    // The answer is complete and standard output is closed, yet the run still counts as timed out:
    // an answer without an exit status is not accepted.
    QTest::newRow("a run that printed its answer but never ends") << QByteArray("echo '{}'; exec >&-; exec sleep 600");
    // Something arrives about every 0.05 seconds, so the limit must cover the whole run. A limit
    // on silence, restarted by each line, would never be reached.
    QTest::newRow("a run that prints without end") << QByteArray("exec sh -c 'while :; do echo x; sleep 0.05; done'");
}

void TestFFProbeRun::runPastTheTimeLimitIsKilled()
{
    QFETCH(QByteArray, script);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The script's process id is written first; exec keeps it for what follows.
    const QString ffprobe = writeFakeFFprobe(directory.filePath(u"ffprobe"_s), "echo $$ > \"$0.pid\"\n" + script);
    QVERIFY(!ffprobe.isEmpty());
    // One second keeps the test short. The guard comes before the change, and the change before
    // run().
    const EnvironmentGuard variable("TRAMELLO_FFPROBE_TIMEOUT");
    qputenv("TRAMELLO_FFPROBE_TIMEOUT", "1");

    const Result result = FFProbe::run(directory.filePath(u"video.mkv"_s), ffprobe);
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), ProbeError::Case::timedOut);
    QCOMPARE(result.error().seconds(), 1);
    QCOMPARE(result.error().message(), u"ffprobe non ha risposto entro 1 secondi."_s);
    QFile pidFile(ffprobe + u".pid"_s);
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const auto pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    // An unreadable id converts to 0, and kill() with 0 addresses the test's own process group, so
    // that case must stop here. Signal 0 in the next check delivers nothing and only asks whether
    // the process exists; a zombie still does, so ESRCH proves that it was also waited for.
    QVERIFY(pid > 0);
    // Killed and waited for: not even a zombie is left.
    QVERIFY(::kill(pid, 0) != 0 && errno == ESRCH);
}

void TestFFProbeRun::runRealFfprobe_data()
{
    // The names come from awkwardNames by position, because initTestCase made the copies from that
    // same list.
    QTest::addColumn<QString>("name");

    QTest::newRow("a name starting with a dash") << awkwardNames.at(0);
    QTest::newRow("a name with spaces and quotes") << awkwardNames.at(1);
    QTest::newRow("a name with a line break") << awkwardNames.at(2);
    QTest::newRow("a name in Greek, Cyrillic and Japanese letters") << awkwardNames.at(3);
    QTest::newRow("a name full of shell syntax") << awkwardNames.at(4);
}

// All copies have the same contents, so a different result can come only from the way the name was
// passed.
void TestFFProbeRun::runRealFfprobe()
{
    QFETCH(QString, name);
    if (!m_missingTools.isEmpty())
        QSKIP(qPrintable(m_missingTools));

    QCOMPARE(videoOutcome(FFProbe::run(m_videos.filePath(name), m_ffprobe)), m_expectedVideo);
}

// In both cases ffprobe starts and then refuses the input, so the error must be failed, with
// ffprobe's own status, and not notStarted or unreadable.
void TestFFProbeRun::runRealFfprobeOnWhatIsNotAVideo()
{
    if (!m_missingTools.isEmpty())
        QSKIP(qPrintable(m_missingTools));

    const QString text = m_videos.filePath(u"notes.mkv"_s);
    QVERIFY(writeFile(text, "these are not the frames you are looking for\n", notExecutable));
    // missing.mkv must never be created in m_videos; the concurrent test relies on its absence
    // too.
    for (const QString& path : {text, m_videos.filePath(u"missing.mkv"_s)}) {
        const Result result = FFProbe::run(path, m_ffprobe);
        QVERIFY(!result);
        QCOMPARE(result.error().kind(), ProbeError::Case::failed);
        QVERIFY(result.error().exitStatus() != 0);
    }
}

void TestFFProbeRun::concurrentRunsGiveTheSameResults()
{
    if (!m_missingTools.isEmpty())
        QSKIP(qPrintable(m_missingTools));
    // A QProcess that needs an event loop it does not have in its thread says so in a warning.
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    // Three rounds of five names plus one missing file make 18 paths, and later 18 threads, so
    // successes and failures overlap.
    QStringList paths;
    for (int round = 0; round < 3; ++round) {
        for (const QString& name : awkwardNames)
            paths.append(m_videos.filePath(name));
        paths.append(m_videos.filePath(u"missing.mkv"_s));
    }
    // The reference results come from running the same paths one after another on this thread.
    QStringList expected;
    for (const QString& path : paths)
        expected.append(videoOutcome(FFProbe::run(path, m_ffprobe)));

    // Sized in full before any thread starts. Each thread writes only its own element and the
    // vector never grows, so no lock is needed.
    std::vector<QString> outcomes(static_cast<std::size_t>(paths.size()));
    std::vector<std::thread> threads;
    // i is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds because the threads are joined before these locals go away.
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        threads.emplace_back([&, i] { outcomes[i] = videoOutcome(FFProbe::run(paths.at(qsizetype(i)), m_ffprobe)); });
    // Joining must come before outcomes is read and before any check that can return early:
    // destroying a thread that was not joined ends the whole program.
    for (std::thread& thread : threads)
        thread.join();

    QCOMPARE(QStringList(outcomes.begin(), outcomes.end()), expected);
    // Equal lists would also result if every run failed in the same way, so this requires 3 * 5 =
    // 15 real successes. The other three are the missing file.
    QCOMPARE(expected.count(m_expectedVideo), 3 * awkwardNames.size());
}

// Gives the test a QCoreApplication without a GUI, so no display is needed. The .moc include below
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFFProbeRun)
#include "tst_ffproberun.moc"
