#include "core/project/document.h"

#include <sstream>

#include "core/io/file_io.h"

namespace sw::project {

namespace {

// Project documents are small; anything larger is refused as not ours.
constexpr std::uintmax_t kMaxDocumentBytes = 64u * 1024u * 1024u;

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
        reader.doc_->load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        return Error{std::string(name) + ": " + result.description() + " at offset " +
                     std::to_string(result.offset)};
    }
    reader.root_ = reader.doc_->first_child();
    if (!reader.root_) {
        return Error{std::string(name) + ": the document has no element"};
    }
    return reader;
}

Expected<DocumentReader> DocumentReader::open(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return DocumentReader{};
    auto bytes = io::readFile(path, kMaxDocumentBytes);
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
    : doc_(std::make_unique<pugi::xml_document>()) {
    root_ = doc_->append_child(std::string(rootName).c_str());
    doc_->append_child(pugi::node_comment)
        .set_value(("SW_VERSION = " + std::string(version)).c_str());
}

DocumentWriter DocumentWriter::withoutVersionComment(std::string_view rootName) {
    DocumentWriter writer;
    writer.doc_ = std::make_unique<pugi::xml_document>();
    writer.root_ = writer.doc_->append_child(std::string(rootName).c_str());
    return writer;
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
