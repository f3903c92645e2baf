#pragma once
// Check_Version over HTTP: asks the maker's version service which version is
// current. The request runs asynchronously so the window keeps responding,
// and gives up after a time-out; a failure of any kind counts as "no newer
// version".

#include <QObject>
#include <QString>
#include <functional>

class QNetworkAccessManager;

namespace sw::gui {

class VersionChecker : public QObject {
    Q_OBJECT
public:
    explicit VersionChecker(QObject* parent = nullptr);

    // Scheme and host of the maker's site (the constant site unless a test
    // points it elsewhere).
    void setSiteUrl(const QString& site) { site_ = site; }
    const QString& siteUrl() const { return site_; }
    // Milliseconds after which an unfinished request is abandoned, however
    // much of the reply has arrived by then.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }

    QString downloadPageUrl() const;
    QString homePageUrl() const;

    // Starts the query; `done` runs once, on this thread, with true when the
    // service offers a newer version.
    void Check_Version(std::function<void(bool newer)> done);

    // Requests started and not yet finished.
    int pending() const { return pending_; }

signals:
    void checked(bool newer);

private:
    QNetworkAccessManager* manager_;
    QString site_;
    int timeoutMs_;
    int pending_ = 0;
};

}  // namespace sw::gui
