/*
 * Shows the help page: a hero, a chip row for support and mail, a video card and questions that
 * unfold on a press. The constructor hands the fixed texts to RecordPage, adds the chips once and
 * keeps the widget from buildFaq in faq_. On a language change, changeEvent swaps that widget for
 * a newly built one, because its texts are translated while it is built. The questions sit in a
 * static table as French sources, and registerHelpScreens ties the page to its route.
 */
#include "app/pages/help/help_screen.h"

#include "app/kit/chip.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "core/config/env_config.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>

namespace {

struct HelpFaqEntry {
    const char* question; // French sources, translated where shown
    const char* answer;
};

// The macro only marks each text for extraction and leaves the literal as it is. buildFaq looks it
// up under the same "HelpScreen" context, and with another context there the French source would
// show. The order here is the order on screen and also sets the object names: the third entry
// becomes helpFaq2 and helpFaqAnswer2, so an entry inserted above it shifts both.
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

} // namespace

// Returns a reference to one static function, so assigning to it changes the opener for every help
// page in the process. It may be set empty; the mail chip then does nothing.
std::function<bool(const QUrl&)>& HelpScreen::urlOpener() {
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// The fallback applies only when the read gives no value at all. Nothing is cached here, so each
// call reads the setting again.
QString HelpScreen::supportEmail() {
    return EnvConfig::read(QStringLiteral("SUPPORT_EMAIL")).value_or(QStringLiteral("support@corvanta.app"));
}

// The lambda runs at once, before the base is constructed, so it captures nothing and must not
// touch members.
HelpScreen::HelpScreen() : RecordPage([] {
    Setup s;
    s.name = QStringLiteral("helpScreen");
    s.fallbackTitle = Tr3("HelpScreen", "Aide & FAQ");
    s.heroTitle = Tr3("HelpScreen", "Besoin d'aide ?");
    s.heroSubtitle = Tr3("HelpScreen", "Consultez la FAQ ou contactez notre équipe support.");
    s.heroColors = {CorvantaPalette::indigo600, CorvantaPalette::indigo500, CorvantaPalette::violet600};
    s.sectionTitle = {}; // the questions carry their own heading
    return s;
}()) {
    auto* support = new KitChip(Tr3("HelpScreen", "Support"), [this] { ScreenRegistry::open(this, Routes::supportPage); });
    support->setObjectName(QStringLiteral("helpSupportLink"));
    support->setIcon(LucideIcons::lifeBuoy);
    // The address and the opener are looked up on the press, not when the chip is built.
    auto* email = new KitChip(Tr3("HelpScreen", "Email"), [] {
        if (urlOpener()) urlOpener()(QUrl(QStringLiteral("mailto:") + supportEmail()));
    });
    email->setObjectName(QStringLiteral("helpEmailLink"));
    email->setIcon(LucideIcons::mail);
    addChipRow(new KitChipRow({support, email}));
    faq_ = buildFaq();
    setContent(faq_);
}

QString HelpScreen::recordTitle() const { return Tr3("HelpScreen", "Aide & FAQ").text(); }

void HelpScreen::changeEvent(QEvent* e) {
    RecordPage::changeEvent(e);
    if (e->type() != QEvent::LanguageChange || !faq_) return;
    // The questions and the video card follow the interface language; the chips and hero do so themselves.
    QWidget* old = faq_;
    // The new content is set before the old is dropped, and the old pointer is used after
    // setContent, so setContent must leave the replaced widget alive. Answers that were open come
    // back folded.
    faq_ = buildFaq();
    setContent(faq_);
    old->setParent(nullptr); // out of the page at once, gone once this event is over
    old->deleteLater();
    reload(); // nothing to read: the bar takes the title in the new language

}

// Returns a tree without a parent; the caller has to pass it to setContent, as both callers do.
QWidget* HelpScreen::buildFaq() {
    using R = CorvantaRole;
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("helpFaq"));
    auto* col = columnLayout({}, CorvantaSpace::mdPlus, {0, CorvantaSpace::md, 0, 0});
    host->setLayout(col);
    col->addWidget(new TutorialVideoSection(Tr3("HelpScreen", "Découvrez Corvanta en vidéo avant de consulter la FAQ."), false));
    col->addWidget(new CorvantaText(QCoreApplication::translate("HelpScreen", "Questions fréquentes"), CorvantaType::font(TypeStyle::title3),
                                    R::color(R::textPrimary)));
    int i = 0;
    for (const HelpFaqEntry& e : kHelpFaq) {
        auto* tile = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::hero).withBorder(R::color(R::borderSubtle), 1));
        // Only the head takes the press, so a click on an open answer does not fold it.
        auto* head = new CorvantaTapBox(CorvantaDecoration{}, tile);
        head->setObjectName(QStringLiteral("helpFaq%1").arg(i));
        head->setCursor(Qt::PointingHandCursor);
        head->setFocusPolicy(Qt::StrongFocus);
        auto* question = new CorvantaText(QCoreApplication::translate("HelpScreen", e.question), CorvantaType::font(TypeStyle::headline),
                                          R::color(R::textPrimary), head);
        auto* chevron = corvantaIcon(LucideIcons::chevronDown, 18, R::color(R::textMuted), head);
        // The stretch of 1 gives the question all spare width and keeps the chevron at the right
        // edge.
        attachLayout(head, rowLayout({layoutItem(question, 1), chevron}, CorvantaSpace::sm,
                                     {CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus}));
        auto* answer = new CorvantaText(QCoreApplication::translate("HelpScreen", e.answer), CorvantaType::font(TypeStyle::label),
                                        R::color(R::textMuted), tile);
        answer->setObjectName(QStringLiteral("helpFaqAnswer%1").arg(i));
        answer->setLineHeight(1.45);
        QWidget* answerBox = layoutHost(columnLayout({answer}, 0, {CorvantaSpace::lg, 0, CorvantaSpace::lg, CorvantaSpace::mdPlus}), tile);
        answerBox->hide();
        attachLayout(tile, columnLayout({head, answerBox}));
        // The icon is chosen after the toggle: a first press shows the answer, isVisible turns
        // true and the chevron points up. isVisible also needs visible parents, so the toggle
        // relies on the page being on screen. With answerBox as context, the connection ends when
        // that box is destroyed.
        connect(head, &CorvantaTapBox::clicked, answerBox, [answerBox, chevron] {
            answerBox->setVisible(!answerBox->isVisible());
            setCorvantaIcon(chevron, answerBox->isVisible() ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18, R::color(R::textMuted));
        });
        col->addWidget(tile);
        ++i;
    }
    return host;
}

// Each call pushes a new page. The page's optional result is dropped, and closed may be empty.
void HelpScreen::open(QWidget* from, std::function<void()> closed) {
    DetailPageBase::push(from, new HelpScreen, [closed = std::move(closed)](std::optional<bool>) {
        if (closed) closed();
    });
}

void registerHelpScreens() {
    ScreenRegistry::route(Routes::help, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              // The route always reports no result, since the help page has none
                              // to give; done may be empty too.
                              HelpScreen::open(from, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
