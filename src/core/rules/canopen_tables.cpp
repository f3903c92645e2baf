/*
 * Builds, once each, the editor specs of the three CANopen tables: PDO access, SDO client access
 * and SDO server access, each with two pages named sga and sgb. For each page a CanopenPage
 * gathers the columns, made by columns() from consecutive header and hint text indexes, and the
 * cell rules, made of fixed ranges plus per-byte address rules from appendAddressRules. makeSpec
 * turns the pages into RulePages and captures the rule lists, in page order, in the spec's check
 * function. That check reports the first broken rule of the first stored row that breaks one.
 */
#include "core/rules/canopen_tables.h"

#include <array>

#include "core/lang/text_id.h"
#include "core/project/projects.h"

namespace sw::rules {

namespace {

using app::EditorKind;

constexpr auto kText = EditorKind::Text;
// Highest exchange position, 1439, and the upper bound of every Address_B rule.
constexpr std::int64_t kMaxPosition = kCanopenPositions - 1;
// Upper bound for PDO Send_Time and SDO Poll_Time; only the SDO read Poll_Time starts at 1, the
// others start at 0.
constexpr std::int64_t kMaxTime = 100000000;

// One table of a CANopen editor: its columns and the rules its rows obey.
struct CanopenPage {
    std::string gridName;
    int caption;
    int numberHeader;
    std::string container;
    std::vector<app::ColumnSpec> columns;
    std::vector<CellRule> rules;
};

using ColumnList = std::vector<std::pair<std::string, int>>;  // attribute, width

// Headers, hints and attributes from consecutive indexes; every attribute is
// required, and "On_Change" is the only check box.
std::vector<app::ColumnSpec> columns(int firstHeader, int firstHint, const ColumnList& list) {
    std::vector<app::ColumnSpec> result;
    // One offset feeds both the header and the hint index, so entry n of the list gets firstHeader
    // + n and firstHint + n. For example, PDO receive's TimeOut, the eleventh entry, gets header
    // 2027 and hint 2053.
    int offset = 0;
    for (const auto& [attribute, width] : list) {
        const auto editor = attribute == "On_Change" ? EditorKind::CheckBox : kText;
        result.push_back(
            app::makeColumn(firstHeader + offset, editor, attribute, firstHint + offset, width));
        result.back().required = true;
        ++offset;
    }
    return result;
}

// `head`, then Address_B1 to Address_B<count>, then `tail`.
ColumnList withAddresses(ColumnList head, int count, int width, const ColumnList& tail) {
    // head is a by-value parameter, so the caller's list is not changed and can seed both pages;
    // with count 8 the names run from Address_B1 to Address_B8.
    for (int k = 1; k <= count; ++k) head.emplace_back("Address_B" + std::to_string(k), width);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Address rules for `count` byte columns from `firstColumn`, messages from
// `firstMessage`; byte k is checked when the number in `sizeColumn` is at
// least `from(k)`.
template <class From>
void appendAddressRules(std::vector<CellRule>& rules, int firstColumn, int count, int firstMessage,
                        int sizeColumn, From from) {
    for (int k = 1; k <= count; ++k) {
        // Rule k covers column firstColumn + k - 1, range 0 to kMaxPosition and message
        // firstMessage + k - 1, so both the byte columns and their messages must be consecutive.
        CellRule rule{firstColumn + k - 1, 0, kMaxPosition, firstMessage + k - 1, true};
        rule.whenColumn = sizeColumn;
        // With kByDimension and a Dimension of 3, bytes 1 to 3 are checked and bytes 4 to 8 are
        // skipped. With kByNByte and an N Byte of 2, bytes 1 and 2 are checked.
        rule.whenAtLeast = from(k);
        rules.push_back(rule);
    }
}

// PDO bytes follow the Dimension: byte k when the Dimension is k or more.
constexpr auto kByDimension = [](int k) { return k; };
// SDO bytes follow N Byte (already 1, 2 or 4): byte 1 always, byte 2 from
// 2 bytes, bytes 3 and 4 from 4 bytes.
constexpr auto kByNByte = [](int k) { return k == 1 ? 0 : (k == 2 ? 2 : 3); };

// Rule for an N Byte column: the range stays at zero and the oneTwoFour flag carries the test for
// 1, 2 or 4. Each caller lists it before the address rules that read the same column.
CellRule oneTwoFour(int column, int message) {
    CellRule rule{column, 0, 0, message};
    rule.oneTwoFour = true;
    return rule;
}

// Walks the pages in order and the stored rows of each page, and returns at the first row with a
// broken rule, so later faults stay unreported until that one is corrected. rules[p] must exist
// for every page the tables hold; makeSpec builds one list per page. The suffix is the rule's max
// only when appendMax is set, and empty otherwise.
std::optional<RuleFinding> checkPages(const RuleTables& tables, const lang::StringTable& texts,
                                      int errorRow,
                                      const std::vector<std::vector<CellRule>>& rules) {
    for (int p = 0; p < tables.pageCount(); ++p) {
        for (const int row : tables.storedRows(p)) {
            const CellRule* broken =
                firstBrokenRule(tables.page(p), row, rules[static_cast<std::size_t>(p)]);
            if (broken == nullptr) continue;
            return rowFinding(texts, errorRow, p, row, broken->column, broken->message,
                              broken->appendMax ? std::to_string(broken->max) : std::string());
        }
    }
    return std::nullopt;
}

std::shared_ptr<const RuleEditorSpec> makeSpec(std::string formName, std::string_view file,
                                               std::string rootName, RuleFormTexts texts,
                                               int errorRow, int width, int rows,
                                               std::array<CanopenPage, 2> pages) {
    auto editorSpec =
        newEditorSpec(std::move(formName), file, std::move(rootName), "1.002", texts, width);
    std::vector<std::vector<CellRule>> rules;
    for (CanopenPage& source : pages) {
        auto schema = std::make_shared<app::TableSchema>();
        schema->rowCount = rows;
        schema->columns = std::move(source.columns);
        RulePage page;
        page.gridName = std::move(source.gridName);
        page.captionIndex = source.caption;
        page.numberHeaderIndex = source.numberHeader;
        page.container = std::move(source.container);
        page.schema = std::move(schema);
        // Every CANopen page uses its first column as stop column: COB-ID, Device_ID or Index.
        page.stopColumn = 1;
        editorSpec->pages.push_back(std::move(page));
        rules.push_back(std::move(source.rules));
    }
    editorSpec->errorRowIndex = errorRow;
    // The rule lists are moved into the closure, so the spec owns them and the check needs only
    // the tables and strings it is given.
    editorSpec->check = [errorRow, rules = std::move(rules)](const RuleTables& tables,
                                                             const lang::StringTable& strings) {
        return checkPages(tables, strings, errorRow, rules);
    };
    return editorSpec;
}

std::shared_ptr<const RuleEditorSpec> makePdoSpec() {
    // Receive rules: COB-ID 0 to 2047, Dimension 1 to 8, and Address_B1 to B8 in columns 3 to 10,
    // gated by the Dimension. TimeOut in column 11 goes up to 65535; Mnemonic has no rule.
    std::vector<CellRule> receive{{1, 0, 2047, 2069}, {2, 1, 8, 2070}};
    appendAddressRules(receive, 3, 8, 2071, 2, kByDimension);
    receive.push_back({11, 0, 65535, 2079});
    std::vector<CellRule> transmit{{1, 0, 2047, 2080}, {2, 1, 8, 2081}};
    appendAddressRules(transmit, 3, 8, 2082, 2, kByDimension);
    // Transmit uses the same layout, except that column 11 is Send_Time; On_Change and Mnemonic
    // get no rule.
    transmit.push_back({11, 0, kMaxTime, 2090});

    const ColumnList head{{"COB-ID", 60}, {"Dimension", 70}};
    CanopenPage sga{
        "sga",
        2014,
        2016,
        "Receive_PDO",
        columns(2017, 2043, withAddresses(head, 8, 52, {{"TimeOut", 64}, {"Mnemonic", 140}})),
        std::move(receive)};
    CanopenPage sgb{
        "sgb",
        2015,
        2029,
        "Transmit_PDO",
        columns(
            2030, 2055,
            withAddresses(head, 8, 52, {{"Send_Time", 70}, {"On_Change", 70}, {"Mnemonic", 120}})),
        std::move(transmit)};
    return makeSpec("TFSet_PDO_Access", project::kPdoCanopenFile, "PDO_CANopen",
                    {.caption = TextId::CanopenSetPdoAccess,
                     .description = 2001,
                     .firstButton = TextId::CanopenOk,
                     .firstButtonHint = TextId::CanopenConfirmAndSaveTheCanopen,
                     .deleteQuestion = TextId::CanopenAreYouSureToDelete},
                    2068, 798, kPdoRows, {std::move(sga), std::move(sgb)});
}

std::shared_ptr<const RuleEditorSpec> makeSdoClientSpec() {
    // SDO read rules: Device_ID 1 to 127, Index 0x1000 to 0xFFFF, SubIndex 0 to 255, N Byte 1, 2
    // or 4, and Poll_Time from 1. Address_B1 to B4 follow in columns 6 to 9, gated by N Byte.
    std::vector<CellRule> read{{1, 1, 127, 2161},
                               {2, 0x1000, 0xFFFF, 2162},
                               {3, 0, 255, 2163},
                               oneTwoFour(4, 2164),
                               {5, 1, kMaxTime, 2165}};
    appendAddressRules(read, 6, 4, 2166, 4, kByNByte);
    std::vector<CellRule> write{{1, 1, 127, 2170},
                                {2, 0x1000, 0xFFFF, 2171},
                                {3, 0, 255, 2172},
                                oneTwoFour(4, 2173),
                                {5, 0, kMaxTime, 2174}};
    // The write page has On_Change as column 6, so its address rules start one column later, at 7.
    appendAddressRules(write, 7, 4, 2175, 4, kByNByte);

    const ColumnList head{
        {"Device_ID", 70}, {"Index", 64}, {"SubIndex", 64}, {"NByte", 60}, {"Poll_Time", 70}};
    // writeHead adds On_Change after Poll_Time; the read page keeps the five-column head.
    ColumnList writeHead = head;
    writeHead.emplace_back("On_Change", 70);
    CanopenPage sga{"sga",
                    2114,
                    2116,
                    "SDO_Read",
                    columns(2117, 2139, withAddresses(head, 4, 70, {{"Mnemonic", 140}})),
                    std::move(read)};
    CanopenPage sgb{"sgb",
                    2115,
                    2127,
                    "SDO_Write",
                    columns(2128, 2149, withAddresses(writeHead, 4, 70, {{"Mnemonic", 120}})),
                    std::move(write)};
    return makeSpec("TFSet_SDO_Client_Access", project::kSdoClientCanopenFile, "SDO_Client_CANopen",
                    {.caption = TextId::CanopenSetSdoClientAccess,
                     .description = 2101,
                     .firstButton = TextId::CanopenOk2102,
                     .firstButtonHint = 2108,
                     .deleteQuestion = TextId::CanopenAreYouSureToDelete2179},
                    2160, 798, kSdoClientRows, {std::move(sga), std::move(sgb)});
}

// Both server pages share one layout: Index 0x2000 to 0x5FFF, SubIndex 0 to 255, N Byte in column
// 3, and Address_B1 to B4 in columns 4 to 7. Messages run from firstMessage to firstMessage + 6,
// for example 2251 to 2257 on the read page.
std::vector<CellRule> sdoServerRules(int firstMessage) {
    std::vector<CellRule> rules{{1, 0x2000, 0x5FFF, firstMessage},
                                {2, 0, 255, firstMessage + 1},
                                oneTwoFour(3, firstMessage + 2)};
    appendAddressRules(rules, 4, 4, firstMessage + 3, 3, kByNByte);
    return rules;
}

std::vector<app::ColumnSpec> sdoServerColumns(int firstHeader, int firstHint) {
    return columns(firstHeader, firstHint,
                   withAddresses({{"Index", 64}, {"SubIndex", 64}, {"NByte", 60}}, 4, 70,
                                 {{"Mnemonic", 160}}));
}

std::shared_ptr<const RuleEditorSpec> makeSdoServerSpec() {
    CanopenPage sga{
        "sga", 2214, 2216, "SDO_Read", sdoServerColumns(2217, 2234), sdoServerRules(2251)};
    CanopenPage sgb{
        "sgb", 2215, 2225, "SDO_Write", sdoServerColumns(2226, 2242), sdoServerRules(2258)};
    return makeSpec("TFSet_SDO_Server_Access", project::kSdoServerCanopenFile, "SDO_Server_CANopen",
                    {.caption = TextId::CanopenSetSdoServerAccess,
                     .description = 2201,
                     .firstButton = TextId::CanopenOk2202,
                     .firstButtonHint = 2208,
                     .deleteQuestion = TextId::CanopenAreYouSureToDelete2265},
                    2250, 749, kSdoServerRows, {std::move(sga), std::move(sgb)});
}

}  // namespace

std::shared_ptr<const RuleEditorSpec> pdoAccessSpec() {
    // Built on the first call only; every later call returns the same shared spec.
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makePdoSpec();
    return editorSpec;
}

std::shared_ptr<const RuleEditorSpec> sdoClientAccessSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeSdoClientSpec();
    return editorSpec;
}

std::shared_ptr<const RuleEditorSpec> sdoServerAccessSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeSdoServerSpec();
    return editorSpec;
}

}  // namespace sw::rules
