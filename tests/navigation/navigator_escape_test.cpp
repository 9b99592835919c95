// Escape leaves a pushed page that holds nothing to lose, wherever the focus is inside it.
#include "app/kit/page_stack.h"
#include "app/navigation/navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
QWidget* pageWithField(const QString& name, QLineEdit** field) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* l = new QVBoxLayout(page);
    *field = new QLineEdit(page);
    l->addWidget(*field);
    return page;
}
} // namespace

TEST(NavigatorEscape, LeavesPagesThatAskForItAndKeepsForms) {
    Navigator nav;
    nav.resize(800, 600);
    nav.push(new QWidget);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&nav));

    QLineEdit* formField = nullptr;
    nav.push(pageWithField("form", &formField));
    QLineEdit* detailField = nullptr;
    QWidget* detail = pageWithField("detail", &detailField);
    PageStack::setClosesOnEscape(detail);
    bool popped = false;
    nav.push(detail, [&] { popped = true; });
    ASSERT_EQ(nav.depth(), 3);

    detailField->setFocus();
    QTRY_VERIFY(detailField->hasFocus());
    QTest::keyClick(detailField, Qt::Key_Escape);
    EXPECT_TRUE(popped);
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_EQ(nav.top()->objectName(), "form");

    // A form keeps what was typed: Escape does not leave it.
    formField->setFocus();
    QTRY_VERIFY(formField->hasFocus());
    QTest::keyClicks(formField, "draft");
    QTest::keyClick(formField, Qt::Key_Escape);
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_EQ(formField->text(), "draft");
    // The root page is never left.
    PageStack::setClosesOnEscape(nav.pageAt(0));
    nav.pop();
    QTest::keyClick(&nav, Qt::Key_Escape);
    EXPECT_EQ(nav.depth(), 1);
}
