#pragma once
// A validation result with its location: what every validator of the core
// reports. A dialog's OK shows the first error; the whole-project check lists
// them all; the CLI prints them as DOCUMENT:ROW:COLUMN: severity: text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lang/message.h"

namespace sw {

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    std::string document;    // the document's file name, "ParGen.xml"
    std::optional<int> row;  // 1-based as the grid shows it; none for a form or a whole table
    std::string column;      // the column's header text (a form: the setting's element name)
    std::string message;     // the text the user sees
    // Where an editor puts the cursor.
    int page = 0;          // table of a two-table editor
    std::string pageName;  // its tab caption; empty in a one-table document
    int columnIndex = 0;   // data column from 1 (a form: setting index + 1); 0 when none

    bool isError() const { return severity == Severity::Error; }
    // The message box a dialog shows for it.
    Message toMessage() const {
        return Message{isError() ? MessageKind::Error : MessageKind::Warning, message};
    }

    friend bool operator==(const Finding&, const Finding&) = default;
};

std::string_view severityName(Severity severity);

// "DOCUMENT:ROW:COLUMN: error|warning: MESSAGE"; the row is empty when there
// is none, and the page caption follows the document in brackets.
std::string compilerStyleLine(const Finding& finding);

// Collects the findings of a validation walk. In first-error mode the walk
// stops at the first error (the dialogs' OK); otherwise it goes through every
// row and every check.
class FindingSink {
public:
    enum class Mode { FirstError, All };

    explicit FindingSink(Mode mode = Mode::All) : mode_(mode) {}

    // Records the finding; false when the walk should stop now.
    bool add(Finding finding);
    Mode mode() const { return mode_; }
    // True once the walk should stop (first-error mode after an error).
    bool stopped() const { return stopped_; }

    const std::vector<Finding>& findings() const { return findings_; }
    std::vector<Finding> take() { return std::move(findings_); }
    std::optional<Finding> firstError() const;

private:
    Mode mode_;
    bool stopped_ = false;
    std::vector<Finding> findings_;
};

}  // namespace sw
