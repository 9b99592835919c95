#pragma once

// The shared referentials: one tab per kind (currencies, countries, exchange
// rates, tax rates) with its cards paged by 30, counters, a search sent on
// Enter, the row actions (default currency, country on/off, delete after a
// confirmation naming what goes) each guarded against a second click, and
// the two bulk actions (import every ISO country, a default tax per country).

#include "app/kit/list_screen.h"
#include "superadmin/pages/operations/referential_form_sheet.h"

#include <QJsonObject>
#include <QSet>
#include <QWidget>

class QLabel;
class QCheckBox;
class CorvantaButton;
class QPushButton;

class PlatformReferentialsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformReferentialsScreen(QWidget* parent = nullptr);

    ReferentialKind kind() const { return kind_; }
    void setKind(ReferentialKind kind);
    ListScreen<QJsonObject>* list() const { return list_; }
    const QJsonObject& stats() const { return stats_; }
    static QString deleteMessage(ReferentialKind kind, const QJsonObject& row);
    static RowCard card(ReferentialKind kind, const QJsonObject& row);

    void openForm(const std::optional<QJsonObject>& row);
    void runAction(const QJsonObject& row, const QString& key);
    void refreshAll();

private:
    void loadOverview(std::function<void()> then = {});
    void loadFilters(std::function<void()> then = {});
    void showStats();
    void showKindState();
    void importCountries();
    void activateTaxes();
    ReferentialKind kind_ = ReferentialKind::currency;
    ListScreen<QJsonObject>* list_ = nullptr;
    QList<QPushButton*> tabs_;
    QList<QLabel*> statValues_;
    CorvantaButton* add_;
    CorvantaButton* emptyAdd_ = nullptr;
    QWidget* countriesCard_;
    QWidget* taxesCard_;
    QCheckBox* countriesBox_;
    QCheckBox* taxesBox_;
    QLabel* countriesText_;
    QLabel* taxesText_;
    QJsonObject stats_, filters_;
    QSet<QString> busyRows_; // "<action>:<id>" while its request runs
    bool importing_ = false;
    bool activating_ = false;
};
