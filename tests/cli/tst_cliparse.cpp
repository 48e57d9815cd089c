#include "clirun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode;
    QByteArray output;
    QList<QByteArray> lines;
};

Run runParse(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    const CliRun run = runCli(QStringList{u"parse"_s} + arguments, input);
    return {run.exitCode, run.output, run.lines()};
}

QJsonObject object(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("not a JSON object: %s", line.constData());
    return document.object();
}

// A shell script standing in for ffprobe.
QString writeScript(const QTemporaryDir& directory, const QByteArray& body)
{
    const QString path = directory.filePath(u"fake-ffprobe"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + '\n') < 0
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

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
};

void TestCliParse::writesOneExactLinePerName()
{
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
    QVERIFY(run.lines[1].contains("\"season\":1,\"episode\":2,\"episodeTitle\":\"Il Ritorno\""));
}

void TestCliParse::writesAnEpisodeWithoutASeason()
{
    // A name of the release families: the same keys, the season null beside the episode.
    const Run run = runParse({u"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6].mkv"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 1);
    QCOMPARE(run.lines[0],
        QByteArray(R"({"name":"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6].mkv","title":"Frieren","year":null,)"
                   R"("season":null,"episode":1,"episodeTitle":null,"resolution":"1080p","source":null,"hdr":null,)"
                   R"("videoCodec":null,"bitDepth":null,"audioCodec":null,"audioChannels":null,"languages":[],)"
                   R"("subtitles":[],"edition":null,"group":"SubsPlease",)"
                   R"("originalName":"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6]"})"));
}

void TestCliParse::readsStandardInputWhenNoNameIsGiven()
{
    const Run run = runParse({},
        "La.Serie.S01E03.mkv\n\nFilm.2020.mkv\r\n\xef\xbb\xbf"
        "Film.2019\nlast line.mkv");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 5);
    QCOMPARE(object(run.lines[0])[u"name"_s].toString(), u"La.Serie.S01E03.mkv"_s);
    QCOMPARE(object(run.lines[0])[u"episode"_s].toInt(), 3);
    QCOMPARE(object(run.lines[1])[u"name"_s].toString(), QString());
    QCOMPARE(object(run.lines[1])[u"year"_s].type(), QJsonValue::Null);
    // Lines end at "\n" only: the "\r" is part of the name, so "mkv\r" is no extension.
    QCOMPARE(object(run.lines[2])[u"name"_s].toString(), u"Film.2020.mkv\r"_s);
    QCOMPARE(object(run.lines[2])[u"originalName"_s].toString(), u"Film.2020.mkv\r"_s);
    QCOMPARE(object(run.lines[2])[u"year"_s].toInt(), 2020);
    // A byte order mark is part of the name as given (read the bytes: QJsonDocument drops it).
    QVERIFY(run.lines[3].startsWith("{\"name\":\"\xef\xbb\xbf"
                                    "Film.2019\",\"title\":\"\xef\xbb\xbf"
                                    "Film\""));
    QCOMPARE(object(run.lines[4])[u"title"_s].toString(), u"last line"_s);
}

void TestCliParse::parsesTheLastPathComponent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("originalName");

    QTest::newRow("absolute path") << u"/video/La Serie/La.Serie.S01E03.mkv"_s << u"La.Serie.S01E03"_s;
    QTest::newRow("relative path") << u"a/b/Film.2020.mkv"_s << u"Film.2020"_s;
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
    QCOMPARE(parsed[u"name"_s].toString(), path);
    QCOMPARE(parsed[u"originalName"_s].toString(), originalName);
}

void TestCliParse::keepsEveryInputReadable()
{
    // Bad bytes: a lone continuation byte, a truncated sequence, an encoded surrogate; then
    // control characters, quotes and backslashes that must be escaped.
    const Run run = runParse({},
        "a\x80"
        "b\nc\xe2\x82"
        "d\ne\xed\xa0\x80"
        "f\n\x01\x1f\"q\"\\\t.mkv\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 4);
    QCOMPARE(object(run.lines[0])[u"name"_s].toString(), u"a\uFFFDb"_s);
    QCOMPARE(object(run.lines[1])[u"name"_s].toString(), u"c\uFFFDd"_s);
    QCOMPARE(object(run.lines[2])[u"name"_s].toString(), u"e\uFFFD\uFFFD\uFFFDf"_s);
    QCOMPARE(object(run.lines[3])[u"name"_s].toString(), u"\u0001\u001F\"q\"\\\t.mkv"_s);
    QVERIFY(!run.output.contains('\x01'));
}

void TestCliParse::probeUsesTheNamedFFprobeOrSaysWhyNot()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString video = directory.filePath(u"Il.Faro.2019.mkv"_s);
    const QString script = writeScript(directory,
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
    QCOMPARE(values.value(u"origins"_s).toObject().value(u"risoluzione"_s).toString(), u"file"_s);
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
    QCOMPARE(values.value(u"year"_s).toInt(), 2019);
    QVERIFY(values.value(u"resolution"_s).isNull());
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
    call.environment
        = {u"TRAMELLO_FFPROBE="_s + writeScript(directory, "exec sleep 600"), u"TRAMELLO_FFPROBE_TIMEOUT=1"_s};

    const CliRun run = runCli(call);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), 1);
    // The output is the same in every language.
    QCOMPARE(object(run.lines().at(0)).value(u"probe"_s).toString(), u"ffprobe non ha risposto entro 1 secondi."_s);
}

QTEST_APPLESS_MAIN(TestCliParse)
#include "tst_cliparse.moc"
