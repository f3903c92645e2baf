/*
 * Builds a clickable header row over a body widget supplied by the caller and keeps the panel's
 * fixed height in step with the body's visibility. setExpanded is the one path for state changes:
 * it shows or hides the body, swaps the marker image and chevron text, then recomputes the
 * heights. The header's events are filtered by the panel itself, which turns a left-button release
 * into a toggle. updateHeights is public so the height can be recomputed after the body's controls
 * change.
 */
#include "gui/app/collapsible_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "gui/app/palette.h"

namespace sw::gui {

CollapsiblePanel::CollapsiblePanel(const QString& objectName, const QString& caption, QWidget* body,
                                   QWidget* parent)
    : QWidget(parent), header_(new QWidget(this)), body_(body) {
    setObjectName(objectName);
    header_->setObjectName(objectName + QStringLiteral("_Header"));
    header_->setFixedHeight(kHeaderHeight);
    header_->setAutoFillBackground(true);
    // The selector names the header's object name, so the background and bottom rule apply to the
    // header alone and not to the labels inside it.
    header_->setStyleSheet(
        QStringLiteral("QWidget#%1 { background-color: %2; border-bottom: 1px solid %3; }")
            .arg(header_->objectName(), kPanelHeader.name(), kRuleLine.name()));
    header_->setCursor(Qt::PointingHandCursor);
    header_->installEventFilter(this);

    marker_ = new QLabel(header_);
    marker_->setFixedSize(16, 16);
    marker_->setScaledContents(true);
    title_ = new QLabel(caption, header_);
    title_->setObjectName(objectName + QStringLiteral("_Caption"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(15);
    font.setBold(true);
    title_->setFont(font);
    title_->setStyleSheet(textColorSheet(kDimText));
    chevron_ = new QLabel(header_);
    chevron_->setStyleSheet(textColorSheet(kDimText) + QStringLiteral(" font-weight: bold;"));

    auto* headerLayout = new QHBoxLayout(header_);
    headerLayout->setContentsMargins(6, 0, 10, 0);
    headerLayout->setSpacing(6);
    headerLayout->addWidget(marker_);
    headerLayout->addWidget(title_, 1);
    headerLayout->addWidget(chevron_);

    // As a child, the body is deleted together with the panel.
    body_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_);
    // Comes last because it uses marker_, chevron_ and body_, which all exist only from here; it
    // also sets the first fixed height.
    setExpanded(true);
}

void CollapsiblePanel::setCaption(const QString& caption) { title_->setText(caption); }

QString CollapsiblePanel::caption() const { return title_->text(); }

void CollapsiblePanel::setExpanded(bool expanded) {
    expanded_ = expanded;
    body_->setVisible(expanded);
    marker_->setPixmap(QPixmap(expanded ? QStringLiteral(":/icons/collapse.png")
                                        : QStringLiteral(":/icons/expand.png")));
    chevron_->setText(expanded ? QStringLiteral("\u02C4") : QStringLiteral("\u02C5"));
    updateHeights();
}

void CollapsiblePanel::updateHeights() {
    if (QLayout* laidOut = body_->layout()) {
        // A laid-out body is as high as its layout asks.
        body_->setFixedHeight(laidOut->totalSizeHint().height());
        // A collapsed panel keeps the body's fixed height but adds none of it to its own.
        setFixedHeight(kHeaderHeight + (expanded_ ? body_->height() : 0));
        return;
    }
    int bottom = 0;
    // isHidden, not isVisible, so controls still count while the body itself is hidden by a
    // collapse. A child at y 40 with height 21 has bottom 60, so bottom becomes 61, the body 73,
    // and the panel 97 expanded or 24 collapsed.
    for (QWidget* child : body_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    body_->setFixedHeight(bottom + 12);
    setFixedHeight(kHeaderHeight + (expanded_ ? body_->height() : 0));
}

bool CollapsiblePanel::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the header toggles and is consumed; every other event and
    // watched object goes to the base filter.
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setExpanded(!expanded_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sw::gui
