#pragma once
// TFAbout: the program's identity (fixed texts, not translated), its logo and
// the maker's web address.

#include <QDialog>

class QLabel;

namespace sw::app {
class AppState;
}

namespace sw::gui {

class VersionChecker;

class TFAbout : public QDialog {
    Q_OBJECT
public:
    // The web addresses come from `site`, which knows the maker's site; the
    // box also names the application folder of `state`.
    TFAbout(const app::AppState& state, const VersionChecker& site, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openHomePage();

    const app::AppState& state_;
    const VersionChecker& site_;
    QLabel* description_;
    QLabel* code_;
    QLabel* version_;
    QLabel* documentCode_;
    QLabel* folder_;
};

}  // namespace sw::gui
