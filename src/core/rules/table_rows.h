#pragma once
// Reading of the rule-table documents: a document element holding two
// containers, each container holding one element per table row with the cells
// as attributes. Shared by the typed readers of this folder.

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/io/result.h"
#include "core/project/document.h"

namespace sw::rules {

// Which attributes of a row were absent in the document. Readers still fill
// an absent cell with its load default; callers that need the attribute
// itself (a generator that stops on a missing value, say) ask `has`.
struct RowPresence {
    std::vector<std::string> missing;

    bool has(std::string_view attribute) const {
        return std::find(missing.begin(), missing.end(), attribute) == missing.end();
    }
    // The first of `attributes` that is absent, or an empty view.
    std::string_view firstMissing(std::span<const std::string_view> attributes) const;
};

// One cell of a typed row: the attribute it is stored in and the field it
// fills. The field's value in the row prototype is its load default.
template <class Row>
struct RowAttribute {
    std::string_view name;
    std::string Row::*field;
};

// Every element child of `container`, in document order, becomes one row:
// a copy of `prototype` with each present attribute's text in its field.
template <class Row>
std::vector<Row> readRows(pugi::xml_node container, std::span<const RowAttribute<Row>> attributes,
                          const Row& prototype = Row{}) {
    std::vector<Row> rows;
    for (const pugi::xml_node child : container.children()) {
        if (child.type() != pugi::node_element) continue;
        Row row = prototype;
        for (const RowAttribute<Row>& attribute : attributes) {
            const pugi::xml_attribute value = child.attribute(std::string(attribute.name).c_str());
            if (value) {
                row.*attribute.field = value.value();
            } else {
                row.missing.emplace_back(attribute.name);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A rule document opened with both of its containers found by name.
struct TwoContainerDocument {
    project::DocumentReader document;
    pugi::xml_node first;
    pugi::xml_node second;
};

// Opens `path`. A missing file gives a document whose reader is `missing()`
// and whose containers are null. A file that is not well-formed, or that
// lacks one of the containers, is an error naming the file and the container.
Expected<TwoContainerDocument> openTwoContainerDocument(const std::filesystem::path& path,
                                                        std::string_view firstContainer,
                                                        std::string_view secondContainer);

// Reads both containers of the document at `path` into `firstRows` and
// `secondRows`; returns whether the file exists (a missing file leaves both
// empty). Errors as openTwoContainerDocument.
template <class First, class Second>
Expected<bool> readTwoTables(const std::filesystem::path& path, std::string_view firstContainer,
                             std::span<const RowAttribute<First>> firstAttributes,
                             std::vector<First>& firstRows, std::string_view secondContainer,
                             std::span<const RowAttribute<Second>> secondAttributes,
                             std::vector<Second>& secondRows) {
    auto opened = openTwoContainerDocument(path, firstContainer, secondContainer);
    if (!opened) return opened.error();
    if (opened->document.missing()) return false;
    firstRows = readRows<First>(opened->first, firstAttributes);
    secondRows = readRows<Second>(opened->second, secondAttributes);
    return true;
}

// "<file>: row <n> of <container> has no attribute <name>".
std::string missingAttributeMessage(const std::filesystem::path& path, std::string_view container,
                                    std::size_t rowIndex, std::string_view attribute);

// The message for the first row that lacks one of the `required` attributes;
// empty when every row has them all.
template <class Row>
std::string firstMissingAttributeError(const std::filesystem::path& path,
                                       std::string_view container, const std::vector<Row>& rows,
                                       std::span<const std::string_view> required) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view absent = rows[i].firstMissing(required);
        if (!absent.empty()) return missingAttributeMessage(path, container, i, absent);
    }
    return {};
}

}  // namespace sw::rules
