#include "superadmin/pages/billing/platform_subscription_plans_screen.h"

#include "app/kit/sheet_frame.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/services/platform_role.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"
#include "superadmin/pages/billing/plan_form_sheet.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

bool billingPlanActive(const QJsonObject& plan) {
    const QJsonValue v = plan.value(u"is_active");
    return v.isUndefined() || v.isNull() || ProductsParse::integer(v) != 0;
}

QString billingPlanCardPrice(const QJsonObject& plan, bool yearly) {
    const double price = ProductsParse::decimal(plan.value(yearly ? u"price_yearly" : u"price_monthly"));
    if (price == 0) return QStringLiteral("Gratuit");
    return Money::text(price, Money::Style::grouped, QStringLiteral("€"));
}

QString billingPlanMoreFeatures(const QJsonObject& plan) {
    const qsizetype n = plan.value(u"features").toArray().size();
    return n > 4 ? QStringLiteral("+%1 fonctionnalités").arg(n - 4) : QString();
}

QString billingPlanPerMonthLine(const QJsonObject& plan) {
    const QJsonValue per = plan.value(u"price_yearly_per_month");
    if (per.isUndefined() || per.isNull() || ProductsParse::decimal(per) <= 0) return {};
    QString line = QStringLiteral("≈ ") + QString::number(std::llround(ProductsParse::decimal(per))) + QStringLiteral(" €/mois");
    if (const qint64 s = ProductsParse::integer(plan.value(u"yearly_savings_percent")); s >= 1) line += QStringLiteral(" · -%1%").arg(s);
    return line;
}

QString billingPlanGradient(const QString& slug, bool inactive) {
    if (inactive) return QStringLiteral("stop:0 @surfaceSunken,stop:1 @borderSubtle");
    if (slug == u"trial") return QStringLiteral("stop:0 @textMuted,stop:1 @textSubtle");
    if (slug == u"starter") return QStringLiteral("stop:0 @sky500,stop:1 @sky400");
    if (slug == u"business") return QStringLiteral("stop:0 @accent,stop:1 @indigo500");
    if (slug == u"enterprise") return QStringLiteral("stop:0 @violet600,stop:1 @purple500");
    return QStringLiteral("stop:0 @accent,stop:0.5 @indigo500,stop:1 @violet500");
}

PlatformSubscriptionPlansScreen::PlatformSubscriptionPlansScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plansScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::md);
    auto* hero = new PlatformGradientCard(content, 22, false);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* title = new QLabel(QStringLiteral("Plans & tarifs"), hero);
    title->setStyleSheet(CorvantaStyle::themed("color:@white;font-size:@font.heroFigure;font-weight:800"));
    auto* sub = new QLabel(QStringLiteral("Offres commerciales — données live"), hero);
    sub->setStyleSheet(CorvantaStyle::themed("color:@white/0.86"));
    hl->addWidget(title);
    hl->addWidget(sub);
    pills_ = new QLabel(hero);
    pills_->setObjectName(QStringLiteral("plansPills"));
    pills_->setStyleSheet(CorvantaStyle::themed("color:@white;font-weight:700"));
    hl->addWidget(pills_);
    auto* create = new QPushButton(QStringLiteral("Nouveau plan"), hero);
    create->setObjectName(QStringLiteral("plansCreate"));
    create->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@white;color:@accent;border:none;border-radius:12px;padding:9px;font-weight:700}"));
    connect(create, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    hl->addWidget(create);
    col->addWidget(hero);
    auto* cycle = new QHBoxLayout;
    monthly_ = new QPushButton(QStringLiteral("Mensuel"), content);
    monthly_->setObjectName(QStringLiteral("plansMonthly"));
    yearlyTab_ = new QPushButton(QStringLiteral("Annuel"), content);
    yearlyTab_->setObjectName(QStringLiteral("plansYearly"));
    connect(monthly_, &QPushButton::clicked, this, [this] { setYearly(false); });
    connect(yearlyTab_, &QPushButton::clicked, this, [this] { setYearly(true); });
    cycle->addWidget(monthly_);
    cycle->addWidget(yearlyTab_);
    col->addLayout(cycle);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("plansSearch"));
    search_->setPlaceholderText(QStringLiteral("Rechercher un plan…"));
    connect(search_, &QLineEdit::returnPressed, this, &PlatformSubscriptionPlansScreen::load);
    auto* go = new QToolButton(content);
    go->setText(QStringLiteral("Rechercher"));
    connect(go, &QToolButton::clicked, this, &PlatformSubscriptionPlansScreen::load);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(go);
    col->addLayout(searchRow);
    inactive_ = new QPushButton(QStringLiteral("Inclure inactifs"), content);
    inactive_->setObjectName(QStringLiteral("plansIncludeInactive"));
    inactive_->setCheckable(true);
    connect(inactive_, &QPushButton::clicked, this, [this] { setIncludeInactive(!includeInactive_); });
    col->addWidget(inactive_, 0, Qt::AlignLeft);
    auto* bodyHolder = new QWidget(content);
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(CorvantaSpace::smPlus);
    col->addWidget(bodyHolder, 1);
    col->addStretch();
    scroll->setWidget(content);
    load();
}

void PlatformSubscriptionPlansScreen::setYearly(bool yearly) {
    yearly_ = yearly;
    render();
}

void PlatformSubscriptionPlansScreen::setIncludeInactive(bool on) {
    includeInactive_ = on;
    load();
}

void PlatformSubscriptionPlansScreen::load() {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformSubscriptionPlansApi::instance().fetchList(includeInactive_, search_->text().trimmed(), this,
                                                       [this, g](PlatformRead<PlatformPlansListResult> r) {
                                                           if (!latest_.isCurrent(g)) return;
                                                           loading_ = false;
                                                           if (!r.ok()) {
                                                               error_ = r.error.value_or(QStringLiteral("Erreur"));
                                                           } else {
                                                               plans_ = r.data->items;
                                                               stats_ = r.data->stats;
                                                           }
                                                           render();
                                                       });
}

void PlatformSubscriptionPlansScreen::render() {
    auto stat = [&](const char* key) {
        const QJsonValue v = stats_.value(QLatin1String(key));
        return v.isUndefined() || v.isNull() ? QStringLiteral("0") : BillingText::asSent(v);
    };
    static_cast<QLabel*>(pills_)->setText(QStringLiteral("%1 actifs · %2 plans · %3 clients").arg(stat("active"), stat("total"), stat("enterprises_total")));
    const QString on = CorvantaStyle::themed("QPushButton{background:@accent;color:@white;border-radius:10px;padding:@space.s;font-weight:700}");
    const QString off = CorvantaStyle::themed("QPushButton{background:@white;color:@textBody;border:1px solid @borderSubtle;border-radius:10px;padding:@space.s}");
    monthly_->setStyleSheet(yearly_ ? off : on);
    yearlyTab_->setStyleSheet(yearly_ ? on : off);
    inactive_->setChecked(includeInactive_);
    inactive_->setStyleSheet(includeInactive_ ? on : off);
    billingClear(body_);
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        body_->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), holder), 0, Qt::AlignCenter);
        return;
    }
    if (error_) {
        auto* t = new QLabel(*error_, holder);
        t->setObjectName(QStringLiteral("plansErrorText"));
        t->setAlignment(Qt::AlignCenter);
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), holder);
        retry->setObjectName(QStringLiteral("plansRetry"));
        connect(retry, &QPushButton::clicked, this, &PlatformSubscriptionPlansScreen::load);
        body_->addWidget(t);
        body_->addWidget(retry, 0, Qt::AlignCenter);
        return;
    }
    if (plans_.isEmpty()) {
        auto* t = new QLabel(QStringLiteral("Aucun plan"), holder);
        t->setObjectName(QStringLiteral("plansEmpty"));
        t->setAlignment(Qt::AlignCenter);
        body_->addWidget(t);
        return;
    }
    for (const QJsonObject& p : plans_) body_->addWidget(card(p, holder));
}

QWidget* PlatformSubscriptionPlansScreen::card(const QJsonObject& plan, QWidget* parent) {
    auto* c = new BillingCard([this, plan] { openDetail(plan); }, parent);
    const QJsonValue idValue = plan.value(u"id");
    // Taken now: a reload between building and tapping must not redirect the action.
    const std::optional<qint64> id = idValue.isUndefined() || idValue.isNull() ? std::nullopt
                                                                               : std::optional<qint64>(ProductsParse::id(idValue));
    c->setObjectName(QStringLiteral("planCard_%1").arg(id.value_or(0)));
    const bool active = billingPlanActive(plan);
    const QString slug = BillingText::text(plan, "slug");
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(0, 0, 0, CorvantaSpace::md);
    auto* head = new QWidget(c);
    head->setObjectName(QStringLiteral("planHeader"));
    head->setAttribute(Qt::WA_StyledBackground, true);
    head->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#planHeader{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,%1);border-top-left-radius:16px;"
                                                             "border-top-right-radius:16px}").arg(billingPlanGradient(slug, !active))));
    auto* hl = new QVBoxLayout(head);
    auto* top = new QHBoxLayout;
    const QString ink = active ? QStringLiteral("white") : QStringLiteral("@textBody");
    if (slug == u"business" && active) top->addWidget(new QLabel(QStringLiteral("Populaire"), head));
    if (!active) {
        auto* badge = new QLabel(QStringLiteral("Inactif"), head);
        badge->setObjectName(QStringLiteral("planInactiveBadge"));
        top->addWidget(badge);
    }
    top->addStretch();
    auto* menuButton = new QToolButton(head);
    menuButton->setObjectName(QStringLiteral("planMenu"));
    menuButton->setText(QStringLiteral("⋮"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    menu->addAction(QStringLiteral("Modifier"), this, [this, plan, id] { if (id) openForm(plan); });
    menu->addAction(QStringLiteral("Activer / désactiver"), this, [this, id] { if (id) toggleActive(*id); });
    menu->addAction(QStringLiteral("Dupliquer"), this, [this, id] { if (id) duplicate(*id); });
    if (platformIsSuperAdmin()) menu->addAction(QStringLiteral("Supprimer"), this, [this, id] { if (id) remove(*id); });
    menuButton->setMenu(menu);
    top->addWidget(menuButton);
    hl->addLayout(top);
    auto* name = new QLabel(BillingText::text(plan, "name"), head);
    name->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;font-size:@font.title2;font-weight:800").arg(ink)));
    hl->addWidget(name);
    if (plan.contains(u"description") && !plan.value(u"description").isNull()) {
        auto* d = new QLabel(BillingText::asSent(plan.value(u"description")), head);
        d->setWordWrap(true);
        d->setStyleSheet(QStringLiteral("color:%1").arg(ink));
        hl->addWidget(d);
    }
    auto* price = new QLabel(billingPlanCardPrice(plan, yearly_) + (yearly_ ? QStringLiteral(" / an") : QStringLiteral(" / mois")), head);
    price->setObjectName(QStringLiteral("planPrice"));
    price->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;font-size:@font.figure;font-weight:800").arg(ink)));
    hl->addWidget(price);
    if (yearly_)
        if (const QString per = billingPlanPerMonthLine(plan); !per.isEmpty()) {
            auto* l = new QLabel(per, head);
            l->setStyleSheet(QStringLiteral("color:%1").arg(ink));
            hl->addWidget(l);
        }
    col->addWidget(head);
    auto add = [&](const QString& text, const char* objectName = nullptr) {
        auto* l = new QLabel(text, c);
        l->setContentsMargins(CorvantaSpace::mdPlus, 0, CorvantaSpace::mdPlus, 0);
        if (objectName) l->setObjectName(QLatin1String(objectName));
        col->addWidget(l);
        return l;
    };
    add(QStringLiteral("%1 boutiques · %2 emp. · %3 produits")
            .arg(BillingText::asSent(plan.value(u"max_shops")), BillingText::asSent(plan.value(u"max_employees")),
                 BillingText::asSent(plan.value(u"max_products"))));
    add(QStringLiteral("%1 entreprises · %2 abonnements")
            .arg(ProductsParse::integer(plan.value(u"enterprises_count")))
            .arg(ProductsParse::integer(plan.value(u"active_subscriptions_count"))))->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    const QJsonArray features = plan.value(u"features").toArray();
    for (int i = 0; i < features.size() && i < 4; ++i) add(CorvantaStyle::themed("<span style='color:@markSuccess'>✓</span> ") + features[i].toString().toHtmlEscaped());
    if (const QString more = billingPlanMoreFeatures(plan); !more.isEmpty()) add(more, "planMoreFeatures");
    auto* detail = billingButton(QStringLiteral("Voir le détail"), QColor(CorvantaRole::accent), false, c);
    connect(detail, &QPushButton::clicked, this, [this, plan] { openDetail(plan); });
    auto* dl = new QHBoxLayout;
    dl->setContentsMargins(CorvantaSpace::mdPlus, 0, CorvantaSpace::mdPlus, 0);
    dl->addWidget(detail);
    col->addLayout(dl);
    return c;
}

void PlatformSubscriptionPlansScreen::post(const QString& action, qint64 id, const QString& fallback) {
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    PlatformSubscriptionPlansApi::instance().postAction(action, {QJsonValue(id), {}}, this, [self, fallback](ApiActionResult r) {
        if (!self) return;
        if (!r.success) return billingSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), true);
        billingSnack(self, r.message && !r.message->isEmpty() ? *r.message : fallback);
        self->load();
    });
}

void PlatformSubscriptionPlansScreen::toggleActive(qint64 id) { post(QStringLiteral("toggle_active"), id, QStringLiteral("OK")); }
void PlatformSubscriptionPlansScreen::duplicate(qint64 id) { post(QStringLiteral("duplicate"), id, QStringLiteral("Plan dupliqué")); }

void PlatformSubscriptionPlansScreen::remove(qint64 id) {
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    billingConfirm(this, QStringLiteral("Supprimer ce plan ?"),
                   QStringLiteral("Cette action est irréversible si aucune entreprise n'utilise ce plan."), QStringLiteral("Annuler"),
                   QStringLiteral("Confirmer"), true, [self, id] {
                       if (self) self->post(QStringLiteral("delete"), id, QStringLiteral("Supprimé"));
                   });
}

void PlatformSubscriptionPlansScreen::openForm(const std::optional<QJsonObject>& plan) {
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    PlanFormSheet::open(this, plan, [self](std::optional<bool> saved) {
        if (self && saved.value_or(false)) self->load();
    });
}

void PlatformSubscriptionPlansScreen::openDetail(const QJsonObject& plan) {
    const bool yearly = yearly_;
    QPointer<PlatformSubscriptionPlansScreen> self(this);
    Sheet::open<bool>(this, Sheet::Kind::form, [plan, yearly, self](CorvantaModalRoute* route) -> QWidget* {
        SheetFrame::Options o;
        o.name = QStringLiteral("planDetail");
        o.title = Tr3::untranslated(BillingText::text(plan, "name"));
        o.subtitle = Tr3::untranslated(BillingText::text(plan, "slug"));
        o.icon = LucideIcons::layers;
        auto* sheet = new SheetFrame(o, route);
        const double price = ProductsParse::decimal(plan.value(yearly ? u"price_yearly" : u"price_monthly"));
        auto* head = new QLabel(BillingText::twoDecimals(price) + QStringLiteral(" €") + (yearly ? QStringLiteral(" / an") : QStringLiteral(" / mois")));
        head->setObjectName(QStringLiteral("planDetailPrice"));
        head->setStyleSheet(CorvantaStyle::themed("font-size:@font.title2;font-weight:800;color:@accent"));
        sheet->addToBody(head);
        const QJsonValue activeValue = plan.value(u"is_active");
        const bool active = activeValue.isUndefined() || ProductsParse::integer(activeValue) == 1;
        auto sent = [&](const char* key, const QString& fallback = {}) {
            const QJsonValue v = plan.value(QLatin1String(key));
            return v.isUndefined() || v.isNull() ? fallback : BillingText::asSent(v);
        };
        const QList<QPair<QString, QString>> rows{
            {"Statut", active ? "Actif" : "Inactif"},
            {"Mensuel", sent("price_monthly") + " €"},
            {"Annuel", sent("price_yearly") + " €"},
            {"Économie annuelle", sent("yearly_savings_percent", "0") + " %"},
            {"Boutiques max", sent("max_shops")},
            {"Employés max", sent("max_employees")},
            {"Produits max", sent("max_products")},
            {"Entreprises", sent("enterprises_count", "0")},
            {"Abonnements actifs", sent("active_subscriptions_count", "0")}};
        for (const auto& [label, value] : rows) sheet->addToBody(billingRowLine(label, value, 140, nullptr));
        if (plan.contains(u"description") && !plan.value(u"description").isNull()) {
            auto* d = new QLabel(BillingText::asSent(plan.value(u"description")));
            d->setWordWrap(true);
            sheet->addToBody(d);
        }
        const QJsonArray features = plan.value(u"features").toArray();
        if (!features.isEmpty()) {
            sheet->addToBody(new QLabel(QStringLiteral("<b>Fonctionnalités</b>")));
            for (const QJsonValue& f : features) {
                auto* line = new QLabel(QStringLiteral("✓ ") + f.toString());
                line->setTextFormat(Qt::PlainText);
                sheet->addToBody(line);
            }
        }
        auto* edit = new CorvantaButton(QStringLiteral("Modifier"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
        edit->setObjectName(QStringLiteral("planDetailEdit"));
        QObject::connect(edit, &QPushButton::clicked, sheet, [route, plan, self] {
            route->closeWithoutValue();
            if (self) self->openForm(plan);
        });
        auto* close = new CorvantaButton(QStringLiteral("Fermer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::textBody));
        close->setObjectName(QStringLiteral("planDetailDone"));
        QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->closeWithoutValue(); });
        sheet->addToBody({edit, close});
        return sheet;
    }, nullptr);
}
