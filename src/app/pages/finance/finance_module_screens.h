#pragma once

// The finance module pages the advanced finance hub opens, each the kit's
// whole list with a hero, its figures, a back bar and its create action:
// supplier payments, payment reconciliations, invoice numbering sequences,
// exchange rates, the connections to outside shops and payment services, and
// invoice templates. One read returns every row; a failed read leaves no row
// on screen. Row actions are guarded per row: a second press while a row's
// request runs sends nothing.
//
// Object names: <name>Screen, <name>Back, <name>Create, <name>Kpis,
// <name>Spinner, <name>Error, <name>ErrorText, <name>Retry, <name>Empty,
// <name>EmptyAction, <name>List.

#include "app/kit/row_card.h"
#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class KitListView;
class ListScreenBase;
class QVBoxLayout;
class QWidget;
struct InvoiceTemplatePreset;

// How the finance rows show a status and a date (the values themselves are read with ApiRead).
namespace FinanceRead {
// A status by the words it holds: unmatched, overdue or cancelled are a danger;
// matched or paid a success; pending, waiting or partial a warning.
Tone statusTone(const QString& status);
// dd/MM/yyyy (and HH:mm); "—" when blank; a text that is no date as it came.
QString date(const QJsonValue& value);
QString dateTime(const QJsonValue& value);
} // namespace FinanceRead

class SupplierPaymentsScreen {
public:
    SupplierPaymentsScreen() = delete;
    static ListScreenBase* create();
    static void open(QWidget* from);
    // The sum of the amounts: numbers, and texts with a point or a comma.
    static double totalPaid(const QList<QJsonObject>& payments);
    static QString methodLabel(const QString& method);
};

class PaymentReconciliationsScreen {
public:
    PaymentReconciliationsScreen() = delete;
    static ListScreenBase* create();
    static void open(QWidget* from);
};

class InvoiceSequencesScreen {
public:
    InvoiceSequencesScreen() = delete;
    static ListScreenBase* create();
    static void open(QWidget* from);
    // A whole number of 0 or more as typed (blanks around it allowed); none otherwise.
    static std::optional<qint64> currentNumber(const QString& text);
};

class ExchangeRatesScreen {
public:
    ExchangeRatesScreen() = delete;
    static ListScreenBase* create();
    static void open(QWidget* from);
    // The converter's amount: a decimal with a point or a comma; none when it is no number.
    static std::optional<double> amount(const QString& text);
};

class FinanceIntegrationsScreen {
public:
    FinanceIntegrationsScreen() = delete;
    static ListScreenBase* create();
    static void open(QWidget* from);
    // "is_active" read the same on the cards, the count and the form: true, 1, "1".
    static bool isActive(const QJsonObject& connector);
};

class InvoiceTemplatesScreen {
public:
    InvoiceTemplatesScreen() = delete;
    static ListScreenBase* create();
    static void open(QWidget* from);
    // The starting design of a new template.
    static QString defaultHtml();
    static QString defaultCss();
};

class InvoiceTemplateGallery : public SheetFrame {
    Q_OBJECT
public:
    explicit InvoiceTemplateGallery(CorvantaModalRoute* route, QWidget* parent = nullptr);

    static CorvantaModalRoute* open(QWidget* context, std::function<void(std::optional<int>)> onChosen);

    // The category shown alone; empty: every category.
    QString selectedCategory() const { return selected_; }
    void selectCategory(const QString& key);
    // The lists shown now, in their order.
    QList<KitListView*> lists() const { return lists_; }

    static QString formatLabel(const QString& format);
    static RowCard card(const InvoiceTemplatePreset& preset);

private:
    void rebuild();
    void addGroup(const QString& key, const QList<int>& presets, bool withHeading);

    QString selected_;
    QWidget* groups_ = nullptr;
    QVBoxLayout* groupsColumn_ = nullptr;
    QList<KitListView*> lists_;
};

void registerFinanceScreens();
