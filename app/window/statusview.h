// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStyledItemDelegate>

// Draws the "Stato" cell: the label with its icon and, while the file is being read, a small spinner.
// A selected row draws the label in the selection's text colour so that it stays readable.
class StatusView : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Advances the spinner; the view repaints the column.
    void advance() { m_phase = (m_phase + 1) % 12; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where the spinner of a pending file is drawn inside its cell.
    static QRect spinnerRect(const QStyleOptionViewItem& option, const QString& text);

private:
    int m_phase = 0;
};
