// Builds the kit's main components at the three width classes in the three
// languages and saves screenshots for review.
#include "kit_test_support.h"

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_search_bar.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_text_controller.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/layout_builders.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QScrollArea>

namespace {
QString t(const char16_t* en, const char16_t* fr, const char16_t* tr) { return AppLocalizations::text(en, fr, tr); }

QWidget* galleryBody(QObject* owner) {
    auto* col = columnLayout({}, 14);
    col->addWidget(new CorvantaSearchBar(false, true));
    col->addWidget(new CorvantaPremiumCard(t(u"Main warehouse", u"Entrepôt principal", u"Ana depo"),
                                           t(u"12 bins · 3 400 items", u"12 emplacements · 3 400 articles", u"12 raf · 3 400 ürün"),
                                           new CorvantaIconAvatar(0xE3E4, QColor(0x4F46E5)), nullptr,
                                           {new CorvantaBadge(t(u"Active", u"Actif", u"Aktif"), QColor(0x10B981)),
                                            new CorvantaBadge("Paris", QColor(0x64748B), QColor(0xF1F5F9))},
                                           [] {}));
    CorvantaSelectFieldBase::Look look;
    look.label = t(u"Shop", u"Boutique", u"Mağaza");
    look.icon = 0xE3E4;
    look.required = true;
    auto* select = new CorvantaSelectField<int>(look, {{1, "Paris Centre", "75001", 0}, {2, "Lyon Part-Dieu", "69003", 0}}, 1, {});
    CorvantaDateField::Look dl;
    dl.label = t(u"Expected delivery", u"Livraison prévue", u"Beklenen teslimat");
    auto* date = new CorvantaDateField(dl, "2026-01-05", {});
    col->addWidget(new AdaptiveRowColumn({select, date}, 560, 10));
    auto* ctrl = new CorvantaTextController("Corvanta Café", owner);
    col->addWidget(new EntityFormSectionHeader(t(u"Identity", u"Identité", u"Kimlik"), t(u"Name and contact", u"Nom et contact", u"Ad ve iletişim"), 0xE19F));
    col->addWidget(new CorvantaFormField(ctrl, t(u"Trade name", u"Nom commercial", u"Ticari ad"), {}, std::nullopt, 1, true));
    col->addWidget(new EntityDecoratedField(new QLineEdit, entityInputDecoration(t(u"E-mail", u"E-mail", u"E-posta"), "contact@corvanta.test", 0xE0CC)));
    col->addWidget(new EntityFormCollapsible(t(u"More details", u"Plus de détails", u"Daha fazla ayrıntı"), t(u"Notes, tags", u"Notes, étiquettes", u"Notlar, etiketler"), true, {},
                                             new CorvantaFormField(new CorvantaTextController({}, owner), t(u"Notes", u"Notes", u"Notlar"), {}, std::nullopt, 2),
                                             0xE0CC));
    col->addWidget(new CorvantaFeatureActionCard(0xE412, t(u"Smart insights", u"Analyses intelligentes", u"Akıllı analizler"),
                                                 t(u"A summary of the week in one tap.", u"Le résumé de la semaine en un geste.", u"Haftanın özeti tek dokunuşla."),
                                                 t(u"Generate", u"Générer", u"Oluştur"), [] {}, false, CorvantaGradient::indigo()));
    col->addWidget(new AdaptiveButtonBar({new CorvantaButton(t(u"Cancel", u"Annuler", u"İptal"), CorvantaButton::Look::outlined, QColor(0x334155)),
                                          new CorvantaButton(t(u"Save", u"Enregistrer", u"Kaydet"), CorvantaButton::Look::filled, QColor(0x4F46E5))},
                                         520, 10));
    return layoutHost(col);
}

void openLogout(QWidget* page) { confirmCorvantaLogout(page, nullptr); }
void openNotification(QWidget* page) {
    showCorvantaNotificationDetailSheet(page, 0xE129, CorvantaGradient::indigo(),
                                        QJsonObject{{"title", t(u"Low stock: Espresso beans", u"Stock bas : grains espresso", u"Düşük stok: espresso çekirdeği")},
                                                    {"message", t(u"Only 2 bags left in Paris Centre.", u"Plus que 2 sacs à Paris Centre.", u"Paris Centre'da yalnızca 2 paket kaldı.")},
                                                    {"created_at", "2026-01-05T09:07:00"}});
}
void openForm(QWidget* page, QObject* owner) {
    auto* ctrl = new CorvantaTextController({}, owner);
    showCorvantaFormSheet(page, t(u"New shop", u"Nouvelle boutique", u"Yeni mağaza"), t(u"Name and address", u"Nom et adresse", u"Ad ve adres"), 0xE3E4,
                          {new CorvantaFormField(ctrl, t(u"Name", u"Nom", u"Ad"), "Paris Centre", std::nullopt, 1, true),
                           new CorvantaFormField(new CorvantaTextController({}, owner), t(u"Address", u"Adresse", u"Adres"), {}, std::nullopt, 2)},
                          t(u"Create", u"Créer", u"Oluştur"), [](std::function<void(bool)>) {}, nullptr, QColor(0x10B981));
}
} // namespace

TEST_F(KitTest, GalleryAtEveryWidthInEveryLanguage) {
    struct Size {
        int w, h;
    } sizes[] = {{400, 800}, {800, 600}, {1280, 720}};
    for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
        LocaleController::instance().setFromApiCode(lang, false);
        const QString code = QString::fromLatin1(lang).left(2);
        for (const Size& s : sizes) {
            const QString suffix = QString("%1_%2x%3").arg(code).arg(s.w).arg(s.h);
            KitWindow win(s.w, s.h);
            QObject owner;
            CorvantaModuleLayout::Config c;
            c.title = t(u"Stock & inventory", u"Stock & inventaire", u"Stok ve envanter");
            c.subtitle = t(u"Levels, moves and counts across your shops.", u"Niveaux, mouvements et inventaires de vos boutiques.",
                           u"Mağazalarınızdaki seviyeler, hareketler ve sayımlar.");
            c.actionLabel = t(u"New", u"Nouveau", u"Yeni");
            c.onAction = [] {};
            c.stats = {{t(u"Products", u"Produits", u"Ürünler"), "1 284", QColor(0x4F46E5)},
                       {t(u"Low stock", u"Stock bas", u"Düşük stok"), "23", QColor(0xF59E0B)},
                       {t(u"Value", u"Valeur", u"Değer"), "48 120 €", QColor(0x10B981)}};
            auto* layout = new CorvantaModuleLayout(c, galleryBody(&owner), win.page);
            layout->setGeometry(0, 0, s.w, s.h);
            layout->show();
            win.settle();
            EXPECT_FALSE(saveScreenshot(win.window.get(), "gallery_module_" + suffix).isEmpty());
            // The whole page, not only what the window shows.
            if (auto* scroll = layout->findChild<QScrollArea*>("moduleScroll")) {
                QWidget* inner = scroll->widget();
                const int fullH = inner->heightForWidth(inner->width()) > 0 ? inner->heightForWidth(inner->width()) : inner->sizeHint().height();
                win.window->resize(s.w, std::max(s.h, fullH));
                win.page->setGeometry(0, 0, s.w, std::max(s.h, fullH));
                layout->setGeometry(0, 0, s.w, std::max(s.h, fullH));
                win.settle();
                saveScreenshot(win.window.get(), "gallery_module_full_" + suffix);
                win.window->resize(s.w, s.h);
                win.page->setGeometry(0, 0, s.w, s.h);
                layout->setGeometry(0, 0, s.w, s.h);
                win.settle();
            }
            QApplication::setActiveWindow(win.window.get());
            openLogout(win.page);
            win.settle();
            saveScreenshot(win.window.get(), "gallery_logout_" + suffix);
            win.top()->closeWithoutValue();
            win.settle();
            openNotification(win.page);
            win.settle();
            saveScreenshot(win.window.get(), "gallery_notification_" + suffix);
            win.top()->closeWithoutValue();
            win.settle();
            openForm(win.page, &owner);
            win.settle();
            saveScreenshot(win.window.get(), "gallery_form_" + suffix);
            EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr); // the first field
            win.top()->closeWithoutValue();
            win.settle();
        }
    }
}
