/*
 * Tests that importing one connection of an EDS file fills the first free row of a slave table:
 * byte ranges, instances, connection points, header sizes, electronic key, data segment and the
 * decoded target configuration. Most tests read the fixture with fixtureFile, pick a connection by
 * name with connection, import it into a table and compare every column against a snapshot taken
 * before, via expectRow. Other tests cover a full table, a file without identity, a missing file
 * or a folder, and how ranges and the poll time are derived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/test_support.h"
#include "core/enip/eds_import.h"
#include "target_config_samples.h"

using namespace sw::enip;

namespace {

const std::string kFixture = std::string(SW_TEST_DATA_DIR) + "/eds/import.eds";
// The import of the fixture's "Exclusive Owner" connection returns exactly this note.
constexpr const char* kNoRpiNote = "Time Poll left empty: the EDS file gives no RPI.";
// The electronic key text every import from the fixture writes; it is compared as a whole string.
constexpr const char* kImportKey = "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x01";

// A read failure is recorded without stopping the test, and an empty file is returned so later
// expectations fail instead of dereferencing an error.
EdsImportFile fixtureFile() {
    auto file = readEdsImportFile(kFixture);
    if (!file) ADD_FAILURE() << file.error().message;
    return file ? *file : EdsImportFile{};
}

const TConnData& connection(const EdsImportFile& file, const std::string& name) {
    for (const TConnData& c : file.connections.List_Conn) {
        // Connection names are kept with their surrounding double quotes, so the searched name is
        // quoted before comparing.
        if (c.ConnName == "\"" + name + "\"") return c;
    }
    // An unknown name throws, which gtest reports as a failure of the calling test.
    throw std::runtime_error("no connection " + name);
}

// The table a user might have when importing: row 1 has an address, row 2 an
// earlier import (Instance T > O set, no address yet), row 3 is free but
// holds texts and a configuration of its own.
SlaveTable busyTable() {
    SlaveTable t;
    t.setCell(1, kColIpAddress, "192.168.1.10");
    t.setCell(2, kColInstanceTO, "1");
    // An address of blanks only counts as no address, which is why row 3 is the first free row.
    t.setCell(3, kColIpAddress, "  ");
    t.setCell(3, kColMnemonic, "drive");
    t.setCell(3, kColEnableElectronicKey, "Y");
    t.setCell(3, kColElectronicKey, "1,2,3,4,5,6,7,8");
    t.setCell(3, kColEnableDataSegment, "Y");
    t.setCell(3, kColDataSegment, "9,9");
    // A configuration from another file, which an import into row 3 replaces or drops.
    t.setTargetConfig(3, test::sampleTargetConfig("old.eds"));
    return t;
}

// The cells of `row` with the ones the import may set replaced by `expected`.
void expectRow(const SlaveTable& actual, const SlaveTable& before, int row,
               const std::map<int, std::string>& expected) {
    // Columns 1 to 19 are checked; every column not named in `expected` must be unchanged.
    for (int c = 1; c <= 19; ++c) {
        const auto it = expected.find(c);
        EXPECT_EQ(actual.cell(row, c), it == expected.end() ? before.cell(row, c) : it->second)
            << "column " << c;
    }
}

}  // namespace

TEST(EdsImport, FillsTheFirstRowWithoutAddressAndInstance) {
    const EdsImportFile file = fixtureFile();
    SlaveTable table = busyTable();
    const SlaveTable before = table;

    // Row 1 has an address and row 2 an instance, so the import lands in row 3; the mnemonic and
    // enable flags there are kept.
    const auto result = importEdsConnection(table, file, connection(file, "Exclusive Owner"));

    EXPECT_EQ(result.status, EdsImportStatus::Imported);
    EXPECT_EQ(result.row, 3);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.note, kNoRpiNote);
    expectRow(table, before, 3,
              {{kColStartInput, "0"},
               {kColNumInput, "8"},
               {kColStartOutput, "0"},
               {kColNumOutput, "4"},
               {kColInstanceTO, "100"},
               {kColConnectionPointTO, "100"},
               {kColInstanceOT, "100"},
               {kColConnectionPointOT, "150"},
               {kColDimHeaderTO, "Default"},
               {kColDimHeaderOT, "Default"},
               {kColElectronicKey, kImportKey},
               {kColDataSegment, "0x34,0x12,0x01,0x00"}});
    ASSERT_TRUE(table.targetConfig(3).has_value());
    const TTargetConfig& config = *table.targetConfig(3);
    EXPECT_EQ(config.FileName, kFixture);
    // The size "4" matches the four bytes written to the data segment column.
    EXPECT_EQ(config.Size, "4");
    EXPECT_EQ(config.Format, "Assem100");
    EXPECT_EQ(config.AO_Name, "Config");
    ASSERT_EQ(config.ListParamObject.size(), 2u);
    EXPECT_EQ(config.ListParamObject[1].EnumString,
              (std::vector<std::string>{"Off", "On", "Auto"}));
    // Nothing else in the table moved.
    for (int r : {1, 2, 4}) expectRow(table, before, r, {});
    EXPECT_EQ(table.targetConfig(4), std::nullopt);
}

TEST(EdsImport, SecondImportTakesTheNextRowAndNonDefaultHeadersShowTheirNumbers) {
    const EdsImportFile file = fixtureFile();
    SlaveTable table;
    const SlaveTable before = table;
    // In an empty table the first import takes row 1, which makes row 2 the next free row.
    EXPECT_EQ(importEdsConnection(table, file, connection(file, "Exclusive Owner")).row, 1);

    const auto result = importEdsConnection(table, file, connection(file, "Listen Only"));

    EXPECT_EQ(result.status, EdsImportStatus::Imported);
    EXPECT_EQ(result.row, 2);
    // Its ranges follow those of the first import.
    expectRow(table, before, 2,
              {{kColStartInput, "8"},
               {kColNumInput, "8"},
               {kColStartOutput, "4"},
               {kColNumOutput, "4"},
               {kColInstanceTO, "1"},
               {kColConnectionPointTO, "100"},
               {kColInstanceOT, "1"},
               {kColConnectionPointOT, "101"},
               {kColDimHeaderTO, "3"},
               {kColDimHeaderOT, "1"},
               {kColElectronicKey, kImportKey}});
    // "Listen Only" names no assembly, so no target configuration is stored.
    EXPECT_EQ(table.targetConfig(2), std::nullopt);
}

TEST(EdsImport, ConnectionWithoutAssemblyDropsTheRowsConfigurationAndDataSegment) {
    const EdsImportFile file = fixtureFile();
    SlaveTable table = busyTable();

    const auto result = importEdsConnection(table, file, connection(file, "Listen Only"));

    EXPECT_EQ(result.row, 3);
    EXPECT_EQ(table.cell(3, kColDataSegment), "");
    // Only the data segment text is cleared; the enable flag the user set stays "Y".
    EXPECT_EQ(table.cell(3, kColEnableDataSegment), "Y");
    EXPECT_EQ(table.targetConfig(3), std::nullopt);
}

TEST(EdsImport, UndecodableAssemblyKeepsTheCopiedValuesAndReportsTheParameter) {
    const EdsImportFile file = fixtureFile();
    SlaveTable table = busyTable();
    const SlaveTable before = table;

    // "Broken Config" names an assembly whose parameter Param9 does not decode.
    const auto result = importEdsConnection(table, file, connection(file, "Broken Config"));

    // The status reports the failure, yet the row is still filled with everything but the data
    // segment.
    EXPECT_EQ(result.status, EdsImportStatus::TargetConfigFailed);
    EXPECT_EQ(result.row, 3);
    EXPECT_NE(result.message.find("Assem101"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("Param9"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("Row 3 was filled without a data segment."), std::string::npos)
        << result.message;
    expectRow(table, before, 3,
              {{kColStartInput, "0"},
               {kColNumInput, "8"},
               {kColStartOutput, "0"},
               {kColNumOutput, "4"},
               {kColInstanceTO, "1"},
               {kColConnectionPointTO, "100"},
               {kColInstanceOT, "1"},
               {kColConnectionPointOT, "101"},
               {kColDimHeaderTO, "Default"},
               {kColDimHeaderOT, "Default"},
               {kColElectronicKey, kImportKey},
               {kColDataSegment, ""}});
    EXPECT_EQ(table.targetConfig(3), std::nullopt);
}

TEST(EdsImport, FullTableIsLeftAlone) {
    const EdsImportFile file = fixtureFile();
    SlaveTable table;
    for (int r = 1; r <= kSlaveRows; ++r) {
        // Odd rows get an address and even rows an instance, so no row is free.
        table.setCell(r, r % 2 ? kColIpAddress : kColInstanceTO, "x");
    }
    const SlaveTable before = table;

    const auto result = importEdsConnection(table, file, connection(file, "Exclusive Owner"));

    // A default result signals that nothing was imported; the table must be untouched.
    EXPECT_EQ(result, EdsImportResult{});
    EXPECT_TRUE(table == before);
}

// Without an identity section there is no key to write, so a key typed by hand survives.
TEST(EdsImport, FileWithoutIdentityKeepsTheKeyCell) {
    sw::test::TempDir dir;
    const auto path = dir / "anonymous.eds";
    sw::test::writeBytes(
        path,
        "[Connection Manager]\n"
        "Connection1 = 0,0x44640405,,,,,,,,,,,\"A\",\"\",\"20 04 24 01 2C 65 2C 64\";\n");
    const auto file = readEdsImportFile(path.string());
    ASSERT_TRUE(file) << file.error().message;
    ASSERT_EQ(file->connections.List_Conn.size(), 1u);
    SlaveTable table;
    table.setCell(1, kColElectronicKey, "typed by hand");

    EXPECT_EQ(importEdsConnection(table, *file, file->connections.List_Conn[0]).row, 1);
    EXPECT_EQ(table.cell(1, kColElectronicKey), "typed by hand");
}

TEST(EdsImport, MissingFileListsNothingAndUnreadableFileIsAnError) {
    sw::test::TempDir dir;
    const auto missing = readEdsImportFile((dir / "none.eds").string());
    // A missing file is not an error: it just yields no connections.
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->connections.List_Conn.empty());

    // A folder exists but is no file.
    const auto folder = readEdsImportFile(dir.path().string());
    // A folder is refused, and the message names it.
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.error().message.find(dir.path().filename().string()), std::string::npos)
        << folder.error().message;
}

// The byte ranges and the poll time the import fills, and when it leaves them.
TEST(EdsImport, RangesAndPollTimeComeFromTheConnection) {
    TConnData conn;
    // The base connection: 20 bytes T > O go to Num In, 10 bytes O > T to Num Out.
    conn.InstanceTO = conn.InstanceOT = 1;
    conn.SizeOT = 10;
    conn.SizeTO = 20;
    // RPIs are in microseconds and the poll cell in milliseconds: 2500 becomes "3".
    conn.RpiOT = 2500;  // 2.5 ms: rounded up
    EdsImportFile file;
    struct Case {
        const char* name;
        std::function<void(SlaveTable&)> before;
        std::function<void(TConnData&)> change;
        std::vector<std::string> cells;  // Start In, Num In, Start Out, Num Out, Time Poll
        // Whether the import must return a non-empty note.
        bool noted;
    } const cases[] = {
        {"an empty table",
         [](SlaveTable&) {},
         [](TConnData&) {},
         {"0", "20", "0", "10", "3"},
         false},
        {"after the ranges of the enabled rows",
         [](SlaveTable& t) {
             // Row 1 is enabled with an address, so its ranges count: inputs 100 + 50 = 150,
             // outputs 0 + 7 = 7 give the new starts.
             t.setCell(1, kColIpAddress, "10.0.0.1");
             t.setCell(1, kColStartInput, "100");
             t.setCell(1, kColNumInput, "50");
             t.setCell(1, kColStartOutput, "0");
             t.setCell(1, kColNumOutput, "7");
         },
         [](TConnData&) {},
         {"150", "20", "7", "10", "3"},
         false},
        {"a disabled row does not count",
         [](SlaveTable& t) {
             // With Enable "N" row 1 is skipped, though its input range would reach 1400.
             t.setCell(1, kColEnable, "N");
             t.setCell(1, kColIpAddress, "10.0.0.1");
             t.setCell(1, kColStartInput, "0");
             t.setCell(1, kColNumInput, "1400");
         },
         [](TConnData&) {},
         {"0", "20", "0", "10", "3"},
         false},
        {"over the 1438-byte total",
         [](SlaveTable& t) {
             t.setCell(1, kColIpAddress, "10.0.0.1");
             t.setCell(1, kColStartInput, "0");
             // Row 1 uses 1420 input bytes; 1420 + 20 = 1440 exceeds 1438, so all four range cells
             // stay empty and a note is given, while the poll time is still set.
             t.setCell(1, kColNumInput, "1420");
         },
         [](TConnData&) {},
         {"", "", "", "", "3"},
         true},
        {"a size the file does not give",
         [](SlaveTable&) {},
         [](TConnData& c) { c.SizeTO.reset(); },
         {"", "", "", "", "3"},
         true},
        {"a cell the user filled keeps all four",
         [](SlaveTable& t) { t.setCell(1, kColNumOutput, "2"); },
         [](TConnData&) {},
         {"", "", "", "2", "3"},
         false},
        {"the T>O RPI when O>T has none",
         [](SlaveTable&) {},
         [](TConnData& c) {
             c.RpiOT.reset();
             // With no O > T RPI the T > O one is used: 10000 becomes "10".
             c.RpiTO = 10000;
         },
         {"0", "20", "0", "10", "10"},
         false},
        {"no RPI",
         [](SlaveTable&) {},
         [](TConnData& c) { c.RpiOT.reset(); },
         {"0", "20", "0", "10", ""},
         true},
        {"a poll time typed by hand stays",
         [](SlaveTable& t) { t.setCell(1, kColTimePoll, "77"); },
         [](TConnData&) {},
         {"0", "20", "0", "10", "77"},
         false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh table and a copy of the base connection.
        SlaveTable table;
        c.before(table);
        TConnData changed = conn;
        c.change(changed);
        // The free row is computed before the import so the result row can be checked against it.
        const int row = firstFreeSlaveRow(table);
        const auto result = importEdsConnection(table, file, changed);
        ASSERT_EQ(result.row, row) << c.name;
        const std::vector<std::string> cells = {
            table.cell(row, kColStartInput), table.cell(row, kColNumInput),
            table.cell(row, kColStartOutput), table.cell(row, kColNumOutput),
            table.cell(row, kColTimePoll)};
        EXPECT_EQ(cells, c.cells) << c.name;
        // A note must appear exactly in the cases marked as noted.
        EXPECT_EQ(!result.note.empty(), c.noted) << c.name << ": " << result.note;
    }
}
