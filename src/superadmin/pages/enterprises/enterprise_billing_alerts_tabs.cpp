/*
 * Builds two blocks of a tenant's detail page, its billing and its alerts, along with the sheet
 * that shows one subscription and can cancel it. Each tab draws its rows once, in its constructor,
 * from the lists it is given, and does not rebuild them itself. A write that succeeds runs the
 * changed callback, which the tabs rely on for fresh data. Requests and sheets answer later, so
 * their callbacks hold a QPointer to the widget, or a copy of the callback, and check it before
 * use. Creation and detail sheets for payments and invoices are reached through ScreenRegistry,
 * while subscription details open the local sheet.
 */
#include "superadmin/pages/enterprises/enterprise_billing_alerts_tabs.h"

#include "app/kit/kit_card.h"
#include "app/kit/card_column.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/products/products_parse.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/pages/alerts/create_platform_alert_sheet.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_support_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Keeps the objects of a JSON array in their order and drops other entries, so [{"id":1}, 3, null]
// gives one object. A missing or non-array value gives an empty list, because toArray() then
// returns an empty array.
QList<QJsonObject> billingTabObjects(const QJsonValue& v) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

// A free function, because the SheetFrame base needs its options before any member of the derived
// sheet exists. The title therefore comes from the list's row, and load() sets it again from the
// detail.
SheetFrame::Options billingTabSubscriptionOptions(const QJsonObject& row) {
    SheetFrame::Options o;
    o.name = QStringLiteral("enterpriseSubscriptionSheet");
    o.title = Tr3::untranslated(entUiText(row, "plan_name", QStringLiteral("Abonnement")));
    o.icon = LucideIcons::repeat;
    return o;
}

// The subscription of one row, with its cancel, on the kit's sheet frame (the
// cancel runs under its busy guard). A failed read shows the list's row, and why
// the detail is missing.
class EnterpriseSubscriptionDetailSheet : public SheetFrame {
public:
    // The row is copied twice: row_ stays as the list gave it, for falling back, while shown_ is
    // what render() draws and load() replaces.
    EnterpriseSubscriptionDetailSheet(qint64 id, const QJsonObject& row, std::function<void()> changed, CorvantaModalRoute* route)
        : SheetFrame(billingTabSubscriptionOptions(row), route), id_(id), row_(row), shown_(row), changed_(std::move(changed)) {
        // The list's row shows while the detail loads, so the sheet opens at its size.
        render();
        // Comes after the first render(), which runs with loading_ still true, so the cancel
        // button starts out disabled until the detail or its error arrives.
        load();
    }

private:
    // Runs once when the sheet opens and again after a successful cancel. It does not set loading_
    // back to true, so during that second read the body keeps its last content.
    void load() {
        QPointer<EnterpriseSubscriptionDetailSheet> self(this);
        PlatformSubscriptionsApi::instance().fetchDetail(id_, this, [self](PlatformRead<PlatformSubscriptionDetailResult> r) {
            if (!self) return;
            self->loading_ = false;
            // The detail replaces the row as a whole, with no merge: a key the detail lacks is not
            // filled in from the row. On failure the untouched row comes back, and loadError_
            // makes render() put the reason above the lines.
            self->shown_ = r.ok() ? r.data->subscription : self->row_;
            self->loadError_ = r.ok() ? QString() : r.error.value_or(QStringLiteral("Erreur"));
            self->setHeading(Tr3::untranslated(entUiText(self->shown_, "plan_name", QStringLiteral("Abonnement"))), {});
            self->render();
        });
    }
    // Rebuilds the whole body from shown_, loadError_, loading_ and the busy state. Nothing
    // updates a line in place, so a change to any of these shows only after another call.
    void render() {
        clearLayout(bodyColumn());
        // The loading note needs an empty row as well; with a filled row the lines show straight
        // away, even while loading_ is true.
        if (loading_ && shown_.isEmpty()) {
            addToBody(sheetNote(QStringLiteral("Chargement…")));
            return;
        }
        const QJsonObject& s = shown_;
        // A ready-made label wins. Without one the amount is joined to the row's own symbol, with
        // the euro as default: an amount of 49 and no currency_symbol gives "49 €".
        const QString amount = entUiPresent(s.value(u"amount_label"))
                                   ? entUiText(s, "amount_label")
                                   : entUiText(s, "amount") + u' ' + entUiText(s, "currency_symbol", QStringLiteral("€"));
        QList<QPair<QString, QString>> rows{{"Statut", entUiText(s, "status_label", entUiText(s, "status"))},
                                            {"Cycle", entUiText(s, "billing_cycle_label")},
                                            {"Montant", amount},
                                            {"Période", entUiText(s, "period_label")}};
        // Tested by key and not by text, so a subscription whose data has no day count gets no
        // line at all, instead of a line with an empty value.
        if (s.contains(u"days_until_end")) rows.append({"Jours restants", entUiText(s, "days_until_end")});
        if (!loadError_.isEmpty()) {
            auto* e = new CorvantaText(loadError_, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::statusDangerFg));
            e->setObjectName(QStringLiteral("subscriptionLoadError"));
            addToBody(e);
        }
        for (const auto& [label, value] : rows) {
            // Theme colours are put in before the values, so an @ inside a value is not taken for
            // a colour name. The value is escaped because the label reads markup: "A & <B>" must
            // show as typed. Both arguments go in one arg() call, which leaves a "%1" inside a
            // value alone.
            auto* line = kitMarkupLabel(CorvantaStyle::themed(QStringLiteral("<span style='color:@textMuted'>%1</span>&nbsp;&nbsp;<b>%2</b>")).arg(label, value.toHtmlEscaped()));
            line->setWordWrap(true);
            line->setObjectName(QStringLiteral("subscriptionRow_") + label);
            addToBody(line);
        }
        // A cancelled subscription has no button. After a successful cancel it is the reload that
        // removes it, once the new status has been read.
        if (entUiText(s, "status") != u"cancelled") {
            auto* cancelButton = new CorvantaButton(QStringLiteral("Annuler l'abonnement"), CorvantaButton::Look::tonal,
                                                    CorvantaRole::color(CorvantaRole::markDanger));
            cancelButton->setObjectName(QStringLiteral("subscriptionCancel"));
            // The state is fixed when the button is built. That is why cancel() calls render() on
            // entering and on leaving the busy state.
            cancelButton->setEnabled(!isBusy() && !loading_);
            connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
            addToBody(cancelButton);
        }
    }
    void cancel() {
        // Checks the same two conditions as the button, so that a call made while a cancel or the
        // first read is running does not open a second confirmation.
        if (isBusy() || loading_) return;
        QPointer<EnterpriseSubscriptionDetailSheet> self(this);
        CorvantaConfirmOptions o;
        o.cancelLabel = QStringLiteral("Non");
        o.destructive = true;
        showCorvantaConfirmDialog(this, QStringLiteral("Annuler l'abonnement ?"), QStringLiteral("Oui"), [self](std::optional<bool> yes) {
            // A dialog closed without an answer gives no value, which counts as a refusal. The
            // sheet may also have gone while the question was open.
            if (!self || !yes.value_or(false)) return;
            // The work receives a finished callback and must call it on success and on failure
            // alike, or the sheet would stay busy. It is called before the branch below for that
            // reason, and so that the render() after a failure draws an enabled button.
            self->runBusy([self](Finished finished) {
                self->render();
                PlatformActionArgs args;
                args.id = QJsonValue(self->id_);
                PlatformSubscriptionsApi::instance().postAction(QStringLiteral("cancel"), args, self, [self, finished](ApiActionResult r) {
                    if (!self) return;
                    finished();
                    if (r.success) {
                        if (self->changed_) self->changed_();
                        // Reads the subscription again instead of editing shown_, so the status
                        // and remaining days come from the service. No render() is needed here,
                        // since the answer triggers one.
                        self->load();
                        Snack::success(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Annulé"));
                    } else {
                        self->render();
                        Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
                    }
                });
            });
        }, o);
    }

    qint64 id_;
    // row_ is not written after construction; shown_ is the row or the last detail read.
    QJsonObject row_, shown_;
    std::function<void()> changed_;
    // True until the first answer, whether it succeeded or not. Cancelling is blocked meanwhile,
    // so the operator does not act on a row whose detail is still on its way.
    bool loading_ = true;
    QString loadError_;
};
} // namespace

// ---------------------------------------------------------------- billing

namespace {
// A card of the kit's look for the tab's own blocks.
CorvantaBox* billingTabCard() {
    CorvantaDecoration d = CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::hero);
    d.border = CorvantaRole::color(CorvantaRole::borderSubtle);
    d.borderWidth = 1;
    return new CorvantaBox(d);
}
} // namespace

// Lays out a summary card, then the three sections in the order of the table below. The lists are
// read only during construction, apart from the copies taken for the row clicks; the tenant and
// its meta are kept because the creation and detail requests need them later.
EnterpriseBillingTab::EnterpriseBillingTab(qint64 enterpriseId, const QJsonObject& e, const QJsonObject& meta,
                                           const QList<QJsonObject>& subscriptions, const QList<QJsonObject>& payments,
                                           const QList<QJsonObject>& invoices, std::function<void()> changed, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), enterprise_(e), meta_(meta), changed_(std::move(changed)) {
    using R = CorvantaRole;
    setObjectName(QStringLiteral("enterpriseBillingTab"));
    // The detail page scrolls; the tab is as tall as its content.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    auto* summary = billingTabCard();
    summary->setObjectName(QStringLiteral("billingSummary"));
    auto* sl = new QVBoxLayout(summary);
    sl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    sl->addWidget(sheetHeading(QStringLiteral("Résumé facturation"), summary));
    const bool trial = entUiText(e, "subscription_status") == u"trial";
    // The date follows the status: a trial shows trial_ends_at, any other status shows
    // subscription_ends_at. When the latter reads as a dash, the next line tries the trial's date,
    // still under the label "Fin abonnement".
    QString end = platformDate(e.value(trial ? u"trial_ends_at" : u"subscription_ends_at"));
    if (!trial && end == u"—") end = platformDate(e.value(u"trial_ends_at"));
    for (const auto& [label, value] : QList<QPair<QString, QString>>{{"Statut", entUiText(e, "subscription_status_label")},
                                                                     {"Plan actuel", entUiText(e, "plan_name", QStringLiteral("—"))},
                                                                     {trial ? "Fin essai" : "Fin abonnement", end}}) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label, summary);
        l->setFixedWidth(120);
        l->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        auto* v = new QLabel(value, summary);
        v->setObjectName(QStringLiteral("billingSummary_") + label);
        v->setStyleSheet("font-weight:700");
        row->addWidget(l);
        row->addWidget(v, 1);
        sl->addLayout(row);
    }
    col->addWidget(summary);
    // The tenant's symbol, used for a payment that has an amount but no label of its own.
    const QString sym = entUiText(e, "currency_symbol", QStringLiteral("€"));
    // The position in this table is the section number that openCreate() and openDetail() branch
    // on: 0 subscriptions, 1 payments, 2 invoices. Reordering or inserting an entry means changing
    // those branches, the card mapping and the loop bound too. The rows pointers refer to the
    // constructor's arguments, so they must not be kept in a callback.
    const struct {
        const char* key;
        QString title, empty, create;
        const QList<QJsonObject>* rows;
        const Route<PlatformSheetRequest>* createRoute;
    } sections[] = {
        {"subscriptions", "Abonnements", "Aucun abonnement enregistré pour cette entreprise.", "Créer un abonnement", &subscriptions,
         &PlatformRoutes::createSubscription},
        {"payments", "Paiements licences", "Aucun paiement licence. Enregistrez un encaissement ou un lien SingPay.", "Nouveau paiement", &payments,
         &PlatformRoutes::createPayment},
        {"invoices", "Factures SaaS", "Aucune facture SaaS pour cette entreprise.", "Créer une facture", &invoices, &PlatformRoutes::createInvoice},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& sec = sections[i];
        // A creation sheet of the billing back office shows once that area installed it.
        const bool canCreate = ScreenRegistry::has(*sec.createRoute);
        auto* head = new QHBoxLayout;
        auto* t = sheetHeading(QStringLiteral("%1 (%2)").arg(sec.title).arg(sec.rows->size()), this);
        t->setObjectName(QStringLiteral("billingSectionTitle_") + QLatin1String(sec.key));
        head->addWidget(t, 1);
        // Without an installed creation sheet the section still lists its rows, but neither this
        // button nor the one in the empty card is built, so no button leads nowhere.
        if (canCreate) {
            auto* add = new CorvantaButton(QStringLiteral("Ajouter"), CorvantaButton::Look::ghost, R::color(R::accent), this);
            add->setObjectName(QStringLiteral("billingAdd_") + QLatin1String(sec.key));
            connect(add, &QPushButton::clicked, this, [this, i] { openCreate(i); });
            head->addWidget(add);
        }
        col->addLayout(head);
        // An empty section gets a card with a note and, where creation is possible, a second
        // button for the same action; the continue then skips the list.
        if (sec.rows->isEmpty()) {
            auto* card = billingTabCard();
            auto* cl = new QVBoxLayout(card);
            cl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
            auto* text = sheetNote(sec.empty, card);
            text->setObjectName(QStringLiteral("billingEmpty_") + QLatin1String(sec.key));
            text->setAlignment(Qt::AlignHCenter);
            cl->addWidget(text);
            if (canCreate) {
                auto* b = new CorvantaButton(sec.create, CorvantaButton::Look::filled, R::color(R::accent), card);
                b->setObjectName(QStringLiteral("billingCreate_") + QLatin1String(sec.key));
                connect(b, &QPushButton::clicked, this, [this, i] { openCreate(i); });
                cl->addWidget(b, 0, Qt::AlignCenter);
            }
            col->addWidget(card);
            continue;
        }
        QList<RowCard> cards;
        for (const QJsonObject& r : *sec.rows) {
            const QString status = entUiText(r, "status");
            RowCard c;
            if (i == 0) {
                c.title = entUiText(r, "plan_name", QStringLiteral("Plan"));
                // The period label is preferred; a subscription without one shows its end date
                // alone.
                c.subtitle = entUiPresent(r.value(u"period_label")) ? entUiText(r, "period_label") : platformDate(r.value(u"ends_at"));
                c.trailing = entUiText(r, "amount_label");
                c.status = PlatformStatus::subscription().status(status, entUiText(r, "status_label"));
                c.icon = LucideIcons::repeat;
            } else if (i == 1) {
                // Same fallback as in the subscription sheet, but with the tenant's symbol: an
                // amount of 25 and the symbol "€" give "25 €".
                c.title = entUiPresent(r.value(u"amount_label")) ? entUiText(r, "amount_label") : entUiText(r, "amount") + u' ' + sym;
                c.subtitle = entUiText(r, "payment_method_label");
                if (entUiPresent(r.value(u"reference"))) c.subtitle += QStringLiteral(" · ") + entUiText(r, "reference");
                c.trailing = platformDate(r.value(u"date_label"));
                c.status = PlatformStatus::payment().status(status, entUiText(r, "status_label"));
                c.icon = LucideIcons::creditCard;
            } else {
                c.title = entUiText(r, "invoice_number", QStringLiteral("—"));
                c.subtitle = QStringLiteral("Échéance ") + platformDate(r.value(u"due_date"));
                c.trailing = entUiText(r, "total_label");
                c.status = PlatformStatus::invoice().status(status, entUiText(r, "status_label"));
                c.icon = LucideIcons::fileText;
            }
            cards << c;
        }
        auto* column = new CardColumn(QStringLiteral("billingRows_") + QLatin1String(sec.key));
        column->setCards(cards);
        // Copied by value because sec.rows points to a constructor argument that may be gone by
        // the time a card is opened. The cards were added in the same order, so the card's index
        // is also the index in this copy.
        const QList<QJsonObject> rows = *sec.rows;
        connect(column, &KitListView::rowOpened, this, [this, i, rows](int row) {
            if (row >= 0 && row < rows.size()) openDetail(i, rows[row]);
        });
        col->addWidget(column);
    }
}

// Subscriptions open at once with the detail's meta. Payments and invoices first fetch their list,
// only for its filter options, and open the sheet when the answer arrives, failed or not.
void EnterpriseBillingTab::openCreate(int section) {
    PlatformSheetRequest request;
    request.enterpriseId = id_;
    request.enterprise = enterprise_;
    request.meta = meta_;
    QPointer<EnterpriseBillingTab> self(this);
    // Shared by the three sheets. Closing without saving gives no value, which counts as nothing
    // written, and the lists are then left as they are.
    auto done = [self](std::optional<bool> written) {
        // A hand-recorded payment and a payment link both change the lists.
        if (self && written.value_or(false) && self->changed_) self->changed_();
    };
    if (section == 0) {
        ScreenRegistry::openIfInstalled(this, PlatformRoutes::createSubscription, request, done);
        return;
    }
    // The sheets offer the list's own filter options; the detail's meta stands in when they fail.
    auto open = [self, section, done](PlatformSheetRequest req, const std::optional<QJsonObject>& filters, const QString& error) {
        if (!self) return;
        // The sheet still opens; the operator learns why its choices may be short.
        if (!error.isEmpty()) Snack::failure(self->window(), error);
        // Filter keys overwrite the meta's keys of the same name and the others stay: meta {plans,
        // methods} with filters {methods} keeps plans and takes the new methods. When the read
        // fails, a payment keeps the tenant's meta, while an invoice goes out with an empty one.
        if (filters)
            for (auto it = filters->begin(); it != filters->end(); ++it) req.meta.insert(it.key(), it.value());
        else if (section == 2)
            req.meta = {};
        ScreenRegistry::openIfInstalled(self, section == 1 ? PlatformRoutes::createPayment : PlatformRoutes::createInvoice, req, done);
    };
    if (section == 1) {
        PlatformPaymentsQuery q;
        // The answer's rows are not used, only its filters, so one row per page keeps the read
        // small.
        q.perPage = 1;
        PlatformPaymentsApi::instance().fetchList(q, this, [open, request](PlatformRead<PlatformPaymentsListResult> r) {
            // Turns the read into the two inputs of open: filters and an empty error on success,
            // no filters and a message on failure. The message falls back to "Erreur", so a
            // failure is not mistaken for a success by the isEmpty() test.
            open(request, r.ok() ? std::optional<QJsonObject>(r.data->filters) : std::nullopt, r.ok() ? QString() : r.error.value_or(QStringLiteral("Erreur")));
        });
    } else {
        PlatformInvoicesQuery q;
        q.perPage = 1;
        PlatformInvoicesApi::instance().fetchList(q, this, [open, request](PlatformRead<PlatformInvoicesListResult> r) {
            open(request, r.ok() ? std::optional<QJsonObject>(r.data->filters) : std::nullopt, r.ok() ? QString() : r.error.value_or(QStringLiteral("Erreur")));
        });
    }
}

void EnterpriseBillingTab::openDetail(int section, const QJsonObject& row) {
    const qint64 id = ProductsParse::integer(row.value(u"id"));
    // A row without a positive id cannot be looked up, so the click is ignored.
    if (id <= 0) return;
    if (section == 0) return openSubscription(row);
    PlatformSheetRequest request;
    request.enterpriseId = id_;
    request.enterprise = enterprise_;
    request.meta = meta_;
    // The clicked row travels with the request, beside the tenant and its meta.
    request.row = row;
    QPointer<EnterpriseBillingTab> self(this);
    ScreenRegistry::openIfInstalled(this, section == 1 ? PlatformRoutes::paymentDetail : PlatformRoutes::invoiceDetail, request,
                                    [self](std::optional<bool> written) {
                                        if (self && written.value_or(false) && self->changed_) self->changed_();
                                    });
}

void EnterpriseBillingTab::openSubscription(const QJsonObject& row) {
    const qint64 id = ProductsParse::integer(row.value(u"id"));
    if (id <= 0) return;
    // The sheet gets its own copy of the callback and not a pointer to the tab, so a cancel can
    // still report its change if the tab has been replaced in the meantime. The callback must
    // therefore not depend on this tab being alive.
    const auto changed = changed_;
    Sheet::open<bool>(this, Sheet::Kind::form, [id, row, changed](CorvantaModalRoute* route) {
        return new EnterpriseSubscriptionDetailSheet(id, row, changed, route);
    }, [](std::optional<bool>) {});
}

// ---------------------------------------------------------------- alerts

QString enterpriseUnreadLine(int count) {
    // The plural starts at two, as French has it: 0 gives "0 non lue", 1 gives "1 non lue" and 2
    // gives "2 non lues".
    return QStringLiteral("%1 non lue%2").arg(count).arg(count >= 2 ? QStringLiteral("s") : QString());
}

// Two layouts share one creation button. With no alerts it sits centred under a note and the
// constructor returns early; otherwise it ends a header line above the cards. The unread count and
// the cards are computed here from alerts_ and do not follow later changes.
EnterpriseAlertsTab::EnterpriseAlertsTab(qint64 enterpriseId, const QString& enterpriseName, const QList<QJsonObject>& alerts,
                                         std::function<void()> changed, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), name_(enterpriseName), alerts_(alerts), changed_(std::move(changed)) {
    using R = CorvantaRole;
    setObjectName(QStringLiteral("enterpriseAlertsTab"));
    // The detail page scrolls; the tab is as tall as its content.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    auto* create = new CorvantaButton(alerts_.isEmpty() ? QStringLiteral("Créer une alerte") : QStringLiteral("Alerte"),
                                      CorvantaButton::Look::filled, R::color(R::accent));
    create->setObjectName(alerts_.isEmpty() ? QStringLiteral("alertsTabCreate") : QStringLiteral("alertsTabFab"));
    if (!alerts_.isEmpty()) create->setLeadingIcon(LucideIcons::plus, 16);
    connect(create, &QPushButton::clicked, this, &EnterpriseAlertsTab::openCreate);
    // Buttons in this list are switched off together by setBusy(). A new button that starts a
    // write belongs here too.
    guarded_ << create;
    if (alerts_.isEmpty()) {
        auto* t = sheetHeading(QStringLiteral("Aucune alerte"));
        t->setObjectName(QStringLiteral("alertsTabEmpty"));
        t->setAlignment(Qt::AlignHCenter);
        auto* s = sheetNote(QStringLiteral("Les alertes churn, quota ou paiement apparaîtront ici."));
        s->setAlignment(Qt::AlignHCenter);
        col->addWidget(corvantaIcon(LucideIcons::bellOff, 40, R::color(R::textSubtle)), 0, Qt::AlignCenter);
        col->addWidget(t);
        col->addWidget(s);
        col->addWidget(create, 0, Qt::AlignCenter);
        return;
    }
    int unread = 0;
    // Each alert adds 1 when it is not read and 0 when it is: read, unread, unread gives 2.
    for (const QJsonObject& a : alerts_) unread += !enterpriseAlertIsRead(a.value(u"is_read"));
    auto* head = new QHBoxLayout;
    head->setSpacing(CorvantaSpace::sm);
    // Added even when its text is empty, because its stretch takes the free width and keeps the
    // buttons at the end of the header.
    auto* line = new CorvantaText(unread > 0 ? enterpriseUnreadLine(unread) : QString(), CorvantaType::font(TypeStyle::bodyStrong),
                                  R::color(R::textPrimary));
    line->setObjectName(QStringLiteral("alertsTabUnread"));
    head->addWidget(line, 1, Qt::AlignVCenter);
    if (unread > 0) {
        auto* all = new CorvantaButton(QStringLiteral("Tout marquer lu"), CorvantaButton::Look::ghost, R::color(R::accent));
        all->setObjectName(QStringLiteral("alertsTabMarkAll"));
        connect(all, &QPushButton::clicked, this, &EnterpriseAlertsTab::markAllRead);
        guarded_ << all;
        head->addWidget(all);
    }
    head->addWidget(create);
    col->addLayout(head);
    QList<RowCard> cards;
    for (const QJsonObject& a : alerts_) {
        const bool read = enterpriseAlertIsRead(a.value(u"is_read"));
        // An alert without a severity takes the status of a medium one, so its badge and, when
        // unread, its border still have a tone.
        const QString severity = entUiPresent(a.value(u"severity")) ? entUiText(a, "severity") : QStringLiteral("medium");
        QStringList lines;
        if (const QString m = entUiText(a, "message"); entUiPresent(a.value(u"message")) && !m.isEmpty()) lines << m;
        // The hint to tap is added to the date of an unread alert only, matching what the click
        // handler below accepts.
        lines << (read ? platformDate(a.value(u"created_at"))
                       : platformDate(a.value(u"created_at")) + QStringLiteral(" · Appuyer pour marquer lu"));
        RowCard c{entUiText(a, "title"), lines.join(u'\n')};
        c.icon = platformAlertTypeIcon(entUiText(a, "type"));
        c.status = PlatformStatus::severity().status(severity, entUiText(a, "severity_label"));
        c.badge = Status::neutral(entUiText(a, "type_label", entUiText(a, "type")));
        c.chevron = false;
        if (!read) {
            // Uses the tone of the status set above, so the status must be assigned before this
            // line.
            c.borderTone = c.status.tone;
            c.actions = {CardAction{QStringLiteral("mark_read"), LucideIcons::check, QStringLiteral("Marquer lu"), Tone::accent}};
        }
        cards << c;
    }
    auto* column = new CardColumn(QStringLiteral("alertsTabCards"));
    column->setCards(cards);
    // A tap on an unread alert, or its mark, marks it read; a read one does nothing.
    const auto mark = [this](int row) {
        if (row < 0 || row >= alerts_.size() || busy_ || enterpriseAlertIsRead(alerts_[row].value(u"is_read"))) return;
        markRead(alerts_[row]);
    };
    connect(column, &KitListView::rowOpened, this, mark);
    connect(column, &KitListView::actionTriggered, this, [mark](int row, const QString&) { mark(row); });
    col->addWidget(column);
}

// Sets the flag and the buttons together: the flag stops taps on cards and calls from code, the
// disabled buttons show the operator that a write is running.
void EnterpriseAlertsTab::setBusy(bool busy) {
    busy_ = busy;
    for (QPushButton* b : guarded_) b->setEnabled(!busy);
}

// Marks one alert on the service and leaves alerts_ as it is, so the card keeps its unread look
// until the changed callback brings new data. Success shows no message; a failure is reported and
// the alert can be tapped again.
void EnterpriseAlertsTab::markRead(const QJsonObject& alert) {
    const qint64 id = ProductsParse::integer(alert.value(u"id"));
    if (id <= 0 || busy_) return;
    setBusy(true);
    PlatformActionArgs args;
    args.id = QJsonValue(id);
    QPointer<EnterpriseAlertsTab> self(this);
    PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_read"), args, this, [self](ApiActionResult r) {
        if (!self) return;
        // Released before the outcome is handled, so a failure leaves the tab usable. It also has
        // to precede the changed callback, which may replace this tab.
        self->setBusy(false);
        if (r.success) {
            if (self->changed_) self->changed_();
        } else {
            Snack::failure(self->window(), r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        }
    });
}

void EnterpriseAlertsTab::markAllRead() {
    if (busy_) return;
    setBusy(true);
    PlatformActionArgs args;
    // Sends the tenant's id as a field and no alert id, which ties the request to this tenant.
    args.fields = {{"enterprise_id", id_}};
    QPointer<EnterpriseAlertsTab> self(this);
    PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_all_read"), args, this, [self](ApiActionResult r) {
        if (!self) return;
        self->setBusy(false);
        if (r.success) {
            // Shown on the window and before the changed callback, so the message does not depend
            // on a tab that the callback may replace.
            Snack::success(self->window(), r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Alertes marquées comme lues"));
            if (self->changed_) self->changed_();
        } else {
            Snack::failure(self->window(), r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        }
    });
}

// Reads the alert list for its severity and type options, then opens the creation sheet with this
// tenant as its single choice.
void EnterpriseAlertsTab::openCreate() {
    if (busy_) return;
    PlatformAlertsQuery q;
    q.perPage = 1;
    QPointer<EnterpriseAlertsTab> self(this);
    PlatformAdminAlertsApi::instance().fetchList(q, this, [self](PlatformRead<PlatformAlertsListResult> r) {
        if (!self) return;
        // A failed read is not reported: the filters become an empty object, both option lists
        // come out empty, and the sheet opens all the same.
        const QJsonObject filters = r.ok() ? r.data->filters : QJsonObject{};
        const QList<QJsonObject> enterprises{QJsonObject{{"id", self->id_}, {"name", self->name_}}};
        // Copied so that an alert created after this tab has gone still reports its change; the
        // closing callback uses nothing else from the tab.
        const auto changed = self->changed_;
        CreatePlatformAlertSheet::open(self, enterprises, billingTabObjects(filters.value(u"severities")),
                                       billingTabObjects(filters.value(u"types")), self->id_, [changed](std::optional<bool> created) {
                                           if (created.value_or(false) && changed) changed();
                                       });
    });
}
