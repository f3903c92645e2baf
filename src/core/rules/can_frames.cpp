#include "core/rules/can_frames.h"

#include <algorithm>

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

constexpr auto kText = EditorKind::Text;
constexpr auto kCheck = EditorKind::CheckBox;
constexpr auto kFixed = EditorKind::FixedList;

constexpr std::int64_t kMaxCobId11 = 2047;
constexpr std::int64_t kMaxCobId29 = 0x1FFFFFFF;
constexpr std::int64_t kMaxTime = 100000000;

// What the two editors check, by column and message.
struct CanChecks {
    int errorRow;
    int cobId, type, dim;
    int msgCobId11, msgCobId29, msgDim;
    int time;
    int onTimer;  // 0: the time is always checked
    int msgTime;
    int firstByte;
    int msgByte1;
    int msgByte2;  // Byte2 to Byte8 follow
    int msgOrNone;
};

constexpr CanChecks kReceiveChecks{1444,        kRecCobId, kRecType, kRecDim,   1445, 1446, 1447,
                                   kRecTimeOut, 0,         1448,     kRecByte1, 1449, 1451, 1450};
constexpr CanChecks kTransmitChecks{1347,       kSendCobId, kSendType, kSendDim,     1348,
                                    1349,       1350,       kSendTime, kSendOnTimer, 1351,
                                    kSendByte1, 1352,       1354,      1353};

// Reports the failures of one row; false when the walk should stop.
bool checkRow(const app::TextTable& table, int row, const CanChecks& c,
              const lang::StringTable& texts, FindingSink& sink) {
    const auto fail = [&](int column, int message, std::string_view suffix = {}) {
        return sink.add(rowFinding(texts, c.errorRow, 0, row, column, message, suffix));
    };
    const std::int64_t cobId = cellNumber(table.cell(row, c.cobId));
    if (text::trimView(table.cell(row, c.type)) == kCanType11Bits) {
        if (cobId < 0 || cobId > kMaxCobId11) {
            if (!fail(c.cobId, c.msgCobId11)) return false;
        }
    } else if (cobId < 0 || cobId > kMaxCobId29) {
        if (!fail(c.cobId, c.msgCobId29)) return false;
    }
    const std::int64_t dim = cellNumber(table.cell(row, c.dim));
    if (dim < 1 || dim > 8) {
        if (!fail(c.dim, c.msgDim)) return false;
    }
    const bool timed =
        c.onTimer == 0 ||
        text::upperAscii(text::trimView(table.cell(row, c.onTimer))) == app::kChecked;
    if (timed) {
        const std::int64_t time = cellNumber(table.cell(row, c.time));
        if (time < 0 || time > kMaxTime) {
            if (!fail(c.time, c.msgTime)) return false;
        }
    }
    for (int k = 1; k <= std::min<std::int64_t>(dim, 8); ++k) {
        const int column = c.firstByte + k - 1;
        const std::string_view cell = text::trimView(table.cell(row, column));
        if (cell.empty() || cell == "None") continue;
        const std::int64_t position = cellNumber(cell);
        if (position < 0 || position > kCanPositions - 1) {
            const int message = k == 1 ? c.msgByte1 : c.msgByte2 + k - 2;
            if (!fail(column, message,
                      std::to_string(kCanPositions - 1) + texts.text(c.msgOrNone))) {
                return false;
            }
        }
    }
    return true;
}

template <const CanChecks& kChecks>
void check(const RuleTables& tables, const lang::StringTable& texts, FindingSink& sink) {
    const app::TextTable& table = tables.page(0);
    for (const int row : tables.storedRows(0)) {
        if (!isChecked(table.cell(row, 1))) continue;
        if (!checkRow(table, row, kChecks, texts, sink)) return;
    }
}

const app::ListItems& byteItems() {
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
    for (int k = 0; k < 8; ++k) {
        columns.push_back(app::makeColumn({.header = firstHeader + k, .hint = firstHint + k},
                                          kFixed, "Byte" + std::to_string(k + 1), 48, {},
                                          byteItems()));
    }
}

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
        app::makeColumn({.header = TextId::CanEnable, .hint = TextId::CanEnableHint}, kCheck,
                        "Enable", 50, app::kChecked),
        app::makeColumn({.header = TextId::CanCobid, .hint = TextId::CanCobidHint}, kText, "COBID",
                        90),
        app::makeColumn({.header = TextId::CanType, .hint = TextId::CanTypeHint}, kFixed,
                        "CAN_Type", 90, {}, typeItems()),
        app::makeColumn({.header = TextId::CanDimension, .hint = TextId::CanDimensionHint}, kText,
                        "Dim", 70),
        app::makeColumn({.header = TextId::CanTimeout, .hint = TextId::CanTimeoutHint}, kText,
                        "TimeOut", 75, "0"),
    };
    appendByteColumns(columns, 1414, 1435);
    columns.push_back(app::makeColumn(
        {.header = TextId::CanMnemonic, .hint = TextId::CanMnemonicHint}, kText, "Mnemonic", 185));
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
        app::makeColumn({.header = TextId::CanEnable1309, .hint = TextId::CanEnable1309Hint},
                        kCheck, "Enable", 50, app::kChecked),
        app::makeColumn({.header = TextId::CanCobid1310, .hint = TextId::CanCobid1310Hint}, kText,
                        "COBID", 90),
        app::makeColumn({.header = TextId::CanType1311, .hint = TextId::CanType1311Hint}, kFixed,
                        "CAN_Type", 90, kCanType11Bits, typeItems()),
        app::makeColumn({.header = TextId::CanDimension1312, .hint = TextId::CanDimension1312Hint},
                        kText, "Dim", 70),
        app::makeColumn({.header = TextId::CanOnchange, .hint = TextId::CanOnchangeHint}, kCheck,
                        "OnChange", 65, app::kChecked),
        app::makeColumn({.header = TextId::CanOncmd, .hint = TextId::CanOncmdHint}, kCheck, "OnCMD",
                        50, no),
        app::makeColumn({.header = TextId::CanOntimer, .hint = TextId::CanOntimerHint}, kCheck,
                        "OnTimer", 55, no),
        app::makeColumn({.header = TextId::CanTime, .hint = TextId::CanTimeHint}, kText, "Time",
                        70),
    };
    columns[kSendOnCmd - 1].hidden = true;
    appendByteColumns(columns, 1316, 1338);
    columns.push_back(
        app::makeColumn({.header = TextId::CanMnemonic1324, .hint = TextId::CanMnemonic1324Hint},
                        kText, "Mnemonic", 110));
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
        node.attribute("OnCMD").set_value(std::string(app::kUnchecked).c_str());
    };
    editorSpec->errorRowIndex = kTransmitChecks.errorRow;
    editorSpec->check = &check<kTransmitChecks>;
    return editorSpec;
}

}  // namespace

std::shared_ptr<const RuleEditorSpec> canReceiveSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeReceiveSpec();
    return editorSpec;
}

std::shared_ptr<const RuleEditorSpec> canTransmitSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeTransmitSpec();
    return editorSpec;
}

}  // namespace sw::rules
