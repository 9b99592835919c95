#pragma once

// The frame every finance module page shares: a back button, the gradient
// hero with one action, an optional header area, statistic cards, then one
// body (spinner; the error with Retry; the empty state with its button; the
// rows as painted cards). One read returns every row; a failed read leaves
// no row on screen. Row actions are guarded per row: a second press while a
// row's request runs sends nothing.
//
// Object names: <name>Page, <name>Back, <name>Create, <name>Stats,
// <name>Spinner, <name>Error, <name>ErrorText, <name>Retry, <name>Empty,
// <name>EmptyAction, <name>List.

#include "app/kit/latest_request.h"
#include "app/kit/row_card.h"
#include "app/widgets/corvanta_premium_ui.h"

#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class KitListView;
class QStackedWidget;
class QVBoxLayout;
template <class Row>
class RecordListModel;

class FinanceModulePage : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString name;
        QString title;
        QString subtitle;
        QString heroAction;
        QString emptyText;
        QString emptyButton;
    };
    // done(error, rows): the read's outcome.
    using LoadDone = std::function<void(std::optional<QString> error, QList<QJsonObject> rows)>;
    std::function<void(FinanceModulePage* page, LoadDone done)> read;
    std::function<RowCard(const QJsonObject& row)> card;
    std::function<void(FinanceModulePage* page, const QJsonObject& row)> open;
    std::function<void(FinanceModulePage* page, const QJsonObject& row, const QString& key)> action;
    std::function<void(FinanceModulePage* page)> create;
    std::function<QList<CorvantaStatItem>(const QList<QJsonObject>& rows)> stats;

    explicit FinanceModulePage(Config config, QWidget* parent = nullptr);
    // Pushes the page; it loads once shown.
    static void push(QWidget* from, FinanceModulePage* page);

    void reload();
    const QList<QJsonObject>& rows() const { return rows_; }
    bool isLoading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    QVBoxLayout* headerArea() const { return header_; }
    KitListView* list() const { return list_; }
    const Config& config() const { return config_; }
    // The row guard: false when a request of this row is under way.
    bool beginRow(qint64 id);
    void endRow(qint64 id) { busy_.remove(id); }
    bool rowBusy(qint64 id) const { return busy_.contains(id); }
    void refreshStats();

    // Shared readers and texts of the module screens.
    static qint64 idOf(const QJsonObject& row);
    static bool flagOf(const QJsonValue& v);
    static QString textOf(const QJsonObject& row, const char* key);
    static QRgb statusColor(const QString& status);
    static QString fmtDate(const QJsonValue& value);
    static QString fmtDateTime(const QJsonValue& value);
    // A floating message over the page: green, red, amber, or none.
    static void snack(QWidget* context, const QString& text, std::optional<QRgb> background = std::nullopt);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refreshState();
    Config config_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    QList<QJsonObject> rows_;
    QSet<qint64> busy_;
    LatestRequest latest_;
    QVBoxLayout* header_;
    QVBoxLayout* statsHost_;
    QWidget* stats_ = nullptr;
    QStackedWidget* body_;
    CorvantaText* errorText_;
    KitListView* list_;
    RecordListModel<QJsonObject>* model_;
};
