/*
 * Shows supplier invoices as a searchable list, opens one in a detail sheet and records new ones.
 * create() sets up a generic list screen with closures that fetch the invoices, draw a card and
 * open the details; they share the currency of the last successful answer through one state
 * object. Recording starts with a check that an active supplier exists, then opens createForm(),
 * whose supplier field is a button leading to a searching picker. The submit goes through
 * UnresolvedWrites, and the sheet's completion is tied to the same write target, so both places
 * have to name it alike.
 */
#include "app/pages/purchasing/supplier_invoices_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/suppliers_api.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <QPushButton>
#include <QCoreApplication>

namespace {

// Returns an empty string for a missing, null or unreadable field, which lets callers test
// isEmpty() once and choose their own placeholder.
QString supplierInvoiceText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// Formats a backend date for display. An empty or non-string value gives a dash, and a string that
// is not a date is shown as received rather than hidden.
QString supplierInvoiceDate(const QJsonValue& v) {
    const QString t = v.isString() ? v.toString().trimmed() : QString();
    if (t.isEmpty()) return QStringLiteral("—");
    // Only the first ten characters are parsed, so a time part does no harm: "2024-03-05 10:20:00"
    // is read as 2024-03-05 and shown as 05/03/2024.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

// Maps the raw status to the tone of the card's badge. A status that is not a string counts as
// pending, and an unknown one gets the accent tone. statusColor() below decides the same cases
// with the same fallbacks, so a new status belongs in both.
Tone supplierInvoiceTone(const QJsonValue& status) {
    const QString s = status.isString() ? status.toString() : QStringLiteral("pending");
    if (s == u"pending") return Tone::warning;
    if (s == u"partial") return Tone::info;
    if (s == u"paid") return Tone::success;
    if (s == u"overdue") return Tone::danger;
    if (s == u"draft") return Tone::neutral;
    return Tone::accent;
}

// Shared by the closures of one list page: fetch writes the currency, and the cards and the detail
// sheet read it. The euro sign applies until an answer names another currency.
struct SupplierInvoicesState {
    QString currency = QStringLiteral("€");
};

// ------------------------------------------------------------ detail sheet

class SupplierInvoiceDetailContent : public QWidget {
public:
    // Builds the sheet entirely from the row already loaded in the list, without another request,
    // so it shows the invoice as it was when that list was fetched.
    SupplierInvoiceDetailContent(CorvantaModalRoute* route, const QJsonObject& inv, const QString& currency) {
        setObjectName(QStringLiteral("supplierInvoiceDetail"));
        const auto orDash = [](const QString& t) { return t.isEmpty() ? QStringLiteral("—") : t; };
        // Captures inv and currency by reference, which holds because it is called only while this
        // constructor runs.
        const auto money = [&](const char* key) { return ProductsFormat::money(QJsonValue(ProductsParse::decimal(inv.value(QLatin1String(key)))), currency); };
        auto* small = new CorvantaText(QCoreApplication::translate("SupplierInvoicesScreen", "Détail"), CorvantaType::font(TypeStyle::caption),
                                       CorvantaRole::color(CorvantaRole::textMuted));
        auto* title = new CorvantaText(orDash(supplierInvoiceText(inv, "invoice_number")), CorvantaType::font(TypeStyle::title2),
                                       CorvantaRole::color(CorvantaRole::textPrimary));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("supplierInvoiceDetailClose"));
        connect(close, &QAbstractButton::clicked, this, [route] { route->closeWithoutValue(); });
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::sm);
        col->addLayout(rowLayout({layoutItem(layoutHost(columnLayout({small, title})), 1), close}));
        // The order matters beyond the display: each value widget is named after its index here,
        // so the total is supplierInvoiceDetailValue_5. A row inserted above it shifts that name.
        const QList<QPair<QString, QString>> rows{
            {QCoreApplication::translate("SupplierInvoicesScreen", "Factures fournisseur"), orDash(supplierInvoiceText(inv, "invoice_number"))},
            {QCoreApplication::translate("SupplierInvoicesScreen", "Fournisseur"), orDash(supplierInvoiceText(inv, "supplier_name"))},
            {QCoreApplication::translate("SupplierInvoicesScreen", "Date facture"), supplierInvoiceDate(inv.value(u"invoice_date"))},
            {QCoreApplication::translate("SupplierInvoicesScreen", "Échéance"), supplierInvoiceDate(inv.value(u"due_date"))},
            {QCoreApplication::translate("SupplierInvoicesScreen", "Statut"), orDash(supplierInvoiceText(inv, "status_label"))},
            {QStringLiteral("Total"), money("total")},
            {QCoreApplication::translate("SupplierInvoicesScreen", "Payé"), money("paid_amount")},
            {QCoreApplication::translate("SupplierInvoicesScreen", "Reste dû"), money("due_amount")},
            {QStringLiteral("Notes"), orDash(supplierInvoiceText(inv, "notes"))}};
        for (int i = 0; i < rows.size(); ++i) {
            auto* value = new CorvantaText(rows[i].second, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
            value->setObjectName(QStringLiteral("supplierInvoiceDetailValue_%1").arg(i));
            value->setAlignment(Qt::AlignRight | Qt::AlignTop);
            col->addLayout(rowLayout({layoutItem(new CorvantaText(rows[i].first, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted)), 1),
                                      layoutItem(value, 1)}));
        }
        col->addStretch();
    }
};

// ----------------------------------------------------- the supplier picker

// Searches the backend's suppliers as the user types; closes with the chosen one.
class SupplierInvoicePicker : public QWidget {
public:
    // Creates the widgets, wires the search and starts the first load with an empty query, so
    // suppliers can be picked before anything is typed. load() uses the timer and the search
    // field, so it has to come after both exist.
    explicit SupplierInvoicePicker(CorvantaModalRoute* route) : route_(route) {
        setObjectName(QStringLiteral("supplierInvoiceSupplierPicker"));
        search_ = new QLineEdit;
        search_->setObjectName(QStringLiteral("supplierInvoiceSupplierSearch"));
        search_->setPlaceholderText(QCoreApplication::translate("SupplierInvoicesScreen", "Rechercher un fournisseur…"));
        search_->setStyleSheet(CorvantaStyle::searchField());
        list_ = new QListWidget;
        list_->setObjectName(QStringLiteral("supplierInvoiceSupplierList"));
        note_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        auto* close = corvantaCloseButton();
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::sm);
        col->addLayout(rowLayout({layoutItem(new CorvantaText(QCoreApplication::translate("SupplierInvoicesScreen", "Choisir un fournisseur"), CorvantaType::font(TypeStyle::title3),
                                                              CorvantaRole::color(CorvantaRole::textPrimary)),
                                             1),
                                  close}));
        col->addWidget(search_);
        col->addWidget(note_);
        col->addWidget(list_, 1);
        setMinimumHeight(420);
        timer_ = new QTimer(this);
        // A single-shot timer that each edit restarts: the request goes out once typing has paused
        // for 250 ms, not at every key.
        timer_->setSingleShot(true);
        timer_->setInterval(250);
        connect(timer_, &QTimer::timeout, this, [this] { load(); });
        connect(search_, &QLineEdit::textEdited, this, [this] { timer_->start(); });
        // Enter searches at once instead of waiting for the pause.
        connect(search_, &QLineEdit::returnPressed, this, [this] { load(); });
        connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { choose(it); });
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { choose(it); });
        load();
    }

private:
    // Closes the picker with the full supplier object that load() stored on the item, so the
    // caller gets both id and name without another lookup.
    void choose(QListWidgetItem* it) {
        if (!it) return;
        route_->close(it->data(Qt::UserRole).toJsonObject());
    }
    // Asks for the active suppliers matching the search text and replaces the list with the
    // answer. It asks for 30 per page and does not fetch further pages, so a supplier beyond those
    // is reached by narrowing the search.
    void load() {
        // Cancels a pending pause. Without this, pressing Enter 100 ms after the last key would
        // search now and again 150 ms later for the same text.
        timer_->stop();
        SuppliersListRequest r;
        r.filters.q = search_->text().trimmed();
        r.filters.status = QStringLiteral("active");
        r.perPage = 30;
        // Numbers the request so that answers arriving out of order can be told apart. If request
        // 2 for "ab" answers after request 3 for "abc" was sent, 2 no longer equals generation_
        // and its answer is dropped.
        const int generation = ++generation_;
        QPointer<SupplierInvoicePicker> self(this);
        SuppliersApi::fetchSuppliersListWithError(r, this, [self, generation](FetchResult<SuppliersListResult> res) {
            if (!self || generation != self->generation_) return; // only the latest search
            self->list_->clear();
            // The list was cleared just before, so the results of an earlier search do not stay
            // next to the error message.
            if (!res.data) return self->note_->setText(res.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
            for (const QJsonObject& s : res.data->suppliers) {
                const QString name = supplierInvoiceText(s, "name");
                // Passing the list as parent both adds the item and gives the list ownership, so
                // clear() deletes it. A supplier without a name is shown by its id, as in "#12".
                auto* it = new QListWidgetItem(name.isEmpty() ? QStringLiteral("#") + supplierInvoiceText(s, "id") : name, self->list_);
                it->setData(Qt::UserRole, s);
            }
            // Setting an empty text also removes the message of an earlier failed or empty search.
            self->note_->setText(res.data->suppliers.isEmpty() ? QCoreApplication::translate("SupplierInvoicesScreen", "Aucun fournisseur trouvé") : QString());
        });
    }
    CorvantaModalRoute* route_;
    QLineEdit* search_;
    QListWidget* list_;
    CorvantaText* note_;
    QTimer* timer_;
    int generation_ = 0;
};

// Adapts a button to the form's custom field interface. The button only displays the choice; the
// field's value is the supplier id, which a click changes through the picker.
FormFieldEditor supplierInvoicePickerEditor(FormSheet* sheet) {
    auto* button = new CorvantaButton(QCoreApplication::translate("SupplierInvoicesScreen", "Sélectionner un fournisseur"), CorvantaButton::Look::outlined,
                                      CorvantaPalette::color(CorvantaPalette::indigo600));
    button->setObjectName(QStringLiteral("supplierInvoiceForm_supplier_id"));
    // The click handler, value and setValue each hold this pointer, so they work on the same id
    // and it lives as long as the last of them. 0 means nothing is chosen yet.
    auto chosen = std::make_shared<qint64>(0);
    QPointer<CorvantaButton> b(button);
    QObject::connect(button, &QPushButton::clicked, button, [b, chosen, sheet] {
        if (!b) return;
        Sheet::open<QJsonObject>(b, Sheet::Kind::picker, [](CorvantaModalRoute* route) -> QWidget* { return new SupplierInvoicePicker(route); },
                                 [b, chosen, sheet](std::optional<QJsonObject> s) {
                                     // Dismissing the picker gives no value and keeps the previous
                                     // choice. The button is checked again because it may have
                                     // been destroyed while the picker was open.
                                     if (!b || !s) return;
                                     *chosen = parseInt(s->value(u"id"));
                                     const QString name = supplierInvoiceText(*s, "name");
                                     b->setText(name.isEmpty() ? QStringLiteral("#%1").arg(*chosen) : name);
                                     // The button's new caption alone tells the form nothing, so
                                     // the change is reported by hand, under the field name used
                                     // in createForm().
                                     if (sheet) sheet->fieldChanged(QStringLiteral("supplier_id"));
                                 });
    });
    FormFieldEditor e;
    e.widget = button;
    // Reports null rather than 0 while nothing is chosen, so an empty choice does not look like an
    // id.
    e.value = [chosen]() -> QJsonValue { return *chosen > 0 ? QJsonValue(*chosen) : QJsonValue(QJsonValue::Null); };
    e.setValue = [chosen, b](const QJsonValue& v) {
        *chosen = parseInt(v);
        // Only the id is known here, not the name, so the button shows "#12" for supplier 12.
        if (b && *chosen > 0) b->setText(QStringLiteral("#%1").arg(*chosen));
    };
    return e;
}

// Opens the create form only after the backend has confirmed at least one active supplier, since
// the form cannot be submitted without one.
void supplierInvoicesOpenCreate(ListScreenBase* list) {
    QPointer<ListScreenBase> self(list);
    SuppliersListRequest r;
    // One record is enough to know whether any supplier exists; the picker does its own search
    // later.
    r.perPage = 1;
    r.filters.status = QStringLiteral("active");
    SuppliersApi::fetchSuppliersListWithError(r, list, [self](FetchResult<SuppliersListResult> res) {
        if (!self) return;
        // A failed request is treated like an empty answer: the same message appears and the form
        // stays closed.
        if (!res.data || res.data->suppliers.isEmpty()) {
            CorvantaSnackBar::show(self, QCoreApplication::translate("SupplierInvoicesScreen", "Aucun fournisseur — créez-en un d’abord"), {4000, {}});
            return;
        }
        // Closed while the invoice's outcome is unknown, the sheet answers as
        // after a saved one: the list behind is read again.
        FormSheet::open(self, SupplierInvoicesScreen::createForm(),
                        UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("supplier-invoice"), self->reloadWhenSaved()));
    });
}

} // namespace

// Gives the colour for a raw status, with pending assumed for a value that is not a string and
// indigo for an unknown one. The cases mirror supplierInvoiceTone().
QRgb SupplierInvoicesScreen::statusColor(const QJsonValue& status) {
    const QString s = status.isString() ? status.toString() : QStringLiteral("pending");
    if (s == u"pending") return CorvantaPalette::amber500;
    if (s == u"partial") return CorvantaPalette::sky500;
    if (s == u"paid") return CorvantaPalette::emerald500;
    if (s == u"overdue") return CorvantaPalette::red500;
    if (s == u"draft") return CorvantaPalette::slate400;
    return CorvantaPalette::indigo600;
}

// Describes the form for a new invoice. Its date fields start at today and at today plus 30 days,
// both as ISO text. The field rules guide the user, and submit checks supplier, number, amount and
// tax again before anything is sent.
FormSpec SupplierInvoicesScreen::createForm() {
    FormSpec f;
    f.name = QStringLiteral("supplierInvoiceForm");
    f.title = Tr3("SupplierInvoicesScreen", "Nouvelle facture fournisseur");
    f.subtitle = Tr3("SupplierInvoicesScreen", "Dettes, échéances et suivi des paiements");
    f.icon = LucideIcons::receipt;
    f.submitLabel = Tr3("SupplierInvoicesScreen", "Enregistrer");
    f.failureText = Tr3("SupplierInvoicesScreen", "Erreur");
    const QDate today = QDate::currentDate();
    // The editor function is passed as a factory: it receives the sheet and creates the picker
    // button for it.
    FieldSpec supplier = FieldSpec::customField(QStringLiteral("supplier_id"), supplierInvoicePickerEditor);
    supplier.label = Tr3("SupplierInvoicesScreen", "Fournisseur");
    supplier.require(Tr3("SupplierInvoicesScreen", "Fournisseur, n° et montant requis"));
    // The tax rule below is attached by position, fields[4]. Adding or moving a field ahead of
    // tax_amount means changing that index as well.
    f.fields = {supplier,
                FieldSpec::text(QStringLiteral("invoice_number"), Tr3("SupplierInvoicesScreen", "N° facture")).require(Tr3("SupplierInvoicesScreen", "Fournisseur, n° et montant requis")).max(60),
                FieldSpec::date(QStringLiteral("invoice_date"), Tr3("SupplierInvoicesScreen", "Date facture")).from(today.toString(Qt::ISODate)).require(),
                FieldSpec::decimal(QStringLiteral("amount"), Tr3("SupplierInvoicesScreen", "Montant HT")).require(Tr3("SupplierInvoicesScreen", "Fournisseur, n° et montant requis")),
                FieldSpec::decimal(QStringLiteral("tax_amount"), Tr3("SupplierInvoicesScreen", "Taxe")).from(QStringLiteral("0")).orElse(0.0),
                FieldSpec::date(QStringLiteral("due_date"), Tr3("SupplierInvoicesScreen", "Échéance")).from(today.addDays(30).toString(Qt::ISODate))};
    // A tax below 0 would lower the debt below what the supplier billed.
    f.fields[4].validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        // Only a numeric value is judged here. Anything else passes and is left to the checks in
        // submit.
        if (v.isDouble() && v.toDouble() < 0) return Tr3("SupplierInvoicesScreen", "La taxe ne peut pas être négative");
        return std::nullopt;
    };
    // A submit sent again after a lost answer, in this sheet or a new one, records one invoice.
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const double amount = v.value(QStringLiteral("amount")).toDouble();
        const double tax = v.value(QStringLiteral("tax_amount")).toDouble();
        const qint64 supplierId = parseInt(v.value(QStringLiteral("supplier_id")));
        const QString number = v.text(QStringLiteral("invoice_number")).trimmed();
        // Written as !(amount > 0) so that NaN is refused along with zero and negative amounts.
        // The failure is reported through done without sending a request.
        if (supplierId < 1 || number.isEmpty() || !(amount > 0)) return done(ApiActionResult::failure(QCoreApplication::translate("SupplierInvoicesScreen", "Fournisseur, n° et montant requis")));
        if (tax < 0) return done(ApiActionResult::failure(QCoreApplication::translate("SupplierInvoicesScreen", "La taxe ne peut pas être négative")));
        // The body is complete before the write starts and is copied into the closure below,
        // because v is only a reference passed to this call. The total is computed here: an amount
        // of 100 with a tax of 20 is sent with a total of 120.
        QJsonObject body{{QStringLiteral("action"), QStringLiteral("create")},
                         {QStringLiteral("supplier_id"), supplierId},
                         {QStringLiteral("invoice_number"), number},
                         {QStringLiteral("invoice_date"), v.text(QStringLiteral("invoice_date"))},
                         {QStringLiteral("due_date"), v.text(QStringLiteral("due_date"))},
                         {QStringLiteral("amount"), amount},
                         {QStringLiteral("tax_amount"), tax},
                         {QStringLiteral("total"), amount + tax}};
        // The write is handed over as a function instead of being run directly, so that it
        // receives the key to send along with the body. The target is the one
        // supplierInvoicesOpenCreate() asks about when the sheet closes; if the two names
        // differed, an unresolved write would not be found there.
        UnresolvedWrites::submitOn(
            MoneyWriteTarget::newDocument("supplier-invoice"), rx,
            [body, rx](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
                // Converts the supplier API's result into the form's general one. The id is passed
                // on only if the backend returned one.
                SuppliersApi::saveSupplierInvoice(body, rx, [answered = std::move(answered)](SupplierRecordResult r) {
                    ApiActionResult out;
                    out.success = r.success;
                    out.error = r.error;
                    if (r.id) out.data = QJsonObject{{QStringLiteral("id"), *r.id}};
                    // Makes sure a failure carries some text, even when the backend gave no
                    // reason.
                    if (!r.success && !out.error) out.error = QCoreApplication::translate("ApiTexts", "Erreur");
                    answered(out);
                }, key);
            },
            std::move(done));
    };
    return f;
}

// Builds the list screen and, with withBack, wraps it in a page with a back button. The widget is
// returned without a parent, so the caller has to place it. The permission for the create button
// is read once here; a later change shows only on a newly built page.
QWidget* SupplierInvoicesScreen::create(bool withBack) {
    // Held by shared pointer because the closures below outlive this function; each page gets its
    // own state.
    auto state = std::make_shared<SupplierInvoicesState>();
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("supplierInvoices");
    s.title = Tr3("SupplierInvoicesScreen", "Factures fournisseur");
    s.subtitle = Tr3("SupplierInvoicesScreen", "Suivi des dettes fournisseurs, échéances et paiements");
    s.search = Tr3("SupplierInvoicesScreen", "Rechercher numéro ou fournisseur…");
    s.searchOnType = false;
    s.pageSize = 100;
    s.emptyIcon = LucideIcons::receipt;
    s.emptyTitle = Tr3("SupplierInvoicesScreen", "Aucune facture fournisseur");
    s.emptyText = Tr3("SupplierInvoicesScreen", "Créez des données depuis le tableau de bord web ou attendez la synchronisation.");
    s.loadError = Tr3("SupplierInvoicesScreen", "Erreur");
    // The first string of each pair is the raw status handed to the backend by fetch, the second
    // is the label of the chip.
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("SupplierInvoicesScreen", "Statut"),
                                    {{QStringLiteral("pending"), Tr3("SupplierInvoicesScreen", "En attente")},
                                     {QStringLiteral("partial"), Tr3("SupplierInvoicesScreen", "Partiel")},
                                     {QStringLiteral("paid"), Tr3("SupplierInvoicesScreen", "Payée")},
                                     {QStringLiteral("overdue"), Tr3("SupplierInvoicesScreen", "En retard")}})};
    // Recording a supplier's debt is for those who manage suppliers; the backend refuses the others too.
    if (ApiService::instance().hasPermission(QStringLiteral("suppliers.manage")))
        s.create = ListScreenBase::Create{Tr3("SupplierInvoicesScreen", "Nouveau"), LucideIcons::plus, [](ListScreenBase* list) { supplierInvoicesOpenCreate(list); }};
    // Loads the invoices for the current search and status. An empty search or status is passed as
    // nullopt, meaning no filter, rather than as an empty string.
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const QString status = q.value(QStringLiteral("status"));
        SuppliersApi::fetchSupplierInvoicesWithError(
            rx,
            [state, done](SupplierInvoicesResult r) {
                auto out = pageFrom(r, [](const QJsonObject& o) { return o; }, QCoreApplication::translate("ApiTexts", "Erreur"));
                if (r.data) {
                    // Stored before done() hands over the rows, since the cards read the currency
                    // from the state when they format their totals. A missing or empty currency
                    // resets it to the euro sign instead of keeping the previous one.
                    state->currency = r.currency.value_or(QString()).isEmpty() ? QStringLiteral("€") : *r.currency;
                    // Missing statistics become an empty object, so the four figures are still
                    // built, with "0" as the count. After a failed fetch this block is skipped and
                    // no figures are set.
                    const QJsonObject st = r.stats.value_or(QJsonObject{});
                    const auto money = [&](const char* k) {
                        return ProductsFormat::money(QJsonValue(ProductsParse::decimal(st.value(QLatin1String(k)))), state->currency);
                    };
                    const QString count = st.contains(u"count") ? ApiRead::text(st.value(u"count")).value_or(QStringLiteral("0")) : QStringLiteral("0");
                    out.kpis = QList<ListKpi>{{Tr3("SupplierInvoicesScreen", "Factures"), count, LucideIcons::receipt, CorvantaPalette::indigo600},
                                              {Tr3("SupplierInvoicesScreen", "Total dû"), money("total"), LucideIcons::wallet, CorvantaPalette::sky500},
                                              {Tr3("SupplierInvoicesScreen", "Payé"), money("paid"), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                                              {Tr3("SupplierInvoicesScreen", "Reste"), money("due"), LucideIcons::alertCircle, CorvantaPalette::amber500}};
                }
                done(std::move(out));
            },
            q.text.isEmpty() ? std::nullopt : std::optional<QString>(q.text), status.isEmpty() ? std::nullopt : std::optional<QString>(status));
    };
    // Turns one invoice into a card, with a dash in place of a missing number or supplier.
    s.card = [state](const QJsonObject& inv) {
        RowCard c;
        const QString number = supplierInvoiceText(inv, "invoice_number");
        const QString supplier = supplierInvoiceText(inv, "supplier_name");
        c.title = number.isEmpty() ? QStringLiteral("—") : number;
        c.subtitle = (supplier.isEmpty() ? QStringLiteral("—") : supplier) + QStringLiteral(" · ") + supplierInvoiceDate(inv.value(u"invoice_date"));
        c.trailing = ProductsFormat::money(QJsonValue(ProductsParse::decimal(inv.value(u"total"))), state->currency);
        // The badge depends on the label the backend sends, while its tone comes from the raw
        // status. Without a label there is no badge, even if the status is known.
        if (const QString label = supplierInvoiceText(inv, "status_label"); !label.isEmpty()) c.status = Status{label, supplierInvoiceTone(inv.value(u"status"))};
        c.icon = LucideIcons::receipt;
        c.chevron = true;
        return c;
    };
    s.id = [](const QJsonObject& inv) { return parseInt(inv.value(u"id")); };
    s.open = [state](ListScreenBase* list, const QJsonObject& inv) {
        // Copied at the tap, so the sheet is built with the currency the list had at that moment.
        // The empty function at the end means nothing happens when the sheet closes.
        const QString currency = state->currency;
        Sheet::open<bool>(list, Sheet::Kind::picker, [inv, currency](CorvantaModalRoute* route) -> QWidget* {
            return new SupplierInvoiceDetailContent(route, inv, currency);
        }, std::function<void(std::optional<bool>)>());
    };
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    if (!withBack) return list;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("supplierInvoicesPage"));
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                                    CorvantaRole::color(CorvantaRole::surfacePage), 10);
    back->setObjectName(QStringLiteral("supplierInvoicesBack"));
    QPointer<QWidget> self(page);
    QObject::connect(back, &QToolButton::clicked, page, [self] {
        if (self) PageStack::pop(self);
    });
    page->setLayout(columnLayout({layoutHost(rowLayout({back, layoutStretch()}, 0, {16, 12, 16, 0})), layoutItem(list, 1)}));
    return page;
}

// Pushes the page with its back button. The page has no result of its own, so done, if given, is
// called with no value once the page is closed.
void SupplierInvoicesScreen::open(QWidget* from, std::function<void(std::optional<bool>)> done) {
    PageStack::push(from, create(true), [done] {
        if (done) done(std::nullopt);
    });
}
