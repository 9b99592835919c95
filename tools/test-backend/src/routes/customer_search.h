#pragma once

// The customers a picker offers for what the user typed: a page of them in
// name order, read through the customers' name index, never the whole table.
#include "resource_engine.h"
#include "tenant_scope.h"

#include <QJsonArray>

inline constexpr int kCustomerSearchLimit = 20;

inline QJsonArray customerSearch(TenantScope& scope, const QString& typed) {
    const QString like = resourceLikePattern(typed.trimmed());
    return scope.rows(QStringLiteral("SELECT c.id, c.first_name, c.last_name, TRIM(COALESCE(c.first_name, '') || ' ' || "
                                     "COALESCE(c.last_name, '')) AS name, c.phone, c.email FROM customers c WHERE c.enterprise_id = {tenant} "
                                     "AND (COALESCE(c.first_name, '') || ' ' || COALESCE(c.last_name, '') LIKE ? ESCAPE '\\' "
                                     "OR c.last_name LIKE ? ESCAPE '\\' OR c.phone LIKE ? ESCAPE '\\' OR c.email LIKE ? ESCAPE '\\' "
                                     "OR c.company LIKE ? ESCAPE '\\') "
                                     "ORDER BY c.last_name COLLATE NOCASE, c.first_name COLLATE NOCASE, c.id LIMIT ?"),
                      {like, like, like, like, like, kCustomerSearchLimit});
}
