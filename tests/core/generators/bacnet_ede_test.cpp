/*
 * Tests for writeBacnetEdeFile, which reads a project's ParGen.xml and BACnet_Slave_SetAccess.xml
 * and writes a semicolon-separated EDE object list with CRLF line ends. Each test builds a project
 * in a TempDir from small XML helpers, runs the writer with a fixed clock and a BacnetEdeSettings
 * object, and compares the returned lines. The settings object carries the device instance and the
 * long-name choice from one run to the next. The returned bytes are checked against the file on
 * disk. On faulty input the run fails and leaves an existing output file as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/generators/bacnet_ede.h"
#include "test_support.h"

namespace sw::generators {
namespace {

using test::readBytes;
using test::TempDir;
using testing::crlfLines;

// Fixed clock so the TIMESTAMP line is predictable. The fields are year, month, day, hour, minute
// and second, and they print as 03:04:05 02/01/2026, with the day before the month.
const LocalDateTime kNow{2026, 1, 2, 3, 4, 5};

// Seven lines that start every file, whether or not objects follow. The project name line is built
// from the "Plant" argument that run passes.
const std::vector<std::string> kHeader{
    "PROJECT_NAME; Velmora--Plant;;;;;;",
    "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
    "TIMESTAMP_OF_LAST_CHANGE;03:04:05 02/01/2026;;;;;;",
    "AUTHOR_OF_LAST_CHANGE;Velmora;;;;;;",
    "VERSION_OF_LAYOUT;2;;;;;;",
    "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
    "unit-code;",
};

// One object row. In the checks below, the output columns depend only on Data_Type, Eng_Unit and
// Mnemonic; the placement attributes stay fixed.
std::string row(const std::string& type, const std::string& unit, const std::string& mnemonic) {
    return "<row Data_Type=\"" + type + "\" Eng_Unit=\"" + unit +
           "\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

// Wraps read and write rows in the two containers the writer requires. A missing container is an
// error, as the faulty-input test shows.
std::string objectDocument(const std::string& readRows, const std::string& writeRows) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + readRows + "</BACnet_in_Read><BACnet_in_Write>" +
           writeRows + "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.002-->";
}

std::string parGen(const std::string& children) {
    return "<Par_Gen>" + children + "</Par_Gen><!--SW_VERSION = 1.007-->";
}

// On failure it records the error and still returns, with no lines, so callers compare against an
// empty list instead of indexing into missing output.
std::vector<std::string> run(const TempDir& project, BacnetEdeSettings& settings) {
    auto bytes = writeBacnetEdeFile(project.path(), "Plant", project / "out.csv", kNow, settings);
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message);
    return bytes.ok() ? crlfLines(*bytes) : std::vector<std::string>{};
}

// Checks the header and returns only the object rows after it. A short output returns nothing, so
// the slice cannot run past the end.
std::vector<std::string> objectLines(const TempDir& project) {
    BacnetEdeSettings settings;
    std::vector<std::string> lines = run(project, settings);
    if (lines.size() < kHeader.size()) return {};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), kHeader);
    return {lines.begin() + 7, lines.end()};
}

// With no project documents at all the run still succeeds, and the file holds exactly the header.
TEST(BacnetEde, WithoutObjectDocumentOnlyTheHeaderIsWritten) {
    TempDir project;
    BacnetEdeSettings settings;
    auto bytes = writeBacnetEdeFile(project.path(), "Plant", project / "out.csv", kNow, settings);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(crlfLines(*bytes), kHeader);
    EXPECT_TRUE(testing::onlyCrLf(*bytes));
    EXPECT_EQ(readBytes(project / "out.csv"), *bytes);
}

// Instances are numbered per object type code and continue from the read table into the write
// table. t1 and t2 are type 0 with instances 0 and 1. m2 and m3 go on from m1 as 1 and 2. x1 is an
// unknown type that falls back to code 0, so it gets instance 2 after the two analog inputs. Case
// and a trailing blank do not split a type, and an empty Eng_Unit leaves the unit column empty.
TEST(BacnetEde, InstancesCountPerObjectTypeAcrossBothTables) {
    TempDir project;
    test::writeBytes(project / "ParGen.xml", parGen("<BACnet_DEV_IDE>77</BACnet_DEV_IDE>"));
    test::writeBytes(
        project / "BACnet_Slave_SetAccess.xml",
        objectDocument(row("analog input ", "62", "t1") + row("Analog Input", "62", "t2") +
                           row("BINARY VALUE", "95", "b1") + row("Multi State Value", "95", "m1"),
                       row("Multi State Value", "95", "m2") + row("MULTI STATE VALUE", "95", "m3") +
                           row("Something else", "0", "x1") +
                           row("Positive Integer Value", "", "p1")));
    // Columns are: key name (device, mnemonic and instance joined by underscores), device
    // instance, object name, type code, instance, description, unit.
    EXPECT_EQ(objectLines(project), (std::vector<std::string>{
                                        "77_t1_0;77;t1;0;0;t1;62;",
                                        "77_t2_1;77;t2;0;1;t2;62;",
                                        "77_b1_0;77;b1;5;0;b1;95;",
                                        "77_m1_0;77;m1;19;0;m1;95;",
                                        "77_m2_1;77;m2;19;1;m2;95;",
                                        "77_m3_2;77;m3;19;2;m3;95;",
                                        "77_x1_2;77;x1;0;2;x1;0;",
                                        "77_p1_0;77;p1;48;0;p1;;",
                                    }));
}

// The lookup ignores case and surrounding blanks but needs the whole name. "Analog Out" gives 1,
// while "Analog Output" is not recognised and gives 0, like the empty string.
TEST(BacnetEde, ObjectTypeCodes) {
    const std::pair<const char*, int> cases[] = {
        {"ANALOG INPUT", 0},
        {"Analog Out", 1},
        {"analog value", 2},
        {"Binary Input", 3},
        {"Binary Out", 4},
        {"Binary Value", 5},
        {"Multi State Input", 13},
        {"Multi State Output", 14},
        {"Multi State Value", 19},
        {"Life Safety Point", 21},
        {"Life Safety Zone", 22},
        {"Accumulator", 23},
        {"Access Door", 30},
        {"CharacterString Value", 40},
        {"DateTime Value", 44},
        {"Integer Value", 45},
        {"Large Analog Value", 46},
        {"Positive Integer Value", 48},
        {"  Binary Out\t", 4},
        {"Analog Output", 0},
        {"", 0},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(bacnetObjectTypeCode(text), code) << text;
}

// Object names and descriptions are cut to 16 characters, while the key name keeps the whole
// mnemonic: the 20-letter mnemonic becomes abcdefghijklmnop. The cut counts characters, not input
// bytes. The second mnemonic's three leading multi-byte characters count one each, which leaves 13
// ASCII letters after them.
TEST(BacnetEde, LongMnemonicIsCutInNameAndDescriptionOnly) {
    TempDir project;
    test::writeBytes(project / "BACnet_Slave_SetAccess.xml",
                     objectDocument(row("Analog Value", "98", "abcdefghijklmnopqrst") +
                                        row("Analog Value", "98",
                                            "\xC3\xA4\xC3\xB6\xC3\xBC"
                                            "bcdefghijklmnopq"),
                                    ""));
    // No device identifier element: every key name starts with "_"; the file
    // is in the ANSI code page, so the umlauts are one byte each.
    EXPECT_EQ(objectLines(project),
              (std::vector<std::string>{
                  "_abcdefghijklmnopqrst_0;;abcdefghijklmnop;2;0;abcdefghijklmnop;98;",
                  "_\xE4\xF6\xFC"
                  "bcdefghijklmnopq_1;;\xE4\xF6\xFC"
                  "bcdefghijklmn;2;1;\xE4\xF6\xFC"
                  "bcdefghijklmn;98;",
              }));
}

// With BACnet_Type 1, the instance comes from BACnet_Ser_DEV_IDE (9), not BACnet_DEV_IDE (5).
// BACnet_Desc_Chars_Limit 1 turns on long names, which cut the 36-character mnemonic to 32. Both
// choices are written back into the settings.
TEST(BacnetEde, SettingsComeFromTheCommunicationParametersAndPersist) {
    TempDir first;
    test::writeBytes(first / "ParGen.xml",
                     parGen("<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE>"
                            "<BACnet_Ser_DEV_IDE>9</BACnet_Ser_DEV_IDE>"
                            "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
    const std::string mnemonic = "abcdefghijklmnopqrstuvwxyz0123456789";
    test::writeBytes(first / "BACnet_Slave_SetAccess.xml",
                     objectDocument(row("Analog Input", "1", mnemonic), ""));
    BacnetEdeSettings settings;
    EXPECT_EQ(run(first, settings).back(), "9_" + mnemonic + "_0;9;" + mnemonic.substr(0, 32) +
                                               ";0;0;" + mnemonic.substr(0, 32) + ";1;");
    EXPECT_EQ(settings.deviceInstance, "9");
    EXPECT_TRUE(settings.longNames);

    // A project without the elements keeps both values of the earlier run.
    TempDir second("second");
    // The same settings object is passed again, so this run starts from the first run's instance
    // and long-name choice.
    test::writeBytes(second / "ParGen.xml",
                     parGen("<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>"));
    test::writeBytes(second / "BACnet_Slave_SetAccess.xml",
                     objectDocument(row("Analog Input", "1", mnemonic), ""));
    EXPECT_EQ(run(second, settings).back(), "9_" + mnemonic + "_0;9;" + mnemonic.substr(0, 32) +
                                                ";0;0;" + mnemonic.substr(0, 32) + ";1;");

    // An empty element is present: it replaces the instance.
    test::writeBytes(second / "ParGen.xml",
                     parGen("<BACnet_Type>x</BACnet_Type><BACnet_DEV_IDE/>"));
    // Only the stored settings are checked here; this run's output is not.
    run(second, settings);
    EXPECT_EQ(settings.deviceInstance, "");
}

// Each case puts a placeholder in out.csv first. A failing run must return an error containing the
// expected text and leave that placeholder untouched.
TEST(BacnetEde, FaultyInputStopsTheRunWithoutWriting) {
    struct Case {
        const char* name;
        std::string parGen;
        std::string objects;
        // A part looked for inside the error text, not the whole message.
        const char* message;
    } const cases[] = {
        {"row without Eng_Unit", "",
         objectDocument("", "<row Data_Type=\"Analog Out\" Mnemonic=\"a\"/>"),
         "BACnet_in_Write, row 1: the attribute \"Eng_Unit\" is missing"},
        {"missing container", "", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>",
         "BACnet_in_Write is missing"},
        {"semicolon in a mnemonic", "", objectDocument(row("Analog Input", "1", "a;b"), ""),
         "BACnet object 1"},
        {"malformed parameters", "<Par_Gen>", objectDocument("", ""), "ParGen.xml"},
    };
    for (const Case& c : cases) {
        TempDir project;
        // An empty parGen means no ParGen.xml is written at all.
        if (!c.parGen.empty()) test::writeBytes(project / "ParGen.xml", c.parGen);
        test::writeBytes(project / "BACnet_Slave_SetAccess.xml", c.objects);
        test::writeBytes(project / "out.csv", "previous");
        BacnetEdeSettings settings;
        auto bytes =
            writeBacnetEdeFile(project.path(), "Plant", project / "out.csv", kNow, settings);
        ASSERT_FALSE(bytes.ok()) << c.name;
        EXPECT_NE(bytes.error().message.find(c.message), std::string::npos)
            << c.name << ": " << bytes.error().message;
        EXPECT_EQ(readBytes(project / "out.csv"), "previous") << c.name;
    }
}

// Position, Bit, Length and Swap are absent, yet the row is accepted and written as binary input
// type 3 with its unit.
TEST(BacnetEde, RowWithoutPositionIsStillWritten) {
    TempDir project;
    test::writeBytes(
        project / "BACnet_Slave_SetAccess.xml",
        objectDocument("<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Mnemonic=\"in\"/>", ""));
    EXPECT_EQ(objectLines(project), std::vector<std::string>{"_in_0;;in;3;0;in;95;"});
}

}  // namespace
}  // namespace sw::generators
