/*
 * Writes the commissioning report to a chosen file, picking HTML or PDF from the file extension.
 * exportReport builds the core's HTML with the current date; for HTML the page is written as it
 * is, with an SVG map requested. For PDF, writePdf swaps the map placeholder for an image resource
 * drawn by ExchangeMapView, lays the page out on A4 in a QTextDocument and prints it into an
 * in-memory buffer. Both paths end in an atomic write of the target file.
 */
#include "gui/report/report_export.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include "core/image/exchange_map.h"
#include "core/io/file_io.h"
#include "core/project/projects.h"
#include "core/report/commissioning_report.h"
#include "core/text/text_util.h"
#include "gui/image/exchange_map_view.h"

namespace sw::gui {

namespace {

// The map drawn offscreen by the same view the window shows.
QImage mapImage(const GuiContext& context, const std::filesystem::path& projectFolder) {
    // If the rules document cannot be read, the view is drawn without setMap, so the report still
    // gets an image.
    const auto rules =
        project::DocumentReader::open(project::projectFiles(projectFolder).etherNetIpRules);
    ExchangeMapView view(context);
    if (rules) view.setMap(image::exchangeMap(*rules));
    // Sized to its preferred size before grabbing, since an offscreen view has no size of its own.
    view.resize(view.sizeHint());
    return view.grab().toImage();
}

Status writePdf(const GuiContext& context, const std::filesystem::path& projectFolder,
                const std::string& html, const std::filesystem::path& target) {
    QTextDocument document;
    // The image is registered under a name the img tag below refers to, so no file is needed.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("map:exchange")),
                         mapImage(context, projectFolder));
    QString page = QString::fromStdString(html);
    // Every occurrence of the core's placeholder becomes the img tag, drawn 600 pixels wide.
    page.replace(QString::fromLatin1(report::kMapPlaceholder.data(),
                                     static_cast<qsizetype>(report::kMapPlaceholder.size())),
                 QStringLiteral("<img src=\"map:exchange\" width=\"600\">"));
    document.setHtml(page);
    QBuffer buffer;
    // The PDF is assembled in memory and only then written, so the target is replaced in one step.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        // A document without its own page size is laid out on the writer's
        // pages and printed with page numbers.
        document.print(&writer);
    }
    // Read after the writer's scope has closed, so the PDF in the buffer is finished.
    const QByteArray& bytes = buffer.data();
    return io::writeFileAtomic(
        target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

Status exportReport(const GuiContext& context, const std::filesystem::path& projectFolder,
                    const std::filesystem::path& target) {
    report::ReportOptions options;
    options.date =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    // The comparison is on the upper-cased extension: "report.Pdf" gives ".PDF" and a PDF.
    const bool pdf = text::upperAscii(target.extension().string()) == ".PDF";
    // HTML output gets the map as SVG; for PDF the placeholder is filled with the drawn image.
    options.svgMap = !pdf;
    const auto html =
        report::commissioningReportHtml(projectFolder, context.state.texts(), options);
    // A failure to build the page is returned before any file is touched.
    if (!html) return html.error();
    if (pdf) return writePdf(context, projectFolder, *html, target);
    return io::writeFileAtomic(target, *html);
}

}  // namespace sw::gui
