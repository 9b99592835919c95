/*
 * Shows goods receipts in a list, creates one from a purchase order and validates one on its own
 * page. Creation runs as a chain of answers: the orders are fetched, a form picks one, its
 * eligible lines are fetched, the quantities sheet posts them, and a value of true brings the list
 * back through load(). The detail page keeps the receipt and its put-away list beside the rows,
 * all filled by one fetch, and refresh() derives buttons, figures and title from them. Validation
 * asks first, posts, then reloads before it offers the put-away list. Callbacks that can arrive
 * late hold a QPointer and stop when their widget is gone.
 */
#include "app/pages/logistics/grn_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/kit/status_table.h"
#include "app/pages/logistics/logistics_routes.h"
#include "app/pages/stock/logistics_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/logistics_api.h"
#include "services/api/purchases_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {


// Shared by the list cards and the title of the detail page. An order number that is not a string
// gives "Commande —"; a missing or null warehouse drops the second part with its separator instead
// of leaving a dangling dot.
QString grnOrderLine(const QJsonObject& g) {
    QString s = QCoreApplication::translate("GrnScreen", "Commande %1").arg(g.value("order_number").isString() ? g.value("order_number").toString() : QStringLiteral("—"));
    if (g.contains("warehouse_name") && !g.value("warehouse_name").isNull()) s += QStringLiteral(" · ") + ApiRead::textOr(g, "warehouse_name");
    return s;
}

// The badge takes its words from the localized status and its colour from the raw one, so a change
// of language cannot alter the tone.
RowCard grnCard(const QJsonObject& g) {
    RowCard c;
    c.title = ApiRead::textOr(g, "grn_number");
    c.subtitle = grnOrderLine(g);
    c.icon = LucideIcons::packageCheck;
    const QString label = LogisticsLabels::grnStatus(AppLocalizations::current(), ApiRead::textOr(g, "status"));
    c.status = Status{label, GrnScreen::statusTone(g.value("status"))};
    return c;
}

// A signed variance: "+3", "-2".
QString grnSigned(qint64 v) { return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v); }

// The variance is read from the record, not computed from the two quantities. With 10 expected, 8
// received and a variance of -2 the card gets the warning icon and a red "-2"; a surplus of 3 is
// just as red, as "+3"; 0 gives the check icon and no badge.
RowCard grnLineCard(const QJsonObject& l) {
    const qint64 e = ProductsParse::integer(l.value("quantity_expected"));
    const qint64 r = ProductsParse::integer(l.value("quantity_received"));
    const qint64 v = ProductsParse::integer(l.value("quantity_variance"));
    RowCard c;
    // Without a product name the title falls back to the product id, as in "Article #12", and to
    // "Article #—" when the id is missing or null.
    if (l.value("product_name").isString()) c.title = l.value("product_name").toString();
    else c.title = QCoreApplication::translate("GrnScreen", "Article #%1").arg(l.contains("product_id") && !l.value("product_id").isNull() ? ApiRead::textOr(l, "product_id") : QStringLiteral("—"));
    c.subtitle = QCoreApplication::translate("GrnScreen", "Attendu: %1 · Reçu: %2").arg(e).arg(r);
    c.icon = v != 0 ? LucideIcons::alertTriangle : LucideIcons::circleCheck;
    if (v != 0) c.status = Status::danger(grnSigned(v));
    // A line leads nowhere: the list on the detail page is given no open handler.
    c.chevron = false;
    return c;
}

} // namespace

// ---------------------------------------------------------------- the list

Tone GrnScreen::statusTone(const QJsonValue& status) {
    // Built once, on the first call. A value that is not a string reads as an empty text, which
    // the table does not list, and neither does it list "draft"; the warning tone is there for
    // such statuses.
    static const StatusTable tones{{{"completed", Tone::success}, {"discrepancy", Tone::danger}, {"verified", Tone::info}}, Tone::warning};
    return tones.tone(status.toString());
}

// A record must pass both tests, and the input order is kept. The status is compared whole, while
// the query is matched against the receipt number, the order number and the supplier. It touches
// no member, so the list's match function can use it on a single row.
QList<QJsonObject> GrnScreen::filter(const QList<QJsonObject>& items, const QString& status, const QString& query) {
    QList<QJsonObject> out;
    for (const QJsonObject& g : items) {
        if (!status.isEmpty() && status != u"all" && ApiRead::textOr(g, "status") != status) continue;
        if (!WholeList::matches(g, {"grn_number", "order_number", "supplier_name"}, query)) continue;
        out << g;
    }
    return out;
}

GrnScreen::GrnScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("grnScreen"));
    auto s = WholeList::pushedPage(QStringLiteral("grn"), Tr3("GrnScreen", "Réceptions GRN"),
                                   Tr3("GrnScreen", "Goods Receipt Notes — réception marchandises fournisseurs."),
                                   {CorvantaPalette::emerald700, CorvantaPalette::emerald500, CorvantaPalette::emerald400},
                                   Tr3("GrnScreen", "Rechercher une réception…"), LucideIcons::packageCheck);
    s.listHeader = Tr3("GrnScreen", "Réceptions");
    // The keys are the raw status values that filter() compares with the records, so they must
    // stay equal to what the backend sends; only the labels are translated.
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("GrnScreen", "Statut"),
                                    {{QStringLiteral("draft"), Tr3("GrnScreen", "Brouillons")},
                                     {QStringLiteral("completed"), Tr3("GrnScreen", "Validées")}})};
    // This button and the one of the empty list both go through create(), so the choosing_ guard
    // covers them together.
    s.floating = ListScreenBase::Create{Tr3("GrnScreen", "Nouveau GRN"), LucideIcons::packageCheck, [this](ListScreenBase*) { create(); }};
    s.emptyText = Tr3("GrnScreen", "Aucune réception");
    s.emptyAction = ListScreenBase::Create{Tr3("GrnScreen", "Créer"), LucideIcons::plus, [this](ListScreenBase*) { create(); }};
    // The query argument is left unused: neither search text nor filters go into the request.
    // Narrowing happens on the rows already fetched, in the match function below.
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        LogisticsApi::fetchGrnListWithError(rx, [done](GrnListResult r) { done(WholeList::answer(r.error, r.items)); });
    };
    s.card = grnCard;
    s.open = [this](ListScreenBase*, const QJsonObject& g) { GrnDetailScreen::open(this, ProductsParse::id(g.value("id"))); };
    // Wraps the row in a list of one and asks whether filter() keeps it, so the screen and direct
    // callers of filter() follow the same rule.
    s.match = [](const QJsonObject& g, const QString& text, const FilterValues& filters) {
        return !filter({g}, filters.value(QStringLiteral("status")), text).isEmpty();
    };
    list_ = new ListScreen<QJsonObject>(std::move(s));
    setLayout(columnLayout({list_}));
    // The figures depend on the rows, so they are counted again whenever the list shows some. The
    // direct call below gives the header its figures before the first rows arrive; it needs list_,
    // hence its place at the end.
    connect(list_, &ListScreenBase::rowsShown, this, &GrnScreen::refresh);
    refresh();
}

void GrnScreen::load() { list_->reload(); }

// The first three figures are counted on the held rows, the last is the list's own row count. A
// status other than draft or completed counts only in the total: 10 receipts with 4 drafts, 5
// completed and 1 discrepancy show 10, 4 and 5.
void GrnScreen::refresh() {
    qint64 drafts = 0, done = 0;
    for (const QJsonObject& g : list_->heldRows()) {
        if (ApiRead::textOr(g, "status") == u"draft") ++drafts;
        if (ApiRead::textOr(g, "status") == u"completed") ++done;
    }
    using R = CorvantaRole;
    list_->setStats({{Tr3("GrnScreen", "Réceptions"), QString::number(list_->heldRows().size()), LucideIcons::packageCheck, R::markSuccess},
                     {Tr3("GrnScreen", "Brouillons"), QString::number(drafts), LucideIcons::fileText, R::markWarning},
                     {Tr3("GrnScreen", "Validées"), QString::number(done), LucideIcons::circleCheck, R::accent},
                     {Tr3("GrnScreen", "Filtrées"), QString::number(list_->rowCount()), LucideIcons::search, R::markInfo}});
}

void GrnScreen::create() {
    // One choice at a time: a second press while the orders load does nothing.
    if (choosing_) return;
    // Held only while the orders are being fetched: the answer releases it before anything else,
    // so every way out of the callback leaves the button usable again.
    choosing_ = true;
    PurchasesListRequest request;
    // A single request is made, and the status is tested on its answer, so the choice is drawn
    // from the orders of that one page.
    request.perPage = 50;
    QPointer<GrnScreen> self(this);
    PurchasesApi::fetchPurchasesListWithError(request, this, [self](FetchResult<PurchasesListResult> r) {
        if (!self) return;
        self->choosing_ = false;
        QList<CorvantaSelectOption<qint64>> options;
        if (r.data)
            for (const QJsonObject& po : r.data->purchases) {
                const QString status = ApiRead::textOr(po, "status");
                if (status != u"sent" && status != u"partial") continue;
                options << CorvantaSelectOption<qint64>{ProductsParse::id(po.value("id")),
                                                        po.value("order_number").isString() ? po.value("order_number").toString()
                                                                                             : QCoreApplication::translate("GrnScreen", "Commande"),
                                                        ApiRead::textOr(po, "supplier_name"), LucideIcons::shoppingCart};
            }
        // Also reached when the answer carries no data, since the loop is then skipped. Leaving
        // here avoids opening a form whose only field would have nothing to choose.
        if (options.isEmpty()) {
            CorvantaSnackBar::show(self, QCoreApplication::translate("GrnScreen", "Aucune commande fournisseur éligible (statut envoyé ou partiel)"));
            return;
        }
        // A form with the one choice of the order, then the lines of that order.
        FormSpec f;
        f.name = QStringLiteral("grnCreateForm");
        f.title = Tr3("GrnScreen", "Nouvelle réception GRN");
        f.subtitle = Tr3("GrnScreen", "Réceptionner une commande fournisseur");
        f.icon = LucideIcons::packageCheck;
        f.accent = CorvantaRole::catalogueEmerald;
        f.submitLabel = Tr3("GrnScreen", "Continuer");
        // The select field's callback writes the choice and the form's value reader fetches it
        // later. Both lambdas outlive this function, so they share the value on the heap rather
        // than a local variable.
        auto chosen = std::make_shared<std::optional<qint64>>();
        f.fields << FieldSpec::customField(QStringLiteral("purchase_order_id"), [options, chosen](FormSheet*) {
            CorvantaSelectFieldBase::Look look;
            look.label = QCoreApplication::translate("GrnScreen", "Commande fournisseur");
            look.sheetTitle = QCoreApplication::translate("GrnScreen", "Choisir une commande");
            look.accentColor = CorvantaRole::color(CorvantaRole::catalogueEmerald);
            // The search box appears from the seventh order on; six or fewer are listed without
            // it.
            look.searchable = options.size() > 6;
            auto* field = new CorvantaSelectField<qint64>(look, options, std::nullopt, [chosen](qint64 id) { *chosen = id; });
            // The reader gives the id as a JSON number, or null as long as nothing was picked; the
            // validation below relies on that difference.
            return FormFieldEditor{field, [chosen]() -> QJsonValue { return *chosen ? QJsonValue(**chosen) : QJsonValue(); }, {}};
        });
        // No order chosen: Continue does nothing and the sheet stays.
        f.fields.last().validate = [](const QJsonValue& v) -> std::optional<Tr3> {
            // A JSON number reports itself as a double even when it holds an integer, so an id
            // such as 42 passes. The null of an untouched field fails and gets an empty text,
            // which refuses without a message.
            if (v.isDouble() && v.toInteger() > 0) return std::nullopt;
            return Tr3();
        };
        // Nothing is sent at this step. The choice is wrapped as a successful result so that the
        // form ends in the usual way and hands the id on as its record.
        f.submit = [](const FormValues& v, QObject*, FormSpec::Done done) {
            ApiActionResult r;
            r.success = true;
            r.data = QJsonObject{{QStringLiteral("purchase_order_id"), v.value(QStringLiteral("purchase_order_id"))}};
            done(r);
        };
        FormSheet::openForRecord(self, std::move(f), [self](std::optional<QJsonObject> record) {
            // Closing the form without a record gives 0, and so does a value that is not an
            // integer; the test below then stops the chain before any line is requested.
            const qint64 id = record ? record->value(u"purchase_order_id").toInteger() : 0;
            if (self && id > 0) self->openCreateLines(id);
        });
    });
}

// Second half of the creation, also callable directly with a known order. It asks the backend
// which lines can still be received and opens the quantities sheet only if there are some.
void GrnScreen::openCreateLines(qint64 purchaseOrderId) {
    QPointer<GrnScreen> self(this);
    LogisticsApi::fetchGrnEligible(purchaseOrderId, this, [self, purchaseOrderId](GrnEligibleResult r) {
        if (!self) return;
        // No lines can mean a failed request or an order with nothing left to receive: the error
        // text is shown if there is one, the plain message otherwise.
        if (r.items.isEmpty()) {
            CorvantaSnackBar::show(self, r.error.value_or(QCoreApplication::translate("GrnScreen", "Aucune ligne à recevoir")));
            return;
        }
        const QString number = r.purchaseOrder ? ApiRead::text(r.purchaseOrder->value("order_number")).value_or(QString()) : QString();
        // The list is fetched again only for a true value. A sheet closed without a value gives an
        // empty optional and leaves the list as it is.
        GrnCreateSheet::open(self, purchaseOrderId, number, r.items, r.warehouses, [self](std::optional<bool> created) {
            if (self && created && *created) self->load();
        });
    });
}

// ---------------------------------------------------------------- the quantities sheet

GrnCreateSheet::GrnCreateSheet(CorvantaModalRoute* route, qint64 purchaseOrderId, const QString& orderNumber,
                               const QList<QJsonObject>& lines, const QList<QJsonObject>& warehouses)
    : route_(route), purchaseOrderId_(purchaseOrderId) {
    // Builds one card per order line and keeps each line's input in lines_, where save() reads it
    // back. The widgets have no parent while the column is being filled; setLayout() at the end
    // makes them children of the sheet, which then owns them.
    setObjectName(QStringLiteral("grnCreateSheet"));
    const QColor green = CorvantaRole::color(CorvantaRole::catalogueEmerald);
    auto* column = new QVBoxLayout;
    column->setSpacing(CorvantaSpace::smPlus);
    column->addWidget(corvantaSheetHeader(QCoreApplication::translate("GrnScreen", "Quantités reçues"), QCoreApplication::translate("GrnScreen", "Commande %1").arg(orderNumber),
                                          LucideIcons::packageCheck, [this] {
                                              // While a creation is under way the header's button
                                              // does nothing, in step with the close lock that
                                              // save() puts on the route.
                                              if (!saving_) route_->closeWithoutValue();
                                          },
                                          green));
    // Without warehouses there is no field, warehouseId_ stays empty and the receipt is created
    // without one. The same goes for a field the user leaves untouched.
    if (!warehouses.isEmpty()) {
        QList<CorvantaSelectOption<qint64>> options;
        for (const QJsonObject& w : warehouses)
            options << CorvantaSelectOption<qint64>{ProductsParse::id(w.value("id")),
                                                    w.value("name").isString() ? w.value("name").toString() : QCoreApplication::translate("GrnScreen", "Entrepôt"),
                                                    ApiRead::textOr(w, "code"), LucideIcons::warehouse};
        CorvantaSelectFieldBase::Look look;
        look.label = QCoreApplication::translate("GrnScreen", "Entrepôt de réception");
        look.sheetTitle = QCoreApplication::translate("GrnScreen", "Choisir un entrepôt");
        look.accentColor = green;
        look.icon = LucideIcons::warehouse;
        look.searchable = warehouses.size() > 6;
        // The field shows the choice it is told of.
        auto holder = std::make_shared<QPointer<CorvantaSelectField<qint64>>>();
        auto* field = new CorvantaSelectField<qint64>(look, options, std::nullopt, [this, holder](qint64 v) {
            warehouseId_ = v;
            if (*holder) (*holder)->setValue(v);
        });
        *holder = field;
        field->setObjectName(QStringLiteral("grnCreateWarehouse"));
        column->addWidget(field);
    }
    for (const QJsonObject& l : lines) {
        Line line;
        line.purchaseOrderItemId = ProductsParse::id(l.value("purchase_order_item_id"));
        line.productName = l.value("product_name").isString() ? l.value("product_name").toString() : QCoreApplication::translate("GrnScreen", "Article");
        line.expected = ProductsParse::integer(l.value("quantity_expected"));
        // Prefilled with the expected quantity, so a complete delivery needs no typing: a line
        // expecting 12 opens with "12" and only the differences have to be corrected.
        line.received = new QLineEdit(QString::number(line.expected));
        line.received->setObjectName(QStringLiteral("grnCreateReceived_%1").arg(line.purchaseOrderItemId));
        line.received->setFixedWidth(80);
        line.received->setAlignment(Qt::AlignCenter);
        line.received->setPlaceholderText(QCoreApplication::translate("GrnScreen", "Reçu"));
        auto* name = new CorvantaText(line.productName, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* expected = new CorvantaText(QCoreApplication::translate("GrnScreen", "Attendu: %1").arg(line.expected), CorvantaType::font(TypeStyle::caption),
                                          CorvantaRole::color(CorvantaRole::textMuted));
        auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), CorvantaShape::card).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        card->setLayout(rowLayout({layoutItem(layoutHost(columnLayout({name, layoutSpace(2), expected})), 1), line.received}, 12,
                                  {14, 10, 14, 10}));
        column->addWidget(card);
        // The list holds a copy of the line, but the input inside is a plain pointer to a widget
        // owned by its card. It stays valid as long as the sheet does.
        lines_ << line;
    }
    // One text serves both a refused quantity and a creation that the backend turned down; it
    // stays hidden until there is something to say.
    error_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::body), CorvantaPalette::color(CorvantaPalette::red500));
    error_->setObjectName(QStringLiteral("grnCreateError"));
    error_->hide();
    column->addWidget(error_);
    submit_ = new CorvantaButton(QCoreApplication::translate("GrnScreen", "Créer le GRN"), CorvantaButton::Look::filled, green);
    submit_->setObjectName(QStringLiteral("grnCreateSubmit"));
    connect(submit_, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(submit_);
    column->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::sm, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    setLayout(column);
}

CorvantaModalRoute* GrnCreateSheet::open(QWidget* context, qint64 purchaseOrderId, const QString& orderNumber,
                                         const QList<QJsonObject>& lines, const QList<QJsonObject>& warehouses,
                                         std::function<void(std::optional<bool>)> done) {
    // The arguments are captured by value, so the builder does not depend on the caller's lists.
    // The scroll area owns the sheet and keeps a long order reachable, and the bool type matches
    // the close(true) of a successful save.
    return Sheet::open<bool>(context, Sheet::Kind::form, [=](CorvantaModalRoute* route) -> QWidget* {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(new GrnCreateSheet(route, purchaseOrderId, orderNumber, lines, warehouses));
        return scroll;
    }, std::move(done));
}

// Works in two passes: it reads and checks every line first, and only then locks the sheet and
// sends. A refused line therefore leaves nothing to undo.
void GrnCreateSheet::save() {
    if (saving_) return;
    QJsonArray items;
    for (const Line& l : lines_) {
        const QString text = l.received->text().trimmed();
        bool whole = false;
        // Surrounding spaces are dropped, so " 7 " gives 7. Text that is not a whole number, an
        // empty input or a number beyond 64 bits clears the flag, and the line goes out with 0
        // received.
        const qint64 received = text.toLongLong(&whole);
        // A negative quantity would take stock away: it is refused before anything is sent.
        if (whole && received < 0) {
            error_->setText(QCoreApplication::translate("GrnScreen", "Quantité reçue négative pour « %1 »").arg(l.productName));
            error_->show();
            l.received->setFocus();
            return;
        }
        // Lines with 0 received are sent too, so the receipt covers the whole set shown in the
        // sheet, with the expected quantity beside the received one.
        items.append(QJsonObject{{"purchase_order_item_id", l.purchaseOrderItemId},
                                 {"quantity_expected", l.expected},
                                 {"quantity_received", whole ? received : 0}});
    }
    // Set only after the last check. From here until the answer, a second save, the header's close
    // button and the route's closing are all held back; the callback must release each of them.
    saving_ = true;
    error_->hide();
    submit_->setEnabled(false);
    submit_->setText(QCoreApplication::translate("GrnScreen", "Création…"));
    route_->setCloseLocked(true);
    QPointer<GrnCreateSheet> self(this);
    LogisticsApi::createGrn(items, purchaseOrderId_, this, [self](ApiActionResult r) {
        if (!self) return;
        // Everything is released before the outcome is looked at, so a failed creation leaves the
        // sheet open with the typed quantities, ready for another try.
        self->saving_ = false;
        self->route_->setCloseLocked(false);
        self->submit_->setEnabled(true);
        self->submit_->setText(QCoreApplication::translate("GrnScreen", "Créer le GRN"));
        // The value travels through the sheet's done callback to openCreateLines(), which then
        // reloads the list.
        if (r.success) return self->route_->close(true);
        self->error_->setText(r.error.value_or(QString()));
        // A failure without a text keeps the line hidden rather than showing an empty one.
        self->error_->setVisible(!self->error_->text().isEmpty());
    }, warehouseId_);
}

// ---------------------------------------------------------------- the detail

GrnDetailScreen::GrnDetailScreen(qint64 id, QWidget* parent) : QWidget(parent), id_(id) {
    // The buttons come first because they are placed inside the list, and refresh() comes last
    // because it uses both buttons and the list.
    setObjectName(QStringLiteral("grnDetailScreen"));
    validate_ = new CorvantaButton(QCoreApplication::translate("GrnScreen", "Valider la réception"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::catalogueEmerald));
    validate_->setObjectName(QStringLiteral("grnDetailValidate"));
    validate_->setLeadingIcon(LucideIcons::check);
    validate_->setMetrics(50, 14);
    connect(validate_, &QPushButton::clicked, this, [this] { complete(); });
    openPutaway_ = new CorvantaButton(Tr3("GrnScreen", "Ouvrir la mise en rayon").text(),
                                      CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt));
    openPutaway_->setObjectName(QStringLiteral("grnDetailOpenPutaway"));
    openPutaway_->setMetrics(48, 14);
    connect(openPutaway_, &QPushButton::clicked, this, [this] {
        if (putaway_) ScreenRegistry::open(this, LogisticsRoutes::putawayDetail, ProductsParse::id(putaway_->value("id")));
    });
    // The receipt's lines are the list; the receipt itself comes with them.
    auto s = WholeList::pushedPage(QStringLiteral("grnLines"), Tr3("GrnScreen", "Réception GRN"), {},
                                   {CorvantaPalette::emerald700, CorvantaPalette::emerald500, CorvantaPalette::emerald400}, {}, LucideIcons::package);
    s.listHeader = Tr3("GrnScreen", "Articles reçus");
    s.emptyText = Tr3("GrnScreen", "Aucune ligne");
    s.clearOnError = true; // a receipt that failed to load shows its error, never its former lines
    // One answer feeds the whole page: the receipt and the put-away list go into members, the
    // lines go to the list. The members are set before done() so that the refresh() following the
    // rows sees the matching receipt.
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        const ListScreenBase::LoadTicket asking(rx);
        LogisticsApi::fetchGrnDetail(id_, rx, [this, done, asking](GrnDetailResult r) {
            // An answer with a receipt is kept whenever it comes, but one without may clear the
            // page only if it belongs to the latest load. If a first load fails after a second has
            // brought the receipt, the receipt stays.
            if (r.grn || asking.isLatest()) {
                receipt_ = r.grn;
                putaway_ = r.grn ? r.putaway : std::nullopt;
            }
            // Taken out of the member before it runs, so it runs once, and a load() started from
            // within it can store a new callback without losing it. A failed answer consumes it as
            // well.
            const std::function<void()> then = std::exchange(afterLoad_, {});
            // Without a receipt an error is passed even if the API gave no text, so a receipt that
            // was not found differs from one that has no lines.
            done(WholeList::answer(r.grn ? std::nullopt : std::optional<QString>(r.error.value_or(QString())), r.items,
                                   QCoreApplication::translate("GrnScreen", "GRN introuvable")));
            if (then) then();
        });
    };
    s.card = grnLineCard;
    lines_ = new ListScreen<QJsonObject>(std::move(s));
    lines_->addBelowSearchWidget(layoutHost(columnLayout({validate_, layoutSpace(10), openPutaway_})));
    setLayout(columnLayout({lines_}));
    connect(lines_, &ListScreenBase::rowsShown, this, &GrnDetailScreen::refresh);
    refresh();
}

void GrnDetailScreen::open(QWidget* from, qint64 id, std::function<void()> closed) {
    PageStack::push(from, new GrnDetailScreen(id), std::move(closed));
}

// The callback is stored before the reload because the fetch picks it up from the member when it
// answers. Only one can wait: another load() before that answer replaces it, and one without an
// argument drops it.
void GrnDetailScreen::load(std::function<void()> then) {
    afterLoad_ = std::move(then);
    lines_->reload();
}

// Derives the page from receipt_, putaway_, completing_ and the held rows, and changes none of
// them. It can therefore be called at any moment, also before the first answer, when both buttons
// are hidden.
void GrnDetailScreen::refresh() {
    const QString status = receipt_ ? ApiRead::textOr(*receipt_, "status") : QString();
    validate_->setVisible(receipt_ && status == u"draft");
    validate_->setEnabled(!completing_);
    validate_->setBusy(completing_);
    openPutaway_->setVisible(putaway_ && ProductsParse::id(putaway_->value("id")) > 0);
    // Without a receipt the figures are left untouched. Otherwise the quantities of the held lines
    // are added up: lines of 5, 3 and 0 give 3 lines and 8 received.
    if (receipt_) {
        qint64 received = 0;
        for (const QJsonObject& l : lines_->heldRows()) received += ProductsParse::integer(l.value("quantity_received"));
        const QString date = ApiRead::textOr(*receipt_, "received_date");
        lines_->setStats({{Tr3("GrnScreen", "Lignes"), QString::number(lines_->heldRows().size()), LucideIcons::package, CorvantaRole::catalogueEmerald},
                          {Tr3("GrnScreen", "Reçu"), QString::number(received), LucideIcons::packageCheck, CorvantaRole::accent},
                          {Tr3("GrnScreen", "Statut"), LogisticsLabels::grnStatus(AppLocalizations::current(), status), LucideIcons::circleCheck,
                           toneRoles(GrnScreen::statusTone(receipt_->value("status"))).fg},
                          {Tr3("GrnScreen", "Date"), date.isEmpty() ? QStringLiteral("—") : date, LucideIcons::calendar, CorvantaRole::catalogueSky}});
    }
    // The receipt number is data, not a text to look up, so it enters the title untranslated. The
    // fixed title stands in until a receipt with a number is there.
    lines_->setTitle(Tr3::untranslated(receipt_ && receipt_->value("grn_number").isString() ? receipt_->value("grn_number").toString()
                                                                                     : QStringLiteral("Réception GRN")),
                     Tr3::untranslated(receipt_ ? grnOrderLine(*receipt_) : QString()));
}

void GrnDetailScreen::complete() {
    // The button is hidden or disabled in these cases, but the method is public, so it checks them
    // itself before asking.
    if (completing_ || !receipt_ || ApiRead::textOr(*receipt_, "status") != u"draft") return;
    QPointer<GrnDetailScreen> self(this);
    // Validating books the received quantities into stock: asked first.
    askToConfirm(this,
                 KitQuestion{QCoreApplication::translate("GrnScreen", "Valider la réception ?"),
                             QCoreApplication::translate("GrnScreen", "Les quantités reçues entreront en stock et une liste de mise en rayon sera créée."),
                             QCoreApplication::translate("GrnScreen", "Valider"), QCoreApplication::translate("GrnScreen", "Annuler"), false},
                 [self] {
                     if (self) self->validateConfirmed();
                 });
}

void GrnDetailScreen::validateConfirmed() {
    // Checked again because time passes between the question and the answer: of two confirmed
    // questions, the second must not send while the first is still running.
    if (completing_) return;
    completing_ = true;
    // Nothing was reloaded yet, so the busy state has to be shown by hand.
    refresh();
    QPointer<GrnDetailScreen> self(this);
    LogisticsApi::completeGrn(id_, this, [self](ApiActionResult r) {
        if (!self) return;
        // The button follows later: both outcomes below reload the page, and refresh() runs once
        // the rows are shown.
        self->completing_ = false;
        (r.success ? Snack::success : Snack::failure)(self, r.success ? r.message.value_or(QCoreApplication::translate("GrnScreen", "Réception validée")) : r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
        if (!r.success) {
            // The validation may have landed although its answer did not: the page shows what the backend holds.
            self->load();
            return;
        }
        // Two kinds of nothing are possible: no data at all gives a null value, a missing key
        // gives an undefined one. That is why both are tested below.
        const QJsonValue fromAnswer = r.data ? r.data->value("putaway_list_id") : QJsonValue();
        // The offer waits for the reload, so the page already shows the validated receipt and
        // putaway_ can serve as the fallback.
        self->load([self, fromAnswer] {
            if (!self) return;
            // The id of the validation's answer comes first, then that of the reloaded list. An
            // answer with 31 offers 31; without one, a reloaded list with id 18 offers 18; with
            // neither the result is 0 and nothing is offered.
            const qint64 list = !fromAnswer.isUndefined() && !fromAnswer.isNull()
                                    ? ProductsParse::id(fromAnswer)
                                    : (self->putaway_ ? ProductsParse::id(self->putaway_->value("id")) : 0);
            if (list > 0) self->offerPutaway(list);
        });
    });
}

// The id is captured by value, so the page that opens does not depend on what putaway_ holds by
// the time the user answers.
void GrnDetailScreen::offerPutaway(qint64 listId) {
    QPointer<GrnDetailScreen> self(this);
    const Tr3 open = Tr3("GrnScreen", "Ouvrir la mise en rayon");
    CorvantaConfirmOptions o;
    o.message = open.text();
    o.cancelLabel = Tr3("GrnScreen", "Annuler").text();
    o.tone = CorvantaDialogTone::success;
    showCorvantaConfirmDialog(this, Tr3("GrnScreen", "Mise en rayon").text(), open.text(),
                              [self, listId](std::optional<bool> yes) {
                                  // Cancelling and closing the dialog end alike: a false or an
                                  // empty answer leaves the user on the receipt, where the
                                  // put-away button remains if the receipt has such a list.
                                  if (self && yes && *yes) ScreenRegistry::open(self, LogisticsRoutes::putawayDetail, listId);
                              },
                              o);
}
