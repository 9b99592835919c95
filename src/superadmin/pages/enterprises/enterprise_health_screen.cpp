#include "superadmin/pages/enterprises/enterprise_health_screen.h"

#include "app/kit/filters.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/enterprises/health_detail_sheet.h"
#include "superadmin/widgets/platform_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
QList<QJsonObject> healthScreenOptions(const QJsonObject& filters, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : filters.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}
void healthScreenClear(QLayout* l) {
    while (QLayoutItem* it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
}
QString healthScreenCount(const QJsonObject& stats, const char* key) {
    const QJsonValue v = stats.value(QLatin1String(key));
    return entUiPresent(v) ? ApiRead::text(v).value_or("0") : QStringLiteral("0");
}
} // namespace

QRgb enterpriseHealthScoreColor(double s) {
    return s < 30 ? CorvantaRole::markDanger : s < 50 ? CorvantaRole::statusCautionFg : s < 70 ? CorvantaRole::markWarning : CorvantaRole::markSuccess;
}

QString enterpriseHealthScoreLine(const QJsonObject& row) {
    const QJsonValue s = row.value(u"health_score");
    if (ApiRead::isTrue(row.value(u"has_health_score")) && entUiPresent(s))
        return QStringLiteral("Score %1%").arg(std::lround(ProductsParse::decimal(s)));
    return QStringLiteral("Score non calculé");
}

QString enterpriseHealthActivityLine(const QJsonObject& row) {
    if (entUiPresent(row.value(u"activity_label"))) return entUiText(row, "activity_label");
    if (!entUiPresent(row.value(u"days_inactive"))) return QStringLiteral("Activité non suivie");
    return entUiText(row, "days_inactive") + QStringLiteral(" j inactif");
}

EnterpriseHealthScreen::EnterpriseHealthScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("enterpriseHealthScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("healthScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::smPlus);
    auto* hero = new QWidget(content);
    hero->setObjectName(QStringLiteral("healthHero"));
    hero->setStyleSheet(CorvantaStyle::themed("#healthHero{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @markSuccess,stop:1 @consoleGradientSky);border-radius:22px}"));
    auto* hl = new QHBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Santé & churn"), hero);
    title->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.heroFigure;font-weight:800")));
    auto* sub = new QLabel(QStringLiteral("Scores, inactivité et risque de désabonnement"), hero);
    sub->setStyleSheet(CorvantaStyle::themed("color:@white/220"));
    titles->addWidget(title);
    titles->addWidget(sub);
    hl->addLayout(titles, 1);
    pillHolder_ = new QWidget(hero);
    new QVBoxLayout(pillHolder_);
    hl->addWidget(pillHolder_);
    col->addWidget(hero);
    auto* tileRow = new QWidget(content);
    tiles_ = new QHBoxLayout(tileRow);
    tiles_->setContentsMargins(0, 0, 0, 0);
    col->addWidget(tileRow);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("healthSearch"));
    search_->setPlaceholderText(QStringLiteral("Entreprise, email…"));
    connect(search_, &QLineEdit::returnPressed, this, &EnterpriseHealthScreen::load);
    auto* go = new QToolButton(content);
    go->setObjectName(QStringLiteral("healthSearchGo"));
    go->setText(QStringLiteral("→"));
    connect(go, &QToolButton::clicked, this, &EnterpriseHealthScreen::load);
    auto* refresh = new QToolButton(content);
    refresh->setObjectName(QStringLiteral("healthRefresh"));
    refresh->setText(QStringLiteral("Actualiser"));
    connect(refresh, &QToolButton::clicked, this, &EnterpriseHealthScreen::load);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(go);
    searchRow->addWidget(refresh);
    col->addLayout(searchRow);
    // The risk and inactivity chips are the kit's, fed by the answer's options.
    auto risk = FilterSpec::fromMeta(QStringLiteral("risk"), Tr3::untranslated(QStringLiteral("Risque")), QStringLiteral("risk_levels"),
                                     QStringLiteral("value"), QStringLiteral("label"));
    auto inactive = FilterSpec::fromMeta(QStringLiteral("inactive"), Tr3::untranslated(QStringLiteral("Inactivité")),
                                         QStringLiteral("inactive_days"), QStringLiteral("value"), QStringLiteral("label"));
    risk.chips = inactive.chips = true;
    riskChips_ = new FilterChipBar(QStringLiteral("healthRisk"), {risk}, content);
    connect(riskChips_, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) {
        risk_ = v.value(QStringLiteral("risk"));
        load();
    });
    col->addWidget(riskChips_);
    auto* lower = new QHBoxLayout;
    inactiveChips_ = new FilterChipBar(QStringLiteral("healthInactive"), {inactive}, content);
    connect(inactiveChips_, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) {
        inactive_ = v.value(QStringLiteral("inactive"));
        load();
    });
    lower->addWidget(inactiveChips_, 1);
    lower->addStretch(); // the sort button stays at the right while the chips wait for their options
    sortButton_ = new QToolButton(content);
    sortButton_->setObjectName(QStringLiteral("healthSort"));
    sortButton_->setPopupMode(QToolButton::InstantPopup);
    lower->addWidget(sortButton_);
    col->addLayout(lower);
    auto* bodyHolder = new QWidget(content);
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(CorvantaSpace::sm);
    col->addWidget(bodyHolder, 1);
    col->addStretch();
    scroll_->setWidget(content);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &EnterpriseHealthScreen::onScroll);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &EnterpriseHealthScreen::onScroll);
    load();
}

int EnterpriseHealthScreen::totalPages() const {
    const qint64 t = ProductsParse::integer(pagination_.value(u"total_pages"));
    return t > 0 ? static_cast<int>(t) : 1;
}

PlatformHealthQuery EnterpriseHealthScreen::query(int page) const {
    PlatformHealthQuery q;
    q.page = page;
    q.q = search_->text().trimmed();
    q.risk = risk_;
    q.inactiveDays = inactive_;
    q.sort = sort_;
    return q;
}

void EnterpriseHealthScreen::load() {
    loading_ = true;
    loadingMore_ = false;
    error_.reset();
    page_ = 1;
    items_.clear();
    render();
    const int g = latest_.start();
    PlatformHealthApi::instance().fetchList(query(1), this, [this, g](PlatformRead<PlatformHealthListResult> r) {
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

void EnterpriseHealthScreen::onScroll() {
    if (loading_ || loadingMore_ || page_ >= totalPages()) return;
    auto* bar = scroll_->verticalScrollBar();
    if (bar->value() >= bar->maximum() - 240) loadMore();
}

void EnterpriseHealthScreen::loadMore() {
    if (page_ >= totalPages()) return;
    loadingMore_ = true;
    render();
    const int g = latest_.generation();
    const int next = page_ + 1;
    PlatformHealthApi::instance().fetchList(query(next), this, [this, g, next](PlatformRead<PlatformHealthListResult> r) {
        // A page of an earlier search or filter is dropped.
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

void EnterpriseHealthScreen::toggleRisk(const QString& value) {
    risk_ = risk_ == value ? QString() : value;
    load();
}

void EnterpriseHealthScreen::toggleInactivity(const QString& value) {
    inactive_ = inactive_ == value ? QString() : value;
    load();
}

void EnterpriseHealthScreen::render() {
    healthScreenClear(pillHolder_->layout());
    if (const QJsonValue avg = stats_.value(u"avg_score"); entUiPresent(avg)) {
        auto* pill = new QLabel(QStringLiteral("<b style='font-size:18px'>%1</b><br>Moy.").arg(ApiRead::text(avg).value_or(QString())), pillHolder_);
        pill->setObjectName(QStringLiteral("healthAveragePill"));
        pill->setAlignment(Qt::AlignCenter);
        pill->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@white;border-radius:14px;padding:@space.s @space.md;color:%1")
                                .arg(QColor(enterpriseHealthScoreColor(ProductsParse::decimal(avg))).name())));
        pillHolder_->layout()->addWidget(pill);
    }
    healthScreenClear(tiles_);
    const qint64 atRisk = ProductsParse::integer(stats_.value(u"critical")) + ProductsParse::integer(stats_.value(u"high")) +
                          ProductsParse::integer(stats_.value(u"medium"));
    const struct {
        const char* key;
        QString label, count, value;
        bool inactivity;
        QRgb color;
    } tiles[] = {
        {"at_risk", "À risque", QString::number(atRisk), "at_risk", false, PlatformStatus::risk().roles(u"high").fg},
        {"critical", "Critique", healthScreenCount(stats_, "critical"), "critical", false, PlatformStatus::risk().roles(u"critical").fg},
        {"inactive7", "Inactif 7j+", healthScreenCount(stats_, "inactive_7d"), "7", true, CorvantaRole::accent},
        {"inactive30", "Inactif 30j+", healthScreenCount(stats_, "inactive_30d"), "30", true, CorvantaRole::accent},
        {"good", "Bon", healthScreenCount(stats_, "good"), "good", false, PlatformStatus::risk().roles(u"good").fg},
    };
    for (const auto& t : tiles) {
        const bool selected = (t.inactivity ? inactive_ : risk_) == t.value;
        const QColor c(t.color);
        auto* b = new QPushButton(QStringLiteral("%1\n%2").arg(t.count, t.label), tiles_->parentWidget());
        b->setObjectName(QStringLiteral("healthTile_") + QLatin1String(t.key));
        b->setCheckable(true);
        b->setChecked(selected);
        b->setStyleSheet(CorvantaStyle::themed(selected ? QStringLiteral("QPushButton{background:rgba(%1,%2,%3,31);border:1.5px solid %4;border-radius:14px;padding:@space.sm;"
                                                   "color:%4;font-weight:700}").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.name())
                                  : QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;padding:@space.sm;color:%1;"
                                                   "font-weight:700}").arg(c.name())));
        const QString value = t.value;
        const bool inactivity = t.inactivity;
        connect(b, &QPushButton::clicked, this, [this, value, inactivity] { inactivity ? toggleInactivity(value) : toggleRisk(value); });
        tiles_->addWidget(b);
    }
    FilterValues chosen;
    chosen.set(QStringLiteral("risk"), risk_);
    chosen.set(QStringLiteral("inactive"), inactive_);
    // Options come with each answer; the rows are built again only when they changed.
    const bool newOptions = !loading_ && filters_ != chipOptions_;
    if (newOptions) chipOptions_ = filters_;
    for (FilterChipBar* bar : {riskChips_, inactiveChips_}) {
        if (newOptions) bar->setFilterOptions(filters_);
        bar->setValues(chosen);
    }
    QString sortLabel = QStringLiteral("Tri");
    auto* menu = new QMenu(sortButton_);
    for (const QJsonObject& o : healthScreenOptions(filters_, "sort")) {
        const QString value = entUiText(o, "value");
        if (value == sort_) sortLabel = entUiText(o, "label");
        QAction* a = menu->addAction(entUiText(o, "label"));
        a->setCheckable(true);
        a->setChecked(value == sort_);
        connect(a, &QAction::triggered, this, [this, value] {
            sort_ = value;
            load();
        });
    }
    if (QMenu* old = sortButton_->menu()) old->deleteLater();
    sortButton_->setMenu(menu);
    sortButton_->setText(QStringLiteral("⇅ ") + sortLabel);

    healthScreenClear(body_);
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), holder);
        ring->setObjectName(QStringLiteral("healthSpinner"));
        body_->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    if (error_) {
        auto* text = new QLabel(QStringLiteral("⚠\n") + *error_, holder);
        text->setObjectName(QStringLiteral("healthErrorText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        auto* retry = entUiButton(QStringLiteral("healthRetry"), QStringLiteral("Réessayer"), CorvantaRole::accent, true, holder);
        connect(retry, &QPushButton::clicked, this, &EnterpriseHealthScreen::load);
        body_->addWidget(text);
        body_->addWidget(retry, 0, Qt::AlignCenter);
        return;
    }
    if (items_.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Aucune entreprise ne correspond aux critères"), holder);
        empty->setObjectName(QStringLiteral("healthEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        body_->addWidget(empty);
        return;
    }
    for (const QJsonObject& row : items_) {
        auto* card = new EntUiTapCard([this, row] { openDetail(row); }, holder);
        card->setObjectName(QStringLiteral("healthCard_%1").arg(ProductsParse::integer(row.value(u"enterprise_id"))));
        QColor border = CorvantaRole::color(PlatformStatus::risk().roles(entUiText(row, "risk_level")).fg);
        border.setAlphaF(0.35);
        card->setBorder(border, 1);
        auto* cl = new QHBoxLayout(card);
        const QJsonValue score = row.value(u"health_score");
        cl->addWidget(new PlatformHealthGauge(entUiPresent(score) ? std::optional<double>(ProductsParse::decimal(score)) : std::nullopt, false, 52, card));
        cl->addWidget(new PlatformEnterpriseAvatar(row, 40, card));
        auto* texts = new QVBoxLayout;
        auto* line1 = new QHBoxLayout;
        auto* name = new QLabel(entUiText(row, "name"), card);
        name->setStyleSheet("font-weight:700");
        line1->addWidget(name);
        const qint64 unread = ProductsParse::integer(row.value(u"churn_alerts_unread")) + ProductsParse::integer(row.value(u"health_alerts_unread"));
        if (unread > 0) {
            auto* badge = new QLabel(QString::number(unread), card);
            badge->setObjectName(QStringLiteral("healthUnreadBadge"));
            badge->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@materialRed600;color:@white;font-weight:700;border-radius:8px;padding:0 @space.s")));
            line1->addWidget(badge);
        }
        line1->addStretch();
        texts->addLayout(line1);
        auto* chips = new QHBoxLayout;
        chips->addWidget(new PlatformChip(platformRiskChip(row), card));
        chips->addWidget(new PlatformChip(platformStatusChip(row), card));
        chips->addStretch();
        texts->addLayout(chips);
        auto* small = new QHBoxLayout;
        auto* activity = new QLabel(enterpriseHealthActivityLine(row), card);
        activity->setObjectName(QStringLiteral("healthActivityLine"));
        auto* scoreLine = new QLabel(enterpriseHealthScoreLine(row), card);
        scoreLine->setObjectName(QStringLiteral("healthScoreLine"));
        for (QLabel* l : {activity, scoreLine}) {
            l->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
            small->addWidget(l);
        }
        small->addStretch();
        texts->addLayout(small);
        cl->addLayout(texts, 1);
        cl->addWidget(new QLabel(QStringLiteral("›"), card));
        body_->addWidget(card);
    }
    if (loadingMore_) body_->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accent), holder), 0, Qt::AlignCenter);
    else body_->addSpacing(CorvantaSpace::sm);
    // Cards keep their own height; the room left stays below them.
    body_->addStretch();
}

void EnterpriseHealthScreen::openDetail(const QJsonObject& row) {
    const QJsonValue idValue = row.value(u"enterprise_id");
    if (!entUiPresent(idValue)) return;
    const qint64 id = ProductsParse::integer(idValue);
    QPointer<EnterpriseHealthScreen> self(this);
    HealthDetailSheet::open(this, id, row, [self] {
        if (self) self->load();
    });
}
