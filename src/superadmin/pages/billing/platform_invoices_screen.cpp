#include "superadmin/pages/billing/platform_invoices_screen.h"

#include "app/kit/chip.h"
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
QString invoiceDate(const QJsonValue& v) {
    const QString t = ApiRead::text(v).value_or(QString());
    return v.isUndefined() || v.isNull() ? QStringLiteral("—") : t.left(10);
}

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
    const PlatformChipLook look = platformInvoiceStatusChip(row);
    return Status{look.label, look.tone};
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
    setObjectName(QStringLiteral("platformInvoicesScreen"));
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
                auto euros = [](const QJsonValue& v) { return QString::number(std::llround(ProductsParse::decimal(v))) + QStringLiteral(" €"); };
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

CreateInvoiceSheet::CreateInvoiceSheet(CorvantaModalRoute* route, QJsonObject filters, qint64 preselected,
                                       QJsonObject preselectedEnterprise)
    : SheetFrame(
          [] {
              SheetFrame::Options o;
              o.name = QStringLiteral("createInvoice");
              o.title = Tr3::untranslated(u"Nouvelle facture");
              o.subtitle = Tr3::untranslated(u"Facturation abonnement SaaS");
              o.icon = LucideIcons::receipt;
              o.submitLabel = Tr3::untranslated(u"Créer la facture");
              return o;
          }(),
          route),
      filters_(std::move(filters)), preselectedEnterprise_(std::move(preselectedEnterprise)) {
    if (preselected > 0) enterpriseId_ = preselected;
    const auto currencies = ApiRead::objectList(filters_, QStringLiteral("currencies"));
    if (!currencies.isEmpty())
        if (const qint64 c = ProductsParse::id(currencies.first().value(u"id")); c >= 1) currencyId_ = c;
    addToBody(sheetHeading(QStringLiteral("Client")));
    picker_ = new QComboBox;
    picker_->setObjectName(QStringLiteral("createInvoiceEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Entreprise…"));
    if (enterpriseId_ && !preselectedEnterprise_.isEmpty()) {
        picker_->addItem(invoiceText(preselectedEnterprise_, "name"), *enterpriseId_);
        picker_->setCurrentIndex(0);
    }
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    addToBody(picker_);
    auto* subsHost = new QWidget;
    subs_ = new QVBoxLayout(subsHost);
    subs_->setContentsMargins(0, 0, 0, 0);
    subs_->setSpacing(CorvantaSpace::s);
    addToBody(subsHost);

    addToBody(sheetHeading(QStringLiteral("Montants")));
    auto field = [](const QString& label, const QString& key, const QString& text) {
        auto* e = new QLineEdit(text);
        e->setObjectName(QStringLiteral("createInvoice_") + key);
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(sheetNote(label, box));
        l->addWidget(e);
        return std::pair{box, e};
    };
    auto [amountBox, amount] = field(QStringLiteral("Montant HT"), QStringLiteral("amount"), {});
    auto [taxBox, tax] = field(QStringLiteral("TVA"), QStringLiteral("tax_amount"), QStringLiteral("0"));
    amount_ = amount;
    tax_ = tax;
    auto* amounts = new QWidget;
    auto* row = new QHBoxLayout(amounts);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(amountBox, 1);
    row->addWidget(taxBox, 1);
    addToBody(amounts);
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("createInvoiceTotal"));
    total_->setFont(CorvantaType::font(TypeStyle::bodyStrong));
    total_->setStyleSheet(CorvantaStyle::themed("color:@accent"));
    addToBody(total_);
    auto [dueBox, due] = field(QStringLiteral("Date d'échéance (AAAA-MM-JJ)"), QStringLiteral("due_date"), billingInvoiceDueDate(QDate::currentDate()));
    due_ = due;
    addToBody(dueBox);

    addToBody(sheetNote(QStringLiteral("Statut initial")));
    QList<QWidget*> chips;
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"draft", "Brouillon"}, {"sent", "Envoyée"}}) {
        auto* chip = new KitChip(Tr3::untranslated(label), [this, value] { setStatus(value); }, platformInvoiceStatusColor(value));
        chip->setObjectName(QStringLiteral("createInvoiceStatus_") + value);
        statusChips_ << qMakePair(value, chip);
        chips << chip;
    }
    addToBody(new KitChipRow(chips));
    email_ = new QCheckBox(QStringLiteral("Envoyer par email après création — Passe la facture en « Envoyée »"));
    email_->setObjectName(QStringLiteral("createInvoiceSendEmail"));
    connect(email_, &QCheckBox::toggled, this, &CreateInvoiceSheet::setSendByEmail);
    addToBody(email_);
    notify_ = new QCheckBox(QStringLiteral("Notifier le propriétaire"));
    notify_->setObjectName(QStringLiteral("createInvoiceNotify"));
    notify_->setChecked(true);
    connect(notify_, &QCheckBox::toggled, this, &CreateInvoiceSheet::setNotifyOwner);
    addToBody(notify_);
    bodyColumn()->addStretch();
    connect(this, &SheetFrame::submitRequested, this, &CreateInvoiceSheet::save);
    for (QLineEdit* e : {amount_, tax_}) connect(e, &QLineEdit::textChanged, this, [this] {
        total_->setText(totalText());
        total_->setVisible(!totalText().isEmpty());
    });
    render();
    PlatformEnterprisesQuery q;
    q.perPage = 80;
    // A failed read leaves the picker as it is: a preset enterprise needs no list.
    PlatformEnterprisesApi::instance().fetchList(q, this, [this](PlatformRead<PlatformListResult> r) {
        if (!r.ok()) return;
        picker_->clear();
        bool found = false;
        for (const QJsonObject& e : r.data->items) {
            const qint64 id = ProductsParse::id(e.value(u"id"));
            picker_->addItem(invoiceText(e, "name"), id);
            found = found || (enterpriseId_ && *enterpriseId_ == id);
        }
        // A preset enterprise beyond the first 80 stays chosen.
        if (enterpriseId_ && !found)
            picker_->addItem(invoiceText(preselectedEnterprise_, "name", QStringLiteral("Entreprise #%1").arg(*enterpriseId_)), *enterpriseId_);
        picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    });
}

void CreateInvoiceSheet::open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                              std::function<void(std::optional<bool>)> done) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620,
                      [=](CorvantaModalRoute* route) { return new CreateInvoiceSheet(route, filters, preselected, enterprise); },
                      std::move(done));
}

void CreateInvoiceSheet::chooseEnterprise(qint64 id) {
    enterpriseId_ = id;
    subscriptionId_.reset();
    render();
}

void CreateInvoiceSheet::chooseSubscription(const QJsonObject& sub) {
    subscriptionId_ = ProductsParse::id(sub.value(u"id"));
    const QJsonValue a = sub.value(u"amount");
    if (a.isDouble() && a.toDouble() > 0) amount_->setText(invoiceTwoDecimals(a.toDouble()));
    render();
}

void CreateInvoiceSheet::setStatus(const QString& status) {
    status_ = status;
    render();
}

void CreateInvoiceSheet::setSendByEmail(bool on) {
    sendEmail_ = on;
    render();
}

void CreateInvoiceSheet::setNotifyOwner(bool on) { notifyOwner_ = on; }

QString CreateInvoiceSheet::totalText() const {
    const auto a = invoiceTypedAmount(amount_->text());
    if (!a) return {};
    const double t = invoiceTypedAmount(tax_->text()).value_or(0);
    return QStringLiteral("Total TTC : ") + invoiceTwoDecimals(*a + t) + QStringLiteral(" €");
}

void CreateInvoiceSheet::render() {
    clearLayout(subs_);
    QList<QJsonObject> linked;
    if (enterpriseId_)
        for (const QJsonObject& s : ApiRead::objectList(filters_, QStringLiteral("subscriptions")))
            if (ProductsParse::id(s.value(u"enterprise_id")) == *enterpriseId_) linked << s;
    if (!linked.isEmpty()) subs_->addWidget(sheetHeading(QStringLiteral("Abonnement lié (optionnel)")));
    for (const QJsonObject& s : linked) {
        const qint64 id = ProductsParse::id(s.value(u"id"));
        const bool chosen = subscriptionId_ && *subscriptionId_ == id;
        auto* tile = new CorvantaButton((chosen ? QStringLiteral("● ") : QStringLiteral("○ ")) + invoiceText(s, "plan_name", QStringLiteral("Abonnement")) +
                                            QStringLiteral(" — ") + ApiRead::text(s.value(u"amount")).value_or(QString()) + QStringLiteral(" €"),
                                        chosen ? CorvantaButton::Look::tonal : CorvantaButton::Look::outlined,
                                        CorvantaRole::color(CorvantaRole::accent));
        tile->setObjectName(QStringLiteral("createInvoiceSub_%1").arg(id));
        connect(tile, &QPushButton::clicked, this, [this, s] { chooseSubscription(s); });
        subs_->addWidget(tile);
    }
    for (const auto& [value, chip] : statusChips_) chip->setSelected(status_ == value);
    notify_->setVisible(sendEmail_);
    total_->setText(totalText());
    total_->setVisible(!totalText().isEmpty());
}

std::variant<QJsonObject, QString> CreateInvoiceSheet::fieldsFor(std::optional<qint64> enterpriseId, const QString& amount,
                                                                const QString& tax, const QString& status, const QString& dueDate,
                                                                std::optional<qint64> currencyId, std::optional<qint64> subscriptionId) {
    if (!enterpriseId || *enterpriseId <= 0) return QStringLiteral("Sélectionnez une entreprise");
    const auto a = invoiceTypedAmount(amount);
    if (!a || *a <= 0) return QStringLiteral("Montant HT requis");
    const double t = invoiceTypedAmount(tax).value_or(0);
    QJsonObject f{{"enterprise_id", *enterpriseId}, {"amount", *a}, {"tax_amount", t},
                  // Rounded to cents, so that amount + tax never goes out as 144.60000000000002.
                  {"total_amount", Money::fromCents(Money::cents(*a + t))}, {"status", status}, {"due_date", dueDate.trimmed()}};
    if (currencyId) f.insert("currency_id", *currencyId);
    if (subscriptionId) f.insert("subscription_id", *subscriptionId);
    return f;
}

void CreateInvoiceSheet::save() {
    if (isBusy()) return;
    const auto f = fieldsFor(enterpriseId_, amount_->text(), tax_->text(), status_, due_->text(), currencyId_, subscriptionId_);
    if (const QString* e = std::get_if<QString>(&f)) return Snack::failure(this, *e);
    const QJsonObject fields = std::get<QJsonObject>(f);
    const bool sendEmail = sendEmail_, notify = notifyOwner_;
    runBusy([this, fields, sendEmail, notify](Finished finished) {
        QPointer<CreateInvoiceSheet> self(this);
        PlatformInvoicesApi::instance().postAction(QStringLiteral("create"), {std::nullopt, fields}, this,
                                                   [self, finished, sendEmail, notify](ApiActionResult r) {
            if (!self) return;
            if (!r.success) {
                finished();
                return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            }
            const QString created = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Facture créée");
            const QJsonValue id = r.data.value_or(QJsonObject{}).value(u"id");
            auto finish = [self, finished](const QString& text, bool error) {
                if (!self) return;
                QPointer<QWidget> window(self->window());
                finished();
                self->closeWith(true);
                if (!window) return;
                if (error) Snack::failure(window, text);
                else Snack::info(window, text);
            };
            if (!sendEmail || !id.isDouble()) return finish(created, false);
            PlatformInvoicesApi::instance().postAction(QStringLiteral("send_email"), {id, QJsonObject{{"notify_owner", notify}}}, self,
                                                       [finish](ApiActionResult sent) {
                                                           if (sent.success) return finish(QStringLiteral("Facture créée et envoyée"), false);
                                                           // The invoice exists: say so, and why the e-mail did not go.
                                                           finish(QStringLiteral("Facture créée, envoi email échoué : ") +
                                                                      sent.error.value_or(QStringLiteral("Erreur")), true);
                                                       });
        });
    });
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
    hl->addWidget(new CorvantaText(invoiceText(i, "enterprise_name"), CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), head), 1,
                  Qt::AlignVCenter);
    hl->addWidget(new PlatformChip(platformInvoiceStatusChip(i), head));
    addToBody(head);

    auto* total = new CorvantaText(invoiceText(i, "total_label"), CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary));
    total->setObjectName(QStringLiteral("invoiceDetailTotal"));
    total->setVisible(!total->text().isEmpty());
    addToBody(total);
    auto* ht = sheetNote(QStringLiteral("HT ") + invoiceText(i, "amount_label") + QStringLiteral(" · TVA ") + invoiceText(i, "tax_amount") +
                         QStringLiteral(" €"));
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
