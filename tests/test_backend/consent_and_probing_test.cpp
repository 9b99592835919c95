// What one enterprise may do to another and what an outsider may learn:
// franchise membership only with the invited owner's consent; the same
// answers, limits and work for known and unknown addresses; files and log
// lines written only where they belong; look-ups that never write.
#include "contract_backend.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ConsentAndProbingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }

    QString sessionOf(const char* email) { return b.sessionOf(QString::fromLatin1(email)); }
    QString operatorSession() {
        const qint64 id = b.ctx.db.scalar(QStringLiteral("SELECT id FROM platform_users WHERE email = ?"),
                                          {QString::fromLatin1(demo::kOperatorEmail)}).toLongLong();
        return b.ctx.sessions.startSession(QString::fromLatin1(kPlatformKind), id, 0, QStringLiteral("contract"));
    }
    QList<qint64> memberEnterprises(const ContractReply& r, const char* key = "members") {
        QList<qint64> ids;
        for (const QJsonValue& m : r.data().value(QLatin1String(key)).toArray()) ids << m.toObject().value("enterprise_id").toInteger();
        return ids;
    }
    qint64 totalChanges() { return b.ctx.db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong(); }

    ContractBackend b;
};

TEST_F(ConsentAndProbingTest, AnEnterpriseJoinsAFranchiseOnlyWhenItsOwnerAccepts) {
    const QString franchisor = b.ownOwner;
    // The demo's second enterprise is a member: let it go first.
    const ContractReply network = b.call("GET", "franchise", {}, franchisor);
    ASSERT_EQ(network.status, 200);
    for (const QJsonValue& m : network.data().value("members").toArray())
        if (m.toObject().value("enterprise_id").toInteger() == b.otherEnterprise)
            ASSERT_EQ(b.write("POST", "franchise", {{"action", "remove_member"}, {"member_id", m.toObject().value("id")}}, franchisor).status, 200);

    const QString address = b.ctx.db.scalar(QStringLiteral("SELECT email FROM enterprises WHERE id = ?"), {b.otherEnterprise}).toString();
    const QString otherName = b.ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {b.otherEnterprise}).toString();
    testing::internal::CaptureStdout(); // the console stands for the mailbox; nothing may fail inside
    const ContractReply invited = b.write("POST", "franchise", {{"action", "add_member"}, {"enterprise_email", address}}, franchisor);
    const QString mail = QString::fromStdString(testing::internal::GetCapturedStdout());
    ASSERT_EQ(invited.status, 200) << invited.json.value("error").toString().toStdString();
    // The invitation goes to the enterprise's address, on the console that stands for the mailbox.
    EXPECT_TRUE(mail.contains(QStringLiteral("[mail] To ") + address)) << mail.toStdString();

    // Pending: nothing of it is shown to the network, not in the members, not in the figures.
    EXPECT_FALSE(memberEnterprises(b.call("GET", "franchise", {}, franchisor)).contains(b.otherEnterprise));
    const ContractReply stats = b.call("GET", "franchise-stats", QUrlQuery{{"period", "year"}}, franchisor);
    ASSERT_EQ(stats.status, 200);
    EXPECT_FALSE(QJsonDocument(stats.json).toJson().contains(otherName.toUtf8()));
    EXPECT_EQ(stats.data().value("totals").toObject().value("members_count").toInt(), 1);
    // Asking twice sends one invitation, enrols nobody.
    EXPECT_EQ(b.write("POST", "franchise", {{"action", "add_member"}, {"enterprise_email", address}}, franchisor).status, 200);
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM franchise_members WHERE enterprise_id = ?"), {b.otherEnterprise}).toInt(), 0);

    // The invited owner sees it; no one else of that enterprise answers for it.
    const ContractReply theirs = b.call("GET", "franchise", {}, b.otherOwner);
    EXPECT_TRUE(theirs.data().value("network").isNull());
    const QJsonArray invitations = theirs.data().value("invitations").toArray();
    ASSERT_EQ(invitations.size(), 1);
    const QJsonValue invitation = invitations.at(0).toObject().value("id");
    const QString deputy = b.deputyOf(b.otherEnterprise, QStringLiteral("deputy"));
    EXPECT_EQ(b.write("POST", "franchise", {{"action", "accept_invitation"}, {"invitation_id", invitation}}, deputy).status, 403);
    // Nor may the franchisor accept on their behalf.
    EXPECT_EQ(b.write("POST", "franchise", {{"action", "accept_invitation"}, {"invitation_id", invitation}}, franchisor).status, 404);
    EXPECT_FALSE(memberEnterprises(b.call("GET", "franchise", {}, franchisor)).contains(b.otherEnterprise));

    ASSERT_EQ(b.write("POST", "franchise", {{"action", "accept_invitation"}, {"invitation_id", invitation}}, b.otherOwner).status, 200);
    EXPECT_TRUE(memberEnterprises(b.call("GET", "franchise", {}, franchisor)).contains(b.otherEnterprise));
    EXPECT_EQ(b.call("GET", "franchise-stats", QUrlQuery{{"period", "year"}}, franchisor).data().value("totals").toObject().value("members_count").toInt(), 2);
    EXPECT_TRUE(b.call("GET", "franchise", {}, b.otherOwner).data().value("invitations").toArray().isEmpty());
}

TEST_F(ConsentAndProbingTest, ADeclinedInvitationLeavesNoTrace) {
    const ContractReply network = b.call("GET", "franchise", {}, b.ownOwner);
    for (const QJsonValue& m : network.data().value("members").toArray())
        if (m.toObject().value("enterprise_id").toInteger() == b.otherEnterprise)
            b.write("POST", "franchise", {{"action", "remove_member"}, {"member_id", m.toObject().value("id")}}, b.ownOwner);
    const QString address = b.ctx.db.scalar(QStringLiteral("SELECT email FROM enterprises WHERE id = ?"), {b.otherEnterprise}).toString();
    b.write("POST", "franchise", {{"action", "add_member"}, {"enterprise_email", address}}, b.ownOwner);
    const QJsonValue invitation = b.call("GET", "franchise", {}, b.otherOwner).data().value("invitations").toArray().at(0).toObject().value("id");
    EXPECT_EQ(b.write("POST", "franchise", {{"action", "decline_invitation"}, {"invitation_id", invitation}}, b.otherOwner).status, 200);
    EXPECT_TRUE(b.call("GET", "franchise", {}, b.otherOwner).data().value("invitations").toArray().isEmpty());
    EXPECT_EQ(b.write("POST", "franchise", {{"action", "accept_invitation"}, {"invitation_id", invitation}}, b.otherOwner).status, 404);
    EXPECT_FALSE(memberEnterprises(b.call("GET", "franchise", {}, b.ownOwner)).contains(b.otherEnterprise));
}

// Past the cap on e-mail-change codes, an address in use and a free one
// answer alike, and the owner of the used one gets no more notices than a
// free address gets codes.
TEST_F(ConsentAndProbingTest, TheEmailChangeCapHoldsForTakenAndFreeAddressesAlike) {
    const QString toTaken = sessionOf(demo::kCashierEmail), toFree = sessionOf(demo::kManagerEmail);
    const QString taken = QString::fromLatin1(demo::kSecondOwnerEmail);
    QList<int> takenAnswers, freeAnswers;
    testing::internal::CaptureStdout(); // the console stands for the mailbox; nothing may fail inside
    for (int i = 0; i < 7; ++i) {
        takenAnswers << b.write("POST", "otp-send", {{"type", "email_change"}, {"email", taken}}, toTaken).status;
        freeAnswers << b.write("POST", "otp-send", {{"type", "email_change"}, {"email", QStringLiteral("free%1@example.test").arg(i)}}, toFree).status;
    }
    const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(takenAnswers, freeAnswers);
    EXPECT_EQ(freeAnswers.last(), 429);
    EXPECT_EQ(printed.count(QStringLiteral("[mail] To ") + taken), freeAnswers.count(200)) << printed.toStdString();
}

TEST_F(ConsentAndProbingTest, TheSignUpEmailCheckIsLimitedForKnownAndUnknownAddressesAlike) {
    int limitedAt = -1;
    for (int i = 0; i < 60 && limitedAt < 0; ++i) {
        const QString address = i % 2 ? QString::fromLatin1(demo::kManagerEmail) : QStringLiteral("nobody%1@example.test").arg(i);
        const ContractReply r = b.call("GET", "check-email", QUrlQuery{{"email", address}}, {});
        if (r.status == 429) limitedAt = i;
        else EXPECT_EQ(r.status, 200);
    }
    ASSERT_GE(limitedAt, 5) << "a person typing an address checks it a few times";
    EXPECT_LE(limitedAt, 30);
    // Once limited, a known address is limited too, with the wait to honour.
    const ContractReply known = b.call("GET", "check-email", QUrlQuery{{"email", QString::fromLatin1(demo::kManagerEmail)}}, {});
    const ContractReply unknown = b.call("GET", "check-email", QUrlQuery{{"email", "someone@example.test"}}, {});
    EXPECT_EQ(known.status, 429);
    EXPECT_EQ(unknown.status, 429);
    EXPECT_GT(known.json.value("retry_after").toInt(), 0);
    EXPECT_EQ(known.json, unknown.json);
}

// Every answer that tells whether an address is known shares the sign-up
// check's cap: the public check, the profile's e-mail change, an employee
// created or given a new address, and the console's own roads (a team
// member created or given a new address, the operator's profile, an
// enterprise's employee created or given a new address). The 21st within a
// minute is refused alike for a known and a free address, changes nothing,
// and the other roads are closed too (one budget, not one per road).
TEST_F(ConsentAndProbingTest, EveryRoadThatTellsAnAddressIsKnownSharesOneCap) {
    const QString known = QString::fromLatin1(demo::kManagerEmail);
    // An operator's address the console's team roads know; another member to re-address.
    const QString knownOperator = QStringLiteral("connu@corvanta.test");
    const auto addOperator = [&](const char* name, const QString& email) {
        return b.ctx.db.insert(QStringLiteral("INSERT INTO platform_users (name, email, role_slug, password_hash) VALUES (?, ?, 'support', 'x')"),
                               {QString::fromLatin1(name), email});
    };
    addOperator("Connu", knownOperator);
    const qint64 memberId = addOperator("Membre Sonde", QStringLiteral("sonde@corvanta.test"));
    const QString console = operatorSession();
    struct Road {
        const char* name;
        QString known;
        std::function<ContractReply(ContractBackend&, const QString& cashier, const QString& address)> ask;
    };
    const auto employeeBody = [](const char* action, const QString& address) {
        return QJsonObject{{"action", action}, {"first_name", "Lina"}, {"last_name", "Probe"}, {"email", address}};
    };
    // The cashier's own address changes along the way: known by id.
    const qint64 cashierId =
        b.ctx.db.scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kCashierEmail)}).toLongLong();
    const qint64 cashierRole = b.ctx.db.scalar(QStringLiteral("SELECT role_id FROM employees WHERE id = ?"), {cashierId}).toLongLong();
    const auto consoleEmployeeBody = [&](const char* action, const QString& address) {
        QJsonObject body = employeeBody(action, address);
        body.insert("enterprise_id", b.ownEnterprise);
        body.insert("role_id", cashierRole);
        return body;
    };
    const std::vector<Road> roads{
        {"sign-up check", known, [](ContractBackend& c, const QString&, const QString& a) { return c.call("GET", "check-email", QUrlQuery{{"email", a}}, {}); }},
        {"profile e-mail", known, [](ContractBackend& c, const QString& cashier, const QString& a) {
             return c.write("POST", "profil", {{"email", a}}, cashier);
         }},
        {"employee created", known, [&](ContractBackend& c, const QString&, const QString& a) { return c.write("POST", "employees-crud", employeeBody("create", a), c.ownOwner); }},
        {"employee's new address", known, [&](ContractBackend& c, const QString&, const QString& a) {
             QJsonObject body = employeeBody("update", a);
             body.insert("id", cashierId);
             return c.write("POST", "employees-crud", body, c.ownOwner);
         }},
        {"console team member created", knownOperator, [&](ContractBackend& c, const QString&, const QString& a) {
             return c.write("POST", "platform-users",
                            {{"action", "create"}, {"name", "Lina Probe"}, {"email", a}, {"role", "support"}, {"password", "Sonde-2026!"}}, console);
         }},
        {"console team member's new address", knownOperator, [&](ContractBackend& c, const QString&, const QString& a) {
             return c.write("POST", "platform-users",
                            {{"action", "update"}, {"id", memberId}, {"name", "Membre Sonde"}, {"email", a}, {"role", "support"}}, console);
         }},
        {"console profile e-mail", knownOperator, [&](ContractBackend& c, const QString&, const QString& a) {
             return c.write("POST", "platform-profile", {{"action", "update_profile"}, {"email", a}}, console);
         }},
        {"console employee created", known, [&](ContractBackend& c, const QString&, const QString& a) {
             return c.write("POST", "platform-enterprise-employees", consoleEmployeeBody("create", a), console);
         }},
        {"console employee's new address", known, [&](ContractBackend& c, const QString&, const QString& a) {
             QJsonObject body = consoleEmployeeBody("update", a);
             body.insert("id", cashierId);
             return c.write("POST", "platform-enterprise-employees", body, console);
         }},
    };
    ContractBackend& c = b;
    // The profile's change asks no e-mailed code here, so its answer is about the address at once.
    c.ctx.db.run(QStringLiteral("UPDATE enterprises SET security_policy = json_set(security_policy, '$.email_change_otp_required', json('false'))"));
    const QString cashier = c.sessionOf(QString::fromLatin1(demo::kCashierEmail));
    const auto text = [](const ContractReply& r) { return QString::fromUtf8(QJsonDocument(r.json).toJson(QJsonDocument::Compact)); };
    int round = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        c.ctx.addressLookups = RateWindow(20, 60); // each road from a fresh minute
        ++round;
        for (int i = 0; i < 20; ++i) {
            const ContractReply r = road.ask(c, cashier, i % 2 ? road.known : QStringLiteral("libre%1-%2@exemple.test").arg(round).arg(i));
            ASSERT_NE(r.status, 429) << i;
            // Under the cap the answer tells: a known address is "already used" (the console says it in the masculine).
            EXPECT_EQ(text(r).contains(QStringLiteral("déjà utilisé")), i % 2 == 1) << i << ": " << text(r).toStdString();
        }
        const qint64 before = totalChanges();
        const ContractReply refusedKnown = road.ask(c, cashier, road.known);
        const ContractReply refusedFree = road.ask(c, cashier, QStringLiteral("encore%1@exemple.test").arg(round));
        EXPECT_EQ(refusedKnown.status, 429);
        EXPECT_EQ(refusedFree.status, 429);
        EXPECT_EQ(refusedKnown.json, refusedFree.json);
        EXPECT_FALSE(text(refusedKnown).contains(QStringLiteral("utilis"))) << text(refusedKnown).toStdString();
        EXPECT_GT(refusedKnown.json.value("retry_after").toInt(), 0);
        EXPECT_EQ(totalChanges(), before) << "a refused try writes nothing";
        for (const Road& other : roads) EXPECT_EQ(other.ask(c, cashier, other.known).status, 429) << other.name;
    }
}

// Forgot and reset do the same writes for a known and an unknown address:
// a known one used to take measurably longer.
TEST_F(ConsentAndProbingTest, ForgotAndResetDoTheSameWorkForKnownAndUnknownAddresses) {
    const QString known = QString::fromLatin1(demo::kCashierEmail), unknown = QStringLiteral("nobody@demo.corvanta.test");
    const auto changesOf = [&](const QByteArray& file, const QJsonObject& body) {
        const qint64 before = totalChanges();
        const ContractReply r = b.write("POST", QString::fromLatin1(file), body, {});
        return std::make_pair(totalChanges() - before, r.status);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto k = changesOf("forgot-password", {{"email", known}});
        const auto u = changesOf("forgot-password", {{"email", unknown}});
        EXPECT_EQ(k, u);
        EXPECT_GT(k.first, 0);
        const QJsonObject reset{{"code", "000001"}, {"new_password", "Nouveau-2026!"}, {"confirm_password", "Nouveau-2026!"}};
        QJsonObject forKnown = reset, forUnknown = reset;
        forKnown.insert("email", known);
        forUnknown.insert("email", unknown);
        EXPECT_EQ(changesOf("reset-password", forKnown), changesOf("reset-password", forUnknown));
    }
}

TEST_F(ConsentAndProbingTest, DemoPicturesAreDrawnOnlyIntoTheCallersOwnEnterprise) {
    const QDir data(b.dir.path());
    const auto media = [&](qint64 enterprise, const QString& name, const QString& session) {
        const QString path = QStringLiteral("storage/uploads/e%1/demo-product-%2.png").arg(enterprise).arg(name);
        const int status = b.call("GET", "media", QUrlQuery{{"path", path}}, session).status;
        return std::make_pair(status, QFileInfo::exists(data.filePath(path)));
    };
    const QString cashier = sessionOf(demo::kCashierEmail);
    // Another enterprise's folder, a folder of no enterprise, a name that is no demo picture, no session: nothing is written.
    EXPECT_EQ(media(b.otherEnterprise, QStringLiteral("coffee"), cashier), std::make_pair(404, false));
    EXPECT_EQ(media(987654, QStringLiteral("coffee"), cashier), std::make_pair(404, false));
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("storage/uploads/e987654"))));
    EXPECT_EQ(media(b.ownEnterprise, QStringLiteral("zzzzzz"), cashier), std::make_pair(404, false));
    EXPECT_EQ(media(b.ownEnterprise, QStringLiteral("coffee"), QString()), std::make_pair(401, false));
    // The caller's own demo picture is drawn as before.
    EXPECT_EQ(media(b.ownEnterprise, QStringLiteral("coffee"), cashier), std::make_pair(200, true));
}

TEST_F(ConsentAndProbingTest, SigningOutDuringASupportSessionEndsItsLog) {
    const QString op = operatorSession();
    const qint64 employee = b.ctx.db.scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kManagerEmail)}).toLongLong();
    const ContractReply started = b.write("POST", "platform-impersonation",
                                          {{"action", "start"}, {"enterprise_id", b.ownEnterprise}, {"employee_id", employee}, {"reason", "Aide au client"}}, op);
    ASSERT_EQ(started.status, 200) << started.json.value("error").toString().toStdString();
    const qint64 log = started.data().value("log_id").toInteger();
    EXPECT_TRUE(b.ctx.db.scalar(QStringLiteral("SELECT ended_at FROM platform_impersonation_logs WHERE id = ?"), {log}).isNull());
    const auto othersRunning = [&] {
        return b.ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM platform_impersonation_logs WHERE ended_at IS NULL AND id <> ?"), {log}).toInt();
    };
    const int others = othersRunning();
    ASSERT_EQ(b.write("POST", "logout", {}, op).status, 200);
    EXPECT_FALSE(b.ctx.db.scalar(QStringLiteral("SELECT ended_at FROM platform_impersonation_logs WHERE id = ?"), {log}).isNull());
    // Support sessions run on other cookies are left alone.
    EXPECT_EQ(othersRunning(), others);
}

TEST_F(ConsentAndProbingTest, LookingUpAnUnknownEnterpriseWritesNothing) {
    const QString op = operatorSession();
    const qint64 before = totalChanges();
    // Not even tried: the store refused the insert it used to try.
    testing::internal::CaptureStderr();
    const int unknown = b.call("GET", "platform-enterprises", QUrlQuery{{"id", "987654"}}, op).status;
    const int negative = b.call("GET", "platform-enterprises", QUrlQuery{{"id", "-1"}}, op).status;
    const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(unknown, 404);
    EXPECT_EQ(negative, 404);
    EXPECT_FALSE(log.contains(QStringLiteral("SQL failed"))) << log.toStdString();
    EXPECT_EQ(totalChanges(), before);
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM platform_enterprise_profiles WHERE enterprise_id IN (987654, -1)")).toInt(), 0);
    EXPECT_EQ(b.call("GET", "platform-enterprises", QUrlQuery{{"id", QString::number(b.ownEnterprise)}}, op).status, 200);
}

} // namespace

// Nothing answers whether an enterprise or a phone is a customer here faster
// than a person types: the invitation to a network reads the same for an
// unknown address, a member of another network and an enterprise invited,
// and the sign-up's uniqueness checks have the e-mail check's limit.
TEST_F(ConsentAndProbingTest, NoAnswerTellsWhetherAnAddressANameOrAPhoneIsKnown) {
    const QString address = b.ctx.db.scalar(QStringLiteral("SELECT email FROM enterprises WHERE id = ?"), {b.otherEnterprise}).toString();
    testing::internal::CaptureStdout();
    const ContractReply member = b.write("POST", "franchise", {{"action", "add_member"}, {"enterprise_email", address}}, b.ownOwner);
    const ContractReply unknown = b.write("POST", "franchise", {{"action", "add_member"}, {"enterprise_email", "personne@inconnu.test"}}, b.ownOwner);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(member.status, 200);
    EXPECT_EQ(unknown.status, member.status);
    EXPECT_EQ(unknown.json, member.json);
    EXPECT_EQ(b.write("POST", "franchise", {{"action", "add_member"}, {"enterprise_email", "pas une adresse"}}, b.ownOwner).status, 422);

    for (const auto& [type, value] : {std::pair{"enterprise_name", "Maison Corvanta Démo"}, std::pair{"phone", "+33611223344"}}) {
        ContractBackend fresh;
        int answered = 0, throttled = 0;
        for (int i = 0; i < 40; ++i) {
            const int status = fresh.call("GET", "check-unique", {{"type", type}, {"value", value}}, QString()).status;
            answered += status == 200;
            throttled += status == 429;
        }
        EXPECT_EQ(answered, 20) << type;
        EXPECT_EQ(throttled, 20) << type;
    }
}
