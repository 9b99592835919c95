/*
 * Shows the sheet that narrows the invoice list, and counts how many filters are set for its
 * subtitle. The content edits its own copy of the filters: the select, customer and date fields
 * write into that copy as they change, while the two total inputs keep their text until it is
 * needed. Every field callback ends in a refresh that recounts and rewrites the subtitle. Applying
 * closes the route with the edited filters, and the close button closes it without a value, so the
 * caller's filters are not touched either way.
 */
#include "app/pages/invoicing/invoices_filters_sheet.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/pages/invoicing/invoices_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_search_select_field.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

// Each criterion adds one, and the two dates and the two totals count separately. A status, both
// dates and a minimum of only spaces give 1 + 2 + 0 = 3. The customer counts by its id, not its
// name, so an id of 0 means no customer filter. Totals are trimmed here because refresh passes the
// raw text of the inputs.
int InvoicesFiltersSheet::activeCount(const InvoicesFilters& f) {
    return int(!f.status.isEmpty()) + int(!f.paymentStatus.isEmpty()) + int(f.customerId >= 1) + int(!f.dateFrom.isEmpty()) +
           int(!f.dateTo.isEmpty()) + int(!f.minTotal.trimmed().isEmpty()) + int(!f.maxTotal.trimmed().isEmpty());
}

// Zero and one have their own sentences because the French plural form only fits from two up: 3
// gives "3 filtres actifs".
QString InvoicesFiltersSheet::subtitle(int n) {
    if (n == 0) return Tr3("InvoicesFiltersSheet", "Affinez vos documents").text();
    if (n == 1) return Tr3("InvoicesFiltersSheet", "1 filtre actif").text();
    return Tr3("InvoicesFiltersSheet", "%1 filtres actifs").arg(n).text();
}

namespace {

// Holds the working copy of the filters and the widgets that edit it. A new criterion has to be
// handled in the constructor, resetAll and activeCount together, otherwise it would survive a
// reset or be left out of the subtitle.
class InvoicesFiltersContent : public QWidget {
public:
    InvoicesFiltersContent(CorvantaModalRoute* route, InvoicesFilters filters)
        : route_(route), f_(std::move(filters)) {
        setObjectName(QStringLiteral("invoicesFiltersSheet"));
        const AppLocalizations& l = AppLocalizations::current();
        auto* title = new CorvantaText(Tr3("InvoicesFiltersSheet", "Filtres facturation").text(),
                                       CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
        subtitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        subtitle_->setObjectName(QStringLiteral("invoicesFiltersSubtitle"));
        auto* close = corvantaCloseButton();
        // Closing here drops the edits, since they live only in f_ and in the inputs.
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });

        QList<CorvantaSelectOption<QString>> statuses, payments;
        // The first part of each option is the value stored in the filter, the second the label
        // shown. An empty stored value means no filter on that criterion.
        for (const InvoiceOption& o : InvoicesLabels::statusOptions(l)) statuses << CorvantaSelectOption<QString>{o.first, o.second, {}, 0};
        for (const InvoiceOption& o : InvoicesLabels::paymentOptions(l)) payments << CorvantaSelectOption<QString>{o.first, o.second, {}, 0};
        CorvantaSelectFieldBase::Look statusLook;
        statusLook.label = Tr3("InvoicesFiltersSheet", "Statut document").text();
        statusLook.accentColor = QColor::fromRgba(InvoiceColors::indigo);
        status_ = new CorvantaSelectField<QString>(statusLook, statuses, f_.status, [this](QString v) {
            f_.status = v;
            refresh();
        });
        status_->setObjectName(QStringLiteral("invoicesFiltersStatus"));
        CorvantaSelectFieldBase::Look paymentLook;
        paymentLook.label = Tr3("InvoicesFiltersSheet", "Statut paiement").text();
        paymentLook.accentColor = QColor::fromRgba(InvoiceColors::green);
        payment_ = new CorvantaSelectField<QString>(paymentLook, payments, f_.paymentStatus, [this](QString v) {
            f_.paymentStatus = v;
            refresh();
        });
        payment_->setObjectName(QStringLiteral("invoicesFiltersPayment"));
        // Searched as the user types; the chosen customer keeps its name.
        const CorvantaFoundOption all{0, Tr3("InvoicesFiltersSheet", "Tous les clients").text(), {}};
        CorvantaSelectFieldBase::Look customerLook;
        customerLook.label = Tr3("InvoicesFiltersSheet", "Client").text();
        customerLook.sheetTitle = Tr3("InvoicesFiltersSheet", "Choisir un client").text();
        customerLook.accentColor = QColor::fromRgba(InvoiceColors::sky);
        // A customer id can arrive without its name. Id 42 with an empty name is shown as "Client
        // #42", but that label is not written back to f_, whose name stays empty until another
        // choice is made.
        const CorvantaFoundOption chosen =
            f_.customerId > 0 ? CorvantaFoundOption{f_.customerId,
                                                    f_.customerName.isEmpty() ? Tr3("InvoicesFiltersSheet", "Client #").text() +
                                                                                    QString::number(f_.customerId)
                                                                              : f_.customerName,
                                                    {}}
                              : all;
        customer_ = new CorvantaSearchSelectField(customerLook, {all}, chosen, corvantaCustomerSearch(QStringLiteral("invoices")),
                                                  [this](const CorvantaFoundOption& o) {
                                                      f_.customerId = o.id;
                                                      // Id 0 is the entry for all customers. Its label is
                                                      // dropped so that it is not kept as if it were a
                                                      // customer's name.
                                                      f_.customerName = o.id > 0 ? o.label : QString();
                                                      refresh();
                                                  });
        customer_->setObjectName(QStringLiteral("invoicesFiltersCustomer"));
        // Past dates too: the range bounds documents already issued.
        const auto dateLook = [](const Tr3& label) {
            CorvantaDateField::Look look;
            look.label = label.text();
            look.firstDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
            // The upper bound is worked out when the sheet is built, five years after the current
            // day.
            look.lastDate = QDateTime(QDate::currentDate().addYears(5), QTime(0, 0));
            return look;
        };
        from_ = new CorvantaDateField(dateLook(Tr3("InvoicesFiltersSheet", "Date début")), f_.dateFrom, [this](QString v) {
            f_.dateFrom = v;
            refresh();
        });
        from_->setObjectName(QStringLiteral("invoicesFiltersFrom"));
        to_ = new CorvantaDateField(dateLook(Tr3("InvoicesFiltersSheet", "Date fin")), f_.dateTo, [this](QString v) {
            f_.dateTo = v;
            refresh();
        });
        to_->setObjectName(QStringLiteral("invoicesFiltersTo"));
        min_ = new QLineEdit(f_.minTotal);
        min_->setObjectName(QStringLiteral("invoicesFiltersMin"));
        min_->setPlaceholderText(Tr3("InvoicesFiltersSheet", "Total min").text());
        max_ = new QLineEdit(f_.maxTotal);
        max_->setObjectName(QStringLiteral("invoicesFiltersMax"));
        max_->setPlaceholderText(Tr3("InvoicesFiltersSheet", "Total max").text());
        // The hint only guides on-screen keyboards. The totals are handled as text throughout this
        // sheet.
        for (QLineEdit* e : {min_, max_}) e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

        auto* reset = new CorvantaButton(Tr3("InvoicesFiltersSheet", "Réinitialiser").text(), CorvantaButton::Look::outlined,
                                         QColor::fromRgba(InvoiceColors::deepIndigo));
        reset->setObjectName(QStringLiteral("invoicesFiltersReset"));
        connect(reset, &QPushButton::clicked, this, [this] { resetAll(); });
        auto* apply = new CorvantaButton(Tr3("InvoicesFiltersSheet", "Appliquer").text(), CorvantaButton::Look::filled,
                                         QColor::fromRgba(InvoiceColors::deepIndigo));
        apply->setObjectName(QStringLiteral("invoicesFiltersApply"));
        connect(apply, &QPushButton::clicked, this, [this] {
            // The totals in f_ are still those the sheet opened with, so the current text is read
            // from the inputs into a copy. Trimming makes " 100 " go out as "100", and a blank
            // input as an empty string, which means no bound.
            InvoicesFilters out = f_;
            out.minTotal = min_->text().trimmed();
            out.maxTotal = max_->text().trimmed();
            route_->close(out);
        });
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(CorvantaSpace::smPlus);
        buttons->addWidget(reset, 1);
        // Stretch factors of 1 and 2 give this button about two thirds of the shared width.
        buttons->addWidget(apply, 2);

        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::md);
        col->addLayout(rowLayout({corvantaIcon(LucideIcons::filter, 22, QColor::fromRgba(InvoiceColors::deepIndigo)), layoutSpace(10),
                                  layoutItem(layoutHost(columnLayout({title, subtitle_})), 1), close}));
        col->addWidget(status_);
        col->addWidget(payment_);
        col->addWidget(customer_);
        col->addWidget(new AdaptiveRowColumn({from_, to_}, 480, 12));
        col->addWidget(new AdaptiveRowColumn({min_, max_}, 480, 12));
        // Takes up the spare height, which keeps the buttons at the bottom.
        col->addStretch();
        col->addLayout(buttons);
        // Sets the first subtitle. It has to come after both total inputs exist, or totals passed
        // in by the caller would not be counted.
        refresh();
    }

private:
    // Empties the working copy first, then the widgets, so a field that calls back while being
    // reset finds the same blank values. The sheet stays open, and the caller receives the cleared
    // filters only through the apply button.
    void resetAll() {
        f_.status.clear();
        f_.paymentStatus.clear();
        f_.dateFrom.clear();
        f_.dateTo.clear();
        f_.customerId = 0;
        f_.customerName.clear();
        min_->clear();
        max_->clear();
        status_->setValue(QString());
        payment_->setValue(QString());
        customer_->setChosen(CorvantaFoundOption{0, Tr3("InvoicesFiltersSheet", "Tous les clients").text(), {}});
        from_->setValue(QString());
        to_->setValue(QString());
        refresh();
    }
    // Counts on a temporary copy holding the live text of the total inputs, since f_ does not
    // follow them. The null checks cover a field callback arriving during construction, before
    // those inputs are created.
    void refresh() {
        InvoicesFilters counted = f_;
        counted.minTotal = min_ ? min_->text() : QString();
        counted.maxTotal = max_ ? max_->text() : QString();
        subtitle_->setText(InvoicesFiltersSheet::subtitle(InvoicesFiltersSheet::activeCount(counted)));
    }
    CorvantaModalRoute* route_;
    InvoicesFilters f_;
    CorvantaText* subtitle_ = nullptr;
    CorvantaSelectField<QString>* status_ = nullptr;
    CorvantaSelectField<QString>* payment_ = nullptr;
    CorvantaSearchSelectField* customer_ = nullptr;
    CorvantaDateField* from_ = nullptr;
    CorvantaDateField* to_ = nullptr;
    QLineEdit* min_ = nullptr;
    QLineEdit* max_ = nullptr;
};

} // namespace

// The content builder captures the filters by value, so it does not depend on the caller's
// reference staying alive. The template type has to match what the apply button hands to the
// route, an InvoicesFilters.
CorvantaModalRoute* InvoicesFiltersSheet::open(QWidget* context, const InvoicesFilters& filters,
                                               std::function<void(std::optional<InvoicesFilters>)> onResult) {
    return Sheet::open<InvoicesFilters>(
        context, Sheet::Kind::picker, 640,
        [filters](CorvantaModalRoute* route) -> QWidget* { return new InvoicesFiltersContent(route, filters); },
        std::move(onResult));
}
