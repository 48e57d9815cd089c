// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMainWindow>
#include <QRect>
#include <QSet>
#include <QUuid>

class AppModel;
class BatchProgress;
class HistoryView;
class InspectorView;
class ItemTableModel;
class NameCellView;
class ProbeBanner;
class QAction;
class QLabel;
class QMessageBox;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QVBoxLayout;
class RecoveryPrompt;
class SettingsStore;
class StatusView;
class TemplateBar;

// The main window: the list of files with its toolbar, status line and banner, and the inspector.
class ContentView : public QMainWindow
{
    Q_OBJECT

public:
    // With the preferences, the window has its template bar on top.
    explicit ContentView(AppModel* model, SettingsStore* settings = nullptr, QWidget* parent = nullptr);

    // The ids of the selected rows.
    QSet<QUuid> selection() const;
    bool showInspector() const { return m_showInspector; }
    void setShowInspector(bool shown);

    QTableView* table() const { return m_table; }
    TemplateBar* templateBar() const { return m_templateBar; }
    // Where the template bar goes, above the table.
    QVBoxLayout* topArea() const { return m_topArea; }

    // The actions of the toolbar and the menus, for the shell's menu bar and for tests.
    QAction* addAction_() const { return m_add; }
    QAction* removeAction() const { return m_remove; }
    QAction* clearAction() const { return m_clear; }
    QAction* undoAction() const { return m_undo; }
    QAction* renameSelectedAction() const { return m_renameSelected; }
    QAction* renameAllAction() const { return m_renameAll; }
    QAction* inspectorAction() const { return m_inspector; }
    // "Togli dall'elenco" of the Edit menu: the platform's delete command, for the table only.
    QAction* deleteAction() const { return m_delete; }
    QAction* historyAction() const { return m_history; }

    // "Cronologia", opened by its action; nothing before that.
    HistoryView* historyView() const { return m_historyView; }
    BatchProgress* batchProgress() const { return m_batchProgress; }
    // Asks what to do with the batches cut short, as the application does once the window shows.
    void offerRecovery();
    RecoveryPrompt* recoveryPrompt() const { return m_recoveryPrompt; }

    // Keeps what the user arranged for the next launch: the window's place, size and maximized
    // state, the widths of the table's columns and of the inspector. Done on closing and quitting.
    void saveHabits();

    // Where a stored window may go: wholly on one of the screens there are now.
    static bool fitsAScreen(const QRect& geometry);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round the template bar, the banner, the table and the inspector.
    bool focusNextPrevChild(bool next) override;

private:
    void buildActions();
    void buildToolbar();
    QWidget* buildEmptyState();
    void showContextMenu(const QPoint& position);
    void removeFromList(const QSet<QUuid>& ids);
    void renameAllClicked();
    // Whether the rename command may be offered for these files.
    bool mayRename(const QSet<QUuid>& ids) const;
    void scheduleRefresh();
    void refresh();
    void updateConfirmation();
    void showMessage();
    void tickSpinner();
    // The status line's summary: the files, the ready ones and the conflicts.
    QString summary(int ready) const;
    // The status line's progress of an add, with its cancel button, and of the probes.
    void updateProgress();
    void placeEmptyState();
    void restoreHabits();
    QList<QWidget*> keyboardOrder() const;

    AppModel* m_model;
    SettingsStore* m_settings;
    ItemTableModel* m_tableModel;
    QTableView* m_table;
    StatusView* m_statusView;
    NameCellView* m_nameCellView;
    InspectorView* m_inspectorView;
    TemplateBar* m_templateBar = nullptr;
    QSplitter* m_splitter;
    QVBoxLayout* m_topArea;
    ProbeBanner* m_banner;
    QWidget* m_bannerDivider;
    QWidget* m_emptyState;
    QLabel* m_summary;
    QLabel* m_addingProgress;
    QPushButton* m_cancelAdding;
    QLabel* m_probeProgress;
    QLabel* m_probePath;
    QTimer* m_spinner;
    QMessageBox* m_confirmation = nullptr;
    QMessageBox* m_alert = nullptr;
    BatchProgress* m_batchProgress;
    RecoveryPrompt* m_recoveryPrompt;
    HistoryView* m_historyView = nullptr;
    bool m_showInspector = true;
    bool m_refreshScheduled = false;
    // The table has the keyboard focus (or had it when the menu bar took it).
    bool m_tableFocused = false;

    QAction* m_add = nullptr;
    QAction* m_remove = nullptr;
    QAction* m_clear = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_renameSelected = nullptr;
    QAction* m_renameAll = nullptr;
    QAction* m_inspector = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_history = nullptr;
};
