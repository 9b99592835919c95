#include "app/pages/support/support_ticket_detail_screen.h"

#include "app/kit/page_stack.h"
#include "app/pages/support/support_labels.h"
#include "app/pages/support/support_ticket_form_sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace {

QString supportDetailText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

CorvantaBox* supportDetailBadge(const QString& word, const SupportColorPair& pair, QWidget* parent) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(pair.background), CorvantaKitRadii::badge), parent);
    auto* t = new CorvantaText(word, corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold), QColor::fromRgba(pair.text), box);
    attachLayout(box, rowLayout({t}, 0, {10, 4, 10, 4}));
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// Enter sends; Shift+Enter makes a new line.
class SupportComposerFilter : public QObject {
public:
    SupportComposerFilter(std::function<void()> send, QObject* parent) : QObject(parent), send_(std::move(send)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
                send_();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> send_;
};

} // namespace

void SupportTicketDetailScreen::open(QWidget* from, qint64 ticketId, std::function<void()> closed) {
    PageStack::push(from, new SupportTicketDetailScreen(ticketId), std::move(closed));
}

QString SupportTicketDetailScreen::senderLabel(const QJsonObject& m) {
    if (const auto l = ApiRead::text(m.value(u"sender_label")); l && !l->isEmpty()) return *l;
    if (const auto n = ApiRead::text(m.value(u"employee_name")); n && !n->isEmpty()) return *n;
    const QString type = supportDetailText(m, "sender_type");
    if (type == u"support") return QStringLiteral("Support Corvanta");
    return type;
}

QString SupportTicketDetailScreen::formatDate(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString text = ApiRead::text(value).value_or(QString());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return text;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

SupportTicketDetailScreen::SupportTicketDetailScreen(qint64 ticketId, QWidget* parent) : QWidget(parent), ticketId_(ticketId) {
    setObjectName(QStringLiteral("supportTicketDetail"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);

    auto* bar = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 0), this);
    bar->setFixedHeight(56);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, bar);
    back->setObjectName(QStringLiteral("supportTicketBack"));
    back->setToolTip(QCoreApplication::translate("SupportTicketDetailScreen", "Retour"));
    auto* title = new CorvantaText(QStringLiteral("Ticket"), corvantaTitleFont(CorvantaFontSize::figure), QColor::fromRgba(CorvantaColors::ink), bar);
    edit_ = corvantaIconButton(LucideIcons::pencil, 18, QColor::fromRgba(CorvantaColors::indigo), 40, Qt::transparent, 12, bar);
    edit_->setObjectName(QStringLiteral("supportTicketEdit"));
    edit_->setToolTip(QCoreApplication::translate("SupportTicketDetailScreen", "Modifier"));
    edit_->hide();
    attachLayout(bar, rowLayout({back, layoutItem(title, 1, Qt::AlignVCenter), edit_}, 8, {8, 8, 8, 8}));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    connect(edit_, &QToolButton::clicked, this, [this] { editTicket(); });

    stack_ = new QStackedWidget(this);
    auto* spinner = new QWidget(stack_);
    spinner->setObjectName(QStringLiteral("supportTicketSpinner"));
    attachLayout(spinner, columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(32, 3, QColor::fromRgba(CorvantaColors::indigo), spinner), 0, Qt::AlignHCenter), layoutStretch()}));
    auto* errorPage = new QWidget(stack_);
    error_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::headline), QColor::fromRgba(CorvantaColors::slate), errorPage);
    error_->setObjectName(QStringLiteral("supportTicketError"));
    error_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    attachLayout(errorPage, columnLayout({layoutStretch(), error_, layoutStretch()}, 0, {24, 24, 24, 24}));

    body_ = new QWidget(stack_);
    auto* scroll = new QScrollArea(body_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    corvantaStyleScrollBars(scroll);
    auto* inner = new QWidget(scroll);
    content_ = columnLayout({}, 12, {16, 16, 16, 16});
    inner->setLayout(content_);
    scroll->setWidget(inner);

    auto* composer = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 0).withShadow(CorvantaPalette::withAlpha(CorvantaPalette::black, 20), 12, -2), body_);
    input_ = new QPlainTextEdit(composer);
    input_->setObjectName(QStringLiteral("supportTicketInput"));
    input_->setPlaceholderText(QCoreApplication::translate("SupportTicketDetailScreen", "Écrire un message…"));
    input_->setFont(corvantaBodyFont(CorvantaFontSize::body));
    input_->setFixedHeight(72);
    input_->installEventFilter(new SupportComposerFilter([this] { sendMessage(); }, input_));
    send_ = new CorvantaButton({}, CorvantaButton::Look::filled, QColor::fromRgba(CorvantaColors::indigo), composer);
    send_->setObjectName(QStringLiteral("supportTicketSend"));
    send_->setLeadingIcon(LucideIcons::send, 20);
    send_->setMetrics(52, 16);
    send_->setToolTip(QCoreApplication::translate("SupportTicketDetailScreen", "Envoyer"));
    auto* composerBar = new AdaptiveButtonBar({input_, send_}, 520, 8, composer);
    attachLayout(composer, columnLayout({composerBar}, 0, {16, 12, 16, 12}));
    connect(send_, &QPushButton::clicked, this, [this] { sendMessage(); });
    attachLayout(body_, columnLayout({layoutItem(scroll, 1), composer}));

    stack_->addWidget(spinner);
    stack_->addWidget(errorPage);
    stack_->addWidget(body_);
    attachLayout(this, columnLayout({bar, layoutItem(stack_, 1)}));
    load();
}

void SupportTicketDetailScreen::load() {
    error_->setText({});
    stack_->setCurrentIndex(0);
    const int g = latest_.start();
    SupportApi::fetchSupportTicketWithError(ticketId_, this, [this, g](FetchResult<SupportTicketDetail> r) {
        if (!latest_.isCurrent(g)) return;
        if (!r.data) {
            const QString e = r.error.value_or(QString());
            error_->setText(e.isEmpty() ? QCoreApplication::translate("SupportTicketDetailScreen", "Ticket introuvable") : e);
            stack_->setCurrentIndex(1);
            return;
        }
        ticket_ = std::move(*r.data);
        edit_->show();
        showTicket();
        stack_->setCurrentIndex(2);
    });
}

void SupportTicketDetailScreen::showTicket() {
    if (conversation_) conversation_->deleteLater();
    conversation_ = new QWidget(content_->parentWidget());
    const AppLocalizations& l = AppLocalizations::current();
    const QJsonObject& t = ticket_->ticket;
    QString status = supportDetailText(t, "status");
    if (!t.contains(u"status") || t.value(u"status").isNull()) status = QStringLiteral("open");
    QString priority = supportDetailText(t, "priority");
    if (!t.contains(u"priority") || t.value(u"priority").isNull()) priority = QStringLiteral("medium");

    auto* header = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 20).withBorder(QColor::fromRgba(CorvantaColors::line), 1), conversation_);
    auto* number = new CorvantaText(supportDetailText(t, "ticket_number"), corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold),
                                    QColor::fromRgba(CorvantaColors::ink), header);
    number->setObjectName(QStringLiteral("supportTicketNumber"));
    auto* subject = new CorvantaText(supportDetailText(t, "subject"), corvantaBodyFont(CorvantaFontSize::headline, QFont::DemiBold),
                                     QColor::fromRgba(CorvantaKitColors::slateDark), header);
    auto* meta = new CorvantaText(supportDetailText(t, "employee_name") + QStringLiteral(" • ") + formatDate(t.value(u"created_at")),
                                  corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), header);
    auto* badges = rowLayout({supportDetailBadge(SupportLabels::status(l, status), SupportLabels::statusColors(status), header),
                              supportDetailBadge(SupportLabels::priority(l, priority), SupportLabels::priorityColors(priority), header),
                              layoutStretch()},
                             8);
    attachLayout(header, columnLayout({number, subject, badges, meta}, 8, {16, 16, 16, 16}));

    QList<QWidget*> actions;
    if (status != u"in_progress") {
        auto* b = new CorvantaButton(QCoreApplication::translate("SupportTicketDetailScreen", "En cours"), CorvantaButton::Look::outlined, QColor::fromRgba(CorvantaColors::ink), conversation_);
        b->setObjectName(QStringLiteral("supportTicketInProgress"));
        connect(b, &QPushButton::clicked, this, [this] { setStatus(QStringLiteral("in_progress")); });
        actions << b;
    }
    if (status != u"resolved") {
        auto* b = new CorvantaButton(QCoreApplication::translate("SupportTicketDetailScreen", "Résoudre"), CorvantaButton::Look::filled, CorvantaPalette::color(CorvantaPalette::slate900), conversation_);
        b->setObjectName(QStringLiteral("supportTicketResolve"));
        connect(b, &QPushButton::clicked, this, [this] { setStatus(QStringLiteral("resolved")); });
        actions << b;
    }
    auto* actionBar = new AdaptiveButtonBar(actions, 480, 10, conversation_);

    auto* convTitle = new CorvantaText(QStringLiteral("Conversation"), corvantaTitleFont(CorvantaFontSize::title3), QColor::fromRgba(CorvantaColors::ink), conversation_);
    auto* messages = new QWidget(conversation_);
    messages->setObjectName(QStringLiteral("supportTicketMessages"));
    auto* list = columnLayout({}, 10);
    messages->setLayout(list);
    if (ticket_->messages.isEmpty()) {
        auto* none = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 16).withBorder(QColor::fromRgba(CorvantaColors::line), 1), messages);
        attachLayout(none, columnLayout({new CorvantaText(QCoreApplication::translate("SupportTicketDetailScreen", "Aucun message"), corvantaBodyFont(CorvantaFontSize::body), QColor::fromRgba(CorvantaColors::slate), none)}, 0, {16, 16, 16, 16}));
        list->addWidget(none);
    }
    int i = 0;
    for (const QJsonObject& m : ticket_->messages) {
        const bool mine = supportDetailText(m, "sender_type") == u"employee";
        CorvantaDecoration d = mine ? CorvantaDecoration::filled(corvantaAlpha(CorvantaColors::indigo, 0.10), 16)
                                          .withBorder(corvantaAlpha(CorvantaColors::indigo, 0.20), 1)
                                    : CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 16).withBorder(QColor::fromRgba(CorvantaColors::line), 1);
        auto* bubble = new CorvantaBox(d, messages);
        bubble->setObjectName(QStringLiteral("supportTicketBubble%1").arg(i++));
        bubble->setProperty("mine", mine);
        auto* who = new CorvantaText(senderLabel(m), corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold),
                                     QColor::fromRgba(mine ? CorvantaColors::slate : CorvantaColors::indigo), bubble);
        auto* text = new CorvantaText(supportDetailText(m, "message"), corvantaBodyFont(CorvantaFontSize::body), QColor::fromRgba(CorvantaColors::ink), bubble);
        auto* when = new CorvantaText(formatDate(m.value(u"created_at")), corvantaBodyFont(CorvantaFontSize::overline), QColor::fromRgba(CorvantaColors::slateLight), bubble);
        attachLayout(bubble, columnLayout({who, text, when}, 4, {12, 10, 12, 10}));
        bubble->setMaximumWidth(qMax(240, int(width() * 0.78)));
        auto* row = mine ? rowLayout({layoutStretch(22), layoutItem(bubble, 78)}) : rowLayout({layoutItem(bubble, 78), layoutStretch(22)});
        list->addLayout(row);
    }
    attachLayout(conversation_, columnLayout({header, actionBar, convTitle, messages, layoutStretch()}, 12));
    content_->addWidget(conversation_);
}

void SupportTicketDetailScreen::sendMessage() {
    const QString text = input_->toPlainText().trimmed();
    if (text.isEmpty() || sending_) return;
    sending_ = true;
    send_->setBusy(true);
    send_->setEnabled(false);
    SupportApi::supportSendMessage(ticketId_, text, this, [this](ApiActionResult r) {
        sending_ = false;
        send_->setBusy(false);
        send_->setEnabled(true);
        if (r.success) {
            input_->clear();
            load();
        } else {
            snack(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
        }
    });
}

void SupportTicketDetailScreen::setStatus(const QString& status) {
    SupportApi::supportSetTicketStatus(ticketId_, status, this, [this](ApiActionResult r) {
        if (r.success) load();
        else snack(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
    });
}

void SupportTicketDetailScreen::editTicket() {
    if (!ticket_) return;
    SupportTicketFormSheet::openEdit(this, ticket_->ticket, [this](std::optional<bool> saved) {
        if (saved && *saved) load();
    });
}

void SupportTicketDetailScreen::snack(const QString& text) {
    CorvantaSnackBar::Options o;
    o.background = QColor::fromRgba(CorvantaColors::danger);
    CorvantaSnackBar::show(this, text, o);
}
