// SPDX-License-Identifier: GPL-3.0-or-later

#include "filemanager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {

// A look-up of the desktop's settings is quick; one that hangs is given up.
constexpr int queryTimeoutMilliseconds = 5000;

QStringList containingFolders(const QStringList& paths)
{
    QStringList folders;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

// Whether a desktop entry is Tramello's own: opening a folder with it would add the folder's files
// to the list instead of showing them. The entry's earlier name, which took folders, counts too.
bool isOwnEntry(const QString& entry)
{
    const QString own = QGuiApplication::desktopFileName();
    for (const QString& name : {own, QStringLiteral("tramello")}) {
        if (!name.isEmpty() && (entry == name || entry == name + u".desktop"))
            return true;
    }
    return false;
}

void openWith(const QStringList& folders, const QString& handler, const FileManager::Unavailable& unavailable)
{
    if (handler.isEmpty() || isOwnEntry(handler)) {
        if (unavailable)
            unavailable(folders.constFirst());
        return;
    }
    for (const QString& folder : folders) {
        if (!QProcess::startDetached(QStringLiteral("xdg-open"), {folder}) && unavailable)
            unavailable(folder);
    }
}

// Without a file manager that selects files, each folder that holds one is opened, once, by the
// desktop's program for folders, after asking which program that is.
void openContainingFolders(const QStringList& paths, const FileManager::Unavailable& unavailable)
{
    const QStringList folders = containingFolders(paths);
    auto* query = new QProcess(QCoreApplication::instance());
    query->setStandardInputFile(QProcess::nullDevice());
    query->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(query, &QProcess::finished, query, [=](int exitCode, QProcess::ExitStatus status) {
        const bool answered = status == QProcess::NormalExit && exitCode == 0;
        const QString handler = answered ? QString::fromUtf8(query->readAllStandardOutput()).trimmed() : QString();
        openWith(folders, handler, unavailable);
        query->deleteLater();
    });
    QObject::connect(query, &QProcess::errorOccurred, query, [=](QProcess::ProcessError error) {
        // Any other error is followed by finished.
        if (error != QProcess::FailedToStart)
            return;
        openWith(folders, QString(), unavailable);
        query->deleteLater();
    });
    QTimer::singleShot(queryTimeoutMilliseconds, query, &QProcess::kill);
    query->start(QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
}

} // namespace

namespace FileManager {

void revealInFileManager(const QStringList& paths, Unavailable unavailable)
{
    if (paths.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openContainingFolders(paths, unavailable);
        return;
    }

    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << uris << QString();

    // Asynchronous: starting the file manager may take seconds, and the window must not freeze meanwhile.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [paths, unavailable](QDBusPendingCallWatcher* done) {
            if (done->isError())
                openContainingFolders(paths, unavailable);
            done->deleteLater();
        });
}

} // namespace FileManager
