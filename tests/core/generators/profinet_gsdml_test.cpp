/*
 * Tests the PROFINET GSDML generator. Load_Profinet_Data reads the station name, the single module
 * and diagnostic options, and the module table from a project folder's ParGen.xml and
 * EtherNetIP_Master_Rules.xml. Write_GSDML_File renders that data as XML, writes it to the target
 * and returns the bytes. The helpers here build both input documents as strings and write them
 * into a temporary project folder. The generated output is then queried with XPath through
 * pugixml.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/generators/profinet_gsdml.h"
#include "test_support.h"

namespace sw::generators {
namespace {

using test::readBytes;
using test::TempDir;
using testing::goldenCrLf;

// Inserts the three values verbatim, with no escaping, so a test can pass already escaped text or
// option texts that are not "0" or "1". An XML comment follows the root element.
std::string parGen(const std::string& station, const std::string& single,
                   const std::string& diagnostic) {
    return "<Par_Gen><PROFINET_NAME_STA>" + station +
           "</PROFINET_NAME_STA><PROFINET_Create_Single_Module>" + single +
           "</PROFINET_Create_Single_Module><PROFINET_ENABLE_DIAGNOSTIC>" + diagnostic +
           "</PROFINET_ENABLE_DIAGNOSTIC></Par_Gen><!--SW_VERSION = 1.007-->";
}

// Each pair becomes one row with Enable="Y", taking Num_Input from the first value and Num_Output
// from the second. An empty vector gives a container with no rows.
std::string rules(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string text = "<EtherNetIP_Master_Access>";
    for (const auto& [in, out] : rows) {
        text += "<row Enable=\"Y\" Num_Input=\"" + in + "\" Num_Output=\"" + out + "\"/>";
    }
    return text + "</EtherNetIP_Master_Access><!--SW_VERSION = 1.007-->";
}

// Keeps the raw bytes next to the parsed tree, because tests check both: the text for escaping and
// ASCII, and the tree for XPath queries.
struct Generated {
    std::string bytes;
    pugi::xml_document doc;
};

// Generates into the project folder and parses the result.
void generate(const TempDir& project, Generated& out) {
    // ASSERT_ macros need a void function, which is why the result comes back through out. The
    // output file lands inside the same project folder.
    auto bytes = Write_GSDML_File(project.path(), project / "out.xml");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    out.bytes = *bytes;
    ASSERT_TRUE(out.doc.load_string(out.bytes.c_str())) << "not well-formed";
}

// Each match yields the attribute value when the XPath selects an attribute, and the element text
// otherwise, in document order. No match gives an empty vector, which tests use to prove that
// something is absent.
std::vector<std::string> values(const pugi::xml_document& doc, const char* xpath) {
    std::vector<std::string> result;
    for (const pugi::xpath_node& node : doc.select_nodes(xpath)) {
        result.emplace_back(node.attribute() ? node.attribute().value() : node.node().text().get());
    }
    return result;
}

// The golden file is stored with LF line ends and converted to CR LF before the comparison. The
// file on disk must equal the returned bytes, and no bare CR or LF may appear.
TEST(ProfinetGsdml, TwoModulesWithDiagnosticMatchTheGoldenFile) {
    TempDir out;
    auto bytes =
        Write_GSDML_File(testing::goldenPath("gsdml/two_modules_diagnostic"), out / "GSDML.xml");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(*bytes, goldenCrLf("gsdml/two_modules_diagnostic.xml"));
    EXPECT_EQ(readBytes(out / "GSDML.xml"), *bytes);
    EXPECT_TRUE(testing::onlyCrLf(*bytes));
}

// The same three rows are run under four option pairs. Normal mode keeps one module per row
// whether or not the diagnostic option is set. Single module mode sums the rows: inputs 4+0+16=20
// and outputs 8+2+0=10. The diagnostic option then adds 2 output bytes, giving 12.
TEST(ProfinetGsdml, ModuleTableFollowsTheRulesRows) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"4", "8"}, {"0", "2"}, {"16", "0"}};
    struct Case {
        const char* name;
        const char* single;
        const char* diagnostic;
        std::vector<ProfinetModule> expected;
    } const cases[] = {
        {"normal", "0", "0", {{4, 8}, {0, 2}, {16, 0}}},
        {"normal with diagnostic", "0", "1", {{4, 8}, {0, 2}, {16, 0}}},
        {"single module", "1", "0", {{20, 10}}},
        {"single module with diagnostic", "1", "1", {{20, 12}}},
    };
    for (const Case& c : cases) {
        TempDir project;
        test::writeBytes(project / "ParGen.xml", parGen("st", c.single, c.diagnostic));
        test::writeBytes(project / "EtherNetIP_Master_Rules.xml", rules(rows));
        // Only the loader runs here, so the module table is checked before any rendering.
        auto data = Load_Profinet_Data(project.path());
        ASSERT_TRUE(data.ok()) << c.name;
        EXPECT_EQ(data->modules, c.expected) << c.name;
    }
}

// Without ParGen.xml both options stay off, so every row becomes its own module.
TEST(ProfinetGsdml, NormalModeWritesOneModuleItemPerRow) {
    TempDir project;
    test::writeBytes(project / "EtherNetIP_Master_Rules.xml",
                     rules({{"4", "8"}, {"0", "2"}, {"16", "0"}}));
    Generated g;
    generate(project, g);
    // Module IDs and submodule ident numbers count from 1 in row order.
    EXPECT_EQ(values(g.doc, "//ModuleList/ModuleItem/@ID"),
              (std::vector<std::string>{"IDM_1", "IDM_2", "IDM_3"}));
    EXPECT_EQ(values(g.doc,
                     "//ModuleItem/VirtualSubmoduleList/VirtualSubmoduleItem/"
                     "@SubmoduleIdentNumber"),
              (std::vector<std::string>{"0x00000001", "0x00000002", "0x00000003"}));
    // Row 2 has 0 input bytes and row 3 has 0 output bytes, so those modules carry no Input or no
    // Output element at all, rather than one of length 0.
    EXPECT_EQ(values(g.doc, "//ModuleItem[@ID='IDM_2']//Input").size(), 0u);
    EXPECT_EQ(values(g.doc, "//ModuleItem[@ID='IDM_3']//Output").size(), 0u);
    EXPECT_EQ(values(g.doc, "//ModuleItem[@ID='IDM_3']//Input/DataItem/@Length"),
              std::vector<std::string>{"16"});
    // Each module is fixed to the slot that matches its position in the list.
    EXPECT_EQ(values(g.doc, "//UseableModules/ModuleItemRef/@FixedInSlots"),
              (std::vector<std::string>{"1", "2", "3"}));
    // With the diagnostic option off, no diagnostic module with ID IDM_D is described.
    EXPECT_TRUE(values(g.doc, "//*[@ID='IDM_D']").empty());
    EXPECT_EQ(values(g.doc, "//Text[@TextId='IDT_INFO_M3']/@Value"),
              std::vector<std::string>{"device EthernetIPSlave3"});
}

// Here the diagnostic option only widens the single module's output (8+2+0 plus 2 gives 12). No
// separate diagnostic module and no IDT_NAME_MD text appear.
TEST(ProfinetGsdml, SingleModuleModeWithDiagnosticHasNoDiagnosticModule) {
    TempDir project;
    test::writeBytes(project / "ParGen.xml", parGen("st", "1", "1"));
    test::writeBytes(project / "EtherNetIP_Master_Rules.xml",
                     rules({{"4", "8"}, {"0", "2"}, {"16", "0"}}));
    Generated g;
    generate(project, g);
    EXPECT_EQ(values(g.doc, "//ModuleList/ModuleItem/@ID"), std::vector<std::string>{"IDM_1"});
    EXPECT_EQ(values(g.doc, "//ModuleItem//Output/DataItem/@Length"),
              std::vector<std::string>{"12"});
    EXPECT_TRUE(values(g.doc, "//*[@TextId='IDT_NAME_MD']").empty());
}

// Rows 1 to 12 have input lengths 1 to 12, but only the first ten become modules.
TEST(ProfinetGsdml, AtMostTenModulesAndTheTenthIsHexadecimal) {
    TempDir project;
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i <= 12; ++i) rows.emplace_back(std::to_string(i), "1");
    test::writeBytes(project / "EtherNetIP_Master_Rules.xml", rules(rows));
    Generated g;
    generate(project, g);
    const auto idents = values(g.doc,
                               "//ModuleItem/VirtualSubmoduleList/VirtualSubmoduleItem/"
                               "@SubmoduleIdentNumber");
    // The tenth ident number is written in uppercase hexadecimal (0x0000000A) and not as decimal
    // 10. The Input length of IDM_10 shows that it still comes from row 10.
    ASSERT_EQ(idents.size(), 10u);
    EXPECT_EQ(idents.back(), "0x0000000A");
    EXPECT_EQ(values(g.doc, "//ModuleItem[@ID='IDM_10']//Input/DataItem/@Length"),
              std::vector<std::string>{"10"});
}

// A station name that is absent or whitespace only falls back to SERIAL, while a non-blank name
// keeps its surrounding spaces. An option counts only for the text "1", so "yes" and "true" leave
// both options off. A missing or non-numeric number becomes 0, while "0x10" reads as 16. The
// element named other still yields a module, and rows without Enable count too.
TEST(ProfinetGsdml, DefaultsApplyForMissingOrUnusableValues) {
    struct Case {
        const char* name;
        std::string parGen;
        std::string rules;
        const char* station;
        std::vector<ProfinetModule> modules;
    } const cases[] = {
        {"no documents", "", "", "SERIAL", {}},
        {"blank station name", parGen(" \t ", "0", "0"), "", "SERIAL", {}},
        {"station name kept untrimmed", parGen(" dev 1 ", "0", "0"), "", " dev 1 ", {}},
        {"option texts other than 1",
         parGen("a", "yes", "true"),
         rules({{"1", "2"}, {"3", "4"}}),
         "a",
         {{1, 2}, {3, 4}}},
        {"missing and bad numbers",
         "",
         "<EtherNetIP_Master_Access><row Num_Input=\"x\"/><other Num_Output=\"0x10\"/>"
         "</EtherNetIP_Master_Access>",
         "SERIAL",
         {{0, 0}, {0, 16}}},
    };
    for (const Case& c : cases) {
        TempDir project;
        // An empty string in a case means that file is not written at all.
        if (!c.parGen.empty()) test::writeBytes(project / "ParGen.xml", c.parGen);
        if (!c.rules.empty()) test::writeBytes(project / "EtherNetIP_Master_Rules.xml", c.rules);
        auto data = Load_Profinet_Data(project.path());
        ASSERT_TRUE(data.ok()) << c.name;
        EXPECT_EQ(data->stationName, c.station) << c.name;
        EXPECT_EQ(data->modules, c.modules) << c.name;
        // No case sets either option, so every case must load with both off.
        EXPECT_FALSE(data->singleModule || data->diagnostic) << c.name;
    }
}

// An empty project folder has no rules and therefore no modules, no slot references and no module
// name texts. The DNS-compatible name takes the SERIAL fallback.
TEST(ProfinetGsdml, WithoutModulesNoModuleIsDescribed) {
    TempDir project;
    Generated g;
    generate(project, g);
    EXPECT_TRUE(values(g.doc, "//ModuleItemRef").empty());
    EXPECT_TRUE(values(g.doc, "//ModuleItem").empty());
    EXPECT_TRUE(values(g.doc, "//Text[starts-with(@TextId,'IDT_NAME_M1')]").empty());
    EXPECT_EQ(values(g.doc, "//DeviceAccessPointItem/@DNS_CompatibleName"),
              std::vector<std::string>{"SERIAL"});
}

// The input carries &amp; and &lt; plus multi-byte UTF-8. The output must re-escape &, " and <,
// and write the non-ASCII characters as decimal references (233, 8364), so no byte reaches 0x80.
// Parsing the output restores the original UTF-8 text.
TEST(ProfinetGsdml, StationNameIsEscapedAndKeptAscii) {
    TempDir project;
    test::writeBytes(project / "ParGen.xml",
                     parGen("A&amp;B \"&lt;caf\xC3\xA9\xE2\x82\xAC", "0", "0"));
    Generated g;
    generate(project, g);
    EXPECT_NE(g.bytes.find("ImplementationType=\"A&amp;B &quot;&lt;caf&#233;&#8364;\""),
              std::string::npos);
    for (const char c : g.bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_EQ(values(g.doc, "//DeviceAccessPointItem/@ImplementationType"),
              std::vector<std::string>{"A&B \"<caf\xC3\xA9\xE2\x82\xAC"});
}

// An unterminated rules document stops generation with an error naming that file, and out.xml is
// never created.
TEST(ProfinetGsdml, MalformedDocumentIsAnErrorAndNothingIsWritten) {
    TempDir project;
    test::writeBytes(project / "EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access><row>");
    auto bytes = Write_GSDML_File(project.path(), project / "out.xml");
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().message.find("EtherNetIP_Master_Rules.xml"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(project / "out.xml"));
}

// The date part is year, month and day with no separators; the time is not used. A user part gets
// a leading underscore unless its trimmed text already starts with one, and the untrimmed text is
// kept. " a b" gains "_", while " _a " is kept as it stands. A blank or whitespace-only user part
// drops the underscore and the part entirely.
TEST(ProfinetGsdml, FileNameJoinsTheFixedPartsAndTheUserPart) {
    const LocalDateTime date{2026, 3, 7, 23, 59, 0};
    struct Case {
        const char* user;
        const char* expected;
    } const cases[] = {
        {"Plant", "GSDML-V2.31-Brevix-HD47618_Plant-20260307.xml"},
        {"_Plant", "GSDML-V2.31-Brevix-HD47618_Plant-20260307.xml"},
        {"", "GSDML-V2.31-Brevix-HD47618-20260307.xml"},
        {"   ", "GSDML-V2.31-Brevix-HD47618-20260307.xml"},
        {" a b", "GSDML-V2.31-Brevix-HD47618_ a b-20260307.xml"},
        {" _a ", "GSDML-V2.31-Brevix-HD47618 _a -20260307.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(gsdmlFileName(c.user, date), c.expected) << c.user;
    // gsdmlTarget keeps the folder of the path the user typed and replaces only its file name.
    EXPECT_EQ(gsdmlTarget("/some/folder/typed.xml", "GSDML-x.xml"),
              std::filesystem::path("/some/folder/GSDML-x.xml"));
}

}  // namespace
}  // namespace sw::generators
