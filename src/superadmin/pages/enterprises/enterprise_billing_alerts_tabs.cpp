#include "superadmin/pages/enterprises/enterprise_billing_alerts_tabs.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QRgb billingTabSubscriptionColor(const QString& s) {
    return s == u"active" ? CorvantaRole::markSuccess : s == u"trialing" ? CorvantaRole::markInfo : s == u"past_due" ? CorvantaRole::markWarning : s == u"cancelled" ? CorvantaRole::textMuted : CorvantaRole::accent;
}
QRgb billingTabPaymentColor(const QString& s) {
    return s == u"completed" ? CorvantaRole::markSuccess : s == u"pending" ? CorvantaRole::markWarning : s == u"failed" ? CorvantaRole::markDanger : CorvantaRole::textMuted;
}
QRgb billingTabInvoiceColor(const QString& s) {
    return s == u"paid" ? CorvantaRole::markSuccess : s == u"sent" ? CorvantaRole::markInfo : s == u"overdue" ? CorvantaRole::markDanger : s == u"draft" ? CorvantaRole::textMuted
         : s == u"cancelled" ? CorvantaRole::textSubtle : CorvantaRole::accent;
}
QRgb alertsTabSeverityColor(const QString& s) {
    return s == u"critical" ? CorvantaRole::markDanger : s == u"high" ? CorvantaRole::markWarning : s == u"low" ? CorvantaRole::textMuted : CorvantaRole::accent;
}
QLabel* billingTabBadge(const QString& text, QRgb color, QWidget* parent) {
    const QColor c(color);
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;background:rgba(%2,%3,%4,30);border-radius:8px;padding:@space.xxs @space.sm;font-size:@overline;font-weight:700")
                         .arg(c.name()).arg(c.red()).arg(c.green()).arg(c.blue())));
    return l;
}
QList<QJsonObject> billingTabObjects(const QJsonValue& v) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

// The subscription of one row, with its cancel.
class EnterpriseSubscriptionDetailSheet : public QWidget {
public:
    EnterpriseSubscriptionDetailSheet(qint64 id, const QJsonObject& row, std::function<void()> changed, CorvantaModalRoute* route)
        : id_(id), row_(row), changed_(std::move(changed)), route_(route) {
        setObjectName(QStringLiteral("enterpriseSubscriptionSheet"));
        col_ = new QVBoxLayout(this);
        render();
        load();
    }

private:
    void load() {
        QPointer<EnterpriseSubscriptionDetailSheet> self(this);
        PlatformSubscriptionsApi::instance().fetchDetail(id_, this, [self](PlatformRead<PlatformSubscriptionDetailResult> r) {
            if (!self) return;
            self->loading_ = false;
            self->shown_ = r.ok() ? r.data->subscription : self->row_;
            self->loadError_ = r.ok() ? QString() : r.error.value_or(QStringLiteral("Erreur"));
            self->render();
        });
    }
    void render() {
        entUiClearLayout(col_);
        if (loading_ && shown_.isEmpty()) {
            col_->addWidget(new QLabel(QStringLiteral("Chargement…"), this), 0, Qt::AlignCenter);
            return;
        }
        const QJsonObject& s = shown_;
        col_->addWidget(entUiTitle(entUiText(s, "plan_name", QStringLiteral("Abonnement")), this, 17));
        const QString amount = entUiPresent(s.value(u"amount_label"))
                                   ? entUiText(s, "amount_label")
                                   : entUiText(s, "amount") + u' ' + entUiText(s, "currency_symbol", QStringLiteral("€"));
        QList<QPair<QString, QString>> rows{{"Statut", entUiText(s, "status_label", entUiText(s, "status"))},
                                            {"Cycle", entUiText(s, "billing_cycle_label")},
                                            {"Montant", amount},
                                            {"Période", entUiText(s, "period_label")}};
        if (s.contains(u"days_until_end")) rows.append({"Jours restants", entUiText(s, "days_until_end")});
        if (!loadError_.isEmpty()) {
            // The list's row is shown, and why the detail is missing.
            auto* e = new QLabel(loadError_, this);
            e->setObjectName(QStringLiteral("subscriptionLoadError"));
            e->setWordWrap(true);
            e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@materialRed700")));
            col_->addWidget(e);
        }
        for (const auto& [label, value] : rows) {
            auto* line = new QLabel(CorvantaStyle::themed(QStringLiteral("<span style='color:@textMuted'>%1</span>&nbsp;&nbsp;<b>%2</b>")).arg(label, value.toHtmlEscaped()), this);
            line->setObjectName(QStringLiteral("subscriptionRow_") + label);
            col_->addWidget(line);
        }
        if (entUiText(s, "status") != u"cancelled") {
            auto* cancelButton = entUiButton(QStringLiteral("subscriptionCancel"), QStringLiteral("Annuler l'abonnement"), CorvantaRole::markDanger, false, this);
            cancelButton->setEnabled(!busy_);
            connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
            col_->addWidget(cancelButton);
        }
        auto* close = entUiButton(QStringLiteral("subscriptionClose"), QStringLiteral("Fermer"), CorvantaRole::accent, true, this);
        connect(close, &QPushButton::clicked, this, [this] {
            if (route_) route_->closeWithoutValue();
        });
        col_->addWidget(close);
        col_->addStretch();
    }
    void cancel() {
        if (busy_) return;
        QPointer<EnterpriseSubscriptionDetailSheet> self(this);
        CorvantaConfirmOptions o;
        o.cancelLabel = QStringLiteral("Non");
        o.destructive = true;
        showCorvantaConfirmDialog(this, QStringLiteral("Annuler l'abonnement ?"), QStringLiteral("Oui"), [self](std::optional<bool> yes) {
            if (!self || !yes.value_or(false) || self->busy_) return;
            self->busy_ = true;
            self->render();
            PlatformActionArgs args;
            args.id = QJsonValue(self->id_);
            PlatformSubscriptionsApi::instance().postAction(QStringLiteral("cancel"), args, self, [self](ApiActionResult r) {
                if (!self) return;
                self->busy_ = false;
                if (r.success) {
                    if (self->changed_) self->changed_();
                    self->load();
                    entUiSnack(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Annulé"));
                } else {
                    self->render();
                    entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
                }
            });
        }, o);
    }

    qint64 id_;
    QJsonObject row_, shown_;
    std::function<void()> changed_;
    CorvantaModalRoute* route_;
    bool loading_ = true, busy_ = false;
    QString loadError_;
    QVBoxLayout* col_;
};
} // namespace

// ---------------------------------------------------------------- billing

EnterpriseBillingTab::EnterpriseBillingTab(qint64 enterpriseId, const QJsonObject& e, const QJsonObject& meta,
                                           const QList<QJsonObject>& subscriptions, const QList<QJsonObject>& payments,
                                           const QList<QJsonObject>& invoices, std::function<void()> changed, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), enterprise_(e), meta_(meta), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("enterpriseBillingTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    auto* summary = new PlatformWhiteCard(content, 16);
    summary->setObjectName(QStringLiteral("billingSummary"));
    auto* sl = new QVBoxLayout(summary);
    sl->addWidget(entUiTitle(QStringLiteral("Résumé facturation"), summary));
    const bool trial = entUiText(e, "subscription_status") == u"trial";
    QString end = enterpriseShortDate(e.value(trial ? u"trial_ends_at" : u"subscription_ends_at"));
    if (!trial && end == u"—") end = enterpriseShortDate(e.value(u"trial_ends_at"));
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
    const QString sym = entUiText(e, "currency_symbol", QStringLiteral("€"));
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
        auto* t = entUiTitle(QStringLiteral("%1 (%2)").arg(sec.title).arg(sec.rows->size()), content, 14);
        t->setObjectName(QStringLiteral("billingSectionTitle_") + QLatin1String(sec.key));
        head->addWidget(t, 1);
        if (canCreate) {
            auto* add = new QPushButton(QStringLiteral("Ajouter"), content);
            add->setObjectName(QStringLiteral("billingAdd_") + QLatin1String(sec.key));
            add->setFlat(true);
            connect(add, &QPushButton::clicked, this, [this, i] { openCreate(i); });
            head->addWidget(add);
        }
        col->addLayout(head);
        if (sec.rows->isEmpty()) {
            auto* card = new PlatformWhiteCard(content, 14);
            auto* cl = new QVBoxLayout(card);
            auto* text = new QLabel(sec.empty, card);
            text->setObjectName(QStringLiteral("billingEmpty_") + QLatin1String(sec.key));
            text->setAlignment(Qt::AlignCenter);
            text->setWordWrap(true);
            text->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
            cl->addWidget(text);
            if (canCreate) {
                auto* b = entUiButton(QStringLiteral("billingCreate_") + QLatin1String(sec.key), sec.create, CorvantaRole::accent, true, card);
                connect(b, &QPushButton::clicked, this, [this, i] { openCreate(i); });
                cl->addWidget(b, 0, Qt::AlignCenter);
            }
            col->addWidget(card);
            continue;
        }
        for (const QJsonObject& r : *sec.rows) {
            const QString status = entUiText(r, "status");
            QString title, subtitle, right;
            QRgb color;
            if (i == 0) {
                title = entUiText(r, "plan_name", QStringLiteral("Plan"));
                subtitle = entUiPresent(r.value(u"period_label")) ? entUiText(r, "period_label") : enterpriseShortDate(r.value(u"ends_at"));
                right = entUiText(r, "amount_label");
                color = billingTabSubscriptionColor(status);
            } else if (i == 1) {
                title = entUiPresent(r.value(u"amount_label")) ? entUiText(r, "amount_label") : entUiText(r, "amount") + u' ' + sym;
                subtitle = entUiText(r, "payment_method_label");
                if (entUiPresent(r.value(u"reference"))) subtitle += QStringLiteral(" · ") + entUiText(r, "reference");
                right = enterpriseShortDate(r.value(u"date_label"));
                color = billingTabPaymentColor(status);
            } else {
                title = entUiText(r, "invoice_number", QStringLiteral("—"));
                subtitle = QStringLiteral("Échéance ") + enterpriseShortDate(r.value(u"due_date"));
                right = entUiText(r, "total_label");
                color = billingTabInvoiceColor(status);
            }
            const qint64 rowId = ProductsParse::integer(r.value(u"id"));
            auto* tile = new EntUiTapCard([this, i, r] { openDetail(i, r); }, content, 14);
            tile->setObjectName(QStringLiteral("billingRow_%1_%2").arg(QLatin1String(sec.key)).arg(rowId));
            auto* tl = new QHBoxLayout(tile);
            auto* texts = new QVBoxLayout;
            auto* tt = new QLabel(title, tile);
            tt->setObjectName(QStringLiteral("billingRowTitle"));
            tt->setStyleSheet("font-weight:700");
            auto* st = new QLabel(subtitle, tile);
            st->setObjectName(QStringLiteral("billingRowSubtitle"));
            st->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
            texts->addWidget(tt);
            texts->addWidget(st);
            texts->addWidget(billingTabBadge(entUiText(r, "status_label", status), color, tile), 0, Qt::AlignLeft);
            tl->addLayout(texts, 1);
            tl->addWidget(new QLabel(right, tile));
            tl->addWidget(new QLabel(QStringLiteral("›"), tile));
            col->addWidget(tile);
        }
    }
    col->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void EnterpriseBillingTab::openCreate(int section) {
    PlatformSheetRequest request;
    request.enterpriseId = id_;
    request.enterprise = enterprise_;
    request.meta = meta_;
    QPointer<EnterpriseBillingTab> self(this);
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
        if (!error.isEmpty()) entUiSnack(self->window(), error, CorvantaRole::snackError);
        if (filters)
            for (auto it = filters->begin(); it != filters->end(); ++it) req.meta.insert(it.key(), it.value());
        else if (section == 2)
            req.meta = {};
        ScreenRegistry::openIfInstalled(self, section == 1 ? PlatformRoutes::createPayment : PlatformRoutes::createInvoice, req, done);
    };
    if (section == 1) {
        PlatformPaymentsQuery q;
        q.perPage = 1;
        PlatformPaymentsApi::instance().fetchList(q, this, [open, request](PlatformRead<PlatformPaymentsListResult> r) {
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
    if (id <= 0) return;
    if (section == 0) return openSubscription(row);
    PlatformSheetRequest request;
    request.enterpriseId = id_;
    request.enterprise = enterprise_;
    request.meta = meta_;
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
    const auto changed = changed_;
    Sheet::open<bool>(this, Sheet::Kind::form, [id, row, changed](CorvantaModalRoute* route) {
        return new EnterpriseSubscriptionDetailSheet(id, row, changed, route);
    }, [](std::optional<bool>) {});
}

// ---------------------------------------------------------------- alerts

QString enterpriseUnreadLine(int count) {
    return QStringLiteral("%1 non lue%2").arg(count).arg(count >= 2 ? QStringLiteral("s") : QString());
}

EnterpriseAlertsTab::EnterpriseAlertsTab(qint64 enterpriseId, const QString& enterpriseName, const QList<QJsonObject>& alerts,
                                         std::function<void()> changed, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), name_(enterpriseName), alerts_(alerts), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("enterpriseAlertsTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (alerts_.isEmpty()) {
        outer->addStretch();
        auto* icon = new QLabel(QStringLiteral("🔕"), this);
        icon->setStyleSheet(CorvantaStyle::themed("font-size:40px;color:@textSubtle"));
        outer->addWidget(icon, 0, Qt::AlignCenter);
        auto* t = entUiTitle(QStringLiteral("Aucune alerte"), this);
        t->setObjectName(QStringLiteral("alertsTabEmpty"));
        t->setAlignment(Qt::AlignCenter);
        outer->addWidget(t);
        auto* s = new QLabel(QStringLiteral("Les alertes churn, quota ou paiement apparaîtront ici."), this);
        s->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        s->setAlignment(Qt::AlignCenter);
        outer->addWidget(s);
        auto* create = entUiButton(QStringLiteral("alertsTabCreate"), QStringLiteral("Créer une alerte"), CorvantaRole::accent, true, this);
        connect(create, &QPushButton::clicked, this, &EnterpriseAlertsTab::openCreate);
        guarded_ << create;
        outer->addWidget(create, 0, Qt::AlignCenter);
        outer->addStretch();
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    int unread = 0;
    for (const QJsonObject& a : alerts_) unread += !enterpriseAlertIsRead(a.value(u"is_read"));
    if (unread > 0) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(enterpriseUnreadLine(unread), content);
        l->setObjectName(QStringLiteral("alertsTabUnread"));
        l->setStyleSheet("font-weight:700");
        row->addWidget(l);
        row->addStretch();
        auto* all = new QPushButton(QStringLiteral("Tout marquer lu"), content);
        all->setObjectName(QStringLiteral("alertsTabMarkAll"));
        all->setFlat(true);
        connect(all, &QPushButton::clicked, this, &EnterpriseAlertsTab::markAllRead);
        guarded_ << all;
        row->addWidget(all);
        col->addLayout(row);
    }
    for (const QJsonObject& a : alerts_) {
        const bool read = enterpriseAlertIsRead(a.value(u"is_read"));
        const QString severity = entUiPresent(a.value(u"severity")) ? entUiText(a, "severity") : QStringLiteral("medium");
        const QColor c(alertsTabSeverityColor(severity));
        auto* card = new EntUiTapCard([this, a, read] { if (!read && !busy_) markRead(a); }, content, 14);
        card->setObjectName(QStringLiteral("alertsTabCard_%1").arg(ProductsParse::integer(a.value(u"id"))));
        card->setProperty("unread", !read);
        if (read) {
            card->setBorder(QColor(CorvantaRole::borderSubtle), 1);
            card->setCursor(Qt::ArrowCursor);
        } else {
            QColor b = c;
            b.setAlphaF(0.45);
            card->setBorder(b, 1.5);
        }
        auto* cl = new QVBoxLayout(card);
        auto* top = new QHBoxLayout;
        top->addWidget(billingTabBadge(entUiText(a, "type_label", entUiText(a, "type")) + QStringLiteral(" · ") +
                                           entUiText(a, "severity_label", severity), c.rgba(), card));
        top->addStretch();
        if (!read) {
            auto* dot = new QLabel(QStringLiteral("●"), card);
            dot->setObjectName(QStringLiteral("alertsTabDot"));
            dot->setStyleSheet("color:#F44336");
            top->addWidget(dot);
        }
        cl->addLayout(top);
        cl->addWidget(entUiTitle(entUiText(a, "title"), card, 14));
        if (const QString m = entUiText(a, "message"); entUiPresent(a.value(u"message")) && !m.isEmpty()) {
            auto* ml = new QLabel(m, card);
            ml->setObjectName(QStringLiteral("alertsTabMessage"));
            ml->setWordWrap(true);
            ml->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
            cl->addWidget(ml);
        }
        auto* bottom = new QHBoxLayout;
        auto* date = new QLabel(enterpriseShortDate(a.value(u"created_at")), card);
        date->setStyleSheet(CorvantaStyle::themed("color:@textSubtle;font-size:@caption"));
        bottom->addWidget(date);
        bottom->addStretch();
        if (!read) {
            auto* hint = new QLabel(QStringLiteral("Appuyer pour marquer lu"), card);
            hint->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;font-size:@caption").arg(c.name())));
            bottom->addWidget(hint);
        }
        cl->addLayout(bottom);
        col->addWidget(card);
    }
    col->addStretch();
    auto* fab = entUiButton(QStringLiteral("alertsTabFab"), QStringLiteral("+ Alerte"), CorvantaRole::accent, true, content);
    connect(fab, &QPushButton::clicked, this, &EnterpriseAlertsTab::openCreate);
    guarded_ << fab;
    col->addWidget(fab, 0, Qt::AlignRight);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void EnterpriseAlertsTab::setBusy(bool busy) {
    busy_ = busy;
    for (QPushButton* b : guarded_) b->setEnabled(!busy);
}

void EnterpriseAlertsTab::markRead(const QJsonObject& alert) {
    const qint64 id = ProductsParse::integer(alert.value(u"id"));
    if (id <= 0 || busy_) return;
    setBusy(true);
    PlatformActionArgs args;
    args.id = QJsonValue(id);
    QPointer<EnterpriseAlertsTab> self(this);
    PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_read"), args, this, [self](ApiActionResult r) {
        if (!self) return;
        self->setBusy(false);
        if (r.success) {
            if (self->changed_) self->changed_();
        } else {
            entUiSnack(self->window(), r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        }
    });
}

void EnterpriseAlertsTab::markAllRead() {
    if (busy_) return;
    setBusy(true);
    PlatformActionArgs args;
    args.fields = {{"enterprise_id", id_}};
    QPointer<EnterpriseAlertsTab> self(this);
    PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_all_read"), args, this, [self](ApiActionResult r) {
        if (!self) return;
        self->setBusy(false);
        if (r.success) {
            entUiSnack(self->window(), r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Alertes marquées comme lues"));
            if (self->changed_) self->changed_();
        } else {
            entUiSnack(self->window(), r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        }
    });
}

void EnterpriseAlertsTab::openCreate() {
    if (busy_) return;
    PlatformAlertsQuery q;
    q.perPage = 1;
    QPointer<EnterpriseAlertsTab> self(this);
    PlatformAdminAlertsApi::instance().fetchList(q, this, [self](PlatformRead<PlatformAlertsListResult> r) {
        if (!self) return;
        const QJsonObject filters = r.ok() ? r.data->filters : QJsonObject{};
        const QList<QJsonObject> enterprises{QJsonObject{{"id", self->id_}, {"name", self->name_}}};
        const auto changed = self->changed_;
        CreatePlatformAlertSheet::open(self, enterprises, billingTabObjects(filters.value(u"severities")),
                                       billingTabObjects(filters.value(u"types")), self->id_, [changed](std::optional<bool> created) {
                                           if (created.value_or(false) && changed) changed();
                                       });
    });
}
