/*
 * Shows one e-mail campaign in a sheet that fetches the full record by id, with the row passed by
 * the caller supplying the title meanwhile. The setup handed to the loading sheet carries both the
 * fetch and a build callback, and that callback fills the body from the fetched object. The button
 * slots read the record again through campaign() instead of keeping copies of its fields. Deletion
 * is left to a shared confirmation helper, which gets the button, the request and the caller's
 * callback.
 */
#include "superadmin/pages/communication/email_campaign_detail_sheet.h"

#include "superadmin/services/platform_role.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/campaign_sheet_helpers.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/email_html_preview.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A missing or non-array value becomes an empty array and so an empty string. An entry that
// ApiRead::text() cannot read still takes its place in the list as an empty piece.
QString emailDetailJoined(const QJsonValue& list) {
    QStringList out;
    for (const QJsonValue& v : list.toArray()) out << ApiRead::text(v).value_or(QString());
    return out.join(QStringLiteral(", "));
}

// Shared by the loading title and the loaded heading, so both fall back to the same word when
// there is no subject.
QString emailDetailSubject(const QJsonObject& c) { return commText(c, QStringLiteral("subject"), QStringLiteral("Campagne")); }
} // namespace

// The builder holds its own copies of the row and the callback, so it does not depend on the
// caller's objects outliving this call.
CorvantaModalRoute* EmailCampaignDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                                   std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(from, Sheet::Kind::form, 640,
                             [=](CorvantaModalRoute* route) { return new EmailCampaignDetailSheet(route, id, row, changed); },
                             std::move(done));
}

// The base class needs its whole setup before any member of this class exists, so a lambda called
// on the spot builds it in the initializer list.
EmailCampaignDetailSheet::EmailCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                                   QWidget* parent)
    : LoadingSheet(
          [&] {
              // The fetch captures the id parameter, because id_ is initialised only after the
              // base class.
              LoadingSheet::Setup s = campaignDetailSetup(QStringLiteral("emailCampaignSheet"), emailDetailSubject(row), LucideIcons::mail,
                                                          [id](QObject* receiver, auto done) { PlatformEmailMarketingApi::instance().fetchDetail(id, receiver, std::move(done)); });
              // Here `this` is only stored. render() needs the finished object, so the callback
              // must not run during base construction.
              s.build = [this](LoadingSheet*, const QJsonObject& c) { render(c); };
              return s;
          }(),
          route, parent),
      id_(id), changed_(std::move(changed)) {}

void EmailCampaignDetailSheet::render(const QJsonObject& c) {
    using R = CorvantaRole;
    // The fetched subject replaces the one from the row, which may be older; the subtitle is
    // passed back unchanged because setHeading() takes both.
    setHeading(Tr3::untranslated(emailDetailSubject(c)), frameOptions().subtitle);
    // A campaign whose sent_at is absent or JSON null shows its creation date instead.
    const QJsonValue sentAt = c.value(u"sent_at");
    addToBody(sheetNote(platformDate(sentAt.isUndefined() || sentAt.isNull() ? c.value(u"created_at") : sentAt)));
    auto* chips = new QWidget;
    auto* cl = new QHBoxLayout(chips);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(new PlatformChip(platformEmailCampaignStatusChip(c), chips));
    cl->addStretch();
    if (const QString t = commText(c, QStringLiteral("template_label")); !t.isEmpty()) {
        auto* pill = new QLabel(t, chips);
        pill->setObjectName(QStringLiteral("emailCampaignTemplate"));
        pill->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@violet100;color:@violet700;border-radius:10px;padding:@space.xxs @space.smPlus;font-weight:700")));
        cl->addWidget(pill);
    }
    addToBody(chips);
    addToBody(campaignFigureTiles(c, QStringLiteral("emailCampaignStat_"),
                                  {{"sent_count", "Envoyés", CorvantaPalette::emerald600},
                                   {"recipients_count", "Ciblés", CorvantaPalette::blue600},
                                   {"failed_count", "Échecs", CorvantaPalette::red600}}));
    // Captures by reference, which holds because it is called only inside render(). The name
    // serves three times: as object name, as style selector and as prefix, so emailCampaignSubject
    // also gives emailCampaignSubjectTitle and emailCampaignSubjectText.
    auto card = [&](const QString& title, const QString& text, const QString& name, bool copy, QRgb background) {
        auto* box = new QWidget;
        box->setObjectName(name);
        // The #name selector keeps the border and background on the box; without it the labels
        // inside would inherit them too.
        box->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:12px}")
                               .arg(name, R::css(background), R::css(R::borderSubtle)));
        auto* l = new QVBoxLayout(box);
        auto* head = new QHBoxLayout;
        auto* t = new QLabel(title, box);
        t->setObjectName(name + QStringLiteral("Title"));
        t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;font-size:@caption")));
        head->addWidget(t, 1);
        if (copy) {
            // The object name is fixed, so it stays unique only while a single card asks for the
            // copy button.
            auto* b = new CorvantaButton(QStringLiteral("Copier"), CorvantaButton::Look::outlined, R::color(R::accentAlt), box);
            b->setObjectName(QStringLiteral("emailCampaignCopy"));
            connect(b, &QPushButton::clicked, this, &EmailCampaignDetailSheet::copyRecipients);
            head->addWidget(b);
        }
        l->addLayout(head);
        auto* v = new QLabel(text, box);
        v->setObjectName(name + QStringLiteral("Text"));
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(v);
        addToBody(box);
    };
    card(QStringLiteral("Sujet"), commText(c, QStringLiteral("subject")), QStringLiteral("emailCampaignSubject"), false, R::surfaceCard);
    // The number in the title is the record's own count, not the length of the list printed below
    // it.
    card(QStringLiteral("Destinataires (%1)").arg(commInt(c.value(u"recipients_count"))), emailDetailJoined(c.value(u"recipients")),
         QStringLiteral("emailCampaignRecipients"), true, R::surfaceCard);
    const QJsonValue failed = c.value(u"failed_count");
    // Only a positive whole JSON number brings up the failures card: 3 shows "Échecs (3)", while
    // 0, 2.5, the string "3" or a missing field show nothing.
    if (failed.isDouble() && failed.toDouble() > 0 && failed.toDouble() == double(qint64(failed.toDouble())))
        card(QStringLiteral("Échecs (%1)").arg(qint64(failed.toDouble())), emailDetailJoined(c.value(u"failed_emails")),
             QStringLiteral("emailCampaignFailures"), false, R::statusDangerBg);
    addToBody(sheetHeading(QStringLiteral("Aperçu email")));
    // The excerpt is preferred, with the body text as its fallback.
    auto* excerpt = new QLabel(commText(c, QStringLiteral("body_excerpt"), commText(c, QStringLiteral("body_text"))));
    excerpt->setObjectName(QStringLiteral("emailCampaignExcerpt"));
    excerpt->setWordWrap(true);
    excerpt->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.smPlus")));
    addToBody(excerpt);
    auto* full = new CorvantaButton(QStringLiteral("Ouvrir l'aperçu complet"), CorvantaButton::Look::filled, R::color(R::accentAlt));
    full->setObjectName(QStringLiteral("emailCampaignOpenHtml"));
    // The HTML is looked up at the press, and a campaign without any opens nothing.
    connect(full, &QPushButton::clicked, this, [this] {
        const QString html = commText(campaign(), QStringLiteral("body_html"));
        if (!html.isEmpty()) EmailHtmlPreview::openFullscreen(this, html);
    });
    addToBody(full);
    auto* del = new CorvantaButton(QStringLiteral("Supprimer la campagne"), CorvantaButton::Look::outlined, R::color(R::markDanger));
    del->setObjectName(QStringLiteral("emailCampaignDelete"));
    connect(del, &QPushButton::clicked, this, &EmailCampaignDetailSheet::remove);
    // Kept for remove(), which hands the button to the confirmation helper; the QPointer turns
    // null if the button is destroyed first.
    delete_ = del;
    // A campaign sent is the record of what reached the tenants: a super administrator's to remove.
    del->setVisible(platformMay(PlatformReserved::deleteSentCommunication) || commText(campaign(), QStringLiteral("sent_at")).isEmpty());
    addToBody(del);
}

// Uses the same joining as the recipients card, so the clipboard holds exactly the text shown
// there.
void EmailCampaignDetailSheet::copyRecipients() {
    QApplication::clipboard()->setText(emailDetailJoined(campaign().value(u"recipients")));
    Snack::info(this, QStringLiteral("Destinataires copiés"));
}

void EmailCampaignDetailSheet::remove() {
    confirmCampaignDeletion(this, delete_, campaignAction<PlatformEmailMarketingApi>(QStringLiteral("delete"), id_), changed_);
}
