#pragma once

// One support ticket: its header, two status actions, the conversation with
// the support team and a composer; the edit action opens the ticket form.
// French in every interface language but for the status and priority words.
//
// Object names: supportTicketBack, supportTicketEdit, supportTicketSpinner,
// supportTicketError, supportTicketNumber, supportTicketInProgress,
// supportTicketResolve, supportTicketMessages, supportTicketInput,
// supportTicketSend, supportTicketBubble<i>.

#include "app/kit/latest_request.h"
#include "services/api/support_api.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class SupportTicketDetailScreen : public QWidget {
    Q_OBJECT
public:
    // Pushes the page; closed runs once it has been closed.
    static void open(QWidget* from, qint64 ticketId, std::function<void()> closed = {});
    explicit SupportTicketDetailScreen(qint64 ticketId, QWidget* parent = nullptr);

    // The sender label of a message record.
    static QString senderLabel(const QJsonObject& message);
    // "dd/MM/yyyy HH:mm"; "—" when absent; the text itself when it does not parse.
    static QString formatDate(const QJsonValue& value);

private:
    void load();
    void showTicket();
    void sendMessage();
    void setStatus(const QString& status);
    void editTicket();
    void snack(const QString& text);

    qint64 ticketId_;
    std::optional<SupportTicketDetail> ticket_;
    bool sending_ = false;
    LatestRequest latest_;
    QToolButton* edit_;
    QStackedWidget* stack_;
    CorvantaText* error_;
    QWidget* body_;
    QVBoxLayout* content_;
    QWidget* conversation_ = nullptr;
    QPlainTextEdit* input_;
    CorvantaButton* send_;
};
