#pragma once

// Pieces the operator-team pages share: tolerant readers of the console's
// records, the operator avatar, the option chips built from a list answer,
// the coloured sheet header, the red error snack bar, and the framework list
// dressed for the console (search on Enter, answer-driven chips, counters).

#include "app/kit/list_screen.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "superadmin/services/platform_api_client.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

// The value's text (numbers included); `fallback` when missing, null or empty.
QString teamText(const QJsonObject& o, QStringView key, const QString& fallback = {});
// Only the boolean true counts.
bool teamIsTrue(const QJsonValue& value);
qint64 teamInteger(const QJsonValue& value);
// An operator's status_key: "active" (or none) a success, "inactive" neutral, any other info.
const StatusTable& teamStatus();
// "super_admin" violet, any other role indigo.
QRgb teamRoleColor(const QString& role);
QString teamColorCss(QRgb rgb, int alpha = 255);

void teamErrorSnack(QWidget* context, const QString& text);
void teamSnack(QWidget* context, const QString& text);

// The operator avatar: a rounded square on the role's gradient with the
// upper-cased first letter of the name ("?" without one).
class PlatformUserAvatar : public QWidget {
    Q_OBJECT
public:
    PlatformUserAvatar(const QJsonObject& user, int size = 48, QWidget* parent = nullptr);
    void setUser(const QJsonObject& user);
    QString initial() const { return initial_; }
    static QString initialOf(const QJsonObject& user);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString initial_;
    QRgb color_;
    int size_;
};

// A coloured band with the grab handle, an icon, a title, a subtitle and a
// close button (object name <name>Close).
QWidget* teamSheetHeader(const QString& name, char32_t icon, QLabel** title, QLabel** subtitle,
                         std::function<void()> close, QWidget* parent, QRgb from = CorvantaRole::accentAlt, QRgb to = CorvantaRole::accent);

// One row of an information card: a fixed-width grey label and a bold value.
QLabel* teamInfoRow(QVBoxLayout* into, const QString& label, const QString& value, int labelWidth, QWidget* parent,
                    const QString& objectName = {});

// A horizontally scrolling row of toggle chips from a list answer's option
// lists: a tap on the selected chip clears its filter, another sets it.
class TeamOptionChips : public QWidget {
    Q_OBJECT
public:
    struct Group {
        QString filterKey;      // the key in FilterValues
        QString optionsKey;     // the list under the answer's filters
        bool skipEmptyValue = false;
        QRgb selectedColor = CorvantaRole::accentAlt;
        bool bordered = false;
    };
    TeamOptionChips(const QString& name, QList<Group> groups, QWidget* parent = nullptr);
    void show(const QJsonObject& filterOptions, const FilterValues& values);

signals:
    void chosen(const QString& filterKey, const QString& value);

private:
    QString name_;
    QList<Group> groups_;
    QHBoxLayout* row_;
};

// What a console list screen needs beyond the framework's config.
struct TeamListSetup {
    ListScreenBase::Config config; // name, texts, pageSize, create...
    QList<TeamOptionChips::Group> chips;
    std::function<void(const ListQuery& query, QObject* receiver, PageDone<QJsonObject> done)> fetch;
    std::function<RowCard(const QJsonObject&)> card;
    std::function<void(ListScreenBase* list, const QJsonObject& row)> open;
};
// A paged console list: search on Enter only, the next page 240 px before
// the end, the chips of the answer's filters, stale answers dropped.
ListScreen<QJsonObject>* teamListScreen(TeamListSetup setup, QWidget* parent = nullptr);

// From a console list answer: its items, whether pages remain, the filters
// with page 1 and the counters `kpis` makes of the stats.
PageResult<QJsonObject> teamPageOf(const PlatformRead<PlatformListResult>& r, int page,
                                   const std::function<QList<ListKpi>(const QJsonObject& stats)>& kpis);
int teamTotalPages(const QJsonObject& pagination);
QString teamCount(const QJsonObject& stats, QStringView key);
