/*
 * Defines the single-page KNX in Write editor: makeSpec sets up the columns, and check validates
 * the stored rows. check skips rows whose Enable cell is not checked. For each enabled row it asks
 * rowFailure for the first failing field and turns that into a finding under error-row text 1748.
 * rowFailure tests the fields in a fixed order, and later tests use earlier values: the allowed
 * Length depends on Bit_Mode and Extended, and the byte span on Position. knxAccessSpec builds the
 * spec once and shares it.
 */
#include "core/rules/knx_access.h"

#include <algorithm>
#include <array>

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/knx_address.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

constexpr auto kText = EditorKind::Text;
constexpr auto kCheck = EditorKind::CheckBox;
constexpr auto kFixed = EditorKind::FixedList;

constexpr int kMsgErrorRow = 1748;
constexpr std::string_view kDefaultPriority = "Normal";
// Order of the Priority list as the editor offers it; isPriority compares exactly, so case and
// blanks count.
constexpr std::array<std::string_view, 4> kPriorities{"System", "Urgent", "Normal", "Low"};

// Length limits: bits in bit mode, bytes in byte mode, each with and without
// the extended frame.
constexpr std::int64_t kBitsExtended = 2040;
constexpr std::int64_t kBits = 112;
constexpr std::int64_t kBytesExtended = 255;
constexpr std::int64_t kBytes = 14;

bool isPriority(std::string_view text) {
    return std::find(kPriorities.begin(), kPriorities.end(), text) != kPriorities.end();
}

// Case-insensitive match after trimming, so " read " matches READ.
bool upperIs(std::string_view cell, std::string_view word) {
    return text::upperAscii(text::trimView(cell)) == word;
}

// The first failing check of an enabled row as (column, message, suffix).
struct KnxFailure {
    int column;
    int message;
    std::string suffix;
};

// Returns only the first failure; the order of the tests decides which column is reported when
// several are wrong.
std::optional<KnxFailure> rowFailure(const app::TextTable& table, int row) {
    const auto cell = [&](int column) -> const std::string& { return table.cell(row, column); };
    const std::string_view source = text::trimView(cell(kKnxSourceAddress));
    if (text::Check_KNX_Address(source, false, true) != 0) {
        return KnxFailure{kKnxSourceAddress, 1749, {}};
    }
    const std::string_view destination = text::trimView(cell(kKnxDestinationAddress));
    // A destination without a dot is checked with the second Check_KNX_Address argument set and
    // reported with 1751; one with a dot is reported with 1750.
    const bool group = text::Has_No_Dot(destination);
    if (text::Check_KNX_Address(destination, group, true) != 0) {
        return KnxFailure{kKnxDestinationAddress, group ? 1751 : 1750, {}};
    }
    // APCI accepts Read or Write in any case, or else a number from 0 to 1023.
    if (!upperIs(cell(kKnxApci), "READ") && !upperIs(cell(kKnxApci), "WRITE")) {
        const std::int64_t apci = cellNumber(cell(kKnxApci));
        if (apci < 0 || apci > 1023) return KnxFailure{kKnxApci, 1752, {}};
    }
    if (!isPriority(cell(kKnxPriority))) return KnxFailure{kKnxPriority, 1753, {}};
    if (text::trimView(cell(kKnxFormat)).empty()) return KnxFailure{kKnxFormat, 1754, {}};
    // Poll_Time is checked only when On_Timer is ticked; otherwise any text there passes.
    if (isChecked(cell(kKnxOnTimer))) {
        const std::int64_t poll = cellNumber(cell(kKnxPollTime));
        if (poll < 1 || poll > 100000000) return KnxFailure{kKnxPollTime, 1755, {}};
    }
    const std::int64_t position = cellNumber(cell(kKnxPosition));
    // Position must lie from 0 to 1559, and the message gets that maximum as its suffix.
    if (position < 0 || position > kKnxMaxNumByte - 1) {
        return KnxFailure{kKnxPosition, 1756, std::to_string(kKnxMaxNumByte - 1)};
    }
    // A Bit_Mode of No, in any case, means byte mode with start bit 0; any other value must be a
    // start bit from 0 to 7.
    const bool byteMode = upperIs(cell(kKnxBitMode), "NO");
    const std::int64_t startBit = byteMode ? 0 : cellNumber(cell(kKnxBitMode));
    if (!byteMode && (startBit < 0 || startBit > 7)) return KnxFailure{kKnxBitMode, 1757, {}};
    const bool extended = isChecked(cell(kKnxExtended));
    // Byte mode allows 14 bytes, or 255 with Extended ticked; bit mode allows 112 bits, or 2040
    // with Extended.
    const std::int64_t limit =
        byteMode ? (extended ? kBytesExtended : kBytes) : (extended ? kBitsExtended : kBits);
    const std::int64_t length = cellNumber(cell(kKnxLength));
    if (length < 1 || length > limit) return KnxFailure{kKnxLength, 1758, std::to_string(limit)};
    // Bytes the value spans from Position. In bit mode this is the start bit plus the length,
    // rounded up to whole bytes: start bit 5 and length 12 give (5 + 12 + 7) / 8 = 3.
    const std::int64_t bytesUsed = byteMode ? length : (startBit + length + 7) / 8;
    // The span must end inside the 1560-byte array. Position 1558 with those 3 bytes gives 1561
    // and fails with 1759, while position 1557 passes.
    if (position + bytesUsed > kKnxMaxNumByte) {
        return KnxFailure{kKnxPosition, 1759, std::to_string(kKnxMaxNumByte)};
    }
    return std::nullopt;
}

// Only page 0 exists; the first failure found ends the scan.
std::optional<RuleFinding> check(const RuleTables& tables, const lang::StringTable& texts) {
    const app::TextTable& table = tables.page(0);
    for (const int row : tables.storedRows(0)) {
        // Only an exact "Y" enables a row here; blanks around it do not matter.
        if (text::trimView(table.cell(row, kKnxEnable)) != app::kChecked) continue;
        if (const auto failure = rowFailure(table, row)) {
            return rowFinding(texts, kMsgErrorRow, 0, row, failure->column, failure->message,
                              failure->suffix);
        }
    }
    return std::nullopt;
}

std::shared_ptr<const RuleEditorSpec> makeSpec() {
    const std::string_view no = app::kUnchecked;
    auto schema = std::make_shared<app::TableSchema>();
    schema->rowCount = kKnxRows;
    // Bit_Mode offers No followed by 0 to 7, exactly the values rowFailure accepts.
    std::vector<std::string> bitModes{"No"};
    for (int bit = 0; bit <= 7; ++bit) bitModes.push_back(std::to_string(bit));
    schema->columns = {
        app::makeColumn(TextId::KnxEnable, kCheck, "Enable", TextId::KnxEnableHint, 50,
                        app::kChecked),
        app::makeColumn(TextId::KnxSourceAdd, kText, "Source_Address", TextId::KnxSourceAddHint,
                        70),
        app::makeColumn(TextId::KnxDestGroup, kText, "Destination_Address",
                        TextId::KnxDestGroupHint, 80),
        app::makeColumn(TextId::KnxApci, EditorKind::EditableList, "APCI", TextId::KnxApciHint, 60,
                        {}, app::makeListItems({"Read", "Write"})),
        app::makeColumn(
            TextId::KnxPriority, kFixed, "Priority", TextId::KnxPriorityHint, 75, kDefaultPriority,
            app::makeListItems(std::vector<std::string>(kPriorities.begin(), kPriorities.end()))),
        app::makeColumn(TextId::KnxFormat, kFixed, "Format", TextId::KnxFormatHint, 110, "None",
                        app::makeListItems({"None", "Swap16", "Swap32", "Swap All", "Int to Float",
                                            "Float to Int", "Float16 to Float32", "Float16 to Int",
                                            "Float16 to Int * 10", "Float16 to Int * 100"})),
        app::makeColumn(TextId::KnxExtended, kCheck, "Extended", TextId::KnxExtendedHint, 68),
        app::makeColumn(TextId::KnxRetest, kCheck, "ReTest", TextId::KnxRetestHint, 50),
        app::makeColumn(TextId::KnxOncmd, kCheck, "On_Command", TextId::KnxOncmdHint, 52, no),
        app::makeColumn(TextId::KnxOnchange, kCheck, "On_Change", TextId::KnxOnchangeHint, 71),
        app::makeColumn(TextId::KnxOntimer, kCheck, "On_Timer", TextId::KnxOntimerHint, 62, no),
        app::makeColumn(TextId::KnxPollTime, kText, "Poll_Time", TextId::KnxPollTimeHint, 67),
        app::makeColumn(TextId::KnxPosition, kFixed, "Position", TextId::KnxPositionHint, 55, {},
                        numberItems(0, kKnxMaxNumByte - 1)),
        app::makeColumn(TextId::KnxBitMode, kFixed, "Bit_Mode", TextId::KnxBitModeHint, 55, {},
                        app::makeListItems(bitModes)),
        app::makeColumn(TextId::KnxLength, kText, "Length", TextId::KnxLengthHint, 55),
        app::makeColumn(TextId::KnxMnemonic, kText, "Mnemonic", TextId::KnxMnemonicHint, 96),
    };

    auto editorSpec =
        newEditorSpec("TFKNXAccess", project::kKnxSetAccessFile, "BACnet_to_KNX", "1.000",
                      {.caption = TextId::KnxKnxSetAccess,
                       .description = TextId::KnxKnxSetAccess1701,
                       .firstButton = TextId::KnxOk,
                       .firstButtonHint = TextId::KnxConfirmAndSaveTheKnx,
                       .deleteQuestion = TextId::KnxAreYouSureToDelete},
                      1141);
    RulePage page;
    page.gridName = "ACG_KNX_in_Write";
    page.numberHeaderIndex = TextId::KnxN;
    page.container = "KNX_in_Write";
    page.schema = std::move(schema);
    // Source_Address is the stop column, and the Enable check box is flagged as the page's enable
    // column.
    page.stopColumn = kKnxSourceAddress;
    page.enableColumn = true;
    // Cells are 0-based while columns are 1-based, hence kKnxPriority - 1. A stored priority
    // outside the four names, such as lower-case "normal", becomes Normal on load.
    page.afterRead = [](std::vector<std::string>& cells, pugi::xml_node) {
        std::string& priority = cells[kKnxPriority - 1];
        if (!isPriority(priority)) priority = std::string(kDefaultPriority);
    };
    editorSpec->pages = {std::move(page)};
    editorSpec->errorRowIndex = kMsgErrorRow;
    editorSpec->check = &check;
    return editorSpec;
}

}  // namespace

std::shared_ptr<const RuleEditorSpec> knxAccessSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeSpec();
    return editorSpec;
}

}  // namespace sw::rules
