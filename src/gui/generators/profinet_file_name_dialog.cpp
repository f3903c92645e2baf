/*
 * Builds the GSDML file-name form. The name appears as three parts side by side, each with a
 * caption above it: a fixed first part, an editable middle part and a second fixed part derived
 * from the date given at construction. OK, or Return in the edit box, combines the typed text with
 * that date through the core's gsdmlFileName, stores the result in nameFileXml_ and accepts.
 * Cancel rejects and leaves the last name unchanged. The form joins the language registry and
 * applies its texts once at construction.
 */
#include "gui/generators/profinet_file_name_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/generators/profinet_gsdml.h"
#include "core/lang/text_id.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

// Every label gets an object name. Labels created without text are filled in later by Set_Lang.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TFProfinetFileName::TFProfinetFileName(GuiContext& context, const generators::LocalDateTime& date,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      date_(date) {
    setObjectName(QStringLiteral("TFProfinetFileName"));
    applyFormLook(this);
    setModal(true);
    // The size is fixed, matching the fixed-size window hint, so the layouts only share out space
    // inside 540 by 205 pixels.
    setFixedSize(540, 205);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);
    selectLabel_ = addLabel(this, "L_Select_File_Name");
    fixed1Label_ = addLabel(this, "L_Fix_Part1");
    userLabel_ = addLabel(this, "L_User_Part");
    fixed2Label_ = addLabel(this, "L_Fix_Part2");
    // Set_Lang never touches the two fixed parts. The second one is derived from date_, so it
    // stays the same for the life of the form.
    auto* fixed1 = addLabel(this, "L_XML_Fix1", toQString(generators::kGsdmlFixedPart1));
    auto* fixed2 = addLabel(this, "L_XML_Fix2", toQString(generators::gsdmlFixedPart2(date_)));
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("E_XML_User"));

    // Fixed part, typed part and fixed part read as one name from left to right.
    auto* parts = new QGridLayout;
    parts->setHorizontalSpacing(2);
    parts->setVerticalSpacing(2);
    parts->addWidget(fixed1Label_, 0, 0);
    parts->addWidget(userLabel_, 0, 1);
    parts->addWidget(fixed2Label_, 0, 2);
    parts->addWidget(fixed1, 1, 0);
    parts->addWidget(user_, 1, 1);
    parts->addWidget(fixed2, 1, 2);
    // Only the middle column stretches, so any extra width goes to the edit box while the fixed
    // parts keep their natural width.
    parts->setColumnStretch(1, 1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 2, 16, 4);
    body->setSpacing(8);
    body->addWidget(selectLabel_);
    body->addLayout(parts);
    // The stretch keeps the prompt and the name rows at the top, with the spare height above the
    // button band.
    body->addStretch(1);
    stackBands(this, title_, body, buttons_);

    // Return in the edit box builds the name and accepts, exactly as the OK button does.
    connect(user_, &QLineEdit::returnPressed, this, &TFProfinetFileName::Btn_OKClick);
    connect(buttons_.ok, &QPushButton::clicked, this, &TFProfinetFileName::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    joinLanguageRegistry(context_.forms);
    // The qualified call names this class's Set_Lang explicitly, so the texts are in place before
    // the form is first shown.
    TFProfinetFileName::Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
    applyFrameTexts(this, title_, buttons_, context_, {900, 901, 902, 903, 909, 910});
    selectLabel_->setText(context_.text(TextId::ProfinetFileNameSelectTheProfinetXmlFile));
    fixed1Label_->setText(context_.text(TextId::ProfinetFileNameFixedPart));
    userLabel_->setText(context_.text(TextId::ProfinetFileNameUserPart));
    fixed2Label_->setText(context_.text(TextId::ProfinetFileNameFixedPart907));
    user_->setToolTip(context_.text(TextId::ProfinetFileNameInsertHereTheUserPart));
}

void TFProfinetFileName::Btn_OKClick() {
    // The name is rebuilt on each OK from the current text and date_. An empty typed part is
    // passed on as it is.
    nameFileXml_ = toQString(generators::gsdmlFileName(user_->text().toStdString(), date_));
    accept();
}

}  // namespace sw::gui
