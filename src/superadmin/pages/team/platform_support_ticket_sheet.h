#pragma once

// One tenant support ticket for an operator: who wrote it, its priority and
// status (which the operator changes), the conversation, and a reply that
// reaches the client as an in-app notification.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class CorvantaModalRoute;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class PlatformSupportTicketDetailSheet : public QWidget {
    Q_OBJECT
public:
    // `onChanged` runs after each successful status change and reply; `closed` when the sheet goes.
    static CorvantaModalRoute* open(QWidget* from, qint64 ticketId, const QJsonObject& ticket, std::function<void()> onChanged,
                                    std::function<void()> closed = {});
    PlatformSupportTicketDetailSheet(CorvantaModalRoute* route, qint64 ticketId, const QJsonObject& ticket,
                                     std::function<void()> onChanged);
    // "dd/MM/yyyy HH:mm" of a backend date-time as written (no zone change);
    // "—" when absent, the text itself when it is no date.
    static QString formatDate(const QJsonValue& value);
    // A staff message: is_platform true, or sent by "support".
    static bool fromStaff(const QJsonObject& message);
    const QString& currentStatus() const { return status_; }
    void load();
    void updateStatus(const QString& status);
    void sendReply();

private:
    const QJsonObject& shown() const { return loaded_ ? loadedTicket_ : ticket_; }
    void render();
    CorvantaModalRoute* route_;
    qint64 ticketId_;
    QJsonObject ticket_, loadedTicket_;
    bool loaded_ = false;
    QList<QJsonObject> messages_;
    bool loading_ = true, sending_ = false, changingStatus_ = false;
    QString status_;
    int generation_ = 0;
    std::function<void()> onChanged_;
    QWidget* header_;
    QVBoxLayout* body_;
    QComboBox* picker_ = nullptr;
    QPlainTextEdit* reply_;
    QPushButton* send_;
};
