#pragma once

#include "app/pages/pos/pos_wedge_input.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QTimer;
class QWidget;

// Brings a keyboard-wedge scan to the cart wherever the focus is in the till's
// window (the till, its sheets and dialogs), while it is active (the till shown).
// - The search field reads bursts itself (`PosWedgeInput`): its keys pass.
// - A key typed while no control holds the focus (or at the product grid) goes
//   to the search field, when `takesStrayKey` allows it (no sheet has the
//   keyboard). At a focused button Space is the button's, any other key is
//   dropped unless it starts a scanner's burst.
// - In any other field, a typed character is held back for twice the gap of a burst:
//   a burst ending with Enter is handed over as a code (`onScanned`) and never
//   reaches the field; anything else reaches it as typed, in order, before the
//   next key, click or change of focus.
class PosScanRouter : public QObject {
    Q_OBJECT
public:
    PosScanRouter(QWidget* till, QLineEdit* search);
    ~PosScanRouter() override;
    // Watches the keys of the application while on.
    void setActive(bool on);
    bool isActive() const { return active_; }

    // Whether the till listens to keys now (its content is shown).
    std::function<bool()> listening;
    // Whether bursts are read as scans (a keyboard-wedge scanner is in use).
    std::function<bool()> scansEnabled;
    // A typed character with no field under the cursor: whether it goes to the
    // search field (what the last sale left open may be closed here).
    std::function<bool()> takesStrayKey;
    std::function<void(const QString& code)> onScanned;
    // Escape pressed in the till: whether the till took it.
    std::function<bool()> onEscape;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        ulong timestamp;
    };
    bool holdKey(QWidget* target, QKeyEvent* key);
    void redirectToSearch(QKeyEvent* key);
    // Hands the held keys to their field, as typed.
    void deliverHeld();
    void forgetHeld();

    QWidget* till_;
    QLineEdit* search_;
    QTimer* burstEnd_;
    PosKeyClock clock_;
    bool active_ = false;
    bool delivering_ = false;
    QPointer<QWidget> heldTarget_;
    QList<HeldKey> held_;
};
