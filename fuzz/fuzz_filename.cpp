// SPDX-License-Identifier: GPL-3.0-or-later

// A file name parsed: the same name always gives the same description, the stem is kept whole,
// and the initial templates give it a valid new name.
#include "fuzzchecks.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "template/templatelanguage.h"

#include <QSet>

namespace {

bool isFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0))
        && name.toUtf8().size() <= 255;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = FuzzChecks::text(data, size);
    const MediaInfo parsed = FilenameParser::parse(name);
    // A copy of the text of its own, so that no state kept from the first parse can help.
    const MediaInfo again = FilenameParser::parse(QString(name.constData(), name.size()));
    FUZZ_CHECK(parsed == again);
    FUZZ_CHECK(parsed.originalName == FilenameParser::splitExtension(name).stem);
    FUZZ_CHECK(parsed.origins.isEmpty());
    FUZZ_CHECK(parsed.languages.size() == QSet<QString>(parsed.languages.begin(), parsed.languages.end()).size());
    FUZZ_CHECK(parsed.subtitles.size() == QSet<QString>(parsed.subtitles.begin(), parsed.subtitles.end()).size());

    const MediaInfo info = MediaAnalyzer::analyze(parsed, std::nullopt);
    FUZZ_CHECK(info == MediaAnalyzer::analyze(again, std::nullopt));
    // A name that a file can have is renamed to one that a file can have.
    if (isFileName(name) && !parsed.originalName.isEmpty() && parsed.originalName != u"."
        && parsed.originalName != u"..") {
        for (const RenameTemplate& initial : RenameTemplate::defaults(TemplateLanguage::it)) {
            const auto compiled = CompiledTemplate::compile(initial.pattern);
            FUZZ_CHECK(compiled);
            FuzzChecks::checkRender(*compiled, info, initial);
        }
    }
    return 0;
}
