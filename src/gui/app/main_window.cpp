/*
 * Builds and runs the main window: a title band with three icon buttons, a grid of step labels and
 * step buttons, the active project's name, a hidden update link and a web link. The window is
 * fixed at its designed 694 x 396 size, or larger where its texts need it. Every button's click
 * goes to Btn_Click, which dispatches by object name. Fixed buttons run built-in actions; any
 * other button shows an error while no project is active, and otherwise runs the action registered
 * under its name with setButtonAction. The constructor owns the form registry and the shared
 * context, builds the other dialogs once, and arms a timer for version checks. Settings are saved
 * on close and after the options dialog is accepted.
 */
#include "gui/app/main_window.h"
#include "gui/app/palette.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/text_id.h"
#include "core/options/version_check.h"
#include "gui/app/clickable_label.h"
#include "gui/app/editors.h"
#include "gui/app/form_style.h"
#include "gui/app/qt_text.h"
#include "gui/options/about_dialog.h"
#include "gui/options/soft_options_dialog.h"
#include "gui/options/version_checker.h"
#include "gui/pargen/par_gen_dialog.h"
#include "gui/project/new_project_dialog.h"
#include "gui/project/open_conf_dialog.h"

namespace sw::gui {

namespace {

constexpr int kClientWidth = 694;
constexpr int kStepLabelWidth = 56;  // step buttons start 80 pixels from the left
constexpr int kStepButtonWidth = 170;
constexpr int kStepButtonHeight = 36;
// This gives a client height of 244 + 152 = 396.
constexpr int kStep4ButtonTop = 244;
// The client height follows from the Step 4 row: its button top plus 152.
constexpr int kClientHeight = kStep4ButtonTop + 152;

// String-table indexes, used by showError and for the update link's text.
constexpr int kMsgProjectNotValid = 18;
constexpr int kMsgNewVersion = 19;

// Caption and hint indexes of every button; -1 for a button without caption.
struct ButtonTexts {
    const char* name;
    int caption;
    int hint;
};

// Set_Lang looks up each name with findChild, so every name here must be the object name of a
// button built in buildLayout.
constexpr ButtonTexts kButtonTexts[] = {
    {"Btn_Info", -1, 12},
    {"Btn_Opz", -1, 13},
    {"Btn_Close", -1, 14},
    {"Btn_New", 15, 22},
    {"Btn_Open", 16, 23},
    {"Btn_Prm_Gen", 20, 24},
    {"Btn_EtherNetIP_Access", 21, 25},
    {"Btn_CreateBin", 17, 26},
    {"Btn_CheckProject", 56, 57},
    {"Btn_Map", 58, 59},
    {"Btn_Report", 60, 61},
    // Buttons of features this model does not offer: created, translated and
    // routed, but hidden.
    {"Btn_PROFINET_XML", 27, 28},
    {"Btn_SNMP_Trap", 29, 30},
    {"Btn_SNMP_MIB", 31, 32},
    {"Btn_MQTT_Set_Topic", 33, 34},
    {"Btn_CAN_Rec_Frame", 35, 36},
    {"Btn_CAN_Send_Frame", 37, 38},
    {"Btn_KNX_Access", 39, 40},
    {"Btn_BACnet_SetAccess", 41, 42},
    {"Btn_BACnet_EDE_File", 43, 44},
    {"Btn_PROFIBUS_GSD", 45, 46},
    {"Btn_SDO_Server_CANopen", 47, 48},
    {"Btn_SDO_Client_CANopen", 49, 50},
    {"Btn_PDO_CANopen", 51, 52},
    {"Btn_CANopen_EDS", 53, 54},
};
// The shown entries before this index are the three icon buttons and eight step buttons; the 14
// entries from it on are the hidden ones.
constexpr int kFirstHiddenButton = 11;
// The whole-project tools, enabled while a project is active.
constexpr const char* kProjectToolButtons[] = {"Btn_CheckProject", "Btn_Map", "Btn_Report"};

// Gives L_Step_1 to L_Step_8; buildLayout names the labels with it and Set_Lang finds them again
// with it.
QString stepLabelName(int step) { return QStringLiteral("L_Step_%1").arg(step); }

}  // namespace

TFTessaroFirmWare::TFTessaroFirmWare(app::AppState& state, Prompter& prompter, QWidget* parent)
    : QWidget(parent), context_{state, prompter, forms_} {
    setObjectName(QStringLiteral("TFTessaroFirmWare"));
    // The window joins before any other form, so Change_Language sets its texts first.
    joinLanguageRegistry(forms_);

    buildLayout();

    updateTimer_ = new QTimer(this);
    updateTimer_->setObjectName(QStringLiteral("Timer_Update"));
    // The first check waits kFirstCheckDelayMs; after each check the interval becomes
    // kCheckIntervalMs.
    updateTimer_->setInterval(options::kFirstCheckDelayMs);
    connect(updateTimer_, &QTimer::timeout, this, &TFTessaroFirmWare::Timer_UpdateTimer);
    http_ = new VersionChecker(this);
    http_->setObjectName(QStringLiteral("HTTP1"));
    armUpdateTimer();

    setWindowTitle(toQString(app::kWindowTitle));
    TFTessaroFirmWare::Set_Lang();

    // What start-up could not use is reported once the window runs; the
    // program carries on with the defaults.
    if (!state.startUpProblems.empty()) {
        // A zero-delay single shot runs once the event loop is running, after the constructor
        // returns.
        QTimer::singleShot(0, this, [this]() {
            for (const std::string& problem : context_.state.startUpProblems)
                context_.prompter.show(Message{MessageKind::Warning, problem});
        });
    }

    // Every other form, once, in a fixed order; each applies its texts as it
    // is built and joins the language registry.
    newProject_ = new TFNew_Project(context_, this);
    openConf_ = new TFOpenConf(context_, this);
    about_ = new TFAbout(state, *http_, this);
    softOptions_ = new TFSoftOptions(context_, *http_, this);
    parGen_ = new TFParGen(context_, this);
    // Findings whose document is the parameter-generator file open that dialog at the finding.
    setDocumentOpener(QString::fromLatin1(project::kParGenFile.data(),
                                          static_cast<qsizetype>(project::kParGenFile.size())),
                      [this](const Finding& finding) { parGen_->openAt(finding); });
    installEditors(*this);
}

TFTessaroFirmWare::~TFTessaroFirmWare() = default;

QPushButton* TFTessaroFirmWare::addButton(const QString& name, bool stepButton) {
    // Step buttons get left-aligned captions and a fixed height of 36; the caller sizes the icon
    // buttons.
    QPushButton* button = makeFlatButton(this, name, stepButton);
    // At least the designed width (the columns'); a longer caption widens
    // its column.
    if (stepButton) button->setFixedHeight(kStepButtonHeight);
    // The lambda passes the button itself, so Btn_Click dispatches on its object name.
    connect(button, &QPushButton::clicked, this, [this, button]() { Btn_Click(button); });
    return button;
}

void TFTessaroFirmWare::buildLayout() {
    // A fixed single border with the system menu and the close icon only: no
    // minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    applyFormLook(this);

    const TitleBand title = makeTitleBand(this);
    codeLabel_ = title.code;
    descLabel_ = title.description;
    // The description comes from a fixed constant, not the string table, so Set_Lang never changes
    // it.
    setLabelText(descLabel_, toQString(app::kSoftwareDescription));

    // The title band, then the three icon buttons at the right.
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 12, 0);
    top->setSpacing(0);
    // Stretch 1 gives the title band all the width the icon row does not take.
    top->addWidget(title.band, 1);
    top->addSpacing(16);
    auto* iconRow = new QHBoxLayout;
    iconRow->setContentsMargins(0, 8, 0, 0);
    iconRow->setSpacing(8);
    top->addLayout(iconRow);
    for (const auto& icon :
         {std::pair{"Btn_Info", ":/icons/info.png"}, std::pair{"Btn_Opz", ":/icons/options.png"},
          std::pair{"Btn_Close", ":/icons/close.png"}}) {
        QPushButton* button = addButton(QString::fromLatin1(icon.first), false);
        button->setFixedSize(50, 50);
        button->setIcon(QIcon(QString::fromLatin1(icon.second)));
        button->setIconSize(QSize(36, 36));
        // This sheet replaces the flat sheet from makeFlatButton: no border or face until hovered
        // or pressed.
        button->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"
                           "QPushButton:hover { background-color: %1; border-radius: 4px; }"
                           "QPushButton:pressed { background-color: %2; border-radius: 4px; }")
                .arg(kHoveredButton.name(), kPressedButton.name()));
        iconRow->addWidget(button, 0, Qt::AlignTop);
    }

    updateLink_ = new QLabel(this);
    updateLink_->setObjectName(QStringLiteral("LL_Update"));
    // The link sits by position over the title band, outside any layout, so its size must follow
    // its text.
    updateLink_->move(208, 19);
    updateLink_->setTextFormat(Qt::RichText);
    // With external opening off, a click emits linkActivated and goes through openUrl.
    updateLink_->setOpenExternalLinks(false);
    connect(updateLink_, &QLabel::linkActivated, this, &TFTessaroFirmWare::openUrl);
    updateLink_->hide();

    // Column 0 holds "Begin" and the step labels, columns 1 to 3 the step
    // buttons, column 4 takes the spare width.
    auto* steps = new QGridLayout;
    steps->setContentsMargins(16, 1, 10, 0);
    steps->setHorizontalSpacing(8);
    steps->setVerticalSpacing(0);
    // Margin 16, this column's 56 and spacing 8 put the step buttons 80 pixels from the left.
    steps->setColumnMinimumWidth(0, kStepLabelWidth);
    for (int column = 1; column <= 3; ++column)
        steps->setColumnMinimumWidth(column, kStepButtonWidth);
    // Only column 4 stretches, so extra width never widens the button columns.
    steps->setColumnStretch(4, 1);

    beginLabel_ = new QLabel(this);
    beginLabel_->setObjectName(QStringLiteral("L_Begin"));
    steps->addWidget(beginLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape2"));
    frame->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 1px solid silver; }"));
    // 2 x 170 + 8 spans two button columns and the spacing between them.
    frame->setMinimumSize(2 * kStepButtonWidth + 8, 36);
    nameConf_ = new QLabel(frame);
    nameConf_->setObjectName(QStringLiteral("L_Name_Conf"));
    nameConfL2_ = new QLabel(frame);
    nameConfL2_->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    auto* names = new QVBoxLayout(frame);
    names->setContentsMargins(7, 3, 7, 3);
    names->setSpacing(0);
    names->addWidget(nameConf_);
    names->addWidget(nameConfL2_);
    // The labels take the form's font explicitly: under the frame's style
    // sheet they would get the application's.
    for (QLabel* label : {nameConf_, nameConfL2_}) label->setFont(font());
    steps->addWidget(frame, 0, 1, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    // The frame row ends 6 pixels above the Step 1 row; a step row is the
    // button and 8 pixels.
    steps->setRowMinimumHeight(0, 36 + 6);

    // Step labels 1 to 8; only the first four are shown.
    for (int step = 1; step <= 8; ++step) {
        auto* label = new QLabel(this);
        label->setObjectName(stepLabelName(step));
        // Labels 5 to 8 are built hidden so that Set_Lang, which sets all eight, always finds
        // them.
        label->setVisible(step <= 4);
        steps->addWidget(label, step, 0, Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 16, 0, 0);
        // Each shown step row is at least 36 + 8 = 44 pixels high.
        if (step <= 4) steps->setRowMinimumHeight(step, kStepButtonHeight + 8);
    }

    const struct {
        const char* name;
        int step;
        int column;
    } placed[] = {{"Btn_New", 1, 1},          {"Btn_Open", 1, 2},
                  {"Btn_Prm_Gen", 2, 1},      {"Btn_EtherNetIP_Access", 3, 1},
                  {"Btn_CheckProject", 3, 2}, {"Btn_Map", 3, 3},
                  {"Btn_CreateBin", 4, 1},    {"Btn_Report", 4, 2}};
    for (const auto& button : placed) {
        steps->addWidget(addButton(QString::fromLatin1(button.name), true), button.step,
                         button.column, Qt::AlignTop);
    }
    // The hidden buttons stand in the rows of the hidden steps 5 to 8.
    constexpr int kHiddenCount = static_cast<int>(std::size(kButtonTexts)) - kFirstHiddenButton;
    for (int i = 0; i < kHiddenCount; ++i) {
        QPushButton* button =
            addButton(QString::fromLatin1(kButtonTexts[kFirstHiddenButton + i].name), true);
        button->hide();
        // Three per row: entry i = 4 goes to row 6, column 2.
        steps->addWidget(button, 5 + i / 3, 1 + i % 3, Qt::AlignTop);
    }

    webLabel_ = new ClickableLabel(this);
    webLabel_->setObjectName(QStringLiteral("L_Brevix"));
    QFont webFont = webLabel_->font();
    webFont.setBold(true);
    webLabel_->setFont(webFont);
    webLabel_->setStyleSheet(textColorSheet(kDimText));
    webLabel_->setCursor(Qt::PointingHandCursor);
    setLabelText(webLabel_, toQString(options::kMakerWebText));
    webLabel_->setContentsMargins(0, 16, 0, 0);
    // The web label shares row 4 with Step 4 and spans columns 3 and 4, aligned to the right.
    steps->addWidget(webLabel_, 4, 3, 1, 2, Qt::AlignRight | Qt::AlignTop);
    connect(webLabel_, &ClickableLabel::clicked, this, [this]() { openUrl(http_->homePageUrl()); });

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Shape1"));
    rule->setFixedHeight(1);
    rule->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { background-color: %1; }").arg(kRuleLine.name()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addLayout(steps);
    layout->addSpacing(7);
    auto* ruleRow = new QHBoxLayout;
    ruleRow->setContentsMargins(10, 0, 10, 0);
    ruleRow->addWidget(rule);
    layout->addLayout(ruleRow);
    layout->addStretch(1);

    // The window is fitted first, then centred by its own size on the screen's available area.
    fitFixedSize(this, QSize(kClientWidth, kClientHeight));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFTessaroFirmWare::Set_Lang() {
    setLabelText(beginLabel_, context_.text(TextId::MainBegin));
    for (int step = 1; step <= 8; ++step) {
        // Step n takes its text from string-table index n.
        setLabelText(findChild<QLabel*>(stepLabelName(step)), context_.text(step));
    }
    for (const ButtonTexts& texts : kButtonTexts) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(texts.name));
        // Icon buttons, marked -1, keep no caption and get only a tooltip.
        if (texts.caption >= 0) button->setText(context_.text(texts.caption));
        button->setToolTip(context_.text(texts.hint));
    }
    // Showing the project also refits the window to the new texts.
    showActiveProject();
}

// The registry calls this window's Set_Lang first, then each dialog's in the order it joined.
void TFTessaroFirmWare::Change_Language() { forms_.Change_Language(); }

void TFTessaroFirmWare::showActiveProject() {
    const app::AppState& state = context_.state;
    for (const char* name : kProjectToolButtons) {
        // The whole-project tools follow projectActive each time the project display refreshes.
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(state.projectActive());
    }
    if (state.projectActive()) {
        setLabelText(nameConf_, context_.text(TextId::MainOpenedConfigurationOfTheConverter));
        setLabelText(nameConfL2_, QString::fromStdString(state.projectName()));
    } else {
        setLabelText(nameConf_, context_.text(TextId::MainNoneConfigurationOpened));
        setLabelText(nameConfL2_, context_.text(TextId::MainUseStep1ToOpenOr));
    }
    // The window is refitted because a long project name or translated text may need more width.
    fitFixedSize(this, QSize(kClientWidth, kClientHeight));
}

void TFTessaroFirmWare::setButtonAction(const QString& buttonName, std::function<void()> action) {
    // A later call for the same name replaces the earlier action.
    actions_[buttonName] = std::move(action);
}

void TFTessaroFirmWare::setDocumentOpener(const QString& fileName, DocumentOpener opener) {
    openers_[fileName] = std::move(opener);
}

// Returns false when no project is active, when no opener is registered for the finding's
// document, or when the opener is empty.
bool TFTessaroFirmWare::openFinding(const Finding& finding) {
    if (!context_.state.projectActive()) return false;
    const auto it = openers_.constFind(QString::fromStdString(finding.document));
    if (it == openers_.constEnd() || !*it) return false;
    (*it)(finding);
    return true;
}

void TFTessaroFirmWare::Btn_Click(QObject* sender) {
    const QString name = sender->objectName();
    // The first five buttons work without a project; each later button checks projectActive first,
    // so it shows kMsgProjectNotValid while none is open.
    if (name == QLatin1String("Btn_New")) {
        Create_New_Project();
    } else if (name == QLatin1String("Btn_Open")) {
        Open_Project();
    } else if (name == QLatin1String("Btn_Close")) {
        close();
    } else if (name == QLatin1String("Btn_Info")) {
        about_->exec();
    } else if (name == QLatin1String("Btn_Opz")) {
        if (softOptions_->exec() == QDialog::Accepted) {
            // Only an accepted options dialog saves the settings and re-arms the timer, which the
            // options may have switched on or off.
            Save_Setting();
            armUpdateTimer();
        }
    } else if (!context_.state.projectActive()) {
        context_.showError(kMsgProjectNotValid);
    } else if (name == QLatin1String("Btn_Prm_Gen")) {
        parGen_->exec();
    } else {
        // A name with no registered action, or an empty one, does nothing.
        runButtonAction(name);
    }
}

void TFTessaroFirmWare::runButtonAction(const QString& name) {
    const auto it = actions_.constFind(name);
    if (it != actions_.constEnd() && *it) (*it)();
}

void TFTessaroFirmWare::Create_New_Project() {
    // The project display refreshes only when the dialog is accepted.
    if (newProject_->exec() == QDialog::Accepted) showActiveProject();
}

void TFTessaroFirmWare::Open_Project() {
    if (openConf_->exec() != QDialog::Accepted) return;
    // The dialog's chosen configuration name becomes the active project before the display
    // refreshes.
    context_.state.setActiveProject(openConf_->Name_Conf().toStdString());
    showActiveProject();
}

bool TFTessaroFirmWare::Save_Setting() {
    const Status saved = context_.state.saveSettings();
    // A failed save shows its error message; the return value tells the caller whether the save
    // worked.
    if (!saved) context_.prompter.show(Message{MessageKind::Error, saved.error().message});
    return saved.ok();
}

void TFTessaroFirmWare::armUpdateTimer() {
    if (context_.state.versionCheckWanted()) {
        // start restarts the timer with its current interval, whether that is the first delay or
        // the regular one.
        updateTimer_->start();
    } else {
        updateTimer_->stop();
    }
}

void TFTessaroFirmWare::Timer_UpdateTimer() {
    // Stopping first keeps a second check from starting while this request runs.
    updateTimer_->stop();
    http_->Check_Version([this](bool newer) {
        if (newer) {
            // The label is outside any layout, so adjustSize sizes it to the new link text.
            updateLink_->setText(linkHtml(http_->downloadPageUrl(), context_.text(kMsgNewVersion)));
            updateLink_->adjustSize();
            updateLink_->show();
        } else {
            updateLink_->hide();
        }
        updateTimer_->setInterval(options::kCheckIntervalMs);
        // The options may have switched the check off while the request ran.
        armUpdateTimer();
    });
}

void TFTessaroFirmWare::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

void TFTessaroFirmWare::closeEvent(QCloseEvent* event) {
    // The program closes even when the settings cannot be written; the
    // reason has been shown.
    Save_Setting();
    // The close is always accepted, whatever the save returned.
    event->accept();
}

}  // namespace sw::gui
