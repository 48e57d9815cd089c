// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The order is that of the label columns in the data files, and each value also indexes
// fieldNames, floors and the arrays in Tally. A new field has to go in at the same place in all of
// them.
enum Field {
    title,
    season,
    episode,
    group,
    year,
    resolution,
    source,
    codec,
};
constexpr std::array fieldNames{"title", "season", "episode", "group", "year", "resolution", "source", "codec"};
// A floor left out of the list below would be zero-filled and still compile, so that field could
// never fail.
constexpr int fieldCount = int(fieldNames.size());

// The share of labelled names read right below which a change has traded one family for another:
// raise a floor when the parser gets better, never lower one to let a change pass.
constexpr std::array<double, fieldCount> floors{85.0, 96.6, 94.6, 85.7, 96.8, 95.0, 92.4, 95.0};

// Letters and digits only, without case and accents: titles compare by their words.
QString titleKey(const QString& text)
{
    QString key;
    // KD splits an accented letter into its base letter and a combining mark, and the filter then
    // drops the mark with spaces and punctuation: "Amélie: 2" becomes "amelie2".
    for (const QChar c : text.normalized(QString::NormalizationForm_KD).toCaseFolded()) {
        if (c.isLetterOrNumber())
            key.append(c);
    }
    return key;
}

// Only the parser's value is mapped, not the label, so a data file has to give the family itself:
// "web" matches a parsed "WEB-DL", while a label "web-dl" never does.
QString sourceFamily(const std::optional<QString>& value)
{
    static const QHash<QString, QString> families{{u"web-dl"_s, u"web"_s}, {u"webrip"_s, u"web"_s},
        {u"webmux"_s, u"web"_s}, {u"web"_s, u"web"_s}, {u"dlmux"_s, u"web"_s}, {u"bluray"_s, u"bluray"_s},
        {u"bdrip"_s, u"bluray"_s}, {u"brrip"_s, u"bluray"_s}, {u"bdmux"_s, u"bluray"_s}, {u"remux"_s, u"bluray"_s},
        {u"hdtv"_s, u"hdtv"_s}, {u"pdtv"_s, u"tv"_s}, {u"tvrip"_s, u"tv"_s}, {u"satrip"_s, u"satellite"_s},
        {u"dsr"_s, u"satellite"_s}, {u"dvd"_s, u"dvd"_s}, {u"dvdrip"_s, u"dvd"_s}, {u"dvdmux"_s, u"dvd"_s},
        {u"hdcam"_s, u"camera"_s}, {u"cam"_s, u"camera"_s}, {u"ts"_s, u"telesync"_s}, {u"tc"_s, u"telecine"_s},
        {u"vhsrip"_s, u"vhs"_s}, {u"scr"_s, u"screener"_s}, {u"hdrip"_s, u"hdrip"_s}};
    if (!value)
        return QString();
    const QString lower = value->toLower();
    // A value without a family stands for itself in lower case, and its label must be spelled that
    // way.
    return families.value(lower, lower);
}

QString codecFamily(const std::optional<QString>& value)
{
    static const QHash<QString, QString> families{{u"x264"_s, u"h264"_s}, {u"h264"_s, u"h264"_s}, {u"avc"_s, u"h264"_s},
        {u"x265"_s, u"h265"_s}, {u"h265"_s, u"h265"_s}, {u"hevc"_s, u"h265"_s}, {u"xvid"_s, u"xvid"_s},
        {u"divx"_s, u"divx"_s}, {u"mpeg2"_s, u"mpeg2"_s}, {u"vc1"_s, u"vc1"_s}, {u"vp9"_s, u"vp9"_s},
        {u"av1"_s, u"av1"_s}};
    if (!value)
        return QString();
    const QString lower = value->toLower();
    return families.value(lower, lower);
}

QString numberText(const std::optional<qint64>& value)
{
    // Zero gives "0" and stays distinct from an absent value. There is no padding, so a label "01"
    // does not match season 1.
    return value ? QString::number(*value) : QString();
}

// The reading of a field in the form the labels use; the empty text for an absent value.
QString reading(const MediaInfo& info, Field field)
{
    switch (field) {
    case title:
        return titleKey(info.title);
    case season:
        return numberText(info.season);
    case episode:
        return numberText(info.episode);
    case group:
        return info.group.value_or(QString()).toLower();
    case year:
        return numberText(info.year);
    case resolution:
        // Resolution is compared exactly, case included, unlike the fields around it.
        return info.resolution.value_or(QString());
    case source:
        return sourceFamily(info.source);
    case codec:
        return codecFamily(info.videoCodec);
    }
    return QString();
}

QString labelled(const QString& label, Field field)
{
    // A dash claims that the name has no such field, so any value the parser finds there is a
    // miss. An empty label claims nothing and is skipped in measure().
    if (label == u"-")
        return QString();
    if (field == title)
        return titleKey(label);
    if (field == group)
        return label.toLower();
    return label;
}

// Names read right per field, counted for the whole file and for each source in it.
struct Tally
{
    // The divisor for a field's share. It can be smaller than names, because unlabelled fields are
    // not counted.
    std::array<int, fieldCount> counted{};
    std::array<int, fieldCount> right{};
    int names = 0;
};

struct Measured
{
    Tally all;
    QList<std::pair<QString, Tally>> sources;
    // Holds malformed lines as well as wrong readings.
    QStringList misses;
    bool wellFormed = true;
};

Measured measure(const QString& path)
{
    Measured measured;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        measured.wellFormed = false;
        return measured;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Has to come before the general '#' test, which would drop the heading as a comment.
        if (line.startsWith(u"# source: ")) {
            measured.sources.append({line.sliced(10).trimmed(), Tally()});
            continue;
        }
        if (line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        // The name plus eight labels makes nine columns, so empty labels at the end still need
        // their tabs. A bad line is recorded and left out of the counts, and reading goes on so
        // that all of them get listed.
        if (columns.size() != fieldCount + 1) {
            measured.wellFormed = false;
            measured.misses.append(u"malformed line: %1"_s.arg(line));
            continue;
        }
        // Null until the first source heading; such names count only in the total. The pointer
        // holds for this line only, since a later heading may reallocate the list.
        Tally* source = measured.sources.isEmpty() ? nullptr : &measured.sources.last().second;
        ++measured.all.names;
        if (source)
            ++source->names;
        const MediaInfo info = FilenameParser::parse(columns[0]);
        for (int f = 0; f < fieldCount; ++f) {
            const QString& label = columns[f + 1];
            if (label.isEmpty())
                continue;
            const QString wanted = labelled(label, Field(f));
            const QString actual = reading(info, Field(f));
            const bool right = actual == wanted;
            for (Tally* tally : {&measured.all, source}) {
                if (!tally)
                    continue;
                ++tally->counted[size_t(f)];
                tally->right[size_t(f)] += right ? 1 : 0;
            }
            // Shows the compared forms, not the raw ones, so a title appears without spaces.
            // Passing all four texts in one arg() call keeps a "%1" inside a name from being
            // replaced.
            if (!right)
                measured.misses.append(u"%1 of %2: \"%3\" instead of \"%4\""_s.arg(
                    QLatin1StringView(fieldNames[size_t(f)]), columns[0], actual, wanted));
        }
    }
    return measured;
}

double share(const Tally& tally, int field)
{
    // With nothing counted the share is 100, which avoids dividing by zero and lets an unlabelled
    // field pass its floor. Otherwise 19 right of 20 gives 95.0.
    return tally.counted[size_t(field)] ? 100.0 * tally.right[size_t(field)] / tally.counted[size_t(field)] : 100.0;
}

// The table goes to the test's output on every run, so a change shows what it moved.
void print(const Measured& measured, bool withFloors)
{
    qInfo().noquote() << u"%1 labelled names"_s.arg(measured.all.names);
    for (int f = 0; f < fieldCount; ++f) {
        // Shares are rounded here but not in the floor check: 84.96 prints as 85.0 and still falls
        // below a floor of 85.0.
        QString line = u"  %1 %2 %  (%3 of %4"_s.arg(QLatin1StringView(fieldNames[size_t(f)]), -11)
                           .arg(share(measured.all, f), 5, 'f', 1)
                           .arg(measured.all.right[size_t(f)])
                           .arg(measured.all.counted[size_t(f)]);
        if (withFloors)
            line += u", floor %1 %"_s.arg(floors[size_t(f)], 0, 'f', 1);
        qInfo().noquote() << line + u')';
    }
    for (const auto& [name, tally] : measured.sources) {
        QString line = u"  %1 (%2 names):"_s.arg(name).arg(tally.names);
        for (int f = 0; f < fieldCount; ++f) {
            // Unlabelled fields are left out, as they would otherwise show 100.
            if (tally.counted[size_t(f)])
                line += u" %1 %2"_s.arg(QLatin1StringView(fieldNames[size_t(f)])).arg(share(tally, f), 0, 'f', 1);
        }
        qInfo().noquote() << line;
    }
    // Being set is enough, even to an empty value or 0.
    if (qEnvironmentVariableIsSet("TRAMELLO_SHOW_MISSES"))
        qInfo().noquote() << measured.misses.join(u'\n');
}

} // namespace

class TestParserAccuracy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelledNames();
    void otherLabelledNames();
};

void TestParserAccuracy::labelledNames()
{
    const Measured measured = measure(QStringLiteral(TRAMELLO_SOURCE_DIR "/tests/data/labelled-names.tsv"));
    // Printed before the checks, because a failing QVERIFY leaves the function and the table would
    // be lost.
    print(measured, true);
    QVERIFY(measured.wellFormed);
    // A file of comments alone is well formed and scores 100 everywhere, so it has to be caught
    // here.
    QVERIFY(measured.all.names > 0);
    bool belowFloor = false;
    for (int f = 0; f < fieldCount; ++f)
        belowFloor = belowFloor || share(measured.all, f) < floors[size_t(f)];
    QVERIFY2(!belowFloor, "a field fell below its floor (TRAMELLO_SHOW_MISSES=1 lists every miss)");
}

// A labelled file kept outside the tree (TRAMELLO_LABELLED_NAMES), in the same form: names that the
// rules were not written against, measured without floors.
void TestParserAccuracy::otherLabelledNames()
{
    const QString path = qEnvironmentVariable("TRAMELLO_LABELLED_NAMES");
    // An unset and an empty variable both skip the test. A path that cannot be opened fails it
    // instead, through wellFormed.
    if (path.isEmpty())
        QSKIP("TRAMELLO_LABELLED_NAMES names no file");
    const Measured measured = measure(path);
    print(measured, false);
    QVERIFY(measured.wellFormed);
}

QTEST_APPLESS_MAIN(TestParserAccuracy)
#include "tst_parseraccuracy.moc"
