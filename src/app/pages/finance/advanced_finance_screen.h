#pragma once

// The advanced finance hub: the finance modules in two groups, a quick-access
// strip and one tile per module; each module's list is read once to count
// its records. A module whose page is not built yet says so.
//
// Object names: advancedFinance, advancedFinanceSpinner, advancedFinanceStats,
// advancedFinanceChip_<key>, advancedFinanceTile_<key>.

#include <QHash>
#include <QString>
#include <QWidget>

class AdvancedFinanceScreen : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedFinanceScreen(QWidget* parent = nullptr);
    void load();
    bool isLoading() const { return loading_; }
    int countOf(const QString& key) const { return counts_.value(key); }
    // Columns of the tile grids for a page width.
    static int columnsFor(int width);
    static double ratioFor(int columns);
    static void openModule(QWidget* from, const QString& key);

private:
    void refresh();
    bool loading_ = true;
    int generation_ = 0;
    QHash<QString, int> counts_;
    QWidget* spinner_;
    QWidget* content_;
};
