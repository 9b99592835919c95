#pragma once

// What the billing back office's pages and sheets share: the value texts of
// the backend's records (as sent, short dates, amounts typed with a comma),
// the red snack bar, a tappable bordered card, chips and tiles, the paged
// list page and the sheet frame with its busy guard.

#include "app/kit/latest_request.h"
#include "app/theme/corvanta_roles.h"
#include "superadmin/services/platform_billing_api.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPushButton>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>
#include <variant>

class CorvantaModalRoute;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace BillingText {
// A value as its JSON text: 1200, 12.5, 1200.0, a text unchanged; "" when absent or null.
QString asSent(const QJsonValue& value);
// The date part of a backend date: "—" when absent, the first 10 characters, or the whole text when shorter.
QString dateShort(const QJsonValue& value);
// A text member, `fallback` when absent, null or not a text.
QString text(const QJsonObject& o, const char* key, const QString& fallback = {});
// A typed amount: every "," read as ".", blanks around ignored; none when it is no finite number.
std::optional<double> typedAmount(const QString& typed);
// The amount rounded to cents (halves away from zero), as the double nearest to that decimal.
double cents(double amount);
// Two decimals with "." (29.00).
QString twoDecimals(double v);
// No decimals, no grouping, halves away from zero, followed by " €" (1235 €).
QString wholeEuros(double v);
QList<QJsonObject> objects(const QJsonValue& list);
// Whether a list answer holds pages after `page` ("total_pages" missing or below 1: none).
bool hasMore(const QJsonObject& pagination, int page);
}

// A snack bar over the window of `context`; red (0xFFD32F2F) for an error.
void billingSnack(QWidget* context, const QString& text, bool error = false, int durationMs = 4000);
// Asks a yes/no question; `yes` runs only on the confirming button.
void billingConfirm(QWidget* context, const QString& title, const QString& message, const QString& cancel,
                    const QString& confirm, bool destructive, std::function<void()> yes);

// A white rounded card with a border of its own; a click anywhere runs `tap`.
class BillingCard : public QWidget {
    Q_OBJECT
public:
    BillingCard(std::function<void()> tap, QWidget* parent = nullptr);
    void setBorder(QColor color, double width);
    QColor borderColor() const { return border_; }
    double borderWidth() const { return borderWidth_; }
    void setFill(QColor fill) { fill_ = fill; update(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    std::function<void()> tap_;
    QColor border_{CorvantaRole::borderSubtle};
    QColor fill_{CorvantaRole::surfaceCard};
    double borderWidth_ = 1;
};

QPushButton* billingChip(const QString& label, bool selected, QColor tint, QWidget* parent);
// A statistic tile: the value in bold over its label; selected tiles are tinted with a 1.5 px border.
QPushButton* billingTile(const QString& label, const QString& value, QColor color, bool selected, QWidget* parent);
QPushButton* billingButton(const QString& label, QColor color, bool filled, QWidget* parent);
QLabel* billingRowLine(const QString& label, const QString& value, int labelWidth, QWidget* parent);
void billingClear(QLayout* layout);

// The console's paged list page: hero with a create button, a stats strip, a
// search sent on Enter or the search button, chip rows, and a body that is a
// spinner, the error with "Réessayer", the empty view or the cards. Page 1
// replaces everything; the next page is asked within 240 px of the end. A
// first page makes every answer under way stale (superseded searches and the
// pages of an earlier list are dropped).
class BillingListScreen : public QWidget {
    Q_OBJECT
public:
    void load();
    void onScroll();
    bool isLoading() const { return loading_; }
    int page() const { return page_; }
    const QList<QJsonObject>& items() const { return items_; }
    const std::optional<QString>& error() const { return error_; }
    const QJsonObject& stats() const { return stats_; }
    const QJsonObject& filters() const { return filters_; }

protected:
    struct Setup {
        QString name, title, subtitle, createLabel, searchHint, emptyTitle, emptyText, emptyCreateLabel;
    };
    using PageDone = std::function<void(PlatformRead<PlatformListResult>)>;
    BillingListScreen(Setup setup, QWidget* parent);
    // Starts the list; call from the derived constructor.
    void start() { load(); }

    virtual void fetchPage(int page, const QString& q, QObject* receiver, PageDone done) = 0;
    virtual QWidget* card(const QJsonObject& row, QWidget* parent) = 0;
    virtual void fillStats(QHBoxLayout* row) = 0;
    virtual void fillChips(QVBoxLayout* area) = 0;
    virtual void openCreate() = 0;
    QString searchText() const;
    QString name() const { return setup_.name; }
    // Redraws stats, chips and body.
    void render();

    QJsonObject stats_, filters_, pagination_;

private:
    void loadMore();
    int totalPages() const;

    Setup setup_;
    QLineEdit* search_;
    QScrollArea* scroll_;
    QHBoxLayout* statsRow_;
    QVBoxLayout* chips_;
    QVBoxLayout* body_;
    QList<QJsonObject> items_;
    bool loading_ = true;
    bool loadingMore_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    LatestRequest latest_;
};

// A sheet's frame: a header band (title, subtitle, close), a scrolling body
// and, for forms, the submit button. While saving, the submit shows a
// spinner and sends nothing, and the sheet cannot be closed.
class BillingSheet : public QWidget {
    Q_OBJECT
public:
    BillingSheet(CorvantaModalRoute* route, const QString& name, const QString& title, const QString& subtitle,
                 QWidget* parent = nullptr);
    bool isSaving() const { return saving_; }
    CorvantaModalRoute* route() const { return route_; }

protected:
    QVBoxLayout* body() const { return body_; }
    QLabel* titleLabel() const { return title_; }
    // Adds the submit button at the foot; `press` runs only while not saving.
    QPushButton* addSubmit(const QString& label, std::function<void()> press);
    void setSaving(bool saving);
    // Closes with a value unless already closed.
    void closeWith(bool value);
    template <typename T>
    void closeWithValue(T value) {
        if (!closable()) return;
        unlockForClose();
        closeRoute(std::any(std::move(value)));
    }

private:
    bool closable() const;
    void unlockForClose();
    void closeRoute(std::any value);
    CorvantaModalRoute* route_;
    QLabel* title_;
    QVBoxLayout* body_;
    QVBoxLayout* outer_;
    QPushButton* submit_ = nullptr;
    QPushButton* close_;
    QString submitLabel_;
    bool saving_ = false;
};

// Opens a billing sheet built by `make` as a form-kind sheet.
void billingOpenSheet(QWidget* from, std::function<QWidget*(CorvantaModalRoute*)> make,
                      std::function<void(std::optional<bool>)> done);
// Opens a payment address in the system browser, only when it is https;
// false when it was not opened.
bool billingOpenPaymentLink(const QString& address);
