#pragma once

// The console's settings section, in the three interface languages: the
// operator's preferences (language, password, profile), the configuration's
// counters and its four groups with the full catalogue, and shortcuts to the
// related sections. The operator's profile decides the interface language
// each time the page loads; a language picked here is saved on the profile,
// and put back as it was when that save fails.
//
// The hub is a record page (its loader, error with Retry, hero and figures);
// its tiles are card columns built once and refilled after every load and
// change of language. Object names: platformSettings (the hub, with the
// record page's names), platformSettingsPreferences, platformSettingsGroupsLeft
// and platformSettingsGroupsRight (two columns of the groups, in reading
// order), platformSettingsCatalogTile, platformSettingsSystem,
// platformSettingsEnvBanner, platformSettingsLocaleBusy, and the catalogue's
// platformSettingsCatalog, platformSettingsCatalogBack, platformSettingsCatalogTitle.

#include "app/kit/tr3.h"
#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class CardColumn;
class CorvantaText;
class QStackedWidget;
class PlatformConfigScreen;
class RecordPage;

class PlatformSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSettingsScreen(PlatformSelect onSelect, QWidget* parent = nullptr);

    void load();
    bool isLoading() const { return loading_; }
    bool isSavingLocale() const { return savingLocale_; }
    bool showsCatalog() const;
    const QJsonObject& stats() const { return stats_; }
    const QJsonObject& operatorMap() const { return operator_; }
    RecordPage* hub() const { return hub_; }
    // A count of "by_group" as a whole number (2.7 gives 2; absent gives 0).
    static int groupCount(const QJsonObject& stats, const QString& group);

    void pickLocale();
    void applyPickedLocale(const QString& code); // what a pick in the language sheet does
    void openPassword();
    void openGroupEdit(const QString& group, const QString& label);
    void openCreateParam();
    void showCatalog(bool shown);

private:
    using LoadDone = std::function<void(std::optional<QString> error)>;
    void startReads(LoadDone done);
    void finishLoad(std::optional<QString> overviewError, bool profileFailed, const LoadDone& done);
    QWidget* buildContent();
    void fill();
    PlatformSelect onSelect_;
    QStackedWidget* stack_;
    RecordPage* hub_;
    QWidget* catalog_;
    CorvantaText* catalogTitle_;
    PlatformConfigScreen* config_ = nullptr;
    QWidget* envBanner_ = nullptr;
    CorvantaText* envText_ = nullptr;
    QWidget* localeBusy_ = nullptr;
    CardColumn* preferences_ = nullptr;
    CardColumn* groupsLeft_ = nullptr;
    CardColumn* groupsRight_ = nullptr;
    CardColumn* catalogTile_ = nullptr;
    CardColumn* system_ = nullptr;
    QList<std::function<void()>> systemTaps_;
    QList<std::pair<CorvantaText*, Tr3>> headings_; // the section headings and their texts
    QJsonObject stats_, filters_, operator_;
    bool loading_ = true;
    bool savingLocale_ = false;
    bool savedSnackPending_ = false;
    int loadGeneration_ = 0;
};
