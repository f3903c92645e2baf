#pragma once
// The item model of every table editor: the core's table of texts presented
// through its column schema. Model row i is data row i + 1 and model column j
// is data column j + 1 (hidden columns included); the row number, grid
// column 0, is the vertical header. Check-box columns are check states (ticked
// for "Y" in either case, as the table's checks read it; a tick writes "Y", a
// clear "N"); every other column is its text.

#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <string>
#include <vector>

#include "core/app/text_table.h"
#include "core/check/finding.h"

namespace sw::lang {
class StringTable;
}

namespace sw::gui {

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Header and hint texts come from `texts`, read whenever they are shown.
    explicit TextTableModel(const lang::StringTable& texts, QObject* parent = nullptr);

    // Presents `table` (not owned; null presents nothing). The table must
    // outlive the model or be replaced first.
    void setTable(app::TextTable* table);
    app::TextTable* table() const { return table_; }

    // Labels of the vertical header; the row number by default. Editors whose
    // column 0 shows something else (a running number of enabled rows) set
    // their own.
    using RowLabel = std::function<QString(int row)>;
    void setRowLabel(RowLabel label);

    // Addressing in the table's own terms (rows and columns from 1).
    QModelIndex cellIndex(int row, int column) const { return index(row - 1, column - 1); }
    static int rowOf(const QModelIndex& index) { return index.row() + 1; }
    static int columnOf(const QModelIndex& index) { return index.column() + 1; }

    // Changes a cell and tells the views.
    void setCell(int row, int column, std::string text);
    // Tells the views that the cells of rows first..last changed behind the
    // model's back (a row operation, an import).
    void rowsChanged(int first, int last);
    // Tells the views that header and hint texts changed (a language change).
    void textsChanged();

    // Marks the cells the findings name (row and data column set; the
    // findings of other pages are the caller's to leave out): an error or
    // warning background and the messages as the cell's tooltip. An empty
    // list clears the marks.
    void setFindings(const std::vector<Finding>& findings);
    bool hasMarks() const { return !marks_.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Cell texts changed through setCell or rowsChanged (an edit, a row
    // operation, an import); marks and header texts do not count.
    void cellsEdited();

private:
    const app::ColumnSpec& specOf(const QModelIndex& index) const;
    bool isCheckColumn(const QModelIndex& index) const;

    const lang::StringTable& texts_;
    app::TextTable* table_ = nullptr;
    RowLabel rowLabel_;
    struct CellMark {
        bool error = false;
        QString text;
    };
    QHash<QPair<int, int>, CellMark> marks_;  // (row, column) from 1
};

}  // namespace sw::gui
