/*
 * Shows a modal sheet for editing the purchase filters and hands the result back through the modal
 * route. Edits go to a private copy of the filters: a pick in a select field is written there at
 * once, while the four text inputs are read only when the user applies. Applying closes with the
 * edited set, resetting closes with a default one, and the close button ends without a value, so
 * the caller can tell a reset from a dismissal.
 */
#include "app/pages/purchasing/purchases_filters_sheet.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/pages/purchasing/purchases_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPushButton>
#include <QCoreApplication>

// Trimming lets a lone first or last name stand without a stray space, and turns two missing names
// into an empty text, which selects the email. The result is empty when the email is missing too.
QString PurchasesFiltersSheet::employeeName(const QJsonObject& e) {
    const QString name = (e.value(u"first_name").toString() + u' ' + e.value(u"last_name").toString()).trimmed();
    if (!name.isEmpty()) return name;
    return e.value(u"email").toString();
}

namespace {

constexpr QRgb kPurchasesFilterAccent = CorvantaPalette::emerald600;

// Owns the working copy f_; the caller's filters do not change while the sheet is open. The
// metadata is read only during construction, to fill the option lists, and is not kept.
class PurchasesFiltersContent : public QWidget {
public:
    PurchasesFiltersContent(CorvantaModalRoute* route, PurchasesFilters filters, const PurchasesMeta& meta)
        : route_(route), f_(std::move(filters)) {
        setObjectName(QStringLiteral("purchasesFiltersSheet"));
        // A status the list does not offer shows as "All": it is not applied hidden either.
        bool known = false;
        for (const auto& option : PurchasesLabels::statusOptions(AppLocalizations::current())) known = known || option.first == f_.status;
        // Has to run before the status field is built, because its starting value is taken from
        // f_.status.
        if (!known) f_.status.clear();
        const AppLocalizations& l = AppLocalizations::current();
        const QColor accent = QColor::fromRgba(kPurchasesFilterAccent);
        auto* title = new CorvantaText(QCoreApplication::translate("PurchasesFiltersSheet", "Filtres achats"),
                                       CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("purchasesFiltersClose"));
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });

        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(CorvantaSpace::lgPlus, 0, CorvantaSpace::lgPlus, CorvantaSpace::md);
        col->setSpacing(CorvantaSpace::smPlus);

        QList<CorvantaSelectOption<QString>> statuses;
        QString current;
        for (const auto& [value, label] : PurchasesLabels::statusOptions(l)) {
            statuses << CorvantaSelectOption<QString>{value, label, {}, LucideIcons::circleDot};
            if (value == f_.status) current = value;
        }
        CorvantaSelectFieldBase::Look status;
        status.label = QCoreApplication::translate("PurchasesFiltersSheet", "Statut");
        status.accentColor = accent;
        // The handler stores the pick and then pushes it back into the field. It goes through the
        // member statusField_, because the local pointer has no value yet while the lambda is
        // being created.
        auto* statusField = new CorvantaSelectField<QString>(status, statuses, current, [this](QString v) {
            f_.status = v;
            statusField_->setValue(v);
        });
        statusField_ = statusField;
        statusField->setObjectName(QStringLiteral("purchasesFiltersStatus"));
        col->addWidget(statusField);

        // A missing or non-text name gives an empty label; the option is still listed.
        const auto named = [](const QJsonObject& o) { return o.value(u"name").toString(); };
        col->addWidget(metaField(QStringLiteral("purchasesFiltersSupplier"), QCoreApplication::translate("PurchasesFiltersSheet", "Fournisseur"),
                                 f_.supplierId, meta.suppliers, named, [this](qint64 v) { f_.supplierId = v; }));
        col->addWidget(metaField(QStringLiteral("purchasesFiltersShop"), QCoreApplication::translate("PurchasesFiltersSheet", "Boutique"), f_.shopId, meta.shops,
                                 named, [this](qint64 v) { f_.shopId = v; }));
        // Employees are labelled through employeeName, since their label is put together from
        // several keys rather than read from one.
        col->addWidget(metaField(QStringLiteral("purchasesFiltersEmployee"), QCoreApplication::translate("PurchasesFiltersSheet", "Employé"), f_.employeeId,
                                 meta.employees, &PurchasesFiltersSheet::employeeName, [this](qint64 v) { f_.employeeId = v; }));

        // These members hold the box around caption and input, not the input itself, so the text
        // is fetched through lineOf. Typing does not touch f_; it keeps the opening values until
        // the user applies.
        from_ = textField(QStringLiteral("purchasesFiltersFrom"),
                          QCoreApplication::translate("PurchasesFiltersSheet", "Date début (AAAA-MM-JJ)"), f_.dateFrom, false);
        to_ = textField(QStringLiteral("purchasesFiltersTo"), QCoreApplication::translate("PurchasesFiltersSheet", "Date fin"), f_.dateTo, false);
        min_ = textField(QStringLiteral("purchasesFiltersMin"), QCoreApplication::translate("PurchasesFiltersSheet", "Total min"), f_.minTotal, true);
        max_ = textField(QStringLiteral("purchasesFiltersMax"), QCoreApplication::translate("PurchasesFiltersSheet", "Total max"), f_.maxTotal, true);
        col->addWidget(new AdaptiveWrapGrid({from_, to_, min_, max_}, 220, 10, 10));

        auto* scroll = new QScrollArea;
        scroll->setWidget(body);
        // Lets the body follow the viewport's width, which matters because horizontal scrolling is
        // switched off.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

        auto* reset = new CorvantaButton(QCoreApplication::translate("PurchasesFiltersSheet", "Réinitialiser"), CorvantaButton::Look::outlined, accent);
        reset->setObjectName(QStringLiteral("purchasesFiltersReset"));
        // Closes at once with default filters instead of clearing the fields and waiting for
        // another click.
        connect(reset, &QPushButton::clicked, this, [this] { route_->close(PurchasesFilters{}); });
        auto* apply = new CorvantaButton(QCoreApplication::translate("PurchasesFiltersSheet", "Appliquer"), CorvantaButton::Look::filled, accent);
        apply->setObjectName(QStringLiteral("purchasesFiltersApply"));
        connect(apply, &QPushButton::clicked, this, [this] {
            // Starts from f_, which already carries the status and the three ids, then overlays
            // the four texts. They stay strings: " 50 " goes out as "50", and a blank input as an
            // empty text.
            PurchasesFilters out = f_;
            out.dateFrom = lineOf(from_)->text().trimmed();
            out.dateTo = lineOf(to_)->text().trimmed();
            out.minTotal = lineOf(min_)->text().trimmed();
            out.maxTotal = lineOf(max_)->text().trimmed();
            route_->close(out);
        });

        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, CorvantaSpace::lg, 0, CorvantaSpace::lg);
        outer->setSpacing(CorvantaSpace::smPlus);
        outer->addLayout(rowLayout({corvantaIcon(LucideIcons::filter, 22, accent), layoutSpace(10), layoutItem(title, 1), close}, 0,
                                   {20, 0, 16, 0}));
        // The stretch gives spare height to the scroll area, so the title row and the button bar
        // stay in view while the fields scroll.
        outer->addWidget(scroll, 1);
        outer->addWidget(layoutHost(columnLayout({new AdaptiveButtonBar({reset, apply}, 640, 10)}, 0, {20, 0, 20, 0})));
        setMinimumHeight(480);
    }

private:
    // Builds a select field over a metadata list, with option 0 for "Tous" placed first. A pick is
    // reported through changed as the bare id, so 0 in the filters means no restriction on that
    // field.
    QWidget* metaField(const QString& name, const QString& label, qint64 current, const QList<QJsonObject>& items,
                       const std::function<QString(const QJsonObject&)>& text, std::function<void(qint64)> changed) {
        QList<CorvantaSelectOption<qint64>> options{{0, QCoreApplication::translate("PurchasesFiltersSheet", "Tous"), {}, 0}};
        for (const QJsonObject& o : items) options << CorvantaSelectOption<qint64>{ProductsParse::id(o.value(u"id")), text(o), {}, 0};
        CorvantaSelectFieldBase::Look look;
        look.label = label;
        look.accentColor = QColor::fromRgba(kPurchasesFilterAccent);
        // The "Tous" entry is not counted: 8 items give a plain list, 9 add the search.
        look.searchable = items.size() > 8;
        // The handler needs the field that is still being constructed, so it captures a shared
        // holder that is filled right afterwards. The QPointer inside does not own the field,
        // which avoids an ownership cycle, and it turns null if the field is destroyed.
        auto holder = std::make_shared<QPointer<CorvantaSelectField<qint64>>>();
        auto* field = new CorvantaSelectField<qint64>(look, options, current, [holder, changed = std::move(changed)](qint64 v) {
            // The field is updated before the filter; while the holder is still empty, the id is
            // reported all the same.
            if (*holder) (*holder)->setValue(v);
            changed(v);
        });
        *holder = field;
        field->setObjectName(name);
        return field;
    }
    static QWidget* textField(const QString& name, const QString& label, const QString& value, bool numeric) {
        auto* edit = new QLineEdit(value);
        edit->setObjectName(name);
        edit->setStyleSheet(CorvantaStyle::searchField());
        // This only suggests a suitable on-screen keyboard; it does not restrict what can be
        // typed.
        if (numeric) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        auto* caption = new CorvantaText(label, CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted));
        return layoutHost(columnLayout({caption, edit}, 4));
    }
    // Returns the first line edit found inside the box, so it relies on textField placing exactly
    // one there. Pass only boxes built by textField, because the callers use the result without a
    // null check.
    static QLineEdit* lineOf(QWidget* box) { return box->findChild<QLineEdit*>(); }

    CorvantaModalRoute* route_;
    PurchasesFilters f_;
    CorvantaSelectField<QString>* statusField_ = nullptr;
    // Left unset here and assigned in the constructor, before the apply button is created.
    QWidget* from_;
    QWidget* to_;
    QWidget* min_;
    QWidget* max_;
};

} // namespace

CorvantaModalRoute* PurchasesFiltersSheet::open(QWidget* context, const PurchasesFilters& filters, const PurchasesMeta& meta,
                                                std::function<void(std::optional<PurchasesFilters>)> onResult) {
    // The type given here must be the one passed to route_->close by the reset and apply handlers.
    // The builder captures copies of the filters and metadata, so it does not depend on how long
    // the caller's references live.
    return Sheet::open<PurchasesFilters>(
        context, Sheet::Kind::picker, 640,
        [filters, meta](CorvantaModalRoute* route) -> QWidget* { return new PurchasesFiltersContent(route, filters, meta); },
        std::move(onResult));
}
