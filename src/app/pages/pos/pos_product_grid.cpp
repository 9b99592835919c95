#include "app/pages/pos/pos_product_grid.h"

#include "app/kit/image_cache.h"
#include "app/kit/tile_paint.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"
#include "services/values/money.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <utility>
#include <QCoreApplication>

namespace {
constexpr double kEps = CorvantaPosMetrics::stockEpsilon;
} // namespace

QString posStockLabel(std::optional<double> available, const std::optional<QString>& unit, double stock) {
    const QString u = unit && !unit->isEmpty() ? u' ' + *unit : QString();
    if (!(stock > 0)) return QCoreApplication::translate("PosProductGrid", "%1 dispo").arg(QStringLiteral("0") + u);
    const QString s = ProductsFormat::qty(stock);
    if (available && std::abs(*available - stock) > kEps) {
        const QString a = ProductsFormat::qty(*available);
        return QCoreApplication::translate("PosProductGrid", "%1 en stock · reste %2").arg(s + u, a + u);
    }
    return QCoreApplication::translate("PosProductGrid", "%1 dispo").arg(s + u);
}

QString posExpiryBadge(const QJsonValue& days) {
    if (!days.isDouble()) return QCoreApplication::translate("PosProductGrid", "Péremption");
    const double d = days.toDouble();
    if (d < 0) return QCoreApplication::translate("PosProductGrid", "Périmé");
    const QString n = QString::number(static_cast<qint64>(d));
    return QCoreApplication::translate("PosProductGrid", "DLC J%1").arg(n);
}

QString posCardPrice(double salePrice, const QString& symbol) { return Money::text(salePrice, Money::Style::grouped, symbol); }

// ---- Model

PosProductModel::PosProductModel(QObject* parent) : QAbstractListModel(parent) {}

void PosProductModel::setProducts(const PosProductList& products) {
    beginResetModel();
    products_ = products;
    unfiltered_.clear();
    firstKeys_.clear();
    rows_ = rowsFor(query_, categoryId_);
    endResetModel();
}

QVector<int> PosProductModel::rowsFor(const QString& query, std::optional<qint64> categoryId) {
    // Without a search text the rows of a category are always the same: kept,
    // so that emptying the field after a scan costs nothing.
    const qint64 key = categoryId ? *categoryId : std::numeric_limits<qint64>::min();
    const QString text = query.trimmed().toLower();
    if (text.size() == 1) {
        // A handful of keys at most: the digits codes start with, a typed letter.
        constexpr qsizetype kKeptFirstKeys = 16;
        auto it = firstKeys_.constFind({text, key});
        if (it != firstKeys_.constEnd()) return *it;
        if (firstKeys_.size() >= kKeptFirstKeys) firstKeys_.clear();
        return *firstKeys_.insert({text, key}, products_.filter(text, categoryId));
    }
    if (!text.isEmpty()) return products_.filter(query, categoryId);
    auto it = unfiltered_.constFind(key);
    if (it == unfiltered_.constEnd()) it = unfiltered_.insert(key, products_.filter(QString(), categoryId));
    return *it;
}

void PosProductModel::setFilter(const QString& query, std::optional<qint64> categoryId) {
    // The rows always answer query_ and categoryId_: the same ones again is no pass.
    if (query == query_ && categoryId == categoryId_) return;
    query_ = query;
    categoryId_ = categoryId;
    QVector<int> rows = rowsFor(query, categoryId);
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PosProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PosProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const PosProductRecord& p = recordAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return p.name;
    case ProductIdRole: return p.id;
    default: return {};
    }
}

std::optional<double> PosProductModel::availableFor(const PosProductRecord& product) const {
    if (!product.trackStock || !available_) return std::nullopt;
    return available_(product.id);
}

void PosProductModel::availabilityChanged() {
    // Cards read the stock left when painted: only the visible ones need painting
    // again, which the view's viewport update does (a change signal over
    // 100,000 rows would walk them all).
    emit availabilityUpdated();
}

// ---- Delegate

PosProductDelegate::PosProductDelegate(PosProductModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QSize PosProductDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return tile_; }

bool PosProductDelegate::isOutOfStock(const PosProductRecord& product, std::optional<double> available) {
    if (!product.trackStock) return false;
    return available.value_or(product.stock) <= kEps;
}

void PosProductDelegate::prepareGlyphs() {
    static bool prepared = false;
    if (std::exchange(prepared, true)) return;
    QImage scratch(96, 32, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;-+/%()€$£éèêàâçôûüöıİşğ");
    for (const QFont& font : {corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), corvantaBodyFont(CorvantaFontSize::overline), corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold),
                              corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold), corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold)}) {
        p.setFont(font);
        p.drawText(QPointF(0, 20), sample);
    }
    p.setFont(corvantaIconFont(40));
    p.drawText(QPointF(0, 30), lucideGlyph(LucideIcons::package) + lucideGlyph(LucideIcons::imageOff));
}

void PosProductDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.row() >= model_->rowCount()) return;
    const PosProductRecord& product = model_->recordAt(index.row());
    const auto available = model_->availableFor(product);
    const bool tracked = product.trackStock;
    const double stock = product.stock;
    const double effective = available.value_or(stock);
    const bool out = tracked && effective <= kEps;
    const bool low = tracked && !out && effective <= CorvantaPosMetrics::lowStockLimit;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool focused = option.state & QStyle::State_HasFocus;

    QString url = product.imageUrl.trimmed();
    url = url.isEmpty() ? QString() : ApiService::resolveAssetUrl(url);
    KitImageCache& images = KitImageCache::instance();
    const QPixmap* pm = url.isEmpty() ? nullptr : images.pixmap(url);
    const bool failed = !url.isEmpty() && images.hasFailed(url);
    QString name = product.name;
    if (name.isEmpty()) name = QCoreApplication::translate("PosProductGrid", "Produit");
    const QString badge = tracked ? (out ? QStringLiteral("0") : ProductsFormat::qty(effective)) : QString();
    const QString expiry = product.expiryAlert
                               ? posExpiryBadge(product.hasDaysUntilExpiry ? QJsonValue(product.daysUntilExpiry) : QJsonValue())
                               : QString();
    const QString stockLine = tracked ? posStockLabel(available, product.unitLabel, stock) : QString();
    const QString price = posCardPrice(product.salePrice, symbol_);

    // Every text and state the card shows: the same key is the same picture.
    const QChar sep(0x1f);
    const QString key = name + sep + price + sep + badge + sep + expiry + sep + stockLine + sep + url + sep +
                        QString::number(pm ? pm->cacheKey() : 0) + sep + QChar(u'0' + int(failed) + 2 * int(out) + 4 * int(low) +
                                                                               8 * int(tracked) + 16 * int(hovered) + 32 * int(focused)) +
                        sep + QString::number(spacing_);
    tiles_.draw(p, option.rect, key, [&](QPainter* tp, const QRect& tile) {
        const QColor status = CorvantaColors::color(out ? CorvantaPosColors::outOfStock
                                                        : low ? CorvantaPosColors::lowStock : CorvantaPosColors::inStock);
        tp->setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(tile).adjusted(spacing_ / 2.0, spacing_ / 2.0, -spacing_ / 2.0, -spacing_ / 2.0);
        KitTilePaint::CardState look;
        look.hovered = hovered;
        look.focused = focused;
        look.muted = out;
        if (out) look.border = status;
        KitTilePaint::card(tp, card, CorvantaPosMetrics::cardRadius, look);

        const int textBlock = tracked ? 70 : 54;
        const QRectF image = KitTilePaint::picture(tp, card.adjusted(6, 6, -6, -(textBlock)), 12, pm,
                                                   url.isEmpty() || !failed ? LucideIcons::package : LucideIcons::imageOff);
        if (tracked)
            KitTilePaint::badge(tp, image, Qt::TopRightCorner, badge, corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold), status);
        if (product.expiryAlert)
            KitTilePaint::badge(tp, image, Qt::TopLeftCorner, expiry, corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold),
                                CorvantaColors::color(CorvantaPosColors::lowStock));
        if (out) KitTilePaint::veil(tp, image, 12);

        const QRectF text = QRectF(card.left() + 10, image.bottom() + 6, card.width() - 20, textBlock - 10);
        QFont nameFont = corvantaBodyFont(CorvantaFontSize::label, QFont::Bold);
        tp->setFont(nameFont);
        tp->setPen(CorvantaColors::color(CorvantaColors::ink));
        const QFontMetricsF fm(nameFont);
        const bool twoLines = fm.horizontalAdvance(name) > text.width();
        QRectF nameRect(text.left(), text.top(), text.width(), tracked ? fm.height() : fm.height() * (twoLines ? 2 : 1));
        if (!tracked && twoLines)
            tp->drawText(nameRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, name);
        else
            tp->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(name, Qt::ElideRight, text.width()));
        double y = nameRect.bottom() + 2;
        if (tracked) {
            tp->setFont(corvantaBodyFont(CorvantaFontSize::overline));
            tp->setPen(CorvantaColors::color(out ? CorvantaPosColors::outOfStock
                                                 : low ? CorvantaPosColors::lowStock : CorvantaColors::slate));
            tp->drawText(QRectF(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                         tp->fontMetrics().elidedText(stockLine, Qt::ElideRight, static_cast<int>(text.width())));
            y += 16;
        }
        tp->setFont(corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold));
        tp->setPen(CorvantaColors::color(CorvantaColors::indigo));
        tp->drawText(QRectF(text.left(), card.bottom() - 26, text.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, price);
    });
}
