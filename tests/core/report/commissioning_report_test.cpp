// The commissioning report: what it records and that it stands alone.
#include <gtest/gtest.h>

#include <string>

#include "../support/test_support.h"
#include "core/image/image_builder.h"
#include "core/project/projects.h"
#include "core/report/commissioning_report.h"
#include "core/report/sha256.h"

namespace {

using sw::report::sha256Hex;

// Each input is hashed by sha256Hex and compared with its known lowercase hex digest. On failure
// only the input size is printed, since the last input is a million characters.
TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits into the first padding block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.input), c.digest) << c.input.size();
}

// The fixture writes one EtherNetIP master row into a temporary project folder and no other
// document. The rest of the report therefore comes from defaults, such as the Modbus address, and
// from findings.
class Report : public ::testing::Test {
protected:
    void SetUp() override {
        // The mnemonic holds escaped angle brackets so the report's own escaping can be checked.
        // Time_Poll is 0, outside 1 to 100000000, which yields the poll-time finding the first
        // test expects.
        sw::test::writeBytes(
            dir_ / "EtherNetIP_Master_Rules.xml",
            "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"192.168.0.20\" "
            "Start_Input=\"0\" Num_Input=\"8\" Start_Output=\"0\" Num_Output=\"4\" "
            "Time_Poll=\"0\" Instance_T_O=\"1\" Connection_Point_T_O=\"100\" Instance_O_T=\"1\" "
            "Connection_Point_O_T=\"101\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" "
            "Mnemonic=\"Valve &lt;A&gt;\"><TargetCong FileName=\"adapter.eds\" Size=\"2\" "
            "Format=\"Assem100\" AO_Name=\"Config\" AO_SizeBit=\"16\"><ParamObjects>"
            "<ParamObject BitSize=\"16\" ParamName=\"Param1\" Name=\"Speed\" DataSizeByte=\"2\" "
            "DataType=\"199\" Min=\"0\" Max=\"3000\" Default=\"0\" Value=\"1234\" Enum=\"0\">"
            "<EnumList/></ParamObject></ParamObjects></TargetCong></row>"
            "</EtherNetIP_Master_Access>");
    }
    // Uses a fixed date so the page can be searched for it. svg chooses between an inline SVG map
    // and a placeholder.
    std::string html(bool svg = true) {
        sw::report::ReportOptions options;
        options.date = "2026-12-13 10:00";
        options.svgMap = svg;
        const auto page =
            sw::report::commissioningReportHtml(dir_.path(), sw::lang::StringTable(), options);
        // On failure it still returns an empty page, so the caller's searches fail instead of
        // dereferencing an error.
        EXPECT_TRUE(page) << page.error().message;
        return page ? *page : std::string();
    }
    sw::test::TempDir dir_;
};

TEST_F(Report, RecordsTheProjectTheMapAndTheFindings) {
    const std::string page = html();
    for (const char* expected :
         {"SW93172 version 1.007", "2026-12-13 10:00", "192.168.0.6",  // Modbus default
          "192.168.0.20", "Valve &lt;A&gt;",                           // escaped, never raw
          "adapter.eds", "Speed", "1234",                              // target configuration
          "<svg", "Row 1 Valve &lt;A&gt;: bytes 0 to 7 (8 bytes)",     // map block and range
          "Poll Time must be between 1 and 100000000",                 // a finding
          "bin/bank.bin has not been built"}) {
        // Each fragment only has to appear somewhere in the page; order is not checked.
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    // The raw mnemonic must not appear anywhere, so every place that writes it, the SVG map
    // included, has to escape it.
    EXPECT_EQ(page.find("Valve <A>"), std::string::npos);
}

TEST_F(Report, StandsAlone) {
    const std::string page = html();
    // The page must pull in nothing external: no scripts, sources, links or CSS url references.
    for (const char* forbidden : {"<script", "src=", "href=", "<link", "url("}) {
        EXPECT_EQ(page.find(forbidden), std::string::npos) << forbidden;
    }
    const std::string withoutSvg = html(false);
    EXPECT_EQ(withoutSvg.find("<svg"), std::string::npos);
    // With the map turned off, the page carries kMapPlaceholder instead.
    EXPECT_NE(withoutSvg.find(sw::report::kMapPlaceholder), std::string::npos);
}

TEST_F(Report, GivesTheImageSizeDigestAndAge) {
    const auto files = sw::project::projectFiles(dir_.path());
    // The bin folder must exist before Write_Image writes the image into it.
    std::filesystem::create_directories(files.binFolder);
    const auto image = sw::image::Build_Image(files);
    ASSERT_TRUE(image);
    ASSERT_TRUE(sw::image::Write_Image(*image, files.image));
    const std::string bytes = sw::test::readBytes(files.image);
    std::string page = html();
    // The size and digest on the page must match the written file byte for byte.
    EXPECT_NE(page.find(std::to_string(bytes.size()) + " bytes"), std::string::npos);
    EXPECT_NE(page.find(sha256Hex(bytes)), std::string::npos);
    EXPECT_NE(page.find("Older than the documents</td><td>no"), std::string::npos);

    // A document saved after the build makes the image stale.
    std::filesystem::last_write_time(
        files.etherNetIpRules,
        std::filesystem::last_write_time(files.image) + std::chrono::seconds(5));
    // Moving the rules document's modification time five seconds past the image's makes the image
    // count as older than the documents.
    page = html();
    EXPECT_NE(page.find("Older than the documents</td><td>yes"), std::string::npos);
}

TEST(ReportFailure, NamesAMalformedDocument) {
    sw::test::TempDir dir;
    // An unclosed root makes ParGen.xml malformed. The whole report then fails, and its error
    // names the file.
    sw::test::writeBytes(dir / "ParGen.xml", "<Par_Gen>");
    const auto page = sw::report::commissioningReportHtml(dir.path(), sw::lang::StringTable(), {});
    ASSERT_FALSE(page);
    EXPECT_NE(page.error().message.find("ParGen.xml"), std::string::npos);
}

}  // namespace
