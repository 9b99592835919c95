/*
 * Shows the outcome of an update check as a page and offers one main action that depends on it.
 * The static open() asks AppUpdateService for a result and pushes a page built from it; the page
 * keeps that result in result_ and picks its texts, icon and banner from there. Nothing is patched
 * in place: when result_ or busy_ changes, build() discards the old content and lays out a new
 * one. onPrimary() either runs the check again or hands the store address to urlOpener(), which
 * all pages share.
 */
#include "app/lifecycle/app_update_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QDesktopServices>
#include <QPointer>
#include <QToolButton>
#include <QCoreApplication>

// Returns a reference to a function-local static, so assigning to the result replaces the opener
// for every page from then on.
std::function<bool(const QUrl&)>& AppUpdateScreen::urlOpener() {
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString AppUpdateScreen::sourceLabel(AppUpdateSource source) {
    switch (source) {
    case AppUpdateSource::appStore: return QStringLiteral("App Store (Apple)");
    case AppUpdateSource::googlePlay: return QStringLiteral("Google Play");
    // This case leaves the switch and gets the generic label below, as does a value outside the
    // enumeration.
    case AppUpdateSource::none: break;
    }
    return QCoreApplication::translate("AppUpdateScreen", "Store");
}

// The widget is both the receiver of the check and the place the page is pushed from. If it is
// destroyed before the answer arrives, no page is made and closed is not called.
void AppUpdateScreen::open(QWidget* from, std::function<void()> closed) {
    QPointer<QWidget> guard(from);
    AppUpdateService::instance().checkForUpdate(from, [guard, closed](AppUpdateCheckResult r) {
        if (guard) PageStack::push(guard, new AppUpdateScreen(std::move(r)), closed);
    });
}

AppUpdateScreen::AppUpdateScreen(AppUpdateCheckResult result, QWidget* parent) : QWidget(parent), result_(std::move(result)) {
    setObjectName(QStringLiteral("appUpdateScreen"));
    // A child widget fills itself with its palette's Window colour only when this is on; otherwise
    // whatever lies behind the page would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);
    build();
}

void AppUpdateScreen::build() {
    // A widget holds one layout at a time, so the old one must go before attachLayout installs the
    // next. The old content is deleted later, not now, because build() also runs inside the
    // clicked signal of a button that belongs to it. On the first call there is neither layout nor
    // content, and nothing is removed.
    delete layout();
    if (content_) content_->deleteLater();
    content_ = new QWidget(this);

    const bool current = result_.upToDate;
    auto* close = corvantaIconButton(LucideIcons::x, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, content_);
    close->setObjectName(QStringLiteral("appUpdateClose"));
    close->setEnabled(!busy_);
    connect(close, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 22).withBorder(QColor::fromRgba(CorvantaColors::line), 1), content_);
    auto* title = new CorvantaText(current ? QCoreApplication::translate("AppUpdateScreen", "Vous êtes à jour")
                                           : QCoreApplication::translate("AppUpdateScreen", "Vérification incomplète"),
                                   corvantaTitleFont(22, QFont::ExtraBold), QColor::fromRgba(CorvantaColors::indigo), card);
    title->setObjectName(QStringLiteral("appUpdateTitle"));
    // Used twice in the failed state, under the title and in the banner, so both give the same
    // reason. A result that is up to date may carry a message too, as the one from resultFor()
    // does, and then it is not shown.
    const QString failedLine = result_.message.value_or(QCoreApplication::translate("AppUpdateScreen", "Impossible de contacter l’App Store ou Google Play. Vérifiez votre connexion."));
    auto* subtitle = new CorvantaText(current ? QCoreApplication::translate("AppUpdateScreen", "Votre version correspond à celle publiée sur le store.")
                                              : failedLine,
                                      corvantaBodyFont(14), QColor::fromRgba(CorvantaColors::slate), card);
    const auto pill = [card](const QString& label, const QString& value, QRgb color, const QString& name) {
        auto* box = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(color, 0.10), 12), card);
        box->setObjectName(name);
        attachLayout(box, columnLayout({new CorvantaText(label, corvantaBodyFont(11), QColor::fromRgba(color), box),
                                        new CorvantaText(value, corvantaBodyFont(14, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), box)},
                                       2, {12, 8, 12, 8}));
        return box;
    };
    auto* mine = pill(QCoreApplication::translate("AppUpdateScreen", "Votre version"),
                      QStringLiteral("%1 (%2)").arg(result_.currentVersion).arg(result_.currentBuildNumber), CorvantaColors::slate,
                      QStringLiteral("appUpdateVersion"));
    // The result holds no published version number, so the value is a dash in both states and only
    // the label changes.
    auto* published = pill(current ? QCoreApplication::translate("AppUpdateScreen", "Version publiée") : QCoreApplication::translate("AppUpdateScreen", "Nouvelle version"),
                           QStringLiteral("—"), CorvantaColors::indigo, QStringLiteral("appUpdatePublished"));
    auto* source = new CorvantaText(QCoreApplication::translate("AppUpdateScreen", "Source : ") + sourceLabel(result_.source), corvantaBodyFont(12, QFont::DemiBold),
                                    QColor::fromRgba(CorvantaColors::slate), card);
    source->setObjectName(QStringLiteral("appUpdateSource"));
    attachLayout(card, columnLayout({corvantaIcon(current ? LucideIcons::circleCheck : LucideIcons::alertTriangle, 48,
                                                  QColor::fromRgba(current ? 0xFF10B981 : 0xFFF97316), card),
                                     title, subtitle, rowLayout({LayoutItem(mine, 1), LayoutItem(published, 1)}, 10), source},
                                    10, {20, 20, 20, 20}));
    auto* col = columnLayout({layoutItem(close, 0, Qt::AlignRight), card}, 14, {22, 12, 22, 22});
    if (!current) {
        auto* banner = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(0xFFFFF7ED), 14).withBorder(QColor::fromRgba(0xFFF97316), 1), content_);
        banner->setObjectName(QStringLiteral("appUpdateFailedBanner"));
        attachLayout(banner, columnLayout({new CorvantaText(QCoreApplication::translate("AppUpdateScreen", "Version serveur inaccessible"),
                                                            corvantaBodyFont(14, QFont::Bold), QColor::fromRgba(0xFFEA580C), banner),
                                           new CorvantaText(failedLine, corvantaBodyFont(12), QColor::fromRgba(CorvantaColors::slate), banner)},
                                          4, {14, 12, 14, 12}));
        col->addWidget(banner);
    }
    // Takes up the spare height, so the two buttons stay at the bottom however short the card is.
    col->addStretch(1);
    auto* primary = new CorvantaButton(busy_ ? QCoreApplication::translate("AppUpdateScreen", "Mise à jour en cours…")
                                             : current ? QCoreApplication::translate("AppUpdateScreen", "Vérifier sur le store")
                                                       : QCoreApplication::translate("AppUpdateScreen", "Réessayer la vérification"),
                                       CorvantaButton::Look::filled, QColor::fromRgba(CorvantaColors::indigo), content_);
    primary->setObjectName(QStringLiteral("appUpdatePrimary"));
    primary->setLeadingIcon(current ? LucideIcons::store : LucideIcons::refreshCw);
    primary->setMetrics(52, 16);
    primary->setBusy(busy_);
    connect(primary, &QPushButton::clicked, this, [this] { onPrimary(); });
    auto* dismiss = new CorvantaButton(QCoreApplication::translate("AppUpdateScreen", "Fermer"), CorvantaButton::Look::ghost, QColor::fromRgba(CorvantaColors::slate), content_);
    dismiss->setObjectName(QStringLiteral("appUpdateDismiss"));
    dismiss->setEnabled(!busy_);
    connect(dismiss, &QPushButton::clicked, this, [this] { PageStack::pop(this); });
    col->addWidget(primary);
    col->addWidget(dismiss);
    attachLayout(content_, col);
    attachLayout(this, columnLayout({content_}));
}

void AppUpdateScreen::onPrimary() {
    if (busy_) return;
    // A failed check is repeated from the same page object: it takes over the new result and
    // rebuilds, so title, icon, banner and button follow the answer.
    if (!result_.upToDate) {
        // A new check replaces this page.
        QPointer<AppUpdateScreen> self(this);
        AppUpdateService::instance().checkForUpdate(this, [self](AppUpdateCheckResult r) {
            if (!self) return;
            self->result_ = std::move(r);
            self->build();
        });
        return;
    }
    // Turns away a second press that arrives while the opener runs. The call is synchronous, so
    // the flag is cleared as soon as it returns.
    busy_ = true;
    build();
    const QUrl url(result_.storeUrl);
    // An empty storeUrl gives an invalid QUrl and opens nothing, and an empty std::function would
    // throw if called, hence both tests. The opener's answer is not used.
    if (url.isValid() && urlOpener()) urlOpener()(url);
    busy_ = false;
    build();
}
