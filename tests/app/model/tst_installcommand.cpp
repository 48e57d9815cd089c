// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "modeltesting.h"
#include "platform/desktop.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The FFmpeg install command is chosen by the package manager found on PATH. Each case points PATH at
// folders of fake package managers; a name ending in "!" is a file that is not executable.
class TestInstallCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void commandOfThePackageManagerOnPath_data();
    void commandOfThePackageManagerOnPath();
    void unknownSystemGetsASentence();

private:
    // PATH as it was at the start. The tests overwrite it for the whole process, so
    // cleanupTestCase() puts it back.
    QByteArray m_path;
    QTemporaryDir m_dir;
};

void TestInstallCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Saved before the first qputenv() below, or the original value would be lost.
    m_path = qgetenv("PATH");
    // The command is decided once per process: decide it here, on a system with no known package manager.
    const QString empty = m_dir.filePath(u"empty"_s);
    QVERIFY(QDir().mkpath(empty));
    qputenv("PATH", QFile::encodeName(empty));
    // The answer given here is the one unknownSystemGetsASentence() relies on later, whatever PATH
    // the data rows have left behind. The rows call findFFmpegInstallCommand() instead, which has
    // to look at PATH anew for each of them.
    QCOMPARE(Desktop::ffmpegInstallCommand(), QString());
}

void TestInstallCommand::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void TestInstallCommand::commandOfThePackageManagerOnPath_data()
{
    // One inner list for each folder of PATH, in PATH order, holding the names of the files to put
    // in it.
    QTest::addColumn<QList<QStringList>>("folders");
    QTest::addColumn<QString>("command");

    QTest::newRow("Debian and Ubuntu have apt") << QList<QStringList>{{u"apt"_s}} << u"sudo apt install ffmpeg"_s;
    QTest::newRow("Fedora has dnf and its own ffmpeg-free")
        << QList<QStringList>{{u"dnf"_s}} << u"sudo dnf install ffmpeg-free"_s;
    QTest::newRow("Arch has pacman") << QList<QStringList>{{u"pacman"_s}} << u"sudo pacman -S ffmpeg"_s;
    QTest::newRow("openSUSE has zypper") << QList<QStringList>{{u"zypper"_s}} << u"sudo zypper install ffmpeg"_s;
    QTest::newRow("found in a later folder of PATH")
        << QList<QStringList>{{u"ls"_s}, {}, {u"zypper"_s}} << u"sudo zypper install ffmpeg"_s;
    // The manager's rank counts for more than the folder's place: zypper and pacman stand in
    // folder 0, yet apt in folder 1 wins, also over the dnf beside it.
    QTest::newRow("apt first where another manager is installed beside it")
        << QList<QStringList>{{u"zypper"_s, u"pacman"_s}, {u"dnf"_s, u"apt"_s}} << u"sudo apt install ffmpeg"_s;
    QTest::newRow("a file named apt that cannot run is no package manager")
        << QList<QStringList>{{u"apt!"_s, u"dnf"_s}} << u"sudo dnf install ffmpeg-free"_s;
    QTest::newRow("an unknown manager gives no command")
        << QList<QStringList>{{u"apk"_s, u"emerge"_s, u"xbps-install"_s}} << QString();
    QTest::newRow("nothing on PATH gives no command") << QList<QStringList>{{}} << QString();
}

void TestInstallCommand::commandOfThePackageManagerOnPath()
{
    QFETCH(QList<QStringList>, folders);
    QFETCH(QString, command);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QStringList path;
    // Folders are named 0, 1, 2 and so on under a root of their own for each row, so no tool of an
    // earlier row can be found.
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString folder = root.filePath(QString::number(i));
        QVERIFY(QDir().mkpath(folder));
        // The name is taken by value because the "!" is cut off it below; the row's data stays as
        // it was.
        for (QString name : folders.at(i)) {
            const bool runnable = !name.endsWith(u'!');
            if (!runnable)
                name.chop(1);
            QFile tool(QDir(folder).filePath(name));
            QVERIFY(tool.open(QIODevice::WriteOnly));
            tool.write("#!/bin/sh\nexit 0\n");
            tool.close();
            // The permissions are set outright, so whether the file can run depends on the "!"
            // alone and not on the defaults for new files.
            QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
            if (runnable)
                permissions |= QFile::ExeOwner;
            QVERIFY(tool.setPermissions(permissions));
        }
        path.append(folder);
    }
    // PATH is replaced, not extended: a package manager of the machine that runs the test would
    // otherwise decide the result.
    qputenv("PATH", QFile::encodeName(path.join(u':')));

    const QString found = Desktop::findFFmpegInstallCommand();
    QCOMPARE(found, command);
    QVERIFY(!found.contains(u"brew"_s));
}

void TestInstallCommand::unknownSystemGetsASentence()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SettingsStore settings(dir.filePath(u"settings.ini"_s));
    const std::unique_ptr<AppModel> model = makeModel(settings);

    // With no command to offer, the message falls back to a sentence about the system's package
    // manager. This holds because initTestCase() had the command decided while PATH had nothing on
    // it.
    model->retryProbe();
    QCOMPARE(model->message().value_or(QString()),
        u"ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema."_s);
}

QTEST_GUILESS_MAIN(TestInstallCommand)
#include "tst_installcommand.moc"
