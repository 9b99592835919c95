// The card's thumbnail, pills in a record's own colour and the line of extra
// pills, and chips with an icon: what a list of designs draws with the kit.
#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/filters.h"
#include "app/kit/grid_shape.h"
#include "app/kit/record_list_model.h"
#include "app/kit/tile_paint.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "support/language_texts.h"
#include "ui_kit/kit_test_support.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

namespace {
class CardPiecesTest : public KitTest {
protected:
    // One card painted alone in a view of the given width; the row's rectangle in `row`.
    static QImage painted(const RowCard& card, QRect* row = nullptr, int width = 600) {
        KitListView view;
        auto* model = new RecordListModel<int>([card](const int&) { return card; }, {}, &view);
        model->replace({1});
        view.setModel(model);
        view.resize(width, CardDelegate::rowHeight(card) + 4);
        view.show();
        QApplication::processEvents();
        if (row) *row = view.visualRect(model->index(0));
        QImage image(view.viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view.viewport()->render(&image);
        return image;
    }
    // The card twice in a list view of 820x400, shown; the view's model.
    static RecordListModel<int>* showTwice(KitListView& view, const RowCard& card) {
        auto* model = new RecordListModel<int>([card](const int&) { return card; }, {}, &view);
        model->replace({1, 2});
        view.setModel(model);
        view.resize(820, 400);
        view.show();
        QApplication::processEvents();
        return model;
    }
    static bool near(QColor a, QColor b, int tolerance = 24) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    // Whether some pixel of the area has the colour.
    static bool holds(const QImage& image, const QRect& area, QColor colour, int tolerance = 24) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && near(image.pixelColor(x, y), colour, tolerance)) return true;
        return false;
    }
};
} // namespace

TEST_F(CardPiecesTest, AThumbnailIsATallAccentCardFadingToTheCardColour) {
    constexpr QRgb accent = 0xFFE11D48;
    RowCard card{QStringLiteral("Bistro"), QStringLiteral("Ticket")};
    card.icon = LucideIcons::printer;
    card.thumbnail = CardThumbnail{accent, LucideIcons::printer};
    QRect row;
    const QImage image = painted(card, &row);
    // The thumbnail sits where the tile would, 48 x 64 and centred on the card.
    const int left = row.left() + CorvantaSpace::md;
    const int top = row.center().y() - 32;
    EXPECT_TRUE(near(image.pixelColor(left + 4, top + 3), QColor::fromRgba(accent))) << "the accent at the top";
    EXPECT_TRUE(near(image.pixelColor(left + 24, top + 56), QColor::fromRgba(CorvantaRole::surfaceCard), 8)) << "the card's colour below";
    EXPECT_TRUE(holds(image, QRect(left + 16, top + 3, 16, 16), QColor::fromRgba(CorvantaRole::textOnAccent), 40))
        << "the icon in the coloured top";
    // Without one the usual tile shows: no accent anywhere.
    RowCard plain = card;
    plain.thumbnail = {};
    EXPECT_FALSE(holds(painted(plain), QRect(left, top, 48, 64), QColor::fromRgba(accent)));
}

TEST_F(CardPiecesTest, PillsTakeARecordsOwnColourAndAnyNumberFitOnALineUnderTheSubtitle) {
    constexpr QRgb accent = 0xFF0D9488;
    RowCard card{QStringLiteral("Boutique"), QStringLiteral("Ticket clair")};
    card.chevron = false;
    const int plainHeight = CardDelegate::rowHeight(card);
    card.pills = {Status::accented(QStringLiteral("Commerce"), accent), Status::neutral(QStringLiteral("80 mm")),
                  Status::accented(QStringLiteral("minimal"), accent), Status::info(QStringLiteral("Nouveau"))};
    EXPECT_GT(CardDelegate::rowHeight(card), plainHeight) << "the pills get a line of their own";
    EXPECT_EQ(Status::accented(QStringLiteral("x"), accent).accent, accent);
    EXPECT_EQ(card.accessibleText(), "Boutique, Ticket clair, Commerce, 80 mm, minimal, Nouveau");

    QRect row;
    const QImage image = painted(card, &row);
    const int textLeft = row.left() + CorvantaSpace::md + CorvantaShape::listRowTile + CorvantaSpace::md;
    const QRect pillLine(textLeft, row.center().y() + 8, row.width() - textLeft, row.bottom() - row.center().y() - 8);
    EXPECT_TRUE(holds(image, pillLine, QColor::fromRgba(accent), 30)) << "the accented pill's text in its colour";
    QColor soft = QColor::fromRgba(accent);
    const QColor card0 = QColor::fromRgba(CorvantaRole::surfaceCard);
    soft = QColor(int(card0.red() * 0.88 + soft.red() * 0.12), int(card0.green() * 0.88 + soft.green() * 0.12),
                  int(card0.blue() * 0.88 + soft.blue() * 0.12));
    EXPECT_TRUE(holds(image, pillLine, soft, 6)) << "over its own colour at 12 %";
    EXPECT_TRUE(holds(image, pillLine, QColor::fromRgba(CorvantaRole::statusInfoBg), 2)) << "the fourth pill fits and shows";

    // In a narrow card only the pills that fit are drawn; none is cut.
    const QImage narrow = painted(card, &row, 260);
    EXPECT_FALSE(holds(narrow, QRect(0, row.center().y() + 8, 260, 30), QColor::fromRgba(CorvantaRole::statusInfoBg), 2));
}

// A foot line under the subtitle: the amount at the text's left in its tone,
// the date at the card's right in the faint text colour; the amount reads
// whole in a narrow card, the date giving way.
TEST_F(CardPiecesTest, AFootLineHoldsAnAmountAtTheLeftAndADateAtTheRight) {
    RowCard card{QStringLiteral("RET-1"), QStringLiteral("Vente VTE-9 · Gare")};
    card.chevron = false;
    const int plainHeight = CardDelegate::rowHeight(card);
    card.footStart = QStringLiteral("1234.50 €");
    card.footEnd = QStringLiteral("05/03/2024 09:07");
    EXPECT_GT(CardDelegate::rowHeight(card), plainHeight) << "the foot gets a line of its own";
    EXPECT_EQ(card.accessibleText(), "RET-1, Vente VTE-9 · Gare, 1234.50 €, 05/03/2024 09:07");
    const QColor amount = QColor::fromRgba(CorvantaRole::statusAccentFg);
    const QColor faint = QColor::fromRgba(CorvantaRole::textSubtle);
    for (const int width : {600, 300}) {
        SCOPED_TRACE(width);
        QRect row;
        const QImage image = painted(card, &row, width);
        const int textLeft = row.left() + CorvantaSpace::md + CorvantaShape::listRowTile + CorvantaSpace::md;
        const int footTop = row.center().y() + 8;
        // Inside the card's border (the accent when focused).
        const int footHeight = row.bottom() - 8 - footTop;
        const QRect footLeft(textLeft, footTop, 60, footHeight);
        const QRect footRight(row.right() - CorvantaSpace::md - 40, footTop, 40, footHeight);
        EXPECT_TRUE(holds(image, footLeft, amount, 30)) << "the amount at the left, under the subtitle";
        EXPECT_FALSE(holds(image, QRect(textLeft, row.top() + 8, 60, footTop - row.top() - 8), amount, 30)) << "not on the head's lines";
        EXPECT_FALSE(holds(image, footRight, amount, 30));
        EXPECT_TRUE(holds(image, footRight, faint, 20)) << "the date at the right";
    }
    // Whole: the amount's last glyph is drawn even where the date has no room left.
    card.footStart = QStringLiteral("1 234 567 890,55 F CFA");
    QRect row;
    const QImage narrow = painted(card, &row, 280);
    const int textLeft = row.left() + CorvantaSpace::md + CorvantaShape::listRowTile + CorvantaSpace::md;
    const int advance = QFontMetrics(CorvantaType::font(TypeStyle::bodyStrong)).horizontalAdvance(card.footStart);
    ASSERT_LT(textLeft + advance, row.right() - CorvantaSpace::md);
    EXPECT_TRUE(holds(narrow, QRect(textLeft + advance - 12, row.center().y() + 8, 12, row.bottom() - 16 - row.center().y()), amount, 30));
}

// A card with its states on a line of their own keeps its amount on the
// title's line, and the states run under it: in a grid's narrow card both
// states show whole and the title keeps its room.
TEST_F(CardPiecesTest, StatesOnTheirOwnLineRunUnderAnAmountKeptOnTheTitlesLine) {
    constexpr QRgb first = 0xFF0D9488, second = 0xFFC026D3;
    RowCard card{QStringLiteral("VTE-2026-000105"), QString()};
    card.chevron = false;
    card.icon = LucideIcons::receiptText;
    card.trailing = QStringLiteral("19,80 €");
    card.trailingTone = Tone::danger;
    card.actions = {CardAction{QStringLiteral("receipt"), LucideIcons::receipt, QStringLiteral("Reçu"), Tone::accent}};
    card.pills = {Status::accented(QStringLiteral("Partiellement remboursée"), first), Status::accented(QStringLiteral("Partielle"), second)};
    const QColor amount = QColor::fromRgba(CorvantaRole::statusDangerFg);
    for (const int width : {400, 600}) {
        SCOPED_TRACE(width);
        QRect row;
        const QImage image = painted(card, &row, width);
        const int middle = row.center().y();
        const QRect upper(row.left(), row.top() + 4, row.width(), middle - row.top() - 4);
        const QRect lower(row.left(), middle + 2, row.width(), row.bottom() - middle - 6);
        EXPECT_TRUE(holds(image, upper, amount, 30)) << "the amount on the title's line";
        EXPECT_FALSE(holds(image, lower, amount, 30)) << "not down on the states' line";
        EXPECT_TRUE(holds(image, lower, QColor::fromRgba(first), 30)) << "the first state";
        EXPECT_TRUE(holds(image, lower, QColor::fromRgba(second), 30)) << "the second state, whole beside it";
    }
}

TEST_F(CardPiecesTest, AChipShowsItsOptionsIconInTheChipsTextColour) {
    FilterChipBar bar(QStringLiteral("gallery"),
                      {FilterSpec::choice(QStringLiteral("category"), testTr3(u"Trade", u"Activité", u"Faaliyet"),
                                          {FilterOption{QStringLiteral("retail"), testTr3(u"Retail", u"Commerce", u"Perakende"),
                                                        LucideIcons::shoppingBag},
                                           FilterOption{QStringLiteral("food"), testTr3(u"Food", u"Restauration", u"Yemek")}})});
    bar.resize(500, 60);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    auto* retail = bar.findChild<KitChip*>(QStringLiteral("galleryChip_retail"));
    auto* food = bar.findChild<KitChip*>(QStringLiteral("galleryChip_food"));
    ASSERT_NE(retail, nullptr);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(retail->icon(), LucideIcons::shoppingBag);
    EXPECT_EQ(food->icon(), 0u) << "no icon asked, none shown";
    EXPECT_EQ(bar.findChild<KitChip*>(QStringLiteral("galleryChip_all"))->icon(), 0u);
    // The icon sits before the label, in the label's colour: the text's while off, the on-accent one while chosen.
    const auto iconArea = [&] {
        const QImage img = retail->grab().toImage();
        // Where the icon goes: after the chip's side padding, across the middle of the pill.
        return std::make_pair(img, QRect(10, img.height() / 2 - 4, 20, 8));
    };
    auto [off, offArea] = iconArea();
    EXPECT_TRUE(holds(off, offArea, QColor::fromRgba(CorvantaRole::textPrimary), 30));
    clickWidget(retail);
    ASSERT_TRUE(retail->isSelected());
    auto [on, onArea] = iconArea();
    EXPECT_TRUE(holds(on, onArea, QColor::fromRgba(CorvantaRole::textOnAccent), 30));
}

// A picture tile painted by a delegate: the card's border tells rest, alert,
// hover and focus apart (a muted card neither lifts nor rings on hover), the
// picture area is sunken with the placeholder glyph, and badges sit inset in
// their corner in their tone.
TEST_F(CardPiecesTest, PictureTilePaintsCardStatesAndCornerBadges) {
    using R = CorvantaRole;
    const QColor alert = QColor::fromRgba(R::statusDangerFg);
    struct TileLook {
        const char* name;
        KitTilePaint::CardState state;
        QColor border;
    };
    const TileLook looks[] = {
        {"at rest", {}, R::color(R::borderSubtle)},
        {"alert", {false, false, true, alert}, alert},
        {"hovered", {true, false, false, std::nullopt}, R::color(R::borderFocus)},
        {"hovered but muted", {true, false, true, alert}, alert},
        {"focused", {false, true, false, std::nullopt}, R::color(R::borderFocus)},
    };
    for (const TileLook& l : looks) {
        QImage image(200, 240, QImage::Format_ARGB32);
        image.fill(R::color(R::surfacePage));
        QPainter p(&image);
        const QRectF cell(10.5, 10.5, 180, 220); // on the pixel grid: the 1 px border fills row 10
        KitTilePaint::card(&p, cell, 16, l.state);
        const QRectF art = KitTilePaint::picture(&p, cell.adjusted(6, 6, -6, -60), 12, nullptr, LucideIcons::package);
        const QRectF right = KitTilePaint::badge(&p, art, Qt::TopRightCorner, QStringLiteral("12"),
                                                 CorvantaType::font(TypeStyle::overline), R::color(R::statusSuccessFg));
        const QRectF left = KitTilePaint::badge(&p, art, Qt::TopLeftCorner, QStringLiteral("DLC J3"),
                                                CorvantaType::font(TypeStyle::overline), alert);
        p.end();
        EXPECT_TRUE(near(image.pixelColor(100, 10), l.border, 30)) << l.name << ": the top border";
        EXPECT_TRUE(near(image.pixelColor(100, 200), R::color(R::surfaceCard), 4)) << l.name << ": the card's surface";
        EXPECT_TRUE(near(image.pixelColor(30, 150), R::color(R::surfaceSunken), 4)) << l.name << ": the sunken picture area";
        EXPECT_TRUE(holds(image, QRect(art.center().toPoint() - QPoint(20, 20), QSize(40, 40)), R::color(R::textSubtle), 30))
            << l.name << ": the placeholder glyph";
        EXPECT_DOUBLE_EQ(right.right(), art.right() - 6) << l.name;
        EXPECT_DOUBLE_EQ(left.left(), art.left() + 6) << l.name;
        EXPECT_DOUBLE_EQ(right.top(), art.top() + 6) << l.name;
        EXPECT_EQ(right.height(), KitTilePaint::badgeHeight);
        EXPECT_TRUE(near(image.pixelColor(int(right.left()) + 3, int(right.center().y())), R::color(R::statusSuccessFg), 8)) << l.name;
        EXPECT_TRUE(near(image.pixelColor(int(left.right()) - 3, int(left.center().y())), alert, 8)) << l.name;
        EXPECT_LT(left.right(), right.left()) << l.name << ": both badges whole";
    }
}

// A grid whose cells are shaped taller than a card's lines (KitGridAspect)
// stacks the card: the head at the top with its icons level with it, the
// status and badge on a line under it. Cards of one a line, and grids without
// a shape, keep the one-line look.
TEST_F(CardPiecesTest, AGridCardTallerThanItsLinesStacksItsPillsUnderTheHead) {
    RowCard card{QStringLiteral("Boutique Centre"), QStringLiteral("CTR · Paris")};
    card.icon = LucideIcons::store;
    card.pills = {Status::neutral(QStringLiteral("12 articles"))};
    card.status = Status::success(QStringLiteral("Active"));
    card.badge = Status::neutral(QStringLiteral("Boutique"));
    card.actions = {CardAction{QStringLiteral("menu"), LucideIcons::ellipsisVertical, QStringLiteral("Plus")}};
    const int lines = CardDelegate::rowHeight(card);
    struct Case {
        const char* name;
        int extra; // the cell's height beyond the card's lines
        bool stacks;
    } cases[] = {{"as tall as its lines", 0, false}, {"a little taller", 12, false}, {"a grid cell's shape", 140, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect row(0, 0, 400, lines + c.extra);
        EXPECT_EQ(CardDelegate::stacks(row, card), c.stacks);
        const QRect action = CardDelegate::actionRect(row, card, 0);
        if (c.stacks) EXPECT_LT(action.center().y(), row.top() + lines) << "the menu stays level with the head";
        else EXPECT_LE(std::abs(action.center().y() - row.center().y()), 1) << "centred on the card";
    }
    RowCard bare = card;
    bare.status = {};
    bare.badge = {};
    EXPECT_FALSE(CardDelegate::stacks(QRect(0, 0, 400, lines + 140), bare)) << "nothing to put under the head";

    // Painted in a shaped grid: the status pill's colour lies below the head, none beside it.
    KitListView view;
    auto* model = new RecordListModel<int>([card](const int&) { return card; }, {}, &view);
    model->replace({1, 2});
    view.setModel(model);
    view.setColumns(2);
    KitGridAspect::set(&view, 1.35);
    view.resize(820, 400);
    view.show();
    QApplication::processEvents();
    const QRect cell = view.visualRect(model->index(0));
    ASSERT_TRUE(CardDelegate::stacks(cell, card)) << cell.height();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.viewport()->render(&image);
    const QColor statusBg = QColor::fromRgba(CorvantaRole::statusSuccessBg);
    const int headBottom = cell.top() + CorvantaSpace::md + CorvantaShape::listRowTile + 8;
    EXPECT_TRUE(holds(image, QRect(cell.left(), headBottom, cell.width() / 2, 60), statusBg, 3)) << "the status under the head";
    EXPECT_FALSE(holds(image, QRect(cell.center().x(), cell.center().y() - 12, cell.width() / 2, 24), statusBg, 3))
        << "not at the card's middle right";
}

// A note under the trailing amount: amount, note and status read as three
// lines at the card's end, the card growing by a line only when its text
// has none to spare.
TEST_F(CardPiecesTest, ANoteUnderTheAmountStandsBetweenItAndTheStatus) {
    RowCard card{QStringLiteral("Clairval SA"), QStringLiteral("CLV • ventes@clairval.test")};
    card.initials = QStringLiteral("CS");
    card.trailing = QStringLiteral("89,20 €");
    card.trailingTone = Tone::danger;
    card.status = Status::success(QStringLiteral("Actif"));
    const int plainHeight = CardDelegate::rowHeight(card);
    card.trailingNote = QStringLiteral("2 achats");
    EXPECT_GT(CardDelegate::rowHeight(card), plainHeight) << "a third line at the end";
    EXPECT_EQ(card.accessibleText(), "Clairval SA, CLV • ventes@clairval.test, 89,20 €, 2 achats, Actif");
    RowCard twoLines = card;
    twoLines.subtitle += QStringLiteral("\nMarie Dupont");
    RowCard twoLinesNoNote = twoLines;
    twoLinesNoNote.trailingNote.clear();
    EXPECT_EQ(CardDelegate::rowHeight(twoLines), CardDelegate::rowHeight(twoLinesNoNote)) << "the note fits beside two lines of text";

    for (const RowCard& c : {card, twoLines}) {
        SCOPED_TRACE(c.subtitle.toStdString());
        QRect row;
        const QImage image = painted(c, &row);
        // The end column, left of the chevron.
        const int end = row.right() - CorvantaSpace::md - 20;
        const auto band = [&](int from, int to) { return QRect(end - 90, row.center().y() + from, 90, to - from); };
        const QColor amount = QColor::fromRgba(CorvantaRole::statusDangerFg);
        const QColor muted = QColor::fromRgba(CorvantaRole::textMuted);
        const QColor statusBg = QColor::fromRgba(CorvantaRole::statusSuccessBg);
        EXPECT_TRUE(holds(image, band(-29, -9), amount, 30)) << "the amount on top";
        EXPECT_FALSE(holds(image, band(-7, 31), amount, 30));
        EXPECT_TRUE(holds(image, band(-7, 7), muted, 30)) << "the note under it";
        EXPECT_FALSE(holds(image, band(12, 30), muted, 30));
        EXPECT_TRUE(holds(image, band(12, 30), statusBg, 2)) << "the status under the note";
        EXPECT_FALSE(holds(image, band(-29, 7), statusBg, 2));
    }
}

// A card asking for a tile look keeps its row look one a line; in a grid's
// cell it shows the tile beside a title on up to two lines at the top, the
// amount at the foot, and under it the note beside the status. The
// subtitle, the trailing note and the chevron belong to the row.
TEST_F(CardPiecesTest, InAGridATileCardShowsItsNameAtTheTopAndItsAmountNoteAndStatusAtTheFoot) {
    RowCard card{QStringLiteral("Établissements Bois du Nord et Frères Associés"), QStringLiteral("CLV • ventes@clairval.test")};
    card.initials = QStringLiteral("EB");
    card.trailing = QStringLiteral("1 234,50 €");
    card.trailingTone = Tone::danger;
    card.trailingNote = QStringLiteral("2 achats");
    card.status = Status::success(QStringLiteral("Actif"));
    card.tile = CardTile{true, QStringLiteral("01 23 45 67 89")};
    EXPECT_EQ(card.accessibleText(), "Établissements Bois du Nord et Frères Associés, CLV • ventes@clairval.test, 1 234,50 €, 2 achats, Actif, "
                                     "01 23 45 67 89");

    KitListView view;
    auto* model = showTwice(view, card);
    EXPECT_FALSE(view.cardDelegate()->drawsTile(card)) << "one a line: the row look";
    view.setColumns(2);
    KitGridAspect::set(&view, 1.55);
    QApplication::processEvents();
    ASSERT_TRUE(view.cardDelegate()->drawsTile(card));
    RowCard rowOnly = card;
    rowOnly.tile = {};
    EXPECT_FALSE(view.cardDelegate()->drawsTile(rowOnly)) << "a card that asks for none";
    const QRect cell = view.visualRect(model->index(0));
    EXPECT_NEAR(double(cell.width()) / cell.height(), 1.55, 0.02) << "the grid's shape";
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.viewport()->render(&image);

    const QRect c = cell.adjusted(0, 4, 0, -4);
    const int pad = CorvantaSpace::md;
    const int textLeft = c.left() + pad + CorvantaShape::listRowTile + CorvantaSpace::md;
    const int headTop = c.top() + pad;
    const QColor primary = QColor::fromRgba(CorvantaRole::textPrimary);
    const QColor muted = QColor::fromRgba(CorvantaRole::textMuted);
    const QColor amount = QColor::fromRgba(CorvantaRole::statusDangerFg);
    const QColor statusBg = QColor::fromRgba(CorvantaRole::statusSuccessBg);
    // Two lines stand as one block on the tile's middle: the second's letters
    // sit low, where a single centred line has at most its descenders.
    const QFontMetrics title(CorvantaType::font(TypeStyle::headline));
    const int tileMiddle = headTop + CorvantaShape::listRowTile / 2;
    const int titleLine = title.height();
    EXPECT_TRUE(holds(image, QRect(textLeft, tileMiddle - titleLine, c.width() / 2, titleLine), primary, 30)) << "the name's first line";
    EXPECT_TRUE(holds(image, QRect(textLeft, tileMiddle + title.ascent() - 4, c.width() / 2, 3), primary, 30)) << "its second line";
    EXPECT_FALSE(holds(image, QRect(c.left() + 2, headTop + 2 * titleLine + 4, c.width() - 4, c.height() / 3), muted, 30))
        << "no subtitle under the head";
    const int footTop = c.bottom() - pad - 20 + 1;
    EXPECT_TRUE(holds(image, QRect(c.left() + pad, footTop, 80, 20), muted, 30)) << "the note at the foot's left";
    EXPECT_TRUE(holds(image, QRect(c.right() - pad - 50, footTop, 50, 20), statusBg, 2)) << "the status at its right";
    EXPECT_FALSE(holds(image, QRect(c.left() + pad, footTop, c.width() / 2, 20), statusBg, 2));
    EXPECT_TRUE(holds(image, QRect(c.left() + pad, footTop - 26, 60, 22), amount, 30)) << "the amount above them, at the left";
    EXPECT_FALSE(holds(image, QRect(c.left(), c.top(), c.width(), c.height() / 2), amount, 30)) << "not beside the name";
    EXPECT_FALSE(holds(image, QRect(c.right() - pad - 16, c.top() + 4, 16, c.height() - 8), QColor::fromRgba(CorvantaRole::textSubtle), 12))
        << "no chevron";
}

// The subtitle's note is a line of its own under the subtitle, a step
// smaller; the card grows by that line and the subtitle keeps its own.
TEST_F(CardPiecesTest, ASubtitlesNoteHasALineOfItsOwnUnderIt) {
    RowCard card{QStringLiteral("Karim Benali"), QStringLiteral("karim@example.test • +33 6 70 00 00 02")};
    card.initials = QStringLiteral("KB");
    card.trailing = QStringLiteral("45,50 €");
    card.status = Status::success(QStringLiteral("Actif"));
    const RowCard plain = card;
    card.subtitleNote = QStringLiteral("Crédit 200,00 €");
    EXPECT_GT(CardDelegate::rowHeight(card), CardDelegate::rowHeight(plain)) << "a line more";
    EXPECT_EQ(card.accessibleText(), "Karim Benali, karim@example.test • +33 6 70 00 00 02, Crédit 200,00 €, 45,50 €, Actif");
    // The text column's extent: the title and the subtitle without a note, down to the note's line with one.
    const auto textExtent = [&](const RowCard& c) {
        QRect row;
        const QImage image = painted(c, &row);
        const int textLeft = row.left() + CorvantaSpace::md + CorvantaShape::listRowTile + CorvantaSpace::md;
        int lowest = -1, highest = -1;
        for (int y = row.top() + 6; y <= row.bottom() - 6; ++y)
            if (holds(image, QRect(textLeft, y, 200, 1), QColor::fromRgba(CorvantaRole::textMuted), 40)) {
                if (highest < 0) highest = y;
                lowest = y;
            }
        return lowest - highest;
    };
    EXPECT_GE(textExtent(card), textExtent(plain) + 10) << "the note's line under the subtitle's, not beside it";
}

// A tile shows no action icon nor button: a tap where the row look has its
// icon opens the card.
TEST_F(CardPiecesTest, ATapOnAGridTileOpensItWhereTheRowLookHasAnActionIcon) {
    RowCard card{QStringLiteral("Karim Benali"), QStringLiteral("karim@example.test")};
    card.initials = QStringLiteral("KB");
    card.trailing = QStringLiteral("45,50 €");
    card.status = Status::success(QStringLiteral("Actif"));
    card.tile = CardTile{true, QStringLiteral("+33 6 70 00 00 02")};
    card.actions = {CardAction::edit()};
    KitListView view;
    auto* model = showTwice(view, card);
    int opened = -1;
    QString action;
    QObject::connect(&view, &KitListView::rowOpened, [&](int r) { opened = r; });
    QObject::connect(&view, &KitListView::actionTriggered, [&](int, const QString& k) { action = k; });
    const auto tapWhereTheIconIs = [&] {
        opened = -1;
        action.clear();
        const QRect cell = view.visualRect(model->index(0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CardDelegate::actionRect(cell, card, 0).center());
        QApplication::processEvents();
    };
    tapWhereTheIconIs();
    EXPECT_EQ(action, "edit") << "one a line: the icon";
    view.setColumns(2);
    KitGridAspect::set(&view, 1.35);
    QApplication::processEvents();
    ASSERT_TRUE(view.cardDelegate()->drawsTile(card));
    tapWhereTheIconIs();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(action.isEmpty());
}
