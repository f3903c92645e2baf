#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/enip/eds_connections.h"
#include "core/lang/string_table.h"

using namespace sw::enip;

namespace {

// A connection entry with the given connection parameters (field 1), target
// configuration (fields 10 and 11) and path (field 14).
std::string entry(const std::string& path, const std::string& params = "0x44640405",
                  const std::string& configSize = "", const std::string& configFormat = "") {
    return "0x04010002," + params + ",10000,4,Assem150,10000,8,Assem100,,," + configSize + "," +
           configFormat + ",\"Exclusive Owner\",\"Help\",\"" + path + "\";";
}

EdsConnectionList decode(const std::string& text) {
    return decodeEdsConnections(EdsText::fromBytes(text));
}

struct PathValues {
    std::uint32_t InstanceOT, ConnPointOT, InstanceTO, ConnPointTO;
    friend bool operator==(const PathValues&, const PathValues&) = default;
};

std::optional<PathValues> pathValues(const std::string& path) {
    const auto conn = DecodeConnStr(entry(path));
    if (!conn) return std::nullopt;
    return PathValues{conn->InstanceOT, conn->ConnPointOT, conn->InstanceTO, conn->ConnPointTO};
}

}  // namespace

TEST(EdsConnectionPath, SegmentsAreReadAsTheConnectionPathRulesSay) {
    struct Case {
        const char* path;
        std::optional<PathValues> expected;
    } const cases[] = {
        {"20 04 24 01 2C 65 2C 64", PathValues{1, 101, 1, 100}},
        // 16-bit instance: the pad byte after the code is skipped.
        {"20 04 25 00 01 02 2C 65 2C 64", PathValues{513, 101, 513, 100}},
        // 32-bit instance, aligned to a multiple of four.
        {"20 04 26 00 01 02 03 04 2C 65 2C 64", PathValues{0x04030201, 101, 0x04030201, 100}},
        // 16-bit connection points, each padded to an even position.
        {"20 04 24 01 2D 00 65 00 2D 00 64 01", PathValues{1, 101, 1, 0x0164}},
        // 32-bit connection point, aligned to a multiple of four.
        {"20 04 24 01 2E 00 00 00 65 00 00 00 2C 64", PathValues{1, 101, 1, 100}},
        // An instance value equal to a connection point code is a value.
        {"20 04 24 2C 2C 65 2C 64", PathValues{44, 101, 44, 100}},
        // A second instance sets only the T > O instance.
        {"20 04 24 01 2C 65 24 02 2C 64", PathValues{1, 101, 2, 100}},
        // Class segments with 16- and "32-bit" class place the instance at 4 and 8.
        {"21 00 04 00 24 09 2C 65 2C 64", PathValues{9, 101, 9, 100}},
        {"22 00 04 00 00 00 00 00 24 07 2C 65 2C 64", PathValues{7, 101, 7, 100}},
        // No instance where the class segment puts it: both instances 1, and
        // the search for the first point starts at byte 2.
        {"20 04 30 03 2C 65 2C 64", PathValues{1, 101, 1, 100}},
        // Tokens: quotes removed, runs of blanks, [ParamN] and values above 255 skipped.
        {"\"20 04\"  \"24 01\" 100 2C  65 2C 64", PathValues{1, 101, 1, 100}},
        {"20 04 24 01 2C [Param5] 2C 64 2C 66", PathValues{1, 0x2C, 1, 0x66}},
        {"20 04 24 01 zz 2C 65 0x2C 2C 64", PathValues{1, 101, 1, 100}},
        // The last segment may lie beyond the path; missing bytes read as 0.
        {"20 04 24 01 2C 65 2D 64", PathValues{1, 101, 1, 0}},
        // Entries that are left out.
        {"20 04 24 01 2C 65", std::nullopt},        // one connection point
        {"20 04 24 01 00 2C", std::nullopt},        // point code in the last byte
        {"20 04 24 01 2C", std::nullopt},           // fewer than six bytes
        {"10 04 24 01 2C 65 2C 64", std::nullopt},  // not a class segment
        {"SYMBOL_ANSI", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pathValues(c.path), c.expected) << c.path;
}

TEST(EdsConnectionPath, OnlyTheFirst1001BytesCount) {
    const auto path = [](int padding) {
        std::string text = "20 04 24 01";
        for (int i = 0; i < padding; ++i) text += " 00";
        return text + " 2C 65 2C 64";
    };
    EXPECT_EQ(pathValues(path(993)), (PathValues{1, 101, 1, 100}));  // exactly 1001 bytes
    EXPECT_EQ(pathValues(path(994)), std::nullopt);  // the last point code is cut off
    EXPECT_EQ(ConnectionPath::fromText(path(5000)).size(), 1001u);
}

TEST(EdsConnectionEntry, HeaderFormatsAreBitsEightToTenAndTwelveToFourteen) {
    struct Case {
        const char* params;
        int dimOT;
        int dimTO;
    } const cases[] = {
        {"0x44640405", 4, 0}, {"0x46644405", 4, 4}, {"0x0000FF00", 7, 7},
        {"0x00000800", 0, 0}, {"0x00008000", 0, 0}, {"Param3", 7, 7},
        {"", 7, 7},           {"2048", 0, 0},       {" 0x0300 ", 3, 0},
    };
    for (const auto& c : cases) {
        const auto conn = DecodeConnStr(entry("20 04 24 01 2C 65 2C 64", c.params));
        ASSERT_TRUE(conn) << c.params;
        EXPECT_EQ(conn->DimHeaderOT, c.dimOT) << c.params;
        EXPECT_EQ(conn->DimHeaderTO, c.dimTO) << c.params;
    }
}

TEST(EdsConnectionEntry, TextFieldsAreTrimmedAndKeepTheirQuotes) {
    const auto conn = DecodeConnStr(
        "0,0,,,,,,,,, 4 , Assem100 , \"Data, In;Out  \" ,\"\", 20 04 24 01 2C 65 2C 64 ");
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->TargetConfSize, "4");
    EXPECT_EQ(conn->TargetConfFormat, "Assem100");
    EXPECT_EQ(conn->ConnName, "\"Data, In;Out  \"");
    EXPECT_EQ(conn->HelpStr, "\"\"");

    EXPECT_FALSE(DecodeConnStr("0,0,,,,,,,,,,,\"A\",\"20 04 24 01 2C 65 2C 64\""));  // 14 fields
}

TEST(EdsConnectionSplit, SeparatorsOutsideQuotesEndFields) {
    EXPECT_EQ(splitConnectionFields("a,\"b,c;d\";e,,"),
              (std::vector<std::string>{"a", "\"b,c;d\"", "e", ""}));
    EXPECT_EQ(splitConnectionFields("a;"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitConnectionFields(""), (std::vector<std::string>{}));
}

TEST(EdsConnectionList, MultiLineEntriesWithCommentsDecodeLikeOneLine) {
    const std::string oneLine =
        "[Connection Manager]\nConnection1 = " + entry("20 04 24 01 2C 65 2C 64") + "\n";
    const std::string multiLine =
        "[Connection Manager]\n"
        "\tConnection1 =\n"
        "\t\t0x04010002,   $ trigger and transport\n"
        "\t\t0x44640405,   $ connection parameters\n"
        "$ a line that is only a comment\n"
        "\n"
        "\t\t10000,4,Assem150,10000,8,Assem100,,,,,\n"
        "\t\t\"Exclusive Owner\",\"Help\",\n"
        "\t\t\"20 04 24 01 2C 65 2C 64\";  $ path\n";
    const auto a = decode(oneLine);
    const auto b = decode(multiLine);
    ASSERT_EQ(a.List_Conn.size(), 1u);
    EXPECT_EQ(a.List_Conn, b.List_Conn);
    EXPECT_EQ(a.List_Conn[0].ConnIndex, 1);
}

TEST(EdsConnectionList, LinesWithEqualsSignInsideAnEntryAreDropped) {
    // The help string line holds "=" and is not part of the entry, so the path
    // moves to field 13 and the entry has too few fields.
    const auto dropped = decode(
        "[Connection Manager]\n"
        "Connection1 = 0,0x44640405,,,,,,,,,,,\n"
        "\"Name\",\n"
        "\"speed = fast\",\n"
        "\"20 04 24 01 2C 65 2C 64\";\n");
    EXPECT_TRUE(dropped.List_Conn.empty());

    // A line with "=" that is not a key line neither ends the pending entry.
    const auto kept = decode(
        "[Connection Manager]\n"
        "Connection1 = 0,0x44640405,,,,,,,,,,,\n"
        "Revision = 1.1;\n"
        "\"Name\",\"Help\",\"20 04 24 01 2C 65 2C 64\";\n");
    ASSERT_EQ(kept.List_Conn.size(), 1u);
    EXPECT_EQ(kept.List_Conn[0].ConnName, "\"Name\"");
}

TEST(EdsConnectionList, UndecodableEntriesAreLeftOutAndTheOthersNumbered) {
    const auto list = decode(
        "[Connection Manager]\n"
        "Connection1 = " +
        entry("20 04 24 01 2C 65") +
        "\n"
        "Connection2 = " +
        entry("20 04 24 01 2C 65 2C 64") +
        "\n"
        "Connection3 = 0,0;\n"
        "Connection4 = " +
        entry("20 04 24 02 2C 66 2C 67", "0x44640405", "4", "Assem100") +
        "\n"
        "[Capacity]\n"
        "Connection5 = " +
        entry("20 04 24 03 2C 65 2C 64") + "\n");
    ASSERT_EQ(list.List_Conn.size(), 2u);
    EXPECT_EQ(list.List_Conn[0].ConnIndex, 1);
    EXPECT_EQ(list.List_Conn[0].InstanceOT, 1u);
    EXPECT_EQ(list.List_Conn[1].ConnIndex, 2);
    EXPECT_EQ(list.List_Conn[1].InstanceOT, 2u);
    EXPECT_EQ(list.List_Conn[1].TargetConfSize, "4");
    EXPECT_EQ(list.List_Conn[1].TargetConfFormat, "Assem100");

    // Section names are matched with their case.
    EXPECT_TRUE(decode("[connection manager]\nConnection1 = " + entry("20 04 24 01 2C 65 2C 64"))
                    .List_Conn.empty());
}

TEST(EdsDeviceIdentity, KeysOfTheDeviceSectionSetTheIdentity) {
    struct Case {
        const char* lines;
        EdsIdentity expected;
    } const cases[] = {
        {"VendCode = 90;", {90, 0, 0, 0, 0}},
        {"VendCode = 0x5A;", {90, 0, 0, 0, 0}},
        {"VendCode = 90", {0, 0, 0, 0, 0}},  // no ";": no value
        {"VENDCODE = 7;\nprodtype = 12;", {7, 12, 0, 0, 0}},
        // Blanks around "=" as real files have them.
        {"VendCode    = 666;\nProdCode\t= 06402;", {666, 0, 6402, 0, 0}},
        {"VendCode=5;\nProdType =12;", {5, 12, 0, 0, 0}},
        {"ProdTypeStr = \"Adapter\";\nProdType = 12;", {0, 12, 0, 0, 0}},
        {"VendCode = 70000;\nMajRev = 0x1FF;\nMinRev = -1;", {4464, 0, 0, 255, 255}},
        {"VendCode = abc;\nProdCode = 42;", {0, 0, 42, 0, 0}},
        // The first key in the order VendCode, ProdType, ProdCode, MajRev, MinRev wins.
        {"MinRev = 2; MajRev = 3;", {0, 0, 0, 3, 0}},
        {"VendCode = 1;\n[Params]\nProdCode = 42;", {1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(std::string("[Device]\n") + c.lines + "\n").identity, c.expected)
            << c.lines;
    }
    EXPECT_EQ(decode("[File]\nVendCode = 1;\n").identity, EdsIdentity{});
}

TEST(EdsElectronicKey, ItemsFollowTheIdentity) {
    EXPECT_EQ(electronicKeyText({1, 12, 42, 1, 1}),
              "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x01");
    EXPECT_EQ(electronicKeyText({0xABCD, 0, 0xFFFF, 0, 0}),
              "0xCD, 0xAB, 0x00, 0x00, 0xFF, 0xFF, 0x80, 0x00");
    // A major revision of 128 or more gives a three-digit item.
    EXPECT_EQ(electronicKeyText({0, 0, 0, 128, 0}),
              "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x100, 0x00");
    EXPECT_EQ(electronicKeyText({}), "");
}

TEST(EdsConnectionGrid, CellsShowDefaultForTheUsualHeaderFormats) {
    TConnData conn;
    conn.ConnIndex = 3;
    conn.ConnName = "\"Owner\"";
    conn.InstanceOT = 150;
    conn.ConnPointOT = 101;
    conn.InstanceTO = 100;
    conn.ConnPointTO = 102;
    conn.DimHeaderOT = 4;
    conn.DimHeaderTO = 0;
    using Row = std::array<std::string, kConnectionGridColumns>;
    EXPECT_EQ(connectionGridRow(conn), (Row{"Connection3", "\"Owner\"", "", "150", "101", "100",
                                            "102", "Default", "Default"}));
    conn.DimHeaderOT = 0;
    conn.DimHeaderTO = 4;
    EXPECT_EQ(connectionGridRow(conn)[conn_col::kDimHeaderOT], "0");
    EXPECT_EQ(connectionGridRow(conn)[conn_col::kDimHeaderTO], "4");
    EXPECT_EQ(connectionGridHeaders(sw::lang::StringTable())[conn_col::kDimHeaderTO],
              "Dim Header T > O");
}

namespace {

const std::string kParams =
    "[Params]\n"
    "Param1 = 0,,,0,0xC7,2,\"Size\",\"\",\"\",0,500,32;\n"
    "Param2 = 0,,,0,0xC6,1,\"Point\",\"\",\"\",0,255,101;\n"
    "Param3 = 0,,,0,0xC7,2,\"Wide point\",\"\",\"\",0,65535,0x0164;\n"
    "Param4 = 0,,,0,0xDA,4,\"Text\",\"\",\"\",,,\"ab\";\n"
    "Param5 = 0,,,0,0xC8,4,\"RPI\",\"\",\"\",0,,10000;\n"
    "Param6 = 0,,,0,0xC8,9,\"Too wide\",\"\",\"\",0,,1;\n"
    "[Assembly]\n"
    "Assem100 = \"In\",,12,0,,,96,;\n";

// A file with the parameters above and one connection entry per path.
EdsConnectionList withPaths(const std::vector<std::string>& paths,
                            const std::string& fields =
                                "Param5,Param1,Assem150,Param5,,Assem100,,,"
                                "Param1,Assem1") {
    std::string text = kParams + "[Connection Manager]\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += "Connection" + std::to_string(i + 1) + " = 0x04010002,0x44640405," + fields +
                ",\"C\",\"\",\"" + paths[i] + "\";\n";
    }
    return decode(text);
}

}  // namespace

TEST(EdsConnectionPath, ParameterTokensStandForTheirDefaultBytes) {
    struct Case {
        const char* path;
        std::optional<PathValues> expected;
        std::size_t warnings;
    } const cases[] = {
        {"20 04 24 01 2C [Param2] 2C 64", PathValues{1, 101, 1, 100}, 0},
        {"20 04 24 01 2C 96 2C [Param2]", PathValues{1, 150, 1, 101}, 0},
        // A 2-byte default gives two bytes, low byte first.
        {"20 04 24 01 2D 00 [Param3] 2C 64", PathValues{1, 0x0164, 1, 100}, 0},
        // No such parameter, a default that is no number, more than 8 bytes:
        // skipped with a remark; here the entry then lacks a point and is left out.
        {"20 04 24 01 2C [Param9] 2C 64", std::nullopt, 2},
        {"20 04 24 01 2C 65 2C [Param4]", std::nullopt, 2},
        {"20 04 24 01 2C 65 2C [Param6]", std::nullopt, 2},
    };
    for (const auto& c : cases) {
        const auto list = withPaths({c.path});
        if (c.expected) {
            ASSERT_EQ(list.List_Conn.size(), 1u) << c.path;
            const TConnData& conn = list.List_Conn[0];
            EXPECT_EQ(
                (PathValues{conn.InstanceOT, conn.ConnPointOT, conn.InstanceTO, conn.ConnPointTO}),
                *c.expected)
                << c.path;
        } else {
            EXPECT_TRUE(list.List_Conn.empty()) << c.path;
        }
        EXPECT_EQ(list.warnings.size(), c.warnings) << c.path;
        for (const EdsWarning& w : list.warnings) EXPECT_EQ(w.line, 11) << w.text;
    }
}

TEST(EdsConnectionEntry, SizesAndRpisNameNumbersParametersOrAssemblies) {
    const auto list = withPaths({"20 04 24 01 2C 65 2C 64"});
    ASSERT_EQ(list.List_Conn.size(), 1u);
    const TConnData& conn = list.List_Conn[0];
    EXPECT_EQ(conn.SizeOT, 32);    // Param1's default
    EXPECT_EQ(conn.SizeTO, 12);    // no size: the declared size of Assem100
    EXPECT_EQ(conn.RpiOT, 10000);  // Param5's default
    EXPECT_EQ(conn.RpiTO, 10000);
    EXPECT_EQ(conn.TargetConfSize, "32");  // a configuration size naming Param1
    EXPECT_TRUE(list.warnings.empty());

    // Numbers as written; sizes the file does not give stay open.
    const auto plain = withPaths({"20 04 24 01 2C 65 2C 64"}, "20000,4,Assem150,,,Assem7,,,,");
    ASSERT_EQ(plain.List_Conn.size(), 1u);
    EXPECT_EQ(plain.List_Conn[0].SizeOT, 4);
    EXPECT_EQ(plain.List_Conn[0].SizeTO, std::nullopt);
    EXPECT_EQ(plain.List_Conn[0].RpiOT, 20000);
    EXPECT_EQ(plain.List_Conn[0].RpiTO, std::nullopt);

    // A size naming a parameter whose default is no number: open, with a remark.
    const auto text = withPaths({"20 04 24 01 2C 65 2C 64"}, ",Param4,,,Param9,,,,,");
    ASSERT_EQ(text.List_Conn.size(), 1u);
    EXPECT_EQ(text.List_Conn[0].SizeOT, std::nullopt);
    EXPECT_EQ(text.List_Conn[0].SizeTO, std::nullopt);
    EXPECT_EQ(text.warnings.size(), 2u);
}

TEST(EdsConnectionList, TagNamePathsAreLeftOutAndSaidSo) {
    const auto list = withPaths({"SYMBOL_ANSI", "MyTag"});
    EXPECT_TRUE(list.List_Conn.empty());
    EXPECT_EQ(list.tagNameConnections, 2u);
    ASSERT_EQ(list.warnings.size(), 2u);
    EXPECT_EQ(list.warnings[0].line, 11);
    EXPECT_EQ(list.warnings[1].line, 12);
    EXPECT_NE(list.warnings[0].text.find("tag name"), std::string::npos);
    EXPECT_NE(noConnectionReason(list).find("only tag-name connections"), std::string::npos);

    // Beside a usable connection the tag name is only a remark.
    const auto mixed = withPaths({"SYMBOL_ANSI", "20 04 24 01 2C 65 2C 64"});
    EXPECT_EQ(mixed.List_Conn.size(), 1u);
    EXPECT_EQ(noConnectionReason(mixed), "");
    // Other entries left out are remarks with their line, too.
    const auto shortPath = withPaths({"20 01 24 01"});
    ASSERT_EQ(shortPath.warnings.size(), 1u);
    EXPECT_NE(shortPath.warnings[0].text.find("4 bytes"), std::string::npos);
    EXPECT_EQ(noConnectionReason(shortPath), "");
}

TEST(EdsConnectionEntry, TriggerTransportAndFormatsInWords) {
    struct Case {
        const char* trigger;
        const char* params;
        const char* appType;
        const char* triggerText;
        const char* transport;
        const char* formatOT;
        const char* formatTO;
    } const cases[] = {
        {"0x04010002", "0x44640405", "exclusive owner", "cyclic", "class 1",
         "32-bit run/idle header", "modeless"},
        {"0x02030002", "0x44643305", "input only", "cyclic, change of state", "class 1",
         "heartbeat", "heartbeat"},
        {"0x01050001", "0x44241105", "listen only", "cyclic, application", "class 0", "zero length",
         "zero length"},
        {"0x08010002", "0x44645505", "redundant owner", "cyclic", "class 1", "safety", "safety"},
        {"x", "y", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.trigger) + "," + c.params +
                                 ",,,,,,,,,,,\"N\",\"\",\"20 04 24 01 2C 65 2C 64\";";
        const auto conn = DecodeConnStr(text);
        ASSERT_TRUE(conn) << c.trigger;
        EXPECT_EQ(conn->AppType, c.appType) << c.trigger;
        EXPECT_EQ(conn->Trigger, c.triggerText) << c.trigger;
        EXPECT_EQ(conn->Transport, c.transport) << c.trigger;
        EXPECT_EQ(conn->FormatOT, c.formatOT) << c.params;
        EXPECT_EQ(conn->FormatTO, c.formatTO) << c.params;
    }
    TConnData conn;
    conn.SizeOT = 4;
    conn.RpiOT = 2500;
    conn.RpiTO = 10000;
    EXPECT_EQ(connectionDetailRow(conn)[0], "4");
    EXPECT_EQ(connectionDetailRow(conn)[1], "");
    EXPECT_EQ(connectionDetailRow(conn)[2], "2.5 / 10");
}

// Files that are no EtherNet/IP EDS say what they are.
TEST(EdsConnectionList, OtherFileKindsAreNamed) {
    struct Case {
        std::string bytes;
        const char* said;  // empty: an EtherNet/IP EDS
    } const cases[] = {
        {"[FileInfo]\nFileName=drive.eds\n[DeviceInfo]\nVendorName=X\n[MandatoryObjects]\n",
         "CANopen"},
        {"[File]\nDescText=\"x\";\n[Device]\nVendCode=1;\n[IO_Info]\nDefault=0x0001;\n",
         "DeviceNet"},
        {std::string("\x7F"
                     "ELF\x02\x01\x00\x00[Device]",
                     16),
         "not a text file"},
        {"hello\nworld\n", "neither a [Device] nor a [Connection Manager]"},
        {"[Device]\nVendCode=1;\n[Connection Manager]\n", ""},
    };
    for (const auto& c : cases) {
        const auto list = decodeEdsConnections(EdsText::fromBytes(c.bytes));
        if (*c.said == '\0') {
            EXPECT_EQ(list.notEtherNetIp, "");
        } else {
            EXPECT_NE(list.notEtherNetIp.find(c.said), std::string::npos) << list.notEtherNetIp;
            EXPECT_EQ(noConnectionReason(list), list.notEtherNetIp);
        }
    }
}
