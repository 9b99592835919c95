// The settings panel: load, dirty, save, revert, per-field errors, and a
// failed load that never shows defaults.
#include "app/kit/settings_panel.h"
#include "ui_kit/kit_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
class SettingsPanelTest : public KitTest {
protected:
    std::unique_ptr<SettingsPanel> make() {
        SettingsSpec s;
        s.name = QStringLiteral("company");
        s.fields = {FieldSpec::text("company_name", Tr3::untranslated(u"Nom")).require(Tr3::untranslated(u"Le nom est obligatoire")),
                    FieldSpec::email("email", Tr3::untranslated(u"E-mail"))};
        s.load = [this](QObject*, std::function<void(std::optional<QJsonObject>, QString)> done) { loads << done; };
        s.save = [this](const FormValues& v, QObject*, FormSpec::Done done) {
            sent << v.body();
            saves << done;
        };
        auto p = std::make_unique<SettingsPanel>(std::move(s));
        p->resize(700, 500);
        p->show();
        return p;
    }
    QLineEdit* field(SettingsPanel* p, const char* key) { return p->findChild<QLineEdit*>(QStringLiteral("company_") + key); }
    QPushButton* button(SettingsPanel* p, const char* name) { return p->findChild<QPushButton*>(QStringLiteral("company") + name); }
    QList<std::function<void(std::optional<QJsonObject>, QString)>> loads;
    QList<FormSpec::Done> saves;
    QList<QJsonObject> sent;
};
} // namespace

TEST_F(SettingsPanelTest, AFailedLoadShowsTheErrorAndNoFieldsThenRetryLoads) {
    auto p = make();
    ASSERT_EQ(loads.size(), 1);
    loads[0](std::nullopt, QStringLiteral("Session expirée"));
    auto* stack = p->findChild<QStackedWidget*>();
    EXPECT_EQ(stack->currentWidget()->objectName(), "companyError");
    EXPECT_EQ(p->findChild<CorvantaText*>("companyErrorText")->text(), "Session expirée");
    p->save();
    EXPECT_TRUE(sent.isEmpty()) << "nothing is saved from values that never loaded";
    clickWidget(p->findChild<QPushButton*>("companyRetry"));
    ASSERT_EQ(loads.size(), 2);
    loads[1](QJsonObject{{"company_name", "Acme"}, {"email", "a@acme.test"}}, {});
    EXPECT_EQ(field(p.get(), "company_name")->text(), "Acme");
    EXPECT_FALSE(p->isDirty());
    EXPECT_FALSE(button(p.get(), "Save")->isEnabled());
}

TEST_F(SettingsPanelTest, SaveSendsTheValuesOnceAndAFailureKeepsThemWithFieldErrors) {
    auto p = make();
    loads[0](QJsonObject{{"company_name", "Acme"}, {"email", "a@acme.test"}}, {});
    auto* name = field(p.get(), "company_name");
    name->selectAll();
    QTest::keyClicks(name, "Acme SARL");
    EXPECT_TRUE(p->isDirty());
    clickWidget(button(p.get(), "Save"));
    p->save(); // a second press while saving
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], (QJsonObject{{"company_name", "Acme SARL"}, {"email", "a@acme.test"}}));
    ApiActionResult refused;
    refused.error = QStringLiteral("Refusé");
    refused.data = QJsonObject{{"errors", QJsonObject{{"email", QJsonArray{"Adresse déjà utilisée"}}}}};
    saves[0](refused);
    EXPECT_EQ(name->text(), "Acme SARL");
    EXPECT_EQ(p->message(), "Refusé");
    EXPECT_EQ(p->findChild<CorvantaText*>("company_emailError")->text(), "Adresse déjà utilisée");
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
    QTest::keyClick(name, Qt::Key_Backspace);
    clickWidget(button(p.get(), "Save"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(p->findChild<CorvantaText*>("company_company_nameError")->text(), "Le nom est obligatoire");
    clickWidget(button(p.get(), "Revert"));
    EXPECT_EQ(name->text(), "Acme");
    EXPECT_FALSE(p->isDirty());
}
