#pragma once
// A licence's model table: per numbered equipment unit, the model name and a comment that the
// converter prints above the unit's block. Rows are always kept in ascending unit-number order
// (rows without a number first); two rows may carry the same number.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <optional>

class TMemIniFile;

struct ModelRow {
    std::optional<quint16> unitNo;  // empty: the user has not numbered the row yet
    QString model;
    QString comment;
    bool operator==(const ModelRow&) const = default;
};

constexpr int kModelTextMax = 32;                                      // characters the grid lets one type
constexpr int kUnitNoWidth = 6, kModelWidth = 32, kCommentWidth = 32;  // display widths

// A unit number typed or stored as text: empty text gives an empty number. Throws LauncherError
// with the invalid-integer or the range message.
std::optional<quint16> ParseUnitNo(const QString& text);

// The table stored in section `license` (rows in the order the section lists its "unit" keys).
// Throws LauncherError at the first key whose number is no integer or out of range.
QList<ModelRow> ReadModelSection(const TMemIniFile& ini, const QString& license);
// Replaces section `license` by the rows: "unit"N for every row numbered above 0 in ascending
// order, each followed by "comment"N when the comment is not empty. No such row: no section.
void WriteModelSection(TMemIniFile& ini, const QString& license, const QList<ModelRow>& rows);

class ModelTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColUnitNo, ColModel, ColComment, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void Clear();
    // Replaces all rows at once, put in unit-number order (rows of one number keep their order).
    void SetRows(QList<ModelRow> rows);
    // Inserts the row after the rows with the same number; returns its position.
    int Append(const ModelRow& row);
    void Remove(int row);
    const QList<ModelRow>& Rows() const { return rows_; }

    // The row drawn with the current-row mark in the grid's indicator column.
    void SetCurrentRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stores an edited cell. A unit number that is no integer or out of range is refused with
    // its message in lastError() and the row stays as it was; a renumbered row moves to its place.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QString lastError() const { return lastError_; }

private:
    int SortedPosition(const std::optional<quint16>& unitNo, int skip) const;

    QList<ModelRow> rows_;
    int current_ = -1;
    QString lastError_;
};
