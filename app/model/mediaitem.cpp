#include "mediaitem.h"

#include "media/mediaanalyzer.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"

#include <QCoreApplication>

void MediaItem::reanalyze()
{
    MediaInfo merged = MediaAnalyzer::analyze(*parsed, probe.toOptional());
    for (auto entry = overrides.cbegin(); entry != overrides.cend(); ++entry) {
        merged.setValue(entry.key(), entry.value());
        merged.origins.insert(entry.key(), ValueOrigin::manual);
    }
    info = std::move(merged);
}

QString MediaItem::fileName() const
{
    return url.mid(url.lastIndexOf(u'/') + 1);
}

RenameFailure makeRenameFailure(const Renamer::Failure& error, const QString& location)
{
    if (Platform::isImmutable(location))
        return {QCoreApplication::translate("AppModel", "File bloccato"), Desktop::lockedFileReason()};
    return {QCoreApplication::translate("AppModel", "Non rinominato"), error.description()};
}
