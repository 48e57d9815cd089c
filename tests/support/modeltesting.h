// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "appmodel.h"
#include "probe/proberesult.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

// A model on isolated preferences that knows no ffprobe unless told of one.
inline std::unique_ptr<AppModel> makeModel(SettingsStore& settings, std::optional<QString> ffprobe = std::nullopt)
{
    AppModel::Services services;
    services.settings = &settings;
    services.locateFFprobe = [ffprobe] { return ffprobe; };
    return std::make_unique<AppModel>(services);
}

// What ffprobe tells of a 1080p HEVC video, to hand to the model as a reading.
inline ProbeResult fullHDResult()
{
    ProbeResult result;
    result.videoCodec = QStringLiteral("hevc");
    result.width = 1920;
    result.height = 1080;
    return result;
}

// Waits until the model has no add under way: its items are in the list then. An add that never
// ends is a fault of its own, so that the test stops there.
inline void waitForAdding(AppModel& model, int timeoutMilliseconds = 60000)
{
    if (!QTest::qWaitFor([&model] { return !model.isAdding(); }, timeoutMilliseconds))
        qFatal("the add did not end within %d ms", timeoutMilliseconds);
}

// addURLs, and what it adds in the list on return.
inline void addAndWait(AppModel& model, const QStringList& locations)
{
    model.addURLs(locations);
    waitForAdding(model);
}

// Adds a template "Prova" with the pattern (separator " ", extension lower-cased) and selects it.
inline void usePattern(AppModel& model, const QString& pattern)
{
    model.addTemplate({QUuid::createUuid(), QStringLiteral("Prova"), pattern, QStringLiteral(" "), false, true});
}

// Creates an empty file (and its folders) below root and returns its absolute path.
inline QString touch(const QDir& root, const QString& relativePath)
{
    const QString path = root.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

// A model that lists the files, created empty in the folder, under the template "{titolo}< ({anno})>".
inline std::unique_ptr<AppModel> modelWithFiles(
    SettingsStore& settings, const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        touch(QDir(folder), name);
    auto model = makeModel(settings);
    usePattern(*model, QStringLiteral("{titolo}< ({anno})>"));
    addAndWait(*model, {folder});
    return model;
}

inline QStringList fileNames(const AppModel& model)
{
    QStringList names;
    for (const MediaItem& item : model.items())
        names.append(item.fileName());
    return names;
}

inline QSet<QUuid> idsOf(const AppModel& model, const QList<int>& rows)
{
    QSet<QUuid> ids;
    for (const int row : rows)
        ids.insert(model.items().at(row).id);
    return ids;
}
