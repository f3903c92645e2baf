#include "core/project/document.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/io/file_io.h"
#include "core/text/text_util.h"

namespace sw::project {

namespace {

// Whitespace between elements is dropped, whitespace that is the whole
// content of an element is a value. Fragment mode keeps text outside the
// document element visible so that structureFault can refuse it.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// " at offset N" where the parser stopped, with the line and column for UTF-8
// input, whose offsets are byte offsets into the text (other encodings are
// converted before parsing, so their offsets do not point into the file).
std::string errorLocation(std::string_view xml, const pugi::xml_parse_result& result) {
    const auto offset = static_cast<std::size_t>(result.offset);
    std::string location = " at offset " + std::to_string(offset);
    if (result.encoding != pugi::encoding_utf8 || offset > xml.size()) return location;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (xml[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return location + " (line " + std::to_string(line) + ", column " +
           std::to_string(offset - lineStart + 1) + ")";
}

bool hasDuplicateAttribute(pugi::xml_node element) {
    std::vector<std::string_view> names;
    for (const pugi::xml_attribute attr : element.attributes()) names.emplace_back(attr.name());
    if (names.size() < 2) return false;
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// The faults of well-formedness that the lenient parser lets through: no
// element, several top-level elements, text outside the document element and
// an attribute given twice. Returns nullptr for a sound document.
const char* structureFault(const pugi::xml_document& doc) {
    int elements = 0;
    for (const pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_element) {
            ++elements;
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            if (!text::trimView(node.value()).empty()) return "text outside the document element";
        }
    }
    if (elements == 0) return "the document has no element";
    if (elements > 1) return "more than one document element";
    // Walks every element without recursion, so deep nesting cannot exhaust
    // the stack.
    pugi::xml_node node = doc.document_element();
    const pugi::xml_node top = node;
    while (node) {
        if (node.type() == pugi::node_element && hasDuplicateAttribute(node)) {
            return "an attribute is given twice";
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != top && !node.next_sibling()) node = node.parent();
        if (!node || node == top) break;
        node = node.next_sibling();
    }
    return nullptr;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

Expected<DocumentReader> DocumentReader::parse(std::string_view xml, std::string_view name) {
    DocumentReader reader;
    reader.doc_ = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result =
        reader.doc_->load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        return Error{std::string(name) + ": " + result.description() + errorLocation(xml, result)};
    }
    if (const char* fault = structureFault(*reader.doc_)) {
        return Error{std::string(name) + ": " + fault};
    }
    reader.root_ = reader.doc_->document_element();
    return reader;
}

Expected<DocumentReader> DocumentReader::open(const std::filesystem::path& path) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec) return Error{"Cannot read " + io::displayPath(path) + ": " + ec.message()};
    if (!exists) return DocumentReader{};
    auto bytes = io::readFile(path);
    if (!bytes) return bytes.error();
    return parse(*bytes, io::displayPath(path));
}

std::optional<std::string> DocumentReader::element(std::string_view name) const {
    return childText(root_, name);
}

std::optional<std::string> childText(pugi::xml_node parent, std::string_view name) {
    if (!parent) return std::nullopt;
    const pugi::xml_node child = parent.child(std::string(name).c_str());
    if (!child) return std::nullopt;
    const pugi::xml_node first = child.first_child();
    if (!first) return std::string();
    const bool isText = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
    if (!isText || first.next_sibling()) return std::nullopt;
    return std::string(first.value());
}

std::optional<std::string> attributeText(pugi::xml_node node, std::string_view name) {
    if (!node) return std::nullopt;
    const pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
    if (!attr) return std::nullopt;
    return std::string(attr.value());
}

DocumentWriter::DocumentWriter(std::string_view rootName, std::string_view version)
    : DocumentWriter(rootName, NoComment{}) {
    doc_->append_child(pugi::node_comment)
        .set_value(("SW_VERSION = " + std::string(version)).c_str());
}

DocumentWriter::DocumentWriter(std::string_view rootName, NoComment)
    : doc_(std::make_unique<pugi::xml_document>()) {
    root_ = doc_->append_child(std::string(rootName).c_str());
}

DocumentWriter DocumentWriter::withoutVersionComment(std::string_view rootName) {
    return DocumentWriter(rootName, NoComment{});
}

pugi::xml_node DocumentWriter::appendElement(pugi::xml_node parent, std::string_view name,
                                             std::string_view text) {
    pugi::xml_node node = parent.append_child(std::string(name).c_str());
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    return node;
}

std::string DocumentWriter::toString() const {
    StringWriter writer;
    doc_->save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

Status DocumentWriter::save(const std::filesystem::path& path) const {
    return io::writeFileAtomic(path, toString());
}

}  // namespace sw::project
