/*
 * Shows one employee in three tabs (overview, rights, activity) and runs the manager's changes on
 * the account. The base page loads the record and calls build, which hands the tabs closures
 * holding a copy of it, so what is on screen changes through a rebuild or a reload and not in
 * place. Changes to rights share the busy_ flag: it is set before the request, turns the switches
 * into spinners and is cleared in rightDone. The other actions receive a "finished" callback,
 * which they must call on each way out so that the button that started them is released. Answers
 * check a QPointer to the page before using it.
 */
#include "app/pages/org/employee_detail_screen.h"

#include "app/kit/info_line.h"
#include "app/kit/tab_bar.h"
#include "app/kit/tile_grid.h"
#include "app/pages/org/employee_form_sheet.h"
#include "app/pages/org/employees_screen.h"
#include "app/pages/org/shop_detail_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/values/backend_date_text.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Absent, null and unreadable values all come back as an empty string. A caller that must tell a
// missing field from an empty one has to test the object itself, as the salary line does.
QString employeeDetailText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// 1, "1" or true.
bool employeeDetailFlag(const QJsonValue& v) {
    return ApiRead::flag(v);
}

// Shows the backend's own error text when there is one and a general word otherwise, so a refusal
// without a reason still tells the user something.
void employeeDetailSnack(QWidget* w, const ApiActionResult& r) {
    const QString e = r.error.value_or(QString());
    CorvantaSnackBar::show(w, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                           {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
}

// Asks the session at each call and keeps nothing, so the answer can differ between the moment a
// button is built and the moment it is pressed. rightGone relies on this.
bool employeeDetailManage() { return ApiService::instance().hasPermission(QStringLiteral("employees.manage")); }

QString orDash(const QString& t) { return t.isEmpty() ? QStringLiteral("—") : t; }

// True as soon as one shop grants the right: values 0, 1, 0 give true. An empty list gives false.
bool anyShopHas(const QList<QJsonObject>& shops, QStringView right) {
    for (const QJsonObject& s : shops)
        if (employeeDetailFlag(s.value(right))) return true;
    return false;
}

CorvantaDecoration employeeDetailCardLook() {
    return CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::card)
        .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1);
}

// Declared ahead because employeeAdminCard uses it before its body. The default for icon belongs
// to this declaration, and C++ does not allow the definition to repeat it.
QWidget* employeeDetailHeading(const QString& title, char32_t icon = 0);

// The manager's two actions on the overview; each button waits for its own run.
QWidget* employeeAdminCard(QPointer<EmployeeDetailScreen> self) {
    auto* card = new CorvantaBox(employeeDetailCardLook());
    card->setObjectName(QStringLiteral("employeeAdminCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::sm);
    col->addWidget(employeeDetailHeading(QCoreApplication::translate("EmployeeDetailScreen", "Actions admin"), LucideIcons::shieldCheck));
    auto* edit = new CorvantaButton(QCoreApplication::translate("EmployeeDetailScreen", "Modifier le profil"), CorvantaButton::Look::filled,
                                    CorvantaRole::color(CorvantaRole::accent));
    edit->setObjectName(QStringLiteral("employeeAdminEdit"));
    auto* password = new CorvantaButton(QCoreApplication::translate("EmployeeDetailScreen", "Régénérer MDP + email"), CorvantaButton::Look::outlined,
                                        CorvantaRole::color(CorvantaRole::accent));
    password->setObjectName(QStringLiteral("employeeAdminPassword"));
    // Ties a button to one run of its action: the click disables it, and the callback handed to
    // the action enables it again. An action that skips that callback leaves the button disabled.
    // The button is held weakly because a reload during the run can replace the body it sits in.
    const auto run = [](CorvantaButton* button, std::function<void(std::function<void()>)> action) {
        QPointer<CorvantaButton> b(button);
        QObject::connect(button, &QPushButton::clicked, button, [b, action] {
            if (!b || !b->isEnabled()) return;
            b->setEnabled(false);
            action([b] {
                if (b) b->setEnabled(true);
            });
        });
    };
    // With the page gone there is nothing to edit, but finished is still called so that the run is
    // closed.
    run(edit, [self](std::function<void()> finished) {
        if (self) self->editProfile(std::move(finished));
        else finished();
    });
    run(password, [self](std::function<void()> finished) {
        if (self) self->regeneratePassword(std::move(finished));
        else finished();
    });
    col->addWidget(edit);
    col->addWidget(password);
    return card;
}

QWidget* employeeDetailHeading(const QString& title, char32_t icon) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, CorvantaSpace::sm, 0, 0);
    h->setSpacing(CorvantaSpace::sm);
    // An icon of 0 means none; the title then starts at the left edge.
    if (icon) h->addWidget(corvantaIcon(icon, 16, CorvantaRole::color(CorvantaRole::accent)));
    h->addWidget(new CorvantaText(title, CorvantaType::font(TypeStyle::headline), CorvantaRole::color(CorvantaRole::textPrimary)), 1);
    return row;
}

QWidget* employeeDetailNote(char32_t icon, const QString& text) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::statusInfoBg), CorvantaShape::card));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    h->setSpacing(CorvantaSpace::sm);
    h->addWidget(corvantaIcon(icon, 16, CorvantaRole::color(CorvantaRole::statusInfoFg)), 0, Qt::AlignTop);
    h->addWidget(new CorvantaText(text, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::statusInfoFg)), 1);
    return box;
}

// A right's row: icon, title (and subtitle), and at the right its switch, or
// a spinner while a change runs. The switch reports the user's change only;
// the value shown stays the loaded one until the reload.
QWidget* rightSwitch(const QString& name, char32_t icon, const QString& title, const QString& subtitle, bool on, bool enabled, bool busy,
                     std::function<void(bool)> changed) {
    auto* row = new QWidget;
    row->setObjectName(name + QStringLiteral("Row"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
    h->setSpacing(CorvantaSpace::sm);
    h->addWidget(corvantaIcon(icon, 18, CorvantaRole::color(CorvantaRole::accent)), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // The title is bold only when a subtitle stands under it, so the global rights read as headed
    // entries and the per-shop ones as plain lines.
    texts->addWidget(new CorvantaText(title, CorvantaType::font(subtitle.isEmpty() ? TypeStyle::body : TypeStyle::bodyStrong),
                                      CorvantaRole::color(CorvantaRole::textPrimary)));
    if (!subtitle.isEmpty())
        texts->addWidget(new CorvantaText(subtitle, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted)));
    h->addLayout(texts, 1);
    // While a change runs the checkbox is not created at all, so there is nothing to press. The
    // spinner has its own object name, ending in "Busy".
    if (busy) {
        auto* spin = new CorvantaProgressRing(18, 2, CorvantaRole::color(CorvantaRole::accent));
        spin->setObjectName(name + QStringLiteral("Busy"));
        h->addWidget(spin, 0, Qt::AlignVCenter);
        return row;
    }
    auto* c = new QCheckBox;
    c->setObjectName(name);
    c->setChecked(on);
    c->setEnabled(enabled);
    c->setAccessibleName(title);
    // Uses clicked and not toggled: clicked comes from the user, so the setChecked below does not
    // call this handler again. Loaded as on, a press gives next = false; the box goes back to on
    // and changed(false) is called.
    QObject::connect(c, &QCheckBox::clicked, c, [c, on, changed](bool next) {
        c->setChecked(on);
        if (changed) changed(next);
    });
    h->addWidget(c, 0, Qt::AlignVCenter);
    return row;
}

// A commission's stored status by the label the HR commissions list shows; a code
// it does not know shows as stored.
QString commissionStatusLabel(const QString& status) {
    // These texts are looked up under the "HrTools" context, not this page's own, so both places
    // share one translation.
    if (status == u"paid") return QCoreApplication::translate("HrTools", "Payée");
    if (status == u"pending") return QCoreApplication::translate("HrTools", "En attente");
    return status;
}

// main and value share the first line, value at the right; second is a small line below main and
// is left out when empty.
struct ActivityLine {
    QString main;
    QString value;
    QString second;
};

// One section of the activity tab: its heading and a card of lines, or "Aucune donnée".
void activitySection(QVBoxLayout* column, const QString& name, char32_t icon, const QString& title, const QList<ActivityLine>& lines) {
    // The heading goes outside the card, straight into the tab's column. With no lines the card
    // holds the "no data" text alone, so the section keeps its place.
    column->addWidget(employeeDetailHeading(title, icon));
    auto* card = new CorvantaBox(employeeDetailCardLook());
    card->setObjectName(name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    col->setSpacing(CorvantaSpace::sm);
    if (lines.isEmpty())
        col->addWidget(new CorvantaText(QCoreApplication::translate("EmployeeDetailScreen", "Aucune donnée"), CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted)));
    for (const ActivityLine& l : lines) {
        auto* h = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new CorvantaText(l.main, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary)));
        if (!l.second.isEmpty())
            texts->addWidget(new CorvantaText(l.second, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted)));
        // The texts take all the spare width, which pushes the value to the right edge.
        h->addLayout(texts, 1);
        auto* value = new CorvantaText(l.value, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(value);
        col->addLayout(h);
    }
    column->addWidget(card);
}

} // namespace

// A new password is asked for through the ordinary save of an employee, so the loaded profile is
// copied into the fields beside the request for the password. A field added to the save must be
// copied here as well, or this action sends its default.
EmployeeSaveFields EmployeeDetailScreen::passwordFields(const EmployeeDetailResult& d) {
    const QJsonObject& e = d.employee;
    EmployeeSaveFields f;
    // An id, role or shop below 1 is not a real reference, so the field keeps its default instead
    // of carrying a 0 to the backend.
    if (const qint64 id = parseInt(e.value(u"id")); id >= 1) f.id = id;
    f.firstName = employeeDetailText(e, "first_name");
    f.lastName = employeeDetailText(e, "last_name");
    f.email = employeeDetailText(e, "email");
    f.phone = employeeDetailText(e, "phone");
    if (const qint64 role = parseInt(e.value(u"role_id")); role >= 1) f.roleId = role;
    if (const qint64 shop = parseInt(e.value(u"default_shop_id")); shop >= 1) f.defaultShopId = shop;
    // A row names its shop by shop_id when that key is present and by id otherwise. Invalid and
    // repeated ids are skipped: 4, 4, 0 gives a list with 4 alone.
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
    // The one value here that does not come from the record; it makes this save a password
    // renewal.
    f.regeneratePassword = true;
    return f;
}

// setup runs before the base class and the members exist, so it may store self in callbacks but
// must not use it. That is also why it receives employeeId as an argument: id_ is not set yet at
// that point.
EmployeeDetailScreen::EmployeeDetailScreen(qint64 employeeId, std::optional<EmployeesMeta> meta)
    : DetailPage<EmployeeDetailResult>(setup(this, employeeId)), id_(employeeId), meta_(std::move(meta)) {}

// Describes the page to the base class: how to load the record, what title to show, how to build
// the body and which actions to offer.
DetailPage<EmployeeDetailResult>::Setup EmployeeDetailScreen::setup(EmployeeDetailScreen* self, qint64 employeeId) {
    Setup s;
    s.name = QStringLiteral("employeeDetail");
    s.fallbackTitle = Tr3("EmployeeDetailScreen", "Employé");
    s.loadError = Tr3("EmployeeDetailScreen", "Employé introuvable");
    s.maxWidth = 960;
    // The error text is handed to the page before done is called, so it is already in place when
    // the base page learns that there is no record.
    s.load = [self, employeeId](QObject* rx, std::function<void(std::optional<EmployeeDetailResult>)> done) {
        EmployeesApi::fetchEmployeeDetailWithError(employeeId, rx, [self, done](FetchResult<EmployeeDetailResult> r) {
            if (r.error && !r.error->isEmpty()) self->setLoadErrorDetail(*r.error);
            done(std::move(r.data));
        });
    };
    // A record without a usable name falls back to the general word, so the title bar is not left
    // blank.
    s.title = [](const EmployeeDetailResult& r) {
        const QString n = EmployeesScreen::displayName(r.employee);
        return n.isEmpty() ? QCoreApplication::translate("EmployeeDetailScreen", "Employé") : n;
    };
    s.build = [self](DetailBody& body, const EmployeeDetailResult& r, DetailPage<EmployeeDetailResult>*) { self->build(body, r); };
    // Checked once, as the page is created: without the right to manage employees no action is
    // added. Each handler passes its finished callback on to the method that does the work, which
    // must call it whatever the outcome.
    if (employeeDetailManage()) {
        s.actions << Action{QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("EmployeeDetailScreen", "Modifier"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->editProfile(std::move(finished)); }}
                  << Action{QStringLiteral("toggle"), LucideIcons::power, Tone::warning, Tr3("EmployeeDetailScreen", "Activer / désactiver"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->toggleActive(std::move(finished)); }}
                  << Action{QStringLiteral("password"), LucideIcons::keyRound, Tone::neutral, Tr3("EmployeeDetailScreen", "Nouveau mot de passe"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->regeneratePassword(std::move(finished)); }}
                  << Action{QStringLiteral("delete"), LucideIcons::trash2, Tone::danger, Tr3("EmployeeDetailScreen", "Supprimer"),
                            [self](DetailPage*, const EmployeeDetailResult&, std::function<void()> finished) { self->remove(std::move(finished)); }};
    }
    return s;
}

// The page is created without a parent and given to push, together with the callback that is to
// receive its result.
void EmployeeDetailScreen::open(QWidget* from, const std::optional<EmployeesMeta>& meta, qint64 employeeId,
                                std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(from, new EmployeeDetailScreen(employeeId, meta), std::move(done));
}

// The name must be the one given to body.tabs in build, as the tab bar is found by it.
void EmployeeDetailScreen::showTab(int index) { chooseTab(QStringLiteral("employeeDetail"), index); }

// The tab bar belongs to the body, so before the first record is shown there is none and the
// answer is 0, the overview.
int EmployeeDetailScreen::currentTab() const {
    const auto* bar = findChild<KitTabBar*>(QStringLiteral("employeeDetailTabs"));
    return bar ? bar->current() : 0;
}

// Runs for a freshly loaded record and again on rebuildBody, so it must not change anything
// outside the body. The hero is filled at once, the tabs through the closures below.
void EmployeeDetailScreen::build(DetailBody& body, const EmployeeDetailResult& r) {
    const QJsonObject& e = r.employee;
    const bool active = EmployeesScreen::isActive(e);
    QList<DetailBadge> badges{{active ? LucideIcons::circleCheck : LucideIcons::circleSlash, active ? QCoreApplication::translate("EmployeeDetailScreen", "Actif") : QCoreApplication::translate("EmployeeDetailScreen", "Inactif"),
                               active ? CorvantaPalette::emerald500 : CorvantaPalette::slate400}};
    // The role badge is left out when the record has no role name; the active or inactive badge is
    // there in both cases.
    if (const QString role = employeeDetailText(e, "role_name"); !role.isEmpty()) badges << DetailBadge{LucideIcons::keyRound, role, CorvantaPalette::indigo600};
    const QString name = EmployeesScreen::displayName(e);
    body.hero(name.isEmpty() ? QStringLiteral("—") : name, badges, employeeDetailText(e, "email"));

    QPointer<EmployeeDetailScreen> self(this);
    // Each tab's page is built the first time it is chosen, from the record held by value.
    const auto overview = [self, r, e](DetailBody& page) {
        auto* overview = new QWidget;
        auto* ocol = new QVBoxLayout(overview);
        const auto tr = [](const char* text) { return QCoreApplication::translate("EmployeeDetailScreen", text); };
        // Four figures: four columns on a wide page, two on a narrow one.
        QString hours = QString::number(r.kpis.hours, 'g', 15);
        if (r.kpis.hours == std::floor(r.kpis.hours)) hours = QString::number(r.kpis.hours, 'f', 1);
        auto* figures = new KitFigureGrid({{Tr3("EmployeeDetailScreen", "Ventes"), ProductsFormat::money(QJsonValue(r.kpis.sales), r.currencySymbol), CorvantaRole::accent},
                                           {Tr3("EmployeeDetailScreen", "Nb ventes"), QString::number(r.kpis.salesCount), CorvantaRole::markInfo},
                                           {Tr3("EmployeeDetailScreen", "Commissions"), ProductsFormat::moneyCompact(r.kpis.commissions, r.currencySymbol), CorvantaRole::markSuccess},
                                           {Tr3("EmployeeDetailScreen", "Heures"), hours + QStringLiteral(" h"), CorvantaRole::markWarning}},
                                          150);
        figures->setObjectName(QStringLiteral("employeeDetailFigures"));
        ocol->addWidget(figures);
        auto* contact = new KitInfoCard(tr("Coordonnées"));
        contact->setObjectName(QStringLiteral("employeeDetailContact"));
        // Hides the function of the same name inside this tab, and is stricter: a value made of
        // spaces alone also becomes a dash.
        const auto orDash = [](const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("—") : v; };
        contact->addLine(tr("Téléphone"), orDash(employeeDetailText(e, "phone")), LucideIcons::phone, QStringLiteral("employeeContactPhone"));
        contact->addLine(tr("Boutique par défaut"), orDash(employeeDetailText(e, "shop_name")), LucideIcons::store, QStringLiteral("employeeContactShop"));
        contact->addLine(tr("Embauche"), orDash(employeeDetailText(e, "hire_date")), LucideIcons::calendar, QStringLiteral("employeeContactHired"));
        contact->addLine(tr("Dernière connexion"), BackendDateText::dayTime(e.value(u"last_login_at")), LucideIcons::clock, QStringLiteral("employeeContactLogin"));
        // Tested on the JSON and not on the parsed number, so a salary of 0 is shown while a
        // salary absent from the answer gets no line. The commission rate below follows the same
        // rule.
        if (e.contains(u"salary") && !e.value(u"salary").isNull())
            contact->addLine(tr("Salaire"), ProductsFormat::money(QJsonValue(ProductsParse::decimal(e.value(u"salary"))), r.currencySymbol), LucideIcons::wallet,
                             QStringLiteral("employeeContactSalary"));
        if (e.contains(u"commission_rate") && !e.value(u"commission_rate").isNull())
            contact->addLine(tr("Commission"), employeeDetailText(e, "commission_rate") + QStringLiteral("%"), LucideIcons::percent,
                             QStringLiteral("employeeContactCommission"));
        // The PIN itself never comes back: only whether one is set.
        contact->addLine(tr("Code PIN caisse"), employeeDetailFlag(e.value(u"has_pin")) ? tr("défini") : tr("non défini"), LucideIcons::keyRound,
                         QStringLiteral("employeeContactPin"));
        ocol->addWidget(contact);
        // The admin card repeats two of the title bar's actions. The right is checked when this
        // tab is built, so it can disappear at the next rebuild if the session lost it.
        if (employeeDetailManage()) ocol->addWidget(employeeAdminCard(self));
        ocol->addStretch(1);
        page.add(overview);
    };

    // Rights per shop. A switch shows the last loaded value; while a change
    // runs every switch is a spinner, so one request runs at a time.
    const auto rightsTab = [self, r](DetailBody& page) {
        // Read once, when the tab is built. A change of busy_ therefore shows only after a
        // rebuild, which is what showBusy and rightDone bring about.
        const bool busy = self && self->busy_;
        auto* rights = new QWidget;
        auto* rcol = new QVBoxLayout(rights);
        rcol->setSpacing(CorvantaSpace::sm);
        const bool manage = employeeDetailManage();
        // A global switch is on when at least one shop grants the right. With shops at 1 and 0 it
        // shows on, so pressing it asks for off everywhere; a second press, after the reload, asks
        // for on everywhere.
        const bool anySell = anyShopHas(r.assignedShops, u"can_sell");
        const bool anyStock = anyShopHas(r.assignedShops, u"can_manage_stock");
        // Without an assigned shop a global right has nothing to apply to, so both global switches
        // are greyed out and a note takes the place of the shop cards.
        const bool hasShops = !r.assignedShops.isEmpty();
        rcol->addWidget(employeeDetailNote(LucideIcons::mail, QCoreApplication::translate("EmployeeDetailScreen", "Chaque modification importante envoie un email à l'employé (charte Corvanta).")));
        rcol->addWidget(employeeDetailHeading(QCoreApplication::translate("EmployeeDetailScreen", "Droits globaux")));
        rcol->addWidget(rightSwitch(QStringLiteral("employeeRightAll_sell"), LucideIcons::shoppingCart, QCoreApplication::translate("EmployeeDetailScreen", "Vente POS (toutes boutiques)"),
                                    QCoreApplication::translate("EmployeeDetailScreen", "Autoriser les ventes sur le terminal"), anySell, manage && hasShops, busy,
                                    [self](bool on) { if (self) self->setGlobalRight(QStringLiteral("can_sell"), on); }));
        rcol->addWidget(rightSwitch(QStringLiteral("employeeRightAll_stock"), LucideIcons::package, QCoreApplication::translate("EmployeeDetailScreen", "Gestion du stock (toutes boutiques)"),
                                    QCoreApplication::translate("EmployeeDetailScreen", "Inventaire, transferts, réceptions"), anyStock, manage && hasShops, busy,
                                    [self](bool on) { if (self) self->setGlobalRight(QStringLiteral("can_manage_stock"), on); }));
        rcol->addWidget(employeeDetailHeading(QCoreApplication::translate("EmployeeDetailScreen", "Par boutique")));
        if (!hasShops) {
            auto* none = new CorvantaText(QCoreApplication::translate("EmployeeDetailScreen", "Aucune boutique assignée — modifiez le profil pour en ajouter."), CorvantaType::font(TypeStyle::body),
                                          CorvantaRole::color(CorvantaRole::textMuted));
            none->setObjectName(QStringLiteral("employeeRightsEmpty"));
            rcol->addWidget(none);
        }
        for (const QJsonObject& s : r.assignedShops) {
            // Same choice of key as in passwordFields. The number goes into the request and also
            // into the object names, so shop 7 gives employeeRight_7_sell.
            const qint64 shop = parseInt(s.contains(u"shop_id") ? s.value(u"shop_id") : s.value(u"id"));
            auto* card = new CorvantaBox(employeeDetailCardLook());
            auto* ccol = new QVBoxLayout(card);
            ccol->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
            const QString name = employeeDetailText(s, "name");
            ccol->addWidget(employeeDetailHeading(name.isEmpty() ? QCoreApplication::translate("EmployeeDetailScreen", "Boutique") : name, LucideIcons::store));
            // The empty subtitle gives the plain title style. The shop's number is captured by
            // value, since s is a loop reference that is gone when the switch is pressed.
            ccol->addWidget(rightSwitch(QStringLiteral("employeeRight_%1_sell").arg(shop), LucideIcons::shoppingCart, QCoreApplication::translate("EmployeeDetailScreen", "Vente POS"), {},
                                        employeeDetailFlag(s.value(u"can_sell")), manage, busy,
                                        [self, shop](bool on) { if (self) self->setShopRight(shop, QStringLiteral("can_sell"), on); }));
            ccol->addWidget(rightSwitch(QStringLiteral("employeeRight_%1_stock").arg(shop), LucideIcons::package, QCoreApplication::translate("EmployeeDetailScreen", "Gestion stock"), {},
                                        employeeDetailFlag(s.value(u"can_manage_stock")), manage, busy,
                                        [self, shop](bool on) { if (self) self->setShopRight(shop, QStringLiteral("can_manage_stock"), on); }));
            rcol->addWidget(card);
        }
        rcol->addStretch(1);
        page.add(rights);
    };

    // Activity: the recent sales, commissions and time entries.
    const auto activityTab = [r](DetailBody& page) {
        auto* activity = new QWidget;
        auto* acol = new QVBoxLayout(activity);
        acol->setSpacing(CorvantaSpace::sm);
        // Holds r by reference, which is fine because it is used within this call and not stored
        // in a widget.
        const auto money = [&r](const QJsonObject& o, const char* key) {
            return ProductsFormat::money(QJsonValue(ProductsParse::decimal(o.value(QLatin1String(key)))), r.currencySymbol);
        };
        QList<ActivityLine> sales, commissions, times;
        for (const QJsonObject& s : r.recentSales)
            sales << ActivityLine{orDash(employeeDetailText(s, "sale_number")), money(s, "total"), shop_detail::saleDate(s.value(u"sold_at"))};
        for (const QJsonObject& c : r.recentCommissions) {
            // The payment date comes first and the creation date stands in for it, so a commission
            // not yet paid still shows a date. With neither, the second line is left out.
            QString when = employeeDetailText(c, "paid_at");
            if (when.isEmpty()) when = employeeDetailText(c, "created_at");
            commissions << ActivityLine{orDash(commissionStatusLabel(employeeDetailText(c, "status"))), money(c, "amount"), when};
        }
        for (const QJsonObject& t : r.recentTimes) {
            // A time entry without minutes reads "0 min", and one without a clock-out shows a dash
            // on its second line, so an entry still running keeps the shape of the others.
            const QString minutes = employeeDetailText(t, "total_minutes");
            times << ActivityLine{shop_detail::saleDate(t.value(u"clock_in")), QCoreApplication::translate("EmployeeDetailScreen", "%1 min").arg(minutes.isEmpty() ? QStringLiteral("0") : minutes),
                                  orDash(employeeDetailText(t, "clock_out"))};
        }
        activitySection(acol, QStringLiteral("employeeActivitySales"), LucideIcons::receipt, QCoreApplication::translate("EmployeeDetailScreen", "Dernières ventes"), sales);
        activitySection(acol, QStringLiteral("employeeActivityCommissions"), LucideIcons::percent, QCoreApplication::translate("EmployeeDetailScreen", "Commissions"), commissions);
        activitySection(acol, QStringLiteral("employeeActivityTimes"), LucideIcons::clock, QCoreApplication::translate("EmployeeDetailScreen", "Pointages"), times);
        acol->addStretch(1);
        page.add(activity);
    };

    // The position in this list is the index that showTab takes and currentTab returns: 0
    // overview, 1 rights, 2 activity. The name given first is the one both of them look up.
    body.tabs(QStringLiteral("employeeDetail"), {DetailTab{QStringLiteral("overview"), Tr3("EmployeeDetailScreen", "Aperçu"), 0, overview},
                                                 DetailTab{QStringLiteral("rights"), Tr3("EmployeeDetailScreen", "Droits"), 0, rightsTab},
                                                 DetailTab{QStringLiteral("activity"), Tr3("EmployeeDetailScreen", "Activité"), 0, activityTab}});
}

// The common end of both kinds of rights change. busy_ is cleared before anything else because
// both ways out build the body again, and the rights tab would show spinners if the flag were
// still set.
void EmployeeDetailScreen::rightDone(const ApiActionResult& r, const QString& successText) {
    busy_ = false;
    if (!r.success) {
        employeeDetailSnack(this, r);
        return rebuildBody(); // the switches again, with the values loaded before
    }
    CorvantaSnackBar::show(this, successText, {4000});
    // The switches show the backend's state again.
    reload();
}

// The switches become spinners once the click that asked has returned (the
// body, the clicked switch with it, is built anew).
void EmployeeDetailScreen::showBusy() {
    // The queued call runs from the event loop, not inside the click. busy_ is read again at that
    // time: if the change has already been answered, rightDone has taken care of the body and
    // spinners would be wrong.
    QMetaObject::invokeMethod(this, [this] { if (busy_) rebuildBody(); }, Qt::QueuedConnection);
}

// A switch built while the user could manage employees, pressed after the
// session's rights were read again without it: nothing is sent, the user is
// told, and the switches are built again, greyed out.
bool EmployeeDetailScreen::rightGone() {
    // Returns false when the change may go ahead. On true the caller must stop at once, before it
    // sets busy_, because no request will follow to clear it.
    if (employeeDetailManage()) return false;
    CorvantaSnackBar::show(this, AppLocalizations::of(this).accessNotAllowed());
    // Once the click that asked has returned: the switch is part of the body.
    QMetaObject::invokeMethod(this, [this] { rebuildBody(); }, Qt::QueuedConnection);
    return true;
}

// Changes one right in one shop. The request carries two optional values and only the one
// concerned is set: can_manage_stock turned off sends nullopt for selling and false for stock, so
// the other right is not mentioned. Any name other than can_sell counts as the stock right.
void EmployeeDetailScreen::setShopRight(qint64 shopId, const QString& right, bool on) {
    // busy_ is tested first, so a press during a running change is ignored quietly, without the
    // message rightGone would show.
    if (busy_ || rightGone()) return;
    // Set before showBusy, whose queued step reads it, and before the request, so that a second
    // press cannot start another one.
    busy_ = true;
    showBusy();
    QPointer<EmployeeDetailScreen> self(this);
    const bool sell = right == u"can_sell";
    EmployeesApi::patchEmployeeShopAccess(id_, shopId, sell ? std::optional<bool>(on) : std::nullopt, sell ? std::nullopt : std::optional<bool>(on), this,
                                          [self](ApiActionResult r) {
                                              if (self) self->rightDone(r, QCoreApplication::translate("EmployeeDetailScreen", "Boutique mise à jour — email envoyé"));
                                          });
}

// The same steps as setShopRight, for all shops in a single request: it sends no shop id, and the
// right not concerned stays nullopt. Both methods end in rightDone, which reloads the record so
// the per-shop switches follow the global one.
void EmployeeDetailScreen::setGlobalRight(const QString& right, bool on) {
    if (busy_ || rightGone()) return;
    busy_ = true;
    showBusy();
    QPointer<EmployeeDetailScreen> self(this);
    const bool sell = right == u"can_sell";
    EmployeesApi::patchEmployeeRightsGlobal(id_, sell ? std::optional<bool>(on) : std::nullopt, sell ? std::nullopt : std::optional<bool>(on), this,
                                            [self](ApiActionResult r) {
                                                if (self) self->rightDone(r, QCoreApplication::translate("EmployeeDetailScreen", "Droits mis à jour — notification email envoyée"));
                                            });
}

void EmployeeDetailScreen::toggleActive(std::function<void()> finished) {
    // Without a loaded record the present state is unknown, so there is nothing to reverse;
    // finished still releases the button.
    if (!record()) return finished();
    // Asked at once, without a question: the employee is told by e-mail and
    // the same action turns the account back.
    const bool wasActive = EmployeesScreen::isActive(record()->employee);
    QPointer<EmployeeDetailScreen> self(this);
    EmployeesApi::toggleEmployeeActive(id_, !wasActive, this, [self, finished, wasActive](ApiActionResult r) {
        // Called before the page is checked, so the run is closed even when the page has gone in
        // the meantime.
        finished();
        if (!self) return;
        if (!r.success) return employeeDetailSnack(self, r);
        // Marked apart from the reload, so the change is noted for whoever opened the page even if
        // the new load fails.
        self->markChanged();
        self->reload();
        CorvantaSnackBar::show(self, wasActive ? QCoreApplication::translate("EmployeeDetailScreen", "Employé désactivé — email envoyé")
                                               : QCoreApplication::translate("EmployeeDetailScreen", "Employé activé — email envoyé"),
                               {4000});
    });
}

// The form receives the employee's id and not the loaded record. It reports nullopt or false when
// nothing was saved, and the page then stays as it is; a reload follows a save alone.
void EmployeeDetailScreen::editProfile(std::function<void()> finished) {
    QPointer<EmployeeDetailScreen> page(this);
    EmployeeFormSheet::openForEmployee(this, meta_.value_or(EmployeesMeta{}), id_, [page, finished](std::optional<bool> saved) {
        finished();
        if (page && saved && *saved) {
            page->markChanged();
            page->reload();
        }
    });
}

void EmployeeDetailScreen::regeneratePassword(std::function<void()> finished) {
    if (!record()) return finished();
    // The fields are taken before the question is shown, so the save sends the record as it stood
    // when the user asked. They are captured by value for the same reason.
    const EmployeeSaveFields fields = passwordFields(*record());
    QPointer<EmployeeDetailScreen> self(this);
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("EmployeeDetailScreen", "Un nouveau mot de passe sera créé et envoyé par email à l'employé.");
    showCorvantaConfirmDialog(this, QCoreApplication::translate("EmployeeDetailScreen", "Régénérer le mot de passe ?"),
                              QCoreApplication::translate("EmployeeDetailScreen", "Envoyer par email"),
                              [self, fields, finished](std::optional<bool> yes) {
                                  // Three cases end here: the page is gone, the dialog was closed
                                  // without an answer (nullopt), or the user declined. All of them
                                  // must release the button.
                                  if (!self || !yes || !*yes) return finished();
                                  EmployeesApi::saveEmployee(fields, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (!self) return;
                                      if (!r.success) return employeeDetailSnack(self, r);
                                      // The password goes to the employee by e-mail; this page never shows it.
                                      const bool mailed = employeeDetailFlag(r.data.value_or(QJsonObject{}).value(u"email_sent"));
                                      const QString message = r.message.value_or(QString()).trimmed();
                                      CorvantaSnackBar::show(self, mailed ? QCoreApplication::translate("EmployeeDetailScreen", "Nouveau mot de passe envoyé par email")
                                                                 : !message.isEmpty() ? message
                                                                                      : QCoreApplication::translate("EmployeeDetailScreen", "Mot de passe régénéré"),
                                                             {CorvantaSnackBar::standardDurationMs, QColor(CorvantaPalette::materialGreen700)});
                                  });
                              },
                              o);
}

// Works from id_ alone, so unlike the two actions before it that need the record, it does not test
// record() first.
void EmployeeDetailScreen::remove(std::function<void()> finished) {
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("EmployeeDetailScreen", "L'employé sera désactivé ; ses ventes et son historique sont conservés.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<EmployeeDetailScreen> self(this);
    showCorvantaConfirmDialog(this, QCoreApplication::translate("EmployeeDetailScreen", "Supprimer cet employé ?"), QCoreApplication::translate("EmployeeDetailScreen", "Supprimer"),
                              [self, finished](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) return finished();
                                  // The id is read through self, which the line above has just
                                  // checked; the receiver is self as well.
                                  EmployeesApi::deleteEmployee(self->id_, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (!self) return;
                                      // Ends the page with true instead of reloading it, so the
                                      // opener learns of the change. On failure the page stays
                                      // open and shows the reason.
                                      if (r.success) return self->finish(true);
                                      employeeDetailSnack(self, r);
                                  });
                              },
                              o);
}
