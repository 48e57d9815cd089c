// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/literalscanner.h"
#include "media/pattern.h"
#include "media/tokenrules.h"
#include "media/wordpattern.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using FilenameParser::Pattern;
using FilenameParser::PatternMatch;

namespace {

// Reads the whole file as UTF-8 and returns its lines in order, without blank lines and lines that
// start with '#'. With firstColumn, a line gives only the text before its first tab, so a labelled
// table yields just its names, and a line without a tab is kept whole.
QStringList linesOf(const QString& path, bool firstColumn)
{
    QFile file(path);
    // An unreadable file stops the run at once, since an empty list here would quietly shrink the
    // subjects to the random ones.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'#'))
            lines.append(firstColumn ? line.section(u'\t', 0, 0) : line);
    }
    return lines;
}

// Texts of the characters that set searches apart: letters that match others without regard to
// case, digits of other scripts, marks, pairs of surrogates, line terminators, brackets.
QString randomText(QRandomGenerator& random)
{
    // U+212A (the Kelvin sign) and U+017F (the long s) equal k and s when case is ignored under
    // Unicode rules. U+1D7D8 and U+1F3AC take two UTF-16 units each, so an offset drawn at random
    // can fall between their halves.
    static const QStringList pieces{u"S01E02"_s, u"1x02"_s, u"1920x1080"_s, u"2160p"_s, u"WEB"_s, u"DL"_s, u"Rip"_s,
        u"DDP5.1"_s, u"DD+"_s, u"AC3"_s, u"x265"_s, u"HDR10+"_s, u"ITA"_s, u"eng"_s, u"Sub"_s, u"2019"_s, u"8bit"_s,
        u"Season 2"_s, u"Ep.05"_s, u"Cap.102"_s, u"[F02B9CB6]"_s, u"BD1080p"_s, u"-GRP"_s, u"\u7B2C03\u8A71"_s,
        u"\u212A"_s, u"\u017F"_s, u"4\u212A"_s, u"\u0661\u0662"_s, u"\uFF11"_s, u"\u0301"_s, u"\U0001D7D8"_s,
        u"\U0001F3AC"_s, u"\u2028"_s, u"\r\n"_s, u"\n"_s, u"\u0085"_s, u"."_s, u" "_s, u"_"_s, u"-"_s, u"("_s, u")"_s,
        u"["_s, u"]"_s, u"\uFFFD"_s, u"a"_s, u"Z"_s, u"0"_s, u"9"_s, u"\u00E9"_s};
    QString text;
    // The upper bound of bounded() is exclusive, so a text has 1 to 12 pieces and is never empty;
    // the empty subject has to be added separately.
    const int count = 1 + random.bounded(12);
    for (int k = 0; k < count; ++k)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

// Whether a pattern run directly finds what QRegularExpression finds from an offset: the same
// match or none, with every group in the same place.
QString difference(const QRegularExpression& regex, const Pattern& pattern, const QString& subject, qsizetype from,
    QRegularExpression::MatchOptions options = {})
{
    // The caller's options reach only the wrapper; pattern is expected to have the same behaviour,
    // such as anchoring, compiled in. The added option makes Qt skip its check that the subject is
    // valid UTF-16.
    const QRegularExpressionMatch expected = regex.match(subject, from, QRegularExpression::NormalMatch,
        options | QRegularExpression::DontCheckSubjectStringMatchOption);
    PatternMatch found;
    const bool matched = pattern.match(subject, from, found);
    // Builds the tail of a failure message, so it is called only once a difference is known. The
    // pattern's text is cut to 80 characters to keep the message readable.
    auto where = [&]() -> QString {
        return u" in \""_s + subject + u"\" from "_s + QString::number(from) + u" by "_s + regex.pattern().left(80);
    };
    // Whether there is a match is settled first, because groups can be compared only when both
    // sides found one.
    if (matched != expected.hasMatch())
        return (matched ? u"a match too many"_s : u"a match missing"_s) + where();
    if (!matched)
        return {};
    // Equal counts are needed before the loop below, which asks both sides for the same group
    // numbers.
    if (pattern.captureCount() != regex.captureCount())
        return u"another number of groups"_s + where();
    // Group 0 is the whole match, so a pattern with two groups takes three rounds. For a group
    // that took no part the wrapper reports start and end as -1, and the pattern has to report the
    // same.
    for (int group = 0; group <= regex.captureCount(); ++group) {
        if (found.start(group) != expected.capturedStart(group) || found.end(group) != expected.capturedEnd(group)
            || found.captured(subject, group) != expected.capturedView(group))
            return u"group %1 elsewhere"_s.arg(group) + where();
    }
    return {};
}

} // namespace

// Compares two ways of getting the same answer instead of listing expected results:
// QRegularExpression is the reference for Pattern, and the anchored Pattern is the reference for
// the word comparison. The random generators have fixed seeds, so a failure comes back with the
// same subjects on the next run. Only the thread test knows its answer beforehand, from how it
// builds its subject.
class TestPattern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsWhatTheWrapperFinds();
    void matchesStartWhereTheirLiteralsDo();
    void wordsMatchAsTheirPatterns();
    void keepsItsMatchDataPerThread();
};

void TestPattern::findsWhatTheWrapperFinds()
{
    // Holds only pointers, so the functions called here must return references to objects that
    // outlive the loops below; a copy of the rules would leave the pointers dangling.
    std::vector<std::pair<const QRegularExpression*, const Pattern*>> patterns;
    for (const FilenameParser::Rule& rule : FilenameParser::rules())
        patterns.emplace_back(&rule.regex, &rule.pattern);
    patterns.emplace_back(&FilenameParser::yearPattern(), &FilenameParser::yearSearch());
    patterns.emplace_back(&FilenameParser::groupPattern(), &FilenameParser::groupSearch());
    patterns.emplace_back(&FilenameParser::lastWordPattern(), &FilenameParser::lastWordSearch());
    patterns.emplace_back(&FilenameParser::subtitleLanguagePattern(), &FilenameParser::subtitleLanguageSearch());

    QStringList subjects = linesOf(QStringLiteral(TRAMELLO_SOURCE_DIR "/bench/data/release-names.txt"), false)
        + linesOf(QStringLiteral(TRAMELLO_SOURCE_DIR "/tests/data/labelled-names.tsv"), true);
    // The same generator draws the texts and later the offsets, so changing the number of texts
    // also changes the offsets that are tried.
    QRandomGenerator random(22);
    for (int n = 0; n < 3000; ++n)
        subjects.append(randomText(random));
    // For the empty subject the one valid offset is 0, and bounded(0 + 1) can only give 0.
    subjects.append(QString());

    qsizetype matched = 0;
    for (const auto& [regex, pattern] : patterns) {
        for (const QString& subject : subjects) {
            // From the start, from where each match ends as the parser goes on, from past the end
            // of the last, and from one offset anywhere.
            QList<qsizetype> offsets{0, subject.size(), random.bounded(subject.size() + 1)};
            PatternMatch found;
            for (qsizetype from = 0; from <= subject.size() && pattern->match(subject, from, found);) {
                // An empty match ends where it began, and without from + 1 the loop would find it
                // again for ever. A match from 4 to 10 goes on at 10; an empty match at 10 goes on
                // at 11. In a subject of 10 units that 11 lies past the end, and it is still added
                // to the offsets to be compared.
                from = std::max(found.end(0), from + 1);
                offsets.append(from);
                ++matched;
            }
            for (const qsizetype from : offsets) {
                const QString problem = difference(*regex, *pattern, subject, from);
                if (!problem.isEmpty())
                    QFAIL(qPrintable(problem));
            }
        }
    }
    // The subjects hold matches of every kind, not only texts that nothing matches.
    QVERIFY2(matched > 10000, qPrintable(QString::number(matched)));
    // The casts make the arguments fit %lld, as the width of qsizetype depends on the platform.
    qInfo("%lld subjects, %lld matches", qlonglong(subjects.size()), qlonglong(matched));
}

void TestPattern::matchesStartWhereTheirLiteralsDo()
{
    // The parser tries the year, and every rule whose literals start its matches, anchored and only
    // where such a literal starts: every match a search finds must start at such a place, and the
    // anchored pattern must find there what the wrapper anchored there finds.
    struct Anchored
    {
        const QRegularExpression* regex;
        const Pattern* search;
        const Pattern* anchored;
        // The number under which the scanner's hits are asked for these literals. For a rule it is
        // the rule's index in rules(), so the index r must be stored as it is; the year has a
        // number of its own from yearFilter().
        size_t filter;
    };
    std::vector<Anchored> patterns{{&FilenameParser::yearPattern(), &FilenameParser::yearSearch(),
        &FilenameParser::yearSearchAt(), FilenameParser::yearFilter()}};
    const std::vector<FilenameParser::Rule>& rules = FilenameParser::rules();
    for (size_t r = 0; r < rules.size(); ++r) {
        if (rules[r].literals.startsMatches())
            patterns.push_back({&rules[r].regex, &rules[r].pattern, &rules[r].patternAt, r});
    }
    // Most rules run so; the few whose matches start before their literals say so.
    QVERIFY(patterns.size() > FilenameParser::rules().size() / 2);

    QStringList subjects = linesOf(QStringLiteral(TRAMELLO_SOURCE_DIR "/bench/data/release-names.txt"), false)
        + linesOf(QStringLiteral(TRAMELLO_SOURCE_DIR "/tests/data/labelled-names.tsv"), true);
    QRandomGenerator random(2019);
    // Odd rounds put " 1999." between two random texts and even rounds only a dot, so half of
    // these subjects are sure to hold four digits that look like a year.
    for (int n = 0; n < 3000; ++n)
        subjects.append(randomText(random) + (n % 2 ? u" 1999."_s : u"."_s) + randomText(random));
    // A long run before the tokens moves their starts far into the subject: the first, DDP5.1,
    // begins at offset 301, after 300 letters and a dot.
    subjects.append(QString(300, u'x') + u".DDP5.1.2160p.S01E02.ITA.x265-GRP"_s);
    qsizetype matched = 0;
    for (const Anchored& pattern : patterns) {
        for (const QString& subject : subjects) {
            const FilenameParser::LiteralScanner::Hits hits = FilenameParser::literalScanner().scan(subject);
            // Offset 0 and a random one are places where no literal needs to start, so the
            // anchored pattern is also compared where it may have to find nothing.
            QList<qsizetype> offsets{0, random.bounded(subject.size() + 1)};
            // Walks the starts of this pattern's literals from left to right. Going on from at + 1
            // visits a start once, and a negative result ends the walk.
            for (qsizetype at = hits.firstStart(pattern.filter, 0); at >= 0;
                 at = hits.firstStart(pattern.filter, at + 1))
                offsets.append(at);
            PatternMatch found;
            for (qsizetype from = 0; from <= subject.size() && pattern.search->match(subject, from, found);
                 from = std::max(found.end(0), from + 1)) {
                ++matched;
                const qsizetype start = found.start(0);
                // Asking from the match's own start must give that same start back. A later or
                // negative answer means that no literal begins there, and code that tries only the
                // literals' starts would miss this match.
                if (hits.firstStart(pattern.filter, start) != start)
                    QFAIL(qPrintable(u"a match before its literals in \""_s + subject + u"\" by "_s
                        + pattern.regex->pattern().left(80)));
                offsets.append(start);
            }
            for (const qsizetype from : offsets) {
                // The wrapper gets the unanchored expression with the option to match only at the
                // offset, while the pattern here is the one built anchored. Both must agree on
                // every group, not only on where the match lies.
                const QString problem = difference(
                    *pattern.regex, *pattern.anchored, subject, from, QRegularExpression::AnchorAtOffsetMatchOption);
                if (!problem.isEmpty())
                    QFAIL(qPrintable(problem));
            }
        }
    }
    QVERIFY2(matched > 10000, qPrintable(QString::number(matched)));
}

void TestPattern::wordsMatchAsTheirPatterns()
{
    // A rule that is only a choice of words is compared without its pattern: wherever the
    // comparison answers, it must answer as the anchored pattern does.
    QStringList subjects = linesOf(QStringLiteral(TRAMELLO_SOURCE_DIR "/bench/data/release-names.txt"), false)
        + linesOf(QStringLiteral(TRAMELLO_SOURCE_DIR "/tests/data/labelled-names.tsv"), true);
    QRandomGenerator random(264);
    // Words with something after them or inside them that can change the answer: a further letter
    // or digit, a combining mark, a digit of another script, a letter that equals another only
    // without regard to case, or different separators between two parts.
    static const QStringList words{u"HEVC"_s, u"hevcx"_s, u"DTS"_s, u"dts5"_s, u"AAC2"_s, u"ITA"_s, u"ital"_s,
        u"Italiano"_s, u"italianos"_s, u"WEB"_s, u"web_"_s, u"Atmo\u017F"_s, u"\u212Aor"_s, u"uhd"_s, u"\u0130ta"_s,
        u"\u0131ta"_s, u"ITA\u0301"_s, u"DVD\u0661"_s, u"DVD1"_s, u"ts"_s, u"TS0"_s, u"WEB-DL"_s, u"web.dl"_s,
        u"WEB--DL"_s, u"WEB_\u212Aip"_s, u"Blu_Ray"_s, u"Blu-Ray3"_s, u"DTS-HD.MA"_s, u"DTS.HD-MA5"_s, u"x 265"_s,
        u"x-265"_s, u"H.264"_s, u"h264"_s, u"Full HD"_s, u"Full-"_s, u"DTS-X"_s, u"DTS-"_s, u"True.HD"_s, u"AC-3"_s,
        u"MPEG.2"_s, u"VC-1"_s, u"Dolby Vision"_s, u"DVD-SCR"_s, u"BD.Rip\u00E9"_s, u"Final\u2028Cut"_s};
    for (int n = 0; n < 3000; ++n) {
        // When n is a multiple of 3 nothing follows the word, so the end of the subject is its
        // boundary; otherwise random text follows and may or may not continue the word.
        subjects.append(
            randomText(random) + words[random.bounded(int(words.size()))] + (n % 3 ? randomText(random) : QString()));
    }
    qsizetype rulesOfWords = 0;
    qsizetype matched = 0;
    qsizetype unknown = 0;
    for (const FilenameParser::Rule& rule : FilenameParser::rules()) {
        if (!rule.words)
            continue;
        ++rulesOfWords;
        for (const QString& subject : subjects) {
            // Tries every offset, including the one just past the last character, where a
            // comparison has no text left to read.
            for (qsizetype at = 0; at <= subject.size(); ++at) {
                PatternMatch compared;
                const auto result = rule.words->matchAt(subject, at, compared);
                // Unknown is no answer, so it is neither right nor wrong: the place is counted and
                // left to the pattern.
                if (result == FilenameParser::WordPattern::Result::unknown) {
                    ++unknown;
                    continue;
                }
                PatternMatch found;
                const bool expected = rule.patternAt.match(subject, at, found);
                // Both must agree on whether there is a match and, if so, on its start and end.
                // Inner groups are not compared here.
                const bool same = (result == FilenameParser::WordPattern::Result::match) == expected
                    && (!expected || (compared.start(0) == found.start(0) && compared.end(0) == found.end(0)));
                if (!same)
                    QFAIL(qPrintable(u"another answer at "_s + QString::number(at) + u" in \""_s + subject
                        + u"\" for "_s + rule.regex.pattern().left(80)));
                // Adds 1 for a match and 0 for an agreed absence.
                matched += expected;
            }
        }
    }
    // Most plain words are such rules, and the texts hold their matches and their exceptions.
    QVERIFY2(rulesOfWords >= 20, qPrintable(QString::number(rulesOfWords)));
    QVERIFY2(matched > 2000, qPrintable(QString::number(matched)));
    // Without one unknown place the branch above would never have run, and the subjects would lack
    // the exceptions they are meant to hold.
    QVERIFY(unknown > 0);
    qInfo("%lld rules of words, %lld matches, %lld places left to the patterns", qlonglong(rulesOfWords),
        qlonglong(matched), qlonglong(unknown));
}

void TestPattern::keepsItsMatchDataPerThread()
{
    // Threads searching at once each read their own offsets.
    const Pattern& pattern = FilenameParser::yearSearch();
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        // The number t is captured by value, since the loop changes it while the thread runs. The
        // rest is captured by reference and stays alive because the threads are joined before the
        // function returns.
        threads.emplace_back([&, t] {
            // A different run of letters per thread puts the year at a different offset: for t = 2
            // the subject is six letters and ".2019.", and the year starts at 7, which is 2 * 3 +
            // 1. A thread that read another's offsets would see a wrong start.
            const QString subject = QString(t * 3, u'x') + u".2019."_s;
            for (int n = 0; n < 20000; ++n) {
                PatternMatch found;
                if (!pattern.match(subject, 0, found) || found.start(0) != t * 3 + 1)
                    ++wrong;
            }
        });
    }
    // The joins come before the count is read, so it includes the work of all four threads.
    for (auto& thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

// Creates a core application without a GUI. The moc output is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPattern)
#include "tst_pattern.moc"
