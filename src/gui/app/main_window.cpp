#include "gui/app/main_window.h"
#include "gui/app/palette.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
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
constexpr int kStep4ButtonTop = 244;
// The client height follows from the Step 4 row: its button top plus 152.
constexpr int kClientHeight = kStep4ButtonTop + 152;

constexpr int kMsgProjectNotValid = 18;
constexpr int kMsgNewVersion = 19;

// Caption and hint indexes of every button; -1 for a button without caption.
struct ButtonTexts {
    const char* name;
    int caption;
    int hint;
};

constexpr ButtonTexts kButtonTexts[] = {
    {"Btn_Info", -1, 12},
    {"Btn_Opz", -1, 13},
    {"Btn_Close", -1, 14},
    {"Btn_New", 15, 22},
    {"Btn_Open", 16, 23},
    {"Btn_Prm_Gen", 20, 24},
    {"Btn_EtherNetIP_Access", 21, 25},
    {"Btn_CreateBin", 17, 26},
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
constexpr int kFirstHiddenButton = 8;

QString stepLabelName(int step) { return QStringLiteral("L_Step_%1").arg(step); }

}  // namespace

TFTessaroFirmWare::TFTessaroFirmWare(app::AppState& state, Prompter& prompter, QWidget* parent)
    : QWidget(parent), context_{state, prompter, forms_} {
    setObjectName(QStringLiteral("TFTessaroFirmWare"));
    joinLanguageRegistry(forms_);

    buildLayout();

    updateTimer_ = new QTimer(this);
    updateTimer_->setObjectName(QStringLiteral("Timer_Update"));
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
    installEditors(*this);
}

TFTessaroFirmWare::~TFTessaroFirmWare() = default;

QPushButton* TFTessaroFirmWare::addButton(const QString& name, int left, int top, bool stepButton) {
    QPushButton* button = makeFlatButton(this, name, stepButton);
    if (stepButton) button->setGeometry(left, top, 170, 36);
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
    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    const TitleBand title = makeTitleBand(this);
    title.band->setGeometry(0, 0, 500, 69);
    codeLabel_ = title.code;
    descLabel_ = title.description;
    setLabelText(descLabel_, toQString(app::kSoftwareDescription));

    // The three icon buttons.
    const struct {
        const char* name;
        const char* icon;
        int left;
    } icons[] = {{"Btn_Info", ":/icons/info.png", 516},
                 {"Btn_Opz", ":/icons/options.png", 574},
                 {"Btn_Close", ":/icons/close.png", 632}};
    for (const auto& icon : icons) {
        QPushButton* button = addButton(QString::fromLatin1(icon.name), 0, 0, false);
        button->setGeometry(icon.left, 8, 50, 50);
        button->setIcon(QIcon(QString::fromLatin1(icon.icon)));
        button->setIconSize(QSize(36, 36));
        button->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"
                           "QPushButton:hover { background-color: %1; border-radius: 4px; }"
                           "QPushButton:pressed { background-color: %2; border-radius: 4px; }")
                .arg(kHoveredButton.name(), kPressedButton.name()));
    }

    updateLink_ = new QLabel(this);
    updateLink_->setObjectName(QStringLiteral("LL_Update"));
    updateLink_->move(208, 19);
    updateLink_->setTextFormat(Qt::RichText);
    updateLink_->setOpenExternalLinks(false);
    connect(updateLink_, &QLabel::linkActivated, this, &TFTessaroFirmWare::openUrl);
    updateLink_->hide();

    beginLabel_ = new QLabel(this);
    beginLabel_->setObjectName(QStringLiteral("L_Begin"));
    beginLabel_->move(16, 84);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape2"));
    frame->setGeometry(80, 70, 348, 36);
    frame->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 1px solid silver; }"));
    nameConf_ = new QLabel(this);
    nameConf_->setObjectName(QStringLiteral("L_Name_Conf"));
    nameConf_->move(87, 75);
    nameConfL2_ = new QLabel(this);
    nameConfL2_->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    nameConfL2_->move(87, 88);

    // Step labels 1 to 8, 44 pixels apart; only the first four are shown.
    for (int step = 1; step <= 8; ++step) {
        auto* label = new QLabel(this);
        label->setObjectName(stepLabelName(step));
        label->move(16, 128 + (step - 1) * 44);
        label->setVisible(step <= 4);
    }

    addButton(QStringLiteral("Btn_New"), 80, 112, true);
    addButton(QStringLiteral("Btn_Open"), 258, 112, true);
    addButton(QStringLiteral("Btn_Prm_Gen"), 80, 156, true);
    addButton(QStringLiteral("Btn_EtherNetIP_Access"), 80, 200, true);
    addButton(QStringLiteral("Btn_CreateBin"), 80, kStep4ButtonTop, true);
    // The hidden buttons stand in the rows of the hidden steps 5 to 8.
    constexpr int kHiddenCount = static_cast<int>(std::size(kButtonTexts)) - kFirstHiddenButton;
    for (int i = 0; i < kHiddenCount; ++i) {
        QPushButton* button =
            addButton(QString::fromLatin1(kButtonTexts[kFirstHiddenButton + i].name),
                      80 + (i % 3) * 178, 288 + (i / 3) * 44, true);
        button->hide();
    }

    webLabel_ = new ClickableLabel(this);
    webLabel_->setObjectName(QStringLiteral("L_Brevix"));
    QFont webFont = webLabel_->font();
    webFont.setBold(true);
    webLabel_->setFont(webFont);
    webLabel_->setStyleSheet(textColorSheet(kDimText));
    webLabel_->setCursor(Qt::PointingHandCursor);
    setLabelText(webLabel_, toQString(options::kMakerWebText));
    // At 565 unless the address would run past the right edge in this font.
    webLabel_->move(std::min(565, kClientWidth - 10 - webLabel_->width()),
                    findChild<QLabel*>(stepLabelName(4))->y());
    connect(webLabel_, &ClickableLabel::clicked, this, [this]() { openUrl(http_->homePageUrl()); });

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Shape1"));
    rule->setGeometry(10, kStep4ButtonTop + 51, 674, 1);
    rule->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { background-color: %1; }").arg(kRuleLine.name()));
}

void TFTessaroFirmWare::Set_Lang() {
    setLabelText(beginLabel_, context_.text(TextId::MainBegin));
    for (int step = 1; step <= 8; ++step) {
        setLabelText(findChild<QLabel*>(stepLabelName(step)), context_.text(step));
    }
    for (const ButtonTexts& texts : kButtonTexts) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(texts.name));
        if (texts.caption >= 0) button->setText(context_.text(texts.caption));
        button->setToolTip(context_.text(texts.hint));
    }
    showActiveProject();
}

void TFTessaroFirmWare::Change_Language() { forms_.Change_Language(); }

void TFTessaroFirmWare::showActiveProject() {
    const app::AppState& state = context_.state;
    if (state.projectActive()) {
        setLabelText(nameConf_, context_.text(TextId::MainOpenedConfigurationOfTheConverter));
        setLabelText(nameConfL2_, QString::fromStdString(state.projectName()));
    } else {
        setLabelText(nameConf_, context_.text(TextId::MainNoneConfigurationOpened));
        setLabelText(nameConfL2_, context_.text(TextId::MainUseStep1ToOpenOr));
    }
}

void TFTessaroFirmWare::setButtonAction(const QString& buttonName, std::function<void()> action) {
    actions_[buttonName] = std::move(action);
}

void TFTessaroFirmWare::Btn_Click(QObject* sender) {
    const QString name = sender->objectName();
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
            Save_Setting();
            armUpdateTimer();
        }
    } else if (!context_.state.projectActive()) {
        context_.showError(kMsgProjectNotValid);
    } else if (name == QLatin1String("Btn_Prm_Gen")) {
        parGen_->exec();
    } else {
        runButtonAction(name);
    }
}

void TFTessaroFirmWare::runButtonAction(const QString& name) {
    const auto it = actions_.constFind(name);
    if (it != actions_.constEnd() && *it) (*it)();
}

void TFTessaroFirmWare::Create_New_Project() {
    if (newProject_->exec() == QDialog::Accepted) showActiveProject();
}

void TFTessaroFirmWare::Open_Project() {
    if (openConf_->exec() != QDialog::Accepted) return;
    context_.state.setActiveProject(openConf_->Name_Conf().toStdString());
    showActiveProject();
}

bool TFTessaroFirmWare::Save_Setting() {
    const Status saved = context_.state.saveSettings();
    if (!saved) context_.prompter.show(Message{MessageKind::Error, saved.error().message});
    return saved.ok();
}

void TFTessaroFirmWare::armUpdateTimer() {
    if (context_.state.versionCheckWanted()) {
        updateTimer_->start();
    } else {
        updateTimer_->stop();
    }
}

void TFTessaroFirmWare::Timer_UpdateTimer() {
    updateTimer_->stop();
    http_->Check_Version([this](bool newer) {
        if (newer) {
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
    event->accept();
}

}  // namespace sw::gui
