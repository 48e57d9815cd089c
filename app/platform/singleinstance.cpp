// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>
#include <optional>
#include <unistd.h>

// A message is the length of its body (4 bytes, big-endian) and the body, a UTF-8 JSON array of strings.
// The running instance answers with one byte once it has the paths.

namespace {

constexpr qint64 headerSize = 4;
// Far more than any command line holds; a longer length comes from something that is not Tramello.
constexpr qint64 maxBodySize = 16 * 1024 * 1024;
constexpr char acknowledgement = '\x06';
// A client that stays silent this long is dropped, so that it cannot hold a socket for ever.
constexpr int clientTimeoutMs = 10000;

QByteArray encode(const QStringList& paths)
{
    const QByteArray body = QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact);
    QByteArray message(headerSize, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(body.size()), message.data());
    return message + body;
}

std::optional<QStringList> decode(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        paths.append(value.toString());
    }
    return paths;
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(deadline.remainingTime());
}

bool isAnswering(const QString& serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    return probe.waitForConnected(1000);
}

} // namespace

QString SingleInstance::defaultServerName()
{
    const QString name = QStringLiteral("tramello-%1").arg(::getuid());
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime directory, QLocalServer puts a bare name in the temporary directory.
    return runtime.isEmpty() ? name : runtime + u'/' + name;
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{ }

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName() const
{
    return m_serverName;
}

bool SingleInstance::handOver(const QStringList& paths, int timeoutMs) const
{
    QStringList absolutePaths;
    for (const QString& path : paths)
        absolutePaths.append(QFileInfo(path).absoluteFilePath());
    const QByteArray message = encode(absolutePaths);
    if (message.size() - headerSize > maxBodySize)
        return false;

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return false;
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == acknowledgement;
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    // Checked first: listening with restricted access would replace even the socket of a running instance.
    if (isAnswering(m_serverName))
        return false;
    QLocalServer::removeServer(m_serverName);

    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptClients);
    }
    return m_server->listen(m_serverName);
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::close()
{
    if (m_server)
        m_server->close();
}

void SingleInstance::acceptClients()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readClient(client); });
        QTimer::singleShot(clientTimeoutMs, client, [client] {
            client->abort();
            client->deleteLater();
        });
        readClient(client);
    }
}

void SingleInstance::readClient(QLocalSocket* client)
{
    if (client->bytesAvailable() < headerSize)
        return;
    const quint32 bodySize = qFromBigEndian<quint32>(client->peek(headerSize).constData());
    if (bodySize > maxBodySize) {
        client->disconnect(this);
        client->disconnectFromServer();
        return;
    }
    if (client->bytesAvailable() < headerSize + bodySize)
        return;

    client->skip(headerSize);
    const std::optional<QStringList> paths = decode(client->read(bodySize));
    client->disconnect(this);
    if (paths) {
        // Acknowledged before the window works on the paths, which may take longer than the sender waits.
        client->write(&acknowledgement, 1);
        client->flush();
    }
    client->disconnectFromServer();
    if (paths)
        Q_EMIT pathsReceived(*paths);
}
