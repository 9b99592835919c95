/*
 * Shows the till's products as a scrolling grid of painted cards. The model filters the product
 * list into rows, the view works out by arithmetic which rows a paint touches, and the delegate
 * draws each of them from the model's record, reusing a picture while what it shows is unchanged.
 * Stock left is worked out from the cart at paint time, so a cart change needs a repaint and not a
 * new set of rows. The view's geometry all rests on one cell size and a column count taken from
 * the viewport's width; painting, hit testing, scrolling and keyboard moves must keep using the
 * same two.
 */
#include "app/pages/pos/pos_product_grid.h"

#include "app/kit/image_cache.h"
#include "app/kit/tile_paint.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"
#include "services/values/money.h"

#include <QHoverEvent>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QPainter>
#include <cmath>
#include <limits>
#include <utility>
#include <QCoreApplication>

namespace {
// Quantities are doubles and lose a little in subtraction, so "nothing left" and "same as the
// stock" are judged within this tolerance.
constexpr double kEps = CorvantaPosMetrics::stockEpsilon;
} // namespace

// With 10 in stock and 3 of them in the cart the label reads "10 en stock · reste 7"; with none in
// the cart, or no available figure, it reads "10 dispo".
QString posStockLabel(std::optional<double> available, const std::optional<QString>& unit, double stock) {
    const QString u = unit && !unit->isEmpty() ? u' ' + *unit : QString();
    // Written as a negation so that a stock that is not a number shows 0 too, like a negative one.
    if (!(stock > 0)) return QCoreApplication::translate("PosProductGrid", "%1 dispo").arg(QStringLiteral("0") + u);
    const QString s = ProductsFormat::qty(stock);
    if (available && std::abs(*available - stock) > kEps) {
        const QString a = ProductsFormat::qty(*available);
        return QCoreApplication::translate("PosProductGrid", "%1 en stock · reste %2").arg(s + u, a + u);
    }
    return QCoreApplication::translate("PosProductGrid", "%1 dispo").arg(s + u);
}

QString posExpiryBadge(const QJsonValue& days) {
    // An alert without a day count still gets a badge, only a general one.
    if (!days.isDouble()) return QCoreApplication::translate("PosProductGrid", "Péremption");
    const double d = days.toDouble();
    if (d < 0) return QCoreApplication::translate("PosProductGrid", "Périmé");
    // The fraction is cut off, not rounded: 2.9 days shows as J2.
    const QString n = QString::number(static_cast<qint64>(d));
    return QCoreApplication::translate("PosProductGrid", "DLC J%1").arg(n);
}

QString posCardPrice(double salePrice, const QString& symbol) { return Money::text(salePrice, Money::Style::grouped, symbol); }

// ---- Model

PosProductModel::PosProductModel(QObject* parent) : QAbstractListModel(parent) {}

void PosProductModel::setProducts(const PosProductList& products) {
    beginResetModel();
    products_ = products;
    // Both caches hold rows of the old list, so they must be emptied before rowsFor() runs; the
    // filter in force is then applied to the new products.
    unfiltered_.clear();
    firstKeys_.clear();
    rows_ = rowsFor(query_, categoryId_);
    endResetModel();
}

// A hit returns a vector that shares its data with the cache, so no rows are copied. The lowest
// qint64 stands for "no category" in the keys, which leaves 0 free to be a real id.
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
        // The seventeenth combination of key and category empties the whole cache instead of
        // evicting one entry; what is still in use is filtered again on its next request.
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
    // Stored before the rows are compared: even when the rows turn out the same, a later
    // setProducts() must filter by the newest text and category.
    query_ = query;
    categoryId_ = categoryId;
    QVector<int> rows = rowsFor(query, categoryId);
    // A reset makes the view drop its current card and selection, so it is spared when another
    // text finds the same products.
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PosProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PosProductModel::data(const QModelIndex& index, int role) const {
    // An index kept from before a filter change may point past the shorter list.
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return nameAt(index.row());
    case ProductIdRole: return recordAt(index.row()).id;
    default: return {};
    }
}

// No value means there is nothing to count: the product's stock is not tracked, or no cart is
// connected. Otherwise a stock of 10 with cart lines of 2 and 1.5 gives 6.5, and the result may
// fall below zero. The whole cart is walked for each card painted.
std::optional<double> PosProductModel::availableFor(const PosProductRecord& product) const {
    if (!product.trackStock || !cart_) return std::nullopt;
    // As the till counts what is left: each line of the product taken off in cart order.
    double left = product.stock;
    for (const QJsonObject& line : cart_())
        if (PosCart::readInt(line.value(u"product_id")) == product.id) left -= ProductsParse::decimal(line.value(u"quantity"));
    return left;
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

// Without an available figure the product's own stock decides, the same rule paint() applies to
// its cards.
bool PosProductDelegate::isOutOfStock(const PosProductRecord& product, std::optional<double> available) {
    if (!product.trackStock) return false;
    return available.value_or(product.stock) <= kEps;
}

// Draws the usual characters once into a throwaway image, so that the fonts are loaded and their
// glyphs made before the first cards need them. Later calls return at once.
void PosProductDelegate::prepareGlyphs() {
    static bool prepared = false;
    if (std::exchange(prepared, true)) return;
    QImage scratch(96, 32, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;-+/%()€$£éèêàâçôûüöıİşğ");
    // These are the text fonts paint() uses; a size or weight added there belongs in this list
    // too, or its glyphs are first made during a paint.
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
    // Out of stock wins over low stock, so a card is never both.
    const bool low = tracked && !out && effective <= CorvantaPosMetrics::lowStockLimit;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool focused = option.state & QStyle::State_HasFocus;

    QString url = model_->imageUrlAt(index.row()).trimmed();
    url = url.isEmpty() ? QString() : ApiService::resolveAssetUrl(url);
    KitImageCache& images = KitImageCache::instance();
    // The pointer may be null with a URL present; the card is then drawn with an icon in place of
    // the picture.
    const QPixmap* pm = url.isEmpty() ? nullptr : images.pixmap(url);
    const bool failed = !url.isEmpty() && images.hasFailed(url);
    QString name = model_->nameAt(index.row());
    if (name.isEmpty()) name = QCoreApplication::translate("PosProductGrid", "Produit");
    const QString badge = tracked ? (out ? QStringLiteral("0") : ProductsFormat::qty(effective)) : QString();
    const QString expiry = product.expiryAlert
                               ? posExpiryBadge(product.hasDaysUntilExpiry ? QJsonValue(product.daysUntilExpiry) : QJsonValue())
                               : QString();
    const QString stockLine = tracked ? posStockLabel(available, model_->unitLabelAt(index.row()), stock) : QString();
    const QString price = posCardPrice(product.salePrice, symbol_);

    // Every text and state the card shows: the same key and look are the same
    // picture. A product's pictures of what it no longer shows go.
    const QChar sep(0x1f);
    // Whatever the drawing code below reads has to be in this key, in the look or in the tile's
    // size, or an outdated picture would be shown. The separator keeps neighbouring texts apart,
    // since "1" and "23" would otherwise equal "12" and "3". The pixmap's cache key changes the
    // card once its image arrives. The flags add up to one character: low and tracked give 4 + 8 =
    // 12, which no other combination gives.
    const QString key = name + sep + price + sep + badge + sep + expiry + sep + stockLine + sep + url + sep +
                        QString::number(pm ? pm->cacheKey() : 0) + sep + QChar(u'0' + int(failed) + 2 * int(out) + 4 * int(low) +
                                                                               8 * int(tracked)) +
                        sep + QString::number(spacing_);
    // Hover and focus stay out of the main key because they change the look of a card, not the
    // product's content.
    const QString look(QChar(u'0' + int(hovered) + 2 * int(focused)));
    // Everything inside is placed relative to the tile rectangle handed in, not to option.rect.
    tiles_.draw(p, option.rect, product.id, key, look, [&](QPainter* tp, const QRect& tile) {
        const QColor status = CorvantaColors::color(out ? CorvantaPosColors::outOfStock
                                                        : low ? CorvantaPosColors::lowStock : CorvantaPosColors::inStock);
        tp->setRenderHint(QPainter::Antialiasing);
        // Each card gives up half the spacing on every side, so a spacing of 12 leaves 6 + 6
        // between two neighbours.
        const QRectF card = QRectF(tile).adjusted(spacing_ / 2.0, spacing_ / 2.0, -spacing_ / 2.0, -spacing_ / 2.0);
        KitTilePaint::CardState look;
        look.hovered = hovered;
        look.focused = focused;
        look.muted = out;
        if (out) look.border = status;
        KitTilePaint::card(tp, card, CorvantaPosMetrics::cardRadius, look);

        // A tracked product needs room for its stock line; the picture gets what is left. In a
        // card 200 high that is 200 - 6 - 70 = 124 when tracked, and 140 otherwise.
        const int textBlock = tracked ? 70 : 54;
        // The crossed-out image icon is for a picture that failed to load; a product without one,
        // or one still loading, gets the package icon.
        const QRectF image = KitTilePaint::picture(tp, card.adjusted(6, 6, -6, -(textBlock)), 12, pm,
                                                   url.isEmpty() || !failed ? LucideIcons::package : LucideIcons::imageOff);
        if (tracked)
            KitTilePaint::badge(tp, image, Qt::TopRightCorner, badge, corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold), status);
        if (product.expiryAlert)
            KitTilePaint::badge(tp, image, Qt::TopLeftCorner, expiry, corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold),
                                CorvantaColors::color(CorvantaPosColors::lowStock));
        // Drawn after the badges, so the order decides that the veil lies over them and not under.
        if (out) KitTilePaint::veil(tp, image, 12);

        const QRectF text = QRectF(card.left() + 10, image.bottom() + 6, card.width() - 20, textBlock - 10);
        QFont nameFont = corvantaBodyFont(CorvantaFontSize::label, QFont::Bold);
        tp->setFont(nameFont);
        tp->setPen(CorvantaColors::color(CorvantaColors::ink));
        const QFontMetricsF fm(nameFont);
        const bool twoLines = fm.horizontalAdvance(name) > text.width();
        // The stock line takes the place of a second name line: a tracked product's name is cut to
        // one line, an untracked one may wrap onto two.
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
        // Placed from the card's bottom and not below the name, so prices line up across a row
        // whatever the length of the names.
        tp->drawText(QRectF(text.left(), card.bottom() - 26, text.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, price);
    });
}

// ---- Grid view

PosProductGridView::PosProductGridView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    // The scroll bar must count pixels, because verticalOffset() uses its value directly as a
    // distance.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The grid size comes first, then the delegate's size hint. The 1 by 1 fallback keeps the
// divisions by width and height elsewhere from dividing by zero before either is set.
QSize PosProductGridView::cell() const {
    const QSize grid = gridSize();
    if (grid.isValid() && !grid.isEmpty()) return grid;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize hint = model() && itemDelegate() ? itemDelegate()->sizeHint(option, QModelIndex()) : QSize();
    return hint.isValid() && !hint.isEmpty() ? hint : QSize(1, 1);
}

// A viewport 500 wide with cells of 160 has 3 columns and an empty strip of 20 at the right. A
// viewport narrower than one cell still counts one column.
int PosProductGridView::columns() const { return std::max(1, viewport()->width() / cell().width()); }

int PosProductGridView::count() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QRect PosProductGridView::cellOf(int row) const {
    const QSize c = cell();
    const int cols = columns();
    return {(row % cols) * c.width(), (row / cols) * c.height(), c.width(), c.height()};
}

int PosProductGridView::verticalOffset() const { return verticalScrollBar()->value(); }

QRect PosProductGridView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= count()) return {};
    return cellOf(index.row()).translated(0, -verticalOffset());
}

QModelIndex PosProductGridView::indexAt(const QPoint& point) const {
    const QSize c = cell();
    const int x = point.x(), y = point.y() + verticalOffset();
    // The strip right of the last column belongs to no card; without this check a point there
    // would hit the first card of the next line.
    if (x < 0 || y < 0 || x >= columns() * c.width()) return {};
    const qint64 row = qint64(y / c.height()) * columns() + x / c.width();
    return row < count() ? model()->index(int(row), 0, rootIndex()) : QModelIndex();
}

// The targets are not limited here: the scroll bar clamps them to its range.
void PosProductGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect r = visualRect(index);
    if (!r.isValid()) return;
    const int h = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop: bar->setValue(bar->value() + r.top()); break;
    // QRect's bottom is the last pixel inside it, hence the added 1.
    case PositionAtBottom: bar->setValue(bar->value() + r.bottom() + 1 - h); break;
    case PositionAtCenter: bar->setValue(bar->value() + r.center().y() - h / 2); break;
    // A card already in view moves nothing. One taller than the viewport stops at its top: top 40,
    // bottom 639 and height 300 scroll by min(40, 340) = 40.
    case EnsureVisible:
        if (r.top() < 0) bar->setValue(bar->value() + r.top());
        else if (r.bottom() >= h) bar->setValue(bar->value() + std::min(r.top(), r.bottom() + 1 - h));
        break;
    }
}

// The base class still refreshes the geometries and the viewport, which is what brings the scroll
// range up to date with the rows.
void PosProductGridView::doItemsLayout() {
    // Nothing to place: the list view's own layout would walk every row.
    QAbstractItemView::doItemsLayout();
}

void PosProductGridView::updateGeometries() {
    const int cols = columns();
    // Rounds up, so a partly filled last line counts: 10 products in 3 columns make (10 + 2) / 3 =
    // 4 lines. The sums are 64-bit so that a long list cannot overflow before the clamp.
    const qint64 lines = (qint64(count()) + cols - 1) / cols;
    const qint64 height = lines * cell().height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, int(std::clamp<qint64>(height - viewport()->height(), 0, std::numeric_limits<int>::max())));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void PosProductGridView::resizeEvent(QResizeEvent* event) {
    // The columns follow the width at once; there is no layout to wait for.
    QAbstractItemView::resizeEvent(event);
}

void PosProductGridView::scrollContentsBy(int dx, int dy) {
    // Moves the pixels already shown, so only the strip that comes into view has to be painted.
    viewport()->scroll(dx, dy);
}

QModelIndex PosProductGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int n = count();
    if (n == 0) return {};
    const int cols = columns();
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model()->index(0, 0, rootIndex());
    const int row = current.row();
    // A page is the number of whole lines in view times the columns: a height of 650 with cells of
    // 200 and 3 columns moves by 9 cards.
    const int page = std::max(1, viewport()->height() / cell().height()) * cols;
    int to = row;
    switch (action) {
    case MoveLeft:
    case MovePrevious: to = row - 1; break;
    case MoveRight:
    case MoveNext: to = row + 1; break;
    case MoveUp: to = row - cols; break;
    // If no card stands straight below but there is still a shorter last line, the cursor goes to
    // the last card: with 10 cards in 4 columns, row 6 goes to row 9. On the last line it stays.
    case MoveDown: to = row + cols < n ? row + cols : (row / cols < (n - 1) / cols ? n - 1 : row); break;
    case MovePageUp: to = row - page; break;
    case MovePageDown: to = row + page; break;
    case MoveHome: to = 0; break;
    case MoveEnd: to = n - 1; break;
    }
    // Up from the first line stays put; the clamp below would send it to the first card instead.
    if (action == MoveUp && to < 0) to = row;
    return model()->index(std::clamp(to, 0, n - 1), 0, rootIndex());
}

void PosProductGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    if (!selectionModel()) return;
    const QSize c = cell();
    const int cols = columns(), n = count();
    // The rectangle comes in viewport coordinates, while the cells are counted over the whole
    // content.
    const QRect r = rect.normalized().translated(0, verticalOffset());
    QItemSelection selection;
    const int firstCol = std::max(0, r.left() / c.width()), lastCol = std::min(cols - 1, r.right() / c.width());
    // Each line gives a range of its own: a rectangle over columns 1 and 2 of the first two lines,
    // in a grid of 4, selects rows 1 to 2 and 5 to 6, not what lies between.
    for (int line = std::max(0, r.top() / c.height()); line <= r.bottom() / c.height(); ++line) {
        const int from = line * cols + firstCol, to = std::min(n - 1, line * cols + lastCol);
        if (from >= n) break;
        if (from <= to) selection.select(model()->index(from, 0, rootIndex()), model()->index(to, 0, rootIndex()));
    }
    // Applied even when no card was touched, so that flags asking to clear still drop the old
    // selection.
    selectionModel()->select(selection, flags);
}

QRegion PosProductGridView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    // This is -1 when the corner falls in the empty strip or after the last card.
    const int lastVisible = indexAt({viewport()->width() - 1, viewport()->height() - 1}).row();
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QRect r = visualRect(model()->index(row, 0, rootIndex()));
            if (r.bottom() < 0) continue;
            // Rows only get lower from here, so a selection of the whole catalogue is not walked
            // to its end.
            if (r.top() > viewport()->height() && (lastVisible < 0 || row > lastVisible)) break;
            region += r;
        }
    return region;
}

// The hovered card is remembered here because paintEvent() sets the hover state itself. The event
// still goes on to the list view for its own handling.
bool PosProductGridView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: hovered_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
    case QEvent::HoverLeave:
    case QEvent::Leave: hovered_ = QModelIndex(); break;
    default: break;
    }
    return QListView::viewportEvent(event);
}

void PosProductGridView::paintEvent(QPaintEvent* event) {
    const int n = count();
    if (n == 0 || !itemDelegate()) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize c = cell();
    const int cols = columns(), offset = verticalOffset();
    const QRect area = event->rect();
    const bool focus = hasFocus() || viewport()->hasFocus();
    const QModelIndex current = currentIndex();
    const QStyle::State base = option.state;
    // Only the lines the repaint area touches are visited. With cells 200 high, 3 columns, an
    // offset of 250 and an area from 0 to 599, that is rows 3 to 14.
    const qint64 first = qint64(std::max(0, area.top() + offset) / c.height()) * cols;
    const qint64 last = std::min<qint64>(n - 1, qint64((area.bottom() + offset) / c.height() + 1) * cols - 1);
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(int(row), 0, rootIndex());
        option.rect = cellOf(int(row)).translated(0, -offset);
        // The line arithmetic ignores the width, so cards beside a narrow repaint area are dropped
        // here.
        if (!option.rect.intersects(area)) continue;
        // One option object serves all cards; without starting from the base state, one card's
        // selection or focus would carry over to the next.
        option.state = base;
        if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (focus && index == current) option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hovered_);
        itemDelegate()->paint(&painter, option, index);
    }
}
