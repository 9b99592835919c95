// A settings panel shows the newest values it knows: of two loads, the later
// one's answer wins whatever order they arrive in, and a load answered after
// a save the user made since it started never puts the older values back.
#include "app/kit/settings_panel.h"
#include "ui_kit/kit_test_support.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace {
class SettingsPanelAnswerOrder : public KitTest {
protected:
    std::unique_ptr<SettingsPanel> make() {
        SettingsSpec s;
        s.name = QStringLiteral("ordered");
        s.fields = {FieldSpec::text("company_name", Tr3::untranslated(u"Nom")), FieldSpec::email("email", Tr3::untranslated(u"E-mail"))};
        s.load = [this](QObject*, std::function<void(std::optional<QJsonObject>, QString)> done) { loads << done; };
        s.save = [this](const FormValues&, QObject*, FormSpec::Done done) { saves << done; };
        auto p = std::make_unique<SettingsPanel>(std::move(s));
        p->resize(700, 500);
        p->show();
        return p;
    }
    static QJsonObject named(const char* name) { return {{"company_name", QString::fromLatin1(name)}, {"email", "a@acme.test"}}; }
    QString shownName(SettingsPanel* p) { return p->findChild<QLineEdit*>(QStringLiteral("ordered_company_name"))->text(); }
    QList<std::function<void(std::optional<QJsonObject>, QString)>> loads;
    QList<FormSpec::Done> saves;
};
} // namespace

TEST_F(SettingsPanelAnswerOrder, OfTwoLoadsTheLaterOnesAnswerWinsInEitherOrder) {
    for (const bool laterFirst : {true, false}) {
        SCOPED_TRACE(laterFirst ? "the later answer arrives first" : "the answers arrive in order");
        loads.clear();
        auto p = make();
        ASSERT_EQ(loads.size(), 1);
        p->reload();
        ASSERT_EQ(loads.size(), 2);
        if (laterFirst) {
            loads[1](named("Nouveau"), {});
            loads[0](named("Ancien"), {});
        } else {
            loads[0](named("Ancien"), {});
            loads[1](named("Nouveau"), {});
        }
        EXPECT_EQ(shownName(p.get()), "Nouveau");
        EXPECT_FALSE(p->isDirty());
        // A failure of the older load does not hide the newer values either.
        p->reload();
        p->reload();
        loads[3](named("Dernier"), {});
        loads[2](std::nullopt, QStringLiteral("Erreur réseau"));
        EXPECT_NE(p->findChild<QStackedWidget*>()->currentWidget()->objectName(), "orderedError");
        EXPECT_EQ(shownName(p.get()), "Dernier");
    }
}

TEST_F(SettingsPanelAnswerOrder, ALoadAnsweredAfterASaveNeverPutsTheOlderValuesBack) {
    auto p = make();
    loads[0](named("Ancien"), {});
    // A refresh is under way when the user changes the name and saves.
    p->reload();
    ASSERT_EQ(loads.size(), 2);
    auto* name = p->findChild<QLineEdit*>(QStringLiteral("ordered_company_name"));
    name->setText(QStringLiteral("Nouveau"));
    p->save();
    ASSERT_EQ(saves.size(), 1);
    saves[0](ApiActionResult{true});
    // The refresh read the record before the save.
    loads[1](named("Ancien"), {});
    EXPECT_EQ(shownName(p.get()), "Nouveau") << "the saved values stay";
    EXPECT_FALSE(p->isDirty());
}
