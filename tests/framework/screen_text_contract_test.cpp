// What every registered screen of both applications shows of a text: "&" as
// written, once (never "&&", never swallowed as a shortcut mark), and a text
// from the backend as plain text, never as markup. Sections, lists and forms
// of the tenant application and the console's sections, each with every read
// answered; the lists with rows whose names are markup and carry a "&".
#include "api/api_fixture.h"
#include "app/app_routes.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "framework/contract_support.h"
#include "framework/moved_parts.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_sections.h"
#include "support/list_helpers.h"
#include "support/section_page.h"
#include "support/sheet_walk.h"
#include "support/shown_text.h"
#include "support/accessible_walk.h"
#include "core/locale/locale_controller.h"
#include "ui_kit/guarantee_support.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace {
// A name as a user or a tenant may type it.
const QString kTextContractHostile = QStringLiteral("<b>Fleurs & Co</b>");

// Every text key a record may carry, holding the hostile name.
QJsonObject textContractRecord() {
    QJsonObject record{{"id", 1}};
    for (const char* key : {"name", "title", "subject", "message", "reason", "description", "first_name", "last_name", "notes", "content"})
        record.insert(QLatin1String(key), kTextContractHostile);
    return record;
}

// A record as the families answer one: itself, and a ticket with its messages.
QJsonObject textContractRecordAnswer() {
    QJsonObject data = textContractRecord();
    data.insert("ticket", textContractRecord());
    data.insert("messages", QJsonArray{textContractRecord()});
    return {{"success", true}, {"data", data}};
}

// The rows of a list answer with every text key filled in where a row lacks it.
QJsonValue textContractWithTexts(const QJsonValue& v) {
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& e : v.toArray()) out.append(textContractWithTexts(e));
        return out;
    }
    if (!v.isObject()) return v;
    QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) it.value() = textContractWithTexts(it.value());
    if (o.contains("id")) {
        const QJsonObject texts = textContractRecord();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            if (!o.contains(it.key())) o.insert(it.key(), it.value());
    }
    return o;
}
QJsonObject textContractWithTexts(const QJsonObject& answer) { return textContractWithTexts(QJsonValue(answer)).toObject(); }

struct TextContractScreen {
    QString kind; // section, console, list, form
    QString name;
};
// The screen, the interface language and the window's size.
using OpenedCase = std::tuple<TextContractScreen, const char*, QSize>;

QList<TextContractScreen> textContractScreens() {
    AppRoutes::registerTenantScreens();
    QList<TextContractScreen> out;
    for (int s = 0; s < kAppSectionCount; ++s)
        if (ScreenRegistry::hasSection(AppSection(s))) out << TextContractScreen{QStringLiteral("section"), QString::number(s)};
    for (int s = 0; s < platformSectionCount; ++s)
        if (PlatformScreens::hasSection(PlatformSection(s))) out << TextContractScreen{QStringLiteral("console"), QString::number(s)};
    for (const QString& n : ScreenRegistry::listScreenNames()) out << TextContractScreen{QStringLiteral("list"), n};
    for (const QString& n : ScreenRegistry::formNames()) out << TextContractScreen{QStringLiteral("form"), n};
    ScreenRegistry::resetForTesting();
    PlatformScreens::resetForTesting();
    return out;
}

// A text a button, check box, tab or group box shows: a lone "&" is eaten
// as a shortcut mark, "&&" draws one "&".
QStringList textContractAmpersandFaults(const QString& where, const QString& raw) {
    QStringList out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'&') continue;
        if (i + 1 < raw.size() && raw[i + 1] == u'&') {
            ++i;
            continue;
        }
        out << where + QStringLiteral(": loses its \"&\": ") + raw;
        break;
    }
    if (shownButtonText(raw).contains(QStringLiteral("&&"))) out << where + QStringLiteral(": shows \"&&\": ") + raw;
    return out;
}

class ScreenTextBase : public ApiFixture {
protected:
    virtual TextContractScreen screen() const = 0;
    virtual const char* language() const { return "fr_FR"; }
    virtual QSize windowSize() const { return {1280, 720}; }
    void SetUp() override {
        ApiFixture::SetUp();
        LocaleController::instance().setFromApiCode(QString::fromLatin1(language()), false);
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
        AppRoutes::registerTenantScreens();
        // Every other read, and a record read by its id, answers a record named like the rows.
        backend.onUnmatched([](const RecordedRequest& r) {
            if (r.method != "GET") return FakeResponse::json(QJsonObject{{"success", true}});
            return FakeResponse::json(textContractRecordAnswer());
        });
        const TextContractScreen s = screen();
        if (s.kind == u"list") {
            ASSERT_TRUE(contractListWires().contains(s.name));
            const ListWire wire = contractListWires().value(s.name);
            backend.on("GET", wire.path, [wire](const RecordedRequest& r) {
                if (r.query.hasQueryItem("id")) return FakeResponse::json(textContractRecordAnswer());
                const int page = qMax(1, r.queryValue("page").toInt());
                return FakeResponse::json(textContractWithTexts(wire.answer(page, 20, 2, kTextContractHostile)));
            });
            for (auto it = wire.also.cbegin(); it != wire.also.cend(); ++it) backend.on("GET", it.key(), FakeResponse::json(it.value()));
        }
        window = std::make_unique<QWidget>();
        window->resize(windowSize());
        if (s.kind == u"form") {
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
            auto form = ScreenRegistry::makeForm(s.name);
            ASSERT_TRUE(form.has_value());
            ASSERT_NE(FormSheet::open(window.get(), *form, [](std::optional<bool>) {}), nullptr);
        } else {
            QWidget* page = nullptr;
            if (s.kind == u"list") {
                page = ScreenRegistry::makeListScreen(s.name);
            } else if (s.kind == u"console") {
                PlatformSectionContext context;
                context.home = window.get();
                context.onSelect = [](PlatformSection) {};
                context.onLogout = [] {};
                page = PlatformScreens::sectionPage(PlatformSection(s.name.toInt()), context);
            } else {
                page = makeTestSectionPage(AppSection(s.name.toInt()), window.get());
            }
            ASSERT_NE(page, nullptr);
            page->setParent(window.get());
            page->setGeometry(window->rect());
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
        }
        settle();
    }
    void TearDown() override {
        window.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        PlatformScreens::resetForTesting();
        LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
        ApiFixture::TearDown();
    }
    // The loads answer at once: until no spinner turns any more.
    void settle() {
        (void)QTest::qWaitFor([this] {
            for (const auto* ring : window->findChildren<CorvantaProgressRing*>())
                if (ring->isVisible()) return false;
            return true;
        }, 3000);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // What the window shows wrongly of an "&".
    QStringList ampersandFaults() const {
        QStringList out;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const QString where = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            if (const auto* b = qobject_cast<const QAbstractButton*>(w)) out << ::textContractAmpersandFaults(where, b->text());
            else if (const auto* g = qobject_cast<const QGroupBox*>(w)) out << ::textContractAmpersandFaults(where, g->title());
            else if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
                for (int i = 0; i < bar->count(); ++i) out << ::textContractAmpersandFaults(where, bar->tabText(i));
            } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
                if (l->buddy()) out << ::textContractAmpersandFaults(where, l->text());
                else if (labelShownText(l).contains(QStringLiteral("&&"))) out << where + QStringLiteral(": shows \"&&\": ") + l->text();
            } else if (const auto* t = qobject_cast<const CorvantaText*>(w)) {
                if (t->text().contains(QStringLiteral("&&"))) out << where + QStringLiteral(": shows \"&&\": ") + t->text();
            }
        }
        return out;
    }
    // Labels that draw a backend text as markup.
    QStringList richValues() const { return richValuesIn(window.get()); }
    static QStringList richValuesIn(const QWidget* root) {
        QStringList out;
        for (const QLabel* l : root->findChildren<QLabel*>())
            // Drawn as markup: the name's tags are gone from what the label shows
            // (markup of the label's own around the escaped name is fine).
            if (l->isVisible() && labelShownText(l).contains(QStringLiteral("Fleurs")) && labelShownText(l) != l->text() &&
                !labelShownText(l).contains(QStringLiteral("<b>Fleurs")))
                out << (l->objectName().isEmpty() ? QStringLiteral("QLabel") : l->objectName()) + QStringLiteral(": ") + l->text();
        return out;
    }
    std::unique_ptr<QWidget> window;
};

class ScreenText : public ScreenTextBase, public ::testing::WithParamInterface<TextContractScreen> {
protected:
    TextContractScreen screen() const override { return GetParam(); }
};

// Every sheet, dialog and page that the screen's buttons and its lists' first
// rows open, in each interface language: no markup printed as text, no
// tenant's text drawn as markup, nothing wider or lower than the window, no
// sideways scroll bar, every control named, and a sheet frame's parts made in place.
class OpenedSheets : public ScreenTextBase, public ::testing::WithParamInterface<OpenedCase> {
protected:
    TextContractScreen screen() const override { return std::get<0>(GetParam()); }
    const char* language() const override { return std::get<1>(GetParam()); }
    QSize windowSize() const override { return std::get<2>(GetParam()); }
};
} // namespace

TEST_P(OpenedSheets, ShowTheirTextsAsTheyAreFitTheWindowAndNameTheirControls) {
    QStringList faults;
    QWidget* root = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
    if (screen().kind == u"form") root = window.get();
    ASSERT_NE(root, nullptr);
    int seen = 0;
    const MovedParts moved;
    sheet_walk::walk(window.get(), root, [&](const sheet_walk::Opened& o) {
        ++seen;
        const QString where = o.by + QStringLiteral(" → ") +
                              (o.what->objectName().isEmpty() ? QString::fromLatin1(o.what->metaObject()->className()) : o.what->objectName());
        // A sheet frame's header, body and footer are made where they show, never moved in.
        for (const QString& part : moved.frameParts(o.what)) faults << where + QStringLiteral(": built apart and moved in: ") + part;
        for (const QString& f : sheet_walk::rawMarkup(o.what, kTextContractHostile)) faults << where + QStringLiteral(": prints markup: ") + f;
        for (const QString& f : richValuesIn(o.what)) faults << where + QStringLiteral(": draws a tenant's text as markup: ") + f;
        for (const QString& f : sheet_walk::fitFaults(o)) faults << where + QStringLiteral(": ") + f;
        // A question's opener pressed again while it is open opens no second one.
        for (const QString& f : sheet_walk::askedTwiceFaults(o)) faults << where + QStringLiteral(": ") + f;
        // The tenant's sheets are heard in the language suite, with its known gaps.
        if (screen().kind == u"console")
            for (const QString& f : accessible_walk::heardIn(o.what).unnamed) faults << where + QStringLiteral(": unnamed ") + f;
    });
    EXPECT_EQ(faults, QStringList()) << seen << " opened";
}

std::vector<OpenedCase> openedCases() {
    std::vector<OpenedCase> out;
    const QSize large(1280, 720), small(800, 600);
    for (const TextContractScreen& s : textContractScreens()) {
        if (s.kind == u"form") continue; // a form's buttons write; its sheet is the form contract's
        // The tenant's screens in English and Turkish are walked by the language suite.
        if (s.kind != u"console") {
            out.emplace_back(s, "fr_FR", large);
        } else {
            for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) out.emplace_back(s, lang, large);
        }
        // A small window, where a sheet is likeliest to run past the edge.
        out.emplace_back(s, "fr_FR", small);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(RegisteredScreens, OpenedSheets, ::testing::ValuesIn(openedCases()),
                         [](const ::testing::TestParamInfo<OpenedCase>& info) {
                             const QSize size = std::get<2>(info.param);
                             return (std::get<0>(info.param).kind + u'_' + std::get<0>(info.param).name + u'_' +
                                     QString::fromLatin1(std::get<1>(info.param)).left(2) +
                                     (size == QSize(1280, 720) ? QString() : QStringLiteral("_%1").arg(size.width())))
                                 .toStdString();
                         });

TEST_P(ScreenText, AnAmpersandShowsOnceAndABackendTextIsNeverMarkup) {
    EXPECT_EQ(ampersandFaults(), QStringList());
    EXPECT_EQ(richValues(), QStringList());
    if (GetParam().kind != u"list") return;
    // The first row opened: its detail or sheet shows the record's texts as they are.
    ListScreenBase* list = window->findChild<ListScreenBase*>();
    ASSERT_NE(list, nullptr);
    if (list->rowCount() == 0) return;
    clickRow(list->view(), 0);
    settle();
    EXPECT_EQ(ampersandFaults(), QStringList()) << "after opening the first row";
    EXPECT_EQ(richValues(), QStringList()) << "after opening the first row";
}

INSTANTIATE_TEST_SUITE_P(RegisteredScreens, ScreenText, ::testing::ValuesIn(textContractScreens()),
                         [](const ::testing::TestParamInfo<TextContractScreen>& info) { return (info.param.kind + u'_' + info.param.name).toStdString(); });
