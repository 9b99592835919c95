/*
 * Draws the frame around the platform console's pages: an app bar, a search row, a slot for the
 * page, a bottom bar and a drawer laid over the whole window. A choice in the bottom bar or the
 * drawer leaves through the onSelect callback; the shell does not swap its page by itself. The
 * page, title and stored section change when setContent is called. The drawer is a child of the
 * window, not of the shell, so it watches its host and checks that it still exists before calling
 * back.
 */
#include "superadmin/navigation/platform_shell.h"

#include "app/theme/corvanta_roles.h"

#include "superadmin/services/platform_role.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "core/locale/locale_controller.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_routes.h"
#include "app/kit/kit_card.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr QRgb shellIndigo = CorvantaPalette::indigo600;
constexpr QRgb shellGrey = CorvantaPalette::slate500;

// The radius of 20 on a 40 by 40 button makes the circle, and refreshBadge counts on the width of
// 40. The accessible name is needed because the visible text is only an icon glyph.
QToolButton* shellRoundButton(char32_t icon, const QString& name, const QString& accessible, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(corvantaIconFont(20));
    b->setText(lucideGlyph(icon));
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { background: @slate100; border: none; border-radius: 20px; color: @slate900; }"
                                    "QToolButton:hover { background: @slate200; }")));
    return b;
}

QString shellTileStyle(bool selected) {
    return CorvantaStyle::themed(
        selected ? QStringLiteral("QPushButton { background: @indigo50; border: none; border-radius: 12px; color: @indigo600;"
                                  " font-weight: 700; text-align: left; padding: @space.smPlus @space.md; }")
                 : QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 12px; color: @slate900;"
                                  " text-align: left; padding: @space.smPlus @space.md; } QPushButton:hover { background: @slate50; }"));
}

// An "&" in the label is doubled because a push button reads a single one as a shortcut mark and
// hides it; the accessible name keeps the plain label. The selected look is fixed here, which is
// enough because the drawer builds its tiles anew each time it is created.
QPushButton* shellNavTile(const QString& label, char32_t icon, bool selected, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(label);
    b->setCheckable(false);
    b->setProperty("selected", selected);
    // Icon glyph, label and, when selected, a chevron, in one text: the icon font falls back per glyph.
    const QString text = lucideGlyph(icon) + QStringLiteral("   ") + QString(label).replace(u'&', QStringLiteral("&&")) +
                         (selected ? QStringLiteral("   ") + lucideGlyph(LucideIcons::chevronRight) : QString());
    b->setText(text);
    QFont f = kitIconTextFont(CorvantaFontSize::body, selected ? QFont::Bold : QFont::Medium);
    b->setFont(f);
    b->setStyleSheet(shellTileStyle(selected));
    return b;
}
} // namespace

int platformDrawerWidth(int windowWidth) {
    if (windowWidth > 400) return 300;
    // Up to 400 the width is 86 % of the window, held between 280 and 320: 360 gives 309, 320
    // gives 280 and 400 gives 320. From 401 on it is the fixed 300.
    return std::clamp(static_cast<int>(windowWidth * 0.86), 280, 320);
}

int platformSearchMargin(int windowWidth) { return windowWidth > 400 ? 20 : 16; }

// Zero and negative counts give an empty text, which refreshBadge takes as the order to hide the
// badge. 99 is still written out; 100 becomes "99+".
QString platformBadgeText(int count) {
    if (count <= 0) return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// ---------------------------------------------------------------- shell

PlatformShell::PlatformShell(PlatformSection section, QWidget* child, PlatformSelect onSelect,
                             std::function<void()> onNotifications, std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent), section_(section), onSelect_(std::move(onSelect)), onNotifications_(std::move(onNotifications)),
      onLogout_(std::move(onLogout)) {
    setObjectName(QStringLiteral("platformShell"));
    // A plain child widget does not paint its background by itself; this makes it fill with the
    // palette colour set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(CorvantaPalette::slate50));
    setPalette(pal);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    // App bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("platformAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::sm);
    row->setSpacing(CorvantaSpace::md);
    auto* menu = shellRoundButton(LucideIcons::menu, QStringLiteral("platformMenuButton"), QStringLiteral("Menu"), bar);
    connect(menu, &QToolButton::clicked, this, &PlatformShell::openDrawer);
    row->addWidget(menu);
    auto* logo = kitGradientBox(10, false, bar);
    logo->setFixedSize(36, 36);
    auto* logoRow = new QVBoxLayout(logo);
    logoRow->setContentsMargins(0, 0, 0, 0);
    auto* mark = kitLabel(QStringLiteral("C"), corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold), QColor(CorvantaRole::textOnAccent), logo);
    mark->setAlignment(Qt::AlignCenter);
    logoRow->addWidget(mark);
    row->addWidget(logo);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(kitLabel(QStringLiteral("Corvanta"), corvantaTitleFont(CorvantaFontSize::lead, QFont::Bold), QColor(CorvantaPalette::slate900), bar));
    title_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption), QColor(shellGrey), bar);
    title_->setObjectName(QStringLiteral("platformShellTitle"));
    // The title's own length no longer counts towards the minimum width, so a long section name
    // cannot force the window wider.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title_);
    row->addLayout(texts, 1);
    auto* bell = shellRoundButton(LucideIcons::bell, QStringLiteral("platformBell"), QStringLiteral("Notifications"), bar);
    connect(bell, &QToolButton::clicked, this, [this] {
        if (onNotifications_) onNotifications_();
    });
    // The badge is a child of the bell outside any layout, so refreshBadge has to size and place
    // it by hand.
    badge_ = new QLabel(bell);
    badge_->setObjectName(QStringLiteral("platformBellBadge"));
    badge_->setFont(corvantaBodyFont(CorvantaFontSize::micro, QFont::ExtraBold));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @red600; color: @white; border-radius: 8px; padding: 0 @space.xs;")));
    row->addWidget(bell);
    column_->addWidget(bar);

    // Search bar: looks like a field, acts as a button.
    searchRow_ = new QWidget(this);
    auto* searchLayout = new QHBoxLayout(searchRow_);
    auto* search = new QPushButton(searchRow_);
    search->setObjectName(QStringLiteral("platformSearchBar"));
    // As with the title, the long prompt must not set the window's minimum width.
    search->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    search->setCursor(Qt::PointingHandCursor);
    QFont sf = kitIconTextFont(CorvantaFontSize::body);
    search->setFont(sf);
    search->setText(lucideGlyph(LucideIcons::search) + QStringLiteral("   Rechercher une entreprise, facture ou paiement…"));
    search->setAccessibleName(QStringLiteral("Rechercher une entreprise, facture ou paiement…"));
    search->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: @white; border: 1px solid @slate200; border-radius: 14px;"
                                         " color: @slate400; text-align: left; padding: @space.md @space.mdPlus; }")));
    connect(search, &QPushButton::clicked, this, &PlatformShell::openSearch);
    searchLayout->addWidget(search);
    column_->addWidget(searchRow_);

    // Bottom bar.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("platformBottomNav"));
    bottom->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#platformBottomNav { background: @white; border-top: 1px solid @slate200; }")));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::s, CorvantaSpace::sm, CorvantaSpace::s);
    const auto& items = platformBottomItems();
    // The position i ties everything together: the object name, the argument to handleBottomNav
    // and the place in bottomButtons_, which refreshBottomNav compares with bottomIndex_. The
    // buttons must therefore stay in the order of platformBottomItems().
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QToolButton(bottom);
        b->setObjectName(QStringLiteral("platformBottom%1").arg(i));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCursor(Qt::PointingHandCursor);
        b->setAccessibleName(items.at(i).label);
        b->setText(lucideGlyph(platformSectionIcon(items.at(i).section)) + u'\n' + items.at(i).label);
        connect(b, &QToolButton::clicked, this, [this, i] { handleBottomNav(i); });
        bottomRow->addWidget(b, 1);
        bottomButtons_ << b;
    }
    column_->addWidget(bottom);

    connect(&PlatformInboxBadge::instance(), &PlatformInboxBadge::changed, this, &PlatformShell::refreshBadge);
    connect(&LocaleController::instance(), &LocaleController::localeChanged, this, &PlatformShell::refreshTitle);
    // The signal reports later changes only, so the present count is fetched once here.
    refreshBadge(PlatformInboxBadge::instance().count());
    // Comes last because it inserts into the finished column and updates title_ and the bottom
    // buttons, which must exist by then.
    setContent(section, child);
}

// Puts a page in the slot and brings the bottom bar and title in line with its section. Passing
// the page already shown keeps it and updates only the section; passing null empties the slot.
void PlatformShell::setContent(PlatformSection section, QWidget* child) {
    section_ = section;
    if (child_ != child) {
        if (child_) {
            column_->removeWidget(child_);
            // Deletion waits for the event loop, so a page whose own signal led to this call is
            // not destroyed while its code is still running.
            child_->deleteLater();
        }
        child_ = child;
        if (child) {
            if (child->parentWidget() != this) child->setParent(this);
            // Index 2 comes after the app bar (0) and the search row (1), which places the page
            // above the bottom bar. The old page has already left the column, so the number holds
            // for a replacement too. A row added above the page must raise it.
            column_->insertWidget(2, child, 1);
            // Changing the parent hides a widget, and a child added to a window already on screen
            // does not appear by itself.
            child->show();
        }
    }
    syncBottomIndex(section);
    refreshTitle();
}

QString PlatformShell::title() const { return platformShellTitle(section_); }
// The hidden flag follows the last refreshBadge, not whether the shell is on screen, so the count
// can be read before the shell is shown.
QString PlatformShell::badgeText() const { return badge_->isVisible() || !badge_->isHidden() ? badge_->text() : QString(); }

void PlatformShell::refreshTitle() { title_->setText(title()); }

void PlatformShell::refreshBadge(int count) {
    const QString t = platformBadgeText(count);
    badge_->setText(t);
    badge_->setHidden(t.isEmpty());
    badge_->adjustSize();
    badge_->setMinimumWidth(16);
    // Aligns the badge with the right edge of the 40 wide bell: a width of 16 puts it at x = 24, a
    // width of 26 at x = 14. It has to follow the new text and adjustSize(), since the position
    // depends on the width.
    badge_->move(40 - std::max(16, badge_->width()), 0);
}

void PlatformShell::syncBottomIndex(PlatformSection section) {
    bottomIndex_ = platformBottomIndex(section);
    refreshBottomNav();
}

// Restyles the whole bottom bar from bottomIndex_; when that holds nothing, no button is marked.
// The "selected" property on a button remembers its state from the previous pass.
void PlatformShell::refreshBottomNav() {
    auto style = [](double tint, bool on) {
        // Named colours resolve after arg(): the tint is the palette colour's opacity.
        return CorvantaStyle::themed(QStringLiteral("QToolButton { background: @indigo50/%1; color: %2; border: none; border-radius: 12px;"
                                                    " padding: @space.s; }")
                                         .arg(static_cast<int>(tint * 255))
                                         .arg(on ? QStringLiteral("@indigo600") : QStringLiteral("@slate500")));
    };
    for (int i = 0; i < bottomButtons_.size(); ++i) {
        QToolButton* b = bottomButtons_.at(i);
        const bool on = bottomIndex_ && *bottomIndex_ == i;
        // Read before the property is overwritten below, since the fade is meant only for a button
        // that has just become selected.
        const bool was = b->property("selected").toBool();
        b->setFont(kitIconTextFont(CorvantaFontSize::overline, on ? QFont::Bold : QFont::Medium));
        b->setProperty("selected", on);
        // Before the shell is shown, as during construction, the final style is set at once
        // without a fade.
        if (on && !was && isVisible()) {
            // The new selection's tint comes in over 220 ms.
            auto* fade = new QVariantAnimation(b);
            fade->setDuration(220);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            // The style function is captured by value because it is a local that is gone before
            // the first frame. With b as both context and parent, the fade ends with its button.
            connect(fade, &QVariantAnimation::valueChanged, b, [b, style](const QVariant& v) { b->setStyleSheet(style(v.toDouble(), true)); });
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            b->setStyleSheet(style(on ? 1.0 : 0.0, on));
        }
    }
}

// An index without a section is ignored before anything changes. Otherwise the button is marked at
// once, while section_ and the title wait for setContent. The callback comes last, so nothing here
// touches the shell after it.
void PlatformShell::handleBottomNav(int index) {
    const auto section = platformBottomSection(index);
    if (!section) return;
    bottomIndex_ = index;
    refreshBottomNav();
    if (onSelect_) onSelect_(*section);
}

// A drawer still held prevents a second one from being stacked on top. The new one receives the
// current section, which decides the marked tile, and its own callbacks, so clearing them on close
// leaves the shell's in place.
void PlatformShell::openDrawer() {
    if (drawer_) return;
    drawer_ = new PlatformDrawer(section_, onSelect_, onLogout_, this);
}

// The search screen gets the same callback as the bottom bar and the drawer, so a section chosen
// there takes the same way out.
void PlatformShell::openSearch() { ScreenRegistry::open(this, PlatformRoutes::globalSearch, onSelect_); }

void PlatformShell::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) refreshTitle();
    QWidget::changeEvent(e);
}

void PlatformShell::resizeEvent(QResizeEvent* e) {
    // The margin depends on the width of the whole window, not of the shell: 360 gives 16 and 1280
    // gives 20. The constructor sets no margins for this row; the first resize does.
    const int m = platformSearchMargin(window()->width());
    searchRow_->layout()->setContentsMargins(m, 4, m, 10);
    QWidget::resizeEvent(e);
}

// ---------------------------------------------------------------- drawer

PlatformDrawer::PlatformDrawer(PlatformSection section, PlatformSelect onSelect, std::function<void()> onLogout,
                               QWidget* host)
    : QWidget(host->window()), onSelect_(std::move(onSelect)), host_(host) {
    // The parent is the host's window, so the drawer covers everything in it, but also does not
    // die with the shell by itself.
    setObjectName(QStringLiteral("platformDrawer"));
    // The home goes on sign-out (or on a switch to a tenant's session): its
    // drawer goes with it, it is not left over the next page.
    connect(host, &QObject::destroyed, this, [this] { close(); });
    // The close() of this class deletes the drawer on its own; the attribute covers a close that
    // goes through QWidget.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("platformDrawerPanel"));
    panel_->setAutoFillBackground(true);
    QPalette pal = panel_->palette();
    pal.setColor(QPalette::Window, QColor(CorvantaPalette::white));
    panel_->setPalette(pal);
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::sm);

    // Header: the console's name and the role the operator holds.
    auto* header = kitGradientBox(CorvantaShape::card, false, panel_);
    auto* hcol = new QVBoxLayout(header);
    hcol->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    hcol->addWidget(kitLabel(QStringLiteral("Corvanta"), corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold), QColor(CorvantaRole::textOnAccent), header));
    hcol->addWidget(kitLabel(QStringLiteral("Espace propriétaire"), corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaPalette::whiteA87), header));
    auto* pill = kitLabel(platformIsSuperAdmin() ? QStringLiteral("Super Admin · Pilotage SaaS") : QStringLiteral("Support · Pilotage SaaS"),
                               corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold), QColor(CorvantaPalette::white), header);
    pill->setObjectName(QStringLiteral("platformDrawerRole"));
    pill->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @white/0.18; border-radius: 10px; padding: @space.xs @space.smPlus;")));
    hcol->addWidget(pill, 0, Qt::AlignLeft);
    col->addWidget(header);

    auto* scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* lcol = new QVBoxLayout(list);
    lcol->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
    lcol->setSpacing(CorvantaSpace::xxs);
    // Tiles follow the order of the groups, then that of the items. An item without a group counts
    // as one with an empty name, which gets no heading, and a group without items leaves no trace.
    // An item whose group is not in platformNavGroups() gets no tile.
    for (const QString& group : platformNavGroups()) {
        QList<PlatformNavItem> entries;
        for (const auto& item : platformNavItems())
            if (item.group.value_or(QString()) == group) entries << item;
        if (entries.isEmpty()) continue;
        if (!group.isEmpty()) {
            auto* t = kitLabel(group.toUpper(), corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold), QColor(CorvantaPalette::slate400), list);
            QFont f = t->font();
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
            t->setFont(f);
            t->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, 0, CorvantaSpace::xs);
            lcol->addWidget(t);
        }
        for (const auto& item : entries) {
            auto* tile = shellNavTile(item.label, item.icon, item.section == section, list);
            // The name carries the section's number, so reordering the enum changes the names by
            // which tiles are found.
            tile->setObjectName(QStringLiteral("platformNav_%1").arg(static_cast<int>(item.section)));
            // The section is copied into the handler because item refers to a list that ends with
            // this pass of the loop.
            connect(tile, &QPushButton::clicked, this, [this, s = item.section] { select(s); });
            lcol->addWidget(tile);
        }
    }
    lcol->addStretch(1);
    scroll->setWidget(list);
    // Only the list stretches and scrolls; the header above and the profile and sign-out buttons
    // below stay in view.
    col->addWidget(scroll, 1);

    auto* profile = shellNavTile(QStringLiteral("Profil propriétaire"), platformSectionIcon(PlatformSection::profile),
                                 section == PlatformSection::profile, panel_);
    profile->setObjectName(QStringLiteral("platformDrawerProfile"));
    connect(profile, &QPushButton::clicked, this, [this] { select(PlatformSection::profile); });
    col->addWidget(profile);
    auto* logout = new QToolButton(panel_);
    logout->setObjectName(QStringLiteral("platformDrawerLogout"));
    logout->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont lf = kitIconTextFont(CorvantaFontSize::body, QFont::Bold);
    logout->setFont(lf);
    logout->setText(lucideGlyph(LucideIcons::logOut) + QStringLiteral("   Déconnexion"));
    logout->setAccessibleName(QStringLiteral("Déconnexion"));
    logout->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { background: @red50; color: @red600; border: none; border-radius: 12px; padding: @space.md; }")));
    // The drawer stays open beneath the confirmation.
    connect(logout, &QToolButton::clicked, this, [this, onLogout = std::move(onLogout)] {
        // Unlike the tiles, this does not go through select(), which would close the drawer first.
        // Once the host is gone or the drawer is closing, the click does nothing.
        if (host_ && !closing_ && onLogout) onLogout();
    });
    col->addWidget(logout);

    // No layout places the drawer, so it is given the window's full area by hand. The panel must
    // exist by now, because resizeEvent fits it to that area.
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this); // follows the window's size while open
    show();
    raise();
    // Without the focus, the Escape key would not reach keyPressEvent.
    setFocus();
}

int PlatformDrawer::panelWidth() const { return panel_->width(); }

bool PlatformDrawer::eventFilter(QObject* watched, QEvent* e) {
    // The window already has its new size when this event arrives. The event is only observed and
    // passed on, so the window still handles it.
    if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}

void PlatformDrawer::resizeEvent(QResizeEvent* e) {
    // The drawer is as wide as the window, so its own width decides the panel's: 1280 gives a
    // panel of 300 and leaves 980 dimmed.
    panel_->setGeometry(0, 0, platformDrawerWidth(width()), height());
    QWidget::resizeEvent(e);
}

void PlatformDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Dims the page behind at an alpha of 110 out of 255, about 43 %; the panel is a child and
    // paints over it.
    p.fillRect(rect(), CorvantaPalette::withAlpha(CorvantaPalette::slate900, 110));
}

void PlatformDrawer::mousePressEvent(QMouseEvent* e) {
    // Position and panel geometry are both in the drawer's coordinates. A press on the dimmed part
    // closes the drawer; one on an empty spot of the panel does not.
    if (!panel_->geometry().contains(e->position().toPoint())) close();
    else QWidget::mousePressEvent(e);
}

void PlatformDrawer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return close();
    QWidget::keyPressEvent(e);
}

// Finds the drawer open over the window that holds the given widget, or null. Direct children are
// enough because a drawer makes the window its parent. One that is closing still exists until the
// event loop deletes it, so it is skipped.
PlatformDrawer* PlatformDrawer::openIn(const QWidget* window) {
    if (!window) return nullptr;
    for (auto* d : window->window()->findChildren<PlatformDrawer*>(Qt::FindDirectChildrenOnly))
        if (!d->closing_) return d;
    return nullptr;
}

// Hides at once but leaves deletion to the event loop, since the call often comes from a click on
// one of the drawer's own tiles. closing_ makes a second call harmless and blocks later choices,
// for instance when the host is destroyed while the drawer is already going.
void PlatformDrawer::close() {
    if (closing_) return;
    closing_ = true;
    onSelect_ = nullptr;
    hide();
    deleteLater();
}

void PlatformDrawer::select(PlatformSection section) {
    if (closing_) return;
    // The callback and the host's state are taken before close(), which clears onSelect_. The
    // drawer is thus hidden before the section changes, and a quick second click stops at
    // closing_, so one drawer reports at most one choice.
    auto onSelect = onSelect_;
    const bool hostAlive = !host_.isNull();
    close();
    if (hostAlive && onSelect) onSelect(section);
}
