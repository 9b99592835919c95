// Searches ignore case and accents on both sides, through every LIKE of the store.
#include "database.h"
#include "search_folding.h"
#include "test_backend/contract_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks accent and case folding from the single comparison up to the searches of the lists. The
// first two tests hold SQL's LIKE against foldedLike(), on chosen pairs and then on generated
// words, so that both give the same answer. The others write rows straight into the store's tables
// and search through the list endpoints with namesFound(), which shows whether the folded index
// follows each write. The long test builds on its own earlier writes, so the order of its steps
// matters.
TEST(SearchFolding, LikeFoldsCaseAndAccentsAndKeepsWildcardsAndEscapes) {
    // Each case is pattern, text and expected result. Without wildcards the whole text must match,
    // hence "demo" fails on "démos". The doubled backslash is a single one in the pattern:
    // "%50\\%%" wants "50", a literal percent sign and then anything, so "500 ete" fails at the
    // second zero.
    const struct {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"%demo%", "Boutique Démo", true},
        {"%DÉMO%", "boutique demo", true},
        {"%cafe%", "CAFÉ crème", true},
        {"%creme%", "Café Crème", true},
        {"%kasik%", "Tahta kaşık", true},
        {"%ISTANBUL%", "İstanbul", true},
        {"d_mo", "démo", true},
        {"demo", "démos", false},
        {"%zzz%", "Démo", false},
        // Typed wildcards escaped by the routes stay literal.
        {"%50\\%%", "remise 50% été", true},
        {"%50\\%%", "remise 500 ete", false},
        {"%a\\_b%", "a_b", true},
        {"%a\\_b%", "axb", false},
    };
    QTemporaryDir dir;
    Database db;
    QString error;
    // SQLite's own LIKE ignores case for ASCII letters only and never accents, so the SQL checks
    // below pass only if the opened connection brings its own comparison.
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("fold.sqlite")), &error)) << error.toStdString();
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern), text = QString::fromUtf8(c.text);
        EXPECT_EQ(foldedLike(pattern, text, u'\\'), c.match) << c.pattern << " / " << c.text;
        // The text is bound first and the pattern second, the reverse of the order foldedLike()
        // takes them in.
        const QVariant viaSql = db.scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), {text, pattern});
        EXPECT_EQ(viaSql.toInt(), c.match ? 1 : 0) << "SQL: " << c.pattern << " / " << c.text;
    }
    // Without ESCAPE, and NULL as SQLite gives it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 'Démo Shop' LIKE 'demo%'")).toInt(), 1);
    // NULL must stay NULL and not become 0, or a NOT LIKE over an empty column would start to
    // select rows.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT NULL LIKE 'demo%'")).isNull());
    db.close();
}

TEST(SearchFolding, AStatementOverManyRowsMatchesWhatFoldingEachRowAloneGives) {
    // The store folds a statement's pattern once and most rows' texts by a
    // table of characters: every row must still match as the whole folding says.
    const QStringList pieces{QStringLiteral("a"),  QStringLiteral("E"),      QStringLiteral("\u00e9"), QStringLiteral("\u00c9"),
                             QStringLiteral("\u0131"), QStringLiteral("\u0130"), QStringLiteral("\u015f"), QStringLiteral("\u00df"),
                             QStringLiteral("e\u0301"), QStringLiteral("\u01c6"), QStringLiteral("\u03a9"), QStringLiteral("\u0153"),
                             QStringLiteral(" "),  QStringLiteral("s"),      QStringLiteral("i"),      QStringLiteral("%"),
                             QStringLiteral("_"),  QStringLiteral("\\")};
    // A fixed start gives the same words and patterns on every run, so a failure can be repeated.
    quint32 seed = 84;
    // A small linear congruential generator giving 0 to n - 1; n must be above zero. The unsigned
    // product wraps by definition. The low eight bits are dropped because in such a generator they
    // repeat after very few steps.
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(n));
    };
    // Joins between zero and longest pieces. Some pieces are two characters, such as "e" with a
    // combining accent, so the word can be longer than the number drawn.
    auto word = [&](int longest) {
        QString w = QStringLiteral(""); // empty, never NULL to SQLite
        for (int i = next(longest + 1); i > 0; --i) w += pieces[next(int(pieces.size()))];
        return w;
    };
    QTemporaryDir dir;
    Database db;
    QString error;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("fold.sqlite")), &error)) << error.toStdString();
    db.exec(QStringLiteral("CREATE TABLE words (id INTEGER PRIMARY KEY, text TEXT)"));
    QStringList texts;
    for (int i = 0; i < 300; ++i) {
        // The row's id is its position in texts, which lets the ids found by SQL be compared
        // directly with the positions found by the loop below.
        texts << word(8);
        db.exec(QStringLiteral("INSERT INTO words (id, text) VALUES (?, ?)"), {i, texts.last()});
    }
    for (int round = 0; round < 60; ++round) {
        // Patterns are short so that a good share of them match something. An empty one is
        // possible too: bare it matches only empty texts, between percent signs it matches all of
        // them.
        QString pattern = word(3);
        // Even rounds search anywhere in the text, odd rounds must match the whole of it. A word
        // ending in a backslash escapes the closing percent sign: "a\" becomes "%a\%", which asks
        // for texts ending in "a%". Both sides must read that alike.
        if (round % 2 == 0) pattern = u'%' + pattern + u'%';
        // Filled in rising order, which is why the statement sorts by id: the lists are compared
        // element by element.
        QList<int> expected;
        for (int i = 0; i < texts.size(); ++i)
            if (foldedLike(pattern, texts[i], u'\\')) expected << i;
        QList<int> got;
        for (const QJsonValue& row :
             db.rows(QStringLiteral("SELECT id FROM words WHERE text LIKE ? ESCAPE '\\' ORDER BY id"), {pattern}))
            got << row.toObject().value(QStringLiteral("id")).toInt();
        EXPECT_EQ(got, expected) << pattern.toStdString();
    }
    db.close();
}

namespace {
// The names a list's search shows for a typed text.
QStringList namesFound(ContractBackend& b, const QString& list, const QString& typed, const char* field) {
    QStringList names;
    // Asks as the owner of the own enterprise, so rows of the other enterprise must not appear.
    // The page of 100 is meant to hold every match.
    const ContractReply r = b.call("GET", list, QUrlQuery{{"q", typed}, {"per_page", "100"}}, b.ownOwner);
    EXPECT_EQ(r.status, 200) << list.toStdString();
    const QJsonValue data = r.json.value("data");
    // A resource list answers its rows as data, the stock and customers lists inside it.
    const QString key = list == u"stock" ? QStringLiteral("items") : list;
    // Takes the rows from either answer shape. A key that is not there gives an empty array, so
    // callers that expect names also check the shape.
    const QJsonArray rows = data.isArray() ? data.toArray() : data.toObject().value(key).toArray();
    for (const QJsonValue& row : rows) names << row.toObject().value(QLatin1String(field)).toString();
    // Sorted by character code, so results do not depend on the list's own order. Expected lists
    // must be in the same order, where "Ö" comes after every ASCII letter.
    names.sort();
    return names;
}
} // namespace

// The large lists search texts folded ahead of time: what they find must
// follow every write of a searched column (insert, rename, a new id,
// deletion), ignore case and accents in every list, and a store made before
// the folded texts finds its rows on its next start.
TEST(SearchFolding, TheListsFindWhatTheRowsHoldAfterEveryWrite) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    // The other enterprise gets rows with matching texts, so a search that forgot to filter by
    // company would show them.
    const qint64 e = b.ownEnterprise, other = b.otherEnterprise;
    // Written by plain SQL and not through a route, so the index can follow only if the store
    // itself reacts to the write. The second product has no barcode: in SQL, joining a text with
    // NULL gives NULL, and the row must be found all the same.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("INSERT INTO products (enterprise_id, name, sku, barcode) VALUES "
                                            "(?, 'Café crème Zéphyr', 'ZPH-1', '7770001'), (?, 'Thé Zéphyr', 'ZPH-2', NULL), "
                                            "(?, 'Café Zéphyr d''ailleurs', 'ZPH-3', '7770003')"),
                             {e, e, other}));
    // The same last name is used in both companies, which makes the company filter matter in the
    // customer searches too.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("INSERT INTO customers (enterprise_id, first_name, last_name, email, created_at) VALUES "
                                            "(?, 'Élodie', 'Zéphyrin', 'elodie@zephyr.test', '2026-01-01'), "
                                            "(?, 'Ayşe', 'Zéphyrin', NULL, '2026-01-01')"),
                             {e, other}));
    const QStringList both{QStringLiteral("Café crème Zéphyr"), QStringLiteral("Thé Zéphyr")};
    const struct {
        const char* list;
        const char* field;
    } productLists[] = {{"products", "name"}, {"stock", "name"}};
    for (const auto& l : productLists) {
        const QString list = QString::fromLatin1(l.list);
        SCOPED_TRACE(l.list);
        EXPECT_EQ(namesFound(b, list, QStringLiteral("zephyr"), l.field), both);
        EXPECT_EQ(namesFound(b, list, QStringLiteral("CAFE CREME"), l.field), QStringList{QStringLiteral("Café crème Zéphyr")});
        EXPECT_EQ(namesFound(b, list, QStringLiteral("zph-2"), l.field), QStringList{QStringLiteral("Thé Zéphyr")});
        // A part from the start of the barcode is enough. The other company's 7770003 contains it
        // as well and must stay out.
        EXPECT_EQ(namesFound(b, list, QStringLiteral("777000"), l.field), QStringList{QStringLiteral("Café crème Zéphyr")});
        // Never across two columns, nor the other company's row.
        EXPECT_TRUE(namesFound(b, list, QStringLiteral("zephyr zph"), l.field).isEmpty());
        // This word stands only in the other company's product name.
        EXPECT_TRUE(namesFound(b, list, QStringLiteral("ailleurs"), l.field).isEmpty());
    }
    // The typed text runs across first and last name, which are searched as one text, unlike a
    // product's name and code above.
    EXPECT_EQ(namesFound(b, QStringLiteral("customers"), QStringLiteral("elodie zephyrin"), "last_name"),
              QStringList{QStringLiteral("Zéphyrin")});
    // The sign and the word after it occur together only in the e-mail address, so that column is
    // searched as well.
    EXPECT_EQ(namesFound(b, QStringLiteral("customers"), QStringLiteral("@ZEPHYR"), "last_name"), QStringList{QStringLiteral("Zéphyrin")});
    EXPECT_TRUE(namesFound(b, QStringLiteral("customers"), QStringLiteral("ayse zephyrin"), "last_name").isEmpty());

    // A rename, a new id and a deletion.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE products SET name = 'Tisane Borée' WHERE sku = 'ZPH-2'")));
    // The index row is tied to the product by its id, so a changed id has to move the index row
    // along, or the search would point at a product that is no longer there.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE products SET id = id + 100000 WHERE sku = 'ZPH-1'")));
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE customers SET email = 'elodie@ailleurs.test' WHERE last_name = 'Zéphyrin'")));
    for (const auto& l : productLists) {
        SCOPED_TRACE(l.list);
        const QString list = QString::fromLatin1(l.list);
        // One of the two earlier matches is gone by its rename, and the other is still found under
        // its new id.
        EXPECT_EQ(namesFound(b, list, QStringLiteral("zephyr"), l.field), QStringList{QStringLiteral("Café crème Zéphyr")});
        EXPECT_EQ(namesFound(b, list, QStringLiteral("boree"), l.field), QStringList{QStringLiteral("Tisane Borée")});
    }
    // The last name still contains "zephyr", but "zephyr.test" stood only in the replaced address.
    EXPECT_TRUE(namesFound(b, QStringLiteral("customers"), QStringLiteral("zephyr.test"), "last_name").isEmpty());
    // The deleted product belongs to the other company, whose rows these searches never show. That
    // is why the index table is queried directly next.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("DELETE FROM products WHERE sku = 'ZPH-3'")));
    // Counts index rows without a product. It must be zero after the deletion and also after the
    // changed id, which would otherwise leave its old entry behind.
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM search_fts_products s WHERE NOT EXISTS "
                                             "(SELECT 1 FROM products p WHERE p.id = s.rowid)"))
                  .toInt(),
              0);

    // A sale and an invoice are found by their customer's name, without its
    // accents, and no longer by the name the customer had.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE sales SET customer_id = (SELECT id FROM customers WHERE last_name = 'Zéphyrin' "
                                            "AND enterprise_id = ?) WHERE id = (SELECT MIN(id) FROM sales WHERE enterprise_id = ?)"),
                             {e, e}));
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE invoices SET customer_id = (SELECT id FROM customers WHERE last_name = 'Zéphyrin' "
                                            "AND enterprise_id = ?) WHERE id = (SELECT MIN(id) FROM invoices WHERE enterprise_id = ?)"),
                             {e, e}));
    // The same lowest id as in the update above, so this is the number of the very sale that was
    // given the customer.
    const QString sale = b.ctx.db.scalar(QStringLiteral("SELECT number FROM sales WHERE id = (SELECT MIN(id) FROM sales WHERE enterprise_id = ?)"), {e}).toString();
    const QString invoice = b.ctx.db.scalar(QStringLiteral("SELECT invoice_number FROM invoices WHERE id = (SELECT MIN(id) FROM invoices WHERE enterprise_id = ?)"), {e}).toString();
    ASSERT_FALSE(sale.isEmpty());
    ASSERT_FALSE(invoice.isEmpty());
    // The customer was created in this test and is tied to one sale and one invoice, so each
    // search must give exactly one number.
    EXPECT_EQ(namesFound(b, QStringLiteral("sales"), QStringLiteral("ELODIE ZEPH"), "sale_number"), QStringList{sale});
    EXPECT_EQ(namesFound(b, QStringLiteral("invoices"), QStringLiteral("elodie zeph"), "invoice_number"), QStringList{invoice});
    // Only the customer's row is written here; the sale and the invoice are untouched. Their
    // searches must still take the new name and drop the old one.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE customers SET first_name = 'Amélie' WHERE last_name = 'Zéphyrin' AND enterprise_id = ?"), {e}));
    EXPECT_TRUE(namesFound(b, QStringLiteral("sales"), QStringLiteral("elodie zeph"), "sale_number").isEmpty());
    EXPECT_EQ(namesFound(b, QStringLiteral("invoices"), QStringLiteral("amelie zeph"), "invoice_number"), QStringList{invoice});
    EXPECT_EQ(namesFound(b, QStringLiteral("sales"), sale.toLower(), "sale_number"), QStringList{sale});
    // And by its cashier's name.
    const QString cashier = b.ctx.db.scalar(QStringLiteral("SELECT e.first_name || ' ' || e.last_name FROM sales s JOIN employees e ON "
                                                           "e.id = s.employee_id WHERE s.id = (SELECT MIN(id) FROM sales WHERE enterprise_id = ?)"),
                                            {e}).toString();
    ASSERT_FALSE(cashier.isEmpty());
    // The name is typed without accents and in capitals, so it is matched by folding and not by
    // equal spelling.
    const QStringList byCashier = namesFound(b, QStringLiteral("sales"), foldForSearch(cashier).toUpper(), "employee_name");
    ASSERT_FALSE(byCashier.isEmpty());
    // The cashier may have many sales, so this asks that every row found carries the name, not
    // that there is just one.
    EXPECT_EQ(byCashier.count(cashier), byCashier.size());
    EXPECT_EQ(namesFound(b, QStringLiteral("invoices"), invoice.toLower(), "invoice_number"), QStringList{invoice});

    // A store made before the folded texts: filled on its next start.
    // A store whose texts sat in one plain table kept by triggers of their own:
    // those triggers would write into a table that is gone.
    const QStringList sources{"products", "customers", "customer_names", "customer_phones", "sale_numbers", "invoice_numbers"};
    // Six sources with three events each make eighteen triggers. DROP TRIGGER without IF EXISTS
    // fails on an unknown name, so this also holds the store to these names.
    for (const QString& t : sources)
        for (const char* event : {"insert", "update", "delete"})
            ASSERT_TRUE(b.ctx.db.run(QStringLiteral("DROP TRIGGER search_fts_%1_%2").arg(t, QLatin1String(event))));
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("CREATE TABLE search_text (source TEXT NOT NULL, row_id INTEGER NOT NULL, folded TEXT NOT NULL, "
                                            "PRIMARY KEY (source, row_id)) WITHOUT ROWID")));
    // A single trigger stands in for the older set; it is enough to make a later insert into
    // products fail if it outlives its table.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("CREATE TRIGGER search_products_insert AFTER INSERT ON products BEGIN "
                                            "INSERT OR REPLACE INTO search_text VALUES ('products', NEW.id, search_fold(NEW.name)); END")));
    // With the triggers dropped, nothing tells the index about this write, so only the next start
    // can bring it up to date.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE products SET name = 'Tisane Borée d''hiver' WHERE name = 'Tisane Borée'")));
    ASSERT_TRUE(b.reopen()) << b.failure.toStdString();
    EXPECT_EQ(namesFound(b, QStringLiteral("products"), QStringLiteral("boree"), "name"), QStringList{QStringLiteral("Tisane Borée d'hiver")});
    // The customers must be searchable after the reopening too, here by the address changed
    // earlier in the test.
    EXPECT_EQ(namesFound(b, QStringLiteral("customers"), QStringLiteral("ailleurs"), "last_name"), QStringList{QStringLiteral("Zéphyrin")});
    // This insert would fire the older trigger, so its success shows that the reopening left no
    // trigger writing into a missing table.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("INSERT INTO products (enterprise_id, name, sku) VALUES (?, 'Pain \"maison\" Ézé', 'ZPH-9')"), {e}));
    // Double quotes delimit strings in SQLite's full-text query language, so typed ones have to
    // reach the search as plain characters.
    EXPECT_EQ(namesFound(b, QStringLiteral("products"), QStringLiteral("\"MAISON\" eze"), "name"), QStringList{QStringLiteral("Pain \"maison\" Ézé")});
}

// The index finds runs of three characters or more; a shorter search, or
// one a character counted twice in UTF-16 brings to three, compares every
// row and finds the same rows.
TEST(SearchFolding, ShortAndLongSearchesFindTheSameRows) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    const qint64 e = b.ownEnterprise;
    // The names and codes share the letters "qy" in different columns, and the cookie sign lies
    // outside the range that UTF-16 holds in one unit.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("INSERT INTO products (enterprise_id, name, sku) VALUES "
                                            "(?, 'Öz Qy kahve', 'QY-1'), (?, 'Boîte 🍪 x', 'QY-2'), (?, 'Qyzé', 'QY-3')"),
                             {e, e, e}));
    // The cookie sign takes two UTF-16 units, so "🍪 " has length 3 in a QString but only two
    // characters, too few for the index. "e 🍪 x" has five characters and can use it.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"qy", {QStringLiteral("Qyzé"), QStringLiteral("Öz Qy kahve"), QStringLiteral("Boîte 🍪 x")}}, // the codes too
        {"QYZ", {QStringLiteral("Qyzé")}},
        {"oz q", {QStringLiteral("Öz Qy kahve")}},
        {"🍪", {QStringLiteral("Boîte 🍪 x")}},
        {"🍪 ", {QStringLiteral("Boîte 🍪 x")}},
        {"e 🍪 x", {QStringLiteral("Boîte 🍪 x")}},
        {"qy-3", {QStringLiteral("Qyzé")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList expected = c.names;
        // Brought into the order namesFound() returns; the names in the table are listed freely.
        expected.sort();
        EXPECT_EQ(namesFound(b, QStringLiteral("products"), QString::fromUtf8(c.typed), "name"), expected);
    }
}
