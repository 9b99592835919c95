// What every registered screen of both applications shows of a text: "&" as
// written, once (never "&&", never swallowed as a shortcut mark), and a text
// from the backend as plain text, never as markup. Sections, lists and forms
// of the tenant application and the console's sections, each with every read
// answered; the lists with rows whose names are markup and carry a "&".
// And every section's page, built where it shows, styles each of its widgets
// once from its building to its answers shown.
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
#include "support/screenshot.h"
#include "support/accessible_walk.h"
#include "core/locale/locale_controller.h"
#include "ui_kit/guarantee_support.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>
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

// The widgets whose style was computed again under the same style sheets
// (their own and their ancestors'): a built tree moved to another parent (or
// a subtree handed to a scroll area or a stack after it was built) restyles
// every widget in it, a cost that grows with the page. A sheet set on a
// widget or one above it restyles it by right and is not counted.
struct RestyleProbe : QObject {
    struct Seen {
        QPointer<QObject> widget;
        QString sheet;
        int styled = 0;
        int again = 0;
    };
    std::vector<Seen> seen;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::StyleChange || !o->isWidgetType()) return false;
        QString sheet;
        for (auto* w = static_cast<QWidget*>(o); w; w = w->parentWidget()) sheet += w->styleSheet() + u'\x1f';
        auto it = std::find_if(seen.begin(), seen.end(), [o](const Seen& s) { return s.widget == o; });
        if (it == seen.end()) {
            seen.push_back({o, sheet, 1, 0});
            return false;
        }
        // Polished already: its style is thrown away and computed anew.
        if (it->styled++ > 0 && it->sheet == sheet && static_cast<QWidget*>(o)->testAttribute(Qt::WA_WState_Polished)) ++it->again;
        it->sheet = sheet;
        return false;
    }
    // Those of `root`'s tree styled again, with the times, as "name (Class) xN".
    QStringList restyled(QWidget* root) const {
        QStringList out;
        QList<QWidget*> tree = root->findChildren<QWidget*>();
        tree.prepend(root);
        for (const Seen& s : seen) {
            auto* w = qobject_cast<QWidget*>(s.widget.data());
            if (!w || !s.again || !tree.contains(w)) continue;
            QString path;
            for (QWidget* up = w; up && up != root->parentWidget(); up = up->parentWidget())
                if (!up->objectName().isEmpty()) {
                    path = up->objectName();
                    break;
                }
            out << QStringLiteral("%1 (%2, under %3) x%4").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), path).arg(s.again + 1);
        }
        return out;
    }
};

class ScreenTextBase : public ApiFixture {
protected:
    virtual TextContractScreen screen() const = 0;
    virtual const char* language() const { return "fr_FR"; }
    virtual QSize windowSize() const { return {1280, 720}; }
    // Watches the styling from before the page is built until it settled.
    virtual bool probesStyling() const { return false; }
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
        if (probesStyling()) {
            // Shown first, as the home is when a section is tapped.
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
            styling = std::make_unique<RestyleProbe>();
            qApp->installEventFilter(styling.get());
        }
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
                // Built in the window, as the home builds it in its frame.
                page = makeTestSectionPage(AppSection(s.name.toInt()), window.get(), window.get());
            }
            ASSERT_NE(page, nullptr);
            built = page;
            page->setParent(window.get());
            page->setGeometry(window->rect());
            page->show();
            window->show();
            (void)QTest::qWaitForWindowExposed(window.get());
        }
        settle();
        if (styling) qApp->removeEventFilter(styling.get());
    }
    void TearDown() override {
        if (styling) qApp->removeEventFilter(styling.get());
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
    std::unique_ptr<RestyleProbe> styling;
    QPointer<QWidget> built; // the page, for a section, list or console section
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

namespace {
// Every registered section's page at both window sizes.
using SectionBuildCase = std::tuple<TextContractScreen, QSize>;
QList<SectionBuildCase> sectionBuildCases() {
    QList<SectionBuildCase> out;
    for (const TextContractScreen& s : textContractScreens())
        if (s.kind == u"section")
            for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) out << SectionBuildCase{s, size};
    return out;
}

class SectionPageStyling : public ScreenTextBase, public ::testing::WithParamInterface<SectionBuildCase> {
protected:
    TextContractScreen screen() const override { return std::get<0>(GetParam()); }
    QSize windowSize() const override { return std::get<1>(GetParam()); }
    bool probesStyling() const override { return true; }
};
} // namespace

// A tap on a section shows its first page within a frame only if building it
// styles each widget once: every part is made under the parent it shows in,
// nothing built apart is moved in afterwards, and the answers fill the page
// in place rather than rebuilding it elsewhere and moving it in.
TEST_P(SectionPageStyling, StylesEveryWidgetOnceFromItsBuildingToItsAnswersShown) {
    // Pages that still make parts apart and move them in (widgets handed to
    // their list's header, chip rows, placeholders, tabs rebuilt on an
    // answer): to be mended page by page, then taken off this list.
    static const QStringList stillRestyled{"stockLogistics"};
    const QString section = toString(AppSection(screen().name.toInt())).mid(11);
    if (stillRestyled.contains(section)) GTEST_SKIP() << "still restyles parts built apart";
    QWidget* page = built;
    ASSERT_NE(page, nullptr);
    const QStringList again = styling->restyled(page);
    EXPECT_TRUE(again.isEmpty()) << again.size() << " widgets styled again, first ones: "
                                 << again.mid(0, 12).join(QStringLiteral("; ")).toStdString();
    saveScreenshot(window.get(), QStringLiteral("section_%1_%2").arg(section).arg(windowSize().width()));
}

INSTANTIATE_TEST_SUITE_P(RegisteredScreens, SectionPageStyling, ::testing::ValuesIn(sectionBuildCases()),
                         [](const ::testing::TestParamInfo<SectionBuildCase>& info) {
                             const auto section = AppSection(std::get<0>(info.param).name.toInt());
                             return (toString(section).mid(11) + u'_' + QString::number(std::get<1>(info.param).width())).toStdString();
                         });
