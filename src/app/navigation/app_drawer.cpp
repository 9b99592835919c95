/*
 * Builds and paints the navigation panel, either embedded as a sidebar or inside a drawer that
 * slides over the window. CorvantaAppDrawerPanel::rebuild() makes a header, a scrolling list of
 * entries and a sign-out footer from the current section, the user's access and the language.
 * Tiles and footer only call back into the panel, which passes the choice to the callbacks it was
 * given. A new section just moves the marks on existing tiles, while a new width mode or language
 * rebuilds the content and carries the scroll position over in listScroll_.
 */
#include "app/navigation/app_drawer.h"

#include "app/registry/app_permissions.h"
#include "app/navigation/section_icons.h"
#include "app/theme/accessible_names.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <QCoreApplication>

namespace {
using C = CorvantaColors;
using K = CorvantaKitColors;

QLinearGradient brandGradient(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, C::color(C::indigo));
    g.setColorAt(0.5, C::color(K::indigoSoft));
    g.setColorAt(1, C::color(K::violet));
    return g;
}


// The application logo in white; the storefront glyph when there is no picture.
void drawLogo(QPainter& p, const QRectF& r) {
    // Whitened once: every paint of the header used to compose it again.
    static const QPixmap white = [] {
        const QPixmap logo(QStringLiteral(":/images/logo.png"));
        if (logo.isNull()) return QPixmap();
        QPixmap out(logo.size());
        out.fill(Qt::transparent);
        QPainter wp(&out);
        wp.drawPixmap(0, 0, logo);
        // SourceIn keeps the alpha already painted and takes only the new colour, so the fill
        // turns the logo's shape white and leaves its transparent parts clear.
        wp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        wp.fillRect(out.rect(), Qt::white);
        return out;
    }();
    if (white.isNull()) {
        paintCorvantaIcon(p, r, LucideIcons::store, static_cast<int>(r.height() * 0.5), Qt::white);
        return;
    }
    // Leaves a fifth of the box free on each side: in a 48 px box the picture is 28.8 px wide.
    const QRectF target = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
    p.drawPixmap(target, white, white.rect());
}

// One entry of the panel.
class DrawerNavTile : public QWidget {
public:
    // The object name is the section's text without its first 11 characters, so it depends on the
    // length of the prefix toString() writes. A collapsed tile is a 44 px square without a visible
    // label, which is why only that form gets a tooltip.
    DrawerNavTile(const AppNavItem& item, bool selected, bool collapsed, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), item_(item), selected_(selected), collapsed_(collapsed), onTap_(std::move(onTap)),
          fade_(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("navTile_") + toString(item.section).mid(11));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        if (collapsed) {
            setFixedSize(44, 44);
            setToolTip(item.label);
            setToolTipDuration(-1);
        } else {
            setFixedHeight(48);
        }
        setAccessibleName(item.label);
        setAccessibleRole(this, QAccessible::ListItem);
        // Tab reaches every entry; the arrows move between them.
        setFocusPolicy(Qt::StrongFocus);
        fade_->setDuration(200);
        fade_->setEasingCurve(QEasingCurve::OutCubic);
        fade_->setStartValue(selected ? 1.0 : 0.0);
        fade_->setEndValue(selected ? 1.0 : 0.0);
        level_ = selected ? 1.0 : 0.0;
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            level_ = v.toDouble();
            update();
        });
    }
    bool selected() const { return selected_; }
    AppSection section() const { return item_.section; }
    // setSection() calls this on every tile, so an unchanged one leaves before it repaints. The
    // mark switches at once, since level_ goes straight to 0 or 1.
    void setSelected(bool on) {
        if (on == selected_) return;
        selected_ = on;
        fade_->stop();
        level_ = on ? 1.0 : 0.0;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // paintTile() has its own painter, which must be finished before the ring's painter opens,
        // because a widget takes only one active painter at a time.
        paintTile();
        if (!hasFocus()) return;
        // Keyboard users see which entry Enter opens.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(C::color(C::indigo), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    }
    void paintTile() {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the 1 px outline on pixel centres, so it stays sharp and inside the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor indigo = C::color(C::indigo);
        if (collapsed_) {
            if (selected_) {
                p.setBrush(C::withOpacity(C::indigo, 0.14));
                p.setPen(QPen(C::withOpacity(C::indigo, 0.25), 1));
                p.drawRoundedRect(r, 14, 14);
            }
            paintCorvantaIcon(p, r, sectionIcon(item_.section), 20, selected_ ? indigo : C::color(C::slate));
            return;
        }
        if (selected_) {
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, C::withOpacity(C::indigo, 0.14 * level_));
            g.setColorAt(1, C::withOpacity(K::violet, 0.08 * level_));
            p.setBrush(g);
            p.setPen(QPen(C::withOpacity(C::indigo, 0.25 * level_), 1));
            p.drawRoundedRect(r, 14, 14);
        } else if (pressed_) {
            p.setBrush(C::color(C::pageBackground));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(r, 14, 14);
        }
        const QRectF iconBox(6, (height() - 36) / 2.0, 36, 36);
        p.setPen(Qt::NoPen);
        if (selected_) {
            // A soft glow under the filled square.
            for (int i = 3; i >= 1; --i) {
                // The three faint layers add up towards the middle. With i = 3 the shape reaches 3
                // px to each side, 1 px up and 5 px down, with a radius of 14; the constant 2
                // moves every layer down a little.
                p.setBrush(C::withOpacity(C::indigo, 0.06));
                p.drawRoundedRect(iconBox.adjusted(-i, -i + 2, i, i + 2), 11 + i, 11 + i);
            }
            p.setBrush(indigo);
        } else {
            p.setBrush(C::color(K::mist));
        }
        p.drawRoundedRect(iconBox, 11, 11);
        paintCorvantaIcon(p, iconBox, sectionIcon(item_.section), 18, selected_ ? QColor(Qt::white) : C::color(C::slate));

        QFont f = corvantaBodyFont(14, selected_ ? QFont::Bold : QFont::DemiBold);
        p.setFont(f);
        p.setPen(selected_ ? indigo : C::color(K::slateDark));
        // The text starts at 6 + 36 + 12 = 54. A selected tile keeps 26 px free on the right: the
        // dot covers width - 18 to width - 10, which leaves 8 px between text and dot. On a 276 px
        // tile the text then has 276 - 26 - 54 = 196 px.
        const double textLeft = iconBox.right() + 12;
        const double textRight = width() - (selected_ ? 26 : 10);
        const QRectF textRect(textLeft, 0, textRight - textLeft, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(item_.label, Qt::ElideRight, static_cast<int>(textRect.width())));
        if (selected_) {
            p.setBrush(indigo);
            p.drawEllipse(QRectF(width() - 18, height() / 2.0 - 4, 8, 8));
        }
    }
    // Only the wide tile has a pressed look, so pressed_ stays false when collapsed and the
    // release handler makes up for it.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        pressed_ = !collapsed_;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool wasPressed = pressed_ || collapsed_;
        pressed_ = false;
        update();
        // Releasing outside the tile cancels the tap. The callback comes last because it may lead
        // to a rebuild or a closed drawer, after which the tile is due for deletion.
        if (e->button() == Qt::LeftButton && wasPressed && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }
    // Once the pointer leaves a wide tile the press is forgotten, so a later release no longer
    // opens the entry.
    void leaveEvent(QEvent*) override {
        if (pressed_) {
            pressed_ = false;
            update();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space:
            if (onTap_) onTap_();
            return;
        case Qt::Key_Down: case Qt::Key_Up: {
            // The next or previous entry of the panel, skipping what is not an entry.
            const bool down = e->key() == Qt::Key_Down;
            // The focus chain is a ring through the window's widgets, so the walk ends when it is
            // back at this tile, and Down on the last entry goes on to the first. With no other
            // visible entry the focus stays.
            for (QWidget* w = down ? nextInFocusChain() : previousInFocusChain(); w && w != this;
                 w = down ? w->nextInFocusChain() : w->previousInFocusChain())
                if (dynamic_cast<DrawerNavTile*>(w) && w->isVisible()) {
                    // A reason other than the mouse makes focusInEvent() scroll the entry into
                    // view.
                    w->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                    return;
                }
            return;
        }
        default:
            QWidget::keyPressEvent(e);
        }
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        // Only the keyboard brings an entry into view: scrolled under a press,
        // a half-shown entry would leave the pointer before its release.
        if (e->reason() != Qt::MouseFocusReason)
            for (QWidget* p = parentWidget(); p; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) {
                    area->ensureWidgetVisible(this);
                    break;
                }
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }

private:
    AppNavItem item_;
    bool selected_;
    bool collapsed_;
    std::function<void()> onTap_;
    QVariantAnimation* fade_;
    double level_ = 0;
    bool pressed_ = false;
};

class HeaderChip : public QWidget {
public:
    HeaderChip(char32_t icon, const QString& label, QWidget* parent) : QWidget(parent), icon_(icon), label_(label) {
        setObjectName(QStringLiteral("headerChip"));
        const QFont f = corvantaBodyFont(10, QFont::DemiBold);
        // The width is the text plus 36: 8 before the icon, 12 for the icon, 4 between, and 12
        // after the text. paintEvent() places icon and text by the same numbers and must use the
        // same font.
        setFixedSize(QFontMetrics(f).horizontalAdvance(label) + 12 + 4 + 20, 24);
    }
    QString label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 46));
        p.drawRoundedRect(rect(), 12, 12);
        paintCorvantaIcon(p, QRectF(8, 0, 12, height()), icon_, 12, Qt::white);
        p.setFont(corvantaBodyFont(10, QFont::DemiBold));
        p.setPen(Qt::white);
        p.drawText(QRectF(24, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }

private:
    char32_t icon_;
    QString label_;
};

// The labels are child widgets, but the card, logo and building icon are painted underneath by
// paintEvent(). The constructor therefore leaves gaps for them, and the sizes in both places must
// change together.
class DrawerHeader : public QWidget {
public:
    DrawerHeader(const QString& enterpriseName, bool embedded, bool collapsed, QWidget* parent)
        : QWidget(parent), name_(enterpriseName), embedded_(embedded), collapsed_(collapsed) {
        setObjectName(QStringLiteral("drawerHeader"));
        if (collapsed) {
            setFixedSize(48, 48);
            setToolTip(enterpriseName);
            // Leaves entLabel_ null; the collapsed branch of paintEvent() returns before it would
            // be needed.
            return;
        }
        const int side = 12, vert = embedded ? 4 : 8, pad = embedded ? 12 : 16;
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(side + pad, vert + pad, side + pad, vert + pad);
        col->setSpacing(0);
        auto* top = new QHBoxLayout;
        top->setSpacing(0);
        // Room for the 48 px logo box and a 12 px gap; without it the names would lie over the
        // logo.
        top->addSpacing(48 + 12);
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        auto* product = new QLabel(QStringLiteral("Corvanta"), this);
        product->setFont(corvantaTitleFont(20, QFont::ExtraBold));
        product->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        auto* tagline = new QLabel(QCoreApplication::translate("AppDrawer", "ERP · POS · Mobile"), this);
        tagline->setObjectName(QStringLiteral("drawerTagline"));
        tagline->setFont(corvantaBodyFont(12, QFont::DemiBold));
        tagline->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.85); background: transparent;"));
        names->addWidget(product);
        names->addWidget(tagline);
        top->addLayout(names, 1);
        top->setContentsMargins(0, 0, 0, 0);
        auto* topHost = new QWidget(this);
        topHost->setFixedHeight(48);
        topHost->setLayout(top);
        col->addWidget(topHost);
        col->addSpacing(14);

        auto* ent = new QLabel(this);
        ent->setObjectName(QStringLiteral("drawerEnterpriseName"));
        ent->setWordWrap(true);
        ent->setFont(corvantaBodyFont(13, QFont::Bold));
        // The left padding of 34 clears the painted icon, whose box spans 8 to 28 px from the
        // label's edge. The translucent background lets that icon show through the label.
        ent->setStyleSheet(QStringLiteral("color: white; background: rgba(255,255,255,0.16); border-radius: 12px; "
                                          "padding: 8px 10px 8px 34px;"));
        // The cut is made against a fixed 2 * 190 = 380 px of text in this font, since the label
        // has no real width before it is laid out.
        const QFontMetrics fm(ent->font());
        // At most two lines, then an ellipsis.
        ent->setText(fm.elidedText(enterpriseName, Qt::ElideRight, 2 * 190));
        // Two lines plus 18 px, of which the style's vertical padding takes 16, 8 above and 8
        // below.
        ent->setMaximumHeight(fm.lineSpacing() * 2 + 18);
        entLabel_ = ent;
        col->addWidget(ent);
        if (!embedded) {
            col->addSpacing(10);
            auto* chips = new QHBoxLayout;
            chips->setSpacing(8);
            chips->addWidget(new HeaderChip(0xE1AE, QCoreApplication::translate("AppDrawer", "Sync web"), this));
            chips->addWidget(new HeaderChip(0xE1FF, QCoreApplication::translate("AppDrawer", "Sécurisé"), this));
            chips->addStretch(1);
            col->addLayout(chips);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (collapsed_) {
            const QRectF r(rect());
            p.setBrush(brandGradient(r));
            p.drawRoundedRect(r, 14, 14);
            drawLogo(p, r);
            return;
        }
        const int side = 12, vert = embedded_ ? 4 : 8, pad = embedded_ ? 12 : 16;
        const QRectF card = QRectF(rect()).adjusted(side, vert, -side, -vert);
        p.setBrush(brandGradient(card));
        p.drawRoundedRect(card, 20, 20);
        const QRectF logoBox(card.left() + pad, card.top() + pad, 48, 48);
        p.setBrush(QColor(255, 255, 255, 46));
        p.drawRoundedRect(logoBox, 14, 14);
        drawLogo(p, logoBox);
        if (entLabel_) {
            // The label is a direct child, so its geometry is already in this widget's
            // coordinates. It is read at paint time because its height follows the wrapped name.
            const QRect er = entLabel_->geometry();
            paintCorvantaIcon(p, QRectF(er.left() + 8, er.top(), 20, er.height()), LucideIcons::building2, 16, Qt::white);
        }
    }

private:
    QString name_;
    bool embedded_;
    bool collapsed_;
    QLabel* entLabel_ = nullptr;
};

class DrawerFooter : public QWidget {
public:
    DrawerFooter(bool collapsed, std::function<void()> onLogout, QWidget* parent)
        : QWidget(parent), collapsed_(collapsed), onLogout_(std::move(onLogout)) {
        setObjectName(QStringLiteral("drawerLogout"));
        setCursor(Qt::PointingHandCursor);
        label_ = QCoreApplication::translate("AppDrawer", "Déconnexion");
        setAccessibleName(label_);
        setAccessibleRole(this, QAccessible::Button);
        // Reached with Tab after the entries, pressed with Enter or Space.
        setFocusPolicy(Qt::StrongFocus);
        // 44 px for the button and one margin above and below. The whole area answers to a click,
        // not only the red box.
        setFixedHeight(44 + 2 * CorvantaSpacing::md);
        if (collapsed) setToolTip(label_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(C::color(C::line), 1));
        p.drawLine(0, 0, width(), 0);
        const QRectF box = collapsed_ ? QRectF((width() - 44) / 2.0, CorvantaSpacing::md, 44, 44)
                                      : QRectF(12, CorvantaSpacing::md, width() - 24, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(C::withOpacity(C::danger, 0.08));
        p.drawRoundedRect(box, 14, 14);
        if (collapsed_) {
            paintCorvantaIcon(p, box, LucideIcons::logOut, 20, C::color(C::danger));
            if (hasFocus()) focusRing(p, box);
            return;
        }
        paintCorvantaIcon(p, QRectF(box.left() + 10, box.top(), 24, box.height()), LucideIcons::logOut, 18,
                  C::color(C::danger));
        p.setFont(corvantaBodyFont(14, QFont::Bold));
        p.setPen(C::color(C::danger));
        p.drawText(box.adjusted(44, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, label_);
        if (hasFocus()) focusRing(p, box);
    }
    static void focusRing(QPainter& p, const QRectF& box) {
        p.setPen(QPen(C::color(C::indigo), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), 15, 15);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onLogout_) onLogout_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Repeats from a held key are left out, so one long press signs out once.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && !e->isAutoRepeat()) {
            if (onLogout_) onLogout_();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override { QWidget::focusInEvent(e); update(); }
    void focusOutEvent(QFocusEvent* e) override { QWidget::focusOutEvent(e); update(); }

private:
    bool collapsed_;
    std::function<void()> onLogout_;
    QString label_;
};

// The panel's entries (the tile has no meta-object of its own: findChildren
// would take any widget for one).
QList<DrawerNavTile*> navTilesIn(const QWidget* root) {
    QList<DrawerNavTile*> tiles;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* tile = dynamic_cast<DrawerNavTile*>(w)) tiles << tile;
    return tiles;
}

// The entry marked as the current section, if any.
QWidget* selectedTileIn(const QWidget* list) {
    // Finding none is normal: the current section is missing from the list when the user has no
    // access to it.
    for (DrawerNavTile* tile : navTilesIn(list))
        if (tile->selected()) return tile;
    return nullptr;
}

// Group label in capitals with the language-independent mapping: a dotted
// lower-case i becomes a plain capital I, as in "İLIŞKILER".
QString invariantUpper(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) out += c == u'i' ? QChar(u'I') : c.toUpper();
    return out;
}
} // namespace

CorvantaAppDrawerPanel::CorvantaAppDrawerPanel(AppSection section, SectionCallback onSelect,
                                               std::function<void()> onLogout, bool embedded, bool collapsed,
                                               QWidget* parent)
    : QWidget(parent), section_(section), onSelect_(std::move(onSelect)), onLogout_(std::move(onLogout)),
      embedded_(embedded), collapsed_(collapsed), column_(new QVBoxLayout(this)) {
    setObjectName(embedded ? QStringLiteral("sidebarPanel") : QStringLiteral("drawerPanel"));
    // The 1 px on the right keeps the children off the border line that paintEvent() draws there.
    column_->setContentsMargins(0, 8, 1, 0);
    column_->setSpacing(0);
    rebuild();
}

QString CorvantaAppDrawerPanel::enterpriseNameOrDefault() {
    const auto& name = ApiService::instance().enterpriseName;
    // A name made of blanks counts as missing, but a real name is returned untrimmed.
    if (name && !name->trimmed().isEmpty()) return *name;
    return QCoreApplication::translate("AppDrawer", "Mon entreprise");
}

void CorvantaAppDrawerPanel::setSection(AppSection section) {
    if (section_ == section) return;
    section_ = section;
    // Only the marks move: rebuilding the list on every choice would make a
    // tap build and style the whole panel again besides the page it opens.
    if (!content_) return rebuild();
    // The old mark goes and the new one comes in the same pass; a section without a tile leaves
    // the panel with no mark.
    for (DrawerNavTile* tile : navTilesIn(content_)) tile->setSelected(tile->section() == section);
}

void CorvantaAppDrawerPanel::setCollapsed(bool collapsed) {
    if (collapsed_ == collapsed) return;
    collapsed_ = collapsed;
    // Tile sizes, headings and margins are fixed at build time, so the other form needs a new
    // list.
    rebuild();
}

void CorvantaAppDrawerPanel::changeEvent(QEvent* e) {
    // The labels were read in the old language when they were built, so they have to be made anew.
    if (e->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(e);
}

void CorvantaAppDrawerPanel::rebuild() {
    // Saves the position before the old list goes. A bar with maximum 0 can only report 0, so in
    // that case the position stored earlier is kept.
    if (list_ && list_->verticalScrollBar()->maximum() > 0) listScroll_ = list_->verticalScrollBar()->value();
    if (content_) {
        column_->removeWidget(content_);
        // Not deleted at once, because a rebuild may be set off from a handler inside the old
        // content.
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* header = new DrawerHeader(enterpriseNameOrDefault(), embedded_, collapsed_, content_);
    col->addWidget(header, 0, collapsed_ ? Qt::AlignHCenter : Qt::Alignment{});

    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("drawerList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* list = new QWidget;
    auto* lc = new QVBoxLayout(list);
    const int sideMargin = collapsed_ ? 8 : 12;
    lc->setContentsMargins(sideMargin, 4, sideMargin, 12);
    lc->setSpacing(4);

    const auto& l10n = AppLocalizations::current();
    const QList<AppNavItem> items = buildAppNavItems(l10n);
    // This is the order on screen. std::nullopt stands for entries without a group, which come
    // first and get neither heading nor divider.
    const std::optional<AppNavGroup> groups[] = {std::nullopt, AppNavGroup::sales, AppNavGroup::relations,
                                                 AppNavGroup::admin, AppNavGroup::system};
    for (const auto& group : groups) {
        QList<AppNavItem> entries;
        for (const auto& item : items)
            if (item.group == group && canAccessSection(item.section)) entries << item;
        // The access test may have removed every entry of the group; skipping here avoids a
        // heading or divider over nothing.
        if (entries.isEmpty()) continue;
        if (group && !collapsed_) {
            lc->addSpacing(10);
            auto* h = new QLabel(invariantUpper(navGroupLabel(l10n, *group)), list);
            h->setObjectName(QStringLiteral("navGroup_") + toString(*group).mid(12));
            QFont f = corvantaBodyFont(10, QFont::ExtraBold);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
            h->setFont(f);
            h->setStyleSheet(QStringLiteral("color: #94A3B8; padding-left: 8px; background: transparent;"));
            lc->addWidget(h);
        } else if (group && collapsed_) {
            // The layout adds its own spacing of 4 before the divider, so 8 - 4 = 4 more gives a
            // gap of 8.
            lc->addSpacing(8 - lc->spacing());
            auto* divider = new QWidget(list);
            divider->setObjectName(QStringLiteral("navGroupDivider"));
            divider->setFixedSize(28, 2);
            divider->setStyleSheet(QStringLiteral("background: #E2E8F0; border-radius: 1px;"));
            lc->addWidget(divider, 0, Qt::AlignHCenter);
        }
        for (const auto& item : entries) {
            const AppSection s = item.section;
            // The tile only reports the choice. The mark moves when setSection() is called, so
            // until then the old entry stays marked.
            auto* tile = new DrawerNavTile(item, s == section_, collapsed_, [this, s] {
                if (onSelect_) onSelect_(s);
            }, list);
            lc->addWidget(tile, 0, collapsed_ ? Qt::AlignHCenter : Qt::Alignment{});
        }
    }
    lc->addStretch(1);
    scroll->setWidget(list);
    col->addWidget(scroll, 1);
    list_ = scroll;
    // The new list scrolls to where the old one was once it has its height; a
    // first list shows the current section when it is below the fold.
    QScrollBar* bar = scroll->verticalScrollBar();
    // Shared by both handlers below, which outlive this call. While it is true the value handler
    // does not store, so a clamped position does not replace the wanted one: with 300 wanted and a
    // first maximum of 120 the bar goes to 120, listScroll_ stays 300, and a later maximum of 500
    // brings the bar to 300.
    auto restoring = std::make_shared<bool>(false);
    connect(bar, &QScrollBar::valueChanged, scroll, [this, bar, restoring](int value) {
        if (bar->maximum() > 0 && !*restoring) listScroll_ = value;
    });
    connect(bar, &QScrollBar::rangeChanged, scroll, [this, scroll, bar, list, restoring](int, int max) {
        // Everything fits, so there is nothing to place; listScroll_ is kept for a later, longer
        // range.
        if (max <= 0) return;
        if (listScroll_) {
            *restoring = true; // a shorter range clamps the value but keeps what is wanted
            bar->setValue(std::min(*listScroll_, max));
            *restoring = false;
        } else if (QWidget* selectedTile = selectedTileIn(list)) {
            // Only once the list has its real height: a viewport still being laid
            // out would scroll even the first entry under the header card.
            if (scroll->viewport()->height() < selectedTile->height() + 2 * 24) return;
            // A 48 px tile gets here once the viewport is at least 48 + 2 * 24 = 96 px high. Below
            // that the early return leaves listScroll_ empty, so the next range change tries
            // again.
            scroll->ensureWidgetVisible(selectedTile, 0, 24);
            // Stored here as well, because the bar sends no signal when it did not have to move.
            // From now on a range change restores this position and no longer looks for the
            // current section.
            listScroll_ = bar->value();
        } else {
            listScroll_ = bar->value();
        }
    });
    col->addWidget(new DrawerFooter(collapsed_, [this] {
        if (onLogout_) onLogout_();
    }, content_));
    column_->addWidget(content_);
}

void CorvantaAppDrawerPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    // The sidebar is a plain white area. The drawer has its two right corners rounded by 28 px and
    // an alpha of 247, from 255 * 0.97, so the dimmed page shows faintly through.
    if (embedded_) {
        p.fillRect(r, Qt::white);
    } else {
        QPainterPath path;
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - 28, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 28));
        path.lineTo(r.right(), r.bottom() - 28);
        path.quadTo(r.bottomRight(), QPointF(r.right() - 28, r.bottom()));
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        p.fillPath(path, QColor(255, 255, 255, static_cast<int>(255 * 0.97)));
    }
    p.setPen(QPen(C::color(C::line), 1));
    p.drawLine(QPointF(r.right() - 0.5, r.top() + (embedded_ ? 0 : 28)),
               QPointF(r.right() - 0.5, r.bottom() - (embedded_ ? 0 : 28)));
}

// ---------------------------------------------------------------- drawer

double CorvantaAppDrawer::widthForWindow(double w) {
    // Above 400 the width is a flat 300. Up to 400 it is 86 percent, kept between 280 and 320: 350
    // gives 301, 320 gives 275.2 and so 280, and 400 itself gives 344 and so 320.
    if (w > 400) return 300;
    return std::clamp(w * 0.86, 280.0, 320.0);
}

CorvantaAppDrawer* CorvantaAppDrawer::openIn(const QWidget* window) {
    if (!window) return nullptr;
    // A closing drawer stays a child of the window until its deferred deletion, so it has to be
    // passed over or open() would return one that is going away.
    for (auto* d : window->window()->findChildren<CorvantaAppDrawer*>())
        if (!d->closing_) return d;
    return nullptr;
}

CorvantaAppDrawer* CorvantaAppDrawer::open(QWidget* host, AppSection section, SectionCallback onSelect,
                                           std::function<void()> onLogout) {
    if (!host) return nullptr;
    // A second call gets the drawer that is already open, and the section and callbacks passed
    // with it are not used.
    if (auto* existing = openIn(host)) return existing;
    auto* d = new CorvantaAppDrawer(host->window(), section, std::move(onSelect), std::move(onLogout));
    d->show();
    d->raise();
    // Gives the drawer the keyboard, so Escape reaches it without a click.
    d->setFocus();
    return d;
}

CorvantaAppDrawer::CorvantaAppDrawer(QWidget* window, AppSection section, SectionCallback onSelect,
                                     std::function<void()> onLogout)
    : QWidget(window) {
    setObjectName(QStringLiteral("appDrawer"));
    setFocusPolicy(Qt::StrongFocus);
    // Choosing a section closes the drawer first; signing out does not.
    panel_ = new CorvantaAppDrawerPanel(
        section,
        [this, onSelect = std::move(onSelect)](AppSection s) {
            close();
            // close() only schedules the deletion, so this lambda and its captured onSelect still
            // exist here.
            if (onSelect) onSelect(s);
        },
        std::move(onLogout), false, false, this);
    setGeometry(window->rect());
    // No layout sizes the drawer, so it watches the window's resize events to keep covering it.
    window->installEventFilter(this);
    layoutPanel();
    // Started after layoutPanel(), because the start point needs the panel's width: a 300 px panel
    // moves from x = -300 to 0.
    auto* slide = new QPropertyAnimation(panel_, "pos", this);
    slide->setDuration(220);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(QPoint(-panel_->width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->start();
}

void CorvantaAppDrawer::layoutPanel() {
    setGeometry(parentWidget()->rect());
    panel_->setGeometry(0, 0, static_cast<int>(widthForWindow(width())), height());
}

bool CorvantaAppDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) layoutPanel();
    return QWidget::eventFilter(watched, event);
}

void CorvantaAppDrawer::close() {
    // Further calls do nothing once closing has begun, and openIn() uses the same flag to overlook
    // this drawer.
    if (closing_) return;
    closing_ = true;
    hide();
    // Deferred because the call can come from a tile or from the drawer's own event handlers,
    // which are still running.
    deleteLater();
}

void CorvantaAppDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), C::withOpacity(C::ink, 0.45));
}

void CorvantaAppDrawer::mousePressEvent(QMouseEvent* e) {
    // Presses that the panel's children do not handle, such as one on the header, travel up to
    // here, so the position decides whether the dimmed area was hit.
    if (!panel_->geometry().contains(e->position().toPoint())) close();
}

void CorvantaAppDrawer::keyPressEvent(QKeyEvent* e) {
    // Also reached while a tile has the focus, because the tile passes keys it does not use to its
    // base class, which ignores them and lets them climb.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
