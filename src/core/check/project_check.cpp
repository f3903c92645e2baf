/*
 * Runs the whole-project check and the slave table's extra checks, collecting findings in a
 * FindingSink. checkProject reads ParGen.xml first, since the slave table's address warnings need
 * its saved parameters. It then checks the slave table, each rule table whose file exists, and
 * what the description file generators refuse. Row warnings go through RowWarnings, which places
 * them at a slave table cell and puts the row number first. The helpers that add findings stop as
 * soon as the sink reports that it has stopped, so in first-error mode the walk ends at the first
 * error.
 */
#include "core/check/project_check.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <utility>

#include "core/check/table_finding.h"
#include "core/enip/data_segment_editor.h"
#include "core/enip/eds_connections.h"
#include "core/enip/eds_text.h"
#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/profibus_gsd.h"
#include "core/generators/snmp_mib.h"
#include "core/image/image_builder.h"
#include "core/io/file_io.h"
#include "core/project/projects.h"
#include "core/text/int_conv.h"
#include "core/text/ipv4.h"
#include "core/text/text_util.h"

namespace sw::check {

namespace {

using enip::SlaveTable;

// A finding for a whole document: severity stays Error, with no row, column or page.
Finding documentError(std::string_view document, std::string message) {
    Finding finding;
    finding.document = std::string(document);
    finding.message = std::move(message);
    return finding;
}

// Places warnings at a slave table cell of the EtherNet/IP rules file, with "Row N: " before the
// message. warn returns false once the sink stops.
class RowWarnings {
public:
    RowWarnings(const SlaveTable& table, const lang::StringTable& texts, FindingSink& sink)
        : table_(table), texts_(texts), sink_(sink) {}

    bool warn(int row, int column, const std::string& message) {
        return sink_.add(cellFinding(Severity::Warning, project::kEtherNetIpRulesFile,
                                     table_.cells().schema(), texts_, row, column,
                                     "Row " + std::to_string(row) + ": " + message));
    }

private:
    const SlaveTable& table_;
    const lang::StringTable& texts_;
    FindingSink& sink_;
};

// Both the address check and the byte conversion must succeed. A nonzero result from
// IP_Text_To_Bytes is taken as failure, and an unparsable cell gives that row no address warnings.
std::optional<std::uint32_t> rowAddress(const SlaveTable& table, int row) {
    text::IpBytes bytes{};
    if (!text::Check_IP_Address(table.cell(row, enip::kColIpAddress))) return std::nullopt;
    if (text::IP_Text_To_Bytes(text::trimView(table.cell(row, enip::kColIpAddress)), bytes)) {
        return std::nullopt;
    }
    return pargen::addressValue(bytes);
}

std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// The adapters' addresses beside the gateway's own network settings.
bool addressWarnings(const SlaveTable& table, const pargen::ParGen& parGen, RowWarnings& out) {
    const auto enip = pargen::etherNetIpSubnet(parGen);
    const auto modbus = pargen::modbusSubnet(parGen);
    const bool gatewayOn = parGen.checked(pargen::EtherNetIP_Master_EN_GAT);
    for (const int row : enip::checkedSlaveRows(table)) {
        const auto address = rowAddress(table, row);
        if (!address) continue;
        // An address equal to either of the gateway's own addresses gets only this warning; the
        // continue skips the reachability check for that row.
        if ((enip && *address == enip->address) || (modbus && *address == modbus->address)) {
            if (!out.warn(row, enip::kColIpAddress,
                          "the adapter address " + dotted(*address) +
                              " is one of the gateway's own addresses")) {
                return false;
            }
            continue;
        }
        // With the gateway on, or with no EtherNet/IP subnet known, an address outside the subnet
        // is not flagged.
        if (enip && !gatewayOn && !enip->contains(*address)) {
            if (!out.warn(row, enip::kColIpAddress,
                          "the adapter address " + dotted(*address) +
                              " is outside the EtherNet/IP Master subnet and its gateway is "
                              "disabled: the gateway cannot reach it")) {
                return false;
            }
        }
    }
    return true;
}

// The stored values of each row's target configuration against the limits
// of their parameters.
bool targetConfigFindings(const SlaveTable& table, const lang::StringTable& texts,
                          FindingSink& sink) {
    // Every row with a stored configuration is checked, whether it is checked in the table or not.
    // The warnings below use only checkedSlaveRows.
    for (int row = 1; row <= enip::kSlaveRows; ++row) {
        const auto& config = table.targetConfig(row);
        if (!config) continue;
        std::vector<std::string> values;
        values.reserve(config->ListParamObject.size());
        // The stored numbers are turned into text, so the same check the dialog runs on its value
        // cells can run on them.
        for (const auto& parameter : config->ListParamObject) {
            values.push_back(std::to_string(parameter.Value));
        }
        // A separate sink in the same mode. In first-error mode it yields at most one failure, and
        // adding that error to the outer sink stops the walk.
        FindingSink own(sink.mode());
        enip::valueFindings(*config, values, texts, own);
        // Each failure is moved to the row's data segment cell as an Error, keeping only its
        // message.
        for (const Finding& failure : own.take()) {
            if (!sink.add(cellFinding(
                    Severity::Error, project::kEtherNetIpRulesFile, table.cells().schema(), texts,
                    row, enip::kColDataSegment,
                    "Row " + std::to_string(row) + ", target configuration: " + failure.message))) {
                return false;
            }
        }
    }
    return true;
}

// The number of bytes the image takes from a byte-list text.
std::size_t segmentBytes(std::string_view list) {
    // The area holds a head plus the largest data segment. Subtracting the head from length gives
    // the data bytes written, and droppedBytes is added on top.
    std::array<std::uint8_t, image::kSegmentHeadSize + image::kMaxDataSegmentBytes> area{};
    const image::SegmentResult segment = image::Make_Segment(list, image::kDataSegmentType, area);
    return segment.length - image::kSegmentHeadSize + segment.droppedBytes;
}

// The connection of the EDS file the row was imported from: the first one
// with the configuration assembly and the path values of the row.
std::optional<enip::TConnData> sourceConnection(const SlaveTable& table, int row,
                                                const enip::EdsConnectionList& list) {
    // A cell that is not a number becomes -1.
    const auto number = [&](int column) { return text::toInt64Or(table.cell(row, column), -1); };
    // Precondition: the row has a target configuration; edsWarnings skips rows without one.
    const auto& config = *table.targetConfig(row);
    for (const enip::TConnData& conn : list.List_Conn) {
        // The first connection whose configuration format and all four instance and connection
        // point values match wins.
        if (conn.TargetConfFormat != config.Format) continue;
        if (number(enip::kColInstanceTO) != conn.InstanceTO ||
            number(enip::kColConnectionPointTO) != conn.ConnPointTO ||
            number(enip::kColInstanceOT) != conn.InstanceOT ||
            number(enip::kColConnectionPointOT) != conn.ConnPointOT) {
            continue;
        }
        return conn;
    }
    return std::nullopt;
}

// Rows imported from an EDS file that is still readable, against that file.
bool edsWarnings(const SlaveTable& table, RowWarnings& out) {
    for (const int row : enip::checkedSlaveRows(table)) {
        const auto& config = table.targetConfig(row);
        // Skipped: rows without a configuration or a source file name, files that cannot be read,
        // and rows that match no connection in their file.
        if (!config || config->FileName.empty()) continue;
        const auto eds = enip::EdsText::readFile(io::pathFromUtf8(config->FileName));
        if (!eds) continue;
        const auto conn = sourceConnection(table, row, enip::decodeEdsConnections(*eds));
        if (!conn) continue;
        const std::int64_t poll = text::toInt64Or(table.cell(row, enip::kColTimePoll), -1);
        std::int64_t rpi = -1;
        // The larger of the two RPIs, with a missing one counted as -1. When both are missing, rpi
        // stays -1 and the poll check is skipped.
        for (const std::optional<std::int64_t>& field : {conn->RpiOT, conn->RpiTO}) {
            rpi = std::max(rpi, field.value_or(-1));
        }
        // The poll time is in milliseconds, the RPI in microseconds.
        if (poll >= 0 && rpi > 0 && poll * 1000 < rpi) {
            if (!out.warn(row, enip::kColTimePoll,
                          "the poll time " + std::to_string(poll) +
                              " ms is shorter than the RPI of " + std::to_string(rpi) +
                              " µs of its EDS connection")) {
                return false;
            }
        }
        // Runs only when the EDS gives a size and the enable cell, trimmed and upper-cased, is
        // "Y". For example, a cell giving 4 bytes against size 6 is a warning.
        const std::int64_t size = text::toInt64Or(conn->TargetConfSize, -1);
        if (size >= 0 &&
            text::upperAscii(text::trimView(table.cell(row, enip::kColEnableDataSegment))) == "Y") {
            const std::size_t bytes = segmentBytes(table.cell(row, enip::kColDataSegment));
            if (static_cast<std::int64_t>(bytes) != size) {
                if (!out.warn(row, enip::kColDataSegment,
                              "the data segment holds " + std::to_string(bytes) +
                                  " bytes, the EDS configuration size is " +
                                  std::to_string(size))) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool fileExists(const std::filesystem::path& path) {
    // The error_code overload makes a failing lookup count as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// What the description file generators refuse in their inputs beyond the
// table checks (too many objects, an object given twice, too many modules),
// for the generators whose documents the project holds.
void generatorInputFindings(const std::filesystem::path& folder, const lang::StringTable& texts,
                            FindingSink& sink) {
    namespace gen = sw::generators;
    const auto report = [&sink](std::string_view document, const Error& error) {
        return sink.add(documentError(document, error.message));
    };
    // The CANopen inputs are built when either file exists. A build failure is reported against
    // the PDO file if it is present, else against the SDO server file.
    const bool pdo = fileExists(folder / project::kPdoCanopenFile);
    if (pdo || fileExists(folder / project::kSdoServerCanopenFile)) {
        const std::string_view document =
            pdo ? project::kPdoCanopenFile : project::kSdoServerCanopenFile;
        auto pdos = gen::Read_PDO_Lists(folder);
        auto objects = gen::Read_SDO_Objects(folder);
        // Read failures are reported against the file that failed; when both fail, only the PDO
        // failure is reported.
        if (!pdos) {
            if (!report(project::kPdoCanopenFile, pdos.error())) return;
        } else if (!objects) {
            if (!report(project::kSdoServerCanopenFile, objects.error())) return;
        } else {
            gen::CanopenEdsInput input;
            // Assigns the PDO lists to the input's PdoLists base part.
            static_cast<gen::PdoLists&>(input) = std::move(*pdos);
            input.objects = std::move(*objects);
            // Only whether building fails matters here, so a default date and time is enough.
            const auto built = gen::buildCanopenEds(input, gen::LocalDateTime{});
            if (!built && !report(document, built.error())) return;
        }
    }
    if (fileExists(folder / project::kSnmpTrapFile)) {
        const auto traps = gen::Collect_Trap_Objects(folder);
        if (!traps && !report(project::kSnmpTrapFile, traps.error())) return;
    }
    if (fileExists(folder / project::kBacnetSlaveSetAccessFile)) {
        // These findings go straight into the sink, so its stopped flag is checked instead of a
        // return value.
        gen::edeInputFindings(folder, io::displayPath(folder.filename()), texts, sink);
        if (sink.stopped()) return;
    }
    if (fileExists(folder / project::kParGenFile)) {
        const auto lengths = gen::readGsdLengths(folder);
        // A read failure, or no lengths, leaves the GSD lines unchecked.
        if (lengths && *lengths) {
            const auto lines = gen::gsdLines(**lengths);
            if (!lines) report(project::kParGenFile, lines.error());
        }
    }
}

// Stops as soon as the sink says the walk should stop; the remaining findings are not added.
void addAll(FindingSink& sink, std::vector<Finding> findings) {
    for (Finding& finding : findings) {
        if (!sink.add(std::move(finding))) return;
    }
}

}  // namespace

void slaveTableProjectFindings(const SlaveTable& table, const pargen::ParGen* parGen,
                               const lang::StringTable& texts, FindingSink& sink) {
    // Table validation comes first. targetConfigFindings returns false when the sink stopped
    // during it.
    enip::slaveTableFindings(table, texts, sink);
    if (sink.stopped() || !targetConfigFindings(table, texts, sink)) return;
    RowWarnings warnings(table, texts, sink);
    // Address warnings need saved parameters, so a null parGen skips them.
    if (parGen != nullptr && !addressWarnings(table, *parGen, warnings)) return;
    edsWarnings(table, warnings);
}

// A missing file gives a value holding no ParGen rather than an error, so checkProject can tell
// never-saved apart from unreadable.
Expected<std::optional<pargen::ParGen>> savedParGen(const std::filesystem::path& path) {
    if (!fileExists(path)) return std::optional<pargen::ParGen>();
    auto parGen = pargen::readParGen(path);
    if (!parGen) return parGen.error();
    return std::optional<pargen::ParGen>(std::move(*parGen));
}

std::vector<Finding> checkProject(const std::filesystem::path& projectFolder,
                                  const lang::StringTable& texts) {
    const project::ProjectFiles files = project::projectFiles(projectFolder);
    // In All mode, add never reports a stop, so its return values can go unchecked here.
    FindingSink sink;
    const auto parGen = savedParGen(files.parGen);
    // saved is null both when ParGen.xml is missing and when it cannot be read.
    const pargen::ParGen* saved = parGen && *parGen ? &**parGen : nullptr;
    // One of three outcomes: an unreadable file is one error, a missing file is one warning, and a
    // file that was read gets the full parameter checks.
    if (!parGen) {
        sink.add(documentError(project::kParGenFile, parGen.error().message));
    } else if (saved == nullptr) {
        Finding never = documentError(project::kParGenFile,
                                      "The communication parameters have never been saved: the "
                                      "image takes the builder's defaults for both sides");
        never.severity = Severity::Warning;
        sink.add(std::move(never));
    } else {
        pargen::parGenFindings(*saved, texts, sink);
        pargen::parGenWarnings(*saved, sink);
        pargen::subnetOverlapWarning(*saved, sink);
    }
    const auto table = enip::readSlaveTable(files.etherNetIpRules);
    if (table) {
        // saved may be null here, which leaves out the address warnings.
        slaveTableProjectFindings(*table, saved, texts, sink);
    } else {
        sink.add(documentError(project::kEtherNetIpRulesFile, table.error().message));
    }
    // Only tables whose file exists in the folder are checked. Each runs in its own sink through
    // checkProjectTable and is then appended.
    for (const rules::RuleEditorName& entry : rules::ruleEditorNames()) {
        const auto editorSpec = rules::ruleEditorSpec(entry.editor);
        if (!fileExists(projectFolder / editorSpec->fileName)) continue;
        addAll(sink, checkProjectTable(projectFolder, entry.editor, texts));
    }
    generatorInputFindings(projectFolder, texts, sink);
    return sink.take();
}

std::vector<Finding> checkProjectTable(const std::filesystem::path& projectFolder,
                                       rules::RuleEditor editor, const lang::StringTable& texts) {
    FindingSink sink;
    rules::ruleEditorFindings(editor, projectFolder, texts, sink);
    return sink.take();
}

bool hasError(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.isError(); });
}

}  // namespace sw::check
