/*
 * Builds the SNMP trap rule editor and its validation. makeSpec assembles the read and write
 * column schemas, the page settings and the check hook, and snmpTrapSpec builds that spec once and
 * shares it. check walks the enabled stored rows of each page through rowFailure, which uses the
 * columns and messages of kReadChecks or kWriteChecks and reports the first failing cell. Once
 * every row passes, check also refuses any description used twice across both pages.
 * Check_Error_CommName_Desc holds the character rule for names, and Index_Row_Build numbers the
 * enabled rows.
 */
#include "core/rules/snmp_trap.h"

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/ipv4.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

// The text index that rowFinding receives for every failing row, also stored as the spec's
// errorRowIndex.
constexpr int kMsgErrorRow = 1260;
// The text index of the single finding reported when two enabled rows share a description.
constexpr int kMsgDuplicateDescriptions = 1280;
// Community names and descriptions may hold at most this many characters.
constexpr int kNameLength = 15;

// Short names for the editor kinds used in the column lists below.
constexpr auto kText = EditorKind::Text;
constexpr auto kCheck = EditorKind::CheckBox;
constexpr auto kFixed = EditorKind::FixedList;

// The columns and messages of one table's checks; column 0 where the table
// has no such check (the write table sends no traps).
struct SnmpPageChecks {
    // rowFailure tests only onTimer and ipAddress for zero. It reads time only when onTimer is
    // set, so the zero columns of the write table are never looked up.
    int community, type, onTimer, time, position, bit, numBits, description, ipAddress, conversion;
    // Text indices of the messages, in the same order as the checks. A -1 belongs to a check the
    // table skips, so that message is never shown.
    int msgCommunity, msgType, msgTime, msgPosition, msgBitMissing, msgBitNotZero, msgBits,
        msgBytes, msgDescription, msgIpAddress, msgConversion;
};

// Field order follows SnmpPageChecks: ten column values, then the eleven message indices.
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
// The write table has no timer, time or IP address checks, so those columns are 0 and their
// messages are -1.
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

// A cell holding only whitespace counts as empty, so "  " fails the same presence checks as "".
bool blank(std::string_view cell) { return text::trimView(cell).empty(); }

// The first failing check of an enabled row as (column, message), or nullopt.
std::optional<std::pair<int, int>> rowFailure(const app::TextTable& table, int row,
                                              const SnmpPageChecks& c) {
    // Returns a reference to the stored cell text, so no strings are copied.
    const auto cell = [&](int column) -> const std::string& { return table.cell(row, column); };
    // Community names may use letters and digits in any position. An empty name passes here
    // because the character check accepts empty text.
    if (Check_Error_CommName_Desc(cell(c.community), 0)) {
        return std::pair{c.community, c.msgCommunity};
    }
    if (blank(cell(c.type))) return std::pair{c.type, c.msgType};
    // The comparison trims the text and ignores case, so "Int" from the list or " int " both make
    // an integer row. "String", or any other type, does not.
    const bool integerRow = text::upperAscii(text::trimView(cell(c.type))) == "INT";
    // The time limit applies only when On_Timer is checked. For example, "0" fails and "500"
    // passes.
    if (c.onTimer != 0 && isChecked(cell(c.onTimer))) {
        const std::int64_t time = cellNumber(cell(c.time));
        if (time < 1 || time > 1000000000) return std::pair{c.time, c.msgTime};
    }
    if (blank(cell(c.position))) return std::pair{c.position, c.msgPosition};
    if (blank(cell(c.bit))) return std::pair{c.bit, c.msgBitMissing};
    // Non-integer rows must start at bit "0" exactly, after trimming. For example, a String row
    // with bit 3 fails with msgBitNotZero.
    if (!integerRow && text::trimView(cell(c.bit)) != "0") {
        return std::pair{c.bit, c.msgBitNotZero};
    }
    // Integer rows allow NumBits from 1 to 64 and report msgBits. Other rows allow 1 to 16 and
    // report msgBytes. For example, Int with 65 fails, and String with 17 fails.
    const std::int64_t bits = cellNumber(cell(c.numBits));
    if (integerRow && (bits < 1 || bits > 64)) return std::pair{c.numBits, c.msgBits};
    if (!integerRow && (bits < 1 || bits > 16)) return std::pair{c.numBits, c.msgBytes};
    // For descriptions, checkType 1 also requires a lower-case first letter: "temp1" passes, while
    // "Temp1" and "1temp" fail. An empty description passes.
    if (Check_Error_CommName_Desc(cell(c.description), 1)) {
        return std::pair{c.description, c.msgDescription};
    }
    // Only the read table has an IP address column to check.
    if (c.ipAddress != 0 && !text::Check_IP_Address(cell(c.ipAddress))) {
        return std::pair{c.ipAddress, c.msgIpAddress};
    }
    if (blank(cell(c.conversion))) return std::pair{c.conversion, c.msgConversion};
    return std::nullopt;
}

// Pages and stored rows are visited in order, and the first failure ends the check. Page
// kSnmpReadPage uses the read checks, and every other page uses the write checks.
std::optional<RuleFinding> check(const RuleTables& tables, const lang::StringTable& texts) {
    std::vector<std::string> descriptions;
    for (int p = 0; p < tables.pageCount(); ++p) {
        const SnmpPageChecks& checks = p == kSnmpReadPage ? kReadChecks : kWriteChecks;
        const app::TextTable& table = tables.page(p);
        for (const int row : tables.storedRows(p)) {
            // Column 1 is Enable in both tables. A disabled row skips every check and stays out of
            // the duplicate test.
            if (!isChecked(table.cell(row, 1))) continue;
            if (const auto failure = rowFailure(table, row, checks)) {
                return rowFinding(texts, kMsgErrorRow, p, row, failure->first, failure->second);
            }
            // Descriptions from both pages share one list, so a read rule and a write rule may not
            // share a description either.
            descriptions.push_back(table.cell(row, checks.description));
        }
    }
    // Every pair is compared exactly, with case and spaces significant. Two enabled rows with
    // empty descriptions also count as equal here.
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        for (std::size_t j = i + 1; j < descriptions.size(); ++j) {
            if (descriptions[i] == descriptions[j]) {
                // This finding passes zeros for its three numeric fields instead of the page, row
                // and column that row findings give to rowFinding.
                return RuleFinding{
                    Message{MessageKind::Error, texts.text(kMsgDuplicateDescriptions)}, 0, 0, 0};
            }
        }
    }
    return std::nullopt;
}

// The list items are built once and shared by the read and write columns.
std::shared_ptr<const RuleEditorSpec> makeSpec() {
    const std::string_view no = app::kUnchecked;
    const auto communities = app::makeListItems({"Public", "Private"});
    const auto types = app::makeListItems({"Int", "String"});
    // The Position list offers 0 to 1437 (kSnmpPositions - 1), and the Bit list offers 0 to 7.
    const auto positions = numberItems(0, kSnmpPositions - 1);
    const auto bits = numberItems(0, 7);
    const auto conversions = app::makeListItems(
        {"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"});
    // Takes a copy of a column and caps its text at kNameLength, which is 15 characters.
    const auto limited = [](app::ColumnSpec columnSpec) {
        columnSpec.maxLength = kNameLength;
        return columnSpec;
    };

    // The column list must keep the order of SnmpReadColumn, whose values start at 1, because the
    // checks address cells by those values.
    auto read = std::make_shared<app::TableSchema>();
    read->rowCount = kSnmpRows;
    read->columns = {
        app::makeColumn(TextId::SnmpEnable, kCheck, "Enable", TextId::SnmpEnableHint, 50,
                        app::kChecked),
        limited(app::makeColumn(TextId::SnmpCommunityName, EditorKind::EditableList,
                                "Community_Name", TextId::SnmpCommunityNameHint, 130, {},
                                communities)),
        app::makeColumn(TextId::SnmpType, kFixed, "Type", TextId::SnmpTypeHint, 60, {}, types),
        app::makeColumn(TextId::SnmpOnChange, kCheck, "On_Change", TextId::SnmpOnChangeHint, 75,
                        no),
        app::makeColumn(TextId::SnmpOnCmd, kCheck, "On_Command", TextId::SnmpOnCmdHint, 50, no),
        app::makeColumn(TextId::SnmpOnTimer, kCheck, "On_Timer", TextId::SnmpOnTimerHint, 60, no),
        app::makeColumn(TextId::SnmpTimeMs, kText, "Time", TextId::SnmpTimeMsHint, 65),
        app::makeColumn(TextId::SnmpPosition, kFixed, "Position", TextId::SnmpPositionHint, 60, {},
                        positions),
        app::makeColumn(TextId::SnmpStartBit, kFixed, "Bit", TextId::SnmpStartBitHint, 60, {},
                        bits),
        app::makeColumn(TextId::SnmpNumBitsBytes, kText, "NumBits", TextId::SnmpNumBitsBytesHint,
                        95),
        limited(app::makeColumn(TextId::SnmpDescription, kText, "Description",
                                TextId::SnmpDescriptionHint, 130)),
        app::makeColumn(TextId::SnmpIpAddress, kText, "IP_Address", TextId::SnmpIpAddressHint, 120),
        app::makeColumn(TextId::SnmpConversion, kFixed, "Conversion", TextId::SnmpConversionHint,
                        100, "None", conversions),
        app::makeColumn(TextId::SnmpMnemonic, kText, "Mnemonic", TextId::SnmpMnemonicHint, 130),
    };
    // The same order rule holds here for SnmpWriteColumn. The write table drops the change,
    // command, timer, time and IP address columns.
    auto write = std::make_shared<app::TableSchema>();
    write->rowCount = kSnmpRows;
    write->columns = {
        app::makeColumn(TextId::SnmpEnable1231, kCheck, "Enable", TextId::SnmpEnable1231Hint, 50,
                        app::kChecked),
        limited(app::makeColumn(TextId::SnmpCommunityName1232, EditorKind::EditableList,
                                "Community_Name", TextId::SnmpCommunityName1232Hint, 130, {},
                                communities)),
        app::makeColumn(TextId::SnmpType1233, kFixed, "Type", TextId::SnmpType1233Hint, 60, {},
                        types),
        app::makeColumn(TextId::SnmpPosition1234, kFixed, "Position", TextId::SnmpPosition1234Hint,
                        60, {}, positions),
        app::makeColumn(TextId::SnmpStartBit1235, kFixed, "Bit", TextId::SnmpStartBit1235Hint, 60,
                        {}, bits),
        app::makeColumn(TextId::SnmpNumBitsBytes1236, kText, "NumBits",
                        TextId::SnmpNumBitsBytes1236Hint, 95),
        limited(app::makeColumn(TextId::SnmpDescription1237, kText, "Description",
                                TextId::SnmpDescription1237Hint, 130)),
        app::makeColumn(TextId::SnmpConversion1282, kFixed, "Conversion",
                        TextId::SnmpConversion1282Hint, 100, "None", conversions),
        app::makeColumn(TextId::SnmpMnemonic1238, kText, "Mnemonic", TextId::SnmpMnemonic1238Hint,
                        500),
    };

    // "SNMP_Trap" and "1.000" match kSnmpTrapRoot and kSnmpTrapVersion in snmp_trap_document.h, so
    // the two must change together.
    auto editorSpec =
        newEditorSpec("TFSNMP_Trap_Access", project::kSnmpTrapFile, "SNMP_Trap", "1.000",
                      {.caption = TextId::SnmpSetSnmpTrapAccess,
                       .description = 1201,
                       .firstButton = TextId::SnmpOk,
                       .firstButtonHint = TextId::SnmpConfirmAndSaveTheSnmp,
                       .deleteQuestion = TextId::SnmpAreYouSureToDelete},
                      1256);
    // The container names of both pages match the container constants in snmp_trap_document.h.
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
    // Page order must match kSnmpReadPage (0) and kSnmpWritePage (1), because check picks its
    // checks by page index.
    editorSpec->pages = {std::move(readPage), std::move(writePage)};
    editorSpec->errorRowIndex = kMsgErrorRow;
    editorSpec->check = &check;
    return editorSpec;
}

}  // namespace

// The function-local static is built on the first call, and every later caller gets the same spec.
std::shared_ptr<const RuleEditorSpec> snmpTrapSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeSpec();
    return editorSpec;
}

// Each character is classified as ASCII only, so any byte outside a-z, A-Z and 0-9 fails. For
// example, "Ab3" is right with checkType 0 and wrong with checkType 1.
bool Check_Error_CommName_Desc(std::string_view text, int checkType) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        // Any checkType other than 1 takes the else branch for the first character as well.
        if (i == 0 && checkType == 1) {
            if (!lower) return true;
        } else if (!lower && !upper && !digit) {
            return true;
        }
    }
    return false;
}

// Covers every row of the table, not just the stored ones. For example, Enable values Y, N, Y give
// the labels "1", "", "2".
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
