/*
 * Carries a license's unit table between the settings file and a Qt table model. ReadModelSection
 * turns the section's "unitN" and "commentN" entries into rows, and WriteModelSection erases the
 * section and writes the rows back in unit order. ModelTable keeps its rows in SortKey order:
 * SetRows sorts them, Append and setData place a row with SortedPosition, and the current row
 * shows only as an arrow in the vertical header.
 */
#include "modeltable.h"

#include <QHash>
#include <algorithm>

#include "memini.h"
#include "messages.h"

namespace {

const QString kUnitNoField = QStringLiteral("UnitNo");

// A missing number sorts before unit 0: absent gives 0, unit 0 gives 1, and 65535 gives 65536,
// which still fits an int.
int SortKey(const std::optional<quint16>& unitNo) { return unitNo ? *unitNo + 1 : 0; }

// ParseInteger takes a sign and "0x", so "0x10" gives 16. "-1" and "70000" parse but raise the
// range refusal.
quint16 UnitNoFromText(const QString& text) {
    int v = 0;
    if (!ParseInteger(text, v)) throw LauncherError(QStringLiteral("'%1' は整数ではありません").arg(text));
    if (v < 0 || v > 65535)
        throw LauncherError(QStringLiteral("%1 は項目 '%2' に適した値ではありません。%3 から %4 の範囲が許されます")
                                .arg(v)
                                .arg(kUnitNoField)
                                .arg(0)
                                .arg(65535));
    return static_cast<quint16>(v);
}

}  // namespace

std::optional<quint16> ParseUnitNo(const QString& text) {
    QString t = text.trimmed();
    // A blank cell means a row without a unit number, not a refusal.
    if (t.isEmpty()) return std::nullopt;
    return UnitNoFromText(t);
}

QList<ModelRow> ReadModelSection(const TMemIniFile& ini, const QString& license) {
    QList<QPair<QString, QString>> units;
    // The first value of each key, found by its folded spelling: a table of 65,535 units must not
    // be searched once per unit.
    QHash<QString, QString> models, comments;
    // Lines of every section whose name matches in any letter case arrive here in file order; a
    // line without "=" has an empty name and matches neither prefix.
    for (const auto& line : ini.ReadSectionValues(license)) {
        // Only the spellings the launcher writes itself count: "Unit1" is somebody else's key.
        if (line.first.startsWith(QLatin1String("unit"))) {
            units.append(line);
        } else if (line.first.startsWith(QLatin1String("comm"))) {
            QString key = line.first.toCaseFolded();
            if (!comments.contains(key)) comments.insert(key, line.second);
        }
    }
    // Filled after the scan, first value per folded key. A key repeated across such sections gives
    // a row each, all with the first model.
    for (const auto& unit : units) {
        QString key = unit.first.toCaseFolded();
        if (!models.contains(key)) models.insert(key, unit.second);
    }
    QList<ModelRow> rows;
    rows.reserve(units.size());
    for (const auto& unit : units) {
        QString commentKey = unit.first;
        // Every "unit" in the key, in any case, becomes "comment", so "unit7" finds "comment7".
        commentKey.replace(QLatin1String("unit"), QLatin1String("comment"), Qt::CaseInsensitive);
        ModelRow row;
        // Only the 256 characters after "unit" are parsed. A key such as "unitx" raises the
        // integer refusal, and the whole read fails.
        row.unitNo = UnitNoFromText(unit.first.mid(4).left(256));
        row.model = models.value(unit.first.toCaseFolded());
        row.comment = comments.value(commentKey.toCaseFolded());
        rows.append(row);
    }
    return rows;
}

void WriteModelSection(TMemIniFile& ini, const QString& license, const QList<ModelRow>& rows) {
    // Drops every section matching in any letter case, so rows deleted in the table leave the
    // file.
    ini.EraseSection(license);
    QList<ModelRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ModelRow& a, const ModelRow& b) { return SortKey(a.unitNo) < SortKey(b.unitNo); });
    for (const ModelRow& row : sorted) {
        int n = row.unitNo.value_or(0);
        // Rows without a number, and unit 0, are not written.
        if (n <= 0) continue;
        // A repeated number writes one entry. The later row's model replaces the earlier one, and
        // its comment does so only when it is not empty.
        ini.WriteString(license, QStringLiteral("unit%1").arg(n), row.model);
        if (!row.comment.isEmpty()) ini.WriteString(license, QStringLiteral("comment%1").arg(n), row.comment);
    }
}

void ModelTable::Clear() {
    beginResetModel();
    rows_.clear();
    current_ = -1;
    endResetModel();
}

void ModelTable::SetRows(QList<ModelRow> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ModelRow& a, const ModelRow& b) { return SortKey(a.unitNo) < SortKey(b.unitNo); });
    beginResetModel();
    rows_ = std::move(rows);
    current_ = -1;
    endResetModel();
}

// Counts the other rows whose key is no greater, so a row goes after its equals: with keys 0, 3
// and 5, a new key 3 lands at 2. `skip` leaves the moving row out of the count.
int ModelTable::SortedPosition(const std::optional<quint16>& unitNo, int skip) const {
    int key = SortKey(unitNo);
    int pos = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        if (i == skip) continue;
        if (SortKey(rows_[i].unitNo) <= key) ++pos;
    }
    return pos;
}

int ModelTable::Append(const ModelRow& row) {
    int pos = SortedPosition(row.unitNo, -1);
    beginInsertRows({}, pos, pos);
    rows_.insert(pos, row);
    endInsertRows();
    return pos;
}

void ModelTable::Remove(int row) {
    if (row < 0 || row >= rows_.size()) return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

// Repaints the old and new header cells so the arrow moves. An out-of-range row is stored but
// repaints nothing.
void ModelTable::SetCurrentRow(int row) {
    int old = current_;
    current_ = row;
    if (old >= 0 && old < rows_.size()) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_.size()) emit headerDataChanged(Qt::Vertical, row, row);
}

int ModelTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int ModelTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ModelTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ModelRow& r = rows_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case ColUnitNo: return r.unitNo ? QString::number(*r.unitNo) : QString();
        case ColModel: return r.model;
        case ColComment: return r.comment;
        }
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == ColUnitNo ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModelTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section == current_ ? QStringLiteral("▶") : QString();
    switch (section) {
    case ColUnitNo: return tr("UnitNo");
    case ColModel: return tr("Model");
    case ColComment: return tr("Comment");
    }
    return {};
}

Qt::ItemFlags ModelTable::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ModelTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Cleared first, so after a false return it holds the refusal text, or nothing.
    lastError_.clear();
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_.size()) return false;
    int row = index.row();
    QString text = value.toString();
    if (index.column() != ColUnitNo) {
        QString& field = index.column() == ColModel ? rows_[row].model : rows_[row].comment;
        field = text.trimmed();  // the settings file would drop the blanks around it anyway
        emit dataChanged(index, index);
        return true;
    }
    std::optional<quint16> unitNo;
    try {
        unitNo = ParseUnitNo(text);
    } catch (const LauncherError& e) {
        lastError_ = e.text;
        return false;
    }
    rows_[row].unitNo = unitNo;
    emit dataChanged(index, index);
    int pos = SortedPosition(unitNo, row);  // place among the other rows
    if (pos != row) {
        // beginMoveRows counts the destination before the removal, and QList::move counts it
        // after. With units 1 to 4, setting row 0 to 4 gives pos 3 and dest 4, and the row ends at
        // 3.
        int dest = pos > row ? pos + 1 : pos;
        beginMoveRows({}, row, row, {}, dest);
        rows_.move(row, pos);
        if (current_ == row) current_ = pos;
        endMoveRows();
    }
    return true;
}
