#include "superadmin/pages/enterprises/enterprises_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/widgets/platform_status.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString entListText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const auto t = ApiRead::text(o.value(QLatin1String(key)));
    return t && !t->isEmpty() ? *t : fallback;
}

QList<QJsonObject> entListObjects(const QJsonValue& v) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

QPushButton* entListChip(const QString& label, bool selected, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(CorvantaStyle::themed(selected ? "QPushButton{background:rgba(79,70,229,38);color:@accent;border:1px solid @accent;"
                                "border-radius:14px;padding:4px 12px;font-weight:600}"
                              : "QPushButton{background:@surfaceCard;color:@textBody;border:1px solid @borderSubtle;"
                                "border-radius:14px;padding:4px 12px}"));
    return b;
}

class EntListCard : public PlatformWhiteCard {
public:
    EntListCard(std::function<void()> tap, QWidget* parent) : PlatformWhiteCard(parent), tap_(std::move(tap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (rect().contains(e->position().toPoint()) && tap_) tap_();
    }

private:
    std::function<void()> tap_;
};
} // namespace

EnterprisesScreen::EnterprisesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("enterprisesScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("enterprisesScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::md);

    auto* hero = new PlatformGradientCard(content, 22, true);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(20, 18, 20, 18);
    auto* title = new QLabel(QStringLiteral("Entreprises"), hero);
    title->setStyleSheet("color:white;font-size:22px;font-weight:800");
    auto* sub = new QLabel(QStringLiteral("Comptes clients SaaS — données live"), hero);
    sub->setStyleSheet("color:rgba(255,255,255,220)");
    hl->addWidget(title);
    hl->addWidget(sub);
    col->addWidget(hero);

    auto* stats = new QWidget(content);
    statsRow_ = new QHBoxLayout(stats);
    statsRow_->setContentsMargins(0, 0, 0, 0);
    col->addWidget(stats);

    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("enterprisesSearch"));
    search_->setPlaceholderText(QStringLiteral("Nom, email, ville, téléphone…"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::returnPressed, this, &EnterprisesScreen::load);
    auto* refresh = new QToolButton(content);
    refresh->setObjectName(QStringLiteral("enterprisesRefresh"));
    refresh->setText(QStringLiteral("Actualiser"));
    refresh->setToolTip(QStringLiteral("Actualiser"));
    connect(refresh, &QToolButton::clicked, this, &EnterprisesScreen::load);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(refresh);
    col->addLayout(searchRow);

    statusRow_ = new QWidget(content);
    statusRow_->setObjectName(QStringLiteral("enterprisesStatusRow"));
    new QHBoxLayout(statusRow_);
    sectorRow_ = new QWidget(content);
    sectorRow_->setObjectName(QStringLiteral("enterprisesSectorRow"));
    new QHBoxLayout(sectorRow_);
    for (QWidget* r : {statusRow_, sectorRow_}) {
        r->layout()->setContentsMargins(0, 0, 0, 0);
        col->addWidget(r);
    }

    auto* bodyHolder = new QWidget(content);
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(CorvantaSpace::sm);
    col->addWidget(bodyHolder, 1);
    col->addStretch();
    scroll_->setWidget(content);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &EnterprisesScreen::onScroll);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &EnterprisesScreen::onScroll);
    load();
}

int EnterprisesScreen::totalPages() const {
    const qint64 t = ProductsParse::integer(pagination_.value(u"total_pages"));
    return t > 0 ? static_cast<int>(t) : 1;
}

void EnterprisesScreen::load() {
    loading_ = true;
    error_.reset();
    page_ = 1;
    items_.clear();
    loadingMore_ = false;
    render();
    const int g = latest_.start();
    PlatformEnterprisesQuery q;
    q.q = search_->text().trimmed();
    q.status = status_;
    q.sector = sector_;
    PlatformEnterprisesApi::instance().fetchList(q, this, [this, g](PlatformRead<PlatformEnterprisesListResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (!r.ok()) {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
        } else {
            items_ = r.data->items;
            stats_ = r.data->stats;
            pagination_ = r.data->pagination;
            statuses_ = entListObjects(r.data->filters.value(u"statuses"));
            sectors_ = entListObjects(r.data->filters.value(u"sectors"));
            page_ = 1;
        }
        render();
    });
}

void EnterprisesScreen::onScroll() {
    if (loading_ || loadingMore_) return;
    if (page_ >= totalPages()) return;
    auto* bar = scroll_->verticalScrollBar();
    if (bar->value() >= bar->maximum() - 240) loadMore();
}

void EnterprisesScreen::loadMore() {
    if (page_ >= totalPages()) return;
    loadingMore_ = true;
    render();
    const int g = latest_.generation();
    const int next = page_ + 1;
    PlatformEnterprisesQuery q;
    q.q = search_->text().trimmed();
    q.status = status_;
    q.sector = sector_;
    q.page = next;
    PlatformEnterprisesApi::instance().fetchList(q, this, [this, g, next](PlatformRead<PlatformEnterprisesListResult> r) {
        // A page of an earlier search is dropped.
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

void EnterprisesScreen::renderOptions() {
    for (QWidget* row : {statusRow_, sectorRow_}) {
        auto* l = static_cast<QHBoxLayout*>(row->layout());
        while (QLayoutItem* it = l->takeAt(0)) {
            delete it->widget();
            delete it;
        }
    }
    auto* sl = static_cast<QHBoxLayout*>(statusRow_->layout());
    for (const QJsonObject& s : statuses_) {
        const QString value = entListText(s, "value");
        auto* chip = entListChip(entListText(s, "label", value), status_ == value, statusRow_);
        chip->setObjectName(QStringLiteral("enterprisesStatus_") + value);
        connect(chip, &QPushButton::clicked, this, [this, value] {
            status_ = value;
            load();
        });
        sl->addWidget(chip);
    }
    sl->addStretch();
    sectorRow_->setVisible(!sectors_.isEmpty());
    auto* xl = static_cast<QHBoxLayout*>(sectorRow_->layout());
    if (!sectors_.isEmpty()) {
        auto* all = entListChip(QStringLiteral("Tous secteurs"), sector_.isEmpty(), sectorRow_);
        all->setObjectName(QStringLiteral("enterprisesSectorAll"));
        connect(all, &QPushButton::clicked, this, [this] {
            sector_.clear();
            load();
        });
        xl->addWidget(all);
        for (const QJsonObject& s : sectors_) {
            const QString key = entListText(s, "key");
            auto* chip = entListChip(entListText(s, "label", key), sector_ == key, sectorRow_);
            chip->setObjectName(QStringLiteral("enterprisesSector_") + key);
            connect(chip, &QPushButton::clicked, this, [this, key] {
                sector_ = key;
                load();
            });
            xl->addWidget(chip);
        }
    }
    xl->addStretch();
}

void EnterprisesScreen::render() {
    while (QLayoutItem* it = statsRow_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const struct { const char* label; const char* key; } tiles[] = {
        {"Total", "total"}, {"Actifs", "active"}, {"Essai", "trial"}, {"Suspendus", "suspended"}};
    for (const auto& t : tiles) {
        auto* tile = new PlatformWhiteCard(statsRow_->parentWidget(), 14);
        tile->setObjectName(QStringLiteral("enterprisesStat_") + QLatin1String(t.key));
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(14, 10, 14, 10);
        const QJsonValue v = stats_.value(QLatin1String(t.key));
        auto* value = new QLabel(v.isUndefined() || v.isNull() ? QStringLiteral("0") : ApiRead::text(v).value_or("0"), tile);
        value->setObjectName(QStringLiteral("statValue"));
        value->setStyleSheet(CorvantaStyle::themed("font-size:@title2;font-weight:800;color:@textPrimary"));
        tl->addWidget(value);
        tl->addWidget(new QLabel(QString::fromUtf8(t.label), tile));
        statsRow_->addWidget(tile);
    }
    renderOptions();

    while (QLayoutItem* it = body_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), holder);
        ring->setObjectName(QStringLiteral("enterprisesSpinner"));
        body_->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    if (error_) {
        auto* text = new QLabel(*error_, holder);
        text->setObjectName(QStringLiteral("enterprisesErrorText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), holder);
        retry->setObjectName(QStringLiteral("enterprisesRetry"));
        connect(retry, &QPushButton::clicked, this, &EnterprisesScreen::load);
        body_->addWidget(text);
        body_->addWidget(retry, 0, Qt::AlignCenter);
        return;
    }
    if (items_.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Aucune entreprise trouvée"), holder);
        empty->setObjectName(QStringLiteral("enterprisesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        body_->addWidget(empty);
        return;
    }
    for (const QJsonObject& item : items_) body_->addWidget(card(item));
    if (loadingMore_) {
        auto* ring = new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accent), holder);
        ring->setObjectName(QStringLiteral("enterprisesMoreSpinner"));
        body_->addWidget(ring, 0, Qt::AlignCenter);
    } else {
        body_->addSpacing(8);
    }
}

QWidget* EnterprisesScreen::card(const QJsonObject& item) {
    auto* c = new EntListCard([this, item] { openDetail(item); }, body_->parentWidget());
    c->setObjectName(QStringLiteral("enterpriseCard_%1").arg(ProductsParse::integer(item.value(u"id"))));
    auto* row = new QHBoxLayout(c);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(new PlatformEnterpriseAvatar(item, 48, c));
    auto* col = new QVBoxLayout;
    auto* line1 = new QHBoxLayout;
    auto* name = new QLabel(entListText(item, "name", QStringLiteral("—")), c);
    name->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
    line1->addWidget(name);
    if (const qint64 unread = ProductsParse::integer(item.value(u"unread_alerts")); unread > 0) {
        auto* badge = new QLabel(QString::number(unread), c);
        badge->setObjectName(QStringLiteral("enterpriseUnreadBadge"));
        badge->setStyleSheet(CorvantaStyle::themed("background:#E53935;color:@textOnAccent;border-radius:8px;padding:0 6px;font-size:@overline"));
        line1->addWidget(badge);
    }
    line1->addStretch();
    col->addLayout(line1);
    auto* email = new QLabel(entListText(item, "email"), c);
    email->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    col->addWidget(email);
    auto* line3 = new QHBoxLayout;
    line3->addWidget(new PlatformChip(platformStatusChip(item), c));
    line3->addWidget(new QLabel(entListText(item, "plan_name", QStringLiteral("—")), c));
    line3->addStretch();
    col->addLayout(line3);
    QString mini = QStringLiteral("%1 boutique(s) · %2 employé(s)")
                       .arg(ProductsParse::integer(item.value(u"shops_count")))
                       .arg(ProductsParse::integer(item.value(u"employees_count")));
    const QJsonValue health = item.value(u"health_score");
    if (!health.isUndefined() && !health.isNull()) mini += QStringLiteral(" · ") + ApiRead::text(health).value_or(QString()) + u'%';
    auto* stats = new QLabel(mini, c);
    stats->setObjectName(QStringLiteral("enterpriseMiniStats"));
    stats->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
    col->addWidget(stats);
    row->addLayout(col, 1);
    row->addWidget(new QLabel(QStringLiteral("›"), c));
    return c;
}

void EnterprisesScreen::openDetail(const QJsonObject& item) {
    const qint64 id = ProductsParse::integer(item.value(u"id"));
    QPointer<EnterprisesScreen> self(this);
    EnterpriseDetailScreen::open(this, id, [self](std::optional<bool> changed) {
        if (self && changed.value_or(false)) self->load();
    });
}
