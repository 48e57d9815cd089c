// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediainfo.h"

#include <QString>
#include <optional>

// Reads a video file's name into a MediaInfo. Stateless apart from the shared compiled rules,
// so it may run on any thread.
namespace FilenameParser {

struct SplitName
{
    QString stem;
    std::optional<QString> extension;
};

// The file name (last path component, with its extension) to its media description.
MediaInfo parse(const QString& fileName);

// The extension is 1 to 5 ASCII letters and digits, not all digits, after the last dot.
SplitName splitExtension(const QString& fileName);

// The cleaning applied to a title and to an episode title.
QString tidyTitle(QStringView text);

} // namespace FilenameParser
