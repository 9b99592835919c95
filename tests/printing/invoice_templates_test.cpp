// Invoice templates: the catalogue, the contract's parsers and generator,
// the sample documents and the preview sheet.
#include "pos_sheets/pos_sheets_support.h"
#include "printing/print_fakes.h"

#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/printing/invoice_template_preview_sheet.h"
#include "services/api/api_service.h"
#include "services/printing/invoice_template_catalog.h"
#include "services/printing/invoice_template_contract.h"
#include "services/printing/invoice_template_samples.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"
#include "support/web_view_helpers.h"
#include "support/gtest_qtry.h"

#include <QTcpServer>

// Samples four presets across the list, then checks the derived descriptions, stored markup and
// grouping. The index is part of the contract, since presets are looked up by position.
TEST(InvoiceTemplateCatalog, HoldsTheHundredPresetsInTheirOrder) {
    const auto& c = invoiceTemplateCatalog();
    ASSERT_EQ(invoiceTemplateCatalogCount(), 100);
    EXPECT_EQ(&c, &invoiceTemplateCatalog()); // built once
    struct Case {
        int i;
        const char* name;
        const char* category;
        const char* format;
        const char* layout;
        const char* variant;
        const char* type;
        // Written as 0xAARRGGBB, so an opaque colour starts with FF.
        QRgb accent;
    };
    const Case cases[] = {
        {0, "Classic Pro", "general", "thermal", "ticket_center", "classic", "invoice", 0xFF4F46E5},
        {3, "Soft Sand", "general", "dual", "a4_stripe", "soft", "quote", 0xFFD97706},
        {8, "Boutique Front", "retail", "thermal", "ticket_center", "soft", "invoice", 0xFF2563EB},
        {99, "Révision", "automotive", "dual", "a4_stripe", "bold", "quote", 0xFF0EA5E9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto& p = c.at(k.i);
        EXPECT_EQ(p.name, QString::fromUtf8(k.name));
        EXPECT_EQ(p.category, k.category);
        EXPECT_EQ(p.format, k.format);
        EXPECT_EQ(p.layout, k.layout);
        EXPECT_EQ(p.variant, k.variant);
        EXPECT_EQ(p.type, k.type);
        EXPECT_EQ(p.accent.rgba(), k.accent);
        EXPECT_EQ(p.footerText, QStringLiteral("Merci pour votre confiance — Corvanta"));
    }
    // The layout key appears in the description with its underscore turned into a space.
    EXPECT_EQ(c[0].description, QStringLiteral("Général · Ticket 80 mm · ticket center"));
    EXPECT_TRUE(c[3].html.contains("data-cv-layout=\"ticket_mono\"")); // a dual preset is stored as a ticket
    EXPECT_TRUE(c[7].html.contains("data-cv-layout=\"ticket_card\""));
    EXPECT_TRUE(c[1].html.contains("data-cv-layout=\"a4_band\""));
    EXPECT_TRUE(c[1].css.startsWith(":root{--cv-accent:#0EA5E9;}"));

    // Joins each group's key and size into one string, so a single comparison covers group order
    // and group sizes. Twelve groups of 8 and a last one of 4 add up to the 100 presets.
    const auto groups = invoiceTemplatesGroupedByCategory();
    QStringList keys;
    for (const auto& g : groups) keys << g.first + QString::number(g.second.size());
    EXPECT_EQ(keys, QStringList({"general8", "retail8", "restaurant8", "grocery8", "fashion8", "beauty8", "pharmacy8",
                                 "electronics8", "services8", "construction8", "healthcare8", "hospitality8", "automotive4"}));
    EXPECT_EQ(InvoiceTemplateCategory::label("general"), "Général");
    EXPECT_EQ(InvoiceTemplateCategory::label(""), "Général");
    // A key outside the list gets the general label here and the general icon below, so callers
    // need no check of their own.
    EXPECT_EQ(InvoiceTemplateCategory::label("space"), "Général");
    EXPECT_EQ(InvoiceTemplateCategory::label("construction"), "BTP & artisanat");
    EXPECT_EQ(invoiceTemplateCategoryIcon("space"), invoiceTemplateCategoryIcon("general"));
}

// A layout already in the wanted family passes through, a known one from the other family is
// mapped to its counterpart, and anything else gets the family default. The mapping is not a round
// trip for every layout: a4_split becomes ticket_dense, but ticket_dense becomes a4_minimal.
TEST(InvoiceTemplateContract, NormalisesLayoutsForTheWantedFamily) {
    struct Case {
        const char* in;
        bool ticket;
        const char* out;
    };
    const Case cases[] = {
        {" a4_band ", true, "ticket_bold"}, {"A4_BAND", true, "ticket_center"}, {"A4_BAND", false, "a4_header"},
        {"a4_header", true, "ticket_card"}, {"a4_split", true, "ticket_dense"}, {"a4_stripe", true, "ticket_mono"},
        {"a4_dark", true, "ticket_bold"},   {"ticket_center", false, "a4_split"}, {"ticket_dense", false, "a4_minimal"},
        {"ticket_mono", false, "a4_stripe"}, {"ticket_card", false, "a4_header"}, {"ticket_mono", true, "ticket_mono"},
        {"a4_frame", false, "a4_frame"},    {"", true, "ticket_center"},         {"", false, "a4_header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + (c.ticket ? " ticket" : " a4"));
        EXPECT_EQ(normalizeInvoiceTemplateLayout(c.in, c.ticket), c.out);
    }
}

TEST(InvoiceTemplateContract, ReadsLayoutVariantAndAccent) {
    // Either quote style is accepted, but the attribute name must be in lower case.
    EXPECT_EQ(parseInvoiceTemplateLayout("<div data-cv-layout='a4_dark'>"), "a4_dark");
    EXPECT_EQ(parseInvoiceTemplateLayout("<div DATA-CV-LAYOUT=\"a4_dark\">"), std::nullopt);
    EXPECT_EQ(parseInvoiceTemplateLayout("<div data-cv-layout=\"\">"), std::nullopt);
    // The variant comes back untrimmed, unlike the layout handled by
    // normalizeInvoiceTemplateLayout.
    EXPECT_EQ(parseInvoiceTemplateVariant("<div data-cv-variant=\" soft\">"), " soft");

    struct Case {
        const char* css;
        const char* html;
        std::optional<quint32> argb;
    };
    // The search goes from the --cv-accent variable to six-digit colours in the CSS and then to
    // the HTML. Named colours and other digit counts do not qualify, and without a match the
    // result is nullopt, which leaves the default to the caller. A match gains full alpha: #12ab34
    // becomes 0xFF12AB34.
    const Case cases[] = {
        {":root{--cv-accent: #12ab34;} .x{color:#ffffff}", "", 0xFF12AB34},
        {".a{color:#abc}.b{background-color:#0f172a}", "", 0xFF0F172A},      // three digits passed over
        {".a{border-color:#ABC;}", "<div style=\"background:#22c55e\">", 0xFF22C55E}, // only in the HTML
        {".a{color:#abc;background:red}", "<b style=\"color:blue\">", std::nullopt},
        {".a{color:#11223344}", "", std::nullopt},                              // eight digits are not six
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        EXPECT_EQ(parseInvoiceTemplateAccentArgb(c.css, c.html), c.argb);
    }
    EXPECT_EQ(invoiceTemplateHexAlpha("#ABC"), "#ABC");
    // Only the six-digit form can take the suffix: 1f is an alpha of 31 out of 255, about 12
    // percent. Added to a three-digit colour it would no longer be the same colour with alpha.
    EXPECT_EQ(invoiceTemplateHexAlpha("#4F46E5"), "#4F46E51f");
}

// Runs over both layout families, so a newly listed layout is checked without touching this test.
// A missing placeholder would leave its value off the invoice, and a repeated one would print it
// twice.
TEST(InvoiceTemplateContract, StoredTemplatesCarryTheirPlaceholdersOnce) {
    const QStringList placeholders{"{{logo_url}}", "{{company}}", "{{invoice_number}}", "{{date}}", "{{customer}}",
                                   "{{lines}}", "{{subtotal}}", "{{tax}}", "{{total}}", "{{footer}}"};
    for (const QString& layout : invoiceTemplateA4Layouts() + invoiceTemplateTicketLayouts()) {
        SCOPED_TRACE(layout.toStdString());
        const bool ticket = layout.startsWith("ticket_");
        const auto t = buildInvoiceTemplateStoredHtmlCss("#4F46E5", layout, "classic", ticket);
        EXPECT_TRUE(t.html.startsWith(QStringLiteral("<div class=\"%1\" data-cv-layout=\"%2\" data-cv-variant=\"classic\">")
                                          .arg(ticket ? "receipt" : "page", layout)));
        EXPECT_TRUE(t.css.startsWith(":root{--cv-accent:#4F46E5;}"));
        EXPECT_TRUE(t.css.contains("#4F46E5") || t.html.contains("#4F46E5"));
        // Colours are written out as literals, so a stored template does not depend on CSS
        // variable support to show its accent.
        EXPECT_FALSE(t.css.contains("var("));
        for (const QString& p : placeholders) {
            // ticket_mono prints just the total, so the subtotal and tax placeholders must be
            // absent from it.
            const bool absent = layout == "ticket_mono" && (p == "{{subtotal}}" || p == "{{tax}}");
            EXPECT_EQ(t.html.count(p), absent ? 0 : 1) << p.toStdString();
        }
    }
    EXPECT_TRUE(buildInvoiceTemplateStoredHtmlCss("#4F46E5", "ticket_dense", "x", true).html.contains("total-box cv-color-box"));
    EXPECT_TRUE(buildInvoiceTemplateStoredHtmlCss("#4F46E5", "ticket_card", "x", true).css.contains("#4F46E51f"));
    // The ticket flag wins over the layout's family: a4_header is normalised to ticket_card before
    // the markup is built.
    EXPECT_TRUE(buildInvoiceTemplateStoredHtmlCss("#4F46E5", "a4_header", "x", true).html.contains("data-cv-layout=\"ticket_card\""));
    // Outside text cannot break out of the attribute or the style sheet.
    const auto hostile = buildInvoiceTemplateStoredHtmlCss("red;}</style><script>x()</script>", "a4_band",
                                                           "soft\" onclick=\"steal()", false);
    // The variant is reduced to its letters: quotes, spaces, the equals sign and brackets are
    // dropped, and what remains is one harmless word inside the attribute.
    EXPECT_TRUE(hostile.html.contains("data-cv-variant=\"softonclicksteal\""));
    // An accent that is not a hex colour is replaced as a whole by the default one; no part of it
    // is kept.
    EXPECT_TRUE(hostile.css.startsWith(":root{--cv-accent:#4F46E5;}"));
    EXPECT_FALSE(hostile.css.contains("script"));
}

// Builds sample documents from the shared ApiService instance, which supplies the company name and
// logo. The name holds an ampersand so that escaping shows in the output, and the logo is cleared
// so that the monogram has to stand in. Since the instance outlives a test, TearDown clears the
// name again.
class InvoiceTemplateSamples : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        ApiService::instance().enterpriseName = QStringLiteral("Café & Co");
        ApiService::instance().enterpriseLogoUrl.reset();
    }
    void TearDown() override { ApiService::instance().enterpriseName.reset(); }
    // Fixes the accent and leaves the remaining optional fields unset, so a test names just what
    // it varies. An unset footer means the default footer text.
    static QString sample(InvoiceTemplatePreviewFormat f, const QString& layout, const QString& variant = "classic",
                          int width = 80, std::optional<QString> footer = std::nullopt, bool showLogo = true) {
        return buildSystemCompatibleInvoiceTemplateHtml(footer, f, layout, std::nullopt, showLogo, std::nullopt,
                                                        ColorAccentTheme::fromAccent(0xFF4F46E5, variant), width);
    }
};

TEST_F(InvoiceTemplateSamples, FillTheLayoutWithSafeTextAndTheAccent) {
    const auto theme = ColorAccentTheme::fromAccent(0xFF4F46E5, "soft");
    EXPECT_EQ(theme.accentHex, "#4F46E5");
    // The expected dark shade is each channel times 0.72, rounded: 4F is 79, giving 56.88, so 57
    // or 39 in hex. In the same way FF gives 183.6, so 184 or B8, and the input's alpha is left
    // out of the hex text.
    EXPECT_EQ(theme.accentDarkHex, "#3932A5");
    EXPECT_EQ(ColorAccentTheme::fromAccent(0x80FFFFFF, "x").accentDarkHex, "#B8B8B8");

    using F = InvoiceTemplatePreviewFormat;
    // The width is snapped to one of two paper sizes: 40 gives 58 mm and 100 gives 80 mm.
    EXPECT_TRUE(sample(F::thermal, "ticket_center", "classic", 40).contains("max-width:58mm"));
    EXPECT_TRUE(sample(F::thermal, "ticket_center", "classic", 100).contains("max-width:80mm"));
    const QString thermal = sample(F::thermal, "ticket_center");
    EXPECT_TRUE(thermal.contains("<meta name=\"corvanta-receipt-format\" content=\"thermal\">"));
    EXPECT_TRUE(thermal.contains(":root{--cv-accent:#4F46E5;--cv-accent-dark:#3932A5;}"));
    EXPECT_TRUE(thermal.contains("Café &amp; Co"));
    EXPECT_TRUE(thermal.contains("Merci pour votre confiance — Corvanta"));
    EXPECT_TRUE(thermal.contains("src=\"data:image/svg+xml;utf8,"));  // the monogram
    EXPECT_FALSE(thermal.contains("receipt-hero"));
    // The coloured header block belongs to the band and bold variants; classic, checked just
    // above, must not have it.
    EXPECT_TRUE(sample(F::thermal, "ticket_center", "band").contains("<div class=\"receipt-hero cv-color-box\">"));
    EXPECT_TRUE(sample(F::thermal, "ticket_center", "bold").contains("<div class=\"receipt-hero cv-color-box\">"));
    EXPECT_TRUE(sample(F::thermal, "ticket_center", "soft").contains("background:#fafbfc;border-color:#4F46E5;"));
    // A footer of spaces counts as no footer and gets the default text.
    EXPECT_TRUE(sample(F::thermal, "ticket_center", "classic", 80, QStringLiteral("   ")).contains("Merci pour votre confiance"));
    // Switching the logo off removes the monogram as well, so no image tag is left.
    EXPECT_FALSE(sample(F::a4, "a4_band", "classic", 80, std::nullopt, false).contains("<img"));
    // The variant enters its attribute escaped.
    const QString hostile = sample(F::a4, "a4_header", "x\"><script>y()</script>");
    EXPECT_FALSE(hostile.contains("<script>"));
    // Here the variant keeps its characters and is escaped, whereas
    // buildInvoiceTemplateStoredHtmlCss strips them. The text therefore survives in full but
    // cannot close the attribute.
    EXPECT_TRUE(hostile.contains("data-cv-variant=\"x&quot;&gt;&lt;script&gt;y()&lt;/script&gt;\""));
    // Unknown layouts fall back to each family's default.
    EXPECT_TRUE(sample(F::a4, "weird").contains("data-cv-layout=\"a4_header\""));
    EXPECT_TRUE(sample(F::thermal, "weird").contains("data-cv-layout=\"ticket_center\""));
    const QString a4 = sample(F::a4, "ticket_center");
    // A ticket layout asked for as A4 goes through the same mapping as stored templates:
    // ticket_center becomes a4_split.
    EXPECT_TRUE(a4.contains("data-cv-layout=\"a4_split\""));
    EXPECT_TRUE(a4.contains("<meta name=\"corvanta-receipt-format\" content=\"a4\">"));
    EXPECT_TRUE(a4.contains("<title>Facture FAC-PREVIEW-001</title>"));
    // The sample amounts and items must appear in each layout, or a preview would hide how that
    // layout sets them out.
    for (const QString& layout : invoiceTemplateA4Layouts()) {
        EXPECT_TRUE(sample(F::a4, layout).contains("7 750,00")) << layout.toStdString();
        EXPECT_TRUE(sample(F::a4, layout).contains("Produit démo Beta")) << layout.toStdString();
    }
    for (const QString& layout : invoiceTemplateTicketLayouts()) {
        EXPECT_TRUE(sample(F::thermal, layout).contains("Service conseil")) << layout.toStdString();
        EXPECT_TRUE(sample(F::thermal, layout).contains("cv-color-box")) << layout.toStdString();
    }
    // Has to follow the checks on the sample documents, which rely on the name set in SetUp.
    // Without a name the demo company is used.
    ApiService::instance().enterpriseName.reset();
    EXPECT_EQ(resolveInvoiceTemplateCompany(), "Corvanta Demo");
    EXPECT_EQ(resolveInvoiceTemplateLogoUrl(QStringLiteral("data:image/png;base64,AA"), true), "data:image/png;base64,AA");
    EXPECT_EQ(resolveInvoiceTemplateLogoUrl(QStringLiteral("https://x/logo.png"), false), "");
}

namespace {
// Replaces the printing back end and the settings request, so the preview sheet runs without a
// printer or a server. The settings answer is a 58 mm thermal receipt, which is why titles and job
// names below say 58 mm. Tests change the public switches of the fake and settingsDelayMs before
// the step they affect.
class TemplatePreviewSheet : public PosSheetsTest {
protected:
    void SetUp() override {
        PosSheetsTest::SetUp();
        // Settings cached by an earlier test would otherwise be used and change the number of
        // fetches counted here.
        clearCachedReceiptSettings();
        ThermalPrinterService::instance().resetForTesting();
        auto fake = std::make_unique<RecordingPrintPlatform>();
        // The raw pointer must be taken before the move; afterwards PrintPlatform owns the fake.
        platform = fake.get();
        PrintPlatform::setForTesting(std::move(fake));
        setEnterpriseSettingsFetcher([this](QObject* rx, std::function<void(std::optional<QJsonObject>)> done) {
            ++settingsFetches;
            // The answer comes through the event loop even with a delay of 0, so the sheet has a
            // loading phase to wait for. Passing rx as the context drops the answer if the
            // receiver is destroyed first.
            QTimer::singleShot(settingsDelayMs, rx, [done] {
                done(QJsonObject{{"receipt_settings", QJsonObject{{"format", "thermal"}, {"width_mm", 58}}}});
            });
        });
    }
    void TearDown() override {
        // The fetcher captures this fixture, so it has to be removed before the fixture goes away.
        setEnterpriseSettingsFetcher(nullptr);
        PrintPlatform::setForTesting(nullptr);
        ThermalPrinterService::instance().resetForTesting();
        PosSheetsTest::TearDown();
    }
    InvoiceTemplatePreviewSheet* sheetIn(SheetWindow& win) {
        return win.find<InvoiceTemplatePreviewSheet>("templatePreviewSheet");
    }
    // Not owned, and valid only until TearDown hands PrintPlatform a null replacement.
    RecordingPrintPlatform* platform = nullptr;
    int settingsFetches = 0;
    // Read when a fetch starts, so a test must set it before showing the sheet.
    int settingsDelayMs = 0;
};
} // namespace

TEST_F(TemplatePreviewSheet, ResolvesTheTemplatesFields) {
    using F = InvoiceTemplatePreviewFormat;
    // Two opposite priorities meet in this call: the variant in the markup beats the argument, but
    // the layout argument beats the markup. The A4 layout is kept although the format is thermal,
    // so fitting it to the format happens later. #abc is too short to count as an accent, which
    // leaves the default.
    auto r = InvoiceTemplatePreviewRequest::resolve(".x{color:#abc}", std::nullopt, F::thermal,
                                                    "<div data-cv-variant=\"soft\" data-cv-layout=\"a4_band\">", "T", std::nullopt,
                                                    "bold", QStringLiteral("a4_frame"), std::nullopt);
    EXPECT_EQ(r.designVariant, "soft"); // the template's variant wins
    EXPECT_EQ(r.layout, "a4_frame");     // the argument wins
    EXPECT_EQ(r.accent.rgba(), 0xFF4F46E5u);
    // With neither markup nor a layout argument to go by, the layout is the default of the
    // requested format and the variant is the argument.
    r = InvoiceTemplatePreviewRequest::resolve("", std::nullopt, F::a4, "<div>", "T", std::nullopt, "bold", std::nullopt,
                                               std::nullopt);
    EXPECT_EQ(r.layout, "a4_header");
    EXPECT_EQ(r.designVariant, "bold");
    r = InvoiceTemplatePreviewRequest::resolve(":root{--cv-accent:#112233;}", std::nullopt, F::thermal, "<div>", "T",
                                               std::nullopt, "classic", std::nullopt, std::nullopt);
    EXPECT_EQ(r.layout, "ticket_center");
    EXPECT_EQ(r.accent.rgba(), 0xFF112233u);
}

TEST_F(TemplatePreviewSheet, ShowsTheSampleAndSwitchesFormat) {
    // The test reads text back from a real web view, so it is skipped where the engine cannot run.
    if (!webEngineRuns()) GTEST_SKIP() << kNoWebEngineReason;
    useOptionalModules();
    SheetWindow win(1280, 720);
    const auto& preset = invoiceTemplateCatalog().at(3); // "Soft Sand", dual at a4_stripe
    InvoiceTemplatePreviewSheet::showPreset(win.page, InvoiceTemplatePreviewFormat::thermal, preset);
    win.settle();
    auto* sheet = sheetIn(win);
    ASSERT_NE(sheet, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000); // the web view starts first
    EXPECT_EQ(settingsFetches, 2); // the refresh, then the forced receipt settings
    EXPECT_EQ(sheet->errorText(), std::nullopt);
    // The preset asks for a4_stripe, and the thermal format turns it into ticket_mono. The
    // subtitle still names the preset's own layout.
    EXPECT_EQ(sheet->shownLayout(), "ticket_mono");
    // In the interface language (it was French in every language).
    EXPECT_EQ(sheet->subtitle(), "Thermal 58 mm · a4 stripe");
    // The open sheet must follow a language change without being shown again. English is restored
    // because the later subtitle check expects it.
    setLanguage("tr");
    EXPECT_EQ(sheet->subtitle(), "Termal 58 mm · a4 stripe");
    setLanguage("fr");
    EXPECT_EQ(sheet->subtitle(), "Thermique 58 mm · a4 stripe");
    setLanguage("en");
    EXPECT_TRUE(sheet->document().contains("data-cv-variant=\"soft\""));
    EXPECT_TRUE(sheet->document().contains("--cv-accent:#D97706;"));
    auto* view = sheet->findChild<PreviewWebViewController*>();
    ASSERT_NE(view, nullptr);
    // Reads the text from the web view itself, so it proves that the document was loaded there and
    // not just built.
    EXPECT_TRUE(previewText(view).contains("FAC-PREVIEW-001"));
    EXPECT_FALSE(saveScreenshot(win.window.get(), "template_preview_thermal_1280x720").isEmpty());

    clickOn(win.find("templatePreviewA4"));
    QTRY_VERIFY(!sheet->isLoading());
    // The original a4_stripe returns after the thermal view showed ticket_mono, so the sheet must
    // keep the requested layout and map it anew for each format.
    EXPECT_EQ(sheet->shownLayout(), "a4_stripe");
    EXPECT_EQ(sheet->subtitle(), "A4 · a4 stripe");
    EXPECT_TRUE(sheet->document().contains("content=\"a4\""));
    EXPECT_FALSE(saveScreenshot(win.window.get(), "template_preview_a4_1280x720").isEmpty());
    clickOn(win.find("templatePreviewDismiss"));
    QTRY_VERIFY(win.top() == nullptr);
}

TEST_F(TemplatePreviewSheet, ADoublePressPrintsOnceAndAFailureComesBack) {
    // Holding the job keeps the sheet in its printing state, so the second press arrives while the
    // first is still running. With an immediate answer both presses could print in turn and the
    // test would prove nothing.
    platform->holdPrints = true;
    SheetWindow win(800, 600);
    InvoiceTemplatePreviewSheet::show(win.page, "", std::nullopt, InvoiceTemplatePreviewFormat::thermal,
                                      "<div class=\"receipt\">", "Maison");
    win.settle();
    auto* sheet = sheetIn(win);
    QTRY_VERIFY(!sheet->isLoading());
    auto* print = win.find("templatePreviewPrint");
    clickOn(print);
    clickOn(print);
    QTRY_COMPARE(platform->jobs.size(), 1);
    EXPECT_EQ(platform->jobs[0].name, "Template Maison (Thermal 58mm)");
    EXPECT_TRUE(sheet->isPrinting());
    // Lets the held job finish; only then may the sheet leave its printing state and report
    // success.
    platform->release();
    QTRY_VERIFY(!sheet->isPrinting());
    EXPECT_EQ(win.snack(), "Printing started");

    platform->holdPrints = false;
    // The same sheet and button are reused for the failures below, which also shows that printing
    // can be started again after each outcome.
    platform->printAnswer = false; // the dialog dismissed
    clickOn(print);
    // The source string is French, so the expected text is looked up through the translator to
    // match the current language.
    QTRY_COMPARE(win.snack(), QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Impression annulée"));
    EXPECT_FALSE(sheet->isPrinting());
    platform->available = false;
    clickOn(print);
    QTRY_COMPARE(win.snack(), QStringLiteral("Printing is not available on this device"));
    EXPECT_FALSE(sheet->isPrinting());
    EXPECT_FALSE(saveScreenshot(win.window.get(), "template_preview_800x600").isEmpty());
}

TEST_F(TemplatePreviewSheet, AReceiptPrinterThatFailsIsFollowedByTheSystemPrint) {
    // A configured network printer that refuses connections.
    QTcpServer closed;
    // Port 0 asks the system for a free port. The number is read while the server still listens,
    // because serverPort() returns 0 once it is closed. Closing it then leaves a local port with
    // no listener, so the connection fails quickly.
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    ThermalPrinterConfig c;
    c.mode = ThermalPrinterMode::network;
    c.networkHost = "127.0.0.1";
    c.networkPort = port;
    ThermalPrinterService::instance().saveConfig(c);
    // Short limits keep a stalled connection well inside the 8 seconds waited for below.
    ThermalPrinterService::instance().setNetworkTimeoutsForTesting(1000, 2000);
    SheetWindow win(800, 600);
    InvoiceTemplatePreviewSheet::show(win.page, "", std::nullopt, InvoiceTemplatePreviewFormat::thermal, "<div>", "T");
    win.settle();
    auto* sheet = sheetIn(win);
    QTRY_VERIFY(!sheet->isLoading());
    clickOn(win.find("templatePreviewPrint"));
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isPrinting(), 8000);
    // The failed network attempt ends in exactly one job on the system print platform, and the
    // user sees the ordinary success message instead of an error.
    EXPECT_EQ(platform->jobs.size(), 1);
    EXPECT_EQ(win.snack(), "Printing started");
}

TEST_F(TemplatePreviewSheet, ClosingDuringStartUpLeavesNothingBehind) {
    // Delays the settings answer so that the sheet can be closed while it is still starting up.
    settingsDelayMs = 200;
    SheetWindow win(800, 600);
    InvoiceTemplatePreviewSheet::show(win.page, "", std::nullopt, InvoiceTemplatePreviewFormat::a4, "<div>", "T");
    win.settle();
    clickOn(win.find("templatePreviewClose"));
    QTRY_VERIFY(win.top() == nullptr);
    // Outlasts the 200 ms delay, so an answer that still reached the closed sheet would have time
    // to crash or show a message.
    QTest::qWait(300);
    EXPECT_EQ(win.snack(), "");
}
