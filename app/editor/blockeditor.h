// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "template/templateblock.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;
class BlockChip;
class BlockOptions;
class FlowLayout;
class QFrame;
class QLabel;
class QSpacerItem;
class QToolButton;

// The selected template's pattern as a row of chips, one per block, with buttons that add values,
// fixed texts and free groups. Every change is written into the selected template at once; the
// blocks are read again only when the pattern changes from elsewhere (the template's text field,
// another template), so that a block keeps its identity while it is being edited.
class BlockEditor : public QWidget
{
    Q_OBJECT

public:
    // showText switches the template bar to the pattern's text, where an unreadable pattern is fixed.
    BlockEditor(AppModel* model, std::function<void()> showText, QWidget* parent = nullptr);
    ~BlockEditor() override;

    const QList<TemplateBlock>& blocks() const { return m_blocks; }
    bool isUnreadable() const { return m_unreadable; }
    // The block whose options panel is open.
    std::optional<QUuid> editing() const { return m_editing; }

    // The chip of a block, if the block is in the list.
    BlockChip* chip(const QUuid& id) const { return m_chips.value(id); }
    // The options panel on screen, if there is one.
    BlockOptions* options() const { return m_options; }

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAddRow(QWidget* row);
    void reload();
    void onTemplatesChanged();
    void onSelectedTemplateChanged();
    void writeBack();
    // Sets the list, shows it and writes it back.
    void apply(QList<TemplateBlock> blocks);
    void syncViews();
    void syncChips();
    void syncPopover();
    void openPopover(const QUuid& id);
    void placePopover();
    void popoverDismissed(QFrame* popover, const QUuid& id);
    void updateColors();

    // The operations on one block, found by its id; an id that is gone makes them do nothing.
    qsizetype indexOf(const QUuid& id) const;
    void add(const TemplateBlock::Content& content);
    void open(const QUuid& id);
    void remove(const QUuid& id);
    void shift(const QUuid& id, int offset);
    bool canShift(const QUuid& id, int offset) const;
    bool move(const QUuid& dragged, const QUuid& target);
    TemplateBlock::Content content(const QUuid& id) const;
    void setContent(const QUuid& id, const TemplateBlock::Content& content);

    AppModel* m_model;
    std::function<void()> m_showText;
    QList<TemplateBlock> m_blocks;
    bool m_unreadable = false;
    std::optional<QUuid> m_editing;
    // The pattern last read or written, to tell the model's own changes of it from the others.
    QString m_seenPattern;

    QWidget* m_unreadableRow;
    QLabel* m_unreadableMessage;
    QWidget* m_editorColumn;
    QWidget* m_chipArea;
    FlowLayout* m_chipLayout;
    QLabel* m_hint;
    QWidget* m_chainStart = nullptr;
    QSpacerItem* m_rest;
    QWidget* m_addLabel = nullptr;
    QLabel* m_addIcon = nullptr;
    QLabel* m_addText = nullptr;
    QList<QToolButton*> m_addButtons;
    QHash<QUuid, BlockChip*> m_chips;
    QList<QUuid> m_chipOrder;

    // Deleted only here, so plain pointers: set while the panel is on screen.
    QFrame* m_popover = nullptr;
    QUuid m_popoverBlock;
    BlockOptions* m_options = nullptr;
};
