#include "app/lifecycle/app_update_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"

#include <QDesktopServices>
#include <QPointer>
#include <QToolButton>

std::function<bool(const QUrl&)>& AppUpdateScreen::urlOpener() {
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString AppUpdateScreen::sourceLabel(AppUpdateSource source) {
    switch (source) {
    case AppUpdateSource::appStore: return QStringLiteral("App Store (Apple)");
    case AppUpdateSource::googlePlay: return QStringLiteral("Google Play");
    case AppUpdateSource::none: break;
    }
    return AppLocalizations::text(u"Store", u"Store", u"Mağaza");
}

void AppUpdateScreen::open(QWidget* from, std::function<void()> closed) {
    QPointer<QWidget> guard(from);
    AppUpdateService::instance().checkForUpdate(from, [guard, closed](AppUpdateCheckResult r) {
        if (guard) PageStack::push(guard, new AppUpdateScreen(std::move(r)), closed);
    });
}

AppUpdateScreen::AppUpdateScreen(AppUpdateCheckResult result, QWidget* parent) : QWidget(parent), result_(std::move(result)) {
    setObjectName(QStringLiteral("appUpdateScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);
    build();
}

void AppUpdateScreen::build() {
    delete layout();
    if (content_) content_->deleteLater();
    content_ = new QWidget(this);
    const auto t = [](QStringView en, QStringView fr, QStringView tr) { return AppLocalizations::text(en, fr, tr); };
    const bool current = result_.upToDate;
    auto* close = corvantaIconButton(LucideIcons::x, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, content_);
    close->setObjectName(QStringLiteral("appUpdateClose"));
    close->setEnabled(!busy_);
    connect(close, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 22).withBorder(QColor::fromRgba(CorvantaColors::line), 1), content_);
    auto* title = new CorvantaText(current ? t(u"You're up to date", u"Vous êtes à jour", u"Güncelsin")
                                           : t(u"Check incomplete", u"Vérification incomplète", u"Eksik kontrol edin"),
                                   corvantaTitleFont(22, QFont::ExtraBold), QColor::fromRgba(CorvantaColors::indigo), card);
    title->setObjectName(QStringLiteral("appUpdateTitle"));
    const QString failedLine = result_.message.value_or(t(u"Unable to reach the App Store or Google Play. Check your connection.",
                                                          u"Impossible de contacter l’App Store ou Google Play. Vérifiez votre connexion.",
                                                          u"App Store veya Google Play'e erişilemiyor. Bağlantınızı kontrol edin."));
    auto* subtitle = new CorvantaText(current ? t(u"Your version matches the one published on the store.", u"Votre version correspond à celle publiée sur le store.",
                                                  u"Sürümünüz mağazada yayınlanan sürümle eşleşiyor.")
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
    auto* mine = pill(t(u"Your version", u"Votre version", u"Sürümünüz"),
                      QStringLiteral("%1 (%2)").arg(result_.currentVersion).arg(result_.currentBuildNumber), CorvantaColors::slate,
                      QStringLiteral("appUpdateVersion"));
    auto* published = pill(current ? t(u"Published version", u"Version publiée", u"Yayınlanan sürüm") : t(u"New version", u"Nouvelle version", u"Yeni sürüm"),
                           QStringLiteral("—"), CorvantaColors::indigo, QStringLiteral("appUpdatePublished"));
    auto* source = new CorvantaText(t(u"Source: ", u"Source : ", u"Kaynak: ") + sourceLabel(result_.source), corvantaBodyFont(12, QFont::DemiBold),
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
        attachLayout(banner, columnLayout({new CorvantaText(t(u"Server version unreachable", u"Version serveur inaccessible", u"Sunucu sürümüne erişilemiyor"),
                                                            corvantaBodyFont(14, QFont::Bold), QColor::fromRgba(0xFFEA580C), banner),
                                           new CorvantaText(failedLine, corvantaBodyFont(12), QColor::fromRgba(CorvantaColors::slate), banner)},
                                          4, {14, 12, 14, 12}));
        col->addWidget(banner);
    }
    col->addStretch(1);
    auto* primary = new CorvantaButton(busy_ ? t(u"Updating…", u"Mise à jour en cours…", u"Güncelleniyor…")
                                             : current ? t(u"Check on the store", u"Vérifier sur le store", u"Mağazayı kontrol edin")
                                                       : t(u"Retry check", u"Réessayer la vérification", u"Kontrolü yeniden dene"),
                                       CorvantaButton::Look::filled, QColor::fromRgba(CorvantaColors::indigo), content_);
    primary->setObjectName(QStringLiteral("appUpdatePrimary"));
    primary->setLeadingIcon(current ? LucideIcons::store : LucideIcons::refreshCw);
    primary->setMetrics(52, 16);
    primary->setBusy(busy_);
    connect(primary, &QPushButton::clicked, this, [this] { onPrimary(); });
    auto* dismiss = new CorvantaButton(t(u"Close", u"Fermer", u"Kapat"), CorvantaButton::Look::ghost, QColor::fromRgba(CorvantaColors::slate), content_);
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
    busy_ = true;
    build();
    const QUrl url(result_.storeUrl);
    if (url.isValid() && urlOpener()) urlOpener()(url);
    busy_ = false;
    build();
}
