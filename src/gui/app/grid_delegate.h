#pragma once
// The one cell delegate of every grid. It never looks at column numbers: the
// model says, per cell, which editor the cell takes (GridRole::EditorKind) and
// which list a list editor offers (GridRole::ListItems). Check-box cells are
// check states in the model and get no editor widget; the delegate draws the
// box centred and toggles it on a click or the space key. A cell too narrow
// for its text shows the whole text as its tooltip.

#include <QStyledItemDelegate>
#include <unordered_map>

#include "core/app/text_table.h"

class QStringListModel;

Q_DECLARE_METATYPE(sw::app::EditorKind)
Q_DECLARE_METATYPE(sw::app::ListItems)

namespace sw::gui {

// Item data roles of the grids beside Qt's own.
enum GridRole : int {
    // app::EditorKind of the cell; a cell without it is plain text.
    EditorKindRole = Qt::UserRole,
    // app::ListItems offered by a FixedList or EditableList cell.
    ListItemsRole,
    // The most characters a typed cell takes (int); absent: no limit.
    MaxLengthRole,
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // A cell whose text is cut shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // One list model per list, shared by every editor opened on it, so a
    // column of thousands of items is converted once, not at every edit.
    QStringListModel* listModel(const app::ListItems& items) const;

    struct CachedList {
        app::ListItems items;  // keeps the key's address from being reused
        QStringListModel* model = nullptr;
    };
    mutable std::unordered_map<const std::vector<std::string>*, CachedList> lists_;
};

// The editor kind a model gives the cell (Text when it says nothing).
app::EditorKind editorKindOf(const QModelIndex& index);

}  // namespace sw::gui
