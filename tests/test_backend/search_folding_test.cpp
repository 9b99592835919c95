// Searches ignore case and accents on both sides, through every LIKE of the store.
#include "database.h"
#include "search_folding.h"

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
