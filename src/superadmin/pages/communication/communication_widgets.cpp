/*
 * Provides the desk's own widgets and small helpers: a chip row, a sheet frame with a fixed header
 * and foot around a scrolling body, styled labels and buttons, snacks and a confirm dialog. The
 * chip row keeps no selection logic of its own: the owner passes the chips with their state, hears
 * `tapped`, and passes a new list to change the look. commOpenWithOptions opens a form sheet at
 * once and, when the options are not held yet, shows a loading state until they arrive and the
 * real content can be built.
 */
#include "superadmin/pages/communication/communication_widgets.h"

#include "app/kit/load_state.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

CommChipRow::CommChipRow(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {
    setObjectName(name);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed height with the vertical bar off makes the row scroll sideways when the chips are
    // wider than the sheet, instead of wrapping.
    scroll->setFixedHeight(44);
    auto* host = new QWidget;
    row_ = new QHBoxLayout(host);
    row_->setContentsMargins(0, CorvantaSpace::xxs, 0, CorvantaSpace::xxs);
    row_->setSpacing(CorvantaSpace::s);
    row_->addStretch();
    scroll->setWidget(host);
    outer->addWidget(scroll);
}

// Rebuilds the whole row at each call. The old buttons go first, together with the gaps and the
// trailing stretch, which is added again at the end to keep the chips packed to the left.
void CommChipRow::setChips(const QList<Chip>& chips) {
    commClearLayout(row_);
    // The list holds bare pointers to buttons that commClearLayout has just scheduled for
    // deletion, so it has to be emptied before it is filled again.
    buttons_.clear();
    for (const Chip& c : chips) {
        // This value marks a gap between groups, not a choice: it adds space and no button, and so
        // does not count for the visibility test at the end.
        if (c.value == QStringLiteral("\x1f")) {
            row_->addSpacing(CorvantaSpace::mdPlus);
            continue;
        }
        auto* b = new QPushButton((c.selected ? QStringLiteral("✓ ") : QString()) + c.label, row_->parentWidget());
        // An empty value gets the suffix "_all", so that chip still has a distinct name: row "x"
        // gives "x_all".
        b->setObjectName(name_ + u'_' + (c.value.isEmpty() ? QStringLiteral("all") : c.value));
        b->setCheckable(true);
        b->setChecked(c.selected);
        b->setCursor(Qt::PointingHandCursor);
        // The ✓ and the colours follow `selected` as passed in, so a tap alone does not move them;
        // that takes another setChips call. `selected` is tested ahead of `outlined`, so a
        // selected outlined chip loses its dashed border.
        b->setStyleSheet(CorvantaStyle::themed(c.selected ? QStringLiteral("QPushButton{background:@violet600/30;color:@violet700;border:1px solid @accentAlt;"
                                                     "border-radius:14px;padding:@space.xs @space.md;font-weight:700;font-size:@caption}")
                         : c.outlined ? QStringLiteral("QPushButton{background:transparent;color:@textBody;border:1px dashed @textSubtle;"
                                                       "border-radius:14px;padding:@space.xs @space.md;font-weight:600;font-size:@caption}")
                                      : QStringLiteral("QPushButton{background:@surfaceCard;color:@textBody;border:1px solid @borderSubtle;"
                                                       "border-radius:14px;padding:@space.xs @space.md;font-weight:600;font-size:@caption}")));
        const QString value = c.value;
        connect(b, &QPushButton::clicked, this, [this, value] { emit tapped(value); });
        row_->addWidget(b);
        buttons_ << b;
    }
    row_->addStretch();
    // A list that is empty or holds only gaps hides the whole row, so it leaves no 44-pixel blank
    // in the layout.
    setVisible(!buttons_.isEmpty());
}

// Callers fill `body_` and `bottom_` after construction. Child names derive from `name` ("x" gives
// "xHeader", "xTitle", "xClose", "xScroll"), so two frames under one parent need different names
// to be found apart.
CommSheetFrame::CommSheetFrame(CorvantaModalRoute* route, const QString& name, const QString& title, const QString& subtitle,
                               QWidget* parent)
    : QWidget(parent), route_(route) {
    setObjectName(name);
    setMinimumHeight(560);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    header_ = new QWidget(this);
    header_->setObjectName(name + QStringLiteral("Header"));
    auto* hl = new QHBoxLayout(header_);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    auto* texts = new QVBoxLayout;
    title_ = new QLabel(title, header_);
    title_->setObjectName(name + QStringLiteral("Title"));
    title_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-size:@font.figure;font-weight:800;color:@textPrimary")));
    texts->addWidget(title_);
    if (!subtitle.isEmpty()) texts->addWidget(commMuted(subtitle, header_));
    hl->addLayout(texts, 1);
    auto* close = new QToolButton(header_);
    close->setObjectName(name + QStringLiteral("Close"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Fermer"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        // The lock is read at each press, so a route locked while the sheet is open refuses the ✕
        // until it is unlocked. Closing here hands back no value, which `done` callbacks can tell
        // from true or false.
        if (route_ && !route_->isCloseLocked()) route_->closeWithoutValue();
    });
    hl->addWidget(close, 0, Qt::AlignTop);
    col->addWidget(header_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::s, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    body_->setSpacing(CorvantaSpace::smPlus);
    scroll->setWidget(content);
    // The stretch of 1 gives the spare height to the scrolling body; the header and the foot keep
    // their own height and stay in view.
    col->addWidget(scroll, 1);
    auto* bottomHost = new QWidget(this);
    bottom_ = new QVBoxLayout(bottomHost);
    bottom_->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::sm, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    col->addWidget(bottomHost);
}

void CommSheetFrame::setTitle(const QString& title) { title_->setText(title); }

// Works for nested layouts too, by calling itself on an inner layout before that layout is
// deleted. The loop ends when takeAt returns null, so an empty layout is fine; the layout passed
// in survives and can be filled again.
void commClearLayout(QLayout* layout) {
    while (QLayoutItem* it = layout->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            // Detaching takes the widget out of its old parent at once, so a replacement with the
            // same object name is the one findChild returns. The deletion itself is deferred
            // because the widget may be the very button whose click led to this call.
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* inner = it->layout()) {
            commClearLayout(inner);
        }
        // takeAt hands the item over to the caller, so it must be deleted here; for a spacer this
        // is the only clean-up needed.
        delete it;
    }
}

QLabel* commHeading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;color:@indigo900;margin-top:@space.s")));
    return l;
}

QLabel* commMuted(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@textMuted;font-size:@caption")));
    return l;
}

// `accent` is put into the style text as it stands, so it has to be something a style sheet
// accepts as a colour; an empty one means the theme's accent. The outlined form uses it for both
// text and border, the filled one for the background.
QPushButton* commButton(const QString& text, const QString& name, QWidget* parent, const QString& accent, bool outlined) {
    const QString color = accent.isEmpty() ? QColor(CorvantaRole::accent).name() : accent;
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    b->setStyleSheet(CorvantaStyle::themed(outlined ? QStringLiteral("QPushButton{background:@surfaceCard;color:%1;border:1px solid %1;border-radius:12px;"
                                               "padding:@space.s @space.mdPlus;font-weight:700}QPushButton:disabled{color:@textSubtle;border-color:@slate300}")
                                    .arg(color)
                              : QStringLiteral("QPushButton{background:%1;color:@textOnAccent;border:none;border-radius:12px;padding:@space.s @space.mdPlus;"
                                               "font-weight:700}QPushButton:disabled{background:@slate300}")
                                    .arg(color)));
    return b;
}

void commSnackError(QWidget* context, const QString& text) {
    CorvantaSnackBar::show(context, text, {CorvantaSnackBar::standardDurationMs, QColor(CorvantaRole::snackError)});
}
void commSnackSuccess(QWidget* context, const QString& text) {
    CorvantaSnackBar::show(context, text, {CorvantaSnackBar::standardDurationMs, QColor(CorvantaRole::markSuccess)});
}
void commSnack(QWidget* context, const QString& text) { CorvantaSnackBar::show(context, text); }

void commConfirm(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel, bool destructive,
                 std::function<void(bool)> done) {
    CorvantaConfirmOptions o;
    o.message = text;
    o.cancelLabel = QStringLiteral("Annuler");
    o.destructive = destructive;
    // `done` gets false both for a refusal and for a dialog closed without an answer, so callers
    // cannot tell the two apart.
    showCorvantaConfirmDialog(context, title, confirmLabel, [done = std::move(done)](std::optional<bool> yes) {
        done(yes.value_or(false));
    }, o);
}

CorvantaModalRoute* commOpenWithOptions(QWidget* from, const QString& name, const std::optional<QJsonObject>& held,
                                        std::function<void(QObject* receiver, std::function<void(QJsonObject)> got)> fetch,
                                        std::function<QWidget*(CorvantaModalRoute* route, const QJsonObject& options)> build,
                                        std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(
        from, Sheet::Kind::form, 680,
        [name, held, fetch, build](CorvantaModalRoute* route) -> QWidget* {
            // With options in hand the built widget is itself the sheet's content; there is no
            // host around it and no loading state.
            if (held) return build(route, *held);
            auto* host = new QWidget;
            host->setMinimumHeight(560); // the height of the sheet it stands for
            auto* col = new QVBoxLayout(host);
            col->setContentsMargins(0, 0, 0, 0);
            auto* state = new LoadStateView(name, host);
            state->showLoading();
            col->addWidget(state);
            QPointer<QWidget> alive(host);
            QPointer<CorvantaModalRoute> r(route);
            fetch(host, [alive, r, state, col, build](QJsonObject options) {
                // `state` and `col` are captured as bare pointers but belong to `host`, so this
                // test is what makes the lines after it valid when the sheet was closed during the
                // fetch.
                if (!alive || !r) return;
                // Hidden first because deleteLater acts only once control is back in the event
                // loop; until then the loading view would share the column with the new content.
                state->hide();
                state->deleteLater();
                col->addWidget(build(r, options));
            });
            return host;
        },
        std::move(done));
}
