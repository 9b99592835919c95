// Every name the backend gives a console act reads as the backend wrote it, in
// French, in the console's journal whatever the interface language: the names
// of its "area — act" table and the lines the demo store starts with.
#include "contract_backend.h"
#include "core/locale/locale_controller.h"
#include "routes/platform_route_support.h"
#include "superadmin/widgets/platform_status.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleJournalWords, EveryActTheBackendNamesReadsInFrenchInEachLanguage) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    const QStringList routes{"platform-enterprises", "platform-enterprise-employees", "platform-enterprise-health", "platform-admin-alerts",
                             "platform-subscriptions", "platform-subscription-plans", "platform-invoices", "platform-payments",
                             "platform-promo-codes", "platform-announcements", "platform-email-marketing", "platform-push-marketing",
                             "platform-config", "platform-referentials", "platform-help", "platform-unknown"};
    QStringList names;
    for (const QString& route : routes)
        for (auto it = platformWriteVerbs().begin(); it != platformWriteVerbs().end(); ++it) names << platformWriteLabel(route, it.key());
    for (const QJsonValue& r : b.ctx.db.rows(QStringLiteral("SELECT DISTINCT action_label FROM platform_journal")))
        names << r["action_label"].toString();
    ASSERT_FALSE(names.isEmpty());
    for (const QString code : {QStringLiteral("fr_FR"), QStringLiteral("en_US"), QStringLiteral("tr_TR")}) {
        SCOPED_TRACE(code.toStdString());
        LocaleController::instance().setFromApiCode(code, false);
        for (const QString& name : names) {
            EXPECT_FALSE(name.trimmed().isEmpty());
            EXPECT_EQ(platformJournalActionLabel(QJsonObject{{"action_label", name}, {"action", "key"}}), name);
        }
    }
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

} // namespace
