/*
 * Builds the modal dialog that edits the network settings of the two communication sides, one
 * collapsible panel each, stacked in a vertical scroll area. buildPanelBody creates one control
 * per descriptor in kFields and stores it in controls_ at its absolute field index. FormShow,
 * values and Set_Lang all walk that array up to kFieldCount, so both panel bodies must be built
 * before any of them runs. exec loads the file into the controls before showing. Btn_OKClick reads
 * the controls back through values(), checks them, asks about warnings and writes the file,
 * closing only when all three pass.
 */
#include "gui/pargen/par_gen_dialog.h"
#include "gui/app/palette.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/text_id.h"
#include "gui/app/collapsible_panel.h"
#include "gui/app/dot_key_chain.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

// The question about settings that pass the checks but look wrong.
constexpr int kMsgWarningsIntro = 76;
// Caption index of the closing question in acceptWarnings.
constexpr int kMsgSaveAnyway = 77;

using pargen::Field;
using pargen::FieldKind;
using pargen::kFields;

// Starting client size; Set_Lang later fixes the width through fitFixedSize.
constexpr int kFormWidth = 460;
constexpr int kFormHeight = 700;

// Both panels hold their settings in the same relative order: twelve address
// bytes (IP, mask, gateway), the gateway check box, the port, and for the
// Modbus TCP Slave side the read-input check box.
constexpr std::size_t kBytesPerPanel = 12;
// Offsets are relative to a panel's base field, so both panels share one layout loop.
constexpr std::size_t kGateOffset = 12;
constexpr std::size_t kPortOffset = 13;
constexpr std::size_t kReadInputOffset = 14;
// The rows start 9 pixels down: IP, mask, gateway, port, read input.
constexpr int kRowTops[] = {9, 37, 66, 93, 124};
// Gaps between consecutive row tops, 28, 29, 27 and 31 pixels, used as minimum row heights so the
// rows keep these distances.
constexpr int kRowPitches[] = {kRowTops[1] - kRowTops[0], kRowTops[2] - kRowTops[1],
                               kRowTops[3] - kRowTops[2], kRowTops[4] - kRowTops[3]};
// Only the first entry is read: Set_Lang takes 191 - 14 - 1 = 176 pixels as the smallest caption
// column width.
constexpr int kByteLefts[] = {191, 252, 313, 374};
// Height of every line edit, byte or port.
constexpr int kFieldHeight = 21;

// Absolute index of each panel's first field; adding an offset gives the index into kFields and
// controls_.
constexpr std::size_t kEtherNetIpBase = pargen::EtherNetIP_Master_IP1;
constexpr std::size_t kModbusBase = pargen::Modbus_TCP_Slave_IP1;

// Caption indexes of the labels and check boxes of one panel.
struct PanelTexts {
    // Object name of a label, paired with the text index Set_Lang loads into it.
    const char* ipLabel;
    int ipText;
    const char* maskLabel;
    int maskText;
    const char* portLabel;
    int portText;
    int gateText;
    int readInputText;  // -1 without a read-input check box
};

// No read-input check box on this side, hence -1 as its last index.
constexpr PanelTexts kEtherNetIpTexts{"L_EtherNetIP_Master_IP",
                                      407,
                                      "L_EtherNetIP_Master_SM",
                                      412,
                                      "L_EtherNetIP_Master_TunnelPort",
                                      423,
                                      417,
                                      -1};
// Order matches PanelTexts: IP, mask and port label name and text, then gateway and read-input
// texts.
constexpr PanelTexts kModbusTexts{
    "L_ModbusTCPSlave_IP", 556, "L_ModbusTCPSlave_SM", 561, "L_ModbusTCPSlave_Port", 572, 566, 706};

}  // namespace

// Title, system menu and close button only, so the frame shows no other buttons.
TFParGen::TFParGen(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFParGen"));
    applyFormLook(this);
    setModal(true);
    // The width stays fixed (wider only where a translated caption needs it);
    // the height may change and the panels scroll.
    setMinimumHeight(200);
    // The scroll area absorbs any height the panels do not use.
    resize(kFormWidth, kFormHeight);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    // The captions are set with the other texts in Set_Lang.
    modbusPanel_ = new CollapsiblePanel(QStringLiteral("CP_Modbus_TCP_Slave"), QString(),
                                        buildPanelBody(kModbusBase, true));
    // Added second, so it stands below the Modbus panel and takes focus after it.
    etherNetIpPanel_ = new CollapsiblePanel(QStringLiteral("CP_EtherNetIP_Master"), QString(),
                                            buildPanelBody(kEtherNetIpBase, false));
    // A single widget holds both panels, because the scroll area scrolls exactly one widget.
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("CPG_Panels"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    groupLayout->addWidget(modbusPanel_);
    groupLayout->addWidget(etherNetIpPanel_);
    // The stretch keeps the panels at the top when collapsing leaves spare height.
    groupLayout->addStretch(1);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("SB_Panels"));
    // Resizable, so the group follows the viewport width; the width the fields need is enforced by
    // setMinimumWidth in Set_Lang instead of a horizontal bar.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(group);
    // Neither the viewport nor the group paints a background, so the form's look shows through.
    scroll_->viewport()->setAutoFillBackground(false);
    group->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_.band);
    // Stretch factor 1 gives all spare height to the scroll area, not to the bands.
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons_.band);

    connect(buttons_.ok, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(modbusPanel_, etherNetIpPanel_);
    // Fills the controls with the values of a default ParGen; exec replaces them with the file's
    // contents before every showing.
    FormShow(pargen::ParGen());
    joinLanguageRegistry(context_.forms);
    // The qualified call runs this class's version directly rather than through virtual dispatch
    // during construction.
    TFParGen::Set_Lang();
}

QWidget* TFParGen::buildPanelBody(std::size_t base, bool withReadInput) {
    // Only the Modbus side has the read-input check box, so the flag also chooses its captions.
    const PanelTexts& texts = withReadInput ? kModbusTexts : kEtherNetIpTexts;
    auto* body = new QWidget;
    // Column 0 holds the captions and grows with them; the byte fields stand
    // in columns 1, 3, 5 and 7 with the dots between them.
    auto* grid = new QGridLayout(body);
    // Kept so Set_Lang can give column 0 of both grids the same width.
    panelGrids_.push_back(grid);
    grid->setContentsMargins(14, kRowTops[0], 14, 12);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(0);
    // Column 8, after the last byte field, takes all extra width, keeping the fields packed to the
    // left.
    grid->setColumnStretch(8, 1);
    // Every row but the last reaches down to the next one.
    const int rows = withReadInput ? 5 : 4;
    // The last row gets its height from its content only. With 5 rows (Modbus), rows 0 to 3 get
    // 28, 29, 27 and 31; with 4 rows, rows 0 to 2.
    for (int row = 0; row + 1 < rows; ++row) grid->setRowMinimumHeight(row, kRowPitches[row]);
    // Labels go to column 0, top-aligned, with a 3 pixel top margin that lines their text up with
    // the 21 pixel fields.
    auto addLabel = [body, grid](const char* name, int row) {
        auto* label = new QLabel(body);
        label->setObjectName(QString::fromLatin1(name));
        label->setStyleSheet(textColorSheet(kText));
        label->setContentsMargins(0, 3, 0, 0);
        grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    addLabel(texts.ipLabel, 0);
    addLabel(texts.maskLabel, 1);
    // Row 2 has no label: its column 0 holds the gateway check box.
    addLabel(texts.portLabel, 3);

    // Inclusive last offset: 14 for the Modbus panel, 13 for the EtherNet/IP panel.
    const std::size_t last = withReadInput ? kReadInputOffset : kPortOffset;
    for (std::size_t offset = 0; offset <= last; ++offset) {
        const std::size_t field = base + offset;
        const pargen::FieldDescriptor& descriptor = kFields[field];
        QWidget* control = nullptr;
        // The descriptor's kind, not the offset, decides between a check box and a line edit.
        if (descriptor.kind == FieldKind::Check) {
            auto* box = new QCheckBox(body);
            // The gateway check box stands where row 2's caption would be.
            if (offset == kGateOffset) {
                box->setContentsMargins(0, 2, 0, 0);
                grid->addWidget(box, 2, 0, Qt::AlignLeft | Qt::AlignTop);
            } else {
                box->setFixedHeight(17);
                // Into the stretching last column, so a long caption leaves
                // the field columns in place.
                grid->addWidget(box, 4, 0, 1, 9, Qt::AlignTop);
            }
            control = box;
        } else {
            auto* edit = new QLineEdit(body);
            edit->setFixedHeight(kFieldHeight);
            // Offsets 0 to 11 are address bytes. Offset 6, for example, gives row 1 (mask) and
            // byte column 2, so grid column 5, with its dot in column 4.
            if (offset < kBytesPerPanel) {
                const int row = static_cast<int>(offset / 4);
                const int column = static_cast<int>(offset % 4);
                edit->setFixedWidth(55);
                grid->addWidget(edit, row, 1 + 2 * column, Qt::AlignTop);
                // A dot only between bytes, in the even grid column left of each byte after the
                // first.
                if (column > 0) {
                    auto* dot = new QLabel(QStringLiteral("."), body);
                    dot->setFixedSize(4, 18);
                    dot->setContentsMargins(0, 4, 0, 0);
                    grid->addWidget(dot, row, 2 * column, Qt::AlignTop);
                }
            } else {
                // The port spans the seven byte and dot columns, 1 to 7.
                edit->setFixedWidth(238);
                grid->addWidget(edit, 3, 1, 1, 7, Qt::AlignLeft | Qt::AlignTop);
            }
            // FixedText fields show their value but cannot be edited.
            edit->setEnabled(descriptor.kind != FieldKind::FixedText);
            control = edit;
        }
        control->setObjectName(toQString(descriptor.objectName));
        // Stored at the absolute field index, the index FormShow, values and openAt use.
        controls_[field] = control;
    }
    // IP byte 1 to 4, then the mask bytes, then the gateway bytes.
    std::vector<QLineEdit*> byteFields;
    // The cast relies on the descriptors of offsets 0 to 11 being line edits, which the loop above
    // created for every non-check kind.
    for (std::size_t offset = 0; offset < kBytesPerPanel; ++offset)
        byteFields.push_back(static_cast<QLineEdit*>(controls_[base + offset]));
    // The chain is not kept in a member; it is handed body as its parent.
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
    // The numbers match the panels' order in the scroll area.
    modbusPanel_->setCaption(QStringLiteral("1. ") + context_.text(TextId::ParGenModbusTcpSlave));
    etherNetIpPanel_->setCaption(QStringLiteral("2. ") +
                                 context_.text(TextId::ParGenEthernetIpMaster));
    // Labels are found by the object names addLabel gave them.
    for (const PanelTexts* texts : {&kEtherNetIpTexts, &kModbusTexts}) {
        for (auto [name, index] : {std::pair{texts->ipLabel, texts->ipText},
                                   std::pair{texts->maskLabel, texts->maskText},
                                   std::pair{texts->portLabel, texts->portText}}) {
            setLabelText(findChild<QLabel*>(QString::fromLatin1(name)), context_.text(index));
        }
    }
    for (std::size_t field = 0; field < pargen::kFieldCount; ++field) {
        // Every field's tooltip comes from its descriptor's hint index.
        controls_[field]->setToolTip(context_.text(kFields[field].hintIndex));
    }
    auto caption = [this](std::size_t field, int index) {
        auto* box = static_cast<QCheckBox*>(controls_[field]);
        box->setText(context_.text(index));
        // The read-input box spans columns in the layout, so only the gateway boxes are resized to
        // their new caption.
        if (field != kModbusBase + kReadInputOffset) box->adjustSize();
    };
    caption(kEtherNetIpBase + kGateOffset, kEtherNetIpTexts.gateText);
    caption(kModbusBase + kGateOffset, kModbusTexts.gateText);
    caption(kModbusBase + kReadInputOffset, kModbusTexts.readInputText);
    // Both panels' fields stand in one line, after the widest caption.
    int captions = kByteLefts[0] - 14 - 1;
    for (QGridLayout* grid : panelGrids_) {
        for (int row = 0; row < 4; ++row) {
            if (QLayoutItem* item = grid->itemAtPosition(row, 0); item && item->widget())
                captions = std::max(captions, item->widget()->sizeHint().width());
        }
    }
    // The same minimum on both grids lines the field columns of the two panels up.
    for (QGridLayout* grid : panelGrids_) grid->setColumnMinimumWidth(0, captions);
    // Caption texts changed, so the panels recompute their heights.
    modbusPanel_->updateHeights();
    etherNetIpPanel_->updateHeights();
    // The panels scroll only up and down: the scroll area asks for the width
    // their captions need.
    refreshLayouts(this);
    // Adding the vertical scroll bar's width keeps the bar from covering the fields when the
    // panels overflow.
    scroll_->setMinimumWidth(scroll_->widget()->minimumSizeHint().width() +
                             scroll_->verticalScrollBar()->sizeHint().width());
    fitFixedSize(this, QSize(kFormWidth, 0), Qt::Horizontal);
}

int TFParGen::exec() {
    // The file is read again at every showing, so edits made since the last one appear.
    const auto read = pargen::readParGen(context_.state.files().parGen);
    if (!read) {
        context_.prompter.show(Message{MessageKind::Error, read.error().message});
        // On a read failure the dialog is never shown and the file is never written.
        return QDialog::Rejected;
    }
    FormShow(*read);
    return QDialog::exec();
}

void TFParGen::FormShow(const pargen::ParGen& values) {
    for (std::size_t field = 0; field < pargen::kFieldCount; ++field) {
        // The control's type decides which ParGen accessor is used, matching how buildPanelBody
        // created it.
        if (auto* box = qobject_cast<QCheckBox*>(controls_[field])) {
            box->setChecked(values.checked(static_cast<Field>(field)));
        } else {
            static_cast<QLineEdit*>(controls_[field])
                ->setText(QString::fromStdString(values.values[field]));
        }
    }
    // Each showing starts with both panels open and scrolled to the top.
    modbusPanel_->setExpanded(true);
    etherNetIpPanel_->setExpanded(true);
    scroll_->ensureVisible(0, 0);
}

pargen::ParGen TFParGen::values() const {
    // Built fresh from the controls; line edit texts are taken as typed, without trimming.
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
    // Only the first failure the core reports is shown.
    const std::optional<Message> failure = pargen::Controllo_Dati(values(), context_.state.texts());
    if (failure) context_.prompter.show(*failure);
    return !failure;
}

bool TFParGen::acceptWarnings() {
    const std::vector<Finding> warnings = pargen::parGenWarnings(values());
    if (warnings.empty()) return true;
    std::string text = context_.state.text(kMsgWarningsIntro);
    // With two warnings the text reads: intro, one "- " line per warning, a blank line, then the
    // closing question.
    for (const Finding& warning : warnings) text += "\n- " + warning.message;
    text += "\n\n" + context_.state.text(kMsgSaveAnyway);
    return context_.prompter.ask(Message{MessageKind::Question, std::move(text)});
}

void TFParGen::openAt(const Finding& finding) {
    // columnIndex counts from 1: columnIndex 1 is field 0.
    const int field = finding.columnIndex - 1;
    // The zero-delay timer runs inside exec's event loop, after exec has loaded the values, so
    // focus and selection are not undone by FormShow.
    QTimer::singleShot(0, this, [this, field]() {
        // An index outside the field table only opens the dialog, without focusing anything.
        if (field < 0 || field >= static_cast<int>(pargen::kFieldCount)) return;
        QWidget* control = controls_[static_cast<std::size_t>(field)];
        scroll_->ensureWidgetVisible(control);
        control->setFocus();
        // The whole text is selected so typing replaces the setting.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    });
    exec();
}

void TFParGen::Btn_OKClick() {
    // Checks first, then warnings, then the write; each failure returns with the dialog still
    // open.
    if (!Controllo_Dati()) return;
    if (!acceptWarnings()) return;
    const Status written = pargen::writeParGen(values(), context_.state.files().parGen);
    if (!written) {
        context_.prompter.show(Message{MessageKind::Error, written.error().message});
        return;
    }
    // Accepted only after the file was written.
    accept();
}

}  // namespace sw::gui
