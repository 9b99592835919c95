// The interface language: texts come from the catalogues built into the
// program (French sources, French the fallback), plural forms follow each
// language, and every registered section, list and form shows no French in an
// English or Turkish interface and names every focusable control.
#include "api/api_fixture.h"
#include "app/app_routes.h"
#include "app/auth/auth_welcome_screen.h"
#include "app/kit/form_sheet.h"
#include "app/kit/tr3.h"
#include "app/pages/products/product_form_screen.h"
#include "app/pages/products/products_validator.h"
#include "app/pages/purchasing/purchase_form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/accessible_names.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "support/screenshot.h"
#include "support/accessible_walk.h"
#include "support/section_page.h"
#include "support/sheet_walk.h"
#include "support/shown_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
void useLanguage(const char* code) { LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false); }

// ---------------------------------------------------------------- catalogues

TEST(InterfaceLanguage, KitTextsFollowTheLanguageThroughTheCatalogues) {
    resetTestEnvironment();
    const Tr3 cancel("AppLocalizations", "Annuler");
    EXPECT_EQ(cancel.text(), "Annuler");
    useLanguage("en_US");
    EXPECT_EQ(cancel.text(), "Cancel");
    useLanguage("tr_TR");
    EXPECT_EQ(cancel.text(), "İptal");
    // The same French text in another context keeps that context's translation.
    EXPECT_EQ(QCoreApplication::translate("PosWidgets", "Nouvelle vente"), "Yeni satış");
    // Placeholders are filled after the translation is chosen.
    EXPECT_EQ(Tr3("AppLocalizations", "Écart %1").arg(QStringLiteral("1,00 €")).text(), "Fark 1,00 €");
    useLanguage("fr_FR");
    EXPECT_EQ(cancel.text(), "Annuler");
    // A text unknown to the catalogues shows its French source, never nothing.
    EXPECT_EQ(Tr3("NoSuchContext", "Texte seul").text(), "Texte seul");
    EXPECT_EQ(Tr3::untranslated(u"Fleurs & Co").text(), "Fleurs & Co");
    EXPECT_TRUE(Tr3().isEmpty());
}

TEST(InterfaceLanguage, PluralFormsFollowEachLanguage) {
    resetTestEnvironment();
    const auto accounts = [](int n) { return QCoreApplication::translate("ReportsScreen", "%n compte(s) avec solde", nullptr, n); };
    struct Case {
        const char* lang;
        int n;
        const char* shown;
    } cases[] = {
        {"fr_FR", 0, "0 compte avec solde"},   {"fr_FR", 1, "1 compte avec solde"},
        {"fr_FR", 2, "2 comptes avec solde"},  {"en_US", 1, "1 account with balance"},
        {"en_US", 3, "3 accounts with balance"}, // Turkish keeps the singular after a number
        {"tr_TR", 1, "Bakiyesi olan 1 hesap"}, {"tr_TR", 5, "Bakiyesi olan 5 hesap"},
    };
    for (const Case& c : cases) {
        useLanguage(c.lang);
        EXPECT_EQ(accounts(c.n), QString::fromUtf8(c.shown)) << c.lang << " " << c.n;
    }
}

// Messages built outside the screens the screen test opens (form rules, sheets)
// come from the catalogues too, not from French literals.
TEST(InterfaceLanguage, FormRuleMessagesFollowTheLanguage) {
    resetTestEnvironment();
    PurchaseLineDraft rice;
    rice.productId = 7;
    rice.name = QStringLiteral("Riz");
    rice.quantity = 0;
    struct Case {
        const char* lang;
        const char* productName;
        const char* supplier;
        const char* quantity;
    } cases[] = {
        {"fr_FR", "Le nom du produit est obligatoire", "Choisissez un fournisseur", "Quantité invalide pour « Riz »"},
        {"en_US", "The product name is required", "Choose a supplier", "Invalid quantity for “Riz”"},
        {"tr_TR", "Ürün adı zorunludur", "Bir tedarikçi seçin", "“Riz” için geçersiz miktar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        useLanguage(c.lang);
        EXPECT_EQ(ProductsValidator::validateStep1(QString(), QString(), QString()).value_or(QString()), QString::fromUtf8(c.productName));
        EXPECT_EQ(PurchaseFormSheet::check(std::nullopt, {rice}).value_or(QString()), QString::fromUtf8(c.supplier));
        EXPECT_EQ(PurchaseFormSheet::check(3, {rice}).value_or(QString()), QString::fromUtf8(c.quantity));
    }
    useLanguage("fr_FR");
}

TEST(InterfaceLanguage, TurkishReadsAsTurkish) {
    resetTestEnvironment();
    useLanguage("tr_TR");
    struct Case {
        const char* context;
        const char* source;
        const char* turkish;
    } cases[] = {
        {"PosWidgets", "Nouvelle vente", "Yeni satış"},          // a sale, not a discount
        {"SalesScreen", "N°, client, vendeur…", "No, müşteri, satıcı…"}, // a number, not "no!"
        {"PosWidgets", "Ouvrir la caisse", "Kasayı aç"},          // the till, not a record
        {"SalesLabels", "Chèque", "Çek"},                          // a cheque, not "check it"
        {"SalesLabels", "Stripe", "Stripe"},                       // a brand keeps its name
        {"InvoicesScreen", "%1 ventes disponibles", "%1 satış mevcut"},
        {"PurchasesScreen", "1 achat", "1 satın alma"},            // singular after a number
        {"StockScreen", "1 ligne", "1 satır"},                     // no English left
        {"InvoicesLabels", "En retard", "Vadesi geçmiş"},          // capitalised like its siblings
        // The cashier's screens say what the French says.
        {"PosScreen", "1 article", "1 ürün"},                       // a product, not an interface element
        {"PosWidgets", " articles", " ürün"},
        {"PosScreen", "Ouvrez la caisse avant d'encaisser", "Ödeme almadan önce kasayı açın"}, // the till, not a record
        {"CashRegisterScreen", "Fonds ouverture", "Açılış nakdi"},  // the opening float is cash, not a buoy
        {"PosRegisterSheets", "après monnaie rendue", "verilen para üstü düşülmüş"}, // change given, not a modification
        {"PosPaymentSheet", "Reste dû", "Kalan tutar"},             // what is left to pay, not "remaining maturity"
        {"SaleDetailScreen", "Retours : −", "İadeler: −"},          // returns, not "it returns"
        {"SaleDetailScreen", "Remise ligne : ", "Satır indirimi: "}, // a cart line, not a phone line
        {"SaleDetailScreen", "Reprise POS indisponible", "POS'ta devam ettirilemiyor"}, // not a résumé
        {"SalesLabels", "PayTR", "PayTR"},                          // a brand keeps its name
        {"PosScreen", "En attente", "beklemede"},                   // the cart sheet's hold button, in lower case
    };
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.turkish)) << c.source;
}

QHash<QString, QStringList> catalogueTexts(const QString& lang);

// The words that read as something else to a Turkish cashier never come back
// on the till, register, payment, returns and sales screens.
TEST(InterfaceLanguage, TheCashiersTurkishHasNoFalseFriends) {
    const QRegularExpression cashier(QStringLiteral("^(Pos|CashRegister|Sale|Receipt|ThermalPrinter|A4Printer)"));
    const QRegularExpression wrong(QStringLiteral("öğe|kaydı aç|şamandıra|değişiklik|vadesi kalan|döndürür|özgeçmiş|hat indirimi"),
                                   QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QHash<QString, QStringList> turkish = catalogueTexts(QStringLiteral("tr"));
    ASSERT_FALSE(turkish.isEmpty());
    QStringList found;
    for (auto it = turkish.cbegin(); it != turkish.cend(); ++it) {
        if (!cashier.match(it.key().section(u'\x1f', 0, 0)).hasMatch()) continue;
        for (const QString& t : it.value())
            if (wrong.match(t).hasMatch()) found << it.key().section(u'\x1f', 0, 1).replace(u'\x1f', u' ') + QStringLiteral(" → ") + t;
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// English: a DLC is a use-by date, texts show no escaped quotes, examples use
// the English decimal point, and the cart sheet holds a sale "On hold".
TEST(InterfaceLanguage, EnglishSaysWhatTheFrenchSays) {
    resetTestEnvironment();
    const QHash<QString, QStringList> english = catalogueTexts(QStringLiteral("en"));
    ASSERT_FALSE(english.isEmpty());
    QStringList found;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        for (const QString& t : it.value())
            if (t.contains(QStringLiteral("BBD")) || t.contains(QStringLiteral("\\\"")) ||
                t.contains(QRegularExpression(QStringLiteral("e\\.g\\. \\d+,\\d"))))
                found << it.key().section(u'\x1f', 0, 1).replace(u'\x1f', u' ') + QStringLiteral(" → ") + t;
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    useLanguage("en_US");
    EXPECT_EQ(QCoreApplication::translate("PosScreen", "En attente"), "On hold");
    EXPECT_EQ(QCoreApplication::translate("PosProductGrid", "DLC J%1").arg(3), "Use-by D3");
    EXPECT_EQ(QCoreApplication::translate("PosScreen", "Saisissez un nombre valide, ex. 12,50"), "Enter a valid number, e.g. 12.50");
    useLanguage("fr_FR");
}

// Texts as their screens' own definitions give them, in each language; the
// operator console's and the invoice templates page's stay French everywhere.
TEST(InterfaceLanguage, TheScreensTextsReadAsTheyAreDefined) {
    resetTestEnvironment();
    struct Case {
        const char* context;
        const char* source;
        const char* english;
        const char* turkish;
    } cases[] = {
        {"InvoiceFormSheet", "N° document", "Document no.", "Belge no."},
        {"InvoiceFormSheet", "Client", "Customer", "Müşteri"},
        {"InvoiceFormSheet", "Type", "Type", "Tür"},
        {"ReportsScreen", "Tout", "All", "Hepsi"},
        {"AlertsScreen", "Type, catégorie, marque, boutique, péremption.", "Type, category, brand, shop, expiry.",
         "Tür, kategori, marka, mağaza, son kullanma tarihi."},
        {"BoutiquesScreen", "Voir les détails", "View details", "Ayrıntıları görüntüle"},
        {"BoutiquesScreen", "Définir par défaut", "Set as default", "Varsayılan olarak ayarla"},
        {"EmployeeDetailScreen", "Actions admin", "Admin actions", "Yönetici işlemleri"},
        {"EmployeeFormSheet", "Accès & invitation", "Access & invitation", "Erişim ve davet"},
        {"HrTools", "Marketing SMS et email", "SMS and e-mail marketing", "SMS ve e-posta pazarlaması"},
        {"HrTools", "Sujet", "Subject", "Konu"},
        {"SectorOperationsScreen", "Détail", "Detail", "Detay"},
        {"FranchiseScreen", "Franchisé", "Franchisee", "Franchisee"},
        // The invoice templates page speaks French in every language, like the console.
        {"InvoiceTemplatesScreen", "Modèle appliqué partout (A4 + thermique)", "Modèle appliqué partout (A4 + thermique)",
         "Modèle appliqué partout (A4 + thermique)"},
        {"FinanceModuleScreens", "Modifier la séquence", "Edit sequence", "Numara serisini düzenle"},
        {"PlatformUserSheets", "Rôle & accès", "Rôle & accès", "Rôle & accès"},
        {"ReferentialFormSheet", "Format & taux", "Format & taux", "Format & taux"},
        {"ReferentialFormSheet", "Paire de devises", "Paire de devises", "Paire de devises"},
    };
    for (const auto& [lang, column] : {std::pair{"fr_FR", 0}, std::pair{"en_US", 1}, std::pair{"tr_TR", 2}}) {
        useLanguage(lang);
        for (const Case& c : cases) {
            const char* want = column == 0 ? c.source : column == 1 ? c.english : c.turkish;
            EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(want)) << lang << " " << c.context << " " << c.source;
        }
    }
    useLanguage("fr_FR");
}

// Qt's own dialogs (print, save, colour) and standard buttons follow the
// interface language through the system's Qt catalogues.
TEST(InterfaceLanguage, QtsOwnDialogsSpeakTheInterfaceLanguage) {
    resetTestEnvironment();
    for (const char* lang : {"fr_FR", "tr_TR"}) {
        useLanguage(lang);
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As")) << lang;
        EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print")) << lang;
    }
    useLanguage("en_US");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
    useLanguage("fr_FR");
}

// ---------------------------------------------------------------- screens

// French sources whose English differs: shown in an English or Turkish
// interface, they are French left untranslated.
const QSet<QString>& frenchSources() {
    static const QSet<QString> set = [] {
        QSet<QString> out;
        QFile f(QStringLiteral(CORVANTA_TRANSLATIONS_DIR "/corvanta_en.ts"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        QXmlStreamReader xml(&f);
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == u"source") source = xml.readElementText();
            else if (xml.name() == u"translation" || xml.name() == u"numerusform") {
                const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!t.isEmpty() && t != source && source.contains(QRegularExpression(QStringLiteral("[a-zA-Z]{3}"))))
                    out.insert(source.trimmed());
            }
        }
        return out;
    }();
    return set;
}

// The texts one catalogue gives, by context, source and form.
QHash<QString, QStringList> catalogueTexts(const QString& lang) {
    QHash<QString, QStringList> out;
    QFile f(QStringLiteral(CORVANTA_TRANSLATIONS_DIR "/corvanta_%1.ts").arg(lang));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    QString context, source, comment;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") context = xml.readElementText();
        else if (xml.name() == u"message") comment.clear();
        else if (xml.name() == u"source") source = xml.readElementText();
        else if (xml.name() == u"comment") comment = xml.readElementText();
        else if (xml.name() == u"translation" || xml.name() == u"numerusform") {
            const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!t.isEmpty()) out[context + u'\x1f' + source + u'\x1f' + comment] << t.trimmed();
        }
    }
    return out;
}

// The texts the catalogue of a language gives for a translated message: shown
// in that language they are no French left over, even when spelt like a French
// source ("Liste" in Turkish, "Production" in English). A message kept French
// in English and Turkish alike (the console's French-only texts) is not one.
const QSet<QString>& translationsIn(const QString& lang) {
    static QHash<QString, QSet<QString>> sets;
    if (!sets.contains(lang)) {
        QSet<QString>& out = sets[lang];
        const QHash<QString, QStringList> mine = catalogueTexts(lang), other = catalogueTexts(lang == u"en" ? QStringLiteral("tr") : QStringLiteral("en"));
        for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
            const QString source = it.key().section(u'\x1f', 1, 1).trimmed();
            const QStringList theirs = other.value(it.key());
            const bool translated = std::any_of(it.value().cbegin(), it.value().cend(), [&](const QString& t) { return t != source; }) ||
                                    std::any_of(theirs.cbegin(), theirs.cend(), [&](const QString& t) { return t != source; });
            if (translated)
                for (const QString& t : it.value()) out.insert(t);
        }
    }
    return sets[lang];
}

// French that no catalogue knows: accents English and Turkish do not use, or
// French function words (whole words: "eşleştirme" holds no "le").
bool looksFrench(const QString& text) {
    static const QRegularExpression accents(QStringLiteral("[éèêàùœÉÈ]"));
    static const QRegularExpression words(QStringLiteral(
        "\\b(le|la|les|des|du|une|aucun|aucune|votre|vos|pour|avec|dans|sur|est|impossible|introuvable|"
        "enregistrer|modifier|supprimer|ajouter|rechercher|nouveau|nouvelle|chargement)\\b"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return accents.match(text).hasMatch() || words.match(text).hasMatch();
}

// `lang` is the interface language ("en", "tr").
bool isFrench(const QString& text, const QString& lang) {
    const QString t = text.trimmed();
    if (t.isEmpty() || translationsIn(lang).contains(t)) return false;
    return frenchSources().contains(t) || looksFrench(t);
}

QStringList shownTexts(QWidget* root) {
    QStringList out;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) out << labelShownText(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) out << e->placeholderText();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) out << t->placeholderText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) out << p->placeholderText();
        else if (auto* c = qobject_cast<QComboBox*>(w)) out << c->currentText();
        else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
        } else if (auto* text = qobject_cast<CorvantaText*>(w)) out << text->text();
        if (!w->toolTip().isEmpty()) out << w->toolTip();
    }
    return out;
}

struct Opened {
    QString kind, name;
};

// The product editor is a pushed page, not a registered form: each of its
// steps is walked as a screen of its own, with a product that fills the
// step's rows (variants, pack lines, price tiers, lots, photos); a new
// product shows the scan card and the scan button instead.
struct ProductFormStep {
    const char* name;
    int step;
    const char* type; // empty: a new product
};
constexpr ProductFormStep kProductFormSteps[] = {
    {"new", 0, ""},        {"informations", 0, "variable"}, {"pack", 0, "bundle"}, {"prices", 1, "variable"},
    {"stock", 2, "variable"}, {"images", 3, "variable"},    {"codes", 4, "variable"},
};

const ProductFormStep* productFormStep(const QString& name) {
    for (const ProductFormStep& s : kProductFormSteps)
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

QJsonObject productForStep(const ProductFormStep& s) {
    QJsonObject p{{"id", 9},
                  {"name", "Sencha"},
                  {"sku", "THE-9"},
                  {"type", QString::fromLatin1(s.type)},
                  {"sale_price", 12},
                  {"cost_price", 7.5},
                  {"barcode", "590123412345"},
                  {"track_lot", true},
                  {"quantity_prices", QJsonArray{QJsonObject{{"id", 2}, {"min_quantity", 10}, {"price", 10}}}},
                  {"lots", QJsonArray{QJsonObject{{"id", 3}, {"lot_number", "L-24"}, {"expiry_date", "2026-03-05"}, {"quantity", 6}}}},
                  {"images", QJsonArray{QJsonObject{{"id", 4}, {"url", "storage/products/9.png"}}}},
                  {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 5}}}}};
    if (qstrcmp(s.type, "bundle") == 0)
        p.insert("bundle_items", QJsonArray{QJsonObject{{"id", 1}, {"product_id", 3}, {"product_name", "Kahve"}, {"quantity", "2"}}});
    else
        p.insert("variants", QJsonArray{QJsonObject{{"id", 1}, {"name", "100 g"}, {"sale_price", 12}, {"stock_quantity", 4}}});
    return p;
}

ProductsFilterMeta productFormMeta() {
    return ProductsFilterMeta::fromJson(QJsonObject{
        {"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Centre"}}}},
        {"warehouses", QJsonArray{QJsonObject{{"id", 10}, {"shop_id", 1}, {"name", "Depot"}, {"code", "RC"}}}},
        {"default_shop_id", 1}});
}

// Every registered section, list and form, as the registry and the contract
// suites know them, and the sign-in.
QList<Opened> registeredScreens() {
    AppRoutes::registerTenantScreens();
    QList<Opened> out;
    for (int s = 0; s < kAppSectionCount; ++s)
        if (ScreenRegistry::hasSection(AppSection(s))) out << Opened{QStringLiteral("section"), QString::number(s)};
    for (const QString& n : ScreenRegistry::listScreenNames()) out << Opened{QStringLiteral("list"), n};
    for (const QString& n : ScreenRegistry::formNames()) out << Opened{QStringLiteral("form"), n};
    // The sign-in, where every session starts.
    out << Opened{QStringLiteral("auth"), QStringLiteral("welcome")};
    for (const ProductFormStep& s : kProductFormSteps) out << Opened{QStringLiteral("productForm"), QString::fromLatin1(s.name)};
    ScreenRegistry::resetForTesting();
    return out;
}

using ScreenCase = std::tuple<QString, QString, const char*>;

class ScreenLanguage : public ApiFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
        useLanguage(std::get<2>(GetParam()));
        AppRoutes::registerTenantScreens();
        // Every read answers an empty success: the screens show their own texts only.
        backend.onUnmatched([](const RecordedRequest&) { return FakeResponse::json({{"success", true}, {"data", QJsonArray{}}}); });
        // The company settings set the interface language when read: the company speaks the user's.
        backend.on("GET", "/api/parametres-entreprise.php",
                   FakeResponse::json({{"success", true}, {"data", QJsonObject{{"locale", QString::fromLatin1(std::get<2>(GetParam()))}}}}));
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        const QString kind = std::get<0>(GetParam()), name = std::get<1>(GetParam());
        if (kind == u"form") {
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
            auto form = ScreenRegistry::makeForm(name);
            ASSERT_TRUE(form.has_value());
            route = FormSheet::open(window.get(), *form, [](std::optional<bool>) {});
            ASSERT_NE(route, nullptr);
            root = route;
        } else if (kind == u"productForm") {
            const ProductFormStep* s = productFormStep(name);
            ASSERT_NE(s, nullptr);
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
            ProductFormScreen::Options o;
            o.meta = productFormMeta();
            if (*s->type) {
                const QJsonObject product = productForStep(*s);
                backend.on("GET", "/api/products.php", FakeResponse::json({{"success", true}, {"data", product}}));
                o.initial = product;
                o.productId = 9;
            }
            // Without a page stack above it the editor is a window of its own.
            auto* form = ProductFormScreen::open(window.get(), std::move(o), [](std::optional<bool>) {});
            ownWindow = form;
            (void)QTest::qWaitForWindowExposed(form);
            (void)QTest::qWaitFor([form] { return !form->findChild<QWidget*>("productFormLoading")->isVisible(); }, 3000);
            if (s->step > 0) {
                auto* tap = form->findChild<QAbstractButton*>(QStringLiteral("productFormStep%1").arg(s->step));
                ASSERT_NE(tap, nullptr);
                tap->click();
                ASSERT_EQ(form->step(), s->step);
            }
            root = form;
        } else {
            QWidget* page = nullptr;
            if (kind == u"list") page = ScreenRegistry::makeListScreen(name);
            else if (kind == u"auth") page = new AuthWelcomeScreen;
            else page = makeTestSectionPage(AppSection(name.toInt()), window.get());
            ASSERT_NE(page, nullptr);
            page->setParent(window.get());
            page->setGeometry(window->rect());
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
            root = page;
        }
        // The loads answer at once: wait until no spinner turns any more (and
        // the sign-in has built what it builds after the card's first paint).
        (void)QTest::qWaitFor([this] {
            if (!root) return true;
            if (const auto* welcome = qobject_cast<AuthWelcomeScreen*>(root.data()); welcome && !welcome->isComplete())
                return false;
            for (const auto* ring : root->findChildren<CorvantaProgressRing*>())
                if (ring->isVisibleTo(root)) return false;
            return true;
        }, 3000);
    }
    void TearDown() override {
        delete ownWindow.data();
        window.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        ApiFixture::TearDown();
    }
    std::unique_ptr<QWidget> window;
    QPointer<QWidget> root;
    QPointer<QWidget> ownWindow;
    CorvantaModalRoute* route = nullptr;
};

// What is known to fail and why, one line per screen, check and item (see the
// file's head). Anything found outside it fails, and so does a line that no
// longer matches anything: the list only shrinks.
struct Allowance {
    QString check, screen, item;
    QStringList languages;
};

const QList<Allowance>& allowances() {
    static const QList<Allowance> list = [] {
        QList<Allowance> out;
        QFile f(QStringLiteral(CORVANTA_SCREEN_ALLOWANCES));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).chopped(1);
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const QStringList cols = line.split(u'\t');
            if (cols.size() < 5) continue;
            out << Allowance{cols[0], cols[1], cols[3], cols[2].split(u',')};
        }
        return out;
    }();
    return list;
}

QString screenKey(const ScreenCase& c) {
    QString key = std::get<0>(c) + u'_' + std::get<1>(c);
    key.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return key;
}

// Fails on each found item the allowances do not list and on each allowance of
// this screen and language that found nothing.
// A sheet's texts may depend on when an answer lands (a count being worked
// out): there an allowance that found nothing is not held against the list.
void expectOnlyAllowed(const char* check, QStringList found, const ScreenCase& c, bool staleFails = true) {
    for (QString& f : found) f.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', u' ');
    found.removeDuplicates();
    const QString screen = screenKey(c), lang = QString::fromLatin1(std::get<2>(c)).left(2);
    QStringList allowed;
    for (const Allowance& a : allowances())
        if (a.check == QLatin1String(check) && a.screen == screen && a.languages.contains(lang)) allowed << a.item;
    QStringList unexpected, stale;
    for (const QString& f : found)
        if (!allowed.contains(f)) unexpected << f;
    for (const QString& a : allowed)
        if (!found.contains(a)) stale << a;
    EXPECT_TRUE(unexpected.isEmpty()) << check << " not allowed: " << unexpected.join(QStringLiteral(" | ")).toStdString();
    if (staleFails) EXPECT_TRUE(stale.isEmpty()) << check << " allowance no longer needed: " << stale.join(QStringLiteral(" | ")).toStdString();
}

// Sections and lists kept as pictures of the Turkish interface for review.
void saveTurkishPicture(QWidget* window, const ScreenCase& c) {
    static const QHash<QString, QString> pictures = {
        {QStringLiteral("section_12"), QStringLiteral("turkish_customers")}, {QStringLiteral("section_4"), QStringLiteral("turkish_purchases")},
        {QStringLiteral("section_3"), QStringLiteral("turkish_sales")},     {QStringLiteral("section_9"), QStringLiteral("turkish_stock")},
        {QStringLiteral("section_15"), QStringLiteral("turkish_invoices")},
        {QStringLiteral("section_26"), QStringLiteral("turkish_settings")},  {QStringLiteral("list_reorder"), QStringLiteral("turkish_reorder")},
    };
    const QString name = pictures.value(screenKey(c));
    if (!name.isEmpty() && qstrcmp(std::get<2>(c), "tr_TR") == 0) saveScreenshot(window, name);
}

TEST_P(ScreenLanguage, ShowsNoFrenchInAnEnglishOrTurkishInterface) {
    ASSERT_TRUE(root);
    saveTurkishPicture(window.get(), GetParam());
    const QString lang = QString::fromLatin1(std::get<2>(GetParam())).left(2);
    QStringList french;
    for (const QString& t : shownTexts(root))
        if (isFrench(t, lang)) french << t.trimmed();
    expectOnlyAllowed("french", french, GetParam());
}

TEST_P(ScreenLanguage, NamesEveryFocusableControl) {
    ASSERT_TRUE(root);
    const accessible_walk::Heard heard = accessible_walk::heardIn(root);
    expectOnlyAllowed("unnamed", heard.unnamed, GetParam());
    expectOnlyAllowed("role", heard.wrongRole, GetParam());
}

// What the screen's buttons and its lists' first rows open: no French in an
// English or Turkish interface there either, and every control named.
TEST_P(ScreenLanguage, TheSheetsItOpensShowNoFrenchAndNameTheirControls) {
    ASSERT_TRUE(root);
    const QString kind = std::get<0>(GetParam());
    if (kind != u"section" && kind != u"list") GTEST_SKIP() << "a form's buttons write; the sign-in and the editor open no sheet of their own here";
    const QString lang = QString::fromLatin1(std::get<2>(GetParam())).left(2);
    QStringList french, unnamed, faults;
    sheet_walk::walk(window.get(), root, [&](const sheet_walk::Opened& o) {
        for (const QString& f : sheet_walk::rawMarkup(o.what)) faults << o.by + QStringLiteral(": prints markup: ") + f;
        for (const QString& f : sheet_walk::fitFaults(o)) faults << o.by + QStringLiteral(": ") + f;
        for (const QString& t : shownTexts(o.what))
            if (isFrench(t, lang)) french << o.by + QStringLiteral(" → ") + t.trimmed();
        for (const QString& u : accessible_walk::heardIn(o.what).unnamed) unnamed << o.by + QStringLiteral(" → ") + u;
    });
    EXPECT_EQ(faults, QStringList());
    expectOnlyAllowed("sheetFrench", french, GetParam(), false);
    expectOnlyAllowed("sheetUnnamed", unnamed, GetParam(), false);
}

// A form's multi-line field keeps the theme's box inside a frameless sheet
// body or page (the body's frameless look is its own and its lists').
TEST_P(ScreenLanguage, DrawsEveryMultiLineFieldInABox) {
    ASSERT_TRUE(root);
    if (qstrcmp(std::get<2>(GetParam()), "en_US") != 0) GTEST_SKIP() << "one language is enough";
    QStringList boxless;
    const auto check = [&](QFrame* field, bool readOnly) {
        if (readOnly || !field->isVisibleTo(root)) return;
        if (field->frameWidth() < 1) boxless << (field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className()) : field->objectName());
    };
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>()) check(e, e->isReadOnly());
    for (QTextEdit* e : root->findChildren<QTextEdit*>()) check(e, e->isReadOnly());
    EXPECT_TRUE(boxless.isEmpty()) << boxless.join(u", ").toStdString();
}

std::vector<ScreenCase> screenCases() {
    std::vector<ScreenCase> out;
    for (const Opened& o : registeredScreens())
        for (const char* lang : {"en_US", "tr_TR"}) out.emplace_back(o.kind, o.name, lang);
    return out;
}

std::string screenCaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    QString name = std::get<0>(info.param) + u'_' + std::get<1>(info.param) + u'_' + QString::fromLatin1(std::get<2>(info.param)).left(2);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return name.toStdString();
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Registered, ScreenLanguage, ::testing::ValuesIn(screenCases()), screenCaseName);
