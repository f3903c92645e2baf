#include "gui/options/version_checker.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "core/options/version_check.h"
#include "gui/app/qt_text.h"

namespace sw::gui {

namespace {

QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

VersionChecker::VersionChecker(QObject* parent)
    : QObject(parent),
      manager_(new QNetworkAccessManager(this)),
      site_(toQString(options::kMakerSite)),
      timeoutMs_(options::kRequestTimeoutMs) {
    // The query goes straight to the maker's site, never through a proxy
    // picked up from the environment.
    manager_->setProxy(QNetworkProxy::NoProxy);
}

QString VersionChecker::downloadPageUrl() const {
    return QString::fromStdString(options::downloadPageUrl(site_.toStdString()));
}

QString VersionChecker::homePageUrl() const {
    return QString::fromStdString(options::homePageUrl(site_.toStdString()));
}

void VersionChecker::Check_Version(std::function<void(bool)> done) {
    QNetworkRequest request(
        QUrl(QString::fromStdString(options::versionQueryUrl(site_.toStdString()))));
    request.setRawHeader("Accept", bytesOf(options::kAcceptHeader));
    request.setHeader(QNetworkRequest::UserAgentHeader, bytesOf(options::kUserAgent));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    ++pending_;
    QNetworkReply* reply = manager_->get(request);
    // A hard limit on the whole request: a service that answers slowly, or
    // keeps the connection open byte by byte, counts as unreachable. Aborting
    // finishes the reply with an error.
    QTimer::singleShot(timeoutMs_, reply, [reply]() {
        if (reply->isRunning()) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)]() {
        --pending_;
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A redirect is not followed and, like an error status, gives no version.
        const bool answered =
            reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        const QByteArray body = answered ? reply->readAll() : QByteArray();
        const bool newer = options::isNewerVersion(
            std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
        if (done) done(newer);
        emit checked(newer);
    });
}

}  // namespace sw::gui
