#pragma once
// The common look of the program's forms: background colour, font, the title
// band with the software code and the form's description, the button band,
// and the flat buttons that turn yellow when hovered and orange when pressed.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace sw::gui {

inline const QColor kFormBackground(248, 247, 237);
inline const QColor kPressedButton(255, 128, 0);
inline const QColor kHoveredButton(255, 255, 0);

// Background colour and Verdana 8 pt on a top-level form.
void applyFormLook(QWidget* form);

// A flat button: left-aligned caption when `leftAligned`, hover and press colours.
QPushButton* makeFlatButton(QWidget* parent, const QString& objectName, bool leftAligned = false);

// The 69-pixel title band `P_Title` with `L_SW_Code` (the software code, grey,
// 32-pixel Verdana) at 16, 8 and `L_SW_Desc` (bold) at 16, 42.
struct TitleBand {
    QWidget* band = nullptr;
    QLabel* code = nullptr;
    QLabel* description = nullptr;
};
TitleBand makeTitleBand(QWidget* parent);

// The 40-pixel button band `P_Button` with `Btn_OK` and `Btn_Cancel` (110 x 28,
// right-aligned). Neither button is a default button: Enter keeps its meaning
// in the field that has the focus.
struct ButtonBand {
    QWidget* band = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
ButtonBand makeButtonBand(QWidget* parent);

// Stacks the title band, `body` (which takes the spare height) and the button
// band as the whole of `form`, edge to edge.
void stackForm(QWidget* form, const TitleBand& title, QWidget* body, const ButtonBand& buttons);

}  // namespace sw::gui

namespace sw::gui {
// Sets the text of a label placed by position and sizes the label to it.
void setLabelText(QLabel* label, const QString& text);
}  // namespace sw::gui
