// The detail page's body follows the page's width: the grid's columns change
// at 500 px, and the body's column never stays wider than the page.
#include "app/kit/detail_page.h"
#include "ui_kit/kit_test_support.h"

namespace {
std::unique_ptr<DetailPage<int>> detailPageWithGrid() {
    DetailPage<int>::Setup s;
    s.name = QStringLiteral("sized");
    s.load = [](QObject*, std::function<void(std::optional<int>)> done) { done(7); };
    s.title = [](const int&) { return QStringLiteral("Record"); };
    s.build = [](DetailBody& body, const int&, DetailPage<int>*) {
        body.grid({{Tr3::untranslated(u"A"), "1"}, {Tr3::untranslated(u"B"), "2"}, {Tr3::untranslated(u"C"), "3"}});
    };
    return std::make_unique<DetailPage<int>>(std::move(s));
}
} // namespace

TEST_F(KitTest, DetailBodyFollowsThePageWidthShownOrHidden) {
    auto page = detailPageWithGrid();
    auto columns = [&] { return page->findChild<QWidget*>("detailGrid")->property("columns").toInt(); };
    auto fitsThePage = [&] { return page->findChild<QWidget*>("sizedColumn")->width() <= page->width() - 32; };
    struct Step {
        int width;
        bool hiddenWhileResized;
        int columns;
    };
    for (const Step& step : {Step{900, false, 2}, Step{620, false, 2}, Step{420, false, 1}, Step{880, false, 2},
                             Step{560, true, 2}, Step{380, true, 1}}) {
        SCOPED_TRACE(step.width);
        if (step.hiddenWhileResized) page->hide();
        page->resize(step.width, 700);
        page->show();
        QApplication::processEvents();
        EXPECT_EQ(columns(), step.columns);
        EXPECT_TRUE(fitsThePage());
    }
}
