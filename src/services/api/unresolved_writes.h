#pragma once

// The money writes whose outcome is unknown, by what they pay.
//
// A sheet that pays a named thing (a customer's debt, an invoice) may be
// closed while its write's answer is lost: the write may or may not have been
// recorded. Its key is kept here, beyond the sheet, for the backend, company
// and user that sent it, so that the next sheet on the same thing first asks
// the backend under that key (IdempotentWrite::lookup) before anything can be
// paid again:
//   - recorded: the key is spent; the sheet shows the payment as made and the
//     screens behind read the record again;
//   - not recorded: the new submit goes under the same key, so that the first
//     write, should it still land, is taken for it and nothing is paid twice;
//   - unknown (the backend cannot be asked): the key stays, and is asked again.
//
// Every sheet that pays a named thing goes through here: it takes its key
// with keyFor(), asks resolve() when held() says a key is left (a form sheet
// through askedFirst(), as the record it reads first), wraps its submit's
// answer in settled() and its completion in savedWhenUnresolved(). A sheet
// that learns its target only when it submits (the supplier it pays), or that
// writes a new document (its kind is the target: the next sheet of the kind
// asks first), submits through submitOn(), which does the same at the submit.

#include "services/api/api_action_result.h"
#include "services/api/idempotent_write.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// What a money write pays.
struct MoneyWriteTarget {
    QString kind;
    qint64 id = 0;

    static MoneyWriteTarget customerDebt(qint64 customerId) { return {QStringLiteral("customer-debt"), customerId}; }
    static MoneyWriteTarget invoice(qint64 invoiceId) { return {QStringLiteral("invoice"), invoiceId}; }
    static MoneyWriteTarget supplierDebt(qint64 supplierId) { return {QStringLiteral("supplier-debt"), supplierId}; }
    // Loyalty points are a balance the shop owes, adjusted by a change.
    static MoneyWriteTarget loyaltyOf(qint64 customerId) { return {QStringLiteral("loyalty"), customerId}; }
    // A stock adjustment moves a product's stock as a payment moves a balance.
    static MoneyWriteTarget stockOf(qint64 productId) { return {QStringLiteral("stock"), productId}; }
    // The returns of a sale: a refund paid and goods taken back.
    static MoneyWriteTarget returnOf(qint64 saleId) { return {QStringLiteral("sale-return"), saleId}; }
    // A sheet that writes a new document of a kind (an expense, an invoice, a
    // transfer…): the next sheet of that kind asks first about the one left.
    static MoneyWriteTarget newDocument(const char* kind) { return {QStringLiteral("new-") + QLatin1String(kind), 0}; }
};

class UnresolvedWrites {
public:
    UnresolvedWrites() = delete;

    // The key a new sheet on the target submits with: the one left unresolved
    // for the signed-in user, or a new one.
    static MoneyWriteKey keyFor(const MoneyWriteTarget& target);
    // Whether a write on the target was left with its outcome unknown.
    static bool held(const MoneyWriteTarget& target);

    enum class Previous {
        none,        // nothing was left unresolved
        recorded,    // the write left was recorded: that was the payment
        notRecorded, // it was not (or not yet): a submit now goes under its key
        unknown,     // the backend could not be asked: the key stays
    };
    // Asks the backend about the write left on the target, if any; `done`
    // runs while the receiver lives (at once when nothing is held).
    static void resolve(const MoneyWriteTarget& target, QObject* receiver, std::function<void(Previous)> done);

    // A submit's answer handler: once the write answered, a key still held
    // (the answer was lost) is kept for the target, otherwise dropped.
    static std::function<void(ApiActionResult)> settled(const MoneyWriteTarget& target, MoneyWriteKey key,
                                                        std::function<void(ApiActionResult)> done);

    // A submit on the target, for a sheet that knows it only when it submits
    // or that keeps no state of its own across submits: a write left on the
    // target with its outcome unknown is asked about first. Recorded, nothing
    // is sent and `done` gets a success that says so (recordedText()); else
    // `send` runs with the key left (or a new one) and its answer, passed to
    // `answered`, settles the target. (Asked in vain, the write goes under the
    // key left: the backend answers a repeat with what it recorded.)
    using Send = std::function<void(MoneyWriteKey key, std::function<void(ApiActionResult)> answered)>;
    static void submitOn(const MoneyWriteTarget& target, QObject* receiver, Send send,
                         std::function<void(ApiActionResult)> done);
    // Whether a submit's answer is that success: nothing was sent, the write left was recorded.
    static bool foundRecorded(const ApiActionResult& result);

    // A form's first read (the signature of FormSpec::load): the write left on
    // the target is asked about while the form shows its loading state. Not
    // recorded, the form opens (its submit goes under the key); unknown, it
    // says so and offers to ask again; recorded, `recorded` runs with the
    // form (the receiver), which closes as after its own write.
    using RecordLoaded = std::function<void(std::optional<QJsonObject> record, QString error)>;
    static std::function<void(QObject* receiver, RecordLoaded done)> askedFirst(const MoneyWriteTarget& target,
                                                                                 std::function<void(QObject* form)> recorded);
    // A sheet's completion: closed while a write on the target is left with
    // its outcome unknown, it reports a save, so that what it leaves reads
    // the record again.
    static std::function<void(std::optional<bool>)> savedWhenUnresolved(const MoneyWriteTarget& target,
                                                                       std::function<void(std::optional<bool>)> onResult);
    // The same for a sheet that keeps its own key: closed while it is held, it reports a save.
    static std::function<void(std::optional<bool>)> savedWhenHeld(MoneyWriteKey key,
                                                                 std::function<void(std::optional<bool>)> onResult);

    // The text shown once the write left was found recorded, over the screen the sheet closed on.
    static QString recordedText();

    // Tests start without writes left unresolved.
    static void forgetForTesting();
};
