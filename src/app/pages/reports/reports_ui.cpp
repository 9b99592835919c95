/*
 * Builds the widgets of a reports screen and the small pure functions behind them. File-local
 * helpers turn colours into style sheet text and make labels and icons; the card, tile and strip
 * builders assemble these into parentless widgets that the caller must place in a layout or own.
 * The banner is created with blank chips and filled later through setState, while the period chips
 * and cards take their content once and are rebuilt to change. User actions leave through
 * callbacks, except in the tab bar, which emits a signal. Tap callbacks on cards and period chips
 * are queued, so the handler may destroy the widget that was clicked.
 */
#include "app/pages/reports/reports_ui.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/products/products_format.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// Drops the alpha channel and gives "#rrggbb", so a translucent colour passed here comes out
// opaque. Use reportsTint when transparency matters.
QString reportsHex(QRgb c) { return QColor::fromRgba(c).name(); }
// Replaces the colour's own alpha with a (0 to 1) rather than multiplying it. The result is
// "#aarrggbb", the alpha-first order that Qt style sheets read: a = 0.15 gives alpha 38, so the
// text starts "#26".
QString reportsTint(QRgb c, double a) {
    QColor q = QColor::fromRgba(c);
    q.setAlphaF(float(a));
    return q.name(QColor::HexArgb);
}
// The colour is written with its alpha, so translucent whites keep their strength. The style is a
// bare list of declarations with no selector, which lets a caller append more of them to it. A
// label's own style sheet also wins over rules inherited from its parents, such as the banner's
// QLabel rule.
QLabel* reportsLabel(const QString& text, int px, QFont::Weight w, QRgb color, bool title = false) {
    auto* l = new QLabel(text);
    l->setFont(title ? corvantaTitleFont(px, w) : corvantaBodyFont(px, w));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(QColor::fromRgba(color).name(QColor::HexArgb)));
    return l;
}
// The background is pasted into the style sheet as it stands, so it must already be a finished
// colour: a tint, "transparent", or a theme token passed through CorvantaStyle::themed first.
QLabel* reportsIcon(char32_t icon, int box, int px, QRgb color, const QString& background) {
    auto* l = new QLabel(lucideGlyph(icon));
    l->setFixedSize(box, box);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(corvantaIconFont(px));
    l->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:10px;border:none;").arg(QColor::fromRgba(color).name(QColor::HexArgb), background));
    return l;
}

// A frame that acts as one large button when given a callback. With an empty callback it keeps the
// normal cursor and passes mouse releases on to QFrame.
class ReportsTapFrame : public QFrame {
public:
    explicit ReportsTapFrame(std::function<void()> tap) : tap_(std::move(tap)) {
        if (tap_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release must land inside the frame, so pressing, dragging off and letting go cancels
        // the tap. The call is queued with its own copy of the callback, so it runs after this
        // handler has returned and the callback may delete the card. Because the card is the
        // context object, a call still waiting is dropped if the card goes first.
        if (tap_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            QMetaObject::invokeMethod(this, [t = tap_] { t(); }, Qt::QueuedConnection);
        else
            QFrame::mouseReleaseEvent(e);
    }

private:
    std::function<void()> tap_;
};
} // namespace

// The two tests at the top settle "no bound" and "both bounds", so past them exactly one date is
// set and testing dateFrom alone is enough. Dates are shown as given, without reformatting.
QString reportsPeriodLabel(const ReportsFilters& f) {
    if (f.dateFrom.isEmpty() && f.dateTo.isEmpty()) return QStringLiteral("Toute la période");
    if (!f.dateFrom.isEmpty() && !f.dateTo.isEmpty()) return f.dateFrom + QStringLiteral(" → ") + f.dateTo;
    if (f.dateFrom.isEmpty()) return QStringLiteral("Jusqu'au ") + f.dateTo;
    return QStringLiteral("Depuis ") + f.dateFrom;
}

ReportsFilters reportsFiltersForPreset(const QString& key, const QDate& today) {
    ReportsFilters f;
    auto day = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    // Both ends are written, so "7d" on 2024-03-10 gives 2024-03-03 to 2024-03-10, which names
    // eight calendar days. On the first of a month, "month" gives the same date twice. Other keys,
    // "all" and "custom" among them, return before dateTo is set, so they leave no half-open
    // range.
    if (key == u"7d") f.dateFrom = day(today.addDays(-7));
    else if (key == u"30d") f.dateFrom = day(today.addDays(-30));
    else if (key == u"month") f.dateFrom = day(QDate(today.year(), today.month(), 1));
    else return f;
    f.dateTo = day(today);
    return f;
}

// Matching ignores case. A missing status becomes an empty string and ends up neutral, as does a
// word not listed here. The info tone is not produced by this function.
ReportsStatusTone paymentStatusTone(const std::optional<QString>& status) {
    const QString s = status.value_or(QString()).toLower();
    if (s == u"paid" || s == u"completed") return ReportsStatusTone::success;
    if (s == u"partial" || s == u"pending") return ReportsStatusTone::warning;
    if (s == u"unpaid" || s == u"overdue" || s == u"cancelled") return ReportsStatusTone::danger;
    return ReportsStatusTone::neutral;
}

double reportsMarginPercent(double net, double sales) {
    // Written as a negated test so that NaN sales return 0 along with zero and negative ones. The
    // clamp then tames tiny sales: net -50 on sales of 0.01 would be -500000 and becomes -999,
    // while 250 on 1000 gives 25.
    if (!(sales > 0)) return 0;
    return std::clamp(net / sales * 100, -999.0, 999.0);
}

// Neutral leaves the switch and shares the slate pair with a value outside the enum, so the
// function always returns a colour pair. With no default label, a compiler can warn when a new
// tone is not handled.
ReportsToneColors reportsToneColors(ReportsStatusTone tone) {
    switch (tone) {
    case ReportsStatusTone::success: return {CorvantaPalette::emerald100, CorvantaPalette::emerald700};
    case ReportsStatusTone::warning: return {CorvantaPalette::amber100, CorvantaPalette::amber700};
    case ReportsStatusTone::danger: return {CorvantaPalette::red100, CorvantaPalette::red700};
    case ReportsStatusTone::info: return {CorvantaPalette::indigo100, CorvantaPalette::indigo700};
    case ReportsStatusTone::neutral: break;
    }
    return {CorvantaPalette::slate100, CorvantaPalette::slate700};
}

// ---------------------------------------------------------------- hero

ReportsHero::ReportsHero(std::function<void()> onFilters, std::function<void()> onExport, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportsHero"));
    // The gradient is tied to the object name, so it paints the banner alone and not the widgets
    // inside it. Renaming the object without changing this selector would lose the background.
    setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsHero{border-radius:22px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @indigo600,stop:0.6 @indigo500,stop:1 @violet600);}"
                                                      "#reportsHero QLabel{color:@white;background:transparent;border:none;}")));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::xs);
    auto* top = new QHBoxLayout;
    auto* kicker = reportsLabel(QStringLiteral("ANALYSE FINANCIÈRE"), 10, QFont::Bold, CorvantaPalette::whiteA87);
    top->addWidget(kicker);
    top->addStretch();
    // The busy mark is not hidden here; it follows the loading flag from the first setState call
    // onwards.
    busy_ = reportsLabel(QStringLiteral("…"), 14, QFont::Bold, CorvantaPalette::white);
    busy_->setObjectName(QStringLiteral("reportsHeroBusy"));
    top->addWidget(busy_);
    col->addLayout(top);
    col->addWidget(reportsLabel(QStringLiteral("Rapports & Analyses"), 22, QFont::ExtraBold, CorvantaPalette::white, true));
    auto* sub = reportsLabel(QStringLiteral("Vue claire de votre performance, trésorerie et activité."), 12, QFont::Normal, CorvantaPalette::whiteA90);
    sub->setWordWrap(true);
    col->addWidget(sub);
    col->addSpacing(CorvantaSpace::sm);
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::sm);
    auto chip = [](const QString& name) {
        auto* l = new QLabel;
        l->setObjectName(name);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLabel{background:@white/0.18;border-radius:12px;padding:@space.xs @space.smPlus;color:@white;}")));
        return l;
    };
    // Both chips start without text, and setState fills them. They need to exist before setState,
    // periodText or shopText is called, since those use the pointers unchecked.
    period_ = chip(QStringLiteral("reportsHeroPeriod"));
    shop_ = chip(QStringLiteral("reportsHeroShop"));
    row->addWidget(period_);
    row->addWidget(shop_);
    row->addStretch();
    auto* filters = new QPushButton(QStringLiteral("Filtres"));
    filters->setObjectName(QStringLiteral("reportsHeroFilters"));
    filters->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white/0.2;color:@white;border-radius:12px;padding:@space.s @space.mdPlus;font-weight:600;}")));
    // An empty std::function throws when called, so the guard lets a caller pass no action and
    // still get a harmless button. Unlike the period chips, this call is made directly, inside the
    // button's click handling.
    connect(filters, &QPushButton::clicked, this, [onFilters] { if (onFilters) onFilters(); });
    auto* pdf = new QPushButton(QStringLiteral("Export PDF"));
    pdf->setObjectName(QStringLiteral("reportsHeroExport"));
    pdf->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white;color:@indigo600;border-radius:12px;padding:@space.s @space.mdPlus;font-weight:700;}")));
    connect(pdf, &QPushButton::clicked, this, [onExport] { if (onExport) onExport(); });
    row->addWidget(filters);
    row->addWidget(pdf);
    col->addLayout(row);
}

// Sets all three changing parts at once, so a caller has to pass the current period and shop even
// when only loading changes. A missing shop and an empty shop name are treated alike: the chip is
// cleared and hidden, leaving no empty pill in the row.
void ReportsHero::setState(const QString& periodLabel, const std::optional<QString>& shopLabel, bool loading) {
    period_->setText(periodLabel);
    const bool showShop = shopLabel && !shopLabel->isEmpty();
    shop_->setText(showShop ? *shopLabel : QString());
    shop_->setVisible(showShop);
    busy_->setVisible(loading);
}

QString ReportsHero::periodText() const { return period_->text(); }
// isHidden reports only whether the chip itself was hidden. isVisible would also be false while
// the banner has not been shown yet, and the shop text would then read as empty.
QString ReportsHero::shopText() const { return shop_->isHidden() ? QString() : shop_->text(); }

// ---------------------------------------------------------------- tabs and chips

ReportsPillTabBar::ReportsPillTabBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportsTabs"));
    setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsTabs{background:@white;border:1px solid @slate200;border-radius:16px;}")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(CorvantaSpace::xs, CorvantaSpace::xs, CorvantaSpace::xs, CorvantaSpace::xs);
    // The order here fixes the index carried by selected() and accepted by setCurrent, and also
    // the object names reportsTab0 to reportsTab2. Reordering the labels changes what a given
    // index means to listeners.
    const QStringList labels{QStringLiteral("Synthèse"), QStringLiteral("Graphiques"), QStringLiteral("Activité")};
    for (int i = 0; i < labels.size(); ++i) {
        auto* b = new QPushButton(labels[i]);
        b->setObjectName(QStringLiteral("reportsTab%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The state changes before the signal goes out, so a slot that reads current() already
            // sees the new index. Clicking the tab that is already current emits again.
            setCurrent(i);
            emit selected(i);
        });
        row->addWidget(b, 1);
        segments_ << b;
    }
    // Gives the buttons their first styling. No signal is emitted, so the owner has to show the
    // content for tab 0 itself.
    setCurrent(0);
}

// Restyles every segment, which clears the old highlight without having to remember it. It does
// not emit selected(), so code can move the tab without triggering its own listener. The index is
// stored unchecked; one that matches no segment leaves all tabs plain.
void ReportsPillTabBar::setCurrent(int index) {
    current_ = index;
    for (int i = 0; i < segments_.size(); ++i)
        segments_[i]->setStyleSheet(i == index ? CorvantaStyle::themed(QStringLiteral("QPushButton{border-radius:12px;padding:@space.sm;color:@white;font-weight:700;"
                                                                                     "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 @indigo600,stop:1 @violet600);}"))
                                               : CorvantaStyle::themed(QStringLiteral("QPushButton{border-radius:12px;padding:@space.sm;color:@slate500;background:@white;border:none;}")));
}

ReportsPeriodChips::ReportsPeriodChips(const QString& selected, std::function<void(QString)> onSelect, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportsPeriodChips"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::sm);
    // The first of each pair is the key handed to onSelect, the second the visible text. "7d",
    // "30d" and "month" must match the keys in reportsFiltersForPreset, where an unknown key
    // silently means no dates.
    const QList<QPair<QString, QString>> chips{{"all", "Tout"}, {"7d", "7 jours"}, {"30d", "30 jours"}, {"month", "Ce mois"}, {"custom", "Personnalisé"}};
    for (const auto& [key, label] : chips) {
        auto* b = new QPushButton(label);
        b->setObjectName(QStringLiteral("reportsPeriod_") + key);
        b->setCheckable(true);
        b->setChecked(key == selected);
        // The colours are picked once from the selected key, and no rule looks at the checked
        // state. A click therefore does not move the highlight; that takes a new row built with
        // the new key.
        b->setStyleSheet(key == selected ? CorvantaStyle::themed(QStringLiteral("QPushButton{background:@indigo600;color:@white;border:1px solid @indigo600;border-radius:14px;padding:5px 14px;}"))
                                         : CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white;color:@slate600;border:1px solid @slate200;border-radius:14px;padding:5px 14px;}")));
        connect(b, &QPushButton::clicked, this, [onSelect, key] {
            // Queued so that onSelect runs after the button has finished its click and may delete
            // this whole row. The context is the application and the lambda holds copies of the
            // callback and key, so the selection is still delivered if the row is gone by then,
            // unlike a card's tap.
            if (onSelect) QMetaObject::invokeMethod(qApp, [onSelect, key] { onSelect(key); }, Qt::QueuedConnection);
        });
        row->addWidget(b);
    }
    row->addStretch();
}

// ---------------------------------------------------------------- cards

QWidget* reportsMainKpiCard(const QString& title, double amount, const QString& symbol, const QString& subtitle, char32_t icon,
                            QRgb accent, const QString& badgeCaption, const QString& badgeValue) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("reportsMainKpi"));
    // The gradient fades from the solid accent to the same accent at 75% opacity, so its far
    // corner lets some of whatever lies behind the card show through.
    card->setStyleSheet(QStringLiteral("#reportsMainKpi{border-radius:20px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);}")
                            .arg(reportsHex(accent), reportsTint(accent, 0.75)));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg);
    auto* top = new QHBoxLayout;
    top->addWidget(reportsIcon(icon, 40, 20, CorvantaPalette::white, CorvantaStyle::themed(QStringLiteral("@white/0.2"))));
    top->addStretch();
    auto* badge = new QFrame;
    // With no selector, this rule also reaches the labels inside the badge. They do not paint a
    // second translucent layer because reportsLabel gives them a transparent background of their
    // own.
    badge->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@white/0.2;border-radius:12px;")));
    auto* bv = new QVBoxLayout(badge);
    bv->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::xs, CorvantaSpace::smPlus, CorvantaSpace::xs);
    bv->addWidget(reportsLabel(badgeCaption, 10, QFont::Normal, CorvantaPalette::whiteA90));
    auto* value = reportsLabel(badgeValue, 13, QFont::Bold, CorvantaPalette::white);
    value->setObjectName(QStringLiteral("reportsMainKpiBadge"));
    bv->addWidget(value);
    top->addWidget(badge);
    col->addLayout(top);
    col->addWidget(reportsLabel(title, 13, QFont::DemiBold, CorvantaPalette::whiteA94));
    auto* money = reportsLabel(ProductsFormat::money(QJsonValue(amount), symbol), 28, QFont::ExtraBold, CorvantaPalette::white, true);
    money->setObjectName(QStringLiteral("reportsMainKpiAmount"));
    col->addWidget(money);
    auto* sub = reportsLabel(subtitle, 11, QFont::Normal, CorvantaPalette::whiteA87);
    sub->setWordWrap(true);
    col->addWidget(sub);
    return card;
}

QWidget* reportsMetricTile(const QString& label, const QString& value, char32_t icon, QRgb accent,
                           const std::optional<QString>& hint, std::optional<double> progress) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("reportsMetricTile"));
    // Theme tokens are resolved first and the tint is filled in afterwards, so themed only sees
    // the template and %1 has to survive it.
    tile->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsMetricTile{background:@white;border:1px solid %1;border-radius:16px;}")).arg(reportsTint(accent, 0.15)));
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    auto* top = new QHBoxLayout;
    top->addWidget(reportsIcon(icon, 34, 17, accent, reportsTint(accent, 0.12)));
    auto* v = reportsLabel(value, 16, QFont::Bold, accent, true);
    v->setObjectName(QStringLiteral("reportsMetricValue"));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(v, 1);
    col->addLayout(top);
    auto* l = reportsLabel(label, 12, QFont::Medium, CorvantaPalette::slate600);
    l->setObjectName(QStringLiteral("reportsMetricLabel"));
    col->addWidget(l);
    // Absence, not emptiness, removes the row: an empty string still adds a blank hint line, so
    // pass nullopt for a tile without one.
    if (hint) {
        auto* h = reportsLabel(*hint, 11, QFont::Normal, CorvantaPalette::slate400);
        h->setObjectName(QStringLiteral("reportsMetricHint"));
        h->setWordWrap(true);
        col->addWidget(h);
    }
    if (progress) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("reportsMetricProgress"));
        bar->setRange(0, 1000);
        // The fraction is scaled to a range of 1000 because the bar holds integers, giving steps
        // of a tenth of a percent: 0.4256 becomes 426. Values outside 0 to 1 are clamped first, so
        // 1.3 fills the bar and -0.2 leaves it empty.
        bar->setValue(int(std::round(std::clamp(*progress, 0.0, 1.0) * 1000)));
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QProgressBar{background:@slate200;border:none;border-radius:2px;}QProgressBar::chunk{background:%1;border-radius:2px;}")).arg(reportsHex(accent)));
        col->addWidget(bar);
    }
    return tile;
}

QWidget* reportsSectionHeader(const QString& title, const QString& subtitle, char32_t icon, QWidget* trailing) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("reportsSectionHeader"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, CorvantaSpace::sm, 0, CorvantaSpace::xs);
    row->addWidget(reportsIcon(icon, 34, 17, CorvantaPalette::indigo600, CorvantaStyle::themed(QStringLiteral("@indigo100"))));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(reportsLabel(title, 15, QFont::Bold, CorvantaPalette::slate900, true));
    auto* sub = reportsLabel(subtitle, 11, QFont::Normal, CorvantaPalette::slate500);
    sub->setObjectName(QStringLiteral("reportsSectionSubtitle"));
    texts->addWidget(sub);
    // The stretch gives the texts all the spare width, which pushes the trailing widget to the
    // right edge. Once added, that widget is a child of the header and is deleted with it.
    row->addLayout(texts, 1);
    if (trailing) row->addWidget(trailing);
    return w;
}

QWidget* reportsHealthStrip(double net, double sales, const QString& symbol) {
    // Zero counts as a positive result. This one flag picks the colour, the icon and the headline,
    // so the three cannot disagree.
    const bool positive = net >= 0; // NaN counts as negative
    const QRgb c = positive ? CorvantaPalette::emerald500 : CorvantaPalette::red500;
    auto* strip = new QFrame;
    strip->setObjectName(QStringLiteral("reportsHealthStrip"));
    strip->setStyleSheet(QStringLiteral("#reportsHealthStrip{background:%1;border:1px solid %2;border-radius:16px;}").arg(reportsTint(c, 0.08), reportsTint(c, 0.25)));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
    row->addWidget(reportsIcon(positive ? LucideIcons::trendingUp : LucideIcons::trendingDown, 34, 18, c, QStringLiteral("transparent")));
    auto* texts = new QVBoxLayout;
    auto* head = reportsLabel(positive ? QStringLiteral("Résultat positif sur la période") : QStringLiteral("Résultat négatif sur la période"), 13,
                              QFont::Bold, CorvantaPalette::slate900);
    head->setObjectName(QStringLiteral("reportsHealthHeadline"));
    // Net 1250 on sales of 10000 reads "12.5". Without sales the margin reads "0.0" even when net
    // is negative, so a red strip can show a zero margin. QString::number writes a point as the
    // decimal mark whatever the locale.
    auto* margin = reportsLabel(QStringLiteral("Marge nette estimée : ") + QString::number(reportsMarginPercent(net, sales), 'f', 1) +
                                    QStringLiteral(" % du CA"),
                                11, QFont::Normal, CorvantaPalette::slate500);
    margin->setObjectName(QStringLiteral("reportsHealthMargin"));
    texts->addWidget(head);
    texts->addWidget(margin);
    row->addLayout(texts, 1);
    auto* amount = reportsLabel(ProductsFormat::money(QJsonValue(net), symbol), 16, QFont::ExtraBold, c, true);
    amount->setObjectName(QStringLiteral("reportsHealthAmount"));
    row->addWidget(amount);
    return strip;
}

// The tone decides only the colours; the label is shown as passed, so the caller must keep the two
// in step.
QWidget* reportsStatusChip(const QString& label, ReportsStatusTone tone) {
    const ReportsToneColors c = reportsToneColors(tone);
    auto* l = new QLabel(label);
    l->setObjectName(QStringLiteral("reportsStatusChip"));
    l->setFont(corvantaBodyFont(CorvantaFontSize::micro, QFont::ExtraBold));
    l->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:8px;padding:2px 8px;").arg(reportsHex(c.text), reportsHex(c.background)));
    return l;
}

QWidget* reportsActivityCard(ReportsActivityType type, const QString& title, const QString& amount, const QString& subtitle,
                             const QString& statusLabel, ReportsStatusTone tone, std::function<void()> onTap) {
    // The sale look is the starting value and the branches below replace it. A new activity type
    // without its own branch would therefore appear as a sale.
    QRgb color = CorvantaPalette::emerald500;
    QString badge = QStringLiteral("Vente");
    char32_t icon = LucideIcons::shoppingCart;
    if (type == ReportsActivityType::purchase) {
        color = CorvantaPalette::amber500;
        badge = QStringLiteral("Achat");
        icon = LucideIcons::shoppingBag;
    } else if (type == ReportsActivityType::expense) {
        color = CorvantaPalette::red500;
        badge = QStringLiteral("Dépense");
        icon = LucideIcons::banknote;
    }
    // Has to be read before the move below, because a moved-from std::function has no guaranteed
    // state. The answer is needed again at the end for the chevron.
    const bool tappable = bool(onTap);
    auto* card = new ReportsTapFrame(std::move(onTap));
    card->setObjectName(QStringLiteral("reportsActivityCard"));
    card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsActivityCard{background:@white;border:1px solid @slate200;border-radius:16px;}")));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    row->addWidget(reportsIcon(icon, 44, 20, color, reportsTint(color, 0.12)));
    auto* mid = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    auto* b = reportsLabel(badge, 10, QFont::Bold, color);
    // Appending works because the label's style is plain declarations. The later background
    // overrides the transparent one set by reportsLabel, while the colour and the missing border
    // stay.
    b->setStyleSheet(b->styleSheet() + QStringLiteral("background:%1;border-radius:6px;padding:1px 6px;").arg(reportsTint(color, 0.12)));
    top->addWidget(b);
    top->addStretch();
    top->addWidget(reportsStatusChip(statusLabel, tone));
    mid->addLayout(top);
    auto* t = reportsLabel(title, 13, QFont::Bold, CorvantaPalette::slate900);
    t->setObjectName(QStringLiteral("reportsActivityTitle"));
    mid->addWidget(t);
    auto* s = reportsLabel(subtitle, 11, QFont::Normal, CorvantaPalette::slate500);
    s->setObjectName(QStringLiteral("reportsActivitySubtitle"));
    s->setWordWrap(true);
    mid->addWidget(s);
    row->addLayout(mid, 1);
    auto* right = new QVBoxLayout;
    auto* a = reportsLabel(amount, 13, QFont::Bold, CorvantaPalette::slate900);
    a->setObjectName(QStringLiteral("reportsActivityAmount"));
    right->addWidget(a);
    // The chevron appears under the same condition that makes the frame react, so a card without
    // an action does not look clickable.
    if (tappable) {
        auto* chevron = reportsIcon(LucideIcons::chevronRight, 16, 12, CorvantaPalette::slate400, QStringLiteral("transparent"));
        chevron->setObjectName(QStringLiteral("reportsActivityChevron"));
        right->addWidget(chevron, 0, Qt::AlignRight);
    }
    row->addLayout(right);
    return card;
}

QWidget* reportsEmptyBlock(const QString& message, char32_t icon) {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("reportsEmptyBlock"));
    box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsEmptyBlock{background:@white;border:1px solid @slate200;border-radius:16px;}")));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::cardSide, CorvantaSpace::md, CorvantaSpace::cardSide);
    // The icon has a fixed 44-pixel box, so it is centred in the column by the layout; the text
    // below spans the full width and centres its own content.
    col->addWidget(reportsIcon(icon, 44, 36, CorvantaPalette::slate400, QStringLiteral("transparent")), 0, Qt::AlignHCenter);
    auto* l = reportsLabel(message, 12, QFont::Normal, CorvantaPalette::slate500);
    l->setObjectName(QStringLiteral("reportsEmptyText"));
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return box;
}
