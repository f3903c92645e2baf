/*
 * Builds the update-by-Ethernet dialog: a title band, four address fields, an update option list
 * with a read-back box, and Cancel and Update buttons, stacked in a window of fixed size.
 * showEvent refreshes the texts and restores the last address, option and read-back choice from
 * the application state. Btn_UpdateClick checks that the files to transfer exist, checks the
 * device with Send_Ping while the entries are disabled, remembers the answering address and
 * choices, writes the updater file and starts the updater program, reporting each outcome. While
 * the check runs, checking_ keeps Cancel, Escape, the close button and a second Update from
 * acting.
 */
#include "gui/update/boot_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/text_id.h"
#include "core/update/update_flow.h"
#include "gui/app/dot_key_chain.h"
#include "gui/update/keep_responsive.h"
#include "gui/update/start_program.h"

namespace sw::gui {

namespace {

// The band heights add up to the client height fixed in Set_Lang: 69 + 49 + 72 + 40 = 230 pixels,
// with a width of 449.
constexpr int kClientWidth = 449;
constexpr int kTitleHeight = 69;
constexpr int kAddressHeight = 49;
constexpr int kOptionsHeight = 72;
constexpr int kButtonsHeight = 40;
// The four address fields, 41 pixels wide, right-aligned with the list below.
constexpr int kFieldLefts[] = {239, 290, 341, 392};
constexpr int kFieldWidth = 41;
// Left edge of the entries in both bands; with the 16 pixel margin and 8 pixel spacing, column 0
// needs at least 239 - 16 - 8 = 215 pixels.
constexpr int kEntryLeft = 239;

// Only the height is fixed; the band's width follows the dialog's layout.
QWidget* makeBand(QWidget* parent, const char* name, int height) {
    auto* band = new QWidget(parent);
    band->setObjectName(QString::fromLatin1(name));
    band->setFixedHeight(height);
    return band;
}

}  // namespace

TFBoot::TFBoot(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      echoClients_(&update::makeSystemEchoClient),
      clock_(std::make_unique<update::SteadyCheckClock>()) {
    setObjectName(QStringLiteral("TFBoot"));
    applyFormLook(this);
    setModal(true);

    title_ = makeTitleBand(this);

    // Each band: its label in column 0, the entries in column 1 from 239
    // pixels on; a longer label widens column 0 of both bands (Set_Lang).
    auto bandGrid = [](QWidget* band, int top) {
        auto* grid = new QGridLayout(band);
        grid->setContentsMargins(16, top, 16, 0);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(0);
        grid->setColumnMinimumWidth(0, kEntryLeft - 16 - 8);
        // Column 2 takes all spare width, so the entries in column 1 stay left-aligned.
        grid->setColumnStretch(2, 1);
        return grid;
    };
    addressBand_ = makeBand(this, "P_IP_Address", kAddressHeight);
    addressGrid_ = bandGrid(addressBand_, 14);
    addressLabel_ = new QLabel(addressBand_);
    addressLabel_->setObjectName(QStringLiteral("L_IP_Address"));
    addressGrid_->addWidget(addressLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(3);
    for (std::size_t i = 0; i < address_.size(); ++i) {
        // A dot label goes before every field except the first.
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), addressBand_);
            dot->setFixedWidth(4);
            fields->addWidget(dot);
        }
        auto* field = new QLineEdit(QStringLiteral("0"), addressBand_);
        // The fields are named E_IP1 to E_IP4, counting from 1.
        field->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        field->setFixedSize(kFieldWidth, 21);
        address_[i] = field;
        fields->addWidget(field);
    }
    addressGrid_->addLayout(fields, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    addressGrid_->setRowStretch(1, 1);
    // The chain object is owned by the dialog and is handed the four fields in left-to-right
    // order.
    new DotKeyChain({address_.begin(), address_.end()}, this);

    optionsBand_ = makeBand(this, "P_Options", kOptionsHeight);
    optionsGrid_ = bandGrid(optionsBand_, 9);
    optionsGrid_->setVerticalSpacing(11);
    optionLabel_ = new QLabel(optionsBand_);
    optionLabel_->setObjectName(QStringLiteral("L_Update_Option"));
    optionsGrid_->addWidget(optionLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    options_ = new QComboBox(optionsBand_);
    options_->setObjectName(QStringLiteral("CB_Update_Options"));
    options_->setEditable(false);
    // As wide as the four address fields, wider where an option needs it.
    optionsGrid_->setColumnMinimumWidth(1, kFieldLefts[3] + kFieldWidth - kEntryLeft);
    // AdjustToContents with a Minimum policy lets the list grow past 194 pixels for a long option
    // but never shrink below it.
    options_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    options_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    options_->setFixedHeight(22);
    optionsGrid_->addWidget(options_, 0, 1, Qt::AlignTop);
    readBack_ = new QCheckBox(optionsBand_);
    readBack_->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    optionsGrid_->addWidget(readBack_, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    optionsGrid_->setRowStretch(2, 1);

    // "Cancel" comes before "Execute Update Firmware", in place and in tab order.
    buttonBand_ = makeButtonBand(this, {{"Btn_Cancel", 110}, {"Btn_Update", 228}});
    // The buttons are found by the object names given to makeButtonBand.
    cancel_ = buttonBand_->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"));
    update_ = buttonBand_->findChild<QPushButton*>(QStringLiteral("Btn_Update"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* band : {title_.band, addressBand_, optionsBand_, buttonBand_})
        layout->addWidget(band);

    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(update_, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    joinLanguageRegistry(context_.forms);
    // Called qualified, so this class's version runs during construction.
    TFBoot::Set_Lang();
}

TFBoot::~TFBoot() = default;

void TFBoot::Set_Lang() {
    setWindowTitle(context_.text(TextId::UpdateUpdateDeviceByEthernetUdp));
    setLabelText(title_.description, context_.text(TextId::UpdateUpdateDeviceUsingTheEthernet));
    setLabelText(addressLabel_, context_.text(TextId::UpdateInsertTheIpAddressOf));
    setLabelText(optionLabel_, context_.text(TextId::UpdateSelectUpdateOptions));
    // Cleared and refilled at every language change, which also resets the choice to the first
    // option; showEvent applies the remembered option afterwards.
    options_->clear();
    options_->addItems({context_.text(TextId::UpdateFirmwareConfiguration),
                        context_.text(TextId::UpdateFirmware),
                        context_.text(TextId::UpdateConfiguration)});
    options_->setCurrentIndex(0);
    readBack_->setText(context_.text(TextId::UpdateReadBack));
    readBack_->adjustSize();
    cancel_->setText(context_.text(TextId::UpdateCancel));
    update_->setText(context_.text(TextId::UpdateExecuteUpdateFirmware));
    for (std::size_t i = 0; i < address_.size(); ++i)
        address_[i]->setToolTip(context_.text(1021 + static_cast<int>(i)));
    options_->setToolTip(context_.text(TextId::UpdateSelectTheOperationToDo));
    readBack_->setToolTip(context_.text(TextId::UpdateEnableOrDisableThePossibility));
    cancel_->setToolTip(context_.text(TextId::UpdateExitWithoutToDoThe));
    update_->setToolTip(context_.text(TextId::UpdateStartTheUpdateOfDevice));
    // Both bands' entries stand in one line, after the wider label.
    const int labels = std::max(
        {kEntryLeft - 16 - 8, addressLabel_->sizeHint().width(), optionLabel_->sizeHint().width()});
    addressGrid_->setColumnMinimumWidth(0, labels);
    optionsGrid_->setColumnMinimumWidth(0, labels);
    // Runs at the end of every Set_Lang with the summed band heights, after the label widths have
    // changed.
    fitFixedSize(
        this, QSize(kClientWidth, kTitleHeight + kAddressHeight + kOptionsHeight + kButtonsHeight));
}

void TFBoot::showEvent(QShowEvent* event) {
    // Texts are refreshed first, so the option list is refilled before the remembered index is
    // applied.
    Set_Lang();
    const app::AppState& state = context_.state;
    // The fields are overwritten only when the stored address splits into fields; otherwise they
    // keep their text.
    if (const auto fields = update::addressFieldsFor(state.lastDeviceIp)) {
        for (std::size_t i = 0; i < address_.size(); ++i)
            address_[i]->setText(QString::fromStdString((*fields)[i]));
    }
    const int remembered = state.rememberedUpdateOption;
    // An index that maps to no option is ignored, and the first option set by Set_Lang stays
    // chosen.
    if (update::updateOptionFromIndex(remembered)) options_->setCurrentIndex(remembered);
    readBack_->setChecked(state.rememberedReadBack);
    QDialog::showEvent(event);
    // Run after the base showEvent, so focus goes to the first field once it is visible.
    focusAndSelect(address_[0]);
}

update::UpdaterFileRequest TFBoot::updaterRequest() const {
    update::UpdaterFileRequest request;
    update::AddressFields fields;
    for (std::size_t i = 0; i < address_.size(); ++i) fields[i] = address_[i]->text().toStdString();
    request.deviceAddress = update::joinAddressFields(fields);
    // An index that maps to no option falls back to firmware and configuration.
    request.option = update::updateOptionFromIndex(options_->currentIndex())
                         .value_or(update::UpdateOption::FirmwareAndConfiguration);
    request.readBack = readBack_->isChecked();
    request.appDir = context_.state.applicationFolder();
    request.projectDir = context_.state.projectFolder();
    return request;
}

void TFBoot::setEntriesEnabled(bool enabled) {
    for (QWidget* band : {addressBand_, optionsBand_, buttonBand_}) band->setEnabled(enabled);
}

bool TFBoot::Send_Ping() {
    // The address is read before the entries are disabled.
    const std::string address = updaterRequest().deviceAddress;
    std::unique_ptr<update::EchoClient> client = echoClients_();
    // Set before the wait, so that reject, closeEvent and Btn_UpdateClick ignore any input that
    // arrives while runKeepingResponsive processes events.
    checking_ = true;
    setEntriesEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor, re-enables the entries and clears checking_ on every way out
    // of the function.
    const auto restore = qScopeGuard([this]() {
        QApplication::restoreOverrideCursor();
        setEntriesEnabled(true);
        checking_ = false;
    });
    update::CheckClock& clock = *clock_;
    // The lambda captures by reference, which holds only because it finishes before this function
    // returns; the result is stored in lastCheck_ for Btn_UpdateClick's message.
    lastCheck_ = runKeepingResponsive(
        [&client, &clock, &address]() { return update::Send_Ping(*client, clock, address); });
    return lastCheck_.answered;
}

// Writes the updater file from the current contents of the entries.
Status TFBoot::Compile_XML_Parameter() { return update::writeUpdaterFile(updaterRequest()); }

void TFBoot::Btn_UpdateClick() {
    // A click that arrives while the check is keeping the window responsive is dropped.
    if (checking_) return;
    const lang::StringTable& texts = context_.state.texts();
    // Nothing starts, not even the device check, while a file to transfer is missing.
    if (auto missing =
            update::missingFilesMessage(update::missingUpdaterFiles(updaterRequest()), texts)) {
        context_.prompter.show(*missing);
        return;
    }
    // When the check fails and deviceCheckMessage returns nothing, the click ends without a
    // message.
    if (!Send_Ping()) {
        if (auto message = update::deviceCheckMessage(lastCheck_, texts))
            context_.prompter.show(*message);
        return;
    }
    // Only an address that answered is remembered, with the choices made for it.
    app::AppState& state = context_.state;
    // Rebuilt after the check; the entries were disabled during it, so the request matches the
    // address that was checked.
    const update::UpdaterFileRequest request = updaterRequest();
    state.lastDeviceIp = request.deviceAddress;
    // The raw list index is stored; showEvent validates it with updateOptionFromIndex before using
    // it again.
    state.rememberedUpdateOption = options_->currentIndex();
    state.rememberedReadBack = request.readBack;
    // The choices are remembered even when writing the file then fails.
    if (const Status written = Compile_XML_Parameter(); !written) {
        context_.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    // The wait limit is passed to Start_Program and also used to build the result message.
    const auto run =
        Start_Program(context_, this, update::updaterProgramPath(state.applicationFolder()),
                      QString::fromStdString(update::updaterActivityText(request, texts)), false,
                      updaterWaitLimit_);
    // Both outcomes are reported and the dialog stays open, since neither branch accepts or
    // rejects it.
    context_.prompter.show(run ? update::updaterRunMessage(*run, updaterWaitLimit_, texts)
                               : update::cannotStartMessage(run.error().message, texts));
}

void TFBoot::reject() {
    // Neither Cancel nor Escape ends the dialog while the device check runs.
    if (!checking_) QDialog::reject();
}

void TFBoot::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open while the device check runs.
    if (checking_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace sw::gui
