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
    if (!context) return nullptr;
    CorvantaModalRoute::Options o;
    if (!opensAsDialog(context)) {
        o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
        if (maxWidth) o.maxWidth = *maxWidth;
        return CorvantaModalRoute::open(context, o, builder, std::move(completion));
    }
    o.presentation = CorvantaModalRoute::Presentation::dialog;
    o.maxWidth = maxWidth.value_or(dialogWidth(kind));
    o.dialogInsets = QMargins(CorvantaKitMetrics::dialogWindowInset, CorvantaKitMetrics::adaptiveDialogVerticalInset,
                              CorvantaKitMetrics::dialogWindowInset, CorvantaKitMetrics::adaptiveDialogVerticalInset);
    o.dialogMaxHeightFactor = CorvantaKitMetrics::dialogMaxHeightFactor;
    o.dialogSurface = CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::sheet);
    return CorvantaModalRoute::open(context, o, builder, std::move(completion));
}
