#pragma once
// The two network panels of the slave table: "Find devices" (ListIdentity
// discovery with the match of each device to the rows and to EDS files) and
// "Test connection" (the connection test of the selected rows). The work
// runs on a worker thread; the panels show progress and can cancel it.

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/enip/slave_table.h"
#include "core/net/connection_test.h"
#include "core/net/discovery.h"
#include "gui/app/gui_context.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QLabel;
class QThread;

namespace sw::gui {

// Runs `work` on a worker thread with a cancel flag; `done` runs on the GUI
// thread afterwards. One job at a time.
class BackgroundJob {
public:
    explicit BackgroundJob(QObject* owner) : owner_(owner) {}
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool running() const { return thread_ != nullptr; }
    void start(std::function<void(const std::atomic<bool>* cancel)> work,
               std::function<void()> done);
    void cancel() { cancel_ = true; }
    // Cancels and waits for the worker (closing a panel).
    void stop();

private:
    QObject* owner_;
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
};

class DeviceFinderDialog final : public QDialog {
    Q_OBJECT
public:
    // `import` fills the first free row from an EDS file with the device's
    // address; it returns the row filled, 0 for none.
    using ImportEds = std::function<int(const std::filesystem::path& eds, const std::string& ip)>;
    DeviceFinderDialog(GuiContext& context, const enip::SlaveTable& table, ImportEds import,
                       QWidget* parent = nullptr);
    ~DeviceFinderDialog() override;

    // Test hooks: where requests go, and the socket's address.
    void setPort(std::uint16_t port) { port_ = port; }
    void setLocalAddress(net::Ipv4 ip) { local_ = ip; }

    void startSearch();
    void addSelectedToTable();
    const std::vector<net::DeviceMatch>& matches() const { return matches_; }
    bool busy() const { return job_.running(); }

signals:
    void finished();

private:
    void showProgress(std::size_t sent, std::size_t total, std::size_t found);
    void showResult();
    void reject() override;

    GuiContext& context_;
    const enip::SlaveTable& table_;
    ImportEds import_;
    QLineEdit* hosts_ = nullptr;
    QLineEdit* edsDir_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* add_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::uint16_t port_ = net::kEncapsulationPort;
    net::Ipv4 local_{};
    std::vector<net::DeviceMatch> matches_;
    std::shared_ptr<Expected<net::DiscoveryResult>> result_;
    BackgroundJob job_{this};
};

class ConnectionTestDialog final : public QDialog {
    Q_OBJECT
public:
    // `goToCell` selects a cell of the slave table.
    using GoToCell = std::function<void(int row, int column)>;
    ConnectionTestDialog(GuiContext& context, const enip::SlaveTable& table, std::vector<int> rows,
                         GoToCell goToCell, QWidget* parent = nullptr);
    ~ConnectionTestDialog() override;

    void setOptions(const net::ConnectionTestOptions& options) { options_ = options; }
    void startTests();
    // Selects the cell named by the result of list line `line`.
    void goToCellOf(int line);
    const std::vector<net::ConnectionTestResult>& results() const { return results_; }
    bool busy() const { return job_.running(); }

signals:
    void finished();

private:
    void addResult(const net::ConnectionTestResult& result);
    void reject() override;

    GuiContext& context_;
    std::vector<int> rows_;
    std::vector<std::optional<net::RowConnection>> connections_;
    std::vector<std::string> rowErrors_;
    GoToCell goToCell_;
    net::ConnectionTestOptions options_;
    QPushButton* cancel_ = nullptr;
    QPushButton* goTo_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::vector<net::ConnectionTestResult> results_;
    BackgroundJob job_{this};
};

}  // namespace sw::gui
