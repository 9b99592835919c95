#pragma once

#include "services/pos/pos_catalogue.h"
#include "services/pos/pos_till.h"

#include "app/widgets/scan_capture_mode.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What the payment step hands back to the sale completion.
struct PosCheckoutPayment {
    QString paymentMethod = QStringLiteral("cash");
    double amountPaid = 0;
    std::optional<QString> paymentReference; // none: no reference (null on the wire)
    bool isCredit = false;
    std::optional<QJsonArray> payments;
};

// What the success sheet shows of a completed sale.
struct PosSuccessInfo {
    QString currencySymbol;
    std::optional<QString> paymentStatus;
    qint64 saleId = 0;
    QString saleNumber;
    double amountPaid = 0;
    double change = 0;
    double remainingDue = 0;
    double total = 0;
};

// The sheets and screens the point of sale opens but does not own. Each is a
// replaceable function: the real sheets install themselves here, tests put
// scripted ones in their place. An empty function means the step is not
// available in this build; the screen then says so.
namespace PosSheetCalls {
// The sale to be paid, as the till's model says it (total, discount, customer).
using PaymentSheet = std::function<void(QWidget* context, const PosCheckoutSummary& sale, const QString& currencySymbol,
                                        std::function<void(std::optional<PosCheckoutPayment>)> done)>;
using SuccessSheet = std::function<void(QWidget* context, const PosSuccessInfo& info, std::function<void()> closed)>;
using QuantitySheet =
    std::function<void(QWidget* context, const QJsonObject& product, std::function<void(std::optional<double>)> done)>;
using QuickCustomerSheet =
    std::function<void(QWidget* context, std::function<void(std::optional<QJsonObject>)> done)>;
using AddScanned = std::function<void(const QJsonObject& product, std::optional<qint64> variantId,
                                      std::function<void()> added)>;
using BatchScan = std::function<void(QWidget* context, const QString& currencySymbol, ScanCaptureMode mode,
                                     const PosProductList& products, AddScanned add, std::function<void()> closed)>;
using ScanModeChoice = std::function<void(QWidget* context, std::function<void(std::optional<ScanCaptureMode>)> done)>;
using OpenRegister = std::function<void(QWidget* context, const QList<QJsonObject>& shops, const QString& currencySymbol,
                                        std::optional<qint64> selectedShopId,
                                        std::function<void(std::optional<QJsonObject>)> done)>;
using CloseRegister = std::function<void(QWidget* context, const QString& currencySymbol, const QJsonObject& session,
                                         std::function<void(std::optional<bool>)> done)>;
using ReceiptViewer = std::function<void(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber,
                                         std::function<void()> closed)>;
using PrinterSettings = std::function<void(QWidget* context)>;

PaymentSheet& paymentSheet();
SuccessSheet& successSheet();
QuantitySheet& quantitySheet();
QuickCustomerSheet& quickCustomerSheet();
BatchScan& batchScan();
ScanModeChoice& scanModeChoice();
OpenRegister& openRegisterSheet();
CloseRegister& closeRegisterSheet();
ReceiptViewer& receiptViewer();
PrinterSettings& thermalPrinterSettings();
PrinterSettings& a4PrinterSettings();
// Installs the sheets that exist in this build.
void installDefaults();
// The same, into the slots nothing has filled yet (each registration of the point of sale).
void installMissingDefaults();
} // namespace PosSheetCalls
