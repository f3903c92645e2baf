/*
 * Tests for the CANopen EDS writer, which reads PDO_CANopen.xml and SDO_Server_CANopen.xml from a
 * project and emits an INI-style data sheet with CRLF line ends. Each receive or transmit PDO adds
 * communication, mapping and application objects to the fixed optional objects. SDO rows become
 * manufacturer objects grouped by index. The section helper cuts one [name] block out of the text
 * so single entries can be checked by position. buildCanopenEds is called directly for the clock
 * cases, while writeCanopenEdsFile reads the documents and writes the file. Faulty or oversized
 * input fails the run and leaves an existing output file alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/generators/canopen_eds.h"
#include "test_support.h"

namespace sw::generators {
namespace {

using test::readBytes;
using test::TempDir;
using testing::crlfLines;
using testing::goldenCrLf;

// An afternoon hour, so the golden file's time lines use the PM form.
const LocalDateTime kNow{2026, 1, 2, 15, 4, 5};

// Both containers are always present here. A missing one is an error, as the faulty-document cases
// show.
std::string pdoDocument(const std::string& receiveRows, const std::string& transmitRows) {
    return "<PDO_CANopen><Receive_PDO>" + receiveRows + "</Receive_PDO><Transmit_PDO>" +
           transmitRows + "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.002-->";
}

// A row with an empty Mnemonic. The application sub-entry names checked below come from the
// writer's name tables.
std::string pdoRow(const std::string& cobId, const std::string& dimension) {
    return "<row COB-ID=\"" + cobId + "\" Dimension=\"" + dimension + "\" Mnemonic=\"\"/>";
}

std::string sdoDocument(const std::string& readRows, const std::string& writeRows) {
    return "<SDO_Server_CANopen><SDO_Read>" + readRows + "</SDO_Read><SDO_Write>" + writeRows +
           "</SDO_Write></SDO_Server_CANopen>";
}

// An SDO row. Index takes hex text such as 0x2100, and NByte picks the entry size.
std::string sdoRow(const std::string& index, const std::string& sub, const std::string& nbyte) {
    return "<row Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + nbyte + "\"/>";
}

// On failure it returns an empty string, so section lookups yield nothing and the checks fail
// without crashing.
std::string generate(const TempDir& project) {
    auto text = writeCanopenEdsFile(project.path(), project / "out.eds", kNow);
    EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error().message);
    return text.ok() ? *text : std::string();
}

// The lines of section [name] up to the next section or empty line.
std::vector<std::string> section(const std::string& text, const std::string& name) {
    // Works on whole CRLF lines, so the header must match exactly, brackets included.
    const std::vector<std::string> lines = crlfLines(text);
    auto it = std::find(lines.begin(), lines.end(), "[" + name + "]");
    std::vector<std::string> body;
    if (it == lines.end()) return body;
    // The body ends at the blank line between sections or, failing that, at the next header.
    for (++it; it != lines.end() && !it->empty() && it->front() != '['; ++it) body.push_back(*it);
    return body;
}

// The golden project has one receive PDO and one SDO object. The text must equal the golden file
// byte for byte and match what was written.
TEST(CanopenEds, OneReceivePdoAndOneObjectMatchTheGoldenFile) {
    const std::filesystem::path project = testing::goldenPath("canopen_eds/project");
    TempDir out;
    auto text = writeCanopenEdsFile(project, out / "x.eds", kNow);
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(*text, goldenCrLf("canopen_eds/one_pdo_one_object.eds"));
    EXPECT_EQ(readBytes(out / "x.eds"), *text);
}

// With no documents there are zero PDOs, the eight fixed optional objects and no manufacturer
// objects. The file ends with the last sub-entry of 0x1280 followed by a blank line.
TEST(CanopenEds, WithoutDocumentsTheFileHoldsOnlyTheFixedObjects) {
    TempDir project;
    const std::string text = generate(project);
    EXPECT_EQ(section(text, "DeviceInfo").back(), "NrOfTXPDO=0");
    EXPECT_NE(text.find("\r\nNrOfRXPDO=0\r\n"), std::string::npos);
    EXPECT_EQ(section(text, "OptionalObjects").front(), "SupportedObjects=8");
    EXPECT_EQ(section(text, "ManufacturerObjects"), std::vector<std::string>{"SupportedObjects=0"});
    const std::string tail =
        "[1280sub3]\r\nParameterName=Node ID of the SDO Server\r\nObjectType=0x07\r\n"
        "DataType=0x0005\r\nAccessType=rw\r\nPDOMapping=0\r\n\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Hours after midnight print as 00, not 12, and noon is 12PM; 13:05 becomes 01:05PM. The date is
// month-day-year, so 2024-03-07 gives 03-07-2024. Entries 5, 6 and 8 of FileInfo hold the creation
// time, creation date and modification time.
TEST(CanopenEds, TimeIsWrittenOnTheTwelveHourClock) {
    struct Case {
        int hour, minute;
        const char* expected;
    } const cases[] = {
        {0, 5, "00:05AM"},   {9, 30, "09:30AM"}, {11, 59, "11:59AM"}, {12, 0, "12:00PM"},
        {12, 59, "12:59PM"}, {13, 5, "01:05PM"}, {23, 59, "11:59PM"},
    };
    for (const Case& c : cases) {
        // An empty input gives the fixed sheet, so only the clock varies.
        auto text = buildCanopenEds({}, LocalDateTime{2024, 3, 7, c.hour, c.minute, 0});
        ASSERT_TRUE(text.ok());
        const auto info = section(*text, "FileInfo");
        EXPECT_EQ(info[5], std::string("CreationTime=") + c.expected) << c.hour << ":" << c.minute;
        EXPECT_EQ(info[6], "CreationDate=03-07-2024");
        EXPECT_EQ(info[8], std::string("ModificationTime=") + c.expected);
    }
}

// Two transmit PDOs add six optional objects, 14 in all. They are communication parameters at
// 0x1800 and 0x1801, mappings at 0x1A00 and 0x1A01, and application objects at 0x7050 and 0x7051.
// COB-ID $282 is read as hex, giving DefaultValue 0x00000282.
TEST(CanopenEds, TransmitPdoObjectsUseTheirOwnNumbersAndNames) {
    TempDir project;
    // The second transmit PDO has a dimension that is not a number: 8 bytes.
    test::writeBytes(project / "PDO_CANopen.xml",
                     pdoDocument("", pdoRow("0x181", "1") + pdoRow("$282", "eight")));
    const std::string text = generate(project);
    EXPECT_EQ(section(text, "OptionalObjects"),
              (std::vector<std::string>{"SupportedObjects=14", "1=0x1005", "2=0x1006", "3=0x1008",
                                        "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280",
                                        "9=0x1800", "10=0x1801", "11=0x1A00", "12=0x1A01",
                                        "13=0x7050", "14=0x7051"}));
    EXPECT_EQ(section(text, "1801sub1")[4], "DefaultValue=0x00000282");
    EXPECT_EQ(section(text, "1801")[1], "ParameterName=Transmit PDO Communication Parameter 2");
    // Sub-index 0 plus eight mapping entries, one per byte of the 8-byte dimension.
    EXPECT_EQ(section(text, "1A01")[0], "SubNumber=9");
    EXPECT_EQ(section(text, "1A01")[1], "ParameterName=Transmit PDO Mapping Parameter 2");
    // The mapping value packs object 0x7051, sub-index 0x08 and a length of 0x08 bits.
    EXPECT_EQ(section(text, "1A01sub8")[4], "DefaultValue=0x70510808");
    EXPECT_EQ(section(text, "7051")[1], "ParameterName=TPDO2");
    EXPECT_EQ(section(text, "7051sub0")[3], "AccessType=rw");
    EXPECT_EQ(section(text, "7051sub8"),
              (std::vector<std::string>{"ParameterName=m8", "ObjectType=0x07", "DataType=0x0005",
                                        "AccessType=rwr", "DefaultValue=0x00", "PDOMapping=1"}));
    EXPECT_EQ(section(text, "7050sub1")[0], "ParameterName=l1");
}

// Thirty PDOs each way reach the last entries of the naming tables. Receive application objects
// start at 0x7000, so 0x701D is the 30th; transmit ones start at 0x7050, so 0x706D is the 30th.
// The count is 8 fixed objects plus three per PDO: 8 + 60 × 3 = 188.
TEST(CanopenEds, ThirtyPdosUseTheWholeNameTables) {
    TempDir project;
    std::string rows;
    // The COB-IDs are written in decimal, from 512 upward.
    for (int i = 0; i < 30; ++i) rows += pdoRow(std::to_string(0x200 + i), "1");
    test::writeBytes(project / "PDO_CANopen.xml", pdoDocument(rows, rows));
    const std::string text = generate(project);
    EXPECT_EQ(section(text, "7007sub1")[0], "ParameterName=j1");
    EXPECT_EQ(section(text, "7008sub1")[0], "ParameterName=k1");
    EXPECT_EQ(section(text, "7009sub1")[0], "ParameterName=i1");
    EXPECT_EQ(section(text, "701Dsub1")[0], "ParameterName=av1");
    EXPECT_EQ(section(text, "706Dsub1")[0], "ParameterName=cv1");
    EXPECT_EQ(section(text, "OptionalObjects").front(), "SupportedObjects=188");
}

// Manufacturer objects keep the order in which their index first appears, reading SDO_Read then
// SDO_Write, so 0x2100 comes before 0x2000. Each object's sub-indexes are sorted. Object 0x2000
// has sub-indexes 0 and 5, giving SubNumber 2. Object 0x2100 has sub-indexes 1, 2 and 3 plus an
// added count entry, giving 4.
TEST(CanopenEds, ObjectsKeepTheirOrderAndSortTheirSubIndexes) {
    TempDir project;
    test::writeBytes(project / "SDO_Server_CANopen.xml",
                     sdoDocument(sdoRow("0x2100", "3", "4") + sdoRow("0x2000", "0", "1") +
                                     sdoRow("0x2100", "1", "2"),
                                 sdoRow("0x2000", "5", "3") + sdoRow("0x2100", "2", "1")));
    const std::string text = generate(project);
    EXPECT_EQ(section(text, "ManufacturerObjects"),
              (std::vector<std::string>{"SupportedObjects=2", "1=0x2100", "2=0x2000"}));
    // Sub-index 0 present: no count entry is added.
    EXPECT_EQ(section(text, "2000")[0], "SubNumber=2");
    EXPECT_TRUE(section(text, "2000sub0")[0] == "ParameterName=Application Variable");
    // Sub-index 0 absent: the count entry names the largest sub-index.
    EXPECT_EQ(section(text, "2100")[0], "SubNumber=4");
    EXPECT_EQ(section(text, "2100sub0")[4], "DefaultValue=0x03");
    const auto sub1 = text.find("[2100sub1]");
    const auto sub2 = text.find("[2100sub2]");
    const auto sub3 = text.find("[2100sub3]");
    EXPECT_LT(sub1, sub2);
    EXPECT_LT(sub2, sub3);
    // The whole 0x2100 block is written before 0x2000, even though a 0x2000 row sits between its
    // rows in SDO_Read.
    EXPECT_LT(text.find("[2100sub3]"), text.find("[2000]"));
    // N Byte 3 is neither 1 nor 2: a 32-bit entry; write rows are rw.
    EXPECT_EQ(
        section(text, "2000sub5"),
        (std::vector<std::string>{"ParameterName=Application Variable", "ObjectType=0x7",
                                  "DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF",
                                  "DefaultValue=0x00000000", "AccessType=rw", "PDOMapping=0"}));
    // Read rows give read-only entries.
    EXPECT_EQ(section(text, "2100sub3")[6], "AccessType=ro");
}

// The sort is stable. Sub-indexes 3, 1, 3, 1 with mnemonics a, b, c, d come out as b, d, a, c,
// keeping the input order among equal keys.
TEST(CanopenEds, SortKeepsEqualSubIndexesInTheirOrder) {
    std::vector<SDO_Index> objects{
        {0x2000, {{3, 1, true, "a"}, {1, 1, true, "b"}, {3, 2, false, "c"}, {1, 4, false, "d"}}}};
    Sort_SDO_Sub_Indexes(objects);
    std::string order;
    for (const auto& entry : objects[0].Sub_Indexs) order += entry.Mnemonic;
    EXPECT_EQ(order, "bdac");
}

// Each case leaves a placeholder in out.eds. The run must fail, its message must contain the
// listed part, and the placeholder must stay. A null document means that file is not written.
TEST(CanopenEds, FaultyDocumentsStopTheRunWithoutWriting) {
    struct Case {
        const char* name;
        const char* pdo;
        const char* sdo;
        const char* message;
    } const cases[] = {
        {"missing container", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", nullptr,
         "element Transmit_PDO is missing"},
        {"row without COB-ID",
         "<PDO_CANopen><Receive_PDO><row Dimension=\"1\"/></Receive_PDO>"
         "<Transmit_PDO/></PDO_CANopen>",
         nullptr, "Receive_PDO, row 1: the attribute \"COB-ID\" is missing"},
        {"dimension above 8",
         "<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"1\" "
         "Dimension=\"9\"/></Transmit_PDO></PDO_CANopen>",
         nullptr, "Transmit_PDO row 1: Dimension 9 is not between 0 and 8"},
        {"not well-formed", "<PDO_CANopen><Receive_PDO>", nullptr, "PDO_CANopen.xml"},
        {"index not a number", nullptr,
         "<SDO_Server_CANopen><SDO_Read><row Index=\"zz\" SubIndex=\"1\" NByte=\"1\"/></SDO_Read>"
         "<SDO_Write/></SDO_Server_CANopen>",
         "Index \"zz\" is not a number"},
        {"index beyond 16 bits", nullptr,
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x12000\" SubIndex=\"1\" "
         "NByte=\"1\"/></SDO_Write></SDO_Server_CANopen>",
         "row 1 of SDO_Write: Index 0x12000 is not between 0x0000 and 0xFFFF"},
        {"row without NByte", nullptr,
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\"/>"
         "</SDO_Write></SDO_Server_CANopen>",
         "SDO_Write, row 1: the attribute \"NByte\" is missing"},
        {"sub-index twice", nullptr,
         "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" "
         "NByte=\"1\"/></SDO_Read>"
         "<SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\"/></SDO_Write>"
         "</SDO_Server_CANopen>",
         "Index 0x2000 SubIndex 1 is given twice"},
        {"index of a fixed object", nullptr,
         "<SDO_Server_CANopen><SDO_Read><row Index=\"0x1018\" SubIndex=\"1\" NByte=\"1\"/>"
         "</SDO_Read><SDO_Write/></SDO_Server_CANopen>",
         "Index 0x1018 is an object the data sheet already describes"},
    };
    for (const Case& c : cases) {
        TempDir project;
        if (c.pdo) test::writeBytes(project / "PDO_CANopen.xml", c.pdo);
        if (c.sdo) test::writeBytes(project / "SDO_Server_CANopen.xml", c.sdo);
        test::writeBytes(project / "out.eds", "previous");
        auto text = writeCanopenEdsFile(project.path(), project / "out.eds", kNow);
        ASSERT_FALSE(text.ok()) << c.name;
        EXPECT_NE(text.error().message.find(c.message), std::string::npos)
            << c.name << ": " << text.error().message;
        EXPECT_EQ(readBytes(project / "out.eds"), "previous") << c.name;
    }
}

// Thirty-one receive PDOs are one more than the thirty the name tables cover. No file may appear.
TEST(CanopenEds, MoreThanThirtyPdosInOneDirectionAreRefused) {
    TempDir project;
    std::string rows;
    // Every row is the same; the count alone makes the run fail.
    for (int i = 0; i < 31; ++i) rows += pdoRow("1", "1");
    test::writeBytes(project / "PDO_CANopen.xml", pdoDocument(rows, ""));
    auto text = writeCanopenEdsFile(project.path(), project / "out.eds", kNow);
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().message.find("holds 31 PDOs"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(project / "out.eds"));
}

// One receive PDO owns application object 0x7000, so an SDO object there is refused. 0x7001 is
// free while there is only one PDO.
TEST(CanopenEds, ApplicationObjectOnAPdoObjectIsRefused) {
    TempDir project;
    test::writeBytes(project / "PDO_CANopen.xml", pdoDocument(pdoRow("1", "1"), ""));
    test::writeBytes(project / "SDO_Server_CANopen.xml",
                     sdoDocument(sdoRow("0x7000", "1", "1"), ""));
    EXPECT_FALSE(writeCanopenEdsFile(project.path(), project / "out.eds", kNow).ok());
    test::writeBytes(project / "SDO_Server_CANopen.xml",
                     sdoDocument(sdoRow("0x7001", "1", "1"), ""));
    EXPECT_TRUE(writeCanopenEdsFile(project.path(), project / "out.eds", kNow).ok());
}

}  // namespace
}  // namespace sw::generators
