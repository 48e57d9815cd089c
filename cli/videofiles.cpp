#include "videofiles.h"

#include "tokenrules.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {

bool isHidden(const QFileInfo& entry)
{
    return entry.fileName().startsWith(u'.') || entry.isHidden();
}

void walk(const QString& folder, QStringList& taken)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (isHidden(entry))
            continue;
        // The name decides, not the kind of entry.
        if (FilenameParser::videoExtensions().contains(entry.suffix().toLower()))
            taken.append(entry.filePath());
        // Linked folders are not followed, so that a link to a parent cannot loop.
        if (entry.isDir() && !entry.isSymLink())
            walk(entry.filePath(), taken);
    }
}

} // namespace

QStringList collectVideoFiles(const QStringList& locations)
{
    QStringList taken;
    for (const QString& location : locations) {
        const QFileInfo info(location);
        if (!info.exists())
            continue;
        if (info.isDir())
            walk(info.absoluteFilePath(), taken);
        else
            taken.append(info.absoluteFilePath());
    }
    // The C locale compares code points only and knows no numeric order: English stands in for it.
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        taken.begin(), taken.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return taken;
}
