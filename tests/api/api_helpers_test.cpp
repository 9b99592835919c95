// Pure helpers of the backend client: number readers, cookie extraction, base
// URL, media URLs, chart records, envelope reading of writes.
#include "api_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Puts the literal inside an array because QJsonDocument parses only an object or an array at the
// top level: "7" becomes [7], and at(0) hands back the 7. A malformed literal gives an empty
// array, whose at(0) is Undefined, so a typo in a table shows up as a value read from nothing.
QJsonValue jsonValue(const char* literal) {
    return QJsonDocument::fromJson(QByteArray("[") + literal + "]").array().at(0);
}
} // namespace

// Anything that is not wholly a number reads as 0, without an error. Fractions lose their decimals
// towards zero, so 7.9 gives 7 and -7.9 gives -7. Text may carry outer blanks and a sign but no
// other character: "7x" is 0, not 7. The last case is 2^53 + 1, the first whole number a double
// cannot hold, so it passes only if the value is not routed through a double.
TEST(ApiReadTest, LenientIntegerTable) {
    const std::pair<const char*, qint64> cases[] = {
        {"7", 7},           {"\"7\"", 7},       {"\"7x\"", 0},     {"7.9", 7},          {"-7.9", -7},
        {"\"12.5\"", 0},    {"\" -3 \"", -3},   {"\"+4\"", 4},     {"true", 0},         {"null", 0},
        {"[1]", 0},         {"{\"a\":1}", 0},   {"\"\"", 0},       {"12.0", 12},        {"9007199254740993", 9007199254740993},
    };
    for (const auto& [literal, expected] : cases) EXPECT_EQ(parseInt(jsonValue(literal)), expected) << literal;
    // A default-constructed QJsonValue is null, so this is the null case without the parser.
    EXPECT_EQ(parseInt(QJsonValue()), 0);
}

// A comma in text counts as the decimal point, so "3,75" is 3.75. It is not a thousands separator:
// "1,234.5" would then hold two points and reads as 0. QString's own conversion accepts "nan" and
// "inf", which is why the last three cases demand 0; a non-finite value would spread through later
// sums.
TEST(ApiReadTest, LenientDecimalTable) {
    const std::pair<const char*, double> cases[] = {
        {"\"3,75\"", 3.75}, {"\"1,234.5\"", 0.0}, {"2", 2.0},       {"2.5", 2.5},     {"\" 4.5 \"", 4.5},
        {"\"abc\"", 0.0},   {"false", 0.0},       {"null", 0.0},    {"{}", 0.0},      {"\"12,5\"", 12.5},
        {"\"nan\"", 0.0},   {"\"inf\"", 0.0},     {"\"-Infinity\"", 0.0},
    };
    for (const auto& [literal, expected] : cases) EXPECT_DOUBLE_EQ(parseDouble(jsonValue(literal)), expected) << literal;
}

// These readers return none where parseInt and parseDouble fall back to 0, so a caller can tell a
// missing value from a real zero or an empty text.
TEST(ApiReadTest, TextFormsAndWholeNumbers) {
    EXPECT_EQ(ApiRead::text(jsonValue("42")), QString("42"));
    EXPECT_EQ(ApiRead::text(jsonValue("4.5")), QString("4.5"));
    EXPECT_EQ(ApiRead::text(jsonValue("true")), QString("true"));
    EXPECT_EQ(ApiRead::text(jsonValue("\"x\"")), QString("x"));
    EXPECT_FALSE(ApiRead::text(jsonValue("null")).has_value());
    EXPECT_FALSE(ApiRead::text(QJsonValue(QJsonValue::Undefined)).has_value());

    // A number and its text form are equal here, but a fraction is refused rather than cut: 4.5
    // gives none, while parseInt would give 4.
    EXPECT_EQ(ApiRead::wholeNumber(jsonValue("\"42\"")), 42);
    EXPECT_EQ(ApiRead::wholeNumber(jsonValue("42")), 42);
    EXPECT_FALSE(ApiRead::wholeNumber(jsonValue("4.5")).has_value());
    EXPECT_FALSE(ApiRead::wholeNumber(jsonValue("\"x\"")).has_value());

    // Tolerant flags read every usual spelling; the strict one only true.
    for (const char* yes : {"true", "1", "\"1\"", "\"true\""}) EXPECT_TRUE(ApiRead::flag(jsonValue(yes))) << yes;
    // Null and the empty text count as a plain no, not as a failed reading.
    for (const char* no : {"false", "0", "\"0\"", "null", "\"\""}) EXPECT_FALSE(ApiRead::flag(jsonValue(no))) << no;
    EXPECT_FALSE(ApiRead::isTrue(jsonValue("\"true\"")));
    EXPECT_FALSE(ApiRead::isTrue(jsonValue("1")));
}

// Absent and misshapen are kept apart: a missing key gives none, an empty list or the default,
// while a present value of the wrong type throws ApiReadError. The request patterns depend on that
// throw to turn a bad payload into an error text.
TEST(ApiReadTest, StructuralReadersFailOnWrongShapes) {
    const QJsonObject o = QJsonDocument::fromJson(R"({"obj":{"a":1},"emptyList":[],"list":[{"a":1}],
        "mixed":[{"a":1},2],"num":3,"text":"t","flag":false})").object();
    EXPECT_EQ(ApiRead::object(o, "obj")->value("a").toInt(), 1);
    EXPECT_EQ(ApiRead::object(o, "emptyList"), QJsonObject{}); // PHP's empty map
    EXPECT_FALSE(ApiRead::object(o, "missing").has_value());
    EXPECT_THROW(ApiRead::object(o, "num"), ApiReadError);
    // Only the empty list passes for an empty map. A list with elements has no keys to read, so it
    // throws.
    EXPECT_THROW(ApiRead::object(o, "list"), ApiReadError);
    EXPECT_EQ(ApiRead::objectList(o, "list").size(), 1);
    EXPECT_TRUE(ApiRead::objectList(o, "missing").isEmpty());
    // One element that is not an object fails the whole list; skipping it would silently shorten
    // the result.
    EXPECT_THROW(ApiRead::objectList(o, "mixed"), ApiReadError);
    EXPECT_THROW(ApiRead::objectList(o, "obj"), ApiReadError);
    EXPECT_EQ(ApiRead::strictInt(o, "num"), 3);
    // The default stands in for a missing key only. A present text such as "t" throws on the next
    // line instead of turning into the default.
    EXPECT_EQ(ApiRead::strictInt(o, "missing", 9), 9);
    EXPECT_THROW(ApiRead::strictInt(o, "text"), ApiReadError);
    // Absence counts as true here, but once the key is present only a real true will do: both
    // false and the number 3 give false.
    EXPECT_TRUE(ApiRead::trueOrAbsent(o, "missing"));
    EXPECT_FALSE(ApiRead::trueOrAbsent(o, "flag"));
    EXPECT_FALSE(ApiRead::trueOrAbsent(o, "num"));
    EXPECT_EQ(ApiRead::textOr(o, "num", "d"), "3");
    EXPECT_EQ(ApiRead::textOr(o, "missing", "d"), "d");
}

// Outer blanks go and exactly one trailing slash is removed, so a base ending in two slashes keeps
// one. endpointUrl then adds "/api/", the name and ".php" to that result, which is where the
// double slash in the last expectation comes from.
TEST(ApiHelpersTest, BaseUrlNormalisation) {
    EXPECT_EQ(ApiService::normalizeBaseUrl("  https://shop.example/  "), "https://shop.example");
    EXPECT_EQ(ApiService::normalizeBaseUrl("https://shop.example//"), "https://shop.example/");
    EXPECT_EQ(ApiService::normalizeBaseUrl("https://shop.example"), "https://shop.example");
    qputenv("CORVANTA_API_BASE_URL", "https://shop.example//");
    EXPECT_EQ(ApiService::endpointUrl("auth-me"), "https://shop.example//api/auth-me.php");
    // The environment belongs to the whole process, and these tests have no fixture to restore it,
    // so each one that sets the base unsets it again.
    qunsetenv("CORVANTA_API_BASE_URL");
}

// The session cookie of an answer: the Qt cookie parser, the exact name,
// expiry and domain. `none` leaves the held session as it is.
TEST(ApiHelpersTest, SessionCookieOfAnAnswer) {
    using Kind = ApiService::SessionCookieUpdate::Kind;
    // The Domain cases are measured against this host. "hop.example" is a textual ending of
    // "shop.example" without being a parent domain, so a bare suffix comparison would wrongly
    // accept it.
    const QUrl from("https://shop.example/api/auth-me.php");
    struct Case {
        const char* header;
        Kind kind;
        const char* cookie;
    };
    // Several Set-Cookie lines arrive joined by commas in one text. The name is matched without
    // regard to case but handed back in capitals, so phpsessid=abc123 becomes PHPSESSID=abc123.
    const Case cases[] = {
        {"", Kind::none, ""},
        {"phpsessid=abc123; path=/", Kind::set, "PHPSESSID=abc123"},
        {"lang=fr; path=/,PHPSESSID=zz9; HttpOnly", Kind::set, "PHPSESSID=zz9"},
        // A comma inside an expiry date is no join.
        {"lang=fr; expires=Wed, 21 Oct 2099 07:28:00 GMT; path=/,PHPSESSID=d4; path=/", Kind::set, "PHPSESSID=d4"},
        // Only the session cookie counts, by its exact name.
        {"token=t1; path=/", Kind::none, ""},
        {"NOTPHPSESSID=x; path=/", Kind::none, ""},
        {"X-PHPSESSID=evil; PHPSESSID=good", Kind::none, ""}, // one cookie: "PHPSESSID" is an attribute of it
        {"X-PHPSESSID=evil; path=/,PHPSESSID=good; path=/", Kind::set, "PHPSESSID=good"},
        {"garbage without equals", Kind::none, ""},
        {"PHPSESSID=; path=/", Kind::none, ""},
        // Domain: the backend's own host or a parent of it, never another.
        {"PHPSESSID=foreign; Domain=evil.example; path=/", Kind::none, ""},
        {"PHPSESSID=lookalike; Domain=hop.example", Kind::none, ""},
        {"PHPSESSID=own; Domain=SHOP.example", Kind::set, "PHPSESSID=own"},
        {"PHPSESSID=good; path=/,PHPSESSID=evil; Domain=evil.example", Kind::set, "PHPSESSID=good"},
        {"PHPSESSID=x; Domain=evil.example; Max-Age=0", Kind::none, ""}, // nor can another domain end the session
        // Expired: the session is over.
        {"PHPSESSID=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; Max-Age=0; path=/", Kind::cleared, ""},
        {"PHPSESSID=gone; Max-Age=0", Kind::cleared, ""},
        {"PHPSESSID=later; expires=Wed, 21 Oct 2099 07:28:00 GMT", Kind::set, "PHPSESSID=later"},
        {"PHPSESSID=old; Max-Age=0,PHPSESSID=new", Kind::set, "PHPSESSID=new"}, // the later line wins
        {"PHPSESSID=new,PHPSESSID=old; Max-Age=0", Kind::cleared, ""},
    };
    // The kind has to be checked beside the cookie: none and cleared both carry an empty cookie,
    // yet the first keeps the held session and the second ends it.
    for (const Case& c : cases) {
        const auto update = ApiService::readSessionCookie(c.header, from);
        EXPECT_EQ(update.kind, c.kind) << c.header;
        EXPECT_EQ(update.cookie, QString(c.cookie)) << c.header;
    }
}

// The portal keeps the session cookie, else its own session cookie by name;
// a cookie of any other name is never its session.
TEST(ApiHelpersTest, PortalCookieExtraction) {
    // extractCookie receives the header alone, without the address of the answer, so the host for
    // the Domain case comes from this base.
    qputenv("CORVANTA_API_BASE_URL", "https://shop.example/");
    // An expired cookie gives none just like a missing one; unlike readSessionCookie, this result
    // does not tell the two apart.
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QString("lang=fr; path=/,PHPSESSID=zz9; HttpOnly"), QString("PHPSESSID=zz9")},
        {QString("lang=fr; path=/,CORVPORTAL=p2; HttpOnly"), QString("CORVPORTAL=p2")},
        {QString("corvportal=p3; path=/"), QString("CORVPORTAL=p3")},
        {QString("CORVPORTAL=old; Max-Age=0,CORVPORTAL=new"), QString("CORVPORTAL=new")},
        {QString("lang=fr; path=/"), std::nullopt},
        {QString("portal_sid=p1; path=/"), std::nullopt},
        {QString("a b=c; path=/, ok=1"), std::nullopt},
        {QString("CORVPORTAL=p1; Domain=evil.example"), std::nullopt},
        {QString("CORVPORTAL=p1; Max-Age=0"), std::nullopt},
        {QString("PHPSESSID=gone; Max-Age=0,lang=fr"), std::nullopt},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ApiService::extractCookie(input), expected) << input.value_or("<none>").toStdString();
    qunsetenv("CORVANTA_API_BASE_URL");
}

TEST(ApiHelpersTest, ResolveAssetUrl) {
    // Relative paths are joined to this base, and its host decides which absolute addresses are
    // kept. A foreign host gives the empty text, except when its path contains storage/uploads:
    // that part, matched without regard to case, is then requested from the backend's own
    // media.php. The %252e case becomes %2e after one decoding and a dot only after the second, so
    // a single pass would miss the climb.
    qputenv("CORVANTA_API_BASE_URL", "https://shop.example/");
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"logo.png", "https://shop.example/logo.png"},
        {"/img/a.png", "https://shop.example/img/a.png"},
        {"https://cdn.other.net/a.png", ""},
        {"https://www.shop.example/a.png", "https://www.shop.example/a.png"},
        {"https://SHOP.example/a.png", "https://SHOP.example/a.png"},
        {"https://cdn.other.net/storage/uploads/logos/x.png",
         "https://shop.example/api/media.php?path=storage%2Fuploads%2Flogos%2Fx.png"},
        {"  /var/www/STORAGE/Uploads/My File.png", "https://shop.example/api/media.php?path=STORAGE%2FUploads%2FMy"},
        {"storage/uploads/../../etc/passwd", ""},
        {"https://", ""},
        {"uploads/My%20Logo.png", "https://shop.example/uploads/My%20Logo.png"},
        // Paths are read as the server reads them before the climbing test.
        {"%2e%2e/", ""},
        {"%2E%2E/api/auth-me.php", ""},
        {"%252e%252e/api/auth-me.php", ""},
        {"x/../../api/auth-me.php", ""},
        {"/img/..%2f..%2fapi/auth-me.php", ""},
        {"img\\..\\api/auth-me.php", ""},
        {"storage/uploads/%2e%2e/%2e%2e/api/auth-me.php", ""},
        {"https://shop.example/img/%2e%2e/api/auth-me.php", ""},
        // A query or fragment does not hide the ".." before it; one after a plain path is kept.
        {"api/account/..?x", ""},
        {"/img/\\..?ex", ""},
        {"img/..#top", ""},
        {"img/a.png?v=2", "https://shop.example/img/a.png?v=2"},
        {"img/a.png?back=../x", "https://shop.example/img/a.png?back=../x"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(ApiService::resolveAssetUrl(input), expected) << input;
    qunsetenv("CORVANTA_API_BASE_URL");
}

TEST(ApiHelpersTest, ChartParsing) {
    // Only the first dataset is charted, so the 9 of the second appears nowhere. Values go through
    // the lenient reading: "1,5" is 1.5 and "x" is 0, which keeps each value in line with its
    // label.
    auto chart = ReportChartData::fromJson(QJsonDocument::fromJson(
        R"({"labels":["a",2,null],"datasets":[{"data":["1,5",2,"x"],"backgroundColor":"#fff"},{"data":[9]}]})").object());
    EXPECT_EQ(chart.labels, QStringList({"a", "2", "null"}));
    EXPECT_EQ(chart.values, QList<double>({1.5, 2.0, 0.0}));
    // A single colour text covers the first value only; the default fills up to the number of
    // values.
    EXPECT_EQ(chart.colors, QStringList({"#fff", "rgb(79,70,229)", "rgb(79,70,229)"}));

    // Datasets may also be bare numbers. The text "2" is dropped here rather than read as 0,
    // leaving two values and two default colours.
    chart = ReportChartData::fromJson(QJsonDocument::fromJson(R"({"datasets":[1,"2",3.5]})").object());
    EXPECT_TRUE(chart.labels.isEmpty());
    EXPECT_EQ(chart.values, QList<double>({1.0, 3.5}));
    EXPECT_EQ(chart.colors.size(), 2);

    chart = ReportChartData::fromJson(QJsonDocument::fromJson(
        R"({"datasets":[{"data":[1],"backgroundColor":[null,"red","blue"]}]})").object());
    EXPECT_EQ(chart.colors, QStringList({"rgb(79,70,229)", "red", "blue"})); // extra colours stay

    // Null labels and a datasets object both read as empty, but a text in place of the label list
    // is an error.
    chart = ReportChartData::fromJson(QJsonDocument::fromJson(R"({"labels":null,"datasets":{}})").object());
    EXPECT_TRUE(chart.values.isEmpty());
    EXPECT_THROW(ReportChartData::fromJson(QJsonDocument::fromJson(R"({"labels":"x"})").object()), ApiReadError);
}

TEST(ApiHelpersTest, FromResponseTable) {
    struct Case {
        int status;
        QByteArray body;
        bool success;
        std::optional<QString> error;
        std::optional<QString> message;
    };
    // The checks run in order. A blank body is reported with its status. A body that does not look
    // like JSON gives the status text for 502 but the "invalide" text for 200. One that opens like
    // JSON and then fails to parse gives "Erreur réseau". Past that, only a real true in "success"
    // counts.
    const Case cases[] = {
        {500, "  ", false, QString("Réponse vide du serveur (500)"), std::nullopt},
        {200, "<html>oops</html>", false, QString("Réponse serveur invalide"), std::nullopt},
        {502, "<html>bad gateway</html>", false, QString("Erreur serveur (502)"), std::nullopt},
        {200, "{ not json", false, QString("Erreur réseau"), std::nullopt},
        {200, R"({"success":"true","error":"no"})", false, QString("no"), std::nullopt},
        // The fixed success text only on success: a failure keeps the server's message.
        {500, R"({"success":false,"error":42,"message":"m"})", false, QString("42"), QString("m")},
        {200, R"({"success":true,"message":"srv"})", true, std::nullopt, QString("Saved")},
    };
    for (const auto& c : cases) {
        ApiResponse r;
        // Filled in by hand as no request runs; the table covers answers that did arrive.
        r.transportFailed = false;
        r.status = c.status;
        r.bytes = c.body;
        const auto result = ApiActionResult::fromResponse(r, QString("Saved"));
        EXPECT_EQ(result.success, c.success) << c.body.constData();
        EXPECT_EQ(result.error, c.error) << c.body.constData();
        EXPECT_EQ(result.message, c.message) << c.body.constData();
    }
    ApiResponse r;
    r.transportFailed = false;
    r.status = 200;
    r.bytes = R"({"success":true,"data":[1,2]})";
    // A list under "data" is left out, because data holds an object or nothing.
    EXPECT_FALSE(ApiActionResult::fromResponse(r).data.has_value());
    r.bytes = R"({"success":true,"data":{"id":3}})";
    EXPECT_EQ(ApiActionResult::fromResponse(r).data->value("id").toInt(), 3);
}

TEST(ApiHelpersTest, QueryEncodingIsFormStyle) {
    ApiQuery q;
    // addText drops both "all" and the empty text, and addId drops 0, so filters that select
    // nothing stay off the address. Blanks become "+", which forces a literal plus to be written
    // as %2B.
    q.add("q", "a+b c&d").add("page", 2).addText("status", "all").addText("empty", "").addId("shop_id", 0).addId("x", 5);
    EXPECT_EQ(q.encoded(), "q=a%2Bb+c%26d&page=2&x=5");
    qputenv("CORVANTA_API_BASE_URL", "https://shop.example");
    EXPECT_EQ(ApiService::documentAddress("invoice-pdf", {{"id", "7"}, {"lang", "fr"}}),
              "https://shop.example/api/invoice-pdf.php?id=7&lang=fr");
    qunsetenv("CORVANTA_API_BASE_URL");
}
