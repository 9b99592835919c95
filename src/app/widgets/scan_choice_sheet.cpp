/*
 * Opens a bottom sheet with two tappable tiles and hands the chosen scan mode back to the caller.
 * The route calls the builder lambda, which puts the header, both tiles and the footer on one
 * white card inside a KeyboardAdaptiveSheet. A tap on a tile closes the route with a
 * ScanCaptureMode, the close button closes it without a value, and typedCompletion connects that
 * outcome to onResult. The tiles come from one helper, so they differ only in icon, accent colour
 * and texts.
 */
#include "app/widgets/scan_choice_sheet.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"

#include <QCoreApplication>
#include <QToolButton>

namespace {
// Builds one tile: a tinted icon square, then title over subtitle, then a chevron. The return type
// is QWidget*, but the object is a CorvantaTapBox and show() casts it back to reach the clicked
// signal, so a change of widget class here must be made there too.
QWidget* optionTile(char32_t icon, QRgb accentRgb, const QString& title, const QString& subtitle) {
    const QColor accent = CorvantaColors::color(accentRgb);
    // Border, icon square, icon and chevron all derive from accentRgb, at 0.22 and 0.12 opacity
    // for the first two, so a new tile needs just one colour.
    auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(Qt::white, 18).withBorder(corvantaAlpha(accentRgb, 0.22), 1));
    tile->setTintColor(accent);
    auto* square = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accentRgb, 0.12), 14));
    square->setFixedSize(48, 48);
    square->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 24, accent), 0, Qt::AlignCenter)}));
    auto* t = new CorvantaText(title, corvantaBodyFont(15, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slate));
    tile->setLayout(rowLayout({square, layoutItem(layoutHost(columnLayout({t, layoutSpace(2), s})), 1, Qt::AlignVCenter),
                               layoutItem(corvantaIcon(LucideIcons::chevronRight, 20, accent), 0, Qt::AlignVCenter)},
                              14, {14, 14, 14, 14}));
    return tile;
}
} // namespace

CorvantaModalRoute* ScanChoiceSheet::show(QWidget* context, std::function<void(std::optional<ScanCaptureMode>)> onResult) {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    // The card below brings its own white surface, corners and shadow, so the route is told not to
    // supply a sheet surface.
    o.sheetSurface = false;
    o.maxWidth = CorvantaKitMetrics::pickerSheetMaxWidth;
    // The builder captures nothing and works from the route it is given, so it holds no reference
    // to context or to the locals of show().
    return CorvantaModalRoute::open(
        context, o,
        [](CorvantaModalRoute* route) -> QWidget* {
            auto* badge = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, 16).withGradient(CorvantaGradient::indigo()));
            badge->setFixedSize(48, 48);
            badge->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::scanLine, 24, Qt::white), 0, Qt::AlignCenter)}));
            auto* title = new CorvantaText(QCoreApplication::translate("ScanChoiceSheet", "Scanner"), corvantaTitleFont(20, QFont::ExtraBold),
                                           CorvantaColors::color(CorvantaColors::ink));
            auto* sub = new CorvantaText(QCoreApplication::translate("ScanChoiceSheet", "Recherche instantanée dans Corvanta"), corvantaBodyFont(12),
                                         CorvantaColors::color(CorvantaColors::slate));
            auto* close = corvantaCloseButton();
            close->setObjectName(QStringLiteral("scanChoiceClose"));
            // The route is also the context object of the connection, so Qt drops the connection
            // when the route is destroyed and the lambda cannot run with a dangling pointer. The
            // tiles below are connected the same way.
            QObject::connect(close, &QToolButton::clicked, route, [route] { route->closeWithoutValue(); });
            QWidget* qr = optionTile(LucideIcons::qrCode, CorvantaKitColors::violet, QCoreApplication::translate("ScanChoiceSheet", "QR code"),
                                     QCoreApplication::translate("ScanChoiceSheet", "Produit, ticket vente ou données Corvanta"));
            qr->setObjectName(QStringLiteral("scanChoiceQr"));
            // The format names in the subtitle do not go through translate, so they read the same
            // in every language.
            QWidget* bar = optionTile(LucideIcons::barcode, CorvantaColors::indigo, QCoreApplication::translate("ScanChoiceSheet", "Code-barres"),
                                      QStringLiteral("EAN, Code 128, UPC…"));
            bar->setObjectName(QStringLiteral("scanChoiceBarcode"));
            // The static_cast is unchecked and holds only because optionTile creates a
            // CorvantaTapBox. The value given to close has the type named in typedCompletion at
            // the end of this call; change both together.
            QObject::connect(static_cast<CorvantaTapBox*>(qr), &CorvantaTapBox::clicked, route,
                             [route] { route->close(ScanCaptureMode::qr); });
            QObject::connect(static_cast<CorvantaTapBox*>(bar), &CorvantaTapBox::clicked, route,
                             [route] { route->close(ScanCaptureMode::barcode); });
            auto* footer = new CorvantaText(QCoreApplication::translate("ScanChoiceSheet", "La caméra s'ouvre puis les résultats s'affichent automatiquement."),
                                            corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slateLight));
            footer->setAlignment(Qt::AlignHCenter);
            // The children are stacked in reading order: drag handle, header row, QR tile, barcode
            // tile, footer. The close button is aligned to the top of the header row while the
            // title column is centred.
            auto* card = layoutHost(columnLayout(
                {corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), layoutSpace(14),
                 rowLayout({badge, layoutItem(layoutHost(columnLayout({title, layoutSpace(2), sub})), 1, Qt::AlignVCenter),
                            layoutItem(close, 0, Qt::AlignTop)},
                           12),
                 layoutSpace(18), qr, layoutSpace(10), bar, layoutSpace(16), footer},
                0, {20, 10, 16, 20}));
            CorvantaDecoration deco = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::sheet);
            deco.withShadow(corvantaAlpha(CorvantaColors::ink, 0.18), 28, 8);
            return new KeyboardAdaptiveSheet(card, 0, 0.92,
                                             QMargins(CorvantaKitMetrics::pickerCardSide, 0, CorvantaKitMetrics::pickerCardSide,
                                                      CorvantaKitMetrics::pickerCardSide),
                                             deco);
        },
        detail::typedCompletion<ScanCaptureMode>(std::move(onResult)));
}
