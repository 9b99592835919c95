#include "app/pages/cash_register/cash_register_screen.h"

#include "app/app_home_screen.h"
#include "app/pages/cash_register/cash_register_format.h"
#include "app/pages/cash_register/cash_register_report_export.h"
#include "app/pages/cash_register/cash_register_session_sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {
using L = AppLocalizations;
using C = CorvantaColors;
using R = CorvantaRegisterColors;
using M = CorvantaRegisterMetrics;

QString textOf(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull()) return {};
    return v.isString() ? v.toString() : v.toVariant().toString();
}
bool isTrueFlag(const QJsonValue& v) { return v.isBool() && v.toBool(); }

CorvantaText* text(const QString& t, const QFont& f, QColor c, const QString& name = {}) {
    auto* w = new CorvantaText(t, f, c);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

QWidget* card(QWidget* content, QMargins padding = {16, 14, 16, 14}) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), CorvantaKitRadii::card)
                                    .withBorder(C::color(C::line), 1)
                                    .withShadow(corvantaAlpha(C::ink, 0.05), 12, 3));
    box->setLayout(columnLayout({content}, 0, padding));
    return box;
}

// ---- charts drawn with QPainter (the reports' chart look)

class LineChart : public QWidget {
public:
    LineChart(QStringList labels, QList<double> values, QColor color, int height)
        : labels_(std::move(labels)), values_(std::move(values)), color_(color) {
        setFixedHeight(height);
        setObjectName(QStringLiteral("cashTrendChart"));
    }
    const QStringList& labels() const { return labels_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect().adjusted(8, 8, -8, -22);
        if (values_.isEmpty()) {
            p.setPen(C::color(C::slateLight));
            p.setFont(corvantaBodyFont(13));
            p.drawText(rect(), Qt::AlignCenter, AppLocalizations::text(u"No data", u"Aucune donnée", u"Veri yok"));
            return;
        }
        const double maxV = std::max(1e-9, *std::max_element(values_.begin(), values_.end()));
        const double minV = std::min(0.0, *std::min_element(values_.begin(), values_.end()));
        const int n = int(values_.size());
        auto pointAt = [&](int i) {
            const double x = n == 1 ? r.center().x() : r.left() + r.width() * i / (n - 1);
            const double y = r.bottom() - (values_[i] - minV) / (maxV - minV) * r.height();
            return QPointF(x, y);
        };
        p.setPen(QPen(C::color(C::line), 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        QPainterPath path(pointAt(0));
        for (int i = 1; i < n; ++i) path.lineTo(pointAt(i));
        QPainterPath fill = path;
        fill.lineTo(pointAt(n - 1).x(), r.bottom());
        fill.lineTo(pointAt(0).x(), r.bottom());
        QColor soft = color_;
        soft.setAlphaF(0.12f);
        p.fillPath(fill, soft);
        p.setPen(QPen(color_, 2.5));
        p.drawPath(path);
        p.setBrush(color_);
        for (int i = 0; i < n; ++i) p.drawEllipse(pointAt(i), 2.5, 2.5);
        p.setPen(C::color(C::slateLight));
        p.setFont(corvantaBodyFont(10));
        const int step = std::max(1, n / 8);
        for (int i = 0; i < n; i += step) {
            const double x = std::clamp(pointAt(i).x() - 24, 0.0, width() - 48.0);
            p.drawText(QRectF(x, r.bottom() + 4, 48, 16), Qt::AlignCenter, labels_.value(i));
        }
    }

private:
    QStringList labels_;
    QList<double> values_;
    QColor color_;
};

class BarChart : public QWidget {
public:
    BarChart(QStringList labels, QList<double> values, int height) : labels_(std::move(labels)), values_(std::move(values)) {
        setFixedHeight(height);
        setObjectName(QStringLiteral("cashShopChart"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (values_.isEmpty()) {
            p.setPen(C::color(C::slateLight));
            p.setFont(corvantaBodyFont(13));
            p.drawText(rect(), Qt::AlignCenter, AppLocalizations::text(u"No data for the period", u"Aucune donnée sur la période", u"Bu dönem için veri yok"));
            return;
        }
        const QRectF r = rect().adjusted(8, 8, -8, -22);
        const double maxV = std::max(1e-9, *std::max_element(values_.begin(), values_.end()));
        const int n = int(values_.size());
        const double slot = r.width() / n;
        const double barW = std::min(48.0, slot * 0.6);
        p.setFont(corvantaBodyFont(10));
        for (int i = 0; i < n; ++i) {
            const double h = std::max(0.0, values_[i]) / maxV * r.height();
            const QRectF bar(r.left() + slot * i + (slot - barW) / 2, r.bottom() - h, barW, h);
            QPainterPath path;
            path.addRoundedRect(bar, 6, 6);
            p.fillPath(path, C::color(R::chartBar));
            p.setPen(C::color(C::slate));
            p.drawText(QRectF(r.left() + slot * i, r.bottom() + 4, slot, 16), Qt::AlignCenter,
                       p.fontMetrics().elidedText(labels_.value(i), Qt::ElideRight, int(slot) - 4));
        }
    }

private:
    QStringList labels_;
    QList<double> values_;
};

QWidget* chartCard(const QString& title, const QString& subtitle, QWidget* chart) {
    auto* col = columnLayout({rowLayout({corvantaIcon(LucideIcons::trendingUp, 18, C::color(C::indigo)),
                                         layoutItem(text(title, corvantaTitleFont(16, QFont::Bold), C::color(C::ink)), 1)},
                                        8)},
                             0);
    if (!subtitle.isEmpty()) {
        col->addSpacing(2);
        col->addWidget(text(subtitle, corvantaBodyFont(12), C::color(C::slate)));
    }
    col->addSpacing(10);
    col->addWidget(chart);
    auto* box = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), CorvantaKitRadii::card)
                                    .withBorder(corvantaAlpha(C::indigo, 0.25), 1)
                                    .withShadow(corvantaAlpha(C::indigo, 0.08), 14, 4));
    box->setLayout(col);
    col->setContentsMargins(16, 14, 16, 14);
    return box;
}

// ---- tiles and cards

QWidget* sessionTile(const QString& name, const QString& title, const QString& subtitle, const QString& amount,
                     const QString& status, const std::optional<QString>& variance, bool offShop,
                     std::function<void()> onTap) {
    const bool open = status == u"open";
    auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(C::color(C::surface), CorvantaKitRadii::tile)
                                        .withBorder(C::color(C::line), 1));
    tile->setObjectName(name);
    tile->setTapEnabled(bool(onTap));
    tile->setFocusPolicy(onTap ? Qt::StrongFocus : Qt::NoFocus);
    tile->setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    tile->setProperty("open", open);
    tile->setProperty("tappable", bool(onTap));
    if (onTap) QObject::connect(tile, &CorvantaTapBox::clicked, tile, [onTap] { onTap(); });

    auto* iconBox = new CorvantaBox(CorvantaDecoration::filled(open ? C::color(R::openSoft) : C::color(R::closedSoft), 12));
    iconBox->setFixedSize(42, 42);
    iconBox->setLayout(columnLayout({layoutItem(corvantaIcon(open ? LucideIcons::lockOpen : LucideIcons::lock, 20,
                                                             open ? C::color(R::openAccent) : C::color(C::slate)),
                                                0, Qt::AlignCenter)}));
    auto* titleRow = rowLayout({text(title, corvantaBodyFont(14, QFont::DemiBold), C::color(C::ink), QStringLiteral("tileTitle"))}, 6);
    if (offShop) {
        auto* badge = new CorvantaBox(CorvantaDecoration::filled(C::color(R::warningSoft), 6));
        badge->setObjectName(QStringLiteral("offShopBadge"));
        badge->setLayout(rowLayout({text(L::text(u"Off-shop", u"Hors boutique", u"Mağaza dışı"), corvantaBodyFont(10, QFont::Bold),
                                         C::color(R::warning))},
                                   0, {6, 2, 6, 2}));
        titleRow->addWidget(badge);
    }
    titleRow->addStretch(1);
    auto* info = columnLayout({layoutHost(titleRow), layoutSpace(3),
                               text(subtitle, corvantaBodyFont(12), C::color(C::slate), QStringLiteral("tileSubtitle"))});
    if (variance) {
        info->addSpacing(3);
        info->addWidget(text(L::text(u"Variance: ", u"Écart: ", u"Fark: ") + *variance, corvantaBodyFont(12, QFont::DemiBold),
                             C::color(CorvantaKitColors::slateDark), QStringLiteral("tileVariance")));
    }
    auto* right = rowLayout({text(amount, corvantaTitleFont(15, QFont::Bold), C::color(C::ink), QStringLiteral("tileAmount"))}, 4);
    if (onTap) right->addWidget(corvantaIcon(LucideIcons::chevronRight, 18, C::color(C::slateLight)));
    tile->setLayout(rowLayout({layoutItem(iconBox, 0, Qt::AlignTop), layoutItem(layoutHost(info), 1, Qt::AlignVCenter),
                               layoutItem(layoutHost(right), 0, Qt::AlignVCenter)},
                              12, {14, 12, 12, 12}));
    return tile;
}

QWidget* statCard(const QString& name, const QString& label, const QString& value, char32_t icon, std::optional<QColor> color) {
    auto* body = layoutHost(columnLayout(
        {corvantaIcon(icon, 20, C::color(C::indigo)), layoutSpace(8),
         text(value, corvantaTitleFont(22, QFont::ExtraBold), color.value_or(C::color(C::ink)), QStringLiteral("statValue")),
         text(label, corvantaBodyFont(12), C::color(C::slate))}));
    QWidget* c = card(body);
    c->setObjectName(name);
    return c;
}

QWidget* heroChip(const QString& name, const QString& label, const QString& value, char32_t icon) {
    auto* chip = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(0xFFFFFFFF, 0.14), 14));
    chip->setObjectName(name);
    auto* lab = text(label, corvantaBodyFont(11), corvantaAlpha(0xFFFFFFFF, 0.85));
    lab->setMaxLines(1);
    chip->setLayout(rowLayout({corvantaIcon(icon, 18, Qt::white),
                               layoutItem(layoutHost(columnLayout(
                                              {text(value, corvantaTitleFont(16, QFont::Bold), Qt::white, QStringLiteral("chipValue")), lab})),
                                          1, Qt::AlignVCenter)},
                              8, {12, 6, 12, 6}));
    return chip;
}

QWidget* errorView(const QString& message, std::function<void()> retry) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("cashErrorView"));
    auto* msg = text(message, corvantaBodyFont(15, QFont::DemiBold), C::color(C::ink), QStringLiteral("cashErrorMessage"));
    msg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* button = new CorvantaButton(L::text(u"Retry", u"Réessayer", u"Yeniden dene"), CorvantaButton::Look::filled,
                                      C::color(C::indigo));
    button->setObjectName(QStringLiteral("cashRetry"));
    QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
    host->setLayout(columnLayout({layoutStretch(), msg, layoutSpace(16), layoutItem(button, 0, Qt::AlignHCenter), layoutStretch()}, 0,
                                 {24, 24, 24, 24}));
    return host;
}

// Cells of a grid by width: 3 columns from 1280, 2 from 900, else 1.
int gridColumns(double width) {
    if (width >= M::gridThreeColumnsFrom) return 3;
    if (width >= M::gridTwoColumnsFrom) return 2;
    return 1;
}

QWidget* grid(const QList<QWidget*>& cells, int columns, double innerWidth, double ratio, int singleGap) {
    auto* host = new QWidget;
    if (columns <= 1) {
        auto* col = columnLayout({}, singleGap);
        for (QWidget* c : cells) col->addWidget(c);
        host->setLayout(col);
        return host;
    }
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(10);
    const double cellW = (innerWidth - 10.0 * (columns - 1)) / columns;
    const int cellH = std::max(80, int(std::lround(cellW / ratio)));
    for (int i = 0; i < cells.size(); ++i) {
        cells[i]->setFixedHeight(cellH);
        g->addWidget(cells[i], i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c) g->setColumnStretch(c, 1);
    host->setLayout(g);
    return host;
}

// ---- filters sheet

class FiltersState : public QWidget {
public:
    FiltersState(CorvantaModalRoute* route, const CashRegisterFilters& filters, const ReportsMeta& meta)
        : route_(route), dateFrom_(filters.dateFrom), dateTo_(filters.dateTo), shopId_(filters.shopId), status_(filters.status) {
        setObjectName(QStringLiteral("cashFiltersSheet"));
        auto* title = text(L::text(u"Register filters", u"Filtres caisse", u"Filtreleri kaydet"), corvantaTitleFont(20, QFont::ExtraBold),
                           C::color(C::ink));
        fromButton_ = dateButton(QStringLiteral("filterDateFrom"));
        toButton_ = dateButton(QStringLiteral("filterDateTo"));
        connect(fromButton_, &QPushButton::clicked, this, [this] { pickDate(true); });
        connect(toButton_, &QPushButton::clicked, this, [this] { pickDate(false); });
        datesHost_ = new QWidget;
        datesLayout_ = new QBoxLayout(QBoxLayout::LeftToRight);
        datesLayout_->setContentsMargins(0, 0, 0, 0);
        datesLayout_->setSpacing(10);
        datesLayout_->addWidget(fromButton_, 1);
        datesLayout_->addWidget(toButton_, 1);
        datesHost_->setLayout(datesLayout_);

        QList<CorvantaSelectOption<qint64>> shops{{0, L::text(u"All", u"Toutes", u"Hepsi"), {}, 0}};
        for (const QJsonObject& s : meta.shops) {
            const QString name = textOf(s.value(u"name"));
            shops.append({ProductsParse::integer(s.value(u"id")), name.isEmpty() ? QStringLiteral("—") : name, {}, 0});
        }
        CorvantaSelectFieldBase::Look shopLook;
        shopLook.label = L::text(u"Shop", u"Boutique", u"Mağaza");
        shopLook.icon = LucideIcons::store;
        auto* shopField = new CorvantaSelectField<qint64>(shopLook, shops, shopId_, [this](qint64 id) { shopId_ = id; });
        shopField->setObjectName(QStringLiteral("filterShop"));
        shopField_ = shopField;

        const QList<CorvantaSelectOption<QString>> statuses{{QString(), L::text(u"All", u"Tous", u"Hepsi"), {}, 0},
                                                            {QStringLiteral("open"), L::text(u"Open", u"Ouvertes", u"Açık"), {}, 0},
                                                            {QStringLiteral("closed"), L::text(u"Closed", u"Fermées", u"Kapalı"), {}, 0}};
        CorvantaSelectFieldBase::Look statusLook;
        statusLook.label = L::text(u"Status", u"Statut", u"Durum");
        statusLook.icon = LucideIcons::filter;
        auto* statusField = new CorvantaSelectField<QString>(statusLook, statuses, status_, [this](QString s) { status_ = s; });
        statusField->setObjectName(QStringLiteral("filterStatus"));

        auto* apply = new CorvantaButton(L::text(u"Apply", u"Appliquer", u"Uygula"), CorvantaButton::Look::filled, C::color(C::indigo));
        apply->setObjectName(QStringLiteral("filterApply"));
        apply->setMetrics(50, CorvantaKitRadii::button, 15);
        connect(apply, &QPushButton::clicked, this, [this] { route_->close(result()); });

        auto* col = columnLayout({layoutItem(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight),
                                             0, Qt::AlignHCenter),
                                  layoutSpace(14), title, layoutSpace(16), datesHost_, layoutSpace(14), shopField, layoutSpace(12),
                                  statusField, layoutSpace(20), apply},
                                 0, {20, 10, 20, 20});
        auto* body = new KeyboardAdaptiveScrollBody({layoutHost(col)}, {}, 16);
        setLayout(columnLayout({body}));
        refreshDates();
    }

    CashRegisterFilters result() const { return CashRegisterFilters{dateFrom_, dateTo_, shopId_, status_}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        datesLayout_->setDirection(width() >= M::filterDatesRowFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }

private:
    static QPushButton* dateButton(const QString& name) {
        auto* b = new QPushButton;
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(48);
        b->setFont(corvantaBodyFont(14, QFont::DemiBold));
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 14px; border: 1px solid #E2E8F0;"
                                        " border-radius: 14px; background: #F8FAFC; color: #0F172A; }"));
        return b;
    }
    void refreshDates() {
        fromButton_->setText(dateFrom_.isEmpty() ? L::text(u"From…", u"Du…", u"Nereden…") : dateFrom_);
        toButton_->setText(dateTo_.isEmpty() ? L::text(u"To…", u"Au…", u"...") : dateTo_);
    }
    void pickDate(bool from) {
        const QString current = from ? dateFrom_ : dateTo_;
        const QDate today = QDate::currentDate();
        QDate initial = QDate::fromString(current, QStringLiteral("yyyy-MM-dd"));
        if (!initial.isValid()) initial = today;
        const QPointer<FiltersState> self(this);
        showCorvantaDatePicker(this, C::color(C::indigo), QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime(initial, QTime(0, 0)),
                               QDateTime(today.addDays(365), QTime(0, 0)),
                               from ? L::text(u"From…", u"Du…", u"Nereden…") : L::text(u"To…", u"Au…", u"..."),
                               [self, from](std::optional<QDateTime> picked) {
                                   if (!self || !picked) return;
                                   const QString v = picked->date().toString(QStringLiteral("yyyy-MM-dd"));
                                   (from ? self->dateFrom_ : self->dateTo_) = v;
                                   self->refreshDates();
                               });
    }

    CorvantaModalRoute* route_;
    QString dateFrom_, dateTo_;
    qint64 shopId_;
    QString status_;
    QPushButton* fromButton_;
    QPushButton* toButton_;
    QWidget* datesHost_;
    QBoxLayout* datesLayout_;
    QWidget* shopField_;
};
} // namespace

// ---------------------------------------------------------------- screen

CashRegisterScreen::CashRegisterScreen(std::function<void()> onOpenPos, QWidget* parent)
    : QWidget(parent), onOpenPos_(std::move(onOpenPos)) {
    setObjectName(QStringLiteral("cashRegisterScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, C::color(C::pageBackground));
    setPalette(pal);

    stack_ = new QStackedLayout(this);
    spinnerPage_ = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(36, 3.5, C::color(C::indigo)), 0,
                                                                        Qt::AlignCenter),
                                            layoutStretch()}));
    spinnerPage_->setObjectName(QStringLiteral("cashSpinner"));
    errorPage_ = new QWidget;
    errorPage_->setLayout(columnLayout({}));
    contentPage_ = new QWidget;
    contentPage_->setObjectName(QStringLiteral("cashContent"));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("cashScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    contentPage_->setLayout(columnLayout({scroll_}));
    stack_->addWidget(spinnerPage_);
    stack_->addWidget(errorPage_);
    stack_->addWidget(contentPage_);

    // The tab bar floats over the scroll area: it scrolls with the hero until
    // it reaches the top, then stays pinned there.
    tabs_ = new QTabBar(contentPage_);
    tabs_->setObjectName(QStringLiteral("cashTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setAutoFillBackground(true);
    tabs_->setFont(corvantaBodyFont(14, QFont::DemiBold));
    tabs_->setStyleSheet(QStringLiteral(
        "QTabBar { background: #FFFFFF; } QTabBar::tab { padding: 12px 18px; color: #64748B; border: none;"
        " border-bottom: 2px solid transparent; background: #FFFFFF; } QTabBar::tab:selected { color: #4F46E5;"
        " border-bottom: 2px solid #4F46E5; }"));
    tabs_->addTab(L::text(u"Overview", u"Vue d'ensemble", u"Genel Bakış"));
    tabs_->addTab(L::text(u"History", u"Historique", u"Tarih"));
    tabs_->addTab(L::text(u"By shop", u"Par boutique", u"Mağazaya göre"));
    connect(tabs_, &QTabBar::currentChanged, this, [this] { onTabChanged(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTabBar(); });
    tabs_->hide();

    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] { load(); });

    load();
}

int CashRegisterScreen::currentTab() const { return tabs_->currentIndex(); }
void CashRegisterScreen::setCurrentTab(int index) { tabs_->setCurrentIndex(index); }

int CashRegisterScreen::pageCount() const { return CashRegisterFormat::pageCount(pagination_.value(u"pages")); }

QString CashRegisterScreen::fmtMoney(const QJsonValue& value) const { return CashRegisterFormat::money(value, currencySymbol_); }
QString CashRegisterScreen::fmtDate(const QJsonValue& value) const { return CashRegisterFormat::dateTime(value); }

double CashRegisterScreen::layoutWidth() const {
    const double w = width();
    if (std::isfinite(w) && w > 0) return w;
    return window() ? window()->width() : 0;
}

void CashRegisterScreen::load() {
    loading_ = true;
    error_.reset();
    scheduleRebuild();
    const quint64 generation = ++overviewGeneration_;
    CashRegisterApi::fetchCashRegisterOverview(filters_, !meta_.has_value(), this, [this, generation](CashRegisterOverviewFetch r) {
        if (generation != overviewGeneration_) return;
        loading_ = false;
        if (!r.error && r.data) {
            overview_ = r.data;
            currencySymbol_ = r.data->currencySymbol;
            if (r.data->meta) meta_ = r.data->meta;
            if (currentTab() == historyTab) loadList(true);
        } else {
            error_ = r.error ? *r.error
                             : L::text(u"Unable to load cash register.", u"Impossible de charger la caisse.", u"Yazar kasa yüklenemiyor.");
        }
        scheduleRebuild();
    });
}

void CashRegisterScreen::loadList(bool reset) {
    if (reset) page_ = 1;
    listLoading_ = true;
    scheduleRebuild();
    const quint64 generation = ++listGeneration_;
    CashRegisterApi::fetchCashRegisterSessions(filters_, page_, this, [this, generation](CashRegisterSessionsResult r) {
        if (generation != listGeneration_) return;
        listLoading_ = false;
        if (!r.error) {
            items_ = r.items;
            pagination_ = r.pagination;
        }
        scheduleRebuild();
    });
}

void CashRegisterScreen::onTabChanged() {
    if (currentTab() == historyTab && items_.isEmpty() && !listLoading_) loadList();
    scheduleRebuild();
}

void CashRegisterScreen::openFilters() {
    const ReportsMeta meta = meta_.value_or(ReportsMeta{});
    const CashRegisterFilters current = filters_;
    const QPointer<CashRegisterScreen> self(this);
    showCorvantaBottomSheet<CashRegisterFilters>(
        this, [current, meta](CorvantaModalRoute* route) -> QWidget* {
            return new KeyboardAdaptiveSheet(new FiltersState(route, current, meta), 0, 0.88);
        },
        [self](std::optional<CashRegisterFilters> chosen) {
            if (!self || !chosen) return;
            self->filters_ = *chosen;
            self->load();
        },
        CorvantaBottomSheetOptions{true, true, double(M::filtersSheetMaxWidth)});
}

void CashRegisterScreen::openPdf() {
    if (!overview_) return;
    ReportsFilters filters;
    filters.dateFrom = filters_.dateFrom;
    filters.dateTo = filters_.dateTo;
    filters.shopId = filters_.shopId;
    CashRegisterReportExport::open(this, overview_->pdfTypes, filters);
}

void CashRegisterScreen::openSession(qint64 id) {
    const QPointer<CashRegisterScreen> self(this);
    CashRegisterSessionSheet::open(this, currencySymbol_, id, [self] {
        if (self) self->load();
    });
}

void CashRegisterScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (e->oldSize().width() != e->size().width()) scheduleRebuild();
    placeTabBar();
}

void CashRegisterScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        tabs_->setTabText(0, L::text(u"Overview", u"Vue d'ensemble", u"Genel Bakış"));
        tabs_->setTabText(1, L::text(u"History", u"Historique", u"Tarih"));
        tabs_->setTabText(2, L::text(u"By shop", u"Par boutique", u"Mağazaya göre"));
        scheduleRebuild();
    }
}

void CashRegisterScreen::scheduleRebuild() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        rebuild();
    });
}

void CashRegisterScreen::rebuild() {
    if (!overview_) {
        tabs_->hide();
        if (loading_ || !error_) {
            stack_->setCurrentWidget(spinnerPage_);
            return;
        }
        QLayout* l = errorPage_->layout();
        while (QLayoutItem* item = l->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        l->addWidget(errorView(*error_, [this] { load(); }));
        stack_->setCurrentWidget(errorPage_);
        return;
    }
    const double width = layoutWidth();
    const int inset = width >= 960 ? 24 : width > 400 ? 20 : 16;
    const bool compact = width < M::heroCompactBelow;
    const int scrollValue = scroll_->verticalScrollBar()->value();

    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("cashInner"));
    QWidget* hero = buildHero(*overview_, compact, width);
    tabSlot_ = new QWidget;
    tabSlot_->setFixedHeight(tabs_->sizeHint().height());
    QWidget* body = nullptr;
    switch (currentTab()) {
    case historyTab: body = buildHistoryTab(width, inset); break;
    case shopsTab: body = buildShopsTab(width, inset); break;
    default: body = buildOverviewTab(width, inset); break;
    }
    inner->setLayout(columnLayout({layoutHost(columnLayout({hero}, 0, {inset, inset, inset, 12})), tabSlot_, body, layoutStretch()}));
    QWidget* old = scroll_->takeWidget();
    if (old) old->deleteLater();
    scroll_->setWidget(inner);
    stack_->setCurrentWidget(contentPage_);
    tabs_->setUsesScrollButtons(width < M::tabsScrollBelow);
    tabs_->show();
    tabs_->raise();
    inner->adjustSize();
    scroll_->verticalScrollBar()->setValue(scrollValue);
    placeTabBar();
}

void CashRegisterScreen::placeTabBar() {
    if (!tabSlot_ || !tabs_->isVisible()) return;
    const int slotY = tabSlot_->y() - scroll_->verticalScrollBar()->value();
    const bool pinned = slotY <= 0;
    tabs_->setGeometry(0, std::max(0, slotY), scroll_->viewport()->width(), tabSlot_->height());
    tabs_->setProperty("pinned", pinned);
    if (pinned && !tabs_->graphicsEffect()) {
        auto* shadow = new QGraphicsDropShadowEffect(tabs_);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 2);
        shadow->setColor(corvantaAlpha(C::ink, 0.12));
        tabs_->setGraphicsEffect(shadow);
    } else if (!pinned && tabs_->graphicsEffect()) {
        tabs_->setGraphicsEffect(nullptr);
    }
    tabs_->raise();
}

QWidget* CashRegisterScreen::buildHero(const CashRegisterOverviewResult& overview, bool compact, double width) {
    const CashRegisterStats& s = overview.stats;
    auto* hero = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaKitRadii::hero)
                                     .withGradient(CorvantaGradient::of({R::heroStart, R::heroEnd}))
                                     .withShadow(QColor::fromRgba(CorvantaKitColors::heroShadow), 20, 8));
    hero->setObjectName(QStringLiteral("cashHero"));
    auto iconButton = [](char32_t icon, const QString& name, const QString& tip) {
        auto* b = corvantaIconButton(icon, 18, Qt::white, 38, corvantaAlpha(0xFFFFFFFF, 0.16), 12);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    auto* filters = iconButton(LucideIcons::slidersHorizontal, QStringLiteral("cashFiltersButton"),
                               L::text(u"Filters", u"Filtres", u"Filtreler"));
    connect(filters, &QToolButton::clicked, this, [this] { openFilters(); });
    auto* pdf = iconButton(LucideIcons::fileText, QStringLiteral("cashPdfButton"), L::text(u"PDF report", u"Rapport PDF", u"PDF raporu"));
    connect(pdf, &QToolButton::clicked, this, [this] { openPdf(); });
    auto* title = text(L::text(u"Cash register & sessions", u"Caisse & sessions", u"Yazar kasa ve oturumlar"),
                       corvantaTitleFont(compact ? 17 : 20, QFont::Bold), Qt::white);
    auto* col = columnLayout({rowLayout({corvantaIcon(LucideIcons::calculator, 22, Qt::white), layoutItem(title, 1, Qt::AlignVCenter),
                                         filters, pdf},
                                        10)},
                             0, {20, 18, 20, 18});
    col->addSpacing(14);
    col->addWidget(text(fmtMoney(s.totalSales), corvantaTitleFont(compact ? 28 : 36, QFont::ExtraBold), Qt::white,
                        QStringLiteral("cashHeroAmount")));
    col->addWidget(text(L::text(u"Session revenue · %1 sales · %2 closed", u"CA sessions · %1 ventes · %2 fermées",
                                u"Oturum geliri · %1 satış · %2 kapalı")
                            .arg(s.totalSalesCount)
                            .arg(s.sessionsClosed),
                        corvantaBodyFont(13), corvantaAlpha(0xFFFFFFFF, 0.85), QStringLiteral("cashHeroLine")));
    col->addSpacing(14);
    const QList<QWidget*> chips{
        heroChip(QStringLiteral("heroChipOpen"), L::text(u"Open", u"Ouvertes", u"Açık"), QString::number(s.sessionsOpen), LucideIcons::lockOpen),
        heroChip(QStringLiteral("heroChipPositive"), L::text(u"Variance +", u"Écarts +", u"Varyans +"),
                 QString::number(s.cashDifferencePositive), LucideIcons::trendingUp),
        heroChip(QStringLiteral("heroChipNegative"), L::text(u"Variance −", u"Écarts −", u"Varyans –"),
                 QString::number(s.cashDifferenceNegative), LucideIcons::scale)};
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("heroChips"));
    if (width >= M::heroChipsRowFrom) {
        auto* row = rowLayout({}, M::heroChipGap);
        for (QWidget* c : chips) row->addWidget(c, 1);
        strip->setLayout(row);
        strip->setProperty("scrolls", false);
        col->addWidget(strip);
    } else {
        auto* row = rowLayout({}, M::heroChipGap);
        for (QWidget* c : chips) {
            c->setFixedWidth(M::heroChipWidth);
            row->addWidget(c);
        }
        row->addStretch(1);
        strip->setLayout(row);
        strip->setAttribute(Qt::WA_TranslucentBackground);
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("heroChipsScroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setFixedHeight(M::heroChipStripHeight);
        area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        area->viewport()->setAutoFillBackground(false);
        area->setWidget(strip);
        area->setWidgetResizable(true);
        strip->setProperty("scrolls", true);
        col->addWidget(area);
    }
    col->addSpacing(14);
    auto* openPos = new CorvantaButton(L::text(u"Open POS", u"Ouvrir le POS", u"POS'u aç"), CorvantaButton::Look::tonal, Qt::white);
    openPos->setObjectName(QStringLiteral("cashOpenPos"));
    openPos->setLeadingIcon(LucideIcons::shoppingBag);
    connect(openPos, &QPushButton::clicked, this, [this] {
        if (onOpenPos_) onOpenPos_();
    });
    col->addWidget(openPos, 0, Qt::AlignLeft);
    hero->setLayout(col);
    return hero;
}

QWidget* CashRegisterScreen::buildOverviewTab(double width, int inset) {
    const CashRegisterOverviewResult& o = *overview_;
    auto* col = columnLayout({}, 12, {inset, inset, inset, inset});
    if (!o.openSessions.isEmpty()) {
        col->addWidget(text(L::text(u"Open registers", u"Caisses ouvertes", u"Kayıtları aç"), corvantaTitleFont(17, QFont::Bold),
                            C::color(C::ink), QStringLiteral("openRegistersHeading")));
        for (int i = 0; i < o.openSessions.size(); ++i) {
            const QJsonObject& s = o.openSessions[i];
            QString title = textOf(s.value(u"scope_label"));
            if (title.isEmpty()) title = textOf(s.value(u"shop_name"));
            if (title.isEmpty()) title = L::text(u"Shop", u"Boutique", u"Mağaza");
            QString cashier = textOf(s.value(u"employee_name"));
            if (cashier.isEmpty()) cashier = QStringLiteral("—");
            const QString since = fmtDate(s.value(u"opened_at"));
            const QString subtitle = L::text(u"%1 · since %2", u"%1 · depuis %2", u"%1 · %2 tarihinden beri").arg(cashier, since);
            const qint64 id = ProductsParse::id(s.value(u"id"));
            std::function<void()> tap;
            if (id >= 1) tap = [this, id] { openSession(id); };
            col->addWidget(sessionTile(QStringLiteral("openSession%1").arg(i), title, subtitle, fmtMoney(s.value(u"total_sales")),
                                       QStringLiteral("open"), std::nullopt, isTrueFlag(s.value(u"is_off_shop")), tap));
        }
    }
    QStringList labels;
    QList<double> values;
    for (const QJsonObject& d : o.chartDays) {
        labels << CashRegisterFormat::chartDay(d.value(u"date"));
        values << ProductsParse::decimal(d.value(u"total_sales"));
    }
    col->addWidget(chartCard(L::text(u"Register revenue trend", u"Évolution du CA caisse", u"Gelir eğilimini kaydedin"),
                             L::text(u"Closed sessions (last 30 days if no filter)", u"Sessions fermées (30 derniers jours si aucun filtre)",
                                     u"Kapalı oturumlar (filtre yoksa son 30 gün)"),
                             new LineChart(labels, values, C::color(R::chartLine), M::lineChartHeight)));
    const bool row = width - 2 * inset >= M::statCardsRowFrom;
    auto* stats = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    stats->setSpacing(10);
    stats->setContentsMargins(0, 0, 0, 0);
    stats->addWidget(statCard(QStringLiteral("statOpeningFloat"), L::text(u"Opening float", u"Fonds ouverture", u"Açılış şamandırası"),
                              fmtMoney(o.stats.openingCashSum), LucideIcons::wallet, std::nullopt),
                     1);
    stats->addWidget(statCard(QStringLiteral("statVariance"), L::text(u"Cumulative variance", u"Écart cumulé", u"Kümülatif varyans"),
                              fmtMoney(o.stats.cashDifferenceSum), LucideIcons::scale,
                              C::color(o.stats.cashDifferenceSum >= 0 ? R::openAccent : R::negative)),
                     1);
    col->addLayout(stats);
    auto* host = layoutHost(col);
    host->setObjectName(QStringLiteral("overviewTab"));
    return host;
}

QWidget* CashRegisterScreen::buildHistoryTab(double width, int inset) {
    auto* col = columnLayout({}, 12, {inset, inset, inset, inset});
    auto* host = layoutHost(col);
    host->setObjectName(QStringLiteral("historyTab"));
    if (listLoading_ && items_.isEmpty()) {
        auto* ring = new CorvantaProgressRing(32, 3, C::color(C::indigo));
        ring->setObjectName(QStringLiteral("historySpinner"));
        col->addWidget(ring, 0, Qt::AlignHCenter);
        col->addSpacing(200);
        return host;
    }
    if (items_.isEmpty()) {
        auto* empty = layoutHost(columnLayout({layoutItem(corvantaIcon(LucideIcons::inbox, 40, C::color(C::slateLight)), 0, Qt::AlignHCenter),
                                               layoutSpace(10),
                                               layoutItem(text(L::text(u"No sessions in this period", u"Aucune session sur cette période",
                                                                       u"Bu dönemde oturum yok"),
                                                               corvantaBodyFont(14, QFont::DemiBold), C::color(C::slate),
                                                               QStringLiteral("historyEmptyText")),
                                                          0, Qt::AlignHCenter)},
                                              0, {0, 48, 0, 48}));
        empty->setObjectName(QStringLiteral("historyEmpty"));
        col->addWidget(empty);
        return host;
    }
    const AppLocalizations& l10n = L::current();
    QList<QWidget*> tiles;
    for (int i = 0; i < items_.size(); ++i) {
        const QJsonObject& s = items_[i];
        const qint64 id = ProductsParse::id(s.value(u"id"));
        const QString status = textOf(s.value(u"status"));
        QString title = textOf(s.value(u"scope_label"));
        if (title.isEmpty()) title = textOf(s.value(u"shop_name"));
        if (title.isEmpty()) title = l10n.shopTypeStore();
        QString cashier = textOf(s.value(u"employee_name"));
        if (cashier.isEmpty()) cashier = QStringLiteral("—");
        const bool closed = status == u"closed";
        const QString end = closed ? fmtDate(s.value(u"closed_at")) : l10n.purchaseStatusInProgress();
        const QString subtitle = cashier + u'\n' + fmtDate(s.value(u"opened_at")) + QStringLiteral(" → ") + end;
        std::optional<QString> variance;
        if (closed) variance = fmtMoney(ProductsParse::decimal(s.value(u"cash_difference")));
        std::function<void()> tap;
        if (id >= 1) tap = [this, id] { openSession(id); };
        tiles << sessionTile(QStringLiteral("historySession%1").arg(i), title, subtitle, fmtMoney(s.value(u"total_sales")), status,
                             variance, isTrueFlag(s.value(u"is_off_shop")), tap);
    }
    const int columns = gridColumns(width);
    const double ratio = columns == 3 ? 1.65 : 1.45;
    col->addWidget(grid(tiles, columns, width - 2 * inset, ratio, 8));
    const int count = pageCount();
    if (count > 1) {
        auto* prev = corvantaIconButton(LucideIcons::chevronLeft, 18, C::color(C::indigo), 40, C::color(R::indigoSoft), 12);
        prev->setObjectName(QStringLiteral("historyPrev"));
        prev->setEnabled(page_ > 1);
        auto* next = corvantaIconButton(LucideIcons::chevronRight, 18, C::color(C::indigo), 40, C::color(R::indigoSoft), 12);
        next->setObjectName(QStringLiteral("historyNext"));
        next->setEnabled(page_ < count);
        const QString word = L::current().language() == AppLocalizations::Language::Turkish ? QStringLiteral("Sayfa ")
                                                                                            : QStringLiteral("Page ");
        auto* label = text(word + QString::number(page_) + QStringLiteral(" / ") + QString::number(count),
                           corvantaBodyFont(14, QFont::DemiBold), C::color(C::ink), QStringLiteral("historyPage"));
        connect(prev, &QToolButton::clicked, this, [this] {
            page_ -= 1;
            loadList();
        });
        connect(next, &QToolButton::clicked, this, [this] {
            page_ += 1;
            loadList();
        });
        col->addLayout(rowLayout({layoutStretch(), prev, layoutItem(label, 0, Qt::AlignVCenter), next, layoutStretch()}, 12));
    }
    return host;
}

QWidget* CashRegisterScreen::buildShopsTab(double width, int inset) {
    const QList<QJsonObject>& perShop = overview_->perShop;
    auto* col = columnLayout({}, 12, {inset, inset, inset, 24});
    auto* host = layoutHost(col);
    host->setObjectName(QStringLiteral("shopsTab"));
    if (perShop.isEmpty()) {
        col->addSpacing(48);
        col->addWidget(text(L::text(u"No data by shop", u"Aucune donnée par boutique", u"Mağaza bazında veri yok"),
                            corvantaBodyFont(14, QFont::DemiBold), C::color(C::slate), QStringLiteral("shopsEmptyText")),
                       0, Qt::AlignHCenter);
        return host;
    }
    QStringList labels;
    QList<double> values;
    for (const QJsonObject& s : perShop) {
        const QString name = textOf(s.value(u"shop_name"));
        labels << (name.isEmpty() ? QStringLiteral("—") : name);
        values << ProductsParse::decimal(s.value(u"total_sales"));
    }
    col->addWidget(chartCard(L::text(u"Revenue by shop", u"CA par boutique", u"Mağaza bazında gelir"), {},
                             new BarChart(labels, values, width >= M::gridTwoColumnsFrom ? M::barChartHeight : M::barChartCompactHeight)));
    const AppLocalizations& l10n = L::current();
    QList<QWidget*> cards;
    for (int i = 0; i < perShop.size(); ++i) {
        const QJsonObject& s = perShop[i];
        auto* avatar = new CorvantaBox(CorvantaDecoration::filled(C::color(R::indigoSoft), 20));
        avatar->setFixedSize(40, 40);
        avatar->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::store, 18, C::color(C::indigo)), 0, Qt::AlignCenter)}));
        auto* amount = text(fmtMoney(s.value(u"total_sales")), corvantaTitleFont(15, QFont::Bold), C::color(C::ink), QStringLiteral("shopAmount"));
        amount->setMaxLines(1);
        amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* variance = text(l10n.cashRegVariance(fmtMoney(s.value(u"cash_difference_sum"))), corvantaBodyFont(11), C::color(C::slate),
                              QStringLiteral("shopVariance"));
        variance->setMaxLines(1);
        variance->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* right = layoutHost(columnLayout({amount, variance}));
        right->setFixedWidth(M::shopAmountColumn);
        const QString name = textOf(s.value(u"shop_name"));
        auto* body = layoutHost(rowLayout(
            {avatar,
             layoutItem(layoutHost(columnLayout(
                            {text(name.isEmpty() ? QStringLiteral("—") : name, corvantaBodyFont(14, QFont::DemiBold), C::color(C::ink),
                                  QStringLiteral("shopName")),
                             text(l10n.cashRegShopSessionsSummary(int(ProductsParse::integer(s.value(u"sessions_count"))),
                                                                  int(ProductsParse::integer(s.value(u"open_count")))),
                                  corvantaBodyFont(12), C::color(C::slate), QStringLiteral("shopSummary"))})),
                        1, Qt::AlignVCenter),
             layoutItem(right, 0, Qt::AlignVCenter)},
            12));
        QWidget* c = card(body, {14, 12, 14, 12});
        c->setObjectName(QStringLiteral("shopCard%1").arg(i));
        cards << c;
    }
    const int columns = gridColumns(width);
    col->addWidget(grid(cards, columns, width - 2 * inset, columns == 3 ? 2.2 : 1.9, 10));
    return host;
}

void registerCashRegisterPages() {
    AppHomeScreen::setSectionPageFactory(AppSection::cashRegister, [](const AppHomeScreen::SectionContext& context) -> QWidget* {
        const auto navigate = context.navigate;
        return new CashRegisterScreen([navigate] {
            if (navigate) navigate(AppSection::pos);
        });
    });
}
