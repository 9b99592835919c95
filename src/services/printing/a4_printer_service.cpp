/*
 * Prints A4 documents, either as raw PDF bytes to a network printer or through the system print
 * dialog, and stores the printer settings in the preferences. A test page goes through
 * printHtml(), which renders HTML to PDF and joins printPdfBytes(); that one reads the settings
 * again and picks the route, with the dialog as the way out when the network fails. Results come
 * back through a callback that guarded() silences once its receiver is gone. Failures found at
 * once are posted by later(), so the caller gets them after its own call has returned.
 */
#include "services/printing/a4_printer_service.h"

#include "core/prefs/preferences.h"
#include "services/printing/print_platform.h"
#include "services/printing/printing_backend.h"
#include "services/printing/raw_tcp_sender.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

namespace {
// A missing key returns true and leaves the default in `out`. A value of another type, null
// included, returns false, on which fromJson() rejects the whole configuration.
bool readText(const QJsonObject& o, const QString& key, QString* out) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return true;
    if (!v.isString()) return false;
    *out = v.toString();
    return true;
}

template <class T>
std::function<void(T)> guarded(QObject* receiver, std::function<void(T)> done) {
    QPointer<QObject> guard(receiver);
    // The pointer is null both when no receiver was given and when the receiver has died. This
    // flag tells them apart: without a receiver the callback still runs, after a death it does
    // not.
    const bool had = receiver != nullptr;
    return [guard, had, done](T value) {
        if ((!had || guard) && done) done(std::move(value));
    };
}

void later(std::function<void(ReceiptPrintResult)> finish, ReceiptPrintResult r) {
    QTimer::singleShot(0, &A4PrinterService::instance(), [finish, r] { finish(r); });
}

const QString kUnavailable = QStringLiteral("Impression non disponible sur cet appareil");
const QString kA4Error = QStringLiteral("Erreur lors de l'impression A4");
} // namespace

std::optional<A4PrinterConfig> A4PrinterConfig::fromJson(const QJsonObject& json) {
    A4PrinterConfig c;
    QString mode = QStringLiteral("system");
    if (!readText(json, QStringLiteral("mode"), &mode)) return std::nullopt;
    // Any other text, such as a mode unknown here, counts as the system dialog.
    c.mode = mode == u"network" ? A4PrinterMode::network : A4PrinterMode::system;
    if (!readText(json, QStringLiteral("network_host"), &c.networkHost)) return std::nullopt;
    const QJsonValue port = json.value(QStringLiteral("network_port"));
    if (!port.isUndefined()) {
        // The bounds keep the number inside the range of int, outside of which the cast below
        // would be undefined. A fraction is cut, so 9100.7 becomes 9100; zero and negative ports
        // pass here and are replaced when sending.
        if (!port.isDouble() || port.toDouble() < -2.0e9 || port.toDouble() > 2.0e9) return std::nullopt;
        c.networkPort = static_cast<int>(port.toDouble());
    }
    if (!readText(json, QStringLiteral("label"), &c.label)) return std::nullopt;
    return c;
}

QJsonObject A4PrinterConfig::toJson() const {
    return QJsonObject{{QStringLiteral("mode"), mode == A4PrinterMode::network ? QStringLiteral("network") : QStringLiteral("system")},
                       {QStringLiteral("network_host"), networkHost},
                       {QStringLiteral("network_port"), networkPort},
                       {QStringLiteral("label"), label}};
}

// Employee 7 gets the bare key followed by "_7". With no employee, or no callback to ask for one,
// the bare key itself is used.
QString A4PrinterConfig::currentKey() {
    const auto& backend = PrintingBackend::instance();
    const qint64 employee = backend.employeeId ? backend.employeeId() : 0;
    return employee >= 1 ? bareKey() + QLatin1Char('_') + QString::number(employee) : bareKey();
}

A4PrinterConfig A4PrinterConfig::load() {
    auto& prefs = Preferences::instance();
    const QString key = currentKey();
    std::optional<QString> text = prefs.getString(key);
    // An employee without settings of their own starts from the shared ones, which are copied
    // under their key. From then on their copy is the one read, and later changes to the shared
    // entry no longer reach them.
    if ((!text || text->isEmpty()) && key != bareKey()) {
        const auto shared = prefs.getString(bareKey());
        if (shared && !shared->isEmpty()) {
            prefs.setString(key, *shared);
            text = shared;
        }
    }
    if (!text || text->isEmpty()) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    // Text that is not a JSON object, or that fromJson() rejects, gives the default settings,
    // which print through the dialog.
    if (!doc.isObject()) return {};
    return fromJson(doc.object()).value_or(A4PrinterConfig{});
}

bool A4PrinterConfig::save(const A4PrinterConfig& config) {
    return Preferences::instance().setString(currentKey(),
                                             QString::fromUtf8(QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact)));
}

A4PrinterService& A4PrinterService::instance() {
    // Created on first use and never deleted, so callbacks and timers bound to the service do not
    // lose it at exit.
    static A4PrinterService* service = new A4PrinterService();
    return *service;
}

void A4PrinterService::loadConfig() { config_ = A4PrinterConfig::load(); }

void A4PrinterService::saveConfig(const A4PrinterConfig& config) {
    config_ = config;
    A4PrinterConfig::save(config);
}

void A4PrinterService::printPdfBytes(const QByteArray& pdf, const QString& jobName, QObject* receiver, PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    if (pdf.isEmpty()) return later(finish, ReceiptPrintResult::failure(QStringLiteral("Document PDF vide")));
    // A sign-in page or an error page answered in place of the document never prints.
    if (!looksLikePdf(pdf)) return later(finish, ReceiptPrintResult::failure(QStringLiteral("Le fichier reçu n'est pas un PDF valide")));
    // Read again for each print, because the key depends on who is signed in at that moment.
    loadConfig();
    if (!config_.isNetwork()) return printWithDialog(pdf, jobName, finish);
    // The bytes and the name are captured by value, since they are needed for the dialog if the
    // network answers no after this call has returned.
    sendPdfViaNetwork(pdf, [this, pdf, jobName, finish](bool sent) {
        if (sent) return finish(ReceiptPrintResult::ok());
        printWithDialog(pdf, jobName, finish);
    });
}

void A4PrinterService::printWithDialog(const QByteArray& pdf, const QString& jobName, PrintDone finish) {
    auto& platform = PrintPlatform::instance();
    if (!platform.isPrintingAvailable()) return later(finish, ReceiptPrintResult::failure(kUnavailable));
    // No value means the platform failed, true means printed, and false means the user closed the
    // dialog, which is reported as a cancel and not as an error.
    platform.printPdf(jobName, pdf, a4PageFormat(), [finish](std::optional<bool> printed) {
        if (!printed) return finish(ReceiptPrintResult::failure(kA4Error));
        finish(*printed ? ReceiptPrintResult::ok() : ReceiptPrintResult::cancel());
    });
}

void A4PrinterService::sendPdfViaNetwork(const QByteArray& pdf, std::function<void(bool)> done) {
    const QString host = config_.networkHost.trimmed();
    // The negative answer is posted like a real one, so printPdfBytes() falls back to the dialog
    // in the same way.
    if (host.isEmpty()) return QTimer::singleShot(0, this, [done] { done(false); });
    // A stored port of 0 or below becomes 9100.
    const int port = config_.networkPort > 0 ? config_.networkPort : 9100;
    detail::sendRawTcp(host, port, pdf, connectTimeoutMs_, writeTimeoutMs_, this, std::move(done));
}

void A4PrinterService::printHtml(const QString& html, const QString& jobName, QObject* receiver, PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    if (!PrintPlatform::instance().isPrintingAvailable()) return later(finish, ReceiptPrintResult::failure(kUnavailable));
    const auto& backend = PrintingBackend::instance();
    const auto pdf = renderHtmlToPdf(html, a4PageFormat(), backend.apiBaseUrl ? backend.apiBaseUrl() : QString());
    if (!pdf) return later(finish, ReceiptPrintResult::failure(kA4Error));
    // `finish` already watches the caller's receiver, so the service passes itself as the receiver
    // of this inner call.
    printPdfBytes(*pdf, jobName, this, finish);
}

QString A4PrinterService::testPageHtml() {
    // The first 16 characters stop after the minutes, and the T between date and time becomes a
    // space.
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate).left(16).replace(u'T', u' ');
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                          "<div class=\"page\" style=\"font-family:system-ui;padding:40px;\">"
                          "<h1 style=\"margin:0 0 12px;\">Corvanta — Test A4</h1>"
                          "<p style=\"color:#64748b;\">Impression bureau / réseau</p><hr>"
                          "<p>Document de test — %1</p></div></body></html>")
        .arg(now);
}

void A4PrinterService::testPrint(QObject* receiver, PrintDone done) {
    printHtml(testPageHtml(), QStringLiteral("Test A4 Corvanta"), receiver, std::move(done));
}

void A4PrinterService::setNetworkTimeoutsForTesting(int connectMs, int writeMs) {
    connectTimeoutMs_ = connectMs;
    writeTimeoutMs_ = writeMs;
}

// Resets the values in memory only; the stored preferences stay and come back with the next
// loadConfig().
void A4PrinterService::resetForTesting() {
    config_ = {};
    connectTimeoutMs_ = kNetworkConnectTimeoutMs;
    writeTimeoutMs_ = kNetworkWriteTimeoutMs;
}
