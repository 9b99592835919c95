/*
 * Builds record pages: a shell that switches between a spinner, an error block and a scrolled
 * body, the cards that fill the body, and row lists as tall as their content. A load runs from
 * reload() through startLoad() to loaded(), which drops outdated answers by their generation
 * number and then has rebuild() make a new body through buildBody(). RecordPage plugs into that
 * path with a block of hero, figures, search and chips that is made once and moved from body to
 * body. Visibility in the bar and the floating button follows whether a record is held, so they
 * are refreshed after that state or the shown page changes.
 */
#include "app/kit/detail_page.h"
#include "app/kit/figure_tile.h"
#include "app/kit/hero.h"

#include "app/kit/chip.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_page.h"
#include "app/kit/side_scroll.h"
#include "app/kit/tab_bar.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "core/json/api_read.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Runs `changed` when the interface language changes on the watched widget
// (the page's bar lives in the base, which has no event handler of its own).
class LanguageWatcher : public QObject {
public:
    LanguageWatcher(QObject* page, std::function<void()> changed) : QObject(page), changed_(std::move(changed)) {}
    // Returning false lets the event carry on to the widget. A filter runs before the widget's own
    // handler, so a caller that needs the widget's new texts has to queue its work, as the page
    // does for its bar.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::LanguageChange && changed_) changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};
using R = CorvantaRole;

CorvantaBox* detailCard(QWidget* parent = nullptr) {
    CorvantaDecoration d = CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::hero);
    d.border = R::color(R::borderSubtle);
    d.borderWidth = 1;
    auto* box = new CorvantaBox(d, parent);
    return box;
}

QColor detailToneColor(Tone t) {
    switch (t) {
    case Tone::danger: return R::color(R::destructive);
    case Tone::accent: return R::color(R::accent);
    default: return R::color(R::textMuted);
    }
}
} // namespace

// ---------------------------------------------------------------- body helpers

void DetailBody::add(QWidget* widget) { column_->addWidget(widget); }

// Tab pages start empty and hidden. The first time one is chosen, its build function gets a
// DetailBody over that page's column; later visits only show it again. The choice is stored under
// `name`, so a body rebuilt after a reload or a resize opens on the same tab. Two tab sets on one
// page therefore need different names.
QWidget* DetailBody::tabs(const QString& name, const QList<DetailTab>& tabs) {
    QList<KitTab> heads;
    for (const DetailTab& t : tabs) heads << KitTab{t.key, t.label, t.icon};
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CorvantaSpace::md);
    auto* bar = new KitTabBar(name, heads);
    column->addWidget(bar);
    // Each page is laid out only while shown: a short tab does not keep a tall one's height.
    QList<QWidget*> pages;
    for (const DetailTab& t : tabs) {
        auto* page = new QWidget;
        page->setObjectName(name + QStringLiteral("TabPage_") + t.key);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        pageColumn->setSpacing(14);
        page->hide();
        column->addWidget(page);
        pages << page;
    }
    // Shared because `show` exists twice, once called directly below and once copied into the
    // connection. Both copies must see the same flags, or a tab could be built twice into the same
    // column.
    auto built = std::make_shared<QList<bool>>(tabs.size(), false);
    // Copied out of this object: DetailBody is a short-lived local of rebuild(), while the
    // connection lives as long as the box. `memory` points at the page's own table, not at a copy.
    const int width = width_;
    QHash<QString, int>* memory = tabChoice_;
    auto show = [pages, built, tabs, width, memory, name](int index) {
        if (index < 0 || index >= pages.size()) return;
        if (!(*built)[index]) {
            (*built)[index] = true;
            // The same width and memory are passed on, so grids inside a tab get their columns by
            // the page's width and nested tabs are remembered too.
            DetailBody body(static_cast<QVBoxLayout*>(pages[index]->layout()), width, memory);
            if (tabs[index].build) tabs[index].build(body);
        }
        for (int i = 0; i < pages.size(); ++i) pages[i]->setVisible(i == index);
        if (memory) memory->insert(name, index);
    };
    QObject::connect(bar, &KitTabBar::currentChanged, box, show);
    // The remembered index may come from a body with more tabs: 4 with three tabs becomes 2. With
    // no tabs it becomes 0, which `show` turns away by its range check.
    const int chosen = memory ? qBound(0, memory->value(name, 0), qMax(0, int(tabs.size()) - 1)) : 0;
    // A bar already standing on the chosen tab has no change to report, so that case calls `show`
    // directly; otherwise the first tab would stay hidden and unbuilt.
    if (chosen != bar->current()) bar->setCurrent(chosen); // builds and shows it
    else show(chosen);
    column_->addWidget(box);
    return box;
}
void DetailBody::space(int px) { column_->addSpacing(px); }

QWidget* DetailBody::hero(const QString& title, const QList<DetailBadge>& badges, const QString& text, QWidget* picture) {
    auto* card = detailCard();
    auto* col = new QVBoxLayout(card);
    // No margin at the sides or top, so a picture reaches the card's edges; the texts get their 18
    // px from the inner layout. A hero without picture, badges or text simply leaves those parts
    // out.
    col->setContentsMargins(0, 0, 0, 18);
    col->setSpacing(0);
    if (picture) col->addWidget(picture);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(18, 18, 18, 0);
    inner->setSpacing(10);
    auto* t = new CorvantaText(title, CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary));
    t->setObjectName(QStringLiteral("detailHeroTitle"));
    inner->addWidget(t);
    if (!badges.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(CorvantaSpace::sm);
        int i = 0;
        for (const DetailBadge& b : badges) {
            // The pill is filled with the badge's own colour at 12 % opacity while its icon and
            // text use that colour as given, so one colour per badge is enough.
            auto* pill = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(b.color, 0.12), CorvantaShape::pill));
            pill->setObjectName(QStringLiteral("detailBadge%1").arg(i++));
            auto* label = new CorvantaText(b.text, CorvantaType::font(TypeStyle::label), QColor::fromRgba(b.color));
            label->setObjectName(pill->objectName() + QStringLiteral("Text"));
            pill->setLayout(rowLayout({corvantaIcon(b.icon, 14, QColor::fromRgba(b.color)), layoutSpace(6), label}, 0, {10, 5, 10, 5}));
            row->addWidget(pill);
        }
        row->addStretch(1);
        inner->addLayout(row);
    }
    if (!text.isEmpty()) {
        auto* line = new CorvantaText(text, CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
        line->setObjectName(QStringLiteral("detailHeroText"));
        inner->addWidget(line);
    }
    col->addLayout(inner);
    add(card);
    return card;
}

// Ratios are width over height and must be above zero. A width of 500 still gives one column. At
// 600 with a ratio of 2.5, a cell is (600 - 10) / 2 = 295 wide and 118 high; a ratio of 12 would
// give 24, so the floor of 56 applies. The height is a minimum, so longer texts can still make a
// cell taller.
QWidget* DetailBody::grid(const QList<DetailField>& cells, double twoColumnRatio, double oneColumnRatio) {
    const int columns = width_ > 500 ? 2 : 1;
    const double ratio = columns == 2 ? twoColumnRatio : oneColumnRatio;
    constexpr int gap = 10;
    const int cellWidth = columns == 2 ? (width_ - gap) / 2 : width_;
    const int cellHeight = qMax(56, int(cellWidth / ratio));
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("detailGrid"));
    host->setProperty("columns", columns);
    auto* g = new QGridLayout(host);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(gap);
    for (int i = 0; i < cells.size(); ++i) {
        auto* cell = detailCard();
        cell->setMinimumHeight(cellHeight);
        auto* label = new CorvantaText(cells[i].label.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        auto* value = new CorvantaText(cells[i].value, CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary));
        value->setObjectName(QStringLiteral("detailCell%1").arg(i));
        cell->setLayout(columnLayout({layoutStretch(), label, layoutSpace(4), value, layoutStretch()}, 0, {14, 8, 14, 8}));
        g->addWidget(cell, i / columns, i % columns);
    }
    add(host);
    return host;
}

// Lines with an empty value are left out unless they ask to be kept. When none remain, nothing is
// added and the result is null, so a caller that uses the returned card has to check it.
QWidget* DetailBody::section(const Tr3& title, const QList<DetailField>& lines) {
    QList<DetailField> shown;
    for (const DetailField& l : lines)
        if (!l.value.isEmpty() || l.keepEmpty) shown << l;
    if (shown.isEmpty()) return nullptr;
    auto* card = detailCard();
    card->setObjectName(QStringLiteral("detailSection"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    if (!title.isEmpty()) col->addWidget(new CorvantaText(title.text(), CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary)));
    // Counts the lines shown, not those given: if the second of three is left out, the third is
    // named detailLine1.
    int i = 0;
    for (const DetailField& l : shown) {
        // The two-argument arg() used below fills both places in one pass, so a value that itself
        // contains "%1" appears as written.
        auto* line = new CorvantaText(QString(), CorvantaType::font(TypeStyle::body), R::color(R::textPrimary));
        line->setObjectName(QStringLiteral("detailLine%1").arg(i++));
        // French puts a space before the colon, English and Turkish do not.
        line->setText(Tr3("DetailPage", "%1 : %2").text().arg(l.label.text(), l.value));
        col->addWidget(line);
    }
    add(card);
    return card;
}

QWidget* DetailBody::heading(char32_t icon, const QString& title) {
    auto* text = new CorvantaText(title, CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary));
    text->setObjectName(QStringLiteral("detailHeading"));
    auto* host = layoutHost(rowLayout({corvantaIcon(icon, 18, R::color(R::textMuted)), layoutItem(text, 1)}, CorvantaSpace::sm,
                                      {0, CorvantaSpace::sm, 0, CorvantaSpace::xxs}));
    add(host);
    return host;
}

// Puts the rows in one card with a hairline before every row but the first. A row that brings its
// own widget is placed as it is, without the icon square, caption and value, and keeps its object
// name if the row has none to give.
QWidget* DetailBody::rows(const QList<DetailRow>& rows) {
    auto* card = detailCard();
    card->setObjectName(QStringLiteral("detailRows"));
    auto* col = columnLayout({}, 0, {0, CorvantaSpace::xs, 0, CorvantaSpace::xs});
    for (int i = 0; i < rows.size(); ++i) {
        const DetailRow& r = rows[i];
        if (i > 0) {
            auto* line = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceSunken), 0));
            line->setFixedHeight(1);
            col->addLayout(rowLayout({layoutItem(line, 1)}, 0, {CorvantaSpace::md, 0, CorvantaSpace::md, 0}));
        }
        if (r.widget) {
            if (!r.name.isEmpty()) r.widget->setObjectName(r.name);
            col->addWidget(r.widget);
            continue;
        }
        const QColor tone = R::color(r.highlight ? R::statusWarningFg : R::textMuted);
        auto* square = new CorvantaBox(CorvantaDecoration::filled(R::color(r.highlight ? R::statusWarningBg : R::surfaceSunken), 10));
        square->setFixedSize(34, 34);
        square->setLayout(columnLayout({layoutItem(corvantaIcon(r.icon, 17, tone), 0, Qt::AlignCenter)}));
        auto* caption = new CorvantaText(r.label.toUpper(), CorvantaType::font(TypeStyle::overline), R::color(R::textSubtle));
        // A colour set on the row wins over the highlight's. It passes through R::color() just as
        // the roles do.
        const QRgb valueRole = r.valueColor.value_or(r.highlight ? R::statusWarningFg : R::textPrimary);
        auto* value = new CorvantaText(r.value, CorvantaType::font(TypeStyle::bodyStrong), R::color(valueRole));
        value->setObjectName(QStringLiteral("detailRowValue"));
        auto* row = layoutHost(rowLayout({square, layoutItem(layoutHost(columnLayout({caption, layoutSpace(CorvantaSpace::xxs), value})), 1,
                                                             Qt::AlignVCenter)},
                                         CorvantaSpace::sm + CorvantaSpace::xs, {CorvantaSpace::md, 10, CorvantaSpace::md, 10}));
        row->setObjectName(r.name);
        row->setProperty("highlight", r.highlight);
        col->addWidget(row);
    }
    card->setLayout(col);
    add(card);
    return card;
}

CorvantaButton* DetailBody::button(const QString& text, char32_t icon, QRgb color, std::function<void()> onClick) {
    auto* b = new CorvantaButton(text, CorvantaButton::Look::filled, QColor::fromRgba(color));
    b->setMetrics(48, 14, 14, QFont::Bold);
    if (icon) b->setLeadingIcon(icon, 18);
    // The button is the connection's context as well as its sender, so the stored callback goes
    // away with it. An empty callback leaves a button that does nothing.
    QObject::connect(b, &QPushButton::clicked, b, [onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    add(b);
    return b;
}

// ---------------------------------------------------------------- page

DetailPageBase::DetailPageBase(const Config& config, QWidget* parent) : QWidget(parent), config_(config) {
    // The configured name is the prefix of the object names below. It is more than a label:
    // refreshBar() cuts it off to get an action's key, and RecordPage::errorText() finds the error
    // label by it. Changing a suffix means changing its lookup too.
    setObjectName(config_.name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, R::color(R::surfacePage));
    setPalette(pal);

    auto* back = new QToolButton;
    back->setObjectName(config_.name + QStringLiteral("Back"));
    back->setFont(corvantaIconFont(20));
    back->setText(lucideGlyph(LucideIcons::arrowLeft));
    back->setAutoRaise(true);
    back->setToolTip(Tr3("DetailPage", "Retour").text());
    back->setCursor(Qt::PointingHandCursor);
    // Back passes on the result already stored, so a page that recorded one earlier still reports
    // it when closed this way.
    connect(back, &QToolButton::clicked, this, [this] { finish(*result_); });
    back->setVisible(config_.showBack);
    title_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary));
    title_->setObjectName(config_.name + QStringLiteral("Title"));
    title_->setMaxLines(1);
    actionsRow_ = new QHBoxLayout;
    actionsRow_->setSpacing(4);
    auto* bar = layoutHost(rowLayout({back, layoutSpace(8), layoutItem(title_, 1)}, 0, {12, 8, 12, 8}));
    bar->setObjectName(config_.name + QStringLiteral("Bar"));
    static_cast<QHBoxLayout*>(bar->layout())->addLayout(actionsRow_);
    bar_ = bar;

    stack_ = new QStackedWidget;
    spinner_ = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(36, 3, R::color(R::accent)), 0, Qt::AlignCenter),
                                        layoutStretch()}));
    spinner_->setObjectName(config_.name + QStringLiteral("Spinner"));
    errorText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
    errorText_->setObjectName(config_.name + QStringLiteral("ErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    retry_ = new CorvantaButton(Tr3("DetailPage", "Réessayer").text(), CorvantaButton::Look::filled,
                                R::color(R::accent));
    retry_->setObjectName(config_.name + QStringLiteral("Retry"));
    connect(retry_, &QPushButton::clicked, this, &DetailPageBase::reload);
    error_ = layoutHost(columnLayout({layoutStretch(), errorText_, layoutSpace(12), layoutItem(retry_, 0, Qt::AlignHCenter),
                                      layoutStretch()}, 0, {24, 24, 24, 24}));
    error_->setObjectName(config_.name + QStringLiteral("Error"));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // The first widget added to a stacked widget becomes its current page, so a new page starts on
    // the spinner.
    for (QWidget* w : {spinner_, error_, static_cast<QWidget*>(scroll_)}) stack_->addWidget(w);
    contentRow_ = new QHBoxLayout;
    contentRow_->setContentsMargins(0, 0, 0, 0);
    contentRow_->setSpacing(0);
    // The stack takes the row's spare width; refreshSide() appends the side panel to this same row
    // when the page is wide enough.
    contentRow_->addWidget(stack_, 1);
    setLayout(columnLayout({bar, layoutItem(layoutHost(contentRow_), 1)}));
    // Has to come after the stack and the error block are made, since it compares the stack's
    // current page with error_.
    refreshBar();
    // The bar's title follows the interface language, once the page's own
    // texts have followed it.
    installEventFilter(new LanguageWatcher(this, [this] { QTimer::singleShot(0, this, [this] { refreshBar(); }); }));
}

void DetailPageBase::push(QWidget* from, DetailPageBase* page, std::function<void(std::optional<bool>)> done) {
    PageStack::setClosesOnEscape(page);
    // The page is being destroyed when this runs: its result is read from the shared box.
    PageStack::push(from, page, [result = page->result_, done = std::move(done)] {
        if (done) done(*result);
    });
}

// The result is stored before the pop because the callback set up in push() reads the box as the
// page goes; the other way round it could report an older value.
void DetailPageBase::finish(std::optional<bool> result) {
    *result_ = result;
    PageStack::pop(this);
}

// Adds to the buttons already in the bar rather than replacing them. The key is kept in the
// button's object name, where refreshBar() reads it back, so keys must differ within a page.
void DetailPageBase::setActions(const QList<ActionButton>& actions) {
    for (const ActionButton& a : actions) {
        auto* b = new QToolButton;
        b->setObjectName(config_.name + QStringLiteral("Action_") + a.key);
        b->setFont(corvantaIconFont(20));
        b->setText(lucideGlyph(a.icon));
        b->setToolTip(a.tooltip.text());
        // The tooltip follows the interface language like the bar's title.
        b->installEventFilter(new LanguageWatcher(b, [b, tip = a.tooltip] { b->setToolTip(tip.text()); }));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton { %1 border: none; padding: 6px; }").arg(CorvantaStyle::text(detailToneColor(a.tone).rgba())));
        connect(b, &QToolButton::clicked, this, [this, key = a.key] {
            // Busy guard: one action at a time.
            if (actionRunning_ || !held_) return;
            // Set before runAction(), which may finish at once. Until its callback runs,
            // refreshBar() keeps the action buttons disabled, so each runAction() has to call the
            // callback on every path, failures included.
            actionRunning_ = true;
            refreshBar();
            QPointer<DetailPageBase> self(this);
            // The action can outlast the page, so the callback holds a guarded pointer and does
            // nothing once the page is gone.
            runAction(key, [self] {
                if (!self) return;
                self->actionRunning_ = false;
                self->refreshBar();
            });
        });
        actionsRow_->addWidget(b);
        actionButtons_ << b;
    }
    refreshBar();
}

// Brings the title, the bar and the action buttons in line with the page's state. Callers switch
// the stack first, because a bar set to stay away beside a record is shown only while the error
// block is the current page.
void DetailPageBase::refreshBar() {
    const QString t = held_ ? recordTitleSafe() : QString();
    title_->setText(t.isEmpty() ? config_.fallbackTitle.text() : t);
    bar_->setVisible(config_.barWithRecord || stack_->currentWidget() == error_);
    const QString prefix = config_.name + QStringLiteral("Action_");
    for (QToolButton* b : actionButtons_) {
        // With a page named "order", "orderAction_edit" gives the key "edit". Without a record the
        // test stops at held_, so actionShown() is asked only about a page that holds one.
        b->setVisible(held_ && actionShown(b->objectName().mid(prefix.size())));
        b->setEnabled(!actionRunning_);
    }
}

// Starts a new load and makes earlier ones outdated. A record already held stays on screen until
// the answer comes; the spinner appears only when there is none. The old error detail is cleared
// here so that a later failure without its own message falls back to the configured text.
void DetailPageBase::reload() {
    loading_ = true;
    errorDetail_.clear();
    const int g = latest_.start();
    if (!held_) stack_->setCurrentWidget(spinner_);
    refreshBar();
    startLoad(g);
}

void DetailPageBase::loaded(int generation, bool ok) {
    // If reload() runs twice, the answer to the first call is dropped here, whether it arrives
    // before or after the second one's.
    if (!latest_.isCurrent(generation)) return;
    loading_ = false;
    // A failed refresh also drops the record held before, so the actions and side panel go away
    // with it.
    held_ = ok;
    // Before rebuild(), because the panel's width is taken off the width the new body is built
    // for.
    refreshSide();
    if (!ok) {
        // Never defaults for a failed load: the error and Retry only.
        errorText_->setText(errorDetail_.isEmpty() ? config_.loadError.text() : errorDetail_);
        stack_->setCurrentWidget(error_);
        refreshBar();
        return;
    }
    rebuild();
    stack_->setCurrentWidget(scroll_);
    refreshBar();
}

int DetailPageBase::bodyWidth() const {
    // The scroll area's viewport leaves out its scroll bar, but lags behind the
    // page when the page was resized while hidden: never wider than the page.
    // A scroll area not yet shown has not been given its width: the stack has.
    const int viewport = scroll_->isVisible() ? scroll_->viewport()->width() : 0;
    const int host = stack_->width() > 0 ? qMin(stack_->width(), width()) : width();
    // refreshSide() gives the panel a fixed width when the page configures one, and a fixed width
    // is also the minimum width read here. It is therefore right even before the layout has placed
    // the panel.
    const int page = width() - (side_ ? side_->minimumWidth() : 0);
    const int base = qMin(viewport > 0 ? qMin(viewport, width()) : host, page);
    // The 32 px are the body's two side margins of 16. With 1000 px available and a 300 px panel
    // the base is 700 and the column 668; with 300 px in all, 268 is raised to 280. The configured
    // maximum is applied last, so it wins over the 280 floor.
    return qMin(qMax(280, base - 32), config_.maxWidth);
}

// The choice is stored even when no such bar exists yet, and tabs() picks it up when the body is
// built. If the bar is already there, it is switched at once.
void DetailPageBase::chooseTab(const QString& name, int index) {
    tabChoice_.insert(name, index);
    if (auto* bar = findChild<KitTabBar*>(name + QStringLiteral("Tabs"))) bar->setCurrent(index);
}

// Builds the body again from the record already held, without a load. It does nothing before the
// first body, since the first successful load builds that one.
void DetailPageBase::rebuildBody() {
    if (held_ && body_) rebuild();
}

// Goes into the page's outer column under the row of body and side panel, so it stays in place
// while the body scrolls.
void DetailPageBase::setFooter(QWidget* footer) {
    if (auto* column = qobject_cast<QBoxLayout*>(layout())) column->addWidget(footer);
}

void DetailPageBase::rebuild() {
    const int w = bodyWidth();
    // Remembered so that resizeEvent() can tell whether a new width crosses one of the rebuild
    // steps or merely stretches the column.
    builtWidth_ = w;
    // Made in the area it shows in (the old body goes when this one is set):
    // a built body moved in would be styled again, widget by widget.
    auto* content = new QWidget(scroll_->viewport());
    content->setObjectName(config_.name + QStringLiteral("Body"));
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(16, 16, 16, 24);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    outer->addStretch(1);
    auto* holder = new QWidget(content);
    holder->setObjectName(config_.name + QStringLiteral("Column"));
    // The column has an exact width and a stretch on either side, which centres it in a wide page.
    // resizeEvent() changes this width through holder_ without building the body again.
    holder->setFixedWidth(w);
    holder_ = holder;
    holder->setLayout(column);
    column->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(holder);
    outer->addStretch(1);
    DetailBody body(column, w, &tabChoice_);
    // Must be done before setWidget() below, which deletes the previous content: a widget kept
    // from body to body, such as RecordPage's column_, has to have moved into the new column by
    // then or it would be deleted too.
    buildBody(body);
    column->addStretch(1);
    // The body is the record's bounded content: it is replaced as a whole
    // when a new answer arrives.
    scroll_->setWidget(content);
    body_ = content;
}

// Creates or deletes the side panel to match the page's width and whether a record is held. A
// sideFrom of 0 means no panel at any width. It runs on each resize and on each accepted answer,
// so it has to cope with nothing having changed.
void DetailPageBase::refreshSide() {
    const bool wanted = held_ && config_.sideFrom > 0 && width() >= config_.sideFrom;
    bool changed = false;
    if (!wanted) {
        changed = !side_.isNull();
        delete side_.data();
    } else if (!side_) {
        side_ = buildSide();
        // A page may decline to give a panel. Nothing is kept in that case, so it is asked again
        // at the next resize or load.
        if (!side_) return;
        contentRow_->addWidget(side_);
        changed = true;
    }
    if (side_ && config_.sideWidth) side_->setFixedWidth(config_.sideWidth(width()));
    // The body's width is read from the scroll area, which the page's layout
    // placed before the panel came or went: place it again now.
    if (changed && contentRow_) {
        contentRow_->invalidate();
        if (QWidget* host = contentRow_->parentWidget(); host && host->layout()) host->layout()->activate();
    }
}

void DetailPageBase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Comes before bodyWidth(), which subtracts the panel that may just have appeared or gone.
    refreshSide();
    if (!held_ || !body_) return;
    // With a step at 500, growing from 480 to 520 rebuilds the body, as grid() changes its columns
    // there; growing from 520 to 560 only widens the existing column.
    const int w = bodyWidth();
    // The grid's columns depend on the width: rebuild when it crosses a step,
    // else the column only follows the page.
    for (int step : config_.rebuildWidths)
        if ((w > step) != (builtWidth_ > step)) return rebuild();
    if (holder_ && w != builtWidth_) {
        holder_->setFixedWidth(w);
        builtWidth_ = w;
    }
}

// ---------------------------------------------------------------- record page (record_page.h)

namespace {
// Ties the button made in the constructor to its branch in runAction().
const QString kRecordRefresh = QStringLiteral("refresh");

} // namespace

// The base is initialised first and takes its configuration from `setup`, so moving it into setup_
// afterwards leaves the base with complete values.
RecordPage::RecordPage(Setup setup, QWidget* parent) : DetailPageBase(setup, parent), setup_(std::move(setup)) {
    const QString n = setup_.name;
    // Made once and without a parent; buildBody() puts it into each new body. That is how the
    // typed search text, the chips and the content widget survive a reload.
    column_ = new QWidget;
    column_->setObjectName(n + QStringLiteral("Chrome"));
    auto* rows = new QVBoxLayout(column_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    heroSlot_ = new QVBoxLayout;
    heroSlot_->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(heroSlot_);

    auto* figureArea = new KitSideScroll;
    figureStrip_ = new QWidget;
    figureStrip_->setObjectName(n + QStringLiteral("Figures"));
    figureRow_ = new QHBoxLayout(figureStrip_);
    figureRow_->setContentsMargins(0, CorvantaSpace::md, 0, 0);
    figureRow_->setSpacing(CorvantaSpace::smPlus);
    figureArea->setWidget(figureStrip_);
    figureArea->hide();
    rows->addWidget(figureArea);

    if (!setup_.search.isEmpty()) {
        search_ = new QLineEdit;
        search_->setObjectName(n + QStringLiteral("Search"));
        search_->setClearButtonEnabled(true);
        search_->setFont(CorvantaType::font(TypeStyle::body));
        search_->setStyleSheet(CorvantaStyle::searchField());
        // Enter reports a search in both modes. Unless the page asks for searching on Enter only,
        // each change of the text reports one too, including a press on the clear button.
        connect(search_, &QLineEdit::returnPressed, this, [this] {
            if (setup_.onSearch) setup_.onSearch();
        });
        if (!setup_.searchOnEnter)
            connect(search_, &QLineEdit::textChanged, this, [this] {
                if (setup_.onSearch) setup_.onSearch();
            });
        rows->addSpacing(CorvantaSpace::md);
        rows->addWidget(search_);
    }
    chipSlot_ = new QVBoxLayout;
    chipSlot_->setContentsMargins(0, 0, 0, 0);
    chipSlot_->setSpacing(0);
    rows->addLayout(chipSlot_);
    for (QWidget* row : setup_.chipRows) addChipRow(row);
    if (!setup_.sectionTitle.isEmpty()) {
        sectionTitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
        sectionTitle_->setObjectName(n + QStringLiteral("SectionTitle"));
        countText_ = new CorvantaText(QStringLiteral("0"), CorvantaType::font(TypeStyle::label), QColor::fromRgba(setup_.accent));
        countText_->setObjectName(n + QStringLiteral("Count"));
        countPill_ = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(setup_.accent, 0.10), 999));
        countPill_->setLayout(rowLayout({countText_}, 0, {10, 3, 10, 3}));
        countPill_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        countPill_->hide(); // until the page counts something: no "0" over a section with nothing to count
        sectionRow_ = layoutHost(rowLayout({layoutItem(sectionTitle_, 1), countPill_}, CorvantaSpace::sm));
        rows->addSpacing(CorvantaSpace::lg);
        rows->addWidget(sectionRow_);
    }
    rows->addSpacing(CorvantaSpace::sm);
    contentSlot_ = new QVBoxLayout;
    contentSlot_->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(contentSlot_);
    // Leaves room at the end of the body so that the last content can be scrolled clear of the
    // floating button.
    if (setup_.floating) rows->addSpacing(CorvantaSpace::fabClearance);

    if (setup_.floating) {
        // A child of the page rather than of column_, so it stays in its corner while the body
        // scrolls. It is in no layout, which is why placeFloating() positions it by hand.
        floating_ = new CorvantaButton({}, CorvantaButton::Look::filled, QColor::fromRgba(setup_.accent), this);
        floating_->setObjectName(n + QStringLiteral("Fab"));
        if (setup_.floating->icon) floating_->setLeadingIcon(setup_.floating->icon, 18);
        connect(floating_, &QPushButton::clicked, this, [this] {
            // Nothing while a sheet is already open over the window.
            if (CorvantaModalRoute::topmost(window())) return;
            if (setup_.floating && setup_.floating->run) setup_.floating->run();
        });
    }
    setFocusPolicy(Qt::StrongFocus); // F5 reaches the page

    // A page with nothing to load (no load, shown at once) has nothing to refresh.
    if (setup_.load || !setup_.loadAtOnce)
        setActions({{kRecordRefresh, LucideIcons::refreshCw, Tone::neutral, Tr3("RecordPage", "Actualiser")}});
    refreshHero();
    retranslate();
    if (setup_.content) setContent(setup_.content);
    refreshFloating();
    // Last, because `load` may answer before it returns, and the answer shows the widgets made
    // above. During construction a virtual call reaches this class's version, not a subclass's, so
    // a subclass with its own startLoad() needs loadAtOnce off and has to call reload() itself.
    if (setup_.loadAtOnce) reload();
}

RecordPage::~RecordPage() {
    // The chrome joins the body with the first record: a page closed before
    // one was held still owns it.
    if (!column_->parentWidget()) delete column_;
}

// The load reports through `done`: no value means success, an empty string a failure shown with
// the configured text, and any other string a failure shown with that string. The answer may come
// after the page has closed or after a newer load began; both cases are ignored.
void RecordPage::startLoad(int generation) {
    refreshFloating();
    QPointer<RecordPage> self(this);
    auto done = [self, generation](std::optional<QString> error) {
        if (!self || !self->isLatest(generation)) return;
        // Before finishLoad(), because loaded() reads the detail while it fills the error block.
        if (error && !error->isEmpty()) self->setLoadErrorDetail(*error);
        self->finishLoad(generation, !error.has_value());
    };
    if (setup_.load) setup_.load(this, std::move(done));
    else QTimer::singleShot(0, this, [done = std::move(done)] { done(std::nullopt); }); // nothing to load
}

// The floating button depends on whether a record is held, which loaded() has just decided, so it
// is refreshed afterwards.
void RecordPage::finishLoad(int generation, bool ok) {
    loaded(generation, ok);
    refreshFloating();
}

void RecordPage::buildBody(DetailBody& body) {
    // The chrome is kept across loads: the new body takes it over before the old one goes.
    body.add(column_);
}

QString RecordPage::recordTitle() const { return setup_.heroTitle.text(); }

// Reports finished right away instead of waiting for the answer. The refresh button is therefore
// usable again during the load, and a second press simply makes the first load outdated.
void RecordPage::runAction(const QString& key, std::function<void()> finished) {
    if (key == kRecordRefresh) reload();
    finished();
}

void RecordPage::setHero(const Tr3& title, const Tr3& subtitle) {
    if (setup_.heroTitle == title && setup_.heroSubtitle == subtitle) return;
    setup_.heroTitle = title;
    setup_.heroSubtitle = subtitle;
    refreshHero();
}

// Creates the hero on the first call and later changes only its texts, so the colours are fixed
// from then on. Without configured colours the hero keeps its own default gradient.
void RecordPage::refreshHero() {
    if (hero_) return hero_->setTexts(setup_.heroTitle, setup_.heroSubtitle);
    KitHero::Setup h;
    h.name = setup_.name;
    h.title = setup_.heroTitle;
    h.line = setup_.heroSubtitle;
    if (!setup_.heroColors.isEmpty()) {
        h.gradient.colors.clear();
        for (QRgb c : setup_.heroColors) h.gradient.colors << QColor::fromRgba(c);
    }
    hero_ = new KitHero(std::move(h), this);
    heroSlot_->addWidget(hero_);
}

void RecordPage::setFigures(const QList<ListKpi>& figures) {
    figures_ = figures;
    KitFigureTile::showFigures(figureRow_, figureStrip_,
                               {QStringLiteral("recordFigure"), 150,
                                {CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus}, true},
                               figures);
    figureStrip_->setVisible(!figures.isEmpty());
    // A scroll area puts its widget inside a viewport, so the area is the strip's grandparent. It
    // is hidden along with the strip; otherwise an empty area would still take up height.
    if (auto* area = dynamic_cast<KitSideScroll*>(figureStrip_->parentWidget() ? figureStrip_->parentWidget()->parentWidget() : nullptr))
        area->setVisible(!figures.isEmpty());
}

// The section's row is made in the constructor, and only when a title was configured. On a page
// built without one, the new title is stored but there is no label to show it.
void RecordPage::setSectionTitle(const Tr3& title) {
    setup_.sectionTitle = title;
    if (sectionTitle_) sectionTitle_->setText(title.text());
}

// The first call brings up the pill, also for a count of 0, which then says that something was
// counted and none found.
void RecordPage::setCount(int count) {
    count_ = count;
    if (countText_) countText_->setText(QString::number(count));
    if (countPill_) countPill_->show();
}

void RecordPage::setFloatingHidden(bool hidden) {
    floatingHidden_ = hidden;
    refreshFloating();
}

// The gap is added with the row, so a page without chip rows has no empty space here. The
// KitChipRow around it lets a row wider than the page scroll sideways.
void RecordPage::addChipRow(QWidget* row) {
    chipSlot_->addSpacing(CorvantaSpace::sm);
    chipSlot_->addWidget(new KitChipRow({row}));
}

// Replaces the content without deleting the old widget, which stays hidden under its parent and
// can be given again later. Null just empties the place.
void RecordPage::setContent(QWidget* content) {
    if (content_ == content) return;
    if (content_) {
        contentSlot_->removeWidget(content_);
        content_->hide();
    }
    content_ = content;
    if (content_) {
        contentSlot_->addWidget(content_);
        // Needed for a widget that comes back: the explicit hide() above would otherwise keep it
        // hidden.
        content_->show();
    }
}

QString RecordPage::searchText() const { return search_ ? search_->text() : QString(); }

QString RecordPage::errorText() const {
    // The label keeps its last message after a later load succeeds, so its text counts only while
    // the page is neither loading nor holding a record.
    if (isLoading() || hasRecord()) return {};
    auto* text = findChild<CorvantaText*>(setup_.name + QStringLiteral("ErrorText"));
    return text ? text->text() : QString();
}

void RecordPage::refreshFloating() {
    if (!floating_) return;
    floating_->setVisible(hasRecord() && !floatingHidden_);
    placeFloating();
}

void RecordPage::placeFloating() {
    if (!floating_) return;
    // Sized first, because the position is worked out from the button's width. On a page 400 wide,
    // with an inset of 16 and a button of 120, the left edge is at 264.
    floating_->adjustSize();
    const int inset = CorvantaSpace::pagePadding(width());
    floating_->move(width() - inset - floating_->width(), height() - CorvantaSpace::lgPlus - floating_->height());
    // Keeps the button above the body and any widget added to the page since.
    floating_->raise();
}

void RecordPage::resizeEvent(QResizeEvent* e) {
    DetailPageBase::resizeEvent(e);
    placeFloating();
}

void RecordPage::keyPressEvent(QKeyEvent* e) {
    // Works without a record too, when the bar hides its refresh button, so F5 also retries after
    // a failed load.
    if (e->key() == Qt::Key_F5) {
        reload();
        e->accept();
        return;
    }
    DetailPageBase::keyPressEvent(e);
}

void RecordPage::retranslate() {
    if (sectionTitle_) sectionTitle_->setText(setup_.sectionTitle.text());
    if (search_) search_->setPlaceholderText(setup_.search.text());
    if (floating_ && setup_.floating) {
        floating_->setText(setup_.floating->label.text());
        // The label's length differs between languages, so the button is sized and placed again to
        // keep its right edge at the inset.
        placeFloating();
    }
}

void RecordPage::changeEvent(QEvent* e) {
    DetailPageBase::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        refreshHero();
        retranslate();
    }
}

// ---------------------------------------------------------------- rows

namespace {
// A stack is as tall as its tallest page, shown or not: the hidden page's
// height is ignored so two rows are as tall as two rows, and the empty block
// as tall as itself.
void fitRowsStackToShownPage(QStackedWidget* stack, QWidget* rows) {
    const bool showsRows = stack->currentWidget() == rows;
    for (int i = 0; i < stack->count(); ++i) {
        QWidget* page = stack->widget(i);
        // The comparison below is true for the page being shown: with the rows up, it holds for
        // the rows and fails for the empty block, and the reverse otherwise. The rows are fixed at
        // their fitted height, the empty block may stretch. This relies on the stack having two
        // pages, and on the current one being set before the call.
        const QSizePolicy::Policy shown = page == rows ? QSizePolicy::Fixed : QSizePolicy::Preferred;
        page->setSizePolicy(page->sizePolicy().horizontalPolicy(), (page == rows) == showsRows ? shown : QSizePolicy::Ignored);
    }
}
} // namespace


RecordRows::RecordRows(const QString& name, std::function<RowCard(const QJsonObject&)> card,
                       std::function<void(const QJsonObject&)> open, char32_t emptyIcon, QWidget* parent)
    : QWidget(parent), name_(name), emptyIcon_(emptyIcon) {
    setObjectName(name + QStringLiteral("Rows"));
    // The second function gives the model a record's id. Records whose id is missing or not a
    // whole number share the id 0.
    model_ = new RecordListModel<QJsonObject>(std::move(card), [](const QJsonObject& o) {
        return ApiRead::wholeNumber(o.value(u"id")).value_or(0);
    }, this);
    view_ = new FittedListView(name + QStringLiteral("List"));
    view_->setModel(model_);
    connect(view_, &KitListView::rowOpened, this, [this, open = std::move(open)](int row) {
        // The row number is checked against the model before the record is fetched, and a list
        // given no `open` ignores the click.
        if (open && row >= 0 && row < model_->count()) open(model_->rowAt(row));
    });
    auto* emptyHost = new QWidget;
    emptySlot_ = new QVBoxLayout(emptyHost);
    emptySlot_->setContentsMargins(0, CorvantaSpace::xl, 0, CorvantaSpace::xl);
    stack_ = new QStackedWidget;
    stack_->addWidget(view_);
    stack_->addWidget(emptyHost);
    setLayout(columnLayout({stack_}));
    // Makes an empty block without text, so the stack's second page has something in it even if
    // the owner sets no message.
    setEmpty(QString());
    fitRowsStackToShownPage(stack_, view_);
}

// The page is switched before the stack is fitted, because the fitting reads which page is
// current.
void RecordRows::setRecords(const QList<QJsonObject>& records) {
    model_->replace(records);
    stack_->setCurrentIndex(records.isEmpty() ? 1 : 0);
    fitRowsStackToShownPage(stack_, view_);
}

void RecordRows::setEmpty(const QString& message, const QString& actionLabel, std::function<void()> action) {
    // Stored before the early return: the owner may pass the same texts with a new callback. The
    // button looks up onEmptyAction_ when clicked, so it runs the latest one without the block
    // being made again.
    onEmptyAction_ = std::move(action);
    if (empty_ && message == emptyMessage_ && actionLabel == emptyAction_) return;
    emptyMessage_ = message;
    emptyAction_ = actionLabel;
    delete empty_;
    empty_ = new CorvantaEmptyState(emptyIcon_, message, actionLabel, actionLabel.isEmpty() ? std::function<void()>() : [this] {
        if (onEmptyAction_) onEmptyAction_();
    });
    empty_->setObjectName(name_ + QStringLiteral("Empty"));
    emptySlot_->addWidget(empty_);
}

// ---------------------------------------------------------------- fitted list

FittedListView::FittedListView(const QString& objectName, QWidget* parent) : KitListView(parent) {
    setObjectName(objectName);
    // The list is given the height of its rows and the page around it does the scrolling, so it
    // needs no bars of its own.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
}

void FittedListView::setModel(QAbstractItemModel* model) {
    KitListView::setModel(model);
    if (!model) return;
    // The height is fixed in pixels, so it does not follow the model by itself: it is set again
    // after a reset, an insertion or a removal, and once below for the rows already there.
    const auto grow = [this] {
        updateGeometry();
        setFixedHeight(sizeHint().height());
    };
    connect(model, &QAbstractItemModel::modelReset, this, grow);
    connect(model, &QAbstractItemModel::rowsInserted, this, grow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, grow);
    grow();
}

// Adds up the rows' heights with the spacing above and below each, which assumes one card a line.
// Three rows of 60 with a spacing of 4 give 3 * 68 + 2 = 206; without a model the result is 2.
QSize FittedListView::sizeHint() const {
    int h = 0;
    if (model())
        for (int r = 0; r < model()->rowCount(); ++r) h += sizeHintForRow(r) + 2 * spacing();
    return {KitListView::sizeHint().width(), h + 2};
}

// The minimum height equals the wanted height, since rows cut off here could not be scrolled to.
// The width may shrink to nothing, so the list does not hold the page wide.
QSize FittedListView::minimumSizeHint() const { return {0, sizeHint().height()}; }
