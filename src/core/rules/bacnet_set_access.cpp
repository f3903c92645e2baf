/*
 * Defines the BACnet set-access rule editor: two pages, read and write, that share one
 * seven-column schema layout, and a check over their stored rows. bacnetSetAccessSpec hands out
 * one of two specs built once, chosen by the long-descriptions flag that
 * readBacnetLongDescriptions takes from ParGen. That flag sets both the row count of each page and
 * the request limit in check. check counts every stored row on both pages as one request, returns
 * the first row that breaks a rule, and only then applies the total limit. bacnetWriteLengthPreset
 * gives the length a write data type is filled in with.
 */
#include "core/rules/bacnet_set_access.h"

#include <array>
#include <span>

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

// The text index of the row-error heading. It is passed to every rowFinding and also set as the
// spec's errorRowIndex.
constexpr int kMsgErrorRow = 1532;
constexpr int kMsgTooManyRequests = 1559;

// The Length a data type allows, with the message when it is outside.
struct LengthRule {
    std::string_view dataType;
    std::int64_t min;
    std::int64_t max;
    int message;
};

// A data type with no entry here, such as "Integer Value" among the read types, gets no length
// range check. Only the exchange-end test applies to it.
constexpr std::array<LengthRule, 10> kReadLengths{{
    {"Analog Input", 1, 4, 1535},
    {"Positive Integer Value", 1, 4, 1536},
    {"Large Analog Value", 1, 8, 1537},
    {"Analog Value", 1, 4, 1538},
    {"Multi State Input", 1, 4, 1539},
    {"Multi State Value", 1, 4, 1540},
    {"Life Safety Point", 1, 2, 1541},
    {"Life Safety Zone", 1, 2, 1542},
    {"Access Door", 1, 1, 1543},
    {"Accumulator", 1, 4, 1544},
}};

constexpr std::array<LengthRule, 8> kWriteLengths{{
    {"Analog Out", 1, 4, 1549},
    {"Analog Value", 1, 4, 1550},
    {"Positive Integer Value", 1, 4, 1551},
    {"Large Analog Value", 1, 8, 1552},
    {"Integer Value", 1, 4, 1553},
    {"Multi State Output", 1, 4, 1554},
    {"Multi State Value", 1, 4, 1555},
    {"Access Door", 1, 1, 1556},
}};

// What one table checks.
struct BacnetPageChecks {
    std::string_view binaryIn;  // the two types that take a start bit instead of a length
    std::string_view binaryValue;
    std::span<const LengthRule> lengths;
    // Text indices for the checks, in the order checkRow tests them.
    int msgEngUnit, msgPosition, msgBit, msgTooManyBytes;
};

constexpr BacnetPageChecks kReadChecks{"Binary Input", "Binary Value", kReadLengths, 1533,
                                       1534,           1545,           1546};
constexpr BacnetPageChecks kWriteChecks{"Binary Out", "Binary Value", kWriteLengths, 1547,
                                        1548,         1557,           1558};

std::optional<RuleFinding> checkRow(const app::TextTable& table, int page, int row,
                                    const BacnetPageChecks& c, const lang::StringTable& texts) {
    // Every failure is tied to this page, row and column, under the row-error heading.
    const auto fail = [&](int column, int message, std::string_view suffix = {}) {
        return rowFinding(texts, kMsgErrorRow, page, row, column, message, suffix);
    };
    const std::int64_t unit = cellNumber(table.cell(row, kBacnetEngUnit));
    if (unit < 0 || unit > 65535) return fail(kBacnetEngUnit, c.msgEngUnit);
    const std::int64_t position = cellNumber(table.cell(row, kBacnetPosition));
    // A position outside 0 to kBacnetExchangeBytes − 1 fails, and the message gets the top allowed
    // value appended.
    if (position < 0 || position > kBacnetExchangeBytes - 1) {
        return fail(kBacnetPosition, c.msgPosition, std::to_string(kBacnetExchangeBytes - 1));
    }
    // The binary types are only checked for a chosen bit. Their end stays at the position itself.
    std::int64_t end = position;
    const std::string& type = table.cell(row, kBacnetDataType);
    if (type == c.binaryIn || type == c.binaryValue) {
        if (text::trimView(table.cell(row, kBacnetBit)).empty()) return fail(kBacnetBit, c.msgBit);
    } else {
        const std::int64_t length = cellNumber(table.cell(row, kBacnetLength), 0);
        // Only the rule whose data type equals the cell text applies. Any other type passes this
        // loop unchecked.
        for (const LengthRule& rule : c.lengths) {
            if (type != rule.dataType) continue;
            if (length < rule.min || length > rule.max) return fail(kBacnetLength, rule.message);
        }
        // For a type with no rule, a length of 0 gives end = position − 1, which passes the test
        // below.
        end = position + length - 1;
    }
    // With N as kBacnetExchangeBytes, position N − 2 and length 4 give end N + 1, so the row fails
    // here.
    if (end >= kBacnetExchangeBytes) return fail(kBacnetLength, c.msgTooManyBytes);
    return std::nullopt;
}

std::optional<RuleFinding> check(const RuleTables& tables, const lang::StringTable& texts,
                                 bool longDescriptions) {
    int requests = 0;
    for (int p = 0; p < tables.pageCount(); ++p) {
        // Only the page at kBacnetReadPage uses the read checks. Every other page uses the write
        // checks, so page order in makeSpec must agree with this constant.
        const BacnetPageChecks& checks = p == kBacnetReadPage ? kReadChecks : kWriteChecks;
        for (const int row : tables.storedRows(p)) {
            ++requests;
            if (auto finding = checkRow(tables.page(p), p, row, checks, texts)) return finding;
        }
    }
    const int maxRequests = longDescriptions ? kBacnetRowsLongDescriptions : kBacnetRows;
    if (requests > maxRequests) {
        // Page, row and column are 0 because this finding concerns the total, not a cell. The
        // limit is appended to the message.
        return RuleFinding{Message{MessageKind::Error,
                                   texts.text(kMsgTooManyRequests) + std::to_string(maxRequests)},
                           0, 0, 0};
    }
    return std::nullopt;
}

// Column headers are numbered from firstHeader: column c takes firstHeader + c − 1. The positions
// and bits lists are function statics, shared by both pages and both specs.
std::shared_ptr<const app::TableSchema> makeSchema(int rows, int firstHeader,
                                                   app::ListItems dataTypes) {
    static const app::ListItems positions = numberItems(0, kBacnetExchangeBytes - 1);
    static const app::ListItems bits = numberItems(0, 7);
    auto schema = std::make_shared<app::TableSchema>();
    schema->rowCount = rows;
    const auto column = [firstHeader](int c, EditorKind editor, std::string_view attribute,
                                      int width, app::ListItems items = nullptr) {
        return app::makeColumn(firstHeader + c - 1, editor, attribute, -1, width, {},
                               std::move(items));
    };
    // The list must follow the kBacnet column numbers, because the swap column is found below as
    // columns[kBacnetSwap − 1].
    schema->columns = {
        column(kBacnetDataType, EditorKind::FixedList, "Data_Type", 150, std::move(dataTypes)),
        column(kBacnetEngUnit, EditorKind::Text, "Eng_Unit", 100),
        column(kBacnetPosition, EditorKind::FixedList, "Position", 64, positions),
        column(kBacnetBit, EditorKind::FixedList, "Bit", 64, bits),
        column(kBacnetLength, EditorKind::Text, "Length", 64),
        column(kBacnetSwap, EditorKind::CheckBox, "Swap", 40),
        column(kBacnetMnemonic, EditorKind::Text, "Mnemonic", 250),
    };
    // Every column is required except Swap, which is hidden and starts unchecked.
    for (app::ColumnSpec& columnSpec : schema->columns) columnSpec.required = true;
    app::ColumnSpec& swap = schema->columns[kBacnetSwap - 1];
    swap.hidden = true;
    swap.required = false;
    swap.defaultText = std::string(app::kUnchecked);
    return schema;
}

std::shared_ptr<const RuleEditorSpec> makeSpec(bool longDescriptions) {
    static const app::ListItems readTypes = app::makeListItems(
        {"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Positive Integer Value",
         "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value",
         "Life Safety Point", "Life Safety Zone", "Access Door", "Accumulator"});
    static const app::ListItems writeTypes =
        app::makeListItems({"Analog Out", "Analog Value", "Binary Out", "Binary Value",
                            "Positive Integer Value", "Large Analog Value", "Integer Value",
                            "Multi State Output", "Multi State Value", "Access Door"});
    // The same flag sets the rows per page here and the request limit in check.
    const int rows = longDescriptions ? kBacnetRowsLongDescriptions : kBacnetRows;

    auto editorSpec = newEditorSpec("TFBACnetSlaveSetAccess", project::kBacnetSlaveSetAccessFile,
                                    "BACnet_to_Modbus", "1.002",
                                    {.caption = TextId::BacnetBacnetSetAccess,
                                     .description = 1501,
                                     .firstButton = TextId::BacnetOk,
                                     .firstButtonHint = TextId::BacnetConfirmAndSaveTheSnmp,
                                     .deleteQuestion = TextId::BacnetAreYouSureToDelete},
                                    764);
    RulePage read;
    read.gridName = "ACG_BACnet_in_Read";
    read.captionIndex = TextId::BacnetBacnetInRead;
    read.numberHeaderIndex = TextId::BacnetN;
    read.container = "BACnet_in_Read";
    read.schema = makeSchema(rows, 1517, readTypes);
    read.stopColumn = kBacnetDataType;
    RulePage write;
    write.gridName = "ACG_BACnet_in_Write";
    write.captionIndex = TextId::BacnetBacnetInWrite;
    write.numberHeaderIndex = TextId::BacnetN1524;
    write.container = "BACnet_in_Write";
    write.schema = makeSchema(rows, 1525, writeTypes);
    write.stopColumn = kBacnetDataType;
    editorSpec->pages = {std::move(read), std::move(write)};
    editorSpec->errorRowIndex = kMsgErrorRow;
    // The lambda captures the flag, so the check uses the same request limit that sized the pages.
    editorSpec->check = [longDescriptions](const RuleTables& tables,
                                           const lang::StringTable& texts) {
        return check(tables, texts, longDescriptions);
    };
    return editorSpec;
}

}  // namespace

std::shared_ptr<const RuleEditorSpec> bacnetSetAccessSpec(bool longDescriptions) {
    // Each spec is built once, on the first call, and every later call returns the same shared
    // pointer.
    static const std::shared_ptr<const RuleEditorSpec> longSpec = makeSpec(true);
    static const std::shared_ptr<const RuleEditorSpec> shortSpec = makeSpec(false);
    return longDescriptions ? longSpec : shortSpec;
}

// An unreadable document returns its error. The flag is true only when the element's text is
// exactly "1".
Expected<bool> readBacnetLongDescriptions(const std::filesystem::path& parGenPath) {
    auto document = project::DocumentReader::open(parGenPath);
    if (!document) return document.error();
    return document->element("BACnet_Desc_Chars_Limit") == "1";
}

// Letter case is ignored, so "analog out" gives "4". The presets match the maximum lengths in
// kWriteLengths, with 1 also for the binary types. A type outside these lists gives nullopt.
std::optional<std::string> bacnetWriteLengthPreset(std::string_view dataType) {
    const std::string type = text::upperAscii(dataType);
    for (const std::string_view four :
         {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
          "MULTI STATE OUTPUT", "MULTI STATE VALUE"}) {
        if (type == four) return "4";
    }
    if (type == "LARGE ANALOG VALUE") return "8";
    for (const std::string_view one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"}) {
        if (type == one) return "1";
    }
    return std::nullopt;
}

}  // namespace sw::rules
