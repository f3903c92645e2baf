#pragma once
// Writes the commissioning report: the core's HTML page as it is, or a PDF
// of it (A4, page numbers) through Qt's text document and PDF writer, with
// the exchange memory map drawn by the map view.

#include <QString>
#include <filesystem>

#include "core/io/result.h"
#include "gui/app/gui_context.h"

namespace sw::gui {

// A PDF when the file name ends in ".pdf" (any letter case), otherwise HTML.
// The file is replaced atomically.
Status exportReport(const GuiContext& context, const std::filesystem::path& projectFolder,
                    const std::filesystem::path& target);

}  // namespace sw::gui
