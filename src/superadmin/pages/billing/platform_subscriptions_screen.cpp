/*
 * Presents the subscriptions of the platform as a searchable list of cards, with a detail sheet
 * for a row and an edit form opened from that sheet. The list's fetch reads pages from
 * PlatformSubscriptionsApi; the first page also carries the filter options and statistics that
 * feed the status chips and key figures. The list's filter values hold the current choice: chips
 * write to them, and refreshChips then redraws the selection from them. The detail sheet starts
 * from the pressed row, prefers the last successful read, and after a successful action or edit
 * calls back so that the list reloads before the sheet does.
 */
#include "superadmin/pages/billing/platform_subscriptions_screen.h"

#include "app/kit/chip.h"
#include "app/kit/detail_page.h"
#include "app/kit/form_sheet.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "core/json/api_read.h"
#include "services/values/money.h"
#include "services/api/api_page.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/billing/create_subscription_sheet.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Gives no pill unless a day count was sent and the status is active or trialing, so a cancelled
// or overdue contract shows no countdown even when the count is there.
std::optional<BillingDaysLeft> billingDaysLeft(const QJsonObject& row) {
    const QJsonValue days = row.value(u"days_until_end");
    const QString status = ApiRead::textOr(row, QStringLiteral("status"));
    if (days.isUndefined() || days.isNull() || (status != u"active" && status != u"trialing")) return std::nullopt;
    const qint64 n = ProductsParse::integer(days);
    // Text and tone switch at different limits: 7 gives "7 j" in neutral, 6 and 0 give "6 j" and
    // "0 j" in danger, and -1 gives "Expiré", also in danger because it is below 7.
    return BillingDaysLeft{n >= 0 ? QStringLiteral("%1 j").arg(n) : QStringLiteral("Expiré"), n < 7 ? Tone::danger : Tone::neutral};
}

namespace {
Status subscriptionPill(const PlatformChipLook& look) { return look.pill(); }

// The quick filters: a label, the status it chooses ("expiring": the flag) and the status its tone follows.
struct SubscriptionQuick {
    const char* label;
    const char* key;
    const char* tone;
};
// refreshChips pairs entry i of this table with quick_[i], and the constructor fills quick_ in the
// same order, so an entry may be added or moved here without touching the loops. A key other than
// "expiring" is compared with the status filter as it stands.
constexpr SubscriptionQuick kQuick[] = {{"Actifs", "active", "active"},
                                        {"Essai", "trialing", "trialing"},
                                        {"En retard", "past_due", "past_due"},
                                        {"Expire 30j", "expiring", "past_due"},
                                        {"Annulés", "cancelled", "cancelled"}};

QRgb subscriptionTone(const QString& status) { return platformSubscriptionStatusColor(status); }
} // namespace

QList<ListKpi> PlatformSubscriptionsScreen::figures(const QJsonObject& st) {
    // A missing or null count reads "0", while a value that ApiRead::text cannot turn into text
    // gives an empty figure.
    const auto sent = [&](const char* key) {
        const QJsonValue v = st.value(QLatin1String(key));
        return v.isUndefined() || v.isNull() ? QStringLiteral("0") : ApiRead::text(v).value_or(QString());
    };
    QList<ListKpi> out{{Tr3::untranslated(u"Actifs"), sent("active"), LucideIcons::circleCheck, subscriptionTone(QStringLiteral("active"))},
                       {Tr3::untranslated(u"Essai"), sent("trialing"), LucideIcons::clock, subscriptionTone(QStringLiteral("trialing"))},
                       {Tr3::untranslated(u"En retard"), sent("past_due"), LucideIcons::clockAlert, subscriptionTone(QStringLiteral("past_due"))},
                       {Tr3::untranslated(u"Expire 30j"), sent("expiring_soon"), LucideIcons::calendarClock, subscriptionTone(QStringLiteral("past_due"))},
                       {Tr3::untranslated(u"Annulés"), sent("cancelled"), LucideIcons::calendarX, subscriptionTone(QStringLiteral("cancelled"))}};
    const QJsonValue mrr = st.value(u"mrr_estimate");
    // The revenue figure appears only when the answer holds the key, so the list has five or six
    // figures; an absent estimate is not shown as zero, unlike the counts above.
    if (!mrr.isUndefined()) out << ListKpi{Tr3::untranslated(u"MRR est."), Money::text(mrr, Money::Style::whole), LucideIcons::badgeEuro, CorvantaRole::accent};
    return out;
}

// Static and free of screen state, so the list can call it for a row without the screen; whatever
// the card shows must come from the row itself.
RowCard PlatformSubscriptionsScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = ApiRead::textOr(row, QStringLiteral("enterprise_name"));
    // "acme" gives "A"; a row with no enterprise name gives "?", so the initials are not empty.
    c.initials = c.title.isEmpty() ? QStringLiteral("?") : c.title.left(1).toUpper();
    const QString logo = ApiRead::textOr(row, QStringLiteral("enterprise_logo_url"));
    // The prefix test lets both http and https addresses through; a relative path or an empty text
    // leaves imageUrl unset.
    if (logo.startsWith(u"http")) c.imageUrl = logo;
    QStringList line{ApiRead::textOr(row, QStringLiteral("plan_name"), QStringLiteral("—"))};
    line << QStringLiteral("Fin ") + platformDate(row.value(u"ends_at"));
    c.subtitle = line.join(QStringLiteral(" · "));
    // An amount of zero is still shown, since only a missing or null one is skipped. With the
    // amount "49.00" and no currency symbol sent, the card reads "49.00 €".
    if (row.contains(u"amount") && !row.value(u"amount").isNull())
        c.trailing = ApiRead::textOr(row, QStringLiteral("amount")) + u' ' + ApiRead::textOr(row, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    c.status = subscriptionPill(platformSubscriptionStatusChip(row));
    // A subscription with no cycle gets no blank pill.
    if (const Status cycle = subscriptionPill(platformBillingCycleChip(row)); !cycle.label.isEmpty()) c.pills << cycle;
    if (const auto days = billingDaysLeft(row)) c.pills << Status{days->text, days->tone};
    // An expired contract outranks one about to expire.
    if (ApiRead::isTrue(row.value(u"is_expired"))) c.borderTone = Tone::danger;
    else if (ApiRead::isTrue(row.value(u"is_expiring_soon"))) c.borderTone = Tone::warning;
    return c;
}

PlatformSubscriptionsScreen::PlatformSubscriptionsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("subscriptionsPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("subscriptions");
    s.title = Tr3::untranslated(u"Abonnements actifs");
    s.subtitle = Tr3::untranslated(u"Contrats par entreprise — données live");
    s.hero = true;
    s.search = Tr3::untranslated(u"Entreprise, email, plan…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::repeat;
    s.emptyTitle = Tr3::untranslated(u"Aucun abonnement trouvé");
    // The callbacks below are stored in the list's setup, so they hold the screen weakly and do
    // nothing once it is gone.
    QPointer<PlatformSubscriptionsScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouvel abonnement"), LucideIcons::calendarPlus, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    // The choices of both filters are read from the "cycles" and "plans" keys of the options that
    // the fetch hands over with page 1.
    auto cycle = FilterSpec::fromMeta(QStringLiteral("billing_cycle"), Tr3::untranslated(u"Cycle"), QStringLiteral("cycles"),
                                      QStringLiteral("value"), QStringLiteral("label"));
    auto plan = FilterSpec::fromMeta(QStringLiteral("plan_id"), Tr3::untranslated(u"Plan"), QStringLiteral("plans"));
    plan.allLabel = Tr3::untranslated(u"Tous plans");
    cycle.addsAll = false; // the answer's own "all" cycle clears it: no second "all" chip
    cycle.chips = plan.chips = true;
    plan.menuChip = true; // one chip at the end of the cycles, its menu the plans
    s.filters = {cycle, plan};
    // The fetch captures nothing from the screen and takes its whole request from the query.
    // "status" and "flag" have no entry in s.filters: the chips below the search write them
    // straight into the filter values under these same names, so a renamed key must change in both
    // places.
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformSubscriptionsQuery query;
        query.page = q.page;
        query.q = q.text;
        query.status = q.value(QStringLiteral("status"));
        query.billingCycle = q.value(QStringLiteral("billing_cycle"));
        query.flag = q.value(QStringLiteral("flag"));
        // With no plan chosen the query carries 0, the same value that setPlanFilter treats as no
        // plan.
        query.planId = q.id(QStringLiteral("plan_id")).value_or(0);
        PlatformSubscriptionsApi::instance().fetchList(query, rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
            if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
            PageResult<QJsonObject> out;
            out.rows = r.data->items;
            // With three pages in total, page 2 reports more to come and page 3 does not.
            out.hasMore = page < ApiPage::fromJson(r.data->pagination).totalPages;
            // Options and figures are filled for the first page only; later pages add rows and
            // leave both at their defaults.
            if (page == 1) {
                out.options = r.data->filters;
                out.kpis = figures(r.data->stats);
            }
            done(std::move(out));
        });
    };
    s.card = &PlatformSubscriptionsScreen::card;
    s.id = [](const QJsonObject& row) { return ProductsParse::id(row.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& row) {
        if (self) self->openDetail(row);
    };
    // The setup is moved into the list, so it must be complete by here. The list must also exist
    // before the chips, as both the widgets below and refreshChips go through list_.
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);

    QList<QWidget*> quick;
    for (const SubscriptionQuick& q : kQuick) {
        const QString key = QString::fromLatin1(q.key);
        // The key is captured by value because it is local to the loop, while the chip's callback
        // runs long after. The colour follows the tone column, which lets "expiring" borrow the
        // one of past_due.
        auto* chip = new KitChip(Tr3::untranslated(QString::fromUtf8(q.label)), [this, key] { tapTile(key); },
                                 subscriptionTone(QString::fromLatin1(q.tone)), KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("subscriptionsTile_") + key);
        quick_ << chip;
        quick << chip;
    }
    list_->addBelowSearchWidget(new KitChipRow(quick));
    // The status chips come from the answer; a choice clears the flag.
    statusRow_ = new QWidget;
    // This host stays in place for the life of the screen; refreshChips replaces only what its
    // layout holds, which keeps the row's position under the quick filters.
    statusRow_->setObjectName(QStringLiteral("subscriptionsStatuses"));
    auto* sl = new QVBoxLayout(statusRow_);
    sl->setContentsMargins(0, 0, 0, 0);
    list_->addBelowSearchWidget(statusRow_);
    // The statuses arrive with the first page, so the chips are checked again each time one is
    // shown. The direct call after it sets the selection before any answer has come.
    connect(list_, &ListScreenBase::firstPageShown, this, &PlatformSubscriptionsScreen::refreshChips);
    refreshChips();
}

// Redraws both chip rows from the list's filter values and options. It reads the filters and does
// not change them, so callers set the values first and then call it.
void PlatformSubscriptionsScreen::refreshChips() {
    const FilterValues& v = list_->filterValues();
    for (int i = 0; i < quick_.size(); ++i) {
        const QString key = QString::fromLatin1(kQuick[i].key);
        // "expiring" is looked up under the flag filter and the other keys under the status
        // filter; as the two exclude each other, choosing one unselects the chips of the other.
        quick_[i]->setSelected(key == u"expiring" ? v.value(QStringLiteral("flag")) == key : v.value(QStringLiteral("status")) == key);
    }
    const QJsonValue statuses = list_->filterOptions().value(u"statuses");
    // The row is rebuilt only when the statuses differ from those last shown; with the same
    // options the existing chips stay and merely change their selection.
    if (statuses != statusesShown_) {
        statusesShown_ = statuses;
        // The row is built anew around the chips of the answer.
        clearLayout(statusRow_->layout());
        // Emptied together with the layout, so that the selection loop at the end meets only chips
        // of the new row.
        statusChips_.clear();
        QList<QWidget*> chips;
        for (const QJsonValue& entry : statuses.toArray()) {
            if (!entry.isObject()) continue;
            const QJsonObject o = entry.toObject();
            const QString value = ApiRead::textOr(o, QStringLiteral("value"));
            // A missing label falls back to the value. An entry with an empty value stands for no
            // status filter, and takes the colour of "active" because it has no status of its own.
            auto* chip = new KitChip(Tr3::untranslated(ApiRead::textOr(o, QStringLiteral("label"), value)), [this, value] { chooseStatus(value); },
                                     subscriptionTone(value.isEmpty() ? QStringLiteral("active") : value), KitChip::Look::outline);
            chip->setObjectName(QStringLiteral("subscriptionsStatus_") + value);
            // Kept on the chip so that the loop below can match it without going back to the
            // options.
            chip->setProperty("statusValue", value);
            statusChips_ << chip;
            chips << chip;
        }
        if (!chips.isEmpty()) statusRow_->layout()->addWidget(new KitChipRow(chips));
    }
    // Runs even when nothing was rebuilt. A chip with an empty value is selected when the status
    // filter is empty, since the two texts then compare equal.
    for (KitChip* chip : statusChips_) chip->setSelected(chip->property("statusValue").toString() == v.value(QStringLiteral("status")));
}

// Toggles a quick filter and keeps status and flag exclusive. Pressing "past_due" twice sets the
// status and then empties it; pressing "expiring" while "active" is chosen sets the flag and
// clears the status.
void PlatformSubscriptionsScreen::tapTile(const QString& key) {
    FilterValues v = list_->filterValues();
    if (key == u"expiring") {
        v.set(QStringLiteral("flag"), v.value(QStringLiteral("flag")) == key ? QString() : key);
        v.clear(QStringLiteral("status"));
    } else {
        v.set(QStringLiteral("status"), v.value(QStringLiteral("status")) == key ? QString() : key);
        v.clear(QStringLiteral("flag"));
    }
    // The values go to the list before the redraw, because refreshChips reads them back from
    // there.
    list_->setFilterValues(v);
    refreshChips();
}

void PlatformSubscriptionsScreen::chooseStatus(const QString& value) {
    // Choosing the chosen status again keeps it (and reloads).
    FilterValues v = list_->filterValues();
    // Sets without toggling, unlike tapTile; an empty value therefore removes the status filter.
    // The flag is cleared in both cases.
    v.set(QStringLiteral("status"), value);
    v.clear(QStringLiteral("flag"));
    list_->setFilterValues(v);
    refreshChips();
}

// Limits the list to one plan and leaves the other filters as they are: 12 is stored as "12",
// while 0 or a negative id empties the filter.
void PlatformSubscriptionsScreen::setPlanFilter(qint64 planId) {
    FilterValues v = list_->filterValues();
    v.set(QStringLiteral("plan_id"), planId > 0 ? QString::number(planId) : QString());
    list_->setFilterValues(v);
    refreshChips();
}

// Takes the plans from the options of the list's last answer, so it is empty until these have
// arrived. Only the presence of the "id" key is tested, not its value.
QList<QJsonObject> PlatformSubscriptionsScreen::plansWithId() const {
    QList<QJsonObject> out;
    for (const QJsonValue& p : list_->filterOptions().value(u"plans").toArray())
        if (p.isObject() && p.toObject().contains(u"id")) out << p.toObject();
    return out;
}

void PlatformSubscriptionsScreen::openCreate() {
    // One creation at a time: a second press while the enterprises are read opens no second sheet.
    if (readingEnterprises_) return;
    // Raised before the request and lowered first thing in the answer, ahead of the error test, so
    // a failed read still lets the user press again.
    readingEnterprises_ = true;
    PlatformEnterprisesQuery q;
    // One page of up to 50 enterprises is asked for, and the sheet offers what this single answer
    // holds.
    q.perPage = 50;
    QPointer<PlatformSubscriptionsScreen> self(this);
    PlatformEnterprisesApi::instance().fetchList(q, this, [self](PlatformRead<PlatformListResult> r) {
        if (!self) return;
        self->readingEnterprises_ = false;
        if (!r.ok()) return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur entreprises"));
        // The plans are collected here rather than at the press, so options that arrived while the
        // enterprises were being read are included.
        CreateSubscriptionSheet::open(self->list_, r.data->items, self->plansWithId(), 0, self->list_->reloadWhenSaved());
    });
}

void PlatformSubscriptionsScreen::openDetail(const QJsonObject& row) {
    // The sheet keeps this callback and calls it after a change; the weak pointer turns it into a
    // no-op if the list has gone by then.
    QPointer<ListScreenBase> list(list_);
    SubscriptionDetailSheet::open(list_, ProductsParse::id(row.value(u"id")), row, [list] {
        if (list) list->reload();
    });
}

// ---------------------------------------------------------------- detail sheet

SubscriptionDetailSheet::SubscriptionDetailSheet(CorvantaModalRoute* route, qint64 id, std::shared_ptr<Read> read,
                                                 std::function<void()> changed)
    : LoadingSheet(
          [&] {
              // The setup is built before the base class and therefore before id_, read_ and
              // changed_ exist. The loader must capture the constructor's parameters; its own copy
              // of the shared pointer also stays valid when read is moved into read_ afterwards.
              LoadingSheet::Setup s;
              s.name = QStringLiteral("subscriptionDetail");
              s.title = Tr3::untranslated(u"Abonnement");
              s.icon = LucideIcons::repeat;
              s.load = [id, read](QObject* receiver, LoadingSheet::Loaded done) {
                  PlatformSubscriptionsApi::instance().fetchDetail(id, receiver, [read, done](PlatformRead<PlatformSubscriptionDetailResult> r) {
                      // Success replaces both the subscription and its history; failure touches
                      // neither. A first read that fails thus shows the row from the list, and a
                      // later one shows the last subscription received.
                      if (r.ok()) {
                          read->last = r.data->subscription;
                          read->history = r.data->history;
                      }
                      // A failed read is silent: what was known stays in view.
                      done(read->last.value_or(read->row), {});
                  });
              };
              s.build = [this](LoadingSheet*, const QJsonObject& sub) { render(sub); };
              return s;
          }(),
          route),
      id_(id), read_(std::move(read)), changed_(std::move(changed)) {}

void SubscriptionDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed) {
    QPointer<QWidget> opener(from);
    Sheet::open<bool>(from, Sheet::Kind::form, 620, [id, row, changed, opener](CorvantaModalRoute* route) {
        // A new Read for each opening, shared by the sheet and its loader: the loader writes the
        // history into it and render takes it from there.
        auto read = std::make_shared<Read>();
        read->row = row;
        auto* sheet = new SubscriptionDetailSheet(route, id, read, changed);
        // Remembered so that the enterprise screen can be opened from the widget behind, once this
        // sheet has been closed.
        sheet->opener_ = opener;
        return sheet;
    }, nullptr);
}

// Builds the whole body for one loaded subscription, then sets the buttons to the sheet's busy
// state. The buttons of an earlier pass are dropped from buttons_ first, so that setActionsEnabled
// deals with the current ones.
void SubscriptionDetailSheet::render(const QJsonObject& s) {
    buttons_.clear();
    setHeading(Tr3::untranslated(ApiRead::textOr(s, QStringLiteral("enterprise_name"), QStringLiteral("Abonnement"))), {});
    auto* plan = new CorvantaText(ApiRead::textOr(s, QStringLiteral("plan_name")), CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::accent));
    plan->setObjectName(QStringLiteral("subscriptionPlan"));
    addToBody(plan);
    auto* chips = new QWidget;
    auto* cl = new QHBoxLayout(chips);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(new PlatformChip(platformSubscriptionStatusChip(s), chips));
    cl->addWidget(new PlatformChip(platformBillingCycleChip(s), chips));
    cl->addStretch();
    addToBody(chips);
    // Lines with no value are left out.
    QList<DetailField> lines;
    auto line = [&](const char16_t* label, const QString& value) {
        // Only a lone dash is dropped at this point; an empty text is passed on to DetailBody.
        const QString v = value.trimmed();
        if (v != u"—") lines << DetailField{Tr3::untranslated(label), v};
    };
    if (!s.value(u"amount").isUndefined() && !s.value(u"amount").isNull())
        line(u"Montant", ApiRead::textOr(s, QStringLiteral("amount")) + u' ' + ApiRead::textOr(s, QStringLiteral("currency_symbol"), QStringLiteral("€")));
    line(u"Début", platformDate(s.value(u"started_at")));
    line(u"Fin", platformDate(s.value(u"ends_at")));
    line(u"Annulé le", platformDate(s.value(u"cancelled_at")));
    line(u"Email", ApiRead::textOr(s, QStringLiteral("enterprise_email")));
    auto* facts = columnLayout({});
    DetailBody(facts, width()).section({}, lines);
    addToBody(layoutHost(facts));
    const QList<QJsonObject>& history = read_->history;
    // A history of one entry or none gets neither heading nor list.
    if (history.size() > 1) {
        auto* head = sheetHeading(QStringLiteral("Historique (%1)").arg(history.size()));
        head->setObjectName(QStringLiteral("subscriptionHistoryTitle"));
        addToBody(head);
        // At most eight entries are drawn, but the heading gives the full count: with 12 entries
        // it reads "Historique (12)" above eight rows.
        for (int i = 0; i < history.size() && i < 8; ++i) {
            const QJsonObject h = history.at(i);
            const QString label = ApiRead::textOr(h, QStringLiteral("status_label"), ApiRead::textOr(h, QStringLiteral("status")));
            // Theme tokens are resolved before the values go in, so an "@" in a plan name is left
            // alone. The three values are passed in one arg call, which keeps a "%2" inside a name
            // from being taken for a placeholder.
            auto* entry = new QLabel(CorvantaStyle::themed("<b>%1 · %2</b> &nbsp; <span style='color:@textMuted'>%3</span>")
                                         .arg(ApiRead::textOr(h, QStringLiteral("plan_name"), QStringLiteral("—")).toHtmlEscaped(), label.toHtmlEscaped(),
                                              platformDate(h.value(u"started_at")).toHtmlEscaped()));
            entry->setTextFormat(Qt::RichText); // its values are escaped
            entry->setObjectName(QStringLiteral("subscriptionHistoryEntry"));
            entry->setStyleSheet(CorvantaStyle::themed("background:@surfacePage;border-radius:8px;padding:@space.s"));
            addToBody(entry);
        }
    }
    using R = CorvantaRole;
    auto* ent = new CorvantaButton(QStringLiteral("Voir l'entreprise"), CorvantaButton::Look::filled, R::color(R::accent));
    ent->setObjectName(QStringLiteral("subscriptionOpenEnterprise"));
    ent->setLeadingIcon(LucideIcons::building, 16);
    connect(ent, &QPushButton::clicked, this, [this] {
        // Read at the press from what the sheet shows then. The press does nothing when there is
        // no enterprise id or while an action is running.
        const QJsonValue e = shown().value(u"enterprise_id");
        if (e.isUndefined() || e.isNull() || isBusy()) return;
        const qint64 enterpriseId = ProductsParse::id(e);
        // Copied to a local, as is the enterprise id, because closing the route can destroy this
        // sheet and its members. Nothing after the close may use them.
        QPointer<QWidget> from = opener_;
        if (route()) route()->closeWithoutValue();
        // The result is ignored, so coming back from the enterprise screen does not reload the
        // list through this path.
        if (from) EnterpriseDetailScreen::open(from, enterpriseId, [](std::optional<bool>) {});
    });
    auto* edit = new CorvantaButton(QStringLiteral("Modifier"), CorvantaButton::Look::outlined, R::color(R::accent));
    edit->setObjectName(QStringLiteral("subscriptionEdit"));
    edit->setLeadingIcon(LucideIcons::pencil, 16);
    connect(edit, &QPushButton::clicked, this, &SubscriptionDetailSheet::openEdit);
    // Fixed for this pass and captured by the button's handler, so label, colour and action agree
    // with each other; the next render decides again from the new status.
    const bool cancelled = ApiRead::textOr(s, QStringLiteral("status")) == u"cancelled";
    auto* act = cancelled ? new CorvantaButton(QStringLiteral("Réactiver"), CorvantaButton::Look::filled, R::color(R::markSuccess))
                          : new CorvantaButton(QStringLiteral("Annuler"), CorvantaButton::Look::outlined, R::color(R::statusDangerFg));
    act->setObjectName(cancelled ? QStringLiteral("subscriptionReactivate") : QStringLiteral("subscriptionCancel"));
    connect(act, &QPushButton::clicked, this, [this, cancelled] {
        if (isBusy()) return;
        if (cancelled) return runAction(QStringLiteral("reactivate"));
        // Only cancelling asks first; reactivating has already returned through runAction above.
        askToConfirm(this, KitQuestion{QStringLiteral("Annuler l'abonnement ?"), {}, QStringLiteral("Oui"), QStringLiteral("Non"), true},
                     [this] { runAction(QStringLiteral("cancel")); });
    });
    for (CorvantaButton* b : {ent, edit, act}) {
        buttons_ << b;
        addToBody(b);
    }
    // Buttons made while an action is still running must start disabled, as
    // setActionsEnabled(false) was applied to the earlier ones.
    setActionsEnabled(!isBusy());
}

// The buttons are held weakly because a new body may have replaced them since they were listed;
// the ones that are gone are skipped.
void SubscriptionDetailSheet::setActionsEnabled(bool enabled) {
    for (const QPointer<QPushButton>& b : buttons_)
        if (b) b->setEnabled(enabled);
}

// Posts a status change for this subscription with its buttons disabled meanwhile. Success
// refreshes the list through changed_, then the sheet; failure only shows a message and leaves the
// data in view.
void SubscriptionDetailSheet::runAction(const QString& action) {
    runBusy([this, action](Finished finished) {
        setActionsEnabled(false);
        PlatformSubscriptionsApi::instance().postAction(action, {QJsonValue(id_), {}}, this, [this, finished](ApiActionResult r) {
            // The busy state ends and the buttons return before the result is looked at, so a
            // refused action can be tried again.
            finished();
            setActionsEnabled(true);
            if (!r.success) return Snack::info(this, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            if (changed_) changed_();
            reload();
            Snack::info(this, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
        });
    });
}

void SubscriptionDetailSheet::openEdit() {
    if (isBusy()) return;
    QPointer<SubscriptionDetailSheet> self(this);
    // The form starts from the subscription in view, which may be newer than the list's row. A
    // form closed without saving gives no value or false, and then nothing is reloaded.
    FormSheet::open(this, EditSubscriptionSheet::form(shown()), [self](std::optional<bool> saved) {
        if (!self || !saved.value_or(false)) return;
        if (self->changed_) self->changed_();
        self->reload();
    });
}

// ---------------------------------------------------------------- edit sheet

FormSpec EditSubscriptionSheet::form(const QJsonObject& s) {
    // A stored value outside the lists stays the choice until another is picked.
    const auto choices = [](QList<SelectChoice> list, const QString& current) {
        // For a stored status "paused", which is not among the four offered, a fifth choice
        // labelled "paused" is added, so saving another field does not change the status. An empty
        // current value adds nothing.
        bool known = false;
        for (const SelectChoice& c : list) known = known || c.value.toString() == current;
        if (!known && !current.isEmpty()) list << SelectChoice{QJsonValue(current), Tr3::untranslated(current)};
        return list;
    };
    // A missing status or cycle preselects "active" or "monthly". As fieldsFor sends both keys
    // every time, saving then stores these defaults even if the user did not touch them.
    const QString status = ApiRead::textOr(s, QStringLiteral("status"), QStringLiteral("active"));
    const QString cycle = ApiRead::textOr(s, QStringLiteral("billing_cycle"), QStringLiteral("monthly"));
    // The form shows only the first ten characters, the date without its time, and fieldsFor puts
    // a time back on saving. A shorter text is shown whole.
    const QString ends = ApiRead::textOr(s, QStringLiteral("ends_at"));
    FormSpec f;
    f.name = QStringLiteral("subscriptionEditSheet");
    f.title = Tr3::untranslated(u"Modifier l'abonnement");
    f.icon = LucideIcons::pencil;
    f.submitLabel = Tr3::untranslated(u"Enregistrer");
    FieldSpec amount = FieldSpec::text(QStringLiteral("amount"), Tr3::untranslated(u"Montant")).from(ApiRead::textOr(s, QStringLiteral("amount")));
    // An unreadable amount must not erase the stored one: said under the field.
    amount.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        const QString typed = v.toString();
        // Blank is accepted because it has a meaning of its own: fieldsFor turns it into a null
        // amount. "abc" is refused here, before submitting.
        if (typed.trimmed().isEmpty() || formTypedNumber(typed)) return std::nullopt;
        return Tr3::untranslated(u"Montant invalide");
    };
    f.fields << FieldSpec::select(QStringLiteral("status"), Tr3::untranslated(u"Statut"),
                                  choices({{QJsonValue("active"), Tr3::untranslated(u"Actif")}, {QJsonValue("trialing"), Tr3::untranslated(u"Essai")},
                                           {QJsonValue("past_due"), Tr3::untranslated(u"En retard")}, {QJsonValue("cancelled"), Tr3::untranslated(u"Annulé")}},
                                          status))
                    .from(status)
             << FieldSpec::select(QStringLiteral("billing_cycle"), Tr3::untranslated(u"Cycle"),
                                  choices({{QJsonValue("monthly"), Tr3::untranslated(u"Mensuel")}, {QJsonValue("yearly"), Tr3::untranslated(u"Annuel")}}, cycle))
                    .from(cycle)
             << amount
             << FieldSpec::text(QStringLiteral("ends_at"), Tr3::untranslated(u"Date de fin (AAAA-MM-JJ)")).from(ends.size() >= 10 ? ends.left(10) : ends);
    // Copied out now because submit runs later and must not refer to the object passed in.
    const qint64 id = ProductsParse::id(s.value(u"id"));
    f.submit = [id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto fields = fieldsFor(v.text(QStringLiteral("status")), v.text(QStringLiteral("billing_cycle")), v.text(QStringLiteral("amount")),
                                      v.text(QStringLiteral("ends_at")));
        // The text alternative of the variant is an error message, so the form reports it and
        // sends no request.
        if (const QString* error = std::get_if<QString>(&fields)) return done(ApiActionResult::failure(*error));
        // A row without a usable id still opens the form; it is stopped here, before the update is
        // posted.
        if (id <= 0) return done(ApiActionResult::failure(QStringLiteral("Abonnement introuvable")));
        PlatformSubscriptionsApi::instance().postAction(QStringLiteral("update"), {QJsonValue(id), std::get<QJsonObject>(fields)}, rx,
                                                        std::move(done));
    };
    return f;
}

// Turns the typed texts into the fields of the update, or into a message when the amount cannot be
// read. It repeats the amount check of the form, so it gives the same answer when called without
// it.
std::variant<QJsonObject, QString> EditSubscriptionSheet::fieldsFor(const QString& status, const QString& cycle,
                                                                   const QString& amount, const QString& endsAt) {
    QJsonObject f{{"status", status}, {"billing_cycle", cycle}};
    if (amount.trimmed().isEmpty()) {
        // An explicit null clears the stored amount; leaving the key out would not say so.
        f.insert("amount", QJsonValue::Null);
    } else if (const auto a = formTypedNumber(amount)) {
        f.insert("amount", *a);
    } else {
        // An unreadable amount must not erase the stored one.
        return QStringLiteral("Montant invalide");
    }
    // An empty date leaves the key out of the update, unlike an empty amount, which is sent as
    // null. The time added makes the subscription last to the final second of the chosen day.
    if (!endsAt.isEmpty()) f.insert("ends_at", endsAt + QStringLiteral(" 23:59:59"));
    return f;
}

