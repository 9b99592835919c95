/*
 * Invites the user to install the companion mobile app, and connects the lifecycle features to the
 * program's hooks and routes. scheduleLaunchPrompt() applies the rules, waits out its delay and
 * then LifecyclePromptGate, and only then opens the modal. The refusal and the last day shown are
 * kept in Preferences, while shownThisRun_ lasts only as long as the process. The modal takes its
 * texts from t() and its addresses from the service's static functions, and opens them through
 * openUrl(), so one replaced urlOpener covers all its links.
 */
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/lifecycle/lifecycle_prompt_gate.h"

#include "app/app_service_hooks.h"
#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/app_update_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/layout_builders.h"
#include "core/config/env_config.h"
#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"
#include "services/api/api_service.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// These keys name values kept between runs; renaming one would make the invitation forget the last
// day shown or the user's refusal.
const QString kInstallLastDay = QStringLiteral("companion_install_last_shown_day");
const QString kInstallDismissed = QStringLiteral("companion_install_mobile_dismissed");

using InstallTexts = QHash<QString, QString>;

// The outer key is the lower-case language code, the inner key the name of the text. Only win and
// mac carry {version}, which t() fills in. French must stay complete, since t() falls back to it.
const QHash<QString, InstallTexts>& installTextTable() {
    static const QHash<QString, InstallTexts> t{
        {"fr",
         {{"badge", "Aussi sur mobile"}, {"title", "Installez Corvanta Mobile"},
          {"subtitle", "Caisse et alertes dans votre poche — synchronisées avec le cloud. Téléchargez sur l’App Store ou Google Play."},
          {"ios", "Ouvrir l’App Store"}, {"android", "Ouvrir Google Play"}, {"ios_req", "iPhone / iPad"}, {"android_req", "Android"},
          {"version", "Stores officiels"}, {"all_options", "Page téléchargement complète"},
          {"already", "J’ai déjà l’app mobile installée sur mon téléphone"}, {"confirm_already", "Ne plus afficher cette proposition"},
          {"close", "Fermer"}, {"section", "Application Mobile"},
          {"win", "Télécharger pour Windows (v{version})"}, {"mac", "Télécharger pour macOS (v{version})"}}},
        {"en",
         {{"badge", "Also on mobile"}, {"title", "Install Corvanta Mobile"},
          {"subtitle", "POS and alerts in your pocket — synced with the cloud. Get it on the App Store or Google Play."},
          {"ios", "Open App Store"}, {"android", "Open Google Play"}, {"ios_req", "iPhone / iPad"}, {"android_req", "Android"},
          {"version", "Official stores"}, {"all_options", "Full download page"}, {"already", "I already have the mobile app installed on my phone"},
          {"confirm_already", "Don’t show this again"}, {"close", "Close"}, {"section", "Mobile app"},
          {"win", "Download for Windows (v{version})"}, {"mac", "Download for macOS (v{version})"}}},
        {"tr",
         {{"badge", "Mobilde de"}, {"title", "Corvanta Mobile’u yükleyin"},
          {"subtitle", "Kasa ve uyarılar cebinizde — bulutla senkron. App Store veya Google Play’den indirin."},
          {"ios", "App Store’u aç"}, {"android", "Google Play’i aç"}, {"ios_req", "iPhone / iPad"}, {"android_req", "Android"},
          {"version", "Resmi mağazalar"}, {"all_options", "Tam indirme sayfası"}, {"already", "Mobil uygulama telefonumda zaten yüklü"},
          {"confirm_already", "Bir daha gösterme"}, {"close", "Kapat"}, {"section", "Mobil uygulama"},
          {"win", "Windows için indir (v{version})"}, {"mac", "macOS için indir (v{version})"}}},
    };
    return t;
}

// The fallback applies only when read() returns no value.
QUrl installSetting(const char* key, const char* fallback) {
    return QUrl(EnvConfig::read(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback)));
}

} // namespace

DesktopInstallPromptService& DesktopInstallPromptService::instance() {
    static DesktopInstallPromptService service;
    return service;
}

DesktopInstallPromptService::DesktopInstallPromptService() {
    urlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// Looks in the language, then in French, then returns the key itself. "EN" is lowered to "en", so
// win gives "Download for Windows (v1.0.2)"; "de" has no table, so it gives the French line. An
// entry that is present but empty counts as missing.
QString DesktopInstallPromptService::t(const QString& key, const QString& language) {
    const auto& table = installTextTable();
    QString text = table.value(language.toLower()).value(key);
    if (text.isEmpty()) text = table.value(QStringLiteral("fr")).value(key);
    if (text.isEmpty()) text = key;
    return text.replace(QStringLiteral("{version}"), version);
}

QString DesktopInstallPromptService::t(const QString& key) const {
    // A locale name such as "en_US" is cut at the underscore, which leaves "en" for the table.
    return t(key, LocaleController::instance().locale().name().section(u'_', 0, 0));
}

// No stored answer counts as not dismissed.
bool DesktopInstallPromptService::hasDismissed() const { return Preferences::instance().getBool(kInstallDismissed).value_or(false); }
void DesktopInstallPromptService::markAlreadyInstalled() { Preferences::instance().setBool(kInstallDismissed, true); }

QString DesktopInstallPromptService::dayText(const QDate& day) {
    // Month and day are padded to two digits, so month 3 and day 7 end the text with "03-07".
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.day(), 2, 10, QLatin1Char('0'));
}

bool DesktopInstallPromptService::canShowToday() const {
    // Tests for equality only, not for order: with nothing stored, or with the clock set back to
    // another day, the prompt may show.
    return Preferences::instance().getString(kInstallLastDay).value_or(QString()) != dayText(today());
}

void DesktopInstallPromptService::markShownToday() { Preferences::instance().setString(kInstallLastDay, dayText(today())); }

void DesktopInstallPromptService::scheduleLaunchPrompt(QWidget* context) {
    // Starts no timer when the answer is already known. This is only a first filter, as the state
    // can change during the wait below.
    if (!launchPromptEnabled || !context || shownThisRun_ || hasDismissed() || !canShowToday()) return;
    QPointer<QWidget> guard(context);
    QTimer::singleShot(launchDelayMs, context, [this, guard] {
        if (!guard) return;
        // Never over a sale in progress: it waits until the till is free.
        LifecyclePromptGate::showWhenFree(guard, [this, guard] {
            // Asked again because the gate may have held this callback for a long time, and
            // because two scheduled calls can both get this far: the first sets shownThisRun_, the
            // second stops here. Both marks are set before the dialog opens, so a dialog that is
            // closed at once still counts as shown.
            if (!guard || shownThisRun_ || hasDismissed()) return;
            shownThisRun_ = true;
            markShownToday();
            DesktopInstallPromptModal::show(guard);
        });
    });
}

bool DesktopInstallPromptService::openUrl(const QUrl& url) const {
    // QUrl accepts a relative text such as "download/page" as valid, so the scheme is tested as
    // well. False means a refused address, no opener set, or the opener's own failure.
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return urlOpener && urlOpener(url);
}

QString DesktopInstallPromptService::base() {
    // The paths appended later start with a slash, so trailing slashes are cut: "host//" becomes
    // "host". If nothing is left, the API service's normal form of an empty address is used.
    QString b = ApiService::normalizeBaseUrl(EnvConfig::apiBaseUrl()).trimmed();
    while (b.endsWith(u'/')) b.chop(1);
    return b.isEmpty() ? ApiService::normalizeBaseUrl(QString()) : b;
}

QUrl DesktopInstallPromptService::downloadPageUrl() { return QUrl(base() + QStringLiteral("/download/index.php")); }
QUrl DesktopInstallPromptService::windowsDownloadUrl() {
    // With version 1.0.2 the file asked for is Corvanta-Setup-1.0.2.exe, so a release has to be
    // published under exactly that name.
    return QUrl(base() + QStringLiteral("/download/releases/Corvanta-Setup-") + version + QStringLiteral(".exe"));
}
QUrl DesktopInstallPromptService::macDownloadUrl() {
    return QUrl(base() + QStringLiteral("/download/releases/Corvanta-macOS-") + version + QStringLiteral(".zip"));
}
QUrl DesktopInstallPromptService::appStoreUrl() {
    return installSetting("COMPANION_APP_STORE_URL", "https://apps.apple.com/app/corvanta-mobile/id6443000000");
}
QUrl DesktopInstallPromptService::googlePlayUrl() {
    return installSetting("COMPANION_GOOGLE_PLAY_URL", "https://play.google.com/store/apps/details?id=com.corvanta.mobile");
}

void DesktopInstallPromptModal::show(QWidget* context, std::function<void()> closed) {
    DesktopInstallPromptService& s = DesktopInstallPromptService::instance();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("installPrompt"));
    auto* subtitle = new CorvantaText(s.t(QStringLiteral("subtitle")), corvantaBodyFont(13), QColor::fromRgba(CorvantaColors::slate), body);
    auto* version = new CorvantaText(s.t(QStringLiteral("version")), corvantaBodyFont(11, QFont::Bold), QColor::fromRgba(CorvantaColors::indigo), body);
    // The lambda may capture by reference because it is used only while show() runs. The click
    // handler inside it lives on with the card and therefore copies url.
    const auto storeCard = [&](const QString& name, char32_t icon, const QString& title, const QString& line, QUrl url) {
        auto* card = new CorvantaTapBox(CorvantaDecoration::filled(QColor::fromRgba(CorvantaColors::pageBackground), 14)
                                            .withBorder(QColor::fromRgba(CorvantaColors::line), 1),
                                        body);
        card->setObjectName(name);
        card->setCursor(Qt::PointingHandCursor);
        attachLayout(card, rowLayout({corvantaIcon(icon, 20, QColor::fromRgba(CorvantaColors::indigo), card),
                                      LayoutItem(columnLayout({new CorvantaText(title, corvantaBodyFont(14, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), card),
                                                               new CorvantaText(line, corvantaBodyFont(11), QColor::fromRgba(CorvantaColors::slate), card)},
                                                              2),
                                                 1),
                                      corvantaIcon(LucideIcons::externalLink, 16, QColor::fromRgba(CorvantaColors::slate), card)},
                                     10, {12, 10, 12, 10}));
        // The handler does not close the dialog, so the user can still tick the box after opening
        // a store.
        QObject::connect(card, &CorvantaTapBox::clicked, card, [url] { DesktopInstallPromptService::instance().openUrl(url); });
        return card;
    };
    auto* ios = storeCard(QStringLiteral("installPromptAppStore"), LucideIcons::apple, s.t("ios"), s.t("ios_req"), DesktopInstallPromptService::appStoreUrl());
    auto* android = storeCard(QStringLiteral("installPromptGooglePlay"), LucideIcons::smartphone, s.t("android"), s.t("android_req"),
                              DesktopInstallPromptService::googlePlayUrl());
    auto* all = new QPushButton(s.t(QStringLiteral("all_options")), body);
    all->setObjectName(QStringLiteral("installPromptAll"));
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    QObject::connect(all, &QPushButton::clicked, all, [] { DesktopInstallPromptService::instance().openUrl(DesktopInstallPromptService::downloadPageUrl()); });
    auto* already = new QCheckBox(s.t(QStringLiteral("already")), body);
    already->setObjectName(QStringLiteral("installPromptAlready"));
    attachLayout(body, columnLayout({subtitle, version, ios, android, layoutItem(all, 0, Qt::AlignLeft), already}, 10));
    // The action callbacks hold the check box through a QPointer, because it may be gone when they
    // run; a missing box counts as unticked.
    QPointer<QCheckBox> box(already);
    // The close button and the confirmation store the answer; a tap beside the dialog stores nothing.
    const auto closeMarking = [box](bool marking) {
        return [box, marking](CorvantaModalRoute* route) {
            // The close button stores the answer only when the box is ticked; the confirmation
            // stores it in any case.
            if (marking || (box && box->isChecked())) DesktopInstallPromptService::instance().markAlreadyInstalled();
            route->closeWithoutValue();
        };
    };
    QList<CorvantaDialogAction> actions{{s.t(QStringLiteral("close")), closeMarking(false)},
                                        {s.t(QStringLiteral("confirm_already")), closeMarking(true), true}};
    CorvantaModalRoute* route = showCorvantaModernDialog<bool>(context, s.t(QStringLiteral("title")), body, actions, LucideIcons::smartphone,
                                                              [closed](std::optional<bool>) {
                                                                  if (closed) closed();
                                                              },
                                                              420, CorvantaDialogTone::info);
    // Without a route there is no dialog whose buttons could be set up.
    if (!route) return;
    // The confirmation shows only while the box is ticked.
    for (auto* d : route->findChildren<CorvantaModernDialog*>()) {
        // The buttons are expected in the order of the actions list, close first and confirmation
        // second. A dialog with fewer than two is passed over.
        const auto buttons = d->actionButtons();
        if (buttons.size() < 2) continue;
        buttons[0]->setObjectName(QStringLiteral("installPromptClose"));
        buttons[1]->setObjectName(QStringLiteral("installPromptConfirm"));
        QPointer<QWidget> confirm(buttons[1]);
        // The box starts unticked and toggled is sent only on a change, so the first state has to
        // be set by hand.
        confirm->setVisible(false);
        QObject::connect(already, &QCheckBox::toggled, buttons[1], [confirm](bool on) {
            if (confirm) confirm->setVisible(on);
        });
    }
}

void registerLifecycleScreens() {
    // The hook calls done in the same pass, right after the launch is recorded, and accepts an
    // empty one.
    AppServiceHooks::recordAppLaunch() = [](QObject*, AppServiceHooks::Done done) {
        AppReviewService::instance().recordAppLaunch();
        if (done) done();
    };
    AppServiceHooks::scheduleInstallPrompt() = [](QWidget* home) { DesktopInstallPromptService::instance().scheduleLaunchPrompt(home); };
    AppServiceHooks::scheduleReviewPrompt() = [](QWidget* home) { AppReviewService::instance().scheduleLaunchReviewPrompt(home); };
    // done is handed on as the page's closed callback instead of being called here, unlike in the
    // positive action route below.
    ScreenRegistry::route(LifecycleRoutes::appUpdate, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              AppUpdateScreen::open(from, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
    ScreenRegistry::route(Routes::positiveAction, ScreenRegistry::Handler<PositiveAction>([](QWidget* from, const PositiveAction& action, RouteDone done) {
                              // Every action other than saleCompleted counts as productSaved, so a
                              // further PositiveAction value needs its own case here.
                              const AppReviewTrigger trigger =
                                  action == PositiveAction::saleCompleted ? AppReviewTrigger::saleCompleted : AppReviewTrigger::productSaved;
                              // Recorded first, so the action is already on record when the prompt
                              // is considered. done follows these calls directly and gets no
                              // answer from the prompt.
                              AppReviewService::instance().recordPositiveAction(trigger);
                              AppReviewService::instance().maybeShowPromptAfterAction(from, trigger);
                              if (done) done(std::nullopt);
                          }));
    ScreenRegistry::route(Routes::appReview, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              AppReviewScreen::open(from, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
