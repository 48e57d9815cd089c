// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <optional>
#include <utility>

class AppModel;
class BlockEditor;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class SettingsStore;

// The top of the main window: which template, its editor (blocks or text), its error, its
// options and what it makes of a sample name. Every change goes to the model at once.
class TemplateBar : public QWidget
{
    Q_OBJECT

public:
    enum class Editor {
        blocks,
        text,
    };
    // A range of the pattern in UTF-16 offsets: where the caret is, or what is selected.
    using Selection = std::pair<int, int>;

    TemplateBar(AppModel* model, SettingsStore* settings, QWidget* parent = nullptr);

    Editor editor() const { return m_editor; }
    void setEditor(Editor editor);
    static Editor storedEditor(const SettingsStore& settings);

    // Puts a text in place of the selected part of the pattern, or at its end without one.
    void insertIntoPattern(const QString& text);
    // Puts the selected part of the pattern between "<" and ">" ("<>" without one).
    void wrapSelectionInGroup();
    std::optional<Selection> selectedRange(const QString& pattern) const;
    void setSelection(const std::optional<Selection>& selection) { m_selection = selection; }

    // Asks for a new name of the selected template; confirming stores the name without the white
    // space at its ends, and a blank name changes nothing.
    void renameSelectedTemplate();
    void confirmRename(const QString& draftName);

    QPlainTextEdit* patternField() const { return m_pattern; }
    BlockEditor* blockEditor() const { return m_blockEditor; }
    QMenu* manageMenu() const { return m_manageMenu; }

private:
    void buildHeader();
    QWidget* buildFieldButtons();
    QWidget* buildOptions();
    QWidget* buildPreview();
    void refresh();
    void refreshPicker();
    void writePattern();
    void trackSelection();

    AppModel* m_model;
    SettingsStore* m_settings;
    Editor m_editor = Editor::blocks;
    std::optional<Selection> m_selection;
    bool m_writingBack = false;

    QComboBox* m_picker = nullptr;
    QMenu* m_manageMenu = nullptr;
    QAction* m_delete = nullptr;
    QButtonGroup* m_editorSwitch = nullptr;
    BlockEditor* m_blockEditor = nullptr;
    QPlainTextEdit* m_pattern = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_fieldButtons = nullptr;
    QButtonGroup* m_separator = nullptr;
    QCheckBox* m_cleanTitle = nullptr;
    QCheckBox* m_lowercaseExtension = nullptr;
    QLabel* m_preview = nullptr;
};
