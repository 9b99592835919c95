#include "superadmin/pages/alerts/platform_alerts_screen.h"

#include "app/kit/sheet.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/alerts/create_platform_alert_sheet.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QList<QJsonObject> alertsScreenOptions(const QJsonObject& filters, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : filters.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}
void alertsScreenClear(QLayout* l) {
    while (QLayoutItem* it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
}
// The short date of the sheet: "—" absent, else at most the first 10 characters.
QString alertsScreenShortDate(const QJsonValue& v) {
    if (!entUiPresent(v)) return QStringLiteral("—");
    const QString t = ApiRead::text(v).value_or(QString());
    return t.size() > 10 ? t.left(10) : t;
}

// One alert in full: read marks, delete, the enterprise's page.
class PlatformAlertsDetailSheet : public QWidget {
public:
    PlatformAlertsDetailSheet(const QJsonObject& alert, std::function<void()> changed, std::function<void(qint64)> openEnterprise,
                     CorvantaModalRoute* route)
        : shown_(alert), changed_(std::move(changed)), openEnterprise_(std::move(openEnterprise)), route_(route) {
        setObjectName(QStringLiteral("alertDetailSheet"));
        col_ = new QVBoxLayout(this);
        render();
        refreshDetail();
    }

private:
    std::optional<qint64> idOf(const QJsonObject& a) const {
        const QJsonValue v = a.value(u"id");
        if (!v.isDouble()) return std::nullopt;
        return static_cast<qint64>(v.toDouble());
    }
    void refreshDetail() {
        const auto id = idOf(shown_);
        if (!id) return;
        QPointer<PlatformAlertsDetailSheet> self(this);
        PlatformAdminAlertsApi::instance().fetchDetail(*id, this, [self](PlatformRead<PlatformAlertDetail> r) {
            if (!self || !r.ok() || !r.data->alert) return;
            self->shown_ = *r.data->alert;
            self->render();
        });
    }
    void render() {
        while (QLayoutItem* it = col_->takeAt(0)) {
            if (it->layout()) alertsScreenClear(it->layout());
            delete it->widget();
            delete it;
        }
        const QJsonObject& a = shown_;
        const bool read = enterpriseAlertIsRead(a.value(u"is_read"));
        auto* head = new QHBoxLayout;
        head->addWidget(entUiTitle(entUiText(a, "title", QStringLiteral("Alerte")), this, 17), 1);
        auto* close = new QPushButton(QStringLiteral("✕"), this);
        close->setObjectName(QStringLiteral("alertDetailClose"));
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, [this] {
            if (route_) route_->closeWithoutValue();
        });
        head->addWidget(close, 0, Qt::AlignTop);
        col_->addLayout(head);
        auto* chips = new QHBoxLayout;
        chips->addWidget(new PlatformChip(platformAlertTypeChip(a), this));
        chips->addWidget(new PlatformChip(platformSeverityChip(a), this));
        if (read) {
            auto* badge = new QLabel(QStringLiteral("Lue"), this);
            badge->setObjectName(QStringLiteral("alertDetailReadBadge"));
            badge->setStyleSheet("background:#F1F5F9;color:#64748B;border-radius:8px;padding:2px 8px;font-size:11px");
            chips->addWidget(badge);
        }
        chips->addStretch();
        col_->addLayout(chips);
        if (a.contains(u"message") && entUiPresent(a.value(u"message"))) {
            auto* m = new QLabel(entUiText(a, "message"), this);
            m->setWordWrap(true);
            col_->addWidget(m);
        }
        const auto row = [&](const QString& label, const QString& value) {
            if (value.trimmed().isEmpty()) return;
            auto* l = new QLabel(QStringLiteral("<span style='color:#64748B'>%1</span>&nbsp;&nbsp;%2").arg(label, value.trimmed().toHtmlEscaped()), this);
            l->setObjectName(QStringLiteral("alertDetailRow_") + label);
            col_->addWidget(l);
        };
        row(QStringLiteral("Entreprise"), entUiText(a, "enterprise_name"));
        row(QStringLiteral("Email"), entUiText(a, "enterprise_email"));
        row(QStringLiteral("Créée le"), alertsScreenShortDate(a.value(u"created_at")));
        if (entUiPresent(a.value(u"read_at"))) row(QStringLiteral("Lue le"), alertsScreenShortDate(a.value(u"read_at")));
        if (const QJsonValue meta = a.value(u"metadata"); meta.isObject() && !meta.toObject().isEmpty()) {
            col_->addWidget(entUiTitle(QStringLiteral("Métadonnées"), this, 13));
            QStringList lines;
            const QJsonObject o = meta.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                const QJsonValue v = it.value();
                const QString text = v.isObject() ? QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact))
                                   : v.isArray()  ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                                                  : ApiRead::text(v).value_or(QStringLiteral("null"));
                lines << it.key() + QStringLiteral(": ") + text;
            }
            auto* box = new QLabel(lines.join(u'\n'), this);
            box->setObjectName(QStringLiteral("alertDetailMetadata"));
            box->setStyleSheet("font-family:monospace;background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;padding:8px");
            col_->addWidget(box);
        }
        if (const QJsonValue e = a.value(u"enterprise_id"); e.isDouble()) {
            auto* view = entUiButton(QStringLiteral("alertDetailEnterprise"), QStringLiteral("🏢 Voir l'entreprise"), 0xFF4F46E5, false, this);
            view->setEnabled(!busy_);
            const qint64 id = static_cast<qint64>(e.toDouble());
            connect(view, &QPushButton::clicked, this, [this, id] {
                if (openEnterprise_) openEnterprise_(id);
            });
            col_->addWidget(view);
        }
        auto* bottom = new QHBoxLayout;
        auto* mark = entUiButton(read ? QStringLiteral("alertDetailMarkUnread") : QStringLiteral("alertDetailMarkRead"),
                                 read ? QStringLiteral("Non lue") : QStringLiteral("Marquer lue"), 0xFF4F46E5, !read, this);
        mark->setEnabled(!busy_);
        connect(mark, &QPushButton::clicked, this, [this, read] { action(read ? "mark_unread" : "mark_read"); });
        bottom->addWidget(mark, 1);
        auto* del = entUiButton(QStringLiteral("alertDetailDelete"), QStringLiteral("🗑"), 0xFFDC2626, false, this);
        del->setEnabled(!busy_);
        connect(del, &QPushButton::clicked, this, [this] {
            QPointer<PlatformAlertsDetailSheet> self(this);
            CorvantaConfirmOptions o;
            o.cancelLabel = QStringLiteral("Annuler");
            o.destructive = true;
            showCorvantaConfirmDialog(this, QStringLiteral("Supprimer cette alerte ?"), QStringLiteral("Supprimer"), [self](std::optional<bool> yes) {
                if (self && yes.value_or(false)) self->action("delete");
            }, o);
        });
        bottom->addWidget(del);
        col_->addLayout(bottom);
        col_->addStretch();
    }
    void action(const char* act) {
        const auto id = idOf(shown_);
        if (!id || busy_) return;
        busy_ = true;
        render();
        PlatformActionArgs args;
        args.id = QJsonValue(*id);
        const QString action = QString::fromLatin1(act);
        QPointer<PlatformAlertsDetailSheet> self(this);
        PlatformAdminAlertsApi::instance().postAction(action, args, this, [self, action](ApiActionResult r) {
            if (!self) return;
            self->busy_ = false;
            if (!r.success) {
                self->render();
                entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
                return;
            }
            if (self->changed_) self->changed_();
            if (action == u"delete") {
                if (self->route_) self->route_->close(true);
                return;
            }
            self->render();
            self->refreshDetail();
        });
    }

    QJsonObject shown_;
    std::function<void()> changed_;
    std::function<void(qint64)> openEnterprise_;
    CorvantaModalRoute* route_;
    bool busy_ = false;
    QVBoxLayout* col_;
};
} // namespace

QString platformAlertsMarkAllText(const QString& typeLabel, const QString& severityLabel) {
    if (typeLabel.isEmpty() && severityLabel.isEmpty()) return QStringLiteral("Toutes les alertes non lues seront marquées comme lues.");
    QStringList parts;
    if (!typeLabel.isEmpty()) parts << QStringLiteral("type « %1 »").arg(typeLabel);
    if (!severityLabel.isEmpty()) parts << QStringLiteral("sévérité « %1 »").arg(severityLabel);
    return QStringLiteral("Les alertes non lues de %1 seront marquées comme lues, quelle que soit la recherche.").arg(parts.join(QStringLiteral(" et ")));
}

QString platformAlertsCardDate(const QJsonValue& createdAt) {
    const QString t = ApiRead::text(createdAt).value_or(QString()).trimmed();
    if (t.isEmpty()) return {};
    QString iso = t;
    if (iso.size() > 10 && iso[10] == u' ') iso[10] = u'T';
    QDateTime d = QDateTime::fromString(iso, Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid()) d = QDateTime(day, QTime(0, 0));
    }
    if (d.isValid()) return d.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return t.size() < 10 ? t : t.left(10);
}

PlatformAlertsScreen::PlatformAlertsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformAlertsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("alertsScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    auto* hero = new PlatformGradientCard(content, 22, true);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(20, 18, 20, 18);
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("🔔 Alertes plateforme"), hero);
    title->setStyleSheet("color:white;font-size:22px;font-weight:800");
    auto* sub = new QLabel(QStringLiteral("Risques & incidents clients — données live"), hero);
    sub->setStyleSheet("color:rgba(255,255,255,220)");
    titles->addWidget(title);
    titles->addWidget(sub);
    top->addLayout(titles, 1);
    unreadPill_ = new QLabel(hero);
    unreadPill_->setObjectName(QStringLiteral("alertsUnreadPill"));
    unreadPill_->setStyleSheet("background:white;color:#DC2626;border-radius:12px;padding:4px 10px;font-weight:800");
    top->addWidget(unreadPill_, 0, Qt::AlignTop);
    hl->addLayout(top);
    auto* buttons = new QHBoxLayout;
    markAll_ = new QPushButton(QStringLiteral("✓ Tout lire"), hero);
    markAll_->setObjectName(QStringLiteral("alertsMarkAll"));
    markAll_->setStyleSheet("QPushButton{color:white;border:1px solid white;border-radius:12px;padding:6px 12px}");
    connect(markAll_, &QPushButton::clicked, this, &PlatformAlertsScreen::markAllRead);
    auto* create = new QPushButton(QStringLiteral("+ Créer"), hero);
    create->setObjectName(QStringLiteral("alertsCreate"));
    create->setStyleSheet("QPushButton{background:white;color:#4F46E5;border-radius:12px;padding:6px 12px;font-weight:700}");
    connect(create, &QPushButton::clicked, this, &PlatformAlertsScreen::openCreate);
    buttons->addWidget(markAll_);
    buttons->addWidget(create);
    hl->addLayout(buttons);
    col->addWidget(hero);
    auto* tileRow = new QWidget(content);
    tiles_ = new QHBoxLayout(tileRow);
    tiles_->setContentsMargins(0, 0, 0, 0);
    col->addWidget(tileRow);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("alertsSearch"));
    search_->setPlaceholderText(QStringLiteral("Titre, message, entreprise, email…"));
    connect(search_, &QLineEdit::returnPressed, this, &PlatformAlertsScreen::load);
    auto* go = new QToolButton(content);
    go->setObjectName(QStringLiteral("alertsSearchGo"));
    go->setText(QStringLiteral("→"));
    connect(go, &QToolButton::clicked, this, &PlatformAlertsScreen::load);
    auto* refresh = new QToolButton(content);
    refresh->setObjectName(QStringLiteral("alertsRefresh"));
    refresh->setText(QStringLiteral("Actualiser"));
    connect(refresh, &QToolButton::clicked, this, &PlatformAlertsScreen::load);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(go);
    searchRow->addWidget(refresh);
    col->addLayout(searchRow);
    for (QHBoxLayout** row : {&readChips_, &severityChips_}) {
        auto* w = new QWidget(content);
        *row = new QHBoxLayout(w);
        (*row)->setContentsMargins(0, 0, 0, 0);
        col->addWidget(w);
    }
    auto* bodyHolder = new QWidget(content);
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(8);
    col->addWidget(bodyHolder, 1);
    col->addStretch();
    scroll_->setWidget(content);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &PlatformAlertsScreen::onScroll);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PlatformAlertsScreen::onScroll);
    load();
}

int PlatformAlertsScreen::totalPages() const {
    const qint64 t = ProductsParse::integer(pagination_.value(u"total_pages"));
    return t > 0 ? static_cast<int>(t) : 1;
}

PlatformAlertsQuery PlatformAlertsScreen::query(int page) const {
    PlatformAlertsQuery q;
    q.page = page;
    q.q = search_->text().trimmed();
    q.type = type_;
    q.severity = severity_;
    q.read = read_;
    return q;
}

QString PlatformAlertsScreen::labelOf(const char* list, const QString& value) const {
    if (value.isEmpty()) return {};
    for (const QJsonObject& o : alertsScreenOptions(filters_, list))
        if (entUiText(o, "value") == value) return entUiText(o, "label", value);
    return value;
}

void PlatformAlertsScreen::load() {
    loading_ = true;
    loadingMore_ = false;
    error_.reset();
    page_ = 1;
    items_.clear();
    render();
    const int g = latest_.start();
    PlatformAdminAlertsApi::instance().fetchList(query(1), this, [this, g](PlatformRead<PlatformAlertsListResult> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (!r.ok()) {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
        } else {
            items_ = r.data->items;
            stats_ = r.data->stats;
            pagination_ = r.data->pagination;
            filters_ = r.data->filters;
        }
        render();
    });
}

void PlatformAlertsScreen::onScroll() {
    if (loading_ || loadingMore_ || page_ >= totalPages()) return;
    auto* bar = scroll_->verticalScrollBar();
    if (bar->value() >= bar->maximum() - 240) loadMore();
}

void PlatformAlertsScreen::loadMore() {
    if (page_ >= totalPages()) return;
    loadingMore_ = true;
    render();
    const int g = latest_.generation();
    const int next = page_ + 1;
    PlatformAdminAlertsApi::instance().fetchList(query(next), this, [this, g, next](PlatformRead<PlatformAlertsListResult> r) {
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

void PlatformAlertsScreen::tapTypeTile(const QString& type) {
    type_ = type_ == type ? QString() : type;
    load();
}

void PlatformAlertsScreen::tapUnreadTile() {
    read_ = QStringLiteral("unread");
    type_.clear();
    load();
}

void PlatformAlertsScreen::render() {
    const qint64 unread = ProductsParse::integer(stats_.value(u"unread"));
    unreadPill_->setVisible(unread > 0);
    unreadPill_->setText(QString::number(unread));
    markAll_->setEnabled(!markingAll_);
    markAll_->setText(markingAll_ ? QStringLiteral("… Tout lire") : QStringLiteral("✓ Tout lire"));
    alertsScreenClear(tiles_);
    const struct {
        const char* key;
        QString caption;
        QRgb color;
    } tiles[] = {{"unread", "Non lues", 0xFFDC2626},        {"churn_risk", "Churn", 0xFF7C3AED},   {"quota_exceeded", "Quota", 0xFF2563EB},
                 {"payment_failed", "Paiement", 0xFFEA580C}, {"inactive", "Inactif", 0xFF64748B}, {"dispute_escalated", "Litige", 0xFFB45309},
                 {"health_score_low", "Santé", 0xFFDB2777}};
    for (const auto& t : tiles) {
        const QString key = QLatin1String(t.key);
        const QJsonValue v = stats_.value(key);
        const bool selected = key != u"unread" && type_ == key;
        const QColor c(t.color);
        auto* b = new QPushButton(QStringLiteral("%1\n%2").arg(entUiPresent(v) ? ApiRead::text(v).value_or("0") : QStringLiteral("0"), t.caption),
                                  tiles_->parentWidget());
        b->setObjectName(QStringLiteral("alertsTile_") + key);
        b->setStyleSheet(selected ? QStringLiteral("QPushButton{background:rgba(%1,%2,%3,31);border:1.5px solid %4;border-radius:14px;padding:8px;color:%4;"
                                                   "font-weight:700}").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.name())
                                  : QStringLiteral("QPushButton{background:white;border:1px solid #E2E8F0;border-radius:14px;padding:8px;color:%1;"
                                                   "font-weight:700}").arg(c.name()));
        connect(b, &QPushButton::clicked, this, [this, key] { key == u"unread" ? tapUnreadTile() : tapTypeTile(key); });
        tiles_->addWidget(b);
    }
    const auto chipRow = [this](QHBoxLayout* row, const char* list, QString* filter, bool severity) {
        alertsScreenClear(row);
        for (const QJsonObject& o : alertsScreenOptions(filters_, list)) {
            const QString value = entUiText(o, "value");
            auto* chip = new QPushButton(entUiText(o, "label", value), row->parentWidget());
            chip->setObjectName(QStringLiteral("%1_%2").arg(severity ? "alertsSeverity" : "alertsRead", value.isEmpty() ? QStringLiteral("all") : value));
            const QColor c(severity ? platformSeverityColor(value.isEmpty() ? QStringLiteral("medium") : value) : 0xFF4F46E5);
            chip->setStyleSheet(*filter == value ? QStringLiteral("QPushButton{background:rgba(%1,%2,%3,38);border:1px solid %4;border-radius:14px;padding:4px 10px}")
                                                       .arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.name())
                                                 : "QPushButton{background:white;border:1px solid #E2E8F0;border-radius:14px;padding:4px 10px}");
            connect(chip, &QPushButton::clicked, this, [this, filter, value] {
                *filter = value;
                load();
            });
            row->addWidget(chip);
        }
        row->addStretch();
    };
    chipRow(readChips_, "read_states", &read_, false);
    chipRow(severityChips_, "severities", &severity_, true);

    alertsScreenClear(body_);
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        body_->addWidget(new CorvantaProgressRing(32, 3, QColor(0xFF4F46E5), holder), 0, Qt::AlignCenter);
        return;
    }
    if (error_) {
        auto* text = new QLabel(QStringLiteral("⚠\n") + *error_, holder);
        text->setObjectName(QStringLiteral("alertsErrorText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        auto* retry = entUiButton(QStringLiteral("alertsRetry"), QStringLiteral("Réessayer"), 0xFF4F46E5, true, holder);
        connect(retry, &QPushButton::clicked, this, &PlatformAlertsScreen::load);
        body_->addWidget(text);
        body_->addWidget(retry, 0, Qt::AlignCenter);
        return;
    }
    if (items_.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("🔕\nAucune alerte\nLes alertes churn, quota, paiement et santé apparaîtront ici."), holder);
        empty->setObjectName(QStringLiteral("alertsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        body_->addWidget(empty);
        return;
    }
    for (const QJsonObject& a : items_) {
        const bool read = enterpriseAlertIsRead(a.value(u"is_read"));
        const QColor c(platformAlertTypeColor(entUiText(a, "type")));
        auto* card = new EntUiTapCard([this, a] { openAlert(a); }, holder, 14);
        card->setObjectName(QStringLiteral("alertCard_%1").arg(ProductsParse::integer(a.value(u"id"))));
        QColor border = c;
        border.setAlphaF(0.45);
        card->setBorder(read ? QColor(0xFFE2E8F0) : border, read ? 1 : 1.5);
        auto* cl = new QHBoxLayout(card);
        QColor tint = c;
        tint.setAlphaF(0.12);
        cl->addWidget(new PlatformIconTile(platformAlertTypeIcon(entUiText(a, "type")), c, tint, 40, card), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel((read ? QString() : QStringLiteral("<span style='color:#DC2626'>●</span> ")) + entUiText(a, "title").toHtmlEscaped(), card);
        title->setObjectName(QStringLiteral("alertCardTitle"));
        title->setStyleSheet("font-weight:700");
        title->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(new QLabel(entUiText(a, "enterprise_name"), card));
        if (const QString m = entUiText(a, "message"); !m.isEmpty()) {
            auto* ml = new QLabel(m, card);
            ml->setStyleSheet("color:#64748B");
            ml->setWordWrap(true);
            texts->addWidget(ml);
        }
        auto* chips = new QHBoxLayout;
        chips->addWidget(new PlatformChip(platformAlertTypeChip(a), card));
        chips->addWidget(new PlatformChip(platformSeverityChip(a), card));
        chips->addStretch();
        texts->addLayout(chips);
        if (const QString d = platformAlertsCardDate(a.value(u"created_at")); !d.isEmpty()) {
            auto* dl = new QLabel(d, card);
            dl->setObjectName(QStringLiteral("alertCardDate"));
            dl->setStyleSheet("color:#94A3B8;font-size:12px");
            texts->addWidget(dl);
        }
        cl->addLayout(texts, 1);
        if (!read) {
            auto* mark = new QToolButton(card);
            mark->setObjectName(QStringLiteral("alertCardMarkRead"));
            mark->setText(QStringLiteral("✓"));
            mark->setToolTip(QStringLiteral("Marquer lue"));
            connect(mark, &QToolButton::clicked, this, [this, a] { markOneRead(a); });
            cl->addWidget(mark);
        }
        cl->addWidget(new QLabel(QStringLiteral("›"), card));
        body_->addWidget(card);
    }
    if (loadingMore_) body_->addWidget(new CorvantaProgressRing(24, 3, QColor(0xFF4F46E5), holder), 0, Qt::AlignCenter);
    else body_->addSpacing(8);
    // Cards keep their own height; the room left stays below them.
    body_->addStretch();
}

void PlatformAlertsScreen::markOneRead(const QJsonObject& alert) {
    const QJsonValue id = alert.value(u"id");
    if (!id.isDouble()) return;
    PlatformActionArgs args;
    args.id = id;
    QPointer<PlatformAlertsScreen> self(this);
    PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_read"), args, this, [self](ApiActionResult r) {
        if (!self) return;
        if (r.success) self->load();
        else entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), 0xFFD32F2F);
    });
}

void PlatformAlertsScreen::markAllRead() {
    if (markingAll_) return;
    QPointer<PlatformAlertsScreen> self(this);
    CorvantaConfirmOptions o;
    o.cancelLabel = QStringLiteral("Annuler");
    o.message = platformAlertsMarkAllText(labelOf("types", type_), labelOf("severities", severity_));
    showCorvantaConfirmDialog(this, QStringLiteral("Tout marquer comme lu ?"), QStringLiteral("Confirmer"), [self](std::optional<bool> yes) {
        if (!self || !yes.value_or(false) || self->markingAll_) return;
        self->markingAll_ = true;
        self->render();
        PlatformActionArgs args;
        if (!self->type_.isEmpty()) args.fields.insert(QStringLiteral("type"), self->type_);
        if (!self->severity_.isEmpty()) args.fields.insert(QStringLiteral("severity"), self->severity_);
        PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_all_read"), args, self, [self](ApiActionResult r) {
            if (!self) return;
            self->markingAll_ = false;
            if (r.success) {
                entUiSnack(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
                self->load();
            } else {
                self->render();
                entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"), 0xFFD32F2F);
            }
        });
    }, o);
}

void PlatformAlertsScreen::openAlert(const QJsonObject& alert) {
    QPointer<PlatformAlertsScreen> self(this);
    Sheet::open<bool>(this, Sheet::Kind::form,
                               [alert, self](CorvantaModalRoute* r) {
                                   return new PlatformAlertsDetailSheet(
                                       alert, [self] { if (self) self->load(); },
                                       [self, r](qint64 enterpriseId) {
                                           r->closeWithoutValue();
                                           if (!self) return;
                                           EnterpriseDetailScreen::open(self, enterpriseId, [self](std::optional<bool>) {
                                               if (self) self->load();
                                           });
                                       },
                                       r);
                               },
                               [](std::optional<bool>) {});
}

void PlatformAlertsScreen::openCreate() {
    if (creating_) return;
    creating_ = true;
    PlatformEnterprisesQuery q;
    q.perPage = 500;
    QPointer<PlatformAlertsScreen> self(this);
    PlatformEnterprisesApi::instance().fetchList(q, this, [self](PlatformRead<PlatformEnterprisesListResult> r) {
        if (!self) return;
        self->creating_ = false;
        if (!r.ok()) {
            entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Impossible de charger les entreprises"), 0xFFD32F2F);
            return;
        }
        CreatePlatformAlertSheet::open(self, r.data->items, alertsScreenOptions(self->filters_, "severities"),
                                       alertsScreenOptions(self->filters_, "types"), std::nullopt, [self](std::optional<bool> created) {
                                           if (self && created.value_or(false)) self->load();
                                       });
    });
}
