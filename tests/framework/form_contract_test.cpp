// The contract every registered form keeps, run against the fake backend:
// required fields block the submit, a second press sends nothing and the
// sheet cannot close while the save runs, a failure keeps it open with its
// values, the success text only on success.
#include "api/api_fixture.h"
#include "app/app_routes.h"
#include "app/kit/form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {
QStringList contractFormNames() {
    AppRoutes::registerTenantScreens();
    const QStringList names = ScreenRegistry::formNames();
    ScreenRegistry::resetForTesting();
    return names;
}

// A valid value for a required field, read from its rules: the first value of
// its kind that passes the field's own check (a rate wants a number) and its
// length limit. A select takes a choice none of
// `taken` holds, so two selects that must differ (from and to) get different
// values.
QJsonValue contractSample(const FieldSpec& f, const QList<QJsonValue>& taken = {}) {
    QList<QJsonValue> candidates;
    switch (f.kind) {
    case FieldSpec::Kind::email: candidates = {QStringLiteral("ana@example.test")}; break;
    case FieldSpec::Kind::phone: candidates = {QStringLiteral("+33 6 12 34 56 78")}; break;
    case FieldSpec::Kind::integer:
    case FieldSpec::Kind::decimal: candidates = {QStringLiteral("1"), QStringLiteral("10")}; break;
    case FieldSpec::Kind::date: candidates = {QStringLiteral("2026-01-15")}; break;
    case FieldSpec::Kind::toggle: candidates = {true}; break;
    // One value for every password field (a confirmation repeats it), long
    // enough for the usual length rule.
    case FieldSpec::Kind::password: candidates = {QStringLiteral("Sample-2026")}; break;
    case FieldSpec::Kind::select:
        for (const SelectChoice& c : f.choices)
            if (!c.value.isNull() && !taken.contains(c.value)) candidates << c.value;
        break;
    default: candidates = {QStringLiteral("Sample"), QStringLiteral("Sample 2026"), QStringLiteral("1")};
    }
    for (const QJsonValue& c : candidates) {
        if (f.maxLength > 0 && c.isString() && c.toString().size() > f.maxLength) continue;
        if (!f.validate || !f.validate(c)) return c;
    }
    return candidates.isEmpty() ? QJsonValue(QJsonValue::Null) : candidates.first();
}

class FormContract : public ApiFixture, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
        AppRoutes::registerTenantScreens();
        backend.onUnmatched([this](const RecordedRequest& r) {
            if (r.method == "GET") return FakeResponse::json({{"success", true}, {"data", QJsonArray{}}});
            writes << r;
            return FakeResponse::json(failWrites ? QJsonObject{{"success", false}, {"error", "Refusé par le serveur"}}
                                                 : QJsonObject{{"success", true}, {"message", "OK"}},
                                      failWrites ? 400 : 200)
                .after(300);
        });
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        auto spec = ScreenRegistry::makeForm(GetParam());
        ASSERT_TRUE(spec.has_value());
        spec_ = *spec;
        route = FormSheet::open(window.get(), spec_, [this](std::optional<bool> r) { result = r; completed = true; });
        ASSERT_NE(route, nullptr);
        sheet = FormSheet::of(route);
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override {
        window.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        ApiFixture::TearDown();
    }
    QPushButton* submit() const { return sheet->findChild<QPushButton*>(spec_.name + "Submit"); }
    void fillRequired() {
        QList<QJsonValue> taken;
        for (const FieldSpec& f : spec_.fields) {
            if (!f.required) continue;
            const QJsonValue sample = contractSample(f, taken);
            if (f.kind == FieldSpec::Kind::select) taken << sample;
            auto* input = sheet->findChild<QWidget*>(spec_.name + "_" + f.key);
            if (auto* e = qobject_cast<QLineEdit*>(input)) {
                e->clear();
                QTest::keyClicks(e, sample.toString());
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(input)) {
                p->setPlainText(sample.toString());
            } else {
                sheet->setValue(f.key, sample);
            }
        }
    }
    bool hasRequired() const {
        for (const FieldSpec& f : spec_.fields)
            if (f.required) return true;
        return false;
    }

    FormSpec spec_;
    std::unique_ptr<QWidget> window;
    CorvantaModalRoute* route = nullptr;
    FormSheet* sheet = nullptr;
    QList<RecordedRequest> writes;
    bool failWrites = false;
    std::optional<bool> result;
    bool completed = false;
};
} // namespace

TEST_P(FormContract, RequiredFieldsBlockTheSubmit) {
    if (!hasRequired()) GTEST_SKIP() << "no required field";
    submit()->click();
    QTest::qWait(50);
    EXPECT_TRUE(writes.isEmpty());
    for (const FieldSpec& f : spec_.fields) {
        if (!f.required) continue;
        auto* error = sheet->findChild<QWidget*>(spec_.name + "_" + f.key + "Error");
        ASSERT_NE(error, nullptr) << f.key.toStdString();
        EXPECT_TRUE(error->isVisible()) << f.key.toStdString();
    }
    EXPECT_FALSE(route->isFinished());
}

// Letters typed where a number goes are refused under the field, never sent
// as zero or as nothing.
TEST_P(FormContract, LettersInANumberFieldAreRefusedAndNothingIsSent) {
    bool any = false;
    for (const FieldSpec& f : spec_.fields) {
        const bool numeric = f.kind == FieldSpec::Kind::integer || f.kind == FieldSpec::Kind::decimal || f.numberText;
        if (!numeric) continue;
        auto* e = sheet->findChild<QLineEdit*>(spec_.name + "_" + f.key);
        if (!e || !e->isVisible()) continue;
        any = true;
        fillRequired();
        e->clear();
        QTest::keyClicks(e, QStringLiteral("vingt"));
        submit()->click();
        QTest::qWait(50);
        EXPECT_TRUE(writes.isEmpty()) << f.key.toStdString();
        auto* error = sheet->findChild<CorvantaText*>(spec_.name + "_" + f.key + "Error");
        ASSERT_NE(error, nullptr) << f.key.toStdString();
        EXPECT_TRUE(error->isVisible()) << f.key.toStdString();
        EXPECT_FALSE(error->text().trimmed().isEmpty()) << f.key.toStdString();
        e->clear();
    }
    if (!any) GTEST_SKIP() << "no number field";
    EXPECT_FALSE(route->isFinished());
}

// A text longer than its field takes is refused with a word, never cut.
TEST_P(FormContract, ATextLongerThanItsFieldIsRefusedNotCut) {
    for (const FieldSpec& f : spec_.fields) {
        if (f.maxLength <= 0 || f.kind != FieldSpec::Kind::text) continue;
        auto* e = sheet->findChild<QLineEdit*>(spec_.name + "_" + f.key);
        if (!e || !e->isVisible()) continue;
        fillRequired();
        const QString typed(f.maxLength + 3, u'a');
        e->setText(typed);
        EXPECT_EQ(e->text(), typed) << f.key.toStdString() << ": the field keeps what was pasted";
        submit()->click();
        QTest::qWait(50);
        EXPECT_TRUE(writes.isEmpty()) << f.key.toStdString();
        auto* error = sheet->findChild<CorvantaText*>(spec_.name + "_" + f.key + "Error");
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible()) << f.key.toStdString();
        EXPECT_TRUE(error->text().contains(QString::number(f.maxLength))) << error->text().toStdString();
        return;
    }
    GTEST_SKIP() << "no text field with a limit";
}

TEST_P(FormContract, ASecondPressSendsNothingAndTheSheetStaysWhileSaving) {
    fillRequired();
    // Enter in the last one-line field submits; pressed again while the save
    // runs it reaches the sheet (no disabled button stands in its way).
    QLineEdit* last = nullptr;
    for (const FieldSpec& f : spec_.fields)
        if (auto* e = sheet->findChild<QLineEdit*>(spec_.name + "_" + f.key); e && e->isEnabled()) last = e;
    if (last) QTest::keyClick(last, Qt::Key_Return);
    if (!sheet->isSaving()) submit()->click();
    ASSERT_TRUE(sheet->isSaving());
    if (last) QTest::keyClick(last, Qt::Key_Return);
    submit()->click();
    EXPECT_TRUE(sheet->isSaving());
    route->dismiss();            // barrier, Escape, drag
    route->closeWithoutValue();  // the close button
    EXPECT_FALSE(route->isFinished()) << "the sheet cannot close while its save runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 8000));
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(result, std::optional<bool>(true));
    if (!spec_.successText.isEmpty()) {
        auto* snack = CorvantaSnackBar::current(window.get());
        ASSERT_NE(snack, nullptr);
        EXPECT_EQ(snack->text(), spec_.successText.text());
    }
}

// A double click on the submit, as the mouse sends it (a click, then a press
// read as a double click and its release), sends one write.
TEST_P(FormContract, ADoubleClickOnTheSubmitSendsOneWrite) {
    fillRequired();
    QPushButton* button = submit();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 8000));
    EXPECT_EQ(writes.size(), 1);
}

// A click anywhere in a text field's box, its edges included, puts the
// caret in it.
TEST_P(FormContract, AClickAnywhereInATextFieldsBoxFocusesIt) {
    QApplication::setActiveWindow(window.get());
    int fields = 0;
    for (const FieldSpec& f : spec_.fields) {
        auto* input = sheet->findChild<QWidget*>(spec_.name + "_" + f.key);
        if (!input || !input->isVisible() || !(qobject_cast<QLineEdit*>(input) || qobject_cast<QPlainTextEdit*>(input))) continue;
        for (QWidget* p = input->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(input, 0, 0);
        ++fields;
        for (const QPoint at : {QPoint(3, input->height() - 3), QPoint(input->width() - 3, 3), input->rect().center()}) {
            submit()->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(input, Qt::LeftButton, {}, at);
            EXPECT_TRUE(input->hasFocus() || input->isAncestorOf(QApplication::focusWidget())) << f.key.toStdString();
        }
    }
    if (!fields) GTEST_SKIP() << "no text field";
}

TEST_P(FormContract, AFailureKeepsTheSheetOpenWithItsValuesAndNoSuccessText) {
    failWrites = true;
    fillRequired();
    const QJsonObject typed = sheet->values().body();
    submit()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isSaving(); }, 8000));
    EXPECT_FALSE(route->isFinished());
    EXPECT_FALSE(completed);
    EXPECT_EQ(sheet->errorText(), "Refusé par le serveur");
    EXPECT_EQ(sheet->values().body(), typed);
    auto* snack = CorvantaSnackBar::current(window.get());
    EXPECT_TRUE(!snack || spec_.successText.isEmpty() || snack->text() != spec_.successText.text());
    // A second try sends again.
    failWrites = false;
    submit()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 8000));
    EXPECT_EQ(writes.size(), 2);
}

// Every field, each focused by the program as the sheet focuses its first
// one on opening: the user did not click into it.
TEST_P(FormContract, AWheelTurnOverAnyFieldLeavesTheValues) {
    // Focus exists only in the active window.
    QApplication::setActiveWindow(window.get());
    const QJsonObject before = sheet->values().body();
    for (QWidget* input : sheet->findChildren<QWidget*>()) {
        if (!input->objectName().startsWith(spec_.name + "_") || !input->isVisible()) continue;
        // Focused the way the sheet focuses its first field, not by the user.
        input->setFocus(Qt::PopupFocusReason);
        // One way each: a turn down and back up would hide a change.
        wheelTurn(input, -1);
        QApplication::processEvents();
        EXPECT_EQ(sheet->values().body(), before) << input->objectName().toStdString();
        wheelTurn(input, 1);
    }
    QApplication::processEvents();
    EXPECT_EQ(sheet->values().body(), before);
}

TEST_P(FormContract, AFormWhoseRecordFailsToLoadOffersNoSaveAndSendsNoWrite) {
    route->closeWithoutValue();
    QApplication::processEvents();
    FormSpec editing = spec_;
    bool failing = true;
    editing.load = [&failing](QObject*, FormSpec::Loaded done) {
        if (failing) done(std::nullopt, QStringLiteral("Serveur indisponible"));
        else done(QJsonObject{}, {});
    };
    CorvantaModalRoute* r = FormSheet::open(window.get(), editing, [](std::optional<bool>) {});
    FormSheet* s = FormSheet::of(r);
    ASSERT_NE(s, nullptr);
    auto* save = s->findChild<QPushButton*>(spec_.name + "Submit");
    auto* retry = s->findChild<QPushButton*>(spec_.name + "LoadRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_FALSE(save->isVisible()) << "no Save over a record that was not read";
    s->submit();
    QTest::qWait(50);
    EXPECT_TRUE(writes.isEmpty());
    failing = false;
    retry->click();
    EXPECT_TRUE(s->recordRead());
    EXPECT_TRUE(save->isVisible());
}

TEST_P(FormContract, ThePrimaryActionCanBeReachedAt800x600AndLabelsShowTheirAmpersand) {
    route->closeWithoutValue();
    QApplication::processEvents();
    window->resize(800, 600);
    FormSpec amp = spec_;
    for (FieldSpec& f : amp.fields) f.label = Tr3::untranslated(QString(f.label.text() + QStringLiteral(" & Co")));
    CorvantaModalRoute* r = FormSheet::open(window.get(), amp, [](std::optional<bool>) {});
    FormSheet* s = FormSheet::of(r);
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(reachable(s->findChild<QPushButton*>(spec_.name + "Submit"), window.get()));
    // A toggle's label is the text of its check box (a check box a custom
    // field draws for an action of its own is not a field label).
    for (const FieldSpec& f : amp.fields) {
        if (f.kind != FieldSpec::Kind::toggle) continue;
        auto* b = s->findChild<QCheckBox*>(spec_.name + "_" + f.key);
        ASSERT_NE(b, nullptr) << f.key.toStdString();
        EXPECT_TRUE(shownButtonText(b->text()).endsWith(QStringLiteral(" & Co"))) << b->text().toStdString();
    }
}

TEST_P(FormContract, NoBlockOverlapsAnotherAndNoTextIsCutAt1280x720And800x600) {
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        route->closeWithoutValue();
        QApplication::processEvents();
        window->resize(size);
        route = FormSheet::open(window.get(), spec_, [](std::optional<bool>) {});
        ASSERT_NE(route, nullptr);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        saveScreenshot(window.get(), QStringLiteral("contract_form_%1_%2x%3").arg(GetParam()).arg(size.width()).arg(size.height()));
        EXPECT_EQ(layoutFaults(route), QStringList()) << layoutFaults(route).join("\n").toStdString();
    }
}

// A field declared beside the one before it shares that field's line, to its
// right, at both window sizes (the advanced block opened to show its own).
TEST_P(FormContract, AFieldDeclaredBesideThePreviousStandsOnItsLine) {
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        route->closeWithoutValue();
        QApplication::processEvents();
        window->resize(size);
        route = FormSheet::open(window.get(), spec_, [](std::optional<bool>) {});
        ASSERT_NE(route, nullptr);
        sheet = FormSheet::of(route);
        if (auto* advanced = sheet->findChild<EntityFormCollapsible*>(spec_.name + "Advanced")) advanced->setExpanded(true);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        for (qsizetype i = 1; i < spec_.fields.size(); ++i) {
            const FieldSpec& f = spec_.fields[i];
            if (!f.besidePrevious) continue;
            SCOPED_TRACE(f.key.toStdString());
            auto* left = sheet->findChild<QWidget*>(spec_.name + "_" + spec_.fields[i - 1].key);
            auto* right = sheet->findChild<QWidget*>(spec_.name + "_" + f.key);
            ASSERT_TRUE(left && right);
            const QRect l(left->mapTo(sheet, QPoint()), left->size()), r(right->mapTo(sheet, QPoint()), right->size());
            EXPECT_EQ(l.top(), r.top());
            EXPECT_LE(l.right(), r.left());
            EXPECT_NEAR(l.width(), r.width(), 2);
        }
    }
}

TEST_P(FormContract, TheFirstFieldTakesTheFocus) {
    // The first field the keyboard can reach, whatever its kind.
    QWidget* first = nullptr;
    for (const FieldSpec& f : spec_.fields) {
        if (f.advanced) continue;
        auto* input = sheet->findChild<QWidget*>(spec_.name + "_" + f.key);
        if (!input || !input->isVisibleTo(sheet) || !input->isEnabled()) continue;
        const auto reachable = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled(); };
        bool focusable = reachable(input);
        for (QWidget* w : input->findChildren<QWidget*>())
            focusable = focusable || (reachable(w) && w->isVisibleTo(sheet));
        if (focusable) {
            first = input;
            break;
        }
    }
    if (!first) GTEST_SKIP() << "no field takes the keyboard";
    QWidget* focus = window->focusWidget();
    EXPECT_TRUE(focus && (focus == first || first->isAncestorOf(focus)))
        << "focus on " << (focus ? focus->objectName().toStdString() : std::string("nothing")) << ", first field "
        << first->objectName().toStdString();
}

// Every multi-line field draws its box, as the single-line ones do, with the
// cursor in it or not: the sheet body's frameless scroll areas leave it its
// border.
TEST_P(FormContract, EveryMultiLineFieldDrawsItsBoxFocusedOrNot) {
    QApplication::setActiveWindow(window.get());
    int fields = 0;
    for (const FieldSpec& f : spec_.fields) {
        if (f.kind != FieldSpec::Kind::multiline) continue;
        auto* input = sheet->findChild<QWidget*>(spec_.name + "_" + f.key);
        if (!input || !input->isVisible()) continue;
        ++fields;
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(f.key.toStdString() + (focused ? " focused" : " at rest"));
            if (focused) input->setFocus(Qt::TabFocusReason);
            else submit()->setFocus(Qt::TabFocusReason);
            // Clear of the sheet's pinned foot.
            for (QWidget* p = input->parentWidget(); p; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(input, 0, 120);
            QApplication::processEvents();
            const QImage image = route->grab().toImage();
            // Near the field's top: its left edge against the sheet 3 px outside it.
            const QPoint edge = input->mapTo(route, QPoint(0, qMin(16, input->height() / 2)));
            const QWidget* shown = route->childAt(edge + QPoint(2, 0));
            ASSERT_TRUE(shown == input || input->isAncestorOf(shown)) << "the field is in view";
            const QColor border = image.pixelColor(edge * image.devicePixelRatio());
            const QColor outside = image.pixelColor((edge - QPoint(3, 0)) * image.devicePixelRatio());
            const int contrast = qAbs(border.red() - outside.red()) + qAbs(border.green() - outside.green()) + qAbs(border.blue() - outside.blue());
            EXPECT_GT(contrast, 12) << border.name().toStdString() << " on " << outside.name().toStdString();
        }
    }
    if (!fields) GTEST_SKIP() << "no multi-line field";
}

TEST_P(FormContract, APickedDateIsShownAndSent) {
    int dates = 0;
    for (const FieldSpec& f : spec_.fields) {
        if (f.kind != FieldSpec::Kind::date) continue;
        auto* field = sheet->findChild<CorvantaDateField*>(spec_.name + "_" + f.key);
        ASSERT_NE(field, nullptr) << f.key.toStdString();
        if (!field->isVisibleTo(sheet)) continue;
        ++dates;
        const QString picked = pickDate(field);
        ASSERT_FALSE(picked.isEmpty()) << f.key.toStdString() << ": no picker";
        EXPECT_EQ(field->shownText(), corvantaDateDisplay(picked, QString())) << f.key.toStdString();
        EXPECT_EQ(sheet->values().value(f.key), QJsonValue(picked)) << f.key.toStdString();
    }
    if (!dates) GTEST_SKIP() << "no date field";
}

INSTANTIATE_TEST_SUITE_P(RegisteredForms, FormContract, ::testing::ValuesIn(contractFormNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// A form opened for its record completes with what the write answered; a
// dismissed one with nothing, and Enter walks the one-line fields when asked.
TEST(FormSheetRecord, CompletesWithTheWrittenRecord) {
    CorvantaModalRoute::setAnimationsEnabled(false);
    struct Case {
        const char* what;
        std::optional<QJsonObject> data; // none: the sheet is cancelled
        std::optional<QJsonObject> expected;
    };
    const QList<Case> cases{{"record", QJsonObject{{"id", 31}}, QJsonObject{{"id", 31}}},
                            {"no record", QJsonObject(), QJsonObject()},
                            {"cancelled", std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        QWidget window;
        window.resize(1280, 720);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        FormSpec f;
        f.name = "recordForm";
        f.cancelLabel = Tr3::untranslated(u"Cancel");
        f.enterMovesOn = true;
        f.fields = {FieldSpec::text("a", Tr3::untranslated(u"A")), FieldSpec::text("b", Tr3::untranslated(u"B"))};
        QJsonObject sent;
        f.submit = [&](const FormValues& v, QObject*, FormSpec::Done done) {
            sent = v.body();
            done({true, std::nullopt, std::nullopt, c.data});
        };
        std::optional<std::optional<QJsonObject>> result;
        auto* route = FormSheet::openForRecord(&window, f, [&](std::optional<QJsonObject> r) { result = r; });
        FormSheet* sheet = FormSheet::of(route);
        ASSERT_NE(sheet, nullptr);
        auto* a = sheet->findChild<QLineEdit*>("recordForm_a");
        auto* b = sheet->findChild<QLineEdit*>("recordForm_b");
        a->setFocus();
        QTest::keyClicks(a, "x");
        QTest::keyClick(a, Qt::Key_Return);
        EXPECT_TRUE(sent.isEmpty()) << c.what << ": Enter before the last field sends nothing";
        EXPECT_TRUE(b->hasFocus()) << c.what;
        if (!c.data) {
            sheet->findChild<QPushButton*>("recordForm" "Cancel")->click();
        } else {
            QTest::keyClicks(b, "y");
            QTest::keyClick(b, Qt::Key_Return);
            EXPECT_EQ(sent, (QJsonObject{{"a", "x"}, {"b", "y"}})) << c.what;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000)) << c.what;
        EXPECT_EQ(*result, c.expected) << c.what;
    }
    CorvantaModalRoute::setAnimationsEnabled(true);
}

// Fields that follow others: a field shows only while its test passes (its
// rules wait while hidden), a caption follows the values, and custom lines
// hear of every change, a setValue and the loaded record alike.
TEST(FormSheetDependentFields, VisibilityCaptionsAndChangesFollowTheValues) {
    CorvantaModalRoute::setAnimationsEnabled(false);
    QWidget window;
    window.resize(1280, 720);
    window.show();
    FormSpec f;
    f.name = "dependentForm";
    const auto limited = [](const FormValues& v) { return !v.flag(QStringLiteral("unlimited")); };
    f.fields = {FieldSpec::text("amount", Tr3::untranslated(u"Amount")).labelWhen([](const FormValues& v) {
                    return Tr3::untranslated(v.flag(QStringLiteral("unlimited")) ? u"Amount (none)" : u"Amount (capped)");
                }),
                FieldSpec::toggle("unlimited", Tr3::untranslated(u"Unlimited")).from(true),
                FieldSpec::text("limit", Tr3::untranslated(u"Limit")).require().showWhen(limited)};
    QList<QJsonObject> sent;
    f.submit = [&](const FormValues& v, QObject*, FormSpec::Done done) {
        sent << v.body();
        done(ApiActionResult::failure(QStringLiteral("kept open")));
    };
    bool loadNow = false;
    FormSpec::Loaded pending;
    f.load = [&](QObject*, FormSpec::Loaded done) { pending = std::move(done); loadNow = true; };
    auto* route = FormSheet::open(&window, f, [](std::optional<bool>) {});
    FormSheet* sheet = FormSheet::of(route);
    ASSERT_NE(sheet, nullptr);
    int changes = 0;
    QObject::connect(sheet, &FormSheet::valuesChanged, [&] { ++changes; });
    ASSERT_TRUE(loadNow);
    // The loaded record moves the dependent fields too.
    pending(QJsonObject{{"unlimited", false}, {"limit", ""}}, {});
    QApplication::processEvents();
    auto* limit = sheet->findChild<QLineEdit*>("dependentForm_limit");
    auto* unlimited = sheet->findChild<QCheckBox*>("dependentForm_unlimited");
    auto* amount = sheet->findChild<QLineEdit*>("dependentForm_amount");
    ASSERT_TRUE(limit && unlimited && amount);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(limit->isVisible());
    EXPECT_TRUE(sheet->isShown("limit"));
    EXPECT_EQ(amount->accessibleName(), "Amount (capped)");
    // Shown and empty, the required limit blocks the save.
    sheet->submit();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(sheet->findChild<QWidget*>("dependentForm_limitError")->isVisible());
    // The user hides it: its rule waits, its error goes, the caption follows.
    QTest::mouseClick(unlimited, Qt::LeftButton, {}, QPoint(8, unlimited->height() / 2));
    EXPECT_TRUE(unlimited->isChecked());
    EXPECT_FALSE(limit->isVisible());
    EXPECT_FALSE(sheet->isShown("limit"));
    EXPECT_EQ(amount->accessibleName(), "Amount (none)");
    EXPECT_GE(changes, 2);
    sheet->submit();
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isSaving(), 2000);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sheet->findChild<QWidget*>("dependentForm_limitError")->isVisible());
    // A hidden field keeps its value in the body.
    EXPECT_TRUE(sent.first().contains("limit"));
    // A value set by the screen moves it back.
    const int before = changes;
    sheet->setValue("unlimited", false);
    EXPECT_TRUE(limit->isVisible());
    EXPECT_GT(changes, before);
    CorvantaModalRoute::setAnimationsEnabled(true);
}

// A required field carries the kit's one mark, whether its label was written
// with a star ("Nom *") or without; a field that is not required keeps its label as written.
// A password's eye shows and hides what is typed; the fields of one group go
// together, a field of its own alone, and a field without one has none.
TEST(FormSheetEye, AnEyeShowsItsGroupAndOnlyItsGroup) {
    CorvantaModalRoute::setAnimationsEnabled(false);
    QWidget window;
    window.resize(1280, 720);
    window.show();
    FormSpec f;
    f.name = "eyeForm";
    f.fields = {FieldSpec::password("first", Tr3::untranslated(u"Mot de passe")).withEye("pair"),
                FieldSpec::password("again", Tr3::untranslated(u"Confirmer")).withEye("pair"),
                FieldSpec::password("pin", Tr3::untranslated(u"Code")).withEye(),
                FieldSpec::password("plain", Tr3::untranslated(u"Ancien"))};
    f.submit = [](const FormValues&, QObject*, FormSpec::Done done) { done(ApiActionResult::failure(QStringLiteral("kept open"))); };
    auto* route = FormSheet::open(&window, f, [](std::optional<bool>) {});
    FormSheet* sheet = FormSheet::of(route);
    ASSERT_NE(sheet, nullptr);
    QApplication::processEvents();
    const auto edit = [&](const char* key) { return sheet->findChild<QLineEdit*>(QStringLiteral("eyeForm_") + QLatin1String(key)); };
    const auto eye = [&](const char* key) { return sheet->findChild<QAbstractButton*>(QStringLiteral("eyeForm_") + QLatin1String(key) + "Eye"); };
    for (const char* key : {"first", "again", "pin", "plain"}) ASSERT_NE(edit(key), nullptr) << key;
    EXPECT_EQ(eye("plain"), nullptr);
    QTest::keyClicks(edit("first"), " a b ");
    struct Step {
        const char* press;
        bool first, again, pin; // shown in clear
    };
    for (const Step& s : {Step{"again", true, true, false}, Step{"pin", true, true, true}, Step{"first", false, false, true},
                          Step{"pin", false, false, false}}) {
        SCOPED_TRACE(s.press);
        ASSERT_NE(eye(s.press), nullptr);
        // Beside its field, on its line.
        EXPECT_GE(eye(s.press)->mapTo(sheet, QPoint()).x(), edit(s.press)->mapTo(sheet, QPoint()).x() + edit(s.press)->width());
        QTest::mouseClick(eye(s.press), Qt::LeftButton);
        EXPECT_EQ(edit("first")->echoMode() == QLineEdit::Normal, s.first);
        EXPECT_EQ(edit("again")->echoMode() == QLineEdit::Normal, s.again);
        EXPECT_EQ(edit("pin")->echoMode() == QLineEdit::Normal, s.pin);
        EXPECT_EQ(edit("plain")->echoMode(), QLineEdit::Password);
    }
    EXPECT_EQ(sheet->value("first").toString(), " a b ") << "sent exactly as typed";
    route->closeWithoutValue();
    CorvantaModalRoute::setAnimationsEnabled(true);
}

TEST(FormSheetRequiredMark, ARequiredFieldIsMarkedOnce) {
    CorvantaModalRoute::setAnimationsEnabled(false);
    QWidget window;
    window.resize(1280, 720);
    window.show();
    FormSpec f;
    f.name = "markForm";
    f.fields = {FieldSpec::text("starred", Tr3::untranslated(u"Nom *")).require(),
                FieldSpec::text("plain", Tr3::untranslated(u"Prénom")).require(),
                FieldSpec::text("optional", Tr3::untranslated(u"Note *")),
                FieldSpec::select("kind", Tr3::untranslated(u"Rôle *"), {{QStringLiteral("a"), Tr3::untranslated(u"A")}}).require()};
    f.submit = [](const FormValues&, QObject*, FormSpec::Done done) { done(ApiActionResult::failure(QStringLiteral("kept open"))); };
    auto* route = FormSheet::open(&window, f, [](std::optional<bool>) {});
    FormSheet* sheet = FormSheet::of(route);
    ASSERT_NE(sheet, nullptr);
    QApplication::processEvents();
    QStringList captions;
    int marks = 0;
    for (auto* t : sheet->findChildren<CorvantaText*>()) {
        if (t->text() == u" *") ++marks;
        else if (t->text().contains(u"Nom") || t->text().contains(u"Prénom") || t->text().contains(u"Note") || t->text().contains(u"Rôle"))
            captions << t->text();
    }
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Nom", "Note *", "Prénom", "Rôle"}));
    EXPECT_EQ(marks, 3);
    route->closeWithoutValue();
    CorvantaModalRoute::setAnimationsEnabled(true);
}

// What a typed number reads as, for every screen that reads one.
TEST(FormTypedNumber, CommasBlanksAndNonNumbers) {
    struct Case {
        const char* typed;
        std::optional<double> expected;
    };
    for (const Case& c : {Case{"12,5", 12.5}, Case{" 120,50 ", 120.5}, Case{"-3", -3.0}, Case{"", std::nullopt}, Case{",", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"inf", std::nullopt}, Case{"nan", std::nullopt}})
        EXPECT_EQ(formTypedNumber(QString::fromUtf8(c.typed)), c.expected) << c.typed;
}
