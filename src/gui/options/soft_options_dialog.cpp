/*
 * Builds and runs the software options dialog: three tabs for language, internet connection and
 * table behaviour, above an OK/Cancel band. Each showing reloads the offered language files and
 * the stored flags into the controls, and the language tab lists the languages a page at a time
 * behind Previous and Next. Picking a language asks first, then previews it through the
 * application state and has the form registry retranslate every form, while languagePreviewed_
 * records that reject must load the stored language back. OK writes the language and the four
 * flags into the state. The update button starts an asynchronous version check, whose answer
 * appears as a link or a plain note.
 */
#include "gui/options/soft_options_dialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/lang/text_id.h"
#include "core/options/language_list.h"
#include "gui/app/clickable_label.h"
#include "gui/app/qt_text.h"
#include "gui/options/version_checker.h"

namespace sw::gui {

namespace {

// Slots per page come from the options core, so the paging here and languageNameAt count the same
// way.
constexpr int kSlots = options::kLanguageSlotsPerPage;
constexpr QSize kDesignedSize(509, 373);
// The right column of language slots starts 220 pixels right of the left one.
constexpr int kSlotNameWidth = 220 - 48 - 2 * 8;

QCheckBox* makeCheckBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

TFSoftOptions::TFSoftOptions(GuiContext& context, VersionChecker& checker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      checker_(checker) {
    setObjectName(QStringLiteral("TFSoftOptions"));
    applyFormLook(this);
    setModal(true);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PC_Options"));
    // Every tab title whole: the tab bar asks for the width of all of them.
    tabs_->tabBar()->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    languageTab_ = new QWidget;
    languageTab_->setObjectName(QStringLiteral("TS_Language"));
    connectionTab_ = new QWidget;
    connectionTab_->setObjectName(QStringLiteral("TS_Con_Options"));
    settingsTab_ = new QWidget;
    settingsTab_->setObjectName(QStringLiteral("TS_Soft_Settings"));
    // The tabs start untitled; Set_Lang gives them their texts.
    tabs_->addTab(languageTab_, QString());
    tabs_->addTab(connectionTab_, QString());
    tabs_->addTab(settingsTab_, QString());
    buildLanguagePage(languageTab_);
    buildConnectionPage(connectionTab_);
    buildSettingsPage(settingsTab_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_.band);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(8, 0, 8, 0);
    middle->addWidget(tabs_);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons_.band);

    connect(buttons_.ok, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Registered so that a language change reaches this dialog too. The qualified call then fills
    // every text once; the qualification keeps the call on this class while it is still being
    // constructed.
    joinLanguageRegistry(context_.forms);
    TFSoftOptions::Set_Lang();
}

void TFSoftOptions::buildLanguagePage(QWidget* page) {
    selLang_ = new QLabel(page);
    selLang_->setObjectName(QStringLiteral("L_Sel_Lang"));

    // Six slots in two columns of three: a 48 x 48 flag and the name beside it.
    auto* slotGrid = new QGridLayout;
    slotGrid->setHorizontalSpacing(8);
    slotGrid->setVerticalSpacing(8);
    // Slot k of the grid is number k + 1 to LangClick, which counts from 1.
    for (int k = 0; k < kSlots; ++k) {
        auto* flag = new ClickableLabel(page);
        flag->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        flag->setFixedSize(48, 48);
        flag->setScaledContents(true);
        flag->setCursor(Qt::PointingHandCursor);
        auto* name = new ClickableLabel(page);
        name->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        name->setMinimumWidth(kSlotNameWidth);
        name->setCursor(Qt::PointingHandCursor);
        for (ClickableLabel* control : {flag, name}) {
            // The flag and the name pick the same slot, so a language without a flag picture can
            // still be clicked by its name.
            connect(control, &ClickableLabel::clicked, this, [this, k]() { LangClick(k + 1); });
        }
        // A hidden flag keeps its room, so the names stay in line.
        QSizePolicy keepRoom = flag->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        flag->setSizePolicy(keepRoom);
        // Slots 0 to 2 fill the left column (grid columns 0 and 1) from top to bottom, and slots 3
        // to 5 fill the right one (columns 2 and 3); for example, k = 4 lands in row 1, column 2.
        const int row = k % 3;
        const int column = k < 3 ? 0 : 2;
        slotGrid->addWidget(flag, row, column);
        slotGrid->addWidget(name, row, column + 1);
        flags_[static_cast<std::size_t>(k)] = flag;
        names_[static_cast<std::size_t>(k)] = name;
    }
    // The empty column 4 takes the spare width, so both slot columns stay packed to the left.
    slotGrid->setColumnStretch(4, 1);

    prev_ = makeFlatButton(page, QStringLiteral("Btn_Prev"));
    next_ = makeFlatButton(page, QStringLiteral("Btn_Next"));
    pageLang_ = new QLabel(page);
    pageLang_->setObjectName(QStringLiteral("L_Page_Lang"));
    pageLang_->setAlignment(Qt::AlignCenter);
    // Hidden paging buttons keep their room, so the page label stays centred on the first and last
    // pages.
    for (QPushButton* button : {prev_, next_}) {
        button->setMinimumSize(90, 24);
        QSizePolicy keepRoom = button->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        button->setSizePolicy(keepRoom);
    }
    auto* paging = new QHBoxLayout;
    paging->addWidget(prev_);
    paging->addWidget(pageLang_, 1);
    paging->addWidget(next_);
    connect(prev_, &QPushButton::clicked, this, [this]() { Btn_NextClick(false); });
    connect(next_, &QPushButton::clicked, this, [this]() { Btn_NextClick(true); });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(10);
    layout->addWidget(selLang_);
    auto* slotsIndented = new QHBoxLayout;
    slotsIndented->setContentsMargins(24, 0, 0, 0);
    slotsIndented->addLayout(slotGrid);
    layout->addLayout(slotsIndented);
    layout->addStretch(1);
    layout->addLayout(paging);
}

void TFSoftOptions::buildConnectionPage(QWidget* page) {
    enCon_ = makeCheckBox(page, "CB_En_Con");
    update_ = makeCheckBox(page, "CB_Update");
    checkUpdate_ = makeFlatButton(page, QStringLiteral("Btn_Check_Update"));
    checkUpdateLink_ = new QLabel(page);
    checkUpdateLink_->setObjectName(QStringLiteral("LL_Check_Update"));
    // Links are opened by the handler below, not by the label itself.
    checkUpdateLink_->setOpenExternalLinks(false);
    connect(checkUpdateLink_, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

    auto* indented = new QVBoxLayout;
    indented->setContentsMargins(24, 0, 0, 0);
    indented->setSpacing(8);
    indented->addWidget(update_);
    auto* checkRow = new QHBoxLayout;
    checkUpdate_->setMinimumSize(200, 28);
    checkRow->addWidget(checkUpdate_);
    checkRow->addStretch(1);
    indented->addLayout(checkRow);
    indented->addWidget(checkUpdateLink_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(enCon_);
    layout->addLayout(indented);
    layout->addStretch(1);

    // A change to either box recomputes which of the dependent controls are enabled.
    for (QCheckBox* box : {enCon_, update_}) {
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    }
    connect(checkUpdate_, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
}

void TFSoftOptions::buildSettingsPage(QWidget* page) {
    jumpTable_ = makeCheckBox(page, "CB_Soft_Set_Jump_Table");
    autoSize_ = makeCheckBox(page, "CB_DoubleClick_Auto_Size");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(jumpTable_);
    layout->addWidget(autoSize_);
    layout->addStretch(1);
}

void TFSoftOptions::Set_Lang() {
    setWindowTitle(context_.text(TextId::OptionsSoftwareOptions));
    setLabelText(title_.description, context_.text(TextId::OptionsSoftwareOptions301));
    tabs_->setTabText(tabs_->indexOf(languageTab_), context_.text(TextId::OptionsLanguage));
    tabs_->setTabText(tabs_->indexOf(connectionTab_),
                      context_.text(TextId::OptionsConnectionOptions));
    tabs_->setTabText(tabs_->indexOf(settingsTab_), context_.text(TextId::OptionsSoftwareSettings));
    selLang_->setText(context_.text(TextId::OptionsSelectedLanguage));
    // This is a placeholder reading page 1 of 1; showLanguageLabels puts in the real page numbers
    // once the list is loaded.
    pageLang_->setText(context_.text(TextId::OptionsPage) + QStringLiteral("1") +
                       context_.text(TextId::OptionsText306) + QStringLiteral("1"));
    prev_->setText(context_.text(TextId::OptionsPrevious));
    next_->setText(context_.text(TextId::OptionsNext));
    enCon_->setText(context_.text(TextId::OptionsEnableInternetConnection));
    update_->setText(context_.text(TextId::OptionsCheckSoftwareUpdateAtStart));
    checkUpdate_->setText(context_.text(TextId::OptionsCheckAvailableUpdate));
    buttons_.ok->setText(context_.text(TextId::OptionsOk));
    buttons_.cancel->setText(context_.text(TextId::OptionsCancel));
    jumpTable_->setText(context_.text(TextId::OptionsJumpIntoNextFieldIn));
    autoSize_->setText(context_.text(TextId::OptionsEnableAutoSizeOfTable));
    fitFixedSize(this, kDesignedSize);
}

void TFSoftOptions::showEvent(QShowEvent* event) {
    const app::AppState& state = context_.state;
    // Each showing starts from the stored language with nothing previewed, so a Cancel in this
    // showing has nothing earlier to undo.
    languageInUse_ = QString::fromStdString(state.language);
    languagePreviewed_ = false;
    Create_Lang_List();
    // Runs both before and after the boxes take the stored flags; the second call is the one that
    // matches those flags.
    Update_CheckBox();
    // The answer of an earlier check stays hidden until a new check answers.
    checkUpdateLink_->hide();
    tabs_->setCurrentWidget(languageTab_);
    enCon_->setChecked(state.flags.internetEnabled);
    update_->setChecked(state.flags.updateCheckAtStart);
    jumpTable_->setChecked(state.flags.jumpIntoNextField);
    autoSize_->setChecked(state.flags.doubleClickAutoSize);
    Update_CheckBox();
    QDialog::showEvent(event);
}

void TFSoftOptions::Create_Lang_List() {
    // Reread from the language folder on every showing, and the view returns to page 1.
    languages_ = options::offeredLanguageFiles(context_.state.languageFolder());
    showPage_ = 1;
    Update_Lang_Page(1);
}

int TFSoftOptions::pageCount() const { return options::languagePageCount(languages_.size()); }

void TFSoftOptions::showLanguageLabels() {
    // Unlike Set_Lang, these texts carry the current language name and the real page numbers, such
    // as page 2 of 3.
    selLang_->setText(context_.text(TextId::OptionsSelectedLanguage) + languageInUse_);
    pageLang_->setText(context_.text(TextId::OptionsPage) + QString::number(showPage_) +
                       context_.text(TextId::OptionsText306) + QString::number(pageCount()));
    fitFixedSize(this, kDesignedSize);
}

void TFSoftOptions::Update_Lang_Page(int page) {
    showPage_ = page;
    showLanguageLabels();
    // Previous is hidden on page 1 and Next on the last page; with exactly one page, both are
    // hidden.
    prev_->setVisible(page != 1);
    next_->setVisible(page != pageCount());
    const int shown = options::languageSlotsOnPage(languages_.size(), page);
    const std::filesystem::path folder = context_.state.languageFolder();
    for (int k = 1; k <= kSlots; ++k) {
        ClickableLabel* flag = flags_[static_cast<std::size_t>(k - 1)];
        ClickableLabel* name = names_[static_cast<std::size_t>(k - 1)];
        // Slots beyond the number of languages on this page are hidden, both flag and name.
        if (k > shown) {
            flag->hide();
            name->hide();
            continue;
        }
        const std::string language = options::languageNameAt(languages_, page, k);
        name->setText(QString::fromStdString(language));
        name->show();
        const std::filesystem::path picture = options::flagPicturePath(folder, language);
        // An empty path gives an empty file name, so the pixmap stays null and the flag is hidden
        // below.
        const QPixmap pixmap(picture.empty() ? QString()
                                             : QString::fromStdString(picture.string()));
        flag->setPixmap(pixmap);
        // A picture that is missing or cannot be read leaves the label alone.
        flag->setVisible(!pixmap.isNull());
    }
    fitFixedSize(this, kDesignedSize);
}

void TFSoftOptions::Btn_NextClick(bool forward) {
    // Moves at most one page and never past either end; the page is redrawn even when it did not
    // move.
    if (forward && pageCount() >= showPage_ + 1) {
        ++showPage_;
    } else if (!forward && showPage_ >= 2) {
        --showPage_;
    }
    Update_Lang_Page(showPage_);
}

void TFSoftOptions::LangClick(int slot) {
    const std::string name = options::languageNameAt(languages_, showPage_, slot);
    // An empty name means the slot holds no language on this page, and the click is ignored.
    if (name.empty()) return;
    const std::string question =
        context_.state.text(TextId::OptionsDoYouWantToChange) + languageInUse_.toStdString() +
        context_.state.text(TextId::OptionsTo) + name + context_.state.text(TextId::OptionsText318);
    // On No, nothing changes. On Yes, the name becomes current even if loading it fails; the error
    // is shown and the forms are still retranslated.
    if (!context_.prompter.ask(Message{MessageKind::Question, question})) return;
    languageInUse_ = QString::fromStdString(name);
    languagePreviewed_ = true;
    if (const Status loaded = context_.state.previewLanguage(name); !loaded) {
        context_.prompter.show(Message{MessageKind::Error, loaded.error().message});
    }
    // Every registered form, this one included, takes the new texts; showLanguageLabels then adds
    // back the language name and page numbers that Set_Lang leaves generic.
    context_.forms.Change_Language();
    showLanguageLabels();
}

void TFSoftOptions::Update_CheckBox() {
    // Without the connection, the update box and the button are both disabled. The last line
    // decides the button in every case: it is enabled only when the update box is enabled and
    // ticked.
    if (enCon_->isChecked()) {
        update_->setEnabled(true);
    } else {
        update_->setEnabled(false);
        checkUpdate_->setEnabled(false);
    }
    checkUpdate_->setEnabled(update_->isEnabled() && update_->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    // The dialog may be destroyed before the reply arrives; the guarded pointer then becomes null
    // and turns the late answer into a no-op.
    QPointer<TFSoftOptions> self(this);
    checker_.Check_Version([self](bool newer) {
        if (!self) return;
        if (newer) {
            // Rich text makes the link clickable through the linkActivated handler; the no-update
            // answer switches the label back to plain text.
            self->checkUpdateLink_->setTextFormat(Qt::RichText);
            self->checkUpdateLink_->setText(
                linkHtml(self->checker_.downloadPageUrl(),
                         self->context_.text(TextId::OptionsNewVersionAvailableClickHere)));
        } else {
            self->checkUpdateLink_->setTextFormat(Qt::PlainText);
            self->checkUpdateLink_->setText(self->context_.text(TextId::OptionsNoUpdateAvailable));
        }
        self->checkUpdateLink_->show();
    });
}

void TFSoftOptions::reject() {
    // Cancel, Escape and the close button take back a language picked during
    // this showing: every form shows the stored language again.
    if (languagePreviewed_) {
        languagePreviewed_ = false;
        // Reloads the stored language, which only OK changes, and then retranslates every form.
        if (const Status loaded = context_.state.loadLanguage(); !loaded) {
            context_.prompter.show(Message{MessageKind::Error, loaded.error().message});
        }
        context_.forms.Change_Language();
    }
    QDialog::reject();
}

void TFSoftOptions::Btn_OKClick() {
    app::AppState& state = context_.state;
    // Only here do the stored language and flags change; nothing in this method saves them.
    state.language = languageInUse_.toStdString();
    state.flags.internetEnabled = enCon_->isChecked();
    // A disabled box still counts with its tick.
    state.flags.updateCheckAtStart = update_->isChecked();
    state.flags.jumpIntoNextField = jumpTable_->isChecked();
    state.flags.doubleClickAutoSize = autoSize_->isChecked();
    // accept does not pass through reject, so the previewed language stays loaded and now matches
    // the stored one.
    accept();
}

}  // namespace sw::gui
