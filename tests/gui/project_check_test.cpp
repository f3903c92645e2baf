// The whole-project tools of the main window: the findings panel and its
// jump into the documents, the cell marks of the editors, the exchange
// memory map (window and live view of the slave table) and the report export.

#include <QAbstractItemModelTester>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/check/project_check.h"
#include "core/enip/slave_table.h"
#include "core/pargen/par_gen.h"
#include "gui/app/table_grid.h"
#include "gui/app/text_table_model.h"
#include "gui/check/findings_panel.h"
#include "gui/check/project_tools.h"
#include "gui/enip/slave_table_dialog.h"
#include "gui/image/exchange_map_view.h"
#include "gui_test_support.h"

using sw::test::Fixture;
using sw::test::whenModal;

namespace {

namespace enip = sw::enip;

// A started program with the active project "P" holding `parGen` and `rules`.
struct ProjectFixture : Fixture {
    // Writes each document only when its content is non-empty, so an empty array leaves the
    // project without that file. The bin folder is created as well.
    ProjectFixture(const QByteArray& parGen, const QByteArray& rules) {
        start();
        QDir().mkpath(path(QStringLiteral("PROJECTS/P/bin")));
        if (!parGen.isEmpty())
            sw::test::writeTextFile(path(QStringLiteral("PROJECTS/P/ParGen.xml")), parGen);
        if (!rules.isEmpty())
            sw::test::writeTextFile(path(QStringLiteral("PROJECTS/P/EtherNetIP_Master_Rules.xml")),
                                    rules);
        state.setActiveProject("P");
        window->Set_Lang();  // shows the project and enables its tools, as Open does
    }
    // The tools object is found among the window's children by its object name.
    sw::gui::ProjectTools* tools() const {
        return window->findChild<sw::gui::ProjectTools*>(QStringLiteral("ProjectTools"));
    }
};

// Builds one enabled row of the slave table. All values are fixed except the IP address, input
// size and poll time, which the tests vary; rulesOf places the rows inside the root element.
QByteArray slaveRow(const char* ip, const char* numInput, const char* poll) {
    return QByteArray("<row Enable=\"Y\" IP_Address=\"") + ip +
           "\" Start_Input=\"0\" Num_Input=\"" + numInput +
           "\" Start_Output=\"0\" Num_Output=\"4\" Time_Poll=\"" + poll +
           "\" Instance_T_O=\"1\" Connection_Point_T_O=\"100\" Instance_O_T=\"1\" "
           "Connection_Point_O_T=\"101\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" "
           "Mnemonic=\"Drive\"/>";
}

// Saved communication parameters with the two sides on separate subnets.
QByteArray separateSubnets() {
    // Starts from a default ParGen, changes only the first Modbus IP byte, and serialises the
    // result with parGenDocument.
    sw::pargen::ParGen parGen;
    parGen[sw::pargen::Modbus_TCP_Slave_IP1] = "10";
    return QByteArray::fromStdString(sw::pargen::parGenDocument(parGen).toString());
}

// Wraps the row elements in the root element of the slave table document.
QByteArray rulesOf(const QByteArray& rows) {
    return "<EtherNetIP_Master_Access>" + rows + "</EtherNetIP_Master_Access>";
}

// Two connections with row numbers 1 and 3. The totals are set by hand to the sums of the blocks:
// 16 + 100 = 116 input bytes and 8 + 0 output bytes.
sw::image::ExchangeMap twoConnections() {
    sw::image::ExchangeMap map;
    map.connections.push_back({1, "10.0.0.1", "Drive", {0, 16, 0}, {0, 8, 0}});
    map.connections.push_back({3, "10.0.0.3", "Valve", {0, 100, 16}, {0, 0, 8}});
    map.totalInput = 116;
    map.totalOutput = 8;
    return map;
}

}  // namespace

class ProjectCheckTest : public QObject {
    Q_OBJECT

private slots:
    void findingsModelPassesTheModelTester() {
        Fixture f;
        f.start();
        sw::gui::FindingsModel model(f.window->context());
        // The tester watches the model from here on, so setting and clearing the findings is
        // checked against the item model contract as it happens.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The error has no row, so its row cell must be empty. The warning has row 4 and a page
        // name, which appears in brackets after the document name.
        sw::Finding error;
        error.document = "ParGen.xml";
        error.column = "EtherNetIP_Master_IP1";
        error.message = "bad";
        sw::Finding warning;
        warning.severity = sw::Severity::Warning;
        warning.document = "MQTT_Set_Topic.xml";
        warning.pageName = "Publish";
        warning.row = 4;
        model.setFindings({error, warning});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0, sw::gui::FindingsModel::kRow), Qt::DisplayRole),
                 QVariant());
        QCOMPARE(model.data(model.index(1, sw::gui::FindingsModel::kRow), Qt::DisplayRole).toInt(),
                 4);
        QCOMPARE(model.data(model.index(1, sw::gui::FindingsModel::kDocument), Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("MQTT_Set_Topic.xml [Publish]"));
        QCOMPARE(model.data(model.index(1, sw::gui::FindingsModel::kSeverity), Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("warning"));
        // The first column of a finding carries a decoration.
        QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isNull());
        // An empty list brings the model back to zero rows.
        model.setFindings({});
        QCOMPARE(model.rowCount(), 0);
    }

    void toolButtonsFollowTheActiveProject() {
        Fixture f;
        f.start();
        // The three tool buttons are disabled while no project is active, and Set_Lang enables
        // them once one is.
        for (const char* name : {"Btn_CheckProject", "Btn_Map", "Btn_Report"})
            QVERIFY(!f.find<QPushButton>(QString::fromLatin1(name))->isEnabled());
        QDir().mkpath(f.path(QStringLiteral("PROJECTS/P")));
        f.state.setActiveProject("P");
        f.window->Set_Lang();
        for (const char* name : {"Btn_CheckProject", "Btn_Map", "Btn_Report"})
            QVERIFY(f.find<QPushButton>(QString::fromLatin1(name))->isEnabled());
    }

    // The panel lists what the core check finds; a double-click opens the
    // slave table at the finding's cell, which is marked while it shows.
    void panelListsEveryFindingAndOpensItsCell() {
        // The second row polls with time 0, and the core check finds exactly that one problem, at
        // row 2.
        ProjectFixture f(separateSubnets(), rulesOf(slaveRow("192.168.0.10", "8", "100") +
                                                    slaveRow("192.168.0.11", "8", "0")));
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_CheckProject")), Qt::LeftButton);
        sw::gui::FindingsPanel* panel = f.tools()->findingsPanel();
        QVERIFY(panel->isVisible());
        // The panel must show the same list the core check returns for the project, so the test
        // compares against the check itself rather than a fixed list.
        const auto expected = sw::check::checkProject(f.state.projectFolder(), f.state.texts());
        QCOMPARE(panel->model()->findings(), expected);
        QCOMPARE(expected.size(), std::size_t{1});
        QCOMPARE(expected.front().row, std::optional<int>(2));

        bool opened = false;
        whenModal([&](QWidget* dialog) {
            opened = true;
            // QTRY waits for the dialog and for the jump to the cell, which may finish after the
            // dialog has appeared.
            QTRY_VERIFY(dialog->isVisible());
            auto* grid = dialog->findChild<sw::gui::TableGrid*>(QStringLiteral("ACG"));
            QTRY_COMPARE(grid->currentIndex(),
                         grid->tableModel()->cellIndex(2, enip::kColTimePoll));
            const QModelIndex cell = grid->tableModel()->cellIndex(2, enip::kColTimePoll);
            // Only the found cell carries a background mark and a tooltip with the check's text;
            // the same column in row 1 has none.
            QVERIFY(!cell.data(Qt::BackgroundRole).isNull());
            QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Poll Time")));
            QVERIFY(grid->tableModel()
                        ->cellIndex(1, enip::kColTimePoll)
                        .data(Qt::BackgroundRole)
                        .isNull());
            // Fixing the cell clears its mark at once.
            grid->tableModel()->setData(cell, QStringLiteral("100"), Qt::EditRole);
            // Writing a valid poll time through the model removes the mark at once.
            QVERIFY(cell.data(Qt::BackgroundRole).isNull());
            // Closes the edited dialog with the helper that cancels through the fixture's
            // prompter.
            sw::test::cancelDiscarding(static_cast<QDialog*>(dialog), f.prompter);
        });
        QTableView* view = panel->view();
        // The double-click lands at the centre of the first finding, which opens the slave table
        // dialog handled above.
        sw::test::doubleClick(view->viewport(),
                              view->visualRect(panel->model()->index(0, 0)).center());
        QVERIFY(opened);
    }

    void mapViewShowsByteRangesAndTheRegisterConvention() {
        Fixture f;
        f.start();
        // The view is built on its own and sized to its size hint before the map is set, so the
        // pixel arithmetic below uses that width.
        sw::gui::ExchangeMapView view(f.window->context());
        view.resize(view.sizeHint());
        view.setMap(twoConnections());
        // Row 3's input block lies at bytes 16..115 of 1438, right of row 1's.
        const int left = 10 + 70;
        const double perByte = (view.width() - 70 - 20) / 1438.0;
        const auto hit = view.blockAt(QPoint(left + static_cast<int>(perByte * 60), 30));
        QVERIFY(hit);
        // connection is an index into map.connections, so 1 is the second entry, row 3; output
        // being false shows that the input line was hit.
        QCOMPARE(hit->connection, std::size_t{1});
        QVERIFY(!hit->output);
        const QString text = view.blockText(*hit);
        QVERIFY2(text.contains(QStringLiteral("Row 3 Valve: bytes 16 to 115 (100 bytes)")),
                 qPrintable(text));
        // 100 bytes from byte 16 are registers 16 / 2 = 8 to 115 / 2 = 57, two bytes to a
        // register.
        QVERIFY(text.contains(QStringLiteral("Modbus registers 8 to 57")));
        // Free space and a block of no bytes are not blocks.
        QVERIFY(!view.blockAt(QPoint(left + static_cast<int>(perByte * 1000), 30)));
        // On the output line at y 76, byte 12 is past row 1's bytes 0 to 7 and row 3's output has
        // no bytes, so nothing is hit; byte 4 falls inside row 1's block.
        QVERIFY(!view.blockAt(QPoint(left + static_cast<int>(perByte * 12), 76)));
        QVERIFY(view.blockAt(QPoint(left + static_cast<int>(perByte * 4), 76)));
    }

    // The slave table's map follows the table while it is edited, before
    // anything is saved.
    void slaveTableMapIsLive() {
        // A single row with 8 input bytes, so the map starts with a total of 8.
        ProjectFixture f(separateSubnets(), rulesOf(slaveRow("192.168.0.10", "8", "100")));
        bool ran = false;
        whenModal([&](QWidget* dialog) {
            ran = true;
            // The static_cast relies on the modal dialog being the slave table form that
            // Btn_EtherNetIP_Access opens.
            auto* form = static_cast<sw::gui::TFEtherNetIP_Master_Access*>(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Map")),
                              Qt::LeftButton);
            QVERIFY(form->mapWindow()->isVisible());
            // Each edit through the model updates the map at once, before anything is saved. The
            // total of 8 becomes 20 after row 1's input size is set to 20.
            QCOMPARE(form->mapWindow()->view()->map().totalInput, 8u);
            auto* model = form->grid()->tableModel();
            model->setData(model->cellIndex(1, enip::kColNumInput), QStringLiteral("20"),
                           Qt::EditRole);
            QCOMPARE(form->mapWindow()->view()->map().totalInput, 20u);
            // Filling in row 2's IP address and input size adds a second connection at offset 20,
            // right after row 1's 20 input bytes.
            model->setData(model->cellIndex(2, enip::kColIpAddress), QStringLiteral("192.168.0.11"),
                           Qt::EditRole);
            model->setData(model->cellIndex(2, enip::kColNumInput), QStringLiteral("5"),
                           Qt::EditRole);
            QCOMPARE(form->mapWindow()->view()->map().connections.size(), std::size_t{2});
            QCOMPARE(form->mapWindow()->view()->map().connections[1].input.offset, 20);
            // The map window is hidden before the dialog is cancelled.
            form->mapWindow()->hide();
            sw::test::cancelDiscarding(form, f.prompter);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_EtherNetIP_Access")),
                          Qt::LeftButton);
        QVERIFY(ran);
    }

    void reportExportWritesHtmlOrPdf() {
        ProjectFixture f(separateSubnets(), rulesOf(slaveRow("192.168.0.10", "8", "100")));
        for (const char* name : {"report.html", "report.PDF"}) {
            const QString target = f.path(QString::fromLatin1(name));
            // The file chooser is replaced by a function returning a fixed path, so no file dialog
            // opens. The same click then produces HTML or PDF according to the chosen name.
            f.tools()->setReportFileChooser([target]() { return target; });
            QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Report")), Qt::LeftButton);
            // The name report.PDF, with the extension in capitals, still yields a PDF document.
            const QByteArray bytes = sw::test::readTextFile(target);
            // The HTML report starts with a doctype and embeds an SVG drawing; the PDF is
            // recognised by its header.
            if (target.endsWith(QStringLiteral(".html"))) {
                QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
                QVERIFY(bytes.contains("<svg"));
            } else {
                QVERIFY2(bytes.startsWith("%PDF"), bytes.left(20).constData());
            }
            // Each export ends with an information message.
            QCOMPARE(f.prompter.shown.back().kind, sw::MessageKind::Information);
        }
        // Cancelling the file dialog writes nothing and says nothing.
        const auto shown = f.prompter.shown.size();
        // An empty path from the chooser counts as a cancelled choice, and no message is added.
        f.tools()->setReportFileChooser([]() { return QString(); });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Report")), Qt::LeftButton);
        QCOMPARE(f.prompter.shown.size(), shown);
    }
};

QTEST_MAIN(ProjectCheckTest)
#include "project_check_test.moc"
