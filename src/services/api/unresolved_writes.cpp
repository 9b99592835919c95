/*
 * Remembers money writes whose outcome is unknown, so that the next attempt on the same target
 * asks about the earlier one before paying again. submitOn is the usual path: it resolves a held
 * key, sends under the key from keyFor, and lets settled file or clear that key when the answer
 * comes. The other functions let forms ask first or read a closed sheet's result in the light of a
 * held key. They share one table in memory, which is gone when the program ends.
 */
#include "services/api/unresolved_writes.h"

#include "services/api/api_service.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace {

// Held by backend, company, kind of user and user: another account signed in
// on this computer never resolves, nor reuses, someone else's key.
QHash<QString, MoneyWriteKey>& unresolved() {
    // Made at first use and shared by every function here. It has no lock, so calls must stay on
    // one thread.
    static QHash<QString, MoneyWriteKey> keys;
    return keys;
}

// Reads the session as it is now, so the slot must be taken while the sender is signed in. An
// unset company counts as 0 and an unset user type as empty text. The line break keeps
// neighbouring parts from running together.
QString slotOf(const MoneyWriteTarget& target) {
    const ApiService& api = ApiService::instance();
    return QStringList{ApiService::baseUrl(), QString::number(api.enterpriseId.value_or(0)), api.userType.value_or(QString()),
                       QString::number(api.employeeId), target.kind, QString::number(target.id)}
        .join(u'\n');
}

} // namespace

MoneyWriteKey UnresolvedWrites::keyFor(const MoneyWriteTarget& target) {
    const auto held = unresolved().constFind(slotOf(target));
    // A held key is given out again so that a retry carries the same key; otherwise the write
    // starts with a new one.
    return held != unresolved().constEnd() && held->held() ? *held : MoneyWriteKey();
}

bool UnresolvedWrites::held(const MoneyWriteTarget& target) {
    const auto held = unresolved().constFind(slotOf(target));
    // An entry alone is not enough: its key may have been dropped since it was filed.
    return held != unresolved().constEnd() && held->held();
}

void UnresolvedWrites::resolve(const MoneyWriteTarget& target, QObject* receiver, std::function<void(Previous)> done) {
    const QString slot = slotOf(target);
    const auto held = unresolved().constFind(slot);
    if (held == unresolved().constEnd() || !held->held()) {
        // Clears an entry whose key is no longer held; with no entry this does nothing. The
        // callback then runs at once, before resolve returns.
        unresolved().remove(slot);
        if (done) done(Previous::none);
        return;
    }
    // Taken out of the table before the lookup, because the table can change while the answer is
    // awaited and the iterator would not survive that.
    MoneyWriteKey key = *held;
    // The value asked about is kept apart, so that the answer drops the key only if it still has
    // that value.
    const QString value = key.current();
    // The answer has two levels: no value means the lookup failed, false means the write was not
    // recorded, true that it was.
    IdempotentWrite::lookup(value, receiver, [slot, key, value, done = std::move(done)](IdempotentWrite::Lookup found) mutable {
        if (found && *found) {
            // That was the payment: its key is spent, whichever sheet holds it.
            if (key.value() == value) key.drop();
            // (A later write on the target, left unresolved in turn, stays.)
            const auto now = unresolved().constFind(slot);
            if (now != unresolved().constEnd() && !now->held()) unresolved().remove(slot);
            if (done) done(Previous::recorded);
            return;
        }
        // The entry stays in both cases, so the next send uses the same key again.
        if (done) done(found ? Previous::notRecorded : Previous::unknown);
    });
}

std::function<void(ApiActionResult)> UnresolvedWrites::settled(const MoneyWriteTarget& target, MoneyWriteKey key,
                                                               std::function<void(ApiActionResult)> done) {
    // The slot is taken when the write is sent: an answer that comes back
    // after a sign-out and a sign-in of someone else still files it under its sender.
    return [slot = slotOf(target), key, done = std::move(done)](ApiActionResult r) {
        // Held after the answer: its outcome is unknown, and stays so beyond
        // the sheet until it is looked up.
        if (key.held()) unresolved().insert(slot, key);
        else unresolved().remove(slot);
        // The table is brought up to date first, so a callback that asks held() gets the new
        // state.
        if (done) done(std::move(r));
    };
}

void UnresolvedWrites::submitOn(const MoneyWriteTarget& target, QObject* receiver, Send send,
                                std::function<void(ApiActionResult)> done) {
    auto go = [target, send = std::move(send)](std::function<void(ApiActionResult)> done) {
        // Fetched at sending time, after any lookup, so a key found spent is replaced and a key
        // still held is reused.
        const MoneyWriteKey key = keyFor(target);
        send(key, settled(target, key, std::move(done)));
    };
    if (!held(target)) return go(std::move(done));
    resolve(target, receiver, [go, done = std::move(done)](Previous previous) mutable {
        // An unknown outcome sends too: the key is still held, so the write goes out under the
        // same one as before.
        if (previous != Previous::recorded) return go(std::move(done));
        // The earlier write went through, so nothing is sent and a successful result is made up
        // here. Its "recorded_before" mark is what foundRecorded looks for.
        ApiActionResult made;
        made.success = true;
        made.message = recordedText();
        made.data = QJsonObject{{QStringLiteral("recorded_before"), true}};
        if (done) done(made);
    });
}

bool UnresolvedWrites::foundRecorded(const ApiActionResult& result) {
    // An ordinary success has no such mark, and a missing value reads as false.
    return result.success && result.data && result.data->value(u"recorded_before").toBool();
}

std::function<void(QObject*, UnresolvedWrites::RecordLoaded)> UnresolvedWrites::askedFirst(const MoneyWriteTarget& target,
                                                                                         std::function<void(QObject*)> recorded) {
    return [target, recorded = std::move(recorded)](QObject* receiver, RecordLoaded done) {
        // The form can be closed while the lookup runs; the guarded pointer then becomes null and
        // recorded is not called.
        QPointer<QObject> form(receiver);
        resolve(target, receiver, [form, recorded, done = std::move(done)](Previous previous) {
            switch (previous) {
            case Previous::recorded:
                // The recorded callback takes over here, and done is not called.
                if (form && recorded) recorded(form);
                return;
            case Previous::unknown:
                if (done) done(std::nullopt, IdempotentWrite::unknownOutcomeText());
                return;
            case Previous::none:
            case Previous::notRecorded:
                // An empty record with an empty error lets the form go on as new.
                if (done) done(QJsonObject(), QString());
                return;
            }
        });
    };
}

std::function<void(std::optional<bool>)> UnresolvedWrites::savedWhenUnresolved(const MoneyWriteTarget& target,
                                                                              std::function<void(std::optional<bool>)> onResult) {
    return [target, onResult = std::move(onResult)](std::optional<bool> saved) {
        // No value with a held key becomes true, since the write may have been made. A plain false
        // or true passes unchanged, and so does no value when nothing is held.
        if (!saved && held(target)) saved = true;
        if (onResult) onResult(saved);
    };
}

// The same rule as savedWhenUnresolved, but tested on the key itself, so it needs no target and no
// entry in the table.
std::function<void(std::optional<bool>)> UnresolvedWrites::savedWhenHeld(MoneyWriteKey key,
                                                                        std::function<void(std::optional<bool>)> onResult) {
    return [key, onResult = std::move(onResult)](std::optional<bool> saved) {
        if (!saved && key.held()) saved = true;
        if (onResult) onResult(saved);
    };
}

QString UnresolvedWrites::recordedText() {
    return QCoreApplication::translate("UnresolvedWrites", "L'opération précédente a bien été enregistrée.");
}

// Empties the table only; keys that others still hold are not dropped.
void UnresolvedWrites::forgetForTesting() { unresolved().clear(); }
