#pragma once

// The bookkeeping desk of a period: one request brings the figures, the
// journal's first page, the expenses, customer balances, supplier payments,
// chart of accounts and trial balance, shown under four tabs (overview,
// journal, expenses, accounts). Only the journal pages; every total comes
// from the backend. PDF reports are downloaded with the session and opened
// from a local copy.
//
// Object names: accountingScreen, accountingTabs, accountingSpinner,
// accountingError, accountingErrorText, accountingRetry, accountingAction,
// accountingFilters, accountingPdf_<type>, accountingJournalList,
// accountingJournalEmpty, accountingJournalMore, accountingExpensesList,
// accountingExpensesEmpty, accountingAccountsList, accountingAccountsEmpty,
// accountingAccountsCreate, accountingOverview.

#include "app/kit/latest_request.h"
#include "services/api/accounting_api.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class CorvantaButton;
class CorvantaText;
class KitListView;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
template <class Row>
class RecordListModel;

class AccountingScreen : public QWidget {
    Q_OBJECT
public:
    explicit AccountingScreen(QWidget* parent = nullptr);

    void load();
    // The next journal page, when the journal tab shows and none is on its way.
    void loadMoreIfNear();
    void setFilters(const AccountingFilters& filters); // and loads
    const AccountingFilters& filters() const { return filters_; }
    const std::optional<AccountingDashboardResult>& data() const { return data_; }
    const std::optional<AccountingMeta>& meta() const { return meta_; }
    int page() const { return page_; }
    bool isLoading() const { return loading_; }
    bool isLoadingMore() const { return loadingMore_; }
    QTabBar* tabBar() const { return tabs_; }
    KitListView* journalList() const { return journal_; }
    KitListView* accountsList() const { return accounts_; }

    void openFilters();
    void openPdf(const QString& type);
    void showActions();
    void openJournal();
    void openExpense();
    void openAccount(const std::optional<QJsonObject>& account);

    // A customer's name, "first last" without a stray blank.
    static QString customerName(const QJsonObject& row);
    // The avatar letter of an account: its code's first character, "?" without one.
    static QString accountInitial(const QJsonObject& account);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyData();
    void rebuildOverview();
    void refreshState();
    void placeActionButton();
    void loadMore();
    void retranslate();
    AccountingMeta metaOrEmpty() const { return meta_.value_or(AccountingMeta{}); }

    AccountingFilters filters_;
    std::optional<AccountingMeta> meta_;
    std::optional<AccountingDashboardResult> data_;
    QString currency_ = QStringLiteral("€");
    bool loading_ = true;
    bool loadingMore_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    LatestRequest latest_;
    bool pdfBusy_ = false;

    QStackedWidget* state_;
    CorvantaText* errorText_;
    CorvantaButton* retry_;
    CorvantaText* heroTitle_;
    CorvantaText* heroLine_;
    QTabBar* tabs_;
    class QHBoxLayout* heroRow_;
    class QHBoxLayout* tabsRow_;
    QStackedWidget* pages_;
    QScrollArea* overviewScroll_;
    QWidget* overviewDynamic_ = nullptr;
    QWidget* overviewLists_ = nullptr;
    QVBoxLayout* overviewColumn_;
    CorvantaButton* filtersButton_;
    QList<CorvantaButton*> pdfChips_;
    QStackedWidget* journalStack_;
    KitListView* journal_;
    RecordListModel<QJsonObject>* journalModel_;
    QWidget* journalMore_;
    CorvantaText* journalEmpty_;
    QStackedWidget* expensesStack_;
    KitListView* expenses_;
    RecordListModel<QJsonObject>* expensesModel_;
    CorvantaText* expensesEmpty_;
    QStackedWidget* accountsStack_;
    KitListView* accounts_;
    RecordListModel<QJsonObject>* accountsModel_;
    CorvantaText* accountsEmpty_;
    CorvantaButton* accountsCreate_;
    CorvantaButton* action_;
};

void registerAccountingScreens();
