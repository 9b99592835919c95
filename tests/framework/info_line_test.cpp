// The record's label-value-action lines: what a line shows with and without
// a caption, what its button does, and how a card stacks lines over its note.
#include "app/kit/info_line.h"
#include "app/theme/lucide_icons.h"
#include "ui_kit/kit_test_support.h"

#include <QVBoxLayout>

// These tests build a KitInfoCard in a real window, add lines to it and then judge the laid-out
// widgets by visibility, geometry and clicks. addLine() returns the line, setAction() gives that
// line its button, and the parts are found again by object names built from the name passed in.
// Geometry is read only after the window has settled, since before that the layout has not run.
// The callbacks add to a counter captured by reference, which shows which button ran.
TEST_F(KitTest, InfoLineShowsItsCaptionOnlyWhenGivenAndThenReadsItsValueStrong) {
    struct InfoLineCase {
        QString caption;
        bool captionShown;
        QRgb valueRole;
    };
    // The value and the call are the same in both cases. Only the caption differs, so it alone
    // must switch the value's colour role.
    const QList<InfoLineCase> cases{
        {QStringLiteral("Code"), true, CorvantaRole::textPrimary},
        {QString(), false, CorvantaRole::textBody},
    };
    QList<int> valueWidths;
    for (const InfoLineCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        KitWindow w(400, 200);
        auto* card = new KitInfoCard({}, w.page);
        // The name given here is the stem for the parts: "infoCode" yields "infoCodeCaption" and
        // "infoCodeValue".
        KitInfoLine* line = card->addLine(c.caption, QStringLiteral("C-42"), LucideIcons::hash, QStringLiteral("infoCode"));
        card->setGeometry(0, 0, 400, 120);
        card->show();
        w.settle();
        auto* caption = card->findChild<CorvantaText*>(QStringLiteral("infoCodeCaption"));
        auto* value = card->findChild<CorvantaText*>(QStringLiteral("infoCodeValue"));
        // The caption widget must exist in both cases. Without a caption it is hidden, not left
        // out.
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(caption->isVisible(), c.captionShown);
        EXPECT_EQ(value->text(), QStringLiteral("C-42"));
        EXPECT_EQ(line->value(), QStringLiteral("C-42"));
        EXPECT_EQ(value->color(), CorvantaRole::color(c.valueRole));
        valueWidths << value->sizeHint().width();
    }
    // Both widths measure the same text "C-42", so only the font can make them differ. Index 0 is
    // the captioned case.
    EXPECT_GT(valueWidths[0], valueWidths[1]) << "under a caption the value is written strong, so wider";
}

TEST_F(KitTest, InfoLineButtonRunsItsActionKeepsItsWidthAndAnIconOnlyOneIsNamed) {
    KitWindow w(220, 300);
    auto* col = new QVBoxLayout(w.page);
    auto* card = new KitInfoCard(QStringLiteral("Coordonnées"), w.page);
    col->addWidget(card);
    col->addStretch();
    int copies = 0;
    // The page is only 220 px wide, so this address has to wrap. That is the situation in which a
    // button could lose its width to the value.
    KitInfoLine* phone = card->addLine({}, QStringLiteral("12 rue des Lilas, 75011 Paris, une adresse longue qui passe à la ligne"));
    phone->setAction(QStringLiteral("copyAddress"), QStringLiteral("Copier"), 0, [&] { ++copies; });
    KitInfoLine* code = card->addLine(QStringLiteral("Code"), QStringLiteral("C-42"), LucideIcons::hash);
    // The two callbacks add 1 and 10, so the sum tells them apart: one click on each gives 11,
    // while two runs of the same one would give 2 or 20.
    code->setAction(QStringLiteral("copyCode"), QStringLiteral("Copier le code"), LucideIcons::copy, [&] { copies += 10; },
                    KitInfoLine::iconOnly);
    w.settle();
    QTRY_VERIFY(card->isVisible() && card->height() > 0);

    auto* captioned = card->findChild<CorvantaButton*>(QStringLiteral("copyAddress"));
    auto* iconOnly = card->findChild<CorvantaButton*>(QStringLiteral("copyCode"));
    ASSERT_NE(captioned, nullptr);
    ASSERT_NE(iconOnly, nullptr);
    EXPECT_EQ(captioned->caption(), QStringLiteral("Copier"));
    EXPECT_GE(captioned->width(), captioned->sizeHint().width()) << "a long value never squeezes the button";
    EXPECT_TRUE(iconOnly->caption().isEmpty());
    EXPECT_EQ(iconOnly->toolTip(), QStringLiteral("Copier le code"));
    EXPECT_EQ(iconOnly->accessibleName(), QStringLiteral("Copier le code"));

    // A one-line value stands level with its button, not above it.
    KitInfoLine* mail = card->addLine({}, QStringLiteral("gare@example.org"), 0, QStringLiteral("infoMail"));
    // The empty callback is enough here, because this button is only measured and not clicked.
    mail->setAction(QStringLiteral("copyMail"), QStringLiteral("Copier"), 0, {});
    w.settle();
    QTRY_VERIFY(mail->action()->height() > 0);
    auto* mailValue = mail->findChild<CorvantaText*>(QStringLiteral("infoMailValue"));
    ASSERT_NE(mailValue, nullptr);
    EXPECT_NEAR(mailValue->geometry().center().y(), mail->action()->geometry().center().y(), 3);

    QTest::mouseClick(captioned, Qt::LeftButton);
    QTest::mouseClick(iconOnly, Qt::LeftButton);
    EXPECT_EQ(copies, 11);

    // A second action replaces the first: one button, the new callback.
    code->setAction(QStringLiteral("copyCode"), QStringLiteral("Copier"), 0, [&] { copies += 100; });
    w.settle();
    EXPECT_EQ(card->findChildren<CorvantaButton*>(QStringLiteral("copyCode")).size(), 1);
    QTest::mouseClick(code->action(), Qt::LeftButton);
    // Only the new callback ran: 11 + 100 = 111. Had the replaced one run as well, the count would
    // be 121.
    EXPECT_EQ(copies, 111);
}

TEST_F(KitTest, InfoCardPutsLinesAboveItsNoteAndHidesAnEmptyNote) {
    KitWindow w(400, 300);
    auto* card = new KitInfoCard(QStringLiteral("Coordonnées"), w.page);
    // The note is set before any line exists, so a card that stacked its parts in call order would
    // put the note first.
    card->setNote(QStringLiteral("Aucune coordonnée renseignée"));
    card->addLine({}, QStringLiteral("+33 1 23 45 67 89"));
    card->setGeometry(0, 0, 400, 200);
    card->show();
    w.settle();
    ASSERT_EQ(card->lineCount(), 1);
    ASSERT_NE(card->note(), nullptr);
    EXPECT_TRUE(card->note()->isVisible());
    EXPECT_LT(card->line(0)->geometry().top(), card->note()->geometry().top()) << "a line added later still sits above the note";
    auto* title = card->findChild<CorvantaText*>(QStringLiteral("kitInfoCardTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->geometry().bottom(), card->line(0)->geometry().top());
    // An empty text hides the note but keeps the widget, so note() can still be asked for its
    // visibility.
    card->setNote({});
    EXPECT_FALSE(card->note()->isVisible());
}
