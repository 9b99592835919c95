/*
 * Keeps one point-of-sale catalogue in memory together with the write count at which it was asked
 * for, and hands it out only while that count is still the current one. watchWrites() listens to
 * the network client, and each successful write that concerns the catalogue goes to noteChange(),
 * which raises the count and wakes the listeners. A caller reads changes() before it sends its
 * request and gives that number to keep(), so a write seen meanwhile leaves the answer out of
 * date. The state lives in function-local statics without a lock, which ties the calls to one
 * thread.
 */
#include "services/pos/pos_till_catalogue.h"
#include <QEvent>
#include <QList>
#include <QTimer>

#include "services/api/api_service.h"
#include "services/products/products_parse.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace {
struct KeptTillCatalogue {
    QString key;
    PosData data;
    quint64 readAt = 0; // changes() when it was asked for
};

// The clear hook is registered by the initialiser of a static, so it happens once, on the first
// call, however often the slot is used.
std::optional<KeptTillCatalogue>& kept() {
    static std::optional<KeptTillCatalogue> slot;
    // Tenant data: sign-out and identity switches let it go.
    static const int registration = ApiService::registerTenantCacheClear([] { slot.reset(); });
    (void)registration;
    return slot;
}

quint64& changeCount() {
    static quint64 count = 0;
    return count;
}
} // namespace

QString PosTillCatalogue::keyFor(qint64 shop) {
    const ApiService& api = ApiService::instance();
    return QStringLiteral("%1|%2|%3|%4").arg(ApiService::baseUrl()).arg(api.enterpriseId.value_or(0)).arg(api.employeeId).arg(shop);
}

// With a copy asked for at count 4 and changes() now at 5, nothing is returned even though the key
// matches; the copy itself stays in the slot.
std::optional<PosData> PosTillCatalogue::current(const QString& key) {
    const auto& k = kept();
    if (!k || k->key != key || k->readAt != changes()) return std::nullopt;
    return k->data;
}

// There is a single slot, so keeping a catalogue drops the one of any other key.
void PosTillCatalogue::keep(const QString& key, const PosData& data, quint64 askedAt) {
    kept() = KeptTillCatalogue{key, data, askedAt};
}

// A copy under another key is left alone, so a late update for a former shop or user cannot
// overwrite it.
void PosTillCatalogue::update(const QString& key, const PosData& data) {
    if (auto& k = kept(); k && k->key == key) k->data = data;
}

void PosTillCatalogue::forget() { kept().reset(); }

// Every field but the customers starts from the answer, and for an answer of changes the products
// are then rebuilt from the kept list.
PosData PosTillCatalogue::withChanges(const PosData& kept, const PosData& answer) {
    PosData out = answer;
    out.customers = kept.customers;
    if (!answer.changesOnly) return out;
    // The merged result is a whole catalogue, so the marks of a partial answer are cleared; left
    // in place, they would have it merged as changes again.
    out.changesOnly = false;
    out.removedProductIds.clear();
    out.products = changesAnything(answer) ? kept.products.withChanges(answer.products, answer.removedProductIds)
                                           : kept.products;
    return out;
}

bool PosTillCatalogue::changesAnything(const PosData& answer) {
    return !answer.products.isEmpty() || !answer.removedProductIds.isEmpty();
}

quint64 PosTillCatalogue::changes() { return changeCount(); }
namespace {
QList<QPair<QPointer<QObject>, std::function<void()>>>& tillCatalogueListeners() {
    static QList<QPair<QPointer<QObject>, std::function<void()>>> listeners;
    return listeners;
}
} // namespace

// The count rises before the listeners are scheduled, so one that calls changes() already sees the
// new number. Entries whose receiver has died are dropped here, and the timer skips a receiver
// that dies before its turn.
void PosTillCatalogue::noteChange() {
    ++changeCount();
    auto& listeners = tillCatalogueListeners();
    listeners.removeIf([](const auto& l) { return l.first.isNull(); });
    for (const auto& [receiver, then] : listeners) QTimer::singleShot(0, receiver, then);
}

// Registering the same receiver twice gives two entries, and both run.
void PosTillCatalogue::onChange(QObject* receiver, std::function<void()> then) {
    if (receiver && then) tillCatalogueListeners().append({QPointer<QObject>(receiver), std::move(then)});
}

bool PosTillCatalogue::changesCatalogue(const QString& path, const QByteArray& verb) {
    if (verb == "GET" || verb == "HEAD" || verb == "OPTIONS") return false;
    // Only the last path segment counts: "products/stock-receipt.php" becomes "stock-receipt" and
    // is a change, "pos-sale.php" matches the prefix "pos-" and is not, and a path ending in a
    // slash gives an empty name and is not.
    QString name = path.section(u'/', -1);
    if (name.endsWith(u".php")) name.chop(4);
    static const QStringList own{QStringLiteral("pos-"), QStringLiteral("auth"), QStringLiteral("login"),
                                 QStringLiteral("logout"), QStringLiteral("notification"), QStringLiteral("session"),
                                 QStringLiteral("device")};
    for (const QString& prefix : own)
        if (name.startsWith(prefix)) return false;
    return !name.isEmpty();
}

void PosTillCatalogue::watchWrites() {
    static QPointer<QNetworkAccessManager> watched;
    auto* client = ApiService::instance().findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    // Connecting the same client twice would count each write twice. The QPointer turns null when
    // the client is destroyed, so a new one is connected even at the same address.
    if (!client || client == watched) return;
    watched = client;
    QObject::connect(client, &QNetworkAccessManager::finished, client, [](QNetworkReply* reply) {
        if (reply->error() != QNetworkReply::NoError) return;
        // A reply without an HTTP status gives 0 here and falls out at the range test.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status >= 300) return;
        QByteArray verb;
        switch (reply->operation()) {
        case QNetworkAccessManager::PostOperation: verb = "POST"; break;
        case QNetworkAccessManager::PutOperation: verb = "PUT"; break;
        case QNetworkAccessManager::DeleteOperation: verb = "DELETE"; break;
        // Verbs such as PATCH arrive as a custom operation and carry their name in the request
        // attribute.
        case QNetworkAccessManager::CustomOperation:
            verb = reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
            break;
        default: return;
        }
        if (changesCatalogue(reply->url().path(), verb)) noteChange();
    });
}

void PosTillCatalogue::takeSold(PosProductList products, const QList<QJsonObject>& lines) {
    for (const QJsonObject& line : lines) {
        const qint64 id = ProductsParse::id(line.value(u"product_id"));
        const int index = products.indexOfId(id);
        // Lines of products that are unknown here or have no tracked stock take nothing.
        if (index < 0 || !products.record(index).trackStock) continue;
        products.takeStock(id, ProductsParse::decimal(line.value(u"quantity")));
    }
}

void PosTillCatalogue::saleRecorded(const PosSoldStock& sold, bool held) {
    if (!held) takeSold(sold.products, sold.lines);
}

namespace {
// Reloads its list on a show after a write it has not seen.
class ReloadAfterWrites : public QObject {
public:
    // The list is the parent and deletes this filter with itself. Starting from the present count
    // means the first show does not reload unless a write came in between.
    ReloadAfterWrites(QObject* list, std::function<void()> reload)
        : QObject(list), reload_(std::move(reload)), seen_(PosTillCatalogue::changes()) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && PosTillCatalogue::changes() != seen_) {
            // Noted before the reload, so a show raised while it runs does not start another.
            // Going from 3 to 5 gives one reload for both writes.
            seen_ = PosTillCatalogue::changes();
            reload_();
        }
        // False lets the event go on to the list.
        return false;
    }

private:
    std::function<void()> reload_;
    quint64 seen_;
};
} // namespace

// Each call installs another filter, so one call per list is enough.
void PosTillCatalogue::reloadWhenShownAfterWrites(QObject* list, std::function<void()> reload) {
    if (!list || !reload) return;
    watchWrites();
    list->installEventFilter(new ReloadAfterWrites(list, std::move(reload)));
}
