/*
 * Declares the A4 printer settings and the service that prints with them. The settings are a plain
 * value that converts to and from JSON, while the service holds the current copy and the network
 * timeouts. Printing calls return at once or after rendering, and the result arrives through
 * PrintDone.
 */
#pragma once

#include "services/printing/receipt_print_result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

enum class A4PrinterMode { system, network };

// How this workstation prints A4 documents, kept per signed-in employee.
struct A4PrinterConfig {
    A4PrinterMode mode = A4PrinterMode::system;
    QString networkHost;
    int networkPort = 9100;
    QString label;

    // A network mode whose host is blank counts as no network, so such a configuration prints
    // through the dialog.
    bool isNetwork() const { return mode == A4PrinterMode::network && !networkHost.trimmed().isEmpty(); }

    static std::optional<A4PrinterConfig> fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // This is the shared entry and also the start of each employee's key; changing the text would
    // leave all stored settings unread.
    static QString bareKey() { return QStringLiteral("corvanta_a4_printer_v1"); }
    static QString currentKey();
    static A4PrinterConfig load();
    static bool save(const A4PrinterConfig& config);

    // Compares field by field without trimming, so hosts that differ only by a space at the end
    // are unequal here although sending treats them alike.
    bool operator==(const A4PrinterConfig&) const = default;
};

class A4PrinterService : public QObject {
    Q_OBJECT
public:
    static A4PrinterService& instance();
    using PrintDone = std::function<void(ReceiptPrintResult)>;

    // Returns a copy; changes to it take effect only through saveConfig().
    A4PrinterConfig config() const { return config_; }
    void loadConfig();
    void saveConfig(const A4PrinterConfig& config);

    // Raw PDF to the network printer, else (or when it cannot be reached) the
    // system print dialog on the A4 page.
    void printPdfBytes(const QByteArray& pdf, const QString& jobName, QObject* receiver, PrintDone done);
    void printHtml(const QString& html, const QString& jobName, QObject* receiver, PrintDone done);
    void testPrint(QObject* receiver, PrintDone done);

    static QString testPageHtml();
    static constexpr int kNetworkConnectTimeoutMs = 10'000;
    static constexpr int kNetworkWriteTimeoutMs = 60'000;

    void setNetworkTimeoutsForTesting(int connectMs, int writeMs);
    void resetForTesting();

private:
    A4PrinterService() = default;
    void sendPdfViaNetwork(const QByteArray& pdf, std::function<void(bool)> done);
    void printWithDialog(const QByteArray& pdf, const QString& jobName, PrintDone finish);

    A4PrinterConfig config_;
    int connectTimeoutMs_ = kNetworkConnectTimeoutMs;
    int writeTimeoutMs_ = kNetworkWriteTimeoutMs;
};
