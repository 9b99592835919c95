#include "superadmin/pages/enterprises/enterprise_shops_tab.h"

#include "app/kit/sheet.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString shopTabStatus(const QJsonObject& s) { return entUiPresent(s.value(u"status")) ? entUiText(s, "status") : QStringLiteral("active"); }
QString shopTabType(const QJsonObject& s) { return entUiPresent(s.value(u"type")) ? entUiText(s, "type") : QStringLiteral("boutique"); }
// Set only by the number 1.
bool shopTabFlag(const QJsonObject& s, const char* key) {
    const QJsonValue v = s.value(QLatin1String(key));
    return v.isDouble() && v.toDouble() == 1.0;
}
QRgb shopTabStatusColor(const QString& status) {
    static const StatusTable t{{{"active", Tone::success}, {"maintenance", Tone::warning}}};
    return t.roles(status).fg;
}
QString shopTabTypeIcon(const QString& type) { return type == u"entrepot" ? QStringLiteral("🏭") : type == u"both" ? QStringLiteral("🏬") : QStringLiteral("🏪"); }
qint64 shopTabNumber(const QJsonObject& o, const char* key) { return ProductsParse::integer(o.value(QLatin1String(key))); }
QString shopTabRowValue(const QJsonValue& v) {
    if (!entUiPresent(v)) return QStringLiteral("—");
    QString t;
    if (v.isObject() || v.isArray())
        t = QString::fromUtf8(v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact) : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    else
        t = ApiRead::text(v).value_or(QString());
    return t.trimmed().isEmpty() ? QStringLiteral("—") : t;
}
QLabel* shopTabBadge(const QString& text, QRgb color, QWidget* parent) {
    const QColor c(color);
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;background:rgba(%2,%3,%4,30);border-radius:8px;padding:@space.xxs @space.sm;font-size:@overline;font-weight:700")
                         .arg(c.name()).arg(c.red()).arg(c.green()).arg(c.blue())));
    return l;
}

// The sheet of one shop; it disables its buttons while its action runs and closes after a success.
class EnterpriseShopDetailSheet : public QWidget {
public:
    EnterpriseShopDetailSheet(const QJsonObject& shop, bool busy, QPointer<EnterpriseShopsTab> tab, CorvantaModalRoute* route)
        : shop_(shop), tab_(std::move(tab)), route_(route) {
        setObjectName(QStringLiteral("shopDetailSheet"));
        auto* outer = new QVBoxLayout(this);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        const QString status = shopTabStatus(shop);
        auto* head = new QHBoxLayout;
        auto* icon = new QLabel(shopTabTypeIcon(shopTabType(shop)), content);
        icon->setStyleSheet(CorvantaStyle::themed("font-size:@title1"));
        head->addWidget(icon);
        auto* idCol = new QVBoxLayout;
        idCol->addWidget(entUiTitle(entUiText(shop, "name"), content, 17));
        idCol->addWidget(shopTabBadge(entUiText(shop, "status_label", status), shopTabStatusColor(status), content), 0, Qt::AlignLeft);
        head->addLayout(idCol, 1);
        col->addLayout(head);
        auto v = [&](const char* key) { return shopTabRowValue(shop.value(QLatin1String(key))); };
        const QString country = entUiPresent(shop.value(u"country_name"))
                                    ? entUiText(shop, "country_name") + QStringLiteral(" (") + entUiText(shop, "country_code") + u')'
                                    : QStringLiteral("—");
        const auto shortDate = [&](const char* key) { return enterpriseShortDate(shop.value(QLatin1String(key))); };
        section(col, content, QStringLiteral("Identité"),
                {{"Code", v("code"), "copy"}, {"Type", v("type_label"), {}}, {"ID boutique", v("id"), {}},
                 {"Par défaut", shopTabFlag(shop, "is_default") ? QStringLiteral("Oui") : QStringLiteral("Non"), {}}});
        section(col, content, QStringLiteral("Contact & localisation"),
                {{"Téléphone", v("phone"), "tel"}, {"Email", v("email"), "mail"}, {"Adresse", v("address"), {}},
                 {"Ville", v("city"), {}}, {"Code postal", v("postal_code"), {}}, {"Pays", country, {}}});
        section(col, content, QStringLiteral("Activité & stock"),
                {{"Employés liés", v("employees_count"), {}}, {"Ventes enregistrées", v("sales_count"), {}},
                 {"Références en stock", v("stock_skus_count"), {}}, {"Quantité stock totale", v("stock_quantity"), {}},
                 {"Entrepôts rattachés", v("warehouses_count"), {}}});
        section(col, content, QStringLiteral("Maintenance"),
                {{"Mode maintenance", shopTabFlag(shop, "maintenance_mode") ? QStringLiteral("Oui") : QStringLiteral("Non"), {}},
                 {"Motif", v("maintenance_reason"), {}}});
        section(col, content, QStringLiteral("Dates"), {{"Créée le", shortDate("created_at"), {}}, {"Modifiée le", shortDate("updated_at"), {}}});
        if (const QJsonValue st = shop.value(u"settings"); st.isObject() && !st.toObject().isEmpty()) {
            QList<Row> rows;
            const QJsonObject o = st.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) rows.append({it.key(), shopTabRowValue(it.value()), {}});
            section(col, content, QStringLiteral("Paramètres JSON"), rows);
        }
        col->addWidget(entUiTitle(QStringLiteral("Actions Super Admin"), content));
        auto* actions = new PlatformFlowBox(8, 8, content);
        auto add = [&](const QString& key, const QString& label, QRgb color, std::function<void()> run) {
            auto* b = entUiButton(QStringLiteral("shopAction_") + key, label, color, false, actions);
            b->setEnabled(!busy);
            connect(b, &QPushButton::clicked, this, std::move(run));
            actions->addItem(b);
            buttons_ << b;
        };
        const qint64 shopId = ProductsParse::integer(shop.value(u"id"));
        if (!shopTabFlag(shop, "is_default"))
            add("default", QStringLiteral("Définir par défaut"), CorvantaPalette::amber500, [this, shopId] { act("shop_set_default", shopId, {}); });
        if (status == u"inactive")
            add("activate", QStringLiteral("Activer"), CorvantaRole::markSuccess, [this, shopId] { act("shop_set_active", shopId, {{"is_active", 1}}); });
        else
            add("deactivate", QStringLiteral("Désactiver"), CorvantaRole::textBody, [this, shopId] { act("shop_set_active", shopId, {{"is_active", 0}}); });
        if (shopTabFlag(shop, "maintenance_mode"))
            add("end_maintenance", QStringLiteral("Fin maintenance"), CorvantaRole::markSuccess,
                [this, shopId] { act("shop_set_maintenance", shopId, {{"maintenance_mode", 0}}); });
        else
            add("maintenance", QStringLiteral("Maintenance"), CorvantaRole::markWarning, [this, shopId] { askReason(shopId); });
        col->addWidget(actions);
        col->addStretch();
        scroll->setWidget(content);
        outer->addWidget(scroll);
    }

private:
    struct Row {
        QString label, value;
        QString button;
    };
    void section(QVBoxLayout* col, QWidget* content, const QString& title, const QList<Row>& rows) {
        auto* card = new PlatformWhiteCard(content, 14);
        auto* l = new QVBoxLayout(card);
        l->addWidget(entUiTitle(title, card, 13));
        for (const Row& r : rows) {
            auto* line = new QHBoxLayout;
            auto* label = new QLabel(r.label, card);
            label->setFixedWidth(120);
            label->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
            auto* value = new QLabel(r.value, card);
            value->setObjectName(QStringLiteral("shopRow_") + r.label);
            value->setWordWrap(true);
            value->setStyleSheet("font-weight:600");
            line->addWidget(label);
            line->addWidget(value, 1);
            if (!r.button.isEmpty() && r.value != u"—") {
                const QString text = r.value;
                QString url = r.button == u"tel" ? enterpriseTelUrl(text) : r.button == u"mail" ? enterpriseMailtoUrl(text) : QString();
                if (r.button == u"copy" || !url.isEmpty()) {
                    auto* b = new QPushButton(r.button == u"copy" ? QStringLiteral("Copier") : r.button == u"tel" ? QStringLiteral("Appeler")
                                                                                                              : QStringLiteral("Écrire"), card);
                    b->setObjectName(QStringLiteral("shopRowButton_") + r.button);
                    b->setFlat(true);
                    connect(b, &QPushButton::clicked, this, [text, url] {
                        if (url.isEmpty()) QGuiApplication::clipboard()->setText(text);
                        else QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
                    });
                    line->addWidget(b);
                }
            }
            l->addLayout(line);
        }
        col->addWidget(card);
    }
    void askReason(qint64 shopId) {
        auto* dlg = new QDialog(this);
        dlg->setObjectName(QStringLiteral("shopMaintenanceDialog"));
        dlg->setWindowTitle(QStringLiteral("Motif maintenance"));
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        auto* l = new QVBoxLayout(dlg);
        l->addWidget(entUiTitle(QStringLiteral("Motif maintenance"), dlg));
        auto* field = new QPlainTextEdit(dlg);
        field->setObjectName(QStringLiteral("shopMaintenanceReason"));
        field->setPlaceholderText(QStringLiteral("Ex. migration, impayé, incident…"));
        field->setFixedHeight(60);
        l->addWidget(field);
        auto* box = new QDialogButtonBox(dlg);
        box->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        box->addButton(QStringLiteral("Confirmer"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("shopMaintenanceConfirm"));
        l->addWidget(box);
        connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
        connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
        QPointer<EnterpriseShopDetailSheet> self(this);
        connect(dlg, &QDialog::accepted, this, [self, field, shopId] {
            if (!self) return;
            const QString reason = field->toPlainText().trimmed();
            self->act("shop_set_maintenance", shopId,
                      {{"maintenance_mode", 1}, {"maintenance_reason", reason.isEmpty() ? QStringLiteral("Maintenance plateforme") : reason}});
        });
        dlg->setModal(true);
        dlg->show();
    }
    void act(const char* action, qint64 shopId, const QJsonObject& fields) {
        if (running_ || !tab_) return;
        running_ = true;
        for (QPushButton* b : buttons_) b->setEnabled(false);
        QPointer<EnterpriseShopDetailSheet> self(this);
        tab_->shopAction(QString::fromLatin1(action), shopId, fields, [self](bool ok) {
            if (!self) return;
            self->running_ = false;
            if (ok) {
                if (self->route_) self->route_->close(true);
                return;
            }
            for (QPushButton* b : self->buttons_) b->setEnabled(true);
        });
    }

    QJsonObject shop_;
    QPointer<EnterpriseShopsTab> tab_;
    CorvantaModalRoute* route_;
    QList<QPushButton*> buttons_;
    bool running_ = false;
};
} // namespace

QString enterpriseShopsCountLine(int count) {
    return QStringLiteral("%1 boutique%2").arg(count).arg(count >= 2 ? QStringLiteral("s") : QString());
}

bool enterpriseShopPasses(const QJsonObject& shop, const QString& filter) {
    if (filter == u"default") return shopTabFlag(shop, "is_default");
    if (filter == u"active" || filter == u"maintenance" || filter == u"inactive") return shopTabStatus(shop) == filter;
    return true;
}

QString enterpriseTelUrl(const QString& phone) {
    static const QRegularExpression allowed(QStringLiteral("^\\+?[0-9 ().\\-]{3,30}$"));
    const QString t = phone.trimmed();
    if (!allowed.match(t).hasMatch()) return {};
    QString digits;
    for (QChar c : t)
        if (c.isDigit() || (c == u'+' && digits.isEmpty())) digits += c;
    return digits.isEmpty() ? QString() : QStringLiteral("tel:") + QString::fromLatin1(QUrl::toPercentEncoding(digits, "+"));
}

QString enterpriseMailtoUrl(const QString& email) {
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString t = email.trimmed();
    if (!shape.match(t).hasMatch()) return {};
    const int at = t.indexOf(u'@');
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(t.left(at))) + u'@' +
           QString::fromLatin1(QUrl::toPercentEncoding(t.mid(at + 1)));
}

EnterpriseShopsTab::EnterpriseShopsTab(qint64 enterpriseId, QWidget* parent) : QWidget(parent), id_(enterpriseId) {
    setObjectName(QStringLiteral("enterpriseShopsTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    veil_ = new QWidget(this);
    veil_->setObjectName(QStringLiteral("shopsVeil"));
    veil_->setStyleSheet(CorvantaStyle::themed("background:@white/51"));
    auto* vl = new QVBoxLayout(veil_);
    vl->addWidget(new QLabel(QStringLiteral("…"), veil_), 0, Qt::AlignCenter);
    veil_->hide();
}

void EnterpriseShopsTab::setData(const QJsonObject& enterprise, const QList<QJsonObject>& shops, const QJsonObject& stats, Changed changed) {
    enterprise_ = enterprise;
    shops_ = shops;
    stats_ = stats;
    changed_ = std::move(changed);
    render();
}

void EnterpriseShopsTab::setFilter(const QString& filter) {
    filter_ = filter;
    render();
}

void EnterpriseShopsTab::render() {
    entUiClearLayout(body_);
    QWidget* holder = body_->parentWidget();
    const int quota = static_cast<int>(enterpriseQuotaMax(enterprise_.value(u"max_shops"), 1));
    if (shops_.isEmpty()) {
        body_->addStretch();
        auto* t = entUiTitle(QStringLiteral("Aucune boutique"), holder);
        t->setObjectName(QStringLiteral("shopsEmpty"));
        t->setAlignment(Qt::AlignCenter);
        body_->addWidget(t);
        auto* q = new QLabel(QStringLiteral("Quota plan : %1 emplacement%2").arg(quota).arg(quota >= 2 ? QStringLiteral("s") : QString()), holder);
        q->setObjectName(QStringLiteral("shopsEmptyQuota"));
        q->setAlignment(Qt::AlignCenter);
        body_->addWidget(q);
        body_->addStretch();
        return;
    }
    auto stat = [&](const char* key) { return shopTabNumber(stats_, key); };
    auto* banner = new PlatformGradientCard(holder, 18, true);
    auto* bl = new QVBoxLayout(banner);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Réseau boutiques"), banner);
    title->setStyleSheet(CorvantaStyle::themed("color:@textOnAccent;font-weight:800;font-size:@headline"));
    auto* pill = new QLabel(QStringLiteral("%1 / %2").arg(stat("total")).arg(quota), banner);
    pill->setObjectName(QStringLiteral("shopsQuotaPill"));
    pill->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;background:@white/50;border-radius:9px;padding:@space.xxs @space.smPlus;font-weight:700")));
    top->addWidget(title);
    top->addStretch();
    top->addWidget(pill);
    bl->addLayout(top);
    auto* tiles = new QHBoxLayout;
    for (const auto& [key, caption] : QList<QPair<const char*, QString>>{{"active", "Actives"}, {"maintenance", "Maint."}, {"inactive", "Inact."}}) {
        auto* t = new QLabel(QStringLiteral("<b style='font-size:18px'>%1</b><br>%2").arg(stat(key)).arg(caption), banner);
        t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white")));
        t->setAlignment(Qt::AlignCenter);
        tiles->addWidget(t);
    }
    bl->addLayout(tiles);
    auto* pills = new PlatformFlowBox(6, 6, banner);
    for (const QString& p : {QStringLiteral("%1 ventes").arg(stat("total_sales")), QStringLiteral("%1 employés liés").arg(stat("total_employees_linked")),
                             QStringLiteral("%1 SKU en stock").arg(stat("total_stock_skus")), QStringLiteral("%1 entrepôts").arg(stat("total_warehouses"))}) {
        auto* l = new QLabel(p, pills);
        l->setStyleSheet(CorvantaStyle::themed("color:@textOnAccent;background:@white/40;border-radius:8px;padding:@space.xxs @space.sm;font-size:@overline"));
        pills->addItem(l);
    }
    bl->addWidget(pills);
    body_->addWidget(banner);
    auto* chips = new QHBoxLayout;
    for (const auto& [value, label, key] : QList<std::tuple<QString, QString, const char*>>{
             {"all", "Toutes", "total"}, {"active", "Actives", "active"}, {"maintenance", "Maintenance", "maintenance"},
             {"inactive", "Inactives", "inactive"}, {"default", "Par défaut", "default_count"}}) {
        auto* chip = new QPushButton(QStringLiteral("%1 (%2)").arg(label).arg(stat(key)), holder);
        chip->setObjectName(QStringLiteral("shopsFilter_") + value);
        chip->setCheckable(true);
        chip->setChecked(filter_ == value);
        chip->setStyleSheet(CorvantaStyle::themed(filter_ == value ? "QPushButton{background:@indigo600/38;color:@accent;border:1px solid @accent;border-radius:14px;padding:@space.xs @space.smPlus}"
                                             : "QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;padding:@space.xs @space.smPlus}"));
        const QString v = value;
        connect(chip, &QPushButton::clicked, this, [this, v] {
            if (onFilter) onFilter(v);
            setFilter(v);
        });
        chips->addWidget(chip);
    }
    chips->addStretch();
    body_->addLayout(chips);
    QList<QJsonObject> shown;
    for (const QJsonObject& s : shops_)
        if (enterpriseShopPasses(s, filter_)) shown << s;
    auto* count = new QLabel(enterpriseShopsCountLine(shown.size()), holder);
    count->setObjectName(QStringLiteral("shopsCountLine"));
    count->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-weight:600"));
    body_->addWidget(count);
    for (const QJsonObject& s : shown) {
        auto* card = new EntUiTapCard([this, s] { if (!busy_) openShop(s); }, holder);
        card->setObjectName(QStringLiteral("shopCard_%1").arg(shopTabNumber(s, "id")));
        if (shopTabFlag(s, "is_default")) card->setBorder(QColor(CorvantaRole::accent), 1.5);
        auto* cl = new QVBoxLayout(card);
        auto* line = new QHBoxLayout;
        auto* icon = new QLabel(shopTabTypeIcon(shopTabType(s)), card);
        icon->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-size:@font.heroFigure")));
        line->addWidget(icon);
        auto* name = new QLabel(entUiText(s, "name") + (shopTabFlag(s, "is_default") ? QStringLiteral("  ★") : QString()), card);
        name->setStyleSheet("font-weight:800");
        line->addWidget(name, 1);
        cl->addLayout(line);
        auto* badges = new QHBoxLayout;
        const QString status = shopTabStatus(s);
        badges->addWidget(shopTabBadge(entUiText(s, "type_label", shopTabType(s)), CorvantaRole::accent, card));
        badges->addWidget(shopTabBadge(entUiText(s, "status_label", status), shopTabStatusColor(status), card));
        if (const QString code = entUiText(s, "code"); !code.trimmed().isEmpty()) badges->addWidget(shopTabBadge(code, CorvantaRole::textMuted, card));
        badges->addStretch();
        cl->addLayout(badges);
        if (!entUiText(s, "city").isEmpty() || entUiPresent(s.value(u"address"))) {
            QStringList parts;
            for (const char* key : {"address", "city", "postal_code"})
                if (const QString t = entUiText(s, key); entUiPresent(s.value(QLatin1String(key))) && !t.trimmed().isEmpty()) parts << t;
            auto* addr = new QLabel(parts.join(QStringLiteral(", ")), card);
            addr->setObjectName(QStringLiteral("shopAddressLine"));
            addr->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
            addr->setWordWrap(true);
            cl->addWidget(addr);
        }
        auto* metrics = new QHBoxLayout;
        for (const auto& [key, caption] : QList<QPair<const char*, QString>>{
                 {"employees_count", "Équipe"}, {"sales_count", "Ventes"}, {"stock_skus_count", "SKU"}, {"warehouses_count", "Entrep."}}) {
            const QJsonValue v = s.value(QLatin1String(key));
            auto* m = new QLabel(CorvantaStyle::themed(QStringLiteral("<b>%1</b><br><span style='color:@textMuted'>%2</span>"))
                                     .arg(entUiPresent(v) ? ApiRead::text(v).value_or("0") : QStringLiteral("0"), caption), card);
            m->setAlignment(Qt::AlignCenter);
            metrics->addWidget(m);
        }
        cl->addLayout(metrics);
        if (shopTabFlag(s, "maintenance_mode") && entUiPresent(s.value(u"maintenance_reason"))) {
            auto* note = new QLabel(entUiText(s, "maintenance_reason"), card);
            note->setObjectName(QStringLiteral("shopMaintenanceNote"));
            note->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@orange50;color:#9A3412;border-radius:8px;padding:@space.s")));
            note->setWordWrap(true);
            cl->addWidget(note);
        }
        body_->addWidget(card);
    }
    body_->addStretch();
}

void EnterpriseShopsTab::openShop(const QJsonObject& shop) {
    const bool busy = busy_;
    QPointer<EnterpriseShopsTab> self(this);
    Sheet::open<bool>(this, Sheet::Kind::form, [shop, busy, self](CorvantaModalRoute* route) {
        return new EnterpriseShopDetailSheet(shop, busy, self, route);
    }, [](std::optional<bool>) {});
}

void EnterpriseShopsTab::shopAction(const QString& action, qint64 shopId, const QJsonObject& fields, std::function<void(bool)> finished) {
    if (busy_) {
        if (finished) finished(false);
        return;
    }
    busy_ = true;
    veil_->setGeometry(rect());
    veil_->raise();
    veil_->show();
    QJsonObject body{{"shop_id", shopId}};
    for (auto it = fields.begin(); it != fields.end(); ++it) body.insert(it.key(), it.value());
    QPointer<EnterpriseShopsTab> self(this);
    PlatformEnterprisesApi::instance().postAction(action, id_, body, this, [self, finished](ApiActionResult r) {
        if (!self) return;
        self->busy_ = false;
        self->veil_->hide();
        if (r.success) entUiSnack(self->window(), r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
        else entUiSnack(self->window(), r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        const auto changed = self->changed_;
        if (finished) finished(r.success);
        if (r.success && changed) changed();
    });
}
