/*
 * Lets the user choose how thermal receipts are printed (Bluetooth, network or the system dialog),
 * set the paper width, test the printer and store the choice. The sheet edits working_, a copy of
 * the service's configuration, while host and port stay in their text fields until configToSave()
 * merges them. Handlers change working_ or a busy flag and then call refresh(), which alone
 * decides what is visible and enabled. The mode buttons and device rows carry their selection from
 * the moment they are built, so a change of either needs rebuildModes() or rebuildDevices() first.
 */
#include "app/widgets/printing/thermal_printer_settings_sheet.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/printer_sheet_parts.h"
#include "services/printing/raw_tcp_sender.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace {
const Tr3 kThermalSaved = Tr3("ThermalPrinterSettingsSheet", "Imprimante enregistrée");
const Tr3 kThermalSelectPrinter = Tr3("ThermalPrinterSettingsSheet", "Sélectionnez une imprimante dans la liste après le scan");
const Tr3 kThermalEnterIp = Tr3("ThermalPrinterSettingsSheet", "Saisissez l'adresse IP de l'imprimante WiFi");

// Both ends are even, so the 2 mm stops counted from 58 land exactly on 80: twelve stops, 0 to 11.
constexpr int kThermalPaperMin = 58;
constexpr int kThermalPaperMax = 80;

// The slider's value is the width in millimetres, on the 2 mm stops.
int thermalSliderStop(int widthMm) {
    // Counts stops from 58 and rounds to the nearest, halves upward within the range: 71 gives
    // 6.5, then 7, hence 72 mm.
    const int stop = int(std::lround((widthMm - kThermalPaperMin) / 2.0));
    // Widths outside the range end at its limits: 100 gives stop 21, cut to 11, hence 80, and 40
    // gives stop -9, raised to 0, hence 58.
    return kThermalPaperMin + 2 * std::clamp(stop, 0, (kThermalPaperMax - kThermalPaperMin) / 2);
}
} // namespace

CorvantaModalRoute* ThermalPrinterSettingsSheet::open(QWidget* context) {
    return PrinterSheetParts::open(context, [](CorvantaModalRoute* route) -> QWidget* {
        return new ThermalPrinterSettingsSheet(route);
    });
}

ThermalPrinterSettingsSheet::ThermalPrinterSettingsSheet(CorvantaModalRoute* route) : route_(route) {
    setObjectName(QStringLiteral("thermalPrinterSheet"));
    // The widget under the sheet is remembered because messages may have to appear after the sheet
    // has closed. It is null when there is no route.
    opener_ = route ? route->parentWidget() : nullptr;
    // The header stays; the rest scrolls when the window is short.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 12, 20, 0);
    outer->setSpacing(14);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    outer->addWidget(PrinterSheetParts::header(
        route, Tr3("ThermalPrinterSettingsSheet", "Imprimante thermique").text(),
        Tr3("ThermalPrinterSettingsSheet", "ESC/POS 58 / 80 mm — réseau, Bluetooth ou boîte de dialogue d'impression de l'ordinateur.")
            .text(),
        QStringLiteral("thermalHeader")));

    // Left empty here; rebuildModes() fills the row and fills it again whenever the mode changes.
    modeRow_ = new QWidget;
    new QHBoxLayout(modeRow_);
    modeRow_->layout()->setContentsMargins(0, 0, 0, 0);
    modeRow_->layout()->setSpacing(8);
    column->addWidget(modeRow_);

    // Bluetooth: the paired printers, found by a scan.
    bluetoothBlock_ = new QWidget;
    auto* bt = new QVBoxLayout(bluetoothBlock_);
    bt->setContentsMargins(0, 0, 0, 0);
    bt->setSpacing(10);
    bt->addWidget(PrinterSheetParts::infoCard(
        LucideIcons::bluetooth,
        Tr3("ThermalPrinterSettingsSheet", "Windows : imprimantes Bluetooth appairées dans Paramètres système, puis scan ici.")
            .text(),
        QStringLiteral("thermalBluetoothCard")));
    scanButton_ = new CorvantaButton(QString(), CorvantaButton::Look::outlined, CorvantaColors::color(CorvantaColors::indigo));
    scanButton_->setObjectName(QStringLiteral("thermalScan"));
    scanButton_->setLeadingIcon(LucideIcons::bluetoothSearching, 18);
    connect(scanButton_, &QPushButton::clicked, this, &ThermalPrinterSettingsSheet::scan);
    bt->addWidget(scanButton_);
    scanMessageText_ = new CorvantaText(QString(), corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slate));
    scanMessageText_->setObjectName(QStringLiteral("thermalScanMessage"));
    bt->addWidget(scanMessageText_);
    deviceBox_ = new QScrollArea;
    deviceBox_->setObjectName(QStringLiteral("thermalDevices"));
    deviceBox_->setWidgetResizable(true);
    deviceBox_->setFrameShape(QFrame::NoFrame);
    const bool dialog = route && route->presentation() == CorvantaModalRoute::Presentation::dialog;
    // Despite its name this is the height of the opener's window, or 720 when there is no opener.
    const int screenHeight = opener_ && opener_->window() ? opener_->window()->height() : 720;
    // The cap keeps a long scan result scrolling inside its own box instead of pushing the paper
    // width and the buttons away. Outside a dialog it is 28 % of the window: a height of 720 gives
    // 201.
    deviceBox_->setMaximumHeight(dialog ? 240 : int(screenHeight * 0.28));
    bt->addWidget(deviceBox_);
    column->addWidget(bluetoothBlock_);

    // Network: host and raw port.
    networkBlock_ = new QWidget;
    auto* net = new QVBoxLayout(networkBlock_);
    net->setContentsMargins(0, 0, 0, 0);
    net->setSpacing(10);
    net->addWidget(PrinterSheetParts::infoCard(
        LucideIcons::wifi,
        Tr3("ThermalPrinterSettingsSheet", "Imprimante réseau (port 9100 par défaut). Saisissez l'IP et le port imprimés sur le ticket de test de l'imprimante.")
            .text(),
        QStringLiteral("thermalNetworkCard")));
    auto host = PrinterSheetParts::field(Tr3("ThermalPrinterSettingsSheet", "Adresse IP").text(),
                                         QStringLiteral("192.168.1.100"), QStringLiteral("thermalHost"),
                                         Qt::ImhFormattedNumbersOnly);
    auto port = PrinterSheetParts::field(
        Tr3("ThermalPrinterSettingsSheet", "Port RAW (ESC/POS)").text(), QString(),
        QStringLiteral("thermalPort"), Qt::ImhDigitsOnly);
    // field() returns two widgets: host goes into the layout, and edit is kept for reading and
    // writing the text.
    host_ = host.edit;
    port_ = port.edit;
    // Stands only until bootstrap() writes the configured port over it at the end of the
    // constructor.
    port_->setText(QStringLiteral("9100"));
    if (PrinterSheetParts::isWide(route)) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(12);
        pair->setAlignment(Qt::AlignBottom);
        pair->addWidget(host.host, 3, Qt::AlignBottom);
        pair->addWidget(port.host, 1, Qt::AlignBottom);
        // The port column never gets narrower than its label on one line and
        // a five-digit port: a quarter of the row wraps the one and cuts the other.
        const int label = QFontMetrics(corvantaBodyFont(13, QFont::DemiBold))
                              .horizontalAdvance(Tr3("ThermalPrinterSettingsSheet", "Port RAW (ESC/POS)").text());
        const int digits = port_->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 2 * 12 + 8;
        // The larger of the two measured widths wins, so a longer translated label widens the
        // column by itself.
        port.host->setMinimumWidth(qMax(label, digits) + 4);
        net->addLayout(pair);
    } else {
        net->addWidget(host.host);
        net->addWidget(port.host);
    }
    column->addWidget(networkBlock_);

    systemBlock_ = PrinterSheetParts::infoCard(
        LucideIcons::printer,
        Tr3("ThermalPrinterSettingsSheet", "Utilise la boîte de dialogue d'impression de l'ordinateur et ses imprimantes installées. Choisissez cette option si vous n'avez pas d'imprimante ESC/POS directe.")
            .text(),
        QStringLiteral("thermalSystemCard"));
    column->addWidget(systemBlock_);

    // Paper width: stops every 2 mm from 58 to 80.
    paperText_ = new CorvantaText(QString(), corvantaBodyFont(14, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    paperText_->setObjectName(QStringLiteral("thermalPaperText"));
    column->addWidget(paperText_);
    paper_ = new QSlider(Qt::Horizontal);
    paper_->setObjectName(QStringLiteral("thermalPaper"));
    // Read by a screen reader as the width in millimetres, under its name.
    paper_->setAccessibleName(Tr3("ThermalPrinterSettingsSheet", "Largeur du papier (mm)").text());
    paper_->setRange(kThermalPaperMin, kThermalPaperMax);
    paper_->setSingleStep(2);
    paper_->setPageStep(2);
    paper_->setTickInterval(2);
    paper_->setTickPosition(QSlider::TicksBelow);
    connect(paper_, &QSlider::valueChanged, this, [this](int mm) {
        // A drag may stop between two stops: the nearest stop it is.
        if (const int stop = thermalSliderStop(mm); stop != mm) return paper_->setValue(stop);
        // Reached only for a value on a stop. A drag to 71 calls setValue(72) above, which emits
        // valueChanged again; 72 is its own nearest stop, so that second pass stores it and the
        // repetition ends there.
        working_.paperWidthMm = mm;
        refresh();
    });
    column->addWidget(paper_);

    test_ = new CorvantaButton(Tr3("ThermalPrinterSettingsSheet", "Imprimer un ticket test").text(),
                               CorvantaButton::Look::outlined, CorvantaColors::color(CorvantaColors::indigo));
    test_->setObjectName(QStringLiteral("thermalTest"));
    test_->setLeadingIcon(LucideIcons::printer, 18);
    connect(test_, &QPushButton::clicked, this, &ThermalPrinterSettingsSheet::testPrint);
    column->addWidget(test_);
    save_ = new CorvantaButton(Tr3("ThermalPrinterSettingsSheet", "Enregistrer").text(), CorvantaButton::Look::filled,
                               CorvantaColors::color(CorvantaColors::indigo));
    save_->setObjectName(QStringLiteral("thermalSave"));
    save_->setMetrics(48, 14, 15, QFont::ExtraBold);
    connect(save_, &QPushButton::clicked, this, &ThermalPrinterSettingsSheet::save);
    column->addWidget(save_);
    column->addStretch(1);
    // Only the inner column scrolls. The header was added to the outer layout before it and stays
    // in place.
    outer->addWidget(new KeyboardAdaptiveScrollBody({inner}, {0, 0, 0, 0}, 20), 1);

    // Comes last because it fills the fields, the slider and the lists, and refresh() uses every
    // block and button without null checks.
    bootstrap();
}

void ThermalPrinterSettingsSheet::bootstrap() {
    // The stored configuration is read from the preferences at once, so the
    // sheet is never shown with the defaults of a configuration not yet read.
    auto& service = ThermalPrinterService::instance();
    service.loadConfig();
    // A copy: changes made in the sheet reach the service only through saveConfig(), so closing
    // the sheet drops a mode or width that was not stored.
    working_ = service.config();
    host_->setText(working_.networkHost);
    port_->setText(QString::number(working_.networkPort));
    {
        // Without the blocker, setting the slider would run its handler, which writes the width
        // back into working_ and refreshes in the middle of the set-up. Blocked, the stored width
        // stays as it was read until the user moves the slider.
        const QSignalBlocker block(paper_);
        paper_->setValue(thermalSliderStop(working_.paperWidthMm));
    }
    // The rows are built from working_, so this must follow the copy above. No scan has run yet,
    // so the device list starts with its hint even when a printer is already stored.
    rebuildModes();
    rebuildDevices();
    refresh();
}

// Builds the three buttons anew instead of updating them, because modeButton() receives the
// selected state when the button is created.
void ThermalPrinterSettingsSheet::rebuildModes() {
    auto* row = static_cast<QHBoxLayout*>(modeRow_->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        // deleteLater, as this runs from the click of one of these very buttons: deleting it at
        // once would destroy the sender inside its own signal. The layout item is a separate
        // object that takeAt() hands over, so it is deleted here.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    struct ThermalModeChoice {
        ThermalPrinterMode mode;
        Tr3 label;
        char32_t icon;
        const char* name;
    };
    const ThermalModeChoice choices[] = {
        {ThermalPrinterMode::bluetooth, Tr3("ThermalPrinterSettingsSheet", "Bluetooth"), LucideIcons::bluetooth,
         "thermalModeBluetooth"},
        {ThermalPrinterMode::network, Tr3("ThermalPrinterSettingsSheet", "WiFi"), LucideIcons::wifi, "thermalModeNetwork"},
        {ThermalPrinterMode::system, Tr3("ThermalPrinterSettingsSheet", "Système"), LucideIcons::printer, "thermalModeSystem"},
    };
    for (const auto& c : choices) {
        auto* b = PrinterSheetParts::modeButton(c.label.text(), c.icon, c.name, working_.mode == c.mode);
        // Copied out of the loop because the lambda outlives choices, which is local to this
        // function.
        const ThermalPrinterMode mode = c.mode;
        connect(b, &QPushButton::clicked, this, [this, mode] { chooseMode(mode); });
        row->addWidget(b, 1);
    }
}

void ThermalPrinterSettingsSheet::chooseMode(ThermalPrinterMode mode) {
    // A click on the current mode changes nothing and saves a rebuild. A new mode lives in
    // working_ alone until a save, a test or the choice of a device stores it.
    if (working_.mode == mode) return;
    working_.mode = mode;
    rebuildModes();
    refresh();
}

void ThermalPrinterSettingsSheet::chooseDevice(const ThermalPrinterDevice& device) {
    // A chosen device is kept at once: closing the sheet afterwards keeps it.
    working_.mode = ThermalPrinterMode::bluetooth;
    working_.bluetooth = device;
    // working_ is stored as it stands: a paper width moved on the slider goes with the device,
    // while text typed into host and port does not, since only configToSave() reads those fields.
    ThermalPrinterService::instance().saveConfig(working_);
    rebuildModes();
    rebuildDevices();
    refresh();
}

// Builds a whole new list from devices_ and swaps it into the scroll area. Call it after each
// change of devices_ or of the chosen printer, as the rows fix their colours and check mark when
// they are built.
void ThermalPrinterSettingsSheet::rebuildDevices() {
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    if (devices_.isEmpty()) {
        auto* empty = new CorvantaText(Tr3("ThermalPrinterSettingsSheet", "Lancez un scan pour lister les imprimantes")
                                           .text(),
                                       corvantaBodyFont(13), CorvantaColors::color(CorvantaColors::slate));
        empty->setObjectName(QStringLiteral("thermalDevicesEmpty"));
        empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        rows->addSpacing(16);
        rows->addWidget(empty);
        rows->addSpacing(16);
    }
    for (int i = 0; i < devices_.size(); ++i) {
        // A copy, as the click handler keeps it while a later scan may replace devices_.
        const ThermalPrinterDevice device = devices_.at(i);
        // Printers are matched by address, so two with the same name are told apart. With no
        // stored printer no row is selected.
        const bool selected = working_.bluetooth && working_.bluetooth->address == device.address;
        if (i > 0) {
            auto* divider = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::indigoMist), 0));
            divider->setFixedHeight(1);
            rows->addWidget(divider);
        }
        auto* tap = new CorvantaTapBox;
        tap->setObjectName(QStringLiteral("thermalDevice%1").arg(i));
        tap->setAccessibleName(device.name);
        auto* r = new QHBoxLayout(tap);
        r->setContentsMargins(8, 10, 8, 10);
        r->setSpacing(10);
        r->addWidget(corvantaIcon(LucideIcons::printer, 20,
                                  CorvantaColors::color(selected ? CorvantaColors::indigo : CorvantaColors::slateLight)));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new CorvantaText(device.name, corvantaBodyFont(14, selected ? QFont::Bold : QFont::Normal),
                                          CorvantaColors::color(CorvantaColors::ink)));
        texts->addWidget(new CorvantaText(device.address, corvantaBodyFont(11), CorvantaColors::color(CorvantaColors::slate)));
        r->addLayout(texts, 1);
        if (selected) r->addWidget(corvantaIcon(LucideIcons::check, 18, CorvantaColors::color(CorvantaColors::indigo)));
        connect(tap, &CorvantaTapBox::clicked, this, [this, device] { chooseDevice(device); });
        rows->addWidget(tap);
    }
    rows->addStretch(1);
    // setWidget() would delete the previous list immediately, and with it the row whose click may
    // have led here. Taking the list out first hands over its ownership and lets it go later, from
    // the event loop.
    if (QWidget* old = deviceBox_->takeWidget()) old->deleteLater();
    deviceBox_->setWidget(list);
}

// Brings the widgets in line with working_ and the three busy flags. It only reads state, so it
// may be called as often as needed, and each handler calls it after its changes.
void ThermalPrinterSettingsSheet::refresh() {
    bluetoothBlock_->setVisible(working_.mode == ThermalPrinterMode::bluetooth);
    networkBlock_->setVisible(working_.mode == ThermalPrinterMode::network);
    systemBlock_->setVisible(working_.mode == ThermalPrinterMode::system);
    scanButton_->setText(scanning_ ? Tr3("ThermalPrinterSettingsSheet", "Scan en cours…").text()
                                   : Tr3("ThermalPrinterSettingsSheet", "Scanner les imprimantes").text());
    scanButton_->setEnabled(!scanning_);
    scanButton_->setBusy(scanning_);
    scanMessageText_->setText(scanMessage_.value_or(QString()));
    // An absent message and an empty one are treated alike: the line is hidden and leaves no gap
    // above the list.
    scanMessageText_->setVisible(scanMessage_.has_value() && !scanMessage_->isEmpty());
    paperText_->setText(Tr3("ThermalPrinterSettingsSheet", "Papier : %1 mm").arg(QString::number(working_.paperWidthMm)).text());
    // The test looks at the configuration loaded or saved, not at the host
    // being typed: a printer is tested once it has been stored.
    test_->setVisible(working_.isBluetooth() || working_.isNetwork());
    test_->setEnabled(!testing_);
    test_->setBusy(testing_);
    save_->setEnabled(!saving_);
    save_->setBusy(saving_);
}

std::optional<QString> ThermalPrinterSettingsSheet::validationText() const {
    // The device is checked in working_, not in the scanned list, so a printer stored earlier
    // passes without a new scan.
    if (working_.mode == ThermalPrinterMode::bluetooth && (!working_.bluetooth || working_.bluetooth->address.isEmpty()))
        return kThermalSelectPrinter.text();
    // The empty field is tested before the form of the address, so it gets the request to enter an
    // address rather than the message about an invalid one.
    if (working_.mode == ThermalPrinterMode::network && host_->text().trimmed().isEmpty()) return kThermalEnterIp.text();
    // A number, a half address or a typing slip is refused here, not sent.
    if (working_.mode == ThermalPrinterMode::network && !isPrinterHostAddress(host_->text()))
        return Tr3("ThermalPrinterSettingsSheet", "Adresse IP ou nom d'hôte invalide").text();
    // The system mode comes here without any check, since it needs neither a device nor an
    // address. The port is not judged here either; configToSave() passes its text through
    // portFromText().
    return std::nullopt;
}

ThermalPrinterConfig ThermalPrinterSettingsSheet::configToSave() const {
    ThermalPrinterConfig c = working_;
    c.networkHost = host_->text().trimmed();
    c.networkPort = PrinterSheetParts::portFromText(port_->text());
    return c;
}

// While the route is open the message appears on the sheet. Once it has finished, or without a
// route, it goes to the widget that opened the sheet, and it is dropped when that one is gone too.
void ThermalPrinterSettingsSheet::snack(const QString& text) {
    QWidget* where = route_ && !route_->isFinished() ? static_cast<QWidget*>(this) : opener_.data();
    if (where) CorvantaSnackBar::show(where, text);
}

void ThermalPrinterSettingsSheet::save() {
    if (saving_) return;
    // Checked before saving_ is set: returning here leaves the sheet open and the button usable.
    if (auto problem = validationText()) return snack(*problem);
    saving_ = true;
    refresh();
    ThermalPrinterService::instance().saveConfig(configToSave());
    saving_ = false;
    // Closing the route may take the sheet with it, so the opener is copied to a local first and
    // no field is used after close(). The confirmation then appears on the screen below.
    QPointer<QWidget> opener = opener_;
    if (route_) route_->close(true);
    if (opener) CorvantaSnackBar::show(opener, kThermalSaved.text());
}

// The service's testPrint() is given no configuration, so what is on the sheet is stored first.
// The stored values therefore remain even if the test fails or the sheet is then closed without
// saving.
void ThermalPrinterSettingsSheet::testPrint() {
    if (testing_) return;
    if (auto problem = validationText()) return snack(*problem);
    // Stays true until an answer comes, and further presses are ignored meanwhile. Each path that
    // ends the test has to clear it and refresh, or the button would remain busy.
    testing_ = true;
    auto& service = ThermalPrinterService::instance();
    service.saveConfig(configToSave());
    refresh();
    // Shared by the direct path and the Bluetooth one. The Bluetooth callback captures it by value
    // because it may run after this function has returned.
    auto print = [this] {
        ThermalPrinterService::instance().testPrint(this, [this](ReceiptPrintResult r) {
            testing_ = false;
            refresh();
            if (r.success) return snack(Tr3("ThermalPrinterSettingsSheet", "Ticket test envoyé à l'imprimante")
                                            .text());
            // The service's own message is preferred; an absent or empty one is replaced by the
            // general failure text.
            snack(r.message && !r.message->isEmpty()
                      ? *r.message
                      : Tr3("ThermalPrinterSettingsSheet", "Échec du test d'impression").text());
        });
    };
    if (working_.mode == ThermalPrinterMode::bluetooth && working_.bluetooth) {
        // A Bluetooth test waits for the adapter and its permission. When they are refused nothing
        // is printed, so testing_ is cleared here instead of in the print callback.
        service.ensureBluetoothReady(this, [this, print](bool ready) {
            if (ready) return print();
            testing_ = false;
            refresh();
            snack(Tr3("ThermalPrinterSettingsSheet", "Autorisez le Bluetooth dans les paramètres de l'ordinateur, puis relancez le scan.")
                      .text());
        });
        return;
    }
    print();
}

void ThermalPrinterSettingsSheet::scan() {
    if (scanning_) return;
    scanning_ = true;
    // The previous scan's message is taken away at once, while its devices stay listed until the
    // new answer arrives.
    scanMessage_.reset();
    refresh();
    ThermalPrinterService::instance().scanBluetoothPrinters(this, [this](ThermalPrinterScanResult r) {
        scanning_ = false;
        // The answer replaces the whole list, so a scan that returns no devices empties it. The
        // chosen printer is held in working_.bluetooth and survives; it is marked again as soon as
        // a scan finds its address.
        devices_ = r.devices;
        scanMessage_ = r.message;
        // The rows come from devices_, so they are rebuilt after the assignment; refresh() alone
        // would update the button and the message but not the list.
        rebuildDevices();
        refresh();
    });
}
