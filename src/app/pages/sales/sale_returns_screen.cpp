/*
 * Builds the page of recorded sale returns by filling a ListScreen setup with callbacks: one asks
 * the API for a page and turns each JSON object into a row, one makes a card from that JSON
 * through the cardSubtitle, cardAmount and cardDate helpers, and one gives the row's id. A small
 * shared state carries the currency symbol from the answer to the cards. The search button and the
 * back bar are added once the list exists, because their parent comes from it. open() pushes the
 * page on the stack and the back button pops it.
 */
#include "app/pages/sales/sale_returns_screen.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/pages/sales/sales_format.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/sale_returns_api.h"
#include "services/products/products_parse.h"

#include <QPointer>
#include <QCoreApplication>
#include <QToolButton>
#include <memory>

namespace {
// Keeps the whole object of the answer, so the card reads its fields when it is made; the id alone
// is parsed ahead, for the list's row key.
struct SaleReturnRow {
    qint64 id = 0;
    QJsonObject map;
    static SaleReturnRow from(const QJsonObject& o) { return {ProductsParse::id(o.value(u"id")), o}; }
};

// A field that holds no readable text comes back as an empty string, so callers need to test only
// for emptiness.
QString saleReturnField(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

// Held by a shared pointer that the fetch and card callbacks both copy, so it lives as long as
// either of them.
struct SaleReturnsState {
    QString currency = QStringLiteral("€");
};
} // namespace

// Only the pieces the return names: no "Vente" without a number, no
// separator before or after nothing.
QString SaleReturnsScreen::cardSubtitle(const QJsonObject& ret) {
    QStringList pieces;
    // Trimmed before the test: a number or shop name made of spaces counts as missing and leaves
    // no stray separator.
    if (const QString sale = saleReturnField(ret, "sale_number").trimmed(); !sale.isEmpty())
        pieces << Tr3("SaleReturnsScreen", "Vente ").text() + sale;
    if (const QString shop = saleReturnField(ret, "shop_name").trimmed(); !shop.isEmpty()) pieces << shop;
    return pieces.join(QStringLiteral(" · "));
}

QString SaleReturnsScreen::cardDate(const QJsonObject& ret) {
    const QString at = saleReturnField(ret, "created_at");
    return at.isEmpty() ? QString() : SalesFormat::shortDateTime(at);
}

// The list writes its amounts one way in every language: two decimals after
// a point, no grouping ("1234.50 €"), "0" when the return names none.
QString SaleReturnsScreen::cardAmount(const QJsonObject& ret, const QString& symbol) {
    const QJsonValue amount = ret.value(u"total_amount");
    // A missing amount stays a bare "0", while a zero that is present goes through the formatting
    // and reads "0.00".
    const QString figure = amount.isUndefined() || amount.isNull() ? QStringLiteral("0")
                                                                   : QString::number(ProductsParse::decimal(amount), 'f', 2);
    // A symbol that is empty or only spaces falls back to the euro, so the figure is never shown
    // without one.
    return figure + QLatin1Char(' ') + (symbol.trimmed().isEmpty() ? QStringLiteral("€") : symbol.trimmed());
}

QWidget* SaleReturnsScreen::create() {
    auto state = std::make_shared<SaleReturnsState>();
    ListScreen<SaleReturnRow>::Setup s;
    s.name = QStringLiteral("saleReturns");
    s.showHeader = false;
    s.search = Tr3("SaleReturnsScreen", "N° retour ou vente…");
    s.searchOnType = false;
    s.emptyIcon = LucideIcons::undo2;
    s.emptyTitle = Tr3("SaleReturnsScreen", "Aucun retour");
    s.loadError = Tr3("SaleReturnsScreen", "Erreur");
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<SaleReturnRow> done) {
        // The page number is copied into the callback because the answer is handled after the
        // query object may be gone.
        SaleReturnsApi::fetchSaleReturnsPage(q.text, q.page, rx, [state, page = q.page, done](SaleReturnsListResult r) {
            if (r.error) return done(PageResult<SaleReturnRow>::failure(*r.error));
            // The symbol is taken from page 1 and kept for the pages that follow, so one list
            // shows a single currency.
            if (page == 1) state->currency = r.currencySymbol;
            PageResult<SaleReturnRow> p;
            for (const QJsonObject& o : r.items) p.rows << SaleReturnRow::from(o);
            // With 3 pages, page 2 has more and page 3 has not; an empty answer with 0 pages ends
            // at once.
            p.hasMore = page < r.totalPages;
            done(p);
        });
    };
    s.card = [state](const SaleReturnRow& r) {
        RowCard c;
        const QString number = saleReturnField(r.map, "return_number");
        c.title = number.isEmpty() ? Tr3("SaleReturnsScreen", "Retour").text() : number;
        c.subtitle = cardSubtitle(r.map);
        // The amount and the date share the card's last line.
        c.footStart = cardAmount(r.map, state->currency);
        c.footEnd = cardDate(r.map);
        c.icon = LucideIcons::undo2;
        c.chevron = false;
        return c;
    };
    s.id = [](const SaleReturnRow& r) { return r.id; };
    auto* list = new ListScreen<SaleReturnRow>(std::move(s));
    list->setObjectName(QStringLiteral("saleReturnsScreen"));
    list->setAutoFillBackground(true);
    // The search runs on Enter, or from this button at the field's end.
    // The bars' parts made where they show: one styled apart is styled again when moved in.
    auto* find = new CorvantaButton({}, CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accent), list->partsParent());
    find->setObjectName(QStringLiteral("saleReturnsFind"));
    find->setLeadingIcon(LucideIcons::search, 16);
    find->setToolTip(QCoreApplication::translate("SaleReturnsScreen", "Rechercher"));
    // Typing does not search here, so the click hands over the text that stands in the field at
    // that moment.
    QObject::connect(find, &QPushButton::clicked, list, [list] { list->search(list->searchText()); });
    list->addSearchRowWidget(find);
    auto* back = new QToolButton(list->partsParent());
    back->setObjectName(QStringLiteral("saleReturnsBack"));
    back->setFont(corvantaIconFont(20));
    back->setText(lucideGlyph(LucideIcons::arrowLeft));
    back->setAutoRaise(true);
    back->setToolTip(QCoreApplication::translate("DetailPage", "Retour"));
    back->setCursor(Qt::PointingHandCursor);
    QObject::connect(back, &QToolButton::clicked, list, [list] { PageStack::pop(list); });
    auto* title = new CorvantaText(Tr3("SaleReturnsScreen", "Retours vente").text(), CorvantaType::font(TypeStyle::title2),
                                   CorvantaRole::color(CorvantaRole::textPrimary), list->partsParent());
    list->addTopWidget(layoutHost(rowLayout({back, layoutSpace(8), layoutItem(title, 1)}, 0, {0, 0, 0, 4}), list->partsParent()));
    return list;
}

void SaleReturnsScreen::open(QWidget* context, std::function<void()> closed) {
    PageStack::push(context, create(), std::move(closed));
}
