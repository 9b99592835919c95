#pragma once

#include "app/kit/kit_card.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class CorvantaTapBox;
class CorvantaText;
class PosCustomerChooser;
class PosScreen;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The cart's extras, folded under one line: customer, discount (with what it
// takes off the cart, or why a value was refused), wholesale, prescription,
// promo code and loyalty points. Each change goes to the screen's cart.
class PosCartExtras : public KitCard {
public:
    // fieldStyle: the till's style of its small fields; rebuild: opening or
    // closing the extras shows the same state in every cart container.
    PosCartExtras(PosScreen* screen, const QString& fieldStyle, std::function<void()> rebuild, QWidget* parent = nullptr);
    void refresh();

private:
    void buildBody();

    PosScreen* screen_;
    std::function<void()> rebuild_;
    CorvantaTapBox* head_;
    QLabel* icon_;
    CorvantaText* summary_;
    QLabel* chevron_;
    QWidget* body_ = nullptr;
    PosCustomerChooser* customer_ = nullptr;
    QList<QJsonObject> shownCustomers_;
    std::optional<qint64> shownCustomerId_;
    QComboBox* discountType_ = nullptr;
    QLineEdit* discountValue_ = nullptr;
    QLabel* discountError_ = nullptr;
    QLabel* discountTaken_ = nullptr;
    QCheckBox* wholesale_ = nullptr;
    QLineEdit* prescription_ = nullptr;
    QLineEdit* promo_ = nullptr;
    QLabel* loyaltyLabel_ = nullptr;
    QLineEdit* loyalty_ = nullptr;
};
