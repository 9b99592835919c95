/*
 * Shows one push campaign in a modal sheet and offers its deletion. open() creates the sheet, the
 * loading base fetches the campaign by id and, through the build callback, render() lays out the
 * answer from top to bottom. render() also creates the delete button that remove() later hands to
 * the confirmation helper. The changed callback travels from open() through the constructor to
 * that helper.
 */
#include "superadmin/pages/communication/push_campaign_detail_sheet.h"

#include "superadmin/services/platform_role.h"

#include "app/kit/kit_card.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/campaign_sheet_helpers.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QGridLayout>
#include <QLabel>

// The row is left unnamed and unused, since the campaign is fetched by id. The builder lambda
// copies id and changed, so it does not depend on this call's arguments still being alive.
CorvantaModalRoute* PushCampaignDetailSheet::open(QWidget* from, qint64 id, const QJsonObject&, std::function<void()> changed,
                                                  std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(from, Sheet::Kind::form, 640, [=](CorvantaModalRoute* route) { return new PushCampaignDetailSheet(route, id, changed); },
                             std::move(done));
}

// The base class needs its Setup before the members exist, hence the lambda called on the spot.
// The fetch captures the parameter id, not id_, which is not initialised yet at that point. The
// build callback must not run before construction ends, because render() writes the member
// delete_.
PushCampaignDetailSheet::PushCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed, QWidget* parent)
    : LoadingSheet(
          [&] {
              LoadingSheet::Setup s = campaignDetailSetup(QStringLiteral("pushCampaignSheet"), QStringLiteral("Détail campagne"), LucideIcons::bellRing,
                                                          [id](QObject* receiver, auto done) { PlatformPushMarketingApi::instance().fetchDetail(id, receiver, std::move(done)); });
              s.build = [this](LoadingSheet*, const QJsonObject& c) { render(c); };
              return s;
          }(),
          route, parent),
      id_(id), changed_(std::move(changed)) {}

void PushCampaignDetailSheet::render(const QJsonObject& c) {
    const QString status = commText(c, QStringLiteral("status"), QStringLiteral("sent"));
    const QRgb tone = platformEmailCampaignStatusColor(status);
    // The label falls back to the status code itself, so the banner has text even when the answer
    // gives no label.
    auto* banner = new QLabel(commText(c, QStringLiteral("status_label"), status));
    banner->setObjectName(QStringLiteral("pushCampaignStatus"));
    // The background is the status colour at 30/255, about 12 % opacity, with the text in the full
    // colour. HexArgb keeps that alpha in the style sheet; a plain colour name would drop it.
    banner->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:%1;color:%2;border-radius:10px;padding:@space.sm;font-weight:800"))
                              .arg(corvantaAlpha(tone, 30 / 255.0).name(QColor::HexArgb), CorvantaRole::css(tone)));
    addToBody(banner);
    // The text is escaped before line breaks become <br>; the other way round the tags would be
    // escaped and shown as text. Both values go into one arg() call, so a "%2" typed in a title
    // stays as typed.
    auto* pushed = kitMarkupLabel(QStringLiteral("<b>%1</b><br>%2").arg(commText(c, QStringLiteral("title")).toHtmlEscaped(),
                                                                       commText(c, QStringLiteral("message")).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
    pushed->setObjectName(QStringLiteral("pushCampaignPreview"));
    pushed->setWordWrap(true);
    pushed->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.smPlus")));
    addToBody(pushed);
    addToBody(campaignFigureTiles(c, QStringLiteral("pushCampaignStat_"),
                                  {{"push_sent", "Push envoyées", CorvantaPalette::emerald600},
                                   {"push_failed", "Échecs", CorvantaPalette::red600},
                                   {"in_app_created", "In-app", CorvantaPalette::violet600}},
                                  true));
    auto* info = new QWidget;
    auto* grid = new QGridLayout(info);
    int row = 0;
    // Adds one label and value pair. The row number moves on in the second addWidget, after the
    // label has used it, so both cells land on the same row.
    auto line = [&](const QString& label, const QString& value) {
        auto* l = sheetNote(label, info);
        l->setFixedWidth(100);
        auto* v = new QLabel(value, info);
        v->setObjectName(QStringLiteral("pushCampaignInfo_") + label);
        v->setWordWrap(true);
        grid->addWidget(l, row, 0);
        grid->addWidget(v, row++, 1);
    };
    line(QStringLiteral("Audience"), ApiRead::text(c.value(u"audience_label")).value_or(QString()));
    line(QStringLiteral("Template"), commText(c, QStringLiteral("template_label"), QStringLiteral("Personnalisé")));
        // The type as a word: "promo" is "Promotion", an absent type the default "info".
    QJsonObject typed = c;
    // The campaign is const, so the default type goes into a copy that is used for this line
    // alone.
    if (commText(c, QStringLiteral("notification_type")).isEmpty()) typed.insert(QStringLiteral("notification_type"), QStringLiteral("info"));
    line(QStringLiteral("Type"), platformCodeLabel(PlatformStatus::notificationType(), typed, QStringLiteral("notification_type"),
                                                   QStringLiteral("notification_type_label")));
    const QJsonValue sentAt = c.value(u"sent_at");
    line(QStringLiteral("Envoyé le"), platformDateTime(sentAt.isUndefined() || sentAt.isNull() ? c.value(u"created_at") : sentAt));
    // An author the answer does not name gets no line, where a missing template gets
    // "Personnalisé".
    if (const auto author = ApiRead::text(c.value(u"author_name"))) line(QStringLiteral("Auteur"), *author);
    addToBody(info);
    const QList<QJsonObject> recipients = commObjects(c.value(u"recipients"));
    if (recipients.isEmpty()) {
        auto* none = sheetNote(QStringLiteral("Aucun détail destinataire"));
        none->setObjectName(QStringLiteral("pushCampaignNoRecipients"));
        addToBody(none);
    } else {
        // The heading counts all recipients in the answer, while the rows below are those the
        // helper returns, with its closing note if the list was cut.
        addToBody(sheetHeading(QStringLiteral("Destinataires (%1)").arg(recipients.size())));
        const CommRecipientRows rows = commPushRecipientRows(recipients);
        for (int i = 0; i < rows.rows.size(); ++i) {
            auto* r = new QLabel(QStringLiteral("%1  ·  %2").arg(rows.rows[i].first, rows.rows[i].second));
            r->setObjectName(QStringLiteral("pushCampaignRecipient_%1").arg(i));
            addToBody(r);
        }
        if (!rows.more.isEmpty()) {
            auto* more = sheetNote(rows.more);
            more->setObjectName(QStringLiteral("pushCampaignMoreRecipients"));
            addToBody(more);
        }
    }
    auto* del = new CorvantaButton(QStringLiteral("Supprimer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::markDanger));
    del->setObjectName(QStringLiteral("pushCampaignDelete"));
    connect(del, &QPushButton::clicked, this, &PushCampaignDetailSheet::remove);
    // Kept for remove(). The visibility rule that follows reads campaign(), the record held by the
    // base and not c, so that record must be stored before build runs. A campaign with no sent_at
    // keeps the button for every role.
    delete_ = del;
    // A campaign sent is the record of what reached the tenants: a super administrator's to remove.
    del->setVisible(platformMay(PlatformReserved::deleteSentCommunication) || commText(campaign(), QStringLiteral("sent_at")).isEmpty());
    addToBody(del);
}

// Passes the button, the delete action for id_ and the changed callback to the shared helper,
// which runs the confirmation.
void PushCampaignDetailSheet::remove() {
    confirmCampaignDeletion(this, delete_, campaignAction<PlatformPushMarketingApi>(QStringLiteral("delete"), id_), changed_);
}
