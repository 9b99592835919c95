#include "app/navigation/app_shell.h"

#include "app/registry/screen_registry.h"

#include "app/navigation/scan_flow.h"
#include "app/navigation/section_icons.h"
#include "app/widgets/corvanta_search_bar.h"
#include "app/theme/accessible_names.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive_content_frame.h"
#include "core/platform/adaptive_layout.h"
#include "core/prefs/preferences.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <QCoreApplication>

namespace {
using C = CorvantaColors;
using K = CorvantaKitColors;
using SC = CorvantaShellColors;
using M = CorvantaShellMetrics;

const QString kSidebarKey = QStringLiteral("corvanta_sidebar_expanded");
const QString kBannerKey = QStringLiteral("corvanta_alerts_banner_dismissed_count");


// A 40 x 40 round icon button.
class IconCircleButton : public QWidget {
public:
    IconCircleButton(char32_t icon, bool accent, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), icon_(icon), accent_(accent), onTap_(std::move(onTap)) {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleRole(this, QAccessible::Button);
    }
    // What the button does, shown on hover and said by a screen reader (the icon says nothing).
    void setTip(const char* source) {
        tip_ = source;
        setToolTip(QCoreApplication::translate("AppShell", tip_));
    }
    void setIcon(char32_t icon) {
        icon_ = icon;
        update();
    }
    void setBadge(const QString& text) {
        badge_ = text;
        update();
    }
    QString badge() const { return badge_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(accent_ ? C::withOpacity(C::indigo, 0.12) : C::color(K::mist));
        if (hovered_) p.setBrush(accent_ ? C::withOpacity(C::indigo, 0.2) : C::color(C::line));
        p.drawEllipse(QRectF(rect()));
        paintCorvantaIcon(p, QRectF(rect()), icon_, 20, accent_ ? C::color(C::indigo) : C::color(C::slate));
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange && tip_) setToolTip(QCoreApplication::translate("AppShell", tip_));
        QWidget::changeEvent(e);
    }
    void enterEvent(QEnterEvent*) override {
        hovered_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovered_ = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return) && onTap_) onTap_();
        else QWidget::keyPressEvent(e);
    }

private:
    char32_t icon_;
    bool accent_;
    std::function<void()> onTap_;
    bool hovered_ = false;
    QString badge_;
    const char* tip_ = nullptr;
};

// The red pill over the notifications button; it may overflow the button.
class UnreadBadge : public QWidget {
public:
    explicit UnreadBadge(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("unreadBadge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setText(const QString& t) {
        text_ = t;
        const QFont f = corvantaBodyFont(9, QFont::Bold);
        const int w = std::max(18, QFontMetrics(f).horizontalAdvance(t) + 10);
        resize(w, 18);
        setVisible(!t.isEmpty());
        update();
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(C::color(SC::badge));
        p.drawRoundedRect(r, 9, 9);
        p.setPen(Qt::white);
        p.setFont(corvantaBodyFont(9, QFont::Bold));
        p.drawText(r, Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

class EnterpriseHeaderAvatar : public QWidget {
public:
    explicit EnterpriseHeaderAvatar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("enterpriseAvatar"));
        setFixedSize(42, 42);
    }
    void setLogoUrl(const std::optional<QString>& logoUrl) {
        const QString resolved = logoUrl ? ApiService::resolveAssetUrl(*logoUrl) : QString();
        if (resolved == url_) return;
        url_ = resolved;
        logo_ = {};
        failed_ = false;
        update();
        if (url_.isEmpty()) return;
        const QString asked = url_;
        ApiService::instance().fetchAuthenticatedBytes(url_, this, [this, asked](std::optional<QByteArray> bytes) {
            if (asked != url_) return;
            QPixmap pm;
            if (!bytes || !pm.loadFromData(*bytes)) failed_ = true;
            else logo_ = pm;
            update();
        });
    }
    bool showsLogo() const { return !logo_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addRoundedRect(r, 14, 14);
        if (url_.isEmpty()) {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, C::color(C::indigo));
            g.setColorAt(0.5, C::color(K::indigoSoft));
            g.setColorAt(1, C::color(K::violet));
            p.fillPath(clip, g);
            paintCorvantaIcon(p, r, LucideIcons::building2, 22, Qt::white);
        } else {
            p.fillPath(clip, C::color(K::mist));
            if (!logo_.isNull()) {
                p.setClipPath(clip);
                const QPixmap scaled = logo_.scaled(r.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                                    Qt::SmoothTransformation);
                p.drawPixmap(r.center() - QPointF(scaled.width() / 2.0, scaled.height() / 2.0), scaled);
                p.setClipping(false);
            } else {
                paintCorvantaIcon(p, r, LucideIcons::building2, 22, C::color(C::indigo));
            }
        }
        p.setPen(QPen(C::color(C::line), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
    }

private:
    QString url_;
    QPixmap logo_;
    bool failed_ = false;
};

class ModernAppBar : public QWidget {
public:
    ModernAppBar(std::function<void()> onMenu, std::function<void()> onScan, std::function<void()> onNotifications,
                 std::function<void()> onHelp, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("appBar"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6 + 6, 12, 6);
        row->setSpacing(0);
        menu_ = new IconCircleButton(0xE115, false, std::move(onMenu), this);
        menu_->setObjectName(QStringLiteral("appBarMenu"));
        avatar_ = new EnterpriseHeaderAvatar(this);
        title_ = new QLabel(this);
        title_->setObjectName(QStringLiteral("appBarTitle"));
        title_->setFont(corvantaTitleFont(16, QFont::ExtraBold));
        title_->setStyleSheet(QStringLiteral("color: #0F172A; background: transparent;"));
        title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* scan = new IconCircleButton(0xE258, true, std::move(onScan), this);
        scan->setObjectName(QStringLiteral("appBarScan"));
        scan->setTip(QT_TRANSLATE_NOOP("AppShell", "Scanner"));
        notifications_ = new IconCircleButton(0xE059, false, std::move(onNotifications), this);
        notifications_->setObjectName(QStringLiteral("appBarNotifications"));
        notifications_->setTip(QT_TRANSLATE_NOOP("AppShell", "Notifications"));
        auto* help = new IconCircleButton(0xE082, false, std::move(onHelp), this);
        help->setObjectName(QStringLiteral("appBarHelp"));
        help->setTip(QT_TRANSLATE_NOOP("AppShell", "Aide"));
        row->addWidget(menu_);
        row->addSpacing(8);
        row->addWidget(avatar_);
        row->addSpacing(10);
        row->addWidget(title_, 1);
        row->addWidget(scan);
        row->addSpacing(4);
        row->addWidget(notifications_);
        row->addSpacing(4);
        row->addWidget(help);
        badge_ = new UnreadBadge(this);
        badge_->setText({});
    }
    void setTitle(const QString& t) {
        fullTitle_ = t;
        title_->setToolTip(t);
        elide();
    }
    void setMenu(char32_t icon, const QString& tooltip) {
        menu_->setIcon(icon);
        menu_->setToolTip(tooltip);
    }
    void setUnread(int count) {
        badge_->setText(AppShell::badgeText(count));
        placeBadge();
    }
    void setLogoUrl(const std::optional<QString>& url) { avatar_->setLogoUrl(url); }
    void setTopInset(bool apply) {
        auto* row = static_cast<QHBoxLayout*>(layout());
        row->setContentsMargins(12, apply ? 12 : 6, 12, 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 255, static_cast<int>(255 * 0.95)));
        p.setPen(QPen(C::color(C::line), 1));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
    void resizeEvent(QResizeEvent*) override {
        elide();
        placeBadge();
    }

private:
    void elide() {
        title_->setText(
            QFontMetrics(title_->font()).elidedText(fullTitle_, Qt::ElideRight, std::max(0, title_->width())));
    }
    void placeBadge() {
        const QRect b = notifications_->geometry();
        badge_->move(b.right() - 2 - badge_->width() + 10, b.top() + 2 - 6);
        badge_->raise();
    }
    IconCircleButton* menu_;
    IconCircleButton* notifications_;
    EnterpriseHeaderAvatar* avatar_;
    QLabel* title_;
    UnreadBadge* badge_;
    QString fullTitle_;
};

class UnreadAlertsTopBanner : public QWidget {
public:
    UnreadAlertsTopBanner(std::function<void()> onView, std::function<void()> onDismiss, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("alertsBanner"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6 + 6, 12, 6);
        row->setSpacing(0);
        close_ = new QToolButton(this);
        close_->setObjectName(QStringLiteral("alertsBannerDismiss"));
        close_->setFont(corvantaIconFont(18));
        close_->setText(lucideGlyph(0xE1B2));
        close_->setMinimumSize(32, 32);
        close_->setCursor(Qt::PointingHandCursor);
        close_->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: none; }"));
        connect(close_, &QToolButton::clicked, this, [onDismiss] { onDismiss(); });
        auto* bell = new QLabel(lucideGlyph(0xE059), this);
        bell->setFont(corvantaIconFont(16));
        bell->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        message_ = new QPushButton(this);
        message_->setObjectName(QStringLiteral("alertsBannerMessage"));
        message_->setFlat(true);
        message_->setFont(corvantaBodyFont(13, QFont::DemiBold));
        message_->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; background: transparent; border: none; text-align: left; padding: 0; }"));
        message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        message_->setCursor(Qt::PointingHandCursor);
        connect(message_, &QPushButton::clicked, this, [onView] { onView(); });
        view_ = new QToolButton(this);
        view_->setObjectName(QStringLiteral("alertsBannerView"));
        view_->setFont(corvantaBodyFont(13, QFont::Bold));
        view_->setCursor(Qt::PointingHandCursor);
        view_->setStyleSheet(QStringLiteral("QToolButton { color: #A5B4FC; background: transparent; border: none; }"));
        connect(view_, &QToolButton::clicked, this, [onView] { onView(); });
        row->addWidget(close_);
        row->addSpacing(4);
        row->addWidget(bell);
        row->addSpacing(8);
        row->addWidget(message_, 1);
        row->addWidget(view_);
    }
    void setCount(int count) {
        count_ = count;
        retranslate();
    }
    void retranslate() {
        close_->setToolTip(QCoreApplication::translate("AppShell", "Masquer"));
        view_->setText(QCoreApplication::translate("AppShell", "Voir"));
        text_ = AppShell::alertsBannerText(count_);
        message_->setToolTip(text_);
        elide();
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), C::color(SC::alertsBanner));
    }
    void resizeEvent(QResizeEvent*) override { elide(); }

private:
    void elide() {
        message_->setText(QFontMetrics(message_->font()).elidedText(text_, Qt::ElideRight, std::max(0, message_->width() - 8)));
    }
    QToolButton* close_;
    QPushButton* message_;
    QToolButton* view_;
    int count_ = 0;
    QString text_;
};

class ModernBottomNav : public QWidget {
public:
    ModernBottomNav(std::function<void(int)> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("bottomNav"));
        setFixedHeight(64 + 8);
        anim_ = new QVariantAnimation(this);
        anim_->setDuration(220);
        anim_->setEasingCurve(QEasingCurve::OutCubic);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            highlight_ = v.toDouble();
            update();
        });
    }
    void setItems(const QList<AppBottomNavItem>& items, int current) {
        items_ = items;
        const int clamped = items.isEmpty() ? 0 : std::clamp(current, 0, static_cast<int>(items.size()) - 1);
        if (clamped != current_) {
            anim_->stop();
            anim_->setStartValue(highlight_);
            anim_->setEndValue(static_cast<double>(clamped));
            current_ = clamped;
            anim_->start();
        } else if (anim_->state() != QAbstractAnimation::Running) {
            highlight_ = clamped;
        }
        setVisible(!items.isEmpty());
        update();
    }
    int currentIndex() const { return current_; }
    QRect itemRect(int i) const {
        if (items_.isEmpty()) return {};
        const double w = width() / static_cast<double>(items_.size());
        return QRect(static_cast<int>(i * w), 0, static_cast<int>(w), height() - 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(C::color(C::line), 1));
        p.drawLine(0, 0, width(), 0);
        if (items_.isEmpty()) return;
        const double w = width() / static_cast<double>(items_.size());
        const QRectF pill(highlight_ * w + 6, 6, w - 12, height() - 8 - 12);
        p.setPen(Qt::NoPen);
        p.setBrush(C::withOpacity(C::indigo, 0.10));
        p.drawRoundedRect(pill, 16, 16);
        for (int i = 0; i < items_.size(); ++i) {
            const bool on = i == current_;
            const QColor color = on ? C::color(C::indigo) : C::color(C::slateLight);
            const QRectF cell(i * w, 8, w, height() - 16);
            paintCorvantaIcon(p, QRectF(cell.left(), cell.top() + 2, w, 26), items_[i].icon, 22, color);
            QFont f = corvantaBodyFont(11, on ? QFont::Bold : QFont::Medium);
            f.setPixelSize(11);
            p.setFont(f);
            p.setPen(color);
            p.drawText(QRectF(cell.left() + 2, cell.top() + 30, w - 4, 16), Qt::AlignCenter,
                       QFontMetrics(f).elidedText(items_[i].label, Qt::ElideRight, static_cast<int>(w - 4)));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (items_.isEmpty() || e->button() != Qt::LeftButton) return;
        const int i = static_cast<int>(e->position().x() / (width() / static_cast<double>(items_.size())));
        if (onTap_) onTap_(i);
    }

private:
    std::function<void(int)> onTap_;
    QList<AppBottomNavItem> items_;
    int current_ = 0;
    double highlight_ = 0;
    QVariantAnimation* anim_;
};
} // namespace

// ---------------------------------------------------------------- statics

int& AppShell::badgeRefreshIntervalMs() {
    static int ms = M::badgeRefreshMs;
    return ms;
}

QString AppShell::badgeText(int count) {
    if (count <= 0) return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QString AppShell::alertsBannerText(int count) {
    return QCoreApplication::translate("AppShell", "%n alerte(s) non lue(s)", nullptr, count);
}

// ---------------------------------------------------------------- shell

AppShell::AppShell(AppSection section, QWidget* child, SectionCallback onSelect, std::function<void()> onLogout,
                   QWidget* parent)
    : QWidget(parent), section_(section), child_(child), onSelect_(std::move(onSelect)),
      onLogout_(std::move(onLogout)) {
    setObjectName(QStringLiteral("appShell"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, C::color(C::pageBackground));
    setPalette(pal);
    buildChrome();
    applyLayoutMode(true);

    // The stored dismissal is read before the first unread refresh, so a
    // dismissed banner never flashes.
    loadBannerDismissState();
    loadSidebarState();
    refreshUnreadBadge();
    badgeTimer_ = new QTimer(this);
    badgeTimer_->setInterval(badgeRefreshIntervalMs());
    connect(badgeTimer_, &QTimer::timeout, this, &AppShell::refreshUnreadBadge);
    badgeTimer_->start();
}

AppShell::~AppShell() = default;

void AppShell::buildChrome() {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);

    sidebarBox_ = new QWidget(this);
    sidebarBox_->setObjectName(QStringLiteral("sidebarBox"));
    auto* sb = new QVBoxLayout(sidebarBox_);
    sb->setContentsMargins(0, 0, 0, 0);
    sidebar_ = new CorvantaAppDrawerPanel(section_, onSelect_, onLogout_, true, !sidebarExpanded_, sidebarBox_);
    sb->addWidget(sidebar_);
    sidebarBox_->setFixedWidth(sidebarExpanded_ ? M::sidebarExpanded : M::sidebarCollapsed);
    sidebarAnim_ = new QVariantAnimation(this);
    sidebarAnim_->setDuration(M::sidebarAnimationMs);
    sidebarAnim_->setEasingCurve(QEasingCurve::OutCubic);
    connect(sidebarAnim_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { sidebarBox_->setFixedWidth(v.toInt()); });
    row_->addWidget(sidebarBox_);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("shellMain"));
    mainColumn_ = new QVBoxLayout(main);
    mainColumn_->setContentsMargins(0, 0, 0, 0);
    mainColumn_->setSpacing(0);
    banner_ = new UnreadAlertsTopBanner([this] { openNotifications(); }, [this] { dismissAlertsBanner(); }, main);
    appBar_ = new ModernAppBar(
        [this] {
            if (expandedLayout_) toggleSidebar();
            else CorvantaAppDrawer::open(this, section_, onSelect_, onLogout_);
        },
        [this] { runScan(); }, [this] { openNotifications(); },
        [this] { ScreenRegistry::openIfInstalled(this, Routes::help, NoArg{}); },
        main);
    searchHost_ = new QWidget(main);
    searchHost_->setObjectName(QStringLiteral("dashboardSearch"));
    auto* searchBox = new QVBoxLayout(searchHost_);
    searchBox->setContentsMargins(20, 12, 20, 4);
    auto* searchBar = new CorvantaSearchBar(false, true, searchHost_);
    connect(searchBar, &CorvantaSearchBar::searchRequested, this,
            [this](const QString& query, bool scan, const std::optional<QString>& label, const std::optional<QString>& raw) {
                ScreenRegistry::open(this, Routes::globalSearch, SearchRequest{query, scan, label, raw});
            });
    connect(searchBar, &CorvantaSearchBar::scanRequested, this, [this](ScanCaptureMode mode) { ScanFlow::searchByScan(this, mode); });
    searchBox->addWidget(searchBar);
    bodyHost_ = new QWidget(main);
    bodyHost_->setObjectName(QStringLiteral("shellBody"));
    bodyLayout_ = new QVBoxLayout(bodyHost_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bottomNav_ = new ModernBottomNav([this](int i) { handleBottomNav(i); }, main);
    mainColumn_->addWidget(banner_);
    mainColumn_->addWidget(appBar_);
    mainColumn_->addWidget(searchHost_);
    mainColumn_->addWidget(bodyHost_, 1);
    mainColumn_->addWidget(bottomNav_);
    row_->addWidget(main, 1);
}

void AppShell::applyLayoutMode(bool force) {
    const bool expanded = AdaptiveLayout::isExpandedWidth(width());
    if (!force && layoutKnown_ && expanded == expandedLayout_) return;
    layoutKnown_ = true;
    expandedLayout_ = expanded;
    if (expanded) {
        if (auto* open = CorvantaAppDrawer::openIn(this)) open->close();
    }
    sidebarBox_->setVisible(expanded);
    placeChild();
    refreshChrome();
}

namespace {
// The till and the dashboard use the whole width of a wide window.
bool fullWidthSection(AppSection section) { return section == AppSection::pos || section == AppSection::dashboard; }
} // namespace

void AppShell::placeChild() {
    Parked kept = takeParked(child_);
    // The frames the page may sit in now: the current one (a layout change or
    // the same page for another section), the one it was parked in, the one it
    // was built in. It stays where it is when one of them fits, else it moves
    // once, straight to its new place.
    QWidget* old = frame_;
    const bool oldFullWidth = frameFullWidth_;
    frame_ = nullptr;
    if (old) bodyLayout_->removeWidget(old);
    QWidget* built = child_ && prepared_ && child_->parentWidget() == prepared_ ? prepared_.data() : nullptr;
    if (built) prepared_ = nullptr;
    if (child_) {
        if (expandedLayout_) {
            const bool fullWidth = fullWidthSection(section_);
            const auto holds = [&](QWidget* f, bool fw) { return f && fw == fullWidth && child_->parentWidget() == f; };
            if (holds(kept.frame, kept.fullWidth)) frame_ = kept.frame;
            else if (holds(built, preparedFullWidth_)) frame_ = built;
            else if (holds(old, oldFullWidth)) frame_ = old;
            if (frame_) static_cast<AdaptiveContentFrame*>(frame_)->adopt(child_);
            else frame_ = new AdaptiveContentFrame(child_, fullWidth, bodyHost_);
            frame_->setObjectName(QStringLiteral("contentFrame"));
            frameFullWidth_ = fullWidth;
            bodyLayout_->addWidget(frame_);
            frame_->show();
        } else {
            if (child_->parentWidget() != bodyHost_) child_->setParent(bodyHost_);
            bodyLayout_->removeWidget(child_); // already there after a section change alone: never twice
            bodyLayout_->addWidget(child_);
        }
        child_->show();
    }
    // The frames left empty go (the page has left them already).
    for (QWidget* f : {old, kept.frame.data(), built})
        if (f && f != frame_ && !(child_ && child_->parentWidget() == f)) delete f;
}

QWidget* AppShell::pageParent(AppSection section) {
    applyLayoutMode(); // a shell sized while hidden has had no resize event yet
    if (!expandedLayout_) return bodyHost_;
    const bool fullWidth = fullWidthSection(section);
    if (prepared_) {
        const bool empty = prepared_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
        if (empty && preparedFullWidth_ == fullWidth) return prepared_;
        if (empty) delete prepared_.data();
        prepared_ = nullptr;
    }
    // Hidden beside the page shown, at the size it will show at, so the new
    // page is laid out once.
    auto* frame = new AdaptiveContentFrame(nullptr, fullWidth, bodyHost_);
    frame->hide();
    frame->setGeometry(bodyHost_->rect());
    prepared_ = frame;
    preparedFullWidth_ = fullWidth;
    return frame;
}

void AppShell::parkChild() {
    std::erase_if(parked_, [](const Parked& p) { return !p.child; });
    if (!child_) return;
    QWidget* holder = frame_ ? frame_ : child_.data();
    bodyLayout_->removeWidget(holder);
    child_->hide();
    holder->hide();
    Parked parked{child_, frame_, frameFullWidth_, {}};
    // Its frame goes with the page when the home deletes it.
    if (frame_) parked.gone = connect(child_, &QObject::destroyed, frame_, &QObject::deleteLater);
    parked_.push_back(parked);
    frame_ = nullptr;
}

AppShell::Parked AppShell::takeParked(QWidget* child) {
    Parked found;
    for (auto it = parked_.begin(); it != parked_.end(); ++it)
        if (it->child == child) {
            found = *it;
            disconnect(found.gone);
            parked_.erase(it);
            break;
        }
    return found;
}

void AppShell::setContent(AppSection section, QWidget* child) {
    const bool sectionChanged = section != section_;
    section_ = section;
    if (child != child_) {
        parkChild();
        child_ = child;
        placeChild();
    } else if (sectionChanged) {
        placeChild();
    }
    if (auto* open = CorvantaAppDrawer::openIn(this)) open->panel()->setSection(section);
    sidebar_->setSection(section);
    refreshChrome();
}

QList<AppBottomNavItem> AppShell::bottomItems() const { return visibleBottomNavItems(AppLocalizations::current()); }

void AppShell::recomputeBottomIndex() { bottomIndex_ = bottomNavIndexForSection(section_, bottomItems()); }

bool AppShell::alertsBannerShown() const {
    return unreadCount_ > 0 && canAccessSection(AppSection::alerts) &&
           (!dismissedAlertsCount_ || *dismissedAlertsCount_ < unreadCount_);
}

void AppShell::refreshChrome() {
    const auto& api = ApiService::instance();
    const QString title = api.enterpriseName && !api.enterpriseName->isEmpty() ? *api.enterpriseName
                                                                                : QStringLiteral("Corvanta");
    auto* bar = static_cast<ModernAppBar*>(appBar_);
    bar->setTitle(title);
    bar->setLogoUrl(api.enterpriseLogoUrl);
    bar->setUnread(unreadCount_);
    if (expandedLayout_) {
        bar->setMenu(sidebarExpanded_ ? 0xE21C : 0xE12A,
                     sidebarExpanded_ ? QCoreApplication::translate("AppShell", "Réduire le menu") : QCoreApplication::translate("AppShell", "Afficher le menu"));
    } else {
        bar->setMenu(0xE115, QCoreApplication::translate("AppShell", "Menu"));
    }
    const bool showBanner = alertsBannerShown();
    auto* banner = static_cast<UnreadAlertsTopBanner*>(banner_);
    banner->setCount(unreadCount_);
    banner->setVisible(showBanner);
    bar->setTopInset(!showBanner);

    // The global search sits under the app bar on the dashboard only.
    searchHost_->setVisible(section_ == AppSection::dashboard);
    const int side = width() > 400 ? 20 : 16;
    searchHost_->layout()->setContentsMargins(side, 12, side, 4);

    recomputeBottomIndex();
    auto* nav = static_cast<ModernBottomNav*>(bottomNav_);
    nav->setItems(bottomItems(), bottomIndex_);
    nav->setVisible(!expandedLayout_ && !bottomItems().isEmpty());
}

void AppShell::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    applyLayoutMode();
    const int side = width() > 400 ? 20 : 16;
    searchHost_->layout()->setContentsMargins(side, 12, side, 4);
}

void AppShell::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        refreshChrome();
        static_cast<UnreadAlertsTopBanner*>(banner_)->retranslate();
    }
    QWidget::changeEvent(e);
}

void AppShell::refreshUnreadBadge() {
    ApiService::instance().refreshUnreadNotificationCount(this, [this](int count) {
        if (count != 0 || !dismissedAlertsCount_) {
            unreadCount_ = count;
        } else {
            Preferences::instance().remove(kBannerKey);
            unreadCount_ = 0;
            dismissedAlertsCount_.reset();
        }
        refreshChrome();
        emit unreadCountChanged(unreadCount_);
    });
}

void AppShell::dismissAlertsBanner() {
    Preferences::instance().setInt(kBannerKey, unreadCount_);
    dismissedAlertsCount_ = unreadCount_;
    refreshChrome();
}

void AppShell::loadBannerDismissState() {
    if (const auto v = Preferences::instance().getInt(kBannerKey)) dismissedAlertsCount_ = *v;
}

void AppShell::loadSidebarState() {
    const auto v = Preferences::instance().getBool(kSidebarKey);
    if (!v || *v == sidebarExpanded_) return;
    sidebarExpanded_ = *v;
    sidebar_->setCollapsed(!sidebarExpanded_);
    sidebarBox_->setFixedWidth(sidebarExpanded_ ? M::sidebarExpanded : M::sidebarCollapsed);
    refreshChrome();
}

void AppShell::toggleSidebar() {
    sidebarExpanded_ = !sidebarExpanded_;
    // The panel switches form at once; only the width animates.
    sidebar_->setCollapsed(!sidebarExpanded_);
    setSidebarWidthAnimated(sidebarExpanded_ ? M::sidebarExpanded : M::sidebarCollapsed);
    refreshChrome();
    Preferences::instance().setBool(kSidebarKey, sidebarExpanded_);
}

void AppShell::setSidebarWidthAnimated(int width) {
    sidebarAnim_->stop();
    sidebarAnim_->setStartValue(sidebarBox_->width());
    sidebarAnim_->setEndValue(width);
    sidebarAnim_->start();
}

void AppShell::openNotifications() {
    QPointer<AppShell> self(this);
    const bool opened = ScreenRegistry::openIfInstalled(this, Routes::notifications, NoArg{}, [self](std::optional<bool>) {
        if (self) self->refreshUnreadBadge();
    });
    if (!opened) refreshUnreadBadge();
}

void AppShell::runScan() {
    if (section_ == AppSection::pos && ScreenRegistry::openIfInstalled(this, Routes::posScan, NoArg{})) return;
    if (ScreenRegistry::openIfInstalled(this, Routes::generalScan, NoArg{})) return;
    ScanFlow::start(this);
}

void AppShell::handleBottomNav(int index) {
    const auto items = bottomItems();
    if (index < 0 || index >= items.size()) return;
    bottomIndex_ = index;
    static_cast<ModernBottomNav*>(bottomNav_)->setItems(items, index);
    if (onSelect_) onSelect_(items[index].section);
}
