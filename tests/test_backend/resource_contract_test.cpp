// The contract every declared resource of the test backend keeps, run over
// each registered resource in-process: another enterprise's rows stay out of
// reach, rights are enforced, foreign ids in a body are refused, paging is
// bounded and bad input gets a clear JSON answer. A resource registered later
// is covered without a line here.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Every test below runs once per file name in the resource registry, against one in-process
// backend kept behind this pointer for the whole run. contractResourceFiles supplies the names
// before the first test starts; SetUp then builds the backend on first use and copies out the spec
// that matches its name. From that spec, validBody and rowIn make requests and reference rows, and
// the tests compare the answers with rows read straight from the store. Rows written by one test
// stay for the next, so checks compare before with after instead of expecting fixed row counts.
ContractBackend* contractBackend = nullptr;

// GoogleTest calls an environment's TearDown after the last test, so the shared backend outlives
// every fixture that points at it. If no contract test ran, the pointer is still null and the
// delete does nothing.
class ContractEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete contractBackend;
        contractBackend = nullptr;
    }
};
// Initialising this variable registers the environment before main runs. GoogleTest takes
// ownership of the object, so it must not be deleted here.
[[maybe_unused]] const auto* const contractEnvironment = ::testing::AddGlobalTestEnvironment(new ContractEnvironment);

// GoogleTest needs the parameter list while it registers the tests, before SetUp can build the
// shared backend, hence a context of its own. The context ends with this call; the file names are
// returned as copies.
std::vector<QString> contractResourceFiles() {
    // The registry is filled by the backend's own route registration.
    // Some routes prepare their tables as they register: give them a store.
    BackendContext scratch;
    scratch.db.open(QStringLiteral(":memory:"), nullptr);
    registerAllRoutes(scratch);
    std::vector<QString> files;
    for (const ResourceSpec& declared : resourceRegistry()) files.push_back(declared.file);
    return files;
}

class ResourceContract : public ::testing::TestWithParam<QString> {
protected:
    // The first test pays for building the backend and the later ones reuse it. A backend that did
    // not become ready is kept as well, so each later test stops here with the same failure text
    // instead of trying again.
    void SetUp() override {
        if (!contractBackend) contractBackend = new ContractBackend();
        ASSERT_TRUE(contractBackend->ready) << contractBackend->failure.toStdString();
        b = contractBackend;
        // Takes a copy of the spec whose file is the test's parameter. Without a match, declared
        // keeps its empty table name and the assertion below stops the test before any SQL is
        // built from it.
        for (const ResourceSpec& s : resourceRegistry())
            if (s.file == GetParam()) declared = s;
        ASSERT_FALSE(declared.table.isEmpty());
    }

    // An empty manage right marks a read-only resource. Tests of writes skip it or expect 405 from
    // it.
    bool writable() const { return !declared.manageRight.isEmpty(); }

    // Ids of a tenant table's rows of one enterprise, read straight from the store.
    QList<qint64> idsOf(const QString& table, qint64 enterprise) {
        QList<qint64> out;
        // A placeholder can stand for a value but not for a table name, so the name is joined into
        // the text and the enterprise is bound. The table needs the columns id and enterprise_id.
        for (const QJsonValue& v : b->ctx.db.rows(QStringLiteral("SELECT id FROM ") + table +
                                                      QStringLiteral(" WHERE enterprise_id = ? ORDER BY id"),
                                                  {enterprise}))
            out << v.toObject().value("id").toInteger();
        return out;
    }

    // A row of `table` in the enterprise: an existing one, or one made through
    // its resource. A resource whose references cannot be met fails here, so
    // its demo data must hold a row in both enterprises.
    qint64 rowIn(const QString& table, bool own) {
        // Ids come back in ascending order, so while the table has rows, the lowest id is returned
        // and repeated calls agree on the same row.
        const QList<qint64> ids = idsOf(table, own ? b->ownEnterprise : b->otherEnterprise);
        if (!ids.isEmpty()) return ids.first();
        for (const ResourceSpec& other : resourceRegistry())
            if (other.table == table && !other.manageRight.isEmpty()) {
                // validBody calls rowIn again for each reference, so a missing chain of rows is
                // built from its far end. The recursion stops at a table that already has a row or
                // a resource that needs no reference. Any answer but 200 moves on to the next
                // resource on the same table.
                const ContractReply r = b->write("POST", other.file, validBody(other, own), own ? b->ownOwner : b->otherOwner);
                if (r.status == 200) return r.data().value("id").toInteger();
            }
        // This failure does not end the test; the caller goes on with id 0, which is why the first
        // test asserts that its id is above 0.
        ADD_FAILURE() << "no row of " << table.toStdString() << " in the " << (own ? "demo" : "second")
                      << " enterprise: add one to the demo data";
        return 0;
    }

    // A body every column of which validates, references pointing at the enterprise's own rows.
    QJsonObject validBody(const ResourceSpec& s, bool own) {
        QJsonObject body;
        // The number rises with each call within a test, giving "Contrat 1", "Contrat 2" and so
        // on, so two bodies differ in their text columns unless a short maxLength cuts the number
        // off.
        const QString tag = QStringLiteral("Contrat %1").arg(++serial_);
        for (const ResourceColumn& c : s.columns) {
            if (c.readOnly) continue;
            if (!c.references.isEmpty()) {
                // Following such a reference while the table is empty would make rowIn build a
                // body for this same resource again, without end.
                if (c.references == s.table && !c.required) continue; // a parent of the same kind may stay empty
                body.insert(c.name, rowIn(c.references, own));
                continue;
            }
            switch (c.type) {
            // A maxLength of 0 means no limit, so the tag is cut only for a positive one.
            case ResourceColumn::Type::Text: body.insert(c.name, c.maxLength > 0 ? tag.left(c.maxLength) : tag); break;
            case ResourceColumn::Type::Integer:
            case ResourceColumn::Type::Number: body.insert(c.name, validNumber(c)); break;
            case ResourceColumn::Type::Flag: body.insert(c.name, true); break;
            case ResourceColumn::Type::Date: body.insert(c.name, QStringLiteral("2026-01-15")); break;
            }
        }
        return body;
    }

    // 3, or 2.5 where fractions are allowed, moved inside the column's range.
    static double validNumber(const ResourceColumn& c) {
        const double v = c.whole ? 3.0 : 2.5;
        // With a range of 0 to 1 a whole column gets 1 instead of 3; with a minimum of 5 a
        // fractional one gets 5 instead of 2.5. The result stays whole for a whole column as long
        // as its bounds are whole.
        return qBound(c.minimum, v, c.maximum);
    }

    // Session of the owner in the enterprise under test. In rowIn and validBody the bool parameter
    // of the same name hides this method, so rowIn reads b->ownOwner directly.
    QString own() const { return b->ownOwner; }
    QString other() const { return b->otherOwner; }
    QUrlQuery byId(qint64 id) const { return QUrlQuery{{QStringLiteral("id"), QString::number(id)}}; }

    ContractBackend* b = nullptr;
    ResourceSpec declared;

private:
    int serial_ = 0;
};

TEST_P(ResourceContract, AnotherEnterprisesRowsAreNeverListedAndAnswer404) {
    const qint64 foreign = rowIn(declared.table, false);
    ASSERT_GT(foreign, 0);
    // Read after rowIn, so a row it has just created is in the list too.
    const QList<qint64> foreignIds = idsOf(declared.table, b->otherEnterprise);
    // The whole row is kept as JSON bytes, so a change in any column shows up in the comparison at
    // the end.
    const QByteArray before = QJsonDocument(b->ctx.db.rows(QStringLiteral("SELECT * FROM ") + declared.table +
                                                               QStringLiteral(" WHERE id = ?"), {foreign})).toJson();

    // Every list shape the resource offers: plain, searched, every page of the widest page size.
    for (const QUrlQuery& query : {QUrlQuery{}, QUrlQuery{{"all", "1"}}, QUrlQuery{{"q", "a"}}, QUrlQuery{{"per_page", "100000"}}}) {
        const ContractReply r = b->call("GET", declared.file, query, own());
        ASSERT_EQ(r.status, 200) << query.toString().toStdString();
        for (const QJsonValue& v : r.list())
            EXPECT_FALSE(foreignIds.contains(v.toObject().value("id").toInteger())) << query.toString().toStdString();
    }
    EXPECT_EQ(b->call("GET", declared.file, byId(foreign), own()).status, 404);
    if (writable()) {
        // The rest of the body is valid on purpose: a 404 then comes from the foreign id and not
        // from a refused column. The id is tried in the body and in the query, as both places are
        // read.
        QJsonObject body = validBody(declared, true);
        body.insert("id", foreign);
        EXPECT_EQ(b->write("PUT", declared.file, body, own()).status, 404);
        EXPECT_EQ(b->write("PUT", declared.file, validBody(declared, true), own(), byId(foreign)).status, 404);
        EXPECT_EQ(b->call("DELETE", declared.file, byId(foreign), own()).status, 404);
        EXPECT_EQ(b->write("DELETE", declared.file, {{"id", foreign}}, own()).status, 404);
    }
    // The other enterprise's row is untouched and still its own.
    EXPECT_EQ(QJsonDocument(b->ctx.db.rows(QStringLiteral("SELECT * FROM ") + declared.table + QStringLiteral(" WHERE id = ?"),
                                           {foreign})).toJson(), before);
    // The owner still gets the row, which shows that the 404 answers depended on who asked and not
    // on a missing row.
    EXPECT_EQ(b->call("GET", declared.file, byId(foreign), other()).status, 200);
}

TEST_P(ResourceContract, ARoleWithoutTheRightGets403) {
    const qint64 mine = rowIn(declared.table, true);
    const QString nothing = b->sessionWithRights({});
    if (!declared.viewRight.isEmpty()) {
        EXPECT_EQ(b->call("GET", declared.file, {}, nothing).status, 403);
        EXPECT_EQ(b->call("GET", declared.file, byId(mine), nothing).status, 403);
        // An action is called by naming its trigger in the query, and must be closed to this
        // session just like the plain list.
        for (const ResourceAction& action : declared.actions)
            if (action.method == "GET") EXPECT_EQ(b->call("GET", declared.file, {{action.trigger, "1"}}, nothing).status, 403);
    }
    // With no view right declared, any session may read, so a session without rights is expected
    // to get 200 here.
    const QString viewer = b->sessionWithRights(declared.viewRight.isEmpty() ? QStringList{} : QStringList{declared.viewRight});
    EXPECT_EQ(b->call("GET", declared.file, {}, viewer).status, 200);
    EXPECT_EQ(b->call("GET", declared.file, byId(mine), viewer).status, 200);
    for (const QString& also : declared.alsoViewRights)
        EXPECT_EQ(b->call("GET", declared.file, {}, b->sessionWithRights({also})).status, 200) << also.toStdString();
    if (!writable()) {
        EXPECT_EQ(b->write("POST", declared.file, validBody(declared, true), own()).status, 405);
        return;
    }
    // Counted after rowIn has made sure the table has a row, so building the bodies below adds
    // none to it and a changed count means a refused write was stored.
    const qint64 rowsBefore = idsOf(declared.table, b->ownEnterprise).size();
    // The viewer is tried as well, because the right to read must not open writing.
    for (const QString& session : {nothing, viewer}) {
        EXPECT_EQ(b->write("POST", declared.file, validBody(declared, true), session).status, 403);
        QJsonObject body = validBody(declared, true);
        body.insert("id", mine);
        EXPECT_EQ(b->write("PUT", declared.file, body, session).status, 403);
        EXPECT_EQ(b->call("DELETE", declared.file, byId(mine), session).status, 403);
    }
    EXPECT_EQ(idsOf(declared.table, b->ownEnterprise).size(), rowsBefore);
    // The same kind of body passes once the session holds the manage right, so the 403 answers
    // above were about rights and not about the data.
    EXPECT_EQ(b->write("POST", declared.file, validBody(declared, true), b->sessionWithRights({declared.manageRight, declared.viewRight})).status, 200);
}

TEST_P(ResourceContract, AForeignIdInABodyIsRefused) {
    if (!writable()) GTEST_SKIP() << "read-only resource";
    const qint64 mine = rowIn(declared.table, true);
    const QByteArray before = QJsonDocument(b->ctx.db.rows(QStringLiteral("SELECT * FROM ") + declared.table +
                                                               QStringLiteral(" WHERE id = ?"), {mine})).toJson();
    for (const ResourceColumn& c : declared.columns) {
        if (c.references.isEmpty() || c.readOnly) continue;
        const qint64 foreign = rowIn(c.references, false);
        // Only one reference at a time is made foreign, so the refusal can be tied to that column
        // through the answer's "field".
        QJsonObject body = validBody(declared, true);
        body.insert(c.name, foreign);
        const qint64 rowsBefore = idsOf(declared.table, b->ownEnterprise).size();
        const ContractReply created = b->write("POST", declared.file, body, own());
        EXPECT_EQ(created.status, 422) << c.name.toStdString();
        EXPECT_EQ(created.json.value("field").toString(), c.name);
        EXPECT_FALSE(created.json.value("error").toString().isEmpty());
        EXPECT_EQ(idsOf(declared.table, b->ownEnterprise).size(), rowsBefore);
        body.insert("id", mine);
        EXPECT_EQ(b->write("PUT", declared.file, body, own()).status, 422) << c.name.toStdString();
    }
    // enterprise_id in a body is ignored: the row is the caller's.
    QJsonObject body = validBody(declared, true);
    body.insert("enterprise_id", b->otherEnterprise);
    const ContractReply created = b->write("POST", declared.file, body, own());
    ASSERT_EQ(created.status, 200) << created.json.value("error").toString().toStdString();
    const qint64 id = created.data().value("id").toInteger();
    EXPECT_TRUE(idsOf(declared.table, b->ownEnterprise).contains(id));
    EXPECT_EQ(b->call("GET", declared.file, byId(id), other()).status, 404);
    // An update that names no column of the resource succeeds and leaves the row byte for byte as
    // it was, including its enterprise.
    EXPECT_EQ(b->write("PUT", declared.file, {{"id", mine}, {"enterprise_id", b->otherEnterprise}}, own()).status, 200);
    EXPECT_EQ(QJsonDocument(b->ctx.db.rows(QStringLiteral("SELECT * FROM ") + declared.table + QStringLiteral(" WHERE id = ?"),
                                           {mine})).toJson(), before);
}

TEST_P(ResourceContract, PagingSortsAndBadInputGiveBoundedOrClearAnswers) {
    struct PageCase { const char* page; const char* perPage; qint64 wantPage; qint64 wantPerPage; };
    // Pages below 1 or unreadable become 1, and a page too large for 32 bits stops at 1000000. A
    // page size of 0 becomes 1, an unreadable one the default, and 100000 the resource's maximum.
    // The size of 5 has to lie within that maximum.
    const PageCase cases[] = {{"0", "5", 1, 5},        {"-3", "5", 1, 5}, {"abc", "abc", 1, declared.defaultPerPage},
                              {"1", "100000", 1, declared.maxPerPage}, {"1", "0", 1, 1}, {"99999999999", "5", 1000000, 5}};
    for (const PageCase& c : cases) {
        const ContractReply r = b->call("GET", declared.file, {{"page", c.page}, {"per_page", c.perPage}}, own());
        ASSERT_EQ(r.status, 200) << c.page << " " << c.perPage;
        const QJsonObject pagination = r.json.value("pagination").toObject();
        EXPECT_EQ(pagination.value("page").toInteger(), c.wantPage) << c.page;
        EXPECT_EQ(pagination.value("per_page").toInteger(), c.wantPerPage) << c.perPage;
        EXPECT_LE(r.list().size(), c.wantPerPage);
    }
    // An unknown or hostile sort is the default order, never an error.
    const auto ids = [](const ContractReply& r) {
        QList<qint64> out;
        for (const QJsonValue& v : r.list()) out << v.toObject().value("id").toInteger();
        return out;
    };
    const ContractReply plain = b->call("GET", declared.file, {}, own());
    for (const char* sort : {"nope", "name; DROP TABLE products", "id DESC", "1"}) {
        const ContractReply sorted = b->call("GET", declared.file, {{"sort", sort}}, own());
        ASSERT_EQ(sorted.status, 200) << sort;
        // The lists are compared in order, so a sort that changed only the sequence would fail
        // too.
        EXPECT_EQ(ids(sorted), ids(plain)) << sort;
    }
    // A search with LIKE wildcards finds them as text, not as patterns.
    EXPECT_TRUE(b->call("GET", declared.file, {{"q", "%"}, {"all", "1"}}, own()).list().isEmpty());
    // These two searches expect no hit at all, so demo rows must not hold a percent sign or an
    // underscore in a searched column.
    EXPECT_TRUE(b->call("GET", declared.file, {{"q", "_"}, {"all", "1"}}, own()).list().isEmpty());
    EXPECT_EQ(b->call("GET", declared.file, byId(0), own()).status, 404);
    EXPECT_EQ(b->call("GET", declared.file, {{"id", "abc"}}, own()).status, 404);
    EXPECT_EQ(b->call("GET", declared.file, {}, QStringLiteral("no-such-session")).status, 401);
    if (!writable()) return;
    for (const QByteArray& method : {QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")}) {
        // The first text cannot be parsed; the other two are JSON but not an object, which a body
        // has to be.
        for (const QByteArray& bad : {QByteArray("{not json"), QByteArray("[1, 2]"), QByteArray("\"text\"")}) {
            const ContractReply r = b->call(method, declared.file, {}, own(), bad);
            EXPECT_EQ(r.status, 400) << method.constData() << " " << bad.constData();
            EXPECT_EQ(r.json.value("success"), QJsonValue(false));
            EXPECT_FALSE(r.json.value("error").toString().isEmpty());
        }
    }
    EXPECT_EQ(b->write("PUT", declared.file, validBody(declared, true), own()).status, 404); // no id
}

TEST_P(ResourceContract, WritesValidateEveryColumnAndRoundTrip) {
    if (!writable()) GTEST_SKIP() << "read-only resource";
    for (const ResourceColumn& c : declared.columns) {
        if (c.readOnly) continue;
        QJsonObject body = validBody(declared, true);
        if (c.required) {
            body.remove(c.name);
            const ContractReply missing = b->write("POST", declared.file, body, own());
            EXPECT_EQ(missing.status, 422) << c.name.toStdString();
            EXPECT_EQ(missing.json.value("field").toString(), c.name);
        }
        // A text column gets an object, while numbers, references and dates get words they cannot
        // read. A flag gets null, which the next check skips, leaving flags without a wrong value.
        const QJsonValue wrong = c.type == ResourceColumn::Type::Text ? QJsonValue(QJsonObject{{"x", 1}})
                                 : c.type == ResourceColumn::Type::Flag ? QJsonValue() // every value reads as a flag
                                                                        : QJsonValue(QStringLiteral("pas un nombre"));
        if (wrong.isUndefined() || wrong.isNull()) continue;
        body = validBody(declared, true);
        body.insert(c.name, wrong);
        const ContractReply refused = b->write("POST", declared.file, body, own());
        EXPECT_EQ(refused.status, 422) << c.name.toStdString();
        EXPECT_EQ(refused.json.value("field").toString(), c.name);
        if (c.maxLength > 0) {
            body = validBody(declared, true);
            // One character over the limit: a column of 40 is sent 41.
            body.insert(c.name, QString(c.maxLength + 1, u'x'));
            EXPECT_EQ(b->write("POST", declared.file, body, own()).status, 422) << c.name.toStdString();
        }
    }
    const QJsonObject body = validBody(declared, true);
    const ContractReply created = b->write("POST", declared.file, body, own());
    ASSERT_EQ(created.status, 200) << created.json.value("error").toString().toStdString();
    EXPECT_FALSE(created.json.value("message").toString().isEmpty());
    const qint64 id = created.data().value("id").toInteger();
    ASSERT_GT(id, 0);
    const QJsonObject shown = b->call("GET", declared.file, byId(id), own()).data();
    for (auto it = body.begin(); it != body.end(); ++it) {
        // Only text and dates are compared with what was sent; numbers, references and flags are
        // left out.
        if (!it.value().isString()) continue;
        // A code column keeps no spaces.
        QString expected = it.value().toString();
        for (const ResourceColumn& c : declared.columns)
            if (c.name == it.key() && c.code) expected.remove(u' ');
        // For a code column, "Contrat 7" must come back as "Contrat7".
        EXPECT_EQ(shown.value(it.key()).toString(), expected) << it.key().toStdString();
    }
    // Required columns may be absent here: they are demanded when a row is created, not when it is
    // updated.
    const ContractReply updated = b->write("PUT", declared.file, QJsonObject{{"id", id}}, own());
    EXPECT_EQ(updated.status, 200);
    EXPECT_EQ(b->call("DELETE", declared.file, byId(id), own()).status, 200);
    EXPECT_EQ(b->call("GET", declared.file, byId(id), own()).status, 404);
    // A second delete finds no row and answers 404, as for an id that never existed.
    EXPECT_EQ(b->call("DELETE", declared.file, byId(id), own()).status, 404);
}

// Every number column keeps its range and whole-number rule; a refusal
// names the field, and nothing is stored. Values that used to wrap around
// (1e308, 2^63) are among them.
TEST_P(ResourceContract, NumberColumnsRefuseValuesOutsideTheirRule) {
    if (!writable()) GTEST_SKIP() << "read-only resource";
    for (const ResourceColumn& c : declared.columns) {
        // Reference columns are left out because their values are checked as ids of rows, not
        // against a range.
        if (c.readOnly || !c.references.isEmpty()) continue;
        if (c.type != ResourceColumn::Type::Integer && c.type != ResourceColumn::Type::Number) continue;
        SCOPED_TRACE(c.name.toStdString());
        // As a double, 9223372036854775807.0 rounds up to 2^63, one past the largest qint64, and
        // the text "1e400" is beyond a double's range. The last two follow the column: with a
        // range of 0 to 100 they are 201 and -1.
        QList<QJsonValue> refused{1e308, -1e308, 9223372036854775807.0, QStringLiteral("9223372036854775807"), QStringLiteral("1e400"),
                                  c.maximum * 2 + 1, c.minimum - 1};
        // For a usual valid value of 3 this adds 3.5 as a number and "3,5" as text with a decimal
        // comma.
        if (c.whole) refused << validNumber(c) + 0.5 << QStringLiteral("%1,5").arg(validNumber(c));
        // Counts the rows of both enterprises, so a refused row stored under the wrong one would
        // be noticed too.
        const qint64 before = b->ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + declared.table).toLongLong();
        for (const QJsonValue& v : refused) {
            QJsonObject body = validBody(declared, true);
            body.insert(c.name, v);
            const ContractReply r = b->write("POST", declared.file, body, own());
            EXPECT_EQ(r.status, 422) << QJsonDocument(QJsonObject{{"v", v}}).toJson(QJsonDocument::Compact).toStdString();
            EXPECT_EQ(r.json.value("field").toString(), c.name);
            EXPECT_TRUE(r.json.value("error").toString().contains(c.label.isEmpty() ? c.name : c.label));
        }
        EXPECT_EQ(b->ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + declared.table).toLongLong(), before);
        // (Values within the rule are taken: the round trip above sends them.)
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, ResourceContract, ::testing::ValuesIn(contractResourceFiles()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "pos-sessions" would become "pos_sessions". The names must
                             // also stay unique, so two files may not differ only in that
                             // character.
                             QString name = info.param;
                             return name.replace(u'-', u'_').toStdString();
                         });

} // namespace
