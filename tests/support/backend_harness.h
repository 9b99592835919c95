#pragma once

#include "support/backend_patience.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

// The built corvanta-test-backend, started on a free loopback port with a
// fresh data folder, and stopped again when the object goes.
class BackendProcess {
public:
    explicit BackendProcess(QStringList extraArgs = {}, QProcessEnvironment env = QProcessEnvironment::systemEnvironment());
    ~BackendProcess();

    bool started() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QString dataDir() const { return dir_.path(); }
    // Everything the backend printed so far.
    QString output();
    // The last e-mailed sign-in code printed for the address, or an empty text.
    QString lastCodeFor(const QString& email);

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    QByteArray out_;
    quint16 port_ = 0;
};

struct HttpReply {
    int status = 0;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QByteArray body;
    QJsonObject json;
    bool isJsonObject = false;
    QByteArray setCookie; // every Set-Cookie line, joined by "\n"
    QString contentType;

    // "PHPSESSID=<id>" from Set-Cookie, or an empty text.
    QString sessionCookie() const;
    bool success() const { return json.value("success") == QJsonValue(true); }
    QString error() const { return json.value("error").toString(); }
    QJsonObject data() const { return json.value("data").toObject(); }
};

// A plain HTTP client for the backend: cookies are set by hand, none is stored.
class BackendClient {
public:
    explicit BackendClient(quint16 port);

    using Headers = QList<QPair<QByteArray, QByteArray>>;
    HttpReply get(const QString& file, const QUrlQuery& query = {}, const QString& cookie = {}, Headers headers = {});
    HttpReply post(const QString& file, const QJsonObject& body, const QString& cookie = {}, Headers headers = {});
    HttpReply postRaw(const QString& file, const QByteArray& body, const QString& cookie = {}, Headers headers = {});
    // A request to a path outside "/api/", such as the fault switch.
    HttpReply sendTo(const QByteArray& verb, const QString& path, const QByteArray& body = {});
    // Moves the clock of a backend started with --enable-faults forward, and
    // runs the work that fell due unless run is false; sessions expire by it.
    HttpReply moveClock(qint64 seconds, bool run = true);

    // Signs in and returns the answer; the caller reads cookie and token from it.
    HttpReply login(const QString& email, const QString& password, const QString& deviceId = QStringLiteral("dev-test"),
                    const QString& code = {}, const QString& cookie = {});

private:
    HttpReply send(const QByteArray& verb, const QString& file, const QUrlQuery& query, const QByteArray& body,
                   const QString& cookie, const Headers& headers);
    quint16 port_;
    QNetworkAccessManager nam_;
};

// Points the real client at a backend on this port: a clean test environment,
// an in-memory session store and a fresh ApiService. releaseClient() undoes it.
void connectClientTo(quint16 port);
void releaseClient();

// The demo accounts of the seeded data.
namespace demo_accounts {
inline const QString kPassword = QStringLiteral("demo-corvanta");
inline const QString kOperatorPassword = QStringLiteral("operator-corvanta");
inline const QString kOwner = QStringLiteral("owner@demo.corvanta.test");
inline const QString kManager = QStringLiteral("manager@demo.corvanta.test");
inline const QString kCashier = QStringLiteral("cashier@demo.corvanta.test");
inline const QString kUnassigned = QStringLiteral("new.staff@demo.corvanta.test");
inline const QString kSecondOwner = QStringLiteral("owner@second.corvanta.test");
inline const QString kOperator = QStringLiteral("operator@corvanta.test");
inline const QString kSupport = QStringLiteral("support@corvanta.test");
} // namespace demo_accounts
