#include "superadmin/pages/enterprises/health_detail_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_health_screen.h"
#include "superadmin/pages/enterprises/enterprise_shops_tab.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/widgets/platform_status.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {
QString healthSheetIcon(const QString& key) {
    static const QHash<QString, QString> icons{{"heart_pulse", "💓"}, {"timer_off", "⏱"}, {"moon", "🌙"}, {"clock", "🕒"},
                                               {"pause_circle", "⏸"}, {"user_x", "🙅"}, {"bell", "🔔"}};
    return icons.value(key, QStringLiteral("ℹ"));
}
QRgb healthSheetPriorityColor(const QString& p) { return p == u"high" ? CorvantaRole::markDanger : p == u"medium" ? CorvantaRole::markWarning : CorvantaRole::markSuccess; }
QRgb healthSheetSeverityColor(const QString& s) {
    return s == u"critical" ? CorvantaRole::markDanger : s == u"high" ? CorvantaRole::statusCautionFg : s == u"medium" ? CorvantaRole::markWarning : CorvantaRole::textMuted;
}
} // namespace

void HealthDetailSheet::open(QWidget* from, qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed) {
    Sheet::open<bool>(from, Sheet::Kind::form, 640,
                      [=](CorvantaModalRoute* route) {
                          auto* sheet = new HealthDetailSheet(enterpriseId, row, changed, route);
                          sheet->setOpener(from);
                          return sheet;
                      },
                      [](std::optional<bool>) {});
}

HealthDetailSheet::HealthDetailSheet(qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed,
                                     CorvantaModalRoute* route, QWidget* parent)
    : QWidget(parent), id_(enterpriseId), row_(row), changed_(std::move(changed)), route_(route) {
    setObjectName(QStringLiteral("healthDetailSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    load();
}

void HealthDetailSheet::load() {
    loading_ = true;
    render();
    QPointer<HealthDetailSheet> self(this);
    PlatformHealthApi::instance().fetchDetail(id_, this, [self](PlatformRead<PlatformHealthDetailResult> r) {
        if (!self) return;
        self->loading_ = false;
        if (r.ok()) self->record_ = std::move(r.data);
        self->render();
    });
}

void HealthDetailSheet::render() {
    entUiClearLayout(body_);
    QWidget* holder = body_->parentWidget();
    if (loading_ && !record_) {
        auto* l = new QLabel(QStringLiteral("Chargement…"), holder);
        l->setObjectName(QStringLiteral("healthSheetLoading"));
        body_->addWidget(l, 0, Qt::AlignCenter);
        body_->addStretch();
        return;
    }
    const QJsonObject e = ent();
    const QJsonValue scoreValue = e.value(u"health_score");
    const bool calculated = ApiRead::isTrue(e.value(u"has_health_score")) || entUiPresent(scoreValue);
    const std::optional<double> score = entUiPresent(scoreValue) ? std::optional<double>(ProductsParse::decimal(scoreValue)) : std::nullopt;
    QColor risk = CorvantaRole::color(PlatformStatus::risk().roles(entUiText(e, "risk_level")).fg);
    auto* head = new QWidget(holder);
    head->setObjectName(QStringLiteral("healthSheetHeader"));
    head->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#healthSheetHeader{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgba(%1,%2,%3,217),"
                                       "stop:0.6 @accent,stop:1 @consoleGradientSky);border-radius:18px}").arg(risk.red()).arg(risk.green()).arg(risk.blue())));
    auto* hl = new QHBoxLayout(head);
    auto* gauge = new PlatformHealthGauge(score, !calculated, 72, head);
    gauge->setObjectName(QStringLiteral("healthSheetGauge"));
    hl->addWidget(gauge);
    hl->addWidget(new PlatformEnterpriseAvatar(e, 52, head));
    auto* idCol = new QVBoxLayout;
    auto* name = new QLabel(entUiText(e, "name"), head);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setStyleSheet(CorvantaStyle::themed("color:@textOnAccent;font-size:@title3;font-weight:800"));
    idCol->addWidget(name);
    auto* chips = new QHBoxLayout;
    chips->addWidget(new PlatformChip(platformRiskChip(e), head));
    chips->addWidget(new PlatformChip(platformStatusChip(e), head));
    chips->addStretch();
    idCol->addLayout(chips);
    auto* activity = new QLabel(entUiText(e, "activity_label", QStringLiteral("—")), head);
    activity->setTextFormat(Qt::PlainText);
    activity->setStyleSheet(CorvantaStyle::themed("color:@white/220"));
    idCol->addWidget(activity);
    hl->addLayout(idCol, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), head);
    close->setObjectName(QStringLiteral("healthSheetClose"));
    close->setFlat(true);
    close->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white")));
    connect(close, &QPushButton::clicked, this, [this] {
        if (route_) route_->closeWithoutValue();
    });
    hl->addWidget(close, 0, Qt::AlignTop);
    body_->addWidget(head);
    auto* band = new QLabel(entUiText(e, "plan_name", QStringLiteral("Plan non défini")) +
                                (entUiPresent(e.value(u"sector_label")) ? QStringLiteral(" · ") + entUiText(e, "sector_label") : QString()), holder);
    band->setTextFormat(Qt::PlainText);
    band->setStyleSheet(CorvantaStyle::themed("color:@textBody;font-weight:600"));
    body_->addWidget(band);
    const QJsonObject metrics = record_ ? record_->metrics : QJsonObject{};
    auto* figures = new QHBoxLayout;
    for (const auto& [value, label] : QList<QPair<QJsonValue, QString>>{{e.value(u"shops_count"), "Boutiques"}, {e.value(u"employees_count"), "Équipe"},
                                                                       {metrics.value(u"sales_30d"), "Ventes 30j"}, {metrics.value(u"products_count"), "Produits"}}) {
        auto* cell = new QLabel(CorvantaStyle::themed(QStringLiteral("<b style='font-size:@font.lead'>%1</b><br><span style='color:@textMuted'>%2</span>"))
                                    .arg(entUiPresent(value) ? ApiRead::text(value).value_or(QString()).toHtmlEscaped() : QStringLiteral("—"), label), holder);
        cell->setAlignment(Qt::AlignCenter);
        cell->setStyleSheet(CorvantaStyle::themed("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.s"));
        figures->addWidget(cell);
    }
    body_->addLayout(figures);
    if (record_ && !record_->riskFactors.isEmpty()) {
        body_->addWidget(entUiTitle(QStringLiteral("Facteurs de risque"), holder, 14));
        for (const QJsonObject& f : record_->riskFactors) {
            auto* tile = new QLabel(healthSheetIcon(entUiText(f, "icon")) + QStringLiteral("  ") + entUiText(f, "text"), holder);
            tile->setObjectName(QStringLiteral("healthRiskFactor"));
            tile->setTextFormat(Qt::PlainText);
            tile->setWordWrap(true);
            tile->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@orange50;color:@amber800;border-radius:10px;padding:@space.sm")));
            body_->addWidget(tile);
        }
    }
    body_->addWidget(entUiTitle(QStringLiteral("Recommandations"), holder, 14));
    if (record_)
        for (const QJsonObject& i : record_->insights) {
            const QColor c(healthSheetPriorityColor(entUiText(i, "priority", QStringLiteral("low"))));
            auto* card = new QLabel(CorvantaStyle::themed(QStringLiteral("<b style='color:%1'>%2</b><br><span style='color:@textMuted'>%3</span>"))
                                        .arg(c.name(), entUiText(i, "title").toHtmlEscaped(), entUiText(i, "detail").toHtmlEscaped()), holder);
            card->setObjectName(QStringLiteral("healthInsight"));
            card->setWordWrap(true);
            card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("border:1px solid rgba(%1,%2,%3,89);border-radius:10px;padding:@space.sm;background:@white")
                                    .arg(c.red()).arg(c.green()).arg(c.blue())));
            body_->addWidget(card);
        }
    auto* timeline = new PlatformWhiteCard(holder, 14);
    auto* tl = new QGridLayout(timeline);
    int r = 0;
    const auto line = [&](const QString& label, const QString& value) {
        auto* l = new QLabel(label, timeline);
        l->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        auto* v = new QLabel(value, timeline);
        v->setTextFormat(Qt::PlainText);
        v->setObjectName(QStringLiteral("healthTimeline_") + label);
        v->setStyleSheet("font-weight:600");
        tl->addWidget(l, r, 0);
        tl->addWidget(v, r++, 1);
    };
    line(QStringLiteral("Dernière activité"), enterpriseShortDate(e.value(u"last_activity_at")) +
                                                  (entUiPresent(e.value(u"activity_label")) ? u'\n' + entUiText(e, "activity_label") : QString()));
    line(QStringLiteral("Dernière vente"), enterpriseShortDate(e.value(u"last_sale_at")));
    line(QStringLiteral("Jours inactifs"), entUiPresent(e.value(u"days_inactive")) ? entUiText(e, "days_inactive") : QStringLiteral("—"));
    line(QStringLiteral("Score calculé"), enterpriseShortDate(e.value(u"health_calculated_at")));
    line(QStringLiteral("Fin essai"), enterpriseShortDate(e.value(u"trial_ends_at")));
    line(QStringLiteral("Fin abonnement"), enterpriseShortDate(e.value(u"subscription_ends_at")));
    line(QStringLiteral("Compte créé"), enterpriseShortDate(e.value(u"created_at")));
    body_->addWidget(timeline);
    if (record_ && !record_->history.isEmpty()) {
        body_->addWidget(entUiTitle(QStringLiteral("Historique des scores"), holder, 14));
        auto* hist = new PlatformWhiteCard(holder, 14);
        hist->setObjectName(QStringLiteral("healthHistory"));
        auto* hlay = new QGridLayout(hist);
        for (int i = 0; i < std::min<qsizetype>(12, record_->history.size()); ++i) {
            const QJsonObject& h = record_->history[i];
            const double s = ProductsParse::decimal(h.value(u"score"));
            const QColor c(enterpriseHealthScoreColor(s));
            auto* bar = new QProgressBar(hist);
            bar->setObjectName(QStringLiteral("healthHistoryBar"));
            bar->setRange(0, 1000);
            bar->setValue(static_cast<int>(std::lround(std::clamp(s / 100.0, 0.0, 1.0) * 1000)));
            bar->setTextVisible(false);
            bar->setFixedHeight(6);
            bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QProgressBar{background:@borderSubtle;border:none;border-radius:3px}QProgressBar::chunk{background:%1;border-radius:3px}").arg(c.name())));
            auto* n = new QLabel(QStringLiteral("%1%").arg(std::lround(s)), hist);
            n->setObjectName(QStringLiteral("healthHistoryValue"));
            n->setStyleSheet(QStringLiteral("color:%1;font-weight:700").arg(c.name()));
            hlay->addWidget(new QLabel(enterpriseShortDate(h.value(u"calculated_at")), hist), i, 0);
            hlay->addWidget(bar, i, 1);
            hlay->addWidget(n, i, 2);
        }
        body_->addWidget(hist);
    }
    if (record_ && !record_->alerts.isEmpty()) {
        body_->addWidget(entUiTitle(QStringLiteral("Alertes liées (%1)").arg(record_->alerts.size()), holder, 14));
        for (const QJsonObject& a : record_->alerts) {
            const bool unread = !enterpriseAlertIsRead(a.value(u"is_read"));
            const QString severity = entUiPresent(a.value(u"severity")) ? entUiText(a, "severity") : QStringLiteral("medium");
            auto* tile = new EntUiTapCard({}, holder, 12);
            tile->setObjectName(QStringLiteral("healthAlert_%1").arg(ProductsParse::integer(a.value(u"id"))));
            tile->setCursor(Qt::ArrowCursor);
            QColor b(healthSheetSeverityColor(severity));
            b.setAlphaF(0.5);
            tile->setBorder(unread ? b : QColor(CorvantaRole::borderSubtle), unread ? 1.5 : 1);
            auto* al = new QVBoxLayout(tile);
            auto* top = new QHBoxLayout;
            top->addWidget(new PlatformChip(platformSeverityChip(a), tile));
            PlatformChipLook typeLook = platformAlertTypeChip(a);
            top->addWidget(new PlatformChip(typeLook, tile));
            top->addStretch();
            if (unread) {
                auto* mark = new QPushButton(QStringLiteral("Marquer lue"), tile);
                mark->setObjectName(QStringLiteral("healthAlertMarkRead"));
                mark->setFlat(true);
                mark->setEnabled(!busy_);
                const qint64 aid = ProductsParse::integer(a.value(u"id"));
                connect(mark, &QPushButton::clicked, this, [this, aid] { markAlertRead(aid); });
                top->addWidget(mark);
            }
            al->addLayout(top);
            al->addWidget(entUiTitle(entUiText(a, "title"), tile, 13));
            if (entUiPresent(a.value(u"message"))) {
                auto* m = new QLabel(entUiText(a, "message"), tile);
                m->setTextFormat(Qt::PlainText);
                m->setWordWrap(true);
                m->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
                al->addWidget(m);
            }
            al->addWidget(new QLabel(enterpriseShortDate(a.value(u"created_at")), tile));
            body_->addWidget(tile);
        }
    }
    body_->addWidget(entUiTitle(QStringLiteral("Actions"), holder, 14));
    auto* view = entUiButton(QStringLiteral("healthViewEnterprise"), QStringLiteral("Voir l'entreprise"), CorvantaRole::accent, true, holder);
    view->setEnabled(!busy_);
    connect(view, &QPushButton::clicked, this, [this] {
        const QPointer<QWidget> from = opener_;
        const qint64 id = id_;
        if (route_) route_->closeWithoutValue();
        if (from) EnterpriseDetailScreen::open(from, id, [](std::optional<bool>) {});
    });
    body_->addWidget(view);
    auto* grid = new QGridLayout;
    const struct {
        const char* key;
        QString label;
        QRgb color;
    } tiles[] = {{"churn_risk", "Alerte churn", CorvantaRole::accentAlt}, {"inactive", "Inactivité", CorvantaRole::markInfo},
                 {"health_score_low", "Santé faible", CorvantaPalette::pink600}, {"email", "Email client", CorvantaRole::textBody}};
    int i = 0;
    for (const auto& t : tiles) {
        auto* b = entUiButton(QStringLiteral("healthAction_") + QLatin1String(t.key), t.label, t.color, false, holder);
        b->setEnabled(!busy_);
        const QString key = QLatin1String(t.key);
        connect(b, &QPushButton::clicked, this, [this, key] {
            if (key != u"email") return createAlert(key);
            // The address is built encoded from a checked e-mail: nothing in it adds a header or a body.
            const QString url = enterpriseMailtoUrl(entUiText(ent(), "email"));
            if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
        });
        grid->addWidget(b, i / 2, i % 2);
        ++i;
    }
    body_->addLayout(grid);
    body_->addStretch();
}

void HealthDetailSheet::markAlertRead(qint64 alertId) {
    if (busy_) return;
    busy_ = true;
    render();
    QPointer<HealthDetailSheet> self(this);
    PlatformHealthApi::instance().markAlertRead(alertId, this, [self](ApiActionResult r) {
        if (!self) return;
        self->busy_ = false;
        if (r.success) {
            if (self->changed_) self->changed_();
            self->load();
        } else {
            self->render();
            entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        }
    });
}

void HealthDetailSheet::createAlert(const QString& type) {
    if (busy_) return;
    const QString name = entUiText(ent(), "name");
    const QString title = type == u"churn_risk" ? QStringLiteral("Créer une alerte churn")
                        : type == u"inactive"   ? QStringLiteral("Créer une alerte inactivité")
                                                : QStringLiteral("Créer une alerte santé faible");
    CorvantaConfirmOptions o;
    o.cancelLabel = QStringLiteral("Annuler");
    o.message = type == u"churn_risk" ? QStringLiteral("Signaler un risque de désabonnement pour %1.").arg(name)
              : type == u"inactive"   ? QStringLiteral("Signaler l'inactivité prolongée de %1 à l'équipe support.").arg(name)
                                      : QStringLiteral("Signaler un score santé faible pour %1.").arg(name);
    const QString severity = type == u"health_score_low" ? QStringLiteral("medium") : QStringLiteral("high");
    QPointer<HealthDetailSheet> self(this);
    showCorvantaConfirmDialog(this, title, QStringLiteral("Créer"), [self, type, severity](std::optional<bool> yes) {
        if (!self || !yes.value_or(false) || self->busy_) return;
        self->busy_ = true;
        self->render();
        PlatformHealthApi::instance().createChurnAlert(self->id_, type, severity, self, [self](ApiActionResult r) {
            if (!self) return;
            self->busy_ = false;
            if (r.success) {
                if (self->changed_) self->changed_();
                self->load();
                entUiSnack(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Alerte créée"));
            } else {
                self->render();
                entUiSnack(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            }
        });
    }, o);
}
