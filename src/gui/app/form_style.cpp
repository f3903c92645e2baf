/*
 * Gives the program's forms a shared look: a palette and font, flat buttons styled by a generated
 * sheet, a title band and a button band. Helpers then stack these bands into a form and fit the
 * form to its laid-out size. A caller builds the bands, puts texts into them with applyFrameTexts
 * or setLabelText, stacks them with stackBands, and then calls fitFixedSize. fitFixedSize first
 * refreshes the cached layout sizes, so a longer translated text widens the form. FlatButton
 * reports its least width through its size hints, so a band button keeps its designed width but
 * still grows for a longer caption.
 */
#include "gui/app/form_style.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/app_state.h"
#include "gui/app/gui_context.h"
#include "gui/app/qt_text.h"

// The pictures live in a static library; its resources must be registered
// by hand before the first form uses them.
static void registerResources() { Q_INIT_RESOURCE(icons); }

namespace sw::gui {

namespace {

// The multi-argument arg fills %1 to %6 in order: the alignment goes into text-align, then the
// face, border, hover, pressed and disabled-text colours.
QString flatButtonSheet(bool leftAligned) {
    return QStringLiteral(
               "QPushButton { background-color: %2; border: 1px solid %3; border-radius: 2px; "
               "padding: 2px 8px; text-align: %1; }"
               "QPushButton:hover { background-color: %4; }"
               "QPushButton:pressed { background-color: %5; }"
               "QPushButton:disabled { color: %6; }")
        .arg(leftAligned ? QStringLiteral("left") : QStringLiteral("center"), kButtonFace.name(),
             kButtonBorder.name(), kHoveredButton.name(), kPressedButton.name(),
             kDisabledText.name());
}

// A flat button that asks for at least its designed width. (A minimum width
// would let a layout squeeze it below what its caption needs.)
class FlatButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // updateGeometry tells the enclosing layout that the hints changed, so the new width takes
    // effect at the next layout pass.
    void setLeastWidth(int width) {
        leastWidth_ = width;
        updateGeometry();
    }
    // Example: with a least width of 110, a caption needing 80 pixels gives a hint of 110, and one
    // needing 140 gives 140.
    QSize sizeHint() const override {
        QSize hint = QPushButton::sizeHint();
        hint.setWidth(std::max(hint.width(), leastWidth_));
        return hint;
    }
    // Returning the full hint as the minimum stops a layout from squeezing the button below its
    // caption or its least width.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    // Zero until setLeastWidth runs, so the button keeps QPushButton's own hints.
    int leastWidth_ = 0;
};

}  // namespace

void applyFormLook(QWidget* form) {
    // A function-local static is initialised once, on the first call; the comma operator runs the
    // registration and yields true.
    static const bool registered = (registerResources(), true);
    (void)registered;
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, kFormBackground);
    form->setPalette(palette);
    // Without auto-fill the Window colour set above would not be painted behind the form's
    // children.
    form->setAutoFillBackground(true);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    form->setFont(font);
}

QPushButton* makeFlatButton(QWidget* parent, const QString& objectName, bool leftAligned) {
    auto* button = new FlatButton(parent);
    button->setObjectName(objectName);
    button->setStyleSheet(flatButtonSheet(leftAligned));
    // Neither flag is set, so in a dialog Enter does not click this button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void sizeBandButton(QPushButton* button, int width) {
    // Buttons made by makeFlatButton are FlatButtons and take the least width through their hints;
    // any other QPushButton falls back to a plain minimum width.
    if (auto* flat = dynamic_cast<FlatButton*>(button)) {
        flat->setLeastWidth(width);
    } else {
        button->setMinimumWidth(width);
    }
    // Only the width follows the caption; the height is always 28.
    button->setFixedHeight(28);
}

TitleBand makeTitleBand(QWidget* parent) {
    TitleBand title;
    title.band = new QWidget(parent);
    title.band->setObjectName(QStringLiteral("P_Title"));
    // The height is fixed; the layout below decides only the band's width.
    title.band->setFixedHeight(69);

    title.code = new QLabel(toQString(app::kSoftwareCode), title.band);
    title.code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont codeFont(QStringLiteral("Verdana"));
    codeFont.setPixelSize(32);
    title.code->setFont(codeFont);
    title.code->setStyleSheet(textColorSheet(kDimText));
    // The code has no descenders: 34 pixels from the top put the description
    // at 42.
    title.code->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title.code->setFixedHeight(34);

    title.description = new QLabel(title.band);
    title.description->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont descFont = title.description->font();
    descFont.setBold(true);
    title.description->setFont(descFont);
    title.description->setStyleSheet(textColorSheet(kDimText));

    // Laid out, so the band (and the form) is as wide as a translated
    // description needs.
    auto* layout = new QVBoxLayout(title.band);
    // Top margin 8, code height 34 and zero spacing put the description at 8 + 34 = 42; the left
    // margin 16 puts both labels at x 16.
    layout->setContentsMargins(16, 8, 16, 0);
    layout->setSpacing(0);
    layout->addWidget(title.code);
    layout->addWidget(title.description);
    // The stretch keeps both labels at the top when the band's fixed height is more than they
    // need.
    layout->addStretch(1);
    return title;
}

// The leading stretch pushes the buttons to the right; margins 6 + 28 + 6 fill the 40-pixel band
// exactly.
QWidget* makeButtonBand(QWidget* parent, std::initializer_list<BandButton> buttons) {
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("P_Button"));
    band->setFixedHeight(40);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 15, 6);
    layout->setSpacing(8);
    layout->addStretch(1);
    for (const BandButton& entry : buttons) {
        QPushButton* button = makeFlatButton(band, QString::fromLatin1(entry.objectName));
        sizeBandButton(button, entry.width);
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    return band;
}

ButtonBand makeButtonBand(QWidget* parent) {
    ButtonBand buttons;
    // The buttons are found again by the object names given here, so these names and the lookups
    // below must match.
    buttons.band = makeButtonBand(parent, {{"Btn_OK", 110}, {"Btn_Cancel", 110}});
    buttons.ok = buttons.band->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
    buttons.cancel = buttons.band->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"));
    return buttons;
}

// Polishing first puts the style-sheet sizes into the hints; updateGeometry and invalidate then
// drop every cached size, and activate recomputes the top layout at once.
void refreshLayouts(QWidget* form) {
    // Style sheets widen the controls once they are polished.
    form->ensurePolished();
    // Before a form is first shown, a changed text does not reach the cached
    // sizes of the layouts and of the laid-out widgets that hold them.
    for (QWidget* child : form->findChildren<QWidget*>()) child->updateGeometry();
    for (QLayout* layout : form->findChildren<QLayout*>()) layout->invalidate();
    if (QLayout* layout = form->layout()) layout->activate();
}

// Does nothing for a form without a layout. Example: designed 694 x 396 with a minimum of 720 x
// 380 gives 720 x 396.
void fitFixedSize(QWidget* form, QSize designed, Qt::Orientations fixed) {
    QLayout* layout = form->layout();
    if (layout == nullptr) return;
    refreshLayouts(form);
    const QSize size = designed.expandedTo(layout->totalMinimumSize());
    if (fixed.testFlag(Qt::Horizontal)) form->setFixedWidth(size.width());
    if (fixed.testFlag(Qt::Vertical)) form->setFixedHeight(size.height());
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// Sets texts only; the form's size follows when the caller runs fitFixedSize again.
void applyFrameTexts(QWidget* form, const TitleBand& title, const ButtonBand& buttons,
                     const GuiContext& context, const FrameTexts& texts) {
    form->setWindowTitle(context.text(texts.caption));
    setLabelText(title.description, context.text(texts.description));
    buttons.ok->setText(context.text(texts.ok));
    buttons.cancel->setText(context.text(texts.cancel));
    buttons.ok->setToolTip(context.text(texts.okHint));
    buttons.cancel->setToolTip(context.text(texts.cancelHint));
}

namespace {

// Zero margins and spacing let the bands run to the form's edges and touch each other.
QVBoxLayout* stackTitle(QWidget* form, const TitleBand& title) {
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title.band);
    return layout;
}

}  // namespace

void stackBands(QWidget* form, const TitleBand& title, QWidget* body, const ButtonBand& buttons) {
    QVBoxLayout* layout = stackTitle(form, title);
    // Both bands have fixed heights, so stretch 1 gives the body all the spare height.
    layout->addWidget(body, 1);
    layout->addWidget(buttons.band);
}

void stackBands(QWidget* form, const TitleBand& title, QLayout* body, const ButtonBand& buttons) {
    QVBoxLayout* layout = stackTitle(form, title);
    layout->addLayout(body, 1);
    layout->addWidget(buttons.band);
}

}  // namespace sw::gui
