#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

// The vocabulary with which file names are read: token rules, the year, group and language
// patterns, the word lists and the video extensions.
namespace FilenameParser {

enum class Kind {
    subtitles,
    episode,
    resolution,
    source,
    video,
    audio,
    atmos,
    channels,
    hdr,
    bit,
    edition,
    language,
};

// How a rule turns its capture groups into the token's value.
enum class ValueForm {
    constant,
    matchedText,
    resolutionWithScan,
    frameSize,
    bitDepth,
    channels,
};

// A name seen through its ASCII letters and digits, for skipping rules whose literals are absent.
class LiteralIndex
{
public:
    explicit LiteralIndex(QStringView text);

    bool contains(std::string_view literal) const { return m_folded.find(literal) != std::string::npos; }
    quint64 mask() const { return m_mask; }

    static quint64 bitOf(char folded);
    static constexpr quint64 anyDigitBit = quint64(1) << 40;

private:
    std::string m_folded;
    quint64 m_mask = 0;
};

struct Rule
{
    Kind kind;
    QRegularExpression regex;
    bool strong = false;
    int rank = 0;
    ValueForm form = ValueForm::matchedText;
    QString constant;

    // groups: the whole match first, then every capture group (empty when it took no part).
    QString value(const QStringList& groups) const;

    // Literals one of which must occur (each a list of pieces that must all occur) for the
    // pattern to be able to match; empty when the rule is always tried.
    std::vector<std::vector<std::string>> requiredLiterals;
    quint64 requiredMask = 0;
    bool mayMatch(const LiteralIndex& index) const;
};

// The 74 rules, in the order in which they claim stretches of a name.
const std::vector<Rule>& rules();

const QRegularExpression& yearPattern();
const QRegularExpression& groupPattern();
const QRegularExpression& lastWordPattern();
const QRegularExpression& subtitleLanguagePattern();
const QSet<QString>& groupStopWords();
const QSet<QString>& noiseWords();

// Lower case, without the dot.
const QSet<QString>& videoExtensions();

// A frame size to its resolution token; either side may be 0 when unknown.
std::optional<QString> resolutionFromSize(qint64 width, qint64 height);

// The integer written in ASCII digits (with no sign), or nothing; digits of other scripts do
// not count.
std::optional<qint64> readDigits(QStringView text);

} // namespace FilenameParser
