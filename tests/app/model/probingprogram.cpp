// SPDX-License-Identifier: GPL-3.0-or-later

// A program that owns a model whose ffprobe runs never end, for the test that times how long it
// takes to quit: probingprogram FFPROBE FOLDER SETTINGS LOG. Once the log shows four runs, it
// prints "quitting" and leaves its event loop, as the application does when its window closes.

#include "appmodel.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: probingprogram FFPROBE FOLDER SETTINGS LOG\n", stderr);
        return 2;
    }
    SettingsStore settings(arguments.at(3));
    AppModel::Services services;
    services.settings = &settings;
    services.locateFFprobe = [ffprobe = arguments.at(1)] { return std::optional<QString>(ffprobe); };
    AppModel model(services);
    model.addURLs({arguments.at(2)});

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        QFile log(arguments.at(4));
        if (!log.open(QIODevice::ReadOnly) || log.readAll().count('\n') < 4)
            return;
        poll.stop();
        std::fputs("quitting\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    poll.start(20);
    return QCoreApplication::exec();
}
