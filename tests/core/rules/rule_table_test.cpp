// The model every rule editor shares: fresh tables, reading with its stop on
// a missing attribute or container and writing with the stop rule. Then every
// real editor through one save and reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/test_support.h"
#include "core/project/projects.h"
#include "core/rules/rule_editors.h"
#include "rules_test_support.h"

namespace sw::rules {
namespace {

using test::english;
using test::setCells;

// Two pages of five rows: "First" with Enable, a required Name and a Value
// defaulting to "7"; "Second" with Key and Note, rows under the container.
std::shared_ptr<const RuleEditorSpec> twoPageSpec() {
    // Page 0 columns: the last makeColumn argument is the text a read fills in for an absent
    // attribute, as the Enable "Y" and Value "7" expectations below show.
    auto first = std::make_shared<app::TableSchema>();
    first->rowCount = 5;
    first->columns = {app::makeColumn(-1, app::EditorKind::CheckBox, "Enable", -1, 40, "Y"),
                      app::makeColumn(-1, app::EditorKind::Text, "Name", -1, 40),
                      app::makeColumn(-1, app::EditorKind::Text, "Value", -1, 40, "7")};
    // columns[1] is column 2, Name; a row read without a Name attribute stops the load.
    first->columns[1].required = true;
    auto second = std::make_shared<app::TableSchema>();
    second->rowCount = 5;
    second->columns = {app::makeColumn(-1, app::EditorKind::Text, "Key", -1, 40),
                       app::makeColumn(-1, app::EditorKind::Text, "Note", -1, 40)};
    auto editorSpec = std::make_shared<RuleEditorSpec>();
    editorSpec->rootName = "Doc";
    editorSpec->version = "1.002";
    RulePage a;
    a.container = "First";
    a.schema = first;
    // stopColumn counts from 1, so 2 is Name. A used row with this cell empty is what check
    // reports, and this column is the finding's column.
    a.stopColumn = 2;
    // Only page 0 has the enable column, so only its fresh rows start as "Y".
    a.enableColumn = true;
    RulePage b;
    b.container = "Second";
    b.schema = second;
    // On page 1 the stop column is Key.
    b.stopColumn = 1;
    editorSpec->pages = {a, b};
    return editorSpec;
}

// Every test gets its own temporary folder and a fresh two-page model, so cells set in one test
// never reach another.
class RuleTablesTest : public ::testing::Test {
protected:
    // Always writes Doc.xml, which is why the error messages below are searched for that name.
    std::filesystem::path write(const std::string& xml) {
        const auto path = dir_ / "Doc.xml";
        sw::test::writeBytes(path, xml);
        return path;
    }
    sw::test::TempDir dir_;
    RuleTables tables_{twoPageSpec()};
};

// Value's "7" is absent from fresh rows; it appears only when a read finds the attribute missing.
TEST_F(RuleTablesTest, FreshTablesAreEmptyWithEveryRowEnabledWhereThereIsAnEnableColumn) {
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(tables_.page(0).rowTexts(row), (std::vector<std::string>{"Y", "", ""}));
        EXPECT_EQ(tables_.page(1).rowTexts(row), (std::vector<std::string>{"", ""}));
    }
}

// Blank rows are left out and the rows below them move up.
TEST_F(RuleTablesTest, SavedDocumentLeavesOutBlankRows) {
    // Rows 3 and 5 are untouched: the "Y" a fresh row already holds does not make it used, so both
    // are left out. The spaces around " 1 " survive in the attribute.
    setCells(tables_.page(0), 1, {{2, "a"}, {3, " 1 "}});
    setCells(tables_.page(0), 2, {{1, "N"}, {2, "b"}});
    setCells(tables_.page(0), 4, {{2, "after the gap"}});
    setCells(tables_.page(1), 1, {{1, "k"}, {2, "n"}});
    EXPECT_EQ(tables_.document().toString(),
              "<Doc><First><row Enable=\"Y\" Name=\"a\" Value=\" 1 \"/>"
              "<row Enable=\"N\" Name=\"b\" Value=\"\"/>"
              "<row Enable=\"Y\" Name=\"after the gap\" Value=\"\"/></First>"
              "<Second><row Key=\"k\" Note=\"n\"/></Second></Doc><!--SW_VERSION = 1.002-->");
    // storedRows maps document order back to table rows: the third written row came from row 4.
    EXPECT_EQ(tables_.storedRows(0), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(tables_.storedRowCount(1), 1);
}

// A used row without its key is the first failure, on whichever page it is.
TEST_F(RuleTablesTest, UsedRowWithoutKeyIsRefused) {
    // Row 1 is complete, so row 2, with a Note but no Key, is the first finding; page counts from
    // 0 and row from 1.
    setCells(tables_.page(1), 1, {{1, "k"}, {2, "n"}});
    setCells(tables_.page(1), 2, {{2, "note only"}});
    const auto finding = tables_.check(sw::lang::StringTable());
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->page, 1);
    EXPECT_EQ(finding->row, 2);
    EXPECT_EQ(finding->column, tables_.pageSpec(1).stopColumn);
}

TEST_F(RuleTablesTest, ReadTakesDefaultsForAbsentAttributesAndIgnoresWhitespace) {
    // Row 5 is filled first to show that load starts from fresh tables: after the read it is back
    // to "Y" and empty.
    setCells(tables_.page(0), 5, {{2, "left from before"}});
    // The second child is not named row yet is read as one. Its empty Value attribute stays empty
    // instead of taking "7", and the whitespace between elements is skipped.
    const auto path = write(
        "<Doc>\n  <First>\n    <row Name=\"a\"/>\n    <other Enable=\"N\" Name=\"b\" Value=\"\"/>\n"
        "  </First>\n  <Second/>\n</Doc>\n");
    ASSERT_TRUE(tables_.load(path).ok());
    EXPECT_EQ(tables_.page(0).rowTexts(1), (std::vector<std::string>{"Y", "a", "7"}));
    EXPECT_EQ(tables_.page(0).rowTexts(2), (std::vector<std::string>{"N", "b", ""}));
    EXPECT_EQ(tables_.page(0).rowTexts(5), (std::vector<std::string>{"Y", "", ""}));
}

TEST_F(RuleTablesTest, MissingRequiredAttributeStopsTheReadKeepingTheRowsBefore) {
    const auto path = write(
        "<Doc><First><row Name=\"a\"/><row Name=\"b\"/><row Value=\"3\"/><row Name=\"d\"/></First>"
        "<Second><row Key=\"k\"/></Second></Doc>");
    // The third row has no Name, so reading stops there: rows 1 and 2 keep their text, rows 3 and
    // 4 stay fresh, and page Second is never read, so its Key "k" never arrives.
    const Status status = tables_.load(path);
    ASSERT_FALSE(status.ok());
    const std::string& message = status.error().message;
    // The message must name the file, the container, the row number and the missing attribute.
    for (const char* part : {"Doc.xml", "First", "row 3", "\"Name\""}) {
        EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    EXPECT_EQ(tables_.page(0).cell(2, 2), "b");
    EXPECT_EQ(tables_.page(0).cell(3, 2), "");
    EXPECT_EQ(tables_.page(0).cell(4, 2), "");
    EXPECT_EQ(tables_.page(1).cell(1, 1), "");
}

// Saving what a stopped read left would drop the rows it never reached: the
// document as it was must survive beside the new one.
TEST_F(RuleTablesTest, SaveAfterAStoppedReadKeepsTheOldDocumentAsBackup) {
    // The second row lacks Name, so the read keeps only row "a". Saving then writes a one-row
    // document and first copies the file's bytes, unchanged, to Doc.xml.bak.
    const std::string original =
        "<Doc><First><row Name=\"a\"/><row Value=\"3\"/><row Name=\"c\"/></First>"
        "<Second/></Doc>";
    const auto path = write(original);
    ASSERT_FALSE(tables_.load(path).ok());
    EXPECT_TRUE(tables_.readStopped());
    ASSERT_TRUE(tables_.save(path).ok());
    auto backup = path;
    backup += ".bak";
    EXPECT_EQ(sw::test::readBytes(backup), original);
    EXPECT_EQ(tables_.storedRowCount(0), 1);

    // A complete read saves without touching the backup again.
    std::filesystem::remove(backup);
    // The file now holds the one-row document just saved, so this read completes.
    ASSERT_TRUE(tables_.load(path).ok());
    EXPECT_FALSE(tables_.readStopped());
    ASSERT_TRUE(tables_.save(path).ok());
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(RuleTablesTest, MissingContainerIsAnErrorAfterTheEarlierPages) {
    // First reads fine and keeps its row; the missing Second container is then reported by name.
    const Status status = tables_.load(write("<Doc><First><row Name=\"a\"/></First></Doc>"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("the element Second is missing"), std::string::npos);
    EXPECT_EQ(tables_.page(0).cell(1, 2), "a");
}

TEST_F(RuleTablesTest, MalformedOrMissingDocumentsLeaveFreshTables) {
    setCells(tables_.page(1), 1, {{1, "typed"}});
    // Doc is never closed: the load fails with the file name in its message, and page 0 does not
    // keep the "a" the text held.
    const Status malformed = tables_.load(write("<Doc><First><row Name=\"a\"/></First>"));
    ASSERT_FALSE(malformed.ok());
    EXPECT_NE(malformed.error().message.find("Doc.xml"), std::string::npos);
    EXPECT_EQ(tables_.page(0).cell(1, 2), "");

    setCells(tables_.page(1), 1, {{1, "typed"}});
    // A file that does not exist is not an error, yet the typed cell is cleared, so the load still
    // resets the tables.
    EXPECT_TRUE(tables_.load(dir_ / "None.xml").ok());
    EXPECT_EQ(tables_.page(1).cell(1, 1), "");
}

// Every editor: the file name, document element, containers and version it
// writes, and a full first row surviving a save and a reload.
TEST(RuleEditors, EveryEditorSavesAndReloadsItsDocument) {
    // One case per editor: start is a prefix the written document must begin with, and comment is
    // the version inside the trailing SW_VERSION comment.
    struct Expected {
        const char* cliName;
        std::string_view file;
        const char* start;  // the document's beginning up to the first row
        const char* comment;
        bool enableColumn = false;  // fresh and inserted rows are enabled
    } const cases[] = {
        {"mqtt", project::kMqttSetTopicFile, "<MQTT_Set_Topic><MQTT_Publish><row ", "1.000"},
        {"snmp", project::kSnmpTrapFile, "<SNMP_Trap><SNMP_Trap_Read><row ", "1.000", true},
        {"can-receive", project::kCanRecFramesFile, "<Receive_Frames><row ", "1.000", true},
        {"can-transmit", project::kCanSendFramesFile, "<Transmit_Frames><row ", "1.000", true},
        {"knx", project::kKnxSetAccessFile, "<BACnet_to_KNX><KNX_in_Write><row ", "1.000", true},
        {"bacnet", project::kBacnetSlaveSetAccessFile, "<BACnet_to_Modbus><BACnet_in_Read><row ",
         "1.002"},
        {"pdo", project::kPdoCanopenFile, "<PDO_CANopen><Receive_PDO><row ", "1.002"},
        {"sdo-client", project::kSdoClientCanopenFile, "<SDO_Client_CANopen><SDO_Read><row ",
         "1.002"},
        {"sdo-server", project::kSdoServerCanopenFile, "<SDO_Server_CANopen><SDO_Read><row ",
         "1.002"},
    };
    // The counts must match, so an editor added to ruleEditorNames without a case here fails the
    // test.
    ASSERT_EQ(ruleEditorNames().size(), std::size(cases));
    sw::test::TempDir dir;
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.cliName);
        const auto editor = findRuleEditor(c.cliName);
        ASSERT_TRUE(editor);
        const auto editorSpec = ruleEditorSpec(*editor);
        ASSERT_TRUE(editorSpec);
        // Every page of one editor has the same enableColumn setting.
        for (const RulePage& page : editorSpec->pages) EXPECT_EQ(page.enableColumn, c.enableColumn);
        EXPECT_EQ(editorSpec->fileName, c.file);
        RuleTables tables(editorSpec);
        // Row 1 of every page gets a value each column accepts: "v" plus the column number for
        // text (column 3 gets "v3"), "N" for check boxes, unlike the fresh "Y", and the last item
        // of a fixed list.
        for (int p = 0; p < tables.pageCount(); ++p) {
            app::TextTable& table = tables.page(p);
            for (int column = 1; column <= table.columnCount(); ++column) {
                const app::ColumnSpec& cell = table.schema().column(column);
                std::string text = "v" + std::to_string(column);
                if (cell.editor == app::EditorKind::CheckBox) text = "N";
                if (cell.editor == app::EditorKind::FixedList) text = cell.items->back();
                table.setCell(1, column, text);
            }
        }
        const std::string xml = tables.document().toString();
        // rfind at position 0 is a starts-with test: it returns 0 only if the document begins with
        // start.
        EXPECT_EQ(xml.rfind(c.start, 0), 0u) << xml;
        EXPECT_NE(xml.find(std::string("<!--SW_VERSION = ") + c.comment + "-->"),
                  std::string::npos);

        const auto path = dir / editorSpec->fileName;
        ASSERT_TRUE(tables.save(path).ok());
        RuleTables reread(editorSpec);
        ASSERT_TRUE(reread.load(path).ok());
        for (int p = 0; p < tables.pageCount(); ++p) {
            EXPECT_EQ(reread.page(p).rowTexts(1), tables.page(p).rowTexts(1)) << "page " << p;
            // Only row 1 was filled on each page, so exactly one row is stored after the reload.
            EXPECT_EQ(reread.storedRowCount(p), 1);
        }
    }
}

// Lookup takes the exact command-line spelling: "SNMP" fails although "snmp" exists, and the empty
// name finds nothing.
TEST(RuleEditors, NamesAreTheCommandLineSpellings) {
    EXPECT_EQ(findRuleEditor("sdo-server"), RuleEditor::SdoServer);
    EXPECT_FALSE(findRuleEditor("SNMP"));
    EXPECT_FALSE(findRuleEditor(""));
}

}  // namespace
}  // namespace sw::rules
