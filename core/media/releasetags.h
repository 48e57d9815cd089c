// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/markerlist.h"

#include <QStringView>
#include <optional>

// The tags with which release names wrap a title: a website or a bracketed group in front, an
// absolute episode number after the title, a site or indexer tag after the group. Each reading
// applies only where its family is plainly present, so other names read as the rules alone give.
namespace FilenameParser::ReleaseTags {

// Where a website named in front of the title ends ("www.example.com - ", "[ www.site.cd ] -"),
// or 0.
qsizetype websitePrefixEnd(QStringView stem);

// A bracketed tag in front of the title: "[SubsPlease] ", "【MoonRaws】". A site's tag gives no group;
// brackets of technical tokens around it ("[BD][1080p]") are skipped, and a name wholly in
// brackets starts inside them.
struct LeadingTag
{
    std::optional<Range> group;
    qsizetype titleStart = 0;
    // The name starts with technical tokens, so the first token after the title ends it.
    bool technicalFirst = false;
};
std::optional<LeadingTag> leadingTag(QStringView stem, qsizetype from, const MarkerList& markers);

// Where a title that ends at cut ends without a pack's word before it ("Title COMPLETE 720p").
qsizetype beforePackWord(QStringView stem, qsizetype titleStart, qsizetype cut);

// Where a title that ends at cut, before an episode marker, ends without a run of absolute
// episodes before the marker ("Title 313-315 S16E03-05").
qsizetype beforeEpisodeRun(QStringView stem, qsizetype titleStart, qsizetype cut);

// Where a title that ends at cut ends without an anime kind and its version before it
// ("[Group] Title ONA v2 [540p]").
qsizetype beforeAnimeKind(QStringView stem, qsizetype titleStart, qsizetype cut);

// The number that a season word gives in letters: "VII", "sept", "Two"; nothing for other words.
std::optional<qint64> numberWord(QStringView word);

// A number that opens the title after a leading group ("[Group] 01 - Title", "[Group] 06 Title")
// becomes an episode marker without a season; returns where the title then starts.
qsizetype addLeadingEpisode(QStringView stem, qsizetype titleStart, MarkerList& markers);

// An absolute episode ("Title - 01", "Title - 100 - Name", "Title 04v2", and in a name with a
// leading group or a checksum "Title 06 (720p)") becomes an episode marker without a season,
// unless the name already has an episode marker.
void addAbsoluteEpisode(QStringView stem, qsizetype titleStart, bool animeStyle, MarkerList& markers);

// "-GRP.HebSubs", "-GRP-Pre": the range of GRP when a tag that indexers and re-posters add
// follows it at the end of the text.
std::optional<Range> groupBeforePostTag(QStringView text);

// "-GRP[eztv]", "-GRP [TGx]": the range of GRP when a bracketed tag ends the text.
std::optional<Range> groupBeforeBracketTag(QStringView text);

// "x264.[h-b]", "x264-[GRP]", "[ENG+RU] [GRP]": the range of a bracketed group that ends the text
// right after a technical token ending at tokenEnd (or after the rest of the token's bracket); a
// site's tag is no group.
std::optional<Range> bracketGroupAtEnd(QStringView text, qsizetype tokenEnd);

} // namespace FilenameParser::ReleaseTags
