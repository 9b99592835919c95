#include "superadmin/pages/communication/email_campaign_detail_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/communication_widgets.h"
#include "superadmin/pages/communication/email_html_preview.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString emailDetailJoined(const QJsonValue& list) {
    QStringList out;
    for (const QJsonValue& v : list.toArray()) out << ApiRead::text(v).value_or(QString());
    return out.join(QStringLiteral(", "));
}
} // namespace

CorvantaModalRoute* EmailCampaignDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                                   std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(from, Sheet::Kind::form, 640,
                             [=](CorvantaModalRoute* route) { return new EmailCampaignDetailSheet(route, id, row, changed); },
                             std::move(done));
}

EmailCampaignDetailSheet::EmailCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed,
                                                   QWidget* parent)
    : QWidget(parent), route_(route), id_(id), changed_(std::move(changed)), campaign_(std::move(row)) {
    setObjectName(QStringLiteral("emailCampaignDetail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new CommSheetFrame(route, QStringLiteral("emailCampaignSheet"), commText(campaign_, QStringLiteral("subject"), QStringLiteral("Campagne")),
                                {}, this);
    outer->addWidget(frame_);
    load();
}

void EmailCampaignDetailSheet::load() {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformEmailMarketingApi::instance().fetchDetail(id_, this, [this, g](PlatformRead<PlatformCampaignDetail> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok() && r.data->campaign) campaign_ = *r.data->campaign;
        else if (!r.ok()) error_ = r.error.value_or(QString());
        render();
    });
}

void EmailCampaignDetailSheet::render() {
    QVBoxLayout* body = frame_->bodyLayout();
    commClearLayout(body);
    QWidget* host = body->parentWidget();
    if (loading_) {
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accentAlt), host);
        ring->setObjectName(QStringLiteral("emailCampaignSpinner"));
        body->addWidget(ring, 0, Qt::AlignCenter);
        body->addStretch();
        return;
    }
    if (error_) {
        auto* err = new QLabel(*error_, host);
        err->setObjectName(QStringLiteral("emailCampaignError"));
        err->setAlignment(Qt::AlignCenter);
        err->setWordWrap(true);
        body->addWidget(err);
        body->addStretch();
        return;
    }
    const QJsonObject& c = campaign_;
    frame_->setTitle(commText(c, QStringLiteral("subject"), QStringLiteral("Campagne")));
    const QJsonValue sentAt = c.value(u"sent_at");
    body->addWidget(commMuted(commShortDate(sentAt.isUndefined() || sentAt.isNull() ? c.value(u"created_at") : sentAt), host));
    auto* chips = new QHBoxLayout;
    chips->addWidget(new PlatformChip(platformEmailCampaignStatusChip(c), host));
    chips->addStretch();
    if (const QString t = commText(c, QStringLiteral("template_label")); !t.isEmpty()) {
        auto* pill = new QLabel(t, host);
        pill->setObjectName(QStringLiteral("emailCampaignTemplate"));
        pill->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@violet100;color:@violet700;border-radius:10px;padding:@space.xxs @space.smPlus;font-weight:700")));
        chips->addWidget(pill);
    }
    body->addLayout(chips);
    auto* stats = new QHBoxLayout;
    const struct { const char* key; const char* label; QRgb color; } tiles[] = {
        {"sent_count", "Envoyés", CorvantaPalette::emerald600}, {"recipients_count", "Ciblés", CorvantaPalette::blue600},
        {"failed_count", "Échecs", CorvantaPalette::red600}};
    for (const auto& t : tiles) {
        auto* tile = new QLabel(CorvantaStyle::themed(QStringLiteral("<div style='font-size:@title2;font-weight:800;color:%1'>%2</div><div style='color:@textMuted'>%3</div>"))
                                    .arg(QColor(t.color).name().toUpper(), QString::number(commInt(c.value(QLatin1String(t.key)))), QString::fromUtf8(t.label)),
                                host);
        tile->setObjectName(QStringLiteral("emailCampaignStat_") + QLatin1String(t.key));
        tile->setAlignment(Qt::AlignCenter);
        tile->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.sm")));
        stats->addWidget(tile, 1);
    }
    body->addLayout(stats);
    auto card = [&](const QString& title, const QString& text, const QString& name, bool copy, const QString& background) {
        auto* box = new QWidget(host);
        box->setObjectName(name);
        box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#%1{background:%2;border:1px solid @borderSubtle;border-radius:12px}").arg(name, background)));
        auto* l = new QVBoxLayout(box);
        auto* head = new QHBoxLayout;
        auto* t = new QLabel(title, box);
        t->setObjectName(name + QStringLiteral("Title"));
        t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;font-size:@caption")));
        head->addWidget(t, 1);
        if (copy) {
            auto* b = commButton(QStringLiteral("Copier"), QStringLiteral("emailCampaignCopy"), box, CorvantaRole::css(CorvantaRole::accentAlt), true);
            connect(b, &QPushButton::clicked, this, &EmailCampaignDetailSheet::copyRecipients);
            head->addWidget(b);
        }
        l->addLayout(head);
        auto* v = new QLabel(text, box);
        v->setObjectName(name + QStringLiteral("Text"));
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(v);
        body->addWidget(box);
    };
    card(QStringLiteral("Sujet"), commText(c, QStringLiteral("subject")), QStringLiteral("emailCampaignSubject"), false, QStringLiteral("white"));
    card(QStringLiteral("Destinataires (%1)").arg(commInt(c.value(u"recipients_count"))), emailDetailJoined(c.value(u"recipients")),
         QStringLiteral("emailCampaignRecipients"), true, QStringLiteral("white"));
    const QJsonValue failed = c.value(u"failed_count");
    if (failed.isDouble() && failed.toDouble() > 0 && failed.toDouble() == double(qint64(failed.toDouble())))
        card(QStringLiteral("Échecs (%1)").arg(qint64(failed.toDouble())), emailDetailJoined(c.value(u"failed_emails")),
             QStringLiteral("emailCampaignFailures"), false, CorvantaRole::css(CorvantaRole::statusDangerBg));
    body->addWidget(commHeading(QStringLiteral("Aperçu email"), host));
    auto* excerpt = new QLabel(commText(c, QStringLiteral("body_excerpt"), commText(c, QStringLiteral("body_text"))), host);
    excerpt->setObjectName(QStringLiteral("emailCampaignExcerpt"));
    excerpt->setWordWrap(true);
    excerpt->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.smPlus")));
    body->addWidget(excerpt);
    auto* full = commButton(QStringLiteral("Ouvrir l'aperçu complet"), QStringLiteral("emailCampaignOpenHtml"), host, CorvantaRole::css(CorvantaRole::accentAlt));
    connect(full, &QPushButton::clicked, this, [this] {
        const QString html = commText(campaign_, QStringLiteral("body_html"));
        if (!html.isEmpty()) EmailHtmlPreview::openFullscreen(this, html);
    });
    body->addWidget(full);
    auto* del = commButton(QStringLiteral("Supprimer la campagne"), QStringLiteral("emailCampaignDelete"), host, CorvantaRole::css(CorvantaRole::markDanger), true);
    del->setEnabled(!deleting_);
    connect(del, &QPushButton::clicked, this, &EmailCampaignDetailSheet::remove);
    body->addWidget(del);
    body->addStretch();
}

void EmailCampaignDetailSheet::copyRecipients() {
    QApplication::clipboard()->setText(emailDetailJoined(campaign_.value(u"recipients")));
    commSnack(this, QStringLiteral("Destinataires copiés"));
}

void EmailCampaignDetailSheet::remove() {
    // One question and one deletion at a time.
    if (deleting_) return;
    deleting_ = true;
    render();
    QPointer<EmailCampaignDetailSheet> self(this);
    auto finish = [self] {
        if (!self) return;
        self->deleting_ = false;
        self->render();
    };
    commConfirm(this, QStringLiteral("Supprimer cette campagne ?"), QStringLiteral("L'historique sera définitivement effacé."),
                QStringLiteral("Supprimer"), true, [self, finish](bool yes) {
                    if (!self) return;
                    if (!yes) return finish();
                    PlatformActionArgs args;
                    args.id = QJsonValue(self->id_);
                    PlatformEmailMarketingApi::instance().postAction(QStringLiteral("delete"), args, self, [self, finish](ApiActionResult r) {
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
