// The real EDS files of the shared corpus (skipped when the corpus is absent):
// every file lists the connections it describes, and every configuration
// assembly gives the data segment its members and defaults make.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../support/eds_rescan_reference.h"
#include "../support/test_support.h"
#include "core/enip/eds_import.h"
#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"
#include "core/text/int_conv.h"

using namespace sw::enip;
namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = SW_EDS_CORPUS_DIR;

// What one configuration assembly gives with its parameters' defaults: the
// byte count of its data segment and its first bytes.
struct Segment {
    std::size_t bytes;
    std::vector<int> first;

    friend bool operator==(const Segment&, const Segment&) = default;
};

void PrintTo(const Segment& segment, std::ostream* out) {
    *out << segment.bytes << " bytes, first";
    for (const int byte : segment.first) *out << ' ' << byte;
}

struct Expected {
    std::size_t connections;
    std::map<std::string, Segment> assemblies;
};

// Taken from the files by reading them: the ConnectionN entries with a usable
// path (tokens [ParamN] stand for 1-byte parameters in these files; a tag-name
// path and a path of four bytes are left out), and for each configuration
// assembly the member sizes in bits and the defaults of its parameters,
// nested assemblies, constants and reserved bits, padded to the connection's
// configuration size.
const std::map<std::string, Expected>& expectations() {
    static const std::map<std::string, Expected> table = {
        {"abb-robotics-enip-fa.eds", {5, {}}},
        // Ten 1-bit members (2 bytes) padded to the configuration size 10.
        {"agsweeney-esp32p4-opener.eds", {3, {{"Assem151", {10, {0, 0, 0, 0}}}}}},
        {"automationdirect-gs4-enetip.eds", {2, {}}},
        // Param1 0, 8 reserved bits, then Assem1: 1, 1, the constant 17500, 1, 17500, 1.
        {"automationdirect-stride-siol-ei8b.eds",
         {3, {{"Assem170", {384, {0x00, 0x00, 0x01, 0x01, 0x5C, 0x44, 0x01, 0x5C, 0x44, 0x01}}}}}},
        {"edspie-demo.eds", {1, {}}},
        {"hilscher-eis-v5-simple-demo.eds", {3, {}}},
        {"hilscher-netx90-re-eis-cipsec.eds", {3, {}}},
        {"ifm-al1322-iolink-master.eds",
         {5, {{"Assem199", {98, {0x03, 0x04, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00}}}}}},
        {"mettlertoledo-ind131-v2.eds", {1, {}}},
        {"mks-eis-v5-extended-config.eds", {3, {{"Assem102", {4, {0, 0, 0, 0}}}}}},
        // No members, configuration size Param3 with default 0.
        {"murrelektronik-cube67-bn-eip.eds", {1, {{"Assem128", {0, {}}}}}},
        // Only "0,", configuration size 0.
        {"murrelektronik-cube67plus-bneip-v2.eds", {1, {{"Assem128", {0, {}}}}}},
        // Assem170: Assem1300 (0, 1, 1, reserved), Assem1301 (zeros). Assem769:
        // 1-bit 1, 1, 0, 0, reserved, 2-bit 1, 1-bit 0 = 0x23; then 400 and 3.
        {"murrelektronik-mvk-fusion-safety.eds",
         {22,
          {{"Assem170", {54, {0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}}},
           {"Assem769", {20, {0x23, 0x90, 0x01, 0x03}}}}}},
        {"murrelektronik-mvk-me-dio12-iol4.eds",
         {95,
          {{"Assem172", {146, {0, 0, 0, 0, 0, 0, 0, 0}}},
           {"Assem174", {154, {0, 0, 0, 0, 0, 0, 0, 0}}}}}},
        {"murrelektronik-mvk-me-dio14-iol2-ab.eds",
         {95,
          {{"Assem171", {86, {0, 0, 0, 0, 0, 0, 0, 0}}},
           {"Assem173", {90, {0, 0, 0, 0, 0, 0, 0, 0}}}}}},
        {"murrelektronik-mvk-me-dio16.eds", {5, {{"Assem170", {26, {0, 0, 0, 0, 0, 0, 0, 0}}}}}},
        // Assem201 (0, 0), then Assem200: 1, 1, 16-bit 0, 1, 16-bit 0, 1.
        {"murrelektronik-mvk-pro-dio8-iol8.eds",
         {20, {{"Assem170", {384, {0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01}}}}}},
        {"opener-sample-app.eds", {3, {{"Assem151", {10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}}}},
        // 0, 0, 2, 0, 50 (4 bytes), 50 (4 bytes), 10, then seven small members
        // in one byte (0, 1, 0, 0, 2-bit 1, 0, 0 = 0x12), 75, 85, 3 (2 bytes).
        {"rockwell-193-eio.eds",
         {9,
          {{"Assem120",
            {408,
             {0x00, 0x00, 0x02, 0x00, 0x32, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x0A, 0x12,
              0x4B, 0x55, 0x03, 0x00}}}}}},
        {"rockwell-5069-l306er.eds", {0, {}}},
        {"rockwell-e1plus-eip.eds", {25, {}}},
        {"schneider-lmc058.eds", {3, {}}},
        {"schneider-lmc078-elau-adapter.eds", {2, {}}},
        {"schneider-stbnic2212.eds", {6, {}}},
        {"schneider-tm221.eds", {3, {}}},
        {"schneider-tm241.eds", {3, {}}},
        {"sick-inspector-pi50.eds", {19, {}}},
        // A 16-bit member of a 2-byte parameter, although the assembly declares 1 byte.
        {"ti-am64x-discrete-io-standard.eds", {3, {{"Assem3", {2, {0, 0}}}}}},
        {"ti-am64x-discrete-io.eds", {3, {{"Assem3", {2, {0, 0}}}}}},
        {"ti-am64x-generic-device.eds", {3, {}}},
        {"universal-robots-ur.eds", {3, {}}},
    };
    return table;
}

std::vector<fs::path> corpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        if (entry.path().extension() == ".eds") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

constexpr std::size_t kFirstBytes = 18;

bool isDataItem(std::string_view item) {
    return item.size() == 4 && item.substr(0, 2) == "0x" &&
           sw::text::toInt32(item).value_or(-1) >= 0;
}

// Checks one configuration assembly of a file; returns its data segment, or
// nullopt when it does not decode.
std::optional<Segment> checkAssembly(const EdsImportFile& file,
                                     const std::vector<std::string>& lines, const TConnData& conn) {
    TTargetConfig config;
    config.FileName = file.path;
    config.Size = conn.TargetConfSize;
    config.Format = conn.TargetConfFormat;
    TTargetConfig reference = config;
    const sw::Status status = DecodeTargetConf(config, file.text);
    const bool referenceOk = sw::test::rescan::decodeTargetConf(reference, lines);
    if (sw::test::rescan::onlyParameterMembers(reference)) {
        EXPECT_EQ(status.ok(), referenceOk) << conn.TargetConfFormat;
        if (status && referenceOk) {
            EXPECT_EQ(config, reference) << conn.TargetConfFormat;
        }
    }
    if (!status) {
        EXPECT_NE(status.error().message.find(conn.TargetConfFormat), std::string::npos)
            << status.error().message;
        return std::nullopt;
    }
    const std::string data = GetConfigStrData(config);
    Segment segment{0, {}};
    if (!data.empty()) {
        for (const auto& item : sw::text::split(data, ',')) {
            EXPECT_TRUE(isDataItem(item)) << item;
            if (segment.first.size() < kFirstBytes) {
                segment.first.push_back(sw::text::toInt32Or(item, -1));
            }
            ++segment.bytes;
        }
    }
    return segment;
}

}  // namespace

TEST(EdsCorpus, EveryFileListsItsConnectionsAndDecodesOrRefusesItsAssemblies) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no EDS corpus at " << kCorpus;
    const auto files = corpusFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const auto file = readEdsImportFile(path.string());
        ASSERT_TRUE(file) << file.error().message;
        const auto& list = file->connections.List_Conn;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].ConnIndex, static_cast<int>(i + 1));
        }

        const auto lines = sw::test::rescan::preparedLines(sw::test::readBytes(path));
        std::map<std::string, std::optional<Segment>> assemblies;
        std::set<std::pair<std::string, std::string>> decoded;
        for (const TConnData& conn : list) {
            if (conn.TargetConfFormat.empty()) continue;
            if (!decoded.emplace(conn.TargetConfSize, conn.TargetConfFormat).second) continue;
            const auto segment = checkAssembly(*file, lines, conn);
            // Every connection naming the assembly gives the same bytes here.
            const auto [it, first] = assemblies.emplace(conn.TargetConfFormat, segment);
            if (!first) {
                EXPECT_EQ(it->second, segment) << conn.TargetConfFormat;
            }
        }

        // The import fills row 1 from each connection and agrees with the decoding.
        for (const TConnData& conn : list) {
            SlaveTable table;
            const auto result = importEdsConnection(table, *file, conn);
            EXPECT_EQ(result.row, 1);
            const bool decodes =
                conn.TargetConfFormat.empty() || assemblies.at(conn.TargetConfFormat).has_value();
            EXPECT_EQ(result.status,
                      decodes ? EdsImportStatus::Imported : EdsImportStatus::TargetConfigFailed);
            EXPECT_EQ(table.targetConfig(1).has_value(), !conn.TargetConfFormat.empty() && decodes);
        }

        const auto expected = expectations().find(path.filename().string());
        if (expected == expectations().end()) continue;  // a file added later: no crash is enough
        EXPECT_EQ(list.size(), expected->second.connections);
        std::map<std::string, Segment> segments;
        for (const auto& [key, segment] : assemblies) {
            EXPECT_TRUE(segment.has_value()) << key << " does not decode";
            if (segment) segments.emplace(key, *segment);
        }
        for (auto& [key, segment] : segments) {
            // Compare as many first bytes as the expectation names.
            const auto want = expected->second.assemblies.find(key);
            if (want != expected->second.assemblies.end() &&
                segment.first.size() > want->second.first.size()) {
                segment.first.resize(want->second.first.size());
            }
        }
        EXPECT_EQ(segments, expected->second.assemblies);
    }
}
