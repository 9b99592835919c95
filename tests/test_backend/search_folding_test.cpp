// Searches ignore case and accents on both sides, through every LIKE of the store.
#include "database.h"
#include "search_folding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SearchFolding, LikeFoldsCaseAndAccentsAndKeepsWildcardsAndEscapes) {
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
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("fold.sqlite")), &error)) << error.toStdString();
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern), text = QString::fromUtf8(c.text);
        EXPECT_EQ(foldedLike(pattern, text, u'\\'), c.match) << c.pattern << " / " << c.text;
        const QVariant viaSql = db.scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), {text, pattern});
        EXPECT_EQ(viaSql.toInt(), c.match ? 1 : 0) << "SQL: " << c.pattern << " / " << c.text;
    }
    // Without ESCAPE, and NULL as SQLite gives it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 'Démo Shop' LIKE 'demo%'")).toInt(), 1);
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
    quint32 seed = 84;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(n));
    };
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
        texts << word(8);
        db.exec(QStringLiteral("INSERT INTO words (id, text) VALUES (?, ?)"), {i, texts.last()});
    }
    for (int round = 0; round < 60; ++round) {
        QString pattern = word(3);
        if (round % 2 == 0) pattern = u'%' + pattern + u'%';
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
