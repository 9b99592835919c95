/*
 * Lets a user return part or all of one sale: it loads what can still be returned, gathers
 * quantities, reason, refund method and restocking, then records the return after a confirmation.
 * Taps on the form change a few shared fields of the sheet's content widget, and one refresh
 * redraws the line cards, chips, recap and submit button from them. Submitting goes from a check
 * that something is selected, through the confirm dialog, to a keyed write that reuses the key of
 * an earlier return whose outcome is unknown. Clamping, refund sums, request items and labels are
 * kept in SaleReturnFormSheet functions that touch no widget. The form has to be built before a
 * refresh can have any effect.
 */
#include "app/pages/sales/sale_return_form_sheet.h"
#include "services/values/money.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/pages/sales/sales_labels.h"
#include "app/kit/chip.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/sale_returns_api.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_parse.h"
#include "services/printing/thermal_printer_service.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <cmath>

namespace {

// A reason the user can pick: the code is what goes to createSaleReturn and into the chip's object
// name, the label is what the chip shows.
struct SaleReturnReason {
    const char16_t* code;
    Tr3 label;
};
// Built on the first call and kept for the life of the program. The list order is the chip order,
// and reason_ starts as one of these codes, so renaming "customer_request" here without changing
// that default would leave no chip selected at first.
const QList<SaleReturnReason>& saleReturnReasons() {
    static const QList<SaleReturnReason> r = {
        {u"customer_request", Tr3("SaleReturnFormSheet", "Demande client")},
        {u"defect", Tr3("SaleReturnFormSheet", "Produit défectueux")},
        {u"wrong_item", Tr3("SaleReturnFormSheet", "Mauvais article")},
        {u"other", Tr3("SaleReturnFormSheet", "Autre")},
    };
    return r;
}

// The id that ties a line to its entry in quantities_, its widgets and its request item. All three
// go through this function, so they agree on the key.
qint64 saleReturnLineId(const QJsonObject& line) { return ProductsParse::integer(line.value(u"sale_item_id")); }
double saleReturnNumber(const QJsonObject& o, const char* key) { return ProductsParse::decimal(o.value(QLatin1String(key))); }

// The shortest decimal text, always with a fraction ("2" is "2.0").
// A quantity as the interface writes numbers: "2", "1,5" in French.
QString saleReturnShort(double v) { return QLocale().toString(v, 'g', 15); }
// Whole quantities lose their decimals, others show one: 2.0 gives "2", 1.5 gives "1.5". It serves
// the stepper display; the stored quantity is not rounded by it.
QString saleReturnQtyText(double v) { return v == std::floor(v) ? QString::number(qint64(v)) : QString::number(v, 'f', 1); }

CorvantaText* saleReturnText(const QString& t, TypeStyle style, QColor color) {
    auto* x = new CorvantaText(t, CorvantaType::font(style), color);
    return x;
}

// The sheet's content, and the owner of the form's state. It starts on the spinner, then moves
// either to a message or to the form once the eligible lines arrive. Event handlers change the
// state fields first and then call refresh(), which is where the widgets catch up; a new control
// should follow the same order.
class SaleReturnContent : public QWidget {
public:
    SaleReturnContent(CorvantaModalRoute* route, qint64 saleId) : route_(route), saleId_(saleId) {
        setObjectName(QStringLiteral("saleReturnSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::md, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::smPlus);
        // Header.
        auto* title = saleReturnText(Tr3("SaleReturnFormSheet", "Retour vente").text(), TypeStyle::title2,
                                     CorvantaRole::color(CorvantaRole::textPrimary));
        title->setObjectName(QStringLiteral("saleReturnTitle"));
        subtitle_ = saleReturnText(Tr3("SaleReturnFormSheet", "Chargement…").text(), TypeStyle::caption,
                                   CorvantaRole::color(CorvantaRole::textMuted));
        subtitle_->setObjectName(QStringLiteral("saleReturnSubtitle"));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("saleReturnClose"));
        // Leaves without a value, unlike the close(true) that follows a recorded return, so
        // whoever opened the sheet can tell the two apart.
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });
        col->addLayout(rowLayout({corvantaIcon(LucideIcons::undo2, 22, CorvantaPalette::color(CorvantaPalette::red500)), layoutSpace(10),
                                  layoutItem(layoutHost(columnLayout({title, subtitle_})), 1), close}));
        // Body: spinner, message, or the form.
        stack_ = new QStackedWidget;
        auto* spinner = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(32, 3, CorvantaPalette::color(CorvantaPalette::indigo600)), 0, Qt::AlignCenter),
                                                 layoutStretch()}));
        message_ = saleReturnText({}, TypeStyle::body, CorvantaRole::color(CorvantaRole::textMuted));
        message_->setObjectName(QStringLiteral("saleReturnMessage"));
        message_->setAlignment(Qt::AlignHCenter);
        auto* messagePage = layoutHost(columnLayout({layoutStretch(), message_, layoutStretch()}, 0, {12, 24, 12, 24}));
        scroll_ = new QScrollArea;
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The order of these three additions matters: the first page, the spinner, is the one a
        // QStackedWidget shows at first, and showMessage() picks the message page by its index 1.
        stack_->addWidget(spinner);
        stack_->addWidget(messagePage);
        stack_->addWidget(scroll_);
        stack_->setMinimumHeight(220);
        col->addWidget(stack_, 1);
        submit_ = new CorvantaButton({}, CorvantaButton::Look::filled, CorvantaPalette::color(CorvantaPalette::red500));
        submit_->setObjectName(QStringLiteral("saleReturnSubmit"));
        submit_->setMetrics(52, CorvantaShape::control, CorvantaFontSize::headline, QFont::Bold);
        submit_->setLeadingIcon(LucideIcons::check, 18);
        // Stays hidden until loaded() has lines to offer, so nothing can be submitted from the
        // spinner or message page.
        submit_->hide();
        connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
        col->addWidget(submit_);
        // Comes last because the answer writes to subtitle_, stack_, message_ and submit_, which
        // must all exist by then.
        load();
    }

private:
    // The answer arrives later, when the sheet may already be closed. The QPointer turns null when
    // the widget is destroyed, so a late answer is dropped instead of touching freed memory.
    void load() {
        QPointer<SaleReturnContent> self(this);
        SaleReturnsApi::fetchSaleReturnEligible(saleId_, this, [self](SaleReturnEligibleResult r) {
            if (!self) return;
            self->loaded(r);
        });
    }
    // Takes the answer in a fixed order: failure first, then the state fields, then the check for
    // an empty list, and the widgets last, since buildForm() reads sale_, symbol_, lines_ and
    // methods_.
    void loaded(const SaleReturnEligibleResult& r) {
        if (!r.data) {
            const QString e = r.error.value_or(QString());
            // A failure without text still has to tell the user something, so an empty error falls
            // back to a general message.
            showMessage(e.isEmpty() ? Tr3("SaleReturnFormSheet", "Impossible de charger").text() : e);
            return;
        }
        const QJsonObject& data = *r.data;
        const QJsonValue sale = data.value(u"sale");
        // Without a sale object sale_ stays empty and the form is built without its summary card;
        // the lines alone are enough to record a return.
        if (sale.isObject()) sale_ = sale.toObject();
        const QJsonValue symbol = data.value(u"currency_symbol");
        // A missing or null symbol becomes an empty one, and fmt() then prints bare numbers with
        // no trailing space.
        symbol_ = symbol.isUndefined() || symbol.isNull() ? QString() : ApiRead::text(symbol).value_or(QString());
        lines_ = ApiRead::objectList(data, QStringLiteral("items"));
        methods_ = SaleReturnFormSheet::offeredMethods(data);
        method_ = SaleReturnFormSheet::initialMethod(methods_);
        // Starts every line at 0, so nothing is returned until the user picks it. Entries are
        // keyed by sale_item_id: two lines with the same id would share one quantity.
        for (const QJsonObject& l : lines_) quantities_.insert(saleReturnLineId(l), 0);
        if (sale_) subtitle_->setText(Tr3("SaleReturnFormSheet", "Vente ").text() + ApiRead::text(sale_->value(u"sale_number")).value_or(QString()));
        // Checked before the form is built. recapItems_ then stays null, which keeps refresh()
        // without effect on this path.
        if (lines_.isEmpty()) {
            showMessage(Tr3("SaleReturnFormSheet", "Aucun article restant à retourner").text());
            return;
        }
        buildForm();
        stack_->setCurrentWidget(scroll_);
        submit_->show();
        // The cards, recap rows and submit button are created with empty texts; this first refresh
        // fills them and disables the button while all quantities are 0.
        refresh();
    }
    // Ends the flow for this sheet: the submit button is hidden as well, because the message page
    // has no form behind it to send.
    void showMessage(const QString& text) {
        message_->setText(text);
        stack_->setCurrentIndex(1);
        submit_->hide();
    }

    QWidget* sectionTitle(const Tr3& t) {
        return saleReturnText(t.text(), TypeStyle::bodyStrong, CorvantaRole::color(CorvantaRole::textPrimary));
    }

    // Called once, from loaded(). It creates the widgets and stores pointers to those that change
    // later; their changing texts and states are left to refresh().
    void buildForm() {
        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(0, 0, CorvantaSpace::s, 0);
        col->setSpacing(CorvantaSpace::smPlus);
        const QColor amber = CorvantaPalette::color(CorvantaPalette::amber500), red = CorvantaPalette::color(CorvantaPalette::red500);
        if (sale_) {
            // Dereferences sale_, so it may be used only inside this branch. The amounts are those
            // of the loaded sale and do not move with the quantities being chosen.
            const auto value = [this](const Tr3& label, const char* key, QColor color, const QString& name) {
                auto* v = saleReturnText(SaleReturnFormSheet::fmt(saleReturnNumber(*sale_, key), symbol_), TypeStyle::bodyStrong, color);
                v->setObjectName(name);
                return layoutHost(columnLayout({saleReturnText(label.text(), TypeStyle::caption, CorvantaRole::color(CorvantaRole::textMuted)), v}));
            };
            auto* row = new QHBoxLayout;
            row->addWidget(value(Tr3("SaleReturnFormSheet", "Total vente"), "total", CorvantaRole::color(CorvantaRole::textPrimary),
                                 QStringLiteral("saleReturnSaleTotal")), 1);
            row->addWidget(value(Tr3("SaleReturnFormSheet", "Déjà retourné"), "refunded_total", amber,
                                 QStringLiteral("saleReturnRefunded")), 1);
            row->addWidget(value(Tr3("SaleReturnFormSheet", "Net actuel"), "net_total", CorvantaRole::color(CorvantaRole::textPrimary),
                                 QStringLiteral("saleReturnNet")), 1);
            // A fully paid sale shows three amounts; the fourth column appears only when something
            // is still due.
            if (saleReturnNumber(*sale_, "remaining_due") > 0)
                row->addWidget(value(Tr3("SaleReturnFormSheet", "Reste dû"), "remaining_due", red, QStringLiteral("saleReturnDue")), 1);
            auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
            card->setObjectName(QStringLiteral("saleReturnSummary"));
            row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
            card->setLayout(row);
            col->addWidget(card);
        }
        // Reasons.
        col->addWidget(sectionTitle(Tr3("SaleReturnFormSheet", "Motif")));
        QList<QWidget*> reasonChips;
        for (const SaleReturnReason& r : saleReturnReasons()) {
            const QString code = QString::fromUtf16(r.code);
            auto* chip = new KitChip(r.label, [this, code] {
                // A tap that comes while a return is being sent must not change the reason shown,
                // since the request already carries the earlier one. refresh() also turns taps
                // off, so this is a second guard.
                if (saving_) return;
                reason_ = code;
                refresh();
            }, CorvantaPalette::red500);
            chip->setObjectName(QStringLiteral("saleReturnReason_") + code);
            reasonChips_.insert(code, chip);
            reasonChips << chip;
        }
        col->addWidget(new AdaptiveWrapGrid(reasonChips, 150, 8, 8));
        notes_ = new QPlainTextEdit;
        notes_->setTabChangesFocus(true);
        notes_->setObjectName(QStringLiteral("saleReturnNotes"));
        notes_->setPlaceholderText(Tr3("SaleReturnFormSheet", "Notes (optionnel)").text());
        notes_->setFixedHeight(64);
        col->addWidget(notes_);
        // Lines.
        auto* all = new QPushButton(Tr3("SaleReturnFormSheet", "Tout sélectionner").text());
        all->setObjectName(QStringLiteral("saleReturnSelectAll"));
        all->setFlat(true);
        all->setCursor(Qt::PointingHandCursor);
        // Puts each line at its full remaining quantity. Passing the same number as value and
        // limit makes the clamp raise a negative remainder to 0 and leave the others as they are.
        connect(all, &QPushButton::clicked, this, [this] {
            for (const QJsonObject& l : lines_) {
                const double remaining = saleReturnNumber(l, "quantity_remaining");
                quantities_[saleReturnLineId(l)] = SaleReturnFormSheet::clampQuantity(remaining, remaining);
            }
            refresh();
        });
        col->addLayout(rowLayout({layoutItem(sectionTitle(Tr3("SaleReturnFormSheet", "Articles achetés")), 1), all}));
        for (const QJsonObject& l : lines_) col->addWidget(lineCard(l));
        // Refund methods.
        col->addWidget(sectionTitle(Tr3("SaleReturnFormSheet", "Restitution")));
        auto* methods = new QWidget;
        auto* flow = new WrapFlowLayout(8, 8, methods);
        for (const QString& m : methods_) {
            // refundLabel() has already returned display text, so it is wrapped as untranslated
            // instead of being looked up a second time.
            auto* chip = new KitChip(Tr3::untranslated(SaleReturnFormSheet::refundLabel(m)), [this, m] {
                if (saving_) return;
                method_ = m;
                // An error shown for the previous choice no longer applies once another method is
                // picked.
                error_.reset();
                refresh();
            });
            chip->setObjectName(QStringLiteral("saleReturnMethod_") + m);
            methodChips_.insert(m, chip);
            flow->addWidget(chip);
        }
        col->addWidget(methods);
        // Restock.
        restock_ = new QCheckBox(Tr3("SaleReturnFormSheet", "Réintégrer au stock").text());
        restock_->setObjectName(QStringLiteral("saleReturnRestock"));
        // Set before the connection below, so the default state raises no refresh while the recap
        // is still missing.
        restock_->setChecked(true);
        connect(restock_, &QCheckBox::toggled, this, [this] { refresh(); });
        col->addWidget(restock_);
        col->addWidget(saleReturnText(Tr3("SaleReturnFormSheet", "Les quantités retournées seront ajoutées à l'inventaire")
                                          .text(),
                                      TypeStyle::caption, CorvantaRole::color(CorvantaRole::textMuted)));
        // Recap.
        auto* recap = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        recap->setObjectName(QStringLiteral("saleReturnRecap"));
        auto* rc = new QVBoxLayout(recap);
        rc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        rc->addWidget(sectionTitle(Tr3("SaleReturnFormSheet", "Récapitulatif")));
        // Adds a label with an empty value beside it and returns the value, so that refresh() can
        // fill it in later.
        const auto recapRow = [rc](const Tr3& label, const QString& name) {
            auto* v = saleReturnText({}, TypeStyle::bodyStrong, CorvantaRole::color(CorvantaRole::textPrimary));
            v->setObjectName(name);
            rc->addLayout(rowLayout({layoutItem(saleReturnText(label.text(), TypeStyle::body, CorvantaRole::color(CorvantaRole::textMuted)), 1), v}));
            return v;
        };
        recapItems_ = recapRow(Tr3("SaleReturnFormSheet", "Articles"), QStringLiteral("saleReturnRecapItems"));
        recapAmount_ = recapRow(Tr3("SaleReturnFormSheet", "Montant remboursé"), QStringLiteral("saleReturnRecapAmount"));
        recapMethod_ = recapRow(Tr3("SaleReturnFormSheet", "Mode"), QStringLiteral("saleReturnRecapMethod"));
        recapStock_ = recapRow(Tr3("SaleReturnFormSheet", "Stock"), QStringLiteral("saleReturnRecapStock"));
        rc->addWidget(saleReturnText(Tr3("SaleReturnFormSheet", "Le reçu et le détail vente seront mis à jour automatiquement.")
                                         .text(),
                                     TypeStyle::caption, CorvantaRole::color(CorvantaRole::textSubtle)));
        col->addWidget(recap);
        errorText_ = saleReturnText({}, TypeStyle::bodyStrong, red);
        errorText_->setObjectName(QStringLiteral("saleReturnError"));
        errorText_->hide();
        col->addWidget(errorText_);
        col->addStretch();
        // Hands the whole form to the scroll area, which owns it from here. The pointers kept in
        // the fields stay valid as long as this widget is not replaced.
        scroll_->setWidget(body);
    }

    // Builds the card of one line and registers its changing parts in lineWidgets_. Quantity, line
    // total and button states stay blank here until refresh() runs.
    QWidget* lineCard(const QJsonObject& l) {
        const qint64 id = saleReturnLineId(l);
        const double remaining = saleReturnNumber(l, "quantity_remaining");
        auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        card->setObjectName(QStringLiteral("saleReturnLine_%1").arg(id));
        const QJsonValue n = l.value(u"product_name");
        // A missing or null name gets the general label, while a name that is present but empty
        // stays empty.
        const QString name = n.isUndefined() || n.isNull() ? Tr3("SaleReturnFormSheet", "Article").text() : ApiRead::text(n).value_or(QString());
        auto* lineTotal = saleReturnText({}, TypeStyle::bodyStrong, CorvantaPalette::color(CorvantaPalette::orange500));
        lineTotal->setObjectName(QStringLiteral("saleReturnLineTotal"));
        auto* minus = new QToolButton;
        minus->setObjectName(QStringLiteral("saleReturnMinus"));
        minus->setText(QStringLiteral("−"));
        auto* qty = saleReturnText({}, TypeStyle::bodyStrong, CorvantaRole::color(CorvantaRole::textPrimary));
        qty->setObjectName(QStringLiteral("saleReturnQty"));
        qty->setMinimumWidth(36);
        qty->setAlignment(Qt::AlignHCenter);
        auto* plus = new QToolButton;
        plus->setObjectName(QStringLiteral("saleReturnPlus"));
        plus->setText(QStringLiteral("+"));
        auto* max = new QPushButton(Tr3("SaleReturnFormSheet", "Max").text());
        max->setObjectName(QStringLiteral("saleReturnMax"));
        max->setFlat(true);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(minus), static_cast<QAbstractButton*>(plus), static_cast<QAbstractButton*>(max)})
            b->setCursor(Qt::PointingHandCursor);
        // The quantity is read from quantities_ at the moment of the click, while the limit is
        // captured when the card is built. Steps are whole units and setQty() cuts off the excess:
        // with 2.5 remaining, plus goes 0, 1, 2, 2.5, and minus from there goes 1.5, 0.5, 0.
        connect(minus, &QToolButton::clicked, this, [this, id, remaining] { setQty(id, quantities_.value(id) - 1, remaining); });
        connect(plus, &QToolButton::clicked, this, [this, id, remaining] { setQty(id, quantities_.value(id) + 1, remaining); });
        connect(max, &QPushButton::clicked, this, [this, id, remaining] { setQty(id, remaining, remaining); });
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
        col->setSpacing(CorvantaSpace::xs);
        col->addLayout(rowLayout({layoutItem(saleReturnText(name, TypeStyle::bodyStrong, CorvantaRole::color(CorvantaRole::textPrimary)), 1), lineTotal}));
        col->addWidget(saleReturnText(Tr3("SaleReturnFormSheet", "Acheté : ").text() + saleReturnShort(saleReturnNumber(l, "quantity_sold")) +
                                          Tr3("SaleReturnFormSheet", " · Restant : ").text() + saleReturnShort(remaining),
                                      TypeStyle::caption, CorvantaRole::color(CorvantaRole::textMuted)));
        col->addWidget(saleReturnText(Tr3("SaleReturnFormSheet", "Prix unit. retour : ").text() +
                                          SaleReturnFormSheet::fmt(saleReturnNumber(l, "unit_refund"), symbol_),
                                      TypeStyle::caption, CorvantaRole::color(CorvantaRole::textMuted)));
        col->addLayout(rowLayout({minus, qty, plus, layoutSpace(8), max, layoutStretch()}));
        // Limit and unit refund are stored already parsed, so refresh() can work out button states
        // and totals without going back to the JSON.
        lineWidgets_.insert(id, LineWidgets{card, minus, plus, qty, lineTotal, remaining, saleReturnNumber(l, "unit_refund")});
        return card;
    }

    // The way in for the minus, plus and max buttons. It clamps before storing, so a step past
    // either end settles on the limit, and it clears the last error because the selection has
    // changed.
    void setQty(qint64 id, double value, double remaining) {
        quantities_[id] = SaleReturnFormSheet::clampQuantity(value, remaining);
        error_.reset();
        refresh();
    }

    // Counts lines, not units: quantities of 2, 0 and 0.5 give 2. The recap, the confirmation text
    // and the submit button's state rest on this count.
    int selectedLines() const {
        int n = 0;
        for (double q : quantities_) n += q > 0 ? 1 : 0;
        return n;
    }

    // Redraws everything that depends on the state fields, and changes none of them. It can be
    // called again at no harm after any change.
    void refresh() {
        // The recap is built after the chips, line cards and restock box, so a null here means the
        // form is not ready and the pointers used below may still be null.
        if (!recapItems_) return;
        for (auto it = lineWidgets_.begin(); it != lineWidgets_.end(); ++it) {
            const double q = quantities_.value(it.key());
            it->qty->setText(saleReturnQtyText(q));
            it->minus->setEnabled(q > 0);
            it->plus->setEnabled(q < it->remaining);
            // Quantity times unit refund, whatever the method: 2 at 15 shows 30 even with
            // "no_refund" chosen, while the recap and the submit button then show 0.
            it->total->setText(q > 0 ? SaleReturnFormSheet::fmt(q * it->unit, symbol_) : QString());
            // A selected line stands out by a thicker orange border; at 0 it returns to the thin
            // neutral one.
            it->card->setDecoration(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14)
                                        .withBorder(q > 0 ? CorvantaPalette::color(CorvantaPalette::orange500) : CorvantaRole::color(CorvantaRole::borderSubtle), q > 0 ? 2 : 1));
        }
        for (auto it = reasonChips_.begin(); it != reasonChips_.end(); ++it) {
            // Comparing each key with the one stored code makes the chips a single choice, with no
            // need to deselect the previous chip by hand.
            it.value()->setSelected(it.key() == reason_);
            it.value()->setTapEnabled(!saving_);
        }
        for (auto it = methodChips_.begin(); it != methodChips_.end(); ++it) {
            it.value()->setSelected(it.key() == method_);
            it.value()->setTapEnabled(!saving_);
        }
        restock_->setEnabled(!saving_);
        const int n = selectedLines();
        const double refund = SaleReturnFormSheet::refundPreview(lines_, quantities_, method_);
        recapItems_->setText(QString::number(n) + (n == 1 ? Tr3("SaleReturnFormSheet", " ligne") : Tr3("SaleReturnFormSheet", " lignes")).text());
        recapAmount_->setText(SaleReturnFormSheet::fmt(refund, symbol_));
        recapMethod_->setText(SaleReturnFormSheet::refundLabel(method_));
        recapStock_->setText(restock_->isChecked() ? Tr3("SaleReturnFormSheet", "Réintégré").text()
                                                   : Tr3("SaleReturnFormSheet", "Non réintégré").text());
        errorText_->setVisible(error_.has_value());
        errorText_->setText(error_.value_or(QString()));
        submit_->setBusy(saving_);
        // Depends on the number of lines rather than on the amount, so a return without refund,
        // where the amount is 0, can still be sent.
        submit_->setEnabled(!saving_ && n > 0);
        submit_->setText(saving_ ? Tr3("SaleReturnFormSheet", "Enregistrement…").text()
                                 : Tr3("SaleReturnFormSheet", "Valider le retour · ").text() +
                                       SaleReturnFormSheet::fmt(refund, symbol_));
    }

    void submit() {
        if (saving_) return; // one return at a time
        // The items are taken now and passed through the dialog to send(), so the quantities
        // recorded are those the user was asked to confirm. Reason, notes, method and restocking
        // are read later, when send() runs.
        const QList<QJsonObject> items = SaleReturnFormSheet::payloadItems(lines_, quantities_);
        // The button is already disabled when nothing is selected; this keeps an empty return from
        // going out if submit() is reached some other way.
        if (items.isEmpty()) {
            error_ = Tr3("SaleReturnFormSheet", "Sélectionnez au moins un article à retourner")
                         .text();
            return refresh();
        }
        // Recorded only once confirmed: the stock and the refund move at once.
        if (confirming_) return;
        // Raised before the dialog opens and lowered by its answer, whether yes or no, so a second
        // click meanwhile cannot stack another confirmation on top.
        confirming_ = true;
        const int n = selectedLines();
        const QString summary = QString::number(n) +
                                (n == 1 ? Tr3("SaleReturnFormSheet", " ligne", " line") : Tr3("SaleReturnFormSheet", " lignes", " lines")).text() +
                                QStringLiteral(" · ") + SaleReturnFormSheet::fmt(SaleReturnFormSheet::refundPreview(lines_, quantities_, method_), symbol_) +
                                QStringLiteral(" · ") + SaleReturnFormSheet::refundLabel(method_);
        QPointer<SaleReturnContent> self(this);
        showCorvantaConfirmDialog(this, Tr3("SaleReturnFormSheet", "Enregistrer ce retour ?").text(),
                                  Tr3("SaleReturnFormSheet", "Enregistrer le retour").text(),
                                  [self, items](std::optional<bool> yes) {
                                      if (!self) return;
                                      self->confirming_ = false;
                                      // Both an empty answer and a plain no send nothing, and the
                                      // form keeps its choices for another try.
                                      if (yes && *yes) self->send(items);
                                  },
                                  {summary, {}, true});
    }

    // Sends a confirmed return. saving_ is raised before the refresh, so the chips, restock box
    // and submit button are locked before the request starts; the answer lowers it again.
    void send(const QList<QJsonObject>& items) {
        if (saving_) return;
        saving_ = true;
        error_.reset();
        refresh();
        QPointer<SaleReturnContent> self(this);
        // Cash handed back comes out of the drawer: it opens as for a cash sale.
        const bool cashOut = method_ == u"cash" && SaleReturnFormSheet::refundPreview(lines_, quantities_, method_) > 0;
        // A return of this sale left with its outcome unknown, in this sheet or
        // one closed since, is asked about first and its key reused: the goods
        // are never refunded and restocked twice.
        auto send = [sale = saleId_, reason = reason_, notes = notes_->toPlainText().trimmed(), items, method = method_,
                     restock = restock_->isChecked(), rx = this](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
            // The closure holds copies of the form's values, so the request carries them as they
            // stood when send() ran. The key comes from the code that invokes the closure and is
            // passed on unchanged; making a new one here would defeat its reuse.
            SaleReturnsApi::createSaleReturn(sale, reason, notes, items, method, restock, rx, std::move(answered), key);
        };
        UnresolvedWrites::submitOn(MoneyWriteTarget::returnOf(saleId_), this, send,
                                         [self, cashOut](ApiActionResult r) {
                                             // Stands before the check on self on purpose: once
                                             // the return is recorded the cash is owed, and the
                                             // drawer must open even if the sheet was closed in
                                             // the meantime.
                                             if (r.success && cashOut)
                                                 CashDrawerService::instance().openIfConfigured(
                                                     QStringLiteral("cash"), PosHardwareSettings{}, &ThermalPrinterService::instance(),
                                                     [](bool) {});
                                             if (!self) return;
                                             self->saving_ = false;
                                             // The true value tells the opener that a return was
                                             // recorded. On failure the sheet stays open with
                                             // quantities and choices intact, and the error is
                                             // shown above the same submit button.
                                             if (r.success) return self->route_->close(true);
                                             const QString e = r.error.value_or(QString());
                                             self->error_ = e.isEmpty() ? Tr3("SaleReturnFormSheet", "Erreur").text() : e;
                                             self->refresh();
                                         });
    }

    // The parts of a line card that refresh() changes, with the two numbers it needs. The pointers
    // do not own anything: the widgets belong to the form's widget tree.
    struct LineWidgets {
        CorvantaBox* card;
        QToolButton* minus;
        QToolButton* plus;
        CorvantaText* qty;
        CorvantaText* total;
        double remaining;
        double unit;
    };
    CorvantaModalRoute* route_;
    qint64 saleId_;
    // Empty until loaded, and also when the answer holds no sale object; check it before
    // dereferencing.
    std::optional<QJsonObject> sale_;
    QString symbol_;
    QList<QJsonObject> lines_;
    // Quantity to return for each sale_item_id. Values written from the form pass through
    // clampQuantity(), so they lie between 0 and the line's remainder.
    QMap<qint64, double> quantities_;
    QString reason_ = QStringLiteral("customer_request");
    QString method_ = QStringLiteral("cash");
    QStringList methods_{QStringLiteral("cash")};
    std::optional<QString> error_;
    // True from the moment a return is sent until its answer arrives; submit(), send() and the
    // chip handlers turn back while it is set.
    bool saving_ = false;
    bool confirming_ = false; // the confirmation is open
    CorvantaText* subtitle_;
    QStackedWidget* stack_;
    CorvantaText* message_;
    QScrollArea* scroll_;
    CorvantaButton* submit_;
    // From here on the widget pointers are null until buildForm() runs, unlike those above, which
    // the constructor sets.
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* restock_ = nullptr;
    CorvantaText* recapItems_ = nullptr;
    CorvantaText* recapAmount_ = nullptr;
    CorvantaText* recapMethod_ = nullptr;
    CorvantaText* recapStock_ = nullptr;
    CorvantaText* errorText_ = nullptr;
    QMap<QString, KitChip*> reasonChips_;
    QMap<QString, KitChip*> methodChips_;
    QMap<qint64, LineWidgets> lineWidgets_;
};

} // namespace

// Raises a negative remainder to 0 first, because qBound needs an upper bound that is not below
// the lower one. A value of 3 with 2.5 remaining gives 2.5, -1 with 2 remaining gives 0, and 1
// with -1 remaining gives 0.
double SaleReturnFormSheet::clampQuantity(double value, double remaining) {
    const double upper = qMax(0.0, remaining);
    return qBound(0.0, value, upper);
}

// Keeps the order of "refund_methods" and skips entries without text. A missing field or one that
// is not an array reads as an empty array, so the result falls back to cash and has at least one
// method.
QStringList SaleReturnFormSheet::offeredMethods(const QJsonObject& data) {
    QStringList out;
    for (const QJsonValue& v : data.value(u"refund_methods").toArray()) {
        const QString m = ApiRead::text(v).value_or(QString());
        if (!m.isEmpty()) out << m;
    }
    if (out.isEmpty()) out << QStringLiteral("cash");
    return out;
}

// Cash wins wherever it stands in the list; otherwise the first offer is taken. "card", "cash"
// gives "cash", while "card", "store_credit" gives "card".
QString SaleReturnFormSheet::initialMethod(const QStringList& offered) {
    if (offered.isEmpty() || offered.contains(QStringLiteral("cash"))) return QStringLiteral("cash");
    return offered.first();
}

// Sums quantity times unit refund over the selected lines: 2 at 12.50 and 1 at 4.00 give 29.00, or
// 0 with "no_refund". An id missing from the map counts as 0. The sum is for display and for the
// cash drawer decision; it is not among the values given to createSaleReturn.
double SaleReturnFormSheet::refundPreview(const QList<QJsonObject>& lines, const QMap<qint64, double>& quantities, const QString& method) {
    if (method == u"no_refund") return 0;
    double sum = 0;
    for (const QJsonObject& l : lines) {
        const double q = quantities.value(saleReturnLineId(l));
        if (q > 0) sum += q * saleReturnNumber(l, "unit_refund");
    }
    return sum;
}

QList<QJsonObject> SaleReturnFormSheet::payloadItems(const QList<QJsonObject>& lines, const QMap<qint64, double>& quantities) {
    QList<QJsonObject> out;
    for (const QJsonObject& l : lines) {
        const qint64 id = saleReturnLineId(l);
        const double q = quantities.value(id);
        if (q > 0) out << QJsonObject{{QStringLiteral("sale_item_id"), id}, {QStringLiteral("quantity"), q}};
    }
    return out;
}

// The symbol follows the number after one space. It is trimmed first, so a symbol made of spaces
// counts as none and leaves no trailing space.
QString SaleReturnFormSheet::fmt(double amount, const QString& symbol) {
    const QString number = Money::number(amount);
    return symbol.trimmed().isEmpty() ? number : number + u' ' + symbol.trimmed();
}

// Turns a method code into the text shown on chips, recap and confirmation. The table stores Tr3
// labels and asks for their text on each call instead of keeping finished strings.
QString SaleReturnFormSheet::refundLabel(const QString& code) {
    struct Entry {
        const char16_t* code;
        Tr3 label;
    };
    static const QList<Entry> table = {
        {u"cash", Tr3("SaleReturnFormSheet", "Espèces")},
        {u"card", Tr3("SaleReturnFormSheet", "Carte")},
        {u"mobile_money", Tr3("SaleReturnFormSheet", "Mobile Money")},
        {u"store_credit", Tr3("SaleReturnFormSheet", "Avoir client")},
        {u"reduce_debt", Tr3("SaleReturnFormSheet", "Réduire la dette")},
        {u"no_refund", Tr3("SaleReturnFormSheet", "Sans remboursement")},
    };
    for (const Entry& e : table)
        if (code == QStringView(e.code)) return e.label.text();
    // The methods come from the loaded data, so a code may not be in the table; the sales payment
    // labels then supply the text.
    return SalesLabels::paymentMethodLabel(AppLocalizations::current(), code);
}

// Opens the form sheet for one sale. The write target given here must match the one send() uses,
// since it is what links an unresolved return to this sale when the sheet closes.
void SaleReturnFormSheet::open(QWidget* context, qint64 saleId, std::function<void(std::optional<bool>)> done) {
    // Closed while the return's outcome is unknown, the sheet answers as after
    // a saved one: the sale behind is read again.
    Sheet::open<bool>(
        context, Sheet::Kind::form, [saleId](CorvantaModalRoute* route) -> QWidget* { return new SaleReturnContent(route, saleId); },
        UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::returnOf(saleId), std::move(done)));
}
