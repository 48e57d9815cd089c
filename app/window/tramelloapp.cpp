// SPDX-License-Identifier: GPL-3.0-or-later

#include "tramelloapp.h"

#include "appdelegate.h"
#include "contentview.h"
#include "filemanager.h"
#include "interfacelanguage.h"
#include "launcharguments.h"
#include "settingsstore.h"
#include "settingsview.h"
#include "singleinstance.h"
#include "translations.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QTranslator>

namespace TramelloApp {

void installTranslation(const QString& language)
{
    // Qt's own texts (standard buttons, the file dialog) in the same language.
    auto* qt = new QTranslator(qApp);
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* own = new QTranslator(qApp);
    if (Translations::load(*own, language))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    // Placeholder names and other language-dependent defaults follow the interface.
    QLocale::setDefault(QLocale(language));
}

void buildMenus(ContentView* window, AppModel* model, SettingsStore* settings, const QString& languageInUse)
{
    QMenu* file = window->menuBar()->addMenu(ContentView::tr("&File"));
    QAction* add = file->addAction(ContentView::tr("Aggiungi file o cartelle…"), model, &AppModel::chooseFiles);
    add->setShortcut(QKeySequence::Open);
    file->addAction(window->historyAction());
    file->addSeparator();
    file->addAction(window->renameSelectedAction());
    file->addAction(window->renameAllAction());
    file->addSeparator();
    QAction* preferences = file->addAction(ContentView::tr("Impostazioni…"));
    // Not every Linux desktop binds the standard key: Ctrl+, is the one users expect.
    QList<QKeySequence> preferenceKeys = QKeySequence::keyBindings(QKeySequence::Preferences);
    if (!preferenceKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)))
        preferenceKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    preferences->setShortcuts(preferenceKeys);
    preferences->setMenuRole(QAction::PreferencesRole);
    auto settingsWindow = std::make_shared<QPointer<SettingsView>>();
    QObject::connect(preferences, &QAction::triggered, window, [=] {
        if (!*settingsWindow) {
            *settingsWindow
                = new SettingsView(settings, languageInUse, QLocale::system().uiLanguages(), restart, model, window);
            (*settingsWindow)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*settingsWindow)->show();
        (*settingsWindow)->raise();
        (*settingsWindow)->activateWindow();
    });
    file->addSeparator();
    QAction* quit = file->addAction(ContentView::tr("Esci"), qApp, &QCoreApplication::quit);
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = window->menuBar()->addMenu(ContentView::tr("&Modifica"));
    edit->addAction(window->undoAction());
    edit->addSeparator();
    edit->addAction(window->deleteAction());
}

void acceptHandOvers(SingleInstance* instance, AppDelegate* delegate, QWidget* window)
{
    QObject::connect(instance, &SingleInstance::pathsReceived, window, [delegate, window](const QStringList& paths) {
        delegate->openFiles(paths);
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    });
}

void restart()
{
    // The running instance stops answering first, so that the new one does not hand its start
    // over to it.
    if (auto* instance = qApp->findChild<SingleInstance*>())
        instance->close();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

int run(int argc, char** argv)
{
    if (const std::optional<int> answered = LaunchArguments::answerWithoutWindow(argc, argv))
        return *answered;
    // QApplication takes Qt's own options out of argv.
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tramello"));
    QApplication::setApplicationName(QStringLiteral("Tramello"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tramello"));
    // The desktop entry's name, so that a desktop shows the window under its entry, and the icon the entry
    // names, from the icon theme where it is installed.
    QApplication::setDesktopFileName(QStringLiteral(TRAMELLO_APP_ID));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(TRAMELLO_APP_ID), QIcon(QStringLiteral(":/icons/tramello.svg"))));

    SettingsStore settings;
    const QString language = InterfaceLanguage::atStart(settings, QLocale::system().uiLanguages());
    installTranslation(language);

    // A command line that is not right is never handed to a running instance.
    const Expected<QStringList, int> arguments = LaunchArguments::paths(argc, argv);
    if (!arguments)
        return arguments.error();
    const QStringList& paths = arguments.value();
    auto* instance = new SingleInstance(SingleInstance::defaultServerName(), &application);
    if (instance->handOver(paths))
        return 0;
    instance->listen();

    AppDelegate delegate(&settings);
    ContentView window(delegate.model(), &settings);
    delegate.setWindow(&window);
    buildMenus(&window, delegate.model(), &settings, language);
    acceptHandOvers(instance, &delegate, &window);
    window.show();
    // A batch cut short by the last run is settled before anything else is renamed.
    QTimer::singleShot(0, &window, [&window] { window.offerRecovery(); });
    if (!paths.isEmpty())
        delegate.openFiles(paths);
    return QApplication::exec();
}

} // namespace TramelloApp
