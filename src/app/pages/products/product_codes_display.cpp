/*
 * Shows a product's barcode and QR code as cards, or an empty state when there is nothing to show.
 * rebuild() trims the stored values, lets ProductCodesHelper decide whether the QR code is a
 * picture reference or data, and creates the cards from scratch. A card with a picture reference
 * uses ProductCodesPictureSlot, which asks KitImageCache and builds a drawn view if the picture
 * fails; without one the code is drawn at once. Drawing goes through the optional BarcodeCodec
 * module, and where that is absent the barcode shows as text and the QR view as an icon.
 */
#include "app/pages/products/product_codes_display.h"

#include "app/kit/image_cache.h"
#include "app/kit/kit_card.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/api_service.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/platform/optional_module.h"
#include "plugins/barcode_codec.h"
#include <QCoreApplication>

namespace {
constexpr int kProductCodesBarsHeight = 72;
constexpr int kProductCodesPictureHeight = 64;
constexpr int kProductCodesQrSide = 168;
constexpr int kProductCodesQrMargin = 10;
// Longer input is cut to these lengths before it reaches the codec; the caption under the barcode
// still shows the full text.
constexpr int kProductCodesBarcodeMaxChars = 80;
constexpr int kProductCodesQrMaxChars = 800;
constexpr QRgb kProductCodesDark = CorvantaColors::ink;      // finder patterns and bars
constexpr QRgb kProductCodesModule = CorvantaColors::indigo; // QR data modules

QLabel* productCodesLabel(const QString& text, TypeStyle style, QRgb role, QWidget* parent) {
    QLabel* l = kitLabel(text, CorvantaType::font(style), CorvantaRole::color(role), parent);
    l->setWordWrap(true);
    return l;
}

QLabel* productCodesIcon(char32_t icon, int size, QRgb role, QWidget* parent) {
    QLabel* l = kitLabel(QString::fromUcs4(&icon, 1), corvantaIconFont(size), CorvantaRole::color(role), parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A card of the display, padded as the kit's cards are.
QVBoxLayout* productCodesCard(KitCard* card, const QString& name, int padding) {
    card->setObjectName(name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(padding, padding, padding, padding);
    col->setSpacing(CorvantaSpace::md);
    return col;
}

QWidget* productCodesTitleRow(char32_t icon, const QString& title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(CorvantaSpace::sm);
    h->addWidget(productCodesIcon(icon, 18, CorvantaRole::accent, row));
    h->addWidget(productCodesLabel(title, TypeStyle::bodyStrong, CorvantaRole::textPrimary, row), 1);
    return row;
}

// Bars painted across the whole width.
class ProductCodesBars : public QWidget {
public:
    ProductCodesBars(QList<bool> bars, QWidget* parent) : QWidget(parent), bars_(std::move(bars)) {
        setObjectName(QStringLiteral("productBarcodeBars"));
        setFixedHeight(kProductCodesBarsHeight);
        // Asks for one pixel per module, but for no more than 200, so that a long code does not
        // force a narrow window wider: 95 modules ask for 95 px, 300 modules for 200.
        setMinimumWidth(qMin<int>(bars_.size(), 200));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), CorvantaRole::color(CorvantaRole::surfaceCard));
        // Also keeps the division below from a zero count.
        if (bars_.isEmpty()) return;
        // Modules are stretched to the widget's width: 95 modules on 380 px are 4 px each. The
        // value stays fractional so that the last bar ends at the right edge.
        const double module = double(width()) / bars_.size();
        // The extra 0.05 makes neighbouring dark modules overlap a little, so that a wide bar made
        // of several modules shows no gap at fractional positions.
        for (int i = 0; i < bars_.size(); ++i)
            if (bars_[i]) p.fillRect(QRectF(i * module, 0, module + 0.05, height()), QColor::fromRgba(kProductCodesDark));
    }

private:
    QList<bool> bars_;
};

// The drawn barcode: bars, a dash for no text, or the text itself when it cannot be encoded.
QWidget* productCodesDrawnBarcode(const QString& text, QWidget* parent) {
    const QString cut = text.left(kProductCodesBarcodeMaxChars);
    if (cut.trimmed().isEmpty()) {
        auto* dash = productCodesLabel(QStringLiteral("—"), TypeStyle::body, CorvantaRole::textSubtle, parent);
        dash->setObjectName(QStringLiteral("productBarcodeDash"));
        dash->setAlignment(Qt::AlignCenter);
        return dash;
    }
    // bars() gives none both when the codec refuses the text and when the codec module is absent,
    // so either case ends in the plain text below.
    if (const auto bars = ProductBarcodeSymbol::bars(cut)) return new ProductCodesBars(*bars, parent);
    auto* l = productCodesLabel(cut, TypeStyle::bodyStrong, CorvantaRole::textPrimary, parent);
    l->setObjectName(QStringLiteral("productBarcodeFallback"));
    l->setAlignment(Qt::AlignCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The QR view: modules of the data, or a grey icon when there is no data.
class ProductCodesQrView : public QWidget {
public:
    ProductCodesQrView(const QString& data, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("productQrView"));
        setFixedSize(kProductCodesQrSide, kProductCodesQrSide);
        // Each early return leaves side_ at 0, which paintEvent reads as "draw the icon" and
        // drawsCode() reports as false.
        if (data.isEmpty()) return;
        const auto* codec = OptionalModule::as<BarcodeCodec>(OptionalModule::barcodes);
        const QImage m = codec ? codec->encode(BarcodeKind::qrCode, data.left(kProductCodesQrMaxChars), 0, 1) : QImage();
        // The module grid is stored with a single side length, so an image that is not square is
        // refused.
        if (m.isNull() || m.width() != m.height()) return;
        side_ = m.width();
        modules_.resize(side_ * side_);
        // One pixel of the image is one module, stored row by row: with a side of 25, the module
        // at x 3, y 2 has index 53. Pixels darker than mid-grey count as set.
        for (int y = 0; y < side_; ++y)
            for (int x = 0; x < side_; ++x) modules_[y * side_ + x] = qGray(m.pixel(x, y)) < 128;
    }
    bool drawsCode() const { return side_ > 0; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), CorvantaPalette::color(CorvantaPalette::white));
        if (side_ <= 0) {
            paintCorvantaIcon(p, rect(), LucideIcons::qrCode, 56, CorvantaRole::color(CorvantaRole::textSubtle));
            return;
        }
        // The margin is taken off both sides first: (168 - 20) / 25 gives 5.92 px a module for a
        // side of 25. Denser codes get smaller modules, as the widget's size is fixed.
        const double module = double(kProductCodesQrSide - 2 * kProductCodesQrMargin) / side_;
        // The three 7 by 7 corner squares of a QR code: top left, top right and bottom left. With
        // a side of 25 the right one starts at x 18. The test counts from the image's first pixel,
        // so the encoded image must come without a quiet margin of its own.
        auto finder = [this](int x, int y) {
            return (x < 7 && y < 7) || (x >= side_ - 7 && y < 7) || (x < 7 && y >= side_ - 7);
        };
        for (int y = 0; y < side_; ++y)
            for (int x = 0; x < side_; ++x) {
                // Unset modules need no painting, since the white background already stands for
                // them.
                if (!modules_[y * side_ + x]) continue;
                const QColor c = QColor::fromRgba(finder(x, y) ? kProductCodesDark : kProductCodesModule);
                p.fillRect(QRectF(kProductCodesQrMargin + x * module, kProductCodesQrMargin + y * module, module + 0.05,
                                  module + 0.05),
                           c);
            }
    }

private:
    int side_ = 0;
    QList<bool> modules_;
};

// A backend picture that gives way to a drawn fallback when it cannot load.
class ProductCodesPictureSlot : public QWidget {
public:
    ProductCodesPictureSlot(const QString& reference, QSize box, std::function<QWidget*(QWidget*)> fallback,
                     QWidget* parent)
        : QWidget(parent), url_(ApiService::resolveAssetUrl(reference)), box_(box), fallback_(std::move(fallback)) {
        // The layout and the picture label must exist before the refresh() at the end of the
        // constructor, which uses both.
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("productCodePicture"));
        picture_->setAlignment(Qt::AlignCenter);
        layout_->addWidget(picture_);
        // The cache is shared and reports other pictures too, so the address is compared first.
        // Having this slot as the context ends the connection when a rebuild deletes the slot.
        connect(&KitImageCache::instance(), &KitImageCache::ready, this, [this](const QString& url) {
            if (url == url_) refresh();
        });
        // A picture already in the cache shows at once, without waiting for the signal.
        refresh();
    }

private:
    // Sorts the slot into one of three states. A loaded picture is shown and hides an existing
    // fallback; an empty address or a failed load brings up the fallback; otherwise the load is
    // still pending and the empty label stays until the cache signals.
    void refresh() {
        const QPixmap* pix = url_.isEmpty() ? nullptr : KitImageCache::instance().pixmap(url_);
        if (pix && !pix->isNull()) {
            // The picture is fitted inside the box with its proportions kept, so one side may stay
            // shorter. In the barcode's 1024 by 64 box, a 300 by 100 picture becomes 192 by 64.
            picture_->setPixmap(pix->scaled(box_, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            picture_->show();
            if (fallbackWidget_) fallbackWidget_->hide();
            return;
        }
        const bool failed = url_.isEmpty() || KitImageCache::instance().hasFailed(url_);
        // The fallback is created when first needed and at most once, so repeated signals for a
        // failed address do not stack up widgets.
        if (failed && !fallbackWidget_) {
            picture_->hide();
            fallbackWidget_ = fallback_(this);
            layout_->addWidget(fallbackWidget_, 0, Qt::AlignHCenter);
        }
    }
    QString url_;
    QSize box_;
    std::function<QWidget*(QWidget*)> fallback_;
    QVBoxLayout* layout_;
    QLabel* picture_;
    QWidget* fallbackWidget_ = nullptr;
};

// barcodeText may be empty here, because a picture reference alone is enough for the card. The
// drawn fallback is then a dash and the value label below stays blank.
QWidget* productCodesBarcodeCard(const QString& barcodeText, const QString& pictureRef, QWidget* parent) {
    auto* card = new KitCard(parent);
    QVBoxLayout* col = productCodesCard(card, QStringLiteral("productBarcodeCard"), CorvantaSpace::lg);
    col->addWidget(productCodesTitleRow(LucideIcons::barcode, QCoreApplication::translate("ProductCodesDisplay", "Code-barres"), card));
    if (!pictureRef.isEmpty()) {
        // The box is 16 times as wide as it is high, so the height of 64 is what limits a picture
        // of ordinary barcode proportions.
        col->addWidget(new ProductCodesPictureSlot(
            pictureRef, QSize(16 * kProductCodesPictureHeight, kProductCodesPictureHeight),
            [barcodeText](QWidget* p) { return productCodesDrawnBarcode(barcodeText, p); }, card));
    } else {
        col->addWidget(productCodesDrawnBarcode(barcodeText, card));
    }
    auto* text = productCodesLabel(barcodeText, TypeStyle::bodyStrong, CorvantaRole::textMuted, card);
    text->setObjectName(QStringLiteral("productBarcodeValue"));
    text->setAlignment(Qt::AlignCenter);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // font() returns a copy, so the changed font has to be set back on the label.
    QFont f = text->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    text->setFont(f);
    col->addWidget(text);
    return card;
}

// When picture is set, data comes in empty, because qrDataForRender returns nothing for a picture
// reference. The view behind a failed picture therefore shows its icon.
QWidget* productCodesQrCard(const std::optional<QString>& picture, const QString& data, QWidget* parent) {
    auto* card = new KitCard(parent);
    QVBoxLayout* col = productCodesCard(card, QStringLiteral("productQrCard"), CorvantaSpace::lg);
    col->addWidget(productCodesTitleRow(LucideIcons::qrCode, QStringLiteral("QR code"), card));
    // The code sits on white whatever the theme, so that it scans.
    auto* frame = new KitCard(card, CorvantaShape::control);
    frame->setDecoration(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), CorvantaShape::control)
                             .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    auto* fl = new QVBoxLayout(frame);
    fl->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
    if (picture) {
        fl->addWidget(new ProductCodesPictureSlot(*picture, QSize(kProductCodesQrSide, kProductCodesQrSide),
                                           [data](QWidget* p) { return new ProductCodesQrView(data, p); }, frame));
    } else {
        fl->addWidget(new ProductCodesQrView(data, frame));
    }
    col->addWidget(frame, 0, Qt::AlignHCenter);
    // The caption speaks of encoded data, so it is left out when a picture was given or there is
    // no data to draw.
    if (!picture && !data.isEmpty()) {
        auto* caption = productCodesLabel(QCoreApplication::translate("ProductCodesDisplay", "Données encodées"), TypeStyle::caption, CorvantaRole::textMuted, card);
        caption->setObjectName(QStringLiteral("productQrCaption"));
        caption->setAlignment(Qt::AlignCenter);
        col->addWidget(caption);
    }
    return card;
}

QWidget* productCodesEmptyState(QWidget* parent) {
    auto* box = new KitCard(parent);
    QVBoxLayout* col = productCodesCard(box, QStringLiteral("productCodesEmpty"), CorvantaSpace::xl);
    col->addWidget(productCodesIcon(LucideIcons::qrCode, 40, CorvantaRole::textSubtle, box));
    auto* text = productCodesLabel(QCoreApplication::translate("ProductCodesDisplay", "Aucun code configuré"), TypeStyle::body, CorvantaRole::textMuted, box);
    text->setAlignment(Qt::AlignCenter);
    col->addWidget(text);
    return box;
}

QString productCodesJsonString(const QString& s) {
    // A one-element array gives the standard escaping of the text.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // Drops the array's two brackets and keeps the quotes: the text a"b becomes ["a\"b"] and then
    // "a\"b", ready to stand as a value in a JSON object.
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}
} // namespace

// Tests a trimmed, lower-case copy, so " Photo.PNG " counts as a picture. A web address counts
// whatever its ending, and so does a path that starts with "storage/"; other texts need one of the
// endings in the list.
bool ProductCodesHelper::isAssetImagePath(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t.isEmpty()) return false;
    if (t.startsWith(u"storage/") || t.startsWith(u"http://") || t.startsWith(u"https://")) return true;
    for (const char* ext : {".png", ".jpg", ".jpeg", ".webp", ".gif"})
        if (t.endsWith(QLatin1String(ext))) return true;
    return false;
}

std::optional<QString> ProductCodesHelper::qrImageUrl(const std::optional<QString>& qrCode) {
    if (!qrCode || !isAssetImagePath(*qrCode)) return std::nullopt;
    // The original spelling is returned, not the lower-case copy used for the test, as paths can
    // depend on case.
    return qrCode->trimmed();
}

QString ProductCodesHelper::qrDataForRender(const std::optional<QString>& qrCode, const QString& name,
                                            const std::optional<QString>& sku) {
    // A stored code wins over the generated data. For a picture reference the result is
    // deliberately empty, since qrImageUrl delivers it instead; a blank code is treated like a
    // missing one.
    if (qrCode && !qrCode->trimmed().isEmpty()) return isAssetImagePath(*qrCode) ? QString() : qrCode->trimmed();
    // Without a name nothing is generated, even if there is a SKU.
    if (name.isEmpty()) return {};
    // Both values go in with one arg() call, so a "%2" inside a product name is not taken for a
    // place to fill. A product "Soap" without a SKU gives {"name":"Soap","sku":""}.
    return QStringLiteral("{\"name\":%1,\"sku\":%2}").arg(productCodesJsonString(name), productCodesJsonString(sku.value_or(QString())));
}

ProductBarcodeSymbol::Type ProductBarcodeSymbol::typeOf(const QString& text) {
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    // Works on a copy and counts what is left: "123-456-789-012" has 12 digits and counts as
    // EAN-13, "ABC-123" has 3 and becomes Code 128.
    const qsizetype digits = QString(text).remove(nonDigit).size();
    return digits == 12 || digits == 13 ? Type::ean13 : Type::code128;
}

// Has the codec draw the symbol as an image and reads the bars back from it. Blank text, an absent
// codec module and an empty image all give none, which callers must handle by showing something
// else.
std::optional<QList<bool>> ProductBarcodeSymbol::bars(const QString& text) {
    // productCodesDrawnBarcode has already cut its text; cutting again changes nothing there and
    // keeps the limit for other callers.
    const QString cut = text.left(kProductCodesBarcodeMaxChars);
    if (cut.trimmed().isEmpty()) return std::nullopt;
    const auto* codec = OptionalModule::as<BarcodeCodec>(OptionalModule::barcodes);
    if (!codec) return std::nullopt;
    const QImage m = codec->encode(typeOf(cut) == Type::ean13 ? BarcodeKind::ean13 : BarcodeKind::code128, cut, 1, -1);
    if (m.width() <= 0 || m.height() <= 0) return std::nullopt;
    QList<bool> out;
    out.reserve(m.width());
    // The bars of a linear code run the full height, so the top row of pixels holds the whole
    // pattern.
    for (int x = 0; x < m.width(); ++x) out << (qGray(m.pixel(x, 0)) < 128);
    return out;
}

ProductCodesDisplay::ProductCodesDisplay(const Codes& codes, QWidget* parent) : QWidget(parent), codes_(codes) {
    setObjectName(QStringLiteral("productCodesDisplay"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Needs column_, since rebuild() ends by adding the new content to it.
    rebuild();
}

void ProductCodesDisplay::setCodes(const Codes& codes) {
    // Equal codes keep the present widgets, and with them the loaded pictures. The comparison
    // covers all fields, so a change of compact alone also rebuilds.
    if (codes == codes_) return;
    codes_ = codes;
    rebuild();
}

// The three queries look for a card by its object name, so those names must match the ones given
// where the cards are built.
bool ProductCodesDisplay::showsEmptyState() const { return findChild<QWidget*>(QStringLiteral("productCodesEmpty")); }
bool ProductCodesDisplay::showsBarcodeCard() const { return findChild<QWidget*>(QStringLiteral("productBarcodeCard")); }
bool ProductCodesDisplay::showsQrCard() const { return findChild<QWidget*>(QStringLiteral("productQrCard")); }

void ProductCodesDisplay::rebuild() {
    // Deleted at once rather than later, so that the queries above cannot find a card of the old
    // content. The first call deletes a null pointer, which does nothing, and the layout drops a
    // deleted widget by itself.
    delete content_;
    content_ = new QWidget(this);
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::md);

    // A missing value and one of blanks both become an empty string, so the tests below need to
    // check for emptiness alone.
    const QString barcodeText = codes_.barcode.value_or(QString()).trimmed();
    const std::optional<QString> qrPicture = ProductCodesHelper::qrImageUrl(codes_.qrCode);
    const QString qrData = ProductCodesHelper::qrDataForRender(codes_.qrCode, codes_.name, codes_.sku);
    const QString pictureRef = codes_.barcodeImageUrl.value_or(QString()).trimmed();
    const bool hasBarcode = !barcodeText.isEmpty() || !pictureRef.isEmpty();
    // A named product without a stored QR code has generated data, so it gets this card. The empty
    // state thus needs an empty name as well as missing codes.
    const bool hasQr = qrPicture || !qrData.isEmpty();

    if (!hasBarcode && !hasQr) {
        col->addWidget(productCodesEmptyState(content_));
    } else {
        if (hasBarcode) col->addWidget(productCodesBarcodeCard(barcodeText, pictureRef, content_));
        if (hasQr) col->addWidget(productCodesQrCard(qrPicture, qrData, content_));
    }
    column_->addWidget(content_);
}
