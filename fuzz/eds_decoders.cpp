// Fuzzes the EDS import: any bytes become an EDS text whose connections are
// decoded, whose configuration assemblies (those the connections name and a
// few fixed keys) are decoded into target configurations, and whose first
// connection is imported into a slave table. Beyond surviving, the indexed
// target configuration decoder must agree with the plain rescanning one, and
// the data segment text must have the shape the slave table accepts.
//
// Run: fuzz_eds_decoders NEW_CORPUS_DIR ../shared/corpus/eds tests/data/eds
//      -max_len=65536 -timeout=10
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/core/support/eds_rescan_reference.h"
#include "core/enip/data_segment_editor.h"
#include "core/enip/eds_import.h"
#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"

namespace {

using namespace sw::enip;

void checkDataSegment(const TTargetConfig& config) {
    const std::string data = GetConfigStrData(config);
    if (data.empty()) return;
    // "0xHH" items joined by ",": 5 bytes per item but the first.
    if ((data.size() + 1) % 5 != 0 || (data.size() + 1) / 5 > kMaxConfigDataItems) std::abort();
    for (std::size_t i = 0; i < data.size(); i += 5) {
        if (data.compare(i, 2, "0x") != 0) std::abort();
    }
}

void decodeAssembly(const EdsText& eds, const std::vector<std::string>& lines,
                    const std::string& size, const std::string& format) {
    TTargetConfig config;
    config.Size = size;
    config.Format = format;
    TTargetConfig reference = config;
    const bool ok = DecodeTargetConf(config, eds).ok();
    if (ok != sw::test::rescan::decodeTargetConf(reference, lines)) std::abort();
    if (!ok) return;
    if (!(config == reference)) std::abort();
    checkDataSegment(config);
    const auto rows = dataSegmentRows(config);
    if (rows.size() != std::max<std::size_t>(config.ListParamObject.size(), 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    EdsImportFile file;
    file.text = EdsText::fromBytes(bytes);
    file.connections = decodeEdsConnections(file.text);
    const auto lines = sw::test::rescan::preparedLines(bytes);

    for (const TConnData& conn : file.connections.List_Conn) {
        if (!conn.TargetConfFormat.empty()) {
            decodeAssembly(file.text, lines, conn.TargetConfSize, conn.TargetConfFormat);
        }
    }
    for (const char* format : {"Assem1", "Assem100", "1", "="}) {
        decodeAssembly(file.text, lines, "8", format);
    }

    if (!file.connections.List_Conn.empty()) {
        SlaveTable table;
        const auto result = importEdsConnection(table, file, file.connections.List_Conn.front());
        if (result.row != 1) std::abort();
    }
    return 0;
}
