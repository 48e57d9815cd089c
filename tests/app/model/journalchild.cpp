// SPDX-License-Identifier: GPL-3.0-or-later

// A program that drives the model as the window does, for the tests that kill it in the middle of
// a batch: journalchild FOLDER PATTERN [undo] adds the folder, renames every file, and with "undo"
// undoes the rename, each batch on the model's own thread while the event loop runs.

#include "modeltesting.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    QTemporaryDir settingsFolder;
    SettingsStore settings(settingsFolder.filePath(QStringLiteral("tramello.ini")));
    const std::unique_ptr<AppModel> model = makeModel(settings);
    usePattern(*model, arguments.at(2));
    addAndWait(*model, {arguments.at(1)});
    const bool undo = arguments.value(3) == u"undo";
    bool undoing = false;
    QObject::connect(model.get(), &AppModel::batchFinished, &application, [&] {
        if (undo && !undoing) {
            undoing = true;
            model->undoLastBatch();
            return;
        }
        application.quit();
    });
    model->renameAll();
    if (!model->batchRunning())
        return 1;
    return QCoreApplication::exec();
}
