#include "superadmin/pages/billing/platform_payments_screen.h"

#include "app/kit/chip.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "core/json/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {
QString paymentText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    return ApiRead::textOr(o, QLatin1String(key), fallback);
}

bool paymentHas(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

// The date part of a backend date: "—" when absent, else its first 10 characters.
QString paymentDate(const QJsonValue& v) {
    return v.isUndefined() || v.isNull() ? QStringLiteral("—") : ApiRead::text(v).value_or(QString()).left(10);
}

Status paymentStatus(const QJsonObject& row) {
    const PlatformChipLook look = platformPaymentStatusChip(row);
    return Status{look.label, look.tone};
}

// The method chips: the first five methods of the answer.
const QString kMethodChips = QStringLiteral("method_chips");
constexpr int kMethodChipCount = 5;

QJsonObject paymentChipOptions(QJsonObject filters) {
    QJsonArray methods;
    for (const QJsonValue& m : filters.value(u"payment_methods").toArray())
        if (methods.size() < kMethodChipCount) methods.append(m);
    filters.insert(kMethodChips, methods);
    return filters;
}

// A choice of the creation sheet: a chip per value, the chosen one selected.
QWidget* paymentChoiceRow(const QString& prefix, const QList<QPair<QString, QString>>& choices, std::function<QRgb(const QString&)> tone,
                          std::function<void(const QString&)> choose, QList<QPair<QString, KitChip*>>& out) {
    QList<QWidget*> chips;
    for (const auto& [value, label] : choices) {
        auto* chip = new KitChip(Tr3::untranslated(label), [choose, value] { choose(value); }, tone(value));
        chip->setObjectName(prefix + value);
        out << qMakePair(value, chip);
        chips << chip;
    }
    return new KitChipRow(chips);
}

void paymentSelect(const QList<QPair<QString, KitChip*>>& chips, const QString& chosen) {
    for (const auto& [value, chip] : chips) chip->setSelected(value == chosen);
}
} // namespace

QStringList billingPaymentActions(const QJsonObject& p) {
    const QString status = paymentText(p, "status");
    const bool singpay = ApiRead::isTrue(p.value(u"is_singpay"));
    const bool hasLink = !paymentText(p, "singpay_payment_url").isEmpty();
    QStringList a;
    if (status == u"pending") {
        a << QStringLiteral("Marquer comme payé");
        if (singpay && !hasLink) a << QStringLiteral("Générer lien SingPay");
        if (singpay) a << QStringLiteral("Synchroniser SingPay");
        a << QStringLiteral("Marquer échoué");
    }
    if (status == u"completed") a << QStringLiteral("Rembourser");
    a << QStringLiteral("Copier la référence");
    return a;
}

bool openPaymentLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An address from an answer is opened only on the secure web: no file,
    // script or custom scheme reaches the system's handlers.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

// ---------------------------------------------------------------- list

RowCard PlatformPaymentsScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = paymentText(row, "enterprise_name", QStringLiteral("—"));
    const QJsonValue date = paymentHas(row, "paid_at") ? row.value(u"paid_at") : row.value(u"created_at");
    QStringList first{paymentText(row, "payment_method_label"), paymentDate(date)};
    first.removeAll(QString());
    QStringList lines{first.join(QStringLiteral(" · "))};
    if (paymentHas(row, "reference")) lines << paymentText(row, "reference");
    c.subtitle = lines.join(u'\n');
    c.icon = platformPaymentMethodIcon(ApiRead::text(row.value(u"payment_method")));
    c.initials = PlatformEnterpriseAvatar::initialOf(QJsonObject{{"name", row.value(u"enterprise_name")}});
    if (const QString logo = paymentText(row, "enterprise_logo_url"); !logo.isEmpty()) c.imageUrl = ApiService::resolveAssetUrl(logo);
    c.trailing = paymentText(row, "amount_label");
    c.status = paymentStatus(row);
    c.trailingTone = c.status.tone;
    return c;
}

PlatformPaymentsScreen::PlatformPaymentsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformPaymentsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("payments");
    s.hero = true;
    s.title = Tr3::untranslated(u"Paiements licences");
    s.subtitle = Tr3::untranslated(u"SingPay, virements & encaissements");
    s.search = Tr3::untranslated(u"Entreprise, référence, méthode…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::wallet;
    s.emptyTitle = Tr3::untranslated(u"Aucun paiement");
    s.emptyText = Tr3::untranslated(u"Enregistrez un paiement manuel ou créez un lien SingPay.");
    QPointer<PlatformPaymentsScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouveau paiement"), LucideIcons::plus, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    s.emptyAction = s.create;
    auto status = FilterSpec::fromMeta(QStringLiteral("status"), Tr3::untranslated(u"Statut"), QStringLiteral("statuses"),
                                       QStringLiteral("value"), QStringLiteral("label"));
    auto method = FilterSpec::fromMeta(QStringLiteral("payment_method"), Tr3::untranslated(u"Méthode"), kMethodChips,
                                       QStringLiteral("value"), QStringLiteral("label"));
    status.chips = method.chips = true;
    s.filters = {status, method};
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformPaymentsQuery query;
        query.page = q.page;
        query.q = q.text;
        query.status = q.value(QStringLiteral("status"));
        query.paymentMethod = q.value(QStringLiteral("payment_method"));
        PlatformPaymentsApi::instance().fetchList(query, rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
            if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
            PageResult<QJsonObject> out;
            out.rows = r.data->items;
            const qint64 pages = ProductsParse::integer(r.data->pagination.value(u"total_pages"));
            out.hasMore = page < (pages > 0 ? pages : 1);
            if (page == 1) {
                out.options = paymentChipOptions(r.data->filters);
                const QJsonObject& st = r.data->stats;
                auto euros = [](const QJsonValue& v) { return QString::number(std::llround(ProductsParse::decimal(v))) + QStringLiteral(" €"); };
                out.kpis = QList<ListKpi>{
                    {Tr3::untranslated(u"Encaissé"), euros(st.value(u"revenue_total")), LucideIcons::wallet, CorvantaRole::markSuccess},
                    {Tr3::untranslated(u"Ce mois"), euros(st.value(u"revenue_month")), LucideIcons::calendar, CorvantaRole::accent},
                    {Tr3::untranslated(u"Attente"), QString::number(ProductsParse::integer(st.value(u"pending_count"))), LucideIcons::hourglass,
                     CorvantaRole::markWarning},
                    {Tr3::untranslated(u"Payés"), QString::number(ProductsParse::integer(st.value(u"completed_count"))), LucideIcons::circleCheck,
                     CorvantaPalette::sky500}};
            }
            done(std::move(out));
        });
    };
    s.card = &PlatformPaymentsScreen::card;
    s.id = [](const QJsonObject& row) { return ProductsParse::id(row.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& row) {
        if (self) self->openDetail(row);
    };
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

void PlatformPaymentsScreen::openCreate() {
    QPointer<PlatformPaymentsScreen> self(this);
    CreatePaymentSheet::open(list_, list_->filterOptions(), 0, {}, [self](std::optional<CreatePaymentResult> r) {
        if (self && r) self->created(*r);
    });
}

void PlatformPaymentsScreen::created(const CreatePaymentResult& r) {
    list_->reload();
    if (r.manual) return;
    const QJsonValue ref = r.answer.value(u"reference");
    if (ref.isUndefined() || ref.isNull()) return;
    Snack::info(this, QStringLiteral("Paiement SingPay créé — réf. ") + ApiRead::text(ref).value_or(QString()));
    openPaymentLink(paymentText(r.answer, "singpay_payment_url"));
}

void PlatformPaymentsScreen::openDetail(const QJsonObject& row) {
    QPointer<ListScreenBase> list(list_);
    PaymentDetailSheet::open(list_, ProductsParse::id(row.value(u"id")), row, [list] {
        if (list) list->reload();
    });
}

// ---------------------------------------------------------------- creation

CreatePaymentSheet::CreatePaymentSheet(CorvantaModalRoute* route, QJsonObject filters, qint64 preselected, QJsonObject enterprise)
    : SheetFrame(
          [] {
              SheetFrame::Options o;
              o.name = QStringLiteral("createPayment");
              o.title = Tr3::untranslated(u"Nouveau paiement");
              o.subtitle = Tr3::untranslated(u"Encaissement manuel ou lien SingPay");
              o.icon = LucideIcons::wallet;
              o.submitLabel = Tr3::untranslated(u"Enregistrer le paiement");
              return o;
          }(),
          route),
      filters_(std::move(filters)), enterprise_(std::move(enterprise)) {
    if (preselected > 0) enterpriseId_ = preselected;
    const auto currencies = ApiRead::objectList(filters_, QStringLiteral("currencies"));
    if (!currencies.isEmpty())
        if (const qint64 c = ProductsParse::id(currencies.first().value(u"id")); c >= 1) currencyId_ = c;
    const auto accent = [](const QString&) { return CorvantaRole::accent; };
    addToBody(paymentChoiceRow(QStringLiteral("createPaymentMode_"), {{"manual", "Manuel"}, {"singpay", "SingPay"}}, accent,
                               [this](const QString& v) { setMode(v); }, modeChips_));

    addToBody(sheetHeading(QStringLiteral("Entreprise")));
    picker_ = new QComboBox;
    picker_->setObjectName(QStringLiteral("createPaymentEnterprise"));
    picker_->setPlaceholderText(QStringLiteral("Choisir une entreprise…"));
    if (enterpriseId_) {
        picker_->addItem(paymentText(enterprise_, "name", QStringLiteral("Entreprise #%1").arg(*enterpriseId_)), *enterpriseId_);
        picker_->setCurrentIndex(0);
    }
    connect(picker_, &QComboBox::activated, this, [this](int i) { chooseEnterprise(picker_->itemData(i).toLongLong()); });
    addToBody(picker_);

    manualBox_ = new QWidget;
    auto* manual = new QVBoxLayout(manualBox_);
    manual->setContentsMargins(0, 0, 0, 0);
    manual->setSpacing(CorvantaSpace::sm);
    manual->addWidget(sheetHeading(QStringLiteral("Montant & statut"), manualBox_));
    auto* amountRow = new QHBoxLayout;
    amount_ = new QLineEdit(manualBox_);
    amount_->setObjectName(QStringLiteral("createPaymentAmount"));
    amount_->setPlaceholderText(QStringLiteral("0.00"));
    amountRow->addWidget(amount_, 2);
    currency_ = new QComboBox(manualBox_);
    currency_->setObjectName(QStringLiteral("createPaymentCurrency"));
    for (const QJsonObject& c : currencies) currency_->addItem(paymentText(c, "code"), ProductsParse::id(c.value(u"id")));
    currency_->setCurrentIndex(currencyId_ ? currency_->findData(*currencyId_) : -1);
    connect(currency_, &QComboBox::activated, this, [this](int i) { currencyId_ = currency_->itemData(i).toLongLong(); });
    amountRow->addWidget(currency_, 1);
    manual->addLayout(amountRow);
    manual->addWidget(sheetNote(QStringLiteral("Statut"), manualBox_));
    manual->addWidget(paymentChoiceRow(QStringLiteral("createPaymentStatus_"), {{"completed", "Payé"}, {"pending", "Attente"}},
                                       [](const QString& v) { return platformPaymentStatusColor(v); },
                                       [this](const QString& v) { setStatus(v); }, statusChips_));
    manual->addWidget(sheetNote(QStringLiteral("Méthode"), manualBox_));
    methods_ = new QComboBox(manualBox_);
    methods_->setObjectName(QStringLiteral("createPaymentMethod"));
    for (const QJsonObject& m : ApiRead::objectList(filters_, QStringLiteral("manual_methods")))
        methods_->addItem(paymentText(m, "label", paymentText(m, "value")), paymentText(m, "value"));
    methods_->setCurrentIndex(methods_->findData(method_));
    connect(methods_, &QComboBox::activated, this, [this](int i) {
        if (const QString v = methods_->itemData(i).toString(); !v.isEmpty()) method_ = v;
    });
    manual->addWidget(methods_);
    link_ = new QCheckBox(QStringLiteral("Lier à un plan (active l'abonnement si payé)"), manualBox_);
    link_->setObjectName(QStringLiteral("createPaymentLinkPlan"));
    link_->setChecked(true);
    connect(link_, &QCheckBox::toggled, this, &CreatePaymentSheet::setLinkToPlan);
    manual->addWidget(link_);
    addToBody(manualBox_);

    plansBox_ = new QWidget;
    auto* plansCol = new QVBoxLayout(plansBox_);
    plansCol->setContentsMargins(0, 0, 0, 0);
    plansCol->setSpacing(CorvantaSpace::s);
    plansCol->addWidget(sheetHeading(QStringLiteral("Plan & cycle"), plansBox_));
    auto* tiles = new QWidget(plansBox_);
    plans_ = new QVBoxLayout(tiles);
    plans_->setContentsMargins(0, 0, 0, 0);
    plans_->setSpacing(CorvantaSpace::s);
    plansCol->addWidget(tiles);
    plansCol->addWidget(paymentChoiceRow(QStringLiteral("createPaymentCycle_"), {{"monthly", "Mensuel"}, {"yearly", "Annuel"}}, accent,
                                         [this](const QString& v) { chooseCycle(v); }, cycleChips_));
    addToBody(plansBox_);

    external_ = new QLineEdit;
    external_->setObjectName(QStringLiteral("createPaymentExternal"));
    external_->setPlaceholderText(QStringLiteral("Référence externe (optionnel) — Virement, chèque…"));
    addToBody(external_);
    notes_ = new QLineEdit;
    notes_->setObjectName(QStringLiteral("createPaymentNotes"));
    notes_->setPlaceholderText(QStringLiteral("Notes internes — Commentaire admin…"));
    addToBody(notes_);
    bodyColumn()->addStretch();
    connect(this, &SheetFrame::submitRequested, this, &CreatePaymentSheet::save);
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
            picker_->addItem(paymentText(e, "name"), id);
            found = found || (enterpriseId_ && *enterpriseId_ == id);
        }
        if (enterpriseId_ && !found)
            picker_->addItem(paymentText(enterprise_, "name", QStringLiteral("Entreprise #%1").arg(*enterpriseId_)), *enterpriseId_);
        picker_->setCurrentIndex(enterpriseId_ ? picker_->findData(*enterpriseId_) : -1);
    });
}

void CreatePaymentSheet::open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                              std::function<void(std::optional<CreatePaymentResult>)> done) {
    Sheet::open<CreatePaymentResult>(from, Sheet::Kind::form, 620, [=](CorvantaModalRoute* route) {
        return new CreatePaymentSheet(route, filters, preselected, enterprise);
    }, std::move(done));
}

QString CreatePaymentSheet::amountText() const { return amount_->text(); }

void CreatePaymentSheet::setMode(const QString& mode) {
    mode_ = mode;
    if (mode == u"singpay") status_ = QStringLiteral("pending");
    render();
}

void CreatePaymentSheet::chooseEnterprise(qint64 id) {
    enterpriseId_ = id;
    render();
}

void CreatePaymentSheet::choosePlan(qint64 id) {
    planId_ = id;
    chooseCycle(cycle_);
}

void CreatePaymentSheet::chooseCycle(const QString& cycle) {
    cycle_ = cycle;
    if (planId_)
        for (const QJsonObject& p : ApiRead::objectList(filters_, QStringLiteral("plans")))
            if (ProductsParse::id(p.value(u"id")) == *planId_) {
                const double price = ProductsParse::decimal(p.value(cycle_ == u"yearly" ? u"price_yearly" : u"price_monthly"));
                if (price > 0) amount_->setText(Money::number(price, Money::Style::plain));
                break;
            }
    render();
}

void CreatePaymentSheet::setStatus(const QString& status) {
    status_ = status;
    render();
}

void CreatePaymentSheet::setLinkToPlan(bool on) {
    linkToPlan_ = on;
    render();
}

void CreatePaymentSheet::render() {
    const bool manual = mode_ == u"manual";
    paymentSelect(modeChips_, mode_);
    paymentSelect(statusChips_, status_);
    paymentSelect(cycleChips_, cycle_);
    manualBox_->setVisible(manual);
    external_->setVisible(manual);
    notes_->setVisible(manual);
    plansBox_->setVisible(!manual || linkToPlan_);
    clearLayout(plans_);
    for (const QJsonObject& p : ApiRead::objectList(filters_, QStringLiteral("plans"))) {
        const qint64 id = ProductsParse::id(p.value(u"id"));
        const bool selected = planId_ && *planId_ == id;
        const double price = ProductsParse::decimal(p.value(cycle_ == u"yearly" ? u"price_yearly" : u"price_monthly"));
        auto* tile = new CorvantaButton((selected ? QStringLiteral("✓ ") : QString()) + paymentText(p, "name") +
                                            (price > 0 ? QStringLiteral(" — ") + Money::number(price, Money::Style::plain) + QStringLiteral(" €") : QString()),
                                        selected ? CorvantaButton::Look::tonal : CorvantaButton::Look::outlined,
                                        CorvantaRole::color(CorvantaRole::accent));
        tile->setObjectName(QStringLiteral("createPaymentPlan_%1").arg(id));
        connect(tile, &QPushButton::clicked, this, [this, id] { choosePlan(id); });
        plans_->addWidget(tile);
    }
    if (submitButton() && !isBusy())
        submitButton()->setText(manual ? QStringLiteral("Enregistrer le paiement") : QStringLiteral("Créer lien SingPay"));
}

std::variant<QJsonObject, QString> CreatePaymentSheet::manualFields() const {
    if (!enterpriseId_) return QStringLiteral("Sélectionnez une entreprise");
    // parseDouble reads "12,50" as 12.5 and what is no number as 0.
    const double a = parseDouble(QJsonValue(amount_->text()));
    if (!(a > 0)) return QStringLiteral("Montant invalide");
    QJsonObject f{{"enterprise_id", *enterpriseId_}, {"amount", a}, {"status", status_}, {"payment_method", method_}};
    if (currencyId_) f.insert("currency_id", *currencyId_);
    if (const QString e = external_->text().trimmed(); !e.isEmpty()) f.insert("external_id", e);
    if (const QString n = notes_->text().trimmed(); !n.isEmpty()) f.insert("notes", n);
    if (linkToPlan_ && planId_) {
        f.insert("plan_id", *planId_);
        f.insert("billing_cycle", cycle_);
    }
    return f;
}

void CreatePaymentSheet::save() {
    if (isBusy()) return;
    if (!enterpriseId_) return Snack::failure(this, QStringLiteral("Sélectionnez une entreprise"));
    const bool manual = mode_ == u"manual";
    QJsonObject fields;
    if (!manual) {
        if (!planId_) return Snack::failure(this, QStringLiteral("Sélectionnez un plan"));
        fields = {{"enterprise_id", *enterpriseId_}, {"plan_id", *planId_}, {"billing_cycle", cycle_}};
    } else {
        const auto f = manualFields();
        if (const QString* e = std::get_if<QString>(&f)) return Snack::failure(this, *e);
        fields = std::get<QJsonObject>(f);
    }
    runBusy([this, manual, fields](Finished finished) {
        QPointer<CreatePaymentSheet> self(this);
        PlatformPaymentsApi::instance().postAction(manual ? QStringLiteral("create") : QStringLiteral("create_singpay"), {std::nullopt, fields},
                                                   this, [self, finished, manual](ApiActionResult r) {
            if (!self) return;
            finished();
            if (!r.success) return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            QPointer<QWidget> window(self->window());
            self->closeWith(CreatePaymentResult{manual, r.data.value_or(QJsonObject{})});
            if (manual && window) Snack::info(window, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Paiement enregistré"));
        });
    });
}

// ---------------------------------------------------------------- detail

PaymentDetailSheet::PaymentDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed)
    : LoadingSheet(
          [&] {
              LoadingSheet::Setup s;
              s.name = QStringLiteral("paymentDetail");
              s.title = Tr3::untranslated(u"Entreprise");
              s.icon = LucideIcons::wallet;
              // The record is the payment with its history.
              s.load = [id](QObject* receiver, LoadingSheet::Loaded done) {
                  PlatformPaymentsApi::instance().fetchDetail(id, receiver, [done](PlatformRead<PlatformPaymentDetailResult> r) {
                      if (!r.ok()) return done(std::nullopt, r.error.value_or(QString()));
                      QJsonArray history;
                      for (const QJsonObject& h : r.data->history) history.append(h);
                      done(QJsonObject{{"payment", r.data->payment}, {"history", history}}, {});
                  });
              };
              s.build = [this](LoadingSheet*, const QJsonObject& answer) { render(answer); };
              return s;
          }(),
          route),
      id_(id), changed_(std::move(changed)) {}

void PaymentDetailSheet::open(QWidget* from, qint64 id, const QJsonObject&, std::function<void()> changed) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620, [=](CorvantaModalRoute* route) { return new PaymentDetailSheet(route, id, changed); }, nullptr);
}

QJsonObject PaymentDetailSheet::shown() const { return record().value_or(QJsonObject{}).value(u"payment").toObject(); }

void PaymentDetailSheet::press(const QString& label) {
    if (isBusy() || asking_ || !recordRead()) return;
    const QJsonObject p = shown();
    if (label == u"Marquer comme payé") return runAction(QStringLiteral("mark_completed"));
    if (label == u"Générer lien SingPay") return runAction(QStringLiteral("initiate_singpay"), {{"method", "ext"}});
    if (label == u"Synchroniser SingPay") return runAction(QStringLiteral("sync_status"));
    auto confirm = [this](const QString& title, const QString& message, const QString& yes, const QString& action, const QJsonObject& fields) {
        asking_ = true;
        QPointer<PaymentDetailSheet> self(this);
        CorvantaConfirmOptions o;
        o.message = message;
        o.cancelLabel = QStringLiteral("Annuler");
        o.destructive = true;
        showCorvantaConfirmDialog(
            this, title, yes,
            [self, action, fields](std::optional<bool> ok) {
                if (!self) return;
                self->asking_ = false;
                if (ok.value_or(false)) self->runAction(action, fields);
            },
            o);
    };
    if (label == u"Marquer échoué")
        return confirm(QStringLiteral("Marquer échoué ?"), QStringLiteral("Ce paiement sera définitivement marqué comme échoué."),
                       QStringLiteral("Confirmer"), QStringLiteral("mark_failed"), {});
    if (label == u"Rembourser")
        // Money goes back: asked first, as marking failed is.
        return confirm(QStringLiteral("Rembourser ce paiement ?"), QStringLiteral("Le paiement sera marqué comme remboursé."),
                       QStringLiteral("Rembourser"), QStringLiteral("mark_refunded"), {{"note", "Remboursement admin"}});
    QString ref = paymentText(p, "reference");
    if (ref.isEmpty()) ref = paymentText(p, "external_id");
    if (ref.isEmpty()) return;
    QApplication::clipboard()->setText(ref);
    Snack::info(this, QStringLiteral("Référence copiée"));
}

void PaymentDetailSheet::render(const QJsonObject& answer) {
    using R = CorvantaRole;
    actions_.clear();
    const QJsonObject p = answer.value(u"payment").toObject();
    setHeading(Tr3::untranslated(paymentText(p, "enterprise_name", QStringLiteral("Entreprise"))), Tr3::untranslated(paymentText(p, "enterprise_email")));

    auto* head = new QWidget;
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new PlatformEnterpriseAvatar(QJsonObject{{"name", paymentText(p, "enterprise_name")}, {"logo_url", p.value(u"enterprise_logo_url")}},
                                               48, head));
    hl->addWidget(sheetNote(paymentText(p, "enterprise_email"), head), 1, Qt::AlignVCenter);
    hl->addWidget(new PlatformChip(platformPaymentStatusChip(p), head));
    addToBody(head);

    const QString amountLabel = p.contains(u"amount_label") ? paymentText(p, "amount_label")
                                                             : ApiRead::text(p.value(u"amount")).value_or(QString()) + QStringLiteral(" €");
    auto* amount = new CorvantaText(amountLabel, CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary));
    amount->setObjectName(QStringLiteral("paymentDetailAmount"));
    addToBody(amount);
    if (paymentHas(p, "amount_display"))
        addToBody(sheetNote(QStringLiteral("≈ ") + paymentText(p, "amount_display") + u' ' + paymentText(p, "display_symbol")));
    if (paymentHas(p, "plan_name")) {
        auto* plan = new CorvantaText(paymentText(p, "plan_name") + QStringLiteral(" · ") + paymentText(p, "billing_cycle_label"),
                                      CorvantaType::font(TypeStyle::body), R::color(R::accent));
        addToBody(plan);
    }

    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("paymentDetailInfo"));
    auto* grid = new QGridLayout(info);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    QList<QPair<QString, QString>> rows{{QStringLiteral("Méthode"), paymentText(p, "payment_method_label", QStringLiteral("—"))},
                                       {QStringLiteral("Référence"), paymentText(p, "reference", QStringLiteral("—"))},
                                       {QStringLiteral("Créé le"), paymentDate(p.value(u"created_at"))},
                                       {QStringLiteral("Payé le"), paymentDate(p.value(u"paid_at"))}};
    if (paymentHas(p, "singpay_transaction_id")) rows << qMakePair(QStringLiteral("Transaction"), paymentText(p, "singpay_transaction_id"));
    int r = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(sheetNote(label, info), r, 0);
        grid->addWidget(new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), info), r++, 1);
    }
    addToBody(info);
    // Server texts: shown as written, never read as markup.
    auto box = [this](const QString& name, const QString& title, const QString& text, QRgb tone) {
        addToBody(sheetHeading(title));
        auto* t = new CorvantaText(text, CorvantaType::font(TypeStyle::body), R::color(tone));
        t->setObjectName(name);
        addToBody(t);
    };
    if (paymentHas(p, "fail_reason")) box(QStringLiteral("paymentFailReason"), QStringLiteral("Échec"), paymentText(p, "fail_reason"), R::statusDangerFg);
    if (const QString notes = paymentText(p, "notes"); !notes.isEmpty()) box(QStringLiteral("paymentNotes"), QStringLiteral("Notes"), notes, R::accent);
    if (const QString url = paymentText(p, "singpay_payment_url"); !url.isEmpty()) {
        auto* link = new CorvantaButton(QStringLiteral("Ouvrir lien SingPay"), CorvantaButton::Look::outlined, R::color(CorvantaPalette::sky500));
        link->setObjectName(QStringLiteral("paymentOpenLink"));
        connect(link, &QPushButton::clicked, this, [url] { openPaymentLink(url); });
        addToBody(link);
    }

    addToBody(sheetHeading(QStringLiteral("Actions")));
    for (const QString& label : billingPaymentActions(p)) {
        const QRgb color = label == u"Marquer comme payé" ? R::markSuccess : label == u"Générer lien SingPay" ? CorvantaPalette::sky500
                         : label == u"Synchroniser SingPay" ? R::accent : label == u"Marquer échoué" ? R::statusDangerFg : R::textBody;
        auto* b = new CorvantaButton(label, CorvantaButton::Look::outlined, R::color(color));
        b->setObjectName(QStringLiteral("paymentAction"));
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        actions_ << b;
        addToBody(b);
    }
    const QList<QJsonObject> history = ApiRead::objectList(answer, QStringLiteral("history"));
    if (!history.isEmpty()) addToBody(sheetHeading(QStringLiteral("Historique")));
    for (int i = 0; i < history.size() && i < 8; ++i) {
        auto* h = sheetNote(paymentDate(history[i].value(u"created_at")) + QStringLiteral(" — ") + paymentText(history[i], "action"));
        h->setObjectName(QStringLiteral("paymentHistoryEntry"));
        addToBody(h);
    }
    bodyColumn()->addStretch();
    setActionsEnabled(!isBusy());
}

void PaymentDetailSheet::setActionsEnabled(bool enabled) {
    for (const QPointer<QWidget>& b : actions_)
        if (b) b->setEnabled(enabled);
}

void PaymentDetailSheet::runAction(const QString& action, const QJsonObject& fields) {
    runBusy([this, action, fields](Finished finished) {
        setActionsEnabled(false);
        QPointer<PaymentDetailSheet> self(this);
        PlatformPaymentsApi::instance().postAction(action, {QJsonValue(id_), fields}, this, [self, finished](ApiActionResult r) {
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
