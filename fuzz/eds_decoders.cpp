// Fuzzes the EDS import: any bytes become an EDS text whose connections are
// decoded (parameter tokens, sizes, tag names, the file kind), whose
// configuration assemblies (those the connections name and a few fixed keys)
// are decoded into target configurations (nested assemblies, constants,
// reserved bits, strings), and whose first connection is imported into a
// slave table. Beyond surviving, the indexed target configuration decoder
// must agree with the plain rescanning one where all members name
// parameters, the data segment must hold the packed bits of the members, and
// every remark must carry a line of the file.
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

void checkWarnings(const std::vector<EdsWarning>& warnings, const EdsText& eds) {
    for (const EdsWarning& w : warnings) {
        if (w.line < 1 || (eds.lineCount() > 0 && w.line > eds.lineNumber(eds.lineCount() - 1))) {
            std::abort();
        }
        if (w.text.empty()) std::abort();
    }
}

void checkDataSegment(const TTargetConfig& config) {
    const std::string data = GetConfigStrData(config);
    // The packed bits, rounded up to bytes, then padded up to Size.
    const auto bytes = packConfigData(config);
    const auto packed = static_cast<std::size_t>((packedBits(config) + 7) / 8);
    if (bytes.size() < std::min(packed, kMaxConfigDataItems)) std::abort();
    if (data.size() != (bytes.empty() ? 0 : bytes.size() * 5 - 1)) std::abort();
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
    std::vector<EdsWarning> warnings;
    const bool ok = DecodeTargetConf(config, eds, &warnings).ok();
    const bool referenceOk = sw::test::rescan::decodeTargetConf(reference, lines);
    if (sw::test::rescan::onlyParameterMembers(reference)) {
        if (ok != referenceOk) std::abort();
        if (ok && !(config == reference)) std::abort();
    }
    if (!ok) return;
    checkWarnings(warnings, eds);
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
    checkWarnings(file.connections.warnings, file.text);
    if (!file.connections.List_Conn.empty() && !noConnectionReason(file.connections).empty() &&
        file.connections.notEtherNetIp.empty()) {
        std::abort();  // the tag-name reason only where nothing else is listed
    }
    for (const TConnData& conn : file.connections.List_Conn) {
        (void)connectionDetailRow(conn);
    }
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
        checkWarnings(result.warnings, file.text);
    }
    return 0;
}
