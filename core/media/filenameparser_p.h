// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediainfo.h"
#include "media/textclusters.h"

#include <QString>

// Internal entry points, for tests and benchmarks.
namespace FilenameParser::Internal {

enum class RuleSelection {
    // Rules whose literals are absent from the name are skipped without running them.
    skipImpossible,
    // Every rule runs over the whole name.
    runAll,
};

// What one parse did, counted in steps whose number must grow no faster than the name.
struct ParseWork
{
    qsizetype markersMoved = 0;
    qsizetype literalWork = 0;
};

MediaInfo parseStem(const QString& stem, RuleSelection selection, ParseWork* work = nullptr);

} // namespace FilenameParser::Internal

namespace FilenameParser {

// tidyTitle of a text whose clusters are known.
QString tidyTitle(const TextClusters& clusters);

} // namespace FilenameParser
