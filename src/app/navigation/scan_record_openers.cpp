/*
 * Opens the detail page of a sale or a product through the screen registry. The two public
 * functions only choose the route; openRecordRoute widens the id to qint64, wraps the caller's
 * callback and turns the registry's answer into a RecordOpenOutcome.
 */
#include "app/navigation/scan_record_openers.h"

#include "app/registry/screen_registry.h"

namespace {
RecordOpenOutcome recordOutcome(RouteOutcome o) {
    switch (o) {
    case RouteOutcome::opened: return RecordOpenOutcome::opened;
    case RouteOutcome::notAllowed: return RecordOpenOutcome::notAllowed;
    case RouteOutcome::unavailable: break;
    }
    return RecordOpenOutcome::unavailable;
}

RecordOpenOutcome openRecordRoute(QWidget* context, const Route<qint64>& route, int id, std::function<void()> closed) {
    // A record page not installed yet is reported as unavailable; the caller tells the user.
    return recordOutcome(ScreenRegistry::tryOpen(context, route, qint64(id), [closed = std::move(closed)](std::optional<bool>) {
        // closed is empty by default, and calling an empty std::function throws.
        if (closed) closed();
    }));
}
} // namespace

RecordOpenOutcome openSaleRecord(QWidget* context, int saleId, std::function<void()> closed) {
    return openRecordRoute(context, Routes::saleDetail, saleId, std::move(closed));
}

RecordOpenOutcome openProductRecord(QWidget* context, int productId, std::function<void()> closed) {
    return openRecordRoute(context, Routes::productDetail, productId, std::move(closed));
}
