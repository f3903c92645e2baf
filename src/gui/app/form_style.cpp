#include "gui/app/form_style.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "core/app/app_state.h"
#include "gui/app/qt_text.h"

// The pictures live in a static library; its resources must be registered
// by hand before the first form uses them.
static void registerResources() { Q_INIT_RESOURCE(icons); }

namespace sw::gui {

namespace {

QString flatButtonSheet(bool leftAligned) {
    return QStringLiteral(
               "QPushButton { background-color: rgb(238, 236, 222); border: 1px solid rgb(190, "
               "188, 175); border-radius: 2px; padding: 2px 8px; text-align: %1; }"
               "QPushButton:hover { background-color: %2; }"
               "QPushButton:pressed { background-color: %3; }"
               "QPushButton:disabled { color: rgb(150, 150, 150); }")
        .arg(leftAligned ? QStringLiteral("left") : QStringLiteral("center"),
             kHoveredButton.name(), kPressedButton.name());
}

}  // namespace

void applyFormLook(QWidget* form) {
    static const bool registered = (registerResources(), true);
    (void)registered;
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, kFormBackground);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    form->setFont(font);
}

QPushButton* makeFlatButton(QWidget* parent, const QString& objectName, bool leftAligned) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setStyleSheet(flatButtonSheet(leftAligned));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

TitleBand makeTitleBand(QWidget* parent) {
    TitleBand title;
    title.band = new QWidget(parent);
    title.band->setObjectName(QStringLiteral("P_Title"));
    title.band->setFixedHeight(69);

    title.code = new QLabel(toQString(app::kSoftwareCode), title.band);
    title.code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont codeFont(QStringLiteral("Verdana"));
    codeFont.setPixelSize(32);
    title.code->setFont(codeFont);
    title.code->setStyleSheet(QStringLiteral("color: gray;"));
    title.code->move(16, 8);
    title.code->adjustSize();

    title.description = new QLabel(title.band);
    title.description->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont descFont = title.description->font();
    descFont.setBold(true);
    title.description->setFont(descFont);
    title.description->setStyleSheet(QStringLiteral("color: gray;"));
    title.description->move(16, 42);
    return title;
}

ButtonBand makeButtonBand(QWidget* parent) {
    ButtonBand buttons;
    buttons.band = new QWidget(parent);
    buttons.band->setObjectName(QStringLiteral("P_Button"));
    buttons.band->setFixedHeight(40);
    auto* layout = new QHBoxLayout(buttons.band);
    layout->setContentsMargins(8, 6, 14, 6);
    layout->setSpacing(8);
    layout->addStretch(1);
    buttons.ok = makeFlatButton(buttons.band, QStringLiteral("Btn_OK"));
    buttons.cancel = makeFlatButton(buttons.band, QStringLiteral("Btn_Cancel"));
    for (QPushButton* button : {buttons.ok, buttons.cancel}) {
        button->setFixedSize(110, 28);
        layout->addWidget(button);
    }
    return buttons;
}

void stackForm(QWidget* form, const TitleBand& title, QWidget* body, const ButtonBand& buttons) {
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title.band);
    layout->addWidget(body, 1);
    layout->addWidget(buttons.band);
}

}  // namespace sw::gui

namespace sw::gui {
void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
}  // namespace sw::gui
