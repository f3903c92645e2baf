/*
 * Adapts a core text table to Qt's table model so views and grid delegates can show and edit it.
 * Model indexes are 0-based and the table is 1-based, so every crossing goes through cellIndex,
 * rowOf and columnOf. User edits arrive through setData and changeRows. When an undo stack is set,
 * they are wrapped in CellCommand or RowsCommand, whose redo and undo call back into the
 * non-undoable setCell and setRows, which write the table and emit the change signals. Findings
 * become per-cell marks that only the background and tooltip roles read.
 */
#include "gui/app/text_table_model.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "core/lang/string_table.h"
#include "core/text/text_util.h"
#include "gui/app/form_style.h"
#include "gui/app/grid_delegate.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

// Rows first.. of a model: `before` and `after` as one step.
class RowsCommand : public QUndoCommand {
public:
    // Both contents are whole row sets starting at `first`, so undo and redo each replace the same
    // rows. The model is held by reference and must still exist whenever the stack runs this
    // command.
    RowsCommand(TextTableModel& model, int first, RowContents before, RowContents after,
                const QString& text)
        : QUndoCommand(text),
          model_(model),
          first_(first),
          before_(std::move(before)),
          after_(std::move(after)) {}
    // QUndoStack::push calls redo at once, so pushing the command is what first applies `after`.
    void redo() override { model_.setRows(first_, after_); }
    void undo() override { model_.setRows(first_, before_); }

private:
    TextTableModel& model_;
    int first_;
    RowContents before_;
    RowContents after_;
};

// One cell typed, ticked or chosen.
class CellCommand : public QUndoCommand {
public:
    // Both cell texts are stored, so running the command needs no lookup in the table; `text` is
    // the step's name on the stack.
    CellCommand(TextTableModel& model, int row, int column, std::string before, std::string after,
                const QString& text)
        : QUndoCommand(text),
          model_(model),
          row_(row),
          column_(column),
          before_(std::move(before)),
          after_(std::move(after)) {}
    void redo() override { model_.setCell(row_, column_, after_); }
    void undo() override { model_.setCell(row_, column_, before_); }

private:
    TextTableModel& model_;
    int row_;
    int column_;
    std::string before_;
    std::string after_;
};

}  // namespace

TextTableModel::TextTableModel(const lang::StringTable& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts) {}

void TextTableModel::setTable(app::TextTable* table) {
    // Resetting around the swap makes views drop every index and cached value of the previous
    // table.
    beginResetModel();
    table_ = table;
    endResetModel();
}

void TextTableModel::setRowLabel(RowLabel label) {
    rowLabel_ = std::move(label);
    // Any row label may change, so the whole vertical header is refreshed; an empty model emits
    // nothing.
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void TextTableModel::setCell(int row, int column, std::string text) {
    if (table_ == nullptr) return;
    table_->setCell(row, column, std::move(text));
    const QModelIndex changed = cellIndex(row, column);
    emit dataChanged(changed, changed);
    // A row label may depend on the row's cells.
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    emit cellsEdited();
}

RowContents TextTableModel::rows(int first, int last) const {
    RowContents contents;
    if (table_ == nullptr) return contents;
    // Clamped to 1..rowCount, so rows(0, 10) on a four-row table yields data rows 1 to 4; a first
    // beyond last yields an empty list.
    first = std::max(first, 1);
    last = std::min(last, table_->rowCount());
    for (int r = first; r <= last; ++r) {
        RowContent row{table_->rowTexts(r), {}};
        // Without a getter the extra stays an empty std::any, which RowExtras reads as a row
        // without data.
        if (extras_.get) row.extra = extras_.get(r);
        contents.push_back(std::move(row));
    }
    return contents;
}

RowContent TextTableModel::blankRow(bool mark) const {
    RowContent row;
    if (table_ == nullptr) return row;
    row.cells.resize(static_cast<std::size_t>(table_->columnCount()));
    // Only data column 1 receives the checked text; a schema without columns has no cell to mark.
    if (mark && !row.cells.empty()) row.cells.front() = std::string(app::kChecked);
    return row;
}

void TextTableModel::setRows(int first, const RowContents& rows) {
    if (table_ == nullptr || rows.empty()) return;
    int r = first;
    for (const RowContent& row : rows) {
        // Rows past the table's end are dropped, never appended: three rows from row 9 of a
        // ten-row table write rows 9 and 10 only.
        if (r > table_->rowCount()) break;
        for (int c = 1; c <= table_->columnCount(); ++c) {
            // Each content row must carry at least columnCount cells; at() throws
            // std::out_of_range otherwise.
            table_->setCell(r, c, row.cells.at(static_cast<std::size_t>(c - 1)));
        }
        if (extras_.set) extras_.set(r, row.extra);
        ++r;
    }
    // r - 1 is the last row written; if none was written it is below first and rowsChanged does
    // nothing.
    rowsChanged(first, r - 1);
}

void TextTableModel::changeRows(int first, RowContents after, const QString& text) {
    if (table_ == nullptr || after.empty()) return;
    if (undoStack_ == nullptr) {
        setRows(first, after);
        return;
    }
    const int last = first + static_cast<int>(after.size()) - 1;
    // The before content comes from rows, which clamps to the table, so undo restores only rows
    // that existed. The stack owns the command and applies it through redo.
    undoStack_->push(new RowsCommand(*this, first, rows(first, last), std::move(after), text));
}

void TextTableModel::rowsChanged(int first, int last) {
    if (table_ == nullptr || first > last) return;
    // One range covers every column of the rows; the vertical header follows because labels may
    // depend on cells.
    emit dataChanged(cellIndex(first, 1), cellIndex(last, table_->columnCount()));
    emit headerDataChanged(Qt::Vertical, first - 1, last - 1);
    emit cellsEdited();
}

void TextTableModel::textsChanged() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for children, which a flat table has none of; a null table shows as
    // empty.
    return parent.isValid() || table_ == nullptr ? 0 : table_->rowCount();
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || table_ == nullptr ? 0 : table_->columnCount();
}

const app::ColumnSpec& TextTableModel::specOf(const QModelIndex& index) const {
    return table_->schema().column(columnOf(index));
}

bool TextTableModel::isCheckColumn(const QModelIndex& index) const {
    return specOf(index).editor == app::EditorKind::CheckBox;
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    // checkIndex fails for any index outside rowCount and columnCount, which are zero without a
    // table, so past this line table_ is set.
    if (!(index.isValid() && checkIndex(index))) return {};
    const app::ColumnSpec& columnSpec = specOf(index);
    const std::string& cell = table_->cell(rowOf(index), columnOf(index));
    const bool check = columnSpec.editor == app::EditorKind::CheckBox;
    switch (role) {
        case Qt::DisplayRole:
            // Check columns show only their box, so DisplayRole leaves the text out while EditRole
            // still carries it.
            if (check) return {};
            return toQString(cell);
        case Qt::EditRole:
            return toQString(cell);
        case Qt::CheckStateRole:
            if (!check) return {};
            // Any letter case of the checked text counts as ticked; every other text, the empty
            // one included, is unticked.
            return text::equalsIgnoreCaseAscii(cell, app::kChecked) ? Qt::Checked : Qt::Unchecked;
        case EditorKindRole:
            return QVariant::fromValue(columnSpec.editor);
        case ListItemsRole:
            if (!columnSpec.items) return {};
            return QVariant::fromValue(columnSpec.items);
        case MaxLengthRole:
            if (columnSpec.maxLength <= 0) return {};
            return columnSpec.maxLength;
        case Qt::BackgroundRole:
        case Qt::ToolTipRole: {
            const auto mark = marks_.constFind({rowOf(index), columnOf(index)});
            if (mark == marks_.constEnd()) return {};
            if (role == Qt::ToolTipRole) return mark->text;
            // An error among a cell's findings wins over its warnings.
            return mark->error ? kErrorCell : kWarningCell;
        }
        default:
            return {};
    }
}

void TextTableModel::setFindings(const std::vector<Finding>& findings) {
    QHash<QPair<int, int>, CellMark> marks;
    for (const Finding& finding : findings) {
        // Findings without a row, or with a column index of zero or less, have no cell to mark.
        if (!finding.row || finding.columnIndex <= 0) continue;
        CellMark& mark = marks[{*finding.row, finding.columnIndex}];
        // Findings on one cell merge: a warning "A" then an error "B" on row 3, column 2 give one
        // mark with error set and the tooltip "A\nB".
        mark.error = mark.error || finding.isError();
        if (!mark.text.isEmpty()) mark.text += QLatin1Char('\n');
        mark.text += toQString(finding.message);
    }
    // Nothing was marked before or now, so no repaint is needed.
    if (marks.isEmpty() && marks_.isEmpty()) return;
    marks_ = std::move(marks);
    if (rowCount() > 0 && columnCount() > 0) {
        // Marks may have left any cell, so the whole table repaints, limited to the two roles that
        // read marks.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!(index.isValid() && checkIndex(index))) return false;
    std::string text;
    if (isCheckColumn(index)) {
        // Check columns change only through their box; a typed edit there is refused.
        if (role != Qt::CheckStateRole) return false;
        // Only Qt::Checked ticks; a partial state writes the unchecked text.
        const bool checked = value.toInt() == Qt::Checked;
        text = std::string(checked ? app::kChecked : app::kUnchecked);
    } else {
        if (role != Qt::EditRole) return false;
        text = value.toString().toStdString();
    }
    const int row = rowOf(index);
    const int column = columnOf(index);
    if (undoStack_ == nullptr) {
        setCell(row, column, std::move(text));
        return true;
    }
    // With a stack, an unchanged text pushes no step but the edit still reports success.
    if (table_->cell(row, column) == text) return true;
    const QString name = editName_ ? editName_(row, column) : QString();
    undoStack_->push(
        new CellCommand(*this, row, column, table_->cell(row, column), std::move(text), name));
    return true;
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const {
    if (!(index.isValid() && checkIndex(index))) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return base | (isCheckColumn(index) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole || section < 0 || section >= rowCount()) return {};
        // Section 0 labels data row 1: rowLabel_(1), or "1" without a label callback.
        return rowLabel_ ? rowLabel_(section + 1) : QString::number(section + 1);
    }
    if (section < 0 || section >= columnCount()) return {};
    const app::ColumnSpec& columnSpec = table_->schema().column(section + 1);
    // The column hints are shown over the header cells only.
    const int textIndex = role == Qt::DisplayRole   ? columnSpec.headerIndex
                          : role == Qt::ToolTipRole ? columnSpec.hintIndex
                                                    : -1;
    // Roles other than display and tooltip, and spec indexes below zero, give no header value.
    if (textIndex < 0) return {};
    return toQString(texts_.text(textIndex));
}

}  // namespace sw::gui
