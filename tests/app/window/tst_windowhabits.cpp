// SPDX-License-Identifier: GPL-3.0-or-later

#include "appdelegate.h"
#include "contentview.h"
#include "modeltesting.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Two screens side by side, as a laptop with a monitor beside it: the second is smaller.
constexpr char screens[] = R"({"screens": [
    {"name": "laptop", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "monitor", "x": 1920, "y": 0, "width": 1600, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

// Looks the panel up by its object name and reads the width straight from the result, so the name
// here must match the one the window sets: findChild answers null for a name it does not find.
int inspectorWidth(const ContentView& window)
{
    return window.findChild<QWidget*>(u"inspectorPanel"_s)->width();
}

// The column is a logical index, so it means the same column even after the header is reordered. A
// hidden section counts as 0 wide.
int columnWidth(const ContentView& window, int column)
{
    return window.table()->horizontalHeader()->sectionSize(column);
}

} // namespace

// Each test plays one or more runs of the application over a single settings file in a temporary
// folder. launch() builds store, model and window, and quit() tears them down, so what the next
// launch shows of the last one can come only through that file. init() and cleanup() run around
// each test and each data row, which keeps one row's preferences out of the next.
class TestWindowHabits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void habitsSurviveARestart();
    void aMaximizedWindowComesBackMaximized();
    void storedPlaceIsUsedOnlyWhereItFits_data();
    void storedPlaceIsUsedOnlyWhereItFits();
    void storedWidthsStayWithinTheirLimits();
    void openPanelStartsWhereFilesWereLastPicked();

private:
    // A launch: the preferences read from the file, a model and its window.
    void launch();
    void quit();

    // Made anew by init(). It holds the settings file and the folder of videos, and takes both off
    // the disk when it is replaced or destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsPath;
    // The order of these three matters: members are destroyed from the last to the first, so the
    // window goes before the model and the model before the settings they were given. quit() keeps
    // the same order.
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<ContentView> m_window;
};

void TestWindowHabits::init()
{
    // The placement rows count on the second screen starting at x 1920, so nothing runs unless the
    // platform took the configuration written by main().
    QCOMPARE(QGuiApplication::screens().size(), 2);
    m_dir = std::make_unique<QTemporaryDir>();
    // This builds a name and creates nothing, so the first launch of a test finds no stored
    // preferences.
    m_settingsPath = m_dir->filePath(u"settings/tramello.ini"_s);
}

void TestWindowHabits::cleanup()
{
    quit();
}

void TestWindowHabits::launch()
{
    // An earlier launch must have been ended with quit(): replacing the store while an old window
    // is alive would leave that window with a dangling pointer.
    m_settings = std::make_unique<SettingsStore>(m_settingsPath);
    m_model = makeModel(*m_settings);
    m_window = std::make_unique<ContentView>(m_model.get(), m_settings.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Ends a launch. The window is closed before it is destroyed, so it gets its close event as it
// does when a user quits. A second call finds null pointers and does nothing, which lets cleanup()
// follow a test that has already quit.
void TestWindowHabits::quit()
{
    if (m_window)
        m_window->close();
    m_window.reset();
    m_model.reset();
    m_settings.reset();
}

void TestWindowHabits::habitsSurviveARestart()
{
    launch();
    // With no settings file yet, this is the default size. The next geometry differs from it, so
    // the second launch cannot pass by falling back to the default.
    QCOMPARE(m_window->size(), QSize(1320, 840));
    const QRect placed(120, 90, 1200, 780);
    m_window->setGeometry(placed);
    QTRY_COMPARE(m_window->geometry(), placed);
    m_window->table()->horizontalHeader()->resizeSection(0, 210);
    m_window->table()->horizontalHeader()->resizeSection(1, 420);
    auto* splitter = m_window->findChild<QSplitter*>();
    // The two panes get 1200 - 350 = 850 and 350 pixels. The inspector is the second.
    splitter->setSizes({placed.width() - 350, 350});
    QTRY_COMPARE(inspectorWidth(*m_window), 350);
    quit();

    launch();
    QCOMPARE(m_window->geometry(), placed);
    QVERIFY(!m_window->isMaximized());
    QCOMPARE(columnWidth(*m_window, 0), 210);
    QCOMPARE(columnWidth(*m_window, 1), 420);
    QTRY_COMPARE(inspectorWidth(*m_window), 350);

    // A hidden inspector keeps the width it had.
    m_window->setShowInspector(false);
    quit();
    launch();
    QTRY_COMPARE(inspectorWidth(*m_window), 350);
}

void TestWindowHabits::aMaximizedWindowComesBackMaximized()
{
    launch();
    const QRect placed(200, 100, 1100, 760);
    m_window->setGeometry(placed);
    // The new place has to settle before the window is maximized, since it is the one to return
    // to.
    QTRY_COMPARE(m_window->geometry(), placed);
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    // The window quits while maximized, so both facts must be stored: the state, and the 1100 x
    // 760 place rather than the area of the whole screen.
    quit();

    launch();
    QTRY_VERIFY(m_window->isMaximized());
    // Out of the maximized state, the window goes back to where it was before.
    m_window->showNormal();
    QTRY_COMPARE(m_window->geometry(), placed);
}

void TestWindowHabits::storedPlaceIsUsedOnlyWhereItFits_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("used");

    // Ends at x 1300 and y 880, inside 1920 x 1080.
    QTest::newRow("on the first screen") << QRect(100, 80, 1200, 800) << true;
    // Runs from x 2000 to 3100 and down to y 800, inside the second screen, which spans x 1920 to
    // 3520 and is 900 high.
    QTest::newRow("on the second screen") << QRect(2000, 40, 1100, 760) << true;
    // The screens end at x 3520, so nothing of this window would show.
    QTest::newRow("on a screen that is gone") << QRect(5000, 100, 1200, 800) << false;
    QTest::newRow("larger than the second screen it was on") << QRect(1920, 0, 1900, 1000) << false;
    // Runs from x 1500 to 2700 over the edge at 1920: visible throughout, yet it fits neither
    // screen alone.
    QTest::newRow("across both screens") << QRect(1500, 100, 1200, 800) << false;
}

void TestWindowHabits::storedPlaceIsUsedOnlyWhereItFits()
{
    QFETCH(QRect, stored);
    QFETCH(bool, used);

    {
        // The store lives in its own block, so it has written the file and is gone before launch()
        // opens another on the same path.
        SettingsStore settings(m_settingsPath);
        settings.setWindowGeometry(stored);
        settings.sync();
    }
    launch();
    if (used) {
        QCOMPARE(m_window->geometry(), stored);
        return;
    }
    QCOMPARE(m_window->size(), QSize(1320, 840));
    // The default position is not fixed, only that the window lies within a screen.
    QVERIFY(ContentView::fitsAScreen(m_window->geometry()));
}

void TestWindowHabits::storedWidthsStayWithinTheirLimits()
{
    {
        SettingsStore settings(m_settingsPath);
        settings.setColumnWidths({9999, 5});
        settings.setInspectorWidth(9999);
        settings.sync();
    }
    launch();
    // Each stored width is brought to the nearest limit, not dropped: 9999 comes down to 320 for
    // the first column, 5 goes up to 160 for the second, and the inspector's 9999 comes down to
    // 420.
    QCOMPARE(columnWidth(*m_window, 0), 320);
    QCOMPARE(columnWidth(*m_window, 1), 160);
    QTRY_COMPARE(inspectorWidth(*m_window), 420);
}

void TestWindowHabits::openPanelStartsWhereFilesWereLastPicked()
{
    const QDir root(m_dir->filePath(u"videos"_s));
    touch(root, u"Serie/Show.S01E01.mkv"_s);
    // Picks the file in the panel, from the folder it is in; answers where the panel opened.
    const auto pick = [&](AppDelegate& delegate) {
        QString openedIn;
        // Queued before chooseFiles(), because that call returns only once the panel is closed.
        // The timer fires in the panel's own event loop, when the panel is the active modal
        // widget.
        QTimer::singleShot(0, this, [&] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(panel);
            openedIn = panel->directory().absolutePath();
            panel->setDirectory(root.filePath(u"Serie"_s));
            panel->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"Show.S01E01.mkv"_s);
            // accept() is protected in QFileDialog and public in QDialog. It is virtual, so the
            // call through the base still runs the file dialog's version.
            static_cast<QDialog*>(panel)->accept();
        });
        delegate.model()->chooseFiles();
        waitForAdding(*delegate.model());
        return openedIn;
    };
    // Replaces the store, so the delegate of the launch before must be reset first. With no
    // ffprobe located, the result does not depend on what the machine has installed.
    const auto newLaunch = [&] {
        m_settings = std::make_unique<SettingsStore>(m_settingsPath);
        AppModel::Services services;
        services.settings = m_settings.get();
        services.locateFFprobe = [] { return std::optional<QString>(); };
        return std::make_unique<AppDelegate>(services);
    };

    auto delegate = newLaunch();
    QCOMPARE(pick(*delegate), QDir::homePath());
    QCOMPARE(fileNames(*delegate->model()), QStringList{u"Show.S01E01.mkv"_s});
    delegate.reset();

    delegate = newLaunch();
    QCOMPARE(pick(*delegate), root.filePath(u"Serie"_s));
    delegate.reset();

    // A folder that is gone: the panel starts at home again.
    QVERIFY(QDir(root.filePath(u"Serie"_s)).removeRecursively());
    touch(root, u"Serie/Show.S01E01.mkv"_s);
    // The stored path now names nothing while its parent folder still exists, so a panel that
    // opened in the parent would be caught too.
    QVERIFY(QFile::rename(root.filePath(u"Serie"_s), root.filePath(u"Altro"_s)));
    delegate = newLaunch();
    QString openedIn;
    // pick() would choose a file again. Here the panel is only asked where it opened and then
    // cancelled, so there is no adding to wait for.
    QTimer::singleShot(0, this, [&] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(panel);
        openedIn = panel->directory().absolutePath();
        static_cast<QDialog*>(panel)->reject();
    });
    delegate->model()->chooseFiles();
    QCOMPARE(openedIn, QDir::homePath());
}

// Written by hand because the platform is chosen when QApplication is constructed: the file and
// the variable must be ready before that line.
int main(int argc, char** argv)
{
    // The offscreen platform, with the two screens above.
    QTemporaryDir configuration;
    QFile file(configuration.filePath(u"screens.json"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(screens) < 0)
        qFatal("cannot write the screens");
    // Closing flushes the text to disk, where the platform plugin reads it under the same name.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    QApplication application(argc, argv);
    TestWindowHabits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowhabits.moc"
