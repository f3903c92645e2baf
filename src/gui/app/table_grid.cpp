/*
 * Table editing on a QTableView. GridView adds fixed row heights, a painted corner title and a
 * delayed click-to-edit. TableGrid binds the view to a TextTableModel over one app::TextTable and
 * adds an undo stack, row deletion, insertion, copy, cut and paste, CSV export and import, and the
 * Enter-key jump. Row edits go through changeRows, which gives the model the new contents as one
 * named undoable command and then emits rowsEdited. Editors that install their own row operations
 * bypass the model, so the undo stack is cleared and afterRowsChanged refreshes the rows instead.
 * For copies, the state's copy buffer holds the first copied row, copySource_ names the grid that
 * copied last, and the system clipboard holds all copied rows.
 */
#include "gui/app/table_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>
#include <vector>

#include "core/app/table_csv.h"
#include "core/io/file_io.h"
#include "core/text/text_util.h"
#include "gui/app/form_style.h"
#include "gui/app/grid_delegate.h"
#include "gui/app/qt_text.h"
#include "gui/app/text_table_model.h"

namespace sw::gui {

namespace {

// Row height of every grid: a table editor's ten rows fit its dialog's
// default size without a vertical scroll bar.
constexpr int kRowHeight = 19;

// Texts of the editing commands (string-table indexes).
constexpr int kTextUndoHint = 1170;
constexpr int kTextRedoHint = 1171;
constexpr int kTextExportHint = 1172;
constexpr int kTextImportHint = 1173;
constexpr int kTextEditCell = 1174;
constexpr int kTextDeleteRow = 1175;
constexpr int kTextDeleteRows = 1176;
constexpr int kTextInsertRow = 1177;
constexpr int kTextPasteRows = 1178;
constexpr int kTextCutRows = 1179;
constexpr int kTextImportCsv = 1182;
constexpr int kTextCsvFilter = 1183;
constexpr int kTextPasteProblem = 1184;
constexpr int kTextImportFailed = 1189;
constexpr int kTextExportFailed = 1190;
constexpr int kTextImportNotes = 1191;
constexpr int kTextPasteRow = 1192;
constexpr int kTextCutRow = 1193;

// Save asks for a new file name and open for an existing one; either returns an empty string when
// cancelled.
QString chooseCsvFileWithDialog(QWidget* parent, bool save, const QString& filter) {
    return save ? QFileDialog::getSaveFileName(parent, QString(), QString(), filter)
                : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

// "3, 4, 7": the rows a deletion question names.
std::string rowList(const std::vector<int>& rows) {
    // Row numbers are joined in the order given; selectedRows passes them sorted and without
    // duplicates.
    std::vector<std::string> numbers;
    numbers.reserve(rows.size());
    for (const int row : rows) numbers.push_back(std::to_string(row));
    return text::join(numbers, ", ");
}

}  // namespace

// ---- GridView ------------------------------------------------------------------

GridView::GridView(QWidget* parent) : QTableView(parent) {
    // The view owns the delegate as its child, so it is deleted with the view.
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView* rows = verticalHeader();
    // Fixed row sections keep every row at kRowHeight; the user cannot drag them higher.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setDefaultAlignment(Qt::AlignCenter);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setHighlightSections(false);
    // A click on a header cell selects nothing: the current row stays where
    // the row buttons act.
    columns->setSectionsClickable(false);
    // Auto-size takes the widest text of every row, not of the rows in view.
    columns->setResizeContentsPrecision(-1);

    // Single-shot timer that opens the delayed editor of a clicked cell; edit() starts it and
    // stops it.
    clickedEdit_ = new QTimer(this);
    clickedEdit_->setSingleShot(true);
    connect(clickedEdit_, &QTimer::timeout, this, [this]() {
        // Only while the clicked cell is still the current one.
        if (clickedCell_.isValid() && clickedCell_ == currentIndex()) {
            QTableView::edit(clickedCell_, AllEditTriggers, nullptr);
        }
    });

    // The corner above the row labels carries the title of grid column 0.
    setCornerButtonEnabled(false);
    // The corner is the view's own button widget. The event filter below paints it, because the
    // disabled button would otherwise draw no title.
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) corner_->installEventFilter(this);
}

void GridView::setNumberColumn(const QString& title, int width) {
    cornerTitle_ = title;
    verticalHeader()->setVisible(true);
    // A fixed width keeps the row-number column from growing or shrinking with its numbers.
    verticalHeader()->setFixedWidth(width);
    if (corner_ != nullptr) corner_->update();
}

void GridView::hideNumberColumn() { verticalHeader()->setVisible(false); }

void GridView::commitEdit() {
    // Without an open editor there is nothing to commit, so callers may call this before any row
    // operation.
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        // NoHint closes the editor without moving the cell, so TableGrid::closeEditor does not
        // start the Enter jump.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridView::focusIndex(const QModelIndex& index) {
    if (!index.isValid()) return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    // A message box shown next gives the focus back here when it closes.
    setFocus(Qt::OtherFocusReason);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Qt waits a double-click interval before it edits a clicked cell that
    // was selected already, and meanwhile refuses typed keys: the first
    // characters went to a keyboard search and the late editor showed the old
    // value. The wait is kept (a double-click still edits once), but any
    // other way into the cell ends it, so a key typed at once opens the
    // editor and lands in it.
    if (trigger != SelectedClicked) {
        clickedEdit_->stop();
        return QTableView::edit(index, trigger, event);
    }
    // The delegate sees the click first (a check box toggles); no editor
    // opens with this trigger.
    if (QTableView::edit(index, NoEditTriggers, event)) return true;
    // The delayed edit starts only where a selected click may edit: a valid, editable cell of a
    // view that allows SelectedClicked and has no open editor.
    if (!index.isValid() || !editTriggers().testFlag(SelectedClicked) || isEditing() ||
        !(model()->flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    clickedCell_ = index;
    // The wait equals the double-click interval; a double-click inside it comes through another
    // trigger, which stops the timer, so the cell is edited once.
    clickedEdit_->start(QApplication::doubleClickInterval());
    return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QStyleOptionHeader header;
        header.initFrom(corner_);
        // The corner does not react to clicks, but its title reads like the
        // other headers, not greyed out.
        header.palette.setCurrentColorGroup(QPalette::Active);
        // Enabled and raised, so the corner is drawn like an active header section.
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        header.rect = corner_->rect();
        header.text = cornerTitle_;
        header.textAlignment = Qt::AlignCenter;
        header.position = QStyleOptionHeader::OnlyOneSection;
        header.orientation = Qt::Horizontal;
        QStylePainter painter(corner_);
        painter.drawControl(QStyle::CE_Header, header);
        // Returning true replaces the button's own paint entirely.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// ---- TableGrid -----------------------------------------------------------------

TableGrid::TableGrid(GuiContext& context, QWidget* parent)
    : GridView(parent), context_(context), copySource_(std::make_shared<CopySource>()) {
    // The model and the undo stack are children of the grid; setUndoStack can later replace the
    // stack with one from outside.
    model_ = new TextTableModel(context_.state.texts(), this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    undoStack_ = new QUndoStack(this);
    model_->setUndoStack(undoStack_);
    // Builds the undo command name from the column's header title and the row number. Both numbers
    // start at 1, hence the column - 1 for the header.
    model_->setEditName([this](int row, int column) {
        const QString header =
            model_->headerData(column - 1, Qt::Horizontal, Qt::DisplayRole).toString();
        return context_.text(kTextEditCell).arg(header).arg(row);
    });

    // The header double-click, on a cell or on its border, sizes the column
    // only while the option is on.
    QHeaderView* columns = horizontalHeader();
    // Removes the view's own handle double-click connection, which sized columns at any time, so
    // headerDoubleClicked alone decides.
    disconnect(columns, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(columns, &QHeaderView::sectionHandleDoubleClicked, this,
            &TableGrid::headerDoubleClicked);
    connect(columns, &QHeaderView::sectionDoubleClicked, this, &TableGrid::headerDoubleClicked);
}

void TableGrid::setTable(app::TextTable& table) {
    model_->setTable(&table);
    // The undo commands refer to the previous table, so they are dropped.
    undoStack_->clear();
    const app::TableSchema& schema = table.schema();
    for (int c = 1; c <= schema.columnCount(); ++c) {
        // Schema columns start at 1 and view columns at 0.
        setColumnHidden(c - 1, schema.column(c).hidden);
    }
    fitColumnsToHeaders();
    const std::vector<int> visible = schema.visibleColumns();
    // An empty table or one without visible columns gets no current cell; currentRow() then
    // returns 0, and the row operations do nothing.
    if (table.rowCount() > 0 && !visible.empty()) setCurrentCell(1, visible.front());
}

void TableGrid::setNumberHeader(int headerIndex, int width) {
    numberHeader_ = headerIndex;
    numberWidth_ = width;
    // The header index is kept so retranslate can fetch the title again in the new language.
    setNumberColumn(context_.text(numberHeader_), numberWidth_);
}

void GridView::fitColumnToHeader(int column, int designedWidth) {
    // A column is never narrower than its designed width, and grows only when the translated
    // header text needs more room.
    setColumnWidth(column, std::max(designedWidth, horizontalHeader()->sectionSizeHint(column)));
}

void TableGrid::fitColumnsToHeaders() {
    const app::TextTable* table = model_->table();
    if (table == nullptr) return;
    const app::TableSchema& schema = table->schema();
    for (int c = 1; c <= schema.columnCount(); ++c)
        fitColumnToHeader(c - 1, schema.column(c).width);
}

void TableGrid::retranslate() {
    // Header texts change with the language, so the column widths are fitted again after the model
    // reports the new texts.
    model_->textsChanged();
    fitColumnsToHeaders();
    if (numberHeader_ >= 0) setNumberColumn(context_.text(numberHeader_), numberWidth_);
}

int TableGrid::currentRow() const {
    const QModelIndex current = currentIndex();
    // 0 means no current cell; valid rows start at 1.
    return current.isValid() ? TextTableModel::rowOf(current) : 0;
}

int TableGrid::currentColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? TextTableModel::columnOf(current) : 0;
}

void TableGrid::setCurrentCell(int row, int column) {
    const QModelIndex target = model_->cellIndex(row, column);
    if (!target.isValid()) return;
    // Sets the current cell without scrolling or focusing, unlike focusCell.
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void TableGrid::focusCell(int row, int column) { focusIndex(model_->cellIndex(row, column)); }

void TableGrid::setRowOperations(RowOperations operations) { operations_ = std::move(operations); }

void TableGrid::setUndoStack(QUndoStack* stack) {
    if (stack == nullptr || stack == undoStack_) return;
    // Only a stack this grid created is deleted; a shared stack from outside belongs to its owner.
    if (undoStack_->parent() == this) delete undoStack_;
    undoStack_ = stack;
    model_->setUndoStack(stack);
}

void TableGrid::setRowExtras(RowExtras extras, RowExtrasFormat format) {
    // The model keeps the per-row data; the format tells the clipboard how to carry it.
    model_->setRowExtras(std::move(extras));
    extrasFormat_ = std::move(format);
}

std::vector<int> TableGrid::selectedRows() const {
    std::vector<int> rows;
    // Every selected cell gives its row, so duplicates are removed after sorting. With no
    // selection, the current row alone is used.
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        rows.push_back(TextTableModel::rowOf(index));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty() && currentRow() > 0) rows.push_back(currentRow());
    return rows;
}

void TableGrid::afterRowsChanged(int first, int last) {
    model_->rowsChanged(first, last);
    emit rowsEdited(first, last);
}

void TableGrid::changeRows(int first, RowContents after, const QString& name) {
    // For an empty list, last is first - 1.
    const int last = first + static_cast<int>(after.size()) - 1;
    model_->changeRows(first, std::move(after), name);
    emit rowsEdited(first, last);
}

void TableGrid::removeRows(const std::vector<int>& rows, const QString& name) {
    // Requires rows to be non-empty and sorted, as selectedRows returns them: front() is the first
    // row changed and binary_search needs order.
    const int first = rows.front();
    const int last = model_->rowCount();
    RowContents kept;
    RowContents old = model_->rows(first, last);
    // Rewrites every row from the first removed row to the end. Example: removing {3,5} from 6
    // rows keeps rows 4 and 6, moves them to 3 and 4, and blanks 5 and 6, so the row count stays
    // 6.
    for (int r = first; r <= last; ++r) {
        if (!std::binary_search(rows.begin(), rows.end(), r)) {
            kept.push_back(std::move(old[static_cast<std::size_t>(r - first)]));
        }
    }
    while (static_cast<int>(kept.size()) < last - first + 1)
        kept.push_back(model_->blankRow(false));
    changeRows(first, std::move(kept), name);
}

bool TableGrid::deleteRow() {
    commitEdit();
    const std::vector<int> rows = selectedRows();
    app::TextTable* table = model_->table();
    if (rows.empty() || table == nullptr) return false;
    // One row gets the core's own question; several rows get the question text followed by their
    // numbers, for example "3, 4, 7".
    const Message question =
        rows.size() == 1
            ? app::deleteRowQuestion(context_.state.texts(), deleteQuestion_, rows.front())
            : Message{MessageKind::Question, context_.state.text(deleteQuestion_) + rowList(rows)};
    if (!context_.prompter.ask(question)) return false;
    if (operations_.deleteRow) {
        // Deleting from the last row backwards keeps the numbers of the rows still to delete
        // valid.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) operations_.deleteRow(*r);
        // The editor's operation changed the table outside the model's commands, so earlier undo
        // steps no longer fit.
        undoStack_->clear();
        afterRowsChanged(rows.front(), table->rowCount());
        return true;
    }
    const QString name = rows.size() == 1 ? context_.text(kTextDeleteRow).arg(rows.front())
                                          : context_.text(kTextDeleteRows).arg(rows.size());
    removeRows(rows, name);
    return true;
}

void TableGrid::insertRow() {
    commitEdit();
    const std::vector<int> rows = selectedRows();
    app::TextTable* table = model_->table();
    if (rows.empty() || table == nullptr) return;
    // Without a current row, the first selected row is used.
    const int row = currentRow() > 0 ? currentRow() : rows.front();
    if (operations_.insertRow) {
        operations_.insertRow(row);
        undoStack_->clear();
        afterRowsChanged(row, table->rowCount());
        return;
    }
    // Takes rows from row to the next-to-last row and puts a blank row before them, so everything
    // from row on shifts down by one. Example: 10 rows and row 4 rewrite rows 4 to 10, and the old
    // row 10 falls off the end.
    RowContents moved = model_->rows(row, table->rowCount() - 1);
    // insertMarks_ decides what the blank row's marks hold.
    moved.insert(moved.begin(), model_->blankRow(insertMarks_));
    changeRows(row, std::move(moved), context_.text(kTextInsertRow).arg(row));
}

void TableGrid::copyRow() {
    commitEdit();
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || model_->table() == nullptr) return;
    // Only the first selected row goes into the state's copy buffer, which the single-row paste
    // and its checks use.
    app::Grid_Copy_Row(*model_->table(), rows.front(), context_.state.copyBuffer);
    // Marks this grid, and every grid sharing copySource_, as holding the current copy; see
    // Do_Copy.
    copySource_->grid = this;
    RowContents copied;
    for (const int r : rows) copied.push_back(model_->rows(r, r).front());
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(
        rowsToMime(model_->table()->schema(), copied, extrasFormat_));
}

std::optional<RowContents> TableGrid::clipboardRows() const {
    // Nullopt when the clipboard holds no rows in the own format or they come from a table with
    // other columns.
    return rowsFromMime(QApplication::clipboard()->mimeData(), model_->table()->schema(),
                        extrasFormat_);
}

bool TableGrid::pasteRow() {
    commitEdit();
    const int row = currentRow();
    app::TextTable* table = model_->table();
    if (row == 0 || table == nullptr) return false;
    const app::CopyBuffer& buffer = context_.state.copyBuffer;
    // The copy buffer holds the first copied row; the clipboard the others
    // while it still holds that copy.
    std::vector<app::RowTexts> copied{buffer};
    // All clipboard rows are taken only while this grid holds the copy, the buffer has a cell for
    // each column, and the clipboard's first row equals the buffer. Any other case pastes the
    // buffer's single row.
    if (Do_Copy() && buffer.size() == static_cast<std::size_t>(table->columnCount())) {
        std::optional<RowContents> rows = clipboardRows();
        if (rows && !rows->empty() && rows->front().cells == buffer) {
            copied.clear();
            for (RowContent& r : *rows) copied.push_back(std::move(r.cells));
        }
    }
    if (copied.size() == 1) {
        // One row: the checks and the question of the single-row paste.
        app::TextTable probe = *table;
        if (!app::Grid_Paste_Row(probe, row, Do_Copy(), buffer, context_.state.texts(),
                                 context_.prompter)) {
            return false;
        }
    } else {
        const int room = table->rowCount() - row + 1;
        if (static_cast<int>(copied.size()) > room) {
            showPasteProblem({room + 1, 1, context_.text(1185)});
            return false;
        }
        bool used = false;
        for (int r = row; r < row + static_cast<int>(copied.size()); ++r) {
            // Once a used row is found, the short-circuit skips the remaining checks.
            used = used || table->isRowUsed(r);
        }
        if (used && !context_.prompter.ask(
                        {MessageKind::Question, context_.state.text(app::kMsgRowAlreadyUsed)})) {
            return false;
        }
    }
    RowContents after = model_->rows(row, row + static_cast<int>(copied.size()) - 1);
    // Only the cells are replaced; each target row keeps its extra data.
    for (std::size_t i = 0; i < after.size(); ++i) after[i].cells = copied[i];
    const QString name = copied.size() == 1 ? context_.text(kTextPasteRow).arg(row)
                                            : context_.text(kTextPasteRows).arg(copied.size());
    changeRows(row, std::move(after), name);
    return true;
}

void TableGrid::cutRows() {
    commitEdit();
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || model_->table() == nullptr) return;
    // copyRow works on the same selection, so the clipboard and the copy buffer get exactly the
    // rows removed next.
    copyRow();
    removeRows(rows, rows.size() == 1 ? context_.text(kTextCutRow).arg(rows.front())
                                      : context_.text(kTextCutRows).arg(rows.size()));
}

bool TableGrid::pasteFromClipboard() {
    commitEdit();
    const QModelIndex current = currentIndex();
    if (!current.isValid() || model_->table() == nullptr) return false;
    const int row = TextTableModel::rowOf(current);
    // Own-format rows replace whole rows from the current row, cells and extra data alike,
    // whatever the current column.
    if (std::optional<RowContents> rows = clipboardRows()) {
        const int room = model_->rowCount() - row + 1;
        if (static_cast<int>(rows->size()) > room) {
            showPasteProblem({room + 1, 1, context_.text(1185)});
            return false;
        }
        const QString name = context_.text(kTextPasteRows).arg(rows->size());
        changeRows(row, std::move(*rows), name);
        return true;
    }
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return false;
    std::vector<int> columns;
    // Model columns in view order, numbered from 1 as pasteText expects.
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (!isColumnHidden(c)) columns.push_back(c + 1);
    }
    // Text is pasted from the current cell to the right and down; the reason callback turns
    // pasteText's string-table indexes into texts.
    TextPaste paste = pasteText(*model_, text, row, TextTableModel::columnOf(current), columns,
                                [this](int index) { return context_.text(index); });
    if (paste.problem) {
        showPasteProblem(*paste.problem);
        return false;
    }
    const QString name = context_.text(kTextPasteRows).arg(paste.rows.size());
    changeRows(row, std::move(paste.rows), name);
    return true;
}

void TableGrid::showPasteProblem(const PasteProblem& problem) {
    // The placeholders take the line, the field and the reason, in that order.
    showError(
        context_.text(kTextPasteProblem).arg(problem.line).arg(problem.column).arg(problem.reason));
}

void TableGrid::showError(const QString& text) {
    context_.prompter.show(Message{MessageKind::Error, text.toStdString()});
}

bool TableGrid::exportCsv() {
    commitEdit();
    app::TextTable* table = model_->table();
    if (table == nullptr) return false;
    const QString filter = context_.text(kTextCsvFilter);
    const QString file =
        chooseCsvFile_ ? chooseCsvFile_(this, true) : chooseCsvFileWithDialog(this, true, filter);
    if (file.isEmpty()) return false;
    std::string csv;
    if (csv_.exportCsv) {
        csv = csv_.exportCsv();
    } else {
        int used = table->rowCount();
        while (used > 0 && !table->isRowUsed(used)) --used;
        csv = app::tableToCsv(*table, used);
    }
    // The file is written atomically; on failure the error message follows the text.
    const Status written = io::writeFileAtomic(io::pathFromUtf8(file.toStdString()), csv);
    if (!written) {
        showError(context_.text(kTextExportFailed) + toQString(written.error().message));
        return false;
    }
    return true;
}

bool TableGrid::importCsv() {
    commitEdit();
    app::TextTable* table = model_->table();
    if (table == nullptr) return false;
    const QString filter = context_.text(kTextCsvFilter);
    const QString file =
        chooseCsvFile_ ? chooseCsvFile_(this, false) : chooseCsvFileWithDialog(this, false, filter);
    if (file.isEmpty()) return false;
    const auto path = io::pathFromUtf8(file.toStdString());
    Expected<std::string> bytes = io::readFile(path);
    // A failed read becomes the import's error; otherwise the import starts empty and is filled
    // below.
    Expected<CsvImport> imported = bytes ? Expected<CsvImport>(CsvImport{}) : bytes.error();
    if (bytes && csv_.importCsv) {
        imported = csv_.importCsv(*bytes);
    } else if (bytes) {
        auto rows = app::rowsFromCsv(*bytes, table->schema(), table->rowCount());
        if (rows) {
            imported->fileRows = static_cast<int>(rows->size());
            for (app::RowTexts& cells : *rows) imported->rows.push_back({std::move(cells), {}});
            // Blank rows fill the table up to its row count, so changeRows from row 1 replaces
            // every row and drops those the file lacks.
            while (static_cast<int>(imported->rows.size()) < table->rowCount()) {
                imported->rows.push_back(model_->blankRow(insertMarks_));
            }
        } else {
            imported = rows.error();
        }
    }
    if (!imported) {
        showError(context_.text(kTextImportFailed) + toQString(io::displayPath(path)) +
                  QStringLiteral(": ") + toQString(imported.error().message));
        return false;
    }
    // fileRows counts only the rows read from the file, not the blank fill.
    changeRows(1, std::move(imported->rows), context_.text(kTextImportCsv).arg(imported->fileRows));
    // Notes do not stop the import; the rows have already been replaced when the warning shows.
    if (!imported->notes.empty()) {
        context_.prompter.show(Message{
            MessageKind::Warning,
            context_.state.text(kTextImportNotes) + "\n" + text::join(imported->notes, "\n")});
    }
    return true;
}

// True only for the grid that copied last among those sharing one copySource_.
bool TableGrid::Do_Copy() const { return copySource_->grid == this; }

void TableGrid::resetCopy() { copySource_->grid = nullptr; }

// After this, a copy in either grid moves the flag, so at most one of them holds the copy.
void TableGrid::shareCopyFlag(TableGrid& other) { other.copySource_ = copySource_; }

bool TableGrid::jumpEnabled() const { return context_.state.flags.jumpIntoNextField; }

void TableGrid::jumpToNextField() {
    std::vector<int> visible;  // model columns in view order
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (!isColumnHidden(c)) visible.push_back(c);
    }
    const QModelIndex current = currentIndex();
    app::GridCursor from;
    if (current.isValid()) {
        for (std::size_t i = 0; i < visible.size(); ++i) {
            if (visible[i] == current.column()) {
                // GridCursor counts from 1: the row is the model row plus 1, and the column is the
                // position among visible columns.
                from = {current.row() + 1, static_cast<int>(i) + 1};
                break;
            }
        }
    }
    const app::EnterKeyJump jump = app::Grid_Enter_Key_Jump(
        from, static_cast<int>(visible.size()) + 1, model_->rowCount() + 1, U'\r', true);
    // No move when the jump stays put or leaves the table.
    if (jump.cursor == from || jump.cursor.row < 1 || jump.cursor.column < 1) return;
    const int column = visible[static_cast<std::size_t>(jump.cursor.column - 1)];
    setCurrentCell(jump.cursor.row, column + 1);
}

void TableGrid::keyPressEvent(QKeyEvent* event) {
    // The editing keys of a professional table; a cell editor that is open
    // takes them first.
    const struct {
        QKeySequence::StandardKey key;
        std::function<void()> action;
    } editing[] = {
        {QKeySequence::Undo, [this] { undoStack_->undo(); }},
        {QKeySequence::Redo, [this] { undoStack_->redo(); }},
        {QKeySequence::Copy, [this] { copyRow(); }},
        {QKeySequence::Cut, [this] { cutRows(); }},
        {QKeySequence::Paste, [this] { pasteFromClipboard(); }},
        {QKeySequence::Delete, [this] { deleteRow(); }},
    };
    // Ctrl+Y also redoes, beside the platform's own Redo keys.
    const bool ctrlY = event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier;
    for (const auto& entry : editing) {
        if (event->matches(entry.key) || (ctrlY && entry.key == QKeySequence::Redo)) {
            entry.action();
            event->accept();
            return;
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An open cell editor passes on the Enter that ends its edit; closeEditor
    // jumps for that one.
    const bool fromEditor = isEditing() && !hasFocus();
    if (enter && jumpEnabled() && !fromEditor) {
        jumpToNextField();
        event->accept();
        return;
    }
    GridView::keyPressEvent(event);
}

void TableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in a cell editor ends the edit with SubmitModelCache; with the
    // jump on it then moves on like Enter on the grid. A move to another row
    // ends the edit with the same hint, but the current cell has already
    // left the editor's cell then, and the grid stays where the user went.
    const bool jump = hint == QAbstractItemDelegate::SubmitModelCache && jumpEnabled() &&
                      indexWidget(currentIndex()) == editor;
    // Passing NoHint when jumping keeps Qt from moving the cell itself; the jump then makes the
    // only move.
    GridView::closeEditor(editor, jump ? QAbstractItemDelegate::NoHint : hint);
    if (jump) jumpToNextField();
}

void TableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    // An installed handler that returns true takes the double-click; otherwise the default opens
    // the cell editor.
    if (cell.isValid() && event->button() == Qt::LeftButton && cellDoubleClick_ &&
        cellDoubleClick_(TextTableModel::rowOf(cell), TextTableModel::columnOf(cell))) {
        event->accept();
        return;
    }
    GridView::mouseDoubleClickEvent(event);
}

void TableGrid::headerDoubleClicked(int section) {
    // Sizing happens only when the core's auto-size rule allows it for the user's option.
    if (app::Grid_DblClick_Auto_Size(0, context_.state.flags.doubleClickAutoSize)) {
        resizeColumnToContents(section);
    }
}

// ---- Row buttons -----------------------------------------------------------------

void RowButtons::setTexts(const GuiContext& context, const std::array<int, 4>& captions,
                          const std::array<int, 4>& hints) const {
    // The captions and hints are given in this order: delete, insert, copy, paste.
    const std::array<QPushButton*, 4> buttons{deleteRow, insertRow, copyRow, pasteRow};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(context.text(captions[i]));
        buttons[i]->setToolTip(context.text(hints[i]));
    }
    undo->setToolTip(context.text(kTextUndoHint));
    redo->setToolTip(context.text(kTextRedoHint));
    exportCsv->setToolTip(context.text(kTextExportHint));
    importCsv->setToolTip(context.text(kTextImportHint));
}

std::vector<QWidget*> RowButtons::all() const {
    return {deleteRow, insertRow, copyRow, pasteRow, undo, redo, exportCsv, importCsv};
}

void RowButtons::track(QUndoStack* stack) const {
    // Sets the current states first, because the signals fire only on later changes.
    undo->setEnabled(stack->canUndo());
    redo->setEnabled(stack->canRedo());
    QObject::connect(stack, &QUndoStack::canUndoChanged, undo, &QWidget::setEnabled);
    QObject::connect(stack, &QUndoStack::canRedoChanged, redo, &QWidget::setEnabled);
}

// grid is asked at each click, so the buttons act on whichever grid is current then, and do
// nothing when it returns null.
RowButtons makeRowButtons(QWidget* band, std::function<TableGrid*()> grid) {
    auto add = [band](const char* name) {
        QPushButton* button = makeFlatButton(band, QString::fromLatin1(name));
        sizeBandButton(button, 110);
        band->layout()->addWidget(button);
        return button;
    };
    RowButtons buttons;
    buttons.deleteRow = add("Btn_DelRow");
    buttons.insertRow = add("Btn_InsRow");
    buttons.copyRow = add("Btn_CopyRow");
    buttons.pasteRow = add("Btn_PasteRow");
    auto wire = [&grid](QPushButton* button, auto operation) {
        // Each connection keeps its own copy of the callback, so it outlives this function; the
        // bool results of delete and paste are dropped.
        QObject::connect(button, &QPushButton::clicked, button, [grid, operation]() {
            if (TableGrid* target = grid()) (target->*operation)();
        });
    };
    wire(buttons.deleteRow, &TableGrid::deleteRow);
    wire(buttons.insertRow, &TableGrid::insertRow);
    wire(buttons.copyRow, &TableGrid::copyRow);
    wire(buttons.pasteRow, &TableGrid::pasteRow);

    // Icons only: the band keeps room for the editors' own buttons.
    const QStyle* style = band->style();
    // A theme icon where the platform has one, otherwise the style's standard icon.
    auto tool = [band](const char* name, const QString& theme, const QIcon& fallback) {
        auto* button = new QToolButton(band);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(QIcon::fromTheme(theme, fallback));
        button->setAutoRaise(true);
        button->setFixedSize(28, 28);
        band->layout()->addWidget(button);
        return button;
    };
    buttons.undo =
        tool("Btn_Undo", QStringLiteral("edit-undo"), style->standardIcon(QStyle::SP_ArrowBack));
    buttons.redo =
        tool("Btn_Redo", QStringLiteral("edit-redo"), style->standardIcon(QStyle::SP_ArrowForward));
    buttons.exportCsv = tool("Btn_ExportCSV", QStringLiteral("document-save-as"),
                             style->standardIcon(QStyle::SP_DialogSaveButton));
    buttons.importCsv = tool("Btn_ImportCSV", QStringLiteral("document-open"),
                             style->standardIcon(QStyle::SP_DialogOpenButton));
    auto wireTool = [&grid](QToolButton* button, auto operation) {
        QObject::connect(button, &QToolButton::clicked, button, [grid, operation]() {
            if (TableGrid* target = grid()) operation(*target);
        });
    };
    wireTool(buttons.undo, [](TableGrid& g) { g.undoStack()->undo(); });
    wireTool(buttons.redo, [](TableGrid& g) { g.undoStack()->redo(); });
    wireTool(buttons.exportCsv, [](TableGrid& g) { g.exportCsv(); });
    wireTool(buttons.importCsv, [](TableGrid& g) { g.importCsv(); });
    return buttons;
}

}  // namespace sw::gui
