/*
 * Turns the text of a scan into an outcome for the till: a sale to open, a product with or without
 * a variant, a text to search for, or a message. The lookups trim the text and ask the catalogue,
 * where a position below zero means no match. Resolving a code tries the sale document first, then
 * the exact product, and uses the partial match only to choose between a search and a "not found"
 * message. The result goes to a callback, which runs before the call returns unless a variant has
 * to be picked; then it waits for the sheet.
 */
#include "app/pages/pos/pos_scan_helper.h"

#include "app/kit/kit_card.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/navigation/scan_query_helper.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/pos/pos_cart.h"
#include "services/values/money.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QCoreApplication>

namespace {
// Numbers are written with up to 15 significant digits, so a name stored as the number 12345678901
// reads "12345678901" and not in exponent form. Null, a missing key, an array or an object gives
// an empty string, which callers treat as no value.
QString fieldText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}
} // namespace

// The catalogue gets both the trimmed text and the form ScanQueryHelper derives from it. Blank
// input stops here with -1 and is not looked up.
int PosScanHelper::findExactIndex(const PosProductList& products, const QString& scanned) {
    const QString raw = scanned.trimmed();
    if (raw.isEmpty()) return -1;
    return products.findExact(raw, ScanQueryHelper::fromScannedValue(raw));
}

int PosScanHelper::findFuzzyIndex(const PosProductList& products, const QString& scanned) {
    const QString raw = scanned.trimmed();
    if (raw.isEmpty()) return -1;
    return products.findFuzzy(raw, ScanQueryHelper::fromScannedValue(raw));
}

// The partial pass runs only when the exact one finds nothing, so an exact match wins over a
// partial one.
std::optional<QJsonObject> PosScanHelper::findProduct(const PosProductList& products, const QString& scanned) {
    int i = findExactIndex(products, scanned);
    if (i < 0) i = findFuzzyIndex(products, scanned);
    return i < 0 ? std::nullopt : std::optional<QJsonObject>(products.at(i));
}

std::optional<QJsonObject> PosScanHelper::findProduct(const QList<QJsonObject>& products, const QString& scanned) {
    return findProduct(PosProductList::fromObjects(products), scanned);
}

// The position found in the temporary catalogue is used on the caller's own list, so this relies
// on fromObjects keeping one entry per object in the same order.
std::optional<QJsonObject> PosScanHelper::findExactProduct(const QList<QJsonObject>& products, const QString& scanned) {
    const int i = findExactIndex(PosProductList::fromObjects(products), scanned);
    return i < 0 ? std::nullopt : std::optional<QJsonObject>(products[i]);
}

std::optional<QJsonObject> PosScanHelper::findFuzzyProduct(const QList<QJsonObject>& products, const QString& scanned) {
    const int i = findFuzzyIndex(PosProductList::fromObjects(products), scanned);
    return i < 0 ? std::nullopt : std::optional<QJsonObject>(products[i]);
}

void PosScanHelper::resolveScannedCode(QWidget* context, const QString& currencySymbol,
                                       const PosProductList& products, const QString& codeIn,
                                       std::function<void(PosScanResolveResult)> done) {
    const QString code = codeIn.trimmed();
    PosScanResolveResult r;
    if (code.isEmpty()) {
        r.message = QString();
        return done(r);
    }
    // Tested before the products, so a sale's code is not looked up as a product. A document of
    // another kind, or with an id of 0 or less, goes on to the product lookup.
    if (const auto doc = ScanQueryHelper::parseCorvantaDocument(code); doc && doc->kind == u"sale" && doc->id > 0) {
        r.isSaleDocument = true;
        r.saleId = doc->id;
        return done(r);
    }
    const int exact = findExactIndex(products, code);
    const auto product = exact < 0 ? std::nullopt : std::optional<QJsonObject>(products.at(exact));
    if (!product) {
        // A partial match is never sold blindly: the cashier picks it in the grid.
        if (findFuzzyIndex(products, code) >= 0) r.searchText = code;
        else r.message = QCoreApplication::translate("PosScanHelper", "Produit introuvable");
        return done(r);
    }
    // Checked before the variants, so a recalled product does not open the chooser.
    if (ProductsParse::flag(product->value(u"is_recalled"))) {
        r.message = QCoreApplication::translate("PosScanHelper", "Produit rappelé — vente interdite");
        return done(r);
    }
    const QJsonArray variants = product->value(u"variants").toArray();
    // A product of type "variable" whose variants are missing or empty skips the chooser and is
    // returned without a variant id.
    if (fieldText(product->value(u"type")) == u"variable" && !variants.isEmpty()) {
        const QString name = fieldText(product->value(u"name"));
        const QString title = name.isEmpty() ? QCoreApplication::translate("PosScanHelper", "Choisir une variante")
                                             : name;
        const QJsonObject p = *product;
        // The callback and the product are captured by value, because the answer can come after
        // this function has returned.
        pickVariant(context, title, p, currencySymbol, [done, p](std::optional<qint64> id) {
            PosScanResolveResult out;
            // A dismissed sheet and an unreadable id (0) end alike: no product, and a message that
            // is set but empty.
            if (!id || *id < 1) {
                out.message = QString();
                return done(out);
            }
            out.product = p;
            out.variantId = id;
            done(out);
        });
        return;
    }
    r.product = product;
    done(r);
}

void PosScanHelper::pickVariant(QWidget* context, const QString& title, const QJsonObject& product,
                                const QString& currencySymbol, std::function<void(std::optional<qint64>)> done) {
    const QJsonArray variants = product.value(u"variants").toArray();
    Sheet::open<qint64>(
        context, Sheet::Kind::picker, posSheetPresentation(CorvantaPosSheetMetrics::inputSheetMaxWidth),
        [=](CorvantaModalRoute* route) -> QWidget* {
            SheetFrame::Options o;
            o.name = QStringLiteral("posVariantSheet");
            o.title = Tr3::untranslated(title);
            o.icon = LucideIcons::package;
            auto* frame = new SheetFrame(o, route);
            frame->bodyColumn()->setSpacing(CorvantaSpace::sm);
            int row = 0;
            for (const auto& v : variants) {
                const QJsonObject variant = v.toObject();
                auto* tile = new KitCard(nullptr, CorvantaKitRadii::tile);
                tile->setObjectName(QStringLiteral("posVariantRow%1").arg(row++));
                const QString name = fieldText(variant.value(u"name"));
                auto* label = new CorvantaText(name.isEmpty() ? QCoreApplication::translate("PosScanHelper", "Variante") : name,
                                               corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold),
                                               CorvantaRole::color(CorvantaRole::textPrimary));
                const qint64 id = ProductsParse::id(variant.value(u"id"));
                // The price is worked out from the whole product and the variant's id, not read
                // from the variant's own map here.
                auto* price = new CorvantaText(
                    Money::text(PosPricing::listedUnitPrice(product, id), Money::Style::grouped, currencySymbol),
                    corvantaBodyFont(CorvantaFontSize::label), CorvantaRole::color(CorvantaRole::textMuted));
                price->setObjectName(QStringLiteral("posVariantPrice"));
                tile->setLayout(columnLayout({label, price}, 2, {14, 10, 14, 10}));
                // The tap closes the sheet with this id, which becomes the value handed to the
                // callback.
                tile->setOnTap([frame, id] { frame->closeWith(id); });
                frame->addToBody(tile);
            }
            return frame;
        },
        std::move(done));
}
