#pragma once
// The grids of the program. GridView is the look every grid shares; TableGrid
// is the grid of a table editor over the core's table of texts, with the row
// operations of the editor's buttons, undo and redo, the clipboard, CSV files,
// the Enter-key jump and the header double-click auto-size written once.
// Every change goes through the model as an undoable step.
//
// Both show grid column 0 (the row number, or whatever label a table gives its
// rows) as the vertical header, so it stays in place while the columns scroll;
// its title sits in the top-left corner.

#include <QPersistentModelIndex>
#include <QTableView>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/app/text_table.h"
#include "core/io/result.h"
#include "gui/app/gui_context.h"
#include "gui/app/row_clipboard.h"
#include "gui/app/text_table_model.h"

class QAbstractButton;
class QPushButton;
class QTimer;
class QToolButton;
class QUndoStack;

namespace sw::gui {

class GridDelegate;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    using QTableView::edit;

    // Shows grid column 0 with `title` in the corner at `width` pixels.
    void setNumberColumn(const QString& title, int width);
    // Leaves out grid column 0 (a grid without a fixed column).
    void hideNumberColumn();
    QString numberColumnTitle() const { return cornerTitle_; }

    // Ends an open cell edit and keeps what was typed; buttons call it before
    // they read or change the cells.
    void commitEdit();
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    // Selects the cell, scrolls it into view and gives the grid the keyboard
    // focus: where the user lands after a refused OK.
    void focusIndex(const QModelIndex& index);

    GridDelegate* gridDelegate() const { return delegate_; }

    // Sets a column to its designed width, or wider where its header text
    // needs more room.
    void fitColumnToHeader(int column, int designedWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    GridDelegate* delegate_ = nullptr;
    QAbstractButton* corner_ = nullptr;
    QString cornerTitle_;
    // The editor a click on the selected cell opens once no double-click
    // follows.
    QTimer* clickedEdit_ = nullptr;
    QPersistentModelIndex clickedCell_;
};

class TableGrid : public GridView {
    Q_OBJECT
public:
    // Messages go through the context's prompter; the copy buffer and the two
    // table options are the context's application state, read at every use
    // so a change in the options dialog takes effect at once.
    explicit TableGrid(GuiContext& context, QWidget* parent = nullptr);

    TextTableModel* tableModel() const { return model_; }

    // Presents `table` (not owned) with the widths and hidden columns of its
    // schema; the current cell becomes the first visible cell of row 1.
    void setTable(app::TextTable& table);
    // Grid column 0: header text (string-table index) and width in pixels.
    void setNumberHeader(int headerIndex, int width);
    // Applies the header, hint and column 0 texts again after a language
    // change.
    void retranslate();

    // The current cell in the table's terms (from 1); 0 when there is none.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    // focusIndex on the cell in the table's terms.
    void focusCell(int row, int column);

    // The undo stack the grid's edits go onto: the grid's own, or one that
    // the grids of a dialog share. Cleared whenever a table is presented.
    QUndoStack* undoStack() const { return undoStack_; }
    void setUndoStack(QUndoStack* stack);

    // Data the editor keeps per row (it moves, is copied, pasted and undone
    // with the row) and how it travels in the program's clipboard format.
    void setRowExtras(RowExtras extras, RowExtrasFormat format);

    // The rows the row operations act on: every row with a selected cell, in
    // order; the current row when nothing is selected.
    std::vector<int> selectedRows() const;

    // ---- Row operations of the editor's buttons, on the selected rows ------
    // An editor may instead move its rows itself (cells included); such a
    // move cannot be undone and clears the undo stack. By default the rows
    // move through the model with their extra data.
    struct RowOperations {
        std::function<void(int row)> deleteRow;
        std::function<void(int row)> insertRow;
    };
    void setRowOperations(RowOperations operations);
    // The editor's question before a deletion: its text, then the row number.
    void setDeleteQuestion(int textIndex) { deleteQuestion_ = textIndex; }
    // Whether an inserted row gets "Y" in data column 1.
    void setInsertMarks(bool mark) { insertMarks_ = mark; }

    // Asks the deletion question and deletes on Yes; true when deleted.
    bool deleteRow();
    // Inserts an empty row at the current row.
    void insertRow();
    // Copies the rows: the first into the application's copy buffer, all of
    // them onto the system clipboard; sets Do_Copy.
    void copyRow();
    // Pastes the copied rows' cells from the current row on (messages 1100
    // to 1102); the rows keep their own extra data. True when written.
    bool pasteRow();
    // Copies the rows, then deletes them without a question.
    void cutRows();
    // Pastes the system clipboard at the current cell: rows copied in the
    // program whole (with their extra data), text from a spreadsheet cell
    // by cell. Text that does not fit is refused with a message naming the
    // line and column. True when written.
    bool pasteFromClipboard();

    // ---- CSV files -----------------------------------------------------------
    // How the editor writes its table as CSV and reads it back: the file's
    // text, and every row of the table after an import with the notes on
    // what the import left out. By default the rows up to the last used one
    // are written, and an import replaces the rows.
    struct CsvImport {
        RowContents rows;
        int fileRows = 0;
        std::vector<std::string> notes;
    };
    struct CsvTransfer {
        std::function<std::string()> exportCsv;
        std::function<Expected<CsvImport>(std::string_view file)> importCsv;
    };
    void setCsvTransfer(CsvTransfer transfer) { csv_ = std::move(transfer); }
    // Asks for the file to write (save true) or read; an empty text means
    // the user cancelled. A file dialog by default.
    using FileChooser = std::function<QString(QWidget* parent, bool save)>;
    void setCsvFileChooser(FileChooser chooser) { chooseCsvFile_ = std::move(chooser); }
    // Writes the table to a chosen file; true when written.
    bool exportCsv();
    // Replaces the rows from a chosen file as one undoable step; true when
    // imported.
    bool importCsv();

    // Do_Copy: a row was copied from this grid since resetCopy. Grids that
    // share the flag clear each other's: a copy in one of them makes the
    // others refuse to paste.
    bool Do_Copy() const;
    void resetCopy();
    void shareCopyFlag(TableGrid& other);

    // Called for a double-click on a data cell before the cell is edited;
    // returning true means the editor handled it and no edit starts.
    using CellAction = std::function<bool(int row, int column)>;
    void setCellDoubleClick(CellAction action) { cellDoubleClick_ = std::move(action); }

    // Grid_Enter_Key_Jump from the current cell (also what Enter does while
    // the jump option is on).
    void jumpToNextField();

signals:
    // A row button changed the cells of rows first..last.
    void rowsEdited(int first, int last);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Each column at its designed width, or wider where its header text needs it.
    void fitColumnsToHeaders();
    void headerDoubleClicked(int section);
    bool jumpEnabled() const;
    void afterRowsChanged(int first, int last);
    // Rows first.. become `after` in one step named `name`.
    void changeRows(int first, RowContents after, const QString& name);
    void removeRows(const std::vector<int>& rows, const QString& name);
    // The rows copied in the program when the clipboard holds them.
    std::optional<RowContents> clipboardRows() const;
    // "line L, column C: reason" of a paste that does not fit.
    void showPasteProblem(const PasteProblem& problem);
    void showError(const QString& text);

    struct CopySource {
        const TableGrid* grid = nullptr;
    };

    GuiContext& context_;
    TextTableModel* model_ = nullptr;
    int numberHeader_ = -1;
    int numberWidth_ = 40;
    RowOperations operations_;
    int deleteQuestion_ = -1;
    bool insertMarks_ = false;
    std::shared_ptr<CopySource> copySource_;
    CellAction cellDoubleClick_;
    QUndoStack* undoStack_ = nullptr;
    RowExtrasFormat extrasFormat_;
    CsvTransfer csv_;
    FileChooser chooseCsvFile_;
};

// The four row buttons of a table editor, Btn_DelRow, Btn_InsRow, Btn_CopyRow
// and Btn_PasteRow, appended in that order to the layout of `band` (a button
// band), then the tool buttons Btn_Undo, Btn_Redo, Btn_ExportCSV and
// Btn_ImportCSV. Each acts on the grid `grid` names when it is clicked, so an
// editor with several tables passes the one on the page in view.
struct RowButtons {
    QPushButton* deleteRow = nullptr;
    QPushButton* insertRow = nullptr;
    QPushButton* copyRow = nullptr;
    QPushButton* pasteRow = nullptr;
    QToolButton* undo = nullptr;
    QToolButton* redo = nullptr;
    QToolButton* exportCsv = nullptr;
    QToolButton* importCsv = nullptr;

    // Captions and hints of the row buttons from the string table, in the
    // order above; the tool buttons' hints come with them.
    void setTexts(const GuiContext& context, const std::array<int, 4>& captions,
                  const std::array<int, 4>& hints) const;
    // Every button above, in that order.
    std::vector<QWidget*> all() const;
    // Undo and Redo are enabled while the stack has a step to take.
    void track(QUndoStack* stack) const;
};
RowButtons makeRowButtons(QWidget* band, std::function<TableGrid*()> grid);

}  // namespace sw::gui
