#include "superadmin/pages/communication/push_campaign_detail_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/communication_widgets.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CorvantaModalRoute* PushCampaignDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                                  std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(from, Sheet::Kind::form, 640,
                             [=](CorvantaModalRoute* route) { return new PushCampaignDetailSheet(route, id, row, changed); },
                             std::move(done));
}

PushCampaignDetailSheet::PushCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed,
                                                 QWidget* parent)
    : QWidget(parent), route_(route), id_(id), changed_(std::move(changed)), campaign_(std::move(row)) {
    setObjectName(QStringLiteral("pushCampaignDetail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new CommSheetFrame(route, QStringLiteral("pushCampaignSheet"), QStringLiteral("Détail campagne"), {}, this);
    delete_ = commButton(QStringLiteral("Supprimer"), QStringLiteral("pushCampaignDelete"), frame_->header(), CorvantaRole::css(CorvantaRole::markDanger), true);
    connect(delete_, &QPushButton::clicked, this, &PushCampaignDetailSheet::remove);
    static_cast<QHBoxLayout*>(frame_->header()->layout())->insertWidget(1, delete_, 0, Qt::AlignTop);
    outer->addWidget(frame_);
    load();
}

void PushCampaignDetailSheet::load() {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformPushMarketingApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformCampaignDetail> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok() && r.data->campaign) campaign_ = *r.data->campaign;
        else if (!r.ok()) error_ = r.error.value_or(QString());
        render();
    });
}

void PushCampaignDetailSheet::render() {
    delete_->setEnabled(!deleting_);
    QVBoxLayout* body = frame_->bodyLayout();
    commClearLayout(body);
    QWidget* host = body->parentWidget();
    if (loading_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accentAlt), host);
        ring->setObjectName(QStringLiteral("pushCampaignSpinner"));
        body->addWidget(ring, 0, Qt::AlignCenter);
        body->addStretch();
        return;
    }
    if (error_) {
        auto* err = new QLabel(*error_, host);
        err->setObjectName(QStringLiteral("pushCampaignError"));
        err->setAlignment(Qt::AlignCenter);
        err->setWordWrap(true);
        body->addWidget(err);
        body->addStretch();
        return;
    }
    const QJsonObject& c = campaign_;
    const QString status = commText(c, QStringLiteral("status"), QStringLiteral("sent"));
    const QColor color = CorvantaRole::color(toneRoles(PlatformStatus::emailCampaign().tone(status)).fg);
    auto* banner = new QLabel(commText(c, QStringLiteral("status_label"), status), host);
    banner->setObjectName(QStringLiteral("pushCampaignStatus"));
    banner->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:rgba(%1,%2,%3,30);color:%4;border-radius:10px;padding:@space.sm;font-weight:800")
                              .arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.name())));
    body->addWidget(banner);
    auto* pushed = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(commText(c, QStringLiteral("title")).toHtmlEscaped(),
                                                                   commText(c, QStringLiteral("message")).toHtmlEscaped()),
                              host);
    pushed->setObjectName(QStringLiteral("pushCampaignPreview"));
    pushed->setWordWrap(true);
    pushed->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.smPlus")));
    body->addWidget(pushed);
    auto* stats = new QHBoxLayout;
    const struct { const char* key; const char* label; QRgb color; } tiles[] = {
        {"push_sent", "Push envoyées", CorvantaPalette::emerald600}, {"push_failed", "Échecs", CorvantaPalette::red600},
        {"in_app_created", "In-app", CorvantaPalette::violet600}};
    for (const auto& t : tiles) {
        auto* tile = new QLabel(CorvantaStyle::themed(QStringLiteral("<div style='font-size:@title2;font-weight:800;color:%1'>%2</div><div style='color:@textMuted'>%3</div>"))
                                    .arg(QColor(t.color).name().toUpper(), commJsonText(c.value(QLatin1String(t.key))).toHtmlEscaped(), QString::fromUtf8(t.label)),
                                host);
        tile->setObjectName(QStringLiteral("pushCampaignStat_") + QLatin1String(t.key));
        tile->setAlignment(Qt::AlignCenter);
        tile->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.sm")));
        stats->addWidget(tile, 1);
    }
    body->addLayout(stats);
    auto* info = new QWidget(host);
    auto* grid = new QGridLayout(info);
    int row = 0;
    auto line = [&](const QString& label, const QString& value) {
        auto* l = commMuted(label, info);
        l->setFixedWidth(100);
        auto* v = new QLabel(value, info);
        v->setObjectName(QStringLiteral("pushCampaignInfo_") + label);
        v->setWordWrap(true);
        grid->addWidget(l, row, 0);
        grid->addWidget(v, row++, 1);
    };
    line(QStringLiteral("Audience"), ApiRead::text(c.value(u"audience_label")).value_or(QString()));
    line(QStringLiteral("Template"), commText(c, QStringLiteral("template_label"), QStringLiteral("Personnalisé")));
    line(QStringLiteral("Type"), commText(c, QStringLiteral("notification_type"), QStringLiteral("info")));
    const QJsonValue sentAt = c.value(u"sent_at");
    line(QStringLiteral("Envoyé le"), ApiRead::text(sentAt.isUndefined() || sentAt.isNull() ? c.value(u"created_at") : sentAt).value_or(QString()));
    if (const auto author = ApiRead::text(c.value(u"author_name"))) line(QStringLiteral("Auteur"), *author);
    body->addWidget(info);
    const QList<QJsonObject> recipients = commObjects(c.value(u"recipients"));
    if (recipients.isEmpty()) {
        auto* none = commMuted(QStringLiteral("Aucun détail destinataire"), host);
        none->setObjectName(QStringLiteral("pushCampaignNoRecipients"));
        body->addWidget(none);
    } else {
        body->addWidget(commHeading(QStringLiteral("Destinataires (%1)").arg(recipients.size()), host));
        const CommRecipientRows rows = commPushRecipientRows(recipients);
        for (int i = 0; i < rows.rows.size(); ++i) {
            auto* r = new QLabel(QStringLiteral("%1  ·  %2").arg(rows.rows[i].first, rows.rows[i].second), host);
            r->setObjectName(QStringLiteral("pushCampaignRecipient_%1").arg(i));
            body->addWidget(r);
        }
        if (!rows.more.isEmpty()) {
            auto* more = commMuted(rows.more, host);
            more->setObjectName(QStringLiteral("pushCampaignMoreRecipients"));
            body->addWidget(more);
        }
    }
    body->addStretch();
}

void PushCampaignDetailSheet::remove() {
    if (deleting_) return;
    deleting_ = true;
    delete_->setEnabled(false);
    QPointer<PushCampaignDetailSheet> self(this);
    auto finish = [self] {
        if (!self) return;
        self->deleting_ = false;
        self->delete_->setEnabled(true);
    };
    commConfirm(this, QStringLiteral("Supprimer cette campagne ?"), QStringLiteral("L'historique sera définitivement effacé."),
                QStringLiteral("Supprimer"), true, [self, finish](bool yes) {
                    if (!self) return;
                    if (!yes) return finish();
                    PlatformActionArgs args;
                    args.id = QJsonValue(self->id_);
                    PlatformPushMarketingApi::instance().postAction(QStringLiteral("delete"), args, self, [self, finish](ApiActionResult r) {
                        if (!r.success) {
                            const QString e = r.error.value_or(QString());
                            commSnackError(self, e.isEmpty() ? QStringLiteral("Erreur") : e);
                            return finish();
                        }
                        if (self->changed_) self->changed_();
                        self->route_->close(true);
                    });
                });
}
