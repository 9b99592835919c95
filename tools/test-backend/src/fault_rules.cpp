/*
 * Turns JSON descriptions of scripted failures into rules, keeps them in a list and hands out the
 * one that fits a request. A rule is checked in fromJson, stored by add and looked up by take,
 * which also counts down its limit and drops it once spent. The list holds at most one rule for a
 * pair of file and method, so the order of adding never decides a lookup.
 */
#include "fault_rules.h"

#include <QJsonArray>

namespace {
struct ModeName { FaultRule::Mode mode; const char* name; };
constexpr ModeName kModes[] = {
    {FaultRule::Mode::Delay, "delay"},         {FaultRule::Mode::Status, "status"},
    {FaultRule::Mode::Html, "html"},           {FaultRule::Mode::Empty, "empty"},
    {FaultRule::Mode::Truncated, "truncated"}, {FaultRule::Mode::Reset, "reset"},
};
} // namespace

// On failure the reason goes to `error`, which must not be null, and no rule is returned; on
// success `error` is left untouched.
std::optional<FaultRule> FaultRule::fromJson(const QJsonObject& o, QString* error) {
    FaultRule r;
    r.file = o.value("file").toString().trimmed();
    if (r.file.isEmpty()) {
        *error = QStringLiteral("\"file\" is required (an endpoint file such as \"auth-me\", or \"*\")");
        return std::nullopt;
    }
    // Upper case, because take() compares methods exactly: "post" is stored as "POST". Left out,
    // it stays empty and fits any method.
    r.method = o.value("method").toString().trimmed().toUpper().toLatin1();
    const QString mode = o.value("mode").toString();
    bool known = false;
    for (const ModeName& m : kModes)
        if (mode == QLatin1String(m.name)) {
            r.mode = m.mode;
            known = true;
        }
    if (!known) {
        *error = QStringLiteral("\"mode\" must be delay, status, html, empty, truncated or reset");
        return std::nullopt;
    }
    // Only the status mode fails by default; html or empty without a "status" answers 200.
    const int fallbackStatus = r.mode == Mode::Status ? 500 : 200;
    r.status = o.value("status").toInt(fallbackStatus);
    if (r.status < 100 || r.status > 599) {
        *error = QStringLiteral("\"status\" must be an HTTP status");
        return std::nullopt;
    }
    r.delayMs = qBound(0, o.value("delay_ms").toInt(0), 120000);
    // Without "times" the rule has no limit; 0 or a negative number counts as 1.
    r.remaining = o.contains("times") ? qMax(1, o.value("times").toInt(1)) : -1;
    return r;
}

QJsonObject FaultRule::toJson() const {
    QString name;
    for (const ModeName& m : kModes)
        if (m.mode == mode) name = QLatin1String(m.name);
    return {{"file", file},       {"method", QString::fromLatin1(method)}, {"mode", name},
            {"status", status},   {"delay_ms", delayMs},                   {"times", remaining}};
}

void FaultRules::add(const FaultRule& rule) {
    rules_.removeIf([&](const FaultRule& r) { return r.file == rule.file && r.method == rule.method; });
    rules_.append(rule);
}

void FaultRules::clear(const QString& file) {
    if (file.isEmpty()) rules_.clear();
    else rules_.removeIf([&](const FaultRule& r) { return r.file == file; });
}

std::optional<FaultRule> FaultRules::take(const QString& file, const QByteArray& method) {
    // The most specific rule wins: this file and method, this file, then "*".
    const auto find = [&](const QString& f, bool anyMethod) -> qsizetype {
        for (qsizetype i = 0; i < rules_.size(); ++i)
            if (rules_[i].file == f && (anyMethod ? rules_[i].method.isEmpty() : rules_[i].method == method)) return i;
        return -1;
    };
    qsizetype i = find(file, false);
    if (i < 0) i = find(file, true);
    if (i < 0) i = find(QStringLiteral("*"), false);
    if (i < 0) i = find(QStringLiteral("*"), true);
    if (i < 0) return std::nullopt;
    // Copied before the countdown, since removeAt() may drop the entry. With 2 left, the first
    // call leaves 1 and the second removes the rule; -1 skips the countdown.
    FaultRule rule = rules_[i];
    if (rules_[i].remaining > 0 && --rules_[i].remaining == 0) rules_.removeAt(i);
    return rule;
}
