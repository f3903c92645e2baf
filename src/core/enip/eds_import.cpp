#include "core/enip/eds_import.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"
#include "core/io/file_io.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// Where the import puts the cells of the selection grid.
struct GridToRow {
    int gridColumn;
    int rowColumn;
};

constexpr GridToRow kCopiedCells[] = {
    {conn_col::kInstanceOT, kColInstanceOT},   {conn_col::kConnPointOT, kColConnectionPointOT},
    {conn_col::kInstanceTO, kColInstanceTO},   {conn_col::kConnPointTO, kColConnectionPointTO},
    {conn_col::kDimHeaderTO, kColDimHeaderTO}, {conn_col::kDimHeaderOT, kColDimHeaderOT},
};

bool isBlank(std::string_view cell) { return text::trimView(cell).empty(); }

}  // namespace

Expected<EdsImportFile> readEdsImportFile(std::string_view pathUtf8) {
    EdsImportFile file;
    file.path = std::string(pathUtf8);
    const std::filesystem::path path = io::pathFromUtf8(pathUtf8);
    std::error_code ec;
    if (pathUtf8.empty() || !std::filesystem::exists(path, ec)) return file;
    auto text = EdsText::readFile(path);
    if (!text) return text.error();
    file.text = std::move(*text);
    file.connections = decodeEdsConnections(file.text);
    return file;
}

int firstFreeSlaveRow(const SlaveTable& table) {
    for (int row = 1; row <= kSlaveRows; ++row) {
        if (isBlank(table.cell(row, kColIpAddress)) && isBlank(table.cell(row, kColInstanceTO))) {
            return row;
        }
    }
    return 0;
}

EdsImportResult importEdsConnection(SlaveTable& table, const EdsImportFile& file,
                                    const TConnData& connection) {
    EdsImportResult result;
    result.row = firstFreeSlaveRow(table);
    if (result.row == 0) return result;
    const int row = result.row;

    const auto grid = connectionGridRow(connection);
    for (const GridToRow& copy : kCopiedCells) {
        table.setCell(row, copy.rowColumn, grid[static_cast<std::size_t>(copy.gridColumn)]);
    }
    if (std::string key = electronicKeyText(file.connections.identity); !key.empty()) {
        table.setCell(row, kColElectronicKey, std::move(key));
    }
    table.setCell(row, kColDataSegment, {});
    table.setTargetConfig(row, std::nullopt);

    result.status = EdsImportStatus::Imported;
    if (connection.TargetConfFormat.empty()) return result;

    TTargetConfig config;
    config.FileName = file.path;
    config.Size = connection.TargetConfSize;
    config.Format = connection.TargetConfFormat;
    if (const Status decoded = DecodeTargetConf(config, file.text); !decoded) {
        result.status = EdsImportStatus::TargetConfigFailed;
        result.message = decoded.error().message;
        return result;
    }
    table.setCell(row, kColDataSegment, GetConfigStrData(config));
    table.setTargetConfig(row, std::move(config));
    return result;
}

}  // namespace sw::enip
