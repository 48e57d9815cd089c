// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "appmodel.h"
#include "contentview.h"
#include "settingsstore.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The parts of a window test: a folder for its files, preferences of its own, and the model and
// window the test makes on them.
struct WindowUnderTest
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QTemporaryDir> settingsDir;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<ContentView> window;

    // Before each test: an empty folder and fresh preferences.
    void start()
    {
        dir = std::make_unique<QTemporaryDir>();
        settingsDir = std::make_unique<QTemporaryDir>();
        settings = std::make_unique<SettingsStore>(settingsDir->filePath(QStringLiteral("tramello.ini")));
    }

    // After each test: the window goes before the model it shows.
    void stop()
    {
        window.reset();
        model.reset();
    }

    QDir root() const { return QDir(dir->path()); }
};
