/*
 * Defines the slave table: the column schema with its device defaults, a target configuration per
 * row kept beside the cell grid, reading and writing the rules document, and the checks. targets_
 * is shifted together with the grid on row insert and delete, so each configuration stays with its
 * row. slaveTableFindings reports in a fixed order: a saved row without an IP address first, then
 * the row checks of each enabled row in dialog order, then the byte totals, then the warnings.
 * Each report goes through a FindingSink, and the result of add decides whether checking goes on.
 * Controllo_dati and checkSlaveTable ask only for the first error.
 */
#include "core/enip/slave_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/check/table_finding.h"
#include "core/enip/byte_list_checks.h"
#include "core/enip/rules_document.h"
#include "core/enip/target_config_document.h"
#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/int_conv.h"
#include "core/text/ipv4.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

using app::EditorKind;

// Row message prefix "Error row " and the totals messages.
constexpr int kMsgErrorRow = 831;
constexpr int kMsgTotalInput = 838;
constexpr int kMsgTotalOutput = 839;

// The schema's columns, with the defaults of app::makeColumn.
const auto column = [](app::ColumnTexts texts, auto&&... args) {
    return app::makeColumn(texts, std::forward<decltype(args)>(args)...);
};

// A column whose value on the device, for a missing attribute or a number
// that does not convert, differs from the editor's empty cell.
app::ColumnSpec onDevice(app::ColumnSpec columnSpec, std::string_view value) {
    // deviceDefault is the value the device takes when the attribute is missing or its number does
    // not convert.
    columnSpec.deviceDefault = std::string(value);
    return columnSpec;
}

// Both Dim Header columns offer the single list item "Default", which is also their default text.
std::shared_ptr<const app::TableSchema> makeSchema() {
    namespace r = rules;
    const auto text = EditorKind::Text;
    const auto check = EditorKind::CheckBox;
    const auto header = app::makeListItems({std::string(r::kDimHeaderDefault)});
    const std::string_view no = app::kUnchecked;
    auto schema = std::make_shared<app::TableSchema>();
    schema->rowCount = kSlaveRows;
    // The device defaults: a missing address is 255.255.255.255 (an empty one
    // is 0.0.0.0), the numbers are the adapter's usual connection.
    schema->columns = {
        column({.header = TextId::SlaveEnable, .hint = TextId::SlaveEnableHint}, check, r::Enable,
               50, no),
        onDevice(column({.header = TextId::SlaveIpAddress, .hint = TextId::SlaveIpAddressHint},
                        text, r::IP_Address, 110),
                 "255.255.255.255"),
        onDevice(column({.header = TextId::SlaveStartInput, .hint = TextId::SlaveStartInputHint},
                        text, r::Start_Input, 70),
                 "0"),
        onDevice(column({.header = TextId::SlaveNumInput, .hint = TextId::SlaveNumInputHint}, text,
                        r::Num_Input, 70),
                 "0"),
        onDevice(column({.header = TextId::SlaveStartOutput, .hint = TextId::SlaveStartOutputHint},
                        text, r::Start_Output, 85),
                 "0"),
        onDevice(column({.header = TextId::SlaveNumOutput, .hint = TextId::SlaveNumOutputHint},
                        text, r::Num_Output, 85),
                 "0"),
        onDevice(column({.header = TextId::SlaveTimePoll, .hint = TextId::SlaveTimePollHint}, text,
                        r::Time_Poll, 70),
                 "1000"),
        onDevice(column({.header = TextId::SlaveInstanceTO, .hint = TextId::SlaveInstanceTOHint},
                        text, r::Instance_T_O, 90),
                 "1"),
        onDevice(column({.header = TextId::SlaveConnPointTO, .hint = TextId::SlaveConnPointTOHint},
                        text, r::Connection_Point_T_O, 105),
                 "100"),
        onDevice(column({.header = TextId::SlaveInstanceOT, .hint = TextId::SlaveInstanceOTHint},
                        text, r::Instance_O_T, 95),
                 "1"),
        onDevice(column({.header = TextId::SlaveConnPointOT, .hint = TextId::SlaveConnPointOTHint},
                        text, r::Connection_Point_O_T, 105),
                 "101"),
        column({.header = TextId::SlaveDimHeaderTO, .hint = TextId::SlaveDimHeaderTOHint},
               EditorKind::EditableList, r::Dim_Header_T_O, 110, r::kDimHeaderDefault, header),
        column({.header = TextId::SlaveDimHeaderOT, .hint = TextId::SlaveDimHeaderOTHint},
               EditorKind::EditableList, r::Dim_Header_O_T, 110, r::kDimHeaderDefault, header),
        column({.header = TextId::SlaveEnable861, .hint = TextId::SlaveEnable861Hint}, check,
               r::EnableElectronicKey, 45, no),
        column({.header = TextId::SlaveElectronicKey, .hint = TextId::SlaveElectronicKeyHint}, text,
               r::ElectronicKey, 100),
        column({.header = TextId::SlaveEnable865, .hint = TextId::SlaveEnable865Hint}, check,
               r::EnableDataSegment, 45, no),
        column({.header = TextId::SlaveDataSegment, .hint = TextId::SlaveDataSegmentHint}, text,
               r::DataSegment, 100),
        column({.header = TextId::SlaveResetData, .hint = TextId::SlaveResetDataHint}, check,
               r::ResetData, 80, no),
        column({.header = TextId::SlaveMnemonic, .hint = TextId::SlaveMnemonicHint}, text,
               r::Mnemonic, 95),
    };
    return schema;
}

// Maps row 1..kSlaveRows to index 0..kSlaveRows-1 and throws for any other row, so every targets_
// access is range-checked.
std::size_t slot(int row) {
    if (row < 1 || row > kSlaveRows) throw std::out_of_range("slave row " + std::to_string(row));
    return static_cast<std::size_t>(row - 1);
}

// One check of a row: the cell converted must lie in [min, max].
struct RangeCheck {
    int column;
    std::int32_t min;
    std::int32_t max;
    int message;
};

// A cell that does not convert reads -1 and so fails every check, including those with min 0. Time
// Poll must be 1 to 100000000.
constexpr RangeCheck kRangeChecks[] = {
    {kColStartInput, 0, 65535, 833},        {kColNumInput, 0, 65535, 834},
    {kColStartOutput, 0, 65535, 835},       {kColNumOutput, 0, 65535, 836},
    {kColTimePoll, 1, 100000000, 837},      {kColInstanceTO, 0, 65535, 845},
    {kColConnectionPointTO, 0, 65535, 851}, {kColInstanceOT, 0, 65535, 846},
    {kColConnectionPointOT, 0, 65535, 852},
};

// A byte list is checked only when its enable cell is checked: an empty list gives msgEmpty,
// otherwise the check function's result selects msgBadByte or msgBadCount.
struct ByteListCheck {
    int enableColumn;
    int listColumn;
    ByteListResult (*check)(std::string_view);
    int msgEmpty;
    int msgBadByte;
    int msgBadCount;
};

constexpr ByteListCheck kByteListChecks[] = {
    {kColEnableElectronicKey, kColElectronicKey, &CheckBytesElectronicKey, 871, 869, 870},
    {kColEnableDataSegment, kColDataSegment, &CheckBytesDataSegment, 874, 872, 873},
};

// Compares the upper-cased cell with app::kChecked without trimming.
bool isYes(std::string_view cell) { return text::upperAscii(cell) == app::kChecked; }

// Accepts "Default" in any case with blanks around it, or a whole number from 0 to 7. A
// non-numeric cell reads -1 and fails.
bool isHeaderSize(std::string_view cell) {
    if (text::upperAscii(text::trimView(cell)) == "DEFAULT") return true;
    const std::int32_t value = text::toInt32Or(cell, -1);
    return value >= 0 && value <= 7;
}

// Reports every failing check of an enabled row as (column, message), in the
// dialog's order; stops when `fail` returns false.
template <class Fail>
void rowFailures(const SlaveTable& table, int row, Fail fail) {
    // The IP address is checked first, matching the dialog's order.
    if (!text::Check_IP_Address(table.cell(row, kColIpAddress))) {
        if (!fail(kColIpAddress, 832)) return;
    }
    for (const RangeCheck& c : kRangeChecks) {
        const std::int32_t value = text::toInt32Or(table.cell(row, c.column), -1);
        if (value < c.min || value > c.max) {
            if (!fail(c.column, c.message)) return;
        }
    }
    if (!isHeaderSize(table.cell(row, kColDimHeaderTO))) {
        if (!fail(kColDimHeaderTO, 857)) return;
    }
    if (!isHeaderSize(table.cell(row, kColDimHeaderOT))) {
        if (!fail(kColDimHeaderOT, 858)) return;
    }
    for (const ByteListCheck& c : kByteListChecks) {
        if (!isYes(table.cell(row, c.enableColumn))) continue;
        const std::string_view list = text::trimView(table.cell(row, c.listColumn));
        int message = 0;
        if (list.empty()) {
            message = c.msgEmpty;
        } else {
            const ByteListResult result = c.check(list);
            if (result == kByteListBadByte) message = c.msgBadByte;
            if (result == kByteListBadCount) message = c.msgBadCount;
        }
        // A checked list with no failure leaves message at 0 and reports nothing.
        if (message != 0 && !fail(c.listColumn, message)) return;
    }
}

}  // namespace

std::shared_ptr<const app::TableSchema> slaveTableSchema() {
    // Built once and shared by every table.
    static const std::shared_ptr<const app::TableSchema> schema = makeSchema();
    return schema;
}

SlaveTable::SlaveTable() : cells_(slaveTableSchema()) {
    // Every row of a new table starts enabled.
    cells_.fillColumn(kColEnable, app::kChecked);
}

const std::optional<TTargetConfig>& SlaveTable::targetConfig(int row) const {
    return targets_[slot(row)];
}

void SlaveTable::setTargetConfig(int row, std::optional<TTargetConfig> config) {
    targets_[slot(row)] = std::move(config);
}

// Moves the configurations below the row up one slot and empties the last slot before the grid
// deletes the row. Example: deleting row 3 moves rows 4..10 to 3..9 and leaves row 10 without a
// configuration.
void SlaveTable::deleteRow(int row) {
    const std::size_t i = slot(row);
    std::move(targets_.begin() + static_cast<std::ptrdiff_t>(i) + 1, targets_.end(),
              targets_.begin() + static_cast<std::ptrdiff_t>(i));
    targets_.back().reset();
    app::Grid_Delete_Row(row, cells_);
}

// Moves configurations row..kSlaveRows-1 down one slot, which drops the last one, and gives the
// inserted row no configuration.
void SlaveTable::insertRow(int row) {
    const std::size_t i = slot(row);
    std::move_backward(targets_.begin() + static_cast<std::ptrdiff_t>(i), targets_.end() - 1,
                       targets_.end());
    targets_[i].reset();
    app::Grid_Insert_Row(row, cells_, true);
}

// Only the cell texts go into the buffer; targets_ is not part of the copy.
void SlaveTable::copyRow(int row, app::CopyBuffer& buffer) const {
    app::Grid_Copy_Row(cells_, row, buffer);
}

bool SlaveTable::pasteRow(int row, bool copied, const app::CopyBuffer& buffer,
                          const lang::StringTable& texts, Prompter& prompter) {
    return app::Grid_Paste_Row(cells_, row, copied, buffer, texts, prompter);
}

// Tables are equal when their configurations and the cell texts of every row are equal.
bool operator==(const SlaveTable& a, const SlaveTable& b) {
    if (a.targets_ != b.targets_) return false;
    for (int r = 1; r <= kSlaveRows; ++r) {
        if (a.cells_.rowTexts(r) != b.cells_.rowTexts(r)) return false;
    }
    return true;
}

bool confirmDeleteRow(SlaveTable& table, int row, const lang::StringTable& texts,
                      Prompter& prompter) {
    // The row is deleted only when the user confirms.
    if (!prompter.ask(app::deleteRowQuestion(texts, kMsgDeleteRowQuestion, row))) return false;
    table.deleteRow(row);
    return true;
}

Expected<SlaveTable> slaveTableFromDocument(const project::DocumentReader& document) {
    SlaveTable table;
    // A missing document gives the default table, with every row enabled.
    if (document.missing()) return table;
    app::TableReadHooks hooks;
    hooks.extras = [&table](int row, pugi::xml_node node) -> Status {
        const pugi::xml_node tc = node.child(std::string(rules::kTargetConfigElement).c_str());
        // A row gets a configuration only when its element has the configuration child; otherwise
        // its slot stays empty.
        if (tc) table.setTargetConfig(row, readTargetConfig(tc));
        return {};
    };
    auto rows = app::readTableRows(document.root(), table.cells(), hooks);
    if (!rows) return rows.error();
    return table;
}

Expected<SlaveTable> readSlaveTable(const std::filesystem::path& path) {
    auto document = project::DocumentReader::open(path);
    if (!document) return document.error();
    return slaveTableFromDocument(*document);
}

project::DocumentWriter slaveTableDocument(const SlaveTable& table) {
    app::TableWriteHooks hooks;
    // Blank rows are filtered by the IP address column, and a row that holds a configuration
    // counts as having extras.
    hooks.rule = app::skipBlankRows(kColIpAddress, slaveRowExtras(table));
    hooks.extras = [&table](int row, pugi::xml_node node) {
        if (const auto& config = table.targetConfig(row)) appendTargetConfig(node, *config);
    };
    return app::buildTableDocument(rules::kRootElement, table.cells(), hooks);
}

Status writeSlaveTable(const SlaveTable& table, const std::filesystem::path& path) {
    return slaveTableDocument(table).save(path);
}

app::RowHasExtras slaveRowExtras(const SlaveTable& table) {
    // Captures the table by reference, so the returned function must not outlive the table.
    return [&table](int row) { return table.targetConfig(row).has_value(); };
}

void slaveTableFindings(const SlaveTable& table, const lang::StringTable& texts,
                        FindingSink& sink) {
    const app::TableSchema& schema = table.cells().schema();
    const auto finding = [&](Severity severity, int row, int column, std::string message) {
        return cellFinding(severity, project::kEtherNetIpRulesFile, schema, texts, row, column,
                           std::move(message));
    };
    const app::RowHasExtras extras = slaveRowExtras(table);
    // A saved row without its IP address comes first: the rows below it would
    // otherwise move up on save.
    if (const auto missing = app::firstMissingKey(table.cells(), kColIpAddress, extras)) {
        // When the sink refuses more findings, checking stops here.
        if (!sink.add(
                finding(Severity::Error, missing->row, missing->column,
                        app::missingKeyMessage(texts, kMsgErrorRow, schema, *missing).text))) {
            return;
        }
    }
    // Sums Num Input and Num Output over the enabled rows that have an address.
    int totalInput = 0;
    int totalOutput = 0;
    for (const int row : app::savedRows(table.cells(), extras)) {
        if (!isYes(table.cell(row, kColEnable))) continue;
        // A row without an address was reported above.
        if (text::trimView(table.cell(row, kColIpAddress)).empty()) continue;
        bool goOn = true;
        // goOn keeps the sink's answer so that the outer loop stops too.
        rowFailures(table, row, [&](int column, int message) {
            goOn = sink.add(
                finding(Severity::Error, row, column,
                        texts.text(kMsgErrorRow) + std::to_string(row) + texts.text(message)));
            return goOn;
        });
        if (!goOn) return;
        totalInput += text::toInt32Or(table.cell(row, kColNumInput), -1);
        totalOutput += text::toInt32Or(table.cell(row, kColNumOutput), -1);
    }
    // The totals are compared only after every row has been checked, and a total finding carries
    // row 0.
    if (totalInput > kMaxTotalBytes) {
        if (!sink.add(finding(Severity::Error, 0, kColNumInput,
                              texts.text(kMsgTotalInput) + std::to_string(kMaxTotalBytes)))) {
            return;
        }
    }
    if (totalOutput > kMaxTotalBytes) {
        if (!sink.add(finding(Severity::Error, 0, kColNumOutput,
                              texts.text(kMsgTotalOutput) + std::to_string(kMaxTotalBytes)))) {
            return;
        }
    }
    // Warnings follow only when no sink refusal ended the checks earlier.
    slaveTableWarnings(table, texts, sink);
}

std::optional<Message> Controllo_dati(const SlaveTable& table, const lang::StringTable& texts) {
    // FirstError mode: only the first error is kept as the message.
    FindingSink sink(FindingSink::Mode::FirstError);
    slaveTableFindings(table, texts, sink);
    if (auto first = sink.firstError()) return first->toMessage();
    return std::nullopt;
}

std::optional<SlaveFinding> checkSlaveTable(const SlaveTable& table,
                                            const lang::StringTable& texts) {
    FindingSink sink(FindingSink::Mode::FirstError);
    slaveTableFindings(table, texts, sink);
    auto first = sink.firstError();
    if (!first) return std::nullopt;
    // A finding without a row gives the location (0, 0).
    return SlaveFinding{first->toMessage(),
                        {first->row.value_or(0), first->row ? first->columnIndex : 0}};
}

// Saved rows that are enabled and have a non-blank IP address, in the order savedRows gives them.
std::vector<int> checkedSlaveRows(const SlaveTable& table) {
    std::vector<int> rows;
    for (const int row : app::savedRows(table.cells(), slaveRowExtras(table))) {
        if (!isYes(table.cell(row, kColEnable))) continue;
        if (text::trimView(table.cell(row, kColIpAddress)).empty()) continue;
        rows.push_back(row);
    }
    return rows;
}

void slaveTableWarnings(const SlaveTable& table, const lang::StringTable& texts,
                        FindingSink& sink) {
    const app::TableSchema& schema = table.cells().schema();
    const auto warn = [&](int row, int column, const std::string& message) {
        return sink.add(cellFinding(Severity::Warning, project::kEtherNetIpRulesFile, schema, texts,
                                    row, column, "Row " + std::to_string(row) + ": " + message));
    };
    const std::vector<int> rows = checkedSlaveRows(table);
    const auto number = [&](int row, int column) {
        return text::toInt32Or(table.cell(row, column), -1);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        // Both sizes must read exactly 0. A cell that does not convert reads -1 and gives no
        // warning.
        if (number(row, kColNumInput) == 0 && number(row, kColNumOutput) == 0) {
            if (!warn(row, kColNumInput,
                      "Num Input and Num Output are both 0: the connection exchanges no data")) {
                return;
            }
        }
        text::IpBytes ip{};
        // A nonzero result means the address did not parse, and such a row is not compared.
        if (text::IP_Text_To_Bytes(text::trimView(table.cell(row, kColIpAddress)), ip)) continue;
        for (std::size_t j = 0; j < i; ++j) {
            const int earlier = rows[j];
            text::IpBytes other{};
            if (text::IP_Text_To_Bytes(text::trimView(table.cell(earlier, kColIpAddress)), other) ||
                other != ip) {
                continue;
            }
            // Rows with the same address are reported only when both connection points match as
            // well.
            if (number(row, kColConnectionPointTO) != number(earlier, kColConnectionPointTO) ||
                number(row, kColConnectionPointOT) != number(earlier, kColConnectionPointOT)) {
                continue;
            }
            if (!warn(row, kColIpAddress,
                      "the same IP address and connection points as row " +
                          std::to_string(earlier) +
                          ": the adapter refuses the second exclusive owner connection")) {
                return;
            }
            // Only the first matching earlier row is named. Example: rows 2, 5 and 7 with the same
            // values warn at row 5 and at row 7, both naming row 2.
            break;
        }
    }
}

}  // namespace sw::enip
