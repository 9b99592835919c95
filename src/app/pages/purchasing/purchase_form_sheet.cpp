/*
 * Builds the sheet that composes a purchase order and sends it, together with the draft, total and
 * validation rules it relies on. Products come in by typed search or by scan, go through
 * addProduct, which may first fetch the full product, and end as drafts in one list keyed by
 * product id. Field edits write into that list; refresh then recomputes texts and enabled states,
 * while the rebuild methods recreate widgets from it. Saving validates the list, locks the route
 * and hands the request to UnresolvedWrites, whose answer either closes the sheet or shows an
 * error on the untouched form.
 */
#include "app/pages/purchasing/purchase_form_sheet.h"

#include "app/kit/picture.h"
#include "app/kit/sheet.h"
#include "app/navigation/scan_flow.h"
#include "app/navigation/scan_query_helper.h"
#include "app/pages/pos/pos_scan_helper.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/scan_choice_sheet.h"
#include "services/api/api_service.h"
#include "services/api/codes_api.h"
#include "services/api/products_api.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <QPushButton>
#include <QCoreApplication>

// ---------------------------------------------------------------- rules

namespace {
// An id as the form reads it: an integer, a truncated number, a text parsed as an integer, else 0.
qint64 purchaseFormId(const QJsonValue& v) {
    // trunc cuts towards zero, so 12.9 reads as 12 and 0.7 as 0, which fromProduct and check both
    // refuse. A double holds integers exactly only up to 2^53.
    if (v.isDouble()) return qint64(std::trunc(v.toDouble()));
    // toLongLong yields 0 when the text is not wholly an integer: " 42 " gives 42 after trimming,
    // but "42a" and "42.5" give 0.
    if (v.isString()) return v.toString().trimmed().toLongLong();
    return 0;
}
// Null, missing, boolean and nested values come out empty, which callers use as the cue for a
// fallback label. Fifteen significant digits keep a numeric code readable: 3760001234567 stays as
// it is instead of turning into an exponent form.
QString purchaseFormText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}
} // namespace

// Turns a product row, from the list, the barcode lookup or a merged detail, into a draft line.
// Only a missing or non-positive id refuses it; other gaps get a fallback. The quantity is not set
// here, so it keeps the struct's own default.
std::optional<PurchaseLineDraft> PurchaseLineDraft::fromProduct(const QJsonObject& p) {
    // "product_id" is read only when the "id" key is absent, so the two row shapes give the same
    // draft.
    const qint64 id = purchaseFormId(p.contains(u"id") ? p.value(u"id") : p.value(u"product_id"));
    if (id <= 0) return std::nullopt;
    PurchaseLineDraft l;
    l.productId = id;
    l.name = purchaseFormText(p.value(u"name"));
    if (l.name.isEmpty()) l.name = QCoreApplication::translate("PurchaseFormSheet", "Produit");
    l.sku = purchaseFormText(p.value(u"sku"));
    l.imageUrl = purchaseFormText(p.value(u"primary_image_url"));
    l.stock = PurchaseStockSnapshot::fromProduct(p);
    const double cost = ProductsFormat::costPrice(p);
    // The comparison also turns a negative or NaN cost into 0, so a new draft cannot fail the cost
    // rule in check.
    l.unitCost = cost > 0 ? cost : 0;
    // A null rate counts as missing and falls back to the default, while an explicit 0 is kept: a
    // product taxed at 0 does not pick up the default rate.
    const QJsonValue rate = p.contains(u"tax_rate") && !p.value(u"tax_rate").isNull() ? p.value(u"tax_rate") : p.value(u"default_tax_rate");
    l.taxRate = ProductsParse::decimal(rate);
    return l;
}

PurchaseOrderTotals PurchaseOrderTotals::of(const QList<PurchaseLineDraft>& lines) {
    PurchaseOrderTotals t;
    for (const PurchaseLineDraft& l : lines) {
        t.subtotal += l.quantity * l.unitCost;
        t.tax += l.lineTax();
    }
    t.total = t.subtotal + t.tax;
    return t;
}

// Returns the first problem found, in the order supplier, lines, then each line's quantity and
// cost, or nullopt when the order may be sent. save shows the text as it is, so one message
// appears at a time.
std::optional<QString> PurchaseFormSheet::check(std::optional<qint64> supplierId, const QList<PurchaseLineDraft>& lines) {
    if (!supplierId || *supplierId < 1) return QCoreApplication::translate("PurchaseFormSheet", "Choisissez un fournisseur");
    if (lines.isEmpty()) return QCoreApplication::translate("PurchaseFormSheet", "Ajoutez au moins un produit");
    for (const PurchaseLineDraft& l : lines) {
        // An emptied quantity field is stored as 0 by fieldValue, so this is where a blank
        // quantity gets stopped.
        if (l.quantity <= 0) return QCoreApplication::translate("PurchaseFormSheet", "Quantité invalide pour « %1 »").arg(l.name);
        // A cost of exactly 0 passes. Typed values are already clamped at 0, so this covers lists
        // that were not filled through the fields.
        if (l.unitCost < 0) return QCoreApplication::translate("PurchaseFormSheet", "Coût unitaire invalide pour « %1 »").arg(l.name);
    }
    return std::nullopt;
}

// Emits one object per draft, in list order, with unrounded numbers. No line or order totals are
// included; the rate goes out as a percentage, as typed in the field.
QJsonArray PurchaseFormSheet::items(const QList<PurchaseLineDraft>& lines) {
    QJsonArray out;
    for (const PurchaseLineDraft& l : lines)
        out.append(QJsonObject{{QStringLiteral("product_id"), l.productId},
                               {QStringLiteral("quantity"), l.quantity},
                               {QStringLiteral("unit_cost"), l.unitCost},
                               {QStringLiteral("tax_rate"), l.taxRate}});
    return out;
}

double PurchaseFormSheet::fieldValue(const QString& text, double upperBound) {
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').toDouble(&ok);
    // "inf" and "nan" parse successfully in Qt, so ok alone is not enough; NaN would also pass
    // through clamp unchanged.
    if (!ok || !std::isfinite(v)) return 0;
    return std::clamp(v, 0.0, upperBound);
}

// Writes whole values without decimals: 3.0 becomes "3" and 2.5 stays "2.5". The tolerance and the
// rounding absorb binary noise, so 2.9999999999 becomes "3" rather than being cut to 2, and 0.1 +
// 0.2 prints as "0.3".
QString PurchaseFormSheet::fieldText(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) return QString::number(qint64(std::llround(v)));
    return QString::number(v, 'g', 15);
}

// ---------------------------------------------------------------- the sheet

namespace {

constexpr QRgb kPurchaseFormAccent = CorvantaPalette::emerald600;
// Upper bound of the quantity and cost fields. numberField also compares against it to recognise a
// field with a tighter bound, such as the tax rate.
constexpr double kPurchaseFieldMax = 999999;

QColor purchaseFormAccent() { return QColor::fromRgba(kPurchaseFormAccent); }

// A 48 × 48 tinted square with an icon, or a small spinner while busy.
class PurchaseIconButton : public QWidget {
public:
    PurchaseIconButton(char32_t icon, const QString& tooltip, std::function<void()> run) : run_(std::move(run)) {
        button_ = corvantaIconButton(icon, 20, purchaseFormAccent(), 48, CorvantaPalette::color(CorvantaPalette::emerald600A12), 12);
        button_->setToolTip(tooltip);
        button_->setAccessibleName(tooltip);
        // The button is hidden while busy, and the flag backs that up for a click that still gets
        // delivered. An empty callback is tolerated.
        QObject::connect(button_, &QToolButton::clicked, this, [this] {
            if (!busy_ && run_) run_();
        });
        spinner_ = new CorvantaProgressRing(20, 2.5, purchaseFormAccent());
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        // Both widgets are created without a parent; adding them to the layout of this widget
        // makes it their owner.
        box->addWidget(button_, 0, Qt::AlignCenter);
        box->addWidget(spinner_, 0, Qt::AlignCenter);
        // The fixed size keeps the search row from shifting when button and spinner swap places.
        setFixedSize(48, 48);
        setBusy(false);
    }
    // Exactly one of the two widgets is shown. The constructor ends by calling this, so the
    // spinner does not appear beside the button at first display.
    void setBusy(bool busy) {
        busy_ = busy;
        button_->setVisible(!busy);
        spinner_->setVisible(busy);
    }
    QToolButton* button() const { return button_; }

private:
    std::function<void()> run_;
    QToolButton* button_;
    CorvantaProgressRing* spinner_;
    bool busy_ = false;
};

// A blank URL is passed on as an empty source instead of being resolved against the server
// address. The package icon is sized at half the square, so 26 for the 52 thumbnail of a line.
QWidget* purchaseThumb(const QString& url, int size) {
    auto* pic = new PictureBox(LucideIcons::package, size / 2);
    pic->setFixedSize(size, size);
    pic->setSource(url.trimmed().isEmpty() ? QString() : ApiService::resolveAssetUrl(url.trimmed()));
    return pic;
}

// The form itself. The data lives in lines, which holds at most one draft per product id; field
// and button callbacks rely on that, since they carry the id and look the draft up again. Do not
// confuse it with lines_, the layout holding the cards. Asynchronous answers reach the form
// through a QPointer, because the sheet may be gone by then.
class PurchaseFormContent : public QWidget {
public:
    PurchaseFormContent(CorvantaModalRoute* route, QString currency, PurchasesMeta meta)
        : route_(route), currency_(std::move(currency)), meta_(std::move(meta)) {
        setObjectName(QStringLiteral("purchaseForm"));
        auto* title = new CorvantaText(QCoreApplication::translate("PurchaseFormSheet", "Nouvelle commande"), CorvantaType::font(TypeStyle::title2),
                                       CorvantaRole::color(CorvantaRole::textPrimary));
        auto* subtitle = new CorvantaText(QCoreApplication::translate("PurchaseFormSheet", "Recherche, scan code-barres, photos produit"), CorvantaType::font(TypeStyle::caption),
                                          CorvantaRole::color(CorvantaRole::textMuted));
        pill_ = new CorvantaText({}, CorvantaType::font(TypeStyle::label), purchaseFormAccent());
        pill_->setObjectName(QStringLiteral("purchaseFormPill"));
        close_ = corvantaCloseButton();
        close_->setObjectName(QStringLiteral("purchaseFormClose"));
        // The same saving_ flag disables this button in refresh and locks the route in save, so
        // the form stays open until the answer about the order arrives.
        connect(close_, &QAbstractButton::clicked, this, [this] {
            if (!saving_) route_->closeWithoutValue();
        });

        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(CorvantaSpace::lgPlus, 0, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::md);
        col->addWidget(sectionTitle(QCoreApplication::translate("PurchaseFormSheet", "Fournisseur & livraison")));

        QList<CorvantaSelectOption<qint64>> suppliers;
        // A supplier without a name gets a generic label, and the phone number replaces a missing
        // email, so that such entries can still be told apart in the list.
        for (const QJsonObject& s : meta_.suppliers) {
            const QString name = purchaseFormText(s.value(u"name"));
            const QString email = purchaseFormText(s.value(u"email"));
            suppliers << CorvantaSelectOption<qint64>{purchaseFormId(s.value(u"id")), name.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Fournisseur") : name,
                                                      email.isEmpty() ? purchaseFormText(s.value(u"phone")) : email, LucideIcons::truck};
        }
        CorvantaSelectFieldBase::Look supplierLook;
        supplierLook.label = QCoreApplication::translate("PurchaseFormSheet", "Fournisseur");
        supplierLook.placeholder = QCoreApplication::translate("PurchaseFormSheet", "Sélectionner un fournisseur");
        supplierLook.sheetTitle = QCoreApplication::translate("PurchaseFormSheet", "Choisir un fournisseur");
        supplierLook.required = true;
        // The search box appears from the seventh supplier on.
        supplierLook.searchable = suppliers.size() > 6;
        supplierLook.accentColor = purchaseFormAccent();
        // The callback both records the id, which check and save read, and sets it on the field to
        // display it. It captures this rather than the field, whose pointer is assigned only once
        // the constructor call returns. An earlier error is cleared because it may have been about
        // the supplier.
        supplier_ = new CorvantaSelectField<qint64>(supplierLook, suppliers, std::nullopt, [this](qint64 id) {
            supplierId_ = id;
            supplier_->setValue(id);
            setError({});
        });
        supplier_->setObjectName(QStringLiteral("purchaseFormSupplier"));
        col->addWidget(supplier_);

        // Id 0 stands for "no particular shop" inside the select field only. The callback below
        // turns it into an empty shopId_, which is what the stock widgets and save work with.
        QList<CorvantaSelectOption<qint64>> shops{{0, QCoreApplication::translate("PurchaseFormSheet", "— Toutes / entreprise"), {}, LucideIcons::building}};
        for (const QJsonObject& s : meta_.shops) {
            const QString name = purchaseFormText(s.value(u"name"));
            shops << CorvantaSelectOption<qint64>{purchaseFormId(s.value(u"id")), name.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Boutique") : name,
                                                  purchaseFormText(s.value(u"code")), LucideIcons::store};
        }
        CorvantaSelectFieldBase::Look shopLook;
        shopLook.label = QCoreApplication::translate("PurchaseFormSheet", "Boutique (optionnel)");
        shopLook.placeholder = QCoreApplication::translate("PurchaseFormSheet", "— Toutes / entreprise");
        shopLook.sheetTitle = QCoreApplication::translate("PurchaseFormSheet", "Boutique de réception");
        shopLook.accentColor = purchaseFormAccent();
        shop_ = new CorvantaSelectField<qint64>(shopLook, shops, qint64(0), [this](qint64 id) {
            shop_->setValue(id < 1 ? 0 : id);
            if (id < 1) shopId_.reset();
            else shopId_ = id;
            // Badges, stock panels and status labels are computed for the chosen shop, so results
            // and line cards are both rebuilt. Typed quantities, costs and rates survive because
            // the new fields are filled from lines.
            rebuildResults();
            rebuildLines();
        });
        shop_->setObjectName(QStringLiteral("purchaseFormShop"));
        col->addWidget(shop_);

        CorvantaDateField::Look dateLook;
        dateLook.label = QCoreApplication::translate("PurchaseFormSheet", "Réception prévue");
        dateLook.hint = QCoreApplication::translate("PurchaseFormSheet", "Choisir une date");
        dateLook.accentColor = purchaseFormAccent();
        // The allowed range runs from the start of today to the last minute of the day 730 days
        // ahead. It is computed once, when the form is built.
        dateLook.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        dateLook.lastDate = QDateTime(QDate::currentDate().addDays(730), QTime(23, 59));
        // The text is kept as the field delivers it and trimmed in save. It remains empty when no
        // date is picked.
        date_ = new CorvantaDateField(dateLook, QString(), [this](QString v) { expectedDate_ = v; });
        date_->setObjectName(QStringLiteral("purchaseFormExpected"));
        col->addWidget(date_);

        notes_ = new QPlainTextEdit;
        // Without this, Tab would insert a tab character in the notes instead of moving on to the
        // next field.
        notes_->setTabChangesFocus(true);
        notes_->setObjectName(QStringLiteral("purchaseFormNotes"));
        notes_->setPlaceholderText(QCoreApplication::translate("PurchaseFormSheet", "Notes internes…"));
        notes_->setFixedHeight(64);
        col->addWidget(notes_);

        col->addWidget(sectionTitle(QCoreApplication::translate("PurchaseFormSheet", "Produits")));
        search_ = new QLineEdit;
        search_->setObjectName(QStringLiteral("purchaseFormSearch"));
        search_->setPlaceholderText(QCoreApplication::translate("PurchaseFormSheet", "Nom, SKU, code-barres…"));
        search_->setStyleSheet(CorvantaStyle::searchField());
        // A keyboard-wedge scanner types its code and Enter here: it is searched like typed text.
        connect(search_, &QLineEdit::returnPressed, this, [this] { searchProducts(); });
        scan_ = new PurchaseIconButton(LucideIcons::scanBarcode, QStringLiteral("Scanner"), [this] { scanProduct(); });
        scan_->button()->setObjectName(QStringLiteral("purchaseFormScan"));
        find_ = new PurchaseIconButton(LucideIcons::search, QCoreApplication::translate("PurchaseFormSheet", "Rechercher"), [this] {
            if (!saving_) searchProducts();
        });
        find_->button()->setObjectName(QStringLiteral("purchaseFormFind"));
        col->addLayout(rowLayout({layoutItem(search_, 1), scan_, find_}, 8));
        progress_ = new CorvantaProgressRing(18, 2, purchaseFormAccent());
        progress_->setObjectName(QStringLiteral("purchaseFormSearching"));
        col->addWidget(progress_, 0, Qt::AlignHCenter);

        // The results have their own host widget so that the whole block can be hidden; a hidden
        // widget takes no room or spacing in the column.
        resultsHost_ = new QWidget;
        resultsHost_->setObjectName(QStringLiteral("purchaseFormResults"));
        results_ = new QVBoxLayout(resultsHost_);
        results_->setContentsMargins(0, 0, 0, 0);
        results_->setSpacing(CorvantaSpace::s);
        col->addWidget(resultsHost_);

        linesHost_ = new QWidget;
        linesHost_->setObjectName(QStringLiteral("purchaseFormLines"));
        lines_ = new QVBoxLayout(linesHost_);
        lines_->setContentsMargins(0, 0, 0, 0);
        lines_->setSpacing(CorvantaSpace::smPlus);
        col->addWidget(linesHost_);

        totals_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::green50), 14));
        totals_->setObjectName(QStringLiteral("purchaseFormTotals"));
        // These three labels last as long as the form; refresh only replaces their text. They
        // start empty and get their first values from the calls at the end of the constructor.
        subtotal_ = totalLine(QStringLiteral("purchaseFormSubtotal"));
        tax_ = totalLine(QStringLiteral("purchaseFormTax"));
        total_ = totalLine(QStringLiteral("purchaseFormTotal"));
        total_->setTextFont(CorvantaType::font(TypeStyle::title3));
        total_->setColor(purchaseFormAccent());
        // The tax row gets a host of its own so that refresh can hide caption and amount together
        // when there is no tax.
        taxRow_ = layoutHost(rowLayout({layoutItem(caption(QStringLiteral("TVA")), 1), tax_}));
        totals_->setLayout(columnLayout({layoutHost(rowLayout({layoutItem(caption(QCoreApplication::translate("PurchaseFormSheet", "Sous-total HT")), 1), subtotal_})), taxRow_,
                                         layoutHost(rowLayout({layoutItem(caption(QCoreApplication::translate("PurchaseFormSheet", "Total TTC")), 1), total_}))},
                                        6, {14, 12, 14, 12}));
        col->addWidget(totals_);

        error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::statusDangerFg));
        error_->setObjectName(QStringLiteral("purchaseFormError"));
        errorBox_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::statusDangerBg), 12));
        errorBox_->setLayout(rowLayout({corvantaIcon(LucideIcons::alertTriangle, 16, CorvantaRole::color(CorvantaRole::statusDangerFg)),
                                        layoutSpace(8), layoutItem(error_, 1)},
                                       0, {12, 10, 12, 10}));
        errorBox_->hide();
        col->addWidget(errorBox_);

        submit_ = new CorvantaButton(QCoreApplication::translate("PurchaseFormSheet", "Créer la commande"), CorvantaButton::Look::filled, purchaseFormAccent());
        submit_->setObjectName(QStringLiteral("purchaseFormSubmit"));
        submit_->setLeadingIcon(LucideIcons::check);
        submit_->setMetrics(52, 14, CorvantaFontSize::headline);
        connect(submit_, &QPushButton::clicked, this, [this] { save(); });
        col->addWidget(submit_);
        // The resizable scroll area stretches the body to at least the height of the view; the
        // stretch takes up the surplus and keeps the sections at the top.
        col->addStretch();

        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("purchaseFormScroll"));
        scroll->setWidget(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, CorvantaSpace::lg, 0, 0);
        outer->addLayout(rowLayout({corvantaIcon(LucideIcons::shoppingCart, 22, purchaseFormAccent()), layoutSpace(10),
                                    layoutItem(layoutHost(columnLayout({title, subtitle, pill_})), 1), close_},
                                   0, {20, 0, 16, 10}));
        // Only the body scrolls. The header with title, pill and close button sits outside the
        // scroll area and stays in view.
        outer->addWidget(scroll, 1);
        setMinimumHeight(600);
        // These calls must come last: refresh dereferences the labels, fields and buttons created
        // above, and rebuildLines ends by calling it.
        rebuildResults();
        rebuildLines();
        refresh();
    }

private:
    static QWidget* sectionTitle(const QString& text) {
        return new CorvantaText(text, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    }
    static CorvantaText* caption(const QString& text) {
        return new CorvantaText(text, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
    }
    static CorvantaText* totalLine(const QString& name) {
        auto* t = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        t->setObjectName(name);
        return t;
    }
    QString money(double v) const { return ProductsFormat::money(QJsonValue(v), currency_); }

    // An empty text hides the whole box, so setError({}) is the way to clear a message.
    void setError(const QString& e) {
        error_->setText(e);
        errorBox_->setVisible(!e.isEmpty());
    }
    // Sets the flag and updates the widgets in one step. Whoever turns it on must turn it off on
    // each outcome of the request, or the search field stays disabled and both buttons keep
    // spinning.
    void setSearching(bool on) {
        searching_ = on;
        refresh();
    }

    // Totals, pill, and what is enabled; the lines and their fields stay as typed.
    void refresh() {
        // Totals are recomputed from the drafts on each call instead of being adjusted, so edits,
        // additions and removals need no bookkeeping of their own.
        const PurchaseOrderTotals t = PurchaseOrderTotals::of(lines);
        pill_->setVisible(!lines.isEmpty());
        pill_->setText(QCoreApplication::translate("PurchaseFormSheet", "%1 ligne(s) · %2").arg(lines.size()).arg(ProductsFormat::moneyCompact(t.total, currency_)));
        totals_->setVisible(!lines.isEmpty());
        subtotal_->setText(money(t.subtotal));
        tax_->setText(money(t.tax));
        taxRow_->setVisible(t.tax > 0);
        total_->setText(money(t.total));
        // Labels are matched by product id, not by a pointer into lines, which could dangle once
        // the list grows or shrinks. rebuildLines empties this registry before old labels are
        // destroyed.
        for (const auto& [id, label] : lineTotals_)
            for (const PurchaseLineDraft& l : lines)
                if (l.productId == id) label->setText(QCoreApplication::translate("PurchaseFormSheet", "Ligne : %1").arg(money(l.lineTotal())));
        // Saving freezes the whole form, whereas a running search blocks only searching and
        // scanning: lines, supplier and notes can still be edited meanwhile.
        const bool idle = !saving_;
        supplier_->setEnabled(idle);
        shop_->setEnabled(idle);
        date_->setEnabledField(idle);
        notes_->setEnabled(idle);
        search_->setEnabled(idle && !searching_);
        // Typed search and scan share one flag, so both buttons spin whichever of the two started
        // the request.
        scan_->setBusy(searching_);
        find_->setBusy(searching_);
        progress_->setVisible(searching_);
        close_->setEnabled(idle);
        submit_->setBusy(saving_);
        submit_->setText(saving_ ? QCoreApplication::translate("PurchaseFormSheet", "Création…") : QCoreApplication::translate("PurchaseFormSheet", "Créer la commande"));
        for (QWidget* w : lineInputs_) w->setEnabled(idle);
    }

    // Recreates the tiles from found_. takeAt hands over the layout item, which must be deleted,
    // and deleting it does not delete its widget. The widget goes through deleteLater because a
    // click on a tile can lead here, through addProduct and appendLine, while that tile is still
    // emitting its signal.
    void rebuildResults() {
        while (QLayoutItem* it = results_->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        for (int i = 0; i < found_.size(); ++i) {
            const QJsonObject p = found_[i];
            const PurchaseStockSnapshot snap = PurchaseStockSnapshot::fromProduct(p);
            auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 12).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
            tile->setObjectName(QStringLiteral("purchaseFormResult_%1").arg(i));
            auto* info = columnLayout({}, 2);
            auto* name = new CorvantaText(purchaseFormText(p.value(u"name")), CorvantaType::font(TypeStyle::bodyStrong),
                                          CorvantaRole::color(CorvantaRole::textPrimary));
            name->setMaxLines(2);
            info->addWidget(name);
            if (const QString sku = purchaseFormText(p.value(u"sku")); !sku.isEmpty()) info->addWidget(caption(sku));
            // The reference cost is shown only above 0, the same rule fromProduct uses to decide
            // whether to take it over.
            if (const double cost = ProductsFormat::costPrice(p); cost > 0) info->addWidget(caption(QCoreApplication::translate("PurchaseFormSheet", "Coût ref. ") + money(cost)));
            info->addWidget(purchaseStockBadge(snap, shopId_));
            if (snap.trackStock && snap.stockMin > 0)
                info->addWidget(caption(QCoreApplication::translate("PurchaseFormSheet", "Seuil min. %1").arg(PurchaseStockSnapshot::fmtQty(double(snap.stockMin)))));
            auto* side = columnLayout({corvantaIcon(LucideIcons::plusCircle, 22, purchaseFormAccent())}, 2);
            // Quantity and status are given for the chosen shop, and only for products whose stock
            // is tracked.
            if (snap.trackStock) {
                const double q = snap.qtyAtShop(shopId_);
                side->addWidget(new CorvantaText(snap.statusLabel(q), CorvantaType::font(TypeStyle::caption), QColor::fromRgba(snap.statusColor(q))));
            }
            tile->setLayout(rowLayout({purchaseThumb(purchaseFormText(p.value(u"primary_image_url")), 44), layoutSpace(10),
                                       layoutItem(layoutHost(info), 1), layoutHost(side)},
                                      0, {10, 8, 10, 8}));
            // The row is captured by value, because found_ may be replaced or cleared before or
            // during the click.
            connect(tile, &CorvantaTapBox::clicked, this, [this, p] {
                if (!saving_) addProduct(p);
            });
            results_->addWidget(tile);
        }
        resultsHost_->setVisible(!found_.isEmpty());
    }

    // Builds a labelled field whose typed text is parsed, clamped to 0..upperBound and passed to
    // store. Afterwards only texts and stock panels are updated; calling rebuildLines from here
    // would replace the very field being typed in, losing focus and cursor.
    QWidget* numberField(const QString& name, const QString& label, double value, double upperBound, std::function<void(double)> store) {
        auto* edit = new QLineEdit(PurchaseFormSheet::fieldText(value));
        edit->setObjectName(name);
        edit->setAlignment(Qt::AlignCenter);
        edit->setStyleSheet(CorvantaStyle::searchField());
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Limits typing to digits, dots and commas, which rules out a minus sign and exponents. An
        // empty field is permitted so that a value can be cleared and retyped; the validator
        // belongs to its field.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9.,]*$")), edit));
        // textEdited fires for user input only, so the setText below does not call this handler
        // again.
        connect(edit, &QLineEdit::textEdited, this, [this, edit, upperBound, store](const QString& t) {
            // Typing 120 as a tax rate: v is clamped to 100, and the second reading gives 120,
            // above the bound, so the field is rewritten as "100". Typing exactly 100 reads as 100
            // both times and leaves the text alone, so "100." can still be typed.
            const double v = PurchaseFormSheet::fieldValue(t, upperBound);
            // A rate above its bound is shown as it is stored and sent.
            if (upperBound < kPurchaseFieldMax && v >= upperBound && PurchaseFormSheet::fieldValue(t, kPurchaseFieldMax) > upperBound)
                edit->setText(PurchaseFormSheet::fieldText(upperBound));
            // The draft must be updated first, because refresh and rebuildPanels both read their
            // numbers from lines.
            store(v);
            refresh();
            rebuildPanels();
        });
        // Registered so that refresh can disable the field while the order is being saved.
        lineInputs_ << edit;
        return layoutHost(columnLayout({caption(label), edit}, 4));
    }

    // Returns null when the product is not, or no longer, in the order. The pointer is valid only
    // until lines next changes, as appending or erasing can move the elements, so use it at once
    // and do not store it.
    PurchaseLineDraft* lineOf(qint64 id) {
        for (PurchaseLineDraft& l : lines)
            if (l.productId == id) return &l;
        return nullptr;
    }

    // The stock chips follow the ordered quantity.
    void rebuildPanels() {
        // Only the content of each holder is swapped. The card and its input fields remain, which
        // is what allows this to run on each keystroke. Entries whose draft or widget is gone are
        // skipped.
        for (const auto& [id, holder] : panels_) {
            PurchaseLineDraft* l = lineOf(id);
            if (!l || !holder) continue;
            QLayout* box = holder->layout();
            while (QLayoutItem* it = box->takeAt(0)) {
                if (it->widget()) it->widget()->deleteLater();
                delete it;
            }
            box->addWidget(purchaseStockPanel(l->stock, shopId_, meta_.shops, l->quantity));
        }
    }

    // Recreates the cards from lines, for additions, removals and a change of shop. Field texts
    // come back in the form fieldText gives them, so a pending "2," reappears as "2". Old widgets
    // go through deleteLater since the remove button calls this from its own click.
    void rebuildLines() {
        while (QLayoutItem* it = lines_->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        // The registries refer to the cards being discarded. Left filled, they would have refresh
        // write to labels and fields after their destruction.
        lineTotals_.clear();
        lineInputs_.clear();
        panels_.clear();
        if (lines.isEmpty()) {
            auto* hint = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::blue50), 12));
            hint->setObjectName(QStringLiteral("purchaseFormEmptyLines"));
            auto* text = new CorvantaText(QCoreApplication::translate("PurchaseFormSheet", "Scannez un code-barres ou recherchez un produit, puis touchez une ligne pour l'ajouter."),
                                          CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
            hint->setLayout(rowLayout({corvantaIcon(LucideIcons::info, 16, CorvantaPalette::color(CorvantaPalette::blue600)), layoutSpace(8), layoutItem(text, 1)}, 0,
                                      {12, 10, 12, 10}));
            lines_->addWidget(hint);
            // Still needed with no lines left: it hides the pill and the totals box after the last
            // removal.
            refresh();
            return;
        }
        for (const PurchaseLineDraft& l : lines) {
            // Callbacks below capture this copy of the id. The loop reference l must not be
            // captured, since it points into a list that later changes.
            const qint64 id = l.productId;
            auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
            card->setObjectName(QStringLiteral("purchaseFormLine_%1").arg(id));
            auto* name = new CorvantaText(l.name, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
            name->setMaxLines(2);
            auto* info = columnLayout({name}, 3);
            if (!l.sku.isEmpty()) info->addWidget(caption(l.sku));
            info->addWidget(purchaseStockBadge(l.stock, shopId_));
            // Created empty; the refresh at the end of this method fills in the amount through
            // lineTotals_.
            auto* total = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), purchaseFormAccent());
            total->setObjectName(QStringLiteral("purchaseFormLineTotal_%1").arg(id));
            lineTotals_ << qMakePair(id, total);
            info->addWidget(total);
            auto* remove = corvantaIconButton(LucideIcons::trash2, 18, CorvantaRole::color(CorvantaRole::statusDangerFg), 36,
                                              CorvantaRole::color(CorvantaRole::statusDangerBg), 10);
            remove->setObjectName(QStringLiteral("purchaseFormRemove_%1").arg(id));
            lineInputs_ << remove;
            connect(remove, &QToolButton::clicked, this, [this, id] {
                if (saving_) return;
                // remove_if moves the kept drafts to the front and returns where the leftovers
                // begin; erase then cuts them off. The order of the other lines is preserved.
                lines.erase(std::remove_if(lines.begin(), lines.end(), [id](const PurchaseLineDraft& x) { return x.productId == id; }), lines.end());
                rebuildLines();
            });
            // A lasting holder around the stock panel, so that rebuildPanels can replace the
            // content while the holder keeps its place in the card.
            auto* panel = new QWidget;
            auto* panelBox = new QVBoxLayout(panel);
            panelBox->setContentsMargins(0, 0, 0, 0);
            panelBox->addWidget(purchaseStockPanel(l.stock, shopId_, meta_.shops, l.quantity));
            panels_ << qMakePair(id, QPointer<QWidget>(panel));
            // Quantity and cost are bounded by kPurchaseFieldMax, the tax rate by 100. Each store
            // callback finds its draft again by id and does nothing if the line has gone.
            auto* fields = rowLayout({layoutItem(numberField(QStringLiteral("qty-%1").arg(id), QCoreApplication::translate("PurchaseFormSheet", "Qté commandée"), l.quantity, kPurchaseFieldMax,
                                                             [this, id](double v) {
                                                                 if (auto* x = lineOf(id)) x->quantity = v;
                                                             }),
                                                 1),
                                      layoutItem(numberField(QStringLiteral("cost-%1").arg(id), QCoreApplication::translate("PurchaseFormSheet", "Coût unit."), l.unitCost, kPurchaseFieldMax,
                                                             [this, id](double v) {
                                                                 if (auto* x = lineOf(id)) x->unitCost = v;
                                                             }),
                                                 1),
                                      layoutItem(numberField(QStringLiteral("tax-%1").arg(id), QStringLiteral("TVA %"), l.taxRate, 100,
                                                             [this, id](double v) {
                                                                 if (auto* x = lineOf(id)) x->taxRate = v;
                                                             }),
                                                 1)},
                                     8);
            auto* top = rowLayout({purchaseThumb(l.imageUrl, 52), layoutSpace(10), layoutItem(layoutHost(info), 1), remove});
            card->setLayout(columnLayout({layoutHost(top), panel, layoutHost(fields)}, 8, {12, 12, 12, 12}));
            lines_->addWidget(card);
        }
        // Fills the new line totals and applies the current enabled state to the inputs just
        // created, which would otherwise be editable during a save.
        refresh();
    }

    // Runs the typed search, started by Enter or the search button. The guard matters for Enter,
    // which does not pass through the busy check of the icon button.
    void searchProducts() {
        if (saving_ || searching_) return;
        const QString query = search_->text().trimmed();
        // The length is measured after trimming, so " a " counts as one character. Old results are
        // dropped too, so that they do not appear to answer the refused query.
        if (query.size() < 2) {
            found_.clear();
            rebuildResults();
            return setError(QCoreApplication::translate("PurchaseFormSheet", "Saisissez au moins 2 caractères"));
        }
        setError({});
        setSearching(true);
        // Asks for at most ten products sorted by name, without the list statistics, which the
        // tiles do not use.
        ProductsListRequest r;
        r.filters.q = query;
        r.filters.sort = QStringLiteral("name");
        r.perPage = 10;
        r.withStats = false;
        QPointer<PurchaseFormContent> self(this);
        ProductsApi::fetchProductsListWithError(r, this, [self](FetchResult<ProductsListResult> res) {
            if (!self) return;
            self->setSearching(false);
            // Absent data means the request failed, which is kept apart from a successful answer
            // with no rows: the first shows the received error or a generic one, the second the
            // "not found" text.
            if (!res.data) {
                self->found_.clear();
                self->rebuildResults();
                const QString e = res.error.value_or(QString());
                return self->setError(e.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Recherche impossible") : e);
            }
            self->found_ = res.data->data;
            self->rebuildResults();
            if (self->found_.isEmpty()) self->setError(QCoreApplication::translate("PurchaseFormSheet", "Aucun produit trouvé"));
        });
    }

    // Two questions in a row: how to scan, then the scan itself. Cancelling either, or a blank
    // code, leaves the form as it was. The form is checked again at each step because it may close
    // while a scan screen is open.
    void scanProduct() {
        if (saving_ || searching_) return;
        QPointer<PurchaseFormContent> self(this);
        ScanChoiceSheet::show(this, [self](std::optional<ScanCaptureMode> mode) {
            if (!self || !mode) return;
            ScanFlow::scanWithMode(self, *mode, [self](std::optional<QString> code) {
                if (!self || !code || code->trimmed().isEmpty()) return;
                self->resolveCode(code->trimmed());
            });
        });
    }

public:
    // A scanned text: the product whose code it is, else a choice among those found.
    void resolveCode(const QString& code) {
        // The list is searched with the cleaned query, while the product match and the barcode
        // lookup further down use the code as scanned. Keep the two apart when changing this.
        const QString query = ScanQueryHelper::fromScannedValue(code);
        if (query.isEmpty()) return setError(QCoreApplication::translate("PurchaseFormSheet", "Code scanné invalide"));
        setError({});
        setSearching(true);
        ProductsListRequest r;
        r.filters.q = query;
        r.filters.sort = QStringLiteral("name");
        r.perPage = 12;
        r.withStats = false;
        QPointer<PurchaseFormContent> self(this);
        ProductsApi::fetchProductsListWithError(r, this, [self, code](FetchResult<ProductsListResult> res) {
            if (!self) return;
            // A failed list request is treated like an empty one, so the barcode lookup still gets
            // its chance.
            const QList<QJsonObject> found = res.data ? res.data->data : QList<QJsonObject>{};
            if (!found.isEmpty()) {
                self->setSearching(false);
                if (const auto match = PosScanHelper::findProduct(found, code)) return self->addProduct(*match);
                // No product carries this code: the user picks, nothing is added blindly.
                self->found_ = found;
                // The candidates are also shown as tiles, so they remain available if the choice
                // sheet is dismissed. Adding one clears them again.
                self->rebuildResults();
                self->chooseAmong(found);
                return;
            }
            // Reached only when the list search returned nothing. searching_ is still on, so the
            // form stays blocked for search and scan across both requests until this second answer
            // clears it.
            CodesApi::fetchBarcodeLookup(code, self, [self](FetchResult<QJsonObject> lookup) {
                if (!self) return;
                self->setSearching(false);
                if (!lookup.data) {
                    const QString e = lookup.error.value_or(QString());
                    return self->setError(e.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Aucun produit trouvé pour ce code") : e);
                }
                // toObject gives an empty object for null or any other kind, so reading p is
                // harmless before the check. An answer without an existing product, or with one
                // lacking an id, counts as not found.
                const QJsonValue existing = lookup.data->value(u"existing_product");
                const QJsonObject p = existing.toObject();
                if (!existing.isObject() || !p.contains(u"id") || p.value(u"id").isNull())
                    return self->setError(QCoreApplication::translate("PurchaseFormSheet", "Aucun produit trouvé pour ce code"));
                self->addProduct(p);
            });
        });
    }

    // Single entry for tiles, scans and the choice sheet. A row without a usable id is ignored,
    // and a product already ordered gives a notice instead of a second line. A complete row is
    // added at once; otherwise the detail is fetched first.
    void addProduct(const QJsonObject& map) {
        auto line = PurchaseLineDraft::fromProduct(map);
        if (!line) return;
        if (lineOf(line->productId)) {
            CorvantaSnackBar::show(this, QCoreApplication::translate("PurchaseFormSheet", "Produit déjà dans la commande"), {4000, {}});
            return;
        }
        const QJsonValue byShop = map.value(u"stock_by_shop");
        const bool hasBreakdown = byShop.isArray() && !byShop.toArray().isEmpty();
        // The detail is needed for a missing picture, or for tracked stock without a per-shop
        // breakdown. A row with a picture and untracked stock is added without another request;
        // the same row with tracked stock and an empty stock_by_shop array is not.
        const bool needsDetail = line->imageUrl.isEmpty() || (ProductsParse::flag(map.value(u"track_stock")) && !hasBreakdown);
        // The confirmation uses the name from the row the user picked, even if the detail brings a
        // different one.
        const QString shown = purchaseFormText(map.value(u"name"));
        if (!needsDetail) return appendLine(*line, shown);
        QPointer<PurchaseFormContent> self(this);
        // The lambda owns a copy of the first draft and is mutable so that it can replace it. If
        // the detail request fails, that first draft is added as it stands.
        ProductsApi::fetchProductDetailRaw(line->productId, this, [self, map, line = *line, shown](std::optional<QJsonObject> detail) mutable {
            if (!self) return;
            if (detail && detail->value(u"product").isObject()) {
                QJsonObject merged = map;
                const QJsonObject product = detail->value(u"product").toObject();
                // Detail values overwrite those of the row, and keys found only in the row
                // survive: {id, sku, name} merged with {name, stock_by_shop} keeps id and sku, and
                // takes the other two from the detail.
                for (auto it = product.begin(); it != product.end(); ++it) merged.insert(it.key(), it.value());
                if (auto again = PurchaseLineDraft::fromProduct(merged)) {
                    // A null picture in the detail would overwrite the one from the row during the
                    // merge, so the earlier address is put back.
                    const QString before = line.imageUrl;
                    line = *again;
                    if (!merged.contains(u"primary_image_url") || merged.value(u"primary_image_url").isNull()) line.imageUrl = before;
                }
            }
            // Two answers for one product (a double tap) add one line.
            if (self->lineOf(line.productId)) return;
            self->appendLine(line, shown);
        });
    }

private:
    // The only place where a line is added; callers have already ruled out a duplicate. Results
    // and search text are cleared to leave the field ready for the next scan. Clearing starts no
    // search, since only Enter is connected.
    void appendLine(const PurchaseLineDraft& line, const QString& shownName) {
        lines << line;
        found_.clear();
        search_->clear();
        setError({});
        rebuildResults();
        rebuildLines();
        CorvantaSnackBar::show(this, QCoreApplication::translate("PurchaseFormSheet", "Ajouté : ") + (shownName.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Produit") : shownName), {4000, {}});
    }

    // Option values are positions in found, not product ids. The list is captured by value, so a
    // position still means the same product if found_ changes while the sheet is open. Dismissal
    // gives no position and adds nothing.
    void chooseAmong(const QList<QJsonObject>& found) {
        QList<CorvantaSelectOption<int>> options;
        for (int i = 0; i < found.size(); ++i)
            options << CorvantaSelectOption<int>{i, purchaseFormText(found[i].value(u"name")), purchaseFormText(found[i].value(u"sku")),
                                                 LucideIcons::package};
        QPointer<PurchaseFormContent> self(this);
        showCorvantaSelectSheet<int>(this, purchaseFormAccent(), options, std::nullopt, QCoreApplication::translate("PurchaseFormSheet", "Choisir un produit"),
                                     [self, found](std::optional<int> i) {
                                         if (self && i && *i >= 0 && *i < found.size()) self->addProduct(found.at(*i));
                                     });
    }

    // Validates, locks the form, copies it into the request fields and submits. Nothing typed is
    // discarded before the answer, so a failed attempt can be corrected and sent again.
    void save() {
        if (saving_) return;
        if (const auto problem = PurchaseFormSheet::check(supplierId_, lines)) return setError(*problem);
        // Set before refresh, which derives the disabled fields and the button text from it. The
        // lock on the route covers ways of closing that do not go through the close button.
        saving_ = true;
        setError({});
        route_->setCloseLocked(true);
        refresh();
        PurchaseOrderFields f;
        f.supplierId = *supplierId_;
        // With no shop chosen the field is left unset, so the 0 of the select field does not end
        // up in the request.
        if (shopId_ && *shopId_ >= 1) f.shopId = shopId_;
        // The order is dated today by the local clock of the device, at the moment of saving.
        f.orderDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        f.expectedDate = expectedDate_.trimmed();
        f.notes = notes_->toPlainText().trimmed();
        f.items = PurchaseFormSheet::items(lines);
        QPointer<PurchaseFormContent> self(this);
        QPointer<QWidget> opener(parentWidget());
        // An order left with its outcome unknown, in this sheet or one closed
        // since, is asked about first and its key reused: never two orders.
        auto send = [f, rx = this](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
            // The fields were copied into the lambda, so this request does not depend on the
            // widgets. The key comes from UnresolvedWrites and must be passed on unchanged, since
            // it is what ties a repeated attempt to the earlier one.
            PurchasesApi::createPurchaseOrder(f, rx, std::move(answered), key);
        };
        UnresolvedWrites::submitOn(MoneyWriteTarget::newDocument("purchase-order"), this, send, [self](ApiActionResult r) {
            if (!self) return;
            // Flag and lock are released for both outcomes, and before close is called on the
            // route.
            self->saving_ = false;
            self->route_->setCloseLocked(false);
            if (r.success) {
                const QString m = r.message.value_or(QString());
                // The message is shown over the window instead of the form, because the form
                // closes right after it.
                QWidget* over = self->window();
                CorvantaSnackBar::show(over, m.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Commande créée") : m);
                self->route_->close(true);
                return;
            }
            // Makes the form editable again after a failure, with supplier, lines and notes as
            // they were.
            self->refresh();
            const QString e = r.error.value_or(QString());
            self->setError(e.isEmpty() ? QCoreApplication::translate("PurchaseFormSheet", "Erreur lors de la création") : e);
        });
    }

public:
    // Drafts in display order, at most one per product id. After changing the set of lines call
    // rebuildLines; after changing only values, refresh and rebuildPanels are enough.
    QList<PurchaseLineDraft> lines;

private:
    CorvantaModalRoute* route_;
    QString currency_;
    PurchasesMeta meta_;
    // Empty until the user picks a supplier; check refuses the order until then.
    std::optional<qint64> supplierId_;
    // Empty means the whole company. A set value is at least 1.
    std::optional<qint64> shopId_;
    QString expectedDate_;
    // Rows of the latest search or ambiguous scan, as shown in the tiles; cleared when a line is
    // added or a search fails.
    QList<QJsonObject> found_;
    bool saving_ = false;
    bool searching_ = false;
    CorvantaText* pill_;
    QToolButton* close_;
    CorvantaSelectField<qint64>* supplier_;
    CorvantaSelectField<qint64>* shop_;
    CorvantaDateField* date_;
    QPlainTextEdit* notes_;
    QLineEdit* search_;
    PurchaseIconButton* scan_;
    PurchaseIconButton* find_;
    CorvantaProgressRing* progress_;
    QWidget* resultsHost_;
    QVBoxLayout* results_;
    QWidget* linesHost_;
    QVBoxLayout* lines_;
    CorvantaBox* totals_;
    CorvantaText* subtotal_;
    CorvantaText* tax_;
    CorvantaText* total_;
    QWidget* taxRow_;
    CorvantaText* error_;
    CorvantaBox* errorBox_;
    CorvantaButton* submit_;
    // Plain pointers to labels owned by the cards, so this list must be emptied whenever the cards
    // are discarded. The same holds for lineInputs_.
    QList<QPair<qint64, CorvantaText*>> lineTotals_;
    QList<QPair<qint64, QPointer<QWidget>>> panels_;
    QList<QWidget*> lineInputs_;
};

} // namespace

// Symbol and meta are copied into the builder, so the caller's references need not outlive this
// call. The target name "purchase-order" must stay identical to the one in save, as it links an
// order of unknown outcome to the answer given when the sheet closes.
CorvantaModalRoute* PurchaseFormSheet::openCreate(QWidget* context, const QString& currencySymbol, const PurchasesMeta& meta,
                                                  std::function<void(std::optional<bool>)> done) {
    // Closed while the order's outcome is unknown, the sheet answers as after
    // a saved one: the orders behind are read again.
    return Sheet::open<bool>(
        context, Sheet::Kind::form, 720,
        [currencySymbol, meta](CorvantaModalRoute* route) -> QWidget* { return new PurchaseFormContent(route, currencySymbol, meta); },
        UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("purchase-order"), std::move(done)));
}
