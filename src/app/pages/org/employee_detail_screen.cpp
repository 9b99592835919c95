#include "app/pages/org/employee_detail_screen.h"

#include "app/pages/org/employee_form_sheet.h"
#include "app/pages/org/employees_screen.h"
#include "app/pages/org/shop_detail_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QString employeeDetailText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// 1, "1" or true.
bool employeeDetailFlag(const QJsonValue& v) {
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) return v.toDouble() == 1.0;
    return v.isString() && v.toString().trimmed() == u"1";
}

void employeeDetailSnack(QWidget* w, const ApiActionResult& r) {
    const QString e = r.error.value_or(QString());
    CorvantaSnackBar::show(w, e.isEmpty() ? QStringLiteral("Erreur") : e,
                           {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
}

bool employeeDetailManage() { return ApiService::instance().hasPermission(QStringLiteral("employees.manage")); }

} // namespace

EmployeeSaveFields EmployeeDetailScreen::passwordFields(const EmployeeDetailResult& d) {
    const QJsonObject& e = d.employee;
    EmployeeSaveFields f;
    if (const qint64 id = parseInt(e.value(u"id")); id >= 1) f.id = id;
    f.firstName = employeeDetailText(e, "first_name");
    f.lastName = employeeDetailText(e, "last_name");
    f.email = employeeDetailText(e, "email");
    f.phone = employeeDetailText(e, "phone");
    if (const qint64 role = parseInt(e.value(u"role_id")); role >= 1) f.roleId = role;
    if (const qint64 shop = parseInt(e.value(u"default_shop_id")); shop >= 1) f.defaultShopId = shop;
    for (const QJsonObject& s : d.assignedShops) {
        const qint64 id = parseInt(s.contains(u"shop_id") ? s.value(u"shop_id") : s.value(u"id"));
        if (id >= 1 && !f.assignedShopIds.contains(id)) f.assignedShopIds << id;
    }
    // No shops known: the assignment is left as stored, never emptied.
    f.assignShops = !f.assignedShopIds.isEmpty();
    f.canSell = employeeDetailFlag(e.value(u"can_sell"));
    f.canManageStock = employeeDetailFlag(e.value(u"can_manage_stock"));
    f.isActive = employeeDetailFlag(e.value(u"is_active"));
    f.salary = ProductsParse::decimal(e.value(u"salary"));
    f.commissionRate = ProductsParse::decimal(e.value(u"commission_rate"));
    f.hireDate = employeeDetailText(e, "hire_date");
    f.avatarUrl = employeeDetailText(e, "avatar_url");
    f.regeneratePassword = true;
    return f;
}

EmployeeDetailScreen::EmployeeDetailScreen(qint64 employeeId, std::optional<EmployeesMeta> meta)
    : DetailPage<EmployeeDetailResult>(setup(this, employeeId)), id_(employeeId), meta_(std::move(meta)) {}

DetailPage<EmployeeDetailResult>::Setup EmployeeDetailScreen::setup(EmployeeDetailScreen* self, qint64 employeeId) {
    Setup s;
    s.name = QStringLiteral("employeeDetail");
    s.fallbackTitle = Tr3::same(u"Employé");
    s.loadError = Tr3::same(u"Employé introuvable");
    s.maxWidth = 960;
    s.load = [self, employeeId](QObject* rx, std::function<void(std::optional<EmployeeDetailResult>)> done) {
        EmployeesApi::fetchEmployeeDetailWithError(employeeId, rx, [self, done](FetchResult<EmployeeDetailResult> r) {
            if (r.error && !r.error->isEmpty()) self->setLoadErrorDetail(*r.error);
            done(std::move(r.data));
        });
    };
    s.title = [](const EmployeeDetailResult& r) {
        const QString n = EmployeesScreen::displayName(r.employee);
        return n.isEmpty() ? QStringLiteral("Employé") : n;
    };
    s.build = [self](DetailBody& body, const EmployeeDetailResult& r, DetailPage<EmployeeDetailResult>*) { self->build(body, r); };
    if (employeeDetailManage()) {
        s.actions << Action{QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3::same(u"Modifier"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) {
                                QPointer<EmployeeDetailScreen> page(self);
                                EmployeeFormSheet::openForEmployee(self, self->meta_.value_or(EmployeesMeta{}), self->id_,
                                                                   [page, finished](std::optional<bool> saved) {
                                                                       finished();
                                                                       if (page && saved && *saved) {
                                                                           page->markChanged();
                                                                           page->reload();
                                                                       }
                                                                   });
                            }}
                  << Action{QStringLiteral("toggle"), LucideIcons::power, Tone::warning, Tr3::same(u"Activer / désactiver"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->toggleActive(std::move(finished)); }}
                  << Action{QStringLiteral("password"), LucideIcons::keyRound, Tone::neutral, Tr3::same(u"Nouveau mot de passe"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->regeneratePassword(std::move(finished)); }}
                  << Action{QStringLiteral("delete"), LucideIcons::trash2, Tone::danger, Tr3::same(u"Supprimer"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->remove(std::move(finished)); }};
    }
    return s;
}

void EmployeeDetailScreen::open(QWidget* from, const std::optional<EmployeesMeta>& meta, qint64 employeeId,
                                std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(from, new EmployeeDetailScreen(employeeId, meta), std::move(done));
}

void EmployeeDetailScreen::showTab(int index) {
    if (auto* tabs = findChild<QTabBar*>(QStringLiteral("employeeDetailTabs"))) tabs->setCurrentIndex(index);
    else tab_ = index;
}

void EmployeeDetailScreen::build(DetailBody& body, const EmployeeDetailResult& r) {
    const QJsonObject& e = r.employee;
    const bool active = EmployeesScreen::isActive(e);
    QList<DetailBadge> badges{{active ? LucideIcons::circleCheck : LucideIcons::circleSlash, active ? QStringLiteral("Actif") : QStringLiteral("Inactif"),
                               active ? 0xFF10B981 : 0xFF94A3B8}};
    if (const QString role = employeeDetailText(e, "role_name"); !role.isEmpty()) badges << DetailBadge{LucideIcons::keyRound, role, 0xFF4F46E5};
    const QString name = EmployeesScreen::displayName(e);
    body.hero(name.isEmpty() ? QStringLiteral("—") : name, badges, employeeDetailText(e, "email"));

    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("employeeDetailTabs"));
    tabs->setDrawBase(false);
    tabs->addTab(QStringLiteral("Aperçu"));
    tabs->addTab(QStringLiteral("Droits"));
    tabs->addTab(QStringLiteral("Activité"));
    auto* pages = new QStackedWidget;

    // Overview.
    auto* overview = new QWidget;
    auto* ocol = new QVBoxLayout(overview);
    const auto line = [](const QString& label, const QString& value) {
        auto* l = new QLabel(label + QStringLiteral(" : ") + (value.isEmpty() ? QStringLiteral("—") : value));
        l->setWordWrap(true);
        return l;
    };
    ocol->addWidget(line(QStringLiteral("Ventes (30 j)"), ProductsFormat::money(QJsonValue(r.kpis.sales), r.currencySymbol)));
    ocol->addWidget(line(QStringLiteral("Transactions"), QString::number(r.kpis.salesCount)));
    ocol->addWidget(line(QStringLiteral("Commissions"), ProductsFormat::money(QJsonValue(r.kpis.commissions), r.currencySymbol)));
    ocol->addWidget(line(QStringLiteral("Heures"), QString::number(r.kpis.hours, 'f', 1)));
    ocol->addWidget(line(QStringLiteral("Téléphone"), employeeDetailText(e, "phone")));
    ocol->addWidget(line(QStringLiteral("Date d'embauche"), employeeDetailText(e, "hire_date")));
    ocol->addWidget(line(QStringLiteral("Salaire"), ProductsFormat::money(QJsonValue(ProductsParse::decimal(e.value(u"salary"))), r.currencySymbol)));
    ocol->addWidget(line(QStringLiteral("Commission"), employeeDetailText(e, "commission_rate") + QStringLiteral(" %")));
    // The PIN itself never comes back: only whether one is set.
    ocol->addWidget(line(QStringLiteral("Code PIN caisse"), employeeDetailFlag(e.value(u"has_pin")) ? QStringLiteral("défini") : QStringLiteral("non défini")));
    ocol->addStretch(1);
    pages->addWidget(overview);

    // Rights per shop.
    auto* rights = new QWidget;
    auto* rcol = new QVBoxLayout(rights);
    const bool manage = employeeDetailManage();
    bool anySell = false, anyStock = false;
    for (const QJsonObject& s : r.assignedShops) {
        anySell = anySell || employeeDetailFlag(s.value(u"can_sell"));
        anyStock = anyStock || employeeDetailFlag(s.value(u"can_manage_stock"));
    }
    QPointer<EmployeeDetailScreen> self(this);
    const auto check = [&](const QString& text, const QString& name, bool on, std::function<void(bool)> changed) {
        auto* c = new QCheckBox(text);
        c->setObjectName(name);
        c->setChecked(on);
        c->setEnabled(manage && !busy_);
        QObject::connect(c, &QCheckBox::toggled, c, std::move(changed));
        rcol->addWidget(c);
    };
    if (r.assignedShops.isEmpty()) {
        rcol->addWidget(new QLabel(QStringLiteral("Aucune boutique affectée")));
    } else {
        check(QStringLiteral("Vente (toutes les boutiques)"), QStringLiteral("employeeRightAll_sell"), anySell, [self](bool on) {
            if (self) self->setGlobalRight(QStringLiteral("can_sell"), on);
        });
        check(QStringLiteral("Gestion du stock (toutes les boutiques)"), QStringLiteral("employeeRightAll_stock"), anyStock, [self](bool on) {
            if (self) self->setGlobalRight(QStringLiteral("can_manage_stock"), on);
        });
        for (const QJsonObject& s : r.assignedShops) {
            const qint64 shop = parseInt(s.contains(u"shop_id") ? s.value(u"shop_id") : s.value(u"id"));
            auto* title = new QLabel(employeeDetailText(s, "name"));
            title->setStyleSheet(QStringLiteral("font-weight:700;margin-top:8px;"));
            rcol->addWidget(title);
            check(QStringLiteral("Peut vendre"), QStringLiteral("employeeRight_%1_sell").arg(shop), employeeDetailFlag(s.value(u"can_sell")), [self, shop](bool on) {
                if (self) self->setShopRight(shop, QStringLiteral("can_sell"), on);
            });
            check(QStringLiteral("Peut gérer le stock"), QStringLiteral("employeeRight_%1_stock").arg(shop), employeeDetailFlag(s.value(u"can_manage_stock")),
                  [self, shop](bool on) {
                      if (self) self->setShopRight(shop, QStringLiteral("can_manage_stock"), on);
                  });
        }
    }
    rcol->addStretch(1);
    pages->addWidget(rights);

    // Activity.
    auto* activity = new QWidget;
    auto* acol = new QVBoxLayout(activity);
    if (r.recentSales.isEmpty()) acol->addWidget(new QLabel(QStringLiteral("Aucune vente récente")));
    for (const QJsonObject& s : r.recentSales)
        acol->addWidget(line(employeeDetailText(s, "sale_number"), shop_detail::saleDate(s.value(u"sold_at")) + QStringLiteral(" · ") +
                                                                     ProductsFormat::money(QJsonValue(ProductsParse::decimal(s.value(u"total"))), r.currencySymbol)));
    acol->addStretch(1);
    pages->addWidget(activity);

    tabs->setCurrentIndex(tab_);
    pages->setCurrentIndex(tab_);
    QObject::connect(tabs, &QTabBar::currentChanged, pages, [this, pages](int i) {
        tab_ = i;
        pages->setCurrentIndex(i);
    });
    body.add(tabs);
    body.add(pages);
}

void EmployeeDetailScreen::rightDone(const ApiActionResult& r) {
    busy_ = false;
    if (!r.success) employeeDetailSnack(this, r);
    // The switches show the backend's state again, changed or not.
    reload();
}

void EmployeeDetailScreen::setShopRight(qint64 shopId, const QString& right, bool on) {
    if (busy_ || !employeeDetailManage()) return;
    busy_ = true;
    QPointer<EmployeeDetailScreen> self(this);
    const bool sell = right == u"can_sell";
    EmployeesApi::patchEmployeeShopAccess(id_, shopId, sell ? std::optional<bool>(on) : std::nullopt, sell ? std::nullopt : std::optional<bool>(on), this,
                                          [self](ApiActionResult r) {
                                              if (self) self->rightDone(r);
                                          });
}

void EmployeeDetailScreen::setGlobalRight(const QString& right, bool on) {
    if (busy_ || !employeeDetailManage()) return;
    busy_ = true;
    QPointer<EmployeeDetailScreen> self(this);
    const bool sell = right == u"can_sell";
    EmployeesApi::patchEmployeeRightsGlobal(id_, sell ? std::optional<bool>(on) : std::nullopt, sell ? std::nullopt : std::optional<bool>(on), this,
                                            [self](ApiActionResult r) {
                                                if (self) self->rightDone(r);
                                            });
}

void EmployeeDetailScreen::toggleActive(std::function<void()> finished) {
    if (!record()) return finished();
    const bool next = !EmployeesScreen::isActive(record()->employee);
    QPointer<EmployeeDetailScreen> self(this);
    const auto send = [self, next, finished] {
        if (!self) return finished();
        EmployeesApi::toggleEmployeeActive(self->id_, next, self, [self, finished](ApiActionResult r) {
            finished();
            if (!self) return;
            if (!r.success) return employeeDetailSnack(self, r);
            self->markChanged();
            self->reload();
        });
    };
    if (next) return send();
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("L'employé ne pourra plus se connecter.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    showCorvantaConfirmDialog(this, QStringLiteral("Désactiver cet employé ?"), QStringLiteral("Désactiver"),
                              [send, finished](std::optional<bool> yes) {
                                  if (!yes || !*yes) return finished();
                                  send();
                              },
                              o);
}

void EmployeeDetailScreen::regeneratePassword(std::function<void()> finished) {
    if (!record()) return finished();
    const EmployeeSaveFields fields = passwordFields(*record());
    QPointer<EmployeeDetailScreen> self(this);
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("Un nouveau mot de passe temporaire remplacera l'actuel.");
    showCorvantaConfirmDialog(this, QStringLiteral("Nouveau mot de passe ?"), QStringLiteral("Générer"),
                              [self, fields, finished](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) return finished();
                                  EmployeesApi::saveEmployee(fields, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (!self) return;
                                      if (!r.success) return employeeDetailSnack(self, r);
                                      EmployeeFormSheet::showTemporaryPassword(self, r.data.value_or(QJsonObject{}), {});
                                  });
                              },
                              o);
}

void EmployeeDetailScreen::remove(std::function<void()> finished) {
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("L'employé sera désactivé ; ses ventes et son historique sont conservés.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<EmployeeDetailScreen> self(this);
    showCorvantaConfirmDialog(this, QStringLiteral("Supprimer cet employé ?"), QStringLiteral("Supprimer"),
                              [self, finished](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) return finished();
                                  EmployeesApi::deleteEmployee(self->id_, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (!self) return;
                                      if (r.success) return self->finish(true);
                                      employeeDetailSnack(self, r);
                                  });
                              },
                              o);
}
