// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "media/mediafield.h"
#include "probe/proberesult.h"
#include "rename/renamepipeline.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The fields that name a file; one not given in a row must be absent.
const QStringList& namingFields()
{
    // Serves twice: addRow() accepts only these names, and check() walks them for every row. A
    // name added here also needs a branch in valueOf(), or the first row checked stops the run.
    static const QStringList fields{u"title"_s, u"year"_s, u"season"_s, u"episode"_s, u"episodeTitle"_s, u"group"_s,
        u"resolution"_s, u"source"_s, u"videoCodec"_s};
    return fields;
}

// Gives a field as text so that one comparison serves strings and numbers. An absent value becomes
// an empty string, so a row cannot tell an absent field from an empty one.
QString valueOf(const MediaInfo& info, const QString& field)
{
    auto text = [](const std::optional<QString>& v) { return v.value_or(QString()); };
    // Numbers are written without padding: episode 01 of a name is compared as "1".
    auto number = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); };
    if (field == u"title")
        return info.title;
    if (field == u"year")
        return number(info.year);
    if (field == u"season")
        return number(info.season);
    if (field == u"episode")
        return number(info.episode);
    if (field == u"episodeTitle")
        return text(info.episodeTitle);
    if (field == u"group")
        return text(info.group);
    if (field == u"resolution")
        return text(info.resolution);
    if (field == u"source")
        return text(info.source);
    if (field == u"videoCodec")
        return text(info.videoCodec);
    // Ends the run rather than returning an empty text, which would look like an absent field and
    // could pass.
    qFatal("unknown field");
}

// Adds one row to the current table after checking its keys. A misspelt key has to stop the run,
// because check() looks only at the known names and would never notice the expectation filed under
// a wrong one.
void addRow(const char* description, const QString& name, const QVariantMap& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!namingFields().contains(it.key()))
            qFatal("unknown field in a row");
    }
    // The values must follow in the order in which columns() declares them: first the name, then
    // the fields.
    QTest::newRow(description) << name << fields;
}

} // namespace

// One table per family of release names; each row gives every field that names a file.
class TestReleaseFamilies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name that ends in _data, and runs that first
    // to fill the table. The test slots themselves differ only in their tables, and a new family
    // needs both slots.
    void leadingGroupAndChecksum_data();
    void leadingGroupAndChecksum() { check(); }
    void absoluteEpisode_data();
    void absoluteEpisode() { check(); }
    void seasonWords_data();
    void seasonWords() { check(); }
    void episodeWords_data();
    void episodeWords() { check(); }
    void groupTags_data();
    void groupTags() { check(); }
    void websitePrefix_data();
    void websitePrefix() { check(); }
    void sourceWords_data();
    void sourceWords() { check(); }
    void namesOutsideTheFamilies_data();
    void namesOutsideTheFamilies() { check(); }
    void anEpisodeWithoutASeasonReachesTheTemplate();

private:
    // Has to run at the start of a _data slot, before the first addRow(), as a row cannot be
    // filled without columns. Being no slot, it is not run as a test.
    static void columns()
    {
        // The column names and types must agree with the QFETCH lines in check(), which look them
        // up by name at run time.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("fields");
    }
    static void check();
};

// Parses the row's name and compares every naming field. Differences are collected and reported
// together, so one failing row shows at once all the fields that came out wrong.
void TestReleaseFamilies::check()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, fields);
    const MediaInfo info = FilenameParser::parse(name);
    QStringList wrong;
    for (const QString& field : namingFields()) {
        // A field missing from the row gives an invalid QVariant, whose text is empty, so leaving
        // a field out demands that the parser leaves it out too. An integer such as 12 becomes
        // "12", the form valueOf() returns.
        const QString wanted = fields.value(field).toString();
        const QString actual = valueOf(info, field);
        if (actual != wanted)
            wrong.append(field + u": \""_s + actual + u"\" instead of \""_s + wanted + u'"');
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
}

// These rows settle what a bracket at the front means: a group, technical tokens, a site's tag or
// the wrapping of the whole name. Where a row gives no group, the parser must not report one.
void TestReleaseFamilies::leadingGroupAndChecksum_data()
{
    columns();
    // The eight hexadecimal digits at the end must not turn up in any field, and 01 is read as the
    // number 1.
    addRow("a leading bracket is the group, the checksum nothing",
        u"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6].mkv"_s,
        {{u"title"_s, u"Frieren"_s}, {u"episode"_s, 1}, {u"group"_s, u"SubsPlease"_s}, {u"resolution"_s, u"1080p"_s}});
    // The frame size 1280x720 is reported as 720p, and H.264 loses its dot. Underscores become
    // spaces in the title, while the hyphen within the group stays.
    addRow("underscores, a range of technical tokens and a checksum",
        u"[Stratos-Subs]_Infinite_Stratos_-_12_(1280x720_H.264_AAC)_[379759DB].mkv"_s,
        {{u"title"_s, u"Infinite Stratos"_s}, {u"episode"_s, 12}, {u"group"_s, u"Stratos-Subs"_s},
            {u"resolution"_s, u"720p"_s}, {u"videoCodec"_s, u"H264"_s}});
    addRow("a group with spaces", u"[Group Name] Show Name - 13.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"episode"_s, 13}, {u"group"_s, u"Group Name"_s}});
    // The escapes are the brackets U+3010 and U+3011 and the two characters, U+7B2C and U+8A71,
    // that enclose an episode number in Japanese. The number between them, 03, gives episode 3 and
    // ends the title.
    addRow("full-width brackets and a Japanese episode number",
        u"\u3010MoonRaws\u3011Kuroi Neko \u7B2C03\u8A71 [720p].mkv"_s,
        {{u"title"_s, u"Kuroi Neko"_s}, {u"episode"_s, 3}, {u"group"_s, u"MoonRaws"_s}, {u"resolution"_s, u"720p"_s}});
    // No episode, year or resolution follows here, so only the checksum can mark where the title
    // stops. The exclamation mark and the hyphen belong to the title.
    addRow("a checksum alone ends the title", u"[ANBU-umai]_Haiyoru!_Nyaru-Ani_[596DD8E6].mkv"_s,
        {{u"title"_s, u"Haiyoru! Nyaru-Ani"_s}, {u"group"_s, u"ANBU-umai"_s}});
    addRow("a leading group with a season and episode", u"[Tenshi] Sakura Mechanica S02E08 [2160p] [ENG].mkv"_s,
        {{u"title"_s, u"Sakura Mechanica"_s}, {u"season"_s, 2}, {u"episode"_s, 8}, {u"group"_s, u"Tenshi"_s},
            {u"resolution"_s, u"2160p"_s}});
    addRow("a film with a leading group", u"[ArK] Ocean Drift (1954) 1080p.mp4"_s,
        {{u"title"_s, u"Ocean Drift"_s}, {u"year"_s, 1954}, {u"group"_s, u"ArK"_s}, {u"resolution"_s, u"1080p"_s}});
    // The bracket still supplies the resolution although it comes before the title.
    addRow("a bracket of technical tokens is no group, nor the title", u"[1080p] Film 2019.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"1080p"_s}});
    // Three brackets play different parts: the first is the group, the next two give source and
    // resolution, and the title begins only after them. BD is reported as BluRay, and 08 counts as
    // an episode without a dash before it.
    addRow("brackets of technical tokens after the group",
        u"[aprm-Diogo4D] [BD][1080p] Nagi no Asukara 08 [4D102B7C].mkv"_s,
        {{u"title"_s, u"Nagi no Asukara"_s}, {u"episode"_s, 8}, {u"group"_s, u"aprm-Diogo4D"_s},
            {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"BluRay"_s}});
    // The language word ends the title even though no checked field holds a language. Of the two
    // names for the codec the first one, h265, is reported.
    addRow("technical tokens first end the title at the next token", u"[h265 - HEVC] Fight Club French 1080p DTS.mkv"_s,
        {{u"title"_s, u"Fight Club"_s}, {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"H265"_s}});
    // The row has no title, so the parser must return an empty one rather than fall back on the
    // checksum or on the source word.
    addRow("a token right after technical brackets is no title", u"[F02B9CB6].BDRip.Atmos.mkv"_s,
        {{u"source"_s, u"BDRip"_s}});
    // The tokens inside show that the bracket wraps a complete name and not a group, so the title
    // comes from within. This name also has no file extension.
    addRow("a whole name in brackets", u"[ Engineering Catastrophes S02E10 1080p AMZN WEB-DL DD+ 2.0 x264-TrollHD ]"_s,
        {{u"title"_s, u"Engineering Catastrophes"_s}, {u"season"_s, 2}, {u"episode"_s, 10},
            {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB-DL"_s}, {u"videoCodec"_s, u"x264"_s}});
    // The counterpart of the row above: without a token inside, nothing shows that the brackets
    // are a wrapping, and they stay part of the title.
    addRow("a name in brackets without tokens stays as it is", u"[Some Film].mkv"_s, {{u"title"_s, u"[Some Film]"_s}});
    // The tag in front must not take the group's place, even though it has the same form as a
    // fansub's group.
    addRow("a site's tag in front is no group", u"[TGx] Film.2019.1080p.WEB-DL.x264-EVO.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"group"_s, u"EVO"_s}, {u"resolution"_s, u"1080p"_s},
            {u"source"_s, u"WEB-DL"_s}, {u"videoCodec"_s, u"x264"_s}});
    addRow("a hyphenated group at the end outweighs a leading one", u"[ettv] Show.S01E01.720p.HDTV.x264-LOL.mkv"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}, {u"group"_s, u"LOL"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // With a leading group the kind and its version are cut from the title, and the 2 of v2 must
    // not become an episode.
    addRow("an anime kind and its version are not the title", u"[Grp] Tari Tari OVA v2 [720p][1A2B3C4D].mkv"_s,
        {{u"title"_s, u"Tari Tari"_s}, {u"group"_s, u"Grp"_s}, {u"resolution"_s, u"720p"_s}});
    // Without a leading group the same word could be part of the title, so it is kept.
    addRow("an anime kind stays in the title of another name", u"Nova OVA 720p.mkv"_s,
        {{u"title"_s, u"Nova OVA"_s}, {u"resolution"_s, u"720p"_s}});
}

// A bare number can be an episode, a year or a piece of the title, depending on what stands around
// it. Many rows come in pairs that differ in one detail, so loosening a rule for one of them tends
// to break its partner.
void TestReleaseFamilies::absoluteEpisode_data()
{
    columns();
    // Four digits after a dash are accepted as an episode here, while 2019 in the same position is
    // expected to be a year further down.
    addRow("after a dash, at the end", u"One Piece - 1071.mkv"_s, {{u"title"_s, u"One Piece"_s}, {u"episode"_s, 1071}});
    addRow("after a dash, with an episode title", u"Show Name - 100 - Episode Name.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"episode"_s, 100}, {u"episodeTitle"_s, u"Episode Name"_s}});
    // The version after the number is dropped: 04v2 gives episode 4, with no dash or group needed.
    addRow("with a version", u"Toradora 04v2.mkv"_s, {{u"title"_s, u"Toradora"_s}, {u"episode"_s, 4}});
    addRow("after a dash with a version and a group", u"[Ayako] Infinite Stratos - 07v2 [H264][720p][44419534].mkv"_s,
        {{u"title"_s, u"Infinite Stratos"_s}, {u"episode"_s, 7}, {u"group"_s, u"Ayako"_s}, {u"resolution"_s, u"720p"_s},
            {u"videoCodec"_s, u"H264"_s}});
    // The field holds a single number, so 313-314 gives 313, and the 314 must not be left over as
    // an episode title.
    addRow("a run of episodes reads the first", u"Bleach - 313-314.mkv"_s,
        {{u"title"_s, u"Bleach"_s}, {u"episode"_s, 313}});
    // No dash stands before the 06, so the leading group and the bracket after the number are what
    // mark it; the Roman numeral stays in the title.
    addRow("after a leading group, before a bracket", u"[NoobSubs] Sword Art Online II 06 (720p 8bit AAC).mp4"_s,
        {{u"title"_s, u"Sword Art Online II"_s}, {u"episode"_s, 6}, {u"group"_s, u"NoobSubs"_s},
            {u"resolution"_s, u"720p"_s}});
    // There are two candidates, 2 and 16. The one behind the spaced dash is the episode, and the
    // earlier one stays in the title.
    addRow("a number in the title stays with a dash form after it",
        u"[Hatsuyuki-Kaitou]_Fairy_Tail_2_-_16-20_[720p][10bit].mkv"_s,
        {{u"title"_s, u"Fairy Tail 2"_s}, {u"episode"_s, 16}, {u"group"_s, u"Hatsuyuki-Kaitou"_s},
            {u"resolution"_s, u"720p"_s}});
    // S3 gives the season and 01 the episode. The second count, (51), is left between the episode
    // and the next token, so it becomes the episode title with its brackets.
    addRow("a bare season with an absolute episode",
        u"[Hatsuyuki]_Kuroko_no_Basuke_S3_-_01_(51)_[1280x720][10C7FBB4].mp4"_s,
        {{u"title"_s, u"Kuroko no Basuke"_s}, {u"season"_s, 3}, {u"episode"_s, 1}, {u"episodeTitle"_s, u"(51)"_s},
            {u"group"_s, u"Hatsuyuki"_s}, {u"resolution"_s, u"720p"_s}});
    addRow("a year after a dash is a year", u"Film - 2019.mkv"_s, {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}});
    // After a technical token the title is over, so 1899 is neither an episode nor a year, and it
    // is not added to the title.
    addRow("a dash number after technical tokens is no episode", u"Film.DVDRip - 1899.avi"_s,
        {{u"title"_s, u"Film"_s}, {u"source"_s, u"DVDRip"_s}});
    // In "100 - Episode Name" a second dash closes the number off; here words follow it directly,
    // so dash and number both stay in the title.
    addRow("a dash number followed by words is no episode", u"Artist - 99 Red Balloons.mkv"_s,
        {{u"title"_s, u"Artist - 99 Red Balloons"_s}});
    // Sequels are named this way, so one digit is not enough, whereas the two digits of "Show Name
    // - 13" are.
    addRow("a single digit after a dash is no episode", u"Rocky - 2.mkv"_s, {{u"title"_s, u"Rocky - 2"_s}});
    // This row and the next four decide when a number directly after the group is an episode. Here
    // a spaced dash separates it from the title that follows.
    addRow("after a leading group, before the title", u"[DeadFish] 01 - Tari Tari [BD][720p][AAC].mp4"_s,
        {{u"title"_s, u"Tari Tari"_s}, {u"episode"_s, 1}, {u"group"_s, u"DeadFish"_s}, {u"resolution"_s, u"720p"_s},
            {u"source"_s, u"BluRay"_s}});
    // The dash is missing, and the leading zero alone marks 06 as an episode.
    addRow("with a leading zero, before the title", u"[NoobSubs] 06 Sword Art Online II (720p 8bit AAC).mp4"_s,
        {{u"title"_s, u"Sword Art Online II"_s}, {u"episode"_s, 6}, {u"group"_s, u"NoobSubs"_s},
            {u"resolution"_s, u"720p"_s}});
    // Both 86 and 01 stand next to a dash. The later one is taken, and 86 then belongs to the
    // title.
    addRow("a number that starts the title yields to an episode after it", u"[Grp] 86 - Eighty Six - 01 [1080p].mkv"_s,
        {{u"title"_s, u"86 - Eighty Six"_s}, {u"episode"_s, 1}, {u"group"_s, u"Grp"_s}, {u"resolution"_s, u"1080p"_s}});
    // A leading zero is not enough when a hyphen without spaces ties the number to the next word.
    addRow("a number joined to the title by a hyphen stays", u"[Grp] 07-Ghost [720p].mkv"_s,
        {{u"title"_s, u"07-Ghost"_s}, {u"group"_s, u"Grp"_s}, {u"resolution"_s, u"720p"_s}});
    addRow("a number that starts the title without a zero or a dash stays", u"[Grp] 12 Angry Men (1957).mkv"_s,
        {{u"title"_s, u"12 Angry Men"_s}, {u"year"_s, 1957}, {u"group"_s, u"Grp"_s}});
    // The frame size 960x544 is reported as 480p, so the result is a step of a scale and not the
    // height itself. The fansub's word marks 603 as an episode and then opens the episode title.
    addRow("before a fansub's word", u"[Kaerizaki-Fansub] One Piece 603 VOSTFR PS VITA (960x544) V2.mp4"_s,
        {{u"title"_s, u"One Piece"_s}, {u"episode"_s, 603}, {u"episodeTitle"_s, u"VOSTFR PS VITA"_s},
            {u"group"_s, u"Kaerizaki-Fansub"_s}, {u"resolution"_s, u"480p"_s}});
    // The word is recognised in lower case too, and the episode title keeps it as it was written.
    addRow("VOSTFR without a group", u"Show Name 804 vostfr HD.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"episode"_s, 804}, {u"episodeTitle"_s, u"vostfr HD"_s}});
    // After an episode number the kind is kept as the episode title, unlike the OVA above, which
    // is cut from a name without an episode.
    addRow("after a dash, before an anime kind", u"Seitokai Yakuindomo - 14 OAD [BDRip 1920x1080 x264 FLAC].mkv"_s,
        {{u"title"_s, u"Seitokai Yakuindomo"_s}, {u"episode"_s, 14}, {u"episodeTitle"_s, u"OAD"_s},
            {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"BDRip"_s}, {u"videoCodec"_s, u"x264"_s}});
    // The number stands before the dash and not after it, which is weak evidence. It counts as an
    // episode only because both a leading group and a checksum are present.
    addRow("before a dash and an episode title, with a group and a checksum",
        u"[Figmentos] Monster 34 - At the End of Darkness [781219F1].mkv"_s,
        {{u"title"_s, u"Monster"_s}, {u"episode"_s, 34}, {u"episodeTitle"_s, u"At the End of Darkness"_s},
            {u"group"_s, u"Figmentos"_s}});
    // The same form without the checksum: 13 is part of the title, and so are the words after the
    // dash.
    addRow("before a dash, with a group but no checksum, stays in the title",
        u"[Grp] Apollo 13 - Special Edition.mkv"_s, {{u"title"_s, u"Apollo 13 - Special Edition"_s}});
    // The digits 102 are not split into season 1 and episode 2 here, while "Cap.102" in the tables
    // below is, because a word announces it.
    addRow("a packed number is left alone", u"Show.Name.102.HDTV.XViD-Group.avi"_s,
        {{u"title"_s, u"Show Name 102"_s}, {u"group"_s, u"Group"_s}, {u"source"_s, u"HDTV"_s},
            {u"videoCodec"_s, u"XviD"_s}});
    // The marker S16E03 settles season and episode, so the absolute numbers before it are neither
    // an episode nor part of the title.
    addRow("a run before an episode marker is not the title", u"Bleach 313-315 S16E03 720p.mkv"_s,
        {{u"title"_s, u"Bleach"_s}, {u"season"_s, 16}, {u"episode"_s, 3}, {u"resolution"_s, u"720p"_s}});
    addRow("a run before an episode marker, between dashes", u"Bleach - 313-315 - 16x03.mkv"_s,
        {{u"title"_s, u"Bleach"_s}, {u"season"_s, 16}, {u"episode"_s, 3}});
    // The second number of the run has one digit, and that keeps 10-4 in the title.
    addRow("a run with a single digit before an episode marker stays", u"Show Name 10-4 S01E01.mkv"_s,
        {{u"title"_s, u"Show Name 10-4"_s}, {u"season"_s, 1}, {u"episode"_s, 1}});
    // Neither the second run nor the ampersand may end up in the title or in an episode title.
    addRow("runs joined by an ampersand read the first", u"[Grp] Bleach 313-314 & 316-317 (720p).mkv"_s,
        {{u"title"_s, u"Bleach"_s}, {u"episode"_s, 313}, {u"group"_s, u"Grp"_s}, {u"resolution"_s, u"720p"_s}});
    // The season word has no number, so it stays in the title and the row expects no season.
    addRow("after a season word and a dash", u"[Grp] Ocean Drift - The Final Season - 16 [1080p].mkv"_s,
        {{u"title"_s, u"Ocean Drift - The Final Season"_s}, {u"episode"_s, 16}, {u"group"_s, u"Grp"_s},
            {u"resolution"_s, u"1080p"_s}});
    // With a number the season word leaves the title, and the number after the dash is still read
    // as the episode.
    addRow("after a season and a dash", u"[Grp] Camp Days Season 2 - 01 (1280x720 x264 AAC).mp4"_s,
        {{u"title"_s, u"Camp Days"_s}, {u"season"_s, 2}, {u"episode"_s, 1}, {u"group"_s, u"Grp"_s},
            {u"resolution"_s, u"720p"_s}, {u"videoCodec"_s, u"x264"_s}});
    addRow("four digits before a fansub's word", u"One Piece 1000 VOSTFR 1080p.mp4"_s,
        {{u"title"_s, u"One Piece"_s}, {u"episode"_s, 1000}, {u"episodeTitle"_s, u"VOSTFR"_s},
            {u"resolution"_s, u"1080p"_s}});
    // The partner of the row above: 2049 can be a year and 1000 is not taken for one. Without an
    // episode the fansub's word gives no episode title either.
    addRow("a year before a fansub's word stays a year", u"Blade Runner 2049 VOSTFR 1080p.mkv"_s,
        {{u"title"_s, u"Blade Runner"_s}, {u"year"_s, 2049}, {u"resolution"_s, u"1080p"_s}});
}

// The season comes from S and a number or from a season word in one of several languages. The
// field holds one number, so a range or a list gives its first season.
void TestReleaseFamilies::seasonWords_data()
{
    columns();
    addRow("a season pack", u"Better.Call.Saul.S02.720p.HDTV.x264-TL.mkv"_s,
        {{u"title"_s, u"Better Call Saul"_s}, {u"season"_s, 2}, {u"group"_s, u"TL"_s}, {u"resolution"_s, u"720p"_s},
            {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // From S01-S10 only 1 is kept, and COMPLETE goes into neither the title nor an episode title.
    addRow("several seasons", u"Friends.S01-S10.COMPLETE.720p.BluRay.x264-PtM.mkv"_s,
        {{u"title"_s, u"Friends"_s}, {u"season"_s, 1}, {u"group"_s, u"PtM"_s}, {u"resolution"_s, u"720p"_s},
            {u"source"_s, u"BluRay"_s}, {u"videoCodec"_s, u"x264"_s}});
    addRow("English", u"Storm.Chasers.Season.1.mkv"_s, {{u"title"_s, u"Storm Chasers"_s}, {u"season"_s, 1}});
    addRow("a range of seasons", u"Something Seasons 1 & 2 - Complete.mkv"_s,
        {{u"title"_s, u"Something"_s}, {u"season"_s, 1}});
    // The dashes only separate the parts here: they must not stay at the end of the title or at
    // the start of the episode title.
    addRow("Italian, with an episode word", u"House of Lyra - Stagione 8 - Episodio 6 - Low Tide.mkv"_s,
        {{u"title"_s, u"House of Lyra"_s}, {u"season"_s, 8}, {u"episode"_s, 6}, {u"episodeTitle"_s, u"Low Tide"_s}});
    addRow("French", u"Falling Skies Saison 2 720p.mkv"_s,
        {{u"title"_s, u"Falling Skies"_s}, {u"season"_s, 2}, {u"resolution"_s, u"720p"_s}});
    addRow("German", u"Dark.Staffel.3.German.1080p.WEB.x264.mkv"_s,
        {{u"title"_s, u"Dark"_s}, {u"season"_s, 3}, {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB"_s},
            {u"videoCodec"_s, u"x264"_s}});
    // In Cap.102 the last two digits are the episode and those before them the season: 1 and 02.
    // The words after the bracket become the episode title although technical tokens came earlier,
    // and the dot between them turns into a space.
    addRow("Spanish, with Cap", u"Show.Name.-.Temporada.1.720p.HDTV.x264[Cap.102]SPANISH.AUDIO-NEWPCT.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"season"_s, 1}, {u"episode"_s, 2}, {u"episodeTitle"_s, u"SPANISH AUDIO"_s},
            {u"group"_s, u"NEWPCT"_s}, {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s},
            {u"videoCodec"_s, u"x264"_s}});
    addRow("a season and an episode word", u"Show Name Season 1 Episode 2 Ep Name.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"season"_s, 1}, {u"episode"_s, 2}, {u"episodeTitle"_s, u"Ep Name"_s}});
    // The last word follows a dot and not a hyphen, and it is still expected as the group. Web is
    // reported as WEB, whatever its case in the name.
    addRow("Dutch", u"Vikings.Seizoen.4.1080p.Web.NLsubs"_s,
        {{u"title"_s, u"Vikings"_s}, {u"season"_s, 4}, {u"group"_s, u"NLsubs"_s}, {u"resolution"_s, u"1080p"_s},
            {u"source"_s, u"WEB"_s}});
    addRow("Spanish, short", u"Show.Name.-.Tem.1.720p.HDTV.x264[Cap.102]SPANISH.AUDIO-NEWPCT"_s,
        {{u"title"_s, u"Show Name"_s}, {u"season"_s, 1}, {u"episode"_s, 2}, {u"episodeTitle"_s, u"SPANISH AUDIO"_s},
            {u"group"_s, u"NEWPCT"_s}, {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s},
            {u"videoCodec"_s, u"x264"_s}});
    // VII is 5 + 1 + 1, so season 7. The language word after it must not become an episode title.
    addRow("a Roman numeral", u"Dexter Saison VII FRENCH.BDRip.XviD-MiND.mkv"_s,
        {{u"title"_s, u"Dexter"_s}, {u"season"_s, 7}, {u"group"_s, u"MiND"_s}, {u"source"_s, u"BDRip"_s},
            {u"videoCodec"_s, u"XviD"_s}});
    addRow("a number word", u"Dexter Saison sept FRENCH.BDRip.XviD-MiND.mkv"_s,
        {{u"title"_s, u"Dexter"_s}, {u"season"_s, 7}, {u"group"_s, u"MiND"_s}, {u"source"_s, u"BDRip"_s},
            {u"videoCodec"_s, u"XviD"_s}});
    // Read as a Roman numeral, Mix would be 1009: M for 1000 and IX for 9. It has to stay an
    // ordinary word, and the season word stays in the title with it.
    addRow("a word that only looks like a numeral gives no season", u"Storm Season Mix.mkv"_s,
        {{u"title"_s, u"Storm Season Mix"_s}});
    // The words that introduce the seasons are cut from the title as well, and 1 to 5 gives season
    // 1. Two names of the codec follow, and the first is reported.
    addRow("the complete seasons", u"Show Name The Complete Seasons 1 to 5 720p BluRay x265 HEVC-SUJAIDR.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"season"_s, 1}, {u"group"_s, u"SUJAIDR"_s}, {u"resolution"_s, u"720p"_s},
            {u"source"_s, u"BluRay"_s}, {u"videoCodec"_s, u"x265"_s}});
    // A complete series names no single season, so the season must be absent while the words still
    // end the title.
    addRow("a complete series", u"How.I.Met.Your.Mother.COMPLETE.SERIES.DVDRip.XviD-AR"_s,
        {{u"title"_s, u"How I Met Your Mother"_s}, {u"group"_s, u"AR"_s}, {u"source"_s, u"DVDRip"_s},
            {u"videoCodec"_s, u"XviD"_s}});
    addRow("the complete series", u"Friends.The.Complete.Series.1080p.BluRay.x265-RARBG"_s,
        {{u"title"_s, u"Friends"_s}, {u"group"_s, u"RARBG"_s}, {u"resolution"_s, u"1080p"_s},
            {u"source"_s, u"BluRay"_s}, {u"videoCodec"_s, u"x265"_s}});
    addRow("a pack's word before the tokens", u"Kampen Om Tungtvannet COMPLETE 720p x265 HEVC-Lund.mkv"_s,
        {{u"title"_s, u"Kampen Om Tungtvannet"_s}, {u"group"_s, u"Lund"_s}, {u"resolution"_s, u"720p"_s},
            {u"videoCodec"_s, u"x265"_s}});
    // The D opens a list of discs, so 1, 3 and 5 are not episodes. The row expects no source from
    // the words that follow.
    addRow("a season's disc", u"Greys.Anatomy.S07D1-3&5.NTSC.DVDR-ToF"_s,
        {{u"title"_s, u"Greys Anatomy"_s}, {u"season"_s, 7}, {u"group"_s, u"ToF"_s}});
    // A letter follows the digit, so S4 is not a complete token; with a dot after it, S6 in
    // "S6.Ep5" does give a season.
    addRow("an S inside a word is no season", u"Audi.S4x.Review.2019.mkv"_s,
        {{u"title"_s, u"Audi S4x Review"_s}, {u"year"_s, 2019}});
    // The piece "2.1" has the form of a channel count such as 5.1. It has to be divided instead: 2
    // belongs to the season word, and 1 is the first of four episodes.
    addRow("a season's number that looks like channels", u"Storm.Chasers.Season.2.1of4.Twister.HDTV.mkv"_s,
        {{u"title"_s, u"Storm Chasers"_s}, {u"season"_s, 2}, {u"episode"_s, 1}, {u"episodeTitle"_s, u"Twister"_s},
            {u"source"_s, u"HDTV"_s}});
    // All stands where an episode number would, so the season is read and the episode stays
    // absent.
    addRow("a whole season as 1xAll", u"Storm.Chasers.2xAll-GRP.mkv"_s,
        {{u"title"_s, u"Storm Chasers"_s}, {u"season"_s, 2}, {u"group"_s, u"GRP"_s}});
    addRow("a whole season of two digits", u"Storm.Chasers.12xAll-GRP.mkv"_s,
        {{u"title"_s, u"Storm Chasers"_s}, {u"season"_s, 12}, {u"group"_s, u"GRP"_s}});
    // A number after a spaced dash is often an episode, but after a plural season word it ends the
    // range: 3 must not be read as episode 3.
    addRow("a range of seasons around a spaced dash", u"Show Seasons 1 - 3 720p.mkv"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"resolution"_s, u"720p"_s}});
}

// The episode is announced by a letter, a word or a count here. The rows also say how a season
// given elsewhere in the name joins it, and when such a word is only a word.
void TestReleaseFamilies::episodeWords_data()
{
    columns();
    // Only the part after the last hyphen is the group, so the word before it is lost to all the
    // checked fields.
    addRow("E without a season", u"One.Piece.E576.VOSTFR.720p.HDTV.x264-MARINE-FORD.mkv"_s,
        {{u"title"_s, u"One Piece"_s}, {u"episode"_s, 576}, {u"episodeTitle"_s, u"VOSTFR"_s}, {u"group"_s, u"FORD"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    addRow("German Folge", u"Dark.Staffel.3.Folge.5.1080p.German.mkv"_s,
        {{u"title"_s, u"Dark"_s}, {u"season"_s, 3}, {u"episode"_s, 5}, {u"resolution"_s, u"1080p"_s}});
    // The word is the long form of Cap, but a single digit cannot hold a season and an episode. So
    // 3 is the episode, and the season comes from Temporada.
    addRow("Spanish Capitulo with a short number", u"La.Serie.Temporada.1.Capitulo.3.1080p.mkv"_s,
        {{u"title"_s, u"La Serie"_s}, {u"season"_s, 1}, {u"episode"_s, 3}, {u"resolution"_s, u"1080p"_s}});
    // Season and episode are two tokens joined by a dot, and X265 is reported with a small x.
    addRow("Ep", u"Game.of.Thrones.S6.Ep5.X265.mkv"_s,
        {{u"title"_s, u"Game of Thrones"_s}, {u"season"_s, 6}, {u"episode"_s, 5}, {u"videoCodec"_s, u"x265"_s}});
    addRow("Episode", u"Naruto Shippuden Episode 366v2 VOSTFR.avi"_s,
        {{u"title"_s, u"Naruto Shippuden"_s}, {u"episode"_s, 366}, {u"episodeTitle"_s, u"VOSTFR"_s}});
    // Year and resolution stand between the season and the episode, so the search for an episode
    // cannot stop at the first technical token. The word after it is an episode title and not a
    // group.
    addRow("Episodio", u"Mastercook Italia - Stagione 6 (2016) 720p Episodio 13 spyro.mkv"_s,
        {{u"title"_s, u"Mastercook Italia"_s}, {u"year"_s, 2016}, {u"season"_s, 6}, {u"episode"_s, 13},
            {u"episodeTitle"_s, u"spyro"_s}, {u"resolution"_s, u"720p"_s}});
    // The split is made from the right: 1503 gives episode 03 and leaves 15 for the season, which
    // agrees with Temporada.15.
    addRow("Cap with four digits", u"Show.Name.-.Temporada.15.720p.HDTV.x264[Cap.1503]SPANISH.AUDIO-NEWPCT.mkv"_s,
        {{u"title"_s, u"Show Name"_s}, {u"season"_s, 15}, {u"episode"_s, 3}, {u"episodeTitle"_s, u"SPANISH AUDIO"_s},
            {u"group"_s, u"NEWPCT"_s}, {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s},
            {u"videoCodec"_s, u"x264"_s}});
    addRow("a season and E apart", u"Pokemon S16 - E29 - 1280x720 HDTV.mkv"_s,
        {{u"title"_s, u"Pokemon"_s}, {u"season"_s, 16}, {u"episode"_s, 29}, {u"resolution"_s, u"720p"_s},
            {u"source"_s, u"HDTV"_s}});
    // The digits 2014 belong to the season marker, so the row expects no year beside them.
    addRow("a season of four digits", u"Pawn.Stars.S2014E18.720p.HDTV.x264-KILLERS"_s,
        {{u"title"_s, u"Pawn Stars"_s}, {u"season"_s, 2014}, {u"episode"_s, 18}, {u"group"_s, u"KILLERS"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // The season is compared as a number, so S013 is 13 and not 1 followed by something else.
    addRow("a season with a leading zero", u"CSI.S013E18.Sheltered.720p.WEB-DL.DD5.1.H.264.mkv"_s,
        {{u"title"_s, u"CSI"_s}, {u"season"_s, 13}, {u"episode"_s, 18}, {u"episodeTitle"_s, u"Sheltered"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"WEB-DL"_s}, {u"videoCodec"_s, u"H264"_s}});
    addRow("a year as the season", u"Looney Tunes 1940x01 Porky's Last Stand.mkv"_s,
        {{u"title"_s, u"Looney Tunes"_s}, {u"season"_s, 1940}, {u"episode"_s, 1},
            {u"episodeTitle"_s, u"Porky's Last Stand"_s}});
    // The same shape as 1940x01 in the row above: four digits, an x and more digits. Here it has
    // to give a resolution and no season or episode.
    addRow("a frame size is no season", u"Looney Tunes 1920x1080.mkv"_s,
        {{u"title"_s, u"Looney Tunes"_s}, {u"resolution"_s, u"1080p"_s}});
    // The first number after the season is the episode; 45 and 46 must not be taken for an episode
    // title.
    addRow("several episodes after an x", u"Kaamelott - 5x44x45x46.avi"_s,
        {{u"title"_s, u"Kaamelott"_s}, {u"season"_s, 5}, {u"episode"_s, 44}});
    // The word before the marker is cut from the title, but the digit in DS9 is part of a word and
    // stays.
    addRow("Ep before a season and episode", u"Star Trek DS9 Ep 2x03 The Siege.mkv"_s,
        {{u"title"_s, u"Star Trek DS9"_s}, {u"season"_s, 2}, {u"episode"_s, 3}, {u"episodeTitle"_s, u"The Siege"_s}});
    // The total, 6, is not kept in any field, and the dash after it only separates the episode
    // title.
    addRow("counted", u"BBC The Story of China 1 of 6 - Ancestors HDTV x264 720p.mkv"_s,
        {{u"title"_s, u"BBC The Story of China"_s}, {u"episode"_s, 1}, {u"episodeTitle"_s, u"Ancestors"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    addRow("counted with dots", u"FlexGet.14.of.21.Title.Here.720p.HDTV.AAC5.1.x264-NOGRP"_s,
        {{u"title"_s, u"FlexGet"_s}, {u"episode"_s, 14}, {u"episodeTitle"_s, u"Title Here"_s}, {u"group"_s, u"NOGRP"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // Compared with 14.of.21 the second number is a plausible year, so it is read as one and "10
    // of" remains in the title.
    addRow("of between words is a word", u"Top.10.of.2019.mkv"_s, {{u"title"_s, u"Top 10 of"_s}, {u"year"_s, 2019}});
    // E576 in the first row is an episode, but one digit after a bare E is too little.
    addRow("E with one digit is a word", u"Show.E3.2019.mkv"_s, {{u"title"_s, u"Show E3"_s}, {u"year"_s, 2019}});
    // The name begins with the letters of Ep, and a further letter right after them shows that it
    // is another word.
    addRow("an episode word inside a word is a word", u"Epic.2013.1080p.mkv"_s,
        {{u"title"_s, u"Epic"_s}, {u"year"_s, 2013}, {u"resolution"_s, u"1080p"_s}});
}

// The group normally follows the last hyphen. These rows cover what may come after it or take its
// place: tags of sites and indexers, subtitles, languages, and groups in brackets.
void TestReleaseFamilies::groupTags_data()
{
    columns();
    // HEVC comes before x265 here, so HEVC is the codec reported; where a name has them the other
    // way round, x265 is.
    addRow("a site's tag after the group", u"Show.S02E05.720p.HEVC.x265-MiNX[eztv].mkv"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 2}, {u"episode"_s, 5}, {u"group"_s, u"MiNX"_s},
            {u"resolution"_s, u"720p"_s}, {u"videoCodec"_s, u"HEVC"_s}});
    addRow("a site's tag after a space", u"Film.2020.1080p.WEBRip.x264-RARBG [TGx].mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"group"_s, u"RARBG"_s}, {u"resolution"_s, u"1080p"_s},
            {u"source"_s, u"WEBRip"_s}, {u"videoCodec"_s, u"x264"_s}});
    // Two numbers look like years: the last one, 2017, is the year, and 2049 before it stays in
    // the title. The site's tag has a hyphen of its own in front, so the group is not simply what
    // follows the last hyphen.
    addRow("a site with its domain", u"Blade.Runner.2049.2017.1080p.WEB-DL.DD5.1.H264-FGT-[rarbg.to].mkv"_s,
        {{u"title"_s, u"Blade Runner 2049"_s}, {u"year"_s, 2017}, {u"group"_s, u"FGT"_s}, {u"resolution"_s, u"1080p"_s},
            {u"source"_s, u"WEB-DL"_s}, {u"videoCodec"_s, u"H264"_s}});
    addRow("a subtitles tag after the group", u"Show.S01E01.1080p.WEB.h264-AFG.HebSubs.mkv"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}, {u"group"_s, u"AFG"_s},
            {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB"_s}, {u"videoCodec"_s, u"H264"_s}});
    // Pre is a known addition and is skipped, which leaves the part before it as the group.
    addRow("an indexer's tag after the group", u"Show.S03E02.1080p.HEVC.x265-MeGusta-Pre.mkv"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 3}, {u"episode"_s, 2}, {u"group"_s, u"MeGusta"_s},
            {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"HEVC"_s}});
    // The hyphen lies inside the bracket, so the group is the whole of h-b and not just the b.
    addRow("a group in brackets at the end", u"Show.S01E01.720p.HDTV.x264.[h-b].mkv"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}, {u"group"_s, u"h-b"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // Same place and same form as the group in the row above, so only knowing the word as a
    // language keeps it from becoming one.
    addRow("a language in brackets at the end is no group", u"Film.2019.720p.x264.[VOSTFR].mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"720p"_s}, {u"videoCodec"_s, u"x264"_s}});
    // The opposite of the row with Pre: the last part is not a known addition, so it is the group
    // itself.
    addRow("a hyphenated group keeps a tag that is no indexer's", u"The.Mentalist.2x21.HDTV.XviD-AlFleNi-TeaM.avi"_s,
        {{u"title"_s, u"The Mentalist"_s}, {u"season"_s, 2}, {u"episode"_s, 21}, {u"group"_s, u"TeaM"_s},
            {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"XviD"_s}});
    addRow("a bracketed group after a hyphen", u"Ocean.Drift.S02E04.HDTV.x264-[GRP].mp4"_s,
        {{u"title"_s, u"Ocean Drift"_s}, {u"season"_s, 2}, {u"episode"_s, 4}, {u"group"_s, u"GRP"_s},
            {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // Two brackets follow the tokens. The one made of languages is passed over, and the last one
    // gives the group.
    addRow("a bracketed group after a bracket of languages", u"Ocean Drift (2013) [WEB-DL 1080p] [ENG+ITA] [GRP].mkv"_s,
        {{u"title"_s, u"Ocean Drift"_s}, {u"year"_s, 2013}, {u"group"_s, u"GRP"_s}, {u"resolution"_s, u"1080p"_s},
            {u"source"_s, u"WEB-DL"_s}});
    addRow("a dubbing tag in brackets is no group", u"Ocean Drift (1964) [1080p WEB] [TRUEFRENCH].mp4"_s,
        {{u"title"_s, u"Ocean Drift"_s}, {u"year"_s, 1964}, {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB"_s}});
}

// A website at the front has to go before the title is read, or its name would begin the title.
// The forms differ in how the site is set off: a dash, brackets or nothing but dots.
void TestReleaseFamilies::websitePrefix_data()
{
    columns();
    addRow("a website and a dash", u"www.example.com - Film.2019.1080p.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"1080p"_s}});
    // The brackets hold spaces, and a hyphen is stuck to the first word of the title; neither may
    // remain. X264 is reported in lower case.
    addRow("a website in brackets", u"[ www.Speed.cd ] -Sons.of.Anarchy.S07E07.720p.HDTV.X264-DIMENSION.mkv"_s,
        {{u"title"_s, u"Sons of Anarchy"_s}, {u"season"_s, 7}, {u"episode"_s, 7}, {u"group"_s, u"DIMENSION"_s},
            {u"resolution"_s, u"720p"_s}, {u"source"_s, u"HDTV"_s}, {u"videoCodec"_s, u"x264"_s}});
    // The 720p belongs to the site's name, so the resolution must come from the 480p later on. The
    // title keeps its small letters.
    addRow("a website with a resolution in its name",
        u"[720pMkv.Com]_sons.of.anarchy.s05e10.480p.BluRay.x264-GAnGSteR"_s,
        {{u"title"_s, u"sons of anarchy"_s}, {u"season"_s, 5}, {u"episode"_s, 10}, {u"group"_s, u"GAnGSteR"_s},
            {u"resolution"_s, u"480p"_s}, {u"source"_s, u"BluRay"_s}, {u"videoCodec"_s, u"x264"_s}});
    // No dash or bracket shows where the site ends, so the www in front and the com behind have to
    // mark it.
    addRow("a dotted website before dots", u"www.Torrenting.com.Film.2014.720p.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2014}, {u"resolution"_s, u"720p"_s}});
    // No is also a top-level domain, so the first two words look like an address; without a www in
    // front they are the title.
    addRow("a dotted title is no website", u"Dr.No.1962.1080p.mkv"_s,
        {{u"title"_s, u"Dr No"_s}, {u"year"_s, 1962}, {u"resolution"_s, u"1080p"_s}});
}

// Different spellings of a source are reported under one name, and short words count as a source
// only where the place in the name allows it.
void TestReleaseFamilies::sourceWords_data()
{
    columns();
    // The second bracket joins codec and resolution with a hyphen, and what follows that hyphen
    // must not be taken for a group.
    addRow("BD", u"[UTW]_Fate_Zero_-_01_[BD][h264-720p][7A123C32].mkv"_s,
        {{u"title"_s, u"Fate Zero"_s}, {u"episode"_s, 1}, {u"group"_s, u"UTW"_s}, {u"resolution"_s, u"720p"_s},
            {u"source"_s, u"BluRay"_s}, {u"videoCodec"_s, u"H264"_s}});
    // One word gives two fields: BD is the source and 720p the resolution.
    addRow("BD glued to the resolution", u"Film.2010.[BD720p].x264.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2010}, {u"resolution"_s, u"720p"_s}, {u"source"_s, u"BluRay"_s},
            {u"videoCodec"_s, u"x264"_s}});
    addRow("BD25 and UHDBD", u"Film.2016.UHDBD.2160p.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2016}, {u"resolution"_s, u"2160p"_s}, {u"source"_s, u"BluRay"_s}});
    // There is no year, episode or resolution here, so the title ends only if DVD9 is known as a
    // source; it is reported as plain DVD.
    addRow("DVD9 ends the title", u"Film.DVD9.x264.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"source"_s, u"DVD"_s}, {u"videoCodec"_s, u"x264"_s}});
    // The long word is reported as TS. The group has no hyphen in front and is recognised as the
    // last word after the technical tokens.
    addRow("TELESYNC", u"Ben Hur 2016 TELESYNC x264 AC3 MAXPRO.mkv"_s,
        {{u"title"_s, u"Ben Hur"_s}, {u"year"_s, 2016}, {u"group"_s, u"MAXPRO"_s}, {u"source"_s, u"TS"_s},
            {u"videoCodec"_s, u"x264"_s}});
    // Two letters are enough once a year has ended the title. The row with the same letters at the
    // start of a name shows the other side.
    addRow("TS after the year", u"Film.2019.TS.x264-GRP.mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"group"_s, u"GRP"_s}, {u"source"_s, u"TS"_s},
            {u"videoCodec"_s, u"x264"_s}});
    addRow("CAM after the year", u"Film.2019.CAM.XviD-GRP.avi"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"group"_s, u"GRP"_s}, {u"source"_s, u"CAM"_s},
            {u"videoCodec"_s, u"XviD"_s}});
    // The row expects BDMux for this and for the shorter BRMux below, so the remux outweighs the
    // rip in the name.
    addRow("a rip's remux", u"Name.BDRipMux.720p.mkv"_s,
        {{u"title"_s, u"Name"_s}, {u"resolution"_s, u"720p"_s}, {u"source"_s, u"BDMux"_s}});
    addRow("a remux of a rip, short", u"Name.BRMux.720p.mkv"_s,
        {{u"title"_s, u"Name"_s}, {u"resolution"_s, u"720p"_s}, {u"source"_s, u"BDMux"_s}});
    // Nothing before these letters has ended the title, so they open it as a plain word.
    addRow("TS inside the title is a word", u"TS Eliot Reads.mkv"_s, {{u"title"_s, u"TS Eliot Reads"_s}});
    addRow("DSR", u"Show.S01E02.DSR.XviD-GRP.avi"_s,
        {{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 2}, {u"group"_s, u"GRP"_s}, {u"source"_s, u"DSR"_s},
            {u"videoCodec"_s, u"XviD"_s}});
}

void TestReleaseFamilies::namesOutsideTheFamilies_data()
{
    // Names that none of the families touch read as before.
    columns();
    // The hyphen in the title joins two words and must not start a group there; the group is after
    // the last hyphen.
    addRow("a film", u"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv"_s,
        {{u"title"_s, u"Il Faro-Fantasma"_s}, {u"year"_s, 2021}, {u"group"_s, u"backup"_s},
            {u"resolution"_s, u"2160p"_s}, {u"source"_s, u"BDRip"_s}, {u"videoCodec"_s, u"x265"_s}});
    // The episode title runs from the episode marker to the first technical token, 1080p, and its
    // dots become spaces.
    addRow("an episode", u"La.Serie.S01E03.La.Notte.Del.Faro.1080p.WEB-DL.DDP5.1.H264-GRP.mkv"_s,
        {{u"title"_s, u"La Serie"_s}, {u"season"_s, 1}, {u"episode"_s, 3}, {u"episodeTitle"_s, u"La Notte Del Faro"_s},
            {u"group"_s, u"GRP"_s}, {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB-DL"_s},
            {u"videoCodec"_s, u"H264"_s}});
    // The group stands inside the closing bracket, after a space and a hyphen, and the bracket
    // must not stay attached to it.
    addRow("a group inside final brackets", u"Il Faro (2021) [1080p x265 -GRP].mkv"_s,
        {{u"title"_s, u"Il Faro"_s}, {u"year"_s, 2021}, {u"group"_s, u"GRP"_s}, {u"resolution"_s, u"1080p"_s},
            {u"videoCodec"_s, u"x265"_s}});
    // A last bracket is not always a group: after another bracket of ordinary words it is left out
    // of all the fields.
    addRow("a bracket after the title", u"Film 2019 1080p (Extended) [Grp].mkv"_s,
        {{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"1080p"_s}});
}

// Follows one name through parsing, analysis and the template, to show that an absent season stays
// absent to the end and does not become a zero or an empty marker in the new name.
void TestReleaseFamilies::anEpisodeWithoutASeasonReachesTheTemplate()
{
    // The values come from the name, as the inspector shows them, and the template of the README
    // names such a file and an episode with a season alike.
    const MediaInfo anime
        = MediaAnalyzer::analyze(FilenameParser::parse(u"[SubsPlease] Frieren - 01 (1080p) [F02B9CB6].mkv"_s), {});
    QCOMPARE(anime.origins.value(MediaField::episodio), ValueOrigin::name);
    QCOMPARE(anime.origins.value(MediaField::gruppo), ValueOrigin::name);
    // Asks whether there is an entry at all: an absent season must have no origin recorded, not
    // merely a different one.
    QVERIFY(!anime.origins.contains(MediaField::stagione));
    // Here the episode is padded to two digits for the template, while the tables above compare
    // the bare number 1.
    QCOMPARE(anime.value(MediaField::episodio), u"01"_s);
    QCOMPARE(anime.value(MediaField::stagione), QString());

    // An angle-bracketed part is left out when a field in it has no value, and such parts can be
    // nested. Without a season the inner part with S and E goes and " - 01" remains; with one it
    // gives " - S01E03". The last part goes when there is no episode title.
    const auto compiled = CompiledTemplate::compile(u"{titolo}< - <S{stagione}E>{episodio}>< - {titoloepisodio}>");
    // Has to come before the uses of *compiled below, which need a template that compiled.
    QVERIFY(compiled);
    RenameTemplate options;
    options.separator = u" "_s;
    const MediaInfo episode = FilenameParser::parse(u"La.Serie.S01E03.La.Notte.1080p-GRP.mkv"_s);
    // The title, " - " and 01 make the name, and the extension comes from the second argument.
    // Resolution and group are absent because the template does not ask for them.
    QCOMPARE(RenamePipeline::newName(anime, u"mkv"_s, u"x.mkv"_s, &*compiled, options), u"Frieren - 01.mkv"_s);
    QCOMPARE(RenamePipeline::newName(episode, u"mkv"_s, u"x.mkv"_s, &*compiled, options),
        u"La Serie - S01E03 - La Notte.mkv"_s);
}

// Creates no application object at all; the tests here work on names in memory and need no event
// loop.
QTEST_APPLESS_MAIN(TestReleaseFamilies)
#include "tst_releasefamilies.moc"
