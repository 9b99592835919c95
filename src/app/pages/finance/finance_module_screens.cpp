/*
 * Builds the finance list pages for supplier payments, reconciliation, invoice numbering, exchange
 * rates, integrations and invoice templates, and the gallery sheet of template designs. Each
 * create() fills a list setup with callbacks: fetch reads the rows and their side data, card turns
 * a row into what is shown, and open or action, where set, starts a form or a request. Data these
 * callbacks have in common sits behind shared pointers, because they run at different times. After
 * a load the figures are counted again from the rows held. A row guard is taken before a request
 * or its confirmation and released when that ends.
 */
#include "app/pages/finance/finance_module_screens.h"

#include "app/kit/card_delegate.h"
#include "app/kit/filters.h"
#include "app/kit/form_sheet.h"
#include "app/kit/flow_box.h"
#include "app/kit/list_screen.h"
#include "app/kit/menu_sheet.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_list_model.h"
#include "app/kit/sheet.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/printing/invoice_template_preview_sheet.h"
#include "services/printing/invoice_template_catalog.h"
#include "services/printing/invoice_template_contract.h"
#include "services/api/api_read.h"
#include "services/api/resource_api.h"
#include "services/api/suppliers_api.h"
#include "services/api/unresolved_writes.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

// ----------------------------------------------------------------- readers

namespace {
// Gives a date and time for both forms the pages meet: a full timestamp keeps its time, a plain
// date becomes midnight of that day. Text that is neither gives nullopt, which lets the caller
// show the raw text.
std::optional<QDateTime> financeParsed(const QJsonValue& value) {
    QString t = ApiRead::text(value).value_or(QString()).trimmed();
    // The ISO reader is given a T between date and time: "2024-03-05 14:30:00" becomes
    // "2024-03-05T14:30:00". Position 10 is the character after the ten of "2024-03-05", and the
    // size test keeps the access inside the text.
    if (t.size() > 10 && t.at(10) == u' ') t[10] = u'T';
    // A date and time first: the date reader takes the date part of one too.
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    // The size test leaves a plain ten-character date to the date reader below. Longer text whose
    // time cannot be read falls through as well, so its date part can still be used.
    if (dt.isValid() && t.size() > 10) return dt;
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid()) return QDateTime(d, QTime(0, 0));
    return std::nullopt;
}

// The common path of date() and dateTime(). Three results are possible: a dash for a blank value,
// the untouched text when no date can be read from it, and otherwise the formatted date. With
// withTime false the time is cut off before formatting.
QString financeWhen(const QJsonValue& value, const QString& format, bool withTime) {
    const QString t = ApiRead::text(value).value_or(QString());
    if (t.trimmed().isEmpty()) return QStringLiteral("—");
    const auto dt = financeParsed(value);
    if (!dt) return t;
    return withTime ? dt->toString(format) : dt->date().toString(format);
}
} // namespace

// Matches fragments of the lower-cased status, so French and English words and longer statuses
// fall into the same tones. The first match wins, which makes the order of the tests part of the
// result; a status with no known fragment is neutral.
Tone FinanceRead::statusTone(const QString& status) {
    const QString s = status.toLower();
    // Has to stay ahead of the next test: "unmatched" contains "matched" and would otherwise count
    // as a success.
    if (s.contains(u"unmatched")) return Tone::danger;
    if (s.contains(u"matched") || s.contains(u"rapproch") || s.contains(u"paid") || s.contains(u"payé")) return Tone::success;
    if (s.contains(u"pending") || s.contains(u"attente") || s.contains(u"partial")) return Tone::warning;
    if (s.contains(u"overdue") || s.contains(u"cancel")) return Tone::danger;
    return Tone::neutral;
}

QString FinanceRead::date(const QJsonValue& value) { return financeWhen(value, QStringLiteral("dd/MM/yyyy"), false); }

QString FinanceRead::dateTime(const QJsonValue& value) { return financeWhen(value, QStringLiteral("dd/MM/yyyy HH:mm"), true); }

namespace {

using FinanceList = ListScreen<QJsonObject>;

const QString kSupplierPaymentsFile = QStringLiteral("supplier-payments.php");
const QString kReconciliationsFile = QStringLiteral("payment-reconciliations.php");
const QString kSequencesFile = QStringLiteral("invoice-sequences.php");
const QString kRatesFile = QStringLiteral("exchange-rates.php");
// The smallest width of a card in the grid, in the unit gridMinTile expects. The exchange rate
// page replaces it with the narrower value below.
constexpr int kFinanceTileWidth = 300;
constexpr int kRatesTileWidth = 280;

// The rows whose request runs: a second press on one of them sends nothing.
class FinanceRowGuard {
public:
    // Takes the row if it is free. A true answer obliges the caller to call end() on each way out,
    // since a row left in the set refuses its later actions and its card is built without those
    // that ask busy().
    bool begin(qint64 id) {
        if (busy_.contains(id)) return false;
        busy_.insert(id);
        return true;
    }
    void end(qint64 id) { busy_.remove(id); }
    bool busy(qint64 id) const { return busy_.contains(id); }

private:
    QSet<qint64> busy_;
};
using FinanceGuard = std::shared_ptr<FinanceRowGuard>;

// A floating message over the page in a tone's colour; neutral: the usual one.
void financeSnack(QWidget* context, const QString& text, Tone tone = Tone::neutral) {
    // A neutral tone passes an invalid QColor, meaning no colour of its own; the other tones give
    // the foreground colour of their role as the background of the message.
    CorvantaSnackBar::show(context, text,
                           {CorvantaSnackBar::standardDurationMs, tone == Tone::neutral ? QColor() : CorvantaRole::color(toneRoles(tone).fg)});
}

// A missing error and an empty one are treated alike: both give the general translated word, so
// the message is not blank. The dereference is reached only when the text exists and has content.
QString financeErrorText(const std::optional<QString>& error) {
    return error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *error;
}

// The frame every finance module page shares, on the kit's list: the hero with
// its create action beside it, the back bar of a pushed page, the figures the
// page counts from its rows, and the empty block with its button.
struct FinancePage {
    QString name;
    Tr3 title;
    Tr3 subtitle;
    Tr3 createLabel;
    Tr3 emptyText;
    Tr3 emptyButton;
};

// Fills in what the module pages have in common; a create() then adds fetch, card and the
// handlers, and may replace single fields, as the rates do with the tile width and the templates
// with the empty block. The same create callback serves the hero button and the button of the
// empty block.
FinanceList::Setup financeSetup(const FinancePage& page, std::function<void(ListScreenBase*)> create) {
    FinanceList::Setup s;
    s.name = page.name;
    s.title = page.title;
    s.subtitle = page.subtitle;
    s.hero = true;
    s.backBar = true;
    // These pages read their rows in one go, in line with financePage(), which reports that
    // nothing more follows.
    s.wholeList = true;
    s.clearOnError = true;
    // The rows as cards side by side, each at least this wide (the exchange rates narrower).
    s.grid = true;
    s.gridMinTile = kFinanceTileWidth;
    s.emptyIcon = LucideIcons::inbox;
    s.emptyTitle = page.emptyText;
    s.create = ListScreenBase::Create{page.createLabel, LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{page.emptyButton, LucideIcons::plus, create};
    // The identity of a row for the list. A row without a whole-number id gives 0, which the write
    // paths below treat as no id, since they ask for at least 1.
    s.id = [](const QJsonObject& row) { return ApiRead::wholeNumber(row.value(u"id")).value_or(0); };
    return s;
}

// Builds the list; its figures follow the rows held after every load.
FinanceList* financeList(FinanceList::Setup setup, std::function<QList<ListKpi>(const QList<QJsonObject>&)> stats) {
    auto* list = new FinanceList(std::move(setup));
    // The list is captured as a plain pointer. That holds because the list is also the context
    // object of the connection below, so the connection ends with it.
    const auto refresh = [list, stats] { list->setStats(stats(list->heldRows())); };
    QObject::connect(list, &ListScreenBase::rowsShown, list, refresh);
    // Runs once by hand so that the figures are there before the first answer; at that point they
    // are counted from an empty list of rows.
    refresh();
    return list;
}

// Turns an answer into the page the list expects. Rows that came along with an error are left out,
// so the page shows either the error or the rows. With hasMore false the list has no further page
// to ask for.
PageResult<QJsonObject> financePage(const std::optional<QString>& error, QList<QJsonObject> rows) {
    PageResult<QJsonObject> r;
    r.error = error;
    if (!error) r.rows = std::move(rows);
    r.hasMore = false;
    return r;
}

// Reads a number typed with a comma or a point: " 1,5 " gives 1.5. Text with both, such as
// "1,234.5", becomes "1.234.5" and is refused, so a thousands separator is not mistaken for a
// decimal one.
std::optional<double> financeDecimal(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The number reader also accepts words such as "inf" and "nan". They are refused here, because
    // an amount or a rate must be finite to be summed or sent.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The confirmation of a delete, then the request, the snack bar and the reload.
void financeConfirmDelete(ListScreenBase* page, const FinanceGuard& guard, const QString& file, qint64 id, const QString& title,
                          const QString& message, const QString& deletedText, Tone successTone) {
    // The guard is taken before the dialog opens, so the row is held while the question is on
    // screen and a second press cannot stack another dialog. A row without a valid id stops here,
    // before the guard is touched.
    if (id < 1 || !guard->begin(id)) return;
    QPointer<ListScreenBase> self(page);
    CorvantaConfirmOptions o;
    o.message = message;
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    showCorvantaConfirmDialog(page, title, QCoreApplication::translate("FinanceModuleScreens", "Supprimer"),
                              [self, guard, file, id, deletedText, successTone](std::optional<bool> yes) {
                                  // The page may be gone when the dialog answers. Nothing is sent
                                  // in that case, and the guard is of use only to the page's own
                                  // callbacks.
                                  if (!self) return;
                                  // No answer and a refusal end the same way: the row is freed and
                                  // can be chosen again.
                                  if (!yes || !*yes) return guard->end(id);
                                  ResourceApi::deleteLot2Resource(file, id, self, [self, guard, id, deletedText, successTone](ResourceDeleteResult r) {
                                      // Released before the page is looked at, so the row is freed
                                      // whatever the outcome. It also comes before reload(), after
                                      // which the card is built with its actions again.
                                      guard->end(id);
                                      if (!self) return;
                                      if (r.success) {
                                          financeSnack(self, deletedText, successTone);
                                          self->reload();
                                      } else {
                                          financeSnack(self, financeErrorText(r.error), Tone::danger);
                                      }
                                  });
                              },
                              o);
}

// Copies the outcome of a post into the form's result type. A failure without a text receives the
// general one, so a form does not have to show a blank error.
ApiActionResult financeActionOf(const ResourcePostResult& r) {
    ApiActionResult out;
    out.success = r.success;
    out.message = r.message;
    out.error = r.error;
    out.data = r.data;
    if (!r.success && (!out.error || out.error->isEmpty())) out.error = QCoreApplication::translate("ApiTexts", "Erreur");
    return out;
}

// Opens the sheet over the page and hands it the page's own callback for a saved form, so the list
// is read again after a save.
void financeOpenForm(ListScreenBase* page, FormSpec sheetForm) { FormSheet::open(page, std::move(sheetForm), page->reloadWhenSaved()); }

// ----------------------------------------------------------- supplier payments

const QList<QPair<QString, const char*>>& financePaymentMethods() {
    static const QList<QPair<QString, const char*>> m = {{"cash", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Espèces")},
                                                         {"bank_transfer", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Virement")},
                                                         {"check", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Chèque")},
                                                         {"card", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Carte")},
                                                         {"mobile", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Mobile")}};
    return m;
}

// What the payment page remembers between callbacks: fetch writes it, the cards and the total read
// the currency, and the create button needs the suppliers to fill its form.
struct SupplierPaymentsState {
    QString currency = QStringLiteral("€");
    QList<QJsonObject> suppliers;
};

// The supplier and, optionally, one of its unpaid invoices. The invoices are
// read over every page for the supplier chosen; an answer for a supplier no
// longer chosen is dropped.
class SupplierPaymentPicker : public QWidget {
public:
    // Fills the supplier box before connecting its signal. The first item added to an empty combo
    // box changes the current index, so connecting earlier would start a read during construction;
    // the explicit loadInvoices() at the end does it once.
    SupplierPaymentPicker(FormSheet* sheet, const QList<QJsonObject>& suppliers) : sheet_(sheet) {
        setObjectName(QStringLiteral("supplierPaymentPicker"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::s);
        col->addWidget(new CorvantaText(QCoreApplication::translate("FinanceModuleScreens", "Fournisseur *"), CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted)));
        supplier_ = new QComboBox;
        supplier_->setObjectName(QStringLiteral("supplierPaymentForm_supplier_id"));
        for (const QJsonObject& s : suppliers) {
            const QString name = ApiRead::textOr(s, "name");
            // The id travels as the item's data and is what value() sends. A supplier without a
            // whole id gets 0, for which no invoices are read and which the form refuses.
            supplier_->addItem(name.isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Fournisseur") : name, ApiRead::wholeNumber(s.value(u"id")).value_or(0));
        }
        col->addWidget(supplier_);
        col->addWidget(new CorvantaText(QCoreApplication::translate("FinanceModuleScreens", "Facture fournisseur (optionnel)"), CorvantaType::font(TypeStyle::label),
                                        CorvantaRole::color(CorvantaRole::textMuted)));
        invoice_ = new QComboBox;
        invoice_->setObjectName(QStringLiteral("supplierPaymentForm_supplier_invoice_id"));
        // The first entry stands for a payment tied to no invoice. Its id 0 is what the submit
        // step tests to leave the invoice out of the request.
        invoice_->addItem(QCoreApplication::translate("FinanceModuleScreens", "— Aucune —"), qint64(0));
        col->addWidget(invoice_);
        connect(supplier_, &QComboBox::currentIndexChanged, this, [this] {
            // An invoice belongs to one supplier, so the choice goes back to none before the new
            // supplier's invoices are read.
            invoice_->setCurrentIndex(0);
            loadInvoices();
            // A custom field has to report its own edits; this tells the sheet, under the field's
            // key, that the value changed.
            if (sheet_) sheet_->fieldChanged(QStringLiteral("supplier"));
        });
        loadInvoices();
    }
    // Both ids go in one object, since the form sees the two boxes as a single field. An id of 0
    // means nothing is chosen.
    QJsonValue value() const {
        return QJsonObject{{"supplier_id", supplier_->currentData().toLongLong()}, {"supplier_invoice_id", invoice_->currentData().toLongLong()}};
    }
    // The entry for no invoice is not counted.
    int invoiceCount() const { return invoice_->count() - 1; }
    bool isLoading() const { return loading_; }

private:
    // Starts a new read for the supplier now chosen. Raising the generation first makes the
    // answers of earlier reads stale, even when there is no supplier to read for, and found_ is
    // emptied so that two suppliers' invoices do not mix.
    void loadInvoices() {
        const qint64 supplier = supplier_->currentData().toLongLong();
        const int g = ++generation_;
        found_.clear();
        if (supplier < 1) return;
        loading_ = true;
        readPage(supplier, g, 1);
    }
    // Reads one page and calls itself for the next. The supplier and the generation are passed
    // along unchanged, so a change of supplier between two pages stops the chain at the next
    // answer.
    void readPage(qint64 supplier, int g, int page) {
        constexpr int perPage = 100;
        QPointer<SupplierPaymentPicker> self(this);
        ResourceApi::fetchLot2ResourceBundle(
            QStringLiteral("supplier-invoices.php"), this,
            [self, supplier, g, page](ResourceBundleResult r) {
                if (!self || g != self->generation_) return; // another supplier was chosen meanwhile
                const QList<QJsonObject> rows = r.data.value_or(QList<QJsonObject>{});
                for (const QJsonObject& inv : rows) {
                    const QString status = ApiRead::textOr(inv, "status");
                    // The supplier is checked again on the rows, although the request already asks
                    // for it, so an invoice of another supplier cannot be offered for this
                    // payment.
                    if (ApiRead::textOr(inv, "supplier_id").toLongLong() != supplier) continue;
                    // Keeps the statuses with something left to pay. Others, such as a paid
                    // invoice, are not offered.
                    if (status == u"pending" || status == u"partial" || status == u"overdue") self->found_ << inv;
                }
                // A full page means there may be another. With 230 invoices the pages bring 100,
                // 100 and 30 rows, and the third ends the chain; with exactly 200 a third, empty
                // page ends it. An error ends it too, with the invoices found so far. The count is
                // taken before filtering, since found_ may hold fewer.
                if (!r.error && rows.size() >= perPage) return self->readPage(supplier, g, page + 1);
                self->loading_ = false;
                self->showInvoices();
            },
            ApiQuery().add(QStringLiteral("supplier_id"), supplier).add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage));
    }
    // Rebuilds the invoice box from what the pages brought. The current choice is read before
    // clear() and looked up again afterwards, so a choice that is still in the list survives.
    void showInvoices() {
        const qint64 chosen = invoice_->currentData().toLongLong();
        // Clearing and refilling a combo box moves its current index several times; the signals
        // are held back until the final choice is set.
        invoice_->blockSignals(true);
        invoice_->clear();
        invoice_->addItem(QCoreApplication::translate("FinanceModuleScreens", "— Aucune —"), qint64(0));
        for (const QJsonObject& inv : found_) {
            const QString number = ApiRead::textOr(inv, "invoice_number");
            invoice_->addItem((number.isEmpty() ? QStringLiteral("#") : number) + QStringLiteral(" · ") + ApiRead::textOr(inv, "due_amount"),
                              ApiRead::wholeNumber(inv.value(u"id")).value_or(0));
        }
        // findData() gives -1 for an invoice that is no longer listed; max() turns that into index
        // 0, the entry for no invoice.
        invoice_->setCurrentIndex(std::max(0, invoice_->findData(chosen)));
        invoice_->blockSignals(false);
    }
    // The sheet is watched and not owned. The pointer turns null if the sheet goes first, and the
    // signal handler tests it.
    QPointer<FormSheet> sheet_;
    QComboBox* supplier_;
    QComboBox* invoice_;
    QList<QJsonObject> found_;
    int generation_ = 0;
    bool loading_ = false;
};

// The supplier the sheet last paid: closed while that payment's outcome is
// unknown, the sheet answers as after a saved one.
struct SupplierPaymentPaid {
    qint64 supplierId = 0;
};

// The payment goes under the key of the supplier's debt: a payment of the same
// supplier left with its outcome unknown (an answer lost, in this sheet or in
// one closed since) is asked about first, and nothing is paid again when it
// was recorded.
void sendSupplierPayment(const QJsonObject& body, qint64 supplier, QObject* rx, FormSpec::Done done) {
    UnresolvedWrites::submitOn(
        MoneyWriteTarget::supplierDebt(supplier), rx,
        [body, rx](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
            SuppliersApi::saveSupplierPayment(body, rx, [answered = std::move(answered)](SupplierRecordResult r) {
                ApiActionResult out;
                out.success = r.success;
                out.error = r.error;
                // The new payment's id is passed on when the answer has one; otherwise data is
                // left unset.
                if (r.id) out.data = QJsonObject{{"id", *r.id}};
                if (!r.success && (!out.error || out.error->isEmpty())) out.error = QCoreApplication::translate("ApiTexts", "Erreur");
                answered(out);
            }, key);
        },
        [rx, done = std::move(done)](ApiActionResult r) {
            // Found recorded, the payment left was this one: the sheet closes as after it, and says so.
            if (UnresolvedWrites::foundRecorded(r))
                if (auto* sheet = qobject_cast<QWidget*>(rx)) CorvantaSnackBar::show(sheet->window(), *r.message);
            done(std::move(r));
        });
}

// Describes the sheet for a new payment. The suppliers are copied into the field builder, so the
// form keeps the list it was opened with even if the page reloads meanwhile.
FormSpec supplierPaymentForm(const QList<QJsonObject>& suppliers, std::shared_ptr<SupplierPaymentPaid> paid) {
    FormSpec f;
    f.name = QStringLiteral("supplierPaymentForm");
    f.title = Tr3("FinanceModuleScreens", "Nouveau paiement");
    f.icon = LucideIcons::banknote;
    f.submitLabel = Tr3("FinanceModuleScreens", "Enregistrer le paiement");
    f.failureText = Tr3("FinanceModuleScreens", "Erreur");
    FieldSpec picker = FieldSpec::customField(QStringLiteral("supplier"), [suppliers](FormSheet* sheet) {
        auto* p = new SupplierPaymentPicker(sheet, suppliers);
        QPointer<SupplierPaymentPicker> ptr(p);
        FormFieldEditor e;
        e.widget = p;
        // The sheet may ask for the value after the picker is gone; the watched pointer then gives
        // an undefined value in place of a call on a deleted widget.
        e.value = [ptr]() -> QJsonValue { return ptr ? ptr->value() : QJsonValue(); };
        return e;
    });
    QList<SelectChoice> methods;
    for (const auto& m : financePaymentMethods()) methods << SelectChoice{m.first, Tr3("FinanceModuleScreens", m.second)};
    FieldSpec amount = FieldSpec::decimal(QStringLiteral("amount"), Tr3("FinanceModuleScreens", "Montant *")).require(Tr3("FinanceModuleScreens", "Fournisseur et montant requis"));
    f.fields = {picker, amount,
                FieldSpec::select(QStringLiteral("payment_method"), Tr3("FinanceModuleScreens", "Mode de paiement"), methods).from(QStringLiteral("bank_transfer")),
                FieldSpec::text(QStringLiteral("payment_date"), Tr3("FinanceModuleScreens", "Date de paiement *"))
                    .from(QDate::currentDate().toString(Qt::ISODate))
                    .require(Tr3("FinanceModuleScreens", "Date requise")),
                FieldSpec::text(QStringLiteral("reference"), Tr3("FinanceModuleScreens", "Référence")).max(120),
                FieldSpec::multiline(QStringLiteral("notes"), Tr3("FinanceModuleScreens", "Notes")).max(2000)};
    // Checks the values again before money is sent. Each refusal ends in done(), so the sheet is
    // told the outcome and can be used again.
    f.submit = [paid](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const QJsonObject chosen = v.value(QStringLiteral("supplier")).toObject();
        const qint64 supplier = chosen.value(u"supplier_id").toInteger();
        const QJsonValue typed = v.value(QStringLiteral("amount"));
        const double amount = typed.isDouble() ? typed.toDouble() : 0;
        // Written as !(amount > 0) so that anything that does not compare as greater than zero is
        // refused, including 0 and negative amounts. A value that is not a number was set to 0
        // just above and ends here too.
        if (supplier < 1 || !std::isfinite(amount) || !(amount > 0)) return done(ApiActionResult::failure(QCoreApplication::translate("FinanceModuleScreens", "Fournisseur et montant requis")));
        QJsonObject body{{"action", "create"},
                         {"supplier_id", supplier},
                         {"amount", amount},
                         {"payment_method", v.text(QStringLiteral("payment_method")).isEmpty() ? QStringLiteral("bank_transfer") : v.text(QStringLiteral("payment_method"))},
                         {"payment_date", v.text(QStringLiteral("payment_date")).trimmed()},
                         {"reference", v.text(QStringLiteral("reference")).trimmed()},
                         {"notes", v.text(QStringLiteral("notes")).trimmed()}};
        // The key is left out when no invoice is chosen, so the request does not name an invoice
        // 0.
        if (const qint64 invoice = chosen.value(u"supplier_invoice_id").toInteger(); invoice >= 1) body.insert("supplier_invoice_id", invoice);
        // Noted before the request goes out. If the sheet is closed while the answer is pending,
        // the closing code already knows whose debt to ask about.
        if (paid) paid->supplierId = supplier;
        sendSupplierPayment(body, supplier, rx, std::move(done));
    };
    return f;
}

// Opens the payment sheet and decides what its closing means for the list. The usual callback of
// the page is wrapped, not replaced, so a saved payment still goes through it.
void openSupplierPayment(ListScreenBase* page, const QList<QJsonObject>& suppliers) {
    auto paid = std::make_shared<SupplierPaymentPaid>();
    FormSheet::open(page, supplierPaymentForm(suppliers, paid), [paid, reload = page->reloadWhenSaved()](std::optional<bool> saved) {
        // No value means the sheet was closed without a result. If a payment of that supplier is
        // still held as unresolved, the list is read again as after a save, because the payment
        // may have been recorded.
        if (!saved && paid->supplierId > 0 && UnresolvedWrites::held(MoneyWriteTarget::supplierDebt(paid->supplierId))) saved = true;
        reload(saved);
    });
}

// ------------------------------------------------------------- reconciliations

void reconciliationPostMatch(QPointer<ListScreenBase> page, FinanceGuard guard, qint64 id, bool force) {
    QJsonObject body{{"action", "match"}, {"id", id}};
    if (force) body.insert("force", true);
    ResourceApi::postLot2Resource(kReconciliationsFile, body, page, [page, guard, id, force](ResourcePostResult r) {
        if (!page) return guard->end(id);
        const QString error = r.error.value_or(QString());
        // The server's refusal is recognised by its text. The test on force keeps this to one
        // question: a forced request that fails again falls through to the error message.
        if (!r.success && !force && (error.contains(u"force=true") || error.contains(u"Aucune pièce"))) {
            CorvantaConfirmOptions o;
            // The server's own words are the question, since they say why no match was made.
            o.message = error;
            o.tone = CorvantaDialogTone::warning;
            showCorvantaConfirmDialog(page, QCoreApplication::translate("FinanceModuleScreens", "Rapprochement manuel"), QCoreApplication::translate("FinanceModuleScreens", "Forcer"),
                                      [page, guard, id](std::optional<bool> yes) {
                                          // A closed page, a dismissed dialog and a refusal all
                                          // free the row without a second request.
                                          if (!page || !yes || !*yes) return guard->end(id);
                                          reconciliationPostMatch(page, guard, id, true);
                                      },
                                      o);
            return;
        }
        // Reached when no dialog follows. The early return above keeps the guard held while the
        // user decides.
        guard->end(id);
        if (r.success) {
            // The server's message is preferred; the short default covers an answer that has none.
            financeSnack(page, r.message.value_or(QString()).isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Rapproché") : *r.message, Tone::success);
            page->reload();
        } else {
            financeSnack(page, error.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : error, Tone::danger);
        }
    });
}

// The sheet for a new line. The amount is a text field here, so a comma is accepted while typing
// and financeDecimal() reads it on submit.
FormSpec reconciliationForm() {
    FormSpec f;
    f.name = QStringLiteral("reconciliationForm");
    f.title = Tr3("FinanceModuleScreens", "Nouvelle ligne");
    f.icon = LucideIcons::scale;
    f.submitLabel = Tr3("FinanceModuleScreens", "Créer");
    f.failureText = Tr3("FinanceModuleScreens", "Erreur");
    f.fields = {FieldSpec::select(QStringLiteral("type"), Tr3("FinanceModuleScreens", "Type"),
                                  {{QStringLiteral("sale"), Tr3("FinanceModuleScreens", "Vente")}, {QStringLiteral("supplier"), Tr3("FinanceModuleScreens", "Fournisseur")},
                                   {QStringLiteral("bank"), Tr3("FinanceModuleScreens", "Banque")}})
                    .from(QStringLiteral("bank")),
                FieldSpec::text(QStringLiteral("amount"), Tr3("FinanceModuleScreens", "Montant *")).require(Tr3("FinanceModuleScreens", "Montant invalide")).max(20),
                FieldSpec::text(QStringLiteral("external_reference"), Tr3("FinanceModuleScreens", "Référence externe"), Tr3("FinanceModuleScreens", "VIR-2024-001")).max(120)};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // Only unreadable text is refused at this point: "12,50" is sent as 12.5, and a negative
        // amount such as "-20" passes.
        const auto amount = financeDecimal(v.text(QStringLiteral("amount")));
        if (!amount) return done(ApiActionResult::failure(QCoreApplication::translate("FinanceModuleScreens", "Montant invalide")));
        // A new line is sent as pending, the status for which the card offers a match.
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

const QList<QPair<QString, const char*>>& financeSequenceTypes() {
    static const QList<QPair<QString, const char*>> t = {{"invoice", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Facture")},
                                                         {"quote", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Devis")},
                                                         {"credit_note", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Avoir")},
                                                         {"delivery_note", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Bon de livraison")}};
    return t;
}

// One form for a new sequence and an existing one. Without a row the record is an empty object, so
// the reads below give empty texts and the defaults take over.
FormSpec sequenceForm(const std::optional<QJsonObject>& row, const QList<QJsonObject>& shops) {
    const QJsonObject r = row.value_or(QJsonObject{});
    FormSpec f;
    f.name = QStringLiteral("sequenceForm");
    f.title = (row ? Tr3("FinanceModuleScreens", "Modifier la séquence") : Tr3("FinanceModuleScreens", "Nouvelle séquence"));
    f.icon = LucideIcons::listOrdered;
    f.submitLabel = Tr3("FinanceModuleScreens", "Enregistrer");
    f.failureText = Tr3("FinanceModuleScreens", "Erreur");
    QString type = ApiRead::textOr(r, "type");
    // A record without a type starts on invoice, which is in the list above, so no extra choice is
    // added for it.
    if (type.isEmpty()) type = QStringLiteral("invoice");
    QList<SelectChoice> types;
    bool known = false;
    for (const auto& t : financeSequenceTypes()) {
        types << SelectChoice{t.first, Tr3("FinanceModuleScreens", t.second)};
        known = known || t.first == type;
    }
    // A type this form does not list goes back as it is unless another is picked.
    if (!known) types << SelectChoice{type, Tr3::untranslated(type)};
    // The first choice holds JSON null and not 0; it stands for the whole company, and the submit
    // step recognises it because it is not a number.
    QList<SelectChoice> shopChoices{SelectChoice{QJsonValue(QJsonValue::Null), Tr3("FinanceModuleScreens", "Toutes / entreprise")}};
    const qint64 shop = ApiRead::textOr(r, "shop_id").toLongLong();
    // Starts true for a sequence without a shop, since the entry for the whole company already
    // covers it.
    bool shopKnown = shop < 1;
    for (const QJsonObject& s : shops) {
        const QString name = ApiRead::textOr(s, "name");
        shopChoices << SelectChoice{ApiRead::wholeNumber(s.value(u"id")).value_or(0), (name.isEmpty() ? Tr3("FinanceModuleScreens", "Boutique") : Tr3::untranslated(name))};
        shopKnown = shopKnown || ApiRead::wholeNumber(s.value(u"id")).value_or(0) == shop;
    }
    // A shop that is not in the caller's list gets an entry of its own. For shop_id 7 with shops 1
    // and 2 a third shop appears; without it the select could not show 7, and saving would risk
    // moving the sequence elsewhere.
    if (!shopKnown) shopChoices << SelectChoice{shop, Tr3::untranslated(ApiRead::textOr(r, "shop_name").isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Boutique")
                                                                                                                  : ApiRead::textOr(r, "shop_name"))};
    // The key is tested, not the text: an existing sequence with an empty prefix keeps it empty,
    // and the default prefix is given only where the record has none.
    const QString prefix = r.contains(u"prefix") ? ApiRead::textOr(r, "prefix") : QStringLiteral("FAC-");
    const QString current = r.contains(u"current_number") ? ApiRead::textOr(r, "current_number") : QStringLiteral("0");
    FieldSpec number = FieldSpec::text(QStringLiteral("current_number"), Tr3("FinanceModuleScreens", "Numéro courant *")).require(Tr3("FinanceModuleScreens", "Numéro courant requis")).from(current);
    // A number that is not whole, or below 0, is refused rather than sent as 0.
    number.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        // Uses the same reader as the submit step below, so the field and the request agree on
        // which numbers are valid. Empty text is refused here as well.
        if (!InvoiceSequencesScreen::currentNumber(v.toString())) return Tr3("FinanceModuleScreens", "Le numéro courant doit être un entier positif ou nul");
        return std::nullopt;
    };
    f.fields = {FieldSpec::select(QStringLiteral("type"), Tr3("FinanceModuleScreens", "Type"), types).from(type),
                FieldSpec::text(QStringLiteral("prefix"), Tr3("FinanceModuleScreens", "Préfixe *"), Tr3("FinanceModuleScreens", "FAC-")).max(20).from(prefix),
                number,
                FieldSpec::select(QStringLiteral("shop_id"), Tr3("FinanceModuleScreens", "Boutique (optionnel)"), shopChoices)
                    .from(shop >= 1 ? QJsonValue(shop) : QJsonValue(QJsonValue::Null))};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // The text is read again because the request needs the number, not the typed text: " 0042
        // " is sent as 42.
        const auto current = InvoiceSequencesScreen::currentNumber(v.text(QStringLiteral("current_number")));
        if (!current) return done(ApiActionResult::failure(QCoreApplication::translate("FinanceModuleScreens", "Le numéro courant doit être un entier positif ou nul")));
        QJsonObject body{{"action", "upsert"}, {"type", v.text(QStringLiteral("type"))}, {"prefix", v.text(QStringLiteral("prefix")).trimmed()},
                         {"current_number", *current}};
        const QJsonValue shop = v.value(QStringLiteral("shop_id"));
        // For the whole company the value is null, isDouble() is false and shop_id is left out of
        // the body.
        if (shop.isDouble() && shop.toInteger() >= 1) body.insert("shop_id", shop.toInteger());
        ResourceApi::postLot2Resource(kSequencesFile, body, rx, [done](ResourcePostResult r) { done(financeActionOf(r)); });
    };
    return f;
}

// -------------------------------------------------------------- exchange rates

struct ExchangeRatesState {
    QList<QJsonObject> currencies;
    // Ids of the two chosen currencies; 0 means not chosen yet, which the first load with
    // currencies replaces.
    qint64 from = 0;
    qint64 to = 0;
    QPointer<QWidget> converter;
    QPointer<QComboBox> fromBox;
    QPointer<QComboBox> toBox;
    QPointer<QLineEdit> amount;
    QPointer<CorvantaButton> convert;
    QPointer<CorvantaText> result;
    // True from the press until the answer, so a second press meanwhile sends nothing.
    bool converting = false;
};

QString exchangeCurrencyLabel(const QJsonObject& c) {
    return ApiRead::textOr(c, "code") + QStringLiteral(" (") + ApiRead::textOr(c, "symbol") + u')';
}

// Brings the converter in line with the currencies read last. It runs after a load and once when
// the page is built, and does nothing while there is no converter.
void exchangeFillConverter(const std::shared_ptr<ExchangeRatesState>& st) {
    if (!st->converter) return;
    // Without currencies there is nothing to convert, so the whole block is hidden.
    st->converter->setVisible(!st->currencies.isEmpty());
    for (QComboBox* box : {st->fromBox.data(), st->toBox.data()}) {
        if (!box) continue;
        // clear() and the first addItem() change the current index. With signals on, the handlers
        // would write those passing values into from and to, and the user's choice would be lost
        // before it is restored below.
        box->blockSignals(true);
        box->clear();
        for (const QJsonObject& c : st->currencies) box->addItem(exchangeCurrencyLabel(c), ApiRead::wholeNumber(c.value(u"id")).value_or(0));
        box->blockSignals(false);
    }
    // Restores the choice by id, because a currency's position may change between loads. With from
    // at 3 and the currencies 1, 3 and 5 the index is 1; an id no longer listed gives -1, which
    // max() turns into the first entry.
    if (st->fromBox) st->fromBox->setCurrentIndex(std::max(0, st->fromBox->findData(st->from)));
    if (st->toBox) st->toBox->setCurrentIndex(std::max(0, st->toBox->findData(st->to)));
}

// The sheet for a new rate. Its currencies are those held when it opens, and the two selects start
// on the pair chosen in the converter, so adding the rate just looked up takes fewer steps.
FormSpec exchangeRateForm(const std::shared_ptr<ExchangeRatesState>& st) {
    FormSpec f;
    f.name = QStringLiteral("exchangeRateForm");
    f.title = Tr3("FinanceModuleScreens", "Nouveau taux");
    f.subtitle = Tr3("FinanceModuleScreens", "Conversion entre deux devises");
    f.icon = LucideIcons::arrowLeftRight;
    f.submitLabel = Tr3("FinanceModuleScreens", "Ajouter");
    f.failureText = Tr3("FinanceModuleScreens", "Erreur");
    QList<SelectChoice> currencies;
    for (const QJsonObject& c : st->currencies) currencies << SelectChoice{ApiRead::wholeNumber(c.value(u"id")).value_or(0), Tr3::untranslated(exchangeCurrencyLabel(c))};
    // With no source currency chosen the first one is proposed. The test for an empty list comes
    // before first(), which must not be called on an empty list.
    const qint64 from = st->from >= 1 ? st->from : (st->currencies.isEmpty() ? 0 : ApiRead::wholeNumber(st->currencies.first().value(u"id")).value_or(0));
    f.fields = {FieldSpec::select(QStringLiteral("from_currency_id"), Tr3("FinanceModuleScreens", "Devise source"), currencies).from(from >= 1 ? QJsonValue(from) : QJsonValue()),
                FieldSpec::select(QStringLiteral("to_currency_id"), Tr3("FinanceModuleScreens", "Devise cible"), currencies).from(st->to >= 1 ? QJsonValue(st->to) : QJsonValue()),
                FieldSpec::text(QStringLiteral("rate"), Tr3("FinanceModuleScreens", "Taux *"), Tr3("FinanceModuleScreens", "655.957")).require(Tr3("FinanceModuleScreens", "Devises et taux valides requis")).max(20),
                FieldSpec::text(QStringLiteral("effective_date"), Tr3("FinanceModuleScreens", "Date effective *"), Tr3("FinanceModuleScreens", "AAAA-MM-JJ"))
                    .from(QDate::currentDate().toString(Qt::ISODate))
                    .require(Tr3("FinanceModuleScreens", "Date requise"))};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const qint64 from = v.value(QStringLiteral("from_currency_id")).toInteger();
        const qint64 to = v.value(QStringLiteral("to_currency_id")).toInteger();
        const auto rate = financeDecimal(v.text(QStringLiteral("rate")));
        // The rate is tested for presence before it is dereferenced. Zero and negative rates are
        // refused, as are selects left without a valid id.
        if (from < 1 || to < 1 || !rate || !(*rate > 0)) return done(ApiActionResult::failure(QCoreApplication::translate("FinanceModuleScreens", "Devises et taux valides requis")));
        ResourceApi::postLot2Resource(kRatesFile,
                                      QJsonObject{{"from_currency_id", from}, {"to_currency_id", to}, {"rate", *rate},
                                                  {"effective_date", v.text(QStringLiteral("effective_date")).trimmed()}},
                                      rx, [done](ResourcePostResult r) { done(financeActionOf(r)); });
    };
    return f;
}

// Builds the block and stores its widgets in the shared state, from which the fetch callback
// refills them. It returns hidden; exchangeFillConverter() shows it once there are currencies.
QWidget* exchangeConverter(ListScreenBase* page, const std::shared_ptr<ExchangeRatesState>& st) {
    // Made where it shows: one styled apart is styled again when moved in.
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::card)
                                    .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1),
                                page->partsParent());
    box->setObjectName(QStringLiteral("exchangeConverter"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::sm);
    col->addWidget(new CorvantaText(QCoreApplication::translate("FinanceModuleScreens", "Convertisseur"), CorvantaType::font(TypeStyle::headline), CorvantaRole::color(CorvantaRole::textPrimary)));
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
    auto* convert = new CorvantaButton(QCoreApplication::translate("FinanceModuleScreens", "Convertir"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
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
    // The handlers capture the shared state and reach the widgets through its watched pointers. As
    // the box is the context object, the connections end when it is deleted.
    QObject::connect(from, &QComboBox::currentIndexChanged, box, [st] {
        if (st->fromBox) st->from = st->fromBox->currentData().toLongLong();
    });
    QObject::connect(to, &QComboBox::currentIndexChanged, box, [st] {
        if (st->toBox) st->to = st->toBox->currentData().toLongLong();
    });
    QPointer<ListScreenBase> self(page);
    QObject::connect(convert, &QPushButton::clicked, box, [st, self] {
        // The page is tested too, because it is the receiver of the request below.
        if (!self || st->converting) return;
        const auto typed = ExchangeRatesScreen::amount(st->amount ? st->amount->text() : QString());
        // An amount that is no number is said so; it never converts 1 in its place.
        if (!typed) {
            if (st->result) st->result->setText(QCoreApplication::translate("FinanceModuleScreens", "Montant invalide"));
            return;
        }
        // Set before the request leaves and cleared first thing in the answer, ahead of the early
        // returns there, so that an error does not leave the converter blocked.
        st->converting = true;
        st->convert->setBusy(true);
        // The old result is removed at once; while the answer is pending it would stand beside an
        // amount it does not belong to.
        st->result->setText({});
        const double amount = *typed;
        // The amount is captured as a number, so the answer is written with the amount that was
        // sent even if the field has been edited since.
        ResourceApi::convertExchangeRate(st->from, st->to, amount, self, [st, amount](ExchangeRateConversionResult r) {
            st->converting = false;
            if (st->convert) st->convert->setBusy(false);
            // Past this point the result label exists. The button was tested separately, since the
            // two watched pointers turn null one by one.
            if (!st->result) return;
            if (r.error) return st->result->setText(*r.error);
            const QJsonObject d = r.data.value_or(QJsonObject{});
            st->result->setText(QCoreApplication::translate("FinanceModuleScreens", "%1 → %2 (taux %3)")
                                    .arg(ResourceApi::amountText(amount), ApiRead::textOr(d, "converted"), ApiRead::textOr(d, "rate")));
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

// A method that is not in the list is shown by its code, so a payment of an unknown kind still
// says something.
QString SupplierPaymentsScreen::methodLabel(const QString& method) {
    for (const auto& m : financePaymentMethods())
        if (m.first == method) return QCoreApplication::translate("FinanceModuleScreens", m.second);
    return method;
}

// Sets up the payments page. The state and the guard are shared by the callbacks below; they last
// as long as a callback or a pending answer holds them.
ListScreenBase* SupplierPaymentsScreen::create() {
    auto st = std::make_shared<SupplierPaymentsState>();
    auto guard = std::make_shared<FinanceRowGuard>();
    FinanceList::Setup s = financeSetup({QStringLiteral("supplierPayments"), Tr3("FinanceModuleScreens", "Paiements fournisseur"),
                                         Tr3("FinanceModuleScreens", "Règlements · factures impayées"), Tr3("FinanceModuleScreens", "Nouveau paiement"),
                                         Tr3("FinanceModuleScreens", "Aucun paiement fournisseur"), Tr3("FinanceModuleScreens", "Enregistrer")},
                                        [st](ListScreenBase* p) {
                                            // The form cannot be completed without a supplier, so
                                            // a message takes its place. This also covers a press
                                            // before the first load has brought the suppliers.
                                            if (st->suppliers.isEmpty()) return financeSnack(p, QCoreApplication::translate("FinanceModuleScreens", "Aucun fournisseur disponible"));
                                            openSupplierPayment(p, st->suppliers);
                                        });
    s.fetch = [st](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        // Both lists are awaited together; either error shows.
        auto pending = std::make_shared<int>(2);
        auto payments = std::make_shared<ResourceBundleResult>();
        auto suppliers = std::make_shared<FetchResult<SuppliersListResult>>();
        const auto finish = [st, pending, payments, suppliers, done] {
            if (--*pending > 0) return;
            // The currency of the payments answer is used first, then the symbol of the suppliers
            // answer, then the euro sign. The next line catches a currency that was sent but
            // empty.
            st->currency = payments->currency.value_or(suppliers->data ? suppliers->data->currencySymbol : QStringLiteral("€"));
            if (st->currency.isEmpty()) st->currency = QStringLiteral("€");
            // A failed suppliers read empties the list, so the create button does not offer
            // suppliers from an earlier load.
            st->suppliers = suppliers->data ? suppliers->data->suppliers : QList<QJsonObject>{};
            // The error of the payments has priority. A missing suppliers answer counts as an
            // error by itself, with a general text if it gives none.
            std::optional<QString> error = payments->error;
            if (!error && !suppliers->data) error = suppliers->error.value_or(QCoreApplication::translate("ApiTexts", "Erreur"));
            // The state is written before this call, because the cards and the total built from
            // the rows read the currency.
            done(financePage(error, payments->data.value_or(QList<QJsonObject>{})));
        };
        ResourceApi::fetchLot2ResourceBundle(kSupplierPaymentsFile, rx, [payments, finish](ResourceBundleResult r) {
            *payments = std::move(r);
            finish();
        });
        SuppliersListRequest req;
        // Asks for up to 100 suppliers in a single request; the form offers those this one page
        // returns.
        req.perPage = 100;
        SuppliersApi::fetchSuppliersListWithError(req, rx, [suppliers, finish](FetchResult<SuppliersListResult> r) {
            *suppliers = std::move(r);
            finish();
        });
    };
    // The amount, the currency and the date form the fixed part of the subtitle; the invoice
    // number and the reference follow only when present, each with its own separator, so no
    // separator is left dangling.
    s.card = [st, guard](const QJsonObject& p) {
        RowCard c;
        const QString name = ApiRead::textOr(p, "supplier_name");
        c.title = name.isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Fournisseur") : name;
        c.subtitle = ApiRead::textOr(p, "amount") + u' ' + st->currency + QStringLiteral(" · ") + FinanceRead::date(p.value(u"payment_date"));
        const QString invoice = ApiRead::textOr(p, "invoice_number");
        const QString reference = ApiRead::textOr(p, "reference");
        if (!invoice.isEmpty()) c.subtitle += QStringLiteral(" · ") + invoice;
        if (!reference.isEmpty()) c.subtitle += QStringLiteral(" · ") + reference;
        c.status = Status::success(methodLabel(ApiRead::textOr(p, "payment_method")));
        c.icon = LucideIcons::banknote;
        c.chevron = false;
        // Delete is offered for a row with a real id and no request under way. The card asks the
        // guard when it is built, so the button is missing while the row is held.
        if (ApiRead::wholeNumber(p.value(u"id")).value_or(0) >= 1 && !guard->busy(ApiRead::wholeNumber(p.value(u"id")).value_or(0))) c.actions = {CardAction::remove()};
        return c;
    };
    s.action = [guard](ListScreenBase* p, const QJsonObject& row, const QString& key) {
        if (key == u"delete")
            financeConfirmDelete(p, guard, kSupplierPaymentsFile, ApiRead::wholeNumber(row.value(u"id")).value_or(0), QCoreApplication::translate("FinanceModuleScreens", "Supprimer ce paiement ?"),
                                 QCoreApplication::translate("FinanceModuleScreens", "Les soldes facture seront recalculés."), QCoreApplication::translate("FinanceModuleScreens", "Paiement supprimé"), Tone::success);
    };
    return financeList(std::move(s), [st](const QList<QJsonObject>& rows) {
        // rows.size() counts payments, while the second figure adds their amounts: 10 and 5.5 give
        // "15.50" followed by the currency.
        return QList<ListKpi>{{Tr3("FinanceModuleScreens", "Paiements"), QString::number(rows.size()), LucideIcons::banknote, CorvantaRole::accent},
                              {Tr3("FinanceModuleScreens", "Total versé"), QString::number(totalPaid(rows), 'f', 2) + u' ' + st->currency,
                               LucideIcons::wallet, CorvantaRole::statusSuccessFg}};
    });
}

// Each call builds a fresh page with its own state and guard, so two openings do not influence
// each other.
void SupplierPaymentsScreen::open(QWidget* from) { PageStack::push(from, create()); }

// Sets up the reconciliation page. The currency is the one piece of side data; the guard covers
// both the match and the delete of a row, so one excludes the other.
ListScreenBase* PaymentReconciliationsScreen::create() {
    auto currency = std::make_shared<QString>(QStringLiteral("€"));
    auto guard = std::make_shared<FinanceRowGuard>();
    FinanceList::Setup s = financeSetup({QStringLiteral("reconciliations"), Tr3("FinanceModuleScreens", "Rapprochement"),
                                         Tr3("FinanceModuleScreens", "Lignes bancaires · ventes · fournisseurs"), Tr3("FinanceModuleScreens", "Nouvelle ligne"),
                                         Tr3("FinanceModuleScreens", "Aucune ligne de rapprochement"), Tr3("FinanceModuleScreens", "Créer")},
                                        [](ListScreenBase* p) { financeOpenForm(p, reconciliationForm()); });
    s.fetch = [currency](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        ResourceApi::fetchLot2ResourceBundle(kReconciliationsFile, rx, [currency, done](ResourceBundleResult r) {
            *currency = r.currency.value_or(QStringLiteral("€"));
            // Called after the currency is stored, because the cards made from these rows read it.
            done(financePage(r.error, r.data.value_or(QList<QJsonObject>{})));
        });
    };
    s.card = [currency, guard](const QJsonObject& r) {
        RowCard c;
        const QString reference = ApiRead::textOr(r, "external_reference");
        c.title = reference.isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Ligne #%1").arg(ApiRead::wholeNumber(r.value(u"id")).value_or(0)) : reference;
        const QString typeLabel = ApiRead::textOr(r, "type_label");
        c.subtitle = typeLabel + QStringLiteral(" · ") + ApiRead::textOr(r, "amount") + u' ' + *currency;
        // A row without a status key counts as pending. The action handler applies the same
        // default, so the button offered here is accepted there.
        const QString status = r.contains(u"status") ? r.value(u"status").toString() : QStringLiteral("pending");
        // The server's label is shown where there is one, but the tone comes from the status code,
        // which does not depend on the wording of the label.
        const QString label = ApiRead::textOr(r, "status_label").isEmpty() ? status : ApiRead::textOr(r, "status_label");
        c.status = Status{label, FinanceRead::statusTone(status)};
        c.badge = Status::neutral(typeLabel.isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Banque") : typeLabel);
        c.icon = LucideIcons::scale;
        c.chevron = false;
        const qint64 id = ApiRead::wholeNumber(r.value(u"id")).value_or(0);
        // A row with a request or a question under way is built without actions. Match is limited
        // to pending rows; delete is offered whatever the status.
        if (!guard->busy(id)) {
            if (status == u"pending") c.actions << CardAction{QStringLiteral("match"), LucideIcons::link, QCoreApplication::translate("FinanceModuleScreens", "Rapprocher"), Tone::success};
            c.actions << CardAction::remove();
        }
        return c;
    };
    s.action = [guard](ListScreenBase* p, const QJsonObject& row, const QString& key) {
        const qint64 id = ApiRead::wholeNumber(row.value(u"id")).value_or(0);
        if (key == u"delete") {
            financeConfirmDelete(p, guard, kReconciliationsFile, id, QCoreApplication::translate("FinanceModuleScreens", "Supprimer cette ligne ?"), {}, QCoreApplication::translate("FinanceModuleScreens", "Supprimé"), Tone::neutral);
        } else if (key == u"match") {
            const QString status = row.contains(u"status") ? row.value(u"status").toString() : QStringLiteral("pending");
            // Each row's match runs once at a time.
            if (status != u"pending" || id < 1 || !guard->begin(id)) return;
            reconciliationPostMatch(p, guard, id, false);
        }
    };
    return financeList(std::move(s), [](const QList<QJsonObject>& rows) {
        int matched = 0, pending = 0;
        for (const QJsonObject& r : rows) {
            const QString status = r.value(u"status").toString();
            // A comparison adds 1 when true and 0 when false. A row that is neither matched nor
            // pending counts in the total alone, so the two figures may add up to less than the
            // number of lines.
            matched += status == u"matched";
            pending += status == u"pending";
        }
        return QList<ListKpi>{{Tr3("FinanceModuleScreens", "Lignes"), QString::number(rows.size()), LucideIcons::scale, CorvantaRole::accent},
                              {Tr3("FinanceModuleScreens", "En attente"), QString::number(pending), LucideIcons::clock, CorvantaRole::statusWarningFg},
                              {Tr3("FinanceModuleScreens", "Rapprochées"), QString::number(matched), LucideIcons::checkCircle, CorvantaRole::statusSuccessFg}};
    });
}

void PaymentReconciliationsScreen::open(QWidget* from) { PageStack::push(from, create()); }

// Reads a counter strictly: each character must be a digit, so "-1", "+5" and "12.5" give nothing,
// while " 0042 " gives 42. The form's check and its submit step both rely on it.
std::optional<qint64> InvoiceSequencesScreen::currentNumber(const QString& text) {
    const QString t = text.trimmed();
    // Needed on its own, because the digit loop finds nothing to refuse in empty text.
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Text made of digits can still be too large for 64 bits; the conversion then reports failure
    // and the number is refused instead of being cut.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Sets up the numbering page. The shops read along with the rows are shared with the forms, which
// copy them on opening, and with the figure that counts them.
ListScreenBase* InvoiceSequencesScreen::create() {
    auto shops = std::make_shared<QList<QJsonObject>>();
    auto guard = std::make_shared<FinanceRowGuard>();
    FinanceList::Setup s = financeSetup({QStringLiteral("sequences"), Tr3("FinanceModuleScreens", "Numérotation"),
                                         Tr3("FinanceModuleScreens", "Préfixes · séquences par boutique"), Tr3("FinanceModuleScreens", "Nouvelle séquence"),
                                         Tr3("FinanceModuleScreens", "Aucune séquence configurée"), Tr3("FinanceModuleScreens", "Créer")},
                                        [shops](ListScreenBase* p) { financeOpenForm(p, sequenceForm(std::nullopt, *shops)); });
    s.fetch = [shops](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        // The sequences answer carries the caller's shops in its meta.
        ResourceApi::fetchLot2ResourceBundle(kSequencesFile, rx, [shops, done](ResourceBundleResult r) {
            // Cleared first, so shops do not pile up over reloads. An answer without meta leaves
            // the list empty.
            shops->clear();
            for (const QJsonValue& v : r.meta.value_or(QJsonObject{}).value(u"shops").toArray()) *shops << v.toObject();
            done(financePage(r.error, r.data.value_or(QList<QJsonObject>{})));
        }, ApiQuery().add(QStringLiteral("meta"), 1));
    };
    s.card = [](const QJsonObject& r) {
        RowCard c;
        const QString label = ApiRead::textOr(r, "type_label");
        c.title = label.isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Séquence") : label;
        const QString current = ApiRead::textOr(r, "current_number");
        // The prefix and the current number are filled in by one arg() call with two texts, so a
        // "%" followed by a digit inside the prefix is not taken for the second place.
        c.subtitle = QCoreApplication::translate("FinanceModuleScreens", "%1 · n° %2")
                         .arg(ApiRead::textOr(r, "prefix"), current.isEmpty() ? QStringLiteral("0") : current);
        const QString next = ApiRead::textOr(r, "next_preview");
        c.status = Status::info(QCoreApplication::translate("FinanceModuleScreens", "Prochain : %1").arg(next.isEmpty() ? QStringLiteral("—") : next));
        // The badge names the shop; a sequence that belongs to no single shop has none.
        if (const QString shop = ApiRead::textOr(r, "shop_name"); !shop.isEmpty()) c.badge = Status::neutral(shop);
        c.icon = LucideIcons::listOrdered;
        c.actions = {CardAction::remove()};
        return c;
    };
    // Opening a row edits it: the form receives the row and the shops known now.
    s.open = [shops](ListScreenBase* p, const QJsonObject& row) { financeOpenForm(p, sequenceForm(row, *shops)); };
    s.action = [guard](ListScreenBase* p, const QJsonObject& row, const QString& key) {
        if (key == u"delete")
            financeConfirmDelete(p, guard, kSequencesFile, ApiRead::wholeNumber(row.value(u"id")).value_or(0), QCoreApplication::translate("FinanceModuleScreens", "Supprimer cette séquence ?"),
                                 QCoreApplication::translate("FinanceModuleScreens", "La numérotation associée sera perdue."), QCoreApplication::translate("FinanceModuleScreens", "Séquence supprimée"), Tone::neutral);
    };
    return financeList(std::move(s), [shops](const QList<QJsonObject>& rows) {
        return QList<ListKpi>{{Tr3("FinanceModuleScreens", "Séquences"), QString::number(rows.size()), LucideIcons::listOrdered, CorvantaRole::accent},
                              {Tr3("FinanceModuleScreens", "Boutiques"), QString::number(shops->size()), LucideIcons::store, CorvantaRole::chartAccentEnd}};
    });
}

void InvoiceSequencesScreen::open(QWidget* from) { PageStack::push(from, create()); }

// Public access to the reader of typed amounts, used by the converter: "2,5" gives 2.5, and text
// that is no number gives nothing.
std::optional<double> ExchangeRatesScreen::amount(const QString& text) { return financeDecimal(text); }

// Sets up the rates page. It has neither an open nor an action callback, so its rows are a plain
// list; what can be done here is adding a rate and converting.
ListScreenBase* ExchangeRatesScreen::create() {
    auto st = std::make_shared<ExchangeRatesState>();
    FinanceList::Setup s = financeSetup({QStringLiteral("exchangeRates"), Tr3("FinanceModuleScreens", "Taux de change"),
                                         Tr3("FinanceModuleScreens", "Conversion · historique des taux"), Tr3("FinanceModuleScreens", "Ajouter un taux"),
                                         Tr3("FinanceModuleScreens", "Aucun taux enregistré"), Tr3("FinanceModuleScreens", "Ajouter")},
                                        [st](ListScreenBase* p) {
                                            // Without currencies the form would have nothing to
                                            // select, so it does not open.
                                            if (st->currencies.isEmpty()) return;
                                            financeOpenForm(p, exchangeRateForm(st));
                                        });
    s.gridMinTile = kRatesTileWidth;
    s.fetch = [st](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        ResourceApi::fetchLot2ResourceBundle(kRatesFile, rx, [st, done](ResourceBundleResult r) {
            st->currencies.clear();
            for (const QJsonValue& v : r.meta.value_or(QJsonObject{}).value(u"currencies").toArray())
                if (v.isObject()) st->currencies << v.toObject();
            // The defaults are filled only where nothing is chosen yet, so a reload keeps the
            // user's pair. With currencies 4 and 9 the first load gives from 4 and to 9; with 4
            // alone both are 4.
            if (st->from < 1 && !st->currencies.isEmpty()) st->from = ApiRead::wholeNumber(st->currencies.first().value(u"id")).value_or(0);
            if (st->to < 1 && !st->currencies.isEmpty())
                st->to = st->currencies.size() >= 2 ? ApiRead::wholeNumber(st->currencies.at(1).value(u"id")).value_or(0) : st->from;
            // Follows the defaults, which it selects in the boxes, and comes before done(), so the
            // converter and the list change together.
            exchangeFillConverter(st);
            done(financePage(r.error, r.data.value_or(QList<QJsonObject>{})));
        });
    };
    s.card = [](const QJsonObject& r) {
        RowCard c;
        // A rate with a missing currency code still gets a readable title, for example "EUR → ?".
        const auto orQ = [](const QString& t) { return t.isEmpty() ? QStringLiteral("?") : t; };
        c.title = orQ(ApiRead::textOr(r, "from_code")) + QStringLiteral(" → ") + orQ(ApiRead::textOr(r, "to_code"));
        c.subtitle = QCoreApplication::translate("FinanceModuleScreens", "Taux %1 · %2").arg(ApiRead::textOr(r, "rate"), FinanceRead::date(r.value(u"effective_date")));
        // Falls back from the symbol to the code of the same currency. It is a local function
        // because both sides of the arrow need the same rule.
        const auto symbol = [&](const char* key, const char* code) {
            const QString v = ApiRead::textOr(r, key);
            return v.isEmpty() ? ApiRead::textOr(r, code) : v;
        };
        c.status = Status::info(symbol("from_symbol", "from_code") + QStringLiteral(" → ") + symbol("to_symbol", "to_code"));
        c.icon = LucideIcons::arrowLeftRight;
        c.chevron = false;
        return c;
    };
    FinanceList* list = financeList(std::move(s), [st](const QList<QJsonObject>& rows) {
        return QList<ListKpi>{{Tr3("FinanceModuleScreens", "Taux"), QString::number(rows.size()), LucideIcons::arrowLeftRight, CorvantaRole::statusInfoFg},
                              {Tr3("FinanceModuleScreens", "Devises"), QString::number(st->currencies.size()), LucideIcons::coins, CorvantaRole::accent}};
    });
    // The converter is made after the list, since it needs the list's parent for its parts and the
    // list as receiver of the conversion.
    list->addTopWidget(exchangeConverter(list, st));
    // While no currency is loaded this leaves the block hidden; the first answer that brings
    // currencies shows it.
    exchangeFillConverter(st);
    return list;
}

void ExchangeRatesScreen::open(QWidget* from) { PageStack::push(from, create()); }

// ------------------------------------------------------------- integrations

namespace {

// Describes one kind of connector: which address and which credentials its form asks for. The
// plain strings live as long as the program, so pointers are enough; the labels among them are
// source texts, translated when shown.
struct FinanceConnectorType {
    const char* type;
    const char* label;
    const char* urlKey; // none: no address field
    const char* urlLabel;
    QList<QPair<QString, const char*>> credentials; // key, label (a catalogue source)
    const char* hint;
};

// The one place that decides which fields a type shows, and which credentials are sent for it. The
// url keys used here must be among those the editor builds fields for, and the custom entry must
// remain last, because the lookup below falls back to the last one.
const QList<FinanceConnectorType>& financeConnectorTypes() {
    static const QList<FinanceConnectorType> t = {
        {"shopify", "Shopify", "store_url", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Domaine boutique *"), {{"access_token", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Admin API access token")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "Shopify Admin API : domaine de la boutique et jeton d'accès.")},
        {"woocommerce", "WooCommerce", "store_url", QT_TRANSLATE_NOOP("FinanceModuleScreens", "URL boutique *"), {{"consumer_key", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Consumer Key (ck_…)")}, {"consumer_secret", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Consumer Secret (cs_…)")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "WooCommerce → Réglages → Avancé → REST API : créez une clé Read/Write (ck_… / cs_…).")},
        {"stripe", "Stripe", nullptr, nullptr, {{"secret_key", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Secret key (sk_test_… / sk_live_…)")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "Stripe Dashboard → Developers → API keys : clé secrète, test ou live.")},
        {"paytr", "PayTR", nullptr, nullptr, {{"merchant_id", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Merchant ID")}, {"merchant_key", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Merchant Key")}, {"merchant_salt", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Merchant Salt")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "PayTR panel marchand : merchant_id, merchant_key, merchant_salt.")},
        {"orange_money", "Orange Money", "api_url", QT_TRANSLATE_NOOP("FinanceModuleScreens", "API URL"), {{"client_id", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Client ID")}, {"client_secret", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Client Secret")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "Orange Developer : client_id + client_secret (OAuth2 client_credentials).")},
        {"wave", "Wave", "api_url", QT_TRANSLATE_NOOP("FinanceModuleScreens", "API URL"), {{"api_key", QT_TRANSLATE_NOOP("FinanceModuleScreens", "API Key (Bearer)")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "Wave Business API : clé Bearer (api_key).")},
        {"custom", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Personnalisé"), "webhook_url", QT_TRANSLATE_NOOP("FinanceModuleScreens", "Webhook / API URL *"), {{"api_key", QT_TRANSLATE_NOOP("FinanceModuleScreens", "API Key (optionnel)")}}, QT_TRANSLATE_NOOP("FinanceModuleScreens", "Webhook HTTP personnalisé : URL + clé API optionnelle.")},
    };
    return t;
}

// A connector's texts in the interface language (the brand names stay as they are).
QString financeConnectorText(const char* source) { return QCoreApplication::translate("FinanceModuleScreens", source); }

const FinanceConnectorType& financeConnectorOf(const QString& type) {
    for (const FinanceConnectorType& t : financeConnectorTypes())
        if (QLatin1String(t.type) == type) return t;
    return financeConnectorTypes().last(); // any other type is handled as a custom one
}

// Type, name, the addresses and the credentials of one connector; every
// field keeps its text while another type is shown. Credentials start empty:
// an empty one keeps what the backend stores.
class FinanceConnectorEditor : public QWidget {
public:
    // Builds the fields of all types at once and lets refresh() show those of the chosen one.
    // Nothing is rebuilt when the type changes, which is how typed text is kept.
    FinanceConnectorEditor(const QJsonObject& record, bool editing) {
        setObjectName(QStringLiteral("integrationEditor"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::s);
        hint_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        hint_->setObjectName(QStringLiteral("integrationHint"));
        col->addWidget(hint_);
        type_ = new QComboBox;
        type_->setObjectName(QStringLiteral("integrationForm_type"));
        for (const FinanceConnectorType& t : financeConnectorTypes()) type_->addItem(financeConnectorText(t.label), QLatin1String(t.type));
        // A new connector has an empty record, so it starts on the default given here; an existing
        // one keeps its type.
        ownType_ = record.value(u"type").toString(QStringLiteral("woocommerce"));
        // A stored type that is not in the table gets an entry carrying its own code. It is
        // treated as custom in the form, but type() still gives the stored code, so saving does
        // not change it.
        if (type_->findData(ownType_) < 0) type_->addItem(QCoreApplication::translate("FinanceModuleScreens", "Personnalisé"), ownType_);
        type_->setCurrentIndex(type_->findData(ownType_));
        col->addWidget(type_);
        name_ = field(col, QCoreApplication::translate("FinanceModuleScreens", "Nom *"), QStringLiteral("integrationForm_name"), false);
        name_->setText(ApiRead::textOr(record, "name"));
        // The three address fields are made without a caption; refresh() writes the one of the
        // chosen type.
        for (const char* key : {"store_url", "api_url", "webhook_url"}) {
            auto* e = field(col, QString(), QStringLiteral("integrationForm_") + QLatin1String(key), false);
            urls_.insert(QLatin1String(key), e);
        }
        const QString suffix = editing ? QCoreApplication::translate("FinanceModuleScreens", " (vide = conserver)") : QString();
        for (const FinanceConnectorType& t : financeConnectorTypes())
            for (const auto& c : t.credentials)
                if (!credentials_.contains(c.first)) credentials_.insert(c.first, field(col, financeConnectorText(c.second) + suffix, QStringLiteral("integrationForm_") + c.first, true));
        connect(type_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
        // Run by hand because the signal was connected after the first type was set; without it
        // the fields of all types would be visible at the start.
        refresh();
    }
    // Writes the stored addresses into the fields. A key the settings do not have gives empty
    // text, so the field is emptied.
    void setUrls(const QJsonObject& settings) {
        for (auto it = urls_.begin(); it != urls_.end(); ++it) it.value()->setText(settings.value(it.key()).toString());
    }
    QString type() const {
        const QString t = type_->currentData().toString();
        return t.isEmpty() ? QStringLiteral("custom") : t;
    }
    // Collects what is sent for the connector. Addresses are taken from all three fields if
    // filled, shown or not; credentials only from the fields of the chosen type, so a secret typed
    // under another type stays out of the request.
    QJsonValue value() const {
        const FinanceConnectorType& t = financeConnectorOf(type());
        QString name = name_->text().trimmed();
        // The lookup returns the custom entry for an unknown type, and comparing the codes tells
        // the two cases apart: a known type lends its label as the name, an unknown one gets the
        // general word.
        if (name.isEmpty()) name = financeConnectorOf(type()).type == type() ? financeConnectorText(t.label) : QCoreApplication::translate("FinanceModuleScreens", "Intégration");
        QJsonObject settings;
        for (auto it = urls_.begin(); it != urls_.end(); ++it)
            if (!it.value()->text().trimmed().isEmpty()) settings.insert(it.key(), it.value()->text().trimmed());
        QJsonObject credentials;
        for (const auto& c : t.credentials) {
            // The lookup relies on the constructor having made a field for each credential key in
            // the table; it would give a null pointer for a key without one.
            const QString v = credentials_.value(c.first)->text().trimmed();
            if (!v.isEmpty()) credentials.insert(c.first, v);
        }
        return QJsonObject{{"type", type()}, {"name", name}, {"settings", settings}, {"credentials", credentials}};
    }

private:
    // Makes a caption and an input inside a box of their own. refresh() hides a field through the
    // input's parent and finds the caption by its object name, so both the box and that name are
    // needed.
    QLineEdit* field(QVBoxLayout* col, const QString& label, const QString& name, bool hidden) {
        auto* box = new QWidget;
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(CorvantaSpace::xxs);
        auto* caption = new CorvantaText(label, CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted));
        caption->setObjectName(QStringLiteral("caption"));
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setStyleSheet(CorvantaStyle::searchField());
        // A secret is masked while it is typed.
        if (hidden) e->setEchoMode(QLineEdit::Password);
        c->addWidget(caption);
        c->addWidget(e);
        col->addWidget(box);
        return e;
    }
    void refresh() {
        // An unknown type uses the custom entry, so its hint, its address and its credentials are
        // those of a custom connector.
        const FinanceConnectorType& t = financeConnectorOf(type());
        hint_->setText(financeConnectorText(t.hint));
        for (auto it = urls_.begin(); it != urls_.end(); ++it) {
            // A type without an address has a null key, which is tested before the comparison; all
            // three address fields are hidden for it.
            const bool shown = t.urlKey && QLatin1String(t.urlKey) == it.key();
            it.value()->parentWidget()->setVisible(shown);
            // The caption changes with the type: store_url serves two types, each with its own
            // wording.
            if (shown) it.value()->parentWidget()->findChild<CorvantaText*>(QStringLiteral("caption"))->setText(financeConnectorText(t.urlLabel));
        }
        for (auto it = credentials_.begin(); it != credentials_.end(); ++it) {
            bool shown = false;
            for (const auto& c : t.credentials) shown = shown || c.first == it.key();
            it.value()->parentWidget()->setVisible(shown);
        }
    }
    CorvantaText* hint_;
    QComboBox* type_;
    QString ownType_;
    QLineEdit* name_;
    QMap<QString, QLineEdit*> urls_;
    QMap<QString, QLineEdit*> credentials_;
};

// Describes the sheet for a new or an existing connector. The settings come separately, because
// the row from the list may lack them. The page is watched, as its message is shown from an answer
// that can arrive after it has closed.
FormSpec integrationForm(const std::optional<QJsonObject>& record, const QJsonObject& settings, QPointer<ListScreenBase> page) {
    const QJsonObject r = record.value_or(QJsonObject{});
    const qint64 id = record ? ApiRead::wholeNumber(r.value(u"id")).value_or(0) : 0;
    FormSpec f;
    f.name = QStringLiteral("integrationForm");
    f.title = (record ? Tr3("FinanceModuleScreens", "Modifier l'intégration") : Tr3("FinanceModuleScreens", "Nouvelle intégration"));
    f.icon = LucideIcons::plug;
    f.submitLabel = (record ? Tr3("FinanceModuleScreens", "Enregistrer") : Tr3("FinanceModuleScreens", "Créer & tester"));
    f.failureText = Tr3("FinanceModuleScreens", "Erreur");
    const bool editing = record.has_value();
    FieldSpec connector = FieldSpec::customField(QStringLiteral("connector"), [r, editing, settings](FormSheet*) {
        auto* e = new FinanceConnectorEditor(r, editing);
        e->setUrls(settings);
        QPointer<FinanceConnectorEditor> ptr(e);
        FormFieldEditor out;
        out.widget = e;
        // An undefined value stands in once the editor is gone, so the sheet can still ask.
        out.value = [ptr]() -> QJsonValue { return ptr ? ptr->value() : QJsonValue(); };
        return out;
    });
    // Off only when the record says so: false or 0.
    const QJsonValue active = r.value(u"is_active");
    // A new connector starts active, and so does a record without the value or with one of another
    // kind. The number 0 and the text "0" are accepted as off beside false.
    const bool on = !record || !((active.isBool() && !active.toBool()) || (active.isDouble() && active.toDouble() == 0) ||
                                 (active.isString() && active.toString() == u"0"));
    f.fields = {connector, FieldSpec::toggle(QStringLiteral("is_active"), Tr3("FinanceModuleScreens", "Active")).from(on)};
    f.submit = [id, editing, page](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const QJsonObject c = v.value(QStringLiteral("connector")).toObject();
        QJsonObject body{{"action", editing ? "update" : "create"}};
        // The row's id goes along only for an update; a create has none to send.
        if (editing) body.insert("id", id);
        body.insert("type", c.value(u"type"));
        body.insert("name", c.value(u"name"));
        body.insert("is_active", v.flag(QStringLiteral("is_active")));
        body.insert("settings", c.value(u"settings"));
        // A new connector is tested right after it is stored; the answer then carries the outcome
        // read below.
        if (!editing) body.insert("test_on_create", true);
        // Left out when nothing was typed, so an edit that leaves the secrets blank does not send
        // empty ones.
        if (!c.value(u"credentials").toObject().isEmpty()) body.insert("credentials", c.value(u"credentials"));
        ResourceApi::postLot2Resource(QStringLiteral("integrations.php"), body, rx, [done, page](ResourcePostResult r) {
            if (r.success && page && r.message && !r.message->isEmpty()) {
                const QJsonObject test = r.data.value_or(QJsonObject{}).value(u"connection_test").toObject();
                // Saving and testing are two outcomes. The connector can be stored while the test
                // reports ok as false; the message then takes the warning tone. Without a test
                // result the save counts as the success.
                financeSnack(page, *r.message, test.contains(u"ok") && !test.value(u"ok").toBool() ? Tone::warning : Tone::success);
            }
            done(financeActionOf(r));
        });
    };
    return f;
}

// Opens the form directly for a new connector. For an existing one the detail is read first, so
// the sheet appears after that answer.
void integrationOpenForm(ListScreenBase* page, const std::optional<QJsonObject>& record) {
    QPointer<ListScreenBase> self(page);
    const qint64 id = record ? ApiRead::wholeNumber(record->value(u"id")).value_or(0) : 0;
    if (id < 1) return financeOpenForm(page, integrationForm(record, {}, self));
    // The addresses come with the detail; a failed read leaves them empty.
    ResourceApi::fetchLot2ResourceDetail(QStringLiteral("integrations.php"), id, page, [self, record](ResourceDetailResult r) {
        // If the page was closed while the detail was being read, no sheet is opened over it.
        if (!self) return;
        const QJsonObject settings = r.data ? r.data->value(u"settings").toObject() : QJsonObject{};
        financeOpenForm(self, integrationForm(record, settings, self));
    });
}

// The single entry for the card's actions. Delete and edit have their own paths; the remaining
// keys are sent to the server under the name they have on the card, which is why a key outside
// these three is dropped.
void integrationAction(ListScreenBase* page, const FinanceGuard& guard, const QJsonObject& row, const QString& key) {
    const qint64 id = ApiRead::wholeNumber(row.value(u"id")).value_or(0);
    if (key == u"delete")
        return financeConfirmDelete(page, guard, QStringLiteral("integrations.php"), id, QCoreApplication::translate("FinanceModuleScreens", "Supprimer cette intégration ?"), {},
                                    QCoreApplication::translate("FinanceModuleScreens", "Supprimée"), Tone::neutral);
    if (key == u"edit") return integrationOpenForm(page, row);
    if (key != u"test" && key != u"sync" && key != u"toggle") return;
    // One request a row at a time, whichever of test, sync or toggle.
    if (id < 1 || !guard->begin(id)) return;
    QPointer<ListScreenBase> self(page);
    ResourceApi::postLot2Resource(QStringLiteral("integrations.php"), QJsonObject{{"action", key}, {"id", id}}, page, [self, guard, id, key](ResourcePostResult r) {
        guard->end(id);
        if (!self) return;
        const QString message = r.message.value_or(QString()), error = r.error.value_or(QString());
        if (key == u"toggle") {
            // A toggle that worked is shown by the reload, where the card appears with its new
            // state, so no message is needed.
            if (r.success) self->reload();
            return;
        }
        const QString fallback = key == u"test" ? (r.success ? QCoreApplication::translate("FinanceModuleScreens", "Connexion OK") : QCoreApplication::translate("FinanceModuleScreens", "Échec"))
                                                : (r.success ? QCoreApplication::translate("FinanceModuleScreens", "Synchronisation OK") : QCoreApplication::translate("ApiTexts", "Erreur"));
        // The server's message comes first, then its error, then a default that fits the action
        // and its outcome.
        const QString shown = !message.isEmpty() ? message : !error.isEmpty() ? error : fallback;
        financeSnack(self, shown, r.success ? Tone::success : Tone::danger);
        // A sync can change what the card shows, such as the time of the last one. A test changes
        // nothing in the list, so it does without the reload.
        if (r.success && key == u"sync") self->reload();
    });
}

} // namespace

bool FinanceIntegrationsScreen::isActive(const QJsonObject& connector) { return ApiRead::flag(connector.value(u"is_active")); }

// Sets up the integrations page. It needs no side data; the guard alone is shared between the
// cards and the action handler.
ListScreenBase* FinanceIntegrationsScreen::create() {
    auto guard = std::make_shared<FinanceRowGuard>();
    FinanceList::Setup s = financeSetup({QStringLiteral("integrations"), Tr3("FinanceModuleScreens", "Intégrations"),
                                         Tr3("FinanceModuleScreens", "E-commerce · paiements · sync"), Tr3("FinanceModuleScreens", "Connecter"),
                                         Tr3("FinanceModuleScreens", "Aucune intégration"), Tr3("FinanceModuleScreens", "Connecter")},
                                        [](ListScreenBase* p) { integrationOpenForm(p, std::nullopt); });
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        ResourceApi::fetchLot2ResourceList(QStringLiteral("integrations.php"), rx,
                                           [done](ResourceListResult r) { done(financePage(r.error, r.data.value_or(QList<QJsonObject>{}))); });
    };
    s.card = [guard](const QJsonObject& r) {
        RowCard c;
        const QString name = ApiRead::textOr(r, "name");
        c.title = name.isEmpty() ? QCoreApplication::translate("FinanceModuleScreens", "Intégration") : name;
        const QString url = r.value(u"settings").toObject().value(u"store_url").toString();
        // The shop's address says more than the type, which the badge shows anyway; types without
        // one fall back to the type's label.
        c.subtitle = !url.isEmpty() ? url : ApiRead::textOr(r, "type_label");
        // The key is tested, not its value: a connector that has the key with an empty time shows
        // a dash after the word, as dateTime() gives for blank input.
        if (r.contains(u"last_sync_at"))
            c.subtitle += QCoreApplication::translate("FinanceModuleScreens", " · Sync %1").arg(FinanceRead::dateTime(r.value(u"last_sync_at")));
        c.status = isActive(r) ? Status::success(QCoreApplication::translate("FinanceModuleScreens", "Active")) : Status::neutral(QCoreApplication::translate("FinanceModuleScreens", "Inactive"));
        c.badge = Status::warning(ApiRead::textOr(r, "type_label"));
        c.icon = LucideIcons::plug;
        const qint64 id = ApiRead::wholeNumber(r.value(u"id")).value_or(0);
        // Test, sync, toggle and delete disappear together while the row is held, since they share
        // one guard.
        if (!guard->busy(id))
            c.actions = {CardAction{QStringLiteral("test"), LucideIcons::zap, QCoreApplication::translate("FinanceModuleScreens", "Tester la connexion"), Tone::info},
                         CardAction{QStringLiteral("sync"), LucideIcons::refreshCw, QCoreApplication::translate("FinanceModuleScreens", "Synchroniser"), Tone::success},
                         CardAction{QStringLiteral("toggle"), LucideIcons::power, QCoreApplication::translate("FinanceModuleScreens", "Activer / Désactiver"), Tone::neutral},
                         CardAction::remove()};
        return c;
    };
    s.open = [](ListScreenBase* p, const QJsonObject& row) { integrationOpenForm(p, row); };
    s.action = [guard](ListScreenBase* p, const QJsonObject& row, const QString& key) { integrationAction(p, guard, row, key); };
    return financeList(std::move(s), [](const QList<QJsonObject>& rows) {
        int active = 0;
        // Counts with the same test the card uses for its status, so the figure agrees with the
        // cards.
        for (const QJsonObject& r : rows) active += isActive(r);
        return QList<ListKpi>{{Tr3("FinanceModuleScreens", "Connecteurs"), QString::number(rows.size()), LucideIcons::plug, CorvantaRole::statusWarningFg},
                              {Tr3("FinanceModuleScreens", "Actifs"), QString::number(active), LucideIcons::zap, CorvantaRole::statusSuccessFg}};
    });
}

void FinanceIntegrationsScreen::open(QWidget* from) { PageStack::push(from, create()); }

// ------------------------------------------------------------ invoice templates
// The page and its form speak French in every interface language.

namespace {

const QString kTemplatesFile = QStringLiteral("invoice-templates.php");

// The document types a template can have. They use their own translation context, apart from that
// of the other modules, so the same word can be translated differently here.
const QList<QPair<QString, const char*>>& financeTemplateTypes() {
    static const QList<QPair<QString, const char*>> t = {{"invoice", QT_TRANSLATE_NOOP("InvoiceTemplatesScreen", "Facture")},
                                                         {"quote", QT_TRANSLATE_NOOP("InvoiceTemplatesScreen", "Devis")},
                                                         {"delivery_note", QT_TRANSLATE_NOOP("InvoiceTemplatesScreen", "Bon de livraison")},
                                                         {"credit_note", QT_TRANSLATE_NOOP("InvoiceTemplatesScreen", "Avoir")}};
    return t;
}

// A template in the terms of this file, whether it comes from a stored row, the catalogue or the
// fields of an open form. The default type covers sources that do not name one.
struct TemplateDesign {
    QString name;
    QString type = QStringLiteral("invoice");
    QString footer;
    QString logo;
    QString html;
    QString css;
    bool isDefault = false;
};

// Empty for a code that is not in the list. templateForm() uses that as its test for a known type.
QString templateTypeLabel(const QString& type) {
    for (const auto& t : financeTemplateTypes())
        if (t.first == type) return QCoreApplication::translate("InvoiceTemplatesScreen", t.second);
    return {};
}

QString templateName(const TemplateDesign& d) {
    const QString name = d.name.trimmed();
    return name.isEmpty() ? QCoreApplication::translate("InvoiceTemplatesScreen", "Modèle") : name;
}

// The design shown as its printed form: the catalogue's design of the same
// name (case aside) gives its accent, layout and variant; else the design's
// own HTML says its layout.
void templatePreview(QWidget* page, const TemplateDesign& d, InvoiceTemplatePreviewFormat format) {
    // A template without HTML has nothing to draw; a message takes the place of an empty preview.
    if (d.html.trimmed().isEmpty()) {
        financeSnack(page, QCoreApplication::translate("InvoiceTemplatesScreen", "Ce modèle n'a pas encore de HTML"));
        return;
    }
    // The lookup can find no preset, so each use below tests the pointer first.
    const InvoiceTemplatePreset* preset = invoiceTemplatePresetNamed(d.name);
    std::optional<QColor> accent;
    if (preset && preset->accent.isValid()) accent = preset->accent;
    // The preset's layout has priority over the one read from the HTML, and the parser itself may
    // find none. Colour, variant and layout are decided one by one, so a preset that lacks one of
    // them still gives the others.
    std::optional<QString> layout = preset && !preset->layout.isEmpty() ? std::optional<QString>(preset->layout) : parseInvoiceTemplateLayout(d.html);
    const QString variant = preset && !preset->variant.isEmpty() ? preset->variant : QStringLiteral("classic");
    // An empty footer or logo is passed as no value, not as empty text.
    InvoiceTemplatePreviewSheet::show(page, d.css, d.footer.isEmpty() ? std::nullopt : std::optional<QString>(d.footer), format, d.html,
                                      templateName(d), accent, variant, layout, d.logo.isEmpty() ? std::nullopt : std::optional<QString>(d.logo));
}

// The two previews of the design being edited, from what the form holds now.
FieldSpec templatePreviewButtons() {
    // A field with widgets but no value: its two buttons read the other fields of the sheet. That
    // makes it possible to look at a design before it is saved.
    return FieldSpec::customField(QStringLiteral("previews"), [](FormSheet* sheet) {
        QPointer<FormSheet> form(sheet);
        const auto preview = [form](InvoiceTemplatePreviewFormat format) {
            if (!form) return;
            // Read at the press, so the preview follows the latest typing. The type is not copied,
            // as the preview does not use it.
            const FormValues v = form->values();
            TemplateDesign d;
            d.name = v.text(QStringLiteral("name"));
            d.footer = v.text(QStringLiteral("footer_text"));
            d.logo = v.text(QStringLiteral("logo_url"));
            d.html = v.text(QStringLiteral("html_content"));
            d.css = v.text(QStringLiteral("css_content"));
            templatePreview(form, d, format);
        };
        auto* thermal = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatesScreen", "Thermique"), CorvantaButton::Look::outlined,
                                           CorvantaRole::color(CorvantaRole::accent));
        thermal->setObjectName(QStringLiteral("templateFormThermal"));
        thermal->setLeadingIcon(LucideIcons::printer, 16);
        auto* a4 = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatesScreen", "A4"), CorvantaButton::Look::outlined,
                                      CorvantaRole::color(CorvantaRole::accent));
        a4->setObjectName(QStringLiteral("templateFormA4"));
        a4->setLeadingIcon(LucideIcons::fileText, 16);
        QObject::connect(thermal, &QPushButton::clicked, sheet, [preview] { preview(InvoiceTemplatePreviewFormat::thermal); });
        QObject::connect(a4, &QPushButton::clicked, sheet, [preview] { preview(InvoiceTemplatePreviewFormat::a4); });
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::sm);
        row->addWidget(thermal, 1);
        row->addWidget(a4, 1);
        // The two empty members leave this field without a value of its own, so nothing is added
        // to what is submitted.
        return FormFieldEditor{layoutHost(row), {}, {}};
    });
}

// One form for a stored template and a new one; an id of at least 1 means update. For a new one
// the design passed in is a starting point, from the starter or from the catalogue.
FormSpec templateForm(qint64 id, const TemplateDesign& d) {
    FormSpec f;
    f.name = QStringLiteral("templateForm");
    f.title = (id >= 1 ? Tr3("InvoiceTemplatesScreen", "Modifier le modèle") : Tr3("InvoiceTemplatesScreen", "Nouveau modèle"));
    f.subtitle = Tr3("InvoiceTemplatesScreen", "HTML/CSS avec placeholders");
    f.icon = LucideIcons::fileText;
    f.submitLabel = id >= 1 ? Tr3("InvoiceTemplatesScreen", "Enregistrer") : Tr3("InvoiceTemplatesScreen", "Créer le modèle");
    f.failureText = Tr3("InvoiceTemplatesScreen", "Erreur");
    QList<SelectChoice> types;
    for (const auto& t : financeTemplateTypes()) types << SelectChoice{t.first, Tr3("InvoiceTemplatesScreen", t.second)};
    // A type outside the four shows the invoice entry; saving untouched keeps the row's own.
    const bool known = !templateTypeLabel(d.type).isEmpty();
    auto type = FieldSpec::select(QStringLiteral("type"), Tr3("InvoiceTemplatesScreen", "Type de document"), types)
                    .from(known ? d.type : QStringLiteral("invoice"));
    // Empty for a known type. For a type such as "receipt" it holds that code, while the select
    // can show only one of its own entries.
    const QString keptType = known ? QString() : d.type;
    // Shared between the change handler, which sets it, and the submit step, which reads it. Both
    // are copied into the form description, so a plain local variable would not connect them.
    auto typeTouched = std::make_shared<bool>(false);
    f.changed = [typeTouched](FormSheet*, const QString& key) {
        if (key == u"type") *typeTouched = true;
    };
    auto name = FieldSpec::text(QStringLiteral("name"), Tr3("InvoiceTemplatesScreen", "Nom *"), Tr3("InvoiceTemplatesScreen", "Facture standard"))
                    .require(Tr3("InvoiceTemplatesScreen", "Nom requis"))
                    .max(120)
                    .from(d.name);
    auto footer = FieldSpec::multiline(QStringLiteral("footer_text"), Tr3("InvoiceTemplatesScreen", "Texte de pied de page")).max(500).showingLines(2).from(d.footer);
    auto byDefault = FieldSpec::toggle(QStringLiteral("is_default"), Tr3("InvoiceTemplatesScreen", "Modèle par défaut")).from(d.isDefault);
    byDefault.hint = Tr3("InvoiceTemplatesScreen", "Pour ce type de document");
    auto html = FieldSpec::multiline(QStringLiteral("html_content"), Tr3("InvoiceTemplatesScreen", "html_content"), Tr3("InvoiceTemplatesScreen", "{{company}}, {{total}}…"))
                    .showingLines(8)
                    .from(d.html);
    auto css = FieldSpec::multiline(QStringLiteral("css_content"), Tr3("InvoiceTemplatesScreen", "css_content")).showingLines(5).from(d.css);
    // The design goes exactly as typed.
    html.trim = false;
    css.trim = false;
    f.fields = {name,
                type,
                FieldSpec::text(QStringLiteral("logo_url"), Tr3("InvoiceTemplatesScreen", "URL du logo"), Tr3("InvoiceTemplatesScreen", "https://…")).max(500).from(d.logo),
                footer,
                byDefault,
                FieldSpec::heading(QStringLiteral("htmlHeading"), Tr3("InvoiceTemplatesScreen", "Contenu HTML")),
                html,
                FieldSpec::heading(QStringLiteral("cssHeading"), Tr3("InvoiceTemplatesScreen", "CSS")),
                css,
                FieldSpec::heading(QStringLiteral("previewHeading"), Tr3("InvoiceTemplatesScreen", "Aperçu & impression")),
                templatePreviewButtons()};
    f.submit = [id, keptType, typeTouched](const FormValues& v, QObject* rx, FormSpec::Done done) {
        QJsonObject body{{"action", id >= 1 ? "update" : "create"}};
        if (id >= 1) body.insert("id", id);
        body.insert("name", v.text(QStringLiteral("name")).trimmed());
        // With a stored type "receipt" and the select untouched, "receipt" is sent back; once the
        // user has used the select, its entry is sent, even if that is the invoice shown at the
        // start.
        body.insert("type", !keptType.isEmpty() && !*typeTouched ? keptType : v.text(QStringLiteral("type")));
        body.insert("footer_text", v.text(QStringLiteral("footer_text")).trimmed());
        body.insert("logo_url", v.text(QStringLiteral("logo_url")).trimmed());
        body.insert("is_default", v.flag(QStringLiteral("is_default")));
        // The HTML and the CSS are sent without the trimming that the short fields above receive.
        body.insert("html_content", v.text(QStringLiteral("html_content")));
        body.insert("css_content", v.text(QStringLiteral("css_content")));
        ResourceApi::postLot2Resource(kTemplatesFile, body, rx, [done](ResourcePostResult r) { done(financeActionOf(r)); });
    };
    return f;
}

// Reads a stored row into a design. Missing texts become empty, but a missing type keeps the
// struct's default, so the type is not blank.
TemplateDesign templateDesignOf(const QJsonObject& row) {
    TemplateDesign d;
    d.name = ApiRead::textOr(row, "name");
    if (!ApiRead::textOr(row, "type").isEmpty()) d.type = ApiRead::textOr(row, "type");
    d.footer = ApiRead::textOr(row, "footer_text");
    d.logo = ApiRead::textOr(row, "logo_url");
    d.html = ApiRead::textOr(row, "html_content");
    d.css = ApiRead::textOr(row, "css_content");
    d.isDefault = ApiRead::flag(row.value(u"is_default"));
    return d;
}

// A stored template opens only with its own design: a detail that cannot be
// read opens nothing, so that the default design never overwrites it.
// `whenMissing`: read the detail only when the row lacks its HTML or CSS.
void templateWithDetail(ListScreenBase* page, const QJsonObject& row, bool whenMissing, std::function<void(const TemplateDesign&)> then) {
    const qint64 id = ApiRead::wholeNumber(row.value(u"id")).value_or(0);
    const TemplateDesign held = templateDesignOf(row);
    // Two cases need no request: a row without a valid id, for which no detail can be asked, and a
    // preview whose row already has both HTML and CSS. Editing passes whenMissing as false and so
    // reads the detail for any row with an id.
    if (id < 1 || (whenMissing && !held.html.isEmpty() && !held.css.isEmpty())) return then(held);
    QPointer<ListScreenBase> self(page);
    ResourceApi::fetchLot2ResourceDetail(kTemplatesFile, id, page, [self, then, held](ResourceDetailResult r) {
        if (!self) return;
        // The message is all that happens here: then is not called, so neither a form nor a
        // preview opens on an incomplete design.
        if (!r.data) {
            financeSnack(self, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("InvoiceTemplatesScreen", "Impossible de charger le modèle") : *r.error, Tone::danger);
            return;
        }
        // The detail's design where it has one; the name stays the row's.
        TemplateDesign d = held;
        const QJsonObject& x = *r.data;
        // Tests for the key, so a detail that holds an empty text replaces the row's text, while a
        // detail without the key leaves it. The type differs: an empty one is ignored.
        if (x.contains(u"html_content")) d.html = ApiRead::textOr(x, "html_content");
        if (x.contains(u"css_content")) d.css = ApiRead::textOr(x, "css_content");
        if (x.contains(u"footer_text")) d.footer = ApiRead::textOr(x, "footer_text");
        if (x.contains(u"logo_url")) d.logo = ApiRead::textOr(x, "logo_url");
        if (!ApiRead::textOr(x, "type").isEmpty()) d.type = ApiRead::textOr(x, "type");
        if (x.contains(u"is_default")) d.isDefault = ApiRead::flag(x.value(u"is_default"));
        then(d);
    });
}

// Keys shared between the place that offers a filter or a card action and the handler that
// receives it; both sides must use the same constant.
const QString kGalleryCategoryKey = QStringLiteral("category");
const QString kGalleryThermalAction = QStringLiteral("thermal");
const QString kGalleryA4Action = QStringLiteral("a4");


// A list inside the sheet's scrolling body: as tall as its cards, never scrolling itself.
void galleryFitListHeight(KitListView* view, const RecordListModelBase* model) {
    int height = 2 * view->frameWidth();
    for (int i = 0; i < model->count(); ++i) height += CardDelegate::rowHeight(model->cardAt(i));
    view->setFixedHeight(height);
}

// The first heading has no space above it, so the list of groups starts flush with the top; the
// later ones are set apart from the group before them.
QWidget* galleryHeading(const QString& key, QColor accent, bool first) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("templateGalleryHeading_") + key);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, first ? 0 : CorvantaSpacing::md, 0, 0);
    row->setSpacing(CorvantaSpacing::sm);
    row->addWidget(corvantaIcon(invoiceTemplateCategoryIcon(key), CorvantaSpacing::lg, accent));
    row->addWidget(new CorvantaText(InvoiceTemplateCategory::label(key), CorvantaType::font(TypeStyle::title3),
                                    CorvantaRole::color(CorvantaRole::textPrimary)),
                   1);
    return box;
}

// The design a blank template starts from: the starter HTML and CSS with a polite footer. The name
// is left empty, so the form's required name has to be filled in by the user.
TemplateDesign templateStarter() {
    TemplateDesign d;
    d.html = invoiceTemplateStarterHtml();
    d.css = invoiceTemplateStarterCss();
    d.footer = QCoreApplication::translate("InvoiceTemplatesScreen", "Merci pour votre confiance — Corvanta");
    return d;
}

// Opens the gallery and continues in the form with the design chosen. Nothing is stored until that
// form is saved.
void templateOpenGallery(ListScreenBase* page) {
    QPointer<ListScreenBase> self(page);
    InvoiceTemplateGallery::open(page, [self](std::optional<int> chosen) {
        // No value means the gallery was closed without a choice. The blank template does have a
        // value, -1, and goes on.
        if (!self || !chosen) return;
        TemplateDesign d = templateStarter();
        // An index inside the catalogue replaces the starter's texts; -1 fails the test and leaves
        // the starter as it is.
        if (*chosen >= 0 && *chosen < invoiceTemplateCatalog().size()) {
            const InvoiceTemplatePreset& p = invoiceTemplateCatalog().at(*chosen);
            d.name = p.name;
            d.type = p.type.isEmpty() ? QStringLiteral("invoice") : p.type;
            d.html = p.html;
            d.css = p.css;
            // A catalogue design without a footer keeps the one of the starter.
            if (!p.footerText.isEmpty()) d.footer = p.footerText;
        }
        // Id 0 makes the form a creation, as the catalogue design has no stored row yet.
        financeOpenForm(self, templateForm(0, d));
    });
}

// One catalogue design to write: created when no template bears its name,
// else rewritten over the same-named template (its own default flag and logo kept).
struct TemplateInstallStep {
    InvoiceTemplatePreset preset;
    qint64 id = 0;          // 0: create
    bool isDefault = false;
    QString logo;
};

// Passed by value from one request to the next, so each answer adds to its own copy and no shared
// counter is needed.
struct TemplateInstallCount {
    int installed = 0;
    int updated = 0;
    int failed = 0;
};

// The designs go one request after another; the outcome is counted and said
// once the list is read again.
void templateInstallNext(QPointer<ListScreenBase> page, QList<TemplateInstallStep> todo, TemplateInstallCount count) {
    if (!page) return;
    if (todo.isEmpty()) {
        // Only counts above 0 are named: with 5 installed, none updated and 1 failed, the message
        // has two parts joined by a dot and takes the danger tone.
        QStringList parts;
        if (count.installed > 0) parts << QString::number(count.installed) + QCoreApplication::translate("InvoiceTemplatesScreen", " installés");
        if (count.updated > 0) parts << QString::number(count.updated) + QCoreApplication::translate("InvoiceTemplatesScreen", " designs mis à jour");
        if (count.failed > 0) parts << QCoreApplication::translate("InvoiceTemplatesScreen", "%n échec(s)", nullptr, count.failed);
        if (parts.isEmpty()) financeSnack(page, QCoreApplication::translate("InvoiceTemplatesScreen", "Bibliothèque déjà à jour"), Tone::warning);
        else financeSnack(page, parts.join(QStringLiteral(" · ")), count.failed > 0 ? Tone::danger : Tone::success);
        // Read once at the end and not after each step, so the list does not flicker through the
        // whole chain.
        page->reload();
        return;
    }
    // takeFirst() shortens the local list, and that shorter list is what the answer below
    // captures. This is what makes the chain end.
    const TemplateInstallStep step = todo.takeFirst();
    const InvoiceTemplatePreset& p = step.preset;
    // A newly created design is not made the default. A rewritten one sends back the flag it had,
    // so installing the library does not change which template is in use.
    QJsonObject body{{"action", step.id > 0 ? "update" : "create"}, {"name", p.name}, {"type", p.type.isEmpty() ? QStringLiteral("invoice") : p.type},
                     {"footer_text", p.footerText}, {"is_default", step.id > 0 && step.isDefault}, {"html_content", p.html}, {"css_content", p.css}};
    if (step.id > 0) {
        body.insert("id", step.id);
        // The catalogue design brings no logo, so the template's own is sent back with the
        // rewrite.
        body.insert("logo_url", step.logo);
    }
    const bool update = step.id > 0;
    // The answer captures the remaining steps and the counts so far by value, because the local
    // variables are gone by then.
    ResourceApi::postLot2Resource(kTemplatesFile, body, page, [page, todo, count, update](ResourcePostResult r) {
        TemplateInstallCount next = count;
        if (!r.success) ++next.failed;
        else if (update) ++next.updated;
        else ++next.installed;
        templateInstallNext(page, todo, next);
    });
}

// The plan of an install: by name, case aside (of two same-named rows the
// later one); a design whose name came earlier in the catalogue is skipped.
QList<TemplateInstallStep> templateInstallPlan(const QList<QJsonObject>& rows) {
    QHash<QString, QJsonObject> byName;
    for (const QJsonObject& r : rows) {
        const QString key = ApiRead::textOr(r, "name").toLower();
        // insert() replaces an earlier row under the same key, which is how the later one wins.
        // Rows without a name take no part.
        if (!key.isEmpty()) byName.insert(key, r);
    }
    QList<TemplateInstallStep> steps;
    QSet<QString> planned;
    for (const InvoiceTemplatePreset& p : invoiceTemplateCatalog()) {
        const QString key = p.name.toLower();
        // Without this a second design of the same name would overwrite the first, or create a
        // duplicate, within one install.
        if (planned.contains(key)) continue;
        planned.insert(key);
        TemplateInstallStep step{p};
        if (const auto it = byName.constFind(key); it != byName.constEnd()) {
            step.id = ApiRead::wholeNumber(it->value(u"id")).value_or(0);
            // A stored template whose id cannot be read cannot be rewritten, and creating the
            // design would give a second template of that name, so it is skipped.
            if (step.id < 1) continue;
            step.isDefault = ApiRead::flag(it->value(u"is_default"));
            step.logo = ApiRead::textOr(*it, "logo_url");
        }
        steps << step;
    }
    return steps;
}

// The rewrite replaces same-named designs: the user agrees first.
void templateInstallLibrary(FinanceList* page) {
    const QList<TemplateInstallStep> todo = templateInstallPlan(page->heldRows());
    if (todo.isEmpty()) return financeSnack(page, QCoreApplication::translate("InvoiceTemplatesScreen", "Bibliothèque déjà à jour"), Tone::warning);
    int updates = 0;
    for (const TemplateInstallStep& s : todo) updates += s.id > 0;
    QPointer<ListScreenBase> self(page);
    CorvantaConfirmOptions o;
    // The steps split into new and rewritten ones: 12 steps of which 3 have an id announce 9
    // additions and 3 rewrites. The sentence about rewrites is left out when there are none.
    o.message = QCoreApplication::translate("InvoiceTemplatesScreen", "%n modèle(s) de la bibliothèque seront ajoutés.", nullptr, int(todo.size()) - updates);
    if (updates > 0)
        o.message += QStringLiteral(" ") + QCoreApplication::translate("InvoiceTemplatesScreen", "%n modèle(s) du même nom seront réécrits.", nullptr, updates);
    o.tone = CorvantaDialogTone::info;
    showCorvantaConfirmDialog(page, QCoreApplication::translate("InvoiceTemplatesScreen", "Installer la bibliothèque ?"), QCoreApplication::translate("InvoiceTemplatesScreen", "Installer"),
                              [self, todo](std::optional<bool> yes) {
                                  // The empty braces start the counts at zero.
                                  if (self && yes && *yes) templateInstallNext(self, todo, {});
                              },
                              o);
}

// The common path for small changes to the templates: post, report, reload. A failure is reported
// without a reload, since the list has not changed. The done text is used when the server sends no
// message of its own.
void templatePost(ListScreenBase* page, const QJsonObject& body, const QString& done) {
    QPointer<ListScreenBase> self(page);
    ResourceApi::postLot2Resource(kTemplatesFile, body, page, [self, done](ResourcePostResult r) {
        if (!self) return;
        if (!r.success) return financeSnack(self, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("InvoiceTemplatesScreen", "Erreur") : *r.error, Tone::danger);
        financeSnack(self, r.message.value_or(QString()).isEmpty() ? done : *r.message, Tone::success);
        self->reload();
    });
}

// Every invoice, PDF and ticket goes back to the system design: asked first.
void templateRestoreSystem(ListScreenBase* page) {
    QPointer<ListScreenBase> self(page);
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("InvoiceTemplatesScreen",
                                            "Les modèles personnalisés restent installés, mais le défaut entreprise est retiré. Factures, PDF A4 et "
                                            "tickets thermiques utilisent à nouveau le reçu Corvanta système.");
    o.tone = CorvantaDialogTone::warning;
    showCorvantaConfirmDialog(page, QCoreApplication::translate("InvoiceTemplatesScreen", "Revenir au modèle système ?"),
                              QCoreApplication::translate("InvoiceTemplatesScreen", "Rétablir le système"),
                              [self](std::optional<bool> yes) {
                                  // Sent without an id: the request removes the default as such
                                  // and does not concern one template.
                                  if (self && yes && *yes)
                                      templatePost(self, QJsonObject{{"action", "clear_default"}}, QCoreApplication::translate("InvoiceTemplatesScreen", "Modèle système rétabli"));
                              },
                              o);
}

// Editing goes through the detail, and the form opens with that design once it is there. The id is
// taken from the row, because the design itself does not carry one.
void templateOpenRow(ListScreenBase* page, const QJsonObject& row) {
    const qint64 id = ApiRead::wholeNumber(row.value(u"id")).value_or(0);
    QPointer<ListScreenBase> self(page);
    templateWithDetail(page, row, false, [self, id](const TemplateDesign& d) {
        if (self) financeOpenForm(self, templateForm(id, d));
    });
}

void templatePreviewRow(ListScreenBase* page, const QJsonObject& row, InvoiceTemplatePreviewFormat format) {
    QPointer<ListScreenBase> self(page);
    // Passing true spares the request when the row already brings its HTML and CSS, which is
    // enough to draw the preview.
    templateWithDetail(page, row, true, [self, format](const TemplateDesign& d) {
        if (self) templatePreview(self, d, format);
    });
}

// Declared ahead because the two functions call each other: the card's menu button opens the menu,
// and a choice in the menu comes back as a row action.
void templateRowAction(ListScreenBase* page, const FinanceGuard& guard, const QJsonObject& row, const QString& key);

// The card's menu, in the order the card offers it.
void templateMenu(ListScreenBase* page, const FinanceGuard& guard, const QJsonObject& row) {
    const bool isDefault = ApiRead::flag(row.value(u"is_default"));
    QList<KitMenuEntry> entries{{QStringLiteral("thermal"), Tr3("InvoiceTemplatesScreen", "Aperçu thermique"), LucideIcons::printer},
                                {QStringLiteral("a4"), Tr3("InvoiceTemplatesScreen", "Aperçu A4"), LucideIcons::fileText}};
    // One of the two entries is offered: a default template can be given up for the system design,
    // another one can be made the default.
    if (isDefault) entries << KitMenuEntry{QStringLiteral("system"), Tr3("InvoiceTemplatesScreen", "Revenir au modèle système"), LucideIcons::rotateCcw};
    else entries << KitMenuEntry{QStringLiteral("default"), Tr3("InvoiceTemplatesScreen", "Utiliser partout (défaut)"), LucideIcons::star};
    entries << KitMenuEntry{QStringLiteral("edit"), Tr3("InvoiceTemplatesScreen", "Modifier"), LucideIcons::pencil}
            << KitMenuEntry{QStringLiteral("delete"), Tr3("InvoiceTemplatesScreen", "Supprimer"), LucideIcons::trash2, true};
    QPointer<ListScreenBase> self(page);
    // The row is captured by value, because the list may be read again while the menu is open.
    KitMenu::open(page, QStringLiteral("templateMenu"), entries, [self, guard, row](const QString& key) {
        if (self) templateRowAction(self, guard, row, key);
    });
}

// Serves the card's buttons as well as the menu, so both use the same keys. The menu does not list
// "menu" itself, so a choice there cannot open it again. An unknown key does nothing.
void templateRowAction(ListScreenBase* page, const FinanceGuard& guard, const QJsonObject& row, const QString& key) {
    const qint64 id = ApiRead::wholeNumber(row.value(u"id")).value_or(0);
    if (key == u"menu") return templateMenu(page, guard, row);
    if (key == u"thermal") return templatePreviewRow(page, row, InvoiceTemplatePreviewFormat::thermal);
    if (key == u"a4") return templatePreviewRow(page, row, InvoiceTemplatePreviewFormat::a4);
    if (key == u"edit") return templateOpenRow(page, row);
    if (key == u"system") return templateRestoreSystem(page);
    if (key == u"default")
        return templatePost(page, QJsonObject{{"action", "set_default"}, {"id", id}}, QCoreApplication::translate("InvoiceTemplatesScreen", "Modèle appliqué partout (A4 + thermique)"));
    if (key == u"delete")
        financeConfirmDelete(page, guard, kTemplatesFile, id, QCoreApplication::translate("InvoiceTemplatesScreen", "Supprimer ce modèle ?"),
                             QCoreApplication::translate("InvoiceTemplatesScreen", "Cette action est irréversible."),
                             QCoreApplication::translate("InvoiceTemplatesScreen", "Modèle supprimé"), Tone::success);
}

// Builds the card from the row alone, without a guard, so it can be used directly as the card
// callback.
RowCard templateCard(const QJsonObject& r) {
    RowCard c;
    const QString name = ApiRead::textOr(r, "name");
    c.title = name.isEmpty() ? QCoreApplication::translate("InvoiceTemplatesScreen", "Modèle") : name;
    const QString label = ApiRead::textOr(r, "type_label");
    // The server's label is used first; without it the label follows from the type code, and an
    // unknown code leaves the subtitle empty.
    c.subtitle = label.isEmpty() ? templateTypeLabel(ApiRead::textOr(r, "type")) : label;
    c.badge = Status::neutral(label.isEmpty() ? QCoreApplication::translate("InvoiceTemplatesScreen", "Facture") : label);
    const bool isDefault = ApiRead::flag(r.value(u"is_default"));
    if (isDefault) c.status = Status::success(QCoreApplication::translate("InvoiceTemplatesScreen", "Par défaut"));
    c.icon = LucideIcons::fileText;
    c.chevron = false;
    c.actions = {CardAction{QStringLiteral("menu"), LucideIcons::ellipsisVertical, QCoreApplication::translate("InvoiceTemplatesScreen", "Plus"), Tone::neutral}};
    c.buttons = {CardButton{QStringLiteral("thermal"), QCoreApplication::translate("InvoiceTemplatesScreen", "Thermique"), LucideIcons::printer},
                 CardButton{QStringLiteral("a4"), QCoreApplication::translate("InvoiceTemplatesScreen", "A4"), LucideIcons::fileText}};
    // The current default has no need of this button; its status says so instead.
    if (!isDefault)
        c.buttons << CardButton{QStringLiteral("default"), QCoreApplication::translate("InvoiceTemplatesScreen", "Utiliser partout"), LucideIcons::star, Tone::success, true};
    return c;
}

} // namespace

QString InvoiceTemplatesScreen::defaultHtml() { return invoiceTemplateStarterHtml(); }

QString InvoiceTemplatesScreen::defaultCss() { return invoiceTemplateStarterCss(); }

// Sets up the templates page, with three extra buttons above the list. The empty texts are passed
// blank to financeSetup() and set below, because they contain the number of designs in the
// catalogue.
ListScreenBase* InvoiceTemplatesScreen::create() {
    auto guard = std::make_shared<FinanceRowGuard>();
    const QString count = QString::number(invoiceTemplateCatalogCount());
    FinanceList::Setup s = financeSetup({QStringLiteral("templates"), Tr3("InvoiceTemplatesScreen", "Modèles facture"),
                                         Tr3("InvoiceTemplatesScreen", "Défaut = A4 + thermique partout · sinon modèle système Corvanta"),
                                         Tr3("InvoiceTemplatesScreen", "Choisir un design"), Tr3(),
                                         Tr3()},
                                        [](ListScreenBase* p) { templateOpenGallery(p); });
    // Built by a function from two translated pieces around the number, so the text can be put
    // together when it is needed and the number stays out of the translations.
    s.emptyTitle = Tr3::computed([count] {
        return QCoreApplication::translate("InvoiceTemplatesScreen", "Aucun modèle — installez la galerie (") + count +
               QCoreApplication::translate("InvoiceTemplatesScreen", ") ou créez le vôtre");
    });
    const auto installText = [count] {
        return QCoreApplication::translate("InvoiceTemplatesScreen", "Installer les ") + count + QCoreApplication::translate("InvoiceTemplatesScreen", " modèles");
    };
    const QString installLabel = installText();
    s.emptyAction = ListScreenBase::Create{Tr3::computed(installText), LucideIcons::download, [](ListScreenBase* p) {
                                               // The callback receives the base class, but the
                                               // install needs the rows held, which the concrete
                                               // list type gives. A page of another type does
                                               // nothing.
                                               if (auto* list = dynamic_cast<FinanceList*>(p)) templateInstallLibrary(list);
                                           }};
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        ResourceApi::fetchLot2ResourceList(kTemplatesFile, rx,
                                           [done](ResourceListResult r) { done(financePage(r.error, r.data.value_or(QList<QJsonObject>{}))); });
    };
    s.card = templateCard;
    s.open = templateOpenRow;
    s.action = [guard](ListScreenBase* p, const QJsonObject& row, const QString& key) { templateRowAction(p, guard, row, key); };
    FinanceList* page = financeList(std::move(s), [count](const QList<QJsonObject>& rows) {
        int defaults = 0;
        // Counts the flags instead of assuming one default, since the types of document may each
        // have theirs.
        for (const QJsonObject& r : rows) defaults += ApiRead::flag(r.value(u"is_default"));
        return QList<ListKpi>{{Tr3("InvoiceTemplatesScreen", "Modèles"), QString::number(rows.size()), LucideIcons::layoutTemplate, CorvantaRole::accent},
                              {Tr3("InvoiceTemplatesScreen", "Par défaut"), QString::number(defaults), LucideIcons::star, CorvantaRole::statusSuccessFg},
                              {Tr3("InvoiceTemplatesScreen", "Galerie"), count, LucideIcons::layoutGrid, CorvantaRole::statusInfoFg}};
    });
    // The buttons made in their box, where they show: one styled apart is styled again when moved in.
    auto* buttons = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, page->partsParent());
    auto* install = new CorvantaButton(installLabel, CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accent), buttons);
    install->setObjectName(QStringLiteral("templatesInstall"));
    auto* system = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatesScreen", "Modèle système"), CorvantaButton::Look::ghost, CorvantaRole::color(CorvantaRole::accent), buttons);
    system->setObjectName(QStringLiteral("templatesSystem"));
    // Starts hidden, because nothing is known about a default before the rows are there.
    system->hide();
    auto* scratch = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatesScreen", "Créer from scratch"), CorvantaButton::Look::ghost, CorvantaRole::color(CorvantaRole::accent), buttons);
    scratch->setObjectName(QStringLiteral("templatesScratch"));
    buttons->setObjectName(QStringLiteral("templatesButtons"));
    buttons->addItem(install);
    buttons->addItem(system);
    buttons->addItem(scratch);
    page->addTopWidget(buttons);
    QPointer<FinanceList> self(page);
    QObject::connect(install, &QPushButton::clicked, page, [self] {
        if (self) templateInstallLibrary(self);
    });
    QObject::connect(system, &QPushButton::clicked, page, [self] {
        if (self) templateRestoreSystem(self);
    });
    QObject::connect(scratch, &QPushButton::clicked, page, [self] {
        // Starts from the same starter design as the gallery's blank choice, without going through
        // the gallery.
        if (self) financeOpenForm(self, templateForm(0, templateStarter()));
    });
    // "Modèle système" only while a template is the enterprise's default.
    QPointer<CorvantaButton> systemButton(system);
    // A second listener beside the one for the figures. It looks through all rows held after a
    // load, so the button appears after a default is set and disappears after it is cleared, both
    // of which end in a reload.
    QObject::connect(page, &ListScreenBase::rowsShown, page, [self, systemButton] {
        if (!self || !systemButton) return;
        bool any = false;
        for (const QJsonObject& r : self->heldRows()) any = any || ApiRead::flag(r.value(u"is_default"));
        systemButton->setVisible(any);
    });
    return page;
}

void InvoiceTemplatesScreen::open(QWidget* from) { PageStack::push(from, create()); }

// A design whose format is neither of the two named ones is taken to serve both, so its label
// lists both.
QString InvoiceTemplateGallery::formatLabel(const QString& format) {
    if (format == u"thermal") return QStringLiteral("80 mm");
    if (format == u"a4") return QStringLiteral("A4");
    return QStringLiteral("80 mm · A4");
}

// The card of one catalogue design. It is static and reads only the preset, so the lists of the
// gallery can build cards without access to the sheet.
RowCard InvoiceTemplateGallery::card(const InvoiceTemplatePreset& p) {
    RowCard c{p.name, p.description};
    c.icon = p.format == u"a4" ? LucideIcons::fileText : LucideIcons::printer;
    // The design's own accent: its thumbnail, and the category and layout pills around the grey format.
    const QRgb accent = p.accent.isValid() ? p.accent.rgba() : CorvantaRole::accent;
    c.thumbnail = CardThumbnail{accent, c.icon};
    c.pills = {Status::accented(InvoiceTemplateCategory::label(p.category), accent), Status::neutral(formatLabel(p.format))};
    // replace() changes the text in place, so it works on a copy: "two_columns" is shown as "two
    // columns" and the preset keeps its code. Without a layout there is no third pill.
    if (const QString layout = QString(p.layout).replace(u'_', u' '); !layout.isEmpty()) c.pills << Status::accented(layout, accent);
    // Previews open over the gallery and choose nothing.
    c.actions = {CardAction{kGalleryThermalAction, LucideIcons::receipt, QCoreApplication::translate("FinanceModuleScreens", "Thermique"), Tone::info},
                 CardAction{kGalleryA4Action, LucideIcons::fileText, QStringLiteral("A4"), Tone::info}};
    return c;
}

InvoiceTemplateGallery::InvoiceTemplateGallery(CorvantaModalRoute* route, QWidget* parent)
    : SheetFrame({QStringLiteral("templateGallery"),
                  Tr3("FinanceModuleScreens", "Galerie · %1 modèles").arg(invoiceTemplateCatalogCount()),
                  Tr3("FinanceModuleScreens", "Classés par activité · logo · ticket 80 mm & A4 pro"), LucideIcons::layoutTemplate,
                  CorvantaRole::accent},
                 route, parent) {
    auto* blank = new CorvantaButton(QCoreApplication::translate("FinanceModuleScreens", "Partir d'un modèle vierge"), CorvantaButton::Look::outlined,
                                     CorvantaRole::color(CorvantaRole::accent));
    blank->setObjectName(QStringLiteral("templateGalleryBlank"));
    // -1 is the agreed value for a blank template. It differs from closing the sheet without a
    // choice, which gives no value at all.
    connect(blank, &QPushButton::clicked, this, [this] { closeWith(-1); });
    addToBody(blank);

    // The filter offers the categories the catalogue really groups by, in the order of those
    // groups. The key is the stored code; the label is already a finished text.
    QList<FilterOption> categories;
    for (const auto& group : invoiceTemplatesGroupedByCategory())
        categories << FilterOption{group.first, Tr3::untranslated(InvoiceTemplateCategory::label(group.first)), invoiceTemplateCategoryIcon(group.first)};
    // Made inside its row, so that it is never a window of its own before it is placed.
    // The bar's chip row is the kit's sideways row: one line that scrolls when the sheet is
    // narrower than its chips, as tall as they are. Made inside the sheet, so that it is
    // never a window of its own before it is placed.
    auto* chips = new FilterChipBar(QStringLiteral("templateGallery"),
                                    {FilterSpec::choice(kGalleryCategoryKey, Tr3("FinanceModuleScreens", "Activité"), categories)}, this);
    connect(chips, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) { selectCategory(v.value(kGalleryCategoryKey)); });
    addToBody(chips);

    // The lists live in a widget of their own, so rebuild() can empty that column without touching
    // the blank button and the filter above it.
    groups_ = new QWidget;
    groupsColumn_ = new QVBoxLayout(groups_);
    groupsColumn_->setContentsMargins(0, 0, 0, 0);
    groupsColumn_->setSpacing(CorvantaSpacing::xs);
    addToBody(groups_);
    rebuild();
}

// The result is the index into the catalogue, -1 for a blank template, or no value when the sheet
// is dismissed. The sheet is made inside the route and closed by it through closeWith().
CorvantaModalRoute* InvoiceTemplateGallery::open(QWidget* context, std::function<void(std::optional<int>)> onChosen) {
    return Sheet::open<int>(context, Sheet::Kind::picker, CorvantaKitMetrics::pickerSheetMaxWidth,
                            [](CorvantaModalRoute* route) -> QWidget* { return new InvoiceTemplateGallery(route); }, std::move(onChosen));
}

void InvoiceTemplateGallery::selectCategory(const QString& key) {
    // Stops repeated work, and a loop as well: should setting the chips below report a change, the
    // call comes back with the same key and ends here. That is why selected_ is written before the
    // chips.
    if (key == selected_) return;
    selected_ = key;
    // Keeps the filter in step when the category is chosen from code and not by a press on a chip.
    if (auto* chips = findChild<FilterChipBar*>(QStringLiteral("templateGalleryChips"))) {
        FilterValues v;
        v.set(kGalleryCategoryKey, key);
        chips->setValues(v);
    }
    rebuild();
}

// Empties the column and fills it again for the selected category. An empty key means no filter,
// and the whole catalogue is shown in groups.
void InvoiceTemplateGallery::rebuild() {
    // Cleared first, because the pointers refer to lists about to be deleted, and because
    // addGroup() takes an empty lists_ as the sign of the first group.
    lists_.clear();
    while (QLayoutItem* item = groupsColumn_->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so the two are released
        // separately. The widget goes later, in case one of its own signals is still being
        // handled.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    const QList<InvoiceTemplatePreset>& catalog = invoiceTemplateCatalog();
    if (!selected_.isEmpty()) {
        QList<int> shown;
        for (int i = 0; i < catalog.size(); ++i)
            if (catalog[i].category == selected_) shown << i;
        // No heading here: the selected chip already names the category.
        addGroup(selected_, shown, false);
    } else {
        // Catalogue order, a heading before each run of one category.
        QList<int> run;
        for (int i = 0; i < catalog.size(); ++i) {
            // A change of category closes the run. For the categories A, A, B, A the groups are 0
            // and 1, then 2, then 3: order is kept, and a category that returns gets a new
            // heading.
            if (!run.isEmpty() && catalog[run.first()].category != catalog[i].category) {
                addGroup(catalog[run.first()].category, run, true);
                run.clear();
            }
            run << i;
        }
        // The loop closes a run only when another category follows, so the last one is added here.
        // An empty catalogue adds none.
        if (!run.isEmpty()) addGroup(catalog[run.first()].category, run, true);
    }
    // The stretch takes up the spare height, so short results stay at the top. It is a layout item
    // without a widget, which the emptying loop above allows for.
    groupsColumn_->addStretch(1);
}

// Adds one heading and one list. The numbers in presets are positions in the whole catalogue, not
// in the group; they are the rows of the model, so a press gives an index that stays right under a
// filter.
void InvoiceTemplateGallery::addGroup(const QString& key, const QList<int>& presets, bool withHeading) {
    const QList<InvoiceTemplatePreset>& catalog = invoiceTemplateCatalog();
    if (withHeading && !presets.isEmpty()) groupsColumn_->addWidget(galleryHeading(key, catalog[presets.first()].accent, lists_.isEmpty()));
    auto* list = new KitListView;
    list->setObjectName(QStringLiteral("templateGalleryList_") + key);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The model is a child of the list and goes with it at the next rebuild. The card function
    // keeps a reference to the catalogue, which therefore has to outlive the model.
    auto* model = new RecordListModel<int>([&catalog](const int& i) { return card(catalog[i]); }, {}, list);
    model->replace(presets);
    list->setModel(model);
    // Comes after replace(), since the height is added up from the model's cards.
    galleryFitListHeight(list, model);
    // Ends the sheet with the catalogue index of the row. The action handler below does not close
    // it, so several designs can be looked at before one is chosen.
    connect(list, &KitListView::rowOpened, this, [this, model](int row) { closeWith(model->rowAt(row)); });
    QPointer<InvoiceTemplateGallery> self(this);
    connect(list, &KitListView::actionTriggered, this, [self, model](int row, const QString& key) {
        if (!self) return;
        const InvoiceTemplatePreset& p = invoiceTemplateCatalog().at(model->rowAt(row));
        // The cards offer two actions, so whatever is not the A4 one is the thermal preview.
        InvoiceTemplatePreviewSheet::showPreset(self, key == kGalleryA4Action ? InvoiceTemplatePreviewFormat::a4 : InvoiceTemplatePreviewFormat::thermal, p);
    });
    groupsColumn_->addWidget(list);
    // Noted last, so that the heading of this group was still able to see whether it is the first.
    lists_ << list;
}
