#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "services/api/fetch_result.h"

// A currency offered at sign-up.
struct InscriptionCurrency {
    qint64 id = 0;
    QString code;
    QString name;
    std::optional<QString> symbol;
    bool isDefault = false;

    static InscriptionCurrency fromJson(const QJsonObject& json);
    // "€ Euro (EUR)", or "Euro (EUR)" without a symbol.
    QString label() const;
};

// A country offered at sign-up.
struct InscriptionCountry {
    qint64 id = 0;
    QString name;
    std::optional<QString> code;      // two letters, "SN"
    std::optional<QString> phoneCode; // "+221"

    static InscriptionCountry fromJson(const QJsonObject& json);
};

// A uniqueness or availability check. `failed` means no readable answer
// arrived (no connection, a body that is not a JSON object): the value was
// not checked, and `available` is false.
struct InscriptionCheckResult {
    bool available = false;
    std::optional<QString> message;
    bool failed = false;
};

struct InscriptionSubmitResult {
    std::optional<QString> error;
    std::optional<QString> message;
    bool success = false;
};

// The sign-up client. Its endpoints need no session: no cookie, no remember
// token and no device header are sent, and it keeps no state.
class InscriptionApi {
public:
    static InscriptionApi& instance();

    void fetchCurrencies(QObject* receiver, std::function<void(FetchResult<QList<InscriptionCurrency>>)> done);
    void fetchCountries(QObject* receiver, std::function<void(FetchResult<QList<InscriptionCountry>>)> done);
    // type: "enterprise_name" or "phone"; the value is sent trimmed.
    void checkUnique(const QString& type, const QString& value, QObject* receiver,
                     std::function<void(InscriptionCheckResult)> done);
    // The address is sent trimmed and in lower case, checked for both uses.
    void checkEmail(const QString& email, QObject* receiver, std::function<void(InscriptionCheckResult)> done);
    // Posts the registration with its top-level "locale" set; the caller's map is not changed.
    void submit(const QJsonObject& payload, QObject* receiver, std::function<void(InscriptionSubmitResult)> done);

    // The body submit sends for a payload (exposed for the wire tests).
    static QJsonObject withLocale(const QJsonObject& payload);
    // The fixed failure texts of the lists, as the wizard shows them.
    static QString currenciesFailure() { return QStringLiteral("Exception: Impossible de charger les devises"); }
    static QString countriesFailure() { return QStringLiteral("Exception: Impossible de charger les pays"); }
};
