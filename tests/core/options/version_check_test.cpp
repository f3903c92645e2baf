#include "core/options/version_check.h"

#include <gtest/gtest.h>

namespace sw::options {
namespace {

TEST(ConvVersion, ReadsTheFourDigitsAfterTheFirstBlank) {
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"1.007", 1007},   {"VER. 1.008", 1008}, {"VER.   2.100  ", 2100},
        {"ver. 0.000", 0}, {"10.01", -1},       // two digits before the point do not fit the form
        {"VER. 1.0", -1},                       // too short
        {"", -1},          {"VER. a.bcd", -1},  // not digits
        {"VER. 1.00", -1}, {"<html> error", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Conv_Version(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(IsNewerVersion, JudgesTheServiceReply) {
    const struct {
        const char* reply;
        bool newer;
    } cases[] = {
        {"VER. 1.008", true},
        {"  ver. 1.008 \r\n", true},  // any letter case, blanks around it
        {"1.010", true},              // the whole text is the version without a prefix
        {"VER. 1.007", false},        // equal is not newer
        {"VER. 0.900", false},
        {"VER. 0.000", false},
        {"", false},  // a failed request
        {"<html><body>Not found</body></html>", false},
        {"VER. 10.01", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNewerVersion(c.reply), c.newer) << '"' << c.reply << '"';
    }
}

TEST(IsNewerVersion, AnUnreadableRunningVersionNeverReportsNewer) {
    EXPECT_FALSE(isNewerVersion("VER. 9.999", "x"));
}

TEST(MakerSiteAddresses, CarryTheProgramCode) {
    EXPECT_EQ(versionQueryUrl("http://127.0.0.1:8080"),
              "http://127.0.0.1:8080/home/download/GetversionSW.asp?nomesw=SW93172");
    EXPECT_EQ(downloadPageUrl(kMakerSite),
              "http://www.velmora.example/Home/download/download.asp#HD93172");
    EXPECT_EQ(homePageUrl(kMakerSite),
              "http://www.velmora.example/HOME/default.asp?frompg=SW93172");
}

}  // namespace
}  // namespace sw::options
