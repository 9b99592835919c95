#pragma once

// The addresses from which the enterprise's accounts may reach the backend:
// add one, enable or disable one, delete one after a question. French in
// every interface language. Object names: ipWhitelist* and ipWhitelistForm*.

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"

#include <QJsonObject>

struct IpWhitelistRow {
    qint64 id = 0;
    QJsonObject record;
    static IpWhitelistRow from(const QJsonObject& record);
};

ListScreen<IpWhitelistRow>* createIpWhitelistScreen();
FormSpec ipWhitelistFormSpec();
