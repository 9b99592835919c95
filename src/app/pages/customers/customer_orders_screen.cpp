/*
 * Builds the customer orders list, where tapping a card moves the order one step along a fixed
 * chain. The step table drives the filter choices, the card tones and the next status to send.
 * Each fetch turns the received orders into rows, gives them the currency of the result and counts
 * them for the figures. A tap sends the next status, marks the order as busy until the answer
 * comes, then reloads the list or shows the error. The set of busy ids is shared by the card
 * builder, the tap handler and the reply.
 */
#include "app/pages/customers/customer_orders_screen.h"

#include "app/kit/list_screen.h"
#include "app/pages/customers/customers_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/api/customers_api.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QPointer>
#include <QSet>
#include <memory>

namespace {

// wire is the status text exchanged with the API and compared with the orders; label is what the
// status filter shows.
struct CustomerOrderStep {
    const char* wire;
    Tr3 label;
    Tone tone;
};

// The order of the entries matters: CustomerOrderSteps::next() takes the entry after the current
// one, so a step inserted here changes what a tap sends.
const QList<CustomerOrderStep>& customerOrderSteps() {
    static const QList<CustomerOrderStep> steps{
        {"pending", Tr3("CustomerOrdersScreen", "En attente"), Tone::warning},
        {"confirmed", Tr3("CustomerOrdersScreen", "Confirmée"), Tone::info},
        {"preparing", Tr3("CustomerOrdersScreen", "Préparation"), Tone::accent},
        {"ready", Tr3("CustomerOrdersScreen", "Prête"), Tone::success},
        {"picked_up", Tr3("CustomerOrdersScreen", "Retirée"), Tone::neutral},
    };
    return steps;
}

// "cancelled" is tested apart because it is not a step: it has no successor and is not offered in
// the filter. An unknown status gets the neutral tone.
Tone customerOrderTone(const QString& status) {
    if (status == u"cancelled") return Tone::danger;
    for (const CustomerOrderStep& s : customerOrderSteps())
        if (status == QLatin1String(s.wire)) return s.tone;
    return Tone::neutral;
}

QString customerOrderText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// Covers only the rows passed in. One order in each of the five steps gives 1 pending, 2 in
// progress and 1 ready; picked up and cancelled orders are not counted.
QList<ListKpi> customerOrderKpis(const QList<CustomerOrderRow>& rows) {
    qint64 pending = 0, inProgress = 0, ready = 0;
    for (const CustomerOrderRow& r : rows) {
        // Counted by what the order says; one without a status is counted nowhere.
        const QString s = customerOrderText(r.map, "status");
        // Reads the raw map, not r.status, because from() fills a missing status with "pending"
        // and would inflate this count.
        if (s == u"pending") ++pending;
        else if (s == u"confirmed" || s == u"preparing") ++inProgress;
        else if (s == u"ready") ++ready;
    }
    return {{Tr3("CustomerOrdersScreen", "En attente"), QString::number(pending), LucideIcons::clock, CorvantaKitColors::amber},
            {Tr3("CustomerOrdersScreen", "En cours"), QString::number(inProgress), LucideIcons::package, CorvantaKitColors::violet},
            {Tr3("CustomerOrdersScreen", "Prêtes"), QString::number(ready), LucideIcons::circleCheck, CorvantaKitColors::emerald}};
}

} // namespace

// Leaves currency unset, since it comes with the whole result and not with the order; the fetch
// callback fills it in.
CustomerOrderRow CustomerOrderRow::from(const QJsonObject& o) {
    CustomerOrderRow r;
    r.id = ProductsParse::id(o.value(u"id"));
    r.number = customerOrderText(o, "order_number");
    // The dash stands in only when the key is absent; a null or empty number stays empty.
    if (r.number.isEmpty() && !o.contains(u"order_number")) r.number = QStringLiteral("—");
    QString customer = customerOrderText(o, "customer_name");
    // The placeholder replaces a missing or null name, while a name sent as empty text is kept
    // empty. The shop follows the same rule.
    if (!o.contains(u"customer_name") || o.value(u"customer_name").isNull()) customer = Tr3("CustomerOrdersScreen", "Client").text();
    QString shop = customerOrderText(o, "shop_name");
    if (!o.contains(u"shop_name") || o.value(u"shop_name").isNull()) shop = Tr3("CustomerOrdersScreen", "Boutique").text();
    r.subtitle = customer + QStringLiteral(" · ") + shop;
    r.total = o.value(u"total").toDouble(0);
    r.status = customerOrderText(o, "status");
    // An order without a status is handled as the first step, so its card can be advanced to
    // "confirmed". r.map keeps the original for the counts.
    if (r.status.isEmpty()) r.status = QStringLiteral("pending");
    r.statusLabel = customerOrderText(o, "status_label");
    r.map = o;
    return r;
}

// "ready" gives "picked_up". The last step, "cancelled" and unknown statuses give nothing, which
// removes the chevron and makes a tap do nothing.
std::optional<QString> CustomerOrderSteps::next(const QString& status) {
    const auto& steps = customerOrderSteps();
    // The bound stops one entry early so that steps[i + 1] exists.
    for (int i = 0; i + 1 < steps.size(); ++i)
        if (status == QLatin1String(steps[i].wire)) return QString::fromLatin1(steps[i + 1].wire);
    return std::nullopt;
}

QWidget* makeCustomerOrdersScreen(QWidget* parent) {
    using Screen = ListScreen<CustomerOrderRow>;
    // Orders whose step change is under way: their cards ignore taps until it is answered.
    auto inFlight = std::make_shared<QSet<qint64>>();
    Screen::Setup s;
    s.name = QStringLiteral("customerOrders");
    s.title = Tr3("CustomerOrdersScreen", "Commandes clients");
    s.subtitle = Tr3("CustomerOrdersScreen", "Click & collect — suivi en temps réel du parcours commande");
    s.search = Tr3("CustomerOrdersScreen", "N° commande ou client…");
    s.searchOnType = false;
    s.emptyIcon = LucideIcons::shoppingBag;
    s.emptyTitle = Tr3("CustomerOrdersScreen", "Aucune commande");
    s.loadError = Tr3("CustomerOrdersScreen", "Connexion impossible.");
    QList<FilterOption> steps;
    for (const CustomerOrderStep& st : customerOrderSteps()) steps << FilterOption{QString::fromLatin1(st.wire), st.label};
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("CustomerOrdersScreen", "Statut"), steps)};
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<CustomerOrderRow> done) {
        const QString status = q.value(QStringLiteral("status"));
        // An empty filter value is passed as no status at all, not as an empty status to match.
        CustomersApi::fetchCustomerOrdersWithError(q.text, status.isEmpty() ? std::nullopt : std::optional<QString>(status), rx,
                                                   [done](CustomerOrdersResult r) {
                                                       auto out = pageFrom(r, CustomerOrderRow::from);
                                                       for (CustomerOrderRow& row : out.rows) row.currency = r.currency.value_or(QString());
                                                       // A failed fetch leaves the figures unset instead of
                                                       // showing zeros as if there were no orders.
                                                       if (!out.error) out.kpis = customerOrderKpis(out.rows);
                                                       done(std::move(out));
                                                   });
    };
    s.card = [inFlight](const CustomerOrderRow& o) {
        RowCard c;
        c.title = o.number;
        c.subtitle = o.subtitle;
        c.icon = LucideIcons::shoppingBag;
        c.trailing = ProductsFormat::money(o.total, o.currency);
        // Looked up each time a card is built, so a change to inFlight shows only once the cards
        // are built again.
        const bool busy = inFlight->contains(o.id);
        c.status = Status{busy ? QStringLiteral("…") : o.statusLabel, customerOrderTone(o.status)};
        c.chevron = CustomerOrderSteps::next(o.status).has_value() && !busy;
        return c;
    };
    s.id = [](const CustomerOrderRow& o) { return o.id; };
    s.open = [inFlight](ListScreenBase* list, const CustomerOrderRow& o) {
        const auto next = CustomerOrderSteps::next(o.status);
        // Without the busy check, a second tap before the answer would send the same step again,
        // as the row still holds the old status.
        if (!next || inFlight->contains(o.id)) return;
        // The cast holds because this setup is only given to the Screen created at the end of this
        // function.
        auto* screen = static_cast<Screen*>(list);
        inFlight->insert(o.id);
        // The rows are the same; replacing them makes the cards get built again, now with the busy
        // mark. The id must be in the set before this.
        screen->model()->replace(screen->model()->rows());
        // The list can be destroyed before the answer arrives; the QPointer then becomes null.
        QPointer<ListScreenBase> self(list);
        CustomersApi::updateCustomerOrderStatus(o.id, *next, list, [self, inFlight, id = o.id](CustomerOrderStatusResult r) {
            // Done first and for either outcome, or the order would stay blocked. The set is held
            // by shared pointer, so this works even when the screen is gone.
            inFlight->remove(id);
            if (!self) return;
            // The row is not changed locally; the new status comes from the reload.
            if (r.success) return self->reload();
            auto* screen = static_cast<Screen*>(self.data());
            // After a failure the status is unchanged, so building the cards again is enough to
            // bring back the label and the chevron.
            screen->model()->replace(screen->model()->rows());
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(self, e.isEmpty() ? Tr3("CustomerOrdersScreen", "Erreur").text() : e,
                                   {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
        });
    };
    return new Screen(std::move(s), parent);
}
