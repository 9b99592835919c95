#include "superadmin/pages/billing/platform_subscriptions_screen.h"

#include "app/kit/form_sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/billing/create_subscription_sheet.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QColor billingSubscriptionStatusColor(const QString& status) {
    if (status == u"active") return QColor(CorvantaRole::markSuccess);
    if (status == u"trialing") return QColor(CorvantaRole::markInfo);
    if (status == u"past_due") return QColor(CorvantaRole::statusDangerFg);
    return QColor(CorvantaRole::textMuted);
}

std::optional<BillingDaysLeft> billingDaysLeft(const QJsonObject& row) {
    const QJsonValue days = row.value(u"days_until_end");
    const QString status = BillingText::text(row, "status");
    if (days.isUndefined() || days.isNull() || (status != u"active" && status != u"trialing")) return std::nullopt;
    const qint64 n = ProductsParse::integer(days);
    return BillingDaysLeft{n >= 0 ? QStringLiteral("%1 j").arg(n) : QStringLiteral("Expiré"), n < 7 ? 0xFFD32F2Fu : 0xFF64748Bu};
}

PlatformSubscriptionsScreen::PlatformSubscriptionsScreen(QWidget* parent)
    : BillingListScreen({QStringLiteral("subscriptions"), QStringLiteral("Abonnements actifs"),
                         QStringLiteral("Contrats par entreprise — données live"), QStringLiteral("Nouvel abonnement"),
                         QStringLiteral("Entreprise, email, plan…"), QStringLiteral("Aucun abonnement trouvé"), {}, {}},
                        parent) {
    start();
}

void PlatformSubscriptionsScreen::fetchPage(int page, const QString& q, QObject* receiver, PageDone done) {
    PlatformSubscriptionsQuery query;
    query.page = page;
    query.q = q;
    query.status = status_;
    query.billingCycle = cycle_;
    query.flag = flag_;
    query.planId = planId_;
    PlatformSubscriptionsApi::instance().fetchList(query, receiver, std::move(done));
}

void PlatformSubscriptionsScreen::tapTile(const QString& key) {
    if (key == u"expiring") {
        flag_ = flag_ == u"expiring" ? QString() : QStringLiteral("expiring");
        status_.clear();
    } else {
        status_ = status_ == key ? QString() : key;
        flag_.clear();
    }
    load();
}

void PlatformSubscriptionsScreen::setPlanFilter(qint64 planId) {
    planId_ = planId;
    load();
}

void PlatformSubscriptionsScreen::fillHeroExtra(QHBoxLayout* row) {
    const QJsonValue mrr = stats_.value(u"mrr_estimate");
    if (mrr.isUndefined()) return;
    auto* box = new QLabel(CorvantaStyle::themed("<b style='color:@accent;font-size:@font.title3'>%1 €</b><br><span style='color:@textMuted'>MRR est.</span>")
                               .arg(BillingText::asSent(mrr).toHtmlEscaped()));
    box->setObjectName(QStringLiteral("subscriptionsMrr"));
    box->setProperty("mrrText", BillingText::asSent(mrr) + QStringLiteral(" €"));
    box->setStyleSheet(CorvantaStyle::themed("background:@white;border-radius:12px;padding:@space.sm @space.md"));
    row->addWidget(box);
}

void PlatformSubscriptionsScreen::fillStats(QHBoxLayout* row) {
    const struct { const char* label; const char* key; const char* tap; const char* colour; } tiles[] = {
        {"Actifs", "active", "active", "active"},         {"Essai", "trialing", "trialing", "trialing"},
        {"En retard", "past_due", "past_due", "past_due"}, {"Expire 30j", "expiring_soon", "expiring", "past_due"},
        {"Annulés", "cancelled", "cancelled", "cancelled"}};
    for (const auto& t : tiles) {
        const QJsonValue v = stats_.value(QLatin1String(t.key));
        const QString tap = QString::fromLatin1(t.tap);
        const bool selected = tap == u"expiring" ? flag_ == u"expiring" : status_ == tap;
        auto* tile = billingTile(QString::fromUtf8(t.label), v.isUndefined() || v.isNull() ? QStringLiteral("0") : BillingText::asSent(v),
                                 billingSubscriptionStatusColor(QString::fromLatin1(t.colour)), selected, row->parentWidget());
        tile->setObjectName(QStringLiteral("subscriptionsTile_") + tap);
        connect(tile, &QPushButton::clicked, this, [this, tap] { tapTile(tap); });
        row->addWidget(tile);
    }
    row->addStretch();
}

QList<QJsonObject> PlatformSubscriptionsScreen::plansWithId() const {
    QList<QJsonObject> out;
    for (const QJsonObject& p : BillingText::objects(filters_.value(u"plans")))
        if (p.contains(u"id")) out << p;
    return out;
}

void PlatformSubscriptionsScreen::fillChips(QVBoxLayout* area) {
    QWidget* parent = area->parentWidget();
    auto* statusRow = new QHBoxLayout;
    for (const QJsonObject& s : BillingText::objects(filters_.value(u"statuses"))) {
        const QString value = BillingText::text(s, "value");
        auto* chip = billingChip(BillingText::text(s, "label", value), status_ == value,
                                 billingSubscriptionStatusColor(value.isEmpty() ? QStringLiteral("active") : value), parent);
        chip->setObjectName(QStringLiteral("subscriptionsStatus_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] {
            status_ = value;
            flag_.clear();
            load();
        });
        statusRow->addWidget(chip);
    }
    statusRow->addStretch();
    area->addLayout(statusRow);
    auto* cycleRow = new QHBoxLayout;
    for (const QJsonObject& c : BillingText::objects(filters_.value(u"cycles"))) {
        const QString value = BillingText::text(c, "value");
        auto* chip = billingChip(BillingText::text(c, "label", value), cycle_ == value, QColor(CorvantaRole::accent), parent);
        chip->setObjectName(QStringLiteral("subscriptionsCycle_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] {
            cycle_ = value;
            load();
        });
        cycleRow->addWidget(chip);
    }
    const QList<QJsonObject> plans = plansWithId();
    if (!plans.isEmpty()) {
        QString label = QStringLiteral("Plan");
        for (const QJsonObject& p : plans)
            if (planId_ > 0 && ProductsParse::id(p.value(u"id")) == planId_) label = BillingText::text(p, "name", label);
        auto* chip = billingChip(QStringLiteral("▾ ") + label, planId_ > 0, QColor(CorvantaRole::accent), parent);
        chip->setObjectName(QStringLiteral("subscriptionsPlanChip"));
        auto* menu = new QMenu(chip);
        menu->setObjectName(QStringLiteral("subscriptionsPlanMenu"));
        menu->addAction(QStringLiteral("Tous plans"), this, [this] { setPlanFilter(0); });
        for (const QJsonObject& p : plans) {
            const qint64 id = ProductsParse::id(p.value(u"id"));
            menu->addAction(BillingText::text(p, "name"), this, [this, id] { setPlanFilter(id); });
        }
        chip->setMenu(menu);
        cycleRow->addWidget(chip);
    }
    cycleRow->addStretch();
    area->addLayout(cycleRow);
}

QWidget* PlatformSubscriptionsScreen::card(const QJsonObject& row, QWidget* parent) {
    auto* c = new BillingCard([this, row] { openDetail(row); }, parent);
    c->setObjectName(QStringLiteral("subscriptionCard_%1").arg(ProductsParse::id(row.value(u"id"))));
    if (ApiRead::isTrue(row.value(u"is_expired"))) c->setBorder(QColor(CorvantaPalette::materialRed300), 1.5);
    else if (ApiRead::isTrue(row.value(u"is_expiring_soon"))) c->setBorder(QColor(CorvantaPalette::materialOrange300), 1.5);
    auto* h = new QHBoxLayout(c);
    h->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    h->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", BillingText::text(row, "enterprise_name")},
                                                          {"logo_url", row.value(u"enterprise_logo_url")}},
                                              44, c));
    auto* col = new QVBoxLayout;
    auto* name = new QLabel(BillingText::text(row, "enterprise_name"), c);
    name->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
    col->addWidget(name);
    auto* plan = new QLabel(BillingText::text(row, "plan_name", QStringLiteral("—")), c);
    plan->setStyleSheet(CorvantaStyle::themed("color:@accent"));
    col->addWidget(plan);
    auto* chips = new QHBoxLayout;
    chips->addWidget(new PlatformChip(platformSubscriptionStatusChip(row), c));
    chips->addWidget(new PlatformChip(platformBillingCycleChip(row), c));
    chips->addStretch();
    col->addLayout(chips);
    auto* line = new QHBoxLayout;
    if (row.contains(u"amount") && !row.value(u"amount").isNull()) {
        auto* amount = new QLabel(BillingText::asSent(row.value(u"amount")) + u' ' +
                                      BillingText::text(row, "currency_symbol", QStringLiteral("€")), c);
        amount->setObjectName(QStringLiteral("subscriptionAmount"));
        amount->setStyleSheet("font-weight:700");
        line->addWidget(amount);
    }
    auto* end = new QLabel(QStringLiteral("Fin ") + BillingText::dateShort(row.value(u"ends_at")), c);
    end->setObjectName(QStringLiteral("subscriptionEnd"));
    end->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@font.caption"));
    line->addWidget(end);
    if (const auto days = billingDaysLeft(row)) {
        auto* d = new QLabel(days->text, c);
        d->setObjectName(QStringLiteral("subscriptionDays"));
        d->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;font-size:@font.caption;font-weight:700").arg(QColor(days->color).name())));
        line->addWidget(d);
    }
    line->addStretch();
    col->addLayout(line);
    h->addLayout(col, 1);
    h->addWidget(new QLabel(QStringLiteral("›"), c));
    return c;
}

void PlatformSubscriptionsScreen::openCreate() {
    PlatformEnterprisesQuery q;
    q.perPage = 50;
    QPointer<PlatformSubscriptionsScreen> self(this);
    PlatformEnterprisesApi::instance().fetchList(q, this, [self](PlatformRead<PlatformListResult> r) {
        if (!self) return;
        if (!r.ok()) {
            billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur entreprises"), true);
            return;
        }
        CreateSubscriptionSheet::open(self, r.data->items, self->plansWithId(), 0, [self](std::optional<bool> created) {
            if (self && created.value_or(false)) self->load();
        });
    });
}

void PlatformSubscriptionsScreen::openDetail(const QJsonObject& row) {
    QPointer<PlatformSubscriptionsScreen> self(this);
    SubscriptionDetailSheet::open(this, ProductsParse::id(row.value(u"id")), row, [self] {
        if (self) self->load();
    });
}

// ---------------------------------------------------------------- detail sheet

SubscriptionDetailSheet::SubscriptionDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row,
                                                 std::function<void()> changed)
    : BillingSheet(route, QStringLiteral("subscriptionDetail"), QStringLiteral("Abonnement"), {}), id_(id),
      row_(std::move(row)), changed_(std::move(changed)) {
    render();
    load();
}

void SubscriptionDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed) {
    QPointer<QWidget> opener(from);
    billingOpenSheet(from, [id, row, changed, opener](CorvantaModalRoute* route) {
        auto* sheet = new SubscriptionDetailSheet(route, id, row, changed);
        sheet->opener_ = opener;
        return sheet;
    }, nullptr);
}

void SubscriptionDetailSheet::load() {
    loading_ = true;
    const int g = latest_.start();
    PlatformSubscriptionsApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformSubscriptionDetailResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        firstDone_ = true;
        if (r.ok()) {
            subscription_ = r.data->subscription;
            history_ = r.data->history;
        }
        render();
    });
}

void SubscriptionDetailSheet::render() {
    billingClear(body());
    QWidget* host = body()->parentWidget();
    if (!firstDone_) {
        body()->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
        return;
    }
    const QJsonObject s = shown();
    titleLabel()->setText(BillingText::text(s, "enterprise_name", QStringLiteral("Abonnement")));
    auto* plan = new QLabel(BillingText::text(s, "plan_name"), host);
    plan->setStyleSheet(CorvantaStyle::themed("color:@accent;font-weight:700"));
    body()->addWidget(plan);
    auto* chips = new QHBoxLayout;
    chips->addWidget(new PlatformChip(platformSubscriptionStatusChip(s), host));
    chips->addWidget(new PlatformChip(platformBillingCycleChip(s), host));
    chips->addStretch();
    body()->addLayout(chips);
    auto line = [&](const QString& label, const QString& value) {
        const QString v = value.trimmed();
        if (v.isEmpty() || v == u"—") return;
        body()->addWidget(billingRowLine(label, v, 100, host));
    };
    if (!s.value(u"amount").isUndefined() && !s.value(u"amount").isNull())
        line(QStringLiteral("Montant"), BillingText::asSent(s.value(u"amount")) + u' ' + BillingText::text(s, "currency_symbol", QStringLiteral("€")));
    line(QStringLiteral("Début"), BillingText::dateShort(s.value(u"started_at")));
    line(QStringLiteral("Fin"), BillingText::dateShort(s.value(u"ends_at")));
    line(QStringLiteral("Annulé le"), BillingText::dateShort(s.value(u"cancelled_at")));
    line(QStringLiteral("Email"), BillingText::asSent(s.value(u"enterprise_email")));
    if (history_.size() > 1) {
        auto* head = new QLabel(QStringLiteral("Historique (%1)").arg(history_.size()), host);
        head->setObjectName(QStringLiteral("subscriptionHistoryTitle"));
        head->setStyleSheet("font-weight:800");
        body()->addWidget(head);
        for (int i = 0; i < history_.size() && i < 8; ++i) {
            const QJsonObject h = history_.at(i);
            const QString label = BillingText::text(h, "status_label", BillingText::text(h, "status"));
            auto* entry = new QLabel(CorvantaStyle::themed("<b>%1 · %2</b> &nbsp; <span style='color:@textMuted'>%3</span>")
                                         .arg(BillingText::text(h, "plan_name", QStringLiteral("—")).toHtmlEscaped(),
                                              label.toHtmlEscaped(), BillingText::dateShort(h.value(u"started_at")).toHtmlEscaped()),
                                     host);
            entry->setObjectName(QStringLiteral("subscriptionHistoryEntry"));
            entry->setStyleSheet(CorvantaStyle::themed("background:@surfacePage;border-radius:8px;padding:@space.s"));
            body()->addWidget(entry);
        }
    }
    auto* ent = billingButton(QStringLiteral("Voir l'entreprise"), QColor(CorvantaRole::accent), true, host);
    ent->setObjectName(QStringLiteral("subscriptionOpenEnterprise"));
    ent->setEnabled(!busy_);
    connect(ent, &QPushButton::clicked, this, [this] {
        const QJsonValue e = shown().value(u"enterprise_id");
        if (e.isUndefined() || e.isNull() || busy_) return;
        const qint64 enterpriseId = ProductsParse::id(e);
        QPointer<QWidget> from = opener_;
        if (route()) route()->closeWithoutValue();
        if (from) EnterpriseDetailScreen::open(from, enterpriseId, [](std::optional<bool>) {});
    });
    body()->addWidget(ent);
    auto* edit = billingButton(QStringLiteral("Modifier"), QColor(CorvantaRole::accent), false, host);
    edit->setObjectName(QStringLiteral("subscriptionEdit"));
    edit->setEnabled(!busy_);
    connect(edit, &QPushButton::clicked, this, &SubscriptionDetailSheet::openEdit);
    body()->addWidget(edit);
    const bool cancelled = BillingText::text(s, "status") == u"cancelled";
    auto* act = billingButton(cancelled ? QStringLiteral("Réactiver") : QStringLiteral("Annuler"),
                              cancelled ? QColor(CorvantaRole::markSuccess) : QColor(CorvantaRole::statusDangerFg), cancelled, host);
    act->setObjectName(cancelled ? QStringLiteral("subscriptionReactivate") : QStringLiteral("subscriptionCancel"));
    act->setEnabled(!busy_);
    connect(act, &QPushButton::clicked, this, [this, cancelled] {
        if (busy_) return;
        if (cancelled) return runAction(QStringLiteral("reactivate"));
        QPointer<SubscriptionDetailSheet> self(this);
        billingConfirm(this, QStringLiteral("Annuler l'abonnement ?"), {}, QStringLiteral("Non"), QStringLiteral("Oui"), true,
                       [self] {
                           if (self) self->runAction(QStringLiteral("cancel"));
                       });
    });
    body()->addWidget(act);
    body()->addStretch();
}

void SubscriptionDetailSheet::runAction(const QString& action) {
    if (busy_) return;
    busy_ = true;
    render();
    QPointer<SubscriptionDetailSheet> self(this);
    PlatformSubscriptionsApi::instance().postAction(action, {QJsonValue(id_), {}}, this, [self](ApiActionResult r) {
        if (!self) return;
        self->busy_ = false;
        if (!r.success) {
            self->render();
            billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            return;
        }
        if (self->changed_) self->changed_();
        self->load();
        billingSnack(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
    });
}

void SubscriptionDetailSheet::openEdit() {
    if (busy_) return;
    const QJsonObject s = shown();
    QPointer<SubscriptionDetailSheet> self(this);
    FormSheet::open(this, EditSubscriptionSheet::form(s), [self](std::optional<bool> saved) {
                         if (!self || !saved.value_or(false)) return;
                         if (self->changed_) self->changed_();
                         self->load();
                     });
}

// ---------------------------------------------------------------- edit sheet

FormSpec EditSubscriptionSheet::form(const QJsonObject& s) {
    // A stored value outside the lists stays the choice until another is picked.
    const auto choices = [](QList<SelectChoice> list, const QString& current) {
        bool known = false;
        for (const SelectChoice& c : list) known = known || c.value.toString() == current;
        if (!known && !current.isEmpty()) list << SelectChoice{QJsonValue(current), Tr3::untranslated(current)};
        return list;
    };
    const QString status = BillingText::text(s, "status", QStringLiteral("active"));
    const QString cycle = BillingText::text(s, "billing_cycle", QStringLiteral("monthly"));
    const QString ends = BillingText::text(s, "ends_at");
    FormSpec f;
    f.name = QStringLiteral("subscriptionEditSheet");
    f.title = Tr3::untranslated(u"Modifier l'abonnement");
    f.icon = LucideIcons::pencil;
    f.submitLabel = Tr3::untranslated(u"Enregistrer");
    FieldSpec amount = FieldSpec::text(QStringLiteral("amount"), Tr3::untranslated(u"Montant")).from(BillingText::asSent(s.value(u"amount")));
    // An unreadable amount must not erase the stored one: said under the field.
    amount.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        const QString typed = v.toString();
        if (typed.trimmed().isEmpty() || BillingText::typedAmount(typed)) return std::nullopt;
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
    const qint64 id = ProductsParse::id(s.value(u"id"));
    f.submit = [id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto fields = fieldsFor(v.text(QStringLiteral("status")), v.text(QStringLiteral("billing_cycle")), v.text(QStringLiteral("amount")),
                                      v.text(QStringLiteral("ends_at")));
        if (const QString* error = std::get_if<QString>(&fields)) return done(ApiActionResult::failure(*error));
        if (id <= 0) return done(ApiActionResult::failure(QStringLiteral("Abonnement introuvable")));
        PlatformSubscriptionsApi::instance().postAction(QStringLiteral("update"), {QJsonValue(id), std::get<QJsonObject>(fields)}, rx,
                                                        std::move(done));
    };
    return f;
}

std::variant<QJsonObject, QString> EditSubscriptionSheet::fieldsFor(const QString& status, const QString& cycle,
                                                                   const QString& amount, const QString& endsAt) {
    QJsonObject f{{"status", status}, {"billing_cycle", cycle}};
    if (amount.trimmed().isEmpty()) {
        f.insert("amount", QJsonValue::Null);
    } else if (const auto a = BillingText::typedAmount(amount)) {
        f.insert("amount", *a);
    } else {
        // An unreadable amount must not erase the stored one.
        return QStringLiteral("Montant invalide");
    }
    if (!endsAt.isEmpty()) f.insert("ends_at", endsAt + QStringLiteral(" 23:59:59"));
    return f;
}

