#pragma once
// The model table as the grid sees it: the core's ModelTable behind Qt's table-model interface.
// The rules (unit-number order, the refusals, which row is current) are the edit session's; this
// only tells the grid which rows the session inserted, removed, moved or changed.
#include <QAbstractTableModel>
#include <QString>

#include "model_editor.h"
#include "model_table.h"
#include "texts.h"

class ModelGrid : public QAbstractTableModel, public launcher::ModelRowsListener {
    Q_OBJECT
public:
    ModelGrid(launcher::ModelTable& table, launcher::Language language, QObject* parent = nullptr);

    launcher::ModelTable& Table() { return table_; }
    // The table was loaded anew.
    void Reload();
    // The row drawn with the current-row mark in the grid's indicator column.
    void SetCurrentRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void RowInserting(int at) override;
    void RowInserted() override;
    void RowRemoving(int row) override;
    void RowRemoved() override;
    void RowMoving(int from, int to) override;
    void RowMoved() override;
    void RowChanged(int row) override;

private:
    launcher::ModelTable& table_;
    launcher::Language language_;
    int current_ = -1;
};
