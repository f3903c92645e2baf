#include "core/rules/rule_table.h"

#include <stdexcept>
#include <utility>

#include "core/app/table_csv.h"
#include "core/io/file_io.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::rules {

std::shared_ptr<RuleEditorSpec> newEditorSpec(std::string formName, std::string_view fileName,
                                              std::string rootName, std::string version,
                                              RuleFormTexts texts, int clientWidth) {
    auto editorSpec = std::make_shared<RuleEditorSpec>();
    editorSpec->formName = std::move(formName);
    editorSpec->fileName = std::string(fileName);
    editorSpec->rootName = std::move(rootName);
    editorSpec->version = std::move(version);
    editorSpec->texts = texts;
    editorSpec->clientWidth = clientWidth;
    return editorSpec;
}

RuleTables::RuleTables(std::shared_ptr<const RuleEditorSpec> editorSpec)
    : spec_(std::move(editorSpec)) {
    if (!spec_ || spec_->pages.empty()) throw std::invalid_argument("rule editor without pages");
    for (const RulePage& page : spec_->pages) pages_.emplace_back(page.schema);
    reset();
}

std::size_t RuleTables::slot(int page) const {
    if (page < 0 || page >= pageCount()) {
        throw std::out_of_range("rule table page " + std::to_string(page));
    }
    return static_cast<std::size_t>(page);
}

app::TextTable& RuleTables::page(int page) { return pages_[slot(page)]; }
const app::TextTable& RuleTables::page(int page) const { return pages_[slot(page)]; }
const RulePage& RuleTables::pageSpec(int page) const { return spec_->pages[slot(page)]; }

void RuleTables::reset() {
    for (int p = 0; p < pageCount(); ++p) resetPage(p);
}

void RuleTables::resetPage(int p) {
    app::TextTable& table = page(p);
    table.clear();
    if (pageSpec(p).enableColumn) table.fillColumn(1, app::kChecked);
}

Status RuleTables::read(const project::DocumentReader& document,
                        const std::filesystem::path& path) {
    const Status status = readPages(document, path);
    readStopped_ = !status.ok();
    return status;
}

Status RuleTables::readPages(const project::DocumentReader& document,
                             const std::filesystem::path& path) {
    reset();
    if (document.missing()) return {};
    for (int p = 0; p < pageCount(); ++p) {
        const RulePage& layout = pageSpec(p);
        pugi::xml_node container = document.root();
        if (!layout.container.empty()) {
            container = container.child(layout.container.c_str());
            if (!container) {
                return Error{io::displayPath(path) + ": the element " + layout.container +
                             " is missing"};
            }
        }
        app::TextTable& table = page(p);
        app::TableReadHooks hooks;
        if (layout.afterRead) {
            hooks.extras = [&layout, &table](int row, pugi::xml_node node) -> Status {
                layout.afterRead(table, row, node);
                return {};
            };
        }
        auto rows = app::readTableRows(container, table, hooks);
        if (!rows) {
            const std::string where = layout.container.empty() ? "" : layout.container + ", ";
            return Error{io::displayPath(path) + ": " + where + rows.error().message};
        }
    }
    return {};
}

Status RuleTables::load(const std::filesystem::path& path) {
    auto document = project::DocumentReader::open(path);
    if (!document) {
        reset();
        readStopped_ = true;
        return document.error();
    }
    return read(*document, path);
}

int RuleTables::storedRowCount(int p) const {
    return app::rowsBeforeFirstEmpty(page(p), pageSpec(p).stopColumn);
}

project::DocumentWriter RuleTables::document() const {
    project::DocumentWriter writer(spec_->rootName, spec_->version);
    for (int p = 0; p < pageCount(); ++p) {
        const RulePage& layout = pageSpec(p);
        const app::TextTable& table = page(p);
        pugi::xml_node container = writer.root();
        if (!layout.container.empty()) container = container.append_child(layout.container.c_str());
        app::TableWriteHooks hooks;
        hooks.rule = app::stopAtFirstEmpty(layout.stopColumn);
        if (layout.afterWrite) {
            hooks.extras = [&layout, &table](int row, pugi::xml_node node) {
                layout.afterWrite(table, row, node);
            };
        }
        app::appendTableRows(container, table, hooks);
    }
    return writer;
}

Status RuleTables::save(const std::filesystem::path& path) const {
    if (readStopped_) {
        if (Status kept = io::keepBackup(path); !kept) return kept;
    }
    return document().save(path);
}

std::optional<RuleFinding> RuleTables::check(const lang::StringTable& texts) const {
    if (!spec_->check) return std::nullopt;
    return spec_->check(*this, texts);
}

// ---- Helpers -------------------------------------------------------------------

app::ListItems numberItems(int first, int last) {
    std::vector<std::string> items;
    if (last >= first) items.reserve(static_cast<std::size_t>(last) - first + 1);
    for (int value = first; value <= last; ++value) items.push_back(std::to_string(value));
    return app::makeListItems(std::move(items));
}

bool isChecked(std::string_view cell) { return text::upperAscii(cell) == app::kChecked; }

std::int64_t cellNumber(std::string_view cell, std::int64_t fallback) {
    return text::toInt64Or(cell, fallback);
}

RuleFinding rowFinding(const lang::StringTable& texts, int errorRowIndex, int page, int row,
                       int column, int messageIndex, std::string_view suffix) {
    std::string message =
        texts.text(errorRowIndex) + std::to_string(row) + texts.text(messageIndex);
    message += suffix;
    return RuleFinding{Message{MessageKind::Error, std::move(message)}, page, row, column};
}

const CellRule* firstBrokenRule(const app::TextTable& table, int row,
                                const std::vector<CellRule>& rules) {
    for (const CellRule& rule : rules) {
        if (rule.whenColumn > 0 &&
            cellNumber(table.cell(row, rule.whenColumn)) < rule.whenAtLeast) {
            continue;
        }
        const std::int64_t value = cellNumber(table.cell(row, rule.column));
        const bool ok = rule.oneTwoFour ? (value == 1 || value == 2 || value == 4)
                                        : (value >= rule.min && value <= rule.max);
        if (!ok) return &rule;
    }
    return nullptr;
}

}  // namespace sw::rules
