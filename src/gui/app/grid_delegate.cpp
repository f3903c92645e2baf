/*
 * Delegates the grid cells by item roles rather than by column: each cell's editor kind, list and
 * length limit come from the model. createEditor returns the base line edit for text, a combo box
 * for the list kinds, and no editor for check boxes. setEditorData and setModelData move text
 * between a combo and the model. paint and editorEvent draw and toggle a centred check box, and
 * helpEvent shows a cut cell's full text as a tooltip. listModel caches one QStringListModel per
 * ListItems vector in lists_ and shares it with every combo on that list, pruning entries that no
 * model holds any more.
 */
#include "gui/app/grid_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace sw::gui {

namespace {

// An option without a widget falls back to the application style.
QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

// The check box of a check-box cell, centred in the cell. `option` has been
// initialised for the index, so it carries the check indicator.
QRect centredCheckRect(const QStyleOptionViewItem& option) {
    const QRect box = styleOf(option)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator,
                                                      &option, option.widget);
    // paint and editorEvent both use this rectangle, so a click toggles the box only where it is
    // drawn.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, box.size(), option.rect);
}

// Whether the cell shows less than its whole text: a line wider than the
// room the style leaves for it, or wrapped lines taller than the cell.
bool textIsCut(const QStyleOptionViewItem& cell) {
    // An empty cell never counts as cut, so it gets no tooltip.
    if (cell.text.isEmpty()) return false;
    QStyle* style = styleOf(cell);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    // The styles draw the text inside this margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    // Example: a text rect 100 wide with a margin of 3 leaves room for 94 pixels.
    const int room = textRect.width() - 2 * margin;
    if (cell.features.testFlag(QStyleOptionViewItem::WrapText)) {
        const QRect needed =
            cell.fontMetrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, cell.text);
        return needed.width() > room || needed.height() > textRect.height();
    }
    const QStringList lines = cell.text.split(QLatin1Char('\n'));
    // n lines need n line spacings less one leading. Example: spacing 13, leading 1, two lines in
    // a height of 25: 26 is not more than 26, so nothing is cut.
    if (lines.size() * cell.fontMetrics.lineSpacing() >
        textRect.height() + cell.fontMetrics.leading())
        return true;
    // Otherwise the text is cut only when some single line is wider than the room.
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return cell.fontMetrics.horizontalAdvance(line) > room;
    });
}

bool isListKind(app::EditorKind kind) {
    return kind == app::EditorKind::FixedList || kind == app::EditorKind::EditableList;
}

}  // namespace

app::EditorKind editorKindOf(const QModelIndex& index) {
    const QVariant kind = index.data(EditorKindRole);
    // A cell without the role, or with an invalid value, is edited as plain text.
    return kind.isValid() ? kind.value<app::EditorKind>() : app::EditorKind::Text;
}

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const app::EditorKind kind = editorKindOf(index);
    // A check-box cell gets no widget; editorEvent toggles it instead.
    if (kind == app::EditorKind::CheckBox) return nullptr;
    // An absent role reads as 0, which sets no limit.
    const int maxLength = index.data(MaxLengthRole).toInt();
    if (!isListKind(kind)) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only a line edit takes the limit; other editors from the base delegate are returned
        // unchanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && maxLength > 0) {
            line->setMaxLength(maxLength);
        }
        return editor;
    }

    auto* combo = new QComboBox(parent);
    combo->setFrame(false);
    // Without a list, the combo has no items to offer.
    if (QStringListModel* items = listModel(index.data(ListItemsRole).value<app::ListItems>())) {
        combo->setModel(items);
    }
    if (kind == app::EditorKind::EditableList) {
        combo->setEditable(true);
        // NoInsert keeps typed text out of the list model, which other editors on the same list
        // share.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength > 0) combo->lineEdit()->setMaxLength(maxLength);
    } else {
        // A choice takes effect at once, not only when the cell is left.
        auto* self = const_cast<GridDelegate*>(this);
        // const_cast is needed because createEditor is const; emitting commitData writes the
        // choice through setModelData as soon as an item is activated.
        connect(combo, &QComboBox::activated, self,
                [self, combo]() { emit self->commitData(combo); });
    }
    return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    if (combo->isEditable()) {
        combo->setEditText(text);
    } else {
        // findText gives -1 for a text not in the list, which leaves no item selected;
        // setModelData then skips the write.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A fixed list whose cell text is none of its items shows no choice;
    // leaving it must not blank the cell. An unchanged text is not written
    // back, so merely opening a list changes nothing.
    if (!combo->isEditable() && combo->currentIndex() < 0) return;
    const QString text = combo->currentText();
    if (text == index.data(Qt::EditRole).toString()) return;
    // Only an editable text or a real choice that differs from the cell reaches the model.
    model->setData(index, text, Qt::EditRole);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    if (editorKindOf(index) != app::EditorKind::CheckBox) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The indicator's state is rebuilt from checkState alone: Checked draws On, and any other
    // state, partial included, draws Off.
    QStyleOptionViewItem check(cell);
    check.rect = centredCheckRect(cell);
    check.state &=
        ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    check.state |= cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;

    // Background, selection and focus first, without the left-aligned box.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // Without text or indicator flag, drawControl paints only the background, selection and focus.
    cell.text.clear();
    QStyle* style = styleOf(cell);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, cell.widget);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (editorKindOf(index) != app::EditorKind::CheckBox) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const Qt::ItemFlags flags = model->flags(index);
    // An uncheckable or disabled cell ignores the event, so nothing toggles.
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled)) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left-button release or double-click inside the centred box counts; a click
            // elsewhere in the cell is not consumed.
            if (mouse->button() != Qt::LeftButton) return false;
            QStyleOptionViewItem cell(option);
            initStyleOption(&cell, index);
            if (!centredCheckRect(cell).contains(mouse->position().toPoint())) return false;
            // The press and release of a double-click have toggled already.
            if (event->type() == QEvent::MouseButtonDblClick) return true;
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Space and Select toggle the focused cell; any other key goes nowhere here.
            if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
            break;
        }
        default:
            return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Checked becomes Unchecked and any other state becomes Checked; the result tells whether the
    // model took the change.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A tip of the model's own (a finding, a hint) comes first.
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid() ||
        index.data(Qt::ToolTipRole).isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Hiding the tip stops one left by a previously cut cell from lingering over a cell whose text
    // fits.
    if (!textIsCut(cell)) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // WhiteSpaceNoWrap keeps each line unbroken; passing the cell's rect closes the tip when the
    // cursor leaves the cell.
    QToolTip::showText(event->globalPos(),
                       Qt::convertFromPlainText(cell.text, Qt::WhiteSpaceNoWrap),
                       view != nullptr ? view->viewport() : nullptr, option.rect);
    return true;
}

// A null ListItems gives null. Two cells holding the same ListItems pointer get the same model.
QStringListModel* GridDelegate::listModel(const app::ListItems& items) const {
    if (!items) return nullptr;
    // Lists that no model holds any more cannot be asked for again.
    for (auto it = lists_.begin(); it != lists_.end();) {
        // A use count of 1 means only this cache still holds the vector, so its model is released
        // and the entry dropped.
        if (it->second.items.use_count() == 1) {
            it->second.model->deleteLater();
            it = lists_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = lists_.find(items.get());
    if (found != lists_.end()) return found->second.model;

    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items->size()));
    for (const std::string& item : *items) texts << QString::fromStdString(item);
    // Parented to the delegate, so models still cached are destroyed with it.
    auto* model = new QStringListModel(texts, const_cast<GridDelegate*>(this));
    lists_.emplace(items.get(), CachedList{items, model});
    return model;
}

}  // namespace sw::gui
