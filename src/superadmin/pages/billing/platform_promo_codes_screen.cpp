#include "superadmin/pages/billing/platform_promo_codes_screen.h"

#include "app/kit/chip.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/billing/billing_kit.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_role.h"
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

namespace {
QString promoErrorText(const ApiActionResult& r) { return r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"); }

// A pill at the start of its own line.
QWidget* promoPillLine(PlatformChip* chip) {
    auto* line = new QWidget;
    auto* l = new QHBoxLayout(line);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(chip);
    l->addStretch();
    return line;
}
} // namespace

RowCard PlatformPromoCodesScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = BillingText::text(row, "code");
    const QString target = ApiRead::isTrue(row.value(u"is_global")) ? QStringLiteral("Global")
                                                                     : BillingText::text(row, "enterprise_name", QStringLiteral("Ciblé"));
    const QString discount = BillingText::text(row, "discount_label");
    c.subtitle = discount.isEmpty() ? target : discount + QStringLiteral(" · ") + target;
    if (row.contains(u"usage_limit") && !row.value(u"usage_limit").isNull())
        c.trailing = BillingText::asSent(row.value(u"usage_count")) + QStringLiteral(" / ") + BillingText::asSent(row.value(u"usage_limit")) +
                     QStringLiteral(" utilisations");
    const QString key = BillingText::text(row, "status_key", QStringLiteral("inactive"));
    c.status = PlatformStatus::promo().status(key, BillingText::text(row, "status_label"));
    // A coupon usable now wears its status's tone around it.
    if (ApiRead::isTrue(row.value(u"is_valid"))) c.borderTone = PlatformStatus::promo().tone(key) == Tone::neutral ? Tone::accent : PlatformStatus::promo().tone(key);
    c.icon = LucideIcons::ticketPercent;
    c.actions = {CardAction{QStringLiteral("copy"), LucideIcons::copy, QStringLiteral("Copier"), Tone::neutral}};
    c.chevron = false;
    return c;
}

PlatformPromoCodesScreen::PlatformPromoCodesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("promoCodesPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("promoCodes");
    s.title = Tr3::untranslated(u"Codes promo");
    s.subtitle = Tr3::untranslated(u"Pourcentage, montant fixe, ciblage");
    s.hero = true;
    s.heroColors = {CorvantaPalette::pink600, CorvantaRole::accent};
    s.search = Tr3::untranslated(u"Code, description, entreprise…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::ticketPercent;
    s.emptyTitle = Tr3::untranslated(u"Aucun code promo");
    s.emptyText = Tr3::untranslated(u"Créez des coupons pourcentage ou montant fixe.");
    QPointer<PlatformPromoCodesScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouveau code promo"), LucideIcons::ticketPlus, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Nouveau code"), LucideIcons::ticketPlus, [self](ListScreenBase*) {
                                               if (self) self->openCreate();
                                           }};
    // The flag and type chips come from the answer's options.
    auto flag = FilterSpec::fromMeta(QStringLiteral("flag"), Tr3::untranslated(u"Statut"), QStringLiteral("flags"), QStringLiteral("value"),
                                     QStringLiteral("label"));
    auto type = FilterSpec::fromMeta(QStringLiteral("type"), Tr3::untranslated(u"Type"), QStringLiteral("types"), QStringLiteral("value"),
                                     QStringLiteral("label"));
    flag.chips = type.chips = true;
    s.filters = {flag, type};
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformPromoCodesApi::instance().fetchList(
            q.page, q.text, q.value(QStringLiteral("type")), q.value(QStringLiteral("flag")), rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
                if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
                PageResult<QJsonObject> out;
                out.rows = r.data->items;
                out.hasMore = BillingText::hasMore(r.data->pagination, page);
                if (page == 1) {
                    out.options = r.data->filters;
                    const QJsonObject& st = r.data->stats;
                    const auto n = [&](const char* key) { return QString::number(ProductsParse::integer(st.value(QLatin1String(key)))); };
                    out.kpis = QList<ListKpi>{{Tr3::untranslated(u"Total"), n("total_count"), LucideIcons::tickets, CorvantaRole::accent},
                                              {Tr3::untranslated(u"Actifs"), n("active_count"), LucideIcons::ticketCheck, CorvantaRole::markSuccess},
                                              {Tr3::untranslated(u"Globaux"), n("global_count"), LucideIcons::globeCheck, CorvantaPalette::sky500},
                                              {Tr3::untranslated(u"Usages"), n("total_usages"), LucideIcons::users, CorvantaPalette::pink600}};
                }
                done(std::move(out));
            });
    };
    s.card = &PlatformPromoCodesScreen::card;
    s.id = [](const QJsonObject& p) { return ProductsParse::id(p.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& p) {
        if (self) self->openDetail(p);
    };
    s.action = [](ListScreenBase* list, const QJsonObject& p, const QString& key) {
        if (key != u"copy") return;
        const QString code = BillingText::text(p, "code");
        QApplication::clipboard()->setText(code);
        Snack::info(list, QStringLiteral("Code ") + code + QStringLiteral(" copié"));
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

void PlatformPromoCodesScreen::openCreate() {
    PromoCodeFormSheet::open(list_, list_->filterOptions(), std::nullopt, list_->reloadWhenSaved());
}

void PlatformPromoCodesScreen::openDetail(const QJsonObject& row) {
    QPointer<ListScreenBase> list(list_);
    PromoCodeDetailSheet::open(list_, ProductsParse::id(row.value(u"id")), row, list_->filterOptions(), [list] {
        if (list) list->reload();
    }, list_->reloadWhenSaved());
}

// ---------------------------------------------------------------- form

namespace {
SheetFrame::Options promoFormOptions(bool edit) {
    SheetFrame::Options o;
    o.name = QStringLiteral("promoForm");
    o.title = edit ? Tr3::untranslated(u"Modifier le code") : Tr3::untranslated(u"Nouveau code promo");
    o.subtitle = Tr3::untranslated(u"Coupons & remises SaaS");
    o.icon = LucideIcons::ticketPercent;
    o.submitLabel = edit ? Tr3::untranslated(u"Enregistrer") : Tr3::untranslated(u"Créer le code");
    return o;
}
} // namespace

PromoCodeFormSheet::PromoCodeFormSheet(CorvantaModalRoute* route, QJsonObject filters, std::optional<QJsonObject> promo)
    : SheetFrame(promoFormOptions(promo.has_value()), route), filters_(std::move(filters)), promo_(std::move(promo)) {
    const QJsonObject p = promo_.value_or(QJsonObject{});
    type_ = BillingText::text(p, "type", QStringLiteral("percentage"));
    const QJsonValue ent = p.value(u"enterprise_id");
    if (!ent.isUndefined() && !ent.isNull()) {
        enterpriseId_ = ProductsParse::id(ent);
        global_ = false;
    }
    QVBoxLayout* body = bodyColumn();
    QWidget* host = body->parentWidget();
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
        body->addWidget(l);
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
        auto* gen = new CorvantaButton(QStringLiteral("Générer"), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent), host);
        gen->setObjectName(QStringLiteral("promoFormGenerate"));
        gen->setLeadingIcon(LucideIcons::sparkles, 16);
        connect(gen, &QPushButton::clicked, this, &PromoCodeFormSheet::generateCode);
        codeRow->addWidget(gen);
    }
    body->addLayout(codeRow);
    label(QStringLiteral("Description"));
    desc_ = new QPlainTextEdit(BillingText::text(p, "description"), host);
    desc_->setObjectName(QStringLiteral("promoForm_description"));
    desc_->setPlaceholderText(QStringLiteral("Offre de lancement…"));
    desc_->setFixedHeight(60);
    body->addWidget(desc_);
    percentChip_ = new KitChip(Tr3::untranslated(u"Pourcentage"), [this] { setType(QStringLiteral("percentage")); });
    percentChip_->setObjectName(QStringLiteral("promoFormType_percentage"));
    fixedChip_ = new KitChip(Tr3::untranslated(u"Montant fixe"), [this] { setType(QStringLiteral("fixed")); });
    fixedChip_->setObjectName(QStringLiteral("promoFormType_fixed"));
    body->addWidget(new KitChipRow({percentChip_, fixedChip_}, host));
    valueLabel_ = label({});
    value_ = line(QStringLiteral("value"), QStringLiteral("10"), BillingText::asSent(p.value(u"value")));
    body->addWidget(value_);
    capLabel_ = label(QStringLiteral("Plafond remise € (optionnel)"));
    cap_ = line(QStringLiteral("max_discount"), QStringLiteral("50"), BillingText::asSent(p.value(u"max_discount")));
    body->addWidget(cap_);
    label(QStringLiteral("Achat minimum €"));
    const QString min = BillingText::asSent(p.value(u"min_purchase"));
    min_ = line(QStringLiteral("min_purchase"), QStringLiteral("0"), min.isEmpty() ? QStringLiteral("0") : min);
    body->addWidget(min_);
    label(QStringLiteral("Validité : Début (AAAA-MM-JJ) — Fin"));
    auto* dates = new QHBoxLayout;
    from_ = line(QStringLiteral("valid_from"), QStringLiteral("Optionnel"), dateText("valid_from"));
    until_ = line(QStringLiteral("valid_until"), QStringLiteral("AAAA-MM-JJ"),
                  promo_ ? dateText("valid_until") : QDate::currentDate().addDays(90).toString(QStringLiteral("yyyy-MM-dd")));
    dates->addWidget(from_);
    dates->addWidget(until_);
    body->addLayout(dates);
    globalBox_ = new QCheckBox(QStringLiteral("Code global (toutes entreprises)"), host);
    globalBox_->setObjectName(QStringLiteral("promoFormGlobal"));
    globalBox_->setChecked(global_);
    connect(globalBox_, &QCheckBox::toggled, this, &PromoCodeFormSheet::setGlobal);
    body->addWidget(globalBox_);
    picker_ = new QComboBox(host);
    picker_->setObjectName(QStringLiteral("promoFormEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Entreprise ciblée…"));
    for (const QJsonObject& e : BillingText::objects(filters_.value(u"enterprises")))
        picker_->addItem(BillingText::text(e, "name"), ProductsParse::id(e.value(u"id")));
    if (enterpriseId_ && picker_->findData(*enterpriseId_) < 0) picker_->addItem(QStringLiteral("Entreprise #%1").arg(*enterpriseId_), *enterpriseId_);
    picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    body->addWidget(picker_);
    const QJsonValue limit = p.value(u"usage_limit");
    unlimited_ = new QCheckBox(QStringLiteral("Utilisations illimitées"), host);
    unlimited_->setObjectName(QStringLiteral("promoFormUnlimited"));
    unlimited_->setChecked(limit.isUndefined() || limit.isNull());
    connect(unlimited_, &QCheckBox::toggled, this, &PromoCodeFormSheet::render);
    body->addWidget(unlimited_);
    limitLabel_ = label(QStringLiteral("Nombre max d'utilisations"));
    limit_ = line(QStringLiteral("usage_limit"), QStringLiteral("100"), BillingText::asSent(limit));
    body->addWidget(limit_);
    active_ = new QCheckBox(QStringLiteral("Code actif"), host);
    active_->setObjectName(QStringLiteral("promoFormActive"));
    active_->setChecked(billingPromoActive(p));
    body->addWidget(active_);
    preview_ = new QLabel(host);
    preview_->setObjectName(QStringLiteral("promoFormPreview"));
    preview_->setStyleSheet(CorvantaStyle::themed("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @pink600,stop:1 @accent);color:@white;border-radius:12px;padding:@space.smPlus"));
    body->addWidget(preview_);
    body->addStretch();
    connect(this, &SheetFrame::submitRequested, this, &PromoCodeFormSheet::save);
    render();
}

void PromoCodeFormSheet::open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& promo,
                              std::function<void(std::optional<bool>)> done) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620, [=](CorvantaModalRoute* route) { return new PromoCodeFormSheet(route, filters, promo); },
                      std::move(done));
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
    percentChip_->setSelected(type_ == u"percentage");
    fixedChip_->setSelected(type_ == u"fixed");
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
    if (isBusy()) return;
    const auto f = fields();
    if (const QString* e = std::get_if<QString>(&f)) return Snack::failure(this, *e);
    const bool edit = promo_.has_value();
    const QJsonObject body = std::get<QJsonObject>(f);
    runBusy([this, edit, body](Finished finished) {
        PlatformPromoCodesApi::instance().postAction(edit ? QStringLiteral("update") : QStringLiteral("create"),
                                                     {edit ? std::optional<QJsonValue>(promo_->value(u"id")) : std::nullopt, body}, this,
                                                     [this, edit, finished](ApiActionResult r) {
                                                         finished();
                                                         if (!r.success) return Snack::failure(this, promoErrorText(r));
                                                         QPointer<QWidget> window(this->window());
                                                         closeWith(true);
                                                         if (window)
                                                             Snack::info(window, r.message && !r.message->isEmpty() ? *r.message
                                                                                 : edit ? QStringLiteral("Mis à jour")
                                                                                        : QStringLiteral("Code créé"));
                                                     });
    });
}

// ---------------------------------------------------------------- detail

namespace {
LoadingSheet::Setup promoDetailSetup(qint64 id, const QJsonObject& row, std::shared_ptr<std::optional<QString>> error) {
    LoadingSheet::Setup s;
    s.name = QStringLiteral("promoDetail");
    s.title = Tr3::untranslated(BillingText::text(row, "code"));
    s.icon = LucideIcons::ticketPercent;
    s.accent = CorvantaPalette::pink600;
    s.load = [id, row, error](QObject* receiver, LoadingSheet::Loaded done) {
        PlatformPromoCodesApi::instance().fetchDetail(id, receiver, [row, error, done](PlatformRead<PlatformPromoDetailResult> r) {
            // A failed read still shows the list's row, with the error above it.
            if (r.ok()) {
                error->reset();
                done(r.data->promo, {});
            } else {
                *error = r.error.value_or(QStringLiteral("Erreur"));
                done(row, {});
            }
        });
    };
    return s;
}
} // namespace

PromoCodeDetailSheet::PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                                           std::function<void()> changed)
    : PromoCodeDetailSheet(route, id, std::move(row), std::move(filters), std::move(changed), std::make_shared<std::optional<QString>>()) {}

PromoCodeDetailSheet::PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                                           std::function<void()> changed, std::shared_ptr<std::optional<QString>> error)
    : LoadingSheet(
          [&] {
              LoadingSheet::Setup s = promoDetailSetup(id, row, error);
              s.build = [this](LoadingSheet*, const QJsonObject& p) { render(p); };
              return s;
          }(),
          route),
      id_(id), row_(std::move(row)), filters_(std::move(filters)), changed_(std::move(changed)), error_(std::move(error)) {}

void PromoCodeDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                std::function<void()> changed, std::function<void(std::optional<bool>)> done) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620,
                      [=](CorvantaModalRoute* route) { return new PromoCodeDetailSheet(route, id, row, filters, changed); }, std::move(done));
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
    if (isBusy()) return;
    const QJsonObject p = shown();
    QPointer<PromoCodeDetailSheet> self(this);
    if (label == u"Copier le code") {
        QApplication::clipboard()->setText(BillingText::text(p, "code"));
        return Snack::info(this, QStringLiteral("Code copié"));
    }
    if (label == u"Modifier")
        return PromoCodeFormSheet::open(this, filters_, p, [self](std::optional<bool> saved) {
            if (!self || !saved.value_or(false)) return;
            if (self->changed_) self->changed_();
            self->reload();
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

void PromoCodeDetailSheet::render(const QJsonObject& p) {
    buttons_.clear();
    const QString description = p.contains(u"description") && !p.value(u"description").isNull() ? BillingText::asSent(p.value(u"description")) : QString();
    setHeading(Tr3::untranslated(BillingText::text(p, "code")), Tr3::untranslated(description));
    auto* chip = new PlatformChip(platformPromoStatusChip(p));
    chip->setObjectName(QStringLiteral("promoDetailStatus"));
    addToBody(promoPillLine(chip));
    if (*error_) {
        auto* e = new CorvantaText(**error_, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::statusDangerFg));
        e->setObjectName(QStringLiteral("promoDetailReadError"));
        addToBody(e);
    }
    auto* discount = new CorvantaText(BillingText::text(p, "discount_label"), CorvantaType::font(TypeStyle::title2),
                                      CorvantaRole::color(CorvantaRole::accent));
    discount->setObjectName(QStringLiteral("promoDetailDiscount"));
    addToBody(discount);
    addToBody(sheetNote(BillingText::text(p, "type_label")));
    if (ApiRead::isTrue(p.value(u"is_valid"))) {
        PlatformChipLook usable;
        usable.label = QStringLiteral("Utilisable maintenant");
        usable.tone = Tone::success;
        auto* ok = new PlatformChip(usable);
        ok->setObjectName(QStringLiteral("promoDetailUsable"));
        addToBody(promoPillLine(ok));
    }
    addToBody(billingRowLine(QStringLiteral("Ciblage"), ApiRead::isTrue(p.value(u"is_global")) ? QStringLiteral("Toutes entreprises")
                                                                                              : BillingText::text(p, "enterprise_name", QStringLiteral("—")), 110, nullptr));
    addToBody(billingRowLine(QStringLiteral("Utilisations"), billingPromoUsage(p), 110, nullptr));
    const QString min = BillingText::asSent(p.value(u"min_purchase"));
    addToBody(billingRowLine(QStringLiteral("Achat min."), (min.isEmpty() ? QStringLiteral("0") : min) + QStringLiteral(" €"), 110, nullptr));
    if (p.contains(u"max_discount") && !p.value(u"max_discount").isNull())
        addToBody(billingRowLine(QStringLiteral("Plafond"), BillingText::asSent(p.value(u"max_discount")) + QStringLiteral(" €"), 110, nullptr));
    addToBody(billingRowLine(QStringLiteral("Valide du"), BillingText::dateShort(p.value(u"valid_from")), 110, nullptr));
    addToBody(billingRowLine(QStringLiteral("Valide jusqu'au"), BillingText::dateShort(p.value(u"valid_until")), 110, nullptr));
    addToBody(billingRowLine(QStringLiteral("Créé le"), BillingText::dateShort(p.value(u"created_at")), 110, nullptr));
    addToBody(sheetHeading(QStringLiteral("Actions")));
    for (const QString& label : actions()) {
        const QRgb color = label == u"Supprimer" ? CorvantaPalette::red600
                         : label == u"Réinitialiser usages" ? CorvantaRole::markWarning
                         : label == u"Dupliquer" ? CorvantaPalette::violet500
                         : label == u"Activer" || label == u"Désactiver" ? CorvantaPalette::emerald600
                         : label == u"Modifier" ? CorvantaPalette::indigo500 : CorvantaPalette::indigo600;
        auto* b = new CorvantaButton(label + QStringLiteral("  ›"), CorvantaButton::Look::outlined, CorvantaRole::color(color));
        b->setObjectName(QStringLiteral("promoAction"));
        b->setProperty("actionLabel", label);
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        buttons_ << b;
        addToBody(b);
    }
    auto* ring = new CorvantaProgressRing(24, 3, CorvantaRole::color(CorvantaRole::accent));
    ring->setObjectName(QStringLiteral("promoDetailBusy"));
    busyRing_ = ring;
    addToBody(ring);
    setActionsEnabled(!isBusy());
}

void PromoCodeDetailSheet::setActionsEnabled(bool enabled) {
    for (const QPointer<QPushButton>& b : buttons_)
        if (b) b->setEnabled(enabled);
    if (busyRing_) busyRing_->setVisible(!enabled);
}

void PromoCodeDetailSheet::runAction(const QString& action, std::function<void(bool)> after) {
    runBusy([this, action, after](Finished finished) {
        setActionsEnabled(false);
        PlatformPromoCodesApi::instance().postAction(action, {QJsonValue(id_), {}}, this, [this, after, finished](ApiActionResult r) {
            finished();
            setActionsEnabled(true);
            if (!r.success) {
                Snack::failure(this, promoErrorText(r));
                if (after) after(false);
                return;
            }
            if (changed_) changed_();
            const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK");
            if (after) return after(true);
            reload();
            Snack::info(this, text);
        });
    });
}
