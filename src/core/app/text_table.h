#pragma once
// The table of texts behind every table editor: a column schema, a fixed grid
// of cell texts, the row operations (delete, insert, copy, paste), the
// Enter-key jump and the reading and writing of table documents.
//
// Addressing, used everywhere in this header: rows and columns count from 1,
// exactly as the grid shows them. Data row r is grid row r (grid row 0 is the
// header) and is the row number the user reads in messages; data column c is
// grid column c (grid column 0 shows the row number and holds no data).
// Columns are addressed by their real index, hidden columns included.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/text_id.h"
#include "core/project/document.h"

namespace sw::lang {
class StringTable;
}

namespace sw::app {

enum class EditorKind {
    Text,          // free text
    FixedList,     // a choice among the column's list items only
    EditableList,  // free text with the list items offered
    CheckBox,      // "Y" when ticked, "N" when not
};

inline constexpr std::string_view kChecked = "Y";
inline constexpr std::string_view kUnchecked = "N";

// List items are shared by every cell of a column and by every table built on
// the same schema.
using ListItems = std::shared_ptr<const std::vector<std::string>>;

ListItems makeListItems(std::vector<std::string> items);

struct ColumnSpec {
    int headerIndex = -1;  // string-table index of the header text; -1: none
    EditorKind editor = EditorKind::Text;
    ListItems items;          // FixedList and EditableList only; may be null
    std::string attribute;    // attribute of the row element; empty: not stored
    std::string defaultText;  // cell text when the attribute is missing on load
    int hintIndex = -1;       // string-table index of the column hint; -1: none
    bool hidden = false;
    int width = 64;  // initial width in pixels
    // Text and EditableList: the most characters a cell takes; 0: no limit.
    int maxLength = 0;
    // A required attribute that is missing ends the load with an error instead
    // of taking defaultText.
    bool required = false;
};

// A column with the fields most schemas set.
ColumnSpec makeColumn(int header, EditorKind editor, std::string_view attribute, int hint,
                      int width, std::string_view defaultText = {}, ListItems items = nullptr);

struct TableSchema {
    // columns[c - 1] describes data column c.
    std::vector<ColumnSpec> columns;
    // The fixed number of data rows.
    int rowCount = 0;

    int columnCount() const { return static_cast<int>(columns.size()); }
    // Throws std::out_of_range for a column outside 1..columnCount().
    const ColumnSpec& column(int c) const;
    // Real indexes of the columns that are not hidden, in column order. The
    // Enter-key jump moves over these positions.
    std::vector<int> visibleColumns() const;
};

// The fixed rowCount x columnCount grid of texts of one table editor. Every
// cell starts empty; a fresh table's content is the editor's to set.
class TextTable {
public:
    explicit TextTable(std::shared_ptr<const TableSchema> schema);

    const TableSchema& schema() const { return *schema_; }
    const std::shared_ptr<const TableSchema>& sharedSchema() const { return schema_; }
    int rowCount() const { return schema_->rowCount; }
    int columnCount() const { return schema_->columnCount(); }

    // Throw std::out_of_range for a cell outside the table.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);

    // Sets every cell of the row to empty.
    void clearRow(int row);
    // Sets every cell of every row to empty.
    void clear();
    // Sets one column to the same text in every row.
    void fillColumn(int column, std::string_view text);

    // The texts of the row, data column 1 first.
    std::vector<std::string> rowTexts(int row) const;

    // A row is used when a column whose editor is not a check box holds text
    // that is not empty after trimming. Check-box columns never count.
    bool isRowUsed(int row) const;

    // A row is blank when every cell outside the check-box columns is empty
    // after trimming or holds its column's default. Check boxes never count: a
    // fresh row of a table with an Enable column holds "Y" there. Blank rows
    // are left out when the table is saved.
    bool isRowBlank(int row) const;

private:
    std::size_t indexOf(int row, int column) const;

    std::shared_ptr<const TableSchema> schema_;
    std::vector<std::string> cells_;
};

// The texts of the last copied row, one per data column in column order.
// Application-wide: every editor copies into and pastes from the same buffer,
// which the caller owns.
using CopyBuffer = std::vector<std::string>;

// String-table indexes of the row-operation messages.
inline constexpr int kMsgRowAlreadyUsed = 1100;
inline constexpr int kMsgCopyWrongLayout = 1101;
inline constexpr int kMsgNothingCopied = 1102;

// The question an editor asks before deleting a row: its own text (its
// "Are you sure to delete the Row number ") followed by the row number.
Message deleteRowQuestion(const lang::StringTable& texts, int textIndex, int row);

// Moves rows row+1..last up by one and empties the last row. The table keeps
// its number of rows.
void Grid_Delete_Row(int row, TextTable& table);

// Moves rows row..last-1 down by one (the last row's texts are lost) and
// empties the row; with `mark` data column 1 of the row gets "Y".
void Grid_Insert_Row(int row, TextTable& table, bool mark);

// Replaces the buffer's content with the texts of the row.
void Grid_Copy_Row(const TextTable& table, int row, CopyBuffer& buffer);

// Writes the buffer into the row. Refuses with message 1102 when `copied` is
// false (nothing copied in this editor since it was shown) and with 1101 when
// the buffer holds another number of texts than the table has columns; asks
// question 1100 before overwriting a used row. Returns true when the row was
// written.
bool Grid_Paste_Row(TextTable& table, int row, bool copied, const CopyBuffer& buffer,
                    const lang::StringTable& texts, Prompter& prompter);

// A cursor position in the grid's own terms: row 0 is the header, column 0 the
// row-number column, and `column` counts visible columns only.
struct GridCursor {
    int row = 0;
    int column = 0;
    friend bool operator==(const GridCursor&, const GridCursor&) = default;
};

struct EnterKeyJump {
    GridCursor cursor;      // where the cursor goes (unchanged if not moved)
    bool consumed = false;  // true: the grid must not see the key
};

// The Enter-key behaviour of every table editor. `visibleColumnCount` and
// `rowCount` are the grid's counts including column 0 and row 0. With the jump
// on, Enter is always consumed; from a data cell the cursor moves one visible
// column right, or to column 1 of the next row, wrapping to row 1 after the
// last row.
EnterKeyJump Grid_Enter_Key_Jump(GridCursor current, int visibleColumnCount, int rowCount,
                                 char32_t key, bool jumpEnabled);

// Whether a double-click on grid row `row` auto-sizes its column: only on a
// header cell and only with the option on.
bool Grid_DblClick_Auto_Size(int row, bool autoSizeEnabled);

// ---- Table documents -------------------------------------------------------
// A table document holds one element per row under a container element (the
// document element, or a named child of it for documents with several
// tables). The cells are attributes named by the schema, in column order.

// Called for each row element after its cells are stored, so the editor can
// read data of its own from the row's child elements. An error ends the read.
using RowNodeReader = std::function<Status(int row, pugi::xml_node rowNode)>;
// Optional rule for reading: true for the first row element that must not be
// read; it and all elements after it are ignored.
using RowNodeStop = std::function<bool(pugi::xml_node rowNode)>;

struct TableReadHooks {
    RowNodeStop stop;
    RowNodeReader extras;
};

// The cells of one row element in column order: each column's attribute, or
// its default when the attribute is absent. A missing required attribute is
// an error naming the row (`rowNumber`, counted from 1) and the attribute.
// With `enforced` given, only the required attributes it accepts count: a
// reader that uses a few columns does not stop on one it never reads.
using RequiredFilter = std::function<bool(std::string_view attribute)>;
Expected<std::vector<std::string>> readRowCells(pugi::xml_node rowNode, const TableSchema& schema,
                                                int rowNumber,
                                                const RequiredFilter& enforced = nullptr);

// Fills table row i+1 from the i-th child element of `container`, whatever the
// element's name. A missing attribute gives the column's default, a missing
// required attribute ends the read with an error (rows read so far stay).
// Elements beyond the table's rows are ignored; rows without an element keep
// their texts. Returns the number of rows read. A null container reads
// nothing.
Expected<int> readTableRows(pugi::xml_node container, TextTable& table,
                            const TableReadHooks& hooks = {});

// Opens the document and reads the rows under its document element. A missing
// file reads nothing and leaves the table as it is. Errors name the file.
Expected<int> loadTableDocument(const std::filesystem::path& path, TextTable& table,
                                const TableReadHooks& hooks = {});

enum class RowWrite { Write, Skip, Stop };
// Decides for each row in order whether it is written; Stop leaves out the row
// and every row below it.
using RowWriteRule = std::function<RowWrite(const TextTable& table, int row)>;
// Appends the editor's own child elements to a written row element.
using RowNodeWriter = std::function<void(int row, pugi::xml_node rowNode)>;

struct TableWriteHooks {
    RowWriteRule rule;  // null: every row is written
    RowNodeWriter extras;
};

// ---- Rows as saved ------------------------------------------------------------
// A table is saved without its blank rows, so the rows below a blank one move
// up. A row that is not blank but whose key column is empty cannot be saved:
// the table is refused and the user is told the row and the cell.

// Whether the row holds data of the editor's own besides its cells (a slave
// row's target configuration); such a row is never blank.
using RowHasExtras = std::function<bool(int row)>;

struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

bool isRowSaved(const TextTable& table, int row, const RowHasExtras& extras = {});

// The rows that are saved, in order: every row that is not blank.
std::vector<int> savedRows(const TextTable& table, const RowHasExtras& extras = {});

// The key cell of the first row that is saved but has an empty key cell.
std::optional<CellPosition> firstMissingKey(const TextTable& table, int keyColumn,
                                            const RowHasExtras& extras = {});

// String-table indexes of the missing-key message.
inline constexpr int kMsgMissingKeyBefore = TableKeyCellEmptyBefore;
inline constexpr int kMsgMissingKeyAfter = TableKeyCellEmptyAfter;

// "Error row " (errorRowIndex) + row + "!! " + the key column's header +
// " is empty, but the row holds other values: ...".
Message missingKeyMessage(const lang::StringTable& texts, int errorRowIndex,
                          const TableSchema& schema, CellPosition cell);

// The write rule of every table: blank rows are skipped. (A row without its
// key is skipped too; the editors refuse such a table before saving.)
RowWriteRule skipBlankRows(int keyColumn, RowHasExtras extras = {});

// Appends one `row` element per written row to `container`, its attributes in
// column order (columns without an attribute name are not stored), then the
// extras. Returns the number of rows written.
int appendTableRows(pugi::xml_node container, const TextTable& table,
                    const TableWriteHooks& hooks = {});

// A whole document: the document element `rootName` holding the rows, then
// the version comment.
project::DocumentWriter buildTableDocument(std::string_view rootName, const TextTable& table,
                                           const TableWriteHooks& hooks = {},
                                           std::string_view version = project::kSoftwareVersion);

}  // namespace sw::app
