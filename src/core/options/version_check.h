#pragma once
// The program's identity as the maker's web service and the About box know it,
// the web addresses on the maker's site, and the rule that decides whether a
// reply of the version service offers a newer program. The request itself is
// made by the GUI; this part only judges the reply.

#include <cstdint>
#include <string>
#include <string_view>

namespace sw::options {

inline constexpr std::string_view kProgramCode = "SW93172";
inline constexpr std::string_view kRunningVersion = "1.007";
inline constexpr std::string_view kDocumentCode = "MN93172";

// Scheme and host of the maker's web site; every address below is built on it.
inline constexpr std::string_view kMakerSite = "http://www.velmora.example";
// What the program shows where it names the maker's site.
inline constexpr std::string_view kMakerWebText = "www.velmora.example";

// Request headers of the version query.
inline constexpr std::string_view kAcceptHeader =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr std::string_view kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// A request that has not completed after this long counts as failed.
inline constexpr int kRequestTimeoutMs = 15000;
// The periodic check: first tick after one minute, then every two hours.
inline constexpr int kFirstCheckDelayMs = 60000;
inline constexpr int kCheckIntervalMs = 7200000;

// `site` is a scheme and host without a trailing slash, kMakerSite normally.
std::string versionQueryUrl(std::string_view site);
std::string downloadPageUrl(std::string_view site);
std::string homePageUrl(std::string_view site);

// The version number of a version text ("1.007" is 1007, "VER. 1.008" is
// 1008), or -1 when the text does not hold one digit, a point and three digits
// after its first blank.
std::int32_t Conv_Version(std::string_view text);

// True when the reply of the version service offers a version newer than the
// running one. A failed request is judged as the empty reply.
bool isNewerVersion(std::string_view reply, std::string_view running = kRunningVersion);

}  // namespace sw::options
