#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QWidget;
class CorvantaSearchSelectField;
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
// A customer's name as the point of sale shows it: its "name", else
// "<first> <last>", else "Customer #<id>".
QString posCustomerName(const QJsonObject& customer);
// The customer record of an option picked in the chooser's search.
QJsonObject posCustomerFromOption(qint64 id, const QString& label, const QString& subtitle);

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

// The field "Customer (credit)" with the add button. The customers are
// searched on the backend as the cashier types (an enterprise may have far
// too many to load); the latest answer wins. It holds no state of the sale:
// the screen hands it the customers it knows (those chosen or created in this
// program) and the selection, and hears of changes through the two callbacks.
//
//   onChosen(customers, id or none): the cashier picked an entry: adopt the
//     list (the picked customer in it), then select id.
//   onCreated(customers, created): a customer was created: adopt the list,
//     select created.id when above 0, then store the cart. The chooser shows
//     the message itself.
class PosCustomerChooser : public QWidget {
    Q_OBJECT
public:
    PosCustomerChooser(const QList<QJsonObject>& customers, std::optional<qint64> selectedCustomerId,
                       QWidget* parent = nullptr);
    void setCustomers(const QList<QJsonObject>& customers, std::optional<qint64> selectedCustomerId);
    std::function<void(const QList<QJsonObject>& customers, std::optional<qint64>)> onChosen;
    std::function<void(const QList<QJsonObject>& customers, const PosCreatedCustomer& created)> onCreated;
    CorvantaSearchSelectField* field() const { return field_; }
    void createCustomer();

private:
    void fill();
    QList<QJsonObject> customers_;
    std::optional<qint64> selected_;
    CorvantaSearchSelectField* field_ = nullptr;
    CorvantaText* hint_ = nullptr;
};
