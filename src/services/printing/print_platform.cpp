#include "services/printing/print_platform.h"

#include "core/platform/optional_module.h"
#include "plugins/pdf_documents.h"
#include "services/platform/platform_channels.h"
#include "services/printing/receipt_preview_html.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <cmath>

QString firstExistingFolder(const QStringList& folders) {
    for (const QString& f : folders)
        if (!f.isEmpty() && QFileInfo(f).isDir()) return f;
    return folders.isEmpty() ? QString() : folders.constLast();
}

QString defaultSaveFolder() {
    return firstExistingFolder({QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                QStandardPaths::writableLocation(QStandardPaths::HomeLocation), QDir::homePath()});
}

QString saveDialogStartPath(const QString& fileName) { return QDir(defaultSaveFolder()).filePath(fileName); }

bool looksLikePdf(const QByteArray& bytes) { return bytes.size() >= 4 && bytes.startsWith("%PDF"); }

namespace {

constexpr double kLayoutDpi = 96.0;

// A document that never reaches out: images and style sheets come only from
// data the HTML carries.
class OfflineTextDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() != QLatin1String("data")) return {};
        if (type != QTextDocument::ImageResource) return QTextDocument::loadResource(type, name);
        const QImage image = imageFromDataUrl(name);
        return image.isNull() ? QVariant() : QVariant(image);
    }
};

class SystemPrintPlatform : public PrintPlatform {
public:
    bool isPrintingAvailable() const override {
#if defined(Q_OS_LINUX)
        return true; // the dialog can always print to a PDF file
#else
        const auto* documents = OptionalModule::as<PdfDocuments>(OptionalModule::documents);
        return documents && documents->canPrint();
#endif
    }

    void printPdf(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat& page, Answer done) override {
        auto& channels = PlatformChannels::instance();
        if (channels.hasHandler(QLatin1String(PlatformChannelNames::printing))) {
            // The host's printing service prints from a file.
            auto file = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/corvanta-print-XXXXXX.pdf"));
            if (!file->open() || file->write(pdf) != pdf.size() || !file->flush()) {
                return QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(std::nullopt); });
            }
            file->close();
            channels.invoke(QLatin1String(PlatformChannelNames::printing), QStringLiteral("printPdf"),
                            QVariantMap{{QStringLiteral("path"), file->fileName()}, {QStringLiteral("name"), jobName}},
                            QCoreApplication::instance(), [this, file, jobName, pdf, page, done](const ChannelReply& reply) {
                                if (reply.status == ChannelReply::Status::notImplemented)
                                    return printWithOwnDialog(jobName, pdf, page, done);
                                if (!reply.ok()) return done(std::nullopt);
                                done(reply.value.toBool());
                            });
            return;
        }
        printWithOwnDialog(jobName, pdf, page, std::move(done));
    }

    void printDocument(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat& page, Painter paint,
                       Answer done) override {
        const auto& painted = PrintDialogs::instance().printPainted;
        // The host's printing service takes the PDF file, text and all.
        if (PlatformChannels::instance().hasHandler(QLatin1String(PlatformChannelNames::printing)) || !painted || !paint)
            return printPdf(jobName, pdf, page, std::move(done));
        painted(jobName, page.pageLayout(), std::move(paint), std::move(done));
    }

    void printWithOwnDialog(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat& page, Answer done) {
        const auto& dialog = PrintDialogs::instance().print;
        if (!dialog) return QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(std::nullopt); });
        dialog(jobName, pdf, page.pageLayout(), std::move(done));
    }

    void sharePdf(const QByteArray&, const QString&, Answer done) override {
        // No PDF share facility of its own on the desktop: the share sheet follows.
        QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(false); });
    }

    void shareFile(const QString& path, const QString& mime, const QString& subject, const QString& text,
                   Answer dismissed) override {
        auto& channels = PlatformChannels::instance();
        if (channels.hasHandler(QLatin1String(PlatformChannelNames::share))) {
            channels.invoke(QLatin1String(PlatformChannelNames::share), QStringLiteral("shareFiles"),
                            QVariantMap{{QStringLiteral("paths"), QStringList{path}},
                                        {QStringLiteral("names"), QStringList{QFileInfo(path).fileName()}},
                                        {QStringLiteral("mimeTypes"), QStringList{mime}},
                                        {QStringLiteral("subject"), subject},
                                        {QStringLiteral("text"), text}},
                            QCoreApplication::instance(), [this, path, mime, subject, text, dismissed](const ChannelReply& reply) {
                                if (reply.status == ChannelReply::Status::notImplemented)
                                    return saveWithOwnDialog(path, subject, dismissed);
                                if (!reply.ok()) return dismissed(std::nullopt);
                                dismissed(reply.value.toString() == QLatin1String("dismissed"));
                            });
            return;
        }
        saveWithOwnDialog(path, subject, std::move(dismissed));
    }

    void saveWithOwnDialog(const QString& path, const QString& subject, Answer dismissed) {
        // On the desktop, sharing saves the document where the user chooses
        // and opens it in the system's viewer.
        const auto& dialog = PrintDialogs::instance().saveAs;
        if (!dialog) return QTimer::singleShot(0, QCoreApplication::instance(), [dismissed] { dismissed(std::nullopt); });
        dialog(subject, QFileInfo(path).fileName(), [path, dismissed](std::optional<QString> target) {
            if (!target) return dismissed(true);
            if (QFile::exists(*target)) QFile::remove(*target);
            if (!QFile::copy(path, *target)) return dismissed(std::nullopt);
            PrintDialogs::instance().openFile(*target);
            dismissed(false);
        });
    }
};

std::unique_ptr<PrintPlatform>& slot() {
    static std::unique_ptr<PrintPlatform> platform;
    return platform;
}

} // namespace

PrintDialogs& PrintDialogs::instance() {
    static PrintDialogs dialogs;
    return dialogs;
}

PrintPlatform& PrintPlatform::instance() {
    if (!slot()) slot() = std::make_unique<SystemPrintPlatform>();
    return *slot();
}

void PrintPlatform::setForTesting(std::unique_ptr<PrintPlatform> platform) { slot() = std::move(platform); }

namespace {
// A roll is any page narrower than A4.
bool isRoll(const ReceiptPageFormat& page) { return page.sizePt.width() < 100 * kPointsPerMm; }
// The longest page a PDF reader takes (200 inches).
constexpr double kLongestPagePt = 14400.0;

// The HTML in a document laid out as on a 96-dpi screen: a CSS pixel is 1/96
// inch, a point 1/72. Printing scales it to the device's resolution, so a
// 10 pt text prints at 10 pt; laid out in a 300-dpi writer's own pixels, every
// size would shrink by 96/300.
struct LaidOutHtml {
    QImage layoutDevice{1, 1, QImage::Format_RGB32}; // outlives the document laid out on it
    OfflineTextDocument doc;
    LaidOutHtml(const QString& html, const QString& baseUrl) {
        layoutDevice.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        layoutDevice.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        doc.documentLayout()->setPaintDevice(&layoutDevice);
        // Latin text unshaped: a PDF names each glyph by the character it
        // draws, and a ligature ("fi", "ffl") or a language's variant (the
        // Turkish "i") names none, so a reader would lose those letters.
        QFont font = doc.defaultFont();
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        doc.setDefaultFont(font);
        QString base = baseUrl.trimmed();
        if (base.endsWith(u'/')) base.chop(1);
        if (!base.isEmpty()) doc.setBaseUrl(QUrl(base + QLatin1Char('/')));
        doc.setHtml(receiptHtmlForRichText(receiptHtmlWithQrImage(html)));
    }
};
} // namespace

ReceiptPageFormat fittedPageFor(const QString& html, const ReceiptPageFormat& page, const QString& baseUrl) {
    if (!isRoll(page)) return page;
    LaidOutHtml laid(html, baseUrl);
    const QMarginsF m = page.marginsPt;
    const double widthPx = (page.sizePt.width() - m.left() - m.right()) * (kLayoutDpi / 72.0);
    laid.doc.setTextWidth(widthPx);
    const double contentPt = laid.doc.documentLayout()->documentSize().height() * (72.0 / kLayoutDpi);
    ReceiptPageFormat fitted = page;
    // A few points spare: the page break must not fall on the last line's descent.
    fitted.sizePt.setHeight(qMin(kLongestPagePt, std::ceil(contentPt + m.top() + m.bottom() + 4.0)));
    return fitted;
}

bool paintHtmlOn(QPagedPaintDevice& device, const QString& html, const ReceiptPageFormat& page, const QString& baseUrl) {
    if (!device.setPageLayout(page.pageLayout())) return false;
    LaidOutHtml laid(html, baseUrl);
    laid.doc.setPageSize(device.pageLayout().paintRect(QPageLayout::Point).size() * (kLayoutDpi / 72.0));
    laid.doc.print(&device);
    return true;
}

std::optional<QByteArray> renderHtmlToPdf(const QString& html, const ReceiptPageFormat& page, const QString& baseUrl) {
    try {
        QByteArray out;
        QBuffer buffer(&out);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        if (!paintHtmlOn(writer, html, fittedPageFor(html, page, baseUrl), baseUrl)) return std::nullopt;
        buffer.close();
        if (!looksLikePdf(out)) return std::nullopt;
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
