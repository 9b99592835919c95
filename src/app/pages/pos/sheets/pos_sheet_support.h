#pragma once

#include "app/kit/sheet.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class CorvantaText;
class QToolButton;

// How a checkout sheet shows: a bottom sheet below the expanded width, a
// centred dialog of at most maxWidth from 960 px on, as tall as the window
// allows so the confirming button stays in view on a short window.
Sheet::Presentation posSheetPresentation(int maxWidth, bool dismissible = true);

struct PosSheetOptions {
    double maxWidth = CorvantaPosSheetMetrics::inputSheetMaxWidth;
    bool isDismissible = true;
    bool enableDrag = true;
};

// A checkout sheet: a bottom sheet below the expanded width, a centred
// dialog of at most maxWidth from 960 px on. The builder sees which one
// through route->presentation().
CorvantaModalRoute* openPosSheet(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                 CorvantaModalRoute::Completion completion, const PosSheetOptions& options);

template <typename T>
CorvantaModalRoute* showPosSheet(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                 std::function<void(std::optional<T>)> onResult, const PosSheetOptions& options) {
    return openPosSheet(context, builder, detail::typedCompletion<T>(std::move(onResult)), options);
}

// The white panel around a sheet's content: rounded top corners as a bottom
// sheet, all corners as a dialog.
QWidget* posSheetPanel(CorvantaModalRoute* route, QWidget* content, double topGapFactor, double maxHeightFactor);

// A labelled single-line field in the theme's field look.
struct PosField {
    QWidget* host = nullptr;
    QLineEdit* edit = nullptr;
    CorvantaText* label = nullptr;
};
PosField posField(const QString& label, const QString& placeholder, const QString& objectName,
                  Qt::InputMethodHints hints = Qt::ImhNone, int fontSize = 15, bool centred = false);
// The field's trailing text (a currency symbol).
void setPosFieldSuffix(QLineEdit* edit, const QString& suffix);

// The payment methods, in the order the sheet offers them.
struct PosPayMethod {
    QString value; // wire value
    char32_t icon;
    QRgb accent;
};
const QList<PosPayMethod>& posPayMethods();
