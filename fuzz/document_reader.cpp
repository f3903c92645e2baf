// Feeds arbitrary bytes to the project document reader and to the two readers
// built on it (settings file, table documents). Every input must give either
// a document or an error, never a crash, a hang or a read out of bounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/app/settings.h"
#include "core/app/text_table.h"
#include "core/project/document.h"

namespace {

std::shared_ptr<const sw::app::TableSchema> fuzzSchema() {
    auto schema = std::make_shared<sw::app::TableSchema>();
    schema->rowCount = 10;
    const char* names[] = {"Enable", "IP_Address", "Num_Input", "Mnemonic"};
    for (const char* name : names) {
        sw::app::ColumnSpec column;
        column.attribute = name;
        column.defaultText = "N";
        schema->columns.push_back(column);
    }
    schema->columns[0].editor = sw::app::EditorKind::CheckBox;
    schema->columns[2].required = true;
    return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto schema = fuzzSchema();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    auto document = sw::project::DocumentReader::parse(xml, "fuzz.xml");
    if (!document) return 0;
    (void)document->element("IP_Address");
    (void)sw::app::settingsFromRoot(document->root());

    sw::app::TextTable table(schema);
    sw::app::TableReadHooks hooks;
    hooks.extras = [](int, pugi::xml_node node) -> sw::Status {
        (void)sw::project::childText(node, "TargetCong");
        return {};
    };
    (void)sw::app::readTableRows(document->root(), table, hooks);
    // What was read must write back as a document that reads again.
    const auto text = sw::app::buildTableDocument("T", table).toString();
    if (!sw::project::DocumentReader::parse(text, "rewritten.xml")) __builtin_trap();
    return 0;
}
