// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The running instance serves from the test's event loop, so the second one hands over from another thread,
// blocking there as a second process would.
bool handOverFromAnotherThread(const QString& serverName, const QStringList& paths)
{
    // Written by the other thread and read here only after wait() has returned, so it needs no
    // lock.
    bool delivered = false;
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { delivered = SingleInstance(serverName).handOver(paths); }));
    thread->start();
    // qWaitFor keeps this thread's event loop turning, which the running instance needs in order
    // to answer. A bare wait() would block both sides.
    const bool finished = QTest::qWaitFor([&] { return thread->isFinished(); }, 10000);
    // Also needed after a timeout: the lambda holds references to locals of this function, so the
    // thread must end before they go.
    thread->wait();
    return finished && delivered;
}

// What a crashed instance leaves behind: a socket file that nobody listens on.
bool leaveStaleSocket(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    // The path needs room for its closing zero, which the zeroed address supplies. Where sun_path
    // has 108 bytes, as on Linux, 107 fit and 108 are refused.
    if (static_cast<size_t>(encoded.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() creates the socket file, and closing the descriptor does not remove it. As listen()
    // is never called, connecting to it is refused.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

QByteArray lengthOnly(quint32 length)
{
    // All four bytes are overwritten by the big-endian length, so they need no initial value: 10
    // becomes 00 00 00 0A.
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(length, header.data());
    return header;
}

// The body behind its length, as Tramello sends it.
QByteArray framed(const QByteArray& body)
{
    // The length counts encoded bytes, not characters, and leaves out its own four: a body of 10
    // bytes makes a message of 14.
    return lengthOnly(static_cast<quint32>(body.size())) + body;
}

QStringList received(const QSignalSpy& spy)
{
    // No signal and a signal with an empty list look the same here, so a test that cares must also
    // check the count.
    return spy.isEmpty() ? QStringList() : spy.last().at(0).toStringList();
}

} // namespace

// Each test plays the running instance in its own thread and reaches it through
// handOverFromAnotherThread() or a raw QLocalSocket. The raw sockets send what handOver() would
// not: split, malformed or unfinished messages.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void handOverDeliversThePathsInOrder_data();
    void handOverDeliversThePathsInOrder();
    void relativePathsArriveAbsolute_data();
    void relativePathsArriveAbsolute();
    void handOverFailsWhenNoInstanceRuns_data();
    void handOverFailsWhenNoInstanceRuns();
    void listenReplacesTheSocketOfACrashedInstance();
    void listenLeavesARunningInstanceAlone();
    void aClosedInstanceLetsTheNextOneRun();
    void aMessageArrivingInPiecesIsPutTogether();
    void aMisbehavingClientDoesNotDisturbTheNextHandOver_data();
    void aMisbehavingClientDoesNotDisturbTheNextHandOver();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_serverName;
    QString m_startDirectory;
};

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A full path inside the temporary directory keeps the socket apart from that of an instance
    // in real use, and lets leaveStaleSocket() bind at the very same place.
    m_serverName = m_dir->filePath(QStringLiteral("tramello"));
    m_startDirectory = QDir::currentPath();
}

void TestSingleInstance::cleanup()
{
    // One test moves into the temporary directory. The process has to leave it before it is
    // deleted, or the next init() would read a current directory that no longer exists.
    QDir::setCurrent(m_startDirectory);
    m_dir.reset();
}

void TestSingleInstance::handOverDeliversThePathsInOrder_data()
{
    QTest::addColumn<QStringList>("paths");

    // An empty list must still arrive as one signal, which is why the test checks the count as
    // well as the paths.
    QTest::newRow("no paths, which only raises the window") << QStringList();
    QTest::newRow("one path") << QStringList{QStringLiteral("/video/film.mkv")};
    QTest::newRow("names with spaces, in the order given")
        << QStringList{QStringLiteral("/video/b il film.mkv"), QStringLiteral("/video/a il film.mkv")};
    // A format that separated the paths by line breaks would turn this one name into two.
    QTest::newRow("a name with a newline in it") << QStringList{QStringLiteral("/video/prima\nseconda.mkv")};
    QTest::newRow("names with quotes and backslashes") << QStringList{QStringLiteral("/video/\"Il\" \\ film.mkv")};
    QTest::newRow("letters beyond Latin") << QStringList{QStringLiteral("/video/Ковбой Бибоп.mkv"),
        QStringLiteral("/video/東京物語.mkv"), QStringLiteral("/video/Ελληνικά ✓.mp4")};
}

void TestSingleInstance::handOverDeliversThePathsInOrder()
{
    QFETCH(QStringList, paths);
    SingleInstance running(m_serverName);
    QSignalSpy spy(&running, &SingleInstance::pathsReceived);
    QVERIFY(running.listen());

    QVERIFY(handOverFromAnotherThread(m_serverName, paths));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(received(spy), paths);
}

void TestSingleInstance::relativePathsArriveAbsolute_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a bare name") << QStringLiteral("Film.mkv") << QStringLiteral("Film.mkv");
    QTest::newRow("a name in a subfolder") << QStringLiteral("Serie/E01.mkv") << QStringLiteral("Serie/E01.mkv");
    // Serie is not created in the fresh directory, so the path has to be tidied as text, without
    // looking at the disk.
    QTest::newRow("a path through dot folders") << QStringLiteral("./Serie/../Film.mkv") << QStringLiteral("Film.mkv");
    QTest::newRow("an absolute path stays as it is")
        << QStringLiteral("/srv/video/Film.mkv") << QStringLiteral("/srv/video/Film.mkv");
}

void TestSingleInstance::relativePathsArriveAbsolute()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    SingleInstance running(m_serverName);
    QSignalSpy spy(&running, &SingleInstance::pathsReceived);
    QVERIFY(running.listen());
    // The current directory belongs to the whole process, so the thread that hands over sees it
    // too.
    QVERIFY(QDir::setCurrent(m_dir->path()));

    QVERIFY(handOverFromAnotherThread(m_serverName, {path}));
    // filePath() returns an absolute path unchanged, so one comparison serves all rows. Starting
    // from QDir::current() also gives the directory as the system spells it, which can differ from
    // m_dir->path() where links are involved.
    QCOMPARE(received(spy), QStringList{QDir::current().filePath(expected)});
}

void TestSingleInstance::handOverFailsWhenNoInstanceRuns_data()
{
    QTest::addColumn<bool>("crashedBefore");

    QTest::newRow("nothing at the name") << false;
    QTest::newRow("a socket left by an instance that crashed") << true;
}

void TestSingleInstance::handOverFailsWhenNoInstanceRuns()
{
    QFETCH(bool, crashedBefore);
    if (crashedBefore)
        QVERIFY(leaveStaleSocket(m_serverName));

    // No server runs in this thread, so a direct call can block here without holding up an answer.
    QVERIFY(!SingleInstance(m_serverName).handOver({QStringLiteral("/video/film.mkv")}));
}

void TestSingleInstance::listenReplacesTheSocketOfACrashedInstance()
{
    QVERIFY(leaveStaleSocket(m_serverName));
    SingleInstance running(m_serverName);
    QSignalSpy spy(&running, &SingleInstance::pathsReceived);

    QVERIFY(running.listen());
    QVERIFY(handOverFromAnotherThread(m_serverName, {QStringLiteral("/video/film.mkv")}));
    QCOMPARE(received(spy), QStringList{QStringLiteral("/video/film.mkv")});
}

void TestSingleInstance::listenLeavesARunningInstanceAlone()
{
    SingleInstance first(m_serverName);
    QSignalSpy firstSpy(&first, &SingleInstance::pathsReceived);
    QVERIFY(first.listen());
    SingleInstance second(m_serverName);
    QSignalSpy secondSpy(&second, &SingleInstance::pathsReceived);

    // Refusal alone is not enough: the hand-over that follows shows that the attempt left the
    // first instance's socket in place and working.
    QVERIFY(!second.listen());
    QVERIFY(handOverFromAnotherThread(m_serverName, {QStringLiteral("/video/film.mkv")}));
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 0);
}

void TestSingleInstance::aClosedInstanceLetsTheNextOneRun()
{
    SingleInstance first(m_serverName);
    QVERIFY(first.listen());

    first.close();
    // first is still in scope, so it is close() and not the destructor that must stop the service.
    // The empty list would be delivered if an instance were running.
    QVERIFY(!SingleInstance(m_serverName).handOver({}));
    SingleInstance next(m_serverName);
    QVERIFY(next.listen());
}

void TestSingleInstance::aMessageArrivingInPiecesIsPutTogether()
{
    SingleInstance running(m_serverName);
    QSignalSpy spy(&running, &SingleInstance::pathsReceived);
    QVERIFY(running.listen());
    const QStringList paths{QStringLiteral("/video/東京物語.mkv")};
    const QByteArray message = framed(R"(["/video/東京物語.mkv"])");
    QLocalSocket client;
    client.connectToServer(m_serverName);
    QVERIFY(client.waitForConnected(1000));

    // Cut inside the length, and inside a character of the body.
    for (const auto& [from, to] : {std::pair{0, 2}, std::pair{2, 14}, std::pair{14, int(message.size())}}) {
        // The body's first Japanese character takes bytes 13 to 15 of the message, after 4 of
        // length and 9 of plain text. The cut at 14 therefore leaves one of its three bytes
        // behind, so decoding each piece by itself would spoil the name.
        client.write(message.mid(from, to - from));
        client.flush();
        // Lets the running instance read this piece before the next is written. Otherwise they
        // could arrive together and the test would prove nothing.
        QTest::qWait(20);
    }
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(received(spy), paths);
    // A complete message is answered with a single byte.
    QTRY_COMPARE(client.bytesAvailable(), 1);
}

void TestSingleInstance::aMisbehavingClientDoesNotDisturbTheNextHandOver_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("clientHangsUp");
    QTest::addColumn<bool>("serverHangsUp");

    // The first four letters, "hell", are read as a length: 0x68656C6C is about 1.75 billion, far
    // over the limit, so the server hangs up without waiting for a body.
    QTest::newRow("text that is no message") << QByteArray("hello, is anybody there?\n") << false << true;
    QTest::newRow("a length over 16 MiB, before any body") << lengthOnly(16 * 1024 * 1024 + 1) << false << true;
    QTest::newRow("a body that is not JSON") << framed("not json") << false << true;
    QTest::newRow("a JSON object instead of a list") << framed(R"({"paths":["/a.mkv"]})") << false << true;
    QTest::newRow("a list holding a number") << framed(R"(["/a.mkv",7])") << false << true;
    // Eight bytes are the length and the first 4 of the 10 it announces. The server cannot judge
    // an unfinished message, so here the client is the one to leave.
    QTest::newRow("a message cut short by a hang-up") << framed(R"(["/a.mkv"])").left(8) << true << false;
    // Neither side hangs up, so this connection is still open while the proper hand-over takes
    // place.
    QTest::newRow("a client that connects and says nothing") << QByteArray() << false << false;
}

void TestSingleInstance::aMisbehavingClientDoesNotDisturbTheNextHandOver()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clientHangsUp);
    QFETCH(bool, serverHangsUp);
    SingleInstance running(m_serverName);
    QSignalSpy spy(&running, &SingleInstance::pathsReceived);
    QVERIFY(running.listen());

    QLocalSocket misbehaving;
    misbehaving.connectToServer(m_serverName);
    QVERIFY(misbehaving.waitForConnected(1000));
    misbehaving.write(bytes);
    misbehaving.flush();
    if (clientHangsUp)
        misbehaving.disconnectFromServer();
    // Waiting here runs the event loop, so the server gets to read the bytes and drop the client
    // before the hand-over begins.
    if (serverHangsUp)
        QTRY_COMPARE(misbehaving.state(), QLocalSocket::UnconnectedState);

    QVERIFY(handOverFromAnotherThread(m_serverName, {QStringLiteral("/video/film.mkv")}));
    // Exactly one signal: the proper hand-over got through, and the earlier bytes were not
    // reported as paths.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(received(spy), QStringList{QStringLiteral("/video/film.mkv")});
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
