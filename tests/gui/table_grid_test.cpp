// The grid every table editor is built on, over a small table with every
// editor kind and a hidden column: the model's contract, the cell editors,
// the row operations with their messages, the Enter-key jump and the header
// auto-size following the options as they change.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include "core/app/app_state.h"
#include "gui/app/form_registry.h"
#include "gui/app/grid_delegate.h"
#include "gui/app/table_grid.h"
#include "gui/app/text_table_model.h"
#include "gui_test_support.h"

using sw::app::EditorKind;
using sw::gui::TableGrid;
using sw::gui::TextTableModel;

namespace {

// Columns: 1 check, 2 text, 3 fixed list, 4 editable list of at most 3
// characters, 5 hidden text, 6 text of at most 6 characters.
std::shared_ptr<const sw::app::TableSchema> sampleSchema(int rows) {
    // The row count is fixed when the table is built: every row operation below keeps five rows,
    // so a row pushed past row 5 is lost. Columns are numbered from 1 in table calls such as
    // cell(row, column), while Qt header sections and view columns count from 0, so section 1 is
    // column 2.
    auto schema = std::make_shared<sw::app::TableSchema>();
    schema->rowCount = rows;
    // A hint index of -1 leaves the column without a hint; column 5 uses it, and the header of
    // section 4 then gives no tooltip.
    auto column = [](EditorKind kind, int header, int hint, int width) {
        sw::app::ColumnSpec columnSpec;
        columnSpec.editor = kind;
        columnSpec.headerIndex = header;
        columnSpec.hintIndex = hint;
        columnSpec.width = width;
        return columnSpec;
    };
    // The order of this list fixes the column numbers. The lines below index it from 0, so
    // columns[2] is column 3 and columns[5] is column 6.
    schema->columns = {column(EditorKind::CheckBox, 815, 823, 50),
                       column(EditorKind::Text, 816, 824, 110),
                       column(EditorKind::FixedList, 817, 825, 70),
                       column(EditorKind::EditableList, 853, 855, 110),
                       column(EditorKind::Text, 818, -1, 70),
                       column(EditorKind::Text, 822, 830, 95)};
    // Only the two list columns get items; the fixed list of column 3 takes nothing else, while
    // column 4 offers "Default" but takes any text of up to 3 characters.
    schema->columns[2].items = sw::app::makeListItems({"TCP", "UDP"});
    schema->columns[3].items = sw::app::makeListItems({"Default"});
    schema->columns[4].hidden = true;
    schema->columns[3].maxLength = 3;
    schema->columns[5].maxLength = 6;
    return schema;
}

// A grid over a five-row table, shown, with its own application state.
struct GridFixture : sw::test::ContextFixture {
    // Members are built in declaration order and destroyed in reverse, so the table exists before
    // the grid is handed it and outlives any reference the grid keeps.
    sw::app::TextTable table{sampleSchema(5)};
    TableGrid grid{context};

    GridFixture() {
        // The tests expect this to give the row-number column the title "N" and a vertical header
        // 40 pixels wide.
        grid.setNumberHeader(814, 40);
        grid.setTable(table);
        // The grid is sized and shown, and the test waits for it to be exposed, so that visualRect
        // and simulated clicks work on real geometry.
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // setTable in the constructor must have made the model, since the pointer is dereferenced
    // without a check.
    TextTableModel& model() { return *grid.tableModel(); }
    // This takes table coordinates, counted from 1, and returns the model index the view uses.
    QModelIndex cell(int row, int column) { return model().cellIndex(row, column); }
    // This writes straight into the table, bypassing the model, so rowsChanged has to tell the
    // views. For example, fillRow(3, "r3-") writes "Y" in column 1, "r3-2" in column 2 and "r3-5"
    // in hidden column 5.
    void fillRow(int row, const std::string& prefix) {
        for (int c = 1; c <= table.columnCount(); ++c)
            table.setCell(row, c, c == 1 ? "Y" : prefix + std::to_string(c));
        model().rowsChanged(row, row);
    }
    // The point is in viewport coordinates, which is where the mouse helpers send clicks.
    QPoint centreOf(int row, int column) { return grid.visualRect(cell(row, column)).center(); }
    // The cell is made current before edit() so the editor opens on the cell under test.
    // indexWidget then returns the open editor, or null when none opened.
    QWidget* openEditor(int row, int column) {
        grid.setCurrentCell(row, column);
        grid.edit(cell(row, column));
        return grid.indexWidget(cell(row, column));
    }
    // The key goes to the grid itself, not to an editor, so it tests the grid's own Enter
    // handling.
    void pressEnter() { QTest::keyClick(&grid, Qt::Key_Return); }
};

// Collects Qt's warnings while it lives (and still prints them).
class WarningCatcher {
public:
    // The previous handler is kept in one static slot, so only one catcher may live at a time. A
    // nested catcher would overwrite the slot, and the outer one could not restore it.
    WarningCatcher() { previous() = qInstallMessageHandler(&WarningCatcher::handle); }
    // Copying is deleted so that the previous handler is restored only once.
    ~WarningCatcher() { qInstallMessageHandler(previous()); }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    // The list is static and outlives each catcher, so a test must clear it before it starts
    // collecting.
    static QStringList& warnings() {
        static QStringList caught;
        return caught;
    }

private:
    // Debug and info messages are not recorded, but every message still goes on to the handler
    // that was installed before, when there was one.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg || type == QtCriticalMsg) warnings() << text;
        if (previous() != nullptr) previous()(type, context, text);
    }
    // A function-local static gives one shared slot without a separate definition outside the
    // class.
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

}  // namespace

// Each private slot runs as one QtTest case and builds its own fixture, so tables and state do not
// carry over between cases; only the clipboard and the warning list are shared.
class TableGridTest : public QObject {
    Q_OBJECT

private slots:
    // The tester is attached after fillRow and checks every signal raised by the single-cell
    // write, the five-row refresh, and the switch to no table and back.
    void modelKeepsTheItemModelContract() {
        GridFixture f;
        f.fillRow(2, "r2-");
        QAbstractItemModelTester tester(&f.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.model().setCell(3, 2, "x");
        f.model().rowsChanged(1, 5);
        // With no table the model must report an empty, consistent state that the tester accepts.
        f.model().setTable(nullptr);
        f.model().setTable(&f.table);
    }

    // Header sections count from 0: section 1 is column 2, section 4 is hidden column 5, and
    // vertical section 4 is row 5.
    void presentsHeadersHintsAndRowNumbers() {
        GridFixture f;
        QCOMPARE(f.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("IP Address"));
        QCOMPARE(f.model().headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Enable or Disable the Row"));
        QVERIFY(!f.model().headerData(4, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // A cell whose short text fits shows no tooltip.
        QVERIFY(!f.model().data(f.cell(1, 2), Qt::ToolTipRole).isValid());
        QCOMPARE(f.model().headerData(4, Qt::Vertical, Qt::DisplayRole).toString(),
                 QStringLiteral("5"));
        QCOMPARE(f.grid.numberColumnTitle(), QStringLiteral("N"));
        QCOMPARE(f.grid.verticalHeader()->width(), 40);
        // Column 2 keeps the schema width of 110, read through view section 1.
        QCOMPARE(f.grid.columnWidth(1), 110);
        // Hidden column 5 is section 4 in the view.
        QVERIFY(f.grid.isColumnHidden(4));

        // The label callback gets rows counted from 1. Vertical section 1 is row 2, which is even,
        // so its label is empty; with rows counted from 0 it would have read "1".
        f.model().setRowLabel(
            [](int row) { return row % 2 == 0 ? QString() : QString::number(row); });
        QCOMPARE(f.model().headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QString());

        // Changing the texts alone does not touch the headers; they take the new texts only when
        // retranslate runs.
        f.state.texts().setText(816, "Adresse");
        f.state.texts().setText(814, "Nr");
        f.grid.retranslate();
        QCOMPARE(f.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Adresse"));
        QCOMPARE(f.grid.numberColumnTitle(), QStringLiteral("Nr"));
    }

    // A check-box column is user-checkable but not editable, shows no display text, and stores its
    // state as text in the table.
    void checkBoxCellsAreCheckStatesWrittenAsYOrN() {
        GridFixture f;
        const QModelIndex box = f.cell(1, 1);
        QVERIFY(f.model().flags(box).testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!f.model().flags(box).testFlag(Qt::ItemIsEditable));
        QVERIFY(!f.model().data(box, Qt::DisplayRole).isValid());
        // Only "Y" and "y" read as checked. Empty text, "N" and even "YES" all read as unchecked.
        const struct {
            const char* text;
            Qt::CheckState state;
        } cases[] = {{"Y", Qt::Checked},
                     {"y", Qt::Checked},
                     {"N", Qt::Unchecked},
                     {"", Qt::Unchecked},
                     {"YES", Qt::Unchecked}};
        for (const auto& c : cases) {
            f.model().setCell(1, 1, c.text);
            QCOMPARE(f.model().data(box, Qt::CheckStateRole).toInt(), int(c.state));
        }
        // A click on the box ticks it; a second click clears it.
        f.model().setCell(1, 1, "");
        // Starting from empty, the first click writes "Y" into the table and the second writes
        // "N", not empty.
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.centreOf(1, 1));
        QCOMPARE(f.table.cell(1, 1), std::string("Y"));
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.centreOf(1, 1));
        QCOMPARE(f.table.cell(1, 1), std::string("N"));
        // No editor widget for a check box.
        QCOMPARE(f.grid.gridDelegate()->createEditor(&f.grid, {}, f.cell(2, 1)), nullptr);
    }

    void listCellsOfferTheirColumnsItems() {
        GridFixture f;
        // A fixed list offers only its items; a choice is written at once.
        auto* fixed = qobject_cast<QComboBox*>(f.openEditor(1, 3));
        // qobject_cast yields null when the editor is not a combo box, so this also checks the
        // editor kind.
        QVERIFY(fixed != nullptr);
        QVERIFY(!fixed->isEditable());
        QCOMPARE(fixed->count(), 2);
        // setCurrentIndex alone never emits activated, which Qt sends only on user choice, so the
        // test emits it by hand to stand for the user's pick.
        fixed->setCurrentIndex(1);
        emit fixed->activated(1);
        // The choice is already in the table before any commit.
        QCOMPARE(f.table.cell(1, 3), std::string("UDP"));
        // The open editor is closed before another cell is edited.
        f.grid.commitEdit();

        // Every editor of a column shares one list.
        auto* again = qobject_cast<QComboBox*>(f.openEditor(2, 3));
        // Both editors point at one item model, so the column's list is built once and not per
        // editor.
        QCOMPARE(again->model(), fixed->model());

        // A text outside the list survives opening and leaving the cell.
        f.grid.commitEdit();
        // "SCTP" is not one of TCP and UDP. Opening the fixed list and committing without a choice
        // must leave that text as it is.
        f.model().setCell(3, 3, "SCTP");
        f.openEditor(3, 3);
        f.grid.commitEdit();
        QCOMPARE(f.table.cell(3, 3), std::string("SCTP"));

        // An editable list takes free text.
        auto* editable = qobject_cast<QComboBox*>(f.openEditor(1, 4));
        QVERIFY(editable != nullptr && editable->isEditable());
        // The first item is the schema's "Default".
        QCOMPARE(editable->itemText(0), QStringLiteral("Default"));
        // The free text "4" is within the 3-character limit of column 4.
        editable->setEditText(QStringLiteral("4"));
        f.grid.commitEdit();
        QCOMPARE(f.table.cell(1, 4), std::string("4"));

        auto* text = qobject_cast<QLineEdit*>(f.openEditor(1, 2));
        QVERIFY(text != nullptr);
        // Plain text columns open a QLineEdit.
        text->setText(QStringLiteral("10.0.0.1"));
        f.grid.commitEdit();
        QCOMPARE(f.table.cell(1, 2), std::string("10.0.0.1"));
    }

    // Column 6 holds at most 6 characters.
    void typedCellsKeepTheirColumnsLengthLimit() {
        GridFixture f;
        auto* text = qobject_cast<QLineEdit*>(f.openEditor(1, 6));
        QVERIFY(text != nullptr);
        // Typing the 8 characters of "Pressure" stops at the limit, so the table gets "Pressu".
        QTest::keyClicks(text, QStringLiteral("Pressure"));
        f.grid.commitEdit();
        QCOMPARE(f.table.cell(1, 6), std::string("Pressu"));

        auto* editable = qobject_cast<QComboBox*>(f.openEditor(1, 4));
        QVERIFY(editable != nullptr);
        // The limit of column 4 sits on the combo box's own line edit.
        QCOMPARE(editable->lineEdit()->maxLength(), 3);
        // Column 2 has no limit, so its editor must match a default-constructed QLineEdit. Opening
        // it moves off column 4, and the commit after closes it.
        QCOMPARE(qobject_cast<QLineEdit*>(f.openEditor(1, 2))->maxLength(),
                 QLineEdit().maxLength());  // no limit
        f.grid.commitEdit();
    }

    // A printable key on a current cell that is not being edited starts an edit.
    void typingIntoACellEditsIt() {
        GridFixture f;
        f.grid.setCurrentCell(2, 6);
        QTest::keyClick(&f.grid, 'P');
        QVERIFY(f.grid.isEditing());
        QTest::keyClicks(f.grid.indexWidget(f.cell(2, 6)), QStringLiteral("ump"));
        f.grid.commitEdit();
        // "Pump" shows the starting 'P' itself reached the editor; had it only opened the editor,
        // the result would be "ump".
        QCOMPARE(f.table.cell(2, 6), std::string("Pump"));
    }

    void deleteAsksWithTheRowNumberAndMovesRowsUp() {
        GridFixture f;
        for (int r = 1; r <= 5; ++r) f.fillRow(r, "r" + std::to_string(r) + "-");
        // The question is the text at this index with the row number appended, giving "... Row
        // number 3".
        f.grid.setDeleteQuestion(840);
        f.grid.setCurrentCell(3, 2);

        // Answers are consumed in order. No leaves the table as it was and makes deleteRow return
        // false.
        f.prompter.answers = {false};
        QVERIFY(!f.grid.deleteRow());
        QCOMPARE(f.table.cell(3, 2), std::string("r3-2"));
        QCOMPARE(f.prompter.asked.back().text,
                 std::string("Are you sure to delete the Row number 3"));

        // The spy is made after the refused delete, so it counts only the delete that was
        // accepted.
        QSignalSpy edited(&f.grid, &TableGrid::rowsEdited);
        f.prompter.answers = {true};
        QVERIFY(f.grid.deleteRow());
        // Rows below the deleted one move up by one: row 4 becomes row 3, hidden column included.
        QCOMPARE(f.table.cell(3, 2), std::string("r4-2"));
        QCOMPARE(f.table.cell(3, 5), std::string("r4-5"));  // hidden columns move too
        // The last row is left empty, since the table keeps its five rows.
        QCOMPARE(f.table.cell(5, 2), std::string());
        // The model shows the moved row without a rowsChanged call from the test.
        QCOMPARE(f.model().data(f.cell(3, 2), Qt::DisplayRole).toString(), QStringLiteral("r4-2"));
        QCOMPARE(edited.count(), 1);
        // The cursor stays on row 3, which now holds the former row 4.
        QCOMPARE(f.grid.currentRow(), 3);
    }

    void insertUsesTheEditorsMarkOrItsOwnOperation() {
        GridFixture f;
        for (int r = 1; r <= 5; ++r) f.fillRow(r, "r" + std::to_string(r) + "-");
        f.grid.setCurrentCell(2, 2);
        // Inserting at row 2 leaves row 2 empty, check column included, moves rows 2 to 4 down to
        // 3 to 5, and drops old row 5.
        f.grid.insertRow();
        QCOMPARE(f.table.cell(2, 1), std::string());
        QCOMPARE(f.table.cell(3, 2), std::string("r2-2"));
        QCOMPARE(f.table.cell(5, 2), std::string("r4-2"));  // row 5 fell off

        // With marks on, the check column of the new row gets "Y".
        f.grid.setInsertMarks(true);
        f.grid.insertRow();
        QCOMPARE(f.table.cell(2, 1), std::string("Y"));

        std::vector<int> inserted;
        // Once a callback is given for insert, the grid calls it with the current row, 2.
        f.grid.setRowOperations({{}, [&](int row) { inserted.push_back(row); }});
        f.grid.insertRow();
        QCOMPARE(inserted, std::vector<int>{2});
    }

    void pasteFollowsDoCopyAndAsksBeforeOverwriting() {
        GridFixture f;
        f.fillRow(1, "a-");
        f.grid.setCurrentCell(2, 2);

        // Nothing copied in this grid since it was shown: 1102.
        f.state.copyBuffer = {"Y", "x", "", "", "", ""};
        // The buffer in shared state has the right six fields, but this grid has not copied, so
        // the paste is refused with a message and no question.
        QVERIFY(!f.grid.pasteRow());
        QCOMPARE(f.prompter.shown.back().text,
                 std::string("Error!!! Copy a valid row before Paste it"));

        f.grid.setCurrentCell(1, 2);
        f.grid.copyRow();
        // copyRow sets the grid's own copy flag, which pasteRow requires.
        QVERIFY(f.grid.Do_Copy());
        f.grid.setCurrentCell(2, 2);
        // Row 2 is empty, so it is overwritten without a question.
        QVERIFY(f.grid.pasteRow());
        QCOMPARE(f.table.rowTexts(2), f.table.rowTexts(1));
        QVERIFY(f.prompter.asked.empty());

        // Row 2 is used now: question 1100, and No keeps it.
        f.table.setCell(1, 2, "changed");
        f.grid.setCurrentCell(1, 2);
        f.grid.copyRow();
        f.grid.setCurrentCell(2, 2);
        f.prompter.answers = {false};
        QVERIFY(!f.grid.pasteRow());
        QCOMPARE(f.prompter.asked.back().text,
                 std::string("Row Already used. Do you want to overwrite the values?"));
        // Row 2 keeps "a-2" from the first paste.
        QCOMPARE(f.table.cell(2, 2), std::string("a-2"));

        // A row of another layout: 1101.
        f.state.copyBuffer = {"Y", "x"};
        // The copy flag is still set from the copy above, so the paste gets to the layout check:
        // two fields against six columns.
        QVERIFY(!f.grid.pasteRow());
        QCOMPARE(f.prompter.shown.back().text,
                 std::string("Error in the Copy values!!! Copy a valid row before Paste it"));

        f.grid.resetCopy();
        // resetCopy clears the flag, so a paste would again give error 1102.
        QVERIFY(!f.grid.Do_Copy());
    }

    // The second grid is never shown; it shares the fixture's context and with it the copy buffer.
    void gridsSharingTheCopyFlagClearEachOther() {
        GridFixture f;
        sw::app::TextTable otherTable{sampleSchema(5)};
        TableGrid other{f.context};
        other.setTable(otherTable);
        // With the flag shared, a copy in either grid clears the other's flag.
        f.grid.shareCopyFlag(other);
        f.grid.copyRow();
        QVERIFY(f.grid.Do_Copy());
        other.copyRow();
        QVERIFY(other.Do_Copy());
        QVERIFY(!f.grid.Do_Copy());
    }

    void enterJumpsOverVisibleColumnsWhileTheOptionIsOn() {
        GridFixture f;
        // The option is read from the shared state on each key press, so setting it here takes
        // effect at once.
        f.state.flags.jumpIntoNextField = true;
        // From column 4 the next visible column is 6, since 5 is hidden. From column 6, the last,
        // Enter wraps to column 1 of the next row, and from row 5 column 6 it wraps to row 1
        // column 1.
        f.grid.setCurrentCell(1, 4);
        f.pressEnter();
        QCOMPARE(f.grid.currentColumn(), 6);  // column 5 is hidden
        f.pressEnter();
        QCOMPARE(f.grid.currentRow(), 2);
        QCOMPARE(f.grid.currentColumn(), 1);
        f.grid.setCurrentCell(5, 6);
        f.pressEnter();
        QCOMPARE(f.grid.currentRow(), 1);
        QCOMPARE(f.grid.currentColumn(), 1);

        // Enter that ends a cell edit keeps the text and moves on.
        auto* text = qobject_cast<QLineEdit*>(f.openEditor(3, 2));
        // This checks that a text editor opened for column 2.
        QVERIFY(text != nullptr);
        text->setText(QStringLiteral("typed"));
        // Return goes to the editor, not the grid. The move may follow from queued events, so
        // QTRY_COMPARE polls until the column changes.
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_COMPARE(f.grid.currentColumn(), 3);
        QCOMPARE(f.table.cell(3, 2), std::string("typed"));
        QCOMPARE(f.grid.currentRow(), 3);

        // Switched off in the options: Enter no longer moves.
        f.grid.commitEdit();
        // With the option off, Enter neither moves nor opens anything.
        f.state.flags.jumpIntoNextField = false;
        f.grid.setCurrentCell(2, 2);
        f.pressEnter();
        QCOMPARE(f.grid.currentRow(), 2);
        QCOMPARE(f.grid.currentColumn(), 2);
    }

    // An Enter that ends a cell edit reached the grid twice (from the editor
    // and as the edit closed), so the jump skipped a column and Qt warned
    // "commitData called with an editor that does not belong to this view".
    void enterAfterAnEditMovesExactlyOneField() {
        GridFixture f;
        f.state.flags.jumpIntoNextField = true;
        // The list is static, so warnings left by earlier tests are cleared before the catcher
        // starts.
        WarningCatcher::warnings().clear();
        const WarningCatcher catcher;
        // From row 3, Enter after an edit goes from column 2 to 3, 3 to 4, 4 to 6 past hidden
        // column 5, and from 6 to row 4 column 1.
        const struct {
            int column;
            int nextRow;
            int nextColumn;
        } cases[] = {{2, 3, 3}, {3, 3, 4}, {4, 3, 6}, {6, 4, 1}};
        // Focus is only real in an active window; without it focusWidget would not be the editor.
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        for (const auto& c : cases) {
            QWidget* editor = f.openEditor(3, c.column);
            QVERIFY(editor != nullptr);
            // Only line edits get text; the list editors commit their current value.
            if (auto* text = qobject_cast<QLineEdit*>(editor)) text->setText(QStringLiteral("ab"));
            // The key goes where the keyboard sends it: the editor's own
            // line edit in an editable list.
            QVERIFY(editor->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == editor);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The short wait lets the editor close and any second delivery of the key happen
            // before the position is checked.
            QTest::qWait(20);
            QCOMPARE(f.grid.currentRow(), c.nextRow);
            QCOMPARE(f.grid.currentColumn(), c.nextColumn);
            QVERIFY(!f.grid.isEditing());
        }
        // Only the text columns took "ab"; the lists kept their values.
        QCOMPARE(f.table.cell(3, 2), std::string("ab"));
        QCOMPARE(f.table.cell(3, 6), std::string("ab"));

        // Leaving an edit by a click stays on the clicked cell.
        auto* text = qobject_cast<QLineEdit*>(f.openEditor(2, 2));
        QVERIFY(text != nullptr);
        text->setText(QStringLiteral("cd"));
        // A click elsewhere commits the edit and lands on the clicked cell, with no Enter jump
        // added.
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.centreOf(4, 4));
        QTest::qWait(20);
        QCOMPARE(f.grid.currentRow(), 4);
        QCOMPARE(f.grid.currentColumn(), 4);
        QCOMPARE(f.table.cell(2, 2), std::string("cd"));
        // So does a move to another row while a cell is being edited.
        QVERIFY(f.openEditor(2, 2) != nullptr);
        // Moving by code while editing also commits the edit without an extra jump.
        f.grid.setCurrentCell(5, 3);
        QTest::qWait(20);
        QCOMPARE(f.grid.currentRow(), 5);
        QCOMPARE(f.grid.currentColumn(), 3);
        // The whole sequence must produce no Qt warning, the commitData one included.
        QCOMPARE(WarningCatcher::warnings(), QStringList());
    }

    void headerDoubleClickSizesTheColumnOnlyWhileTheOptionIsOn() {
        GridFixture f;
        // The text is far wider than column 6's 95 pixels.
        const QString wide = QStringLiteral("a text much wider than ninety-five pixels, surely");
        f.model().setCell(4, 6, wide.toStdString());
        QHeaderView* header = f.grid.horizontalHeader();
        // The point lies 30 pixels into section 5, which is column 6, at half the header's height.
        const QPoint middle(header->sectionViewportPosition(5) + 30, header->height() / 2);

        f.state.flags.doubleClickAutoSize = false;
        sw::test::doubleClick(header->viewport(), middle);
        // With the option off, the double-click leaves the schema width of 95.
        QCOMPARE(f.grid.columnWidth(5), 95);

        f.state.flags.doubleClickAutoSize = true;
        sw::test::doubleClick(header->viewport(), middle);
        const int textWidth = f.grid.fontMetrics().horizontalAdvance(wide);
        // Auto-size fits the widest text in the column, with less than 20 pixels to spare.
        QVERIFY(f.grid.columnWidth(5) >= textWidth);
        QVERIFY(f.grid.columnWidth(5) < textWidth + 20);
        // The current row is not moved by clicks on the header.
        QCOMPARE(f.grid.currentRow(), 1);
    }

    // Text from a spreadsheet fills cells from the current cell on over the
    // visible columns; text that does not fit changes nothing and is named
    // by line and column.
    void spreadsheetTextFillsCellsOrIsRefused() {
        // Fields split on tabs and lines on newlines, and only visible columns count. So from
        // column 4, "a\tb\tc" has columns 4 and 6 for its first two fields and none for "c". From
        // row 4, a third line has no row. A quoted field keeps its tab.
        const struct {
            const char* name;
            int row;
            int column;
            QString text;
            std::string message;  // empty: pasted
        } cases[] = {
            {"two lines over a hidden column", 4, 4, "Def\tx6\n\"a\tb\"\ty\n", ""},
            {"more lines than rows", 4, 2, "a\nb\nc\n",
             "line 3, column 1: the table has no more rows"},
            {"more fields than columns", 1, 4, "a\tb\tc",
             "line 1, column 3: the table has no more columns"},
            {"not a check box value", 1, 1, "Y\tx\nmaybe",
             "line 2, column 1: \"maybe\" is not a value"},
            {"outside a fixed list", 1, 3, "SCTP", "line 1, column 1: \"SCTP\" is not a value"},
            {"longer than the column", 1, 6, "Pressure", "line 1, column 1: the text is longer"},
            {"quotes not closed", 1, 2, "\"open", "line 1, column 1: the quotes"},
        };
        // Each case gets a new fixture, so a refused or accepted paste cannot affect the next one.
        for (const auto& c : cases) {
            GridFixture f;
            QAbstractItemModelTester tester(&f.model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            f.grid.setCurrentCell(c.row, c.column);
            QApplication::clipboard()->setText(c.text);
            // Row 4 is snapshotted so that a refused paste can be checked to have changed nothing
            // in it.
            const std::vector<std::string> before = f.table.rowTexts(4);
            const bool pasted = f.grid.pasteFromClipboard();
            QVERIFY2(pasted == c.message.empty(), c.name);
            if (pasted) continue;
            // The message only has to contain the expected part; the full text is printed if it
            // does not.
            QVERIFY2(f.prompter.shown.back().text.find(c.message) != std::string::npos,
                     f.prompter.shown.back().text.c_str());
            QCOMPARE(f.table.rowTexts(4), before);
            // A refused paste leaves no undo step.
            QCOMPARE(f.grid.undoStack()->count(), 0);
        }
        GridFixture f;
        f.grid.setCurrentCell(4, 4);
        QApplication::clipboard()->setText(QStringLiteral("Def\tx6\n\"a\tb\"\ty\n"));
        QVERIFY(f.grid.pasteFromClipboard());
        // "Def" is exactly 3 characters, within column 4's limit, and is accepted though it is not
        // the list item "Default".
        QCOMPARE(f.table.cell(4, 4), std::string("Def"));
        QCOMPARE(f.table.cell(4, 5), std::string());  // hidden: skipped
        QCOMPARE(f.table.cell(4, 6), std::string("x6"));
        // The quotes are removed and the tab inside them stays in the cell.
        QCOMPARE(f.table.cell(5, 4), std::string("a\tb"));
        // The two lines make one undo step, named by their count.
        QCOMPARE(f.grid.undoStack()->undoText(), QStringLiteral("Paste 2 rows"));
    }

    void keysUndoRedoAndActOnTheSelectedRows() {
        GridFixture f;
        QAbstractItemModelTester tester(&f.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int r = 1; r <= 5; ++r) f.fillRow(r, "r" + std::to_string(r) + "-");
        f.grid.setDeleteQuestion(840);
        f.grid.setCurrentCell(2, 2);
        // Two rows are selected through their column-2 cells, and the Delete key acts on both of
        // them.
        f.grid.selectionModel()->select(QItemSelection(f.cell(2, 2), f.cell(3, 2)),
                                        QItemSelectionModel::Select);
        f.prompter.answers = {true};
        QTest::keyClick(&f.grid, Qt::Key_Delete);
        QCOMPARE(f.prompter.asked.back().text,
                 std::string("Are you sure to delete the Row number 2, 3"));
        // Rows 4 and 5 move up to 2 and 3, and rows 4 and 5 are left empty.
        QCOMPARE(f.table.cell(2, 2), std::string("r4-2"));
        QCOMPARE(f.table.cell(4, 2), std::string());
        QCOMPARE(f.grid.undoStack()->undoText(), QStringLiteral("Delete 2 rows"));

        // Ctrl+Z restores both rows in one step, as the single "Delete 2 rows" entry shows.
        QTest::keyClick(&f.grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.table.cell(2, 2), std::string("r2-2"));
        QCOMPARE(f.table.cell(5, 2), std::string("r5-2"));
        // Ctrl+Shift+Z redoes; after another undo, Ctrl+Y redoes as well.
        QTest::keyClick(&f.grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.table.cell(2, 2), std::string("r4-2"));
        QTest::keyClick(&f.grid, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&f.grid, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.table.cell(2, 2), std::string("r4-2"));

        // A typed cell is one step named by its column and row.
        auto* text = qobject_cast<QLineEdit*>(f.openEditor(1, 2));
        text->setText(QStringLiteral("typed"));
        f.grid.commitEdit();
        // An edit step is named by the column header and the row number.
        QCOMPARE(f.grid.undoStack()->undoText(), QStringLiteral("Edit IP Address in row 1"));
        QTest::keyClick(&f.grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.table.cell(1, 2), std::string("r1-2"));

        // Cut: no question, one step.
        f.grid.setCurrentCell(1, 2);
        const std::size_t asked = f.prompter.asked.size();
        // After the redo, row 1 is "r1-", row 2 "r4-" and row 3 "r5-". Cutting row 1 moves "r4-"
        // up into it.
        QTest::keyClick(&f.grid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.prompter.asked.size(), asked);
        QCOMPARE(f.table.cell(1, 2), std::string("r4-2"));
        QCOMPARE(f.grid.undoStack()->undoText(), QStringLiteral("Cut row 1"));

        // Presenting a table starts a new history.
        f.grid.setTable(f.table);
        QVERIFY(!f.grid.undoStack()->canUndo());
    }

    void dataCellDoubleClickGoesToTheEditorFirst() {
        GridFixture f;
        std::vector<std::pair<int, int>> clicks;
        // The callback is called on each data-cell double-click. Returning false lets the usual
        // edit open; true, here for column 6, keeps it from opening.
        f.grid.setCellDoubleClick([&](int row, int column) {
            clicks.emplace_back(row, column);
            return column == 6;
        });

        sw::test::doubleClick(f.grid.viewport(), f.centreOf(2, 2));
        // A double-click gives exactly one call, not one per click.
        QCOMPARE(clicks.size(), std::size_t(1));
        QCOMPARE(clicks.back(), std::make_pair(2, 2));
        QVERIFY(f.grid.isEditing());

        f.grid.commitEdit();
        sw::test::doubleClick(f.grid.viewport(), f.centreOf(2, 6));
        QCOMPARE(clicks.back(), std::make_pair(2, 6));
        QVERIFY(!f.grid.isEditing());
    }

    // A cell too narrow for its text shows the whole text as its tooltip; a
    // cell that shows its text whole shows none, and a finding keeps its own.
    void cutTextIsShownWholeAsTooltip() {
        GridFixture f;
        const std::string whole = "Adapter in the far cabinet, second rack";
        f.table.setCell(1, 2, whole);
        f.table.setCell(2, 2, "Short");
        f.model().rowsChanged(1, 2);
        // Any tooltip is first hidden and waited out. If it cannot be hidden, "?" is returned so
        // the comparisons fail instead of reading a stale tip. Then a ToolTip help event is sent
        // to the viewport at the cell's centre.
        auto tipAt = [&](int row, int column) -> QString {
            QToolTip::hideText();
            if (!QTest::qWaitFor([]() { return !QToolTip::isVisible(); }))
                return QStringLiteral("?");
            const QPoint pos = f.centreOf(row, column);
            QHelpEvent help(QEvent::ToolTip, pos, f.grid.viewport()->mapToGlobal(pos));
            QApplication::sendEvent(f.grid.viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };

        // The long text is cut in the 110-pixel column, so the tooltip holds it whole.
        QVERIFY(tipAt(1, 2).contains(QString::fromStdString(whole)));
        QCOMPARE(tipAt(2, 2), QString());
        // An empty cell shows no tooltip.
        QCOMPARE(tipAt(3, 2), QString());

        // cell(1, 2).column() turns table column 2 into the view column that setColumnWidth needs.
        // At 600 pixels the text fits, so there is no tip.
        f.grid.setColumnWidth(f.cell(1, 2).column(), 600);
        QCOMPARE(tipAt(1, 2), QString());

        f.grid.setColumnWidth(f.cell(1, 2).column(), 20);
        // At 20 pixels even "Short" is cut and gets a tooltip.
        QVERIFY(tipAt(2, 2).contains(QStringLiteral("Short")));
        sw::Finding finding;
        finding.row = 1;
        finding.columnIndex = 2;
        finding.message = "Error row 1 name";
        f.model().setFindings({finding});
        // The finding's message replaces the cut-text tooltip entirely, as the exact compare
        // shows.
        QCOMPARE(tipAt(1, 2), QStringLiteral("Error row 1 name"));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TableGridTest)
#include "table_grid_test.moc"
