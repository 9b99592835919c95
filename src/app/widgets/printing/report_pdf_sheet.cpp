/*
 * Lists the report types in a bottom sheet, where each row can preview, share or print its report
 * as a PDF. Each row's handlers keep their own id and label, and combine them with the filters and
 * URL builder the sheet was opened with. Previewing closes the sheet and opens the viewer from the
 * widget beneath it; printing and sharing leave the sheet open and report back on it. Their
 * answers come through a QPointer, because the sheet may be closed in the meantime.
 */
#include "app/widgets/printing/report_pdf_sheet.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/printing/print_share_actions.h"
#include "services/api/api_read.h"
#include "services/printing/receipt_print_service.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const Tr3 kPdfSheetShareFailed = Tr3("ReportPdfSheet", "Impossible de partager le document");

// Gives the three actions of a row the same size and colours; the object name carries the row's
// index.
QToolButton* pdfSheetIconButton(char32_t icon, const QString& tooltip, const QString& name) {
    auto* b = corvantaIconButton(icon, 18, CorvantaColors::color(CorvantaColors::indigo), 36,
                                 CorvantaColors::color(CorvantaKitColors::indigoMist), 10);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    return b;
}
} // namespace

QString ReportPdfSheet::typeId(const QJsonObject& type) { return ApiRead::textOr(type, QStringLiteral("id")); }

// A type with an empty label is shown under its id, so its row still has a text.
QString ReportPdfSheet::typeLabel(const QJsonObject& type) {
    const QString label = ApiRead::textOr(type, QStringLiteral("label"));
    return label.isEmpty() ? typeId(type) : label;
}

CorvantaModalRoute* ReportPdfSheet::open(QWidget* context, const QList<QJsonObject>& types, const ReportsFilters& filters,
                                         ReportUrlBuilder urlBuilder) {
    return Sheet::open<bool>(
        context, Sheet::Kind::picker,
        [=](CorvantaModalRoute* route) -> QWidget* {
            return new KeyboardAdaptiveSheet(new ReportPdfSheet(route, types, filters, urlBuilder), 0, 0.92);
        },
        [](std::optional<bool>) {});
}

ReportPdfSheet::ReportPdfSheet(CorvantaModalRoute* route, const QList<QJsonObject>& types, const ReportsFilters& filters,
                               ReportUrlBuilder urlBuilder)
    : route_(route), filters_(filters), urlBuilder_(std::move(urlBuilder)) {
    setObjectName(QStringLiteral("reportPdfSheet"));
    // Kept because the viewer must open from a widget that outlives this sheet. Without a route
    // there is no opener, and openInApp() then opens nothing.
    opener_ = route ? route->parentWidget() : nullptr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 12);
    column->setSpacing(12);
    column->addWidget(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), 0,
                      Qt::AlignHCenter);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(corvantaIcon(LucideIcons::fileText, 24, CorvantaColors::color(CorvantaColors::indigo)), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new CorvantaText(Tr3("ReportPdfSheet", "Exports PDF").text(),
                                      corvantaTitleFont(20, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink)));
    texts->addWidget(new CorvantaText(Tr3("ReportPdfSheet", "Aperçu A4 in-app, impression et partage")
                                          .text(),
                                      corvantaBodyFont(13), CorvantaColors::color(CorvantaColors::slate)));
    header->addLayout(texts, 1);
    QToolButton* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("reportPdfClose"));
    connect(close, &QToolButton::clicked, this, [this] {
        // The route may be null, as the constructor accepts, and the close button then does
        // nothing.
        if (route_) route_->closeWithoutValue();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* banner = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::indigoMist), 12));
    banner->setObjectName(QStringLiteral("reportPdfBanner"));
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(12, 10, 12, 10);
    bannerRow->setSpacing(8);
    bannerRow->addWidget(corvantaIcon(LucideIcons::info, 16, CorvantaColors::color(CorvantaColors::indigo)));
    bannerRow->addWidget(new CorvantaText(Tr3("ReportPdfSheet", "Logo, en-tête et pied de page entreprise inclus.")
                                              .text(),
                                          corvantaBodyFont(12), CorvantaColors::color(CorvantaKitColors::slateDark)),
                         1);
    column->addWidget(banner);

    QList<QWidget*> rows;
    // Object names use the position in the list and not the id, so they stay distinct even if two
    // types share an id.
    for (int i = 0; i < types.size(); ++i) {
        const QString id = typeId(types[i]);
        const QString label = typeLabel(types[i]);
        auto* row = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::tile)
                                           .withBorder(CorvantaColors::color(CorvantaColors::line), 1));
        row->setObjectName(QStringLiteral("reportPdfRow%1").arg(i));
        // Lets the row take focus by Tab as well as by click.
        row->setFocusPolicy(Qt::StrongFocus);
        auto* r = new QHBoxLayout(row);
        r->setContentsMargins(14, 10, 10, 10);
        r->setSpacing(10);
        r->addWidget(corvantaIcon(LucideIcons::file, 20, CorvantaColors::color(CorvantaColors::slate)));
        auto* text = new CorvantaText(label, corvantaBodyFont(14, QFont::DemiBold), CorvantaColors::color(CorvantaColors::ink));
        text->setObjectName(QStringLiteral("reportPdfLabel%1").arg(i));
        r->addWidget(text, 1, Qt::AlignVCenter);
        auto* preview = pdfSheetIconButton(LucideIcons::eye, Tr3("ReportPdfSheet", "Aperçu A4").text(),
                                           QStringLiteral("reportPdfPreview%1").arg(i));
        auto* share = pdfSheetIconButton(LucideIcons::share2, Tr3("ReportPdfSheet", "Partager PDF").text(),
                                         QStringLiteral("reportPdfShare%1").arg(i));
        auto* print = pdfSheetIconButton(LucideIcons::printer, Tr3("ReportPdfSheet", "Imprimer A4").text(),
                                         QStringLiteral("reportPdfPrint%1").arg(i));
        r->addWidget(preview);
        r->addWidget(share);
        r->addWidget(print);
        // A click on the row does the same as its eye button. The id and label are captured by
        // value, since both are locals of this loop.
        connect(row, &CorvantaTapBox::clicked, this, [this, id, label] { openInApp(id, label); });
        connect(preview, &QToolButton::clicked, this, [this, id, label] { openInApp(id, label); });
        // The share button goes along as the anchor: sharePdf() takes from it the place on screen
        // the share starts from.
        connect(share, &QToolButton::clicked, this, [this, share, id, label] { sharePdf(share, id, label); });
        connect(print, &QToolButton::clicked, this, [this, id, label] { printPdf(id, label); });
        rows << row;
    }
    auto* body = new KeyboardAdaptiveScrollBody(rows, {0, 0, 0, 0}, 8);
    body->setObjectName(QStringLiteral("reportPdfRows"));
    // The rows take the height left under the header and the banner, and scroll when they need
    // more.
    column->addWidget(body, 1);
}

// Replaces the sheet with the viewer. The opener, filters and builder are copied to locals before
// the close, because closing may destroy the sheet and its members with it; nothing after that
// call may use a member.
void ReportPdfSheet::openInApp(const QString& id, const QString& label) {
    const QPointer<QWidget> opener = opener_;
    const ReportsFilters filters = filters_;
    const ReportUrlBuilder builder = urlBuilder_;
    if (route_) route_->closeWithoutValue();
    // The opener can disappear while the sheet closes; the guarded pointer is then null and no
    // viewer opens.
    if (opener) ReportViewerScreen::open(opener, filters, builder, id, label);
}

// Prints straight from the sheet, which stays open so that another report can be chosen.
void ReportPdfSheet::printPdf(const QString& id, const QString& label) {
    QPointer<ReportPdfSheet> self(this);
    DocumentPrintService::instance().printReport(
        reportPdfSourceFor(id, filters_, urlBuilder_, std::nullopt), label, this, [self](ReceiptPrintResult r) {
            // Stays silent when the sheet is gone or hidden, or when the user cancelled, which is
            // not a failure.
            if (!self || !self->isVisible() || r.cancelled) return;
            // A failure shows the service's own message when it has one, and the general text
            // otherwise.
            CorvantaSnackBar::show(self, r.success ? Tr3("ReportPdfSheet", "Impression lancée").text()
                                                   : r.message.value_or(QCoreApplication::translate("ReportPdfSheet", "Échec impression")));
        });
}

// The anchor is read at once to get the share's origin, and the callback does not keep it.
void ReportPdfSheet::sharePdf(QWidget* anchor, const QString& id, const QString& label) {
    QPointer<ReportPdfSheet> self(this);
    DocumentShareService::instance().shareReport(reportPdfSourceFor(id, filters_, urlBuilder_, std::nullopt),
                                                 documentShareOriginFrom(anchor), label, this, [self](DocumentShareResult r) {
                                                     // Unlike printing, this only checks that the sheet
                                                     // still exists; the shared helper decides what to
                                                     // show for the result, and is given the failure text
                                                     // to use.
                                                     if (self) showDocumentShareFeedback(self, r, kPdfSheetShareFailed.text());
                                                 });
}
