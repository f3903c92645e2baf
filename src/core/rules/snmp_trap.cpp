#include "core/rules/snmp_trap.h"

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/ipv4.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

constexpr int kMsgErrorRow = 1260;
constexpr int kMsgDuplicateDescriptions = 1280;
// Community names and descriptions may hold at most this many characters.
constexpr int kNameLength = 15;

constexpr auto kText = EditorKind::Text;
constexpr auto kCheck = EditorKind::CheckBox;
constexpr auto kFixed = EditorKind::FixedList;

// The columns and messages of one table's checks; column 0 where the table
// has no such check (the write table sends no traps).
struct SnmpPageChecks {
    int community, type, onTimer, time, position, bit, numBits, description, ipAddress, conversion;
    int msgCommunity, msgType, msgTime, msgPosition, msgBitMissing, msgBitNotZero, msgBits,
        msgBytes, msgDescription, msgIpAddress, msgConversion;
};

constexpr SnmpPageChecks kReadChecks{kSnmpReadCommunity,
                                     kSnmpReadType,
                                     kSnmpReadOnTimer,
                                     kSnmpReadTime,
                                     kSnmpReadPosition,
                                     kSnmpReadBit,
                                     kSnmpReadNumBits,
                                     kSnmpReadDescription,
                                     kSnmpReadIpAddress,
                                     kSnmpReadConversion,
                                     1276,
                                     1261,
                                     1262,
                                     1263,
                                     1264,
                                     1265,
                                     1266,
                                     1267,
                                     1277,
                                     1268,
                                     1285};
constexpr SnmpPageChecks kWriteChecks{kSnmpWriteCommunity,
                                      kSnmpWriteType,
                                      0,
                                      0,
                                      kSnmpWritePosition,
                                      kSnmpWriteBit,
                                      kSnmpWriteNumBits,
                                      kSnmpWriteDescription,
                                      0,
                                      kSnmpWriteConversion,
                                      1278,
                                      1269,
                                      -1,
                                      1270,
                                      1271,
                                      1272,
                                      1273,
                                      1274,
                                      1279,
                                      -1,
                                      1286};

bool blank(std::string_view cell) { return text::trimView(cell).empty(); }

// Reports the failing checks of an enabled row as (column, message), in
// order; `fail` returns false to stop.
template <class Fail>
void rowFailures(const app::TextTable& table, int row, const SnmpPageChecks& c, Fail fail) {
    const auto cell = [&](int column) -> const std::string& { return table.cell(row, column); };
    if (Check_Error_CommName_Desc(cell(c.community), 0)) {
        if (!fail(std::pair{c.community, c.msgCommunity})) return;
    }
    if (blank(cell(c.type))) {
        if (!fail(std::pair{c.type, c.msgType})) return;
    }
    const bool integerRow = text::upperAscii(text::trimView(cell(c.type))) == "INT";
    if (c.onTimer != 0 && isChecked(cell(c.onTimer))) {
        const std::int64_t time = cellNumber(cell(c.time));
        if (time < 1 || time > 1000000000) {
            if (!fail(std::pair{c.time, c.msgTime})) return;
        }
    }
    if (blank(cell(c.position))) {
        if (!fail(std::pair{c.position, c.msgPosition})) return;
    }
    if (blank(cell(c.bit))) {
        if (!fail(std::pair{c.bit, c.msgBitMissing})) return;
    } else if (!integerRow && text::trimView(cell(c.bit)) != "0") {
        if (!fail(std::pair{c.bit, c.msgBitNotZero})) return;
    }
    const std::int64_t bits = cellNumber(cell(c.numBits));
    if (integerRow && (bits < 1 || bits > 64)) {
        if (!fail(std::pair{c.numBits, c.msgBits})) return;
    }
    if (!integerRow && (bits < 1 || bits > 16)) {
        if (!fail(std::pair{c.numBits, c.msgBytes})) return;
    }
    if (Check_Error_CommName_Desc(cell(c.description), 1)) {
        if (!fail(std::pair{c.description, c.msgDescription})) return;
    }
    if (c.ipAddress != 0 && !text::Check_IP_Address(cell(c.ipAddress))) {
        if (!fail(std::pair{c.ipAddress, c.msgIpAddress})) return;
    }
    if (blank(cell(c.conversion))) {
        if (!fail(std::pair{c.conversion, c.msgConversion})) return;
    }
}

void check(const RuleTables& tables, const lang::StringTable& texts, FindingSink& sink) {
    std::vector<std::string> descriptions;
    for (int p = 0; p < tables.pageCount(); ++p) {
        const SnmpPageChecks& checks = p == kSnmpReadPage ? kReadChecks : kWriteChecks;
        const app::TextTable& table = tables.page(p);
        for (const int row : tables.storedRows(p)) {
            if (!isChecked(table.cell(row, 1))) continue;
            bool failed = false;
            bool goOn = true;
            rowFailures(table, row, checks, [&](const std::pair<int, int>& failure) {
                failed = true;
                goOn = sink.add(
                    rowFinding(texts, kMsgErrorRow, p, row, failure.first, failure.second));
                return goOn;
            });
            if (!goOn) return;
            // A row that failed is not compared: the walk ended there.
            if (failed) continue;
            descriptions.push_back(table.cell(row, checks.description));
        }
    }
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        for (std::size_t j = i + 1; j < descriptions.size(); ++j) {
            if (descriptions[i] == descriptions[j]) {
                sink.add(editorFinding(texts.text(kMsgDuplicateDescriptions)));
                return;
            }
        }
    }
}

std::shared_ptr<const RuleEditorSpec> makeSpec() {
    const std::string_view no = app::kUnchecked;
    const auto communities = app::makeListItems({"Public", "Private"});
    const auto types = app::makeListItems({"Int", "String"});
    const auto positions = numberItems(0, kSnmpPositions - 1);
    const auto bits = numberItems(0, 7);
    const auto conversions = app::makeListItems(
        {"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"});
    const auto limited = [](app::ColumnSpec columnSpec) {
        columnSpec.maxLength = kNameLength;
        return columnSpec;
    };

    auto read = std::make_shared<app::TableSchema>();
    read->rowCount = kSnmpRows;
    read->columns = {
        app::makeColumn({.header = TextId::SnmpEnable, .hint = TextId::SnmpEnableHint}, kCheck,
                        "Enable", 50, app::kChecked),
        limited(app::makeColumn(
            {.header = TextId::SnmpCommunityName, .hint = TextId::SnmpCommunityNameHint},
            EditorKind::EditableList, "Community_Name", 130, {}, communities)),
        app::makeColumn({.header = TextId::SnmpType, .hint = TextId::SnmpTypeHint}, kFixed, "Type",
                        60, {}, types),
        app::makeColumn({.header = TextId::SnmpOnChange, .hint = TextId::SnmpOnChangeHint}, kCheck,
                        "On_Change", 75, no),
        app::makeColumn({.header = TextId::SnmpOnCmd, .hint = TextId::SnmpOnCmdHint}, kCheck,
                        "On_Command", 50, no),
        app::makeColumn({.header = TextId::SnmpOnTimer, .hint = TextId::SnmpOnTimerHint}, kCheck,
                        "On_Timer", 60, no),
        app::makeColumn({.header = TextId::SnmpTimeMs, .hint = TextId::SnmpTimeMsHint}, kText,
                        "Time", 65),
        app::makeColumn({.header = TextId::SnmpPosition, .hint = TextId::SnmpPositionHint}, kFixed,
                        "Position", 60, {}, positions),
        app::makeColumn({.header = TextId::SnmpStartBit, .hint = TextId::SnmpStartBitHint}, kFixed,
                        "Bit", 60, {}, bits),
        app::makeColumn({.header = TextId::SnmpNumBitsBytes, .hint = TextId::SnmpNumBitsBytesHint},
                        kText, "NumBits", 95),
        limited(app::makeColumn(
            {.header = TextId::SnmpDescription, .hint = TextId::SnmpDescriptionHint}, kText,
            "Description", 130)),
        app::makeColumn({.header = TextId::SnmpIpAddress, .hint = TextId::SnmpIpAddressHint}, kText,
                        "IP_Address", 120),
        app::makeColumn({.header = TextId::SnmpConversion, .hint = TextId::SnmpConversionHint},
                        kFixed, "Conversion", 100, "None", conversions),
        app::makeColumn({.header = TextId::SnmpMnemonic, .hint = TextId::SnmpMnemonicHint}, kText,
                        "Mnemonic", 130),
    };
    auto write = std::make_shared<app::TableSchema>();
    write->rowCount = kSnmpRows;
    write->columns = {
        app::makeColumn({.header = TextId::SnmpEnable1231, .hint = TextId::SnmpEnable1231Hint},
                        kCheck, "Enable", 50, app::kChecked),
        limited(app::makeColumn(
            {.header = TextId::SnmpCommunityName1232, .hint = TextId::SnmpCommunityName1232Hint},
            EditorKind::EditableList, "Community_Name", 130, {}, communities)),
        app::makeColumn({.header = TextId::SnmpType1233, .hint = TextId::SnmpType1233Hint}, kFixed,
                        "Type", 60, {}, types),
        app::makeColumn({.header = TextId::SnmpPosition1234, .hint = TextId::SnmpPosition1234Hint},
                        kFixed, "Position", 60, {}, positions),
        app::makeColumn({.header = TextId::SnmpStartBit1235, .hint = TextId::SnmpStartBit1235Hint},
                        kFixed, "Bit", 60, {}, bits),
        app::makeColumn(
            {.header = TextId::SnmpNumBitsBytes1236, .hint = TextId::SnmpNumBitsBytes1236Hint},
            kText, "NumBits", 95),
        limited(app::makeColumn(
            {.header = TextId::SnmpDescription1237, .hint = TextId::SnmpDescription1237Hint}, kText,
            "Description", 130)),
        app::makeColumn(
            {.header = TextId::SnmpConversion1282, .hint = TextId::SnmpConversion1282Hint}, kFixed,
            "Conversion", 100, "None", conversions),
        app::makeColumn({.header = TextId::SnmpMnemonic1238, .hint = TextId::SnmpMnemonic1238Hint},
                        kText, "Mnemonic", 500),
    };

    auto editorSpec =
        newEditorSpec("TFSNMP_Trap_Access", project::kSnmpTrapFile, "SNMP_Trap", "1.000",
                      {.caption = TextId::SnmpSetSnmpTrapAccess,
                       .description = 1201,
                       .firstButton = TextId::SnmpOk,
                       .firstButtonHint = TextId::SnmpConfirmAndSaveTheSnmp,
                       .deleteQuestion = TextId::SnmpAreYouSureToDelete},
                      1256);
    RulePage readPage;
    readPage.gridName = "ACG_SNMP_Read";
    readPage.captionIndex = TextId::SnmpSnmpRead;
    readPage.numberHeaderIndex = TextId::SnmpN;
    readPage.container = "SNMP_Trap_Read";
    readPage.schema = read;
    readPage.stopColumn = kSnmpReadCommunity;
    readPage.enableColumn = true;
    RulePage writePage;
    writePage.gridName = "ACG_SNMP_Write";
    writePage.captionIndex = TextId::SnmpSnmpWrite;
    writePage.numberHeaderIndex = TextId::SnmpN1230;
    writePage.container = "SNMP_Trap_Write";
    writePage.schema = write;
    writePage.stopColumn = kSnmpWriteCommunity;
    writePage.enableColumn = true;
    editorSpec->pages = {std::move(readPage), std::move(writePage)};
    editorSpec->errorRowIndex = kMsgErrorRow;
    editorSpec->check = &check;
    return editorSpec;
}

}  // namespace

std::shared_ptr<const RuleEditorSpec> snmpTrapSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeSpec();
    return editorSpec;
}

bool Check_Error_CommName_Desc(std::string_view text, int checkType) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (i == 0 && checkType == 1) {
            if (!lower) return true;
        } else if (!lower && !upper && !digit) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Index_Row_Build(const app::TextTable& table) {
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(table.rowCount()));
    int next = 1;
    for (int row = 1; row <= table.rowCount(); ++row) {
        labels.push_back(isChecked(table.cell(row, 1)) ? std::to_string(next++) : std::string());
    }
    return labels;
}

}  // namespace sw::rules
