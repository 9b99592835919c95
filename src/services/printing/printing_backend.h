#pragma once

#include "models/pos_hardware_settings.h"
#include "services/printing/receipt_settings_cache.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// What printing and sharing need of the backend client, in one place so that
// tests can answer it without a server. The defaults use ApiService.
struct PrintingBackend {
    template <class T>
    using Done = std::function<void(T)>;

    // GET with the session (sent only to the backend's own host); the body of
    // a successful answer, or nothing.
    std::function<void(const QString& url, QObject* receiver, Done<std::optional<QByteArray>>)> fetchAuthenticatedBytes;
    std::function<void(qint64 saleId, QObject* receiver, Done<std::optional<QString>>)> fetchReceiptHtml;
    std::function<void(QObject* receiver, Done<ReceiptSettings>)> resolveReceiptSettings;
    std::function<void(QObject* receiver, Done<PosHardwareSettings>)> resolvePosHardwareSettings;
    // The enterprise's hardware settings as stored now (not a cached copy),
    // or nothing when they cannot be read.
    std::function<void(QObject* receiver, Done<std::optional<PosHardwareSettings>>)> fetchCurrentPosHardwareSettings;
    std::function<QString(qint64 invoiceId)> invoicePdfUrl;
    // The backend's base URL without a trailing "/".
    std::function<QString()> apiBaseUrl;
    // The signed-in employee (0 when none).
    std::function<qint64()> employeeId;

    static PrintingBackend& instance();
    static PrintingBackend defaults();
    // Test seam.
    static void resetForTesting();
};

