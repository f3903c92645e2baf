// Robustness over the real EDS files of the shared corpus (skipped when the
// corpus is absent): every file decodes without crash or hang, lists its
// connections, and every connection that names a configuration assembly gets
// a target configuration or a clear error, the same as the rescanning decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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

struct Expected {
    std::size_t connections;
    // Assembly key -> number of parameters, or -1 where decoding fails.
    std::map<std::string, int> assemblies;
};

// Connections are fewer than the ConnectionN entries where paths hold
// [ParamN] tokens or symbolic segments. Assemblies fail where members are
// nested assemblies, padding or constants, which the decoding does not follow.
const std::map<std::string, Expected>& expectations() {
    static const std::map<std::string, Expected> table = {
        {"abb-robotics-enip-fa.eds", {5, {}}},
        {"agsweeney-esp32p4-opener.eds", {3, {{"Assem151", 10}}}},
        {"automationdirect-gs4-enetip.eds", {2, {}}},
        {"automationdirect-stride-siol-ei8b.eds", {3, {{"Assem170", -1}}}},
        {"edspie-demo.eds", {1, {}}},
        {"hilscher-eis-v5-simple-demo.eds", {3, {}}},
        {"hilscher-netx90-re-eis-cipsec.eds", {0, {}}},
        {"ifm-al1322-iolink-master.eds", {5, {{"Assem199", 66}}}},
        {"mettlertoledo-ind131-v2.eds", {1, {}}},
        {"mks-eis-v5-extended-config.eds", {3, {{"Assem102", 2}}}},
        {"murrelektronik-cube67-bn-eip.eds", {1, {{"Assem128", 0}}}},
        {"murrelektronik-cube67plus-bneip-v2.eds", {1, {{"Assem128", -1}}}},
        {"murrelektronik-mvk-fusion-safety.eds", {12, {{"Assem170", -1}, {"Assem769", -1}}}},
        {"murrelektronik-mvk-me-dio12-iol4.eds", {19, {{"Assem172", -1}, {"Assem174", -1}}}},
        {"murrelektronik-mvk-me-dio14-iol2-ab.eds", {19, {{"Assem171", -1}, {"Assem173", -1}}}},
        {"murrelektronik-mvk-me-dio16.eds", {1, {{"Assem170", -1}}}},
        {"murrelektronik-mvk-pro-dio8-iol8.eds", {20, {{"Assem170", -1}}}},
        {"opener-sample-app.eds", {3, {{"Assem151", 10}}}},
        {"rockwell-193-eio.eds", {9, {{"Assem120", 393}}}},
        {"rockwell-5069-l306er.eds", {0, {}}},
        {"rockwell-e1plus-eip.eds", {25, {}}},
        {"schneider-lmc058.eds", {3, {}}},
        {"schneider-lmc078-elau-adapter.eds", {2, {}}},
        {"schneider-stbnic2212.eds", {6, {}}},
        {"schneider-tm221.eds", {3, {}}},
        {"schneider-tm241.eds", {3, {}}},
        {"sick-inspector-pi50.eds", {0, {}}},
        {"ti-am64x-discrete-io-standard.eds", {3, {{"Assem3", 1}}}},
        {"ti-am64x-discrete-io.eds", {3, {{"Assem3", 2}}}},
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

bool isDataItem(std::string_view item) {
    return item.size() == 4 && item.substr(0, 2) == "0x" &&
           sw::text::toInt32(item).value_or(-1) >= 0;
}

// Checks one configuration assembly of a file; returns its parameter count
// or -1 when it does not decode.
int checkAssembly(const EdsImportFile& file, const std::vector<std::string>& lines,
                  const TConnData& conn) {
    TTargetConfig config;
    config.FileName = file.path;
    config.Size = conn.TargetConfSize;
    config.Format = conn.TargetConfFormat;
    TTargetConfig reference = config;
    const sw::Status status = DecodeTargetConf(config, file.text);
    EXPECT_EQ(status.ok(), sw::test::rescan::decodeTargetConf(reference, lines))
        << conn.TargetConfFormat;
    if (!status) {
        EXPECT_NE(status.error().message.find(conn.TargetConfFormat), std::string::npos)
            << status.error().message;
        return -1;
    }
    EXPECT_EQ(config, reference) << conn.TargetConfFormat;
    const std::string data = GetConfigStrData(config);
    const auto items = sw::text::split(data, ',');
    if (!data.empty()) {
        for (const auto& item : items) EXPECT_TRUE(isDataItem(item)) << item;
    }
    const int size = sw::text::toInt32Or(config.Size, -1);
    if (size > 0) {
        EXPECT_GE(data.empty() ? 0 : static_cast<int>(items.size()), size);
    }
    return static_cast<int>(config.ListParamObject.size());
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
        std::map<std::string, int> assemblies;
        std::set<std::pair<std::string, std::string>> decoded;
        for (const TConnData& conn : list) {
            if (conn.TargetConfFormat.empty()) continue;
            if (!decoded.emplace(conn.TargetConfSize, conn.TargetConfFormat).second) continue;
            assemblies[conn.TargetConfFormat] = checkAssembly(*file, lines, conn);
        }

        // The import fills row 1 from each connection and agrees with the decoding.
        for (const TConnData& conn : list) {
            SlaveTable table;
            const auto result = importEdsConnection(table, *file, conn);
            EXPECT_EQ(result.row, 1);
            const bool decodes =
                conn.TargetConfFormat.empty() || assemblies.at(conn.TargetConfFormat) >= 0;
            EXPECT_EQ(result.status,
                      decodes ? EdsImportStatus::Imported : EdsImportStatus::TargetConfigFailed);
            EXPECT_EQ(table.targetConfig(1).has_value(), !conn.TargetConfFormat.empty() && decodes);
        }

        const auto expected = expectations().find(path.filename().string());
        if (expected == expectations().end()) continue;  // a file added later: no crash is enough
        EXPECT_EQ(list.size(), expected->second.connections);
        EXPECT_EQ(assemblies, expected->second.assemblies);
    }
}
