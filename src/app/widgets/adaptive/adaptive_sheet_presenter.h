/*
 * Opens one piece of content in one of two modal forms, chosen once per call from the breakpoint
 * measured at the context widget. Both forms receive the same builder and hand their outcome to
 * the same typed callback.
 */
#pragma once

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/platform/adaptive_breakpoint.h"

// The same content as a bottom sheet on compact and medium windows and as a
// centred dialog (at most maxWidth wide, 88 % of the window high) from 960 px.
template <typename T>
CorvantaModalRoute* showAdaptiveCorvantaSheet(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                              double maxWidth, std::function<void(std::optional<T>)> onResult) {
    // Without a context nothing opens and onResult is not called, so callers have to check for
    // null.
    if (!context) return nullptr;
    const AdaptiveMetrics m = AdaptiveMetrics::of(context);
    if (m.breakpoint == AdaptiveBreakpoint::compact || m.breakpoint == AdaptiveBreakpoint::medium)
        return showCorvantaBottomSheet<T>(context, builder, std::move(onResult), CorvantaBottomSheetOptions{true, true, {}});
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::dialog;
    o.isDismissible = true;
    // Applies to the dialog only; the bottom sheet branch above does not use maxWidth.
    o.maxWidth = maxWidth;
    o.dialogInsets = QMargins(CorvantaKitMetrics::dialogWindowInset, CorvantaKitMetrics::adaptiveDialogVerticalInset,
                              CorvantaKitMetrics::dialogWindowInset, CorvantaKitMetrics::adaptiveDialogVerticalInset);
    o.dialogMaxHeightFactor = CorvantaKitMetrics::dialogMaxHeightFactor;
    o.dialogSurface = CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::pickerCard);
    // The callback can be moved here because the sheet branch, which also moves it, has already
    // returned.
    return CorvantaModalRoute::open(context, o, builder, detail::typedCompletion<T>(std::move(onResult)));
}
