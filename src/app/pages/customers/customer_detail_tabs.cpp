// The three tabs of the customer page. They only show what the page holds
// and call back into the page for every action.
#include "app/pages/customers/customer_detail_screen.h"

#include "app/kit/card_column.h"
#include "app/kit/chip.h"
#include "app/kit/info_line.h"
#include "app/kit/kit_card.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDateTime>
#include <QGridLayout>

namespace {
using R = CorvantaRole;

// Reads a field so that a missing key, a JSON null and a value ApiRead::text cannot turn into text
// all come back as an empty string. Callers can therefore test isEmpty() alone, without first
// asking whether the key exists.
QString tabText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}
// The dash stands only for a missing key or a null. A field that is present but reads as empty
// text comes back empty, so testing the result against the dash is not the same as testing tabText
// for emptiness.
QString tabTextOrDash(const QJsonObject& o, const char* key) {
    return o.contains(QLatin1String(key)) && !o.value(QLatin1String(key)).isNull() ? tabText(o, key) : QStringLiteral("—");
}

// One figure tile. The key only completes the object name, and the icon and the value share one
// colour so the tile reads as a unit. An empty tap is handed on as it is; only the points tile
// ever passes a handler, and only to users who may manage customers.
QWidget* tabKpi(const QString& key, char32_t icon, const Tr3& label, const QString& value, QRgb color, std::function<void()> tap = {}) {
    auto* box = new KitCard;
    box->setObjectName(QStringLiteral("customerKpi_") + key);
    box->setOnTap(std::move(tap));
    auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::title3), R::color(color));
    v->setObjectName(QStringLiteral("customerKpiValue"));
    box->setLayout(columnLayout({corvantaIcon(icon, 18, R::color(color)), layoutSpace(CorvantaSpace::s), v,
                                 new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted))},
                                0, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
    return box;
}

// Fills the grid row by row from the index: with 2 columns, cell 2 goes to row 1, column 0 and
// cell 3 to row 1, column 1. The count of columns divides the index, so it must be above zero.
QWidget* tabGrid(const QList<QWidget*>& cells, int columns) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(CorvantaSpace::smPlus);
    for (int i = 0; i < cells.size(); ++i) grid->addWidget(cells[i], i / columns, i % columns);
    return layoutHost(grid);
}

// A section title with an optional button on the right, pushed there by the stretch. The callback
// decides whether the button exists: with an empty function the button name and label passed in
// have no effect.
QWidget* tabHeading(const Tr3& title, char32_t icon, const QString& buttonName = {}, const Tr3& button = {},
                    std::function<void()> onButton = {}) {
    auto* row = rowLayout({corvantaIcon(icon, 16, R::color(R::accent)), layoutSpace(CorvantaSpace::sm),
                           new CorvantaText(title.text(), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary)),
                           layoutStretch()});
    if (onButton) {
        auto* b = new CorvantaButton(button.text(), CorvantaButton::Look::ghost, R::color(R::accent));
        b->setObjectName(buttonName);
        // The button is both sender and context, so the connection ends with it. The callback
        // captures the page pointer, which is why these widgets must not outlive the page.
        QObject::connect(b, &QPushButton::clicked, b, onButton);
        row->addWidget(b);
    }
    return layoutHost(row);
}

// The card that takes the place of a list with no rows. Each caller gives its own object name,
// because the summary and sales tabs can both show an empty sales card at the same time.
QWidget* tabEmpty(char32_t icon, const Tr3& message, const QString& name) {
    auto* box = new KitCard;
    box->setObjectName(name);
    box->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 32, R::color(R::textSubtle)), 0, Qt::AlignHCenter), layoutSpace(CorvantaSpace::sm),
                                 layoutItem(new CorvantaText(message.text(), CorvantaType::font(TypeStyle::body), R::color(R::textMuted)), 0,
                                            Qt::AlignHCenter)},
                                0, {CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus}));
    return box;
}

// A sale's status shows as it was stored: completed in the success tone, any other in the warning tone.
const StatusTable saleStatuses{{{"completed", Tone::success}}, Tone::warning};

// Turns one stored sale into a card. A sale without a number still gets a title, the dash, and one
// without a date gets an empty second text. The raw status serves both as the label and as the key
// for its tone, so it is neither translated nor trimmed in between.
RowCard saleCard(const QJsonObject& sale, const QString& symbol) {
    const QString number = tabText(sale, "sale_number");
    const QString status = tabText(sale, "status");
    RowCard c{number.isEmpty() ? QStringLiteral("—") : number,
              customer_detail::dateText(sale.value(u"sold_at"), QStringLiteral("dd/MM/yyyy HH:mm"), QString())};
    c.icon = LucideIcons::receipt;
    c.trailing = ProductsFormat::money(ProductsParse::decimal(sale.value(u"total")), symbol);
    c.status = Status{status, saleStatuses.tone(status)};
    return c;
}

// Turns one balance movement into a card. Only the exact type "debt" counts as a debt; any other
// type, or none, is drawn as a payment. A missing or null description falls back to the word for
// the type.
RowCard balanceCard(const QJsonObject& entry, const QString& symbol) {
    const bool debt = tabText(entry, "type") == u"debt";
    RowCard c{entry.contains(u"description") && !entry.value(u"description").isNull()
                  ? tabText(entry, "description")
                  : (debt ? Tr3("CustomerDetailTabs", "Dette") : Tr3("CustomerDetailTabs", "Paiement")).text(),
              customer_detail::dateText(entry.value(u"created_at"), QStringLiteral("dd/MM/yyyy HH:mm"), QString())};
    // The balance after the movement is optional. It is joined to the date with a separator, or
    // stands alone when there is no date, so the line never starts with a stray dot.
    if (entry.contains(u"balance_after") && !entry.value(u"balance_after").isNull()) {
        const QString after = Tr3("CustomerDetailTabs", "Solde après : ").text() +
                              ProductsFormat::money(ProductsParse::decimal(entry.value(u"balance_after")), symbol);
        c.subtitle = c.subtitle.isEmpty() ? after : c.subtitle + QStringLiteral(" · ") + after;
    }
    c.icon = debt ? LucideIcons::trendingUp : LucideIcons::banknote;
    // The sign comes from the type and not from the amount: an amount of 50 is shown as +50 for a
    // debt and as -50 for a payment. This relies on amounts being stored without a sign of their
    // own.
    c.trailing = (debt ? QStringLiteral("+") : QStringLiteral("-")) + ProductsFormat::money(ProductsParse::decimal(entry.value(u"amount")), symbol);
    c.trailingTone = debt ? Tone::danger : Tone::success;
    // Movements lead nowhere, as balanceColumn connects no row click, so the arrow that suggests a
    // further page is turned off.
    c.chevron = false;
    return c;
}

// The first `count` sales (all: -1) as cards; a card opens its sale.
CardColumn* salesColumn(CustomerDetailScreen* page, const QString& name, const QList<QJsonObject>& sales, const QString& symbol, int count) {
    QList<RowCard> cards;
    // Runs in step with cards: entry n holds the id and number of the sale on card n. Both lists
    // must be filled in the same loop, or a click would open the wrong sale.
    QList<QPair<qint64, QString>> opened;
    // A negative count ends the first test early and takes the whole list, while a count of 3 on
    // two sales simply stops at two. Nothing is sorted here, so the first cards are the latest
    // sales only if the list arrives newest first.
    for (int i = 0; i < sales.size() && (count < 0 || i < count); ++i) {
        cards << saleCard(sales[i], symbol);
        opened << qMakePair(ProductsParse::id(sales[i].value(u"id")), tabText(sales[i], "sale_number"));
    }
    auto* column = new CardColumn(name);
    column->setCards(cards);
    // The handler keeps its own copy of the ids and numbers, so a later click does not depend on
    // the result this column was built from. With the page as context, the connection also ends
    // when the page is destroyed.
    QObject::connect(column, &KitListView::rowOpened, page, [page, opened](int row) {
        if (row >= 0 && row < opened.size()) page->openSale(opened[row].first, opened[row].second);
    });
    return column;
}

// Follows the same count rule as salesColumn, with -1 for every entry, and keeps the order of the
// list. No row handler is connected, so these cards are for reading only.
CardColumn* balanceColumn(const QString& name, const QList<QJsonObject>& entries, const QString& symbol, int count) {
    QList<RowCard> cards;
    for (int i = 0; i < entries.size() && (count < 0 || i < count); ++i) cards << balanceCard(entries[i], symbol);
    auto* column = new CardColumn(name);
    column->setCards(cards);
    return column;
}

// The shared frame of the three tabs. It has no parent when returned, so the caller must place it
// in one. The tabs get the layout back with a static_cast to QVBoxLayout, so another layout type
// here would break all three casts without a compile error.
QWidget* tabColumn(QWidget* owner, const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, CorvantaSpace::lg, 0, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::md);
    Q_UNUSED(owner);
    return w;
}

// A quick action button whose name is built from the key. The callback is moved into the
// connection, so it lives as long as the button does.
QWidget* actionChip(const QString& key, char32_t icon, const Tr3& label, QRgb color, std::function<void()> run) {
    auto* b = new CorvantaButton(label.text(), CorvantaButton::Look::tonal, R::color(color));
    b->setObjectName(QStringLiteral("customerChip_") + key);
    b->setLeadingIcon(icon, 16);
    b->setMetrics(38, 19, CorvantaFontSize::label);
    QObject::connect(b, &QPushButton::clicked, b, std::move(run));
    return b;
}

} // namespace

namespace customer_detail {

// Tries the text as an ISO date-time, then with a T in place of the space, then as a plain date at
// midnight. With the pattern "dd/MM/yyyy HH:mm", "2024-05-03 14:30:00" becomes "03/05/2024 14:30".
// whenAbsent is used only for a missing or null value, not for text that fails to parse.
QString dateText(const QJsonValue& value, const QString& pattern, const QString& whenAbsent) {
    if (value.isNull() || value.isUndefined()) return whenAbsent;
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    // Works on a copy, since t is needed unchanged for the date-only attempt below.
    if (!d.isValid()) d = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid()) d = QDateTime(day, QTime(0, 0));
    }
    // Gives back the text as stored, spaces at the ends included, because the trimmed copy serves
    // only for parsing. An odd date thus stays readable on the page instead of vanishing.
    if (!d.isValid()) return ApiRead::text(value).value_or(QString());
    // A time with a zone is shown in local time; one without is already local.
    if (d.timeSpec() != Qt::LocalTime) d = d.toLocalTime();
    return d.toString(pattern);
}

// Joins only the parts that have text, so a customer without a postal code gets street and city
// with one comma between them. The order of the keys is the order on screen, and the dash appears
// only when all three are empty.
QString addressText(const QJsonObject& c) {
    QStringList parts;
    for (const char* key : {"address", "postal_code", "city"}) {
        const QString t = tabText(c, key);
        if (!t.isEmpty()) parts << t;
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(", "));
}

// Builds the first tab from top to bottom in the order shown. The result is read only during the
// build: the callbacks capture the page and copied strings, never r or c, so they stay valid after
// the result is replaced. Fresh figures need a new build.
QWidget* summaryTab(CustomerDetailScreen* page, const CustomerDetailResult& r) {
    const QJsonObject& c = r.customer;
    const QString sym = r.currencySymbol;
    const double balance = ProductsParse::decimal(c.value(u"balance"));
    const double credit = ProductsParse::decimal(c.value(u"credit_limit"));
    const qint64 points = ProductsParse::integer(c.value(u"loyalty_points"));
    // Read once per build. It decides whether the points tile reacts to a tap and whether the edit
    // and password chips exist; without the permission they are left out, not greyed.
    const bool manage = ApiService::instance().hasPermission(QStringLiteral("customers.manage"));
    const bool portal = ProductsParse::flag(c.value(u"portal_enabled"));
    QWidget* w = tabColumn(page, QStringLiteral("customerSummaryTab"));
    auto* col = static_cast<QVBoxLayout*>(w->layout());

    const QString pts = Tr3("CustomerDetailTabs", " pts").text();
    // Stays empty without the permission, which leaves the points tile a plain figure.
    std::function<void()> loyalty;
    if (manage) loyalty = [page] { page->adjustLoyalty(); };
    // A balance must be above zero to turn the first tile red, so a settled customer, or one with
    // a negative balance, gets green. The sales figure is the length of the list held in the
    // result, not a total read from the customer.
    col->addWidget(tabGrid({tabKpi(QStringLiteral("due"), LucideIcons::wallet, Tr3("CustomerDetailTabs", "Solde dû"),
                                   ProductsFormat::money(balance, sym), balance > 0 ? CorvantaColors::danger : CorvantaKitColors::emerald),
                            tabKpi(QStringLiteral("credit"), LucideIcons::creditCard, Tr3("CustomerDetailTabs", "Crédit max"),
                                   ProductsFormat::money(credit, sym), CorvantaColors::indigo),
                            tabKpi(QStringLiteral("sales"), LucideIcons::shoppingBag, Tr3("CustomerDetailTabs", "Ventes"),
                                   QString::number(r.sales.size()), CorvantaKitColors::sky),
                            tabKpi(QStringLiteral("points"), LucideIcons::gift, Tr3("CustomerDetailTabs", "Fidélité"),
                                   QString::number(points) + pts, CorvantaKitColors::violet, loyalty)},
                           2)); // two pairs: what is owed and allowed, then sales and points

    col->addWidget(new CorvantaText(Tr3("CustomerDetailTabs", "Actions rapides").text(), CorvantaType::font(TypeStyle::headline),
                                    R::color(R::textPrimary)));
    // The order of appending is the order on screen. Collect, call and email are there for
    // everybody, while the others depend on the permission or on the portal flag.
    QList<QWidget*> chips;
    chips.append(actionChip(QStringLiteral("payment"), LucideIcons::banknote, Tr3("CustomerDetailTabs", "Encaisser"),
                                CorvantaKitColors::emerald, [page] { page->payment(); }));
    if (manage) {
        chips.append(actionChip(QStringLiteral("edit"), LucideIcons::pencil, Tr3("CustomerDetailTabs", "Modifier"), CorvantaColors::indigo,
                                    [page] { page->edit(); }));
        chips.append(actionChip(QStringLiteral("password"), LucideIcons::keyRound, Tr3("CustomerDetailTabs", "MDP portail"),
                                    CorvantaKitColors::violet, [page] { page->setPortalPassword(); }));
    }
    // Depends on the portal flag alone: a user who may not edit the customer still gets this chip.
    if (portal)
        chips.append(actionChip(QStringLiteral("portal"), LucideIcons::externalLink, Tr3("CustomerDetailTabs", "Ouvrir portail"),
                                    CorvantaKitColors::emerald, [page] { page->openPortal(); }));
    chips.append(actionChip(QStringLiteral("call"), LucideIcons::phone, Tr3("CustomerDetailTabs", "Appeler"), CorvantaKitColors::sky,
                                [page] { page->call(); }));
    chips.append(actionChip(QStringLiteral("email"), LucideIcons::mail, Tr3("CustomerDetailTabs", "Email"), CorvantaKitColors::violet,
                                [page] { page->email(); }));
    // One row that scrolls sideways on narrow pages.
    auto* chipRow = new KitChipRow(chips);
    chipRow->setObjectName(QStringLiteral("customerChips"));
    col->addWidget(chipRow);

    col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Informations"), LucideIcons::info));
    auto* info = new KitInfoCard;
    info->setObjectName(QStringLiteral("customerInfo"));
    const Tr3 codeLabel = Tr3("CustomerDetailTabs", "Code");
    const QString code = tabTextOrDash(c, "code");
    KitInfoLine* codeLine = info->addLine(codeLabel.text(), code, LucideIcons::hash, QStringLiteral("customerInfo_code"));
    // The dash means there is no code, so the copy action is added only for a real one. The label
    // and code are captured by value because the click comes long after this function has
    // returned.
    if (code != u"—")
        codeLine->setAction(QStringLiteral("customerCopyCode"), Tr3("CustomerDetailTabs", "Copier").text(), LucideIcons::copy,
                            [page, codeLabel, code] { page->copy(codeLabel.text(), code); }, KitInfoLine::iconOnly);
    info->addLine(Tr3("CustomerDetailTabs", "Adresse").text(), addressText(c), LucideIcons::mapPin);
    info->addLine(Tr3("CustomerDetailTabs", "N° fiscal").text(), tabTextOrDash(c, "tax_number"), LucideIcons::fileText);
    info->addLine(Tr3("CustomerDetailTabs", "Groupe").text(), tabTextOrDash(c, "customer_group"), LucideIcons::users);
    info->addLine(Tr3("CustomerDetailTabs", "Boutique").text(), tabTextOrDash(c, "shop_name"), LucideIcons::store);
    info->addLine(Tr3("CustomerDetailTabs", "Portail client").text(),
                  (portal ? Tr3("CustomerDetailTabs", "Actif") : Tr3("CustomerDetailTabs", "Non activé")).text(), LucideIcons::externalLink);
    // Reads its own flag, apart from portal_enabled, so the card can show a password as set while
    // the portal line above says it is not active.
    info->addLine(Tr3("CustomerDetailTabs", "MDP portail").text(),
                  (ProductsParse::flag(c.value(u"portal_has_password")) ? Tr3("CustomerDetailTabs", "Mot de passe défini")
                                                                         : Tr3("CustomerDetailTabs", "Pas de mot de passe"))
                      .text(),
                  LucideIcons::keyRound);
    // Unlike the lines above, which show a dash, this one is left out when there is no date. A
    // stored "1990-07-14" is shown as "14/07/1990", with no time.
    if (!tabText(c, "birth_date").isEmpty())
        info->addLine(Tr3("CustomerDetailTabs", "Naissance").text(),
                      dateText(c.value(u"birth_date"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("—")), LucideIcons::cake);
    col->addWidget(info);

    const QString notes = tabText(c, "notes");
    // Trimming is only for the test, so notes made of blanks add no section. The text itself is
    // shown untrimmed, with its own line breaks and spaces.
    if (!notes.trimmed().isEmpty()) {
        col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Notes"), LucideIcons::fileText));
        auto* box = new KitCard;
        auto* t = new CorvantaText(notes, CorvantaType::font(TypeStyle::body), R::color(R::textBody));
        t->setObjectName(QStringLiteral("customerNotes"));
        box->setLayout(columnLayout({t}, 0, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
        col->addWidget(box);
    }

    // With no sales the callback is empty, so tabHeading leaves out the button that would lead to
    // an empty list. Tab 1 is the sales tab; the number must follow the page's tab order.
    col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Dernières ventes"), LucideIcons::shoppingBag,
                              QStringLiteral("customerViewAllSales"), Tr3("CustomerDetailTabs", "Tout voir"),
                              r.sales.isEmpty() ? std::function<void()>() : [page] { page->showTab(1); }));
    if (r.sales.isEmpty())
        col->addWidget(tabEmpty(LucideIcons::receipt, Tr3("CustomerDetailTabs", "Aucune vente enregistrée"),
                                QStringLiteral("customerNoSales")));
    else
        col->addWidget(salesColumn(page, QStringLiteral("customerLatestSales"), r.sales, sym, 3));

    // Shown for an open debt or for any past movement. A balance of 0 with two movements gives the
    // list without the red card; a balance of 40 with no movements gives the red card alone.
    if (balance > 0 || !r.balanceHistory.isEmpty()) {
        col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Compte & dettes"), LucideIcons::wallet,
                                  QStringLiteral("customerHistoryButton"), Tr3("CustomerDetailTabs", "Historique"),
                                  [page] { page->showTab(2); }));
        if (balance > 0) {
            // The debt card repeats the balance beside a collect button that calls the same
            // payment() as the quick action chip. The border is derived from the danger colour,
            // made 1.6 times brighter by lighter(160), so it follows any change of that colour.
            auto* due = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusDangerBg), CorvantaShape::card)
                                            .withBorder(QColor::fromRgba(CorvantaColors::danger).lighter(160), 1));
            due->setObjectName(QStringLiteral("customerDueCard"));
            auto* collect = new CorvantaButton(Tr3("CustomerDetailTabs", "Encaisser").text(), CorvantaButton::Look::filled,
                                               R::color(CorvantaColors::danger));
            QObject::connect(collect, &QPushButton::clicked, page, [page] { page->payment(); });
            due->setLayout(rowLayout({columnLayout({new CorvantaText(Tr3("CustomerDetailTabs", "Encours client").text(),
                                                                     CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)),
                                                    new CorvantaText(ProductsFormat::money(balance, sym), CorvantaType::font(TypeStyle::title3),
                                                                     R::color(CorvantaColors::danger))}),
                                      layoutStretch(), collect},
                                     0, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
            col->addWidget(due);
        }
        // Three entries at most; the heading's button leads to the account tab, which lists them
        // all.
        if (!r.balanceHistory.isEmpty()) col->addWidget(balanceColumn(QStringLiteral("customerLatestMovements"), r.balanceHistory, sym, 3));
    }

    // Sums every sale held, not just the three cards above: five sales of 10 give 50. Each total
    // goes through the same decimal reader as the cards, so both show the same amounts.
    if (!r.sales.isEmpty()) {
        double total = 0;
        for (const QJsonObject& s : r.sales) total += ProductsParse::decimal(s.value(u"total"));
        auto* t = new CorvantaText(Tr3("CustomerDetailTabs", "Total ventes affichées : ").text() +
                                       ProductsFormat::money(total, sym),
                                   CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        t->setObjectName(QStringLiteral("customerSalesTotal"));
        col->addWidget(t);
    }
    return w;
}

// The full list of the sales held in the result. Its cards open a sale exactly as those on the
// summary tab do, since both come from salesColumn.
QWidget* salesTab(CustomerDetailScreen* page, const CustomerDetailResult& r) {
    QWidget* w = tabColumn(page, QStringLiteral("customerSalesTab"));
    auto* col = static_cast<QVBoxLayout*>(w->layout());
    // Replaces the wider spacing set by tabColumn.
    col->setSpacing(CorvantaSpace::sm);
    if (r.sales.isEmpty())
        col->addWidget(tabEmpty(LucideIcons::receipt, Tr3("CustomerDetailTabs", "Aucune vente pour ce client"),
                                QStringLiteral("customerNoSalesAtAll")));
    else
        col->addWidget(salesColumn(page, QStringLiteral("customerSalesList"), r.sales, r.currencySymbol, -1));
    // Takes up the spare height, so a short list or the empty card stays at the top instead of
    // being spread over the page.
    col->addStretch(1);
    return w;
}

// Shows the balance and credit on a coloured card, then every movement. It reads the balance from
// the same field as the summary tab, so the two agree as long as they are built from the same
// result.
QWidget* accountTab(CustomerDetailScreen* page, const CustomerDetailResult& r) {
    const QJsonObject& c = r.customer;
    const QString sym = r.currencySymbol;
    const double balance = ProductsParse::decimal(c.value(u"balance"));
    const double credit = ProductsParse::decimal(c.value(u"credit_limit"));
    // What the customer may still owe, never below zero. A limit of 500 with 120 due leaves 380,
    // and with 600 due it leaves 0 rather than -100. A negative balance adds to the limit: -50
    // gives 550.
    const double available = qMax(0.0, credit - balance);
    QWidget* w = tabColumn(page, QStringLiteral("customerAccountTab"));
    auto* col = static_cast<QVBoxLayout*>(w->layout());
    auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::hero)
                                     .withGradient(CorvantaGradient::of({CorvantaColors::danger, CorvantaKitColors::orange})));
    card->setObjectName(QStringLiteral("customerAccountCard"));
    // A caption over a value, both in white tones to stand out on the gradient. The object name
    // goes on the value label, so the amount can be found without its caption.
    const auto mini = [](const Tr3& label, const QString& value, const QString& name) {
        auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), CorvantaPalette::color(CorvantaPalette::white));
        v->setObjectName(name);
        return layoutHost(columnLayout({new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), CorvantaPalette::withAlpha(CorvantaPalette::white, 200)), v}));
    };
    auto* inner = columnLayout({new CorvantaText(Tr3("CustomerDetailTabs", "Solde dû").text(), CorvantaType::font(TypeStyle::caption),
                                                 CorvantaPalette::withAlpha(CorvantaPalette::white, 210)),
                                new CorvantaText(ProductsFormat::money(balance, sym), CorvantaType::font(TypeStyle::title1), CorvantaPalette::color(CorvantaPalette::white)),
                                layoutSpace(CorvantaSpace::smPlus),
                                rowLayout({layoutItem(mini(Tr3("CustomerDetailTabs", "Crédit max"), ProductsFormat::money(credit, sym),
                                                           QStringLiteral("customerAccountCredit")), 1),
                                           layoutItem(mini(Tr3("CustomerDetailTabs", "Disponible"), ProductsFormat::money(available, sym),
                                                           QStringLiteral("customerAccountAvailable")), 1)},
                                          10)},
                               2, {CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg});
    // Offered only while something is owed. The spacing is added inside the branch as well, so a
    // card without the button has no empty strip at its bottom.
    if (balance > 0) {
        auto* pay = new CorvantaButton(Tr3("CustomerDetailTabs", "Enregistrer un paiement").text(), CorvantaButton::Look::outlined,
                                       R::color(CorvantaColors::danger)); // white with red text
        pay->setObjectName(QStringLiteral("customerAccountPay"));
        QObject::connect(pay, &QPushButton::clicked, page, [page] { page->payment(); });
        inner->addSpacing(CorvantaSpace::smPlus);
        inner->addWidget(pay);
    }
    // Set once the optional button is in. Qt gives the widgets of a layout their parent when the
    // layout is installed, so the card owns them from here on.
    card->setLayout(inner);
    col->addWidget(card);
    col->addWidget(new CorvantaText(Tr3("CustomerDetailTabs", "Historique des mouvements").text(),
                                    CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary)));
    // Tests the movements and not the balance: a customer with a debt but no recorded movement
    // still gets the empty card here.
    if (r.balanceHistory.isEmpty())
        col->addWidget(tabEmpty(LucideIcons::wallet, Tr3("CustomerDetailTabs", "Aucun mouvement de solde"),
                                QStringLiteral("customerNoMovements")));
    else
        col->addWidget(balanceColumn(QStringLiteral("customerMovements"), r.balanceHistory, sym, -1));
    col->addStretch(1);
    return w;
}

} // namespace customer_detail
