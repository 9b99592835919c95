#pragma once

#include "services/printing/escpos_commands.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// Downloads a URL with the session; calls back with the body of a successful
// answer, or nothing.
using ReceiptByteFetcher = std::function<void(const QUrl& url, QObject* context,
                                              std::function<void(std::optional<QByteArray>)> done)>;

// Turns the server's receipt HTML into an ESC/POS byte stream for 58 or 80 mm
// paper. It picks known pieces out of the markup and prints them in one of
// five ticket layouts chosen by the document's layout attribute.
//
// A builder kept by its user (the thermal printer service keeps one) keeps
// its scanner's tokens, its pieces and its output buffer from one receipt to
// the next, so a receipt costs no heap growth once the first one was built;
// every receipt's bytes are the same as a fresh builder's. The static forms
// build with a builder of their own.
class EscPosReceiptBuilder {
public:
    EscPosReceiptBuilder();
    ~EscPosReceiptBuilder();
    EscPosReceiptBuilder(const EscPosReceiptBuilder&) = delete;
    EscPosReceiptBuilder& operator=(const EscPosReceiptBuilder&) = delete;

    // build() and fromHtml() on this builder's buffers. The stream shares
    // the builder's buffer until the next receipt (which then starts a buffer
    // of its own when the last stream is still held).
    std::optional<QByteArray> encode(QStringView html, int paperWidthMm, const QByteArray& logoBytes = {},
                                     const EscPosCodePage& codePage = EscPosCodePage::receipt());
    // `done` runs only while `context` lives; the builder must outlive the context.
    void encodeHtml(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher, int paperWidthMm,
                    QObject* context, std::function<void(std::optional<QByteArray>)> done,
                    const EscPosCodePage& codePage = EscPosCodePage::receipt());

    // Builds the stream, with the logo when the HTML has a usable one.
    // `done` gets the bytes, or nothing when the stream could not be built;
    // it runs only while `context` lives.
    static void fromHtml(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher,
                         int paperWidthMm, QObject* context,
                         std::function<void(std::optional<QByteArray>)> done,
                         const EscPosCodePage& codePage = EscPosCodePage::receipt());

    // The synchronous part of fromHtml once the logo is known (empty: none).
    static std::optional<QByteArray> build(const QString& html, int paperWidthMm, const QByteArray& logoBytes = {},
                                           const EscPosCodePage& codePage = EscPosCodePage::receipt());

    static QString detectLayout(const QString& html);

    // The logo's ESC/POS bytes (from the cache, or downloaded and converted),
    // or nothing when there is no usable logo.
    static void loadLogoRasterBytes(const QString& html, const QString& apiBaseUrl, ReceiptByteFetcher fetcher,
                                    int paperProfileMm, const EscPosCodePage& codePage, QObject* context,
                                    std::function<void(std::optional<QByteArray>)> done);

    // Tenant data: cleared on sign-out.
    static void clearLogoRasterCache();
    static int logoRasterCacheSize();

    struct State;

private:
    std::unique_ptr<State> state_;
};

namespace detail {

struct ReceiptRow {
    QString label, value;
    bool operator==(const ReceiptRow&) const = default;
};
struct ReceiptItem {
    QString name, quantity, total;
    bool operator==(const ReceiptItem&) const = default;
};

// The pieces of a receipt HTML, raw (not yet cleaned).
struct ReceiptHtmlPieces {
    QString layoutAttribute;
    QString title;
    QStringList mutedLines;
    QList<ReceiptRow> metaRows;
    QString compactMeta;
    QStringList tableHeaders;
    QList<ReceiptItem> items;
    QList<ReceiptRow> totalRows;
    QString grandTotal;
    QString badge;
    QString invoiceNumber;
    QStringList footerLines;
    QString signature;
    QString qrNumber;
    QString qrCaption;
};

ReceiptHtmlPieces extractReceiptPieces(const QString& html);
// Text cleaned down to what the code page prints, controls and markup removed.
QString receiptSafeText(const QString& text, const EscPosCodePage& codePage = EscPosCodePage::cp1252());
QString removeMarkup(const QString& text);

std::optional<QString> extractLogoSrc(const QString& html);
QString resolveAssetUrl(const QString& address, const QString& apiBaseUrl);
QImage flattenOnWhite(const QImage& image);
QImage resizeLogo(const QImage& image, int paperProfileMm);
// Decode, flatten, resize and encode; empty when the image is not usable.
QByteArray logoRasterFromBytes(const QByteArray& bytes, int paperProfileMm, const EscPosCodePage& codePage);

inline constexpr qsizetype kMaxLogoBytes = 2 * 1024 * 1024;

} // namespace detail
