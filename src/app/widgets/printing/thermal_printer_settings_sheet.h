#pragma once

#include "services/printing/thermal_printer_service.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CorvantaButton;
class CorvantaModalRoute;
class CorvantaText;
class QLineEdit;
class QScrollArea;
class QSlider;
class QVBoxLayout;

// Where this workstation's receipt printer is reached (system dialog, a
// paired Bluetooth printer, a network printer on a raw port), its paper
// width, a test ticket and saving. Edits the configuration that
// ThermalPrinterService prints with; sends nothing to the backend.
//
//   ThermalPrinterSettingsSheet::open(this);
//
// Choosing a Bluetooth device saves at once; the test saves before it prints;
// "Save" saves and closes. Object names: thermalMode<Bluetooth|Network|System>,
// thermalHost, thermalPort, thermalPaper, thermalScan, thermalDevice<i>,
// thermalTest, thermalSave.
class ThermalPrinterSettingsSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* context);

    explicit ThermalPrinterSettingsSheet(CorvantaModalRoute* route);
    ThermalPrinterConfig workingConfig() const { return working_; }
    // The validation text for the current choice, or none.
    std::optional<QString> validationText() const;

private:
    void bootstrap();
    void chooseMode(ThermalPrinterMode mode);
    void chooseDevice(const ThermalPrinterDevice& device);
    void refresh();
    void rebuildDevices();
    ThermalPrinterConfig configToSave() const;
    void save();
    void testPrint();
    void scan();
    void snack(const QString& text);

    QPointer<CorvantaModalRoute> route_;
    QPointer<QWidget> opener_;
    ThermalPrinterConfig working_;
    QList<ThermalPrinterDevice> devices_;
    std::optional<QString> scanMessage_;
    bool scanning_ = false;
    bool testing_ = false;
    bool saving_ = false;

    QWidget* modeRow_ = nullptr;
    void rebuildModes();
    QWidget* bluetoothBlock_ = nullptr;
    QWidget* networkBlock_ = nullptr;
    QWidget* systemBlock_ = nullptr;
    CorvantaButton* scanButton_ = nullptr;
    CorvantaText* scanMessageText_ = nullptr;
    QScrollArea* deviceBox_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    CorvantaText* paperText_ = nullptr;
    QSlider* paper_ = nullptr;
    CorvantaButton* test_ = nullptr;
    CorvantaButton* save_ = nullptr;
};
