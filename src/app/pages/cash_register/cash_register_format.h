#pragma once

#include <QJsonValue>
#include <QString>

// How the register back office and its session sheet write dates and page
// counts. Amounts are Money's report style.
struct CashRegisterFormat {
    // "dd/MM/yyyy HH:mm"; "—" for nothing; a text that is no date-time stays as it is.
    // The time of day is shown as written: the backend's local time.
    static QString dateTime(const QJsonValue& value);
    // The session sheet's form: "dd/MM/yyyy · HH:mm".
    static QString sheetDateTime(const QJsonValue& value);
    // "dd/MM" for a chart label; empty when the text is no date.
    static QString chartDay(const QJsonValue& value);
    // The pagination's "pages", held between 1 and 999999.
    static int pageCount(const QJsonValue& pages);
};
