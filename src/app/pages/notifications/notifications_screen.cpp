/*
 * Builds the paged list of notifications, with a panel of figures and charts on top, and registers
 * the notification pages. Each backend record becomes a NotificationRow, from which the card and
 * the detail sheet take their texts through the notification routing helpers. Opening an unread
 * row first marks it as read, then shows the sheet. Marking all as read and the sheet's callback
 * reload both the list and the panel, which fetches its chart data separately and is found again
 * by its object name.
 */
#include "app/pages/notifications/notifications_screen.h"

#include "app/kit/list_screen.h"
#include "app/pages/notifications/expiry_alert_logs_screen.h"
#include "app/pages/notifications/push_notifications_screen.h"
#include "app/kit/page_stack.h"
#include "app/pages/notifications/notification_routing.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/api/notifications_api.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QEvent>
#include <QPushButton>
#include <memory>
#include <QCoreApplication>

namespace {

// The card uses only the icon; the detail sheet uses both.
struct NotificationsTypeLook {
    char32_t icon;
    CorvantaGradient gradient;
};

// Types are compared exactly, case included. An absent or unknown type gets the bell on the indigo
// gradient.
NotificationsTypeLook notificationsTypeLook(const std::optional<QString>& type) {
    const QString t = type.value_or(QString());
    if (t == u"stock") return {LucideIcons::package, CorvantaGradient::of({CorvantaPalette::amber500, CorvantaPalette::orange500})};
    if (t == u"sale") return {LucideIcons::shoppingCart, CorvantaGradient::of({CorvantaPalette::emerald500, CorvantaPalette::emerald600})};
    if (t == u"security") return {LucideIcons::shield, CorvantaGradient::of({CorvantaPalette::red500, CorvantaPalette::rose600})};
    const CorvantaGradient indigo = CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::indigo500, CorvantaPalette::violet600});
    if (t == u"system") return {LucideIcons::settings, indigo};
    return {LucideIcons::bell, indigo};
}

// Only an absent or null title falls back to the type and then to a general word; a title that is
// present but empty stays empty.
QString notificationsTitleOf(const QJsonObject& r) {
    const QJsonValue title = r.value(u"title");
    if (!title.isNull() && !title.isUndefined()) return ApiRead::text(title).value_or(QString());
    const QString type = ApiRead::text(r.value(u"type")).value_or(QString());
    if (!type.isEmpty()) return type;
    return QCoreApplication::translate("NotificationsScreen", "Notification");
}


// The counters and the two breakdowns over the list: read state and type.
// Hidden while the charts load and when neither chart has values.
class NotificationsStatsPanel : public QWidget {
public:
    // The panel listens to the list and starts its first load itself, so the list must be fully
    // built before the panel is made.
    explicit NotificationsStatsPanel(ListScreen<NotificationRow>* list) : QWidget(list), list_(list) {
        setObjectName(QStringLiteral("notificationsStats"));
        // The titles start empty because refresh sets them, which also lets them follow a change
        // of language.
        unreadTitle_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::caption), QColor(CorvantaPalette::slate500));
        unread_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::title2), QColor(CorvantaPalette::amber500));
        unread_->setObjectName(QStringLiteral("notificationsStatsUnread"));
        totalTitle_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::caption), QColor(CorvantaPalette::slate500));
        total_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::title2), QColor(CorvantaPalette::indigo600));
        total_->setObjectName(QStringLiteral("notificationsStatsTotal"));
        statusTitle_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::label), QColor(CorvantaPalette::slate700));
        typeTitle_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::label), QColor(CorvantaPalette::slate700));
        statusChart_ = new SegmentBreakdownChart({}, {}, {});
        statusChart_->setObjectName(QStringLiteral("notificationsStatusChart"));
        typeChart_ = new SegmentBreakdownChart({}, {}, {});
        typeChart_->setObjectName(QStringLiteral("notificationsTypeChart"));
        statusBox_ = new QWidget;
        // The widgets made without a parent get one when the layout holding them is installed.
        statusBox_->setLayout(columnLayout({statusTitle_, layoutSpace(6), statusChart_}));
        typeBox_ = new QWidget;
        typeBox_->setLayout(columnLayout({typeTitle_, layoutSpace(6), typeChart_}));
        auto* figures = new QWidget;
        figures->setLayout(rowLayout({columnLayout({unreadTitle_, unread_}), layoutSpace(24), columnLayout({totalTitle_, total_}), layoutStretch()}));
        charts_ = new AdaptiveRowColumn({statusBox_, typeBox_}, 900, 16);
        setLayout(columnLayout({figures, layoutSpace(10), charts_}, 0, {0, 4, 0, 8}));
        hide();
        // The unread figure can depend on the filter and the loaded rows, so it is worked out
        // again whenever the list shows rows.
        connect(list, &ListScreenBase::rowsShown, this, [this] { refresh(); });
        reload();
    }
    // Setting loading_ before the refresh hides the panel until both answers are in.
    void reload() {
        loading_ = true;
        refresh();
        // An answer may arrive after the panel is gone, so each callback checks this pointer
        // first.
        QPointer<NotificationsStatsPanel> self(this);
        // One after the other; a failed chart stays empty.
        NotificationsApi::fetchNotificationChart(QStringLiteral("types"), this, [self](NotificationChartResult types) {
            if (!self) return;
            // The second request starts inside the first one's answer, and types travels along in
            // the capture. Both results are stored together, so the panel never mixes a new chart
            // with an old one.
            NotificationsApi::fetchNotificationChart(QStringLiteral("status"), self, [self, types](NotificationChartResult status) {
                if (!self) return;
                self->loading_ = false;
                // A failure replaces the earlier values with an empty result, which hides that
                // chart; old figures are not kept.
                self->types_ = types.error ? NotificationChartResult{} : types;
                self->status_ = status.error ? NotificationChartResult{} : status;
                self->refresh();
            });
        });
    }

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // The labels are set in code, so they have to be translated again here.
        if (e->type() == QEvent::LanguageChange) refresh();
    }

private:
    // Three sources in order: 0 when the list is filtered to read messages, the first value of the
    // status chart when it has at least two, else a count over the loaded rows. Status values 4
    // and 11 give 4.
    int unreadFigure() const {
        if (list_->filterValues().value(QStringLiteral("status")) == u"read") return 0;
        if (status_.values.size() >= 2) return int(status_.values.first());
        int n = 0;
        for (int i = 0; i < list_->model()->count(); ++i)
            if (list_->model()->rowAt(i).unread) ++n;
        return n;
    }
    void refresh() {
        const bool any = !status_.values.isEmpty() || !types_.values.isEmpty();
        // This runs before the early return, so a reload that ends with no data hides a panel
        // shown earlier.
        setVisible(!loading_ && any);
        if (loading_ || !any) return;
        unreadTitle_->setText(QCoreApplication::translate("NotificationsScreen", "Non lues"));
        totalTitle_->setText(QCoreApplication::translate("NotificationsScreen", "Total affiché"));
        statusTitle_->setText(QCoreApplication::translate("NotificationsScreen", "Lu / non lu"));
        typeTitle_->setText(QCoreApplication::translate("NotificationsScreen", "Par type"));
        // The total is the sum of the status values, so 4 and 11 give 15; it is not the number of
        // rows in the list.
        double total = 0;
        for (double v : status_.values) total += v;
        unread_->setText(QString::number(unreadFigure()));
        total_->setText(QString::number(qint64(total)));
        // Colours go by position: amber for the first value, the same colour as the unread figure,
        // and emerald for the second.
        statusChart_->setData(status_.labels, status_.values, {CorvantaStyle::themed(QStringLiteral("@amber500")), CorvantaStyle::themed(QStringLiteral("@emerald500"))});
        typeChart_->setData(types_.labels, types_.values, {});
        // Each chart is hidden with its title when it has no values, so the other one can stand
        // alone.
        statusBox_->setVisible(!status_.values.isEmpty());
        typeBox_->setVisible(!types_.values.isEmpty());
    }

    // Borrowed, not owned: the list is passed as the panel's parent.
    ListScreen<NotificationRow>* list_;
    // True from the start, so nothing is shown before the first answers.
    bool loading_ = true;
    NotificationChartResult types_;
    NotificationChartResult status_;
    CorvantaText* unreadTitle_;
    CorvantaText* unread_;
    CorvantaText* totalTitle_;
    CorvantaText* total_;
    CorvantaText* statusTitle_;
    CorvantaText* typeTitle_;
    SegmentBreakdownChart* statusChart_;
    SegmentBreakdownChart* typeChart_;
    QWidget* statusBox_;
    QWidget* typeBox_;
    AdaptiveRowColumn* charts_;
};

// Searches the list's descendants by the name the panel gives itself; renaming it there would
// silently stop the reloads. Gives null for a null list.
NotificationsStatsPanel* notificationsStatsOf(ListScreenBase* list) {
    return list ? list->findChild<NotificationsStatsPanel*>(QStringLiteral("notificationsStats")) : nullptr;
}

} // namespace

NotificationRow NotificationRow::from(const QJsonObject& record) {
    NotificationRow row;
    row.record = record;
    // An absent, unreadable or negative id becomes 0, which the open action takes as "cannot be
    // marked as read".
    row.id = qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0));
    const QJsonValue readAt = record.value(u"read_at");
    // Only an absent or null read_at means unread; the value itself is not checked, so even an
    // empty text counts as read.
    row.unread = readAt.isNull() || readAt.isUndefined();
    return row;
}

// Only 1 takes the singular; 0 gives "0 messages".
QString notificationsCountText(int n) {
    if (n == 1) return QCoreApplication::translate("NotificationsScreen", "1 message");
    return QString::number(n) + QCoreApplication::translate("NotificationsScreen", " messages");
}

// The present time is passed in, so the result depends on the arguments and the language alone.
QString notificationRelativeDate(const QJsonValue& createdAt, const QDateTime& now) {
    if (createdAt.isNull() || createdAt.isUndefined()) return {};
    const QString text = ApiRead::text(createdAt).value_or(QString());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A text in neither format is shown unchanged.
    if (!when.isValid()) return text;
    // Whole minutes, cut towards zero. 59 gives minutes, 60 gives "1 h", 1439 still gives "23 h",
    // 1440 gives "1 j", and from 10080, seven days, the date itself is shown.
    const qint64 minutes = when.secsTo(now) / 60;
    if (minutes < 60) {
        // A time ahead of the local clock gives a negative count, shown as 0 minutes.
        const QString n = QString::number(qMax<qint64>(0, minutes));
        return QCoreApplication::translate("NotificationsScreen", "Il y a %1 min").arg(n);
    }
    if (minutes < 24 * 60)
        return QCoreApplication::translate("NotificationsScreen", "Il y a %1 h").arg(minutes / 60);
    if (minutes < 7 * 24 * 60)
        return QCoreApplication::translate("NotificationsScreen", "Il y a %1 j").arg(minutes / (24 * 60));
    // The locale's name is itself a translated text, so each language's catalogue chooses how the
    // month is written.
    const QLocale locale(QCoreApplication::translate("NotificationsScreen", "fr_FR"));
    return locale.toString(when.toLocalTime(), QStringLiteral("dd MMM · HH:mm"));
}

ListScreenBase* createNotificationsScreen() {
    ListScreen<NotificationRow>::Setup s;
    s.name = QStringLiteral("notifications");
    s.title = Tr3("NotificationsScreen", "Notifications");
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("NotificationsScreen", "Statut"),
                                    {{QStringLiteral("unread"), Tr3("NotificationsScreen", "Non lues")},
                                     {QStringLiteral("read"), Tr3("NotificationsScreen", "Lues")}})};
    s.emptyIcon = LucideIcons::bellOff;
    s.emptyTitle = Tr3("NotificationsScreen", "Aucune notification");
    s.emptyText = Tr3("NotificationsScreen", "Les messages de la plateforme et les alertes apparaîtront ici.");
    s.loadError = Tr3("NotificationsScreen", "Impossible de charger");
    s.pageSize = NotificationsApi::perPage;
    // "1 message" / "n messages" over the rows loaded so far.
    auto held = std::make_shared<QPointer<ListScreenBase>>();
    // The count text below needs the list, which does not exist yet. It therefore reads a shared
    // pointer box that is filled right after the list is made; until then it counts 0. The inner
    // guarded pointer does not keep the list alive.
    s.listHeader = Tr3("NotificationsScreen", "Messages");
    s.countText = [held] { return notificationsCountText(*held ? (*held)->rowCount() : 0); };
    s.id = [](const NotificationRow& r) { return r.id; };
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<NotificationRow> done) {
        // No chosen filter means every message, which the request spells as "all".
        const QString status = q.value(QStringLiteral("status")).isEmpty() ? QStringLiteral("all") : q.value(QStringLiteral("status"));
        // Copied because the answer comes later, when the query reference may no longer be valid.
        const int page = q.page;
        NotificationsApi::fetchNotificationsWithError(page, status, rx, [done, page](FetchResult<NotificationsListData> r) {
            if (!r.data) return done(PageResult<NotificationRow>::failure(r.error.value_or(QString())));
            PageResult<NotificationRow> out;
            for (const QJsonObject& o : r.data->items) out.rows << NotificationRow::from(o);
            // Page 2 of 3 has more; page 3 of 3 ends the list.
            out.hasMore = page < r.data->totalPages;
            done(std::move(out));
        });
    };
    s.card = [](const NotificationRow& r) {
        RowCard c{notificationsTitleOf(r.record), ApiRead::text(r.record.value(u"message")).value_or(QString())};
        // The look follows the UI type, with its fallbacks, and not the plain type field.
        c.icon = notificationsTypeLook(notificationUiType(r.record)).icon;
        c.imageUrl = notificationImageUrl(r.record).value_or(QString());
        c.trailing = notificationRelativeDate(r.record.value(u"created_at"), QDateTime::currentDateTime());
        c.emphasised = r.unread;
        if (r.unread) c.status = Status::info(QCoreApplication::translate("NotificationsScreen", "Non lue"));
        return c;
    };
    s.open = [](ListScreenBase* list, const NotificationRow& row) {
        QPointer<ListScreenBase> guard(list);
        // Holds a copy of the row, since the list may reload while the request is on its way.
        const auto showSheet = [guard, row] {
            if (!guard) return;
            QJsonObject record = row.record;
            // Changes only this copy, so the sheet gets the message as read; the list's own row
            // stays unread until the reload.
            if (row.unread) record.insert(QStringLiteral("read_at"), QDateTime::currentDateTime().toString(Qt::ISODate));
            const NotificationsTypeLook look = notificationsTypeLook(notificationUiType(record));
            showCorvantaNotificationDetailSheet(guard, look.icon, look.gradient, record, [guard] {
                if (!guard) return;
                // The row's unread mark and the panel's figures come from separate requests, so
                // both have to be asked again.
                guard->reload();
                if (auto* stats = notificationsStatsOf(guard)) stats->reload();
            });
        };
        // The sheet waits for the answer but ignores its result, so a failed marking does not keep
        // the message from being read. A row that is already read, or has no usable id, goes
        // straight to the sheet.
        if (row.id >= 1 && row.unread)
            NotificationsApi::markNotificationRead(row.id, list, [showSheet](ApiActionResult) { showSheet(); });
        else
            showSheet();
    };
    // Shared by the action and its answer, so the flag lasts beyond the click.
    auto busy = std::make_shared<bool>(false);
    // The list's create action is used here for marking everything as read; nothing is created.
    s.create = ListScreenBase::Create{Tr3("NotificationsScreen", "Tout lu"), LucideIcons::checkCheck,
                                      [busy](ListScreenBase* list) {
                                          // Clicks made while a request is running are dropped.
                                          if (*busy) return;
                                          *busy = true;
                                          QPointer<ListScreenBase> guard(list);
                                          // The flag is cleared before the guard is tested,
                                          // whatever the outcome, so a failure leaves the action
                                          // usable for another try.
                                          NotificationsApi::markAllNotificationsRead(list, [guard, busy](ApiActionResult r) {
                                              *busy = false;
                                              if (!guard) return;
                                              CorvantaSnackBar::Options o;
                                              if (r.success) {
                                                  o.background = QColor(CorvantaPalette::emerald500);
                                                  // The backend's own message is preferred; the fixed
                                                  // text is used only without one.
                                                  CorvantaSnackBar::show(guard, r.message.value_or(QCoreApplication::translate("NotificationsScreen", "Tout lu")), o);
                                                  guard->reload();
                                                  if (auto* stats = notificationsStatsOf(guard)) stats->reload();
                                              } else {
                                                  // Nothing has been reloaded in this case: the rows
                                                  // and figures stay as they were.
                                                  o.background = QColor(CorvantaPalette::red500);
                                                  CorvantaSnackBar::show(guard, r.error.value_or(QCoreApplication::translate("NotificationsScreen", "Erreur")), o);
                                              }
                                          });
                                      }};
    // The setup is moved away here, so it must be complete before this line. The pointer box is
    // filled next, and the panel comes last because it reads the list in its constructor.
    auto* list = new ListScreen<NotificationRow>(std::move(s));
    *held = list;
    list->addTopWidget(new NotificationsStatsPanel(list));
    return list;
}

// Also registers the two neighbouring screens and installs the sheet's helpers, so one call sets
// up all the notification pages.
void registerNotificationsScreens() {
    installNotificationSheetServices();
    registerExpiryAlertLogsScreen();
    registerPushNotificationsScreen();
    ScreenRegistry::route(Routes::notifications, ScreenRegistry::Handler<NoArg>([](QWidget* context, const NoArg&, RouteDone done) {
                              ListScreenBase* page = createNotificationsScreen();
                              // Replaces the object name for the routed page only; a list made
                              // directly by createNotificationsScreen does not get it, nor the
                              // back button.
                              page->setObjectName(QStringLiteral("notificationsPage"));
                              page->setAutoFillBackground(true);
                              auto* back = new QPushButton(QStringLiteral("← ") + QCoreApplication::translate("NotificationsScreen", "Retour"), page->partsParent());
                              back->setObjectName(QStringLiteral("notificationsBack"));
                              back->setFlat(true);
                              back->setCursor(Qt::PointingHandCursor);
                              QObject::connect(back, &QPushButton::clicked, page, [page] { PageStack::pop(page); });
                              page->addTopWidget(back);
                              PageStack::setClosesOnEscape(page);
                              // The caller is answered once the page closes, with an empty result
                              // since the page yields no value.
                              PageStack::push(context, page, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
