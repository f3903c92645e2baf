#pragma once
// The exchange memory map drawn: the input and the output area as bars of
// 1438 bytes, one coloured block per connection labelled with its row and
// description, free space in grey; hovering a block shows its byte range
// (and, on a line of its own, the Modbus registers by the usual convention).

#include <QWidget>
#include <optional>
#include <vector>

#include "core/image/exchange_map.h"
#include "gui/app/form_registry.h"
#include "gui/app/gui_context.h"

class QLabel;

namespace sw::gui {

class ExchangeMapView final : public QWidget {
    Q_OBJECT
public:
    explicit ExchangeMapView(const GuiContext& context, QWidget* parent = nullptr);

    void setMap(image::ExchangeMap map);
    const image::ExchangeMap& map() const { return map_; }

    // The block under a point: its connection's index and whether it is in
    // the output bar; nullopt over free space or outside the bars.
    struct Hit {
        std::size_t connection = 0;
        bool output = false;
    };
    std::optional<Hit> blockAt(QPoint point) const;
    // The tooltip text of a block.
    QString blockText(const Hit& hit) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF barRect(bool output) const;
    QRectF blockRect(const Hit& hit) const;
    double pixelsPerByte() const;

    const GuiContext& context_;
    image::ExchangeMap map_;
};

// A window around the view with the totals; non-modal.
class ExchangeMapWindow final : public QWidget, public LanguageForm {
    Q_OBJECT
public:
    explicit ExchangeMapWindow(GuiContext& context, QWidget* parent = nullptr);

    void setMap(image::ExchangeMap map);
    ExchangeMapView* view() const { return view_; }

    void Set_Lang() override;

private:
    GuiContext& context_;
    ExchangeMapView* view_ = nullptr;
    QLabel* totals_ = nullptr;
};

}  // namespace sw::gui
