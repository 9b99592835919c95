/*
 * Reads and saves the enterprise settings through one endpoint, and fetches a receipt preview from
 * another. Successful answers also update state shared by the whole client: the name, logo and
 * currency held by ApiService, and the cached receipt and POS hardware settings. Calls that touch
 * this state therefore run with ApiService as their receiver, while whileAlive guards the caller's
 * own callback, so the state is updated even if the screen has closed. Tax writes and the preview
 * change no shared state here and use the caller's receiver directly.
 */
#include "services/api/enterprise_settings_api.h"

#include "core/locale/locale_controller.h"
#include "services/api/pos_api.h"
#include "services/printing/receipt_documents_api.h"

#include <QJsonArray>
#include <QPointer>

namespace {
const QString kSettings = QStringLiteral("parametres-entreprise");

// Wraps a callback so that it is dropped once its receiver has been destroyed. It is needed
// wherever ApiService is passed as the receiver, since the asking screen's lifetime is then no
// longer tied to the request.
template <class T>
std::function<void(T)> whileAlive(QObject* receiver, std::function<void(T)> done) {
    // QPointer becomes null when the object is destroyed, which looks the same as never having had
    // a receiver. `had` separates the two: a null receiver gives false and the callback runs,
    // while a destroyed one gives true with a null guard and the callback is skipped.
    return [guard = QPointer<QObject>(receiver), had = receiver != nullptr, done = std::move(done)](T value) {
        if (had && !guard) return;
        done(std::move(value));
    };
}

// Gives nullopt when the value is not an array, and an empty list for an empty array. Entries that
// are not objects are skipped without failing the rest: two objects with a number between them
// give a list of two.
std::optional<QList<QJsonObject>> objectsOf(const QJsonValue& v) {
    if (!v.isArray()) return std::nullopt;
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}
} // namespace

// ---------------------------------------------------------------- records

EnterpriseSettingsMeta EnterpriseSettingsMeta::fromJson(const QJsonObject& json) {
    EnterpriseSettingsMeta m;
    m.countries = ApiRead::objectList(json, QStringLiteral("countries"));
    m.currencies = ApiRead::objectList(json, QStringLiteral("currencies"));
    m.sectors = ApiRead::objectList(json, QStringLiteral("sectors"));
    // The form shows the key where a sector has no label.
    for (QJsonObject& s : m.sectors) {
        // The loop holds a reference, so the insertion edits the stored sector. A sector with key
        // "retail" and a missing or empty label ends up with the label "retail".
        const auto label = ApiRead::nonEmptyText(s.value(u"label"));
        if (!label) s.insert(QStringLiteral("label"), ApiRead::textOr(s, QStringLiteral("key")));
    }
    m.timezones = ApiRead::objectList(json, QStringLiteral("timezones"));
    return m;
}

EnterpriseSettingsData EnterpriseSettingsData::fromJson(const QJsonObject& data) {
    EnterpriseSettingsData d;
    QJsonObject rest = data;
    // Must be read before the removal below. The nested parts are taken out of the copy so that
    // `settings` holds only the settings themselves, which is also what enterpriseSettingsFetcher
    // hands out.
    const auto meta = ApiRead::object(rest, QStringLiteral("meta"));
    (void)ApiRead::object(rest, QStringLiteral("stats")); // must be an object or null; not kept
    rest.remove(QStringLiteral("meta"));
    rest.remove(QStringLiteral("stats"));
    // An absent "meta" gives empty choice lists rather than an error.
    d.meta = EnterpriseSettingsMeta::fromJson(meta.value_or(QJsonObject{}));
    d.settings = rest;
    return d;
}

SecurityPolicy EnterpriseSettingsData::securityPolicy() const {
    return SecurityPolicy::fromJson(objectMember(QStringLiteral("security_policy")));
}

// Tolerant counterpart of the checks in fromJson: a member of the wrong type is reported as
// nullopt, like an absent one, so one malformed setting does not stop a screen from using the
// others.
std::optional<QJsonObject> EnterpriseSettingsData::objectMember(const QString& key) const {
    try {
        return ApiRead::object(settings, key);
    } catch (const ApiReadError&) {
        return std::nullopt;
    }
}

// Here a missing key, a value that is not an array and an empty array all give an empty list;
// callers cannot tell them apart.
QList<QJsonObject> EnterpriseSettingsData::objectListMember(const QString& key) const {
    return objectsOf(settings.value(key)).value_or(QList<QJsonObject>{});
}

// ---------------------------------------------------------------- operations

QString EnterpriseSettingsApi::receiptLangCode() {
    // Lowercased so that the prefix tests ignore case and any region suffix: "TR_tr" gives "tr",
    // "en-US" gives "en", and "de" falls through to "fr".
    const QString code = LocaleController::instance().languageCode().toLower();
    if (code.startsWith(u"tr")) return QStringLiteral("tr");
    if (code.startsWith(u"en")) return QStringLiteral("en");
    return QStringLiteral("fr");
}

// Adapts the full fetch to callers that want only the settings object. The error text is lost on
// the way: every failure becomes nullopt.
EnterpriseSettingsFetcher EnterpriseSettingsApi::enterpriseSettingsFetcher() {
    return [](QObject* context, std::function<void(std::optional<QJsonObject>)> done) {
        fetchEnterpriseSettingsWithError(context, [done](FetchResult<EnterpriseSettingsData> r) {
            if (!r.data) return done(std::nullopt);
            done(r.data->settings);
        });
    };
}

void EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(
    QObject* receiver, std::function<void(FetchResult<EnterpriseSettingsData>)> done) {
    ApiService& api = ApiService::instance();
    // The client state follows the answer even when the asking screen has gone.
    api.envelopeFetch<FetchResult<EnterpriseSettingsData>>(
        ApiCall::get(kSettings),
        [](const QJsonObject& answer) {
            // This parser has a side effect on purpose: it updates ApiService before the caller's
            // callback receives the result, so the callback already sees the new name, logo and
            // currency.
            const QJsonObject data = ApiRead::data(answer);
            EnterpriseSettingsData settings = EnterpriseSettingsData::fromJson(data);
            // Built without fault: only now does the client state change.
            ApiService& s = ApiService::instance();
            // An absent or empty name keeps the one already held.
            if (const auto name = ApiRead::nonEmptyText(data.value(u"name"))) s.enterpriseName = name;
            // Assigned without a condition, unlike the name: an answer without a logo clears the
            // held one, so a logo removed on the backend also disappears here.
            s.enterpriseLogoUrl = ApiRead::nonEmptyText(data.value(u"logo_url"));
            s.applyEnterpriseCurrency(ApiRead::text(data.value(u"currency_code")),
                                      ApiRead::text(data.value(u"currency_symbol")));
            return settings;
        },
        &api, whileAlive(receiver, std::move(done)), EnvelopeVariant::strictRead);
}

void EnterpriseSettingsApi::saveEnterpriseSettings(const QJsonObject& fields, QObject* receiver,
                                                   std::function<void(EnterpriseSettingsSaveResult)> done) {
    ApiService& api = ApiService::instance();
    // Taken from the submitted fields before the call, because after a success the client adopts
    // the name that was sent, not one read from the answer. A save that does not include a name
    // leaves the held one alone.
    const auto name = ApiRead::nonEmptyText(fields.value(u"name"));
    api.actionWrite(
        ApiCall::post(kSettings, fields).withAccept(), &api,
        [name, done = whileAlive(receiver, std::move(done))](const ApiActionResult& r) {
            EnterpriseSettingsSaveResult out;
            out.success = r.success;
            if (!r.success) {
                // A failed save always carries a text, the generic one if need be, and returns
                // before any shared state is touched.
                out.error = r.error.value_or(ApiTexts::genericError());
                return done(out);
            }
            // The whole answer is requested through ActionData::wholeAnswer, since "logo_url" and
            // "warning" are read from its top level.
            const QJsonObject answer = r.data.value_or(QJsonObject{});
            ApiService& s = ApiService::instance();
            if (name) s.enterpriseName = name;
            out.logoUrl = ApiRead::text(answer.value(u"logo_url"));
            // Only a non-empty address replaces the held logo. A save answered without one keeps
            // it, whereas a fetch would clear it.
            if (const auto logo = ApiRead::nonEmptyText(answer.value(u"logo_url"))) s.enterpriseLogoUrl = logo;
            // Read only on success, so a warning accompanies a save that did go through.
            out.warning = ApiRead::text(answer.value(u"warning"));
            done(out);
        },
        {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

void EnterpriseSettingsApi::saveEnterpriseReceiptSettings(const ReceiptSettings& settings, QObject* receiver,
                                                          ActionDone done) {
    ApiService& api = ApiService::instance();
    // The cache follows a successful save even when the asking screen has gone.
    api.actionWrite(ApiCall::post(kSettings, {{QStringLiteral("receipt_settings"), settings.toJson()}}), &api,
                    [settings, done = whileAlive(receiver, std::move(done))](ApiActionResult r) {
                        // Caches the settings as sent, not as answered, and does so before the
                        // callback so that a screen reading the cache there finds the new values.
                        // A failed save leaves the old cache in place.
                        if (r.success) setCachedReceiptSettings(settings);
                        done(std::move(r));
                    });
}

void EnterpriseSettingsApi::saveEnterpriseTaxSettings(const TaxSettings& settings,
                                                      const QList<QJsonObject>& shopOverrides, QObject* receiver,
                                                      ActionDone done) {
    // No shop: no "shop_overrides" key at all.
    std::optional<QJsonArray> overrides;
    // An unset optional and an empty array are different inputs to toJson, so the array is created
    // only when there is at least one override to put in it.
    if (!shopOverrides.isEmpty()) {
        overrides.emplace();
        for (const QJsonObject& o : shopOverrides) overrides->append(o);
    }
    // No cache depends on this save, so the caller's receiver is passed directly and no whileAlive
    // wrapper is needed.
    ApiService::instance().actionWrite(
        ApiCall::post(kSettings, {{QStringLiteral("tax_settings"), settings.toJson(overrides)}}), receiver,
        std::move(done));
}

void EnterpriseSettingsApi::saveEnterprisePosHardwareSettings(const PosHardwareSettings& settings, QObject* receiver,
                                                              ActionDone done) {
    ApiService& api = ApiService::instance();
    api.actionWrite(ApiCall::post(kSettings, {{QStringLiteral("pos_hardware_settings"), settings.toJson()}}), &api,
                    [settings, done = whileAlive(receiver, std::move(done))](ApiActionResult r) {
                        // Same rule as for the receipt settings: the cache changes only on success
                        // and before the callback runs.
                        if (r.success) PosApi::setCachedPosHardwareSettings(settings);
                        done(std::move(r));
                    });
}

void EnterpriseSettingsApi::manageEnterpriseTaxRate(const QString& action, const EnterpriseTaxRateFields& fields,
                                                    QObject* receiver,
                                                    std::function<void(EnterpriseTaxRateActionResult)> done) {
    // The action is passed on unchecked, and only the fields that are set are added. With just id
    // 7 and a name set, the inner object holds "action", "id" and "name"; the unset rate, type and
    // default flag are left out rather than sent as zero or false.
    QJsonObject inner{{QStringLiteral("action"), action}};
    if (fields.id) inner.insert(QStringLiteral("id"), *fields.id);
    if (fields.name) inner.insert(QStringLiteral("name"), *fields.name);
    if (fields.rate) inner.insert(QStringLiteral("rate"), *fields.rate);
    if (fields.type) inner.insert(QStringLiteral("type"), *fields.type);
    if (fields.isDefault) inner.insert(QStringLiteral("is_default"), *fields.isDefault);
    ApiService::instance().actionWrite(
        ApiCall::post(kSettings, {{QStringLiteral("tax_rate_action"), inner}}), receiver,
        [done = std::move(done)](const ApiActionResult& r) {
            // Success and failure share this path: the outcome is copied as it stands, and the
            // rates are read whenever the answer is present.
            EnterpriseTaxRateActionResult out;
            out.success = r.success;
            out.error = r.error;
            out.message = r.message;
            if (r.data) {
                // Stays nullopt when the answer has no "tax_rates" array, so a caller can keep its
                // current list instead of emptying it; an empty array means there really are none.
                out.taxRates = objectsOf(r.data->value(u"tax_rates"));
                const QJsonValue rate = r.data->value(u"tax_rate");
                if (rate.isObject()) out.taxRate = rate.toObject();
            }
            done(std::move(out));
        },
        {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

// Converts the settings and forwards to the JSON overload, so both forms send the same request.
void EnterpriseSettingsApi::fetchReceiptPreviewHtml(const ReceiptSettings& settings, QObject* receiver,
                                                    std::function<void(std::optional<QString>)> done) {
    fetchReceiptPreviewHtml(settings.toJson(), receiver, std::move(done));
}

void EnterpriseSettingsApi::fetchReceiptPreviewHtml(const QJsonObject& receiptSettings, QObject* receiver,
                                                    std::function<void(std::optional<QString>)> done) {
    // The language is fixed here, when the call is built, not when the cookie has finished
    // loading. The body is JSON, but the answer wanted is HTML, hence the explicit Accept header.
    ApiCall call = ApiCall::post(QStringLiteral("receipt-preview"), {{QStringLiteral("receipt_settings"), receiptSettings}})
                       .withQuery(ApiQuery{{QStringLiteral("lang"), receiptLangCode()}})
                       .header("Accept", "text/html")
                       .timeout(previewTimeoutMs);
    ApiService::instance().loadCookie(receiver, [call, receiver, done] {
        // No session test: the backend decides without a cookie.
        ApiService::instance().send(call, receiver, [done](const ApiResponse& r) {
            // Transport failures and statuses from 400 up give nullopt with no reason attached.
            // Anything below 400 is still put to acceptReceiptBody, so a good status alone does
            // not decide the result.
            if (r.transportFailed || r.status >= 400) return done(std::nullopt);
            done(ReceiptDocumentsApi::acceptReceiptBody(r.body()));
        });
    });
}
