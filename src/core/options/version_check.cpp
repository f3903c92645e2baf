/*
 * Builds the site addresses for the update check from a site root and the program code. It also
 * compares the version text the site replies with against the running version, reading both as
 * four-digit numbers.
 */
#include "core/options/version_check.h"

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::options {

std::string versionQueryUrl(std::string_view site) {
    return std::string(site) +
           "/home/download/GetversionSW.asp?nomesw=" + std::string(kProgramCode);
}

std::string downloadPageUrl(std::string_view site) {
    return std::string(site) + "/Home/download/download.asp#HD93172";
}

std::string homePageUrl(std::string_view site) {
    return std::string(site) + "/HOME/default.asp?frompg=" + std::string(kProgramCode);
}

std::int32_t Conv_Version(std::string_view text) {
    const auto blank = text.find(' ');
    const std::string_view version =
        text::trimView(blank == std::string_view::npos ? text : text.substr(blank + 1));
    // Uses the text after the first blank, trimmed, then the characters at 0, 2, 3 and 4. "Ver.
    // 1.234" gives "1.234" and then 1234. Anything shorter than five characters, or digits that do
    // not parse, give -1.
    if (version.size() < 5) return -1;
    // The second character is the point between the major and minor digits.
    const std::string digits{version[0], version[2], version[3], version[4]};
    return text::toInt32Or(digits, -1);
}

bool isNewerVersion(std::string_view reply, std::string_view running) {
    const std::string upper = text::upperAscii(text::trimView(reply));
    // An empty reply or "VER. 0.000" means no version is offered. If either version cannot be
    // read, the result is false as well.
    if (upper.empty() || upper == "VER. 0.000") return false;
    const std::int32_t runningNumber = Conv_Version(running);
    const std::int32_t offered = Conv_Version(text::trimView(reply));
    return runningNumber != -1 && offered != -1 && offered > runningNumber;
}

}  // namespace sw::options
