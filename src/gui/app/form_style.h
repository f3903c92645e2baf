#pragma once
// The common look of the program's forms: background colour, font, the title
// band with the software code and the form's description, the button band,
// and the flat buttons that turn yellow when hovered and orange when pressed.

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>

#include "gui/app/palette.h"

namespace sw::gui {

// Background colour and Verdana 8 pt on a top-level form.
void applyFormLook(QWidget* form);

// A flat button: left-aligned caption when `leftAligned`, hover and press colours.
QPushButton* makeFlatButton(QWidget* parent, const QString& objectName, bool leftAligned = false);

// A band button 28 pixels high and at least `width` wide: a longer caption
// makes it wider (the band's layout gives it the room).
void sizeBandButton(QPushButton* button, int width);

// The 69-pixel title band `P_Title` with `L_SW_Code` (the software code, grey,
// 32-pixel Verdana) at 16, 8 and `L_SW_Desc` (bold) at 16, 42, laid out so
// that the band asks for the width its description needs.
struct TitleBand {
    QWidget* band = nullptr;
    QLabel* code = nullptr;
    QLabel* description = nullptr;
};
TitleBand makeTitleBand(QWidget* parent);

// The 40-pixel button band `P_Button`: flat buttons 28 pixels high, 8 apart,
// right-aligned 15 pixels from the edge, in the order given (which is also
// their tab order). Each entry names the button and its least width; a
// longer caption makes the button wider. None is a
// default button: Enter keeps its meaning in the field that has the focus.
struct BandButton {
    const char* objectName;
    int width;
};
QWidget* makeButtonBand(QWidget* parent, std::initializer_list<BandButton> buttons);

// The usual band: `Btn_OK` and `Btn_Cancel`, 110 x 28 each.
struct ButtonBand {
    QWidget* band = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
ButtonBand makeButtonBand(QWidget* parent);

struct GuiContext;

// The string-table indexes of the texts of a dialog's frame: its caption, the
// description in its title band, and the captions and hints of OK and Cancel.
struct FrameTexts {
    int caption;
    int description;
    int ok;
    int cancel;
    int okHint;
    int cancelHint;
};
void applyFrameTexts(QWidget* form, const TitleBand& title, const ButtonBand& buttons,
                     const GuiContext& context, const FrameTexts& texts);

// Lays a form out top to bottom: the title band, `body` taking all spare
// room, the button band.
void stackBands(QWidget* form, const TitleBand& title, QWidget* body, const ButtonBand& buttons);
// The same with the body given as a layout of its own.
void stackBands(QWidget* form, const TitleBand& title, QLayout* body, const ButtonBand& buttons);

// Fixes a laid-out form at its designed size, or larger where its contents
// need more room (a translated caption, a long name). Call it again after
// the texts change. `fixed` says which sides stay fixed.
// Brings the cached sizes of a form's layouts up to date with its texts.
void refreshLayouts(QWidget* form);
void fitFixedSize(QWidget* form, QSize designed,
                  Qt::Orientations fixed = Qt::Horizontal | Qt::Vertical);

// Sets the text of a label placed by position and sizes the label to it.
void setLabelText(QLabel* label, const QString& text);

}  // namespace sw::gui
