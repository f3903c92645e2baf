// Step 3 driven through the main window and the dialogs' object names: the
// table of a new project, saving and reopening, the validation messages in
// their order, the row buttons keeping the target configurations with their
// rows, the import from an EDS file, the data segment editor and Cancel.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <random>

#include "core/enip/slave_table.h"
#include "core/enip/target_config_data.h"
#include "gui/app/table_grid.h"
#include "gui/app/text_table_model.h"
#include "gui/enip/slave_table_dialog.h"
#include "gui_test_support.h"

using sw::enip::SlaveTable;
using sw::enip::TTargetConfig;
using sw::gui::TableGrid;
using Dialog = sw::gui::TFEtherNetIP_Master_Access;
using sw::test::Fixture;
using sw::test::whenModal;
namespace enip = sw::enip;

namespace {

// A configuration told apart by its name, with one two-byte parameter
// (0..500) and one enumerated one-byte parameter.
TTargetConfig config(const std::string& name, std::int64_t value = 7) {
    // Configurations compare equal only when every field matches, so the name, set into FileName
    // and AO_Name, tells them apart in the tests. Size "3" matches the two bytes of Speed plus the
    // one byte of Mode. For example, config("A", 7) gives the data segment 0x07,0x00,0x01: Speed 7
    // in two bytes, low byte first, then Mode 1.
    TTargetConfig c;
    c.FileName = name + ".eds";
    c.Size = "3";
    c.Format = "Assem102";
    c.AO_Name = name;
    enip::TTC_ParamObj speed;
    speed.ParamName = "Param1";
    speed.Name = "Speed";
    speed.DataSizeByte = 2;
    speed.DataType = 0xC7;
    speed.Max = 500;
    speed.Default = 100;
    speed.Value = value;
    enip::TTC_ParamObj mode;
    mode.ParamName = "Param2";
    mode.Name = "Mode";
    mode.DataSizeByte = 1;
    mode.DataType = 0xC6;
    mode.Max = 2;
    mode.Value = 1;
    mode.Enum = true;
    mode.ListEnum = {{0, "Off"}, {1, "Normal"}, {2, "Fast"}};
    mode.EnumString = {"Off", "Normal", "Fast"};
    c.ListParamObject = {speed, mode};
    return c;
}

// A row that passes validation.
void fillValidRow(SlaveTable& table, int row, const std::string& ip) {
    // The null text marks the address column, which receives the ip argument. The Enable column is
    // not set here.
    const std::pair<int, const char*> cells[] = {
        {enip::kColIpAddress, nullptr},     {enip::kColStartInput, "0"},
        {enip::kColNumInput, "8"},          {enip::kColStartOutput, "0"},
        {enip::kColNumOutput, "8"},         {enip::kColTimePoll, "100"},
        {enip::kColInstanceTO, "1"},        {enip::kColConnectionPointTO, "100"},
        {enip::kColInstanceOT, "1"},        {enip::kColConnectionPointOT, "101"},
        {enip::kColDimHeaderTO, "Default"}, {enip::kColDimHeaderOT, "Default"},
        {enip::kColMnemonic, "Drive"}};
    // Puts each designed text into its column, with the given address in place of the null entry.
    for (const auto& [column, text] : cells) table.setCell(row, column, text ? text : ip);
}

// Starts the main window, then creates project P and makes it active, so every rules path below
// points into it.
struct SlaveFixture : Fixture {
    SlaveFixture() {
        start();
        QDir().mkpath(path(QStringLiteral("PROJECTS/P")));
        state.setActiveProject("P");
    }

    QString rulesPath() const {
        return path(QStringLiteral("PROJECTS/P/EtherNetIP_Master_Rules.xml"));
    }

    void writeRules(const SlaveTable& table) {
        // QVERIFY here returns from this helper only; the failure is still recorded for the
        // running test.
        QVERIFY(enip::writeSlaveTable(table, rulesPath().toStdString()));
    }
    // Expects the file to read back; tests call it only after a successful write or an accepted
    // OK.
    SlaveTable savedRules() const { return *enip::readSlaveTable(rulesPath().toStdString()); }

    // Opens Step 3 and runs `action` on the open dialog; closes it with
    // Cancel when the action left it open. Returns the dialog's result.
    int withDialog(
        const std::function<void(sw::gui::TFEtherNetIP_Master_Access*, TableGrid*)>& action) {
        // Records whether the modal callback ran, so a dialog that never opened gives -1 instead
        // of an old result.
        bool ran = false;
        whenModal([&](QWidget* modal) {
            ran = true;
            auto* dialog = qobject_cast<sw::gui::TFEtherNetIP_Master_Access*>(modal);
            // A QVERIFY inside the lambda returns from the lambda only, so the action is skipped
            // on failure.
            QVERIFY(dialog != nullptr);
            action(dialog, dialog->findChild<TableGrid*>(QStringLiteral("ACG")));
            // Actions that leave the dialog open are ended with Cancel and a confirmed discard, so
            // every call ends with the dialog closed.
            if (dialog->isVisible()) sw::test::cancelDiscarding(dialog, prompter);
        });
        // Returns once the dialog has closed; its result is then read from the same dialog, found
        // by its object name.
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Btn_EtherNetIP_Access")),
                          Qt::LeftButton);
        auto* dialog = find<QDialog>(QStringLiteral("TFEtherNetIP_Master_Access"));
        if (!ran) return -1;
        return dialog->result();
    }

    static void click(QWidget* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    // Gives an empty string when nothing was shown, so a comparison fails instead of reading from
    // an empty list.
    std::string lastShown() const {
        return prompter.shown.empty() ? "" : prompter.shown.back().text;
    }
};

// Types a text into a cell through its in-place editor.
void typeInto(TableGrid* grid, int row, int column, const QString& text) {
    grid->setCurrentCell(row, column);
    const QModelIndex cell = grid->currentIndex();
    grid->edit(cell);
    QWidget* editor = grid->indexWidget(cell);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setEditText(text);
    }
    grid->commitEdit();
}

// Reads the edit role, the cell's stored text rather than what the view paints.
QString cellText(TableGrid* grid, int row, int column) {
    return grid->tableModel()->cellIndex(row, column).data(Qt::EditRole).toString();
}

// The cell must be inside the viewport; otherwise the centre of its visual rectangle does not hit
// it.
void doubleClickCell(TableGrid* grid, int row, int column) {
    const QRect rect = grid->visualRect(grid->tableModel()->cellIndex(row, column));
    sw::test::doubleClick(grid->viewport(), rect.center());
}

}  // namespace

class SlaveTableDialogTest : public QObject {
    Q_OBJECT

private slots:
    // A new project must show ten numbered, enabled, empty rows in the designed layout. cellIndex
    // counts rows and columns from 1, while the model and its headers count from 0: cell (r, 19)
    // is the model's last column, 18, and the vertical section r - 1 is row r.
    void newProjectShowsTenEnabledEmptyRows() {
        SlaveFixture f;
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            // The form's size, wider where the button band needs more room.
            QVERIFY(dialog->width() >= 1180);
            QCOMPARE(dialog->height(), 337);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Set EtherNet/IP Slaves Access"));
            auto* model = grid->tableModel();
            QCOMPARE(model->rowCount(), 10);
            QCOMPARE(model->columnCount(), 19);
            for (int r = 1; r <= 10; ++r) {
                QCOMPARE(model->headerData(r - 1, Qt::Vertical, Qt::DisplayRole).toString(),
                         QString::number(r));
                // Column 1 is a check box, and every row of a new table starts checked.
                QCOMPARE(model->cellIndex(r, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
                for (int c = 2; c <= 19; ++c) QVERIFY(cellText(grid, r, c).isEmpty());
            }
            QCOMPARE(grid->numberColumnTitle(), QStringLiteral("N"));
            QCOMPARE(grid->verticalHeader()->width(), 40);
            // Designed widths for model columns 0 to 18, one entry per column.
            const int widths[] = {50,  110, 70,  70, 85,  85, 70,  90, 105, 95,
                                  105, 110, 110, 45, 100, 45, 100, 80, 95};
            // The designed widths, wider only where a header text needs more.
            for (int c = 0; c < 19; ++c) {
                const int needed = grid->horizontalHeader()->sectionSizeHint(c);
                // A header that needs more room widens its column: a hint of 120 in a column
                // designed at 95 gives 120, and a hint of 80 leaves it at 95.
                QCOMPARE(grid->columnWidth(c), std::max(widths[c], needed));
            }
            QCOMPARE(model->headerData(16, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Data Segment"));
            QCOMPARE(model->headerData(16, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Insert Data Segment bytes. Max 510 bytes"));
            const char* buttons[] = {"Btn_OK",      "Btn_Cancel",   "Btn_DelRow",    "Btn_InsRow",
                                     "Btn_CopyRow", "Btn_PasteRow", "Btn_Import_EDS"};
            // Starting at -1 lets a button at x = 0 pass; each later button must sit strictly to
            // the right of the previous one, which fixes their left-to-right order.
            int left = -1;
            for (const char* name : buttons) {
                auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
                // The button's name is the failure text, so a missing or misplaced button says
                // which one it was.
                QVERIFY2(button != nullptr && button->x() > left, name);
                left = button->x();
            }
        });
    }

    void twoTypedRowsComeBackOnReopening() {
        SlaveFixture f;
        const int result = f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            // The twelve texts go to columns 2 to 13 in order, so first[11] = "4" lands in column
            // 13, which the reopening reads back as row 2's kColDimHeaderOT after the copy loop
            // below.
            const QString first[] = {"192.168.1.10", "0", "16",  "0",       "8", "50", "1",
                                     "100",          "1", "101", "Default", "4"};
            for (int c = 0; c < 12; ++c) typeInto(grid, 1, c + 2, first[c]);
            typeInto(grid, 2, enip::kColIpAddress, QStringLiteral("192.168.1.11"));
            // Row 2 takes every cell from column 3 to 13 from row 1, so only its address and
            // mnemonic differ.
            for (int c = 3; c <= 13; ++c) typeInto(grid, 2, c, cellText(grid, 1, c));
            typeInto(grid, 2, enip::kColMnemonic, QStringLiteral("Valve island"));
            SlaveFixture::click(dialog, "Btn_OK");
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // A valid table saves without any message.
        QVERIFY(f.prompter.shown.empty());

        const SlaveTable saved = f.savedRules();
        QCOMPARE(saved.cell(1, enip::kColNumInput), std::string("16"));
        QCOMPARE(saved.cell(2, enip::kColMnemonic), std::string("Valve island"));
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            // The reopened dialog's table must equal the file on disk, which proves that saving
            // and loading round-trip.
            QCOMPARE(dialog->table(), saved);
            QCOMPARE(cellText(grid, 1, enip::kColIpAddress), QStringLiteral("192.168.1.10"));
            QCOMPARE(cellText(grid, 2, enip::kColDimHeaderOT), QStringLiteral("4"));
        });
    }

    // A target configuration must come back from an unchanged OK exactly as written, with the rest
    // of the file.
    void targetConfigurationsSurviveOkUnchanged() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        fillValidRow(prepared, 2, "10.0.0.2");
        // Row 2 gets a configuration while row 1 has none, so both kinds of row are saved.
        prepared.setTargetConfig(2, config("B"));
        f.writeRules(prepared);
        const int result = f.withDialog(
            [&](Dialog* dialog, TableGrid*) { SlaveFixture::click(dialog, "Btn_OK"); });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(f.savedRules(), prepared);
    }

    void validationReportsTheFirstFailureInItsOrder() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        fillValidRow(prepared, 2, "10.0.0.2");
        // Each step breaks row 2 in one more place, from the last check to the
        // first; every OK must then name the earliest check that fails.
        const struct {
            int column;
            const char* text;
            int message;
        } faults[] = {{enip::kColDataSegment, "1,,2", 872},
                      {enip::kColElectronicKey, "1,2,3,4,5,6,7", 870},
                      {enip::kColDimHeaderOT, "", 858},
                      {enip::kColDimHeaderTO, "8", 857},
                      {enip::kColConnectionPointOT, "65536", 852},
                      {enip::kColInstanceOT, "x", 846},
                      {enip::kColConnectionPointTO, "-1", 851},
                      {enip::kColInstanceTO, "", 845},
                      {enip::kColTimePoll, "0", 837},
                      {enip::kColNumOutput, "70000", 836},
                      {enip::kColStartOutput, "", 835},
                      {enip::kColNumInput, "-2", 834},
                      {enip::kColStartInput, "a", 833},
                      {enip::kColIpAddress, "10.0.0", 832}};
        // Enabling the data segment and electronic key on row 2 makes validation check those
        // cells. Their starting texts pass, so only the first two faults break them.
        prepared.setCell(2, enip::kColEnableDataSegment, "Y");
        prepared.setCell(2, enip::kColDataSegment, "0x01");
        prepared.setCell(2, enip::kColEnableElectronicKey, "Y");
        prepared.setCell(2, enip::kColElectronicKey, "1,2,3,4,5,6,7,8");
        f.writeRules(prepared);
        // Kept to prove that no refused OK writes the file.
        const QByteArray before = sw::test::readTextFile(f.rulesPath());
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            for (const auto& fault : faults) {
                // The faults build on one another: after the k-th entry, row 2 holds k broken
                // cells, and the newest one is the earliest in checking order.
                typeInto(grid, 2, fault.column, QString::fromLatin1(fault.text));
                SlaveFixture::click(dialog, "Btn_OK");
                // A refused OK leaves the dialog open with the user's edits.
                QVERIFY(dialog->isVisible());
                const auto& texts = f.state.texts();
                QCOMPARE(QString::fromStdString(f.lastShown()),
                         QString::fromStdString(texts.text(831) + "2" + texts.text(fault.message)));
                QCOMPARE(f.prompter.shown.back().kind, sw::MessageKind::Error);
                // The user lands on the failing cell, ready to type.
                QCOMPARE(grid->currentIndex(), grid->tableModel()->cellIndex(2, fault.column));
                QCOMPARE(dialog->focusWidget(), grid);
            }
            // A disabled row is neither checked nor counted.
            grid->tableModel()->setData(grid->tableModel()->cellIndex(2, 1), Qt::Unchecked,
                                        Qt::CheckStateRole);
            // With row 2 left out, row 1 alone holds 1439 input bytes, one more than the 1438 the
            // message allows.
            typeInto(grid, 1, enip::kColNumInput, QStringLiteral("1439"));
            SlaveFixture::click(dialog, "Btn_OK");
            QCOMPARE(
                f.lastShown(),
                std::string("Error!! The Total Number of Input Bytes must be between 0 and 1438"));
        });
        // Neither the refused OKs nor the closing Cancel from withDialog change the file.
        QCOMPARE(sw::test::readTextFile(f.rulesPath()), before);
    }

    // An empty row inserted above full rows is left out on OK and the rows
    // below move up; a used row without address above a full row refuses OK,
    // names the row and the cell and lands on it.
    void okDropsEmptyRowsAndRefusesRowsWithoutAddress() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        fillValidRow(prepared, 2, "10.0.0.2");
        fillValidRow(prepared, 3, "10.0.0.3");
        f.writeRules(prepared);
        const int result = f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            grid->setCurrentCell(2, enip::kColIpAddress);
            // Inserting at row 2 moves the rows at 2 and 3 down to 3 and 4, leaving row 2 empty
            // between full rows.
            SlaveFixture::click(dialog, "Btn_InsRow");
            // A mnemonic alone makes the row used, so it can no longer be dropped as empty.
            typeInto(grid, 2, enip::kColMnemonic, QStringLiteral("no address yet"));
            SlaveFixture::click(dialog, "Btn_OK");
            QVERIFY(dialog->isVisible());
            QCOMPARE(f.lastShown(), std::string("Error row 2!! IP Address is empty, but the row "
                                                "holds other values: fill it in or clear the row"));
            QCOMPARE(grid->currentIndex(), grid->tableModel()->cellIndex(2, enip::kColIpAddress));
            QCOMPARE(dialog->focusWidget(), grid);
            // Clearing the only value makes the row empty again, so the next OK drops it and the
            // rows below move back up.
            typeInto(grid, 2, enip::kColMnemonic, QString());
            SlaveFixture::click(dialog, "Btn_OK");
        });
        QCOMPARE(result, int(QDialog::Accepted));
        const SlaveTable saved = f.savedRules();
        QCOMPARE(saved.cell(1, enip::kColIpAddress), std::string("10.0.0.1"));
        QCOMPARE(saved.cell(2, enip::kColIpAddress), std::string("10.0.0.2"));
        QCOMPARE(saved.cell(3, enip::kColIpAddress), std::string("10.0.0.3"));
        // Only three rows are left, so row 4 is saved empty.
        QCOMPARE(saved.cell(4, enip::kColIpAddress), std::string());
    }

    void rowButtonsKeepTheConfigurationsWithTheirRows() {
        SlaveFixture f;
        SlaveTable prepared;
        for (int r = 1; r <= 10; ++r) {
            fillValidRow(prepared, r, "10.0.0." + std::to_string(r));
            // Configurations go to the even rows, giving C2, C4, C6, C8 and C10.
            if (r % 2 == 0 || r == 10) prepared.setTargetConfig(r, config("C" + std::to_string(r)));
        }
        f.writeRules(prepared);
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            const SlaveTable& table = dialog->table();
            // Insert at row 1 with data in row 10: row 10 and its configuration
            // fall off; the new row is enabled and empty.
            grid->setCurrentCell(1, 2);
            SlaveFixture::click(dialog, "Btn_InsRow");
            QVERIFY(!table.targetConfig(1));
            QCOMPARE(table.cell(1, enip::kColEnable), std::string("Y"));
            QVERIFY(cellText(grid, 1, enip::kColIpAddress).isEmpty());
            QCOMPARE(table.targetConfig(3), std::optional(config("C2")));
            QCOMPARE(table.targetConfig(9), std::optional(config("C8")));
            QVERIFY(!table.targetConfig(10));
            QCOMPARE(cellText(grid, 10, enip::kColIpAddress), QStringLiteral("10.0.0.9"));

            // Delete row 4 (old row 3, without configuration): the rows below
            // move up with theirs and row 10 is empty.
            grid->setCurrentCell(4, 2);
            // The one answer is taken by the delete's confirmation; asked records the question,
            // checked next.
            f.prompter.answers = {true};
            SlaveFixture::click(dialog, "Btn_DelRow");
            QCOMPARE(f.prompter.asked.back().text,
                     std::string("Are you sure to delete the Row number 4"));
            QCOMPARE(table.targetConfig(4), std::optional(config("C4")));
            QCOMPARE(cellText(grid, 4, enip::kColIpAddress), QStringLiteral("10.0.0.4"));
            QCOMPARE(table.targetConfig(8), std::optional(config("C8")));
            QVERIFY(!table.targetConfig(9));
            QVERIFY(!table.targetConfig(10));
            QVERIFY(cellText(grid, 10, enip::kColIpAddress).isEmpty());

            // Row 3's cells pasted onto row 4: row 4 keeps its configuration.
            grid->setCurrentCell(3, 2);
            SlaveFixture::click(dialog, "Btn_CopyRow");
            grid->setCurrentCell(4, 2);
            f.prompter.answers = {true};
            SlaveFixture::click(dialog, "Btn_PasteRow");
            QCOMPARE(table.cells().rowTexts(4), table.cells().rowTexts(3));
            QCOMPARE(table.targetConfig(4), std::optional(config("C4")));
            QCOMPARE(table.targetConfig(3), std::optional(config("C2")));
        });
    }

    // Random edits of every kind, undone to the document as it was loaded
    // and redone to the edited one, byte for byte.
    void undoingEverythingGivesBackTheLoadedDocument() {
        SlaveFixture f;
        SlaveTable prepared;
        for (int r = 1; r <= 7; ++r) {
            fillValidRow(prepared, r, "10.0.0." + std::to_string(r));
            // Rows 1, 4 and 7 get configurations, each with its row number as its Speed value, so
            // they differ in content as well.
            if (r % 3 == 1) prepared.setTargetConfig(r, config("C" + std::to_string(r), r));
        }
        f.writeRules(prepared);
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            auto* model = grid->tableModel();
            // Checks every model signal and index during the edits below and reports broken ones
            // as test failures.
            QAbstractItemModelTester tester(model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            const auto bytes = [&] { return enip::slaveTableDocument(dialog->table()).toString(); };
            const std::string loaded = bytes();
            // A fixed seed makes the sixty edits the same on every run, so a failure can be
            // repeated.
            std::mt19937 random(1616);
            // Returns 1 to n: pick(10) gives a row from 1 to 10.
            const auto pick = [&](int n) { return static_cast<int>(random() % unsigned(n)) + 1; };
            const auto selectRows = [&](int first, int count) {
                grid->setCurrentCell(first, 2);
                // The last row is kept within the ten rows: first 9 with count 3 selects rows 9
                // and 10.
                const QModelIndex last = model->cellIndex(std::min(10, first + count - 1), 3);
                grid->selectionModel()->select(QItemSelection(grid->currentIndex(), last),
                                               QItemSelectionModel::Select);
            };
            for (int step = 0; step < 60; ++step) {
                // Each step gives one yes, so any confirmation the step asks for goes ahead.
                f.prompter.answers = {true};
                switch (pick(7)) {
                    case 1:
                        model->setData(model->cellIndex(pick(10), pick(19)),
                                       QStringLiteral("s%1").arg(step), Qt::EditRole);
                        break;
                    case 2:
                        selectRows(pick(10), pick(3));
                        grid->deleteRow();
                        break;
                    case 3:
                        grid->setCurrentCell(pick(10), 2);
                        grid->insertRow();
                        break;
                    case 4:
                        selectRows(pick(10), pick(3));
                        grid->copyRow();
                        // Targets rows 1 to 8: from row 8, a three-row paste covers rows 8 to 10.
                        grid->setCurrentCell(pick(8), 1);
                        grid->pasteFromClipboard();
                        break;
                    case 5:
                        selectRows(pick(10), pick(2));
                        grid->cutRows();
                        break;
                    case 6:
                        grid->setCurrentCell(pick(10), 1);
                        grid->copyRow();
                        grid->setCurrentCell(pick(10), 1);
                        grid->pasteRow();
                        break;
                    // The seventh kind unchecks a random row.
                    default:
                        model->setData(model->cellIndex(pick(10), enip::kColEnable), Qt::Unchecked,
                                       Qt::CheckStateRole);
                        break;
                }
            }
            const std::string edited = bytes();
            QVERIFY(edited != loaded);
            // More than 30 undo entries means at least 31 of the 60 steps changed something.
            QVERIFY(grid->undoStack()->count() > 30);
            while (grid->undoStack()->canUndo()) grid->undoStack()->undo();
            QCOMPARE(bytes(), loaded);
            while (grid->undoStack()->canRedo()) grid->undoStack()->redo();
            QCOMPARE(bytes(), edited);
        });
    }

    // Ctrl+C and Ctrl+V within the program carry the configurations; the
    // clipboard text is what a spreadsheet pastes.
    void copiedRowsCarryTheirConfigurations() {
        SlaveFixture f;
        SlaveTable prepared;
        for (int r = 1; r <= 3; ++r) fillValidRow(prepared, r, "10.0.0." + std::to_string(r));
        prepared.setTargetConfig(2, config("B"));
        f.writeRules(prepared);
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            grid->setCurrentCell(1, 2);
            grid->selectionModel()->select(
                QItemSelection(grid->currentIndex(), grid->tableModel()->cellIndex(2, 2)),
                QItemSelectionModel::Select);
            // selectedRows reports whole rows, counting from 1, even though only column 2 is
            // selected.
            QCOMPARE(grid->selectedRows(), (std::vector<int>{1, 2}));
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            const QStringList lines = QApplication::clipboard()->text().split('\n');
            // Rows are tab-separated fields ended by line breaks; the trailing break leaves an
            // empty last part after the split.
            QCOMPARE(lines.size(), 3);  // two rows and the final line break
            // A row's text starts with its enable flag, then its address and its first number.
            QCOMPARE(lines[1].split('\t').mid(0, 3), (QStringList{"Y", "10.0.0.2", "0"}));

            grid->setCurrentCell(5, 2);  // the cell's column does not matter
            // Pasting two rows at row 5 fills rows 5 and 6: row 6 receives old row 2 with
            // configuration B, and row 5 receives row 1, which has none.
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(cellText(grid, 6, enip::kColIpAddress), QStringLiteral("10.0.0.2"));
            QCOMPARE(dialog->table().targetConfig(6), std::optional(config("B")));
            QVERIFY(!dialog->table().targetConfig(5));
            // The whole paste is one undo step.
            QCOMPARE(grid->undoStack()->undoText(), QStringLiteral("Paste 2 rows"));
        });
    }

    void csvImportIsOneStepAndSaysWhatItDropped() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        fillValidRow(prepared, 2, "10.0.0.2");
        prepared.setTargetConfig(1, config("A"));
        prepared.setTargetConfig(2, config("B"));
        f.writeRules(prepared);
        const QString csv = f.path(QStringLiteral("slaves.csv"));
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            // The chooser ignores its arguments and returns the same path, so export and import
            // use the same file.
            const auto chooseCsv = [&](QWidget*, bool) { return csv; };
            grid->setCsvFileChooser(chooseCsv);
            QVERIFY(grid->exportCsv());
            // Row 2's address changes in the file: its configuration goes.
            QFile file(csv);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The file is read whole, emptied and written again, so the edited text replaces the
            // old instead of being added after it.
            const QByteArray text = file.readAll().replace("10.0.0.2", "10.0.0.9");
            file.resize(0);
            file.write(text);
            file.close();
            const std::string before = enip::slaveTableDocument(dialog->table()).toString();
            // Row 1 keeps its address and configuration A. Row 2's address changes, so its
            // configuration is dropped with a warning naming the row.
            QVERIFY(grid->importCsv());
            QCOMPARE(cellText(grid, 2, enip::kColIpAddress), QStringLiteral("10.0.0.9"));
            QCOMPARE(dialog->table().targetConfig(1), std::optional(config("A")));
            QVERIFY(!dialog->table().targetConfig(2));
            QCOMPARE(f.prompter.shown.back().kind, sw::MessageKind::Warning);
            QVERIFY(f.lastShown().find("row 2: the target configuration was dropped") !=
                    std::string::npos);
            // The whole import is one undo step, and undoing it restores the document from before
            // the import.
            QCOMPARE(grid->undoStack()->undoText(), QStringLiteral("Import 2 rows from CSV"));
            grid->undoStack()->undo();
            QCOMPARE(enip::slaveTableDocument(dialog->table()).toString(), before);
        });
    }

    void pasteNeedsACopyInThisShowing() {
        SlaveFixture f;
        // The copy is made in one opening of the dialog, so the paste in the next opening has
        // nothing to paste.
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            grid->setCurrentCell(1, 2);
            SlaveFixture::click(dialog, "Btn_CopyRow");
        });
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            grid->setCurrentCell(2, 2);
            SlaveFixture::click(dialog, "Btn_PasteRow");
            QCOMPARE(f.lastShown(), std::string("Error!!! Copy a valid row before Paste it"));
        });
    }

    void dataSegmentEditorChangesTheCellOnlyOnOk() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        prepared.setTargetConfig(1, config("A", 7));
        // The cell starts as the data segment generated from the same configuration,
        // 0x07,0x00,0x01.
        prepared.setCell(1, enip::kColDataSegment, enip::GetConfigStrData(config("A", 7)));
        f.writeRules(prepared);
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            // Cancel in the editor changes nothing, even after a choice.
            whenModal([&](QWidget* editor) {
                QCOMPARE(editor->objectName(), QStringLiteral("TFEtherNetIP_Data_Seg"));
                auto* view = editor->findChild<QAbstractItemView*>(QStringLiteral("ASG_DataSeg"));
                QAbstractItemModel* model = view->model();
                QAbstractItemModelTester tester(
                    model, QAbstractItemModelTester::FailureReportingMode::QtTest);
                // Row 1, column 3 is the Mode value; choosing "Fast" changes the editor's model
                // only.
                QVERIFY(model->setData(model->index(1, 3), QStringLiteral("Fast")));
                f.prompter.answers = {true};
                SlaveFixture::click(editor, "Btn_Cancel");
                // Cancel after a change asks once before discarding, which consumes the single
                // answer.
                QVERIFY(f.prompter.answers.empty());
            });
            doubleClickCell(grid, 1, enip::kColDataSegment);
            QCOMPARE(cellText(grid, 1, enip::kColDataSegment), QStringLiteral("0x07,0x00,0x01"));
            QCOMPARE(dialog->table().targetConfig(1), std::optional(config("A", 7)));

            // A value out of range is refused with 2415; a good one and a
            // choice from the list regenerate the Data Segment cell on OK.
            whenModal([&](QWidget* editor) {
                auto* view = editor->findChild<QAbstractItemView*>(QStringLiteral("ASG_DataSeg"));
                QAbstractItemModel* model = view->model();
                QCOMPARE(model->rowCount(), 2);
                QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
                // Column 3 shows a value as text: the number for Speed and the enumerated name for
                // Mode.
                QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("7"));
                QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("Normal"));
                // Column 7 shows Mode's number, 1 for "Normal".
                QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("1"));
                QCOMPARE(model->index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(),
                         QColor(224, 250, 254));
                // Column 4 is read-only, so only the value column takes input.
                QVERIFY(!(model->flags(model->index(0, 4)) & Qt::ItemIsEditable));

                view->setCurrentIndex(model->index(1, 3));
                view->edit(model->index(1, 3));
                auto* combo = qobject_cast<QComboBox*>(view->indexWidget(model->index(1, 3)));
                // An enumerated parameter is edited through a fixed list holding its three names.
                QVERIFY(combo != nullptr && !combo->isEditable());
                QCOMPARE(combo->count(), 3);
                combo->setCurrentIndex(2);
                // setCurrentIndex alone does not emit activated, so the signal is raised by hand,
                // as a user's choice would raise it.
                emit combo->activated(2);
                // Choosing "Fast", index 2, updates the number column at once to 2.
                QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("2"));

                // 501 is one above Speed's Max of 500, so OK must refuse it and leave the editor
                // open.
                QVERIFY(model->setData(model->index(0, 3), QStringLiteral("501")));
                SlaveFixture::click(editor, "Btn_OK");
                QVERIFY(editor->isVisible());
                QCOMPARE(f.lastShown(),
                         std::string("Param Number 1. The Value must be between 0 and 500"));
                // The refused value becomes the current cell, ready for a new input.
                QCOMPARE(view->currentIndex(), model->index(0, 3));
                // Hexadecimal input is accepted: 0x10 is 16, within 0 to 500.
                QVERIFY(model->setData(model->index(0, 3), QStringLiteral("0x10")));
                SlaveFixture::click(editor, "Btn_OK");
            });
            doubleClickCell(grid, 1, enip::kColDataSegment);
            // 16 in two bytes, low byte first, gives 0x10,0x00; Fast adds 0x02.
            QCOMPARE(cellText(grid, 1, enip::kColDataSegment), QStringLiteral("0x10,0x00,0x02"));
            QCOMPARE(dialog->table().targetConfig(1)->ListParamObject[0].Value, std::int64_t(16));
            QCOMPARE(dialog->table().targetConfig(1)->ListParamObject[1].Value, std::int64_t(2));

            // Ctrl+Z takes the change back as one step, cell and values.
            QCOMPARE(grid->undoStack()->undoText(),
                     QStringLiteral("Change the data segment of row 1"));
            // Ctrl+Z restores both the cell text and the configuration's values; Ctrl+Y then
            // brings the edit back.
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(cellText(grid, 1, enip::kColDataSegment), QStringLiteral("0x07,0x00,0x01"));
            QCOMPARE(dialog->table().targetConfig(1), std::optional(config("A", 7)));
            QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(dialog->table().targetConfig(1)->ListParamObject[0].Value, std::int64_t(16));

            // Without a configuration the cell is edited as text.
            doubleClickCell(grid, 2, enip::kColDataSegment);
            QVERIFY(grid->isEditing());
        });
    }

    void importFillsTheFirstFreeRowFromTheChosenConnection() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        f.writeRules(prepared);
        const QString eds = QStringLiteral(SW_TEST_DATA_DIR "/eds/import.eds");
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            int asked = 0;
            // Counts the file requests, so the import can be shown to ask for a file once.
            dialog->setEdsFileChooser([&](QWidget*) {
                ++asked;
                return eds;
            });
            // The list shows every connection; OK takes the selected one.
            whenModal([&](QWidget* selection) {
                QCOMPARE(selection->objectName(), QStringLiteral("TFEtherNEtIP_EDS"));
                QCOMPARE(selection->size(), QSize(1150, 337));
                auto* view = selection->findChild<QAbstractItemView*>(QStringLiteral("ACG"));
                QAbstractItemModel* model = view->model();
                QCOMPARE(model->rowCount(), 3);
                // One row per connection in the file, with 17 columns describing each connection.
                QCOMPARE(model->columnCount(), 17);
                QCOMPARE(model->headerData(7, Qt::Horizontal).toString(),
                         QStringLiteral("Dim Header O > T"));
                QCOMPARE(model->headerData(9, Qt::Horizontal).toString(),
                         QStringLiteral("Size O > T"));
                QStringList first;
                for (int c = 0; c < 17; ++c) first << model->index(0, c).data().toString();
                QCOMPARE(first,
                         (QStringList{"Connection1", "\"Exclusive Owner\"",
                                      "\"With configuration\"", "100", "150", "100", "100",
                                      "Default", "Default", "4", "8", "", "exclusive owner",
                                      "cyclic", "class 1", "32-bit run/idle header", "modeless"}));
                // The fixture has nothing to remark on: no remarks below the list.
                QVERIFY(!selection->findChild<QWidget*>(QStringLiteral("M_Warnings"))
                             ->isVisibleTo(selection));
                QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
                // The first connection is selected when the list opens, so Enter imports it.
                QCOMPARE(view->currentIndex().row(), 0);
                // Enter in the list confirms it, as OK does.
                QTest::keyClick(view, Qt::Key_Return);
            });
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QCOMPARE(asked, 1);
            const SlaveTable& table = dialog->table();
            // Row 1 is full, so the import fills row 2, the first free row, with the connection's
            // instances, connection points, dimension headers, electronic key and data segment.
            QCOMPARE(cellText(grid, 2, enip::kColInstanceTO), QStringLiteral("100"));
            QCOMPARE(cellText(grid, 2, enip::kColConnectionPointTO), QStringLiteral("100"));
            QCOMPARE(cellText(grid, 2, enip::kColInstanceOT), QStringLiteral("100"));
            QCOMPARE(cellText(grid, 2, enip::kColConnectionPointOT), QStringLiteral("150"));
            QCOMPARE(cellText(grid, 2, enip::kColDimHeaderTO), QStringLiteral("Default"));
            QCOMPARE(cellText(grid, 2, enip::kColElectronicKey),
                     QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x01"));
            QCOMPARE(cellText(grid, 2, enip::kColDataSegment),
                     QStringLiteral("0x34,0x12,0x01,0x00"));
            // The address stays empty for the user to fill in.
            QVERIFY(cellText(grid, 2, enip::kColIpAddress).isEmpty());
            QVERIFY(table.targetConfig(2).has_value());
            QCOMPARE(table.targetConfig(2)->ListParamObject.size(), std::size_t(2));
            // The configuration keeps the path of the chosen file.
            QCOMPARE(QString::fromStdString(table.targetConfig(2)->FileName), eds);
            // The imported row becomes the current row.
            QCOMPARE(grid->currentRow(), 2);

            // The import is one step: undo takes the cells and the
            // configuration back together, redo brings both.
            QCOMPARE(grid->undoStack()->undoText(), QStringLiteral("Import EDS into row 2"));
            grid->undoStack()->undo();
            QVERIFY(cellText(grid, 2, enip::kColInstanceTO).isEmpty());
            QVERIFY(!table.targetConfig(2));
            grid->undoStack()->redo();
            QCOMPARE(cellText(grid, 2, enip::kColInstanceTO), QStringLiteral("100"));
            QCOMPARE(table.targetConfig(2)->ListParamObject.size(), std::size_t(2));

            // Row 2 is taken by its Instance T > O although its address is
            // empty. A double-click on a connection chooses it too.
            whenModal([&](QWidget* selection) {
                // Double-clicking the second connection, list row 1, confirms it without OK. That
                // connection brings no configuration, so row 3 gets cells but no data segment.
                auto* view = selection->findChild<QAbstractItemView*>(QStringLiteral("ACG"));
                sw::test::doubleClick(view->viewport(),
                                      view->visualRect(view->model()->index(1, 1)).center());
            });
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QCOMPARE(cellText(grid, 3, enip::kColConnectionPointOT), QStringLiteral("101"));
            QCOMPARE(cellText(grid, 3, enip::kColDimHeaderOT), QStringLiteral("1"));
            QCOMPARE(cellText(grid, 3, enip::kColDimHeaderTO), QStringLiteral("3"));
            QVERIFY(cellText(grid, 3, enip::kColDataSegment).isEmpty());
            QVERIFY(!table.targetConfig(3));

            // A configuration that cannot be decoded: the copied values stay,
            // the reason is shown, the row has no configuration.
            whenModal([&](QWidget* selection) {
                auto* view = selection->findChild<QAbstractItemView*>(QStringLiteral("ACG"));
                // The third connection, list row 2, carries a configuration that cannot be
                // decoded.
                view->setCurrentIndex(view->model()->index(2, 0));
                SlaveFixture::click(selection, "Btn_OK");
            });
            // Cleared so the check below counts only the message from this import.
            f.prompter.shown.clear();
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QCOMPARE(f.prompter.shown.size(), std::size_t(1));
            QCOMPARE(f.prompter.shown.back().kind, sw::MessageKind::Error);
            QCOMPARE(cellText(grid, 4, enip::kColConnectionPointOT), QStringLiteral("101"));
            QVERIFY(cellText(grid, 4, enip::kColDataSegment).isEmpty());
            QVERIFY(!table.targetConfig(4));

            // Cancel in the list changes nothing.
            const SlaveTable before = table;
            // Cancel in the list must leave the table exactly as the copy made before it.
            whenModal([&](QWidget* selection) { SlaveFixture::click(selection, "Btn_Cancel"); });
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QCOMPARE(table, before);

            // The imported row's configuration opens in the data segment editor.
            whenModal([&](QWidget* editor) {
                auto* view = editor->findChild<QAbstractItemView*>(QStringLiteral("ASG_DataSeg"));
                QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("Speed"));
                // Row 2 came from the first connection; its second parameter shows "On" in the
                // value column.
                QCOMPARE(view->model()->index(1, 3).data().toString(), QStringLiteral("On"));
                SlaveFixture::click(editor, "Btn_Cancel");
            });
            doubleClickCell(grid, 2, enip::kColDataSegment);
            // Row 2 has a configuration, so the double-click opened the editor instead of a text
            // edit.
            QVERIFY(!grid->isEditing());

            // Saved with its configuration once the row has an address.
            typeInto(grid, 2, enip::kColIpAddress, QStringLiteral("10.0.0.2"));
            // Copies row 1's byte counts and poll time, so row 2 passes validation.
            for (int c : {enip::kColStartInput, enip::kColNumInput, enip::kColStartOutput,
                          enip::kColNumOutput, enip::kColTimePoll}) {
                typeInto(grid, 2, c, cellText(grid, 1, c));
            }
            // Rows 3 and 4 hold imports without an address: OK refuses rather
            // than drop them, until they are deleted.
            SlaveFixture::click(dialog, "Btn_OK");
            QVERIFY(dialog->isVisible());
            // OK stops at the first used row without an address, row 3, and makes its address cell
            // current.
            QCOMPARE(grid->currentIndex(), grid->tableModel()->cellIndex(3, enip::kColIpAddress));
            // Deleting row 3 twice removes both incomplete imports: after the first delete, old
            // row 4 moves up to row 3.
            for (int i = 0; i < 2; ++i) {
                grid->setCurrentCell(3, enip::kColIpAddress);
                f.prompter.answers = {true};
                SlaveFixture::click(dialog, "Btn_DelRow");
            }
            SlaveFixture::click(dialog, "Btn_OK");
            QVERIFY(!dialog->isVisible());
        });
        // The saved format comes from the EDS file, not from the config helper's Assem102.
        QCOMPARE(f.savedRules().targetConfig(2)->Format, std::string("Assem100"));
    }

    // The import's note stands beside the title: however long, the dialog
    // keeps its width and the buttons theirs; the tooltip holds all of it.
    void theImportNoteLeavesTheDialogAndItsButtonsAsTheyAre() {
        SlaveFixture f;
        f.writeRules(SlaveTable{});
        f.withDialog([&](Dialog* dialog, TableGrid*) {
            dialog->setEdsFileChooser(
                [](QWidget*) { return QStringLiteral(SW_TEST_DATA_DIR "/eds/import.eds"); });
            const int width = dialog->width();
            // Each button's width is recorded under its object name, so it can be compared after
            // the import.
            QMap<QString, int> buttonWidths;
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                buttonWidths[button->objectName()] = button->width();
            }
            whenModal([](QWidget* selection) { SlaveFixture::click(selection, "Btn_OK"); });
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QLabel* note = dialog->importStatus();
            QVERIFY(note->text().contains(QStringLiteral("Time Poll")));
            // The tooltip begins with the note's text and may hold more than the label shows.
            QVERIFY(note->toolTip().startsWith(note->text()));
            QCOMPARE(note->parentWidget()->objectName(), QStringLiteral("P_Title"));
            // Lets the layout settle before any size or position is measured.
            QApplication::processEvents();
            QCOMPARE(dialog->width(), width);
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                QCOMPARE(button->width(), buttonWidths.value(button->objectName()));
            }
            // Right of the description, inside the band, tall enough for two lines.
            auto* description = dialog->findChild<QLabel*>(QStringLiteral("L_SW_Desc"));
            // The note starts to the right of the description's preferred width, so the two do not
            // overlap.
            QVERIFY(note->x() > description->x() + description->sizeHint().width());
            QVERIFY(note->geometry().right() < note->parentWidget()->width());
            QVERIFY(note->height() >= 2 * note->fontMetrics().height());
            QVERIFY(note->width() > 300);
        });
    }

    void importSaysWhyNothingHappened() {
        SlaveFixture f;
        const QString noConnections = f.path(QStringLiteral("none.eds"));
        // An EDS file whose only connection is a tag-name one, so the import has no connection it
        // can use.
        sw::test::writeTextFile(noConnections,
                                "[Device]\r\nVendCode = 5;\r\n[Connection Manager]\r\n"
                                "Connection1 = 0,0,,,,,,,,,,,\"A\",\"\",\"SYMBOL_ANSI\";\r\n");
        const QString canOpen = f.path(QStringLiteral("canopen.eds"));
        // A file that is not an EtherNet/IP EDS and should be named as CANopen.
        sw::test::writeTextFile(canOpen, "[FileInfo]\r\nFileName=x.eds\r\n[DeviceInfo]\r\n");
        f.withDialog([&](Dialog* dialog, TableGrid*) {
            const SlaveTable before = dialog->table();
            QString chosen;
            // The chooser returns whatever chosen holds at the time, so each click below can use a
            // different file.
            dialog->setEdsFileChooser([&](QWidget*) { return chosen; });
            // The user cancels the file dialog.
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QVERIFY(f.prompter.shown.empty());
            // A file without a usable connection: 2315 and why, the list never opens.
            chosen = noConnections;
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QCOMPARE(f.lastShown(),
                     std::string("Error!! No Valid Connection found\nThe device offers only "
                                 "tag-name connections; the gateway opens connections by "
                                 "assembly instance and cannot use them."));
            // Another kind of file is named as what it is.
            chosen = canOpen;
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QVERIFY(f.lastShown().find("CANopen") != std::string::npos);
            // A path that does not exist also gives one message.
            chosen = f.path(QStringLiteral("missing.eds"));
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            // One message each for the file without connections, the CANopen file and the missing
            // file.
            QCOMPARE(f.prompter.shown.size(), std::size_t(3));
            QCOMPARE(dialog->table(), before);
        });

        // A full table: said before any file is asked for.
        SlaveTable full;
        // Ten full rows leave no free row for an import.
        for (int r = 1; r <= 10; ++r) fillValidRow(full, r, "10.0.0." + std::to_string(r));
        f.writeRules(full);
        f.prompter.shown.clear();
        f.withDialog([&](Dialog* dialog, TableGrid*) {
            bool asked = false;
            dialog->setEdsFileChooser([&](QWidget*) {
                asked = true;
                return QString();
            });
            // With no free row, the import warns before the chooser is called.
            SlaveFixture::click(dialog, "Btn_Import_EDS");
            QVERIFY(!asked);
            QCOMPARE(f.prompter.shown.size(), std::size_t(1));
            QCOMPARE(f.prompter.shown.back().kind, sw::MessageKind::Warning);
            QCOMPARE(dialog->table(), full);
        });
    }

    void aConfigurationWithoutParametersGivesItsSizeInZeroBytes() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        TTargetConfig empty;
        empty.Size = "3";
        // A configuration with a Size but no parameters.
        prepared.setTargetConfig(1, empty);
        f.writeRules(prepared);
        f.withDialog([&](Dialog*, TableGrid* grid) {
            whenModal([&](QWidget* editor) {
                auto* view = editor->findChild<QAbstractItemView*>(QStringLiteral("ASG_DataSeg"));
                // The editor shows a single read-only row when there are no parameters to edit.
                QCOMPARE(view->model()->rowCount(), 1);
                QVERIFY(!(view->model()->flags(view->model()->index(0, 3)) & Qt::ItemIsEditable));
                SlaveFixture::click(editor, "Btn_OK");
            });
            doubleClickCell(grid, 1, enip::kColDataSegment);
            // The data segment is generated as Size bytes of zero: "3" gives three 0x00 bytes.
            QCOMPARE(cellText(grid, 1, enip::kColDataSegment), QStringLiteral("0x00,0x00,0x00"));
        });
    }

    void aLanguageChangeReachesTheTable() {
        SlaveFixture f;
        // Each text id is changed before the language change, then read back where the dialog
        // shows it: the number column title, a column header and its tooltip, and the import
        // button.
        f.state.texts().setText(814, "Nr");
        f.state.texts().setText(816, "Adresse IP");
        f.state.texts().setText(824, "Adresse IP de l'esclave");
        f.state.texts().setText(859, "Importer EDS");
        // The dialog opens after the change, so it must pick up the new texts.
        f.window->Change_Language();
        f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            QCOMPARE(grid->numberColumnTitle(), QStringLiteral("Nr"));
            auto* model = grid->tableModel();
            QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Adresse IP"));
            QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Adresse IP de l'esclave"));
            QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Import_EDS"))->text(),
                     QStringLiteral("Importer EDS"));
        });
    }

    void cancelAsksBeforeDiscardingAndLeavesTheDocumentUntouched() {
        SlaveFixture f;
        SlaveTable prepared;
        fillValidRow(prepared, 1, "10.0.0.1");
        prepared.setTargetConfig(1, config("A"));
        f.writeRules(prepared);
        const QByteArray before = sw::test::readTextFile(f.rulesPath());
        const int result = f.withDialog([&](Dialog* dialog, TableGrid* grid) {
            typeInto(grid, 1, enip::kColIpAddress, QStringLiteral("10.9.9.9"));
            grid->setCurrentCell(1, 2);
            f.prompter.answers = {true};
            // Deleting row 1 moves the empty row 2 up, so the address typed above is gone from row
            // 1.
            SlaveFixture::click(dialog, "Btn_DelRow");
            // Cancel, Escape and the close button ask before the edits go;
            // No keeps the dialog and its edits.
            const int asked = static_cast<int>(f.prompter.asked.size());
            // Two answers of No: one for Cancel and one for Escape, each asking once and keeping
            // the dialog open.
            f.prompter.answers = {false, false};
            SlaveFixture::click(dialog, "Btn_Cancel");
            QTest::keyClick(dialog, Qt::Key_Escape);
            QCOMPARE(static_cast<int>(f.prompter.asked.size()), asked + 2);
            QCOMPARE(f.prompter.asked.back().text,
                     std::string("Discard the changes made in this window?"));
            QVERIFY(dialog->isVisible());
            // The edits are kept after the refused discards: row 1 is still the empty row moved up
            // by the delete.
            QVERIFY(cellText(grid, 1, enip::kColIpAddress).isEmpty());
            // Escape in a cell editor ends that edit only, without a question.
            grid->setCurrentCell(2, enip::kColMnemonic);
            grid->edit(grid->currentIndex());
            auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            QVERIFY(line != nullptr);
            QVERIFY(grid->isEditing());
            line->setText(QStringLiteral("typed"));
            // Escape inside the cell editor closes only the editor and drops the typed text
            // without asking.
            QTest::keyClick(line, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QVERIFY(!grid->isEditing());
            QVERIFY(cellText(grid, 2, enip::kColMnemonic).isEmpty());
            QCOMPARE(static_cast<int>(f.prompter.asked.size()), asked + 2);
            f.prompter.answers = {true};
            // Closing the window asks once more; the Yes discards the edits and rejects the
            // dialog.
            dialog->close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // The discarded edits never reach the file.
        QCOMPARE(sw::test::readTextFile(f.rulesPath()), before);
        // Reopening loads the untouched file, equal to the prepared table.
        f.withDialog([&](Dialog* dialog, TableGrid*) { QCOMPARE(dialog->table(), prepared); });
    }

    void aMalformedDocumentIsReportedAndKept() {
        SlaveFixture f;
        // A truncated document, cut inside a row element, that cannot be read.
        sw::test::writeTextFile(f.rulesPath(), "<EtherNetIP_Master_Access><row");
        // The dialog never opens, so the click returns at once.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_EtherNetIP_Access")),
                          Qt::LeftButton);
        // The dialog stays hidden when its document cannot be read.
        QVERIFY(!f.find<QDialog>(QStringLiteral("TFEtherNetIP_Master_Access"))->isVisible());
        // The message names the rules file that failed to load.
        QVERIFY(f.lastShown().find("EtherNetIP_Master_Rules.xml") != std::string::npos);
        // The unreadable file is kept byte for byte rather than overwritten.
        QCOMPARE(sw::test::readTextFile(f.rulesPath()),
                 QByteArray("<EtherNetIP_Master_Access><row"));
    }
};

// Creates the application object and runs each private slot in the order it is declared.
QTEST_MAIN(SlaveTableDialogTest)
#include "slave_table_dialog_test.moc"
