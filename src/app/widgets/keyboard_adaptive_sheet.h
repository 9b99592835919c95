#pragma once

#include "app/widgets/corvanta_box.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>

class QVariantAnimation;
class QVBoxLayout;

// One open sheet or dialog: a barrier over the whole window of the opening
// widget and a panel holding the content. Modal without a nested event loop:
// the result reaches the opener through its completion callback, and only
// while the opening widget still exists.
class CorvantaModalRoute : public QWidget {
    Q_OBJECT
public:
    enum class Presentation { bottomSheet, dialog };
    struct Options {
        Presentation presentation = Presentation::bottomSheet;
        bool enableDrag = true;            // bottom sheet: a downward drag dismisses
        bool isDismissible = true;         // a tap on the barrier or Escape dismisses
        std::optional<double> maxWidth;    // sheet width limit, or the dialog's widest content
        bool sheetSurface = true;          // bottom sheet: white panel, rounded top corners
        QMargins dialogInsets{24, 24, 24, 24};
        double dialogMaxHeightFactor = 1.0;
        std::optional<CorvantaDecoration> dialogSurface;
        std::optional<int> minHeight;      // the panel at least this tall, within the window
        // Built on this turn of the event loop, shown on the next: a heavy
        // content's building and the window's repaint under it then each
        // hold the screen for their own frame, not both in one.
        bool showOnNextTurn = false;
    };
    using Builder = std::function<QWidget*(CorvantaModalRoute* route)>;
    using Completion = std::function<void(std::optional<std::any>)>;

    static CorvantaModalRoute* open(QWidget* context, const Options& options, const Builder& builder,
                                    Completion completion);
    ~CorvantaModalRoute() override;

    // Closes with a value (the opener receives it).
    template <typename T>
    void close(T value) {
        finish(std::optional<std::any>(std::any(std::move(value))));
    }
    // Closes without a value, as a close button does.
    void closeWithoutValue();
    // A dismissal by the user: barrier, Escape or drag, when allowed.
    void dismiss();
    // While locked, nothing but close(value) ends the route (a save in flight).
    void setCloseLocked(bool locked) { closeLocked_ = locked; }
    bool isCloseLocked() const { return closeLocked_; }
    bool isFinished() const { return finished_; }
    // Shown (at once, or on the turn after opening with showOnNextTurn).
    bool isPresented() const { return presented_; }
    Presentation presentation() const { return options_.presentation; }
    const Options& options() const { return options_; }
    QWidget* panel() const { return panel_; }
    QWidget* content() const { return content_; }
    // The parent the content ends in, while the builder runs. A content built
    // as its child from its first line is never moved: moving a tree already
    // polished under the application's style sheet polishes all of it again.
    QWidget* contentParent() const { return contentParent_; }
    // The open routes of a window, bottom to top.
    static QList<CorvantaModalRoute*> openRoutes(const QWidget* window);
    static CorvantaModalRoute* topmost(const QWidget* window);
    // Test seam: open and close at once instead of animating.
    static void setAnimationsEnabled(bool enabled);
    // Where the panel goes in a window of this size (before animation).
    QRect panelTargetGeometry(const QSize& window) const;

signals:
    void finished();
    void presented();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool next) override;

private:
    CorvantaModalRoute(QWidget* window, QWidget* context, const Options& options, Completion completion);
    void finish(std::optional<std::any> value);
    void abandon();
    void present();
    // While the barrier fades in or out, it keeps the window under it as
    // last put on screen before the route showed (else as painted on the
    // fade's first frame) and paints that picture, around its panel only:
    // otherwise every frame of the fade repaints the whole window beneath (a
    // frame's worth of work on a busy screen). Once the open fade is over the
    // window under the route is live again, painted anew a band a frame, and
    // every repaint of it is copied into the picture, so that the close fades
    // from it without painting the whole window once more.
    void freezeBackdrop();
    void thawBackdrop();
    void liveBackdrop();
    void refreshNextBand();
    bool takeShownWindow();
    bool keepPicture(const QImage& image, const QRect& area);
    // A sheet opening while the one before it in the window fades out takes
    // its place: that one goes at once, its barrier and its picture of the
    // window beneath serve this one. Two fades on top of each other would
    // each repaint the whole window on every frame.
    enum class ClosingPlace {
        none,    // no route closing: this one starts as ever
        taken,   // its barrier and picture are this one's
        repaint, // its barrier is, but no picture: the window beneath is painted again
    };
    ClosingPlace takeClosingPlace();
    void uncoverNextBand();
    void endNow();
    // Once closed, the route fades its panel as a picture taken once, the
    // panel hidden: no frame of the close paints its content again. Taken
    // from the window's image when the panel stands there as last painted.
    bool takePanelShot();
    QImage panelAsShown() const;
    QRect shotRect() const;
    // One step of a fade: where the panel is and how dark the barrier.
    // The whole route is repainted only when the barrier's colour changes;
    // else only where the panel's picture was and is.
    void showStep(double step);
    QColor barrierColour() const;
    int slideOffset(int panelHeight) const;
    QRegion coverOf(const QRect& g) const;
    QRegion panelCover() const;
    QRect backdropSourceRect(const QRect& r) const;
    static constexpr int kLiveBands = 4;
    static constexpr int kBandMs = 17; // a frame of a 60 Hz display
    bool takeBackdrop(QPainter& p);
    void refreshBackdrop(QPainter& p, const QRegion& painted);
    void relayout();
    void scheduleRelayout();
    void focusFirstField();
    int contentHeightFor(int width) const;
    QList<QWidget*> focusables() const;

    Options options_;
    QPointer<QWidget> window_;
    QPointer<QWidget> context_;
    QPointer<QWidget> previousFocus_;
    Completion completion_;
    CorvantaBox* panel_ = nullptr;
    QVBoxLayout* panelLayout_ = nullptr;
    QWidget* content_ = nullptr;
    QPointer<QWidget> contentParent_;
    QVariantAnimation* anim_ = nullptr;
    QImage backdrop_;
    bool freezeWanted_ = false;
    bool backdropLive_ = false; // the window under the route paints itself; the picture follows it
    QRegion backdropFresh_;     // what of the picture has been copied since the window went live
    int liveBand_ = 0;          // the bands of the window beneath painted anew since it went live (or uncovered once closed)
    bool uncovering_ = false;   // faded out, the window beneath shows through band by band
    double progress_ = 0;   // the panel's way in, 0 (out of sight) to 1 (in place)
    double barrier_ = 0;    // the barrier's share of its full darkness
    double progressFrom_ = 0, progressTo_ = 0, barrierFrom_ = 0, barrierTo_ = 0; // the running fade's ends
    QImage shot_;           // the closing panel as last shown
    QRect shotBase_;        // where that panel stands when in place
    QElapsedTimer panelMoved_; // since the panel last moved or changed size
    bool finished_ = false;
    bool presented_ = false;
    bool closeLocked_ = false;
    bool relayoutPending_ = false;
    bool dragging_ = false;
    bool pressedInPanel_ = false;
    QPointF dragStart_;
    double dragOffset_ = 0;
};

namespace detail {
template <typename T>
CorvantaModalRoute::Completion typedCompletion(std::function<void(std::optional<T>)> onResult) {
    return [onResult = std::move(onResult)](std::optional<std::any> value) {
        if (!onResult) return;
        if (!value) return onResult(std::nullopt);
        if (const T* v = std::any_cast<T>(&*value)) return onResult(*v);
        onResult(std::nullopt);
    };
}
} // namespace detail

struct CorvantaBottomSheetOptions {
    bool enableDrag = true;
    bool isDismissible = true;
    std::optional<double> maxWidth;
};

// A modal sheet rising from the bottom edge: full width on compact and medium
// windows, 520 px (or maxWidth) centred on wider ones. The content closes it
// with route->close(value); a dismissal completes with no value.
template <typename T>
CorvantaModalRoute* showCorvantaBottomSheet(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                            std::function<void(std::optional<T>)> onResult,
                                            CorvantaBottomSheetOptions options = {}) {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    o.enableDrag = options.enableDrag;
    o.isDismissible = options.isDismissible;
    o.maxWidth = options.maxWidth;
    return CorvantaModalRoute::open(context, o, builder, detail::typedCompletion<T>(std::move(onResult)));
}

// A modal dialog centred in the window; a tap on the barrier or Escape
// completes it with no value.
template <typename T>
CorvantaModalRoute* showCorvantaDialog(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                       std::function<void(std::optional<T>)> onResult) {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::dialog;
    o.dialogInsets = {0, 0, 0, 0};
    return CorvantaModalRoute::open(context, o, builder, detail::typedCompletion<T>(std::move(onResult)));
}

// The width a bottom sheet takes in a window (its limit and whether it fills it).
struct CorvantaSheetWidth {
    double width = 0;
    bool fillsWindow = true;
};
CorvantaSheetWidth corvantaBottomSheetWidth(double windowWidth, std::optional<double> maxWidth);

// A sheet panel that stays above the on-screen keyboard and never grows
// taller than a share of the window. Desktop windows have no on-screen
// keyboard, so its inset is 0 here.
class KeyboardAdaptiveSheet : public QWidget {
    Q_OBJECT
public:
    KeyboardAdaptiveSheet(QWidget* child, double topGapFactor, double maxHeightFactor, QMargins margin = {},
                          std::optional<CorvantaDecoration> decoration = std::nullopt, QWidget* parent = nullptr);
    // H × factor − K, at least 180 and at most H (a window under 180 px gets H).
    static double heightLimitFor(double windowHeight, double maxHeightFactor, double keyboardInset);
    double heightLimit() const;
    // The corners drawn at the current width (all rounded when narrower than the window).
    CorvantaCorners effectiveCorners() const;
    QWidget* child() const { return child_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRect innerRect() const;
    double windowHeight() const;
    double windowWidth() const;
    QWidget* child_;
    double topGapFactor_;
    double maxHeightFactor_;
    QMargins margin_;
    std::optional<CorvantaDecoration> decoration_;
};

// The scrolling column of a sheet form, as tall as its rows until its sheet
// limits it.
class KeyboardAdaptiveScrollBody : public QScrollArea {
    Q_OBJECT
public:
    KeyboardAdaptiveScrollBody(const QList<QWidget*>& children, QMargins padding, double extraBottomSpace = 16,
                               QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* inner_;
    QVBoxLayout* column_;
};

// Releases objects (text controllers) of a closed form 400 ms after the
// current frame, in order; ones already gone are skipped.
void safeDisposeTextControllers(const QList<QPointer<QObject>>& controllers);
