// SPDX-License-Identifier: GPL-3.0-or-later

// An ffprobe answer decoded and analysed: decoding is deterministic, depends on the JSON document
// only (not on its spelling), lists each subtitle language once, and the merge with a name's
// values gives names that a file can have.
#include "fuzzchecks.h"
#include "media/mediaanalyzer.h"
#include "probe/ffprobe.h"
#include "template/templatelanguage.h"

#include <QJsonDocument>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray output(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Expected<ProbeResult, ProbeError> decoded = FFProbe::decode(output);
    const Expected<ProbeResult, ProbeError> again = FFProbe::decode(QByteArray(output.constData(), output.size()));
    FUZZ_CHECK(bool(decoded) == bool(again));
    if (!decoded)
        return 0;
    FUZZ_CHECK(*decoded == *again);

    // The same document written out by another writer decodes to the same result.
    const QByteArray rewritten = QJsonDocument::fromJson(output).toJson(QJsonDocument::Compact);
    const Expected<ProbeResult, ProbeError> reread = FFProbe::decode(rewritten);
    FUZZ_CHECK(reread);
    FUZZ_CHECK(*reread == *decoded);

    const QStringList& subtitles = decoded->subtitleLanguages;
    FUZZ_CHECK(QSet<QString>(subtitles.begin(), subtitles.end()).size() == subtitles.size());
    for (const QString& language : subtitles)
        FUZZ_CHECK(!language.isEmpty() && language != u"und");
    if (decoded->title)
        FUZZ_CHECK(!decoded->title->isEmpty() && *decoded->title == decoded->title->trimmed());

    const MediaInfo info = MediaAnalyzer::analyze(FuzzChecks::releaseInfo(), *decoded);
    FUZZ_CHECK(info == MediaAnalyzer::analyze(FuzzChecks::releaseInfo(), *again));
    for (const RenameTemplate& initial : RenameTemplate::defaults(TemplateLanguage::it)) {
        const auto compiled = CompiledTemplate::compile(initial.pattern);
        FUZZ_CHECK(compiled);
        FuzzChecks::checkRender(*compiled, info, initial);
    }
    return 0;
}
