#pragma once
// TFBoot: Step 4's update dialog in the Ethernet (UDP) mode. The engineer
// confirms the device address and what to transfer; Update checks that the
// files to transfer are there and that the device answers, remembers the
// entries, writes the updater file, runs the updater and shows how it ended.
// The dialog stays open afterwards; Cancel leaves it.

#include <QDialog>
#include <array>
#include <chrono>
#include <functional>
#include <memory>

#include "core/io/result.h"
#include "core/update/device_check.h"
#include "core/update/echo_client.h"
#include "core/update/process_runner.h"
#include "core/update/updater_file.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

namespace sw::gui {

class TFBoot : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    // The transfer path of the Ethernet (UDP) mode, the only one this model
    // offers.
    static constexpr int kEthernetMode = 1;
    using EchoClientFactory = std::function<std::unique_ptr<update::EchoClient>()>;

    TFBoot(GuiContext& context, QWidget* parent = nullptr);
    ~TFBoot() override;

    // Set by Update_Device before every showing.
    int Form_Type = kEthernetMode;

    void Set_Lang() override;

    // The device check with the address as typed: true when the device
    // answered. The window repaints while it runs; the dialog takes no input.
    bool Send_Ping();
    // Outcome of the last echo request (update::PingResult).
    int ping_res() const { return lastCheck_.pingRes; }
    // The update action: check, remember, write the updater file, run it,
    // show the result.
    void Btn_UpdateClick();
    // Writes Ethernet_Update.xml from the current entries.
    Status Compile_XML_Parameter();

    // The updater file as the current entries describe it.
    update::UpdaterFileRequest updaterRequest() const;

    // Where the echo requests come from (the system's echo client unless a
    // test puts a double in its place) and the time of the device check.
    void setEchoClientFactory(EchoClientFactory factory) { echoClients_ = std::move(factory); }
    void setCheckClock(std::unique_ptr<update::CheckClock> clock) { clock_ = std::move(clock); }
    // The longest the dialog waits for the updater.
    void setUpdaterWaitLimit(std::chrono::milliseconds limit) { updaterWaitLimit_ = limit; }
    // True while the device check runs.
    bool checking() const { return checking_; }

    // Cancel, Escape and the close icon do nothing while the check runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setEntriesEnabled(bool enabled);

    GuiContext& context_;
    TitleBand title_;
    QWidget* addressBand_ = nullptr;
    QWidget* optionsBand_ = nullptr;
    QGridLayout* addressGrid_ = nullptr;
    QGridLayout* optionsGrid_ = nullptr;
    QWidget* buttonBand_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QLabel* optionLabel_ = nullptr;
    std::array<QLineEdit*, 4> address_{};
    QComboBox* options_ = nullptr;
    QCheckBox* readBack_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* update_ = nullptr;

    EchoClientFactory echoClients_;
    std::unique_ptr<update::CheckClock> clock_;
    update::DeviceCheckResult lastCheck_;
    bool checking_ = false;
    std::chrono::milliseconds updaterWaitLimit_ = update::kUpdaterWaitLimit;
};

}  // namespace sw::gui
