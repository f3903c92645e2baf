#include "core/enip/slave_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/enip/byte_list_checks.h"
#include "core/enip/rules_document.h"
#include "core/enip/target_config_document.h"
#include "core/lang/text_id.h"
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
const auto column = [](auto&&... args) {
    return app::makeColumn(std::forward<decltype(args)>(args)...);
};

std::shared_ptr<const app::TableSchema> makeSchema() {
    namespace r = rules;
    const auto text = EditorKind::Text;
    const auto check = EditorKind::CheckBox;
    const auto header = app::makeListItems({std::string(r::kDimHeaderDefault)});
    const std::string_view no = app::kUnchecked;
    auto schema = std::make_shared<app::TableSchema>();
    schema->rowCount = kSlaveRows;
    schema->columns = {
        column(TextId::SlaveEnable, check, r::Enable, TextId::SlaveEnableHint, 50, no),
        column(TextId::SlaveIpAddress, text, r::IP_Address, TextId::SlaveIpAddressHint, 110),
        column(TextId::SlaveStartInput, text, r::Start_Input, TextId::SlaveStartInputHint, 70),
        column(TextId::SlaveNumInput, text, r::Num_Input, TextId::SlaveNumInputHint, 70),
        column(TextId::SlaveStartOutput, text, r::Start_Output, TextId::SlaveStartOutputHint, 85),
        column(TextId::SlaveNumOutput, text, r::Num_Output, TextId::SlaveNumOutputHint, 85),
        column(TextId::SlaveTimePoll, text, r::Time_Poll, TextId::SlaveTimePollHint, 70),
        column(TextId::SlaveInstanceTO, text, r::Instance_T_O, TextId::SlaveInstanceTOHint, 90),
        column(TextId::SlaveConnPointTO, text, r::Connection_Point_T_O,
               TextId::SlaveConnPointTOHint, 105),
        column(TextId::SlaveInstanceOT, text, r::Instance_O_T, TextId::SlaveInstanceOTHint, 95),
        column(TextId::SlaveConnPointOT, text, r::Connection_Point_O_T,
               TextId::SlaveConnPointOTHint, 105),
        column(TextId::SlaveDimHeaderTO, EditorKind::EditableList, r::Dim_Header_T_O,
               TextId::SlaveDimHeaderTOHint, 110, r::kDimHeaderDefault, header),
        column(TextId::SlaveDimHeaderOT, EditorKind::EditableList, r::Dim_Header_O_T,
               TextId::SlaveDimHeaderOTHint, 110, r::kDimHeaderDefault, header),
        column(TextId::SlaveEnable861, check, r::EnableElectronicKey, TextId::SlaveEnable861Hint,
               45, no),
        column(TextId::SlaveElectronicKey, text, r::ElectronicKey, TextId::SlaveElectronicKeyHint,
               100),
        column(TextId::SlaveEnable865, check, r::EnableDataSegment, TextId::SlaveEnable865Hint, 45,
               no),
        column(TextId::SlaveDataSegment, text, r::DataSegment, TextId::SlaveDataSegmentHint, 100),
        column(TextId::SlaveResetData, check, r::ResetData, TextId::SlaveResetDataHint, 80, no),
        column(TextId::SlaveMnemonic, text, r::Mnemonic, TextId::SlaveMnemonicHint, 95),
    };
    return schema;
}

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

constexpr RangeCheck kRangeChecks[] = {
    {kColStartInput, 0, 65535, 833},        {kColNumInput, 0, 65535, 834},
    {kColStartOutput, 0, 65535, 835},       {kColNumOutput, 0, 65535, 836},
    {kColTimePoll, 1, 100000000, 837},      {kColInstanceTO, 0, 65535, 845},
    {kColConnectionPointTO, 0, 65535, 851}, {kColInstanceOT, 0, 65535, 846},
    {kColConnectionPointOT, 0, 65535, 852},
};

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

bool isYes(std::string_view cell) { return text::upperAscii(cell) == app::kChecked; }

bool isHeaderSize(std::string_view cell) {
    if (text::upperAscii(text::trimView(cell)) == "DEFAULT") return true;
    const std::int32_t value = text::toInt32Or(cell, -1);
    return value >= 0 && value <= 7;
}

// The first failing check of an enabled row with an address: its specific
// message index and the column of the failing cell; {0, 0} when the row
// passes.
struct RowFailure {
    int message = 0;
    int column = 0;
};

RowFailure firstRowFailure(const SlaveTable& table, int row) {
    if (!text::Check_IP_Address(table.cell(row, kColIpAddress))) return {832, kColIpAddress};
    for (const RangeCheck& c : kRangeChecks) {
        const std::int32_t value = text::toInt32Or(table.cell(row, c.column), -1);
        if (value < c.min || value > c.max) return {c.message, c.column};
    }
    if (!isHeaderSize(table.cell(row, kColDimHeaderTO))) return {857, kColDimHeaderTO};
    if (!isHeaderSize(table.cell(row, kColDimHeaderOT))) return {858, kColDimHeaderOT};
    for (const ByteListCheck& c : kByteListChecks) {
        if (!isYes(table.cell(row, c.enableColumn))) continue;
        const std::string_view list = text::trimView(table.cell(row, c.listColumn));
        if (list.empty()) return {c.msgEmpty, c.listColumn};
        const ByteListResult result = c.check(list);
        if (result == kByteListBadByte) return {c.msgBadByte, c.listColumn};
        if (result == kByteListBadCount) return {c.msgBadCount, c.listColumn};
    }
    return {};
}

Message error(std::string text) { return Message{MessageKind::Error, std::move(text)}; }

}  // namespace

std::shared_ptr<const app::TableSchema> slaveTableSchema() {
    static const std::shared_ptr<const app::TableSchema> schema = makeSchema();
    return schema;
}

SlaveTable::SlaveTable() : cells_(slaveTableSchema()) {
    cells_.fillColumn(kColEnable, app::kChecked);
}

const std::optional<TTargetConfig>& SlaveTable::targetConfig(int row) const {
    return targets_[slot(row)];
}

void SlaveTable::setTargetConfig(int row, std::optional<TTargetConfig> config) {
    targets_[slot(row)] = std::move(config);
}

void SlaveTable::deleteRow(int row) {
    const std::size_t i = slot(row);
    std::move(targets_.begin() + static_cast<std::ptrdiff_t>(i) + 1, targets_.end(),
              targets_.begin() + static_cast<std::ptrdiff_t>(i));
    targets_.back().reset();
    app::Grid_Delete_Row(row, cells_);
}

void SlaveTable::insertRow(int row) {
    const std::size_t i = slot(row);
    std::move_backward(targets_.begin() + static_cast<std::ptrdiff_t>(i), targets_.end() - 1,
                       targets_.end());
    targets_[i].reset();
    app::Grid_Insert_Row(row, cells_, true);
}

void SlaveTable::copyRow(int row, app::CopyBuffer& buffer) const {
    app::Grid_Copy_Row(cells_, row, buffer);
}

bool SlaveTable::pasteRow(int row, bool copied, const app::CopyBuffer& buffer,
                          const lang::StringTable& texts, Prompter& prompter) {
    return app::Grid_Paste_Row(cells_, row, copied, buffer, texts, prompter);
}

bool operator==(const SlaveTable& a, const SlaveTable& b) {
    if (a.targets_ != b.targets_) return false;
    for (int r = 1; r <= kSlaveRows; ++r) {
        if (a.cells_.rowTexts(r) != b.cells_.rowTexts(r)) return false;
    }
    return true;
}

bool confirmDeleteRow(SlaveTable& table, int row, const lang::StringTable& texts,
                      Prompter& prompter) {
    if (!prompter.ask(app::deleteRowQuestion(texts, kMsgDeleteRowQuestion, row))) return false;
    table.deleteRow(row);
    return true;
}

Expected<SlaveTable> slaveTableFromDocument(const project::DocumentReader& document) {
    SlaveTable table;
    if (document.missing()) return table;
    app::TableReadHooks hooks;
    hooks.extras = [&table](int row, pugi::xml_node node) -> Status {
        const pugi::xml_node tc = node.child(std::string(rules::kTargetConfigElement).c_str());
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
    return [&table](int row) { return table.targetConfig(row).has_value(); };
}

std::optional<SlaveFinding> checkSlaveTable(const SlaveTable& table,
                                            const lang::StringTable& texts) {
    const app::RowHasExtras extras = slaveRowExtras(table);
    if (const auto missing = app::firstMissingKey(table.cells(), kColIpAddress, extras)) {
        return SlaveFinding{
            app::missingKeyMessage(texts, kMsgErrorRow, *slaveTableSchema(), *missing), *missing};
    }
    int totalInput = 0;
    int totalOutput = 0;
    for (const int row : app::savedRows(table.cells(), extras)) {
        if (!isYes(table.cell(row, kColEnable))) continue;
        if (const RowFailure failure = firstRowFailure(table, row); failure.message != 0) {
            return SlaveFinding{
                error(texts.text(kMsgErrorRow) + std::to_string(row) + texts.text(failure.message)),
                {row, failure.column}};
        }
        totalInput += text::toInt32Or(table.cell(row, kColNumInput), -1);
        totalOutput += text::toInt32Or(table.cell(row, kColNumOutput), -1);
    }
    if (totalInput > kMaxTotalBytes) {
        return SlaveFinding{error(texts.text(kMsgTotalInput) + std::to_string(kMaxTotalBytes)), {}};
    }
    if (totalOutput > kMaxTotalBytes) {
        return SlaveFinding{error(texts.text(kMsgTotalOutput) + std::to_string(kMaxTotalBytes)),
                            {}};
    }
    return std::nullopt;
}

std::optional<Message> Controllo_dati(const SlaveTable& table, const lang::StringTable& texts) {
    auto finding = checkSlaveTable(table, texts);
    if (!finding) return std::nullopt;
    return std::move(finding->message);
}

}  // namespace sw::enip
