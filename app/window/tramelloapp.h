// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class AppDelegate;
class AppModel;
class ContentView;
class QWidget;
class SettingsStore;
class SingleInstance;

// The application: its one window, the menu bar, the settings window, the language of the interface.
namespace TramelloApp {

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
