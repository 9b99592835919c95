#pragma once

// Creates or edits a plan: identity with a slug that follows the name until
// typed, two prices, quotas, features and the active switch, with a live
// card. Negative prices and quotas are refused. Closes with true once saved.

#include "superadmin/pages/billing/billing_kit.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

QString billingSlugify(const QString& text);
// The saving of the yearly price against twelve months, when above 0.
std::optional<int> billingYearlySavingsPct(const QString& monthly, const QString& yearly);
QStringList billingParseFeatures(const QString& text);

class PlanFormSheet : public BillingSheet {
    Q_OBJECT
public:
    PlanFormSheet(CorvantaModalRoute* route, std::optional<QJsonObject> plan);
    static void open(QWidget* from, const std::optional<QJsonObject>& plan, std::function<void(std::optional<bool>)> done);
    // The fields the save posts, or the error that stops it.
    std::variant<QJsonObject, QString> fields() const;
    void save();
    static QString initialPrice(const QJsonValue& v);

private:
    void refresh();
    std::optional<QJsonObject> plan_;
    QLineEdit *name_, *slug_, *desc_, *monthly_, *yearly_, *shops_, *emps_, *products_, *sort_;
    QPlainTextEdit* features_;
    QCheckBox* active_;
    class QLabel* savings_;
    class QLabel* preview_;
    class QLabel* chips_;
    bool slugEdited_ = false;
    bool settingSlug_ = false;
};
