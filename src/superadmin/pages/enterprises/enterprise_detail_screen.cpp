#include "superadmin/pages/enterprises/enterprise_detail_screen.h"

#include "app/theme/corvanta_roles.h"
#include "superadmin/services/platform_role.h"
#include "app/kit/page_stack.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/widgets/platform_status.h"
#include "superadmin/widgets/platform_widgets.h"
#include "superadmin/pages/enterprises/edit_enterprise_sheet.h"
#include "app/kit/detail_page.h"
#include "superadmin/pages/enterprises/enterprise_billing_alerts_tabs.h"
#include "superadmin/pages/enterprises/enterprise_security_tab.h"
#include "superadmin/pages/enterprises/enterprise_shops_tab.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/enterprises/platform_enterprise_employee_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
bool entDetailPresent(const QJsonValue& v) { return !v.isUndefined() && !v.isNull(); }

QString entDetailText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const auto t = ApiRead::text(o.value(QLatin1String(key)));
    return t ? *t : fallback;
}

// A quota line: label, "used / max" and a bar, white on the header or on a light card.
QWidget* entDetailQuotaBar(const QString& name, const QString& label, qint64 used, int max, bool onGradient, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* l = new QLabel(label, w);
    auto* figures = new QLabel(QStringLiteral("%1 / %2").arg(used).arg(max), w);
    figures->setObjectName(QStringLiteral("quotaFigures"));
    l->setStyleSheet(CorvantaStyle::themed(onGradient ? "color:@textOnAccent" : "color:@textMuted"));
    figures->setStyleSheet(CorvantaStyle::themed(onGradient ? "color:@textOnAccent;font-weight:700" : "color:@textBody;font-weight:700"));
    top->addWidget(l);
    top->addStretch();
    top->addWidget(figures);
    col->addLayout(top);
    auto* bar = new QProgressBar(w);
    bar->setObjectName(QStringLiteral("quotaBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(std::lround(enterpriseQuotaFill(used, max) * 1000)));
    const bool over = used > max;
    bar->setProperty("over", over);
    const QString chunk = over ? "#FCA5A5" : (onGradient ? "white" : "#4F46E5");
    const QString track = onGradient ? "rgba(255,255,255,60)" : "#E2E8F0";
    bar->setStyleSheet(QStringLiteral("QProgressBar{background:%1;border:none;border-radius:3px}"
                                      "QProgressBar::chunk{background:%2;border-radius:3px}").arg(track, chunk));
    col->addWidget(bar);
    return w;
}

QWidget* entDetailInfoCard(const QString& title, const QList<QPair<QString, QString>>& rows, QWidget* button,
                           QWidget* parent) {
    auto* card = new PlatformWhiteCard(parent, 16);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    auto* head = new QHBoxLayout;
    auto* t = new QLabel(title, card);
    t->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
    head->addWidget(t);
    head->addStretch();
    if (button) {
        button->setParent(card);
        head->addWidget(button);
    }
    col->addLayout(head);
    auto* form = new QFormLayout;
    for (const auto& [label, value] : rows) {
        auto* l = new QLabel(label, card);
        l->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        l->setMinimumWidth(130);
        auto* v = new QLabel(value, card);
        v->setObjectName(QStringLiteral("info_") + label);
        v->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(l, v);
    }
    col->addLayout(form);
    return card;
}
} // namespace

int enterpriseQuotaMax(const QJsonValue& max, int fallback) {
    const qint64 m = ProductsParse::integer(max);
    return m <= 0 ? fallback : static_cast<int>(qMin<qint64>(m, 1000000000));
}

double enterpriseQuotaFill(qint64 used, int max) {
    if (max < 1) max = 1;
    return std::clamp(static_cast<double>(used) / max, 0.0, 1.0);
}

QString enterpriseShortDate(const QJsonValue& value) {
    if (!entDetailPresent(value)) return QStringLiteral("—");
    const QString t = ApiRead::text(value).value_or(QString());
    return t.size() >= 10 ? t.left(10) : t;
}

QString enterpriseInfoValue(const QJsonValue& value) {
    if (!entDetailPresent(value)) return QStringLiteral("—");
    const QString t = ApiRead::text(value).value_or(QString());
    return t.trimmed().isEmpty() ? QStringLiteral("—") : t;
}

bool enterpriseDeleteNameMatches(const QString& typed, const QString& name) {
    return !name.trimmed().isEmpty() && typed.trimmed() == name.trimmed();
}

bool enterpriseEmployeeActive(const QJsonObject& employee) {
    const QJsonValue v = employee.value(u"is_active");
    if (!entDetailPresent(v)) return true;
    return v.isDouble() && v.toDouble() == 1.0;
}

EnterpriseDetailScreen* EnterpriseDetailScreen::open(QWidget* from, qint64 enterpriseId, Done done) {
    auto* page = new EnterpriseDetailScreen(enterpriseId);
    // The result is what close() chose; any other way out reports nothing.
    auto result = std::make_shared<std::optional<bool>>();
    page->done_ = [result](std::optional<bool> r) { *result = r; };
    PageStack::push(from, page, [result, done = std::move(done)] {
        if (done) done(*result);
    });
    return page;
}

EnterpriseDetailScreen::EnterpriseDetailScreen(qint64 enterpriseId, QWidget* parent) : QWidget(parent), id_(enterpriseId) {
    setObjectName(QStringLiteral("enterpriseDetail"));
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@white")));
    auto* bl = new QHBoxLayout(bar);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("enterpriseDetailBack"));
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Retour"));
    connect(back, &QToolButton::clicked, this, [this] { close(changed_); });
    title_ = new QLabel(QStringLiteral("Chargement…"), bar);
    title_->setObjectName(QStringLiteral("enterpriseDetailTitle"));
    title_->setStyleSheet(CorvantaStyle::themed("font-weight:800;font-size:@title3"));
    auto* edit = new QToolButton(bar);
    edit->setObjectName(QStringLiteral("enterpriseDetailEdit"));
    edit->setText(QStringLiteral("Modifier"));
    edit->setVisible(false);
    edit_ = edit;
    connect(edit, &QToolButton::clicked, this, &EnterpriseDetailScreen::openEdit);
    auto* reload = new QToolButton(bar);
    reload->setObjectName(QStringLiteral("enterpriseDetailReload"));
    reload->setText(QStringLiteral("Recharger"));
    connect(reload, &QToolButton::clicked, this, &EnterpriseDetailScreen::load);
    bl->addWidget(back);
    bl->addWidget(title_, 1);
    bl->addWidget(edit);
    bl->addWidget(reload);
    col->addWidget(bar);
    auto* holder = new QWidget(this);
    body_ = new QVBoxLayout(holder);
    body_->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    col->addWidget(holder, 1);
    load();
}

void EnterpriseDetailScreen::close(bool result) {
    if (closing_) return;
    closing_ = true;
    latest_.cancel();
    if (done_) done_(result);
    PageStack::pop(this);
}

void EnterpriseDetailScreen::snack(const QString& text) { CorvantaSnackBar::show(this, text); }

void EnterpriseDetailScreen::load() {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformEnterprisesApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformEnterpriseDetailResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) detail_ = std::move(r.data);
        else error_ = r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Entreprise introuvable");
        render();
    });
}

void EnterpriseDetailScreen::render() {
    title_->setText(loading_ ? QStringLiteral("Chargement…")
                             : entDetailText(enterprise(), "name", QStringLiteral("Entreprise")));
    edit_->setVisible(detail_.has_value());
    while (QLayoutItem* it = body_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), holder);
        ring->setObjectName(QStringLiteral("enterpriseDetailSpinner"));
        body_->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    if (error_) {
        auto* text = new QLabel(*error_, holder);
        text->setObjectName(QStringLiteral("enterpriseDetailError"));
        text->setAlignment(Qt::AlignCenter);
        body_->addWidget(text, 1);
        return;
    }
    if (!detail_) return;
    body_->addWidget(buildHero());
    body_->addWidget(buildActions());
    const QString name = entDetailText(enterprise(), "name", QStringLiteral("Entreprise"));
    const auto changed = [this] { markChanged(); };
    auto tab = [](const char* key, const char* label, std::function<QWidget*()> make) {
        return DetailTab{QString::fromLatin1(key), Tr3::untranslated(QString::fromUtf8(label)), 0,
                         [make = std::move(make)](DetailBody& body) { body.add(make()); }};
    };
    // Each tab's page is built the first time it is chosen; the choice survives a reload.
    DetailBody body(body_, width(), &tabChoice_);
    body.tabs(QStringLiteral("enterpriseDetail"),
              {tab("overview", "Aperçu", [this] { return buildOverview(); }),
               tab("shops", "Boutiques",
                   [this, changed] {
                       auto* shops = new EnterpriseShopsTab(id_);
                       shops->setData(enterprise(), detail_->shops, detail_->shopStats, changed);
                       shops->setFilter(shopsFilter_);
                       shops->onFilter = [this](const QString& f) { shopsFilter_ = f; };
                       return shops;
                   }),
               tab("team", "Équipe", [this] { return buildTeam(); }),
               tab("billing", "Facturation",
                   [this, changed] {
                       return new EnterpriseBillingTab(id_, enterprise(), detail_->meta, detail_->subscriptions, detail_->payments,
                                                       detail_->invoices, changed);
                   }),
               tab("alerts", "Alertes", [this, name, changed] { return new EnterpriseAlertsTab(id_, name, detail_->alerts, changed); }),
               tab("security", "Sécurité", [this, name, changed] {
                   return new EnterpriseSecurityTab(id_, name, SecurityPolicy::fromJson(ApiRead::object(enterprise(), QStringLiteral("security_policy"))),
                                                    changed);
               })});
}

QWidget* EnterpriseDetailScreen::buildHero() {
    const QJsonObject e = enterprise();
    auto* hero = new PlatformGradientCard(body_->parentWidget(), 22, true);
    hero->setObjectName(QStringLiteral("enterpriseDetailHero"));
    auto* col = new QVBoxLayout(hero);
    col->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg);
    auto* top = new QHBoxLayout;
    top->addWidget(new PlatformEnterpriseAvatar(e, 56, hero));
    auto* idCol = new QVBoxLayout;
    auto* name = new QLabel(entDetailText(e, "name"), hero);
    name->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.figure;font-weight:800")));
    name->setWordWrap(true);
    idCol->addWidget(name);
    idCol->addWidget(new PlatformChip(platformStatusChip(e), hero), 0, Qt::AlignLeft);
    top->addLayout(idCol, 1);
    if (const qint64 unread = ProductsParse::integer(e.value(u"unread_alerts")); unread > 0) {
        auto* box = new QLabel(QStringLiteral("🔔 %1").arg(unread), hero);
        box->setObjectName(QStringLiteral("enterpriseDetailUnread"));
        box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;background:@white/50;border-radius:10px;padding:@space.s @space.smPlus")));
        top->addWidget(box, 0, Qt::AlignTop);
    }
    col->addLayout(top);
    col->addWidget(entDetailQuotaBar(QStringLiteral("heroQuotaShops"), QStringLiteral("Boutiques"),
                                     ProductsParse::integer(e.value(u"shops_count")),
                                     enterpriseQuotaMax(e.value(u"max_shops"), 1), true, hero));
    col->addWidget(entDetailQuotaBar(QStringLiteral("heroQuotaEmployees"), QStringLiteral("Employés"),
                                     ProductsParse::integer(e.value(u"employees_count")),
                                     enterpriseQuotaMax(e.value(u"max_employees"), 5), true, hero));
    if (entDetailPresent(e.value(u"health_score"))) {
        auto* h = new QLabel(QStringLiteral("♥ Santé %1%").arg(std::lround(ProductsParse::decimal(e.value(u"health_score")))), hero);
        h->setObjectName(QStringLiteral("enterpriseDetailHealth"));
        h->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-weight:700")));
        col->addWidget(h);
    }
    return hero;
}

QWidget* EnterpriseDetailScreen::buildActions() {
    auto* w = new QWidget(body_->parentWidget());
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
    auto add = [&](const QString& key, const QString& label, QRgb color, std::function<void()> run) {
        auto* b = new QPushButton(label, w);
        b->setObjectName(QStringLiteral("enterpriseAction_") + key);
        const QColor c(color);
        b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{color:%1;background:rgba(%2,%3,%4,30);border:none;border-radius:12px;"
                                        "padding:@space.s @space.md;font-weight:700}")
                             .arg(c.name()).arg(c.red()).arg(c.green()).arg(c.blue())));
        connect(b, &QPushButton::clicked, this, std::move(run));
        row->addWidget(b);
    };
    add("activate", QStringLiteral("Activer"), CorvantaRole::markSuccess, [this] { runAction("activate", QStringLiteral("Activer cette entreprise ?")); });
    add("suspend", QStringLiteral("Suspendre"), CorvantaRole::markWarning, [this] { runAction("suspend", QStringLiteral("Suspendre cette entreprise ?")); });
    add("edit", QStringLiteral("Modifier"), CorvantaRole::accent, [this] { openEdit(); });
    if (!entDetailPresent(enterprise().value(u"deleted_at"))) {
        add("soft_delete", QStringLiteral("Archiver"), CorvantaRole::textMuted,
            [this] { runAction("soft_delete", QStringLiteral("Archiver cette entreprise ?")); });
        if (platformIsSuperAdmin()) add("hard_delete", QStringLiteral("Supprimer"), CorvantaRole::markDanger, [this] { confirmHardDelete(); });
    } else {
        add("restore", QStringLiteral("Restaurer"), CorvantaRole::markInfo, [this] { runAction("restore", QStringLiteral("Restaurer cette entreprise ?")); });
    }
    row->addStretch();
    return w;
}

void EnterpriseDetailScreen::runAction(const QString& action, const QString& question) {
    QPointer<EnterpriseDetailScreen> self(this);
    CorvantaConfirmOptions opts;
    opts.cancelLabel = QStringLiteral("Annuler");
    showCorvantaConfirmDialog(this, question, QStringLiteral("Confirmer"), [self, action](std::optional<bool> yes) {
        if (!self || !yes.value_or(false)) return;
        PlatformEnterprisesApi::instance().postAction(action, self->id_, {}, self, [self](ApiActionResult r) {
            if (!self || self->closing_) return;
            if (r.success) {
                self->changed_ = true;
                self->snack(r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
                self->load();
            } else {
                self->snack(r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            }
        });
    }, opts);
}

void EnterpriseDetailScreen::confirmHardDelete() {
    const QString name = entDetailText(enterprise(), "name").trimmed();
    if (name.isEmpty()) return;
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("enterpriseHardDeleteDialog"));
    dlg->setWindowTitle(QStringLiteral("Supprimer définitivement ?"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* col = new QVBoxLayout(dlg);
    auto* title = new QLabel(QStringLiteral("Supprimer définitivement ?"), dlg);
    title->setStyleSheet(CorvantaStyle::themed("font-size:@font.figure;font-weight:800;color:@markDanger"));
    col->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Cette action est irréversible. Toutes les données seront effacées : boutiques, "
                                           "employés, produits, ventes, factures, alertes, fichiers…"), dlg);
    text->setWordWrap(true);
    col->addWidget(text);
    auto* note = new QLabel(QStringLiteral("Un email sera envoyé à l'entreprise et à ses employés."), dlg);
    note->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
    col->addWidget(note);
    auto* ask = new QLabel(QStringLiteral("Tapez le nom exact pour confirmer :"), dlg);
    ask->setStyleSheet("font-weight:700");
    col->addWidget(ask);
    auto* nm = new QLabel(name, dlg);
    nm->setStyleSheet(CorvantaStyle::themed("color:@accent;font-weight:700"));
    col->addWidget(nm);
    auto* field = new QLineEdit(dlg);
    field->setObjectName(QStringLiteral("enterpriseHardDeleteName"));
    field->setPlaceholderText(QStringLiteral("Nom de l'entreprise"));
    col->addWidget(field);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), dlg);
    auto* go = new QPushButton(QStringLiteral("Supprimer tout"), dlg);
    go->setObjectName(QStringLiteral("enterpriseHardDeleteConfirm"));
    go->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@markDanger;color:@textOnAccent;border-radius:10px;padding:@space.s @space.mdPlus;font-weight:700}"));
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(go);
    col->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    auto check = [dlg, field, name] {
        if (enterpriseDeleteNameMatches(field->text(), name)) dlg->accept();
        else CorvantaSnackBar::show(dlg, QStringLiteral("Le nom ne correspond pas"), {4000, {}});
    };
    connect(go, &QPushButton::clicked, dlg, check);
    connect(field, &QLineEdit::returnPressed, dlg, check);
    QPointer<EnterpriseDetailScreen> self(this);
    connect(dlg, &QDialog::accepted, this, [self, name] {
        if (!self) return;
        PlatformEnterprisesApi::instance().postAction(
            QStringLiteral("hard_delete"), self->id_, QJsonObject{{"confirm_name", name}}, self, [self](ApiActionResult r) {
                if (!self || self->closing_) return;
                if (r.success) {
                    CorvantaSnackBar::show(self->window(), r.message && !r.message->isEmpty() ? *r.message
                                                                                             : QStringLiteral("Entreprise supprimée"));
                    self->close(true);
                } else {
                    self->snack(r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
                }
            });
    });
    dlg->setModal(true);
    dlg->show();
}

void EnterpriseDetailScreen::copyUuid() {
    const QString uuid = entDetailText(enterprise(), "uuid");
    if (uuid.isEmpty()) return;
    QGuiApplication::clipboard()->setText(uuid);
    snack(QStringLiteral("UUID copié"));
}

QWidget* EnterpriseDetailScreen::buildOverview() {
    const QJsonObject e = enterprise();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("enterpriseOverview"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    auto* quotas = new PlatformWhiteCard(content, 16);
    auto* ql = new QVBoxLayout(quotas);
    ql->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    ql->addWidget(entDetailQuotaBar(QStringLiteral("overviewQuotaShops"), QStringLiteral("Quota boutiques"),
                                    ProductsParse::integer(e.value(u"shops_count")),
                                    enterpriseQuotaMax(e.value(u"max_shops"), 1), false, quotas));
    ql->addWidget(entDetailQuotaBar(QStringLiteral("overviewQuotaEmployees"), QStringLiteral("Quota employés"),
                                    ProductsParse::integer(e.value(u"employees_count")),
                                    enterpriseQuotaMax(e.value(u"max_employees"), 5), false, quotas));
    col->addWidget(quotas);
    auto v = [&](const char* key) { return enterpriseInfoValue(e.value(QLatin1String(key))); };
    QPushButton* copy = nullptr;
    if (entDetailPresent(e.value(u"uuid"))) {
        copy = new QPushButton(QStringLiteral("Copier"));
        copy->setObjectName(QStringLiteral("enterpriseCopyUuid"));
        connect(copy, &QPushButton::clicked, this, &EnterpriseDetailScreen::copyUuid);
    }
    col->addWidget(entDetailInfoCard(QStringLiteral("Identité"),
                                     {{"Raison sociale", v("legal_name")}, {"Email", v("email")}, {"Téléphone", v("phone")},
                                      {"Secteur", v("sector_label")}, {"Plan", v("plan_name")}, {"UUID", v("uuid")}},
                                     copy, content));
    col->addWidget(entDetailInfoCard(QStringLiteral("Adresse"),
                                     {{"Ville", v("city")}, {"Adresse", v("address")}, {"Pays", v("country_name")},
                                      {"Site web", v("website")}},
                                     nullptr, content));
    const QString currency = entDetailText(e, "currency_code") + QStringLiteral(" (") + entDetailText(e, "currency_symbol") + u')';
    const QString health = entDetailPresent(e.value(u"health_score")) ? entDetailText(e, "health_score") + u'%' : QStringLiteral("—");
    col->addWidget(entDetailInfoCard(QStringLiteral("Quotas & usage"),
                                     {{"Produits", v("products_count")}, {"Ventes", v("sales_count")},
                                      {"Stockage", platformFmtBytes(e.value(u"storage_used_bytes"))},
                                      {"Devise", enterpriseInfoValue(currency.trimmed() == u"()" ? QJsonValue() : QJsonValue(currency))},
                                      {"Santé", health}, {"Alertes non lues", v("unread_alerts")}},
                                     nullptr, content));
    col->addWidget(entDetailInfoCard(QStringLiteral("Abonnement"),
                                     {{"Statut", v("subscription_status_label")},
                                      {"Fin essai", enterpriseShortDate(e.value(u"trial_ends_at"))},
                                      {"Fin abonnement", enterpriseShortDate(e.value(u"subscription_ends_at"))},
                                      {"Dernière activité", enterpriseShortDate(e.value(u"last_activity_at"))},
                                      {"Créée le", enterpriseShortDate(e.value(u"created_at"))}},
                                     nullptr, content));
    col->addStretch();
    auto* fab = new QPushButton(QStringLiteral("+ Employé"), content);
    fab->setObjectName(QStringLiteral("enterpriseTeamAdd"));
    fab->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@accent;color:@textOnAccent;border-radius:16px;padding:@space.sm @space.lg;font-weight:700}"));
    connect(fab, &QPushButton::clicked, this, [this] { openEmployee(std::nullopt, std::nullopt); });
    col->addWidget(fab, 0, Qt::AlignRight);
    scroll->setWidget(content);
    return scroll;
}

void EnterpriseDetailScreen::openEmployee(std::optional<qint64> employeeId, std::optional<QJsonObject> preview) {
    if (!detail_) return;
    QPointer<EnterpriseDetailScreen> self(this);
    PlatformEnterpriseEmployeeSheet::open(this, employeeId, id_, entDetailText(enterprise(), "name", QStringLiteral("Entreprise")),
                                          detail_->meta, [self] { if (self) self->markChanged(); }, preview,
                                          [](std::optional<bool>) {});
}

void EnterpriseDetailScreen::openEdit() {
    if (!detail_) return;
    QPointer<EnterpriseDetailScreen> self(this);
    EditEnterpriseSheet::open(this, enterprise(), detail_->meta, [self](std::optional<bool> saved) {
        if (self && saved.value_or(false)) self->markChanged();
    });
}

void EnterpriseDetailScreen::markChanged() {
    changed_ = true;
    // After the caller's own handler: the tabs are rebuilt by the reload.
    QTimer::singleShot(0, this, &EnterpriseDetailScreen::load);
}

QWidget* EnterpriseDetailScreen::buildTeam() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("enterpriseTeam"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setSpacing(CorvantaSpace::sm);
    if (detail_->employees.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Aucun employé"), content);
        empty->setObjectName(QStringLiteral("enterpriseTeamEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        col->addWidget(empty);
        auto* add = new QPushButton(QStringLiteral("Ajouter un employé"), content);
        add->setObjectName(QStringLiteral("enterpriseTeamAddFirst"));
        connect(add, &QPushButton::clicked, this, [this] { openEmployee(std::nullopt, std::nullopt); });
        col->addWidget(add, 0, Qt::AlignCenter);
    }
    for (const QJsonObject& m : detail_->employees) {
        const QString full = (entDetailText(m, "first_name") + u' ' + entDetailText(m, "last_name")).trimmed();
        auto* card = new EntUiTapCard([this, m] { openEmployee(ProductsParse::integer(m.value(u"id")), m); }, content, 14);
        card->setObjectName(QStringLiteral("enterpriseEmployee_%1").arg(ProductsParse::integer(m.value(u"id"))));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
        auto* avatar = new QLabel(full.isEmpty() ? QStringLiteral("?") : full.left(1).toUpper(), card);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(CorvantaStyle::themed("background:@accentSoft;color:@accent;border-radius:18px;font-weight:800"));
        row->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        auto* n = new QLabel(full, card);
        n->setStyleSheet("font-weight:700");
        texts->addWidget(n);
        auto* mail = new QLabel(entDetailText(m, "email"), card);
        mail->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
        texts->addWidget(mail);
        QString third = entDetailText(m, "role_name", QStringLiteral("—"));
        if (entDetailPresent(m.value(u"last_login_at"))) third += QStringLiteral(" • ") + enterpriseShortDate(m.value(u"last_login_at"));
        auto* role = new QLabel(third, card);
        role->setObjectName(QStringLiteral("employeeRoleLine"));
        role->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
        texts->addWidget(role);
        row->addLayout(texts, 1);
        auto* mark = new QLabel(QStringLiteral("●"), card);
        mark->setObjectName(QStringLiteral("employeeActiveMark"));
        mark->setProperty("active", enterpriseEmployeeActive(m));
        mark->setStyleSheet(CorvantaStyle::themed(enterpriseEmployeeActive(m) ? "color:@markSuccess" : "color:@textSubtle"));
        row->addWidget(mark);
        col->addWidget(card);
    }
    col->addStretch();
    scroll->setWidget(content);
    return scroll;
}
