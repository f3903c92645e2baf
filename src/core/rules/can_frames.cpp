/*
 * Defines the receive and transmit CAN frame editors as specs built once on first use, together
 * with the row check each one runs. Both specs come from makeSpec with a single page of kCanRows
 * rows, an Enable check box first, and eight Byte columns that share one fixed list. One checkRow
 * serves both editors. A CanChecks constant per editor tells it which columns to read and which
 * messages to report, and check<> binds that constant into a plain function pointer. The transmit
 * spec also forces OnCMD to unchecked in its read and write hooks.
 */
#include "core/rules/can_frames.h"

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

constexpr auto kText = EditorKind::Text;
constexpr auto kCheck = EditorKind::CheckBox;
constexpr auto kFixed = EditorKind::FixedList;

// This is the largest identifier of an 11-bit frame, 2^11 - 1. The 29-bit limit below is 2^29 - 1
// = 536870911.
constexpr std::int64_t kMaxCobId11 = 2047;
constexpr std::int64_t kMaxCobId29 = 0x1FFFFFFF;
// Upper bound for the time cell. The receive editor checks it on every enabled row, the transmit
// editor only on rows sent on a timer.
constexpr std::int64_t kMaxTime = 100000000;

// What the two editors check, by column and message.
struct CanChecks {
    // Message index passed to rowFinding with every finding. It is also copied into the spec's
    // errorRowIndex.
    int errorRow;
    int cobId, type, dim;
    int msgCobId11, msgCobId29, msgDim;
    int time;
    int onTimer;  // 0: the time is always checked
    int msgTime;
    // First of eight consecutive Byte columns; byte k is read from firstByte + k - 1.
    int firstByte;
    int msgByte1;
    int msgByte2;  // Byte2 to Byte8 follow
    // Message whose text follows the highest allowed position in a byte error.
    int msgOrNone;
};

// onTimer is 0 here, so every enabled row's TimeOut is range-checked.
constexpr CanChecks kReceiveChecks{1444,        kRecCobId, kRecType, kRecDim,   1445, 1446, 1447,
                                   kRecTimeOut, 0,         1448,     kRecByte1, 1449, 1451, 1450};
constexpr CanChecks kTransmitChecks{1347,       kSendCobId, kSendType, kSendDim,     1348,
                                    1349,       1350,       kSendTime, kSendOnTimer, 1351,
                                    kSendByte1, 1352,       1354,      1353};

// Runs the checks in a fixed order, COB-ID, Dim, time, then bytes, and returns the first failure;
// nullopt means the row passed. For example, COB-ID 3000 passes on a 29-bit row but fails with
// msgCobId11 on an 11-bit row.
std::optional<RuleFinding> checkRow(const app::TextTable& table, int row, const CanChecks& c,
                                    const lang::StringTable& texts) {
    const auto fail = [&](int column, int message, std::string_view suffix = {}) {
        return rowFinding(texts, c.errorRow, 0, row, column, message, suffix);
    };
    const std::int64_t cobId = cellNumber(table.cell(row, c.cobId));
    // Only a type cell equal to kCanType11Bits after trimming gets the 2047 limit. Any other text,
    // an empty cell included, is held to the 29-bit limit.
    if (text::trimView(table.cell(row, c.type)) == kCanType11Bits) {
        if (cobId < 0 || cobId > kMaxCobId11) return fail(c.cobId, c.msgCobId11);
    } else if (cobId < 0 || cobId > kMaxCobId29) {
        return fail(c.cobId, c.msgCobId29);
    }
    const std::int64_t dim = cellNumber(table.cell(row, c.dim));
    // Dim must be 1 to 8, which also keeps the byte loop within the eight Byte columns.
    if (dim < 1 || dim > 8) return fail(c.dim, c.msgDim);
    // The OnTimer cell is trimmed and upper-cased before it is compared with kChecked.
    const bool timed =
        c.onTimer == 0 ||
        text::upperAscii(text::trimView(table.cell(row, c.onTimer))) == app::kChecked;
    if (timed) {
        const std::int64_t time = cellNumber(table.cell(row, c.time));
        if (time < 0 || time > kMaxTime) return fail(c.time, c.msgTime);
    }
    // Only the first dim bytes are checked, so bytes past Dim are never looked at. For dim 3, the
    // columns firstByte to firstByte + 2 are read.
    for (int k = 1; k <= dim; ++k) {
        const int column = c.firstByte + k - 1;
        const std::string_view cell = text::trimView(table.cell(row, column));
        // An empty byte or "None" means unassigned and passes.
        if (cell.empty() || cell == "None") continue;
        const std::int64_t position = cellNumber(cell);
        if (position < 0 || position > kCanPositions - 1) {
            // Byte1 has its own message, and later bytes count up from msgByte2. In the receive
            // editor, Byte2 reports 1451 and Byte8 reports 1457.
            const int message = k == 1 ? c.msgByte1 : c.msgByte2 + k - 2;
            return fail(column, message,
                        std::to_string(kCanPositions - 1) + texts.text(c.msgOrNone));
        }
    }
    return std::nullopt;
}

// Taking the CanChecks as a reference template argument gives each editor a captureless function
// that fits the spec's check pointer.
template <const CanChecks& kChecks>
std::optional<RuleFinding> check(const RuleTables& tables, const lang::StringTable& texts) {
    const app::TextTable& table = tables.page(0);
    // Visits only the stored rows of the single page and skips rows whose Enable cell, column 1,
    // is not checked. The first failing row ends the scan.
    for (const int row : tables.storedRows(0)) {
        if (!isChecked(table.cell(row, 1))) continue;
        if (auto finding = checkRow(table, row, kChecks, texts)) return finding;
    }
    return std::nullopt;
}

const app::ListItems& byteItems() {
    // Built once on first call. "None" comes first, then the positions 0 to kCanPositions - 1 as
    // text.
    static const app::ListItems items = [] {
        std::vector<std::string> texts{"None"};
        for (int position = 0; position < kCanPositions; ++position) {
            texts.push_back(std::to_string(position));
        }
        return app::makeListItems(std::move(texts));
    }();
    return items;
}

const app::ListItems& typeItems() {
    static const app::ListItems items =
        app::makeListItems({std::string(kCanType11Bits), std::string(kCanType29Bits)});
    return items;
}

// Byte1 to Byte8 with their headers and hints from the given indexes.
void appendByteColumns(std::vector<app::ColumnSpec>& columns, int firstHeader, int firstHint) {
    // Header and hint indexes advance with the byte: the receive editor uses headers 1414 to 1421
    // and hints 1435 to 1442. All byte columns have width 48 and no default.
    for (int k = 0; k < 8; ++k) {
        columns.push_back(app::makeColumn(firstHeader + k, kFixed, "Byte" + std::to_string(k + 1),
                                          firstHint + k, 48, {}, byteItems()));
    }
}

// Returns a spec the caller can still change. Both callers set the grid name, error row and check
// before handing it out as const.
std::shared_ptr<RuleEditorSpec> makeSpec(std::string formName, std::string_view file,
                                         std::string rootName, RuleFormTexts texts, int width,
                                         int numberHeader, std::vector<app::ColumnSpec> columns) {
    auto schema = std::make_shared<app::TableSchema>();
    schema->rowCount = kCanRows;
    schema->columns = std::move(columns);
    auto editorSpec =
        newEditorSpec(std::move(formName), file, std::move(rootName), "1.000", texts, width);
    RulePage page;
    page.numberHeaderIndex = numberHeader;
    page.schema = std::move(schema);
    page.stopColumn = 2;  // CobID in both tables
    page.enableColumn = true;
    editorSpec->pages = {std::move(page)};
    return editorSpec;
}

std::shared_ptr<const RuleEditorSpec> makeReceiveSpec() {
    std::vector<app::ColumnSpec> columns = {
        app::makeColumn(TextId::CanEnable, kCheck, "Enable", TextId::CanEnableHint, 50,
                        app::kChecked),
        app::makeColumn(TextId::CanCobid, kText, "COBID", TextId::CanCobidHint, 90),
        app::makeColumn(TextId::CanType, kFixed, "CAN_Type", TextId::CanTypeHint, 90, {},
                        typeItems()),
        app::makeColumn(TextId::CanDimension, kText, "Dim", TextId::CanDimensionHint, 70),
        app::makeColumn(TextId::CanTimeout, kText, "TimeOut", TextId::CanTimeoutHint, 75, "0"),
    };
    // The byte columns must stay consecutive, because checkRow reads them as one run starting at
    // firstByte.
    appendByteColumns(columns, 1414, 1435);
    columns.push_back(
        app::makeColumn(TextId::CanMnemonic, kText, "Mnemonic", TextId::CanMnemonicHint, 185));
    auto editorSpec = makeSpec("TFReceiveCAN", project::kCanRecFramesFile, "Receive_Frames",
                               {.caption = TextId::CanReceiveCanFramesSetAccess,
                                .description = 1401,
                                .firstButton = TextId::CanOk,
                                .firstButtonHint = TextId::CanConfirmAndSaveTheReceive,
                                .deleteQuestion = TextId::CanAreYouSureToDelete},
                               1010, 1408, std::move(columns));
    auto& page = editorSpec->pages.front();
    page.gridName = "ACG_CAN_Receive";
    editorSpec->errorRowIndex = kReceiveChecks.errorRow;
    editorSpec->check = &check<kReceiveChecks>;
    return editorSpec;
}

std::shared_ptr<const RuleEditorSpec> makeTransmitSpec() {
    const std::string_view no = app::kUnchecked;
    std::vector<app::ColumnSpec> columns = {
        app::makeColumn(TextId::CanEnable1309, kCheck, "Enable", TextId::CanEnable1309Hint, 50,
                        app::kChecked),
        app::makeColumn(TextId::CanCobid1310, kText, "COBID", TextId::CanCobid1310Hint, 90),
        app::makeColumn(TextId::CanType1311, kFixed, "CAN_Type", TextId::CanType1311Hint, 90,
                        kCanType11Bits, typeItems()),
        app::makeColumn(TextId::CanDimension1312, kText, "Dim", TextId::CanDimension1312Hint, 70),
        app::makeColumn(TextId::CanOnchange, kCheck, "OnChange", TextId::CanOnchangeHint, 65,
                        app::kChecked),
        app::makeColumn(TextId::CanOncmd, kCheck, "OnCMD", TextId::CanOncmdHint, 50, no),
        app::makeColumn(TextId::CanOntimer, kCheck, "OnTimer", TextId::CanOntimerHint, 55, no),
        app::makeColumn(TextId::CanTime, kText, "Time", TextId::CanTimeHint, 70),
    };
    // The vector index is column - 1. OnCMD stays in the schema but is hidden, and the hooks below
    // keep its value unchecked.
    columns[kSendOnCmd - 1].hidden = true;
    appendByteColumns(columns, 1316, 1338);
    columns.push_back(app::makeColumn(TextId::CanMnemonic1324, kText, "Mnemonic",
                                      TextId::CanMnemonic1324Hint, 110));
    auto editorSpec = makeSpec("TFTransmitCAN", project::kCanSendFramesFile, "Transmit_Frames",
                               {.caption = TextId::CanTransmitCanFramesSetAccess,
                                .description = 1301,
                                .firstButton = TextId::CanOk1302,
                                .firstButtonHint = TextId::CanConfirmAndSaveTheTransmit,
                                .deleteQuestion = TextId::CanAreYouSureToDelete1361},
                               1100, 1308, std::move(columns));
    auto& page = editorSpec->pages.front();
    page.gridName = "ACG_CAN_Transmit";
    page.afterRead = [](std::vector<std::string>& cells, pugi::xml_node node) {
        // A row stored without a time gets 0 when it is sent on a timer; the
        // OnCMD cell is never read.
        if (!node.attribute("Time") && cells[kSendOnTimer - 1] == app::kChecked) {
            cells[kSendTime - 1] = "0";
        }
        cells[kSendOnCmd - 1] = std::string(app::kUnchecked);
    };
    page.afterWrite = [](const app::TextTable&, int, pugi::xml_node node) {
        // Sets OnCMD to unchecked on each written row. If the node has no OnCMD attribute,
        // pugixml's attribute() returns an empty handle and set_value does nothing.
        node.attribute("OnCMD").set_value(std::string(app::kUnchecked).c_str());
    };
    editorSpec->errorRowIndex = kTransmitChecks.errorRow;
    editorSpec->check = &check<kTransmitChecks>;
    return editorSpec;
}

}  // namespace

// Built on the first call; every later call returns the same shared spec.
std::shared_ptr<const RuleEditorSpec> canReceiveSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeReceiveSpec();
    return editorSpec;
}

// Same as the receive spec: built on the first call and shared afterwards.
std::shared_ptr<const RuleEditorSpec> canTransmitSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeTransmitSpec();
    return editorSpec;
}

}  // namespace sw::rules
