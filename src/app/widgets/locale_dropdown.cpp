/*
 * Paints the locale selectors and runs the bottom sheet they share. A click on the dropdown or the
 * field calls showLocalePickerSheet, which builds one tile per locale option; a tapped tile
 * reports its code and then closes the route. The dropdown sends that code to LocaleController,
 * while the field passes it to its owner's callback. The dropdown's flag is drawn ahead on a
 * worker thread and kept until the glyph, pixel ratio or font changes, and painting waits for it
 * if it is not ready.
 */
#include "app/widgets/locale_dropdown.h"
#include "app/theme/accessible_names.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "core/locale/locale_flags.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QThreadPool>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QCoreApplication>
#include <memory>

namespace {
using C = CorvantaColors;
using K = CorvantaKitColors;

// Private use code points, which show a picture only in the icon font.
constexpr char32_t kChevron = 0xE06D;
constexpr char32_t kLanguages = 0xE0FE;
constexpr char32_t kClose = 0xE1B2;
constexpr char32_t kCheck = 0xE06C;

// Mixes each channel linearly, alpha included: t 0 gives a and t 1 gives b. An alpha of 1.0 mixed
// towards 0.4 at t 0.5 gives 0.7. Keep t within 0 to 1, because fromRgbF expects channels in that
// range.
QColor localeDropdownMix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}


// The font a flag is drawn in: the text's own font first (its metrics place
// the glyph as before), then the colour emoji fonts desktops ship. Without
// them, Qt looks for the flag through every fallback family of the text's
// font in turn, loading each, on the first paint of every size.
QFont flagFont(const QFont& text, int pixelSize) {
    QFont f = text;
    QStringList families = text.families();
    // With an empty list the emoji fonts would come first and set the metrics, so the text's own
    // family is put in front.
    if (families.isEmpty()) families << text.family();
    families << QStringLiteral("Noto Color Emoji") << QStringLiteral("Apple Color Emoji")
             << QStringLiteral("Segoe UI Emoji");
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    return f;
}

// Where the dropdown draws its flag, in its own coordinates.
constexpr QRectF kDropdownFlag(10, 2, 30, 32);

// The flag glyph centred in an image of the dropdown's flag box, as it was
// painted there, on a worker thread.
std::shared_future<QImage> drawFlagOnWorker(const QString& glyph, const QFont& text, qreal ratio) {
    // The thread pool takes a copyable function and a packaged_task can only be moved, so the task
    // sits behind a shared pointer. The font is built in the capture, on the calling thread, at 22
    // * 0.88 = 19.36, cut to 19 pixels.
    auto draw = std::make_shared<std::packaged_task<QImage()>>(
        [glyph, ratio, font = flagFont(text, static_cast<int>(22 * 0.88))] {
            const QSizeF size = kDropdownFlag.size();
            // The image is sized in device pixels: the 30 by 32 box at ratio 1.5 becomes 45 by 48.
            // Setting the ratio on the image lets the painter below keep working in the 30 by 32
            // coordinates. It is a QImage because a QPixmap belongs to the GUI thread.
            QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // A new QImage holds uninitialised pixels, so it has to be cleared before the glyph is
            // drawn.
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(font);
            p.setPen(C::color(C::ink));
            p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, glyph);
            return image;
        });
    // Shared because the picture is read again on each paint, while a plain future gives up its
    // value once.
    std::shared_future<QImage> picture = draw->get_future().share();
    // The copied pointer keeps the task alive after this function has returned.
    QThreadPool::globalInstance()->start([draw] { (*draw)(); });
    return picture;
}

void softShadow(QPainter& p, const QRectF& r, double radius, const QColor& color, double dy, double blur) {
    // A few widening translucent rounds stand in for a blurred shadow.
    const int steps = 4;
    // Goes from the widest round to the narrowest, each with a quarter of the alpha, so the
    // overlap is darkest near the middle. A blur of 16 grows the rectangle by 8, 6, 4 and 2
    // pixels. The corner radius grows by the same amount to keep the curves parallel. The painter
    // is left with no pen and the shadow brush, so callers set both afterwards.
    for (int i = steps; i >= 1; --i) {
        QColor c = color;
        c.setAlphaF(color.alphaF() / steps);
        const double grow = blur * i / (2.0 * steps);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(r.adjusted(-grow, -grow + dy, grow, grow + dy), radius + grow, radius + grow);
    }
}

// One locale row of the sheet, painted by hand apart from the flag badge, which is a child widget.
// The selection is fixed at construction, since a tap closes the sheet instead of moving the mark.
class LocaleSheetTile : public QWidget {
public:
    LocaleSheetTile(const UiLocaleOption& option, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), option_(option), selected_(selected), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("localeTile_") + option.code);
        setFixedHeight(68);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(option.label);
        badge_ = new FlagBadge(option.countryCode, 26, this);
        // A badge of size 26 is 34 pixels high, which puts it at y = (68 - 34) / 2 = 17.
        badge_->move(14, (68 - badge_->height()) / 2);
        // Clicks on the flag go straight to the tile, which handles them in its own coordinates.
        badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool selected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card is inset to leave room for the shadow, with more below than above because the
        // shadow is shifted down.
        const QRectF r = QRectF(rect()).adjusted(8, 4, -8, -6);
        if (selected_) {
            softShadow(p, r, 18, C::withOpacity(C::indigo, 0.10), 6, 16);
            p.setBrush(C::withOpacity(C::indigo, 0.06));
            p.setPen(QPen(C::withOpacity(C::indigo, 0.35), 1.5));
        } else {
            p.setBrush(C::color(C::pageBackground));
            p.setPen(QPen(C::withOpacity(C::line, 0.9), 1));
        }
        p.drawRoundedRect(r, 18, 18);
        // The badge is 36 pixels wide, so the text starts at 14 + 36 + 14 = 64 from the widget's
        // edge. In a tile 360 wide the label then runs from 64 to 304, and the circle starts at
        // 310. Changing the badge size or the circle means checking these sums again.
        const double textLeft = 14 + badge_->width() + 14;
        p.setPen(selected_ ? C::color(C::indigo) : C::color(C::ink));
        p.setFont(corvantaBodyFont(16, QFont::ExtraBold));
        p.drawText(QRectF(textLeft, r.top() + 10, r.width() - textLeft - 40, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   option_.label);
        p.setPen(C::color(C::slateLight));
        p.setFont(corvantaBodyFont(12, QFont::DemiBold));
        p.drawText(QRectF(textLeft, r.top() + 32, 120, 18), Qt::AlignLeft | Qt::AlignVCenter, option_.shortLabel);
        const QRectF circle(r.right() - 14 - 28, r.center().y() - 14, 28, 28);
        if (selected_) {
            QLinearGradient g(circle.topLeft(), circle.topRight());
            g.setColorAt(0, C::color(C::indigo));
            g.setColorAt(0.5, C::color(K::indigoSoft));
            g.setColorAt(1, QColor::fromRgba(0xFF8B5CF6));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(circle);
            paintCorvantaIcon(p, circle, kCheck, 15, Qt::white);
        } else {
            p.setBrush(Qt::white);
            p.setPen(QPen(C::color(C::line), 1.5));
            // Inset by half the pen width, so the outline stays within the same 28 pixel circle
            // that the selected state fills.
            p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap counts on release and inside the tile, so dragging off before letting go cancels
        // it. The callback comes last because it closes the sheet that owns this tile.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Other keys go to the base class, which leaves them unaccepted so that a parent widget
        // can handle them.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap_) onTap_();
        else QWidget::keyPressEvent(e);
    }

private:
    UiLocaleOption option_;
    bool selected_;
    std::function<void()> onTap_;
    FlagBadge* badge_;
};

// The content of the bottom sheet: a handle, a header with a close button, and the tiles. Its
// lambdas hold the route as a raw pointer, so the route must live for as long as the sheet can be
// clicked.
class LocalePickerSheet : public QWidget {
public:
    LocalePickerSheet(CorvantaModalRoute* route, const QString& current, std::function<void(const QString&)> onSelect)
        : QWidget(nullptr) {
        setObjectName(QStringLiteral("localeSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(12, 10, 12, 16);
        col->setSpacing(0);
        auto* handle = new QWidget(this);
        handle->setFixedSize(44, 5);
        handle->setStyleSheet(QStringLiteral("background: #E2E8F0; border-radius: 2px;"));
        col->addWidget(handle, 0, Qt::AlignHCenter);
        col->addSpacing(14);

        auto* header = new QHBoxLayout;
        header->setContentsMargins(8, 0, 8, 0);
        auto* badge = new QLabel(lucideGlyph(kLanguages), this);
        badge->setFixedSize(44, 44);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFont(corvantaIconFont(22));
        badge->setStyleSheet(QStringLiteral(
            "color: #4F46E5; border-radius: 14px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
            "stop:0 rgba(79,70,229,0.14), stop:1 rgba(124,58,237,0.10));"));
        auto* title = new QLabel(QCoreApplication::translate("LocaleDropdown", "Langue"), this);
        title->setObjectName(QStringLiteral("localeSheetTitle"));
        QFont tf = corvantaTitleFont(20, QFont::ExtraBold);
        tf.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        title->setFont(tf);
        title->setStyleSheet(QStringLiteral("color: #0F172A;"));
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("localeSheetClose"));
        close->setAccessibleName(AppLocalizations::of(close).kitClose());
        close->setText(lucideGlyph(kClose));
        close->setFont(corvantaIconFont(18));
        close->setFixedSize(36, 36);
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(
            QStringLiteral("QToolButton { color: #64748B; background: #F1F5F9; border: none; border-radius: 12px; }"));
        // Closes without a value and without calling onSelect, so the current locale stays as it
        // is.
        QObject::connect(close, &QToolButton::clicked, this, [route] { route->closeWithoutValue(); });
        header->addWidget(badge);
        header->addSpacing(12);
        // The title takes the spare width, which pushes the close button to the right edge.
        header->addWidget(title, 1);
        header->addWidget(close);
        col->addLayout(header);
        col->addSpacing(16);

        // Both sides are normalised before comparing, so two spellings that normalise alike still
        // match. If nothing matches, no tile is marked.
        const QString normalized = LocaleController::normalizeApiCode(current);
        for (const auto& option : LocaleController::options()) {
            const QString code = LocaleController::normalizeApiCode(option.code);
            // The choice is reported before the route closes, so the caller has already handled
            // the new code when its onClosed callback runs. The code passed on is the normalised
            // one, not the option's own spelling.
            auto* tile = new LocaleSheetTile(option, code == normalized, [route, onSelect, code] {
                if (onSelect) onSelect(code);
                route->close(code);
            }, this);
            col->addWidget(tile);
        }
    }
};
} // namespace

// ---------------------------------------------------------------- flag badge

FlagBadge::FlagBadge(const QString& countryCode, int size, QWidget* parent) : QWidget(parent), size_(size) {
    setObjectName(QStringLiteral("flagBadge"));
    // The frame is larger than the nominal size to fit the border and shadow: size 26 gives 36 by
    // 34. LocaleSheetTile places its text by this width.
    setFixedSize(size + 10, size + 8);
    setCountryCode(countryCode);
}

// Stores the finished glyph instead of the code, so painting needs no lookup.
void FlagBadge::setCountryCode(const QString& code) {
    glyph_ = localeFlagEmoji(code);
    update();
}

void FlagBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
    softShadow(p, r, 12, C::withOpacity(C::ink, 0.04), 2, 8);
    p.setBrush(Qt::white);
    p.setPen(QPen(C::withOpacity(C::line, 0.9), 1));
    p.drawRoundedRect(r, 12, 12);
    // The fraction is cut off, not rounded: size 26 gives 22.88 and so a 22 pixel font.
    p.setFont(flagFont(font(), static_cast<int>(size_ * 0.88)));
    p.setPen(C::color(C::ink));
    p.drawText(r, Qt::AlignCenter, glyph_);
}

// ---------------------------------------------------------------- sheet

CorvantaModalRoute* showLocalePickerSheet(QWidget* context, const QString& currentCode,
                                          std::function<void(const QString&)> onSelect,
                                          std::function<void()> onClosed) {
    // The type has to match the QString that the tiles pass to close. The value itself is dropped
    // in the last callback, because onSelect has delivered it by then, so onClosed cannot tell a
    // choice from a dismissal.
    return showCorvantaBottomSheet<QString>(
        context,
        [currentCode, onSelect](CorvantaModalRoute* route) {
            return new LocalePickerSheet(route, currentCode, onSelect);
        },
        [onClosed](std::optional<QString>) {
            if (onClosed) onClosed();
        });
}

// ---------------------------------------------------------------- dropdown

LocaleDropdown::LocaleDropdown(QWidget* parent) : QWidget(parent), anim_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("localeDropdown"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QCoreApplication::translate("LocaleDropdown", "Langue"));
    setAccessibleRole(this, QAccessible::ComboBox);
    anim_->setDuration(220);
    // look_ is the openness that paintEvent reads, from 0 when closed to 1 when open.
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        look_ = v.toDouble();
        update();
    });
    setFixedSize(sizeHint());
    // The bundled families are registered before any thread lays text out in them.
    registerCorvantaFonts();
    // Starting now gives the worker a lead on the first paint, which waits for whatever is left.
    drawFlagAhead();
}

LocaleDropdown::~LocaleDropdown() {
    // No drawing outlives the button (nor, so, the application's font database).
    if (flag_.picture.valid()) flag_.picture.wait();
}

// Starts a new drawing if there is none yet or if the glyph, pixel ratio or font differs from the
// stored one. Otherwise it costs a few comparisons, so calling it on each paint is cheap.
void LocaleDropdown::drawFlagAhead() {
    const UiLocaleOption option = LocaleController::optionForCode(LocaleController::instance().apiLocaleCode());
    const QString glyph = localeFlagEmoji(option.countryCode);
    const qreal ratio = devicePixelRatioF();
    if (!flag_.picture.valid() || flag_.glyph != glyph || flag_.ratio != ratio || flag_.font != font()) {
        // The old drawing is finished before its future is replaced. That leaves at most one
        // running per dropdown, and the destructor's single wait covers it.
        if (flag_.picture.valid()) flag_.picture.wait();
        flag_ = {glyph, ratio, font(), drawFlagOnWorker(glyph, font(), ratio)};
    }
}

// Blocks until the worker is done. The reference points into the shared state of the stored
// future, so use it before drawFlagAhead can replace that future.
const QImage& LocaleDropdown::flagPicture() {
    drawFlagAhead();
    return flag_.picture.get();
}

// Adds up to 102 by 40. The constructor fixes the widget to this size, and the offsets in
// paintEvent and kDropdownFlag are laid out for it.
QSize LocaleDropdown::sizeHint() const { return {10 + 32 + 6 + 22 + 4 + 16 + 12, 40}; }

void LocaleDropdown::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        // The translation made in the constructor is a plain string, so it has to be looked up
        // again in the new language.
        setAccessibleName(QCoreApplication::translate("LocaleDropdown", "Langue"));
        update();
    }
    QWidget::changeEvent(e);
}

// Animates from the present look instead of from an end point, so a change of direction halfway
// does not jump. Closing at 0.6 runs from 0.6 down to 0. The animation is stopped first so that
// its end points are not changed while it runs.
void LocaleDropdown::setOpen(bool open) {
    open_ = open;
    anim_->stop();
    anim_->setStartValue(look_);
    anim_->setEndValue(open ? 1.0 : 0.0);
    anim_->start();
}

void LocaleDropdown::openSheet() {
    // open_ stays true until the sheet reports that it has closed, so repeated clicks or key
    // presses do not stack up sheets.
    if (open_) return;
    setOpen(true);
    showLocalePickerSheet(
        this, LocaleController::instance().apiLocaleCode(),
        [](const QString& code) { LocaleController::instance().setFromApiCode(code); },
        [self = QPointer<LocaleDropdown>(this)] {
            // The pointer turns null if the dropdown is destroyed while the sheet is still up.
            if (self) self->setOpen(false);
        });
}

void LocaleDropdown::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) openSheet();
}

void LocaleDropdown::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Space || e->key() == Qt::Key_Enter) openSheet();
    else QWidget::keyPressEvent(e);
}

void LocaleDropdown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a box 94 by 32 at (4, 2), with the widest margin below, where the shadows fall.
    const QRectF r = QRectF(rect()).adjusted(4, 2, -4, -6);
    // The grey shadow widens from a blur of 10 to 20 as the sheet opens, while the indigo one
    // below fades in from nothing.
    softShadow(p, r, 14, C::withOpacity(C::ink, 0.05), 4, 10 + 10 * look_);
    if (look_ > 0) softShadow(p, r, 14, C::withOpacity(C::indigo, 0.14 * look_), 8, 24);
    p.setBrush(QColor(255, 255, 255, static_cast<int>(255 * 0.95)));
    p.setPen(QPen(localeDropdownMix(C::color(C::line), C::withOpacity(C::indigo, 0.4), look_), 1 + 0.5 * look_));
    p.drawRoundedRect(r, 14, 14);

    // The locale is read on each paint and not stored here, so a repaint is enough to show a new
    // choice.
    const UiLocaleOption option = LocaleController::optionForCode(LocaleController::instance().apiLocaleCode());
    // The flag, the short label and the chevron, in a row as wide as they need.
    p.drawImage(kDropdownFlag.topLeft(), flagPicture());
    QFont label = corvantaBodyFont(12, QFont::ExtraBold);
    label.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    p.setFont(label);
    p.setPen(C::color(K::slateDark));
    // The label spans x 42 to 66 and the chevron 66 to 84, after the flag, which ends at 40. These
    // offsets start from r.left(), which is 4, while the flag's are the widget's own.
    p.drawText(QRectF(r.left() + 38, r.top(), 24, r.height()), Qt::AlignCenter, option.shortLabel);
    paintCorvantaIcon(p, QRectF(r.left() + 62, r.top(), 18, r.height()), kChevron, 16,
          localeDropdownMix(C::color(C::slateLight), C::color(C::indigo), look_));
}

// ---------------------------------------------------------------- field

LocalePickerField::LocalePickerField(const QString& label, const QString& code,
                                     std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), label_(label), code_(code), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("localePickerField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Label line, gap and box: 18 + 8 + 52 = 78, the height that the fixed offsets in paintEvent
    // rely on.
    setMinimumHeight(18 + 8 + 52);
}

// Does not call onChanged_, so an owner can call it from that callback without starting a loop.
void LocalePickerField::setCode(const QString& code) {
    code_ = code;
    update();
}

// Gives the code of the option that paintEvent shows, which may differ from the stored code_.
QString LocalePickerField::shownCode() const { return LocaleController::optionForCode(code_).code; }

// The picked code goes to onChanged_ and code_ is left alone, so the field shows the choice once
// its owner calls setCode.
void LocalePickerField::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        showLocalePickerSheet(this, code_, onChanged_);
}

void LocalePickerField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(corvantaBodyFont(12, QFont::Bold));
    p.setPen(C::color(K::slateDark));
    p.drawText(QRectF(0, 0, width(), 18), Qt::AlignLeft | Qt::AlignVCenter, label_);
    // The half pixel offsets centre the 1 pixel pen on whole pixels, which keeps straight edges
    // sharp. The box runs from 26.5 to 77.5 and so fits the minimum height of 78.
    const QRectF box(0.5, 26.5, width() - 1, 51);
    p.setBrush(Qt::white);
    p.setPen(QPen(C::color(C::line), 1));
    p.drawRoundedRect(box, 14, 14);
    const UiLocaleOption option = LocaleController::optionForCode(code_);
    p.setFont(flagFont(font(), static_cast<int>(24 * 0.88)));
    p.setPen(C::color(C::ink));
    p.drawText(QRectF(box.left() + 10, box.top(), 34, box.height()), Qt::AlignCenter,
               localeFlagEmoji(option.countryCode));
    p.setFont(corvantaBodyFont(14, QFont::Bold));
    // The 70 pixels kept free on the right hold the short label and the chevron. In a field 300
    // wide the name runs from 52.5 to 229.5, the short label from 233.5 to 261.5 and the chevron
    // from 265.5 to 285.5.
    p.drawText(QRectF(box.left() + 52, box.top(), box.width() - 52 - 70, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, option.label);
    p.setFont(corvantaBodyFont(12, QFont::Bold));
    p.setPen(C::color(C::slateLight));
    p.drawText(QRectF(box.right() - 66, box.top(), 28, box.height()), Qt::AlignCenter, option.shortLabel);
    paintCorvantaIcon(p, QRectF(box.right() - 34, box.top(), 20, box.height()), kChevron, 18, C::color(C::slateLight));
}
