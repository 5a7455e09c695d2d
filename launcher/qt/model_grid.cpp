/*
 * Exposes the core's ModelTable to Qt's table views without changing the table itself. Cells come
 * from the table's CellText, column titles from the dialog design's column list in the chosen
 * language, and the vertical header draws only the current-row mark. The edit session calls the
 * Row* listener methods in pairs around each change it makes, so each begin call must come before
 * the table changes and its end call after. For a move, row 1 going to place 3 is passed to Qt as
 * 4.
 */
#include "model_grid.h"

#include "model_dialog_design.h"
#include "qt_text.h"

using launcher::ModelTable;
namespace design = launcher::model_dialog;

ModelGrid::ModelGrid(ModelTable& table, launcher::Language language, QObject* parent)
    : QAbstractTableModel(parent), table_(table), language_(language) {}

void ModelGrid::Reload() {
    beginResetModel();
    // Row numbers from the earlier table say nothing about the new one, so no row keeps the mark.
    current_ = -1;
    endResetModel();
}

void ModelGrid::SetCurrentRow(int row) {
    if (row == current_) return;
    int old = current_;
    current_ = row;
    // Only the two header cells are redrawn, and a row outside the table, such as -1 or a removed
    // row, is skipped.
    if (old >= 0 && old < table_.RowCount()) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < table_.RowCount()) emit headerDataChanged(Qt::Vertical, row, row);
}

int ModelGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.RowCount(); }
int ModelGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ModelTable::ColumnCount; }

QVariant ModelGrid::data(const QModelIndex& index, int role) const {
    // An index the view still holds after rows were removed gets an empty answer instead of
    // reaching the table.
    if (!index.isValid() || index.row() >= table_.RowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Q(table_.CellText(index.row(), ModelTable::Column(index.column())));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(design::kColumns[index.column()].align == design::Align::Centre
                                       ? Qt::AlignCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModelGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Every row header is empty text except the current row, which shows the mark.
    if (orientation == Qt::Vertical) return section == current_ ? Q(design::kCurrentRowMark) : QString();
    if (section < 0 || section >= ModelTable::ColumnCount) return {};
    return Q(launcher::Tr(design::kColumns[section].title, language_));
}

Qt::ItemFlags ModelGrid::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void ModelGrid::RowInserting(int at) { beginInsertRows({}, at, at); }
void ModelGrid::RowInserted() { endInsertRows(); }
void ModelGrid::RowRemoving(int row) { beginRemoveRows({}, row, row); }
void ModelGrid::RowRemoved() { endRemoveRows(); }
// Qt names the place before which the row goes, counted before the move.
void ModelGrid::RowMoving(int from, int to) { beginMoveRows({}, from, from, {}, to > from ? to + 1 : to); }
void ModelGrid::RowMoved() { endMoveRows(); }
// An edit may change any column of the row, so the whole row is reported changed.
void ModelGrid::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, ModelTable::ColumnCount - 1)); }
