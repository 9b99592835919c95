#pragma once

#include "services/printing/document_share_service.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;
class CorvantaProgressRing;

// How print and share outcomes reach the user: the snack bar of the calling
// screen's window (test seam: another presenter; nullptr restores it).
using PrintFeedbackPresenter = std::function<void(QWidget* context, const QString& text, int durationMs)>;
void setPrintFeedbackPresenter(PrintFeedbackPresenter presenter);
inline constexpr int kPrintFeedbackDefaultMs = 4000; // the snack bar's standard duration
inline constexpr int kPrintFeedbackFailureMs = 5000;

// Prints a sale receipt and reports the outcome on `context` while it is
// shown; `done` gets whether it printed.
void printSaleReceiptWithFeedback(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber,
                                  std::function<void(bool)> done = {});
void printInvoiceReceiptWithFeedback(QWidget* context, qint64 invoiceId, const QString& title,
                                     std::function<void(bool)> done = {});
void showDocumentShareFeedback(QWidget* context, const DocumentShareResult& result, const QString& failureText);
// The control's rectangle on the screen; a 48 x 48 square at the bottom centre
// of the screen when it has no size yet.
QRect documentShareOriginFrom(QWidget* context);

// The share button: a spinner while its share runs, a second press does nothing.
class DocumentShareIconButton : public QWidget {
    Q_OBJECT
public:
    using ShareAction = std::function<void(const QRect& origin, std::function<void(DocumentShareResult)> done)>;
    DocumentShareIconButton(ShareAction action, const QString& tooltip, char32_t icon, int iconSize, const QColor& color,
                            QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    void handleShare();

private:
    void setBusy(bool busy);

    ShareAction action_;
    QColor color_;
    QToolButton* button_ = nullptr;
    CorvantaProgressRing* spinner_ = nullptr;
    bool busy_ = false;
};
