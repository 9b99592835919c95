// The profile's value rules: dates, the change-e-mail address rule and the authenticator flag.
#include "app/pages/profile/profile_security_panel.h"
#include "services/values/backend_date_text.h"

#include <QDateTime>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Builds the expected text from a UTC moment moved into the machine's own zone, so the cases hold
// wherever the tests run. At UTC+1, 23:30 on 31 December 2024 gives 01/01/2025.
QString localDay(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC).toLocalTime().toString("dd/MM/yyyy");
}
QString localDayTime(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC).toLocalTime().toString("dd/MM/yyyy HH:mm");
}

TEST(ProfileValuesTest, DatesAreLocalAndTextsThatAreNoDateStayAsTheyAre) {
    struct Case {
        QJsonValue value;
        QString day;
        QString dayTime;
    };
    // A text with an offset or a Z is a fixed moment: 01:00 at +02:00 on 5 March is 23:00 UTC on 4
    // March, hence the 4 and 23 given to the helpers. Month 13 is no date and comes back
    // unchanged, while empty and null both become a dash.
    const QList<Case> cases = {
        {"2024-03-05", "05/03/2024", "05/03/2024 00:00"},
        {"2025-03-07 09:05:00", "07/03/2025", "07/03/2025 09:05"}, // no zone: the fields as given
        {"2025-03-07T09:05", "07/03/2025", "07/03/2025 09:05"},
        {"2024-03-05T01:00:00+02:00", localDay(2024, 3, 4, 23, 0), localDayTime(2024, 3, 4, 23, 0)},
        {"2024-03-05T01:00:00+0200", localDay(2024, 3, 4, 23, 0), localDayTime(2024, 3, 4, 23, 0)},
        {"2024-12-31T23:30:00Z", localDay(2024, 12, 31, 23, 30), localDayTime(2024, 12, 31, 23, 30)},
        {"2024-12-31T23:30:00.250Z", localDay(2024, 12, 31, 23, 30), localDayTime(2024, 12, 31, 23, 30)},
        {"soon", "soon", "soon"},
        {"2024-13-45", "2024-13-45", "2024-13-45"},
        {"", "—", "—"},
        {QJsonValue(), "—", "—"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackendDateText::day(c.value), c.day) << c.value.toString().toStdString();
        EXPECT_EQ(BackendDateText::dayTime(c.value), c.dayTime) << c.value.toString().toStdString();
    }
}

TEST(ProfileValuesTest, ChangeEmailRule) {
    // Spaces at either end are accepted, but the first refused case shows that one inside the
    // address is not.
    for (const char* ok : {"a@b.c", "a@b.c.d", " first.last@shop.example.com "})
        EXPECT_TRUE(changeEmailLooksValid(ok)) << ok;
    for (const char* bad : {"a b@c.d", "a@@b.c", "a@b.", "a@.b", "@b.c", "a@b", "", "a@b@c.d"})
        EXPECT_FALSE(changeEmailLooksValid(bad)) << bad;
}

TEST(ProfileValuesTest, AuthenticatorFlagIsReadAsAnyBackendFlag) {
    const QList<QPair<QJsonValue, bool>> cases = {{1, true}, {"1", true}, {true, true}, {"true", true},
                                                  {0, false}, {"0", false}, {false, false}, {QJsonValue(), false}};
    // The value is wrapped in an object because a JSON document holds only an object or an array;
    // the message then tells {"v":1} from {"v":"1"}.
    for (const auto& c : cases)
        EXPECT_EQ(ProfileSecurityPanel::twoFactorOn(QJsonObject{{"two_factor_enabled", c.first}}), c.second)
            << QJsonDocument(QJsonObject{{"v", c.first}}).toJson(QJsonDocument::Compact).toStdString();
    // A missing key is a different input from the null value above, and it must read as off too.
    EXPECT_FALSE(ProfileSecurityPanel::twoFactorOn(QJsonObject{}));
}

} // namespace
