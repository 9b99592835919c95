/*
 * Shows one supplier on a generic detail page and lets a permitted user edit or deactivate it. The
 * page loads the supplier through the API, then the build step lays out the banner, figures,
 * details, latest orders and buttons from that single answer. Edit and deactivation share one busy
 * flag, created with the page, so one cannot start while the other is pending. Either one, when it
 * succeeds, closes the page with true, which tells the opener that something changed.
 */
#include "app/pages/purchasing/supplier_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/pages/purchasing/supplier_form_sheet.h"
#include "app/pages/purchasing/suppliers_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/suppliers_api.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <memory>
#include <QPushButton>

namespace {

using SupplierPage = DetailPage<SupplierDetailResult>;

// Missing, null and unreadable values all become empty text, so callers test for emptiness alone
// before they show a dash or skip a field.
QString supplierDetailText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// Tries the text as ISO, then with its space changed to T, then as a bare day at midnight. A text
// none of them can read is shown unchanged.
QString supplierDetailDate(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined()) return QStringLiteral("—");
    const QString t = ApiRead::text(v).value_or(QString());
    if (t.isEmpty()) return QStringLiteral("—");
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid()) d = QDateTime(day, QTime(0, 0));
    }
    // A time with a zone is moved to the machine's zone: 12:00Z reads 14:00 at UTC+2.
    // PurchasesFormat::dateTime shows the same value in UTC, so the two are not interchangeable.
    return d.isValid() ? d.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : t;
}

// Held by shared pointer because the dialog, the form and the API callbacks can outlive the page
// that started them.
struct SupplierDetailBusy {
    bool running = false;
};

// Asks for confirmation, sends the request, then closes the page. The flag is raised before the
// dialog opens, so a second click cannot stack another dialog; each way out of the callbacks must
// lower it, or both buttons stay dead.
void supplierDeactivate(SupplierPage* page, qint64 id, const std::shared_ptr<SupplierDetailBusy>& busy) {
    if (busy->running) return;
    busy->running = true;
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("SupplierDetailScreen", "Le fournisseur sera désactivé sans supprimer l'historique d'achats.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<SupplierPage> self(page);
    showCorvantaConfirmDialog(page, QCoreApplication::translate("SupplierDetailScreen", "Désactiver le fournisseur"), QCoreApplication::translate("SupplierDetailScreen", "Désactiver"),
                              [self, id, busy](std::optional<bool> yes) {
                                  // "No", a dismissed dialog and a page closed meanwhile end here,
                                  // before anything is sent.
                                  if (!self || !yes || !*yes) {
                                      busy->running = false;
                                      return;
                                  }
                                  SuppliersApi::deleteSupplier(id, self, [self, busy](ApiActionResult r) {
                                      // Lowered before the page is checked, so the flag is
                                      // released whether or not the page still exists.
                                      busy->running = false;
                                      if (!self) return;
                                      if (r.success) return self->finish(true);
                                      // After a failure the page stays open for another try; an
                                      // error without text is shown as "Erreur".
                                      const QString e = r.error.value_or(QString());
                                      CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                                                             {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
                                  });
                              },
                              o);
}

// Takes the same flag as the deactivation. A form closed without saving only releases it and
// leaves the page open; a save closes the page, since its data is now out of date.
void supplierEdit(SupplierPage* page, const QJsonObject& supplier, const std::shared_ptr<SupplierDetailBusy>& busy) {
    if (busy->running) return;
    busy->running = true;
    QPointer<SupplierPage> self(page);
    SupplierFormSheet::open(page, supplier, [self, busy](std::optional<bool> saved) {
        busy->running = false;
        if (self && saved && *saved) self->finish(true);
    });
}

void supplierBuild(DetailBody& body, const SupplierDetailResult& d, SupplierPage* page, qint64 id,
                   const std::function<void(AppSection)>& onNavigate, const std::shared_ptr<SupplierDetailBusy>& busy) {
    const QJsonObject& s = d.supplier;
    const bool active = SuppliersLabels::isActive(s);
    // Trims for the test only: a text of spaces gives the dash, while any other text keeps its
    // spaces.
    const auto orDash = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("—") : t; };
    body.hero(supplierDetailText(s, "name"),
              {{active ? LucideIcons::circleCheck : LucideIcons::circleSlash, SuppliersLabels::statusLabel(AppLocalizations::current(), s),
                active ? CorvantaPalette::emerald500 : CorvantaPalette::materialRed300}},
              orDash(supplierDetailText(s, "code")) + QStringLiteral(" — ") + orDash(supplierDetailText(s, "email")) + QStringLiteral(" · ") +
                  orDash(supplierDetailText(s, "phone")));
    // A missing count gives "0" here; a count that is present but null gives empty text, which the
    // grid below also turns into "0".
    const QString count = d.purchaseStats.contains(u"count") ? supplierDetailText(d.purchaseStats, "count") : QStringLiteral("0");
    const QString caption = ProductsFormat::money(QJsonValue(ProductsParse::decimal(d.purchaseStats.value(u"total"))), d.currencySymbol);
    // The same contact as the list and the form show.
    body.grid({{Tr3("SupplierDetailScreen", "Achats"), (count.isEmpty() ? QStringLiteral("0") : count) + QStringLiteral(" · ") + caption, true},
               {Tr3("SupplierDetailScreen", "Contact"), orDash(SuppliersLabels::contact(s)), true}});
    // The trim removes the joining space when one half is missing: no address and the city "Lyon"
    // give "Lyon", and with neither the dash appears.
    QList<DetailField> details{
        {Tr3("SupplierDetailScreen", "Adresse"), orDash((supplierDetailText(s, "address") + u' ' + supplierDetailText(s, "city")).trimmed()), true},
        {Tr3("SupplierDetailScreen", "N° TVA"), orDash(supplierDetailText(s, "tax_number")), true}};
    // The unit is added to whatever is there, so a missing or null term is left out rather than
    // shown as " jours". A term of 30 reads "30 jours".
    if (s.contains(u"payment_terms") && !s.value(u"payment_terms").isNull())
        details << DetailField{Tr3("SupplierDetailScreen", "Délai paiement"), supplierDetailText(s, "payment_terms") + QStringLiteral(" jours"), true};
    if (!supplierDetailText(s, "notes").isEmpty()) details << DetailField{Tr3("SupplierDetailScreen", "Notes"), supplierDetailText(s, "notes")};
    body.section(Tr3("SupplierDetailScreen", "Coordonnées"), details);

    body.heading(LucideIcons::shoppingCart, QCoreApplication::translate("SupplierDetailScreen", "Derniers achats"));
    QList<DetailRow> rows;
    for (int i = 0; i < d.purchases.size(); ++i) {
        const QJsonObject& p = d.purchases[i];
        DetailRow r;
        // The name carries the row's position, counted from 0, not the order's id, so it changes
        // when a newer order comes first.
        r.name = QStringLiteral("supplierPurchase_%1").arg(i);
        r.icon = LucideIcons::receipt;
        r.label = supplierDetailText(p, "number");
        r.value = supplierDetailDate(p.value(u"purchased_at")) + QStringLiteral(" · ") +
                  ProductsFormat::money(QJsonValue(ProductsParse::decimal(p.value(u"total"))), d.currencySymbol);
        rows << r;
    }
    // Keeps the heading from standing over nothing: one placeholder row takes the place of the
    // orders.
    if (rows.isEmpty()) {
        DetailRow r;
        r.name = QStringLiteral("supplierNoPurchase");
        r.icon = LucideIcons::receipt;
        r.value = QCoreApplication::translate("SupplierDetailScreen", "Aucun achat enregistré");
        rows << r;
    }
    body.rows(rows);
    // The home switches section before the page closes. The callback may be empty, in which case
    // the button only closes the page, and finishing with no value tells the opener that nothing
    // was changed.
    body.button(QCoreApplication::translate("SupplierDetailScreen", "Voir tous les achats"), LucideIcons::arrowRight, CorvantaPalette::indigo600, [page, onNavigate] {
            if (onNavigate) onNavigate(AppSection::purchases);
            page->finish(std::nullopt);
        })->setObjectName(QStringLiteral("supplierAllPurchases"));

    const bool manage = ApiService::instance().hasPermission(QStringLiteral("suppliers.manage"));
    QList<QWidget*> actions;
    if (manage) {
        auto* edit = new CorvantaButton(QCoreApplication::translate("SupplierDetailScreen", "Modifier"), CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::indigo600));
        edit->setObjectName(QStringLiteral("supplierEdit"));
        // The supplier is copied into the handler, because s refers to the loaded result and a
        // click can come after the build has ended.
        QObject::connect(edit, &QPushButton::clicked, edit, [page, s, busy] { supplierEdit(page, s, busy); });
        actions << edit;
        // An inactive supplier keeps "Modifier" but gets no second deactivation.
        if (active) {
            auto* off = new CorvantaButton(QCoreApplication::translate("SupplierDetailScreen", "Désactiver"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::destructive));
            off->setObjectName(QStringLiteral("supplierDeactivate"));
            QObject::connect(off, &QPushButton::clicked, off, [page, id, busy] { supplierDeactivate(page, id, busy); });
            actions << off;
        }
    }
    if (!actions.isEmpty()) body.add(new AdaptiveButtonBar(actions, 520, 10));
}

} // namespace

QWidget* SupplierDetailScreen::create(std::function<void(AppSection)> onNavigate, qint64 supplierId) {
    // One flag for the life of the page: building the body again reuses it, so new buttons still
    // respect an action in progress.
    auto busy = std::make_shared<SupplierDetailBusy>();
    SupplierPage::Setup s;
    s.name = QStringLiteral("supplierDetail");
    s.fallbackTitle = Tr3("SupplierDetailScreen", "Fournisseur");
    s.loadError = Tr3("SupplierDetailScreen", "Erreur");
    s.load = [supplierId](QObject* rx, std::function<void(std::optional<SupplierDetailResult>)> done) {
        // The receiver may be destroyed before the answer comes, so it is followed by a guarded
        // pointer rather than captured as it is.
        QPointer<QObject> page(rx);
        // The error text is set before done runs, so it is already there when the page learns that
        // the load failed. On failure done receives no data.
        SuppliersApi::fetchSupplierDetailWithError(supplierId, rx, [page, done](FetchResult<SupplierDetailResult> r) {
            // The answer's own error text, with Retry.
            if (auto* p = qobject_cast<DetailPageBase*>(page.data()); p && r.error) p->setLoadErrorDetail(*r.error);
            done(std::move(r.data));
        });
    };
    s.title = [](const SupplierDetailResult&) { return QCoreApplication::translate("SupplierDetailScreen", "Fournisseur"); };
    s.build = [supplierId, onNavigate, busy](DetailBody& body, const SupplierDetailResult& d, SupplierPage* page) {
        supplierBuild(body, d, page, supplierId, onNavigate, busy);
    };
    return new SupplierPage(std::move(s));
}

void SupplierDetailScreen::open(QWidget* context, std::function<void(AppSection)> onNavigate, qint64 supplierId,
                                std::function<void(std::optional<bool>)> done) {
    // The cast relies on create() returning a SupplierPage behind its QWidget pointer; returning
    // another kind of widget there would break this line without a compile error.
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(std::move(onNavigate), supplierId)), std::move(done));
}
