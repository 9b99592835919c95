// The sign-in page's controls: field looks, the main button without action,
// and the partner cards' links.
#include "auth_fixture.h"

#include "app/auth/partners_carousel.h"
#include "app/widgets/auth/auth_form_controls.h"

#include "app/widgets/corvanta_snack_bar.h"

#include <QSignalSpy>

TEST(AuthControls, FieldLookPrecedence) {
    QWidget window;
    window.resize(400, 200);
    auto* field = new ModernAuthField("Email", 0, &window);
    auto* other = new QLineEdit(&window);
    field->setGeometry(10, 10, 380, 100);
    other->move(10, 150);
    window.show();
    (void)QTest::qWaitForWindowActive(&window);
    // Showing a window may give focus to its first field, so focus is put elsewhere to start from
    // the normal look.
    other->setFocus();
    EXPECT_EQ(field->look(), ModernAuthField::Look::normal);
    field->setErrorText(QString()); // an empty error is no error
    EXPECT_EQ(field->look(), ModernAuthField::Look::normal);
    field->edit()->setFocus();
    EXPECT_EQ(field->look(), ModernAuthField::Look::focused);
    field->setErrorText(QString("Invalid email")); // red wins over focus
    EXPECT_EQ(field->look(), ModernAuthField::Look::error);
    field->setObscured(true);
    EXPECT_EQ(field->edit()->placeholderText(), "••••••••");
    EXPECT_EQ(field->edit()->echoMode(), QLineEdit::Password);
}

TEST(AuthControls, ButtonWithoutActionKeepsItsHeightAndIgnoresTaps) {
    QWidget window;
    auto* button = new GradientButton("Continue", &window);
    // No layout manages the button, so any later change of height would come from the button
    // itself.
    button->setGeometry(0, 0, 300, button->sizeHint().height());
    window.show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    const int h = button->height();
    button->setBusy(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button->height(), h);
    // The same click now counts once, which shows that the zero above came from the busy state and
    // not from a click that missed.
    button->setBusy(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

class PartnerLinkTest : public AuthFixture {};

TEST_F(PartnerLinkTest, TappingACardOpensItsLinkOrSaysItCannot) {
    QList<QUrl> opened;
    bool canOpen = true;
    // Takes a copy, because urlOpener() gives access to the shared opener that the next statement
    // overwrites. The last line puts it back, as the replacement refers to locals of this test.
    const auto systemOpener = PartnersCarousel::urlOpener();
    PartnersCarousel::urlOpener() = [&](const QUrl& url) {
        opened << url;
        return canOpen;
    };
    // The message compared at the end is the English one.
    LocaleController::instance().setFromApiCode("en_US", false);
    auto* screen = openWelcome({1280, 720});
    auto* carousel = screen->carousel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->isLoopReady(); }, 3000));
    QWidget* strip = carousel->strip();
    // Hold the strip still, then tap the first card.
    carousel->beginDrag();
    // With the strip at offset 0 the first card lies under x = 12 + 74 = 86, where both clicks
    // land.
    carousel->jumpTo(0);
    const QPoint first(12 + 74, strip->height() / 2);
    QTest::mouseClick(strip, Qt::LeftButton, {}, first);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), partnerList().first().link);
    EXPECT_EQ(CorvantaSnackBar::current(nav.get()), nullptr);
    // The opener captured canOpen by reference, so it now records the URL and answers false. That
    // failure must bring up the message, while the successful opening above showed none.
    canOpen = false;
    QTest::mouseClick(strip, Qt::LeftButton, {}, first);
    auto* snack = CorvantaSnackBar::current(nav.get());
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), "Unable to open " + partnerList().first().name);
    PartnersCarousel::urlOpener() = systemOpener;
}
