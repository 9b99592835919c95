#include "superadmin/pages/billing/create_subscription_sheet.h"

#include "services/products/products_parse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CreateSubscriptionSheet::CreateSubscriptionSheet(CorvantaModalRoute* route, QList<QJsonObject> enterprises,
                                                 QList<QJsonObject> plans, qint64 preselected)
    : BillingSheet(route, QStringLiteral("createSubscription"), QStringLiteral("Nouvel abonnement"),
                   QStringLiteral("Activation contrat & email client")),
      enterprises_(std::move(enterprises)), plans_(std::move(plans)) {
    if (preselected > 0) enterpriseId_ = preselected;
    QWidget* host = body()->parentWidget();
    auto section = [&](const QString& t) {
        auto* l = new QLabel(t, host);
        l->setStyleSheet("font-weight:800;color:#0F172A");
        body()->addWidget(l);
    };
    section(QStringLiteral("Entreprise"));
    picker_ = new QComboBox(host);
    picker_->setObjectName(QStringLiteral("createSubscriptionEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Choisir une entreprise…"));
    for (const QJsonObject& e : enterprises_) {
        const QString email = BillingText::text(e, "email");
        picker_->addItem(BillingText::text(e, "name") + (email.isEmpty() ? QString() : QStringLiteral(" — ") + email),
                         ProductsParse::id(e.value(u"id")));
    }
    picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    body()->addWidget(picker_);
    auto* upperHost = new QWidget(host);
    upper_ = new QVBoxLayout(upperHost);
    upper_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(upperHost);
    body()->addWidget(new QLabel(QStringLiteral("Montant"), host));
    amount_ = new QLineEdit(host);
    amount_->setObjectName(QStringLiteral("createSubscriptionAmount"));
    connect(amount_, &QLineEdit::textEdited, this, [this] { render(); });
    body()->addWidget(amount_);
    amountHint_ = new QLabel(host);
    amountHint_->setStyleSheet("color:#64748B;font-size:12px");
    body()->addWidget(amountHint_);
    auto* notify = new QCheckBox(QStringLiteral("Notifier le propriétaire par email"), host);
    notify->setObjectName(QStringLiteral("createSubscriptionNotify"));
    notify->setChecked(true);
    connect(notify, &QCheckBox::toggled, this, [this](bool on) { notify_ = on; });
    body()->addWidget(notify);
    auto* notifySub = new QLabel(QStringLiteral("Email moderne avec détails du contrat"), host);
    notifySub->setStyleSheet("color:#64748B;font-size:12px");
    body()->addWidget(notifySub);
    auto* summaryHost = new QWidget(host);
    summary_ = new QVBoxLayout(summaryHost);
    summary_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(summaryHost);
    body()->addStretch();
    addSubmit(QStringLiteral("Créer l'abonnement"), [this] { save(); });
    render();
}

void CreateSubscriptionSheet::open(QWidget* from, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& plans,
                                   qint64 preselected, std::function<void(std::optional<bool>)> done) {
    billingOpenSheet(from, [=](CorvantaModalRoute* route) {
        return new CreateSubscriptionSheet(route, enterprises, plans, preselected);
    }, std::move(done));
}

std::optional<double> CreateSubscriptionSheet::planPrice(const QJsonObject& plan, const QString& cycle) {
    const double p = ProductsParse::decimal(plan.value(cycle == u"yearly" ? u"price_yearly" : u"price_monthly"));
    if (p > 0) return p;
    return std::nullopt;
}

QString CreateSubscriptionSheet::amountText() const { return amount_->text(); }

std::optional<QJsonObject> CreateSubscriptionSheet::selectedEnterprise() const {
    if (!enterpriseId_) return std::nullopt;
    for (const QJsonObject& e : enterprises_)
        if (ProductsParse::id(e.value(u"id")) == *enterpriseId_) return e;
    return std::nullopt;
}

std::optional<QJsonObject> CreateSubscriptionSheet::selectedPlan() const {
    if (!planId_) return std::nullopt;
    for (const QJsonObject& p : plans_)
        if (ProductsParse::id(p.value(u"id")) == *planId_) return p;
    return std::nullopt;
}

void CreateSubscriptionSheet::chooseEnterprise(qint64 id) {
    enterpriseId_ = id;
    picker_->setCurrentIndex(picker_->findData(id));
    render();
}

void CreateSubscriptionSheet::choosePlan(qint64 id) {
    planId_ = id;
    if (const auto plan = selectedPlan(); plan && amount_->text().isEmpty())
        if (const auto price = planPrice(*plan, cycle_)) amount_->setText(BillingText::twoDecimals(*price));
    render();
}

void CreateSubscriptionSheet::chooseCycle(const QString& cycle) {
    cycle_ = cycle;
    if (const auto plan = selectedPlan()) {
        // The other cycle's price must not go out for this one: without a
        // price here the field is emptied and the backend applies the plan's.
        const auto price = planPrice(*plan, cycle_);
        amount_->setText(price ? BillingText::twoDecimals(*price) : QString());
    }
    render();
}

void CreateSubscriptionSheet::render() {
    billingClear(upper_);
    QWidget* host = upper_->parentWidget();
    const auto ent = selectedEnterprise();
    if (ent) {
        const QString email = BillingText::text(*ent, "email").trimmed();
        auto* pill = new QLabel(email.isEmpty() ? QStringLiteral("Email entreprise non renseigné (admin employé si disponible)")
                                                : QStringLiteral("Notification : ") + email,
                                host);
        pill->setObjectName(QStringLiteral("createSubscriptionPill"));
        pill->setStyleSheet("background:#EEF2FF;color:#4F46E5;border-radius:10px;padding:6px 10px");
        upper_->addWidget(pill);
    }
    auto* formula = new QLabel(QStringLiteral("Formule"), host);
    formula->setStyleSheet("font-weight:800;color:#0F172A");
    upper_->addWidget(formula);
    for (const QJsonObject& p : plans_) {
        const qint64 id = ProductsParse::id(p.value(u"id"));
        const bool selected = planId_ && *planId_ == id;
        auto* tile = new BillingCard([this, id] { choosePlan(id); }, host);
        tile->setObjectName(QStringLiteral("createSubscriptionPlan_%1").arg(id));
        if (selected) {
            tile->setBorder(QColor(0xFF4F46E5), 2);
            tile->setFill(QColor(0xFFEEF2FF));
        }
        auto* tl = new QHBoxLayout(tile);
        tl->setContentsMargins(12, 8, 12, 8);
        auto* name = new QLabel(BillingText::text(p, "name"), tile);
        name->setStyleSheet("font-weight:700");
        tl->addWidget(name, 1);
        const QString priceKey = cycle_ == u"yearly" ? QStringLiteral("price_yearly") : QStringLiteral("price_monthly");
        if (p.contains(priceKey) && !p.value(priceKey).isNull()) {
            auto* price = new QLabel(BillingText::twoDecimals(ProductsParse::decimal(p.value(priceKey))) +
                                         (cycle_ == u"yearly" ? QStringLiteral(" € / an") : QStringLiteral(" € / mois")),
                                     tile);
            price->setObjectName(QStringLiteral("planTilePrice"));
            tl->addWidget(price);
        }
        upper_->addWidget(tile);
    }
    auto segments = [&](const QString& label, const QString& current, const QList<QPair<QString, QString>>& options,
                        std::function<void(const QString&)> change) {
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(label, host));
        auto* row = new QHBoxLayout;
        for (const auto& [value, text] : options) {
            auto* b = billingChip(text, value == current, QColor(0xFF4F46E5), host);
            b->setObjectName(QStringLiteral("createSubscriptionSegment_") + value);
            connect(b, &QPushButton::clicked, this, [change, value] { change(value); });
            row->addWidget(b);
        }
        col->addLayout(row);
        return col;
    };
    auto* segRow = new QHBoxLayout;
    segRow->addLayout(segments(QStringLiteral("Statut"), status_, {{"active", "Actif"}, {"trialing", "Essai"}},
                               [this](const QString& v) { chooseStatus(v); }));
    segRow->addLayout(segments(QStringLiteral("Cycle"), cycle_, {{"monthly", "Mensuel"}, {"yearly", "Annuel"}},
                               [this](const QString& v) { chooseCycle(v); }));
    upper_->addLayout(segRow);

    const auto plan = selectedPlan();
    const std::optional<double> suggested = plan ? planPrice(*plan, cycle_) : std::nullopt;
    amountHint_->setText(suggested ? QStringLiteral("Tarif suggéré : ") + BillingText::twoDecimals(*suggested) + QStringLiteral(" €")
                                   : QStringLiteral("Laisser vide = tarif du plan"));
    amount_->setPlaceholderText(amountHint_->text());

    billingClear(summary_);
    if (plan && ent) {
        auto* card = new QLabel(summary_->parentWidget());
        card->setObjectName(QStringLiteral("createSubscriptionSummary"));
        const QString amount = !amount_->text().isEmpty() ? amount_->text() + QStringLiteral(" €")
                               : suggested                ? BillingText::twoDecimals(*suggested) + QStringLiteral(" €")
                                                          : QStringLiteral("—");
        card->setText(QStringLiteral("<b>Récapitulatif</b><br>Client : %1<br>Plan : %2<br>Statut : %3<br>Cycle : %4<br>Montant : %5")
                          .arg(BillingText::text(*ent, "name").toHtmlEscaped(), BillingText::text(*plan, "name").toHtmlEscaped(),
                               status_ == u"trialing" ? QStringLiteral("Essai") : QStringLiteral("Actif"),
                               cycle_ == u"yearly" ? QStringLiteral("Annuel") : QStringLiteral("Mensuel"), amount.toHtmlEscaped()));
        card->setProperty("amountLine", amount);
        card->setStyleSheet("background:#F8FAFC;border:1px solid #E2E8F0;border-radius:12px;padding:10px");
        summary_->addWidget(card);
    }
}

QJsonObject CreateSubscriptionSheet::fieldsFor(qint64 enterpriseId, qint64 planId, const QString& status,
                                               const QString& cycle, bool notifyOwner, const QString& amount) {
    QJsonObject f{{"enterprise_id", enterpriseId}, {"plan_id", planId}, {"status", status}, {"billing_cycle", cycle},
                  {"notify_owner", notifyOwner}};
    if (const auto a = BillingText::typedAmount(amount)) f.insert("amount", *a);
    return f;
}

QString CreateSubscriptionSheet::successText(const ApiActionResult& r) {
    QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Abonnement créé");
    const QJsonObject answer = r.data.value_or(QJsonObject{});
    const QJsonValue to = answer.value(u"email_to");
    if (ApiRead::isTrue(answer.value(u"email_sent")) && !to.isUndefined() && !to.isNull())
        text += QStringLiteral("\nEmail envoyé à ") + BillingText::asSent(to);
    return text;
}

void CreateSubscriptionSheet::save() {
    if (isSaving()) return;
    if (!enterpriseId_ || !planId_)
        return billingSnack(this, QStringLiteral("Sélectionnez une entreprise et un plan"), false, 4000);
    setSaving(true);
    const QJsonObject fields = fieldsFor(*enterpriseId_, *planId_, status_, cycle_, notify_, amount_->text());
    QPointer<CreateSubscriptionSheet> self(this);
    PlatformSubscriptionsApi::instance().postAction(QStringLiteral("create"), {std::nullopt, fields}, this,
                                                    [self](ApiActionResult r) {
                                                        if (!self) return;
                                                        self->setSaving(false);
                                                        if (!r.success)
                                                            return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
                                                        QWidget* window = self->window();
                                                        const QString text = successText(r);
                                                        self->closeWith(true);
                                                        billingSnack(window, text);
                                                    });
}
