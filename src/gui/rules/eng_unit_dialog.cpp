/*
 * Runs the modal picker for a BACnet engineering unit, used by selectUnit. The Selected field
 * holds the unit number, and the label beside it shows that number's description. The type combo
 * lists the core's unit categories in order, and the unit combo is refilled from the chosen
 * category, each item carrying its number as item data. The select button copies the current
 * unit's number into the field. OK returns the field's text as it stands, so a typed number works
 * as well as a picked one.
 */
#include "gui/rules/eng_unit_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/rules/bacnet_units.h"
#include "core/text/int_conv.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

using Texts = rules::EngUnitTexts;

// The dialog keeps this fixed size through setFixedSize.
constexpr int kClientWidth = 548;
constexpr int kClientHeight = 306;

QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFBACnet_Eng_Unit"));
    applyFormLook(this);
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(16, 8, 16, 8);
    selectedLabel_ = namedLabel(body, "Label1");
    selected_ = new QLineEdit(body);
    selected_->setObjectName(QStringLiteral("E_Selected_EU"));
    selected_->setFixedWidth(80);
    name_ = namedLabel(body, "Label5");
    newLabel_ = namedLabel(body, "Label2");
    typeLabel_ = namedLabel(body, "Label3");
    types_ = new QComboBox(body);
    types_->setObjectName(QStringLiteral("CB_Select_Type"));
    // Categories are added in the core's order, so a combo index is also an index into
    // engineeringUnitCategories.
    for (const rules::EngineeringUnitCategory& category : rules::engineeringUnitCategories()) {
        types_->addItem(toQString(category.name));
    }
    unitLabel_ = namedLabel(body, "Label4");
    units_ = new QComboBox(body);
    units_->setObjectName(QStringLiteral("CB_Select_Unit"));
    units_->setMinimumWidth(300);
    select_ = makeFlatButton(body, QStringLiteral("Btn_Select_Eng_Unit"));
    select_->setFixedHeight(28);

    grid->addWidget(selectedLabel_, 0, 0, 1, 3);
    grid->addWidget(selected_, 1, 0);
    grid->addWidget(name_, 1, 1, 1, 2);
    grid->addWidget(newLabel_, 2, 0, 1, 3);
    grid->addWidget(typeLabel_, 3, 0);
    grid->addWidget(types_, 3, 1, 1, 2);
    grid->addWidget(unitLabel_, 4, 0);
    grid->addWidget(units_, 4, 1, 1, 2);
    // Right-aligned in the stretching column 2, under the combos.
    grid->addWidget(select_, 5, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);

    stackBands(this, title_, body, buttons_);

    // A new type refills the unit combo from that category.
    connect(types_, &QComboBox::currentIndexChanged, this,
            &TFBACnet_Eng_Unit::CB_Select_TypeSelect);
    connect(select_, &QPushButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    // textEdited fires only on user typing; code that calls setText calls showName itself.
    connect(selected_, &QLineEdit::textEdited, this, &TFBACnet_Eng_Unit::showName);
    connect(buttons_.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Fills the unit combo for the initial type before the dialog is first shown.
    CB_Select_TypeSelect();
    joinLanguageRegistry(context_.forms);
    TFBACnet_Eng_Unit::Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
    // The picker's buttons have no hints.
    applyFrameTexts(this, title_, buttons_, context_,
                    {Texts::kCaption, Texts::kDescription, Texts::kOk, Texts::kCancel, -1, -1});
    selectedLabel_->setText(context_.text(Texts::kSelectedLabel));
    newLabel_->setText(context_.text(Texts::kNewLabel));
    typeLabel_->setText(context_.text(Texts::kTypeLabel));
    unitLabel_->setText(context_.text(Texts::kUnitLabel));
    select_->setText(context_.text(Texts::kSelectButton));
}

std::optional<QString> TFBACnet_Eng_Unit::selectUnit(const QString& unit) {
    // The field starts with the cell's current unit, and its description is shown at once.
    selected_->setText(unit);
    showName();
    CB_Select_TypeSelect();
    selected_->setFocus();
    // Cancel or closing gives no value, so the caller keeps the cell unchanged.
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The text is returned as it stands, typed or picked, without a check.
    return selected_->text();
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
    // Cleared first, so a category index out of range, such as -1 for an empty type combo, leaves
    // the unit list empty.
    units_->clear();
    const auto categories = rules::engineeringUnitCategories();
    const int category = types_->currentIndex();
    if (category < 0 || category >= static_cast<int>(categories.size())) return;
    for (const rules::EngineeringUnitItem& unit :
         categories[static_cast<std::size_t>(category)].units) {
        // The unit's number travels as item data and is read back by Btn_Select_Eng_UnitClick.
        units_->addItem(toQString(unit.name), unit.value);
    }
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    // With no unit in the combo the field is set to 0.
    const int value = units_->currentIndex() >= 0 ? units_->currentData().toInt() : 0;
    selected_->setText(QString::number(value));
    showName();
}

void TFBACnet_Eng_Unit::showName() {
    // Text that is not a number, "abc" for example, becomes -1 before the description lookup.
    const std::int32_t unit = text::toInt32Or(selected_->text().toStdString(), -1);
    name_->setText(QStringLiteral("-> ") + toQString(rules::Desc_Unit(unit)));
}

}  // namespace sw::gui
