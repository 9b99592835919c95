#pragma once

#include "services/printing/thermal_printer_service.h"

// A system print facility that records its jobs and answers when told.

#include "services/printing/print_platform.h"

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

class RecordingPrintPlatform : public PrintPlatform {
public:
    struct Job {
        QString name;
        QByteArray pdf;
    };
    bool available = true;
    bool holdPrints = false;                // keep the print dialog "open" until release()
    std::optional<bool> printAnswer = true;
    QList<Job> jobs;
    QList<Answer> held;
    QStringList sharedPaths;

    bool isPrintingAvailable() const override { return available; }
    void printPdf(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat&, Answer done) override {
        jobs.append({jobName, pdf});
        if (holdPrints) return held.append(done);
        QTimer::singleShot(0, [done, a = printAnswer] { done(a); });
    }
    void sharePdf(const QByteArray&, const QString&, Answer done) override {
        QTimer::singleShot(0, [done] { done(false); });
    }
    void shareFile(const QString& path, const QString&, const QString&, const QString&, Answer done) override {
        sharedPaths.append(path);
        QTimer::singleShot(0, [done] { done(false); });
    }
    void release() {
        const auto answers = held;
        held.clear();
        for (const auto& a : answers) a(printAnswer);
    }
};

// A network receipt printer, never reached, with paper `mm` wide: the paper
// the receipt previews take.
inline void setReceiptPrinterPaper(int mm) {
    ThermalPrinterConfig printer;
    printer.mode = ThermalPrinterMode::network;
    printer.networkHost = QStringLiteral("127.0.0.1");
    printer.paperWidthMm = mm;
    ThermalPrinterService::instance().saveConfig(printer);
}

// A receipt printer on loopback: every byte of each connection, and how many
// connections have ended. `use()` makes it the configured network printer.
class LoopbackReceiptPrinter : public QObject {
public:
    LoopbackReceiptPrinter() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    received += s->readAll();
                    ++closed;
                    s->deleteLater();
                });
            }
        });
    }
    int port() const { return server_.serverPort(); }
    void use() const {
        ThermalPrinterConfig c;
        c.mode = ThermalPrinterMode::network;
        c.networkHost = QStringLiteral("127.0.0.1");
        c.networkPort = port();
        ThermalPrinterService::instance().saveConfig(c);
    }
    QByteArray received;
    int closed = 0;

private:
    QTcpServer server_;
};
