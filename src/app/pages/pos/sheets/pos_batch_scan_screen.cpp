/*
 * Turns scanned or typed codes into a running tally of products and passes each added unit on to
 * the cart through the request's onAdd. Camera detections and typed codes meet in handleRaw, which
 * opens a sale, records an unknown code, refuses a recalled product, asks for a variant, or goes
 * straight to addProduct. The tally in lines_ is the state behind the list, and each change to it
 * is followed by rebuild(), which recreates the cards. Cart adds wait in a separate queue that
 * runs one at a time, and paused_ blocks both inputs while a sale or the variant picker is open.
 */
#include "app/pages/pos/sheets/pos_batch_scan_screen.h"

#include "app/navigation/scan_camera_scanner.h"
#include "app/navigation/scan_query_helper.h"
#include "app/navigation/scan_record_openers.h"
#include "app/kit/sheet_frame.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart.h"
#include "services/values/money.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
QColor c(QRgb argb) { return CorvantaColors::color(argb); }

// Gives ids, codes and names one text form whatever JSON type they arrive in. Null, missing, array
// and object values become an empty string.
QString textOf(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // JSON numbers are doubles, and QString::number on a double keeps six significant digits:
        // an id of 1234567 would come out as 1.23457e+06. Going through qint64 gives "1234567".
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d);
    }
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// A missing or non-array "variants" gives an empty list, and entries that are not objects are
// skipped, so callers can read each element without checking it.
QList<QJsonObject> variantsOf(const QJsonObject& product) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : product.value(u"variants").toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}

// No value comes back both when no variant was asked for and when the id is not among the
// product's variants; foundLine then leaves out the variant name.
std::optional<QJsonObject> variantOf(const QJsonObject& product, std::optional<qint64> variantId) {
    if (!variantId) return std::nullopt;
    for (const QJsonObject& v : variantsOf(product))
        if (ProductsParse::integer(v.value(u"id")) == *variantId) return v;
    return std::nullopt;
}

// Without the point of sale's lookup: an exact barcode, SKU or id.
std::optional<QJsonObject> exactLookup(const QList<QJsonObject>& products, const QString& code) {
    const QString key = code.trimmed().toLower();
    if (key.isEmpty()) return std::nullopt;
    // The list order decides between products, and within one product the barcode is tried first,
    // then the SKU, then the id. Barcode and SKU ignore case and outer spaces: " ab12 " finds a
    // SKU of "AB12".
    for (const QJsonObject& p : products) {
        for (const char16_t* field : {u"barcode", u"sku"}) {
            const QString v = textOf(p.value(QStringView(field))).trimmed().toLower();
            if (!v.isEmpty() && v == key) return p;
        }
        if (textOf(p.value(u"id")) == code.trimmed()) return p;
    }
    return std::nullopt;
}

// The last argument is half the button's size, which rounds the box into a circle.
QToolButton* roundButton(char32_t icon, const QString& name) {
    auto* b = corvantaIconButton(icon, 20, CorvantaPalette::color(CorvantaPalette::white), CorvantaPosSheetMetrics::scanRoundButton,
                                 corvantaAlpha(CorvantaKitColors::white, 0.18), CorvantaPosSheetMetrics::scanRoundButton / 2);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QToolButton* qtyButton(char32_t icon, const QString& name) {
    auto* b = corvantaIconButton(icon, 16, c(CorvantaPosSheetColors::qtyIcon), CorvantaPosSheetMetrics::scanQtyButton,
                                 c(CorvantaPosSheetColors::qtyButton), CorvantaKitRadii::badge);
    b->setObjectName(name);
    // StrongFocus accepts focus by Tab and by click. These buttons are destroyed with their card,
    // so rebuild() has to move the focus elsewhere afterwards.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The dark gradient over the camera picture, with rounded bottom corners.
class CameraShade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from top to bottom in widget coordinates, so it is built anew from the
        // current height at each paint. It is darkest behind the white title (55 %), lightest in
        // the middle where the code is aimed (10 %) and 35 % at the bottom.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, corvantaAlpha(CorvantaKitColors::black, 0.55));
        g.setColorAt(0.5, corvantaAlpha(CorvantaKitColors::black, 0.10));
        g.setColorAt(1, corvantaAlpha(CorvantaKitColors::black, 0.35));
        p.fillPath(corvantaRoundedPath(rect(), CorvantaCorners::bottom(CorvantaKitRadii::hero)), g);
    }
};

class ScanFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(corvantaAlpha(CorvantaKitColors::white, 0.9), 2.5));
        p.setBrush(Qt::NoBrush);
        // The 2.5 wide pen is centred on the outline and reaches 1.25 to either side. The inset of
        // 1.5 keeps the whole stroke inside the widget, where it would otherwise be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 16, 16);
    }
};
} // namespace

// Identifies a line for merging and for its buttons: product 12 with variant 5 gives "12_5",
// without a variant "12_", and an unknown code X gives "err_X". The separator keeps product 1 with
// variant 25 apart from product 12 with variant 5.
QString PosScanLine::lineKey() const {
    if (product) {
        return textOf(product->value(u"id")) + QLatin1Char('_') + (variantId ? QString::number(*variantId) : QString());
    }
    return QStringLiteral("err_") + rawCode.value_or(error.value_or(QString()));
}

void PosBatchScanScreen::open(QWidget* context, const PosBatchScanRequest& request, std::function<void()> onClosed) {
    CorvantaPageRoute::push(
        context,
        [request](CorvantaPageRoute* route) -> QWidget* {
            auto* screen = new PosBatchScanScreen(request);
            QPointer<CorvantaPageRoute> guard(route);
            // The route is the receiver, so the connection ends with it; the guarded pointer
            // covers the same case inside the lambda. The screen itself only emits closeRequested
            // and knows nothing of the route.
            connect(screen, &PosBatchScanScreen::closeRequested, route, [guard] {
                if (guard) guard->closePage();
            });
            return screen;
        },
        std::move(onClosed));
}

PosBatchScanScreen::PosBatchScanScreen(const PosBatchScanRequest& request, QWidget* parent)
    : QWidget(parent), request_(request) {
    setObjectName(QStringLiteral("posBatchScanScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c(CorvantaColors::pageBackground));
    setPalette(pal);
    // handleRaw reads the time through this function for the repeat guard. It must count in
    // milliseconds, the unit of the guard's limit.
    clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };

    controller_ = createCameraScanner(formats(), false, this);
    connect(controller_, &CameraScannerController::detected, this, &PosBatchScanScreen::onDetect);

    // Camera area.
    camera_ = new QWidget(this);
    camera_->setObjectName(QStringLiteral("scanCameraArea"));
    camera_->setAutoFillBackground(true);
    QPalette cp = camera_->palette();
    cp.setColor(QPalette::Window, c(CorvantaPosSheetColors::cameraBackdrop));
    camera_->setPalette(cp);
    cameraView_ = controller_->createView(camera_);
    shade_ = new CameraShade(camera_);
    // The shade and the frame lie over the camera view and are only drawn, so mouse events pass
    // through them to whatever is underneath.
    shade_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_ = new ScanFrame(camera_);
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* close = roundButton(LucideIcons::x, QStringLiteral("scanClose"));
    connect(close, &QToolButton::clicked, this, [this] { emit closeRequested(); });
    torchButton_ = roundButton(LucideIcons::flashlight, QStringLiteral("scanTorch"));
    connect(torchButton_, &QToolButton::clicked, this, [this] {
        // The torch answers through a callback that may come after the screen is gone, hence the
        // guarded pointer. State and icon change only when the answer arrives, and the icon shows
        // what the next press will do: the "off" glyph while the torch is on.
        QPointer<PosBatchScanScreen> self(this);
        controller_->toggleTorch([self] {
            if (!self) return;
            self->torchOn_ = !self->torchOn_;
            const char32_t glyph = self->torchOn_ ? LucideIcons::flashlightOff : LucideIcons::flashlight;
            self->torchButton_->setText(lucideGlyph(glyph));
            self->torchButton_->setProperty("glyph", uint(glyph));
        });
    });
    auto* title = new CorvantaText(request.mode == ScanCaptureMode::qr ? QStringLiteral("QR code") : QCoreApplication::translate("PosBatchScanScreen", "Code-barres"),
                                   corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold), CorvantaPalette::color(CorvantaPalette::white));
    title->setObjectName(QStringLiteral("scanTitle"));
    auto* subtitle = new CorvantaText(QCoreApplication::translate("PosBatchScanScreen", "Ajout automatique au panier pendant le scan"), corvantaBodyFont(CorvantaFontSize::caption),
                                      corvantaAlpha(CorvantaKitColors::white, 0.85));
    // This header is a child of camera_ but in no layout of it; resizeEvent gives it its place and
    // keeps it above the overlays so that its buttons can be clicked.
    cameraTop_ = layoutHost(rowLayout({close, layoutItem(layoutHost(columnLayout({title, layoutSpace(2), subtitle})), 1, Qt::AlignVCenter),
                                       torchButton_},
                                      12, {16, 12, 16, 0}),
                            camera_);

    // Code field: a keyboard-wedge scanner or the cashier types here.
    codeField_ = new QLineEdit;
    codeField_->setObjectName(QStringLiteral("scanCodeField"));
    codeField_->setPlaceholderText(QCoreApplication::translate("PosBatchScanScreen", "Code-barres, SKU ou référence, puis Entrée"));
    codeField_->setFont(corvantaBodyFont(CorvantaFontSize::headline));
    codeField_->setClearButtonEnabled(true);
    // The theme tokens are replaced first, then the two-argument arg() fills %1 and %2 and the
    // last one fills %3. The padding style is appended after that, so none of these calls can
    // touch its text.
    codeField_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLineEdit { background: @white; border: 1px solid %1; border-radius: %3px; "
                                             "color: %2; }"))
                                  .arg(c(CorvantaColors::line).name(), c(CorvantaColors::ink).name())
                                  .arg(CorvantaRadii::field) +
                              posFieldPadding(c(CorvantaColors::indigo).name()));
    connect(codeField_, &QLineEdit::returnPressed, this, [this] {
        // The text is copied and the field emptied before the code is handled, so the next scan
        // starts in an empty field even when this one opens a page or a picker.
        const QString code = codeField_->text();
        codeField_->clear();
        handleTypedCode(code);
    });

    // Warning banner.
    auto* bannerBox = new CorvantaBox(CorvantaDecoration::filled(c(CorvantaPosSheetColors::warningBanner), CorvantaKitRadii::pill));
    bannerBox->setObjectName(QStringLiteral("scanBanner"));
    bannerLabel_ = new CorvantaText(QString(), corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), c(CorvantaPosSheetColors::warningText));
    bannerLabel_->setObjectName(QStringLiteral("scanBannerText"));
    bannerBox->setLayout(rowLayout({corvantaIcon(LucideIcons::alertTriangle, 16, c(CorvantaPosSheetColors::warningText)),
                                    layoutItem(bannerLabel_, 1)},
                                   8, {12, 10, 12, 10}));
    banner_ = bannerBox;

    auto* heading = new CorvantaText(QCoreApplication::translate("PosBatchScanScreen", "Produits scannés"), corvantaTitleFont(CorvantaFontSize::lead, QFont::ExtraBold), c(CorvantaColors::ink));
    counter_ = new CorvantaText(QString(), corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), c(CorvantaColors::indigo));
    counter_->setObjectName(QStringLiteral("scanCounter"));

    auto* listHost = new QWidget;
    list_ = new QVBoxLayout(listHost);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(CorvantaSpace::sm);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scanList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(listHost);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns the widget's background filling on, so this has to come after
    // it for the page colour to show through.
    listHost->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    finish_ = new CorvantaButton(QCoreApplication::translate("PosBatchScanScreen", "Terminer"), CorvantaButton::Look::filled, c(CorvantaColors::indigo));
    finish_->setObjectName(QStringLiteral("scanFinish"));
    finish_->setMetrics(52, CorvantaKitRadii::button, CorvantaFontSize::lead, QFont::ExtraBold);
    // Outside a dialog a push button answers Space but not Enter unless autoDefault is set. With
    // it, a cashier who has tabbed here from the code field can finish with Enter.
    finish_->setAutoDefault(true);
    connect(finish_, &QPushButton::clicked, this, [this] { emit closeRequested(); });

    auto* lower = layoutHost(columnLayout({codeField_, layoutSpace(10), banner_, layoutSpace(10),
                                           rowLayout({layoutItem(heading, 1, Qt::AlignVCenter), layoutItem(counter_, 0, Qt::AlignVCenter)}),
                                           layoutSpace(10), layoutItem(scroll, 1), layoutSpace(10), finish_},
                                          0, {16, 14, 16, 16}));
    auto* root = columnLayout({camera_, layoutItem(lower, 1)});
    setLayout(root);
    setTabOrder(codeField_, finish_);
    // The focus is set once control is back in the event loop, after construction. With the field
    // as context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, codeField_, [f = codeField_] { f->setFocus(Qt::OtherFocusReason); });
    // Comes last because rebuild() uses the list, banner, counter, finish button and code field
    // created above. With no lines yet it shows the empty state.
    rebuild();
}

PosBatchScanScreen::~PosBatchScanScreen() = default;

// The same list configures the scanner and filters its detections in onDetect, so both follow the
// request's mode.
QList<ScanCodeFormat> PosBatchScanScreen::formats() const { return scanFormatsFor(request_.mode); }

// Counts units, not lines, and leaves out unknown codes: lines of 2 and 1 plus one unknown code
// give 3.
int PosBatchScanScreen::totalQty() const {
    int n = 0;
    for (const PosScanLine& l : lines_)
        if (l.product) n += l.quantity;
    return n;
}

// The root layout places camera_ itself, while its children are positioned here by hand. Anything
// new added to the camera area needs its geometry and its place in the raise order set here too.
void PosBatchScanScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int h = int(height() * CorvantaPosSheetMetrics::scanCameraShare);
    camera_->setFixedHeight(h);
    const QRect r(0, 0, width(), h);
    if (cameraView_) cameraView_->setGeometry(r);
    shade_->setGeometry(r);
    cameraTop_->setGeometry(0, 0, width(), 64);
    const int side = CorvantaPosSheetMetrics::scanFrameSide;
    // The frame keeps its usual top while the area is tall enough and otherwise moves up to leave
    // 8 pixels below it. If the usual top were 90 and the frame height 160, a 240 high area would
    // give min(90, 240 - 160 - 8) = 72. In a very low area the top stops at 0 and the next line
    // cuts the height to what is left.
    const int top = std::min(CorvantaPosSheetMetrics::scanFrameTop, std::max(0, h - CorvantaPosSheetMetrics::scanFrameHeight - 8));
    frame_->setGeometry(side, top, std::max(0, width() - 2 * side), std::min(CorvantaPosSheetMetrics::scanFrameHeight, h - top));
    // The order of these calls is the stacking order: shade over the picture, frame over the
    // shade, header on top.
    shade_->raise();
    frame_->raise();
    cameraTop_->raise();
}

// One detection leads to at most one handled code: the first that is not blank and has an accepted
// format. The others in the same batch are dropped.
void PosBatchScanScreen::onDetect(const QList<ScannedCode>& codes) {
    if (paused_) return;
    const QList<ScanCodeFormat> accepted = formats();
    for (const ScannedCode& code : codes) {
        const QString raw = code.rawValue.value_or(QString()).trimmed();
        if (raw.isEmpty() || !accepted.contains(code.format)) continue;
        handleRaw(raw, true);
        return;
    }
}

void PosBatchScanScreen::handleTypedCode(const QString& code) {
    // A typed code is meant each time: the camera's repeat guard is not for it.
    handleRaw(code, false);
}

// Common path for camera and typed codes. The order matters: a sale document is recognised before
// the product lookup, which would otherwise report it as an unknown code, and the recall check
// comes before the variant picker, so no variant of a recalled product can be chosen.
void PosBatchScanScreen::handleRaw(const QString& rawCode, bool throttled) {
    const QString code = rawCode.trimmed();
    // paused_ is tested here as well as in onDetect because typed codes arrive without passing
    // through onDetect.
    if (code.isEmpty() || paused_) return;
    if (throttled) {
        const qint64 now = clock_();
        const auto it = lastSeen_.constFind(code);
        // A repeat inside the guard time is ignored and does not renew the stored time, so a code
        // held in view counts again once the time has passed since it was last accepted. With a
        // guard of 1500 ms and a first sighting at 1000, a sighting at 2000 is ignored and one at
        // 2600 is accepted. Each code has its own time, so a different product passes at once.
        if (it != lastSeen_.constEnd() && now - *it < CorvantaPosSheetMetrics::scanRepeatGuardMs) return;
        lastSeen_.insert(code, now);
    }
    if (const auto doc = ScanQueryHelper::parseCorvantaDocument(code); doc && doc->kind == u"sale" && doc->id > 0) {
        // Set before the sale is opened, so that codes still in front of the camera add nothing
        // behind it. The callback lifts the pause again.
        paused_ = true;
        QPointer<PosBatchScanScreen> self(this);
        const RecordOpenOutcome outcome = openSaleRecord(this, doc->id, [self] {
            if (self) self->paused_ = false;
        });
        // When no sale was opened the pause is lifted here, so scanning resumes without depending
        // on the callback.
        if (outcome != RecordOpenOutcome::opened) paused_ = false;
        return;
    }
    // The lookup supplied with the request takes precedence; exactLookup serves only when there is
    // none.
    const auto product = request_.findProduct ? request_.findProduct(request_.products, code) : exactLookup(request_.products, code);
    if (!product) {
        error_ = QCoreApplication::translate("PosBatchScanScreen", "Code inconnu : ") + code;
        // Drops the earlier line for the same unknown code, so a repeat moves to the top and its
        // "err_" key stays unique. Running backwards keeps the indices still to be visited valid
        // after a removal.
        for (int i = lines_.size() - 1; i >= 0; --i)
            if (!lines_[i].product && lines_[i].rawCode == code) lines_.removeAt(i);
        lines_.prepend(PosScanLine{std::nullopt, std::nullopt, 0, code,
                                   QCoreApplication::translate("PosBatchScanScreen", "Produit introuvable")});
        rebuild();
        return;
    }
    // A recalled product gets the banner only: no line is added and nothing is queued for the
    // cart. Lines already in the tally stay.
    if (ProductsParse::flag(product->value(u"is_recalled"))) {
        error_ = QCoreApplication::translate("PosBatchScanScreen", "Produit rappelé — vente interdite");
        rebuild();
        return;
    }
    const QList<QJsonObject> variants = variantsOf(*product);
    // A variable product whose record lists no variants skips the picker, which would have no rows
    // to offer, and is added without a variant.
    if (textOf(product->value(u"type")) == u"variable" && !variants.isEmpty()) {
        paused_ = true;
        QPointer<PosBatchScanScreen> self(this);
        // The picker answers after this function has returned, so the callback holds its own copy
        // of the product.
        const QJsonObject p = *product;
        pickVariant(p, [self, p](std::optional<qint64> variantId) {
            if (!self) return;
            // The pause ends before the answer is looked at, so closing the picker without a
            // choice resumes scanning too. A missing id or one below 1 adds nothing.
            self->paused_ = false;
            if (!variantId || *variantId < 1) return;
            self->addProduct(p, variantId);
        });
        return;
    }
    addProduct(*product, std::nullopt);
}

// Adds one unit and brings its line to the top: with B at 1 above A at 2, scanning A gives A at 3
// above B at 1. A merged line keeps the product record it was first added with, while the cart
// receives the record just found. A successful add also clears the warning banner.
void PosBatchScanScreen::addProduct(const QJsonObject& product, std::optional<qint64> variantId) {
    error_.reset();
    PosScanLine line{product, variantId, 1, std::nullopt, std::nullopt};
    const QString key = line.lineKey();
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].product && lines_[i].lineKey() == key) {
            line = lines_.takeAt(i);
            line.quantity += 1;
            break;
        }
    }
    lines_.prepend(line);
    rebuild();
    // Exactly one unit is queued, whatever the line's total now is. The tally is updated first and
    // does not wait for the cart's answer.
    pushLiveAdd(product, variantId);
}

void PosBatchScanScreen::pickVariant(const QJsonObject& product, std::function<void(std::optional<qint64>)> done) {
    const QString name = product.value(u"name").toString();
    const QString title = name.isEmpty() ? QCoreApplication::translate("PosBatchScanScreen", "Choisir une variante") : name;
    const QList<QJsonObject> variants = variantsOf(product);
    // The builder works on copies of the title, product, variants and currency symbol and does not
    // reach back into the screen.
    const QString symbol = request_.currencySymbol;
    Sheet::open<qint64>(
        this, Sheet::Kind::picker, posSheetPresentation(CorvantaPosSheetMetrics::inputSheetMaxWidth),
        [title, product, variants, symbol](CorvantaModalRoute* route) -> QWidget* {
            SheetFrame::Options o;
            o.name = QStringLiteral("variantSheet");
            o.title = Tr3::untranslated(title);
            o.subtitle = Tr3("PosBatchScanScreen", "Choisir une variante");
            o.icon = LucideIcons::package;
            auto* frame = new SheetFrame(o, route);
            frame->bodyColumn()->setSpacing(CorvantaSpace::sm);
            for (const QJsonObject& v : variants) {
                auto* row = new CorvantaTapBox(CorvantaDecoration::filled(c(CorvantaColors::surface), CorvantaKitRadii::tile)
                                                   .withBorder(c(CorvantaColors::line), 1));
                const qint64 id = ProductsParse::integer(v.value(u"id"));
                row->setObjectName(QStringLiteral("variantRow_") + QString::number(id));
                const QString vname = v.value(u"name").toString();
                auto* n = new CorvantaText(vname.isEmpty() ? QCoreApplication::translate("PosBatchScanScreen", "Variante") : vname, corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold),
                                           c(CorvantaColors::ink));
                // Uses the same pricing call as linePrice, so the price offered here is the one
                // the line shows after the choice.
                auto* p = new CorvantaText(Money::text(PosPricing::listedUnitPrice(product, id), Money::Style::grouped, symbol),
                                           corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), c(CorvantaColors::indigo));
                p->setObjectName(QStringLiteral("variantRowPrice"));
                row->setLayout(columnLayout({n, layoutSpace(2), p}, 0, {14, 10, 14, 10}));
                // The id is the sheet's result and reaches handleRaw's callback through done.
                QObject::connect(row, &CorvantaTapBox::clicked, frame, [frame, id] { frame->closeWith(id); });
                frame->addToBody(row);
            }
            return frame;
        },
        std::move(done));
}

// One queue entry stands for one unit. If no add is running, pumpAdds() starts it before this call
// returns.
void PosBatchScanScreen::pushLiveAdd(const QJsonObject& product, std::optional<qint64> variantId) {
    pendingAdds_.emplace_back(product, variantId);
    pumpAdds();
}

// Keeps at most one onAdd running and takes the entries in scan order. The next one starts only
// when done is called, so onAdd must call it or throw for the queue to move on.
void PosBatchScanScreen::pumpAdds() {
    if (adding_ || pendingAdds_.empty()) return;
    // The binding copies the entry, so removing it from the queue on the next line leaves product
    // and variantId valid.
    auto [product, variantId] = pendingAdds_.front();
    pendingAdds_.pop_front();
    // Without a cart callback the entry is discarded, and the call repeats until the queue is
    // empty.
    if (!request_.onAdd) return pumpAdds();
    adding_ = true;
    QPointer<PosBatchScanScreen> self(this);
    // The flag is shared because std::function copies the callback, and all copies must agree that
    // it has answered. If onAdd calls done and then throws, the call in the catch block has no
    // effect; without the flag it would clear adding_ while the next add was still running.
    auto next = std::make_shared<bool>(false);
    auto done = [self, next] {
        if (*next) return; // a callback that answers twice moves on once
        *next = true;
        if (!self) return;
        self->adding_ = false;
        self->pumpAdds();
    };
    try {
        request_.onAdd(product, variantId, done);
    } catch (...) {
        // A failing add leaves the tally as counted; the cart reports its own refusals.
        done();
    }
}

// Looks the line up by key, since its index may have changed after the card was built. An
// unknown-code line is removed whatever the delta. The line keeps its place in the list, unlike in
// addProduct.
void PosBatchScanScreen::changeQty(const QString& key, int delta) {
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].lineKey() != key) continue;
        if (!lines_[i].product) {
            lines_.removeAt(i);
        } else if (delta < 1) {
            // The screen only adds: the cart keeps what was added.
            lines_[i].quantity += delta;
            // Minus on a line at 1 brings it to 0 and takes it off the list, so no found product
            // stays listed with a quantity below 1.
            if (lines_[i].quantity < 1) lines_.removeAt(i);
        } else {
            lines_[i].quantity += delta;
            // Copied out first so that no reference into lines_ is held while pushLiveAdd runs, as
            // it may call onAdd directly.
            const QJsonObject product = *lines_[i].product;
            const auto variantId = lines_[i].variantId;
            // onAdd takes no quantity, so a delta of 3 becomes three queued adds.
            for (int k = 0; k < delta; ++k) pushLiveAdd(product, variantId);
        }
        rebuild();
        return;
    }
}

// Takes the line off the tally only and sends nothing to the cart. It also serves the dismiss
// button of unknown codes, whose keys start with "err_". A key that is no longer listed changes
// nothing.
void PosBatchScanScreen::removeLine(const QString& key) {
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].lineKey() == key) {
            lines_.removeAt(i);
            rebuild();
            return;
        }
    }
}

// This is the listed price of one unit, not multiplied by the quantity: a line at 3 shows the same
// price as a line at 1.
QString PosBatchScanScreen::linePrice(const PosScanLine& line) const {
    const QJsonObject product = line.product.value_or(QJsonObject{});
    return Money::text(PosPricing::listedUnitPrice(product, line.variantId), Money::Style::grouped, request_.currencySymbol);
}

void PosBatchScanScreen::loadImage(const QString& url) {
    if (url.isEmpty() || imageRequested_.contains(url)) return;
    // Marked before the request goes out, because each rebuild() calls this again for pictures
    // that have not arrived. A picture that fails, is too large or cannot be decoded is not
    // requested again by this screen and keeps its placeholder.
    imageRequested_.insert(url, true);
    QPointer<PosBatchScanScreen> self(this);
    ApiService::instance().fetchAuthenticatedBytes(url, this, [self, url](std::optional<QByteArray> bytes) {
        if (!self || !bytes || bytes->size() > CorvantaPosSheetMetrics::scanImageMaxBytes) return;
        QImage img;
        if (!img.loadFromData(*bytes)) return;
        const int s = CorvantaPosSheetMetrics::scanImage;
        // Scales until the shorter side fits, then cuts a square from the top left corner. With a
        // side of 50, a 400 x 200 picture becomes 100 x 50 and its left half is kept.
        self->images_.insert(url, QPixmap::fromImage(img.scaled(s, s, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                                         .copy(0, 0, s, s)));
        // The cards are recreated so that foundLine finds the picture now in images_.
        self->rebuild();
    });
}

// The line must hold a product, since the optional is dereferenced unchecked; rebuild() sends the
// others to errorLine.
QWidget* PosBatchScanScreen::foundLine(const PosScanLine& line) {
    const QJsonObject product = *line.product;
    // The buttons capture this copy of the key rather than the line or its index, both of which
    // can be out of date by the time of a click.
    const QString key = line.lineKey();
    auto* card = new CorvantaBox(CorvantaDecoration::filled(c(CorvantaColors::surface), CorvantaKitRadii::tile)
                                     .withBorder(c(CorvantaKitColors::mist), 1));
    card->setObjectName(QStringLiteral("scanLine_") + key);
    const int s = CorvantaPosSheetMetrics::scanImage;
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("scanLineImage"));
    picture->setFixedSize(s, s);
    picture->setAlignment(Qt::AlignCenter);
    const QString imagePath = textOf(product.value(u"image_url")).trimmed();
    // Without an image path the URL stays empty: no picture is found under it, the placeholder is
    // shown and loadImage returns at once.
    const QString url = imagePath.isEmpty() ? QString() : ApiService::resolveAssetUrl(imagePath);
    if (images_.contains(url)) {
        picture->setPixmap(images_.value(url));
        picture->setProperty("placeholder", false);
    } else {
        picture->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: %1; border-radius: @radius.chip;")).arg(c(CorvantaKitColors::mist).name()));
        picture->setFont(corvantaIconFont(22));
        picture->setText(lucideGlyph(LucideIcons::package));
        picture->setProperty("placeholder", true);
        loadImage(url);
    }
    const QString name = product.contains(u"name") ? textOf(product.value(u"name")) : QCoreApplication::translate("PosBatchScanScreen", "Produit");
    auto* title = new CorvantaText(name.isEmpty() && !product.contains(u"name") ? QCoreApplication::translate("PosBatchScanScreen", "Produit") : name,
                                   corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), c(CorvantaColors::ink));
    title->setObjectName(QStringLiteral("scanLineName"));
    title->setMaxLines(2);
    auto* col = columnLayout({title}, 2);
    if (const auto v = variantOf(product, line.variantId)) {
        const QString vname = textOf(v->value(u"name"));
        if (!vname.isEmpty()) {
            auto* vt = new CorvantaText(vname, corvantaBodyFont(CorvantaFontSize::caption), c(CorvantaColors::slate));
            vt->setObjectName(QStringLiteral("scanLineVariant"));
            col->addWidget(vt);
        }
    }
    auto* price = new CorvantaText(linePrice(line), corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), c(CorvantaColors::indigo));
    price->setObjectName(QStringLiteral("scanLinePrice"));
    col->addWidget(price);
    auto* minus = qtyButton(LucideIcons::minus, QStringLiteral("scanLineMinus"));
    auto* plus = qtyButton(LucideIcons::plus, QStringLiteral("scanLinePlus"));
    auto* qty = new CorvantaText(QString::number(line.quantity), corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold), c(CorvantaColors::ink));
    qty->setObjectName(QStringLiteral("scanLineQty"));
    qty->setAlignment(Qt::AlignCenter);
    qty->setMinimumWidth(28);
    auto* remove = corvantaIconButton(LucideIcons::trash2, 18, c(CorvantaColors::danger), 32, Qt::transparent, 8);
    remove->setObjectName(QStringLiteral("scanLineRemove"));
    remove->setFocusPolicy(Qt::StrongFocus);
    connect(minus, &QToolButton::clicked, this, [this, key] { changeQty(key, -1); });
    connect(plus, &QToolButton::clicked, this, [this, key] { changeQty(key, 1); });
    connect(remove, &QToolButton::clicked, this, [this, key] { removeLine(key); });
    card->setLayout(rowLayout({picture, layoutItem(layoutHost(col), 1, Qt::AlignVCenter), layoutItem(minus, 0, Qt::AlignVCenter),
                               layoutItem(qty, 0, Qt::AlignVCenter), layoutItem(plus, 0, Qt::AlignVCenter),
                               layoutItem(remove, 0, Qt::AlignVCenter)},
                              10, {10, 10, 10, 10}));
    return card;
}

// Shows the code as scanned so the cashier can compare it with the label. There is no quantity or
// price, and its one button removes the line.
QWidget* PosBatchScanScreen::errorLine(const PosScanLine& line) {
    const QString key = line.lineKey();
    auto* card = new CorvantaBox(CorvantaDecoration::filled(c(CorvantaPosSheetColors::errorCard), CorvantaKitRadii::tile)
                                     .withBorder(c(CorvantaPosSheetColors::errorCardBorder), 1));
    card->setObjectName(QStringLiteral("scanLine_") + key);
    auto* title = new CorvantaText(QCoreApplication::translate("PosBatchScanScreen", "Produit introuvable"), corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), c(CorvantaColors::ink));
    auto* code = new CorvantaText(line.rawCode.value_or(QString()), corvantaBodyFont(CorvantaFontSize::caption), c(CorvantaColors::slate));
    code->setObjectName(QStringLiteral("scanErrorCode"));
    auto* dismiss = corvantaIconButton(LucideIcons::x, 18, c(CorvantaColors::slate), 32, Qt::transparent, 8);
    dismiss->setObjectName(QStringLiteral("scanErrorDismiss"));
    dismiss->setFocusPolicy(Qt::StrongFocus);
    connect(dismiss, &QToolButton::clicked, this, [this, key] { removeLine(key); });
    card->setLayout(rowLayout({layoutItem(corvantaIcon(LucideIcons::alertTriangle, 20, c(CorvantaPosSheetColors::errorIcon)), 0,
                                          Qt::AlignVCenter),
                               layoutItem(layoutHost(columnLayout({title, layoutSpace(2), code})), 1, Qt::AlignVCenter),
                               layoutItem(dismiss, 0, Qt::AlignVCenter)},
                              10, {12, 10, 10, 10}));
    return card;
}

void PosBatchScanScreen::rebuild() {
    // Keyboard focus inside the list goes back to the code field after a rebuild.
    const bool focusInList = focusWidget() && focusWidget() != codeField_ && focusWidget() != finish_;
    while (QLayoutItem* item = list_->takeAt(0)) {
        // A button of the old line may be the one that asked for this
        // rebuild: it leaves the page now and is released later.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands the layout item over to the caller, and deleting it does not delete its
        // widget. The stretch added at the end of the previous rebuild has no widget and is
        // disposed of here, so stretches do not pile up.
        delete item;
    }
    if (lines_.isEmpty()) {
        auto* empty = layoutHost(columnLayout(
            {layoutSpace(24), layoutItem(corvantaIcon(LucideIcons::scanLine, 36, c(CorvantaColors::slateLight)), 0, Qt::AlignHCenter),
             layoutSpace(10),
             layoutItem(new CorvantaText(QCoreApplication::translate("PosBatchScanScreen", "Aucun scan pour l'instant"), corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold),
                                         c(CorvantaColors::ink)),
                        0, Qt::AlignHCenter),
             layoutSpace(4),
             layoutItem(new CorvantaText(QCoreApplication::translate("PosBatchScanScreen", "Placez un code dans le cadre ci-dessus"), corvantaBodyFont(CorvantaFontSize::label),
                                         c(CorvantaColors::slate)),
                        0, Qt::AlignHCenter)}));
        empty->setObjectName(QStringLiteral("scanEmpty"));
        list_->addWidget(empty);
    } else {
        for (const PosScanLine& l : lines_) list_->addWidget(l.product ? foundLine(l) : errorLine(l));
    }
    // Takes up the remaining height so that a few cards stay together at the top instead of
    // spreading out.
    list_->addStretch(1);
    // The banner depends on error_ alone, so it stays through later rebuilds until addProduct
    // clears it or another message replaces it.
    banner_->setVisible(error_.has_value());
    bannerLabel_->setText(error_.value_or(QString()));
    const int n = totalQty();
    counter_->setVisible(n > 0);
    counter_->setText(QString::number(n) + u' ' +
                      (n >= 2 ? QCoreApplication::translate("PosBatchScanScreen", "articles") : QCoreApplication::translate("PosBatchScanScreen", "article")));
    const QString finish = QCoreApplication::translate("PosBatchScanScreen", "Terminer");
    // With 3 units the label reads "Terminer (3)"; with none, or with only unknown codes listed,
    // it has no number.
    finish_->setText(n >= 1 ? finish + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") : finish);
    // A picture arriving while the variant picker or a sale is open also causes a rebuild, and the
    // pause test keeps it from pulling the focus back here.
    if (focusInList && !paused_) codeField_->setFocus(Qt::OtherFocusReason);
}
