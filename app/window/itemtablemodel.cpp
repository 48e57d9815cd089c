// SPDX-License-Identifier: GPL-3.0-or-later

#include "itemtablemodel.h"

#include "appmodel.h"
#include "appstyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>

// Offers the model's items to Qt views as a table of status, current name and new name, without
// keeping a copy: data() reads the item afresh each time. The signals of AppModel are turned into
// the calls and signals that views expect, so rows stay in step with its list. StatusLook::of()
// settles what the status column shows by precedence: missing, failed, names pending, then the
// status itself. A finished rename is reported only when the status is unchanged, so a file
// renamed before that is ready again shows as still to be renamed.
StatusLook StatusLook::of(const MediaItem& item, bool namesPending)
{
    // What is on the disk now comes first: a file that is gone cannot be renamed, whatever it was.
    if (item.missing) {
        return {QCoreApplication::translate("StatusView", "Non trovato"), QStringLiteral("questionmark.circle"),
            Tone::orange, missingFileReason()};
    }
    if (item.failure)
        return {item.failure->label, QStringLiteral("xmark.octagon.fill"), Tone::red, item.failure->reason};
    // The last status was for another template: none is shown rather than a stale one.
    if (namesPending) {
        const QString text = QCoreApplication::translate("StatusView", "In calcolo…");
        return {text, QStringLiteral("hourglass"), Tone::secondary, text};
    }
    switch (item.status.kind()) {
    case RenameStatus::Case::conflict:
        return {QCoreApplication::translate("StatusView", "In conflitto"),
            QStringLiteral("exclamationmark.triangle.fill"), Tone::orange, item.status.reason()};
    case RenameStatus::Case::ready: {
        const QString text = QCoreApplication::translate("StatusView", "Da rinominare");
        return {text, QStringLiteral("arrow.right.circle"), Tone::accent, text};
    }
    case RenameStatus::Case::unchanged:
        break;
    }
    if (item.renamed) {
        const QString text = QCoreApplication::translate("StatusView", "Rinominato");
        return {text, QStringLiteral("checkmark.circle.fill"), Tone::green, text};
    }
    const QString text = QCoreApplication::translate("StatusView", "Già a posto");
    return {text, QStringLiteral("equal.circle"), Tone::secondary, text};
}

QColor StatusLook::color(const QPalette& palette) const
{
    switch (tone) {
    case Tone::red:
        return AppStyle::red(palette);
    case Tone::orange:
        return AppStyle::orange(palette);
    case Tone::accent:
        return AppStyle::accent(palette);
    case Tone::green:
        return AppStyle::green(palette);
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case Tone::secondary:
        break;
    }
    return AppStyle::secondary(palette);
}

ItemTableModel::ItemTableModel(AppModel* model, QObject* parent)
    : QAbstractTableModel(parent)
    , m_model(model)
{
    // Qt wants the begin call before the list changes and the end call after it, which is why each
    // change listens to a pair of signals. Both row numbers are inclusive, as in AppModel's own
    // signals.
    connect(m_model, &AppModel::itemsAboutToBeInserted, this,
        [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(m_model, &AppModel::itemsInserted, this, [this] { endInsertRows(); });
    connect(m_model, &AppModel::itemsAboutToBeRemoved, this,
        [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(m_model, &AppModel::itemsRemoved, this, [this] { endRemoveRows(); });
    // A reset makes views drop their indexes and read everything again, so it too must enclose the
    // whole change.
    connect(m_model, &AppModel::itemsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_model, &AppModel::itemsReset, this, [this] { endResetModel(); });
    connect(m_model, &AppModel::itemsUpdated, this, &ItemTableModel::updateRows);
    connect(m_model, &AppModel::pendingNamesChanged, this, &ItemTableModel::updateAllNames);
}

int ItemTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children; only the root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_model->items().size());
}

int ItemTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_model->items().size())
        return {};
    const MediaItem& item = m_model->items().at(index.row());
    // Answered before the column is looked at, so the id can be had from any cell of the row.
    if (role == idRole)
        return QVariant::fromValue(item.id);
    switch (index.column()) {
    case statusColumn: {
        const StatusLook look = StatusLook::of(item, m_model->namesPending());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return look.text;
        case Qt::ToolTipRole:
            return look.tooltip;
        case toneRole:
            // Passed as a plain int, so whoever reads this role has to cast it back to the tone.
            return static_cast<int>(look.tone);
        case symbolRole:
            return look.symbol;
        case pendingRole:
            return item.probeState.kind() == ProbeState::Case::pending;
        default:
            return {};
        }
    }
    case currentNameColumn:
        switch (role) {
        case Qt::DisplayRole:
            return item.fileName();
        case Qt::AccessibleTextRole:
            // The count is filled in by tr() and the name by arg() afterwards, so a file name that
            // happens to contain "%n" is left as it is.
            return item.companions.isEmpty()
                ? item.fileName()
                : tr("%1, con %n file associati", nullptr, static_cast<int>(item.companions.size()))
                      .arg(item.fileName());
        case Qt::ToolTipRole:
            return item.companions.isEmpty() ? item.url : item.url + u"\n\n" + companionsText(*m_model, item);
        case companionCountRole:
            return static_cast<int>(item.companions.size());
        default:
            return {};
        }
    case newNameColumn:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return m_model->newNameAt(index.row());
        if (role == Qt::ForegroundRole) {
            // While the statuses are pending, a name that stays as it is looks as it will then.
            const bool unchanged = m_model->namesPending() ? m_model->newNameAt(index.row()) == item.fileName()
                                                           : item.status.kind() == RenameStatus::Case::unchanged;
            // Any other name falls through to the empty value, which leaves the view its normal
            // text colour.
            if (unchanged)
                return AppStyle::secondary(QApplication::palette());
        }
        return {};
    default:
        return {};
    }
}

QString ItemTableModel::companionsText(const AppModel& model, const MediaItem& item)
{
    QStringList lines{tr("File associati:")};
    for (const RenamePipeline::Companion& companion : item.companions) {
        const QString newName = model.companionNewName(item, companion);
        // The arrow appears only for a companion whose name changes: "a.srt → b.srt", but just
        // "a.srt" when it stays.
        lines.append(newName == companion.name ? companion.name : companion.name + u" → " + newName);
    }
    return lines.join(u'\n');
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header gets nothing, so rows carry no numbers from here.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case statusColumn:
        return tr("Stato");
    case currentNameColumn:
        return tr("Nome attuale");
    case newNameColumn:
        return tr("Nuovo nome");
    default:
        return {};
    }
}

QUuid ItemTableModel::idAt(int row) const
{
    // A row outside the list, such as -1 for no current row, gives a null id rather than an access
    // out of range.
    return row >= 0 && row < m_model->items().size() ? m_model->items().at(row).id : QUuid();
}

// Expects the rows in ascending order: the first and last are taken as the bounds, and runs are
// found by comparing neighbours.
void ItemTableModel::updateRows(const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    const int last = columnCount_ - 1;
    // Most rows changed (a new template): one range is cheaper for the view than thousands.
    if (rows.size() > rowCount() / 2) {
        // The range also takes in the unchanged rows between. With 10 rows in the table, 6 changed
        // ones go this way, while 5 are still sent as runs.
        Q_EMIT dataChanged(index(rows.constFirst(), 0), index(rows.constLast(), last));
        return;
    }
    qsizetype start = 0;
    // Runs one step past the end to close the last run. For rows 2, 3, 4, 8 it sends 2 to 4 when
    // it meets 8, then 8 alone at the final step.
    for (qsizetype i = 1; i <= rows.size(); ++i) {
        if (i < rows.size() && rows.at(i) == rows.at(i - 1) + 1)
            continue;
        Q_EMIT dataChanged(index(rows.at(start), 0), index(rows.at(i - 1), last));
        start = i;
    }
}

void ItemTableModel::updateAllNames()
{
    // Only the rows on screen are drawn again: the cost of a keystroke does not grow with the list.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, statusColumn), index(rowCount() - 1, newNameColumn));
}
