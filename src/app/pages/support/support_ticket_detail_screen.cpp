/*
 * Shows one ticket as a page: setup() gives the base class its loader, title and edit action, and
 * build() fills the body from the record that was loaded. The composer is made once in the
 * constructor and sits in the footer, outside the body; it is hidden when a load brings no ticket
 * and shown at the end of build(). Sending a message, changing the status and saving the edit form
 * each end in reload(), so the page shows what the server holds and not a local guess. Two flags
 * keep a second send or status write from starting while one is under way.
 */
#include "app/pages/support/support_ticket_detail_screen.h"

#include "app/kit/sheet_helpers.h"
#include "app/pages/support/support_labels.h"
#include "app/pages/support/support_ticket_form_sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <utility>

namespace {
using R = CorvantaRole;

QString supportDetailText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

// A stored value, or the backend's default when it is absent or null.
QString supportDetailCode(const QJsonObject& o, const char* key, const QString& otherwise) {
    const QJsonValue v = o.value(QLatin1String(key));
    // An empty string is kept as it is and does not take the default, so it is shown as the dash.
    return v.isNull() || v.isUndefined() ? otherwise : supportDetailText(o, key);
}


// Enter sends; Shift+Enter makes a new line.
class SupportComposerFilter : public QObject {
public:
    // The filter owns a copy of the send action and belongs to its parent, so it is deleted along
    // with it.
    SupportComposerFilter(std::function<void()> send, QObject* parent) : QObject(parent), send_(std::move(send)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The type must be checked before the cast, since the filter receives the other events of
        // the watched object too.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Qt reports the main key as Return and the keypad key as Enter, so both are tested.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
                send_();
                // Returning true stops the event here. Otherwise the text field would also insert
                // a line break.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> send_;
};

// Builds one message as a row: sender, text and date stacked in a box, pushed to one side by a
// stretch. The index goes into the object name and the width is that of the page body.
QWidget* supportMessageBubble(const QJsonObject& m, int index, int width) {
    // Only "employee" counts as the user's side. Another or a missing sender type puts the bubble
    // on the left.
    const bool mine = supportDetailText(m, "sender_type") == u"employee";
    CorvantaDecoration d = mine ? CorvantaDecoration::filled(R::color(R::accentSoft), CorvantaShape::card)
                                      .withBorder(corvantaAlpha(R::accent, 0.20), 1)
                                : CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card)
                                      .withBorder(R::color(R::borderSubtle), 1);
    auto* bubble = new CorvantaBox(d);
    bubble->setObjectName(QStringLiteral("supportTicketBubble%1").arg(index));
    bubble->setProperty("mine", mine);
    auto* who = new CorvantaText(SupportTicketDetailScreen::senderLabel(m), CorvantaType::font(TypeStyle::caption),
                                 R::color(mine ? R::textMuted : R::accent));
    auto* text = new CorvantaText(supportDetailText(m, "message"), CorvantaType::font(TypeStyle::body), R::color(R::textPrimary));
    auto* when = new CorvantaText(SupportTicketDetailScreen::formatDate(m.value(u"created_at")), CorvantaType::font(TypeStyle::overline),
                                  R::color(R::textSubtle));
    attachLayout(bubble, columnLayout({who, text, when}, CorvantaSpace::xs,
                                      {CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus}));
    // Limits the bubble to 78% of the body, the same share as the 78 to 22 split of the row, but
    // not below 240. A body of 1000 gives 780; one of 300 would give 234 and gets 240.
    bubble->setMaximumWidth(qMax(240, int(width * 0.78)));
    // Mine on the right, the support team's on the left.
    auto* row = mine ? rowLayout({layoutStretch(22), layoutItem(bubble, 78)}) : rowLayout({layoutItem(bubble, 78), layoutStretch(22)});
    return layoutHost(row);
}

} // namespace

void SupportTicketDetailScreen::open(QWidget* from, qint64 ticketId, std::function<void()> closed) {
    // The page result is dropped: edits are reloaded by the page itself, and the caller just
    // learns that it has closed.
    DetailPageBase::push(from, new SupportTicketDetailScreen(ticketId), [closed = std::move(closed)](std::optional<bool>) {
        if (closed) closed();
    });
}

// Takes the first text that is not empty, in the order sender_label, employee_name, then a name
// made from sender_type. A type other than "support" is returned as it is, so a record with none
// of these gives an empty label.
QString SupportTicketDetailScreen::senderLabel(const QJsonObject& m) {
    if (const auto l = ApiRead::text(m.value(u"sender_label")); l && !l->isEmpty()) return *l;
    if (const auto n = ApiRead::text(m.value(u"employee_name")); n && !n->isEmpty()) return *n;
    const QString type = supportDetailText(m, "sender_type");
    if (type == u"support") return QStringLiteral("Support Corvanta");
    return type;
}

// Follows the same two parsing steps as supportListDate, but writes a four-digit year and gives a
// dash for a missing date, since it stands inside a line of text.
QString SupportTicketDetailScreen::formatDate(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString text = ApiRead::text(value).value_or(QString());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return text;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The base class is built first, from setup(). The input and the send button are children of the
// composer, so they live as long as it does and are not rebuilt when the ticket is reloaded.
SupportTicketDetailScreen::SupportTicketDetailScreen(qint64 ticketId)
    : DetailPage<SupportTicketDetail>(setup(this, ticketId)), ticketId_(ticketId) {
    composer_ = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), 0)
                                    .withShadow(CorvantaPalette::withAlpha(CorvantaPalette::black, 20), 12, -2));
    composer_->setObjectName(QStringLiteral("supportTicketComposer"));
    input_ = new QPlainTextEdit(composer_);
    input_->setObjectName(QStringLiteral("supportTicketInput"));
    input_->setPlaceholderText(QCoreApplication::translate("SupportTicketDetailScreen", "Écrire un message…"));
    input_->setFont(CorvantaType::font(TypeStyle::body));
    input_->setFixedHeight(72);
    // Enter calls the same method as the send button, so both ways go through the same checks.
    input_->installEventFilter(new SupportComposerFilter([this] { sendMessage(); }, input_));
    send_ = new CorvantaButton({}, CorvantaButton::Look::filled, R::color(R::accent), composer_);
    send_->setObjectName(QStringLiteral("supportTicketSend"));
    send_->setLeadingIcon(LucideIcons::send, 20);
    send_->setMetrics(52, 16);
    send_->setToolTip(QCoreApplication::translate("SupportTicketDetailScreen", "Envoyer"));
    auto* composerBar = new AdaptiveButtonBar({input_, send_}, 520, CorvantaSpace::sm, composer_);
    attachLayout(composer_, columnLayout({composerBar}, 0, {CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md}));
    connect(send_, &QPushButton::clicked, this, [this] { sendMessage(); });
    composer_->hide(); // shown while a ticket is held
    setFooter(composer_);
}

// Runs before the members of this class are initialised, so it must not read them here. It just
// stores self in the callbacks, which use it later.
DetailPage<SupportTicketDetail>::Setup SupportTicketDetailScreen::setup(SupportTicketDetailScreen* self, qint64 ticketId) {
    Setup s;
    s.name = QStringLiteral("supportTicket");
    s.fallbackTitle = Tr3("SupportTicketDetailScreen", "Ticket");
    s.loadError = Tr3("SupportTicketDetailScreen", "Ticket introuvable");
    // The id is copied into the loader, so a reload asks for the same ticket without reading
    // ticketId_.
    s.load = [self, ticketId](QObject* rx, std::function<void(std::optional<SupportTicketDetail>)> done) {
        SupportApi::fetchSupportTicketWithError(ticketId, rx, [self, done](FetchResult<SupportTicketDetail> r) {
            // The backend's own words for a ticket it refuses; no composer without a ticket.
            if (!r.data) {
                // The error text is set before done() reports the missing record, so it is in
                // place when the page deals with the failure. A reply without an error text passes
                // an empty string.
                self->setLoadErrorDetail(r.error.value_or(QString()));
                if (self->composer_) self->composer_->hide();
            }
            done(std::move(r.data));
        });
    };
    s.title = [](const SupportTicketDetail&) { return QStringLiteral("Ticket"); };
    s.build = [self](DetailBody& body, const SupportTicketDetail& d, DetailPage<SupportTicketDetail>*) { self->build(body, d); };
    s.actions << Action{QStringLiteral("edit"), LucideIcons::pencil, Tone::accent, Tr3("SupportTicketDetailScreen", "Modifier"),
                        [self](DetailPage*, const SupportTicketDetail&, std::function<void()> finished) {
                            self->editTicket(std::move(finished));
                        }};
    return s;
}

// Fills the body from top to bottom: hero, status actions, conversation. The raw codes are kept
// beside their chips because the choice of buttons depends on the code and not on the translated
// label.
void SupportTicketDetailScreen::build(DetailBody& body, const SupportTicketDetail& detail) {
    const QJsonObject& t = detail.ticket;
    const QString status = supportDetailCode(t, "status", QStringLiteral("open"));
    const QString priority = supportDetailCode(t, "priority", QStringLiteral("medium"));
    const Status statusChip = SupportLabels::statuses().status(status);
    const Status priorityChip = SupportLabels::priorities().status(priority);
    QWidget* hero = body.hero(supportDetailText(t, "ticket_number"),
                              {DetailBadge{LucideIcons::circleDot, statusChip.label, toneRoles(statusChip.tone).fg},
                               DetailBadge{LucideIcons::flag, priorityChip.label, toneRoles(priorityChip.tone).fg}},
                              supportDetailText(t, "subject"));
    // The hero arrives with the kit's generic object names. They are replaced by the page's own
    // names, and a part that is not found is skipped.
    if (auto* number = hero->findChild<QWidget*>(QStringLiteral("detailHeroTitle"))) number->setObjectName(QStringLiteral("supportTicketNumber"));
    // The numbers follow the order of the badges passed to hero() above: 0 is the status, 1 the
    // priority. Swapping them there would swap the names here. For example, "detailBadge0Text"
    // becomes "supportTicketStatusText".
    for (const auto& [badge, name] : {std::pair{"detailBadge0", "supportTicketStatus"}, std::pair{"detailBadge1", "supportTicketPriority"}}) {
        const QString from = QString::fromLatin1(badge), to = QString::fromLatin1(name);
        if (auto* text = hero->findChild<QWidget*>(from + QStringLiteral("Text"))) text->setObjectName(to + QStringLiteral("Text"));
        if (auto* chip = hero->findChild<QWidget*>(from)) chip->setObjectName(to);
    }
    // The author and date line is added under the hero's own content, which works only while its
    // layout is a QVBoxLayout. With another layout the cast gives null and the line is left out.
    if (auto* column = qobject_cast<QVBoxLayout*>(hero->layout())) {
        auto* meta = new CorvantaText(supportDetailText(t, "employee_name") + QStringLiteral(" • ") + formatDate(t.value(u"created_at")),
                                      CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        meta->setObjectName(QStringLiteral("supportTicketMeta"));
        column->addWidget(layoutHost(rowLayout({meta}, 0, {CorvantaSpace::cardSide, CorvantaSpace::sm, CorvantaSpace::cardSide, 0})));
    }

    QList<QWidget*> actions;
    // A button for the state the ticket is already in is left out: "in_progress" leaves just
    // "Résoudre", "resolved" just "En cours", and "open" or "closed" gets both.
    if (status != u"in_progress") {
        auto* b = new CorvantaButton(QCoreApplication::translate("SupportTicketDetailScreen", "En cours"), CorvantaButton::Look::outlined, R::color(R::textPrimary));
        b->setObjectName(QStringLiteral("supportTicketInProgress"));
        connect(b, &QPushButton::clicked, this, [this] { setStatus(QStringLiteral("in_progress")); });
        actions << b;
    }
    if (status != u"resolved") {
        auto* b = new CorvantaButton(QCoreApplication::translate("SupportTicketDetailScreen", "Résoudre"), CorvantaButton::Look::filled, R::color(R::textPrimary));
        b->setObjectName(QStringLiteral("supportTicketResolve"));
        connect(b, &QPushButton::clicked, this, [this] { setStatus(QStringLiteral("resolved")); });
        actions << b;
    }
    if (!actions.isEmpty()) body.add(new AdaptiveButtonBar(actions, 480, CorvantaSpace::smPlus));

    body.heading(LucideIcons::messageCircle, QStringLiteral("Conversation"));
    auto* messages = new QWidget;
    messages->setObjectName(QStringLiteral("supportTicketMessages"));
    auto* list = columnLayout({}, CorvantaSpace::smPlus);
    messages->setLayout(list);
    // An empty conversation gets a box saying so, in place of a blank space under the heading.
    if (detail.messages.isEmpty()) {
        auto* none = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
        attachLayout(none, columnLayout({new CorvantaText(QCoreApplication::translate("SupportTicketDetailScreen", "Aucun message"), CorvantaType::font(TypeStyle::body), R::color(R::textMuted))},
                                        0, {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg}));
        list->addWidget(none);
    }
    int i = 0;
    // Bubbles keep the order of the reply and are numbered from 0, so the first is
    // supportTicketBubble0.
    for (const QJsonObject& m : detail.messages) list->addWidget(supportMessageBubble(m, i++, body.width()));
    body.add(messages);
    // Undoes the hiding done in the constructor or by a failed load, now that there is a ticket to
    // answer.
    composer_->show();
}

// Sends the trimmed text, then reloads so that the new message comes back from the server with its
// sender and date.
void SupportTicketDetailScreen::sendMessage() {
    const QString text = input_->toPlainText().trimmed();
    // Text made of spaces or line breaks counts as empty. The flag is needed as well as the
    // disabled button, because Enter in the input does not go through the button.
    if (text.isEmpty() || sending_ || !hasRecord()) return;
    sending_ = true;
    send_->setBusy(true);
    send_->setEnabled(false);
    SupportApi::supportSendMessage(ticketId_, text, this, [this](ApiActionResult r) {
        // The flag and the button are reset before the result is looked at, so a failed send can
        // be tried again.
        sending_ = false;
        send_->setBusy(false);
        send_->setEnabled(true);
        // The error is dereferenced only after it is known to hold text. A missing and an empty
        // error both show the general word.
        if (!r.success) return Snack::failure(this, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
        // Reached on success only, so a failed send leaves the text in the field for another try.
        input_->clear();
        reload();
    });
}

// Both status buttons share one flag, so pressing "Résoudre" while "En cours" is being saved does
// nothing.
void SupportTicketDetailScreen::setStatus(const QString& status) {
    if (settingStatus_) return;
    settingStatus_ = true;
    SupportApi::supportSetTicketStatus(ticketId_, status, this, [this](ApiActionResult r) {
        // Lowered for success and failure alike; otherwise one failed write would block both
        // buttons for the life of the page.
        settingStatus_ = false;
        // The reload rebuilds the chips and the buttons from the stored status; nothing is changed
        // on the page beforehand.
        if (r.success) return reload();
        Snack::failure(this, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
    });
}

void SupportTicketDetailScreen::editTicket(std::function<void()> finished) {
    // Called before the check below, so the action is reported as finished even when there is no
    // ticket to edit. It does not wait for the sheet to close.
    finished();
    if (!record()) return;
    // The sheet's answer comes later, when this page may already be gone.
    QPointer<SupportTicketDetailScreen> self(this);
    SupportTicketFormSheet::openEdit(this, record()->ticket, [self](std::optional<bool> saved) {
        // An empty or false answer means that nothing was saved, so the page is left as it is.
        if (self && saved && *saved) self->reload();
    });
}
