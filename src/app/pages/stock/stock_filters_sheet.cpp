/*
 * Shows a picker sheet that edits a private copy of the stock filters and gives the result back
 * through the modal route. The constructor builds the controls once and wires each to write one
 * field of the copy f_ and then call refresh(), which works out the subtitle, the apply button's
 * text and the selected chip from that copy. The caller's own filters are never written: the route
 * closes with the copy, with default filters or with no value.
 */
#include "app/pages/stock/stock_filters_sheet.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/kit/chip.h"
#include "app/pages/stock/stock_labels.h"
#include "app/pages/stock/stock_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

// One status choice. The key is the text stored in StockFilters::stock, where an empty key means
// no status filter.
struct StockFiltersStatus {
    QString key;
    QRgb accent;
    char32_t icon;
};

// Built on first use and kept, so a reference can be returned. The order matters: the constructor
// adds one chip per entry, and refresh() pairs chip i with entry i.
const QList<StockFiltersStatus>& stockFiltersStatuses() {
    static const QList<StockFiltersStatus> s = {{QString(), CorvantaRole::accent, LucideIcons::layers},
                                                {QStringLiteral("low"), CorvantaPalette::amber500, LucideIcons::trendingDown},
                                                {QStringLiteral("out"), CorvantaPalette::red500, LucideIcons::packageX},
                                                {QStringLiteral("expiry"), CorvantaRole::markWarning, LucideIcons::clock},
                                                {QStringLiteral("expired"), CorvantaRole::markDanger, LucideIcons::alertTriangle}};
    return s;
}

// The empty key and any unknown key give 0. The constructor writes no count for 0, so the "all"
// chip shows its label alone.
qint64 stockFiltersBadge(const StockStats& s, const QString& key) {
    if (key == u"low") return s.lowStock;
    if (key == u"out") return s.outStock;
    if (key == u"expiry") return s.expirySoonCount;
    if (key == u"expired") return s.expiredCount;
    return 0;
}

// Puts the "all" entry first under id 0, the value that activeCount() takes as not set, so
// choosing it clears the filter. The records follow in the order of the list.
QList<CorvantaSelectOption<qint64>> stockFiltersOptions(const Tr3& all, const QList<QJsonObject>& list, char32_t icon) {
    QList<CorvantaSelectOption<qint64>> out{{0, all.text(), {}, icon}};
    for (const QJsonObject& o : list) out << CorvantaSelectOption<qint64>{ProductsParse::id(o.value(u"id")), o.value(u"name").toString(), {}, icon};
    return out;
}

// The content of the sheet. It uses the route only to close it, and form_ changes wording only,
// not which filters can be set.
class StockFiltersContent : public QWidget {
public:
    StockFiltersContent(CorvantaModalRoute* route, StockFilters filters, const StockMeta& meta, const StockStats& stats,
                        StockFiltersSheet::Form form)
        : route_(route), f_(std::move(filters)), form_(form) {
        setObjectName(QStringLiteral("stockFiltersSheet"));
        auto* title = new CorvantaText(Tr3("StockFiltersSheet", "Filtres stock").text(),
                                       CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
        subtitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        subtitle_->setObjectName(QStringLiteral("stockFiltersSubtitle"));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("stockFiltersClose"));
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::smPlus);
        col->addLayout(rowLayout({corvantaIcon(LucideIcons::filter, 22, CorvantaRole::color(CorvantaRole::accent)), layoutSpace(10),
                                  layoutItem(layoutHost(columnLayout({title, subtitle_})), 1), close}));

        col->addWidget(sectionTitle(Tr3("StockFiltersSheet", "État du stock")));
        QList<QWidget*> cards;
        for (const StockFiltersStatus& s : stockFiltersStatuses()) {
            const qint64 n = stockFiltersBadge(stats, s.key);
            QString label = StockLabels::stockFilterLabel(AppLocalizations::current(), s.key);
            // With 3 low products the inventory form adds " (3)" to the label, the other form two
            // spaces and "3". The counts come from the statistics passed at opening, so they don't
            // follow the choices made in the sheet.
            if (n > 0)
                label += form == StockFiltersSheet::Form::inventory ? QStringLiteral(" (%1)").arg(n) : QStringLiteral("  ") + QString::number(n);
            auto* chip = new KitChip(Tr3::untranslated(label), {}, s.accent, KitChip::Look::outline);
            chip->setObjectName(QStringLiteral("stockFiltersStatus_") + (s.key.isEmpty() ? QStringLiteral("all") : s.key));
            chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Tapping the selected chip again stores the same key, so it doesn't clear the status.
            // The "all" chip does that, with its empty key.
            connect(chip, &CorvantaTapBox::clicked, this, [this, key = s.key] {
                f_.stock = key;
                refresh();
            });
            statusChips_ << chip;
            cards << chip;
        }
        col->addWidget(new AdaptiveWrapGrid(cards, 150, 10, 10));

        col->addWidget(sectionTitle(Tr3("StockFiltersSheet", "Catégorie & marque")));
        CorvantaSelectFieldBase::Look cat;
        cat.label = Tr3("StockFiltersSheet", "Catégorie").text();
        cat.sheetTitle = Tr3("StockFiltersSheet", "Choisir une catégorie").text();
        // Search is offered from 9 categories on. The added "all" entry is not counted.
        cat.searchable = meta.categories.size() > 8;
        cat.accentColor = CorvantaRole::color(CorvantaRole::accent);
        auto* category = new CorvantaSelectField<qint64>(
            cat, stockFiltersOptions(Tr3("StockFiltersSheet", "Toutes les catégories"), meta.categories, LucideIcons::folder),
            f_.categoryId, [this](qint64 v) {
                f_.categoryId = v;
                refresh();
            });
        category->setObjectName(QStringLiteral("stockFiltersCategory"));
        CorvantaSelectFieldBase::Look brand;
        brand.label = Tr3("StockFiltersSheet", "Marque").text();
        brand.sheetTitle = Tr3("StockFiltersSheet", "Choisir une marque").text();
        brand.searchable = meta.brands.size() > 8;
        brand.accentColor = CorvantaRole::color(CorvantaRole::catalogueSky);
        auto* brandField = new CorvantaSelectField<qint64>(
            brand, stockFiltersOptions(Tr3("StockFiltersSheet", "Toutes les marques"), meta.brands, LucideIcons::tag),
            f_.brandId, [this](qint64 v) {
                f_.brandId = v;
                refresh();
            });
        brandField->setObjectName(QStringLiteral("stockFiltersBrand"));
        col->addWidget(category);
        col->addWidget(brandField);

        // With one shop or none there is nothing to choose and the field is not built. f_.shopId
        // then keeps the value the caller passed, and is still counted and returned.
        const QList<QJsonObject> shops = stockAccessibleShops(meta);
        if (shops.size() > 1) {
            col->addWidget(sectionTitle(Tr3("StockFiltersSheet", "Boutique")));
            CorvantaSelectFieldBase::Look shop;
            shop.label = Tr3("StockFiltersSheet", "Point de vente").text();
            shop.sheetTitle = Tr3("StockFiltersSheet", "Choisir une boutique").text();
            shop.accentColor = CorvantaPalette::color(CorvantaPalette::violet500);
            auto* shopField = new CorvantaSelectField<qint64>(
                shop, stockFiltersOptions(Tr3("StockFiltersSheet", "Toutes boutiques"), shops, LucideIcons::store), f_.shopId,
                [this](qint64 v) {
                    f_.shopId = v;
                    refresh();
                });
            shopField->setObjectName(QStringLiteral("stockFiltersShop"));
            col->addWidget(shopField);
        }
        col->addStretch();
        auto* reset = new CorvantaButton(Tr3("StockFiltersSheet", "Réinitialiser").text(), CorvantaButton::Look::outlined,
                                         CorvantaRole::color(CorvantaRole::accent));
        reset->setObjectName(QStringLiteral("stockFiltersReset"));
        // Closes at once with default filters, so the controls need no reset of their own.
        connect(reset, &QPushButton::clicked, this, [this] { route_->close(StockFilters{}); });
        apply_ = new CorvantaButton({}, CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
        apply_->setObjectName(QStringLiteral("stockFiltersApply"));
        // Returns the copy as it stands at the click. No control here writes its search text, so
        // that comes back as it was passed in.
        connect(apply_, &QPushButton::clicked, this, [this] { route_->close(f_); });
        col->addWidget(new AdaptiveButtonBar({reset, apply_}, 640, 10));
        // Must come last: it writes to subtitle_, apply_ and the chips, which have to exist by
        // now. It also gives the subtitle and the button their first text.
        refresh();
    }

private:
    static QWidget* sectionTitle(const Tr3& text) {
        auto* t = new CorvantaText(text.text(), CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        return layoutHost(columnLayout({t}, 0, {0, 8, 0, 0}));
    }
    // Called after each change of f_. The select fields are left out, as they get their start
    // value when built and report later choices through their callbacks.
    void refresh() {
        const int n = StockFiltersSheet::activeCount(f_);
        subtitle_->setText(n == 0   ? Tr3("StockFiltersSheet", "Affinez votre inventaire").text()
                           : n == 1 ? Tr3("StockFiltersSheet", "1 filtre actif").text()
                                    : Tr3("StockFiltersSheet", "%1 filtres actifs").arg(n).text());
        apply_->setText(form_ == StockFiltersSheet::Form::inventory ? Tr3("StockFiltersSheet", "Appliquer").text()
                                                                     : StockFiltersSheet::applyLabel(n));
        // At most one chip ends up selected, since the keys differ. A key that is not in the list
        // selects none.
        for (int i = 0; i < statusChips_.size(); ++i) statusChips_[i]->setSelected(stockFiltersStatuses()[i].key == f_.stock);
    }
    CorvantaModalRoute* route_;
    // The working copy: starts as the caller's filters, is changed by the controls and is handed
    // back on apply.
    StockFilters f_;
    StockFiltersSheet::Form form_;
    CorvantaText* subtitle_;
    CorvantaButton* apply_;
    QList<KitChip*> statusChips_;
};

} // namespace

// An id counts only above 0, so the "all" entries add nothing, and the search text is left out.
// Status "low", category 0, brand 7 and shop 3 give 1 + 0 + 1 + 1 = 3.
int StockFiltersSheet::activeCount(const StockFilters& f) {
    return int(!f.stock.isEmpty()) + int(f.categoryId > 0) + int(f.brandId > 0) + int(f.shopId > 0);
}

QString StockFiltersSheet::applyLabel(int n) {
    const QString apply = Tr3("StockFiltersSheet", "Appliquer").text();
    return n > 0 ? apply + QStringLiteral(" (%1)").arg(n) : apply;
}

// The lambda keeps its own copies of the filters, meta and statistics, so it doesn't depend on the
// caller's objects. The inventory page, for one, passes a temporary as meta.
CorvantaModalRoute* StockFiltersSheet::open(QWidget* context, const StockFilters& filters, const StockMeta& meta,
                                            const StockStats& stats, std::function<void(std::optional<StockFilters>)> onResult,
                                            Form form) {
    return Sheet::open<StockFilters>(
        context, Sheet::Kind::picker,
        [filters, meta, stats, form](CorvantaModalRoute* route) -> QWidget* { return new StockFiltersContent(route, filters, meta, stats, form); },
        std::move(onResult));
}
