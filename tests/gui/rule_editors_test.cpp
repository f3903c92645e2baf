// The editors of the further protocol tables, opened through their hidden
// main-window buttons on a project: a typed cell saved with OK and found
// again at the next showing, Cancel writing nothing, a failed check keeping
// the dialog open, the behaviours of single editors (SNMP numbering, the MQTT
// template editor, the BACnet unit picker, Length preset and row count) and
// the contract of every grid model.

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>
#include <vector>

#include "gui/app/table_grid.h"
#include "gui/app/text_table_model.h"
#include "gui/rules/rule_table_dialog.h"
#include "gui_test_support.h"

using sw::gui::RuleTableDialog;
using sw::gui::TableGrid;
using sw::gui::TextTableModel;
using sw::test::whenModal;

namespace {

using Cells = QList<QPair<int, QString>>;

struct ProjectFixture : sw::test::Fixture {
    // Creates and activates project P without any documents, so every editor opens on empty
    // tables.
    ProjectFixture() {
        start();
        QDir().mkpath(path(QStringLiteral("PROJECTS/P")));
        state.setActiveProject("P");
    }
    // Paths of the project's documents, as in PROJECTS/P/KNX_SetAccess.xml.
    QString projectFile(const QString& name) const {
        return path(QStringLiteral("PROJECTS/P/") + name);
    }

    // Clicks the hidden button and runs `action` on the editor it opens;
    // the dialog is cancelled afterwards if `action` left it open. Returns
    // whether the editor opened (for editors expected to open: one that does
    // not leaves the wait running for five seconds).
    bool withEditor(const QString& button, const std::function<void(RuleTableDialog*)>& action) {
        bool opened = false;
        whenModal([&](QWidget* dialog) {
            opened = true;
            auto* editor = qobject_cast<RuleTableDialog*>(dialog);
            // A failing QVERIFY returns from the handler before action runs, when the modal dialog
            // is not a RuleTableDialog.
            QVERIFY(editor != nullptr);
            action(editor);
            // A dialog left open, for example after a refused OK, is cancelled with the discard
            // helper so the click can return.
            if (editor->isVisible()) sw::test::cancelDiscarding(editor, prompter);
        });
        // click() presses the button programmatically, with no mouse event, so a hidden button
        // still opens its editor.
        find<QPushButton>(button)->click();
        return opened;
    }
};

// Writes through the model's setCell, not through an editor, so rows can be set up without typing.
// The column numbers are model columns.
void setCells(TableGrid* grid, int row, const Cells& cells) {
    TextTableModel* model = grid->tableModel();
    for (const auto& [column, text] : cells) model->setCell(row, column, text.toStdString());
}

// Types into a text cell as the user does: the first key opens the editor.
void typeInto(TableGrid* grid, int row, int column, const QString& text) {
    // The first key goes to the grid, which starts an editor on the current cell with that key.
    // The remaining keys go into that editor and commitEdit stores the text. The text must not be
    // empty, since its first character is read.
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, text.at(0).toLatin1());
    // The editor is looked up as the index widget of the current cell; null means the key did not
    // start an edit.
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, text.mid(1));
    grid->commitEdit();
}

void clickOk(QDialog* dialog) {
    dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
}

// Reads from the table behind the model, so the test sees what is stored, not what the view shows.
std::string cell(TableGrid* grid, int row, int column) {
    return grid->tableModel()->table()->cell(row, column);
}

}  // namespace

class RuleEditorsTest : public QObject {
    Q_OBJECT

private slots:
    // Every editor through its button: a valid first row, one cell typed,
    // OK writes the document, the next showing finds the typed cell.
    void okSavesAndTheNextShowingReadsBack_data() {
        // Each row names the main-window button, the object name of the form it opens and its
        // document. It also gives cells that make row 1 of page 0 valid, plus a text column and
        // the text typed into it by keys.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Cells>("row");        // a valid first row of page 0
        QTest::addColumn<int>("typedColumn");  // a text column typed by keys
        QTest::addColumn<QString>("typed");
        // The cells are model column and text pairs. The MQTT row, for example, fills columns 2 to
        // 6 and 9 and types plant/temp into column 1.
        QTest::newRow("MQTT") << "Btn_MQTT_Set_Topic"
                              << "TFMQTT_Set_Topic"
                              << "MQTT_Set_Topic.xml" << Cells{{2, "N"}, {3, "0"},  {4, "Int"},
                                                               {5, "2"}, {6, "10"}, {9, "$VALUE$"}}
                              << 1 << "plant/temp";
        QTest::newRow("SNMP") << "Btn_SNMP_Trap"
                              << "TFSNMP_Trap_Access"
                              << "SNMP_Trap.xml"
                              << Cells{{2, "Public"}, {3, "Int"},          {8, "0"},    {9, "0"},
                                       {10, "16"},    {12, "192.168.2.1"}, {13, "None"}}
                              << 11 << "temp1";
        QTest::newRow("CAN receive")
            << "Btn_CAN_Rec_Frame"
            << "TFReceiveCAN"
            << "CAN_Rec_Frames.xml"
            << Cells{{2, "0x100"}, {3, "2.0A (11 bits)"}, {4, "1"}, {5, "0"}, {6, "5"}} << 14
            << "boiler";
        QTest::newRow("CAN transmit")
            << "Btn_CAN_Send_Frame"
            << "TFTransmitCAN"
            << "CAN_Send_Frames.xml" << Cells{{2, "0x100"}, {4, "1"}, {9, "5"}} << 17 << "pump";
        QTest::newRow("KNX") << "Btn_KNX_Access"
                             << "TFKNXAccess"
                             << "KNX_SetAccess.xml"
                             << Cells{{3, "1/2/3"}, {4, "Write"}, {5, "Normal"}, {6, "None"},
                                      {13, "0"},    {14, "No"},   {15, "2"}}
                             << 2 << "1.1.20";
        QTest::newRow("BACnet")
            << "Btn_BACnet_SetAccess"
            << "TFBACnetSlaveSetAccess"
            << "BACnet_Slave_SetAccess.xml"
            << Cells{{1, "Analog Value"}, {2, "62"}, {3, "0"}, {4, "0"}, {5, "4"}} << 7 << "Room";
        QTest::newRow("PDO") << "Btn_PDO_CANopen"
                             << "TFSet_PDO_Access"
                             << "PDO_CANopen.xml" << Cells{{2, "1"}, {3, "0"}, {11, "0"}, {12, ""}}
                             << 1 << "0x181";
        QTest::newRow("SDO client")
            << "Btn_SDO_Client_CANopen"
            << "TFSet_SDO_Client_Access"
            << "SDO_Client_CANopen.xml"
            << Cells{{2, "0x6000"}, {3, "1"}, {4, "1"}, {5, "100"}, {6, "0"}, {10, ""}} << 1 << "5";
        QTest::newRow("SDO server")
            << "Btn_SDO_Server_CANopen"
            << "TFSet_SDO_Server_Access"
            << "SDO_Server_CANopen.xml" << Cells{{2, "0"}, {3, "1"}, {4, "0"}, {8, ""}} << 1
            << "0x2000";
    }
    void okSavesAndTheNextShowingReadsBack() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        QFETCH(QString, file);
        QFETCH(Cells, row);
        QFETCH(int, typedColumn);
        QFETCH(QString, typed);
        ProjectFixture f;
        QVERIFY(f.withEditor(button, [&](RuleTableDialog* editor) {
            QCOMPARE(editor->objectName(), form);
            // The testers live for the whole action, so every change below, typing and row
            // insertion included, is checked against the item model contract on every page.
            std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
            for (int p = 0; p < editor->pageCount(); ++p) {
                testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    editor->grid(p)->tableModel(),
                    QAbstractItemModelTester::FailureReportingMode::QtTest));
            }
            TableGrid* grid = editor->grid(0);
            // Row 1 is filled directly and then one of its text columns is typed, so the keyboard
            // path of the grid is used for at least one cell.
            setCells(grid, 1, row);
            typeInto(grid, 1, typedColumn, typed);
            // The row operations keep the models' contract too.
            grid->setCurrentCell(3, typedColumn);
            grid->insertRow();
            clickOk(editor);
            // If OK is refused, the last shown message becomes the failure text.
            QVERIFY2(!editor->isVisible(),
                     f.prompter.shown.empty() ? "" : f.prompter.shown.back().text.c_str());
        }));
        const QByteArray saved = sw::test::readTextFile(f.projectFile(file));
        // The typed text must appear as an attribute value, as in ="plant/temp".
        QVERIFY2(saved.contains(("=\"" + typed + "\"").toUtf8()), saved.constData());

        QVERIFY(f.withEditor(button, [&](RuleTableDialog* editor) {
            QCOMPARE(cell(editor->grid(0), 1, typedColumn), typed.toStdString());
            // Cancel writes nothing.
            editor->grid(0)->tableModel()->setCell(1, typedColumn, "changed");
            f.prompter.answers = {true};
            editor->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
            QCOMPARE(f.prompter.asked.back().text,
                     std::string("Discard the changes made in this window?"));
        }));
        // Cancel leaves the document byte for byte as OK wrote it, and no message was shown in
        // either showing.
        QCOMPARE(sw::test::readTextFile(f.projectFile(file)), saved);
        QVERIFY(f.prompter.shown.empty());
    }

    void failedCheckKeepsTheDialogOpenOnTheFailedCell() {
        ProjectFixture f;
        // The PDO editor has two pages, and the bad value goes to page 1.
        QVERIFY(f.withEditor(QStringLiteral("Btn_PDO_CANopen"), [&](RuleTableDialog* editor) {
            auto* tabs = editor->findChild<QTabWidget*>();
            QVERIFY(tabs != nullptr);
            QCOMPARE(tabs->count(), 2);
            // 1440 in column 4 is one past the allowed 0 to 1439.
            setCells(editor->grid(1), 1, {{1, "0x181"}, {2, "2"}, {3, "0"}, {4, "1440"}});
            clickOk(editor);
            // After the refused OK the editor stays open and switches to page 1. The current cell
            // and the focus go to row 1, column 4.
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->currentPage(), 1);
            QCOMPARE(editor->grid(1)->currentRow(), 1);
            QCOMPARE(editor->grid(1)->currentColumn(), 4);
            QCOMPARE(editor->focusWidget(), editor->grid(1));
        }));
        // One message with the row, the page name and the range, and no document written.
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(
            f.prompter.shown[0].text,
            std::string("Error row 1!! [Transmit PDO] Address Byte2 must be between 0 and 1439"));
        QVERIFY(!QFile::exists(f.projectFile(QStringLiteral("PDO_CANopen.xml"))));
    }

    // A used row without its key above a keyed row is refused on the page
    // where it is; a blank row above keyed rows is left out of the document.
    void rowsWithoutKeyAreRefusedAndBlankRowsLeftOut() {
        ProjectFixture f;
        QVERIFY(f.withEditor(QStringLiteral("Btn_KNX_Access"), [&](RuleTableDialog* editor) {
            TableGrid* grid = editor->grid(0);
            // Row 3 has text only in column 16, while row 4 has its key 1/1/1 in column 2, so OK
            // is refused at row 3, column 2.
            setCells(grid, 3, {{16, "note"}});
            setCells(grid, 4, {{1, "N"}, {2, "1/1/1"}});  // disabled: stored unchecked
            clickOk(editor);
            QVERIFY(editor->isVisible());
            QCOMPARE(grid->currentRow(), 3);
            QCOMPARE(grid->currentColumn(), 2);
            QCOMPARE(editor->focusWidget(), grid);
            // With column 16 cleared, row 3 is blank, so OK succeeds and writes only row 4.
            setCells(grid, 3, {{16, ""}});
            clickOk(editor);
            QVERIFY(!editor->isVisible());
        }));
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QVERIFY2(f.prompter.shown[0].text.starts_with("Error row 3"),
                 f.prompter.shown[0].text.c_str());
        const QByteArray saved =
            sw::test::readTextFile(f.projectFile(QStringLiteral("KNX_SetAccess.xml")));
        // One row element in the document, carrying row 4's key.
        QCOMPARE(saved.count("<row"), 1);
        QVERIFY(saved.contains("Source_Address=\"1/1/1\""));
    }

    void aStoppedLoadIsReportedAndKeepsTheRowsBefore() {
        ProjectFixture f;
        const QString file = f.projectFile(QStringLiteral("MQTT_Set_Topic.xml"));
        // The second publish row has only a Topic, so loading stops there.
        sw::test::writeTextFile(
            file,
            "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" "
            "Mnemonic=\"\"/><row Topic=\"b\"/></MQTT_Publish><MQTT_Subscribe/>"
            "</MQTT_Set_Topic>");
        QVERIFY(f.withEditor(QStringLiteral("Btn_MQTT_Set_Topic"), [&](RuleTableDialog* editor) {
            // Row 1 is loaded and row 2 is not, yet the editor still opens.
            QCOMPARE(cell(editor->grid(0), 1, 1), std::string("a"));
            QCOMPARE(cell(editor->grid(0), 2, 1), std::string());
        }));
        // One message, naming row 2 and the attribute Retained.
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QVERIFY(f.prompter.shown[0].text.find("row 2: the attribute \"Retained\"") !=
                std::string::npos);

        // A document that is not well-formed keeps the editor closed.
        f.prompter.shown.clear();
        sw::test::writeTextFile(file, "<MQTT_Set_Topic><MQTT_Publish>");
        // No editor is expected, so the button is clicked without withEditor, which would wait for
        // one.
        f.find<QPushButton>(QStringLiteral("Btn_MQTT_Set_Topic"))->click();
        // The form is a child of the main window, so it is found even while closed.
        QVERIFY(!f.find<QDialog>(QStringLiteral("TFMQTT_Set_Topic"))->isVisible());
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        // The broken document is left untouched.
        QCOMPARE(sw::test::readTextFile(file), QByteArray("<MQTT_Set_Topic><MQTT_Publish>"));
    }

    void noProjectMeansMessage18() {
        sw::test::Fixture f;
        f.start();
        // Without an active project the button shows exactly this one message.
        f.find<QPushButton>(QStringLiteral("Btn_KNX_Access"))->click();
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].text, std::string("Error! Project not Valid"));
    }

    void pasteIsRefusedOnTheOtherPageAndColumnZeroSelectsTheRow() {
        ProjectFixture f;
        QVERIFY(f.withEditor(QStringLiteral("Btn_MQTT_Set_Topic"), [&](RuleTableDialog* editor) {
            // Row 2 of page 0 is the copied row. The paste on page 1 is refused with one message
            // and leaves row 1 there empty.
            setCells(editor->grid(0), 2, {{1, "a/b"}});
            editor->grid(0)->setCurrentCell(2, 1);
            editor->findChild<QPushButton*>(QStringLiteral("Btn_CopyRow"))->click();
            editor->findChild<QTabWidget*>()->setCurrentIndex(1);
            editor->findChild<QPushButton*>(QStringLiteral("Btn_PasteRow"))->click();
            QCOMPARE(cell(editor->grid(1), 1, 1), std::string());
            // Insert acts on the page in view only, without an Enable mark.
            setCells(editor->grid(1), 1, {{1, "s"}});
            editor->findChild<QPushButton*>(QStringLiteral("Btn_InsRow"))->click();
            QCOMPARE(cell(editor->grid(1), 2, 1), std::string("s"));
            QCOMPARE(cell(editor->grid(0), 2, 1), std::string("a/b"));
        }));
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].text,
                 std::string("Error!!! Copy a valid row before Paste it"));

        QVERIFY(f.withEditor(QStringLiteral("Btn_KNX_Access"), [&](RuleTableDialog* editor) {
            TableGrid* grid = editor->grid(0);
            QHeaderView* rows = grid->verticalHeader();
            // The click lands 5 pixels into header section 4, which is grid row 5: grid rows count
            // from 1, sections from 0.
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                              QPoint(rows->width() / 2, rows->sectionViewportPosition(4) + 5));
            QCOMPARE(grid->currentRow(), 5);
            QVERIFY(grid->selectionModel()->isRowSelected(4, {}));
            // A new KNX row is enabled.
            grid->tableModel()->setCell(5, 1, "N");
            editor->findChild<QPushButton*>(QStringLiteral("Btn_InsRow"))->click();
            QCOMPARE(cell(grid, 5, 1), std::string("Y"));
        }));
    }

    void snmpNumbersTheEnabledRows() {
        ProjectFixture f;
        QVERIFY(f.withEditor(QStringLiteral("Btn_SNMP_Trap"), [&](RuleTableDialog* editor) {
            TableGrid* grid = editor->grid(0);
            TextTableModel* model = grid->tableModel();
            // label(row) reads the vertical header for grid row row, whose section is row - 1.
            const auto label = [model](int row) {
                return model->headerData(row - 1, Qt::Vertical, Qt::DisplayRole).toString();
            };
            QCOMPARE(label(3), QStringLiteral("3"));
            // Unticking Enable in row 2 renumbers at once.
            model->setData(model->cellIndex(2, 1), Qt::Unchecked, Qt::CheckStateRole);
            QCOMPARE(label(1), QStringLiteral("1"));
            QCOMPARE(label(2), QString());
            QCOMPARE(label(3), QStringLiteral("2"));
            // The row buttons leave the numbers as they are.
            grid->setCurrentCell(1, 2);
            editor->findChild<QPushButton*>(QStringLiteral("Btn_InsRow"))->click();
            QCOMPARE(cell(grid, 3, 1), std::string("N"));
            QCOMPARE(label(3), QStringLiteral("2"));
        }));
    }

    void mqttTemplateEditorEditsTheTemplateCell() {
        ProjectFixture f;
        QVERIFY(f.withEditor(QStringLiteral("Btn_MQTT_Set_Topic"), [&](RuleTableDialog* editor) {
            TableGrid* grid = editor->grid(0);
            // The template cell, column 9 of the publish page, starts as "old". The double-click
            // below opens the template dialog, which the inner handler drives.
            grid->tableModel()->setCell(1, 9, "old");
            bool shown = false;
            whenModal([&](QWidget* dialog) {
                shown = true;
                QCOMPARE(dialog->objectName(), QStringLiteral("TFTopicTemplate"));
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Template"));
                auto* keywords = qobject_cast<QStandardItemModel*>(
                    dialog->findChild<QTableView*>(QStringLiteral("ASG_Keywords"))->model());
                QAbstractItemModelTester tester(
                    keywords, QAbstractItemModelTester::FailureReportingMode::QtTest);
                // The publish template offers three keywords, and the description column of the
                // keyword table cannot be edited.
                QCOMPARE(keywords->rowCount(), 3);
                QCOMPARE(keywords->item(1, 0)->text(), QStringLiteral("$DESC$"));
                QCOMPARE(keywords->item(2, 1)->text(),
                         QStringLiteral("Modbus TCP Timestamp of Frame"));
                QVERIFY(!keywords->item(0, 1)->isEditable());
                auto* text = dialog->findChild<QTextEdit*>(QStringLiteral("RE_TopicTemplate"));
                QCOMPARE(text->toPlainText(), QStringLiteral("old"));
                text->setPlainText(QStringLiteral("{\"v\":$VALUE$}"));
                // OK copies the edited text into the cell.
                clickOk(static_cast<QDialog*>(dialog));
            });
            sw::test::doubleClick(grid->viewport(),
                                  grid->visualRect(grid->tableModel()->cellIndex(1, 9)).center());
            QVERIFY(shown);
            QCOMPARE(cell(grid, 1, 9), std::string("{\"v\":$VALUE$}"));

            // The subscribe Template offers one keyword; Cancel keeps the cell.
            editor->findChild<QTabWidget*>()->setCurrentIndex(1);
            // On the subscribe page the template is column 11, and the keyword table has one row.
            TableGrid* subscribe = editor->grid(1);
            subscribe->tableModel()->setCell(1, 11, "keep");
            whenModal([&](QWidget* dialog) {
                auto* keywords = dialog->findChild<QTableView*>(QStringLiteral("ASG_Keywords"));
                QCOMPARE(keywords->model()->rowCount(), 1);
                dialog->findChild<QTextEdit*>()->setPlainText(QStringLiteral("lost"));
                // Cancel drops the typed text, so the cell keeps "keep".
                dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
            });
            sw::test::doubleClick(
                subscribe->viewport(),
                subscribe->visualRect(subscribe->tableModel()->cellIndex(1, 11)).center());
            QCOMPARE(cell(subscribe, 1, 11), std::string("keep"));
        }));
    }

    void bacnetPickerPresetAndRowCount() {
        ProjectFixture f;
        QVERIFY(f.withEditor(QStringLiteral("Btn_BACnet_SetAccess"), [&](RuleTableDialog* editor) {
            // Without a description limit in ParGen.xml, the read page has 2000 rows.
            QCOMPARE(editor->grid(0)->tableModel()->rowCount(), 2000);
            QVERIFY(editor->grid(1)->isColumnHidden(5));  // Swap

            // Choosing a write data type presets the Length; the read table
            // presets nothing.
            TableGrid* write = editor->grid(1);
            // The write page is brought into view before its cell is edited.
            editor->findChild<QTabWidget*>()->setCurrentIndex(1);
            write->setCurrentCell(1, 1);
            write->edit(write->currentIndex());
            auto* combo = qobject_cast<QComboBox*>(write->indexWidget(write->currentIndex()));
            QVERIFY(combo != nullptr);
            const int large = combo->findText(QStringLiteral("Large Analog Value"));
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so
            // the signal is emitted by hand to run the editor's reaction to a choice. commitEdit
            // then stores the type, and column 5 reads 8.
            combo->setCurrentIndex(large);
            emit combo->activated(large);
            write->commitEdit();
            QCOMPARE(cell(write, 1, 5), std::string("8"));
            // The same type written to the read page's model leaves its column 5 empty.
            editor->grid(0)->tableModel()->setData(editor->grid(0)->tableModel()->cellIndex(1, 1),
                                                   "Large Analog Value", Qt::EditRole);
            QCOMPARE(cell(editor->grid(0), 1, 5), std::string());

            // The unit picker on 62 names it; a chosen unit comes back.
            write->tableModel()->setCell(1, 2, "62");
            bool shown = false;
            whenModal([&](QWidget* dialog) {
                shown = true;
                QCOMPARE(dialog->objectName(), QStringLiteral("TFBACnet_Eng_Unit"));
                QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                         QStringLiteral("-> degrees-Celsius"));
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("CB_Select_Type"));
                // The type list has 23 entries; choosing Other fills the unit list with 59 units.
                QCOMPARE(types->count(), 23);
                QCOMPARE(types->itemText(0), QStringLiteral("Acceleration"));
                types->setCurrentIndex(types->findText(QStringLiteral("Other")));
                auto* units = dialog->findChild<QComboBox*>(QStringLiteral("CB_Select_Unit"));
                QCOMPARE(units->count(), 59);
                units->setCurrentIndex(units->findText(QStringLiteral("percent")));
                // The select button puts the chosen unit's number, 98 for percent, into
                // E_Selected_EU and its name into Label5.
                dialog->findChild<QPushButton*>(QStringLiteral("Btn_Select_Eng_Unit"))->click();
                auto* selected = dialog->findChild<QLineEdit*>(QStringLiteral("E_Selected_EU"));
                QCOMPARE(selected->text(), QStringLiteral("98"));
                QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                         QStringLiteral("-> percent"));
                // The text is brought back to 207 by End, Backspace and 7, so the label is updated
                // by typing; 207 gives "-> unknown".
                selected->setText(QStringLiteral("207"));
                QTest::keyClick(selected, Qt::Key_End);  // an edit names the number too
                QTest::keyClick(selected, Qt::Key_Backspace);
                QTest::keyClicks(selected, QStringLiteral("7"));
                QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                         QStringLiteral("-> unknown"));
                clickOk(static_cast<QDialog*>(dialog));
            });
            sw::test::doubleClick(write->viewport(),
                                  write->visualRect(write->tableModel()->cellIndex(1, 2)).center());
            QVERIFY(shown);
            // OK puts the number from the field into the cell.
            QCOMPARE(cell(write, 1, 2), std::string("207"));
        }));

        // The long-description option halves the rows at the next showing.
        sw::test::writeTextFile(
            f.projectFile(QStringLiteral("ParGen.xml")),
            "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
        // The limit value 1 in ParGen.xml gives both pages 1000 rows, half of 2000. A tester
        // checks the write page's model at that size.
        QVERIFY(f.withEditor(QStringLiteral("Btn_BACnet_SetAccess"), [&](RuleTableDialog* editor) {
            QAbstractItemModelTester tester(editor->grid(1)->tableModel(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(editor->grid(0)->tableModel()->rowCount(), 1000);
            QCOMPARE(editor->grid(1)->tableModel()->rowCount(), 1000);
        }));
    }

    void formsAreCreatedInOrderAndFollowALanguageChange() {
        ProjectFixture f;
        QStringList order;
        // The dialogs are taken from the window's children in creation order. The expected run is
        // located at its first name and compared as a whole, so other dialogs before it do not
        // matter.
        for (QObject* child : f.window->children()) {
            if (qobject_cast<QDialog*>(child) != nullptr) order << child->objectName();
        }
        const QStringList expected{
            "TFSNMP_Trap_Access",      "TFReceiveCAN",           "TFTransmitCAN",
            "TFBACnet_Eng_Unit",       "TFBACnetSlaveSetAccess", "TFKNXAccess",
            "TFMQTT_Set_Topic",        "TFTopicTemplate",        "TFSet_PDO_Access",
            "TFSet_SDO_Client_Access", "TFSet_SDO_Server_Access"};
        const qsizetype first = order.indexOf(expected.front());
        QVERIFY(first >= 0);
        QCOMPARE(order.mid(first, expected.size()), expected);

        // Three entries of the string table are replaced. Change_Language must then carry them
        // into the KNX title, the first column header of its grid and the first tab of the BACnet
        // editor.
        f.state.texts().setText(1700, "KNX-Zugriff");
        f.state.texts().setText(1715, "Aktiv");
        f.state.texts().setText(1508, "Lesen");
        f.window->Change_Language();
        auto* knx = f.find<RuleTableDialog>(QStringLiteral("TFKNXAccess"));
        QCOMPARE(knx->windowTitle(), QStringLiteral("KNX-Zugriff"));
        QCOMPARE(knx->grid(0)->tableModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole),
                 QVariant(QStringLiteral("Aktiv")));
        auto* bacnet = f.find<RuleTableDialog>(QStringLiteral("TFBACnetSlaveSetAccess"));
        QCOMPARE(bacnet->findChild<QTabWidget*>()->tabText(0), QStringLiteral("Lesen"));
    }
};

QTEST_MAIN(RuleEditorsTest)
#include "rule_editors_test.moc"
