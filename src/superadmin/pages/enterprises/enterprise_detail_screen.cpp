/*
 * Fetches one enterprise's record through PlatformEnterprisesApi and turns it into a page of hero,
 * quota bars, action buttons and six tabs. Data flows one way: setupFor supplies the load and
 * build callbacks, a successful load hands its result to buildPage, and widgets are built from
 * that copy. Changes don't patch the widgets. They go out through postAction or a child tab or
 * sheet, and on success the page marks itself changed and reads the record again, except after a
 * permanent delete, which closes it. Two flags span the asynchronous steps: acting_ holds back a
 * second administrative action, and closing_ makes late replies return early.
 */
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"

#include "app/kit/card_column.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/edit_enterprise_sheet.h"
#include "superadmin/pages/enterprises/enterprise_billing_alerts_tabs.h"
#include "superadmin/pages/enterprises/enterprise_security_tab.h"
#include "superadmin/pages/enterprises/enterprise_shops_tab.h"
#include "superadmin/pages/enterprises/platform_enterprise_employee_sheet.h"
#include "superadmin/services/platform_role.h"
#include "superadmin/widgets/platform_status.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
using EntDetailRole = CorvantaRole;

// A missing key reads as undefined and an explicit JSON null as null, and both count as absent.
// Zero, false and an empty string are present, so callers that care about blanks test for them
// separately.
bool entDetailPresent(const QJsonValue& v) { return !v.isUndefined() && !v.isNull(); }

// The fallback applies only when ApiRead::text yields no value. A text it does return is passed on
// as it is, even when blank.
QString entDetailText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const auto t = ApiRead::text(o.value(QLatin1String(key)));
    return t ? *t : fallback;
}

Tr3 entDetailTr(const char* text) { return Tr3::untranslated(QString::fromUtf8(text)); }

// The kit's card surface, as the detail body draws its cards.
CorvantaBox* entDetailCard() {
    CorvantaDecoration d = CorvantaDecoration::filled(EntDetailRole::color(EntDetailRole::surfaceCard), CorvantaShape::hero);
    d.border = EntDetailRole::color(EntDetailRole::borderSubtle);
    d.borderWidth = 1;
    return new CorvantaBox(d);
}

// A quota line: label, "used / max" and a bar that turns to the danger tone past the maximum.
QWidget* entDetailQuotaBar(const QString& name, const QString& label, qint64 used, int max) {
    // Both the figures and the bar come from the same two raw numbers, so 7 used of 5 reads "7 /
    // 5" while the bar simply stands full.
    auto* caption = new QLabel(label);
    caption->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    auto* figures = new QLabel(QStringLiteral("%1 / %2").arg(used).arg(max));
    figures->setObjectName(QStringLiteral("quotaFigures"));
    figures->setStyleSheet(CorvantaStyle::themed("color:@textBody;font-weight:700"));
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("quotaBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    // The bar counts in thousandths, because QProgressBar takes integers: 3 of 5 gives a fill of
    // 0.6 and a value of 600, and 1 of 3 gives 333.
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(std::lround(enterpriseQuotaFill(used, max) * 1000)));
    // Compared on the raw counts, since the fill is capped at 1 and can't tell a full quota from
    // an exceeded one. Exactly 5 of 5 keeps the accent colour; 6 of 5 turns to danger.
    const bool over = used > max;
    bar->setProperty("over", over);
    bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QProgressBar{background:@borderSubtle;border:none;border-radius:3px}"
                                                            "QProgressBar::chunk{background:%1;border-radius:3px}")
                                                 .arg(over ? QStringLiteral("@markDanger") : QStringLiteral("@accent"))));
    auto* w = layoutHost(columnLayout({layoutHost(rowLayout({caption, layoutStretch(), figures})), layoutSpace(CorvantaSpace::xs), bar}));
    w->setObjectName(name);
    return w;
}
} // namespace

// The cap at 1000000000 comes before the cast, so a large 64-bit value can't overflow int:
// 5000000000 becomes 1000000000. Zero and negative maxima both give the fallback, so with the
// positive fallbacks used here the result is at least 1.
int enterpriseQuotaMax(const QJsonValue& max, int fallback) {
    const qint64 m = ProductsParse::integer(max);
    return m <= 0 ? fallback : static_cast<int>(qMin<qint64>(m, 1000000000));
}

// A maximum below 1 is raised to 1, which keeps the division away from zero whatever the caller
// passes. The clamp handles the rest: 7 of 5 is 1.4 and returns 1.0, and a negative count returns
// 0.0.
double enterpriseQuotaFill(qint64 used, int max) {
    if (max < 1) max = 1;
    return std::clamp(static_cast<double>(used) / max, 0.0, 1.0);
}

// Trimming serves only to detect a blank. Text with content is returned untouched, including any
// spaces around it.
QString enterpriseInfoValue(const QJsonValue& value) {
    if (!entDetailPresent(value)) return QStringLiteral("—");
    const QString t = ApiRead::text(value).value_or(QString());
    return t.trimmed().isEmpty() ? QStringLiteral("—") : t;
}

// A blank enterprise name matches nothing, so an empty field can't confirm a record that has no
// name. The comparison is case-sensitive: for "Marché Nord", " Marché Nord " passes and "marché
// nord" doesn't.
bool enterpriseDeleteNameMatches(const QString& typed, const QString& name) {
    return !name.trimmed().isEmpty() && typed.trimmed() == name.trimmed();
}

// A null is_active counts as active just like a missing one. When a value is present it must be a
// JSON number equal to 1, so 0 is inactive, and so is a value of another type, such as the string
// "1".
bool enterpriseEmployeeActive(const QJsonObject& employee) {
    const QJsonValue v = employee.value(u"is_active");
    if (!entDetailPresent(v)) return true;
    return v.isDouble() && v.toDouble() == 1.0;
}

EnterpriseDetailScreen* EnterpriseDetailScreen::open(QWidget* from, qint64 enterpriseId, Done done) {
    auto* page = new EnterpriseDetailScreen(enterpriseId);
    DetailPageBase::push(from, page, std::move(done));
    return page;
}

// Runs while the base class is still being constructed, so it is static and takes the id as a
// parameter; id_ has no value yet. For the same reason the callbacks capture no page and work on
// the one passed to them when they run.
EnterpriseDetailScreen::Setup EnterpriseDetailScreen::setupFor(qint64 enterpriseId) {
    Setup s;
    s.name = QStringLiteral("enterpriseDetail");
    s.fallbackTitle = entDetailTr("Entreprise");
    s.loadError = entDetailTr("Entreprise introuvable");
    s.maxWidth = 960;
    s.load = [enterpriseId](QObject* receiver, std::function<void(std::optional<PlatformEnterpriseDetailResult>)> done) {
        // The cast relies on the kit passing the page itself as the receiver. Any other QObject
        // here would make the cast invalid.
        auto* page = static_cast<DetailPageBase*>(receiver);
        PlatformEnterprisesApi::instance().fetchDetail(enterpriseId, page, [page, done](PlatformRead<PlatformEnterpriseDetailResult> r) {
            // The server's error text is stored before done runs, because done with nullopt is
            // what reports the failed load. A failure without text leaves only the general
            // loadError message.
            if (!r.ok() && r.error && !r.error->isEmpty()) page->setLoadErrorDetail(*r.error);
            done(r.ok() ? r.data : std::nullopt);
        });
    };
    s.title = [](const PlatformEnterpriseDetailResult& d) { return entDetailText(d.enterprise, "name", QStringLiteral("Entreprise")); };
    s.build = [](DetailBody& body, const PlatformEnterpriseDetailResult& d, DetailPage* page) {
        static_cast<EnterpriseDetailScreen*>(page)->buildPage(body, d);
    };
    Action edit;
    edit.key = QStringLiteral("edit");
    edit.icon = LucideIcons::pencil;
    edit.tone = Tone::accent;
    edit.tooltip = entDetailTr("Modifier");
    // The record argument goes unused because openEdit reads the current record from the page. The
    // finished callback is handed over rather than called here.
    edit.run = [](DetailPage* page, const PlatformEnterpriseDetailResult&, std::function<void()> finished) {
        // The guard lifts when the sheet closes: one edit sheet at a time.
        static_cast<EnterpriseDetailScreen*>(page)->openEdit(std::move(finished));
    };
    Action refresh;
    refresh.key = QStringLiteral("reload");
    refresh.icon = LucideIcons::refreshCw;
    refresh.tooltip = entDetailTr("Recharger");
    // Calls finished as soon as reload() returns, whereas the edit action holds it until its sheet
    // closes.
    refresh.run = [](DetailPage* page, const PlatformEnterpriseDetailResult&, std::function<void()> finished) {
        page->reload();
        finished();
    };
    s.actions = {edit, refresh};
    return s;
}

// The base is initialised before id_, so setupFor gets the constructor argument and not the
// member.
EnterpriseDetailScreen::EnterpriseDetailScreen(qint64 enterpriseId, QWidget* parent)
    : DetailPage<PlatformEnterpriseDetailResult>(setupFor(enterpriseId), parent), id_(enterpriseId) {}

void EnterpriseDetailScreen::close(bool result) {
    // Only the first call gets through, so finish isn't run twice from here. The flag is set
    // before finish, and the handlers of confirmAction and confirmHardDelete check it and leave a
    // closing page alone.
    if (closing_) return;
    closing_ = true;
    finish(result);
}

void EnterpriseDetailScreen::buildPage(DetailBody& body, const PlatformEnterpriseDetailResult& d) {
    const QJsonObject& e = d.enterprise;
    const PlatformChipLook status = platformStatusChip(e);
    QList<DetailBadge> badges{{LucideIcons::building, status.label, status.colour}};
    // The bell appears only for a positive count, so zero unread alerts leave no badge.
    if (const qint64 unread = ProductsParse::integer(e.value(u"unread_alerts")); unread > 0)
        badges << DetailBadge{LucideIcons::bell, QString::number(unread), EntDetailRole::markDanger};
    // Tests presence and not size, so a score of 0 still gets its badge. The score is rounded to a
    // whole number here: 87.6 shows as "Santé 88%".
    if (entDetailPresent(e.value(u"health_score")))
        badges << DetailBadge{LucideIcons::heart,
                              QStringLiteral("Santé %1%").arg(std::lround(ProductsParse::decimal(e.value(u"health_score")))),
                              EntDetailRole::markSuccess};
    const QString line = entDetailText(e, "email");
    body.hero(entDetailText(e, "name"), badges, line)->setObjectName(QStringLiteral("enterpriseDetailHero"));
    body.add(buildQuotas(e));
    body.add(buildActions(e));
    // Unlike the hero title, the name given to the alerts and security tabs falls back to
    // "Entreprise" when the record has none.
    const QString name = entDetailText(e, "name", QStringLiteral("Entreprise"));
    QPointer<EnterpriseDetailScreen> self(this);
    // One callback shared by the shops, billing, alerts and security tabs. It holds a QPointer, so
    // a write that reports back after the page is gone does nothing.
    const auto changed = [self] {
        if (self) self->recordChanged();
    };
    // The build functions run later than buildPage, so those below capture the record or its parts
    // by value; the d and e references may no longer be valid by then.
    auto tab = [](const char* key, const char* label, char32_t icon, std::function<void(DetailBody&)> build) {
        return DetailTab{QString::fromLatin1(key), entDetailTr(label), icon, std::move(build)};
    };
    // Each tab's page is built the first time it is chosen; the choice survives a reload.
    body.tabs(QStringLiteral("enterpriseDetail"),
              {tab("overview", "Aperçu", LucideIcons::layoutDashboard, [this, e](DetailBody& b) { buildOverview(b, e); }),
               tab("shops", "Boutiques", LucideIcons::store,
                   [this, d, changed](DetailBody& b) {
                       auto* shops = new EnterpriseShopsTab(id_);
                       shops->setData(d.enterprise, d.shops, d.shopStats, changed);
                       // The filter lives on the page because a reload builds a new shops tab.
                       // Setting it here brings back the last choice, or "all" on the first build.
                       shops->setFilter(shopsFilter_);
                       // Writes each choice reported by the tab back to the page, where the next
                       // build picks it up.
                       shops->onFilter = [this](const QString& f) { shopsFilter_ = f; };
                       b.add(shops);
                   }),
               tab("team", "Équipe", LucideIcons::users, [this, d](DetailBody& b) { buildTeam(b, d); }),
               tab("billing", "Facturation", LucideIcons::creditCard,
                   [this, d, changed](DetailBody& b) {
                       b.add(new EnterpriseBillingTab(id_, d.enterprise, d.meta, d.subscriptions, d.payments, d.invoices, changed));
                   }),
               tab("alerts", "Alertes", LucideIcons::bell,
                   [this, d, name, changed](DetailBody& b) { b.add(new EnterpriseAlertsTab(id_, name, d.alerts, changed)); }),
               tab("security", "Sécurité", LucideIcons::shield, [this, e, name, changed](DetailBody& b) {
                   b.add(new EnterpriseSecurityTab(id_, name, SecurityPolicy::fromJson(ApiRead::object(e, QStringLiteral("security_policy"))),
                                                   changed));
               })});
}

// The maxima pass through enterpriseQuotaMax before reaching the bars. With max_shops at 0 and two
// shops, the line reads "2 / 1" with a full bar in the danger colour.
QWidget* EnterpriseDetailScreen::buildQuotas(const QJsonObject& e) {
    auto* card = entDetailCard();
    card->setObjectName(QStringLiteral("enterpriseDetailQuotas"));
    card->setLayout(columnLayout({entDetailQuotaBar(QStringLiteral("heroQuotaShops"), QStringLiteral("Boutiques"),
                                                    ProductsParse::integer(e.value(u"shops_count")), enterpriseQuotaMax(e.value(u"max_shops"), 1)),
                                  entDetailQuotaBar(QStringLiteral("heroQuotaEmployees"), QStringLiteral("Employés"),
                                                    ProductsParse::integer(e.value(u"employees_count")),
                                                    enterpriseQuotaMax(e.value(u"max_employees"), 5))},
                                 CorvantaSpace::md, {CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md}));
    return card;
}

// Subscription status and archiving are judged separately, so an archived enterprise still shows
// activate or suspend as its status allows. Archive and restore exclude each other through
// deleted_at, and the permanent delete is offered only while the record isn't archived.
QWidget* EnterpriseDetailScreen::buildActions(const QJsonObject& e) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::sm);
    // Captures by reference, which works because it is called only inside this function. What
    // outlives the function is run, which is moved into the button's connection.
    auto add = [&](const QString& key, const QString& label, QRgb color, std::function<void()> run) {
        auto* b = new CorvantaButton(label, CorvantaButton::Look::tonal, EntDetailRole::color(color));
        b->setObjectName(QStringLiteral("enterpriseAction_") + key);
        connect(b, &QPushButton::clicked, this, std::move(run));
        row->addWidget(b);
    };
    // Only the move the status allows: an active enterprise is not activated again, a suspended one not suspended.
    const QString status = ApiRead::text(e.value(u"subscription_status")).value_or(QString());
    // A status that is neither "active" nor "suspended", or is missing, passes both tests and
    // shows both buttons.
    if (status != u"active")
        add("activate", QStringLiteral("Activer"), EntDetailRole::markSuccess, [this] { confirmAction("activate", QStringLiteral("Activer cette entreprise ?")); });
    if (status != u"suspended")
        add("suspend", QStringLiteral("Suspendre"), EntDetailRole::markWarning, [this] { confirmAction("suspend", QStringLiteral("Suspendre cette entreprise ?")); });
    add("edit", QStringLiteral("Modifier"), EntDetailRole::accent, [this] { openEdit(); });
    if (!entDetailPresent(e.value(u"deleted_at"))) {
        add("soft_delete", QStringLiteral("Archiver"), EntDetailRole::textMuted,
            [this] { confirmAction("soft_delete", QStringLiteral("Archiver cette entreprise ?")); });
        if (platformIsSuperAdmin()) add("hard_delete", QStringLiteral("Supprimer"), EntDetailRole::markDanger, [this] { confirmHardDelete(); });
    } else {
        add("restore", QStringLiteral("Restaurer"), EntDetailRole::markInfo, [this] { confirmAction("restore", QStringLiteral("Restaurer cette entreprise ?")); });
    }
    row->addStretch();
    return layoutHost(row);
}

// The action string is sent to the API unchanged, while the question is only displayed. acting_ is
// taken before the dialog opens and held until the answer is no or the reply arrives, so a second
// click can neither stack another question nor send a second request.
void EnterpriseDetailScreen::confirmAction(const QString& action, const QString& question) {
    if (acting_) return;
    acting_ = true;
    QPointer<EnterpriseDetailScreen> self(this);
    CorvantaConfirmOptions opts;
    opts.cancelLabel = QStringLiteral("Annuler");
    showCorvantaConfirmDialog(this, question, QStringLiteral("Confirmer"), [self, action](std::optional<bool> yes) {
        if (!self) return;
        // Closing the dialog without an answer may give nullopt, which counts as no. The flag has
        // to be released here, since no reply will come to do it.
        if (!yes.value_or(false)) {
            self->acting_ = false;
            return;
        }
        PlatformEnterprisesApi::instance().postAction(action, self->id_, {}, self, [self](ApiActionResult r) {
            if (!self || self->closing_) return;
            self->acting_ = false;
            if (r.success) {
                Snack::success(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
                // The change is recorded before the reload, so the opener is told of it even if
                // the new read fails or the page is closed meanwhile.
                self->markChanged();
                self->reload();
            } else {
                // A failure shows the server's text, or "Erreur" when it has none. The page isn't
                // reloaded, and with acting_ already cleared the action can be tried again.
                Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            }
        });
    }, opts);
}

void EnterpriseDetailScreen::confirmHardDelete() {
    using R = EntDetailRole;
    const QString name = entDetailText(enterprise(), "name").trimmed();
    // enterprise() returns an empty object while no record is loaded, so this also stops the
    // dialog from opening then. Without a name there would be nothing to type as confirmation.
    if (name.isEmpty() || acting_) return;
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("enterpriseHardDeleteDialog"));
    dlg->setWindowTitle(QStringLiteral("Supprimer définitivement ?"));
    // The dialog is created with new and destroys itself when it closes, whether accepted or
    // rejected. Nothing may hold on to dlg or field after that.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* title = sheetHeading(QStringLiteral("Supprimer définitivement ?"));
    title->setColor(R::color(R::markDanger));
    auto* text = new CorvantaText(QStringLiteral("Cette action est irréversible. Toutes les données seront effacées : boutiques, "
                                                 "employés, produits, ventes, factures, alertes, fichiers…"),
                                  CorvantaType::font(TypeStyle::body), R::color(R::textBody));
    auto* ask = new CorvantaText(QStringLiteral("Tapez le nom exact pour confirmer :"), CorvantaType::font(TypeStyle::bodyStrong),
                                 R::color(R::textPrimary));
    auto* shownName = new CorvantaText(name, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::accent));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("enterpriseHardDeleteName"));
    field->setPlaceholderText(QStringLiteral("Nom de l'entreprise"));
    auto* cancel = new CorvantaButton(QStringLiteral("Annuler"), CorvantaButton::Look::ghost, R::color(R::textMuted));
    auto* go = new CorvantaButton(QStringLiteral("Supprimer tout"), CorvantaButton::Look::filled, R::color(R::markDanger));
    go->setObjectName(QStringLiteral("enterpriseHardDeleteConfirm"));
    dlg->setLayout(columnLayout({title, text, sheetNote(QStringLiteral("Un email sera envoyé à l'entreprise et à ses employés.")), ask, shownName,
                                 field, rowLayout({layoutStretch(), cancel, go}, CorvantaSpace::sm)},
                                CorvantaSpace::sm, {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg}));
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    // Shared by the delete button and the field's returnPressed signal. A mismatch leaves the
    // dialog open with the typed text in place; only a match reaches accept(), and with it the
    // request. The name is the copy taken when the dialog opened, so a reload behind it doesn't
    // change what must be typed.
    auto check = [dlg, field, name] {
        if (enterpriseDeleteNameMatches(field->text(), name)) dlg->accept();
        else Snack::failure(dlg, QStringLiteral("Le nom ne correspond pas"));
    };
    connect(go, &QPushButton::clicked, dlg, check);
    connect(field, &QLineEdit::returnPressed, dlg, check);
    QPointer<EnterpriseDetailScreen> self(this);
    connect(dlg, &QDialog::accepted, this, [self, name] {
        // Opening this dialog doesn't take acting_, so the flag is tested again on acceptance. If
        // another action holds it by then, the delete isn't sent.
        if (!self || self->acting_) return;
        self->acting_ = true;
        // confirm_name carries the trimmed name from the record and not the text from the field,
        // which is destroyed with the dialog. The check before accept() has already shown that the
        // two agree.
        PlatformEnterprisesApi::instance().postAction(
            QStringLiteral("hard_delete"), self->id_, QJsonObject{{"confirm_name", name}}, self, [self](ApiActionResult r) {
                if (!self || self->closing_) return;
                self->acting_ = false;
                if (r.success) {
                    // The message is attached to the window because the page itself closes on the
                    // next line.
                    Snack::success(self->window(), r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Entreprise supprimée"));
                    // There is no record left to read again, so the page closes with true instead
                    // of reloading, which tells the opener that something changed.
                    self->close(true);
                } else {
                    Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
                }
            });
    });
    dlg->setModal(true);
    // show() returns at once even for a modal dialog. The result arrives through the accepted
    // signal, so nothing after this call may assume an answer.
    dlg->show();
}

void EnterpriseDetailScreen::copyUuid() {
    const QString uuid = entDetailText(enterprise(), "uuid");
    // With no UUID the clipboard keeps its content and no message appears.
    if (uuid.isEmpty()) return;
    QGuiApplication::clipboard()->setText(uuid);
    Snack::info(this, QStringLiteral("UUID copié"));
}

void EnterpriseDetailScreen::buildOverview(DetailBody& body, const QJsonObject& e) {
    // Rows read through this helper show a dash for a missing or blank value, so a section keeps
    // the same rows whatever the record holds.
    auto v = [&](const char* key) { return enterpriseInfoValue(e.value(QLatin1String(key))); };
    auto field = [](const char* label, const QString& value) { return DetailField{entDetailTr(label), value, true}; };
    body.section(entDetailTr("Identité"), {field("Raison sociale", v("legal_name")), field("Email", v("email")), field("Téléphone", v("phone")),
                                           field("Secteur", enterpriseInfoValue(QJsonValue(platformCodeLabel(PlatformStatus::sector(), e, QStringLiteral("sector"), QStringLiteral("sector_label"))))), field("Plan", v("plan_name")), field("UUID", v("uuid"))});
    // The button is left out when the record has no uuid, since copyUuid would then do nothing.
    if (entDetailPresent(e.value(u"uuid"))) {
        auto* copy = new CorvantaButton(QStringLiteral("Copier l'UUID"), CorvantaButton::Look::tonal, EntDetailRole::color(EntDetailRole::accent));
        copy->setLeadingIcon(LucideIcons::copy, 16);
        copy->setObjectName(QStringLiteral("enterpriseCopyUuid"));
        connect(copy, &QPushButton::clicked, this, &EnterpriseDetailScreen::copyUuid);
        body.add(layoutHost(rowLayout({copy, layoutStretch()})));
    }
    body.section(entDetailTr("Adresse"), {field("Ville", v("city")), field("Adresse", v("address")), field("Pays", v("country_name")),
                                          field("Site web", v("website"))});
    // Gives for example "EUR (€)". With both parts missing the result is " ()", which trims to
    // "()"; the currency row below recognises that and passes null instead, so it shows a dash and
    // not empty brackets.
    const QString currency = entDetailText(e, "currency_code") + QStringLiteral(" (") + entDetailText(e, "currency_symbol") + u')';
    // The percent sign is added only when a score is present, otherwise the row would read "%"
    // alone. The score is shown here as the record's own text, without the rounding used in the
    // hero badge.
    const QString health = entDetailPresent(e.value(u"health_score")) ? entDetailText(e, "health_score") + u'%' : QStringLiteral("—");
    body.section(entDetailTr("Quotas & usage"),
                 {field("Produits", v("products_count")), field("Ventes", v("sales_count")),
                  field("Stockage", platformFmtBytes(e.value(u"storage_used_bytes"))),
                  field("Devise", enterpriseInfoValue(currency.trimmed() == u"()" ? QJsonValue() : QJsonValue(currency))),
                  field("Santé", health), field("Alertes non lues", v("unread_alerts"))});
    body.section(entDetailTr("Abonnement"),
                 {field("Statut", v("subscription_status_label")), field("Fin essai", platformDate(e.value(u"trial_ends_at"))),
                  field("Fin abonnement", platformDate(e.value(u"subscription_ends_at"))),
                  field("Dernière activité", platformDate(e.value(u"last_activity_at"))),
                  field("Créée le", platformDate(e.value(u"created_at")))});
}

// The add buttons pass neither id nor preview; a click on a team card passes both, the preview
// being the row already loaded. The sheet reports its writes through the changed callback, so the
// value it closes with is ignored.
void EnterpriseDetailScreen::openEmployee(std::optional<qint64> employeeId, std::optional<QJsonObject> preview) {
    // The sheet needs the meta block of the loaded record, so nothing opens before a load has
    // succeeded.
    if (!record()) return;
    QPointer<EnterpriseDetailScreen> self(this);
    PlatformEnterpriseEmployeeSheet::open(this, employeeId, id_, entDetailText(enterprise(), "name", QStringLiteral("Entreprise")),
                                          record()->meta, [self] { if (self) self->recordChanged(); }, preview,
                                          [](std::optional<bool>) {});
}

// The closed callback runs on both paths: at once when there is no record to edit, otherwise when
// the sheet ends. The toolbar's edit action depends on this, because its guard would stay on if
// the callback were dropped.
void EnterpriseDetailScreen::openEdit(std::function<void()> closed) {
    if (!record()) {
        if (closed) closed();
        return;
    }
    QPointer<EnterpriseDetailScreen> self(this);
    EditEnterpriseSheet::open(this, enterprise(), record()->meta, [self, closed = std::move(closed)](std::optional<bool> saved) {
        // The caller's callback comes first and runs whether or not anything was saved. Only a
        // result of true leads to a reload; a dismissed sheet gives nullopt or false and leaves
        // the page as it is.
        if (closed) closed();
        if (self && saved.value_or(false)) self->recordChanged();
    });
}

void EnterpriseDetailScreen::recordChanged() {
    // The flag is set at once while the reload waits for the next turn of the event loop, so a
    // page closed in between still reports the change. The timer is bound to the page and doesn't
    // fire once the page is destroyed.
    markChanged();
    // After the caller's own handler: the tabs are rebuilt by the reload.
    QTimer::singleShot(0, this, [this] { reload(); });
}

void EnterpriseDetailScreen::buildTeam(DetailBody& body, const PlatformEnterpriseDetailResult& d) {
    using R = EntDetailRole;
    auto* add = new CorvantaButton(QStringLiteral("Employé"), CorvantaButton::Look::filled, R::color(R::accent));
    add->setLeadingIcon(LucideIcons::userPlus, 16);
    add->setObjectName(QStringLiteral("enterpriseTeamAdd"));
    connect(add, &QPushButton::clicked, this, [this] { openEmployee(std::nullopt, std::nullopt); });
    body.add(layoutHost(rowLayout({layoutItem(sheetHeading(QStringLiteral("Équipe (%1)").arg(d.employees.size())), 1, Qt::AlignVCenter), add})));
    // An empty team gets a second add button in the middle and returns before any list is built,
    // so the code below can count on at least one employee.
    if (d.employees.isEmpty()) {
        auto* empty = new CorvantaText(QStringLiteral("Aucun employé"), CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
        empty->setObjectName(QStringLiteral("enterpriseTeamEmpty"));
        empty->setAlignment(Qt::AlignHCenter);
        auto* first = new CorvantaButton(QStringLiteral("Ajouter un employé"), CorvantaButton::Look::tonal, R::color(R::accent));
        first->setObjectName(QStringLiteral("enterpriseTeamAddFirst"));
        connect(first, &QPushButton::clicked, this, [this] { openEmployee(std::nullopt, std::nullopt); });
        body.add(empty);
        body.add(layoutHost(rowLayout({layoutStretch(), first, layoutStretch()})));
        return;
    }
    QList<RowCard> cards;
    for (const QJsonObject& m : d.employees) {
        // The trim covers a missing first or last name, which would otherwise leave a stray space.
        // With both missing the result is empty, which the initials below rely on.
        const QString full = (entDetailText(m, "first_name") + u' ' + entDetailText(m, "last_name")).trimmed();
        QString role = entDetailText(m, "role_name", QStringLiteral("—"));
        // The last login is joined to the role on the same line, as in "Caissier • " followed by
        // the date. An employee who has none shows the role alone.
        if (entDetailPresent(m.value(u"last_login_at"))) role += QStringLiteral(" • ") + platformDate(m.value(u"last_login_at"));
        RowCard c{full, entDetailText(m, "email") + u'\n' + role};
        // Only the first character of the full name is used, in upper case: "awa Diop" gives "A".
        // An employee without a name gets "?".
        c.initials = full.isEmpty() ? QStringLiteral("?") : full.left(1).toUpper();
        c.status = enterpriseEmployeeActive(m) ? Status::success(QStringLiteral("Actif")) : Status::neutral(QStringLiteral("Inactif"));
        cards << c;
    }
    auto* column = new CardColumn(QStringLiteral("enterpriseTeamCards"));
    column->setCards(cards);
    // Cards are added in the order of this list, one for each employee, so a card's row number is
    // also the index of its employee. The handler keeps its own copy because d is only a reference
    // and the click comes after this function has returned. Sorting or filtering the cards alone
    // would open the wrong person.
    const QList<QJsonObject> employees = d.employees;
    connect(column, &KitListView::rowOpened, this, [this, employees](int row) {
        // Guards the index before it is used, so a row outside the list opens nothing.
        if (row < 0 || row >= employees.size()) return;
        openEmployee(ProductsParse::integer(employees[row].value(u"id")), employees[row]);
    });
    body.add(column);
}
