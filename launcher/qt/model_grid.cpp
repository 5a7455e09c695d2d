#include "model_grid.h"

#include "notices.h"
#include "qt_text.h"

using launcher::ModelTable;

ModelGrid::ModelGrid(ModelTable& table, launcher::Language language, QObject* parent)
    : QAbstractTableModel(parent), table_(table), language_(language) {}

void ModelGrid::Reload() {
    beginResetModel();
    current_ = -1;
    endResetModel();
}

int ModelGrid::Append(const launcher::ModelRow& row) {
    int pos = table_.PositionFor(row.unitNo, -1);
    beginInsertRows({}, pos, pos);
    table_.Append(row);
    endInsertRows();
    return pos;
}

void ModelGrid::Remove(int row) {
    if (row < 0 || row >= table_.RowCount()) return;
    beginRemoveRows({}, row, row);
    table_.Remove(row);
    endRemoveRows();
}

void ModelGrid::SetCurrentRow(int row) {
    int old = current_;
    current_ = row;
    if (old >= 0 && old < table_.RowCount()) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < table_.RowCount()) emit headerDataChanged(Qt::Vertical, row, row);
}

int ModelGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.RowCount(); }
int ModelGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ModelTable::ColumnCount; }

QVariant ModelGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.RowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Q(table_.CellText(index.row(), ModelTable::Column(index.column())));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == ModelTable::ColUnitNo ? Qt::AlignCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModelGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section == current_ ? QStringLiteral("▶") : QString();
    switch (section) {
    case ModelTable::ColUnitNo: return Q(launcher::Tr(launcher::TextId::ColumnUnitNo, language_));
    case ModelTable::ColModel: return Q(launcher::Tr(launcher::TextId::ColumnModel, language_));
    case ModelTable::ColComment: return Q(launcher::Tr(launcher::TextId::ColumnComment, language_));
    }
    return {};
}

Qt::ItemFlags ModelGrid::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ModelGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    lastError_.clear();
    if (role != Qt::EditRole || !index.isValid() || index.row() >= table_.RowCount()) return false;
    int row = index.row();
    std::string text = U(value.toString());
    if (index.column() != ModelTable::ColUnitNo) {
        table_.SetText(row, ModelTable::Column(index.column()), text);
        emit dataChanged(index, index);
        return true;
    }
    std::optional<std::uint16_t> unitNo;
    try {
        unitNo = launcher::ParseUnitNo(text);
    } catch (const launcher::LauncherError& e) {
        lastError_ = QString::fromUtf8(e.what());
        return false;
    }
    int pos = table_.PositionFor(unitNo, row);
    if (pos == row) {
        table_.SetUnitNo(row, unitNo);
        emit dataChanged(index, index);
        return true;
    }
    beginMoveRows({}, row, row, {}, pos > row ? pos + 1 : pos);
    table_.SetUnitNo(row, unitNo);
    if (current_ == row) current_ = pos;
    endMoveRows();
    emit dataChanged(this->index(pos, 0), this->index(pos, ModelTable::ColumnCount - 1));
    return true;
}
