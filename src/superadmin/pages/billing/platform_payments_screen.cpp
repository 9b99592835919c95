#include "superadmin/pages/billing/platform_payments_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/kit/sheet.h"
#include "services/products/products_parse.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QStringList billingPaymentActions(const QJsonObject& p) {
    const QString status = BillingText::text(p, "status");
    const bool singpay = ApiRead::isTrue(p.value(u"is_singpay"));
    const bool hasLink = !BillingText::text(p, "singpay_payment_url").isEmpty();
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

PlatformPaymentsScreen::PlatformPaymentsScreen(QWidget* parent)
    : BillingListScreen({QStringLiteral("payments"), QStringLiteral("Paiements licences"), QStringLiteral("SingPay, virements & encaissements"),
                         QStringLiteral("Nouveau paiement"), QStringLiteral("Entreprise, référence, méthode…"),
                         QStringLiteral("Aucun paiement"), QStringLiteral("Enregistrez un paiement manuel ou créez un lien SingPay."),
                         QStringLiteral("Nouveau paiement")},
                        parent) {
    start();
}

void PlatformPaymentsScreen::fetchPage(int page, const QString& q, QObject* receiver, PageDone done) {
    PlatformPaymentsQuery query;
    query.page = page;
    query.q = q;
    query.status = status_;
    query.paymentMethod = method_;
    PlatformPaymentsApi::instance().fetchList(query, receiver, std::move(done));
}

void PlatformPaymentsScreen::chooseStatus(const QString& value) {
    status_ = status_ == value ? QString() : value;
    load();
}

void PlatformPaymentsScreen::chooseMethod(const QString& value) {
    method_ = method_ == value ? QString() : value;
    load();
}

void PlatformPaymentsScreen::fillStats(QHBoxLayout* row) {
    const struct { const char* label; QString value; QRgb color; const char* key; } tiles[] = {
        {"Encaissé", BillingText::wholeEuros(ProductsParse::decimal(stats_.value(u"revenue_total"))), CorvantaRole::markSuccess, "total"},
        {"Ce mois", BillingText::wholeEuros(ProductsParse::decimal(stats_.value(u"revenue_month"))), CorvantaRole::accent, "month"},
        {"Attente", QString::number(ProductsParse::integer(stats_.value(u"pending_count"))), CorvantaRole::markWarning, "pending"},
        {"Payés", QString::number(ProductsParse::integer(stats_.value(u"completed_count"))), CorvantaPalette::sky500, "completed"}};
    for (const auto& t : tiles) {
        auto* tile = billingTile(QString::fromUtf8(t.label), t.value, QColor(t.color), false, row->parentWidget());
        tile->setCheckable(false);
        tile->setObjectName(QStringLiteral("paymentsStat_") + QLatin1String(t.key));
        tile->setProperty("statValue", t.value);
        row->addWidget(tile, 1);
    }
}

void PlatformPaymentsScreen::fillChips(QVBoxLayout* area) {
    QWidget* parent = area->parentWidget();
    auto* row = new QHBoxLayout;
    auto* all = billingChip(QStringLiteral("Tous"), status_.isEmpty() && method_.isEmpty(), QColor(CorvantaRole::accent), parent);
    all->setObjectName(QStringLiteral("paymentsAll"));
    connect(all, &QPushButton::clicked, this, [this] {
        status_.clear();
        method_.clear();
        load();
    });
    row->addWidget(all);
    for (const QJsonObject& s : BillingText::objects(filters_.value(u"statuses"))) {
        const QString value = BillingText::text(s, "value");
        auto* chip = billingChip(BillingText::text(s, "label", value), status_ == value, QColor(platformPaymentStatusColor(value)), parent);
        chip->setObjectName(QStringLiteral("paymentsStatus_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] { chooseStatus(value); });
        row->addWidget(chip);
    }
    const auto methods = BillingText::objects(filters_.value(u"payment_methods"));
    for (int i = 0; i < methods.size() && i < 5; ++i) {
        const QString value = BillingText::text(methods[i], "value");
        auto* chip = billingChip(BillingText::text(methods[i], "label", value), method_ == value, QColor(CorvantaRole::textSubtle), parent);
        chip->setObjectName(QStringLiteral("paymentsMethod_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] { chooseMethod(value); });
        row->addWidget(chip);
    }
    row->addStretch();
    area->addLayout(row);
}

QWidget* PlatformPaymentsScreen::card(const QJsonObject& row, QWidget* parent) {
    auto* c = new BillingCard([this, row] { openDetail(row); }, parent);
    c->setObjectName(QStringLiteral("paymentCard_%1").arg(ProductsParse::id(row.value(u"id"))));
    auto* h = new QHBoxLayout(c);
    h->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    h->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", BillingText::text(row, "enterprise_name")},
                                                          {"logo_url", row.value(u"enterprise_logo_url")}}, 44, c));
    auto* col = new QVBoxLayout;
    auto* name = new QLabel(BillingText::text(row, "enterprise_name", QStringLiteral("—")), c);
    name->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
    col->addWidget(name);
    const std::optional<QString> method = ApiRead::text(row.value(u"payment_method"));
    const char32_t glyph = platformPaymentMethodIcon(method);
    auto* m = new QLabel(QString::fromUcs4(&glyph, 1) + u' ' + BillingText::text(row, "payment_method_label"), c);
    m->setFont(platformMixedFont(13));
    col->addWidget(m);
    if (row.contains(u"reference") && !row.value(u"reference").isNull()) {
        auto* ref = new QLabel(BillingText::asSent(row.value(u"reference")), c);
        ref->setObjectName(QStringLiteral("paymentReference"));
        ref->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@font.caption"));
        col->addWidget(ref);
    }
    h->addLayout(col, 1);
    auto* right = new QVBoxLayout;
    auto* amount = new QLabel(BillingText::text(row, "amount_label"), c);
    amount->setStyleSheet(QStringLiteral("font-weight:800;color:%1").arg(QColor(platformPaymentStatusColor(BillingText::text(row, "status"))).name()));
    right->addWidget(amount, 0, Qt::AlignRight);
    right->addWidget(new PlatformChip(platformPaymentStatusChip(row), c), 0, Qt::AlignRight);
    const QJsonValue date = row.contains(u"paid_at") && !row.value(u"paid_at").isNull() ? row.value(u"paid_at") : row.value(u"created_at");
    auto* d = new QLabel(BillingText::dateShort(date), c);
    d->setObjectName(QStringLiteral("paymentDate"));
    d->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@font.caption"));
    right->addWidget(d, 0, Qt::AlignRight);
    h->addLayout(right);
    return c;
}

void PlatformPaymentsScreen::openCreate() {
    QPointer<PlatformPaymentsScreen> self(this);
    CreatePaymentSheet::open(this, filters_, 0, {}, [self](std::optional<CreatePaymentResult> r) {
        if (self && r) self->created(*r);
    });
}

void PlatformPaymentsScreen::created(const CreatePaymentResult& r) {
    load();
    if (r.manual) return;
    const QJsonValue ref = r.answer.value(u"reference");
    if (ref.isUndefined() || ref.isNull()) return;
    billingSnack(this, QStringLiteral("Paiement SingPay créé — réf. ") + BillingText::asSent(ref));
    billingOpenPaymentLink(BillingText::text(r.answer, "singpay_payment_url"));
}

void PlatformPaymentsScreen::openDetail(const QJsonObject& row) {
    QPointer<PlatformPaymentsScreen> self(this);
    PaymentDetailSheet::open(this, ProductsParse::id(row.value(u"id")), row, [self] {
        if (self) self->load();
    });
}

// ---------------------------------------------------------------- creation

CreatePaymentSheet::CreatePaymentSheet(CorvantaModalRoute* route, QJsonObject filters, qint64 preselected, QJsonObject enterprise)
    : BillingSheet(route, QStringLiteral("createPayment"), QStringLiteral("Nouveau paiement"), QStringLiteral("Encaissement manuel ou lien SingPay")),
      filters_(std::move(filters)), enterprise_(std::move(enterprise)) {
    if (preselected > 0) enterpriseId_ = preselected;
    const auto currencies = BillingText::objects(filters_.value(u"currencies"));
    if (!currencies.isEmpty())
        if (const qint64 c = ProductsParse::id(currencies.first().value(u"id")); c >= 1) currencyId_ = c;
    QWidget* host = body()->parentWidget();
    auto section = [&](const QString& t, QVBoxLayout* into) {
        auto* l = new QLabel(t, host);
        l->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
        into->addWidget(l);
    };
    auto* modesHost = new QWidget(host);
    modes_ = new QVBoxLayout(modesHost);
    modes_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(modesHost);
    section(QStringLiteral("Entreprise"), body());
    picker_ = new QComboBox(host);
    picker_->setObjectName(QStringLiteral("createPaymentEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Choisir une entreprise…"));
    if (enterpriseId_) {
        picker_->addItem(BillingText::text(enterprise_, "name", QStringLiteral("Entreprise #%1").arg(*enterpriseId_)), *enterpriseId_);
        picker_->setCurrentIndex(0);
    }
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    body()->addWidget(picker_);
    manualBox_ = new QWidget(host);
    auto* manual = new QVBoxLayout(manualBox_);
    manual->setContentsMargins(0, 0, 0, 0);
    section(QStringLiteral("Montant & statut"), manual);
    auto* amountRow = new QHBoxLayout;
    amount_ = new QLineEdit(manualBox_);
    amount_->setObjectName(QStringLiteral("createPaymentAmount"));
    amount_->setPlaceholderText(QStringLiteral("0.00"));
    amountRow->addWidget(amount_, 2);
    currency_ = new QComboBox(manualBox_);
    currency_->setObjectName(QStringLiteral("createPaymentCurrency"));
    for (const QJsonObject& c : currencies) currency_->addItem(BillingText::text(c, "code"), ProductsParse::id(c.value(u"id")));
    currency_->setCurrentIndex(currencyId_ ? currency_->findData(*currencyId_) : -1);
    connect(currency_, &QComboBox::activated, this, [this](int i) { currencyId_ = currency_->itemData(i).toLongLong(); });
    amountRow->addWidget(currency_, 1);
    manual->addLayout(amountRow);
    auto* statusHost = new QWidget(manualBox_);
    statusRow_ = new QVBoxLayout(statusHost);
    statusRow_->setContentsMargins(0, 0, 0, 0);
    manual->addWidget(statusHost);
    manual->addWidget(new QLabel(QStringLiteral("Méthode"), manualBox_));
    methods_ = new QComboBox(manualBox_);
    methods_->setObjectName(QStringLiteral("createPaymentMethod"));
    for (const QJsonObject& m : BillingText::objects(filters_.value(u"manual_methods")))
        methods_->addItem(BillingText::text(m, "label"), BillingText::text(m, "value"));
    methods_->setCurrentIndex(methods_->findData(method_));
    connect(methods_, &QComboBox::activated, this, [this](int i) {
        if (const QString v = methods_->itemData(i).toString(); !v.isEmpty()) method_ = v;
    });
    manual->addWidget(methods_);
    link_ = new QCheckBox(QStringLiteral("Lier à un plan (active l'abonnement si payé)"), manualBox_);
    link_->setObjectName(QStringLiteral("createPaymentLinkPlan"));
    link_->setChecked(true);
    connect(link_, &QCheckBox::toggled, this, &CreatePaymentSheet::setLinkToPlan);
    manual->addWidget(link_);
    body()->addWidget(manualBox_);
    auto* plansHost = new QWidget(host);
    plans_ = new QVBoxLayout(plansHost);
    plans_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(plansHost);
    external_ = new QLineEdit(host);
    external_->setObjectName(QStringLiteral("createPaymentExternal"));
    external_->setPlaceholderText(QStringLiteral("Référence externe (optionnel) — Virement, chèque…"));
    body()->addWidget(external_);
    notes_ = new QLineEdit(host);
    notes_->setObjectName(QStringLiteral("createPaymentNotes"));
    notes_->setPlaceholderText(QStringLiteral("Notes internes — Commentaire admin…"));
    body()->addWidget(notes_);
    body()->addStretch();
    addSubmit(QStringLiteral("Enregistrer le paiement"), [this] { save(); });
    render();
    PlatformEnterprisesQuery q;
    q.perPage = 80;
    PlatformEnterprisesApi::instance().fetchList(q, this, [this](PlatformRead<PlatformListResult> r) {
        if (!r.ok()) return;
        picker_->clear();
        bool found = false;
        for (const QJsonObject& e : r.data->items) {
            const qint64 id = ProductsParse::id(e.value(u"id"));
            picker_->addItem(BillingText::text(e, "name"), id);
            found = found || (enterpriseId_ && *enterpriseId_ == id);
        }
        if (enterpriseId_ && !found)
            picker_->addItem(BillingText::text(enterprise_, "name", QStringLiteral("Entreprise #%1").arg(*enterpriseId_)), *enterpriseId_);
        picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    });
}

void CreatePaymentSheet::open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                              std::function<void(std::optional<CreatePaymentResult>)> done) {
    Sheet::open<CreatePaymentResult>(from, Sheet::Kind::form, 620, [=](CorvantaModalRoute* route) {
        return new CreatePaymentSheet(route, filters, preselected, enterprise);
    }, std::move(done));
}

QString CreatePaymentSheet::amountText() const { return amount_->text(); }

void CreatePaymentSheet::setMode(const QString& mode) {
    mode_ = mode;
    if (mode == u"singpay") status_ = QStringLiteral("pending");
    render();
}

void CreatePaymentSheet::chooseEnterprise(qint64 id) {
    enterpriseId_ = id;
    render();
}

void CreatePaymentSheet::choosePlan(qint64 id) {
    planId_ = id;
    chooseCycle(cycle_);
}

void CreatePaymentSheet::chooseCycle(const QString& cycle) {
    cycle_ = cycle;
    if (planId_)
        for (const QJsonObject& p : BillingText::objects(filters_.value(u"plans")))
            if (ProductsParse::id(p.value(u"id")) == *planId_) {
                const double price = ProductsParse::decimal(p.value(cycle_ == u"yearly" ? u"price_yearly" : u"price_monthly"));
                if (price > 0) amount_->setText(BillingText::twoDecimals(price));
                break;
            }
    render();
}

void CreatePaymentSheet::setStatus(const QString& status) {
    status_ = status;
    render();
}

void CreatePaymentSheet::setLinkToPlan(bool on) {
    linkToPlan_ = on;
    render();
}

void CreatePaymentSheet::render() {
    QWidget* host = body()->parentWidget();
    billingClear(modes_);
    auto* tabs = new QHBoxLayout;
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"manual", "Manuel"}, {"singpay", "SingPay"}}) {
        auto* b = billingChip(label, mode_ == value, QColor(CorvantaRole::accent), host);
        b->setObjectName(QStringLiteral("createPaymentMode_") + value);
        connect(b, &QPushButton::clicked, this, [this, value] { setMode(value); });
        tabs->addWidget(b);
    }
    modes_->addLayout(tabs);
    const bool manual = mode_ == u"manual";
    manualBox_->setVisible(manual);
    external_->setVisible(manual);
    notes_->setVisible(manual);
    billingClear(statusRow_);
    statusRow_->addWidget(new QLabel(QStringLiteral("Statut"), host));
    auto* st = new QHBoxLayout;
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"completed", "Payé"}, {"pending", "Attente"}}) {
        auto* b = billingChip(label, status_ == value, QColor(platformPaymentStatusColor(value)), host);
        b->setObjectName(QStringLiteral("createPaymentStatus_") + value);
        connect(b, &QPushButton::clicked, this, [this, value] { setStatus(value); });
        st->addWidget(b);
    }
    statusRow_->addLayout(st);
    billingClear(plans_);
    if (!manual || linkToPlan_) {
        auto* t = new QLabel(QStringLiteral("Plan & cycle"), host);
        t->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
        plans_->addWidget(t);
        for (const QJsonObject& p : BillingText::objects(filters_.value(u"plans"))) {
            const qint64 id = ProductsParse::id(p.value(u"id"));
            const bool selected = planId_ && *planId_ == id;
            auto* tile = new BillingCard([this, id] { choosePlan(id); }, host);
            tile->setObjectName(QStringLiteral("createPaymentPlan_%1").arg(id));
            if (selected) {
                tile->setBorder(QColor(CorvantaRole::accent), 2);
                tile->setFill(QColor(CorvantaRole::accentSoft));
            }
            auto* l = new QHBoxLayout(tile);
            const double price = ProductsParse::decimal(p.value(cycle_ == u"yearly" ? u"price_yearly" : u"price_monthly"));
            l->addWidget(new QLabel((selected ? QStringLiteral("✓ ") : QString()) + BillingText::text(p, "name") +
                                        (price > 0 ? QStringLiteral(" — ") + BillingText::twoDecimals(price) + QStringLiteral(" €") : QString()),
                                    tile));
            plans_->addWidget(tile);
        }
        auto* cycles = new QHBoxLayout;
        for (const auto& [value, label] : QList<QPair<QString, QString>>{{"monthly", "Mensuel"}, {"yearly", "Annuel"}}) {
            auto* b = billingChip(label, cycle_ == value, QColor(CorvantaRole::accent), host);
            b->setObjectName(QStringLiteral("createPaymentCycle_") + value);
            connect(b, &QPushButton::clicked, this, [this, value] { chooseCycle(value); });
            cycles->addWidget(b);
        }
        plans_->addLayout(cycles);
    }
    if (QPushButton* submit = findChild<QPushButton*>(QStringLiteral("createPaymentSubmit")); submit && !isSaving())
        submit->setText(manual ? QStringLiteral("Enregistrer le paiement") : QStringLiteral("Créer lien SingPay"));
}

std::variant<QJsonObject, QString> CreatePaymentSheet::manualFields() const {
    if (!enterpriseId_) return QStringLiteral("Sélectionnez une entreprise");
    const auto a = BillingText::typedAmount(amount_->text());
    if (!a || *a <= 0) return QStringLiteral("Montant invalide");
    QJsonObject f{{"enterprise_id", *enterpriseId_}, {"amount", *a}, {"status", status_}, {"payment_method", method_}};
    if (currencyId_) f.insert("currency_id", *currencyId_);
    if (const QString e = external_->text().trimmed(); !e.isEmpty()) f.insert("external_id", e);
    if (const QString n = notes_->text().trimmed(); !n.isEmpty()) f.insert("notes", n);
    if (linkToPlan_ && planId_) {
        f.insert("plan_id", *planId_);
        f.insert("billing_cycle", cycle_);
    }
    return f;
}

void CreatePaymentSheet::save() {
    if (isSaving()) return;
    if (!enterpriseId_) return billingSnack(this, QStringLiteral("Sélectionnez une entreprise"), true);
    const bool manual = mode_ == u"manual";
    QJsonObject fields;
    if (!manual) {
        if (!planId_) return billingSnack(this, QStringLiteral("Sélectionnez un plan"), true);
        fields = {{"enterprise_id", *enterpriseId_}, {"plan_id", *planId_}, {"billing_cycle", cycle_}};
    } else {
        const auto f = manualFields();
        if (const QString* e = std::get_if<QString>(&f)) return billingSnack(this, *e, true);
        fields = std::get<QJsonObject>(f);
    }
    setSaving(true);
    QPointer<CreatePaymentSheet> self(this);
    PlatformPaymentsApi::instance().postAction(manual ? QStringLiteral("create") : QStringLiteral("create_singpay"), {std::nullopt, fields},
                                               this, [self, manual](ApiActionResult r) {
        if (!self) return;
        self->setSaving(false);
        if (!r.success) return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
        QWidget* window = self->window();
        self->closeWithValue(CreatePaymentResult{manual, r.data.value_or(QJsonObject{})});
        if (manual) billingSnack(window, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Paiement enregistré"));
    });
}

// ---------------------------------------------------------------- detail

PaymentDetailSheet::PaymentDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed)
    : BillingSheet(route, QStringLiteral("paymentDetail"), QStringLiteral("Entreprise"), {}), id_(id), row_(std::move(row)),
      changed_(std::move(changed)) {
    render();
    load();
}

void PaymentDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed) {
    billingOpenSheet(from, [=](CorvantaModalRoute* route) { return new PaymentDetailSheet(route, id, row, changed); }, nullptr);
}

void PaymentDetailSheet::load() {
    loading_ = true;
    error_.reset();
    const int g = latest_.start();
    PlatformPaymentsApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformPaymentDetailResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) {
            payment_ = r.data->payment;
            history_ = r.data->history;
        } else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            payment_ = row_;
        }
        render();
    });
}

void PaymentDetailSheet::press(const QString& label) {
    if (busy_) return;
    const QJsonObject p = shown();
    if (label == u"Marquer comme payé") return runAction(QStringLiteral("mark_completed"));
    if (label == u"Générer lien SingPay") return runAction(QStringLiteral("initiate_singpay"), {{"method", "ext"}});
    if (label == u"Synchroniser SingPay") return runAction(QStringLiteral("sync_status"));
    QPointer<PaymentDetailSheet> self(this);
    if (label == u"Marquer échoué")
        return billingConfirm(this, QStringLiteral("Marquer échoué ?"), QStringLiteral("Ce paiement sera définitivement marqué comme échoué."),
                              QStringLiteral("Annuler"), QStringLiteral("Confirmer"), true, [self] {
                                  if (self) self->runAction(QStringLiteral("mark_failed"));
                              });
    if (label == u"Rembourser")
        // Money goes back: asked first, as marking failed is.
        return billingConfirm(this, QStringLiteral("Rembourser ce paiement ?"), QStringLiteral("Le paiement sera marqué comme remboursé."),
                              QStringLiteral("Annuler"), QStringLiteral("Rembourser"), true, [self] {
                                  if (self) self->runAction(QStringLiteral("mark_refunded"), {{"note", "Remboursement admin"}});
                              });
    QString ref = BillingText::text(p, "reference");
    if (ref.isEmpty()) ref = BillingText::text(p, "external_id");
    if (ref.isEmpty()) return;
    QApplication::clipboard()->setText(ref);
    billingSnack(this, QStringLiteral("Référence copiée"));
}

void PaymentDetailSheet::render() {
    billingClear(body());
    QWidget* host = body()->parentWidget();
    if (loading_ && !payment_) {
        body()->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
        return;
    }
    const QJsonObject p = shown();
    titleLabel()->setText(BillingText::text(p, "enterprise_name", QStringLiteral("Entreprise")));
    auto* head = new QHBoxLayout;
    head->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", BillingText::text(p, "enterprise_name")},
                                                             {"logo_url", p.value(u"enterprise_logo_url")}}, 48, host));
    head->addWidget(new QLabel(BillingText::text(p, "enterprise_email"), host), 1);
    head->addWidget(new PlatformChip(platformPaymentStatusChip(p), host));
    body()->addLayout(head);
    if (error_) {
        auto* e = new QLabel(*error_, host);
        e->setObjectName(QStringLiteral("paymentDetailError"));
        e->setStyleSheet(CorvantaStyle::themed("color:@statusDangerFg"));
        body()->addWidget(e);
    }
    const QString amountLabel = p.contains(u"amount_label") ? BillingText::text(p, "amount_label")
                                                             : BillingText::asSent(p.value(u"amount")) + QStringLiteral(" €");
    auto* amount = new QLabel(amountLabel, host);
    amount->setObjectName(QStringLiteral("paymentDetailAmount"));
    amount->setStyleSheet(CorvantaStyle::themed("font-size:@font.title1;font-weight:800"));
    body()->addWidget(amount);
    if (p.contains(u"amount_display") && !p.value(u"amount_display").isNull())
        body()->addWidget(new QLabel(QStringLiteral("≈ ") + BillingText::asSent(p.value(u"amount_display")) + u' ' +
                                         BillingText::text(p, "display_symbol"), host));
    if (p.contains(u"plan_name") && !p.value(u"plan_name").isNull()) {
        auto* plan = new QLabel(BillingText::asSent(p.value(u"plan_name")) + QStringLiteral(" · ") + BillingText::text(p, "billing_cycle_label"), host);
        plan->setStyleSheet(CorvantaStyle::themed("color:@accent"));
        body()->addWidget(plan);
    }
    body()->addWidget(billingRowLine(QStringLiteral("Méthode"), BillingText::text(p, "payment_method_label", QStringLiteral("—")), 100, host));
    body()->addWidget(billingRowLine(QStringLiteral("Référence"), BillingText::text(p, "reference", QStringLiteral("—")), 100, host));
    body()->addWidget(billingRowLine(QStringLiteral("Créé le"), BillingText::dateShort(p.value(u"created_at")), 100, host));
    body()->addWidget(billingRowLine(QStringLiteral("Payé le"), BillingText::dateShort(p.value(u"paid_at")), 100, host));
    if (p.contains(u"singpay_transaction_id") && !p.value(u"singpay_transaction_id").isNull())
        body()->addWidget(billingRowLine(QStringLiteral("Transaction"), BillingText::asSent(p.value(u"singpay_transaction_id")), 100, host));
    if (p.contains(u"fail_reason") && !p.value(u"fail_reason").isNull()) {
        auto* f = new QLabel(QStringLiteral("<b>Échec</b><br>") + BillingText::asSent(p.value(u"fail_reason")).toHtmlEscaped(), host);
        f->setStyleSheet(CorvantaStyle::themed("background:@statusDangerBg;color:@statusDangerFg;border-radius:8px;padding:@space.sm"));
        body()->addWidget(f);
    }
    if (const QString notes = BillingText::text(p, "notes"); !notes.isEmpty()) {
        auto* n = new QLabel(QStringLiteral("<b>Notes</b><br>") + notes.toHtmlEscaped(), host);
        n->setStyleSheet(CorvantaStyle::themed("background:@accentSoft;color:@accent;border-radius:8px;padding:@space.sm"));
        body()->addWidget(n);
    }
    if (const QString url = BillingText::text(p, "singpay_payment_url"); !url.isEmpty()) {
        auto* link = billingButton(QStringLiteral("Ouvrir lien SingPay"), QColor(CorvantaPalette::sky500), false, host);
        link->setObjectName(QStringLiteral("paymentOpenLink"));
        connect(link, &QPushButton::clicked, this, [url] { billingOpenPaymentLink(url); });
        body()->addWidget(link);
    }
    auto* actions = new QLabel(QStringLiteral("Actions"), host);
    actions->setStyleSheet("font-weight:800");
    body()->addWidget(actions);
    for (const QString& label : billingPaymentActions(p)) {
        const QRgb color = label == u"Marquer comme payé" ? CorvantaRole::markSuccess : label == u"Générer lien SingPay" ? CorvantaPalette::sky500
                         : label == u"Synchroniser SingPay" ? CorvantaRole::accent : label == u"Marquer échoué" ? CorvantaRole::statusDangerFg : CorvantaRole::textBody;
        auto* b = billingButton(label, QColor(color), false, host);
        b->setObjectName(QStringLiteral("paymentAction"));
        b->setEnabled(!busy_);
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        body()->addWidget(b);
    }
    if (!history_.isEmpty()) {
        body()->addWidget(new QLabel(QStringLiteral("<b>Historique</b>"), host));
        for (int i = 0; i < history_.size() && i < 8; ++i) {
            auto* h = new QLabel(BillingText::dateShort(history_[i].value(u"created_at")) + QStringLiteral(" — ") +
                                     BillingText::text(history_[i], "action"), host);
            h->setObjectName(QStringLiteral("paymentHistoryEntry"));
            h->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@font.caption"));
            body()->addWidget(h);
        }
    }
    if (busy_) body()->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
    body()->addStretch();
}

void PaymentDetailSheet::runAction(const QString& action, const QJsonObject& fields) {
    if (busy_) return;
    busy_ = true;
    render();
    QPointer<PaymentDetailSheet> self(this);
    PlatformPaymentsApi::instance().postAction(action, {QJsonValue(id_), fields}, this, [self](ApiActionResult r) {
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
