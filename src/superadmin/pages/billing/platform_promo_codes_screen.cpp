#include "superadmin/pages/billing/platform_promo_codes_screen.h"

#include "app/theme/corvanta_roles.h"
#include "superadmin/services/platform_role.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/products/products_parse.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

QString billingPromoUsage(const QJsonObject& p) {
    const QString used = BillingText::asSent(p.value(u"usage_count"));
    const QString count = used.isEmpty() ? QStringLiteral("0") : used;
    const QJsonValue limit = p.value(u"usage_limit");
    if (limit.isUndefined() || limit.isNull()) return count + QStringLiteral(" / ∞");
    const QString left = BillingText::asSent(p.value(u"usages_remaining"));
    return count + QStringLiteral(" / ") + BillingText::asSent(limit) + QStringLiteral(" (") + (left.isEmpty() ? QStringLiteral("0") : left) +
           QStringLiteral(" restant)");
}

QString billingGeneratePromoCode() {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code = QStringLiteral("CORV-");
    // The system's random source: codes are not guessable from the time they were made.
    for (int i = 0; i < 8; ++i) code += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return code;
}

bool billingPromoActive(const QJsonObject& p) {
    const QJsonValue v = p.value(u"is_active");
    return v.isUndefined() || v.isNull() || ProductsParse::integer(v) == 1;
}

PlatformPromoCodesScreen::PlatformPromoCodesScreen(QWidget* parent)
    : BillingListScreen({QStringLiteral("promoCodes"), QStringLiteral("Codes promo"), QStringLiteral("Pourcentage, montant fixe, ciblage"),
                         QStringLiteral("Nouveau code promo"), QStringLiteral("Code, description, entreprise…"),
                         QStringLiteral("Aucun code promo"), QStringLiteral("Créez des coupons pourcentage ou montant fixe."),
                         QStringLiteral("Nouveau code")},
                        parent) {
    start();
}

void PlatformPromoCodesScreen::fetchPage(int page, const QString& q, QObject* receiver, PageDone done) {
    PlatformPromoCodesApi::instance().fetchList(page, q, type_, flag_, receiver, std::move(done));
}

void PlatformPromoCodesScreen::chooseFlag(const QString& value) {
    flag_ = flag_ == value ? QString() : value;
    load();
}

void PlatformPromoCodesScreen::chooseType(const QString& value) {
    type_ = type_ == value ? QString() : value;
    load();
}

void PlatformPromoCodesScreen::fillStats(QHBoxLayout* row) {
    const struct { const char* label; const char* key; QRgb color; } tiles[] = {
        {"Total", "total_count", CorvantaRole::accent}, {"Actifs", "active_count", CorvantaRole::markSuccess},
        {"Globaux", "global_count", CorvantaPalette::sky500}, {"Usages", "total_usages", CorvantaPalette::pink600}};
    for (const auto& t : tiles) {
        const QString v = QString::number(ProductsParse::integer(stats_.value(QLatin1String(t.key))));
        auto* tile = billingTile(QString::fromUtf8(t.label), v, QColor(t.color), false, row->parentWidget());
        tile->setCheckable(false);
        tile->setObjectName(QStringLiteral("promoStat_") + QLatin1String(t.key));
        row->addWidget(tile, 1);
    }
}

void PlatformPromoCodesScreen::fillChips(QVBoxLayout* area) {
    auto* row = new QHBoxLayout;
    for (const QJsonObject& f : BillingText::objects(filters_.value(u"flags"))) {
        const QString value = BillingText::text(f, "value");
        auto* chip = billingChip(BillingText::text(f, "label", value), flag_ == value, QColor(CorvantaPalette::pink600), area->parentWidget());
        chip->setObjectName(QStringLiteral("promoFlag_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] { chooseFlag(value); });
        row->addWidget(chip);
    }
    row->addSpacing(CorvantaSpace::md);
    for (const QJsonObject& t : BillingText::objects(filters_.value(u"types"))) {
        const QString value = BillingText::text(t, "value");
        auto* chip = billingChip(BillingText::text(t, "label", value), type_ == value, QColor(CorvantaRole::accent), area->parentWidget());
        chip->setObjectName(QStringLiteral("promoType_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] { chooseType(value); });
        row->addWidget(chip);
    }
    row->addStretch();
    area->addLayout(row);
}

QWidget* PlatformPromoCodesScreen::card(const QJsonObject& row, QWidget* parent) {
    auto* c = new BillingCard([this, row] { openDetail(row); }, parent);
    c->setObjectName(QStringLiteral("promoCard_%1").arg(ProductsParse::id(row.value(u"id"))));
    const QColor accent(platformPromoStatusColor(BillingText::text(row, "status_key", QStringLiteral("inactive"))));
    if (ApiRead::isTrue(row.value(u"is_valid"))) c->setBorder(QColor(accent.red(), accent.green(), accent.blue(), 102), 2);
    auto* h = new QHBoxLayout(c);
    h->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    const QString code = BillingText::text(row, "code");
    auto* badge = new QLabel(code, c);
    badge->setStyleSheet(CorvantaStyle::themed("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @pink600,stop:1 @accent);color:@white;"
                         "font-weight:800;border-radius:10px;padding:@space.sm"));
    h->addWidget(badge);
    auto* col = new QVBoxLayout;
    auto* discount = new QLabel(BillingText::text(row, "discount_label"), c);
    discount->setStyleSheet(QStringLiteral("font-weight:800;color:%1").arg(accent.name()));
    col->addWidget(discount);
    auto* target = new QLabel(ApiRead::isTrue(row.value(u"is_global")) ? QStringLiteral("Global")
                                                                       : BillingText::text(row, "enterprise_name", QStringLiteral("Ciblé")), c);
    target->setObjectName(QStringLiteral("promoTarget"));
    col->addWidget(target);
    if (row.contains(u"usage_limit") && !row.value(u"usage_limit").isNull()) {
        auto* usage = new QLabel(BillingText::asSent(row.value(u"usage_count")) + QStringLiteral(" / ") +
                                     BillingText::asSent(row.value(u"usage_limit")) + QStringLiteral(" utilisations"), c);
        usage->setObjectName(QStringLiteral("promoUsage"));
        usage->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@font.caption"));
        col->addWidget(usage);
    }
    h->addLayout(col, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new PlatformChip(platformPromoStatusChip(row), c), 0, Qt::AlignRight);
    auto* copy = new QToolButton(c);
    copy->setObjectName(QStringLiteral("promoCopy"));
    copy->setText(QStringLiteral("Copier"));
    connect(copy, &QToolButton::clicked, this, [this, code] {
        QApplication::clipboard()->setText(code);
        billingSnack(this, QStringLiteral("Code ") + code + QStringLiteral(" copié"));
    });
    right->addWidget(copy, 0, Qt::AlignRight);
    h->addLayout(right);
    return c;
}

void PlatformPromoCodesScreen::openCreate() {
    QPointer<PlatformPromoCodesScreen> self(this);
    PromoCodeFormSheet::open(this, filters_, std::nullopt, [self](std::optional<bool> saved) {
        if (self && saved.value_or(false)) self->load();
    });
}

void PlatformPromoCodesScreen::openDetail(const QJsonObject& row) {
    QPointer<PlatformPromoCodesScreen> self(this);
    PromoCodeDetailSheet::open(this, ProductsParse::id(row.value(u"id")), row, filters_, [self] {
        if (self) self->load();
    }, [self](std::optional<bool> deleted) {
        if (self && deleted.value_or(false)) self->load();
    });
}

// ---------------------------------------------------------------- form

PromoCodeFormSheet::PromoCodeFormSheet(CorvantaModalRoute* route, QJsonObject filters, std::optional<QJsonObject> promo)
    : BillingSheet(route, QStringLiteral("promoForm"), promo ? QStringLiteral("Modifier le code") : QStringLiteral("Nouveau code promo"),
                   QStringLiteral("Coupons & remises SaaS")),
      filters_(std::move(filters)), promo_(std::move(promo)) {
    const QJsonObject p = promo_.value_or(QJsonObject{});
    type_ = BillingText::text(p, "type", QStringLiteral("percentage"));
    const QJsonValue ent = p.value(u"enterprise_id");
    if (!ent.isUndefined() && !ent.isNull()) {
        enterpriseId_ = ProductsParse::id(ent);
        global_ = false;
    }
    QWidget* host = body()->parentWidget();
    auto line = [&](const QString& key, const QString& hint, const QString& text) {
        auto* e = new QLineEdit(text, host);
        e->setObjectName(QStringLiteral("promoForm_") + key);
        e->setPlaceholderText(hint);
        connect(e, &QLineEdit::textChanged, this, &PromoCodeFormSheet::render);
        return e;
    };
    auto dateText = [&](const char* key) {
        const QJsonValue v = p.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) return QString();
        const QString t = BillingText::asSent(v);
        return t.size() >= 10 ? t.left(10) : t;
    };
    auto label = [&](const QString& t) {
        auto* l = new QLabel(t, host);
        body()->addWidget(l);
        return l;
    };
    label(QStringLiteral("CODE PROMO"));
    auto* codeRow = new QHBoxLayout;
    code_ = line(QStringLiteral("code"), QStringLiteral("CORV-ABC123"), BillingText::text(p, "code"));
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), code_));
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = code_->cursorPosition();
            code_->setText(t.toUpper());
            code_->setCursorPosition(pos);
        }
    });
    codeRow->addWidget(code_, 1);
    if (!promo_) {
        auto* gen = new QToolButton(host);
        gen->setObjectName(QStringLiteral("promoFormGenerate"));
        gen->setText(QStringLiteral("Générer"));
        connect(gen, &QToolButton::clicked, this, &PromoCodeFormSheet::generateCode);
        codeRow->addWidget(gen);
    }
    body()->addLayout(codeRow);
    label(QStringLiteral("Description"));
    desc_ = new QPlainTextEdit(BillingText::text(p, "description"), host);
    desc_->setObjectName(QStringLiteral("promoForm_description"));
    desc_->setPlaceholderText(QStringLiteral("Offre de lancement…"));
    desc_->setFixedHeight(60);
    body()->addWidget(desc_);
    auto* typeHost = new QWidget(host);
    typeRow_ = new QVBoxLayout(typeHost);
    typeRow_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(typeHost);
    valueLabel_ = label({});
    value_ = line(QStringLiteral("value"), QStringLiteral("10"), BillingText::asSent(p.value(u"value")));
    body()->addWidget(value_);
    capLabel_ = label(QStringLiteral("Plafond remise € (optionnel)"));
    cap_ = line(QStringLiteral("max_discount"), QStringLiteral("50"), BillingText::asSent(p.value(u"max_discount")));
    body()->addWidget(cap_);
    label(QStringLiteral("Achat minimum €"));
    const QString min = BillingText::asSent(p.value(u"min_purchase"));
    min_ = line(QStringLiteral("min_purchase"), QStringLiteral("0"), min.isEmpty() ? QStringLiteral("0") : min);
    body()->addWidget(min_);
    label(QStringLiteral("Validité : Début (AAAA-MM-JJ) — Fin"));
    auto* dates = new QHBoxLayout;
    from_ = line(QStringLiteral("valid_from"), QStringLiteral("Optionnel"), dateText("valid_from"));
    until_ = line(QStringLiteral("valid_until"), QStringLiteral("AAAA-MM-JJ"),
                  promo_ ? dateText("valid_until") : QDate::currentDate().addDays(90).toString(QStringLiteral("yyyy-MM-dd")));
    dates->addWidget(from_);
    dates->addWidget(until_);
    body()->addLayout(dates);
    globalBox_ = new QCheckBox(QStringLiteral("Code global (toutes entreprises)"), host);
    globalBox_->setObjectName(QStringLiteral("promoFormGlobal"));
    globalBox_->setChecked(global_);
    connect(globalBox_, &QCheckBox::toggled, this, &PromoCodeFormSheet::setGlobal);
    body()->addWidget(globalBox_);
    picker_ = new QComboBox(host);
    picker_->setObjectName(QStringLiteral("promoFormEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Entreprise ciblée…"));
    for (const QJsonObject& e : BillingText::objects(filters_.value(u"enterprises")))
        picker_->addItem(BillingText::text(e, "name"), ProductsParse::id(e.value(u"id")));
    if (enterpriseId_ && picker_->findData(*enterpriseId_) < 0) picker_->addItem(QStringLiteral("Entreprise #%1").arg(*enterpriseId_), *enterpriseId_);
    picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    body()->addWidget(picker_);
    const QJsonValue limit = p.value(u"usage_limit");
    unlimited_ = new QCheckBox(QStringLiteral("Utilisations illimitées"), host);
    unlimited_->setObjectName(QStringLiteral("promoFormUnlimited"));
    unlimited_->setChecked(limit.isUndefined() || limit.isNull());
    connect(unlimited_, &QCheckBox::toggled, this, &PromoCodeFormSheet::render);
    body()->addWidget(unlimited_);
    limitLabel_ = label(QStringLiteral("Nombre max d'utilisations"));
    limit_ = line(QStringLiteral("usage_limit"), QStringLiteral("100"), BillingText::asSent(limit));
    body()->addWidget(limit_);
    active_ = new QCheckBox(QStringLiteral("Code actif"), host);
    active_->setObjectName(QStringLiteral("promoFormActive"));
    active_->setChecked(billingPromoActive(p));
    body()->addWidget(active_);
    preview_ = new QLabel(host);
    preview_->setObjectName(QStringLiteral("promoFormPreview"));
    preview_->setStyleSheet(CorvantaStyle::themed("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @pink600,stop:1 @accent);color:@white;border-radius:12px;padding:@space.smPlus"));
    body()->addWidget(preview_);
    body()->addStretch();
    addSubmit(promo_ ? QStringLiteral("Enregistrer") : QStringLiteral("Créer le code"), [this] { save(); });
    render();
}

void PromoCodeFormSheet::open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& promo,
                              std::function<void(std::optional<bool>)> done) {
    billingOpenSheet(from, [=](CorvantaModalRoute* route) { return new PromoCodeFormSheet(route, filters, promo); }, std::move(done));
}

void PromoCodeFormSheet::setType(const QString& type) {
    type_ = type;
    render();
}

void PromoCodeFormSheet::setGlobal(bool on) {
    global_ = on;
    if (on) {
        enterpriseId_.reset();
        picker_->setCurrentIndex(-1);
    }
    render();
}

void PromoCodeFormSheet::chooseEnterprise(qint64 id) {
    enterpriseId_ = id;
    picker_->setCurrentIndex(picker_->findData(id));
    render();
}

void PromoCodeFormSheet::generateCode() { code_->setText(billingGeneratePromoCode()); }

void PromoCodeFormSheet::render() {
    billingClear(typeRow_);
    auto* row = new QHBoxLayout;
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"percentage", "Pourcentage"}, {"fixed", "Montant fixe"}}) {
        auto* b = billingChip(label, type_ == value, QColor(CorvantaRole::accent), typeRow_->parentWidget());
        b->setObjectName(QStringLiteral("promoFormType_") + value);
        connect(b, &QPushButton::clicked, this, [this, value] { setType(value); });
        row->addWidget(b);
    }
    typeRow_->addLayout(row);
    const bool pct = type_ == u"percentage";
    valueLabel_->setText(pct ? QStringLiteral("Valeur (%)") : QStringLiteral("Montant (€)"));
    capLabel_->setVisible(pct);
    cap_->setVisible(pct);
    picker_->setVisible(!global_);
    limitLabel_->setVisible(!unlimited_->isChecked());
    limit_->setVisible(!unlimited_->isChecked());
    const bool show = !code_->text().isEmpty() && !value_->text().isEmpty();
    preview_->setVisible(show);
    if (show)
        preview_->setText(CorvantaStyle::themed("Aperçu<br><b style='font-size:@font.lead'>%1</b><br>Remise %2%3")
                              .arg(code_->text().toUpper().toHtmlEscaped(), value_->text().toHtmlEscaped(), pct ? QStringLiteral(" %") : QStringLiteral(" €")) +
                          (!global_ && enterpriseId_ ? QStringLiteral("<br>Réservé à une entreprise") : QString()));
}

std::variant<QJsonObject, QString> PromoCodeFormSheet::fields() {
    const auto value = BillingText::typedAmount(value_->text());
    if (!value || *value <= 0) return QStringLiteral("Valeur de remise requise");
    if (type_ == u"percentage" && *value > 100) return QStringLiteral("Pourcentage max 100 %");
    if (code_->text().trimmed().isEmpty()) {
        // An edit must not blank a code that customers may already hold.
        if (promo_) return QStringLiteral("Le code est requis");
        generateCode();
    }
    const QString cap = cap_->text().trimmed();
    QJsonValue maxDiscount = QJsonValue::Null;
    // A cap only means something for a percentage: a fixed amount is its own cap.
    if (type_ == u"percentage" && !cap.isEmpty())
        if (const auto c = BillingText::typedAmount(cap)) maxDiscount = *c;
    QJsonValue usageLimit = QJsonValue::Null;
    if (!unlimited_->isChecked()) {
        bool ok = false;
        const qint64 n = limit_->text().trimmed().toLongLong(&ok);
        if (ok) usageLimit = n;
    }
    const QString from = from_->text().trimmed(), until = until_->text().trimmed();
    return QJsonObject{{"code", code_->text().trimmed().toUpper()},
                       {"description", desc_->toPlainText().trimmed()},
                       {"type", type_},
                       {"value", *value},
                       {"min_purchase", BillingText::typedAmount(min_->text()).value_or(0.0)},
                       {"max_discount", maxDiscount},
                       {"valid_from", from.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(from)},
                       {"valid_until", until.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(until)},
                       {"usage_limit", usageLimit},
                       {"enterprise_id", global_ || !enterpriseId_ ? QJsonValue(QJsonValue::Null) : QJsonValue(*enterpriseId_)},
                       {"is_active", active_->isChecked()}};
}

void PromoCodeFormSheet::save() {
    if (isSaving()) return;
    const auto f = fields();
    if (const QString* e = std::get_if<QString>(&f)) return billingSnack(this, *e, true);
    setSaving(true);
    const bool edit = promo_.has_value();
    QPointer<PromoCodeFormSheet> self(this);
    PlatformPromoCodesApi::instance().postAction(edit ? QStringLiteral("update") : QStringLiteral("create"),
                                                 {edit ? std::optional<QJsonValue>(promo_->value(u"id")) : std::nullopt, std::get<QJsonObject>(f)},
                                                 this, [self, edit](ApiActionResult r) {
        if (!self) return;
        self->setSaving(false);
        if (!r.success) return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
        QWidget* window = self->window();
        self->closeWith(true);
        billingSnack(window, r.message && !r.message->isEmpty() ? *r.message : edit ? QStringLiteral("Mis à jour") : QStringLiteral("Code créé"));
    });
}

// ---------------------------------------------------------------- detail

PromoCodeDetailSheet::PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                                           std::function<void()> changed)
    : BillingSheet(route, QStringLiteral("promoDetail"), BillingText::text(row, "code"), {}), id_(id), row_(std::move(row)),
      filters_(std::move(filters)), changed_(std::move(changed)) {
    render();
    load();
}

void PromoCodeDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                std::function<void()> changed, std::function<void(std::optional<bool>)> done) {
    billingOpenSheet(from, [=](CorvantaModalRoute* route) { return new PromoCodeDetailSheet(route, id, row, filters, changed); },
                     std::move(done));
}

void PromoCodeDetailSheet::load() {
    loading_ = true;
    error_.reset();
    const int g = latest_.start();
    PlatformPromoCodesApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformPromoDetailResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) {
            promo_ = r.data->promo;
        } else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            promo_ = row_;
        }
        render();
    });
}

QStringList PromoCodeDetailSheet::actions() const {
    const QJsonObject p = shown();
    QStringList a{QStringLiteral("Copier le code"), QStringLiteral("Modifier"),
                  billingPromoActive(p) ? QStringLiteral("Désactiver") : QStringLiteral("Activer"), QStringLiteral("Dupliquer")};
    if (ProductsParse::integer(p.value(u"usage_count")) > 0) a << QStringLiteral("Réinitialiser usages");
    if (platformIsSuperAdmin()) a << QStringLiteral("Supprimer");
    return a;
}

void PromoCodeDetailSheet::press(const QString& label) {
    if (busy_) return;
    const QJsonObject p = shown();
    QPointer<PromoCodeDetailSheet> self(this);
    if (label == u"Copier le code") {
        QApplication::clipboard()->setText(BillingText::text(p, "code"));
        return billingSnack(this, QStringLiteral("Code copié"));
    }
    if (label == u"Modifier")
        return PromoCodeFormSheet::open(this, filters_, p, [self](std::optional<bool> saved) {
            if (!self || !saved.value_or(false)) return;
            if (self->changed_) self->changed_();
            self->load();
        });
    if (label == u"Désactiver" || label == u"Activer") return runAction(QStringLiteral("toggle_active"));
    if (label == u"Dupliquer") return runAction(QStringLiteral("duplicate"));
    if (label == u"Réinitialiser usages")
        return billingConfirm(this, QStringLiteral("Réinitialiser le compteur ?"), QStringLiteral("Le nombre d'utilisations repassera à 0."),
                              QStringLiteral("Annuler"), QStringLiteral("Confirmer"), false, [self] {
                                  if (self) self->runAction(QStringLiteral("reset_usage"));
                              });
    if (label == u"Supprimer")
        return billingConfirm(this, QStringLiteral("Supprimer ce code ?"),
                              QStringLiteral("Code ") + BillingText::text(p, "code") + QStringLiteral(" — action irréversible."),
                              QStringLiteral("Annuler"), QStringLiteral("Supprimer"), true, [self] {
                                  if (!self) return;
                                  // Closed only once deleted: a refusal stays in view with its error.
                                  self->runAction(QStringLiteral("delete"), [self](bool ok) {
                                      if (self && ok) self->closeWith(true);
                                  });
                              });
}

void PromoCodeDetailSheet::render() {
    billingClear(body());
    QWidget* host = body()->parentWidget();
    if (loading_ && !promo_) {
        body()->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
        return;
    }
    const QJsonObject p = shown();
    titleLabel()->setText(BillingText::text(p, "code"));
    if (p.contains(u"description") && !p.value(u"description").isNull())
        body()->addWidget(new QLabel(BillingText::asSent(p.value(u"description")), host));
    body()->addWidget(new PlatformChip(platformPromoStatusChip(p), host), 0, Qt::AlignLeft);
    if (error_) {
        auto* e = new QLabel(*error_, host);
        e->setObjectName(QStringLiteral("promoDetailError"));
        e->setStyleSheet(CorvantaStyle::themed("color:@statusDangerFg"));
        body()->addWidget(e);
    }
    auto* discount = new QLabel(BillingText::text(p, "discount_label"), host);
    discount->setStyleSheet(CorvantaStyle::themed("font-size:@font.heroTitle;font-weight:800;color:@accent"));
    body()->addWidget(discount);
    body()->addWidget(new QLabel(BillingText::text(p, "type_label"), host));
    if (ApiRead::isTrue(p.value(u"is_valid"))) {
        auto* ok = new QLabel(QStringLiteral("Utilisable maintenant"), host);
        ok->setStyleSheet(CorvantaStyle::themed("background:@statusSuccessBg;color:@markSuccess;border-radius:8px;padding:@space.xs @space.sm"));
        body()->addWidget(ok, 0, Qt::AlignLeft);
    }
    body()->addWidget(billingRowLine(QStringLiteral("Ciblage"), ApiRead::isTrue(p.value(u"is_global")) ? QStringLiteral("Toutes entreprises")
                                                                                                       : BillingText::text(p, "enterprise_name", QStringLiteral("—")), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Utilisations"), billingPromoUsage(p), 110, host));
    const QString min = BillingText::asSent(p.value(u"min_purchase"));
    body()->addWidget(billingRowLine(QStringLiteral("Achat min."), (min.isEmpty() ? QStringLiteral("0") : min) + QStringLiteral(" €"), 110, host));
    if (p.contains(u"max_discount") && !p.value(u"max_discount").isNull())
        body()->addWidget(billingRowLine(QStringLiteral("Plafond"), BillingText::asSent(p.value(u"max_discount")) + QStringLiteral(" €"), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Valide du"), BillingText::dateShort(p.value(u"valid_from")), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Valide jusqu'au"), BillingText::dateShort(p.value(u"valid_until")), 110, host));
    body()->addWidget(billingRowLine(QStringLiteral("Créé le"), BillingText::dateShort(p.value(u"created_at")), 110, host));
    body()->addWidget(new QLabel(QStringLiteral("<b>Actions</b>"), host));
    for (const QString& label : actions()) {
        const QRgb color = label == u"Supprimer" ? CorvantaRole::statusDangerFg : label == u"Réinitialiser usages" ? CorvantaRole::markWarning : label == u"Dupliquer" ? CorvantaPalette::violet500
                         : label == u"Activer" || label == u"Désactiver" ? CorvantaRole::markSuccess : CorvantaRole::accent;
        auto* b = billingButton(label, QColor(color), false, host);
        b->setObjectName(QStringLiteral("promoAction"));
        b->setEnabled(!busy_);
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        body()->addWidget(b);
    }
    if (busy_) body()->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accent), host), 0, Qt::AlignCenter);
    body()->addStretch();
}

void PromoCodeDetailSheet::runAction(const QString& action, std::function<void(bool)> after) {
    if (busy_) return;
    busy_ = true;
    render();
    QPointer<PromoCodeDetailSheet> self(this);
    PlatformPromoCodesApi::instance().postAction(action, {QJsonValue(id_), {}}, this, [self, after](ApiActionResult r) {
        if (!self) return;
        self->busy_ = false;
        if (!r.success) {
            self->render();
            billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
            if (after) after(false);
            return;
        }
        if (self->changed_) self->changed_();
        const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK");
        if (after) {
            after(true);
            return;
        }
        self->load();
        billingSnack(self, text);
    });
}
