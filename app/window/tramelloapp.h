#pragma once

#include "appmodel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class ContentView;
class SettingsStore;
class SettingsView;
class SingleInstance;

// Owns the model for the life of the process and answers the desktop: the open panel, the file
// manager, files opened with the application.
class AppDelegate : public QObject, public FileChooser, public FileRevealer
{
    Q_OBJECT

public:
    explicit AppDelegate(SettingsStore* settings, QObject* parent = nullptr);
    // For tests: a model with its own services.
    AppDelegate(AppModel::Services services, QObject* parent = nullptr);
    ~AppDelegate() override;

    AppModel* model() const { return m_model.get(); }
    // The window that hosts the open panel.
    void setWindow(QWidget* window) { m_window = window; }

    void openFiles(const QStringList& paths);

    std::optional<QStringList> chooseFiles(const QString& message, const QString& confirmLabel) override;
    void reveal(const QStringList& paths) override;

private:
    std::unique_ptr<AppModel> m_model;
    QWidget* m_window = nullptr;
};

// The application: its one window, the menu bar, the settings window, the language of the interface.
namespace TramelloApp {

// The language the interface uses, from the preference or the system's languages; picked at start.
QString interfaceLanguage(const SettingsStore& settings, const QStringList& systemLanguages);
// Loads the translation of a language; the Italian texts are the source and need none.
void installTranslation(const QString& language);
// The menu bar of the main window: adding files, the settings window, quitting.
void buildMenus(ContentView* window, AppModel* model, SettingsStore* settings, const QString& languageInUse);
// Paths handed over by a second launch go to the list, and the window comes to the front.
void acceptHandOvers(SingleInstance* instance, AppDelegate* delegate, QWidget* window);
// Launches a new instance and quits this one.
void restart();

int run(int argc, char** argv);

} // namespace TramelloApp
