/*
 * Builds the sheet that creates or edits a document, and sends it. The constructor fills the
 * members from the stored document or from defaults, then makes the widgets from them; pickers
 * write each choice back to its member, while text inputs are read only when needed. The cards in
 * lines_ hold the document's lines: recalcTotals reads them with the amount fields, has
 * InvoiceFormMath compute, and writes the result back. Saving checks the input, recalculates when
 * there are lines, locks the sheet and sends the payload. The answer either closes the sheet with
 * true or unlocks it and shows the error.
 */
#include "app/pages/invoicing/invoice_form_sheet.h"

#include "app/kit/sheet.h"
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
#include "services/api/api_read.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QCoreApplication>

namespace {

bool invoiceFormIsDefault(const QJsonValue& v) { return ProductsParse::flag(v); }

// Absent and null both give none, which keeps "not set" apart from an id. For shop, sale, currency
// and template, payload then leaves the key out.
std::optional<qint64> invoiceFormOptionalId(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    return ProductsParse::id(v);
}

// The fallback serves an absent key, a null, and a value ApiRead cannot give as text.
QString invoiceFormText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return fallback;
    return ApiRead::text(v).value_or(fallback);
}

// Keeps the day of a timestamp: "2024-05-01T00:00:00" becomes "2024-05-01". Shorter text passes
// unchanged.
QString invoiceFormDate(const QJsonObject& o, const char* key) {
    const QString t = invoiceFormText(o, key);
    return t.size() <= 10 ? t : t.left(10);
}

QWidget* invoiceFormSection(const QString& title) {
    auto* t = new CorvantaText(title, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    return layoutHost(columnLayout({t}, 0, {0, 10, 0, 2}));
}

// A label over an input.
QWidget* invoiceFormLabelled(const QString& label, QWidget* input) {
    auto* l = new CorvantaText(label, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
    return layoutHost(columnLayout({l, layoutSpace(4), input}));
}

// With dropEmpty, options whose value is empty are left out, so that the picker cannot set its
// member to an empty text.
QList<CorvantaSelectOption<QString>> invoiceFormTextOptions(const QList<InvoiceOption>& options, bool dropEmpty) {
    QList<CorvantaSelectOption<QString>> out;
    for (const InvoiceOption& o : options)
        if (!dropEmpty || !o.first.isEmpty()) out << CorvantaSelectOption<QString>{o.first, o.second, {}, 0};
    return out;
}

// The stored value when it is offered, else the first option (the stored value is kept until another is picked).
QString invoiceFormShown(const QList<CorvantaSelectOption<QString>>& options, const QString& stored) {
    for (const auto& o : options)
        if (o.value == stored) return stored;
    // With no options at all the stored value itself is returned, as there is no first entry to
    // show.
    return options.isEmpty() ? stored : options.first().value;
}

CorvantaSelectFieldBase::Look invoiceFormLook(const QString& label) {
    CorvantaSelectFieldBase::Look look;
    look.label = label;
    look.accentColor = QColor::fromRgba(InvoiceColors::deepIndigo);
    return look;
}

} // namespace

// The first template of the type that is marked default wins at once; otherwise the first one of
// that type is used. With ids 3 and 7 both of the type and only 7 marked, the result is 7; with
// neither marked it is 3. None is returned when no template has the type.
std::optional<qint64> InvoiceFormSheet::defaultTemplateIdFor(const QList<QJsonObject>& templates, const QString& type) {
    std::optional<qint64> first;
    for (const QJsonObject& t : templates) {
        const QJsonValue tt = t.value(u"type");
        // A template without a type is passed over here, though templatesFor lists it under
        // "invoice": it can be picked by hand but is not preselected.
        if (tt.isUndefined() || tt.isNull() || ApiRead::text(tt).value_or(QString()) != type) continue;
        if (invoiceFormIsDefault(t.value(u"is_default"))) return ProductsParse::id(t.value(u"id"));
        if (!first) first = ProductsParse::id(t.value(u"id"));
    }
    return first;
}

// A template with no type counts as an invoice one, and one whose type reads as empty suits any
// document. When nothing matches, the whole list is returned, so the picker still has templates to
// offer.
QList<QJsonObject> InvoiceFormSheet::templatesFor(const QList<QJsonObject>& templates, const QString& type) {
    QList<QJsonObject> out;
    for (const QJsonObject& t : templates) {
        const QString tt = invoiceFormText(t, "type", QStringLiteral("invoice"));
        if (tt == type || tt.isEmpty()) out << t;
    }
    return out.isEmpty() ? templates : out;
}

// The result is true after a save and none when the sheet is closed by its button. The data is
// captured by value, so the builder does not depend on the caller's objects. Only a new document
// has its callback wrapped, because only that path in save goes through UnresolvedWrites under the
// same target.
CorvantaModalRoute* InvoiceFormSheet::open(QWidget* context, const InvoicesMeta& meta, const std::optional<QJsonObject>& invoice,
                                           const QList<QJsonObject>& items, std::function<void(std::optional<bool>)> onResult) {
    // Closed while a new document's outcome is unknown, the sheet answers as
    // after a saved one: the invoices behind are read again.
    return Sheet::open<bool>(
        context, Sheet::Kind::form, 720,
        [meta, invoice, items](CorvantaModalRoute* route) -> QWidget* { return new InvoiceFormSheet(route, meta, invoice, items); },
        invoice ? std::move(onResult)
                : UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("invoice"), std::move(onResult)));
}

// The key becomes the end of the object name. For the inputs made here it is also the key under
// which payload sends the field, so the two should change together.
QLineEdit* InvoiceFormSheet::lineEdit(const QString& key, const QString& text, const QString& hint) {
    auto* e = new QLineEdit(text);
    e->setObjectName(QStringLiteral("invoiceForm_") + key);
    e->setPlaceholderText(hint);
    return e;
}

// The order matters: members first, because the pickers take their starting values from them; then
// the widgets; and the stored lines last, because addLine needs the lines' column and header.
InvoiceFormSheet::InvoiceFormSheet(CorvantaModalRoute* route, InvoicesMeta meta, std::optional<QJsonObject> invoice,
                                   const QList<QJsonObject>& items, QWidget* parent)
    : QWidget(parent), route_(route), meta_(std::move(meta)), invoice_(std::move(invoice)), editing_(invoice_.has_value()) {
    setObjectName(QStringLiteral("invoiceForm"));
    const AppLocalizations& l = AppLocalizations::current();
    InvoiceAmounts amounts;
    QString number, notes, terms, qr, signature;
    if (!editing_) {
        issueDate_ = QDate::currentDate().toString(Qt::ISODate);
        // A default id below 1 means that none is set, and the currency then stays unset.
        if (meta_.defaultCurrencyId >= 1) currencyId_ = meta_.defaultCurrencyId;
        // A sole currency is taken whatever the default says, hence its place after the line
        // above.
        if (meta_.currencies.size() == 1) currencyId_ = ProductsParse::id(meta_.currencies.first().value(u"id"));
        templateId_ = defaultTemplateIdFor(meta_.templates, QStringLiteral("invoice"));
    } else {
        const QJsonObject& d = *invoice_;
        // "invoice_number" comes first; "number" is read only when the former gives no text.
        number = invoiceFormText(d, "invoice_number", invoiceFormText(d, "number"));
        type_ = invoiceFormText(d, "type", QStringLiteral("invoice"));
        status_ = invoiceFormText(d, "status", QStringLiteral("draft"));
        paymentStatus_ = invoiceFormText(d, "payment_status", QStringLiteral("unpaid"));
        recurrence_ = invoiceFormText(d, "recurrence", QStringLiteral("none"));
        // The stored amounts are shown as they are, 120 as "120.0", and are not recomputed on
        // opening. They change once a line is edited, added from a product or removed, on
        // "Recalculer", or on saving with lines.
        amounts.subtotal = InvoiceFormMath::shortDecimal(ProductsParse::decimal(d.value(u"subtotal")));
        amounts.discount = InvoiceFormMath::shortDecimal(ProductsParse::decimal(d.value(u"discount_total")));
        amounts.tax = InvoiceFormMath::shortDecimal(ProductsParse::decimal(d.value(u"tax_total")));
        amounts.total = InvoiceFormMath::shortDecimal(ProductsParse::decimal(d.value(u"total")));
        notes = invoiceFormText(d, "notes");
        terms = invoiceFormText(d, "terms");
        qr = invoiceFormText(d, "qr_code");
        signature = invoiceFormText(d, "digital_signature");
        issueDate_ = invoiceFormDate(d, "issue_date");
        dueDate_ = invoiceFormDate(d, "due_date");
        nextDate_ = invoiceFormDate(d, "next_invoice_date");
        customerId_ = invoiceFormOptionalId(d, "customer_id");
        shopId_ = invoiceFormOptionalId(d, "shop_id");
        saleId_ = invoiceFormOptionalId(d, "sale_id");
        currencyId_ = invoiceFormOptionalId(d, "currency_id");
        templateId_ = invoiceFormOptionalId(d, "template_id");
    }

    auto* title = new CorvantaText(editing_ ? QCoreApplication::translate("InvoiceFormSheet", "Modifier document") : QCoreApplication::translate("InvoiceFormSheet", "Nouveau document"),
                                   CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
    title->setObjectName(QStringLiteral("invoiceFormTitle"));
    auto* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("invoiceFormClose"));
    close_ = close;
    // Ignored during a save, so that the sheet stays until the answer arrives and can show a
    // failure.
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (!saving_) route_->closeWithoutValue();
    });

    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::xs, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::smPlus);
    const auto pair = [](QWidget* a, QWidget* b) { return new AdaptiveRowColumn({a, b}, 380, 12); };

    // Document.
    col->addWidget(invoiceFormSection(QCoreApplication::translate("InvoiceFormSheet", "Document")));
    number_ = lineEdit(QStringLiteral("invoice_number"), number, QCoreApplication::translate("InvoiceFormSheet", "Auto si vide"));
    col->addWidget(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "N° document"), number_));
    const auto typeOptions = invoiceFormTextOptions(InvoicesLabels::typeOptions(l), true);
    // invoiceFormShown affects only what is displayed. A stored type that is not offered stays in
    // type_ and is sent back unchanged unless the user picks another one.
    auto* type = new CorvantaSelectField<QString>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Type")), typeOptions,
                                                  invoiceFormShown(typeOptions, type_), [this](QString v) { setType(v); });
    type->setObjectName(QStringLiteral("invoiceForm_type"));
    col->addWidget(type);
    // Searched as the user types; a document being edited shows its own customer.
    const CorvantaFoundOption noCustomer{0, QCoreApplication::translate("InvoiceFormSheet", "— Aucun client —"), {}};
    // Id 0 stands for no customer in the picker; the member holds none instead.
    CorvantaFoundOption shownCustomer = noCustomer;
    if (customerId_) {
        // A customer whose name is missing or blank is shown by id, such as "#12", so the field
        // does not look empty while a customer is set.
        const QString name = editing_ ? invoiceFormText(*invoice_, "customer_name").trimmed() : QString();
        shownCustomer = {*customerId_, name.isEmpty() ? QStringLiteral("#%1").arg(*customerId_) : name, {}};
    }
    auto* customer = new CorvantaSearchSelectField(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Client")), {noCustomer}, shownCustomer,
                                                   corvantaCustomerSearch(QStringLiteral("invoices")),
                                                   [this](const CorvantaFoundOption& o) {
                                                       // Turns the picker's 0 back into none; payload
                                                       // writes it as 0 again for the customer.
                                                       customerId_ = o.id > 0 ? std::optional<qint64>(o.id) : std::nullopt;
                                                   });
    customer->setObjectName(QStringLiteral("invoiceForm_customer_id"));
    col->addWidget(customer);
    // Without shops to offer there is no picker, but a stored shop id stays in shopId_ and is
    // still sent. The same holds for sales, currencies and templates below.
    if (!meta_.shops.isEmpty()) {
        // The leading entry with id 0 lets the user unset the shop, after which "shop_id" is left
        // out of the payload.
        QList<CorvantaSelectOption<qint64>> shops{{0, QStringLiteral("—"), {}, 0}};
        for (const QJsonObject& s : meta_.shops) shops << CorvantaSelectOption<qint64>{ProductsParse::id(s.value(u"id")), invoiceFormText(s, "name"), {}, 0};
        auto* shop = new CorvantaSelectField<qint64>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Boutique")), shops, shopId_.value_or(0), [this](qint64 v) {
            shopId_ = v > 0 ? std::optional<qint64>(v) : std::nullopt;
        });
        shop->setObjectName(QStringLiteral("invoiceForm_shop_id"));
        col->addWidget(shop);
    }
    if (!meta_.sales.isEmpty()) {
        QList<CorvantaSelectOption<qint64>> sales{{0, QStringLiteral("—"), {}, 0}};
        for (const QJsonObject& s : meta_.sales) {
            const qint64 id = ProductsParse::id(s.value(u"id"));
            // A sale without a number is listed by its id, as "#45".
            sales << CorvantaSelectOption<qint64>{id, invoiceFormText(s, "sale_number", QStringLiteral("#%1").arg(id)), {}, 0};
        }
        auto look = invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Vente liée"));
        look.searchable = true;
        auto* sale = new CorvantaSelectField<qint64>(look, sales, saleId_.value_or(0), [this](qint64 v) {
            saleId_ = v > 0 ? std::optional<qint64>(v) : std::nullopt;
        });
        sale->setObjectName(QStringLiteral("invoiceForm_sale_id"));
        col->addWidget(sale);
    }

    // Status and dates.
    col->addWidget(invoiceFormSection(QCoreApplication::translate("InvoiceFormSheet", "Statut & dates")));
    const auto statusOptions = invoiceFormTextOptions(InvoicesLabels::statusOptions(l), true);
    auto* status = new CorvantaSelectField<QString>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Statut")), statusOptions,
                                                    invoiceFormShown(statusOptions, status_), [this](QString v) { status_ = v; });
    status->setObjectName(QStringLiteral("invoiceForm_status"));
    const auto paymentOptions = invoiceFormTextOptions(InvoicesLabels::paymentOptions(l), true);
    auto* payment = new CorvantaSelectField<QString>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Paiement")), paymentOptions,
                                                     invoiceFormShown(paymentOptions, paymentStatus_), [this](QString v) { paymentStatus_ = v; });
    payment->setObjectName(QStringLiteral("invoiceForm_payment_status"));
    col->addWidget(pair(status, payment));
    // Target points to a member of this sheet, which the field writes to on each change. The field
    // must therefore not outlive the sheet, nor be given the address of a local variable.
    const auto dateField = [this](const QString& key, const QString& label, QString* target) {
        CorvantaDateField::Look look;
        look.label = label;
        look.firstDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        look.lastDate = QDateTime(QDate(2035, 1, 1), QTime(0, 0));
        look.clearable = false; // a date can be replaced, not cleared
        auto* f = new CorvantaDateField(look, *target, [target](QString v) {
            // An empty value is dropped, so the member keeps its last date.
            if (!v.isEmpty()) *target = v;
        });
        f->setObjectName(QStringLiteral("invoiceForm_") + key);
        return f;
    };
    col->addWidget(pair(dateField(QStringLiteral("issue_date"), QCoreApplication::translate("InvoiceFormSheet", "Date émission"), &issueDate_),
                        dateField(QStringLiteral("due_date"), QCoreApplication::translate("InvoiceFormSheet", "Échéance"), &dueDate_)));
    // The empty option is kept here, unlike in the other lists.
    const auto recurrenceOptions = invoiceFormTextOptions(InvoicesLabels::recurrenceOptions(l), false);
    auto* recurrence = new CorvantaSelectField<QString>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Récurrence")), recurrenceOptions,
                                                        invoiceFormShown(recurrenceOptions, recurrence_), [this](QString v) {
                                                            recurrence_ = v;
                                                            // The next date's field is created only after this
                                                            // picker, so this callback must not run before the
                                                            // constructor has reached that point. The lambda
                                                            // reads the member when called, not when made.
                                                            nextDateField_->setVisible(v != u"none");
                                                        });
    recurrence->setObjectName(QStringLiteral("invoiceForm_recurrence"));
    col->addWidget(recurrence);
    nextDateField_ = dateField(QStringLiteral("next_invoice_date"), QCoreApplication::translate("InvoiceFormSheet", "Prochaine facture"), &nextDate_);
    // Sets the starting state, as the callback above acts only on a later change. Hiding the field
    // leaves nextDate_ as it is.
    nextDateField_->setVisible(recurrence_ != u"none");
    col->addWidget(nextDateField_);

    // Amounts.
    col->addWidget(invoiceFormSection(QCoreApplication::translate("InvoiceFormSheet", "Montants")));
    // Typing in these four fields triggers no calculation. Without lines, the total is sent as
    // typed unless "Recalculer" is pressed; with lines, saving replaces subtotal, tax and total.
    subtotal_ = lineEdit(QStringLiteral("subtotal"), amounts.subtotal);
    discount_ = lineEdit(QStringLiteral("discount_total"), amounts.discount);
    tax_ = lineEdit(QStringLiteral("tax_total"), amounts.tax);
    total_ = lineEdit(QStringLiteral("total"), amounts.total);
    // Only a hint for on-screen keyboards: other text can still be entered, which is why save
    // parses the total strictly.
    for (QLineEdit* e : {subtotal_, discount_, tax_, total_}) e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    col->addWidget(pair(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Sous-total"), subtotal_), invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Remise"), discount_)));
    col->addWidget(pair(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Taxes"), tax_), invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Total"), total_)));
    auto* recalc = new CorvantaButton(QCoreApplication::translate("InvoiceFormSheet", "Recalculer depuis les lignes"), CorvantaButton::Look::outlined,
                                      QColor::fromRgba(InvoiceColors::deepIndigo));
    recalc->setObjectName(QStringLiteral("invoiceFormRecalc"));
    recalc->setLeadingIcon(LucideIcons::calculator);
    connect(recalc, &QPushButton::clicked, this, [this] { recalcTotals(); });
    col->addWidget(recalc);

    // Lines.
    linesHeader_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    linesHeader_->setObjectName(QStringLiteral("invoiceFormLinesHeader"));
    auto* addLineButton = new CorvantaButton(QCoreApplication::translate("InvoiceFormSheet", "Ligne"), CorvantaButton::Look::ghost, QColor::fromRgba(InvoiceColors::deepIndigo));
    addLineButton->setObjectName(QStringLiteral("invoiceFormAddLine"));
    addLineButton->setLeadingIcon(LucideIcons::plus);
    // A free line starts at 1.0 × 0.0 and adds nothing, so the totals are not recomputed. Doing so
    // for a first line would replace a typed subtotal of, say, 150 with 0.00 before the user has
    // entered a price.
    connect(addLineButton, &QPushButton::clicked, this, [this] { addLine(InvoiceLineDraft::freeLine(), false); });
    col->addWidget(layoutHost(rowLayout({layoutItem(linesHeader_, 1), addLineButton}, 8, {0, 10, 0, 0})));
    if (!meta_.products.isEmpty()) {
        QList<QWidget*> chips;
        // At most the first 20 products get a button, in the order of the meta data.
        for (int i = 0; i < qMin<qsizetype>(20, meta_.products.size()); ++i) {
            const QJsonObject p = meta_.products[i];
            auto* chip = new CorvantaButton(invoiceFormText(p, "name"), CorvantaButton::Look::tonal, QColor::fromRgba(InvoiceColors::deepIndigo));
            chip->setObjectName(QStringLiteral("invoiceFormProduct_%1").arg(i));
            chip->setMetrics(32, CorvantaKitRadii::button, CorvantaFontSize::label, QFont::DemiBold);
            // The product is captured by value because the click comes long after the loop. It
            // brings its own price, so the totals are recomputed at once.
            connect(chip, &QPushButton::clicked, this, [this, p] { addLine(InvoiceLineDraft::fromProduct(p), true); });
            chips << chip;
        }
        auto* strip = new QWidget;
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::sm);
        for (QWidget* c : chips) row->addWidget(c);
        row->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setWidget(strip);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(48);
        corvantaStyleScrollBars(scroll);
        col->addWidget(scroll);
    }
    auto* linesHost = new QWidget;
    // addLine appends its cards to this column, so it must exist before the stored items are added
    // at the end of the constructor.
    linesColumn_ = new QVBoxLayout(linesHost);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(CorvantaSpace::sm);
    col->addWidget(linesHost);

    // Options.
    col->addWidget(invoiceFormSection(QCoreApplication::translate("InvoiceFormSheet", "Options")));
    if (!meta_.currencies.isEmpty()) {
        // There is no entry for "none" here: once a currency is picked, it can be replaced but not
        // unset. An unset currency starts with nothing selected.
        QList<CorvantaSelectOption<qint64>> currencies;
        for (const QJsonObject& c : meta_.currencies)
            currencies << CorvantaSelectOption<qint64>{ProductsParse::id(c.value(u"id")),
                                                       invoiceFormText(c, "code") + QStringLiteral(" (") + invoiceFormText(c, "symbol") + u')', {}, 0};
        auto* currency = new CorvantaSelectField<qint64>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Devise")), currencies, currencyId_,
                                                         [this](qint64 v) { currencyId_ = v; });
        currency->setObjectName(QStringLiteral("invoiceForm_currency_id"));
        col->addWidget(currency);
    }
    if (!meta_.templates.isEmpty()) {
        // Created without options, which refreshTemplates fills in just below and again after each
        // change of type, so the list is built in one place.
        template_ = new CorvantaSelectField<qint64>(invoiceFormLook(QCoreApplication::translate("InvoiceFormSheet", "Modèle (défaut entreprise si vide)")), {}, std::nullopt,
                                                    [this](qint64 v) { templateId_ = v > 0 ? std::optional<qint64>(v) : std::nullopt; });
        template_->setObjectName(QStringLiteral("invoiceForm_template_id"));
        col->addWidget(template_);
        refreshTemplates();
    }
    notes_ = lineEdit(QStringLiteral("notes"), notes);
    terms_ = lineEdit(QStringLiteral("terms"), terms);
    qr_ = lineEdit(QStringLiteral("qr_code"), qr);
    signature_ = lineEdit(QStringLiteral("digital_signature"), signature);
    col->addWidget(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Notes"), notes_));
    col->addWidget(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Conditions"), terms_));
    col->addWidget(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "QR code"), qr_));
    col->addWidget(invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Signature numérique"), signature_));

    error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::destructive));
    error_->setObjectName(QStringLiteral("invoiceFormError"));
    // Takes no room until setError is given a text.
    error_->hide();
    col->addWidget(error_);
    col->addStretch();

    submit_ = new CorvantaButton(editing_ ? QCoreApplication::translate("InvoiceFormSheet", "Enregistrer") : QCoreApplication::translate("InvoiceFormSheet", "Créer le document"), CorvantaButton::Look::filled,
                                 QColor::fromRgba(InvoiceColors::deepIndigo));
    submit_->setObjectName(QStringLiteral("invoiceFormSubmit"));
    connect(submit_, &QPushButton::clicked, this, [this] { save(); });

    // Only the fields scroll. The title row and the submit button are added to the outer layout,
    // so they stay in view however many lines there are.
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corvantaStyleScrollBars(scroll);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, CorvantaSpace::md, 0, CorvantaSpace::md);
    outer->setSpacing(CorvantaSpace::sm);
    outer->addWidget(layoutHost(rowLayout({layoutItem(title, 1), close}, 8, {20, 0, 20, 0})));
    outer->addWidget(scroll, 1);
    outer->addWidget(layoutHost(columnLayout({submit_}, 0, {20, 0, 20, 0})));
    setMinimumHeight(520);

    // No recomputing here: it would overwrite the stored subtotal, tax and total as soon as the
    // document is opened.
    for (const QJsonObject& item : items) addLine(InvoiceLineDraft::fromItem(item), false);
    // Needed when there are no items, as addLine has then not run and the header would stay blank
    // instead of reading "Lignes (0)".
    renumberLines();
}

// type_ has to change before refreshTemplates, which filters the list by it. On a new document
// this also replaces a template picked by hand.
void InvoiceFormSheet::setType(const QString& type) {
    type_ = type;
    // A new document follows the type's default template; an edited one keeps its own.
    if (!editing_) templateId_ = defaultTemplateIdFor(meta_.templates, type);
    refreshTemplates();
}

void InvoiceFormSheet::refreshTemplates() {
    // The picker exists only when there are templates, yet setType calls this in either case.
    if (!template_) return;
    // Id 0 stands for the company's default: it shows when templateId_ is none, and picking it
    // sets none, so that no "template_id" is sent.
    QList<CorvantaSelectOption<qint64>> options{{0, QCoreApplication::translate("InvoiceFormSheet", "Par défaut entreprise"), {}, 0}};
    for (const QJsonObject& t : templatesFor(meta_.templates, type_)) {
        QString name = invoiceFormText(t, "name");
        if (invoiceFormIsDefault(t.value(u"is_default"))) name += QCoreApplication::translate("InvoiceFormSheet", " · défaut");
        options << CorvantaSelectOption<qint64>{ProductsParse::id(t.value(u"id")), name, {}, 0};
    }
    // Options go in before the value, so that the selection is made against the new list and not
    // the previous type's.
    template_->setOptions(options);
    template_->setValue(templateId_.value_or(0));
}

// Makes a card for the line and records its inputs in lines_. From then on the inputs hold the
// line and the draft is no longer used; drafts() reads them back. With recompute false the amount
// fields are left untouched.
void InvoiceFormSheet::addLine(const InvoiceLineDraft& line, bool recompute) {
    LineWidgets w;
    // Has no input of its own. It is carried along unseen, so rewriting the description keeps the
    // line tied to its product.
    w.productId = line.productId;
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), 14)
                                     .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    w.card = card;
    w.title = new CorvantaText({}, CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textPrimary));
    auto* remove = corvantaIconButton(LucideIcons::trash2, 16, CorvantaRole::color(CorvantaRole::destructive), 32, Qt::transparent, 8);
    // The inner names are the same in each card; the card's own name carries the index.
    // Renumbering thus has to rename only the card.
    remove->setObjectName(QStringLiteral("_remove"));
    w.description = new QLineEdit(line.description);
    w.description->setObjectName(QStringLiteral("_description"));
    w.quantity = new QLineEdit(line.quantity);
    w.quantity->setObjectName(QStringLiteral("_quantity"));
    w.unitPrice = new QLineEdit(line.unitPrice);
    w.unitPrice->setObjectName(QStringLiteral("_unitPrice"));
    w.taxRate = new QLineEdit(line.taxRate);
    w.taxRate->setObjectName(QStringLiteral("_taxRate"));
    for (QLineEdit* e : {w.quantity, w.unitPrice, w.taxRate}) e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires for the user's typing and not for setText, so only real edits recompute the
    // totals.
    for (QLineEdit* e : {w.description, w.quantity, w.unitPrice, w.taxRate})
        connect(e, &QLineEdit::textEdited, this, [this] { recalcTotals(); });
    auto* numbers = new AdaptiveRowColumn({invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Qté"), w.quantity), invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "P.U."), w.unitPrice),
                                           invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "TVA %"), w.taxRate)},
                                          360, 8);
    card->setLayout(columnLayout({layoutHost(rowLayout({layoutItem(w.title, 1), remove})),
                                  invoiceFormLabelled(QCoreApplication::translate("InvoiceFormSheet", "Description *"), w.description), numbers},
                                 8, {12, 10, 12, 12}));
    connect(remove, &QAbstractButton::clicked, this, [this, card] {
        for (int i = 0; i < lines_.size(); ++i)
            if (lines_[i].card == card) return removeLine(i);
    });
    lines_ << w;
    linesColumn_->addWidget(card);
    renumberLines();
    // Comes after the line has joined lines_, or the sums would miss it.
    if (recompute) recalcTotals();
}

void InvoiceFormSheet::removeLine(int index) {
    if (index < 0 || index >= lines_.size()) return;
    LineWidgets w = lines_.takeAt(index);
    // This runs inside the click of a button that sits on the card, so the card cannot be deleted
    // on the spot. It is hidden to vanish at once and destroyed when control is back in the event
    // loop.
    w.card->deleteLater();
    w.card->hide();
    // The last line gone, its amounts go too: nothing is left to sum.
    if (lines_.isEmpty()) {
        // Without lines, recalc keeps the subtotal and tax it finds in the fields, so the sums of
        // the removed line would otherwise stay.
        subtotal_->setText(QStringLiteral("0.00"));
        tax_->setText(QStringLiteral("0.00"));
    }
    renumberLines();
    // The discount survives the last line: with 5 still typed, the total becomes "-5.00", which
    // save refuses until the discount or the amounts are changed.
    recalcTotals();
}

// Has to run after each change to lines_. Object names count from 0 and titles from 1, so the
// first card is invoiceFormLine_0 and reads "Ligne 1".
void InvoiceFormSheet::renumberLines() {
    for (int i = 0; i < lines_.size(); ++i) {
        lines_[i].card->setObjectName(QStringLiteral("invoiceFormLine_%1").arg(i));
        lines_[i].title->setText(QCoreApplication::translate("InvoiceFormSheet", "Ligne %1").arg(i + 1));
    }
    linesHeader_->setText(QCoreApplication::translate("InvoiceFormSheet", "Lignes (%1)").arg(lines_.size()));
}

// Reads the inputs as they stand, in card order, which is also the order of the payload's items.
// The texts are not checked here.
QList<InvoiceLineDraft> InvoiceFormSheet::drafts() const {
    QList<InvoiceLineDraft> out;
    for (const LineWidgets& w : lines_) {
        InvoiceLineDraft d;
        d.productId = w.productId;
        d.description = w.description->text();
        d.quantity = w.quantity->text();
        d.unitPrice = w.unitPrice->text();
        d.taxRate = w.taxRate->text();
        out << d;
    }
    return out;
}

InvoiceAmounts InvoiceFormSheet::amounts() const {
    // The order must follow the fields of InvoiceAmounts: subtotal, discount, tax, total. All four
    // are strings, so a swap would compile unnoticed.
    return {subtotal_->text(), discount_->text(), tax_->text(), total_->text()};
}

void InvoiceFormSheet::setAmounts(const InvoiceAmounts& a) {
    subtotal_->setText(a.subtotal);
    discount_->setText(a.discount);
    tax_->setText(a.tax);
    total_->setText(a.total);
}

// The current fields go in as well because recalc takes the discount from them and, when there are
// no lines, the subtotal and tax too.
void InvoiceFormSheet::recalcTotals() { setAmounts(InvoiceFormMath::recalc(drafts(), amounts())); }

// Builds the request from the members and inputs of the moment and changes nothing. Unset shop,
// sale, currency and template are left out, while texts and dates are sent even when empty. Call
// it after recalcTotals when there are lines, or the amounts may not match the items.
QJsonObject InvoiceFormSheet::payload() const {
    QJsonObject p;
    const QString number = number_->text().trimmed();
    // Left out when blank, in line with the field's hint that the number is then automatic.
    if (!number.isEmpty()) p.insert(QStringLiteral("invoice_number"), number);
    p.insert(QStringLiteral("type"), type_);
    p.insert(QStringLiteral("status"), status_);
    p.insert(QStringLiteral("payment_status"), paymentStatus_);
    // Unlike the other ids, an unset customer is sent, as 0.
    p.insert(QStringLiteral("customer_id"), customerId_.value_or(0));
    if (shopId_) p.insert(QStringLiteral("shop_id"), *shopId_);
    if (saleId_) p.insert(QStringLiteral("sale_id"), *saleId_);
    if (currencyId_) p.insert(QStringLiteral("currency_id"), *currencyId_);
    if (templateId_) p.insert(QStringLiteral("template_id"), *templateId_);
    p.insert(QStringLiteral("issue_date"), issueDate_.trimmed());
    p.insert(QStringLiteral("due_date"), dueDate_.trimmed());
    p.insert(QStringLiteral("next_invoice_date"), nextDate_.trimmed());
    p.insert(QStringLiteral("recurrence"), recurrence_);
    // Amounts go as numbers: "12,5" is sent as 12.5, and text that is no number as 0.
    p.insert(QStringLiteral("subtotal"), InvoiceFormMath::decimal(subtotal_->text()));
    p.insert(QStringLiteral("discount_total"), InvoiceFormMath::decimal(discount_->text()));
    p.insert(QStringLiteral("tax_total"), InvoiceFormMath::decimal(tax_->text()));
    p.insert(QStringLiteral("total"), InvoiceFormMath::decimal(total_->text()));
    p.insert(QStringLiteral("notes"), notes_->text().trimmed());
    p.insert(QStringLiteral("terms"), terms_->text().trimmed());
    p.insert(QStringLiteral("qr_code"), qr_->text().trimmed());
    p.insert(QStringLiteral("digital_signature"), signature_->text().trimmed());
    // Uses the same discount text as "discount_total". After a recalculation the items' tax
    // amounts add up to "tax_total": three items at 1.93 each go with 5.79.
    p.insert(QStringLiteral("items"), InvoiceFormMath::itemsJson(drafts(), discount_->text()));
    return p;
}

// An empty text clears and hides the message, which is how save removes the one from an earlier
// attempt.
void InvoiceFormSheet::setError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
}

// isVisible also depends on the parents, so this is empty while the sheet itself is not shown,
// even if an error is set.
QString InvoiceFormSheet::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

// Every check comes before the locks, so a refused input returns with the form still usable. Once
// locked, only the answer unlocks it, so a new early return belongs above that point.
void InvoiceFormSheet::save() {
    // A second click while a request is under way, or after the sheet has closed, must not send
    // again.
    if (saving_ || route_->isFinished()) return;
    // With lines the totals are the lines', discount included, whatever was typed last.
    for (const LineWidgets& w : lines_) {
        // Checked on the raw text because the calculation is lenient: taxRateValue would turn 150
        // into 100 and unreadable text into 0, and the document would be saved with a rate nobody
        // typed.
        const auto rate = InvoiceFormMath::strictDecimal(w.taxRate->text());
        if (!rate || *rate < 0 || *rate > 100) return setError(QCoreApplication::translate("InvoiceFormSheet", "TVA % entre 0 et 100"));
    }
    // Must come before the total is read below, so that the check sees the total that will be
    // sent.
    if (!lines_.isEmpty()) recalcTotals();
    const auto total = InvoiceFormMath::strictDecimal(total_->text());
    // A total of 0 is accepted. A negative one arises when the discount exceeds subtotal plus tax,
    // as 10 − 15 + 0 gives "-5.00".
    if (!total || *total < 0) return setError(QCoreApplication::translate("InvoiceFormSheet", "Total invalide"));
    saving_ = true;
    setError({});
    submit_->setBusy(true);
    close_->setEnabled(false);
    // The button's state covers only the close button; this lock is on the route itself. Each of
    // the three, along with saving_, is undone in the answer.
    route_->setCloseLocked(true);
    std::optional<qint64> id;
    if (invoice_) {
        const qint64 v = ProductsParse::id(invoice_->value(u"id"));
        if (v > 0) id = v;
    }
    // The answer may come after the sheet has been destroyed. The pointer is then null and the
    // answer is dropped.
    QPointer<InvoiceFormSheet> self(this);
    auto answered = [self](ApiActionResult r) {
        if (!self) return;
        self->saving_ = false;
        self->submit_->setBusy(false);
        self->close_->setEnabled(true);
        // Unlocked before the route is closed just below, and on failure so that the user can
        // leave the sheet.
        self->route_->setCloseLocked(false);
        if (r.success) return self->route_->close(true);
        // On failure the sheet stays open with its input intact. The service's own message is
        // shown if it has one, otherwise a general one.
        const QString e = r.error.value_or(QString());
        self->setError(e.isEmpty() ? QCoreApplication::translate("InvoiceFormSheet", "Enregistrement impossible") : e);
    };
    // (An update sent twice changes nothing more.)
    if (id) return InvoicesApi::saveInvoice(id, payload(), this, std::move(answered));
    // A new document left with its outcome unknown, in this sheet or one
    // closed since, is asked about first and its key reused: never two invoices.
    UnresolvedWrites::submitOn(
        MoneyWriteTarget::newDocument("invoice"), this,
        [body = payload(), rx = this](MoneyWriteKey key, std::function<void(ApiActionResult)> done) {
            // The body was read from the form when this function was made, so a call that comes
            // later still sends what was there at the click. The key given by UnresolvedWrites has
            // to be passed on, since it is what ties a repeated request to the first one; an
            // update is sent without one.
            InvoicesApi::saveInvoice(std::nullopt, body, rx, std::move(done), key);
        },
        std::move(answered));
}
