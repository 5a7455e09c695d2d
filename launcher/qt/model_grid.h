#pragma once
// The model table as the grid sees it: the core's ModelTable behind Qt's table-model interface.
// The rules (unit-number order, the refusals, trimmed texts) are the core's; this only tells the
// grid which rows moved.
#include <QAbstractTableModel>
#include <QString>

#include "model_table.h"
#include "texts.h"

class ModelGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelGrid(launcher::ModelTable& table, launcher::Language language, QObject* parent = nullptr);

    launcher::ModelTable& Table() { return table_; }
    // The table was loaded anew.
    void Reload();
    int Append(const launcher::ModelRow& row);
    void Remove(int row);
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
    launcher::ModelTable& table_;
    launcher::Language language_;
    int current_ = -1;
    QString lastError_;
};
