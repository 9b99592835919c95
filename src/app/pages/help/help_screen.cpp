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

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QCoreApplication>

namespace {

struct HelpFaqEntry {
    const char* question; // French sources, translated where shown
    const char* answer;
};

const HelpFaqEntry kHelpFaq[] = {
    {QT_TRANSLATE_NOOP("HelpScreen", "Corvanta convient-il à ma pharmacie ou ma boutique ?"),
     QT_TRANSLATE_NOOP("HelpScreen", "Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.")},
    {QT_TRANSLATE_NOOP("HelpScreen", "L'application mobile est-elle incluse ?"),
     QT_TRANSLATE_NOOP("HelpScreen", "Oui. L'app iOS et Android est synchronisée avec le web en temps réel pour tous les plans.")},
    {QT_TRANSLATE_NOOP("HelpScreen", "Que se passe-t-il si internet coupe en magasin ?"),
     QT_TRANSLATE_NOOP("HelpScreen", "Le mode hors ligne permet de continuer à vendre. Les données se synchronisent au retour du réseau.")},
    {QT_TRANSLATE_NOOP("HelpScreen", "Comment créer un retour vente ?"),
     QT_TRANSLATE_NOOP("HelpScreen", "Ouvrez le détail d'une vente terminée, puis « Enregistrer un retour ». Le stock est recrédité automatiquement.")},
    {QT_TRANSLATE_NOOP("HelpScreen", "Comment passer une commande fournisseur ?"),
     QT_TRANSLATE_NOOP("HelpScreen", "Menu Achats → Nouvelle commande : choisissez le fournisseur, ajoutez les produits et validez.")},
    {QT_TRANSLATE_NOOP("HelpScreen", "Mes données sont-elles sécurisées ?"),
     QT_TRANSLATE_NOOP("HelpScreen", "HTTPS, accès par rôles, sessions contrôlées et journal d'activité. Contactez le support pour plus de détails.")},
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


    auto* bar = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 0), content_);
    bar->setFixedHeight(56);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, bar);
    back->setObjectName(QStringLiteral("helpBack"));
    auto* title = new CorvantaText(QCoreApplication::translate("HelpScreen", "Aide & FAQ"), corvantaTitleFont(CorvantaFontSize::figure), QColor::fromRgba(CorvantaColors::ink), bar);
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

    col->addWidget(new CorvantaPremiumHero(QCoreApplication::translate("HelpScreen", "Besoin d'aide ?"),
                                           QCoreApplication::translate("HelpScreen", "Consultez la FAQ ou contactez notre équipe support."),
                                           CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::indigo500, CorvantaPalette::violet600}), {}, 0, {}, inner));
    auto* support = helpQuickLink(QStringLiteral("helpSupportLink"), LucideIcons::lifeBuoy, QCoreApplication::translate("HelpScreen", "Support"), inner);
    auto* email = helpQuickLink(QStringLiteral("helpEmailLink"), LucideIcons::mail, QCoreApplication::translate("HelpScreen", "Email"), inner);
    connect(support, &CorvantaTapBox::clicked, this, [this] { ScreenRegistry::open(this, Routes::supportPage); });
    connect(email, &CorvantaTapBox::clicked, this, [] {
        if (urlOpener()) urlOpener()(QUrl(QStringLiteral("mailto:") + supportEmail()));
    });
    col->addLayout(rowLayout({support, email, layoutStretch()}, 8));
    col->addWidget(new TutorialVideoSection(Tr3("HelpScreen", "Découvrez Corvanta en vidéo avant de consulter la FAQ."),
                                            false, inner));
    col->addWidget(new CorvantaText(QCoreApplication::translate("HelpScreen", "Questions fréquentes"),
                                    corvantaTitleFont(CorvantaFontSize::figure), QColor::fromRgba(CorvantaColors::ink), inner));
    int i = 0;
    for (const HelpFaqEntry& e : kHelpFaq) {
        auto* tile = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 18).withBorder(QColor::fromRgba(CorvantaColors::line), 1), inner);
        auto* head = new CorvantaTapBox(CorvantaDecoration{}, tile);
        head->setObjectName(QStringLiteral("helpFaq%1").arg(i));
        head->setCursor(Qt::PointingHandCursor);
        head->setFocusPolicy(Qt::StrongFocus);
        auto* question = new CorvantaText(QCoreApplication::translate("HelpScreen", e.question), corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), head);
        auto* chevron = corvantaIcon(LucideIcons::chevronDown, 18, QColor::fromRgba(CorvantaColors::slate), head);
        attachLayout(head, rowLayout({layoutItem(question, 1), chevron}, 8, {16, 14, 16, 14}));
        auto* answer = new CorvantaText(QCoreApplication::translate("HelpScreen", e.answer), corvantaBodyFont(CorvantaFontSize::label), CorvantaPalette::color(CorvantaPalette::slate500), tile);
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
