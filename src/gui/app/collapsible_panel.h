#pragma once
// One panel of a collapsible panel group: a header with an expand/collapse
// image at the left, the caption and a chevron at the right; a click on the
// header shows or hides the body. The body's controls are placed by position,
// so the panel's height is the bottom of its lowest control + the header + 12.

#include <QWidget>

class QLabel;

namespace sw::gui {

class CollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 24;

    // `body` becomes a child of the panel.
    CollapsiblePanel(const QString& objectName, const QString& caption, QWidget* body,
                     QWidget* parent = nullptr);

    QWidget* body() const { return body_; }
    // The header's text, set again when the language changes.
    QString caption() const;
    void setCaption(const QString& caption);
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // Recomputes the heights from the body's layout, or without one from the
    // lowest visible control of the body.
    void updateHeights();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* header_;
    QLabel* marker_;
    QLabel* title_;
    QLabel* chevron_;
    QWidget* body_;
    bool expanded_ = true;
};

}  // namespace sw::gui
