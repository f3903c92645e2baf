/*
 * Tests the slave table model: its fresh state, the validation done by Controllo_dati, and row
 * editing with delete, insert, copy and paste. Validation walks the enabled rows in order and runs
 * a fixed sequence of cell checks on each. It then checks the input and output byte totals and
 * returns the first failure as an error message built from numbered texts. Marker texts that spell
 * out their own index let each expectation show which texts and which row number a message was
 * built from. The row tests check that target configurations move with their rows, and that
 * pasting over a used row or deleting asks the prompter first.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/enip/slave_table.h"
#include "target_config_samples.h"

using namespace sw::enip;

namespace {

// Every text is "#<index>", so a message names the indexes it was built from.
const sw::lang::StringTable& markerTexts() {
    // Built once on first use and shared by every call to check that relies on its default
    // argument.
    static const sw::lang::StringTable texts = [] {
        sw::lang::StringTable t;
        for (int i = 0; i < sw::lang::StringTable::kSize; ++i)
            t.setText(i, "#" + std::to_string(i));
        return t;
    }();
    return texts;
}

void fillValidRow(SlaveTable& t, int row) {
    // A row that passes every check: enabled, a complete address, counts in range, poll time 100,
    // both header sizes Default and both byte-list boxes off.
    const char* cells[] = {
        "Y",   "192.168.1.10", "0",       "10", "0", "10", "100", "1", "100",  "1",
        "101", "Default",      "Default", "N",  "",  "N",  "",    "N", "slave"};
    for (int c = 1; c <= 19; ++c) t.setCell(row, c, cells[c - 1]);
}

std::string check(const SlaveTable& t, const sw::lang::StringTable& texts = markerTexts()) {
    // No message means the table passed. Mapping that to "" lets the table-driven cases compare a
    // single string.
    const auto message = Controllo_dati(t, texts);
    if (!message) return "";
    EXPECT_EQ(message->kind, sw::MessageKind::Error);
    return message->text;
}

std::string byteList(int count) {
    std::string out;
    // Comma-separated numbers counting up from 0 and wrapping at 256; for example count 3 gives
    // "0,1,2". The tests use it to reach the data segment length limit.
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(i % 256);
    return out;
}

TTargetConfig sampleConfig(const std::string& name) {
    return sw::enip::test::sampleTargetConfig("/eds/" + name + ".eds");
}

}  // namespace

TEST(SlaveTableModel, FreshTableHasTenEnabledEmptyRows) {
    const SlaveTable t;
    for (int r = 1; r <= kSlaveRows; ++r) {
        EXPECT_EQ(t.cell(r, kColEnable), "Y");
        for (int c = 2; c <= 19; ++c) EXPECT_EQ(t.cell(r, c), "") << r << "," << c;
        EXPECT_FALSE(t.targetConfig(r));
    }
    EXPECT_EQ(check(t), "");  // the first row without an address ends the checks
    EXPECT_EQ(slaveTableSchema()->column(kColDimHeaderTO).defaultText, "Default");
    EXPECT_EQ(slaveTableSchema()->column(kColMnemonic).attribute, "Mnemonic");
}

TEST(SlaveTableValidation, ChecksEachEnabledRowInOrder) {
    // Each case spoils one cell of row 3 among three valid rows. A message is text 831, the row
    // number and the failing check's text, joined without separators, so "#8313#837" is check 837
    // failing on row 3.
    struct Case {
        const char* what;
        int column;
        std::string value;
        const char* expected;  // "" when the table passes
    } const cases[] = {
        {"bad address", kColIpAddress, "192.168.1",
         "#831"
         "3"
         "#832"},
        {"address with blanks", kColIpAddress, " 10 . 0 . 0 . 1 ", ""},
        {"start input -1", kColStartInput, "-1", "#8313#833"},
        {"num input empty", kColNumInput, "", "#8313#834"},
        {"start output 65536", kColStartOutput, "65536", "#8313#835"},
        {"num output text", kColNumOutput, "x", "#8313#836"},
        {"poll 0", kColTimePoll, "0", "#8313#837"},
        {"poll 1", kColTimePoll, "1", ""},
        {"poll max", kColTimePoll, "100000000", ""},
        {"poll above max", kColTimePoll, "100000001", "#8313#837"},
        {"poll trailing blank", kColTimePoll, "12 ", "#8313#837"},
        {"poll leading blank", kColTimePoll, " 12", ""},
        {"poll hex", kColTimePoll, "0x10", ""},
        {"instance T>O", kColInstanceTO, "65536", "#8313#845"},
        {"point T>O", kColConnectionPointTO, "-5", "#8313#851"},
        {"instance O>T", kColInstanceOT, "a", "#8313#846"},
        {"point O>T", kColConnectionPointOT, "", "#8313#852"},
        {"header lower case", kColDimHeaderTO, "default", ""},
        {"header blanks", kColDimHeaderTO, " Default ", ""},
        {"header upper", kColDimHeaderOT, "DEFAULT", ""},
        {"header 7", kColDimHeaderTO, "7", ""},
        {"header 8 T>O", kColDimHeaderTO, "8", "#8313#857"},
        {"header 8 O>T", kColDimHeaderOT, "8", "#8313#858"},
        {"header empty", kColDimHeaderTO, "", "#8313#857"},
        {"key not enabled: not checked", kColElectronicKey, "junk", ""},
        {"data not enabled: not checked", kColDataSegment, "junk", ""},
    };
    // Rows 1 and 2 are valid, so any message must come from row 3. This proves the checks pass
    // over good rows and reach later ones.
    for (const auto& c : cases) {
        SlaveTable t;
        fillValidRow(t, 1);
        fillValidRow(t, 2);
        fillValidRow(t, 3);
        // The cases fix the parsing rules. Blanks inside an address are ignored, and the poll time
        // must lie in 1..100000000. A leading blank and a 0x prefix are accepted, but a trailing
        // blank is not. Header sizes take 0..7 or Default in any letter case and padding. Byte
        // lists are not checked while their box is off.
        t.setCell(3, c.column, c.value);
        EXPECT_EQ(check(t), c.expected) << c.what;
    }
}

TEST(SlaveTableValidation, FixedOrderOfTheRowChecks) {
    // Every cell of row 2 wrong; mending them one at a time in the order of
    // the checks must reveal the checks one after the other.
    SlaveTable t;
    fillValidRow(t, 1);
    // Each step gives a column, a value that passes its check, and the message expected before
    // that value is set.
    struct Step {
        int column;
        const char* good;
        const char* expected;
    } const steps[] = {
        {kColIpAddress, "1.2.3.4", "#8312#832"},
        {kColStartInput, "0", "#8312#833"},
        {kColNumInput, "0", "#8312#834"},
        {kColStartOutput, "0", "#8312#835"},
        {kColNumOutput, "0", "#8312#836"},
        {kColTimePoll, "1", "#8312#837"},
        {kColInstanceTO, "1", "#8312#845"},
        {kColConnectionPointTO, "1", "#8312#851"},
        {kColInstanceOT, "1", "#8312#846"},
        {kColConnectionPointOT, "1", "#8312#852"},
        {kColDimHeaderTO, "0", "#8312#857"},
        {kColDimHeaderOT, "0", "#8312#858"},
        {kColElectronicKey, "1,2,3,4,5,6,7,8", "#8312#871"},
        {kColDataSegment, "1", "#8312#874"},
    };
    // Every cell of row 2 starts bad. The two boxes are then switched on with empty lists, so the
    // byte-list checks fail too.
    for (int c = 2; c <= 19; ++c) t.setCell(2, c, "bad");
    t.setCell(2, kColEnableElectronicKey, "Y");
    t.setCell(2, kColElectronicKey, "");
    t.setCell(2, kColEnableDataSegment, "Y");
    t.setCell(2, kColDataSegment, "");
    // The loop checks first and mends afterwards, so each pass sees the next check in the sequence
    // fail. Any reordering of the checks breaks this test.
    for (const Step& step : steps) {
        EXPECT_EQ(check(t), step.expected);
        t.setCell(2, step.column, step.good);
    }
    // With all fourteen columns mended, the table passes.
    EXPECT_EQ(check(t), "");
}

TEST(SlaveTableValidation, ByteListCells) {
    // Each case switches on one list in row 1 and sets its text. An electronic key needs exactly
    // eight items and a data segment at most 510. Items must be 0..255 and may carry blanks or a
    // 0x prefix, and empty items fail. Y or y turns a box on, while " Y" does not.
    struct Case {
        const char* what;
        int enableColumn;
        const char* enable;
        int listColumn;
        std::string list;
        const char* expected;
    } const cases[] = {
        {"key 1..8", kColEnableElectronicKey, "Y", kColElectronicKey, "1,2,3,4,5,6,7,8", ""},
        {"key as import writes it", kColEnableElectronicKey, "y", kColElectronicKey,
         " 0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x02 ", ""},
        {"key 7 bytes", kColEnableElectronicKey, "Y", kColElectronicKey, "1,2,3,4,5,6,7",
         "#8311#870"},
        {"key byte 256", kColEnableElectronicKey, "Y", kColElectronicKey, "1,2,3,256,5,6,7,8",
         "#8311#869"},
        {"key empty", kColEnableElectronicKey, "Y", kColElectronicKey, "  ", "#8311#871"},
        {"data 510", kColEnableDataSegment, "Y", kColDataSegment, byteList(510), ""},
        {"data 511", kColEnableDataSegment, "Y", kColDataSegment, byteList(511), "#8311#873"},
        {"data two commas", kColEnableDataSegment, "Y", kColDataSegment, "1,,2", "#8311#872"},
        {"data empty", kColEnableDataSegment, "Y", kColDataSegment, "", "#8311#874"},
        {"enable with blank is off", kColEnableDataSegment, " Y", kColDataSegment, "", ""},
    };
    for (const auto& c : cases) {
        SlaveTable t;
        fillValidRow(t, 1);
        t.setCell(1, c.enableColumn, c.enable);
        t.setCell(1, c.listColumn, c.list);
        EXPECT_EQ(check(t), c.expected) << c.what;
    }
}

TEST(SlaveTableValidation, WalkSkipsDisabledAndBlankRows) {
    SlaveTable t;
    fillValidRow(t, 1);
    fillValidRow(t, 2);
    t.setCell(2, kColEnable, "N");
    t.setCell(2, kColIpAddress, "garbage");
    t.setCell(2, kColNumInput, "1400");  // not counted either
    fillValidRow(t, 3);
    t.setCell(3, kColEnable, " Y");  // not "Y": skipped
    t.setCell(3, kColTimePoll, "0");
    t.setCell(4, kColIpAddress, "  ");  // enabled and blank: left out
    fillValidRow(t, 5);
    t.setCell(5, kColTimePoll, "0");  // below the blank row: still checked
    // The first failure reported is row 5's, which proves rows 2, 3 and 4 were passed over.
    EXPECT_EQ(check(t), "#8315#837");
    t.setCell(5, kColTimePoll, "100");
    EXPECT_EQ(check(t), "");
    // A row that holds values but no address cannot be saved, enabled or not.
    t.setCell(4, kColEnable, "N");
    t.setCell(4, kColMnemonic, "pump");
    // A row with values but no address gives a different message: text 831, row number 4, then
    // texts 1105, 816 and 1106.
    EXPECT_EQ(check(t), "#8314#1105#816#1106");
}

TEST(SlaveTableValidation, TotalsOfTheEnabledRows) {
    SlaveTable t;
    // Ten valid rows with 143 input and 143 output bytes each give totals of 1430.
    for (int r = 1; r <= kSlaveRows; ++r) {
        fillValidRow(t, r);
        t.setCell(r, kColNumInput, "143");
        t.setCell(r, kColNumOutput, "143");
    }
    EXPECT_EQ(check(t), "");  // 1430 each
    // Row 10 at 151 brings the input total to 9 × 143 + 151 = 1438, the largest total accepted.
    t.setCell(10, kColNumInput, "151");
    EXPECT_EQ(check(t), "");  // exactly 1438
    t.setCell(10, kColNumInput, "152");
    t.setCell(10, kColNumOutput, "152");  // 1439 each: the input total is reported first
    // An empty StringTable yields the default English texts, so the 1438 limit shows in the
    // message.
    EXPECT_EQ(check(t, sw::lang::StringTable{}),
              "Error!! The Total Number of Input Bytes must be between 0 and 1438");
    // With the input total back at 1287, only the output total of 1439 is left to report.
    t.setCell(10, kColNumInput, "0");
    EXPECT_EQ(check(t, sw::lang::StringTable{}),
              "Error!! The Total Number of Output Bytes must be between 0 and 1438");
}

TEST(SlaveTableValidation, RowMessagesRunTogether) {
    SlaveTable t;
    fillValidRow(t, 1);
    fillValidRow(t, 2);
    fillValidRow(t, 3);
    t.setCell(3, kColIpAddress, "10.0.0.256");
    // The default texts show the row number set between the two texts with no separator of its
    // own.
    EXPECT_EQ(check(t, sw::lang::StringTable{}),
              "Error row 3!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)");
}

TEST(SlaveTableRows, TargetConfigurationsFollowTheirRows) {
    SlaveTable t;
    // Only even rows get configurations, each named after its starting row, so a FileName tells
    // where it came from.
    for (int r = 1; r <= kSlaveRows; ++r) {
        t.setCell(r, kColMnemonic, "m" + std::to_string(r));
        if (r % 2 == 0) t.setTargetConfig(r, sampleConfig(std::to_string(r)));
    }
    // Delete row 4: rows 5..10 move up, row 10 empties.
    t.deleteRow(4);
    // Old row 5 had no configuration, so row 4 now has none. The configurations of old rows 6 and
    // 10 now sit in rows 5 and 9.
    EXPECT_EQ(t.cell(4, kColMnemonic), "m5");
    EXPECT_FALSE(t.targetConfig(4));
    EXPECT_EQ(t.targetConfig(5)->FileName, "/eds/6.eds");
    EXPECT_EQ(t.targetConfig(9)->FileName, "/eds/10.eds");
    EXPECT_FALSE(t.targetConfig(10));
    EXPECT_EQ(t.cell(10, kColMnemonic), "");

    // Insert at row 2: row 2 becomes enabled and empty without configuration,
    // what was row 10 is lost.
    t.setTargetConfig(10, sampleConfig("last"));
    // Row 10 holds last.eds before the insert. The insert pushes it off the end, so no row may
    // still carry it.
    t.insertRow(2);
    EXPECT_EQ(t.cell(2, kColEnable), "Y");
    EXPECT_EQ(t.cell(2, kColMnemonic), "");
    EXPECT_FALSE(t.targetConfig(2));
    EXPECT_EQ(t.targetConfig(3)->FileName, "/eds/2.eds");
    EXPECT_EQ(t.targetConfig(10)->FileName, "/eds/10.eds");  // was row 9
    for (int r = 1; r <= kSlaveRows; ++r) {
        if (t.targetConfig(r)) {
            EXPECT_NE(t.targetConfig(r)->FileName, "/eds/last.eds");
        }
    }
    // Deleting or inserting at the last row only clears it.
    t.insertRow(10);
    EXPECT_FALSE(t.targetConfig(10));
    EXPECT_EQ(t.cell(10, kColEnable), "Y");
}

TEST(SlaveTableRows, PasteKeepsTheRowsOwnConfiguration) {
    SlaveTable t;
    fillValidRow(t, 1);
    t.setCell(1, kColDataSegment, "1,2,3");
    t.setTargetConfig(1, sampleConfig("one"));
    t.setTargetConfig(2, sampleConfig("two"));
    sw::app::CopyBuffer buffer;
    // Only cells go into the buffer. Row 1's configuration must not travel with the paste.
    t.copyRow(1, buffer);
    sw::test::ScriptedPrompter prompter;
    // Row 2 receives row 1's cells, including the data segment, while two.eds stays with row 2 and
    // one.eds with row 1.
    ASSERT_TRUE(t.pasteRow(2, true, buffer, sw::lang::StringTable{}, prompter));
    EXPECT_EQ(t.cell(2, kColDataSegment), "1,2,3");
    EXPECT_EQ(t.targetConfig(2)->FileName, "/eds/two.eds");
    EXPECT_TRUE(prompter.asked.empty());  // row 2 held only check boxes

    // Pasting an empty row over a used one asks first; the configuration stays.
    t.copyRow(3, buffer);
    // The single scripted answer true accepts the one question, so the paste goes ahead and clears
    // row 1's data segment.
    prompter.answers = {true};
    ASSERT_TRUE(t.pasteRow(1, true, buffer, sw::lang::StringTable{}, prompter));
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(t.cell(1, kColDataSegment), "");
    EXPECT_EQ(t.targetConfig(1)->FileName, "/eds/one.eds");
}

TEST(SlaveTableRows, DeleteAsksForTheRowNumber) {
    SlaveTable t;
    t.setCell(3, kColMnemonic, "three");
    t.setCell(4, kColMnemonic, "four");
    t.setTargetConfig(3, sampleConfig("3"));
    sw::test::ScriptedPrompter prompter;
    // The answers are used in order. The first call is refused and changes nothing, and the second
    // is accepted and deletes row 3.
    prompter.answers = {false, true};
    const sw::lang::StringTable texts;
    EXPECT_FALSE(confirmDeleteRow(t, 3, texts, prompter));
    EXPECT_EQ(t.cell(3, kColMnemonic), "three");
    EXPECT_TRUE(confirmDeleteRow(t, 3, texts, prompter));
    EXPECT_EQ(t.cell(3, kColMnemonic), "four");
    EXPECT_FALSE(t.targetConfig(3));
    ASSERT_EQ(prompter.asked.size(), 2u);
    // With the default texts the question ends with the row number.
    EXPECT_EQ(prompter.asked[0].text, "Are you sure to delete the Row number 3");
    EXPECT_EQ(prompter.asked[0].kind, sw::MessageKind::Question);
}
