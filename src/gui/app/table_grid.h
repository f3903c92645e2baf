#pragma once
// The grids of the program. GridView is the look every grid shares; TableGrid
// is the grid of a table editor over the core's table of texts, with the row
// operations of the editor's buttons, the Enter-key jump and the header
// double-click auto-size written once.
//
// Both show grid column 0 (the row number, or whatever label a table gives its
// rows) as the vertical header, so it stays in place while the columns scroll;
// its title sits in the top-left corner.

#include <QTableView>
#include <array>
#include <functional>
#include <memory>

#include "core/app/text_table.h"
#include "gui/app/gui_context.h"

class QAbstractButton;
class QPushButton;

namespace sw::gui {

class GridDelegate;
class TextTableModel;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Shows grid column 0 with `title` in the corner at `width` pixels.
    void setNumberColumn(const QString& title, int width);
    // Leaves out grid column 0 (a grid without a fixed column).
    void hideNumberColumn();
    QString numberColumnTitle() const { return cornerTitle_; }

    // Ends an open cell edit and keeps what was typed; buttons call it before
    // they read or change the cells.
    void commitEdit();
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    GridDelegate* gridDelegate() const { return delegate_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridDelegate* delegate_ = nullptr;
    QAbstractButton* corner_ = nullptr;
    QString cornerTitle_;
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
    // Selects the cell, scrolls it into view and gives the grid the keyboard
    // focus: where the user lands after a refused OK.
    void focusCell(int row, int column);

    // ---- Row operations of the editor's buttons, on the current row --------
    // An editor that keeps data of its own per row does the move itself
    // (cells included); by default only the cells move.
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
    void insertRow();
    // Copies the row into the application's copy buffer; sets Do_Copy.
    void copyRow();
    // Pastes the copy buffer (messages 1100 to 1102); true when written.
    bool pasteRow();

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
    void headerDoubleClicked(int section);
    bool jumpEnabled() const;
    void afterRowsChanged(int first, int last);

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
};

// The four row buttons of a table editor, Btn_DelRow, Btn_InsRow, Btn_CopyRow
// and Btn_PasteRow, appended in that order to the layout of `band` (a button
// band). Each acts on the grid `grid` names when it is clicked, so an editor
// with several tables passes the one on the page in view.
struct RowButtons {
    QPushButton* deleteRow = nullptr;
    QPushButton* insertRow = nullptr;
    QPushButton* copyRow = nullptr;
    QPushButton* pasteRow = nullptr;

    // Captions and hints from the string table, in the order above.
    void setTexts(const GuiContext& context, const std::array<int, 4>& captions,
                  const std::array<int, 4>& hints) const;
};
RowButtons makeRowButtons(QWidget* band, std::function<TableGrid*()> grid);

}  // namespace sw::gui
