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

bool upperIs(std::string_view cell, std::string_view word) {
    return text::upperAscii(text::trimView(cell)) == word;
}

// The failing checks of an enabled row as (column, message, suffix), in
// order; `fail` returns false to stop.
struct KnxFailure {
    int column;
    int message;
    std::string suffix;
};

template <class Fail>
void rowFailures(const app::TextTable& table, int row, Fail fail) {
    const auto cell = [&](int column) -> const std::string& { return table.cell(row, column); };
    const std::string_view source = text::trimView(cell(kKnxSourceAddress));
    if (text::Check_KNX_Address(source, false, true) != 0) {
        if (!fail(KnxFailure{kKnxSourceAddress, 1749, {}})) return;
    }
    const std::string_view destination = text::trimView(cell(kKnxDestinationAddress));
    const bool group = text::Has_No_Dot(destination);
    if (text::Check_KNX_Address(destination, group, true) != 0) {
        if (!fail(KnxFailure{kKnxDestinationAddress, group ? 1751 : 1750, {}})) return;
    }
    if (!upperIs(cell(kKnxApci), "READ") && !upperIs(cell(kKnxApci), "WRITE")) {
        const std::int64_t apci = cellNumber(cell(kKnxApci));
        if (apci < 0 || apci > 1023) {
            if (!fail(KnxFailure{kKnxApci, 1752, {}})) return;
        }
    }
    if (!isPriority(cell(kKnxPriority))) {
        if (!fail(KnxFailure{kKnxPriority, 1753, {}})) return;
    }
    if (text::trimView(cell(kKnxFormat)).empty()) {
        if (!fail(KnxFailure{kKnxFormat, 1754, {}})) return;
    }
    if (isChecked(cell(kKnxOnTimer))) {
        const std::int64_t poll = cellNumber(cell(kKnxPollTime));
        if (poll < 1 || poll > 100000000) {
            if (!fail(KnxFailure{kKnxPollTime, 1755, {}})) return;
        }
    }
    const std::int64_t position = cellNumber(cell(kKnxPosition));
    const bool positionOk = position >= 0 && position <= kKnxMaxNumByte - 1;
    if (!positionOk) {
        if (!fail(KnxFailure{kKnxPosition, 1756, std::to_string(kKnxMaxNumByte - 1)})) return;
    }
    const bool byteMode = upperIs(cell(kKnxBitMode), "NO");
    const std::int64_t startBit = byteMode ? 0 : cellNumber(cell(kKnxBitMode));
    if (!byteMode && (startBit < 0 || startBit > 7)) {
        if (!fail(KnxFailure{kKnxBitMode, 1757, {}})) return;
    }
    const bool extended = isChecked(cell(kKnxExtended));
    const std::int64_t limit =
        byteMode ? (extended ? kBytesExtended : kBytes) : (extended ? kBitsExtended : kBits);
    const std::int64_t length = cellNumber(cell(kKnxLength));
    const bool lengthOk = length >= 1 && length <= limit;
    if (!lengthOk) {
        if (!fail(KnxFailure{kKnxLength, 1758, std::to_string(limit)})) return;
    }
    const std::int64_t bytesUsed = byteMode ? length : (startBit + length + 7) / 8;
    // Only a valid position and length can overrun the exchange area.
    if (positionOk && lengthOk && position + bytesUsed > kKnxMaxNumByte) {
        if (!fail(KnxFailure{kKnxPosition, 1759, std::to_string(kKnxMaxNumByte)})) return;
    }
}

void check(const RuleTables& tables, const lang::StringTable& texts, FindingSink& sink) {
    const app::TextTable& table = tables.page(0);
    for (const int row : tables.storedRows(0)) {
        // Only an exact "Y" enables a row here; blanks around it do not matter.
        if (text::trimView(table.cell(row, kKnxEnable)) != app::kChecked) continue;
        bool goOn = true;
        rowFailures(table, row, [&](const KnxFailure& failure) {
            goOn = sink.add(rowFinding(texts, kMsgErrorRow, 0, row, failure.column, failure.message,
                                       failure.suffix));
            return goOn;
        });
        if (!goOn) return;
    }
}

std::shared_ptr<const RuleEditorSpec> makeSpec() {
    const std::string_view no = app::kUnchecked;
    auto schema = std::make_shared<app::TableSchema>();
    schema->rowCount = kKnxRows;
    std::vector<std::string> bitModes{"No"};
    for (int bit = 0; bit <= 7; ++bit) bitModes.push_back(std::to_string(bit));
    schema->columns = {
        app::makeColumn({.header = TextId::KnxEnable, .hint = TextId::KnxEnableHint}, kCheck,
                        "Enable", 50, app::kChecked),
        app::makeColumn({.header = TextId::KnxSourceAdd, .hint = TextId::KnxSourceAddHint}, kText,
                        "Source_Address", 70),
        app::makeColumn({.header = TextId::KnxDestGroup, .hint = TextId::KnxDestGroupHint}, kText,
                        "Destination_Address", 80),
        app::makeColumn({.header = TextId::KnxApci, .hint = TextId::KnxApciHint},
                        EditorKind::EditableList, "APCI", 60, {},
                        app::makeListItems({"Read", "Write"})),
        app::makeColumn(
            {.header = TextId::KnxPriority, .hint = TextId::KnxPriorityHint}, kFixed, "Priority",
            75, kDefaultPriority,
            app::makeListItems(std::vector<std::string>(kPriorities.begin(), kPriorities.end()))),
        app::makeColumn({.header = TextId::KnxFormat, .hint = TextId::KnxFormatHint}, kFixed,
                        "Format", 110, "None",
                        app::makeListItems({"None", "Swap16", "Swap32", "Swap All", "Int to Float",
                                            "Float to Int", "Float16 to Float32", "Float16 to Int",
                                            "Float16 to Int * 10", "Float16 to Int * 100"})),
        app::makeColumn({.header = TextId::KnxExtended, .hint = TextId::KnxExtendedHint}, kCheck,
                        "Extended", 68),
        app::makeColumn({.header = TextId::KnxRetest, .hint = TextId::KnxRetestHint}, kCheck,
                        "ReTest", 50),
        app::makeColumn({.header = TextId::KnxOncmd, .hint = TextId::KnxOncmdHint}, kCheck,
                        "On_Command", 52, no),
        app::makeColumn({.header = TextId::KnxOnchange, .hint = TextId::KnxOnchangeHint}, kCheck,
                        "On_Change", 71),
        app::makeColumn({.header = TextId::KnxOntimer, .hint = TextId::KnxOntimerHint}, kCheck,
                        "On_Timer", 62, no),
        app::makeColumn({.header = TextId::KnxPollTime, .hint = TextId::KnxPollTimeHint}, kText,
                        "Poll_Time", 67),
        app::makeColumn({.header = TextId::KnxPosition, .hint = TextId::KnxPositionHint}, kFixed,
                        "Position", 55, {}, numberItems(0, kKnxMaxNumByte - 1)),
        app::makeColumn({.header = TextId::KnxBitMode, .hint = TextId::KnxBitModeHint}, kFixed,
                        "Bit_Mode", 55, {}, app::makeListItems(bitModes)),
        app::makeColumn({.header = TextId::KnxLength, .hint = TextId::KnxLengthHint}, kText,
                        "Length", 55),
        app::makeColumn({.header = TextId::KnxMnemonic, .hint = TextId::KnxMnemonicHint}, kText,
                        "Mnemonic", 96),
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
    page.stopColumn = kKnxSourceAddress;
    page.enableColumn = true;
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
