// Builds the screen framework's main pieces (a list screen, a detail page, a
// form sheet, the fields and the dialogs) at the three width classes in the
// three languages and saves screenshots for review.
#include "kit_test_support.h"

#include "app/kit/detail_page.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "app/widgets/corvanta_search_bar.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/layout_builders.h"
#include "core/locale/locale_controller.h"
#include "services/values/money.h"
#include "support/language_texts.h"

#include <QLineEdit>
#include <QScrollArea>

namespace {
// One shop record feeds both screen templates: the list screen turns each row into a card, and the
// detail page loads the first row. Everything is held in memory, so the pages fill without a
// server and the pictures depend on the values in this file.
struct GalleryShop {
    qint64 id;
    QString name;
    QString city;
    double stockValue;
    bool open;
};

// Returns a new list on each call. Other places repeat facts about these rows as literals: the
// list's figures, the row count the test expects, and the detail page's "Open" label, which fits
// because the first shop is open. Change a row and those must follow.
QList<GalleryShop> galleryShops() {
    return {{1, "Paris Centre", "75001 Paris", 48120, true},   {2, "Lyon Part-Dieu", "69003 Lyon", 23950.5, true},
            {3, "Marseille Vieux-Port", "13002 Marseille", 0, false}, {4, "Lille Flandres", "59000 Lille", 12040, true},
            {5, "Nantes Graslin", "44000 Nantes", 8730.25, true},   {6, "Bordeaux Chartrons", "33000 Bordeaux", 15110, false}};
}

// The screen is returned without a parent. galleryShot gives it one when it is shown, and the test
// deletes it after its picture.
ListScreen<GalleryShop>* galleryList() {
    ListScreen<GalleryShop>::Setup s;
    s.name = QStringLiteral("gallery");
    s.title = testTr3(u"Shops", u"Boutiques", u"Mağazalar");
    s.subtitle = testTr3(u"Stock value and status of every shop.", u"Valeur du stock et statut de chaque boutique.",
                     u"Her mağazanın stok değeri ve durumu.");
    s.search = testTr3(u"Name or city", u"Nom ou ville", u"Ad veya şehir");
    s.listHeader = testTr3(u"All shops", u"Toutes les boutiques", u"Tüm mağazalar");
    // The French labels are plural here ("Ouvertes") because they name a group of shops, while the
    // card's status below uses the singular ("Ouverte").
    s.filters = {FilterSpec::choice(QStringLiteral("status"), testTr3(u"Status", u"Statut", u"Durum"),
                                    {{QStringLiteral("open"), testTr3(u"Open", u"Ouvertes", u"Açık")},
                                     {QStringLiteral("closed"), testTr3(u"Closed", u"Fermées", u"Kapalı")}})};
    // The handler is empty because the test photographs the create action without pressing it.
    s.create = ListScreenBase::Create{testTr3(u"New", u"Nouvelle", u"Yeni"), LucideIcons::plus, [](ListScreenBase*) {}};
    // Calls done before returning, so the rows are there without waiting for an event. Search text
    // and filters are not looked at: whatever the query holds, the answer is the same six rows.
    s.fetch = [](const ListQuery& q, QObject*, PageDone<GalleryShop> done) {
        PageResult<GalleryShop> r;
        r.rows = galleryShops();
        r.hasMore = false;
        // The figures go out with the first page alone. They are written by hand from
        // galleryShops: 6 rows, 2 of them closed (Marseille and Bordeaux), and 48120 + 23950.5 + 0
        // + 12040 + 8730.25 + 15110 = 107950.75.
        if (q.page == 1)
            r.kpis = QList<ListKpi>{{testTr3(u"Shops", u"Boutiques", u"Mağazalar"), "6", LucideIcons::store, CorvantaRole::accent},
                                    {testTr3(u"Closed", u"Fermées", u"Kapalı"), "2", LucideIcons::lock, CorvantaRole::statusWarningFg},
                                    {testTr3(u"Stock value", u"Valeur du stock", u"Stok değeri"), Money::text(107950.75, Money::Style::whole),
                                     LucideIcons::banknote, CorvantaRole::statusSuccessFg}};
        done(std::move(r));
    };
    s.card = [](const GalleryShop& shop) {
        RowCard c;
        c.title = shop.name;
        c.subtitle = shop.city;
        c.trailing = Money::text(shop.stockValue);
        c.icon = LucideIcons::store;
        // text() gives a plain string here, so the language has to be set before the card is
        // built.
        c.status = shop.open ? Status::success(testTr3(u"Open", u"Ouverte", u"Açık").text())
                             : Status::warning(testTr3(u"Closed", u"Fermée", u"Kapalı").text());
        c.actions = {CardAction::edit()};
        return c;
    };
    // The ids in galleryShops are distinct, 1 to 6, so each row has an identity of its own.
    s.id = [](const GalleryShop& shop) { return shop.id; };
    return new ListScreen<GalleryShop>(std::move(s));
}

DetailPage<GalleryShop>* galleryDetail() {
    DetailPage<GalleryShop>::Setup s;
    s.name = QStringLiteral("galleryDetail");
    s.fallbackTitle = testTr3(u"Shop", u"Boutique", u"Mağaza");
    s.loadError = testTr3(u"Shop not found", u"Boutique introuvable", u"Mağaza bulunamadı");
    // Hands over the first shop at once, in the optional that done expects. This is what makes the
    // test's hasRecord() check hold; the loadError text is not needed on this path.
    s.load = [](QObject*, std::function<void(std::optional<GalleryShop>)> done) { done(galleryShops().first()); };
    s.title = [](const GalleryShop& shop) { return shop.name; };
    // Name, city and stock value come from the record. The other values are fixed text, so they
    // stay as they are if another shop is loaded.
    s.build = [](DetailBody& body, const GalleryShop& shop, DetailPage<GalleryShop>*) {
        body.hero(shop.name,
                  {{LucideIcons::badgeCheck, testTr3(u"Open", u"Ouverte", u"Açık").text(), CorvantaRole::statusSuccessFg},
                   {LucideIcons::mapPin, shop.city, CorvantaRole::accent}},
                  testTr3(u"Main shop of the enterprise.", u"Boutique principale de l'entreprise.", u"İşletmenin ana mağazası.").text());
        body.grid({{testTr3(u"Stock value", u"Valeur du stock", u"Stok değeri"), Money::text(shop.stockValue)},
                   {testTr3(u"Products", u"Produits", u"Ürünler"), "1 284"},
                   {testTr3(u"Registers", u"Caisses", u"Kasalar"), "3"},
                   {testTr3(u"Employees", u"Employés", u"Çalışanlar"), "12"}});
        body.heading(LucideIcons::info, testTr3(u"Information", u"Informations", u"Bilgi").text());
        body.rows({{QStringLiteral("galleryRowManager"), LucideIcons::user, testTr3(u"Manager", u"Responsable", u"Yönetici").text(), "Awa Diallo"},
                   {QStringLiteral("galleryRowHours"), LucideIcons::clock, testTr3(u"Hours", u"Horaires", u"Saatler").text(), "08:00 – 20:00"},
                   {QStringLiteral("galleryRowStock"), LucideIcons::alertTriangle, testTr3(u"Low stock", u"Stock bas", u"Düşük stok").text(), "23",
                    std::nullopt, true}});
        // The Fax entry has an empty value on purpose of contrast with the two filled ones, so the
        // section is also built with an entry that has nothing to show.
        body.section(testTr3(u"Contact", u"Contact", u"İletişim"),
                     {{testTr3(u"Phone", u"Téléphone", u"Telefon"), "+33 1 23 45 67 89"},
                      {testTr3(u"E-mail", u"E-mail", u"E-posta"), "paris@corvanta.test"},
                      {testTr3(u"Fax", u"Fax", u"Faks"), QString()}});
    };
    // The action does no work and calls finished straight away, which reports it as done to the
    // page.
    s.actions = {{QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, testTr3(u"Edit", u"Modifier", u"Düzenle"),
                  [](DetailPage<GalleryShop>*, const GalleryShop&, std::function<void()> finished) { finished(); }}};
    return new DetailPage<GalleryShop>(std::move(s));
}

FormSpec galleryForm() {
    FormSpec f;
    f.name = QStringLiteral("galleryForm");
    f.title = testTr3(u"New shop", u"Nouvelle boutique", u"Yeni mağaza");
    f.subtitle = testTr3(u"Name and address", u"Nom et adresse", u"Ad ve adres");
    f.icon = LucideIcons::store;
    f.accent = CorvantaRole::statusSuccessFg;
    f.submitLabel = testTr3(u"Create", u"Créer", u"Oluştur");
    // The order matters: the test expects a QLineEdit to have the focus once the sheet is open, so
    // a text field comes first. Name is the one field marked as required; the others cover the
    // select, date, toggle and multiline kinds.
    f.fields = {FieldSpec::text(QStringLiteral("name"), testTr3(u"Name", u"Nom", u"Ad"), Tr3::untranslated(u"Paris Centre")).require(),
                FieldSpec::select(QStringLiteral("type"), testTr3(u"Type", u"Type", u"Tür"),
                                  {{QJsonValue("shop"), testTr3(u"Shop", u"Boutique", u"Mağaza")},
                                   {QJsonValue("warehouse"), testTr3(u"Warehouse", u"Entrepôt", u"Depo")}}),
                FieldSpec::date(QStringLiteral("opened_on"), testTr3(u"Opening date", u"Date d'ouverture", u"Açılış tarihi")),
                FieldSpec::toggle(QStringLiteral("is_default"), testTr3(u"Default shop", u"Boutique par défaut", u"Varsayılan mağaza")),
                FieldSpec::multiline(QStringLiteral("address"), testTr3(u"Address", u"Adresse", u"Adres"))};
    // Does nothing with the values and does not call its Done. The test closes the sheet without
    // submitting it.
    f.submit = [](const FormValues&, QObject*, FormSpec::Done) {};
    return f;
}

// The fields and bars the kit's screens are built from, on one scrolling page.
QWidget* galleryFields() {
    // The layout has no widget of its own while it is being filled; layoutHost at the end turns it
    // into the content of the scroll area.
    auto* col = columnLayout({}, 14, {16, 16, 16, 16});
    col->addWidget(new CorvantaSearchBar(false, true));
    CorvantaSelectFieldBase::Look look;
    look.label = testTr3(u"Shop", u"Boutique", u"Mağaza").text();
    look.icon = LucideIcons::store;
    look.required = true;
    // The value 1 matches the key of the first option, so the field starts with Paris Centre
    // chosen. The last argument is an empty change callback.
    auto* select = new CorvantaSelectField<int>(look, {{1, "Paris Centre", "75001", 0}, {2, "Lyon Part-Dieu", "69003", 0}}, 1, {});
    CorvantaDateField::Look dl;
    dl.label = testTr3(u"Expected delivery", u"Livraison prévue", u"Beklenen teslimat").text();
    // A fixed date keeps the picture the same from one day to the next.
    auto* date = new CorvantaDateField(dl, "2026-01-05", {});
    col->addWidget(new AdaptiveRowColumn({select, date}, 560, 10));
    col->addWidget(new EntityFormSectionHeader(testTr3(u"Identity", u"Identité", u"Kimlik").text(),
                                               testTr3(u"Name and contact", u"Nom et contact", u"Ad ve iletişim").text(), LucideIcons::user));
    col->addWidget(new EntityDecoratedField(new QLineEdit("Corvanta Café"),
                                            entityInputDecoration(testTr3(u"Trade name", u"Nom commercial", u"Ticari ad").text())));
    // This edit is left empty, next to the filled trade name above, so the picture has a field in
    // both states.
    col->addWidget(new EntityDecoratedField(new QLineEdit, entityInputDecoration(testTr3(u"E-mail", u"E-mail", u"E-posta").text(),
                                                                                 "contact@corvanta.test", LucideIcons::mail)));
    col->addWidget(new EntityFormCollapsible(testTr3(u"More details", u"Plus de détails", u"Daha fazla ayrıntı").text(),
                                             testTr3(u"Notes, tags", u"Notes, étiquettes", u"Notlar, etiketler").text(), true, {},
                                             new EntityDecoratedField(new QLineEdit, entityInputDecoration(testTr3(u"Notes", u"Notes", u"Notlar").text())),
                                             LucideIcons::stickyNote));
    col->addWidget(new AdaptiveButtonBar({new CorvantaButton(testTr3(u"Cancel", u"Annuler", u"İptal").text(), CorvantaButton::Look::outlined,
                                                             CorvantaRole::color(CorvantaRole::textPrimary)),
                                          new CorvantaButton(testTr3(u"Save", u"Enregistrer", u"Kaydet").text(), CorvantaButton::Look::filled,
                                                             CorvantaRole::color(CorvantaRole::accent))},
                                         520, 10));
    // Takes the height left over in a tall window, so the fields stay together at the top instead
    // of spreading out.
    col->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("galleryFields"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the view. Without it the column would keep its own
    // size, and the adaptive rows would not be laid out for the window's width.
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of its content, so deleting the returned widget deletes the
    // fields too.
    scroll->setWidget(layoutHost(col));
    return scroll;
}

// Opens the sheet and returns; the caller lets it settle, saves it and closes it. The time is
// fixed, like the date field's.
void openGalleryNotification(QWidget* page) {
    showCorvantaNotificationDetailSheet(
        page, LucideIcons::bell, CorvantaGradient::indigo(),
        QJsonObject{{"title", testTr3(u"Low stock: Espresso beans", u"Stock bas : grains espresso", u"Düşük stok: espresso çekirdeği").text()},
                    {"message", testTr3(u"Only 2 bags left in Paris Centre.", u"Plus que 2 sacs à Paris Centre.",
                                    u"Paris Centre'da yalnızca 2 paket kaldı.").text()},
                    {"created_at", "2026-01-05T09:07:00"}});
}

// Shows `page` filling the window, waits for it to settle and saves it.
void galleryShot(KitWindow& win, QWidget* page, const QString& name) {
    // setParent hides a widget, so show() has to come after it. The geometry is set after it as
    // well, because it is relative to the new parent.
    page->setParent(win.page);
    page->setGeometry(win.page->rect());
    page->show();
    win.settle();
    // A failed save is reported with the picture's name and the run goes on, so the remaining
    // pictures are still made.
    EXPECT_FALSE(saveScreenshot(win.window.get(), name).isEmpty()) << name.toStdString();
}
} // namespace

// Three languages at three sizes give nine rounds of six pictures each, 54 in all. A round shows
// three pages in turn, deleting each one, then opens three sheets or dialogs over the empty page,
// closing each before the next.
TEST_F(KitTest, GalleryAtEveryWidthInEveryLanguage) {
    struct Size {
        int w, h;
    } sizes[] = {{400, 800}, {800, 600}, {1280, 720}};
    for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
        // Comes before any page is built, because many texts are turned into plain strings during
        // building and would keep the previous language.
        LocaleController::instance().setFromApiCode(lang, false);
        const QString code = QString::fromLatin1(lang).left(2);
        for (const Size& s : sizes) {
            SCOPED_TRACE(QString("%1 %2x%3").arg(code).arg(s.w).arg(s.h).toStdString());
            // Keeps the file names apart between rounds: "fr_FR" at 400 by 800 gives
            // "gallery_list_fr_400x800".
            const QString suffix = QString("%1_%2x%3").arg(code).arg(s.w).arg(s.h);
            KitWindow win(s.w, s.h);

            auto* list = galleryList();
            galleryShot(win, list, "gallery_list_" + suffix);
            EXPECT_EQ(list->rowCount(), 6);
            // Deleting the page also takes it out of win.page, so it does not lie under the next
            // one or get deleted again with the window.
            delete list;

            auto* detail = galleryDetail();
            galleryShot(win, detail, "gallery_detail_" + suffix);
            EXPECT_TRUE(detail->hasRecord());
            delete detail;

            auto* fields = galleryFields();
            galleryShot(win, fields, "gallery_fields_" + suffix);
            delete fields;

            // QApplication::focusWidget() is null while no window of the application is active, so
            // the focus check at the end of the round needs this.
            QApplication::setActiveWindow(win.window.get());
            confirmCorvantaLogout(win.page, nullptr);
            win.settle();
            saveScreenshot(win.window.get(), "gallery_logout_" + suffix);
            // Dismisses the dialog without an answer. top() is the topmost one, so each has to be
            // closed, and settled, before the next opens.
            win.top()->closeWithoutValue();
            win.settle();
            openGalleryNotification(win.page);
            win.settle();
            saveScreenshot(win.window.get(), "gallery_notification_" + suffix);
            win.top()->closeWithoutValue();
            win.settle();
            FormSheet::open(win.page, galleryForm(), {});
            win.settle();
            saveScreenshot(win.window.get(), "gallery_form_" + suffix);
            EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr); // the first field
            win.top()->closeWithoutValue();
            win.settle();
        }
    }
}
