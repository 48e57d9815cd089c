// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/mediainfo.h"
#include "rename/filepaths.h"
#include "rename/folderlistings.h"
#include "rename/keyhash.h"
#include "rename/renamepipeline.h"
#include "statustext.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One listed video with the names of its companions.
struct Video
{
    // The whole path, folder and file name together. The name has to end in a dot and the
    // extension below, since the companions' new names are worked out from both.
    QString location;
    QString extension;
    // Only the title is filled in by these tests, and the pattern {titolo} turns it into the stem
    // of the new name.
    MediaInfo info;
    // planOf() hands the pipeline a pointer to this list, so the video has to stay in place until
    // the plan is made.
    QList<RenamePipeline::Companion> companions;
};

// Every status of a plan as text: each video's, then its companions'.
QStringList shown(const RenamePipeline::Plan& plan)
{
    QStringList texts;
    // Renames and statuses run in parallel, one of each per video, so one index serves both.
    for (qsizetype i = 0; i < plan.statuses.size(); ++i) {
        texts.append(plan.renames.at(i).newName + u": "_s + statusText(plan.statuses.at(i)));
        // Companions follow their video, indented by two spaces and without their names. A video
        // with three companions therefore takes four entries, which is how listingsChangeNoPlan()
        // finds the second video at index 4.
        for (const RenameStatus& status : plan.companionStatusesOf(i))
            texts.append(u"  "_s + statusText(status));
    }
    return texts;
}

// Compiles the pattern, fills in the settings and runs the pipeline once, so that the tests differ
// only in what they pass. By default there are no listings and no slice runner. Where an empty
// existence test is passed, the conflicts expected come from real files.
RenamePipeline::Plan planOf(const QList<Video>& videos, const RenameTemplate& options,
    const RenamePlanner::ExistenceTest& exists, const FolderListings* listings = nullptr,
    const RenamePipeline::SliceRunner& runSlices = {})
{
    const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(options.pattern);
    // A pattern that does not compile is a mistake in the test itself, so the run ends here,
    // before value() is called on an error.
    if (!compiled)
        qFatal("the test's pattern does not compile");
    RenamePipeline::Settings settings;
    // The settings keep only the addresses of the compiled pattern and the options. Both outlive
    // the call to plan() below, and neither may be a temporary.
    settings.compiled = &compiled.value();
    settings.options = &options;
    settings.exists = exists;
    settings.listings = listings;
    settings.runSlices = runSlices;
    return RenamePipeline::plan(
        videos.size(),
        [&videos](qsizetype i) {
            // This has to be a reference into the list. The entry carries the address of the
            // video's companions, which would dangle as soon as the lambda returned if the video
            // were copied here.
            const Video& video = videos.at(i);
            return RenamePipeline::Entry{video.location, video.extension, video.info, &video.companions};
        },
        settings);
}

// The same plan read plainly: every video and companion one rename of the planner's, whole keys and
// all, then the two rules of companions (a name too long, a video held back by its companion).
QStringList plainPlan(const QList<Video>& videos, const RenameTemplate& options,
    const RenamePlanner::ExistenceTest& exists, const QStringList& newNames)
{
    // One flat list holds the videos and companions of the whole plan, each video directly
    // followed by its own companions. The new names of the videos come from the caller, so this
    // reading judges statuses and does not check how a title becomes a name.
    QList<RenamePlanner::Rename> renames;
    QList<qsizetype> videoAt;
    for (qsizetype i = 0; i < videos.size(); ++i) {
        const Video& video = videos.at(i);
        // Noted before the video is appended, so it is the video's own index in the flat list.
        // Videos with two, no and one companion start at 0, 3 and 4.
        videoAt.append(renames.size());
        renames.append({video.location, newNames.at(i)});
        for (const RenamePipeline::Companion& companion : video.companions) {
            // A companion stays in its video's folder, so its location is the video's path with
            // the last part replaced.
            renames.append({FilePaths::sibling(video.location, companion.name),
                RenamePipeline::companionNewName(companion.name, FilePaths::fileName(video.location), video.extension,
                    newNames.at(i), options.lowercaseExtension)});
        }
    }
    // Everything is planned in a single call, so that a companion which wants the same name as
    // another video or another video's companion is counted as wanted twice.
    const QList<RenameStatus> flat = RenamePlanner::plan(renames, exists);
    // The planner returns statuses, while the rules below need verdicts, so each verdict is turned
    // into its status and compared. The verdict tooLong is missing from the list because the
    // planner does not give it: it is only set further down.
    const auto verdictOf = [](const RenameStatus& status) {
        for (const RenamePlanner::Verdict verdict : {RenamePlanner::Verdict::unchanged, RenamePlanner::Verdict::ready,
                 RenamePlanner::Verdict::wantedTwice, RenamePlanner::Verdict::takenOnDisk}) {
            if (RenamePlanner::statusOf(verdict) == status)
                return verdict;
        }
        qFatal("a status of no rule");
    };
    QStringList texts;
    for (qsizetype i = 0; i < videos.size(); ++i) {
        // Starts as the planner's own answer for the video and may still be replaced by a conflict
        // over one of its companions.
        RenameStatus status = flat.at(videoAt.at(i));
        QStringList companionTexts;
        for (qsizetype c = 0; c < videos.at(i).companions.size(); ++c) {
            const RenamePlanner::Rename& rename = renames.at(videoAt.at(i) + 1 + c);
            // The companions stand right after their video, hence the 1: companion 0 of a video at
            // index 3 is found at index 4.
            RenamePlanner::Verdict verdict = verdictOf(flat.at(videoAt.at(i) + 1 + c));
            // The limit counts UTF-8 bytes, not characters. A stem of 250 letters with ".srt"
            // makes 254 bytes and passes, with ".ita.srt" it makes 258 and is too long. The length
            // replaces any conflict found by the planner, but a name that does not change is left
            // alone.
            if (verdict != RenamePlanner::Verdict::unchanged && rename.newName.toUtf8().size() > 255)
                verdict = RenamePlanner::Verdict::tooLong;
            companionTexts.append(u"  "_s + statusText(RenamePlanner::statusOf(verdict)));
            const bool blocks
                = verdict != RenamePlanner::Verdict::unchanged && verdict != RenamePlanner::Verdict::ready;
            // Only a video that is ready can be held back; one that is unchanged or already in
            // conflict keeps its status. After the first blocking companion the status is no
            // longer ready, so that companion is the one named in the reason.
            if (blocks && status.kind() == RenameStatus::Case::ready)
                status = RenamePlanner::companionConflict(verdict, videos.at(i).companions.at(c).name);
        }
        // The companions had to be judged first, but the video's text goes in front of theirs, as
        // shown() has it.
        texts.append(newNames.at(i) + u": "_s + statusText(status));
        texts.append(companionTexts);
    }
    return texts;
}

// A clock for the listings that runs as the system's, moved on by an offset, so that a folder changed
// a moment ago can be as old as a test needs.
struct TestClock
{
    // In nanoseconds, added to the time of the system. A test may change it while listings are
    // already using the clock.
    qint64 offset = 0;

    // The function returned holds a pointer to this clock, so a later change of the offset takes
    // effect at once, and the clock must outlive the listings built with it. The tests declare it
    // before them for that reason.
    std::function<qint64()> function()
    {
        // Milliseconds become nanoseconds, the unit of the offset. Today's time in nanoseconds is
        // about a fifth of what a qint64 can hold, which leaves ample room for the offset.
        return [this] { return QDateTime::currentMSecsSinceEpoch() * 1'000'000 + offset; };
    }
};

// Ten times the age from which a folder is trusted, so that the time the test itself takes does
// not matter.
constexpr qint64 longAfter = 10 * FolderListings::trustAfterNanoseconds;

// Creates empty files in a folder given without its final slash. A failure ends the whole run,
// because a QVERIFY in here would return from this helper only and let the test go on without its
// files.
void writeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write a test file");
    }
}

} // namespace

// Qt Test runs the private slots one by one and calls a slot ending in _data first, to get the
// rows for the slot of the same name. The class has no fields, so no test depends on what another
// one left behind.
class TestRenamePipeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithThePlainReading();
    void aLongListAgreesOnAnyThreads();
    void coarseKeysJoinWhatFileSystemsConfuse_data();
    void coarseKeysJoinWhatFileSystemsConfuse();
    void coarseKeysOfEveryCharacterAsIfDecomposed();
    void listingsRuleOutOnlyWhatIsSurelyFree_data();
    void listingsRuleOutOnlyWhatIsSurelyFree();
    void listingsFollowTheFolder();
    void listingsChangeNoPlan();
};

void TestRenamePipeline::agreesWithThePlainReading()
{
    // Pieces that test the shortcuts: letter case within and beyond ASCII, both normal forms,
    // Greek sigmas, German sharp s, relative and untidy folders, names that meet.
    const QStringList folders{u"/m/f/"_s, u"/M/F/"_s, u"/m/./f//"_s, u"/m/x/../f/"_s, u"m/f/"_s, u"/\u00c9t\u00e9/"_s,
        u"/E\u0301te\u0301/"_s};
    // The last stem has a dot of its own, so the extension of "Film.2021.mkv" cannot be found by
    // looking for the first dot.
    const QStringList stems{u"film"_s, u"Film"_s, u"FILM"_s, u"caf\u00e9"_s, u"cafe\u0301"_s, u"CAF\u00c9"_s,
        u"\u03a3\u039f\u03a6\u0399\u0391\u03a3"_s, u"stra\u00dfe"_s, u"Film.2021"_s};
    // "STRASSE" and "straße" share a coarse key, yet in lower case they remain two different
    // names, so an equal hash alone must not make a conflict. The title of 250 letters takes
    // companions past the limit of 255 bytes.
    const QStringList titles{u"Film"_s, u"film"_s, u"Caf\u00e9"_s, u"cafe\u0301"_s,
        u"\u03c3\u03bf\u03c6\u03b9\u03b1\u03c2"_s, u"STRASSE"_s, u"stra\u00dfe"_s, QString(250, u'x'),
        u"Film (2021)"_s};
    const QStringList rests{
        u".srt"_s, u".SRT"_s, u".ita.srt"_s, u"-poster.JPG"_s, u".en.forced.srt"_s, u"_x.nfo"_s, u".it\u00e0.srt"_s};
    const QStringList extensions{u"mkv"_s, u"MKV"_s, u"mp4"_s};
    // The seed is fixed, so each run builds the same lists and a failure can be repeated.
    QRandomGenerator random(20260603);
    const auto pick = [&random](const QStringList& list) { return list.at(random.bounded(list.size())); };
    // About one path in four exists. The path is cleaned and put in lower case before it is
    // hashed, so "/M/F/Film.mkv" and "/m/./f//film.mkv" get the same answer and the two plans may
    // ask with different spellings.
    const auto exists = [](const QString& path) { return qHash(QDir::cleanPath(path).toLower()) % 4 == 0; };
    for (int round = 0; round < 1500; ++round) {
        // Even rounds make companions with Companion::of(), which is told the video's name and
        // extension, and odd rounds give the companion's name alone. Both ways have to lead to the
        // same plan.
        const bool tails = round % 2 == 0;
        RenameTemplate options{{}, {}, u"{titolo}"_s, u" "_s, false, random.bounded(2) == 0};
        QList<Video> videos;
        // The upper bound is excluded, so a list has one to five videos. Short lists over few
        // folders and names make them meet often.
        const int size = random.bounded(1, 6);
        for (int i = 0; i < size; ++i) {
            const QString stem = pick(stems);
            const QString extension = pick(extensions);
            const QString name = stem + u'.' + extension;
            Video video{pick(folders) + name, extension, {}, {}};
            video.info.title = pick(titles);
            // None to three companions. The pieces are drawn independently, so a video may list
            // the same companion twice, and both then want one name.
            for (int c = random.bounded(4); c > 0; --c) {
                // Mostly the video's stem, sometimes in another letter case.
                const QString companionStem = random.bounded(4) == 0 ? stem.toUpper() : stem;
                const QString companion = companionStem + pick(rests);
                video.companions.append(tails ? RenamePipeline::Companion::of(companion, name, extension)
                                              : RenamePipeline::Companion{companion});
            }
            videos.append(video);
        }
        const RenamePipeline::Plan plan = planOf(videos, options, exists);
        QStringList newNames;
        for (const RenamePlanner::Rename& rename : plan.renames)
            newNames.append(rename.newName);
        const QStringList expected = plainPlan(videos, options, exists, newNames);
        const QStringList actual = shown(plan);
        // Compared by hand instead of with QCOMPARE, so that the message can describe the random
        // list that failed along with both plans.
        if (actual != expected) {
            QStringList described;
            for (const Video& video : std::as_const(videos)) {
                QStringList names;
                for (const RenamePipeline::Companion& companion : video.companions)
                    names.append(companion.name);
                described.append(video.location + u" (" + names.join(u", ") + u")");
            }
            QFAIL(qPrintable(described.join(u"; "_s) + u"\nexpected "_s + expected.join(u" | "_s) + u"\nactual   "_s
                + actual.join(u" | "_s)));
        }
    }
}

void TestRenamePipeline::aLongListAgreesOnAnyThreads()
{
    // Long enough for the destinations to be told apart in parts, with many that meet: whatever
    // way the slices are cut and whichever threads run them, the plan is the plain one.
    QRandomGenerator random(20261219);
    const QStringList titles{u"Film"_s, u"film"_s, u"Caf\u00e9"_s, u"cafe\u0301"_s, u"STRASSE"_s, u"stra\u00dfe"_s};
    const QStringList rests{u".srt"_s, u".ita.srt"_s, u"-poster.JPG"_s, u".nfo"_s};
    QList<Video> videos;
    for (int i = 0; i < 6000; ++i) {
        const QString stem = u"Video %1"_s.arg(i);
        // The current names are all different and lie in one folder, so conflicts within the list
        // come from the titles alone.
        Video video{u"/m/f/"_s + stem + u".mkv"_s, u"mkv"_s, {}, {}};
        // A few titles alone, which many videos take, and many numbered ones, which only some do.
        const QString title = titles.at(random.bounded(titles.size()));
        // About 750 of the 6000 videos take one of the six bare titles and so meet many others.
        // The rest draw a number below 20000, and only a few of them collide.
        video.info.title = random.bounded(8) == 0 ? title : title + u' ' + QString::number(random.bounded(20000));
        for (int c = random.bounded(4); c > 0; --c)
            video.companions.append(RenamePipeline::Companion::of(
                stem + rests.at(random.bounded(rests.size())), stem + u".mkv"_s, u"mkv"_s));
        videos.append(video);
    }
    const RenameTemplate options{{}, {}, u"{titolo}"_s, u" "_s, false, true};
    const auto exists = [](const QString& path) { return qHash(QDir::cleanPath(path).toLower()) % 4 == 0; };
    // Uneven slices, the last first, on three threads.
    const RenamePipeline::SliceRunner threads
        = [](qsizetype count, const std::function<void(qsizetype, qsizetype)>& work) {
              // The slices cover the whole range without gaps or overlaps and differ in length:
              // [0, 97), [97, 291), [291, 679), [679, 855) and so on. The last is cut at count,
              // and a count of zero gives none.
              std::vector<std::pair<qsizetype, qsizetype>> slices;
              for (qsizetype begin = 0; begin < count;) {
                  const qsizetype end = std::min(count, begin + 97 + begin % 300);
                  slices.emplace_back(begin, end);
                  begin = end;
              }
              // Shared by the threads. Each next++ hands out a number once, so no slice is run
              // twice or left out, whichever thread is faster.
              std::atomic<size_t> next{0};
              std::vector<std::thread> running;
              for (int t = 0; t < 3; ++t) {
                  running.emplace_back([&] {
                      for (size_t i = next++; i < slices.size(); i = next++)
                          work(slices[slices.size() - 1 - i].first, slices[slices.size() - 1 - i].second);
                  });
              }
              // The threads use slices, next and work by reference, so they must end before this
              // function returns. The caller also relies on every slice being done by then, and
              // destroying a thread that was not joined would end the program.
              for (std::thread& thread : running)
                  thread.join();
          };
    const RenamePipeline::Plan alone = planOf(videos, options, exists);
    QStringList newNames;
    for (const RenamePlanner::Rename& rename : alone.renames)
        newNames.append(rename.newName);
    const QStringList expected = plainPlan(videos, options, exists, newNames);
    // Makes sure that the list really holds names wanted twice; without them the comparisons below
    // would say little about how destinations are told apart.
    QVERIFY(expected.join(u'\n').contains(u"stesso nome"_s));
    QCOMPARE(shown(alone), expected);
    QCOMPARE(shown(planOf(videos, options, exists, nullptr, threads)), expected);
}

void TestRenamePipeline::coarseKeysJoinWhatFileSystemsConfuse_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("letter case") << u"Film (2021).ita.srt"_s << u"FILM (2021).ITA.SRT"_s;
    QTest::newRow("precomposed and decomposed") << u"caf\u00e9.srt"_s << u"CAFE\u0301.srt"_s;
    // Lower case alone leaves the sharp s as it is, so the coarse key needs the full folding, in
    // which one letter becomes two.
    QTest::newRow("sharp s folded") << u"Stra\u00dfe.srt"_s << u"STRASSE.srt"_s;
    QTest::newRow("capital sharp s") << u"STRA\u1e9eE.srt"_s << u"strasse.srt"_s;
    QTest::newRow("a ligature") << u"\ufb01lm.srt"_s << u"Film.srt"_s;
    QTest::newRow("the Kelvin sign") << u"\u212aino.srt"_s << u"kino.srt"_s;
    QTest::newRow("a dotless i, upper case I") << u"f\u0131lm.srt"_s << u"FILM.srt"_s;
    QTest::newRow("a capital I with a dot") << u"\u0130zmir.srt"_s << u"i\u0307zmir.srt"_s;
    QTest::newRow("a long s") << u"\u017fera.srt"_s << u"Sera.srt"_s;
    // The capital sigma stands for both small forms, the one within a word and the one at its end,
    // so all three must count as the same letter.
    QTest::newRow("Greek sigmas") << u"\u03a3\u039f\u03a6\u0399\u0391\u03a3.srt"_s
                                  << u"\u03c3\u03bf\u03c6\u03b9\u03b1\u03c2.srt"_s;
}

void TestRenamePipeline::coarseKeysJoinWhatFileSystemsConfuse()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(KeyHash::ofCoarseKey(first).value, KeyHash::ofCoarseKey(second).value);
    // Made in two pieces, stem and rest, as a companion's new name is, the hash is the same.
    for (const QString& name : {first, second}) {
        // The first dot splits the name, so "Film (2021).ita.srt" gives ".ita.srt" as the rest.
        // The rest of every row is plain ASCII, which ofAsciiKey() is used for here.
        const qsizetype dot = name.indexOf(u'.');
        QCOMPARE(KeyHash::ofCoarseKey(name.first(dot)).then(KeyHash::ofAsciiKey(name.sliced(dot))).value,
            KeyHash::ofCoarseKey(name).value);
    }
    // A hash that gave the same value for everything would pass the checks above, so an unrelated
    // name must differ.
    QVERIFY(KeyHash::ofCoarseKey(first).value != KeyHash::ofCoarseKey(u"Other.srt"_s).value);
}

void TestRenamePipeline::coarseKeysOfEveryCharacterAsIfDecomposed()
{
    // A text with a character beyond the first plane is decomposed as a whole before it is read;
    // others are read unit by unit. Both readings must give one hash for every character, alone
    // and beside others.
    const QString mark = u"\U0001F600"_s;
    const KeyHash::Hash markHash = KeyHash::ofCoarseKey(mark);
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        // Half of a surrogate pair is not a character by itself, so these 2048 units are left out.
        if (QChar::isSurrogate(unit))
            continue;
        const QString character(QChar(static_cast<char16_t>(unit)));
        // The character stands once between ASCII letters, where a combining mark attaches to the
        // "a", and once between letters beyond ASCII.
        const std::array<QString, 2> texts{
            QString(u"a"_s + character + u"Z.srt"_s), QString(u"\u0416"_s + character + u"\u4e2d"_s)};
        for (const QString& text : texts) {
            // The left side reads mark and text together, the right side reads the text on its own
            // and joins the two hashes. They agree only if both ways of decomposing do.
            if (KeyHash::ofCoarseKey(QString(mark + text)).value != markHash.then(KeyHash::ofCoarseKey(text)).value)
                QFAIL(qPrintable(u"U+%1 in \"%2\""_s.arg(quint32(unit), 4, 16, QChar(u'0')).arg(text)));
        }
    }
}

void TestRenamePipeline::listingsRuleOutOnlyWhatIsSurelyFree_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("name");
    // True where the listing alone may answer that the name is free. False means that it must not,
    // even if the disk would tell the two names apart.
    QTest::addColumn<bool>("free");

    QTest::newRow("nothing like it") << QStringList{u"Film.srt"_s, u"Other.nfo"_s} << u"Film (2021).srt"_s << true;
    QTest::newRow("the name itself") << QStringList{u"Film (2021).srt"_s} << u"Film (2021).srt"_s << false;
    QTest::newRow("another letter case") << QStringList{u"film (2021).SRT"_s} << u"Film (2021).srt"_s << false;
    QTest::newRow("another normal form") << QStringList{u"Cafe\u0301.srt"_s} << u"Caf\u00e9.srt"_s << false;
    QTest::newRow("a folder of that name") << QStringList{u"Film (2021).nfo/"_s} << u"Film (2021).nfo"_s << false;
    QTest::newRow("a hidden file") << QStringList{u".Film.srt"_s} << u".film.srt"_s << false;
    // The file is there and the answer is still free: names with a video extension are not kept in
    // a listing. For such a name this answer says nothing, and the disk has to be asked.
    QTest::newRow("a name with a video extension is none") << QStringList{u"Film.mkv"_s} << u"Film.mkv"_s << true;
}

void TestRenamePipeline::listingsRuleOutOnlyWhatIsSurelyFree()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, name);
    QFETCH(bool, free);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& entry : onDisk) {
        // A final slash in the data marks a folder, and chopped(1) removes it again for the name.
        if (entry.endsWith(u'/'))
            QVERIFY(QDir(folder.path()).mkdir(entry.chopped(1)));
        else
            writeFiles(folder.path(), {entry});
    }
    // The folder has only just been written, and the clock set ahead makes it old enough to be
    // trusted at the first refresh.
    TestClock clock{longAfter};
    FolderListings listings(clock.function());
    // Listings know a folder by its path with the final slash, and lookups have to use the same
    // spelling.
    const QString key = folder.path() + u'/';
    listings.refresh({key});
    QCOMPARE(listings.lookUp(key, KeyHash::ofCoarseKey(name).value) == FolderListings::Answer::free, free);
    // A folder that is not listed is asked of the disk.
    QCOMPARE(listings.lookUp(u"/elsewhere/"_s, KeyHash::ofCoarseKey(name).value), FolderListings::Answer::askTheDisk);
}

void TestRenamePipeline::listingsFollowTheFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString key = folder.path() + u'/';
    const quint64 name = KeyHash::ofCoarseKey(u"Film.srt").value;
    TestClock clock;
    FolderListings listings(clock.function());
    // Just changed: a change in the same tick of the file system's clock could not show.
    writeFiles(folder.path(), {u"a.srt"_s});
    listings.refresh({key});
    QCOMPARE(listings.lookUp(key, name), FolderListings::Answer::askTheDisk);
    // Refreshing again does not help while the folder is still young; it takes time, not a second
    // look.
    listings.refresh({key});
    QCOMPARE(listings.lookUp(key, name), FolderListings::Answer::askTheDisk);

    // Old enough, it is listed again and trusted.
    clock.offset = longAfter;
    listings.refresh({key});
    QCOMPARE(listings.lookUp(key, name), FolderListings::Answer::free);
    // A file that appears changes the folder, which is listed again.
    writeFiles(folder.path(), {u"FILM.SRT"_s});
    listings.refresh({key});
    // "FILM.SRT" and "Film.srt" have the same coarse key, so the name is no longer surely free.
    QCOMPARE(listings.lookUp(key, name), FolderListings::Answer::askTheDisk);
    QVERIFY(QFile::remove(folder.filePath(u"FILM.SRT"_s)));
    listings.refresh({key});
    QCOMPARE(listings.lookUp(key, name), FolderListings::Answer::free);
    // A folder that is gone, or one no longer asked for, is not listed.
    listings.refresh({});
    QCOMPARE(listings.lookUp(key, name), FolderListings::Answer::askTheDisk);
    listings.refresh({u"/nowhere/at/all/"_s});
    QCOMPARE(listings.lookUp(u"/nowhere/at/all/", name), FolderListings::Answer::askTheDisk);
}

void TestRenamePipeline::listingsChangeNoPlan()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Names the new ones meet in another letter case or normal form (asked of the disk, which here
    // tells them apart) and as they are (conflicts).
    writeFiles(folder.path(),
        {u"Film.2021.mkv"_s, u"Film.2021.srt"_s, u"Film.2021.ITA.srt"_s, u"Film.2021-poster.jpg"_s, u"Film.ita.srt"_s,
            u"FILM-POSTER.JPG"_s, u"Film.srt"_s, u"Caf\u00e9.2020.mp4"_s, u"Caf\u00e9.2020.nfo"_s, u"Cafe\u0301.nfo"_s,
            u"Caf\u00e9.nfo"_s, u"Other.2019.mkv"_s, u"Other.2019.srt"_s});
    TestClock clock{longAfter};
    const QString root = folder.path() + u'/';
    const auto video = [&](const QString& name, const QString& title, const QStringList& companions) {
        // Taken after the last dot, so "Film.2021.mkv" gives "mkv" and the year stays in the stem.
        const QString extension = name.sliced(name.lastIndexOf(u'.') + 1);
        Video made{root + name, extension, {}, {}};
        made.info.title = title;
        for (const QString& companion : companions)
            made.companions.append(RenamePipeline::Companion::of(companion, name, extension));
        return made;
    };
    // The companions of the first video would become "Film-poster.jpg", "Film.ITA.srt" and
    // "Film.srt", and each meets a file written above, two of them in another letter case. Nothing
    // stands in the way of the third video or its companion.
    const QList<Video> videos{
        video(u"Film.2021.mkv"_s, u"Film"_s, {u"Film.2021-poster.jpg"_s, u"Film.2021.ITA.srt"_s, u"Film.2021.srt"_s}),
        video(u"Caf\u00e9.2020.mp4"_s, u"Caf\u00e9"_s, {u"Caf\u00e9.2020.nfo"_s}),
        video(u"Other.2019.mkv"_s, u"Other"_s, {u"Other.2019.srt"_s})};
    for (const bool lowercase : {true, false}) {
        const RenameTemplate options{{}, {}, u"{titolo}"_s, u" "_s, false, lowercase};
        FolderListings listings(clock.function());
        listings.refresh({root});
        // Shows that the listing is in use and trusted. If it sent every question to the disk, the
        // two plans would agree without testing anything.
        QCOMPARE(listings.lookUp(root, KeyHash::ofCoarseKey(u"Other.srt").value), FolderListings::Answer::free);
        const QStringList withListings = shown(planOf(videos, options, {}, &listings));
        const QStringList withoutListings = shown(planOf(videos, options, {}));
        QCOMPARE(withListings, withoutListings);
        // What the disk holds in another letter case or normal form still holds the videos back.
        QVERIFY2(withListings.at(0).startsWith(u"Film.mkv: conflict"_s), qPrintable(withListings.join(u" | ")));
        QVERIFY2(withListings.at(4).startsWith(u"Caf\u00e9.mp4: conflict"_s), qPrintable(withListings.join(u" | ")));
        // Entries 0 to 3 are the first video and its three companions, 4 and 5 the second with its
        // one, so the third video is at 6.
        QCOMPARE(withListings.at(6), u"Other.mkv: ready"_s);
    }
}

QTEST_GUILESS_MAIN(TestRenamePipeline)
#include "tst_renamepipeline.moc"
