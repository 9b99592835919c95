#pragma once

// The enterprise's points programme (name, points per currency unit, value
// of a point) and its latest movements. French in every language. A failed
// load shows its error with Retry and nothing to save; saving needs
// customers.manage and refuses values of 0 or below.
//
// Object names: loyalty (the page), loyaltyName, loyaltyPoints, loyaltyValue,
// loyaltySave, loyaltyError, loyaltyMovement_<index>, loyaltyEmpty.

#include "app/kit/detail_page.h"
#include "services/api/customers_api.h"

#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class QLineEdit;

class LoyaltyScreen : public DetailPage<LoyaltyResult> {
    Q_OBJECT
public:
    LoyaltyScreen();
    static void open(QWidget* from, std::function<void()> done = {});

    // A field's number: "," read as "."; none for a text that is not a number above 0.
    static std::optional<double> readPositive(const QString& text);
    void save();

private:
    static Setup setup(LoyaltyScreen* self);
    void build(DetailBody& body, const LoyaltyResult& r);

    bool saving_ = false;
    QLineEdit* name_ = nullptr;
    QLineEdit* points_ = nullptr;
    QLineEdit* value_ = nullptr;
    CorvantaText* error_ = nullptr;
    CorvantaButton* saveButton_ = nullptr;
};
