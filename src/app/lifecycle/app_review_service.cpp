/*
 * Decides when to ask the user for a rating, shows the question and opens the store's page.
 * Counts, times and the rated flag go to Preferences and outlast the run, while promptedThisRun_
 * lives in memory and limits automatic prompts to one a run. An automatic prompt passes the rules
 * when scheduled, waits out a timer and LifecyclePromptGate, then must pass them again before
 * AppReviewModal opens. The dialog and AppReviewScreen both rate through requestNativeReview(),
 * which sets the rated flag only if the listing opened; that flag then stops automatic prompts in
 * later runs as well.
 */
#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/lifecycle_prompt_gate.h"

#include "app/kit/page_stack.h"
#include "app/lifecycle/app_update_service.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "core/prefs/preferences.h"

#include <QDesktopServices>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>

namespace {
// These keys name values kept between runs. Renaming one leaves its stored value behind: with a
// new name for the rated flag, a user who has rated would be asked again.
const QString kReviewLaunches = QStringLiteral("app_review_launches");
const QString kReviewFirstLaunch = QStringLiteral("app_review_first_launch_ms");
const QString kReviewPromptCount = QStringLiteral("app_review_prompt_count");
const QString kReviewLastPrompt = QStringLiteral("app_review_last_prompt_ms");
const QString kReviewHasRated = QStringLiteral("app_review_has_rated");
const QString kReviewSales = QStringLiteral("app_review_sales_count");
const QString kReviewProducts = QStringLiteral("app_review_products_count");

// A key not stored yet counts as 0, so the first call stores 1.
void reviewIncrement(const QString& key) {
    Preferences::instance().setInt(key, Preferences::instance().getInt(key).value_or(0) + 1);
}
} // namespace

AppReviewService& AppReviewService::instance() {
    static AppReviewService service;
    return service;
}

// The default opener can be replaced through the public member. An invalid address gives false
// before the desktop is asked.
AppReviewService::AppReviewService() {
    openUrl = [](const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); };
}

// The first launch time is written only while its key is missing, so later starts keep it. The
// launch count goes up at every call, so this belongs once in each start.
void AppReviewService::recordAppLaunch() {
    if (!Preferences::instance().contains(kReviewFirstLaunch)) Preferences::instance().setInt(kReviewFirstLaunch, now().toMSecsSinceEpoch());
    reviewIncrement(kReviewLaunches);
}

// Nothing more is counted once the user has rated. appLaunch matches neither branch, as launches
// are counted by recordAppLaunch().
void AppReviewService::recordPositiveAction(AppReviewTrigger trigger) {
    if (hasRated()) return;
    if (trigger == AppReviewTrigger::saleCompleted) reviewIncrement(kReviewSales);
    else if (trigger == AppReviewTrigger::productSaved) reviewIncrement(kReviewProducts);
}

// Read from the preferences each time rather than kept in a field, so a rating given while a
// prompt is waiting is seen by that prompt's last check. A missing value means not rated.
bool AppReviewService::hasRated() const { return Preferences::instance().getBool(kReviewHasRated).value_or(false); }

// Combines a lasting rule (rated) with one for this run (already prompted). Only appLaunch can
// pass: a completed sale or a saved product is refused even when neither rule applies.
bool AppReviewService::shouldShowAutoPrompt(AppReviewTrigger trigger) const {
    if (hasRated() || promptedThisRun_) return false;
    return trigger == AppReviewTrigger::appLaunch;
}

void AppReviewService::scheduleLaunchReviewPrompt(QWidget* context) {
    if (!autoPromptsEnabled || !context || hasRated() || promptedThisRun_) return;
    QPointer<QWidget> guard(context);
    // With context as the timer's receiver, Qt drops the call if that widget is destroyed during
    // the delay. The guard covers the rest of the way, as it turns null if the widget goes while
    // the gate is waiting.
    QTimer::singleShot(launchDelayMs, context, [this, guard] {
        if (!guard) return;
        // Never over a sale in progress: it waits until the till is free.
        LifecyclePromptGate::showWhenFree(guard, [this, guard] {
            // The rules are checked again because the wait may be long. Scheduling does not set
            // promptedThisRun_, so two calls can both be pending; the first to open marks the run
            // and the other stops here.
            if (guard && shouldShowAutoPrompt(AppReviewTrigger::appLaunch)) AppReviewModal::show(guard, AppReviewTrigger::appLaunch);
        });
    });
}

void AppReviewService::maybeShowPromptAfterAction(QWidget* context, AppReviewTrigger trigger) {
    if (!autoPromptsEnabled || !context || !shouldShowAutoPrompt(trigger)) return;
    QPointer<QWidget> guard(context);
    // The trigger travels with the call, so the last check and the dialog's message both use the
    // one that started it.
    QTimer::singleShot(actionDelayMs, context, [this, guard, trigger] {
        if (!guard) return;
        LifecyclePromptGate::showWhenFree(guard, [this, guard, trigger] {
            if (guard && shouldShowAutoPrompt(trigger)) AppReviewModal::show(guard, trigger);
        });
    });
}

// The run flag blocks further automatic prompts until the program restarts; the time and the count
// are stored for good. The time comes from now(), so a replaced clock is followed here too.
void AppReviewService::markPromptShown() {
    promptedThisRun_ = true;
    Preferences::instance().setInt(kReviewLastPrompt, now().toMSecsSinceEpoch());
    reviewIncrement(kReviewPromptCount);
}

// Only ever stores true: nothing in this class takes a rating back.
void AppReviewService::markUserRated() { Preferences::instance().setBool(kReviewHasRated, true); }

// Opens the page without marking the user as rated; requestNativeReview() adds that. openUrl is
// tested first because calling an empty std::function throws.
bool AppReviewService::openStoreListing() {
    const QUrl url(AppUpdateService::storeUrl());
    return url.isValid() && openUrl && openUrl(url);
}

bool AppReviewService::requestNativeReview() {
    // No native review facility here: the listing in the browser is the review.
    const bool opened = openStoreListing();
    // The flag means that the listing opened, not that a review was written. After a failure it
    // stays unset, so a later run may ask again.
    if (opened) markUserRated();
    return opened;
}

// ---------------------------------------------------------------- prompt dialog

QString AppReviewModal::message(AppReviewTrigger trigger) {
    switch (trigger) {
    case AppReviewTrigger::saleCompleted: return QStringLiteral("Votre vente est enregistrée — un avis nous aide à améliorer Corvanta pour votre commerce.");
    case AppReviewTrigger::productSaved: return QStringLiteral("Produit enregistré — votre retour sur l’App Store ou Google Play compte beaucoup pour nous.");
    // Leaves the switch for the general text below, which mentions no sale or product.
    case AppReviewTrigger::appLaunch: break;
    }
    return QStringLiteral("Votre avis sur l’App Store ou Google Play nous aide à améliorer Corvanta pour votre commerce.");
}

void AppReviewModal::show(QWidget* context, AppReviewTrigger trigger, std::function<void()> closed) {
    // Marked before anything is built, so a prompt still waiting finds the run already used. This
    // also holds when show() is called directly, since it checks no rule itself.
    AppReviewService::instance().markPromptShown();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("appReviewModal"));
    auto* stars = new QHBoxLayout;
    stars->setSpacing(4);
    stars->addStretch(1);
    // The stars are only a picture: no click is connected to them. Indexes 0 to 3 take the first
    // colour and index 4 the second.
    for (int i = 0; i < 5; ++i) stars->addWidget(corvantaIcon(LucideIcons::star, 24, QColor::fromRgba(i < 4 ? 0xFFF59E0B : 0xFFCBD5E1), body));
    stars->addStretch(1);
    auto* title = new CorvantaText(QStringLiteral("Vous aimez Corvanta ?"), corvantaTitleFont(20, QFont::ExtraBold), QColor::fromRgba(CorvantaColors::indigo), body);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* text = new CorvantaText(message(trigger), corvantaBodyFont(14), QColor::fromRgba(CorvantaColors::slate), body);
    text->setObjectName(QStringLiteral("appReviewMessage"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The three choices one above the other, the main one full width: side by
    // side in a 400-pixel card the main caption was cut.
    const auto routeOf = [body] {
        // Walked at click time, because body has no parent yet when the handlers are connected.
        // The result is null when no route lies above body, and the handlers then skip the
        // closing.
        for (QWidget* p = body; p; p = p->parentWidget())
            if (auto* r = qobject_cast<CorvantaModalRoute*>(p)) return r;
        return static_cast<CorvantaModalRoute*>(nullptr);
    };
    auto* rate = new CorvantaButton(QStringLiteral("Noter l’application"), CorvantaButton::Look::filled,
                                    QColor::fromRgba(CorvantaColors::indigo), body);
    rate->setObjectName(QStringLiteral("appReviewPromptRate"));
    rate->setLeadingIcon(LucideIcons::star);
    rate->setMetrics(48, 14, 15, QFont::Bold);
    // The dialog is closed before the listing is asked for, so it goes away whether or not the
    // page opens. body is the receiver, so the connection ends with the dialog's content.
    QObject::connect(rate, &QPushButton::clicked, body, [routeOf] {
        if (CorvantaModalRoute* r = routeOf()) r->closeWithoutValue();
        AppReviewService::instance().requestNativeReview();
    });
    auto* column = columnLayout({stars, title, text, layoutSpace(6), rate}, 10);
    const QList<std::pair<QString, QString>> declines{{QStringLiteral("Plus tard"), QStringLiteral("appReviewPromptLater")},
                                                      {QStringLiteral("Non merci"), QStringLiteral("appReviewPromptNoThanks")}};
    for (const auto& [caption, name] : declines) {
        auto* b = new CorvantaButton(caption, CorvantaButton::Look::ghost, QColor::fromRgba(CorvantaColors::slate), body);
        b->setObjectName(name);
        b->setMetrics(40, 14, 14, QFont::DemiBold);
        // Both captions share this handler. Neither sets the rated flag, so declining rules out
        // automatic prompts for this run and leaves later runs free to ask.
        QObject::connect(b, &QPushButton::clicked, body, [routeOf] {
            AppReviewService::instance().markDeclinedLater();
            if (CorvantaModalRoute* r = routeOf()) r->closeWithoutValue();
        });
        column->addWidget(b);
    }
    attachLayout(body, column);
    showCorvantaModernDialog<bool>(context, QStringLiteral("Noter Corvanta"), body, {}, LucideIcons::star,
                                   [closed](std::optional<bool>) {
                                       // The buttons close the route without a value, so the
                                       // result is ignored and the caller learns only that the
                                       // dialog has ended.
                                       if (closed) closed();
                                   },
                                   400, CorvantaDialogTone::info);
}

// ---------------------------------------------------------------- rate-the-app page

AppReviewScreen::AppReviewScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appReviewScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);
    // Must be read before build(), which chooses its texts and buttons by it.
    rated_ = AppReviewService::instance().hasRated();
    build();
}

void AppReviewScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new AppReviewScreen, std::move(closed));
}

void AppReviewScreen::build() {
    // A widget holds one layout and Qt refuses a second, so the old one goes before attachLayout()
    // sets the next. Deleting a layout leaves its widgets alive, which is why content_ is removed
    // separately.
    delete layout();
    // Deferred on purpose: rate() calls build() from the click of a button inside content_, and
    // deleting it at once would destroy the sender in the middle of its own signal.
    if (content_) content_->deleteLater();
    content_ = new QWidget(this);

    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, content_);
    back->setObjectName(QStringLiteral("appReviewBack"));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    auto* bar = rowLayout({back, LayoutItem(new CorvantaText(QCoreApplication::translate("AppReviewService", "Noter Corvanta"), corvantaTitleFont(18),
                                                             QColor::fromRgba(CorvantaColors::ink), content_),
                                            1)},
                          8);
    auto* hero = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 22).withGradient(CorvantaGradient::indigo()), content_);
    attachLayout(hero, columnLayout({new CorvantaText(rated_ ? QCoreApplication::translate("AppReviewService", "Merci pour votre confiance")
                                                             : QCoreApplication::translate("AppReviewService", "Partagez votre expérience"),
                                                      corvantaTitleFont(22, QFont::ExtraBold), Qt::white, hero),
                                     new CorvantaText(rated_ ? QCoreApplication::translate("AppReviewService", "Vous avez déjà choisi de soutenir Corvanta sur les stores.")
                                                             : QCoreApplication::translate("AppReviewService", "Corvanta vous fait gagner du temps au quotidien — un avis 5★ nous aide à grandir."),
                                                      corvantaBodyFont(14), QColor(255, 255, 255, 220), hero)},
                                    8, {20, 20, 20, 20}));
    auto* col = columnLayout({bar, hero}, 12, {16, 8, 16, 24});
    const struct { char32_t icon; QString title; QString text; } tiles[] = {
        {LucideIcons::users, QCoreApplication::translate("AppReviewService", "Équipe motivée"),
         QCoreApplication::translate("AppReviewService", "Chaque avis aide l’équipe Tarnwick à prioriser les fonctionnalités commerçants.")},
        {LucideIcons::store, QCoreApplication::translate("AppReviewService", "Stores officiels"),
         QCoreApplication::translate("AppReviewService", "L’avis s’affiche via l’API Apple (SKStoreReview) ou Google Play In-App Review — jamais de fausse note dans l’app.")},
        {LucideIcons::clock, QCoreApplication::translate("AppReviewService", "30 secondes"),
         QCoreApplication::translate("AppReviewService", "Quelques mots sur votre expérience POS, stocks et synchronisation web suffisent.")}};
    for (const auto& tile : tiles) {
        auto* box = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 16).withBorder(QColor::fromRgba(CorvantaColors::line), 1), content_);
        attachLayout(box, rowLayout({corvantaIcon(tile.icon, 20, QColor::fromRgba(CorvantaColors::indigo), box),
                                     LayoutItem(columnLayout({new CorvantaText(tile.title, corvantaBodyFont(14, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), box),
                                                              new CorvantaText(tile.text, corvantaBodyFont(12), QColor::fromRgba(CorvantaColors::slate), box)},
                                                             2),
                                                1)},
                                    12, {14, 12, 14, 12}));
        col->addWidget(box);
    }
    // Made once for both states but placed by the branches below: under the thanks box once rated,
    // otherwise under the main rating button.
    auto* store = new CorvantaButton({}, rated_ ? CorvantaButton::Look::outlined : CorvantaButton::Look::ghost, QColor::fromRgba(CorvantaColors::indigo), content_);
    store->setObjectName(QStringLiteral("appReviewStoreButton"));
    store->setText(rated_ ? QCoreApplication::translate("AppReviewService", "Modifier mon avis sur le store")
                          : QCoreApplication::translate("AppReviewService", "Ouvrir Google Play / App Store"));
    store->setEnabled(!busy_);
    // Only opens the page: unlike rateButton, it changes neither the stored flag nor rated_.
    connect(store, &QPushButton::clicked, this, [] { AppReviewService::instance().openStoreListing(); });
    if (rated_) {
        auto* box = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(0xFFD1FAE5), 14), content_);
        box->setObjectName(QStringLiteral("appReviewRatedBox"));
        attachLayout(box, rowLayout({corvantaIcon(LucideIcons::circleCheck, 20, QColor::fromRgba(0xFF10B981), box),
                                     LayoutItem(new CorvantaText(QCoreApplication::translate("AppReviewService", "Merci — nous ne vous solliciterons plus automatiquement."),
                                                                 corvantaBodyFont(13, QFont::DemiBold), QColor::fromRgba(0xFF059669), box),
                                                1)},
                                    10, {14, 12, 14, 12}));
        col->addWidget(box);
        store->setMetrics(48, 14);
        col->addWidget(store);
    } else {
        auto* rateButton = new CorvantaButton(busy_ ? QCoreApplication::translate("AppReviewService", "Ouverture…") : QCoreApplication::translate("AppReviewService", "Noter sur le store"),
                                        CorvantaButton::Look::filled, QColor::fromRgba(CorvantaColors::indigo), content_);
        rateButton->setObjectName(QStringLiteral("appReviewRateButton"));
        rateButton->setLeadingIcon(LucideIcons::star);
        rateButton->setMetrics(54, 16);
        // busy_ disables this button and the store button together, so neither can start a second
        // opening during rate().
        rateButton->setEnabled(!busy_);
        connect(rateButton, &QPushButton::clicked, this, [this] { rate(); });
        col->addWidget(rateButton);
        col->addWidget(store);
    }
    // Takes the spare height, so the content stays at the top of a tall page.
    col->addStretch(1);
    attachLayout(content_, col);
    attachLayout(this, columnLayout({content_}));
}

// Builds the page twice: first with busy_ set, to disable the buttons, then with the outcome. When
// the listing opens, rated_ turns true and the second build shows the thanks box in place of the
// rating button; when it fails, the same choices come back enabled.
void AppReviewScreen::rate() {
    if (busy_) return;
    busy_ = true;
    build();
    const bool opened = AppReviewService::instance().requestNativeReview();
    // Must be cleared before the second build(), which would otherwise leave the new buttons
    // disabled.
    busy_ = false;
    if (opened) rated_ = true;
    build();
    // Shown after the last build(), so the message goes with the page in its final state.
    if (opened)
        CorvantaSnackBar::show(this, QCoreApplication::translate("AppReviewService", "Merci pour votre soutien !"));
    else
        CorvantaSnackBar::show(this, QCoreApplication::translate("AppReviewService", "La page du store n’a pas pu être ouverte."));
}
