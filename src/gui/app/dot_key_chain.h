#pragma once
// Address byte fields typed the way an address is written: a "." never
// enters a field of the chain but moves the focus to the next one, so
// "192.168.0.10" typed into the first field fills four of them.

#include <QObject>
#include <QWidget>
#include <vector>

class QLineEdit;

namespace sw::gui {

// Gives `field` the focus when it can take it (enabled and shown), with its
// whole text selected so that typing replaces it. Returns false otherwise.
bool focusAndSelect(QLineEdit* field);

class DotKeyChain : public QObject {
    Q_OBJECT
public:
    // The fields in their order; the chain belongs to `parent`. A "." in the
    // last field is swallowed and moves nowhere; so is one whose next field
    // cannot take the focus.
    DotKeyChain(std::vector<QLineEdit*> fields, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QLineEdit*> fields_;
};

}  // namespace sw::gui
