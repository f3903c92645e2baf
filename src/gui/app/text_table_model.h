#pragma once
// The item model of every table editor: the core's table of texts presented
// through its column schema. Model row i is data row i + 1 and model column j
// is data column j + 1 (hidden columns included); the row number, grid
// column 0, is the vertical header. Check-box columns are check states (ticked
// for "Y" in either case, as the table's checks read it; a tick writes "Y", a
// clear "N"); every other column is its text.

#include <QAbstractTableModel>
#include <QHash>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/app/table_csv.h"
#include "core/app/text_table.h"
#include "core/check/finding.h"

class QUndoStack;

namespace sw::lang {
class StringTable;
}

namespace sw::gui {

// One row's content: its cells and the data an editor keeps per row beside
// them (the slave table's target configuration), which moves, is copied and is
// undone with its row.
struct RowContent {
    app::RowTexts cells;
    std::any extra;
};
using RowContents = std::vector<RowContent>;

// How the model reads and writes an editor's per-row data; an empty value
// stands for a row without such data. Without it rows have no extra data.
struct RowExtras {
    std::function<std::any(int row)> get;
    std::function<void(int row, const std::any& extra)> set;
};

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

    // Changes a cell and tells the views. Not undoable: for setting up a
    // table, not for the user's edits.
    void setCell(int row, int column, std::string text);

    void setRowExtras(RowExtras extras) { extras_ = std::move(extras); }
    bool hasRowExtras() const { return static_cast<bool>(extras_.get); }
    // Rows first..last (clamped to the table) with their extra data.
    RowContents rows(int first, int last) const;
    // An empty row without extra data; with `mark`, "Y" in data column 1.
    RowContent blankRow(bool mark) const;
    // Replaces rows first.. with `rows` and tells the views. Not undoable.
    void setRows(int first, const RowContents& rows);

    // The user's edits (setData and changeRows) go onto this stack as
    // undoable steps; without a stack they apply directly.
    void setUndoStack(QUndoStack* stack) { undoStack_ = stack; }
    QUndoStack* undoStack() const { return undoStack_; }
    // Rows first.. become `after`, as one step named `text`.
    void changeRows(int first, RowContents after, const QString& text);
    // The name of a cell edit on the undo stack.
    using EditName = std::function<QString(int row, int column)>;
    void setEditName(EditName name) { editName_ = std::move(name); }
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
    RowExtras extras_;
    QUndoStack* undoStack_ = nullptr;
    EditName editName_;
};

}  // namespace sw::gui
