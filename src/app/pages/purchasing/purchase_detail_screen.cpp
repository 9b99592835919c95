/*
 * Builds the detail page of one purchase order and runs the writes started from it: status change,
 * cancellation and goods receipt. The page loads a PurchaseDetailResult and hands it to
 * purchaseBuild, which turns it into rows and shows buttons according to status and permission.
 * Each button goes through a function that takes a shared busy flag, calls the API, shows a snack
 * bar and reloads the page after a success. A receipt takes longer: look for a draft, fetch the
 * eligible lines, let the user adjust them in a sheet, create the receipt, then validate it if
 * asked.
 */
#include "app/pages/purchasing/purchase_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/kit/sheet.h"
#include "app/pages/purchasing/purchases_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/api/logistics_api.h"
#include "services/api/purchases_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <QToolButton>
#include <QPushButton>

namespace {

using PurchasePage = DetailPage<PurchaseDetailResult>;
constexpr QRgb kPurchaseDetailGreen = CorvantaPalette::emerald600;

// Reads a field that the backend may send as text or as a number. Fifteen significant digits keep
// 0.1 as "0.1" instead of exposing its binary tail. A missing key, null, a boolean, an object or
// an array gives an empty string, which callers test to choose a fallback or to leave a row out.
QString purchaseText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// Reports the outcome of a write. The server's own message wins when it has one; fallbackOk
// replaces it only after a success, and a failure without text falls back to the generic error,
// shown in the destructive colour.
void purchaseSnack(QWidget* page, const ApiActionResult& r, const QString& fallbackOk) {
    if (r.success) {
        const QString m = r.message.value_or(QString());
        CorvantaSnackBar::show(page, m.isEmpty() ? fallbackOk : m);
        return;
    }
    const QString e = r.error.value_or(QString());
    CorvantaSnackBar::show(page, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                           {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
}

// One write at a time from the page's buttons.
struct PurchaseDetailBusy {
    // Held through a shared_ptr made once in create(), so the buttons rebuilt after a reload see
    // the same flag as a request still under way. Whoever sets it must clear it on each way out
    // that leaves the page alive, a dismissed dialog included; otherwise the write buttons stop
    // responding.
    bool running = false;
};

// ---------------------------------------------------------- the receipt sheet

struct PurchaseGrnChoice {
    // Runs parallel to the eligible lines: entry i is the quantity for line i. grnItems pairs them
    // by index, so neither list may be reordered or filtered on its own.
    QList<double> received;
    // Stays empty when the server offers no warehouse, and createGrn is then called without one.
    std::optional<qint64> warehouseId;
    bool validate = true;
};

// Form for the quantities of a new receipt. It sends nothing itself: edits accumulate in choice_,
// and closing the route either returns that choice or returns nothing, which purchaseNewGrn treats
// as a cancellation.
class PurchaseGrnSheet : public QWidget {
public:
    PurchaseGrnSheet(CorvantaModalRoute* route, const GrnEligibleResult& eligible, qint64 orderShop) : route_(route) {
        setObjectName(QStringLiteral("purchaseGrnSheet"));
        auto* title = new CorvantaText(QCoreApplication::translate("PurchaseDetailScreen", "Créer réception GRN"), CorvantaType::font(TypeStyle::title2),
                                       CorvantaRole::color(CorvantaRole::textPrimary));
        auto* subtitle = new CorvantaText(QCoreApplication::translate("PurchaseDetailScreen", "Vérifiez les quantités reçues avant de créer la réception."),
                                          CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("purchaseGrnClose"));
        // Closing without a value reaches the sheet's callback as an empty optional, and that is
        // where the busy flag is released.
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });
        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(CorvantaSpace::lgPlus, 0, CorvantaSpace::lgPlus, CorvantaSpace::md);
        col->setSpacing(CorvantaSpace::sm);
        if (!eligible.warehouses.isEmpty()) {
            QList<CorvantaSelectOption<qint64>> options;
            for (const QJsonObject& w : eligible.warehouses) {
                const qint64 id = ProductsParse::id(w.value(u"id"));
                options << CorvantaSelectOption<qint64>{id, purchaseText(w, "name"), purchaseText(w, "shop_name"), LucideIcons::warehouse};
                // Preselects the first warehouse belonging to the order's shop. With warehouses of
                // shops 4, 7, 7 and an order of shop 7, the second is taken. The orderShop > 0
                // test stops an order without a valid shop from matching warehouses that have no
                // valid shop either.
                if (!choice_.warehouseId && ProductsParse::id(w.value(u"shop_id")) == orderShop && orderShop > 0) choice_.warehouseId = id;
            }
            // No warehouse of the order's shop: take the first of the list, so that a choice is
            // always set when warehouses exist. The list is known not to be empty here.
            if (!choice_.warehouseId) choice_.warehouseId = options.first().value;
            CorvantaSelectFieldBase::Look look;
            look.label = QCoreApplication::translate("PurchaseDetailScreen", "Entrepôt de réception");
            look.accentColor = QColor::fromRgba(kPurchaseDetailGreen);
            auto* field = new CorvantaSelectField<qint64>(look, options, choice_.warehouseId, [this](qint64 v) {
                // choice_ is what the sheet returns and the field is what the user sees, so both
                // are updated together. warehouse_ is assigned just after the field is
                // constructed; the lambda reads the member when it runs, not when it is created.
                choice_.warehouseId = v;
                warehouse_->setValue(v);
            });
            warehouse_ = field;
            field->setObjectName(QStringLiteral("purchaseGrnWarehouse"));
            col->addWidget(field);
        }
        for (int i = 0; i < eligible.items.size(); ++i) {
            const QJsonObject& l = eligible.items[i];
            const double expected = ProductsParse::decimal(l.value(u"quantity_expected"));
            // Each line starts at its full expected quantity, so confirming without touching
            // anything receives everything. The append also creates slot i, which the text handler
            // below writes by index.
            choice_.received << expected;
            auto* name = new CorvantaText(purchaseText(l, "product_name").isEmpty() ? QStringLiteral("Article") : purchaseText(l, "product_name"),
                                          CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
            name->setMaxLines(2);
            auto* caption = new CorvantaText(QCoreApplication::translate("PurchaseDetailScreen", "Attendu : %1").arg(PurchaseDetailScreen::quantityText(expected)),
                                             CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
            // The opening text is set before textChanged is connected, so it does not go through
            // the parser. An expected 2.375 is displayed with two decimals while choice_ keeps the
            // exact 2.375 until the user edits the field. Removing ".00" covers values that are
            // nearly whole but outside quantityText's tolerance.
            auto* qty = new QLineEdit(PurchaseDetailScreen::quantityText(expected).replace(QStringLiteral(".00"), QString()));
            qty->setObjectName(QStringLiteral("purchaseGrnQty_%1").arg(i));
            qty->setAlignment(Qt::AlignCenter);
            qty->setFixedWidth(84);
            qty->setStyleSheet(CorvantaStyle::searchField());
            // The C locale makes the dot the decimal separator, matching the text quantityText
            // produces. The validator alone does not bound the value: while typing, it lets some
            // out-of-range numbers through as intermediate, for instance 9 when 5 are expected,
            // which is why the handler clamps as well.
            auto* v = new QDoubleValidator(0, expected, 3, qty);
            v->setNotation(QDoubleValidator::StandardNotation);
            v->setLocale(QLocale::c());
            qty->setValidator(v);
            connect(qty, &QLineEdit::textChanged, this, [this, i, expected](const QString& t) {
                bool ok = false;
                // A comma is accepted as the decimal separator: "1,5" is read as 1.5. Text that is
                // not a number, such as an emptied field, counts as 0, and 9 typed against an
                // expected 5 is stored as 5 although the field still shows 9.
                const double q = QString(t).replace(u',', u'.').toDouble(&ok);
                // Never more than what is still expected, never below 0.
                choice_.received[i] = ok ? std::clamp(q, 0.0, expected) : 0;
                refresh();
            });
            auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 12).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
            card->setLayout(rowLayout({layoutItem(layoutHost(columnLayout({name, caption})), 1), layoutSpace(8), qty}, 0, {12, 8, 12, 8}));
            col->addWidget(card);
        }
        validate_ = new QCheckBox(QCoreApplication::translate("PurchaseDetailScreen", "Valider la réception maintenant (entrée en stock)"));
        validate_->setObjectName(QStringLiteral("purchaseGrnValidate"));
        // Must agree with the default of PurchaseGrnChoice::validate, because the toggled signal
        // is connected afterwards and does not report this initial state.
        validate_->setChecked(true);
        connect(validate_, &QCheckBox::toggled, this, [this](bool on) { choice_.validate = on; });
        col->addWidget(validate_);
        col->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setWidget(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        confirm_ = new CorvantaButton(QCoreApplication::translate("PurchaseDetailScreen", "Créer la réception"), CorvantaButton::Look::filled, QColor::fromRgba(kPurchaseDetailGreen));
        confirm_->setObjectName(QStringLiteral("purchaseGrnConfirm"));
        // The value passed must be a PurchaseGrnChoice, the type Sheet::open is instantiated with
        // in purchaseNewGrn.
        connect(confirm_, &QPushButton::clicked, this, [this] { route_->close(choice_); });
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, CorvantaSpace::lg, 0, CorvantaSpace::lg);
        outer->setSpacing(CorvantaSpace::smPlus);
        outer->addLayout(rowLayout({layoutItem(layoutHost(columnLayout({title, subtitle})), 1), close}, 0, {20, 0, 16, 0}));
        outer->addWidget(scroll, 1);
        outer->addWidget(layoutHost(columnLayout({confirm_}, 0, {20, 0, 20, 0})));
        setMinimumHeight(420);
        // Sets the button's initial state. It has to come after confirm_ is created, since
        // refresh() dereferences it.
        refresh();
    }

private:
    // Keeps the confirm button enabled only while something is received. Single lines may be 0:
    // quantities 0 and 2 are accepted, 0 and 0 are not.
    void refresh() {
        double total = 0;
        for (double q : choice_.received) total += q;
        confirm_->setEnabled(total > 0);
    }
    CorvantaModalRoute* route_;
    PurchaseGrnChoice choice_;
    // Null when no warehouse is offered. Only the field's own callback uses it, and that cannot
    // run without the field.
    CorvantaSelectField<qint64>* warehouse_ = nullptr;
    QCheckBox* validate_;
    CorvantaButton* confirm_;
};

void purchaseNewGrn(PurchasePage* page, qint64 id, qint64 shopId, std::shared_ptr<PurchaseDetailBusy> busy);

// A draft receipt of the order already holds its lines: validating it, rather
// than raising a second one, keeps the same goods from being booked twice.
void purchaseCreateGrn(PurchasePage* page, qint64 id, qint64 shopId, std::shared_ptr<PurchaseDetailBusy> busy) {
    // The flag is taken before the first request and kept through the list, the dialog and the
    // validation, so a second click at any of these stages does nothing.
    if (busy->running) return;
    busy->running = true;
    // The page can be closed while a request or dialog is pending. The QPointer then becomes null,
    // and each callback tests it before touching the page.
    QPointer<PurchasePage> self(page);
    LogisticsApi::fetchGrnListWithError(page, [self, id, shopId, busy](GrnListResult list) {
        if (!self) return;
        // 0 means no draft was found. If several drafts belong to this order, the last one in the
        // list is kept.
        qint64 draft = 0;
        for (const QJsonObject& g : list.items)
            if (ProductsParse::id(g.value(u"purchase_order_id")) == id && g.value(u"status").toString() == u"draft") draft = ProductsParse::id(g.value(u"id"));
        // The busy flag is handed over still set; purchaseNewGrn becomes responsible for clearing
        // it.
        if (draft <= 0) return purchaseNewGrn(self, id, shopId, busy);
        CorvantaConfirmOptions o;
        o.message = QCoreApplication::translate("PurchaseDetailScreen", "Une réception brouillon existe déjà pour cette commande. La valider maintenant met le stock à jour.");
        showCorvantaConfirmDialog(self, QCoreApplication::translate("PurchaseDetailScreen", "Réception en attente"), QCoreApplication::translate("PurchaseDetailScreen", "Valider la réception"),
                                  [self, draft, busy](std::optional<bool> yes) {
                                      // A dialog dismissed without an answer gives an empty
                                      // optional and is handled like a refusal: nothing is written
                                      // and the buttons work again.
                                      if (!self || !yes || !*yes) {
                                          busy->running = false;
                                          return;
                                      }
                                      LogisticsApi::completeGrn(draft, self, [self, busy](ApiActionResult done) {
                                          busy->running = false;
                                          if (!self) return;
                                          purchaseSnack(self, done, QCoreApplication::translate("PurchaseDetailScreen", "Réception validée"));
                                          if (done.success) self->reload();
                                      });
                                  },
                                  o);
    });
}

// Expects busy->running to be true already, which is why it does not test it: a guard like the one
// in the other functions would make it return at once. From here the flag is cleared when there is
// nothing to receive, when the sheet is cancelled, or after the last request.
void purchaseNewGrn(PurchasePage* page, qint64 id, qint64 shopId, std::shared_ptr<PurchaseDetailBusy> busy) {
    QPointer<PurchasePage> self(page);
    LogisticsApi::fetchGrnEligible(id, page, [self, id, shopId, busy](GrnEligibleResult eligible) {
        if (!self) return;
        // An empty list covers both a failed fetch and an order with nothing left to receive. The
        // error text, when there is one, tells them apart for the user.
        if (eligible.items.isEmpty()) {
            busy->running = false;
            const QString e = eligible.error.value_or(QString());
            CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("PurchaseDetailScreen", "Rien à réceptionner") : e);
            return;
        }
        // Nothing is sent before the user has confirmed the quantities.
        Sheet::open<PurchaseGrnChoice>(
            self, Sheet::Kind::form, [eligible, shopId](CorvantaModalRoute* route) -> QWidget* { return new PurchaseGrnSheet(route, eligible, shopId); },
            [self, id, busy, eligible](std::optional<PurchaseGrnChoice> choice) {
                if (!self || !choice) {
                    busy->running = false;
                    return;
                }
                LogisticsApi::createGrn(
                    PurchaseDetailScreen::grnItems(eligible.items, choice->received), id, self,
                    [self, busy, validate = choice->validate](ApiActionResult r) {
                        if (!self) return;
                        // Without data in the reply the id is 0, which the next test treats as a
                        // receipt that cannot be validated from here.
                        const qint64 grnId = r.data ? ProductsParse::id(r.data->value(u"id")) : 0;
                        // The flow ends here on failure, when validation was not requested, or
                        // when no usable id came back. In the last two cases the receipt does
                        // exist, so the success message is shown and the page reloads.
                        if (!r.success || !validate || grnId <= 0) {
                            busy->running = false;
                            purchaseSnack(self, r, QCoreApplication::translate("PurchaseDetailScreen", "GRN créé"));
                            if (r.success) self->reload();
                            return;
                        }
                        // The receipt is validated once: the stock moves and the order's received quantities follow.
                        LogisticsApi::completeGrn(grnId, self, [self, busy](ApiActionResult done) {
                            if (!self) return;
                            busy->running = false;
                            if (done.success) CorvantaSnackBar::show(self, QCoreApplication::translate("PurchaseDetailScreen", "GRN créé et validé"));
                            else
                                purchaseSnack(self, done, QString());
                            // Reloads even if validation failed, because the receipt was created
                            // by the previous request and the displayed data may be out of date.
                            self->reload();
                        });
                    },
                    choice->warehouseId);
            });
    });
}

// Sends only the new status, with no quantities. The flag is released before the page test, and a
// failure leaves the page as it is, with just the error shown.
void purchaseChangeStatus(PurchasePage* page, qint64 id, const QString& status, std::shared_ptr<PurchaseDetailBusy> busy) {
    if (busy->running) return;
    busy->running = true;
    QPointer<PurchasePage> self(page);
    PurchasesApi::updatePurchaseOrderStatus(id, status, page, [self, busy](ApiActionResult r) {
        busy->running = false;
        if (!self) return;
        purchaseSnack(self, r, QCoreApplication::translate("PurchaseDetailScreen", "Statut mis à jour"));
        if (r.success) self->reload();
    });
}

void purchaseCancel(PurchasePage* page, qint64 id, std::shared_ptr<PurchaseDetailBusy> busy) {
    if (busy->running) return;
    // Taken before the confirmation opens, so no other write can start from the page behind it.
    // Refusing or dismissing the dialog has to release it.
    busy->running = true;
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("PurchaseDetailScreen", "Cette commande fournisseur sera annulée.");
    o.cancelLabel = QStringLiteral("Non");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<PurchasePage> self(page);
    showCorvantaConfirmDialog(page, QCoreApplication::translate("PurchaseDetailScreen", "Annuler la commande ?"), QCoreApplication::translate("PurchaseDetailScreen", "Annuler"),
                              [self, id, busy](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) {
                                      busy->running = false;
                                      return;
                                  }
                                  PurchasesApi::cancelPurchaseOrder(id, self, [self, busy](ApiActionResult r) {
                                      busy->running = false;
                                      if (!self) return;
                                      purchaseSnack(self, r, QCoreApplication::translate("PurchaseDetailScreen", "Commande annulée"));
                                      if (r.success) self->reload();
                                  });
                              },
                              o);
}

DetailRow purchaseRow(const QString& name, char32_t icon, const QString& label, const QString& value) {
    DetailRow r;
    r.name = name;
    r.icon = icon;
    r.label = label;
    r.value = value;
    return r;
}

// Fills the page from loaded data, top to bottom: header, general rows, amounts, actions, notes,
// lines. The button lambdas copy the page pointer, the id and the shared flag but not d, so they
// do not depend on the loaded result staying alive.
void purchaseBuild(DetailBody& body, const PurchaseDetailResult& d, PurchasePage* page, qint64 id,
                   const std::shared_ptr<PurchaseDetailBusy>& busy) {
    const QJsonObject& po = d.purchase;
    const QString status = purchaseText(po, "status");
    const PurchaseStatusColors colors = PurchasesLabels::statusColors(po.value(u"status"));
    QList<DetailBadge> badges{{LucideIcons::circleDot, PurchasesLabels::status(AppLocalizations::current(), po.value(u"status")), colors.text}};
    if (const QString pay = purchaseText(po, "payment_status"); !pay.isEmpty()) badges << DetailBadge{LucideIcons::wallet, pay, CorvantaPalette::sky500};
    body.hero(purchaseText(po, "number").isEmpty() ? QCoreApplication::translate("PurchaseDetailScreen", "Achat") : purchaseText(po, "number"), badges);

    // Gives a dash for blank text, spaces included; other text is returned unchanged, not trimmed.
    const auto orDash = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("—") : t; };
    QList<DetailRow> info{purchaseRow(QStringLiteral("purchaseSupplier"), LucideIcons::truck, QCoreApplication::translate("PurchaseDetailScreen", "Fournisseur"),
                                      orDash(purchaseText(po, "supplier_name")))};
    if (!purchaseText(po, "supplier_phone").isEmpty())
        info << purchaseRow(QStringLiteral("purchaseSupplierPhone"), LucideIcons::phone, QCoreApplication::translate("PurchaseDetailScreen", "Tél. fournisseur"), purchaseText(po, "supplier_phone"));
    info << purchaseRow(QStringLiteral("purchaseShop"), LucideIcons::store, QCoreApplication::translate("PurchaseDetailScreen", "Boutique"), orDash(purchaseText(po, "shop_name")))
         << purchaseRow(QStringLiteral("purchaseEmployee"), LucideIcons::user, QCoreApplication::translate("PurchaseDetailScreen", "Employé"), orDash(purchaseText(po, "employee_name")))
         << purchaseRow(QStringLiteral("purchaseOrderDate"), LucideIcons::calendar, QCoreApplication::translate("PurchaseDetailScreen", "Date commande"),
                        PurchasesFormat::dateTime(po.value(u"order_date")));
    // Both tests are needed: the key may be absent or present with null, and either way the row is
    // left out rather than shown without a date.
    if (po.contains(u"expected_date") && !po.value(u"expected_date").isNull())
        info << purchaseRow(QStringLiteral("purchaseExpectedDate"), LucideIcons::calendarClock, QCoreApplication::translate("PurchaseDetailScreen", "Livraison prévue"),
                            PurchasesFormat::dateOnly(po.value(u"expected_date")));
    if (po.contains(u"received_date") && !po.value(u"received_date").isNull())
        info << purchaseRow(QStringLiteral("purchaseReceivedDate"), LucideIcons::packageCheck, QCoreApplication::translate("PurchaseDetailScreen", "Reçu le"),
                            PurchasesFormat::dateOnly(po.value(u"received_date")));
    body.rows(info);

    const QString cur = d.currencySymbol;
    const double total = ProductsParse::decimal(po.value(u"total"));
    const double paid = ProductsParse::decimal(po.value(u"amount_paid"));
    QList<DetailRow> money{purchaseRow(QStringLiteral("purchaseTotal"), LucideIcons::receipt, QStringLiteral("Total"), PurchasesFormat::money(total, cur))};
    if (paid > 0) {
        DetailRow p = purchaseRow(QStringLiteral("purchasePaid"), LucideIcons::wallet, QCoreApplication::translate("PurchaseDetailScreen", "Payé"), PurchasesFormat::money(paid, cur));
        p.valueColor = CorvantaPalette::emerald600;
        money << p;
    }
    money << purchaseRow(QStringLiteral("purchaseSubtotal"), 0, QStringLiteral("Sous-total"),
                         PurchasesFormat::money(ProductsParse::decimal(po.value(u"subtotal")), cur))
          << purchaseRow(QStringLiteral("purchaseDiscount"), 0, QCoreApplication::translate("PurchaseDetailScreen", "Remise"),
                         PurchasesFormat::money(ProductsParse::decimal(po.value(u"discount_total")), cur))
          << purchaseRow(QStringLiteral("purchaseTaxes"), 0, QStringLiteral("Taxes"),
                         PurchasesFormat::money(ProductsParse::decimal(po.value(u"tax_total")), cur));
    // The balance row appears only for a partly paid order. Total 100 with 40 paid shows 60;
    // nothing paid shows no row, since the total already says it; 120 paid gives max(0, -20) = 0
    // and no row either.
    if (const double rest = std::max(0.0, total - paid); paid > 0 && rest > 0)
        money << purchaseRow(QStringLiteral("purchaseRest"), LucideIcons::alertCircle, QCoreApplication::translate("PurchaseDetailScreen", "Reste dû"), PurchasesFormat::money(rest, cur));
    body.rows(money);

    const bool manage = ApiService::instance().hasPermission(QStringLiteral("purchases.manage"));
    // Goods can be received once the order is sent, and again while it is partial. A draft has to
    // be sent first.
    const bool receivable = status == u"sent" || status == u"partial";
    if (manage && receivable) {
        const qint64 shop = ProductsParse::id(po.value(u"shop_id"));
        body.button(QCoreApplication::translate("PurchaseDetailScreen", "Créer réception GRN"), LucideIcons::packageCheck, kPurchaseDetailGreen,
                    [page, id, shop, busy] { purchaseCreateGrn(page, id, shop, busy); })
            ->setObjectName(QStringLiteral("purchaseCreateGrn"));
    }
    // A received or cancelled order has no actions. A draft can be sent or cancelled, a sent or
    // partial one can be marked partial or received, or cancelled; a status unknown here offers
    // cancellation alone.
    if (manage && status != u"received" && status != u"cancelled") {
        body.heading(LucideIcons::zap, QStringLiteral("Actions"));
        QList<QWidget*> chips;
        // Captures by reference, which is fine because it is called only within this block. The
        // action itself is moved into the click connection, so it lives as long as the button.
        const auto chip = [&](const QString& name, const QString& text, QRgb color, std::function<void()> run) {
            auto* b = new CorvantaButton(text, CorvantaButton::Look::outlined, QColor::fromRgba(color));
            b->setObjectName(name);
            QObject::connect(b, &QPushButton::clicked, b, [run = std::move(run)] { run(); });
            chips << b;
        };
        if (status == u"draft")
            chip(QStringLiteral("purchaseSend"), QCoreApplication::translate("PurchaseDetailScreen", "Envoyer"), CorvantaPalette::sky500, [page, id, busy] { purchaseChangeStatus(page, id, QStringLiteral("sent"), busy); });
        if (receivable) {
            chip(QStringLiteral("purchasePartial"), QCoreApplication::translate("PurchaseDetailScreen", "Réception partielle"), CorvantaPalette::amber500,
                 [page, id, busy] { purchaseChangeStatus(page, id, QStringLiteral("partial"), busy); });
            chip(QStringLiteral("purchaseReceived"), QCoreApplication::translate("PurchaseDetailScreen", "Réception complète"), CorvantaPalette::emerald500,
                 [page, id, busy] { purchaseChangeStatus(page, id, QStringLiteral("received"), busy); });
        }
        chip(QStringLiteral("purchaseCancel"), QCoreApplication::translate("PurchaseDetailScreen", "Annuler"), CorvantaPalette::red500, [page, id, busy] { purchaseCancel(page, id, busy); });
        body.add(new AdaptiveWrapGrid(chips, 150, 8, 8));
    }
    if (const QString notes = purchaseText(po, "notes"); !notes.isEmpty()) body.section(Tr3("PurchaseDetailScreen", "Notes"), {{Tr3("PurchaseDetailScreen", "Notes"), notes}});

    body.heading(LucideIcons::package, QCoreApplication::translate("PurchaseDetailScreen", "Articles (%1)").arg(d.items.size()));
    if (d.items.isEmpty()) {
        body.rows({purchaseRow(QStringLiteral("purchaseNoLine"), LucideIcons::package, QString(), QCoreApplication::translate("PurchaseDetailScreen", "Aucun article"))});
        // Returns early for an order without lines, so a section meant for every order has to be
        // added above the lines heading.
        return;
    }
    QList<DetailRow> lines;
    for (int i = 0; i < d.items.size(); ++i) {
        const QJsonObject& l = d.items[i];
        const QString name = purchaseText(l, "product_name").isEmpty() ? QStringLiteral("Article") : purchaseText(l, "product_name");
        QStringList parts;
        if (const QString sku = purchaseText(l, "sku"); !sku.isEmpty()) parts << QStringLiteral("SKU ") + sku;
        // The parts are joined with a middle dot in a fixed order: SKU if known, ordered quantity,
        // received quantity if above 0, unit price, line total. A line might start "SKU A1 · Qté 3
        // · Reçu 2.50".
        parts << QCoreApplication::translate("PurchaseDetailScreen", "Qté ") + PurchaseDetailScreen::quantityText(ProductsParse::decimal(l.value(u"quantity")));
        const double received = ProductsParse::decimal(l.value(u"quantity_received"));
        // Shown as the ordered quantity is: 2.5 reads 2.50, never rounded up to 3.
        if (received > 0) parts << QCoreApplication::translate("PurchaseDetailScreen", "Reçu ") + PurchaseDetailScreen::quantityText(received);
        parts << QStringLiteral("PU ") + PurchasesFormat::money(ProductsParse::decimal(l.value(u"unit_cost")), cur);
        parts << PurchasesFormat::money(ProductsParse::decimal(l.value(u"total")), cur);
        lines << purchaseRow(QStringLiteral("purchaseLine_%1").arg(i), LucideIcons::package, name, parts.join(QStringLiteral(" · ")));
    }
    body.rows(lines);
}

} // namespace

// Whole quantities lose their decimals, others get two: 3 gives "3" and 2.5 gives "2.50". The 1e-9
// tolerance absorbs floating-point noise, so 2.9999999999 reads "3". The decimal separator is a
// dot whatever the user's locale, as the receipt sheet's validator expects.
QString PurchaseDetailScreen::quantityText(double q) {
    if (std::fabs(q - std::round(q)) < 1e-9) return QString::number(qint64(std::llround(q)));
    return QString::number(q, 'f', 2);
}

// Builds the lines sent to createGrn. Every eligible line is included, also those received at 0,
// and a missing quantity counts as 0: three lines with quantities {2, 0} give 2, 0, 0. The order
// line id and expected quantity are copied as the JSON values received, without conversion.
QJsonArray PurchaseDetailScreen::grnItems(const QList<QJsonObject>& eligible, const QList<double>& received) {
    QJsonArray out;
    for (int i = 0; i < eligible.size(); ++i) {
        const double q = i < received.size() ? received[i] : 0;
        out.append(QJsonObject{{QStringLiteral("purchase_order_item_id"), eligible[i].value(u"purchase_order_item_id")},
                               {QStringLiteral("quantity_expected"), eligible[i].value(u"quantity_expected")},
                               {QStringLiteral("quantity_received"), q}});
    }
    return out;
}

QWidget* PurchaseDetailScreen::create(qint64 purchaseId) {
    // One flag per page, created outside the build callback. Created inside it, each rebuild would
    // start with a fresh flag and allow a second write during the first.
    auto busy = std::make_shared<PurchaseDetailBusy>();
    PurchasePage::Setup s;
    s.name = QStringLiteral("purchaseDetail");
    s.fallbackTitle = Tr3("PurchaseDetailScreen", "Achat");
    s.loadError = Tr3("PurchaseDetailScreen", "Achat introuvable");
    s.load = [purchaseId](QObject* rx, std::function<void(std::optional<PurchaseDetailResult>)> done) {
        PurchasesApi::fetchPurchaseDetail(purchaseId, rx, std::move(done));
    };
    // Uses the same fallback as the header in purchaseBuild, so an order without a number is named
    // alike in both places.
    s.title = [](const PurchaseDetailResult& d) {
        const QString n = purchaseText(d.purchase, "number");
        return n.isEmpty() ? QCoreApplication::translate("PurchaseDetailScreen", "Achat") : n;
    };
    s.build = [purchaseId, busy](DetailBody& body, const PurchaseDetailResult& d, PurchasePage* page) { purchaseBuild(body, d, page, purchaseId, busy); };
    return new PurchasePage(std::move(s));
}

void PurchaseDetailScreen::open(QWidget* context, qint64 purchaseId, std::function<void(std::optional<bool>)> done) {
    // The static_cast is not checked at run time; it holds because create() returns a
    // PurchasePage. If create() ever returned another kind of widget, this line would have to
    // change with it.
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(purchaseId)), std::move(done));
}
