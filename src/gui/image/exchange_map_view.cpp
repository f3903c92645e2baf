/*
 * Draws the exchange memory map as two horizontal bars, inputs above outputs. Each bar's width is
 * its area's limit in bytes, and it holds one coloured block per connection placed at that
 * connection's byte offset. All geometry flows from pixelsPerByte through barRect to blockRect,
 * and painting, tool-tip hit testing and the tool-tip text all use that chain, so they stay
 * aligned. ExchangeMapWindow wraps the view with a totals line. Its Set_Lang, which setMap also
 * calls, rebuilds that line and repaints the view.
 */
#include "gui/image/exchange_map_view.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "gui/app/form_style.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

// These are text ids looked up through the context. Painting and Set_Lang read the texts each
// time, so the current language is always shown.
constexpr int kMsgInput = 71;
constexpr int kMsgOutput = 72;
constexpr int kMsgFree = 73;
constexpr int kMsgBlock = 74;
constexpr int kMsgRegisters = 75;
constexpr int kMsgTitle = 69;
constexpr int kMsgUsed = 82;

constexpr int kLabelWidth = 70;
constexpr int kBarWidth = 719;  // half a pixel per byte of the 1438-byte areas
constexpr int kBarHeight = 40;
constexpr int kMargin = 10;
constexpr int kGap = 16;

// One colour per record in turn, the same as the report's.
const std::array<QColor, 10> kBlockColours = {QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b),
                                              QColor(0x59, 0xa1, 0x4f), QColor(0xe1, 0x57, 0x59),
                                              QColor(0x76, 0xb7, 0xb2), QColor(0xed, 0xc9, 0x48),
                                              QColor(0xb0, 0x7a, 0xa1), QColor(0xff, 0x9d, 0xa7),
                                              QColor(0x9c, 0x75, 0x5f), QColor(0x86, 0xbc, 0xb6)};

const image::ExchangeArea& areaOf(const image::MappedConnection& c, bool output) {
    return output ? c.output : c.input;
}

}  // namespace

ExchangeMapView::ExchangeMapView(const GuiContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("MapView"));
    setMouseTracking(true);
    // The minimum size equals the size hint, so the bars never shrink below the width needed by
    // the label column, the bar and the margins.
    setMinimumSize(sizeHint());
}

void ExchangeMapView::setMap(image::ExchangeMap map) {
    map_ = std::move(map);
    update();
}

QSize ExchangeMapView::sizeHint() const {
    // With the constants this is 70 + 719 + 20 = 809 pixels wide and 2*40 + 16 + 20 = 116 pixels
    // high.
    return {kLabelWidth + kBarWidth + 2 * kMargin, 2 * kBarHeight + kGap + 2 * kMargin};
}

double ExchangeMapView::pixelsPerByte() const {
    // Totals beyond the limit stretch the scale so that the overflow shows.
    const std::uint32_t scale = std::max(
        {map_.inputLimit, map_.outputLimit, map_.totalInput, map_.totalOutput, std::uint32_t{1}});
    // The scale is the largest of both limits and both totals, at least 1 so the division never
    // fails. The drawable width is what remains after the label column and both margins. For
    // example, at 809 pixels wide with a 1438-byte limit, 719 pixels gives 0.5 pixel per byte. A
    // total of 2000 bytes shrinks this to about 0.36, so the limit bar stops short and the blocks
    // past it stay visible.
    return static_cast<double>(width() - kLabelWidth - 2 * kMargin) / scale;
}

QRectF ExchangeMapView::barRect(bool output) const {
    // The output bar sits one bar height plus the gap below the input bar.
    const double top = kMargin + (output ? kBarHeight + kGap : 0);
    const std::uint32_t limit = output ? map_.outputLimit : map_.inputLimit;
    // The width is the limit at the current scale, so each bar ends at its own limit even when the
    // totals stretch the scale.
    return {static_cast<double>(kMargin + kLabelWidth), top, limit * pixelsPerByte(),
            static_cast<double>(kBarHeight)};
}

QRectF ExchangeMapView::blockRect(const Hit& hit) const {
    const image::ExchangeArea& area = areaOf(map_.connections.at(hit.connection), hit.output);
    const QRectF bar = barRect(hit.output);
    // A block is placed by its byte offset inside its bar and sized by its byte count. A block
    // that runs past the limit extends beyond the bar's right edge.
    return {bar.left() + area.offset * pixelsPerByte(), bar.top(), area.bytes * pixelsPerByte(),
            bar.height()};
}

std::optional<ExchangeMapView::Hit> ExchangeMapView::blockAt(QPoint point) const {
    // Inputs are tested before outputs, and connections in order. The first block containing the
    // point wins. Areas of zero bytes are skipped because they have no block.
    for (const bool output : {false, true}) {
        for (std::size_t i = 0; i < map_.connections.size(); ++i) {
            if (areaOf(map_.connections[i], output).bytes == 0) continue;
            const Hit hit{i, output};
            if (blockRect(hit).contains(point)) return hit;
        }
    }
    return std::nullopt;
}

QString ExchangeMapView::blockText(const Hit& hit) const {
    const image::MappedConnection& c = map_.connections.at(hit.connection);
    const image::ExchangeArea& area = areaOf(c, hit.output);
    // The last byte is inclusive. For example, offset 10 with 6 bytes gives 15, and halving both
    // ends gives registers 5 to 7.
    const int last = area.offset + area.bytes - 1;
    // Byte offsets are the fact; the register view is a second, labelled line.
    return context_.text(kMsgBlock)
               .arg(c.row)
               .arg(toQString(c.name))
               .arg(area.offset)
               .arg(last)
               .arg(area.bytes) +
           QLatin1Char('\n') + context_.text(kMsgRegisters).arg(area.offset / 2).arg(last / 2);
}

bool ExchangeMapView::event(QEvent* event) {
    // Every tool-tip event is consumed here. Off a block, the tip is hidden and the event is
    // marked ignored.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto hit = blockAt(help->pos());
        if (hit) {
            QToolTip::showText(help->globalPos(), blockText(*hit), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ExchangeMapView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const bool output : {false, true}) {
        const QRectF bar = barRect(output);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(kMargin, bar.top(), kLabelWidth, bar.height()),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         context_.text(output ? kMsgOutput : kMsgInput));
        painter.fillRect(bar, kMapFree);
        painter.setPen(kMapBorder);
        painter.drawRect(bar);
        // The "free" label is drawn across the whole bar before the blocks, so the blocks painted
        // afterwards cover it wherever bytes are used.
        painter.drawText(bar.adjusted(0, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight,
                         context_.text(kMsgFree));
        for (std::size_t i = 0; i < map_.connections.size(); ++i) {
            const image::MappedConnection& c = map_.connections[i];
            if (areaOf(c, output).bytes == 0) continue;
            const QRectF block = blockRect({i, output});
            // Colours cycle by connection index, so the eleventh connection reuses the first
            // colour.
            const QColor colour = kBlockColours[i % kBlockColours.size()];
            painter.fillRect(block, colour);
            // A block whose end passes its area's limit gets a darker, error-coloured border.
            const bool over = areaOf(c, output).offset + areaOf(c, output).bytes >
                              (output ? map_.outputLimit : map_.inputLimit);
            painter.setPen(over ? kErrorCell.darker(200) : QColor(0x33, 0x33, 0x33));
            painter.drawRect(block);
            painter.setPen(Qt::white);
            const QString label =
                QStringLiteral("%1 %2").arg(c.row).arg(toQString(c.name)).trimmed();
            painter.drawText(block.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             painter.fontMetrics().elidedText(label, Qt::ElideRight,
                                                              static_cast<int>(block.width()) - 4));
        }
    }
}

ExchangeMapWindow::ExchangeMapWindow(GuiContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("ExchangeMapWindow"));
    applyFormLook(this);
    auto* layout = new QVBoxLayout(this);
    view_ = new ExchangeMapView(context_, this);
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("L_MapTotals"));
    layout->addWidget(view_);
    layout->addWidget(totals_);
    joinLanguageRegistry(context_.forms);
    Set_Lang();
}

void ExchangeMapWindow::setMap(image::ExchangeMap map) {
    view_->setMap(std::move(map));
    // Set_Lang rebuilds the totals line from the new map, so a new map and a new language share
    // one path.
    Set_Lang();
}

void ExchangeMapWindow::Set_Lang() {
    setWindowTitle(context_.text(kMsgTitle));
    const image::ExchangeMap& map = view_->map();
    totals_->setText(context_.text(kMsgInput) + QStringLiteral(": ") +
                     context_.text(kMsgUsed).arg(map.totalInput).arg(map.inputLimit) +
                     QStringLiteral("    ") + context_.text(kMsgOutput) + QStringLiteral(": ") +
                     context_.text(kMsgUsed).arg(map.totalOutput).arg(map.outputLimit));
    // The view is repainted so its bar labels, read from the context while painting, follow the
    // current language.
    view_->update();
}

}  // namespace sw::gui
