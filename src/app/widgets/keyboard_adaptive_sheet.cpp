#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/kit/kit_motion.h"

#include "app/theme/corvanta_tokens.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBackingStore>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr const char* kRouteProperty = "corvantaModalRoute";

// Whether `region` holds all of `rect` (QRegion::contains only asks whether they meet).
bool covers(const QRegion& region, const QRect& rect) { return QRegion(rect).subtracted(region).isEmpty(); }

bool isTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Every sheet's content sits in this: as tall as the content asks while the
// window has room; in a shorter window the content keeps its minimum height and
// scrolls, instead of being squashed. A content that scrolls its own body
// (pinning its actions) asks for little minimum height and never scrolls here.
class SheetOverflowArea : public QScrollArea {
public:
    SheetOverflowArea() {
        setObjectName(QStringLiteral("sheetOverflow"));
        setFrameShape(QFrame::NoFrame);
        // Sized here, not by QScrollArea: a resizable scroll area would hold a
        // height-for-width content at its full height, scrolling away the
        // actions a content pins under its own scrolling body.
        setWidgetResizable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(QStringLiteral("QScrollArea#sheetOverflow { background: transparent; }"));
        viewport()->setAutoFillBackground(false);
    }
    // Once the area sits in the window: the content is then moved into the
    // window's styles once, not a second time with the area.
    void setContent(QWidget* content) {
        setSizePolicy(content->sizePolicy());
        // setWidget turns the content's background on; the panel draws the sheet's surface.
        const bool fills = content->autoFillBackground();
        setWidget(content);
        content->setAutoFillBackground(fills);
        watchInnerAreas();
    }
    // A content's own minimum height is what it asks at the least: a sheet
    // that needs 480 px for its list opens that tall, not at its loading size.
    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return widget() ? qMax(widget()->heightForWidth(w), widget()->minimumHeight()) : 0; }
    QSize sizeHint() const override {
        if (!widget()) return {};
        const QSize hint = widget()->sizeHint();
        return {hint.width(), qMax(hint.height(), widget()->minimumHeight())};
    }
    QSize minimumSizeHint() const override {
        return widget() ? QSize(widget()->minimumSizeHint().width(), 0) : QSize();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        fit();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            // The content grew or shrank (its record arrived): the sheet takes its new height.
            watchInnerAreas();
            updateGeometry();
            QTimer::singleShot(0, this, [this] { fit(); });
        } else if (e->type() == QEvent::LayoutRequest && o != widget()) {
            // The body of a scroll area inside the content changed (a sheet that
            // scrolls its own body under a pinned header): a scroll area does
            // not tell its parents, so the sheet would keep its loading height.
            if (auto* area = o->parent() ? qobject_cast<QScrollArea*>(o->parent()->parent()) : nullptr) area->updateGeometry();
        }
        return QScrollArea::eventFilter(o, e);
    }

private:
    void watchInnerAreas() {
        if (!widget()) return;
        for (QScrollArea* area : widget()->findChildren<QScrollArea*>()) {
            QWidget* inner = area->widget();
            if (!inner || !area->widgetResizable() || inner->property("sheetOverflowWatched").toBool()) continue;
            inner->setProperty("sheetOverflowWatched", true);
            inner->installEventFilter(this);
        }
    }
    void fit() {
        QWidget* w = widget();
        if (!w) return;
        const int least = qMax(w->minimumSizeHint().height(), w->minimumHeight());
        const bool scrolls = least > height();
        const int width = this->width() - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
        const QSize want(qMax(0, width), qMax(height(), least));
        if (w->size() != want) w->resize(want);
    }
};
} // namespace

CorvantaSheetWidth corvantaBottomSheetWidth(double W, std::optional<double> maxWidth) {
    const bool wide = adaptiveBreakpointForWidth(W) >= AdaptiveBreakpoint::expanded;
    const double limit = maxWidth ? *maxWidth : (wide ? CorvantaKitMetrics::sheetWideMaxWidth : W);
    if (limit >= W - CorvantaKitMetrics::sheetFullWidthSlack) return {W, true};
    const double room = std::max(0.0, W - 2.0 * CorvantaKitMetrics::sheetSideInset);
    return {std::min(limit, room), false};
}

void CorvantaModalRoute::setAnimationsEnabled(bool enabled) { KitMotion::setEnabled(enabled); }

CorvantaModalRoute::CorvantaModalRoute(QWidget* window, QWidget* context, const Options& options, Completion completion)
    : QWidget(window), options_(options), window_(window), context_(context), previousFocus_(QApplication::focusWidget()),
      completion_(std::move(completion)) {
    setObjectName(options.presentation == Presentation::bottomSheet ? QStringLiteral("corvantaBottomSheet")
                                                                     : QStringLiteral("corvantaDialog"));
    setProperty(kRouteProperty, true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    CorvantaDecoration surface;
    if (options.presentation == Presentation::bottomSheet && options.sheetSurface) {
        surface = CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::sheet);
        surface.corners = CorvantaCorners::top(CorvantaKitRadii::sheet);
    } else if (options.presentation == Presentation::dialog && options.dialogSurface) {
        surface = *options.dialogSurface;
    }
    panel_ = new CorvantaBox(surface, this);
    panel_->setObjectName(QStringLiteral("modalPanel"));
    panelLayout_ = new QVBoxLayout(panel_);
    panelLayout_->setContentsMargins(0, 0, 0, 0);
    panelLayout_->setSpacing(0);
    panel_->installEventFilter(this);
    window->installEventFilter(this);

    anim_ = new QVariantAnimation(this);
    anim_->setDuration(CorvantaKitMetrics::sheetAnimationMs);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { showStep(v.toDouble()); });
    connect(anim_, &QVariantAnimation::finished, this, [this] {
        if (finished_) return;
        freezeWanted_ = false; // open and still: live from now on
        // Once the fade's last frame, still on the picture, is on screen: that
        // frame waits to be painted, and painted live it would be the whole
        // window beneath at once.
        QTimer::singleShot(kBandMs, Qt::PreciseTimer, this, [this] {
            if (!finished_) liveBackdrop();
        });
    });
}

CorvantaModalRoute* CorvantaModalRoute::open(QWidget* context, const Options& options, const Builder& builder,
                                             Completion completion) {
    if (!context) return nullptr;
    QWidget* window = context->window();
    auto* route = new CorvantaModalRoute(window, context, options, std::move(completion));
    // The opener going away ends the route without calling back into it.
    connect(context, &QObject::destroyed, route, [route] { route->abandon(); });
    route->setGeometry(window->rect());
    auto* overflow = new SheetOverflowArea;
    route->panelLayout_->addWidget(overflow);
    route->contentParent_ = overflow->viewport();
    route->content_ = builder ? builder(route) : nullptr;
    route->contentParent_ = nullptr;
    if (route->content_) overflow->setContent(route->content_);
    else delete overflow;
    if (options.showOnNextTurn) {
        // A timer, not a posted call: posted events run in the same pass as the
        // repaints they would be kept apart from.
        QTimer::singleShot(1, Qt::PreciseTimer, route, [route] {
            if (!route->finished_) route->present();
        });
        return route;
    }
    route->present();
    return route;
}

void CorvantaModalRoute::present() {
    barrierFrom_ = 0;
    if (KitMotion::enabled()) {
        switch (takeClosingPlace()) {
        case ClosingPlace::taken: break;
        case ClosingPlace::repaint: freezeBackdrop(); break;
        case ClosingPlace::none:
            if (!takeShownWindow()) freezeBackdrop();
            break;
        }
    }
    progress_ = 0;
    barrier_ = barrierFrom_;
    show();
    raise();
    relayout();
    if (KitMotion::enabled()) {
        progressFrom_ = 0;
        progressTo_ = 1;
        barrierTo_ = 1;
        anim_->setEasingCurve(QEasingCurve::OutCubic);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        anim_->start();
    } else {
        progress_ = 1;
        barrier_ = 1;
        relayout();
    }
    focusFirstField();
    presented_ = true;
    emit presented();
}

namespace {
// Pictures of the window for fades, made once and kept: a sheet fades in
// while the one before it still fades out, so two serve every fade. They are
// made on another thread, because the system hands a new picture's memory
// over page by page on its first write, which on the UI thread took longer
// than the frames the picture saves; until they are ready a fade paints the
// window under it as it goes.
struct SparePictures {
    QList<QImage> ready;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    bool making = false;
};

SparePictures& spares() {
    static SparePictures s;
    return s;
}

constexpr int kPictures = 2;

void keepSpare(QImage&& picture) {
    SparePictures& s = spares();
    if (picture.isNull() || picture.size() != s.size || picture.format() != s.format) return;
    if (s.ready.size() < kPictures) s.ready.append(std::move(picture));
}

void makeSpares(QSize size, QImage::Format format) {
    SparePictures& s = spares();
    if (s.making) return;
    s.making = true;
    s.size = size;
    s.format = format;
    s.ready.clear();
    QThreadPool::globalInstance()->start([size, format] {
        QList<QImage> made;
        for (int i = 0; i < kPictures; ++i) {
            QImage picture(size, format);
            picture.fill(0);
            made.append(std::move(picture));
        }
        QMetaObject::invokeMethod(qApp, [size, format, made = std::move(made)]() mutable {
            SparePictures& s = spares();
            s.making = false;
            if (s.size != size || s.format != format) return; // the window changed meanwhile
            for (QImage& picture : made) keepSpare(std::move(picture));
        }, Qt::QueuedConnection);
    });
}

// A picture for a fade, or none yet.
QImage takeSpare(QSize size, QImage::Format format) {
    SparePictures& s = spares();
    if (s.size != size || s.format != format) {
        makeSpares(size, format);
        return {};
    }
    if (s.ready.isEmpty()) return {};
    return s.ready.takeLast();
}
} // namespace

namespace {
// The pictures of closed panels, kept for the next close of a panel that size
// (the payment sheet's and the success sheet's take turns): a fresh one costs
// the system a page fault per 4 KiB on its first write.
QList<QImage>& spareShots() {
    static QList<QImage> shots;
    return shots;
}

QImage takeSpareShot(QSize size) {
    QList<QImage>& shots = spareShots();
    for (qsizetype i = 0; i < shots.size(); ++i)
        if (shots[i].size() == size) return shots.takeAt(i);
    return QImage(size, QImage::Format_ARGB32_Premultiplied);
}

void keepSpareShot(QImage&& shot) {
    if (shot.isNull() || shot.format() != QImage::Format_ARGB32_Premultiplied) return;
    QList<QImage>& shots = spareShots();
    shots.prepend(std::move(shot));
    while (shots.size() > 2) shots.removeLast();
}

// What of a rectangle of `size` lies outside its rounded corners.
QPainterPath cornersOutside(QSizeF size, const CorvantaCorners& c) {
    QPainterPath out;
    const double w = size.width(), h = size.height();
    // Clamped as the panel's outline clamps them (corvantaRoundedPath).
    const double most = std::min(w, h) / 2;
    const CorvantaCorners r{std::min(c.topLeft, most), std::min(c.topRight, most), std::min(c.bottomRight, most),
                            std::min(c.bottomLeft, most)};
    const auto corner = [&out](QPointF at, double r, double startAngle, QPointF arcCentre) {
        if (r <= 0) return;
        out.moveTo(at);
        out.arcTo(QRectF(arcCentre - QPointF(r, r), QSizeF(2 * r, 2 * r)), startAngle, 90);
        out.closeSubpath();
    };
    corner({0, 0}, r.topLeft, 90, {r.topLeft, r.topLeft});
    corner({w, 0}, r.topRight, 0, {w - r.topRight, r.topRight});
    corner({w, h}, r.bottomRight, 270, {w - r.bottomRight, h - r.bottomRight});
    corner({0, h}, r.bottomLeft, 180, {r.bottomLeft, h - r.bottomLeft});
    return out;
}
} // namespace

CorvantaModalRoute::~CorvantaModalRoute() {
    keepSpare(std::move(backdrop_));
    keepSpareShot(std::move(shot_));
}

void CorvantaModalRoute::freezeBackdrop() {
    freezeWanted_ = true;
    update(); // a whole repaint, so the window under this route is painted fresh beneath it
}

void CorvantaModalRoute::thawBackdrop() {
    backdropLive_ = false;
    backdropFresh_ = QRegion();
    if (backdrop_.isNull()) return;
    keepSpare(std::move(backdrop_));
    backdrop_ = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update(); // the live window again, with what changed under the picture
}

void CorvantaModalRoute::liveBackdrop() {
    if (backdrop_.isNull()) return;
    backdropLive_ = true;
    backdropFresh_ = QRegion();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The live window again, with what changed under the picture: a band a
    // frame, not the whole window beneath in one (that repaint alone held a
    // busy till's screen for more than a frame as the sheet settled).
    liveBand_ = 0;
    refreshNextBand();
}

void CorvantaModalRoute::refreshNextBand() {
    if (!backdropLive_ || finished_ || liveBand_ >= kLiveBands) return;
    const int top = height() * liveBand_ / kLiveBands;
    const int bottom = height() * (liveBand_ + 1) / kLiveBands;
    ++liveBand_;
    update(QRect(0, top, width(), bottom - top));
    if (liveBand_ < kLiveBands) QTimer::singleShot(kBandMs, Qt::PreciseTimer, this, [this] { refreshNextBand(); });
}

QRegion CorvantaModalRoute::panelCover() const {
    if (!panel_ || !panel_->isVisible()) return {};
    return coverOf(panel_->geometry());
}

QRegion CorvantaModalRoute::coverOf(const QRect& g) const {
    // What the panel's own surface paints over whole: an opaque fill, less
    // its rounded corners. The route need not paint under it.
    const CorvantaDecoration& d = panel_->decoration();
    if (d.gradient || d.fill.alpha() != 255) return {};
    const CorvantaCorners& c = d.corners;
    const int r = int(std::ceil(std::max({c.topLeft, c.topRight, c.bottomRight, c.bottomLeft})));
    if (g.width() <= 2 * r || g.height() <= 2 * r) return {};
    return QRegion(g.adjusted(0, r, 0, -r)) + QRegion(g.adjusted(r, 0, -r, 0));
}

namespace {
// The window's own image as this route paints into it, and where the route
// lies in it; none when the route is painted anywhere else (a grab, a print).
const QImage* windowImageUnder(QWidget* route, QPainter& p, QRect* area) {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    QBackingStore* store = route->window()->backingStore();
    if (!device || !store || device != store->paintDevice() || device->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    const QTransform toDevice = p.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || image->depth() % 8 != 0) return nullptr;
    *area = toDevice.mapRect(QRectF(route->rect())).toAlignedRect();
    if (area->isEmpty() || !image->rect().contains(*area)) return nullptr;
    return image;
}

void copyRows(QImage& picture, const QImage& image, const QRect& from, QPoint to) {
    const qsizetype bytesPerPixel = image.depth() / 8;
    for (int y = 0; y < from.height(); ++y)
        memcpy(picture.scanLine(to.y() + y) + to.x() * bytesPerPixel,
               image.constScanLine(from.y() + y) + from.x() * bytesPerPixel, size_t(from.width() * bytesPerPixel));
}
} // namespace

bool CorvantaModalRoute::takeBackdrop(QPainter& p) {
    // This route is not opaque yet, so the whole window beneath was painted
    // into the window's image just before this route's own paint.
    QRect area;
    const QImage* image = windowImageUnder(this, p, &area);
    return image && keepPicture(*image, area);
}

bool CorvantaModalRoute::keepPicture(const QImage& image, const QRect& area) {
    // Into the last fade's picture when it fits: a fresh one of the window's
    // size costs the system a page fault per 4 KiB on its first write.
    QImage picture = takeSpare(area.size(), image.format());
    if (picture.isNull()) return false;
    copyRows(picture, image, area, {0, 0});
    picture.setDevicePixelRatio(double(area.width()) / width());
    backdrop_ = std::move(picture);
    // Opaque from now on: a frame's repaint stops at this route.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    return true;
}

bool CorvantaModalRoute::takeShownWindow() {
    // Before this route is first shown, the window's image holds the window
    // as last put on screen: taken from there, the fade's first frame paints
    // the route alone, not the whole window beneath once more. Not while
    // another sheet of the window is open or fading, whose frames would stay
    // in the picture; what was still to be painted beneath shows once the
    // fade is over, as every change under the fade does.
    if (isVisible() || !window_ || !window_->isVisible()) return false;
    for (QObject* o : window_->children())
        if (auto* r = qobject_cast<CorvantaModalRoute*>(o); r && r != this && r->isVisible()) return false;
    QBackingStore* store = window_->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    const auto* image = static_cast<const QImage*>(device);
    if (image->depth() % 8 != 0 || geometry() != window_->rect()) return false;
    const QRect area(QPoint(0, 0), (QSizeF(size()) * image->devicePixelRatio()).toSize());
    if (area.isEmpty() || image->size() != area.size() || !keepPicture(*image, area)) return false;
    freezeWanted_ = true;
    update();
    return true;
}

void CorvantaModalRoute::refreshBackdrop(QPainter& p, const QRegion& painted) {
    // Not opaque: what lies under the painted region was painted into the
    // window's image just before this route's own paint.
    QRect area;
    const QImage* image = windowImageUnder(this, p, &area);
    if (!image || image->format() != backdrop_.format() || area.size() != backdrop_.size()) return;
    const QTransform toDevice = p.deviceTransform();
    for (const QRect& r : painted) {
        const QRect from = toDevice.mapRect(QRectF(r)).toAlignedRect() & area;
        if (!from.isEmpty()) copyRows(backdrop_, *image, from, from.topLeft() - area.topLeft());
    }
    backdropFresh_ += painted;
}

QList<CorvantaModalRoute*> CorvantaModalRoute::openRoutes(const QWidget* window) {
    QList<CorvantaModalRoute*> out;
    if (!window) return out;
    for (QObject* o : window->children()) {
        auto* r = qobject_cast<CorvantaModalRoute*>(o);
        if (r && !r->finished_) out << r;
    }
    return out;
}

CorvantaModalRoute* CorvantaModalRoute::topmost(const QWidget* window) {
    const auto all = openRoutes(window);
    return all.isEmpty() ? nullptr : all.last();
}

void CorvantaModalRoute::closeWithoutValue() {
    if (closeLocked_) return;
    finish(std::nullopt);
}

void CorvantaModalRoute::dismiss() {
    if (closeLocked_ || finished_) return;
    finish(std::nullopt);
}

void CorvantaModalRoute::abandon() {
    if (finished_) return;
    completion_ = nullptr;
    finish(std::nullopt);
}

void CorvantaModalRoute::finish(std::optional<std::any> value) {
    if (finished_) return;
    finished_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The panel fades as it was last shown; hidden, its content takes no key.
    const bool shot = KitMotion::enabled() && isVisible() && takePanelShot();
    if (content_ && !shot) content_->setEnabled(false);
    if (previousFocus_ && previousFocus_->isVisible()) previousFocus_->setFocus(Qt::OtherFocusReason);
    if (shot) panel_->hide();
    auto completion = std::move(completion_);
    completion_ = nullptr;
    emit finished();
    if (completion && context_) {
        try {
            completion(std::move(value));
        } catch (...) {
            // A failing opener must not take the event loop down with it.
        }
    }
    if (KitMotion::enabled() && isVisible()) {
        anim_->stop();
        if (backdropLive_ && covers(backdropFresh_, rect())) {
            // The picture is the window as last painted: the close fades from
            // it. What changes under the route from now on shows once it is gone.
            backdropLive_ = false;
            setAttribute(Qt::WA_OpaquePaintEvent, true);
            update();
        } else {
            thawBackdrop(); // the close fades from the window as it is now
            freezeBackdrop();
        }
        progressFrom_ = progress_;
        progressTo_ = 0;
        barrierFrom_ = barrier_;
        barrierTo_ = 0;
        anim_->setEasingCurve(QEasingCurve::InCubic);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        connect(anim_, &QVariantAnimation::finished, this, [this] { uncoverNextBand(); });
        anim_->start();
    } else {
        hide();
        deleteLater();
    }
}


void CorvantaModalRoute::showStep(double step) {
    // As painted: eight bits a channel, however finely QColor keeps it.
    const QRgb before = barrierColour().rgba();
    const QRect shotBefore = shotRect();
    progress_ = progressFrom_ + (progressTo_ - progressFrom_) * step;
    barrier_ = barrierFrom_ + (barrierTo_ - barrierFrom_) * step;
    relayout();
    // A live panel that moves is repainted where it was and is by the move itself.
    if (barrierColour().rgba() != before) update();
    else if (!shot_.isNull()) update(QRegion(shotBefore) + shotRect());
}

QColor CorvantaModalRoute::barrierColour() const {
    return corvantaAlpha(CorvantaKitColors::barrier, CorvantaKitMetrics::barrierOpacity * barrier_);
}

int CorvantaModalRoute::slideOffset(int panelHeight) const {
    if (options_.presentation == Presentation::bottomSheet) return int((1.0 - progress_) * panelHeight + dragOffset_);
    return int((1.0 - progress_) * 16);
}

QRect CorvantaModalRoute::shotRect() const {
    return shot_.isNull() ? QRect() : shotBase_.translated(0, slideOffset(shotBase_.height()));
}

bool CorvantaModalRoute::takePanelShot() {
    if (!panel_->isVisible() || panel_->geometry().isEmpty()) return false;
    QImage shot = panelAsShown();
    if (shot.isNull()) shot = panel_->grab().toImage();
    if (shot.isNull()) return false;
    shot_ = std::move(shot);
    const QRect g = panel_->geometry();
    shotBase_ = g.translated(0, -slideOffset(g.height()));
    return true;
}

QImage CorvantaModalRoute::panelAsShown() const {
    // Only a panel that has stood still for a couple of frames in a window on
    // screen was painted where it stands; and only an opaque one: through a
    // see-through panel the window's image holds the barrier too.
    if (!window_ || !window_->windowHandle() || !window_->windowHandle()->isExposed()) return {};
    if (panelMoved_.isValid() && panelMoved_.elapsed() < 2 * kBandMs) return {};
    const CorvantaDecoration& d = panel_->decoration();
    if (d.gradient || d.fill.alpha() != 255) return {};
    QBackingStore* store = window_->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return {};
    const double ratio = image->devicePixelRatio();
    if (image->size() != (QSizeF(window_->size()) * ratio).toSize()) return {};
    const QRect g(panel_->mapTo(window_, QPoint(0, 0)), panel_->size());
    const QRect area = QRectF(g.x() * ratio, g.y() * ratio, g.width() * ratio, g.height() * ratio).toAlignedRect();
    if (!image->rect().contains(area)) return {};
    QImage shot = takeSpareShot(area.size());
    copyRows(shot, *image, area, {0, 0});
    shot.setDevicePixelRatio(ratio);
    // Outside its rounded corners the image holds what lay around the panel.
    const QPainterPath corners = cornersOutside(QSizeF(g.size()), d.corners);
    if (!corners.isEmpty()) {
        QPainter p(&shot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(corners, Qt::transparent);
    }
    return shot;
}

CorvantaModalRoute::ClosingPlace CorvantaModalRoute::takeClosingPlace() {
    if (!window_) return ClosingPlace::none;
    CorvantaModalRoute* closing = nullptr;
    for (QObject* o : window_->children())
        if (auto* r = qobject_cast<CorvantaModalRoute*>(o); r && r != this && r->isVisible()) closing = r;
    if (!closing || !closing->finished_) return ClosingPlace::none;
    if (closing->anim_->state() != QAbstractAnimation::Running) {
        // Faded out and uncovering the window band by band: the window's
        // image is what shows, the rest is painted anew once this one is in.
        closing->endNow();
        return ClosingPlace::none;
    }
    barrierFrom_ = closing->barrier_;
    const bool picture = !closing->backdropLive_ && !closing->backdrop_.isNull() &&
                         closing->backdrop_.deviceIndependentSize().toSize() == size();
    if (picture) {
        backdrop_ = std::move(closing->backdrop_);
        closing->backdrop_ = QImage();
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        freezeWanted_ = true;
    }
    closing->endNow();
    // Without its picture, the window's image holds the closed panel: the window beneath is painted again.
    return picture ? ClosingPlace::taken : ClosingPlace::repaint;
}

void CorvantaModalRoute::uncoverNextBand() {
    // Faded out: the route shows the picture of the window beneath alone,
    // and lets the window show through a band a frame, each painted anew; in
    // one go, that repaint of a busy screen (the till once its sale is
    // recorded) held it for more than a frame. Without a picture the window
    // beneath is painted through the route already.
    if (backdrop_.isNull() || backdropLive_) return endNow();
    if (!uncovering_) {
        uncovering_ = true;
        liveBand_ = 0;
        update(shotRect());
        keepSpareShot(std::move(shot_));
        shot_ = QImage();
    }
    if (++liveBand_ >= kLiveBands) return endNow();
    // The route keeps the window's lower part, less a band each time, and
    // paints its picture where it lies in the window.
    const int windowHeight = y() + height();
    const int top = windowHeight * liveBand_ / kLiveBands;
    setGeometry(0, top, width(), windowHeight - top);
    QTimer::singleShot(kBandMs, Qt::PreciseTimer, this, [this] { uncoverNextBand(); });
}

void CorvantaModalRoute::endNow() {
    anim_->stop();
    hide();
    deleteLater();
}

int CorvantaModalRoute::contentHeightFor(int width) const {
    if (!panel_->layout()) return 0;
    QLayout* l = panel_->layout();
    if (l->hasHeightForWidth()) return l->totalHeightForWidth(width);
    return l->totalSizeHint().height();
}

QRect CorvantaModalRoute::panelTargetGeometry(const QSize& win) const {
    const int W = win.width(), H = win.height();
    if (options_.presentation == Presentation::bottomSheet) {
        const CorvantaSheetWidth sw = corvantaBottomSheetWidth(W, options_.maxWidth);
        const int w = int(sw.width);
        const int h = std::min(std::max(contentHeightFor(w), options_.minHeight.value_or(0)), H);
        return {sw.fillsWindow ? 0 : (W - w) / 2, H - h, w, h};
    }
    const QMargins in = options_.dialogInsets;
    const int availW = std::max(0, W - in.left() - in.right());
    const int availH = std::max(0, H - in.top() - in.bottom());
    int want = content_ ? content_->maximumWidth() : availW;
    if (options_.maxWidth) want = int(*options_.maxWidth);
    if (want >= QWIDGETSIZE_MAX) want = content_ ? content_->sizeHint().width() : availW;
    const int w = std::min(want, availW);
    const int capH = std::min(availH, int(H * options_.dialogMaxHeightFactor));
    const int h = std::min(std::max(contentHeightFor(w), options_.minHeight.value_or(0)), capH);
    return {in.left() + (availW - w) / 2, in.top() + (availH - h) / 2, w, h};
}

void CorvantaModalRoute::relayout() {
    relayoutPending_ = false;
    if (!window_ || uncovering_) return;
    if (geometry() != window_->rect()) setGeometry(window_->rect());
    if (!backdrop_.isNull() && backdrop_.deviceIndependentSize().toSize() != size()) thawBackdrop();
    if (!shot_.isNull()) return; // the panel is hidden; its picture moves in paintEvent
    QRect g = panelTargetGeometry(size());
    g.translate(0, slideOffset(g.height()));
    if (panel_->geometry() != g) {
        panel_->setGeometry(g);
        panelMoved_.start();
    }
}

void CorvantaModalRoute::scheduleRelayout() {
    if (relayoutPending_) return;
    relayoutPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (relayoutPending_) relayout();
    });
}

bool CorvantaModalRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        // A closed route's pictures no longer fit a window of another size.
        if (finished_) endNow();
        else relayout();
    }
    if (watched == panel_ && event->type() == QEvent::LayoutRequest) scheduleRelayout();
    return QWidget::eventFilter(watched, event);
}

void CorvantaModalRoute::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The picture when it stands for the window beneath; not on the frame it
    // is taken, which painted that window itself.
    bool picture = !backdropLive_ && !backdrop_.isNull();
    if (backdropLive_) refreshBackdrop(p, e->region());
    else if (freezeWanted_ && backdrop_.isNull() && covers(e->region(), rect())) takeBackdrop(p);
    // Under the panel's opaque surface nothing of the route shows: a fade's
    // frame paints the picture and the barrier around the panel only.
    const QRect shot = shotRect();
    const QRegion around = e->region() - (shot_.isNull() ? panelCover() : coverOf(shot));
    if (picture) {
        // Copied as it is: the picture is the window's own pixels.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : around) p.drawImage(r.topLeft(), backdrop_, backdropSourceRect(r.translated(pos())));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const QColor barrier = barrierColour();
    if (barrier.alpha() > 0)
        for (const QRect& r : around) p.fillRect(r, barrier);
    if (!shot_.isNull() && e->region().intersects(shot)) p.drawImage(shot.topLeft(), shot_);
}

QRect CorvantaModalRoute::backdropSourceRect(const QRect& r) const {
    const double ratio = backdrop_.devicePixelRatio();
    return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio).toAlignedRect();
}

void CorvantaModalRoute::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    e->accept();
    if (panel_->geometry().contains(pos)) {
        pressedInPanel_ = true;
        dragStart_ = e->position();
        return;
    }
    pressedInPanel_ = false;
    if (options_.isDismissible) dismiss();
}

void CorvantaModalRoute::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    if (!pressedInPanel_ || !options_.enableDrag || closeLocked_ || options_.presentation != Presentation::bottomSheet)
        return;
    const double dy = e->position().y() - dragStart_.y();
    if (!dragging_ && dy > 6) dragging_ = true;
    if (dragging_) {
        dragOffset_ = std::max(0.0, dy);
        relayout();
    }
}

void CorvantaModalRoute::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const bool wasDragging = dragging_;
    dragging_ = false;
    pressedInPanel_ = false;
    if (!wasDragging) return;
    const double h = panel_->height();
    if (dragOffset_ > std::min(120.0, h * 0.3)) {
        dismiss();
        return;
    }
    dragOffset_ = 0;
    relayout();
}

void CorvantaModalRoute::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (options_.isDismissible) dismiss();
        return;
    }
    QWidget::keyPressEvent(e);
}

QList<QWidget*> CorvantaModalRoute::focusables() const {
    QList<QWidget*> out;
    if (!content_) return out;
    // Walk the window's focus chain so Tab follows the content's own order.
    QWidget* start = content_;
    QWidget* w = start->nextInFocusChain();
    int guard = 0;
    while (w && w != start && guard++ < 10000) {
        if (content_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(content_) &&
            w->isEnabled() && !w->isHidden())
            out << w;
        w = w->nextInFocusChain();
    }
    return out;
}

bool CorvantaModalRoute::focusNextPrevChild(bool next) {
    // Tab cycles inside the sheet: the screen behind is out of reach.
    const auto list = focusables();
    if (list.isEmpty()) return true;
    QWidget* current = QApplication::focusWidget();
    int i = int(list.indexOf(current));
    if (i < 0) {
        for (int k = 0; k < list.size(); ++k)
            if (list[k]->isAncestorOf(current)) i = k;
    }
    const int n = int(list.size());
    const int to = i < 0 ? (next ? 0 : n - 1) : ((i + (next ? 1 : -1)) % n + n) % n;
    list[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CorvantaModalRoute::focusFirstField() {
    const auto list = focusables();
    // Content may name the part whose first reachable widget takes the focus
    // (a form's fields), in place of the first text field.
    if (auto* area = qobject_cast<QWidget*>(property("initialFocusArea").value<QObject*>()))
        for (QWidget* w : list)
            if (w != area && area->isAncestorOf(w)) return w->setFocus(Qt::PopupFocusReason);
    for (QWidget* w : list)
        if (isTextField(w)) return w->setFocus(Qt::PopupFocusReason);
    if (!list.isEmpty()) return list.first()->setFocus(Qt::PopupFocusReason);
    setFocus(Qt::PopupFocusReason);
}

// ---------------------------------------------------------------- keyboard-adaptive panel

KeyboardAdaptiveSheet::KeyboardAdaptiveSheet(QWidget* child, double topGapFactor, double maxHeightFactor,
                                             QMargins margin, std::optional<CorvantaDecoration> decoration,
                                             QWidget* parent)
    : QWidget(parent), child_(child), topGapFactor_(topGapFactor), maxHeightFactor_(maxHeightFactor),
      margin_(margin), decoration_(std::move(decoration)) {
    setObjectName(QStringLiteral("keyboardAdaptiveSheet"));
    if (child_) child_->setParent(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

double KeyboardAdaptiveSheet::heightLimitFor(double H, double factor, double K) {
    double limit = H * factor - K;
    if (limit < CorvantaKitMetrics::panelMinHeight) limit = CorvantaKitMetrics::panelMinHeight;
    if (limit > H) limit = H; // a window under 180 px: its own height is the bound
    return std::max(0.0, limit);
}

double KeyboardAdaptiveSheet::windowHeight() const { return window() ? window()->height() : height(); }
double KeyboardAdaptiveSheet::windowWidth() const { return window() ? window()->width() : width(); }

double KeyboardAdaptiveSheet::heightLimit() const { return heightLimitFor(windowHeight(), maxHeightFactor_, 0); }

CorvantaCorners KeyboardAdaptiveSheet::effectiveCorners() const {
    if (!decoration_) return {};
    const double avail = width();
    if (avail < windowWidth() - CorvantaKitMetrics::narrowPanelSlack) return CorvantaCorners::all(CorvantaKitRadii::sheet);
    return decoration_->corners;
}

QRect KeyboardAdaptiveSheet::innerRect() const {
    const int top = margin_.top() + int(windowHeight() * topGapFactor_);
    QRect r = rect().adjusted(margin_.left(), top, -margin_.right(), -margin_.bottom());
    const int limit = int(heightLimit());
    if (r.height() > limit) r.setTop(r.bottom() - limit + 1);
    return r;
}

int KeyboardAdaptiveSheet::heightForWidth(int w) const {
    const int innerW = std::max(0, w - margin_.left() - margin_.right());
    int h = 0;
    if (child_) h = child_->hasHeightForWidth() ? child_->heightForWidth(innerW) : child_->sizeHint().height();
    h = std::min(h, int(heightLimit()));
    return h + margin_.top() + margin_.bottom() + int(windowHeight() * topGapFactor_);
}

QSize KeyboardAdaptiveSheet::sizeHint() const {
    const int w = child_ ? child_->sizeHint().width() + margin_.left() + margin_.right() : 0;
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize KeyboardAdaptiveSheet::minimumSizeHint() const { return {0, 0}; }

bool KeyboardAdaptiveSheet::event(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        if (child_) child_->setGeometry(innerRect());
    }
    return QWidget::event(e);
}

void KeyboardAdaptiveSheet::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(innerRect());
}

void KeyboardAdaptiveSheet::paintEvent(QPaintEvent*) {
    if (!decoration_) return;
    CorvantaDecoration d = *decoration_;
    d.corners = effectiveCorners();
    d.shadow.reset();
    QPainter p(this);
    const QRect r = innerRect();
    if (decoration_->shadow && (margin_.left() > 0 || margin_.right() > 0)) {
        // Only a floating card shows its shadow, drawn by hand as a few
        // widening, fading outlines.
        p.setRenderHint(QPainter::Antialiasing);
        const CorvantaShadow s = *decoration_->shadow;
        const int steps = 6;
        for (int i = steps; i >= 1; --i) {
            QColor c = s.color;
            c.setAlphaF(float(s.color.alphaF() / (steps * 1.6)));
            const double grow = s.blur / 2.0 * i / steps;
            const QRectF sr = QRectF(r).translated(s.offset).adjusted(-grow, -grow, grow, grow);
            p.fillPath(corvantaRoundedPath(sr, d.corners), c);
        }
    }
    paintCorvantaDecoration(p, r, d);
}

// ---------------------------------------------------------------- scroll body

KeyboardAdaptiveScrollBody::KeyboardAdaptiveScrollBody(const QList<QWidget*>& children, QMargins padding,
                                                       double extraBottomSpace, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("keyboardAdaptiveScrollBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corvantaStyleScrollBars(this);
    // Made in the viewport it shows in, not moved there by setWidget.
    inner_ = new QWidget(viewport());
    inner_->setAutoFillBackground(false);
    column_ = new QVBoxLayout(inner_);
    // The device's bottom safe inset is 0 on a desktop window.
    column_->setContentsMargins(padding.left(), padding.top(), padding.right(),
                                padding.bottom() + int(extraBottomSpace));
    column_->setSpacing(0);
    for (QWidget* c : children)
        if (c) column_->addWidget(c);
    column_->addStretch(0);
    setWidget(inner_);
    inner_->setAutoFillBackground(false); // setWidget turned it on
    inner_->installEventFilter(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int KeyboardAdaptiveScrollBody::heightForWidth(int w) const {
    QLayout* l = inner_->layout();
    return l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
}

QSize KeyboardAdaptiveScrollBody::sizeHint() const {
    const QSize s = inner_->layout()->totalSizeHint();
    return {s.width(), heightForWidth(width() > 0 ? width() : s.width())};
}

QSize KeyboardAdaptiveScrollBody::minimumSizeHint() const { return {0, 48}; }

bool KeyboardAdaptiveScrollBody::eventFilter(QObject* o, QEvent* e) {
    if (o == inner_ && e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(o, e);
}

// ---------------------------------------------------------------- releasing controllers

void safeDisposeTextControllers(const QList<QPointer<QObject>>& controllers) {
    const QList<QPointer<QObject>> copy = controllers;
    QTimer::singleShot(CorvantaKitMetrics::disposeDelayMs, qApp, [copy] {
        for (const QPointer<QObject>& c : copy) {
            if (!c) continue; // released by its owner already
            delete c.data();
        }
    });
}
