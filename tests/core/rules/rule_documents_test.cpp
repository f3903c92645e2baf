// Every rule document is read through its editor's description, whoever reads
// it: the editor, the document reader of the generators and the generators
// themselves must see the same cells, and the bytes the editor writes stay
// as they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/test_support.h"
#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/snmp_mib.h"
#include "core/project/projects.h"
#include "core/rules/bacnet_set_access.h"
#include "core/rules/rule_editors.h"
#include "core/text/decode.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::rules {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Points to the saved fixture of a rule document, under the rules folder of the test data
// directory.
std::filesystem::path goldenPath(std::string_view file) {
    return fs::path(SW_TEST_DATA_DIR) / "rules" / file;
}

// A deterministic content for rows 1 and 2 of every page: check boxes
// alternate, lists take an item by position, texts are numbers except the
// last column of row 2, which holds the characters XML must escape.
// Hidden check boxes stay off.
void fillTwoRows(RuleTables& tables) {
    // Every page gets rows 1 and 2 filled.
    for (int p = 0; p < tables.pageCount(); ++p) {
        app::TextTable& table = tables.page(p);
        for (int row = 1; row <= 2; ++row) {
            for (int c = 1; c <= table.columnCount(); ++c) {
                const app::ColumnSpec& column = table.schema().column(c);
                // The default text is row × 16 + column, for example "35" for row 2, column 3.
                std::string text = std::to_string(row * 16 + c);
                if (column.editor == app::EditorKind::CheckBox) {
                    // A hidden check box may be one the editor never reads.
                    text = (row + c) % 2 == 0 && !column.hidden ? "Y" : "N";
                } else if (column.editor == app::EditorKind::FixedList && column.items) {
                    // Item (row + column) mod the item count: row 2, column 5 with three items
                    // takes item 1.
                    text =
                        (*column.items)[static_cast<std::size_t>(row + c) % column.items->size()];
                } else if (row == 2 && c == table.columnCount()) {
                    // This applies only when the last column is neither a check box nor a fixed
                    // list, since those branches come first.
                    text = "a&b<c>\"d'";
                }
                table.setCell(row, c, text);
            }
        }
    }
}

// The stored rows of the editor's pages, one list of cells per row.
std::vector<Rows> editorRows(const RuleTables& tables) {
    std::vector<Rows> pages;
    for (int p = 0; p < tables.pageCount(); ++p) {
        Rows rows;
        // Stored rows are numbered from 1 and include disabled rows.
        for (int row = 1; row <= tables.storedRowCount(p); ++row) {
            rows.push_back(tables.page(p).rowTexts(row));
        }
        pages.push_back(std::move(rows));
    }
    return pages;
}

std::vector<Rows> documentRows(const RuleDocument& document) {
    std::vector<Rows> pages;
    for (const PageRows& page : document.pages) {
        Rows rows;
        // PageRows count from 0, unlike the table rows above, so both helpers yield lists that can
        // be compared directly.
        for (std::size_t i = 0; i < page.size(); ++i) rows.push_back(page.row(i));
        pages.push_back(std::move(rows));
    }
    return pages;
}

// The cell of `attribute` in a row of the editor's page.
std::string editorCell(const RuleTables& tables, int page, int row, std::string_view attribute) {
    const app::TextTable& table = tables.page(page);
    // Columns are matched by their document attribute, not by position.
    for (int c = 1; c <= table.columnCount(); ++c) {
        if (table.schema().column(c).attribute == attribute) return table.cell(row, c);
    }
    // The failure is recorded, but an empty cell is still returned so the caller can go on.
    ADD_FAILURE() << "no column " << attribute;
    return {};
}

// What one generator takes from a document, and what the editor's tables
// say it should take. Both as rows of texts.
struct Consumer {
    // Only tests for this editor run the consumer.
    RuleEditor editor;
    // Reads the document out of a project directory through a generator, giving rows or the read
    // error.
    std::function<Expected<Rows>(const fs::path& projectDir)> read;
    // Builds the rows that read should give, from the editor's tables.
    std::function<Rows(const RuleTables& tables)> expected;
};

// Enabled rows of both pages in page order, each as description and "int" or "str".
Rows snmpExpected(const RuleTables& tables) {
    Rows rows;
    for (int p = 0; p < tables.pageCount(); ++p) {
        for (int row = 1; row <= tables.storedRowCount(p); ++row) {
            if (!isChecked(editorCell(tables, p, row, "Enable"))) continue;
            rows.push_back(
                {editorCell(tables, p, row, "Description"),
                 text::upperAscii(editorCell(tables, p, row, "Type")) == "INT" ? "int" : "str"});
        }
    }
    return rows;
}

Expected<Rows> snmpRead(const fs::path& dir) {
    auto objects = generators::Collect_Trap_Objects(dir);
    if (!objects) return objects.error();
    Rows rows;
    // Read objects come before write objects, matching the page order of snmpExpected.
    for (const auto* list : {&objects->read, &objects->write}) {
        for (const generators::MibObject& o : *list) {
            rows.push_back({o.description, o.integer ? "int" : "str"});
        }
    }
    return rows;
}

// Every stored row counts, whatever its Enable cell holds. The mnemonic is cut to 16, so
// "a-mnemonic-longer-than-sixteen" becomes "a-mnemonic-longe".
Rows bacnetExpected(const RuleTables& tables) {
    Rows rows;
    for (int p = 0; p < tables.pageCount(); ++p) {
        for (int row = 1; row <= tables.storedRowCount(p); ++row) {
            rows.push_back({text::utf8Prefix(editorCell(tables, p, row, "Mnemonic"), 16),
                            std::to_string(generators::bacnetObjectTypeCode(
                                editorCell(tables, p, row, "Data_Type"))),
                            editorCell(tables, p, row, "Eng_Unit")});
        }
    }
    return rows;
}

Expected<Rows> bacnetRead(const fs::path& dir) {
    auto document =
        readRuleDocument(*bacnetSetAccessSpec(false), dir / project::kBacnetSlaveSetAccessFile,
                         generators::kEdeRowAttributes);
    if (!document) return document.error();
    Rows rows;
    for (const generators::TBACnet_EDE_Obj& o : generators::buildEdeObjects(*document, {})) {
        rows.push_back({o.ObjectName, o.ObjectType, o.UnitCode});
    }
    return rows;
}

// An unreadable COB-ID gives 0 and an unreadable Dimension gives 8, as with Dimension "x" in the
// hand-written case.
Rows pdoExpected(const RuleTables& tables) {
    Rows rows;
    for (int p = 0; p < tables.pageCount(); ++p) {
        for (int row = 1; row <= tables.storedRowCount(p); ++row) {
            rows.push_back(
                {std::to_string(text::toInt64Or(editorCell(tables, p, row, "COB-ID"), 0)),
                 std::to_string(text::toInt32Or(editorCell(tables, p, row, "Dimension"), 8))});
        }
    }
    return rows;
}

Expected<Rows> pdoRead(const fs::path& dir) {
    auto lists = generators::Read_PDO_Lists(dir);
    if (!lists) return lists.error();
    Rows rows;
    // Receive before transmit, following the page order.
    for (const auto* list : {&lists->receive, &lists->transmit}) {
        for (const generators::CanopenPdo& pdo : *list) {
            rows.push_back({std::to_string(pdo.cobId), std::to_string(pdo.dimension)});
        }
    }
    return rows;
}

// SDO entries as (index, sub-index, size, read only), sorted: the generator
// groups them by index.
Rows sdoExpected(const RuleTables& tables) {
    Rows rows;
    for (int p = 0; p < tables.pageCount(); ++p) {
        for (int row = 1; row <= tables.storedRowCount(p); ++row) {
            const auto number = [&](std::string_view attribute) {
                // Index keeps 16 bits and the other numbers keep 8. An unreadable value becomes
                // -1, which prints as "65535" or "255".
                return std::to_string(text::toInt64Or(editorCell(tables, p, row, attribute), -1) &
                                      (attribute == "Index" ? 0xFFFF : 0xFF));
            };
            // Page 0 entries are read only and page 1 entries writable.
            rows.push_back(
                {number("Index"), number("SubIndex"), number("NByte"), p == 0 ? "ro" : "rw"});
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

Expected<Rows> sdoRead(const fs::path& dir) {
    auto objects = generators::Read_SDO_Objects(dir);
    if (!objects) return objects.error();
    Rows rows;
    // Each index is flattened into one row per sub-index entry.
    for (const generators::SDO_Index& object : *objects) {
        for (const generators::SDO_Sub_Type& entry : object.Sub_Indexs) {
            rows.push_back({std::to_string(object.Index), std::to_string(entry.Sub),
                            std::to_string(entry.Quantity), entry.Readonly ? "ro" : "rw"});
        }
    }
    // Sorted as sdoExpected is, so grouping by index does not change the comparison.
    std::sort(rows.begin(), rows.end());
    return rows;
}

const std::vector<Consumer>& consumers() {
    // Editors with no entry here get no generator check.
    static const std::vector<Consumer> list{
        {RuleEditor::Snmp, snmpRead, snmpExpected},
        {RuleEditor::Bacnet, bacnetRead, bacnetExpected},
        {RuleEditor::Pdo, pdoRead, pdoExpected},
        {RuleEditor::SdoServer, sdoRead, sdoExpected},
    };
    return list;
}

// The generators reading the editor's document in `dir` take what the
// editor's tables hold.
void expectGeneratorsAgree(RuleEditor editor, const fs::path& dir, const RuleTables& tables) {
    for (const Consumer& consumer : consumers()) {
        if (consumer.editor != editor) continue;
        auto read = consumer.read(dir);
        // A failed read ends this helper only, and the test goes on.
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(*read, consumer.expected(tables));
    }
}

// What the editor saves, and what everyone reads back from it.
TEST(RuleDocuments, EveryReaderSeesWhatTheEditorSaved) {
    // Each editor saves filled tables. The result must match its fixture byte for byte, load back
    // into equal tables, and read the same through readRuleDocument and the generators.
    for (const RuleEditorName& name : ruleEditorNames()) {
        // Failures name the editor they came from.
        SCOPED_TRACE(std::string(name.name));
        const auto editorSpec = ruleEditorSpec(name.editor);
        RuleTables tables(editorSpec);
        fillTwoRows(tables);
        sw::test::TempDir dir;
        const fs::path path = dir / editorSpec->fileName;
        // The file takes the spec's own name, which is the name the generators look for in the
        // directory.
        ASSERT_TRUE(tables.save(path).ok());

        // The bytes are those of the fixture saved before.
        EXPECT_EQ(sw::test::readBytes(path), sw::test::readBytes(goldenPath(editorSpec->fileName)));

        RuleTables reread(editorSpec);
        ASSERT_TRUE(reread.load(path).ok());
        // A fresh set of tables loaded from the saved file must hold the same stored rows.
        EXPECT_EQ(editorRows(reread), editorRows(tables));
        auto document = readRuleDocument(*editorSpec, path);
        ASSERT_TRUE(document.ok()) << document.error().message;
        // The file was written, so the document exists, unlike the missing-file case at the end.
        EXPECT_TRUE(document->exists);
        EXPECT_EQ(documentRows(*document), editorRows(tables));

        expectGeneratorsAgree(name.editor, dir.path(), tables);
    }
}

// Hand-written documents with absent attributes, odd element names and
// attributes in another order: the editor and the generators agree.
TEST(RuleDocuments, HandWrittenDocumentsReadTheSameEverywhere) {
    // The SNMP document has a row without Enable, a "rule" element, Enable "y" and a disabled row,
    // and all four rows count. The BACnet document uses an "object" element, reordered attributes,
    // a padded lower-case type and a long mnemonic. PDO has Dimension "x", and SDO lists its
    // attributes in reverse.
    struct Case {
        RuleEditor editor;
        const char* xml;
        std::size_t rows;  // rows of all pages together
    } const cases[] = {
        {RuleEditor::Snmp,
         "<SNMP_Trap><SNMP_Trap_Read>"
         "<row Community_Name=\"Public\" Type=\"Int\" Description=\"noenable\"/>"
         "<rule Enable=\"y\" Community_Name=\"Public\" Type=\"string\" Description=\"low\"/>"
         "<row Enable=\"N\" Community_Name=\"Public\" Description=\"off\"/>"
         "</SNMP_Trap_Read><SNMP_Trap_Write>"
         "<row Description=\"w\" Community_Name=\"Private\" Type=\"iNt\"/>"
         "</SNMP_Trap_Write></SNMP_Trap>",
         4},
        {RuleEditor::Bacnet,
         "<BACnet_to_Modbus><BACnet_in_Read>"
         "<row Mnemonic=\"first\" Length=\"2\" Bit=\"0\" Position=\"3\" Eng_Unit=\"62\" "
         "Data_Type=\"Binary Input\"/>"
         "</BACnet_in_Read><BACnet_in_Write>"
         "<object Data_Type=\" analog value\" Eng_Unit=\"95\" Position=\"1\" Bit=\"0\" "
         "Length=\"4\" Mnemonic=\"a-mnemonic-longer-than-sixteen\"/>"
         "</BACnet_in_Write></BACnet_to_Modbus>",
         2},
        {RuleEditor::Pdo,
         "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"x\" Address_B1=\"0\" "
         "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
         "Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"in\"/></Receive_PDO>"
         "<Transmit_PDO/></PDO_CANopen>",
         1},
        {RuleEditor::SdoServer,
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Mnemonic=\"\" Address_B4=\"\" "
         "Address_B3=\"\" Address_B2=\"\" Address_B1=\"5\" NByte=\"1\" SubIndex=\"3\" "
         "Index=\"0x2001\"/></SDO_Write></SDO_Server_CANopen>",
         1},
    };
    for (const Case& c : cases) {
        const auto editorSpec = ruleEditorSpec(c.editor);
        SCOPED_TRACE(editorSpec->fileName);
        sw::test::TempDir dir;
        const fs::path path = dir / editorSpec->fileName;
        // The XML is written exactly as given, with no editor in between.
        sw::test::writeBytes(path, c.xml);

        RuleTables tables(editorSpec);
        ASSERT_TRUE(tables.load(path).ok());
        auto document = readRuleDocument(*editorSpec, path);
        ASSERT_TRUE(document.ok()) << document.error().message;
        // The editor's load and the document reader must agree row by row.
        EXPECT_EQ(documentRows(*document), editorRows(tables));
        std::size_t total = 0;
        // The rows of all pages are added up and compared with the count the case expects.
        for (const PageRows& page : document->pages) total += page.size();
        EXPECT_EQ(total, c.rows);

        expectGeneratorsAgree(c.editor, dir.path(), tables);
    }
}

// A rule without Enable is enabled in the editor, so the MIB describes it.
TEST(RuleDocuments, SnmpRuleWithoutEnableIsDescribed) {
    // Collect_Trap_Objects finds SNMP_Trap.xml in the directory it is given. The empty write page
    // yields no write objects.
    sw::test::TempDir dir;
    sw::test::writeBytes(dir / "SNMP_Trap.xml",
                         "<SNMP_Trap><SNMP_Trap_Read><row Description=\"t\" Type=\"Int\"/>"
                         "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    auto objects = generators::Collect_Trap_Objects(dir.path());
    ASSERT_TRUE(objects.ok()) << objects.error().message;
    ASSERT_EQ(objects->read.size(), 1u);
    EXPECT_EQ(objects->read[0].description, "t");
    EXPECT_TRUE(objects->read[0].integer);
}

TEST(RuleDocuments, ReadingErrorsAreWordedAsTheEditors) {
    struct Case {
        RuleEditor editor;
        const char* xml;
        const char* message;  // "" when the document reads
        // The attributes the reader asks for. An empty list requires all of them, as the editor
        // does.
        std::vector<std::string_view> used;
    } const cases[] = {
        {RuleEditor::SdoServer, "<SDO_Server_CANopen><SDO_Read>", "SDO_Server_CANopen.xml", {}},
        {RuleEditor::SdoServer, "", "SDO_Server_CANopen.xml", {}},
        {RuleEditor::SdoServer,
         "<SDO_Server_CANopen><SDO_Write/></SDO_Server_CANopen>",
         "the element SDO_Read is missing",
         {}},
        {RuleEditor::SdoServer,
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"1\" SubIndex=\"1\"/></SDO_Write>"
         "</SDO_Server_CANopen>",
         "SDO_Write, row 1: the attribute \"NByte\" is missing",
         {}},
        // A reader that never uses Position does not stop on its absence.
        {RuleEditor::Bacnet,
         "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" "
         "Mnemonic=\"m\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
         "",
         {"Data_Type", "Eng_Unit", "Mnemonic"}},
        {RuleEditor::Bacnet,
         "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" "
         "Mnemonic=\"m\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
         "BACnet_in_Read, row 1: the attribute \"Position\" is missing",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto editorSpec = ruleEditorSpec(c.editor);
        sw::test::TempDir dir;
        const fs::path path = dir / editorSpec->fileName;
        sw::test::writeBytes(path, c.xml);
        // Both wrong XML (unclosed, or an empty file) and a missing page element or attribute fail
        // here, with messages naming the file, the element or the page and row.
        auto document = readRuleDocument(*editorSpec, path, c.used);
        if (std::string_view(c.message).empty()) {
            ASSERT_TRUE(document.ok()) << document.error().message;
            // The Position attribute the reader did not ask for reads as an empty cell.
            EXPECT_EQ(document->pages[0].cell(0, "Position"), "");
            continue;
        }
        ASSERT_FALSE(document.ok());
        EXPECT_NE(document.error().message.find(c.message), std::string::npos)
            << document.error().message;
        // The editor is compared only when every attribute is required, because it needs them all.
        if (c.used.empty()) {
            // The editor stops on the same words.
            RuleTables tables(editorSpec);
            const Status loaded = tables.load(path);
            ASSERT_FALSE(loaded.ok());
            EXPECT_NE(loaded.error().message.find(c.message), std::string::npos)
                << loaded.error().message;
        }
    }
}

TEST(RuleDocuments, MissingFileIsAnEmptyDocument) {
    sw::test::TempDir dir;
    // No file is written, so the file is missing.
    auto document = readRuleDocument(*ruleEditorSpec(RuleEditor::Pdo), dir / "PDO_CANopen.xml");
    ASSERT_TRUE(document.ok());
    EXPECT_FALSE(document->exists);
    // The two pages of the PDO spec are still present, both empty.
    ASSERT_EQ(document->pages.size(), 2u);
    EXPECT_TRUE(document->pages[0].empty());
    // Row 0 does not exist on the empty page, so the lookup throws.
    EXPECT_THROW((void)document->pages[0].cell(0, "COB-ID"), std::out_of_range);
}

}  // namespace
}  // namespace sw::rules
