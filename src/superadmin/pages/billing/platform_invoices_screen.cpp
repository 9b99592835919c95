#include "superadmin/pages/billing/platform_invoices_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/platform_invoice_pdf_viewer.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

QString billingInvoiceDueDate(const QDate& today) { return today.addDays(30).toString(QStringLiteral("yyyy-MM-dd")); }

QStringList billingInvoiceActions(const QString& status) {
    QStringList a{QStringLiteral("Voir le PDF")};
    if (status == u"draft") a << QStringLiteral("Marquer envoyée") << QStringLiteral("Envoyer par email");
    if (status == u"sent" || status == u"overdue") a << QStringLiteral("Marquer payée") << QStringLiteral("Renvoyer par email");
    if (status != u"paid" && status != u"cancelled") a << QStringLiteral("Annuler la facture");
    a << QStringLiteral("Copier le n° facture");
    return a;
}

PlatformInvoicesScreen::PlatformInvoicesScreen(QWidget* parent)
    : BillingListScreen({QStringLiteral("invoices"), QStringLiteral("Factures SaaS"), QStringLiteral("Brouillon · Envoyée · Payée · PDF"),
                         QStringLiteral("Nouvelle facture"), QStringLiteral("N° facture, entreprise, email…"),
                         QStringLiteral("Aucune facture"), QStringLiteral("Créez une facture pour un client SaaS."),
                         QStringLiteral("Nouvelle facture")},
                        parent) {
    start();
}

void PlatformInvoicesScreen::fetchPage(int page, const QString& q, QObject* receiver, PageDone done) {
    PlatformInvoicesQuery query;
    query.page = page;
    query.q = q;
    query.status = status_;
    PlatformInvoicesApi::instance().fetchList(query, receiver, std::move(done));
}

void PlatformInvoicesScreen::chooseStatus(const QString& value) {
    status_ = status_ == value ? QString() : value;
    load();
}

void PlatformInvoicesScreen::fillStats(QHBoxLayout* row) {
    const struct { const char* label; QString value; QRgb color; const char* key; } tiles[] = {
        {"Encaissé", BillingText::wholeEuros(ProductsParse::decimal(stats_.value(u"revenue_paid"))), CorvantaRole::markSuccess, "paid"},
        {"En attente", BillingText::wholeEuros(ProductsParse::decimal(stats_.value(u"amount_outstanding"))), CorvantaRole::markInfo, "outstanding"},
        {"Retard", QString::number(ProductsParse::integer(stats_.value(u"overdue_count"))), CorvantaRole::statusDangerFg, "overdue"},
        {"Brouillons", QString::number(ProductsParse::integer(stats_.value(u"draft_count"))), CorvantaRole::textBody, "drafts"}};
    for (const auto& t : tiles) {
        auto* tile = billingTile(QString::fromUtf8(t.label), t.value, QColor(t.color), false, row->parentWidget());
        tile->setCheckable(false);
        tile->setObjectName(QStringLiteral("invoicesStat_") + QLatin1String(t.key));
        tile->setProperty("statValue", t.value);
        row->addWidget(tile, 1);
    }
}

void PlatformInvoicesScreen::fillChips(QVBoxLayout* area) {
    auto* row = new QHBoxLayout;
    auto* all = billingChip(QStringLiteral("Toutes"), status_.isEmpty(), QColor(CorvantaRole::accent), area->parentWidget());
    all->setObjectName(QStringLiteral("invoicesStatus_all"));
    connect(all, &QPushButton::clicked, this, [this] {
        status_.clear();
        load();
    });
    row->addWidget(all);
    for (const QJsonObject& s : BillingText::objects(filters_.value(u"statuses"))) {
        const QString value = BillingText::text(s, "value");
        auto* chip = billingChip(BillingText::text(s, "label", value), status_ == value, QColor(platformInvoiceStatusColor(value)),
                                 area->parentWidget());
        chip->setObjectName(QStringLiteral("invoicesStatus_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] { chooseStatus(value); });
        row->addWidget(chip);
    }
    row->addStretch();
    area->addLayout(row);
}

QWidget* PlatformInvoicesScreen::card(const QJsonObject& row, QWidget* parent) {
    auto* c = new BillingCard([this, row] { openDetail(row); }, parent);
    c->setObjectName(QStringLiteral("invoiceCard_%1").arg(ProductsParse::id(row.value(u"id"))));
    const QString status = BillingText::text(row, "status");
    if (status == u"overdue") c->setBorder(QColor(CorvantaPalette::red200), 1);
    const QColor color(platformInvoiceStatusColor(status));
    auto* h = new QHBoxLayout(c);
    h->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    auto* icon = new QLabel(QStringLiteral("🧾"), c);
    icon->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:rgba(%1,%2,%3,31);border-radius:10px;padding:@space.s").arg(color.red()).arg(color.green()).arg(color.blue())));
    h->addWidget(icon);
    auto* col = new QVBoxLayout;
    auto* number = new QLabel(BillingText::text(row, "invoice_number"), c);
    number->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
    col->addWidget(number);
    col->addWidget(new QLabel(BillingText::text(row, "enterprise_name"), c));
    auto* due = new QLabel(QStringLiteral("Éch. ") + BillingText::dateShort(row.value(u"due_date")), c);
    due->setObjectName(QStringLiteral("invoiceDue"));
    due->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@font.caption"));
    col->addWidget(due);
    h->addLayout(col, 1);
    auto* right = new QVBoxLayout;
    auto* total = new QLabel(BillingText::text(row, "total_label"), c);
    total->setStyleSheet(QStringLiteral("color:%1;font-weight:800").arg(color.name()));
    right->addWidget(total, 0, Qt::AlignRight);
    right->addWidget(new PlatformChip(platformInvoiceStatusChip(row), c), 0, Qt::AlignRight);
    h->addLayout(right);
    return c;
}

void PlatformInvoicesScreen::openCreate() {
    QPointer<PlatformInvoicesScreen> self(this);
    CreateInvoiceSheet::open(this, filters_, 0, {}, [self](std::optional<bool> created) {
        if (self && created.value_or(false)) self->load();
    });
}

void PlatformInvoicesScreen::openDetail(const QJsonObject& row) {
    QPointer<PlatformInvoicesScreen> self(this);
    InvoiceDetailSheet::open(this, ProductsParse::id(row.value(u"id")), row, [self] {
        if (self) self->load();
    });
}

// ---------------------------------------------------------------- creation

CreateInvoiceSheet::CreateInvoiceSheet(CorvantaModalRoute* route, QJsonObject filters, qint64 preselected,
                                       QJsonObject preselectedEnterprise)
    : BillingSheet(route, QStringLiteral("createInvoice"), QStringLiteral("Nouvelle facture"), QStringLiteral("Facturation abonnement SaaS")),
      filters_(std::move(filters)), preselectedEnterprise_(std::move(preselectedEnterprise)) {
    if (preselected > 0) enterpriseId_ = preselected;
    const auto currencies = BillingText::objects(filters_.value(u"currencies"));
    if (!currencies.isEmpty())
        if (const qint64 c = ProductsParse::id(currencies.first().value(u"id")); c >= 1) currencyId_ = c;
    QWidget* host = body()->parentWidget();
    auto section = [&](const QString& t) {
        auto* l = new QLabel(t, host);
        l->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
        body()->addWidget(l);
    };
    section(QStringLiteral("Client"));
    picker_ = new QComboBox(host);
    picker_->setObjectName(QStringLiteral("createInvoiceEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Entreprise…"));
    if (enterpriseId_ && !preselectedEnterprise_.isEmpty()) {
        picker_->addItem(BillingText::text(preselectedEnterprise_, "name"), *enterpriseId_);
        picker_->setCurrentIndex(0);
    }
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    body()->addWidget(picker_);
    auto* subsHost = new QWidget(host);
    subs_ = new QVBoxLayout(subsHost);
    subs_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(subsHost);
    section(QStringLiteral("Montants"));
    auto* amounts = new QHBoxLayout;
    auto field = [&](const QString& label, const QString& key, const QString& text, QBoxLayout* into) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, host));
        auto* e = new QLineEdit(text, host);
        e->setObjectName(QStringLiteral("createInvoice_") + key);
        box->addWidget(e);
        into->addLayout(box);
        return e;
    };
    amount_ = field(QStringLiteral("Montant HT"), QStringLiteral("amount"), {}, amounts);
    tax_ = field(QStringLiteral("TVA"), QStringLiteral("tax_amount"), QStringLiteral("0"), amounts);
    body()->addLayout(amounts);
    total_ = new QLabel(host);
    total_->setObjectName(QStringLiteral("createInvoiceTotal"));
    total_->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@accent"));
    body()->addWidget(total_);
    auto* dueBox = new QVBoxLayout;
    due_ = field(QStringLiteral("Date d'échéance (AAAA-MM-JJ)"), QStringLiteral("due_date"), billingInvoiceDueDate(QDate::currentDate()), dueBox);
    body()->addLayout(dueBox);
    auto* segHost = new QWidget(host);
    segments_ = new QVBoxLayout(segHost);
    segments_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(segHost);
    email_ = new QCheckBox(QStringLiteral("Envoyer par email après création — Passe la facture en « Envoyée »"), host);
    email_->setObjectName(QStringLiteral("createInvoiceSendEmail"));
    connect(email_, &QCheckBox::toggled, this, &CreateInvoiceSheet::setSendByEmail);
    body()->addWidget(email_);
    notify_ = new QCheckBox(QStringLiteral("Notifier le propriétaire"), host);
    notify_->setObjectName(QStringLiteral("createInvoiceNotify"));
    notify_->setChecked(true);
    connect(notify_, &QCheckBox::toggled, this, &CreateInvoiceSheet::setNotifyOwner);
    body()->addWidget(notify_);
    body()->addStretch();
    addSubmit(QStringLiteral("Créer la facture"), [this] { save(); });
    for (QLineEdit* e : {amount_, tax_}) connect(e, &QLineEdit::textChanged, this, [this] { total_->setText(totalText()); total_->setVisible(!totalText().isEmpty()); });
    render();
    PlatformEnterprisesQuery q;
    q.perPage = 80;
    PlatformEnterprisesApi::instance().fetchList(q, this, [this](PlatformRead<PlatformListResult> r) {
        if (!r.ok()) return;
        enterprises_ = r.data->items;
        picker_->clear();
        bool found = false;
        for (const QJsonObject& e : enterprises_) {
            const qint64 id = ProductsParse::id(e.value(u"id"));
            picker_->addItem(BillingText::text(e, "name"), id);
            found = found || (enterpriseId_ && *enterpriseId_ == id);
        }
        // A preset enterprise beyond the first 80 stays chosen.
        if (enterpriseId_ && !found) picker_->addItem(BillingText::text(preselectedEnterprise_, "name", QStringLiteral("Entreprise #%1").arg(*enterpriseId_)), *enterpriseId_);
        picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    });
}

void CreateInvoiceSheet::open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                              std::function<void(std::optional<bool>)> done) {
    billingOpenSheet(from, [=](CorvantaModalRoute* route) { return new CreateInvoiceSheet(route, filters, preselected, enterprise); },
                     std::move(done));
}

void CreateInvoiceSheet::chooseEnterprise(qint64 id) {
    enterpriseId_ = id;
    subscriptionId_.reset();
    render();
}

void CreateInvoiceSheet::chooseSubscription(const QJsonObject& sub) {
    subscriptionId_ = ProductsParse::id(sub.value(u"id"));
    const QJsonValue a = sub.value(u"amount");
    if (a.isDouble() && a.toDouble() > 0) amount_->setText(BillingText::twoDecimals(a.toDouble()));
    render();
}

void CreateInvoiceSheet::setSendByEmail(bool on) {
    sendEmail_ = on;
    render();
}

void CreateInvoiceSheet::setNotifyOwner(bool on) { notifyOwner_ = on; }

QString CreateInvoiceSheet::totalText() const {
    const auto a = BillingText::typedAmount(amount_->text());
    if (!a) return {};
    const double t = BillingText::typedAmount(tax_->text()).value_or(0);
    return QStringLiteral("Total TTC : ") + BillingText::twoDecimals(*a + t) + QStringLiteral(" €");
}

void CreateInvoiceSheet::render() {
    billingClear(subs_);
    QList<QJsonObject> linked;
    if (enterpriseId_)
        for (const QJsonObject& s : BillingText::objects(filters_.value(u"subscriptions")))
            if (ProductsParse::id(s.value(u"enterprise_id")) == *enterpriseId_) linked << s;
    if (!linked.isEmpty()) {
        auto* t = new QLabel(QStringLiteral("Abonnement lié (optionnel)"), subs_->parentWidget());
        t->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
        subs_->addWidget(t);
        for (const QJsonObject& s : linked) {
            const qint64 id = ProductsParse::id(s.value(u"id"));
            const bool chosen = subscriptionId_ && *subscriptionId_ == id;
            auto* tile = new BillingCard([this, s] { chooseSubscription(s); }, subs_->parentWidget());
            tile->setObjectName(QStringLiteral("createInvoiceSub_%1").arg(id));
            if (chosen) {
                tile->setBorder(QColor(CorvantaRole::accent), 2);
                tile->setFill(QColor(CorvantaRole::accentSoft));
            }
            auto* l = new QHBoxLayout(tile);
            l->addWidget(new QLabel((chosen ? QStringLiteral("● ") : QStringLiteral("○ ")) + BillingText::text(s, "plan_name", QStringLiteral("Abonnement")) +
                                        QStringLiteral(" — ") + BillingText::asSent(s.value(u"amount")) + QStringLiteral(" €"),
                                    tile));
            subs_->addWidget(tile);
        }
    }
    billingClear(segments_);
    segments_->addWidget(new QLabel(QStringLiteral("Statut initial"), segments_->parentWidget()));
    auto* row = new QHBoxLayout;
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"draft", "Brouillon"}, {"sent", "Envoyée"}}) {
        auto* b = billingChip(label, status_ == value, QColor(platformInvoiceStatusColor(value)), segments_->parentWidget());
        b->setObjectName(QStringLiteral("createInvoiceStatus_") + value);
        connect(b, &QPushButton::clicked, this, [this, value] { setStatus(value); });
        row->addWidget(b);
    }
    segments_->addLayout(row);
    notify_->setVisible(sendEmail_);
    total_->setText(totalText());
    total_->setVisible(!totalText().isEmpty());
}

std::variant<QJsonObject, QString> CreateInvoiceSheet::fieldsFor(std::optional<qint64> enterpriseId, const QString& amount,
                                                                const QString& tax, const QString& status, const QString& dueDate,
                                                                std::optional<qint64> currencyId, std::optional<qint64> subscriptionId) {
    if (!enterpriseId || *enterpriseId <= 0) return QStringLiteral("Sélectionnez une entreprise");
    const auto a = BillingText::typedAmount(amount);
    if (!a || *a <= 0) return QStringLiteral("Montant HT requis");
    const double t = BillingText::typedAmount(tax).value_or(0);
    QJsonObject f{{"enterprise_id", *enterpriseId}, {"amount", *a}, {"tax_amount", t},
                  // Rounded to cents, so that amount + tax never goes out as 144.60000000000002.
                  {"total_amount", BillingText::cents(*a + t)}, {"status", status}, {"due_date", dueDate.trimmed()}};
    if (currencyId) f.insert("currency_id", *currencyId);
    if (subscriptionId) f.insert("subscription_id", *subscriptionId);
    return f;
}

void CreateInvoiceSheet::save() {
    if (isSaving()) return;
    const auto f = fieldsFor(enterpriseId_, amount_->text(), tax_->text(), status_, due_->text(), currencyId_, subscriptionId_);
    if (const QString* e = std::get_if<QString>(&f)) return billingSnack(this, *e, true);
    setSaving(true);
    QPointer<CreateInvoiceSheet> self(this);
    const bool sendEmail = sendEmail_, notify = notifyOwner_;
    PlatformInvoicesApi::instance().postAction(QStringLiteral("create"), {std::nullopt, std::get<QJsonObject>(f)}, this,
                                               [self, sendEmail, notify](ApiActionResult r) {
        if (!self) return;
        if (!r.success) {
            self->setSaving(false);
            return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
        }
        const QString created = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Facture créée");
        const QJsonValue id = r.data.value_or(QJsonObject{}).value(u"id");
        auto finish = [self](const QString& text, bool error) {
            if (!self) return;
            QWidget* window = self->window();
            self->setSaving(false);
            self->closeWith(true);
            billingSnack(window, text, error);
        };
        if (!sendEmail || !id.isDouble()) return finish(created, false);
        PlatformInvoicesApi::instance().postAction(QStringLiteral("send_email"), {id, QJsonObject{{"notify_owner", notify}}}, self,
                                                   [finish](ApiActionResult sent) {
                                                       if (sent.success) return finish(QStringLiteral("Facture créée et envoyée"), false);
                                                       // The invoice exists: say so, and why the e-mail did not go.
                                                       finish(QStringLiteral("Facture créée, envoi email échoué : ") +
                                                                  sent.error.value_or(QStringLiteral("Erreur")), true);
                                                   });
    });
}

// ---------------------------------------------------------------- detail

InvoiceDetailSheet::InvoiceDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed)
    : BillingSheet(route, QStringLiteral("invoiceDetail"), QStringLiteral("Facture"), {}), id_(id), row_(std::move(row)),
      changed_(std::move(changed)) {
    render();
    load();
}

void InvoiceDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed) {
    QPointer<QWidget> opener(from);
    billingOpenSheet(from, [=](CorvantaModalRoute* route) {
        auto* s = new InvoiceDetailSheet(route, id, row, changed);
        s->opener_ = opener;
        return s;
    }, nullptr);
}

void InvoiceDetailSheet::load() {
    loading_ = true;
    error_.reset();
    const int g = latest_.start();
    PlatformInvoicesApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformInvoiceDetailResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) {
            invoice_ = r.data->invoice;
        } else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            invoice_ = row_;
        }
        render();
    });
}

void InvoiceDetailSheet::render() {
    billingClear(body());
    QWidget* host = body()->parentWidget();
    if (loading_ && !invoice_) {
        body()->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
        return;
    }
    const QJsonObject i = shown();
    const QString number = BillingText::text(i, "invoice_number");
    const QString status = BillingText::text(i, "status");
    titleLabel()->setText(number.isEmpty() ? QStringLiteral("Facture") : number);
    auto* head = new QHBoxLayout;
    head->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", BillingText::text(i, "enterprise_name")},
                                                             {"logo_url", i.value(u"enterprise_logo_url")}}, 48, host));
    head->addWidget(new QLabel(BillingText::text(i, "enterprise_name"), host), 1);
    head->addWidget(new PlatformChip(platformInvoiceStatusChip(i), host));
    body()->addLayout(head);
    if (error_) {
        auto* e = new QLabel(*error_, host);
        e->setObjectName(QStringLiteral("invoiceDetailError"));
        e->setStyleSheet(CorvantaStyle::themed("color:@statusDangerFg"));
        body()->addWidget(e);
    }
    auto* total = new QLabel(BillingText::text(i, "total_label"), host);
    total->setObjectName(QStringLiteral("invoiceDetailTotal"));
    total->setStyleSheet(CorvantaStyle::themed("font-size:@font.title1;font-weight:800;color:@textPrimary"));
    body()->addWidget(total);
    auto* ht = new QLabel(QStringLiteral("HT ") + BillingText::asSent(i.value(u"amount_label")) + QStringLiteral(" · TVA ") +
                              BillingText::asSent(i.value(u"tax_amount")) + QStringLiteral(" €"), host);
    ht->setObjectName(QStringLiteral("invoiceDetailAmounts"));
    body()->addWidget(ht);
    if (i.contains(u"plan_name") && !i.value(u"plan_name").isNull())
        body()->addWidget(new QLabel(BillingText::asSent(i.value(u"plan_name")) + QStringLiteral(" · ") +
                                         (BillingText::text(i, "billing_cycle") == u"yearly" ? QStringLiteral("Annuel") : QStringLiteral("Mensuel")),
                                     host));
    body()->addWidget(billingRowLine(QStringLiteral("Échéance"), BillingText::dateShort(i.value(u"due_date")), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Créée le"), BillingText::dateShort(i.value(u"created_at")), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Payée le"), BillingText::dateShort(i.value(u"paid_at")), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Email client"), BillingText::text(i, "enterprise_email", QStringLiteral("—")), 110, host));
    if (const QJsonValue d = i.value(u"days_overdue"); !d.isUndefined() && !d.isNull() && ProductsParse::integer(d) > 0) {
        auto* w = new QLabel(QStringLiteral("En retard de %1 jour(s)").arg(ProductsParse::integer(d)), host);
        w->setObjectName(QStringLiteral("invoiceOverdue"));
        w->setStyleSheet(CorvantaStyle::themed("background:@statusDangerBg;color:@statusDangerFg;font-weight:700;border-radius:8px;padding:@space.sm"));
        body()->addWidget(w);
    }
    auto* actions = new QLabel(QStringLiteral("Actions"), host);
    actions->setStyleSheet("font-weight:800");
    body()->addWidget(actions);
    QPointer<InvoiceDetailSheet> self(this);
    for (const QString& label : billingInvoiceActions(status)) {
        auto* b = billingButton(label, QColor(label == u"Annuler la facture" ? CorvantaRole::statusDangerFg : label == u"Marquer payée" ? CorvantaRole::markSuccess : CorvantaRole::accent),
                                false, host);
        b->setObjectName(QStringLiteral("invoiceAction"));
        b->setEnabled(!busy_);
        connect(b, &QPushButton::clicked, this, [self, label, number] {
            if (!self || self->busy_) return;
            if (label == u"Voir le PDF") {
                QWidget* from = self->opener_ ? self->opener_.data() : self->window();
                // The sheet would cover the page pushed below it: out of sight until the PDF is closed.
                QPointer<CorvantaModalRoute> route = self->route();
                if (route) route->hide();
                return PlatformInvoicePdfViewer::open(from, self->id_, PlatformInvoicePdfViewer::titleFor(number), [route] {
                    if (route && !route->isFinished()) route->show();
                });
            }
            if (label == u"Marquer envoyée") return self->runAction(QStringLiteral("mark_sent"));
            if (label == u"Marquer payée") return self->runAction(QStringLiteral("mark_paid"));
            if (label.contains(u"par email")) return self->runAction(QStringLiteral("send_email"), {{"notify_owner", true}});
            if (label == u"Annuler la facture")
                return billingConfirm(self, QStringLiteral("Annuler cette facture ?"), {}, QStringLiteral("Non"),
                                      QStringLiteral("Annuler la facture"), true, [self] {
                                          if (self) self->runAction(QStringLiteral("mark_cancelled"));
                                      });
            QApplication::clipboard()->setText(number);
            billingSnack(self, QStringLiteral("N° facture copié"));
        });
        body()->addWidget(b);
    }
    if (busy_) body()->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
    body()->addStretch();
}

void InvoiceDetailSheet::runAction(const QString& action, const QJsonObject& fields) {
    if (busy_) return;
    busy_ = true;
    render();
    QPointer<InvoiceDetailSheet> self(this);
    PlatformInvoicesApi::instance().postAction(action, {QJsonValue(id_), fields}, this, [self](ApiActionResult r) {
        if (!self) return;
        self->busy_ = false;
        if (!r.success) {
            self->render();
            return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
        }
        if (self->changed_) self->changed_();
        self->load();
        billingSnack(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
    });
}
