#pragma once

// One support session (its facts, and the force end of a running one) and
// the start of a new one: an enterprise, one of its active employees and a
// reason for the audit trail. An accepted start hands the whole window to
// the tenant home under the employee's identity.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class ImpersonationDetailSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* from, qint64 sessionId, const QJsonObject& row, std::function<void()> onChanged);
    ImpersonationDetailSheet(CorvantaModalRoute* route, qint64 sessionId, const QJsonObject& row,
                             std::function<void()> onChanged);
    const QJsonObject& shown() const { return loaded_ ? *loaded_ : row_; }
    void load();
    void forceEnd();

private:
    void render();
    void sendForceEnd();
    CorvantaModalRoute* route_;
    qint64 sessionId_;
    QJsonObject row_;
    std::function<void()> onChanged_;
    std::optional<QJsonObject> loaded_;
    bool loading_ = true;
    bool acting_ = false;
    std::optional<QString> error_;
    int generation_ = 0;
    QWidget* content_;
};

class ImpersonationStartSheet : public QWidget {
    Q_OBJECT
public:
    // Completes with the answer's message once the backend accepted and the
    // client holds the employee's identity; the opener then shows the tenant home.
    static CorvantaModalRoute* open(QWidget* from, const QJsonObject& filters,
                                    std::function<void(std::optional<QString> message)> done);
    // Replaces the whole window's stack with the tenant home and returns it
    // (installed by the console's composition point).
    using TenantHomeEntry = std::function<QWidget*(QWidget* from)>;
    static void setTenantHomeEntry(TenantHomeEntry entry);
    // Opens the sheet from `from` and, after an accepted start, the tenant home
    // with the answer's message or "Connexion client établie".
    static void openAndEnter(QWidget* from, const QJsonObject& filters, std::function<void(bool started)> done = {});

    ImpersonationStartSheet(CorvantaModalRoute* route, const QJsonObject& filters);
    // The enterprises that match the filter text, at most 12.
    static QList<QJsonObject> matchingEnterprises(const QList<QJsonObject>& all, const QString& filter);
    // Only the number 1 counts as active.
    static bool employeeActive(const QJsonObject& employee);
    // The refusal of a start, checked in order, or none.
    static std::optional<QString> refusal(std::optional<qint64> enterprise, std::optional<qint64> employee,
                                          const QString& reason);
    void selectEnterprise(qint64 id);
    void start();
    const QString& lastMessage() const { return message_; }

private:
    void renderEnterprises();
    void renderEmployees();
    CorvantaModalRoute* route_;
    QList<QJsonObject> enterprises_;
    QList<QJsonObject> employees_;
    std::optional<qint64> enterprise_, employee_;
    bool loadingEmployees_ = false;
    bool submitting_ = false;
    int employeesGeneration_ = 0;
    QString message_;
    QLineEdit* filter_;
    QWidget* enterpriseScroll_;
    QVBoxLayout* enterpriseBox_;
    QVBoxLayout* employeeBox_;
    QPlainTextEdit* reason_;
    QPushButton* submit_;
};
