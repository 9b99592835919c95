#include "app/kit/sheet.h"

#include "app/theme/corvanta_roles.h"
#include "core/platform/adaptive_breakpoint.h"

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
    const std::optional<int> maxWidth = presentation.maxWidth;
    CorvantaModalRoute::Options o;
    o.isDismissible = presentation.dismissible;
    o.enableDrag = presentation.dismissible;
    o.minHeight = presentation.minHeight;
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
