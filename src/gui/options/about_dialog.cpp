/*
 * Builds the fixed-size modal About box from labels at fixed positions. The logo and the web
 * address both open the maker's home page, which is taken from the version checker. The identity
 * labels are filled from constants on each showing rather than at construction. Each showing also
 * puts in the application folder, elided in the middle, with the full path as its tooltip.
 */
#include "gui/options/about_dialog.h"
#include "gui/app/palette.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "core/app/app_state.h"
#include "core/options/version_check.h"
#include "gui/app/clickable_label.h"
#include "gui/app/form_style.h"
#include "gui/app/qt_text.h"
#include "gui/options/version_checker.h"

namespace sw::gui {

namespace {

// Places a label with its top-left corner at a fixed point and sizes it to its starting text,
// which is empty for the labels that showEvent fills.
QLabel* placeLabel(QWidget* parent, const char* name, int left, int top, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

TFAbout::TFAbout(const app::AppState& state, const VersionChecker& site, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      site_(site) {
    setObjectName(QStringLiteral("TFAbout"));
    applyFormLook(this);
    setModal(true);
    setFixedSize(425, 148);
    setWindowTitle(QStringLiteral("About"));
    // Every label starts in the soft text colour; the folder and web labels override it with their
    // own sheets.
    setStyleSheet(QStringLiteral("QLabel { %1 }").arg(textColorSheet(kSoftText)));

    auto* logo = new ClickableLabel(this);
    logo->setObjectName(QStringLiteral("Image2"));
    logo->setGeometry(32, 24, 81, 81);
    logo->setPixmap(QPixmap(QStringLiteral(":/icons/logo.png")));
    logo->setScaledContents(true);
    logo->setCursor(Qt::PointingHandCursor);
    connect(logo, &ClickableLabel::clicked, this, &TFAbout::openHomePage);

    QLabel* name = placeLabel(this, "Label1", 128, 24, QStringLiteral("Software Tessaro "));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSize(10);
    name->setFont(nameFont);
    // Sized again because the bold, larger font widens the text that placeLabel measured.
    name->adjustSize();

    description_ = placeLabel(this, "Label2", 128, 39);
    placeLabel(this, "Label6", 128, 62, QStringLiteral("Software Code : "));
    code_ = placeLabel(this, "Label9", 240, 62);
    placeLabel(this, "Label3", 128, 77, QStringLiteral("Version :"));
    version_ = placeLabel(this, "Label10", 240, 77);
    placeLabel(this, "Label8", 128, 93, QStringLiteral("Document Code :"));
    documentCode_ = placeLabel(this, "Label12", 240, 93);

    // Where the program keeps its folders and settings: the executable's
    // folder, or the per-user data folder when that one is not writable.
    folder_ = placeLabel(this, "L_App_Folder", 128, 113);
    folder_->setStyleSheet(textColorSheet(kDimText));

    QPushButton* ok = makeFlatButton(this, QStringLiteral("LbButton1"));
    ok->setText(QStringLiteral("OK"));
    ok->setGeometry(32, 115, 81, 22);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setDefault(true);  // Enter closes the box

    auto* web = new ClickableLabel(toQString(options::kMakerWebText), this);
    web->setObjectName(QStringLiteral("Label4"));
    QFont webFont = web->font();
    webFont.setUnderline(true);
    web->setFont(webFont);
    web->setStyleSheet(textColorSheet(kLinkText));
    web->setCursor(Qt::PointingHandCursor);
    web->adjustSize();
    // Right-aligned to the box edge; the stated position leaves too little
    // room for the address in larger fonts.
    web->move(std::min(316, width() - web->width() - 8), 131);
    connect(web, &ClickableLabel::clicked, this, &TFAbout::openHomePage);
}

void TFAbout::showEvent(QShowEvent* event) {
    setLabelText(description_, toQString(app::kSoftwareDescription));
    setLabelText(code_, toQString(options::kProgramCode));
    setLabelText(version_, toQString(options::kRunningVersion));
    setLabelText(documentCode_, toQString(options::kDocumentCode));
    const QString folder = QString::fromStdString(state_.applicationFolder().string());
    folder_->setToolTip(folder);
    // Middle elision keeps both the start and the end of the path readable; 280 pixels from x =
    // 128 ends at 408, inside the box.
    setLabelText(folder_, folder_->fontMetrics().elidedText(folder, Qt::ElideMiddle, 280));
    // Reapplied after the texts change, so the box keeps its designed 425 x 148 size.
    setFixedSize(425, 148);
    QDialog::showEvent(event);
}

// Both the logo and the web address end up here; the address comes from the checker, so pointing
// the checker at another site moves it too.
void TFAbout::openHomePage() { QDesktopServices::openUrl(QUrl(site_.homePageUrl())); }

}  // namespace sw::gui
