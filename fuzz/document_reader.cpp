// Feeds arbitrary bytes to the project document reader and to every reader
// built on it: the settings file, the generic table documents, ParGen.xml,
// the slave table with its target configurations, and the image builder with
// the image decoder behind it. Every input must give either a document or an
// error, never a crash, a hang or a read out of bounds. Beyond surviving, what
// a reader took from a document must write back as a document that reads the
// same again. The one change allowed is XML's own: a carriage return inside an
// element's text reads back as a line feed (values typed into a field never
// hold one; table cells are attributes and keep every character).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/app/settings.h"
#include "core/app/text_table.h"
#include "core/enip/slave_table.h"
#include "core/image/image_builder.h"
#include "core/image/image_decoder.h"
#include "core/pargen/par_gen.h"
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

std::string crAsLf(std::string text) {
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    return text;
}

sw::project::DocumentReader reparse(const std::string& text) {
    auto again = sw::project::DocumentReader::parse(text, "rewritten.xml");
    if (!again) __builtin_trap();
    return *again;
}

void tableDocuments(const sw::project::DocumentReader& document) {
    static const auto schema = fuzzSchema();
    sw::app::TextTable table(schema);
    sw::app::TableReadHooks hooks;
    hooks.extras = [](int, pugi::xml_node node) -> sw::Status {
        (void)sw::project::childText(node, "TargetCong");
        return {};
    };
    (void)sw::app::readTableRows(document.root(), table, hooks);
    const std::string text = sw::app::buildTableDocument("T", table).toString();
    sw::app::TextTable again(schema);
    if (!sw::app::readTableRows(reparse(text).root(), again)) __builtin_trap();
    if (sw::app::buildTableDocument("T", again).toString() != text) __builtin_trap();
}

void settingsFile(const sw::project::DocumentReader& document) {
    sw::app::Settings settings = sw::app::settingsFromRoot(document.root());
    for (std::string* value :
         {&settings.projectName, &settings.lastIpAddress, &settings.language}) {
        *value = crAsLf(*value);
    }
    if (sw::app::settingsFromRoot(reparse(sw::app::settingsText(settings)).root()) != settings) {
        __builtin_trap();
    }
}

void communicationParameters(const sw::project::DocumentReader& document) {
    sw::pargen::ParGen parGen = sw::pargen::parGenFromDocument(document);
    for (std::string& value : parGen.values) value = crAsLf(value);
    static const sw::lang::StringTable texts;
    (void)sw::pargen::Controllo_Dati(parGen, texts);
    const auto again =
        sw::pargen::parGenFromDocument(reparse(sw::pargen::parGenDocument(parGen).toString()));
    if (!(again == parGen)) __builtin_trap();
}

void slaveTable(const sw::project::DocumentReader& document) {
    const auto table = sw::enip::slaveTableFromDocument(document);
    if (!table) return;
    static const sw::lang::StringTable texts;
    (void)sw::enip::Controllo_dati(*table, texts);
    const std::string text = sw::enip::slaveTableDocument(*table).toString();
    const auto again = sw::enip::slaveTableFromDocument(reparse(text));
    if (!again || sw::enip::slaveTableDocument(*again).toString() != text) __builtin_trap();
}

// The document as either project document of the image, and the image back
// through the decoder: the checksum matches and every segment a record points
// at lies in the file (a full segment area is the only finding allowed).
void image(const sw::project::DocumentReader& document) {
    static const sw::project::DocumentReader missing;
    for (const auto& built :
         {sw::image::Build_Image(document, missing), sw::image::Build_Image(missing, document)}) {
        const auto decoded = sw::image::decodeImage(std::span<const std::uint8_t>(built.bytes));
        if (!decoded || decoded->parameters.checksum != decoded->parameters.computedChecksum) {
            __builtin_trap();
        }
        for (const std::string& finding : decoded->findings) {
            if (finding.find(" is full ") == std::string::npos) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    auto document = sw::project::DocumentReader::parse(xml, "fuzz.xml");
    if (!document) return 0;
    (void)document->element("IP_Address");
    settingsFile(*document);
    tableDocuments(*document);
    communicationParameters(*document);
    slaveTable(*document);
    image(*document);
    return 0;
}
