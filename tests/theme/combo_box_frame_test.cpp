// A plain combo box under the application's style sheet draws its rounded
// border and a light chevron, not the platform's boxed drop-down button.
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Pixels of one column darker than the field's text would ever be drawn.
int darkPixelsInColumn(const QImage& image, int x) {
    int dark = 0;
    for (int y = 4; y < image.height() - 4; ++y)
        if (qGray(image.pixel(x, y)) < 90) ++dark;
    return dark;
}
} // namespace

TEST(ComboBoxFrame, NoDarkBoxAtTheRightEdge) {
    QWidget page;
    page.resize(400, 120);
    auto* column = new QVBoxLayout(&page);
    auto* plain = new QComboBox;
    plain->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    auto* editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Edit"));
    column->addWidget(plain);
    column->addWidget(editable);
    page.show();
    QApplication::processEvents();
    for (QComboBox* box : {plain, editable}) {
        const QImage image = box->grab().toImage();
        ASSERT_GT(image.width(), 40);
        // The old drop-down button drew a dark line down most of the field's height
        // a few pixels inside its right border.
        for (int x = image.width() - 8; x < image.width() - 1; ++x)
            EXPECT_LT(darkPixelsInColumn(image, x), image.height() / 4) << "column " << x;
        // ...and the chevron still shows where the choices open.
        int chevron = 0;
        for (int x = image.width() - 28; x < image.width() - 6; ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                if (qGray(image.pixel(x, y)) < 170) ++chevron;
        EXPECT_GT(chevron, 5);
    }
    saveScreenshot(&page, QStringLiteral("combo_box_frame"));
}
