// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/mediafield.h"
#include "media/mediainfo.h"

#include <QTest>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

// Checks how a media record stores, renders, parses and compares its fields, and how the fields
// themselves are named, ordered and described. Most checks are table-driven: a function ending in
// _data fills the rows, and Qt Test runs the function of the same name once per row, which fetches
// the columns by name. Rows that need a populated record start from the same filled one and state
// an expected record as a copy with one change, so a write that touches a second field shows up as
// a difference. The metatype declarations let these types travel through the test tables as column
// values.
Q_DECLARE_METATYPE(MediaField)
Q_DECLARE_METATYPE(MediaInfo)
Q_DECLARE_METATYPE(std::optional<MediaField>)

namespace {

// Takes the record by value, so the lambda edits a copy and the caller's record stays as it was.
// This lets many rows derive their variants from one shared constant.
MediaInfo changed(MediaInfo info, const std::function<void(MediaInfo&)>& change)
{
    change(info);
    return info;
}

// Turns an optional field into text, so that a failed comparison prints a field's raw value
// instead of an opaque enum. The word for the absent case equals none of the raw values listed in
// fields_data(), so it can't be mistaken for a field.
QString shown(std::optional<MediaField> field)
{
    return field ? MediaFields::rawValue(*field) : u"nothing"_s;
}

// Every field holds a value of its own, so that a field read or written in the place of
// another one shows.
MediaInfo fullRecord()
{
    MediaInfo info;
    info.title = u"Il Faro"_s;
    info.year = 1999;
    info.season = 2;
    info.episode = 3;
    info.episodeTitle = u"La notte del faro"_s;
    info.resolution = u"1080p"_s;
    info.source = u"BDRip"_s;
    info.hdr = u"HDR10+"_s;
    info.videoCodec = u"x265"_s;
    info.bitDepth = u"10bit"_s;
    info.audioCodec = u"DTS-HD MA"_s;
    info.audioChannels = u"5.1"_s;
    // Two entries in each list, with no code shared between them, let the tests tell the first
    // language from the whole list, and the audio list from the subtitle list.
    info.languages = {u"ita"_s, u"eng"_s};
    info.subtitles = {u"fra"_s, u"deu"_s};
    info.edition = u"Extended"_s;
    info.group = u"backup"_s;
    info.originalName = u"Il.Faro.1999.1080p.BDRip-backup"_s;
    // Holds one entry for each of three origins and leaves the other fields out. The equality rows
    // depend on this: they change the origin of gruppo away from manual and add one for anno,
    // which has none here.
    info.origins = {{MediaField::titolo, ValueOrigin::name}, {MediaField::risoluzione, ValueOrigin::file},
        {MediaField::gruppo, ValueOrigin::manual}};
    return info;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot with the _data suffix isn't a test of its own but supplies rows to its
// partner, so the two names must stay in step. emptyRecord() has no partner and runs once.
class TestMediaInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fields_data();
    void fields();
    void fieldFromRawValue_data();
    void fieldFromRawValue();
    void emptyRecord();
    void value_data();
    void value();
    void setValue_data();
    void setValue();
    void valueError_data();
    void valueError();
    void equality_data();
    void equality();
};

// One row for each field, in the order that allCases() must give. Values are streamed into a row
// in the order of the addColumn() calls, and their types must match the columns exactly.
void TestMediaInfo::fields_data()
{
    // The column is size_t, so the rows wrap their numbers in size_t(): a plain literal would be
    // an int, which the column doesn't accept.
    QTest::addColumn<size_t>("position");
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("help");

    QTest::newRow("field 0 is titolo") << size_t(0) << MediaField::titolo << u"titolo"_s << u"Titolo"_s << true
                                       << u"Titolo del film o della serie, dal nome del file. Es. Il Faro-Fantasma"_s;
    QTest::newRow("field 1 is anno") << size_t(1) << MediaField::anno << u"anno"_s << u"Anno"_s << true
                                     << u"Anno di uscita, dal nome del file. Es. 2011"_s;
    QTest::newRow("field 2 is stagione") << size_t(2) << MediaField::stagione << u"stagione"_s << u"Stagione"_s << true
                                         << u"Numero di stagione su due cifre. Es. 01"_s;
    QTest::newRow("field 3 is episodio") << size_t(3) << MediaField::episodio << u"episodio"_s << u"Episodio"_s << true
                                         << u"Numero di episodio su due cifre. Es. 03"_s;
    QTest::newRow("field 4 is titoloepisodio")
        << size_t(4) << MediaField::titoloepisodio << u"titoloepisodio"_s << u"Titolo dell'episodio"_s << true
        << u"Titolo dell'episodio, dal nome del file o dai suoi metadati. Es. La notte del faro"_s;
    QTest::newRow("field 5 is risoluzione") << size_t(5) << MediaField::risoluzione << u"risoluzione"_s
                                            << u"Risoluzione"_s << true << u"Risoluzione verticale. Es. 2160p, 1080p"_s;
    QTest::newRow("field 6 is sorgente") << size_t(6) << MediaField::sorgente << u"sorgente"_s << u"Sorgente"_s << true
                                         << u"Da dove viene il video. Es. BDRip, WEB-DL, BluRay"_s;
    QTest::newRow("field 7 is hdr") << size_t(7) << MediaField::hdr << u"hdr"_s << u"HDR"_s << true
                                    << u"Formato HDR, se c'è. Es. HDR, HDR10+, DV"_s;
    QTest::newRow("field 8 is video") << size_t(8) << MediaField::video << u"video"_s << u"Codec video"_s << true
                                      << u"Codec video. Es. x265, H264, AV1"_s;
    QTest::newRow("field 9 is bit") << size_t(9) << MediaField::bit << u"bit"_s << u"Profondità colore"_s << true
                                    << u"Profondità colore, se indicata. Es. 10bit"_s;
    QTest::newRow("field 10 is audio") << size_t(10) << MediaField::audio << u"audio"_s << u"Codec audio"_s << true
                                       << u"Codec della traccia audio principale. Es. AC3, DTS-HD MA"_s;
    QTest::newRow("field 11 is canali") << size_t(11) << MediaField::canali << u"canali"_s << u"Canali audio"_s << true
                                        << u"Canali della traccia audio principale. Es. 5.1"_s;
    // This field is read-only because its value is the first entry of the languages. The list is
    // edited through lingue instead, as the rows of setValue_data() show.
    QTest::newRow("field 12 is lingua, read-only")
        << size_t(12) << MediaField::lingua << u"lingua"_s << u"Prima lingua"_s << false
        << u"Lingua della prima traccia audio. Es. ita"_s;
    QTest::newRow("field 13 is lingue") << size_t(13) << MediaField::lingue << u"lingue"_s << u"Lingue audio"_s << true
                                        << u"Lingue di tutte le tracce audio. Es. ita eng"_s;
    QTest::newRow("field 14 is sottotitoli") << size_t(14) << MediaField::sottotitoli << u"sottotitoli"_s
                                             << u"Sottotitoli"_s << true << u"Lingue dei sottotitoli. Es. ita eng"_s;
    QTest::newRow("field 15 is edizione") << size_t(15) << MediaField::edizione << u"edizione"_s << u"Edizione"_s
                                          << true << u"Edizione particolare. Es. Extended, Remastered"_s;
    QTest::newRow("field 16 is gruppo") << size_t(16) << MediaField::gruppo << u"gruppo"_s << u"Gruppo"_s << true
                                        << u"Gruppo che ha pubblicato il file. Es. backup"_s;
    QTest::newRow("field 17 is originale, read-only")
        << size_t(17) << MediaField::originale << u"originale"_s << u"Nome originale"_s << false
        << u"Nome attuale del file, senza estensione"_s;
}

void TestMediaInfo::fields()
{
    QFETCH(size_t, position);
    QFETCH(MediaField, field);
    QFETCH(QString, raw);
    QFETCH(QString, label);
    QFETCH(bool, editable);
    QFETCH(QString, help);

    const auto& all = MediaFields::allCases();
    // Checked in each row, so a field added without updating this test fails everywhere. A failed
    // QCOMPARE leaves the function, so a list of another size never reaches the positional access
    // below.
    QCOMPARE(all.size(), size_t(18));
    QCOMPARE(all.at(position), field);

    QCOMPARE(MediaFields::rawValue(field), raw);
    QCOMPARE(MediaFields::id(field), raw);
    // Closes the round trip: the text a field gives must lead back to the same field.
    QCOMPARE(shown(MediaFields::fromRawValue(raw)), raw);
    // A field must hash like its raw text under the same seed. A change to either hash alone
    // breaks this equality.
    QCOMPARE(qHash(field, 7), qHash(raw, 7));
    // The source texts are decoded as UTF-8 because some contain accented letters, as in
    // "Profondità colore". Reading them as Latin-1 would garble those letters.
    QCOMPARE(QString::fromUtf8(MediaFields::labelSource(field)), label);
    QCOMPARE(QString::fromUtf8(MediaFields::helpSource(field)), help);
    // No translation is installed, so the Italian text is its own fallback.
    QCOMPARE(MediaFields::label(field), label);
    QCOMPARE(MediaFields::help(field), help);
    QCOMPARE(MediaFields::isEditable(field), editable);
}

// Raw values match exactly: no trimming, no case folding, no partial match. This is stricter than
// setValue(), which trims the text it is given.
void TestMediaInfo::fieldFromRawValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<MediaField>>("expected");

    QTest::newRow("titolo gives the first field") << u"titolo"_s << std::optional(MediaField::titolo);
    // At 14 characters this is the longest raw value, so a length limit set too low would show
    // here.
    QTest::newRow("the longest raw value is accepted")
        << u"titoloepisodio"_s << std::optional(MediaField::titoloepisodio);
    // An empty optional has nothing to deduce its type from, so the type is spelled out. It must
    // be the type of the column declared above.
    QTest::newRow("a capital letter is refused") << u"Titolo"_s << std::optional<MediaField>();
    QTest::newRow("upper case is refused") << u"TITOLO"_s << std::optional<MediaField>();
    QTest::newRow("surrounding space is refused") << u" titolo"_s << std::optional<MediaField>();
    // With 8 characters this text lies between two valid names: it starts with "titolo" and is
    // itself the start of "titoloepisodio". Matching by prefix in either direction would wrongly
    // accept it.
    QTest::newRow("a prefix of a raw value is refused") << u"titoloep"_s << std::optional<MediaField>();
    QTest::newRow("the English name is refused") << u"title"_s << std::optional<MediaField>();
    QTest::newRow("the empty text is refused") << QString() << std::optional<MediaField>();
}

void TestMediaInfo::fieldFromRawValue()
{
    QFETCH(QString, text);
    QFETCH(std::optional<MediaField>, expected);

    QCOMPARE(shown(MediaFields::fromRawValue(text)), shown(expected));
}

// A default record must have no leftovers: plain strings and lists are empty, while the optional
// members hold no value at all.
void TestMediaInfo::emptyRecord()
{
    const MediaInfo info;
    QVERIFY(info.title.isEmpty());
    QVERIFY(info.originalName.isEmpty());
    QVERIFY(info.languages.isEmpty());
    QVERIFY(info.subtitles.isEmpty());
    QVERIFY(info.origins.isEmpty());
    QVERIFY(!info.year && !info.season && !info.episode && !info.episodeTitle && !info.resolution && !info.source
        && !info.hdr && !info.videoCodec && !info.bitDepth && !info.audioCodec && !info.audioChannels && !info.edition
        && !info.group);
    // Reading must also work when nothing is stored. For lingua this means that an empty language
    // list has no first entry to take, and the result is empty text. The message names the field
    // that failed, since the loop runs within a single test.
    for (MediaField field : MediaFields::allCases())
        QVERIFY2(info.value(field).isEmpty(), qPrintable(MediaFields::rawValue(field)));
}

// The first 18 rows read each field once from the full record, where distinct values expose a
// field wired to the wrong member. The remaining rows cover formatting limits and missing values.
void TestMediaInfo::value_data()
{
    QTest::addColumn<MediaInfo>("info");
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("expected");

    const MediaInfo full = fullRecord();

    QTest::newRow("the title reads as stored") << full << MediaField::titolo << u"Il Faro"_s;
    QTest::newRow("a year reads in decimal") << full << MediaField::anno << u"1999"_s;
    QTest::newRow("a season reads on two digits") << full << MediaField::stagione << u"02"_s;
    QTest::newRow("an episode reads on two digits") << full << MediaField::episodio << u"03"_s;
    QTest::newRow("titoloepisodio reads the episode title")
        << full << MediaField::titoloepisodio << u"La notte del faro"_s;
    QTest::newRow("risoluzione reads the resolution") << full << MediaField::risoluzione << u"1080p"_s;
    QTest::newRow("sorgente reads the source") << full << MediaField::sorgente << u"BDRip"_s;
    QTest::newRow("hdr reads the HDR format") << full << MediaField::hdr << u"HDR10+"_s;
    QTest::newRow("video reads the video codec") << full << MediaField::video << u"x265"_s;
    QTest::newRow("bit reads the bit depth") << full << MediaField::bit << u"10bit"_s;
    QTest::newRow("audio reads the audio codec") << full << MediaField::audio << u"DTS-HD MA"_s;
    QTest::newRow("canali reads the channels") << full << MediaField::canali << u"5.1"_s;
    QTest::newRow("lingua reads the first language only") << full << MediaField::lingua << u"ita"_s;
    QTest::newRow("lingue reads the languages joined by a space") << full << MediaField::lingue << u"ita eng"_s;
    QTest::newRow("sottotitoli reads the subtitles joined by a space")
        << full << MediaField::sottotitoli << u"fra deu"_s;
    QTest::newRow("edizione reads the edition") << full << MediaField::edizione << u"Extended"_s;
    QTest::newRow("gruppo reads the group") << full << MediaField::gruppo << u"backup"_s;
    QTest::newRow("originale reads the original name")
        << full << MediaField::originale << u"Il.Faro.1999.1080p.BDRip-backup"_s;

    // Zero is a real season, not a missing one, so it is padded to "00" instead of reading as
    // empty text.
    QTest::newRow("a season of 0 reads 00")
        << changed(full, [](MediaInfo& m) { m.season = 0; }) << MediaField::stagione << u"00"_s;
    QTest::newRow("an episode of 7 reads 07")
        << changed(full, [](MediaInfo& m) { m.episode = 7; }) << MediaField::episodio << u"07"_s;
    // Two digits are a minimum width, not a limit: 7 becomes "07", but 105 stays whole.
    QTest::newRow("an episode of 105 keeps its three digits")
        << changed(full, [](MediaInfo& m) { m.episode = 105; }) << MediaField::episodio << u"105"_s;
    // The padding counts characters, sign included. "-3" already fills two places, so no zero is
    // added and the result isn't "-03".
    QTest::newRow("a season of -3 reads -3, the sign taking a place")
        << changed(full, [](MediaInfo& m) { m.season = -3; }) << MediaField::stagione << u"-3"_s;
    // The value exceeds 4294967296, the number of values 32 bits can hold. Cut down to 32 bits it
    // would read 705032704.
    QTest::newRow("a season beyond 32 bits reads in full")
        << changed(full, [](MediaInfo& m) { m.season = 5000000000; }) << MediaField::stagione << u"5000000000"_s;
    // Unlike seasons and episodes, years get no padding, neither to two digits nor to four.
    QTest::newRow("a year of 999 reads 999 without padding")
        << changed(full, [](MediaInfo& m) { m.year = 999; }) << MediaField::anno << u"999"_s;
    // The magnitude of this number doesn't fit in a signed 64-bit integer, so formatting that
    // first negates the value would overflow.
    QTest::newRow("the lowest year reads with its sign")
        << changed(full, [](MediaInfo& m) { m.year = std::numeric_limits<qint64>::min(); }) << MediaField::anno
        << u"-9223372036854775808"_s;
    QTest::newRow("a year of 12345 reads without separators")
        << changed(full, [](MediaInfo& m) { m.year = 12345; }) << MediaField::anno << u"12345"_s;
    // Reading returns the stored text untouched. Trimming belongs to setValue(), and this row
    // assigns the member directly to bypass it.
    QTest::newRow("a title is not trimmed when read")
        << changed(full, [](MediaInfo& m) { m.title = u" Il  Faro "_s; }) << MediaField::titolo << u" Il  Faro "_s;
    // The optional holds a value here, an empty string, whereas the next row resets its optional.
    // Both states read as empty text.
    QTest::newRow("an empty edition reads as a missing one")
        << changed(full, [](MediaInfo& m) { m.edition = QString(); }) << MediaField::edizione << QString();
    QTest::newRow("a missing group reads empty")
        << changed(full, [](MediaInfo& m) { m.group.reset(); }) << MediaField::gruppo << QString();
    QTest::newRow("lingua of no languages reads empty")
        << changed(full, [](MediaInfo& m) { m.languages.clear(); }) << MediaField::lingua << QString();
    QTest::newRow("lingue of one language has no space")
        << changed(full, [](MediaInfo& m) { m.languages = {u"jpn"_s}; }) << MediaField::lingue << u"jpn"_s;
    // The languages form an ordered list, not a set: the second "eng" is neither merged nor moved.
    QTest::newRow("lingue keeps order and duplicates") << changed(full, [](MediaInfo& m) {
        m.languages = {u"eng"_s, u"ita"_s, u"eng"_s};
    }) << MediaField::lingue << u"eng ita eng"_s;
}

void TestMediaInfo::value()
{
    QFETCH(MediaInfo, info);
    QFETCH(MediaField, field);
    QFETCH(QString, expected);

    QCOMPARE(info.value(field), expected);
    // Rendering reads the same text in pieces.
    QString pieces;
    // Each piece is copied inside the callback, so no view is kept after the call. If a field has
    // nothing to show, the collected string stays empty and still equals the expected text. A
    // change to the joining or padding must reach both ways of reading.
    info.forEachValuePiece(field, [&pieces](QStringView piece) { pieces += piece; });
    QCOMPARE(pieces, expected);
}

void TestMediaInfo::setValue_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MediaInfo>("expected");
    QTest::addColumn<QString>("reads");

    // Every row writes into fullRecord(): only the written field may change, origins never.
    const MediaInfo full = fullRecord();
    // Builds the expected record for the year rows. The outer lambda refers to the local full
    // record and so must not outlive this function, while the inner one copies the year it
    // assigns.
    const auto year = [&full](std::optional<qint64> y) { return changed(full, [y](MediaInfo& m) { m.year = y; }); };
    // Text that can't be read as a year clears the field. The 1999 of the starting record must not
    // survive a refused write.
    const auto noYear = year(std::nullopt);
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();

    QTest::newRow("a year between spaces is read") << MediaField::anno << u" 2019 "_s << year(2019) << u"2019"_s;
    QTest::newRow("a year between line breaks and tabs is read")
        << MediaField::anno << u"\t2019\r\n"_s << year(2019) << u"2019"_s;
    QTest::newRow("a year with a plus sign is read") << MediaField::anno << u"+2019"_s << year(2019) << u"2019"_s;
    QTest::newRow("a year with a minus sign is read") << MediaField::anno << u"-12"_s << year(-12) << u"-12"_s;
    // The whole trimmed text must be a number. Digits at the front aren't enough, so "2019a"
    // doesn't become 2019.
    QTest::newRow("a year followed by a letter is absent") << MediaField::anno << u"2019a"_s << noYear << QString();
    QTest::newRow("a year with a space inside is absent") << MediaField::anno << u"20 19"_s << noYear << QString();
    QTest::newRow("a space after the sign makes the year absent")
        << MediaField::anno << u"- 12"_s << noYear << QString();
    QTest::newRow("an empty year is absent") << MediaField::anno << QString() << noYear << QString();
    QTest::newRow("a sign alone is absent") << MediaField::anno << u"+"_s << noYear << QString();
    QTest::newRow("two signs are absent") << MediaField::anno << u"--5"_s << noYear << QString();
    // These are the Arabic-Indic digits for 2019. Parsing takes ASCII digits, so a test based on
    // the Unicode digit property would accept too much; the full-width row below checks the same
    // rule.
    QTest::newRow("digits of another script are absent")
        << MediaField::anno << u"\u0662\u0660\u0661\u0669"_s << noYear << QString();
    QTest::newRow("full-width digits are absent")
        << MediaField::anno << u"\uff12\uff10\uff11\uff19"_s << noYear << QString();
    // This row and the next three stand on both edges of the signed 64-bit range: each limit is
    // read exactly, and one step beyond gives no value rather than a wrapped or clamped one.
    QTest::newRow("the largest 64-bit value is read")
        << MediaField::anno << u"9223372036854775807"_s << year(max) << u"9223372036854775807"_s;
    QTest::newRow("one more than the largest 64-bit value is absent")
        << MediaField::anno << u"9223372036854775808"_s << noYear << QString();
    // The negative limit is one larger in magnitude than the positive one. Parsing the digits as a
    // positive qint64 and applying the sign afterwards would lose this value.
    QTest::newRow("the smallest 64-bit value is read")
        << MediaField::anno << u"-9223372036854775808"_s << year(min) << u"-9223372036854775808"_s;
    QTest::newRow("one less than the smallest 64-bit value is absent")
        << MediaField::anno << u"-9223372036854775809"_s << noYear << QString();
    QTest::newRow("twenty digits are absent") << MediaField::anno << u"99999999999999999999"_s << noYear << QString();
    // The zeros aren't kept: "007" is stored as 7, and reading pads it to "07". The text read back
    // can therefore differ from the text written.
    QTest::newRow("a season with leading zeros is read")
        << MediaField::stagione << u"007"_s << changed(full, [](MediaInfo& m) { m.season = 7; }) << u"07"_s;
    QTest::newRow("an episode is read into the episode")
        << MediaField::episodio << u" 12 "_s << changed(full, [](MediaInfo& m) { m.episode = 12; }) << u"12"_s;
    QTest::newRow("a season that is no number is absent")
        << MediaField::stagione << u"II"_s << changed(full, [](MediaInfo& m) { m.season.reset(); }) << QString();

    // Trimming removes whitespace at both ends, line break included, but leaves the two spaces
    // between the words.
    QTest::newRow("a title is trimmed but keeps inner spaces")
        << MediaField::titolo << u"  Il  Faro \n"_s << changed(full, [](MediaInfo& m) { m.title = u"Il  Faro"_s; })
        << u"Il  Faro"_s;
    QTest::newRow("three spaces make the title empty")
        << MediaField::titolo << u"   "_s << changed(full, [](MediaInfo& m) { m.title = QString(); }) << QString();
    // The title is a plain string and becomes empty, but the edition is optional and is reset.
    // Blank text therefore means "no value" for an optional field, not a stored empty string.
    QTest::newRow("three spaces make the edition absent")
        << MediaField::edizione << u"   "_s << changed(full, [](MediaInfo& m) { m.edition.reset(); }) << QString();
    // Trimming goes beyond ASCII: the no-break space in front and the line separator at the end
    // are removed too.
    QTest::newRow("an edition is trimmed of Unicode spaces and line separators")
        << MediaField::edizione << u"\u00a0Director's Cut\u2028"_s
        << changed(full, [](MediaInfo& m) { m.edition = u"Director's Cut"_s; }) << u"Director's Cut"_s;
    QTest::newRow("titoloepisodio writes the episode title")
        << MediaField::titoloepisodio << u"Il ritorno"_s
        << changed(full, [](MediaInfo& m) { m.episodeTitle = u"Il ritorno"_s; }) << u"Il ritorno"_s;
    QTest::newRow("risoluzione writes the resolution")
        << MediaField::risoluzione << u"720p"_s << changed(full, [](MediaInfo& m) { m.resolution = u"720p"_s; })
        << u"720p"_s;
    QTest::newRow("sorgente writes the source")
        << MediaField::sorgente << u"WEB-DL"_s << changed(full, [](MediaInfo& m) { m.source = u"WEB-DL"_s; })
        << u"WEB-DL"_s;
    QTest::newRow("hdr writes the HDR format")
        << MediaField::hdr << u"DV"_s << changed(full, [](MediaInfo& m) { m.hdr = u"DV"_s; }) << u"DV"_s;
    QTest::newRow("video writes the video codec")
        << MediaField::video << u"AV1"_s << changed(full, [](MediaInfo& m) { m.videoCodec = u"AV1"_s; }) << u"AV1"_s;
    QTest::newRow("bit writes the bit depth")
        << MediaField::bit << u"8bit"_s << changed(full, [](MediaInfo& m) { m.bitDepth = u"8bit"_s; }) << u"8bit"_s;
    // Text fields keep the case they were typed in, in contrast to the language lists below, which
    // are lower-cased.
    QTest::newRow("audio writes the audio codec, keeping its case")
        << MediaField::audio << u"eac3"_s << changed(full, [](MediaInfo& m) { m.audioCodec = u"eac3"_s; }) << u"eac3"_s;
    QTest::newRow("canali writes the channels")
        << MediaField::canali << u"7.1"_s << changed(full, [](MediaInfo& m) { m.audioChannels = u"7.1"_s; })
        << u"7.1"_s;
    QTest::newRow("an empty group is absent")
        << MediaField::gruppo << QString() << changed(full, [](MediaInfo& m) { m.group.reset(); }) << QString();

    // Commas and whitespace both separate, and empty parts are dropped: "ita,,ENG  fre" gives ita,
    // eng and fre. The codes aren't unified either, so "fre" isn't turned into the "fra" that the
    // full record uses.
    QTest::newRow("subtitles split at commas and runs of spaces, lower-cased")
        << MediaField::sottotitoli << u"ita,,ENG  fre"_s
        << changed(full,
               [](MediaInfo& m) {
                   m.subtitles = {u"ita"_s, u"eng"_s, u"fre"_s};
               })
        << u"ita eng fre"_s;
    QTest::newRow("languages split at a comma followed by a space") << MediaField::lingue << u"ITA, eng"_s
                                                                    << changed(full,
                                                                           [](MediaInfo& m) {
                                                                               m.languages = {u"ita"_s, u"eng"_s};
                                                                           })
                                                                    << u"ita eng"_s;
    // Tab, line feed and em space each act as a separator on their own, so the four codes come
    // apart without any comma or ordinary space.
    QTest::newRow("languages split at tabs, line breaks and Unicode spaces")
        << MediaField::lingue << u"jpn\tkor\nrus\u2003por"_s
        << changed(full,
               [](MediaInfo& m) {
                   m.languages = {u"jpn"_s, u"kor"_s, u"rus"_s, u"por"_s};
               })
        << u"jpn kor rus por"_s;
    QTest::newRow("languages keep duplicates and order") << MediaField::lingue << u"eng ita ENG"_s
                                                         << changed(full,
                                                                [](MediaInfo& m) {
                                                                    m.languages = {u"eng"_s, u"ita"_s, u"eng"_s};
                                                                })
                                                         << u"eng ita eng"_s;
    // No list of known languages is consulted: any word is accepted, and lower-casing is the sole
    // change to it.
    QTest::newRow("languages keep unknown words as typed, lower-cased")
        << MediaField::lingue << u"Klingon"_s << changed(full, [](MediaInfo& m) { m.languages = {u"klingon"_s}; })
        << u"klingon"_s;
    QTest::newRow("empty languages give an empty list")
        << MediaField::lingue << QString() << changed(full, [](MediaInfo& m) { m.languages.clear(); }) << QString();
    // Text made of separators alone leaves no parts, so the list ends up empty rather than holding
    // empty strings.
    QTest::newRow("commas and spaces only give an empty list")
        << MediaField::sottotitoli << u" , ,, "_s << changed(full, [](MediaInfo& m) { m.subtitles.clear(); })
        << QString();

    // lingua is derived from the language list, so a write to it is ignored. The list keeps ita
    // and eng, and the field still reads "ita". The next row makes sure that empty text doesn't
    // clear the list either.
    QTest::newRow("writing lingua changes nothing") << MediaField::lingua << u"jpn"_s << full << u"ita"_s;
    QTest::newRow("writing an empty lingua changes nothing") << MediaField::lingua << QString() << full << u"ita"_s;
    QTest::newRow("writing originale changes nothing")
        << MediaField::originale << u"altro"_s << full << u"Il.Faro.1999.1080p.BDRip-backup"_s;
}

void TestMediaInfo::setValue()
{
    QFETCH(MediaField, field);
    QFETCH(QString, text);
    QFETCH(MediaInfo, expected);
    QFETCH(QString, reads);

    // Each row starts from a fresh full record, the same base that its expected record was derived
    // from. The comparison of whole records below thus catches a change to another member or to
    // the origins.
    MediaInfo info = fullRecord();
    info.setValue(field, text);
    QCOMPARE(info.value(field), reads);
    QVERIFY(info == expected);
    // A number the field could not read is reported, and only that.
    const bool number = field == MediaField::anno || field == MediaField::stagione || field == MediaField::episodio;
    // Ties the two functions together: an error is due exactly when a number field ends up empty
    // although the text wasn't blank. "2019a" for anno meets all three conditions. Blank text
    // clears the field on purpose, and "jpn" for lingua isn't a number, so neither reports
    // anything.
    QCOMPARE(MediaInfo::valueError(field, text).has_value(), number && reads.isEmpty() && !text.trimmed().isEmpty());
}

// Lists which texts are refused without writing to a record. Just the three number fields can
// refuse; blank text is accepted there as the way to clear them.
void TestMediaInfo::valueError_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");

    QTest::newRow("a year with a letter inside is refused") << MediaField::anno << u"19x9"_s << true;
    QTest::newRow("a year between spaces is kept") << MediaField::anno << u" 1999 "_s << false;
    QTest::newRow("an empty year empties the field on purpose") << MediaField::anno << QString() << false;
    QTest::newRow("a year of spaces empties the field on purpose") << MediaField::anno << u"   "_s << false;
    QTest::newRow("a year beyond 64 bits is refused") << MediaField::anno << u"99999999999999999999"_s << true;
    QTest::newRow("a Roman season is refused") << MediaField::stagione << u"II"_s << true;
    // An explicit sign is part of a valid number, so "+3" is accepted just as setValue() reads it.
    QTest::newRow("an episode with a sign is kept") << MediaField::episodio << u"+3"_s << false;
    QTest::newRow("an episode written as a word is refused") << MediaField::episodio << u"tre"_s << true;
    QTest::newRow("any title is kept") << MediaField::titolo << u"19x9"_s << false;
    QTest::newRow("any resolution is kept") << MediaField::risoluzione << u"alta"_s << false;
    QTest::newRow("any languages are kept") << MediaField::lingue << u"12 ,, x"_s << false;
}

void TestMediaInfo::valueError()
{
    QFETCH(MediaField, field);
    QFETCH(QString, text);
    QFETCH(bool, refused);

    const std::optional<QString> error = MediaInfo::valueError(field, text);
    // The wording of the message is left open on purpose of the comparison: what counts is whether
    // one exists and, if so, that it has some text to show.
    QCOMPARE(error.has_value(), refused);
    if (error)
        QVERIFY(!error->isEmpty());
}

// Apart from the row with an empty and a full record, the unequal pairs differ in a single member,
// so a member left out of the comparison fails the row that covers it.
void TestMediaInfo::equality_data()
{
    QTest::addColumn<MediaInfo>("left");
    QTest::addColumn<MediaInfo>("right");
    QTest::addColumn<bool>("equal");

    const MediaInfo full = fullRecord();

    QTest::newRow("two empty records are equal") << MediaInfo() << MediaInfo() << true;
    // The right side comes from a second call, so equality must follow from the contents and not
    // from both sides being copies of one record.
    QTest::newRow("two records with the same values and origins are equal") << full << fullRecord() << true;
    QTest::newRow("an empty record differs from a full one") << MediaInfo() << full << false;
    // Replaces the manual origin that the full record gives to gruppo. The values stay the same,
    // so the origins alone must decide the result.
    QTest::newRow("a different origin makes records differ")
        << full << changed(full, [](MediaInfo& m) { m.origins[MediaField::gruppo] = ValueOrigin::name; }) << false;
    // The full record has no origin for anno, so the assignment adds an entry. Comparing just the
    // entries that both sides have would miss it.
    QTest::newRow("an origin more makes records differ")
        << full << changed(full, [](MediaInfo& m) { m.origins[MediaField::anno] = ValueOrigin::name; }) << false;
    QTest::newRow("the order of the languages matters") << full << changed(full, [](MediaInfo& m) {
        m.languages = {u"eng"_s, u"ita"_s};
    }) << false;
    QTest::newRow("a different original name makes records differ")
        << full << changed(full, [](MediaInfo& m) { m.originalName = u"altro"_s; }) << false;
    QTest::newRow("a missing year differs from a year")
        << full << changed(full, [](MediaInfo& m) { m.year.reset(); }) << false;
    // The groups differ in the case of one letter, "backup" against "Backup", so the comparison
    // must be case-sensitive.
    QTest::newRow("a different group makes records differ")
        << full << changed(full, [](MediaInfo& m) { m.group = u"Backup"_s; }) << false;
}

void TestMediaInfo::equality()
{
    QFETCH(MediaInfo, left);
    QFETCH(MediaInfo, right);
    QFETCH(bool, equal);

    QCOMPARE(left == right, equal);
    // Equality is checked in both directions and against its negation, so a one-sided comparison,
    // such as one that looks only at the origins of the left record, can't pass unnoticed.
    QCOMPARE(right == left, equal);
    QCOMPARE(left != right, !equal);
}

// This main function creates no application object, so tests added here can't rely on an event
// loop or a QCoreApplication instance. The moc output is included after it because the class with
// Q_OBJECT is defined in this source file rather than in a header.
QTEST_APPLESS_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
