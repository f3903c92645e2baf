#pragma once
// Text conversions at the edge between the core (UTF-8 std::string) and Qt.

#include <QString>
#include <string_view>

namespace sw::gui {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Rich text of a link label: `text` linking to `url`.
inline QString linkHtml(const QString& url, const QString& text) {
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

}  // namespace sw::gui
