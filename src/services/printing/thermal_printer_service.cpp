/*
 * Turns receipt HTML and cash-drawer pulses into ESC/POS bytes and sends them to the printer
 * configured for the current employee, over raw TCP or a Bluetooth link. Printing reloads the
 * configuration, encodes the page and hands the bytes to sendEscPosBytes, which picks the
 * transport; the drawer service joins the same path through openCashDrawer. Bluetooth jobs share
 * one link and wait in a queue, each connecting if needed and then writing in chunks. Outcomes are
 * reported through callbacks, mostly on a later turn of the event loop.
 */
#include "services/printing/thermal_printer_service.h"

#include "core/prefs/preferences.h"
#include "services/printing/escpos_commands.h"
#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/print_callbacks.h"
#include "services/printing/printing_backend.h"
#include "services/printing/raw_tcp_sender.h"
#include "services/printing/receipt_settings_cache.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <QCoreApplication>

// ---------------------------------------------------------------- configuration

QString thermalPrinterModeToString(ThermalPrinterMode mode) {
    switch (mode) {
    case ThermalPrinterMode::bluetooth: return QStringLiteral("bluetooth");
    case ThermalPrinterMode::network: return QStringLiteral("network");
    case ThermalPrinterMode::system: break;
    }
    return QStringLiteral("system");
}

namespace {
// A text value: absent gives the fallback, another type fails the reading.
bool readText(const QJsonObject& o, const QString& key, const QString& fallback, QString* out) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) {
        *out = fallback;
        return true;
    }
    if (!v.isString()) return false;
    *out = v.toString();
    return true;
}

// Same contract as readText, with a range check before the cast, because converting a double that
// does not fit an int is undefined behaviour. The bounds of 2.0e9 either way lie inside a 32-bit
// int. A fraction is cut off, so 58.9 reads as 58.
bool readNumber(const QJsonObject& o, const QString& key, int fallback, int* out) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) {
        *out = fallback;
        return true;
    }
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    if (d < -2.0e9 || d > 2.0e9) return false;
    *out = static_cast<int>(d);
    return true;
}

// Per-employee key with a one-time copy of the workstation's bare-key value.
std::optional<QString> loadPerEmployee(const QString& key, const QString& bare) {
    auto& prefs = Preferences::instance();
    std::optional<QString> text = prefs.getString(key);
    // An empty stored text counts as absent. When no employee is signed in, key equals bare and
    // there is no second place to look.
    if ((!text || text->isEmpty()) && key != bare) {
        const auto shared = prefs.getString(bare);
        if (shared && !shared->isEmpty()) {
            // Once copied, the employee's value stands alone: later changes under the bare key no
            // longer reach it.
            prefs.setString(key, *shared);
            text = shared;
        }
    }
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

// Malformed text and valid JSON that is not an object, such as an array, both give nullopt.
std::optional<QJsonObject> decodeThermalObject(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

// Without a backend hook the id is 0, and any id below 1 gives the bare key. Id 7 gives the bare
// key followed by _7.
QString keyFor(const QString& bare) {
    const auto& backend = PrintingBackend::instance();
    const qint64 employee = backend.employeeId ? backend.employeeId() : 0;
    return employee >= 1 ? bare + QLatin1Char('_') + QString::number(employee) : bare;
}

// Delivers value on a later turn of the event loop. With a null receiver, done is tied to no
// lifetime and still runs; a receiver destroyed before the timer fires drops the call. The had
// flag tells the two apart, since the QPointer reads as null in both cases.
template <class T>
void post(QObject* receiver, std::function<void(T)> done, T value) {
    QPointer<QObject> guard(receiver);
    const bool had = receiver != nullptr;
    QTimer::singleShot(0, &ThermalPrinterService::instance(), [guard, had, done, value] {
        if ((!had || guard) && done) done(value);
    });
}

using PrintCallbacks::guarded;
} // namespace

std::optional<ThermalPrinterConfig> ThermalPrinterConfig::fromJson(const QJsonObject& json) {
    ThermalPrinterConfig c;
    QString mode;
    if (!readText(json, QStringLiteral("mode"), QStringLiteral("system"), &mode)) return std::nullopt;
    // An unknown mode text falls back to system, whereas readText has already rejected a mode that
    // is not text.
    c.mode = mode == u"bluetooth" ? ThermalPrinterMode::bluetooth
             : mode == u"network" ? ThermalPrinterMode::network
                                  : ThermalPrinterMode::system;
    // Anything but an object here, including the null that toJson writes, leaves bluetooth unset
    // and does not fail the reading. Inside the object, a name or address of the wrong type does
    // fail it.
    const QJsonValue bt = json.value(QStringLiteral("bluetooth"));
    if (bt.isObject()) {
        ThermalPrinterDevice d;
        if (!readText(bt.toObject(), QStringLiteral("name"), {}, &d.name)) return std::nullopt;
        if (!readText(bt.toObject(), QStringLiteral("address"), {}, &d.address)) return std::nullopt;
        c.bluetooth = d;
    }
    if (!readText(json, QStringLiteral("network_host"), {}, &c.networkHost)) return std::nullopt;
    if (!readNumber(json, QStringLiteral("network_port"), 9100, &c.networkPort)) return std::nullopt;
    if (!readNumber(json, QStringLiteral("paper_width_mm"), 80, &c.paperWidthMm)) return std::nullopt;
    return c;
}

// The host and the Bluetooth device are written whatever the mode, so a saved configuration keeps
// the details of the transport not in use.
QJsonObject ThermalPrinterConfig::toJson() const {
    QJsonObject o;
    o.insert(QStringLiteral("mode"), thermalPrinterModeToString(mode));
    o.insert(QStringLiteral("bluetooth"),
             bluetooth ? QJsonValue(QJsonObject{{QStringLiteral("name"), bluetooth->name},
                                                {QStringLiteral("address"), bluetooth->address}})
                       : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("network_host"), networkHost);
    o.insert(QStringLiteral("network_port"), networkPort);
    o.insert(QStringLiteral("paper_width_mm"), paperWidthMm);
    return o;
}

QString ThermalPrinterConfig::currentKey() { return keyFor(bareKey()); }

// A missing entry, unreadable JSON and a rejected record all end in the default configuration:
// system mode, port 9100, 80 mm.
ThermalPrinterConfig ThermalPrinterConfig::load() {
    const auto text = loadPerEmployee(currentKey(), bareKey());
    if (!text) return {};
    const auto object = decodeThermalObject(*text);
    if (!object) return {};
    return fromJson(*object).value_or(ThermalPrinterConfig{});
}

bool ThermalPrinterConfig::save(const ThermalPrinterConfig& config) {
    return Preferences::instance().setString(
        currentKey(), QString::fromUtf8(QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact)));
}

// An ESC/POS printer is taken as 58 or 80 with nothing between, so a configured 72 gives 80. The
// receipt settings keep values in between: 72 stays 72, 100 becomes 80 and 40 becomes 58. Only the
// cache is consulted; when it is empty the ReceiptSettings default width applies and no fetch is
// started.
int thermalReceiptPaperWidthMm() {
    const ThermalPrinterConfig printer = ThermalPrinterConfig::load();
    if (printer.usesEscPos()) return printer.paperWidthMm > 58 ? 80 : 58;
    return qBound(58, cachedReceiptSettings().value_or(ReceiptSettings{}).widthMm, 80);
}

// ---------------------------------------------------------------- service

ThermalPrinterService& ThermalPrinterService::instance() {
    // Allocated on first use and never deleted, so this QObject is not destroyed during static
    // destruction, when the application object may already be gone. Other code here relies on that
    // and uses the service as a context that outlives its callbacks.
    static ThermalPrinterService* service = new ThermalPrinterService();
    return *service;
}

ThermalPrinterService::ThermalPrinterService() = default;

// Created on first need, so printing over the network creates no Bluetooth link, and a link set
// beforehand is kept.
BluetoothPrinterLink& ThermalPrinterService::link() {
    if (!link_) link_ = createSystemBluetoothPrinterLink();
    return *link_;
}

void ThermalPrinterService::loadConfig() { config_ = ThermalPrinterConfig::load(); }

void ThermalPrinterService::saveConfig(const ThermalPrinterConfig& config) {
    config_ = config;
    ThermalPrinterConfig::save(config);
}

// Replaces config_ as a side effect, so the answer follows the employee signed in now. System mode
// counts as not configured, and so does a Bluetooth or network mode whose address or host is
// empty.
bool ThermalPrinterService::hasConfiguredPrinter() {
    loadConfig();
    return config_.isBluetooth() || config_.isNetwork();
}

void ThermalPrinterService::printHtml(const QString& html, QObject* receiver, PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    loadConfig();
    if (!config_.isBluetooth() && !config_.isNetwork()) {
        post<ReceiptPrintResult>(receiver, finish,
                                 ReceiptPrintResult::failure(QCoreApplication::translate("ThermalPrinterService", "Aucune imprimante thermique configurée")));
        return;
    }
    // Kept for the wording of a failure message. The bytes themselves go wherever sendEscPosBytes
    // finds the configuration pointing once encoding is done.
    const bool bluetooth = config_.isBluetooth();
    const auto& backend = PrintingBackend::instance();
    const QString base = backend.apiBaseUrl ? backend.apiBaseUrl() : QString();
    ReceiptByteFetcher fetcher;
    // Without the backend hook the fetcher stays empty. With it, the lambda looks the hook up at
    // each call and does not hold a copy.
    if (backend.fetchAuthenticatedBytes) {
        fetcher = [](const QUrl& url, QObject* ctx, std::function<void(std::optional<QByteArray>)> cb) {
            PrintingBackend::instance().fetchAuthenticatedBytes(url.toString(), ctx, std::move(cb));
        };
    }
    // The code pages of the receipt's letters: Windows-1252 first for a
    // French or English one, PC857 for a Turkish one, the other page for
    // the letters (and the euro sign) the first lacks.
    const EscPosCodePage& codePage = EscPosCodePage::forHtml(html);
    // The service, not the receiver, is the context for encoding and sending, so a receipt can
    // still reach the printer after the screen that asked for it has closed. The receiver matters
    // only to finish.
    receiptBuilder_.encodeHtml(html, base, fetcher, config_.paperWidthMm, this,
                                   [this, finish, bluetooth](std::optional<QByteArray> bytes) {
        const QString escPosError = QCoreApplication::translate("ThermalPrinterService", "Erreur impression thermique ESC/POS");
        // writeChunks would report an empty stream as sent, so an encoding without output has to
        // be turned into a failure here.
        if (!bytes || bytes->isEmpty()) return finish(ReceiptPrintResult::failure(escPosError));
        const int port = config_.networkPort > 0 ? config_.networkPort : 9100;
        sendEscPosBytes(*bytes, this, [finish, bluetooth, port](bool sent) {
            if (sent) return finish(ReceiptPrintResult::ok());
            if (bluetooth) {
                return finish(ReceiptPrintResult::failure(QStringLiteral(
                    "Connexion Bluetooth échouée. Vérifiez l'appairage Windows et relancez un ticket test.")));
            }
            finish(ReceiptPrintResult::failure(
                QCoreApplication::translate("ThermalPrinterService", "Imprimante réseau injoignable. Vérifiez l'IP et le port %1.")
                    .arg(port)));
        });
    }, codePage);
}

QString ThermalPrinterService::testTicketHtml() {
    // The date and time as every screen and receipt writes them, in every language.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const QString item = QCoreApplication::translate("ThermalPrinterService", "Article test");
    // The markers follow the argument list, not their order on the page: %5 and %6, the quantity
    // and total headings, come before %4, the closing line, and %3 serves both as column heading
    // and as article name. The multi-argument arg call replaces them in one pass, so a percent
    // sign inside a translation is not taken for a marker.
    return QStringLiteral(
               "<!DOCTYPE html><html><body><div class=\"receipt\">"
               "<div class=\"center title\">Corvanta</div>"
               "<div class=\"center muted\">%1</div>"
               "<div class=\"divider\"></div>"
               "<div class=\"row\"><span>Document</span><span class=\"brand\">TEST-001</span></div>"
               "<div class=\"row\"><span>Date</span><span>%2</span></div>"
               "<div class=\"divider\"></div>"
               "<table class=\"items\"><thead><tr><th>%3</th><th class=\"qty\">%5</th><th class=\"total\">%6</th></tr></thead>"
               "<tbody><tr><td>%3</td><td class=\"qty\">1</td><td class=\"total\">100,00</td></tr></tbody></table>"
               "<div class=\"total-box\"><div class=\"row\"><strong>TOTAL</strong><strong>100,00</strong></div></div>"
               "<div class=\"divider\"></div>"
               "<div class=\"center\">%4</div>"
               "<div class=\"signature\">- Corvanta -</div>"
               "</div></body></html>")
        .arg(QCoreApplication::translate("ThermalPrinterService", "Test imprimante thermique"), now,
             item,
             QCoreApplication::translate("ThermalPrinterService", "Impression ESC/POS OK"),
             QCoreApplication::translate("ThermalPrinterService", "Qté"),
             QCoreApplication::translate("ThermalPrinterService", "Total"));
}

void ThermalPrinterService::testPrint(QObject* receiver, PrintDone done) { printHtml(testTicketHtml(), receiver, std::move(done)); }

void ThermalPrinterService::openCashDrawer(int pin, QObject* receiver, BoolDone done) {
    loadConfig();
    // A system printer gets no raw bytes, so the drawer cannot be pulsed through it and the answer
    // is false.
    if (!config_.usesEscPos()) return post<bool>(receiver, std::move(done), false);
    EscPosCommandBuilder b(config_.paperWidthMm);
    // Any pin other than 5 is sent as 2, so 0 or 7 also pulses pin 2.
    const QByteArray bytes = b.initialize() + EscPosCommandBuilder::drawerKick(pin == 5 ? 5 : 2);
    // Over Bluetooth the pulse waits its turn behind the receipts already queued.
    sendEscPosBytes(bytes, receiver, std::move(done));
}

void ThermalPrinterService::sendEscPosBytes(const QByteArray& bytes, QObject* receiver, BoolDone done) {
    // Read again because encoding may have taken a while and because callers can come here
    // directly. The mode and address in force at this moment decide the route.
    loadConfig();
    if (config_.isNetwork()) return sendViaNetwork(bytes, receiver, std::move(done));
    // isBluetooth() has checked that the optional is set, which makes the dereference valid.
    if (config_.isBluetooth()) return enqueueBluetooth(bytes, *config_.bluetooth, receiver, std::move(done));
    post<bool>(receiver, std::move(done), false);
}

void ThermalPrinterService::sendViaNetwork(const QByteArray& bytes, QObject* receiver, BoolDone done) {
    // The configuration keeps the host as it was entered, outer spaces included; isNetwork() trims
    // it only for its own test.
    const QString host = config_.networkHost.trimmed();
    if (host.isEmpty()) return post<bool>(receiver, std::move(done), false);
    // A stored port of 0 or below falls back to 9100. printHtml applies the same rule to the port
    // it names in its error text, so the two must stay alike.
    const int port = config_.networkPort > 0 ? config_.networkPort : 9100;
    detail::sendRawTcp(host, port, bytes, connectTimeoutMs_, writeTimeoutMs_, receiver, std::move(done));
}

// Bluetooth jobs run one after the other on the one link, so two receipts
// never interleave their bytes.
void ThermalPrinterService::enqueueBluetooth(const QByteArray& bytes, const ThermalPrinterDevice& device,
                                             QObject* receiver, BoolDone done) {
    // The job carries its own copy of the bytes and the device, so a configuration saved while it
    // waits does not redirect it. The receiver's presence is recorded separately because the
    // QPointer cannot tell a receiver that died from one never given.
    bluetoothQueue_.push_back(BluetoothJob{bytes, device, receiver, receiver != nullptr, std::move(done)});
    // While a job is active nothing is started here; its finish step picks up the next one.
    if (!bluetoothBusy_) runNextBluetoothJob();
}

void ThermalPrinterService::runNextBluetoothJob() {
    if (bluetoothQueue_.empty()) {
        bluetoothBusy_ = false;
        return;
    }
    bluetoothBusy_ = true;
    // Moved into shared storage before the pop, because the connect and write callbacks run after
    // this function has returned and all need the same job.
    auto job = std::make_shared<BluetoothJob>(std::move(bluetoothQueue_.front()));
    bluetoothQueue_.pop_front();
    auto finish = [this, job](bool ok) {
        // Cleared before done runs, so a done that queues another Bluetooth job restarts the queue
        // at once; the posted step then finds the flag set and does nothing. Posting that step
        // also keeps a long queue from nesting each job inside the previous one's callback. A
        // failed job moves the queue on just as a successful one does.
        bluetoothBusy_ = false;
        if ((!job->hadReceiver || job->receiver) && job->done) job->done(ok);
        QTimer::singleShot(0, this, [this] {
            if (!bluetoothBusy_) runNextBluetoothJob();
        });
    };
    auto write = [this, job, finish] {
        writeChunks(std::make_shared<QByteArray>(job->bytes), 0, finish);
    };
    // The stream goes only to the configured printer: a link open to another
    // device is replaced first.
    if (link().isConnected() && link().connectedAddress() == job->device.address) return write();
    // An address with outer spaces fails the exact comparison above but is trimmed in
    // connectBluetooth, which then reuses the open link. If connecting fails, the job ends with
    // false and nothing is written.
    connectBluetooth(job->device, this, [finish, write](bool ok) {
        if (!ok) return finish(false);
        write();
    });
}

// Sends one slice and calls itself from the write callback with the next offset, so a chunk starts
// only after the one before it was reported written. With 8192-byte chunks, 20,000 bytes go out as
// 8192, 8192 and 3616, and the call at offset 20,000 reports true. After a failure or timeout the
// remaining chunks are not sent.
void ThermalPrinterService::writeChunks(std::shared_ptr<QByteArray> bytes, qsizetype offset, BoolDone done) {
    if (offset >= bytes->size()) return done(true);
    const QByteArray chunk = bytes->mid(offset, kBluetoothChunkBytes);
    // Shared by the timer and the write callback; whichever comes first decides. A write result
    // arriving after the timeout is ignored, so done is not called twice and no further chunk
    // follows.
    auto settled = std::make_shared<bool>(false);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [settled, done, timer] {
        if (*settled) return;
        *settled = true;
        timer->deleteLater();
        done(false);
    });
    // Started before the write, so a link that calls back immediately finds a running timer to
    // stop. The limit covers one chunk, not the whole receipt.
    timer->start(kBluetoothChunkTimeoutMs);
    link().write(chunk, [this, settled, timer, bytes, offset, done, size = chunk.size()](bool ok) {
        if (*settled) return;
        *settled = true;
        timer->stop();
        timer->deleteLater();
        if (!ok) return done(false);
        writeChunks(bytes, offset + size, done);
    });
}

void ThermalPrinterService::safeDisconnect() {
    if (link().isConnected()) link().disconnectLink();
}

void ThermalPrinterService::connectBluetooth(const ThermalPrinterDevice& device, QObject* receiver, BoolDone done) {
    const auto finish = guarded<bool>(receiver, std::move(done));
    const QString address = device.address.trimmed();
    if (address.isEmpty()) return post<bool>(receiver, finish, false);
    // Already on that printer: the link is left alone, and success is still reported on a later
    // turn, as after a real connection.
    if (link().isConnected() && link().connectedAddress() == address) return post<bool>(receiver, finish, true);
    // The order matters: close any open link, wait beforeConnectMs_ (400 ms by default), connect,
    // then wait afterConnectMs_ (800 ms by default) before reporting. The caller starts writing as
    // soon as finish says true, so both pauses come before the first byte.
    safeDisconnect();
    QTimer::singleShot(beforeConnectMs_, this, [this, address, finish] {
        link().connectTo(address, [this, address, finish](bool ok) {
            if (!ok) return finish(false);
            QTimer::singleShot(afterConnectMs_, this, [this, address, finish] {
                connectedAddress_ = address;
                // The link is asked again after the pause, since it may have dropped since
                // connectTo reported success.
                finish(link().isConnected());
            });
        });
    });
}

void ThermalPrinterService::ensureBluetoothReady(QObject* receiver, BoolDone done) {
    link().requestPermission(guarded<bool>(receiver, std::move(done)));
}

// Finds a hint anywhere in the name, ignoring case, so the match is broad: "Speaker 580" matches
// through 58 and "Deposit" through pos. The scan uses it only to order its list and leaves no
// device out because of it.
bool ThermalPrinterService::nameLooksLikePrinter(const QString& name) {
    static const QRegularExpression hints(
        QStringLiteral("print|printer|pos|thermal|58|80|xp|rp|rpp|mpt|inner|bluetooth|ticket|caisse|esc"),
        QRegularExpression::CaseInsensitiveOption);
    return hints.match(name).hasMatch();
}

void ThermalPrinterService::scanBluetoothPrinters(QObject* receiver, std::function<void(ThermalPrinterScanResult)> done) {
    const auto finish = guarded<ThermalPrinterScanResult>(receiver, std::move(done));
    // The permission request is bound to the service, while finish holds the link to the caller's
    // receiver.
    ensureBluetoothReady(this, [this, finish](bool ready) {
        if (!ready) {
            return finish({{}, QStringLiteral("Activez le Bluetooth Windows et autorisez Corvanta.")});
        }
        link().pairedDevices([finish](QList<ThermalPrinterDevice> paired) {
            QList<ThermalPrinterDevice> devices;
            for (const auto& d : paired) {
                ThermalPrinterDevice t{d.name.trimmed(), d.address.trimmed()};
                if (t.name.isEmpty()) t.name = QStringLiteral("Imprimante");
                // Without an address there is nothing to connect to, so the entry is dropped. A
                // missing name only gets a placeholder.
                if (!t.address.isEmpty()) devices.append(t);
            }
            // Likely printers come first, then names in lower-case order: "Mouse", "ticket b" and
            // "POS A" become "POS A", "ticket b", "Mouse". The stable sort keeps devices of equal
            // name in the order the link listed them.
            std::stable_sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) {
                const bool pa = nameLooksLikePrinter(a.name), pb = nameLooksLikePrinter(b.name);
                if (pa != pb) return pa;
                return a.name.toLower() < b.name.toLower();
            });
            // The message stays unset when at least one device was found. An empty list carries a
            // text, as it does when permission is refused.
            ThermalPrinterScanResult r{devices, std::nullopt};
            if (devices.isEmpty()) {
                r.message = QStringLiteral(
                    "Aucune imprimante Bluetooth détectée. Vérifiez l'appairage dans Paramètres Windows > Bluetooth, "
                    "puis relancez le scan.");
            }
            finish(r);
        });
    });
}

void ThermalPrinterService::setBluetoothLinkForTesting(std::unique_ptr<BluetoothPrinterLink> link) { link_ = std::move(link); }
void ThermalPrinterService::setNetworkTimeoutsForTesting(int connectMs, int writeMs) {
    connectTimeoutMs_ = connectMs;
    writeTimeoutMs_ = writeMs;
}
void ThermalPrinterService::setBluetoothDelaysForTesting(int beforeConnectMs, int afterConnectMs) {
    beforeConnectMs_ = beforeConnectMs;
    afterConnectMs_ = afterConnectMs;
}
void ThermalPrinterService::resetForTesting() {
    config_ = {};
    // The next call to link() creates the system link again unless a test sets its own first.
    link_.reset();
    connectedAddress_.reset();
    bluetoothQueue_.clear();
    bluetoothBusy_ = false;
    connectTimeoutMs_ = kNetworkConnectTimeoutMs;
    writeTimeoutMs_ = kNetworkWriteTimeoutMs;
    // These two repeat the member initializers in the header and have to change together with
    // them.
    beforeConnectMs_ = 400;
    afterConnectMs_ = 800;
}

// ---------------------------------------------------------------- cash drawer

CashDrawerService& CashDrawerService::instance() {
    static CashDrawerService service;
    return service;
}

void CashDrawerService::openIfConfigured(const QString& paymentMethod, const PosHardwareSettings& settings,
                                         QObject* receiver, std::function<void(bool)> done) {
    // The drawer as the enterprise has it now: a till opened before the
    // drawer was switched on (or off) holds the settings of its start. The
    // till's own copy serves when they cannot be read.
    const auto& backend = PrintingBackend::instance();
    // The receiver is bound here, once. Later steps pass nullptr and leave the lifetime check to
    // finish, which post and openDrawer run without a check of their own.
    const auto finish = guarded<bool>(receiver, std::move(done));
    auto decide = [this, paymentMethod, finish](const PosHardwareSettings& s) {
        if (!s.cashDrawer.shouldOpenForPayment(paymentMethod)) return post<bool>(nullptr, finish, false);
        openDrawer(s, nullptr, finish);
    };
    if (!backend.fetchCurrentPosHardwareSettings) return decide(settings);
    // The service serves as context because it is never deleted, so the drawer can still open when
    // the sale's screen closes before the answer arrives.
    backend.fetchCurrentPosHardwareSettings(&ThermalPrinterService::instance(),
                                            [decide, settings](std::optional<PosHardwareSettings> current) {
                                                decide(current.value_or(settings));
                                            });
}

// Does not look at the payment method; openIfConfigured checks that before it calls here. The
// drawer must still be enabled in the settings and an ESC/POS printer configured, otherwise the
// result is false and no pulse is sent.
void CashDrawerService::openDrawer(const std::optional<PosHardwareSettings>& settings, QObject* receiver,
                                   std::function<void(bool)> done) {
    const auto finish = guarded<bool>(receiver, std::move(done));
    auto withSettings = [finish](const PosHardwareSettings& s) {
        if (!s.cashDrawer.enabled) return finish(false);
        auto& thermal = ThermalPrinterService::instance();
        if (!thermal.hasConfiguredPrinter()) return finish(false);
        thermal.openCashDrawer(s.cashDrawer.drawerPin == 5 ? 5 : 2, &thermal, finish);
    };
    if (settings) {
        // The settings are copied into the lambda, because the caller's object may be gone when
        // the timer fires.
        QTimer::singleShot(0, &ThermalPrinterService::instance(), [withSettings, s = *settings] { withSettings(s); });
        return;
    }
    const auto& backend = PrintingBackend::instance();
    // With neither settings nor a way to resolve them, the drawer stays shut and false is
    // reported.
    if (!backend.resolvePosHardwareSettings) return post<bool>(receiver, finish, false);
    backend.resolvePosHardwareSettings(&ThermalPrinterService::instance(), withSettings);
}
