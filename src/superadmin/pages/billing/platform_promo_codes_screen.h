#pragma once

// Promo codes: the kit's list with four counters, flag and type chips from
// the answer and coupon cards paged by 20 with a copy action; the form sheet
// (create, edit) and the detail sheet with its actions.

#include "app/kit/list_screen.h"
#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>
#include <variant>

struct FormSpec;
class FormValues;
class QPushButton;

// "3 / ∞", or "3 / 100 (97 restant)".
QString billingPromoUsage(const QJsonObject& promo);
// "CORV-" and eight letters or digits from the system's random source.
QString billingGeneratePromoCode();
bool billingPromoActive(const QJsonObject& promo);

class PlatformPromoCodesScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformPromoCodesScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    // The card of one coupon: its code, discount and target, the uses when limited.
    static RowCard card(const QJsonObject& promo);
    void openCreate();
    void openDetail(const QJsonObject& row);

private:
    ListScreen<QJsonObject>* list_;
};

// Creates a coupon, or edits one: the code (typed in capitals, or
// generated), the discount with its type, the validity, the target and the
// limits, with a live preview. Built on the kit's form sheet (object names
// promoForm_<key>, promoFormSubmit). An edit starts from the coupon it is
// handed and reads it afresh: Save is offered only once that read succeeded.
// Closes with true once saved.
struct PromoCodeFormSheet {
    // `context` shows the success text once saved (none: no text).
    static FormSpec form(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& promo);
    static void open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& promo,
                     std::function<void(std::optional<bool>)> done);
    // The values of the form's fields for a coupon (none: a new one).
    static QJsonObject valuesOf(const std::optional<QJsonObject>& promo);
    // The fields the save posts, or the error that stops it. A create with
    // an empty code sends a generated one.
    static std::variant<QJsonObject, QString> fields(const FormValues& values, bool edit);
};

// One coupon read afresh behind the loading sheet. A failed read shows its
// error above the list's row, so the actions stay offered on what is known.
class PromoCodeDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters, std::function<void()> changed,
                     std::function<void(std::optional<bool>)> done);
    void runAction(const QString& action, std::function<void(bool ok)> after = {});
    void press(const QString& label);
    QJsonObject shown() const { return record().value_or(row_); }
    QStringList actions() const;
    const std::optional<QString>& readError() const { return *error_; }

private:
    PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters, std::function<void()> changed,
                         std::shared_ptr<std::optional<QString>> error);
    void render(const QJsonObject& promo);
    void setActionsEnabled(bool enabled);
    qint64 id_;
    QJsonObject row_, filters_;
    std::function<void()> changed_;
    // Shared with the read, which runs before the sheet is fully built.
    std::shared_ptr<std::optional<QString>> error_;
    QList<QPointer<QPushButton>> buttons_;
    QPointer<QWidget> busyRing_;
};
