#include "gui/pargen/par_gen_dialog.h"
#include "gui/app/palette.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/lang/text_id.h"
#include "gui/app/collapsible_panel.h"
#include "gui/app/dot_key_chain.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

using pargen::Field;
using pargen::FieldKind;
using pargen::kFields;

constexpr int kFormWidth = 460;
constexpr int kFormHeight = 700;

// Both panels hold their settings in the same relative order: twelve address
// bytes (IP, mask, gateway), the gateway check box, the port, and for the
// Modbus TCP Slave side the read-input check box.
constexpr std::size_t kBytesPerPanel = 12;
constexpr std::size_t kGateOffset = 12;
constexpr std::size_t kPortOffset = 13;
constexpr std::size_t kReadInputOffset = 14;
constexpr int kRowTops[] = {9, 37, 66};
constexpr int kByteLefts[] = {191, 252, 313, 374};
constexpr int kPortTop = 93;
constexpr int kFieldHeight = 21;

constexpr std::size_t kEtherNetIpBase = pargen::EtherNetIP_Master_IP1;
constexpr std::size_t kModbusBase = pargen::Modbus_TCP_Slave_IP1;

// Caption indexes of the labels and check boxes of one panel.
struct PanelTexts {
    const char* ipLabel;
    int ipText;
    const char* maskLabel;
    int maskText;
    const char* portLabel;
    int portText;
    int gateText;
    int readInputText;  // -1 without a read-input check box
};

constexpr PanelTexts kEtherNetIpTexts{"L_EtherNetIP_Master_IP",
                                      407,
                                      "L_EtherNetIP_Master_SM",
                                      412,
                                      "L_EtherNetIP_Master_TunnelPort",
                                      423,
                                      417,
                                      -1};
constexpr PanelTexts kModbusTexts{
    "L_ModbusTCPSlave_IP", 556, "L_ModbusTCPSlave_SM", 561, "L_ModbusTCPSlave_Port", 572, 566, 706};

}  // namespace

TFParGen::TFParGen(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFParGen"));
    applyFormLook(this);
    setModal(true);
    // The width stays fixed; the height may change and the panels scroll.
    setMinimumWidth(kFormWidth);
    setMaximumWidth(kFormWidth);
    setMinimumHeight(200);
    resize(kFormWidth, kFormHeight);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    // The captions are set with the other texts in Set_Lang.
    modbusPanel_ = new CollapsiblePanel(QStringLiteral("CP_Modbus_TCP_Slave"), QString(),
                                        buildPanelBody(kModbusBase, true));
    etherNetIpPanel_ = new CollapsiblePanel(QStringLiteral("CP_EtherNetIP_Master"), QString(),
                                            buildPanelBody(kEtherNetIpBase, false));
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("CPG_Panels"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    groupLayout->addWidget(modbusPanel_);
    groupLayout->addWidget(etherNetIpPanel_);
    groupLayout->addStretch(1);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("SB_Panels"));
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(group);
    scroll_->viewport()->setAutoFillBackground(false);
    group->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_.band);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons_.band);

    connect(buttons_.ok, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(modbusPanel_, etherNetIpPanel_);
    FormShow(pargen::ParGen());
    joinLanguageRegistry(context_.forms);
    TFParGen::Set_Lang();
}

QWidget* TFParGen::buildPanelBody(std::size_t base, bool withReadInput) {
    const PanelTexts& texts = withReadInput ? kModbusTexts : kEtherNetIpTexts;
    auto* body = new QWidget;
    auto addLabel = [body](const char* name, int left, int top) {
        auto* label = new QLabel(body);
        label->setObjectName(QString::fromLatin1(name));
        label->move(left, top);
        label->setStyleSheet(textColorSheet(kText));
        return label;
    };
    addLabel(texts.ipLabel, 14, kRowTops[0] + 3);
    addLabel(texts.maskLabel, 14, kRowTops[1] + 3);
    addLabel(texts.portLabel, 14, kPortTop + 3);

    const std::size_t last = withReadInput ? kReadInputOffset : kPortOffset;
    for (std::size_t offset = 0; offset <= last; ++offset) {
        const std::size_t field = base + offset;
        const pargen::FieldDescriptor& descriptor = kFields[field];
        QWidget* control = nullptr;
        if (descriptor.kind == FieldKind::Check) {
            auto* box = new QCheckBox(body);
            if (offset == kGateOffset) {
                box->move(14, kRowTops[2] + 2);
            } else {
                box->setGeometry(14, 124, 415, 17);
            }
            control = box;
        } else {
            auto* edit = new QLineEdit(body);
            if (offset < kBytesPerPanel) {
                const std::size_t row = offset / 4;
                const std::size_t column = offset % 4;
                edit->setGeometry(kByteLefts[column], kRowTops[row], 55, kFieldHeight);
                if (column > 0) {
                    auto* dot = new QLabel(QStringLiteral("."), body);
                    dot->setGeometry(kByteLefts[column] - 5, kRowTops[row] + 4, 4, 14);
                }
            } else {
                edit->setGeometry(191, kPortTop, 238, kFieldHeight);
            }
            edit->setEnabled(descriptor.kind != FieldKind::FixedText);
            control = edit;
        }
        control->setObjectName(toQString(descriptor.objectName));
        controls_[field] = control;
    }
    // IP byte 1 to 4, then the mask bytes, then the gateway bytes.
    std::vector<QLineEdit*> byteFields;
    for (std::size_t offset = 0; offset < kBytesPerPanel; ++offset)
        byteFields.push_back(static_cast<QLineEdit*>(controls_[base + offset]));
    new DotKeyChain(std::move(byteFields), body);
    return body;
}

void TFParGen::Set_Lang() {
    setWindowTitle(context_.text(TextId::ParGenSetCommunication));
    setLabelText(title_.description, context_.text(TextId::ParGenSetCommunicationSetting));
    buttons_.ok->setText(context_.text(TextId::ParGenOk));
    buttons_.cancel->setText(context_.text(TextId::ParGenCancel));
    buttons_.ok->setToolTip(context_.text(TextId::ParGenConfirmAndSaveTheCurrent));
    buttons_.cancel->setToolTip(context_.text(TextId::ParGenExitAndDiscardTheCurrent));
    modbusPanel_->setCaption(QStringLiteral("1. ") + context_.text(TextId::ParGenModbusTcpSlave));
    etherNetIpPanel_->setCaption(QStringLiteral("2. ") +
                                 context_.text(TextId::ParGenEthernetIpMaster));
    for (const PanelTexts* texts : {&kEtherNetIpTexts, &kModbusTexts}) {
        for (auto [name, index] : {std::pair{texts->ipLabel, texts->ipText},
                                   std::pair{texts->maskLabel, texts->maskText},
                                   std::pair{texts->portLabel, texts->portText}}) {
            setLabelText(findChild<QLabel*>(QString::fromLatin1(name)), context_.text(index));
        }
    }
    for (std::size_t field = 0; field < pargen::kFieldCount; ++field) {
        controls_[field]->setToolTip(context_.text(kFields[field].hintIndex));
    }
    auto caption = [this](std::size_t field, int index) {
        auto* box = static_cast<QCheckBox*>(controls_[field]);
        box->setText(context_.text(index));
        if (field != kModbusBase + kReadInputOffset) box->adjustSize();
    };
    caption(kEtherNetIpBase + kGateOffset, kEtherNetIpTexts.gateText);
    caption(kModbusBase + kGateOffset, kModbusTexts.gateText);
    caption(kModbusBase + kReadInputOffset, kModbusTexts.readInputText);
    modbusPanel_->updateHeights();
    etherNetIpPanel_->updateHeights();
}

int TFParGen::exec() {
    const auto read = pargen::readParGen(context_.state.files().parGen);
    if (!read) {
        context_.prompter.show(Message{MessageKind::Error, read.error().message});
        return QDialog::Rejected;
    }
    FormShow(*read);
    return QDialog::exec();
}

void TFParGen::FormShow(const pargen::ParGen& values) {
    for (std::size_t field = 0; field < pargen::kFieldCount; ++field) {
        if (auto* box = qobject_cast<QCheckBox*>(controls_[field])) {
            box->setChecked(values.checked(static_cast<Field>(field)));
        } else {
            static_cast<QLineEdit*>(controls_[field])
                ->setText(QString::fromStdString(values.values[field]));
        }
    }
    modbusPanel_->setExpanded(true);
    etherNetIpPanel_->setExpanded(true);
    scroll_->ensureVisible(0, 0);
}

pargen::ParGen TFParGen::values() const {
    pargen::ParGen values;
    for (std::size_t field = 0; field < pargen::kFieldCount; ++field) {
        if (auto* box = qobject_cast<QCheckBox*>(controls_[field])) {
            values.setChecked(static_cast<Field>(field), box->isChecked());
        } else {
            values.values[field] = static_cast<QLineEdit*>(controls_[field])->text().toStdString();
        }
    }
    return values;
}

bool TFParGen::Controllo_Dati() {
    const std::optional<Message> failure = pargen::Controllo_Dati(values(), context_.state.texts());
    if (failure) context_.prompter.show(*failure);
    return !failure;
}

void TFParGen::Btn_OKClick() {
    if (!Controllo_Dati()) return;
    const Status written = pargen::writeParGen(values(), context_.state.files().parGen);
    if (!written) {
        context_.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    accept();
}

}  // namespace sw::gui
