#include "gui/app/table_grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <vector>

#include "gui/app/form_style.h"
#include "gui/app/grid_delegate.h"
#include "gui/app/text_table_model.h"

namespace sw::gui {

namespace {

// Row height of every grid: a table editor's ten rows fit its dialog's
// default size without a vertical scroll bar.
constexpr int kRowHeight = 19;

}  // namespace

// ---- GridView ------------------------------------------------------------------

GridView::GridView(QWidget* parent) : QTableView(parent) {
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView* rows = verticalHeader();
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

    // The corner above the row labels carries the title of grid column 0.
    setCornerButtonEnabled(false);
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) corner_->installEventFilter(this);
}

void GridView::setNumberColumn(const QString& title, int width) {
    cornerTitle_ = title;
    verticalHeader()->setVisible(true);
    verticalHeader()->setFixedWidth(width);
    if (corner_ != nullptr) corner_->update();
}

void GridView::hideNumberColumn() { verticalHeader()->setVisible(false); }

void GridView::commitEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QStyleOptionHeader header;
        header.initFrom(corner_);
        // The corner does not react to clicks, but its title reads like the
        // other headers, not greyed out.
        header.palette.setCurrentColorGroup(QPalette::Active);
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        header.rect = corner_->rect();
        header.text = cornerTitle_;
        header.textAlignment = Qt::AlignCenter;
        header.position = QStyleOptionHeader::OnlyOneSection;
        header.orientation = Qt::Horizontal;
        QStylePainter painter(corner_);
        painter.drawControl(QStyle::CE_Header, header);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// ---- TableGrid -----------------------------------------------------------------

TableGrid::TableGrid(GuiContext& context, QWidget* parent)
    : GridView(parent), context_(context), copySource_(std::make_shared<CopySource>()) {
    model_ = new TextTableModel(context_.state.texts(), this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);

    // The header double-click, on a cell or on its border, sizes the column
    // only while the option is on.
    QHeaderView* columns = horizontalHeader();
    disconnect(columns, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(columns, &QHeaderView::sectionHandleDoubleClicked, this,
            &TableGrid::headerDoubleClicked);
    connect(columns, &QHeaderView::sectionDoubleClicked, this, &TableGrid::headerDoubleClicked);
}

void TableGrid::setTable(app::TextTable& table) {
    model_->setTable(&table);
    const app::TableSchema& schema = table.schema();
    for (int c = 1; c <= schema.columnCount(); ++c) {
        const app::ColumnSpec& columnSpec = schema.column(c);
        setColumnWidth(c - 1, columnSpec.width);
        setColumnHidden(c - 1, columnSpec.hidden);
    }
    const std::vector<int> visible = schema.visibleColumns();
    if (table.rowCount() > 0 && !visible.empty()) setCurrentCell(1, visible.front());
}

void TableGrid::setNumberHeader(int headerIndex, int width) {
    numberHeader_ = headerIndex;
    numberWidth_ = width;
    setNumberColumn(context_.text(numberHeader_), numberWidth_);
}

void TableGrid::retranslate() {
    model_->textsChanged();
    if (numberHeader_ >= 0) setNumberColumn(context_.text(numberHeader_), numberWidth_);
}

int TableGrid::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? TextTableModel::rowOf(current) : 0;
}

int TableGrid::currentColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? TextTableModel::columnOf(current) : 0;
}

void TableGrid::setCurrentCell(int row, int column) {
    const QModelIndex target = model_->cellIndex(row, column);
    if (!target.isValid()) return;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void TableGrid::focusCell(int row, int column) {
    setCurrentCell(row, column);
    scrollTo(currentIndex());
    setFocus(Qt::OtherFocusReason);
}

void TableGrid::setRowOperations(RowOperations operations) { operations_ = std::move(operations); }

void TableGrid::afterRowsChanged(int first, int last) {
    model_->rowsChanged(first, last);
    emit rowsEdited(first, last);
}

bool TableGrid::deleteRow() {
    commitEdit();
    const int row = currentRow();
    app::TextTable* table = model_->table();
    if (row == 0 || table == nullptr) return false;
    if (!context_.prompter.ask(
            app::deleteRowQuestion(context_.state.texts(), deleteQuestion_, row))) {
        return false;
    }
    if (operations_.deleteRow) {
        operations_.deleteRow(row);
    } else {
        app::Grid_Delete_Row(row, *table);
    }
    afterRowsChanged(row, table->rowCount());
    return true;
}

void TableGrid::insertRow() {
    commitEdit();
    const int row = currentRow();
    app::TextTable* table = model_->table();
    if (row == 0 || table == nullptr) return;
    if (operations_.insertRow) {
        operations_.insertRow(row);
    } else {
        app::Grid_Insert_Row(row, *table, insertMarks_);
    }
    afterRowsChanged(row, table->rowCount());
}

void TableGrid::copyRow() {
    commitEdit();
    const int row = currentRow();
    if (row == 0 || model_->table() == nullptr) return;
    app::Grid_Copy_Row(*model_->table(), row, context_.state.copyBuffer);
    copySource_->grid = this;
}

bool TableGrid::pasteRow() {
    commitEdit();
    const int row = currentRow();
    if (row == 0 || model_->table() == nullptr) return false;
    const bool pasted =
        app::Grid_Paste_Row(*model_->table(), row, Do_Copy(), context_.state.copyBuffer,
                            context_.state.texts(), context_.prompter);
    if (pasted) afterRowsChanged(row, row);
    return pasted;
}

bool TableGrid::Do_Copy() const { return copySource_->grid == this; }

void TableGrid::resetCopy() { copySource_->grid = nullptr; }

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
                from = {current.row() + 1, static_cast<int>(i) + 1};
                break;
            }
        }
    }
    const app::EnterKeyJump jump = app::Grid_Enter_Key_Jump(
        from, static_cast<int>(visible.size()) + 1, model_->rowCount() + 1, U'\r', true);
    if (jump.cursor == from || jump.cursor.row < 1 || jump.cursor.column < 1) return;
    const int column = visible[static_cast<std::size_t>(jump.cursor.column - 1)];
    setCurrentCell(jump.cursor.row, column + 1);
}

void TableGrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && jumpEnabled()) {
        jumpToNextField();
        event->accept();
        return;
    }
    GridView::keyPressEvent(event);
}

void TableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in a cell editor ends the edit with SubmitModelCache; with the
    // jump on it then moves on like Enter on the grid.
    const bool jump = hint == QAbstractItemDelegate::SubmitModelCache && jumpEnabled();
    GridView::closeEditor(editor, jump ? QAbstractItemDelegate::NoHint : hint);
    if (jump) jumpToNextField();
}

void TableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell.isValid() && event->button() == Qt::LeftButton && cellDoubleClick_ &&
        cellDoubleClick_(TextTableModel::rowOf(cell), TextTableModel::columnOf(cell))) {
        event->accept();
        return;
    }
    GridView::mouseDoubleClickEvent(event);
}

void TableGrid::headerDoubleClicked(int section) {
    if (app::Grid_DblClick_Auto_Size(0, context_.state.flags.doubleClickAutoSize)) {
        resizeColumnToContents(section);
    }
}

// ---- Row buttons -----------------------------------------------------------------

void RowButtons::setTexts(const GuiContext& context, const std::array<int, 4>& captions,
                          const std::array<int, 4>& hints) const {
    const std::array<QPushButton*, 4> buttons{deleteRow, insertRow, copyRow, pasteRow};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(context.text(captions[i]));
        buttons[i]->setToolTip(context.text(hints[i]));
    }
}

RowButtons makeRowButtons(QWidget* band, std::function<TableGrid*()> grid) {
    auto add = [band](const char* name) {
        QPushButton* button = makeFlatButton(band, QString::fromLatin1(name));
        button->setFixedSize(110, 28);
        band->layout()->addWidget(button);
        return button;
    };
    RowButtons buttons;
    buttons.deleteRow = add("Btn_DelRow");
    buttons.insertRow = add("Btn_InsRow");
    buttons.copyRow = add("Btn_CopyRow");
    buttons.pasteRow = add("Btn_PasteRow");
    auto wire = [&grid](QPushButton* button, auto operation) {
        QObject::connect(button, &QPushButton::clicked, button, [grid, operation]() {
            if (TableGrid* target = grid()) (target->*operation)();
        });
    };
    wire(buttons.deleteRow, &TableGrid::deleteRow);
    wire(buttons.insertRow, &TableGrid::insertRow);
    wire(buttons.copyRow, &TableGrid::copyRow);
    wire(buttons.pasteRow, &TableGrid::pasteRow);
    return buttons;
}

}  // namespace sw::gui
