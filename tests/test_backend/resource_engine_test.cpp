// The resource engine's own behaviour beyond the contract: soft delete, the
// schema of an older data folder, value reading, actions.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

using Col = ResourceColumn;

// Runs one table definition through the resource engine against a real store and checks both what
// it answers and what it keeps. A test builds the table with createResourceTable, sends requests
// through callSpec, and looks past the replies with stored(), which reads the row itself. The
// table must exist before the first request. gtest makes a new fixture for each test, so each has
// its own backend and can create engine_notes from nothing.
class ResourceEngineTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test touches b.ctx when the
    // backend did not come up.
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }

    static ResourceSpec notesSpec() {
        ResourceSpec s;
        s.file = QStringLiteral("engine-notes");
        s.table = QStringLiteral("engine_notes");
        s.viewRight = QStringLiteral("products.view");
        s.manageRight = QStringLiteral("categories.manage");
        // The title is required and unique, so each body sent below has to carry one that no
        // active row holds.
        s.columns = {Col::text("title", 40).isRequired().isUnique(), Col::reference("category_id", "categories"),
                     Col::integer("rank").defaultsTo("0"), Col::number("amount"), Col::date("due_on"),
                     Col::flag("urgent", false), Col::flag("is_active", true).isReadOnly()};
        // Names the column that DELETE switches to 0 instead of removing the row. It defaults to
        // true, so a new row starts visible.
        s.softDelete = QStringLiteral("is_active");
        s.sorts = {{"title", "t.title"}};
        return s;
    }
    // Goes straight to SQL, so it also finds rows that GET answers with 404. Table and column
    // names cannot be bound as parameters and are joined into the text; the id is bound.
    QVariant stored(const QString& table, qint64 id, const QString& column) {
        return b.ctx.db.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE id = ?"), {id});
    }

    ContractBackend b;
};

TEST_F(ResourceEngineTest, SoftDeleteHidesTheRowAndKeepsIt) {
    const ResourceSpec spec = notesSpec();
    QString error;
    ASSERT_TRUE(createResourceTable(b.ctx.db, spec, &error)) << error.toStdString();
    const ContractReply made = b.callSpec(spec, "POST", {}, b.ownOwner, {{"title", "Inventaire"}});
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    const qint64 id = made.data().value("id").toInteger();
    EXPECT_EQ(b.callSpec(spec, "POST", {}, b.ownOwner, {{"title", "inventaire"}}).status, 422); // unique, case ignored
    EXPECT_EQ(b.callSpec(spec, "DELETE", {{"id", QString::number(id)}}, b.ownOwner).status, 200);

    EXPECT_TRUE(b.callSpec(spec, "GET", {}, b.ownOwner).list().isEmpty());
    // Reading, changing and deleting a switched-off row all answer 404, so a second DELETE is not
    // a silent success.
    EXPECT_EQ(b.callSpec(spec, "GET", {{"id", QString::number(id)}}, b.ownOwner).status, 404);
    EXPECT_EQ(b.callSpec(spec, "PUT", {}, b.ownOwner, {{"id", id}, {"title", "Retour"}}).status, 404);
    EXPECT_EQ(b.callSpec(spec, "DELETE", {{"id", QString::number(id)}}, b.ownOwner).status, 404);
    // The row stays in the store, switched off; its title is free again.
    EXPECT_EQ(stored(spec.table, id, "is_active").toInt(), 0);
    EXPECT_EQ(stored(spec.table, id, "title").toString(), QStringLiteral("Inventaire"));
    // The table now holds this title twice, once switched off and once active. A unique index over
    // all rows would refuse that; uniqueness has to count active rows only.
    EXPECT_EQ(b.callSpec(spec, "POST", {}, b.ownOwner, {{"title", "Inventaire"}}).status, 200);
}

TEST_F(ResourceEngineTest, BodyValuesAreReadTolerantlyAndStoredTyped) {
    const ResourceSpec spec = notesSpec();
    QString error;
    ASSERT_TRUE(createResourceTable(b.ctx.db, spec, &error)) << error.toStdString();
    // A null QVariant in kept means that the column must hold SQL NULL, not zero or an empty text.
    struct ValueCase { const char* column; QJsonValue sent; QVariant kept; };
    const ValueCase cases[] = {
        {"rank", QJsonValue("7"), QVariant(7)},          {"rank", QJsonValue(4.0), QVariant(4)},
        {"amount", QJsonValue("12,5"), QVariant(12.5)},  {"amount", QJsonValue(3), QVariant(3.0)},
        {"due_on", QJsonValue("2026-03-09T10:30:00"), QVariant("2026-03-09")},
        {"urgent", QJsonValue("yes"), QVariant(1)},      {"urgent", QJsonValue(0), QVariant(0)},
        {"title", QJsonValue("  Rayon frais  "), QVariant("Rayon frais")},
        {"amount", QJsonValue(QJsonValue::Null), QVariant()}, {"category_id", QJsonValue(0), QVariant()},
    };
    int n = 0;
    for (const ValueCase& c : cases) {
        // The counter runs on through both loops, so titles never collide. In the title case,
        // insert replaces the numbered title: the eighth body carries "  Rayon frais  " instead of
        // "Note 8".
        QJsonObject body{{"title", QStringLiteral("Note %1").arg(++n)}};
        body.insert(QString::fromLatin1(c.column), c.sent);
        const ContractReply r = b.callSpec(spec, "POST", {}, b.ownOwner, body);
        ASSERT_EQ(r.status, 200) << c.column << " " << r.json.value("error").toString().toStdString();
        const QVariant got = stored(spec.table, r.data().value("id").toInteger(), QString::fromLatin1(c.column));
        // NULL is checked apart because a null QVariant also turns into an empty text. The rest is
        // compared as text, so that an integer read back in a wider type still equals the expected
        // one.
        if (c.kept.isNull()) EXPECT_TRUE(got.isNull()) << c.column;
        else EXPECT_EQ(got.toString(), c.kept.toString()) << c.column;
    }
    struct RefusedCase { const char* column; QJsonValue sent; };
    // Several of these sit close to an accepted value: 4.0 is a whole rank but 2.5 is not, and
    // 2026-02-30 has the right shape but is no day of the calendar.
    const RefusedCase refused[] = {{"rank", QJsonValue(2.5)},         {"rank", QJsonValue("2 items")}, {"rank", QJsonValue(true)},
                                   {"amount", QJsonValue("abc")},     {"due_on", QJsonValue("31/12/2026")},
                                   {"due_on", QJsonValue("2026-02-30")}, {"title", QJsonValue(QJsonArray{1})},
                                   {"title", QJsonValue("")},          {"category_id", QJsonValue(999999)}};
    for (const RefusedCase& c : refused) {
        QJsonObject body{{"title", QStringLiteral("Refus %1").arg(++n)}};
        body.insert(QString::fromLatin1(c.column), c.sent);
        const ContractReply r = b.callSpec(spec, "POST", {}, b.ownOwner, body);
        EXPECT_EQ(r.status, 422) << c.column;
        // Except in the two title cases the title is valid, so the named field shows that the
        // tested value caused the refusal.
        EXPECT_EQ(r.json.value("field").toString(), QString::fromLatin1(c.column));
    }
    // A number beyond what JSON can carry never reaches the store as infinity.
    const ContractReply huge = b.callSpec(spec, "POST", {}, b.ownOwner, {{"title", "Huge"}, {"amount", "1e999"}});
    EXPECT_EQ(huge.status, 422);
}

TEST_F(ResourceEngineTest, AnOlderTableGetsTheNewColumnsAndKeepsItsRows) {
    // Stands for an older data folder: the table exists with three columns, so createResourceTable
    // has to add the others rather than create it.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("CREATE TABLE engine_notes (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, "
                                            "title TEXT NOT NULL)")));
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("INSERT INTO engine_notes (id, enterprise_id, title) VALUES (1, ?, 'ancienne')"),
                             {b.ownEnterprise}));
    const ResourceSpec spec = notesSpec();
    QString error;
    ASSERT_TRUE(createResourceTable(b.ctx.db, spec, &error)) << error.toStdString();
    ASSERT_TRUE(createResourceTable(b.ctx.db, spec, &error)) << error.toStdString(); // a second start changes nothing
    for (const ResourceColumn& c : spec.columns) EXPECT_TRUE(b.ctx.db.columnsOf(spec.table).contains(c.name)) << c.name.toStdString();
    EXPECT_EQ(stored(spec.table, 1, "title").toString(), QStringLiteral("ancienne"));
    // The added columns give the old row their defaults. Without is_active at 1 it would count as
    // deleted and the GET below would answer 404; category_id has no default and stays NULL.
    EXPECT_EQ(stored(spec.table, 1, "rank").toInt(), 0);
    EXPECT_EQ(stored(spec.table, 1, "is_active").toInt(), 1);
    EXPECT_TRUE(stored(spec.table, 1, "category_id").isNull());
    // An existing table must get its indexes too: one on the enterprise, and one pairing the
    // enterprise with the reference column.
    const QJsonArray indexes = b.ctx.db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"), {spec.table});
    QStringList names;
    for (const QJsonValue& v : indexes) names << v.toObject().value("name").toString();
    EXPECT_TRUE(names.contains(QStringLiteral("idx_engine_notes_enterprise")));
    EXPECT_TRUE(names.contains(QStringLiteral("idx_engine_notes_enterprise_id_category_id")));
    // The old row reads through the resource like a new one.
    const ContractReply shown = b.callSpec(spec, "GET", {{"id", "1"}}, b.ownOwner);
    ASSERT_EQ(shown.status, 200);
    EXPECT_EQ(shown.data().value("rank").toInteger(), 0);
}

TEST_F(ResourceEngineTest, ActionsAnswerByTheirTriggerWithTheirRight) {
    ResourceSpec spec = notesSpec();
    QString error;
    ASSERT_TRUE(createResourceTable(b.ctx.db, spec, &error)) << error.toStdString();
    // An action's own right replaces the view right: the reporter lacks products.view and may
    // still archive. The empty right of summary falls back to viewRight, so there the viewer gets
    // 200 and the reporter 403.
    spec.actions = {{"POST", QStringLiteral("archive"), QStringLiteral("reports.view"),
                     [](ResourceContext& rc) { return ApiReply::okWith({{"archived_by", rc.who.userId}}); }},
                    {"GET", QStringLiteral("summary"), {}, [](ResourceContext& rc) {
                         return ApiReply::okWith({{"count", rc.scope.count(QStringLiteral("engine_notes"))}}); }}};
    const QString viewer = b.sessionWithRights({QStringLiteral("products.view")});
    const QString reporter = b.sessionWithRights({QStringLiteral("reports.view")});
    struct ActionCase { QByteArray method; const char* trigger; QString session; int status; };
    for (const ActionCase& c : {ActionCase{"POST", "archive", viewer, 403}, ActionCase{"POST", "archive", reporter, 200},
                                ActionCase{"GET", "summary", viewer, 200}, ActionCase{"GET", "summary", reporter, 403}}) {
        const ContractReply r = b.callSpec(spec, c.method, {{c.trigger, "1"}}, c.session);
        EXPECT_EQ(r.status, c.status) << c.method.constData() << " " << c.trigger;
    }
    // An action that writes still gets the body check.
    ApiRequest bad;
    // Built by hand because callSpec takes a JSON object and cannot send broken JSON. The reporter
    // holds the archive right, so the 400 comes from the body and not from a missing right.
    bad.method = "POST";
    bad.query = QUrlQuery{{"archive", "1"}};
    bad.body = "{oops";
    bad.headers.insert("cookie", QByteArray("PHPSESSID=") + reporter.toLatin1());
    EXPECT_EQ(handleResource(spec, b.ctx, bad).status, 400);
}

} // namespace
