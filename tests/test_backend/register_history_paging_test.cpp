// The register history pages as the back office reads it: the answer's
// "pagination" names its page count "pages", so a second page is asked for
// and holds the rest. Against the real backend.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QSet>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

TEST(RegisterHistoryPaging, TheHistoryNamesItsPagesAndTheSecondHoldsTheRest) {
    BackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient client(backend.port());
    // Two registers open in the centre shop, one each.
    for (const QString& who : {kCashier, kManager}) {
        const QString cookie = client.login(who, kPassword).sessionCookie();
        ASSERT_FALSE(cookie.isEmpty());
        const HttpReply opened = client.post(QStringLiteral("pos-sessions"), {{"opening_cash", 10}, {"shop_id", 1}}, cookie);
        ASSERT_TRUE(opened.success()) << opened.body.toStdString();
    }
    const QString manager = client.login(kManager, kPassword).sessionCookie();
    const auto page = [&](int n) {
        return client.get(QStringLiteral("pos-cash-register"),
                          QUrlQuery{{"action", "list"}, {"page", QString::number(n)}, {"per_page", "1"}}, manager);
    };
    const HttpReply first = page(1);
    ASSERT_TRUE(first.success()) << first.body.toStdString();
    const QJsonObject pagination = first.data().value("pagination").toObject();
    EXPECT_EQ(pagination.value("pages").toInteger(), 2) << first.body.toStdString();
    EXPECT_EQ(pagination.value("total").toInteger(), 2);
    const HttpReply second = page(2);
    ASSERT_TRUE(second.success());
    QSet<qint64> ids;
    for (const HttpReply* r : {&first, &second})
        for (const QJsonValue& v : r->data().value("items").toArray()) ids.insert(v.toObject().value("id").toInteger());
    EXPECT_EQ(first.data().value("items").toArray().size(), 1);
    EXPECT_EQ(second.data().value("items").toArray().size(), 1);
    EXPECT_EQ(ids.size(), 2) << "each session on one page only";
}

} // namespace
