/*
 * Reads a product's stock out of its JSON map and presents it as a badge or a row of chips.
 * Parsing happens once; afterwards the struct is only read. The quantity for the selected shop is
 * picked first, then graded against zero and the alert threshold to get a colour or label. The
 * chip panel draws the rows that the snapshot assembles, while the badge works from the selected
 * quantity alone. A product without tracked stock short-circuits each of these steps to a neutral
 * answer.
 */
#include "app/pages/purchasing/purchase_stock_snapshot.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/products/products_parse.h"

#include <QJsonArray>
#include <cmath>
#include <QCoreApplication>

namespace {
constexpr QRgb kSnapshotGrey = CorvantaPalette::slate500;
constexpr QRgb kSnapshotRed = CorvantaPalette::red600;
constexpr QRgb kSnapshotAmber = CorvantaPalette::amber600;
constexpr QRgb kSnapshotGreen = CorvantaPalette::emerald600;
constexpr QRgb kSnapshotBlue = CorvantaPalette::blue600;

// A shop id as the snapshot reads it: an integer, a truncated number, a text parsed as an integer, else 0.
qint64 snapshotShopId(const QJsonValue& v) {
    // The number 3.9 gives 3, but the text "3.9" gives 0, because toLongLong rejects a text that
    // is not wholly an integer.
    if (v.isDouble()) return qint64(std::trunc(v.toDouble()));
    if (v.isString()) return v.toString().trimmed().toLongLong();
    return 0;
}
} // namespace

PurchaseStockSnapshot PurchaseStockSnapshot::fromProduct(const QJsonObject& p) {
    PurchaseStockSnapshot s;
    s.trackStock = ProductsParse::flag(p.value(u"track_stock"));
    s.stockQuantity = ProductsParse::decimal(p.value(u"stock_quantity"));
    s.stockMin = ProductsParse::integer(p.value(u"stock_min"));
    s.alertStock = ProductsParse::flag(p.value(u"alert_stock"));
    const QJsonValue list = p.value(u"stock_by_shop");
    // A missing, non-array or empty list takes the else branch, where the product's total stands
    // in as the global quantity.
    if (list.isArray() && !list.toArray().isEmpty()) {
        bool globalFound = false;
        for (const QJsonValue& v : list.toArray()) {
            if (!v.isObject()) continue;
            const QJsonObject e = v.toObject();
            const QJsonValue shop = e.value(u"shop_id");
            // An entry is global when is_global is a real boolean true, even if it names a shop,
            // or when it has no shop_id. If several are global, the last one's quantity stays.
            if ((e.value(u"is_global").isBool() && e.value(u"is_global").toBool()) || shop.isUndefined() || shop.isNull()) {
                s.globalQuantity = ProductsParse::decimal(e.value(u"quantity"));
                s.hasGlobal = globalFound = true;
                continue;
            }
            const qint64 id = snapshotShopId(shop);
            // Dropping ids below 1 keeps byShop consistent with qtyAtShop, which treats such an id
            // as no shop chosen.
            if (id < 1) continue;
            const double q = ProductsParse::decimal(e.value(u"quantity"));
            bool replaced = false;
            // A repeated shop overwrites its quantity but keeps its first position: shops 3, 7, 3
            // with 5, 2, 9 end as 3 with 9, then 7 with 2. This keeps each id unique in byShop.
            for (auto& entry : s.byShop)
                if (entry.first == id) {
                    entry.second = q;
                    replaced = true;
                }
            if (!replaced) s.byShop << qMakePair(id, q);
        }
        // A list whose entries were all skipped counts as no list. Once one shop was read without
        // a global entry, hasGlobal stays false, so a shop outside the list reads 0 instead of the
        // total.
        if (!globalFound && s.byShop.isEmpty()) {
            s.hasGlobal = true;
            s.globalQuantity = s.stockQuantity;
        }
    } else {
        s.hasGlobal = true;
        s.globalQuantity = s.stockQuantity;
    }
    return s;
}

// A shop missing from byShop falls back to the global quantity. With shop 3 at 4 and a global 10,
// shop 3 gives 4 and shop 8 gives 10; without a global entry shop 8 gives 0.
double PurchaseStockSnapshot::qtyAtShop(std::optional<qint64> shop) const {
    if (!trackStock) return 0;
    if (!shop || *shop < 1) return stockQuantity;
    for (const auto& e : byShop)
        if (e.first == *shop) return e.second;
    return hasGlobal ? globalQuantity : 0;
}

// The zero test comes first, so an empty stock is red even with a threshold set. With alerts on
// and a minimum of 5, 0 is red, 5 is amber and 5.5 is green; with alerts off, 1 is already green.
QRgb PurchaseStockSnapshot::statusColor(double q) const {
    if (!trackStock) return kSnapshotGrey;
    if (q <= 0) return kSnapshotRed;
    if (alertStock && stockMin > 0 && q <= double(stockMin)) return kSnapshotAmber;
    return kSnapshotGreen;
}

// Repeats the tests of statusColor in the same order; change both together or the text and colour
// will disagree.
QString PurchaseStockSnapshot::statusLabel(double q) const {
    if (!trackStock) return QCoreApplication::translate("PurchaseStockSnapshot", "Stock non suivi");
    if (q <= 0) return QCoreApplication::translate("PurchaseStockSnapshot", "Rupture");
    if (alertStock && stockMin > 0 && q <= double(stockMin)) return QCoreApplication::translate("PurchaseStockSnapshot", "Stock bas");
    return QCoreApplication::translate("PurchaseStockSnapshot", "En stock");
}

QString PurchaseStockSnapshot::fmtQty(double q) {
    // The tolerance lets a sum such as 2.9999999999 print as "3".
    if (std::fabs(q - std::round(q)) < 1e-9) return QString::number(qint64(std::llround(q)));
    QString t = QString::number(q, 'f', 2);
    while (t.endsWith(u'0')) t.chop(1);
    // Needed when rounding to two decimals leaves only zeros: 4.001 becomes "4.00", then "4.",
    // then "4".
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

QString PurchaseStockSnapshot::shopLabel(qint64 shopId, const QList<QJsonObject>& shops) {
    for (const QJsonObject& s : shops) {
        // Ids are read the same way as in fromProduct, so a shop listed as "3" still matches an
        // entry stored as 3. A match with an empty name does not end the search; the generic label
        // is used if no later one has a name.
        if (snapshotShopId(s.value(u"id")) != shopId) continue;
        const QJsonValue n = s.value(u"name");
        const QString name = n.isString() ? n.toString() : (n.isDouble() ? QString::number(n.toDouble()) : QString());
        if (!name.isEmpty()) return QCoreApplication::translate("PurchaseStockSnapshot", "Stock %1").arg(name);
    }
    return QCoreApplication::translate("PurchaseStockSnapshot", "Stock boutique");
}

// With a total of 10, shop 3 chosen at 4, a minimum of 5 and 6 planned, the quantities read 10, 4,
// 5 and 10. Without a chosen shop, each shop and then the global stock get their own row.
QList<PurchaseStockRow> PurchaseStockSnapshot::infoRows(std::optional<qint64> shop, const QList<QJsonObject>& shops, double planned) const {
    if (!trackStock) return {{kSnapshotGrey, QCoreApplication::translate("PurchaseStockSnapshot", "Suivi stock"), QCoreApplication::translate("PurchaseStockSnapshot", "Désactivé")}};
    QList<PurchaseStockRow> rows{{statusColor(stockQuantity), QCoreApplication::translate("PurchaseStockSnapshot", "Stock total"), fmtQty(stockQuantity)}};
    const bool chosen = shop && *shop >= 1;
    if (!chosen) {
        for (const auto& e : byShop) rows << PurchaseStockRow{statusColor(e.second), shopLabel(e.first, shops), fmtQty(e.second)};
        if (hasGlobal) rows << PurchaseStockRow{statusColor(globalQuantity), QCoreApplication::translate("PurchaseStockSnapshot", "Stock global"), fmtQty(globalQuantity)};
    } else {
        const double q = qtyAtShop(shop);
        rows << PurchaseStockRow{statusColor(q), shopLabel(*shop, shops), fmtQty(q)};
    }
    if (stockMin > 0) rows << PurchaseStockRow{std::nullopt, QCoreApplication::translate("PurchaseStockSnapshot", "Seuil alerte"), fmtQty(double(stockMin))};
    if (planned > 0) {
        // The planned quantity is added to the chosen shop's stock, or to the total when no shop
        // is chosen, so the result matches the scope of the rows above it.
        const double base = chosen ? qtyAtShop(shop) : stockQuantity;
        rows << PurchaseStockRow{kSnapshotBlue, QCoreApplication::translate("PurchaseStockSnapshot", "Après commande"), fmtQty(base + planned)};
    }
    return rows;
}

QWidget* purchaseStockBadge(const PurchaseStockSnapshot& s, std::optional<qint64> shop) {
    const double q = s.qtyAtShop(shop);
    const QColor c = QColor::fromRgba(s.trackStock ? s.statusColor(q) : kSnapshotGrey);
    // The icon depends only on the quantity being above zero, so low stock keeps the package icon
    // and shows in the colour alone.
    const char32_t icon = !s.trackStock ? LucideIcons::eyeOff : (q > 0 ? LucideIcons::package : LucideIcons::alertTriangle);
    const QString text = s.trackStock ? QCoreApplication::translate("PurchaseStockSnapshot", "Stock : ") + PurchaseStockSnapshot::fmtQty(q) : QCoreApplication::translate("PurchaseStockSnapshot", "Stock non suivi");
    QColor fill = c, border = c;
    fill.setAlphaF(0.12);
    border.setAlphaF(0.30);
    auto* box = new CorvantaBox(CorvantaDecoration::filled(fill, 8).withBorder(border, 1));
    box->setObjectName(QStringLiteral("purchaseStockBadge"));
    auto* label = new CorvantaText(text, CorvantaType::font(TypeStyle::caption), c);
    label->setObjectName(QStringLiteral("purchaseStockBadgeText"));
    box->setLayout(rowLayout({corvantaIcon(icon, 13, c), layoutSpace(4), label}, 0, {6, 3, 8, 3}));
    // Maximum keeps the badge from being stretched beyond its size hint in a wider layout.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QWidget* purchaseStockPanel(const PurchaseStockSnapshot& s, std::optional<qint64> shop, const QList<QJsonObject>& shops, double planned) {
    QList<QWidget*> chips;
    for (const PurchaseStockRow& r : s.infoRows(shop, shops, planned)) {
        // A row without a colour gets a grey tint here, while its value below uses the primary
        // text colour.
        QColor tint = QColor::fromRgba(r.color.value_or(kSnapshotGrey));
        tint.setAlphaF(0.08);
        auto* chip = new CorvantaBox(CorvantaDecoration::filled(tint, 8));
        chip->setObjectName(QStringLiteral("purchaseStockChip"));
        auto* label = new CorvantaText(r.label, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        auto* value = new CorvantaText(r.value, CorvantaType::font(TypeStyle::bodyStrong),
                                       r.color ? QColor::fromRgba(*r.color) : CorvantaRole::color(CorvantaRole::textPrimary));
        value->setObjectName(QStringLiteral("purchaseStockChipValue"));
        chip->setLayout(columnLayout({label, value}, 0, {8, 4, 8, 4}));
        // Joins the two separate texts so that assistive tools can announce the chip as one
        // phrase.
        chip->setAccessibleName(r.label + QStringLiteral(" : ") + r.value);
        chips << chip;
    }
    return new AdaptiveWrapGrid(chips, 96, 6, 6);
}
