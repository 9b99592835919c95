#pragma once

// The save bar a settings page shares between several panels: one message
// line and one Save button under the page, one busy guard. Panels join it
// with `SettingsSpec::ownSave` off; a click checks the rules of every joined
// panel still shown, and only then asks the page to save (the page knows
// what one save sends for all of them).
//
//   auto* bar = new SettingsSaveBar(QStringLiteral("settings"), Tr3("Page", "Enregistrer"));
//   connect(bar, &SettingsSaveBar::saveRequested, page, &Page::save);
//   bar->join(generalPanel);
//   ... bar->setBusy(true); ... bar->showMessage(Tr3("Page", "Enregistré").text(), true);
//
// Object names: <name>SaveBar (the bar), <name>Status (the message line),
// <name>Save (the button).

#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CorvantaButton;
class CorvantaText;
class SettingsPanel;

class SettingsSaveBar : public QWidget {
    Q_OBJECT
public:
    SettingsSaveBar(const QString& name, const Tr3& saveLabel, QRgb accent = CorvantaRole::accent, QWidget* parent = nullptr);

    void join(SettingsPanel* panel);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void showMessage(const QString& text, bool success);
    QString message() const;
    void setSaveLabel(const Tr3& label);

signals:
    void saveRequested();

private:
    void clicked();
    QList<QPointer<SettingsPanel>> panels_;
    CorvantaText* message_;
    CorvantaButton* save_;
    Tr3 label_;
    bool busy_ = false;
};
