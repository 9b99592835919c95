#pragma once

// The only way a framework screen opens a sheet or a dialog: a bottom sheet
// below 960 px of window, a centred dialog from 960 px, decided here once.
// The content closes its route with route->close(value); a dismissal gives
// no value. Results reach the opener only while `context` lives.
// A sheet closed by a click swallows the rest of that click's double click:
// its second press never reaches the row or button that lay under the sheet.
//
//   Sheet::open<bool>(this, Sheet::Kind::form, [](CorvantaModalRoute* route) { return new MyForm(route); },
//                     [this](std::optional<bool> saved) { if (saved && *saved) reload(); });

#include "app/widgets/keyboard_adaptive_sheet.h"

#include <functional>
#include <memory>
#include <optional>

class Sheet {
public:
    Sheet() = delete;
    enum class Kind {
        form,    // a form: up to 560 px wide as a dialog
        picker,  // a list to choose from: up to 640 px
        confirm, // a short question: up to 420 px
    };
    using Builder = CorvantaModalRoute::Builder;

    template <typename T>
    static CorvantaModalRoute* open(QWidget* context, Kind kind, const Builder& builder,
                                    std::function<void(std::optional<T>)> onResult) {
        return openRoute(context, kind, builder, detail::typedCompletion<T>(std::move(onResult)), std::nullopt);
    }
    // As above, with the sheet and the dialog at most `maxWidth` wide (a sheet
    // whose content needs another width than its kind's).
    template <typename T>
    static CorvantaModalRoute* open(QWidget* context, Kind kind, int maxWidth, const Builder& builder,
                                    std::function<void(std::optional<T>)> onResult) {
        return openRoute(context, kind, builder, detail::typedCompletion<T>(std::move(onResult)), maxWidth);
    }
    // How a sheet shows beyond its kind: its widest as a sheet and as a dialog,
    // the share of the window's height a dialog may take (a till's sheet that
    // must show its confirming button unscrolled on a short window), and
    // whether the user may dismiss it. A sheet that is not dismissible
    // (a sale just recorded) ignores the barrier, Escape and a downward drag:
    // only its own actions close it.
    // A sheet whose content scrolls within itself (a conversation) asks for a
    // height of its own: it opens at least `minHeight` tall, within the window.
    struct Presentation {
        std::optional<int> maxWidth;
        bool dismissible = true;
        std::optional<double> dialogMaxHeightFactor; // none: the kit's
        std::optional<int> minHeight;                // none: as tall as its content
        bool showOnNextTurn = false;                 // see CorvantaModalRoute::Options
    };
    template <typename T>
    static CorvantaModalRoute* open(QWidget* context, Kind kind, const Presentation& presentation, const Builder& builder,
                                    std::function<void(std::optional<T>)> onResult) {
        return openRoute(context, kind, builder, detail::typedCompletion<T>(std::move(onResult)), presentation);
    }
    // One sheet at a time from one opener, the time it reads what the sheet
    // needs included: a token while nothing opened from `opener` is open or
    // on its way, none otherwise (a second press does nothing). The opener
    // holds the token until it opened its sheet or gave up; the sheet then
    // keeps the opener busy until it closes.
    using Preparing = std::shared_ptr<void>;
    static Preparing prepare(QWidget* opener);
    // Whether a sheet opened from `opener` is open, or one is being prepared.
    static bool busyFrom(const QWidget* opener);
    // Whether a sheet opened from `context` now would be a dialog.
    static bool opensAsDialog(const QWidget* context);
    static int dialogWidth(Kind kind);
    // Something of `window` that a click just closed (a sheet, a page popped
    // after its submit): the second press of that click's double click is
    // dropped instead of reaching what lay under it.
    static void swallowRestOfClick(QWidget* window);
    // Starts watching presses, so that what a click closes later can swallow
    // the rest of it: opening a sheet does it, a page that may close after its
    // submit must do it when it is shown, before any sheet was ever opened.
    static void watchClicks();

private:
    static CorvantaModalRoute* openRoute(QWidget* context, Kind kind, const Builder& builder,
                                         CorvantaModalRoute::Completion completion, std::optional<int> maxWidth);
    static CorvantaModalRoute* openRoute(QWidget* context, Kind kind, const Builder& builder,
                                         CorvantaModalRoute::Completion completion, const Presentation& presentation);
    static CorvantaModalRoute* openDialogOrSheet(QWidget* context, Kind kind, const Builder& builder,
                                                 CorvantaModalRoute::Completion completion, const Presentation& presentation);
};
