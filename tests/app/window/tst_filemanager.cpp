// SPDX-License-Identifier: GPL-3.0-or-later

#include "appdelegate.h"
#include "filemanager.h"
#include "modeltesting.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Stand-ins for the desktop's commands: xdg-mime answers which program opens folders, xdg-open
// notes every folder it is asked to open.
constexpr char fakeXdgMime[] = R"(#!/bin/sh
[ -n "$FAKE_XDG_MIME_FAILS" ] && exit 1
[ "$*" = "query default inode/directory" ] || exit 2
printf '%s\n' "$FAKE_FOLDER_HANDLER"
)";
// Adds one line per call, so the calls for several folders gather in one log. Only the first
// argument is noted.
constexpr char fakeXdgOpen[] = R"(#!/bin/sh
printf '%s\n' "$1" >> "$FAKE_OPEN_LOG"
)";

// Ends the whole run if the script cannot be written, since the tests would mean nothing without
// it. The execute permission is what lets the script be found and run as a command through PATH.
void writeScript(const QString& path, const char* text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
        qFatal("cannot write %s", qPrintable(path));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The real FileManager code runs here against scripts found through PATH. Environment variables
// decide what the scripts answer, and a log file tells which folders were opened. The scripts are
// shared by all the tests, while the log and the video files live in a folder made anew for each.
class TestFileManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void withoutAFileManagerTheFoldersOpen_data();
    void withoutAFileManagerTheFoldersOpen();
    void theUserHearsWhenNothingCanShowTheFolder();

private:
    QStringList opened() const;

    QTemporaryDir m_tools;
    QString m_originalPath;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileManager::initTestCase()
{
    // Both commands in one folder; xdg-open alone in another, for a desktop without xdg-mime.
    QVERIFY(QDir().mkpath(m_tools.filePath(u"bin"_s)));
    QVERIFY(QDir().mkpath(m_tools.filePath(u"bare"_s)));
    writeScript(m_tools.filePath(u"bin/xdg-mime"_s), fakeXdgMime);
    writeScript(m_tools.filePath(u"bin/xdg-open"_s), fakeXdgOpen);
    writeScript(m_tools.filePath(u"bare/xdg-open"_s), fakeXdgOpen);
    m_originalPath = qEnvironmentVariable("PATH");
}

void TestFileManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("FAKE_OPEN_LOG", QFile::encodeName(m_dir->filePath(u"opened.log"_s)));
    qunsetenv("FAKE_XDG_MIME_FAILS");
    qputenv("PATH", QFile::encodeName(m_tools.filePath(u"bin"_s) + u':' + m_originalPath));
}

// No log yet means that nothing was opened, which is an empty list and not an error. That lets the
// tests call this again and again while they wait.
QStringList TestFileManager::opened() const
{
    QFile log(m_dir->filePath(u"opened.log"_s));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // The folders open side by side: in any order.
    QStringList folders = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    folders.sort();
    return folders;
}

// Two values are markers for the test below: "failing" as handler makes xdg-mime exit with an
// error, and "bare" as desktop selects the folder that holds xdg-open alone.
void TestFileManager::withoutAFileManagerTheFoldersOpen_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("opens");

    QTest::newRow("the desktop's program for folders opens each folder once")
        << u"org.gnome.Nautilus.desktop"_s << u"bin"_s << true;
    QTest::newRow("Tramello itself is never asked to open a folder")
        << QStringLiteral(TRAMELLO_APP_ID ".desktop") << u"bin"_s << false;
    QTest::newRow("nor Tramello under the name its entry had before") << u"tramello.desktop"_s << u"bin"_s << false;
    QTest::newRow("no program for folders") << QString() << u"bin"_s << false;
    QTest::newRow("the desktop cannot say which program") << u"failing"_s << u"bin"_s << false;
    QTest::newRow("a desktop without xdg-mime") << u"org.gnome.Nautilus.desktop"_s << u"bare"_s << false;
}

void TestFileManager::withoutAFileManagerTheFoldersOpen()
{
    QFETCH(QString, handler);
    QFETCH(QString, desktop);
    QFETCH(bool, opens);

    // Replaces PATH entirely, without the original folders, or an xdg-mime installed on the
    // machine would be found after all.
    if (desktop == u"bare")
        qputenv("PATH", QFile::encodeName(m_tools.filePath(u"bare"_s)));
    if (handler == u"failing")
        qputenv("FAKE_XDG_MIME_FAILS", "1");
    qputenv("FAKE_FOLDER_HANDLER", handler.toUtf8());
    const QDir root(m_dir->path());
    // Three files in two folders: A must be opened once although two of the files lie in it.
    const QStringList files{touch(root, u"A/a.mkv"_s), touch(root, u"A/b.mkv"_s), touch(root, u"B/c.mkv"_s)};

    QStringList unavailable;
    FileManager::revealInFileManager(files, [&](const QString& folder) { unavailable.append(folder); });
    if (opens) {
        // The commands run as processes of their own, so the log may fill after the call has
        // returned.
        QTRY_COMPARE(opened(), (QStringList{root.filePath(u"A"_s), root.filePath(u"B"_s)}));
        QVERIFY(unavailable.isEmpty());
    } else {
        // The callback comes once, with the folder of the first file, and not again for B.
        QTRY_COMPARE(unavailable, QStringList{root.filePath(u"A"_s)});
        QVERIFY(opened().isEmpty());
    }
}

void TestFileManager::theUserHearsWhenNothingCanShowTheFolder()
{
    qputenv("FAKE_FOLDER_HANDLER", TRAMELLO_APP_ID ".desktop");
    const QDir root(m_dir->path());
    touch(root, u"A/a.mkv"_s);
    AppModel::Services services;
    SettingsStore settings(m_dir->filePath(u"tramello.ini"_s));
    services.settings = &settings;
    services.locateFFprobe = [] { return std::optional<QString>(); };
    // Declared after the settings it points to, so it is destroyed before them.
    AppDelegate delegate(services);
    addAndWait(*delegate.model(), {root.filePath(u"A"_s)});

    // The request goes in through the model and the answer comes back as the model's message, so
    // this also covers the delegate's link between the model and the file manager.
    delegate.model()->revealInFinder({delegate.model()->items().at(0).id});
    QTRY_VERIFY(delegate.model()->message());
    QCOMPARE(*delegate.model()->message(),
        u"Non è stato possibile aprire un gestore di file per mostrare «%1»."_s.arg(root.filePath(u"A"_s)));
    QVERIFY(opened().isEmpty());
}

// Written out instead of using QTEST_MAIN because the bus address has to be in the environment
// before the application object exists.
int main(int argc, char** argv)
{
    // No session bus: the file manager's ShowItems cannot be asked, as on a desktop without one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tramello-test-bus");
    QApplication application(argc, argv);
    // As the application names its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRAMELLO_APP_ID));
    TestFileManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filemanager.moc"
