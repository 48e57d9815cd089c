// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "common/version.h"
#include "singleinstance.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// TRAMELLO_APP has to expand to a string literal, since QStringLiteral takes nothing else.
const QString tramello = QStringLiteral(TRAMELLO_APP);

} // namespace

// Starts the real program as a child process and judges it from outside: its output, its exit
// code, and what reaches a SingleInstance listening in this process. Qt Test calls init(), the
// test and cleanup() again for each data row, so one row's folder and socket cannot affect the
// next.
class TestLaunchArguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void onlyPathsAreHandedToTheRunningInstance_data();
    void onlyPathsAreHandedToTheRunningInstance();

private:
    // The environment of a launch: its own runtime folder (where the running instance listens)
    // and its own settings.
    QStringList environment() const;

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestLaunchArguments::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // The XDG specification wants the runtime folder open to its owner alone, mode 0700.
    QVERIFY(QFile::setPermissions(m_home->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Set in this process too, because defaultServerName() is called here and must give the same
    // name that the child works out from environment().
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home->path()));
}

void TestLaunchArguments::cleanup()
{
    m_home.reset();
}

QStringList TestLaunchArguments::environment() const
{
    return {u"XDG_RUNTIME_DIR="_s + m_home->path(), u"XDG_CONFIG_HOME="_s + m_home->path() + u"/config"_s};
}

void TestLaunchArguments::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");

    const QString version = u"tramello "_s + QString::fromLatin1(tramelloVersion) + u'\n';
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"it"_s << version;
    QTest::newRow("--version among paths") << QStringList{u"/video"_s, u"--version"_s} << u"it"_s << version;
    QTest::newRow("--help") << QStringList{u"--help"_s} << u"it"_s << u"Uso: tramello [OPZIONE...] [PERCORSO...]\n"_s;
    QTest::newRow("-h in English") << QStringList{u"-h"_s} << u"en"_s << u"Usage: tramello [OPTION...] [PATH...]\n"_s;
    QTest::newRow("--help in German") << QStringList{u"--help"_s} << u"de"_s
                                      << u"Aufruf: tramello [OPTION...] [PFAD...]\n"_s;
}

void TestLaunchArguments::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QString, start);

    CliCall call;
    for (const QString& argument : arguments)
        call.arguments.append(argument.toUtf8());
    call.environment = environment()
        + QStringList{u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"LANGUAGE="_s + language};
    const CliRun run = runProgram(tramello, call);
    // Compared first: a failed check ends the test, so a launch that goes wrong is reported with
    // its own error text.
    QCOMPARE(run.errors, QByteArray());
    // Only the beginning is fixed, so the option list below the usage line can change freely.
    QVERIFY2(QString::fromUtf8(run.output).startsWith(start), run.output.constData());
    QCOMPARE(run.exitCode, 0);
}

void TestLaunchArguments::onlyPathsAreHandedToTheRunningInstance_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("handedOver");

    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << QStringList();
    QTest::newRow("--help") << QStringList{u"--help"_s, u"/video/Film.mkv"_s} << 0 << QStringList();
    // Exit code 2, and the valid path beside the bad option is not delivered either.
    QTest::newRow("an unknown option") << QStringList{u"--bogus"_s, u"/video/Film.mkv"_s} << 2 << QStringList();
    QTest::newRow("paths are") << QStringList{u"/video/Film.mkv"_s, u"/video/Serie"_s} << 0
                               << QStringList{u"/video/Film.mkv"_s, u"/video/Serie"_s};
    // The separator itself is dropped: three arguments go in, two paths come out.
    QTest::newRow("options after -- are paths") << QStringList{u"--"_s, u"/video/--version"_s, u"/video/-h"_s} << 0
                                                << QStringList{u"/video/--version"_s, u"/video/-h"_s};
}

void TestLaunchArguments::onlyPathsAreHandedToTheRunningInstance()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, handedOver);

    SingleInstance running(SingleInstance::defaultServerName());
    // Checked before listen(), so that a name outside the test folder fails here and does not meet
    // an instance in real use.
    QVERIFY(running.serverName().startsWith(m_home->path()));
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::pathsReceived);

    QProcess launch;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Splits at the first "=" only: section 0 is the name and everything from section 1 on is the
    // value, so a path that contains "=" stays whole.
    for (const QString& variable : environment())
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    variables.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    launch.setProcessEnvironment(variables);
    launch.start(tramello, arguments);
    // The running instance answers from this event loop.
    QVERIFY(QTest::qWaitFor([&] { return launch.state() == QProcess::NotRunning; }, 20000));
    // After a crash the exit code means nothing, so the kind of exit is checked before it.
    QCOMPARE(launch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.exitCode(), exitCode);
    if (handedOver.isEmpty()) {
        QCOMPARE(received.size(), 0);
    } else {
        // One signal carries all the paths. The size check also protects first(), which needs a
        // non-empty list.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), handedOver);
    }
}

// The test needs an event loop but no window, so it runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestLaunchArguments)
#include "tst_launcharguments.moc"
