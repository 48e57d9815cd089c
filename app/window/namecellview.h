// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

// Draws the "Nome attuale" cell: the name, cut in the middle when it is too long, and after it a
// small count ("+2") of the companions that move with the file.
class NameCellView : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The count's text, and where it is drawn inside a cell.
    static QString countText(int companions);
    static QRect countRect(const QStyleOptionViewItem& option, int companions);
};
