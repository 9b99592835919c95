#include "app/pages/finance/finance_module_screens.h"

#include "app/kit/form_sheet.h"
#include "app/pages/finance/finance_module_page.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/api/resource_api.h"
#include "services/api/suppliers_api.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

constexpr QRgb kFinanceGreen = 0xFF10B981;
constexpr QRgb kFinanceRed = 0xFFEF4444;
constexpr QRgb kFinanceAmber = 0xFFF59E0B;
constexpr QRgb kFinanceIndigo = 0xFF4F46E5;

const QString kSupplierPaymentsFile = QStringLiteral("supplier-payments.php");
const QString kReconciliationsFile = QStringLiteral("payment-reconciliations.php");
const QString kSequencesFile = QStringLiteral("invoice-sequences.php");
const QString kRatesFile = QStringLiteral("exchange-rates.php");

std::optional<double> financeDecimal(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The confirmation of a delete, then the request, the snack bar and the reload.
void financeConfirmDelete(FinanceModulePage* page, const QString& file, qint64 id, const QString& title, const QString& message,
                          const QString& deletedText, std::optional<QRgb> successColor) {
    if (id < 1 || !page->beginRow(id)) return;
    QPointer<FinanceModulePage> self(page);
    CorvantaConfirmOptions o;
    o.message = message;
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    showCorvantaConfirmDialog(page, title, QStringLiteral("Supprimer"),
                              [self, file, id, deletedText, successColor](std::optional<bool> yes) {
                                  if (!self) return;
                                  if (!yes || !*yes) return self->endRow(id);
                                  ResourceApi::deleteLot2Resource(file, id, self, [self, id, deletedText, successColor](ResourceDeleteResult r) {
                                      if (!self) return;
                                      self->endRow(id);
                                      if (r.success) {
                                          FinanceModulePage::snack(self, deletedText, successColor);
                                          self->reload();
                                      } else {
                                          FinanceModulePage::snack(self, r.error.value_or(QString()).isEmpty() ? QStringLiteral("Erreur") : *r.error, kFinanceRed);
                                      }
                                  });
                              },
                              o);
}

ApiActionResult financeActionOf(const ResourcePostResult& r) {
    ApiActionResult out;
    out.success = r.success;
    out.message = r.message;
    out.error = r.error;
    out.data = r.data;
    if (!r.success && (!out.error || out.error->isEmpty())) out.error = QStringLiteral("Erreur");
    return out;
}

void financeOpenForm(FinanceModulePage* page, FormSpec spec) {
    QPointer<FinanceModulePage> self(page);
    FormSheet::open(page, std::move(spec), [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->reload();
    });
}

// ----------------------------------------------------------- supplier payments

const QList<QPair<QString, QString>>& financePaymentMethods() {
    static const QList<QPair<QString, QString>> m = {{"cash", "Espèces"}, {"bank_transfer", "Virement"}, {"check", "Chèque"},
                                                     {"card", "Carte"}, {"mobile", "Mobile"}};
    return m;
}

struct SupplierPaymentsState {
    QString currency = QStringLiteral("€");
    QList<QJsonObject> suppliers;
};

// The supplier and, optionally, one of its unpaid invoices. The invoices are
// read over every page for the supplier chosen; an answer for a supplier no
// longer chosen is dropped.
class SupplierPaymentPicker : public QWidget {
public:
    SupplierPaymentPicker(FormSheet* sheet, const QList<QJsonObject>& suppliers) : sheet_(sheet) {
        setObjectName(QStringLiteral("supplierPaymentPicker"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(6);
        col->addWidget(new CorvantaText(QStringLiteral("Fournisseur *"), CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted)));
        supplier_ = new QComboBox;
        supplier_->setObjectName(QStringLiteral("supplierPaymentForm_supplier_id"));
        for (const QJsonObject& s : suppliers) {
            const QString name = FinanceModulePage::textOf(s, "name");
            supplier_->addItem(name.isEmpty() ? QStringLiteral("Fournisseur") : name, FinanceModulePage::idOf(s));
        }
        col->addWidget(supplier_);
        col->addWidget(new CorvantaText(QStringLiteral("Facture fournisseur (optionnel)"), CorvantaType::font(TypeStyle::label),
                                        CorvantaRole::color(CorvantaRole::textMuted)));
        invoice_ = new QComboBox;
        invoice_->setObjectName(QStringLiteral("supplierPaymentForm_supplier_invoice_id"));
        invoice_->addItem(QStringLiteral("— Aucune —"), qint64(0));
        col->addWidget(invoice_);
        connect(supplier_, &QComboBox::currentIndexChanged, this, [this] {
            invoice_->setCurrentIndex(0);
            loadInvoices();
            if (sheet_) sheet_->fieldChanged(QStringLiteral("supplier"));
        });
        loadInvoices();
    }
    QJsonValue value() const {
        return QJsonObject{{"supplier_id", supplier_->currentData().toLongLong()}, {"supplier_invoice_id", invoice_->currentData().toLongLong()}};
    }
    int invoiceCount() const { return invoice_->count() - 1; }
    bool isLoading() const { return loading_; }

private:
    void loadInvoices() {
        const qint64 supplier = supplier_->currentData().toLongLong();
        const int g = ++generation_;
        found_.clear();
        if (supplier < 1) return;
        loading_ = true;
        readPage(supplier, g, 1);
    }
    void readPage(qint64 supplier, int g, int page) {
        constexpr int perPage = 100;
        QPointer<SupplierPaymentPicker> self(this);
        ResourceApi::fetchLot2ResourceBundle(
            QStringLiteral("supplier-invoices.php"), this,
            [self, supplier, g, page](ResourceBundleResult r) {
                if (!self || g != self->generation_) return; // another supplier was chosen meanwhile
                const QList<QJsonObject> rows = r.data.value_or(QList<QJsonObject>{});
                for (const QJsonObject& inv : rows) {
                    const QString status = FinanceModulePage::textOf(inv, "status");
                    if (FinanceModulePage::textOf(inv, "supplier_id").toLongLong() != supplier) continue;
                    if (status == u"pending" || status == u"partial" || status == u"overdue") self->found_ << inv;
                }
                if (!r.error && rows.size() >= perPage) return self->readPage(supplier, g, page + 1);
                self->loading_ = false;
                self->showInvoices();
            },
            ApiQuery().add(QStringLiteral("supplier_id"), supplier).add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage));
    }
    void showInvoices() {
        const qint64 chosen = invoice_->currentData().toLongLong();
        invoice_->blockSignals(true);
        invoice_->clear();
        invoice_->addItem(QStringLiteral("— Aucune —"), qint64(0));
        for (const QJsonObject& inv : found_) {
            const QString number = FinanceModulePage::textOf(inv, "invoice_number");
            invoice_->addItem((number.isEmpty() ? QStringLiteral("#") : number) + QStringLiteral(" · ") + FinanceModulePage::textOf(inv, "due_amount"),
                              FinanceModulePage::idOf(inv));
        }
        invoice_->setCurrentIndex(std::max(0, invoice_->findData(chosen)));
        invoice_->blockSignals(false);
    }
    QPointer<FormSheet> sheet_;
    QComboBox* supplier_;
    QComboBox* invoice_;
    QList<QJsonObject> found_;
    int generation_ = 0;
    bool loading_ = false;
};

FormSpec supplierPaymentForm(const QList<QJsonObject>& suppliers) {
    FormSpec f;
    f.name = QStringLiteral("supplierPaymentForm");
    f.title = Tr3::same(u"Nouveau paiement");
    f.icon = LucideIcons::banknote;
    f.submitLabel = Tr3::same(u"Enregistrer le paiement");
    f.failureText = Tr3::same(u"Erreur");
    FieldSpec picker = FieldSpec::customField(QStringLiteral("supplier"), [suppliers](FormSheet* sheet) {
        auto* p = new SupplierPaymentPicker(sheet, suppliers);
        QPointer<SupplierPaymentPicker> ptr(p);
        FormFieldEditor e;
        e.widget = p;
        e.value = [ptr]() -> QJsonValue { return ptr ? ptr->value() : QJsonValue(); };
        return e;
    });
    QList<SelectChoice> methods;
    for (const auto& m : financePaymentMethods()) methods << SelectChoice{m.first, Tr3::same(m.second)};
    FieldSpec amount = FieldSpec::decimal(QStringLiteral("amount"), Tr3::same(u"Montant *")).require(Tr3::same(u"Fournisseur et montant requis"));
    f.fields = {picker, amount,
                FieldSpec::select(QStringLiteral("payment_method"), Tr3::same(u"Mode de paiement"), methods).from(QStringLiteral("bank_transfer")),
                FieldSpec::text(QStringLiteral("payment_date"), Tr3::same(u"Date de paiement *"))
                    .from(QDate::currentDate().toString(Qt::ISODate))
                    .require(Tr3::same(u"Date requise")),
                FieldSpec::text(QStringLiteral("reference"), Tr3::same(u"Référence")).max(120),
                FieldSpec::multiline(QStringLiteral("notes"), Tr3::same(u"Notes")).max(2000)};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const QJsonObject chosen = v.value(QStringLiteral("supplier")).toObject();
        const qint64 supplier = chosen.value(u"supplier_id").toInteger();
        const QJsonValue typed = v.value(QStringLiteral("amount"));
        const double amount = typed.isDouble() ? typed.toDouble() : 0;
        if (supplier < 1 || !std::isfinite(amount) || !(amount > 0)) return done(ApiActionResult::failure(QStringLiteral("Fournisseur et montant requis")));
        QJsonObject body{{"action", "create"},
                         {"supplier_id", supplier},
                         {"amount", amount},
                         {"payment_method", v.text(QStringLiteral("payment_method")).isEmpty() ? QStringLiteral("bank_transfer") : v.text(QStringLiteral("payment_method"))},
                         {"payment_date", v.text(QStringLiteral("payment_date")).trimmed()},
                         {"reference", v.text(QStringLiteral("reference")).trimmed()},
                         {"notes", v.text(QStringLiteral("notes")).trimmed()}};
        if (const qint64 invoice = chosen.value(u"supplier_invoice_id").toInteger(); invoice >= 1) body.insert("supplier_invoice_id", invoice);
        SuppliersApi::saveSupplierPayment(body, rx, [done](SupplierRecordResult r) {
            ApiActionResult out;
            out.success = r.success;
            out.error = r.error;
            if (r.id) out.data = QJsonObject{{"id", *r.id}};
            if (!r.success && (!out.error || out.error->isEmpty())) out.error = QStringLiteral("Erreur");
            done(out);
        });
    };
    return f;
}

// ------------------------------------------------------------- reconciliations

void reconciliationPostMatch(QPointer<FinanceModulePage> page, qint64 id, bool force) {
    QJsonObject body{{"action", "match"}, {"id", id}};
    if (force) body.insert("force", true);
    ResourceApi::postLot2Resource(kReconciliationsFile, body, page, [page, id, force](ResourcePostResult r) {
        if (!page) return;
        const QString error = r.error.value_or(QString());
        if (!r.success && !force && (error.contains(u"force=true") || error.contains(u"Aucune pièce"))) {
            CorvantaConfirmOptions o;
            o.message = error;
            o.tone = CorvantaDialogTone::warning;
            showCorvantaConfirmDialog(page, QStringLiteral("Rapprochement manuel"), QStringLiteral("Forcer"),
                                      [page, id](std::optional<bool> yes) {
                                          if (!page) return;
                                          if (!yes || !*yes) return page->endRow(id);
                                          reconciliationPostMatch(page, id, true);
                                      },
                                      o);
            return;
        }
        page->endRow(id);
        if (r.success) {
            FinanceModulePage::snack(page, r.message.value_or(QString()).isEmpty() ? QStringLiteral("Rapproché") : *r.message, kFinanceGreen);
            page->reload();
        } else {
            FinanceModulePage::snack(page, error.isEmpty() ? QStringLiteral("Erreur") : error, kFinanceRed);
        }
    });
}

FormSpec reconciliationForm() {
    FormSpec f;
    f.name = QStringLiteral("reconciliationForm");
    f.title = Tr3::same(u"Nouvelle ligne");
    f.icon = LucideIcons::scale;
    f.submitLabel = Tr3::same(u"Créer");
    f.failureText = Tr3::same(u"Erreur");
    f.fields = {FieldSpec::select(QStringLiteral("type"), Tr3::same(u"Type"),
                                  {{QStringLiteral("sale"), Tr3::same(u"Vente")}, {QStringLiteral("supplier"), Tr3::same(u"Fournisseur")},
                                   {QStringLiteral("bank"), Tr3::same(u"Banque")}})
                    .from(QStringLiteral("bank")),
                FieldSpec::text(QStringLiteral("amount"), Tr3::same(u"Montant *")).require(Tr3::same(u"Montant invalide")).max(20),
                FieldSpec::text(QStringLiteral("external_reference"), Tr3::same(u"Référence externe"), Tr3::same(u"VIR-2024-001")).max(120)};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto amount = financeDecimal(v.text(QStringLiteral("amount")));
        if (!amount) return done(ApiActionResult::failure(QStringLiteral("Montant invalide")));
        ResourceApi::postLot2Resource(kReconciliationsFile,
                                      QJsonObject{{"action", "create"},
                                                  {"type", v.text(QStringLiteral("type"))},
                                                  {"amount", *amount},
                                                  {"external_reference", v.text(QStringLiteral("external_reference")).trimmed()},
                                                  {"status", "pending"}},
                                      rx, [done](ResourcePostResult r) { done(financeActionOf(r)); });
    };
    return f;
}

// ------------------------------------------------------------------- sequences

const QList<QPair<QString, QString>>& financeSequenceTypes() {
    static const QList<QPair<QString, QString>> t = {{"invoice", "Facture"}, {"quote", "Devis"}, {"credit_note", "Avoir"},
                                                     {"delivery_note", "Bon de livraison"}};
    return t;
}

FormSpec sequenceForm(const std::optional<QJsonObject>& row, const QList<QJsonObject>& shops) {
    const QJsonObject r = row.value_or(QJsonObject{});
    FormSpec f;
    f.name = QStringLiteral("sequenceForm");
    f.title = Tr3::same(row ? u"Modifier la séquence" : u"Nouvelle séquence");
    f.icon = LucideIcons::listOrdered;
    f.submitLabel = Tr3::same(u"Enregistrer");
    f.failureText = Tr3::same(u"Erreur");
    QString type = FinanceModulePage::textOf(r, "type");
    if (type.isEmpty()) type = QStringLiteral("invoice");
    QList<SelectChoice> types;
    bool known = false;
    for (const auto& t : financeSequenceTypes()) {
        types << SelectChoice{t.first, Tr3::same(t.second)};
        known = known || t.first == type;
    }
    // A type this form does not list goes back as it is unless another is picked.
    if (!known) types << SelectChoice{type, Tr3::same(type)};
    QList<SelectChoice> shopChoices{SelectChoice{QJsonValue(QJsonValue::Null), Tr3::same(u"Toutes / entreprise")}};
    const qint64 shop = FinanceModulePage::textOf(r, "shop_id").toLongLong();
    bool shopKnown = shop < 1;
    for (const QJsonObject& s : shops) {
        const QString name = FinanceModulePage::textOf(s, "name");
        shopChoices << SelectChoice{FinanceModulePage::idOf(s), Tr3::same(name.isEmpty() ? QStringLiteral("Boutique") : name)};
        shopKnown = shopKnown || FinanceModulePage::idOf(s) == shop;
    }
    if (!shopKnown) shopChoices << SelectChoice{shop, Tr3::same(FinanceModulePage::textOf(r, "shop_name").isEmpty() ? QStringLiteral("Boutique")
                                                                                                                  : FinanceModulePage::textOf(r, "shop_name"))};
    const QString prefix = r.contains(u"prefix") ? FinanceModulePage::textOf(r, "prefix") : QStringLiteral("FAC-");
    const QString current = r.contains(u"current_number") ? FinanceModulePage::textOf(r, "current_number") : QStringLiteral("0");
    FieldSpec number = FieldSpec::text(QStringLiteral("current_number"), Tr3::same(u"Numéro courant *")).require(Tr3::same(u"Numéro courant requis")).from(current);
    // A number that is not whole, or below 0, is refused rather than sent as 0.
    number.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (!InvoiceSequencesScreen::currentNumber(v.toString())) return Tr3::same(u"Le numéro courant doit être un entier positif ou nul");
        return std::nullopt;
    };
    f.fields = {FieldSpec::select(QStringLiteral("type"), Tr3::same(u"Type"), types).from(type),
                FieldSpec::text(QStringLiteral("prefix"), Tr3::same(u"Préfixe *"), Tr3::same(u"FAC-")).max(20).from(prefix),
                number,
                FieldSpec::select(QStringLiteral("shop_id"), Tr3::same(u"Boutique (optionnel)"), shopChoices)
                    .from(shop >= 1 ? QJsonValue(shop) : QJsonValue(QJsonValue::Null))};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto current = InvoiceSequencesScreen::currentNumber(v.text(QStringLiteral("current_number")));
        if (!current) return done(ApiActionResult::failure(QStringLiteral("Le numéro courant doit être un entier positif ou nul")));
        QJsonObject body{{"action", "upsert"}, {"type", v.text(QStringLiteral("type"))}, {"prefix", v.text(QStringLiteral("prefix")).trimmed()},
                         {"current_number", *current}};
        const QJsonValue shop = v.value(QStringLiteral("shop_id"));
        if (shop.isDouble() && shop.toInteger() >= 1) body.insert("shop_id", shop.toInteger());
        ResourceApi::postLot2Resource(kSequencesFile, body, rx, [done](ResourcePostResult r) { done(financeActionOf(r)); });
    };
    return f;
}

// -------------------------------------------------------------- exchange rates

struct ExchangeRatesState {
    QList<QJsonObject> currencies;
    qint64 from = 0;
    qint64 to = 0;
    QPointer<QWidget> converter;
    QPointer<QComboBox> fromBox;
    QPointer<QComboBox> toBox;
    QPointer<QLineEdit> amount;
    QPointer<CorvantaButton> convert;
    QPointer<CorvantaText> result;
    bool converting = false;
};

QString exchangeCurrencyLabel(const QJsonObject& c) {
    return FinanceModulePage::textOf(c, "code") + QStringLiteral(" (") + FinanceModulePage::textOf(c, "symbol") + u')';
}

void exchangeFillConverter(const std::shared_ptr<ExchangeRatesState>& st) {
    if (!st->converter) return;
    st->converter->setVisible(!st->currencies.isEmpty());
    for (QComboBox* box : {st->fromBox.data(), st->toBox.data()}) {
        if (!box) continue;
        box->blockSignals(true);
        box->clear();
        for (const QJsonObject& c : st->currencies) box->addItem(exchangeCurrencyLabel(c), FinanceModulePage::idOf(c));
        box->blockSignals(false);
    }
    if (st->fromBox) st->fromBox->setCurrentIndex(std::max(0, st->fromBox->findData(st->from)));
    if (st->toBox) st->toBox->setCurrentIndex(std::max(0, st->toBox->findData(st->to)));
}

FormSpec exchangeRateForm(const std::shared_ptr<ExchangeRatesState>& st) {
    FormSpec f;
    f.name = QStringLiteral("exchangeRateForm");
    f.title = Tr3::same(u"Nouveau taux");
    f.subtitle = Tr3::same(u"Conversion entre deux devises");
    f.icon = LucideIcons::arrowLeftRight;
    f.submitLabel = Tr3::same(u"Ajouter");
    f.failureText = Tr3::same(u"Erreur");
    QList<SelectChoice> currencies;
    for (const QJsonObject& c : st->currencies) currencies << SelectChoice{FinanceModulePage::idOf(c), Tr3::same(exchangeCurrencyLabel(c))};
    const qint64 from = st->from >= 1 ? st->from : (st->currencies.isEmpty() ? 0 : FinanceModulePage::idOf(st->currencies.first()));
    f.fields = {FieldSpec::select(QStringLiteral("from_currency_id"), Tr3::same(u"Devise source"), currencies).from(from >= 1 ? QJsonValue(from) : QJsonValue()),
                FieldSpec::select(QStringLiteral("to_currency_id"), Tr3::same(u"Devise cible"), currencies).from(st->to >= 1 ? QJsonValue(st->to) : QJsonValue()),
                FieldSpec::text(QStringLiteral("rate"), Tr3::same(u"Taux *"), Tr3::same(u"655.957")).require(Tr3::same(u"Devises et taux valides requis")).max(20),
                FieldSpec::text(QStringLiteral("effective_date"), Tr3::same(u"Date effective *"), Tr3::same(u"AAAA-MM-JJ"))
                    .from(QDate::currentDate().toString(Qt::ISODate))
                    .require(Tr3::same(u"Date requise"))};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const qint64 from = v.value(QStringLiteral("from_currency_id")).toInteger();
        const qint64 to = v.value(QStringLiteral("to_currency_id")).toInteger();
        const auto rate = financeDecimal(v.text(QStringLiteral("rate")));
        if (from < 1 || to < 1 || !rate || !(*rate > 0)) return done(ApiActionResult::failure(QStringLiteral("Devises et taux valides requis")));
        ResourceApi::postLot2Resource(kRatesFile,
                                      QJsonObject{{"from_currency_id", from}, {"to_currency_id", to}, {"rate", *rate},
                                                  {"effective_date", v.text(QStringLiteral("effective_date")).trimmed()}},
                                      rx, [done](ResourcePostResult r) { done(financeActionOf(r)); });
    };
    return f;
}

QWidget* exchangeConverter(FinanceModulePage* page, const std::shared_ptr<ExchangeRatesState>& st) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::card)
                                    .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    box->setObjectName(QStringLiteral("exchangeConverter"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    col->addWidget(new CorvantaText(QStringLiteral("Convertisseur"), CorvantaType::font(TypeStyle::headline), CorvantaRole::color(CorvantaRole::textPrimary)));
    auto* amount = new QLineEdit(QStringLiteral("1"));
    amount->setObjectName(QStringLiteral("exchangeAmount"));
    amount->setStyleSheet(CorvantaStyle::searchField());
    col->addWidget(amount);
    auto* row = new QHBoxLayout;
    auto* from = new QComboBox;
    from->setObjectName(QStringLiteral("exchangeFrom"));
    auto* to = new QComboBox;
    to->setObjectName(QStringLiteral("exchangeTo"));
    row->addWidget(from, 1);
    row->addWidget(corvantaIcon(LucideIcons::arrowRight, 16, CorvantaRole::color(CorvantaRole::textMuted)));
    row->addWidget(to, 1);
    col->addLayout(row);
    auto* convert = new CorvantaButton(QStringLiteral("Convertir"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
    convert->setObjectName(QStringLiteral("exchangeConvert"));
    col->addWidget(convert);
    auto* result = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    result->setObjectName(QStringLiteral("exchangeResult"));
    col->addWidget(result);
    st->converter = box;
    st->fromBox = from;
    st->toBox = to;
    st->amount = amount;
    st->convert = convert;
    st->result = result;
    QObject::connect(from, &QComboBox::currentIndexChanged, box, [st] {
        if (st->fromBox) st->from = st->fromBox->currentData().toLongLong();
    });
    QObject::connect(to, &QComboBox::currentIndexChanged, box, [st] {
        if (st->toBox) st->to = st->toBox->currentData().toLongLong();
    });
    QPointer<FinanceModulePage> self(page);
    QObject::connect(convert, &QPushButton::clicked, box, [st, self] {
        if (!self || st->converting) return;
        const auto typed = ExchangeRatesScreen::amount(st->amount ? st->amount->text() : QString());
        // An amount that is no number is said so; it never converts 1 in its place.
        if (!typed) {
            if (st->result) st->result->setText(QStringLiteral("Montant invalide"));
            return;
        }
        st->converting = true;
        st->convert->setBusy(true);
        st->result->setText({});
        const double amount = *typed;
        ResourceApi::convertExchangeRate(st->from, st->to, amount, self, [st, amount](ExchangeRateConversionResult r) {
            st->converting = false;
            if (st->convert) st->convert->setBusy(false);
            if (!st->result) return;
            if (r.error) return st->result->setText(*r.error);
            const QJsonObject d = r.data.value_or(QJsonObject{});
            st->result->setText(ResourceApi::amountText(amount) + QStringLiteral(" → ") + FinanceModulePage::textOf(d, "converted") +
                                QStringLiteral(" (taux ") + FinanceModulePage::textOf(d, "rate") + u')');
        });
    });
    box->hide();
    return box;
}

} // namespace

// ----------------------------------------------------------------- screens

double SupplierPaymentsScreen::totalPaid(const QList<QJsonObject>& payments) {
    double total = 0;
    for (const QJsonObject& p : payments) {
        const QJsonValue v = p.value(u"amount");
        if (v.isDouble()) total += v.toDouble();
        else if (v.isString()) total += financeDecimal(v.toString()).value_or(0);
    }
    return total;
}

QString SupplierPaymentsScreen::methodLabel(const QString& method) {
    for (const auto& m : financePaymentMethods())
        if (m.first == method) return m.second;
    return method;
}

FinanceModulePage* SupplierPaymentsScreen::create() {
    auto st = std::make_shared<SupplierPaymentsState>();
    auto* page = new FinanceModulePage({QStringLiteral("supplierPayments"), QStringLiteral("Paiements fournisseur"),
                                        QStringLiteral("Règlements · factures impayées"), QStringLiteral("Nouveau paiement"),
                                        QStringLiteral("Aucun paiement fournisseur"), QStringLiteral("Enregistrer")});
    page->read = [st](FinanceModulePage* p, FinanceModulePage::LoadDone done) {
        // Both lists are awaited together; either error shows.
        auto pending = std::make_shared<int>(2);
        auto payments = std::make_shared<ResourceBundleResult>();
        auto suppliers = std::make_shared<FetchResult<SuppliersListResult>>();
        const auto finish = [st, pending, payments, suppliers, done] {
            if (--*pending > 0) return;
            st->currency = payments->currency.value_or(suppliers->data ? suppliers->data->currencySymbol : QStringLiteral("€"));
            if (st->currency.isEmpty()) st->currency = QStringLiteral("€");
            st->suppliers = suppliers->data ? suppliers->data->suppliers : QList<QJsonObject>{};
            std::optional<QString> error = payments->error;
            if (!error && !suppliers->data) error = suppliers->error.value_or(QStringLiteral("Erreur"));
            done(error, payments->data.value_or(QList<QJsonObject>{}));
        };
        ResourceApi::fetchLot2ResourceBundle(kSupplierPaymentsFile, p, [payments, finish](ResourceBundleResult r) {
            *payments = std::move(r);
            finish();
        });
        SuppliersListRequest req;
        req.perPage = 100;
        SuppliersApi::fetchSuppliersListWithError(req, p, [suppliers, finish](FetchResult<SuppliersListResult> r) {
            *suppliers = std::move(r);
            finish();
        });
    };
    page->stats = [st](const QList<QJsonObject>& rows) {
        return QList<CorvantaStatItem>{{QStringLiteral("Paiements"), QString::number(rows.size()), QColor::fromRgba(kFinanceIndigo)},
                                       {QStringLiteral("Total versé"), QString::number(totalPaid(rows), 'f', 2) + u' ' + st->currency,
                                        QColor::fromRgba(kFinanceGreen)}};
    };
    page->card = [st, page](const QJsonObject& p) {
        RowCard c;
        const QString name = FinanceModulePage::textOf(p, "supplier_name");
        c.title = name.isEmpty() ? QStringLiteral("Fournisseur") : name;
        c.subtitle = FinanceModulePage::textOf(p, "amount") + u' ' + st->currency + QStringLiteral(" · ") + FinanceModulePage::fmtDate(p.value(u"payment_date"));
        const QString invoice = FinanceModulePage::textOf(p, "invoice_number");
        const QString reference = FinanceModulePage::textOf(p, "reference");
        if (!invoice.isEmpty()) c.subtitle += QStringLiteral(" · ") + invoice;
        if (!reference.isEmpty()) c.subtitle += QStringLiteral(" · ") + reference;
        c.status = Status::success(methodLabel(FinanceModulePage::textOf(p, "payment_method")));
        c.icon = LucideIcons::banknote;
        c.chevron = false;
        if (FinanceModulePage::idOf(p) >= 1 && !page->rowBusy(FinanceModulePage::idOf(p))) c.actions = {CardAction::remove()};
        return c;
    };
    page->action = [](FinanceModulePage* p, const QJsonObject& row, const QString& key) {
        if (key == u"delete")
            financeConfirmDelete(p, kSupplierPaymentsFile, FinanceModulePage::idOf(row), QStringLiteral("Supprimer ce paiement ?"),
                                 QStringLiteral("Les soldes facture seront recalculés."), QStringLiteral("Paiement supprimé"), kFinanceGreen);
    };
    page->create = [st](FinanceModulePage* p) {
        if (st->suppliers.isEmpty()) return FinanceModulePage::snack(p, QStringLiteral("Aucun fournisseur disponible"));
        financeOpenForm(p, supplierPaymentForm(st->suppliers));
    };
    return page;
}

void SupplierPaymentsScreen::open(QWidget* from) { FinanceModulePage::push(from, create()); }

FinanceModulePage* PaymentReconciliationsScreen::create() {
    auto currency = std::make_shared<QString>(QStringLiteral("€"));
    auto* page = new FinanceModulePage({QStringLiteral("reconciliations"), QStringLiteral("Rapprochement"),
                                        QStringLiteral("Lignes bancaires · ventes · fournisseurs"), QStringLiteral("Nouvelle ligne"),
                                        QStringLiteral("Aucune ligne de rapprochement"), QStringLiteral("Créer")});
    page->read = [currency](FinanceModulePage* p, FinanceModulePage::LoadDone done) {
        ResourceApi::fetchLot2ResourceBundle(kReconciliationsFile, p, [currency, done](ResourceBundleResult r) {
            *currency = r.currency.value_or(QStringLiteral("€"));
            done(r.error, r.data.value_or(QList<QJsonObject>{}));
        });
    };
    page->stats = [](const QList<QJsonObject>& rows) {
        int matched = 0, pending = 0;
        for (const QJsonObject& r : rows) {
            const QString s = r.value(u"status").toString();
            matched += s == u"matched";
            pending += s == u"pending";
        }
        return QList<CorvantaStatItem>{{QStringLiteral("Lignes"), QString::number(rows.size()), QColor::fromRgba(kFinanceIndigo)},
                                       {QStringLiteral("En attente"), QString::number(pending), QColor::fromRgba(kFinanceAmber)},
                                       {QStringLiteral("Rapprochées"), QString::number(matched), QColor::fromRgba(kFinanceGreen)}};
    };
    page->card = [currency, page](const QJsonObject& r) {
        RowCard c;
        const QString reference = FinanceModulePage::textOf(r, "external_reference");
        c.title = reference.isEmpty() ? QStringLiteral("Ligne #%1").arg(FinanceModulePage::idOf(r)) : reference;
        const QString typeLabel = FinanceModulePage::textOf(r, "type_label");
        c.subtitle = typeLabel + QStringLiteral(" · ") + FinanceModulePage::textOf(r, "amount") + u' ' + *currency;
        const QString status = r.contains(u"status") ? r.value(u"status").toString() : QStringLiteral("pending");
        const QString label = FinanceModulePage::textOf(r, "status_label").isEmpty() ? status : FinanceModulePage::textOf(r, "status_label");
        const QRgb color = FinanceModulePage::statusColor(status);
        c.status = Status{label, color == kFinanceGreen ? Tone::success : color == kFinanceAmber ? Tone::warning : color == kFinanceRed ? Tone::danger : Tone::neutral};
        c.badge = Status::neutral(typeLabel.isEmpty() ? QStringLiteral("Banque") : typeLabel);
        c.icon = LucideIcons::scale;
        c.chevron = false;
        const qint64 id = FinanceModulePage::idOf(r);
        if (!page->rowBusy(id)) {
            if (status == u"pending") c.actions << CardAction{QStringLiteral("match"), LucideIcons::link, QStringLiteral("Rapprocher"), Tone::success};
            c.actions << CardAction::remove();
        }
        return c;
    };
    page->action = [](FinanceModulePage* p, const QJsonObject& row, const QString& key) {
        const qint64 id = FinanceModulePage::idOf(row);
        if (key == u"delete") {
            financeConfirmDelete(p, kReconciliationsFile, id, QStringLiteral("Supprimer cette ligne ?"), {}, QStringLiteral("Supprimé"), std::nullopt);
        } else if (key == u"match") {
            const QString status = row.contains(u"status") ? row.value(u"status").toString() : QStringLiteral("pending");
            // Each row's match runs once at a time.
            if (status != u"pending" || id < 1 || !p->beginRow(id)) return;
            reconciliationPostMatch(p, id, false);
        }
    };
    page->create = [](FinanceModulePage* p) { financeOpenForm(p, reconciliationForm()); };
    return page;
}

void PaymentReconciliationsScreen::open(QWidget* from) { FinanceModulePage::push(from, create()); }

std::optional<qint64> InvoiceSequencesScreen::currentNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

FinanceModulePage* InvoiceSequencesScreen::create() {
    auto shops = std::make_shared<QList<QJsonObject>>();
    auto* page = new FinanceModulePage({QStringLiteral("sequences"), QStringLiteral("Numérotation"), QStringLiteral("Préfixes · séquences par boutique"),
                                        QStringLiteral("Nouvelle séquence"), QStringLiteral("Aucune séquence configurée"), QStringLiteral("Créer")});
    page->read = [shops](FinanceModulePage* p, FinanceModulePage::LoadDone done) {
        // The sequences answer carries the caller's shops in its meta.
        ResourceApi::fetchLot2ResourceBundle(kSequencesFile, p, [shops, done](ResourceBundleResult r) {
            shops->clear();
            for (const QJsonValue& v : r.meta.value_or(QJsonObject{}).value(u"shops").toArray()) *shops << v.toObject();
            done(r.error, r.data.value_or(QList<QJsonObject>{}));
        }, ApiQuery().add(QStringLiteral("meta"), 1));
    };
    page->stats = [shops](const QList<QJsonObject>& rows) {
        return QList<CorvantaStatItem>{{QStringLiteral("Séquences"), QString::number(rows.size()), QColor::fromRgba(kFinanceIndigo)},
                                       {QStringLiteral("Boutiques"), QString::number(shops->size()), QColor::fromRgba(0xFF7C3AED)}};
    };
    page->card = [](const QJsonObject& r) {
        RowCard c;
        const QString label = FinanceModulePage::textOf(r, "type_label");
        c.title = label.isEmpty() ? QStringLiteral("Séquence") : label;
        const QString current = FinanceModulePage::textOf(r, "current_number");
        c.subtitle = FinanceModulePage::textOf(r, "prefix") + QStringLiteral(" · n° ") + (current.isEmpty() ? QStringLiteral("0") : current);
        const QString next = FinanceModulePage::textOf(r, "next_preview");
        c.status = Status::info(QStringLiteral("Prochain : ") + (next.isEmpty() ? QStringLiteral("—") : next));
        if (const QString shop = FinanceModulePage::textOf(r, "shop_name"); !shop.isEmpty()) c.badge = Status::neutral(shop);
        c.icon = LucideIcons::listOrdered;
        c.actions = {CardAction::remove()};
        return c;
    };
    page->open = [shops](FinanceModulePage* p, const QJsonObject& row) { financeOpenForm(p, sequenceForm(row, *shops)); };
    page->action = [](FinanceModulePage* p, const QJsonObject& row, const QString& key) {
        if (key == u"delete")
            financeConfirmDelete(p, kSequencesFile, FinanceModulePage::idOf(row), QStringLiteral("Supprimer cette séquence ?"),
                                 QStringLiteral("La numérotation associée sera perdue."), QStringLiteral("Séquence supprimée"), std::nullopt);
    };
    page->create = [shops](FinanceModulePage* p) { financeOpenForm(p, sequenceForm(std::nullopt, *shops)); };
    return page;
}

void InvoiceSequencesScreen::open(QWidget* from) { FinanceModulePage::push(from, create()); }

std::optional<double> ExchangeRatesScreen::amount(const QString& text) { return financeDecimal(text); }

FinanceModulePage* ExchangeRatesScreen::create() {
    auto st = std::make_shared<ExchangeRatesState>();
    auto* page = new FinanceModulePage({QStringLiteral("exchangeRates"), QStringLiteral("Taux de change"), QStringLiteral("Conversion · historique des taux"),
                                        QStringLiteral("Ajouter un taux"), QStringLiteral("Aucun taux enregistré"), QStringLiteral("Ajouter")});
    page->headerArea()->addWidget(exchangeConverter(page, st));
    page->read = [st](FinanceModulePage* p, FinanceModulePage::LoadDone done) {
        ResourceApi::fetchLot2ResourceBundle(kRatesFile, p, [st, done](ResourceBundleResult r) {
            st->currencies.clear();
            for (const QJsonValue& v : r.meta.value_or(QJsonObject{}).value(u"currencies").toArray())
                if (v.isObject()) st->currencies << v.toObject();
            if (st->from < 1 && !st->currencies.isEmpty()) st->from = FinanceModulePage::idOf(st->currencies.first());
            if (st->to < 1 && !st->currencies.isEmpty())
                st->to = st->currencies.size() >= 2 ? FinanceModulePage::idOf(st->currencies.at(1)) : st->from;
            exchangeFillConverter(st);
            done(r.error, r.data.value_or(QList<QJsonObject>{}));
        });
    };
    page->stats = [st](const QList<QJsonObject>& rows) {
        return QList<CorvantaStatItem>{{QStringLiteral("Taux"), QString::number(rows.size()), QColor::fromRgba(0xFF0EA5E9)},
                                       {QStringLiteral("Devises"), QString::number(st->currencies.size()), QColor::fromRgba(kFinanceIndigo)}};
    };
    page->card = [](const QJsonObject& r) {
        RowCard c;
        const auto orQ = [](const QString& t) { return t.isEmpty() ? QStringLiteral("?") : t; };
        c.title = orQ(FinanceModulePage::textOf(r, "from_code")) + QStringLiteral(" → ") + orQ(FinanceModulePage::textOf(r, "to_code"));
        c.subtitle = QStringLiteral("Taux ") + FinanceModulePage::textOf(r, "rate") + QStringLiteral(" · ") + FinanceModulePage::fmtDate(r.value(u"effective_date"));
        const auto symbol = [&](const char* s, const char* code) {
            const QString v = FinanceModulePage::textOf(r, s);
            return v.isEmpty() ? FinanceModulePage::textOf(r, code) : v;
        };
        c.status = Status::info(symbol("from_symbol", "from_code") + QStringLiteral(" → ") + symbol("to_symbol", "to_code"));
        c.icon = LucideIcons::arrowLeftRight;
        c.chevron = false;
        return c;
    };
    page->create = [st](FinanceModulePage* p) {
        if (st->currencies.isEmpty()) return;
        financeOpenForm(p, exchangeRateForm(st));
    };
    return page;
}

void ExchangeRatesScreen::open(QWidget* from) { FinanceModulePage::push(from, create()); }
