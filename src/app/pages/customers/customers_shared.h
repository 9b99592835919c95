#pragma once

// What the customer screens share: one row read from a customer record, the
// filter options in both of their forms, and the list texts.

#include "app/kit/row_card.h"
#include "app/kit/tr3.h"
#include "services/api/customers_api.h"

#include <QJsonObject>
#include <QString>

class ListScreenBase;

struct CustomerRow {
    qint64 id = 0;
    QString name;
    QString email; // "—" when missing or null
    QString phone; // "—" when missing or null
    double balance = 0;
    double creditLimit = 0;
    bool active = true;
    QJsonObject map;
    static CustomerRow from(const QJsonObject& customer);
};

// The list's filter options as the kit keeps them, and back.
QJsonObject customersMetaJson(const CustomersMeta& meta);
CustomersMeta customersMetaOf(const QJsonObject& options);
// The options a list holds, or none before its first answer carried them.
std::optional<CustomersMeta> customersHeldMeta(const ListScreenBase* list);

// A balance owed (above 0) reads red, anything else green.
Tone customersBalanceTone(double balance);
