/*
 * Builds a titled card with a tone-coloured strip, a scrolling body and a row of buttons, and asks
 * yes/no questions with it. The dialog places its card by hand: heightForWidth reports the height
 * the content needs and resizeEvent sets the card's geometry from the same sums, so the two must
 * change together. A button click looks up the enclosing route and passes it to the action's
 * handler, which does the closing. Confirm dialogs are also recorded in a shared table that is
 * consulted before a new one opens.
 */
#include "app/widgets/corvanta_modern_dialog.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The strip is painted, not laid out, so the header adds its height to the top margin: 5 + 20 = 25
// px keeps the badge and title clear of it.
constexpr int kStrip = 5;
constexpr int kPad = 22;

// The card paints its tone strip itself so the strip follows the rounded top.
class DialogCard : public CorvantaBox {
public:
    DialogCard(const CorvantaGradient& tone, QWidget* parent) : CorvantaBox({}, parent), tone_(tone) {
        CorvantaDecoration d = CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::dialog);
        d.withShadow(corvantaAlpha(CorvantaColors::ink, 0.22), 40, 14);
        setDecoration(d);
        setObjectName(QStringLiteral("dialogCard"));
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        CorvantaBox::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Clips to the card's own corners; otherwise the square ends of the strip would stick out
        // past the rounded top.
        p.setClipPath(corvantaRoundedPath(QRectF(rect()), decoration().corners));
        CorvantaGradient g = tone_;
        // The direction is changed on a copy, so tone_ keeps the one it was given.
        g.direction = CorvantaGradient::Direction::leftToRight;
        const QRectF strip(0, 0, width(), kStrip);
        p.fillRect(strip, g.brushFor(strip));
    }

private:
    CorvantaGradient tone_;
};

// Climbs the parent chain starting at w itself and returns the nearest route, or null when w is
// not inside one. Action handlers can therefore receive null and have to check for it.
CorvantaModalRoute* routeOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* r = qobject_cast<CorvantaModalRoute*>(p)) return r;
    return nullptr;
}
} // namespace

QString toString(CorvantaDialogTone tone) {
    switch (tone) {
    case CorvantaDialogTone::info: return QStringLiteral("CorvantaDialogTone.info");
    case CorvantaDialogTone::success: return QStringLiteral("CorvantaDialogTone.success");
    case CorvantaDialogTone::warning: return QStringLiteral("CorvantaDialogTone.warning");
    case CorvantaDialogTone::danger: return QStringLiteral("CorvantaDialogTone.danger");
    }
    return {};
}

CorvantaGradient corvantaToneGradient(CorvantaDialogTone tone) {
    switch (tone) {
    case CorvantaDialogTone::info: return CorvantaGradient::indigo();
    case CorvantaDialogTone::success: return CorvantaGradient::of({CorvantaKitColors::emerald, CorvantaKitColors::emeraldDeep});
    case CorvantaDialogTone::warning: return CorvantaGradient::of({CorvantaKitColors::amber, CorvantaKitColors::orange});
    case CorvantaDialogTone::danger: return CorvantaGradient::of({CorvantaColors::danger, CorvantaKitColors::rose});
    }
    // Reached only with a value outside the four tones; it then falls back to the info look, as
    // corvantaToneIcon does.
    return CorvantaGradient::indigo();
}

char32_t corvantaToneIcon(CorvantaDialogTone tone) {
    switch (tone) {
    case CorvantaDialogTone::info: return 0xE0F9;
    case CorvantaDialogTone::success: return 0xE226;
    case CorvantaDialogTone::warning: return 0xE193;
    case CorvantaDialogTone::danger: return 0xE18E;
    }
    return 0xE0F9;
}

CorvantaModernDialog::CorvantaModernDialog(const QString& title, QWidget* content,
                                           const QList<CorvantaDialogAction>& actions, CorvantaDialogTone tone,
                                           char32_t icon, double maxWidth, QWidget* parent)
    : QWidget(parent), tone_(tone), icon_(icon ? icon : corvantaToneIcon(tone)), maxWidth_(maxWidth) {
    setObjectName(QStringLiteral("corvantaModernDialog"));
    const int inset = CorvantaKitMetrics::dialogWindowInset;
    // maxWidth is the card's width, while this widget also spans the free margin around it. With
    // an inset of 24, a 400 px card allows a widget of 448 px.
    setMaximumWidth(int(maxWidth) + 2 * inset);
    const CorvantaGradient gradient = corvantaToneGradient(tone);
    card_ = new DialogCard(gradient, this);

    auto* badge = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, 16).withGradient(gradient));
    badge->setObjectName(QStringLiteral("dialogBadge"));
    badge->setFixedSize(48, 48);
    badge->setProperty("glyph", uint(icon_));
    attachLayout(badge, columnLayout({layoutItem(corvantaIcon(icon_, 22, Qt::white), 0, Qt::AlignCenter)}));
    auto* titleText = new CorvantaText(title, corvantaTitleFont(20, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    titleText->setObjectName(QStringLiteral("dialogTitle"));
    titleText->setLineHeight(1.25);
    header_ = layoutHost(rowLayout({layoutItem(badge, 0, Qt::AlignTop), layoutItem(titleText, 1, Qt::AlignTop)}, 14,
                                   {kPad, kStrip + 20, kPad, 0}));

    // The body takes only the height left under the cap; only it scrolls.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("dialogBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    corvantaStyleScrollBars(scroll);
    bodyInner_ = new QWidget;
    bodyInner_->setAutoFillBackground(false);
    bodyInner_->setFont(corvantaBodyFont(14));
    QPalette pal = bodyInner_->palette();
    pal.setColor(QPalette::WindowText, CorvantaColors::color(CorvantaColors::slate));
    bodyInner_->setPalette(pal);
    auto* bodyCol = columnLayout({}, 0, {kPad, 14, kPad, 4});
    // The column has no widget yet; setLayout below moves content under bodyInner_, so from then
    // on the dialog owns it.
    if (content) bodyCol->addWidget(content);
    bodyInner_->setLayout(bodyCol);
    scroll->setWidget(bodyInner_);
    bodyInner_->setAutoFillBackground(false); // setWidget turned it on
    body_ = scroll;
    // The body gets the height its text needs, not a scroll area's own least
    // height (which took it from the icon and the buttons); a dialog without
    // a message has no body at all.
    scroll->setMinimumHeight(1);
    if (!content) scroll->hide();

    auto* col = columnLayout({header_, layoutItem(scroll, 1)}, 0);
    if (!actions.isEmpty()) {
        auto* row = rowLayout({}, 10, {kPad, 16, kPad, kPad});
        for (int i = 0; i < actions.size(); ++i) {
            const CorvantaDialogAction& a = actions[i];
            // A destructive action is filled even when it is not marked primary, and its danger
            // colour wins over indigo.
            const bool filled = a.primary || a.destructive;
            const QColor accent = CorvantaColors::color(a.destructive ? CorvantaColors::danger : CorvantaColors::indigo);
            auto* b = new CorvantaButton(a.label, filled ? CorvantaButton::Look::filled : CorvantaButton::Look::outlined,
                                         filled ? accent : CorvantaColors::color(CorvantaKitColors::slateDark));
            b->setMetrics(46, 14, 14, filled ? QFont::Bold : QFont::DemiBold);
            b->setObjectName(QStringLiteral("dialogAction%1").arg(i));
            // Ignoring the width hint, together with the equal stretch below, gives the buttons
            // equal widths whatever the length of their labels.
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            // Copied because the click comes long after the constructor, when the caller's action
            // list may be gone.
            auto handler = a.onPressed;
            connect(b, &QPushButton::clicked, this, [this, handler] {
                // The route is looked up at click time: the dialog may be built without a parent
                // and placed inside its route later.
                if (handler) handler(routeOf(this));
            });
            row->addWidget(b, 1);
            buttons_ << b;
        }
        actionsRow_ = layoutHost(row);
        col->addWidget(actionsRow_);
    } else {
        // Without buttons the card still needs its bottom padding; naturalCardHeight adds the same
        // kPad in that case.
        col->addSpacing(kPad);
    }
    card_->setLayout(col);
}

// A dialog that is its own window has no host to measure, so 10000 stands in and the height cap
// has practically no effect.
double CorvantaModernDialog::windowHeight() const { return window() && window() != this ? window()->height() : 10000; }

// Sums the heights of header, body and actions at card width cw, with no cap applied. It measures
// bodyInner_ rather than the scroll area, because the text's full height is wanted and not the
// viewport's.
int CorvantaModernDialog::naturalCardHeight(int cw) const {
    const int headerH = layoutHeightFor(header_->layout(), cw);
    // isHidden reports the explicit hide() done when there is no content. A test on isVisible
    // would also drop the body before the dialog is first shown.
    const int bodyH = body_->isHidden() ? 0 : layoutHeightFor(bodyInner_->layout(), cw);
    const int actionsH = actionsRow_ ? layoutHeightFor(actionsRow_->layout(), cw) : kPad;
    return headerH + bodyH + actionsH;
}

// Card height limited to a share of the window, plus the margins. With maxWidth 400 and an inset
// of 24, w = 360 gives a card 312 wide, w = 600 gives 400, and a w below 48 gives 0 rather than a
// negative width.
int CorvantaModernDialog::heightForWidth(int w) const {
    const int inset = CorvantaKitMetrics::dialogWindowInset;
    const int cw = std::min(int(maxWidth_), std::max(0, w - 2 * inset));
    const int cap = int(windowHeight() * CorvantaKitMetrics::dialogMaxHeightFactor);
    return std::min(naturalCardHeight(cw), cap) + 2 * inset;
}

bool CorvantaModernDialog::event(QEvent* e) {
    // The card is not in a layout of this widget, so a change in its needs arrives here as a
    // LayoutRequest. Passing it on makes the surrounding layout ask for the height again.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(e);
}

void CorvantaModernDialog::resizeEvent(QResizeEvent*) {
    const int inset = CorvantaKitMetrics::dialogWindowInset;
    const int cw = std::min(int(maxWidth_), std::max(0, width() - 2 * inset));
    // The height really granted may be less than heightForWidth asked for, so the cap is the
    // smaller of the two limits. When it cuts the card, the scrolling body gives up the height.
    const int cap = std::min(int(windowHeight() * CorvantaKitMetrics::dialogMaxHeightFactor), height() - 2 * inset);
    const int ch = std::max(0, std::min(naturalCardHeight(cw), cap));
    // Centres the card in both directions: at width 600 a 400 px card starts at x = 100.
    card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
}

namespace {
// The questions open now, by the widget that asked and the question's title:
// a second press of what asked (a double click, a key held down, a press the
// barrier did not catch) brings its question forward instead of stacking a
// second one, whose "yes" would run the deed twice.
struct OpenQuestion {
    QPointer<QWidget> asker; // a widget born at a dead one's address asks anew
    QPointer<CorvantaModalRoute> route;
};
QHash<QPair<const QWidget*, QString>, OpenQuestion>& openQuestions() {
    static QHash<QPair<const QWidget*, QString>, OpenQuestion> open;
    return open;
}

// Drops stale entries before looking up: those whose asker or route has been destroyed and those
// whose route has finished. What is found is therefore still open. The key includes the title, so
// one widget may have two different questions open at once.
CorvantaModalRoute* questionOpenFrom(const QWidget* context, const QString& title) {
    auto& open = openQuestions();
    for (auto it = open.begin(); it != open.end();)
        it = (!it->asker || !it->route || it->route->isFinished()) ? open.erase(it) : std::next(it);
    const auto it = open.constFind({context, title});
    return it == open.cend() ? nullptr : it->route.data();
}

void bringForward(CorvantaModalRoute* route) {
    route->raise();
    if (QWidget* window = route->window()) {
        window->raise();
        window->activateWindow();
    }
    // Focus already inside the question stays where the user put it. Otherwise it goes to the
    // button that answers no, found by the object name showCorvantaConfirmDialog gives it.
    const QWidget* focused = route->window() ? route->window()->focusWidget() : nullptr;
    if (!focused || !route->isAncestorOf(focused)) {
        if (auto* cancel = route->findChild<QWidget*>(QStringLiteral("cancelButton"))) cancel->setFocus(Qt::OtherFocusReason);
    }
}
} // namespace

CorvantaModalRoute* showCorvantaConfirmDialog(QWidget* context, const QString& title, const QString& confirmLabel,
                                              std::function<void(std::optional<bool>)> onResult,
                                              const CorvantaConfirmOptions& o) {
    if (CorvantaModalRoute* asked = questionOpenFrom(context, title)) {
        bringForward(asked);
        return asked;
    }
    const QString cancel = o.cancelLabel.isEmpty() ? AppLocalizations::of(context).kitCancel() : o.cancelLabel;
    // The destructive flag overrides whatever tone the options carry.
    const CorvantaDialogTone tone = o.destructive ? CorvantaDialogTone::danger : o.tone;
    // Stays null for an empty message, which makes the dialog hide its body.
    QWidget* body = nullptr;
    if (!o.message.isEmpty()) {
        auto* t = new CorvantaText(o.message, corvantaBodyFont(14), CorvantaColors::color(CorvantaColors::slate));
        t->setLineHeight(1.55);
        t->setObjectName(QStringLiteral("dialogMessage"));
        body = t;
    }
    // The order matters: cancel comes first and confirm second, and the naming below relies on
    // those positions.
    QList<CorvantaDialogAction> actions{
        {cancel, [](CorvantaModalRoute* r) { if (r) r->close(false); }, false, false},
        {confirmLabel, [](CorvantaModalRoute* r) { if (r) r->close(true); }, true, o.destructive},
    };
    auto* route = showCorvantaModernDialog<bool>(context, title, body, actions, o.icon, std::move(onResult), 400, tone);
    if (route && route->content()) {
        // The static cast holds because showCorvantaModernDialog's builder returns a
        // CorvantaModernDialog; a change there must be matched here.
        auto* d = static_cast<CorvantaModernDialog*>(route->content());
        const auto buttons = d->actionButtons();
        if (buttons.size() == 2) {
            buttons[0]->setObjectName(QStringLiteral("cancelButton"));
            buttons[1]->setObjectName(QStringLiteral("confirmButton"));
        }
    }
    // Without a context there is no asker to track, so such a question is not recorded and asking
    // again opens another.
    if (route && context) openQuestions().insert({context, title}, OpenQuestion{context, route});
    return route;
}

CorvantaModalRoute* confirmCorvantaLogout(QWidget* context, std::function<void(bool)> onResult) {
    const AppLocalizations& l = AppLocalizations::of(context);
    CorvantaConfirmOptions o;
    o.message = l.kitLogoutMessage();
    o.destructive = true;
    o.icon = 0xE10E;
    // Shares the one-question rule: a second call from the same context while the question is open
    // returns the open route and drops its own onResult.
    return showCorvantaConfirmDialog(context, l.kitLogoutTitle(), l.kitLogoutConfirm(),
                                     [onResult = std::move(onResult)](std::optional<bool> r) {
                                         // Dismissing the dialog gives no value, which counts as
                                         // not confirmed.
                                         if (onResult) onResult(r.value_or(false));
                                     },
                                     o);
}
