// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediaitem.h"

#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "media/tokenrules.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "rename/filepaths.h"
#include "rename/renamegroup.h"

#include <QCoreApplication>

// Keeps the values derived from an item's sources in step with them, and words the failures shown
// on its row. Nothing here watches the fields: after a change to parsed, probe or overrides, info
// stays as it was until reanalyze runs.
void MediaItem::reanalyze()
{
    if (!probe && overrides.isEmpty()) {
        info = parsed;
        return;
    }
    MediaInfo merged = MediaAnalyzer::analyze(*parsed, probe.toOptional());
    // Written last, so a manual value wins over both the name and the probe; parsed itself keeps
    // what the name said.
    for (auto entry = overrides.cbegin(); entry != overrides.cend(); ++entry) {
        merged.setValue(entry.key(), entry.value());
        merged.origins.insert(entry.key(), ValueOrigin::manual);
    }
    info = std::move(merged);
}

void MediaItem::setLocation(QString location)
{
    url = std::move(location);
    // Reads the name back from url, so url has to be set first.
    extension = FilenameParser::splitExtension(fileName()).extension.value_or(QString());
    // Most files of a list share one of a few extensions: those are kept once, not once per item.
    const auto common = FilenameParser::videoExtensions().constFind(extension);
    // The text is equal, but the assignment shares the set's string and lets go of the one just
    // split off.
    if (common != FilenameParser::videoExtensions().cend())
        extension = *common;
}

QString MediaItem::fileName() const
{
    return FilePaths::fileName(url);
}

RenameFailure makeRenameFailure(const Renamer::Failure& error, const QString& location)
{
    // The lock is looked up now, after the failure, and takes precedence over the error's own
    // description.
    if (Platform::isImmutable(location))
        return {QCoreApplication::translate("AppModel", "File bloccato"), Desktop::lockedFileReason()};
    return {QCoreApplication::translate("AppModel", "Non rinominato"), error.description()};
}

RenameFailure makeCompanionFailure(const Renamer::Failure& error, const QString& location, const QStringList& stranded)
{
    // Asked once, so that label and reason agree.
    const bool locked = Platform::isImmutable(location);
    const QString label = locked ? QCoreApplication::translate("AppModel", "File bloccato")
                                 : QCoreApplication::translate("AppModel", "Non rinominato");
    const QString reason = locked ? Desktop::lockedFileReason() : error.description();
    return {label, RenameGroup::companionFailure(FilePaths::fileName(location), reason, stranded)};
}

QString missingFileReason()
{
    return QCoreApplication::translate(
        "AppModel", "Il file non è più qui: è stato spostato, rinominato o cancellato fuori da Tramello.");
}
