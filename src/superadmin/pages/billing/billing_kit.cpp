#include "superadmin/pages/billing/billing_kit.h"

#include "app/theme/corvanta_roles.h"
#include "app/kit/sheet.h"
#include "app/kit/status_table.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QDesktopServices>
#include <QUrl>
#include <cmath>

namespace BillingText {

QString asSent(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull()) return {};
    if (v.isString()) return v.toString();
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        // A number written without a point arrives as an integer.
        if (v.toVariant().typeId() != QMetaType::Double) return QString::number(v.toInteger());
        QString t = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (!t.contains(u'.') && !t.contains(u'e') && !t.contains(u"inf") && !t.contains(u"nan")) t += QStringLiteral(".0");
        return t;
    }
    return {};
}

QString dateShort(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull()) return QStringLiteral("—");
    const QString t = v.isString() ? v.toString() : asSent(v);
    return t.size() >= 10 ? t.left(10) : t;
}

QString text(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

std::optional<double> typedAmount(const QString& typed) {
    QString t = typed;
    t.replace(u',', u'.');
    t = t.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

double cents(double amount) { return static_cast<double>(std::llround(amount * 100.0)) / 100.0; }

QString twoDecimals(double v) { return QString::number(cents(v), 'f', 2); }

QString wholeEuros(double v) { return QString::number(std::llround(v)) + QStringLiteral(" €"); }

QList<QJsonObject> objects(const QJsonValue& list) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : list.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

bool hasMore(const QJsonObject& pagination, int page) {
    const qint64 total = ProductsParse::integer(pagination.value(u"total_pages"));
    return page < (total > 0 ? total : 1);
}

} // namespace BillingText

void billingSnack(QWidget* context, const QString& text, bool error, int durationMs) {
    CorvantaSnackBar::Options o;
    o.durationMs = durationMs;
    if (error) o.background = QColor(CorvantaPalette::materialRed700);
    CorvantaSnackBar::show(context, text, o);
}

void billingConfirm(QWidget* context, const QString& title, const QString& message, const QString& cancel,
                    const QString& confirm, bool destructive, std::function<void()> yes) {
    CorvantaConfirmOptions o;
    o.message = message;
    o.cancelLabel = cancel;
    o.destructive = destructive;
    showCorvantaConfirmDialog(context, title, confirm, [yes = std::move(yes)](std::optional<bool> r) {
        if (r.value_or(false) && yes) yes();
    }, o);
}

BillingCard::BillingCard(std::function<void()> tap, QWidget* parent) : QWidget(parent), tap_(std::move(tap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground, false);
}

void BillingCard::setBorder(QColor color, double width) {
    border_ = color;
    borderWidth_ = width;
    update();
}

void BillingCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = borderWidth_ / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), 16, 16);
    p.fillPath(path, fill_);
    p.setPen(QPen(border_, borderWidth_));
    p.drawPath(path);
}

void BillingCard::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tap_) tap_();
}

namespace {
// The tint under a colour: a status tone's own background role when the
// colour is that tone's foreground (the status table's pair), else the
// colour at 12 %.
QString billingTintOf(QColor color) {
    for (Tone t : {Tone::accent, Tone::success, Tone::warning, Tone::caution, Tone::danger, Tone::info, Tone::neutral}) {
        const ToneRoles roles = toneRoles(t);
        if (QColor::fromRgba(roles.fg).rgb() == color.rgb()) return QColor::fromRgba(roles.bg).name(QColor::HexArgb);
    }
    return corvantaAlpha(color.rgba(), 0.12).name(QColor::HexArgb);
}
} // namespace

QPushButton* billingChip(const QString& label, bool selected, QColor tint, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(CorvantaStyle::themed(selected ? QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %2;"
                                               "border-radius:14px;padding:@space.xs @space.md;font-weight:600}")
                                    .arg(billingTintOf(tint), tint.name())
                              : QStringLiteral("QPushButton{background:@white;color:@textBody;border:1px solid @borderSubtle;"
                                               "border-radius:14px;padding:@space.xs @space.md}")));
    return b;
}

QPushButton* billingTile(const QString& label, const QString& value, QColor color, bool selected, QWidget* parent) {
    auto* b = new QPushButton(value + u'\n' + label, parent);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumWidth(96);
    b->setStyleSheet(CorvantaStyle::themed(selected ? QStringLiteral("QPushButton{background:%1;color:%2;border:1.5px solid %2;"
                                               "border-radius:14px;padding:@space.sm @space.md;font-weight:700;text-align:left}")
                                    .arg(billingTintOf(color), color.name())
                              : QStringLiteral("QPushButton{background:@white;color:%1;border:1px solid @borderSubtle;"
                                               "border-radius:14px;padding:@space.sm @space.md;font-weight:700;text-align:left}")
                                    .arg(color.name())));
    return b;
}

QPushButton* billingButton(const QString& label, QColor color, bool filled, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    b->setStyleSheet(CorvantaStyle::themed(filled ? QStringLiteral("QPushButton{background:%1;color:@white;border:none;border-radius:12px;"
                                             "padding:@space.sm @space.mdPlus;font-weight:700}QPushButton:disabled{background:@slate300}")
                                  .arg(color.name())
                            : QStringLiteral("QPushButton{background:@white;color:%1;border:1px solid %2;"
                                             "border-radius:12px;padding:@space.sm @space.mdPlus;font-weight:700;text-align:left}"
                                             "QPushButton:disabled{color:@textSubtle}")
                                  .arg(color.name(), corvantaAlpha(color.rgba(), 0.25).name(QColor::HexArgb))));
    return b;
}

QLabel* billingRowLine(const QString& label, const QString& value, int labelWidth, QWidget* parent) {
    auto* l = new QLabel(CorvantaStyle::themed(QStringLiteral("<table><tr><td width=%1 style='color:@textMuted'>%2</td><td><b>%3</b></td></tr></table>"))
                             .arg(labelWidth).arg(label.toHtmlEscaped(), value.toHtmlEscaped()),
                         parent);
    l->setTextFormat(Qt::RichText);
    l->setProperty("rowValue", value);
    l->setObjectName(QStringLiteral("row_") + label);
    return l;
}

void billingClear(QLayout* layout) {
    while (QLayoutItem* it = layout->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            // Out of the tree at once (a chip may be the one being clicked); freed later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        if (QLayout* l = it->layout()) {
            billingClear(l);
        }
        delete it;
    }
}

// ---------------------------------------------------------------- list page

BillingListScreen::BillingListScreen(Setup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    setObjectName(setup_.name + QStringLiteral("Screen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(setup_.name + QStringLiteral("Scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::md);

    auto* hero = new PlatformGradientCard(content, 22, false);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(setup_.title, hero);
    title->setStyleSheet(CorvantaStyle::themed("color:@white;font-size:@font.heroFigure;font-weight:800"));
    auto* sub = new QLabel(setup_.subtitle, hero);
    sub->setStyleSheet(CorvantaStyle::themed("color:@white/0.86"));
    texts->addWidget(title);
    texts->addWidget(sub);
    top->addLayout(texts, 1);
    hl->addLayout(top);
    auto* create = new QPushButton(setup_.createLabel, hero);
    create->setObjectName(setup_.name + QStringLiteral("Create"));
    create->setCursor(Qt::PointingHandCursor);
    create->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@white;color:@accent;border:none;border-radius:12px;padding:9px;font-weight:700}"));
    connect(create, &QPushButton::clicked, this, [this] { openCreate(); });
    hl->addWidget(create);
    col->addWidget(hero);

    auto* statsHolder = new QWidget(content);
    statsRow_ = new QHBoxLayout(statsHolder);
    statsRow_->setContentsMargins(0, 0, 0, 0);
    col->addWidget(statsHolder);

    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(content);
    search_->setObjectName(setup_.name + QStringLiteral("Search"));
    search_->setPlaceholderText(setup_.searchHint);
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::returnPressed, this, &BillingListScreen::load);
    auto* go = new QToolButton(content);
    go->setObjectName(setup_.name + QStringLiteral("SearchGo"));
    go->setText(QStringLiteral("Rechercher"));
    connect(go, &QToolButton::clicked, this, &BillingListScreen::load);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(go);
    col->addLayout(searchRow);

    auto* chipsHolder = new QWidget(content);
    chips_ = new QVBoxLayout(chipsHolder);
    chips_->setContentsMargins(0, 0, 0, 0);
    col->addWidget(chipsHolder);

    auto* bodyHolder = new QWidget(content);
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(CorvantaSpace::sm);
    col->addWidget(bodyHolder, 1);
    col->addStretch();
    scroll_->setWidget(content);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &BillingListScreen::onScroll);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &BillingListScreen::onScroll);
}

QString BillingListScreen::searchText() const { return search_->text().trimmed(); }

int BillingListScreen::totalPages() const {
    const qint64 t = ProductsParse::integer(pagination_.value(u"total_pages"));
    return t > 0 ? static_cast<int>(t) : 1;
}

void BillingListScreen::load() {
    loading_ = true;
    loadingMore_ = false;
    error_.reset();
    page_ = 1;
    items_.clear();
    render();
    const int g = latest_.start();
    fetchPage(1, searchText(), this, [this, g](PlatformRead<PlatformListResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (!r.ok()) {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
        } else {
            items_ = r.data->items;
            stats_ = r.data->stats;
            pagination_ = r.data->pagination;
            filters_ = r.data->filters;
            page_ = 1;
        }
        render();
    });
}

void BillingListScreen::onScroll() {
    if (loading_ || loadingMore_ || page_ >= totalPages()) return;
    auto* bar = scroll_->verticalScrollBar();
    if (bar->value() >= bar->maximum() - 240) loadMore();
}

void BillingListScreen::loadMore() {
    if (page_ >= totalPages()) return;
    loadingMore_ = true;
    render();
    const int g = latest_.generation();
    const int next = page_ + 1;
    fetchPage(next, searchText(), this, [this, g, next](PlatformRead<PlatformListResult> r) {
        // A page of a list that has since been reloaded is dropped.
        if (!latest_.isCurrent(g)) return;
        loadingMore_ = false;
        if (r.ok()) {
            items_ += r.data->items;
            pagination_ = r.data->pagination;
            page_ = next;
        }
        render();
    });
}

void BillingListScreen::render() {
    billingClear(statsRow_);
    fillStats(statsRow_);
    billingClear(chips_);
    fillChips(chips_);
    billingClear(body_);
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), holder);
        ring->setObjectName(setup_.name + QStringLiteral("Spinner"));
        body_->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    if (error_) {
        auto* text = new QLabel(error_->isEmpty() ? QStringLiteral("Erreur") : *error_, holder);
        text->setObjectName(setup_.name + QStringLiteral("ErrorText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), holder);
        retry->setObjectName(setup_.name + QStringLiteral("Retry"));
        connect(retry, &QPushButton::clicked, this, &BillingListScreen::load);
        body_->addWidget(text);
        body_->addWidget(retry, 0, Qt::AlignCenter);
        return;
    }
    if (items_.isEmpty()) {
        auto* empty = new QLabel(setup_.emptyTitle, holder);
        empty->setObjectName(setup_.name + QStringLiteral("Empty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-weight:700"));
        body_->addWidget(empty);
        if (!setup_.emptyText.isEmpty()) {
            auto* t = new QLabel(setup_.emptyText, holder);
            t->setAlignment(Qt::AlignCenter);
            t->setStyleSheet(CorvantaStyle::themed("color:@textSubtle"));
            body_->addWidget(t);
        }
        if (!setup_.emptyCreateLabel.isEmpty()) {
            auto* b = new QPushButton(setup_.emptyCreateLabel, holder);
            b->setObjectName(setup_.name + QStringLiteral("EmptyCreate"));
            connect(b, &QPushButton::clicked, this, [this] { openCreate(); });
            body_->addWidget(b, 0, Qt::AlignCenter);
        }
        return;
    }
    for (const QJsonObject& row : items_) body_->addWidget(card(row, holder));
    if (loadingMore_) {
        auto* ring = new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accent), holder);
        ring->setObjectName(setup_.name + QStringLiteral("MoreSpinner"));
        body_->addWidget(ring, 0, Qt::AlignCenter);
    } else {
        body_->addSpacing(CorvantaSpace::sm);
    }
}

// ---------------------------------------------------------------- sheet frame

BillingSheet::BillingSheet(CorvantaModalRoute* route, const QString& name, const QString& title,
                           const QString& subtitle, QWidget* parent)
    : QWidget(parent), route_(route) {
    setObjectName(name);
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, CorvantaSpace::md);
    auto* head = new PlatformGradientCard(this, 18, true);
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus);
    auto* texts = new QVBoxLayout;
    title_ = new QLabel(title, head);
    title_->setObjectName(name + QStringLiteral("Title"));
    title_->setStyleSheet(CorvantaStyle::themed("color:@white;font-size:@font.figure;font-weight:800"));
    title_->setWordWrap(true);
    texts->addWidget(title_);
    if (!subtitle.isEmpty()) {
        auto* s = new QLabel(subtitle, head);
        s->setStyleSheet(CorvantaStyle::themed("color:@white/0.86"));
        texts->addWidget(s);
    }
    hl->addLayout(texts, 1);
    close_ = new QPushButton(QStringLiteral("✕"), head);
    close_->setObjectName(name + QStringLiteral("Close"));
    close_->setToolTip(QStringLiteral("Fermer"));
    close_->setFixedSize(32, 32);
    close_->setStyleSheet(CorvantaStyle::themed("QPushButton{color:@white;background:@white/0.16;border:none;border-radius:16px}"));
    connect(close_, &QPushButton::clicked, this, [this] {
        if (!saving_ && route_) route_->closeWithoutValue();
    });
    hl->addWidget(close_, 0, Qt::AlignTop);
    outer_->addWidget(head);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::sm);
    body_->setSpacing(CorvantaSpace::smPlus);
    scroll->setWidget(content);
    outer_->addWidget(scroll, 1);
    setMinimumHeight(420);
}

QPushButton* BillingSheet::addSubmit(const QString& label, std::function<void()> press) {
    submitLabel_ = label;
    submit_ = billingButton(label, QColor(CorvantaRole::accent), true, this);
    submit_->setObjectName(objectName() + QStringLiteral("Submit"));
    connect(submit_, &QPushButton::clicked, this, [this, press = std::move(press)] {
        if (!saving_) press();
    });
    auto* row = new QHBoxLayout;
    row->setContentsMargins(CorvantaSpace::lg, 0, CorvantaSpace::lg, 0);
    row->addWidget(submit_);
    outer_->addLayout(row);
    return submit_;
}

void BillingSheet::setSaving(bool saving) {
    saving_ = saving;
    if (route_) route_->setCloseLocked(saving);
    close_->setEnabled(!saving);
    if (submit_) {
        submit_->setEnabled(!saving);
        submit_->setText(saving ? QStringLiteral("…") : submitLabel_);
    }
}

void BillingSheet::closeWith(bool value) {
    if (!route_ || route_->isFinished()) return;
    route_->setCloseLocked(false);
    route_->close(value);
}

bool BillingSheet::closable() const { return route_ && !route_->isFinished(); }
void BillingSheet::unlockForClose() { route_->setCloseLocked(false); }
void BillingSheet::closeRoute(std::any value) { route_->close(std::move(value)); }

bool billingOpenPaymentLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An address from an answer is opened only on the secure web: no file,
    // script or custom scheme reaches the system's handlers.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

void billingOpenSheet(QWidget* from, std::function<QWidget*(CorvantaModalRoute*)> make,
                      std::function<void(std::optional<bool>)> done) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620, make, std::move(done));
}
