// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QUuid>

class AppModel;
struct MediaItem;

// What the "Stato" cell of one file shows.
struct StatusLook
{
    enum class Tone {
        red,
        orange,
        accent,
        green,
        secondary,
    };

    QString text;
    QString symbol;
    Tone tone = Tone::secondary;
    QString tooltip;

    // namesPending: the statuses are being worked out for a template just edited.
    static StatusLook of(const MediaItem& item, bool namesPending = false);
    QColor color(const QPalette& palette) const;
};

// The model's list of files as a table, updated row by row as the list changes.
class ItemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        statusColumn,
        currentNameColumn,
        newNameColumn,
        columnCount_,
    };
    enum Role {
        idRole = Qt::UserRole + 1,
        // The "Stato" cell: its StatusLook's tone and symbol, and whether the file is being read.
        toneRole = Qt::UserRole + 10,
        symbolRole,
        pendingRole,
        // The "Nome attuale" cell: how many companions move with the file.
        companionCountRole = Qt::UserRole + 20,
    };

    explicit ItemTableModel(AppModel* model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QUuid idAt(int row) const;
    // The companions of a file with their new names, one a line, under a heading.
    static QString companionsText(const AppModel& model, const MediaItem& item);

private:
    void updateRows(const QList<int>& rows);
    void updateAllNames();

    AppModel* m_model;
};
