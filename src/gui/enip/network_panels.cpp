/*
 * Implements the slave table's two network panels and the worker-thread helper they share.
 * BackgroundJob runs one work function on a QThread with an atomic cancel flag; its done callback
 * runs on the owner's thread after the thread finishes, and stop cancels, waits and deletes
 * synchronously. DeviceFinderDialog parses the target text and runs discovery on the job, plus an
 * optional EDS catalog read. It forwards progress to the GUI through queued calls and, on
 * completion, matches devices against the slave table and EDS files. ConnectionTestDialog
 * snapshots the chosen rows' connections at construction and tests them one by one on the job,
 * appending each result as it arrives; a result line can jump back to the table cell it names.
 */
#include "gui/enip/network_panels.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "core/io/file_io.h"
#include "core/lang/text_id.h"
#include "gui/app/form_style.h"

namespace sw::gui {

namespace {

// The column headers come from one '|'-separated text, so the column count equals the number of
// names. For example, "A|B|C" gives three read-only, row-select columns.
QTableWidget* makeList(QWidget* parent, const QString& headers, const char* name) {
    const QStringList names = headers.split(QLatin1Char('|'));
    auto* list = new QTableWidget(0, static_cast<int>(names.size()), parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHorizontalHeaderLabels(names);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    return list;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = makeFlatButton(parent, QString::fromLatin1(name));
    b->setText(text);
    b->setMinimumSize(100, 28);
    return b;
}

void appendLine(QTableWidget* list, const QStringList& cells) {
    const int line = list->rowCount();
    list->insertRow(line);
    for (int c = 0; c < cells.size(); ++c) list->setItem(line, c, new QTableWidgetItem(cells[c]));
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Hosts and ranges separated by blanks or commas; empty means broadcast.
Expected<std::vector<net::Ipv4>> parseTargets(const QString& text) {
    std::vector<net::Ipv4> hosts;
    // Tokens split on any run of whitespace, commas or semicolons; empty pieces are skipped.
    for (const QString& token :
         text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts)) {
        const std::string t = token.toStdString();
        // A token that is a single address is taken as is. Any other token must parse as a host
        // range, whose hosts are appended in order. The first token that is neither ends the parse
        // with the range parser's error.
        if (const auto ip = net::parseIpv4(t)) {
            hosts.push_back(*ip);
            continue;
        }
        auto range = net::parseHostRange(t);
        if (!range) return range.error();
        hosts.insert(hosts.end(), range->begin(), range->end());
    }
    // Empty or all-separator text gives an empty list, which startSearch turns into a broadcast.
    return hosts;
}

}  // namespace

// ---- BackgroundJob

BackgroundJob::~BackgroundJob() { stop(); }

void BackgroundJob::start(std::function<void(const std::atomic<bool>*)> work,
                          std::function<void()> done) {
    // A second start while a thread exists is ignored, not queued.
    if (thread_ != nullptr) return;
    // The flag is reset, so a cancel of the previous run does not end this one at once.
    cancel_ = false;
    // The worker gets a pointer to cancel_, which lives in the job. The destructor's stop
    // therefore waits for the thread before the flag goes away.
    QThread* thread = QThread::create([this, work = std::move(work)] { work(&cancel_); });
    thread_ = thread;
    // Using owner_ as the context object makes the handler run on the owner's thread, not the
    // worker's.
    QObject::connect(thread, &QThread::finished, owner_, [this, thread, done = std::move(done)] {
        // After stop, thread_ is null or belongs to a newer job. A late finished from an old
        // thread then neither clears thread_ nor calls done, and stop has already deleted that
        // thread.
        if (thread_ != thread) return;  // stopped meanwhile
        thread_ = nullptr;
        // The thread is deleted later rather than here, because this handler runs from that
        // thread's own finished signal.
        thread->deleteLater();
        done();
    });
    thread->start();
}

// thread_ is cleared before waiting, so running() reads false and the pending finished handler
// skips done. The wait blocks until the work function returns, which happens early only if the
// work checks the cancel flag.
void BackgroundJob::stop() {
    if (thread_ == nullptr) return;
    cancel_ = true;
    QThread* thread = thread_;
    thread_ = nullptr;
    thread->wait();
    delete thread;
}

// ---- Find devices

DeviceFinderDialog::DeviceFinderDialog(GuiContext& context, const enip::SlaveTable& table,
                                       ImportEds import, QWidget* parent)
    : QDialog(parent), context_(context), table_(table), import_(std::move(import)) {
    setObjectName(QStringLiteral("TFFindDevices"));
    applyFormLook(this);
    setWindowTitle(context_.text(TextId::NetFindTitle));
    resize(900, 360);

    hosts_ = new QLineEdit(this);
    hosts_->setObjectName(QStringLiteral("E_Hosts"));
    hosts_->setPlaceholderText(context_.text(TextId::NetHosts));
    edsDir_ = new QLineEdit(this);
    edsDir_->setObjectName(QStringLiteral("E_EdsDir"));
    edsDir_->setPlaceholderText(context_.text(TextId::NetEdsFolder));
    auto* browse = button(this, "Btn_EdsDir", QStringLiteral("..."));
    browse->setMinimumWidth(32);
    start_ = button(this, "Btn_Start", context_.text(TextId::NetStart));
    cancel_ = button(this, "Btn_CancelSearch", context_.text(TextId::SlaveCancel));
    // Cancel is enabled only while a search runs; startSearch and showResult toggle it together
    // with Start.
    cancel_->setEnabled(false);
    add_ = button(this, "Btn_AddToTable", context_.text(TextId::NetAddToTable));
    auto* close = button(this, "Btn_Close", context_.text(TextId::NetClose));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PB_Progress"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Status"));
    list_ = makeList(this, context_.text(TextId::NetDeviceHeaders), "LV_Devices");

    auto* top = new QHBoxLayout;
    top->addWidget(hosts_, 2);
    top->addWidget(edsDir_, 2);
    top->addWidget(browse);
    top->addWidget(start_);
    top->addWidget(cancel_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(add_);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progress_);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString dir =
            QFileDialog::getExistingDirectory(this, context_.text(TextId::NetEdsFolder));
        if (!dir.isEmpty()) edsDir_->setText(dir);
    });
    connect(start_, &QPushButton::clicked, this, &DeviceFinderDialog::startSearch);
    // Cancel only raises the flag. The job then ends on its own, and showResult runs as usual.
    connect(cancel_, &QPushButton::clicked, this, [this] { job_.cancel(); });
    connect(add_, &QPushButton::clicked, this, &DeviceFinderDialog::addSelectedToTable);
    // Close goes through reject, which waits for the worker before closing.
    connect(close, &QPushButton::clicked, this, &DeviceFinderDialog::reject);
}

// The destructor waits for a running search, since the work function captures this.
DeviceFinderDialog::~DeviceFinderDialog() { job_.stop(); }

void DeviceFinderDialog::reject() {
    job_.stop();
    QDialog::reject();
}

void DeviceFinderDialog::startSearch() {
    // A click on Start while a search runs is ignored.
    if (job_.running()) return;
    auto targets = parseTargets(hosts_->text());
    // A bad host text shows the parser's message and starts nothing.
    if (!targets) {
        context_.prompter.show(Message{MessageKind::Error, targets.error().message});
        return;
    }
    net::DiscoveryOptions o;
    o.hosts = std::move(*targets);
    // No hosts means a single broadcast in place of a host list.
    if (o.hosts.empty()) o.broadcast = net::Ipv4{255, 255, 255, 255};
    o.port = port_;
    o.localAddress = local_;
    // The EDS folder is optional; an empty field skips the catalog read.
    const std::filesystem::path edsDir = io::pathFromUtf8(edsDir_->text().trimmed().toStdString());
    list_->setRowCount(0);
    matches_.clear();
    // The bar gets one step per host, plus one for the broadcast; three hosts give 3 and an empty
    // field gives 1. showProgress later replaces the maximum with the total that discovery
    // reports.
    progress_->setRange(0, static_cast<int>(o.hosts.size() + (o.broadcast ? 1 : 0)));
    progress_->setValue(0);
    start_->setEnabled(false);
    cancel_->setEnabled(true);

    // The result starts as an error. It is shared between the worker, which writes it, and done
    // and showResult, which read it through result_.
    auto result = std::make_shared<Expected<net::DiscoveryResult>>(Error{""});
    auto catalog = std::make_shared<std::vector<net::EdsCatalogEntry>>();
    result_ = result;
    job_.start(
        [this, o, edsDir, result, catalog](const std::atomic<bool>* cancel) mutable {
            o.cancel = cancel;
            // Progress reports arrive on the worker thread. Each one is queued to the dialog, so
            // widgets are touched only on the GUI thread.
            o.progress = [this](std::size_t sent, std::size_t total, std::size_t found) {
                QMetaObject::invokeMethod(
                    this, [this, sent, total, found] { showProgress(sent, total, found); },
                    Qt::QueuedConnection);
            };
            if (!edsDir.empty()) *catalog = net::readEdsCatalog(edsDir);
            *result = net::discoverDevices(o);
        },
        [this, result, catalog] {
            // Matching runs in done on the GUI thread, against table_ as it stands then. A failed
            // discovery leaves matches_ empty.
            if (*result) matches_ = net::matchDevices((*result)->devices, &table_, *catalog);
            showResult();
        });
}

// The maximum is taken from each report, so the bar follows the total that discovery counts; the
// status reads found / total.
void DeviceFinderDialog::showProgress(std::size_t sent, std::size_t total, std::size_t found) {
    progress_->setMaximum(static_cast<int>(total));
    progress_->setValue(static_cast<int>(sent));
    status_->setText(QString::number(found) + QStringLiteral(" / ") + QString::number(total));
}

void DeviceFinderDialog::showResult() {
    start_->setEnabled(true);
    cancel_->setEnabled(false);
    // The bar is filled at the end whether the search completed, failed or was cancelled.
    progress_->setValue(progress_->maximum());
    // A failed discovery shows only its message, and the list stays empty.
    if (!*result_) {
        status_->setText(q(result_->error().message));
        return;
    }
    for (const auto& m : matches_) {
        const net::Identity& id = m.device.identity;
        QString key = QStringLiteral("-");
        // The key column reads "-" when no comparison was made, "OK" when the key matches, and "≠"
        // with the reason otherwise.
        if (m.key.matches) key = *m.key.matches ? QStringLiteral("OK") : q("≠ " + m.key.reason);
        appendLine(list_, {q(net::ipText(m.device.ip)), QString::number(id.vendorId),
                           QString::number(id.deviceType), QString::number(id.productCode),
                           QString::number(id.revisionMajor) + QLatin1Char('.') +
                               QString::number(id.revisionMinor),
                           q(id.productName), m.row ? QString::number(*m.row) : QStringLiteral("-"),
                           key, m.eds ? q(io::displayPath(*m.eds)) : QStringLiteral("-")});
    }
    // The status is the match count, with the malformed replies appended when there are any. For
    // example, 4 matches and 2 malformed replies give "4 (+2 malformed)".
    QString text = QString::number(matches_.size());
    if ((*result_)->malformed > 0)
        text += QStringLiteral(" (+%1 malformed)").arg((*result_)->malformed);
    status_->setText(text);
    if (!matches_.empty()) list_->selectRow(0);
    emit finished();
}

void DeviceFinderDialog::addSelectedToTable() {
    const int line = list_->currentRow();
    // List lines and matches_ share indexes, because showResult appends one line per match in
    // order.
    if (line < 0 || line >= static_cast<int>(matches_.size())) return;
    const net::DeviceMatch& m = matches_[static_cast<std::size_t>(line)];
    // A device without a matched EDS file cannot be imported.
    if (!m.eds) return;
    const int row = import_(*m.eds, net::ipText(m.device.ip));
    // On success the Row column (index 6) shows the row that was filled.
    if (row > 0) list_->item(line, 6)->setText(QString::number(row));
}

// ---- Test connection

ConnectionTestDialog::ConnectionTestDialog(GuiContext& context, const enip::SlaveTable& table,
                                           std::vector<int> rows, GoToCell goToCell,
                                           QWidget* parent)
    : QDialog(parent), context_(context), rows_(std::move(rows)), goToCell_(std::move(goToCell)) {
    setObjectName(QStringLiteral("TFConnectionTest"));
    applyFormLook(this);
    setWindowTitle(context_.text(TextId::NetTestTitle));
    resize(900, 320);
    // The rows are taken as they are now; editing goes on while the test runs.
    for (const int row : rows_) {
        // connections_ and rowErrors_ stay index-aligned with rows_. A row that yields no
        // connection stores nullopt together with its error message.
        auto c = net::rowConnection(table, row);
        connections_.push_back(c ? std::optional(*c) : std::nullopt);
        rowErrors_.push_back(c ? std::string() : c.error().message);
    }

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PB_Progress"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Status"));
    list_ = makeList(this, context_.text(TextId::NetResultHeaders), "LV_Results");
    cancel_ = button(this, "Btn_CancelTest", context_.text(TextId::SlaveCancel));
    goTo_ = button(this, "Btn_GoToCell", context_.text(TextId::NetGoToCell));
    auto* close = button(this, "Btn_Close", context_.text(TextId::NetClose));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(cancel_);
    bottom->addWidget(goTo_);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progress_);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);

    connect(cancel_, &QPushButton::clicked, this, [this] { job_.cancel(); });
    // The button and a double-click both go through goToCellOf with the list line.
    connect(goTo_, &QPushButton::clicked, this, [this] { goToCellOf(list_->currentRow()); });
    connect(list_, &QTableWidget::cellDoubleClicked, this,
            [this](int line, int) { goToCellOf(line); });
    connect(close, &QPushButton::clicked, this, &ConnectionTestDialog::reject);
}

ConnectionTestDialog::~ConnectionTestDialog() { job_.stop(); }

void ConnectionTestDialog::reject() {
    job_.stop();
    QDialog::reject();
}

void ConnectionTestDialog::startTests() {
    if (job_.running()) return;
    list_->setRowCount(0);
    results_.clear();
    // The bar gets one step per row; addResult advances it per result.
    progress_->setRange(0, static_cast<int>(rows_.size()));
    progress_->setValue(0);
    cancel_->setEnabled(true);
    job_.start(
        [this](const std::atomic<bool>* cancel) {
            // Rows are tested in order, and each result is queued to addResult, so lines appear in
            // row order.
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                net::ConnectionTestResult r;
                if (connections_[i]) {
                    // Cancel is checked only before a real test. Rows without a connection still
                    // report their error after a cancel.
                    if (cancel->load()) break;
                    net::ConnectionTestOptions o = options_;
                    o.cancel = cancel;
                    // Per-test progress is cleared; the bar counts finished rows instead.
                    o.progress = {};
                    r = net::testConnection(*connections_[i], o);
                } else {
                    // A row without a connection is reported as Refused, with the reason its
                    // connection could not be built.
                    r.row = rows_[i];
                    r.outcome = net::TestOutcome::Refused;
                    r.summary = rowErrors_[i];
                }
                QMetaObject::invokeMethod(
                    this, [this, r] { addResult(r); }, Qt::QueuedConnection);
            }
        },
        [this] {
            cancel_->setEnabled(false);
            emit finished();
        });
}

void ConnectionTestDialog::addResult(const net::ConnectionTestResult& r) {
    results_.push_back(r);
    // Progress counts results received, not tests started.
    progress_->setValue(static_cast<int>(results_.size()));
    // The last column shows the schema attribute of the column to change; a column of 0 or less
    // leaves it empty.
    const QString cell =
        r.column > 0 ? q(enip::slaveTableSchema()->column(r.column).attribute) : QString();
    appendLine(list_,
               {QString::number(r.row), q(r.ip), q(r.summary), q(r.cause), q(r.remedy), cell});
    if (r.column > 0) {
        // The cell to change reads as a link.
        QFont font = list_->item(list_->rowCount() - 1, 5)->font();
        font.setUnderline(true);
        list_->item(list_->rowCount() - 1, 5)->setFont(font);
    }
}

void ConnectionTestDialog::goToCellOf(int line) {
    // Line indexes match results_, because addResult appends one line per result.
    if (line < 0 || line >= static_cast<int>(results_.size())) return;
    const net::ConnectionTestResult& r = results_[static_cast<std::size_t>(line)];
    // A result without a table row has nothing to jump to.
    if (r.row <= 0) return;
    // Without a column, the IP address cell of the row is chosen.
    goToCell_(r.row, r.column > 0 ? r.column : enip::kColIpAddress);
    // The job is stopped and the dialog accepted, so the table is in front with the cell selected.
    job_.stop();
    accept();
}

}  // namespace sw::gui
