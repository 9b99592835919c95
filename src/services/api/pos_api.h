#pragma once

#include "models/pos_hardware_settings.h"
#include "models/receipt_settings.h" // TaxSettings
#include "services/pos/pos_catalogue.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

// The point of sale: its data, the register session, sales, held sales, the
// quick customer and the live cart shared by the devices of one session.
//
// These operations send "Content-Type: application/json" on every verb and no
// "Accept", test no session (the backend's refusal decides), and report
// failures as none, an empty list or false; the screen words them.

struct PosData {
    PosProductList products;
    QList<QJsonObject> categories;
    QList<QJsonObject> customers; // those chosen or created here: the data carries none
    QList<QJsonObject> shops;
    QString currencySymbol = QStringLiteral("€");
    TaxSettings taxSettings;
    QList<QJsonObject> taxRates;
    PosHardwareSettings posHardwareSettings;
    // The catalogue version the answer holds every change up to (none: the
    // backend does not say), and, for an answer of the changes since a
    // version, the products no longer sold; `products` then holds only the
    // products that changed.
    std::optional<qint64> catalogueVersion;
    // The shop whose stock the products hold, as the answer names it ("shop_id"
    // of 1 or more; none: the backend does not say). Asked for no shop, the
    // backend answers for one of its choosing.
    std::optional<qint64> stockShopId;
    bool changesOnly = false;
    QList<qint64> removedProductIds;
};

// The data of a live-cart push or pull answer.
struct PosLiveCartState {
    qint64 version = 0;               // read leniently: "7" is 7
    std::optional<QJsonObject> cart;

    static PosLiveCartState fromJson(const QJsonObject& data);
};

// What the success sheet shows of a completed sale, from the answer's data.
// Amounts the answer leaves out are worked out from the cart: the change is
// the amount paid less the total, the amount due the total less the amount
// paid, neither below 0.
struct PosCompletedSale {
    std::optional<qint64> id; // no id: no success sheet
    QString saleNumber;
    double total = 0;
    double amountPaid = 0;
    double change = 0;
    double remainingDue = 0;
    std::optional<QString> paymentStatus;

    static PosCompletedSale fromAnswer(const QJsonObject& sale, double cartTotal, double amountGiven);
};

class PosApi {
public:
    // The shop's point-of-sale data; shopId is sent only when at least 1.
    // Every answer that carries hardware settings (or none: the defaults)
    // replaces the cached hardware settings, even when the rest fails to read.
    // The answer is decoded off the UI thread; `firstRows`, when given, gets
    // the first products as soon as they are read, before `done`.
    static void fetchPosData(std::optional<qint64> shopId, QObject* receiver,
                             std::function<void(std::optional<PosData>)> done,
                             std::function<void(const PosProductList&)> firstRows = {});
    // What changed in the shop's catalogue after `version` (PosData::changesOnly):
    // the products changed, those no longer sold, and the rest of the data as
    // fetchPosData gives it. None on any failure.
    static void fetchPosChanges(std::optional<qint64> shopId, qint64 version, QObject* receiver,
                                std::function<void(std::optional<PosData>)> done);
    // How many products `firstRows` gets: a few screens of cards.
    static constexpr int firstRowsCount = 96;

    // ---- Register session (the session map: "id", "shop_id", ...)
    // shopId, when given (0 included), is appended as "?shop_id=".
    static void fetchPosSession(std::optional<qint64> shopId, QObject* receiver,
                                std::function<void(std::optional<QJsonObject>)> done);
    static void openPosRegister(qint64 shopId, double openingCash, QObject* receiver,
                                std::function<void(std::optional<QJsonObject>)> done);
    static void closePosRegister(qint64 sessionId, double closingCash, const QString& notes, QObject* receiver,
                                 std::function<void(std::optional<QJsonObject>)> done);

    // ---- Sales
    // Posts the sale map exactly as the screen built it, once, with its sale
    // reference (made once per sale and kept with the stored cart) as the
    // "Idempotency-Key" header: the backend records one sale per reference
    // and answers a repeat with the sale it recorded first. The write gives up
    // after saleWriteTimeoutMs. The result is the recorded sale, or a map
    // holding "error" (the backend's own error, or "Erreur vente").
    // When no readable answer comes back the sale may or may not have been
    // recorded, so it is never reported as failed on a guess: the backend is
    // asked for the sale recorded under that reference (in the register
    // session when known), a few times (lostAnswerLookups, lostAnswerRetryMs
    // apart) while it cannot answer. Found: the result is that sale. Known not
    // to be recorded: "Erreur réseau. Réessayez.". Not verifiable either: that
    // error with "unconfirmed" true; a retry with the same reference is then safe.
    // The outcome reaches `done` only while the receiver lives: give one that
    // outlives the screen when a sale recorded after the screen closed must
    // still clear the stored and live carts.
    static void completeSale(const QJsonObject& sale, const QString& reference, QObject* receiver,
                             std::function<void(QJsonObject)> done);
    // The sale recorded under a reference. No value: the backend could not
    // be asked; a value holding none: no sale was recorded under it.
    using RecordedSaleLookup = std::optional<std::optional<QJsonObject>>;
    static void findRecordedSale(const QString& reference, std::optional<qint64> sessionId, QObject* receiver,
                                 std::function<void(RecordedSaleLookup)> done);
    // A new sale reference: a random UUID.
    static QString newSaleReference();
    static inline int saleWriteTimeoutMs = 20000; // tests shorten it
    static inline int lostAnswerLookups = 3;
    static inline int lostAnswerRetryMs = 1000;
    static void fetchPendingSale(qint64 saleId, QObject* receiver,
                                 std::function<void(std::optional<QJsonObject>)> done);
    static void fetchPendingSales(QObject* receiver, std::function<void(QList<QJsonObject>)> done);
    // One customer of the till's tenant by id ("id", "first_name", "last_name",
    // "name", ...); none when unknown or on any failure.
    static void fetchPosCustomer(qint64 customerId, QObject* receiver,
                                 std::function<void(std::optional<QJsonObject>)> done);
    // The created customer, or a map holding "error".
    static void createPosCustomer(const QJsonObject& customer, QObject* receiver,
                                  std::function<void(QJsonObject)> done);

    // ---- Live cart on "/api/pos-cart-sync.php"
    static void pushPosLiveCart(const QJsonObject& cart, const QString& deviceId, qint64 sessionId, QObject* receiver,
                                std::function<void(std::optional<QJsonObject>)> done);
    static void fetchPosLiveCart(qint64 sessionId, QObject* receiver,
                                 std::function<void(std::optional<QJsonObject>)> done);
    static void clearPosLiveCart(qint64 sessionId, QObject* receiver, std::function<void(bool)> done);

    // ---- Hardware settings
    // The cached settings, else the enterprise settings' "pos_hardware_settings"
    // (then cached), else the built-in defaults (not cached). Never fails.
    static void resolvePosHardwareSettings(QObject* receiver, std::function<void(PosHardwareSettings)> done);
    // The process-wide cache. It is tenant data: sign-out and identity switches clear it.
    static std::optional<PosHardwareSettings> cachedPosHardwareSettings();
    static void setCachedPosHardwareSettings(const std::optional<PosHardwareSettings>& settings);

private:
    static void resolveLostSale(const QString& reference, std::optional<qint64> sessionId, int lookupsLeft,
                                QPointer<QObject> receiver, bool hadReceiver, std::function<void(QJsonObject)> done);
};
