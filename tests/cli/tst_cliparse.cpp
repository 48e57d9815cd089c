// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "fakeffprobe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// What the tests of "parse" look at: the raw bytes, where the exact format counts, and the same
// output cut into lines. Standard error is not kept; tests that need it call runCli themselves.
struct Run
{
    int exitCode;
    QByteArray output;
    QList<QByteArray> lines;
};

// Puts the command name in front of the arguments. Without a name among them the process reads the
// input given here, which is empty unless the caller passes some.
Run runParse(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    const CliRun run = runCli(QStringList{u"parse"_s} + arguments, input);
    return {run.exitCode, run.output, run.lines()};
}

// Reads one output line as JSON. A bad line aborts the whole test program, since the QVERIFY
// macros return without a value and cannot be used in a function that gives one back.
QJsonObject object(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("not a JSON object: %s", line.constData());
    return document.object();
}

// Every kind of line standard input may bring, and the release names of the benchmarks.
QByteArray awkwardInput()
{
    // The path is fixed when the test is built, so the working directory does not matter.
    QFile file(QStringLiteral(TRAMELLO_SOURCE_DIR "/bench/data/release-names.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the release names");
    QByteArray input;
    int n = 0;
    for (const QByteArray& name : file.readAll().split('\n')) {
        input += name + '\n';
        // Now and then the same name with a carriage return, a bad byte, or an empty line after it.
        switch (n++ % 7) {
        // The remainder picks the second, fourth and sixth of each seven names, so the odd lines
        // are spread through the whole input and fall to different threads at different times.
        case 1:
            input += name + "\r\n";
            break;
        case 3:
            // The two bytes go in the middle of the name: 0xFF occurs nowhere in UTF-8, and 0xC3
            // asks for a continuation byte but is followed by a bracket.
            input += name.left(name.size() / 2) + "\xff\xc3(" + name.mid(name.size() / 2) + '\n';
            break;
        case 5:
            input += '\n';
            break;
        }
    }
    // Lines longer than one read of the input, and one without its line end at the very end.
    input += QByteArray(700000, 'x') + ".2019.1080p.mkv\n";
    // An em dash is three bytes, four with its full stop, so this line is over 800,000 bytes long
    // and a read may end in the middle of a character.
    input += "La.Serie.S01E03." + QByteArray("\xe2\x80\x94.").repeated(200000) + "mkv\n";
    input += QByteArray("\x00\x01\x7f\n\n\n");
    // No line feed follows, so the number of names is one more than the number of line feeds; the
    // thread test relies on this.
    input += "Film.2019.mkv\r";
    return input;
}

// Gives the process a cache folder of its own, so that a run neither finds nor leaves results in
// the user's cache. The environment set here replaces the inherited one as a whole, hence the copy
// of the system's. Call it before start(), when the environment is handed over.
void withCacheIn(QProcess& process, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CACHE_HOME"_s, folder);
    process.setProcessEnvironment(environment);
}

// How far a process has read its standard input, a file: Linux shows the offset of each descriptor.
std::optional<qint64> inputOffset(qint64 pid)
{
    QFile info(u"/proc/%1/fdinfo/0"_s.arg(pid));
    // The usual reason is that the process has ended; the caller treats an empty result as a
    // failure.
    if (!info.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : info.readAll().split('\n')) {
        // The line looks like "pos:", a tab and a decimal number. Cutting four characters leaves
        // the tab, which trimmed() removes.
        if (line.startsWith("pos:"))
            return line.mid(4).trimmed().toLongLong();
    }
    return std::nullopt;
}

} // namespace

// Checks the "parse" command from outside, as a process that gets names as operands or on standard
// input and writes one JSON line for each. The first tests look at single values and odd input,
// then two at the probe with a stand-alone script in place of ffprobe. The later ones fix the
// exact bytes, show that the number of threads does not alter them, and watch a running process to
// see that it answers promptly and stops reading when its output is blocked.
class TestCliParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesOneExactLinePerName();
    void writesAnEpisodeWithoutASeason();
    void readsStandardInputWhenNoNameIsGiven();
    void parsesTheLastPathComponent_data();
    void parsesTheLastPathComponent();
    void keepsEveryInputReadable();
    void probeUsesTheNamedFFprobeOrSaysWhyNot();
    void probeThatHangsStopsAtTheTimeLimit();
    void writesTheSameBytesAsEver_data();
    void writesTheSameBytesAsEver();
    void anyNumberOfThreadsWritesTheSameLines();
    void answersEachLineAsItComes_data();
    void answersEachLineAsItComes();
    void readsNoFurtherAheadThanItCanWrite_data();
    void readsNoFurtherAheadThanItCanWrite();
};

void TestCliParse::writesOneExactLinePerName()
{
    // The hyphen in the title has to stay, while the last one separates the group: "Faro-Fantasma"
    // is title text and "backup" the group.
    const Run run = runParse({u"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv"_s,
        u"Città.Aperta.S01E02.Il.Ritorno.mkv"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 2);
    // Keys in their order, absent values as null, numbers as numbers, lists as arrays.
    QCOMPARE(run.lines[0],
        QByteArray(R"({"name":"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv",)"
                   R"("title":"Il Faro-Fantasma","year":2021,"season":null,"episode":null,)"
                   R"("episodeTitle":null,"resolution":"2160p","source":"BDRip","hdr":"HDR",)"
                   R"("videoCodec":"x265","bitDepth":null,"audioCodec":"DTS","audioChannels":"5.1",)"
                   R"("languages":["ita","eng"],"subtitles":[],"edition":null,"group":"backup",)"
                   R"("originalName":"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup"})"));
    // Non-ASCII text is plain UTF-8.
    QVERIFY(run.lines[1].contains(u"\"title\":\"Città Aperta\""_s.toUtf8()));
    // S01E02 gives the numbers 1 and 2 without their leading zeros, and the words after it become
    // the episode title.
    QVERIFY(run.lines[1].contains("\"season\":1,\"episode\":2,\"episodeTitle\":\"Il Ritorno\""));
}

void TestCliParse::writesAnEpisodeWithoutASeason()
{
    // A name of the release families: the same keys, the season null beside the episode.
    const Run run = runParse({u"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6].mkv"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 1);
    // The group comes from the brackets in front. The code in the brackets at the end has no key
    // of its own and shows up only in the two copies of the name.
    QCOMPARE(run.lines[0],
        QByteArray(R"({"name":"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6].mkv","title":"Frieren","year":null,)"
                   R"("season":null,"episode":1,"episodeTitle":null,"resolution":"1080p","source":null,"hdr":null,)"
                   R"("videoCodec":null,"bitDepth":null,"audioCodec":null,"audioChannels":null,"languages":[],)"
                   R"("subtitles":[],"edition":null,"group":"SubsPlease",)"
                   R"("originalName":"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6]"})"));
}

void TestCliParse::readsStandardInputWhenNoNameIsGiven()
{
    // Five names: a plain one, an empty one, one with a carriage return, one with a byte order
    // mark and one without a line end. The literal is cut after the mark because the F of Film is
    // a hexadecimal digit and would be taken into the escape.
    const Run run = runParse({},
        "La.Serie.S01E03.mkv\n\nFilm.2020.mkv\r\n\xef\xbb\xbf"
        "Film.2019\nlast line.mkv");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 5);
    QCOMPARE(object(run.lines[0])[u"name"_s].toString(), u"La.Serie.S01E03.mkv"_s);
    QCOMPARE(object(run.lines[0])[u"episode"_s].toInt(), 3);
    // An empty line gets an object too, so the nth line of output belongs to the nth line of
    // input.
    QCOMPARE(object(run.lines[1])[u"name"_s].toString(), QString());
    // The type is compared because an absent key would be Undefined, not Null.
    QCOMPARE(object(run.lines[1])[u"year"_s].type(), QJsonValue::Null);
    // Lines end at "\n" only: the "\r" is part of the name, so "mkv\r" is no extension.
    QCOMPARE(object(run.lines[2])[u"name"_s].toString(), u"Film.2020.mkv\r"_s);
    QCOMPARE(object(run.lines[2])[u"originalName"_s].toString(), u"Film.2020.mkv\r"_s);
    QCOMPARE(object(run.lines[2])[u"year"_s].toInt(), 2020);
    // A byte order mark is part of the name as given (read the bytes: QJsonDocument drops it).
    QVERIFY(run.lines[3].startsWith("{\"name\":\"\xef\xbb\xbf"
                                    "Film.2019\",\"title\":\"\xef\xbb\xbf"
                                    "Film\""));
    // The last name counts although no line feed ends it.
    QCOMPARE(object(run.lines[4])[u"title"_s].toString(), u"last line"_s);
}

void TestCliParse::parsesTheLastPathComponent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("originalName");

    // The folder is called "La Serie" as well, but only what follows the last slash is parsed.
    QTest::newRow("absolute path") << u"/video/La Serie/La.Serie.S01E03.mkv"_s << u"La.Serie.S01E03"_s;
    QTest::newRow("relative path") << u"a/b/Film.2020.mkv"_s << u"Film.2020"_s;
    // The slash at the end must go first, or the last component would be empty.
    QTest::newRow("trailing slash") << u"/video/Film.2020/"_s << u"Film.2020"_s;
    QTest::newRow("a leading dash is a name after --") << u"-Film.2020.mkv"_s << u"-Film.2020"_s;
}

void TestCliParse::parsesTheLastPathComponent()
{
    QFETCH(QString, path);
    QFETCH(QString, originalName);
    // Before "--", a word that begins with "-" is an option.
    const Run run = runParse(path.startsWith(u'-') ? QStringList{u"--"_s, path} : QStringList{path});
    QCOMPARE(run.lines.size(), 1);
    const QJsonObject parsed = object(run.lines[0]);
    // The name comes back exactly as given, path and all; originalName is the last component
    // without its extension.
    QCOMPARE(parsed[u"name"_s].toString(), path);
    QCOMPARE(parsed[u"originalName"_s].toString(), originalName);
}

void TestCliParse::keepsEveryInputReadable()
{
    // Bad bytes: a lone continuation byte, a truncated sequence, an encoded surrogate; then
    // control characters, quotes and backslashes that must be escaped; then overlong forms, bytes
    // that never lead, a code point past U+10FFFF and four-byte sequences cut short, one at the end
    // of the input. Each maximal ill-formed subsequence is one U+FFFD.
    const Run run = runParse({},
        "a\x80"
        "b\nc\xe2\x82"
        "d\ne\xed\xa0\x80"
        "f\n\x01\x1f\"q\"\\\t.mkv\n"
        "g\xe0\x80\xaf"
        "h\xc0\xaf\xc1\xbf"
        "i\xf5\x80\xff"
        "j\n"
        "k\xf0\x80\x80\x80"
        "l\xf4\x90\x80\x80"
        "m\xf4\x8f\xbf\xbf"
        "n\n"
        "o\xf0\x9f\x98"
        "p\xe1\x80\xe2\x82\xac"
        "q\xf0\x9f");
    QCOMPARE(run.exitCode, 0);
    // Bad bytes neither swallow a line feed nor add a line: six line feeds and an unfinished last
    // line make seven.
    QCOMPARE(run.lines.size(), 7);
    QCOMPARE(object(run.lines[0])[u"name"_s].toString(), u"a\uFFFDb"_s);
    // The two bytes are a correct start of a three-byte sequence, so together they become one
    // U+FFFD.
    QCOMPARE(object(run.lines[1])[u"name"_s].toString(), u"c\uFFFDd"_s);
    // After 0xED the byte 0xA0 is not allowed, so the sequence breaks at once and each of the
    // three bytes counts alone.
    QCOMPARE(object(run.lines[2])[u"name"_s].toString(), u"e\uFFFD\uFFFD\uFFFDf"_s);
    QCOMPARE(object(run.lines[3])[u"name"_s].toString(), u"\u0001\u001F\"q\"\\\t.mkv"_s);
    // Three, four and three replacements: no byte here forms a valid start with the one after it,
    // so each is replaced by itself.
    QCOMPARE(object(run.lines[4])[u"name"_s].toString(),
        u"g\uFFFD\uFFFD\uFFFDh\uFFFD\uFFFD\uFFFD\uFFFDi\uFFFD\uFFFD\uFFFDj"_s);
    // F4 90 would lie beyond the last code point and falls into four replacements, while F4 8F BF
    // BF is exactly U+10FFFF and must pass untouched.
    QCOMPARE(object(run.lines[5])[u"name"_s].toString(),
        u"k\uFFFD\uFFFD\uFFFD\uFFFDl\uFFFD\uFFFD\uFFFD\uFFFDm\U0010FFFFn"_s);
    // A cut sequence ends where the next valid character begins: E1 80 gives one U+FFFD, and the
    // euro sign after it is kept. The last two bytes are cut by the end of the input itself.
    QCOMPARE(object(run.lines[6])[u"name"_s].toString(), u"o\uFFFDp\uFFFD\u20ACq\uFFFD"_s);
    // Reading the JSON undoes the escapes, so the raw output has to be searched to see that the
    // control character was not written as it is.
    QVERIFY(!run.output.contains('\x01'));
}

void TestCliParse::probeUsesTheNamedFFprobeOrSaysWhyNot()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString video = directory.filePath(u"Il.Faro.2019.mkv"_s);
    // The file name says nothing of a resolution, so the 720p expected below can only come from
    // this answer. The video itself is not created; the script does not look at it.
    const QString script = writeFakeFFprobe(directory.filePath(u"fake-ffprobe"_s),
        "echo '{\"streams\":[{\"codec_type\":\"video\",\"codec_name\":\"h264\",\"width\":1280,\"height\":720}]}'");
    CliCall call;
    call.arguments = {"parse", "--probe", QFile::encodeName(video)};

    call.environment = {u"TRAMELLO_FFPROBE="_s + script};
    CliRun run = runCli(call);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.lines().size(), 1);
    QJsonObject values = object(run.lines().at(0));
    QCOMPARE(values.value(u"resolution"_s).toString(), u"720p"_s);
    // The keys inside "origins" are Italian field names, unlike the English keys around them;
    // "file" says the value was read from the file and not from its name.
    QCOMPARE(values.value(u"origins"_s).toObject().value(u"risoluzione"_s).toString(), u"file"_s);
    // isNull() is false for an absent key, so this also demands that "probe" is written when
    // nothing went wrong.
    QVERIFY(values.value(u"probe"_s).isNull());

    // Something that is not a program: said once, in the reader's language, and the names alone count.
    const QString missing = directory.filePath(u"no such program"_s);
    call.environment = {u"TRAMELLO_FFPROBE="_s + missing};
    run = runCli(call);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.errors),
        u"tramello-cli: TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile.\n"_s.arg(missing));
    QCOMPARE(run.lines().size(), 1);
    values = object(run.lines().at(0));
    // The year is still taken from the name, while the resolution, which only the probe could
    // tell, stays null.
    QCOMPARE(values.value(u"year"_s).toInt(), 2019);
    QVERIFY(values.value(u"resolution"_s).isNull());
    // The list keeps the bad path and gains a language, so the second run differs from the first
    // only in the language of its message.
    call.environment.append(u"LANGUAGE=en"_s);
    QCOMPARE(QString::fromUtf8(runCli(call).errors),
        u"tramello-cli: TRAMELLO_FFPROBE names “%1”, which is not an executable file.\n"_s.arg(missing));
}

void TestCliParse::probeThatHangsStopsAtTheTimeLimit()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    CliCall call;
    call.arguments = {"parse", "--probe", QFile::encodeName(directory.filePath(u"a.mkv"_s))};
    // With exec the shell becomes the sleeping program, so ending that one process ends it all. It
    // would sleep for 600 seconds against a limit of one.
    call.environment
        = {u"TRAMELLO_FFPROBE="_s + writeFakeFFprobe(directory.filePath(u"fake-ffprobe"_s), "exec sleep 600"),
            u"TRAMELLO_FFPROBE_TIMEOUT=1"_s};

    const CliRun run = runCli(call);
    // A probe that fails costs neither the exit status nor the line; its reason goes into that
    // line.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), 1);
    // The output is the same in every language.
    QCOMPARE(object(run.lines().at(0)).value(u"probe"_s).toString(), u"ffprobe non ha risposto entro 1 secondi."_s);
}

// Each row pairs the bytes of one name with the exact line expected for it. Lengths are given by
// hand because a name may hold a NUL, where a plain C string would end. Literals are broken after
// an escape when the next letter could be read as a hexadecimal digit.
void TestCliParse::writesTheSameBytesAsEver_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("an empty line")
        << QByteArray("", 0)
        << QByteArray("{\"name\":\"\",\"title\":\"\",\"year\":null,\"season\":null,\"episode\":null,\"episodeTitle\":"
                      "null,\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,"
                      "\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,"
                      "\"group\":null,\"originalName\":\"\"}");
    // A dot at the very beginning starts no extension: the original name keeps ".mkv" whole, and
    // the title is what remains without the dot.
    QTest::newRow("only an extension")
        << QByteArray(".mkv", 4)
        << QByteArray("{\"name\":\".mkv\",\"title\":\"mkv\",\"year\":null,\"season\":null,\"episode\":null,"
                      "\"episodeTitle\":null,\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,"
                      "\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],"
                      "\"edition\":null,\"group\":null,\"originalName\":\".mkv\"}");
    // The "\r" keeps "mkv" from being an extension, so originalName is the whole name, while title
    // and year are still found.
    QTest::newRow("a carriage return at the end")
        << QByteArray("Film.2019.mkv\x0d", 14)
        << QByteArray("{\"name\":\"Film.2019.mkv\\r\",\"title\":\"Film\",\"year\":2019,\"season\":null,\"episode\":"
                      "null,\"episodeTitle\":null,\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,"
                      "\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],"
                      "\"edition\":null,\"group\":null,\"originalName\":\"Film.2019.mkv\\r\"}");
    QTest::newRow("a byte order mark")
        << QByteArray("\xef\xbb\xbf"
                      "Film.2019",
               12)
        << QByteArray("{\"name\":\"\xef\xbb\xbf"
                      "Film.2019\",\"title\":\"\xef\xbb\xbf"
                      "Film\",\"year\":2019,\"season\":null,\"episode\":null,\"episodeTitle\":null,\"resolution\":null,"
                      "\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,"
                      "\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,\"group\":null,"
                      "\"originalName\":\"\xef\xbb\xbf"
                      "Film.2019\"}");
    // Here 0xC3 before the bracket is one replacement and the encoded surrogate is three. The
    // title ends before the bracket.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("a\x80"
                      "b.\xc3(\xed\xa0\x80.mkv",
               13)
        << QByteArray("{\"name\":\"a\xef\xbf\xbd"
                      "b.\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.mkv\",\"title\":\"a\xef\xbf\xbd"
                      "b "
                      "\xef\xbf\xbd\",\"year\":null,\"season\":null,\"episode\":null,\"episodeTitle\":null,"
                      "\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,"
                      "\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,"
                      "\"group\":null,\"originalName\":\"a\xef\xbf\xbd"
                      "b.\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"}");
    QTest::newRow("a NUL and other control characters")
        << QByteArray("\x00\x01\x1f\x7f\x08\x0c\x09.mkv", 11)
        << QByteArray("{\"name\":\"\\u0000\\u0001\\u001f\x7f\\b\\f\\t.mkv\",\"title\":\"\\u0000\\u0001\\u001f\x7f\\b\","
                      "\"year\":null,\"season\":null,\"episode\":null,\"episodeTitle\":null,\"resolution\":null,"
                      "\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,"
                      "\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,\"group\":null,"
                      "\"originalName\":\"\\u0000\\u0001\\u001f\x7f\\b\\f\\t\"}");
    // The title keeps the full stop before the year, as in the other rows whose names hold spaces
    // between words; in names separated by dots alone it disappears.
    QTest::newRow("quotes and backslashes")
        << QByteArray("Il \"Faro\" \\ back\\slash.2019.mkv", 31)
        << QByteArray("{\"name\":\"Il \\\"Faro\\\" \\\\ back\\\\slash.2019.mkv\",\"title\":\"Il \\\"Faro\\\" \\\\ "
                      "back\\\\slash.\",\"year\":2019,\"season\":null,\"episode\":null,\"episodeTitle\":null,"
                      "\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,"
                      "\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,"
                      "\"group\":null,\"originalName\":\"Il \\\"Faro\\\" \\\\ back\\\\slash.2019\"}");
    // Both separators stay raw inside the name, which JSON allows, but each turns into a plain
    // space in the title.
    QTest::newRow("line and paragraph separators")
        << QByteArray("Film\xe2\x80\xa8"
                      "Due\xe2\x80\xa9.2019.mkv",
               22)
        << QByteArray("{\"name\":\"Film\xe2\x80\xa8"
                      "Due\xe2\x80\xa9.2019.mkv\",\"title\":\"Film Due "
                      ".\",\"year\":2019,\"season\":null,\"episode\":null,\"episodeTitle\":null,\"resolution\":null,"
                      "\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,"
                      "\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,\"group\":null,"
                      "\"originalName\":\"Film\xe2\x80\xa8"
                      "Due\xe2\x80\xa9.2019\"}");
    QTest::newRow("characters outside the basic plane")
        << QByteArray("Film \xf0\x9f\x98\x80 \xf0\x9d\x94\x98 Tre.2019.mkv", 27)
        << QByteArray("{\"name\":\"Film \xf0\x9f\x98\x80 \xf0\x9d\x94\x98 Tre.2019.mkv\",\"title\":\"Film "
                      "\xf0\x9f\x98\x80 \xf0\x9d\x94\x98 "
                      "Tre.\",\"year\":2019,\"season\":null,\"episode\":null,\"episodeTitle\":null,\"resolution\":null,"
                      "\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,"
                      "\"audioChannels\":null,\"languages\":[],\"subtitles\":[],\"edition\":null,\"group\":null,"
                      "\"originalName\":\"Film \xf0\x9f\x98\x80 \xf0\x9d\x94\x98 Tre.2019\"}");
    QTest::newRow("Japanese with an episode")
        << QByteArray("\xe9\x80\xb2\xe6\x92\x83\xe3\x81\xae\xe5\xb7\xa8\xe4\xba\xba.S01E01.1080p.WEB-DL.mkv", 39)
        << QByteArray("{\"name\":\"\xe9\x80\xb2\xe6\x92\x83\xe3\x81\xae\xe5\xb7\xa8\xe4\xba\xba.S01E01.1080p.WEB-DL."
                      "mkv\",\"title\":\"\xe9\x80\xb2\xe6\x92\x83\xe3\x81\xae\xe5\xb7\xa8\xe4\xba\xba\",\"year\":null,"
                      "\"season\":1,\"episode\":1,\"episodeTitle\":null,\"resolution\":\"1080p\",\"source\":\"WEB-DL\","
                      "\"hdr\":null,\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,"
                      "\"languages\":[],\"subtitles\":[],\"edition\":null,\"group\":null,\"originalName\":"
                      "\"\xe9\x80\xb2\xe6\x92\x83\xe3\x81\xae\xe5\xb7\xa8\xe4\xba\xba.S01E01.1080p.WEB-DL\"}");
    // The accent is a code point of its own after the e. It must not be merged into one letter, or
    // the name would no longer match the bytes on disk.
    QTest::newRow("a decomposed accent")
        << QByteArray("Ame\xcc\x81lie.2001.1080p.mkv", 23)
        << QByteArray(
               "{\"name\":\"Ame\xcc\x81lie.2001.1080p.mkv\",\"title\":\"Ame\xcc\x81lie\",\"year\":2001,\"season\":null,"
               "\"episode\":null,\"episodeTitle\":null,\"resolution\":\"1080p\",\"source\":null,\"hdr\":null,"
               "\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],"
               "\"subtitles\":[],\"edition\":null,\"group\":null,\"originalName\":\"Ame\xcc\x81lie.2001.1080p\"}");
    QTest::newRow("right-to-left text")
        << QByteArray("\xd9\x81\xd9\x8a\xd9\x84\xd9\x85.\xd8\xb7\xd9\x88\xd9\x8a\xd9\x84.2019.720p.mkv", 31)
        << QByteArray("{\"name\":\"\xd9\x81\xd9\x8a\xd9\x84\xd9\x85.\xd8\xb7\xd9\x88\xd9\x8a\xd9\x84.2019.720p.mkv\","
                      "\"title\":\"\xd9\x81\xd9\x8a\xd9\x84\xd9\x85 "
                      "\xd8\xb7\xd9\x88\xd9\x8a\xd9\x84\",\"year\":2019,\"season\":null,\"episode\":null,"
                      "\"episodeTitle\":null,\"resolution\":\"720p\",\"source\":null,\"hdr\":null,\"videoCodec\":null,"
                      "\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],"
                      "\"edition\":null,\"group\":null,\"originalName\":\"\xd9\x81\xd9\x8a\xd9\x84\xd9\x85."
                      "\xd8\xb7\xd9\x88\xd9\x8a\xd9\x84.2019.720p\"}");
    QTest::newRow("a path") << QByteArray("/video/La Serie/La.Serie.S01E03.mkv", 35)
                            << QByteArray(
                                   "{\"name\":\"/video/La Serie/La.Serie.S01E03.mkv\",\"title\":\"La "
                                   "Serie\",\"year\":null,\"season\":1,\"episode\":3,\"episodeTitle\":null,"
                                   "\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,\"bitDepth\":"
                                   "null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],"
                                   "\"edition\":null,\"group\":null,\"originalName\":\"La.Serie.S01E03\"}");
    // One word can fill two keys: DDP5.1 gives the codec EAC3 and the channels 5.1.
    QTest::newRow("a release with every kind of token")
        << QByteArray("La.Serie.S01E03.La.Notte.Del.Faro.1080p.WEB-DL.DDP5.1.H264-GRP.mkv", 66)
        << QByteArray("{\"name\":\"La.Serie.S01E03.La.Notte.Del.Faro.1080p.WEB-DL.DDP5.1.H264-GRP.mkv\",\"title\":\"La "
                      "Serie\",\"year\":null,\"season\":1,\"episode\":3,\"episodeTitle\":\"La Notte Del "
                      "Faro\",\"resolution\":\"1080p\",\"source\":\"WEB-DL\",\"hdr\":null,\"videoCodec\":\"H264\","
                      "\"bitDepth\":null,\"audioCodec\":\"EAC3\",\"audioChannels\":\"5.1\",\"languages\":[],"
                      "\"subtitles\":[],\"edition\":null,\"group\":\"GRP\",\"originalName\":\"La.Serie.S01E03.La.Notte."
                      "Del.Faro.1080p.WEB-DL.DDP5.1.H264-GRP\"}");
    // Letter case does not matter for a language: iTALiAN becomes "ita", and the order of the name
    // is kept.
    QTest::newRow("languages and subtitles")
        << QByteArray("Film.2019.iTALiAN.ENG.SUBITA.AC3.5.1.BluRay.x264-GRP.mkv", 56)
        << QByteArray(
               "{\"name\":\"Film.2019.iTALiAN.ENG.SUBITA.AC3.5.1.BluRay.x264-GRP.mkv\",\"title\":\"Film\",\"year\":"
               "2019,\"season\":null,\"episode\":null,\"episodeTitle\":null,\"resolution\":null,\"source\":\"BluRay\","
               "\"hdr\":null,\"videoCodec\":\"x264\",\"bitDepth\":null,\"audioCodec\":\"AC3\",\"audioChannels\":null,"
               "\"languages\":[\"ita\",\"eng\"],\"subtitles\":[],\"edition\":null,\"group\":\"GRP\",\"originalName\":"
               "\"Film.2019.iTALiAN.ENG.SUBITA.AC3.5.1.BluRay.x264-GRP\"}");
    QTest::newRow("a large season and episode")
        << QByteArray("Show.S99E999.mkv", 16)
        << QByteArray("{\"name\":\"Show.S99E999.mkv\",\"title\":\"Show\",\"year\":null,\"season\":99,\"episode\":999,"
                      "\"episodeTitle\":null,\"resolution\":null,\"source\":null,\"hdr\":null,\"videoCodec\":null,"
                      "\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":[],\"subtitles\":[],"
                      "\"edition\":null,\"group\":null,\"originalName\":\"Show.S99E999\"}");
    // The same character as the one put in place of bad bytes, but here it is valid input and
    // passes through unchanged.
    QTest::newRow("a replacement character as given")
        << QByteArray("Film\xef\xbf\xbd.2019.mkv", 16)
        << QByteArray("{\"name\":\"Film\xef\xbf\xbd.2019.mkv\",\"title\":\"Film\xef\xbf\xbd\",\"year\":2019,\"season\":"
                      "null,\"episode\":null,\"episodeTitle\":null,\"resolution\":null,\"source\":null,\"hdr\":null,"
                      "\"videoCodec\":null,\"bitDepth\":null,\"audioCodec\":null,\"audioChannels\":null,\"languages\":["
                      "],\"subtitles\":[],\"edition\":null,\"group\":null,\"originalName\":\"Film\xef\xbf\xbd.2019\"}");
}

void TestCliParse::writesTheSameBytesAsEver()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, line);
    // The bytes of these lines are a public format: keys, order, escapes, numbers and null.
    for (const QStringList& jobs : {QStringList(), QStringList{u"--jobs=1"_s}}) {
        // The rows carry no line end, so it is added here. Running with the default number of
        // threads and with one asks both for the same bytes.
        const Run run = runParse(jobs, input + '\n');
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, line + '\n');
    }
    // A name given as an operand is written as the same name read from standard input.
    if (QString::fromUtf8(input).toUtf8() == input && !input.contains('\0')) {
        // Only names that survive the way through QString can be compared, and no argument can
        // hold a NUL. The empty row passes one empty operand, which must count as a name and not
        // as a lack of names.
        const Run run = runParse({u"--"_s, QString::fromUtf8(input)});
        QCOMPARE(run.output, line + '\n');
    }
}

void TestCliParse::anyNumberOfThreadsWritesTheSameLines()
{
    const QByteArray input = awkwardInput();
    // The run on one thread is the reference for the others, so a difference points to the order
    // or the joining of work done in parallel.
    const Run one = runParse({u"--jobs"_s, u"1"_s}, input);
    QCOMPARE(one.exitCode, 0);
    // One line for each line feed, and one for the last name, which has none.
    QCOMPARE(one.lines.size(), input.count('\n') + 1);
    for (const QStringList& jobs : {QStringList(), QStringList{u"--jobs=2"_s}, QStringList{u"--jobs=7"_s}}) {
        const Run many = runParse(jobs, input);
        QCOMPARE(many.exitCode, 0);
        // A plain comparison with the option as its message, as the outputs are too large to be
        // worth printing.
        QVERIFY2(many.output == one.output, qPrintable(jobs.join(u' ')));
    }

    // Operands: the same lines as standard input gives for the same names.
    QStringList names;
    QByteArray lines;
    for (const QByteArray& line : input.split('\n')) {
        // The limits hold the operands to fewer than 200,000 bytes, to stay within what a command
        // line may carry. Names that do not come back the same from QString are left out, as they
        // could not be passed unchanged.
        if (names.size() < 1000 && line.size() < 200 && !line.contains('\0')
            && QString::fromUtf8(line).toUtf8() == line) {
            names.append(QString::fromUtf8(line));
            lines += line + '\n';
        }
    }
    const Run fromInput = runParse({u"--jobs=1"_s}, lines);
    for (const QStringList& jobs : {QStringList(), QStringList{u"--jobs=1"_s}}) {
        // The "--" is needed since a release name may begin with a dash.
        const Run fromOperands = runParse(jobs + QStringList{u"--"_s} + names);
        QCOMPARE(fromOperands.exitCode, 0);
        QVERIFY(fromOperands.output == fromInput.output);
    }
}

void TestCliParse::answersEachLineAsItComes_data()
{
    QTest::addColumn<QStringList>("options");

    QTest::newRow("on all cores") << QStringList();
    QTest::newRow("on one thread") << QStringList{u"--jobs=1"_s};
    QTest::newRow("probing") << QStringList{u"--probe"_s};
}

// Talks with a running process: one name goes in, and its answer must come out before the next
// name is sent. A program that collected names into batches or held its output back until the end
// of the input would fail here.
void TestCliParse::answersEachLineAsItComes()
{
    QFETCH(QStringList, options);
    QTemporaryDir cache;
    QVERIFY(cache.isValid());
    QProcess process;
    withCacheIn(process, cache.path());
    process.start(cliPath(), QStringList{u"parse"_s} + options);
    QVERIFY(process.waitForStarted());
    QByteArray output;
    for (const QByteArray& name : {QByteArray("Film.2019.mkv"), QByteArray("La.Serie.S01E02.mkv")}) {
        // write() only queues the bytes. There is no event loop in this program, so they are sent
        // while waitForReadyRead() below waits.
        process.write(name + '\n');
        // The line's answer comes while standard input is still open.
        QElapsedTimer timer;
        timer.start();
        // An answer may come in pieces, so reading goes on until a line feed. The 30 seconds are a
        // ceiling for slow machines, not an expected time.
        while (!output.endsWith('\n') && timer.elapsed() < 30000) {
            process.waitForReadyRead(1000);
            output += process.readAllStandardOutput();
        }
        QVERIFY2(output.endsWith('\n'), output.constData());
        // The line feed is cut off before the rest is read as JSON; two lines at once would not be
        // one object and would fail.
        QCOMPARE(object(output.chopped(1))[u"name"_s].toString(), QString::fromUtf8(name));
        QCOMPARE(process.state(), QProcess::Running);
        // Without this the old answer would end the loop at once for the next name.
        output.clear();
    }
    // The end of the input is what lets the process finish, and it must do so with status 0.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
}

void TestCliParse::readsNoFurtherAheadThanItCanWrite_data()
{
    QTest::addColumn<QStringList>("options");

    // What may be in flight grows with the threads: eight, whatever the machine.
    QTest::newRow("on eight threads") << QStringList{u"--jobs=8"_s};
    QTest::newRow("on one thread") << QStringList{u"--jobs=1"_s};
    QTest::newRow("probing") << QStringList{u"--probe"_s};
}

// Gives the process a large file to read and leaves its output unread, then follows the read
// offset until it rests. A reader not held back by the writer would go on to the end of the file
// and keep all of it in memory.
void TestCliParse::readsNoFurtherAheadThanItCanWrite()
{
    QFETCH(QStringList, options);
    if (!QFileInfo::exists(u"/proc/self/fdinfo"_s))
        QSKIP("no /proc/PID/fdinfo here to see how far a process has read");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile names(folder.filePath(u"names"_s));
    QVERIFY(names.open(QIODevice::WriteOnly));
    // 67 bytes a line, so 67,000 bytes a block; 752 blocks pass the 48 MiB wanted.
    const QByteArray block
        = QByteArray("La.Serie.S01E03.La.Notte.Del.Faro.1080p.WEB-DL.DDP5.1.H264-GRP.mkv\n").repeated(1000);
    constexpr qint64 inputSize = 48 << 20;
    while (names.size() < inputSize)
        names.write(block);
    names.close();

    // Nobody reads the output: once the pipe is full, reading the input must stop too.
    QProcess process;
    withCacheIn(process, folder.filePath(u"cache"_s));
    // A regular file and not a pipe, because only a file has an offset that tells how much was
    // read.
    process.setStandardInputFile(names.fileName());
    process.start(cliPath(), QStringList{u"parse"_s} + options);
    QVERIFY(process.waitForStarted());
    qint64 read = 0;
    QElapsedTimer still;
    still.start();
    // The process counts as stopped when its offset has not moved for 1.5 seconds; each change
    // starts the time again.
    while (still.elapsed() < 1500) {
        // Sleep, and not one of the waiting functions of QProcess: those would take output from
        // the pipe and let the process read on.
        QThread::msleep(100);
        const std::optional<qint64> now = inputOffset(process.processId());
        // No offset means that the process has ended, though it should be blocked on its output.
        QVERIFY(now);
        if (*now != read)
            still.restart();
        read = *now;
    }
    // A quarter is 12 MiB. That leaves room for read buffers and for work in flight on eight
    // threads, yet lies far below the whole file.
    QVERIFY2(read < inputSize / 4, qPrintable(u"%1 bytes read ahead"_s.arg(read)));
    // Blocked on a full pipe, the process would not end by itself.
    process.kill();
    process.waitForFinished();
}

QTEST_APPLESS_MAIN(TestCliParse)
#include "tst_cliparse.moc"
