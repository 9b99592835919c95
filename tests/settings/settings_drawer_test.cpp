/*
 * Checks the hardware tab's drawer test button, from the click to the bytes a loopback printer
 * receives. The first test pulses with the pin as loaded, saves another pin and pulses again. The
 * second starts from saved settings with the drawer off and expects a message. A pulse follows the
 * saved settings, so a changed field counts after its save.
 */
#include "settings_fixture.h"

#include "app/widgets/corvanta_snack_bar.h"
#include "printing/print_fakes.h"
#include "services/printing/thermal_printer_service.h"

using SettingsDrawerTest = SettingsFixture;

TEST_F(SettingsDrawerTest, TestOpenPulsesTheSavedPinThroughTheReceiptPrinter) {
    LoopbackReceiptPrinter printer;
    printer.use();

    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::hardware);
    press("settingsHwTestOpen");
    EXPECT_FALSE(find<QPushButton>("settingsHwTestOpen")->isEnabled()) << "one pulse at a time";
    QTRY_COMPARE(printer.closed, 1);
    // The sample settings hold drawer pin 2, which gives 30 as the fifth byte; pin 5 below changes
    // that byte to 31 and leaves the rest alike.
    EXPECT_EQ(printer.received, QByteArray::fromHex("1B401B70303330"));
    QTRY_VERIFY(find<QPushButton>("settingsHwTestOpen") && find<QPushButton>("settingsHwTestOpen")->isEnabled());
    ASSERT_TRUE(CorvantaSnackBar::current(s));
    EXPECT_EQ(CorvantaSnackBar::current(s)->text(), "Tester l'ouverture");

    // Pin 5, saved: the next pulse uses it.
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    pick("settingsHw_drawer_pin", "Broche 5");
    press("settingsHwSave");
    QTRY_VERIFY(s->statusMessage() == std::optional<QString>("Matériel POS enregistré"));
    // Empties the bytes of the first pulse so the next comparison sees the second alone; the
    // closed count goes on to 2.
    printer.received.clear();
    press("settingsHwTestOpen");
    QTRY_COMPARE(printer.closed, 2);
    EXPECT_EQ(printer.received, QByteArray::fromHex("1B401B70313330"));
}

TEST_F(SettingsDrawerTest, TestOpenWithTheDrawerOffInTheSavedSettingsSaysPrintingIsUnavailable) {
    QJsonObject answer = sampleSettings();
    QJsonObject data = answer.value("data").toObject();
    data.insert("pos_hardware_settings", QJsonObject{{"cash_drawer", QJsonObject{{"enabled", false}}}});
    answer.insert("data", data);
    SettingsScreen* s = openSettings(answer);
    openTab(s, SettingsScreen::hardware);
    auto* test = find<QPushButton>("settingsHwTestOpen");
    EXPECT_FALSE(test && test->isVisible()) << "no test while the drawer is off";
    EXPECT_FALSE(find<QWidget>("settingsHw_drawer_pin")->isEnabled()) << "the pin follows the drawer switch";
    // Switches the drawer on in the panel without saving, which makes the button usable while the
    // saved settings still say off.
    flip("settingsHw_enabled");
    press("settingsHwTestOpen");
    QTRY_VERIFY(CorvantaSnackBar::current(s) &&
                CorvantaSnackBar::current(s)->text() == "Impression indisponible — vérifiez l'imprimante dans Réglages > Ticket caisse");
}
