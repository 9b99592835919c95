/*
 * Builds a profile card that leads to the mobile app's store pages and download page, unless a
 * stored preference says it was dismissed. The constructor reads that preference once and then
 * either hides the empty widget or builds the whole card. A click works out its address at that
 * moment and passes it to one opener shared by the whole process. The "already installed" button
 * stores the preference and hides the card, so sections created later start hidden.
 */
#include "app/pages/profile/companion_install_profile_section.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "core/config/env_config.h"
#include "core/prefs/preferences.h"
#include "services/api/api_service.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// The last return has no key test: it answers "already" and also any key not matched above, so a
// misspelt key shows the "already installed" text. Each sentence stays a literal inside its
// translate call because Qt's lupdate collects only literals.
QString companionText(const char* key) {
    const QString k = QLatin1String(key);
    if (k == u"section") return QCoreApplication::translate("CompanionInstallProfileSection", "Application Mobile");
    if (k == u"title")
        return QCoreApplication::translate("CompanionInstallProfileSection", "Installez Corvanta Mobile");
    if (k == u"subtitle")
        return QCoreApplication::translate("CompanionInstallProfileSection", "Caisse et alertes dans votre poche — synchronisées avec le cloud. Téléchargez sur l’App Store ou Google Play.");
    if (k == u"ios") return QCoreApplication::translate("CompanionInstallProfileSection", "Ouvrir l’App Store");
    if (k == u"android") return QCoreApplication::translate("CompanionInstallProfileSection", "Ouvrir Google Play");
    if (k == u"all_options")
        return QCoreApplication::translate("CompanionInstallProfileSection", "Page téléchargement complète");
    return QCoreApplication::translate("CompanionInstallProfileSection", "J’ai déjà l’app mobile installée sur mon téléphone");
}

QUrl companionSetting(const char* key, const char* fallback) {
    const auto v = EnvConfig::read(QLatin1String(key));
    // A setting that is missing or holds only blanks gives way to the fallback, and blanks around
    // a real value are cut before the QUrl is made. The fallback is read as Latin-1, so keep it to
    // those characters.
    return QUrl(v && !v->trimmed().isEmpty() ? v->trimmed() : QString::fromLatin1(fallback));
}

void companionOpen(const QUrl& url) {
    // Calling an empty std::function would throw, so an opener that was cleared makes the click do
    // nothing. The opener's answer is dropped on purpose, with no message on failure.
    if (auto& open = CompanionInstallProfileSection::urlOpener()) (void)open(url);
}
} // namespace

CompanionInstallProfileSection::CompanionInstallProfileSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("companionInstallSection"));
    // Read once per creation: hidden from the first frame when dismissed.
    if (!shouldShow()) {
        // An explicit hide is needed because Qt shows a child together with its parent unless the
        // child was hidden itself. Since build is skipped, this widget has no layout or children,
        // and calling show on it later would give an empty area.
        hide();
        return;
    }
    build();
}

bool CompanionInstallProfileSection::shouldShow() {
    // With no stored value the answer is true, so a new installation sees the card.
    return !Preferences::instance().getBool(dismissedKey).value_or(false);
}

// Only the preference changes here; a section already on screen stays visible until its caller
// hides it.
void CompanionInstallProfileSection::markAlreadyInstalled() { Preferences::instance().setBool(dismissedKey, true); }

QUrl CompanionInstallProfileSection::appStoreUrl() {
    return companionSetting("COMPANION_APP_STORE_URL", "https://apps.apple.com/app/corvanta-mobile/id6443000000");
}

QUrl CompanionInstallProfileSection::googlePlayUrl() {
    return companionSetting("COMPANION_GOOGLE_PLAY_URL", "https://play.google.com/store/apps/details?id=com.corvanta.mobile");
}

QUrl CompanionInstallProfileSection::downloadPageUrl() {
    // The path is appended as plain text and brings its own leading slash, so a base address
    // ending in a slash would produce two.
    return QUrl(ApiService::baseUrl() + QStringLiteral("/download/index.php"));
}

// The reference gives access to the static itself, so assigning to it replaces the opener for
// every section until it is assigned again. The default is created on the first call.
CompanionInstallProfileSection::UrlOpener& CompanionInstallProfileSection::urlOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// Runs once, from the constructor. A second call would add another set of widgets, and Qt refuses
// a second layout on the same widget.
void CompanionInstallProfileSection::build() {
    using R = CorvantaRole;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    auto* headRow = new QHBoxLayout;
    headRow->setSpacing(CorvantaSpace::sm);
    headRow->addWidget(corvantaIcon(LucideIcons::smartphone, 16, QColor(R::accent), this));
    auto* heading = new QLabel(companionText("section"), this);
    heading->setFont(corvantaTitleFont(CorvantaFontSize::headline, QFont::ExtraBold));
    headRow->addWidget(heading, 1);
    col->addLayout(headRow);
    auto* card = new CorvantaBox(CorvantaDecoration::filled(QColor(R::accentSoft), 18).withBorder(QColor(R::accent), 1), this);
    auto* cc = new QVBoxLayout(card);
    cc->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::md);
    cc->setSpacing(CorvantaSpace::smPlus);
    auto* title = new QLabel(companionText("title"), card);
    title->setFont(corvantaTitleFont(CorvantaFontSize::lead, QFont::ExtraBold));
    auto* sub = new QLabel(companionText("subtitle"), card);
    sub->setWordWrap(true);
    sub->setFont(corvantaBodyFont(CorvantaFontSize::caption));
    sub->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(R::textMuted).name()));
    cc->addWidget(title);
    cc->addWidget(sub);
    // Makes one store button and appends it to the card, so the order of the calls is the order on
    // screen. The button is also the context of its connection, which ends with it.
    const auto button = [card, cc](const QString& name, char32_t icon, const QString& text, std::function<void()> run) {
        (void)icon;
        auto* b = new QPushButton(text + QStringLiteral("  ›"), card);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(44);
        // The @ names go through themed, while %1 and %2 are filled by arg afterwards. The colours
        // are written into the style sheet as text, as they are when this line runs.
        b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: @white; border: 1px solid %1; border-radius: @radius.pill;"
                                        " text-align: left; padding: 0 @space.mdPlus; font-weight: 700; color: %2; }"))
                             .arg(QColor(CorvantaColors::line).name(), QColor(R::textPrimary).name()));
        QObject::connect(b, &QPushButton::clicked, b, std::move(run));
        cc->addWidget(b);
    };
    // The lambda calls appStoreUrl on the click, not while building, so a setting is read anew
    // each time the button is used.
    button(QStringLiteral("companionAppStore"), LucideIcons::apple, companionText("ios"), [] { companionOpen(appStoreUrl()); });
    button(QStringLiteral("companionGooglePlay"), LucideIcons::smartphone, companionText("android"),
           [] { companionOpen(googlePlayUrl()); });
    auto* all = new QPushButton(companionText("all_options"), card);
    all->setObjectName(QStringLiteral("companionDownloadPage"));
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-weight: 700; }").arg(QColor(R::accent).name()));
    connect(all, &QPushButton::clicked, this, [] { companionOpen(downloadPageUrl()); });
    cc->addWidget(all, 0, Qt::AlignLeft);
    auto* already = new QPushButton(companionText("already"), card);
    already->setObjectName(QStringLiteral("companionAlreadyInstalled"));
    already->setFlat(true);
    already->setCursor(Qt::PointingHandCursor);
    already->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; }").arg(QColor(R::textMuted).name()));
    connect(already, &QPushButton::clicked, this, [this] {
        // The preference is written before hiding, so a section created from then on is hidden
        // too. The card is only hidden, not deleted, while its own button's signal is still
        // running.
        markAlreadyInstalled();
        hide();
    });
    cc->addWidget(already, 0, Qt::AlignHCenter);
    col->addWidget(card);
}
