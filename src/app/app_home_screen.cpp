/*
 * Shows a progress ring while the start-up calls run one after another, then builds the shell, the
 * first page and the banners in one go and swaps them in. From then on a section request passes an
 * access check in selectSection, setSection records it, and showSection builds the page and hands
 * it to the shell. A held sale travels the same way: its id is stored first, and the page built
 * next receives it through its context. Pages get callbacks to navigate, resume a sale or sign
 * out. Leaving is announced by signals, so replacing the home is left to whoever listens.
 */
#include "app/app_home_screen.h"

#include "app/registry/leaving_warning.h"

#include "app/app_service_hooks.h"
#include "app/registry/app_permissions.h"
#include "app/navigation/app_shell.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
using C = CorvantaColors;
using SC = CorvantaShellColors;

// The home that serves the resume route, the latest one constructed. The QPointer turns null when
// that home is destroyed, so the route's handler can test it before use.
QPointer<AppHomeScreen>& resumeOwner() {
    static QPointer<AppHomeScreen> owner;
    return owner;
}

// Paints its background itself rather than through a style sheet, which would also cascade to the
// labels and buttons laid out on the strip.
class Strip : public QWidget {
public:
    Strip(QRgb color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), C::color(color_)); }

private:
    QRgb color_;
};

// The icon is a character of the icon font, so px is a font size and the tint is a text colour.
// QColor::name() gives #rrggbb without alpha, so a translucent colour would come out opaque.
QLabel* glyphLabel(char32_t cp, int px, QRgb color, QWidget* parent) {
    auto* l = new QLabel(lucideGlyph(cp), parent);
    l->setFont(corvantaIconFont(px));
    l->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(C::color(color).name()));
    return l;
}
} // namespace

// Sets up the waiting page and the route before starting the permission chain, whose end adds the
// ready page to the same stack.
AppHomeScreen::AppHomeScreen(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("appHome"));
    stack_->setContentsMargins(0, 0, 0, 0);
    waiting_ = new QWidget(this);
    waiting_->setObjectName(QStringLiteral("homeWaiting"));
    auto* wl = new QVBoxLayout(waiting_);
    wl->addStretch(1);
    wl->addWidget(new CorvantaProgressRing(28, 2.5, C::color(C::indigo), waiting_), 0, Qt::AlignHCenter);
    wl->addStretch(1);
    stack_->addWidget(waiting_);

    // Pages resume a held sale through the registry's route, served by the live home.
    ScreenRegistry::route(Routes::resumeHeldSale, ScreenRegistry::Handler<qint64>([](QWidget*, const qint64& id, RouteDone done) {
                              if (resumeOwner()) resumeOwner()->resumePendingSaleAtPos(id);
                              if (done) done(std::nullopt);
                          }));
    // A newer home replaces the older one here. The handler looks the owner up at each call
    // instead of capturing this, so it need not be registered anew for a given home, and it still
    // calls done when no home is left.
    resumeOwner() = this;
    initPermissions();
}

// This body runs before the QWidget base clears guarded pointers and deletes the children, so the
// comparison with this still holds. A dashboard that has a parent is left to that parent, which
// avoids deleting it twice.
AppHomeScreen::~AppHomeScreen() {
    // Another home may have taken the route over meanwhile: leave it alone then.
    if (resumeOwner() == this) ScreenRegistry::unroute(Routes::resumeHeldSale);
    // A kept dashboard that is not shown has no parent to delete it.
    if (dashboardPage_ && !dashboardPage_->parent()) delete dashboardPage_.data();
}

// Each step starts in the callback of the one before, so finishStartUp, which picks a section by
// access, comes after the permissions have been refreshed. The bool and the int passed back are
// ignored: the chain goes on whatever they say.
void AppHomeScreen::initPermissions() {
    auto& api = ApiService::instance();
    api.refreshPermissions(this, [this](bool) {
        AppServiceHooks::run(AppServiceHooks::syncPushToken(), this, [this] {
            AppServiceHooks::run(AppServiceHooks::recordAppLaunch(), this, [this] {
                ApiService::instance().refreshUnreadNotificationCount(this, [this](int) {
                    // This callback may come after the home has gone, hence the guarded pointer
                    // instead of a bare this.
                    AppServiceHooks::consumePendingOpen()(this, [self = QPointer<AppHomeScreen>(this)] {
                        if (self) self->finishStartUp();
                    });
                });
            });
        });
    });
}

// Meant to run once per home, at the end of the start-up chain: a second run would build another
// shell and ready page. The waiting page stays current until everything below is in place.
void AppHomeScreen::finishStartUp() {
    const auto& l10n = AppLocalizations::current();
    // A section recorded while waiting is kept if access allows. For example, a sale resumed
    // before the home is ready sets section_ to pos, and the first page built is then the point of
    // sale with that sale in its context.
    section_ = canAccessSection(section_) ? section_ : firstAllowedSection(l10n);
    ready_ = true;

    readyPage_ = new QWidget(this);
    readyPage_->setObjectName(QStringLiteral("homeReady"));
    readyColumn_ = new QVBoxLayout(readyPage_);
    readyColumn_->setContentsMargins(0, 0, 0, 0);
    readyColumn_->setSpacing(0);
    // The shell first, at the home's size, so the first page is built in the
    // frame it shows in.
    shell_ = new AppShell(
        section_, nullptr, [this](AppSection s) { selectSection(s); }, [this] { handleLogout(); }, readyPage_);
    shell_->resize(size());
    readyColumn_->addWidget(shell_, 1);
    // buildSection asks shell_ for the page's parent, so the shell must exist by now.
    page_ = buildSection(section_);
    shell_->setContent(section_, page_);
    rebuildBanners();
    stack_->addWidget(readyPage_);
    stack_->setCurrentWidget(readyPage_);
    emit becameReady();

    // A support session shows the shop as its staff see it: the invitations to
    // install or rate the application are the staff's, not the operator's.
    if (!ApiService::instance().isImpersonating) {
        AppServiceHooks::scheduleInstallPrompt()(this);
        AppServiceHooks::scheduleReviewPrompt()(this);
    }
}

// Deletes both strips and builds them again from the service's current state, so a banner whose
// reason has gone simply does not come back. It does nothing until finishStartUp has created
// readyColumn_.
void AppHomeScreen::rebuildBanners() {
    if (!readyColumn_) return;
    auto& api = ApiService::instance();
    delete supportBanner_;
    supportBanner_ = nullptr;
    delete assignmentBanner_;
    assignmentBanner_ = nullptr;

    if (api.isImpersonating) {
        auto* strip = new Strip(C::indigo, readyPage_);
        strip->setObjectName(QStringLiteral("supportBanner"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(12, 6, 8, 6);
        row->addWidget(glyphLabel(LucideIcons::eye, 16, CorvantaKitColors::white, strip));
        // A missing name and an empty one are treated alike. With neither name known the text
        // reads "Mode support — client (Super Admin)".
        const QString text = QStringLiteral("Mode support — ") +
                             (api.enterpriseName && !api.enterpriseName->isEmpty() ? *api.enterpriseName
                                                                                   : QStringLiteral("client")) +
                             QStringLiteral(" (") +
                             (api.impersonatorName && !api.impersonatorName->isEmpty() ? *api.impersonatorName
                                                                                       : QStringLiteral("Super Admin")) +
                             QStringLiteral(")");
        auto* label = new QLabel(strip);
        label->setObjectName(QStringLiteral("supportBannerText"));
        label->setFont(corvantaBodyFont(12, QFont::Bold));
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        // With the Ignored policy a long shop name does not force a minimum width on the window.
        // The label takes the space left by the icon and the button, and the tooltip carries the
        // full text when it is cut.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setText(text);
        label->setToolTip(text);
        auto* quit = new QToolButton(strip);
        quit->setObjectName(QStringLiteral("supportBannerQuit"));
        quit->setText(QCoreApplication::translate("AppHomeScreen", "Quitter"));
        quit->setFont(corvantaBodyFont(12, QFont::Bold));
        quit->setCursor(Qt::PointingHandCursor);
        quit->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: none; }"));
        connect(quit, &QToolButton::clicked, this, &AppHomeScreen::endImpersonation);
        row->addSpacing(8);
        row->addWidget(label, 1);
        row->addWidget(quit);
        supportBanner_ = strip;
        readyColumn_->insertWidget(0, strip);
    }
    if (api.shopAssignmentMessage && !api.shopAssignmentMessage->isEmpty()) {
        auto* strip = new Strip(SC::assignmentBanner, readyPage_);
        strip->setObjectName(QStringLiteral("assignmentBanner"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(12, 8, 8, 8);
        row->addWidget(glyphLabel(LucideIcons::store, 16, SC::assignmentIcon, strip), 0, Qt::AlignTop);
        auto* label = new QLabel(*api.shopAssignmentMessage, strip);
        label->setObjectName(QStringLiteral("assignmentBannerText"));
        label->setWordWrap(true);
        label->setFont(corvantaBodyFont(12, QFont::DemiBold));
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(C::color(SC::assignmentText).name()));
        auto* close = new QToolButton(strip);
        close->setObjectName(QStringLiteral("assignmentBannerClose"));
        close->setToolTip(AppLocalizations::current().kitClose());
        close->setFont(corvantaIconFont(16));
        close->setText(lucideGlyph(0xE1B2));
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; }")
                                 .arg(C::color(SC::assignmentText).name()));
        connect(close, &QToolButton::clicked, this, [this] {
            // The message is cleared in the service first, because rebuildBanners reads it from
            // there and would otherwise show the strip again.
            ApiService::instance().shopAssignmentMessage.reset();
            rebuildBanners();
        });
        row->addSpacing(8);
        row->addWidget(label, 1);
        row->addWidget(close, 0, Qt::AlignTop);
        assignmentBanner_ = strip;
        // Index 1 places it under the support strip, 0 at the top when there is none. Either way
        // the shell stays last in the column.
        readyColumn_->insertWidget(supportBanner_ ? 1 : 0, strip);
    }
}

// The banners translate their button text and tooltip when built, so a language change has to
// rebuild them.
void AppHomeScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) rebuildBanners();
    QWidget::changeEvent(e);
}

// The checked way to change section. A refusal goes to the first allowed section rather than
// staying put, so it can also leave a page the user was allowed to see.
void AppHomeScreen::selectSection(AppSection section) {
    if (canAccessSection(section)) {
        setSection(section);
        return;
    }
    setSection(firstAllowedSection(AppLocalizations::current()));
    CorvantaSnackBar::show(this, QCoreApplication::translate("AppHomeScreen", "Accès non autorisé pour votre rôle"));
}

// Makes no access check itself: callers do that first. Before the home is ready it just records
// the section for finishStartUp. Asking for the current section again still rebuilds its page, but
// sectionChanged is emitted on a real change alone.
void AppHomeScreen::setSection(AppSection section) {
    const bool changed = section != section_;
    section_ = section;
    if (ready_) showSection();
    if (changed) emit sectionChanged(section);
}

void AppHomeScreen::showSection() {
    QWidget* old = page_;
    // A new page per visit, except the dashboard, which is kept.
    page_ = buildSection(section_);
    rebuildBanners();
    if (shell_) shell_->setContent(section_, page_);
    // The old page goes after the new one is in the shell, and by deleteLater, since the request
    // may come from a button on that very page whose handler is still running. From pos to pos the
    // old page is deleted; from dashboard to dashboard both pointers are the same and nothing is.
    if (old && old != page_ && old != dashboardPage_) old->deleteLater();
}

void AppHomeScreen::resumePendingSaleAtPos(qint64 saleId) {
    if (!canAccessSection(AppSection::pos)) {
        CorvantaSnackBar::show(this,
                               QCoreApplication::translate("AppHomeScreen", "Accès POS non autorisé pour votre rôle"),
                               {4000, {}});
        return;
    }
    // Stored before any page is built, because buildSection puts pendingSale_ in the context. An
    // id of 0 or less opens the point of sale with no pending sale.
    if (saleId >= 1) pendingSale_ = saleId;
    else pendingSale_.reset();
    // Reopening the point of sale hands it the pending sale.
    if (section_ == AppSection::pos && ready_) showSection();
    else setSection(AppSection::pos);
}

// During a support session, signing out means ending that session, without a question here.
// Otherwise one of two dialogs asks first, and both end in signOut.
void AppHomeScreen::handleLogout() {
    if (ApiService::instance().isImpersonating) {
        endImpersonation();
        return;
    }
    if (loggingOut_) return;
    // Checks loggingOut_ again, as another confirmation may have started the sign-out while this
    // dialog was open. The guarded pointer covers a home destroyed before the answer or before the
    // logout completes.
    const auto signOut = [self = QPointer<AppHomeScreen>(this)](bool confirmed) {
        if (!confirmed || !self || self->loggingOut_) return;
        self->loggingOut_ = true;
        ApiService::instance().logout(self, [self] {
            if (self) emit self->signedOut();
        });
    };
    // The page says what signing out would leave behind (the register still open, a cart not paid).
    if (const auto* guard = dynamic_cast<const LeavingWarning*>(page_.data()); guard && !guard->leavingWarning().isEmpty()) {
        // Reached when the page implements LeavingWarning and returns some text. Any other page,
        // or no page yet, gets the ordinary question below.
        CorvantaConfirmOptions o;
        o.message = guard->leavingWarning();
        o.destructive = true;
        o.tone = CorvantaDialogTone::warning;
        // An empty answer counts as a no.
        showCorvantaConfirmDialog(this, QCoreApplication::translate("AppHomeScreen", "Se déconnecter quand même ?"),
                                  QCoreApplication::translate("AppHomeScreen", "Déconnexion"),
                                  [signOut](std::optional<bool> yes) { signOut(yes && *yes); }, o);
        return;
    }
    confirmCorvantaLogout(this, signOut);
}

void AppHomeScreen::endImpersonation() {
    // The operator console's code installs the route; until then the quit fails visibly.
    EndImpersonationRequest request;
    // Success is only announced, with a default text if none came; a failure leaves the home as it
    // is and shows the reason.
    request.finished = [self = QPointer<AppHomeScreen>(this)](bool ok, QString text) {
        if (!self) return;
        if (ok) {
            emit self->impersonationEnded(text.isEmpty() ? QCoreApplication::translate("AppHomeScreen", "Retour Super Admin") : text);
            return;
        }
        CorvantaSnackBar::show(self, text.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : text,
                               {CorvantaSnackBar::standardDurationMs, C::color(SC::errorSnack)});
    };
    // Only a missing route is reported here; any other outcome relies on request.finished.
    if (ScreenRegistry::tryOpen(this, Routes::endImpersonation, request) == RouteOutcome::unavailable)
        CorvantaSnackBar::show(this, QCoreApplication::translate("ApiTexts", "Erreur"), {CorvantaSnackBar::standardDurationMs, C::color(SC::errorSnack)});
}

// Never returns null: a section without a registered page gets an empty widget. The kept dashboard
// is returned as it is, with the context it was first built with.
QWidget* AppHomeScreen::buildSection(AppSection section) {
    if (section == AppSection::dashboard && dashboardPage_) return dashboardPage_;
    SectionContext ctx;
    ctx.home = this;
    ctx.navigate = [this](AppSection s) { selectSection(s); };
    ctx.resumeSale = [this](qint64 id) { resumePendingSaleAtPos(id); };
    ctx.logout = [this] { handleLogout(); };
    ctx.pendingSale = pendingSale_;
    ctx.clearPendingSale = [self = QPointer<AppHomeScreen>(this)] {
        if (self) self->clearPendingSale();
    };
    ctx.parent = shell_ ? shell_->pageParent(section) : nullptr;
    QWidget* page = ScreenRegistry::sectionPage(section, ctx);
    if (!page) page = new QWidget(ctx.parent);
    // From here showSection spares this page when another section is shown, and the destructor
    // deletes it if it has no parent by then.
    if (section == AppSection::dashboard) dashboardPage_ = page;
    return page;
}
