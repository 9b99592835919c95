/*
 * Offers a sheet of report types and turns a click on one into an opened PDF file. The click marks
 * its row busy, fetches the bytes, accepts them if they begin with the PDF signature, saves them
 * under a cleaned name and passes the path to the replaceable opener. Success closes the sheet; a
 * failure at any of these steps ends in one snack bar message and leaves the sheet open for
 * another try.
 */
#include "app/pages/cash_register/cash_register_report_export.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace {
using L = AppLocalizations;

const QString kLoadFailed = QStringLiteral("Impossible de charger le rapport");


// Each character outside the set becomes one underscore, so "a/../b" turns into "a____b" and can't
// climb out of the folder. The cut at 60 keeps a long value from making an overlong file name.
QString safePart(const QString& s) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString out = s;
    out.replace(unsafe, QStringLiteral("_"));
    return out.left(60);
}

// Writes the bytes to the reports folder under the temporary directory.
std::optional<QString> saveLocal(const QByteArray& bytes, const QString& name) {
    // mkpath also succeeds when the folder already exists, so repeated exports share it. Failing
    // to create or enter it gives nullopt.
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    if (!dir.mkpath(QStringLiteral("corvanta-reports")) || !dir.cd(QStringLiteral("corvanta-reports"))) return std::nullopt;
    const QString path = dir.filePath(name);
    // QSaveFile writes aside and replaces the target at commit(), so a failed write leaves an
    // earlier copy of the same name intact.
    QSaveFile file(path);
    // The order matters: open, then write, then commit. A write shorter than the data counts as a
    // failure and is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return std::nullopt;
    return path;
}

// A row whose right end shows either the open icon or a progress ring. Its busy flag also serves
// the click handler as the guard against a second download.
class ExportRow : public CorvantaTapBox {
public:
    ExportRow(const QString& label)
        : CorvantaTapBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::tile)
                             .withBorder(CorvantaColors::color(CorvantaColors::line), 1)) {
        setFocusPolicy(Qt::StrongFocus);
        ring_ = new CorvantaProgressRing(18, 2, CorvantaColors::color(CorvantaColors::indigo));
        open_ = corvantaIcon(LucideIcons::fileDown, 20, CorvantaColors::color(CorvantaColors::indigo));
        open_->setToolTip(L::text(u"A4 preview", u"Aperçu A4", u"A4 önizleme"));
        setLayout(rowLayout({corvantaIcon(LucideIcons::fileText, 20, CorvantaColors::color(CorvantaColors::slate)),
                             layoutItem(new CorvantaText(label, corvantaBodyFont(14, QFont::DemiBold),
                                                         CorvantaColors::color(CorvantaColors::ink)),
                                        1, Qt::AlignVCenter),
                             open_, ring_},
                            12, {14, 12, 14, 12}));
        // Runs after setLayout has given the icon and the ring a parent; showing a parentless
        // widget would open it as a window of its own.
        setBusy(false);
    }
    void setBusy(bool busy) {
        busy_ = busy;
        ring_->setVisible(busy);
        open_->setVisible(!busy);
    }
    bool busy() const { return busy_; }

private:
    CorvantaProgressRing* ring_;
    QLabel* open_;
    bool busy_ = false;
};
} // namespace

// Joins the parts that are set with underscores: type "sales" with shop 3 and no dates gives
// "sales_shop3.pdf". An empty type becomes "rapport", and a shopId of 0 or less adds nothing.
QString CashRegisterReportExport::fileNameFor(const QString& type, const ReportsFilters& filters) {
    QStringList parts{safePart(type.isEmpty() ? QStringLiteral("rapport") : type)};
    if (!filters.dateFrom.isEmpty()) parts << safePart(filters.dateFrom);
    if (!filters.dateTo.isEmpty()) parts << safePart(filters.dateTo);
    if (filters.shopId > 0) parts << QStringLiteral("shop%1").arg(filters.shopId);
    return parts.join(u'_') + QStringLiteral(".pdf");
}

// Returns a reference to one static function, so assigning to it changes the opener for every
// later export.
CashRegisterReportExport::FileOpener& CashRegisterReportExport::fileOpener() {
    static FileOpener opener = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return opener;
}

void CashRegisterReportExport::open(QWidget* context, const QList<QJsonObject>& types, const ReportsFilters& filters) {
    if (!context) return;
    showCorvantaBottomSheet<bool>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            auto* sheet = new QWidget;
            sheet->setObjectName(QStringLiteral("cashReportSheet"));
            auto* close = corvantaCloseButton();
            close->setObjectName(QStringLiteral("cashReportClose"));
            QObject::connect(close, &QToolButton::clicked, route, [route] { route->closeWithoutValue(); });
            auto* header = layoutHost(columnLayout(
                {layoutItem(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), 0,
                            Qt::AlignHCenter),
                 layoutSpace(12),
                 rowLayout({corvantaIcon(LucideIcons::fileText, 24, CorvantaColors::color(CorvantaColors::indigo)),
                            layoutItem(layoutHost(columnLayout(
                                           {new CorvantaText(L::text(u"PDF exports", u"Exports PDF", u"PDF dışa aktarımları"),
                                                             corvantaTitleFont(20, QFont::ExtraBold),
                                                             CorvantaColors::color(CorvantaColors::ink)),
                                            new CorvantaText(L::text(u"Company logo, header and footer included.",
                                                                     u"Logo, en-tête et pied de page entreprise inclus.",
                                                                     u"Şirket logosu, üst bilgi ve alt bilgi dahil."),
                                                             corvantaBodyFont(13), CorvantaColors::color(CorvantaColors::slate))})),
                                       1),
                            layoutItem(close, 0, Qt::AlignTop)},
                           12)},
                0, {20, 10, 16, 8}));
            QList<QWidget*> rows;
            for (int i = 0; i < types.size(); ++i) {
                const QString id = ApiRead::textOr(types[i], QStringLiteral("id"));
                const QString labelValue = ApiRead::textOr(types[i], QStringLiteral("label"));
                const QString label = labelValue.isEmpty() ? id : labelValue;
                auto* row = new ExportRow(label);
                row->setObjectName(QStringLiteral("cashReportRow%1").arg(i));
                QObject::connect(row, &CorvantaTapBox::clicked, row, [=] {
                    // Clicks during a running download are dropped; the flag clears as soon as the
                    // answer arrives, whatever it holds.
                    if (row->busy()) return;
                    row->setBusy(true);
                    // The sheet can be closed while the download runs, so the route is held weakly
                    // and tested again before it is closed.
                    const QPointer<CorvantaModalRoute> r(route);
                    ApiService::instance().fetchAuthenticatedBytes(
                        ReportsApi::reportsPdfUrl(id, filters), row, [=](std::optional<QByteArray> bytes) {
                            row->setBusy(false);
                            std::optional<QString> path;
                            // The signature test keeps an error body, such as JSON or HTML, from
                            // being saved with a .pdf name.
                            if (bytes && bytes->startsWith("%PDF")) path = saveLocal(*bytes, fileNameFor(id, filters));
                            // The opener runs only when a path exists. No bytes, a wrong
                            // signature, a failed save and an opener that returns false all end
                            // here.
                            if (!path || !fileOpener()(*path)) {
                                CorvantaSnackBar::show(row, kLoadFailed);
                                return;
                            }
                            if (r && !r->isFinished()) r->closeWithoutValue();
                        });
                });
                rows << row;
            }
            auto* body = new KeyboardAdaptiveScrollBody(rows, {20, 4, 20, 8}, 16);
            body->column()->setSpacing(8);
            sheet->setLayout(columnLayout({header, layoutItem(body, 1)}));
            return new KeyboardAdaptiveSheet(sheet, 0, 0.92);
        },
        std::function<void(std::optional<bool>)>{});
}
