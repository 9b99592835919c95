#include "app/kit/sheet.h"

#include "app/theme/accessible_names.h"
#include "app/theme/corvanta_roles.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace {
// What each opener has open or on its way.
struct Opened {
    std::weak_ptr<void> preparing;
    QPointer<CorvantaModalRoute> route;
};
// A screen reader hears a sheet open and close as it hears a dialog: the
// route (a dialog to assistive technology) starts, the field that took the
// focus is announced inside it, and the route ends when it closes. Qt sends
// these for a real dialog window only; a sheet is a child of the window.
void announceOpened(CorvantaModalRoute* route) {
    QAccessibleEvent start(route, QAccessible::DialogStart);
    sendAccessibleEvent(start);
    QWidget* focused = route->window()->focusWidget();
    if (!focused || !route->isAncestorOf(focused)) focused = route;
    QAccessibleEvent focus(focused, QAccessible::Focus);
    sendAccessibleEvent(focus);
    QObject::connect(route, &CorvantaModalRoute::finished, route, [route] {
        QAccessibleEvent end(route, QAccessible::DialogEnd);
        sendAccessibleEvent(end);
    });
}

QHash<const QWidget*, Opened>& openers() {
    static QHash<const QWidget*, Opened> map;
    return map;
}

// The second press of a double click whose first click closed a sheet lands
// on whatever lay under the sheet (another record's row): it is dropped, with
// its double-click and release, when it comes within the double-click time
// and near the first press.
class ClickAfterClose : public QObject {
public:
    using QObject::QObject;
    static ClickAfterClose* instance() {
        static QPointer<ClickAfterClose> one;
        if (!one && qApp) {
            one = new ClickAfterClose(qApp);
            qApp->installEventFilter(one);
        }
        return one;
    }
    // A new sheet: what lies under the press now is that sheet, nothing to guard.
    void sheetOpened() {
        armedWindow_ = nullptr;
        eating_ = false;
        // The press that opened a sheet is not one that can close it.
        pressSeen_ = false;
    }
    // A sheet of `window` just closed: when a press closed it, its double click is swallowed.
    // Armed whatever the time the close took (a slow answer, a busy machine):
    // only a press stamped within the double-click interval of the last one
    // is swallowed, and the events' stamps say when the hand pressed.
    void sheetClosed(QWidget* window) {
        if (!pressSeen_) return;
        armedWindow_ = window;
        armedPos_ = lastPressPos_;
        armedStamp_ = lastPressStamp_;
        eating_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if ((t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease) ||
            !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        // A double click by the events' own clock, as the window system tells them apart.
        const bool armed = armedWindow_ && w->window() == armedWindow_ && mouse->timestamp() >= armedStamp_ &&
                           mouse->timestamp() - armedStamp_ <= ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (t == QEvent::MouseButtonRelease) {
            if (!eating_) return false;
            eating_ = false;
            armedWindow_ = nullptr;
            return true;
        }
        if (armed && (global - armedPos_).manhattanLength() <= 2 * QGuiApplication::styleHints()->startDragDistance()) {
            eating_ = true;
            return true;
        }
        if (t == QEvent::MouseButtonPress) {
            armedWindow_ = nullptr; // a press elsewhere: no double click
            pressSeen_ = true;
            lastPressStamp_ = mouse->timestamp();
            lastPressPos_ = global;
        }
        return false;
    }

private:
    bool pressSeen_ = false;
    QPoint lastPressPos_;
    QPointer<QWidget> armedWindow_;
    ulong lastPressStamp_ = 0;
    QPoint armedPos_;
    ulong armedStamp_ = 0;
    bool eating_ = false;
};
} // namespace

Sheet::Preparing Sheet::prepare(QWidget* opener) {
    if (!opener || busyFrom(opener)) return nullptr;
    Preparing token = std::make_shared<int>(0);
    Opened& o = openers()[opener];
    o.preparing = token;
    o.route = nullptr;
    return token;
}

bool Sheet::busyFrom(const QWidget* opener) {
    const auto it = openers().constFind(opener);
    if (it == openers().cend()) return false;
    return !it->preparing.expired() || (it->route && !it->route->isFinished());
}

void Sheet::swallowRestOfClick(QWidget* window) {
    if (ClickAfterClose* clicks = ClickAfterClose::instance(); clicks && window) clicks->sheetClosed(window);
}

void Sheet::watchClicks() { ClickAfterClose::instance(); }

int Sheet::dialogWidth(Kind kind) {
    switch (kind) {
    case Kind::picker: return CorvantaKitMetrics::pickerSheetMaxWidth;
    case Kind::confirm: return 420;
    case Kind::form: break;
    }
    return 560;
}

bool Sheet::opensAsDialog(const QWidget* context) {
    if (!context) return false;
    const AdaptiveMetrics m = AdaptiveMetrics::of(context);
    return m.breakpoint != AdaptiveBreakpoint::compact && m.breakpoint != AdaptiveBreakpoint::medium;
}

CorvantaModalRoute* Sheet::openRoute(QWidget* context, Kind kind, const Builder& builder,
                                     CorvantaModalRoute::Completion completion, std::optional<int> maxWidth) {
    return openRoute(context, kind, builder, std::move(completion), Presentation{maxWidth, true, std::nullopt, std::nullopt});
}

CorvantaModalRoute* Sheet::openRoute(QWidget* context, Kind kind, const Builder& builder,
                                     CorvantaModalRoute::Completion completion, const Presentation& presentation) {
    if (!context) return nullptr;
    ClickAfterClose* clicks = ClickAfterClose::instance();
    if (clicks) clicks->sheetOpened();
    QPointer<QWidget> window(context->window());
    completion = [clicks = QPointer<ClickAfterClose>(clicks), window, completion = std::move(completion)](std::optional<std::any> v) {
        if (clicks && window) clicks->sheetClosed(window);
        if (completion) completion(std::move(v));
    };
    CorvantaModalRoute* route = openDialogOrSheet(context, kind, builder, std::move(completion), presentation);
    if (route) {
        openers()[context].route = route;
        if (route->isPresented()) announceOpened(route);
        else QObject::connect(route, &CorvantaModalRoute::presented, route, [route] { announceOpened(route); }, Qt::SingleShotConnection);
    }
    return route;
}

CorvantaModalRoute* Sheet::openDialogOrSheet(QWidget* context, Kind kind, const Builder& builder,
                                             CorvantaModalRoute::Completion completion, const Presentation& presentation) {
    const std::optional<int> maxWidth = presentation.maxWidth;
    CorvantaModalRoute::Options o;
    o.isDismissible = presentation.dismissible;
    o.enableDrag = presentation.dismissible;
    o.minHeight = presentation.minHeight;
    o.showOnNextTurn = presentation.showOnNextTurn;
    if (!opensAsDialog(context)) {
        o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
        if (maxWidth) o.maxWidth = *maxWidth;
        return CorvantaModalRoute::open(context, o, builder, std::move(completion));
    }
    o.presentation = CorvantaModalRoute::Presentation::dialog;
    o.maxWidth = maxWidth.value_or(dialogWidth(kind));
    o.dialogInsets = QMargins(CorvantaKitMetrics::dialogWindowInset, CorvantaKitMetrics::adaptiveDialogVerticalInset,
                              CorvantaKitMetrics::dialogWindowInset, CorvantaKitMetrics::adaptiveDialogVerticalInset);
    o.dialogMaxHeightFactor = presentation.dialogMaxHeightFactor.value_or(CorvantaKitMetrics::dialogMaxHeightFactor);
    o.dialogSurface = CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::sheet);
    return CorvantaModalRoute::open(context, o, builder, std::move(completion));
}
