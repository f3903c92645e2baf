/*
 * Tests the SNMP MIB generator. Collect_Trap_Objects reads the read and write rule tables from
 * SNMP_Trap.xml in a project folder. mibLines renders the collected objects as text lines ending
 * in END. writeMibFile does both steps, writes CR LF text and returns the bytes. Read rules become
 * objects with notifications, write rules become read-write objects numbered on their own, and
 * each table is capped at 256 enabled rules. On error the target file is left as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/generators/snmp_mib.h"
#include "test_support.h"

namespace sw::generators {
namespace {

using test::readBytes;
using test::TempDir;
using testing::crlfLines;
using testing::goldenCrLf;

// Both containers are always present, even when a row string is empty, because a missing container
// is an error.
std::string trapDocument(const std::string& readRows, const std::string& writeRows) {
    return "<SNMP_Trap><SNMP_Trap_Read>" + readRows + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
           writeRows + "</SNMP_Trap_Write></SNMP_Trap>";
}

// Enabled integer read rules, "r1", "r2", ...
std::string enabledRows(int count) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        // The descriptions r1, r2 and so on keep every row distinct.
        rows += "<row Enable=\"Y\" Type=\"Int\" Description=\"r" + std::to_string(i) + "\"/>";
    }
    return rows;
}

// Read rules Temp (INT), an empty description (String), one disabled and one
// without Enable, which is enabled as the editor shows it; one write rule Cmd
// (INT).
TEST(SnmpMib, EnabledRulesBecomeObjectsAndNotifications) {
    // The output is compared with the golden MIB converted to CR LF, and the file on disk must
    // equal the returned bytes.
    TempDir out;
    auto bytes = writeMibFile(testing::goldenPath("mib/project"), out / "gateway.mib");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(*bytes, goldenCrLf("mib/rules.mib"));
    EXPECT_EQ(readBytes(out / "gateway.mib"), *bytes);
}

// Without SNMP_Trap.xml the output must equal the golden file minus every line produced by a rule.
TEST(SnmpMib, WithoutRuleFileOnlyTheSkeletonIsWritten) {
    TempDir project;
    auto bytes = writeMibFile(project.path(), project / "gateway.mib");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    std::vector<std::string> expected;
    for (const std::string& line : crlfLines(goldenCrLf("mib/rules.mib"))) {
        // rfind(x, 0) == 0 is a starts-with test. It drops the object lines named after the golden
        // project's rules, including bufferinval2, as well as every trapval notification line.
        const bool variable = line.rfind("Temp ", 0) == 0 || line.rfind("bufferinval2", 0) == 0 ||
                              line.rfind("noenable ", 0) == 0 || line.rfind("Cmd ", 0) == 0 ||
                              line.rfind("trapval", 0) == 0;
        if (!variable) expected.push_back(line);
    }
    EXPECT_EQ(crlfLines(*bytes), expected);
}

// Only the enabled rows are numbered, so w2 becomes number 2 under bufferoutval even though a
// disabled w0 comes first. A rule without Type is rendered as OCTET STRING.
TEST(SnmpMib, WriteRulesGetNoNotificationAndNumberOnTheirOwn) {
    TempDir project;
    test::writeBytes(project / "SNMP_Trap.xml",
                     trapDocument("<row Enable=\"N\" Description=\"a\"/>",
                                  "<row Enable=\"N\" Description=\"w0\"/>"
                                  "<row Enable=\"Y\" Description=\"w1\" Type=\"int\"/>"
                                  "<row Enable=\"Y\" Description=\"w2\"/>"));
    auto objects = Collect_Trap_Objects(project.path());
    ASSERT_TRUE(objects.ok());
    EXPECT_TRUE(objects->read.empty());
    // The disabled read row leaves the read table empty, and only w1 and w2 are collected as write
    // rules.
    ASSERT_EQ(objects->write.size(), 2u);
    const std::vector<std::string> lines = mibLines(*objects);
    // std::find is used without <algorithm> in the include list, so it relies on that header
    // arriving through another include.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "w2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                        "DESCRIPTION \"w2\" ::= { bufferoutval 2 }"),
              lines.end());
    // Write rules produce no trapval notification line.
    for (const std::string& line : lines) EXPECT_EQ(line.find("trapval"), std::string::npos);
}

// 256 enabled rules in each table is still accepted, and the rendering runs to the final END line.
TEST(SnmpMib, AtMost256EnabledRulesPerTable) {
    TempDir project;
    test::writeBytes(project / "SNMP_Trap.xml", trapDocument(enabledRows(256), enabledRows(256)));
    auto objects = Collect_Trap_Objects(project.path());
    ASSERT_TRUE(objects.ok());
    EXPECT_EQ(mibLines(*objects).back(), "END");

    // Only enabled rows count: a disabled row plus 256 enabled read rows passes, while 257 enabled
    // write rows fail.
    test::writeBytes(project / "SNMP_Trap.xml",
                     trapDocument("<row Enable=\"N\"/>" + enabledRows(256), enabledRows(257)));
    test::writeBytes(project / "gateway.mib", "previous");
    auto bytes = writeMibFile(project.path(), project / "gateway.mib");
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().message.find("SNMP_Trap_Write holds 257 enabled rules"),
              std::string::npos);
    // The failed run must leave the earlier gateway.mib content untouched.
    EXPECT_EQ(readBytes(project / "gateway.mib"), "previous");
}

// A missing SNMP_Trap_Write container is an error that names it, and no file is created.
TEST(SnmpMib, DocumentWithoutAContainerIsAnError) {
    TempDir project;
    test::writeBytes(project / "SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
    auto bytes = writeMibFile(project.path(), project / "gateway.mib");
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().message.find("SNMP_Trap_Write is missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(project / "gateway.mib"));
}

// The description holds a two-byte UTF-8 sequence, which must come out as the single byte 0xB0.
TEST(SnmpMib, TextIsWrittenInTheAnsiCodePage) {
    TempDir project;
    test::writeBytes(project / "SNMP_Trap.xml",
                     trapDocument("<row Enable=\"Y\" Description=\"temp\xC2\xB0\"/>", ""));
    auto bytes = writeMibFile(project.path(), project / "gateway.mib");
    ASSERT_TRUE(bytes.ok());
    EXPECT_NE(bytes->find("DESCRIPTION \"temp\xB0\" ::= { bufferinval 1 }"), std::string::npos);
}

}  // namespace
}  // namespace sw::generators
