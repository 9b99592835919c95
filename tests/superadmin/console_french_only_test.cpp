// The operator console speaks French in every interface language, but for its
// settings page and that section's title: against the real test backend each
// section, the sheets its buttons and first rows open, the drawer and the
// search show in English and Turkish exactly what they show in French (the
// numbers' marks aside). One walk over the whole console in three languages
// (some 20 s): each section's texts are only known against its French look.
#include "app/kit/record_list_model.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_service.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/platform_screens.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_sections.h"
#include "support/backend_harness.h"
#include "support/console_on_backend.h"
#include "support/gtest_qtry.h"
#include "support/sheet_walk.h"
#include "support/shown_text.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>

using namespace demo_accounts;

namespace {

// What a person reads under `root`: labels, buttons, hints, tabs, tips and
// the cards a list draws (a drop-down shows records, loaded when they come). Runs of digits and their marks count as
// one number, so "1,5" and "1.5" read alike.
QStringList consoleShownTexts(QWidget* root) {
    static const QRegularExpression number(QStringLiteral("\\d[\\d.,\\s\\x{00A0}\\x{202F}]*"));
    QStringList out;
    const auto add = [&out](QString t) {
        t = t.trimmed();
        if (!t.isEmpty()) out << t.replace(number, QStringLiteral("#"));
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) add(labelShownText(l));
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->placeholderText());
        else if (auto* t = qobject_cast<QTextEdit*>(w)) add(t->placeholderText());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) add(p->placeholderText());
        else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
        } else if (auto* text = qobject_cast<CorvantaText*>(w)) add(text->text());
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (int r = 0; r < std::min(view->model()->rowCount(), 8); ++r) {
                const QModelIndex i = view->model()->index(r, 0);
                const QVariant card = i.data(RecordListModelBase::CardRole);
                if (card.canConvert<RowCard>())
                    for (const CardAction& a : card.value<RowCard>().actions) add(a.tooltip);
                add(i.data(Qt::AccessibleTextRole).toString().isEmpty() ? i.data(Qt::DisplayRole).toString()
                                                                         : i.data(Qt::AccessibleTextRole).toString());
            }
        if (!w->toolTip().isEmpty()) add(w->toolTip());
    }
    out.sort();
    return out;
}

// Where each text was seen: the page, or what an opener opened.
using ConsoleRendering = std::map<QString, QStringList>;

class ConsoleFrenchOnly : public ConsoleOnBackend {
protected:
    void SetUp() override {
        ConsoleOnBackend::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        ConsoleOnBackend::TearDown();
        LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
    }
    // One section as it reads now: its page in the shell, then what each of
    // its openers opens.
    ConsoleRendering render(PlatformSection section) {
        ConsoleRendering out;
        home->selectSection(section);
        sheet_walk::settle(window.get());
        QWidget* page = home->currentPage();
        if (!page) return out;
        out[QStringLiteral("page")] = consoleShownTexts(window.get());
        sheet_walk::walk(window.get(), page, [&](const sheet_walk::Opened& o) {
            out[o.by + QStringLiteral(" → ") + o.what->objectName()] += consoleShownTexts(o.what);
        });
        return out;
    }
    // The drawer and the search sheet that the shell's bar opens.
    ConsoleRendering renderChrome() {
        ConsoleRendering out;
        home->selectSection(PlatformSection::dashboard);
        sheet_walk::settle(window.get());
        for (const char* opener : {"platformMenuButton", "platformSearchBar"}) {
            const sheet_walk::Before before = sheet_walk::openNow(window.get());
            auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(opener));
            if (!b) {
                ADD_FAILURE() << "no " << opener;
                continue;
            }
            b->click();
            sheet_walk::settle(window.get());
            if (auto* drawer = window->findChild<QWidget*>(QStringLiteral("platformDrawer"))) {
                out[QString::fromLatin1(opener)] = consoleShownTexts(drawer);
                drawer->close();
                QApplication::processEvents();
            }
            for (const sheet_walk::Opened& o : sheet_walk::openedSince(window.get(), before, QString::fromLatin1(opener)))
                if (o.what) out[QString::fromLatin1(opener)] += consoleShownTexts(o.what);
            sheet_walk::closeOpened(window.get(), before);
        }
        return out;
    }
    static QStringList differences(const QString& where, const ConsoleRendering& french, const ConsoleRendering& shown) {
        QStringList out;
        for (const auto& [place, texts] : shown) {
            // What a press opens can hang on when a list's answer lands: the
            // places both walks reached are compared.
            const auto f = french.find(place);
            if (f == french.end()) continue;
            for (const QString& t : texts)
                if (!f->second.contains(t)) out << where + QStringLiteral(" [") + place + QStringLiteral("]: ") + t;
        }
        return out;
    }
};

TEST_F(ConsoleFrenchOnly, EverySectionAndWhatItOpensReadsAsInFrench) {
    // The settings page and its title follow the interface language.
    QList<PlatformSection> sections;
    for (int i = 0; i < platformSectionCount; ++i)
        if (PlatformSection(i) != PlatformSection::platformConfig) sections << PlatformSection(i);
    const auto useLanguage = [](const char* code) { LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false); };
    useLanguage("fr_FR");
    std::map<int, ConsoleRendering> french;
    for (PlatformSection s : sections) french[int(s)] = render(s);
    const ConsoleRendering frenchChrome = renderChrome();
    ASSERT_FALSE(frenchChrome.empty());
    QStringList faults;
    for (const char* code : {"en_US", "tr_TR"}) {
        for (PlatformSection s : sections) {
            const QString where = QString::fromLatin1(code) + u' ' + platformShellTitle(s);
            useLanguage(code);
            QStringList found = differences(where, french[int(s)], render(s));
            if (!found.isEmpty()) {
                // A record that came after the French look: both once more, the
                // French looks taken together.
                useLanguage("fr_FR");
                for (const auto& [place, texts] : render(s)) french[int(s)][place] += texts;
                useLanguage(code);
                found = differences(where, french[int(s)], render(s));
            }
            faults << found;
        }
        useLanguage(code);
        faults << differences(QString::fromLatin1(code) + QStringLiteral(" shell"), frenchChrome, renderChrome());
    }
    useLanguage("fr_FR");
    EXPECT_EQ(faults, QStringList()) << faults.join(u'\n').toStdString();
    int opened = 0;
    for (const auto& [s, r] : french) opened += int(r.size());
    EXPECT_GT(opened, int(sections.size()) * 2) << "the walk opened sheets, not only pages";
}


// The kit's own texts (tips, chips, checks, a detail line's colon) are French
// while the console shows, but on its settings page and once it is gone; the
// texts a Part gives in three languages (a question's default "Cancel") and
// the tenant's own follow the interface language throughout.
TEST_F(ConsoleFrenchOnly, TheKitsOwnTextsAreFrenchInTheConsoleButOnItsSettingsPage) {
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    const Tr3 refresh("ListScreen", "Actualiser (F5)"), all("Filters", "Tous"), line("DetailPage", "%1 : %2");
    const Tr3 cancel("AppLocalizations", "Annuler"), tenant("PosWidgets", "Nouvelle vente");
    EXPECT_EQ(refresh.text(), "Actualiser (F5)");
    EXPECT_EQ(all.text(), "Tous");
    EXPECT_EQ(line.text().arg("Statut", "Actif"), "Statut : Actif");
    EXPECT_EQ(cancel.text(), "Cancel");
    EXPECT_EQ(tenant.text(), "New sale");
    home->selectSection(PlatformSection::platformConfig);
    EXPECT_EQ(refresh.text(), "Refresh (F5)");
    EXPECT_EQ(all.text(), "All");
    home->selectSection(PlatformSection::help);
    EXPECT_EQ(refresh.text(), "Actualiser (F5)");
    window.reset();
    EXPECT_EQ(refresh.text(), "Refresh (F5)");
    EXPECT_EQ(line.text().arg("Status", "Active"), "Status: Active");
}

} // namespace
