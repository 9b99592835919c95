#pragma once

// One row of a shared referential (a currency, a country, an exchange rate
// or a tax rate), created or edited. The checks refuse what would otherwise
// go out as a silent default: an unreadable number, a tax rate outside 0 to
// 100. The country form also imports and activates the whole ISO catalogue,
// asking first, and saying so when what was typed would be lost.

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
struct FormSpec;

enum class ReferentialKind { currency, country, exchangeRate, taxRate };

struct ReferentialKindInfo {
    QString tab, resource, addLabel, countKey;
    char32_t icon;
};
const ReferentialKindInfo& referentialKindInfo(ReferentialKind kind);

class ReferentialFormSheet {
public:
    ReferentialFormSheet() = delete;
    // Completes with true after a save or an import, no value when closed.
    static void open(QWidget* context, ReferentialKind kind, const QJsonObject& filters,
                     const std::optional<QJsonObject>& row, std::function<void(std::optional<bool>)> done);
    // The form the sheet shows; `context` (may be null) gets the saved text.
    static FormSpec form(QWidget* context, ReferentialKind kind, const QJsonObject& filters,
                         const std::optional<QJsonObject>& row);

    // The form's values by key: "code", "name", "symbol", "decimal_places",
    // "thousands_separator", "decimal_separator", "exchange_rate", "phone_code",
    // "tax_rate", "rate", "effective_date", "source", "type", "is_default",
    // "is_active", "currency_id", "from_currency_id", "to_currency_id", "country_id".
    using Values = QMap<QString, QString>;
    static Values initialValues(ReferentialKind kind, const std::optional<QJsonObject>& row, const QString& today);
    // The first check that fails, in order; none when the values may be sent.
    static std::optional<QString> check(ReferentialKind kind, bool creating, const Values& v);
    // The body fields of the save (after check passed).
    static QJsonObject fields(ReferentialKind kind, bool creating, const Values& v, const QJsonObject& row);
    // "655,957" reads 655.957; none when it is not a number.
    static std::optional<double> decimal(const QString& text);
};
