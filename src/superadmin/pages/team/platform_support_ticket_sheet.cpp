/*
 * Shows one ticket in three stacked zones: a header, a scrolling body and a reply bar. load
 * fetches the detail and render rebuilds header and body from the fields, while the reply bar is
 * built once in the constructor, so a render leaves half-typed text alone. updateStatus and
 * sendReply post an action and, on success, call onChanged_ and then load again. status_ holds
 * what the picker shows, and generation_ lets the answer of an overtaken load be dropped.
 */
#include "superadmin/pages/team/platform_support_ticket_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_support_api.h"
#include "app/kit/kit_card.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Pairs of backend key and French label, in the order the picker lists them. The first entry is
// also what the picker falls back to for an unknown status.
const QList<QPair<QString, QString>>& ticketStatuses() {
    static const QList<QPair<QString, QString>> s{{"open", "Ouvert"},
                                                  {"in_progress", "En cours"},
                                                  {"waiting", "En attente"},
                                                  {"resolved", "Résolu"},
                                                  {"closed", "Fermé"}};
    return s;
}
// Empties a layout but keeps the layout itself for refilling. takeAt hands over ownership of the
// item, so it must be deleted here along with its widget. Nested layouts are emptied first,
// because deleting a layout does not delete the widgets it arranges; the message rows in render
// depend on this.
void ticketClear(QLayout* l) {
    while (QLayoutItem* it = l->takeAt(0)) {
        if (it->layout()) ticketClear(it->layout());
        delete it->widget();
        delete it;
    }
}
} // namespace

CorvantaModalRoute* PlatformSupportTicketDetailSheet::open(QWidget* from, qint64 ticketId, const QJsonObject& ticket,
                                                           std::function<void()> onChanged, std::function<void()> closed) {
    // The conversation scrolls inside the sheet, which opens tall enough to read it.
    Sheet::Presentation tall;
    tall.minHeight = 560;
    // The builder captures copies of the ticket and of onChanged, so neither depends on the
    // caller's variables. The sheet's bool result is ignored: closed runs whether or not there is
    // a value.
    return Sheet::open<bool>(
        from, Sheet::Kind::form, tall,
        [=](CorvantaModalRoute* route) { return new PlatformSupportTicketDetailSheet(route, ticketId, ticket, onChanged); },
        [closed](std::optional<bool>) {
            if (closed) closed();
        });
}

// Rearranges the matched text instead of converting a time. "2024-03-05T14:07:59Z" gives
// "05/03/2024 14:07", since the pattern has no end anchor and whatever follows the minutes is
// ignored. A bare "2024-03-05" gives "05/03/2024 00:00".
QString PlatformSupportTicketDetailSheet::formatDate(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull()) return QStringLiteral("—");
    // teamText reads from an object, so the bare value is wrapped under a throwaway key to get the
    // same text conversion as the other fields.
    const QString t = teamText(QJsonObject{{"v", value}}, u"v");
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2}))?"));
    const auto m = re.match(t.trimmed());
    if (!m.hasMatch()) return t;
    // The pattern checks digits only. QDate rejects impossible days such as "2024-02-31", which
    // are then returned as received; hours and minutes get no such range check.
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) return t;
    // The time group is optional, and an unmatched group is captured as an empty string.
    const QString hh = m.captured(4).isEmpty() ? QStringLiteral("00") : m.captured(4);
    const QString mm = m.captured(5).isEmpty() ? QStringLiteral("00") : m.captured(5);
    return QStringLiteral("%1/%2/%3 %4:%5").arg(m.captured(3), m.captured(2), m.captured(1), hh, mm);
}

// Either mark is enough. The sender type is compared exactly, and a value that is no string reads
// as empty and so does not match. render uses the result for a bubble's side, colours and default
// sender name.
bool PlatformSupportTicketDetailSheet::fromStaff(const QJsonObject& message) {
    return teamIsTrue(message.value(u"is_platform")) || message.value(u"sender_type").toString() == u"support";
}

PlatformSupportTicketDetailSheet::PlatformSupportTicketDetailSheet(CorvantaModalRoute* route, qint64 ticketId,
                                                                   const QJsonObject& ticket, std::function<void()> onChanged)
    : route_(route), ticketId_(ticketId), ticket_(ticket), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("platformTicket"));
    // Taken from the row the sheet was opened with, so a status is known before the detail
    // arrives; load replaces it when the answer carries one.
    status_ = teamText(ticket, u"status", QStringLiteral("open"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Only the empty container and its layout are made here; render fills it and clears it again
    // on each pass.
    header_ = new QWidget(this);
    new QVBoxLayout(header_);
    header_->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(header_);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the viewport's width, which the word-wrapped messages need to
    // break their lines.
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::lg);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("platformTicketReplyBar"));
    // Makes the plain widget paint the background and top border given by its style sheet.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(CorvantaStyle::themed("#platformTicketReplyBar{background:@surfaceCard;border-top:1px solid @borderSubtle}"));
    auto* bl = new QVBoxLayout(bar);
    bl->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::md);
    auto* caption = new QLabel(QStringLiteral("Répondre (email + notification in-app envoyés au client)"), bar);
    caption->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
    bl->addWidget(caption);
    auto* row = new QHBoxLayout;
    reply_ = new QPlainTextEdit(bar);
    reply_->setObjectName(QStringLiteral("platformTicketReply"));
    reply_->setPlaceholderText(QStringLiteral("Votre réponse…"));
    // Three text lines plus 14 pixels: with a line spacing of 16 the field is 62 pixels high.
    reply_->setFixedHeight(reply_->fontMetrics().lineSpacing() * 3 + 14);
    send_ = new QPushButton(QStringLiteral("Envoyer"), bar);
    send_->setObjectName(QStringLiteral("platformTicketSend"));
    send_->setCursor(Qt::PointingHandCursor);
    send_->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@accent;color:@textOnAccent;border:none;border-radius:10px;padding:@space.sm @space.mdPlus;font-weight:700}"
                         "QPushButton:disabled{background:@indigo300}"));
    connect(send_, &QPushButton::clicked, this, &PlatformSupportTicketDetailSheet::sendReply);
    row->addWidget(reply_, 1);
    row->addWidget(send_, 0, Qt::AlignBottom);
    bl->addLayout(row);
    outer->addWidget(bar);
    // Must stay last: load renders at once, and render needs header_ and body_ to exist.
    load();
}

// Renders before asking, so the waiting state shows immediately. Each call takes a new number and
// only the answer with the latest one is used. If load 1 is still pending when a sent reply starts
// load 2, the answer to load 1 finds generation_ at 2 and returns without touching a field.
void PlatformSupportTicketDetailSheet::load() {
    loading_ = true;
    render();
    const int g = ++generation_;
    PlatformSupportApi::instance().fetchDetail(ticketId_, this, [this, g](PlatformRead<PlatformSupportDetailResult> r) {
        if (g != generation_) return;
        loading_ = false;
        if (r.data) {
            loadedTicket_ = r.data->ticket;
            loaded_ = true;
            messages_ = r.data->messages;
            // An answer without a status keeps the one already known rather than blanking the
            // picker.
            if (const QString s = teamText(loadedTicket_, u"status"); !s.isEmpty()) status_ = s;
        } else {
            // Falls back to the ticket passed to open, with an empty conversation. status_ is left
            // alone, so a change already accepted stays shown.
            loadedTicket_ = ticket_;
            loaded_ = true;
            messages_.clear();
        }
        render();
    });
}

// Clears and rebuilds header and body from the current fields, so callers set their fields first
// and then call it. Pointers to widgets made here do not survive the next call; picker_ is the one
// kept as a member.
void PlatformSupportTicketDetailSheet::render() {
    const QJsonObject& t = shown();
    ticketClear(header_->layout());
    QLabel *title = nullptr, *sub = nullptr;
    // The close button's handler holds a guarded pointer, since the route is not owned by this
    // sheet.
    QPointer<CorvantaModalRoute> route(route_);
    header_->layout()->addWidget(teamSheetHeader(objectName(), LucideIcons::ticket, &title, &sub, [route] {
        if (route) route->closeWithoutValue();
    }, header_, CorvantaRole::accent, CorvantaRole::consoleGradientSky));
    title->setText(teamText(t, u"ticket_number", QStringLiteral("Ticket")));
    // Appended, so the header's own title style stays in force; the leading semicolon ends its
    // last declaration. The subtitle's style is replaced outright instead.
    title->setStyleSheet(title->styleSheet() + QStringLiteral(";font-family:monospace"));
    sub->setText(teamText(t, u"subject"));
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-weight:700")));

    ticketClear(body_);
    // The old picker was just deleted with its card. Resetting the pointer before the early return
    // below keeps updateStatus from touching a dead widget while the spinner shows.
    picker_ = nullptr;
    QWidget* parent = body_->parentWidget();
    // The spinner appears only when there is nothing to read yet. A reload with messages at hand
    // keeps the conversation visible until the new answer comes.
    if (loading_ && messages_.isEmpty()) {
        body_->addStretch();
        body_->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), parent), 0, Qt::AlignCenter);
        body_->addStretch();
        return;
    }
    auto* card = new KitCard(parent, 14);
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    teamInfoRow(cl, QStringLiteral("Entreprise"), teamText(t, u"enterprise_name", QStringLiteral("—")), 88, card);
    teamInfoRow(cl, QStringLiteral("Contact"), teamText(t, u"employee_name", QStringLiteral("—")), 88, card);
    // The email row is left out when there is no address, unlike the rows above, which show a
    // dash.
    if (t.value(u"employee_email").isString() && !t.value(u"employee_email").toString().isEmpty())
        teamInfoRow(cl, QStringLiteral("Email"), t.value(u"employee_email").toString(), 88, card, QStringLiteral("platformTicketEmail"));
    // Falls from the label to the raw key and then to a dash: a ticket with only priority "high"
    // shows "high".
    teamInfoRow(cl, QStringLiteral("Priorité"), teamText(t, u"priority_label", teamText(t, u"priority", QStringLiteral("—"))), 88, card,
                QStringLiteral("platformTicketPriority"));
    teamInfoRow(cl, QStringLiteral("Créé"), formatDate(t.value(u"created_at")), 88, card, QStringLiteral("platformTicketCreated"));
    cl->addWidget(new QLabel(QStringLiteral("Statut"), card));
    picker_ = new QComboBox(card);
    picker_->setObjectName(QStringLiteral("platformTicketStatus"));
    // If status_ matches no entry, index 0 stays selected in the picker while status_ keeps its
    // own value.
    int current = 0;
    for (int i = 0; i < ticketStatuses().size(); ++i) {
        // The label is what the operator sees; the backend key travels as item data and is what
        // updateStatus receives.
        picker_->addItem(ticketStatuses()[i].second, ticketStatuses()[i].first);
        if (ticketStatuses()[i].first == status_) current = i;
    }
    picker_->setCurrentIndex(current);
    // Read from the field, so a render during a pending change does not re-enable the picker.
    picker_->setEnabled(!changingStatus_);
    // activated fires on a choice by the user and not on setCurrentIndex, so rebuilding the picker
    // never posts a status change.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (picker_) updateStatus(picker_->itemData(index).toString());
    });
    cl->addWidget(picker_);
    body_->addWidget(card);

    auto* conv = new QLabel(QStringLiteral("Conversation"), parent);
    conv->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary;margin-top:@space.sm"));
    body_->addWidget(conv);
    if (messages_.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Aucun message"), parent);
        none->setObjectName(QStringLiteral("platformTicketNoMessage"));
        none->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        body_->addWidget(none);
    }
    int n = 0;
    for (const QJsonObject& m : messages_) {
        const bool staff = fromStaff(m);
        auto* bubble = new QWidget(parent);
        // The number makes the name unique within the conversation, and the style sheet below
        // selects by it. The border and background therefore apply to the bubble and not to the
        // labels inside.
        bubble->setObjectName(QStringLiteral("platformTicketBubble_%1").arg(n++));
        bubble->setProperty("staff", staff);
        bubble->setAttribute(Qt::WA_StyledBackground);
        bubble->setStyleSheet(CorvantaStyle::themed(staff ? QStringLiteral("#%1{background:@accentSoft;border:1px solid @indigo600/64;border-radius:12px}").arg(bubble->objectName())
                                    : QStringLiteral("#%1{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px}").arg(bubble->objectName())));
        auto* bl = new QVBoxLayout(bubble);
        bl->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
        auto* who = new QLabel(teamText(m, u"sender_label", staff ? QStringLiteral("Support") : QStringLiteral("Client")), bubble);
        who->setStyleSheet(CorvantaStyle::themed(staff ? "color:@accent;font-weight:700;font-size:@caption" : "color:@textMuted;font-weight:700;font-size:@caption"));
        auto* text = new QLabel(teamText(m, u"message"), bubble);
        text->setTextFormat(Qt::PlainText); // what the tenant wrote, never markup
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* when = new QLabel(formatDate(m.value(u"created_at")), bubble);
        when->setStyleSheet(CorvantaStyle::themed("color:@textSubtle;font-size:@overline"));
        bl->addWidget(who);
        bl->addWidget(text);
        bl->addWidget(when);
        auto* row = new QHBoxLayout;
        // Stretches of 18 and 82 give the bubble about 82% of the row, roughly 410 of 500 pixels.
        // The gap comes first for the client and last for staff, so client messages sit right and
        // staff messages left.
        if (!staff) row->addStretch(18);
        row->addWidget(bubble, 82);
        if (staff) row->addStretch(18);
        body_->addLayout(row);
    }
    body_->addSpacing(CorvantaSpace::fabClearance); // the last message clears the reply bar
    // Takes up the spare height so that a short conversation stays at the top.
    body_->addStretch();
}

// Posts a new status and adopts it only once the backend accepts it. Until then status_ keeps the
// old value, which is what a failed change goes back to.
void PlatformSupportTicketDetailSheet::updateStatus(const QString& status) {
    if (status.isEmpty() || status == status_ || changingStatus_) {
        render();
        return;
    }
    changingStatus_ = true;
    // Locks the picker straight away, without a full render while the request is pending.
    if (picker_) picker_->setEnabled(false);
    // postAction takes a text and a status, both optional; a status change leaves the text out,
    // and sendReply does the reverse.
    PlatformSupportApi::instance().postAction(QStringLiteral("status"), ticketId_, std::nullopt, status, this,
                                              [this, status](ApiActionResult r) {
                                                  // Cleared before the render on either path, so the
                                                  // rebuilt picker comes back enabled.
                                                  changingStatus_ = false;
                                                  if (!r.success) {
                                                      // Rebuilding selects status_ again, which undoes the
                                                      // choice the user made in the picker.
                                                      render();
                                                      CorvantaSnackBar::show(this, r.error.value_or(QStringLiteral("Erreur")),
                                                                             {CorvantaSnackBar::standardDurationMs, QColor(CorvantaPalette::red500)});
                                                      return;
                                                  }
                                                  // Set before load, whose first render then already
                                                  // shows the new status while the detail is being
                                                  // fetched.
                                                  status_ = status;
                                                  if (onChanged_) onChanged_();
                                                  load();
                                              });
}

// Sends the trimmed text, one reply at a time: the flag and the disabled button hold until the
// answer arrives. Blank input is dropped without a request.
void PlatformSupportTicketDetailSheet::sendReply() {
    if (sending_) return;
    const QString text = reply_->toPlainText().trimmed();
    if (text.isEmpty()) return;
    sending_ = true;
    send_->setEnabled(false);
    send_->setText(QStringLiteral("…"));
    PlatformSupportApi::instance().postAction(QStringLiteral("message"), ticketId_, text, std::nullopt, this,
                                              [this](ApiActionResult r) {
                                                  sending_ = false;
                                                  send_->setEnabled(true);
                                                  send_->setText(QStringLiteral("Envoyer"));
                                                  if (!r.success) {
                                                      // The field is not cleared on this path, so the
                                                      // operator can send the same text again.
                                                      CorvantaSnackBar::show(this, r.error.value_or(QStringLiteral("Erreur")),
                                                                             {CorvantaSnackBar::standardDurationMs, QColor(CorvantaPalette::red500)});
                                                      return;
                                                  }
                                                  reply_->clear();
                                                  if (onChanged_) onChanged_();
                                                  // Fetches the conversation anew instead of adding a
                                                  // local bubble, so the reply appears as the backend
                                                  // stored it.
                                                  load();
                                                  // The backend's own message is preferred; a missing
                                                  // or empty one gives the fixed French text.
                                                  const QString m = r.message.value_or(QString());
                                                  CorvantaSnackBar::show(this, m.isEmpty() ? QStringLiteral("Réponse envoyée") : m,
                                                                         {CorvantaSnackBar::standardDurationMs, QColor(CorvantaPalette::emerald500)});
                                              });
}
