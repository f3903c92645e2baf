/*
 * Tests the slave table's CSV export and import. A table exported with slaveTableCsv and imported
 * back must give the same XML document. An import puts each target configuration on the row whose
 * connection still matches and drops it otherwise. An append import keeps the existing rows and
 * rejects a file with more rows than the table has free.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/enip/slave_table_csv.h"
#include "target_config_samples.h"

namespace sw::enip {
namespace {

// Rows 1..rows enabled with addresses 10.0.0.<row> and a configuration on
// rows 1 and 2.
SlaveTable sample(int rows) {
    SlaveTable table;
    for (int r = 1; r <= rows; ++r) {
        table.setCell(r, kColIpAddress, "10.0.0." + std::to_string(r));
        table.setCell(r, kColInstanceTO, "1");
        // The mnemonic holds a comma and double quotes, and the CSV text must carry them through
        // unchanged for the round trip to match.
        table.setCell(r, kColMnemonic, "slave, \"" + std::to_string(r) + "\"");
    }
    table.setTargetConfig(1, test::sampleTargetConfig("one.eds"));
    table.setTargetConfig(2, test::sampleTargetConfig("two.eds"));
    return table;
}

TEST(SlaveTableCsv, RoundTripKeepsTheDocument) {
    const SlaveTable table = sample(3);
    // With false the file's rows replace the table's rows instead of following the used ones; the
    // append test below passes true.
    auto back = importSlaveCsv(table, slaveTableCsv(table), false);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_TRUE(back->notes.empty());
    // Comparing the serialized XML checks every cell and every target configuration at once.
    EXPECT_EQ(slaveTableDocument(back->table).toString(), slaveTableDocument(table).toString());
}

TEST(SlaveTableCsv, ConfigurationsFollowTheirConnectionOrAreDropped) {
    const SlaveTable table = sample(3);
    // Rows 1 and 2 swapped, row 1's connection point changed.
    std::string file =
        "IP_Address;Instance_T_O;Connection_Point_T_O\n10.0.0.2;1;\n10.0.0.1;1;100\n";
    auto imported = importSlaveCsv(table, file, false);
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    // File row 1 carries row 2's address with an unchanged connection, so row 2's configuration
    // moves up to row 1. File row 2 carries row 1's address with connection point 100, where the
    // original had none, so row 1's configuration is dropped with one note.
    EXPECT_EQ(imported->table.targetConfig(1), table.targetConfig(2));
    EXPECT_FALSE(imported->table.targetConfig(2));
    ASSERT_EQ(imported->notes.size(), 1u);
    EXPECT_EQ(imported->notes[0].rfind("row 1: the target configuration was dropped", 0), 0u);
    // Rows after the file's rows are fresh: enabled and empty.
    EXPECT_EQ(imported->table.cell(3, kColEnable), "Y");
    EXPECT_EQ(imported->table.cell(3, kColIpAddress), "");
}

TEST(SlaveTableCsv, AppendKeepsTheTableAndItsRowLimit) {
    const SlaveTable table = sample(8);
    const std::string file = "IP_Address\n10.0.0.9\n10.0.0.10\n";
    // Rows 1..8 are used, so the two file rows land in rows 9 and 10 of the ten-row table.
    auto appended = importSlaveCsv(table, file, true);
    ASSERT_TRUE(appended.ok()) << appended.error().message;
    EXPECT_EQ(appended->table.cell(10, kColIpAddress), "10.0.0.10");
    EXPECT_EQ(appended->table.targetConfig(1), table.targetConfig(1));

    auto full = importSlaveCsv(table, file + "10.0.0.11\n", true);
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error().message.rfind("line 4, column 1: the table has room for 2 rows", 0), 0u)
        << full.error().message;
}

}  // namespace
}  // namespace sw::enip
