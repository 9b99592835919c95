#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A scripted failure of one endpoint, for the client's failure tests.
struct FaultRule {
    enum class Mode { Delay, Status, Html, Empty, Truncated, Reset };
    QString file;       // endpoint file ("auth-me"), or "*" for every endpoint
    QByteArray method;  // "GET", "POST", ... or empty for any
    Mode mode = Mode::Status;
    int status = 500;   // for Status, Html and Empty
    int delayMs = 0;    // before the answer (every mode)
    int remaining = -1; // answers left to spoil; -1 for no limit

    static std::optional<FaultRule> fromJson(const QJsonObject& o, QString* error);
    QJsonObject toJson() const;
};

class FaultRules {
public:
    void add(const FaultRule& rule); // replaces a rule for the same file and method
    void clear(const QString& file = {});
    // The rule that applies to this request, counted as used.
    std::optional<FaultRule> take(const QString& file, const QByteArray& method);
    QList<FaultRule> all() const { return rules_; }

private:
    QList<FaultRule> rules_;
};
