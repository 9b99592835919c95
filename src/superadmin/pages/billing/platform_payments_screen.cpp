/*
 * Lists the payments of tenant licences, creates new ones and runs the actions a payment's status
 * allows, all through PlatformPaymentsApi. The first page's answer also carries the filters, which
 * supply the list's chips and then the creation form's plans, currencies and methods. The form's
 * closures share one PaymentFormState, from which both the visible rows and the posted body are
 * worked out. The detail sheet reads one payment by id, redraws itself from that record and after
 * a successful action tells its opener before reading again. Callbacks that can outlast a widget
 * hold it through a QPointer.
 */
#include "superadmin/pages/billing/platform_payments_screen.h"

#include "app/kit/chip.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "core/json/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {
QString paymentText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    return ApiRead::textOr(o, QLatin1String(key), fallback);
}

// Presence means the key is there and is not JSON null. An empty string or a 0 still counts as
// present, so callers that want to skip empty text test paymentText(...).isEmpty() instead.
bool paymentHas(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

// A backend date as the console writes dates: "—" when absent.
QString paymentDate(const QJsonValue& v) { return platformDate(v); }

Status paymentStatus(const QJsonObject& row) {
    return platformPaymentStatusChip(row).pill();
}

// The method chips: the first five methods of the answer.
const QString kMethodChips = QStringLiteral("method_chips");
constexpr int kMethodChipCount = 5;

// Works on its own copy of the filters and stores the shortened list under a key of its own, so
// payment_methods stays whole. With seven methods in the answer, method_chips gets the first five
// in the same order; with three it gets all three, and with none an empty array.
QJsonObject paymentChipOptions(QJsonObject filters) {
    QJsonArray methods;
    for (const QJsonValue& m : filters.value(u"payment_methods").toArray())
        if (methods.size() < kMethodChipCount) methods.append(m);
    filters.insert(kMethodChips, methods);
    return filters;
}

// A choice of the creation sheet: a chip per value, the chosen one selected.
QWidget* paymentChoiceRow(const QString& prefix, const QList<QPair<QString, QString>>& choices, std::function<QRgb(const QString&)> tone,
                          std::function<void(const QString&)> choose, QList<QPair<QString, KitChip*>>& out) {
    // `out` is appended to and not cleared, so each row needs a list of its own that starts empty.
    // The pointers put there let paymentSelect repaint the row later without building it again.
    QList<QWidget*> chips;
    for (const auto& [value, label] : choices) {
        auto* chip = new KitChip(Tr3::untranslated(label), [choose, value] { choose(value); }, tone(value));
        chip->setObjectName(prefix + value);
        out << qMakePair(value, chip);
        chips << chip;
    }
    return new KitChipRow(chips);
}

// Sets every chip and not just the new one, so the previous choice is cleared in the same pass. A
// `chosen` that matches no value leaves the whole row unselected.
void paymentSelect(const QList<QPair<QString, KitChip*>>& chips, const QString& chosen) {
    for (const auto& [value, chip] : chips) chip->setSelected(value == chosen);
}
} // namespace

// The labels double as identifiers: PaymentDetailSheet::press and the colours in render compare
// these exact strings, so a wording changed here must change there too. A pending SingPay payment
// without a link gets mark paid, generate link, synchronise, mark failed and copy; once it has a
// link, generate drops out. A completed one gets refund and copy, and any other status only copy.
QStringList billingPaymentActions(const QJsonObject& p) {
    const QString status = paymentText(p, "status");
    const bool singpay = ApiRead::isTrue(p.value(u"is_singpay"));
    const bool hasLink = !paymentText(p, "singpay_payment_url").isEmpty();
    QStringList a;
    if (status == u"pending") {
        a << QStringLiteral("Marquer comme payé");
        if (singpay && !hasLink) a << QStringLiteral("Générer lien SingPay");
        if (singpay) a << QStringLiteral("Synchroniser SingPay");
        a << QStringLiteral("Marquer échoué");
    }
    if (status == u"completed") a << QStringLiteral("Rembourser");
    a << QStringLiteral("Copier la référence");
    return a;
}

bool openPaymentLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An address from an answer is opened only on the secure web: no file,
    // script or custom scheme reaches the system's handlers.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

// ---------------------------------------------------------------- list

RowCard PlatformPaymentsScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = paymentText(row, "enterprise_name", QStringLiteral("—"));
    // The payment date wins when there is one; a payment not yet paid shows the day it was
    // created.
    const QJsonValue date = paymentHas(row, "paid_at") ? row.value(u"paid_at") : row.value(u"created_at");
    QStringList first{paymentText(row, "payment_method_label"), paymentDate(date)};
    // Empty parts go before the join, otherwise a row without a method label would start with a
    // stray " · ".
    first.removeAll(QString());
    QStringList lines{first.join(QStringLiteral(" · "))};
    if (paymentHas(row, "reference")) lines << paymentText(row, "reference");
    c.subtitle = lines.join(u'\n');
    c.icon = platformPaymentMethodIcon(ApiRead::text(row.value(u"payment_method")));
    c.initials = PlatformEnterpriseAvatar::initialOf(QJsonObject{{"name", row.value(u"enterprise_name")}});
    if (const QString logo = paymentText(row, "enterprise_logo_url"); !logo.isEmpty()) c.imageUrl = ApiService::resolveAssetUrl(logo);
    c.trailing = paymentText(row, "amount_label");
    c.status = paymentStatus(row);
    // The amount takes the status chip's tone, so the status must be set before this line.
    c.trailingTone = c.status.tone;
    return c;
}

PlatformPaymentsScreen::PlatformPaymentsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("paymentsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("payments");
    s.hero = true;
    s.title = Tr3::untranslated(u"Paiements licences");
    s.subtitle = Tr3::untranslated(u"SingPay, virements & encaissements");
    s.search = Tr3::untranslated(u"Entreprise, référence, méthode…");
    // The text is not searched at each keystroke, which spares the server a request per letter.
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::wallet;
    s.emptyTitle = Tr3::untranslated(u"Aucun paiement");
    s.emptyText = Tr3::untranslated(u"Enregistrez un paiement manuel ou créez un lien SingPay.");
    // The screen's callbacks hold this guarded pointer and test it, so one that fires after the
    // screen is gone does nothing.
    QPointer<PlatformPaymentsScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouveau paiement"), LucideIcons::plus, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    // A copy of the create action, so it has to come after s.create is filled in; the empty list
    // then offers the same button as the header.
    s.emptyAction = s.create;
    auto status = FilterSpec::fromMeta(QStringLiteral("status"), Tr3::untranslated(u"Statut"), QStringLiteral("statuses"),
                                       QStringLiteral("value"), QStringLiteral("label"));
    // Reads its choices from the key paymentChipOptions writes, not from payment_methods, which is
    // what limits the chips to five.
    auto method = FilterSpec::fromMeta(QStringLiteral("payment_method"), Tr3::untranslated(u"Méthode"), kMethodChips,
                                       QStringLiteral("value"), QStringLiteral("label"));
    status.chips = method.chips = true;
    s.filters = {status, method};
    // Turns the kit's query into the API's and the answer back into a page. It captures nothing of
    // the screen, and `rx` is the receiver handed to the API for the answer.
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformPaymentsQuery query;
        query.page = q.page;
        query.q = q.text;
        query.status = q.value(QStringLiteral("status"));
        query.paymentMethod = q.value(QStringLiteral("payment_method"));
        PlatformPaymentsApi::instance().fetchList(query, rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
            if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
            PageResult<QJsonObject> out;
            out.rows = r.data->items;
            const qint64 pages = ProductsParse::integer(r.data->pagination.value(u"total_pages"));
            // A missing or zero page count is treated as one page, so an empty answer does not ask
            // for more. With total_pages 3, page 2 gives 2 < 3 and more to load, and page 3 gives
            // 3 < 3 and stops.
            out.hasMore = page < (pages > 0 ? pages : 1);
            // Only the first page sets the chip options and the totals. Later pages leave both
            // unset and add rows alone.
            if (page == 1) {
                out.options = paymentChipOptions(r.data->filters);
                const QJsonObject& st = r.data->stats;
                auto euros = [](const QJsonValue& v) { return Money::text(ProductsParse::decimal(v), Money::Style::whole); };
                out.kpis = QList<ListKpi>{
                    {Tr3::untranslated(u"Encaissé"), euros(st.value(u"revenue_total")), LucideIcons::wallet, CorvantaRole::markSuccess},
                    {Tr3::untranslated(u"Ce mois"), euros(st.value(u"revenue_month")), LucideIcons::calendar, CorvantaRole::accent},
                    {Tr3::untranslated(u"Attente"), QString::number(ProductsParse::integer(st.value(u"pending_count"))), LucideIcons::hourglass,
                     CorvantaRole::markWarning},
                    {Tr3::untranslated(u"Payés"), QString::number(ProductsParse::integer(st.value(u"completed_count"))), LucideIcons::circleCheck,
                     CorvantaPalette::sky500}};
            }
            done(std::move(out));
        });
    };
    s.card = &PlatformPaymentsScreen::card;
    // Uses the same id conversion as openDetail, so the row's identity in the list and the payment
    // that is opened agree.
    s.id = [](const QJsonObject& row) { return ProductsParse::id(row.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& row) {
        if (self) self->openDetail(row);
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

void PlatformPaymentsScreen::openCreate() {
    // The form's plans, currencies and manual methods come from the options the list already
    // holds, so opening it needs no further read of them. The 0 and the empty object mean that no
    // enterprise is preset.
    QPointer<PlatformPaymentsScreen> self(this);
    CreatePaymentSheet::open(list_, list_->filterOptions(), 0, {}, [self](std::optional<CreatePaymentResult> r) {
        if (self && r) self->created(*r);
    });
}

void PlatformPaymentsScreen::created(const CreatePaymentResult& r) {
    // The list is read again in both modes, before the early returns below, so the new payment
    // shows up even when the answer has no reference.
    list_->reload();
    // A manual payment stops here because the form's submit has already shown its message; going
    // on would announce it twice.
    if (r.manual) return;
    const QJsonValue ref = r.answer.value(u"reference");
    if (ref.isUndefined() || ref.isNull()) return;
    Snack::info(this, QStringLiteral("Paiement SingPay créé — réf. ") + ApiRead::text(ref).value_or(QString()));
    // The link goes through the same https check as everywhere else. A missing or refused address
    // opens nothing, and the notice with the reference remains.
    openPaymentLink(paymentText(r.answer, "singpay_payment_url"));
}

void PlatformPaymentsScreen::openDetail(const QJsonObject& row) {
    // The sheet reports its changes through this callback, and the guard covers a list destroyed
    // while the sheet is still open.
    QPointer<ListScreenBase> list(list_);
    PaymentDetailSheet::open(list_, ProductsParse::id(row.value(u"id")), row, [list] {
        if (list) list->reload();
    });
}

// ---------------------------------------------------------------- creation

namespace {
// The choices of one creation the fields share.
struct PaymentFormState {
    QJsonObject filters;
    // These strings are wire values as well as chip values: status and cycle are posted as they
    // stand, and mode picks which body and which action is sent. The starting form is therefore a
    // manual, completed payment on a monthly cycle.
    QString mode = QStringLiteral("manual"), status = QStringLiteral("completed"), cycle = QStringLiteral("monthly");
    // Empty until a tile is pressed. A SingPay link cannot be sent without it; a manual payment
    // can.
    std::optional<qint64> plan;
    // Borrowed pointers: the chips belong to the sheet's widgets, while this state can live on in
    // the callbacks. They may be touched only while the sheet exists, which is why the chip
    // callback tests its guard first.
    QList<QPair<QString, KitChip*>> modeChips, statusChips, cycleChips;
};

// A field of the state's own (chips, tiles): its editor and how its value is read.
FieldSpec paymentStateField(const QString& key, std::function<QWidget*(FormSheet*)> make, std::function<QJsonValue()> value) {
    // The value comes from a function over the shared state and not from the widget, so the widget
    // can be rebuilt or repainted without losing the choice.
    return FieldSpec::customField(key, [make, value](FormSheet* sheet) {
        FormFieldEditor e;
        e.widget = make(sheet);
        e.value = value;
        return e;
    });
}

// Fills the amount with the chosen plan's price for the cycle, when it has one above 0.
void paymentApplyPlanPrice(FormSheet* sheet, const PaymentFormState& state) {
    // Looks the plan up by id each time, because the price depends on the cycle too. With
    // price_monthly 29 and price_yearly 290, choosing the yearly cycle puts 290 in the amount. A
    // price of 0, or a plan no longer in the list, leaves what was typed.
    if (!state.plan) return;
    for (const QJsonObject& p : ApiRead::objectList(state.filters, QStringLiteral("plans")))
        if (ProductsParse::id(p.value(u"id")) == *state.plan) {
            const double price = ProductsParse::decimal(p.value(state.cycle == u"yearly" ? u"price_yearly" : u"price_monthly"));
            if (price > 0) sheet->setValue(QStringLiteral("amount"), Money::number(price, Money::Style::plain));
            return;
        }
}

// The plans as tiles in `box`, the chosen one marked, each with its price for the cycle.
void paymentFillPlans(QWidget* box, FormSheet* sheet, const std::shared_ptr<PaymentFormState>& state) {
    // The tiles are rebuilt from nothing each time, since both the tick and the price on a label
    // depend on the state. Without clearing first, every refresh would add another full set below
    // the old one.
    clearLayout(box->layout());
    QPointer<FormSheet> guard(sheet);
    for (const QJsonObject& p : ApiRead::objectList(state->filters, QStringLiteral("plans"))) {
        const qint64 id = ProductsParse::id(p.value(u"id"));
        // An empty optional equals no id, so before the first choice no tile is marked.
        const bool selected = state->plan == id;
        const double price = ProductsParse::decimal(p.value(state->cycle == u"yearly" ? u"price_yearly" : u"price_monthly"));
        auto* tile = new CorvantaButton((selected ? QStringLiteral("✓ ") : QString()) + paymentText(p, "name") +
                                            (price > 0 ? QStringLiteral(" — ") + Money::number(price, Money::Style::plain) + QStringLiteral(" €") : QString()),
                                        selected ? CorvantaButton::Look::tonal : CorvantaButton::Look::outlined,
                                        CorvantaRole::color(CorvantaRole::accent), box);
        tile->setObjectName(QStringLiteral("createPaymentPlan_%1").arg(id));
        QObject::connect(tile, &QPushButton::clicked, box, [guard, state, id] {
            if (!guard) return;
            // The order matters: the price lookup reads the new plan from the state, and the form
            // is told last, so its refresh sees both the plan and the amount already updated.
            state->plan = id;
            paymentApplyPlanPrice(guard, *state);
            guard->fieldChanged(QStringLiteral("plan_id"));
        });
        box->layout()->addWidget(tile);
    }
}

void paymentRefresh(FormSheet* sheet, const std::shared_ptr<PaymentFormState>& state) {
    // Brings the whole sheet in line with the state after any change, whichever field it came
    // from. It is safe to repeat, as it only sets selections, visibility and texts and refills the
    // tiles.
    const bool manual = state->mode == u"manual";
    paymentSelect(state->modeChips, state->mode);
    paymentSelect(state->statusChips, state->status);
    paymentSelect(state->cycleChips, state->cycle);
    // A field's row is its input's parent.
    auto row = [sheet](const char* key) -> QWidget* {
        // The form is named createPayment, so its inputs are found as createPayment_<key>. A key
        // that matches no widget yields null and the callers skip it, so a field renamed in
        // paymentForm without the same change here would silently stop being hidden.
        QWidget* input = sheet->findChild<QWidget*>(QStringLiteral("createPayment_") + QLatin1String(key));
        return input ? input->parentWidget() : nullptr;
    };
    for (const char* key : {"amountHeading", "amount", "currency_id", "status", "payment_method", "link_plan", "external_id", "notes"})
        if (QWidget* r = row(key)) r->setVisible(manual);
    // A link needs a plan, so the tiles are always there in SingPay mode. In manual mode they
    // follow the link_plan switch.
    if (QWidget* r = row("plan_id")) r->setVisible(!manual || ApiRead::flag(sheet->value(QStringLiteral("link_plan"))));
    if (auto* box = sheet->findChild<QWidget*>(QStringLiteral("createPaymentPlans")); box && box->layout()) paymentFillPlans(box, sheet, state);
    // While a submission runs the button's text is left alone, so a change in that time does not
    // overwrite it.
    if (sheet->submitButton() && !sheet->isBusy())
        sheet->submitButton()->setText(manual ? QStringLiteral("Enregistrer le paiement") : QStringLiteral("Créer lien SingPay"));
}

// The body of the post, or the error that stops it.
std::variant<QJsonObject, QString> paymentBody(const FormValues& v, const PaymentFormState& state) {
    // Checks run in a fixed order and the first failure is the one shown: the enterprise, then the
    // plan for a link or the amount for a manual payment. An unset enterprise converts to an id
    // that is not above 0 and is refused.
    const qint64 enterprise = ProductsParse::id(v.value(QStringLiteral("enterprise_id")));
    if (enterprise <= 0) return kBillingChooseEnterprise.text();
    if (state.mode != u"manual") {
        if (!state.plan) return QStringLiteral("Sélectionnez un plan");
        // The link's body carries only the enterprise, the plan and the cycle. Amount, status or
        // notes typed before switching modes stay in the form and are not posted.
        return QJsonObject{{"enterprise_id", enterprise}, {"plan_id", *state.plan}, {"billing_cycle", state.cycle}};
    }
    const QJsonValue amount = v.value(QStringLiteral("amount"));
    // The amount must be a JSON number, finite and above 0, so empty input, 0 and -5 all stop
    // here. The field's own validation applies the same rule, and the two must be kept in step.
    if (!amount.isDouble() || !std::isfinite(amount.toDouble()) || !(amount.toDouble() > 0)) return QStringLiteral("Montant invalide");
    const QString method = v.text(QStringLiteral("payment_method"));
    QJsonObject f{{"enterprise_id", enterprise}, {"amount", amount.toDouble()}, {"status", state.status},
                  {"payment_method", method.isEmpty() ? QStringLiteral("manual") : method}};
    // Optional values are added only when filled, so the server receives no empty strings and no
    // null currency.
    if (const QJsonValue c = v.value(QStringLiteral("currency_id")); c.isDouble()) f.insert("currency_id", c);
    if (const QString e = v.text(QStringLiteral("external_id")); !e.isEmpty()) f.insert("external_id", e);
    if (const QString n = v.text(QStringLiteral("notes")); !n.isEmpty()) f.insert("notes", n);
    // Both conditions are needed. With the switch on but no tile pressed, the payment is recorded
    // without a plan or a cycle and no error is raised.
    if (v.flag(QStringLiteral("link_plan")) && state.plan) {
        f.insert("plan_id", *state.plan);
        f.insert("billing_cycle", state.cycle);
    }
    return f;
}

// Builds the form around one shared state that every closure below keeps alive. The state must be
// new for each sheet, since it collects that sheet's chips.
FormSpec paymentForm(QWidget* context, const std::shared_ptr<PaymentFormState>& state, qint64 preselected, const QJsonObject& enterprise) {
    const auto accent = [](const QString&) { return CorvantaRole::accent; };
    // Returns a builder for one chip row. The member pointers say which choice the row writes and
    // which chip list it fills, so mode, status and cycle share this code and differ only in their
    // arguments.
    auto chips = [state](const QString& prefix, QList<QPair<QString, QString>> choices, std::function<QRgb(const QString&)> tone,
                         QList<QPair<QString, KitChip*>> PaymentFormState::*into, QString PaymentFormState::*value, bool forcesPending = false) {
        return [=](FormSheet* sheet) {
            QPointer<FormSheet> guard(sheet);
            QWidget* row = paymentChoiceRow(prefix, choices, tone,
                                            [guard, state, value, forcesPending](const QString& v) {
                                                if (!guard) return;
                                                (*state).*value = v;
                                                // A link is not paid yet, so choosing SingPay moves
                                                // the status to pending. Going back to manual does
                                                // not undo it: the status stays pending until its
                                                // own chip is pressed.
                                                if (forcesPending && v == u"singpay") state->status = QStringLiteral("pending");
                                                // The other cycle's price replaces the amount; a mode or status keeps it.
                                                if (value == &PaymentFormState::cycle) paymentApplyPlanPrice(guard, *state);
                                                // The key is "mode" for every row built here. The
                                                // form's changed hook ignores the key and refreshes
                                                // everything, so status and cycle chips are covered
                                                // as well.
                                                guard->fieldChanged(QStringLiteral("mode"));
                                            },
                                            (*state).*into);
            // Built with the current choice shown.
            paymentSelect((*state).*into, (*state).*value);
            return row;
        };
    };
    QList<SelectChoice> methods;
    // A method without a label shows its wire value instead.
    for (const QJsonObject& m : ApiRead::objectList(state->filters, QStringLiteral("manual_methods")))
        methods << SelectChoice{QJsonValue(paymentText(m, "value")), Tr3::untranslated(paymentText(m, "label", paymentText(m, "value")))};
    const auto currencies = ApiRead::objectList(state->filters, QStringLiteral("currencies"));
    std::optional<qint64> currency;
    // The first currency of the list is preselected, provided its id is at least 1; otherwise the
    // drop-down starts with nothing chosen.
    if (!currencies.isEmpty())
        if (const qint64 c = ProductsParse::id(currencies.first().value(u"id")); c >= 1) currency = c;

    FormSpec f;
    f.name = QStringLiteral("createPayment");
    f.title = Tr3::untranslated(u"Nouveau paiement");
    f.subtitle = Tr3::untranslated(u"Encaissement manuel ou lien SingPay");
    f.icon = LucideIcons::wallet;
    f.submitLabel = Tr3::untranslated(u"Enregistrer le paiement");
    // Asked in the manual mode only: a link takes the plan's price.
    FieldSpec amount = FieldSpec::decimal(QStringLiteral("amount"), Tr3::untranslated(u"Montant")).orElse(QJsonValue(QJsonValue::Undefined));
    amount.hint = Tr3::untranslated(u"0.00");
    amount.validate = [state](const QJsonValue& v) -> std::optional<Tr3> {
        // In SingPay mode whatever the amount holds is accepted, because its row is hidden then
        // and an error there would block the form with nothing to correct on screen.
        if (state->mode != u"manual" || (v.isDouble() && std::isfinite(v.toDouble()) && v.toDouble() > 0)) return std::nullopt;
        return Tr3::untranslated(u"Montant invalide");
    };
    FieldSpec currencyField = FieldSpec::customField(QStringLiteral("currency_id"), [currencies, currency](FormSheet*) {
        auto* combo = new QComboBox;
        combo->setAccessibleName(QStringLiteral("Devise"));
        for (const QJsonObject& c : currencies) combo->addItem(paymentText(c, "code"), ProductsParse::id(c.value(u"id")));
        combo->setCurrentIndex(currency ? combo->findData(*currency) : -1);
        FormFieldEditor e;
        e.widget = combo;
        e.value = [combo] {
            // With no choice the index is -1, currentData is an invalid variant and the conversion
            // gives 0. That becomes Undefined, and paymentBody then leaves currency_id out.
            const qint64 id = combo->currentData().toLongLong();
            return id > 0 ? QJsonValue(id) : QJsonValue(QJsonValue::Undefined);
        };
        return e;
    });
    // The keys here are the ones paymentRefresh shows and hides and paymentBody reads. The amount
    // heading is a field of its own, with no value, so that it can disappear together with the
    // rows under it.
    f.fields << paymentStateField(QStringLiteral("mode"), chips(QStringLiteral("createPaymentMode_"), {{"manual", "Manuel"}, {"singpay", "SingPay"}},
                                                                accent, &PaymentFormState::modeChips, &PaymentFormState::mode, true),
                                  [state] { return QJsonValue(state->mode); })
             << billingEnterprisePicker(QStringLiteral("createPaymentEnterprise"), QStringLiteral("Entreprise"), QStringLiteral("Choisir une entreprise…"),
                                        preselected, enterprise)
             << paymentStateField(QStringLiteral("amountHeading"), [](FormSheet*) { return sheetHeading(QStringLiteral("Montant & statut")); },
                                  [] { return QJsonValue(QJsonValue::Undefined); })
             << amount
             << currencyField
             << paymentStateField(QStringLiteral("status"),
                                  chips(QStringLiteral("createPaymentStatus_"), {{"completed", "Payé"}, {"pending", "Attente"}},
                                        [](const QString& v) { return platformPaymentStatusColor(v); }, &PaymentFormState::statusChips,
                                        &PaymentFormState::status),
                                  [state] { return QJsonValue(state->status); })
             << FieldSpec::select(QStringLiteral("payment_method"), Tr3::untranslated(u"Méthode"), methods).from(QStringLiteral("manual"))
             << FieldSpec::toggle(QStringLiteral("link_plan"), Tr3::untranslated(u"Lier à un plan (active l'abonnement si payé)")).from(true)
             << paymentStateField(QStringLiteral("plan_id"),
                                  [chips, accent, state](FormSheet* sheet) {
                                      auto* box = new QWidget;
                                      auto* col = new QVBoxLayout(box);
                                      col->setContentsMargins(0, 0, 0, 0);
                                      col->setSpacing(CorvantaSpace::s);
                                      col->addWidget(sheetHeading(QStringLiteral("Plan & cycle"), box));
                                      // The tiles sit in a named box apart from the heading and
                                      // the cycle chips. paymentRefresh finds the box by that name
                                      // and empties it, and the chips beside it keep their widgets
                                      // and the pointers held in the state.
                                      auto* tiles = new QWidget(box);
                                      tiles->setObjectName(QStringLiteral("createPaymentPlans"));
                                      auto* tl = new QVBoxLayout(tiles);
                                      tl->setContentsMargins(0, 0, 0, 0);
                                      tl->setSpacing(CorvantaSpace::s);
                                      paymentFillPlans(tiles, sheet, state);
                                      col->addWidget(tiles);
                                      // The first call makes the row's builder and the second runs
                                      // it on this sheet, since the cycle chips are part of this
                                      // field and not a field of their own.
                                      col->addWidget(chips(QStringLiteral("createPaymentCycle_"), {{"monthly", "Mensuel"}, {"yearly", "Annuel"}}, accent,
                                                           &PaymentFormState::cycleChips, &PaymentFormState::cycle)(sheet));
                                      return box;
                                  },
                                  [state] { return state->plan ? QJsonValue(*state->plan) : QJsonValue(QJsonValue::Undefined); })
             << FieldSpec::text(QStringLiteral("external_id"), Tr3::untranslated(u"Référence externe (optionnel)"), Tr3::untranslated(u"Virement, chèque…"))
             << FieldSpec::text(QStringLiteral("notes"), Tr3::untranslated(u"Notes internes"), Tr3::untranslated(u"Commentaire admin…"));
    f.changed = [state](FormSheet* sheet, const QString&) { paymentRefresh(sheet, state); };
    QPointer<QWidget> opener(context);
    f.submit = [state, opener](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // The body is built at the time of sending, from the form's values and the state together.
        // An error goes back through `done` and nothing is posted.
        const auto body = paymentBody(v, *state);
        if (const QString* e = std::get_if<QString>(&body)) return done(ApiActionResult::failure(*e));
        // Fixed before the request, so the answer is handled by the mode that was sent even if the
        // state changes meanwhile.
        const bool manual = state->mode == u"manual";
        // A creation has no payment id to pass, hence the nullopt; the detail sheet's actions use
        // the same call with their id.
        PlatformPaymentsApi::instance().postAction(manual ? QStringLiteral("create") : QStringLiteral("create_singpay"),
                                                   {std::nullopt, std::get<QJsonObject>(body)}, rx, [done, opener, manual](ApiActionResult r) {
            // The outcome and its text are taken out before `done` receives the answer. The notice
            // is then shown on the opener, which does not depend on the sheet still being there.
            const bool ok = r.success;
            const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Paiement enregistré");
            done(r);
            // A link shows no message of its own: the page names its reference.
            if (ok && manual && opener) Snack::info(opener, text);
        });
    };
    return f;
}
} // namespace

FormSpec CreatePaymentSheet::form(QWidget* context, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise) {
    // A fresh state per call, so two forms never share choices or chip pointers.
    auto state = std::make_shared<PaymentFormState>();
    state->filters = filters;
    return paymentForm(context, state, preselected, enterprise);
}

void CreatePaymentSheet::open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                              std::function<void(std::optional<CreatePaymentResult>)> done) {
    // The state is made here and not through form(), because the closing callback needs it to
    // report whether the payment was manual or a link.
    auto state = std::make_shared<PaymentFormState>();
    state->filters = filters;
    FormSheet::openForRecord(from, paymentForm(from, state, preselected, enterprise),
                                                         [state, done](std::optional<QJsonObject> answer) {
                                                             if (!done) return;
                                                             // No answer means that nothing was created, and the
                                                             // caller gets an empty result instead of a payment.
                                                             if (!answer) return done(std::nullopt);
                                                             done(CreatePaymentResult{state->mode == u"manual", *answer});
                                                         });
}

// ---------------------------------------------------------------- detail

PaymentDetailSheet::PaymentDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed)
    : LoadingSheet(
          [&] {
              // This runs while the base class is still being built, before id_ and changed_
              // exist. The loader therefore copies the `id` parameter, and `this` is only stored
              // for the later call to render.
              LoadingSheet::Setup s;
              s.name = QStringLiteral("paymentDetail");
              s.title = Tr3::untranslated(u"Entreprise");
              s.icon = LucideIcons::wallet;
              // The record is the payment with its history.
              s.load = [id](QObject* receiver, LoadingSheet::Loaded done) {
                  PlatformPaymentsApi::instance().fetchDetail(id, receiver, [done](PlatformRead<PlatformPaymentDetailResult> r) {
                      if (!r.ok()) return done(std::nullopt, r.error.value_or(QString()));
                      // The sheet keeps a single JSON object as its record, so the payment and its
                      // history are packed side by side; shown() and render() take them apart
                      // again under the same two keys.
                      QJsonArray history;
                      for (const QJsonObject& h : r.data->history) history.append(h);
                      done(QJsonObject{{"payment", r.data->payment}, {"history", history}}, {});
                  });
              };
              s.build = [this](LoadingSheet*, const QJsonObject& answer) { render(answer); };
              return s;
          }(),
          route),
      id_(id), changed_(std::move(changed)) {}

void PaymentDetailSheet::open(QWidget* from, qint64 id, const QJsonObject&, std::function<void()> changed) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620, [=](CorvantaModalRoute* route) { return new PaymentDetailSheet(route, id, changed); }, nullptr);
}

// Before the first read there is no record, and the nested lookups then end in an empty object and
// not in an error.
QJsonObject PaymentDetailSheet::shown() const { return record().value_or(QJsonObject{}).value(u"payment").toObject(); }

void PaymentDetailSheet::press(const QString& label) {
    // Nothing starts while an action runs, while a confirmation is open or before the payment has
    // been read. The test is made here and not only by disabling buttons, so it also holds for
    // direct calls.
    if (isBusy() || asking_ || !recordRead()) return;
    const QJsonObject p = shown();
    if (label == u"Marquer comme payé") return runAction(QStringLiteral("mark_completed"));
    if (label == u"Générer lien SingPay") return runAction(QStringLiteral("initiate_singpay"), {{"method", "ext"}});
    if (label == u"Synchroniser SingPay") return runAction(QStringLiteral("sync_status"));
    auto confirm = [this](const QString& title, const QString& message, const QString& yes, const QString& action, const QJsonObject& fields) {
        // Set before the dialog opens and cleared by its answer, yes or no, so a second press
        // cannot stack another dialog on the first.
        asking_ = true;
        QPointer<PaymentDetailSheet> self(this);
        CorvantaConfirmOptions o;
        o.message = message;
        o.cancelLabel = QStringLiteral("Annuler");
        o.destructive = true;
        showCorvantaConfirmDialog(
            this, title, yes,
            [self, action, fields](std::optional<bool> ok) {
                if (!self) return;
                self->asking_ = false;
                // A dialog closed without an answer counts as no. The flag is already cleared
                // here, so a failed action can be tried again.
                if (ok.value_or(false)) self->runAction(action, fields);
            },
            o);
    };
    if (label == u"Marquer échoué")
        return confirm(QStringLiteral("Marquer échoué ?"), QStringLiteral("Ce paiement sera définitivement marqué comme échoué."),
                       QStringLiteral("Confirmer"), QStringLiteral("mark_failed"), {});
    if (label == u"Rembourser")
        // Money goes back: asked first, as marking failed is.
        return confirm(QStringLiteral("Rembourser ce paiement ?"), QStringLiteral("Le paiement sera marqué comme remboursé."),
                       QStringLiteral("Rembourser"), QStringLiteral("mark_refunded"), {{"note", "Remboursement admin"}});
    // Whatever label was not matched above ends here, in practice the copy action. The payment's
    // own reference comes first, then the external one; with neither, the clipboard is left
    // untouched and no message appears.
    QString ref = paymentText(p, "reference");
    if (ref.isEmpty()) ref = paymentText(p, "external_id");
    if (ref.isEmpty()) return;
    QApplication::clipboard()->setText(ref);
    Snack::info(this, QStringLiteral("Référence copiée"));
}

void PaymentDetailSheet::render(const QJsonObject& answer) {
    using R = CorvantaRole;
    // render runs again after each reload, so the buttons of the previous pass are dropped from
    // the list before new ones are added.
    actions_.clear();
    const QJsonObject p = answer.value(u"payment").toObject();
    setHeading(Tr3::untranslated(paymentText(p, "enterprise_name", QStringLiteral("Entreprise"))), Tr3::untranslated(paymentText(p, "enterprise_email")));

    auto* head = new QWidget;
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", paymentText(p, "enterprise_name")}, {"logo_url", p.value(u"enterprise_logo_url")}},
                                               48, head));
    hl->addStretch(1); // the name and the e-mail head the sheet
    hl->addWidget(new PlatformChip(platformPaymentStatusChip(p), head));
    addToBody(head);

    // The server's label is used as soon as its key is there, even when empty. Only an answer
    // without the key has its amount formatted here.
    const QString amountLabel = p.contains(u"amount_label") ? paymentText(p, "amount_label")
                                                             : Money::text(p.value(u"amount"));
    auto* amount = new CorvantaText(amountLabel, CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary));
    amount->setObjectName(QStringLiteral("paymentDetailAmount"));
    addToBody(amount);
    if (paymentHas(p, "amount_display"))
        addToBody(sheetNote(QStringLiteral("≈ ") + paymentText(p, "amount_display") + u' ' + paymentText(p, "display_symbol")));
    if (paymentHas(p, "plan_name")) {
        auto* plan = new CorvantaText(paymentText(p, "plan_name") + QStringLiteral(" · ") + paymentText(p, "billing_cycle_label"),
                                      CorvantaType::font(TypeStyle::body), R::color(R::accent));
        addToBody(plan);
    }

    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("paymentDetailInfo"));
    auto* grid = new QGridLayout(info);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    QList<QPair<QString, QString>> rows{{QStringLiteral("Méthode"), paymentText(p, "payment_method_label", QStringLiteral("—"))},
                                       {QStringLiteral("Référence"), paymentText(p, "reference", QStringLiteral("—"))},
                                       {QStringLiteral("Créé le"), paymentDate(p.value(u"created_at"))},
                                       {QStringLiteral("Payé le"), paymentDate(p.value(u"paid_at"))}};
    // The transaction row exists only for a payment that has one, whereas the four rows above are
    // always shown, with a dash where their value is missing.
    if (paymentHas(p, "singpay_transaction_id")) rows << qMakePair(QStringLiteral("Transaction"), paymentText(p, "singpay_transaction_id"));
    int r = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(sheetNote(label, info), r, 0);
        // The row number advances after the second cell only, which keeps a label and its value on
        // the same line.
        grid->addWidget(new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), info), r++, 1);
    }
    addToBody(info);
    // Server texts: shown as written, never read as markup.
    auto box = [this](const QString& name, const QString& title, const QString& text, QRgb tone) {
        addToBody(sheetHeading(title));
        auto* t = new CorvantaText(text, CorvantaType::font(TypeStyle::body), R::color(tone));
        t->setObjectName(name);
        addToBody(t);
    };
    if (paymentHas(p, "fail_reason")) box(QStringLiteral("paymentFailReason"), QStringLiteral("Échec"), paymentText(p, "fail_reason"), R::statusDangerFg);
    if (const QString notes = paymentText(p, "notes"); !notes.isEmpty()) box(QStringLiteral("paymentNotes"), QStringLiteral("Notes"), notes, R::accent);
    if (const QString url = paymentText(p, "singpay_payment_url"); !url.isEmpty()) {
        // Shown for any address that is not empty; whether it may be opened is decided by
        // openPaymentLink at the click. The button is not added to actions_, so it stays usable
        // while an action runs.
        auto* link = new CorvantaButton(QStringLiteral("Ouvrir lien SingPay"), CorvantaButton::Look::outlined, R::color(CorvantaPalette::sky500));
        link->setObjectName(QStringLiteral("paymentOpenLink"));
        connect(link, &QPushButton::clicked, this, [url] { openPaymentLink(url); });
        addToBody(link);
    }

    addToBody(sheetHeading(QStringLiteral("Actions")));
    // The list of actions is worked out from the payment just read, so after a reload the buttons
    // follow the new status: once marked paid, the pending actions give way to the refund.
    for (const QString& label : billingPaymentActions(p)) {
        const QRgb color = label == u"Marquer comme payé" ? R::markSuccess : label == u"Générer lien SingPay" ? CorvantaPalette::sky500
                         : label == u"Synchroniser SingPay" ? R::accent : label == u"Marquer échoué" ? R::statusDangerFg : R::textBody;
        auto* b = new CorvantaButton(label, CorvantaButton::Look::outlined, R::color(color));
        b->setObjectName(QStringLiteral("paymentAction"));
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        actions_ << b;
        addToBody(b);
    }
    const QList<QJsonObject> history = ApiRead::objectList(answer, QStringLiteral("history"));
    if (!history.isEmpty()) addToBody(sheetHeading(QStringLiteral("Historique")));
    // At most the first eight entries, in the order of the answer; no sorting is done here.
    for (int i = 0; i < history.size() && i < 8; ++i) {
        auto* h = sheetNote(paymentDate(history[i].value(u"created_at")) + QStringLiteral(" — ") + paymentText(history[i], "action"));
        h->setObjectName(QStringLiteral("paymentHistoryEntry"));
        addToBody(h);
    }
    bodyColumn()->addStretch();
    // The new buttons start enabled, so the busy state has to be applied to them once they all
    // exist.
    setActionsEnabled(!isBusy());
}

void PaymentDetailSheet::setActionsEnabled(bool enabled) {
    // The guarded pointers turn null when a redraw destroys their buttons, and those are skipped.
    for (const QPointer<QWidget>& b : actions_)
        if (b) b->setEnabled(enabled);
}

void PaymentDetailSheet::runAction(const QString& action, const QJsonObject& fields) {
    // The work is handed to the busy guard with a `finished` callback, which must be called once
    // the answer is in, on failure as on success; otherwise the sheet would stay busy and press
    // would refuse everything.
    runBusy([this, action, fields](Finished finished) {
        setActionsEnabled(false);
        QPointer<PaymentDetailSheet> self(this);
        PlatformPaymentsApi::instance().postAction(action, {QJsonValue(id_), fields}, this, [self, finished](ApiActionResult r) {
            if (!self) return;
            // The guard is released and the buttons come back before the result is looked at, so a
            // failure leaves the sheet ready for another try with the old record still shown.
            finished();
            self->setActionsEnabled(true);
            if (!r.success) return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            // On success the opener hears first, which refreshes the list behind, and then the
            // sheet reads the payment again. The new status and actions thus come from the server
            // and are not guessed from the action sent.
            if (self->changed_) self->changed_();
            self->reload();
            Snack::info(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
        });
    });
}
