#pragma once
// The main window TFTessaroFirmWare: the program's identity, the active
// project, the four step rows, the icon buttons, the version-check timer and
// the update notice. It creates every other form once, in a fixed order, and
// relays a language change to all of them.

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/check/finding.h"
#include "gui/app/form_registry.h"
#include "gui/app/gui_context.h"

class QLabel;
class QPushButton;
class QTimer;

namespace sw::gui {

class ClickableLabel;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class VersionChecker;

class TFTessaroFirmWare : public QWidget, public LanguageForm {
    Q_OBJECT
public:
    // `state` has been started (AppState::startUp); both references outlive
    // the window.
    TFTessaroFirmWare(app::AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~TFTessaroFirmWare() override;

    // What every form is built with; editors created later join the same
    // registry through it.
    GuiContext& context() { return context_; }

    // Steps after Step 2 and the hidden buttons open editors built elsewhere.
    // Such an editor installs what its button does here, by the button's
    // object name: "Btn_EtherNetIP_Access" (Step 3, the slave table editor),
    // "Btn_CreateBin" (Step 4, Update_Device), or a hidden button. The action
    // runs only while a project is active; a button without an action does
    // nothing beyond that guard.
    void setButtonAction(const QString& buttonName, std::function<void()> action);

    // How a project document is opened at a finding (the dialog of the
    // document, with the finding's cell or field selected); installed by the
    // editor of each document, by its file name.
    using DocumentOpener = std::function<void(const Finding& finding)>;
    void setDocumentOpener(const QString& fileName, DocumentOpener opener);
    // Opens the finding's document; false when no editor opens it.
    bool openFinding(const Finding& finding);

    // The one click handler of all buttons; dispatches on the sender.
    void Btn_Click(QObject* sender);

    void Set_Lang() override;
    // Re-applies the texts of every form after the string table changed.
    void Change_Language();
    // Writes the settings file; a failure is shown with its reason.
    bool Save_Setting();
    // Enables the version-check timer exactly when both internet flags are on.
    void armUpdateTimer();
    // One tick of the version check: asks the service, shows or hides the
    // update notice, then re-arms the timer for two hours.
    void Timer_UpdateTimer();

    VersionChecker* versionChecker() const { return http_; }

    // The child forms, created once with the window.
    TFNew_Project* newProjectForm() const { return newProject_; }
    TFOpenConf* openConfForm() const { return openConf_; }
    TFAbout* aboutForm() const { return about_; }
    TFSoftOptions* softOptionsForm() const { return softOptions_; }
    TFParGen* parGenForm() const { return parGen_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    QPushButton* addButton(const QString& name, bool stepButton);
    void showActiveProject();
    void Create_New_Project();
    void Open_Project();
    void runButtonAction(const QString& name);
    void openUrl(const QString& url);

    FormRegistry forms_;
    GuiContext context_;

    QLabel* codeLabel_ = nullptr;
    QLabel* descLabel_ = nullptr;
    QLabel* beginLabel_ = nullptr;
    QLabel* nameConf_ = nullptr;
    QLabel* nameConfL2_ = nullptr;
    QLabel* updateLink_ = nullptr;
    ClickableLabel* webLabel_ = nullptr;
    QTimer* updateTimer_ = nullptr;
    VersionChecker* http_ = nullptr;

    TFNew_Project* newProject_ = nullptr;
    TFOpenConf* openConf_ = nullptr;
    TFAbout* about_ = nullptr;
    TFSoftOptions* softOptions_ = nullptr;
    TFParGen* parGen_ = nullptr;

    QHash<QString, std::function<void()>> actions_;
    QHash<QString, DocumentOpener> openers_;
};

}  // namespace sw::gui
