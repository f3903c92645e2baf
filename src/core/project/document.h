#pragma once
// The shape shared by every project document: the document element first, a
// comment "SW_VERSION = <version>" after it, no declaration and no whitespace
// between nodes. Readers take the document element whatever its name, ignore
// comments and whitespace-only text between elements (whitespace that is the
// whole content of an element is a value), and read each value on its own so
// that a missing or unreadable value falls back to its own default.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/io/result.h"

namespace sw::project {

inline constexpr std::string_view kSoftwareVersion = "1.007";

// A document read from disk. A missing file is not an error: it reads as a
// document with no root, so every value takes its default.
class DocumentReader {
public:
    // Fails only for a file that cannot be read (a missing one is fine) or
    // is not well-formed XML; the message names the file, the parser's reason
    // and where it stopped. Besides the parser's own errors, a document
    // without element, with several top-level elements, with text outside
    // the document element or with an attribute given twice is refused.
    static Expected<DocumentReader> open(const std::filesystem::path& path);
    // Parses text already in memory; `name` appears in error messages.
    static Expected<DocumentReader> parse(std::string_view xml, std::string_view name);

    bool missing() const { return !root_; }
    // The document element (a null node when the file is missing).
    pugi::xml_node root() const { return root_; }

    // Text of the first child element of the root with this name; nullopt
    // when absent or not a single text.
    std::optional<std::string> element(std::string_view name) const;

private:
    std::shared_ptr<pugi::xml_document> doc_;
    pugi::xml_node root_;
};

// Text of the first child element of `parent` named `name`: an empty element
// gives "", an element holding exactly one text node gives that text,
// anything else (absent, child elements, mixed content) gives nullopt.
std::optional<std::string> childText(pugi::xml_node parent, std::string_view name);

// Value of the attribute `name` of `node`; nullopt when absent.
std::optional<std::string> attributeText(pugi::xml_node node, std::string_view name);

// Builds a project document in memory and writes it atomically.
class DocumentWriter {
public:
    explicit DocumentWriter(std::string_view rootName, std::string_view version = kSoftwareVersion);

    // A document of the same shape without the version comment (the
    // application settings file has none).
    static DocumentWriter withoutVersionComment(std::string_view rootName);

    pugi::xml_node root() const { return root_; }

    // Appends <name>text</name> to `parent`.
    static pugi::xml_node appendElement(pugi::xml_node parent, std::string_view name,
                                        std::string_view text);

    // The document as written: no declaration, no indentation, UTF-8.
    std::string toString() const;

    Status save(const std::filesystem::path& path) const;

private:
    struct NoComment {};
    DocumentWriter(std::string_view rootName, NoComment);

    std::unique_ptr<pugi::xml_document> doc_;
    pugi::xml_node root_;
};

}  // namespace sw::project
