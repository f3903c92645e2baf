#pragma once
// The program's colours, in one place: every widget takes its colours from
// here, either as a QColor or as a style-sheet colour rule.

#include <QColor>
#include <QString>

namespace sw::gui {

inline const QColor kFormBackground(248, 247, 237);
inline const QColor kPressedButton(255, 128, 0);
inline const QColor kHoveredButton(255, 255, 0);
inline const QColor kButtonFace(238, 236, 222);
inline const QColor kButtonBorder(190, 188, 175);
inline const QColor kDisabledText(150, 150, 150);
inline const QColor kPanelHeader(232, 230, 216);
inline const QColor kRuleLine(192, 192, 192);  // separators and panel borders
inline const QColor kText(0, 0, 0);
inline const QColor kDimText(128, 128, 128);  // captions, title band, secondary labels
inline const QColor kSoftText(64, 64, 64);
inline const QColor kLinkText(0, 0, 255);

// "color: #rrggbb;": a widget's text colour as a style sheet.
inline QString textColorSheet(const QColor& color) {
    return QStringLiteral("color: %1;").arg(color.name());
}

}  // namespace sw::gui
