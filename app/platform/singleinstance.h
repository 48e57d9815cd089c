// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running Tramello per user: a second launch hands its paths to the running instance over a local socket,
// and then exits.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // A socket in the user's runtime directory, named after the user, so that two users never meet.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    QString serverName() const;

    // Sends the paths, made absolute against the current directory, to the running instance. True once that
    // instance acknowledged them; false when none runs or it did not answer in time. Blocks, so it is meant for
    // the start of the program, before the event loop.
    bool handOver(const QStringList& paths, int timeoutMs = 2000) const;

    // Becomes the running instance, replacing a socket left behind by one that crashed. False when another
    // instance is running (it started at the same time): hand over to it instead.
    bool listen();
    bool isListening() const;
    // Stops answering, so that an instance started now (a relaunch) becomes the running one.
    void close();

Q_SIGNALS:
    // On the running instance, once for every hand-over. An empty list only asks to raise the window.
    void pathsReceived(const QStringList& paths);

private:
    void acceptClients();
    void readClient(QLocalSocket* client);

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
