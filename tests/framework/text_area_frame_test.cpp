// Text areas look like the inputs they are: the same fill and border as a
// single-line field of the theme, whichever screen builds them.
#include "app/pages/products/product_form_components.h"
#include "app/theme/corvanta_roles.h"
#include "ui_kit/kit_test_support.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// `field` (inside `host`) drawn on a card: its fill a little inside the left
// edge, half-way down, and its left border there.
struct Look {
    QColor fill;
    QColor border;
};
Look lookOf(QWidget* host, QWidget* field) {
    QWidget card;
    card.setAutoFillBackground(true);
    QPalette p = card.palette();
    p.setColor(QPalette::Window, CorvantaRole::color(CorvantaRole::surfaceCard));
    card.setPalette(p);
    auto* column = new QVBoxLayout(&card);
    column->setContentsMargins(20, 20, 20, 20);
    host->setParent(&card);
    column->addWidget(host);
    card.resize(400, 160);
    card.show();
    QApplication::processEvents();
    QImage image(card.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    card.render(&image);
    const QPoint at = field->mapTo(&card, QPoint(0, field->height() / 2));
    Look look{image.pixelColor(at + QPoint(6, 0)), image.pixelColor(at)};
    host->setParent(nullptr);
    return look;
}
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}
} // namespace

class TextAreaFrameTest : public KitTest {};

TEST_F(TextAreaFrameTest, EveryTextAreaWearsTheSingleLineFieldsFrame) {
    QLineEdit line;
    const Look input = lookOf(&line, &line);
    ASSERT_FALSE(near(input.border, CorvantaRole::color(CorvantaRole::surfaceCard))) << "the input has a visible frame";

    QPlainTextEdit bare;
    ProductModernField description(QStringLiteral("description"), QStringLiteral("Description"), {}, {}, ProductFieldOptions{{}, 0, 3, 500});
    struct Case {
        const char* name;
        QWidget* host;
        QWidget* area;
    };
    for (const Case& c : {Case{"plain text area", &bare, &bare}, Case{"product description", &description, description.textEdit()}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.area, nullptr);
        const Look look = lookOf(c.host, c.area);
        EXPECT_TRUE(near(look.fill, input.fill)) << look.fill.name().toStdString() << " vs " << input.fill.name().toStdString();
        EXPECT_TRUE(near(look.border, input.border)) << look.border.name().toStdString() << " vs " << input.border.name().toStdString();
    }
}
