// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/mediainfo.h"
#include "media/tokenrules.h"
#include "platform/filesystem.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/renamebatch.h"
#include "rename/renamegroup.h"
#include "rename/renamejournal.h"
#include "rename/renamepipeline.h"
#include "statustext.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace Qt::StringLiterals;

// Listed file → its companions, or → its status and (for a companion) its new name.
using NameMap = QMap<QString, QStringList>;

namespace {

// Tests the files that go with a video, such as subtitles, information and artwork: how they are
// found by their name, what new name they get, how their conflicts hold the video back, and how
// the group is moved. The data-driven tests create real files, let Companions::find() match them
// to the listed ones and pass the result to RenamePipeline::plan(). The later tests run a group
// through RenameBatch with a journal, and use a hook called before a move to act as another
// program. Each file is written with its own name as contents, which shows where it went.
void writeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        const QString path = folder + u'/' + name;
        // A name that ends in a slash asks for a folder, for cases where a folder is named like a
        // companion.
        if (name.endsWith(u'/')) {
            QDir().mkpath(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(u"contents of "_s.toUtf8() + name.toUtf8()) < 0)
            qFatal("cannot write a test file");
    }
}

// Every file of a folder with its contents, which say what it was called when it was written.
QMap<QString, QString> filesIn(const QString& folder)
{
    QMap<QString, QString> files;
    // Hidden files are listed too, so a temporary name left behind by a move would show up in the
    // comparison.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read a test file");
        // Without the prefix, the value is the name the file was created with. An entry of
        // "Film.mkv" with "film.mkv" is a file that was renamed.
        files.insert(name, QString::fromUtf8(file.readAll()).remove(u"contents of "_s));
    }
    return files;
}

} // namespace

class TestCompanions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The hook belongs to the whole process, and a failed check leaves a test before its own
    // reset. Clearing it here keeps it out of the next test.
    void cleanup() { Platform::setBeforeMoveHook({}); }

    void tableHoldsNoVideoExtension();
    void findsTheCompanionsOfEachListedFile_data();
    void findsTheCompanionsOfEachListedFile();
    void newNames_data();
    void newNames();
    void plansCompanionsWithTheirVideos_data();
    void plansCompanionsWithTheirVideos();
    void aGroupMovesTogether();
    void aFailureInTheMiddleOfAGroupIsRolledBack();
    void whatCannotBeRolledBackIsSaid();
};

void TestCompanions::tableHoldsNoVideoExtension()
{
    QSet<QString> seen;
    for (const Companions::Extension& row : Companions::extensions()) {
        const QString extension = row.extension.toString();
        QCOMPARE(extension, extension.toLower());
        // If an extension were in both tables, one video could be taken for the companion of
        // another.
        QVERIFY2(!FilenameParser::videoExtensions().contains(extension), qPrintable(extension));
        QVERIFY2(!seen.contains(extension), qPrintable(extension));
        seen.insert(extension);
        // The table is in lower case, so this also shows that the lookup ignores case, as with
        // "Film.SRT".
        QCOMPARE(Companions::kindOf(QString(u"Film." + extension.toUpper())), row.kind);
    }
    for (const QString& video : FilenameParser::videoExtensions())
        QCOMPARE(Companions::kindOf(QString(u"Film." + video)), std::nullopt);
    // Only what follows the last dot decides the kind; the year, the resolution and the language
    // before it do not matter.
    QCOMPARE(Companions::kindOf(u"Film.2021.1080p.ita.srt"), Companions::Kind::subtitle);
    QCOMPARE(Companions::kindOf(u"Film.nfo"), Companions::Kind::information);
    QCOMPARE(Companions::kindOf(u"Film-poster.jpg"), Companions::Kind::artwork);
    // A name without a dot has no extension, even if the whole name reads like one.
    QCOMPARE(Companions::kindOf(u"srt"), std::nullopt);
}

// The expected companions are compared in order, by character code: a hyphen comes before a dot, a
// dot before an underscore, and capitals before small letters.
void TestCompanions::findsTheCompanionsOfEachListedFile_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<NameMap>("expected");

    QTest::newRow("subtitles with language and forced suffixes, information and artwork")
        << QStringList{u"Film.2021.1080p.mkv"_s, u"Film.2021.1080p.srt"_s, u"Film.2021.1080p.ita.srt"_s,
               u"Film.2021.1080p.en.forced.srt"_s, u"Film.2021.1080p.ass"_s, u"Film.2021.1080p.vtt"_s,
               u"Film.2021.1080p.nfo"_s, u"Film.2021.1080p-poster.jpg"_s, u"Film.2021.1080p-fanart.jpg"_s,
               u"Film.2021.1080p_thumb.png"_s, u"Film.2021.1080p.sup"_s}
        << QStringList{u"Film.2021.1080p.mkv"_s}
        << NameMap{{u"Film.2021.1080p.mkv"_s,
               {u"Film.2021.1080p-fanart.jpg"_s, u"Film.2021.1080p-poster.jpg"_s, u"Film.2021.1080p.ass"_s,
                   u"Film.2021.1080p.en.forced.srt"_s, u"Film.2021.1080p.ita.srt"_s, u"Film.2021.1080p.nfo"_s,
                   u"Film.2021.1080p.srt"_s, u"Film.2021.1080p.sup"_s, u"Film.2021.1080p.vtt"_s,
                   u"Film.2021.1080p_thumb.png"_s}}};
    // The two halves of such a subtitle are matched one by one, each by its own name, and both
    // keep the same language suffix.
    QTest::newRow("a .sub and its .idx") << QStringList{u"Show.S01E01.avi"_s, u"Show.S01E01.sub"_s,
        u"Show.S01E01.idx"_s, u"Show.S01E02.avi"_s, u"Show.S01E02.ita.sub"_s, u"Show.S01E02.ita.idx"_s}
                                         << QStringList{u"Show.S01E01.avi"_s, u"Show.S01E02.avi"_s}
                                         << NameMap{
                                                {u"Show.S01E01.avi"_s, {u"Show.S01E01.idx"_s, u"Show.S01E01.sub"_s}},
                                                {u"Show.S01E02.avi"_s,
                                                    {u"Show.S01E02.ita.idx"_s, u"Show.S01E02.ita.sub"_s}}};
    // "Film.Extended.en.srt" starts with both stems, "Film" and "Film.Extended". The longer one is
    // the closer match, so the file goes with Film.Extended.mkv.
    QTest::newRow("the longer of two stems that are prefixes of each other wins")
        << QStringList{u"Film.mkv"_s, u"Film.Extended.mkv"_s, u"Film.srt"_s, u"Film.en.srt"_s, u"Film.Extended.srt"_s,
               u"Film.Extended.en.srt"_s, u"Film.Extended-poster.jpg"_s}
        << QStringList{u"Film.mkv"_s, u"Film.Extended.mkv"_s}
        << NameMap{{u"Film.mkv"_s, {u"Film.en.srt"_s, u"Film.srt"_s}},
               {u"Film.Extended.mkv"_s,
                   {u"Film.Extended-poster.jpg"_s, u"Film.Extended.en.srt"_s, u"Film.Extended.srt"_s}}};
    // Film.Extended.mkv is on disk but was not listed, so its stem does not compete and its
    // subtitle falls to Film.mkv.
    QTest::newRow("without the longer video listed, its files follow the shorter stem")
        << QStringList{u"Film.mkv"_s, u"Film.Extended.mkv"_s, u"Film.srt"_s, u"Film.Extended.srt"_s}
        << QStringList{u"Film.mkv"_s} << NameMap{{u"Film.mkv"_s, {u"Film.Extended.srt"_s, u"Film.srt"_s}}};
    // "Film.extended.srt" matches "Film" exactly and "FILM.EXTENDED" only when case is ignored, so
    // the shorter exact stem wins. "film.extended.nfo" matches neither exactly, so case is ignored
    // and the longer stem wins.
    QTest::newRow("the exact letter case first, another letter case only when there is none")
        << QStringList{u"Film.mkv"_s, u"FILM.EXTENDED.mkv"_s, u"film.srt"_s, u"Film.extended.srt"_s,
               u"film.extended.nfo"_s}
        << QStringList{u"Film.mkv"_s, u"FILM.EXTENDED.mkv"_s}
        << NameMap{{u"Film.mkv"_s, {u"Film.extended.srt"_s, u"film.srt"_s}},
               {u"FILM.EXTENDED.mkv"_s, {u"film.extended.nfo"_s}}};
    // A dot, a hyphen or an underscore may follow the stem, but not a space, a letter or a digit.
    // Nothing needs to come between separator and extension, as "Film-.jpg" shows.
    QTest::newRow("the stem must end at a separator") << QStringList{u"Film.mkv"_s, u"Filmato.srt"_s, u"Film2.srt"_s,
        u"Film .srt"_s, u"Film-.jpg"_s, u"Film_en.srt"_s,
        u"Other.srt"_s} << QStringList{u"Film.mkv"_s} << NameMap{{u"Film.mkv"_s, {u"Film-.jpg"_s, u"Film_en.srt"_s}}};
    // Film.nfo would match, but it is listed and so is renamed in its own right. Being no video,
    // it gets no companions either.
    QTest::newRow("other videos, other extensions, folders and listed files are not companions")
        << QStringList{u"Film.mkv"_s, u"Film.sample.mkv"_s, u"Film.ita.mp4"_s, u"Film.mkv.part"_s, u"Film.txt"_s,
               u"Film.nfo"_s, u"Film.srt/"_s, u"Film.en.srt"_s}
        << QStringList{u"Film.mkv"_s, u"Film.nfo"_s}
        << NameMap{{u"Film.mkv"_s, {u"Film.en.srt"_s, u"Film.txt"_s}}, {u"Film.nfo"_s, {}}};
    // A companion belongs to one video only, otherwise it would be planned for two moves.
    QTest::newRow("of two videos with one stem, the first listed keeps the companions")
        << QStringList{u"Film.mkv"_s, u"Film.mp4"_s, u"Film.srt"_s} << QStringList{u"Film.mkv"_s, u"Film.mp4"_s}
        << NameMap{{u"Film.mkv"_s, {u"Film.srt"_s}}, {u"Film.mp4"_s, {}}};
    // "Film.srt" and "notes-1.jpg" do match the stems here, but the listed files are not videos.
    QTest::newRow("a file dropped by itself whatever its extension has no companions")
        << QStringList{u"Film"_s, u"Film.srt"_s, u"notes.txt"_s, u"notes-1.jpg"_s}
        << QStringList{u"Film"_s, u"notes.txt"_s} << NameMap{{u"Film"_s, {}}, {u"notes.txt"_s, {}}};
    // Ignoring case has to work for accented letters as well, here for the first letter of the
    // subtitle.
    QTest::newRow("accents and a letter case outside ASCII")
        << QStringList{u"Élan.2020.mkv"_s, u"élan.2020.fra.srt"_s, u"Élan.2020-poster.jpg"_s}
        << QStringList{u"Élan.2020.mkv"_s}
        << NameMap{{u"Élan.2020.mkv"_s, {u"Élan.2020-poster.jpg"_s, u"élan.2020.fra.srt"_s}}};
}

void TestCompanions::findsTheCompanionsOfEachListedFile()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, listed);
    QFETCH(NameMap, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFiles(folder.path(), onDisk);
    QStringList locations;
    QStringList extensions;
    for (const QString& name : listed) {
        // Two spellings of one folder are one folder.
        const QString spelling = locations.size() % 2 ? u"/./"_s : u"/"_s;
        locations.append(folder.path() + spelling + name);
        // A file without an extension is passed with an empty one, so that both lists keep the
        // same length and order.
        extensions.append(FilenameParser::splitExtension(name).extension.value_or(QString()));
    }
    const QList<QStringList> found = Companions::find(locations, extensions);
    NameMap actual;
    // Results come back by position: entry i holds the companions of the file listed at i.
    for (qsizetype i = 0; i < listed.size(); ++i)
        actual.insert(listed.at(i), found.at(i));
    QCOMPARE(actual, expected);
}

void TestCompanions::newNames_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("companion");
    QTest::addColumn<QString>("videoNewName");
    QTest::addColumn<bool>("lowercaseExtension");
    QTest::addColumn<QString>("expected");

    // What follows the video's stem "Film.2021.1080p" is ".ita.srt". It is put after the new stem
    // "Film (2021)".
    QTest::newRow("a language suffix") << u"Film.2021.1080p.mkv"_s << u"Film.2021.1080p.ita.srt"_s
                                       << u"Film (2021).mkv"_s << true << u"Film (2021).ita.srt"_s;
    QTest::newRow("no suffix") << u"Film.2021.mkv"_s << u"Film.2021.nfo"_s << u"Film (2021).mkv"_s << true
                               << u"Film (2021).nfo"_s;
    // The stem is recognised although its case differs. Of the rest, ".EN.Forced" is kept and only
    // ".SRT" becomes lower case.
    QTest::newRow("the extension lower-cased, the suffix as it was")
        << u"Film.2021.MKV"_s << u"film.2021.EN.Forced.SRT"_s << u"Film (2021).mkv"_s << true
        << u"Film (2021).EN.Forced.srt"_s;
    QTest::newRow("the extension kept") << u"Film.2021.MKV"_s << u"Film.2021-Poster.JPG"_s << u"Film (2021).MKV"_s
                                        << false << u"Film (2021)-Poster.JPG"_s;
    // Lower-casing is switched on, yet ".SRT" stays: with no rename of the video there is no
    // reason to touch its companion.
    QTest::newRow("a video that keeps its name keeps its companions'")
        << u"Film.mkv"_s << u"Film.SRT"_s << u"Film.mkv"_s << true << u"Film.SRT"_s;
    // The companion's stem takes the video's new letter case, so that the two names still match
    // exactly.
    QTest::newRow("only the letter case of the video changes")
        << u"film.mkv"_s << u"film.en.srt"_s << u"Film.mkv"_s << true << u"Film.en.srt"_s;
}

void TestCompanions::newNames()
{
    QFETCH(QString, video);
    QFETCH(QString, companion);
    QFETCH(QString, videoNewName);
    QFETCH(bool, lowercaseExtension);
    QFETCH(QString, expected);

    const QString extension = FilenameParser::splitExtension(video).extension.value_or(QString());
    QCOMPARE(RenamePipeline::companionNewName(companion, video, extension, videoNewName, lowercaseExtension), expected);
}

void TestCompanions::plansCompanionsWithTheirVideos_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QStringList>("listed");
    // Every listed file and companion: its status, and for a companion after it its new name.
    QTest::addColumn<NameMap>("expected");

    // The two reasons tell a clash with a planned name in the list from a clash with a file that
    // merely lies in the folder.
    const QString inList = u"conflict: Un altro file dell'elenco prenderebbe lo stesso nome"_s;
    const QString onDiskReason = u"conflict: Nella cartella c'è già un file con questo nome"_s;

    QTest::newRow("every companion ready, the video ready")
        << u"{titolo}< ({anno})>"_s
        << QStringList{u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021-poster.jpg"_s}
        << QStringList{u"Film.2021.mkv"_s}
        << NameMap{{u"Film.2021.mkv"_s, {u"ready"_s}}, {u"Film.2021.ita.srt"_s, {u"ready"_s, u"Film (2021).ita.srt"_s}},
               {u"Film.2021-poster.jpg"_s, {u"ready"_s, u"Film (2021)-poster.jpg"_s}}};
    // Only the .nfo has a conflict. The video takes it over with a reason that names the
    // companion, while the subtitle keeps its own status of ready.
    QTest::newRow("a companion's new name taken on disk holds the video back")
        << u"{titolo}< ({anno})>"_s
        << QStringList{u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021.nfo"_s, u"Film (2021).nfo"_s}
        << QStringList{u"Film.2021.mkv"_s}
        << NameMap{{u"Film.2021.mkv"_s,
                       {u"conflict: Nella cartella c'è già un file con il nuovo nome del file associato "
                        "«Film.2021.nfo»"_s}},
               {u"Film.2021.ita.srt"_s, {u"ready"_s, u"Film (2021).ita.srt"_s}},
               {u"Film.2021.nfo"_s, {onDiskReason, u"Film (2021).nfo"_s}}};
    // The videos become Film.mkv and Film.mp4 and would not clash. Their subtitles would both
    // become Film.srt, so each holds back its own video.
    QTest::newRow("companions of two videos wanting one name hold both back")
        << u"{titolo}"_s << QStringList{u"Film.2019.mkv"_s, u"Film.2019.srt"_s, u"Film.2020.mp4"_s, u"Film.2020.srt"_s}
        << QStringList{u"Film.2019.mkv"_s, u"Film.2020.mp4"_s}
        << NameMap{{u"Film.2019.mkv"_s,
                       {u"conflict: Il file associato «Film.2019.srt» prenderebbe lo stesso nome di un altro file "
                        "dell'elenco"_s}},
               {u"Film.2019.srt"_s, {inList, u"Film.srt"_s}},
               {u"Film.2020.mp4"_s,
                   {u"conflict: Il file associato «Film.2020.srt» prenderebbe lo stesso nome di un altro file "
                    "dell'elenco"_s}},
               {u"Film.2020.srt"_s, {inList, u"Film.srt"_s}}};
    // Film.srt exists on disk, but it is the companion of a listed video. The clash is therefore
    // reported as one within the list.
    QTest::newRow("a companion wants the name another video's companion keeps")
        << u"{titolo}"_s << QStringList{u"Film.mkv"_s, u"Film.srt"_s, u"Film.2020.mp4"_s, u"Film.2020.srt"_s}
        << QStringList{u"Film.mkv"_s, u"Film.2020.mp4"_s}
        << NameMap{{u"Film.mkv"_s, {u"unchanged"_s}}, {u"Film.srt"_s, {u"unchanged"_s, u"Film.srt"_s}},
               {u"Film.2020.mp4"_s,
                   {u"conflict: Il file associato «Film.2020.srt» prenderebbe lo stesso nome di un altro file "
                    "dell'elenco"_s}},
               {u"Film.2020.srt"_s, {inList, u"Film.srt"_s}}};
    // Video and subtitle both find their new name taken. The video shows its own reason and not
    // the one about its companion.
    QTest::newRow("the video's own conflict comes first")
        << u"{titolo}"_s << QStringList{u"Film.2021.mkv"_s, u"Film.mkv"_s, u"Film.2021.srt"_s, u"Film.srt"_s}
        << QStringList{u"Film.2021.mkv"_s}
        << NameMap{{u"Film.2021.mkv"_s, {onDiskReason}}, {u"Film.2021.srt"_s, {onDiskReason, u"Film.srt"_s}}};
    // The old name must not count as a taken new name when the two differ only in case.
    QTest::newRow("a change of letter case alone is ready for the companions too")
        << u"{titolo:iniziali}"_s << QStringList{u"film.mkv"_s, u"film.en.srt"_s, u"film.nfo"_s}
        << QStringList{u"film.mkv"_s}
        << NameMap{{u"film.mkv"_s, {u"ready"_s}}, {u"film.en.srt"_s, {u"ready"_s, u"Film.en.srt"_s}},
               {u"film.nfo"_s, {u"ready"_s, u"Film.nfo"_s}}};
    // The video changes from .MKV to .mkv, but its stem stays the same and so does the subtitle's
    // name. An unchanged companion is no obstacle.
    QTest::newRow("a companion that keeps its name does not hold the video back")
        << u"{titolo}"_s << QStringList{u"Film.MKV"_s, u"Film.srt"_s} << QStringList{u"Film.MKV"_s}
        << NameMap{{u"Film.MKV"_s, {u"ready"_s}}, {u"Film.srt"_s, {u"unchanged"_s, u"Film.srt"_s}}};
    QTest::newRow("a video that keeps its name moves no companion")
        << u"{titolo}"_s << QStringList{u"Film.mkv"_s, u"Film.SRT"_s} << QStringList{u"Film.mkv"_s}
        << NameMap{{u"Film.mkv"_s, {u"unchanged"_s}}, {u"Film.SRT"_s, {u"unchanged"_s, u"Film.SRT"_s}}};
    // The template is plain text without placeholders. With ".mkv" it makes 250 + 4 = 254 bytes,
    // with ".en.forced.srt" 250 + 14 = 264, which is over the limit of 255.
    const QString longTitle(250, u'x');
    // The video's new name fits (254 bytes), the subtitle's would not.
    QTest::newRow("a companion name too long for the file system")
        << longTitle << QStringList{u"Film.mkv"_s, u"Film.en.forced.srt"_s} << QStringList{u"Film.mkv"_s}
        << NameMap{{u"Film.mkv"_s,
                       {u"conflict: Il nuovo nome del file associato «Film.en.forced.srt» sarebbe più lungo di 255 "
                        "byte"_s}},
               {u"Film.en.forced.srt"_s,
                   {u"conflict: Il nuovo nome sarebbe più lungo di 255 byte"_s, longTitle + u".en.forced.srt"_s}}};
}

void TestCompanions::plansCompanionsWithTheirVideos()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, listed);
    QFETCH(NameMap, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFiles(folder.path(), onDisk);
    struct File
    {
        QString location;
        QString extension;
        MediaInfo info;
        QList<RenamePipeline::Companion> companions;
    };
    QList<File> files;
    QStringList locations;
    QStringList extensions;
    for (const QString& name : listed) {
        File file{folder.path() + u'/' + name, FilenameParser::splitExtension(name).extension.value_or(QString()),
            FilenameParser::parse(name), {}};
        locations.append(file.location);
        extensions.append(file.extension);
        files.append(file);
    }
    const QList<QStringList> found = Companions::find(locations, extensions);
    // The companions are filled in once the list of files is complete. The plan is given pointers
    // to them, so the list must not change after this loop.
    for (qsizetype i = 0; i < files.size(); ++i) {
        for (const QString& name : found.at(i))
            files[i].companions.append({name});
    }

    const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(pattern);
    QVERIFY(compiled);
    const RenameTemplate options{{}, {}, pattern, u" "_s, false, true};
    RenamePipeline::Settings settings;
    // The settings only point at the template and the options, so both must outlive the call to
    // plan().
    settings.compiled = &compiled.value();
    settings.options = &options;
    const RenamePipeline::Plan plan = RenamePipeline::plan(
        files.size(),
        [&files](qsizetype i) {
            // The entry is built on request for file i and refers to the companions kept in the
            // list above instead of to a local copy.
            return RenamePipeline::Entry{
                files.at(i).location, files.at(i).extension, files.at(i).info, &files.at(i).companions};
        },
        settings);
    NameMap actual;
    for (qsizetype i = 0; i < files.size(); ++i) {
        actual.insert(listed.at(i), {statusText(plan.statuses.at(i))});
        // The statuses follow the order of the companions handed in, which lets the loop below
        // pair them by index.
        const std::span<const RenameStatus> statuses = plan.companionStatusesOf(i);
        for (qsizetype c = 0; c < files.at(i).companions.size(); ++c) {
            const QString& name = files.at(i).companions.at(c).name;
            // A listed file is never a companion as well, so this does not overwrite an entry of
            // the outer loop.
            actual.insert(name,
                {statusText(statuses[static_cast<size_t>(c)]),
                    RenamePipeline::companionNewName(name, listed.at(i), files.at(i).extension,
                        plan.renames.at(i).newName, options.lowercaseExtension)});
        }
    }
    QCOMPARE(actual, expected);
}

namespace {

// Runs one group through the batch executor, the video first, written ahead to a journal in the
// given folder.
RenameBatch::Result runGroup(const QList<RenamePlanner::Rename>& renames, const QString& journalFolder)
{
    RenameBatch::Request request;
    QList<Renamer::Move> group;
    for (const RenamePlanner::Rename& rename : renames) {
        // A rename that cannot be planned is a mistake in the test itself, so it stops the program
        // and is not reported as an outcome.
        const auto move = Renamer::plan(rename.location, rename.newName);
        if (!move)
            qFatal("a test move cannot be planned");
        // The order is kept, and with it the rule that the video comes first: the batch moves the
        // files of a group one after the other.
        group.append(*move);
    }
    request.groups.append(group);
    RenameBatch::Options options;
    options.journalFolder = journalFolder;
    return RenameBatch::run(request, options);
}

QList<RenameBatch::Outcome::Kind> kindsOf(const RenameBatch::Result& result)
{
    QList<RenameBatch::Outcome::Kind> kinds;
    for (const RenameBatch::Outcome& outcome : result.outcomes)
        kinds.append(outcome.kind);
    return kinds;
}

} // namespace

void TestCompanions::aGroupMovesTogether()
{
    QTemporaryDir folder;
    QTemporaryDir journal;
    QVERIFY(folder.isValid() && journal.isValid());
    writeFiles(folder.path(), {u"film.mkv"_s, u"film.en.srt"_s, u"film-poster.jpg"_s});
    const QString root = folder.path() + u'/';
    // The names change only in letter case. The listing below includes hidden files, so it also
    // shows that no temporary name remains.
    const RenameBatch::Result result
        = runGroup({{root + u"film.mkv"_s, u"Film.mkv"_s}, {root + u"film.en.srt"_s, u"Film.en.srt"_s},
                       {root + u"film-poster.jpg"_s, u"Film-poster.jpg"_s}},
            journal.path());
    QCOMPARE(result.count(RenameBatch::Outcome::Kind::renamed), 3);
    QCOMPARE(filesIn(folder.path()),
        (QMap<QString, QString>{{u"Film.mkv"_s, u"film.mkv"_s}, {u"Film.en.srt"_s, u"film.en.srt"_s},
            {u"Film-poster.jpg"_s, u"film-poster.jpg"_s}}));
    // The journal holds the companions in their video's group, the video first.
    const QList<JournalBatch> batches = RenameJournal::readAll(journal.path());
    QCOMPARE(batches.size(), 1);
    const std::optional<JournalBatch> read = RenameJournal::read(batches.first().path, true);
    QVERIFY(read);
    // One group number is kept for each move. Three zeros mean that all three files belong to the
    // first group.
    QCOMPARE(read->groups, (QList<int>{0, 0, 0}));
    QCOMPARE(read->moves.first().from, root + u"film.mkv"_s);
    QCOMPARE(read->count(MoveStatus::done), 3);
}

void TestCompanions::aFailureInTheMiddleOfAGroupIsRolledBack()
{
    QTemporaryDir folder;
    QTemporaryDir journal;
    QVERIFY(folder.isValid() && journal.isValid());
    // The .nfo stands third so that the failure finds two files already moved and one not yet
    // tried.
    const QStringList names{u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021.nfo"_s, u"Film.2021.jpg"_s};
    writeFiles(folder.path(), names);
    const QString root = folder.path() + u'/';
    // Another program takes the .nfo's new name just before it moves.
    Platform::setBeforeMoveHook([&](const QString& from, const QString&) {
        // Only the move away from the old name matches. The files that are rolled back start from
        // "Film (2021)" names and do not set this off again.
        if (from.endsWith(u"Film.2021.nfo"))
            writeFiles(folder.path(), {u"Film (2021).nfo"_s});
    });
    const RenameBatch::Result result
        = runGroup({{root + names[0], u"Film (2021).mkv"_s}, {root + names[1], u"Film (2021).ita.srt"_s},
                       {root + names[2], u"Film (2021).nfo"_s}, {root + names[3], u"Film (2021).jpg"_s}},
            journal.path());
    // The hook refers to local variables of this test, so it is removed as soon as the batch is
    // done.
    Platform::setBeforeMoveHook({});
    using Kind = RenameBatch::Outcome::Kind;
    // Video and subtitle had moved and went back, the .nfo failed, and the picture was skipped
    // without an attempt.
    QCOMPARE(kindsOf(result),
        (QList<Kind>{Kind::revertedWithGroup, Kind::revertedWithGroup, Kind::failed, Kind::skippedWithGroup}));
    // The four files have their old names and contents, and the file that took the .nfo's new name
    // is still there.
    QCOMPARE(filesIn(folder.path()),
        (QMap<QString, QString>{{names[0], names[0]}, {names[1], names[1]}, {names[2], names[2]}, {names[3], names[3]},
            {u"Film (2021).nfo"_s, u"Film (2021).nfo"_s}}));
    // The move refused to replace what appeared after the check.
    QCOMPARE(std::get<Platform::FileSystemError>(result.outcomes.at(2).error->error).code, EEXIST);
    // The video's reason names the companion.
    QVERIFY(result.outcomes.at(0).reason.contains(u"«Film.2021.nfo»"));
    // With no names in the last argument, the text says that the whole group kept its old names.
    QCOMPARE(RenameGroup::companionFailure(names[2], u"Motivo."_s, {}),
        u"Il file associato «Film.2021.nfo» non si è potuto rinominare, perciò il video e i suoi file associati "
        "hanno tenuto il nome di prima. Motivo."_s);
    // With names given, the text drops that claim and lists the files that could not be brought
    // back.
    QCOMPARE(RenameGroup::companionFailure(names[2], u"Motivo."_s, {u"Film (2021).mkv"_s, u"Film (2021).srt"_s}),
        u"Il file associato «Film.2021.nfo» non si è potuto rinominare. Motivo. Non è stato possibile riportare al "
        "nome di prima: «Film (2021).mkv», «Film (2021).srt»."_s);
}

void TestCompanions::whatCannotBeRolledBackIsSaid()
{
    QTemporaryDir folder;
    QTemporaryDir journal;
    QVERIFY(folder.isValid() && journal.isValid());
    writeFiles(folder.path(), {u"Film.2021.mkv"_s, u"Film.2021.srt"_s});
    const QString root = folder.path() + u'/';
    // The subtitle cannot move, and by then another file has taken the video's old name.
    Platform::setBeforeMoveHook([&](const QString& from, const QString&) {
        if (from.endsWith(u"Film.2021.srt")) {
            // The first name blocks the subtitle's move, the second the video's way back. The
            // video has already left its old name by now, so this creates a new file and does not
            // overwrite the video.
            writeFiles(folder.path(), {u"Film (2021).srt"_s, u"Film.2021.mkv"_s});
        }
    });
    const RenameBatch::Result result = runGroup(
        {{root + u"Film.2021.mkv"_s, u"Film (2021).mkv"_s}, {root + u"Film.2021.srt"_s, u"Film (2021).srt"_s}},
        journal.path());
    Platform::setBeforeMoveHook({});
    // The video keeps its new name, and the journal says so.
    using Kind = RenameBatch::Outcome::Kind;
    // The video counts as renamed and not as reverted, because the outcome tells where the file
    // really is, even though its group failed.
    QCOMPARE(kindsOf(result), (QList<Kind>{Kind::renamed, Kind::failed}));
    const QList<JournalBatch> batches = RenameJournal::readAll(journal.path());
    QCOMPARE(batches.size(), 1);
    // Were the video recorded as failed, the journal would place it under its old name, where
    // another file now lies.
    QCOMPARE(batches.first().statuses, (QList<MoveStatus>{MoveStatus::done, MoveStatus::failed}));
    // Nothing was replaced.
    QCOMPARE(filesIn(folder.path()),
        (QMap<QString, QString>{{u"Film (2021).mkv"_s, u"Film.2021.mkv"_s}, {u"Film.2021.mkv"_s, u"Film.2021.mkv"_s},
            {u"Film.2021.srt"_s, u"Film.2021.srt"_s}, {u"Film (2021).srt"_s, u"Film (2021).srt"_s}}));
}

QTEST_GUILESS_MAIN(TestCompanions)
#include "tst_companions.moc"
