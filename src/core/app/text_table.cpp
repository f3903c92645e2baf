/*
 * Holds the cell texts of one table editor in a single row-major vector, sized from a shared
 * schema that cannot be changed through the table. Every cell access is checked against the
 * 1-based bounds. The row operations move whole rows through cell and setCell, so the table never
 * grows or shrinks. Reading fills rows from the element children of a container through
 * readRowCells, applying defaults and required checks per column. Writing asks a RowWriteRule
 * about each row and stores each column that has an attribute, while isRowBlank underlies which
 * rows count as saved and which must carry a key.
 */
#include "core/app/text_table.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::app {

ListItems makeListItems(std::vector<std::string> items) {
    // The list is frozen as const behind a shared pointer, so columns and schemas share one copy
    // that none of them can change.
    return std::make_shared<const std::vector<std::string>>(std::move(items));
}

ColumnSpec makeColumn(ColumnTexts texts, EditorKind editor, std::string_view attribute, int width,
                      std::string_view defaultText, ListItems items) {
    // Only the fields passed in are set; hidden, maxLength and required keep their defaults.
    ColumnSpec columnSpec;
    columnSpec.headerIndex = texts.header;
    columnSpec.editor = editor;
    columnSpec.items = std::move(items);
    columnSpec.attribute = std::string(attribute);
    columnSpec.defaultText = std::string(defaultText);
    columnSpec.hintIndex = texts.hint;
    columnSpec.width = width;
    return columnSpec;
}

const ColumnSpec& TableSchema::column(int c) const {
    if (c < 1 || c > columnCount()) {
        throw std::out_of_range("table column " + std::to_string(c) + " outside 1.." +
                                std::to_string(columnCount()));
    }
    // Converts the 1-based column to the vector index once the check has passed.
    return columns[static_cast<std::size_t>(c - 1)];
}

std::vector<int> TableSchema::visibleColumns() const {
    std::vector<int> visible;
    for (int c = 1; c <= columnCount(); ++c) {
        // Hidden columns are skipped without shifting the real indexes that end up in the list.
        if (!column(c).hidden) visible.push_back(c);
    }
    return visible;
}

TextTable::TextTable(std::shared_ptr<const TableSchema> schema) : schema_(std::move(schema)) {
    // A null schema or a negative row count is refused before the size is computed, so the product
    // below never uses a negative count.
    if (!schema_ || schema_->rowCount < 0) throw std::invalid_argument("table without a schema");
    cells_.resize(static_cast<std::size_t>(schema_->rowCount) *
                  static_cast<std::size_t>(schema_->columnCount()));
}

std::size_t TextTable::indexOf(int row, int column) const {
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount()) {
        throw std::out_of_range("table cell (" + std::to_string(row) + ", " +
                                std::to_string(column) + ") outside the table");
    }
    // Row-major: with 3 columns, cell (2, 1) is at index 3 and cell (1, 3) at index 2.
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columnCount()) +
           static_cast<std::size_t>(column - 1);
}

const std::string& TextTable::cell(int row, int column) const {
    return cells_[indexOf(row, column)];
}

void TextTable::setCell(int row, int column, std::string text) {
    cells_[indexOf(row, column)] = std::move(text);
}

void TextTable::clearRow(int row) {
    // Goes through indexOf, so a row outside the table throws instead of clearing anything.
    for (int c = 1; c <= columnCount(); ++c) cells_[indexOf(row, c)].clear();
}

void TextTable::clear() {
    for (auto& text : cells_) text.clear();
}

void TextTable::fillColumn(int column, std::string_view text) {
    for (int r = 1; r <= rowCount(); ++r) cells_[indexOf(r, column)] = std::string(text);
}

std::vector<std::string> TextTable::rowTexts(int row) const {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(columnCount()));
    for (int c = 1; c <= columnCount(); ++c) texts.push_back(cell(row, c));
    return texts;
}

bool TextTable::isRowUsed(int row) const {
    for (int c = 1; c <= columnCount(); ++c) {
        if (schema_->column(c).editor == EditorKind::CheckBox) continue;
        // A row holding only its columns' defaults counts as used here but as blank for
        // isRowBlank.
        if (!text::trimView(cell(row, c)).empty()) return true;
    }
    return false;
}

bool TextTable::isRowBlank(int row) const {
    for (int c = 1; c <= columnCount(); ++c) {
        const ColumnSpec& columnSpec = schema_->column(c);
        if (columnSpec.editor == EditorKind::CheckBox) continue;
        const std::string_view text = text::trimView(cell(row, c));
        // Both sides are trimmed, so " 5 " matches a default of "5"; an empty cell passes even
        // when the column's default is not empty.
        if (!text.empty() && text != text::trimView(columnSpec.defaultText)) return false;
    }
    return true;
}

// ---- Row operations ----------------------------------------------------------

namespace {

void moveRow(TextTable& table, int from, int to) {
    for (int c = 1; c <= table.columnCount(); ++c) {
        // setCell takes its text by value, so the source cell is copied before the target is
        // written.
        table.setCell(to, c, table.cell(from, c));
    }
}

}  // namespace

Message deleteRowQuestion(const lang::StringTable& texts, int textIndex, int row) {
    return {MessageKind::Question, texts.text(textIndex) + std::to_string(row)};
}

void Grid_Delete_Row(int row, TextTable& table) {
    table.cell(row, 1);  // rejects a row outside the table before anything moves
    // Runs top down so each row is read before it is overwritten: deleting row 2 of 5 copies 3 to
    // 2, 4 to 3, 5 to 4 and then empties 5.
    for (int r = row; r < table.rowCount(); ++r) moveRow(table, r + 1, r);
    table.clearRow(table.rowCount());
}

void Grid_Insert_Row(int row, TextTable& table, bool mark) {
    table.cell(row, 1);
    // Runs bottom up so no row is overwritten before it is copied: inserting at row 2 of 5 copies
    // 4 to 5, 3 to 4, 2 to 3, then empties 2.
    for (int r = table.rowCount() - 1; r >= row; --r) moveRow(table, r, r + 1);
    table.clearRow(row);
    if (mark) table.setCell(row, 1, std::string(kChecked));
}

void Grid_Copy_Row(const TextTable& table, int row, CopyBuffer& buffer) {
    buffer = table.rowTexts(row);
}

bool Grid_Paste_Row(TextTable& table, int row, bool copied, const CopyBuffer& buffer,
                    const lang::StringTable& texts, Prompter& prompter) {
    // The checks run in this order and each refusal leaves the row untouched: nothing copied, then
    // wrong column count, then the question, asked only when the row is used.
    if (!copied) {
        prompter.show({MessageKind::Error, texts.text(kMsgNothingCopied)});
        return false;
    }
    if (buffer.size() != static_cast<std::size_t>(table.columnCount())) {
        prompter.show({MessageKind::Error, texts.text(kMsgCopyWrongLayout)});
        return false;
    }
    if (table.isRowUsed(row) &&
        !prompter.ask({MessageKind::Question, texts.text(kMsgRowAlreadyUsed)})) {
        return false;
    }
    for (int c = 1; c <= table.columnCount(); ++c) {
        table.setCell(row, c, buffer[static_cast<std::size_t>(c - 1)]);
    }
    return true;
}

EnterKeyJump Grid_Enter_Key_Jump(GridCursor current, int visibleColumnCount, int rowCount,
                                 char32_t key, bool jumpEnabled) {
    if (!jumpEnabled || key != U'\r') return {current, false};
    EnterKeyJump jump{current, true};
    // From the header row or the row-number column the key is still consumed, but the cursor stays
    // where it is.
    if (current.row > 0 && current.column > 0) {
        // visibleColumnCount includes column 0, so the last data column is visibleColumnCount - 1:
        // with 4 (columns 1 to 3) the cursor goes from 1 to 2 and 2 to 3, and from 3 to column 1
        // of the next row.
        if (current.column < visibleColumnCount - 1) {
            ++jump.cursor.column;
        } else {
            jump.cursor.column = 1;
            // rowCount includes row 0 too: with 11 (rows 1 to 10), row 10 wraps to row 1.
            jump.cursor.row = current.row < rowCount - 1 ? current.row + 1 : 1;
        }
    }
    return jump;
}

bool Grid_DblClick_Auto_Size(int row, bool autoSizeEnabled) { return autoSizeEnabled && row == 0; }

// ---- Table documents -----------------------------------------------------------

std::int32_t cellNumber(const ColumnSpec& column, std::string_view cell) {
    // A cell that parses as a 32-bit integer gives its value; otherwise the device default, if
    // set, or else the default text is parsed, and 0 when that fails as well: an unparsable cell
    // with device default "5" gives 5.
    if (const auto value = text::toInt32(cell)) return *value;
    return text::toInt32Or(column.deviceDefault.value_or(column.defaultText), 0);
}

Expected<std::vector<std::string>> readRowCells(pugi::xml_node rowNode, const TableSchema& schema,
                                                int rowNumber, const RequiredFilter& enforced,
                                                CellDefaults defaults) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(schema.columnCount()));
    for (const ColumnSpec& columnSpec : schema.columns) {
        // A column without an attribute is never read from the element and always takes a default.
        auto value = columnSpec.attribute.empty()
                         ? std::nullopt
                         : project::attributeText(rowNode, columnSpec.attribute);
        // Without a filter every required attribute counts; with one, only those it accepts. The
        // error ends the row before any later column is looked at.
        if (!value && columnSpec.required && (!enforced || enforced(columnSpec.attribute))) {
            return Error{"row " + std::to_string(rowNumber) + ": the attribute \"" +
                         columnSpec.attribute + "\" is missing"};
        }
        if (value) {
            texts.push_back(std::move(*value));
        } else if (defaults == CellDefaults::Device && columnSpec.deviceDefault) {
            texts.push_back(*columnSpec.deviceDefault);
        } else {
            texts.push_back(columnSpec.defaultText);
        }
    }
    return texts;
}

Expected<int> readTableRows(pugi::xml_node container, TextTable& table,
                            const TableReadHooks& hooks) {
    int row = 0;
    // The loop ends once every table row is filled, so further elements are never looked at.
    for (pugi::xml_node node = container.first_child(); node && row < table.rowCount();
         node = node.next_sibling()) {
        // Comments, text and other non-element children are skipped without taking a row.
        if (node.type() != pugi::node_element) continue;
        // The stop hook sees the element before it is read; when it answers true, that element and
        // every one after it are left alone.
        if (hooks.stop && hooks.stop(node)) break;
        const int target = row + 1;
        auto texts = readRowCells(node, table.schema(), target);
        // Rows filled before this one keep their new texts.
        if (!texts) return texts.error();
        for (int c = 1; c <= table.columnCount(); ++c) {
            table.setCell(target, c, std::move((*texts)[static_cast<std::size_t>(c - 1)]));
        }
        // The count advances only after the cells are stored, so an element whose cells failed is
        // not counted.
        row = target;
        if (hooks.extras) {
            Status status = hooks.extras(target, node);
            // An error from the extras also ends the read, with this row's cells already stored.
            if (!status) return status.error();
        }
    }
    return row;
}

Expected<int> loadTableDocument(const std::filesystem::path& path, TextTable& table,
                                const TableReadHooks& hooks) {
    auto document = project::DocumentReader::open(path);
    // Errors from opening are passed on unchanged; row errors get the file's display path in
    // front.
    if (!document) return document.error();
    auto rows = readTableRows(document->root(), table, hooks);
    if (!rows) return Error{io::displayPath(path) + ": " + rows.error().message};
    return rows;
}

bool isRowSaved(const TextTable& table, int row, const RowHasExtras& extras) {
    // extras is asked only for a blank row, and only when it is set.
    return !table.isRowBlank(row) || (extras && extras(row));
}

std::vector<int> savedRows(const TextTable& table, const RowHasExtras& extras) {
    std::vector<int> rows;
    for (int r = 1; r <= table.rowCount(); ++r) {
        if (isRowSaved(table, r, extras)) rows.push_back(r);
    }
    return rows;
}

std::optional<CellPosition> firstMissingKey(const TextTable& table, int keyColumn,
                                            const RowHasExtras& extras) {
    for (int r = 1; r <= table.rowCount(); ++r) {
        // Only saved rows are checked, so a blank row with an empty key is not reported.
        if (text::trimView(table.cell(r, keyColumn)).empty() && isRowSaved(table, r, extras)) {
            return CellPosition{r, keyColumn};
        }
    }
    return std::nullopt;
}

Message missingKeyMessage(const lang::StringTable& texts, int errorRowIndex,
                          const TableSchema& schema, CellPosition cell) {
    // Joined from string-table texts: the caller's error text, the row number, the text before the
    // header, the key column's header, then the text after it.
    return {MessageKind::Error, texts.text(errorRowIndex) + std::to_string(cell.row) +
                                    texts.text(kMsgMissingKeyBefore) +
                                    texts.text(schema.column(cell.column).headerIndex) +
                                    texts.text(kMsgMissingKeyAfter)};
}

RowWriteRule skipBlankRows(int keyColumn, RowHasExtras extras) {
    return [keyColumn, extras = std::move(extras)](const TextTable& table, int row) {
        // A row is written only when it is saved and its key cell is not empty after trimming;
        // extras is moved into the lambda, so the rule owns its copy.
        if (!isRowSaved(table, row, extras)) return RowWrite::Skip;
        return text::trimView(table.cell(row, keyColumn)).empty() ? RowWrite::Skip
                                                                  : RowWrite::Write;
    };
}

int appendTableRows(pugi::xml_node container, const TextTable& table,
                    const TableWriteHooks& hooks) {
    int written = 0;
    for (int r = 1; r <= table.rowCount(); ++r) {
        // Without a rule every row is written.
        const RowWrite decision = hooks.rule ? hooks.rule(table, r) : RowWrite::Write;
        // Stop ends the loop, so no later row is asked about or written.
        if (decision == RowWrite::Stop) break;
        if (decision == RowWrite::Skip) continue;
        pugi::xml_node node = container.append_child("row");
        for (int c = 1; c <= table.columnCount(); ++c) {
            const ColumnSpec& columnSpec = table.schema().column(c);
            if (columnSpec.attribute.empty()) continue;
            // Attributes follow column order, and the cell text is stored as it is, without
            // trimming.
            node.append_attribute(columnSpec.attribute.c_str()).set_value(table.cell(r, c).c_str());
        }
        // The editor's extras come after the attributes, and only on rows that were written.
        if (hooks.extras) hooks.extras(r, node);
        ++written;
    }
    return written;
}

project::DocumentWriter buildTableDocument(std::string_view rootName, const TextTable& table,
                                           const TableWriteHooks& hooks, std::string_view version) {
    // The version goes to the writer; the rows are then appended under its document element.
    project::DocumentWriter writer(rootName, version);
    appendTableRows(writer.root(), table, hooks);
    return writer;
}

}  // namespace sw::app
