#pragma once

#include <QAbstractTableModel>
#include <QUuid>

class AppModel;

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
    static constexpr int idRole = Qt::UserRole + 1;

    explicit ItemTableModel(AppModel* model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QUuid idAt(int row) const;

private:
    void updateRows(const QList<int>& rows);

    AppModel* m_model;
};
