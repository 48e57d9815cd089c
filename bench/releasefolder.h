// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "appmodel.h"
#include "settingsstore.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The 1,412 release names of bench/data/release-names.txt, read once.
const QStringList& releaseNames();

// A temporary folder of count empty files named like releases, in subfolders; removed with it.
// Each video may have companions beside it: its stem followed by each of companionSuffixes.
class ReleaseFolder
{
public:
    explicit ReleaseFolder(qsizetype count, const QStringList& companionSuffixes = {});

    QString path() const { return m_dir.path(); }
    qsizetype count() const { return m_count; }

private:
    [[noreturn]] static void fail(const QString& path);

    QTemporaryDir m_dir;
    qsizetype m_count;
};

// Made once for all the benchmarks that read it, removed at exit.
const ReleaseFolder& sharedFolder(qsizetype count);
// The same with a subtitle, an .nfo and a poster beside every video.
const ReleaseFolder& sharedFolderWithCompanions(qsizetype count);

// addURLs, waiting with the event loop until its items are in the list.
void addAndWait(AppModel& model, const QStringList& locations);

// No ffprobe, so that nothing is probed and only the model's own work is measured.
AppModel::Services servicesWithoutFFprobe(SettingsStore& settings);

// A model with its own settings file, as at start-up.
class ModelFixture
{
public:
    ModelFixture();

    std::unique_ptr<AppModel> makeModel() { return std::make_unique<AppModel>(servicesWithoutFFprobe(m_settings)); }
    SettingsStore& settings() { return m_settings; }

private:
    QTemporaryDir m_settingsDir;
    SettingsStore m_settings;
};
