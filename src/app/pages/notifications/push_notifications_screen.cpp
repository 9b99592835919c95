/*
 * Lists the registered push devices under a diagnostic card and sends a test push to a chosen
 * device. Each load first registers this device, then takes the local diagnostic and reads the
 * device list; the card is redrawn from both before the rows are handed on. The list's callbacks
 * share one PushScreenState, whose testRunning flag holds back a second test and changes the
 * action shown on the cards. The route handler adds a back button and pushes the list onto the
 * page stack.
 */
#include "app/pages/notifications/push_notifications_screen.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/pages/notifications/push_notification_service.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

// Owned jointly by the list's callbacks and by replies still under way. The widgets are held as
// QPointer because such a reply can outlive them, and so that the state does not own the list
// whose callbacks own the state.
struct PushScreenState {
    bool testRunning = false;
    QPointer<CorvantaBox> card;
    QPointer<CorvantaText> lines;
    QPointer<ListScreenBase> list;
};

// Missing, null and unreadable values all come back as an empty string, so callers need only test
// isEmpty.
QString pushText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// withPush is the number of devices with a token as the server reports it, or 0 before the first
// load and after a failed one. It affects the lines but not the colour, so a green card can still
// carry a ✗ on its server token line.
void pushShowDiagnostic(PushScreenState& st, const QJsonObject& diagnostic, qint64 withPush) {
    // A reply can arrive after the card has been destroyed.
    if (!st.card || !st.lines) return;
    const bool ok = pushDiagnosticHealthy(diagnostic);
    st.card->setDecoration(CorvantaDecoration::filled(QColor(ok ? CorvantaPalette::emerald50 : CorvantaPalette::red50), 16)
                               .withBorder(QColor(ok ? CorvantaPalette::emerald500 : CorvantaPalette::red500), 1));
    QStringList lines = pushDiagnosticLines(diagnostic, withPush);
    lines << QCoreApplication::translate("PushNotificationsScreen", "Test : verrouillez l'écran ou passez l'app en arrière-plan, puis envoyez le test.");
    st.lines->setText(lines.join(u'\n'));
}

void pushRunTest(ListScreenBase* list, const std::shared_ptr<PushScreenState>& state, const PushDeviceRow& row) {
    // One test at a time; a device without token or id sends nothing.
    if (!row.hasToken || row.id < 1 || state->testRunning) return;
    state->testRunning = true;
    // The card callback reads testRunning only when it runs, so each change of the flag is
    // followed by a refilter to bring the cards up to date.
    list->refilter();
    QPointer<ListScreenBase> guard(list);
    SecurityApi::sendPushTest(row.id, list, [guard, state](ApiActionResult r) {
        // Once the list is gone there is no card to update and nothing to show the message on.
        if (!guard) return;
        state->testRunning = false;
        guard->refilter();
        CorvantaSnackBar::Options o;
        o.background = QColor(r.success ? CorvantaPalette::emerald500 : CorvantaPalette::red500);
        // The server's own text is preferred; the translated fallback is used only when the result
        // carries none.
        CorvantaSnackBar::show(guard, r.success ? r.message.value_or(QCoreApplication::translate("PushNotificationsScreen", "Push envoyé — mettez l'app en arrière-plan"))
                                                : r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")),
                               o);
    });
}

} // namespace

PushDeviceRow PushDeviceRow::from(const QJsonObject& device) {
    PushDeviceRow r;
    r.device = device;
    bool ok = false;
    // A text of "12" gives 12, while "", "abc", "0" and "-3" all give 0, which pushRunTest refuses
    // to send to.
    const qint64 id = pushText(device, "id").toLongLong(&ok);
    r.id = ok && id > 0 ? id : 0;
    r.hasToken = !pushText(device, "push_token").isEmpty();
    return r;
}

QString pushDeviceTitle(const QJsonObject& device) {
    // Trimmed so that a name made only of spaces falls through to the device id instead of leaving
    // a blank title.
    const QString name = pushText(device, "employee_name").trimmed();
    if (!name.isEmpty()) return name;
    if (device.contains(u"device_id") && !device.value(u"device_id").isNull()) return pushText(device, "device_id");
    return QCoreApplication::translate("PushNotificationsScreen", "Appareil");
}

// Platform "ios" with "2024-03-05 14:07:00" gives "ios · 05/03 14:07". Each half falls back to a
// dash on its own, so a bad date does not hide the platform.
QString pushDeviceSubtitle(const QJsonObject& device) {
    const QString platform = pushText(device, "platform");
    const QString raw = pushText(device, "last_used_at");
    QDateTime when = QDateTime::fromString(raw, Qt::ISODate);
    // Second attempt, for a plain date and time separated by a space, made only when the ISO
    // reading fails.
    if (!when.isValid()) when = QDateTime::fromString(raw, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return (platform.isEmpty() ? QStringLiteral("—") : platform) + QStringLiteral(" · ") +
           (when.isValid() ? when.toString(QStringLiteral("dd/MM HH:mm")) : QStringLiteral("—"));
}

// Needs both the permission and the FCM token. The APNS state is not weighed here, though it gets
// its own line on the card. A missing or non-boolean "fcm_ready" counts as false.
bool pushDiagnosticHealthy(const QJsonObject& d) {
    const QString auth = pushText(d, "authorization");
    return (auth == u"authorized" || auth == u"provisional") && d.value(u"fcm_ready").toBool();
}

QStringList pushDiagnosticLines(const QJsonObject& d, qint64 withPush) {
    // With ok true and detail "abc" the label "Token FCM (Firebase)" becomes "✓ Token FCM
    // (Firebase) : abc"; an empty detail drops the colon as well.
    const auto line = [](const QString& label, bool ok, const QString& detail) {
        return QString(ok ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + label + (detail.isEmpty() ? QString() : QStringLiteral(" : ") + detail);
    };
    const QString auth = pushText(d, "authorization");
    QStringList out{line(QStringLiteral("Permission notifications"), auth == u"authorized" || auth == u"provisional",
                         auth.isEmpty() ? QStringLiteral("—") : auth)};
    // Shown only when the diagnostic has the key, so an absent APNS state is not reported as a
    // failure. The result is therefore three lines, or four with this one.
    if (d.contains(u"apns_ready")) out << line(QStringLiteral("Token APNS (Apple)"), d.value(u"apns_ready").toBool(), {});
    out << line(QStringLiteral("Token FCM (Firebase)"), d.value(u"fcm_ready").toBool(), pushText(d, "fcm_token_prefix"));
    out << line(QCoreApplication::translate("PushNotificationsScreen", "Token enregistré serveur"), withPush > 0, {});
    return out;
}

ListScreenBase* createPushNotificationsScreen() {
    auto state = std::make_shared<PushScreenState>();
    ListScreen<PushDeviceRow>::Setup s;
    s.name = QStringLiteral("pushDevices");
    s.title = Tr3("PushNotificationsScreen", "Push FCM / APNs");
    s.subtitle = Tr3("PushNotificationsScreen", "Appareils et notifications test");
    // The fetch below ignores its query and returns every device in one result.
    s.wholeList = true;
    s.emptyIcon = LucideIcons::smartphone;
    s.emptyTitle = Tr3("PushNotificationsScreen", "Aucun appareil enregistré — reconnectez-vous");
    s.loadError = Tr3("PushNotificationsScreen", "Erreur");
    s.id = [](const PushDeviceRow& r) { return r.id; };
    s.fetch = [state](const ListQuery&, QObject* rx, PageDone<PushDeviceRow> done) {
        // The receiver may be destroyed while the registration is under way; the callback then
        // stops without reading the list or calling done.
        QPointer<QObject> receiver(rx);
        // This device is registered before the list is read.
        PushNotificationService::instance().syncTokenWithBackend(rx, [state, receiver, done] {
            if (!receiver) return;
            // Taken once the registration has answered, and kept by value so that the card update
            // after the list reply uses this same snapshot.
            const QJsonObject diagnostic = PushNotificationService::instance().getDiagnostic();
            SecurityApi::fetchPushDevicesWithError(receiver, [state, diagnostic, done](PushDevicesResult r) {
                // Comes before the error return so that the card is refreshed even when the list
                // cannot be read. A count of 0 then marks the server token line with ✗.
                pushShowDiagnostic(*state, diagnostic, r.error ? 0 : r.withPush);
                if (r.error) return done(PageResult<PushDeviceRow>::failure(*r.error));
                PageResult<PushDeviceRow> out;
                for (const QJsonObject& d : r.devices) out.rows << PushDeviceRow::from(d);
                out.kpis = QList<ListKpi>{{Tr3("PushNotificationsScreen", "Appareils"), QString::number(r.devices.size()), LucideIcons::smartphone, CorvantaPalette::indigo600},
                                          {Tr3("PushNotificationsScreen", "Avec token"), QString::number(r.withPush), LucideIcons::bellRing, CorvantaPalette::emerald500}};
                done(std::move(out));
            });
        });
    };
    s.card = [state](const PushDeviceRow& r) {
        RowCard c;
        c.title = pushDeviceTitle(r.device);
        c.subtitle = pushDeviceSubtitle(r.device);
        // The comparison ignores case, so "Web" also gets the globe; any other platform, or none,
        // gets the smartphone.
        c.icon = pushText(r.device, "platform").toLower() == u"web" ? LucideIcons::globe : LucideIcons::smartphone;
        c.status = r.hasToken ? Status::success(QCoreApplication::translate("PushNotificationsScreen", "Push actif")) : Status::neutral(QCoreApplication::translate("PushNotificationsScreen", "Sans token"));
        c.chevron = false;
        // Without a token there is no test button. Tapping the row still reaches pushRunTest,
        // which returns at once for such a device.
        if (r.hasToken)
            c.actions << CardAction{QStringLiteral("test"), state->testRunning ? LucideIcons::clock : LucideIcons::send,
                                    state->testRunning ? QCoreApplication::translate("PushNotificationsScreen", "Test en cours…") : QCoreApplication::translate("PushNotificationsScreen", "Envoyer un test"),
                                    state->testRunning ? Tone::neutral : Tone::accent};
        return c;
    };
    // A tap on the row and its test button start the same test, so the checks belong in
    // pushRunTest rather than in either callback.
    s.open = [state](ListScreenBase* list, const PushDeviceRow& r) { pushRunTest(list, state, r); };
    s.action = [state](ListScreenBase* list, const PushDeviceRow& r, const QString& key) {
        if (key == u"test") pushRunTest(list, state, r);
    };
    // The setup is moved into the list, so s must be complete by now and not be used below.
    auto* list = new ListScreen<PushDeviceRow>(std::move(s));
    list->setObjectName(QStringLiteral("pushDevices"));
    state->list = list;
    auto* card = new CorvantaBox(CorvantaDecoration::filled(QColor(CorvantaPalette::red50), 16), list->partsParent());
    card->setObjectName(QStringLiteral("pushDiagnostic"));
    auto* title = new CorvantaText(QStringLiteral("Diagnostic iPhone"), CorvantaType::font(TypeStyle::bodyStrong), QColor(CorvantaPalette::slate900));
    auto* lines = new CorvantaText(QString(), CorvantaType::font(TypeStyle::body), QColor(CorvantaPalette::slate700));
    lines->setObjectName(QStringLiteral("pushDiagnosticLines"));
    card->setLayout(columnLayout({title, layoutSpace(6), lines}, 0, {16, 12, 16, 12}));
    state->card = card;
    state->lines = lines;
    // Fills the card before the first load has answered. The count is not known yet, so 0 is
    // passed and the server token line starts as ✗.
    pushShowDiagnostic(*state, PushNotificationService::instance().getDiagnostic(), 0);
    list->addTopWidget(card);
    return list;
}

void registerPushNotificationsScreen() {
    ScreenRegistry::route(Routes::pushDevices, ScreenRegistry::Handler<NoArg>([](QWidget* context, const NoArg&, RouteDone done) {
                              ListScreenBase* page = createPushNotificationsScreen();
                              // A plain child widget paints no background of its own, so what lies
                              // under the page could show through without this.
                              page->setAutoFillBackground(true);
                              auto* back = new QPushButton(QCoreApplication::translate("PushNotificationsScreen", "← Retour"), page->partsParent());
                              back->setObjectName(QStringLiteral("pushDevicesBack"));
                              back->setFlat(true);
                              back->setCursor(Qt::PointingHandCursor);
                              // Passing the page as context object ties the connection to its
                              // lifetime, so the lambda cannot run with a deleted page.
                              QObject::connect(back, &QPushButton::clicked, page, [page] { PageStack::pop(page); });
                              page->addTopWidget(back);
                              // The route answers with nullopt because this page has no result to
                              // give its opener.
                              PageStack::push(context, page, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
