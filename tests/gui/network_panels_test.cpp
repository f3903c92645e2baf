// The slave table's network panels against the scripted adapter on
// 127.0.0.1: the search runs off the GUI thread and lists the match, "Add to
// table" hands the matched EDS file and the address on, the connection test
// lists a decoded result per row, leads to the cell to change, and cancels.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "../core/net/net_test_support.h"
#include "../core/net/scripted_adapter.h"
#include "gui/enip/network_panels.h"
#include "gui_test_support.h"

using sw::test::ScriptedAdapter;
namespace enip = sw::enip;

// Each test slot runs on this one object, so the members below persist from slot to slot; the
// prompter keeps its recorded prompts until a test clears them.
class NetworkPanelsTest : public QObject {
    Q_OBJECT

    sw::app::AppState state_;
    sw::test::ScriptedPrompter prompter_;
    sw::gui::FormRegistry forms_;
    // Declared after state_, prompter_ and forms_, so those three are built before the context
    // that takes them, since members are initialised in declaration order.
    sw::gui::GuiContext context_{state_, prompter_, forms_};

    sw::net::ConnectionTestOptions options(const ScriptedAdapter& adapter) {
        sw::net::ConnectionTestOptions o;
        o.encapsulationPort = adapter.tcpPort();
        o.adapterIoPort = adapter.ioPort();
        return o;
    }

private slots:
    void searchListsTheDeviceAndAddsItsEds() {
        QTemporaryDir dir;
        // The identity written here is what the search must match against the adapter's reply;
        // only the file name reaching the callback is checked later.
        std::ofstream(std::filesystem::path(dir.path().toStdString()) / "a.eds")
            << "[Device]\nVendCode = 0x1234;\nProdType = 12;\nProdCode = 42;\nMajRev = 2;\n"
               "MinRev = 3;\n";
        ScriptedAdapter adapter({});
        enip::SlaveTable table;
        // Fills table row 4 with the loopback address, which is why column 6 of the match first
        // reads "4".
        sw::test::fillConnectionRow(table, 4, "127.0.0.1");
        std::filesystem::path imported;
        std::string importedIp;
        // The callback records what "Add to table" hands over and returns 5, so the same list cell
        // then reads "5" instead of 4.
        sw::gui::DeviceFinderDialog finder(
            context_, table, [&](const std::filesystem::path& eds, const std::string& ip) {
                imported = eds;
                importedIp = ip;
                return 5;
            });
        finder.setPort(adapter.udpPort());
        finder.setLocalAddress({127, 0, 0, 1});
        finder.findChild<QLineEdit*>("E_Hosts")->setText("127.0.0.1");
        finder.findChild<QLineEdit*>("E_EdsDir")->setText(dir.path());
        QTest::mouseClick(finder.findChild<QPushButton*>("Btn_Start"), Qt::LeftButton);
        // Polls while spinning the event loop, so the search results posted from the worker thread
        // reach the list within 5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!finder.busy(), 5000);
        auto* list = finder.findChild<QTableWidget*>("LV_Devices");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 5)->text(), QStringLiteral("Scripted adapter"));
        QCOMPARE(list->item(0, 6)->text(), QStringLiteral("4"));
        QTest::mouseClick(finder.findChild<QPushButton*>("Btn_AddToTable"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(imported.filename().string()), QStringLiteral("a.eds"));
        QCOMPARE(importedIp, std::string("127.0.0.1"));
        QCOMPARE(list->item(0, 6)->text(), QStringLiteral("5"));
    }

    void badTargetsAreReportedWithoutSearching() {
        enip::SlaveTable table;
        sw::gui::DeviceFinderDialog finder(context_, table, {});
        // Clears prompts left by earlier slots, so the count below sees only the one this search
        // produces.
        prompter_.shown.clear();
        // The range ends below its start, so it is refused before any search starts and busy() is
        // already false right after the click.
        finder.findChild<QLineEdit*>("E_Hosts")->setText("10.0.0.9-10.0.0.1");
        QTest::mouseClick(finder.findChild<QPushButton*>("Btn_Start"), Qt::LeftButton);
        QVERIFY(!finder.busy());
        QCOMPARE(prompter_.shown.size(), std::size_t{1});
    }

    void testListsEachRowAndLeadsToTheCell() {
        ScriptedAdapter::Script s;
        // The adapter refuses the Forward Open with this status pair, which the dialog renders as
        // the text checked below.
        s.generalStatus = 0x01;
        s.extendedStatus = {0x0111};
        ScriptedAdapter adapter(s);
        enip::SlaveTable table;
        sw::test::fillConnectionRow(table, 1, "127.0.0.1");
        int goneRow = 0;
        int goneColumn = 0;
        // Rows 1 and 2 are tested, but only row 1 was filled, so result 2 reports the missing
        // address instead of contacting anything.
        sw::gui::ConnectionTestDialog tester(context_, table, {1, 2}, [&](int row, int column) {
            goneRow = row;
            goneColumn = column;
        });
        tester.setOptions(options(adapter));
        tester.startTests();
        QTRY_VERIFY_WITH_TIMEOUT(!tester.busy(), 5000);
        auto* list = tester.findChild<QTableWidget*>("LV_Results");
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 2)->text(),
                 QStringLiteral("Forward Open refused: 0x0111 RPI not supported"));
        QCOMPARE(list->item(0, 5)->text(), QStringLiteral("Time_Poll"));
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("Row 2 has no IP address"));
        // Result 0 belongs to table row 1 and names the Time_Poll column, so the callback receives
        // row 1 and kColTimePoll.
        tester.goToCellOf(0);
        QCOMPARE(goneRow, 1);
        QCOMPARE(goneColumn, static_cast<int>(enip::kColTimePoll));
    }

    void cancelStopsAWaitingTest() {
        ScriptedAdapter::Script s;
        // The adapter never answers on TCP, and the one-minute reply timeout means the test can
        // only end within 3 seconds through Cancel.
        s.answerTcp = false;
        ScriptedAdapter adapter(s);
        enip::SlaveTable table;
        sw::test::fillConnectionRow(table, 1, "127.0.0.1");
        sw::gui::ConnectionTestDialog tester(context_, table, {1}, [](int, int) {});
        auto o = options(adapter);
        o.replyTimeout = std::chrono::minutes(1);
        tester.setOptions(o);
        tester.startTests();
        // Gives the worker 100 ms to start and wait for a reply before busy() is checked.
        QTest::qWait(100);
        QVERIFY(tester.busy());
        QTest::mouseClick(tester.findChild<QPushButton*>("Btn_CancelTest"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!tester.busy(), 3000);
        QCOMPARE(tester.results().size(), std::size_t{1});
        QCOMPARE(tester.results().front().outcome, sw::net::TestOutcome::Cancelled);
    }
};

// Generates main() with the application object the widgets need; the .moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(NetworkPanelsTest)
#include "network_panels_test.moc"
