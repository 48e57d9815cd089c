#pragma once

#include "mediaitem.h"
#include "template/renametemplate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class FolderWatcher;
class QThreadPool;
class SettingsStore;

// The platform's open panel, provided by the windows.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Files and folders, several at once; nothing when the user cancels.
    virtual std::optional<QStringList> chooseFiles(const QString& message, const QString& confirmLabel) = 0;
};

// Shows files selected in the desktop's file manager, provided by the windows.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;
    virtual void reveal(const QStringList& paths) = 0;
};

// One file of the last rename pass.
struct RenameRecord
{
    QUuid id;
    QString from;
    QString to;

    friend bool operator==(const RenameRecord&, const RenameRecord&) = default;
};

// The application's state while it runs, and everything the user can do with it. Lives on the
// interface thread; only the ffprobe runs happen elsewhere.
//
// Views learn of changes through the signals: one per field, and for the list the row-level
// signals (modelled on a Qt item model's) followed by itemsChanged().
class AppModel : public QObject
{
    Q_OBJECT

public:
    // What the model needs from outside; tests give their own.
    struct Services
    {
        SettingsStore* settings = nullptr;
        std::function<std::optional<QString>()> locateFFprobe;
        FileChooser* fileChooser = nullptr;
        FileRevealer* fileRevealer = nullptr;
        // How many folders of listed files the system's change notifications may watch (-1: as
        // many as it takes); the others are looked at once a second. For tests of the fallback.
        int watchedFolderLimit = -1;
    };

    static constexpr int recomputeDelayMilliseconds = 80;

    // Loads the templates, locates ffprobe and computes the names. Writes nothing.
    explicit AppModel(Services services, QObject* parent = nullptr);
    ~AppModel() override;

    // Fields.
    const QList<MediaItem>& items() const { return m_items; }
    const QList<RenameTemplate>& templates() const { return m_templates; }
    const QUuid& selectedTemplateID() const { return m_selectedTemplateID; }
    const std::optional<QString>& templateError() const { return m_templateError; }
    const std::optional<QString>& ffprobeURL() const { return m_ffprobeURL; }
    const QList<RenameRecord>& lastBatch() const { return m_lastBatch; }
    const std::optional<QString>& message() const { return m_message; }
    bool recomputeScheduled() const { return m_recomputeScheduled; }
    // How many names the last addition skipped because they are not valid UTF-8; 0 again when
    // the list is emptied.
    qsizetype skippedNames() const { return m_skippedNames; }

    // The row of the item with that id, or -1.
    qsizetype rowOf(const QUuid& id) const;

    // Replaces the whole list; the clear command assigns an empty one. Nothing is recomputed.
    void setItems(QList<MediaItem> items);
    void setMessage(const std::optional<QString>& message);

    // The selected template, or the first when none has the selected id. Writing hands the edited
    // copy to updateTemplate.
    const RenameTemplate& selectedTemplate() const;
    void setSelectedTemplate(const RenameTemplate& edited) { updateTemplate(edited); }

    // The file list.
    void chooseFiles();
    void addURLs(const QStringList& locations);
    static QStringList collectVideoFiles(const QStringList& locations, qsizetype* skippedNames = nullptr);
    void removeItems(const QSet<QUuid>& ids);
    void revealInFinder(const QSet<QUuid>& ids);
    static RenameFailure makeRenameFailure(const Renamer::Failure& error, const QString& location);

    // The folders of the listed files are watched: when something in them changes on the disk,
    // the files that are gone are marked missing and everything is recomputed.
    const FolderWatcher& folderWatcher() const { return *m_folderWatcher; }

    // Names, statuses and probing.
    void recompute();
    void startProbing(const QList<QUuid>& ids);
    void applyProbeResult(
        const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText);
    void scheduleRecompute();
    void retryProbe();

    // Manual values.
    void setOverride(MediaField field, const QString& text, const QUuid& id);
    void setOverrideForItems(MediaField field, const QString& text, const QSet<QUuid>& ids);
    void resetOverrides(const QSet<QUuid>& ids);

    // Renaming.
    int readyCount() const;
    int conflictCount() const;
    int readyCountIn(const QSet<QUuid>& ids) const;
    void renameItems(const QSet<QUuid>& ids);
    void renameAll();
    void undoLastBatch();

    // Templates.
    void selectTemplate(const QUuid& id);
    void updateTemplate(const RenameTemplate& edited);
    void newTemplate();
    void addTemplate(const RenameTemplate& added);
    void duplicateTemplate();
    void deleteTemplate();
    void restoreDefaultTemplates();
    void saveTemplates();
    QString samplePreview() const;

    static const QString& sampleFileName();

Q_SIGNALS:
    void itemsAboutToBeInserted(int first, int last);
    void itemsInserted(int first, int last);
    void itemsAboutToBeRemoved(int first, int last);
    void itemsRemoved(int first, int last);
    void itemsAboutToBeReset();
    void itemsReset();
    // Rows changed in place, ascending.
    void itemsUpdated(const QList<int>& rows);
    // After any change of the list, in place or not.
    void itemsChanged();

    void templatesChanged();
    void selectedTemplateIDChanged();
    void templateErrorChanged();
    void ffprobeURLChanged();
    void lastBatchChanged();
    void messageChanged();
    void skippedNamesChanged();

    // After every recompute, delayed or not.
    void recomputed();

private:
    void loadTemplates();
    void setTemplates(QList<RenameTemplate> templates);
    void setSelectedTemplateID(const QUuid& id);
    void setTemplateError(const std::optional<QString>& error);
    void setFFprobeURL(const std::optional<QString>& url);
    void setLastBatch(QList<RenameRecord> batch);
    void setSkippedNames(qsizetype count);
    void appendItems(QList<MediaItem> added);
    void notifyUpdated(QList<int> rows);
    void invalidateRows() { m_rowsValid = false; }
    void watchRows(qsizetype first, qsizetype last);
    void unwatchRows(qsizetype first, qsizetype last);
    void watchAllRows();
    void foldersChanged(const QSet<QString>& folders);

    Services m_services;

    QList<MediaItem> m_items;
    QList<RenameTemplate> m_templates;
    QUuid m_selectedTemplateID;
    std::optional<QString> m_templateError;
    std::optional<QString> m_ffprobeURL;
    QList<RenameRecord> m_lastBatch;
    std::optional<QString> m_message;
    bool m_recomputeScheduled = false;
    qsizetype m_skippedNames = 0;

    mutable QHash<QUuid, qsizetype> m_rowOfId;
    mutable bool m_rowsValid = true;
    QTimer m_recomputeTimer;
    FolderWatcher* m_folderWatcher;
    std::unique_ptr<QThreadPool> m_probePool;
};
