#include "app/widgets/corvanta_premium_ui.h"

#include "app/theme/corvanta_fonts.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_text_controller.h"
#include "app/widgets/layout_builders.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
QColor ink() { return CorvantaColors::color(CorvantaColors::ink); }
QColor slate() { return CorvantaColors::color(CorvantaColors::slate); }
QColor indigo() { return CorvantaColors::color(CorvantaColors::indigo); }
QColor withA(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}
QColor white(double a = 1.0) { return withA(Qt::white, a); }

QScrollArea* pageScroll(QWidget* inner) {
    auto* s = new QScrollArea;
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(inner);
    inner->setAutoFillBackground(false); // setWidget turned it on
    corvantaStyleScrollBars(s);
    // The page background shows through the transparent viewport.
    s->setAutoFillBackground(true);
    QPalette pal = s->palette();
    pal.setColor(QPalette::Window, CorvantaColors::color(CorvantaColors::pageBackground));
    s->setPalette(pal);
    inner->setAutoFillBackground(false);
    return s;
}

// A band with the module header's soft vertical gradient.
class HeaderBand : public QWidget {
public:
    explicit HeaderBand(int bandHeight, bool bottomLine, QWidget* parent = nullptr)
        : QWidget(parent), band_(bandHeight), line_(bottomLine) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int h = band_ > 0 ? std::min(band_, height()) : height();
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, CorvantaColors::color(CorvantaKitColors::indigoMist));
        g.setColorAt(0.5, CorvantaColors::color(CorvantaColors::pageBackground));
        g.setColorAt(1, CorvantaColors::color(CorvantaKitColors::mist));
        p.fillRect(QRect(0, 0, width(), h), g);
        if (line_) {
            p.setPen(QPen(CorvantaColors::color(CorvantaColors::line), 0.5));
            p.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
        }
    }

private:
    int band_;
    bool line_;
};

// A white pill with a glyph and a caption (hero actions).
CorvantaTapBox* actionPill(const QString& label, char32_t icon, std::function<void()> onTap) {
    auto* pill = new CorvantaTapBox(CorvantaDecoration::filled(Qt::white, 14));
    pill->setObjectName(QStringLiteral("heroAction"));
    pill->setTintColor(indigo());
    auto* text = new CorvantaText(label, corvantaBodyFont(14, QFont::ExtraBold), indigo());
    text->setMaxLines(1);
    pill->setLayout(rowLayout({corvantaIcon(icon, 18, indigo()), text}, 6, {14, 10, 14, 10}));
    QObject::connect(pill, &CorvantaTapBox::clicked, pill, [onTap] {
        if (onTap) onTap();
    });
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}
} // namespace

// ---------------------------------------------------------------- hero

CorvantaPremiumHero::CorvantaPremiumHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                                         const QString& actionLabel, char32_t actionIcon, std::function<void()> onAction,
                                         QWidget* parent)
    : CorvantaBox({}, parent) {
    setObjectName(QStringLiteral("premiumHero"));
    CorvantaDecoration d;
    d.gradient = gradient;
    d.corners = CorvantaCorners::all(CorvantaKitRadii::hero);
    d.shadow = CorvantaShadow{withA(gradient.first(), 0.35), 28, {0, 12}};
    setDecoration(d);
    auto* t = new CorvantaText(title, corvantaTitleFont(24, QFont::ExtraBold), Qt::white);
    t->setObjectName(QStringLiteral("heroTitle"));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(13), white(0.88));
    s->setLineHeight(1.45);
    auto* row = rowLayout({layoutItem(layoutHost(columnLayout({t, layoutSpace(6), s})), 1, Qt::AlignVCenter)}, 12, {18, 18, 18, 18});
    if (onAction && !actionLabel.isEmpty()) {
        pill_ = actionPill(actionLabel, actionIcon, std::move(onAction));
        row->addWidget(pill_, 0, Qt::AlignVCenter);
    }
    setLayout(row);
}

// ---------------------------------------------------------------- card

CorvantaPremiumCard::CorvantaPremiumCard(const QString& title, const QString& subtitle, QWidget* leading, QWidget* trailing,
                                         const QList<QWidget*>& chips, std::function<void()> onTap, QMargins margin,
                                         QWidget* parent)
    : QWidget(parent) {
    CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::card);
    d.withBorder(corvantaAlpha(CorvantaColors::line, 0.85), 1).withShadow(corvantaAlpha(CorvantaColors::ink, 0.04), 16, 6);
    surface_ = new CorvantaTapBox(d);
    surface_->setObjectName(QStringLiteral("premiumCard"));
    surface_->setTapEnabled(bool(onTap));
    connect(surface_, &CorvantaTapBox::clicked, this, [onTap] {
        if (onTap) onTap();
    });
    auto* titleText = new CorvantaText(title, corvantaBodyFont(15, QFont::ExtraBold), ink());
    titleText->setObjectName(QStringLiteral("cardTitle"));
    auto* col = columnLayout({titleText});
    if (!subtitle.isEmpty()) {
        auto* sub = new CorvantaText(subtitle, corvantaBodyFont(12), slate());
        sub->setObjectName(QStringLiteral("cardSubtitle"));
        sub->setLineHeight(1.35);
        col->addSpacing(4);
        col->addWidget(sub);
    }
    if (!chips.isEmpty()) {
        auto* flow = new WrapFlowLayout(6, 6);
        for (QWidget* c : chips) flow->addWidget(c);
        col->addSpacing(8);
        col->addWidget(layoutHost(flow));
    }
    auto* row = rowLayout({}, 12, {14, 14, 14, 14});
    if (leading) row->addWidget(leading, 0, Qt::AlignTop);
    row->addLayout(col, 1);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter);
    surface_->setLayout(row);
    setLayout(columnLayout({surface_}, 0, margin));
}

// ---------------------------------------------------------------- small pieces

CorvantaBadge::CorvantaBadge(const QString& label, QColor color, std::optional<QColor> background, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(background.value_or(withA(color, 0.12)), CorvantaKitRadii::badge), parent) {
    setObjectName(QStringLiteral("badge"));
    auto* t = new CorvantaText(label, corvantaBodyFont(10, QFont::ExtraBold), color);
    t->setMaxLines(1);
    setLayout(rowLayout({t}, 0, {8, 4, 8, 4}));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

CorvantaIconAvatar::CorvantaIconAvatar(char32_t icon, QColor color, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(withA(color, 0.12), 22), parent) {
    setFixedSize(44, 44);
    setLayout(columnLayout({layoutItem(corvantaIcon(icon, 20, color), 0, Qt::AlignCenter)}));
}

CorvantaEmptyState::CorvantaEmptyState(char32_t icon, const QString& message, const QString& actionLabel,
                                       std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emptyState"));
    auto* circle = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::mist), 40));
    circle->setFixedSize(80, 80);
    circle->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 40, CorvantaColors::color(CorvantaColors::slateLight)), 0,
                                               Qt::AlignCenter)}));
    auto* text = new CorvantaText(message, corvantaBodyFont(14), slate());
    text->setObjectName(QStringLiteral("emptyMessage"));
    text->setLineHeight(1.45);
    text->setAlignment(Qt::AlignHCenter);
    auto* col = columnLayout({layoutItem(circle, 0, Qt::AlignHCenter), layoutSpace(16), text}, 0, {24, 48, 24, 48});
    if (onAction && !actionLabel.isEmpty()) {
        auto* b = new CorvantaButton(actionLabel, CorvantaButton::Look::filled, indigo());
        b->setObjectName(QStringLiteral("emptyAction"));
        connect(b, &QPushButton::clicked, this, [onAction] { onAction(); });
        action_ = b;
        col->addSpacing(16);
        col->addWidget(b, 0, Qt::AlignHCenter);
    }
    setLayout(col);
}

CorvantaStatsRow::CorvantaStatsRow(const QList<CorvantaStatItem>& items, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statsRow"));
    QList<QWidget*> cards;
    for (const CorvantaStatItem& it : items) {
        CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::card);
        d.withBorder(CorvantaColors::color(CorvantaColors::line), 1).withShadow(withA(it.color, 0.08), 14, 5);
        auto* card = new CorvantaBox(d);
        card->setObjectName(QStringLiteral("statCard"));
        auto* label = new CorvantaText(it.label, corvantaBodyFont(11), slate());
        label->setMaxLines(2);
        auto* value = new CorvantaText(it.value, corvantaTitleFont(18, QFont::ExtraBold), it.color);
        value->setMaxLines(1);
        card->setLayout(columnLayout({label, layoutSpace(4), value}, 0, {14, 14, 14, 14}));
        cards << card;
    }
    auto* grid = new AdaptiveWrapGrid(cards, 120, 8, 8);
    setLayout(columnLayout({grid}));
}

CorvantaFormField::CorvantaFormField(CorvantaTextController* controller, const QString& label, const QString& hint,
                                     std::optional<CorvantaKeyboardType> keyboardType, int maxLines, bool required,
                                     QWidget* parent)
    : QWidget(parent) {
    keyboard_ = keyboardType.value_or(maxLines > 1 ? CorvantaKeyboardType::multiline : CorvantaKeyboardType::text);
    label_ = new CorvantaText(required ? label + QStringLiteral(" *") : label, corvantaBodyFont(12, QFont::DemiBold), slate());
    label_->setObjectName(QStringLiteral("formFieldLabel"));
    const QString look = QStringLiteral(
        "background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 14px; font-size: 14px; color: #0F172A;");
    const QString focus = QStringLiteral("border: 2px solid #4F46E5;");
    if (maxLines > 1) {
        auto* e = new QPlainTextEdit;
        e->setPlaceholderText(hint);
        e->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 padding: 8px 10px; } QPlainTextEdit:focus { %2 padding: 7px 9px; }")
                             .arg(look, focus));
        const int lineH = QFontMetrics(corvantaBodyFont(14)).lineSpacing();
        e->setFixedHeight(maxLines * lineH + 26);
        if (controller) {
            e->setPlainText(controller->text());
            connect(e, &QPlainTextEdit::textChanged, controller, [e, controller] { controller->setText(e->toPlainText()); });
        }
        input_ = e;
    } else {
        auto* e = new QLineEdit;
        e->setPlaceholderText(hint);
        e->setStyleSheet(QStringLiteral("QLineEdit { %1 padding: 12px 14px; } QLineEdit:focus { %2 padding: 11px 13px; }")
                             .arg(look, focus));
        Qt::InputMethodHints hints = Qt::ImhNone;
        switch (keyboard_) {
        case CorvantaKeyboardType::number: hints = Qt::ImhDigitsOnly; break;
        case CorvantaKeyboardType::decimal: hints = Qt::ImhFormattedNumbersOnly; break;
        case CorvantaKeyboardType::phone: hints = Qt::ImhDialableCharactersOnly; break;
        case CorvantaKeyboardType::email: hints = Qt::ImhEmailCharactersOnly; break;
        case CorvantaKeyboardType::url: hints = Qt::ImhUrlCharactersOnly; break;
        default: break;
        }
        e->setInputMethodHints(hints);
        if (controller) {
            e->setText(controller->text());
            connect(e, &QLineEdit::textEdited, controller, &CorvantaTextController::setText);
            connect(controller, &CorvantaTextController::textChanged, e, [e](const QString& t) {
                if (e->text() != t) e->setText(t);
            });
        }
        input_ = e;
    }
    input_->setObjectName(QStringLiteral("formFieldInput"));
    setLayout(columnLayout({label_, layoutSpace(6), input_, layoutSpace(14)}));
}

QString CorvantaFormField::shownLabel() const { return label_->text(); }

// ---------------------------------------------------------------- feature card

CorvantaFeatureActionCard::CorvantaFeatureActionCard(char32_t icon, const QString& title, const QString& description,
                                                     const QString& actionLabel, std::function<void()> onAction, bool busy,
                                                     const CorvantaGradient& gradient, QWidget* parent)
    : CorvantaBox({}, parent), onAction_(std::move(onAction)) {
    setObjectName(QStringLiteral("featureCard"));
    CorvantaDecoration d;
    d.gradient = gradient;
    d.corners = CorvantaCorners::all(20);
    d.shadow = CorvantaShadow{withA(gradient.first(), 0.30), 20, {0, 8}};
    setDecoration(d);
    auto* t = new CorvantaText(title, corvantaTitleFont(16, QFont::ExtraBold), Qt::white);
    t->setAlignment(Qt::AlignHCenter);
    auto* desc = new CorvantaText(description, corvantaBodyFont(12), white(0.88));
    desc->setAlignment(Qt::AlignHCenter);
    pill_ = new CorvantaTapBox(CorvantaDecoration::filled(Qt::white, 14));
    pill_->setObjectName(QStringLiteral("featureAction"));
    pillText_ = new CorvantaText(actionLabel, corvantaBodyFont(14, QFont::ExtraBold), indigo());
    pillText_->setMaxLines(1);
    spinner_ = new CorvantaProgressRing(20, 2, indigo());
    pill_->setLayout(rowLayout({pillText_, spinner_}, 0, {24, 12, 24, 12}));
    pill_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(pill_, &CorvantaTapBox::clicked, this, [this] {
        if (!busy_ && onAction_) onAction_();
    });
    setLayout(columnLayout({layoutItem(corvantaIcon(icon, 36, Qt::white), 0, Qt::AlignHCenter), layoutSpace(10), t,
                            layoutSpace(4), desc, layoutSpace(14), layoutItem(pill_, 0, Qt::AlignHCenter)},
                           0, {18, 18, 18, 18}));
    setBusy(busy);
}

void CorvantaFeatureActionCard::setBusy(bool busy) {
    busy_ = busy;
    pillText_->setVisible(!busy);
    spinner_->setVisible(busy);
    pill_->setTapEnabled(!busy);
}

// ---------------------------------------------------------------- module layout

double CorvantaModuleLayout::sideMargin(double W) {
    const double gutter = W >= 960 ? 24 : (W > 400 ? 20 : 16);
    return detailSideInset(W, 960) + gutter;
}

CorvantaModuleLayout::CorvantaModuleLayout(const Config& config, QWidget* body, QWidget* parent)
    : QWidget(parent), config_(config) {
    setObjectName(QStringLiteral("moduleLayout"));
    setFocusPolicy(Qt::StrongFocus);
    auto* inner = new HeaderBand(100, false);
    auto* back = corvantaIconButton(0xE048, 20, CorvantaColors::color(CorvantaKitColors::slateDark), 40, Qt::white, 12);
    back->setObjectName(QStringLiteral("moduleBack"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (auto* page = CorvantaPageRoute::of(this)) page->closePage();
        else emit backRequested();
    });
    refreshRing_ = new CorvantaProgressRing(22, 2.5, indigo());
    refreshRing_->setObjectName(QStringLiteral("refreshIndicator"));
    refreshRing_->hide();
    auto* head = columnLayout({rowLayout({back, layoutStretch(), refreshRing_}), layoutSpace(10),
                               new CorvantaPremiumHero(config.title, config.subtitle, config.gradient, config.actionLabel,
                                                       config.actionIcon, config.onAction)});
    if (config.header) {
        head->addSpacing(12);
        head->addWidget(config.header);
    }
    if (!config.stats.isEmpty()) {
        head->addSpacing(12);
        head->addWidget(new CorvantaStatsRow(config.stats));
    }
    headerBlock_ = layoutHost(head);
    headerBlock_->layout()->setContentsMargins(0, 8, 0, 0);

    QWidget* content;
    if (config.loading) {
        shows_ = Shows::spinner;
        auto* ring = new CorvantaProgressRing(36, 3, indigo());
        ring->setObjectName(QStringLiteral("moduleSpinner"));
        content = layoutHost(columnLayout({layoutItem(ring, 0, Qt::AlignCenter)}, 0, {48, 48, 48, 48}));
        if (body) body->hide();
    } else if (!config.error.isEmpty()) {
        shows_ = Shows::error;
        content = new CorvantaEmptyState(0xE077, config.error);
        content->setObjectName(QStringLiteral("moduleError"));
        if (body) body->hide();
    } else {
        shows_ = Shows::body;
        content = body ? body : new QWidget;
    }
    contentBlock_ = layoutHost(columnLayout({content}));
    auto* col = columnLayout({headerBlock_, layoutSpace(14), contentBlock_, layoutSpace(32), layoutStretch()});
    inner->setLayout(col);
    scroll_ = pageScroll(inner);
    scroll_->setObjectName(QStringLiteral("moduleScroll"));
    setLayout(columnLayout({scroll_}));
}

void CorvantaModuleLayout::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int S = int(std::lround(sideMargin(AdaptiveMetrics::of(this).width)));
    headerBlock_->layout()->setContentsMargins(S, 8, S, 0);
    contentBlock_->layout()->setContentsMargins(S, 0, S, 0);
}

void CorvantaModuleLayout::refresh() {
    if (refreshing_) return;
    if (!config_.onRefresh) return;
    refreshing_ = true;
    refreshRing_->show();
    QPointer<CorvantaModuleLayout> self(this);
    config_.onRefresh([self] {
        if (!self) return;
        self->refreshing_ = false;
        self->refreshRing_->hide();
    });
}

void CorvantaModuleLayout::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        refresh();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- form sheet

QWidget* corvantaSheetHeader(const QString& title, const QString& subtitle, char32_t icon, std::function<void()> onClose,
                             std::optional<QColor> accent) {
    CorvantaDecoration sq;
    sq.corners = CorvantaCorners::all(14);
    sq.gradient = accent ? CorvantaGradient{{*accent, withA(*accent, 0.75)}, {}, CorvantaGradient::Direction::leftToRight}
                         : CorvantaGradient::indigo();
    auto* square = new CorvantaBox(sq);
    square->setObjectName(QStringLiteral("sheetHeaderIcon"));
    square->setLayout(columnLayout({corvantaIcon(icon, 22, Qt::white)}, 0, {10, 10, 10, 10}));
    auto* t = new CorvantaText(title, corvantaTitleFont(20, QFont::ExtraBold), ink());
    t->setObjectName(QStringLiteral("sheetTitle"));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(12), slate());
    auto* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("sheetClose"));
    QObject::connect(close, &QToolButton::clicked, close, [onClose] {
        if (onClose) onClose();
    });
    return layoutHost(columnLayout(
        {corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), layoutSpace(16),
         rowLayout({layoutItem(square, 0, Qt::AlignVCenter), layoutItem(layoutHost(columnLayout({t, layoutSpace(2), s})), 1, Qt::AlignVCenter),
                    layoutItem(close, 0, Qt::AlignTop)},
                   12)},
        0, {20, 12, 12, 0}));
}

CorvantaModalRoute* showCorvantaFormSheet(QWidget* context, const QString& title, const QString& subtitle, char32_t icon,
                                          const QList<QWidget*>& fields, const QString& submitLabel,
                                          CorvantaFormSubmit onSubmit, std::function<void(std::optional<bool>)> onResult,
                                          std::optional<QColor> accentColor) {
    return showCorvantaBottomSheet<bool>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            QPointer<CorvantaModalRoute> guard(route);
            auto* header = corvantaSheetHeader(title, subtitle, icon, [guard] {
                if (guard) guard->closeWithoutValue();
            }, accentColor);
            auto* submit = new CorvantaButton(submitLabel, CorvantaButton::Look::filled, accentColor.value_or(indigo()));
            submit->setObjectName(QStringLiteral("formSubmit"));
            submit->setMetrics(52, 16, 15, QFont::ExtraBold);
            QObject::connect(submit, &QPushButton::clicked, route, [guard, submit, onSubmit] {
                if (!guard || submit->isBusy()) return;
                submit->setBusy(true);
                guard->setCloseLocked(true);
                QPointer<CorvantaButton> button(submit);
                auto settle = [guard, button](bool saved) {
                    if (!guard || guard->isFinished()) return;
                    if (saved) {
                        guard->setCloseLocked(false);
                        guard->close(true);
                        return;
                    }
                    guard->setCloseLocked(false);
                    if (button) button->setBusy(false);
                };
                try {
                    if (onSubmit) onSubmit(settle);
                    else settle(false);
                } catch (...) {
                    // A failing save leaves the sheet open; the sheet reports nothing itself.
                    settle(false);
                }
            });
            QList<QWidget*> rows = fields;
            auto* spacer = new QWidget;
            spacer->setFixedHeight(8);
            rows << spacer << submit;
            auto* body = new KeyboardAdaptiveScrollBody(rows, {20, 8, 20, 8}, 12);
            auto* content = layoutHost(columnLayout({header, layoutSpace(8), layoutItem(body, 1)}));
            CorvantaDecoration deco = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::sheet);
            deco.corners = CorvantaCorners::top(CorvantaKitRadii::sheet);
            deco.shadow = CorvantaShadow{CorvantaColors::color(CorvantaKitColors::formSheetShadow), 32, {0, -8}};
            return new KeyboardAdaptiveSheet(content, 0.05, 0.94, {}, deco);
        },
        std::move(onResult));
}
