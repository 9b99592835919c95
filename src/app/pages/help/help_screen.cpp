#include "app/pages/help/help_screen.h"

#include "app/kit/page_stack.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"
#include "core/config/env_config.h"
#include "l10n/app_localizations.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

namespace {

struct HelpFaqEntry {
    const char16_t* qEn;
    const char16_t* qFr;
    const char16_t* qTr;
    const char16_t* aEn;
    const char16_t* aFr;
    const char16_t* aTr;
};

const HelpFaqEntry kHelpFaq[] = {
    {u"Is Corvanta suitable for my pharmacy or shop?", u"Corvanta convient-il à ma pharmacie ou ma boutique ?",
     u"Corvanta eczanem veya mağazam için uygun mu?",
     u"Yes. Corvanta covers retail, pharmacy, wholesale, restaurant and services — with POS, stock, invoicing and reports.",
     u"Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.",
     u"Evet. Corvanta, POS, stok, faturalama ve raporlarla perakende, eczane, toptan satış, restoran ve hizmetleri kapsar."},
    {u"Is the mobile app included?", u"L'application mobile est-elle incluse ?", u"Mobil uygulama dahil mi?",
     u"Yes. The iOS and Android app syncs with the web in real time on all plans.",
     u"Oui. L'app iOS et Android est synchronisée avec le web en temps réel pour tous les plans.",
     u"Evet. iOS ve Android uygulaması tüm planlarda web ile gerçek zamanlı olarak senkronize edilir."},
    {u"What happens if the internet goes down in store?", u"Que se passe-t-il si internet coupe en magasin ?",
     u"Mağazada internet kesilirse ne olur?", u"Offline mode lets you keep selling. Data syncs when the network returns.",
     u"Le mode hors ligne permet de continuer à vendre. Les données se synchronisent au retour du réseau.",
     u"Çevrimdışı mod satış yapmaya devam etmenizi sağlar. Ağ geri döndüğünde veriler senkronize edilir."},
    {u"How do I create a sales return?", u"Comment créer un retour vente ?", u"Satış iadesi nasıl oluşturulur?",
     u"Open a completed sale detail, then \"Record a return\". Stock is credited automatically.",
     u"Ouvrez le détail d'une vente terminée, puis « Enregistrer un retour ». Le stock est recrédité automatiquement.",
     u"Tamamlanmış bir satış detayını açın ve ardından \"İadeyi kaydedin\". Stok otomatik olarak kredilendirilir."},
    {u"How do I place a supplier order?", u"Comment passer une commande fournisseur ?", u"Tedarikçi siparişini nasıl verebilirim?",
     u"Menu Purchases → New order: choose the supplier, add products and confirm.",
     u"Menu Achats → Nouvelle commande : choisissez le fournisseur, ajoutez les produits et validez.",
     u"Menü Satın Almalar → Yeni sipariş: tedarikçiyi seçin, ürünleri ekleyin ve onaylayın."},
    {u"Is my data secure?", u"Mes données sont-elles sécurisées ?", u"Verilerim güvende mi?",
     u"HTTPS, role-based access, controlled sessions and activity log. Contact support for details.",
     u"HTTPS, accès par rôles, sessions contrôlées et journal d'activité. Contactez le support pour plus de détails.",
     u"HTTPS, rol tabanlı erişim, kontrollü oturumlar ve etkinlik günlüğü. Ayrıntılar için desteğe başvurun."},
};

CorvantaTapBox* helpQuickLink(const QString& name, char32_t icon, const QString& label, QWidget* parent) {
    auto* chip = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(QColor::fromRgba(CorvantaColors::line), 1), parent);
    chip->setObjectName(name);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFocusPolicy(Qt::StrongFocus);
    auto* text = new CorvantaText(label, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), chip);
    text->setObjectName(name + QStringLiteral("Label"));
    attachLayout(chip, rowLayout({corvantaIcon(icon, 18, QColor::fromRgba(CorvantaColors::indigo), chip), text}, 8, {14, 10, 14, 10}));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

} // namespace

std::function<bool(const QUrl&)>& HelpScreen::urlOpener() {
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString HelpScreen::supportEmail() {
    return EnvConfig::read(QStringLiteral("SUPPORT_EMAIL")).value_or(QStringLiteral("support@corvanta.app"));
}

HelpScreen::HelpScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("helpScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);
    build();
}

void HelpScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) build();
    QWidget::changeEvent(e);
}

void HelpScreen::build() {
    delete layout();
    if (content_) content_->deleteLater();
    content_ = new QWidget(this);
    const auto t = [](QStringView en, QStringView fr, QStringView tr) { return AppLocalizations::text(en, fr, tr); };

    auto* bar = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 0), content_);
    bar->setFixedHeight(56);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, bar);
    back->setObjectName(QStringLiteral("helpBack"));
    auto* title = new CorvantaText(t(u"Help & FAQ", u"Aide & FAQ", u"Yardım ve SSS"), corvantaTitleFont(CorvantaFontSize::figure), QColor::fromRgba(CorvantaColors::ink), bar);
    title->setObjectName(QStringLiteral("helpTitle"));
    attachLayout(bar, rowLayout({back, layoutItem(title, 1, Qt::AlignVCenter)}, 8, {8, 8, 16, 8}));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });

    auto* scroll = new QScrollArea(content_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    corvantaStyleScrollBars(scroll);
    auto* inner = new QWidget(scroll);
    auto* col = columnLayout({}, 14, {16, 8, 16, 32});
    inner->setLayout(col);
    scroll->setWidget(inner);

    col->addWidget(new CorvantaPremiumHero(t(u"Need help?", u"Besoin d'aide ?", u"Yardıma mı ihtiyacınız var?"),
                                           t(u"Browse the FAQ or contact our support team.", u"Consultez la FAQ ou contactez notre équipe support.",
                                             u"SSS'a göz atın veya destek ekibimizle iletişime geçin."),
                                           CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::indigo500, CorvantaPalette::violet600}), {}, 0, {}, inner));
    auto* support = helpQuickLink(QStringLiteral("helpSupportLink"), LucideIcons::lifeBuoy, t(u"Support", u"Support", u"Destek"), inner);
    auto* email = helpQuickLink(QStringLiteral("helpEmailLink"), LucideIcons::mail, t(u"Email", u"Email", u"E-posta"), inner);
    connect(support, &CorvantaTapBox::clicked, this, [this] { ScreenRegistry::open(this, Routes::supportPage); });
    connect(email, &CorvantaTapBox::clicked, this, [] {
        if (urlOpener()) urlOpener()(QUrl(QStringLiteral("mailto:") + supportEmail()));
    });
    col->addLayout(rowLayout({support, email, layoutStretch()}, 8));
    col->addWidget(new TutorialVideoSection({u"Discover Corvanta in video before reading the FAQ.",
                                             u"Découvrez Corvanta en vidéo avant de consulter la FAQ.",
                                             u"SSS'yi okumadan önce Corvanta'yı videoda keşfedin."},
                                            false, inner));
    col->addWidget(new CorvantaText(t(u"Frequently asked questions", u"Questions fréquentes", u"Sık sorulan sorular"),
                                    corvantaTitleFont(CorvantaFontSize::figure), QColor::fromRgba(CorvantaColors::ink), inner));
    int i = 0;
    for (const HelpFaqEntry& e : kHelpFaq) {
        auto* tile = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 18).withBorder(QColor::fromRgba(CorvantaColors::line), 1), inner);
        auto* head = new CorvantaTapBox(CorvantaDecoration{}, tile);
        head->setObjectName(QStringLiteral("helpFaq%1").arg(i));
        head->setCursor(Qt::PointingHandCursor);
        head->setFocusPolicy(Qt::StrongFocus);
        auto* question = new CorvantaText(t(e.qEn, e.qFr, e.qTr), corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), head);
        auto* chevron = corvantaIcon(LucideIcons::chevronDown, 18, QColor::fromRgba(CorvantaColors::slate), head);
        attachLayout(head, rowLayout({layoutItem(question, 1), chevron}, 8, {16, 14, 16, 14}));
        auto* answer = new CorvantaText(t(e.aEn, e.aFr, e.aTr), corvantaBodyFont(CorvantaFontSize::label), CorvantaPalette::color(CorvantaPalette::slate500), tile);
        answer->setObjectName(QStringLiteral("helpFaqAnswer%1").arg(i));
        answer->setLineHeight(1.45);
        QWidget* answerBox = layoutHost(columnLayout({answer}, 0, {16, 0, 16, 14}), tile);
        answerBox->hide();
        attachLayout(tile, columnLayout({head, answerBox}));
        connect(head, &CorvantaTapBox::clicked, answerBox, [answerBox, chevron] {
            answerBox->setVisible(!answerBox->isVisible());
            setCorvantaIcon(chevron, answerBox->isVisible() ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18,
                            QColor::fromRgba(CorvantaColors::slate));
        });
        col->addWidget(tile);
        ++i;
    }
    col->addStretch(1);
    attachLayout(content_, columnLayout({bar, layoutItem(scroll, 1)}));
    attachLayout(this, columnLayout({content_}));
}

void HelpScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new HelpScreen, std::move(closed));
}

void registerHelpScreens() {
    ScreenRegistry::route(Routes::help, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              HelpScreen::open(from, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
