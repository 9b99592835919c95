/*
 * Shows the subscription plans as a list of cards with monthly or yearly prices, and lets
 * operators holding the plan-editing right create, change, toggle, duplicate and delete them. Free
 * helpers turn a plan's JSON into price, feature and colour values, which the static card builder
 * assembles. The constructor wires fetch, card and action closures into the list; they share the
 * billing cycle and the include-inactive flag with the chips. Changing the cycle only redraws the
 * rows held, while changing the flag goes back through the fetch. Successful actions reload the
 * list, and the detail sheet is built from the row already loaded.
 */
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"

#include "app/kit/chip.h"
#include "app/kit/detail_page.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "core/json/api_read.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"
#include "superadmin/pages/billing/plan_form_sheet.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_role.h"
#include "superadmin/widgets/platform_status.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

// A plan counts as active unless the answer says otherwise: a missing or null is_active gives
// true, and only a value that parses to 0 gives false.
bool billingPlanActive(const QJsonObject& plan) {
    const QJsonValue v = plan.value(u"is_active");
    return v.isUndefined() || v.isNull() || ProductsParse::integer(v) != 0;
}

// Picks the price field by cycle. A price of exactly 0 reads "Gratuit" instead of an amount; the
// caller still appends the cycle, so a free plan's card shows "Gratuit / mois" or "Gratuit / an".
QString billingPlanCardPrice(const QJsonObject& plan, bool yearly) {
    const double price = ProductsParse::decimal(plan.value(yearly ? u"price_yearly" : u"price_monthly"));
    if (price == 0) return QStringLiteral("Gratuit");
    // Whole euros on the card: "19 €"; the detail shows the cents.
    return Money::text(price, Money::Style::whole, QStringLiteral("€"));
}

// Counts the features beyond the four that the card shows as pills: 6 features give "+2
// fonctionnalités", 4 or fewer give an empty string. A missing or non-array value counts as 0. The
// 4 here must stay equal to the limit in the card's pill loop, or features would be dropped or
// counted twice.
QString billingPlanMoreFeatures(const QJsonObject& plan) {
    const qsizetype n = plan.value(u"features").toArray().size();
    return n > 4 ? QStringLiteral("+%1 fonctionnalités").arg(n - 4) : QString();
}

// Gives the yearly price spread over a month, rounded to whole euros: 15.83 with savings of 17
// reads "≈ 16 €/mois · -17%". Returns an empty string when the monthly equivalent is missing, null
// or not positive, and the card then leaves the line out.
QString billingPlanPerMonthLine(const QJsonObject& plan) {
    const QJsonValue per = plan.value(u"price_yearly_per_month");
    if (per.isUndefined() || per.isNull() || ProductsParse::decimal(per) <= 0) return {};
    QString line = QStringLiteral("≈ ") + QString::number(std::llround(ProductsParse::decimal(per))) + QStringLiteral(" €/mois");
    // Savings below 1 percent add nothing, so the line never ends in "-0%".
    if (const qint64 s = ProductsParse::integer(plan.value(u"yearly_savings_percent")); s >= 1) line += QStringLiteral(" · -%1%").arg(s);
    return line;
}

// Returns only the gradient stops, with @ names for the theme to resolve. Inactive is tested
// first, so it overrides the slug's own colours; an unknown slug gets the three-stop default.
QString billingPlanGradient(const QString& slug, bool inactive) {
    if (inactive) return QStringLiteral("stop:0 @surfaceSunken,stop:1 @borderSubtle");
    if (slug == u"trial") return QStringLiteral("stop:0 @textMuted,stop:1 @textSubtle");
    if (slug == u"starter") return QStringLiteral("stop:0 @sky500,stop:1 @sky400");
    if (slug == u"business") return QStringLiteral("stop:0 @accent,stop:1 @indigo500");
    if (slug == u"enterprise") return QStringLiteral("stop:0 @violet600,stop:1 @purple500");
    return QStringLiteral("stop:0 @accent,stop:0.5 @indigo500,stop:1 @violet500");
}

// The single colour that goes with the gradient: for an active plan it equals the first stop
// chosen for the same slug, so change both together. Business has no branch because its colour is
// the default accent.
QRgb billingPlanAccent(const QString& slug, bool inactive) {
    using P = CorvantaPalette;
    if (inactive) return CorvantaRole::borderSubtle;
    if (slug == u"trial") return CorvantaRole::textMuted;
    if (slug == u"starter") return P::sky500;
    if (slug == u"enterprise") return P::violet600;
    return CorvantaRole::accent;
}

// Builds the card from the plan and two flags alone, without touching the screen, which is why it
// can be static. The caller supplies the cycle and the editing right.
RowCard PlatformSubscriptionPlansScreen::card(const QJsonObject& plan, bool yearly, bool superAdmin) {
    const bool active = billingPlanActive(plan);
    const QString slug = ApiRead::textOr(plan, QStringLiteral("slug"));
    RowCard c;
    c.title = ApiRead::textOr(plan, QStringLiteral("name"));
    c.trailing = billingPlanCardPrice(plan, yearly) + (yearly ? QStringLiteral(" / an") : QStringLiteral(" / mois"));
    QStringList lines;
    // An absent or null description adds no entry, so the subtitle, joined with line breaks below,
    // gets no line for it.
    if (plan.contains(u"description") && !plan.value(u"description").isNull()) lines << ApiRead::textOr(plan, QStringLiteral("description"));
    if (yearly)
        if (const QString per = billingPlanPerMonthLine(plan); !per.isEmpty()) lines << per;
    const auto n = [&plan](const char* key) { return ProductsParse::integer(plan.value(QLatin1String(key))); };
    lines << platformCount(n("max_shops"), u"boutique", u"boutiques") + QStringLiteral(" · ") +
                 platformCount(n("max_employees"), u"emp.", u"emp.") + QStringLiteral(" · ") +
                 platformCount(n("max_products"), u"produit", u"produits");
    lines << platformCount(n("enterprises_count"), u"entreprise", u"entreprises") + QStringLiteral(" · ") +
                 platformCount(n("active_subscriptions_count"), u"abonnement", u"abonnements");
    c.subtitle = lines.join(u'\n');
    // Inactive wins over the "Populaire" mark: a disabled business plan shows "Inactif" only.
    if (!active) c.status = Status::neutral(QStringLiteral("Inactif"));
    else if (slug == u"business") c.status = Status{QStringLiteral("Populaire"), Tone::accent};
    const QJsonArray features = plan.value(u"features").toArray();
    // At most four pills come from the features themselves; with 6 features, the fifth pill is the
    // "+2 fonctionnalités" remainder.
    for (int i = 0; i < features.size() && i < 4; ++i) c.pills << Status{QStringLiteral("✓ ") + features[i].toString(), Tone::success};
    if (const QString more = billingPlanMoreFeatures(plan); !more.isEmpty()) c.pills << Status::neutral(more);
    c.thumbnail = CardThumbnail{billingPlanAccent(slug, !active), LucideIcons::layers};
    // The price catalogue is set by super administrators; support reads it.
    if (superAdmin)
        c.actions = {CardAction::edit(), CardAction{QStringLiteral("toggle"), LucideIcons::power, QStringLiteral("Activer / désactiver"), Tone::neutral},
                     CardAction{QStringLiteral("duplicate"), LucideIcons::copy, QStringLiteral("Dupliquer"), Tone::neutral}, CardAction::remove()};
    // The card opens the detail anywhere; "Voir le détail" says so at the card's
    // right, for every operator (a button along its foot would cost the list a row in a short window).
    c.actions.prepend(CardAction{QStringLiteral("detail"), LucideIcons::eye, QStringLiteral("Voir le détail"), Tone::accent});
    c.chevron = false;
    return c;
}

// Fills the whole setup before the list is created, because the setup is moved into it. The chips
// come after, since they are added to the list, and refreshing them comes last because it
// dereferences all three.
PlatformSubscriptionPlansScreen::PlatformSubscriptionPlansScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plansPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("plans");
    s.title = Tr3::untranslated(u"Plans & tarifs");
    s.subtitle = Tr3::untranslated(u"Offres commerciales — données live");
    s.hero = true;
    s.search = Tr3::untranslated(u"Rechercher un plan…");
    s.searchOnType = false;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::layers;
    s.emptyTitle = Tr3::untranslated(u"Aucun plan");
    // The closures kept by the list hold this guarded pointer, which turns null when the screen is
    // destroyed, so they test it before use.
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    // The right is read once here, so the create entry is fixed for the life of the screen; the
    // card closure asks again for each card it builds.
    if (platformMay(PlatformReserved::editPlans))
        s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouveau plan"), LucideIcons::layersPlus, [self](ListScreenBase*) {
                                              if (self) self->openForm(std::nullopt);
                                          }};
    // Captures the holder of the flag, not its value or the screen. Each fetch therefore reads the
    // current state of the "Inclure inactifs" chip, even though the closure was made once.
    s.fetch = [inactive = includeInactive_](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformSubscriptionPlansApi::instance().fetchList(*inactive, q.text, rx, [done](PlatformRead<PlatformPlansListResult> r) {
            // Returning here keeps a failed read from reaching the data dereferenced below; an
            // error without text is passed on as an empty string.
            if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
            // One answer holds every plan.
            PageResult<QJsonObject> out;
            out.rows = r.data->items;
            // Tells the list there is no further page to ask for.
            out.hasMore = false;
            const QJsonObject& st = r.data->stats;
            // A counter that is missing or null shows "0"; one that is present but has no text
            // form shows as empty.
            const auto sent = [&](const char* key) {
                const QJsonValue v = st.value(QLatin1String(key));
                return v.isUndefined() || v.isNull() ? QStringLiteral("0") : ApiRead::text(v).value_or(QString());
            };
            // The counters come from the answer's own stats, not from counting the rows received.
            out.kpis = QList<ListKpi>{{Tr3::untranslated(u"Actifs"), sent("active"), LucideIcons::circleCheck, CorvantaRole::markSuccess},
                                      {Tr3::untranslated(u"Plans"), sent("total"), LucideIcons::layers, CorvantaRole::accent},
                                      {Tr3::untranslated(u"Clients"), sent("enterprises_total"), LucideIcons::building, CorvantaPalette::sky500}};
            done(std::move(out));
        });
    };
    // The cycle is read when a card is built, which is what lets a redraw of the same rows switch
    // prices. Without a live screen it falls back to monthly.
    s.card = [self](const QJsonObject& plan) { return card(plan, self && self->yearly_, platformMay(PlatformReserved::editPlans)); };
    s.id = [](const QJsonObject& plan) { return ProductsParse::id(plan.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& plan) {
        if (self) self->openDetail(plan);
    };
    s.action = [self](ListScreenBase*, const QJsonObject& plan, const QString& key) {
        // Handled before the id check, so a plan without an id can still be viewed. The actions
        // after it need an id and are silently ignored without one.
        if (self && key == u"detail") return self->openDetail(plan);
        const QJsonValue idValue = plan.value(u"id");
        if (!self || idValue.isUndefined() || idValue.isNull()) return;
        const qint64 id = ProductsParse::id(idValue);
        if (key == u"edit") self->openForm(plan);
        else if (key == u"toggle") self->toggleActive(id);
        else if (key == u"duplicate") self->duplicate(id);
        else if (key == u"delete") self->remove(id);
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
    monthly_ = new KitChip(Tr3::untranslated(u"Mensuel"), [this] { setYearly(false); });
    monthly_->setObjectName(QStringLiteral("plansMonthly"));
    yearlyChip_ = new KitChip(Tr3::untranslated(u"Annuel"), [this] { setYearly(true); });
    yearlyChip_->setObjectName(QStringLiteral("plansYearly"));
    // Passes the opposite of the current flag, so a second press switches it back.
    inactive_ = new KitChip(Tr3::untranslated(u"Inclure inactifs"), [this] { setIncludeInactive(!*includeInactive_); }, CorvantaRole::accent,
                            KitChip::Look::outline);
    inactive_->setObjectName(QStringLiteral("plansIncludeInactive"));
    list_->addBelowSearchWidget(new KitChipRow({monthly_, yearlyChip_, inactive_}));
    refreshChips();
}

// Derives the chips from the state instead of letting them keep their own. Both cycle chips read
// the same flag, so exactly one of them is selected.
void PlatformSubscriptionPlansScreen::refreshChips() {
    monthly_->setSelected(!yearly_);
    yearlyChip_->setSelected(yearly_);
    inactive_->setSelected(*includeInactive_);
}

// The flag must be set before the rows are replaced, because the card closure reads it while
// rebuilding each card.
void PlatformSubscriptionPlansScreen::setYearly(bool yearly) {
    yearly_ = yearly;
    refreshChips();
    // The cards show the other cycle's price; nothing is asked again.
    list_->model()->replace(list_->model()->rows());
}

void PlatformSubscriptionPlansScreen::setIncludeInactive(bool on) {
    *includeInactive_ = on;
    refreshChips();
    // Unlike the cycle, this flag is an argument of the fetch, so redrawing the held rows would
    // not be enough. It has to be changed before this call for the fetch to see it.
    list_->refilter();
}

// Common path for toggle, duplicate and delete: sends the action with the plan's id, then reports
// the outcome. The fallback is the success text used when the answer brings no message or an empty
// one.
void PlatformSubscriptionPlansScreen::post(const QString& action, qint64 id, const QString& fallback) {
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    PlatformSubscriptionPlansApi::instance().postAction(action, {QJsonValue(id), {}}, this, [self, fallback](ApiActionResult r) {
        // The answer arrives later, when the screen may be gone; both the message and the reload
        // need it.
        if (!self) return;
        if (!r.success) return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        Snack::info(self, r.message && !r.message->isEmpty() ? *r.message : fallback);
        // Reloads only after success, since the rows held still show the state before the action.
        // A failure leaves the list as it was.
        self->list_->reload();
    });
}

// Only the id goes along, not the wanted state; the card's new state is known once the list has
// reloaded.
void PlatformSubscriptionPlansScreen::toggleActive(qint64 id) { post(QStringLiteral("toggle_active"), id, QStringLiteral("OK")); }
void PlatformSubscriptionPlansScreen::duplicate(qint64 id) { post(QStringLiteral("duplicate"), id, QStringLiteral("Plan dupliqué")); }

// Nothing is sent until the question is confirmed; the request is made from the confirmation
// callback alone.
void PlatformSubscriptionPlansScreen::remove(qint64 id) {
    askToConfirm(this,
                 KitQuestion{QStringLiteral("Supprimer ce plan ?"), QStringLiteral("Cette action est irréversible si aucune entreprise n'utilise ce plan."),
                             QStringLiteral("Confirmer"), QStringLiteral("Annuler"), true},
                 [this, id] { post(QStringLiteral("delete"), id, QStringLiteral("Supprimé")); });
}

// Without a plan the form creates one, with a plan it edits that one. The list supplies the
// callback that reloads it after a save.
void PlatformSubscriptionPlansScreen::openForm(const std::optional<QJsonObject>& plan) {
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    PlanFormSheet::open(this, plan, list_->reloadWhenSaved());
}

// Shows the plan from the row it is handed, without a new request. Plan and cycle are copied into
// the builder, so the sheet's content does not depend on the screen; only the edit button goes
// back to it, through the guarded pointer. No result callback is given, because a reload after an
// edit is arranged by the form.
void PlatformSubscriptionPlansScreen::openDetail(const QJsonObject& plan) {
    const bool yearly = yearly_;
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    Sheet::open<bool>(this, Sheet::Kind::form, [plan, yearly, self](CorvantaModalRoute* route) -> QWidget* {
        SheetFrame::Options o;
        o.name = QStringLiteral("planDetail");
        o.title = Tr3::untranslated(ApiRead::textOr(plan, QStringLiteral("name")));
        o.subtitle = Tr3::untranslated(ApiRead::textOr(plan, QStringLiteral("slug")));
        o.icon = LucideIcons::layers;
        auto* sheet = new SheetFrame(o, route);
        const double price = ProductsParse::decimal(plan.value(yearly ? u"price_yearly" : u"price_monthly"));
        auto* head = new QLabel(Money::text(price) + (yearly ? QStringLiteral(" / an") : QStringLiteral(" / mois")));
        head->setObjectName(QStringLiteral("planDetailPrice"));
        head->setStyleSheet(CorvantaStyle::themed("font-size:@font.title2;font-weight:800;color:@accent"));
        sheet->addToBody(head);
        const QJsonValue activeValue = plan.value(u"is_active");
        const bool active = activeValue.isUndefined() || ProductsParse::integer(activeValue) == 1;
        // The default fallback is empty, so a missing limit stays blank, while the rows that pass
        // "0" show a missing count or saving as zero.
        auto sent = [&](const char* key, const QString& fallback = {}) {
            const QJsonValue v = plan.value(QLatin1String(key));
            return v.isUndefined() || v.isNull() ? fallback : ApiRead::text(v).value_or(QString());
        };
        // Both prices are listed whatever the cycle; only the headline above follows the chip.
        const QList<QPair<QString, QString>> rows{
            {"Statut", active ? "Actif" : "Inactif"},
            {"Mensuel", sent("price_monthly") + " €"},
            {"Annuel", sent("price_yearly") + " €"},
            {"Économie annuelle", sent("yearly_savings_percent", "0") + " %"},
            {"Boutiques max", sent("max_shops")},
            {"Employés max", sent("max_employees")},
            {"Produits max", sent("max_products")},
            {"Entreprises", sent("enterprises_count", "0")},
            {"Abonnements actifs", sent("active_subscriptions_count", "0")}};
        QList<DetailField> lines;
        for (const auto& [label, value] : rows) lines << DetailField{Tr3::untranslated(label), value, true};
        auto* facts = columnLayout({});
        DetailBody(facts, sheet->width()).section({}, lines);
        sheet->addToBody(layoutHost(facts));
        if (plan.contains(u"description") && !plan.value(u"description").isNull()) {
            auto* d = new QLabel(ApiRead::textOr(plan, QStringLiteral("description")));
            d->setWordWrap(true);
            sheet->addToBody(d);
        }
        // Lists the features in full, where the card stops at four; the heading is left out when
        // there are none.
        const QJsonArray features = plan.value(u"features").toArray();
        if (!features.isEmpty()) {
            auto* heading = new QLabel(QStringLiteral("<b>Fonctionnalités</b>"));
            heading->setTextFormat(Qt::RichText);
            sheet->addToBody(heading);
            for (const QJsonValue& f : features) {
                auto* line = new QLabel(QStringLiteral("✓ ") + f.toString());
                // Keeps a feature name that contains markup shown as written; by default a label
                // guesses whether its text is rich.
                line->setTextFormat(Qt::PlainText);
                sheet->addToBody(line);
            }
        }
        auto* edit = new CorvantaButton(QStringLiteral("Modifier"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
        edit->setObjectName(QStringLiteral("planDetailEdit"));
        // Closes the detail before opening the form, so the two are not stacked. The form is
        // opened from the screen, not from the closing sheet, hence the check that the screen
        // still exists.
        QObject::connect(edit, &QPushButton::clicked, sheet, [route, plan, self] {
            route->closeWithoutValue();
            if (self) self->openForm(plan);
        });
        auto* close = new CorvantaButton(QStringLiteral("Fermer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::textBody));
        close->setObjectName(QStringLiteral("planDetailDone"));
        QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->closeWithoutValue(); });
        edit->setVisible(platformMay(PlatformReserved::editPlans));
        sheet->addToBody({edit, close});
        return sheet;
    }, nullptr);
}
