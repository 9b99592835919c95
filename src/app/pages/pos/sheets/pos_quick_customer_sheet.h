#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QWidget;
class QComboBox;
class CorvantaModalRoute;
class CorvantaText;

// Creates a customer from the point of sale ("/api/pos-customers.php").
//
//   PosQuickCustomerSheet::open(this, [this](std::optional<QJsonObject> created) { ... });
//
// onResult receives the backend's customer record when it was created, no
// value when the sheet was closed. Refusals (missing names, the backend's
// error) are shown as messages and keep the sheet open with its fields.
class PosQuickCustomerSheet {
public:
    static CorvantaModalRoute* open(QWidget* context, std::function<void(std::optional<QJsonObject>)> onResult);
};

// ---- The customer chooser of the cart extras.
struct PosCustomerEntry {
    std::optional<qint64> id; // none: "No customer"
    QString label;
    bool operator==(const PosCustomerEntry&) const = default;
};
// "No customer", then one entry per customer id of 1 or more, the first
// customer of an id winning.
QList<PosCustomerEntry> posCustomerDropdownItems(const QList<QJsonObject>& customers);
// The selection when exactly one entry carries it, else none.
std::optional<qint64> posCustomerDropdownValue(const QList<PosCustomerEntry>& entries, std::optional<qint64> selected);

// A customer created from the sheet, as the point of sale takes it in.
struct PosCreatedCustomer {
    qint64 id = 0;          // 0 or less: nothing is added or selected
    QJsonObject customer;   // {"id", "first_name", "last_name", "credit_limit"}
    QString message;        // "<first> <last> added to cart"
    static PosCreatedCustomer fromAnswer(const QJsonObject& answer);
};
// The loaded customers with the created one: its id's entry replaced, or it
// appended. Unchanged when the id is 0 or less.
QList<QJsonObject> posApplyCreatedCustomer(const QList<QJsonObject>& customers, const PosCreatedCustomer& created);

// The drop-down "Customer (credit)" with the add button. It holds no state
// of the sale: the screen hands it the loaded customers and the selection and
// hears of changes through the two callbacks.
//
//   onChosen(id or none): the cashier picked an entry (the cart is stored with its next change).
//   onCreated(customers, created): a customer was created: adopt the list,
//     select created.id when above 0, then store the cart. The chooser shows
//     the message itself.
class PosCustomerChooser : public QWidget {
    Q_OBJECT
public:
    PosCustomerChooser(const QList<QJsonObject>& customers, std::optional<qint64> selectedCustomerId,
                       QWidget* parent = nullptr);
    void setCustomers(const QList<QJsonObject>& customers, std::optional<qint64> selectedCustomerId);
    std::function<void(std::optional<qint64>)> onChosen;
    std::function<void(const QList<QJsonObject>& customers, const PosCreatedCustomer& created)> onCreated;
    QComboBox* comboBox() const { return combo_; }
    void createCustomer();

private:
    void fill();
    QList<QJsonObject> customers_;
    std::optional<qint64> selected_;
    QList<PosCustomerEntry> entries_;
    QComboBox* combo_ = nullptr;
    CorvantaText* hint_ = nullptr;
};
