// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "template/templateblock.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The options of one block: its text, or its value with the text around it and its letter case,
// or the pattern of a free group; arrows that move a value among the others; and its removal.
// The kind of block is fixed when the panel is made.
class BlockOptions : public QWidget
{
    Q_OBJECT

public:
    // Reads and writes the block in the editor's list, found again by its id on every call.
    struct Binding
    {
        std::function<TemplateBlock::Content()> content;
        std::function<void(const TemplateBlock::Content&)> setContent;
        std::function<bool()> canShiftBack;
        std::function<bool()> canShiftForward;
        std::function<void(int offset)> shift;
        std::function<void()> remove;
    };

    static constexpr int panelWidth = 320;

    explicit BlockOptions(Binding binding, QWidget* parent = nullptr);

    // Shows the bound content and the arrows' state again. Fields that already show the right
    // text are left alone, so the caret stays where the user is typing.
    void refresh();

    // A free group's text as typed, and why it cannot be used yet.
    const QString& draft() const { return m_draft; }
    const std::optional<QString>& draftError() const { return m_draftError; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* addLineEdit(QFormLayout* form, const QString& label, const QString& objectName);
    void editValue(const std::function<void(TemplateBlock::Value&)>& change);
    void setDraft(const QString& draft);
    void updateNote();

    Binding m_binding;
    TemplateBlock::Content::Kind m_kind;
    QString m_draft;
    std::optional<QString> m_draftError;

    QLineEdit* m_text = nullptr;
    QComboBox* m_field = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_suffix = nullptr;
    QComboBox* m_case = nullptr;
    QLineEdit* m_content = nullptr;
    QLabel* m_note;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QPushButton* m_remove;
};
