#include "filemanager.h"

#include <QProcess>

namespace FileManager {

void revealInFileManager(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QProcess::startDetached(QStringLiteral("open"), QStringList{QStringLiteral("-R")} + paths);
}

} // namespace FileManager
