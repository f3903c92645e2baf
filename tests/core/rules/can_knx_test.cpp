// The CAN frame tables and the KNX table: their checks in order with their
// exact messages, which rows count as enabled, and the load rules of their
// documents.

#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/rules/can_frames.h"
#include "core/rules/knx_access.h"
#include "rules_test_support.h"

namespace sw::rules {
namespace {

using test::Cells;
using test::firstMessage;
using test::messageOfRow;
using test::rowMessage;
using test::setCells;

// ---- CAN -------------------------------------------------------------------------

struct CanCase {
    const char* name;
    Cells row;
    std::string expected;  // the whole message, "" when the row passes
};

// Each case starts from a receive row that passes every check (CobID 0x100, dimension 2, timeout
// 0, bytes 1 and 2 set to 10 and 11), overlays its own cells and expects the first failing check's
// message, or "" when all checks pass.
TEST(CanChecks, ReceiveRowChecksInOrder) {
    // The bound quoted in every byte message: the byte list runs from "None" up to "1499", as the
    // shared-list test below counts.
    const std::string orNone = "1499 or None";
    // With the type column blank the 29-bit range applies: 0x1FFFFFFF passes and 0x20000000 fails.
    // The blank-padded 2.0A type is still read as 11-bit, because 2048 then fails. With dimension
    // 2 only bytes 1 and 2 are checked, so byte 3 at 9999 passes. With dimension 8, byte 8 in
    // column 13 is checked.
    const CanCase cases[] = {
        {"11-bit CobID 2048",
         {{2, "2048"}, {3, "2.0A (11 bits)"}},
         "Error row 1!! CobID must be between 0 and 2047"},
        {"29-bit CobID 2048", {{2, "2048"}, {3, "2.0B (29 bits)"}}, ""},
        {"11-bit type with blanks",
         {{2, "2048"}, {3, " 2.0A (11 bits) "}},
         rowMessage(1444, 1, 1445)},
        {"highest 29-bit CobID", {{2, "0x1FFFFFFF"}}, ""},
        {"29-bit CobID beyond", {{2, "0x20000000"}}, rowMessage(1444, 1, 1446)},
        {"CobID not a number", {{2, "frame"}}, rowMessage(1444, 1, 1446)},
        {"dimension 9", {{4, "9"}}, rowMessage(1444, 1, 1447)},
        {"empty timeout", {{5, ""}}, rowMessage(1444, 1, 1448)},
        {"timeout beyond", {{5, "100000001"}}, rowMessage(1444, 1, 1448)},
        {"byte 1 beyond", {{6, "1500"}}, rowMessage(1444, 1, 1449, orNone)},
        {"byte 2 beyond", {{7, "-1"}}, rowMessage(1444, 1, 1451, orNone)},
        {"byte 1 None, byte 3 beyond the dimension", {{6, "None"}, {8, "9999"}}, ""},
        {"byte 8 within an 8-byte frame", {{4, "8"}, {13, "x"}}, rowMessage(1444, 1, 1457, orNone)},
    };
    // The base row fills every checked column, so a case can fail only on what it changes or on a
    // check that the change brings into play.
    for (const CanCase& c : cases) {
        // Page 0 is the only page of the receive spec. The case's cells replace the base cells in
        // the same columns.
        EXPECT_EQ(messageOfRow(canReceiveSpec(), 0,
                               {{2, "0x100"}, {4, "2"}, {5, "0"}, {6, "10"}, {7, "11"}}, c.row),
                  c.expected)
            << c.name;
    }
}

// The Time column (8) is checked only when OnTimer (column 7) is set. " y " counts as set, so that
// flag is trimmed and read without regard to case. Time 0 passes where -5 fails.
TEST(CanChecks, TransmitTimeIsCheckedOnlyOnTimer) {
    const CanCase cases[] = {
        {"timer off, no time", {{7, "N"}, {8, ""}}, ""},
        {"timer on, time -5", {{7, "Y"}, {8, "-5"}}, rowMessage(1347, 1, 1351)},
        {"timer on, time 0", {{7, " y "}, {8, "0"}}, ""},
        {"byte 1 beyond", {{9, "1500"}}, rowMessage(1347, 1, 1352, "1499 or None")},
        {"11-bit CobID 2048", {{2, "2048"}}, rowMessage(1347, 1, 1348)},
    };
    // The base row fixes the type at 2.0A, so the plain 2048 case fails the 11-bit range without
    // setting the type itself.
    for (const CanCase& c : cases) {
        EXPECT_EQ(messageOfRow(canTransmitSpec(), 0,
                               {{2, "0x100"}, {3, "2.0A (11 bits)"}, {4, "1"}, {9, "0"}}, c.row),
                  c.expected)
            << c.name;
    }
}

// Row 1 is disabled and holds a CobID far beyond any range. The test expects no message but two
// stored rows, so a disabled row is kept and skipped by every check.
TEST(CanChecks, DisabledRowsAreStoredAndNotChecked) {
    RuleTables tables(canReceiveSpec());
    setCells(tables.page(0), 1, {{1, "N"}, {2, "99999999999"}});
    setCells(tables.page(0), 2, {{1, "Y"}, {2, "1"}, {4, "1"}, {5, "0"}});
    EXPECT_EQ(firstMessage(tables), "");
    // Both rows count, the disabled one included.
    EXPECT_EQ(tables.storedRowCount(0), 2);
    // A used row without its CobID is refused, naming the row and the column.
    tables.page(0).setCell(2, 2, " ");
    // A single blank left in the CobID counts as empty here, since the row still holds other
    // values.
    EXPECT_EQ(firstMessage(tables),
              "Error row 2!! CobID is empty, but the row holds other values: fill it in or clear "
              "the row");
    // Clearing the whole row drops it from storage: only the disabled row 1 is left.
    tables.page(0).clearRow(2);
    EXPECT_EQ(firstMessage(tables), "");
    EXPECT_EQ(tables.storedRowCount(0), 1);
}

// Row 1 gives only COBID and Dim, so the other cells come from the load defaults. Row 2 sets
// OnTimer without Time and asks for OnCMD. Row 3 sets OnTimer with an empty Time.
TEST(CanDocument, TransmitLoadDefaultsAndOnCmdAlwaysN) {
    RuleTables tables(canTransmitSpec());
    ASSERT_TRUE(test::loadXml(tables,
                              "<Transmit_Frames><row COBID=\"1\" Dim=\"1\"/>"
                              "<row COBID=\"2\" OnTimer=\"Y\" OnCMD=\"Y\"/>"
                              "<row COBID=\"3\" OnTimer=\"Y\" Time=\"\"/></Transmit_Frames>")
                    .ok());
    const app::TextTable& table = tables.page(0);
    // Defaults for absent attributes: Enable Y, type 2.0A, OnChange Y, OnTimer N.
    EXPECT_EQ(table.cell(1, kSendEnable), "Y");
    EXPECT_EQ(table.cell(1, kSendType), "2.0A (11 bits)");
    EXPECT_EQ(table.cell(1, kSendOnChange), "Y");
    EXPECT_EQ(table.cell(1, kSendOnTimer), "N");
    // An absent Time stays empty while the timer is off.
    EXPECT_EQ(table.cell(1, kSendTime), "");
    // An absent Time becomes "0" when OnTimer is Y.
    EXPECT_EQ(table.cell(2, kSendTime), "0");
    // OnCMD="Y" in the document still loads as N.
    EXPECT_EQ(table.cell(2, kSendOnCmd), "N");
    EXPECT_EQ(table.cell(3, kSendTime), "");  // present and empty stays empty

    // Even a Y put straight into the table is saved as OnCMD="N", which the two searches below
    // check.
    tables.page(0).setCell(1, kSendOnCmd, "Y");
    const std::string xml = tables.document().toString();
    EXPECT_EQ(xml.find("OnCMD=\"Y\""), std::string::npos) << xml;
    // The saved row writes its attributes in this fixed order, with the empty Time kept as
    // Time="".
    EXPECT_NE(xml.find("<row Enable=\"Y\" COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" "
                       "OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\""),
              std::string::npos)
        << xml;
}

// A receive row with only COBID loads with TimeOut "0" and Enable "Y".
TEST(CanDocument, ReceiveMissingTimeoutIsZeroAndTheByteListIsShared) {
    RuleTables tables(canReceiveSpec());
    ASSERT_TRUE(test::loadXml(tables, "<Receive_Frames><row COBID=\"5\"/></Receive_Frames>").ok());
    EXPECT_EQ(tables.page(0).cell(1, kRecTimeOut), "0");
    EXPECT_EQ(tables.page(0).cell(1, kRecEnable), "Y");

    const app::TableSchema& receive = *canReceiveSpec()->pages[0].schema;
    const app::TableSchema& transmit = *canTransmitSpec()->pages[0].schema;
    // The items of byte 1 in the receive schema. They are reached through a handle, hence the ->
    // below.
    const app::ListItems& items = receive.column(kRecByte1).items;
    // 1501 items: "None" first, then the 1500 numbers 0 to 1499.
    ASSERT_EQ(items->size(), 1501u);
    EXPECT_EQ(items->front(), "None");
    EXPECT_EQ(items->back(), "1499");
    // Byte 8 (kRecByte1 + 7) and the transmit table's byte 1 must hold the very same items handle
    // as receive byte 1.
    EXPECT_EQ(receive.column(kRecByte1 + 7).items, items);
    EXPECT_EQ(transmit.column(kSendByte1).items, items);
}

// ---- KNX -------------------------------------------------------------------------

constexpr Cells kGoodKnx{{2, "1.1.20"}, {3, "1/2/3"}, {4, "Write"}, {5, "Normal"},
                         {6, "None"},   {13, "0"},    {14, "No"},   {15, "2"}};

// Each case changes a valid KNX row. Source 1.1.256 fails, while destination 0.0.0 passes. APCI
// takes "read" in any case or a number up to 1023. Priority must match its case exactly. Length is
// capped at 14 in byte mode and 112 in bit mode (14 × 8). With column 7 set (even as "y") the caps
// become 255 and 2040 (255 × 8).
TEST(KnxChecks, RowChecksInOrder) {
    const CanCase cases[] = {
        {"good row", {}, ""},
        {"bad source", {{2, "1.1.256"}}, rowMessage(1748, 1, 1749)},
        {"individual destination", {{3, "1.1.300"}}, rowMessage(1748, 1, 1750)},
        {"group destination", {{3, "32/1"}}, rowMessage(1748, 1, 1751)},
        {"individual destination 0.0.0", {{3, "0.0.0"}}, ""},
        {"apci read in small letters", {{4, "read"}}, ""},
        {"apci 1023", {{4, "1023"}}, ""},
        {"apci 1024", {{4, "1024"}}, rowMessage(1748, 1, 1752)},
        {"priority in small letters", {{5, "normal"}}, rowMessage(1748, 1, 1753)},
        {"no format", {{6, " "}}, rowMessage(1748, 1, 1754)},
        {"timer with poll time 0", {{11, "Y"}, {12, "0"}}, rowMessage(1748, 1, 1755)},
        {"position 1560", {{13, "1560"}}, rowMessage(1748, 1, 1756, "1559")},
        {"bit mode 8", {{14, "8"}}, rowMessage(1748, 1, 1757)},
        {"byte mode length 14", {{15, "14"}}, ""},
        {"byte mode length 15", {{15, "15"}}, rowMessage(1748, 1, 1758, "14")},
        {"extended byte mode length 255", {{7, "Y"}, {15, "255"}}, ""},
        {"bit mode length 113", {{14, "0"}, {15, "113"}}, rowMessage(1748, 1, 1758, "112")},
        {"extended bit mode length 2041",
         {{7, "y"}, {14, "0"}, {15, "2041"}},
         rowMessage(1748, 1, 1758, "2040")},
        {"bit 3 length 13 at 1558", {{13, "1558"}, {14, "3"}, {15, "13"}}, ""},
        {"bit 3 length 13 at 1559",
         {{13, "1559"}, {14, "3"}, {15, "13"}},
         rowMessage(1748, 1, 1759, "1560")},
        {"two bytes at 1559", {{13, "1559"}, {15, "2"}}, rowMessage(1748, 1, 1759, "1560")},
    };
    for (const CanCase& c : cases) {
        // kGoodKnx is the base row for every case, so an empty case list must pass.
        EXPECT_EQ(messageOfRow(knxAccessSpec(), 0, kGoodKnx, c.row), c.expected) << c.name;
    }
}

// Length 99 fails whenever the row is checked, so an empty message means the row was skipped. " Y"
// and "Y " are trimmed and enable the row. Lower-case "y" does not.
TEST(KnxChecks, OnlyAnUpperCaseYEnablesARow) {
    for (const auto& [enable, checked] : {std::pair{" Y", true}, std::pair{"Y ", true},
                                          std::pair{"y", false}, std::pair{"N", false}}) {
        // The row is checked exactly when the message is not empty.
        EXPECT_EQ(messageOfRow(knxAccessSpec(), 0, kGoodKnx, {{1, enable}, {15, "99"}}).empty(),
                  !checked)
            << "[" << enable << "]";
    }
}

// Row 1 has no Enable, a lower-case priority and no Format, Length or command flags. Row 2
// disables itself and asks for On_Command.
TEST(KnxDocument, PriorityAndMissingAttributesTakeTheirDefaults) {
    RuleTables tables(knxAccessSpec());
    ASSERT_TRUE(test::loadXml(tables,
                              "<BACnet_to_KNX><KNX_in_Write>"
                              "<row Source_Address=\"1.1.1\" Priority=\"normal\"/>"
                              "<row Enable=\"N\" Source_Address=\"1.1.2\" Priority=\"Low\" "
                              "On_Command=\"Y\"/></KNX_in_Write></BACnet_to_KNX>")
                    .ok());
    const app::TextTable& table = tables.page(0);
    EXPECT_EQ(table.cell(1, kKnxEnable), "Y");
    // The load writes "normal" as "Normal", although the row check refuses the lower-case form.
    EXPECT_EQ(table.cell(1, kKnxPriority), "Normal");
    EXPECT_EQ(table.cell(1, kKnxFormat), "None");
    EXPECT_EQ(table.cell(1, kKnxOnCommand), "N");
    EXPECT_EQ(table.cell(1, kKnxOnTimer), "N");
    EXPECT_EQ(table.cell(1, kKnxLength), "");
    EXPECT_EQ(table.cell(2, kKnxEnable), "N");
    EXPECT_EQ(table.cell(2, kKnxPriority), "Low");
    // On_Command="Y" is kept here, unlike the CAN transmit OnCMD.
    EXPECT_EQ(table.cell(2, kKnxOnCommand), "Y");

    // The same tables are loaded again from a document without the KNX_in_Write element. The load
    // fails with a message naming that element.
    const Status status = test::loadXml(tables, "<BACnet_to_KNX><Other/></BACnet_to_KNX>");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("KNX_in_Write"), std::string::npos);
}

}  // namespace
}  // namespace sw::rules
