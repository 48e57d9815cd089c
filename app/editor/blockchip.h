// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "template/templateblock.h"

#include <QAbstractButton>
#include <QPoint>
#include <QUuid>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QMimeData;
class QToolButton;

// One block of the block editor as a small button. A click opens the block's options; the chip
// can be dragged onto another chip to move its value there.
//
// Drops: only the drag of another chip of the same editor; files and other texts pass on to the
// window. Keyboard: Tab reaches every chip; Enter, Return and Space open the options; Delete and
// Backspace remove a value or a free group (fixed texts are removed from their options panel).
class BlockChip : public QAbstractButton
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> open;
        std::function<void()> remove;
        // Whether a drag of that block may end on this chip: another block of the same editor.
        std::function<bool(const QUuid& dragged)> accepts;
        // Moves the dragged block to this chip's place; false when the id names no block.
        std::function<bool(const QUuid& dragged)> drop;
    };

    static constexpr int minimumHeight = 22;

    BlockChip(const TemplateBlock& block, Actions actions, QWidget* parent = nullptr);

    const TemplateBlock& block() const { return m_block; }
    void setBlock(const TemplateBlock& block);
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    bool isHovering() const { return m_hovering; }

    // What a value or a free group is called in the chip's accessible name and remove button.
    static QString name(const TemplateBlock& block);
    // Spaces drawn as "␣", so that a separator made of spaces can be seen.
    static QString visibleSpaces(const QString& text);
    // The block a drag carries, when its text is a block id.
    static std::optional<QUuid> draggedBlock(const QMimeData* data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateContents();
    void updateColors();
    void startDrag();

    TemplateBlock m_block;
    Actions m_actions;
    bool m_editing = false;
    bool m_hovering = false;
    bool m_dropTarget = false;
    QPoint m_pressPosition;

    QHBoxLayout* m_row;
    QLabel* m_prefix;
    QLabel* m_title;
    QLabel* m_badge;
    QLabel* m_suffix;
    QToolButton* m_remove;
};
