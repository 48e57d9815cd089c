// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the real main window over prepared folders of files and saves what it looks like.
//   tramello-screenshots OUTPUT_FOLDER [LANGUAGE]
// Runs on any platform plugin; the README's pictures come from the offscreen one.

#include "appmodel.h"
#include "contentview.h"
#include "settingsstore.h"
#include "settingsview.h"
#include "tramelloapp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPalette>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A stand-in for ffprobe that describes every file as the same 1080p HEVC video with Italian and
// English audio, so that the pictures show values read from the file.
const char fakeProbe[] = R"script(#!/bin/sh
cat <<'JSON'
{"streams":[{"codec_type":"video","codec_name":"hevc","width":1920,"height":1080,"pix_fmt":"yuv420p10le",
"color_transfer":"smpte2084"},{"codec_type":"audio","codec_name":"eac3","channels":6,"channel_layout":"5.1(side)",
"tags":{"language":"ita"},"disposition":{"default":1}},{"codec_type":"audio","codec_name":"aac","channels":2,
"tags":{"language":"eng"}},{"codec_type":"subtitle","codec_name":"subrip","tags":{"language":"ita"}}],"format":{}}
JSON
)script";

// Some scenes take only the first six names, and the companions scene repeats the first one
// without its extension. A change here must keep both in step.
const QStringList sampleNames{
    u"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv"_s,
    u"La Stagione dei Venti (2019) 1080p WEB-DL.mp4"_s,
    u"Northern.Lights.S01E01.Pilot.1080p.AMZN.WEB-DL.DDP5.1.H.264-NTb.mkv"_s,
    u"Northern.Lights.S01E02.The.Long.Night.1080p.AMZN.WEB-DL.DDP5.1.H.264-NTb.mkv"_s,
    u"Northern.Lights.S01E03.Ice.and.Fire.1080p.AMZN.WEB-DL.DDP5.1.H.264-NTb.mkv"_s,
    u"Northern.Lights.S01E04.720p.HDTV.x264-KILLERS.mkv"_s,
    u"le_vie_del_sale_2003_ita_dvdrip_xvid.avi"_s,
    u"Kaiju.Garden.2022.MULTi.1080p.BluRay.x264-LOST.mkv"_s,
    u"Ritorno a Valdicastro [2018] 720p BRRip AC3 ITA ENG SUBS.mkv"_s,
    u"Tramonto.Rosso.Extended.Cut.2008.1080p.BluRay.DTS-HD.MA.5.1.AVC-REMUX.mkv"_s,
    u"Les.Cerfs-Volants.1997.FRENCH.DVDRip.XviD.avi"_s,
    u"Das.Boot.Haus.S02E05.GERMAN.1080p.WEB.h264-WvF.mkv"_s,
    u"El Camino del Norte 2020 1080p WEBRip x265 10bit AAC 5.1 SPA.mkv"_s,
    u"Documentario - Le Alpi in Inverno.mp4"_s,
};

void touch(const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "cannot create %s\n", qPrintable(file.fileName()));
}

// Pending events are handled first, so that layout and changes of the model reach the window
// before it is grabbed. Saved paths go to standard output, failures to standard error.
void save(QWidget* window, const QString& path)
{
    QApplication::processEvents();
    if (!window->grab().save(path))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Each colour is set without a colour group, so active, inactive and disabled widgets share it.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor base(0x1e, 0x1e, 0x21);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xea));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xd8));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xea));
    dark.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    dark.setColor(QPalette::Mid, QColor(0x48, 0x48, 0x4c));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x55));
    return dark;
}

// One complete instance of the application with its own files and preferences. The order of the
// members matters: they are destroyed from the last to the first, so the window goes before the
// model, the model before the settings, and the temporary folders last.
struct Scene
{
    QTemporaryDir files;
    QTemporaryDir settingsFolder;
    std::unique_ptr<SettingsStore> settings;
    std::optional<QString> ffprobe;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<ContentView> window;

    // Without the probe, ffprobe stays empty and the model is told that there is none. The editor
    // is the one the window opens with.
    explicit Scene(bool withProbe, const QString& editor = u"blocks"_s)
    {
        settings = std::make_unique<SettingsStore>(settingsFolder.filePath(u"tramello.ini"_s));
        // Stored before the window is made, since the window is built on these settings.
        settings->setTemplateEditor(editor);
        if (withProbe) {
            const QString probe = settingsFolder.filePath(u"ffprobe"_s);
            QFile script(probe);
            if (script.open(QIODevice::WriteOnly)) {
                script.write(fakeProbe);
                // The script must be executable to be started as a program. It is closed at the
                // end of the enclosing block, before the model exists.
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
            ffprobe = probe;
        }
        AppModel::Services services;
        services.settings = settings.get();
        // The function reads the member through this, so a Scene must stay where it was built
        // while its model lives.
        services.locateFFprobe = [this] { return ffprobe; };
        model = std::make_unique<AppModel>(services);
        window = std::make_unique<ContentView>(model.get(), settings.get());
        // A fixed size keeps the pictures of all scenes alike.
        window->resize(1320, 840);
        window->show();
    }

    // Creates the files and hands the model their folder, not the single names, so files put there
    // earlier are covered by the same add. Returns once the list has settled or the time is up.
    void add(const QStringList& names)
    {
        for (const QString& name : names)
            touch(QDir(files.path()), name);
        model->addURLs({files.path()});
        // Sleeps until an event arrives instead of spinning.
        while (model->isAdding())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Let the probes of the stand-in finish and their recompute run.
        QElapsedTimer waited;
        waited.start();
        // After three seconds the picture is taken with whatever has been read by then.
        while (waited.elapsed() < 3000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            const bool pending = std::any_of(model->items().cbegin(), model->items().cend(),
                [](const MediaItem& item) { return item.probeState.kind() == ProbeState::Case::pending; });
            // Both conditions are needed: the last probe may be done while the recompute it caused
            // is still to run.
            if (!pending && !model->recomputeScheduled())
                break;
        }
    }

    void select(int row)
    {
        window->table()->selectRow(row);
        window->table()->setFocus();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Fusion draws from the palette and looks the same on every platform, so the dark colours take
    // effect.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    // Qt has already taken out its own options, such as -platform, so index 1 is the output
    // folder.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: tramello-screenshots OUTPUT_FOLDER [LANGUAGE]\n");
        return 2;
    }
    const QDir output(arguments.at(1));
    QDir().mkpath(output.path());
    const QString language = arguments.size() > 2 ? arguments.at(2) : u"it"_s;
    TramelloApp::installTranslation(language);
    // Italian pictures carry no language in their name: "files.png" for "it", "files-en.png" for
    // "en", and "files-dark-en.png" in the dark theme.
    const QString suffix = language == u"it" ? QString() : u"-"_s + language;
    // Kept before the first change, so that the light round uses the colours the style started
    // with.
    const QPalette light = QApplication::palette();

    // Each scene below has a block of its own, so its window and folders are gone before the next
    // is built. The palette is set first, for the windows to be created with it.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : light);
        const QString theme = dark ? u"-dark"_s : QString();
        {
            Scene scene(true);
            save(scene.window.get(), output.filePath(u"empty"_s + theme + suffix + u".png"_s));
        }
        {
            Scene scene(true);
            scene.add(sampleNames);
            scene.select(2);
            save(scene.window.get(), output.filePath(u"files"_s + theme + suffix + u".png"_s));
        }
        {
            Scene scene(true, u"text"_s);
            scene.add(sampleNames);
            // A copy, so its id does not depend on the model's list while the selection changes.
            // Fresh preferences must offer at least two templates for this index.
            RenameTemplate library = scene.model->templates().at(1);
            scene.model->selectTemplate(library.id);
            scene.select(5);
            save(scene.window.get(), output.filePath(u"text-editor"_s + theme + suffix + u".png"_s));
        }
        {
            Scene scene(true);
            // The added file names the same series, season and episode as one of the samples. The
            // pattern below uses just those values, so both files ask for the same new name.
            scene.add(sampleNames + QStringList{u"Northern Lights S01E02 720p.mkv"_s});
            RenameTemplate series = scene.model->selectedTemplate();
            series.pattern = u"{titolo}< - S{stagione}E{episodio}>"_s;
            series.separator = u" "_s;
            scene.model->updateTemplate(series);
            const auto conflict = std::find_if(scene.model->items().cbegin(), scene.model->items().cend(),
                [](const MediaItem& item) { return item.status.kind() == RenameStatus::Case::conflict; });
            // The distance from the start of the items is the row in the table.
            scene.select(static_cast<int>(conflict - scene.model->items().cbegin()));
            save(scene.window.get(), output.filePath(u"conflict"_s + theme + suffix + u".png"_s));
        }
        {
            // A film with its subtitles, information and artwork: the count beside its name, the
            // companions in the inspector.
            Scene scene(true);
            const QString film = u"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup"_s;
            // The companions must be in the folder before add hands it to the model. Each name is
            // the film's name plus an ending, as in "….ita.srt".
            for (const QString& companion : {u".ita.srt"_s, u".eng.forced.srt"_s, u".nfo"_s, u"-poster.jpg"_s})
                touch(QDir(scene.files.path()), film + companion);
            scene.add(sampleNames.mid(0, 6));
            scene.select(0);
            save(scene.window.get(), output.filePath(u"companions"_s + theme + suffix + u".png"_s));
            // Works on the scene's settings and model; declared after the scene, it is destroyed
            // before them.
            SettingsView settingsWindow(scene.settings.get(), language, {language}, {}, scene.model.get());
            settingsWindow.show();
            save(&settingsWindow, output.filePath(u"settings"_s + theme + suffix + u".png"_s));
        }
        {
            // With no ffprobe to be found, the picture shows how the window looks without
            // readings.
            Scene scene(false);
            scene.add(sampleNames.mid(0, 6));
            save(scene.window.get(), output.filePath(u"banner"_s + theme + suffix + u".png"_s));
        }
    }
    return 0;
}
