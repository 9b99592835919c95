/*
 * Leads from a camera scan to a sale page or to the global search. start() chains the choice
 * sheet, the camera page and handleScannedText(); searchByScan() goes straight from the camera to
 * the results, without trying to open a sale. The steps are callbacks that may outlive the
 * starting widget, so each checks a guarded pointer before going on, and start() passes its end
 * callback along the chain.
 */
#include "app/navigation/scan_flow.h"

#include "app/navigation/scan_camera_screen.h"
#include "app/navigation/scan_query_helper.h"
#include "app/navigation/scan_record_openers.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/scan_choice_sheet.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void ScanFlow::scanWithMode(QWidget* context, ScanCaptureMode mode, std::function<void(std::optional<QString>)> onResult) {
    ScanCameraScreen::open(context, mode, std::move(onResult));
}

namespace {
// Opens the results of a scanned code; onDone runs when they are closed, or at
// once when no results page could open.
void openScanResults(QWidget* context, const SearchRequest& request, std::function<void()> onDone) {
    const RouteOutcome o = ScreenRegistry::open(context, Routes::globalSearch, request, [onDone](std::optional<bool>) {
        if (onDone) onDone();
    });
    if (o != RouteOutcome::opened && onDone) onDone();
}
} // namespace

void ScanFlow::searchByScan(QWidget* context, ScanCaptureMode mode) {
    QPointer<QWidget> ctx(context);
    scanWithMode(context, mode, [ctx, mode](std::optional<QString> text) {
        if (!text || !ctx) return;
        const QString query = ScanQueryHelper::fromScannedValue(*text);
        const QString label = mode == ScanCaptureMode::barcode ? QCoreApplication::translate("ScanFlow", "Code-barres") : QCoreApplication::translate("ScanFlow", "QR code");
        // The full text goes along only when the query was cut out of it: {"sku":"A1"} searches
        // for A1 and keeps the JSON, while a plain A1 has no raw text.
        const std::optional<QString> raw = text->trimmed() == query ? std::nullopt : std::optional<QString>(*text);
        openScanResults(ctx, SearchRequest{query, true, label, raw}, {});
    });
}

void ScanFlow::start(QWidget* context, std::function<void()> onDone) {
    QPointer<QWidget> ctx(context);
    auto finish = [onDone] {
        if (onDone) onDone();
    };
    ScanChoiceSheet::show(context, [ctx, finish](std::optional<ScanCaptureMode> mode) {
        // A dismissed sheet and a vanished page both end the flow, so onDone still runs.
        if (!mode || !ctx) return finish();
        scanWithMode(ctx, *mode, [ctx, mode, finish](std::optional<QString> text) {
            if (!text || text->trimmed().isEmpty() || !ctx) return finish();
            handleScannedText(ctx, *mode, *text, finish);
        });
    });
}

void ScanFlow::handleScannedText(QWidget* context, ScanCaptureMode mode, const QString& scanned, std::function<void()> onDone) {
    auto finish = [onDone] {
        if (onDone) onDone();
    };
    if (!context || scanned.trimmed().isEmpty()) return finish();
    const AppLocalizations& l = AppLocalizations::of(context);
    const QString trimmed = scanned.trimmed();
    if (const auto doc = ScanQueryHelper::parseCorvantaDocument(trimmed)) {
        // A positive id comes from a JSON code: {"t":"sale","id":12} opens sale 12.
        if (doc->kind == u"sale" && doc->id > 0) {
            const RecordOpenOutcome outcome = openSaleRecord(context, doc->id, finish);
            if (outcome == RecordOpenOutcome::opened) return;
            // A refused sale ends the flow without a search.
            if (outcome == RecordOpenOutcome::notAllowed) return finish();
            // No sale page installed: the search still finds the sale.
        } else if (doc->kind == u"sale" && doc->number && !doc->number->isEmpty()) {
            // Only the plain form, such as V-12345678-9, gets here: it has id 0 and is searched by
            // number.
            openScanResults(context, SearchRequest{*doc->number, true, l.scanSaleReceipt(), trimmed}, finish);
            return;
        }
    }
    // Product codes, invoices and sales without a page end up here. {"t":"invoice","id":7}
    // searches for "7", with the scanned text as raw.
    const QString query = ScanQueryHelper::fromScannedValue(scanned);
    const QString label = mode == ScanCaptureMode::qr ? l.scanQrLabel() : l.scanBarcodeLabel();
    const std::optional<QString> raw = trimmed == query ? std::nullopt : std::optional<QString>(scanned);
    openScanResults(context, SearchRequest{query, true, label, raw}, finish);
}
