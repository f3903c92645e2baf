/*
 * Tests for the PROFIBUS GSD writer, which takes the input and output byte counts from the
 * project's ParGen.xml and lists one module and one slot per 64-byte part of each direction.
 * gsdLines builds the lines from the two counts directly. writeGsdFile reads the project, writes
 * the file with CRLF line ends and returns its bytes. Missing parameters stop the run with message
 * 1104, and module counts beyond what one byte can number are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/generators/profibus_gsd.h"
#include "test_support.h"

namespace sw::generators {
namespace {

using test::readBytes;
using test::TempDir;
using testing::crlfLines;
using testing::goldenCrLf;

// Keeps the lines that begin with the prefix; rfind at position 0 only tests the start.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return found;
}

TEST(ProfibusGsd, HundredInAndSixtyFourOutMatchTheGoldenFile) {
    TempDir out;
    lang::StringTable texts;
    auto bytes = writeGsdFile(testing::goldenPath("gsd/in100_out64"), out / "a.gsd", texts);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(*bytes, goldenCrLf("gsd/in100_out64.gsd"));
    EXPECT_EQ(readBytes(out / "a.gsd"), *bytes);
}

// Inputs come first, then outputs, and modules are numbered on from 1 across both. The second byte
// is the part length minus one: 0x3F for 64, 0x09 for 10, 0x00 for 1. So 65 inputs give parts of
// 64 and 1, and 1 input with 128 outputs gives three modules. A negative count gives none.
TEST(ProfibusGsd, ModulesSplitEachDirectionIntoSixtyFourByteParts) {
    struct Case {
        int in, out;
        std::vector<std::string> modules;
        const char* maxModule;
    } const cases[] = {
        {64, 0, {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01"}, "Max_Module=1"},
        {65,
         0,
         {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01",
          "Module=\"DI  (PORT2)    \" 0x42,0x00,0x00,0x02"},
         "Max_Module=2"},
        {1,
         128,
         {"Module=\"DI  (PORT1)    \" 0x42,0x00,0x00,0x01",
          "Module=\"DO  (PORT2)    \" 0x82,0x3F,0x00,0x02",
          "Module=\"DO  (PORT3)    \" 0x82,0x3F,0x00,0x03"},
         "Max_Module=3"},
        {0, 10, {"Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01"}, "Max_Module=1"},
        {-5, 0, {}, "Max_Module=0"},
    };
    for (const Case& c : cases) {
        auto lines = gsdLines({c.in, c.out});
        ASSERT_TRUE(lines.ok());
        EXPECT_EQ(linesStartingWith(*lines, "Module="), c.modules) << c.in << "/" << c.out;
        EXPECT_EQ(linesStartingWith(*lines, "Max_Module="), std::vector<std::string>{c.maxModule});
        // Each module has its own slot line.
        EXPECT_EQ(linesStartingWith(*lines, "Slot(").size(), c.modules.size());
    }
}

// A length that is not a number counts as zero. The file then has no modules, all data lengths are
// 0, and the slot definition is empty.
TEST(ProfibusGsd, ParametersWithoutLengthsGiveNoModules) {
    TempDir project;
    test::writeBytes(project / "ParGen.xml",
                     "<Par_Gen><PROFINET_NB_IN>many</PROFINET_NB_IN></Par_Gen>");
    lang::StringTable texts;
    auto bytes = writeGsdFile(project.path(), project / "a.gsd", texts);
    ASSERT_TRUE(bytes.ok());
    const auto lines = crlfLines(*bytes);
    EXPECT_EQ(linesStartingWith(lines, "Max_"),
              (std::vector<std::string>{"Max_Module=0", "Max_Input_Len=0", "Max_Output_Len=0",
                                        "Max_Data_Len=0", "Max_Diag_Data_Len=15",
                                        "Max_User_Prm_Data_Len = 12"}));
    EXPECT_TRUE(linesStartingWith(lines, "Module=").empty());
    const auto slot = std::find(lines.begin(), lines.end(), "SlotDefinition");
    ASSERT_NE(slot, lines.end());
    EXPECT_EQ(*(slot + 1), "EndSlotDefinition");
}

// Without ParGen.xml the error text is message 1104 as the string table gives it, and no file is
// created.
TEST(ProfibusGsd, WithoutParametersMessage1104StopsTheRun) {
    TempDir project;
    lang::StringTable texts;
    texts.setText(1104, "set the parameters first");
    auto bytes = writeGsdFile(project.path(), project / "a.gsd", texts);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().message, "set the parameters first");
    EXPECT_EQ(gsdMissingParametersMessage(texts),
              (Message{MessageKind::Error, "set the parameters first"}));
    EXPECT_FALSE(std::filesystem::exists(project / "a.gsd"));
}

// Two hundred input parts and 55 output parts make 255 modules, which is accepted. One more output
// byte needs a 256th module and is refused, as are the largest int counts.
TEST(ProfibusGsd, MoreModulesThanOneByteCanNumberAreRefused) {
    EXPECT_TRUE(gsdLines({64 * 200, 64 * 55}).ok());
    EXPECT_FALSE(gsdLines({64 * 200, 64 * 55 + 1}).ok());
    EXPECT_FALSE(gsdLines({2147483647, 2147483647}).ok());
}

}  // namespace
}  // namespace sw::generators
