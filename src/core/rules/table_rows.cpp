/*
 * Holds the non-template part of reading rule documents. It finds a row's first absent attribute,
 * opens a document and locates its two named containers, and formats the missing-attribute
 * message.
 */
#include "core/rules/table_rows.h"

#include "core/io/file_io.h"

namespace sw::rules {

// Attributes are checked in the order given, so the first one listed wins even when several are
// absent. The result is an empty view when all are present.
std::string_view RowPresence::firstMissing(std::span<const std::string_view> attributes) const {
    for (const std::string_view attribute : attributes) {
        if (!has(attribute)) return attribute;
    }
    return {};
}

Expected<TwoContainerDocument> openTwoContainerDocument(const std::filesystem::path& path,
                                                        std::string_view firstContainer,
                                                        std::string_view secondContainer) {
    auto reader = project::DocumentReader::open(path);
    if (!reader) return reader.error();
    TwoContainerDocument result{std::move(*reader), {}, {}};
    // A missing file is not an error. It returns with both container nodes null, and readTwoTables
    // then skips reading.
    if (result.document.missing()) return result;
    const pugi::xml_node root = result.document.root();
    // Each container is the first child element with that name.
    result.first = root.child(std::string(firstContainer).c_str());
    result.second = root.child(std::string(secondContainer).c_str());
    // The first container is checked first, so when both are missing the error names only the
    // first.
    for (const auto& [node, name] :
         {std::pair{result.first, firstContainer}, std::pair{result.second, secondContainer}}) {
        if (!node) {
            return Error{io::displayPath(path) + ": the element " + std::string(name) +
                         " is missing"};
        }
    }
    return result;
}

std::string missingAttributeMessage(const std::filesystem::path& path, std::string_view container,
                                    std::size_t rowIndex, std::string_view attribute) {
    // rowIndex counts from zero but is shown counting from one, so index 0 reads as "row 1".
    return io::displayPath(path) + ": row " + std::to_string(rowIndex + 1) + " of " +
           std::string(container) + " has no attribute " + std::string(attribute);
}

}  // namespace sw::rules
