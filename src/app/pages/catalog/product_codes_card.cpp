#include "app/pages/catalog/product_codes_card.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QVBoxLayout>

QWidget* productCodesCard(const QString& barcode, const QString& qrCode, const QString& name, const QString& sku) {
    using R = CorvantaRole;
    Q_UNUSED(name);
    Q_UNUSED(sku);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("productCodes"));
    auto* col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    const QString code = barcode.trimmed();
    if (code.isEmpty() && qrCode.trimmed().isEmpty()) {
        col->addWidget(new CorvantaText(QStringLiteral("Aucun code configuré"), CorvantaType::font(TypeStyle::body), R::color(R::textMuted)));
        return host;
    }
    if (!code.isEmpty()) {
        auto* t = new CorvantaText(code, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
        t->setObjectName(QStringLiteral("productCodesBarcodeText"));
        col->addWidget(layoutHost(rowLayout({corvantaIcon(LucideIcons::barcode, 18, R::color(R::textMuted)), layoutSpace(8), layoutItem(t, 1)})));
    }
    if (!qrCode.trimmed().isEmpty())
        col->addWidget(new CorvantaText(QStringLiteral("QR code : ") + qrCode.trimmed(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)));
    return host;
}
