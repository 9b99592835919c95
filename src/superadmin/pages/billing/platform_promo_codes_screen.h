#pragma once

// Promo codes: four counters, flag and type chips from the answer, coupon
// cards paged by 20 with a copy button; the form sheet (create, edit) and the
// detail sheet with its actions.

#include "superadmin/pages/billing/billing_kit.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// "3 / ∞", or "3 / 100 (97 restant)".
QString billingPromoUsage(const QJsonObject& promo);
// "CORV-" and eight letters or digits from the system's random source.
QString billingGeneratePromoCode();
bool billingPromoActive(const QJsonObject& promo);

class PlatformPromoCodesScreen : public BillingListScreen {
    Q_OBJECT
public:
    explicit PlatformPromoCodesScreen(QWidget* parent = nullptr);
    void openCreate() override;
    void openDetail(const QJsonObject& row);
    void chooseFlag(const QString& value);
    void chooseType(const QString& value);

protected:
    void fetchPage(int page, const QString& q, QObject* receiver, PageDone done) override;
    QWidget* card(const QJsonObject& row, QWidget* parent) override;
    void fillStats(QHBoxLayout* row) override;
    void fillChips(QVBoxLayout* area) override;

private:
    QString flag_, type_;
};

class PromoCodeFormSheet : public BillingSheet {
    Q_OBJECT
public:
    PromoCodeFormSheet(CorvantaModalRoute* route, QJsonObject filters, std::optional<QJsonObject> promo);
    static void open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& promo,
                     std::function<void(std::optional<bool>)> done);
    void setType(const QString& type);
    void setGlobal(bool on);
    void chooseEnterprise(qint64 id);
    void generateCode();
    // The fields of the save, or the error that stops it (a create fills an empty code first).
    std::variant<QJsonObject, QString> fields();
    void save();

private:
    void render();
    QJsonObject filters_;
    std::optional<QJsonObject> promo_;
    QString type_;
    std::optional<qint64> enterpriseId_;
    bool global_ = true;
    QLineEdit *code_, *value_, *min_, *cap_, *limit_, *from_, *until_;
    QPlainTextEdit* desc_;
    QComboBox* picker_;
    QCheckBox *globalBox_, *unlimited_, *active_;
    QLabel *valueLabel_, *capLabel_, *limitLabel_, *preview_;
    QVBoxLayout* typeRow_;
};

class PromoCodeDetailSheet : public BillingSheet {
    Q_OBJECT
public:
    PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters, std::function<void()> changed,
                     std::function<void(std::optional<bool>)> done);
    void load();
    void runAction(const QString& action, std::function<void(bool ok)> after = {});
    void press(const QString& label);
    bool isBusy() const { return busy_; }
    QJsonObject shown() const { return promo_.value_or(row_); }
    QStringList actions() const;

private:
    void render();
    qint64 id_;
    QJsonObject row_, filters_;
    std::optional<QJsonObject> promo_;
    std::function<void()> changed_;
    std::optional<QString> error_;
    bool loading_ = true, busy_ = false;
    LatestRequest latest_;
};
