/*
 * Creates customers from a short form and lets the user choose the customer attached to a cart.
 * The chooser keeps a customer list and an optional selected id, and a search pick, a call from
 * its owner or a newly created customer can change both. Created and picked customers go through
 * the same merge into that list. The owner then learns of a pick through onChosen and of a
 * creation through onCreated, each carrying the merged list.
 */
#include "app/pages/pos/sheets/pos_quick_customer_sheet.h"

#include "app/kit/form_sheet.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_search_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/pos_api.h"
#include "services/pos/pos_till.h"
#include "services/products/products_parse.h"

#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QCoreApplication>

namespace {
// Accepts fields that arrive as text or as a number: "42" and 42 both give "42". Null, missing,
// array and object values give an empty string.
QString quickCustomerText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble() || v.isBool()) return v.toVariant().toString();
    return {};
}

} // namespace

QString posCustomerName(const QJsonObject& c) { return PosTill::customerName(c); }

// Builds a minimal record from a search option, whose subtitle is stored as the phone. It has a
// single "name" key, unlike created customers, which carry "first_name" and "last_name".
QJsonObject posCustomerFromOption(qint64 id, const QString& label, const QString& subtitle) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), label}, {QStringLiteral("phone"), subtitle}};
}

// Reduces the server's answer to an id, two names and a credit limit, plus the message shown
// afterwards. An id that is not above 0 is not rejected here; posApplyCreatedCustomer and
// createCustomer check for it.
PosCreatedCustomer PosCreatedCustomer::fromAnswer(const QJsonObject& answer) {
    PosCreatedCustomer c;
    c.id = ProductsParse::integer(answer.value(u"id"));
    const QString first = quickCustomerText(answer.value(u"first_name"));
    const QString last = quickCustomerText(answer.value(u"last_name"));
    const QJsonValue limit = answer.value(u"credit_limit");
    // An absent or null limit becomes 0; any other value is kept with the JSON type it came in.
    c.customer = QJsonObject{{QStringLiteral("id"), c.id},
                             {QStringLiteral("first_name"), first},
                             {QStringLiteral("last_name"), last},
                             {QStringLiteral("credit_limit"), limit.isUndefined() || limit.isNull() ? QJsonValue(0) : limit}};
    // Trimming happens before the suffix is added, so a lone last name "Diop" gives "Diop ajouté
    // au panier" without a leading space.
    c.message = (first + QLatin1Char(' ') + last).trimmed() +
                QCoreApplication::translate("PosQuickCustomerSheet", " ajouté au panier");
    return c;
}

// Replaces the record with the same id in place, or appends a new one, and returns a copy so the
// caller's list is unchanged. With ids 3 and 7, a created 7 takes over the second position, while
// a created 9 becomes the third entry. An id of 0 or below returns the list as it was.
QList<QJsonObject> posApplyCreatedCustomer(const QList<QJsonObject>& customers, const PosCreatedCustomer& created) {
    if (created.id <= 0) return customers;
    QList<QJsonObject> out = customers;
    for (QJsonObject& c : out) {
        if (ProductsParse::integer(c.value(u"id")) == created.id) {
            c = created.customer;
            return out;
        }
    }
    out << created.customer;
    return out;
}

// ---------------------------------------------------------------- sheet

CorvantaModalRoute* PosQuickCustomerSheet::open(QWidget* context, std::function<void(std::optional<QJsonObject>)> onResult) {
    FormSpec f;
    f.name = QStringLiteral("customer");
    f.title = Tr3("PosQuickCustomerSheet", "Nouveau client");
    f.icon = LucideIcons::userPlus;
    f.submitLabel = Tr3("PosQuickCustomerSheet", "Créer");
    f.cancelLabel = Tr3("PosQuickCustomerSheet", "Annuler");
    f.enterMovesOn = true;
    const Tr3 required = Tr3("PosQuickCustomerSheet", "Prénom et nom requis");
    // Phone and e-mail are sent as typed: the backend judges them.
    f.fields = {FieldSpec::text("first_name", Tr3("PosQuickCustomerSheet", "Prénom")).require(required),
                FieldSpec::text("last_name", Tr3("PosQuickCustomerSheet", "Nom")).require(required),
                FieldSpec::text("phone", Tr3("PosQuickCustomerSheet", "Téléphone")),
                FieldSpec::text("email", Tr3("PosQuickCustomerSheet", "Email")),
                FieldSpec::decimal("credit_limit", Tr3("PosQuickCustomerSheet", "Plafond crédit")).from(0).orElse(0)};
    f.failureText = Tr3("PosQuickCustomerSheet", "Erreur création client");
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        PosApi::createPosCustomer(v.body(), rx, [done = std::move(done)](QJsonObject answer) {
            const QJsonValue error = answer.value(u"error");
            // A missing or null "error" counts as success, and the whole answer travels with the
            // result so that the caller can read the new customer from it.
            if (error.isUndefined() || error.isNull()) return done({true, std::nullopt, std::nullopt, answer});
            // An error that is not a string is converted, so 409 becomes "409". An object or array
            // converts to an empty string and is passed on like a refusal without a reason.
            const QString text = error.isString() ? error.toString() : error.toVariant().toString();
            // The client's own stand-in for a refusal without a reason is
            // French; the sheet's failure text words it in the interface language.
            done(ApiActionResult::failure(text == QStringLiteral("Erreur création client") ? QString() : text));
        });
    };
    return FormSheet::openForRecord(context, std::move(f), std::move(onResult));
}

// ---------------------------------------------------------------- chooser

namespace {
// Id 0 stands for "no customer". Both the pick callback and fill treat only ids above 0 as a real
// selection, so this entry must keep a non-positive id.
CorvantaFoundOption noCustomerOption() {
    return {0, QCoreApplication::translate("PosQuickCustomerSheet", "Aucun client"), {}};
}
} // namespace

PosCustomerChooser::PosCustomerChooser(const QList<QJsonObject>& customers, std::optional<qint64> selected, QWidget* parent)
    : QWidget(parent), customers_(customers), selected_(selected) {
    setObjectName(QStringLiteral("posCustomerChooser"));
    CorvantaSelectFieldBase::Look look;
    look.label = QCoreApplication::translate("PosQuickCustomerSheet", "Client (crédit)");
    look.sheetTitle = look.label;
    look.accentColor = CorvantaColors::color(CorvantaColors::indigo);
    // The callback uses hint_, which is created further down, so it must not run before the
    // constructor has finished.
    field_ = new CorvantaSearchSelectField(look, {noCustomerOption()}, noCustomerOption(),
                                           corvantaCustomerSearch(QStringLiteral("pos-customers")),
                                           [this](const CorvantaFoundOption& o) {
                                               selected_ = o.id > 0 ? std::optional<qint64>(o.id) : std::nullopt;
                                               // The picked customer may come from the search and
                                               // be absent from the local list. It is merged in
                                               // before onChosen runs, so the list handed over
                                               // contains the selected id.
                                               if (selected_)
                                                   customers_ = posApplyCreatedCustomer(
                                                       customers_, {o.id, posCustomerFromOption(o.id, o.label, o.subtitle), {}});
                                               hint_->setVisible(selected_.has_value());
                                               if (onChosen) onChosen(customers_, selected_);
                                           });
    field_->setObjectName(QStringLiteral("customerDropdown"));
    auto* add = corvantaIconButton(LucideIcons::userPlus, 20, CorvantaColors::color(CorvantaColors::indigo), 44,
                                   corvantaAlpha(CorvantaColors::indigo, 0.10), CorvantaKitRadii::field);
    add->setObjectName(QStringLiteral("customerAdd"));
    add->setToolTip(QCoreApplication::translate("PosQuickCustomerSheet", "Nouveau client"));
    add->setFocusPolicy(Qt::StrongFocus);
    connect(add, &QToolButton::clicked, this, &PosCustomerChooser::createCustomer);
    hint_ = new CorvantaText(QCoreApplication::translate("PosQuickCustomerSheet", "Client sélectionné pour ce panier"),
                             corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::indigo));
    hint_->setObjectName(QStringLiteral("customerHint"));
    QHBoxLayout* row = rowLayout({layoutItem(field_, 1), add}, 8);
    row->setAlignment(add, Qt::AlignBottom); // beside the box, below the field's label
    setLayout(columnLayout({row, layoutSpace(4), hint_}));
    // Must stay after the field and the hint are created, because fill updates both.
    fill();
}

// Both members are replaced before fill runs, since fill looks the selected id up in the list.
void PosCustomerChooser::setCustomers(const QList<QJsonObject>& customers, std::optional<qint64> selected) {
    customers_ = customers;
    selected_ = selected;
    fill();
}

// The chosen customer keeps its name, known or not: a cart brought back
// with a customer this program never loaded shows "Customer #<id>".
void PosCustomerChooser::fill() {
    // A selection that is set but holds 0 or a negative id is shown as no customer.
    const bool chosen = selected_ && *selected_ > 0;
    if (!chosen) {
        field_->setChosen(noCustomerOption());
    } else {
        // Starts from a record holding only the id, which is what posCustomerName gets when the
        // list has no match. The loop does not stop at a match, so the last record wins if an id
        // occurs twice.
        QJsonObject record{{QStringLiteral("id"), *selected_}};
        for (const QJsonObject& c : customers_)
            if (ProductsParse::integer(c.value(u"id")) == *selected_) record = c;
        field_->setChosen(CorvantaFoundOption{*selected_, posCustomerName(record), quickCustomerText(record.value(u"phone"))});
    }
    hint_->setVisible(chosen);
}

void PosCustomerChooser::createCustomer() {
    // The answer arrives after this function has returned, and the chooser may be gone by then.
    // The guarded pointer turns null in that case, where a captured "this" would dangle.
    QPointer<PosCustomerChooser> self(this);
    PosQuickCustomerSheet::open(this, [self](std::optional<QJsonObject> answer) {
        if (!self || !answer) return;
        const PosCreatedCustomer created = PosCreatedCustomer::fromAnswer(*answer);
        // Merges into the list as it stands when the answer arrives, not as it was when the sheet
        // opened.
        const QList<QJsonObject> customers = posApplyCreatedCustomer(self->customers_, created);
        // Without a positive id the list and selection stay as they are, but onCreated and the
        // message still follow.
        if (created.id > 0) self->setCustomers(customers, created.id);
        if (self->onCreated) self->onCreated(customers, created);
        // The pointer is tested again because the onCreated handler may have destroyed the
        // chooser.
        if (self) CorvantaSnackBar::show(self, created.message);
    });
}
