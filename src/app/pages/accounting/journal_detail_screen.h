#pragma once

// One journal entry, read only: number, journal, status, totals, header data
// and every line with its account and amounts. French in every interface
// language but the journal and status labels.
//
// Object names: journalDetail (DetailPage names), journalDetailLine<i>.

#include <QJsonValue>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class JournalDetailScreen {
public:
    JournalDetailScreen() = delete;
    static void open(QWidget* from, qint64 id, std::function<void(std::optional<bool>)> done = {});
    static QWidget* create(qint64 id);
    // "dd/MM/yyyy" for an ISO date or date and time, "—" for none, anything else as it is.
    static QString dateText(const QJsonValue& value);
    static QRgb statusColor(const QJsonValue& status);
};
