/*
 * Edits a working copy of the A4 printer configuration in a modal sheet, then hands it to
 * A4PrinterService to store or to test. The constructor builds the widgets, loads the stored
 * configuration into working_ and the text fields, and lets refresh() match the screen to the
 * mode. The mode lives in working_ as soon as it is chosen, while host, port and name stay in
 * their fields until buildConfig() collects them. Saving and testing both pass validationText()
 * first, and a refused entry leaves the sheet open with a message.
 */
#include "app/widgets/printing/a4_printer_settings_sheet.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/printer_sheet_parts.h"
#include "services/printing/raw_tcp_sender.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CorvantaModalRoute* A4PrinterSettingsSheet::open(QWidget* context) {
    return PrinterSheetParts::open(context, [](CorvantaModalRoute* route) -> QWidget* {
        return new A4PrinterSettingsSheet(route);
    });
}

A4PrinterSettingsSheet::A4PrinterSettingsSheet(CorvantaModalRoute* route) : route_(route) {
    setObjectName(QStringLiteral("a4PrinterSheet"));
    // Kept so that messages still have a widget to appear on once the sheet is closing. The
    // QPointer turns null if that widget is destroyed first, and snack() and save() test for that.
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
        route,
        Tr3("A4PrinterSettingsSheet", "Configurer imprimante A4 (bureau)").text(),
        Tr3("A4PrinterSettingsSheet", "Utilisée pour les tickets A4, factures et rapports du système.")
            .text(),
        QStringLiteral("a4Header")));

    modeRow_ = new QWidget;
    auto* modes = new QHBoxLayout(modeRow_);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(8);
    column->addWidget(modeRow_);

    networkBlock_ = new QWidget;
    auto* net = new QVBoxLayout(networkBlock_);
    net->setContentsMargins(0, 0, 0, 0);
    net->setSpacing(10);
    net->addWidget(PrinterSheetParts::infoCard(
        LucideIcons::wifi,
        Tr3("A4PrinterSettingsSheet", "Envoie le PDF vers une imprimante réseau (IP, port 9100). Sinon, le mode Système est utilisé.")
            .text(),
        QStringLiteral("a4NetworkCard")));
    auto name = PrinterSheetParts::field(
        Tr3("A4PrinterSettingsSheet", "Nom de l'imprimante (optionnel)").text(), QString(),
        QStringLiteral("a4Name"));
    // The input hints on host and port steer on-screen keyboards but do not filter what is typed,
    // so validationText() still has to check the host.
    auto host = PrinterSheetParts::field(Tr3("A4PrinterSettingsSheet", "Adresse IP").text(),
                                         QStringLiteral("192.168.1.100"), QStringLiteral("a4Host"),
                                         Qt::ImhFormattedNumbersOnly);
    // The label says ESC/POS although this printer takes PDF: the same words
    // as the receipt printer's sheet, which users already know.
    auto port = PrinterSheetParts::field(
        Tr3("A4PrinterSettingsSheet", "Port RAW (ESC/POS)").text(), QString(),
        QStringLiteral("a4Port"), Qt::ImhDigitsOnly);
    // Each field result carries two widgets: edit is the line edit that is read and filled later,
    // host is the one placed in the layout. For the address field this reads host.host.
    name_ = name.edit;
    host_ = host.edit;
    port_ = port.edit;
    net->addWidget(name.host);
    // The choice is made once, while the sheet is built. A wide route puts address and port on one
    // line in a 3 to 1 split; otherwise they are stacked.
    if (PrinterSheetParts::isWide(route)) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(12);
        pair->addWidget(host.host, 3, Qt::AlignBottom);
        pair->addWidget(port.host, 1, Qt::AlignBottom);
        net->addLayout(pair);
    } else {
        net->addWidget(host.host);
        net->addWidget(port.host);
    }
    column->addWidget(networkBlock_);

    // Both mode blocks sit in the column from the start, and refresh() shows the one that fits the
    // mode.
    systemBlock_ = PrinterSheetParts::infoCard(
        LucideIcons::printer,
        Tr3("A4PrinterSettingsSheet", "Ouvre la boîte de dialogue d'impression de l'ordinateur (imprimante USB, réseau ou Wi-Fi installée).")
            .text(),
        QStringLiteral("a4SystemCard"));
    column->addWidget(systemBlock_);

    test_ = new CorvantaButton(Tr3("A4PrinterSettingsSheet", "Imprimer un ticket test").text(),
                               CorvantaButton::Look::outlined, CorvantaColors::color(CorvantaColors::indigo));
    test_->setObjectName(QStringLiteral("a4Test"));
    test_->setLeadingIcon(LucideIcons::printer, 18);
    connect(test_, &QPushButton::clicked, this, &A4PrinterSettingsSheet::testPrint);
    column->addWidget(test_);
    save_ = new CorvantaButton(Tr3("A4PrinterSettingsSheet", "Enregistrer").text(), CorvantaButton::Look::filled,
                               CorvantaColors::color(CorvantaColors::indigo));
    save_->setObjectName(QStringLiteral("a4Save"));
    save_->setMetrics(48, 14, 15, QFont::ExtraBold);
    connect(save_, &QPushButton::clicked, this, &A4PrinterSettingsSheet::save);
    column->addWidget(save_);
    column->addStretch(1);
    outer->addWidget(new KeyboardAdaptiveScrollBody({inner}, {0, 0, 0, 0}, 20), 1);

    // This order matters: the stored configuration must be loaded before it is copied, and
    // working_ must be set before rebuildModes() and refresh() read its mode. refresh() also
    // touches both buttons, so it has to come after they are created.
    auto& service = A4PrinterService::instance();
    service.loadConfig();
    working_ = service.config();
    host_->setText(working_.networkHost);
    port_->setText(QString::number(working_.networkPort));
    name_->setText(working_.label);
    rebuildModes();
    refresh();
}

void A4PrinterSettingsSheet::rebuildModes() {
    auto* row = static_cast<QHBoxLayout*>(modeRow_->layout());
    // takeAt() hands over the layout item, which is deleted at once. The button itself gets
    // deleteLater() because chooseMode() reaches this loop from the clicked signal of one of these
    // very buttons, and deleting it directly would destroy the sender during its own signal.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    struct A4ModeChoice {
        A4PrinterMode mode;
        Tr3 label;
        char32_t icon;
        const char* name;
    };
    const A4ModeChoice choices[] = {
        {A4PrinterMode::system, Tr3("A4PrinterSettingsSheet", "Système"), LucideIcons::printer, "a4ModeSystem"},
        {A4PrinterMode::network, Tr3("A4PrinterSettingsSheet", "WiFi"), LucideIcons::wifi, "a4ModeNetwork"},
    };
    for (const auto& c : choices) {
        auto* b = PrinterSheetParts::modeButton(c.label.text(), c.icon, c.name, working_.mode == c.mode);
        // Copied so that the click handler owns its value; the choices array is gone when this
        // function returns.
        const A4PrinterMode mode = c.mode;
        connect(b, &QPushButton::clicked, this, [this, mode] { chooseMode(mode); });
        row->addWidget(b, 1);
    }
}

void A4PrinterSettingsSheet::chooseMode(A4PrinterMode mode) {
    if (working_.mode == mode) return;
    working_.mode = mode;
    rebuildModes();
    refresh();
}

// The two flags are independent, so a running test blocks the test button but leaves saving
// available.
void A4PrinterSettingsSheet::refresh() {
    networkBlock_->setVisible(working_.mode == A4PrinterMode::network);
    systemBlock_->setVisible(working_.mode == A4PrinterMode::system);
    test_->setEnabled(!testing_);
    test_->setBusy(testing_);
    save_->setEnabled(!saving_);
    save_->setBusy(saving_);
}

// Returns the text to show, or nullopt when the entry may be stored. The empty address comes first
// to get its own message. In system mode the hidden network fields are not checked, although
// buildConfig() still reads them.
std::optional<QString> A4PrinterSettingsSheet::validationText() const {
    if (working_.mode == A4PrinterMode::network && host_->text().trimmed().isEmpty())
        return Tr3("A4PrinterSettingsSheet", "Saisissez l'adresse IP de l'imprimante WiFi")
            .text();
    // A number, a half address or a typing slip is refused here, not sent.
    if (working_.mode == A4PrinterMode::network && !isPrinterHostAddress(host_->text()))
        return Tr3("A4PrinterSettingsSheet", "Adresse IP ou nom d'hôte invalide").text();
    return std::nullopt;
}

A4PrinterConfig A4PrinterSettingsSheet::buildConfig() const {
    // Starts from working_ so that the chosen mode, and whatever else the configuration holds, is
    // carried over; the three typed values then replace the loaded ones.
    A4PrinterConfig c = working_;
    c.networkHost = host_->text().trimmed();
    c.networkPort = PrinterSheetParts::portFromText(port_->text());
    c.label = name_->text().trimmed();
    return c;
}

void A4PrinterSettingsSheet::snack(const QString& text) {
    // A test can report back after the sheet was closed. The message then goes to the opener, and
    // is dropped if that is gone too.
    QWidget* where = route_ && !route_->isFinished() ? static_cast<QWidget*>(this) : opener_.data();
    if (where) CorvantaSnackBar::show(where, text);
}

void A4PrinterSettingsSheet::save() {
    if (saving_) return;
    if (auto problem = validationText()) return snack(*problem);
    saving_ = true;
    refresh();
    A4PrinterService::instance().saveConfig(buildConfig());
    saving_ = false;
    // A local copy, so that the confirmation below does not read a member of the sheet after its
    // route was told to close.
    QPointer<QWidget> opener = opener_;
    if (route_) route_->close(true);
    if (opener) CorvantaSnackBar::show(opener, Tr3("A4PrinterSettingsSheet", "Imprimante enregistrée").text());
}

void A4PrinterSettingsSheet::testPrint() {
    if (testing_) return;
    if (auto problem = validationText()) return snack(*problem);
    testing_ = true;
    refresh();
    auto& service = A4PrinterService::instance();
    // testPrint() takes no configuration, so the typed values must be stored before it runs. They
    // stay stored even if the sheet is then closed without saving.
    service.saveConfig(buildConfig());
    service.testPrint(this, [this](ReceiptPrintResult r) {
        testing_ = false;
        refresh();
        if (r.success)
            return snack(Tr3("A4PrinterSettingsSheet", "Ticket test envoyé à l'imprimante")
                             .text());
        // A closed system dialog is the user's choice, not a failure.
        if (r.cancelled) return;
        snack(r.message && !r.message->isEmpty()
                  ? *r.message
                  : Tr3("A4PrinterSettingsSheet", "Échec du test d'impression").text());
    });
}
