// The online version check against a local HTTP server on 127.0.0.1: the
// replies that do and do not announce a newer version, the request the
// program sends, the timer's rhythm, and a server that never answers.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "gui/options/version_checker.h"
#include "gui_test_support.h"

using sw::test::Fixture;

namespace {

// Answers every request with one canned response, or never when silent.
class LocalHttpServer : public QObject {
public:
    // Each accepted connection's bytes are gathered per socket until the header block is complete.
    // The block is then recorded in requests and answered according to silent and trickle, or else
    // with the canned response. A failed listen makes QVERIFY record a failure and return from the
    // constructor before any connection handler is set up.
    explicit LocalHttpServer(QByteArray response = {}) : response_(std::move(response)) {
        // Port 0 lets the system pick a free port, which site() and port() read back later.
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this]() {
            // One newConnection signal can stand for several queued connections, so the loop
            // drains them all.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // With the server object as parent, every socket is deleted together with the
                // server at the end of the test.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() {
                    buffers_[socket] += socket->readAll();
                    // A request can arrive over several reads, so nothing happens until the blank
                    // line "\r\n\r\n" ends the headers; no request body is awaited.
                    if (!buffers_[socket].contains("\r\n\r\n")) return;
                    // take() removes the buffer, so a further request on the same socket starts
                    // from empty.
                    requests << buffers_.take(socket);
                    // A silent server records the request but never answers or closes, so only the
                    // client's own time-out can end the check.
                    if (silent) return;
                    if (trickle) {
                        // Headers, then one byte of the body now and then,
                        // never the end.
                        socket->write("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n");
                        // The timer is a child of the socket, so the drip stops when the socket is
                        // destroyed. The declared 100000 bytes are never reached at one byte per
                        // 50 ms within a test.
                        auto* drip = new QTimer(socket);
                        connect(drip, &QTimer::timeout, socket, [socket]() { socket->write("V"); });
                        drip->start(50);
                        return;
                    }
                    socket->write(response_);
                    // Writing the whole reply and then closing lets an HTTP/1.0 client read to the
                    // end without waiting.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    quint16 port() const { return server_.serverPort(); }

    // Raw header blocks in arrival order; tests count them and search them for request lines and
    // headers.
    QList<QByteArray> requests;
    bool silent = false;
    bool trickle = false;

private:
    QTcpServer server_;
    QByteArray response_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// Content-Length is taken from the body, so "VER. 1.008" gives "Content-Length: 10". Each extra
// header must bring its own "\r\n".
QByteArray httpResponse(const QByteArray& status, const QByteArray& body,
                        const QByteArray& extraHeaders = {}) {
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/html\r\n" + extraHeaders +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Written as Tessaro.xml before the window starts in the tests that drive the timed check; the
// options-dialog test writes none and ticks the two boxes itself.
QByteArray bothFlagsOn() {
    return "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
           "<enable_update>1</enable_update></lastinternet></Conf_Settings>";
}

}  // namespace

class VersionCheckTest : public QObject {
    Q_OBJECT

private slots:
    // The rows place the threshold between 1.007 and 1.008: 1.008 and 1.010 count as newer, while
    // 1.007, 0.900 and 0.000 do not. Case, surrounding blanks and the "VER." prefix do not matter.
    // Any status other than 200 is refused even with a valid body.
    void replyDecidesTheUpdateNotice_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("shown");
        QTest::newRow("newer") << httpResponse("200 OK", "VER. 1.008") << true;
        QTest::newRow("newer, lower case with blanks")
            << httpResponse("200 OK", "  ver. 1.008 \r\n") << true;
        QTest::newRow("bare version") << httpResponse("200 OK", "1.010") << true;
        QTest::newRow("same") << httpResponse("200 OK", "VER. 1.007") << false;
        QTest::newRow("older") << httpResponse("200 OK", "VER. 0.900") << false;
        QTest::newRow("none known") << httpResponse("200 OK", "VER. 0.000") << false;
        QTest::newRow("empty") << httpResponse("200 OK", "") << false;
        QTest::newRow("error page") << httpResponse("200 OK", "<html>Server error</html>") << false;
        QTest::newRow("error status") << httpResponse("404 Not Found", "VER. 1.008") << false;
        QTest::newRow("redirect not followed")
            << httpResponse("302 Found", "VER. 1.008", "Location: /elsewhere\r\n") << false;
    }
    void replyDecidesTheUpdateNotice() {
        QFETCH(QByteArray, response);
        QFETCH(bool, shown);
        LocalHttpServer server(response);
        Fixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")), bothFlagsOn());
        auto& window = f.start();
        window.versionChecker()->setSiteUrl(server.site());
        auto* notice = f.find<QLabel>(QStringLiteral("LL_Update"));
        // The spy is set up before the tick so the checked signal cannot be missed.
        QSignalSpy done(window.versionChecker(), &sw::gui::VersionChecker::checked);

        // Calling the slot directly skips the timer's one-minute wait.
        window.Timer_UpdateTimer();
        QVERIFY(done.wait(5000));
        // The first argument of checked tells whether a newer version was announced, and it must
        // agree with the label's visibility.
        QCOMPARE(done.at(0).at(0).toBool(), shown);
        QCOMPARE(!notice->isHidden(), shown);
        if (shown) {
            QVERIFY(notice->text().contains(
                QStringLiteral("New Version Available. Click Here for more Details")));
            // The link is built from the configured site, so it points at the local server
            // followed by the download page path.
            QVERIFY(notice->text().contains(server.site() +
                                            QStringLiteral("/Home/download/download.asp#HD93172")));
        }
        // One request only: a redirect is not followed.
        QCOMPARE(server.requests.size(), 1);
    }

    // Two checks run on one checker so that a cookie set by the first reply would show up in the
    // second request if it were kept.
    void requestCarriesTheNamedHeadersAndNoCookies() {
        LocalHttpServer server(
            httpResponse("200 OK", "VER. 1.007", "Set-Cookie: session=abc; Path=/\r\n"));
        sw::gui::VersionChecker checker;
        checker.setSiteUrl(server.site());
        QSignalSpy done(&checker, &sw::gui::VersionChecker::checked);
        checker.Check_Version({});
        QVERIFY(done.wait(5000));
        checker.Check_Version({});
        QVERIFY(done.wait(5000));
        QCOMPARE(server.requests.size(), 2);
        const QByteArray first = server.requests[0];
        QVERIFY2(first.startsWith("GET /home/download/GetversionSW.asp?nomesw=SW93172 HTTP/1."),
                 first.constData());
        QVERIFY(first.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
        QVERIFY(first.contains(
            "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
        // Lower-casing the request catches a cookie header in any letter case.
        QVERIFY2(!server.requests[1].toLower().contains("cookie:"), server.requests[1].constData());
    }

    // The window keeps working while the service does not answer, and the
    // check gives up after its time-out as "no newer version".
    void silentServerTimesOutAsNoNewerVersion() {
        LocalHttpServer server;
        server.silent = true;
        Fixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")), bothFlagsOn());
        auto& window = f.start();
        window.versionChecker()->setSiteUrl(server.site());
        // A 300 ms time-out keeps the test short, well inside the 5000 ms wait.
        window.versionChecker()->setTimeoutMs(300);
        auto* timer = f.find<QTimer>(QStringLiteral("Timer_Update"));
        QSignalSpy done(window.versionChecker(), &sw::gui::VersionChecker::checked);

        window.Timer_UpdateTimer();
        // The call returned at once: the request runs in the background.
        QCOMPARE(window.versionChecker()->pending(), 1);
        // The timer is stopped while a check runs and is started again once checked has been sent.
        QVERIFY(!timer->isActive());
        QVERIFY(done.wait(5000));
        QCOMPARE(done.at(0).at(0).toBool(), false);
        QVERIFY(f.find<QLabel>(QStringLiteral("LL_Update"))->isHidden());
        QVERIFY(timer->isActive());
    }

    // A service that keeps the connection alive with a byte now and then is
    // still given up at the time-out.
    void tricklingServerIsGivenUpAtTheTimeOut() {
        // Bytes keep arriving, so a time-out that only measured silence would never fire; the
        // check must be limited by its total time.
        LocalHttpServer server;
        server.trickle = true;
        sw::gui::VersionChecker checker;
        checker.setSiteUrl(server.site());
        checker.setTimeoutMs(400);
        QSignalSpy done(&checker, &sw::gui::VersionChecker::checked);
        checker.Check_Version({});
        QVERIFY(done.wait(5000));
        QCOMPARE(done.at(0).at(0).toBool(), false);
        // Giving up also clears the check from pending().
        QCOMPARE(checker.pending(), 0);
    }

    // First tick after one minute, then every two hours; a later negative
    // reply hides the notice again.
    void timerTicksAfterAMinuteThenEveryTwoHours() {
        LocalHttpServer newer(httpResponse("200 OK", "VER. 1.008"));
        Fixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")), bothFlagsOn());
        auto& window = f.start();
        window.versionChecker()->setSiteUrl(newer.site());
        auto* timer = f.find<QTimer>(QStringLiteral("Timer_Update"));
        QVERIFY(timer->isActive());
        // 60000 ms is one minute.
        QCOMPARE(timer->interval(), 60000);

        QSignalSpy done(window.versionChecker(), &sw::gui::VersionChecker::checked);
        // setInterval on a running timer restarts it, so the tick comes after 1 ms.
        timer->setInterval(1);  // let the first tick come now
        QVERIFY(done.wait(5000));
        QCOMPARE(newer.requests.size(), 1);
        QVERIFY(timer->isActive());
        // 7200000 ms is 2 × 3600 × 1000, two hours.
        QCOMPARE(timer->interval(), 7200000);
        auto* notice = f.find<QLabel>(QStringLiteral("LL_Update"));
        QVERIFY(!notice->isHidden());

        // A second server answering 1.007 lets the same window see a reply that is not newer.
        LocalHttpServer same(httpResponse("200 OK", "VER. 1.007"));
        window.versionChecker()->setSiteUrl(same.site());
        window.Timer_UpdateTimer();
        QVERIFY(done.wait(5000));
        QVERIFY(notice->isHidden());
        QCOMPARE(timer->interval(), 7200000);
    }

    void manualCheckInTheOptionsDialog_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("newer") << QByteArray("VER. 1.008")
                               << QStringLiteral(
                                      "New Version Available. Click Here for more Details");
        QTest::newRow("not newer")
            << QByteArray("VER. 1.007") << QStringLiteral("No Update Available");
    }
    // whenModal runs the lambda once the options dialog is open, while the click on Btn_Opz is
    // still blocked in the dialog. Ticking both boxes enables the check button, and QTRY polls the
    // event loop until the reply shows the label. reject() closes the dialog so the click returns.
    void manualCheckInTheOptionsDialog() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        LocalHttpServer server(httpResponse("200 OK", body));
        Fixture f;
        auto& window = f.start();
        window.versionChecker()->setSiteUrl(server.site());
        QString shownText;
        bool wasHidden = false;
        sw::test::whenModal([&](QWidget* dialog) {
            auto* link = dialog->findChild<QLabel*>(QStringLiteral("LL_Check_Update"));
            wasHidden = link->isHidden();
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_En_Con"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update"))->setChecked(true);
            auto* check = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Check_Update"));
            QVERIFY(check->isEnabled());
            QTest::mouseClick(check, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!link->isHidden(), 5000);
            shownText = link->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QVERIFY(wasHidden);
        QVERIFY2(shownText.contains(text), qPrintable(shownText));
        // Only the "newer" text carries the download link.
        QCOMPARE(shownText.contains(QStringLiteral("download.asp#HD93172")),
                 text.startsWith(QStringLiteral("New")));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(VersionCheckTest)
#include "version_check_test.moc"
