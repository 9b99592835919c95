#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

// One recorded sale: header with its number and two statuses, the amounts
// (with what came back and what is still due), the actions (receipt in the
// app, print, share, browser, return, resume at the till), the customer,
// seller and shop, information, lines, financial summary and payments; from
// 960 px a receipt side panel at the right.
//
// Object names: saleDetail (Back, Title, Retry, Action_<return|returns|copy|refresh>),
// saleDetailTotal, saleDetailReturnsLine, saleDetailPaid, saleDetailChange, saleDetailDue,
// saleAction_<receipt|print|share|browser|return|resume>, saleDetailLastPrinted,
// saleDetailCustomer, saleDetailCall, saleDetailEmail, saleDetailCopyUuid, saleDetailItem,
// saleReceiptPanel, saleReceiptPlaceholder, saleSide_<print|share|receipt>.
class SaleDetailScreen {
public:
    SaleDetailScreen() = delete;
    // onOpenPos resumes a pending sale at the point of sale; without it the
    // tenant home's handler (Routes::resumeHeldSale) serves, when one is installed.
    static QWidget* create(qint64 saleId, std::function<void(qint64)> onOpenPos = {});
    static void open(QWidget* context, qint64 saleId, std::function<void(qint64)> onOpenPos = {},
                     std::function<void(std::optional<bool>)> done = {});

    struct Amounts {
        double total = 0, paid = 0, change = 0, refunded = 0, net = 0, remaining = 0;
        bool showsReturns() const { return refunded > 0.01; }
        bool showsDue() const { return remaining > 0.01; }
    };
    // net: "net_total", else total − refunded; remaining: "remaining_due", else net − paid, never below 0.
    static Amounts amountsOf(const QJsonObject& sale);
    // "Returns: −30,00 € · Net: 70,00 €"
    static QString returnsLine(const Amounts& a, const QString& symbol);
    // "completed" or "partially_refunded", and the right to record returns.
    static bool isReturnable(const QJsonObject& sale);
    // The receipt panel's width beside a page this wide.
    static int sidePanelWidth(int pageWidth, bool a4);
    // "tel:" or "mailto:" with the value percent-encoded as the path: whatever
    // the stored text holds ("?cc=..."), it adds no query or header.
    static QUrl contactUrl(const QString& scheme, const QString& value);

    // How tel: and mailto: addresses reach the system (test seam; empty restores the system's).
    using UrlOpener = std::function<bool(const QUrl&)>;
    static void setUrlOpenerForTesting(UrlOpener opener);
};

// Installs Routes::saleDetail, through which other screens open a sale.
void registerSaleDetailScreens();
