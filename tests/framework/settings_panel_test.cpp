// The settings panel: load, dirty, save, revert, per-field errors, and a
// failed load that never shows defaults.
#include "app/kit/settings_panel.h"
#include "app/kit/settings_save_bar.h"
#include "app/theme/lucide_icons.h"
#include "ui_kit/kit_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Drives settings panels the way a user would, through child widgets found by object name, and
// checks what is shown, sent and reported back. The fixture's load and save callbacks answer
// nothing: they store the completion function, and a test later calls loads[i] or saves[i] to
// decide when the answer comes and what it holds. make() has to come first, because building the
// panel is what starts the first load. The later tests write their own specs, with the values
// given up front instead of loaded, and cover switches, actions, saving on each change and a
// shared save bar.
class SettingsPanelTest : public KitTest {
protected:
    // On return the first load is already waiting in loads, while the fields have no record yet.
    // The callbacks point back at the fixture, so the panel must not outlive it; the tests keep it
    // in a local unique_ptr.
    std::unique_ptr<SettingsPanel> make() {
        SettingsSpec s;
        s.name = QStringLiteral("company");
        // Only the name is required. The email error seen in these tests comes from the answer to
        // a save, not from a check in the panel.
        s.fields = {FieldSpec::text("company_name", Tr3::untranslated(u"Nom")).require(Tr3::untranslated(u"Le nom est obligatoire")),
                    FieldSpec::email("email", Tr3::untranslated(u"E-mail"))};
        s.load = [this](QObject*, std::function<void(std::optional<QJsonObject>, QString)> done) { loads << done; };
        // Both lists grow in the same call, so sent[i] is the body of the request that saves[i]
        // answers.
        s.save = [this](const FormValues& v, QObject*, FormSpec::Done done) {
            sent << v.body();
            saves << done;
        };
        auto p = std::make_unique<SettingsPanel>(std::move(s));
        p->resize(700, 500);
        p->show();
        return p;
    }
    // A field's object name is the spec's name, an underscore and the key: "email" is found as
    // company_email. Buttons have no underscore, so "Save" is found as companySave.
    QLineEdit* field(SettingsPanel* p, const char* key) { return p->findChild<QLineEdit*>(QStringLiteral("company_") + key); }
    QPushButton* button(SettingsPanel* p, const char* name) { return p->findChild<QPushButton*>(QStringLiteral("company") + name); }
    // Answered entries stay in the list, so an index counts loads from the start of the test: the
    // first retry is loads[1].
    QList<std::function<void(std::optional<QJsonObject>, QString)>> loads;
    QList<FormSpec::Done> saves;
    QList<QJsonObject> sent;
};
} // namespace

TEST_F(SettingsPanelTest, AFailedLoadShowsTheErrorAndNoFieldsThenRetryLoads) {
    auto p = make();
    ASSERT_EQ(loads.size(), 1);
    // An empty optional marks the failed load, and the string beside it is the text the error page
    // shows.
    loads[0](std::nullopt, QStringLiteral("Session expirée"));
    auto* stack = p->findChild<QStackedWidget*>();
    EXPECT_EQ(stack->currentWidget()->objectName(), "companyError");
    EXPECT_EQ(p->findChild<CorvantaText*>("companyErrorText")->text(), "Session expirée");
    // Calling save() directly goes past the buttons, so this checks that the panel itself refuses.
    p->save();
    EXPECT_TRUE(sent.isEmpty()) << "nothing is saved from values that never loaded";
    clickWidget(p->findChild<QPushButton*>("companyRetry"));
    ASSERT_EQ(loads.size(), 2);
    loads[1](QJsonObject{{"company_name", "Acme"}, {"email", "a@acme.test"}}, {});
    EXPECT_EQ(field(p.get(), "company_name")->text(), "Acme");
    EXPECT_FALSE(p->isDirty());
    // A freshly loaded panel is clean, and without saveWhenClean a clean panel keeps Save
    // disabled.
    EXPECT_FALSE(button(p.get(), "Save")->isEnabled());
}

TEST_F(SettingsPanelTest, SaveSendsTheValuesOnceAndAFailureKeepsThemWithFieldErrors) {
    auto p = make();
    loads[0](QJsonObject{{"company_name", "Acme"}, {"email", "a@acme.test"}}, {});
    auto* name = field(p.get(), "company_name");
    // Typing replaces the selected text; without the selection the keys would be added to the
    // loaded "Acme".
    name->selectAll();
    QTest::keyClicks(name, "Acme SARL");
    EXPECT_TRUE(p->isDirty());
    clickWidget(button(p.get(), "Save"));
    p->save(); // a second press while saving
    ASSERT_EQ(sent.size(), 1);
    // The body holds the untouched email as well as the edited name: a save sends the full set of
    // fields, not the difference.
    EXPECT_EQ(sent[0], (QJsonObject{{"company_name", "Acme SARL"}, {"email", "a@acme.test"}}));
    ApiActionResult refused;
    refused.error = QStringLiteral("Refusé");
    // Field errors travel under "errors" as key to list of messages. The one for "email" ends up
    // in the label company_emailError.
    refused.data = QJsonObject{{"errors", QJsonObject{{"email", QJsonArray{"Adresse déjà utilisée"}}}}};
    saves[0](refused);
    EXPECT_EQ(name->text(), "Acme SARL");
    EXPECT_EQ(p->message(), "Refusé");
    EXPECT_EQ(p->findChild<CorvantaText*>("company_emailError")->text(), "Adresse déjà utilisée");
    // A refusal must leave the panel dirty, or the next click on Save would have nothing to send.
    EXPECT_TRUE(p->isDirty());
    clickWidget(button(p.get(), "Save"));
    ASSERT_EQ(sent.size(), 2);
    saves[1](ApiActionResult{true, {}, {}, {}});
    EXPECT_FALSE(p->isDirty()) << "the saved values are the new baseline";
    EXPECT_EQ(p->message(), "Paramètres enregistrés");
}

TEST_F(SettingsPanelTest, RevertRestoresTheLoadedValuesAndRequiredFieldsBlockTheSave) {
    auto p = make();
    loads[0](QJsonObject{{"company_name", "Acme"}}, {});
    auto* name = field(p.get(), "company_name");
    name->selectAll();
    // With the whole text selected, one Backspace empties the field, which is the case require()
    // has to catch before the save callback is called.
    QTest::keyClick(name, Qt::Key_Backspace);
    clickWidget(button(p.get(), "Save"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(p->findChild<CorvantaText*>("company_company_nameError")->text(), "Le nom est obligatoire");
    clickWidget(button(p.get(), "Revert"));
    EXPECT_EQ(name->text(), "Acme");
    EXPECT_FALSE(p->isDirty());
}

namespace {
// A drawer panel a settings page builds from values it loaded itself.
SettingsSpec drawerSpec() {
    // Neither load nor save is set here. The values are matched to the fields by key, so their
    // different order in the two lists does not matter.
    SettingsSpec s;
    s.name = QStringLiteral("drawer");
    s.embedded = true;
    s.icon = LucideIcons::inbox;
    s.title = Tr3::untranslated(u"Tiroir");
    s.values = QJsonObject{{"enabled", false}, {"host", "10.0.0.5"}, {"name", "Caisse"}};
    s.fields = {FieldSpec::text("name", Tr3::untranslated(u"Nom")), FieldSpec::toggle("enabled", Tr3::untranslated(u"Activer")),
                FieldSpec::text("host", Tr3::untranslated(u"Hôte"))};
    s.headings = {{QStringLiteral("enabled"), Tr3::untranslated(u"Tiroir-caisse")}};
    // The rule is asked again with the current values when the switch moves. It starts from
    // enabled = false, so the host field opens disabled though it already shows 10.0.0.5.
    s.enabledWhen.insert(QStringLiteral("host"), [](const FormValues& v) { return v.body().value("enabled").toBool(); });
    return s;
}
} // namespace

TEST_F(SettingsPanelTest, APageOwnedPanelShowsItsValuesHeadingsFieldsThatFollowASwitchAndActions) {
    int pulses = 0;
    SettingsSpec s = drawerSpec();
    // The name "Test" gives the button its object name, drawerTest, and is also the key for
    // setActionBusy. The last function decides whether the button is visible at all, not just
    // enabled.
    s.actions = {{QStringLiteral("Test"), Tr3::untranslated(u"Tester"), 0, [&pulses](SettingsPanel&) { ++pulses; },
                  [](const FormValues& v) { return v.body().value("enabled").toBool(); }}};
    s.aside = [](SettingsPanel&) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("drawerPreview"));
        // A bare QWidget has no size of its own to ask for, so without a minimum the layout could
        // leave the preview with no room.
        w->setMinimumSize(50, 50);
        return w;
    };
    // The two widths used below lie on either side of this limit: 800 puts the preview beside the
    // fields, 500 puts it under them.
    s.asideFrom = 600;
    SettingsPanel p(std::move(s));
    p.resize(800, 500);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    EXPECT_TRUE(p.isLoaded()) << "no load: the page's values are shown at once";
    EXPECT_FALSE(p.findChild<QScrollArea*>()) << "inside a page that scrolls itself";
    EXPECT_EQ(p.findChild<QLineEdit*>("drawer_host")->text(), "10.0.0.5");
    ASSERT_TRUE(p.findChild<CorvantaText*>("drawerHeading_enabled"));
    EXPECT_EQ(p.findChild<CorvantaText*>("drawerHeading_enabled")->text(), "Tiroir-caisse");
    auto* host = p.findChild<QLineEdit*>("drawer_host");
    auto* test = p.findChild<QPushButton*>("drawerTest");
    ASSERT_TRUE(test);
    EXPECT_FALSE(host->isEnabled()) << "the host follows the switch";
    EXPECT_FALSE(test->isVisible());
    clickWidget(p.findChild<QCheckBox*>("drawer_enabled"));
    EXPECT_TRUE(host->isEnabled());
    QTRY_VERIFY(test->isVisible());
    clickWidget(test);
    EXPECT_EQ(pulses, 1);
    p.setActionBusy(QStringLiteral("Test"), true);
    EXPECT_FALSE(test->isEnabled()) << "one pulse at a time";
    // Beside the fields on a wide panel, under them on a narrow one.
    auto* preview = p.findChild<QWidget*>("drawerPreview");
    auto* name = p.findChild<QLineEdit*>("drawer_name");
    // Positions are mapped to the panel so that widgets with different parents compare, and polled
    // because the layout may settle only once events run.
    QTRY_VERIFY(preview->mapTo(&p, QPoint()).x() > name->mapTo(&p, QPoint()).x());
    p.resize(500, 700);
    QTRY_VERIFY(preview->mapTo(&p, QPoint()).y() > host->mapTo(&p, QPoint()).y());
}

TEST_F(SettingsPanelTest, ApplyEachSavesEveryChangeWithTheWholeRecordAndARefusalPutsTheSwitchBack) {
    SettingsSpec s;
    s.name = QStringLiteral("policy");
    s.embedded = true;
    s.applyEach = true;
    s.saveWhenClean = true;
    s.showRevert = false;
    s.values = QJsonObject{{"mfa_available", true}, {"mfa_required", true}, {"alert", false}};
    s.fields = {FieldSpec::toggle("mfa_available", Tr3::untranslated(u"MFA disponible")),
                FieldSpec::toggle("mfa_required", Tr3::untranslated(u"MFA obligatoire")), FieldSpec::toggle("alert", Tr3::untranslated(u"Alerte"))};
    s.enabledWhen.insert(QStringLiteral("mfa_required"), [](const FormValues& v) { return v.body().value("mfa_available").toBool(); });
    // Runs before the record is sent: switching mfa_available off also clears mfa_required, and
    // both arrive in the single body sent[0]. The setValue made in here starts no second save.
    s.changed = [](SettingsPanel& p, const QString& key) {
        if (key == u"mfa_available" && !p.values().body().value("mfa_available").toBool()) p.setValue(QStringLiteral("mfa_required"), false);
    };
    s.appliedText = [](const QString& key) { return key + QStringLiteral(" appliqué"); };
    s.save = [this](const FormValues& v, QObject*, FormSpec::Done done) {
        sent << v.body();
        saves << done;
    };
    SettingsPanel p(std::move(s));
    p.resize(600, 400);
    p.show();
    QList<QPair<QString, bool>> finished;
    QObject::connect(&p, &SettingsPanel::finished, [&](const QString& key, bool ok, const QString&) { finished << qMakePair(key, ok); });
    EXPECT_FALSE(p.findChild<QPushButton*>("policyRevert"));
    auto* available = p.findChild<QCheckBox*>("policy_mfa_available");
    auto* required = p.findChild<QCheckBox*>("policy_mfa_required");
    clickWidget(available);
    ASSERT_EQ(sent.size(), 1) << "saved the moment it is flipped";
    EXPECT_EQ(sent[0], (QJsonObject{{"mfa_available", false}, {"mfa_required", false}, {"alert", false}})) << "the whole record, the follower included";
    EXPECT_FALSE(p.findChild<QCheckBox*>("policy_alert")->isEnabled()) << "inert while the change is saved";
    // This click falls on a disabled switch, so the count of one sent record must not move.
    clickWidget(p.findChild<QCheckBox*>("policy_alert"));
    EXPECT_EQ(sent.size(), 1);
    saves[0](ApiActionResult{true, {}, {}, {}});
    EXPECT_EQ(p.message(), "mfa_available appliqué");
    EXPECT_FALSE(required->isEnabled()) << "required only when available";

    clickWidget(p.findChild<QCheckBox*>("policy_alert"));
    ASSERT_EQ(sent.size(), 2);
    saves[1](ApiActionResult::failure(QStringLiteral("Interdit")));
    EXPECT_FALSE(p.findChild<QCheckBox*>("policy_alert")->isChecked()) << "the switch goes back to what is stored";
    EXPECT_FALSE(available->isChecked()) << "the last saved change stays";
    EXPECT_EQ(p.message(), "Interdit");
    // One entry per answered change, under the key of the switch the user flipped; mfa_required,
    // cleared by the callback, gets none of its own.
    EXPECT_EQ(finished, (QList<QPair<QString, bool>>{{"mfa_available", true}, {"alert", false}}));

    // Save sends the whole record again with nothing changed.
    auto* save = p.findChild<QPushButton*>("policySave");
    // Nothing is dirty at this point; saveWhenClean is what keeps the button enabled.
    ASSERT_TRUE(save && save->isEnabled());
    clickWidget(save);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[2].value("alert"), false);
}

TEST_F(SettingsPanelTest, PanelsSharingAPageSaveBarHaveNoButtonsOfTheirOwnAndTheBarChecksThemFirst) {
    SettingsSpec s = drawerSpec();
    s.ownSave = false;
    // fields[0] is "name", the field emptied below.
    s.fields[0].require(Tr3::untranslated(u"Requis"));
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    auto* panel = new SettingsPanel(std::move(s));
    auto* bar = new SettingsSaveBar(QStringLiteral("page"), Tr3::untranslated(u"Enregistrer"));
    bar->join(panel);
    col->addWidget(panel);
    col->addWidget(bar);
    // The page owns the panel and the bar through the layout, so this one pointer frees all three.
    // Deleting the panel earlier is fine, as Qt takes a deleted child off its parent.
    std::unique_ptr<QWidget> owner(page);
    page->resize(700, 600);
    page->show();
    int asked = 0;
    QObject::connect(bar, &SettingsSaveBar::saveRequested, [&] { ++asked; });
    EXPECT_FALSE(panel->findChild<QPushButton*>("drawerSave"));
    EXPECT_FALSE(panel->findChild<QPushButton*>("drawerRevert"));
    auto* name = panel->findChild<QLineEdit*>("drawer_name");
    name->clear();
    auto* save = page->findChild<QPushButton*>("pageSave");
    clickWidget(save);
    // The bar asks its joined panels first and emits saveRequested only when they pass, so the
    // count stays at zero.
    EXPECT_EQ(asked, 0) << "a required field left empty stops the page's save";
    EXPECT_EQ(panel->findChild<CorvantaText*>("drawer_nameError")->text(), "Requis");
    QTest::keyClicks(name, "Caisse 2");
    clickWidget(save);
    EXPECT_EQ(asked, 1);
    bar->setBusy(true);
    EXPECT_FALSE(save->isEnabled()) << "one save at a time";
    bar->setBusy(false);
    bar->showMessage(QStringLiteral("Échec"), false);
    EXPECT_EQ(bar->message(), "Échec");
    EXPECT_EQ(page->findChild<CorvantaText*>("pageStatus")->text(), "Échec");
    delete panel; // a panel the page drops leaves the bar
    clickWidget(save);
    EXPECT_EQ(asked, 2);
}
