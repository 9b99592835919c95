#include "superadmin/pages/billing/plan_form_sheet.h"

#include "services/products/products_parse.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

QString billingSlugify(const QString& text) {
    QString s = text.toLower().trimmed();
    static const QList<QPair<QString, QChar>> folds{{"àáâãäå", u'a'}, {"èéêë", u'e'}, {"ìíîï", u'i'},
                                                   {"òóôõö", u'o'}, {"ùúûü", u'u'}, {"ç", u'c'}};
    for (const auto& [from, to] : folds)
        for (QChar c : from) s.replace(c, to);
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    s.replace(others, QStringLiteral("-"));
    if (s.startsWith(u'-')) s.remove(0, 1);
    if (s.endsWith(u'-')) s.chop(1);
    return s;
}

std::optional<int> billingYearlySavingsPct(const QString& monthly, const QString& yearly) {
    const auto m = BillingText::typedAmount(monthly), y = BillingText::typedAmount(yearly);
    if (!m || !y || *m <= 0) return std::nullopt;
    const int pct = static_cast<int>(std::lround((12 * *m - *y) / (12 * *m) * 100));
    if (pct <= 0) return std::nullopt;
    return pct;
}

QStringList billingParseFeatures(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(u'\n'))
        if (const QString t = line.trimmed(); !t.isEmpty()) out << t;
    return out;
}

QString PlanFormSheet::initialPrice(const QJsonValue& v) {
    if (!v.isDouble()) return {};
    const double d = v.toDouble();
    if (d == 0) return {};
    if (d == std::floor(d)) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'f', 2);
}

namespace {
// A whole number with blanks and a sign allowed, else none.
std::optional<qint64> planFormInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}
} // namespace

PlanFormSheet::PlanFormSheet(CorvantaModalRoute* route, std::optional<QJsonObject> plan)
    : BillingSheet(route, QStringLiteral("planForm"), plan ? QStringLiteral("Modifier le plan") : QStringLiteral("Nouveau plan"),
                   plan ? QStringLiteral("Mettre à jour la formule tarifaire") : QStringLiteral("Créer une offre professionnelle")),
      plan_(std::move(plan)) {
    const QJsonObject p = plan_.value_or(QJsonObject{});
    QWidget* host = body()->parentWidget();
    auto section = [&](const QString& t) {
        auto* l = new QLabel(t, host);
        l->setStyleSheet("font-weight:800;color:#0F172A;margin-top:6px");
        body()->addWidget(l);
    };
    auto field = [&](const QString& key, const QString& label, const QString& hint, const QString& text, QLayout* into = nullptr) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, host));
        auto* e = new QLineEdit(text, host);
        e->setObjectName(QStringLiteral("planForm_") + key);
        e->setPlaceholderText(hint);
        box->addWidget(e);
        if (auto* grid = qobject_cast<QHBoxLayout*>(into)) grid->addLayout(box);
        else body()->addLayout(box);
        return e;
    };
    auto intText = [&](const char* key, int fallback) {
        const QJsonValue v = p.value(QLatin1String(key));
        return v.isUndefined() || v.isNull() ? QString::number(fallback) : BillingText::asSent(v);
    };
    section(QStringLiteral("Identité"));
    name_ = field("name", QStringLiteral("Nom du plan *"), QStringLiteral("Ex. Professionnel"), BillingText::text(p, "name"));
    slug_ = field("slug", QStringLiteral("Slug URL"), QStringLiteral("pro — généré automatiquement"), BillingText::text(p, "slug"));
    desc_ = field("description", QStringLiteral("Description"), QStringLiteral("Résumé court pour les clients…"), BillingText::text(p, "description"));
    slugEdited_ = !slug_->text().isEmpty();
    section(QStringLiteral("Tarification"));
    auto* prices = new QHBoxLayout;
    monthly_ = field("price_monthly", QStringLiteral("Mensuel (€ / mois)"), QStringLiteral("0"), initialPrice(p.value(u"price_monthly")), prices);
    yearly_ = field("price_yearly", QStringLiteral("Annuel (€ / an)"), QStringLiteral("0"), initialPrice(p.value(u"price_yearly")), prices);
    body()->addLayout(prices);
    savings_ = new QLabel(host);
    savings_->setObjectName(QStringLiteral("planFormSavings"));
    savings_->setStyleSheet("background:#ECFDF5;color:#059669;border-radius:8px;padding:6px");
    body()->addWidget(savings_);
    section(QStringLiteral("Quotas & limites"));
    auto* quotas = new QHBoxLayout;
    shops_ = field("max_shops", QStringLiteral("Boutiques"), {}, intText("max_shops", 1), quotas);
    emps_ = field("max_employees", QStringLiteral("Employés"), {}, intText("max_employees", 5), quotas);
    products_ = field("max_products", QStringLiteral("Produits"), {}, intText("max_products", 500), quotas);
    body()->addLayout(quotas);
    sort_ = field("sort_order", QStringLiteral("Ordre d'affichage"), QStringLiteral("0 = premier"), intText("sort_order", 0));
    section(QStringLiteral("Fonctionnalités"));
    body()->addWidget(new QLabel(QStringLiteral("Liste (une par ligne)"), host));
    QStringList features;
    for (const QJsonValue& f : p.value(u"features").toArray()) features << f.toString();
    features_ = new QPlainTextEdit(features.join(u'\n'), host);
    features_->setObjectName(QStringLiteral("planForm_features"));
    features_->setPlaceholderText(QStringLiteral("Stock multi-boutiques\nRapports avancés\n…"));
    features_->setFixedHeight(110);
    body()->addWidget(features_);
    chips_ = new QLabel(host);
    chips_->setObjectName(QStringLiteral("planFormFeatureChips"));
    chips_->setWordWrap(true);
    body()->addWidget(chips_);
    const QJsonValue active = p.value(u"is_active");
    active_ = new QCheckBox(QStringLiteral("Plan actif — Visible lors de l'inscription et des abonnements"), host);
    active_->setObjectName(QStringLiteral("planForm_is_active"));
    active_->setChecked(active.isUndefined() || active.isNull() || ProductsParse::integer(active) == 1);
    body()->addWidget(active_);
    preview_ = new QLabel(host);
    preview_->setObjectName(QStringLiteral("planFormPreview"));
    body()->addWidget(preview_);
    body()->addStretch();
    addSubmit(plan_ ? QStringLiteral("Enregistrer les modifications") : QStringLiteral("Créer le plan"), [this] { save(); });

    connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!slugEdited_) {
            settingSlug_ = true;
            slug_->setText(billingSlugify(t));
            settingSlug_ = false;
        }
    });
    connect(slug_, &QLineEdit::textChanged, this, [this] {
        if (!settingSlug_) slugEdited_ = !slug_->text().trimmed().isEmpty();
        refresh();
    });
    for (QLineEdit* e : {name_, monthly_, yearly_, shops_, emps_, products_, sort_})
        connect(e, &QLineEdit::textChanged, this, &PlanFormSheet::refresh);
    connect(features_, &QPlainTextEdit::textChanged, this, &PlanFormSheet::refresh);
    connect(active_, &QCheckBox::toggled, this, &PlanFormSheet::refresh);
    refresh();
}

void PlanFormSheet::open(QWidget* from, const std::optional<QJsonObject>& plan, std::function<void(std::optional<bool>)> done) {
    billingOpenSheet(from, [plan](CorvantaModalRoute* route) { return new PlanFormSheet(route, plan); }, std::move(done));
}

void PlanFormSheet::refresh() {
    const auto pct = billingYearlySavingsPct(monthly_->text(), yearly_->text());
    savings_->setVisible(pct.has_value());
    if (pct) savings_->setText(QStringLiteral("Économie annuelle estimée : %1 % vs 12× mensuel").arg(*pct));
    const QStringList features = billingParseFeatures(features_->toPlainText());
    QStringList chips;
    for (int i = 0; i < features.size() && i < 6; ++i)
        chips << QStringLiteral("✓ ") + (features[i].size() > 28 ? features[i].left(28) + QStringLiteral("…") : features[i]);
    if (features.size() > 6) chips << QStringLiteral("+ %1 autre(s)").arg(features.size() - 6);
    chips_->setText(chips.join(QStringLiteral("   ")));
    chips_->setVisible(!features.isEmpty());
    const QString name = name_->text().trimmed();
    preview_->setVisible(!name.isEmpty());
    const QString slug = slug_->text().trimmed().isEmpty() ? billingSlugify(name) : slug_->text().trimmed();
    const bool on = active_->isChecked();
    preview_->setStyleSheet(QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,%1);color:%2;border-radius:14px;padding:12px")
                                .arg(billingPlanGradient(slug, !on), on ? QStringLiteral("white") : QStringLiteral("#334155")));
    QStringList lines{QStringLiteral("Aperçu client") + (active_->isChecked() ? QString() : QStringLiteral(" · Inactif")),
                      QStringLiteral("<b style='font-size:16px'>%1</b>").arg(name.toHtmlEscaped())};
    const auto m = BillingText::typedAmount(monthly_->text()), y = BillingText::typedAmount(yearly_->text());
    if (m || y) lines << (m ? QString::number(std::llround(*m)) + QStringLiteral(" € / mois") : QString());
    if (y && *y > 0) lines << QStringLiteral("ou ") + QString::number(std::llround(*y)) + QStringLiteral(" € / an");
    lines << QStringLiteral("%1 boutiques · %2 employés · %3 produits")
                 .arg(planFormInteger(shops_->text()).value_or(1))
                 .arg(planFormInteger(emps_->text()).value_or(5))
                 .arg(planFormInteger(products_->text()).value_or(500));
    for (int i = 0; i < features.size() && i < 3; ++i) lines << QStringLiteral("✓ ") + features[i].toHtmlEscaped();
    preview_->setText(lines.join(QStringLiteral("<br>")));
}

std::variant<QJsonObject, QString> PlanFormSheet::fields() const {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) return QStringLiteral("Le nom du plan est requis");
    const QString slug = slug_->text().trimmed().isEmpty() ? billingSlugify(name) : slug_->text().trimmed();
    const double monthly = BillingText::typedAmount(monthly_->text()).value_or(0);
    const double yearly = BillingText::typedAmount(yearly_->text()).value_or(0);
    // A negative price or quota would bill or limit nonsense: refused here.
    if (monthly < 0 || yearly < 0) return QStringLiteral("Les prix ne peuvent pas être négatifs");
    const qint64 shops = planFormInteger(shops_->text()).value_or(1), emps = planFormInteger(emps_->text()).value_or(5),
                 products = planFormInteger(products_->text()).value_or(500), sort = planFormInteger(sort_->text()).value_or(0);
    if (shops < 0 || emps < 0 || products < 0) return QStringLiteral("Les quotas ne peuvent pas être négatifs");
    QJsonArray features;
    for (const QString& f : billingParseFeatures(features_->toPlainText())) features.append(f);
    return QJsonObject{{"name", name}, {"slug", slug}, {"description", desc_->text().trimmed()}, {"price_monthly", monthly},
                       {"price_yearly", yearly}, {"max_shops", shops}, {"max_employees", emps}, {"max_products", products},
                       {"sort_order", sort}, {"is_active", active_->isChecked()}, {"features", features}};
}

void PlanFormSheet::save() {
    if (isSaving()) return;
    const auto f = fields();
    if (const QString* e = std::get_if<QString>(&f)) return billingSnack(this, *e, true);
    setSaving(true);
    const bool edit = plan_.has_value();
    PlatformActionArgs args{edit ? std::optional<QJsonValue>(plan_->value(u"id")) : std::nullopt, std::get<QJsonObject>(f)};
    QPointer<PlanFormSheet> self(this);
    PlatformSubscriptionPlansApi::instance().postAction(edit ? QStringLiteral("update") : QStringLiteral("create"), args, this,
                                                        [self, edit](ApiActionResult r) {
                                                            if (!self) return;
                                                            self->setSaving(false);
                                                            if (!r.success)
                                                                return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
                                                            QWidget* window = self->window();
                                                            self->closeWith(true);
                                                            billingSnack(window, r.message && !r.message->isEmpty() ? *r.message
                                                                                 : edit ? QStringLiteral("Plan mis à jour") : QStringLiteral("Plan créé"));
                                                        });
}
