#pragma once

// The operator's edit of one tenant: identity, contact, subscription status,
// sector, plan, the end of its trial or paid period and its quotas, saved in
// one "update". A stored end date goes back only when the operator changed it
// (a picked day is sent as that day at 23:59:59 local time), so a date with a
// zone never drifts by its offset; an optional text that was empty and stays
// empty is not written.

#include <QDateTime>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaModalRoute;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A stored end date: none when absent, blank or unreadable; a zone (Z or an
// offset) is read as that moment in UTC, none as local time, a date alone as local midnight.
std::optional<QDateTime> editEnterpriseParseEndsAt(const QJsonValue& value);
// "YYYY-MM-DD HH:MM:SS" from the date-time's own fields, no zone.
QString editEnterpriseFormatEndsAt(const QDateTime& value);
// Whole days from now to the end, 0 when past.
int editEnterpriseDaysRemaining(const QDateTime& end, const QDateTime& now);
struct EditEnterprisePeriodLine {
    QString text;
    QRgb color;
};
EditEnterprisePeriodLine editEnterprisePeriodLine(const std::optional<QDateTime>& end, const QDateTime& now);

class EditEnterpriseSheet : public QWidget {
    Q_OBJECT
public:
    // done(true) after a save; no value when closed.
    static void open(QWidget* from, const QJsonObject& enterprise, const QJsonObject& meta,
                     std::function<void(std::optional<bool>)> done);

    EditEnterpriseSheet(const QJsonObject& enterprise, const QJsonObject& meta, CorvantaModalRoute* route,
                        QWidget* parent = nullptr);

    void setStatus(const QString& status);
    // A day picked in the tile of the current status.
    void pickDay(const QDate& day);
    QJsonObject payload() const;
    void save();
    bool isSaving() const { return saving_; }
    const QString& status() const { return status_; }
    std::optional<QDateTime> trialEnd() const { return trialEnd_; }

private:
    void refreshPeriod();
    void openPicker();

    QJsonObject enterprise_, meta_;
    CorvantaModalRoute* route_;
    QLineEdit *name_, *legal_, *email_, *phone_, *city_, *address_, *maxShops_, *maxEmp_;
    QComboBox *statusBox_, *sectorBox_, *planBox_;
    QString status_, sector_;
    std::optional<qint64> planId_;
    std::optional<QDateTime> trialEnd_, paidEnd_;
    bool trialChanged_ = false, paidChanged_ = false;
    bool saving_ = false;
    QWidget* periodCard_;
    QLabel *periodTitle_, *periodLine_, *periodDue_;
    QPushButton* dateTile_;
    CorvantaButton* saveButton_;
};
