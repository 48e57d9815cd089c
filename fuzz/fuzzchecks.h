// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediainfo.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// A property that must hold for every input: a failure aborts, and libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            FuzzChecks::fail(#condition, __FILE__, __LINE__);                                                          \
    } while (false)

// What the harnesses share: turning bytes into text, two fixed media descriptions, and the
// properties of every new file name.
namespace FuzzChecks {

[[noreturn]] void fail(const char* condition, const char* file, int line);

// The input as UTF-8 (bad sequences become U+FFFD, as the file system's names do here).
QString text(const uint8_t* data, size_t size);

// A real release name as the parser reads it.
const MediaInfo& releaseInfo();
// Values that a name could never give but the user can type: slashes, NUL, line breaks,
// combining marks, emoji sequences, right-to-left text, far more than 255 bytes.
const MediaInfo& hostileInfo();

// Renders the template on the info with the extension "mkv" and checks the new name: never
// empty, ".", ".."; no "/" or NUL; at most 255 UTF-8 bytes; the whole sanitised text, or that
// text cut at a boundary between user-perceived characters, followed by the extension.
void checkRender(const CompiledTemplate& compiled, const MediaInfo& info, const RenameTemplate& options);

} // namespace FuzzChecks
