/*
 * Builds the hero's widgets once and moves them between two arrangements as the page's width
 * crosses compactBelow. The constructor creates the texts empty, then retranslate() fills them
 * from setup_ and arrange() places them. Later, language changes lead back to retranslate(), and
 * resizes of the page or of the hero lead to arrange(), which does nothing while the mode stays
 * the same.
 */
#include "app/kit/hero.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/adaptive/adaptive_responsive.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The texts' colours on the gradient: white, the line and the overline a little see-through.
constexpr int kLineAlpha = 220;
constexpr int kOverlineAlpha = 190;

CorvantaButton* heroButton(const KitHero::Action& a, QColor ink) {
    // Dark filled, or the hero's ink on white: both read on any gradient.
    auto* b = new CorvantaButton(a.label.text(), a.primary ? CorvantaButton::Look::filled : CorvantaButton::Look::outlined,
                                 a.primary ? CorvantaPalette::color(CorvantaPalette::slate900) : ink);
    b->setObjectName(a.name);
    b->setMetrics(CorvantaSpace::xxl + CorvantaSpace::sm, CorvantaShape::control, CorvantaFontSize::label);
    if (a.icon) b->setLeadingIcon(a.icon, CorvantaSpace::lg);
    return b;
}
} // namespace

// The base is initialised before the members, so it reads setup.gradient before `setup` is moved
// from. The body must use setup_.
KitHero::KitHero(Setup setup, QWidget* page, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::hero).withGradient(setup.gradient), parent),
      setup_(std::move(setup)), page_(page) {
    const QString name = setup_.name;
    setObjectName(name + QStringLiteral("Hero"));
    const QColor white = CorvantaPalette::color(CorvantaPalette::white);
    texts_ = new QWidget;
    texts_->setObjectName(name + QStringLiteral("HeroTexts"));
    auto* col = new QVBoxLayout(texts_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::xxs);
    if (!setup_.overline.isEmpty()) {
        overline_ = new CorvantaText({}, CorvantaType::font(TypeStyle::overline), CorvantaPalette::withAlpha(CorvantaPalette::white, kOverlineAlpha));
        overline_->setObjectName(name + QStringLiteral("HeroOverline"));
        col->addWidget(overline_);
        col->addSpacing(CorvantaSpace::xxs);
    }
    title_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title1), white);
    title_->setObjectName(name + QStringLiteral("HeroTitle"));
    col->addWidget(title_);
    line_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaPalette::withAlpha(CorvantaPalette::white, kLineAlpha));
    line_->setObjectName(name + QStringLiteral("HeroLine"));
    col->addWidget(line_);

    buttons_ = new QWidget;
    buttons_->setObjectName(name + QStringLiteral("HeroButtons"));
    // An ink of 0 means none was chosen, so a fully transparent black cannot be asked for.
    const QColor ink = setup_.ink ? CorvantaPalette::color(setup_.ink) : setup_.gradient.first();
    for (const Action& a : setup_.actions) {
        CorvantaButton* b = heroButton(a, ink);
        b->setParent(buttons_);
        // The lambda holds its own copy of `run`, and an action without one gives a button that
        // does nothing.
        connect(b, &QPushButton::clicked, this, [run = a.run] {
            if (run) run();
        });
        actionButtons_ << b;
    }
    buttons_->setVisible(!actionButtons_.isEmpty());

    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    grid_->setHorizontalSpacing(CorvantaSpace::lg);
    grid_->setVerticalSpacing(CorvantaSpace::md);
    grid_->setColumnStretch(0, 1);
    // The hero's own resizes already reach resizeEvent, so it does not filter itself.
    if (page_ && page_ != this) page_->installEventFilter(this);
    retranslate();
    arrange();
}

KitHero::~KitHero() {
    // page_ is a QPointer and reads null if the page was destroyed first.
    if (page_ && page_ != this) page_->removeEventFilter(this);
}

// Null for an unknown name; when two actions share a name, the first one is returned.
CorvantaButton* KitHero::action(const QString& name) const {
    for (CorvantaButton* b : actionButtons_)
        if (b->objectName() == name) return b;
    return nullptr;
}

void KitHero::setTexts(const Tr3& title, const Tr3& line) {
    setup_.title = title;
    setup_.line = line;
    retranslate();
}

void KitHero::retranslate() {
    if (overline_) overline_->setText(setup_.overline.text());
    title_->setText(setup_.title.text());
    line_->setText(setup_.line.text());
    line_->setVisible(!setup_.line.isEmpty());
    // Buttons and setup_.actions are paired by index, so both lists must keep the same order and
    // length.
    for (int i = 0; i < actionButtons_.size(); ++i) actionButtons_[i]->setText(setup_.actions[i].label.text());
}

void KitHero::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    CorvantaBox::changeEvent(e);
}

void KitHero::resizeEvent(QResizeEvent* e) {
    CorvantaBox::resizeEvent(e);
    arrange();
}

bool KitHero::eventFilter(QObject* watched, QEvent* e) {
    // Qt has already updated the page's width when it sends the resize event. The event is then
    // passed on, so the page still handles it.
    if (watched == page_ && e->type() == QEvent::Resize) arrange();
    return CorvantaBox::eventFilter(watched, e);
}

void KitHero::arrange() {
    const QWidget* page = page_ ? page_.data() : this;
    // A page of 519 px is compact, one of 520 px is not.
    const int compact = page->width() < compactBelow ? 1 : 0;
    // compact_ starts at -1, which matches neither mode, so the constructor's call always builds
    // the first layout. Afterwards this stops a resize caused by the rearrangement from starting
    // another.
    if (compact == compact_) return;
    compact_ = compact;
    if (overline_) overline_->setVisible(!compact);
    grid_->removeWidget(texts_);
    grid_->removeWidget(buttons_);
    // Side by side in a row; compact, wrapped in as many lines as they need.
    delete buttons_->layout();
    // A widget accepts no second layout while it has one, hence the delete first. The buttons are
    // children of buttons_, not of the layout, and survive it.
    QLayout* row = compact ? static_cast<QLayout*>(new WrapFlowLayout(CorvantaSpace::smPlus, CorvantaSpace::smPlus, buttons_))
                           : new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    for (CorvantaButton* b : actionButtons_) row->addWidget(b);
    grid_->addWidget(texts_, 0, 0);
    // Column 0 takes the spare width, which pushes the actions in column 1 to the right edge.
    if (compact) grid_->addWidget(buttons_, 1, 0);
    else grid_->addWidget(buttons_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}
