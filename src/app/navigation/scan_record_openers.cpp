#include "app/navigation/scan_record_openers.h"

#include "app/navigation/app_permissions.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"

ScanRecordOpeners& ScanRecordOpeners::instance() {
    static ScanRecordOpeners openers;
    return openers;
}

namespace {
RecordOpenOutcome openRecord(QWidget* context, AppSection section, const ScanRecordOpeners::Opener& opener, int id,
                             std::function<void()> closed) {
    if (!canAccessSection(section)) {
        CorvantaSnackBar::show(context, AppLocalizations::of(context).accessNotAllowed());
        return RecordOpenOutcome::notAllowed;
    }
    if (!opener) return RecordOpenOutcome::unavailable;
    opener(context, id, std::move(closed));
    return RecordOpenOutcome::opened;
}
} // namespace

RecordOpenOutcome openSaleRecord(QWidget* context, int saleId, std::function<void()> closed) {
    return openRecord(context, AppSection::sales, ScanRecordOpeners::instance().openSaleDetail, saleId, std::move(closed));
}

RecordOpenOutcome openProductRecord(QWidget* context, int productId, std::function<void()> closed) {
    return openRecord(context, AppSection::products, ScanRecordOpeners::instance().openProductDetail, productId,
                      std::move(closed));
}
