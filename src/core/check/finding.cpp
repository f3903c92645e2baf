/*
 * Formats findings as compiler-style lines and collects them in a sink; in first-error mode the
 * sink stops taking findings once an error has been recorded.
 */
#include "core/check/finding.h"

#include <utility>

namespace sw {

std::string_view severityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

// Example: document ParGen.xml, page Inputs, row 3 and column Name give
// "ParGen.xml[Inputs]:3:Name: error: text". Without a row, that field between the colons stays
// empty.
std::string compilerStyleLine(const Finding& finding) {
    std::string line = finding.document;
    if (!finding.pageName.empty()) line += "[" + finding.pageName + "]";
    line += ':';
    if (finding.row) line += std::to_string(*finding.row);
    line += ':';
    line += finding.column;
    line += ": ";
    line += severityName(finding.severity);
    line += ": ";
    line += finding.message;
    return line;
}

// Warnings never stop the walk. The error that stops it is still stored, so firstError finds it.
bool FindingSink::add(Finding finding) {
    if (stopped_) return false;
    const bool error = finding.isError();
    findings_.push_back(std::move(finding));
    if (error && mode_ == Mode::FirstError) stopped_ = true;
    return !stopped_;
}

std::optional<Finding> FindingSink::firstError() const {
    for (const Finding& finding : findings_) {
        if (finding.isError()) return finding;
    }
    return std::nullopt;
}

}  // namespace sw
