// Style sheets written with role names: every name the theme knows becomes its
// colour or size, anything else is left as written.
#include "app/theme/corvanta_roles.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

TEST(CorvantaStyleThemed, RoleNamesBecomeColoursAndSizes) {
    using R = CorvantaRole;
    struct Case {
        const char* in;
        QString out;
    };
    for (const Case& c : {Case{"color:@textMuted", "color:" + R::css(R::textMuted)},
                          Case{"QPushButton{border:1px solid @borderSubtle;font-size:@caption}",
                               "QPushButton{border:1px solid " + R::css(R::borderSubtle) + ";font-size:" +
                                   QString::number(CorvantaType::pixelSize(TypeStyle::caption)) + "px}"},
                          Case{"a@accent@accentAlt", "a" + R::css(R::accent) + R::css(R::accentAlt)},
                          Case{"border-radius:@radius.chip", "border-radius:" + QString::number(CorvantaKitRadii::chip) + "px"},
                          // Unknown names, a lone "@" and plain text stay.
                          Case{"color:@nope; @ x", "color:@nope; @ x"}, Case{"", ""},
                          Case{"background:%1", "background:%1"}})
        EXPECT_EQ(CorvantaStyle::themed(QString::fromUtf8(c.in)), c.out) << c.in;
    // Applied after arg(): the argument's own text is themed too, the markers of arg() are gone.
    EXPECT_EQ(CorvantaStyle::themed(QStringLiteral("color:%1;background:@surfaceCard").arg("@textPrimary")),
              "color:" + R::css(R::textPrimary) + ";background:" + R::css(R::surfaceCard));
}

namespace {
QStringList warningsOf(const std::function<void()>& run) {
    static QStringList* seen = nullptr;
    QStringList caught;
    seen = &caught;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg) seen->append(m);
    });
    run();
    qInstallMessageHandler(previous);
    seen = nullptr;
    return caught;
}
} // namespace

// A name the theme does not know must be heard of: Qt drops the declaration
// without a word, so the box would just stay uncoloured.
TEST(CorvantaStyleThemed, AnUnknownNameIsReportedAKnownOneIsNot) {
    struct Case {
        const char* sheet;
        QStringList unknown;
    };
    for (const Case& c : {Case{"background:@statusAccentBg;color:@statusAccentFg;border-radius:@radius.pill", {}},
                          Case{"color:@white/0.2;font-size:@caption", {}},
                          Case{"color:@nope;background:@surfaceCard", {"@nope"}},
                          // A size at an opacity means nothing; a near miss of a role is not the role.
                          Case{"font-size:@caption/0.5;color:@textMute", {"@caption/0.5", "@textMute"}},
                          Case{"border-radius:@radius.huge", {"@radius.huge"}}}) {
        const QString sheet = QString::fromUtf8(c.sheet);
        EXPECT_EQ(CorvantaStyle::unknownTokens(sheet), c.unknown) << c.sheet;
        const QStringList warnings = warningsOf([&] { CorvantaStyle::themed(sheet); });
        EXPECT_EQ(warnings.size(), c.unknown.size()) << c.sheet << ": " << warnings.join(" | ").toStdString();
        for (const QString& name : c.unknown)
            EXPECT_TRUE(warnings.join(' ').contains(name)) << c.sheet << " should name " << name.toStdString();
    }
}

// Every "@name" written in a string of the program's sources is one themed()
// knows: a misspelt or never-added role cannot reach Qt as written.
TEST(CorvantaStyleThemed, EveryNameWrittenInTheSourcesIsKnown) {
    const QString src = QString::fromStdString(
        (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src").string());
    // The printed documents' HTML has its own "@A"/"@D" accents and CSS at-rules; it never goes through themed().
    const QString printedDocuments = src + "/services/printing/";
    // Comments and strings in one pass, so a quote inside a comment does not open a string.
    static const QRegularExpression pieces(QStringLiteral(R"re(R"\((.*?)\)"|"((?:\\.|[^"\\\n])*)"|'(?:\\.|[^'\\\n])*'|//[^\n]*|/\*.*?\*/)re"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // A name starts after a character that cannot end a word, so an e-mail address is not one.
    static const QRegularExpression name(QStringLiteral(R"re((?<![\w.@])@[A-Za-z][A-Za-z0-9]*(?:\.[A-Za-z][A-Za-z0-9]*)?(?:/[0-9]*\.?[0-9]+)?)re"));
    QStringList unknown;
    int files = 0;
    for (QDirIterator it(src, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.startsWith(printedDocuments)) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        ++files;
        for (auto p = pieces.globalMatch(text); p.hasNext();) {
            const QRegularExpressionMatch piece = p.next();
            const int group = piece.capturedLength(1) > 0 ? 1 : 2;
            if (piece.capturedLength(group) == 0) continue;
            for (auto n = name.globalMatch(piece.captured(group)); n.hasNext();) {
                const QString token = n.next().captured(0);
                if (!CorvantaStyle::unknownTokens(token).isEmpty())
                    unknown << QStringLiteral("%1:%2: %3")
                                   .arg(path.mid(src.size() + 1))
                                   .arg(text.left(piece.capturedStart()).count('\n') + 1)
                                   .arg(token);
            }
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << src.toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join('\n').toStdString();
}
