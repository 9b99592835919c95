#pragma once

// One support ticket: its hero (number, status and priority chips, subject,
// author and date), two status actions, the conversation with the support
// team and a composer under the page; the edit action opens the ticket form.
// French in every interface language but for the status and priority words.
//
// Object names: supportTicket (the page, the kit's names below it:
// supportTicketBack, supportTicketSpinner, supportTicketErrorText,
// supportTicketRetry, supportTicketAction_edit), supportTicketNumber,
// supportTicketStatus, supportTicketPriority, supportTicketInProgress,
// supportTicketResolve, supportTicketMessages, supportTicketComposer,
// supportTicketInput, supportTicketSend, supportTicketBubble<i>.

#include "app/kit/detail_page.h"
#include "services/api/support_api.h"

#include <QJsonObject>
#include <functional>

class CorvantaButton;
class QPlainTextEdit;

class SupportTicketDetailScreen : public DetailPage<SupportTicketDetail> {
    Q_OBJECT
public:
    // Pushes the page; closed runs once it has been closed.
    static void open(QWidget* from, qint64 ticketId, std::function<void()> closed = {});
    explicit SupportTicketDetailScreen(qint64 ticketId);

    // The sender label of a message record.
    static QString senderLabel(const QJsonObject& message);
    // "dd/MM/yyyy HH:mm"; "—" when absent; the text itself when it does not parse.
    static QString formatDate(const QJsonValue& value);

private:
    static Setup setup(SupportTicketDetailScreen* self, qint64 ticketId);
    void build(DetailBody& body, const SupportTicketDetail& detail);
    void sendMessage();
    void setStatus(const QString& status);
    void editTicket(std::function<void()> finished);

    qint64 ticketId_;
    bool sending_ = false;
    bool settingStatus_ = false; // a status write under way: a second press sends nothing
    QWidget* composer_ = nullptr;
    QPlainTextEdit* input_ = nullptr;
    CorvantaButton* send_ = nullptr;
};
