// Files no device maker writes: each gets a result or an error, never a
// crash, a hang or unbounded memory. The inputs are generated here.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "../support/test_support.h"
#include "core/enip/eds_import.h"
#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"

using namespace sw::enip;
namespace fs = std::filesystem;

namespace {

const std::string kFixture = std::string(SW_TEST_DATA_DIR) + "/eds/import.eds";

std::string toUtf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

TTargetConfig decodeFrom(const std::string& eds, const std::string& format, sw::Status& status) {
    TTargetConfig config;
    config.Format = format;
    status = DecodeTargetConf(config, EdsText::fromBytes(eds));
    return config;
}

}  // namespace

TEST(EdsHostileInput, FileFarLargerThanAnyEdsIsRefusedWithItsName) {
    sw::test::TempDir dir;
    const fs::path path = dir / "huge.eds";
    sw::test::writeBytes(path, sw::test::readBytes(kFixture));
    fs::resize_file(path, 100u * 1024u * 1024u);

    const auto file = readEdsImportFile(path.string());
    ASSERT_FALSE(file);
    EXPECT_NE(file.error().message.find("huge.eds"), std::string::npos) << file.error().message;

    TTargetConfig config;
    config.FileName = path.string();
    config.Format = "Assem100";
    EXPECT_FALSE(DecodeTargetConf(config));
}

TEST(EdsHostileInput, TenMegabyteLinesDecode) {
    const std::string longText(10u * 1024u * 1024u, 'x');
    // A help string of 10 MB in a connection.
    const auto list = decodeEdsConnections(
        EdsText::fromBytes("[Connection Manager]\nConnection1 = 0,0x44640405,,,,,,,,,,,\"A\",\"" +
                           longText + "\",\"20 04 24 01 2C 65 2C 64\";\n"));
    ASSERT_EQ(list.List_Conn.size(), 1u);
    EXPECT_EQ(list.List_Conn[0].HelpStr.size(), longText.size() + 2);

    // A path of 10 MB: tokens that are no bytes, then the real segments, which lie
    // beyond nothing since skipped tokens take no place.
    std::string path;
    for (int i = 0; i < 2 * 1024 * 1024; ++i) path += "zzzz ";
    const auto pathList = decodeEdsConnections(EdsText::fromBytes(
        "[Connection Manager]\nConnection1 = 0,0x44640405,,,,,,,,,,,\"A\",\"\",\"" + path +
        "20 04 24 01 2C 65 2C 64\";\n"));
    ASSERT_EQ(pathList.List_Conn.size(), 1u);
    EXPECT_EQ(pathList.List_Conn[0].ConnPointOT, 0x65u);

    // A parameter line of 10 MB full of blanks and "=" after parameter keys.
    std::string params = "[Params]\nParam1 = ";
    for (int i = 0; i < 1024 * 1024; ++i) params += "Param2 = ";
    params += "\nParam2 = 0,,,0,0xC6,1,\"B\",\"\",\"\",0,9,1;\n";
    sw::Status status;
    const auto config = decodeFrom(
        params + "[Assembly]\nAssem1 = \"C\",,16,0,,,8,Param1,8,Param2;\n", "Assem1", status);
    // Param1's entry runs on into Param2's line, whose fields complete it.
    ASSERT_TRUE(status) << status.error().message;
    EXPECT_EQ(config.ListParamObject.at(0).Name, "B");
}

TEST(EdsHostileInput, ManyBlankLinesAndUnterminatedEntriesStayBounded) {
    // Unterminated entries run to the end of the section for every member;
    // the text collected for one decoding has a ceiling.
    std::string eds = "[Params]\n";
    for (int i = 1; i <= 300; ++i) eds += "Param" + std::to_string(i) + " = 0,,,0,0xC6,1,\n";
    const std::string filler(1000, 'f');
    for (int i = 0; i < 20000; ++i) eds += filler + "\n\n\n";
    eds += "[Assembly]\nAssem1 = \"C\",,8,0,,";
    for (int i = 1; i <= 300; ++i) eds += ",8,Param" + std::to_string(i);
    eds += ";\n";
    sw::Status status;
    decodeFrom(eds, "Assem1", status);
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message.find("too large"), std::string::npos)
        << status.error().message;
}

TEST(EdsHostileInput, AssemblyWithAHundredThousandMembers) {
    std::string eds =
        "[Params]\nParam1 = 0,,,0,0xC6,1,\"A\",\"\",\"\",0,9,1;\n[Assembly]\nAssem1 = \"C\",,8,0,,";
    for (int i = 0; i < 100000; ++i) eds += ",8,Param1";
    eds += ";\n";
    sw::Status status;
    const auto repeated = decodeFrom(eds, "Assem1", status);
    ASSERT_TRUE(status) << status.error().message;
    EXPECT_EQ(repeated.ListParamObject.size(), 100000u);

    eds.replace(eds.find(",8,Param1;"), 10, ",8,Param77;");
    decodeFrom(eds, "Assem1", status);
    EXPECT_FALSE(status);
}

TEST(EdsHostileInput, BinaryGarbageDecodesToWhateverItHolds) {
    std::mt19937 random(4711);
    const std::string alphabet = "[]=;,\"$ \r\n\t0123456789xABCDEFParamEnumAssemConnection";
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        for (int i = 0; i < 64 * 1024; ++i) {
            bytes += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                       : alphabet[random() % alphabet.size()];
        }
        const EdsText eds = EdsText::fromBytes(bytes);
        const auto list = decodeEdsConnections(eds);
        for (const TConnData& conn : list.List_Conn) {
            TTargetConfig config;
            config.Format = conn.TargetConfFormat;
            config.Size = conn.TargetConfSize;
            if (DecodeTargetConf(config, eds)) {
                EXPECT_LE(GetConfigStrData(config).size(), 65535u * 5);
            }
        }
        for (const std::string format : {"Assem", "Param1", "a", "["}) {
            TTargetConfig config;
            config.Format = format;
            (void)DecodeTargetConf(config, eds);
        }
    }
}

TEST(EdsHostileInput, Utf16FilesWithByteOrderMarkReadAsTheirText) {
    const std::string text = sw::test::readBytes(kFixture);
    const auto expected = decodeEdsConnections(EdsText::fromBytes(text));
    ASSERT_EQ(expected.List_Conn.size(), 3u);
    for (const bool bigEndian : {false, true}) {
        const auto list = decodeEdsConnections(EdsText::fromBytes(toUtf16(text, bigEndian)));
        EXPECT_EQ(list.identity, expected.identity) << bigEndian;
        EXPECT_EQ(list.List_Conn, expected.List_Conn) << bigEndian;
    }
    // Without a byte-order mark the NUL bytes split every key: nothing is found.
    const std::string noMark = toUtf16(text, false).substr(2);
    EXPECT_TRUE(decodeEdsConnections(EdsText::fromBytes(noMark)).List_Conn.empty());
    // An odd byte at the end.
    EXPECT_EQ(decodeEdsConnections(EdsText::fromBytes(toUtf16(text, false) + "x")).List_Conn,
              expected.List_Conn);
}
