#pragma once

#include "services/printing/a4_printer_service.h"

#include <QPointer>
#include <QWidget>

class CorvantaButton;
class CorvantaModalRoute;
class QLineEdit;

// The office printer of this workstation for A4 documents: the system print
// dialog or a network printer taking the PDF on a raw port, an optional name,
// a test page and saving. Edits the configuration that A4PrinterService
// prints with; sends nothing to the backend.
//
//   A4PrinterSettingsSheet::open(this);
//
// The test saves before it prints; "Save" saves and closes. Object names:
// a4ModeSystem, a4ModeNetwork, a4Name, a4Host, a4Port, a4Test, a4Save.
class A4PrinterSettingsSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* context);

    explicit A4PrinterSettingsSheet(CorvantaModalRoute* route);
    A4PrinterMode mode() const { return working_.mode; }

private:
    void chooseMode(A4PrinterMode mode);
    void rebuildModes();
    void refresh();
    std::optional<QString> validationText() const;
    A4PrinterConfig buildConfig() const;
    void save();
    void testPrint();
    void snack(const QString& text);

    QPointer<CorvantaModalRoute> route_;
    QPointer<QWidget> opener_;
    A4PrinterConfig working_;
    bool testing_ = false;
    bool saving_ = false;

    QWidget* modeRow_ = nullptr;
    QWidget* networkBlock_ = nullptr;
    QWidget* systemBlock_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    CorvantaButton* test_ = nullptr;
    CorvantaButton* save_ = nullptr;
};
