/*
 * Sends the point-of-sale requests and turns their answers into catalogue data, records or error
 * objects. The catalogue is decoded while it arrives, through PosDataDecoder and posDataAnswerOf,
 * and its hardware settings go into a process-wide cache that resolvePosHardwareSettings consults
 * before asking the backend. Sale and customer writes pass through posCreate, which keeps a
 * refusal apart from a lost answer; for a lost sale, completeSale then searches for the record by
 * its reference. The remaining calls report failure as none, an empty list or false, without a
 * text.
 */
#include "services/api/pos_api.h"

#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/api_stream.h"
#include "services/api/enterprise_settings_api.h"
#include "services/products/products_parse.h"

#include <QTimer>
#include <QUuid>
#include <algorithm>

namespace {
const QString kData = QStringLiteral("pos-data");
const QString kSessions = QStringLiteral("pos-sessions");
const QString kSales = QStringLiteral("pos-sales");
const QString kCustomers = QStringLiteral("pos-customers");
const QString kCartSync = QStringLiteral("pos-cart-sync");

// Point-of-sale requests carry "Content-Type" on every verb and no "Accept".
ApiCall posCall(ApiCall call) { return call.headers(false, true); }

// No value means that no settings were received since the start or since the last tenant clear; it
// does not mean that the defaults apply.
struct HardwareCache {
    std::optional<PosHardwareSettings> value;
};
HardwareCache& hardwareCache() {
    static HardwareCache cache;
    // A static local, so the clear callback is registered once, on the first use of the cache.
    // Before that use there is nothing to clear.
    static const int registration = ApiService::registerTenantCacheClear([] { cache.value.reset(); });
    (void)registration;
    return cache;
}

// The data entry as an object; absent, null or another kind fails the read.
QJsonObject requiredData(const QJsonObject& answer) {
    const auto data = ApiRead::dataOrNone(answer);
    // Throwing is how a parser tells the fetch that the answer cannot be used; returning an empty
    // object would pass for a success.
    if (!data) throw ApiReadError(QStringLiteral("data"));
    return *data;
}

// A nullable point-of-sale read whose value is the answer's data object.
void posObjectFetch(ApiCall call, NullableVariant variant, QObject* receiver,
                    std::function<void(std::optional<QJsonObject>)> done) {
    ApiService::instance().nullableFetch<QJsonObject>(
        posCall(std::move(call)), [](const QJsonObject& answer) { return requiredData(answer); }, receiver,
        std::move(done), variant);
}

// The live-cart answers pass a null data on as none; another kind is a failure.
void liveCartFetch(ApiCall call, QObject* receiver, std::function<void(std::optional<QJsonObject>)> done) {
    ApiService::instance().nullableFetch<QJsonObject>(
        posCall(std::move(call)), [](const QJsonObject& answer) { return ApiRead::dataOrNone(answer); }, receiver,
        std::move(done), NullableVariant::quiet);
}

// How a point-of-sale write ended: the created record, a refusal, or no
// readable answer (the write may or may not have been done).
struct PosWriteOutcome {
    // lost is the default, so an outcome nobody filled in is not taken for a created record or a
    // refusal.
    enum class Kind { created, refused, lost } kind = Kind::lost;
    QJsonObject result; // the record, or {"error": ...}
};

// completeSale and createPosCustomer: one POST, read once.
void posCreate(ApiCall call, const QString& refusedText, QObject* receiver,
               std::function<void(PosWriteOutcome)> done) {
    // The employee's cookie is loaded before the send. The request goes out once and is not
    // repeated here, because a lost answer may hide a write that was done.
    ApiService& api = ApiService::instance();
    api.loadCookie(receiver, [=, &api] {
        api.send(posCall(call), receiver, [=](const ApiResponse& response) {
            const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
            if (!answer) return done({PosWriteOutcome::Kind::lost, {}});
            if (!ApiRead::isTrue(answer->value(u"success"))) {
                const QJsonValue error = answer->value(u"error");
                // Only an absent or null error gets the fallback text. Any other value is passed
                // on unchanged, whether or not it is a string, so callers must not assume text.
                const bool none = error.isUndefined() || error.isNull();
                return done({PosWriteOutcome::Kind::refused,
                             QJsonObject{{QStringLiteral("error"), none ? QJsonValue(refusedText) : error}}});
            }
            // The backend confirmed the write: it is reported as done even when
            // the answer has no readable record, so that a recorded sale is
            // never offered to the cashier again as a failure.
            const QJsonValue data = answer->value(u"data");
            done({PosWriteOutcome::Kind::created, data.isObject() ? data.toObject() : QJsonObject{}});
        });
    });
}

// Has the same shape as a refusal, so callers find a failure under "error" in both cases.
QJsonObject posNetworkError() { return QJsonObject{{QStringLiteral("error"), ApiTexts::networkErrorRetry()}}; }
} // namespace

PosLiveCartState PosLiveCartState::fromJson(const QJsonObject& data) {
    PosLiveCartState state;
    state.version = parseInt(data.value(u"version"));
    const QJsonValue cart = data.value(u"cart");
    // A cart that is null or of another kind leaves the default, while the version is still taken.
    if (cart.isObject()) state.cart = cart.toObject();
    return state;
}

PosCompletedSale PosCompletedSale::fromAnswer(const QJsonObject& sale, double cartTotal, double amountGiven) {
    // The fallback stands in for an absent or null entry only: an amount of 0 sent by the backend
    // is kept as 0.
    const auto amount = [&sale](const char* key, double fallback) {
        const QJsonValue value = sale.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() ? fallback : parseDouble(value);
    };
    PosCompletedSale done;
    const QJsonValue id = sale.value(u"id");
    if (!id.isUndefined() && !id.isNull()) done.id = parseInt(id);
    done.saleNumber = ApiRead::textOr(sale, QStringLiteral("sale_number"));
    // The total and the amount paid must be set before the next two lines, whose fallbacks are
    // computed from them. With neither amount in the answer, a cart of 42.50 and 50 given yield
    // change 7.50 and remaining due 0; with 30 given, change 0 and remaining due 12.50.
    done.total = amount("total", cartTotal);
    done.amountPaid = amount("amount_paid", amountGiven);
    done.change = amount("change_amount", std::max(0.0, done.amountPaid - done.total));
    done.remainingDue = amount("remaining_due", std::max(0.0, done.total - done.amountPaid));
    done.paymentStatus = ApiRead::text(sale.value(u"payment_status"));
    return done;
}

// ---------------------------------------------------------------- data and hardware settings

namespace {
// What the worker reads of a point-of-sale answer: the data, and the
// hardware settings even when the rest fails.
struct PosDataAnswer {
    // Comes in several shapes: firstRows alone while the answer is still arriving, hardware with
    // data at a complete end, and hardware alone when the settings were readable but the catalogue
    // was not.
    std::optional<PosHardwareSettings> hardware;
    std::optional<PosData> data;
    std::optional<PosProductList> firstRows;
};

// Gives none for an unreadable or refused answer. Otherwise an object is returned even if parsing
// breaks off, and its filled members tell how far it got.
std::optional<PosDataAnswer> posDataAnswerOf(const std::optional<PosAnswerParts>& parts) {
    if (!parts || !ApiRead::isTrue(parts->answer.value(u"success"))) return std::nullopt;
    PosDataAnswer out;
    try {
        const QJsonObject data = requiredData(parts->answer);
        const auto hardware = ApiRead::object(data, QStringLiteral("pos_hardware_settings"));
        // Set before anything that can still fail. An answer without the settings gives default
        // ones, and these count as received: the callers cache them.
        out.hardware = hardware ? PosHardwareSettings::fromJson(*hardware) : PosHardwareSettings{};
        // A broken product list leaves data empty, so the caller sees a failed read and not a
        // catalogue with products missing.
        if (parts->productsMalformed) return out;
        PosData pos;
        pos.posHardwareSettings = *out.hardware;
        pos.products = parts->products.value_or(PosProductList());
        pos.categories = ApiRead::objectList(data, QStringLiteral("categories"));
        pos.shops = ApiRead::objectList(data, QStringLiteral("shops"));
        pos.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
        const auto tax = ApiRead::object(data, QStringLiteral("tax_settings"));
        pos.taxSettings = tax ? TaxSettings::fromJson(QJsonValue(*tax)) : TaxSettings{};
        pos.taxRates = ApiRead::objectList(data, QStringLiteral("tax_rates"));
        // Accepts a number of 0 or more and caps it before the cast, since converting a double
        // outside the range of qint64 is undefined. 1e20 becomes 9000000000000000, which a double
        // holds exactly; -1 or a string leaves the default.
        if (const QJsonValue v = data.value(u"catalogue_version"); v.isDouble() && v.toDouble() >= 0)
            pos.catalogueVersion = static_cast<qint64>(std::min(v.toDouble(), 9.0e15));
        // An id below 1 names no shop and leaves the member unset.
        if (const qint64 shop = ProductsParse::id(data.value(u"shop_id")); shop >= 1) pos.stockShopId = shop;
        // The presence of the key marks an answer of changes, whatever its value. Without it
        // changesOnly keeps its default and removed ids are not read.
        if (data.contains(u"changed_since")) {
            pos.changesOnly = true;
            for (const QJsonValue& id : data.value(u"removed_product_ids").toArray())
                if (const qint64 pid = ProductsParse::id(id); pid > 0) pos.removedProductIds.append(pid);
        }
        // Assigned last, so an exception in any step above leaves data empty and not half filled.
        out.data = std::move(pos);
    } catch (const std::exception&) {
    }
    return out;
}

// The catalogue read while it arrives: the products are decoded one by one
// as their text comes in, so the first rows are shown early and the whole
// list is ready once the last byte is in, without the answer held twice.
class PosDataDecoder : public ApiStream::Decoder<PosDataAnswer> {
public:
    void feed(const QByteArray& bytes, const std::function<void(PosDataAnswer)>& partial) override {
        reader(partial).feed(bytes);
    }
    // Also goes through reader(), because an answer without a single byte reaches this point with
    // no reader made yet.
    std::optional<PosDataAnswer> finish(const std::function<void(PosDataAnswer)>& partial) override {
        return posDataAnswerOf(reader(partial).finish());
    }

private:
    // Makes the reader on the first call and keeps it for the rest of the answer. The callback is
    // fixed at that moment: a different partial passed later has no effect.
    PosAnswerReader& reader(const std::function<void(PosDataAnswer)>& partial) {
        if (!reader_) {
            std::function<void(const PosProductList&)> early;
            // Without a partial callback, early stays empty and the reader is given nothing to
            // call for the first rows.
            if (partial)
                early = [partial](const PosProductList& rows) { partial(PosDataAnswer{std::nullopt, std::nullopt, rows}); };
            reader_.emplace(PosApi::firstRowsCount, std::move(early));
        }
        return *reader_;
    }
    std::optional<PosAnswerReader> reader_;
};
} // namespace

namespace {
// The catalogue's request. Its answer is large (74 MB of JSON for 100,000
// products): asked compressed, it is a tenth of that on the way, and it is
// inflated on the worker that decodes it (ApiStream::run).
ApiCall catalogueCall(ApiQuery query) {
    return posCall(ApiCall::get(kData, std::move(query))).header("Accept-Encoding", "gzip");
}
} // namespace

void PosApi::fetchPosData(std::optional<qint64> shopId, QObject* receiver,
                          std::function<void(std::optional<PosData>)> done,
                          std::function<void(const PosProductList&)> firstRows) {
    ApiQuery query;
    if (shopId) query.addId(QStringLiteral("shop_id"), *shopId);
    std::function<void(PosDataAnswer)> partial;
    // The decoder speaks in PosDataAnswer, so the caller's row callback is wrapped; it is called
    // only for answers that carry first rows.
    if (firstRows)
        partial = [firstRows](PosDataAnswer a) {
            if (a.firstRows) firstRows(*a.firstRows);
        };
    // Each request gets a decoder of its own, because the reader inside holds the parsing state of
    // one answer.
    ApiStream::fetchDecoded<PosDataAnswer>(
        catalogueCall(std::move(query)), std::make_shared<PosDataDecoder>(), receiver,
        [done = std::move(done)](std::optional<PosDataAnswer> answer) {
            // Cached first, so that a later failure still leaves the new settings in use.
            if (answer && answer->hardware) setCachedPosHardwareSettings(answer->hardware);
            if (done) done(answer ? answer->data : std::nullopt);
        },
        std::move(partial), NullableVariant::quiet);
}

// Uses the same request and decoder as fetchPosData, with changed_since added. No early rows are
// asked for: the first rows of a list of changes are not the start of the catalogue. The caller
// must look at changesOnly before deciding between merging and replacing.
void PosApi::fetchPosChanges(std::optional<qint64> shopId, qint64 version, QObject* receiver,
                             std::function<void(std::optional<PosData>)> done) {
    ApiQuery query;
    if (shopId) query.addId(QStringLiteral("shop_id"), *shopId);
    // A negative version is sent as 0.
    query.add(QStringLiteral("changed_since"), std::max<qint64>(0, version));
    ApiStream::fetchDecoded<PosDataAnswer>(
        catalogueCall(std::move(query)), std::make_shared<PosDataDecoder>(), receiver,
        [done = std::move(done)](std::optional<PosDataAnswer> answer) {
            if (answer && answer->hardware) setCachedPosHardwareSettings(answer->hardware);
            // An answer that is not of changes (a backend that does not know
            // the query sends everything) is given as it is: the caller reads it whole.
            if (done) done(answer ? answer->data : std::nullopt);
        },
        {}, NullableVariant::quiet);
}

std::optional<PosHardwareSettings> PosApi::cachedPosHardwareSettings() { return hardwareCache().value; }

void PosApi::setCachedPosHardwareSettings(const std::optional<PosHardwareSettings>& settings) {
    hardwareCache().value = settings;
}

// Answers from the cache, else from the enterprise settings, else with defaults. done receives
// usable settings in each case and is not told which source they came from.
void PosApi::resolvePosHardwareSettings(QObject* receiver, std::function<void(PosHardwareSettings)> done) {
    const QPointer<QObject> guard(receiver);
    const bool hadReceiver = receiver != nullptr;
    auto finish = [guard, hadReceiver, done = std::move(done)](std::optional<PosHardwareSettings> fetched) {
        // The cached path passes none, so it leaves the cache alone. Storing comes before the
        // receiver test: the settings are useful to later calls even when this screen has gone.
        if (fetched) setCachedPosHardwareSettings(fetched);
        if (hadReceiver && !guard) return;
        // The defaults are not cached: the next call asks the backend again.
        if (done) done(cachedPosHardwareSettings().value_or(PosHardwareSettings{}));
    };
    if (const auto cached = cachedPosHardwareSettings()) {
        // Delayed to the event loop so that done does not run inside this call. finish reads the
        // cache again when it runs, so a tenant clear in between leads to defaults and not to the
        // previous tenant's settings.
        QTimer::singleShot(0, &ApiService::instance(), [finish] { finish(std::nullopt); });
        return;
    }
    // ApiService stands in as receiver so that the answer is cached even if the real one is
    // destroyed; finish does the test on the real one.
    EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(
        &ApiService::instance(), [finish](FetchResult<EnterpriseSettingsData> settings) {
            // A failed fetch and settings without a hardware part both become none, which finish
            // answers with the defaults.
            const auto hardware = settings.data ? settings.data->posHardwareSettingsJson() : std::nullopt;
            finish(hardware ? std::optional(PosHardwareSettings::fromJson(*hardware)) : std::nullopt);
        });
}

// ---------------------------------------------------------------- register session

void PosApi::fetchPosSession(std::optional<qint64> shopId, QObject* receiver,
                             std::function<void(std::optional<QJsonObject>)> done) {
    ApiQuery query;
    if (shopId) query.add(QStringLiteral("shop_id"), *shopId);
    // none covers a failed read as well as an answer without a data object, so it does not prove
    // that no register session is open.
    posObjectFetch(ApiCall::get(kSessions, std::move(query)), NullableVariant::quiet, receiver, std::move(done));
}

void PosApi::openPosRegister(qint64 shopId, double openingCash, QObject* receiver,
                             std::function<void(std::optional<QJsonObject>)> done) {
    // The callback carries no error text: a refused opening and a lost answer both arrive as none.
    posObjectFetch(ApiCall::post(kSessions, {{QStringLiteral("opening_cash"), openingCash},
                                             {QStringLiteral("shop_id"), shopId}}),
                   NullableVariant::noSessionTest, receiver, std::move(done));
}

void PosApi::closePosRegister(qint64 sessionId, double closingCash, const QString& notes, QObject* receiver,
                              std::function<void(std::optional<QJsonObject>)> done) {
    // Closing goes to the endpoint used for opening, told apart by the verb and by session_id in
    // the body.
    posObjectFetch(ApiCall::put(kSessions, {{QStringLiteral("session_id"), sessionId},
                                            {QStringLiteral("closing_cash"), closingCash},
                                            {QStringLiteral("notes"), notes}}),
                   NullableVariant::noSessionTest, receiver, std::move(done));
}

// ---------------------------------------------------------------- sales and customers

QString PosApi::newSaleReference() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// done receives one object: the recorded sale, or an object with "error", to which "unconfirmed"
// is added when nobody could say whether the sale exists. The reference serves twice, as the
// Idempotency-Key of the write and as the search term of the later lookup, so it must belong to
// this sale alone.
void PosApi::completeSale(const QJsonObject& sale, const QString& reference, QObject* receiver,
                          std::function<void(QJsonObject)> done) {
    ApiCall call = ApiCall::post(kSales, sale);
    call.timeout(saleWriteTimeoutMs);
    if (!reference.isEmpty()) call.header("Idempotency-Key", reference.toUtf8());
    // Taken from the sale itself to narrow the lookup; an id of 0 or below is left out, and the
    // search then goes by reference only.
    const qint64 sessionId = parseInt(sale.value(u"pos_session_id"));
    const QPointer<QObject> guard(receiver);
    const bool hadReceiver = receiver != nullptr;
    posCreate(call, QStringLiteral("Erreur vente"), receiver,
              [=, done = std::move(done)](PosWriteOutcome outcome) {
        // A created or refused sale is final. A lost one without a reference cannot be searched
        // for, so it ends at once as a network error.
        if (outcome.kind != PosWriteOutcome::Kind::lost || reference.isEmpty())
            return done(outcome.kind == PosWriteOutcome::Kind::lost ? posNetworkError() : outcome.result);
        if (hadReceiver && !guard) return;
        // The answer is lost, not the sale: ask whether it was recorded.
        resolveLostSale(reference, sessionId > 0 ? std::optional(sessionId) : std::nullopt, lostAnswerLookups, guard,
                        hadReceiver, std::move(done));
    });
}

// Asks whether the sale exists, up to lookupsLeft times, with a pause between attempts. A value of
// 3 means at most three lookups and two pauses before the sale is given up as unconfirmed.
void PosApi::resolveLostSale(const QString& reference, std::optional<qint64> sessionId, int lookupsLeft,
                             QPointer<QObject> receiver, bool hadReceiver, std::function<void(QJsonObject)> done) {
    // Tested on each round, since the screen may close during a pause; the search then stops
    // without calling done.
    if (hadReceiver && !receiver) return;
    findRecordedSale(reference, sessionId, receiver, [=](RecordedSaleLookup found) {
        // Two levels of optional: the outer one is empty when the lookup itself failed, the inner
        // one when the backend answered that there is no such sale. Only the first case is worth
        // asking again.
        if (found && *found) return done(**found);
        if (found) return done(posNetworkError()); // answered: not recorded
        if (lookupsLeft > 1) {
            // The backend may be starting again: ask once more a little later.
            QObject* context = receiver ? receiver.data() : &ApiService::instance();
            QTimer::singleShot(lostAnswerRetryMs, context, [=] {
                resolveLostSale(reference, sessionId, lookupsLeft - 1, receiver, hadReceiver, done);
            });
            return;
        }
        // The extra flag lets the caller tell "may have been recorded" from the plain error above,
        // which is given once the backend has denied the sale. Entering an unconfirmed sale again
        // could record it twice.
        QJsonObject error = posNetworkError();
        error.insert(QStringLiteral("unconfirmed"), true);
        done(error);
    });
}

// A single lookup, without retry. Its result keeps "no answer" apart from "answered: none", on
// which resolveLostSale relies.
void PosApi::findRecordedSale(const QString& reference, std::optional<qint64> sessionId, QObject* receiver,
                              std::function<void(RecordedSaleLookup)> done) {
    ApiQuery query;
    query.add(QStringLiteral("reference"), reference);
    if (sessionId) query.addId(QStringLiteral("pos_session_id"), *sessionId);
    ApiCall call = ApiCall::get(kSales, std::move(query));
    call.timeout(saleWriteTimeoutMs);
    ApiService::instance().nullableFetch<std::optional<QJsonObject>>(
        posCall(std::move(call)),
        [](const QJsonObject& answer) {
            // An absent entry is not null to QJsonValue, so an answer without "data" fails the
            // isObject test below and throws. It counts as no answer and not as proof that the
            // sale is missing.
            const QJsonValue data = answer.value(u"data");
            // Asked and answered with null: not recorded.
            if (data.isNull()) return RecordedSaleLookup(std::in_place, std::nullopt);
            if (!data.isObject()) throw ApiReadError(QStringLiteral("data"));
            // in_place fills the outer optional explicitly. In the null case above this is
            // essential: a bare nullopt would empty the outer level and read as a failed lookup.
            return RecordedSaleLookup(std::in_place, data.toObject());
        },
        receiver, std::move(done), NullableVariant::quiet);
}

void PosApi::fetchPendingSale(qint64 saleId, QObject* receiver,
                              std::function<void(std::optional<QJsonObject>)> done) {
    posObjectFetch(ApiCall::get(kSales, ApiQuery().add(QStringLiteral("id"), saleId)),
                   NullableVariant::noSessionTest, receiver, std::move(done));
}

void PosApi::fetchPendingSales(QObject* receiver, std::function<void(QList<QJsonObject>)> done) {
    ApiService::instance().nullableFetch<QList<QJsonObject>>(
        posCall(ApiCall::get(kSales, ApiQuery().add(QStringLiteral("pending"), "1"))),
        [](const QJsonObject& answer) -> QList<QJsonObject> {
            // Data of another kind gives an empty list here and does not reach objectList.
            if (!answer.value(u"data").isArray()) return {};
            return ApiRead::objectList(answer, QStringLiteral("data"));
        },
        receiver,
        [done = std::move(done)](std::optional<QList<QJsonObject>> sales) {
            // A failed read also becomes an empty list, so the caller cannot tell it from having
            // no pending sales.
            if (done) done(sales.value_or(QList<QJsonObject>{}));
        },
        NullableVariant::noSessionTest);
}

void PosApi::fetchPosCustomer(qint64 customerId, QObject* receiver, std::function<void(std::optional<QJsonObject>)> done) {
    posObjectFetch(ApiCall::get(kCustomers, ApiQuery().add(QStringLiteral("id"), customerId)), NullableVariant::quiet, receiver,
                   [done = std::move(done)](std::optional<QJsonObject> data) {
                       // The record lies one level down, under "customer" in data. A missing entry
                       // turns into an empty object, which the id test on the next line is there
                       // to reject.
                       const QJsonObject customer = data ? data->value(u"customer").toObject() : QJsonObject{};
                       if (ProductsParse::id(customer.value(u"id")) < 1) return done(std::nullopt);
                       done(customer);
                   });
}

void PosApi::createPosCustomer(const QJsonObject& customer, QObject* receiver, std::function<void(QJsonObject)> done) {
    posCreate(ApiCall::post(kCustomers, customer), QStringLiteral("Erreur création client"), receiver,
              [done = std::move(done)](PosWriteOutcome outcome) {
        // Unlike completeSale, nothing is looked up after a lost answer: the network error here
        // does not mean that the customer was not created.
        done(outcome.kind == PosWriteOutcome::Kind::lost ? posNetworkError() : outcome.result);
    });
}

// ---------------------------------------------------------------- live cart

void PosApi::pushPosLiveCart(const QJsonObject& cart, const QString& deviceId, qint64 sessionId, QObject* receiver,
                             std::function<void(std::optional<QJsonObject>)> done) {
    // Sends the whole cart each time, not a difference, with the device that holds it. A null data
    // in the answer reaches done as none, just as a failure does.
    liveCartFetch(ApiCall::put(kCartSync, {{QStringLiteral("session_id"), sessionId},
                                           {QStringLiteral("device_id"), deviceId},
                                           {QStringLiteral("cart"), cart}}),
                  receiver, std::move(done));
}

void PosApi::fetchPosLiveCart(qint64 sessionId, QObject* receiver,
                              std::function<void(std::optional<QJsonObject>)> done) {
    // none may mean that there is no live cart or that the read failed; the callback does not
    // separate them.
    liveCartFetch(ApiCall::get(kCartSync, ApiQuery().add(QStringLiteral("session_id"), sessionId)), receiver,
                  std::move(done));
}

void PosApi::clearPosLiveCart(qint64 sessionId, QObject* receiver, std::function<void(bool)> done) {
    // The session id travels in the body of the DELETE. The answer's data is not looked at: an
    // answer that gets as far as the parser counts as cleared.
    ApiService::instance().nullableFetch<bool>(
        posCall(ApiCall::delWithBody(kCartSync, {{QStringLiteral("session_id"), sessionId}})),
        [](const QJsonObject&) { return true; }, receiver,
        [done = std::move(done)](std::optional<bool> cleared) {
            // A failure is reported as false, which leaves open whether the cart is still on the
            // server.
            if (done) done(cleared.value_or(false));
        },
        NullableVariant::quiet);
}
