#pragma once

// The console's settings section, in the three interface languages: the
// operator's preferences (language, password, profile), the configuration's
// counters and its four groups with the full catalogue, and shortcuts to the
// related sections. The operator's profile decides the interface language
// each time the page loads; a language picked here is saved on the profile,
// and put back as it was when that save fails.

#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QWidget>
#include <optional>

class QStackedWidget;
class QLabel;
class QVBoxLayout;
class PlatformConfigScreen;

class PlatformSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSettingsScreen(PlatformSelect onSelect, QWidget* parent = nullptr);

    void load();
    bool isLoading() const { return loading_; }
    bool showsCatalog() const;
    const QJsonObject& stats() const { return stats_; }
    const QJsonObject& operatorMap() const { return operator_; }
    // A count of "by_group" as a whole number (2.7 gives 2; absent gives 0).
    static int groupCount(const QJsonObject& stats, const QString& group);

    void pickLocale();
    void applyPickedLocale(const QString& code); // what a pick in the language sheet does
    void openPassword();
    void openGroupEdit(const QString& group, const QString& label);
    void openCreateParam();
    void showCatalog(bool shown);

private:
    void finishLoad(std::optional<QString> overviewError, bool profileFailed);
    void rebuild();
    QWidget* buildHub();
    PlatformSelect onSelect_;
    QStackedWidget* stack_;
    QWidget* hubHolder_;
    QVBoxLayout* hubLayout_;
    QWidget* catalog_;
    PlatformConfigScreen* config_ = nullptr;
    QLabel* errorText_;
    QJsonObject stats_, filters_, operator_;
    std::optional<QString> error_;
    bool loading_ = true;
    bool savingLocale_ = false;
    int loadGeneration_ = 0;
};
