#pragma once

#include "models/receipt_settings.h"
#include "services/printing/invoice_template_catalog.h"
#include "services/printing/invoice_template_samples.h"
#include "services/printing/receipt_print_result.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaModalRoute;
class CorvantaProgressRing;
class CorvantaText;
class PreviewWebViewController;
class QLabel;
class QStackedWidget;
class TemplateFormatChip;

// What the preview sheet shows: the template's name, first format, accent,
// layout (as given, not normalised), footer, logo and design variant.
struct InvoiceTemplatePreviewRequest {
    QString name;
    InvoiceTemplatePreviewFormat format = InvoiceTemplatePreviewFormat::thermal;
    QColor accent;
    QString layout;
    std::optional<QString> footerText;
    std::optional<QString> logoUrl;
    QString designVariant = QStringLiteral("classic");

    // The sheet's fields from a stored template: the layout argument, else the
    // HTML's, else the format's default; the accent argument, else the
    // template's, else #4F46E5; the HTML's variant over the argument.
    static InvoiceTemplatePreviewRequest resolve(const QString& css, const std::optional<QString>& footerText,
                                                 InvoiceTemplatePreviewFormat format, const QString& html, const QString& name,
                                                 std::optional<QColor> accent, const QString& designVariant,
                                                 const std::optional<QString>& layout, const std::optional<QString>& logoUrl);
};

// How a template looks once filled, as a ticket or an A4 page, and a print
// of that sample on the enterprise's printers. The template's own HTML is
// never shown: its layout, variant and accent choose a sample document.
//
//   InvoiceTemplatePreviewSheet::showPreset(this, InvoiceTemplatePreviewFormat::thermal, preset);
//
// Object names: templatePreviewSheet, templatePreviewTitle, templatePreviewSubtitle,
// templatePreviewThermal, templatePreviewA4, templatePreviewError, templatePreviewClose,
// templatePreviewDismiss, templatePreviewPrint.
class InvoiceTemplatePreviewSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* show(QWidget* context, const QString& css, const std::optional<QString>& footerText,
                                    InvoiceTemplatePreviewFormat format, const QString& html, const QString& name,
                                    std::optional<QColor> accent = std::nullopt,
                                    const QString& designVariant = QStringLiteral("classic"),
                                    const std::optional<QString>& layout = std::nullopt,
                                    const std::optional<QString>& logoUrl = std::nullopt);
    static CorvantaModalRoute* showPreset(QWidget* context, InvoiceTemplatePreviewFormat format,
                                          const InvoiceTemplatePreset& preset);

    InvoiceTemplatePreviewSheet(CorvantaModalRoute* route, InvoiceTemplatePreviewRequest request);

    InvoiceTemplatePreviewFormat format() const { return format_; }
    QString document() const { return document_; }
    QString shownLayout() const;
    bool isLoading() const { return loading_; }
    bool isPrinting() const { return printing_; }
    std::optional<QString> errorText() const { return error_; }
    QString subtitle() const;
    void setFormat(InvoiceTemplatePreviewFormat format);

private:
    void startUp();
    void buildDocument();
    void prepareView();
    void print();
    void finishPrint(const ReceiptPrintResult& result);
    void refresh();

    QPointer<CorvantaModalRoute> route_;
    InvoiceTemplatePreviewRequest request_;
    InvoiceTemplatePreviewFormat format_;
    bool loading_ = true;
    bool printing_ = false;
    std::optional<QString> error_;
    QString document_;
    ReceiptSettings settings_;
    CorvantaText* title_ = nullptr;
    CorvantaText* subtitle_ = nullptr;
    TemplateFormatChip* thermalChip_ = nullptr;
    TemplateFormatChip* a4Chip_ = nullptr;
    QStackedWidget* area_ = nullptr;
    CorvantaText* errorLabel_ = nullptr;
    QWidget* spinner_ = nullptr;
    PreviewWebViewController* controller_ = nullptr;
    int viewGeneration_ = 0;
    QWidget* viewHost_ = nullptr;
    CorvantaButton* printButton_ = nullptr;
    QWidget* avatarHost_ = nullptr;
    QLabel* avatarIcon_ = nullptr;
};

// The pair of preview buttons under a template card: "Thermique" and "A4".
class InvoiceTemplatePreviewActions : public QWidget {
    Q_OBJECT
public:
    InvoiceTemplatePreviewActions(std::function<void()> onThermal, std::function<void()> onA4, bool compact = false,
                                  QWidget* parent = nullptr);
};

// The outlined icon of a catalogue category (the long receipt outside the table).
char32_t invoiceTemplateCategoryIcon(const QString& key);
