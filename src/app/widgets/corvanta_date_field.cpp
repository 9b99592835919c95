/*
 * Shows a stored ISO date as readable text and lets the user change it in a month calendar on a
 * bottom sheet. The field keeps its value as a string; a tap works out the selectable range and
 * opens the sheet, and the confirmed day comes back as yyyy-MM-dd. In the sheet, one widget owns
 * the selection and the displayed month and pushes both to the grid, title and confirm button
 * after a change. The grid decides nothing about the selection: it paints what it was given and
 * reports clicks and arrow keys through callbacks.
 */
#include "app/widgets/corvanta_date_field.h"

#include "app/theme/corvanta_fonts.h"
#include "app/widgets/layout_builders.h"
#include "core/locale/locale_controller.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <QCoreApplication>

namespace {
// Dates read in the interface language, as the user's own calendar writes them.
QLocale interfaceLocale() { return LocaleController::instance().locale(); }
QColor alpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}
} // namespace

// Tries the formats from the most to the least detailed: with milliseconds, plain ISO, then a bare
// date taken as local midnight. Blank or unreadable text gives nullopt, so callers choose their
// own fallback.
std::optional<QDateTime> corvantaParseIsoDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

// The lower bound is tested first, so a date before first gives first even if last is earlier
// still.
QDateTime corvantaClampDate(const QDateTime& d, const QDateTime& first, const QDateTime& last) {
    if (d < first) return first;
    if (d > last) return last;
    return d;
}

// Builds whole weeks starting on Monday, with nullopt for the blanks before day 1 and after the
// last day. A 31-day month starting on a Wednesday gets 2 leading blanks, reaches 33 cells and is
// padded to 35. DayGrid relies on the size being a multiple of 7 for its row count.
QList<std::optional<QDate>> corvantaDaysInMonth(const QDate& month) {
    QList<std::optional<QDate>> cells;
    const QDate first(month.year(), month.month(), 1);
    for (int i = 1; i < first.dayOfWeek(); ++i) cells << std::nullopt;
    // Stepping back one day from the 1st of the next month gives the month's length, leap years
    // included.
    const int days = first.addMonths(1).addDays(-1).day();
    for (int d = 1; d <= days; ++d) cells << QDate(month.year(), month.month(), d);
    while (cells.size() % 7) cells << std::nullopt;
    return cells;
}

// Compares calendar days only, both ends included: with first at 15:00 today, today can still be
// picked although its midnight lies before first.
bool corvantaDateSelectable(const QDate& day, const QDateTime& first, const QDateTime& last) {
    return !(day < first.date()) && !(day > last.date());
}

// Text that can't be parsed is shown unchanged rather than replaced by the hint, so a non-empty
// value stays visible.
QString corvantaDateDisplay(const QString& value, const QString& hint) {
    if (value.isEmpty()) return hint;
    const auto dt = corvantaParseIsoDate(value);
    if (!dt) return value;
    return interfaceLocale().toString(dt->date(), QLocale::LongFormat);
}

// Many languages write month names in lower case, so the first letter is raised for use as a
// title.
QString corvantaMonthTitle(const QDate& month) {
    QString s = interfaceLocale().toString(month, QStringLiteral("MMMM yyyy"));
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

// Days count from 1 for Monday to 7 for Sunday, as in QLocale and QDate, which matches the column
// order of corvantaDaysInMonth.
QString corvantaWeekdayShort(int day) {
    // The locale's own short name, as a capitalised column heading without its abbreviation dot.
    QString s = interfaceLocale().dayName(day, QLocale::ShortFormat);
    if (s.endsWith(u'.')) s.chop(1);
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

QString corvantaConfirmCaption(const QDate& day) {
    return QCoreApplication::translate("CorvantaDateField", "Confirmer · %1").arg(interfaceLocale().toString(day, QStringLiteral("d MMM yyyy")));
}

namespace {
// The month grid, painted in one widget; cells are squares 4 px apart.
class DayGrid : public QWidget {
public:
    DayGrid(QColor accent, QDateTime first, QDateTime last, QWidget* parent = nullptr)
        : QWidget(parent), accent_(accent), first_(first), last_(last) {
        setObjectName(QStringLiteral("dayGrid"));
        // Without a focus policy the grid would get no key presses, and the arrows would not move
        // the day.
        setFocusPolicy(Qt::StrongFocus);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The cells are square, so the height follows from the width; this flag makes layouts ask
        // heightForWidth.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        setCursor(Qt::PointingHandCursor);
    }
    // Both callbacks may stay empty; the event handlers test them before calling.
    std::function<void(QDate)> onPick;
    std::function<void(int)> onArrow;
    void setState(QDate month, QDate selected) {
        month_ = month;
        selected_ = selected;
        cells_ = corvantaDaysInMonth(month);
        // Months take different numbers of rows, so the layout has to ask for the height again,
        // not just repaint.
        updateGeometry();
        update();
    }
    // Cells repeat every c + 4 px, below the weekday header. At width 320, c is 296 / 7, about
    // 42.29, and index 9 is column 2, row 1: x 92, y 72, side 42 after truncation. Painting and
    // hit testing both use this, so they can't drift apart.
    QRect cellRect(int index) const {
        const double c = cell(width());
        const int col = index % 7, row = index / 7;
        return QRect(int(left(width()) + col * (c + 4)), int(kHeader + row * (c + 4)), int(c), int(c));
    }
    // Returns a null rectangle when the day isn't in the displayed month.
    QRect dayRect(QDate d) const {
        for (int i = 0; i < cells_.size(); ++i)
            if (cells_[i] && *cells_[i] == d) return cellRect(i);
        return {};
    }
    int cellCount() const { return int(cells_.size()); }
    bool hasHeightForWidth() const override { return true; }
    // There is one gap fewer than there are rows. Five rows at width 320 need 26 + 211.4 + 16,
    // rounded up to 254 so that the last row isn't cut.
    int heightForWidth(int w) const override {
        const int rows = int(cells_.size() / 7);
        return int(std::ceil(kHeader + rows * cell(w) + (rows - 1) * 4));
    }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    // Square cells; on a wide sheet they stop growing and the grid is centred.
    static constexpr int kHeader = 26;
    // With this cap the grid is at most 7 * 46 + 24 = 346 px wide; a 400 px widget leaves 27 px on
    // each side.
    static constexpr double kMaxCell = 46;
    // The 6 gaps of 4 px come off before dividing by 7. The lower clamp keeps a widget narrower
    // than 24 px from getting negative cells.
    static double cell(int w) { return std::clamp((w - 6 * 4) / 7.0, 0.0, kMaxCell); }
    static double left(int w) { return std::max(0.0, (w - (7 * cell(w) + 6 * 4)) / 2); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QDate today = QDate::currentDate();
        p.setFont(corvantaBodyFont(11, QFont::Bold));
        p.setPen(CorvantaColors::color(CorvantaColors::slateLight));
        const double c = cell(width());
        for (int i = 0; i < 7; ++i)
            p.drawText(QRectF(left(width()) + i * (c + 4), 0, c, kHeader - 6), Qt::AlignCenter, corvantaWeekdayShort(i + 1));
        p.setFont(corvantaBodyFont(13, QFont::Bold));
        for (int i = 0; i < cells_.size(); ++i) {
            if (!cells_[i]) continue;
            const QDate d = *cells_[i];
            const QRectF r = cellRect(i);
            const bool sel = d == selected_;
            const bool ok = corvantaDateSelectable(d, first_, last_);
            QPainterPath path;
            path.addRoundedRect(r, 10, 10);
            // Selection is tested before today, so a selected today gets the solid fill and not
            // the pale tint.
            if (sel) p.fillPath(path, accent_);
            else if (d == today) {
                p.fillPath(path, alpha(accent_, 0.12));
                p.setPen(QPen(alpha(accent_, 0.35), 1));
                p.drawPath(path);
            }
            // The ring marks the day the arrows will move from, and shows only while the grid has
            // focus and that day's month is displayed. Its 1 px inset keeps the 2 px stroke inside
            // the cell.
            if (hasFocus() && sel) {
                p.setPen(QPen(alpha(accent_.darker(140), 0.9), 2));
                p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 9, 9);
            }
            // Range comes before selection here: a day that can't be picked has pale text even
            // when it is selected.
            p.setPen(!ok ? CorvantaColors::color(CorvantaColors::slateLight)
                         : (sel ? QColor(Qt::white) : CorvantaColors::color(CorvantaColors::ink)));
            p.drawText(r, Qt::AlignCenter, QString::number(d.day()));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        for (int i = 0; i < cells_.size(); ++i) {
            if (!cells_[i] || !cellRect(i).contains(e->position().toPoint())) continue;
            // onPick ends in setState, which rebuilds cells_ while this loop is still running.
            // That works because a pick keeps the displayed month, so the indexes still stand for
            // the same days; a callback that changed the month here would break it.
            if (corvantaDateSelectable(*cells_[i], first_, last_) && onPick) onPick(*cells_[i]);
        }
    }
    // Up and down move by 7 days, keeping the weekday. The grid only reports the step; the sheet
    // decides whether the move is allowed.
    void keyPressEvent(QKeyEvent* e) override {
        int step = 0;
        if (e->key() == Qt::Key_Left) step = -1;
        else if (e->key() == Qt::Key_Right) step = 1;
        else if (e->key() == Qt::Key_Up) step = -7;
        else if (e->key() == Qt::Key_Down) step = 7;
        if (step && onArrow) {
            onArrow(step);
            e->accept();
            return;
        }
        // Other keys go to the base class, which leaves them unhandled so that parent widgets can
        // react.
        QWidget::keyPressEvent(e);
    }

private:
    QColor accent_;
    QDateTime first_, last_;
    QDate month_, selected_;
    QList<std::optional<QDate>> cells_;
};

// The picker's content and state.
class DatePickerSheet : public QWidget {
public:
    DatePickerSheet(CorvantaModalRoute* route, QColor accent, QDateTime first, QDateTime initial, QDateTime last,
                    const QString& title)
        : route_(route), accent_(accent), first_(first), last_(last) {
        setObjectName(QStringLiteral("datePickerSheet"));
        // The initial date may lie outside the range, so it is clamped before anything is
        // displayed.
        selected_ = corvantaClampDate(initial, first, last);
        focused_ = QDate(selected_.date().year(), selected_.date().month(), 1);

        auto* titleText = new CorvantaText(title, corvantaTitleFont(18, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
        titleText->setMaxLines(2);
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("datePickerClose"));
        QObject::connect(close, &QToolButton::clicked, this, [this] { route_->closeWithoutValue(); });

        auto* quick = rowLayout({}, 8);
        for (int n : {7, 14, 30}) {
            auto* chip = new CorvantaButton(QStringLiteral("+%1 j").arg(n), CorvantaButton::Look::tonal, accent);
            chip->setMetrics(36, 10, 12, QFont::Bold);
            chip->setObjectName(QStringLiteral("quick%1").arg(n));
            // Ignoring the caption widths and giving each chip the same stretch makes the three
            // equally wide.
            chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            QObject::connect(chip, &QPushButton::clicked, this, [this, n] { applyQuick(n); });
            quick->addWidget(chip, 1);
        }

        auto* prev = corvantaIconButton(0xE06E, 20, CorvantaColors::color(CorvantaColors::ink), 36,
                                        CorvantaColors::color(CorvantaKitColors::mist), 12);
        prev->setObjectName(QStringLiteral("prevMonth"));
        auto* next = corvantaIconButton(0xE06F, 20, CorvantaColors::color(CorvantaColors::ink), 36,
                                        CorvantaColors::color(CorvantaKitColors::mist), 12);
        next->setObjectName(QStringLiteral("nextMonth"));
        prev->setToolTip(QCoreApplication::translate("CorvantaDateField", "Mois précédent"));
        next->setToolTip(QCoreApplication::translate("CorvantaDateField", "Mois suivant"));
        QObject::connect(prev, &QToolButton::clicked, this, [this] { shiftMonth(-1); });
        QObject::connect(next, &QToolButton::clicked, this, [this] { shiftMonth(1); });
        month_ = new CorvantaText({}, corvantaTitleFont(16, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
        month_->setObjectName(QStringLiteral("monthLabel"));
        month_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

        grid_ = new DayGrid(accent, first, last);
        // The picked cell belongs to the displayed month, so focused_ needs no change.
        grid_->onPick = [this](QDate d) {
            selected_ = QDateTime(d, QTime(0, 0));
            refresh();
        };
        // A step out of the range is dropped and the selection stays put. Otherwise the displayed
        // month follows the day: down from 31 January selects 7 February and turns the page. It
        // also brings the view back after the user has paged away from the selection.
        grid_->onArrow = [this](int step) {
            const QDate d = selected_.date().addDays(step);
            if (!corvantaDateSelectable(d, first_, last_)) return;
            selected_ = QDateTime(d, QTime(0, 0));
            focused_ = QDate(d.year(), d.month(), 1);
            refresh();
        };
        confirm_ = new CorvantaButton({}, CorvantaButton::Look::filled, accent);
        confirm_->setMetrics(48, 14, 14, QFont::ExtraBold);
        confirm_->setObjectName(QStringLiteral("confirmDate"));
        // Sends selected_ as it stands: midnight after a pick in the grid, but with its time of
        // day if the initial date or a quick chip was kept.
        QObject::connect(confirm_, &QPushButton::clicked, this, [this] { route_->close(selected_); });

        setLayout(columnLayout(
            {corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), layoutSpace(12),
             rowLayout({layoutItem(titleText, 1, Qt::AlignVCenter), close}, 8), layoutSpace(12), quick, layoutSpace(14),
             rowLayout({prev, layoutItem(month_, 1), next}, 8), layoutSpace(12), grid_,
             layoutSpace(16), confirm_},
            0, {18, 10, 18, 18}));
        // Must come after month_, grid_ and confirm_ are created, since it writes to all three.
        refresh();
    }
    // Lets showCorvantaDatePicker give the grid the keyboard focus once the event loop runs.
    DayGrid* grid() const { return grid_; }

private:
    // Counts from now, not from the selected day, so pressing +7 twice doesn't add up to 14. A
    // result past the range lands on its nearest end.
    void applyQuick(int n) {
        selected_ = corvantaClampDate(QDateTime::currentDateTime().addDays(n), first_, last_);
        focused_ = QDate(selected_.date().year(), selected_.date().month(), 1);
        refresh();
    }
    // Turns the page without touching the selection. Paging isn't limited to the range; days
    // outside it are painted pale and ignore clicks.
    void shiftMonth(int n) {
        focused_ = focused_.addMonths(n);
        refresh();
    }
    // Every change to selected_ or focused_ must be followed by this call, or the title, grid and
    // confirm caption disagree.
    void refresh() {
        month_->setText(corvantaMonthTitle(focused_));
        grid_->setState(focused_, selected_.date());
        const QString caption = corvantaConfirmCaption(selected_.date());
        confirm_->setText(caption);
        confirm_->setProperty("caption", caption);
    }
    CorvantaModalRoute* route_;
    QColor accent_;
    QDateTime first_, last_, selected_;
    // The first day of the displayed month, independent of the selection. Staying on day 1 keeps
    // addMonths from having to shorten a date such as the 31st.
    QDate focused_;
    CorvantaText* month_;
    DayGrid* grid_;
    // Kept as CorvantaButton because its setText hides QPushButton's instead of overriding it;
    // through a base pointer the caption would bypass the literal text handling.
    CorvantaButton* confirm_;
};
} // namespace

CorvantaModalRoute* showCorvantaDatePicker(QWidget* context, QColor accent, const QDateTime& firstDate,
                                           const QDateTime& initialDate, const QDateTime& lastDate, const QString& title,
                                           std::function<void(std::optional<QDateTime>)> onResult) {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    o.sheetSurface = false;
    o.maxWidth = CorvantaKitMetrics::pickerSheetMaxWidth;
    // The builder captures its arguments by copy, so it doesn't depend on the caller's references
    // staying alive.
    return CorvantaModalRoute::open(
        context, o,
        [=](CorvantaModalRoute* route) -> QWidget* {
            auto* sheet = new DatePickerSheet(route, accent, firstDate, initialDate, lastDate, title);
            // Keyboard users start on the grid: arrows move the day, Tab reaches the button.
            QTimer::singleShot(0, sheet->grid(), [g = sheet->grid()] { g->setFocus(Qt::OtherFocusReason); });
            CorvantaDecoration deco = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::pickerCard);
            deco.withShadow(corvantaAlpha(CorvantaColors::ink, 0.18), 28, 8);
            return new KeyboardAdaptiveSheet(sheet, 0, 1.0,
                                             QMargins(CorvantaKitMetrics::pickerCardSide, CorvantaKitMetrics::pickerCardTop,
                                                      CorvantaKitMetrics::pickerCardSide, CorvantaKitMetrics::pickerCardSide),
                                             deco);
        },
        detail::typedCompletion<QDateTime>(std::move(onResult)));
}

// ---------------------------------------------------------------- field

CorvantaDateField::CorvantaDateField(const Look& look, const QString& value, std::function<void(QString)> onChanged,
                                     QWidget* parent)
    : QWidget(parent), look_(look), onChanged_(std::move(onChanged)) {
    auto* label = new CorvantaText(look.label, corvantaBodyFont(12, QFont::Bold), CorvantaColors::color(CorvantaColors::slate));
    QWidget* labelLine = label;
    if (look.required) {
        auto* star = new CorvantaText(QStringLiteral(" *"), corvantaBodyFont(12, QFont::Bold),
                                      CorvantaColors::color(CorvantaKitColors::requiredMark));
        // Wraps the row in a widget so that labelLine can be placed in the column the same way
        // with or without the star.
        labelLine = layoutHost(rowLayout({label, star, layoutStretch()}));
    }
    box_ = new CorvantaTapBox;
    box_->setObjectName(QStringLiteral("dateFieldBox"));
    box_->setTintColor(look.accentColor);
    auto* tile = new CorvantaBox(CorvantaDecoration::filled(alpha(look.accentColor, 0.10), 10));
    tile->setFixedSize(34, 34);
    attachLayout(tile, columnLayout({layoutItem(corvantaIcon(0xE063, 18, look.accentColor), 0, Qt::AlignCenter)}));
    text_ = new CorvantaText({}, corvantaBodyFont(13, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    text_->setObjectName(QStringLiteral("dateFieldText"));
    text_->setMaxLines(2);
    auto* clear = corvantaIconButton(0xE1B2, 16, CorvantaColors::color(CorvantaColors::slateLight), 28, Qt::transparent, 14);
    clear->setObjectName(QStringLiteral("dateFieldClear"));
    clear->setToolTip(QCoreApplication::translate("CorvantaDateField", "Effacer la date"));
    clear_ = clear;
    connect(clear, &QToolButton::clicked, this, [this] {
        if (!look_.enabled) return;
        // setValue doesn't notify, so the callback is called separately, with an empty string
        // meaning no date.
        setValue(QString());
        if (onChanged_) onChanged_(QString());
    });
    box_->setLayout(rowLayout({layoutItem(tile, 0, Qt::AlignVCenter), layoutItem(text_, 1, Qt::AlignVCenter),
                               layoutItem(clear, 0, Qt::AlignVCenter),
                               layoutItem(corvantaIcon(0xE06D, 20, CorvantaColors::color(CorvantaColors::slateLight)), 0,
                                          Qt::AlignVCenter)},
                              10, {12, 10, 12, 10}));
    box_->setMinimumHeight(50);
    connect(box_, &CorvantaTapBox::clicked, this, [this] { open(); });
    setLayout(columnLayout({labelLine, box_}, 6));
    // These two calls need text_, clear_ and box_ to exist, so they come last; setEnabledField
    // also gives the box its first decoration.
    setValue(value);
    setEnabledField(look.enabled);
}

// Updates the display without calling onChanged_, so an owner can set a value from its own handler
// without a loop. An empty value shows the hint in a lighter weight and colour and hides the clear
// button.
void CorvantaDateField::setValue(const QString& value) {
    value_ = value;
    text_->setText(corvantaDateDisplay(value, look_.hint));
    text_->setTextFont(corvantaBodyFont(13, value.isEmpty() ? QFont::Medium : QFont::Bold));
    text_->setColor(CorvantaColors::color(value.isEmpty() ? CorvantaColors::slateLight : CorvantaColors::ink));
    clear_->setVisible(look_.clearable && !value.isEmpty());
}

QString CorvantaDateField::shownText() const { return text_->text(); }

// The flag is stored before restyle, which reads it to choose the fill.
void CorvantaDateField::setEnabledField(bool enabled) {
    look_.enabled = enabled;
    box_->setTapEnabled(enabled);
    clear_->setEnabled(enabled);
    restyle();
}

void CorvantaDateField::restyle() {
    CorvantaDecoration d = CorvantaDecoration::filled(look_.enabled ? QColor(Qt::white) : CorvantaColors::color(CorvantaColors::pageBackground),
                                                      CorvantaKitRadii::field);
    d.withBorder(CorvantaColors::color(CorvantaColors::line), 1);
    box_->setDecoration(d);
}

// Takes the time as a parameter so that all defaults come from the same instant. With an empty
// value and no limits, 1 March 2024 gives 8 March as the initial date and a range up to 1 March
// 2026. An unreadable value starts at now; the sheet does the clamping.
CorvantaDateField::OpenPlan CorvantaDateField::planAt(const QDateTime& now) const {
    OpenPlan p;
    if (value_.isEmpty()) p.initial = now.addDays(7);
    else p.initial = corvantaParseIsoDate(value_).value_or(now);
    p.first = look_.firstDate.value_or(now);
    p.last = look_.lastDate.value_or(now.addDays(730));
    return p;
}

void CorvantaDateField::open() {
    if (!look_.enabled) return;
    const OpenPlan p = planAt(QDateTime::currentDateTime());
    // The field shows the picked date itself, so no owner can forget to.
    QPointer<CorvantaDateField> self(this);
    // The result arrives later, when the field may already be gone, so the callback holds a
    // QPointer and gives up if it is null.
    showCorvantaDatePicker(this, look_.accentColor, p.first, p.initial, p.last, look_.label,
                           [self](std::optional<QDateTime> d) {
                               if (!d || !self) return;
                               // Only the day is stored, without its time, in a form
                               // corvantaParseIsoDate reads back.
                               const QString v = d->date().toString(QStringLiteral("yyyy-MM-dd"));
                               self->setValue(v);
                               // Called after setValue, so the owner finds the field already
                               // showing the new date.
                               if (self->onChanged_) self->onChanged_(v);
                           });
}
