#pragma once
// TFSoftOptions: the language pick (applied at once to every form), the
// internet options with the manual version check, and the two table
// behaviours. The stored language and the flags change only on OK; the main
// window then saves the settings and re-arms the version-check timer. Cancel
// takes a picked language back. English, the built-in texts, is always
// offered.

#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QCheckBox;
class QTabWidget;

namespace sw::gui {

class ClickableLabel;
class VersionChecker;

class TFSoftOptions : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFSoftOptions(GuiContext& context, VersionChecker& checker, QWidget* parent = nullptr);

    void Set_Lang() override;

    // The language the dialog treats as current during this showing.
    const QString& Language_In_Use() const { return languageInUse_; }

    // Asks to switch to the language of slot `slot` (1 to 6) of the shown
    // page and, on Yes, applies it to every form.
    void LangClick(int slot);
    void Update_CheckBox();
    void Btn_OKClick();
    // Closes with Cancel and restores the language shown before this showing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLanguagePage(QWidget* page);
    void buildConnectionPage(QWidget* page);
    void buildSettingsPage(QWidget* page);
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void showLanguageLabels();
    void Btn_NextClick(bool forward);
    void Btn_Check_UpdateClick();
    int pageCount() const;

    GuiContext& context_;
    VersionChecker& checker_;
    TitleBand title_;
    ButtonBand buttons_;
    QTabWidget* tabs_ = nullptr;
    QWidget* languageTab_ = nullptr;
    QWidget* connectionTab_ = nullptr;
    QWidget* settingsTab_ = nullptr;
    QLabel* selLang_ = nullptr;
    QLabel* pageLang_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    std::array<ClickableLabel*, 6> flags_{};
    std::array<ClickableLabel*, 6> names_{};
    QCheckBox* enCon_ = nullptr;
    QCheckBox* update_ = nullptr;
    QPushButton* checkUpdate_ = nullptr;
    QLabel* checkUpdateLink_ = nullptr;
    QCheckBox* jumpTable_ = nullptr;
    QCheckBox* autoSize_ = nullptr;

    std::vector<std::string> languages_;  // SL_Languages
    int showPage_ = 1;                    // Show_Page
    QString languageInUse_;               // Language_In_Use
    bool languagePreviewed_ = false;      // a language was picked in this showing
};

}  // namespace sw::gui
