#include "superadmin/pages/billing/platform_invoices_screen.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "core/json/api_read.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"
#include "superadmin/pages/platform_invoice_pdf_viewer.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
QString invoiceText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    return ApiRead::textOr(o, QLatin1String(key), fallback);
}

// The date part of a backend date: "—" when absent, else its first 10 characters.
QString invoiceDate(const QJsonValue& v) { return platformDate(v); }

// An amount as typed: "," read as "."; none when it is no finite number.
std::optional<double> invoiceTypedAmount(const QString& typed) {
    QString t = typed.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (t.isEmpty() || !ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

QString invoiceTwoDecimals(double v) { return Money::number(v, Money::Style::plain); }

Status invoiceStatus(const QJsonObject& row) {
    return platformInvoiceStatusChip(row).pill();
}
} // namespace

QString billingInvoiceDueDate(const QDate& today) { return today.addDays(30).toString(QStringLiteral("yyyy-MM-dd")); }

QStringList billingInvoiceActions(const QString& status) {
    QStringList a{QStringLiteral("Voir le PDF")};
    if (status == u"draft") a << QStringLiteral("Marquer envoyée") << QStringLiteral("Envoyer par email");
    if (status == u"sent" || status == u"overdue") a << QStringLiteral("Marquer payée") << QStringLiteral("Renvoyer par email");
    if (status != u"paid" && status != u"cancelled") a << QStringLiteral("Annuler la facture");
    a << QStringLiteral("Copier le n° facture");
    return a;
}

// ---------------------------------------------------------------- list

RowCard PlatformInvoicesScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = invoiceText(row, "invoice_number");
    c.subtitle = invoiceText(row, "enterprise_name") + u'\n' + QStringLiteral("Éch. ") + invoiceDate(row.value(u"due_date"));
    c.icon = LucideIcons::receipt;
    c.trailing = invoiceText(row, "total_label");
    c.status = invoiceStatus(row);
    c.trailingTone = c.status.tone;
    if (invoiceText(row, "status") == u"overdue") c.borderTone = Tone::danger;
    return c;
}

PlatformInvoicesScreen::PlatformInvoicesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("invoicesScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("invoices");
    s.hero = true;
    s.title = Tr3::untranslated(u"Factures SaaS");
    s.subtitle = Tr3::untranslated(u"Brouillon · Envoyée · Payée · PDF");
    s.search = Tr3::untranslated(u"N° facture, entreprise, email…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::receipt;
    s.emptyTitle = Tr3::untranslated(u"Aucune facture");
    s.emptyText = Tr3::untranslated(u"Créez une facture pour un client SaaS.");
    QPointer<PlatformInvoicesScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouvelle facture"), LucideIcons::plus, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    s.emptyAction = s.create;
    auto status = FilterSpec::fromMeta(QStringLiteral("status"), Tr3::untranslated(u"Statut"), QStringLiteral("statuses"),
                                       QStringLiteral("value"), QStringLiteral("label"));
    status.chips = true;
    s.filters = {status};
    s.fetch = [self](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformInvoicesQuery query;
        query.page = q.page;
        query.q = q.text;
        query.status = q.value(QStringLiteral("status"));
        PlatformInvoicesApi::instance().fetchList(query, rx, [self, done, page = q.page](PlatformRead<PlatformListResult> r) {
            if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
            PageResult<QJsonObject> out;
            out.rows = r.data->items;
            const qint64 pages = ProductsParse::integer(r.data->pagination.value(u"total_pages"));
            out.hasMore = page < (pages > 0 ? pages : 1);
            if (page == 1) {
                // The sheets read the answer's choices (currencies, subscriptions).
                out.options = r.data->filters;
                const QJsonObject& st = r.data->stats;
                if (self) self->stats_ = st;
                auto euros = [](const QJsonValue& v) { return Money::text(ProductsParse::decimal(v), Money::Style::whole); };
                out.kpis = QList<ListKpi>{
                    {Tr3::untranslated(u"Encaissé"), euros(st.value(u"revenue_paid")), LucideIcons::circleCheck, CorvantaRole::markSuccess},
                    {Tr3::untranslated(u"En attente"), euros(st.value(u"amount_outstanding")), LucideIcons::clock, CorvantaRole::markInfo},
                    {Tr3::untranslated(u"Retard"), QString::number(ProductsParse::integer(st.value(u"overdue_count"))), LucideIcons::alertTriangle,
                     CorvantaRole::markDanger},
                    {Tr3::untranslated(u"Brouillons"), QString::number(ProductsParse::integer(st.value(u"draft_count"))), LucideIcons::filePen,
                     CorvantaRole::textBody}};
            }
            done(std::move(out));
        });
    };
    s.card = &PlatformInvoicesScreen::card;
    s.id = [](const QJsonObject& row) { return ProductsParse::id(row.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& row) {
        if (self) self->openDetail(row);
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

void PlatformInvoicesScreen::openCreate() {
    CreateInvoiceSheet::open(list_, list_->filterOptions(), 0, {}, list_->reloadWhenSaved());
}

void PlatformInvoicesScreen::openDetail(const QJsonObject& row) {
    QPointer<ListScreenBase> list(list_);
    InvoiceDetailSheet::open(list_, ProductsParse::id(row.value(u"id")), row, [list] {
        if (list) list->reload();
    });
}

// ---------------------------------------------------------------- creation

namespace {
const Tr3 kAmountRequired = Tr3::untranslated(u"Montant HT requis");
const Tr3 kAmountPositive = Tr3::untranslated(u"Le montant HT doit être supérieur à zéro");
const Tr3 kTaxNotNegative = Tr3::untranslated(u"La TVA ne peut pas être négative");

// What the fields of one creation share: the answer's choices and the linked subscription.
struct InvoiceFormState {
    QJsonObject filters;
    std::optional<qint64> subscription;
};

// A line of the form that is no field (a heading, the total).
FieldSpec invoiceLine(const QString& key, std::function<QWidget*()> make) {
    return FieldSpec::customField(key, [make](FormSheet*) {
        FormFieldEditor e;
        e.widget = make();
        e.value = [] { return QJsonValue(QJsonValue::Undefined); };
        return e;
    });
}

// The subscriptions of `enterprise` as tiles in `box`: a press links one and
// takes its amount; choosing another enterprise unlinks it.
void invoiceFillTiles(QWidget* box, FormSheet* sheet, const std::shared_ptr<InvoiceFormState>& state, qint64 enterprise) {
    clearLayout(box->layout());
    QList<QJsonObject> linked;
    if (enterprise > 0)
        for (const QJsonObject& s : ApiRead::objectList(state->filters, QStringLiteral("subscriptions")))
            if (ProductsParse::id(s.value(u"enterprise_id")) == enterprise) linked << s;
    box->setVisible(!linked.isEmpty());
    if (!linked.isEmpty()) box->layout()->addWidget(sheetHeading(QStringLiteral("Abonnement lié (optionnel)"), box));
    QPointer<FormSheet> guard(sheet);
    for (const QJsonObject& s : linked) {
        const qint64 id = ProductsParse::id(s.value(u"id"));
        const bool chosen = state->subscription == id;
        auto* tile = new CorvantaButton((chosen ? QStringLiteral("● ") : QStringLiteral("○ ")) + invoiceText(s, "plan_name", QStringLiteral("Abonnement")) +
                                            QStringLiteral(" — ") + Money::text(s.value(u"amount")),
                                        chosen ? CorvantaButton::Look::tonal : CorvantaButton::Look::outlined,
                                        CorvantaRole::color(CorvantaRole::accent), box);
        tile->setObjectName(QStringLiteral("createInvoiceSub_%1").arg(id));
        QObject::connect(tile, &QPushButton::clicked, box, [guard, state, s, id] {
            if (!guard) return;
            state->subscription = id;
            const QJsonValue a = s.value(u"amount");
            if (a.isDouble() && a.toDouble() > 0) guard->setValue(QStringLiteral("amount"), invoiceTwoDecimals(a.toDouble()));
            guard->fieldChanged(QStringLiteral("subscription_id"));
        });
        box->layout()->addWidget(tile);
    }
}

FieldSpec invoiceSubscriptionTiles(std::shared_ptr<InvoiceFormState> state, qint64 preselected) {
    return FieldSpec::customField(QStringLiteral("subscription_id"), [state, preselected](FormSheet* sheet) {
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::s);
        // A preset enterprise's subscriptions show at once.
        invoiceFillTiles(box, sheet, state, preselected);
        FormFieldEditor e;
        e.widget = box;
        e.value = [state] { return state->subscription ? QJsonValue(*state->subscription) : QJsonValue(QJsonValue::Undefined); };
        return e;
    });
}

void invoiceRefresh(FormSheet* sheet, const std::shared_ptr<InvoiceFormState>& state) {
    if (auto* total = sheet->findChild<CorvantaText*>(QStringLiteral("createInvoiceTotal"))) {
        auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("createInvoice_amount"));
        auto* tax = sheet->findChild<QLineEdit*>(QStringLiteral("createInvoice_tax_amount"));
        const QString text = amount && tax ? CreateInvoiceSheet::totalText(amount->text(), tax->text()) : QString();
        total->setText(text);
        total->setVisible(!text.isEmpty());
    }
    if (auto* notify = sheet->findChild<QWidget*>(QStringLiteral("createInvoice_notify_owner")))
        notify->setVisible(ApiRead::flag(sheet->value(QStringLiteral("send_email"))));
    if (auto* box = sheet->findChild<QWidget*>(QStringLiteral("createInvoice_subscription_id")); box && box->layout())
        invoiceFillTiles(box, sheet, state, ProductsParse::id(sheet->value(QStringLiteral("enterprise_id"))));
}
} // namespace

const Tr3 kBillingChooseEnterprise = Tr3::untranslated(u"Sélectionnez une entreprise");

FieldSpec billingEnterprisePicker(const QString& name, const QString& heading, const QString& placeholder, qint64 preselected,
                                  const QJsonObject& enterprise) {
    FieldSpec f = FieldSpec::customField(QStringLiteral("enterprise_id"), [=](FormSheet* sheet) {
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(sheetHeading(heading, box));
        auto* picker = new QComboBox(box);
        picker->setObjectName(name);
        picker->setPlaceholderText(placeholder);
        col->addWidget(picker);
        auto named = [preselected, enterprise](qint64 id) {
            const QString fallback = QStringLiteral("Entreprise #%1").arg(id);
            return id == preselected ? invoiceText(enterprise, "name", fallback) : fallback;
        };
        auto choose = [picker, named](qint64 id) {
            if (id <= 0) return picker->setCurrentIndex(-1);
            if (picker->findData(id) < 0) picker->addItem(named(id), id);
            picker->setCurrentIndex(picker->findData(id));
        };
        if (preselected > 0) choose(preselected);
        QPointer<FormSheet> guard(sheet);
        QObject::connect(picker, &QComboBox::activated, box, [guard] {
            if (guard) guard->fieldChanged(QStringLiteral("enterprise_id"));
        });
        PlatformEnterprisesQuery q;
        q.perPage = 80;
        PlatformEnterprisesApi::instance().fetchList(q, picker, [picker, choose](PlatformRead<PlatformListResult> r) {
            if (!r.ok()) return;
            const qint64 chosen = picker->currentData().toLongLong();
            picker->clear();
            for (const QJsonObject& e : r.data->items) picker->addItem(invoiceText(e, "name"), ProductsParse::id(e.value(u"id")));
            // The choice made before the list came stays, beyond the first 80 too.
            choose(chosen);
        });
        FormFieldEditor e;
        e.widget = box;
        e.value = [picker] {
            const qint64 id = picker->currentData().toLongLong();
            return id > 0 ? QJsonValue(id) : QJsonValue(QJsonValue::Null);
        };
        e.setValue = [choose](const QJsonValue& v) { choose(ProductsParse::id(v)); };
        return e;
    });
    f.from(preselected > 0 ? QJsonValue(preselected) : QJsonValue(QJsonValue::Null)).require(kBillingChooseEnterprise);
    f.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (ProductsParse::id(v) > 0) return std::nullopt;
        return kBillingChooseEnterprise;
    };
    return f;
}

QString CreateInvoiceSheet::totalText(const QString& amount, const QString& tax) {
    const auto a = invoiceTypedAmount(amount);
    if (!a) return {};
    const double t = invoiceTypedAmount(tax).value_or(0);
    // No total for amounts the sheet refuses; a total reads as money does everywhere.
    if (*a <= 0 || t < 0) return {};
    return QStringLiteral("Total TTC : ") + Money::text(*a + t);
}

FormSpec CreateInvoiceSheet::form(QWidget* context, const QJsonObject& filters, qint64 preselected, const QJsonObject& preselectedEnterprise) {
    auto state = std::make_shared<InvoiceFormState>();
    state->filters = filters;
    std::optional<qint64> currency;
    const auto currencies = ApiRead::objectList(filters, QStringLiteral("currencies"));
    if (!currencies.isEmpty())
        if (const qint64 c = ProductsParse::id(currencies.first().value(u"id")); c >= 1) currency = c;

    FormSpec f;
    f.name = QStringLiteral("createInvoice");
    f.title = Tr3::untranslated(u"Nouvelle facture");
    f.subtitle = Tr3::untranslated(u"Facturation abonnement SaaS");
    f.icon = LucideIcons::receipt;
    f.submitLabel = Tr3::untranslated(u"Créer la facture");
    FieldSpec amount = FieldSpec::decimal(QStringLiteral("amount"), Tr3::untranslated(u"Montant HT"));
    amount.require(kAmountRequired);
    amount.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (v.isDouble() && std::isfinite(v.toDouble()) && v.toDouble() > 0) return std::nullopt;
        return v.isDouble() ? kAmountPositive : kAmountRequired;
    };
    // An amount, not a rate: its hint says so, and an empty field is no tax.
    FieldSpec tax = FieldSpec::decimal(QStringLiteral("tax_amount"), Tr3::untranslated(u"TVA")).orElse(0);
    tax.hint = Tr3::untranslated(u"Montant en € (0 si exonérée)");
    tax.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (v.isDouble() && v.toDouble() < 0) return kTaxNotNegative;
        return std::nullopt;
    };
    FieldSpec notify = FieldSpec::customField(QStringLiteral("notify_owner"), [](FormSheet*) {
        auto* c = new QCheckBox(QStringLiteral("Notifier le propriétaire"));
        c->setChecked(true);
        c->setVisible(false); // only while the invoice is e-mailed
        FormFieldEditor e;
        e.widget = c;
        e.value = [c] { return QJsonValue(c->isChecked()); };
        e.setValue = [c](const QJsonValue& v) { c->setChecked(ApiRead::flag(v)); };
        return e;
    });
    notify.from(true);
    f.fields << billingEnterprisePicker(QStringLiteral("createInvoiceEnterprise"), QStringLiteral("Client"), QStringLiteral("Entreprise…"),
                                         preselected, preselectedEnterprise)
             << invoiceSubscriptionTiles(state, preselected)
             << invoiceLine(QStringLiteral("amounts"), [] { return sheetHeading(QStringLiteral("Montants")); })
             << amount
             << tax
             << invoiceLine(QStringLiteral("total"), [] {
                    auto* box = new QWidget;
                    auto* col = new QVBoxLayout(box);
                    col->setContentsMargins(0, 0, 0, 0);
                    auto* t = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::accent), box);
                    t->setObjectName(QStringLiteral("createInvoiceTotal"));
                    t->hide();
                    col->addWidget(t);
                    return box;
                })
             << FieldSpec::text(QStringLiteral("due_date"), Tr3::untranslated(u"Date d'échéance (AAAA-MM-JJ)")).from(billingInvoiceDueDate(QDate::currentDate()))
             << FieldSpec::select(QStringLiteral("status"), Tr3::untranslated(u"Statut initial"),
                                  {{QJsonValue("draft"), Tr3::untranslated(u"Brouillon")}, {QJsonValue("sent"), Tr3::untranslated(u"Envoyée")}})
                    .from(QStringLiteral("draft"))
             << FieldSpec::toggle(QStringLiteral("send_email"), Tr3::untranslated(u"Envoyer par email après création — Passe la facture en « Envoyée »"))
                    .from(false)
             << notify;
    f.changed = [state](FormSheet* sheet, const QString& key) {
        if (key == u"enterprise_id") state->subscription.reset();
        invoiceRefresh(sheet, state);
    };
    QPointer<QWidget> opener(context);
    f.submit = [state, currency, opener](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const qint64 enterprise = ProductsParse::id(v.value(QStringLiteral("enterprise_id")));
        const auto fields = fieldsFor(enterprise > 0 ? std::optional<qint64>(enterprise) : std::nullopt,
                                      ApiRead::text(v.value(QStringLiteral("amount"))).value_or(QString()),
                                      ApiRead::text(v.value(QStringLiteral("tax_amount"))).value_or(QString()),
                                      v.text(QStringLiteral("status")).isEmpty() ? QStringLiteral("draft") : v.text(QStringLiteral("status")),
                                      v.text(QStringLiteral("due_date")), currency, state->subscription);
        if (const QString* e = std::get_if<QString>(&fields)) return done(ApiActionResult::failure(*e));
        const bool sendEmail = v.flag(QStringLiteral("send_email")), notify = v.flag(QStringLiteral("notify_owner"));
        QPointer<QObject> receiver(rx);
        PlatformInvoicesApi::instance().postAction(QStringLiteral("create"), {std::nullopt, std::get<QJsonObject>(fields)}, rx,
                                                   [done, opener, receiver, sendEmail, notify](ApiActionResult r) {
            if (!r.success) return done(r);
            const QString created = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Facture créée");
            const QJsonValue id = r.data.value_or(QJsonObject{}).value(u"id");
            auto finish = [done, opener, r](const QString& text, bool error) {
                done(r);
                if (!opener) return;
                if (error) Snack::failure(opener, text);
                else Snack::info(opener, text);
            };
            if (!sendEmail || !id.isDouble() || !receiver) return finish(created, false);
            PlatformInvoicesApi::instance().postAction(QStringLiteral("send_email"), {id, QJsonObject{{"notify_owner", notify}}}, receiver,
                                                       [finish](ApiActionResult sent) {
                                                           if (sent.success) return finish(QStringLiteral("Facture créée et envoyée"), false);
                                                           // The invoice exists: say so, and why the e-mail did not go.
                                                           finish(QStringLiteral("Facture créée, envoi email échoué : ") +
                                                                      sent.error.value_or(QStringLiteral("Erreur")), true);
                                                       });
        });
    };
    return f;
}

void CreateInvoiceSheet::open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                              std::function<void(std::optional<bool>)> done) {
    FormSheet::open(from, form(from, filters, preselected, enterprise), std::move(done));
}

std::variant<QJsonObject, QString> CreateInvoiceSheet::fieldsFor(std::optional<qint64> enterpriseId, const QString& amount,
                                                                const QString& tax, const QString& status, const QString& dueDate,
                                                                std::optional<qint64> currencyId, std::optional<qint64> subscriptionId) {
    if (!enterpriseId || *enterpriseId <= 0) return kBillingChooseEnterprise.text();
    const auto a = invoiceTypedAmount(amount);
    if (!a) return kAmountRequired.text();
    if (*a <= 0) return kAmountPositive.text();
    const double t = invoiceTypedAmount(tax).value_or(0);
    if (t < 0) return kTaxNotNegative.text();
    QJsonObject f{{"enterprise_id", *enterpriseId}, {"amount", *a}, {"tax_amount", t},
                  // Rounded to cents, so that amount + tax never goes out as 144.60000000000002.
                  {"total_amount", Money::fromCents(Money::cents(*a + t))}, {"status", status}, {"due_date", dueDate.trimmed()}};
    if (currencyId) f.insert("currency_id", *currencyId);
    if (subscriptionId) f.insert("subscription_id", *subscriptionId);
    return f;
}

// ---------------------------------------------------------------- detail

InvoiceDetailSheet::InvoiceDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed)
    : LoadingSheet(
          [&] {
              LoadingSheet::Setup s;
              s.name = QStringLiteral("invoiceDetail");
              s.title = Tr3::untranslated(u"Facture");
              s.icon = LucideIcons::receipt;
              s.load = [id](QObject* receiver, LoadingSheet::Loaded done) {
                  PlatformInvoicesApi::instance().fetchDetail(id, receiver, [done](PlatformRead<PlatformInvoiceDetailResult> r) {
                      if (r.ok()) done(r.data->invoice, {});
                      else done(std::nullopt, r.error.value_or(QString()));
                  });
              };
              s.build = [this](LoadingSheet*, const QJsonObject& invoice) { render(invoice); };
              return s;
          }(),
          route),
      id_(id), changed_(std::move(changed)) {}

void InvoiceDetailSheet::open(QWidget* from, qint64 id, const QJsonObject&, std::function<void()> changed) {
    QPointer<QWidget> opener(from);
    Sheet::open<bool>(from, Sheet::Kind::form, 620, [=](CorvantaModalRoute* route) {
        auto* s = new InvoiceDetailSheet(route, id, changed);
        s->opener_ = opener;
        return s;
    }, nullptr);
}

void InvoiceDetailSheet::render(const QJsonObject& i) {
    using R = CorvantaRole;
    actions_.clear();
    const QString number = invoiceText(i, "invoice_number");
    const QString status = invoiceText(i, "status");
    setHeading(Tr3::untranslated(number.isEmpty() ? QStringLiteral("Facture") : number), Tr3::untranslated(invoiceText(i, "enterprise_name")));

    auto* head = new QWidget;
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", invoiceText(i, "enterprise_name")}, {"logo_url", i.value(u"enterprise_logo_url")}},
                                               48, head));
    hl->addStretch(1); // the number and the enterprise head the sheet
    hl->addWidget(new PlatformChip(platformInvoiceStatusChip(i), head));
    addToBody(head);

    auto* total = new CorvantaText(invoiceText(i, "total_label"), CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary));
    total->setObjectName(QStringLiteral("invoiceDetailTotal"));
    total->setVisible(!total->text().isEmpty());
    addToBody(total);
    auto* ht = sheetNote(QStringLiteral("HT ") + invoiceText(i, "amount_label") + QStringLiteral(" · TVA ") + Money::text(i.value(u"tax_amount")));
    ht->setObjectName(QStringLiteral("invoiceDetailAmounts"));
    addToBody(ht);
    if (i.contains(u"plan_name") && !i.value(u"plan_name").isNull())
        addToBody(sheetNote(invoiceText(i, "plan_name") + QStringLiteral(" · ") +
                            (invoiceText(i, "billing_cycle") == u"yearly" ? QStringLiteral("Annuel") : QStringLiteral("Mensuel"))));

    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("invoiceDetailInfo"));
    auto* grid = new QGridLayout(info);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    const QPair<QString, QString> rows[] = {{QStringLiteral("Échéance"), invoiceDate(i.value(u"due_date"))},
                                            {QStringLiteral("Créée le"), invoiceDate(i.value(u"created_at"))},
                                            {QStringLiteral("Payée le"), invoiceDate(i.value(u"paid_at"))},
                                            {QStringLiteral("Email client"), invoiceText(i, "enterprise_email", QStringLiteral("—"))}};
    int r = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(sheetNote(label, info), r, 0);
        grid->addWidget(new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), info), r++, 1);
    }
    addToBody(info);
    if (const QJsonValue d = i.value(u"days_overdue"); ProductsParse::integer(d) > 0) {
        auto* w = new CorvantaText(QStringLiteral("En retard de %1 jour(s)").arg(ProductsParse::integer(d)), CorvantaType::font(TypeStyle::bodyStrong),
                                   R::color(R::statusDangerFg));
        w->setObjectName(QStringLiteral("invoiceOverdue"));
        addToBody(w);
    }

    addToBody(sheetHeading(QStringLiteral("Actions")));
    for (const QString& label : billingInvoiceActions(status)) {
        const QRgb tone = label == u"Annuler la facture" ? R::statusDangerFg : label == u"Marquer payée" ? R::markSuccess : R::accent;
        auto* b = new CorvantaButton(label, CorvantaButton::Look::outlined, R::color(tone));
        b->setObjectName(QStringLiteral("invoiceAction"));
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        actions_ << b;
        addToBody(b);
    }
    bodyColumn()->addStretch();
    setActionsEnabled(!isBusy());
}

void InvoiceDetailSheet::setActionsEnabled(bool enabled) {
    for (const QPointer<QWidget>& b : actions_)
        if (b) b->setEnabled(enabled);
}

void InvoiceDetailSheet::press(const QString& label) {
    if (isBusy() || asking_ || !recordRead()) return;
    const QString number = invoiceText(shown(), "invoice_number");
    if (label == u"Voir le PDF") {
        QWidget* from = opener_ ? opener_.data() : window();
        // The sheet would cover the page pushed below it: out of sight until the PDF is closed.
        QPointer<CorvantaModalRoute> r = route();
        if (r) r->hide();
        return PlatformInvoicePdfViewer::open(from, id_, PlatformInvoicePdfViewer::titleFor(number), [r] {
            if (r && !r->isFinished()) r->show();
        });
    }
    if (label == u"Marquer envoyée") return runAction(QStringLiteral("mark_sent"));
    if (label == u"Marquer payée") return runAction(QStringLiteral("mark_paid"));
    if (label.contains(u"par email")) return runAction(QStringLiteral("send_email"), {{"notify_owner", true}});
    if (label == u"Annuler la facture") {
        asking_ = true;
        QPointer<InvoiceDetailSheet> self(this);
        CorvantaConfirmOptions o;
        o.cancelLabel = QStringLiteral("Non");
        o.destructive = true;
        showCorvantaConfirmDialog(
            this, QStringLiteral("Annuler cette facture ?"), QStringLiteral("Annuler la facture"),
            [self](std::optional<bool> yes) {
                if (!self) return;
                self->asking_ = false;
                if (yes.value_or(false)) self->runAction(QStringLiteral("mark_cancelled"));
            },
            o);
        return;
    }
    QApplication::clipboard()->setText(number);
    Snack::info(this, QStringLiteral("N° facture copié"));
}

void InvoiceDetailSheet::runAction(const QString& action, const QJsonObject& fields) {
    runBusy([this, action, fields](Finished finished) {
        setActionsEnabled(false);
        QPointer<InvoiceDetailSheet> self(this);
        PlatformInvoicesApi::instance().postAction(action, {QJsonValue(id_), fields}, this, [self, finished](ApiActionResult r) {
            if (!self) return;
            finished();
            self->setActionsEnabled(true);
            if (!r.success) return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            if (self->changed_) self->changed_();
            self->reload();
            Snack::info(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
        });
    });
}
